// The record operations of the edit history: they change the pending data of
// the open record, and each success counts towards a commit.
#include "data/AdrHistory.h"

#include "res/MsgHook.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

namespace
{
// Stores a marked copy of `pEntry` with `store`; refused entries throw 2.
template <class T, class Store> void StoreMarked(const T* pEntry, Store store)
{
    // A null entry ends the same way as one the setter refuses, by throwing ADR_THROW_INVALID,
    // which the callers catch as an int and turn into 0.
    if (!pEntry)
        throw ADR_THROW_INVALID;
    // The mark goes on a local copy, so the caller's entry keeps its own changed mark whatever the
    // store does with the copy.
    T copy;
    copy.Copy(pEntry);
    copy.m_bChanged = 1;
    store(&copy);
}

// Removes `memberId` from every group of one book that holds it, marking the
// group changed.
template <class G> void LeaveGroups(CAdrMap<G>& groups, WORD memberId)
{
    // Every group of the book is visited, so a member held in several groups leaves each of them;
    // groups that never held it stay unmarked.
    for (auto& [id, pGroup] : groups)
    {
        if (pGroup && pGroup->IsMember(memberId))
        {
            pGroup->RemoveMember(memberId);
            pGroup->m_bChanged = 1;
        }
    }
}

// Marks the existing members of a group that is about to go: their group
// membership changes with it.
template <class G, class M>
void MarkMembers(const CAdrMap<G>& groups, WORD groupId, CAdrMap<M>& members)
{
    // A group ID that the pending book does not hold leaves nothing to mark, and the caller still
    // removes it.
    const G* pGroup = groups.Lookup(groupId);
    if (!pGroup)
        return;
    // Member IDs the group names but the book lacks are skipped without error.
    for (WORD memberId : pGroup->m_mapMembers)
    {
        if (M* pMember = members.Lookup(memberId))
            pMember->m_bChanged = 1;
    }
}

template <class T> void ClearMarks(CAdrMap<T>& map)
{
    for (auto& [id, pEntry] : map)
    {
        if (pEntry)
            pEntry->m_bChanged = 0;
    }
}

// Shared body of the six single-entry record operations. It returns 1 and adds one to recordState
// when the setter took the marked copy. It returns 0 with the count unchanged when no record is
// open (no pending data) or the entry was refused.
template <class T>
int RecordOne(CAdrData* pending, int& recordState, const T* pEntry,
              void (CAdrData::*setter)(const T*))
{
    if (!pending)
        return 0;
    try
    {
        StoreMarked(pEntry, [&](const T* p) { (pending->*setter)(p); });
    }
    catch (int&)
    {
        return 0;
    }
    ++recordState;
    return 1;
}

// Gives pEntry the free ID that GetFreeId reports for its kind in the pending data under mode.
// Only the entry changes: the pending data and the commit count stay as they are.
template <class T> int AssignFree(const CAdrData* pending, T* pEntry, WORD mode)
{
    if (!pending || !pEntry)
        return 0;
    int id = CAdrData::GetFreeId(mode, pending, T::KIND);
    // A negative result means no ID is free; the entry keeps the ID it had.
    if (id < 0)
        return 0;
    try
    {
        pEntry->SetId(static_cast<WORD>(id));
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}
} // namespace

int CAdrHistory::RecordPcFaxMember(const CAdrMemberPcFax* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetPcFaxMember);
}
int CAdrHistory::RecordPcFaxGroup(const CAdrGroupPcFax* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetPcFaxGroup);
}
int CAdrHistory::RecordAioFaxMember(const CAdrMemberAioFax* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetAioFaxMember);
}
int CAdrHistory::RecordAioFaxGroup(const CAdrGroupAioFax* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetAioFaxGroup);
}
int CAdrHistory::RecordAioEmailMember(const CAdrMemberAioEmail* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetAioEmailMember);
}
int CAdrHistory::RecordAioEmailGroup(const CAdrGroupAioEmail* pEntry)
{
    return RecordOne(m_pPending.get(), m_nRecordState, pEntry, &CAdrData::SetAioEmailGroup);
}

// The same steps as RecordOne, except that the server entry is stored together with its share
// record pRecord.
int CAdrHistory::RecordAioServer(const CAdrMemberAioServer* pEntry, const CAdrShareData* pRecord)
{
    if (!m_pPending)
        return 0;
    try
    {
        StoreMarked(pEntry,
                    [&](const CAdrMemberAioServer* p) { m_pPending->SetAioServer(p, pRecord); });
    }
    catch (int&)
    {
        return 0;
    }
    ++m_nRecordState;
    return 1;
}

