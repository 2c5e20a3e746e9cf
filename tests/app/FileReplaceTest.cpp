// Replacing a file whole: a writer killed at any step leaves the old file or
// the new one and no copy that outlives the next write, on both roads (with
// and without unnamed files); the clean-up takes nothing else, whatever its
// name.
#include "FileReplace.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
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

bool Replace(const std::string& path, const std::string& text, mode_t mode = 0600)
{
    return VlrReplaceFile(path, text.data(), text.size(), mode);
}

// Every file of the folder with its contents.
std::map<std::string, std::string> Files(const TestFolder& folder)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder.Path()))
        out[e.path().filename().string()] = e.is_symlink()     ? "-> link"
                                            : e.is_directory() ? "folder"
                                                               : Read(e.path().string());
    return out;
}

std::string Hex(ino_t n)
{
    char hex[24];
    std::snprintf(hex, sizeof hex, "%jx", std::uintmax_t(n));
    return hex;
}

ino_t InodeOf(const std::string& path)
{
    struct stat st = {};
    EXPECT_EQ(0, lstat(path.c_str(), &st)) << path;
    return st.st_ino;
}

VlrReplaceStep g_stopAt;
int g_signal;
void StopHere(VlrReplaceStep step)
{
    if (step == g_stopAt)
        raise(g_signal);
}

// Runs a write of `text` to `path` in a child that gets `signal` after
// `step`; returns the child, already ended (SIGKILL) or stopped (SIGSTOP).
pid_t WriteUntil(VlrReplaceStep step, int signal, bool namedOnly, const std::string& path,
                 const std::string& text, bool keyedNames = false)
{
    const pid_t child = fork();
    if (child == 0)
    {
        g_stopAt = step;
        g_signal = signal;
        VlrSetReplaceFileTestHooks(&StopHere, namedOnly, nullptr, keyedNames);
        _exit(Replace(path, text) ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(child, waitpid(child, &status, WUNTRACED));
    EXPECT_TRUE(signal == SIGSTOP ? WIFSTOPPED(status)
                                  : WIFSIGNALED(status) && WTERMSIG(status) == signal);
    return child;
}

class FileReplace : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { VlrSetReplaceFileTestHooks(nullptr, NamedOnly()); }
    void TearDown() override { VlrSetReplaceFileTestHooks(nullptr, false); }
    bool NamedOnly() const { return GetParam(); }

    TestFolder m_folder;
};
} // namespace

