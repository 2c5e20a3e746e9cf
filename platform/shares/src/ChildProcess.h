// Runs a system tool without a shell: the program is looked up in a fixed
// list of folders (never the caller's PATH), its arguments go as a vector,
// its standard input receives the given bytes (the one way a password may
// reach it), its standard output is collected and its standard error
// discarded, so that nothing it says ends up in a log.
#pragma once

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

struct ChildResult
{
    bool bStarted = false; // false: the tool was not found or could not start
    int nExitCode = -1;    // the tool's exit code; -1 when it ended by a signal or
                           // did not take all of its input
    std::string strOutput; // its standard output, at most 1 MiB
};

// Runs `args[0]` from `folders` with `args` and waits for it to end. The
// environment holds only a fixed PATH and LC_ALL=C, so its output is the
// untranslated one.
[[nodiscard]] ChildResult RunTool(const std::vector<std::string>& folders,
                                  const std::vector<std::string>& args,
                                  const std::string& input = std::string());
// Runs the tools side by side, without input, and waits for all of them: the
// results in the order of `argsOfEach`.
[[nodiscard]] std::vector<ChildResult>
RunTools(const std::vector<std::string>& folders,
         const std::vector<std::vector<std::string>>& argsOfEach);
