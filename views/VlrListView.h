// The entry list: one row per entry of the selected tree node, built from the
// history's current snapshot, with the columns of the document's column
// table, header sorting and the search bar's quick filter. Each row stands
// for its entry's AdrEntryKey.
//
// The control is virtual: it draws from the rows kept here. Filling the
// generic control cell by cell cost about 100 ms for a full book (each cell
// set repaints its line); the virtual list refills in the time the row
// texts take to build.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"
#include "views/core/ListContextMenu.h"
#include "views/core/ListDragRules.h"
#include "views/core/ListRows.h"
#include "views/core/ListSort.h"
#include "views/core/SearchLogic.h"
#include "views/core/TypeAhead.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <memory>
#include <set>
#include <vector>

class CDlgSearch;
class CDocCore;
class ISearchTarget;
class CMainFrame;
class wxMenu;
class wxPanel;
class wxDialog;

class CVlrListView : public wxListCtrl
{
public:
    // Image of the small image list where the header pictures start.
    static constexpr int HEADER_IMAGE_BASE = LISTIMG_GROUP + 1;

    CVlrListView(wxWindow* pParent, CMainFrame* pFrame, CDocCore* pDoc);
    ~CVlrListView() override;

    // The least height that shows the header and two whole rows above a
    // horizontal scroll bar.
    int GetLeastPaneHeight() const;

    // Rebuilds every column from the document's table, then the rows. FALSE
    // without a document.
    BOOL BuildColumns();
    // The header index of the column, -1 when it is not shown.
    int FindColumnIndex(WORD columnKey) const;
    int GetColumnKeyAt(int index) const;

    // Rebuilds the rows of the selected node, sorted again by the sort
    // column, without the rows the quick filter drops.
    void FillList();
    // Sets or deletes the rows of the entries that differ between the books.
    BOOL UpdateChangedEntries(const CAdrData* pNewData, const CAdrData* pOldData);

    // Row primitives.
    AdrEntryKey GetRowKey(int row) const;
    // The first row carrying the key; else the row count with `bNew` set.
    int FindEntryRow(AdrEntryKey key, bool& bNew) const;
    BOOL DeleteEntryRow(AdrEntryKey key);
    // Inserts the row at `row` (clamped to the list), unselected. FALSE,
    // inserting nothing, without a Type column.
    BOOL InsertEntryRow(int row, const CListRow& entry);

    // The row builders, one per entry kind. With `bFind` the row of the
    // entry is updated in place, or appended when it has none; else a new
    // row is inserted at `row`. FALSE for a null entry.
    BOOL SetFaxMemberRow(int row, const CAdrMemberAioFax* pEntry, bool bFind);
    BOOL SetEmailMemberRow(int row, const CAdrMemberAioEmail* pEntry, bool bFind);
    BOOL SetServerRow(int row, const CAdrMemberAioServer* pEntry, bool bFind);
    BOOL SetPcFaxMemberRow(int row, const CAdrMemberPcFax* pEntry, bool bFind);
    BOOL SetFaxGroupRow(int row, const CAdrGroupAioFax* pEntry, bool bFind);
    BOOL SetEmailGroupRow(int row, const CAdrGroupAioEmail* pEntry, bool bFind);
    BOOL SetPcFaxGroupRow(int row, const CAdrGroupPcFax* pEntry, bool bFind);

    // Sorting: a click on header item `index`, or a View > Sort command.
    void OnColumnClick(int index);
    void SortByCommand(unsigned command);
    // The key of the sort column, -1 when the list is unsorted.
    int GetSortColumnKey() const;
    bool IsSortAscending() const { return m_sort.m_bSortAscending; }

    std::vector<AdrEntryKey> GetSelectedKeys() const;
    BOOL GetSelectedData(const CAdrData* pSource, CAdrData* pDestination) const;
    // Edit > Select All, which the frame passes on while the list is active.
    void OnEditSelectAll();
    void UpdateStatusText();
    // The selection changed: the detail pane follows it.
    void OnItemChanged();
    // The communication-failure note over the list of a device node.
    void ShowConnectionOverlay(bool bShow);
    bool IsOverlayShown() const { return m_bOverlayShown; }

