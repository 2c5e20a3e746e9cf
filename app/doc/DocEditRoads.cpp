// New and Edit: the commands' enabling, the free ID of a new entry, the Edit
// dispatcher and the roads of the member kinds (fax speed dials, e-mail
// addresses, PC-fax speed dials, server entries).
#include "app/doc/DocEntryRoads.h"

#include "app/doc/DocRoadKinds.h"
#include "data/AdrHistoryRecord.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

using namespace vlr_roads;

namespace
{

bool SameIdSet(std::vector<WORD> a, std::vector<WORD> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}
} // namespace

CDocEntryRoads::CDocEntryRoads(CDocState& state) : m_state(state) {}

bool CDocEntryRoads::CanNewDeviceEntry() const
{
    return m_state.m_bOnline != 0;
}

bool CDocEntryRoads::CanEdit() const
{
    return m_state.m_pViews && m_state.m_pViews->IsListViewActive() &&
           m_state.m_pViews->GetSelectedCount() == 1;
}

bool CDocEntryRoads::CanDelete() const
{
    return m_state.m_pViews && m_state.m_pViews->IsListViewActive() &&
           m_state.m_pViews->GetSelectedCount() > 0;
}

template <class TEntry>
void CDocEntryRoads::NewDeviceEntry(WORD kind, BOOL (CDocEntryRoads::*road)(TEntry*))
{
    // Without a snapshot the book is empty, so every ID is free.
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD mode = kind == ADRK_PCFAXGROUP ? ADR_ID_LOWEST_FREE : m_state.GetNewIdMode();
    const int id = CAdrData::GetFreeId(mode, &book, kind);
    if (id < 0)
    {
        VlrMessageBox(IDS_MAX_DATA_EXCEEDED, wxOK);
        return;
    }
    TEntry entry;
    entry.SetId(static_cast<WORD>(id));
    (this->*road)(&entry);
}

void CDocEntryRoads::OnToolNewFaxMember()
{
    NewDeviceEntry(ADRK_AIOFAX, &CDocEntryRoads::EditFaxMember);
}

void CDocEntryRoads::OnToolNewEmail()
{
    NewDeviceEntry(ADRK_AIOEMAIL, &CDocEntryRoads::EditEmailMember);
}

void CDocEntryRoads::OnToolNewServer()
{
    NewDeviceEntry(ADRK_AIOSERVER, &CDocEntryRoads::EditServer);
}

void CDocEntryRoads::OnToolNewFaxGroup()
{
    NewDeviceEntry(ADRK_AIOFAXGROUP, &CDocEntryRoads::EditFaxGroup);
}

void CDocEntryRoads::OnToolNewPcFaxGroup()
{
    NewDeviceEntry(ADRK_PCFAXGROUP, &CDocEntryRoads::EditPcFaxGroup);
}

void CDocEntryRoads::OnToolEdit()
{
    if (!m_state.m_pViews)
        return;
    for (AdrEntryKey key : m_state.m_pViews->GetSelectedKeys())
        if (!EditEntry(key))
            return;
    m_state.m_pViews->OnItemChanged();
}

namespace
{
// Copies the entry stored under `id` and runs the road on the copy; false
// when the book does not hold it.
template <class TEntry, class TRoad>
bool EditStored(const CAdrMap<TEntry>& map, WORD id, TRoad road)
{
    const TEntry* pStored = map.Lookup(id);
    if (!pStored)
        return false;
    TEntry entry(*pStored);
    road(&entry);
    return true;
}
} // namespace

bool CDocEntryRoads::EditEntry(AdrEntryKey key)
{
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const WORD id = AdrKeyId(key);
    const WORD kind = AdrKeyKind(key);
    const WORD memberBits = kind & 0xFF;
    const WORD groupBits = kind >> 8;
    if (memberBits == 0 && groupBits == 0)
        return false;

    switch (memberBits ? memberBits : groupBits << 8)
    {
    case ADRK_AIOFAX:
        return EditStored(book.m_mapAioFax, id, [this](auto* p) { EditFaxMember(p); });
    case ADRK_AIOEMAIL:
        return EditStored(book.m_mapAioEmail, id, [this](auto* p) { EditEmailMember(p); });
    case ADRK_AIOSERVER:
        return EditStored(book.m_mapAioServer, id, [this](auto* p) { EditServer(p); });
    case ADRK_PCFAX:
        return EditStored(book.m_mapPcFax, id, [this](auto* p) { EditPcFaxMember(p); });
    case ADRK_AIOFAXGROUP:
        return EditStored(book.m_mapAioFaxGroup, id, [this](auto* p) { EditFaxGroup(p); });
    case ADRK_AIOEMAILGROUP:
        return EditStored(book.m_mapAioEmailGroup, id, [this](auto* p) { EditEmailGroup(p); });
    case ADRK_PCFAXGROUP:
        return EditStored(book.m_mapPcFaxGroup, id, [this](auto* p) { EditPcFaxGroup(p); });
    default:
        return true; // a kind of no road: the row is passed over
    }
}

