#include "OwnNamespaces.h"

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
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
// tests are killed. The temporary folder is a tmpfs of its own; /etc is a
// copy in it (the account tools replace the account files by renaming, so
// the whole folder must be private); Samba's own folders are empty ones of
// their own; the login records the account tools reset and the system log
// are stood in for by empty files.
bool OwnFiles()
{
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return g_strMissing = "no temporary folder", false;
    if (mount("vlrtest", temp.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "mode=0755") != 0)
        return g_strMissing = Because("mounting a tmpfs on the temporary folder"), false;
    const std::string etc = (temp / ".etc").string();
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
    const std::string empty = (temp / ".empty").string();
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
    // The process namespace takes effect for the child only: it is the
    // namespace's first process, and when it ends the kernel kills whatever
    // is left there, even when the run is killed on a timeout.
    if (unshare(CLONE_NEWNET | CLONE_NEWPID | CLONE_NEWNS) != 0)
    {
        g_strMissing = Because("unshare");
        return run();
    }
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
    {
        g_strMissing = Because("fork");
        return run();
    }
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        g_bNamespaceInit = true;
        if (OwnProc() && OwnFiles())
            LoopbackUp();
        return run();
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
    {
        if (errno != EINTR)
            return 1;
    }
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "the run ended on signal %d\n", WTERMSIG(status));
    // Without running exit handlers: this process can start no other in a
    // process namespace whose first process has ended, and the leak checker
    // needs one.
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}
