// Runs a system tool without a shell: the program is looked up in a fixed
// list of folders (never the caller's PATH), its arguments go as a vector,
// its standard input receives the given bytes (the one way a password may
// reach it), its standard output is collected and its standard error
// discarded, so that nothing it says ends up in a log.
//
// A tool is never waited on for ever, and never half heard: Samba's tools
// read configuration files that may include a file on a dead network mount,
// and an answer cut short would leave out the shares at its end. A tool past
// its time limit, or one that says more than kMaxToolOutput, is killed with
// everything it started (it runs in a process group of its own) and its
// answer counts as none.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Writes all of `data` to the descriptor; false when it cannot. A reader that
// has gone (a tool that ends without reading) gives false, not a signal that
// would end this program.
[[nodiscard]] bool WriteAll(int fd, const std::string& data);

// The folders searched for tools unless a caller names others.
std::vector<std::string> DefaultToolFolders();

// The full path of the executable `tool` in the first folder of `folders`
// that holds one; empty when none does.
std::string FindTool(const std::vector<std::string>& folders, const std::string& tool);

// The most a tool may print: far above what Samba's tools print for the
// largest configuration or share list a computer keeps.
inline constexpr std::size_t kMaxToolOutput = 16u << 20;
// How long a call may take when the caller names no limit: far above what
// Samba's tools take, short of a hang.
inline constexpr std::chrono::milliseconds kToolTimeLimit{30000};

struct ChildResult
{
    bool bStarted = false; // false: the tool was not found or could not start
    // false: it was killed, at the time limit or for saying more than
    // kMaxToolOutput. Whatever it said is no answer then, and whatever it
    // was doing may be half done.
    bool bFinished = false;
    int nExitCode = -1;    // the tool's exit code; -1 when it ended by a signal,
                           // did not take all of its input or did not finish
    std::string strOutput; // its standard output, at most kMaxToolOutput bytes
};

// Runs `args[0]` from `folders` with `args` and waits for it to end, at most
// `limit`. The environment holds only a fixed PATH and LC_ALL=C, so its
// output is the untranslated one.
[[nodiscard]] ChildResult RunTool(const std::vector<std::string>& folders,
                                  const std::vector<std::string>& args,
                                  const std::string& input = std::string(),
                                  std::chrono::milliseconds limit = kToolTimeLimit);
// Runs the tools side by side, without input, and waits for all of them, at
// most `limit` in all: the results in the order of `argsOfEach`.
[[nodiscard]] std::vector<ChildResult>
RunTools(const std::vector<std::string>& folders,
         const std::vector<std::vector<std::string>>& argsOfEach,
         std::chrono::milliseconds limit = kToolTimeLimit);
