// The edit of a number field: it holds digits only, whether they are typed,
// pasted or dropped. Templates ask for it by name:
// <object class="wxTextCtrl" subclass="CVlrDigitEdit">.
#pragma once

#include <wx/textctrl.h>

class wxClipboardTextEvent;

class CVlrDigitEdit : public wxTextCtrl
{
public:
    CVlrDigitEdit();

    // True when the key event `event` may reach a number field.
    static bool IsKeyAllowed(const wxKeyEvent& event);

    // True when `text` is made of the digits 0-9 alone (an empty text too).
    static bool IsAllDigits(const wxString& text);

protected:
    // Runs after every change of the text, once it holds digits alone.
    virtual void OnDigitsChanged() {}

private:
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    void OnText(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CVlrDigitEdit);
};

// Templates create the number fields by class name, which finds the class
// only when its file is part of the program: an object file of a static
// library that nothing calls into is left out, registration and all.
// VlrInitResources calls this so that the file is always linked in.
void VlrRegisterDigitEdit();
