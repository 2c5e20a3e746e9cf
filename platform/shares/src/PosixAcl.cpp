#include "PosixAcl.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
int ErrnoResult(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
        return SHARE_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return SHARE_NOT_FOUND;
    case ENOTSUP:
        return SHARE_UNAVAILABLE;
    default:
        return SHARE_FAILED;
    }
}

class Acl
{
public:
    explicit Acl(acl_t acl = nullptr) : m_acl(acl) {}
    ~Acl()
    {
        if (m_acl)
            acl_free(m_acl);
    }
    Acl(const Acl&) = delete;
    Acl& operator=(const Acl&) = delete;

    acl_t Get() const { return m_acl; }
    acl_t* Ptr() { return &m_acl; }

private:
    acl_t m_acl;
};

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The folder opened once: the access list goes through the descriptor, the
// default list (which has no descriptor call) through the descriptor's name
// in /proc, so both name the folder that was opened, whatever the path
// comes to name meanwhile.
int OpenFolder(const std::string& path, int& fd, std::string& procPath)
{
    fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ErrnoResult(errno);
    procPath = "/proc/self/fd/" + std::to_string(fd);
    return SHARE_OK;
}

int Failed()
{
    return errno != 0 ? ErrnoResult(errno) : SHARE_FAILED;
}

// An entry by its tag and qualifier (0 but for ACL_USER and ACL_GROUP), and
// entries with their permissions: read 4, write 2, execute 1.
using AclKey = std::pair<acl_tag_t, std::uint32_t>;
using AclEntries = std::map<AclKey, unsigned>;

constexpr unsigned kAll = 7;
constexpr AclKey kUserObj{ACL_USER_OBJ, 0}, kGroupObj{ACL_GROUP_OBJ, 0}, kMask{ACL_MASK, 0},
    kOther{ACL_OTHER, 0};

// The access list and the default list (empty when the folder has none).
struct FolderAcls
{
    AclEntries access;
    AclEntries inherited;
};

std::optional<unsigned> Get(const AclEntries& list, const AclKey& key)
{
    auto it = list.find(key);
    return it == list.end() ? std::nullopt : std::optional<unsigned>(it->second);
}

bool IsNamed(acl_tag_t tag)
{
    return tag == ACL_USER || tag == ACL_GROUP;
}

bool HasNamed(const AclEntries& list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const auto& e) { return IsNamed(e.first.first); });
}

bool ReadEntries(acl_t acl, AclEntries& out)
{
    out.clear();
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        AclKey key{ACL_UNDEFINED_TAG, 0};
        acl_permset_t perms;
        if (acl_get_tag_type(entry, &key.first) != 0 || acl_get_permset(entry, &perms) != 0)
            return false;
        if (IsNamed(key.first))
        {
            auto* qualifier = static_cast<id_t*>(acl_get_qualifier(entry));
            if (!qualifier)
                return false;
            key.second = *qualifier;
            acl_free(qualifier);
        }
        out[key] = (acl_get_perm(perms, ACL_READ) == 1 ? 4u : 0u) |
                   (acl_get_perm(perms, ACL_WRITE) == 1 ? 2u : 0u) |
                   (acl_get_perm(perms, ACL_EXECUTE) == 1 ? 1u : 0u);
    }
    return true;
}

// A valid list of the entries; null when they make none.
acl_t MakeAcl(const AclEntries& entries)
{
    Acl acl(acl_init(static_cast<int>(entries.size())));
    if (!acl.Get())
        return nullptr;
    for (const auto& [key, bits] : entries)
    {
        acl_entry_t entry;
        acl_permset_t perms;
        id_t qualifier = key.second;
        if (acl_create_entry(acl.Ptr(), &entry) != 0 || acl_set_tag_type(entry, key.first) != 0 ||
            (IsNamed(key.first) && acl_set_qualifier(entry, &qualifier) != 0) ||
            acl_get_permset(entry, &perms) != 0 || acl_clear_perms(perms) != 0 ||
            ((bits & 4) && acl_add_perm(perms, ACL_READ) != 0) ||
            ((bits & 2) && acl_add_perm(perms, ACL_WRITE) != 0) ||
            ((bits & 1) && acl_add_perm(perms, ACL_EXECUTE) != 0))
            return nullptr;
    }
    if (acl_valid(acl.Get()) != 0)
        return nullptr;
    acl_t made = acl.Get();
    *acl.Ptr() = nullptr;
    return made;
}

int ReadLists(int fd, const std::string& procPath, FolderAcls& out)
{
    errno = 0;
    Acl access(acl_get_fd(fd));
    Acl inherited(acl_get_file(procPath.c_str(), ACL_TYPE_DEFAULT));
    if (!access.Get() || !inherited.Get() || !ReadEntries(access.Get(), out.access) ||
        !ReadEntries(inherited.Get(), out.inherited))
        return Failed();
    return SHARE_OK;
}

