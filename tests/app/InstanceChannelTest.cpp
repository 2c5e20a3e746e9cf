/*
 * Tests the single-instance channel. VlrInstanceFolder picks an owner-only folder under a runtime
 * directory, or a per-user folder under a fallback. CInstanceServer listens on a Unix socket at a
 * path, and VlrSendInstanceRequest connects to that path to deliver one request. A Recorder acts
 * as the server's handler: it stores each request under a mutex and fulfils a promise on the
 * first, so a test can wait for delivery even when no reply comes back. Tests that must act as
 * another user run only as root and skip themselves otherwise.
 */
#include "InstanceChannel.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <vector>

namespace
{
// Bounds both the client's wait for a reply and Recorder's wait for its first request, so a broken
// server fails the test instead of hanging it.
constexpr int kWaitMs = 5000;
// Another user id, used only by the root-only tests for chown, setuid and setgid.
constexpr uid_t kOtherUid = 65534;

// Uses lstat, so a symlink reports its own mode rather than its target's; if lstat fails, st stays
// zeroed and the mode is 0, which fails any comparison below.
mode_t ModeOf(const std::string& path)
{
    struct stat st
    {
    };
    lstat(path.c_str(), &st);
    return st.st_mode;
}

// Records requests and answers "1" to "raise", nothing to anything else.
class Recorder
{
public:
    std::string Handle(const std::string& request)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(request);
            // Only the first request sets the promise, because setting it a second time throws
            // std::future_error; later requests are only recorded.
            if (m_requests.size() == 1)
                m_got.set_value();
        }
        // An empty string means no answer; RequestAndAnswer shows the client then returns Sent and
        // leaves its reply untouched.
        return request == kInstanceRaise ? "1" : "";
    }
    bool WaitForRequest()
    {
        return m_gotFuture.wait_for(std::chrono::milliseconds(kWaitMs)) ==
               std::future_status::ready;
    }
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::promise<void> m_got;
    // Declared after m_got so that member order guarantees the promise exists before get_future is
    // called on it.
    std::future<void> m_gotFuture = m_got.get_future();
};

bool IsRoot()
{
    return geteuid() == 0;
}
} // namespace

TEST(InstanceFolder, PrivateFolderInRuntimeDirElseFallback)
{
    TestFolder runtime;
    TestFolder fallback;
    const std::string ours = runtime / "velloran";
    // The fallback name carries the effective uid: for example, uid 1000 gives "velloran-1000".
    const std::string spare = fallback / ("velloran-" + std::to_string(geteuid()));

    EXPECT_EQ(VlrInstanceFolder(runtime.Path().c_str(), fallback.Path()), ours);
    EXPECT_EQ(ModeOf(ours) & 0777, 0700u);
    // An existing folder of ours is made owner-only again.
    chmod(ours.c_str(), 0755);
    // A second call on an existing folder must reset it to 0700, not just accept it.
    EXPECT_EQ(VlrInstanceFolder(runtime.Path().c_str(), fallback.Path()), ours);
    EXPECT_EQ(ModeOf(ours) & 0777, 0700u);

    // Unset, relative, or a runtime folder others can write to: the fallback.
    EXPECT_EQ(VlrInstanceFolder(nullptr, fallback.Path()), spare);
    EXPECT_EQ(ModeOf(spare) & 0777, 0700u);
    // A relative runtime path counts as unusable, the same as an unset one.
    EXPECT_EQ(VlrInstanceFolder("run/user", fallback.Path()), spare);
    TestFolder open;
    // A runtime folder that any user may write is refused in favour of the fallback.
    chmod(open.Path().c_str(), 0777);
    EXPECT_EQ(VlrInstanceFolder(open.Path().c_str(), fallback.Path()), spare);

    // A link in place of the folder is not followed.
    TestFolder linked;
    TestFolder target;
    std::filesystem::create_directory_symlink(target.Path(), linked / "velloran");
    EXPECT_EQ(VlrInstanceFolder(linked.Path().c_str(), fallback.Path()), spare);
    std::filesystem::remove(spare);
    std::filesystem::create_directory_symlink(target.Path(), spare);
    // With the fallback also replaced by a symlink, no place is usable and the result is empty.
    EXPECT_EQ(VlrInstanceFolder(nullptr, fallback.Path()), "");
}

TEST(InstanceFolder, RefusesFolderOfAnotherUser)
{
    if (!IsRoot())
        GTEST_SKIP() << "needs root to make a folder of another user";
    TestFolder runtime;
    TestFolder fallback;
    ASSERT_EQ(mkdir((runtime / "velloran").c_str(), 0700), 0);
    // Running as root, the folder is handed to another uid so that it looks like a folder left by
    // another user.
    ASSERT_EQ(chown((runtime / "velloran").c_str(), kOtherUid, kOtherUid), 0);
    const std::string spare = fallback / ("velloran-" + std::to_string(geteuid()));
    EXPECT_EQ(VlrInstanceFolder(runtime.Path().c_str(), fallback.Path()), spare);
    ASSERT_EQ(chown(spare.c_str(), kOtherUid, kOtherUid), 0);
    // Once the fallback belongs to someone else too, neither place is accepted.
    EXPECT_EQ(VlrInstanceFolder(runtime.Path().c_str(), fallback.Path()), "");
}

