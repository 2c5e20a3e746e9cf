#include "OwnNamespaces.h"

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string g_strMissing;
bool g_bNamespaceInit = false;

std::string Because(const char* what)
{
    const int error = errno;
    return std::string("no namespaces of its own for this test (") + what + ": " +
           std::strerror(error) + ")";
}

// A new network namespace has its loopback interface down.
bool LoopbackUp()
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return g_strMissing = Because("socket"), false;
    ifreq request = {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    up = up && ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (!up)
        g_strMissing = Because("bringing lo up");
    close(fd);
    return up;
}

// The machine's /proc names processes by their IDs outside; Samba and the
// sanitizers look themselves up there by the IDs they see inside.
bool OwnProc()
{
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return g_strMissing = Because("making the mounts private"), false;
    if (mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0)
        return g_strMissing = Because("mounting /proc"), false;
    return true;
}

// The tests make an account and keep shares, a Samba password database and
// folders: all of it lands in files of their own that go with the mount
// namespace, so that nothing of the machine's is written, even when the
// tests are killed. The temporary folder is a tmpfs of its own on the
// private folder, and TMPDIR names it for everything run inside; /etc is a
// copy in it (the account tools replace the account files by renaming, so
// the whole folder must be private); Samba's own folders are empty ones of
// their own; the login records the account tools reset and the system log
// are stood in for by empty files.
bool OwnFiles(const std::string& temp)
{
    if (mount("vlrtest", temp.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
        return g_strMissing = Because("mounting a tmpfs on the private folder"), false;
    setenv("TMPDIR", temp.c_str(), 1);
    const std::string etc = temp + "/.etc";
    ChildResult copied = RunTool(DefaultToolFolders(), {"cp", "-a", "/etc", etc});
    if (!copied.bStarted || copied.nExitCode != 0)
        return g_strMissing = "/etc could not be copied", false;
    if (mount(etc.c_str(), "/etc", nullptr, MS_BIND, nullptr) != 0)
        return g_strMissing = Because("putting the copy of /etc in place"), false;
    // Samba's helpers started for "net" log to the standard folders whatever
    // the configuration says.
    for (const char* samba : {"/var/log/samba", "/var/lib/samba", "/var/cache/samba", "/run/samba"})
    {
        struct stat st;
        if (stat(samba, &st) == 0 && S_ISDIR(st.st_mode) &&
            mount("vlrtest", samba, "tmpfs", MS_NOSUID | MS_NODEV, "mode=755") != 0)
            return g_strMissing = Because(samba), false;
    }
    const std::string empty = temp + "/.empty";
    if (std::FILE* file = std::fopen(empty.c_str(), "w"))
        std::fclose(file);
    for (const char* stoodIn : {"/var/log/lastlog", "/var/log/faillog", "/dev/log"})
    {
        struct stat st;
        if (stat(stoodIn, &st) == 0 && !S_ISDIR(st.st_mode) &&
            mount(empty.c_str(), stoodIn, nullptr, MS_BIND, nullptr) != 0)
            return g_strMissing = Because(stoodIn), false;
    }
    return true;
}

// The namespaces' temporary folder, made outside them. A tmpfs over the
// machine's /tmp would hide a checkout there, and with it the programs the
// tests start; and the program refuses to share a folder below a sticky
// world-writable one, so every folder on the way must be root's and closed
// to others, as /run is and /tmp and /var/tmp are not.
const char kPrivateBase[] = "/run";

struct PrivateFolder
{
    std::string strPath;
    pid_t cleaner = -1;
    int nAlive = -1; // the cleaner waits for this pipe's end
};

bool OnlyRootsOnTheWay(std::filesystem::path folder)
{
    for (;; folder = folder.parent_path())
    {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0 || st.st_uid != 0 || (st.st_mode & S_IWOTH))
            return false;
        if (folder == folder.parent_path())
            return true;
    }
}

// The folder is removed by a process of its own outside the namespaces,
// when the pipe that only this process holds reaches its end: when this
// process lets it go or dies, even by SIGKILL, as on a timeout. The signals
// a terminal sends to the whole process group do not stop it first.
bool MakePrivateFolder(PrivateFolder& folder)
{
    if (!OnlyRootsOnTheWay(kPrivateBase))
        return g_strMissing = std::string(kPrivateBase) + " is not root's alone", false;
    std::string pattern = std::string(kPrivateBase) + "/vlr-namespaces-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return g_strMissing = Because("making a private folder"), false;
    int alive[2];
    if (pipe2(alive, O_CLOEXEC) != 0)
    {
        rmdir(pattern.c_str());
        return g_strMissing = Because("pipe"), false;
    }
    const pid_t cleaner = fork();
    if (cleaner == 0)
    {
        for (int ignored : {SIGINT, SIGQUIT, SIGHUP, SIGTERM})
            signal(ignored, SIG_IGN);
        // Holding nothing else open: neither the caller's output pipes nor
        // the other end of its own.
        dup2(alive[0], STDIN_FILENO);
        close_range(STDIN_FILENO + 1, ~0U, 0);
        char byte;
        ssize_t n;
        while ((n = read(STDIN_FILENO, &byte, 1)) > 0 || (n < 0 && errno == EINTR))
        {
        }
        rmdir(pattern.c_str());
        _exit(0);
    }
    close(alive[0]);
    if (cleaner < 0)
    {
        close(alive[1]);
        rmdir(pattern.c_str());
        return g_strMissing = Because("fork"), false;
    }
    folder = {pattern, cleaner, alive[1]};
    return true;
}

// The folder is gone when this returns.
void RemovePrivateFolder(PrivateFolder& folder)
{
    close(folder.nAlive);
    while (waitpid(folder.cleaner, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}
} // namespace

const std::string& OwnNamespacesMissing()
{
    return g_strMissing;
}

void EndEveryOtherProcess()
{
    // kill(-1) from anywhere but the first process of a namespace of our own
    // would reach the whole machine.
    if (!g_bNamespaceInit || getpid() != 1)
        return;
    kill(-1, SIGKILL);
    // Orphans of the namespace are this process's children: all are reaped.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR)
    {
    }
}

int VlrRunInOwnNamespaces(const std::function<int()>& run)
{
    if (geteuid() != 0)
    {
        g_strMissing = "needs root: it creates an account, user shares for it and namespaces";
        return run();
    }
    // Made before the namespaces: the process that removes it stays in the
    // machine's own.
    PrivateFolder folder;
    if (!MakePrivateFolder(folder))
        return run();
    // The process namespace takes effect for the child only: it is the
    // namespace's first process, and when it ends the kernel kills whatever
    // is left there, even when the run is killed on a timeout.
    if (unshare(CLONE_NEWNET | CLONE_NEWPID | CLONE_NEWNS) != 0)
    {
        g_strMissing = Because("unshare");
        RemovePrivateFolder(folder);
        return run();
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
    {
        g_strMissing = Because("fork");
        RemovePrivateFolder(folder);
        return run();
    }
    if (child == 0)
    {
        close(folder.nAlive);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        g_bNamespaceInit = true;
        if (OwnProc() && OwnFiles(folder.strPath))
            LoopbackUp();
        return run();
    }
    int status = 0;
    pid_t ended;
    while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR)
    {
    }
    RemovePrivateFolder(folder);
    if (ended < 0)
        _exit(1);
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "the run ended on signal %d\n", WTERMSIG(status));
    // Without running exit handlers: this process can start no other in a
    // process namespace whose first process has ended, and the leak checker
    // needs one.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}
