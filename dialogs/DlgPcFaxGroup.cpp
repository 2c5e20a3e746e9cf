/*
 * Runs the PC-fax group dialog over a CPcFaxGroupForm, which holds the name and the members.
 * OnInitControls fills the form, shows the name and lists the members in a CEntryRowList without
 * an ID column. The membership button stores the typed name, lets the member picker choose from
 * the form's selectable entries, and hands its result to the form and then to the list. On OK the
 * form decides, and it receives a callback that shows CDlgGroupConfirm.
 */
#include "dialogs/DlgPcFaxGroup.h"

#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/DlgIds.h"

#include <wx/listctrl.h>

namespace
{
constexpr int ICON_PCFAX = 131;
constexpr int kNameColumnWidth = 200;
} // namespace

CDlgPcFaxGroup::CDlgPcFaxGroup(const CAdrData* pBook, CAdrGroupPcFax* pGroup, wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_PCFAX_GROUP), m_pBook(pBook), m_form(pBook, pGroup)
{
    // Without a loaded template no handlers are bound.
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgPcFaxGroup::OnGroupMembership, this, IDC_GROUP_MEMBERSHIP);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgPcFaxGroup::OnColumnClick, this, IDC_MEMBERS_LIST);
}

void CDlgPcFaxGroup::OnInitControls()
{
    SetBigIcon(ICON_PCFAX);
    m_form.Init();
    ShowFields();
    UpdateTitle();
    m_list.Attach(GetCtrlAs<wxListCtrl>(IDC_MEMBERS_LIST), ICON_PCFAX, false, IDS_COLUMN_NAME, 0,
                  kNameColumnWidth);
    m_list.Open(m_form.GetMembers());
    // With no entries to choose from, the list and the membership button are disabled.
    if (m_form.GetSelectable().empty())
    {
        EnableCtrl(IDC_MEMBERS_LIST, false);
        EnableCtrl(IDC_GROUP_MEMBERSHIP, false);
    }
    if (wxWindow* pName = GetCtrl(IDC_GROUP_NAME_EDIT))
        pName->SetFocus();
}

void CDlgPcFaxGroup::ReadFields()
{
    m_form.m_strName = GetCtrlText(IDC_GROUP_NAME_EDIT);
}

void CDlgPcFaxGroup::ShowFields()
{
    ShowText(IDC_GROUP_NAME_EDIT, m_form.m_strName, CPcFaxGroupForm::NAME_LIMIT);
}

CEntryOkResult CDlgPcFaxGroup::CheckOk()
{
    return m_form.OnOk(
        [this](const wxString& name, const CIdMemberArray& members)
        {
            // The 0 hides the ID column in the confirmation. The callback reports whether the user
            // pressed OK there.
            CDlgGroupConfirm confirm(name, members, 0, ICON_PCFAX, this);
            return confirm.ShowModal() == wxID_OK;
        });
}

void CDlgPcFaxGroup::ClickColumn(int column)
{
    m_list.ClickColumn(column);
}

void CDlgPcFaxGroup::OnGroupMembership(wxCommandEvent&)
{
    // The typed name goes into the form before PrepareMembership runs.
    ReadFields();
    m_form.PrepareMembership();
    // The copies are locals because param holds only pointers, which must stay valid while the
    // picker is open.
    const CIdMemberArray selectable = m_form.GetSelectable();
    const CIdMemberArray chosen = m_form.GetMembers();
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_MEMBERS;
    param.nDialogIcon = ICON_PCFAX;
    param.nItemIcon = ICON_PCFAX;
    param.strTitle = GetTitle();
    param.bNoIdColumn = 1;
    param.wBookType = EDITMEMBER_BOOK_PCFAX;
    // The picker's limit is the group's own capacity.
    param.nMaxCount = CAdrGroupPcFax::CAPACITY;

    CIdMemberArray result;
    CDlgAioPcEditMember picker(param, &result, m_pBook, this);
    // Cancel leaves the form and the list unchanged.
    if (picker.ShowModal() != wxID_OK)
        return;
    m_form.SetMembers(result);
    // The list is refilled from the form, not from result, so it shows what SetMembers kept.
    m_list.Replace(m_form.GetMembers());
}

void CDlgPcFaxGroup::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
