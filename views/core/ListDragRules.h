// The entry list's drag and drop without windows: which selections may be
// dragged, which group row or tree node accepts them, and the drop marks and
// cursor while the pointer moves. The list view feeds it what lies under the
// pointer and carries out what it answers.
//
// The list's side, as the list view wires it:
//   begin drag      if (!m_drag.Begin(selected keys)) return; then the drag
//                   image, CaptureMouse, the 50 ms scroll timer
//   mouse move      m_drag.SetPointer(point); then by the window under the
//                   pointer OverList(row hit, its key), OverTree(node hit,
//                   node type, NODE_NONE for none) or OverOther(); unmark
//                   and mark what the answer names, cursor 105 when
//                   `bAccepted`, else 106
//   scroll timer    DragScrollStep(row hit at GetPointerX/Y(), top row,
//                   rows per page, row count): scroll by that many rows
//   end             m_drag.End() on release, on Esc (while the list holds
//                   the capture it comes as the list's own key-down) and on
//                   a lost capture; unmark what it names, release the
//                   capture (unless lost), stop the timer
//   drop            on release only: by End()'s target
//                   CDocCore::DropSelectionOnGroup(GetDropGroupKey()) or
//                   CDocCore::DropSelectionOnNode(GetDropNodeType())
#pragma once

#include "data/AdrEntryKey.h"
#include "data/AdrNodeType.h"
#include "data/AdrTypes.h"

#include <vector>

class CAdrData;

// True when the bytes hold more than one set bit.
bool HasSeveralBits(DWORD bits);

// Several rows may be dragged when they are of one kind: members of one
// kind, groups of one kind, or the members and groups of one kind. One row
// always; none never.
bool CanDragSelection(const std::vector<AdrEntryKey>& selectedKeys);
// A fax or PC-fax group row takes fax and PC-fax speed dials, an e-mail
// group row e-mail addresses; no row takes groups or server entries.
bool CanDropOnGroup(const std::vector<AdrEntryKey>& selectedKeys, AdrEntryKey rowKey);
// The root takes every kind, the Fax node fax and PC-fax speed dials and fax
// groups, the E-mail node e-mail addresses and groups, the Server node
// server entries; any other node nothing.
bool CanDropOnNode(const std::vector<AdrEntryKey>& selectedKeys, WORD nodeType);

// The list's GetSelectedData: copies the entries that the keys name from
// `source` into `destination`, each kind into its own map under its own ID
// (replacing one there), server entries without their share records. A key
// whose entry `source` lacks is skipped. FALSE only when a book is null.
BOOL CopyEntriesOfKeys(const std::vector<AdrEntryKey>& keys, const CAdrData* source,
                       CAdrData* destination);

// Rows to scroll while the pointer rests on `hitRow` (-1 for none): -1 on
// the first visible row unless it is row 0, +1 on the last visible row
// unless it is the list's last row, else 0.
int DragScrollStep(int hitRow, int topRow, int rowsPerPage, int rowCount);

// Where a drag ended.
enum DragTarget : int
{
    DRAG_TARGET_NONE = 0,
    DRAG_TARGET_GROUP = 1, // an accepting group row
    DRAG_TARGET_NODE = 2,  // an accepting tree node
};

// What the list must do after a move or at the end. A mark is a list row
// (-1: none) or a tree node (an opaque handle, null: none).
struct DragMarks
{
    int nUnmarkRow = -1;
    const void* hUnmarkNode = nullptr;
    int nMarkRow = -1;
    const void* hMarkNode = nullptr;
    bool bAccepted = false; // the drop cursor (105), else "not allowed" (106)
};

class CListDragState
{
public:
    // Starts a drag of the selected rows when they may be dragged.
    bool Begin(const std::vector<AdrEntryKey>& selectedKeys);
    bool IsDragging() const { return m_bDragging; }

    void SetPointer(int x, int y)
    {
        m_nPointerX = x;
        m_nPointerY = y;
    }
    int GetPointerX() const { return m_nPointerX; }
    int GetPointerY() const { return m_nPointerY; }

    // The pointer is over the list, on `row` (-1: no row) with that row's key.
    DragMarks OverList(int row, AdrEntryKey rowKey);
    // The pointer is over the tree, on `node` (null: no node) of that type.
    DragMarks OverTree(const void* node, WORD nodeType);
    // The pointer is over any other window.
    DragMarks OverOther();

    // Ends the drag (without a drop: the caller drops only on a release) and
    // names the mark to remove in the answer's unmark fields; the target is
    // where a release would drop. DRAG_TARGET_NONE when no drag was running.
    DragTarget End(DragMarks* pMarks = nullptr);

    AdrEntryKey GetDropGroupKey() const { return m_dwDropGroupKey; }
    WORD GetDropNodeType() const { return m_wDropNodeType; }

private:
    // Removes both marks and the target; the answer names what to unmark.
    DragMarks Clear();

    bool m_bDragging = false;
    std::vector<AdrEntryKey> m_selectedKeys;
    int m_nPointerX = 0;
    int m_nPointerY = 0;
    int m_nDropRow = -1;               // the row marked, -1 when none
    const void* m_hDropNode = nullptr; // the tree node marked, null when none
    WORD m_wDropNodeType = 0;          // the accepting node under the pointer
    AdrEntryKey m_dwDropGroupKey = 0;  // the accepting group row under the pointer
};
