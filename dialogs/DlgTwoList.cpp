/*
 * Moves rows between the two lists of a dialog by drag and drop or by double-click. A drag starts
 * from the VLR_EVT_USER_BEGINDRAG of a CDlgListCtrl. It takes the mouse and shows a popup picture
 * of the first selected row that follows the cursor. A release over the other list calls MoveFrom
 * with the source side. Esc, loss of the capture or destruction cancels the drag. Every position
 * is read with wxGetMousePosition in screen coordinates, so the forwarded mouse events need no
 * translation. m_nDragSource and m_pDragImage hold the drag, and EndDragFeedback resets them
 * together with the capture and the cursor.
 */
#include "dialogs/DlgTwoList.h"

#include "dialogs/DlgListCtrl.h"
#include "res/gui/VlrBitmaps.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{
// The drag image sits this far below the cursor, so that the cursor's
// point stays visible.
constexpr int kDragImageBelowCursor = 4;

// A picture of one list row (its image and the text of its first column).
wxBitmap MakeRowPicture(const wxListCtrl& list, long item)
{
    const wxString text = list.GetItemText(item);
    wxBitmap icon;
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_IMAGE);
    if (list.GetItem(info) && info.GetImage() >= 0)
        if (wxImageList* pImages = list.GetImageList(wxIMAGE_LIST_SMALL))
            icon = pImages->GetBitmap(info.GetImage());

    wxMemoryDC measure;
    measure.SetFont(list.GetFont());
    // An empty text is measured as a space so the picture keeps a text line's height.
    const wxSize textSize = measure.GetTextExtent(text.empty() ? wxString(" ") : text);
    const int iconWidth = icon.IsOk() ? icon.GetWidth() + 2 : 0;
    // Example: a 16x16 icon and text 50 by 15 give width 18+50+4 = 72 and height max(15,16)+2 =
    // 18.
    const wxSize size(iconWidth + textSize.x + 4,
                      std::max(textSize.y, icon.IsOk() ? icon.GetHeight() : 0) + 2);

    wxBitmap picture(size);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.Clear();
    if (icon.IsOk())
        dc.DrawBitmap(icon, 1, (size.y - icon.GetHeight()) / 2, true);
    dc.SetFont(list.GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    dc.DrawText(text, iconWidth + 2, (size.y - textSize.y) / 2);
    // The bitmap is taken out of the DC before it is returned.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

class CDragImageWindow : public wxPopupWindow
{
public:
    CDragImageWindow(wxWindow* pParent, const wxBitmap& picture)
        : wxPopupWindow(pParent, wxBORDER_NONE), m_picture(picture)
    {
        // With the paint background style the window is not erased first; the buffered paint DC
        // draws the whole picture at once.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetClientSize(picture.GetSize());
        Bind(wxEVT_PAINT,
             [this](wxPaintEvent&)
             {
                 wxAutoBufferedPaintDC dc(this);
                 dc.DrawBitmap(m_picture, 0, 0);
             });
    }

private:
    wxBitmap m_picture;
};
} // namespace

CDlgTwoList::CDlgTwoList(wxWindow* pParent, int nTemplate, int nLeftList, int nRightList)
    : CVlrDialog(pParent, nTemplate), m_nLeftList(nLeftList), m_nRightList(nRightList)
{
    if (!IsLoaded())
        return;
    Bind(VLR_EVT_USER_BEGINDRAG, &CDlgTwoList::OnBeginDragEvent, this);
    Bind(wxEVT_LEFT_UP, &CDlgTwoList::OnMouseUp, this);
    Bind(wxEVT_MOTION, &CDlgTwoList::OnMouseMove, this);
    Bind(wxEVT_LEFT_DCLICK, &CDlgTwoList::OnDoubleClick, this);
    Bind(wxEVT_CHAR_HOOK, &CDlgTwoList::OnCharHook, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDlgTwoList::OnCaptureLost, this);
    // Each list also gets Esc during a drag and Enter on a row.
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
        if (wxListCtrl* pList = GetList(side))
        {
            // While the dialog holds the mouse, GTK sends no char hook: Esc
            // during a drag reaches only the focused list.
            pList->Bind(wxEVT_KEY_DOWN, &CDlgTwoList::OnListKeyDown, this);
            pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CDlgTwoList::OnItemActivated, this);
        }
}

CDlgTwoList::~CDlgTwoList()
{
    // A dialog destroyed during a drag still releases the mouse and destroys the popup.
    CancelDrag();
}

wxListCtrl* CDlgTwoList::GetList(EPickSide side) const
{
    return GetCtrlAs<wxListCtrl>(side == PICK_LEFT ? m_nLeftList : m_nRightList);
}