void CDocEntryRoads::ShowRecordedStep(const CAdrData& before, WORD node)
{
    if (!m_state.m_pViews)
        return;
    const WORD selected = m_state.m_pViews->GetSelectedNodeType();
    if (node == NODE_PCFAX)
    {
        // No tree node is made for the PC-fax book: its entries are listed
        // under the root, or with nothing selected.
        if (selected != NODE_ROOT && selected != NODE_PCFAX && selected != NODE_NONE)
            m_state.m_pViews->SelectNode(NODE_ROOT);
    }
    else if (selected != NODE_ROOT && selected != NODE_DEVICE && selected != node)
        m_state.m_pViews->SelectNode(node);
    CAdrData after;
    m_state.m_history.GetCurrent(&after);
    m_state.m_pViews->UpdateChangedEntries(&after, &before);
}

void CDocEntryRoads::EndEditRecord(CAdrHistoryRecord& record, WORD kind, WORD oldId, WORD newId,
                                   WORD node)
{
    // An entry that took another ID leaves its old one: the entry stored
    // there goes, and no group keeps naming it.
    const bool bMoved = oldId != newId;
    if (bMoved)
        m_state.m_history.RecordDelete(kind, oldId);
    CAdrData before;
    if (!record.End(&before))
        return;
    if (kind != ADRK_PCFAX && kind != ADRK_PCFAXGROUP)
        m_state.m_bDeviceDataModified = 1;
    if (bMoved && m_state.m_pViews)
        m_state.m_pViews->DeleteEntryRow(MakeAdrEntryKey(kind, oldId));
    ShowRecordedStep(before, node);
}

template <class TKind> BOOL CDocEntryRoads::EditMemberRoad(typename TKind::Entry* pEntry)
{
    using Entry = typename TKind::Entry;
    using Group = typename TKind::Group;
    if (!pEntry || !m_state.m_pEntryDialogs)
        return 0;
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const Entry old(*pEntry);
    std::vector<WORD> oldGroups;
    for (const auto& [groupId, pGroup] : TKind::Groups(book))
        if (pGroup->IsMember(old.GetId()))
            oldGroups.push_back(groupId);

    std::vector<WORD> newGroups;
    if (!(m_state.m_pEntryDialogs->*TKind::MemberDialog)(book, *pEntry, newGroups))
        return 1;
    if (pEntry->IsEqual(&old) && SameIdSet(oldGroups, newGroups))
        return 1;

    CAdrHistoryRecord record(m_state.m_history);
    // An entry the history refuses must not become a member of anything.
    if (!record.IsOpen() || !TKind::Record(m_state.m_history, pEntry))
        return 1;
    const WORD id = pEntry->GetId();
    for (const auto& [groupId, pStored] : TKind::Groups(book))
    {
        Group group(*pStored);
        const bool bWasMember = group.m_mapMembers.erase(id) != 0;
        const bool bIsMember = Contains(newGroups, groupId);
        // A full group stays as it is; the picker offers no more room.
        if (bIsMember)
            group.AddMember(id);
        if (bWasMember == bIsMember)
            continue;
        StampNow(group);
        TKind::Record(m_state.m_history, &group);
    }
    EndEditRecord(record, TKind::MEMBER_KIND, old.GetId(), id, TKind::NODE);
    return 1;
}

BOOL CDocEntryRoads::EditFaxMember(CAdrMemberAioFax* pEntry)
{
    return EditMemberRoad<FaxBook>(pEntry);
}

BOOL CDocEntryRoads::EditEmailMember(CAdrMemberAioEmail* pEntry)
{
    return EditMemberRoad<EmailBook>(pEntry);
}

BOOL CDocEntryRoads::EditPcFaxMember(CAdrMemberPcFax* pEntry)
{
    return EditMemberRoad<PcFaxBook>(pEntry);
}

BOOL CDocEntryRoads::EditServer(CAdrMemberAioServer* pEntry)
{
    if (!pEntry || !m_state.m_pEntryDialogs)
        return 0;
    CAdrData book;
    m_state.m_history.GetCurrent(&book);
    const CAdrMemberAioServer old(*pEntry);
    CAdrShareData share;
    CAdrMemberAioServer stored;
    book.GetAioServer(old.GetId(), &stored, &share);
    const CAdrShareData oldShare(share);

    if (!m_state.m_pEntryDialogs->EditServer(book, *pEntry, share))
        return 1;
    if (pEntry->IsEqual(&old) && share.IsEqual(&oldShare, CAdrShareData::SHARE_CMP_ALL))
        return 1;

    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return 1;
    const bool bBound = share.m_wServerId != 0 && !share.m_strShareName.empty();
    const CAdrShareData* pShare = bBound ? &share : nullptr;
    if (pEntry->GetId() == old.GetId())
        m_state.m_history.RecordAioServer(pEntry, pShare);
    else
        m_state.m_history.RecordAioServerIdChange(pEntry, &old, pShare);

    // The ID change moved the entry already; the old ID's share needs no
    // question, since its link moved along.
    EndEditRecord(record, ADRK_AIOSERVER, pEntry->GetId(), pEntry->GetId(), NODE_SERVER);
    return 1;
}
