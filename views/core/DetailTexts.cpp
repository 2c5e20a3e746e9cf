/*
 * Turns one address-book entry into flat caption and value pairs. A builder for each kind looks up
 * the entry by the key's ID and appends its own fields. Members then get the groups that list
 * them, and groups get the members they hold. These lists are gathered in ascending ID order, then
 * sorted by collated name with a stable sort and appended by AppendDetailList. GetEntryDetail
 * picks the builder from the key's kind bits.
 */
#include "views/core/DetailTexts.h"

#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/core/TextCollator.h"

#include <algorithm>
#include <string>

namespace
{

void AddPair(wxArrayString& pairs, unsigned captionId, const wxString& value)
{
    // Each caption is followed by " : " and the value goes in the next slot, keeping the pairs
    // flat.
    pairs.Add(VlrLoadString(captionId) + " : ");
    pairs.Add(value);
}

wxString IdText(WORD id)
{
    // The ID is padded to three digits: 7 becomes "007". Wider IDs are not cut, so 1234 stays
    // "1234".
    return wxString::Format("%03d", static_cast<int>(id));
}

wxString Suffix(const CAdrMemberAioFax& m)
{
    return " (" + m.GetFaxNumber() + ")";
}
wxString Suffix(const CAdrMemberAioEmail& m)
{
    return " (" + m.GetAddress() + ")";
}
wxString Suffix(const CAdrMemberPcFax& m)
{
    return " (" + m.GetFaxNumber() + ")";
}

// The groups of a kind, by ascending ID, that list the member. An ID in a
// group that names no entry is a stale reference, not an end of the group:
// the test is by membership alone, so such an ID hides nothing.
template <class Group>
std::vector<_DETAILSORTIF> GroupsOf(const CAdrMap<Group>& groups, WORD memberId)
{
    std::vector<_DETAILSORTIF> items;
    for (const auto& [id, p] : groups)
        if (p && p->IsMember(memberId))
            items.push_back({id, p->GetName(), wxString()});
    return items;
}

// The members of a group that exist, in the group's own (ascending) order;
// IDs without an entry are skipped.
template <class Member>
std::vector<_DETAILSORTIF> MembersOf(const CAdrGroup& group, const CAdrMap<Member>& members)
{
    std::vector<_DETAILSORTIF> items;
    for (WORD id : group.m_mapMembers)
        if (const Member* p = members.Lookup(id))
            items.push_back({id, p->GetName(), Suffix(*p)});
    return items;
}
} // namespace

bool GetFaxMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrMemberAioFax* p = data.m_mapAioFax.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    AddPair(pairs, IDS_COLUMN_ID, IdText(p->m_wId));
    AddPair(pairs, IDS_COLUMN_NAME, p->GetName());
    AddPair(pairs, IDS_FAX_NUMBER, p->GetFaxNumber());
    auto groups = GroupsOf(data.m_mapAioFaxGroup, p->m_wId);
    AppendDetailList(groups, pairs, IDS_GROUPS, true);
    return true;
}

bool GetFaxGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrGroupAioFax* p = data.m_mapAioFaxGroup.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    AddPair(pairs, IDS_COLUMN_ID, IdText(p->m_wId));
    AddPair(pairs, IDS_GROUP_NAME, p->GetName());
    auto members = MembersOf(*p, data.m_mapAioFax);
    AppendDetailList(members, pairs, IDS_MEMBERS, true);
    return true;
}

bool GetEmailMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrMemberAioEmail* p = data.m_mapAioEmail.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    AddPair(pairs, IDS_COLUMN_ID, IdText(p->m_wId));
    AddPair(pairs, IDS_COLUMN_NAME, p->GetName());
    AddPair(pairs, IDS_EMAIL_ADDRESS, p->GetAddress());
    auto groups = GroupsOf(data.m_mapAioEmailGroup, p->m_wId);
    AppendDetailList(groups, pairs, IDS_GROUPS, true);
    return true;
}

bool GetEmailGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrGroupAioEmail* p = data.m_mapAioEmailGroup.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    AddPair(pairs, IDS_COLUMN_ID, IdText(p->m_wId));
    AddPair(pairs, IDS_GROUP_NAME, p->GetName());
    auto members = MembersOf(*p, data.m_mapAioEmail);
    AppendDetailList(members, pairs, IDS_MEMBERS, true);
    return true;
}

