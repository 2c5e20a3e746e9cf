/*
 * Holds the group behaviour that every group kind shares: the ID range check, the display texts,
 * the two-way membership difference, capacity-limited adding, and the copy and compare that
 * CAdrGroupOf runs with each kind's member range. The PC-fax group extends the shared copy with
 * its updated-on time.
 */
#include "data/AdrGroup.h"

#include "data/AdrTimeText.h"
#include "res/StringFormat.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <algorithm>
#include <iterator>

void CAdrGroup::CheckId(WORD id, WORD maxId)
{
    // The unsigned wrap accepts exactly 1..maxId. With maxId 6, id 6 gives 5 and passes, id 7
    // gives 6 and throws, and id 0 wraps to 65535 and throws.
    if (static_cast<WORD>(id - 1) >= maxId)
        throw ADR_THROW_INVALID;
}

wxString CAdrGroup::GetIdText() const
{
    // Zero-padded to three digits, so 7 shows as "007".
    return wxString::Format("%03d", static_cast<int>(m_wId));
}

wxString CAdrGroup::GetMemberCountText() const
{
    wxString format;
    if (!VlrLoadString(IDS_MEMBER_COUNT, format))
        return wxString();
    return VlrFormat(format, {static_cast<long>(GetMemberCount())});
}

int CAdrGroup::GetMembershipDifference(const CAdrGroup* group, const CAdrGroup* other,
                                       std::vector<WORD>& out)
{
    // The null test comes before the clear, so `out` is untouched on failure.
    if (!group || !other)
        return 0;
    out.clear();
    // set_difference needs both ranges ascending, which the member set keeps. For example, {1,3,5}
    // against {3,4} gives 1 and 5, and then 4.
    std::set_difference(group->m_mapMembers.begin(), group->m_mapMembers.end(),
                        other->m_mapMembers.begin(), other->m_mapMembers.end(),
                        std::back_inserter(out));
    std::set_difference(other->m_mapMembers.begin(), other->m_mapMembers.end(),
                        group->m_mapMembers.begin(), group->m_mapMembers.end(),
                        std::back_inserter(out));
    return 1;
}

// A copy does not test the capacity, so a group may hold more members than
// it could take; it then has no room left rather than a wrapped-around count.
WORD CAdrGroup::FreeBelow(WORD capacity) const
{
    // For example, with capacity 30 and 32 members this gives 0 rather than a wrapped value.
    return GetMemberCount() < capacity ? static_cast<WORD>(capacity - GetMemberCount()) : 0;
}

void CAdrGroup::AddBelowCapacity(WORD memberId, WORD capacity)
{
    if (m_mapMembers.size() < capacity)
        m_mapMembers.insert(memberId);
}

void CAdrGroup::CopyCommon(const CAdrGroup* pSrc, WORD memberMaxId)
{
    if (!pSrc)
        throw ADR_THROW_INVALID;
    if (pSrc == this)
        return;
    // The ID is set first, so a range throw leaves the name and members as they were.
    SetId(pSrc->m_wId);
    m_strName = pSrc->m_strName;
    // Only IDs 1..memberMaxId are taken. For example, members {0,5,120} with a maximum of 99
    // become {5}.
    m_mapMembers.assign(pSrc->m_mapMembers.lower_bound(1),
                        pSrc->m_mapMembers.upper_bound(memberMaxId));
    m_bChanged = pSrc->m_bChanged;
}

BOOL CAdrGroup::IsEqualCommon(const CAdrGroup* pOther, WORD memberMaxId) const
{
    if (!pOther)
        throw ADR_THROW_INVALID;
    if (pOther == this)
        return 1;
    if (m_wId != pOther->m_wId || m_strName != pOther->m_strName)
        return 0;
    auto a = m_mapMembers.lower_bound(1);
    auto aEnd = m_mapMembers.upper_bound(memberMaxId);
    auto b = pOther->m_mapMembers.lower_bound(1);
    auto bEnd = pOther->m_mapMembers.upper_bound(memberMaxId);
    // The four-iterator form also requires equal lengths.
    return std::equal(a, aEnd, b, bEnd) ? 1 : 0;
}

// ---- PC-fax group ----

void CAdrGroupPcFax::Copy(const CAdrGroup* pSrc)
{
    CAdrGroupOf::Copy(pSrc);
    // The time is copied only from a PC-fax source, and only after the shared copy has not thrown.
    if (auto p = dynamic_cast<const CAdrGroupPcFax*>(pSrc))
        m_tUpdatedOn = p->m_tUpdatedOn;
}

wxString CAdrGroupPcFax::GetUpdatedOnText() const
{
    return FormatUpdatedOn(m_tUpdatedOn);
}
