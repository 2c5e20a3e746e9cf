/*
 * Decides whether commands apply, from the member kinds the selected keys carry and from which
 * maps of a book are non-empty for a given tree node type.
 */
#include "data/AdrCommandState.h"

#include "data/AdrData.h"

namespace
{
// The member kind a row stands for; fax and PC-fax speed dials share one
// section. 0 when the key carries no kind.
WORD SectionOf(AdrEntryKey key)
{
    // The low byte is tried first; when it is zero the kind's high byte is used instead, so keys
    // that carry their member kind in either byte map to one section. PC-fax is then folded into
    // AIO fax.
    WORD kind = AdrKeyKind(key);
    WORD member = kind & 0x00FF;
    if (member == 0)
        member = static_cast<WORD>((kind & 0xFF00) >> 8);
    if (member == ADRK_PCFAX)
        member = ADRK_AIOFAX;
    return member;
}
} // namespace

BOOL IsSelectionOneKind(const std::vector<AdrEntryKey>& selectedKeys)
{
    if (selectedKeys.empty())
        return 0;
    if (selectedKeys.size() == 1)
        return 1;
    WORD previous = 0;
    for (AdrEntryKey key : selectedKeys)
    {
        WORD section = SectionOf(key);
        // A key without a kind neither sets nor breaks the run, so it takes the kind of the row
        // before; a leading kindless key is simply skipped.
        if (section == 0)
            continue;
        if (previous != 0 && section != previous)
            return 0;
        previous = section;
    }
    return 1;
}

BOOL HasDataForTreeNode(const CAdrData* data, BOOL online, WORD node)
{
    if (!data)
        return 0;
    // A kind counts as present when its members or its groups are non-empty; server entries have
    // no groups.
    bool fax = !data->m_mapAioFax.empty() || !data->m_mapAioFaxGroup.empty();
    bool pcFax = !data->m_mapPcFax.empty() || !data->m_mapPcFaxGroup.empty();
    bool email = !data->m_mapAioEmail.empty() || !data->m_mapAioEmailGroup.empty();
    bool server = !data->m_mapAioServer.empty();
    switch (node)
    {
    case NODE_ROOT:
        return fax || pcFax || email || server;
    case NODE_PCFAX:
        return fax || pcFax;
    default:
        break;
    }
    // The root and PC-fax nodes were answered above whatever `online` is; every other node type
    // needs it.
    if (!online)
        return 0;
    switch (node)
    {
    case NODE_DEVICE:
        return fax || email || server;
    case NODE_FAX:
        return fax || pcFax;
    case NODE_EMAIL:
        return email;
    case NODE_SERVER:
        return server;
    default:
        return 0;
    }
}
