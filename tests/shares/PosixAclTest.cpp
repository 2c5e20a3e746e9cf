#include "ChildProcess.h"
#include "PosixAcl.h"

#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// IDs no account has, so that getfacl prints them as numbers.
constexpr std::uint32_t kScanUid = 43210;
constexpr std::uint32_t kOtherUid = 43211;

// What getfacl says of the folder, one entry a line, IDs as numbers.
std::string Getfacl(const std::string& path)
{
    ChildResult r = RunTool(DefaultToolFolders(), {"getfacl", "-n", "-p", "--omit-header", path});
    EXPECT_TRUE(r.bStarted) << "getfacl is missing (scripts/deps installs acl)";
    return r.strOutput;
}

bool Setfacl(const std::string& path, const std::string& entries)
{
    ChildResult r = RunTool(DefaultToolFolders(), {"setfacl", "-m", entries, path});
    return r.bStarted && r.nExitCode == 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st = {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class FolderAcl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder / "Scans";
        ASSERT_EQ(mkdir(m_path.c_str(), 0750), 0);
        chmod(m_path.c_str(), 0750);
        // A file system without access lists cannot show anything here.
        if (!Setfacl(m_path, "u:" + std::to_string(kOtherUid) + ":r-x") ||
            !Setfacl(m_path, "d:u:" + std::to_string(kOtherUid) + ":r--"))
            GTEST_SKIP() << "no POSIX access lists on " << m_folder.Path();
    }

    // A folder 0750 whose mask was narrowed after a named entry with rwx
    // was made: the entry and the owning group may not write.
    std::string NarrowMaskFolder(const std::string& name) const
    {
        const std::string path = m_folder / name;
        EXPECT_EQ(mkdir(path.c_str(), 0770), 0);
        EXPECT_EQ(chmod(path.c_str(), 0770), 0);
        EXPECT_TRUE(Setfacl(path, "u:" + std::to_string(kOtherUid) + ":rwx"));
        EXPECT_EQ(chmod(path.c_str(), 0750), 0);
        return path;
    }

    TestFolder m_folder;
    std::string m_path;
    CFolderAccessLedger m_ledger{m_folder / "state/FolderAccess.dat"};
};
} // namespace

TEST_F(FolderAcl, GrantingGivesTheUserTheFolderAndWhatIsMadeInIt)
{
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    const std::string granted = "user::rwx\n"
                                "user:43210:rwx\n"
                                "user:43211:r-x\n"
                                "group::r-x\n"
                                "mask::rwx\n"
                                "other::---\n"
                                "default:user::rwx\n"
                                "default:user:43210:rwx\n"
                                "default:user:43211:r--\n"
                                "default:group::r-x\n"
                                "default:mask::rwx\n"
                                "default:other::---\n\n";
    EXPECT_EQ(Getfacl(m_path), granted);

    // Granting again changes nothing; revoking takes the user out of both
    // lists and leaves the other entries as they were.
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(m_path), granted);
    ASSERT_EQ(RevokeUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(m_path), "user::rwx\n"
                               "user:43211:r-x\n"
                               "group::r-x\n"
                               "mask::r-x\n"
                               "other::---\n"
                               "default:user::rwx\n"
                               "default:user:43211:r--\n"
                               "default:group::r-x\n"
                               "default:mask::r-x\n"
                               "default:other::---\n\n");
}

TEST_F(FolderAcl, AFolderWithoutListsGetsThemAndLosesThemAgain)
{
    TestFolder plain;
    const std::string path = plain / "Plain";
    ASSERT_EQ(mkdir(path.c_str(), 0750), 0);
    chmod(path.c_str(), 0750);

    ASSERT_EQ(GrantUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43210:rwx\n"
                             "group::r-x\n"
                             "mask::rwx\n"
                             "other::---\n"
                             "default:user::rwx\n"
                             "default:user:43210:rwx\n"
                             "default:group::r-x\n"
                             "default:mask::rwx\n"
                             "default:other::---\n\n");
    EXPECT_EQ(ModeOf(path), 0770u); // the group bits show the mask

    // With the last named entry the mask goes, and the group keeps r-x; the
    // default list goes too, so that the umask rules what is made there.
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(ModeOf(path), 0750u);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "group::r-x\n"
                             "other::---\n\n");
    const mode_t umaskBefore = umask(077);
    const std::string file = path + "/scan.pdf";
    const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    umask(umaskBefore);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(FolderAcl, RootIsGivenNoEntryItWouldNeverLose)
{
    // Root passes every check without an entry, and unsharing keeps root's
    // entries: any granted here would stay for good.
    TestFolder plain;
    const std::string path = plain / "Plain";
    ASSERT_EQ(mkdir(path.c_str(), 0750), 0);
    for (const std::string& folder : {m_path, path})
    {
        const std::string before = Getfacl(folder);
        ASSERT_EQ(GrantUserOnFolder(folder, 0, m_ledger), SHARE_OK);
        EXPECT_EQ(Getfacl(folder), before);
    }
}

TEST_F(FolderAcl, AnEntryTheFolderHadForTheUserIsWidenedAndGivenBack)
{
    ASSERT_TRUE(Setfacl(m_path, "u:" + std::to_string(kScanUid) + ":r-x"));
    const std::string before = Getfacl(m_path);
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    const std::string granted = Getfacl(m_path);
    EXPECT_NE(granted.find("\nuser:43210:rwx\n"), std::string::npos) << granted;
    EXPECT_NE(granted.find("\ndefault:user:43210:rwx\n"), std::string::npos) << granted;
    ASSERT_EQ(RevokeUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(m_path), before);
}

