#include "DlnkFile.h"

#include "PrivateFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dlnk
{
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

bool MakeFolders(const std::string& folder)
{
    const VlrFolderState state = VlrMakePrivateFolder(folder);
    return state == VlrFolderState::UsersAlone || state == VlrFolderState::OthersMayWrite;
}

} // namespace dlnk
