// Writes to a USB stick: a FAT volume as a desktop mounts it, here an image
// through FUSE (fusefat), which needs no vfat module in the kernel. FAT
// keeps no modes per file and refuses a chmod; the write still happens.
//
// The volume lives in a mount namespace of this process alone and its
// file-system process in a process namespace whose first process ends with
// this one: killed or not, nothing stays mounted on the machine.
#include "FileReplace.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <linux/magic.h>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Files(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = Read(e.path().string());
    return out;
}

// Runs a program quietly to its end; its exit status, -1 when it did not run.
int RunProgram(std::vector<std::string> args)
{
    const pid_t child = fork();
    if (child == 0)
    {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string Because(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

VlrReplaceStep g_stopAt;
void KillHere(VlrReplaceStep step)
{
    if (step == g_stopAt)
        raise(SIGKILL);
}

class FatVolume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = Mount();
        if (!missing.empty())
            GTEST_SKIP() << "no FAT volume through FUSE here: " << missing;
    }

    void TearDown() override { Unmount(); }

    // The namespace's first process ends once the file system has; the
    // image then holds all that was written.
    void Unmount()
    {
        if (m_bMounted)
            umount2(m_strMount.c_str(), MNT_DETACH);
        m_bMounted = false;
        if (m_holdFd >= 0)
            close(m_holdFd);
        m_holdFd = -1;
        if (m_holder > 0)
            waitpid(m_holder, nullptr, 0);
        m_holder = -1;
    }

    // The stick unplugged and plugged in again: the volume numbers its
    // files anew.
    void Remount()
    {
        Unmount();
        const std::string missing = MountImage();
        ASSERT_TRUE(missing.empty()) << missing;
    }

    // The process namespace is the holder's, not this process's: the leak
    // checker starts processes of its own when the tests end.
    [[noreturn]] void Hold(const std::string& image, const int ready[2], const int hold[2])
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        close(hold[1]);
        char status = 1;
        if (unshare(CLONE_NEWPID) != 0)
        {
            (void)!write(ready[1], &status, 1);
            _exit(1);
        }
        // The namespace's first process: it lives until the test lets go
        // of it or ends, and takes fusefat along when it goes.
        const pid_t first = fork();
        if (first == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // fusefat returns once the volume is mounted, leaving its server.
            status = char(RunProgram({"fusefat", "-o", m_strOptions, image, m_strMount}));
            (void)!write(ready[1], &status, 1);
            char c;
            while (read(hold[0], &c, 1) < 0 && errno == EINTR)
            {
            }
            // The server, left to this process, ends with the unmount.
            while (wait(nullptr) > 0 || errno == EINTR)
            {
            }
            _exit(0);
        }
        if (first < 0)
            (void)!write(ready[1], &status, 1);
        while (first > 0 && waitpid(first, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        _exit(0);
    }

    // Empty when mounted; else why not.
    std::string Mount()
    {
        if (geteuid() != 0)
            return "needs root for namespaces of its own";
        if (access("/dev/fuse", R_OK | W_OK) != 0)
            return Because("/dev/fuse");
        m_strMount = m_folder / "stick";
        fs::create_directory(m_strMount);
        if (RunProgram({"mkfs.vfat", "-C", m_folder / "stick.img", "4096"}) != 0)
            return "mkfs.vfat (dosfstools) did not make an image";
        if (unshare(CLONE_NEWNS) != 0)
            return Because("unshare");
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return Because("private mounts");
        return MountImage();
    }

    std::string MountImage()
    {
        const std::string image = m_folder / "stick.img";
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0)
            return Because("pipe");
        m_holder = fork();
        if (m_holder < 0)
            return Because("fork");
        if (m_holder == 0)
            Hold(image, ready, hold);
        close(ready[1]);
        close(hold[0]);
        m_holdFd = hold[1];
        char status = 1;
        const bool answered = read(ready[0], &status, 1) == 1;
        close(ready[0]);
        struct statfs st;
        if (!answered || status != 0 || statfs(m_strMount.c_str(), &st) != 0 ||
            st.f_type != FUSE_SUPER_MAGIC)
            return "fusefat did not mount the image (is the fusefat package installed?)";
        m_bMounted = true;
        return std::string();
    }

    std::string m_strOptions = "rw+";
    TestFolder m_folder;
    // The writer keeps its key for temporaries' names in the data folder.
    ScopedEnv m_dataHome{"XDG_DATA_HOME", (m_folder / "data").c_str()};
    std::string m_strMount;
    bool m_bMounted = false;
    pid_t m_holder = -1;
    int m_holdFd = -1;
};
} // namespace

