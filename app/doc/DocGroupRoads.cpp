// The edit roads of groups: device fax groups, device e-mail groups and
// PC-fax groups, each with the members whose membership it changes.
#include "app/doc/DocEntryRoads.h"

#include "data/AdrHistoryRecord.h"
#include "app/doc/DocRoadKinds.h"

using namespace vlr_roads;

namespace
{
// Members the dialog added that the book does not hold are taken out again:
// such an ID comes from an older copy of the book and would name nobody now,
// or whoever gets the ID later.
template <class TGroup, class TEntry>
void DropAddedStrangers(TGroup& group, const TGroup& old, const CAdrMap<TEntry>& members)
{
    std::vector<WORD> strangers;
    for (WORD id : group.m_mapMembers)
        if (!old.IsMember(id) && !members.Lookup(id))
            strangers.push_back(id);
    for (WORD id : strangers)
        group.RemoveMember(id);
}
} // namespace

template <class TKind> BOOL CDocEntryRoads::EditGroupRoad(typename TKind::Group* pGroup)
{
    using Entry = typename TKind::Entry;
    using Group = typename TKind::Group;
    if (!pGroup || !m_state.m_pEntryDialogs)
        return 0;
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const Group old(*pGroup);
    if (!(m_state.m_pEntryDialogs->*TKind::GroupDialog)(book, *pGroup))
        return 1;
    const CAdrData* pCurrent = m_state.m_history.GetCurrentData();
    DropAddedStrangers(*pGroup, old, TKind::Members(pCurrent ? *pCurrent : book));
    if (pGroup->IsEqual(&old))
        return 1;

    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen() || !TKind::Record(m_state.m_history, pGroup))
        return 1;
    // Members that joined or left are recorded too, so that they show as
    // changed beside the group.
    std::vector<WORD> changed;
    CAdrGroup::GetMembershipDifference(&old, pGroup, changed);
    for (WORD id : changed)
    {
        const Entry* pStored = TKind::Members(book).Lookup(id);
        if (!pStored)
            continue;
        Entry member(*pStored);
        StampNow(member);
        TKind::Record(m_state.m_history, &member);
    }
    EndEditRecord(record, TKind::GROUP_KIND, old.GetId(), pGroup->GetId(), TKind::NODE);
    return 1;
}

BOOL CDocEntryRoads::EditFaxGroup(CAdrGroupAioFax* pGroup)
{
    return EditGroupRoad<FaxBook>(pGroup);
}

BOOL CDocEntryRoads::EditEmailGroup(CAdrGroupAioEmail* pGroup)
{
    return EditGroupRoad<EmailBook>(pGroup);
}

BOOL CDocEntryRoads::EditPcFaxGroup(CAdrGroupPcFax* pGroup)
{
    return EditGroupRoad<PcFaxBook>(pGroup);
}
