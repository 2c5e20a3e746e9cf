#include "AclRights.h"
#include "ChildProcess.h"
#include "PosixAcl.h"
#include "SafeFolder.h"

#include "tests/app/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// IDs no account has, so that getfacl prints them as numbers.
constexpr std::uint32_t kScanUid = 43210;
const std::string kScan = std::to_string(kScanUid);

// What getfacl says of the path, one entry a line, IDs as numbers.
std::string Getfacl(const std::string& path)
{
    ChildResult r = RunTool(DefaultToolFolders(), {"getfacl", "-n", "-p", "--omit-header", path});
    EXPECT_TRUE(r.bStarted) << "getfacl is missing (scripts/deps installs acl)";
    return r.strOutput;
}

// A step on a folder: setfacl's arguments, or "chmod" and a mode; "try"
// before either lets it fail (setfacl refuses to drop a mask that named
// entries need).
using Step = std::vector<std::string>;

bool Apply(const std::string& path, Step step)
{
    const bool mayFail = step[0] == "try";
    if (mayFail)
        step.erase(step.begin());
    if (step[0] == "chmod")
        return chmod(path.c_str(), static_cast<mode_t>(std::stoi(step[1], nullptr, 8))) == 0;
    step.insert(step.begin(), "setfacl");
    step.push_back(path);
    ChildResult r = RunTool(DefaultToolFolders(), step);
    return mayFail || (r.bStarted && r.nExitCode == 0);
}

using Rights = std::map<std::string, std::string>;

// What a file made in the folder may be used for, made with the umask.
Rights NewFileRights(const std::string& folder, mode_t mask)
{
    const std::string file = folder + "/made";
    const mode_t old = umask(mask);
    const int fd = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0777);
    umask(old);
    EXPECT_GE(fd, 0) << file;
    close(fd);
    Rights rights = EffectiveRights(Getfacl(file));
    unlink(file.c_str());
    return rights;
}

// What the folder lets each of its entries do, and what a file made there
// under the umasks 077 and 022 lets each of its entries do.
struct Access
{
    Rights folder, file077, file022;
};

Access AccessOf(const std::string& folder)
{
    return {EffectiveRights(Getfacl(folder)), NewFileRights(folder, 077),
            NewFileRights(folder, 022)};
}

bool IsScanAccount(const std::string& who)
{
    return who == "user:" + kScan || who == "default:user:" + kScan;
}

// Nobody but the scan account may do anything after that it could not do
// before, in the folder or in a file made there.
void ExpectNoneWider(const Access& before, const Access& after)
{
    const std::pair<const Rights*, const Rights*> lists[] = {{&before.folder, &after.folder},
                                                             {&before.file077, &after.file077},
                                                             {&before.file022, &after.file022}};
    for (const auto& [was, now] : lists)
    {
        for (const auto& [who, perms] : *now)
        {
            if (IsScanAccount(who))
                continue;
            auto it = was->find(who);
            const std::string had = it == was->end() ? "---" : it->second;
            for (std::size_t i = 0; i < 3; ++i)
            {
                EXPECT_FALSE(perms[i] != '-' && had[i] == '-')
                    << who << " came to " << perms << " from " << had;
            }
        }
    }
}

Rights WithoutScanAccount(Rights rights)
{
    rights.erase("user:" + kScan);
    rights.erase("default:user:" + kScan);
    return rights;
}

// Granting refuses a folder whose path passes one that every user can make
// folders in, as the temporary folder is: the lists are tried in a folder of
// this user's outside such folders, the working folder or the home folder.
std::string ShareableFolder()
{
    std::vector<std::string> candidates;
    if (char cwd[PATH_MAX]; getcwd(cwd, sizeof cwd))
        candidates.emplace_back(cwd);
    if (const char* home = std::getenv("HOME"))
        candidates.emplace_back(home);
    for (const auto& folder : candidates)
    {
        FolderIdentity identity;
        if (access(folder.c_str(), W_OK) == 0 &&
            IdentifyFolderSafely(folder, FolderOwner::Running, identity) == SHARE_OK)
            return folder;
    }
    return std::string();
}

class FolderAcl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (m_folder.Path().empty())
            GTEST_SKIP() << "neither the working folder nor $HOME is a folder of this user's "
                            "that could be shared";
        // A file system without access lists cannot show anything here.
        const std::string probe = m_folder / "probe";
        ASSERT_EQ(mkdir(probe.c_str(), 0750), 0);
        if (!Apply(probe, {"-m", "u:43211:r-x,d:u:43211:r--"}))
            GTEST_SKIP() << "no POSIX access lists on " << m_folder.Path();
    }

    std::string MakeFolder(const std::string& name, const std::vector<Step>& steps) const
    {
        const std::string path = m_folder / name;
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
        for (const auto& step : steps)
            EXPECT_TRUE(Apply(path, step)) << step[0] << " " << step[1];
        return path;
    }

    TestFolder m_folder{ShareableFolder()};
};

