// The detail pane under real input: where it shows a word.
#pragma once

#include "res/gui/VlrClipboard.h"
#include "views/VlrDetailView.h"

#include <wx/html/htmlcell.h>

// Where the pane shows the word, in its client coordinates; empty when it
// shows no such word.
inline wxRect PaneWordRect(const CVlrDetailView& pane, const wxHtmlCell* pCell,
                           const wxString& word)
{
    for (; pCell; pCell = pCell->GetNext())
    {
        if (const wxHtmlCell* pChild = pCell->GetFirstChild())
        {
            if (const wxRect found = PaneWordRect(pane, pChild, word); !found.IsEmpty())
                return found;
        }
        else if (dynamic_cast<const wxHtmlWordCell*>(pCell) &&
                 wxString(pCell->ConvertToText(nullptr)).Trim() == word)
        {
            int x = 0, y = 0;
            pane.CalcScrolledPosition(pCell->GetAbsPos().x, pCell->GetAbsPos().y, &x, &y);
            return wxRect(x, y, pCell->GetWidth(), pCell->GetHeight());
        }
    }
    return {};
}

inline wxRect PaneWordRect(const CVlrDetailView& pane, const wxString& word)
{
    return PaneWordRect(pane, pane.GetInternalRepresentation(), word);
}
