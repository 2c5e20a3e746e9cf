// The detail pane under real input: where it shows a word, and the
// clipboard's and the X primary selection's text.
#pragma once

#include "views/VlrDetailView.h"

#include <wx/clipbrd.h>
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

// What a paste would take: the clipboard's text, or the X primary selection's.
inline wxString ClipboardText(bool bPrimary = false)
{
    wxString text;
    wxTheClipboard->UsePrimarySelection(bPrimary);
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return text;
}

inline void PutOnClipboard(const wxString& text, bool bPrimary = false)
{
    wxTheClipboard->UsePrimarySelection(bPrimary);
    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
}

inline wxRect PaneWordRect(const CVlrDetailView& pane, const wxString& word)
{
    return PaneWordRect(pane, pane.GetInternalRepresentation(), word);
}
