#include "DlgAioFaxMember.h"

#include "DlgAioPcEditMember.h"
#include "DlgListCtrl.h"
#include "StringTable.h"

#include <wx/listctrl.h>

namespace
{
constexpr int ICON_FAX = 133;
constexpr unsigned IDS_COLUMN_ID = 61215;
constexpr unsigned IDS_COLUMN_GROUP_NAME = 61247;
constexpr int kIdColumnWidth = 60;
constexpr int kNameColumnWidth = 150;
constexpr int kGroupCapacity = 99;
} // namespace

CDlgAioFaxMember::CDlgAioFaxMember(const CAdrData* pBook, CAdrMemberAioFax* pEntry,
                                   wxWindow* pParent)
    : CDlgAioEntry(pParent, IDD_AIO_FAX_MEMBER), m_pBook(pBook), m_form(pBook, pEntry)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgAioFaxMember::OnGroupMembership, this, IDC_GROUP_MEMBERSHIP);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAioFaxMember::OnColumnClick, this, IDC_MEMBER_OF_LIST);
}

wxListCtrl* CDlgAioFaxMember::GetList() const
{
    return GetCtrlAs<wxListCtrl>(IDC_MEMBER_OF_LIST);
}

void CDlgAioFaxMember::OnInitControls()
{
    m_form.Init();
    ShowFields();

    if (wxListCtrl* pList = GetList())
    {
        pList->AssignImageList(VlrCreateListImages(ICON_FAX, &m_bRowImage), wxIMAGE_LIST_SMALL);
        pList->DeleteAllColumns();
        pList->AppendColumn(VlrLoadString(IDS_COLUMN_ID), wxLIST_FORMAT_LEFT, kIdColumnWidth);
        pList->AppendColumn(VlrLoadString(IDS_COLUMN_GROUP_NAME), wxLIST_FORMAT_LEFT,
                            kNameColumnWidth);
    }
    FillRows();
    m_rows.ClickColumn(0, true);
    ShowRows();
    if (wxListCtrl* pList = GetList())
        VlrShowSortMark(*pList, 0, 0, true);

    SetBigIcon(ICON_FAX);
    UpdateTitle();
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

void CDlgAioFaxMember::FillRows()
{
    m_rows.Clear();
    for (const auto& group : m_form.GetChosenGroups())
        m_rows.Append(group.id, group.name);
}

void CDlgAioFaxMember::ShowRows()
{
    if (wxListCtrl* pList = GetList())
        VlrShowPickList(*pList, m_rows, true, m_bRowImage ? LIST_IMAGE_ROW : -1);
}

void CDlgAioFaxMember::ClickColumn(int column)
{
    if (wxListCtrl* pList = GetList())
        VlrClickPickListColumn(*pList, m_rows, column, true, m_bRowImage ? LIST_IMAGE_ROW : -1);
}

void CDlgAioFaxMember::OnGroupMembership(wxCommandEvent&)
{
    ReadFields();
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
    param.nMaxCount = kGroupCapacity;

    CIdMemberArray result;
    CDlgAioPcEditMember picker(param, &result, m_pBook, this);
    if (picker.ShowModal() != wxID_OK)
        return;
    m_form.SetChosenGroups(result);
    FillRows();

    // The new rows are sorted by ID in the direction last used, and the mark
    // moves to the ID column so that it shows the order applied.
    const int oldColumn = m_rows.m_nSortColumn;
    m_rows.m_bSortAscending = !m_rows.m_bSortAscending;
    m_rows.m_nSortColumn = 0;
    const bool bAscending = m_rows.ClickColumn(0, true);
    ShowRows();
    if (wxListCtrl* pList = GetList())
        VlrShowSortMark(*pList, oldColumn, 0, bAscending);
}

void CDlgAioFaxMember::OnColumnClick(wxListEvent& event)
{
    ClickColumn(event.GetColumn());
}
