/*
 * Runs the two-list picker over a CEditMemberModel that holds both sides, their selections and
 * their sort state. Each action keeps one order: ReadSelection copies the controls' selections
 * into the model, the model changes, and ShowLists redraws both sides from it. OnInitControls
 * takes the icon, title, columns and labels from the param before filling the model. OK hands the
 * model's chosen side to the caller's array. Update-UI events enable Add and Delete only while
 * their list has a selection.
 */
#include "dialogs/DlgAioPcEditMember.h"

#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"

#include <wx/button.h>
#include <wx/imaglist.h>

namespace
{

constexpr int kIdColumnWidth = 60;
constexpr int kNameColumnWidth = 150;
} // namespace

CDlgAioPcEditMember::CDlgAioPcEditMember(const _EDITMEMBERPARAM& param, CIdMemberArray* pResult,
                                         const CAdrData* pBook, wxWindow* pParent)
    : CDlgTwoList(pParent, IDD_EDIT_MEMBER, IDC_SELECTABLE_LIST, IDC_CHOSEN_LIST),
      m_model(param, pBook), m_pResult(pResult)
{
    if (!IsLoaded())
        return;
    Bind(wxEVT_BUTTON, &CDlgAioPcEditMember::OnAdd, this, IDC_PICK_ADD);
    Bind(wxEVT_BUTTON, &CDlgAioPcEditMember::OnDelete, this, IDC_PICK_DELETE);
    // Both lists share one column handler; OnColumnClick tells them apart by the event's ID.
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAioPcEditMember::OnColumnClick, this, IDC_SELECTABLE_LIST);
    Bind(wxEVT_LIST_COL_CLICK, &CDlgAioPcEditMember::OnColumnClick, this, IDC_CHOSEN_LIST);
    Bind(wxEVT_UPDATE_UI, &CDlgAioPcEditMember::OnUpdateMoveButton, this, IDC_PICK_ADD);
    Bind(wxEVT_UPDATE_UI, &CDlgAioPcEditMember::OnUpdateMoveButton, this, IDC_PICK_DELETE);
}

void CDlgAioPcEditMember::OnInitControls()
{
    const _EDITMEMBERPARAM& param = m_model.GetParam();
    // A zero icon keeps the template's icon, and an empty title keeps the template's title.
    if (param.nDialogIcon != 0)
    {
        wxIcon icon = VlrLoadIcon(param.nDialogIcon);
        if (icon.IsOk())
            SetIcon(icon);
    }
    if (!param.strTitle.empty())
        SetTitle(param.strTitle);

    const bool bGroups = m_model.IsChoosingGroups();
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
    {
        wxListCtrl* pList = GetList(side);
        if (!pList)
            continue;
        // m_bRowImage is handed over by address here and later picks the row image in ShowLists.
        pList->AssignImageList(VlrCreateListImages(param.nItemIcon, &m_bRowImage),
                               wxIMAGE_LIST_SMALL);
        // The template's columns are dropped first, so each side ends with the optional ID column
        // and one name column, headed for groups or for members.
        pList->DeleteAllColumns();
        if (m_model.HasIdColumn())
            pList->AppendColumn(VlrLoadString(IDS_COLUMN_ID), wxLIST_FORMAT_LEFT, kIdColumnWidth);
        pList->AppendColumn(VlrLoadString(bGroups ? IDS_GROUP_NAME : IDS_COLUMN_NAME),
                            wxLIST_FORMAT_LEFT, kNameColumnWidth);
    }

    SetCtrlText(IDC_SELECTABLE_LABEL,
                VlrLoadString(bGroups ? IDS_SELECTABLE_GROUPS : IDS_SELECTABLE_MEMBERS));
    SetCtrlText(IDC_CHOSEN_LABEL, VlrLoadString(bGroups ? IDS_CHOSEN_GROUPS : IDS_CHOSEN_MEMBERS));

    // The model is filled only after the columns exist; both sides then show column 0 as the
    // ascending sort column.
    m_model.Fill();
    ShowLists();
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
        if (wxListCtrl* pList = GetList(side))
            VlrShowSortMark(*pList, 0, 0, true);
    if (wxListCtrl* pLeft = GetList(PICK_LEFT))
        pLeft->SetFocus();
}

// Must run before every model change, since the model acts on the selection it stored, not on the
// controls.
void CDlgAioPcEditMember::ReadSelection()
{
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
        if (wxListCtrl* pList = GetList(side))
            VlrReadSelection(*pList, m_model.List(side));
}

void CDlgAioPcEditMember::ShowLists()
{
    // Without a row image, -1 is passed in place of an image index.
    const int nImage = m_bRowImage ? LIST_IMAGE_ROW : -1;
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
        if (wxListCtrl* pList = GetList(side))
            VlrShowPickList(*pList, m_model.List(side), m_model.HasIdColumn(), nImage);
}

void CDlgAioPcEditMember::MoveSelection(EPickSide from)
{
    ReadSelection();
    // A move of zero rows leaves the controls untouched.
    if (m_model.MoveSelection(from) > 0)
        ShowLists();
}

void CDlgAioPcEditMember::ClickColumn(EPickSide side, int column)
{
    wxListCtrl* pList = GetList(side);
    if (!pList)
        return;
    ReadSelection();
    // The old sort column is read before the model changes it, so the sort mark can move from that
    // column to the clicked one; ClickColumn reports the new direction.
    const int oldColumn = m_model.List(side).m_nSortColumn;
    const bool bAscending = m_model.ClickColumn(side, column);
    ShowLists();
    VlrShowSortMark(*pList, oldColumn, column, bAscending);
}

bool CDlgAioPcEditMember::TransferDataFromWindow()
{
    if (!m_pResult)
        return false; // nowhere to hand the choice: the dialog stays open
    *m_pResult = m_model.GetChosen();
    return true;
}

void CDlgAioPcEditMember::OnAdd(wxCommandEvent&)
{
    MoveSelection(PICK_LEFT);
}

void CDlgAioPcEditMember::OnDelete(wxCommandEvent&)
{
    MoveSelection(PICK_RIGHT);
}

void CDlgAioPcEditMember::OnColumnClick(wxListEvent& event)
{
    // Any ID other than the selectable list counts as the right side.
    ClickColumn(event.GetId() == IDC_SELECTABLE_LIST ? PICK_LEFT : PICK_RIGHT, event.GetColumn());
}

void CDlgAioPcEditMember::OnUpdateMoveButton(wxUpdateUIEvent& event)
{
    // Add looks at the left list, Delete at the right; a missing list disables its button.
    const EPickSide side = event.GetId() == IDC_PICK_ADD ? PICK_LEFT : PICK_RIGHT;
    wxListCtrl* pList = GetList(side);
    const bool bEnable = pList && pList->GetSelectedItemCount() > 0;
    // A button that loses its enabling while it holds the focus hands the
    // focus to its list rather than leave it on a disabled control.
    if (!bEnable && pList)
        if (wxWindow* pButton = GetCtrl(event.GetId()); pButton && pButton->HasFocus())
            pList->SetFocus();
    event.Enable(bEnable);
}
