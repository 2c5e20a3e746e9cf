// The entry list's drag of its selected rows onto a group row or a tree
// node. The decisions are CListDragState's; this file carries them out on the
// windows: the mouse capture, the drag image, the drop marks, the cursors and
// the auto-scroll.
#include "views/VlrListView.h"

#include "app/doc/DocCore.h"
#include "views/MainFrame.h"
#include "res/gui/VlrBitmaps.h"
#include "views/VlrTreeView.h"

#include <wx/dcmemory.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

namespace
{
// The picture hangs this far below the pointer, so that the window under the
// pointer is never the picture itself.
constexpr int kDragImageOffsetY = 4;
} // namespace

void CVlrListView::BindDragAndSearch()
{
    m_attrDropMark.SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    m_attrDropMark.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    SetTypeAheadTimer(nullptr);

    m_dragScrollTimer.SetOwner(this, TIMER_DRAGSCROLL);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { DragAutoScroll(); }, TIMER_DRAGSCROLL);
    Bind(wxEVT_LIST_BEGIN_DRAG, &CVlrListView::OnBeginDrag, this);
    // The rows' window gets the mouse and the keys; handlers bound to it run
    // before the generic list's own.
    wxWindow* pRows = GetRowWindow();
    pRows->Bind(wxEVT_MOTION, &CVlrListView::OnDragMotion, this);
    pRows->Bind(wxEVT_LEFT_UP, &CVlrListView::OnDragLeftUp, this);
    pRows->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CVlrListView::OnDragCaptureLost, this);
    pRows->Bind(wxEVT_KEY_DOWN, &CVlrListView::OnRowKeyDown, this);
    pRows->Bind(wxEVT_CHAR, &CVlrListView::OnRowChar, this);
}

wxWindow* CVlrListView::GetRowWindow() const
{
    // The generic list draws its rows in a child window; it is taken only
    // when it is found among the children as that very window.
    for (wxWindow* pChild : GetChildren())
        if (static_cast<const void*>(pChild) == static_cast<const void*>(m_mainWin))
            return pChild;
    return const_cast<CVlrListView*>(this);
}

wxItemAttr* CVlrListView::GetDropMarkAttr(long row) const
{
    return row >= 0 && row == m_nDropMarkRow ? &m_attrDropMark : nullptr;
}

void CVlrListView::OnBeginDrag(wxListEvent& event)
{
    if (!m_drag.Begin(GetSelectedKeys()))
        return;
    ShowDragImage(static_cast<int>(event.GetIndex()));
    m_nDropMarkRow = -1;
    GetRowWindow()->CaptureMouse();
    SetDragCursor(IDR_CURSOR_NO_DROP);
    m_dragScrollTimer.Start(50);
}