TEST_P(FileReplace, AWriterKilledAtAnyStepLeavesTheOldOrTheNewFileAndNoCopyPastTheNextWrite)
{
    const std::string target = m_folder / "book.vrb";
    // Large enough that a partly written file would show.
    const std::string old = "old", fresh = std::string(1 << 20, 'n') + "password";
    const struct
    {
        VlrReplaceStep step;
        const std::string& expected;
    } steps[] = {
        {VlrReplaceStep::Created, old},
        {VlrReplaceStep::Written, old},
        {VlrReplaceStep::Named, old},
        {VlrReplaceStep::Replaced, fresh},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(int(s.step));
        ASSERT_TRUE(Replace(target, old));
        WriteUntil(s.step, SIGKILL, NamedOnly(), target, fresh);
        EXPECT_EQ(Read(target), s.expected);

        // The next write into the folder, of another file, takes what the
        // killed writer left.
        ASSERT_TRUE(Replace(m_folder / "other.vrb", "other"));
        EXPECT_EQ(Files(m_folder), (std::map<std::string, std::string>{{"book.vrb", s.expected},
                                                                       {"other.vrb", "other"}}));
        struct stat st = {};
        ASSERT_EQ(0, stat(target.c_str(), &st));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST_P(FileReplace, TheTemporaryOfAWriterStillAtWorkIsLeftToIt)
{
    const std::string target = m_folder / "book.vrb";
    ASSERT_TRUE(Replace(target, "old"));
    const pid_t child = WriteUntil(VlrReplaceStep::Named, SIGSTOP, NamedOnly(), target, "new");
    // Stopped with its temporary named, the writer holds it.
    EXPECT_TRUE(Replace(m_folder / "other.vrb", "other"));
    EXPECT_EQ(Files(m_folder).size(), 3u);

    kill(child, SIGCONT);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Files(m_folder),
              (std::map<std::string, std::string>{{"book.vrb", "new"}, {"other.vrb", "other"}}));
}

TEST_P(FileReplace, FilesNamedLikeTemporariesThatAreNotOursStay)
{
    // A user's file of a temporary's name is written like any other.
    ASSERT_TRUE(Replace(m_folder / ".e.vlrtmp-1", "user's own"));

    // What killed writers of this program left, in every form it ever gave
    // them: only a file named after its own inode, with no other name, goes.
    const std::string taken = m_folder / "taken";
    m_folder.Write("taken", "password");
    const std::string left = m_folder / (".book.vrb.vlrtmp-" + Hex(InodeOf(taken)));
    fs::rename(taken, left);

    const std::vector<std::string> names = {
        "Book.tmp-2024-05",
        "x.tmp-123-4",
        "book.vrb.tmp-1-0",
        "Data.dat.tmp-1-q7Xz0a",
        ".other.vrb.vlrtmp-abc",
        ".book.vrb.vlrtmp-1",
        ".book.vrb.vlrnew-1f2e3d",
        ".vlrtmp-12",
        "..vlrtmp-12",
        "book.vrb.vlrtmp-12",
    };
    for (const std::string& n : names)
        m_folder.Write(n, "user's " + n);
    // The proving name, but on a file that has another name as well, on a
    // link to a file, with a leading zero.
    m_folder.Write("linked", "user's linked");
    const std::string inode = Hex(InodeOf(m_folder / "linked"));
    fs::create_hard_link(m_folder / "linked", m_folder / (".a.vlrtmp-" + inode));
    fs::create_symlink(m_folder / "linked", m_folder / (".b.vlrtmp-" + inode));
    m_folder.Write("zero", "user's zero");
    fs::rename(m_folder / "zero", m_folder / (".c.vlrtmp-0" + Hex(InodeOf(m_folder / "zero"))));
    // Another user's file under its own proving name (only root can give a
    // file away).
    if (geteuid() == 0)
    {
        m_folder.Write("theirs", "another user's");
        const std::string theirs = m_folder / (".d.vlrtmp-" + Hex(InodeOf(m_folder / "theirs")));
        fs::rename(m_folder / "theirs", theirs);
        ASSERT_EQ(0, chown(theirs.c_str(), 4242, 4242));
    }

    auto before = Files(m_folder);
    ASSERT_EQ(before.erase(fs::path(left).filename().string()), 1u);
    ASSERT_TRUE(Replace(m_folder / "book.vrb", "new"));
    before["book.vrb"] = "new";
    EXPECT_EQ(Files(m_folder), before);
}

TEST_P(FileReplace, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    // A folder in place of the file: the new contents cannot take its name.
    fs::create_directory(m_folder / "book.vrb");
    m_folder.Write("kept", "kept");
    EXPECT_FALSE(Replace(m_folder / "book.vrb", "new"));
    EXPECT_FALSE(Replace(m_folder / "missing/book.vrb", "new"));
    EXPECT_FALSE(Replace(m_folder.Path() + "/", "new"));
    EXPECT_EQ(Files(m_folder),
              (std::map<std::string, std::string>{{"book.vrb", "folder"}, {"kept", "kept"}}));
}

TEST_P(FileReplace, AnOwnerOnlyModeIsExactAndAnyOtherFollowsTheUmask)
{
    const struct
    {
        mode_t umask, mode, expected;
    } cases[] = {{0277, 0600, 0600}, {022, 0666, 0644}, {0, 0666, 0666}};
    const mode_t was = umask(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.umask);
        umask(c.umask);
        EXPECT_TRUE(Replace(m_folder / "f", "x", c.mode));
        struct stat st = {};
        EXPECT_EQ(0, stat((m_folder / "f").c_str(), &st));
        EXPECT_EQ(st.st_mode & 07777, c.expected);
    }
    umask(was);
}

