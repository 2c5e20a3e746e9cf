// When the toolkit is given folders of the program's own: the folders GLib
// would take, as the environment names them, and the private folder made for
// it. The toolkit's start in them is run end to end (tests/e2e).
#include "TestFolder.h"
#include "app/shell/ToolkitFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Owner given to the "others" folder; the test runs only as uid 0, so this uid is never the
// running user.
constexpr uid_t kOther = 4242;
}

TEST(ToolkitFolders, TheToolkitMovesWhereAFolderItWouldTakeIsAnotherUsersOrRelative)
{
    // Only root can chown a folder to another uid, so without root the cases cannot be built.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder away";
    TestFolder dir;
    const std::string own = dir / "own", others = dir / "others";
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(others.c_str(), 0700), 0);
    ASSERT_EQ(chown(others.c_str(), kOther, kOther), 0);
    const std::string ownConfig = own + "/config", ownData = own + "/data",
                      ownCache = own + "/cache", ownRun = own + "/run",
                      othersData = others + "/share";
    // The fourth and fifth cases differ only in cache and runtime: with those null under another
    // user's home the toolkit is expected to move, and with them set to the user's own folders it
    // is not.
    struct Case
    {
        const char* what;
        const char *home, *config, *data, *cache, *runtime;
        bool moved;
    } cases[] = {
        {"the user's own home", own.c_str(), nullptr, nullptr, nullptr, nullptr, false},
        {"the user's own folders", own.c_str(), ownConfig.c_str(), ownData.c_str(),
         ownCache.c_str(), ownRun.c_str(), false},
        {"another user's home", others.c_str(), nullptr, nullptr, nullptr, nullptr, true},
        {"another user's home, the folders all the user's own", others.c_str(), ownConfig.c_str(),
         ownData.c_str(), ownCache.c_str(), ownRun.c_str(), false},
        {"another user's home, the cache folder in it", others.c_str(), ownConfig.c_str(),
         ownData.c_str(), nullptr, nullptr, true},
        {"another user's data folder", own.c_str(), nullptr, othersData.c_str(), nullptr, nullptr,
         true},
        {"another user's runtime folder", own.c_str(), nullptr, nullptr, nullptr, others.c_str(),
         true},
        {"a relative cache folder", own.c_str(), nullptr, nullptr, "cache", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Declared inside the loop body, so all five are destroyed at the end of each case, before
        // the next case sets its own.
        ScopedEnv home("HOME", c.home), config("XDG_CONFIG_HOME", c.config),
            data("XDG_DATA_HOME", c.data), cache("XDG_CACHE_HOME", c.cache),
            runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(CToolkitFolders::OthersFolders(), c.moved);
    }
}

TEST(ToolkitFolders, ItsFoldersAreMadeOwnerOnlyOrNowhere)
{
    TestFolder dir;
    // FolderFor is expected to return "toolkit" under the given path and to have made it and its
    // four subfolders.
    const std::string folder = CToolkitFolders::FolderFor(dir.Path());
    EXPECT_EQ(folder, dir / "toolkit");
    for (const char* sub : {"", "/config", "/data", "/cache", "/runtime"})
    {
        struct stat st = {};
        // lstat rather than stat, so a symbolic link in the folder's place is not followed and
        // would fail S_ISDIR.
        ASSERT_EQ(lstat((folder + sub).c_str(), &st), 0) << sub;
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // Only the permission bits are compared: 0700 is read, write and search for the owner
        // alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << sub;
    }

    // Without a private folder, or where none can be made, the toolkit gets
    // folders that nobody can make.
    const std::string nowhere = CToolkitFolders::FolderFor("");
    // A subfolder cannot be made under the returned path, so the toolkit cannot build anything
    // there.
    EXPECT_EQ(mkdir((nowhere + "/config").c_str(), 0700), -1);
    dir.Write("file", "");
    // A regular file cannot hold the private folder, so FolderFor gives the same folder as for an
    // empty path.
    EXPECT_EQ(CToolkitFolders::FolderFor(dir / "file"), nowhere);
}
