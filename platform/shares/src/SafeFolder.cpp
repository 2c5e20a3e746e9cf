#include "SafeFolder.h"

#include "ShareService.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace
{
int ErrnoResult(int error)
{
    switch (error)
    {
    case ENOENT:
        return SHARE_NOT_FOUND;
    // O_NOFOLLOW meeting a symlink, or O_DIRECTORY meeting something else.
    case ELOOP:
    case ENOTDIR:
        return SHARE_NOT_SAFE;
    case EACCES:
    case EPERM:
        return SHARE_ACCESS_DENIED;
    default:
        return SHARE_FAILED;
    }
}

// A database entry of the password or group file, with the buffer that
// holds its texts grown until it fits.
template <typename Entry, typename Lookup>
bool LookUp(Entry& entry, std::vector<char>& buffer, Lookup lookup)
{
    buffer.resize(4096);
    for (;;)
    {
        Entry* found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (std::size_t(1) << 24))
        {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return error == 0 && found != nullptr;
    }
}

// Whether no account but the folder's owner is in the folder's group: it is
// the owner's own primary group, no other account has it as its primary
// group and its member list is empty or names the owner alone (the rule
// Debian's OpenSSH applies to ~/.ssh). Debian gives each user such a group
// and a umask of 002, so the user's folders are writable by it.
bool GroupHoldsOwnerAlone(const struct stat& st)
{
    struct passwd owner;
    std::vector<char> ownerTexts;
    if (!LookUp(owner, ownerTexts,
                [&](struct passwd* pw, char* buf, std::size_t len, struct passwd** found)
                { return getpwuid_r(st.st_uid, pw, buf, len, found); }) ||
        owner.pw_gid != st.st_gid)
        return false;
    struct group group;
    std::vector<char> groupTexts;
    if (!LookUp(group, groupTexts,
                [&](struct group* gr, char* buf, std::size_t len, struct group** found)
                { return getgrgid_r(st.st_gid, gr, buf, len, found); }))
        return false;
    for (char** member = group.gr_mem; member && *member; ++member)
    {
        if (std::strcmp(*member, owner.pw_name) != 0)
            return false;
    }
    // The member list leaves out the accounts whose primary group it is.
    bool alone = true;
    std::vector<char> texts(16384);
    setpwent();
    for (;;)
    {
        struct passwd other, *found = nullptr;
        const int error = getpwent_r(&other, texts.data(), texts.size(), &found);
        if (error == ERANGE && texts.size() < (std::size_t(1) << 24))
        {
            texts.resize(texts.size() * 2);
            continue;
        }
        if (error != 0 || !found)
        {
            // Only the end of the list is an answer.
            alone = alone && error == ENOENT;
            break;
        }
        if (other.pw_gid == st.st_gid && other.pw_uid != st.st_uid)
        {
            alone = false;
            break;
        }
    }
    endpwent();
    return alone;
}

// With an access list the group bits are its mask, which bounds every named
// entry: a named user or group may be the one that can write.
bool HasAccessList(int fd)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return getxattr(self.c_str(), "system.posix_acl_access", nullptr, 0) >= 0 ||
           (errno != ENODATA && errno != ENOTSUP);
}

// Whether anyone but the folder's owner may add, remove or rename entries
// in it, going by its write bits.
bool OthersMayWrite(const struct stat& st, int fd)
{
    if ((st.st_mode & S_IWOTH) != 0)
        return true;
    return (st.st_mode & S_IWGRP) != 0 && (HasAccessList(fd) || !GroupHoldsOwnerAlone(st));
}

// Why someone other than the running user or root can change what the
// folder's entries are; REFUSAL_NONE when nobody can.
int WhoElseChangesEntries(const struct stat& st, int fd)
{
    if (st.st_uid != 0 && st.st_uid != geteuid())
        return REFUSAL_OWNER;
    if ((st.st_mode & S_ISVTX) == 0 && OthersMayWrite(st, fd))
        return REFUSAL_WRITABLE;
    return REFUSAL_NONE;
}

int Refuse(ShareRefusal* pRefusal, int reason, const std::string& folder)
{
    if (pRefusal)
        *pRefusal = {reason, folder};
    return SHARE_NOT_SAFE;
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void Reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }
    int Get() const { return m_fd; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};
} // namespace

int OpenFolderSafely(const std::string& path, FolderOwner owner, int& fd, FolderIdentity* pIdentity,
                     ShareRefusal* pRefusal)
{
    fd = -1;
    if (pRefusal)
        *pRefusal = {};
    if (path.empty() || path.front() != '/')
        return SHARE_BAD_NAME;
    Descriptor current(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (current.Get() < 0)
        return ErrnoResult(errno);
    struct stat st;
    std::string reached = "/";
    std::size_t pos = 0;
    for (;;)
    {
        if (fstat(current.Get(), &st) != 0)
            return ErrnoResult(errno);
        std::size_t start = path.find_first_not_of('/', pos);
        std::string name;
        if (start != std::string::npos)
        {
            const std::size_t end = path.find('/', start);
            name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
            pos = end == std::string::npos ? path.size() : end;
        }
        if (name.empty())
            break;
        if (name == "..")
            return SHARE_BAD_NAME;
        if (name == ".")
            continue;
        // The entries of this folder decide what the rest of the path names.
        if (int reason = WhoElseChangesEntries(st, current.Get()); reason != REFUSAL_NONE)
            return Refuse(pRefusal, reason, reached);
        // A name here outlives its folder: anyone who may write here can
        // take it. Taking access away may still follow it.
        if (owner == FolderOwner::Running && (st.st_mode & S_ISVTX) != 0 &&
            OthersMayWrite(st, current.Get()))
            return Refuse(pRefusal, REFUSAL_STICKY, reached);
        const std::string next = (reached.size() > 1 ? reached + "/" : reached) + name;
        const int opened =
            openat(current.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0)
        {
            const int error = errno;
            if (error != ELOOP && error != ENOTDIR)
                return ErrnoResult(error);
            struct stat what;
            const bool link =
                fstatat(current.Get(), name.c_str(), &what, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(what.st_mode);
            return Refuse(pRefusal, link ? REFUSAL_SYMLINK : REFUSAL_NOT_FOLDER, next);
        }
        current.Reset(opened);
        reached = next;
    }
    if (owner == FolderOwner::Running && st.st_uid != geteuid())
        return Refuse(pRefusal, REFUSAL_OWNER, reached);
    // The access list is written through a descriptor opened for reading;
    // reopening through /proc keeps to the very folder reached.
    const std::string self = "/proc/self/fd/" + std::to_string(current.Get());
    Descriptor opened(open(self.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.Get() < 0)
        return ErrnoResult(errno);
    struct stat again;
    if (fstat(opened.Get(), &again) != 0)
        return ErrnoResult(errno);
    if (again.st_dev != st.st_dev || again.st_ino != st.st_ino)
        return SHARE_NOT_SAFE;
    if (pIdentity)
        *pIdentity = {st.st_dev, st.st_ino};
    fd = opened.Release();
    return SHARE_OK;
}

int IdentifyFolderSafely(const std::string& path, FolderOwner owner, FolderIdentity& identity,
                         ShareRefusal* pRefusal)
{
    int fd = -1;
    const int r = OpenFolderSafely(path, owner, fd, &identity, pRefusal);
    if (fd >= 0)
        close(fd);
    return r;
}
