/*
 * Decides from the key bytes alone whether a selection may be dragged and where it may be dropped,
 * copies the keyed entries between books, and keeps the state of one drag. CListDragState copies
 * the keys at Begin. Each Over call first clears the previous mark and target, then records an
 * accepting row or node. End returns the last mark to remove and keeps the target for the drop.
 * Over calls made without a running drag only clear.
 */
#include "views/core/ListDragRules.h"

#include "data/AdrData.h"
#include "data/AdrKind.h"

namespace
{
// Member kind flags lie in bits 16-23 of a key and group kind flags in bits 24-31.
constexpr DWORD MEMBER_BYTE = 0x00FF0000;
constexpr DWORD GROUP_BYTE = 0xFF000000;
constexpr DWORD KIND_BITS = MEMBER_BYTE | GROUP_BYTE;

// Its kind bytes show which kinds appear anywhere in the selection; both callers mask off the ID
// bits it mixes in.
DWORD OrOf(const std::vector<AdrEntryKey>& keys)
{
    DWORD bits = 0;
    for (AdrEntryKey key : keys)
        bits |= key;
    return bits;
}

// Kind flags in key form with ID 0, so they line up with the kind bytes of real keys.
constexpr DWORD KindBits(WORD kinds)
{
    return MakeAdrEntryKey(kinds, 0);
}
} // namespace

bool HasSeveralBits(DWORD bits)
{
    // Clearing the lowest set bit leaves something only if another bit was set: 0x06 gives 0x04,
    // true; 0x04 gives 0, false; 0 gives false.
    return (bits & (bits - 1)) != 0;
}

bool CanDragSelection(const std::vector<AdrEntryKey>& selectedKeys)
{
    if (selectedKeys.empty())
        return false;
    DWORD bits = 0;
    for (AdrEntryKey key : selectedKeys)
    {
        bits |= key;
        const DWORD members = (bits & MEMBER_BYTE) >> 16;
        const DWORD groups = (bits & GROUP_BYTE) >> 24;
        // Checked after each key, so the first offending row ends the loop. Example: member byte
        // 0x01 with group byte 0x01 passes; 0x01 with 0x02 fails, and so does member byte 0x03.
        if (HasSeveralBits(members) || HasSeveralBits(groups) ||
            (members != 0 && groups != 0 && members != groups))
            return false;
    }
    return true;
}

bool CanDropOnGroup(const std::vector<AdrEntryKey>& selectedKeys, AdrEntryKey rowKey)
{
    DWORD accepted = 0;
    const WORD rowKind = AdrKeyKind(rowKey);
    if (rowKind & (ADRK_AIOFAXGROUP | ADRK_PCFAXGROUP))
        accepted = KindBits(ADRK_AIOFAX | ADRK_PCFAX);
    else if (rowKind & ADRK_AIOEMAILGROUP)
        accepted = KindBits(ADRK_AIOEMAIL);
    else
        return false;
    // Any kind bit outside the accepted set fails, so a group or server in the selection is
    // refused; an empty selection passes.
    return (OrOf(selectedKeys) & KIND_BITS & ~accepted) == 0;
}

bool CanDropOnNode(const std::vector<AdrEntryKey>& selectedKeys, WORD nodeType)
{
    DWORD accepted = 0;
    switch (nodeType)
    {
    case NODE_ROOT:
        accepted = KindBits(ADRK_AIOFAX | ADRK_AIOEMAIL | ADRK_AIOSERVER | ADRK_PCFAX |
                            ADRK_AIOFAXGROUP | ADRK_AIOEMAILGROUP | ADRK_PCFAXGROUP);
        break;
    case NODE_FAX:
        accepted = KindBits(ADRK_AIOFAX | ADRK_PCFAX | ADRK_AIOFAXGROUP);
        break;
    case NODE_EMAIL:
        accepted = KindBits(ADRK_AIOEMAIL | ADRK_AIOEMAILGROUP);
        break;
    case NODE_SERVER:
        accepted = KindBits(ADRK_AIOSERVER);
        break;
    default:
        return false;
    }
    return (OrOf(selectedKeys) & KIND_BITS & ~accepted) == 0;
}

