/*
 * Runs the PC-fax speed-dial dialog over a CPcFaxMemberForm, which holds the name, fax number, two
 * extra texts and the chosen groups. OnInitControls fills the form, shows the fields and lists the
 * chosen groups in a CEntryRowList without an ID column. It disables the group list and button
 * when no groups are stored. The membership button stores the typed fields and lets the picker
 * choose from the stored groups. Its result goes to the form and then back to the list. OK is
 * decided by the form alone.
 */
#include "dialogs/DlgPcFaxMember.h"

#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/DlgIds.h"

#include <wx/listctrl.h>

namespace
{
constexpr int ICON_PCFAX = 131;
constexpr int kNameColumnWidth = 200;
constexpr int kGroupCapacity = 30;
} // namespace

CDlgPcFaxMember::CDlgPcFaxMember(const CAdrData* pBook, CAdrMemberPcFax* pEntry, wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_PCFAX_MEMBER), m_pBook(pBook), m_form(pBook, pEntry)
{
    // Without a loaded template no handlers are bound.
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgPcFaxMember::OnGroupMembership, this, IDC_GROUP_MEMBERSHIP);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgPcFaxMember::OnColumnClick, this, IDC_MEMBER_OF_LIST);
}

void CDlgPcFaxMember::OnInitControls()
{
    m_form.Init();
    ShowFields();
    m_list.Attach(GetCtrlAs<wxListCtrl>(IDC_MEMBER_OF_LIST), ICON_PCFAX, false, IDS_GROUP_NAME, 0,
                  kNameColumnWidth);
    m_list.Open(m_form.GetChosenGroups());
    SetBigIcon(ICON_PCFAX);
    UpdateTitle();
    // With no stored groups there is nothing to join, so the list and the button are disabled.
    if (m_form.GetStoredGroups().empty())
    {
        EnableCtrl(IDC_MEMBER_OF_LIST, false);
        EnableCtrl(IDC_GROUP_MEMBERSHIP, false);
    }
    // The name field gets the focus so typing can start at once.
    if (wxWindow* pName = GetCtrl(IDC_NAME_EDIT))
        pName->SetFocus();
}

void CDlgPcFaxMember::ReadFields()
{
    m_form.m_strName = GetCtrlText(IDC_NAME_EDIT);
    m_form.m_strFaxNumber = GetCtrlText(IDC_FAX_EDIT);
    m_form.m_strExtraText1 = GetCtrlText(IDC_EXTRA_TEXT1_EDIT);
    m_form.m_strExtraText2 = GetCtrlText(IDC_EXTRA_TEXT2_EDIT);
}

void CDlgPcFaxMember::ShowFields()
{
    ShowText(IDC_NAME_EDIT, m_form.m_strName, CPcFaxMemberForm::NAME_LIMIT);
    ShowText(IDC_FAX_EDIT, m_form.m_strFaxNumber, CPcFaxMemberForm::FAX_LIMIT);
    ShowText(IDC_EXTRA_TEXT1_EDIT, m_form.m_strExtraText1, CPcFaxMemberForm::EXTRA1_LIMIT);
    ShowText(IDC_EXTRA_TEXT2_EDIT, m_form.m_strExtraText2, CPcFaxMemberForm::EXTRA2_LIMIT);
}

void CDlgPcFaxMember::ClickColumn(int column)
{
    m_list.ClickColumn(column);
}

void CDlgPcFaxMember::OnGroupMembership(wxCommandEvent&)
{
    // The typed fields go into the form before the picker opens.
    ReadFields();
    // The copies are locals because param holds only pointers, which must stay valid while the
    // picker is open.
    const CIdMemberArray selectable = m_form.GetStoredGroups();
    const CIdMemberArray chosen = m_form.GetChosenGroups();
    _EDITMEMBERPARAM param;
    param.pSelectable = &selectable;
    param.pChosen = &chosen;
    param.wKind = EDITMEMBER_KIND_GROUPS;
    param.nDialogIcon = ICON_PCFAX;
    param.nItemIcon = ICON_PCFAX;
    param.strTitle = GetTitle();
    param.bNoIdColumn = 1;
    param.wBookType = EDITMEMBER_BOOK_PCFAX;
    // Here the limit comes from kGroupCapacity, whereas the group dialog uses
    // CAdrGroupPcFax::CAPACITY.
    param.nMaxCount = kGroupCapacity;

    CIdMemberArray result;
    CDlgAioPcEditMember picker(param, &result, m_pBook, this);
    // Cancel leaves the form and the list unchanged.
    if (picker.ShowModal() != wxID_OK)
        return;
    m_form.SetChosenGroups(result);
    // The list is refilled from the form, not from result, so it shows what SetChosenGroups kept.
    m_list.Replace(m_form.GetChosenGroups());
}

void CDlgPcFaxMember::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
