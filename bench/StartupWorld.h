// The world a start-up benchmark starts the program in: private, empty user
// folders for each start and a simulated device holding the sample book.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct RunResult
{
    double seconds = 0;
    double peakMiB = 0;
};

// A broken start must fail the run, not be measured as a fast one.
[[noreturn]] void StartupFail(const std::string& what);

// Medians: one slow start (a cold disk cache) says nothing about the program.
double Median(std::vector<double> values);

class CStartupWorld
{
public:
    CStartupWorld();
    ~CStartupWorld();
    CStartupWorld(const CStartupWorld&) = delete;
    CStartupWorld& operator=(const CStartupWorld&) = delete;

    // The simulated device's store file.
    const std::filesystem::path& StorePath() const { return m_store; }

    // One start of `program` in folders nothing has touched yet; `prepare`,
    // when given, is called with the start's data folder ($XDG_DATA_HOME)
    // before it.
    RunResult Start(const char* program,
                    const std::function<void(const std::filesystem::path&)>& prepare = nullptr);

private:
    static std::vector<std::string> BaseEnvironment();
    static RunResult Run(std::vector<std::string> args, const std::vector<std::string>& env);

    std::filesystem::path m_root;
    std::filesystem::path m_store;
    int m_nRuns = 0;
};
