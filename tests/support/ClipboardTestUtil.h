// The clipboard and the X primary selection as a test sets and reads them.
#pragma once

#include <wx/clipbrd.h>

// Puts `text` on the clipboard, or on the primary selection (what the middle
// mouse button pastes on X).
inline bool PutOnClipboard(const wxString& text, bool bPrimary = false)
{
    wxClipboardLocker lock;
    if (!lock)
        return false;
    wxTheClipboard->UsePrimarySelection(bPrimary);
    const bool bDone = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->UsePrimarySelection(false);
    return bDone;
}

// What a paste would take: the clipboard's text, or the primary selection's.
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