TEST(InstanceChannel, RequestAndAnswer)
{
    TestFolder dir;
    const std::string path = VlrInstanceSocketPath(dir.Path(), "Velloran Plentora 7310_7312");
    // Nothing listens yet, so the connection itself fails.
    EXPECT_EQ(VlrSendInstanceRequest(path, kInstanceRaise), VlrRequestResult::Unreachable);

    Recorder recorder;
    CInstanceServer server;
    ASSERT_TRUE(server.Start(path, [&](const std::string& r) { return recorder.Handle(r); }));
    // The socket must be owner-only and must really be a socket, not some other file at that path.
    EXPECT_EQ(ModeOf(path) & 0777, 0600u);
    EXPECT_TRUE(S_ISSOCK(ModeOf(path)));

    std::string reply;
    EXPECT_EQ(VlrSendInstanceRequest(path, kInstanceRaise, &reply, kWaitMs),
              VlrRequestResult::Answered);
    EXPECT_EQ(reply, "1");
    // An unknown request gets no answer.
    reply = "unchanged";
    // Sent, not Answered: the server took the request but its handler returned nothing.
    EXPECT_EQ(VlrSendInstanceRequest(path, "frobnicate", &reply, kWaitMs), VlrRequestResult::Sent);
    EXPECT_EQ(reply, "unchanged");
    EXPECT_EQ(recorder.Requests(), (std::vector<std::string>{"raise", "frobnicate"}));
    // Requests that are not one short line never reach the handler.
    EXPECT_EQ(VlrSendInstanceRequest(path, "two\nlines"), VlrRequestResult::Unreachable);
    EXPECT_EQ(VlrSendInstanceRequest(path, std::string(100, 'x')), VlrRequestResult::Unreachable);

    server.Stop();
    // Stop removes the socket file, so later clients find nothing to connect to.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(VlrSendInstanceRequest(path, kInstanceRaise), VlrRequestResult::Unreachable);
    // A second Stop on a stopped server must do nothing harmful.
    server.Stop();
}

TEST(InstanceChannel, RequestWithoutWaitingArrives)
{
    TestFolder dir;
    const std::string path = dir / "s.socket";
    Recorder recorder;
    CInstanceServer server;
    ASSERT_TRUE(server.Start(path, [&](const std::string& r) { return recorder.Handle(r); }));
    EXPECT_EQ(VlrSendInstanceRequest(path, kInstanceRaise), VlrRequestResult::Sent);
    ASSERT_TRUE(recorder.WaitForRequest());
    EXPECT_EQ(recorder.Requests(), std::vector<std::string>{"raise"});
}

TEST(InstanceChannel, ReplacesStaleSocketAndRefusesOverlongPath)
{
    TestFolder dir;
    const std::string path = dir / "s.socket";
    // A socket left behind by a program that ended without removing it.
    int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // snprintf truncates the path to the size of sun_path and always terminates it.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Closing without unlinking leaves the socket file behind with no listener, which Start must
    // replace.
    close(stale);
    ASSERT_TRUE(std::filesystem::exists(path));

    Recorder recorder;
    CInstanceServer server;
    ASSERT_TRUE(server.Start(path, [&](const std::string& r) { return recorder.Handle(r); }));
    std::string reply;
    EXPECT_EQ(VlrSendInstanceRequest(path, kInstanceRaise, &reply, kWaitMs),
              VlrRequestResult::Answered);

    CInstanceServer tooLong;
    EXPECT_FALSE(
        tooLong.Start(dir / std::string(120, 'x'), [](const std::string&) { return "1"; }));
    EXPECT_FALSE(tooLong.IsRunning());
}

// Defence in depth behind the private folder: both ends refuse a peer of
// another user even when it could reach the socket.
TEST(InstanceChannel, PeersOfAnotherUserAreRefused)
{
    if (!IsRoot())
        GTEST_SKIP() << "needs root to run a peer as another user";
    TestFolder dir;
    // The folder and the socket are opened to everyone, so only the peer-credential check can keep
    // the other user out.
    chmod(dir.Path().c_str(), 0777);
    const std::string path = dir / "s.socket";
    Recorder recorder;
    CInstanceServer server;
    ASSERT_TRUE(server.Start(path, [&](const std::string& r) { return recorder.Handle(r); }));
    chmod(path.c_str(), 0666);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The gid is changed first because after setuid the process may no longer change it; exit
        // code 2 marks a setup failure, apart from 1 for a wrong answer.
        if (setgid(kOtherUid) != 0 || setuid(kOtherUid) != 0)
            _exit(2);
        std::string reply;
        // The server hangs up without an answer.
        VlrRequestResult r = VlrSendInstanceRequest(path, kInstanceRaise, &reply, kWaitMs);
        // _exit leaves the child without running atexit handlers or flushing state copied from the
        // parent.
        _exit(r == VlrRequestResult::Answered ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The refused peer's request must never reach the handler.
    EXPECT_TRUE(recorder.Requests().empty());
    server.Stop();

    // The other way round: a listener of another user gets no request.
    const std::string foreign = dir / "foreign.socket";
    int ready[2];
    // The child writes one byte once it listens, so the parent sends only after the foreign socket
    // exists.
    ASSERT_EQ(pipe(ready), 0);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(ready[0]);
        if (setgid(kOtherUid) != 0 || setuid(kOtherUid) != 0)
            _exit(2);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", foreign.c_str());
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0)
            _exit(2);
        char c = 1;
        if (write(ready[1], &c, 1) != 1)
            _exit(2);
        // Stays until the parent has tried, then ends.
        int client = accept(fd, nullptr, nullptr);
        char buffer[16];
        ssize_t got = client >= 0 ? read(client, buffer, sizeof buffer) : -1;
        // The child exits 1 only if it read request bytes; a refused or empty connection gives 0.
        _exit(got > 0 ? 1 : 0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    // The client checks the listener's owner and refuses to send to another user's socket.
    EXPECT_EQ(VlrSendInstanceRequest(foreign, kInstanceRaise), VlrRequestResult::Unreachable);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the foreign listener received the request";
}
