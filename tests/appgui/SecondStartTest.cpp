// Two starts of the real program under the virtual display: the second one
// asks the first to come to the front and ends at once.
#include "GuiTestUtil.h"
#include "InstanceChannel.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <wx/defs.h>
#include <wx/snglinst.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// A start on a loaded machine takes far less; nothing waits this long when
// all is well.
constexpr int kBoundMs = static_cast<int>(std::chrono::milliseconds(kGuiWaitLimit).count());
const char* const kInstanceName = "Velloran Plentora 7310_7312";

// The program's own runtime, home and configuration folders, so that a test
// never meets a real instance or touches a real profile.
class Sandbox
{
public:
    Sandbox()
    {
        mkdir(Run().c_str(), 0700);
        mkdir(Home().c_str(), 0700);
        mkdir(Folder().c_str(), 0700);
        // Device use off ("Config" {0, 1, 1, 0}): the program starts without
        // the device and so without a message before its window.
        mkdir((m_dir / "config").c_str(), 0700);
        mkdir((m_dir / "config/Tavorin").c_str(), 0700);
        mkdir((m_dir / "config/Tavorin/Plentora 7310_7312").c_str(), 0700);
        m_dir.Write("config/Tavorin/Plentora 7310_7312/Velloran.conf",
                    "Config=AAAAAAEAAAABAAAAAAAAAA==\n");
    }
    std::string Run() const { return m_dir / "run"; }
    std::string Home() const { return m_dir / "home"; }
    std::string Folder() const { return Run() + "/velloran"; }
    std::string Socket() const { return VlrInstanceSocketPath(Folder(), kInstanceName); }
    std::string Log(const std::string& name) const { return m_dir / (name + ".out"); }

    std::vector<std::string> Environment() const
    {
        static const char* const kOurs[] = {
            "XDG_RUNTIME_DIR=", "HOME=", "XDG_CONFIG_HOME=", "VELLORAN_SYSTEM_CONFIG="};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
        {
            std::string entry(*e);
            bool replaced = false;
            for (const char* ours : kOurs)
                replaced = replaced || entry.rfind(ours, 0) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        env.push_back("XDG_RUNTIME_DIR=" + Run());
        env.push_back("HOME=" + Home());
        env.push_back("XDG_CONFIG_HOME=" + (m_dir / "config"));
        env.push_back("VELLORAN_SYSTEM_CONFIG=" + (m_dir / "none.conf"));
        return env;
    }

private:
    TestFolder m_dir;
};

class Program
{
public:
    Program(const Sandbox& box, std::string name) : m_box(box), m_name(std::move(name)) {}
    ~Program()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_pidfd >= 0)
            close(m_pidfd);
    }

    bool Start(std::vector<std::string> args = {})
    {
        std::vector<std::string> env = m_box.Environment();
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = VLR_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out = open(m_box.Log(m_name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (out < 0)
            return false;
        m_pid = fork();
        if (m_pid == 0)
        {
            int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(out, 2);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(out);
        if (m_pid < 0)
            return false;
        m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
        return m_pidfd >= 0;
    }

    int PidFd() const { return m_pidfd; }
    bool Running() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

    // The exit status, or -1 when the program is still running after `ms`.
    int WaitExit(int ms)
    {
        pollfd p{m_pidfd, POLLIN, 0};
        int ready;
        do
            ready = poll(&p, 1, ms);
        while (ready < 0 && errno == EINTR);
        if (ready <= 0)
            return -1;
        int status = 0;
        if (waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return status;
    }

    void Stop()
    {
        if (m_pid > 0)
            kill(m_pid, SIGTERM);
        WaitExit(kBoundMs);
    }

    std::string Output() const
    {
        std::ifstream in(m_box.Log(m_name));
        std::stringstream ss;
        ss << in.rdbuf();
        return m_name + " said: " + ss.str();
    }

private:
    const Sandbox& m_box;
    std::string m_name;
    pid_t m_pid = -1;
    int m_pidfd = -1;
};

bool SocketExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Waits until the first program listens (its socket appears), or it ends.
bool WaitForListener(const Sandbox& box, const Program& program)
{
    int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || inotify_add_watch(watch, box.Folder().c_str(), IN_MOVED_TO | IN_CREATE) < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    bool found = SocketExists(box.Socket());
    while (!found)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{watch, POLLIN, 0}, {program.PidFd(), POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            break;
        if (fds[1].revents)
            break; // the program ended
        char events[4096];
        while (read(watch, events, sizeof events) > 0)
        {
        }
        found = SocketExists(box.Socket());
    }
    close(watch);
    return found;
}
} // namespace

TEST(SecondStart, EndsAtOnceAndTheFirstComesForward)
{
    Sandbox box;
    Program first(box, "first");
    // A plain token is a file to open, which the document accepts and ignores.
    ASSERT_TRUE(first.Start({"notes.txt"}));
    ASSERT_TRUE(WaitForListener(box, first)) << first.Output();

    Program second(box, "second");
    ASSERT_TRUE(second.Start());
    const int status = second.WaitExit(kBoundMs);
    ASSERT_NE(status, -1) << "the second start did not end";
    EXPECT_TRUE(WIFEXITED(status)) << second.Output();
    EXPECT_EQ(WEXITSTATUS(status), 0) << second.Output();
    EXPECT_TRUE(first.Running()) << first.Output();

    // The first answers a raise once its window has come to the front.
    std::string reply;
    EXPECT_EQ(VlrSendInstanceRequest(box.Socket(), kInstanceRaise, &reply, kBoundMs),
              VlrRequestResult::Answered);
    EXPECT_EQ(reply, "1");
    first.Stop();
}

TEST(SecondStart, AsksTheRunningInstanceToComeForward)
{
    Sandbox box;
    // This test stands in for the running instance: it holds the lock and listens.
    wxSingleInstanceChecker checker;
    ASSERT_TRUE(checker.Create(kInstanceName, box.Folder()));
    ASSERT_FALSE(checker.IsAnotherRunning());
    std::promise<std::string> got;
    std::future<std::string> request = got.get_future();
    bool first = true;
    CInstanceServer server;
    ASSERT_TRUE(server.Start(box.Socket(),
                             [&](const std::string& r)
                             {
                                 if (first)
                                     got.set_value(r);
                                 first = false;
                                 return std::string("1");
                             }));

    Program second(box, "second");
    ASSERT_TRUE(second.Start());
    const int status = second.WaitExit(kBoundMs);
    ASSERT_NE(status, -1) << "the second start did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << second.Output();
    ASSERT_EQ(request.wait_for(std::chrono::milliseconds(kBoundMs)), std::future_status::ready);
    EXPECT_EQ(request.get(), kInstanceRaise);
}
