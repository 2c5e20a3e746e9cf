#include "VlrDialog.h"

#include "VlrResources.h"
#include "VlrResourceState.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

CVlrDialog::CVlrDialog(wxWindow* pParent, int nTemplate) : m_nTemplate(nTemplate)
{
    const VlrDialogTemplate* pTemplate = VlrFindDialogTemplate(nTemplate);
    if (!pTemplate)
        return;
    if (!VlrResourcesInitialised())
        VlrInitResources();
    {
        wxLogNull noLog; // a missing template is reported through IsLoaded
        m_bLoaded = wxXmlResource::Get()->LoadDialog(this, pParent, pTemplate->pszName);
    }
    if (!m_bLoaded)
        return;

    // Our templates give the client size in dialog units, as the original
    // templates did, and XRC applies it; a translated template may instead
    // lay itself out with sizers.
    if (GetSizer())
        Fit();
    CentreOnParent();

    m_nHelpContext = pTemplate->nHelpContext;
    if (m_nHelpContext != 0)
        Bind(wxEVT_BUTTON, &CVlrDialog::OnHelpButton, this, VlrWindowId(pTemplate->nHelpButton));
    Bind(wxEVT_INIT_DIALOG, &CVlrDialog::OnInitDialogEvent, this);
    Bind(wxEVT_BUTTON, &CVlrDialog::OnOkButton, this, wxID_OK);
}

wxWindow* CVlrDialog::GetCtrl(int nCtrlId) const
{
    if (!m_bLoaded)
        return nullptr;
    wxWindow* pWnd = FindWindow(VlrWindowId(nCtrlId));
    return pWnd == this ? nullptr : pWnd;
}

wxString CVlrDialog::GetCtrlText(int nCtrlId) const
{
    if (auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId))
        return pText->GetValue();
    if (wxWindow* pWnd = GetCtrl(nCtrlId))
        return pWnd->GetLabel();
    return wxString();
}

void CVlrDialog::SetCtrlText(int nCtrlId, const wxString& strText)
{
    if (auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId))
        pText->SetValue(strText);
    else if (wxWindow* pWnd = GetCtrl(nCtrlId))
        pWnd->SetLabel(strText);
}

bool CVlrDialog::IsCtrlChecked(int nCtrlId) const
{
    if (auto* pCheck = GetCtrlAs<wxCheckBox>(nCtrlId))
        return pCheck->GetValue();
    if (auto* pRadio = GetCtrlAs<wxRadioButton>(nCtrlId))
        return pRadio->GetValue();
    return false;
}

void CVlrDialog::SetCtrlChecked(int nCtrlId, bool bChecked)
{
    if (auto* pCheck = GetCtrlAs<wxCheckBox>(nCtrlId))
        pCheck->SetValue(bChecked);
    else if (auto* pRadio = GetCtrlAs<wxRadioButton>(nCtrlId))
        pRadio->SetValue(bChecked);
}

void CVlrDialog::EnableCtrl(int nCtrlId, bool bEnable)
{
    if (wxWindow* pWnd = GetCtrl(nCtrlId))
        pWnd->Enable(bEnable);
}

bool CVlrDialog::IsCtrlEnabled(int nCtrlId) const
{
    wxWindow* pWnd = GetCtrl(nCtrlId);
    return pWnd && pWnd->IsThisEnabled();
}

void CVlrDialog::SelectField(int nCtrlId)
{
    auto* pText = GetCtrlAs<wxTextCtrl>(nCtrlId);
    if (!pText)
        return;
    pText->SetFocus();
    // Showing a position moves the caret and drops the selection: scroll first.
    pText->ShowPosition(pText->GetLastPosition());
    pText->SelectAll();
}

int CVlrDialog::ShowModal()
{
    if (!m_bLoaded)
        return wxID_CANCEL;
    return wxDialog::ShowModal();
}

void CVlrDialog::OnInitDialogEvent(wxInitDialogEvent& event)
{
    if (!m_bInitDone)
    {
        m_bInitDone = true;
        OnInitControls();
    }
    event.Skip(); // wx's own handler then runs TransferDataToWindow
}

void CVlrDialog::OnOkButton(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (IsModal())
    {
        EndModal(wxID_OK);
    }
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CVlrDialog::OnHelpButton(wxCommandEvent&)
{
    VlrShowHelp(m_nHelpContext);
}
