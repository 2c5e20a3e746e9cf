// The edit of a number field: typing accepts digits only. Templates ask for
// it by name: <object class="wxTextCtrl" subclass="CVlrDigitEdit">.
#pragma once

#include <wx/textctrl.h>

class CVlrDigitEdit : public wxTextCtrl
{
public:
    CVlrDigitEdit();

    // True when the key event `event` may reach a number field.
    static bool IsKeyAllowed(const wxKeyEvent& event);

private:
    void OnChar(wxKeyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CVlrDigitEdit);
};