// Folders as their owners may have set them up.
const std::pair<const char*, std::vector<Step>> kShapes[] = {
    {"plain 0755", {{"chmod", "0755"}}},
    {"plain 0750", {{"chmod", "0750"}}},
    // The mask narrower than the entries: the named user and the owning
    // group may not write.
    {"a narrow mask", {{"chmod", "0770"}, {"-m", "u:43211:rwx"}, {"chmod", "0750"}}},
    {"a default list with a narrow mask",
     {{"chmod", "0755"}, {"-m", "d:u:43211:rwx,d:g::rwx,d:m::r-x"}}},
    {"entries of the account's own", {{"chmod", "0750"}, {"-m", "u:43210:r-x,d:u:43210:r--"}}},
    {"a named group under a narrow mask",
     {{"chmod", "0770"}, {"-m", "g:43300:rwx"}, {"chmod", "0750"}}},
};

// What the owner may do while the folder is shared.
const std::pair<const char*, std::vector<Step>> kOwnerChanges[] = {
    {"nothing", {}},
    {"removes every list (setfacl -b)", {{"-b"}}},
    {"replaces the access list", {{"--set", "u::rwx,u:43210:rwx,g::rwx,m::r-x,o::---"}}},
    {"removes the account's entry and the mask", {{"-x", "u:43210"}, {"try", "-x", "m::"}}},
    {"narrows the mode", {{"chmod", "0750"}}},
};
} // namespace

TEST_F(FolderAcl, NobodyButTheAccountGainsWhileSharedOrAfter)
{
    int n = 0;
    for (const auto& [shape, setUp] : kShapes)
    {
        for (const auto& [owner, change] : kOwnerChanges)
        {
            SCOPED_TRACE(std::string(shape) + ", the owner " + owner);
            const std::string path = MakeFolder("Case" + std::to_string(++n), setUp);
            const Access before = AccessOf(path);
            const bool hadDefault = Getfacl(path).find("default:") != std::string::npos;

            ASSERT_EQ(GrantUserOnFolder(path, kScanUid), SHARE_OK);
            const std::string granted = Getfacl(path);
            const Access shared = AccessOf(path);
            ExpectNoneWider(before, shared);
            EXPECT_EQ(shared.folder.at("user:" + kScan), "rwx") << granted;
            // A default list is given the account where there was one, and
            // never made.
            EXPECT_EQ(shared.folder.count("default:user:" + kScan), hadDefault ? 1u : 0u)
                << granted;
            if (hadDefault)
            {
                EXPECT_EQ(shared.folder.at("default:user:" + kScan), "rwx") << granted;
            }
            ASSERT_EQ(GrantUserOnFolder(path, kScanUid), SHARE_OK);
            EXPECT_EQ(Getfacl(path), granted);

            for (const auto& step : change)
                ASSERT_TRUE(Apply(path, step)) << step[0];
            const Access changed = AccessOf(path);
            ASSERT_EQ(RevokeUserOnFolder(path, kScanUid), SHARE_OK);
            const std::string unshared = Getfacl(path);
            const Access after = AccessOf(path);
            ExpectNoneWider(changed, after);
            EXPECT_EQ(unshared.find(":" + kScan + ":"), std::string::npos) << unshared;
            if (change.empty())
            {
                EXPECT_EQ(after.folder, WithoutScanAccount(before.folder)) << unshared;
                EXPECT_EQ(after.file077, WithoutScanAccount(before.file077));
                EXPECT_EQ(after.file022, WithoutScanAccount(before.file022));
            }
        }
    }
}

TEST_F(FolderAcl, AFolderWithoutListsIsGivenBackItsMode)
{
    const std::string path = MakeFolder("Plain", {{"chmod", "0755"}});
    ASSERT_EQ(GrantUserOnFolder(path, kScanUid), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43210:rwx\n"
                             "group::r-x\n"
                             "mask::rwx\n"
                             "other::r-x\n\n");
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "group::r-x\n"
                             "other::r-x\n\n");
}

TEST_F(FolderAcl, ANarrowMaskThatTheOwnerSetWhileSharedStays)
{
    // The owning group may write by its entry, the mask the owner set says
    // it may not: unsharing must not widen the mask past the owner's.
    const std::string path = MakeFolder("Narrowed", {{"chmod", "0750"}});
    ASSERT_EQ(GrantUserOnFolder(path, kScanUid), SHARE_OK);
    ASSERT_TRUE(Apply(path, {"-n", "-m", "g::rwx,u:43211:rwx,m::r-x"}));
    ASSERT_EQ(RevokeUserOnFolder(path, kScanUid), SHARE_OK);
    EXPECT_EQ(Getfacl(path), "user::rwx\n"
                             "user:43211:rwx\t#effective:r-x\n"
                             "group::rwx\t#effective:r-x\n"
                             "mask::r-x\n"
                             "other::---\n\n");
}

