// The ID and name edits of the entry dialogs. Every change of their text,
// typed, pasted or dropped, tells the dialog at once, so that its caption
// follows the fields; text the dialog puts in itself (ChangeValue) does not.
// Templates ask for them by name: <object class="wxTextCtrl"
// subclass="CDlgCtrlEdit"> for a name, subclass="CDlgCtrlDigitEdit" for an ID.
#pragma once

#include "res/gui/VlrDigitEdit.h"

#include <wx/textctrl.h>

// Sent (as a command event, to the edit's parent) after every change of an
// entry dialog's ID or name edit.
wxDECLARE_EVENT(VLR_EVT_UPDATE_TITLE, wxCommandEvent);

class CDlgCtrlEdit : public wxTextCtrl
{
public:
    CDlgCtrlEdit();

private:
    void OnEnChange(wxCommandEvent& event);

    wxDECLARE_DYNAMIC_CLASS(CDlgCtrlEdit);
};

// The ID edit: digits only, and the dialog hears of a change once the text
// holds nothing but digits.
class CDlgCtrlDigitEdit : public CVlrDigitEdit
{
public:
    CDlgCtrlDigitEdit() = default;

protected:
    void OnDigitsChanged() override;

private:
    wxDECLARE_DYNAMIC_CLASS(CDlgCtrlDigitEdit);
};

// Keeps this file in the program, so that templates find both classes by
// name (see VlrRegisterDigitEdit).
void VlrRegisterDlgCtrlEdit();
