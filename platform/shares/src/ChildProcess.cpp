#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMaxInput = 16 * 1024; // well below a pipe's buffer: writing never blocks

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}
} // namespace

bool WriteAll(int fd, const std::string& data)
{
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    std::size_t done = 0;
    while (done < data.size())
    {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!ok)
    {
        // Take the SIGPIPE this thread may have raised before unblocking.
        struct timespec zero = {0, 0};
        while (sigtimedwait(&pipeSet, nullptr, &zero) > 0)
        {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

std::vector<std::string> DefaultToolFolders()
{
    return {"/usr/sbin", "/usr/bin", "/sbin", "/bin"};
}

std::string FindTool(const std::vector<std::string>& folders, const std::string& tool)
{
    if (tool.empty() || tool.find('/') != std::string::npos)
        return std::string();
    for (const auto& folder : folders)
    {
        std::string path = folder + "/" + tool;
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0)
            return path;
    }
    return std::string();
}

namespace
{
using Clock = std::chrono::steady_clock;

// A tool started and not yet waited for.
struct StartedTool
{
    pid_t pid = -1; // also its process group's ID
    int out = -1;
    int pidFd = -1; // readable once the tool ends; -1 where the kernel gives none
    bool inputWritten = false;
    bool reaped = false;
    bool exited = false; // reaped, and it ended by exit()
    int exitCode = -1;
    bool killed = false;
    std::string output;
};

StartedTool StartTool(const std::vector<std::string>& folders, const std::vector<std::string>& args,
                      const std::string& input)
{
    StartedTool tool;
    if (args.empty() || input.size() > kMaxInput)
        return tool;
    std::string program = FindTool(folders, args[0]);
    if (program.empty())
        return tool;

    // Everything the child needs is made before fork: after it, in a program
    // that may run threads, the child calls only what is safe there.
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    static char kPath[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    static char kLocale[] = "LC_ALL=C";
    char* envp[] = {kPath, kLocale, nullptr};

    int in[2] = {-1, -1}, out[2] = {-1, -1};
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0 || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
    {
        CloseFd(devNull);
        CloseFd(in[0]);
        CloseFd(in[1]);
        return tool;
    }

    pid_t pid = fork();
    if (pid == 0)
    {
        // A process group of its own, so that whatever the tool starts (a
        // shell's children) is killed with it.
        if (setpgid(0, 0) != 0 || dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(devNull, 2) < 0)
            _exit(127);
        close_range(3, ~0U, 0);
        execve(program.c_str(), argv.data(), envp);
        _exit(127);
    }
    CloseFd(in[0]);
    CloseFd(out[1]);
    CloseFd(devNull);
    if (pid < 0)
    {
        CloseFd(in[1]);
        CloseFd(out[0]);
        return tool;
    }
    // Made here as well, before anything is killed: whichever side comes
    // first, the group exists when the parent needs it.
    setpgid(pid, pid);
    tool.pid = pid;
    tool.out = out[0];
    fcntl(tool.out, F_SETFL, O_NONBLOCK);
    tool.pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    // A tool that did not get all of its input (a password typed twice) did
    // not do what was asked, whatever it ends with.
    tool.inputWritten = WriteAll(in[1], input);
    CloseFd(in[1]);
    return tool;
}

// Reaps the tool if it has ended (or, with `block`, once it ends).
void Reap(StartedTool& tool, bool block)
{
    int status = 0;
    for (;;)
    {
        const pid_t r = waitpid(tool.pid, &status, block ? 0 : WNOHANG);
        if (r == 0)
            return;
        if (r < 0 && errno == EINTR)
            continue;
        // Reaped by someone else (ECHILD) tells nothing of how it ended.
        tool.reaped = true;
        tool.exited = r == tool.pid && WIFEXITED(status);
        tool.exitCode = tool.exited ? WEXITSTATUS(status) : -1;
        return;
    }
}

// Kills the tool and everything in its process group: its ID names that
// group while the tool is not reaped, and after that while anything of the
// group is left.
void Kill(StartedTool& tool)
{
    kill(-tool.pid, SIGKILL);
    tool.killed = true;
    CloseFd(tool.out);
}

// Takes what the tool has written; kills it when that is more than an answer
// may be.
void ReadSome(StartedTool& tool)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = read(tool.out, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0)
        {
            CloseFd(tool.out);
            return;
        }
        if (static_cast<std::size_t>(n) > kMaxToolOutput - tool.output.size())
        {
            Kill(tool);
            return;
        }
        tool.output.append(buffer, static_cast<std::size_t>(n));
    }
}

// Reads every tool's output to its end and reaps each, until `deadline`:
// a tool that ends but leaves a child holding its output is not finished
// either.
void Collect(std::vector<StartedTool>& tools, Clock::time_point deadline)
{
    for (;;)
    {
        std::vector<pollfd> fds;
        std::vector<StartedTool*> readers;
        bool unheard = false; // a tool without a pidfd is still to be reaped
        for (auto& tool : tools)
        {
            if (tool.pid < 0 || tool.killed)
                continue;
            if (tool.out >= 0)
            {
                fds.push_back({tool.out, POLLIN, 0});
                readers.push_back(&tool);
                continue;
            }
            if (!tool.reaped)
                Reap(tool, false);
            if (tool.reaped)
                continue;
            if (tool.pidFd >= 0)
            {
                fds.push_back({tool.pidFd, POLLIN, 0});
                readers.push_back(nullptr);
            }
            else
                unheard = true;
        }
        if (fds.empty() && !unheard)
            return;
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return;
        // Without a pidfd, an ended tool is looked for now and then.
        const int wait = static_cast<int>(std::min<long long>(left, unheard ? 10 : INT_MAX));
        const int ready = poll(fds.data(), fds.size(), wait);
        if (ready < 0 && errno != EINTR)
            return;
        for (std::size_t i = 0; ready > 0 && i < fds.size(); ++i)
        {
            if (fds[i].revents != 0 && readers[i])
                ReadSome(*readers[i]);
        }
    }
}

ChildResult Finish(StartedTool& tool)
{
    ChildResult result;
    if (tool.pid < 0)
        return result;
    result.bStarted = true;
    if (tool.out >= 0 || !tool.reaped)
    {
        // Past the deadline: whatever it was doing is given up.
        if (!tool.killed)
            Kill(tool);
        if (!tool.reaped)
            Reap(tool, true);
    }
    CloseFd(tool.pidFd);
    result.bFinished = !tool.killed;
    if (result.bFinished && tool.exited && tool.inputWritten)
        result.nExitCode = tool.exitCode;
    // A cut answer is never used: none is handed on.
    if (result.bFinished)
        result.strOutput = std::move(tool.output);
    return result;
}
} // namespace

ChildResult RunTool(const std::vector<std::string>& folders, const std::vector<std::string>& args,
                    const std::string& input, std::chrono::milliseconds limit)
{
    std::vector<StartedTool> started;
    started.push_back(StartTool(folders, args, input));
    Collect(started, Clock::now() + limit);
    return Finish(started.front());
}

std::vector<ChildResult> RunTools(const std::vector<std::string>& folders,
                                  const std::vector<std::vector<std::string>>& argsOfEach,
                                  std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    std::vector<StartedTool> started;
    for (const auto& args : argsOfEach)
        started.push_back(StartTool(folders, args, std::string()));
    // All outputs are read as they come: none waits for another.
    Collect(started, deadline);
    std::vector<ChildResult> results;
    for (auto& tool : started)
        results.push_back(Finish(tool));
    return results;
}