TEST_F(FolderAcl, AFailedDefaultListLeavesBothListsAsTheyWere)
{
    const DefaultListWriter failing = [](const char*, acl_type_t, acl_t)
    {
        errno = EIO;
        return -1;
    };
    const std::string path = MakeFolder(
        "Failing", {{"chmod", "0750"}, {"-m", "u:43211:rwx,d:u:43211:rwx"}, {"chmod", "0750"}});
    const std::string before = Getfacl(path);
    EXPECT_EQ(GrantUserOnFolder(path, kScanUid, failing), SHARE_FAILED);
    EXPECT_EQ(Getfacl(path), before);

    ASSERT_EQ(GrantUserOnFolder(path, kScanUid), SHARE_OK);
    const std::string granted = Getfacl(path);
    EXPECT_EQ(RevokeUserOnFolder(path, kScanUid, failing), SHARE_FAILED);
    EXPECT_EQ(Getfacl(path), granted);
}

TEST_F(FolderAcl, RootIsGivenNothingAndLosesNothing)
{
    // Root passes every check without an entry; an entry for root on the
    // folder is someone else's.
    for (const std::vector<Step>& setUp :
         {std::vector<Step>{{"chmod", "0750"}}, std::vector<Step>{{"-m", "u:0:r-x,d:u:0:r--"}}})
    {
        const std::string path = MakeFolder(setUp[0][0] == "chmod" ? "Plain" : "Named", setUp);
        const std::string before = Getfacl(path);
        ASSERT_EQ(GrantUserOnFolder(path, 0), SHARE_OK);
        EXPECT_EQ(Getfacl(path), before);
        ASSERT_EQ(RevokeUserOnFolder(path, 0), SHARE_OK);
        EXPECT_EQ(Getfacl(path), before);
    }
}

TEST_F(FolderAcl, AMissingFolderIsReported)
{
    const std::string path = MakeFolder("Here", {{"chmod", "0750"}});
    EXPECT_EQ(GrantUserOnFolder(path + "/none", kScanUid), SHARE_NOT_FOUND);
    EXPECT_EQ(RevokeUserOnFolder(path + "/none", kScanUid), SHARE_NOT_FOUND);
    EXPECT_EQ(GrantUserOnFolder(path + "/none", 0), SHARE_NOT_FOUND);
    // Revoking a user the folder does not name is no failure, and changes
    // nothing.
    const std::string before = Getfacl(path);
    EXPECT_EQ(RevokeUserOnFolder(path, kScanUid), SHARE_OK);
    EXPECT_EQ(Getfacl(path), before);
}

TEST(FolderOnTheWay, TheFirstFolderAnAccountMayNotPassIsTheOneTheKernelStopsItAt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "asking the kernel as the account needs root";
    constexpr std::uint32_t kGroup = 43211;
    // Steps on folders a and b of <test>/a/b/shared, with the folder the
    // account may not pass ("" for none).
    struct Case
    {
        std::vector<Step> a, b;
        std::string stops;
    } cases[] = {
        {{{"chmod", "755"}}, {{"chmod", "755"}}, ""},
        {{{"chmod", "700"}}, {{"chmod", "755"}}, "a"},
        {{{"chmod", "755"}}, {{"chmod", "750"}}, "b"},
        {{{"chmod", "700"}, {"-m", "u:" + kScan + ":x"}}, {{"chmod", "701"}}, ""},
        {{{"chmod", "750"}, {"-m", "g:" + std::to_string(kGroup) + ":x"}}, {}, ""},
        // The mask takes the named group's right away.
        {{{"chmod", "750"}, {"-m", "g:" + std::to_string(kGroup) + ":x"}, {"-m", "m::r"}}, {}, "a"},
        // A named entry without the right decides before the others' bits,
        // but only while the mask grants anything: with an empty mask the
        // kernel goes by the mode's bits alone.
        {{{"chmod", "701"}, {"-m", "u:" + kScan + ":-"}, {"-m", "m::r"}}, {}, "a"},
        {{{"chmod", "701"}, {"-m", "u:" + kScan + ":-"}}, {}, ""},
    };
    for (const Case& c : cases)
    {
        TestFolder top;
        ASSERT_EQ(chmod(top.Path().c_str(), 0755), 0);
        const std::string a = top / "a", b = a + "/b", shared = b + "/shared";
        ASSERT_EQ(mkdir(a.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(b.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
        for (const Step& step : c.a)
            ASSERT_TRUE(Apply(a, step));
        for (const Step& step : c.b)
            ASSERT_TRUE(Apply(b, step));
        const std::string expected = c.stops.empty() ? "" : c.stops == "a" ? a : b;
        SCOPED_TRACE(expected);
        EXPECT_EQ(FirstFolderNotPassed(shared, kScanUid, {kGroup}), expected);
        // The kernel's own answer, asked as the account.
        const pid_t child = fork();
        if (child == 0)
        {
            const gid_t groups[] = {kGroup};
            if (setgroups(1, groups) != 0 || setgid(kGroup) != 0 || setuid(kScanUid) != 0)
                _exit(2);
            _exit(access(shared.c_str(), X_OK) == 0 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), expected.empty() ? 0 : 1);
    }
}
