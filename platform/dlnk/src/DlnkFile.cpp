#include "DlnkFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlnk
{
namespace
{
bool WriteAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

bool AllDigits(const char* s, std::size_t n)
{
    if (n == 0)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Splits a temporary name of ours ("<target>.tmp-<pid>-<n>") into its
// target and writer; false for any other name.
bool ParseTemporary(std::string_view entry, std::string_view& target, long& pid)
{
    static constexpr std::string_view kTag = ".tmp-";
    const std::size_t tag = entry.rfind(kTag);
    if (tag == std::string_view::npos || tag == 0)
        return false;
    const std::string_view rest = entry.substr(tag + kTag.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash > 9 || !AllDigits(rest.data(), dash) ||
        !AllDigits(rest.data() + dash + 1, rest.size() - dash - 1))
        return false;
    target = entry.substr(0, tag);
    pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    return pid > 0;
}

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

// A writer killed between writing its temporary file and renaming it leaves
// a full copy of the file behind, passwords included. Later writers remove
// such copies, except those of a process still alive (it may be writing
// right now).
void RemoveStaleTemporaries(const std::string& path, const TemporaryFilter& ours)
{
    DIR* dir = ::opendir(FolderOf(path).c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir))
    {
        std::string_view target;
        long pid = 0;
        if (!ParseTemporary(e->d_name, target, pid) || pid == long(::getpid()))
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM)
            continue;
        // Neither a FIFO nor a link is opened, let alone removed.
        const int fd =
            ::openat(dirFd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st;
        char head[kTemporaryHeadSize];
        ssize_t got = -1;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            got = ::read(fd, head, sizeof head);
        ::close(fd);
        if (got >= 0 && ours(target, std::string_view(head, std::size_t(got))))
            ::unlinkat(dirFd, e->d_name, 0);
    }
    ::closedir(dir);
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<uint8_t>& out)
{
    out.clear();
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may
    // never come; the type is checked before anything is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
    {
        ::close(fd);
        return FileRead::Failed;
    }
    if (st.st_size < 0 || std::uint64_t(st.st_size) > maxSize)
    {
        ::close(fd);
        return FileRead::TooLarge;
    }
    // Read to the end rather than trusting the size: the file may change
    // under us, and the bound must hold for what is actually read.
    out.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    for (;;)
    {
        if (got == out.size())
        {
            if (out.size() > maxSize)
                break;
            out.resize(out.size() * 2 > maxSize + 1 ? maxSize + 1 : out.size() * 2);
        }
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            ::close(fd);
            out.clear();
            return FileRead::Failed;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    ::close(fd);
    if (got > maxSize)
    {
        out.clear();
        return FileRead::TooLarge;
    }
    out.resize(got);
    return FileRead::Ok;
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, mode_t mode)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    RemoveStaleTemporaries(path, [name](std::string_view target, std::string_view)
                           { return target == name; });
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", long(::getpid()), counter++);
        temp = path + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // An owner-only file gets exactly its mode, whatever the umask.
    bool ok = (mode & 077) != 0 || ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
    {
        SyncFolder(FolderOf(path));
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    struct stat st;
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::string parent = FolderOf(folder);
    if (parent != folder && parent != "." && !MakeFolders(parent))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace dlnk
