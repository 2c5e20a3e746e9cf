// Copy, paste and drop of entries through the document's internal
// clipboard, and members added to a group.
#include "app/doc/DocClipboard.h"
#include "app/doc/DocRoadKinds.h"
#include "data/AdrCommandState.h"
#include "data/AdrHistoryRecord.h"
#include "res/MsgHook.h"
#include "res/StringIds.h"

namespace
{

// What paste and add-to-group need to know of one kind family, by its
// member class (paste) or its group class (add): the same books the edit
// roads use.
template <class T> struct Family;
template <> struct Family<CAdrMemberAioFax> : vlr_roads::FaxBook
{
};
template <> struct Family<CAdrGroupAioFax> : vlr_roads::FaxBook
{
};
template <> struct Family<CAdrMemberAioEmail> : vlr_roads::EmailBook
{
};
template <> struct Family<CAdrGroupAioEmail> : vlr_roads::EmailBook
{
};
// PC-fax entries are never pasted, only added to PC-fax groups.
template <> struct Family<CAdrGroupPcFax> : vlr_roads::PcFaxBook
{
};

template <class TMap> std::vector<WORD> HeldIds(const TMap& map)
{
    std::vector<WORD> ids;
    for (const auto& [id, pEntry] : map)
        if (pEntry)
            ids.push_back(id);
    return ids;
}

template <class TMap> bool HoldsAny(const TMap& map)
{
    return !HeldIds(map).empty();
}

// The family a paste on the node takes from the chosen entries (NODE_FAX,
// NODE_EMAIL or NODE_SERVER), 0 when it takes nothing: on the root one
// family only, the first found; PC-fax entries never.
WORD FamilyToPaste(const CAdrData& chosen, WORD nodeType)
{
    const bool fax = HoldsAny(chosen.m_mapAioFax) || HoldsAny(chosen.m_mapAioFaxGroup);
    const bool email = HoldsAny(chosen.m_mapAioEmail) || HoldsAny(chosen.m_mapAioEmailGroup);
    const bool server = HoldsAny(chosen.m_mapAioServer);
    switch (nodeType)
    {
    case NODE_ROOT:
    case NODE_DEVICE:
        return fax ? NODE_FAX : email ? NODE_EMAIL : server ? NODE_SERVER : 0;
    case NODE_FAX:
        return fax ? NODE_FAX : 0;
    case NODE_EMAIL:
        return email ? NODE_EMAIL : 0;
    case NODE_SERVER:
        return server ? NODE_SERVER : 0;
    default:
        return 0;
    }
}

// Keeps only the members that still name the speed dial or address they
// named when they were copied: held now, held then, and unchanged since.
template <class TGroup, class TMap>
void KeepUnchangedMembers(TGroup& group, const TMap& now, const TMap& then)
{
    for (WORD id : std::vector<WORD>(group.m_mapMembers.begin(), group.m_mapMembers.end()))
    {
        const auto* pNow = now.Lookup(id);
        const auto* pThen = then.Lookup(id);
        if (!pNow || !pThen || !pNow->IsEqual(pThen))
            group.RemoveMember(id);
    }
}
} // namespace

CDocClipboard::CDocClipboard(CDocState& state) : m_state(state) {}

bool CDocClipboard::CanCopy() const
{
    return m_state.m_pViews && m_state.m_pViews->IsListViewActive() &&
           IsSelectionOneKind(m_state.m_pViews->GetSelectedKeys());
}

bool CDocClipboard::CanPaste() const
{
    // Pasting goes to the tree's node, so it is offered only while the user
    // works in the tree or the list: not from the detail pane.
    return m_state.m_pViews &&
           (m_state.m_pViews->IsListViewActive() || m_state.m_pViews->IsTreeViewActive()) &&
           HasDataForTreeNode(&m_state.m_clipboard.m_chosen, m_state.m_bDeviceDataLoaded,
                              m_state.m_pViews->GetSelectedNodeType()) &&
           // PC-fax entries alone count for the node but are never pasted.
           FamilyToPaste(m_state.m_clipboard.m_chosen, m_state.m_pViews->GetSelectedNodeType());
}

void CDocClipboard::OnEditCopy()
{
    CopyToClipboard(&m_state.m_clipboard);
}

void CDocClipboard::OnEditPaste()
{
    const WORD node = m_state.m_pViews ? m_state.m_pViews->GetSelectedNodeType() : WORD(NODE_NONE);
    Paste(nullptr, node);
}

WORD CDocClipboard::GetIdAssignMode() const
{
    // Without settings, the missing record's default: smallest free IDs.
    _CONFIGDATA config;
    config.nIdAssign = 1;
    m_state.m_userInfo.LoadConfig(&config);
    return config.nIdAssign == 1 ? ADR_ID_LOWEST_FREE : ADR_ID_ABOVE_TOP;
}

