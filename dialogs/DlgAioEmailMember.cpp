/*
 * Connects the e-mail address dialog's controls to a CAioMemberForm. The base class drives the
 * caption, the box rule and OK through the overrides here, and every rule reads the controls into
 * the form and shows the result back.
 */
#include "dialogs/DlgAioEmailMember.h"

namespace
{
constexpr int ICON_EMAIL = 132;
}

CDlgAioEmailMember::CDlgAioEmailMember(const CAdrData* pBook, CAdrMemberAioEmail* pEntry,
                                       wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_EMAIL_MEMBER), m_form(pBook, pEntry)
{
}

void CDlgAioEmailMember::OnInitControls()
{
    // Init must come before ShowFields so the edits get the entry's texts. RunSpecifyIdRule comes
    // after both because it reads the controls back.
    m_form.Init();
    ShowFields();
    SetBigIcon(ICON_EMAIL);
    UpdateTitle();
    RunSpecifyIdRule();
    if (wxWindow* pName = GetCtrl(IDC_NAME_EDIT))
        pName->SetFocus();
}

void CDlgAioEmailMember::ReadFields()
{
    m_form.m_strId = GetCtrlText(IDC_ID_EDIT);
    m_form.m_strName = GetCtrlText(IDC_NAME_EDIT);
    m_form.m_strThird = GetCtrlText(IDC_EMAIL_EDIT);
    m_form.m_bSpecifyId = IsCtrlChecked(IDC_SPECIFY_ID);
}

void CDlgAioEmailMember::ShowFields()
{
    ShowText(IDC_ID_EDIT, m_form.m_strId, CAioMemberForm::ID_LIMIT);
    ShowText(IDC_NAME_EDIT, m_form.m_strName, CAioMemberForm::NAME_LIMIT);
    // For e-mail the form's limit is 64 units.
    ShowText(IDC_EMAIL_EDIT, m_form.m_strThird, m_form.GetThirdLimit());
    SetCtrlChecked(IDC_SPECIFY_ID, m_form.m_bSpecifyId);
}

void CDlgAioEmailMember::ApplySpecifyId(bool bSpecify)
{
    // The form must hold the new box state before its rule decides whether to restore the default
    // ID.
    m_form.m_bSpecifyId = bSpecify;
    m_form.ApplySpecifyId();
}
