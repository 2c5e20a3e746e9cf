/*
 * Cleans and checks single address-book records of each kind against the limits in RecordKind.
 * Normalize rewrites text fields and member arrays in place, and IsValid only reads them. IsValid
 * refuses a group with non-zero data in its unused member slots, so such a group passes only after
 * Normalize. Packed member arrays are copied to aligned locals before they are read or cleared.
 */
#include "DlnkBook.h"

#include "DlnkText.h"

namespace dlnk
{
namespace
{
template <class R> bool IdInRange(const R& r)
{
    // IDs start at 1: for a fax speed dial, 1 to 99 pass and 0 and 100 fail.
    return r.wId >= 1 && r.wId <= RecordKind<R>::kMaxId;
}

template <std::size_t N> void ClearUnusedMembers(uint16_t count, uint16_t (&members)[N])
{
    // A count at or above N clears nothing; the count itself is not checked here.
    for (std::size_t i = count; i < N; ++i)
        members[i] = 0;
}

template <std::size_t N>
bool MembersValid(uint16_t count, const uint16_t (&members)[N], uint16_t maxMemberId)
{
    if (count > N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
    {
        // Used slots must name an ID of the member kind and unused slots must be zero. With count
        // 2, {5, 99, 0, ...} passes for a fax group and {5, 0, ...} fails.
        if (i < count && (members[i] < 1 || members[i] > maxMemberId))
            return false;
        if (i >= count && members[i] != 0)
            return false;
    }
    return true;
}
} // namespace

// Packed members: copied out and back so that no reference to a possibly
// unaligned field is formed.
#define DLNK_NORMALIZE(r, field) NormalizeField((r).field, sizeof((r).field) / 2)
// Both macros pass the field's width in two-byte characters: an 80-byte field gives 40.
#define DLNK_CLEAN(r, field) IsCleanField((r).field, sizeof((r).field) / 2)

void Normalize(DLNK_FAX& r)
{
    DLNK_NORMALIZE(r, szName);
    DLNK_NORMALIZE(r, szFaxNumber);
}

void Normalize(DLNK_EMAIL& r)
{
    DLNK_NORMALIZE(r, szName);
    DLNK_NORMALIZE(r, szAddress);
}

void Normalize(DLNK_FAXGROUP& r)
{
    DLNK_NORMALIZE(r, szName);
    uint16_t members[DLNK_FAXGROUP_MEMBERS];
    std::memcpy(members, r.awMembers, sizeof members);
    ClearUnusedMembers(r.wMemberCount, members);
    std::memcpy(r.awMembers, members, sizeof members);
}

void Normalize(DLNK_EMAILGROUP& r)
{
    DLNK_NORMALIZE(r, szName);
    uint16_t members[DLNK_EMAILGROUP_MEMBERS];
    std::memcpy(members, r.awMembers, sizeof members);
    ClearUnusedMembers(r.wMemberCount, members);
    std::memcpy(r.awMembers, members, sizeof members);
}

void Normalize(DLNK_SERVERADDRESS& r)
{
    DLNK_NORMALIZE(r, szName);
    DLNK_NORMALIZE(r, szServer);
    DLNK_NORMALIZE(r, szLoginName);
    DLNK_NORMALIZE(r, szLoginPassword);
    DLNK_NORMALIZE(r, szPath);
    DLNK_NORMALIZE(r, szShareName);
}

void Normalize(DLNK_MYFAX& r)
{
    DLNK_NORMALIZE(r, szName);
    DLNK_NORMALIZE(r, szFaxNumber);
    DLNK_NORMALIZE(r, szExtra1);
    DLNK_NORMALIZE(r, szExtra2);
    // The reserved bytes are zeroed here because IsValid refuses any non-zero reserved byte.
    std::memset(r.abReserved, 0, sizeof r.abReserved);
}

bool IsValid(const DLNK_FAX& r)
{
    return IdInRange(r) && DLNK_CLEAN(r, szName) && DLNK_CLEAN(r, szFaxNumber);
}

bool IsValid(const DLNK_EMAIL& r)
{
    return IdInRange(r) && DLNK_CLEAN(r, szName) && DLNK_CLEAN(r, szAddress);
}

bool IsValid(const DLNK_FAXGROUP& r)
{
    uint16_t members[DLNK_FAXGROUP_MEMBERS];
    std::memcpy(members, r.awMembers, sizeof members);
    return IdInRange(r) && DLNK_CLEAN(r, szName) &&
           MembersValid(r.wMemberCount, members, RecordKind<DLNK_FAX>::kMaxId);
}

bool IsValid(const DLNK_EMAILGROUP& r)
{
    uint16_t members[DLNK_EMAILGROUP_MEMBERS];
    std::memcpy(members, r.awMembers, sizeof members);
    return IdInRange(r) && DLNK_CLEAN(r, szName) &&
           MembersValid(r.wMemberCount, members, RecordKind<DLNK_EMAIL>::kMaxId);
}

bool IsValid(const DLNK_SERVERADDRESS& r)
{
    // The transfer type must be one of the two server kinds, FTP or SMB.
    return IdInRange(r) && (r.byType == DLNK_SERVER_FTP || r.byType == DLNK_SERVER_SMB) &&
           DLNK_CLEAN(r, szName) && DLNK_CLEAN(r, szServer) && DLNK_CLEAN(r, szLoginName) &&
           DLNK_CLEAN(r, szLoginPassword) && DLNK_CLEAN(r, szPath) && DLNK_CLEAN(r, szShareName);
}

bool IsValid(const DLNK_MYFAX& r)
{
    for (unsigned char b : r.abReserved)
        if (b != 0)
            return false;
    return IdInRange(r) && DLNK_CLEAN(r, szName) && DLNK_CLEAN(r, szFaxNumber) &&
           DLNK_CLEAN(r, szExtra1) && DLNK_CLEAN(r, szExtra2);
}

} // namespace dlnk