    // ---- drag and drop, search and type-ahead (VlrListViewDrag.cpp, VlrListViewSearch.cpp) ----
    // A drag is running; the frame ends it on Esc.
    bool IsDragging() const { return m_drag.IsDragging(); }
    // Ends a drag without a drop; the target a release would have dropped
    // on (DragTarget), 0 when no drag was running.
    int EndDrag();
    // The cursor of the running drag: 105 (drop here) or 106 (no drop); 0
    // outside a drag.
    int GetDragCursorId() const { return m_nDragCursor; }
    // The row carrying the drop mark, -1 for none.
    int GetDropMarkRow() const { return m_nDropMarkRow; }

    // Edit > Search: opens the search dialog or brings the open one forward.
    void OnEditFind();
    // The open search dialog, null when none.
    wxDialog* GetSearchDialog() const;
    // The search dialog's requests: select and centre the row found (false
    // when none); forget the dialog.
    bool OnSearchFindNext(const SEARCHREQUEST& request);
    void OnSearchDlgClosed();
    // Makes the row the only selected and focused one, scrolled to the
    // middle of the list.
    void SelectAndCenterItem(int row);

    // The type-ahead runs on a wxTimer; a test puts in its own and fires it.
    void SetTypeAheadTimer(std::unique_ptr<ITypeAheadTimer> pTimer);
    void OnTypeAheadTimer();
    const wxString& GetTypeAheadPrefix() const { return m_pTypeAhead->GetPrefix(); }

private:
    static constexpr int TIMER_DRAGSCROLL = 11;

    void BindDragAndSearch();
    // The window of the rows, under the header: it gets the mouse and keys.
    wxWindow* GetRowWindow() const;
    int FinishDrag(bool bReleaseCapture);
    void ApplyDragMarks(const DragMarks& marks);
    void SetDragCursor(int id);
    void ShowDragImage(int row);
    void MoveDragImage(const wxPoint& screen);
    void DragAutoScroll();
    wxItemAttr* GetDropMarkAttr(long row) const;
    int GetSortColumnIndex() const;
    // The top row of the page and a scroll that puts `top` there; the
    // generic list counts its vertical scroll in rows.
    int GetTopRow() const;
    void ScrollToTopRow(int top);

