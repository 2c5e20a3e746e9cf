/*
 * Gives the name and ID edits of the entry dialogs XRC class info, and makes both report each
 * change to their parent dialog as a synchronous VLR_EVT_UPDATE_TITLE command event carrying the
 * edit's window ID.
 */
#include "res/gui/DlgCtrlEdit.h"

wxDEFINE_EVENT(VLR_EVT_UPDATE_TITLE, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CDlgCtrlEdit, wxTextCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(CDlgCtrlDigitEdit, CVlrDigitEdit);

void VlrRegisterDlgCtrlEdit()
{
    wxASSERT(wxClassInfo::FindClass("CDlgCtrlEdit") == wxCLASSINFO(CDlgCtrlEdit));
    wxASSERT(wxClassInfo::FindClass("CDlgCtrlDigitEdit") == wxCLASSINFO(CDlgCtrlDigitEdit));
}

namespace
{
void SendUpdateTitle(wxWindow& edit)
{
    wxWindow* pDialog = edit.GetParent();
    // An edit without a parent sends nothing.
    if (!pDialog)
        return;
    wxCommandEvent notice(VLR_EVT_UPDATE_TITLE, edit.GetId());
    notice.SetEventObject(&edit);
    pDialog->GetEventHandler()->ProcessEvent(notice);
}
} // namespace

CDlgCtrlEdit::CDlgCtrlEdit()
{
    Bind(wxEVT_TEXT, &CDlgCtrlEdit::OnEnChange, this);
}

void CDlgCtrlEdit::OnEnChange(wxCommandEvent& event)
{
    // Skip lets other wxEVT_TEXT handlers still run after the notice.
    event.Skip();
    SendUpdateTitle(*this);
}

void CDlgCtrlDigitEdit::OnDigitsChanged()
{
    SendUpdateTitle(*this);
}
