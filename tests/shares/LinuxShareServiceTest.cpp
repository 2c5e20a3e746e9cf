#include "LinuxShareService.h"

#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// Stand-ins for the system tools in a private folder, for what the real
// tools cannot show: what reached them at all, where a password went, and
// tools that hang or say too much. Each logs its name and arguments in one
// write (tools run side by side log at once), keeps what came on its
// standard input, runs <tool>.sh when there is one, prints <tool>.out and
// ends with the code in <tool>.exit. testparm names the
// folder "usershares" as Samba's user-share folder. The real tools are
// driven in SambaSharesTest.cpp and SambaNamesTest.cpp.
const char* const kStandIn = R"(#!/bin/sh
dir=$(dirname "$0"); tool=$(basename "$0")
line=$tool; for a in "$@"; do line="$line [$a]"; done
printf '%s\n' "$line" >> "$dir/calls.log"
cat > "$dir/$tool.stdin"
[ -f "$dir/$tool.sh" ] && . "$dir/$tool.sh"
[ -f "$dir/$tool.out" ] && cat "$dir/$tool.out"
exit $(cat "$dir/$tool.exit" 2>/dev/null || echo 0)
)";

const char* const kTestparm = R"(case "$*" in
*"usershare path"*) echo "$dir/usershares"; exit 0;;
*--section-name*) exit 1;;
esac
)";

class LinuxShares : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tools.Write("standin", kStandIn);
        chmod((m_tools / "standin").c_str(), 0755);
        for (const char* tool : {"net", "testparm", "useradd", "smbpasswd", "userdel"})
            symlink((m_tools / "standin").c_str(), (m_tools / tool).c_str());
        m_tools.Write("testparm.sh", kTestparm);
        m_tools.Write("testparm.out", "[global]\n");
        mkdir(Usershares().c_str(), 0755);
    }

    std::string Usershares() const { return m_tools / "usershares"; }
    // How often the log holds the call.
    std::size_t Calls(const std::string& call) const
    {
        const std::string log = Read("calls.log");
        std::size_t count = 0;
        for (std::size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1))
            ++count;
        return count;
    }

    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_tools / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void ExitWith(const std::string& tool, int code) const
    {
        m_tools.Write(tool + ".exit", std::to_string(code));
    }

    TestFolder m_tools;
    CLinuxShareService m_service{{m_tools.Path()}, std::string()};
};
} // namespace

