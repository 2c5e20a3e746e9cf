#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMaxOutput = 1 << 20;
constexpr std::size_t kMaxInput = 16 * 1024; // well below a pipe's buffer: writing never blocks

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void ReadAll(int fd, std::string& out)
{
    char buffer[4096];
    for (;;)
    {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        std::size_t room = kMaxOutput - std::min(kMaxOutput, out.size());
        out.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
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
// A tool started and not yet waited for.
struct StartedTool
{
    pid_t pid = -1;
    int out = -1;
    bool inputWritten = false;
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
        if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(devNull, 2) < 0)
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
    tool.pid = pid;
    tool.out = out[0];
    // A tool that did not get all of its input (a password typed twice) did
    // not do what was asked, whatever it ends with.
    tool.inputWritten = WriteAll(in[1], input);
    CloseFd(in[1]);
    return tool;
}

ChildResult FinishTool(StartedTool& tool)
{
    ChildResult result;
    if (tool.pid < 0)
        return result;
    result.bStarted = true;
    ReadAll(tool.out, result.strOutput);
    CloseFd(tool.out);

    int status = 0;
    while (waitpid(tool.pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return result;
    }
    if (WIFEXITED(status) && tool.inputWritten)
        result.nExitCode = WEXITSTATUS(status);
    return result;
}
} // namespace

ChildResult RunTool(const std::vector<std::string>& folders, const std::vector<std::string>& args,
                    const std::string& input)
{
    StartedTool tool = StartTool(folders, args, input);
    return FinishTool(tool);
}

std::vector<ChildResult> RunTools(const std::vector<std::string>& folders,
                                  const std::vector<std::vector<std::string>>& argsOfEach)
{
    std::vector<StartedTool> started;
    for (const auto& args : argsOfEach)
        started.push_back(StartTool(folders, args, std::string()));
    // Each output is read to its end in turn: a tool whose pipe is full
    // waits for its turn, and none waits for another.
    std::vector<ChildResult> results;
    for (auto& tool : started)
        results.push_back(FinishTool(tool));
    return results;
}
