// What the document's new and edit roads need to know of one book of
// members and groups (device fax, device e-mail, PC-fax): the entry and
// group classes, where the data set keeps them, how the history records
// them, which dialogs show them and which tree node lists them. Private to
// the roads' sources.
#pragma once

#include "data/AdrData.h"
#include "data/AdrHistory.h"
#include "data/AdrNodeType.h"
#include "app/doc/EntryDialogs.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

namespace vlr_roads
{
struct FaxBook
{
    using Entry = CAdrMemberAioFax;
    using Group = CAdrGroupAioFax;
    static constexpr WORD MEMBER_KIND = ADRK_AIOFAX;
    static constexpr WORD GROUP_KIND = ADRK_AIOFAXGROUP;
    static constexpr WORD NODE = NODE_FAX;
    static constexpr auto MemberDialog = &IEntryDialogs::EditFaxMember;
    static constexpr auto GroupDialog = &IEntryDialogs::EditFaxGroup;
    static const CAdrMap<Entry>& Members(const CAdrData& d) { return d.m_mapAioFax; }
    static const CAdrMap<Group>& Groups(const CAdrData& d) { return d.m_mapAioFaxGroup; }
    static int Record(CAdrHistory& h, const Entry* p) { return h.RecordAioFaxMember(p); }
    static int Record(CAdrHistory& h, const Group* p) { return h.RecordAioFaxGroup(p); }
    static constexpr bool DEVICE = true;
    static constexpr auto members = &CAdrData::m_mapAioFax;
    static constexpr auto groups = &CAdrData::m_mapAioFaxGroup;
    static constexpr auto assignMember = &CAdrHistory::AssignFreeAioFaxId;
    static constexpr auto assignGroup = &CAdrHistory::AssignFreeAioFaxGroupId;
    static constexpr auto recordMember = &CAdrHistory::RecordAioFaxMember;
    static constexpr auto recordGroup = &CAdrHistory::RecordAioFaxGroup;
};

struct EmailBook
{
    using Entry = CAdrMemberAioEmail;
    using Group = CAdrGroupAioEmail;
    static constexpr WORD MEMBER_KIND = ADRK_AIOEMAIL;
    static constexpr WORD GROUP_KIND = ADRK_AIOEMAILGROUP;
    static constexpr WORD NODE = NODE_EMAIL;
    static constexpr auto MemberDialog = &IEntryDialogs::EditEmailMember;
    static constexpr auto GroupDialog = &IEntryDialogs::EditEmailGroup;
    static const CAdrMap<Entry>& Members(const CAdrData& d) { return d.m_mapAioEmail; }
    static const CAdrMap<Group>& Groups(const CAdrData& d) { return d.m_mapAioEmailGroup; }
    static int Record(CAdrHistory& h, const Entry* p) { return h.RecordAioEmailMember(p); }
    static int Record(CAdrHistory& h, const Group* p) { return h.RecordAioEmailGroup(p); }
    static constexpr bool DEVICE = true;
    static constexpr auto members = &CAdrData::m_mapAioEmail;
    static constexpr auto groups = &CAdrData::m_mapAioEmailGroup;
    static constexpr auto assignMember = &CAdrHistory::AssignFreeAioEmailId;
    static constexpr auto assignGroup = &CAdrHistory::AssignFreeAioEmailGroupId;
    static constexpr auto recordMember = &CAdrHistory::RecordAioEmailMember;
    static constexpr auto recordGroup = &CAdrHistory::RecordAioEmailGroup;
};

// The PC-fax book never goes to the device, and its entries carry the time
// they last changed.
struct PcFaxBook
{
    using Entry = CAdrMemberPcFax;
    using Group = CAdrGroupPcFax;
    static constexpr WORD MEMBER_KIND = ADRK_PCFAX;
    static constexpr WORD GROUP_KIND = ADRK_PCFAXGROUP;
    static constexpr WORD NODE = NODE_PCFAX;
    static constexpr auto MemberDialog = &IEntryDialogs::EditPcFaxMember;
    static constexpr auto GroupDialog = &IEntryDialogs::EditPcFaxGroup;
    static const CAdrMap<Entry>& Members(const CAdrData& d) { return d.m_mapPcFax; }
    static const CAdrMap<Group>& Groups(const CAdrData& d) { return d.m_mapPcFaxGroup; }
    static int Record(CAdrHistory& h, const Entry* p) { return h.RecordPcFaxMember(p); }
    static int Record(CAdrHistory& h, const Group* p) { return h.RecordPcFaxGroup(p); }
    static constexpr bool DEVICE = false;
    static constexpr auto members = &CAdrData::m_mapPcFax;
    static constexpr auto groups = &CAdrData::m_mapPcFaxGroup;
    static constexpr auto recordMember = &CAdrHistory::RecordPcFaxMember;
    static constexpr auto recordGroup = &CAdrHistory::RecordPcFaxGroup;
};

// Stamps an entry of a book that keeps updated-on times; others have none.
template <class T> void StampNow(T& entry)
{
    if constexpr (requires { entry.m_tUpdatedOn; })
        entry.m_tUpdatedOn = static_cast<std::int64_t>(std::time(nullptr));
}

inline bool Contains(const std::vector<WORD>& ids, WORD id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace vlr_roads
