// Root started with another user's environment (`su` without "-"): the
// program makes and changes nothing in that user's home, the toolkit's
// file chooser included, says once what it runs without, and runs.
#include "ProgramRun.h"
#include "tests/support/DocTestState.h"

#include "GuiTestUtil.h"
#include "InstanceChannel.h"
#include "TestFolder.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
constexpr uid_t kOther = 4242;

using Entries = std::map<std::string, std::tuple<uid_t, gid_t, mode_t, std::string>>;

// Every entry below `top`: owner, group, mode and contents.
Entries Snapshot(const std::string& top)
{
    Entries out;
    for (const auto& e : fs::recursive_directory_iterator(top))
    {
        struct stat st = {};
        lstat(e.path().c_str(), &st);
        std::ostringstream bytes;
        if (S_ISREG(st.st_mode))
            bytes << std::ifstream(e.path(), std::ios::binary).rdbuf();
        out[e.path().string()] = {st.st_uid, st.st_gid, st.st_mode, bytes.str()};
    }
    return out;
}
} // namespace

class OtherUsersHome : public ProgramRun
{
protected:
    // The throw-away home of the other user, with the entries every user has.
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (!VlrE2eInChild() || geteuid() != 0)
            return;
        ASSERT_EQ(mkdir(m_home.c_str(), 0755), 0);
        std::ofstream(m_home + "/.profile") << "umask 022\n";
        ASSERT_EQ(mkdir((m_home + "/.cache").c_str(), 0700), 0);
        for (const std::string& p : {m_home, m_home + "/.profile", m_home + "/.cache"})
            ASSERT_EQ(chown(p.c_str(), kOther, kOther), 0);
    }

    // The program as root with the other user's HOME: it starts, saves (which
    // writes the local data file), opens the file chooser and cancels it,
    // and closes (keeping the window's settings). Nothing of `folders` changes.
    void RunAndCompare(const std::vector<std::string>& folders)
    {
        ScopedEnv homeVar("HOME", m_home.c_str());
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        std::vector<Entries> before;
        for (const std::string& folder : folders)
            before.push_back(Snapshot(folder));

        ASSERT_TRUE(Start());
        const wxString settings =
            wxString::FromUTF8(m_home) + "/.config/Tavorin/Plentora 7310_7312/Velloran.conf";
        // Said once each: the settings here, the local data file by its own
        // message once the device is read.
        ASSERT_FALSE(m_startupBoxes.empty());
        EXPECT_TRUE(m_startupBoxes[0].StartsWith(VlrLoadString(IDS_NOT_USED).BeforeFirst('%')));
        EXPECT_TRUE(m_startupBoxes[0].Contains(settings)) << m_startupBoxes[0];
        EXPECT_EQ(std::vector<wxString>(m_startupBoxes.begin() + 1, m_startupBoxes.end()),
                  (std::vector<wxString>{VlrLoadString(IDS_RETRIEVAL_SUCCESSFUL),
                                         VlrLoadString(IDS_LOCALDATA_REFUSED)}));

        TestState(Doc()).m_bDeviceDataModified = 1;
        Save();
        ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
        EXPECT_TRUE(m_boxes->Shown().empty());

        // The toolkit's file chooser keeps files of its own (recent files,
        // bookmarks, settings caches), even when cancelled.
        bool shown = false;
        m_script.Then("the file chooser",
                      [&]
                      {
                          auto* chooser = wxDynamicCast(VlrTopModalDialog(), wxFileDialog);
                          if (!chooser || !chooser->IsShownOnScreen())
                              return false;
                          shown = true;
                          chooser->EndModal(wxID_CANCEL);
                          return true;
                      });
        MenuPath('f', "b");
        ASSERT_TRUE(Until([&] { return m_script.Done() && !VlrTopModalDialog(); }))
            << m_script.Failure();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(m_boxes->Shown().empty());
        ASSERT_TRUE(CloseWindow());
        wxConfigBase::Get()->Flush();
        for (std::size_t i = 0; i < folders.size(); ++i)
            EXPECT_EQ(Snapshot(folders[i]), before[i]) << folders[i];
        // The chooser's files are kept, in the program's private folder.
        const std::string toolkit = VlrInstanceFolder() + "/toolkit";
        EXPECT_TRUE(fs::exists(toolkit + "/config/gtk-3.0") ||
                    fs::exists(toolkit + "/data/recently-used.xbel"));
    }

    const std::string m_home = m_dir / "other";
};

// A user who has never run the program: no ~/.config, no ~/.local, so that
// whatever root made there would keep the user from making their own.
TEST_F(OtherUsersHome, TheHomeIsLeftByteForByteAndOwnerForOwner)
{
    if (RanInOwnProcess())
        return;
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: the program runs as root in another user's home";
    RunAndCompare({m_home});
}

// The user's ~/.config, their link to a folder of root's: root's folder,
// reached through the user's link, is the user's to name.
TEST_F(OtherUsersHome, NothingIsMadeThroughTheUsersLinkToAFolderOfRoots)
{
    if (RanInOwnProcess())
        return;
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: the program runs as root in another user's home";
    const std::string roots = m_dir / "roots";
    ASSERT_EQ(mkdir(roots.c_str(), 0700), 0);
    ASSERT_EQ(symlink(roots.c_str(), (m_home + "/.config").c_str()), 0);
    ASSERT_EQ(lchown((m_home + "/.config").c_str(), kOther, kOther), 0);
    RunAndCompare({m_home, roots});
}
