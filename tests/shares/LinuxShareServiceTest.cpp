#include "LinuxShareService.h"

#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Stand-ins for the system tools in a private folder, for what the real
// tools cannot show: what reached them at all, and where a password went.
// Each logs its name and arguments, keeps what came on its standard input,
// prints <tool>.out and ends with the code in <tool>.exit. The real tools are
// driven in SambaSharesTest.cpp.
const char* const kStandIn = R"(#!/bin/sh
dir=$(dirname "$0"); tool=$(basename "$0")
{ printf '%s' "$tool"; for a in "$@"; do printf ' [%s]' "$a"; done; printf '\n'; } >> "$dir/calls.log"
cat > "$dir/$tool.stdin"
[ -f "$dir/$tool.out" ] && cat "$dir/$tool.out"
exit $(cat "$dir/$tool.exit" 2>/dev/null || echo 0)
)";

class LinuxShares : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tools.Write("standin", kStandIn);
        chmod((m_tools / "standin").c_str(), 0755);
        for (const char* tool : {"net", "useradd", "smbpasswd", "userdel"})
            symlink((m_tools / "standin").c_str(), (m_tools / tool).c_str());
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
    EXPECT_EQ(none.EnumShares(shares), SHARE_UNAVAILABLE);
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