// Stores the edited server entry, then, if its ID moved, removes the entry under the old ID and
// carries the table's share link over. Example: old ID 3 holding link 5, new ID 7: entry 3 goes,
// table[3] becomes 0 and table[7] becomes 5. Each table write happens only for an ID that
// IsServerKey accepts.
int CAdrHistory::RecordAioServerIdChange(const CAdrMemberAioServer* pEdited,
                                         const CAdrMemberAioServer* pBefore,
                                         const CAdrShareData* pRecord)
{
    // pBefore is checked here because its ID is read after the store; a null pEdited is caught by
    // StoreMarked.
    if (!m_pPending || !pBefore)
        return 0;
    try
    {
        StoreMarked(pEdited,
                    [&](const CAdrMemberAioServer* p) { m_pPending->SetAioServer(p, pRecord); });
    }
    catch (int&)
    {
        return 0;
    }
    WORD newId = pEdited->m_wId;
    WORD oldId = pBefore->m_wId;
    // With the ID unchanged, removing the old one would remove the entry just
    // stored.
    if (oldId != newId)
    {
        m_pPending->Remove(ADRK_AIOSERVER, oldId);
        // The link is read before the old key is cleared; in the other order the new key would
        // receive 0.
        WORD link = m_pPendingTable->GetValue(oldId);
        if (m_pPendingTable->IsServerKey(oldId))
            (*m_pPendingTable)[oldId] = 0;
        if (m_pPendingTable->IsServerKey(newId))
            (*m_pPendingTable)[newId] = link;
    }
    ++m_nRecordState;
    return 1;
}