TEST_F(LinuxShares, NamesAToolCouldMisreadNeverReachIt)
{
    EXPECT_EQ(m_service.AddShare("-x", "/home/u/s", "r", "scan"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.AddShare("a;b", "/home/u/s", "r", "scan"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.AddShare("s", "home/u/s", "r", "scan"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.AddShare("s", "/home/u/s", "r", "scan:R,guest"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.AddShare("s", "/home/u/s", "-r", "scan"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.DeleteShare("--help"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.CreateAccount("-o", "pw", "c"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.CreateAccount("scan", "pw\nroot", "c"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.CreateAccount("scan", "pw", "a:b"), SHARE_BAD_NAME);
    EXPECT_EQ(m_service.GrantFolderAccess("relative", "root"), SHARE_BAD_NAME);
    EXPECT_EQ(Read("calls.log"), "");
}

TEST_F(LinuxShares, WithoutTheToolsSharingIsUnavailable)
{
    TestFolder empty;
    CLinuxShareService none({empty.Path()}, std::string());
    std::vector<ShareEntry> shares;
    EXPECT_EQ(none.ListOwnShares(shares), SHARE_UNAVAILABLE);
    EXPECT_EQ(none.AddShare("s", "/home/u/s", "r", "scan"), SHARE_UNAVAILABLE);
}

TEST_F(LinuxShares, AnAccountGetsItsPasswordOnStandardInputOnly)
{
    const std::string name = "vlr-no-such-user";
    const std::string password = "s3cret pw";
    int result = m_service.CreateAccount(name, password, "Account for the scanner");
    if (geteuid() != 0)
    {
        EXPECT_EQ(result, SHARE_ACCESS_DENIED);
        EXPECT_EQ(Read("calls.log"), "");
        return;
    }
    ASSERT_EQ(result, SHARE_OK);
    std::string calls = Read("calls.log");
    EXPECT_EQ(calls, "useradd [--no-create-home] [--shell] [/usr/sbin/nologin] [--comment] "
                     "[Account for the scanner] [vlr-no-such-user]\n"
                     "smbpasswd [-a] [-s] [vlr-no-such-user]\n");
    EXPECT_EQ(calls.find(password), std::string::npos);
    EXPECT_TRUE(Read("smbpasswd.stdin") == password + "\n" + password + "\n");

    // Without its Samba password the account is taken back.
    ExitWith("smbpasswd", 1);
    EXPECT_EQ(m_service.CreateAccount(name, password, "c"), SHARE_FAILED);
    EXPECT_NE(Read("calls.log").find("userdel [vlr-no-such-user]\n"), std::string::npos);
}

TEST_F(LinuxShares, AccountsAndThisComputerComeFromTheSystem)
{
    EXPECT_TRUE(m_service.AccountExists("root"));
    EXPECT_FALSE(m_service.AccountExists("vlr-no-such-user"));
    EXPECT_FALSE(m_service.AccountExists(""));
    EXPECT_EQ(m_service.GrantFolderAccess(m_tools.Path(), "vlr-no-such-user"), SHARE_NOT_FOUND);
    EXPECT_FALSE(m_service.GetCurrentUserName().empty());
    EXPECT_FALSE(m_service.GetLocalComputerName().empty());
}

TEST_F(LinuxShares, AShareIsTheUsersWhenSambasFileForItIs)
{
    // Samba keeps each share in a file named by its own lower-casing, with
    // the name as given inside; only a regular file of the running user's
    // is a share of theirs.
    enum Kind
    {
        Own,
        Others,
        Symlink,
        Pipe
    };
    const struct
    {
        const char* listed; // the name net prints
        const char* file;
        const char* text;
        Kind kind;
    } cases[] = {
        {"STRAẞE", "straẞe", "#VERSION 2\npath=/s\nsharename=STRAẞE\n", Own},
        // Samba's older files hold no name: the file's name is the share's.
        {"scans", "scans", "path=/s\n", Own},
        {"Theirs", "theirs", "sharename=Theirs\n", Others},
        {"Linked", "linked", "sharename=Linked\n", Symlink},
        // Nobody writes to it: looking at it must not wait for a writer.
        {"Piped", "piped", "", Pipe},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.listed);
        const std::string file = Usershares() + "/" + c.file;
        if (c.kind == Symlink)
        {
            m_tools.Write("elsewhere", c.text);
            ASSERT_EQ(symlink((m_tools / "elsewhere").c_str(), file.c_str()), 0);
        }
        else if (c.kind == Pipe)
        {
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        }
        else
        {
            m_tools.Write(std::string("usershares/") + c.file, c.text);
            if (c.kind == Others)
            {
                ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
            }
        }
        m_tools.Write("net.out", std::string("[") + c.listed + "]\npath=/s\n");
        ShareEntry found;
        ASSERT_EQ(m_service.FindShare(c.listed, found), SHARE_OK);
        EXPECT_EQ(found.bOwn, c.kind == Own);
        std::vector<ShareEntry> shares;
        ASSERT_EQ(m_service.ListOwnShares(shares), SHARE_OK);
        ASSERT_EQ(shares.size(), c.kind == Own ? 1u : 0u);
        if (c.kind == Own)
        {
            EXPECT_TRUE(shares[0].bOwn);
            EXPECT_EQ(shares[0].strName, c.listed);
        }
        std::remove(file.c_str());
    }
}

TEST_F(LinuxShares, WhereSambaCannotSayWhoseAShareIsNoLookUpAnswers)
{
    // testparm cannot name the user-share folder: a share net lists may be
    // the user's, and is never reported as someone else's.
    m_tools.Write("testparm.sh", "exit 1\n");
    m_tools.Write("net.out", "[Scans]\npath=/s\n");
    m_tools.Write("usershares/scans", "sharename=Scans\npath=/s\n");
    ShareEntry found;
    EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_FAILED);
    EXPECT_FALSE(found.bOwn);
    std::vector<ShareEntry> shares;
    EXPECT_EQ(m_service.ListOwnShares(shares), SHARE_FAILED);
    EXPECT_TRUE(shares.empty());
}

TEST_F(LinuxShares, TheUsersSharesAreWhatTheUsersOwnFilesHold)
{
    // Another member of the share group put a case variant of the user's
    // file ahead of hers, for his own folder, and filled the folder with
    // files of his; net lists his first.
    m_tools.Write("usershares/scans", "#VERSION 2\npath=/mine\nsharename=Scans\n");
    m_tools.Write("usershares/Scans", "#VERSION 2\npath=/his\nsharename=Scans\n");
    ASSERT_EQ(chown((Usershares() + "/Scans").c_str(), 65534, 65534), 0);
    for (int i = 0; i < 50; ++i)
    {
        const std::string junk = "usershares/junk" + std::to_string(i);
        m_tools.Write(junk, "sharename=junk\npath=/his\n");
        ASSERT_EQ(chown((m_tools / junk).c_str(), 65534, 65534), 0);
    }
    m_tools.Write("net.out", "[Scans]\npath=/his\nusershare_acl=HOST\\bob:F,\n\n"
                             "[Scans]\npath=/mine\nusershare_acl=HOST\\scan:F,\n");

    ShareEntry found;
    ASSERT_EQ(m_service.FindShare("Scans", found), SHARE_OK);
    EXPECT_TRUE(found.bOwn);
    EXPECT_EQ(found.strPath, "/mine");
    std::vector<ShareEntry> shares;
    ASSERT_EQ(m_service.ListOwnShares(shares), SHARE_OK);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].strPath, "/mine");
    EXPECT_EQ(shares[0].arrAccounts, std::vector<std::string>{"scan"});
    // Her folder is gone: it is still her share, of the path it was made for.
    EXPECT_TRUE(shares[0].bUnreadable);
    // One net for the listing, whatever else the folder holds.
    EXPECT_EQ(Calls("net [usershare] [info]\n"), 1u);

    // Only his is listed now (her folder unreadable): hers is still the one.
    m_tools.Write("net.out", "[Scans]\npath=/his\n");
    ASSERT_EQ(m_service.FindShare("Scans", found), SHARE_OK);
    EXPECT_TRUE(found.bOwn);
    EXPECT_EQ(found.strPath, "/mine");
    EXPECT_TRUE(found.bUnreadable);
    // Without hers, the name is his.
    std::remove((Usershares() + "/scans").c_str());
    ASSERT_EQ(m_service.FindShare("Scans", found), SHARE_OK);
    EXPECT_FALSE(found.bOwn);
}

TEST_F(LinuxShares, AToolThatStalledFailsTheRestOfTheHoldAtOnce)
{
    CLinuxShareService service({m_tools.Path()}, std::string(), std::chrono::seconds(1));
    m_tools.Write("net.sh", "sleep 1000\n");
    service.HoldConfiguration(true);
    std::vector<ShareEntry> shares;
    EXPECT_EQ(service.ListOwnShares(shares), SHARE_FAILED);
    EXPECT_TRUE(service.HasStalled());
    const std::string before = Read("calls.log");
    ShareEntry found;
    EXPECT_EQ(service.FindShare("Scans", found), SHARE_FAILED);
    EXPECT_NE(service.AddShare("Scans", m_tools.Path(), "r", "root"), SHARE_OK);
    EXPECT_NE(service.DeleteShare("Scans"), SHARE_OK);
    EXPECT_EQ(service.ListOwnShares(shares), SHARE_FAILED);
    // Nothing more was run: nobody waited another time limit.
    EXPECT_EQ(Read("calls.log"), before);
    service.HoldConfiguration(false);
    EXPECT_FALSE(service.HasStalled());

    // The next hold asks again.
    std::remove((m_tools / "net.sh").c_str());
    service.HoldConfiguration(true);
    EXPECT_EQ(service.ListOwnShares(shares), SHARE_OK);
    EXPECT_FALSE(service.HasStalled());
    service.HoldConfiguration(false);
}

namespace
{
// The share operations on the stand-ins, by a service that gives each tool
// one second.
struct Outcome
{
    int find, add, enumerate, remove;
    std::size_t listed;
};

Outcome Operate(const TestFolder& tools)
{
    CLinuxShareService service({tools.Path()}, std::string(), std::chrono::seconds(1));
    Outcome outcome{};
    ShareEntry found;
    outcome.find = service.FindShare("Late", found);
    outcome.add = service.AddShare("Late", "/nowhere/Late", "r", "scan");
    std::vector<ShareEntry> shares;
    outcome.enumerate = service.ListOwnShares(shares);
    outcome.listed = shares.size();
    outcome.remove = service.DeleteShare("Late");
    return outcome;
}
} // namespace

TEST_F(LinuxShares, AToolThatHangsOrSaysTooMuchAnswersNothing)
{
    // Samba's configuration lists the name last, past what may be read; or
    // a tool hangs (an include of a dead mount), or ends while a child of
    // its still holds its output.
    std::string huge = "[global]\n";
    while (huge.size() <= kMaxToolOutput)
        huge += "[Site " + std::to_string(huge.size()) + "]\n\tpath = /srv/site\n";
    huge += "[Late]\n\tpath = /srv/late\n";
    const struct
    {
        const char* tool;
        std::string script;
        bool removes; // the deletion asks net alone
    } cases[] = {
        {"testparm", "cat \"$dir/huge\"; exit 0\n", true},
        {"net", "head -c " + std::to_string(kMaxToolOutput + 1) + " /dev/zero; exit 0\n", false},
        {"testparm", "sleep 1000\n", true},
        {"net", "sleep 1000\n", false},
        {"net", "sleep 1000 & exit 0\n", false},
    };
    m_tools.Write("huge", huge);
    m_tools.Write("usershares/late", "sharename=Late\npath=/srv/late\n");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.tool) + ": " + c.script.substr(0, 20));
        m_tools.Write(std::string(c.tool) + ".sh",
                      c.tool == std::string("testparm") ? kTestparm + c.script : c.script);
        const Outcome outcome = Operate(m_tools);
        // Nothing counts as free, shared, listed or removed.
        EXPECT_EQ(outcome.find, SHARE_FAILED);
        EXPECT_EQ(outcome.add, SHARE_FAILED);
        EXPECT_EQ(Calls("[usershare] [add]"), 0u);
        // Asked of the user's own file, a listing needs no configuration.
        EXPECT_EQ(outcome.enumerate, c.tool == std::string("testparm") ? SHARE_OK : SHARE_FAILED);
        EXPECT_EQ(outcome.listed, outcome.enumerate == SHARE_OK ? 1u : 0u);
        EXPECT_EQ(outcome.remove, c.removes ? SHARE_OK : SHARE_FAILED);
        std::remove((m_tools / (std::string(c.tool) + ".sh")).c_str());
    }
}

namespace
{
// Waits until the process has ended, however busy the machine: false only
// after a minute.
bool Ends(pid_t pid)
{
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0)
        return errno == ESRCH;
    pollfd ended = {fd, POLLIN, 0};
    const bool gone = poll(&ended, 1, 60000) == 1;
    close(fd);
    return gone;
}
} // namespace

