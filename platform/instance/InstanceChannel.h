// The channel by which a second start of the program reaches the running one:
// a Unix stream socket in a folder only the current user can enter. A client
// sends one request line ("raise", "close") and may wait for one answer line.
// Both ends check that the other runs under the same user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>

inline constexpr const char* kInstanceRaise = "raise";
inline constexpr const char* kInstanceClose = "close";

// The per-user folder of the lock file and the socket: "velloran" in
// $XDG_RUNTIME_DIR, or "velloran-<uid>" in /tmp when that is unset or not a
// private folder of the user. Created owner-only when missing; an existing
// one must be a real folder of the user and is made owner-only. Empty when no
// safe folder can be had.
std::string VlrInstanceFolder();
// The same with the environment and the fallback base given.
std::string VlrInstanceFolder(const char* runtimeDir, const std::string& fallbackBase);

// The socket of `instanceName` in `folder`.
std::string VlrInstanceSocketPath(const std::string& folder, const std::string& instanceName);

// Serves requests on a thread of its own. The handler runs on that thread and
// returns the answer line (without newline); an empty answer sends nothing.
class CInstanceServer
{
public:
    using Handler = std::function<std::string(const std::string& request)>;

    CInstanceServer() = default;
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Listens at `socketPath`, replacing a socket left behind by a program
    // that ended without removing it. The socket appears under its name only
    // once it accepts connections.
    bool Start(const std::string& socketPath, Handler handler);
    // Stops serving and removes the socket. Safe to call more than once.
    void Stop();
    bool IsRunning() const { return m_listenFd >= 0; }

private:
    void Serve();
    void ServeOne(int fd);

    Handler m_handler;
    std::string m_strPath;
    ino_t m_socketInode = 0;
    int m_listenFd = -1;
    int m_wakeFds[2] = {-1, -1};
    std::thread m_thread;
};

enum class VlrRequestResult
{
    Answered,   // the answer is in `reply`
    Sent,       // delivered; no answer was awaited or none came in time
    Unreachable // nobody listens there, or a listener of another user
};

// Sends `request` to the program listening at `socketPath`. With `reply` set,
// waits at most `timeoutMs` for the answer line.
VlrRequestResult VlrSendInstanceRequest(const std::string& socketPath, const std::string& request,
                                        std::string* reply = nullptr, int timeoutMs = 0);
