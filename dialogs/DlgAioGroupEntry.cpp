/*
 * Holds the window side that the fax group and e-mail group dialogs share, over a CAioGroupForm
 * that keeps every field. ShowFields writes the form's values into the controls, and ReadFields
 * copies the controls back into the form before any step that consults it. The Group Membership
 * button runs the member picker on the form's selectable and current members and, on OK, hands the
 * result to the form and redraws the list from it. OK goes through the form's OnOk, which is given
 * a callback that asks through CDlgGroupConfirm.
 */
#include "dialogs/DlgAioGroupEntry.h"

#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/DlgIds.h"

#include <wx/listctrl.h>

namespace
{
// GetIcon chooses between these by the form's kind; the choice is used for the title icon, the
// member list and both icons of the picker.
constexpr int ICON_EMAIL = 132;
constexpr int ICON_FAX = 133;
constexpr int kIdColumnWidth = 60;
constexpr int kNameColumnWidth = 150;
} // namespace

// The two constructors differ only in the template and in the kind of group the form is built on.
CDlgAioGroupEntry::CDlgAioGroupEntry(const CAdrData* pBook, CAdrGroupAioFax* pGroup,
                                     wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_FAX_GROUP), m_pBook(pBook), m_form(pBook, pGroup)
{
    BindHandlers();
}

CDlgAioGroupEntry::CDlgAioGroupEntry(const CAdrData* pBook, CAdrGroupAioEmail* pGroup,
                                     wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_EMAIL_GROUP), m_pBook(pBook), m_form(pBook, pGroup)
{
    BindHandlers();
}

void CDlgAioGroupEntry::BindHandlers()
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgAioGroupEntry::OnGroupMembership, this, IDC_GROUP_MEMBERSHIP);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAioGroupEntry::OnColumnClick, this, IDC_MEMBERS_LIST);
}

int CDlgAioGroupEntry::GetIcon() const
{
    return m_form.IsFax() ? ICON_FAX : ICON_EMAIL;
}

void CDlgAioGroupEntry::OnInitControls()
{
    m_form.Init();
    ShowFields();

    SetBigIcon(GetIcon());
    UpdateTitle();

    // The member list uses the dialog's icon and the same ID and name widths as the picker.
    m_list.Attach(GetCtrlAs<wxListCtrl>(IDC_MEMBERS_LIST), GetIcon(), true, IDS_COLUMN_NAME,
                  kIdColumnWidth, kNameColumnWidth);
    // The compare is installed before Open hands over the members.
    m_list.SetRowCompare(&CompareMembers);
    m_list.Open(m_form.GetMembers());

    // With nothing the group could take, the picker's left side would be empty, so the list and
    // the button are both disabled.
    if (m_form.GetSelectable().empty())
    {
        EnableCtrl(IDC_MEMBERS_LIST, false);
        EnableCtrl(IDC_GROUP_MEMBERSHIP, false);
    }
    RunSpecifyIdRule();
    if (wxWindow* pName = GetCtrl(IDC_GROUP_NAME_EDIT))
        pName->SetFocus();
}

// Every step that consults the form calls this first, so the form sees text that was typed but not
// yet shown back.
void CDlgAioGroupEntry::ReadFields()
{
    m_form.m_strId = GetCtrlText(IDC_ID_EDIT);
    m_form.m_strName = GetCtrlText(IDC_GROUP_NAME_EDIT);
    m_form.m_bSpecifyId = IsCtrlChecked(IDC_SPECIFY_ID);
}

void CDlgAioGroupEntry::ShowFields()
{
    // The ID limit is asked of the form, while the name limit is one constant for both kinds.
    ShowText(IDC_ID_EDIT, m_form.m_strId, m_form.GetIdLimit());
    ShowText(IDC_GROUP_NAME_EDIT, m_form.m_strName, CAioGroupForm::NAME_LIMIT);
    SetCtrlChecked(IDC_SPECIFY_ID, m_form.m_bSpecifyId);
}

void CDlgAioGroupEntry::ApplySpecifyId(bool bSpecify)
{
    m_form.m_bSpecifyId = bSpecify;
    m_form.ApplySpecifyId();
}

CEntryOkResult CDlgAioGroupEntry::CheckOk()
{
    // The callback shows the name and members for confirmation and returns true only on OK, so the
    // form's OnOk learns the user's answer.
    return m_form.OnOk(
        [this](const wxString& name, const CIdMemberArray& members)
        {
            CDlgGroupConfirm confirm(name, members, 1, GetIcon(), this);
            return confirm.ShowModal() == wxID_OK;
        });
}

int CDlgAioGroupEntry::CompareMembers(const CPickRow& a, const CPickRow& b, bool bById)
{
    return CPickList::CompareRows(a, b, bById);
}

void CDlgAioGroupEntry::ClickColumn(int column)
{
    m_list.ClickColumn(column);
}

void CDlgAioGroupEntry::OnGroupMembership(wxCommandEvent&)
{
    ReadFields();
    // Selectable is copied before PrepareMembership and the chosen members after it, so the chosen
    // list is what PrepareMembership leaves.
    const CIdMemberArray selectable = m_form.GetSelectable();
    m_form.PrepareMembership();
    const CIdMemberArray chosen = m_form.GetMembers();
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_MEMBERS;
    param.nDialogIcon = GetIcon();
    param.nItemIcon = GetIcon();
    param.strTitle = GetTitle();
    param.bNoIdColumn = 0;
    param.wBookType = m_form.GetBookType();
    // The picker is told the book type and the group's capacity.
    param.nMaxCount = m_form.GetCapacity();

    CIdMemberArray result;
    CDlgAioPcEditMember picker(param, &result, m_pBook, this);
    // The picker fills `result` only on OK, so Cancel leaves both the form and the list as they
    // were.
    if (picker.ShowModal() != wxID_OK)
        return;
    m_form.SetMembers(result);
    // The list is refilled from the form rather than from `result`, so it shows exactly what
    // SetMembers kept.
    m_list.Replace(m_form.GetMembers());
}

void CDlgAioGroupEntry::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