BOOL CopyEntriesOfKeys(const std::vector<AdrEntryKey>& keys, const CAdrData* source,
                       CAdrData* destination)
{
    if (!source || !destination)
        return 0;
    for (AdrEntryKey key : keys)
    {
        const WORD id = AdrKeyId(key);
        // Looks the ID up in one source map and hands a found entry to the matching destination
        // setter through a member pointer; a miss copies nothing.
        const auto take = [&](const auto& map, auto set)
        {
            if (const auto* p = map.Lookup(id))
                (destination->*set)(p);
        };
        // A key of none of the seven kinds is skipped, and the result is still 1.
        switch (AdrKeyKind(key))
        {
        case ADRK_AIOFAX:
            take(source->m_mapAioFax, &CAdrData::SetAioFaxMember);
            break;
        case ADRK_AIOEMAIL:
            take(source->m_mapAioEmail, &CAdrData::SetAioEmailMember);
            break;
        case ADRK_AIOSERVER:
            if (const auto* p = source->m_mapAioServer.Lookup(id))
                destination->SetAioServer(p, nullptr);
            break;
        case ADRK_PCFAX:
            take(source->m_mapPcFax, &CAdrData::SetPcFaxMember);
            break;
        case ADRK_AIOFAXGROUP:
            take(source->m_mapAioFaxGroup, &CAdrData::SetAioFaxGroup);
            break;
        case ADRK_AIOEMAILGROUP:
            take(source->m_mapAioEmailGroup, &CAdrData::SetAioEmailGroup);
            break;
        case ADRK_PCFAXGROUP:
            take(source->m_mapPcFaxGroup, &CAdrData::SetPcFaxGroup);
            break;
        default:
            break;
        }
    }
    return 1;
}

int DragScrollStep(int hitRow, int topRow, int rowsPerPage, int rowCount)
{
    if (hitRow < 0)
        return 0;
    // Example: topRow 10 with 20 rows per page: row 10 gives -1, row 29 gives +1 when there are
    // more than 30 rows, rows between give 0. With one row per page the top-row test wins.
    if (hitRow == topRow)
        return topRow > 0 ? -1 : 0;
    if (hitRow == topRow + rowsPerPage - 1)
        return hitRow < rowCount - 1 ? 1 : 0;
    return 0;
}

bool CListDragState::Begin(const std::vector<AdrEntryKey>& selectedKeys)
{
    // The target kept by the previous End is dropped even when this drag is refused.
    m_wDropNodeType = 0;
    m_dwDropGroupKey = 0;
    if (!CanDragSelection(selectedKeys))
        return false;
    m_selectedKeys = selectedKeys;
    m_bDragging = true;
    // No unmark is named here; the previous End already returned its mark.
    m_nDropRow = -1;
    m_hDropNode = nullptr;
    return true;
}

DragMarks CListDragState::Clear()
{
    DragMarks marks;
    marks.nUnmarkRow = m_nDropRow;
    marks.hUnmarkNode = m_hDropNode;
    m_nDropRow = -1;
    m_hDropNode = nullptr;
    m_wDropNodeType = 0;
    m_dwDropGroupKey = 0;
    return marks;
}

DragMarks CListDragState::OverList(int row, AdrEntryKey rowKey)
{
    // Clearing first always unmarks the old mark, even on the same row, which is then marked
    // again.
    DragMarks marks = Clear();
    if (!m_bDragging)
        return marks;
    // A refused row leaves bAccepted false, which selects the not-allowed cursor.
    if (row >= 0 && CanDropOnGroup(m_selectedKeys, rowKey))
    {
        m_nDropRow = marks.nMarkRow = row;
        m_dwDropGroupKey = rowKey;
        marks.bAccepted = true;
    }
    return marks;
}

DragMarks CListDragState::OverTree(const void* node, WORD nodeType)
{
    DragMarks marks = Clear();
    if (!m_bDragging)
        return marks;
    if (node && CanDropOnNode(m_selectedKeys, nodeType))
    {
        m_hDropNode = marks.hMarkNode = node;
        m_wDropNodeType = nodeType;
        marks.bAccepted = true;
    }
    return marks;
}

DragMarks CListDragState::OverOther()
{
    return Clear();
}

DragTarget CListDragState::End(DragMarks* pMarks)
{
    // With no drag running nothing changes, and pMarks keeps its old contents.
    if (!m_bDragging)
        return DRAG_TARGET_NONE;
    m_bDragging = false;
    m_nPointerX = m_nPointerY = 0;
    // At most one of the two is set, since every Over call clears both before recording one.
    const DragTarget target = m_dwDropGroupKey  ? DRAG_TARGET_GROUP
                              : m_wDropNodeType ? DRAG_TARGET_NODE
                                                : DRAG_TARGET_NONE;
    // The drop keys stay for the drop that follows a release.
    const AdrEntryKey groupKey = m_dwDropGroupKey;
    const WORD nodeType = m_wDropNodeType;
    // Clear resets the marks and names the one to unmark; restoring the saved target keeps
    // GetDropGroupKey and GetDropNodeType answering for the drop.
    DragMarks marks = Clear();
    m_dwDropGroupKey = groupKey;
    m_wDropNodeType = nodeType;
    if (pMarks)
        *pMarks = marks;
    return target;
}