TEST(ChildProcess, AToolThatIsStoppedIsStoppedWithEverythingItStarted)
{
    // Its child is started before it says too much, so it is there to kill.
    TestFolder tools;
    tools.Write("talker", "#!/bin/sh\nsleep 1000 &\necho $! > \"$(dirname \"$0\")/child\"\n"
                          "exec head -c " +
                              std::to_string(kMaxToolOutput + 1) + " /dev/zero\n");
    chmod((tools / "talker").c_str(), 0755);
    const ChildResult answer = RunTool({tools.Path()}, {"talker"});
    EXPECT_TRUE(answer.bStarted);
    EXPECT_FALSE(answer.bFinished);
    EXPECT_EQ(answer.nExitCode, -1);
    EXPECT_TRUE(answer.strOutput.empty());
    std::ifstream in(tools / "child");
    pid_t child = 0;
    ASSERT_TRUE(in >> child);
    EXPECT_TRUE(Ends(child));

    // All it may say is heard.
    tools.Write("talker",
                "#!/bin/sh\nexec head -c " + std::to_string(kMaxToolOutput) + " /dev/zero\n");
    const ChildResult whole = RunTool({tools.Path()}, {"talker"});
    EXPECT_TRUE(whole.bFinished);
    EXPECT_EQ(whole.nExitCode, 0);
    EXPECT_EQ(whole.strOutput.size(), kMaxToolOutput);
}

