#include "DlnkFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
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
