// Type-ahead of the entry list: printable characters typed within two
// seconds of each other form a prefix, and the first row whose sort-column
// text starts with it (in any case) is selected.
#pragma once

#include "views/core/SearchLogic.h"

#include <wx/string.h>

// The one-shot timer that ends a prefix; the list runs it on a wxTimer and
// calls CTypeAhead::OnTimer when it fires.
class ITypeAheadTimer
{
public:
    virtual ~ITypeAheadTimer() = default;
    // (Re)starts the timer; false when it cannot run.
    virtual bool Start(int nMilliseconds) = 0;
    virtual void Stop() = 0;
};

class CTypeAhead
{
public:
    static constexpr int kTimeoutMs = 2000;

    explicit CTypeAhead(ITypeAheadTimer& timer) : m_timer(timer) {}

    // A character from 32 to 127 restarts the timer and grows the prefix;
    // answers the prefix to select with (TypeAheadSelect), empty for any
    // other character. Without a running timer the prefix would never end,
    // so it serves this one selection and is dropped.
    wxString OnChar(int nChar);
    // Takes back the last character; selects nothing and leaves the timer.
    void OnBackspace();
    void OnTimer();

    const wxString& GetPrefix() const { return m_strTypeAhead; }

private:
    ITypeAheadTimer& m_timer;
    wxString m_strTypeAhead;
};

// The first of `nRows` rows whose text in `nSortColumn` starts with `prefix`,
// case ignored; -1 for an empty prefix, no sort column (-1) or no such row.
int TypeAheadSelect(const wxString& prefix, int nSortColumn, int nRows,
                    const VlrCellText& cellText);