void CVlrListView::ShowDragImage(int row)
{
    // The row's picture and first text, as the row shows them.
    wxRect rect;
    if (!GetItemRect(row, rect))
        rect = wxRect(0, 0, 150, 18);
    const int width = std::max(GetColumnWidth(0), 40);
    const int height = std::max(rect.height, 18);
    wxBitmap picture(width, height);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        dc.Clear();
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        const int image = OnGetItemImage(row);
        if (image >= 0)
            m_imlSmall.Draw(image, dc, 2, (height - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
        const wxString text = OnGetItemText(row, 0).Strip(wxString::both);
        dc.DrawText(text, 22, (height - dc.GetCharHeight()) / 2);
    }
    auto* pPopup = new wxPopupWindow(this, wxBORDER_NONE);
    new wxStaticBitmap(pPopup, wxID_ANY, picture);
    pPopup->SetClientSize(width, height);
    m_pDragImage = pPopup;
    MoveDragImage(wxGetMousePosition());
    m_pDragImage->Show();
}

void CVlrListView::MoveDragImage(const wxPoint& screen)
{
    if (m_pDragImage)
        m_pDragImage->Move(screen + wxPoint(0, kDragImageOffsetY));
}

void CVlrListView::OnDragMotion(wxMouseEvent& event)
{
    if (!m_drag.IsDragging())
    {
        event.Skip();
        return;
    }
    wxWindow* pRows = GetRowWindow();
    const wxPoint point = event.GetPosition();
    m_drag.SetPointer(point.x, point.y);
    const wxPoint screen = pRows->ClientToScreen(point);
    // The picture moves first: under the pointer only the targets remain.
    MoveDragImage(screen);

    wxWindow* pUnder = wxFindWindowAtPoint(screen);
    CVlrTreeView* pTree = m_pFrame ? m_pFrame->m_pTreeView : nullptr;
    DragMarks marks;
    if (IsDescendant(pUnder))
    {
        int flags = 0;
        const long row = HitTest(point, flags);
        marks = m_drag.OverList(static_cast<int>(row), GetRowKey(static_cast<int>(row)));
    }
    else if (pTree && pTree->IsDescendant(pUnder))
    {
        int flags = 0;
        const wxTreeItemId node = pTree->HitTest(pTree->ScreenToClient(screen), flags);
        marks =
            m_drag.OverTree(node.GetID(), node.IsOk() ? pTree->GetNodeType(node) : WORD(NODE_NONE));
    }
    else
        marks = m_drag.OverOther();
    ApplyDragMarks(marks);
    SetDragCursor(marks.bAccepted ? IDR_CURSOR_DROP : IDR_CURSOR_NO_DROP);
}

void CVlrListView::ApplyDragMarks(const DragMarks& marks)
{
    CVlrTreeView* pTree = m_pFrame && !IsBeingDeleted() ? m_pFrame->m_pTreeView : nullptr;
    if (marks.nUnmarkRow >= 0 && marks.nUnmarkRow != marks.nMarkRow)
    {
        m_nDropMarkRow = -1;
        if (marks.nUnmarkRow < GetItemCount())
            RefreshItem(marks.nUnmarkRow);
    }
    if (marks.nMarkRow >= 0 && marks.nMarkRow != m_nDropMarkRow)
    {
        m_nDropMarkRow = marks.nMarkRow;
        RefreshItem(marks.nMarkRow);
    }
    if (!pTree)
        return;
    if (marks.hUnmarkNode && marks.hUnmarkNode != marks.hMarkNode)
        pTree->SetItemDropHighlight(wxTreeItemId(const_cast<void*>(marks.hUnmarkNode)), false);
    if (marks.hMarkNode)
        pTree->SetItemDropHighlight(wxTreeItemId(const_cast<void*>(marks.hMarkNode)), true);
}

void CVlrListView::SetDragCursor(int id)
{
    if (id == m_nDragCursor)
        return;
    m_nDragCursor = id;
    GetRowWindow()->SetCursor(id ? VlrLoadCursor(id) : wxNullCursor);
}

void CVlrListView::DragAutoScroll()
{
    if (!m_drag.IsDragging())
        return;
    const wxPoint point(m_drag.GetPointerX(), m_drag.GetPointerY());
    // A pointer beside the rows (over the tree, say) rests on no row.
    if (!wxRect(GetRowWindow()->GetClientSize()).Contains(point))
        return;
    int flags = 0;
    const int row = static_cast<int>(HitTest(point, flags));
    const int top = GetTopRow();
    const int step = DragScrollStep(row, top, GetCountPerPage(), GetItemCount());
    if (step != 0)
        ScrollToTopRow(top + step);
}

int CVlrListView::EndDrag()
{
    return FinishDrag(true);
}

int CVlrListView::FinishDrag(bool bReleaseCapture)
{
    if (!m_drag.IsDragging())
        return DRAG_TARGET_NONE;
    DragMarks marks;
    const DragTarget target = m_drag.End(&marks);
    wxWindow* pRows = GetRowWindow();
    if (bReleaseCapture && pRows->HasCapture())
        pRows->ReleaseMouse();
    m_dragScrollTimer.Stop();
    if (m_pDragImage)
    {
        m_pDragImage->Destroy();
        m_pDragImage = nullptr;
    }
    SetDragCursor(0);
    ApplyDragMarks(marks);
    return target;
}

void CVlrListView::OnDragLeftUp(wxMouseEvent& event)
{
    if (!m_drag.IsDragging())
    {
        event.Skip();
        return;
    }
    const int target = EndDrag();
    if (!m_pDoc)
        return;
    if (target == DRAG_TARGET_GROUP)
    {
        const AdrEntryKey groupKey = m_drag.GetDropGroupKey();
        m_pDoc->DropSelectionOnGroup(groupKey);
        // The group the rows were dropped on takes the selection, as after
        // an edit of its membership: the dropped rows, left selected, would
        // hide that they are now drawn as changed.
        bool bNew = false;
        const int row = FindEntryRow(groupKey, bNew);
        if (row >= 0 && !bNew)
        {
            DeselectAllRows();
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
    }
    else if (target == DRAG_TARGET_NODE)
        m_pDoc->DropSelectionOnNode(m_drag.GetDropNodeType());
}

// Another window took the pointer (a dialog opened, a grab elsewhere): the
// drag ends where it stands, without a drop, and the capture is already gone.
void CVlrListView::OnDragCaptureLost(wxMouseCaptureLostEvent&)
{
    FinishDrag(false);
}
