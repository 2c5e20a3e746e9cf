// The history's list of folder-share records and the binding of those
// records to the server entries of a book.
#include "data/AdrHistory.h"

#include <map>

namespace
{
void CopyList(const CAdrArray<CAdrShareData>& from, CAdrArray<CAdrShareData>& to)
{
    CAdrArray<CAdrShareData> copy;
    copy.reserve(from.size());
    for (const auto& p : from)
        copy.push_back(p ? std::make_unique<CAdrShareData>(p.get()) : nullptr);
    to.swap(copy);
}

template <class Follow> void RenumberTable(CTblMap& table, Follow follow)
{
    for (auto& [key, value] : table)
    {
        if (value != 0)
            value = follow(value);
    }
}

// The copies of records bound to a book's server entries carry numbers too.
template <class Follow> void RenumberRecords(CAdrData& data, Follow follow)
{
    for (auto& [id, p] : data.m_mapShareData)
    {
        if (p && p->m_wSeq != 0)
            p->m_wSeq = follow(p->m_wSeq);
    }
}
} // namespace

void CAdrHistory::AddShareData(const CAdrShareData* pRecord)
{
    m_bShareListLoaded = true;
    m_arrShareData.push_back(pRecord ? std::make_unique<CAdrShareData>(pRecord) : nullptr);
}

int CAdrHistory::GetShareList(CAdrArray<CAdrShareData>* pOut) const
{
    if (!pOut)
        return 0;
    CopyList(m_arrShareData, *pOut);
    return 1;
}

int CAdrHistory::SetShareList(const CAdrArray<CAdrShareData>* pList)
{
    if (!pList)
        return 0;
    if (pList != &m_arrShareData)
        CopyList(*pList, m_arrShareData);
    m_bShareListLoaded = false;
    return 1;
}

int CAdrHistory::IsShareOfServer(const CAdrShareData* pRecord, const CAdrMemberAioServer* pServer)
{
    if (!pRecord || !pServer)
        return 0;
    return pRecord->m_wServerId == pServer->m_wId &&
                   pRecord->m_strShareName == pServer->m_strShareName &&
                   pRecord->m_strPath == pServer->m_strPath &&
                   pRecord->m_strLoginName == pServer->m_strLoginName &&
                   pRecord->m_strPassword == pServer->m_strPassword
               ? 1
               : 0;
}

int CAdrHistory::LinkSharesToServers(CAdrData* data)
{
    if (!m_pPending || !m_pPendingTable || !data)
        return 0;
    CTblMap& table = *m_pPendingTable;

    // Numbering. Every table of the history, not only the pending one, may
    // name records by their earlier numbers (a deleted server entry keeps its
    // value until the save has dealt with its share, the extra list names
    // kept shares, and undo can go back past a save to a snapshot linked
    // before it). The values follow their records, so that no old number can
    // come to name an unrelated record once the list has shrunk; a value
    // whose record has left the list names none. Only a list just loaded from
    // the local data file, which was written in list order, carries no
    // earlier numbers: its values stay as they are.
    std::map<WORD, WORD> renumbered;
    WORD seq = 0;
    for (auto& p : m_arrShareData)
    {
        if (!p)
            continue;
        ++seq;
        if (p->m_wSeq != 0)
            renumbered.emplace(p->m_wSeq, seq); // the first record of a number is the one named
        p->m_wSeq = seq;
    }
    if (!m_bShareListLoaded)
    {
        auto follow = [&](WORD value) -> WORD
        {
            auto it = renumbered.find(value);
            return it == renumbered.end() ? 0 : it->second;
        };
        for (auto& t : m_arrTables)
            RenumberTable(*t, follow);
        RenumberTable(table, follow);
        for (auto& d : m_arrData)
            RenumberRecords(*d, follow);
        RenumberRecords(*m_pPending, follow);
    }
    m_bShareListLoaded = false;

    // Binding.
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        const CAdrMemberAioServer* pHeld = data->m_mapAioServer.Lookup(id);
        if (!pHeld)
            continue;
        CAdrMemberAioServer server(pHeld);
        const CAdrShareData* pMatch = nullptr;
        for (const auto& p : m_arrShareData)
        {
            if (IsShareOfServer(p.get(), &server))
            {
                pMatch = p.get();
                break;
            }
        }
        if (table.IsServerKey(id))
            table[id] = pMatch ? pMatch->m_wSeq : 0;
        try
        {
            data->SetAioServer(&server, pMatch);
        }
        catch (int&)
        {
            // Cannot happen: the entry was held under an ID in its range.
        }
    }
    return 1;
}
