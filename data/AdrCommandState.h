// Whether commands are offered: decided from the selected entry keys and the
// tree node type. The views' adapters supply those (and answer 0 themselves
// when the main window, its list or its tree is missing).
#pragma once

#include "data/AdrEntryKey.h"
#include "data/AdrNodeType.h"
#include "data/AdrTypes.h"

#include <vector>

class CAdrData;

// 1 when the selected rows (in list order) hold one kind of entry: a group
// counts as its member kind, fax and PC-fax entries count as one, and a key
// without a kind takes the kind of the row before. No row gives 0, one row 1.
BOOL IsSelectionOneKind(const std::vector<AdrEntryKey>& selectedKeys);

// 1 when `data` has entries under a tree node of type `node`. The device's
// nodes need `online`; the root and the PC-fax node do not. NODE_NONE (no node
// selected) and a null book give 0: the adapter replaces NODE_NONE by the
// type of the tree's selection first.
BOOL HasDataForTreeNode(const CAdrData* data, BOOL online, WORD node);
