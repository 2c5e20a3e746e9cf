/*
 * Finds a private per-user folder, serves one-line requests on a Unix socket in it, and sends such
 * requests from a second start of the program. The server binds under a temporary name, renames
 * the socket into place once it listens, then runs Serve on its own thread. Serve waits on both
 * the listening socket and a wake pipe, and answers each client in turn through ServeOne. Stop
 * writes to the pipe, joins the thread and removes the socket only if its inode is unchanged. The
 * client connects without blocking, checks the peer's user, sends its line and may wait for one
 * answer.
 */
#include "InstanceChannel.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// A request or answer is one short line; anything longer is not ours.
constexpr size_t kMaxLine = 64;
// How long the server waits for a connected client to send its line.
constexpr int kRequestTimeoutMs = 1000;

bool OwnedFolder(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// A base folder in which others cannot swap our folder for theirs: ours and
// not writable by others.
bool SafeBase(const std::string& base)
{
    struct stat st;
    // lstat rather than stat, so a symbolic link at the base is not a folder and the base is
    // refused.
    if (lstat(base.c_str(), &st) != 0 || !OwnedFolder(st))
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool EnsurePrivateFolder(const std::string& dir)
{
    // EEXIST is accepted here; the lstat below decides whether the existing entry may be used.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat refuses a link planted under this name, and the owner check refuses a folder made by
    // anyone else.
    if (lstat(dir.c_str(), &st) != 0 || !OwnedFolder(st))
        return false;
    // chmod runs only when group or other bits are set; for example, an existing 0755 folder
    // becomes 0700.
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0)
        return false;
    return true;
}

bool FillAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The terminating NUL is copied too, so a path as long as sun_path itself is refused.
    if (path.empty() || path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsUs(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    // SO_PEERCRED reports the other end's credentials; only the effective uid is compared.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == geteuid();
}

// Reads up to a newline within `timeoutMs`; false when none came.
bool ReadLine(int fd, std::string& line, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string buffer;
    // recv never asks for more than kMaxLine minus what is held, so 64 bytes without a newline end
    // the loop with false. Bytes after the newline are dropped.
    while (buffer.size() < kMaxLine)
    {
        // The remaining time is recomputed on each pass, so retries after EINTR never extend the
        // deadline.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char chunk[kMaxLine];
        // MSG_DONTWAIT turns a readiness that vanished into EAGAIN, which goes back to poll
        // instead of blocking.
        ssize_t got = recv(fd, chunk, kMaxLine - buffer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return false;
        buffer.append(chunk, static_cast<size_t>(got));
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos)
        {
            line = buffer.substr(0, nl);
            return true;
        }
    }
    return false;
}

bool SendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size())
    {
        // MSG_NOSIGNAL makes a peer that closed return an error rather than raise SIGPIPE.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ValidLine(const std::string& text)
{
    // The limit is below kMaxLine: 63 characters plus the newline make 64 bytes, which ReadLine
    // still accepts. Printable ASCII only, so a line can hold no newline or NUL.
    if (text.size() >= kMaxLine)
        return false;
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}
} // namespace

std::string VlrInstanceFolder(const char* runtimeDir, const std::string& fallbackBase)
{
    // A relative, foreign or group-writable runtime folder falls through to the shared base.
    if (runtimeDir && runtimeDir[0] == '/' && SafeBase(runtimeDir))
    {
        std::string dir = std::string(runtimeDir) + "/velloran";
        if (EnsurePrivateFolder(dir))
            return dir;
    }
    // The fallback base is shared (/tmp): its sticky bit keeps others from
    // removing our folder, and a folder of that name owned by anyone else is
    // refused.
    std::string dir = fallbackBase + "/velloran-" + std::to_string(geteuid());
    if (EnsurePrivateFolder(dir))
        return dir;
    return std::string();
}

std::string VlrInstanceFolder()
{
    return VlrInstanceFolder(std::getenv("XDG_RUNTIME_DIR"), "/tmp");
}

std::string VlrInstanceSocketPath(const std::string& folder, const std::string& instanceName)
{
    return folder + "/" + instanceName + ".socket";
}

CInstanceServer::~CInstanceServer()
{
    Stop();
}

bool CInstanceServer::Start(const std::string& socketPath, Handler handler)
{
    // Stopping first makes a second Start release the earlier socket and thread.
    Stop();
    // Bound under a private name and renamed when listening, so a client
    // never finds the socket before it accepts connections.
    const std::string tempPath = socketPath + "." + std::to_string(getpid());
    sockaddr_un addr;
    sockaddr_un finalAddr;
    if (!FillAddress(tempPath, addr) || !FillAddress(socketPath, finalAddr))
        return false;

    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Clears a temporary socket left by an earlier process that had the same pid.
    unlink(tempPath.c_str());
    struct stat st;
    // Mode 0600 is set before listen, and rename then replaces any stale socket in one step. lstat
    // records the inode that Stop checks.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        chmod(tempPath.c_str(), 0600) != 0 || listen(fd, 8) != 0 ||
        rename(tempPath.c_str(), socketPath.c_str()) != 0 || lstat(socketPath.c_str(), &st) != 0)
    {
        unlink(tempPath.c_str());
        close(fd);
        return false;
    }
    if (pipe2(m_wakeFds, O_CLOEXEC) != 0)
    {
        unlink(socketPath.c_str());
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_strPath = socketPath;
    // Stop compares this inode, so it never unlinks a socket that another instance later renamed
    // over the path.
    m_socketInode = st.st_ino;
    m_handler = std::move(handler);
    // The thread starts only after every member it reads is set.
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void CInstanceServer::Stop()
{
    // m_listenFd is the running flag, which makes repeated calls do nothing.
    if (m_listenFd < 0)
        return;
    char wake = 1;
    ssize_t ignored = write(m_wakeFds[1], &wake, 1);
    (void)ignored;
    // The join comes before the descriptors close, so Serve never polls a closed one.
    if (m_thread.joinable())
        m_thread.join();
    // Remove the socket only while it is still the one we made.
    struct stat st;
    if (lstat(m_strPath.c_str(), &st) == 0 && st.st_ino == m_socketInode && S_ISSOCK(st.st_mode))
        unlink(m_strPath.c_str());
    close(m_listenFd);
    close(m_wakeFds[0]);
    close(m_wakeFds[1]);
    m_listenFd = -1;
    m_wakeFds[0] = m_wakeFds[1] = -1;
    m_handler = nullptr;
}

void CInstanceServer::Serve()
{
    for (;;)
    {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeFds[0], POLLIN, 0}};
        int ready = poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // Any event on the wake pipe ends the loop, whether a byte or a hang-up.
        if (ready < 0 || fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Clients are served one at a time, so a silent client holds the others for up to
        // kRequestTimeoutMs.
        ServeOne(client);
        close(client);
    }
}

void CInstanceServer::ServeOne(int fd)
{
    // The peer is checked before anything is read from it.
    if (!PeerIsUs(fd))
        return;
    std::string request;
    if (!ReadLine(fd, request, kRequestTimeoutMs) || !ValidLine(request))
        return;
    std::string answer = m_handler ? m_handler(request) : std::string();
    // An empty or invalid answer sends nothing; the client sees the connection close and returns
    // Sent.
    if (!answer.empty() && ValidLine(answer))
        SendAll(fd, answer + "\n");
}

VlrRequestResult VlrSendInstanceRequest(const std::string& socketPath, const std::string& request,
                                        std::string* reply, int timeoutMs)
{
    sockaddr_un addr;
    if (!FillAddress(socketPath, addr) || !ValidLine(request))
        return VlrRequestResult::Unreachable;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return VlrRequestResult::Unreachable;
    // A full backlog answers EAGAIN at once rather than blocking the start.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !PeerIsUs(fd))
    {
        close(fd);
        return VlrRequestResult::Unreachable;
    }
    if (!SendAll(fd, request + "\n"))
    {
        close(fd);
        return VlrRequestResult::Unreachable;
    }
    // Sent covers both a call with no reply buffer and a server that closed or stayed silent until
    // timeoutMs.
    VlrRequestResult result = VlrRequestResult::Sent;
    if (reply)
    {
        std::string line;
        if (ReadLine(fd, line, timeoutMs))
        {
            *reply = line;
            result = VlrRequestResult::Answered;
        }
    }
    close(fd);
    return result;
}