int CAdrHistory::RecordBulk(WORD sections, WORD mode, const CAdrData* source)
{
    if (!m_pPending)
        return 0;
    // Section bits become the kinds that CAdrData::Copy takes. For example, ADRSEC_FAX |
    // ADRSEC_SERVER gives the fax, fax group and server kinds. Any bit in the high byte adds
    // ADRK_SUBCOMM.
    WORD kinds = 0;
    if (sections == ADRSEC_ALL)
        kinds = ADRK_ALL;
    else
    {
        if (sections & ADRSEC_FAX)
            kinds |= ADRK_AIOFAX | ADRK_AIOFAXGROUP;
        if (sections & ADRSEC_EMAIL)
            kinds |= ADRK_AIOEMAIL | ADRK_AIOEMAILGROUP;
        if (sections & ADRSEC_SERVER)
            kinds |= ADRK_AIOSERVER;
        if (sections & 0xFF00)
            kinds |= ADRK_SUBCOMM;
    }
    try
    {
        CAdrData::Copy(m_pPending.get(), source, kinds);
        // The count rises as soon as the copy is made, before any marking. A throw from the
        // marking that follows still returns 0.
        ++m_nRecordState;
        // With ADR_BULK_MARK_CHANGES, entries are marked against the current snapshot, and nothing
        // is marked when there is none. ADR_BULK_FROM_DEVICE clears the marks of the chosen
        // sections. Any other mode keeps the marks as copied.
        if (mode == ADR_BULK_MARK_CHANGES)
        {
            if (const CAdrData* pCurrent = GetCurrentData())
                CAdrData::MarkChangedEntries(m_pPending.get(), pCurrent);
        }
        else if (mode == ADR_BULK_FROM_DEVICE)
            ClearChangedMarks(m_pPending.get(), sections);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

// Entries that refer to the one going are dealt with first: a member leaves its groups, a group
// marks its members changed, and a server entry may ask about its share. Only then is the entry
// removed from the pending data and counted.
int CAdrHistory::RecordDelete(WORD kind, WORD id)
{
    if (!m_pPending)
        return 0;
    CAdrData& pending = *m_pPending;
    switch (kind)
    {
    case ADRK_AIOFAX:
        LeaveGroups(pending.m_mapAioFaxGroup, id);
        break;
    case ADRK_AIOEMAIL:
        LeaveGroups(pending.m_mapAioEmailGroup, id);
        break;
    case ADRK_PCFAX:
        LeaveGroups(pending.m_mapPcFaxGroup, id);
        break;
    case ADRK_AIOFAXGROUP:
        MarkMembers(pending.m_mapAioFaxGroup, id, pending.m_mapAioFax);
        break;
    case ADRK_AIOEMAILGROUP:
        MarkMembers(pending.m_mapAioEmailGroup, id, pending.m_mapAioEmail);
        break;
    case ADRK_PCFAXGROUP:
        MarkMembers(pending.m_mapPcFaxGroup, id, pending.m_mapPcFax);
        break;
    case ADRK_AIOSERVER:
    {
        // Without a current snapshot the server's share cannot be looked up, so the delete is
        // refused and nothing is recorded.
        const CAdrData* pCurrent = GetCurrentData();
        if (!pCurrent)
            return 0;
        CAdrMemberAioServer server;
        CAdrShareData share;
        pCurrent->GetAioServer(id, &server, &share);
        // Whether the share stands is what the share list says, not the
        // snapshot's copy: a recovery that failed at start-up leaves the
        // folder unshared, and the question would say otherwise.
        bool shared = share.m_bShared != 0;
        bool gone = false;
        // Records are matched by m_wSeq, and a sequence of 0 matches none. With no match, the
        // snapshot's shared flag stands and gone stays false.
        for (const auto& p : m_arrShareData)
        {
            if (p && share.m_wSeq != 0 && p->m_wSeq == share.m_wSeq)
            {
                shared = p->m_bShared != 0;
                gone = p->m_bShareGone;
                break;
            }
        }
        // The user is asked only for a bound share that is still shared; any other server entry is
        // removed without a question.
        if (share.IsBound() && shared)
        {
            // A share found gone at start and not made again: what is left
            // to take away is the account's access.
            const unsigned id = gone ? IDS_CONFIRM_UNSHARE_GONE : IDS_CONFIRM_UNSHARE;
            wxString text =
                VlrFormat(VlrLoadString(id), {share.m_strLocalPath, share.m_strShareName});
            int answer = VlrMessageBoxText(text, wxYES_NO | wxCANCEL | wxICON_INFORMATION, id);
            // Cancel refuses the whole delete: the pending data, the table and the count stay
            // unchanged.
            if (answer == wxID_CANCEL)
                return 0;
            // No: the folder stays shared after the entry is gone. Yes
            // overrides a No given when the entry went before (it came back
            // by a restore): the share goes.
            if (answer == wxID_NO)
                m_pPendingTable->AddExtra(share.m_wSeq);
            else
                m_pPendingTable->RemoveExtra(share.m_wSeq);
        }
        break;
    }
    default:
        break;
    }
    // Kinds without a case above are removed with no further step.
    pending.Remove(kind, id);
    ++m_nRecordState;
    return 1;
}

int CAdrHistory::AssignFreeAioFaxId(CAdrMemberAioFax* pEntry, WORD mode)
{
    return AssignFree(m_pPending.get(), pEntry, mode);
}
int CAdrHistory::AssignFreeAioEmailId(CAdrMemberAioEmail* pEntry, WORD mode)
{
    return AssignFree(m_pPending.get(), pEntry, mode);
}
int CAdrHistory::AssignFreeAioServerId(CAdrMemberAioServer* pEntry, WORD mode)
{
    return AssignFree(m_pPending.get(), pEntry, mode);
}
int CAdrHistory::AssignFreeAioFaxGroupId(CAdrGroupAioFax* pEntry, WORD mode)
{
    return AssignFree(m_pPending.get(), pEntry, mode);
}
int CAdrHistory::AssignFreeAioEmailGroupId(CAdrGroupAioEmail* pEntry, WORD mode)
{
    return AssignFree(m_pPending.get(), pEntry, mode);
}

// Only the sections named lose their marks; PC-fax entries and the subject and body keep theirs,
// and null data is ignored.
void CAdrHistory::ClearChangedMarks(CAdrData* data, WORD sections)
{
    if (!data)
        return;
    if (sections & ADRSEC_FAX)
    {
        ClearMarks(data->m_mapAioFax);
        ClearMarks(data->m_mapAioFaxGroup);
    }
    if (sections & ADRSEC_EMAIL)
    {
        ClearMarks(data->m_mapAioEmail);
        ClearMarks(data->m_mapAioEmailGroup);
    }
    if (sections & ADRSEC_SERVER)
        ClearMarks(data->m_mapAioServer);
}
