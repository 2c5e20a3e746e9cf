/*
 * Implements the book's operations once as templates over the entry type and dispatches to them
 * per kind. InRange walks the entries whose IDs lie in 1..MAX_ID, skipping null values. Store
 * copies an entry in, Fetch copies one out, and the compare, mark and free-ID helpers build on the
 * same walk. Server entries are paired with share records in a second map under the same ID;
 * SetAioServer, Remove, Copy and MarkChangedEntries keep that pairing. Null inputs throw
 * ADR_THROW_INVALID through Require or Store.
 */
#include "data/AdrData.h"

#include <memory>

namespace
{
// Entries of one kind whose IDs lie in the kind's range, ascending; a null
// value counts as no entry.
template <class T> class InRange
{
public:
    // lower_bound(1) skips ID 0 and upper_bound(MAX_ID) stops past the last in-range ID, so
    // entries under stray IDs are never visited.
    explicit InRange(const CAdrMap<T>& map)
        : m_it(map.lower_bound(1)), m_end(map.upper_bound(T::MAX_ID))
    {
        SkipNull();
    }
    bool Done() const { return m_it == m_end; }
    WORD Id() const { return m_it->first; }
    T* Entry() const { return m_it->second.get(); }
    void Next()
    {
        ++m_it;
        SkipNull();
    }

private:
    void SkipNull()
    {
        while (m_it != m_end && !m_it->second)
            ++m_it;
    }
    typename CAdrMap<T>::const_iterator m_it;
    typename CAdrMap<T>::const_iterator m_end;
};

template <class T> void Store(CAdrMap<T>& map, const T* pEntry)
{
    if (!pEntry)
        throw ADR_THROW_INVALID;
    // The copy checks the ID against the kind's range and throws before the
    // map is touched, so a refused entry never lands under a stray key.
    auto copy = std::make_unique<T>();
    copy->Copy(pEntry);
    WORD id = copy->m_wId;
    // Copies run in ascending ID order, so the end is the usual place.
    map.insert_or_assign(map.end(), id, std::move(copy));
}

template <class T> int Fetch(const CAdrMap<T>& map, WORD id, T* pOut)
{
    if (!pOut)
        return ADR_NULL_OUT;
    // A null `pOut` is answered before the map is searched, so ADR_NULL_OUT wins even for an ID
    // that is not held.
    const T* p = map.Lookup(id);
    if (!p)
        return ADR_NOT_FOUND;
    pOut->Copy(p);
    return ADR_FOUND;
}

template <class T> void Overlay(CAdrMap<T>& dst, const CAdrMap<T>& src)
{
    // Only adds or replaces entries; IDs held by dst but not by src stay as they are.
    for (InRange<T> it(src); !it.Done(); it.Next())
        Store(dst, it.Entry());
}

template <class T> void Mark(const CAdrMap<T>& data, const CAdrMap<T>& base)
{
    for (InRange<T> it(data); !it.Done(); it.Next())
    {
        const T* pBase = base.Lookup(it.Id());
        // The map is const but its elements are not, so the mark is set on the stored entry in
        // place; it is only ever set, never cleared.
        if (!pBase || !it.Entry()->IsEqual(pBase))
            it.Entry()->m_bChanged = 1;
    }
}

template <class T> BOOL SameEntries(const CAdrMap<T>& a, const CAdrMap<T>& b)
{
    InRange<T> ia(a);
    InRange<T> ib(b);
    // Walks both books in step; e.g. IDs {1, 2} against {1, 2, 3} match twice, then one side is
    // done and the other not, giving 0. Null values are skipped on both sides, so a null entry
    // equals an absent one.
    for (; !ia.Done() && !ib.Done(); ia.Next(), ib.Next())
    {
        if (ia.Id() != ib.Id() || !ia.Entry()->IsEqual(ib.Entry()))
            return 0;
    }
    return ia.Done() && ib.Done() ? 1 : 0;
}

template <class T> int FreeId(WORD mode, const CAdrMap<T>& map)
{
    if (mode == ADR_ID_LOWEST_FREE)
    {
        // Counts up from 1 alongside the ascending IDs and stops at the first gap; e.g. IDs 1, 2,
        // 4 give 3, and an empty map gives 1.
        WORD expected = 1;
        for (InRange<T> it(map); !it.Done(); it.Next(), ++expected)
            if (it.Id() != expected)
                return expected;
        // When no gap was found, the next ID after the last one held is free unless it exceeds
        // MAX_ID.
        return expected <= T::MAX_ID ? expected : -1;
    }
    int top = 0;
    for (InRange<T> it(map); !it.Done(); it.Next())
        top = it.Id();
    // IDs 1, 2, 4 give 5; a map holding MAX_ID gives -1, even when lower IDs are free.
    return top < T::MAX_ID ? top + 1 : -1;
}

template <class T> int CountFree(WORD mode, const CAdrMap<T>& map)
{
    int held = 0;
    int top = 0;
    for (InRange<T> it(map); !it.Done(); it.Next())
    {
        ++held;
        top = it.Id();
    }
    // With IDs 1, 2, 4 held, the lowest-free mode leaves MAX_ID - 3 free IDs and the above-top
    // mode MAX_ID - 4.
    return mode == ADR_ID_LOWEST_FREE ? T::MAX_ID - held : T::MAX_ID - top;
}

void Require(const void* p)
{
    if (!p)
        throw ADR_THROW_INVALID;
}
} // namespace

