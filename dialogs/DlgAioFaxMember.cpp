/*
 * Builds the fax speed-dial dialog, which adds a list of the groups that hold the entry and a
 * button that opens a group picker. The picker's confirmed choice replaces the form's group-ID
 * list, and the list is refreshed from it. Fields, caption and OK go through the same form and
 * base class as the e-mail dialog.
 */
#include "dialogs/DlgAioFaxMember.h"

#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/listctrl.h>

namespace
{
constexpr int ICON_FAX = 133;
constexpr int kIdColumnWidth = 60;
constexpr int kNameColumnWidth = 150;
constexpr int kGroupCapacity = 99;
} // namespace

CDlgAioFaxMember::CDlgAioFaxMember(const CAdrData* pBook, CAdrMemberAioFax* pEntry,
                                   wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_FAX_MEMBER), m_pBook(pBook), m_form(pBook, pEntry)
{
    // If the template failed to load, no handlers are bound.
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgAioFaxMember::OnGroupMembership, this, IDC_GROUP_MEMBERSHIP);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAioFaxMember::OnColumnClick, this, IDC_MEMBER_OF_LIST);
}

void CDlgAioFaxMember::OnInitControls()
{
    m_form.Init();
    ShowFields();

    // Attaches the list control with the fax icon, a group-name column and the fixed column
    // widths.
    m_list.Attach(GetCtrlAs<wxListCtrl>(IDC_MEMBER_OF_LIST), ICON_FAX, true, IDS_GROUP_NAME,
                  kIdColumnWidth, kNameColumnWidth);
    FillMemberOfList();

    SetBigIcon(ICON_FAX);
    UpdateTitle();
    // When the book holds no fax groups, both the list and the button are disabled.
    if (m_form.GetStoredGroups().empty())
    {
        EnableCtrl(IDC_MEMBER_OF_LIST, false);
        EnableCtrl(IDC_GROUP_MEMBERSHIP, false);
    }
    RunSpecifyIdRule();
    if (wxWindow* pName = GetCtrl(IDC_NAME_EDIT))
        pName->SetFocus();
}

void CDlgAioFaxMember::ReadFields()
{
    m_form.m_strId = GetCtrlText(IDC_ID_EDIT);
    m_form.m_strName = GetCtrlText(IDC_NAME_EDIT);
    m_form.m_strThird = GetCtrlText(IDC_FAX_EDIT);
    m_form.m_bSpecifyId = IsCtrlChecked(IDC_SPECIFY_ID);
}

void CDlgAioFaxMember::ShowFields()
{
    ShowText(IDC_ID_EDIT, m_form.m_strId, CAioMemberForm::ID_LIMIT);
    ShowText(IDC_NAME_EDIT, m_form.m_strName, CAioMemberForm::NAME_LIMIT);
    ShowText(IDC_FAX_EDIT, m_form.m_strThird, m_form.GetThirdLimit());
    SetCtrlChecked(IDC_SPECIFY_ID, m_form.m_bSpecifyId);
}

void CDlgAioFaxMember::ApplySpecifyId(bool bSpecify)
{
    m_form.m_bSpecifyId = bSpecify;
    m_form.ApplySpecifyId();
}

void CDlgAioFaxMember::FillMemberOfList()
{
    m_list.Open(m_form.GetChosenGroups());
}

void CDlgAioFaxMember::ClickColumn(int column)
{
    m_list.ClickColumn(column);
}

void CDlgAioFaxMember::OnGroupMembership(wxCommandEvent&)
{
    // Brings the form up to date with the edits before the picker opens.
    ReadFields();
    // The picker gets pointers to these locals. They stay valid because ShowModal returns before
    // this scope ends.
    const CIdMemberArray selectable = m_form.GetStoredGroups();
    const CIdMemberArray chosen = m_form.GetChosenGroups();
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_GROUPS;
    param.nDialogIcon = ICON_FAX;
    param.nItemIcon = ICON_FAX;
    param.strTitle = GetTitle();
    param.bNoIdColumn = 0;
    param.wBookType = EDITMEMBER_BOOK_AIOFAX;
    // The picker allows at most 99 rows.
    param.nMaxCount = kGroupCapacity;

    CIdMemberArray result;
    CDlgAioPcEditMember picker(param, &result, m_pBook, this);
    // Cancel leaves the group list and the form unchanged.
    if (picker.ShowModal() != wxID_OK)
        return;
    m_form.SetChosenGroups(result);
    // Names are looked up again from the book, so groups that are no longer stored drop out of the
    // list.
    m_list.Replace(m_form.GetChosenGroups());
}

void CDlgAioFaxMember::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
