/*
 * Keeps a ledger file of folder grants. Load reads the whole file (at most 1 MiB) into FolderGrant
 * records and keeps unreadable lines as they are. Find, Put and Erase change only the records in
 * memory. Save writes the records, then the kept lines, to a temporary file, syncs it and renames
 * it over the ledger, or deletes the ledger when nothing is left. Load clears memory first, so
 * edits made before it are lost.
 */
#include "FolderAccessLedger.h"

#include "ChildProcess.h"
#include "ShareService.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMaxFile = 1 << 20;
constexpr const char* kTag = "grant";

int ErrnoResult()
{
    // Only permission errors become SHARE_ACCESS_DENIED; every other errno becomes SHARE_FAILED.
    return errno == EACCES || errno == EPERM ? SHARE_ACCESS_DENIED : SHARE_FAILED;
}

// "grant <folder> <uid>,<uid> <original> <granted>"
bool ParseLine(const std::string& line, FolderGrant& grant)
{
    std::istringstream fields(line);
    std::string tag, uids, rest;
    // There must be exactly five whitespace-separated fields, so a folder or list that holds a
    // space cannot be read, and a sixth field makes the line unreadable.
    if (!(fields >> tag >> grant.strFolder >> uids >> grant.strOriginal >> grant.strGranted) ||
        tag != kTag || (fields >> rest))
        return false;
    grant.setUids.clear();
    std::istringstream list(uids);
    std::string uid;
    while (std::getline(list, uid, ','))
    {
        // Each uid is 1 to 10 decimal digits; "4294967296" passes here but is refused below for
        // not fitting 32 bits.
        if (uid.empty() || uid.size() > 10 ||
            !std::all_of(uid.begin(), uid.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const unsigned long value = std::stoul(uid);
        if (value > 0xFFFFFFFFul)
            return false;
        grant.setUids.insert(static_cast<std::uint32_t>(value));
    }
    // A record that names no users is not read as one.
    return !grant.setUids.empty();
}

std::string FormatLine(const FolderGrant& grant)
{
    std::string uids;
    // The set is ordered, so {1001, 1000} is written as "1000,1001".
    for (std::uint32_t uid : grant.setUids)
        uids += (uids.empty() ? "" : ",") + std::to_string(uid);
    return std::string(kTag) + " " + grant.strFolder + " " + uids + " " + grant.strOriginal + " " +
           grant.strGranted + "\n";
}

// The missing folders of the path to the file, each made owner-only.
bool MakeFolders(const std::string& file)
{
    // The search starts at index 1 so "/" itself is never made; for "/a/b/f" it makes "/a", then
    // "/a/b". Folders that already exist keep their mode.
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1))
    {
        const std::string folder = file.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

CFolderAccessLedger::CFolderAccessLedger(std::string path) : m_strPath(std::move(path)) {}

int CFolderAccessLedger::Load()
{
    m_arrGrants.clear();
    m_arrOtherLines.clear();
    if (!IsKept())
        return SHARE_UNAVAILABLE;
    const int fd = open(m_strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? SHARE_OK : ErrnoResult();
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) != 0)
    {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxFile)
        {
            close(fd);
            return SHARE_FAILED;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);

    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        FolderGrant grant;
        // A second line for a folder already read is kept among the other lines and written back
        // after the records.
        if (ParseLine(line, grant) && !Find(grant.strFolder))
            m_arrGrants.push_back(std::move(grant));
        else if (!line.empty())
            m_arrOtherLines.push_back(line);
    }
    return SHARE_OK;
}

int CFolderAccessLedger::Save() const
{
    if (!IsKept())
        return SHARE_UNAVAILABLE;
    std::string text;
    for (const auto& grant : m_arrGrants)
        text += FormatLine(grant);
    for (const auto& line : m_arrOtherLines)
        text += line + "\n";
    // With nothing to keep, the file is removed, and a file already gone counts as success.
    if (text.empty())
        return unlink(m_strPath.c_str()) == 0 || errno == ENOENT ? SHARE_OK : ErrnoResult();

    if (!MakeFolders(m_strPath))
        return ErrnoResult();
    const std::string temp = m_strPath + ".tmp-" + std::to_string(getpid());
    // A leftover temp file from an earlier run under this pid is removed, since O_EXCL would fail
    // on it.
    unlink(temp.c_str());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return ErrnoResult();
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    // A failed close fails the save as well, since write errors may show only there.
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), m_strPath.c_str()) != 0)
    {
        // errno is taken before unlink can change it.
        const int result = ErrnoResult();
        unlink(temp.c_str());
        return result;
    }
    return SHARE_OK;
}

FolderGrant* CFolderAccessLedger::Find(const std::string& folder)
{
    auto it = std::find_if(m_arrGrants.begin(), m_arrGrants.end(),
                           [&](const FolderGrant& g) { return g.strFolder == folder; });
    return it == m_arrGrants.end() ? nullptr : &*it;
}

void CFolderAccessLedger::Put(const FolderGrant& grant)
{
    if (FolderGrant* found = Find(grant.strFolder))
        *found = grant;
    else
        m_arrGrants.push_back(grant);
}

void CFolderAccessLedger::Erase(const std::string& folder)
{
    m_arrGrants.erase(std::remove_if(m_arrGrants.begin(), m_arrGrants.end(),
                                     [&](const FolderGrant& g) { return g.strFolder == folder; }),
                      m_arrGrants.end());
}
