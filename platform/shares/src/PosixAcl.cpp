#include "PosixAcl.h"

#include "SafeFolder.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/acl.h>
#include <vector>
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

// The folder opened once (SafeFolder.h): the access list goes through the
// descriptor, the default list (which has no descriptor call) through the
// descriptor's name in /proc, so both name the folder that was opened,
// whatever the path comes to name meanwhile.
int OpenFolder(const std::string& path, FolderOwner owner, int& fd, std::string& procPath,
               ShareRefusal* pRefusal)
{
    if (int r = OpenFolderSafely(path, owner, fd, nullptr, pRefusal); r != SHARE_OK)
        return r;
    procPath = "/proc/self/fd/" + std::to_string(fd);
    return SHARE_OK;
}

bool InGroup(gid_t gid)
{
    if (getegid() == gid)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The kernel clears a folder's setgid bit when someone outside its group
// (root aside) writes its access list, and only a member can set it again:
// files made there afterwards would belong to the writer's own group.
bool WritingClearsSetgid(const struct stat& st)
{
    return (st.st_mode & S_ISGID) != 0 && geteuid() != 0 && !InGroup(st.st_gid);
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
constexpr AclKey kGroupObj{ACL_GROUP_OBJ, 0}, kMask{ACL_MASK, 0};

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

[[nodiscard]] int WriteAccess(int fd, const AclEntries& list)
{
    errno = 0;
    Acl access(MakeAcl(list));
    return access.Get() && acl_set_fd(fd, access.Get()) == 0 ? SHARE_OK : Failed();
}

// Writes what differs from the lists the folder has now, the access list
// first; when the default list then fails, the access list is put back, so
// that the folder is as it was.
int WriteLists(int fd, const std::string& procPath, const FolderAcls& now, const FolderAcls& wanted,
               DefaultListWriter writeDefault)
{
    const bool accessChanges = wanted.access != now.access;
    if (accessChanges)
    {
        struct stat before;
        if (fstat(fd, &before) != 0)
            return Failed();
        if (WritingClearsSetgid(before))
            return SHARE_CLEARS_SETGID;
        if (int r = WriteAccess(fd, wanted.access); r != SHARE_OK)
            return r;
        // Should the kernel have changed more than the mask all the same,
        // the list goes back; the bits it took cannot be given back here.
        struct stat after;
        if (fstat(fd, &after) != 0 || (after.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) !=
                                          (before.st_mode & (S_ISUID | S_ISGID | S_ISVTX)))
        {
            if (WriteAccess(fd, now.access) != SHARE_OK)
                return SHARE_FAILED;
            return SHARE_NOT_SAFE;
        }
    }
    // Neither step makes or removes a default list; one that changes is
    // there before and after.
    if (wanted.inherited == now.inherited)
        return SHARE_OK;
    errno = 0;
    Acl inherited(MakeAcl(wanted.inherited));
    if (inherited.Get() && writeDefault(procPath.c_str(), ACL_TYPE_DEFAULT, inherited.Get()) == 0)
        return SHARE_OK;
    const int failure = Failed();
    // A rollback that fails leaves the account's entry in the access list
    // alone; that is no wider than granting meant, but it is not "as it
    // was", so it is no ordinary failure either.
    if (accessChanges && WriteAccess(fd, now.access) != SHARE_OK)
        return SHARE_FAILED;
    return failure;
}

bool IsGroupClass(acl_tag_t tag)
{
    return tag == ACL_GROUP_OBJ || tag == ACL_USER || tag == ACL_GROUP;
}

// The user's entry rwx and the mask rwx; a narrower mask first cuts the
// other group-class entries to what it let through, so that their access
// stays as it was.
void AddUser(AclEntries& list, std::uint32_t uid)
{
    if (std::optional<unsigned> mask = Get(list, kMask))
    {
        for (auto& [key, bits] : list)
        {
            if (IsGroupClass(key.first))
                bits &= *mask;
        }
    }
    list[{ACL_USER, uid}] = kAll;
    list[kMask] = kAll;
}

// Without the user's entry the mask is what the remaining group-class
// entries use, never more than it is now (an owner's narrowing stays); a
// mask that then says no more than the owning group's entry goes with the
// last named entry.
void RemoveUser(AclEntries& list, std::uint32_t uid)
{
    if (list.erase({ACL_USER, uid}) == 0)
        return;
    unsigned used = 0;
    for (const auto& [key, bits] : list)
    {
        if (IsGroupClass(key.first))
            used |= bits;
    }
    const unsigned mask = used & Get(list, kMask).value_or(kAll);
    if (!HasNamed(list) && mask == Get(list, kGroupObj))
        list.erase(kMask);
    else
        list[kMask] = mask;
}

// The folder opened once, its lists read, and the change made to what they
// are now.
template <typename Change>
int ChangeFolder(const std::string& path, FolderOwner owner, DefaultListWriter writeDefault,
                 ShareRefusal* pRefusal, Change change)
{
    int rawFd = -1;
    std::string procPath;
    if (int r = OpenFolder(path, owner, rawFd, procPath, pRefusal); r != SHARE_OK)
        return r;
    Fd fd(rawFd);
    FolderAcls now;
    if (int r = ReadLists(fd.Get(), procPath, now); r != SHARE_OK)
        return r;
    FolderAcls wanted = now;
    change(wanted.access);
    if (!wanted.inherited.empty())
        change(wanted.inherited);
    const int written = WriteLists(fd.Get(), procPath, now, wanted, writeDefault);
    if ((written == SHARE_NOT_SAFE || written == SHARE_CLEARS_SETGID) && pRefusal)
        *pRefusal = {REFUSAL_SETGID, path};
    return written;
}
} // namespace

int GrantUserOnFolder(const std::string& path, std::uint32_t uid, DefaultListWriter writeDefault,
                      ShareRefusal* pRefusal)
{
    // Root passes every permission check: an entry would give it nothing.
    // The folder must still be there.
    if (uid == 0)
        return ChangeFolder(path, FolderOwner::Running, writeDefault, pRefusal, [](AclEntries&) {});
    return ChangeFolder(path, FolderOwner::Running, writeDefault, pRefusal,
                        [uid](AclEntries& list) { AddUser(list, uid); });
}

int RevokeUserOnFolder(const std::string& path, std::uint32_t uid, DefaultListWriter writeDefault,
                       ShareRefusal* pRefusal)
{
    // Granting never gives root an entry: any it has are someone else's.
    // Taking the account's entry away widens nobody's access, so the folder
    // may be anyone's; the way to it still passes no symlink.
    if (uid == 0)
        return ChangeFolder(path, FolderOwner::Anyone, writeDefault, pRefusal, [](AclEntries&) {});
    return ChangeFolder(path, FolderOwner::Anyone, writeDefault, pRefusal,
                        [uid](AclEntries& list) { RemoveUser(list, uid); });
}

bool UserNamedOnFolder(const std::string& path, std::uint32_t uid)
{
    int rawFd = -1;
    std::string procPath;
    if (OpenFolder(path, FolderOwner::Anyone, rawFd, procPath, nullptr) != SHARE_OK)
        return false;
    Fd fd(rawFd);
    FolderAcls now;
    if (ReadLists(fd.Get(), procPath, now) != SHARE_OK)
        return false;
    const AclKey user{ACL_USER, uid};
    return now.access.count(user) != 0 || now.inherited.count(user) != 0;
}

namespace
{
// Whether the user, with these groups, may pass through the folder, as the
// kernel decides it: its owner by the owner's bits; the others by the access
// list, but only while the list's mask (the group bits of the mode) grants
// anything, else by the group or other bits.
bool MaySearch(acl_t acl, const struct stat& st, std::uint32_t uid,
               const std::vector<std::uint32_t>& gids)
{
    const auto inGroups = [&](std::uint32_t gid)
    { return std::find(gids.begin(), gids.end(), gid) != gids.end(); };
    if (uid == st.st_uid)
        return (st.st_mode & S_IXUSR) != 0;
    if ((st.st_mode & S_IRWXG) == 0 || !acl)
        return (st.st_mode & (inGroups(st.st_gid) ? S_IXGRP : S_IXOTH)) != 0;
    const gid_t group = st.st_gid;
    bool hasMask = false, maskSearch = true, otherSearch = false;
    std::optional<bool> namedUser;
    bool groupMatched = false, groupSearch = false;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;
        acl_permset_t perms;
        if (acl_get_tag_type(entry, &tag) != 0 || acl_get_permset(entry, &perms) != 0)
            return false;
        const bool search = acl_get_perm(perms, ACL_EXECUTE) == 1;
        const void* qualifier = nullptr;
        switch (tag)
        {
        case ACL_USER:
            qualifier = acl_get_qualifier(entry);
            if (qualifier && *static_cast<const uid_t*>(qualifier) == uid)
                namedUser = search;
            break;
        case ACL_GROUP_OBJ:
        case ACL_GROUP:
            if (tag == ACL_GROUP)
                qualifier = acl_get_qualifier(entry);
            if (tag == ACL_GROUP_OBJ ? inGroups(group)
                                     : qualifier && inGroups(*static_cast<const gid_t*>(qualifier)))
            {
                groupMatched = true;
                groupSearch = groupSearch || search;
            }
            break;
        case ACL_MASK:
            hasMask = true;
            maskSearch = search;
            break;
        case ACL_OTHER:
            otherSearch = search;
            break;
        default:
            break;
        }
        if (qualifier)
            acl_free(const_cast<void*>(qualifier));
    }
    if (namedUser)
        return *namedUser && (!hasMask || maskSearch);
    if (groupMatched)
        return groupSearch && (!hasMask || maskSearch);
    return otherSearch;
}
} // namespace

std::string FirstFolderNotPassed(const std::string& path, std::uint32_t uid,
                                 const std::vector<std::uint32_t>& gids)
{
    if (uid == 0 || path.empty() || path.front() != '/')
        return std::string();
    // Each folder above the last part of the path, from the root down.
    std::vector<std::string> above{"/"};
    for (std::size_t slash = path.find('/', 1);
         slash != std::string::npos && slash + 1 < path.size(); slash = path.find('/', slash + 1))
        above.push_back(path.substr(0, slash));
    for (const std::string& folder : above)
    {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0)
            return folder;
        Acl acl(acl_get_file(folder.c_str(), ACL_TYPE_ACCESS));
        if (!MaySearch(acl.Get(), st, uid, gids))
            return folder;
    }
    return std::string();
}