void CAdrData::SetAioFaxMember(const CAdrMemberAioFax* pEntry)
{
    Store(m_mapAioFax, pEntry);
}
void CAdrData::SetAioEmailMember(const CAdrMemberAioEmail* pEntry)
{
    Store(m_mapAioEmail, pEntry);
}
void CAdrData::SetPcFaxMember(const CAdrMemberPcFax* pEntry)
{
    Store(m_mapPcFax, pEntry);
}
void CAdrData::SetAioFaxGroup(const CAdrGroupAioFax* pEntry)
{
    Store(m_mapAioFaxGroup, pEntry);
}
void CAdrData::SetAioEmailGroup(const CAdrGroupAioEmail* pEntry)
{
    Store(m_mapAioEmailGroup, pEntry);
}
void CAdrData::SetPcFaxGroup(const CAdrGroupPcFax* pEntry)
{
    Store(m_mapPcFaxGroup, pEntry);
}

void CAdrData::SetAioServer(const CAdrMemberAioServer* pEntry, const CAdrShareData* pRecord)
{
    // The entry is stored first: a refused entry throws before the share map is touched, and past
    // this point pEntry is known to be non-null.
    Store(m_mapAioServer, pEntry);
    WORD id = pEntry->m_wId;
    if (pRecord && pRecord->IsBound())
    {
        auto copy = std::make_unique<CAdrShareData>(pRecord);
        // The copy's server ID is rewritten to the entry's ID so the record's field always equals
        // its key.
        copy->m_wServerId = id;
        m_mapShareData[id] = std::move(copy);
    }
    else
        m_mapShareData.DeleteKey(id);
}

void CAdrData::SetSubComm(const CAdrSubComm* pSubComm)
{
    Require(pSubComm);
    m_subComm = *pSubComm;
}

int CAdrData::GetAioFaxMember(WORD id, CAdrMemberAioFax* pOut) const
{
    return Fetch(m_mapAioFax, id, pOut);
}
int CAdrData::GetAioEmailMember(WORD id, CAdrMemberAioEmail* pOut) const
{
    return Fetch(m_mapAioEmail, id, pOut);
}
int CAdrData::GetPcFaxMember(WORD id, CAdrMemberPcFax* pOut) const
{
    return Fetch(m_mapPcFax, id, pOut);
}
int CAdrData::GetAioFaxGroup(WORD id, CAdrGroupAioFax* pOut) const
{
    return Fetch(m_mapAioFaxGroup, id, pOut);
}
int CAdrData::GetAioEmailGroup(WORD id, CAdrGroupAioEmail* pOut) const
{
    return Fetch(m_mapAioEmailGroup, id, pOut);
}
int CAdrData::GetPcFaxGroup(WORD id, CAdrGroupPcFax* pOut) const
{
    return Fetch(m_mapPcFaxGroup, id, pOut);
}

