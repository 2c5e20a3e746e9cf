#include "PosixAcl.h"

#include <acl/libacl.h>
#include <cerrno>
#include <fcntl.h>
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

// The first named-user entry for `uid`; null when there is none.
acl_entry_t FindUser(acl_t acl, uid_t uid)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_USER)
            continue;
        auto* qualifier = static_cast<uid_t*>(acl_get_qualifier(entry));
        bool match = qualifier && *qualifier == uid;
        if (qualifier)
            acl_free(qualifier);
        if (match)
            return entry;
    }
    return nullptr;
}

bool HasNamedEntry(acl_t acl)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0 && (tag == ACL_USER || tag == ACL_GROUP))
            return true;
    }
    return false;
}

// A copy of the owner, owning group and other entries: the folder's own
// access, to seed a default list where the folder has none.
bool CopyBaseEntries(acl_t from, acl_t* to)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(from, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) != 0)
            return false;
        if (tag != ACL_USER_OBJ && tag != ACL_GROUP_OBJ && tag != ACL_OTHER)
            continue;
        acl_entry_t copy;
        if (acl_create_entry(to, &copy) != 0 || acl_copy_entry(copy, entry) != 0)
            return false;
    }
    return true;
}

// Adds the user with rwx and recomputes the mask. False on a libacl failure.
bool AddUser(acl_t* acl, uid_t uid)
{
    acl_entry_t entry;
    acl_permset_t perms;
    return acl_create_entry(acl, &entry) == 0 && acl_set_tag_type(entry, ACL_USER) == 0 &&
           acl_set_qualifier(entry, &uid) == 0 && acl_get_permset(entry, &perms) == 0 &&
           acl_clear_perms(perms) == 0 && acl_add_perm(perms, ACL_READ) == 0 &&
           acl_add_perm(perms, ACL_WRITE) == 0 && acl_add_perm(perms, ACL_EXECUTE) == 0 &&
           acl_calc_mask(acl) == 0 && acl_valid(*acl) == 0;
}

// Without named entries the mask only hides the owning group's bits: it goes,
// so that the list is the folder's mode again.
bool DropMaskWhenUnneeded(acl_t* acl)
{
    if (HasNamedEntry(*acl))
        return acl_calc_mask(acl) == 0;
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(*acl, which, &entry) == 1;
         which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK)
            return acl_delete_entry(*acl, entry) == 0;
    }
    return true;
}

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
} // namespace

int GrantUserOnFolder(const std::string& path, std::uint32_t uid)
{
    int rawFd = -1;
    std::string procPath;
    if (int r = OpenFolder(path, rawFd, procPath); r != SHARE_OK)
        return r;
    Fd fd(rawFd);

    errno = 0;
    Acl access(acl_get_fd(fd.Get()));
    if (!access.Get())
        return Failed();
    // Root passes every permission check: an entry would give it nothing,
    // and unsharing never takes root's entries away.
    if (uid == 0 || FindUser(access.Get(), uid))
        return SHARE_OK;

    Acl inherited(acl_get_file(procPath.c_str(), ACL_TYPE_DEFAULT));
    if (!inherited.Get())
        return Failed();
    bool inheritChanged = false;
    if (!FindUser(inherited.Get(), uid))
    {
        // A folder without a default list gets one from its own access as it
        // stands before the change.
        if (acl_entries(inherited.Get()) == 0 && !CopyBaseEntries(access.Get(), inherited.Ptr()))
            return Failed();
        if (!AddUser(inherited.Ptr(), uid))
            return Failed();
        inheritChanged = true;
    }
    if (!AddUser(access.Ptr(), uid))
        return Failed();

    errno = 0;
    if (acl_set_fd(fd.Get(), access.Get()) != 0)
        return Failed();
    if (inheritChanged && acl_set_file(procPath.c_str(), ACL_TYPE_DEFAULT, inherited.Get()) != 0)
        return Failed();
    return SHARE_OK;
}

int RevokeUserOnFolder(const std::string& path, std::uint32_t uid)
{
    int rawFd = -1;
    std::string procPath;
    if (int r = OpenFolder(path, rawFd, procPath); r != SHARE_OK)
        return r;
    Fd fd(rawFd);

    errno = 0;
    Acl access(acl_get_fd(fd.Get()));
    if (!access.Get())
        return Failed();
    if (acl_entry_t entry = FindUser(access.Get(), uid))
    {
        if (acl_delete_entry(access.Get(), entry) != 0 || !DropMaskWhenUnneeded(access.Ptr()) ||
            acl_set_fd(fd.Get(), access.Get()) != 0)
            return Failed();
    }

    Acl inherited(acl_get_file(procPath.c_str(), ACL_TYPE_DEFAULT));
    if (!inherited.Get())
        return Failed();
    acl_entry_t entry = FindUser(inherited.Get(), uid);
    if (!entry)
        return SHARE_OK;
    if (acl_delete_entry(inherited.Get(), entry) != 0 || !DropMaskWhenUnneeded(inherited.Ptr()))
        return Failed();
    // A default list of base entries alone is the one granting seeded: it
    // would still override the umask of everything made in the folder, so
    // the folder goes back to having none.
    if (!HasNamedEntry(inherited.Get()))
        return acl_delete_def_file(procPath.c_str()) == 0 ? SHARE_OK : Failed();
    if (acl_set_file(procPath.c_str(), ACL_TYPE_DEFAULT, inherited.Get()) != 0)
        return Failed();
    return SHARE_OK;
}