int CDlgTwoList::ListAt(const wxPoint& ptScreen) const
{
    for (EPickSide side : {PICK_LEFT, PICK_RIGHT})
        if (wxListCtrl* pList = GetList(side); pList && pList->GetScreenRect().Contains(ptScreen))
            return side;
    return -1;
}

wxWindow* CDlgTwoList::GetDragImage() const
{
    return m_pDragImage;
}

bool CDlgTwoList::BeginDragAt(const wxPoint& ptScreen)
{
    // A begin during a running drag is refused.
    if (IsDragging())
        return false;
    const int side = ListAt(ptScreen);
    if (side < 0)
        return false;
    wxListCtrl* pList = GetList(static_cast<EPickSide>(side));
    const long first = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // A drag needs a selected row, and its picture is the first selected one.
    if (first < 0)
        return false;

    m_nDragSource = side;
    m_pDragImage = new CDragImageWindow(this, MakeRowPicture(*pList, first));
    // A window that is not on screen cannot hold the mouse (tests drive
    // hidden dialogs); the drag runs all the same.
    if (IsShownOnScreen() && !HasCapture())
        CaptureMouse();
    // The popup is placed before Show, so it appears at the cursor rather than at its default
    // place.
    DragTo(ptScreen);
    m_pDragImage->Show();
    return true;
}

void CDlgTwoList::DragTo(const wxPoint& ptScreen)
{
    if (!IsDragging())
        return;
    // The cursor shows a drop over either list, the source list included, though a drop there
    // moves nothing.
    SetCursor(VlrLoadCursor(ListAt(ptScreen) >= 0 ? IDR_CURSOR_DROP : IDR_CURSOR_NO_DROP));
    if (m_pDragImage)
        m_pDragImage->Move(ptScreen + wxPoint(0, kDragImageBelowCursor));
}

void CDlgTwoList::DropAt(const wxPoint& ptScreen)
{
    if (!IsDragging())
        return;
    // The source is saved first because EndDragFeedback resets m_nDragSource.
    const int source = m_nDragSource;
    const int target = ListAt(ptScreen);
    EndDragFeedback();
    // Only a drop on the other list moves rows; elsewhere the drag just ends.
    if (target >= 0 && target != source)
        MoveFrom(static_cast<EPickSide>(source));
}

void CDlgTwoList::CancelDrag()
{
    if (IsDragging())
        EndDragFeedback();
}

void CDlgTwoList::EndDragFeedback()
{
    m_nDragSource = -1;
    // The mouse is released only when held, since capture is skipped for hidden dialogs and may
    // already be lost.
    if (HasCapture())
        ReleaseMouse();
    if (m_pDragImage)
    {
        m_pDragImage->Hide();
        // The pointer is cleared right after Destroy so that no later call touches the popup.
        m_pDragImage->Destroy();
        m_pDragImage = nullptr;
    }
    SetCursor(wxNullCursor);
}

void CDlgTwoList::DoubleClickAt(const wxPoint& ptScreen)
{
    const int side = ListAt(ptScreen);
    // Rows move out of the list under the cursor; outside both lists nothing happens.
    if (side >= 0)
        MoveFrom(static_cast<EPickSide>(side));
}

void CDlgTwoList::OnBeginDragEvent(wxCommandEvent&)
{
    BeginDragAt(wxGetMousePosition());
}

void CDlgTwoList::OnMouseUp(wxMouseEvent& event)
{
    if (IsDragging())
        DropAt(wxGetMousePosition());
    // Skipped so that other handlers of the release still see it.
    event.Skip();
}

void CDlgTwoList::OnMouseMove(wxMouseEvent& event)
{
    if (IsDragging())
        DragTo(wxGetMousePosition());
    event.Skip();
}

// The double-click is not skipped, so it acts only through the move.
void CDlgTwoList::OnDoubleClick(wxMouseEvent&)
{
    DoubleClickAt(wxGetMousePosition());
}

void CDlgTwoList::OnCharHook(wxKeyEvent& event)
{
    // Esc during a drag ends only the drag; the dialog stays open.
    if (IsDragging() && event.GetKeyCode() == WXK_ESCAPE)
    {
        CancelDrag();
        return;
    }
    event.Skip();
}

void CDlgTwoList::OnListKeyDown(wxKeyEvent& event)
{
    if (IsDragging() && event.GetKeyCode() == WXK_ESCAPE)
    {
        CancelDrag();
        return;
    }
    event.Skip();
}

void CDlgTwoList::OnItemActivated(wxListEvent&)
{
    // The lists hand double-clicks to the dialog, so an activation is Enter
    // on a focused row: it presses the default button, as Enter does
    // elsewhere in the dialog.
    EmulateButtonClickIfPresent(wxID_OK);
}

void CDlgTwoList::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse, so no release will end the drag here; it is cancelled
    // instead.
    CancelDrag();
}
