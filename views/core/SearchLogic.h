// The entry list's search, without the list: which row the search dialog's
// request finds, given the cell texts the list shows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

// What the search dialog asks the list for. The dialog never asks for a
// case-sensitive match; the field is kept so the list's matcher can take it.
struct SEARCHREQUEST
{
    wxString strText;
    int nMode = 0; // VlrSearchMode; only the low 16 bits count
    bool bDown = true;
    bool bMatchCase = false;
    bool bFromStart = false; // ignore the selection
};

// The text the list shows in cell (row, column).
using VlrCellText = std::function<wxString(int nRow, int nColumn)>;

// The first list column the search reads: Type and Member/Group always stay
// first and are never searched.
inline constexpr int kFirstSearchColumn = 2;

// The row the request finds, or -1. Searches down from the row after the
// first selected one (`nFirstSelected`, -1 for none) or from the top when
// the request says so; up from the row above the first selected one, or from
// the bottom. A row matches when its cells from kFirstSearchColumn on match
// the request's words (split at blanks) in the request's mode.
int FindSearchRow(const SEARCHREQUEST& request, int nRows, int nColumns, int nFirstSelected,
                  const VlrCellText& cellText);