BOOL CDocClipboard::CopyToClipboard(CAdrClipData* pClip)
{
    if (!pClip)
        return 0;
    for (CAdrData* pData : {&pClip->m_chosen, &pClip->m_source})
    {
        pData->m_mapAioFax.DeleteAll();
        pData->m_mapAioEmail.DeleteAll();
        pData->m_mapAioServer.DeleteAll();
        pData->m_mapPcFax.DeleteAll();
        pData->m_mapAioFaxGroup.DeleteAll();
        pData->m_mapAioEmailGroup.DeleteAll();
        pData->m_mapPcFaxGroup.DeleteAll();
        pData->m_mapShareData.DeleteAll();
    }
    if (!m_state.m_history.GetCurrent(&pClip->m_source) || !m_state.m_pViews)
        return 0;
    m_state.m_pViews->GetSelectedData(&pClip->m_source, &pClip->m_chosen);
    return 1;
}

BOOL CDocClipboard::Paste(const CAdrClipData* pSource, WORD nodeType)
{
    if (!m_state.m_pViews)
        return 0;
    const CAdrClipData& source = pSource ? *pSource : m_state.m_clipboard;
    const CAdrData& chosen = source.m_chosen;

    CAdrData before;
    m_state.m_history.GetCurrent(&before);
    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return 0;

    WORD pasted = 0; // the node of the family pasted
    switch (FamilyToPaste(chosen, nodeType))
    {
    case NODE_FAX:
        pasted = PasteFaxEntries(before, source) ? NODE_FAX : 0;
        break;
    case NODE_EMAIL:
        pasted = PasteEmailEntries(before, source) ? NODE_EMAIL : 0;
        break;
    case NODE_SERVER:
        pasted = PasteServerEntries(before, source) ? NODE_SERVER : 0;
        break;
    default:
        break;
    }

    if (record.End())
    {
        if (pasted)
            m_state.m_bDeviceDataModified = 1;
        ShowRecordedChange(pasted, before);
    }
    return 1;
}

BOOL CDocClipboard::PasteFaxEntries(const CAdrData& before, const CAdrClipData& source)
{
    return PasteFamily<CAdrMemberAioFax>(before, source);
}

BOOL CDocClipboard::PasteEmailEntries(const CAdrData& before, const CAdrClipData& source)
{
    return PasteFamily<CAdrMemberAioEmail>(before, source);
}

template <class TMember>
BOOL CDocClipboard::PasteFamily(const CAdrData& before, const CAdrClipData& source)
{
    using F = Family<TMember>;
    using TGroup = typename F::Group;
    const auto& members = source.m_chosen.*F::members;
    const auto& groups = source.m_chosen.*F::groups;

    // Speed dials and groups are counted together: neither is pasted when
    // one of them does not fit.
    const WORD mode = GetIdAssignMode();
    const std::vector<WORD> memberIds = HeldIds(members);
    const std::vector<WORD> groupIds = HeldIds(groups);
    if (memberIds.size() > size_t(CAdrData::CountFreeIds(mode, &before, F::MEMBER_KIND)) ||
        groupIds.size() > size_t(CAdrData::CountFreeIds(mode, &before, F::GROUP_KIND)))
    {
        VlrMessageBox(IDS_MAX_DATA_EXCEEDED, wxOK);
        return 0;
    }

    bool recorded = false;
    for (WORD id : memberIds)
    {
        TMember copy(members.Lookup(id));
        if ((m_state.m_history.*F::assignMember)(&copy, mode))
            recorded |= (m_state.m_history.*F::recordMember)(&copy) != 0;
    }
    for (WORD id : groupIds)
    {
        TGroup copy(groups.Lookup(id));
        if (!(m_state.m_history.*F::assignGroup)(&copy, mode))
            continue;
        // The members point at the entries as they are stored, not at the
        // copies pasted just now.
        KeepUnchangedMembers(copy, before.*F::members, source.m_source.*F::members);
        recorded |= (m_state.m_history.*F::recordGroup)(&copy) != 0;
    }
    return recorded;
}

BOOL CDocClipboard::PasteServerEntries(const CAdrData& before, const CAdrClipData& source)
{
    const auto& servers = source.m_chosen.m_mapAioServer;
    const WORD mode = GetIdAssignMode();
    const std::vector<WORD> ids = HeldIds(servers);
    if (ids.size() > size_t(CAdrData::CountFreeIds(mode, &before, ADRK_AIOSERVER)))
    {
        VlrMessageBox(IDS_MAX_DATA_EXCEEDED, wxOK);
        return 0;
    }
    bool recorded = false;
    for (WORD id : ids)
    {
        CAdrMemberAioServer copy(servers.Lookup(id));
        // A pasted server entry shares no folder.
        if (m_state.m_history.AssignFreeAioServerId(&copy, mode))
            recorded |= m_state.m_history.RecordAioServer(&copy, nullptr) != 0;
    }
    return recorded;
}

