// Views with a selected tree node and selected list rows, as a test sets
// them; the list is the active view.
#pragma once

#include "views/core/ListDragRules.h"
#include "NullDocViews.h"

class SelectionDocViews : public NullDocViews
{
public:
    WORD GetSelectedNodeType() override { return m_wNode; }
    bool IsListViewActive() override { return m_bListActive; }
    bool IsTreeViewActive() override { return m_bTreeActive; }
    int GetSelectedCount() override { return static_cast<int>(m_keys.size()); }
    std::vector<AdrEntryKey> GetSelectedKeys() override { return m_keys; }
    BOOL GetSelectedData(const CAdrData* source, CAdrData* destination) override
    {
        return CopyEntriesOfKeys(m_keys, source, destination);
    }

    WORD m_wNode = NODE_ROOT;
    bool m_bListActive = true;
    bool m_bTreeActive = false;
    std::vector<AdrEntryKey> m_keys;
};
