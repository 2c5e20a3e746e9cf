/*
 * Collects typed characters into a type-ahead prefix that a timer clears, and finds the first row
 * whose sort-column text starts with that prefix.
 */
#include "views/core/TypeAhead.h"

#include "views/core/WordMatch.h"

wxString CTypeAhead::OnChar(int nChar)
{
    if (nChar < 32 || nChar > 127)
        return wxString();
    m_timer.Stop();
    // Stopping first makes each accepted character restart the full timeout, so 'a' then 'b'
    // within it answer "a" then "ab".
    const bool bRunning = m_timer.Start(kTimeoutMs);
    m_strTypeAhead += wxUniChar(nChar);
    wxString prefix = m_strTypeAhead;
    if (!bRunning)
        m_strTypeAhead.clear();
    return prefix;
}

void CTypeAhead::OnBackspace()
{
    if (!m_strTypeAhead.empty())
        m_strTypeAhead.RemoveLast();
}

void CTypeAhead::OnTimer()
{
    m_strTypeAhead.clear();
    m_timer.Stop();
}

int TypeAheadSelect(const wxString& prefix, int nSortColumn, int nRows, const VlrCellText& cellText)
{
    if (prefix.empty() || nSortColumn < 0)
        return -1;
    // The prefix is one word and is not split at blanks, so a typed space stays part of it.
    const wxArrayString words(1, &prefix);
    for (int nRow = 0; nRow < nRows; ++nRow)
    {
        const wxString text = cellText(nRow, nSortColumn);
        if (MatchWords(wxArrayString(1, &text), words, SEARCH_STARTS, false))
            return nRow;
    }
    return -1;
}