BOOL CDocClipboard::DropMembersOnGroup(const CAdrClipData* pSource, AdrEntryKey groupKey)
{
    const CAdrData& chosen = (pSource ? *pSource : m_state.m_clipboard).m_chosen;
    const WORD groupKind = AdrKeyKind(groupKey);
    if (groupKind & ADRK_PCFAXGROUP)
        AddMembersToPcFaxGroup(HeldIds(chosen.m_mapPcFax), groupKey);
    else if (groupKind & ADRK_AIOFAXGROUP)
        AddMembersToFaxGroup(HeldIds(chosen.m_mapAioFax), groupKey);
    else if (groupKind & ADRK_AIOEMAILGROUP)
        AddMembersToEmailGroup(HeldIds(chosen.m_mapAioEmail), groupKey);
    return 1;
}

BOOL CDocClipboard::AddMembersToFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
{
    return AddMembersToGroup<CAdrGroupAioFax>(memberIds, groupKey);
}

BOOL CDocClipboard::AddMembersToEmailGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
{
    return AddMembersToGroup<CAdrGroupAioEmail>(memberIds, groupKey);
}

BOOL CDocClipboard::AddMembersToPcFaxGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
{
    return AddMembersToGroup<CAdrGroupPcFax>(memberIds, groupKey);
}

template <class TGroup>
BOOL CDocClipboard::AddMembersToGroup(const std::vector<WORD>& memberIds, AdrEntryKey groupKey)
{
    using F = Family<TGroup>;
    using TMember = typename F::Entry;

    CAdrData before;
    m_state.m_history.GetCurrent(&before);
    const TGroup* pStored = (before.*F::groups).Lookup(AdrKeyId(groupKey));
    if (!pStored)
        return 0;
    TGroup group(pStored);

    // Only members that exist join: an ID whose entry has gone since it was
    // chosen would leave the group pointing at nothing.
    std::vector<const TMember*> joining;
    for (WORD id : memberIds)
    {
        const TMember* pMember = (before.*F::members).Lookup(id);
        if (!pMember || group.IsMember(id))
            continue;
        bool repeated = false;
        for (const TMember* p : joining)
            repeated |= p == pMember;
        if (!repeated)
            joining.push_back(pMember);
    }
    if (joining.empty())
        return 0;
    if (group.GetFreeMemberCount() < joining.size())
    {
        VlrMessageBox(joining.size() == 1 ? IDS_GROUP_FULL : IDS_MAX_DATA_EXCEEDED, wxOK);
        return 0;
    }

    CAdrHistoryRecord record(m_state.m_history);
    if (!record.IsOpen())
        return 0;
    for (const TMember* pMember : joining)
    {
        group.AddMember(pMember->GetId());
        // Recording the member again marks it as changed.
        TMember copy(pMember);
        vlr_roads::StampNow(copy);
        (m_state.m_history.*F::recordMember)(&copy);
    }
    vlr_roads::StampNow(group);
    (m_state.m_history.*F::recordGroup)(&group);
    if (!record.End())
        return 0;
    if constexpr (F::DEVICE)
        m_state.m_bDeviceDataModified = 1;
    // PC-fax entries are listed only under the root, so adding leaves the
    // tree's selection alone.
    ShowRecordedChange(F::DEVICE ? F::NODE : 0, before);
    return 1;
}

void CDocClipboard::ShowRecordedChange(WORD kindNode, const CAdrData& before)
{
    if (!m_state.m_pViews)
        return;
    if (kindNode != 0)
    {
        const WORD selected = m_state.m_pViews->GetSelectedNodeType();
        if (selected != NODE_ROOT && selected != kindNode)
            m_state.m_pViews->SelectNode(kindNode);
    }
    m_state.m_pViews->UpdateChangedEntries(m_state.m_history.GetCurrentData(), &before);
}

void CDocClipboard::DropSelectionOnGroup(AdrEntryKey groupKey)
{
    CAdrClipData payload;
    if (CopyToClipboard(&payload))
        DropMembersOnGroup(&payload, groupKey);
}

void CDocClipboard::DropSelectionOnNode(WORD nodeType)
{
    CAdrClipData payload;
    if (!CopyToClipboard(&payload))
        return;
    Paste(&payload, nodeType);
    // PC-fax speed dials dropped on the Fax node show that node, where they
    // are listed with the device's speed dials.
    const WORD selected =
        m_state.m_pViews ? m_state.m_pViews->GetSelectedNodeType() : WORD(NODE_NONE);
    if (m_state.m_pViews && selected != NODE_ROOT && selected != NODE_FAX && nodeType == NODE_FAX &&
        HoldsAny(payload.m_chosen.m_mapPcFax))
        m_state.m_pViews->SelectNode(NODE_FAX);
}
