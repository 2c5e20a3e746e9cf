/*
 * Plays a share service on a computer held entirely in public members, which a test fills in
 * beforehand and inspects afterwards. Each changing call first appends its line to `calls`, then
 * returns its scripted result if one is set, and only then acts on the members. Share names match
 * through SameName, while paths and account names must match exactly. Refused keeps the last
 * refusal in step for the operations that report one.
 */
#include "FakeShareService.h"

#include <algorithm>

bool CFakeShareService::CreatedWithPassword(const std::string& name,
                                            const std::string& password) const
{
    auto it = m_mapPasswords.find(name);
    return it != m_mapPasswords.end() && it->second == password;
}

// A line shorter than the prefix never matches; an empty prefix returns every line.
std::vector<std::string> CFakeShareService::CallsOf(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            out.push_back(c);
    return out;
}

bool CFakeShareService::SameName(const std::string& a, const std::string& b)
{
    // Only A to Z are folded; every other byte, UTF-8 included, must match exactly.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

int CFakeShareService::FindShare(const std::string& name, ShareEntry& found)
{
    // Reset first, so every failure hands back an empty entry.
    found = ShareEntry{};
    // The scripted listing failure applies to look-ups too, before the name is even checked.
    if (nEnumResult != SHARE_OK)
        return nEnumResult;
    if (name.empty() || name.find_first_of(":/\\") != std::string::npos)
        return SHARE_BAD_NAME;
    for (const auto& share : shares)
    {
        if (SameName(share.strName, name))
        {
            found = share;
            // Ownership is looked up by the stored name, not by the spelling asked for, so
            // `othersShares` must use the spelling found in `shares`.
            found.bOwn = othersShares.count(share.strName) == 0;
            return SHARE_OK;
        }
    }
    for (const auto& other : unreadableShares)
    {
        if (SameName(other, name))
        {
            found.strName = other;
            found.bUnreadable = true;
            found.bOwn = othersShares.count(other) == 0;
            if (auto path = unreadablePaths.find(other); path != unreadablePaths.end())
                found.strPath = path->second;
            return SHARE_OK;
        }
    }
    return SHARE_NOT_FOUND;
}

int CFakeShareService::ListOwnShares(std::vector<ShareEntry>& list)
{
    // Counted before the scripted failure, so failed listings count too.
    ++nEnumCalls;
    list.clear();
    if (nEnumResult != SHARE_OK)
        return nEnumResult;
    for (const auto& share : shares)
    {
        if (othersShares.count(share.strName) != 0)
            continue;
        list.push_back(share);
        list.back().bOwn = true;
    }
    for (const auto& name : unreadableShares)
    {
        if (othersShares.count(name) != 0)
            continue;
        ShareEntry share{name, std::string()};
        if (auto path = unreadablePaths.find(name); path != unreadablePaths.end())
            share.strPath = path->second;
        share.bUnreadable = true;
        share.bOwn = true;
        list.push_back(std::move(share));
    }
    return SHARE_OK;
}

int CFakeShareService::AddShare(const std::string& name, const std::string& path,
                                const std::string& remark, const std::string& account)
{
    // Logged before any check, so refused attempts also show in `calls`. The remark reaches only
    // the log; the new entry keeps the name, the path and the one account.
    calls.push_back("AddShare " + name + "|" + path + "|" + remark + "|" + account);
    if (nAddResult != SHARE_OK)
        return Refused(nAddResult);
    m_lastRefusal = {};
    ShareEntry existing;
    // Only a successful look-up blocks the add. A duplicate in any letter case, readable or not,
    // gives SHARE_FAILED, while a failing look-up lets the add go ahead.
    if (FindShare(name, existing) == SHARE_OK)
        return SHARE_FAILED;
    shares.push_back({name, path, {account}});
    return SHARE_OK;
}

int CFakeShareService::CheckShareFolder(const std::string& path)
{
    auto it = folderChecks.find(path);
    // Every result passes through Refused, so a check that passes also clears the last refusal.
    return Refused(it == folderChecks.end() ? SHARE_OK : it->second);
}

int CFakeShareService::Refused(int result)
{
    m_lastRefusal = result == SHARE_NOT_SAFE ? refusal : ShareRefusal{};
    return result;
}

int CFakeShareService::DeleteShare(const std::string& name)
{
    calls.push_back("DeleteShare " + name);
    if (nDeleteResult != SHARE_OK)
        return nDeleteResult;
    // Unlike FindShare, this refuses no name and ignores ownership. It removes the first readable
    // match, or else the first unreadable one.
    auto it = std::find_if(shares.begin(), shares.end(),
                           [&](const ShareEntry& s) { return SameName(s.strName, name); });
    if (it != shares.end())
    {
        shares.erase(it);
        return SHARE_OK;
    }
    auto unreadable = std::find_if(unreadableShares.begin(), unreadableShares.end(),
                                   [&](const std::string& s) { return SameName(s, name); });
    if (unreadable == unreadableShares.end())
        return SHARE_NOT_FOUND;
    unreadableShares.erase(unreadable);
    return SHARE_OK;
}

int CFakeShareService::GrantFolderAccess(const std::string& path, const std::string& account)
{
    calls.push_back("Grant " + path + "|" + account);
    if (nGrantResult != SHARE_OK)
        return Refused(nGrantResult);
    // Both scripted failures pass through Refused, so SHARE_NOT_SAFE from either one leaves
    // `refusal` as the last refusal.
    if (auto it = folderResults.find(path); it != folderResults.end() && it->second != SHARE_OK)
        return Refused(it->second);
    m_lastRefusal = {};
    auto& list = folderAccess[path];
    // Granting twice leaves a single entry; operator[] creates the list for a folder seen for the
    // first time.
    if (std::find(list.begin(), list.end(), account) == list.end())
        list.push_back(account);
    return SHARE_OK;
}

int CFakeShareService::RevokeFolderAccess(const std::string& path, const std::string& account)
{
    calls.push_back("Revoke " + path + "|" + account);
    // Revoking never touches the last refusal, whatever the result.
    if (nRevokeResult != SHARE_OK)
        return nRevokeResult;
    if (auto it = folderResults.find(path); it != folderResults.end() && it->second != SHARE_OK)
        return it->second;
    // A folder the computer holds no list for names nobody.
    auto found = folderAccess.find(path);
    if (found == folderAccess.end())
        return SHARE_OK;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), account);
    if (it != list.end())
        list.erase(it);
    return SHARE_OK;
}

bool CFakeShareService::FolderNamesAccount(const std::string& path, const std::string& account)
{
    auto found = folderAccess.find(path);
    return found != folderAccess.end() &&
           std::find(found->second.begin(), found->second.end(), account) != found->second.end();
}

bool CFakeShareService::AccountExists(const std::string& name)
{
    return !name.empty() && accounts.count(name) != 0;
}

int CFakeShareService::CreateAccount(const std::string& name, const std::string& password,
                                     const std::string& comment)
{
    // The password is left out of the log line and kept only in m_mapPasswords, where
    // CreatedWithPassword reads it.
    calls.push_back("CreateAccount " + name + "|" + comment);
    if (nCreateAccountResult != SHARE_OK)
        return nCreateAccountResult;
    // A second account with exactly the same name fails; the name itself is not validated.
    if (accounts.count(name))
        return SHARE_FAILED;
    accounts.insert(name);
    m_mapPasswords[name] = password;
    return SHARE_OK;
}