TEST_P(FileReplace, AWriteToASymbolicLinkReplacesTheFileItNamesInItsOwnFolder)
{
    fs::create_directory(m_folder / "real");
    m_folder.Write("real/book.vrb", "old");
    fs::create_hard_link(m_folder / "real/book.vrb", m_folder / "real/second");
    // A chain: an absolute link to a relative one.
    fs::create_directory(m_folder / "links");
    fs::create_symlink("../real/book.vrb", m_folder / "links/relative");
    fs::create_symlink(m_folder / "links/relative", m_folder / "chosen.vrb");

    ASSERT_TRUE(Replace(m_folder / "chosen.vrb", "new"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "chosen.vrb"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "links/relative"));
    EXPECT_EQ(Read(m_folder / "real/book.vrb"), "new");
    // Replaced whole: the other name keeps the file as it was.
    EXPECT_EQ(Read(m_folder / "real/second"), "old");
    EXPECT_EQ(fs::read_symlink(m_folder / "chosen.vrb"), fs::path(m_folder / "links/relative"));
    EXPECT_EQ(Files(m_folder).size(), 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "real"), {}), 2);

    // A link to a file not there yet makes it; a loop writes nothing.
    fs::create_symlink("fresh.vrb", m_folder / "dangling");
    EXPECT_TRUE(Replace(m_folder / "dangling", "made"));
    EXPECT_EQ(Read(m_folder / "fresh.vrb"), "made");
    fs::create_symlink("loop-b", m_folder / "loop-a");
    fs::create_symlink("loop-a", m_folder / "loop-b");
    EXPECT_FALSE(Replace(m_folder / "loop-a", "x"));
    EXPECT_TRUE(fs::is_symlink(m_folder / "loop-a"));
}

TEST_P(FileReplace, ALinkOfAnotherUserInASharedStickyFolderIsFollowedOnlyWhereTheKernelWould)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    const uid_t me = geteuid(), other = 4242;
    // A folder with `mode` and `owner` holding a link of `linkOwner` to `target`.
    int made = 0;
    auto linkIn = [&](mode_t mode, uid_t owner, uid_t linkOwner, const std::string& target)
    {
        const std::string folder = m_folder / ("shared-" + std::to_string(made++));
        fs::create_directory(folder);
        EXPECT_EQ(0, chown(folder.c_str(), owner, owner));
        EXPECT_EQ(0, chmod(folder.c_str(), mode));
        const std::string link = folder + "/chosen.vrb";
        fs::create_symlink(target, link);
        EXPECT_EQ(0, lchown(link.c_str(), linkOwner, linkOwner));
        return link;
    };
    const struct
    {
        const char* what;
        mode_t mode;
        uid_t folderOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in root's sticky shared folder", 01777, me, other, false},
        {"the user's own link in another user's sticky shared folder", 01777, other, me, true},
        {"the folder owner's link", 01777, other, other, true},
        {"a shared folder that is not sticky", 0777, me, other, true},
        {"a sticky folder that only its owner writes", 01775, me, other, true},
    };
    // Each link is met as the file chosen and as a folder on the way to it.
    for (const auto& c : cases)
        for (bool asFolder : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (asFolder ? ", as a folder" : ", as the file"));
            const std::string target = m_folder / ("target-" + std::to_string(made));
            if (asFolder)
                fs::create_directory(target);
            else
                m_folder.Write(fs::path(target).filename(), "old");
            const std::string link = linkIn(c.mode, c.folderOwner, c.linkOwner, target);
            const std::string written = asFolder ? target + "/book.vrb" : target;
            EXPECT_EQ(Replace(asFolder ? link + "/book.vrb" : link, "new"), c.followed);
            EXPECT_EQ(Read(written), c.followed ? "new" : asFolder ? "" : "old");
            if (asFolder)
            {
                EXPECT_EQ(std::distance(fs::directory_iterator(target), {}), c.followed ? 1 : 0);
            }
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(link).parent_path()), {}), 1);
        }

    // Every hop counts: the user's own link leading to another user's link
    // there, as the file or through a folder, and another user's link to a
    // file not made yet.
    m_folder.Write("kept", "old");
    fs::create_symlink(linkIn(01777, me, other, m_folder / "kept"), m_folder / "mine.vrb");
    EXPECT_FALSE(Replace(m_folder / "mine.vrb", "new"));
    EXPECT_EQ(Read(m_folder / "kept"), "old");
    fs::create_directory(m_folder / "private");
    fs::create_symlink(linkIn(01777, me, other, m_folder / "private") + "/book.vrb",
                       m_folder / "through.vrb");
    EXPECT_FALSE(Replace(m_folder / "through.vrb", "new"));
    EXPECT_TRUE(fs::is_empty(m_folder / "private"));
    EXPECT_FALSE(Replace(linkIn(01777, me, other, m_folder / "planted"), "new"));
    EXPECT_FALSE(fs::exists(m_folder / "planted"));
}

