/*
 * Wraps wxTheClipboard for plain text, switching to the primary selection for a single call and
 * back to the regular clipboard before returning.
 */
#include "res/gui/VlrClipboard.h"

#include <wx/clipbrd.h>

bool VlrPutClipboardText(const wxString& text, bool bPrimary)
{
    wxClipboardLocker lock;
    // Returns before any switch to the primary selection, so nothing needs undoing.
    if (!lock)
        return false;
    wxTheClipboard->UsePrimarySelection(bPrimary);
    // SetData takes ownership of the new data object.
    const bool bDone = wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->UsePrimarySelection(false);
    return bDone;
}

wxString VlrGetClipboardText(bool bPrimary)
{
    wxString text;
    wxTheClipboard->UsePrimarySelection(bPrimary);
    if (wxTheClipboard->Open())
    {
        wxTextDataObject data;
        // Only Unicode text is read; any other format leaves the result empty.
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    wxTheClipboard->UsePrimarySelection(false);
    return text;
}