int CAdrData::GetAioServer(WORD id, CAdrMemberAioServer* pOut, CAdrShareData* pOutRecord) const
{
    int result = Fetch(m_mapAioServer, id, pOut);
    // The record is looked up only when the entry was found, and `pOutRecord` is left as it was
    // when no record is stored.
    if (result == ADR_FOUND && pOutRecord)
    {
        if (const CAdrShareData* pRecord = m_mapShareData.Lookup(id))
            pOutRecord->Copy(pRecord);
    }
    return result;
}

void CAdrData::GetSubComm(CAdrSubComm* pOut) const
{
    Require(pOut);
    *pOut = m_subComm;
}

void CAdrData::Remove(WORD kind, WORD id)
{
    switch (kind)
    {
    case ADRK_AIOFAX:
        m_mapAioFax.DeleteKey(id);
        break;
    case ADRK_AIOEMAIL:
        m_mapAioEmail.DeleteKey(id);
        break;
    case ADRK_AIOSERVER:
        m_mapAioServer.DeleteKey(id);
        // A server entry's share record is deleted with it, so no record outlives its entry.
        m_mapShareData.DeleteKey(id);
        break;
    case ADRK_PCFAX:
        m_mapPcFax.DeleteKey(id);
        break;
    case ADRK_AIOFAXGROUP:
        m_mapAioFaxGroup.DeleteKey(id);
        break;
    case ADRK_AIOEMAILGROUP:
        m_mapAioEmailGroup.DeleteKey(id);
        break;
    case ADRK_PCFAXGROUP:
        m_mapPcFaxGroup.DeleteKey(id);
        break;
    default:
        break;
    }
}

void CAdrData::RemoveAll(WORD kind)
{
    // There is no case for either PC-fax kind, so those maps are never emptied here.
    switch (kind)
    {
    case ADRK_AIOFAX:
        m_mapAioFax.DeleteAll();
        break;
    case ADRK_AIOEMAIL:
        m_mapAioEmail.DeleteAll();
        break;
    case ADRK_AIOSERVER:
        m_mapAioServer.DeleteAll();
        m_mapShareData.DeleteAll();
        break;
    case ADRK_AIOFAXGROUP:
        m_mapAioFaxGroup.DeleteAll();
        break;
    case ADRK_AIOEMAILGROUP:
        m_mapAioEmailGroup.DeleteAll();
        break;
    default:
        break;
    }
}

void CAdrData::Copy(CAdrData* dst, const CAdrData* src, WORD kinds)
{
    Require(src);
    Require(dst);
    // A book copied onto itself is left unchanged.
    if (dst == src)
        return;
    if (kinds & ADRK_AIOFAX)
        Overlay(dst->m_mapAioFax, src->m_mapAioFax);
    if (kinds & ADRK_AIOEMAIL)
        Overlay(dst->m_mapAioEmail, src->m_mapAioEmail);
    if (kinds & ADRK_AIOSERVER)
    {
        // Server entries go through SetAioServer so each brings its share record; when src has
        // none under that ID, dst's record under it is deleted.
        for (InRange<CAdrMemberAioServer> it(src->m_mapAioServer); !it.Done(); it.Next())
            dst->SetAioServer(it.Entry(), src->m_mapShareData.Lookup(it.Id()));
    }
    if (kinds & ADRK_PCFAX)
        Overlay(dst->m_mapPcFax, src->m_mapPcFax);
    if (kinds & ADRK_AIOFAXGROUP)
        Overlay(dst->m_mapAioFaxGroup, src->m_mapAioFaxGroup);
    if (kinds & ADRK_AIOEMAILGROUP)
        Overlay(dst->m_mapAioEmailGroup, src->m_mapAioEmailGroup);
    if (kinds & ADRK_PCFAXGROUP)
        Overlay(dst->m_mapPcFaxGroup, src->m_mapPcFaxGroup);
    if (kinds & ADRK_SUBCOMM)
        dst->m_subComm = src->m_subComm;
}

