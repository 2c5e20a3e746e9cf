/*
 * Keeps the picker's two lists as plain data. Fill builds them from the caller's parameters.
 * MoveSelection shifts selected rows between them, but a move to the right must first pass
 * CheckCapacity. GetChosen reads the right list back. For members, capacity is a row count against
 * nMaxCount; for groups, each selected group is looked up in the book and tested for fullness.
 */
#include "dialogs/EditMemberModel.h"

#include "data/AdrData.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

#include <algorithm>

CEditMemberModel::CEditMemberModel(const _EDITMEMBERPARAM& param, const CAdrData* pBook)
    : m_param(param), m_pBook(pBook)
{
}

void CEditMemberModel::Fill()
{
    m_left = CPickList();
    m_right = CPickList();
    // A null pSelectable or pChosen reads as this empty array, so Fill never dereferences a null
    // pointer.
    static const CIdMemberArray none;
    const CIdMemberArray& selectable = m_param.pSelectable ? *m_param.pSelectable : none;
    const CIdMemberArray& chosen = m_param.pChosen ? *m_param.pChosen : none;

    for (const _IDMEMBER& item : selectable)
    {
        // Items are matched by ID only. A chosen ID that is absent from pSelectable still lands in
        // the right list.
        const bool bChosen = std::any_of(chosen.begin(), chosen.end(),
                                         [&](const _IDMEMBER& c) { return c.id == item.id; });
        if (!bChosen)
            m_left.Append(item.id, item.name);
    }
    for (const _IDMEMBER& item : chosen)
        m_right.Append(item.id, item.name);

    // Column 0 sorts by ID when the ID column shows, else by name. A click flips the direction, so
    // the user's next click on column 0 sorts descending.
    ClickColumn(PICK_LEFT, 0);
    ClickColumn(PICK_RIGHT, 0);
    m_left.SelectOnly(0);
}

unsigned CEditMemberModel::CheckCapacity(int count) const
{
    bool bFits = true;
    if (m_param.wKind == EDITMEMBER_KIND_MEMBERS)
    {
        // For example, with nMaxCount 30 and 29 rows on the right, one more row fits (30) but two
        // do not (31).
        bFits = m_right.GetCount() + count <= m_param.nMaxCount;
    }
    else if (m_param.wKind == EDITMEMBER_KIND_GROUPS)
    {
        // One full group among the selected ones refuses the whole move. A
        // group that held the entry when the picker opened counts the entry
        // already, so taking it back needs no new room.
        for (const CPickRow& row : m_left.m_arrRows)
            if (row.bSelected && !WasChosenAtOpening(row.id) && IsGroupFull(row.id))
                bFits = false;
    }
    if (bFits)
        return 0;
    // A refused single row gets IDS_GROUP_FULL whichever kind is being chosen.
    return count == 1 ? IDS_GROUP_FULL : IDS_MAX_DATA_EXCEEDED;
}

bool CEditMemberModel::WasChosenAtOpening(WORD id) const
{
    if (!m_param.pChosen)
        return false;
    return std::any_of(m_param.pChosen->begin(), m_param.pChosen->end(),
                       [id](const _IDMEMBER& item) { return item.id == id; });
}

bool CEditMemberModel::IsGroupFull(WORD id) const
{
    if (!m_pBook)
        return false;
    // The count stays -1 when the book type has no case or the group is not found, and such a
    // group is never full.
    int count = -1;
    switch (m_param.wBookType)
    {
    case EDITMEMBER_BOOK_AIOFAX:
    {
        CAdrGroupAioFax group;
        if (m_pBook->GetAioFaxGroup(id, &group) == ADR_FOUND)
            count = group.GetMemberCount();
        break;
    }
    case EDITMEMBER_BOOK_AIOEMAIL:
    {
        CAdrGroupAioEmail group;
        if (m_pBook->GetAioEmailGroup(id, &group) == ADR_FOUND)
            count = group.GetMemberCount();
        break;
    }
    case EDITMEMBER_BOOK_PCFAX:
    {
        CAdrGroupPcFax group;
        if (m_pBook->GetPcFaxGroup(id, &group) == ADR_FOUND)
            count = group.GetMemberCount();
        break;
    }
    default:
        break;
    }
    // A group already holding exactly nMaxCount members counts as full.
    return count >= 0 && count >= m_param.nMaxCount;
}

int CEditMemberModel::MoveSelection(EPickSide from)
{
    CPickList& source = List(from);
    CPickList& target = List(from == PICK_LEFT ? PICK_RIGHT : PICK_LEFT);
    const int count = source.GetSelectedCount();
    if (count == 0)
        return 0;
    // Only moves into the right list are tested; a move back to the left is never refused.
    if (from == PICK_LEFT)
    {
        if (unsigned refusal = CheckCapacity(count))
        {
            VlrMessageBox(refusal, wxOK);
            return 0;
        }
    }
    return CPickList::MoveSelected(source, target);
}

bool CEditMemberModel::ClickColumn(EPickSide side, int column)
{
    return List(side).ClickColumn(column, HasIdColumn() && column == 0);
}

CIdMemberArray CEditMemberModel::GetChosen() const
{
    CIdMemberArray chosen;
    for (const CPickRow& row : m_right.m_arrRows)
        chosen.push_back({row.id, row.name});
    return chosen;
}