TEST_F(LinuxShares, WhileHeldSambasConfigurationIsAskedOnce)
{
    const std::string sections = "testparm [-s]\n";
    const std::string folder = "[--parameter-name] [usershare path]";
    ShareEntry found;
    m_service.HoldConfiguration(true);
    for (int record = 0; record < 5; ++record)
        EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_NOT_FOUND);
    std::vector<ShareEntry> shares;
    EXPECT_EQ(m_service.ListOwnShares(shares), SHARE_OK);
    EXPECT_EQ(Calls(sections), 1u);
    EXPECT_EQ(Calls(folder), 1u);
    m_service.HoldConfiguration(false);

    // Let go, every look-up asks again.
    EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_NOT_FOUND);
    EXPECT_EQ(Calls(sections), 2u);
    EXPECT_EQ(Calls(folder), 2u);

    // A failed answer is not kept: the next look-up asks again.
    m_service.HoldConfiguration(true);
    m_tools.Write("testparm.out", "");
    EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_FAILED);
    m_tools.Write("testparm.out", "[global]\n");
    EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_NOT_FOUND);
    EXPECT_EQ(m_service.FindShare("Scans", found), SHARE_NOT_FOUND);
    EXPECT_EQ(Calls(sections), 4u);
    m_service.HoldConfiguration(false);
}

