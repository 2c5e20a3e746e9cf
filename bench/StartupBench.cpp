// Start-up cost of the program as a user meets it: from exec to the main
// window shown, drawn and idle with the sample device's book read (the
// "Retrieval Successful" box answered), and the peak resident memory of that
// start, beside a bare wx program with the same window furniture. Both run
// under the current display with private, empty user folders.
#include "StartupProbe.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
namespace fs = std::filesystem;

struct RunResult
{
    double seconds = 0;
    double peakMiB = 0;
};

[[noreturn]] void Fail(const std::string& what)
{
    // A broken start must fail the run, not be measured as a fast one.
    std::fprintf(stderr, "startup bench: %s\n", what.c_str());
    std::exit(EXIT_FAILURE);
}

// The user's folders the program reads and writes, all private and empty,
// and the simulated device holding the sample book.
class CStartupWorld
{
public:
    CStartupWorld()
    {
        std::string pattern = (fs::temp_directory_path() / "vlr-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Fail("cannot create a temporary folder");
        m_root = pattern;
        m_store = m_root / "device.store";
        std::vector<std::string> env = BaseEnvironment();
        env.push_back("VELLORAN_DEVICE_STORE=" + m_store.string());
        Run({VLR_DEVICE_TOOL, "create"}, env);
    }
    ~CStartupWorld()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    CStartupWorld(const CStartupWorld&) = delete;
    CStartupWorld& operator=(const CStartupWorld&) = delete;

    // One start of `program` in folders nothing has touched yet.
    RunResult Start(const char* program)
    {
        const fs::path user = m_root / ("run" + std::to_string(++m_nRuns));
        std::vector<std::string> env = BaseEnvironment();
        env.push_back("VELLORAN_DEVICE_STORE=" + m_store.string());
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        {
            const fs::path folder = user / name;
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
            env.push_back(std::string(name) + "=" + folder.string());
        }
        RunResult result = Run({program}, env);
        std::error_code ignored;
        fs::remove_all(user, ignored);
        return result;
    }

private:
    // The caller's environment without what would point the program at the
    // caller's own settings, device or language.
    static std::vector<std::string> BaseEnvironment()
    {
        std::vector<std::string> env;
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

    static RunResult Run(std::vector<std::string> args, const std::vector<std::string>& env)
    {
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
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

        // posix_spawn shares the parent's memory until exec, so the child's
        // peak resident size is that of the program alone.
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            Fail(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, 0, &usage) < 0)
            if (errno != EINTR)
                Fail("wait4 failed");
        const auto end = std::chrono::steady_clock::now();
        if (WIFEXITED(status) && WEXITSTATUS(status) == kProbeUnexpected)
            Fail(args[0] + " showed its window, but not after exactly one \"Retrieval "
                           "Successful\" box and no other dialog");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != kProbeReady)
            Fail(args[0] + (WIFEXITED(status)
                                ? " ended with code " + std::to_string(WEXITSTATUS(status))
                                : " was killed by signal " + std::to_string(WTERMSIG(status))));
        return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss / 1024.0};
    }

    fs::path m_root;
    fs::path m_store;
    int m_nRuns = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the bare program and then the real one, so that both
// meet the same load on the machine; the iteration's time is the real one's.
void BM_StartupToIdleWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        state.SkipWithError("no DISPLAY: the start-up benchmark needs a display (xvfb-run)");
        return;
    }
    CStartupWorld world;
    std::vector<double> bareTime, bareMem, realTime, realMem;
    for (auto _ : state)
    {
        const RunResult bare = world.Start(VLR_BARE_PROGRAM);
        const RunResult real = world.Start(VLR_PROGRAM_PROBE);
        state.SetIterationTime(real.seconds);
        bareTime.push_back(bare.seconds);
        bareMem.push_back(bare.peakMiB);
        realTime.push_back(real.seconds);
        realMem.push_back(real.peakMiB);
    }
    // Medians: one slow start (a cold disk cache) says nothing about the program.
    const double bt = Median(bareTime), bm = Median(bareMem);
    const double rt = Median(realTime), rm = Median(realMem);
    state.counters["bare_ms"] = bt * 1000;
    state.counters["velloran_ms"] = rt * 1000;
    state.counters["time_ratio"] = rt / bt;
    state.counters["bare_MiB"] = bm;
    state.counters["velloran_MiB"] = rm;
    state.counters["memory_ratio"] = rm / bm;
}
// A start takes about a second, far above the default minimum time: a fixed
// count gives the medians something to choose from.
BENCHMARK(BM_StartupToIdleWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
