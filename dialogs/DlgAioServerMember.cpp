/*
 * Shows one scan-to server entry over a CAioServerForm. ReadFields and ShowFields move every field
 * between the controls and the form. The specify-ID and default-port rules each read the controls,
 * let the form adjust, and show the result. The Default Port box reruns the port rule on each
 * click.
 */
#include "dialogs/DlgAioServerMember.h"

namespace
{
constexpr int ICON_SERVER = 135;
}

CDlgAioServerMember::CDlgAioServerMember(const CAdrData* pBook, CAdrMemberAioServer* pEntry,
                                         CAdrShareData* pShare, wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_SERVER_MEMBER), m_form(pBook, pEntry, pShare)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_CHECKBOX, &CDlgAioServerMember::OnDefaultPort, this, IDC_DEFAULT_PORT);
}

void CDlgAioServerMember::OnInitControls()
{
    m_form.Init();
    ShowFields();
    SetBigIcon(ICON_SERVER);
    UpdateTitle();
    RunSpecifyIdRule();
    // Runs only after ShowFields, because the rule starts with ReadFields; called earlier, it
    // would copy the empty template edits over the form's values.
    RunDefaultPortRule();
    if (wxWindow* pName = GetCtrl(IDC_NAME_EDIT))
        pName->SetFocus();
}

void CDlgAioServerMember::ReadFields()
{
    m_form.m_strId = GetCtrlText(IDC_ID_EDIT);
    m_form.m_strName = GetCtrlText(IDC_NAME_EDIT);
    m_form.m_strServer = GetCtrlText(IDC_SERVER_EDIT);
    m_form.m_strShare = GetCtrlText(IDC_SHARE_EDIT);
    m_form.m_strPath = GetCtrlText(IDC_PATH_EDIT);
    m_form.m_strLogin = GetCtrlText(IDC_LOGIN_EDIT);
    m_form.m_strPassword = GetCtrlText(IDC_PASSWORD_EDIT);
    m_form.m_strConfirm = GetCtrlText(IDC_CONFIRM_PASSWORD_EDIT);
    m_form.m_strPort = GetCtrlText(IDC_PORT_EDIT);
    m_form.m_bSpecifyId = IsCtrlChecked(IDC_SPECIFY_ID);
    m_form.m_bDefaultPort = IsCtrlChecked(IDC_DEFAULT_PORT);
}

void CDlgAioServerMember::ShowFields()
{
    // Each edit takes its length limit from the form's constants; both password edits share
    // PASSWORD_LIMIT.
    ShowText(IDC_ID_EDIT, m_form.m_strId, CAioServerForm::ID_LIMIT);
    ShowText(IDC_NAME_EDIT, m_form.m_strName, CAioServerForm::NAME_LIMIT);
    ShowText(IDC_SERVER_EDIT, m_form.m_strServer, CAioServerForm::SERVER_LIMIT);
    ShowText(IDC_SHARE_EDIT, m_form.m_strShare, CAioServerForm::SHARE_LIMIT);
    ShowText(IDC_PATH_EDIT, m_form.m_strPath, CAioServerForm::PATH_LIMIT);
    ShowText(IDC_LOGIN_EDIT, m_form.m_strLogin, CAioServerForm::LOGIN_LIMIT);
    ShowText(IDC_PASSWORD_EDIT, m_form.m_strPassword, CAioServerForm::PASSWORD_LIMIT);
    ShowText(IDC_CONFIRM_PASSWORD_EDIT, m_form.m_strConfirm, CAioServerForm::PASSWORD_LIMIT);
    ShowText(IDC_PORT_EDIT, m_form.m_strPort, CAioServerForm::PORT_LIMIT);
    SetCtrlChecked(IDC_SPECIFY_ID, m_form.m_bSpecifyId);
    SetCtrlChecked(IDC_DEFAULT_PORT, m_form.m_bDefaultPort);
}

void CDlgAioServerMember::ApplySpecifyId(bool bSpecify)
{
    m_form.m_bSpecifyId = bSpecify;
    m_form.ApplySpecifyId();
}

void CDlgAioServerMember::RunDefaultPortRule()
{
    // Reading first keeps what the user typed, since ShowFields at the end rewrites every edit
    // from the form.
    ReadFields();
    m_form.ApplyDefaultPort();
    // The port edit stays disabled for as long as the default port is ticked.
    EnableCtrl(IDC_PORT_EDIT, !m_form.m_bDefaultPort);
    ShowFields();
}

void CDlgAioServerMember::OnDefaultPort(wxCommandEvent&)
{
    RunDefaultPortRule();
}