TEST_F(FolderAcl, ANarrowMaskWidensForTheUserAlone)
{
    const std::string path = NarrowMaskFolder("Narrow");
    const std::string before = Getfacl(path);
    ASSERT_EQ(before, "user::rwx\n"
                      "user:43211:rwx\t#effective:r-x\n"
                      "group::rwx\t#effective:r-x\n"
                      "mask::r-x\n"
                      "other::---\n\n");
    // Whoever could not write still cannot, in the folder and in what is
    // made there.
    ASSERT_EQ(GrantUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43210:rwx\n"
                             "user:43211:r-x\n"
                             "group::r-x\n"
                             "mask::rwx\n"
                             "other::---\n"
                             "default:user::rwx\n"
                             "default:user:43210:rwx\n"
                             "default:group::r-x\n"
                             "default:mask::rwx\n"
                             "default:other::---\n\n");
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(path), before);
}

TEST_F(FolderAcl, UsersGrantedOnOneFolderAreRevokedInEitherOrder)
{
    constexpr std::uint32_t kThirdUid = 43212;
    for (bool scanFirst : {true, false})
    {
        SCOPED_TRACE(scanFirst ? "the first granted goes first" : "the last granted goes first");
        const std::string path = NarrowMaskFolder(scanFirst ? "First" : "Last");
        const std::string before = Getfacl(path);
        ASSERT_EQ(GrantUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
        ASSERT_EQ(GrantUserOnFolder(path, kThirdUid, m_ledger), SHARE_OK);
        const std::uint32_t first = scanFirst ? kScanUid : kThirdUid;
        const std::uint32_t second = scanFirst ? kThirdUid : kScanUid;
        ASSERT_EQ(RevokeUserOnFolder(path, first, m_ledger), SHARE_OK);
        const std::string between = Getfacl(path);
        EXPECT_EQ(between.find("user:" + std::to_string(first) + ":"), std::string::npos)
            << between;
        EXPECT_NE(between.find("\nuser:" + std::to_string(second) + ":rwx\n"), std::string::npos)
            << between;
        EXPECT_NE(between.find("\nuser:43211:r-x\n"), std::string::npos) << between;
        ASSERT_EQ(RevokeUserOnFolder(path, second, m_ledger), SHARE_OK);
        EXPECT_EQ(Getfacl(path), before);
    }
}

TEST_F(FolderAcl, WhatTheOwnerChangesWhileSharedStays)
{
    const std::string path = NarrowMaskFolder("Changed");
    ASSERT_EQ(GrantUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    ASSERT_TRUE(Setfacl(path, "u:43213:r-x"));
    ASSERT_TRUE(Setfacl(path, "d:o::r--"));
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43211:rwx\t#effective:r-x\n"
                             "user:43213:r-x\n"
                             "group::rwx\t#effective:r-x\n"
                             "mask::r-x\n"
                             "other::---\n"
                             "default:user::rwx\n"
                             "default:group::r-x\n"
                             "default:other::r--\n\n");
}

TEST_F(FolderAcl, WithoutARecordOnlyTheUsersEntriesGo)
{
    // As an earlier grant left it: the mask widened for the user.
    const std::string path = NarrowMaskFolder("Earlier");
    ASSERT_TRUE(Setfacl(path, "u:" + std::to_string(kScanUid) + ":rwx,m::r-x"));
    ASSERT_TRUE(Setfacl(path, "d:u:" + std::to_string(kScanUid) + ":rwx"));
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43211:rwx\t#effective:r-x\n"
                             "group::rwx\t#effective:r-x\n"
                             "mask::r-x\n"
                             "other::---\n"
                             "default:user::rwx\n"
                             "default:group::rwx\n"
                             "default:mask::rwx\n"
                             "default:other::---\n\n");
}

TEST_F(FolderAcl, NothingIsGrantedThatCouldNotBeTakenBack)
{
    const std::string before = Getfacl(m_path);
    CFolderAccessLedger none{std::string()};
    EXPECT_EQ(GrantUserOnFolder(m_path, kScanUid, none), SHARE_UNAVAILABLE);
    EXPECT_EQ(Getfacl(m_path), before);

    // The record is the user's own.
    ASSERT_EQ(GrantUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(ModeOf(m_folder / "state"), 0700u);
    EXPECT_EQ(ModeOf(m_folder / "state/FolderAccess.dat"), 0600u);
    ASSERT_EQ(RevokeUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(m_path), before);
}

TEST_F(FolderAcl, AMissingFolderIsReported)
{
    EXPECT_EQ(GrantUserOnFolder(m_path + "/none", kScanUid, m_ledger), SHARE_NOT_FOUND);
    EXPECT_EQ(RevokeUserOnFolder(m_path + "/none", kScanUid, m_ledger), SHARE_NOT_FOUND);
    // Revoking a user the folder does not name is no failure, and changes
    // nothing.
    const std::string before = Getfacl(m_path);
    EXPECT_EQ(RevokeUserOnFolder(m_path, kScanUid, m_ledger), SHARE_OK);
    EXPECT_EQ(Getfacl(m_path), before);
}
