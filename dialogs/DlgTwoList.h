// The shared mouse handling of the two-list dialogs (member and group
// picker, Customize View): double-click and drag between the two lists.
//
// Every decision takes a point in screen coordinates; the event handlers
// pass the cursor's position as the system reports it, and tests pass points
// of their choosing.
#pragma once

#include "dialogs/PickList.h"
#include "res/gui/VlrDialog.h"

class wxListCtrl;
class wxListEvent;
class wxPopupWindow;

class CDlgTwoList : public CVlrDialog
{
public:
    ~CDlgTwoList() override;

    wxListCtrl* GetList(EPickSide side) const;

    // The list whose window contains `ptScreen` (the left one first), or -1.
    int ListAt(const wxPoint& ptScreen) const;

    // Over a list with a selected row, starts dragging that list's selection
    // and answers true: the mouse is captured for the dialog and an image of
    // the first selected row follows the cursor.
    bool BeginDragAt(const wxPoint& ptScreen);
    // Moves the drag image and shows whether a drop is possible there.
    void DragTo(const wxPoint& ptScreen);
    // Ends the drag; over the other list the dragged selection moves there.
    void DropAt(const wxPoint& ptScreen);
    // Ends the drag without moving anything.
    void CancelDrag();
    bool IsDragging() const { return m_nDragSource >= 0; }
    // The drag image while a drag runs, else nullptr.
    wxWindow* GetDragImage() const;

    // Over a list, moves its selection to the other list.
    void DoubleClickAt(const wxPoint& ptScreen);

protected:
    CDlgTwoList(wxWindow* pParent, int nTemplate, int nLeftList, int nRightList);

    // Moves the selection of list `from` to the other list, as Add (from the
    // left) or Delete (from the right) does.
    virtual void MoveFrom(EPickSide from) = 0;

private:
    void EndDragFeedback();
    void OnBeginDragEvent(wxCommandEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnListKeyDown(wxKeyEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    int m_nLeftList;
    int m_nRightList;
    int m_nDragSource = -1; // EPickSide of the dragged rows; -1 while no drag runs
    wxPopupWindow* m_pDragImage = nullptr;
};
