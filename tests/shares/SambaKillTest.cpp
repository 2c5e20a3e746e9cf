// The real-Samba tests killed as ctest's timeout kills a hung run (SIGKILL to
// the process it started), at a point where their account, a share and their
// temporary folders stand: none of them may be left on the machine, nor the
// private folder their temporary folders were made in.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Names(const std::string& accountFile, const std::string& account)
{
    return ("\n" + ReadText(accountFile)).find("\n" + account + ":") != std::string::npos;
}

std::vector<std::string> Split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, separator))
        fields.push_back(field);
    return fields;
}
} // namespace

TEST(SambaTestsKilled, LeaveNoAccountAndNoFolderBehind)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, as the Samba tests do";

    // What the run leaves running outside its namespaces when it is killed
    // (the process that removes the private folder) comes back to this one,
    // which waits for it to end before looking.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // The tests tell through `ready` what stands, then wait on `hold`, which
    // this side never writes.
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addclose(&actions, hold[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("VLR_SAMBA_READY_FD=" + std::to_string(ready[1]));
    env.push_back("VLR_SAMBA_HOLD_FD=" + std::to_string(hold[0]));
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = VLR_SAMBA_TESTS, filter = "--gtest_filter=SambaShares.SharingGives*";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    close(hold[0]);
    ASSERT_EQ(spawned, 0);

    std::string line;
    char c;
    ssize_t n;
    while ((n = read(ready[0], &c, 1)) > 0 || (n < 0 && errno == EINTR))
    {
        if (n == 1 && c == '\n')
            break;
        if (n == 1)
            line.push_back(c);
    }
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(hold[1]);
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR)
    {
    }
    if (line.empty())
        GTEST_SKIP() << "the Samba tests did not run (they skip without namespaces of their own)";

    const std::vector<std::string> fields = Split(line, '\t');
    ASSERT_GE(fields.size(), 3u) << line;
    const std::string& account = fields[0];
    for (const char* file : {"/etc/passwd", "/etc/group", "/etc/shadow", "/etc/gshadow"})
        EXPECT_FALSE(Names(file, account)) << account << " is left in " << file;
    for (std::size_t i = 1; i < fields.size(); ++i)
    {
        const std::filesystem::path folder = fields[i];
        struct stat st;
        EXPECT_NE(stat(folder.c_str(), &st), 0) << folder << " is left behind";
        EXPECT_NE(stat(folder.parent_path().c_str(), &st), 0)
            << folder.parent_path() << " is left behind";
    }
}
