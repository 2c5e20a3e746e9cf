#include "res/gui/VlrDigitEdit.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVlrDigitEdit, wxTextCtrl);

CVlrDigitEdit::CVlrDigitEdit()
{
    Bind(wxEVT_CHAR, &CVlrDigitEdit::OnChar, this);
}

bool CVlrDigitEdit::IsKeyAllowed(const wxKeyEvent& event)
{
    // Shortcuts (copy, paste, select all) and keys that type nothing
    // (arrows, Backspace, Tab) keep their usual meaning.
    if (event.ControlDown() || event.AltDown())
        return true;
    const wxChar ch = event.GetUnicodeKey();
    if (ch == WXK_NONE || ch < WXK_SPACE || ch == WXK_DELETE)
        return true;
    return ch >= '0' && ch <= '9';
}

void CVlrDigitEdit::OnChar(wxKeyEvent& event)
{
    if (IsKeyAllowed(event))
        event.Skip();
}
