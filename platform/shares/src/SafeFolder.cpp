#include "SafeFolder.h"

#include "ShareService.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether only the running user or root can change what the folder's
// entries are.
bool NobodyElseChangesEntries(const struct stat& st)
{
    if (st.st_uid != 0 && st.st_uid != geteuid())
        return false;
    // With an access list the group bits are its mask, which bounds every
    // named entry: they cover the list too.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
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

int OpenFolderSafely(const std::string& path, FolderOwner owner, int& fd, FolderIdentity* pIdentity)
{
    fd = -1;
    if (path.empty() || path.front() != '/')
        return SHARE_BAD_NAME;
    Descriptor current(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (current.Get() < 0)
        return ErrnoResult(errno);
    struct stat st;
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
        if (!NobodyElseChangesEntries(st))
            return SHARE_NOT_SAFE;
        const int next =
            openat(current.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return ErrnoResult(errno);
        current.Reset(next);
    }
    if (owner == FolderOwner::Running && st.st_uid != geteuid())
        return SHARE_NOT_SAFE;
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

int IdentifyFolderSafely(const std::string& path, FolderOwner owner, FolderIdentity& identity)
{
    int fd = -1;
    const int r = OpenFolderSafely(path, owner, fd, &identity);
    if (fd >= 0)
        close(fd);
    return r;
}
