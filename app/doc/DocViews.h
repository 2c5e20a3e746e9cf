// What the document asks of the main window's views: the navigation tree
// and the entry list. The main frame hands the document an implementation
// while it exists (CDocCore::SetViews); with none, every document operation
// skips its view step and every command that needs a view is disabled.
// Tests drive the document's commands with a fake of their own.
#pragma once

#include "data/AdrData.h"
#include "data/AdrEntryKey.h"
#include "data/AdrTypes.h"

#include <vector>

class IDocViews
{
public:
    virtual ~IDocViews() = default;

    // Navigation tree.
    // The selected node's type; NODE_NONE when no node is selected.
    virtual WORD GetSelectedNodeType() = 0;
    // Selects the node of type NODE_ROOT, NODE_FAX, NODE_EMAIL or NODE_SERVER
    // (which refills the list when the selection changes); others do nothing.
    virtual void SelectNode(WORD nodeType) = 0;
    // Redraws the node images after the device went on or off line.
    virtual void ResetNodeImages() = 0;

    // Entry list.
    // True while the list is the frame's active view (it has, or last had,
    // the focus among the panes).
    virtual bool IsListViewActive() = 0;
    // True while the tree is the frame's active view, in the same sense.
    virtual bool IsTreeViewActive() = 0;
    virtual int GetSelectedCount() = 0;
    // The keys of the selected rows, top to bottom.
    virtual std::vector<AdrEntryKey> GetSelectedKeys() = 0;
    // Copies the entries of the selected rows from `source` into
    // `destination`; FALSE only when either is null.
    virtual BOOL GetSelectedData(const CAdrData* source, CAdrData* destination) = 0;
    // Refills the list for the selected node from the current snapshot; also
    // refreshes the status text and the detail pane.
    virtual void FillList() = 0;
    // Brings the rows in step with the difference between two books.
    virtual BOOL UpdateChangedEntries(const CAdrData* pNewData, const CAdrData* pOldData) = 0;
    // Deletes the row with the key; FALSE when there is none.
    virtual BOOL DeleteEntryRow(AdrEntryKey key) = 0;
    // The selection changed (or its entry did): refills the detail pane.
    virtual void OnItemChanged() = 0;
    virtual void UpdateStatusText() = 0;
    // Rebuilds the columns from the document's column table, then the rows.
    virtual BOOL BuildColumns() = 0;

    // Sorting and search.
    virtual void SortByCommand(unsigned int command) = 0;
    // The column key of the list's sort column; -1 when the list is unsorted.
    virtual int GetSortColumnKey() = 0;
    // Opens the modeless search dialog, or brings it to the front.
    virtual void OnEditFind() = 0;
};