// Writes what differs from the lists the folder has now.
int WriteLists(int fd, const std::string& procPath, const FolderAcls& now, const FolderAcls& wanted)
{
    errno = 0;
    if (wanted.access != now.access)
    {
        Acl access(MakeAcl(wanted.access));
        if (!access.Get() || acl_set_fd(fd, access.Get()) != 0)
            return Failed();
    }
    if (wanted.inherited == now.inherited)
        return SHARE_OK;
    if (wanted.inherited.empty())
        return acl_delete_def_file(procPath.c_str()) == 0 ? SHARE_OK : Failed();
    Acl inherited(MakeAcl(wanted.inherited));
    if (!inherited.Get() || acl_set_file(procPath.c_str(), ACL_TYPE_DEFAULT, inherited.Get()) != 0)
        return Failed();
    return SHARE_OK;
}

// Each user gets rwx, the mask rwx, and every other entry of the group class
// what the former mask let through: nobody else's access changes.
void Widen(AclEntries& list, const std::set<std::uint32_t>& uids)
{
    if (std::optional<unsigned> mask = Get(list, kMask))
    {
        for (auto& [key, bits] : list)
        {
            if (key.first == ACL_GROUP_OBJ || key.first == ACL_GROUP || key.first == ACL_USER)
                bits &= *mask;
        }
    }
    for (std::uint32_t uid : uids)
        list[{ACL_USER, uid}] = kAll;
    list[kMask] = kAll;
}

FolderAcls Granted(const FolderAcls& original, const std::set<std::uint32_t>& uids)
{
    FolderAcls granted = original;
    if (granted.inherited.empty())
    {
        // What is made in the folder starts with the access its owner, group
        // and others have to the folder itself.
        const AclEntries& access = original.access;
        granted.inherited[kUserObj] = access.at(kUserObj);
        granted.inherited[kGroupObj] = access.at(kGroupObj) & Get(access, kMask).value_or(kAll);
        granted.inherited[kOther] = access.at(kOther);
    }
    Widen(granted.access, uids);
    Widen(granted.inherited, uids);
    return granted;
}

// The former list with what changed since granting taken over: an entry as
// granting set it gets its former state back (or goes, when it had none),
// any other stays as it is now.
AclEntries Rebased(const AclEntries& now, const AclEntries& granted, const AclEntries& original)
{
    std::set<AclKey> keys;
    for (const AclEntries* list : {&now, &granted, &original})
        for (const auto& entry : *list)
            keys.insert(entry.first);
    AclEntries result;
    for (const AclKey& key : keys)
    {
        std::optional<unsigned> current = Get(now, key);
        std::optional<unsigned> value = current == Get(granted, key) ? Get(original, key) : current;
        if (value)
            result[key] = *value;
    }
    // A base entry changed in a default list that granting made, and named
    // entries added where there was no mask, leave a list to complete.
    for (const AclKey& base : {kUserObj, kGroupObj, kOther})
    {
        if (!result.empty() && !result.count(base))
        {
            if (std::optional<unsigned> current = Get(now, base))
                result[base] = *current;
            else
                result.clear();
        }
    }
    if (HasNamed(result) && !result.count(kMask))
    {
        unsigned mask = 0;
        for (const auto& [key, bits] : result)
            mask |= key.first == ACL_USER_OBJ || key.first == ACL_OTHER ? 0 : bits;
        result[kMask] = mask;
    }
    return result;
}

FolderAcls Rebased(const FolderAcls& now, const FolderAcls& granted, const FolderAcls& original)
{
    return {Rebased(now.access, granted.access, original.access),
            Rebased(now.inherited, granted.inherited, original.inherited)};
}

// The ledger's text of the lists: "u0=7,U1000=7,g0=5,m0=7,o0=0/..." with the
// default list after the "/".
constexpr std::pair<acl_tag_t, char> kTagLetters[] = {
    {ACL_USER_OBJ, 'u'}, {ACL_USER, 'U'}, {ACL_GROUP_OBJ, 'g'},
    {ACL_GROUP, 'G'},    {ACL_MASK, 'm'}, {ACL_OTHER, 'o'},
};

std::string ToText(const AclEntries& list)
{
    std::string text;
    for (const auto& [key, bits] : list)
    {
        for (const auto& [tag, letter] : kTagLetters)
        {
            if (tag == key.first)
                text += (text.empty() ? "" : ",") + std::string(1, letter) +
                        std::to_string(key.second) + "=" + std::to_string(bits);
        }
    }
    return text;
}

std::string ToText(const FolderAcls& lists)
{
    return ToText(lists.access) + "/" + ToText(lists.inherited);
}

bool FromText(const std::string& text, AclEntries& list)
{
    list.clear();
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ','))
    {
        const std::size_t equals = entry.find('=');
        if (entry.size() < 4 || equals < 2 || equals + 2 != entry.size() || entry.back() < '0' ||
            entry.back() > '7' ||
            !std::all_of(entry.begin() + 1, entry.begin() + static_cast<long>(equals),
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            equals > 11)
            return false;
        const auto* tag = std::find_if(std::begin(kTagLetters), std::end(kTagLetters),
                                       [&](const auto& t) { return t.second == entry[0]; });
        const unsigned long id = std::stoul(entry.substr(1, equals - 1));
        if (tag == std::end(kTagLetters) || id > 0xFFFFFFFFul || (!IsNamed(tag->first) && id != 0))
            return false;
        list[{tag->first, static_cast<std::uint32_t>(id)}] =
            static_cast<unsigned>(entry.back() - '0');
    }
    // Only what makes a valid list (or, for a default list, none).
    Acl acl(list.empty() ? nullptr : MakeAcl(list));
    return list.empty() || acl.Get();
}

