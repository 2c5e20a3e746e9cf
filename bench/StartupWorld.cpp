/*
 * Builds a throwaway world for timing program start-ups. The constructor makes a private temporary
 * root and runs the device tool once to create the simulated device store in it, so it must finish
 * before any Start. Each Start makes fresh per-run user folders and points the environment at
 * them. It lets the caller seed the data folder, spawns the program with its output discarded and
 * waits for it. It returns wall time and peak resident size. A spawn failure or any exit other
 * than the probe's ready code ends the whole bench process through StartupFail; the root is
 * removed on destruction.
 */
#include "StartupWorld.h"

#include "StartupProbe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

// Exits the process instead of returning, so callers never see a result from a broken start.
void StartupFail(const std::string& what)
{
    std::fprintf(stderr, "startup bench: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

// Takes the vector by value so sorting leaves the caller's samples in their order; e.g. {3, 1, 2}
// sorts to 1, 2, 3 and gives 2, while {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

CStartupWorld::CStartupWorld()
{
    std::string pattern = (fs::temp_directory_path() / "vlr-startup-XXXXXX").string();
    // mkdtemp fills the XXXXXX in place inside pattern's buffer, so pattern then holds the path of
    // the folder it created.
    if (!mkdtemp(pattern.data()))
        StartupFail("cannot create a temporary folder");
    m_root = pattern;
    m_store = m_root / "device.store";
    // The device tool gets the same stripped environment as the program, plus the store path, so
    // the store is created inside this world's root.
    std::vector<std::string> env = BaseEnvironment();
    env.push_back("VELLORAN_DEVICE_STORE=" + m_store.string());
    Run({VLR_DEVICE_TOOL, "create"}, env);
}

CStartupWorld::~CStartupWorld()
{
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

RunResult CStartupWorld::Start(const char* program,
                               const std::function<void(const fs::path&)>& prepare)
{
    // The counter gives each start its own folder (run1, run2, ...), so no start sees files left
    // by an earlier one.
    const fs::path user = m_root / ("run" + std::to_string(++m_nRuns));
    std::vector<std::string> env = BaseEnvironment();
    env.push_back("VELLORAN_DEVICE_STORE=" + m_store.string());
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
    {
        const fs::path folder = user / name;
        fs::create_directories(folder);
        // Replacing the permissions gives the owner read, write and execute and nobody else
        // anything, whatever the umask left.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        env.push_back(std::string(name) + "=" + folder.string());
    }
    // Called after the folders exist and before the program starts, so whatever it writes is there
    // at start-up.
    if (prepare)
        prepare(user / "XDG_DATA_HOME");
    RunResult result = Run({program}, env);
    std::error_code ignored;
    fs::remove_all(user, ignored);
    return result;
}

// The caller's environment without what would point the program at the
// caller's own settings, device or language.
std::vector<std::string> CStartupWorld::BaseEnvironment()
{
    std::vector<std::string> env;
    // The prefix test rfind(p, 0) == 0 drops HOME (the "=" keeps names such as HOMEBREW), every
    // XDG_ variable and every VELLORAN_ variable; all else passes through unchanged.
    for (char** entry = environ; *entry; ++entry)
    {
        const std::string text = *entry;
        if (text.rfind("HOME=", 0) == 0 || text.rfind("XDG_", 0) == 0 ||
            text.rfind("VELLORAN_", 0) == 0)
            continue;
        env.push_back(text);
    }
    return env;
}

RunResult CStartupWorld::Run(std::vector<std::string> args, const std::vector<std::string>& env)
{
    // argv and envp point into the strings of args and env; args is taken by value and both
    // outlive the spawn, so the pointers stay valid for it.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output and error are opened on /dev/null, so nothing the program prints
    // reaches the bench's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // posix_spawn shares the parent's memory until exec, so the child's
    // peak resident size is that of the program alone.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does no PATH search, so argv[0] must be a path to the executable; it returns the
    // error number instead of setting errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        StartupFail(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
    int status = 0;
    rusage usage{};
    // wait4 is retried when a signal interrupts it; on success it also fills usage with the
    // child's resource use, including its peak resident size.
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            StartupFail("wait4 failed");
    const auto end = std::chrono::steady_clock::now();
    // The probe's "unexpected dialogs" code is checked first so it gets its own message; the next
    // test then fails every other exit code and any signal.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeUnexpected)
        StartupFail(args[0] + " showed its window, but not after exactly one \"Retrieval "
                              "Successful\" box and no other dialog");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kProbeReady)
        StartupFail(args[0] + (WIFEXITED(status)
                                   ? " ended with code " + std::to_string(WEXITSTATUS(status))
                                   : " was killed by signal " + std::to_string(WTERMSIG(status))));
    // duration<double> counts seconds; ru_maxrss is taken as kibibytes, so e.g. 51200 becomes 50.0
    // MiB.
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024.0};
}
