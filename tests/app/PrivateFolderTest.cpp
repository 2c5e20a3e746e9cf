// The one maker of the program's private folders: missing levels owner-only,
// whatever the umask, and never one inside another user's folder.
#include "PrivateFolder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
// Owner given by chown to folders meant to belong to another user; only the root cases use it.
constexpr uid_t kOther = 4242;

// Masks with 07777 so that the set-id and sticky bits count; a failed stat is reported with the
// path and yields 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st = {};
    EXPECT_EQ(0, stat(path.c_str(), &st)) << path;
    return st.st_mode & 07777;
}
} // namespace

TEST(PrivateFolder, MissingLevelsAreMadeOwnerOnlyOnlyWhereTheUserMayMakeThem)
{
    struct Case
    {
        const char* what;
        bool needsRoot;
        std::function<int(const TestFolder&)> setUp;
        const char* folder; // below the test folder
        VlrFolderState state;
        // Each level from this one down to folder must end up 0700; an empty string means nothing
        // may be created.
        const char* made; // the first level made, or "" for none
    } cases[] = {
        {"every level missing", false, [](const TestFolder&) { return 0; }, "a/b/c",
         VlrFolderState::UsersAlone, "a"},
        {"the folder there already", false,
         [](const TestFolder& t) { return mkdir((t / "a").c_str(), 0700); }, "a",
         VlrFolderState::UsersAlone, ""},
        {"the user's own, others may write it", false,
         [](const TestFolder& t)
         { return mkdir((t / "a").c_str(), 0700) | chmod((t / "a").c_str(), 0775); },
         "a", VlrFolderState::OthersMayWrite, ""},
        {"a file in the way", false,
         [](const TestFolder& t)
         {
             t.Write("a", "file");
             return 0;
         },
         "a/b", VlrFolderState::Failed, ""},
        {"another user's home with no .local yet", true,
         [](const TestFolder& t) {
             // Each call returns 0 or -1, so the OR is nonzero if any step failed, and the ASSERT
             // below catches that.
             return mkdir((t / "home").c_str(), 0755) | chown((t / "home").c_str(), kOther, kOther);
         },
         "home/.local/share/x", VlrFolderState::OtherUsers, ""},
        {"another user's folder there already", true,
         [](const TestFolder& t)
         { return mkdir((t / "a").c_str(), 0700) | chown((t / "a").c_str(), kOther, kOther); },
         "a", VlrFolderState::OtherUsers, ""},
        {"a shared sticky folder, as /tmp", false,
         [](const TestFolder& t)
         { return mkdir((t / "tmp").c_str(), 0700) | chmod((t / "tmp").c_str(), 01777); },
         "tmp/mine/x", VlrFolderState::UsersAlone, "tmp/mine"},
        // Its owner may move any entry of a sticky folder.
        {"a sticky folder of another user", true,
         [](const TestFolder& t)
         {
             return mkdir((t / "tmp").c_str(), 0700) | chmod((t / "tmp").c_str(), 01777) |
                    chown((t / "tmp").c_str(), kOther, kOther);
         },
         "tmp/mine/x", VlrFolderState::OtherUsers, ""},
        // A folder of this user, left inside another user's home by an
        // earlier run: that user may swap it for a link.
        {"the user's folder inside another user's", true,
         [](const TestFolder& t)
         {
             return mkdir((t / "home").c_str(), 0755) | mkdir((t / "home/mine").c_str(), 0700) |
                    chown((t / "home").c_str(), kOther, kOther);
         },
         "home/mine/x", VlrFolderState::OtherUsers, ""},
        {"a link of another user's folder to one of this user", true,
         [](const TestFolder& t)
         {
             return mkdir((t / "home").c_str(), 0755) | mkdir((t / "mine").c_str(), 0700) |
                    symlink((t / "mine").c_str(), (t / "home/link").c_str()) |
                    chown((t / "home").c_str(), kOther, kOther);
         },
         "home/link", VlrFolderState::OtherUsers, ""},
        {"a link of this user's to another user's folder", true,
         [](const TestFolder& t)
         {
             return mkdir((t / "theirs").c_str(), 0700) |
                    chown((t / "theirs").c_str(), kOther, kOther) |
                    mkdir((t / "theirs/sub").c_str(), 0700) |
                    symlink((t / "theirs/sub").c_str(), (t / "link").c_str());
         },
         "link", VlrFolderState::OtherUsers, ""},
    };
    // A zero umask would leave new folders with whatever mode is requested, so 0700 results show
    // the code sets the mode itself.
    const mode_t was = umask(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Root-only cases are skipped rather than failed.
        if (c.needsRoot && geteuid() != 0)
            continue;
        TestFolder t;
        ASSERT_EQ(c.setUp(t), 0);
        // Counts every entry below the test folder, to prove that asking for the state creates
        // nothing.
        const auto before = std::distance(fs::recursive_directory_iterator(t.Path()), {});
        // Asking makes nothing, and says what making would give.
        EXPECT_EQ(VlrFolderStateOf(t / c.folder), c.state);
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(t.Path()), {}), before);

        // The trailing slash must give the same result as the bare path.
        EXPECT_EQ(VlrMakePrivateFolder(t / c.folder + "/"), c.state);
        if (*c.made)
        {
            // Walks upward from the deepest level and stops at the parent of made: "a/b/c" with
            // made "a" checks c, b and a.
            for (fs::path p = t / c.folder; p != fs::path(t / c.made).parent_path();
                 p = p.parent_path())
                EXPECT_EQ(ModeOf(p), 0700u) << p;
        }
        else
            EXPECT_EQ(std::distance(fs::recursive_directory_iterator(t.Path()), {}), before);
    }
    // Restores the umask so that later tests run under the original mask.
    umask(was);
}