bool FromText(const std::string& text, FolderAcls& lists)
{
    const std::size_t slash = text.find('/');
    return slash != std::string::npos && FromText(text.substr(0, slash), lists.access) &&
           !lists.access.empty() && FromText(text.substr(slash + 1), lists.inherited);
}

// The folder itself, not its path: its inode and birth time where the file
// system keeps one (a device number can change between boots; a new folder
// on a reused inode is born later), else the device and the inode.
std::string FolderIdentity(int fd)
{
    struct statx st = {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0)
        return std::string();
    const std::string inode = std::to_string(st.stx_ino);
    if (st.stx_mask & STATX_BTIME)
        return inode + "@" + std::to_string(st.stx_btime.tv_sec) + "." +
               std::to_string(st.stx_btime.tv_nsec);
    return inode + "@dev" + std::to_string(st.stx_dev_major) + "." +
           std::to_string(st.stx_dev_minor);
}

// The ledger's record of the folder, read; false when it has none it can use.
bool FindGrant(CFolderAccessLedger& ledger, const std::string& folder, FolderGrant& grant,
               FolderAcls& original, FolderAcls& granted)
{
    const FolderGrant* found = ledger.Find(folder);
    if (!found || !FromText(found->strOriginal, original) || !FromText(found->strGranted, granted))
        return false;
    grant = *found;
    return true;
}
} // namespace

int GrantUserOnFolder(const std::string& path, std::uint32_t uid, CFolderAccessLedger& ledger)
{
    int rawFd = -1;
    std::string procPath;
    if (int r = OpenFolder(path, rawFd, procPath); r != SHARE_OK)
        return r;
    Fd fd(rawFd);
    // Root passes every permission check: an entry would give it nothing,
    // and unsharing never takes root's entries away.
    if (uid == 0)
        return SHARE_OK;

    FolderAcls now;
    if (int r = ReadLists(fd.Get(), procPath, now); r != SHARE_OK)
        return r;
    if (int r = ledger.Load(); r != SHARE_OK)
        return r;
    const std::string folder = FolderIdentity(fd.Get());
    if (folder.empty())
        return Failed();

    // A folder granted before: its former lists with what changed since.
    FolderGrant grant, before;
    FolderAcls original = now, granted;
    const bool known = FindGrant(ledger, folder, before, original, granted);
    if (known)
    {
        original = Rebased(now, granted, original);
        grant.setUids = before.setUids;
    }
    grant.strFolder = folder;
    grant.setUids.insert(uid);
    const FolderAcls wanted = Granted(original, grant.setUids);
    grant.strOriginal = ToText(original);
    grant.strGranted = ToText(wanted);

    // The ledger first: a grant it does not hold could never be taken back.
    ledger.Put(grant);
    if (int r = ledger.Save(); r != SHARE_OK)
        return r;
    if (int r = WriteLists(fd.Get(), procPath, now, wanted); r != SHARE_OK)
    {
        if (known)
            ledger.Put(before);
        else
            ledger.Erase(folder);
        ledger.Save();
        return r;
    }
    return SHARE_OK;
}

int RevokeUserOnFolder(const std::string& path, std::uint32_t uid, CFolderAccessLedger& ledger)
{
    int rawFd = -1;
    std::string procPath;
    if (int r = OpenFolder(path, rawFd, procPath); r != SHARE_OK)
        return r;
    Fd fd(rawFd);

    FolderAcls now;
    if (int r = ReadLists(fd.Get(), procPath, now); r != SHARE_OK)
        return r;
    const std::string folder = FolderIdentity(fd.Get());
    FolderGrant grant;
    FolderAcls original, granted;
    if (folder.empty() || ledger.Load() != SHARE_OK ||
        !FindGrant(ledger, folder, grant, original, granted) || !grant.setUids.count(uid))
    {
        // Without a record only the user's entries go; the mask stays, since
        // recomputing it could widen it for everyone else.
        FolderAcls wanted = now;
        wanted.access.erase({ACL_USER, uid});
        wanted.inherited.erase({ACL_USER, uid});
        return WriteLists(fd.Get(), procPath, now, wanted);
    }

    original = Rebased(now, granted, original);
    grant.setUids.erase(uid);
    const FolderAcls wanted = grant.setUids.empty() ? original : Granted(original, grant.setUids);
    if (int r = WriteLists(fd.Get(), procPath, now, wanted); r != SHARE_OK)
        return r;
    if (grant.setUids.empty())
    {
        ledger.Erase(folder);
    }
    else
    {
        grant.strOriginal = ToText(original);
        grant.strGranted = ToText(wanted);
        ledger.Put(grant);
    }
    return ledger.Save();
}