void CAdrData::MarkChangedEntries(CAdrData* data, const CAdrData* base)
{
    Require(base);
    Require(data);
    // A book compared with itself has no changed entries.
    if (data == base)
        return;
    Mark(data->m_mapAioFax, base->m_mapAioFax);
    Mark(data->m_mapAioEmail, base->m_mapAioEmail);
    for (InRange<CAdrMemberAioServer> it(data->m_mapAioServer); !it.Done(); it.Next())
    {
        const CAdrMemberAioServer* pBase = base->m_mapAioServer.Lookup(it.Id());
        if (!pBase || !it.Entry()->IsEqual(pBase))
        {
            // A changed server entry is stored again without its share record;
            // the history binds the records again after an import or restore.
            it.Entry()->m_bChanged = 1;
            // Only the share map is changed here, not the server map being walked, so the walk
            // goes on safely.
            data->m_mapShareData.DeleteKey(it.Id());
        }
    }
    Mark(data->m_mapPcFax, base->m_mapPcFax);
    Mark(data->m_mapAioFaxGroup, base->m_mapAioFaxGroup);
    Mark(data->m_mapAioEmailGroup, base->m_mapAioEmailGroup);
    Mark(data->m_mapPcFaxGroup, base->m_mapPcFaxGroup);
}

int CAdrData::GetFreeId(WORD mode, const CAdrData* data, WORD kind)
{
    if (!data)
        return -1;
    switch (kind)
    {
    case ADRK_AIOFAX:
        return FreeId(mode, data->m_mapAioFax);
    case ADRK_AIOEMAIL:
        return FreeId(mode, data->m_mapAioEmail);
    case ADRK_AIOSERVER:
        return FreeId(mode, data->m_mapAioServer);
    case ADRK_AIOFAXGROUP:
        return FreeId(mode, data->m_mapAioFaxGroup);
    case ADRK_AIOEMAILGROUP:
        return FreeId(mode, data->m_mapAioEmailGroup);
    case ADRK_PCFAXGROUP:
        return FreeId(mode, data->m_mapPcFaxGroup);
    default:
        // ADRK_PCFAX and any unknown kind have no automatic IDs.
        return -1;
    }
}

int CAdrData::CountFreeIds(WORD mode, const CAdrData* data, WORD kind)
{
    if (!data)
        return 0;
    switch (kind)
    {
    case ADRK_AIOFAX:
        return CountFree(mode, data->m_mapAioFax);
    case ADRK_AIOEMAIL:
        return CountFree(mode, data->m_mapAioEmail);
    case ADRK_AIOSERVER:
        return CountFree(mode, data->m_mapAioServer);
    case ADRK_PCFAX:
        return CountFree(mode, data->m_mapPcFax);
    case ADRK_AIOFAXGROUP:
        return CountFree(mode, data->m_mapAioFaxGroup);
    case ADRK_AIOEMAILGROUP:
        return CountFree(mode, data->m_mapAioEmailGroup);
    default:
        // ADRK_PCFAXGROUP has no case here and counts as 0.
        return 0;
    }
}

BOOL CAdrData::IsEqualAioFax(const CAdrData* a, const CAdrData* b)
{
    Require(a);
    Require(b);
    // Both the members and the groups must match; the && stops at the first part that differs.
    return SameEntries(a->m_mapAioFax, b->m_mapAioFax) &&
           SameEntries(a->m_mapAioFaxGroup, b->m_mapAioFaxGroup);
}

BOOL CAdrData::IsEqualAioEmail(const CAdrData* a, const CAdrData* b)
{
    Require(a);
    Require(b);
    return SameEntries(a->m_mapAioEmail, b->m_mapAioEmail) &&
           SameEntries(a->m_mapAioEmailGroup, b->m_mapAioEmailGroup);
}

BOOL CAdrData::IsEqualAioServer(const CAdrData* a, const CAdrData* b)
{
    Require(a);
    Require(b);
    // Share records are not part of the comparison.
    return SameEntries(a->m_mapAioServer, b->m_mapAioServer);
}

BOOL CAdrData::IsEqualPcFax(const CAdrData* a, const CAdrData* b)
{
    Require(a);
    Require(b);
    return SameEntries(a->m_mapPcFax, b->m_mapPcFax) &&
           SameEntries(a->m_mapPcFaxGroup, b->m_mapPcFaxGroup);
}

BOOL CAdrData::IsEqualSubComm(const CAdrData* a, const CAdrData* b)
{
    Require(a);
    Require(b);
    return a->m_subComm.IsEqual(&b->m_subComm);
}