TEST(UsershareInfo, ASharesAccessListNamesTheAccountsItLetsIn)
{
    auto shares = ParseUsershareInfo("[One]\npath=/s\ncomment=c\n"
                                     "usershare_acl=HOST\\scan:F,Everyone:R,HOST\\bob:D,alice:R,\n"
                                     "guest_ok=n\n\n[Two]\npath=/t\n");
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].strPath, "/s");
    EXPECT_EQ(shares[0].arrAccounts, (std::vector<std::string>{"scan", "alice"}));
    EXPECT_TRUE(shares[1].arrAccounts.empty());
}

TEST(ConfigSections, EverySectionTestparmPrintsIsAName)
{
    auto sections = ParseConfigSections("# Global parameters\n[global]\n\tusershare path = /u\n\n\n"
                                        "[homes]\n\tbrowseable = No\n\n\n"
                                        "[Site Scans]\n\tcomment = x\n\tpath = /srv/site scans\n");
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].strName, "homes");
    EXPECT_EQ(sections[2].strName, "Site Scans");
    EXPECT_EQ(sections[2].strPath, "/srv/site scans");
    // Without the global section the text is no answer of testparm's.
    EXPECT_TRUE(ParseConfigSections("Load smb config files from x\n[homes]\n").empty());
}

TEST(ChildProcess, ToolsRunSideBySideGiveEachItsOwnAnswerInOrder)
{
    // Each output is larger than a pipe holds, so a tool waiting for its
    // turn to be read fills its pipe meanwhile; a missing tool starts not.
    const std::vector<ChildResult> answers = RunTools(
        DefaultToolFolders(), {{"seq", "100000"}, {"no-such-tool"}, {"seq", "2", "100000"}});
    ASSERT_EQ(answers.size(), 3u);
    std::ostringstream all, fromTwo;
    for (int i = 1; i <= 100000; ++i)
    {
        all << i << '\n';
        if (i >= 2)
            fromTwo << i << '\n';
    }
    EXPECT_TRUE(answers[0].bStarted);
    EXPECT_EQ(answers[0].nExitCode, 0);
    EXPECT_EQ(answers[0].strOutput, all.str());
    EXPECT_FALSE(answers[1].bStarted);
    EXPECT_EQ(answers[2].nExitCode, 0);
    EXPECT_EQ(answers[2].strOutput, fromTwo.str());
}