bool GetServerDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrMemberAioServer* p = data.m_mapAioServer.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    // The password and the transfer type are never shown.
    AddPair(pairs, IDS_COLUMN_ID, IdText(p->m_wId));
    AddPair(pairs, IDS_COLUMN_NAME, p->GetName());
    AddPair(pairs, IDS_SERVER_NAME, p->GetServerName());
    // The share name appears only for SMB servers. Every other server field is shown for all
    // types.
    if (p->m_wType == SERVER_TYPE_SMB)
        AddPair(pairs, IDS_SHARE_NAME, p->GetShareName());
    AddPair(pairs, IDS_PATH, p->GetPath());
    AddPair(pairs, IDS_LOGIN_NAME, p->GetLoginName());
    AddPair(pairs, IDS_PORT_NUMBER, wxString::Format("%d", static_cast<int>(p->m_wPort)));
    return true;
}

bool GetPcFaxMemberDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrMemberPcFax* p = data.m_mapPcFax.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    // PC-Fax entries show no ID line, and their lists are appended without ID prefixes.
    AddPair(pairs, IDS_COLUMN_NAME, p->GetName());
    AddPair(pairs, IDS_UPDATED_ON, p->GetUpdatedOnText());
    AddPair(pairs, IDS_FAX_NUMBER, p->GetFaxNumber());
    auto groups = GroupsOf(data.m_mapPcFaxGroup, p->m_wId);
    AppendDetailList(groups, pairs, IDS_GROUPS, false);
    return true;
}

bool GetPcFaxGroupDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    const CAdrGroupPcFax* p = data.m_mapPcFaxGroup.Lookup(AdrKeyId(key));
    if (!p)
        return false;
    AddPair(pairs, IDS_GROUP_NAME, p->GetName());
    AddPair(pairs, IDS_UPDATED_ON, p->GetUpdatedOnText());
    auto members = MembersOf(*p, data.m_mapPcFax);
    AppendDetailList(members, pairs, IDS_MEMBERS, false);
    return true;
}

bool GetEntryDetail(const CAdrData& data, wxArrayString& pairs, AdrEntryKey key)
{
    // Member kind bits are tested first as exact values. A key such as 0x00010005 goes to the fax
    // member builder, while 0x02000007 has no member bits and falls through to the e-mail group
    // builder.
    switch (key & 0x00FF0000)
    {
    case 0x00010000:
        return GetFaxMemberDetail(data, pairs, key);
    case 0x00020000:
        return GetEmailMemberDetail(data, pairs, key);
    case 0x00040000:
        return GetServerDetail(data, pairs, key);
    case 0x00080000:
        return GetPcFaxMemberDetail(data, pairs, key);
    default:
        break;
    }
    switch (key & 0xFF000000)
    {
    case 0x01000000:
        return GetFaxGroupDetail(data, pairs, key);
    case 0x02000000:
        return GetEmailGroupDetail(data, pairs, key);
    case 0x08000000:
        return GetPcFaxGroupDetail(data, pairs, key);
    default:
        return false;
    }
}

void SortDetailList(std::vector<_DETAILSORTIF>& items, const CTextCollator& collator)
{
    // With fewer than two items there is nothing to sort, so no collation key is made.
    if (items.size() < 2)
        return;
    struct Keyed
    {
        std::wstring key;
        _DETAILSORTIF item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (_DETAILSORTIF& item : items)
        keyed.push_back({collator.SortKey(item.strName), std::move(item)});
    // Equal keys keep their gathered order, which is ascending ID.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].item);
}

void SortDetailList(std::vector<_DETAILSORTIF>& items)
{
    SortDetailList(items, CTextCollator::UserDefault());
}

void AppendDetailList(std::vector<_DETAILSORTIF>& items, wxArrayString& pairs, unsigned titleId,
                      bool showIds)
{
    if (items.empty())
        return;
    SortDetailList(items);
    bool first = true;
    for (const _DETAILSORTIF& item : items)
    {
        // Only the first item gets the title. Items 3 "Sales" and 12 "Admin" give: title, "012.
        // Admin"; empty, "003. Sales".
        pairs.Add(first ? VlrLoadString(titleId) : wxString());
        first = false;
        const wxString text = item.strName + item.strSuffix;
        pairs.Add(showIds ? wxString::Format("%03d. %s", static_cast<int>(item.wID), text) : text);
    }
}