namespace
{
int g_refusal;
int RefuseChmod(int, mode_t)
{
    errno = g_refusal;
    return -1;
}
} // namespace

TEST_P(FileReplace, AFileSystemThatKeepsModesAndRefusesOwnerOnlyGetsNoFile)
{
    const std::string target = m_folder / "book.vrb";
    ASSERT_TRUE(Replace(target, "old"));
    // The refusals FAT gives: not taken for its own here.
    for (int refusal : {EPERM, ENOSYS, EOPNOTSUPP})
    {
        SCOPED_TRACE(refusal);
        g_refusal = refusal;
        VlrSetReplaceFileTestHooks(nullptr, NamedOnly(), &RefuseChmod);
        EXPECT_FALSE(Replace(target, "password"));
        VlrSetReplaceFileTestHooks(nullptr, NamedOnly());
        EXPECT_EQ(Files(m_folder), (std::map<std::string, std::string>{{"book.vrb", "old"}}));
    }
    // A mode others may read asks for no chmod.
    VlrSetReplaceFileTestHooks(nullptr, NamedOnly(), &RefuseChmod);
    EXPECT_TRUE(Replace(target, "csv", 0666));
}

namespace
{
int ClaimChmodChangingNothing(int, mode_t)
{
    return 0;
}
int ClaimChmodLeavingItReadable(int fd, mode_t)
{
    return fchmod(fd, 0644);
}
} // namespace

TEST_P(FileReplace, AFileSystemThatKeepsModesAndIgnoresOwnerOnlyGetsNoFile)
{
    const std::string target = m_folder / "book.vrb";
    ASSERT_TRUE(Replace(target, "old"));
    // Under this umask the file is made 0400: a chmod that changes nothing
    // shows.
    const mode_t was = umask(0277);
    for (auto claim : {&ClaimChmodChangingNothing, &ClaimChmodLeavingItReadable})
    {
        VlrSetReplaceFileTestHooks(nullptr, NamedOnly(), claim);
        EXPECT_FALSE(Replace(target, "password"));
        VlrSetReplaceFileTestHooks(nullptr, NamedOnly());
        EXPECT_EQ(Files(m_folder), (std::map<std::string, std::string>{{"book.vrb", "old"}}));
    }
    umask(was);
}

namespace
{
// Temporaries named by the user's key, as on a stick that numbers its files
// anew; the key kept in a data folder of the test's own.
class KeyedFileReplace : public FileReplace
{
protected:
    void SetUp() override { VlrSetReplaceFileTestHooks(nullptr, NamedOnly(), nullptr, true); }
};

struct KeyedFolders
{
    KeyedFolders()
    {
        fs::create_directory(data / "velloran");
        fs::permissions(data / "velloran", fs::perms::owner_all);
    }
    std::string Key() const { return data / "velloran/temporaries.key"; }

