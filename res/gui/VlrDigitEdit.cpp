#include "res/gui/VlrDigitEdit.h"

#include "res/gui/VlrClipboard.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVlrDigitEdit, wxTextCtrl);

void VlrRegisterDigitEdit()
{
    wxASSERT(wxClassInfo::FindClass("CVlrDigitEdit") == wxCLASSINFO(CVlrDigitEdit));
}

CVlrDigitEdit::CVlrDigitEdit()
{
    Bind(wxEVT_CHAR, &CVlrDigitEdit::OnChar, this);
    Bind(wxEVT_TEXT_PASTE, &CVlrDigitEdit::OnPaste, this);
    Bind(wxEVT_TEXT, &CVlrDigitEdit::OnText, this);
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

bool CVlrDigitEdit::IsAllDigits(const wxString& text)
{
    for (wxUniChar ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

void CVlrDigitEdit::OnChar(wxKeyEvent& event)
{
    if (IsKeyAllowed(event))
        event.Skip();
}

void CVlrDigitEdit::OnPaste(wxClipboardTextEvent& event)
{
    // A paste that is not a number is refused whole: keeping its digits
    // could make a different number out of it ("1.5" giving 15).
    if (IsAllDigits(VlrGetClipboardText()))
        event.Skip(); // the dialog may still cut it to the field's room
    else
        wxBell();
}

void CVlrDigitEdit::OnText(wxCommandEvent& event)
{
    // Text that reaches the field by other roads than typing and pasting
    // (the middle button's paste, a drop, an input method that commits
    // later) still loses everything but its digits.
    const wxString value = GetValue();
    if (!IsAllDigits(value))
    {
        const long caret = GetInsertionPoint();
        wxString digits;
        long digitsBeforeCaret = 0;
        for (size_t i = 0; i < value.length(); ++i)
            if (value[i] >= '0' && value[i] <= '9')
            {
                digits += value[i];
                if (static_cast<long>(i) < caret)
                    ++digitsBeforeCaret;
            }
        ChangeValue(digits);
        SetInsertionPoint(digitsBeforeCaret);
    }
    event.Skip();
    OnDigitsChanged();
}
