/*
 * Implements the dialogs' list control and the helpers that move a CPickList in and out of a
 * wxListCtrl. Both CDlgListCtrl constructors bind the same handlers. Mouse releases, moves and
 * double-clicks are forwarded to the parent, and a list drag becomes VLR_EVT_USER_BEGINDRAG.
 * Shift+Up/Down works from the control's own anchor, which clicks, other keys and rebuilding the
 * rows reset. The free functions form one cycle: VlrReadSelection copies the control's selection
 * into the CPickList, the list sorts itself, VlrShowPickList redraws it and VlrShowSortMark moves
 * the header image. CEntryRowList runs that cycle for the one list of an entry dialog.
 */
#include "dialogs/DlgListCtrl.h"

#include "res/StringIds.h"
#include "res/StringTable.h"
#include "res/gui/VlrBitmaps.h"

#include <wx/imaglist.h>

#include <algorithm>

wxDEFINE_EVENT(VLR_EVT_USER_BEGINDRAG, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(CDlgListCtrl, wxListCtrl);

CDlgListCtrl::CDlgListCtrl()
{
    // Binding in both constructors makes a list created through the dynamic-class path behave like
    // one built directly.
    BindEvents();
}

CDlgListCtrl::CDlgListCtrl(wxWindow* pParent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style)
    : wxListCtrl(pParent, id, pos, size, style)
{
    BindEvents();
}

void CDlgListCtrl::BindEvents()
{
    Bind(wxEVT_LEFT_UP, &CDlgListCtrl::OnForwardMouse, this);
    Bind(wxEVT_MOTION, &CDlgListCtrl::OnForwardMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &CDlgListCtrl::OnForwardMouse, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CDlgListCtrl::OnBeginDrag, this);
    Bind(wxEVT_KEY_DOWN, &CDlgListCtrl::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN,
         [this](wxMouseEvent& event)
         {
             m_nAnchor = -1; // a click sets a new start row
             event.Skip();
         });
    Bind(wxEVT_LIST_DELETE_ALL_ITEMS, &CDlgListCtrl::OnRowsRebuilt, this);
}

void CDlgListCtrl::OnKeyDown(wxKeyEvent& event)
{
    // wx's list extends a selection from the row last reached by a click or
    // a plain arrow key, and forgets that row whenever the rows are rebuilt,
    // which the dialogs do after every move and sort: Shift+Up/Down then
    // only moved the focus. The list keeps its own start row instead: the
    // focused row when a run of Shift+arrow presses begins.
    const int key = event.GetKeyCode();
    // A modifier pressed alone leaves the anchor as it is. Otherwise pressing Shift before the
    // arrow would itself reset the run.
    if (key == WXK_SHIFT || key == WXK_CONTROL || key == WXK_ALT || key == WXK_RAW_CONTROL)
    {
        event.Skip();
        return;
    }
    // Only Shift alone counts, so Ctrl+Shift+Up falls to the default handling, as does any key in
    // a single-selection list.
    const bool bExtend = event.GetModifiers() == wxMOD_SHIFT &&
                         (key == WXK_UP || key == WXK_DOWN) && !HasFlag(wxLC_SINGLE_SEL);
    const long focus = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // Any other key, or no focused row, ends the run, so the next Shift+arrow starts again from
    // the focus.
    if (!bExtend || focus < 0)
    {
        m_nAnchor = -1;
        event.Skip();
        return;
    }
    const long count = GetItemCount();
    // An anchor past the last row is replaced by the focused row, just as a reset one is.
    if (m_nAnchor < 0 || m_nAnchor >= count)
        m_nAnchor = focus;
    // Example: anchor 2, focus 4 and Up give next 3, so rows 2 to 3 are selected and row 4 is
    // cleared. On row 0, Up stays on 0 through the clamp.
    const long next = std::clamp(focus + (key == WXK_UP ? -1L : 1L), 0L, count - 1);
    const long first = std::min(m_nAnchor, next);
    const long last = std::max(m_nAnchor, next);
    for (long i = 0; i < count; ++i)
    {
        const bool bSelect = i >= first && i <= last;
        // Only rows whose selected state differs from the wanted range are changed.
        if ((GetItemState(i, wxLIST_STATE_SELECTED) != 0) != bSelect)
            SetItemState(i, bSelect ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    // The event is not skipped, so the default handler does not move the focus a second time.
    SetItemState(next, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    EnsureVisible(next);
}

void CDlgListCtrl::OnRowsRebuilt(wxListEvent& event)
{
    // VlrShowPickList calls DeleteAllItems on every redraw, so each rebuild of the rows starts a
    // new run here.
    m_nAnchor = -1;
    event.Skip();
}

void CDlgListCtrl::OnForwardMouse(wxMouseEvent& event)
{
    if (wxWindow* pParent = GetParent())
    {
        // The copy names the list as its source and id, so the parent can tell which list sent it.
        // The position is zeroed because it would be in list coordinates, and the dialog reads
        // wxGetMousePosition instead.
        wxMouseEvent forwarded(event);
        forwarded.SetEventObject(this);
        forwarded.SetId(GetId());
        forwarded.SetPosition(wxPoint(0, 0)); // the parent asks the system
        pParent->GetEventHandler()->ProcessEvent(forwarded);
    }
    // The list finishes clicks on release and notices drags by the moves; a
    // double-click is the dialog's alone.
    if (event.GetEventType() != wxEVT_LEFT_DCLICK)
        event.Skip();
}

void CDlgListCtrl::OnBeginDrag(wxListEvent&)
{
    // The list's own drag event is not skipped but replaced by a command event carrying the list's
    // id, handled by the parent.
    wxCommandEvent begin(VLR_EVT_USER_BEGINDRAG, GetId());
    begin.SetEventObject(this);
    if (wxWindow* pParent = GetParent())
        pParent->GetEventHandler()->ProcessEvent(begin);
}

wxImageList* VlrCreateListImages(int nRowIcon, bool* bHasRowImage)
{
    wxImageList* pImages = VlrCreateSortImageList();
    bool bRow = false;
    if (nRowIcon != 0)
    {
        wxIcon icon = VlrLoadIcon(nRowIcon);
        if (icon.IsOk())
        {
            wxImage image = wxBitmap(icon).ConvertToImage();
            // An icon of any other size is rescaled to 16 by 16 before it goes into the image
            // list.
            if (image.GetWidth() != 16 || image.GetHeight() != 16)
                image.Rescale(16, 16, wxIMAGE_QUALITY_HIGH);
            // Add returns the new index. The picture counts only if it lands at LIST_IMAGE_ROW,
            // right after the two sort marks, so a failed Add leaves bRow false.
            bRow = pImages->Add(wxBitmap(image)) == LIST_IMAGE_ROW;
        }
    }
    // bHasRowImage may be null when the caller needs no answer.
    if (bHasRowImage)
        *bHasRowImage = bRow;
    return pImages;
}

void VlrShowPickList(wxListCtrl& ctrl, const CPickList& list, bool bIdColumn, int nImage)
{
    // Freeze and Thaw bracket the rebuild so the control redraws once at the end.
    ctrl.Freeze();
    ctrl.DeleteAllItems();
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CPickRow& row = list.m_arrRows[i];
        // For example, id 7 shows as "007", while an id of four digits shows in full.
        const wxString first = bIdColumn ? wxString::Format("%03d", row.id) : row.name;
        const long item = ctrl.InsertItem(i, first, nImage);
        ctrl.SetItemData(item, row.id);
        if (bIdColumn)
            ctrl.SetItem(item, 1, row.name);
    }
    // Selection is matched by index, so the control's row order must equal the list's.
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.m_arrRows[i].bSelected)
            ctrl.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (list.m_nFocus >= 0 && list.m_nFocus < list.GetCount())
    {
        ctrl.SetItemState(list.m_nFocus, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        ctrl.EnsureVisible(list.m_nFocus);
    }
    ctrl.Thaw();
}

void VlrReadSelection(const wxListCtrl& ctrl, CPickList& list)
{
    // Only rows present in both are read. If the control shows fewer rows, the rest keep their old
    // flag.
    const int count = std::min(list.GetCount(), ctrl.GetItemCount());
    for (int i = 0; i < count; ++i)
        list.m_arrRows[i].bSelected = ctrl.GetItemState(i, wxLIST_STATE_SELECTED) != 0;
    const long focus = ctrl.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    // GetNextItem gives -1 when no row has the focus, and a focus at or beyond the common count
    // also becomes -1.
    list.m_nFocus = focus < count ? static_cast<int>(focus) : -1;
}

namespace
{
void SetHeaderImage(wxListCtrl& ctrl, int nColumn, int nImage)
{
    // A negative or too large column, such as no previous sort column, is ignored.
    if (nColumn < 0 || nColumn >= ctrl.GetColumnCount())
        return;
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    item.SetImage(nImage);
    ctrl.SetColumn(nColumn, item);
}
} // namespace

void VlrShowSortMark(wxListCtrl& ctrl, int nOldColumn, int nColumn, bool bAscending)
{
    // The old mark is cleared only when the column changes; on the same column the new image
    // overwrites it.
    if (nOldColumn != nColumn)
        SetHeaderImage(ctrl, nOldColumn, -1);
    SetHeaderImage(ctrl, nColumn,
                   bAscending ? LIST_IMAGE_SORT_ASCENDING : LIST_IMAGE_SORT_DESCENDING);
}

void VlrClickPickListColumn(wxListCtrl& ctrl, CPickList& list, int nColumn, bool bIdColumn,
                            int nImage)
{
    // The selection is read first so that the rows carry the user's current choice through the
    // reorder and the redraw.
    VlrReadSelection(ctrl, list);
    const int nOldColumn = list.m_nSortColumn;
    // ClickColumn returns the new direction, which picks the mark shown.
    const bool bAscending = list.ClickColumn(nColumn, bIdColumn && nColumn == 0);
    VlrShowPickList(ctrl, list, bIdColumn, nImage);
    VlrShowSortMark(ctrl, nOldColumn, nColumn, bAscending);
}

namespace
{
}

void CEntryRowList::Attach(wxListCtrl* pList, int nRowIcon, bool bIdColumn, unsigned nNameTitle,
                           int nIdWidth, int nNameWidth)
{
    m_pList = pList;
    m_bIdColumn = bIdColumn;
    // Without a control only the ID-column flag is kept, and Open, Replace, ClickColumn and Show
    // then draw nothing.
    if (!m_pList)
        return;
    bool bRowImage = false;
    m_pList->AssignImageList(VlrCreateListImages(nRowIcon, &bRowImage), wxIMAGE_LIST_SMALL);
    // The image index is stored for every later Show.
    m_nImage = bRowImage ? LIST_IMAGE_ROW : -1;
    m_pList->DeleteAllColumns();
    if (m_bIdColumn)
        m_pList->AppendColumn(VlrLoadString(IDS_COLUMN_ID), wxLIST_FORMAT_LEFT, nIdWidth);
    m_pList->AppendColumn(VlrLoadString(nNameTitle), wxLIST_FORMAT_LEFT, nNameWidth);
}

void CEntryRowList::SetRows(const CIdMemberArray& items)
{
    m_rows.Clear();
    for (const _IDMEMBER& item : items)
        m_rows.Append(item.id, item.name);
}

void CEntryRowList::Open(const CIdMemberArray& items)
{
    SetRows(items);
    // Column 0 is sorted by number only when the ID column is shown.
    m_rows.ClickColumn(0, m_bIdColumn);
    Show();
    if (m_pList)
        VlrShowSortMark(*m_pList, 0, 0, true);
}

void CEntryRowList::Replace(const CIdMemberArray& items)
{
    // Sorted by column 0 in the direction last used, and the mark moves to
    // column 0 so that it shows the order applied.
    SetRows(items);
    const int oldColumn = m_rows.m_nSortColumn;
    // ClickColumn treats a click on the current column as a reversal, so the direction is flipped
    // and the column set to 0 beforehand. Example: after a descending sort, the flag becomes
    // ascending and the click reverses it back to descending.
    m_rows.m_bSortAscending = !m_rows.m_bSortAscending;
    m_rows.m_nSortColumn = 0;
    const bool bAscending = m_rows.ClickColumn(0, m_bIdColumn);
    Show();
    if (m_pList)
        VlrShowSortMark(*m_pList, oldColumn, 0, bAscending);
}

void CEntryRowList::ClickColumn(int column)
{
    if (m_pList)
        VlrClickPickListColumn(*m_pList, m_rows, column, m_bIdColumn, m_nImage);
}

void CEntryRowList::Show()
{
    if (m_pList)
        VlrShowPickList(*m_pList, m_rows, m_bIdColumn, m_nImage);
}
