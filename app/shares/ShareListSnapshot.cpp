#include "app/shares/ShareListSnapshot.h"

#include <algorithm>

CShareListSnapshot::Scope::Scope(CShareListSnapshot& snapshot) : m_snapshot(snapshot)
{
    m_snapshot.m_bKeeping = true;
    m_snapshot.m_bListed = false;
    m_snapshot.m_shares.HoldConfiguration(true);
}

CShareListSnapshot::Scope::~Scope()
{
    m_snapshot.m_shares.HoldConfiguration(false);
    m_snapshot.m_bKeeping = false;
    m_snapshot.m_bListed = false;
    m_snapshot.m_arrShares.clear();
}

int CShareListSnapshot::ListOwnShares(std::vector<ShareEntry>& shares)
{
    if (!m_bKeeping)
        return m_shares.ListOwnShares(shares);
    if (!m_bListed)
    {
        m_nListResult = m_shares.ListOwnShares(m_arrShares);
        m_bListed = true;
    }
    shares = m_arrShares;
    return m_nListResult;
}

int CShareListSnapshot::AddShare(const std::string& name, const std::string& path,
                                 const std::string& remark, const std::string& account)
{
    const int r = m_shares.AddShare(name, path, remark, account);
    // A failure may have left anything behind: the next listing asks again.
    if (r != SHARE_OK || m_nListResult != SHARE_OK)
        m_bListed = false;
    else if (m_bListed)
    {
        ShareEntry added{name, path, {account}};
        added.bOwn = true;
        m_arrShares.push_back(std::move(added));
    }
    return r;
}

int CShareListSnapshot::DeleteShare(const std::string& name)
{
    const int r = m_shares.DeleteShare(name);
    if (!m_bListed)
        return r;
    // The name as the listing has it is the one deleted; any other the
    // service may take another way, so the listing is asked again.
    auto listed = std::find_if(m_arrShares.begin(), m_arrShares.end(),
                               [&](const ShareEntry& share) { return share.strName == name; });
    if (r != SHARE_OK || m_nListResult != SHARE_OK || listed == m_arrShares.end())
        m_bListed = false;
    else
        m_arrShares.erase(listed);
    return r;
}