    TestFolder data, files;
    ScopedEnv dataHome{"XDG_DATA_HOME", data.Path().c_str()};
};

// A writer killed with its temporary named, then a write of another file:
// true when that write took what the killed one left, which needs a key that
// both trust.
bool KilledWriteIsCleanedUp(const TestFolder& folder, bool namedOnly)
{
    const std::string book = folder / "book.vrb";
    if (!Replace(book, "old"))
        return false;
    WriteUntil(VlrReplaceStep::Named, SIGKILL, namedOnly, book, "new", true);
    return Replace(folder / "other.vrb", "other") &&
           Files(folder) ==
               (std::map<std::string, std::string>{{"book.vrb", "old"}, {"other.vrb", "other"}});
}
} // namespace

// A folder where the key belongs, made by hand or restored so from a backup,
// makes way for a key, so that the clean-up goes on; whatever it holds, and
// a folder that is not the user's, is kept beside the key.
TEST_P(KeyedFileReplace, AFolderWhereTheKeyBelongsMakesWayWithNothingInItLost)
{
    const uid_t me = geteuid();
    const struct
    {
        const char* what;
        const char* holds; // a file in it, or none
        uid_t owner;
    } cases[] = {
        {"the user's empty folder", nullptr, me},
        {"the user's folder holding a file", "notes", me},
        {"another user's empty folder", nullptr, 4242},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.owner != me && me != 0)
            continue; // only root can give a folder away
        KeyedFolders at;
        ASSERT_TRUE(fs::create_directory(at.Key()));
        if (c.holds)
            at.data.Write(std::string("velloran/temporaries.key/") + c.holds, "user's data");
        ASSERT_EQ(0, chown(at.Key().c_str(), c.owner, c.owner));

        EXPECT_TRUE(KilledWriteIsCleanedUp(at.files, NamedOnly()));
        struct stat st = {};
        ASSERT_EQ(0, lstat(at.Key().c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, me);
        EXPECT_EQ(st.st_size, 32);

        // The folder, moved aside, unless it was the user's and empty.
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(at.data / "velloran"))
            if (e.path().filename() != "temporaries.key")
                aside.push_back(e.path());
        const bool kept = c.holds || c.owner != me;
        ASSERT_EQ(aside.size(), kept ? 1u : 0u);
        if (kept)
        {
            ASSERT_EQ(0, lstat(aside[0].c_str(), &st));
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_uid, c.owner);
            if (c.holds)
            {
                EXPECT_EQ(Read(aside[0] / c.holds), "user's data");
            }
        }
    }
}

// A folder that cannot be moved, here a mount point, leaves the user without
// a key: the write is done all the same, as for any key it cannot use.
TEST_P(KeyedFileReplace, AFolderWhereTheKeyBelongsThatCannotBeMovedStaysAndTheWriteIsDone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can mount on the folder";
    KeyedFolders at;
    ASSERT_TRUE(fs::create_directory(at.Key()));
    at.data.Write("velloran/temporaries.key/notes", "user's data");
    const std::string book = at.files / "book.vrb";
    constexpr int kNoMount = 77;
    // The mount lives in a namespace of the child alone.
    const pid_t child = fork();
    if (child == 0)
    {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", at.Key().c_str(), "tmpfs", 0, "mode=0700") != 0)
            _exit(kNoMount);
        _exit(Replace(book, "new") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoMount)
        GTEST_SKIP() << "no mount namespace of the test's own here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(book), "new");
    EXPECT_EQ(Read(at.Key() + "/notes"), "user's data");
    EXPECT_EQ(std::distance(fs::directory_iterator(at.data / "velloran"), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, KeyedFileReplace, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

INSTANTIATE_TEST_SUITE_P(Roads, FileReplace, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });
