// Views that do nothing and select nothing: a base for fakes of the main
// window's views, which override what their test looks at.
#pragma once

#include "data/AdrNodeType.h"
#include "app/doc/DocViews.h"

class NullDocViews : public IDocViews
{
public:
    WORD GetSelectedNodeType() override { return NODE_NONE; }
    void SelectNode(WORD) override {}
    void ResetNodeImages() override {}
    bool IsListViewActive() override { return false; }
    bool IsTreeViewActive() override { return false; }
    int GetSelectedCount() override { return 0; }
    std::vector<AdrEntryKey> GetSelectedKeys() override { return {}; }
    BOOL GetSelectedData(const CAdrData* source, CAdrData* destination) override
    {
        return source && destination;
    }
    void FillList() override {}
    BOOL UpdateChangedEntries(const CAdrData*, const CAdrData*) override { return 1; }
    BOOL DeleteEntryRow(AdrEntryKey) override { return 0; }
    void OnItemChanged() override {}
    void UpdateStatusText() override {}
    BOOL BuildColumns() override { return 1; }
    void SortByCommand(unsigned int) override {}
    int GetSortColumnKey() override { return -1; }
    void OnEditFind() override {}
};