namespace
{
// A write of `text` to `path` by a writer killed after `step`.
void KilledWrite(const std::string& path, const std::string& text, VlrReplaceStep step)
{
    const pid_t child = fork();
    if (child == 0)
    {
        g_stopAt = step;
        VlrSetReplaceFileTestHooks(&KillHere, false);
        _exit(VlrReplaceFile(path, text.data(), text.size(), 0600) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}
} // namespace

TEST_F(FatVolume, ABackupIsWrittenAndReplacedWholeThoughTheVolumeKeepsNoModes)
{
    const std::string backup = m_strMount + "/BOOK.VRB";
    ASSERT_TRUE(VlrReplaceFile(backup, "old", 3, 0600));
    EXPECT_EQ(Read(backup), "old");

    // A writer killed at any step leaves the old backup or the new one, and
    // the next write takes what it left, though the stick was unplugged and
    // plugged in again in between.
    const struct
    {
        VlrReplaceStep step;
        const char* expected;
    } steps[] = {
        {VlrReplaceStep::Created, "old"},
        {VlrReplaceStep::Written, "old"},
        {VlrReplaceStep::Named, "old"},
        {VlrReplaceStep::Replaced, "new"},
    };
    for (const auto& s : steps)
        for (bool replugged : {false, true})
        {
            SCOPED_TRACE(int(s.step) * 2 + replugged);
            ASSERT_TRUE(VlrReplaceFile(backup, "old", 3, 0600));
            KilledWrite(backup, "new", s.step);
            EXPECT_EQ(Read(backup), s.expected);
            if (replugged)
                Remount();
            ASSERT_TRUE(VlrReplaceFile(m_strMount + "/OTHER.VRB", "other", 5, 0600));
            EXPECT_EQ(Files(m_strMount), (std::map<std::string, std::string>{
                                             {"BOOK.VRB", s.expected}, {"OTHER.VRB", "other"}}));
        }
    // The key that names the temporaries is the user's alone.
    struct stat key = {};
    ASSERT_EQ(0, stat((m_folder / "data/velloran/temporaries.key").c_str(), &key));
    EXPECT_EQ(key.st_mode & 07777, 0600u);
}

TEST_F(FatVolume, OnlyTheUsersOwnTemporariesAreTakenThoughTheVolumeNumbersItsFilesAnew)
{
    const std::string backup = m_strMount + "/BOOK.VRB";
    ASSERT_TRUE(VlrReplaceFile(backup, "old", 3, 0600));
    // A temporary that a writer with another key left.
    {
        ScopedEnv other("XDG_DATA_HOME", (m_folder / "other").c_str());
        KilledWrite(backup, "theirs", VlrReplaceStep::Written);
    }
    // Files a user named like temporaries: by inode numbers the volume
    // gives at its next mount, and by a key with a made-up hash.
    for (const char* n : {"2", "3", "4", "5", "6", "7", "8", "9"})
        std::ofstream(m_strMount + "/.BOOK.VRB.vlrtmp-" + n) << "user's " << n;
    std::ofstream(m_strMount +
                  "/.BOOK.VRB.vlrtmp-0123456789abcdef-0123456789abcdef0123456789abcdef")
        << "user's keyed";
    Remount();
    auto before = Files(m_strMount);
    ASSERT_EQ(before.size(), 11u);
    ASSERT_TRUE(VlrReplaceFile(backup, "new", 3, 0600));
    before["BOOK.VRB"] = "new";
    EXPECT_EQ(Files(m_strMount), before);
}

// A key that is gone, or no longer the user's alone to read and write, is
// made anew, so that the clean-up goes on; a temporary named under a key
// that others may have read stays, since nothing proves it the user's.
TEST_F(FatVolume, AKeyThatCanNoLongerBeTrustedIsMadeAnew)
{
    const std::string backup = m_strMount + "/BOOK.VRB", other = m_strMount + "/OTHER.VRB";
    const std::string key = m_folder / "data/velloran/temporaries.key";
    ASSERT_TRUE(VlrReplaceFile(backup, "old", 3, 0600));
    const std::string moved = m_folder / "moved.key";
    const struct
    {
        const char* what;
        std::function<int()> spoil;
    } cases[] = {
        {"removed", [&] { return unlink(key.c_str()); }},
        {"readable by others", [&] { return chmod(key.c_str(), 0644); }},
        {"another user's", [&] { return chown(key.c_str(), 65534, 65534); }},
        {"cut short", [&] { return truncate(key.c_str(), 16); }},
        {"a link to it",
         [&]
         {
             fs::rename(key, moved);
             return symlink(moved.c_str(), key.c_str());
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(0, c.spoil());
        KilledWrite(backup, "new", VlrReplaceStep::Written);
        ASSERT_TRUE(VlrReplaceFile(other, "other", 5, 0600));
        EXPECT_EQ(Files(m_strMount), (std::map<std::string, std::string>{{"BOOK.VRB", "old"},
                                                                         {"OTHER.VRB", "other"}}));
        struct stat st = {};
        ASSERT_EQ(0, lstat(key.c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, geteuid());
        EXPECT_EQ(st.st_size, 32);
    }

    KilledWrite(backup, "new", VlrReplaceStep::Written);
    ASSERT_EQ(0, chmod(key.c_str(), 0644));
    ASSERT_TRUE(VlrReplaceFile(other, "other", 5, 0600));
    EXPECT_EQ(Files(m_strMount).size(), 3u);
}

namespace
{
int ClaimChmod(int, mode_t)
{
    return 0;
}
} // namespace

// exFAT through FUSE and NTFS say yes to the owner-only chmod and ignore it:
// such a volume is taken for what it is, one that keeps no modes.
TEST_F(FatVolume, AVolumeThatIgnoresTheChmodItAcceptsTakesTheBackupInItsOwnMode)
{
    std::ofstream(m_strMount + "/PLAIN.TXT") << "plain";
    const std::string backup = m_strMount + "/BOOK.VRB";
    VlrSetReplaceFileTestHooks(nullptr, false, &ClaimChmod);
    EXPECT_TRUE(VlrReplaceFile(backup, "new", 3, 0600));
    VlrSetReplaceFileTestHooks(nullptr, false);
    EXPECT_EQ(Files(m_strMount),
              (std::map<std::string, std::string>{{"BOOK.VRB", "new"}, {"PLAIN.TXT", "plain"}}));
    struct stat plain = {}, written = {};
    ASSERT_EQ(0, stat((m_strMount + "/PLAIN.TXT").c_str(), &plain));
    ASSERT_EQ(0, stat(backup.c_str(), &written));
    EXPECT_EQ(written.st_mode, plain.st_mode);
}

namespace
{
// A stick mounted for one user (here 65534) that anyone may write, as a
// desktop mounts it for the user at the screen: every file on it shows that
// user as its owner, whoever made it, and the kernel refuses a chmod to
// anyone else, as it does for exFAT or NTFS that FUSE serves.
class FatVolumeMountedForAUser : public FatVolume
{
protected:
    FatVolumeMountedForAUser()
    {
        m_strOptions = "rw+,uid=65534,gid=65534,umask=000,allow_other,default_permissions";
    }
};
} // namespace

TEST_F(FatVolumeMountedForAUser, WhatAKilledWriterLeftIsTakenThoughTheVolumeNamesAnotherOwner)
{
    const std::string backup = m_strMount + "/BOOK.VRB";
    ASSERT_TRUE(VlrReplaceFile(backup, "old", 3, 0600));
    KilledWrite(backup, "new", VlrReplaceStep::Written);
    for (const auto& e : fs::directory_iterator(m_strMount))
    {
        struct stat st = {};
        ASSERT_EQ(0, stat(e.path().c_str(), &st));
        ASSERT_EQ(st.st_uid, 65534u) << e.path();
    }
    Remount();
    ASSERT_TRUE(VlrReplaceFile(m_strMount + "/OTHER.VRB", "other", 5, 0600));
    EXPECT_EQ(Files(m_strMount),
              (std::map<std::string, std::string>{{"BOOK.VRB", "old"}, {"OTHER.VRB", "other"}}));
}

TEST_F(FatVolumeMountedForAUser, AnotherUserWritesABackupThoughTheVolumeRefusesThemTheChmod)
{
    // The other user, 4242, reaches the stick through the test's folder.
    ASSERT_EQ(0, chmod(m_folder.Path().c_str(), 0711));
    const std::string backup = m_strMount + "/BOOK.VRB";
    const pid_t child = fork();
    if (child == 0)
    {
        // Without a data folder of the user's own the writer keeps no key.
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        if (setgroups(0, nullptr) != 0 || setgid(4242) != 0 || setuid(4242) != 0)
            _exit(2);
        _exit(VlrReplaceFile(backup, "new", 3, 0600) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Files(m_strMount), (std::map<std::string, std::string>{{"BOOK.VRB", "new"}}));
}
