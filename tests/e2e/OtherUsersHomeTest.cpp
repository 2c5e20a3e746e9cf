// Root started with another user's environment (`su` without "-"): the
// program makes and changes nothing in that user's home, says once what it
// runs without, and runs.
#include "ProgramRun.h"
#include "tests/support/DocTestState.h"

#include "GuiTestUtil.h"
#include "TestFolder.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/config.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

class OtherUsersHome : public ProgramRun
{
};

namespace
{
namespace fs = std::filesystem;
constexpr uid_t kOther = 4242;

// Every entry below `top`: owner, group, mode and contents.
std::map<std::string, std::tuple<uid_t, gid_t, mode_t, std::string>>
Snapshot(const std::string& top)
{
    std::map<std::string, std::tuple<uid_t, gid_t, mode_t, std::string>> out;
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

TEST_F(OtherUsersHome, TheHomeIsLeftByteForByteAndOwnerForOwner)
{
    if (RanInOwnProcess())
        return;
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root: the program runs as root in another user's home";
    // A user who has never run the program: no ~/.config, no ~/.local.
    const std::string home = m_dir / "other";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    std::ofstream(home + "/.profile") << "umask 022\n";
    ASSERT_EQ(mkdir((home + "/.cache").c_str(), 0700), 0);
    for (const std::string& p : {home, home + "/.profile", home + "/.cache"})
        ASSERT_EQ(chown(p.c_str(), kOther, kOther), 0);
    ScopedEnv homeVar("HOME", home.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    const auto before = Snapshot(home);

    ASSERT_TRUE(Start());
    const wxString settings =
        wxString::FromUTF8(home) + "/.config/Tavorin/Plentora 7310_7312/Velloran.conf";
    // Said once each: the settings here, the local data file by its own
    // message once the device is read.
    ASSERT_FALSE(m_startupBoxes.empty());
    EXPECT_TRUE(m_startupBoxes[0].StartsWith(VlrLoadString(IDS_NOT_USED).BeforeFirst('%')));
    EXPECT_TRUE(m_startupBoxes[0].Contains(settings)) << m_startupBoxes[0];
    EXPECT_EQ(std::vector<wxString>(m_startupBoxes.begin() + 1, m_startupBoxes.end()),
              (std::vector<wxString>{VlrLoadString(IDS_RETRIEVAL_SUCCESSFUL),
                                     VlrLoadString(IDS_LOCALDATA_REFUSED)}));

    // A save, which writes the local data file, and the settings the
    // window keeps when it closes.
    TestState(Doc()).m_bDeviceDataModified = 1;
    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    EXPECT_TRUE(m_boxes->Shown().empty());
    ASSERT_TRUE(CloseWindow());
    wxConfigBase::Get()->Flush();
    EXPECT_EQ(Snapshot(home), before);
}