    void OnBeginDrag(wxListEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    void OnDragLeftUp(wxMouseEvent& event);
    void OnDragCaptureLost(wxMouseCaptureLostEvent& event);
    void OnRowKeyDown(wxKeyEvent& event);
    void OnRowChar(wxKeyEvent& event);

    CListDragState m_drag;
    wxTimer m_dragScrollTimer;
    wxWindow* m_pDragImage = nullptr;
    int m_nDropMarkRow = -1;
    int m_nDragCursor = 0;
    mutable wxItemAttr m_attrDropMark;
    CDlgSearch* m_pSearchDlg = nullptr;
    // Passes the dialog's requests on to this list. Held through a shared
    // pointer because the dialog's header stays out of this one: its control
    // IDs share names with the search bar's.
    std::shared_ptr<ISearchTarget> m_pSearchTarget;
    std::unique_ptr<ITypeAheadTimer> m_pTypeAheadTimer;
    std::unique_ptr<CTypeAhead> m_pTypeAhead;

public:
    // ---- end of drag and drop, search and type-ahead ----

    // The change highlight of a row, by its entry's change state (the
    // document's mark); null for a row drawn plainly.
    wxItemAttr* OnGetItemAttr(long row) const override;

private:
    // Copies the header's order and widths into the document's column table.
    void TakeColumnsToDocument();
    void SetColumnTitles(WORD nodeType);
    void ApplySortStep(const CListSortState::Step& step);
    void SortRows(std::vector<CListRow>& rows, const CListSortState::Step& step) const;
    bool PassesQuickFilter(const CListRow& entry, const wxString& search) const;
    // Hands the rows to the control; the selection follows the keys.
    void ShowRows(const std::vector<AdrEntryKey>& selected);

    wxString OnGetItemText(long row, long column) const override;
    int OnGetItemColumnImage(long row, long column) const override;
    int OnGetItemImage(long row) const override;
    // The builders share one row setter: the row is made first, the
    // setter places it.
    template <class Entry> BOOL SetKindRow(int row, const Entry* pEntry, bool bFind);
    BOOL SetEntryRow(int row, const CListRow& entry, bool bFind);
    // The steps of UpdateChangedEntries, one per kind group: every entry
    // that differs between the books has its row set or deleted.
    void SyncFaxRows(const CAdrData& newData, const CAdrData& oldData);
    void SyncEmailRows(const CAdrData& newData, const CAdrData& oldData);
    void SyncServerRows(const CAdrData& newData, const CAdrData& oldData);
    void SyncPcFaxRows(const CAdrData& newData, const CAdrData& oldData);
    template <class Entry>
    void SyncMap(const CAdrMap<Entry>& newMap, const CAdrMap<Entry>& oldMap,
                 BOOL (CVlrListView::*setRow)(int, const Entry*, bool));
    void SetArrow(int index, int image);
    void SetHeaderImage(int index, int image);

    void OnHeaderClick(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnColumnEndDrag(wxListEvent& event);
    void OnSelectionChanged(wxListEvent& event);
    void OnSize(wxSizeEvent& event);

    CMainFrame* m_pFrame;
    CDocCore* m_pDoc;
    std::vector<CListRow> m_rows; // what the control shows, top to bottom
    mutable wxItemAttr m_attrChanged;
    wxImageList m_imlSmall;
    std::vector<WORD> m_headerKeys; // column key of each header item
    CListSortState m_sort;
    // The sort column by its key, so that a change of the shown columns
    // keeps sorting by the same column wherever it now stands.
    int m_nSortKey = -1;
    bool m_bSortChosen = false;
    wxPanel* m_pOverlay = nullptr;
    bool m_bOverlayShown = false;
    // ---- interaction: context menus and the membership popup
    // (VlrListViewInteraction.cpp) ----
public:
    // The context menu for the current selection, as it would open now;
    // null when none opens (rows out of step with the book, no document,
    // or nothing the selected node offers).
    std::unique_ptr<wxMenu> BuildListContextMenu();
    // Where the last context menu opened, in client coordinates.
    wxPoint GetMenuPoint() const { return m_ptMenu; }

private:
    void BindInteraction();
    void OnContextMenu(wxContextMenuEvent& event);
    // Where a menu asked for from the keyboard opens, in client coordinates.
    wxPoint GetKeyboardMenuPoint() const;
    // The row at the point of the rows' window, -1 off the rows.
    long RowAtRowWindowPoint(const wxPoint& point) const;
    void DeselectAllRows();
    void SelectRowUnderPointer(const wxPoint& screen);
    void OnRowLeftDown(wxMouseEvent& event);
    std::unique_ptr<wxMenu> BuildSelectionMenu();
    std::unique_ptr<wxMenu> BuildEmptySpaceMenu();
    void OnMembershipCommand(wxCommandEvent& event);
    void OnUpdateWhileMenuOpen(wxUpdateUIEvent& event);

    CListMenuPlan m_menuPlan;
    // Items the open menu shows grey whatever their update handlers say.
    std::set<int> m_setMenuGreyed;
    bool m_bMenuOpen = false;
    wxPoint m_ptMenu;
    unsigned m_nRightPresses = 0; // right button presses on the list
    unsigned m_nMenuPress = 0;    // the press the last mouse menu was for
    // ---- end of interaction ----
};
