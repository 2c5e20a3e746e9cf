// The main window's placement across real starts and exits of the program:
// the program itself runs as a user starts it, on a display of the test's
// own, with a real window manager (openbox) and without one, and is closed
// through the manager's close request as a user closes it.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "WmDisplay.h"
#include "app/core/ProfileConfig.h"
#include "app/core/UserInfo.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/core/WindowPlacement.h"

#include <wx/config.h>
#include <wx/init.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace
{
using wmdisplay::CPrivateDisplay;
using Rect = CPrivateDisplay::Rect;

class ProgramStarts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VlrE2eInChild())
            return;
        const std::string base = m_dir.Path();
        for (const char* sub : {"home", "config", "data", "run"})
            ASSERT_EQ(mkdir((base + "/" + sub).c_str(), 0700), 0);
        m_env = {"HOME=" + base + "/home",
                 "XDG_CONFIG_HOME=" + base + "/config",
                 "XDG_DATA_HOME=" + base + "/data",
                 "XDG_RUNTIME_DIR=" + base + "/run",
                 "VELLORAN_DEVICE_STORE=" + base + "/device.store",
                 "VELLORAN_SYSTEM_CONFIG=" + base + "/none.conf",
                 "GTK_OVERLAY_SCROLLING=0"};
        // Device use off: the program starts at once on an empty book, with
        // nothing to answer before its window shows.
        WithSettings(
            [](wxConfigBase&) {
                ASSERT_TRUE(CUserInfo().SaveConfig(_CONFIGDATA{0, 1, 1, 0}));
            });
    }

    // Runs `body` over the program's settings file, as this user's.
    void WithSettings(const std::function<void(wxConfigBase&)>& body)
    {
        ScopedEnv home("HOME", (m_dir.Path() + "/home").c_str());
        ScopedEnv config("XDG_CONFIG_HOME", (m_dir.Path() + "/config").c_str());
        WithProgramSettings(body);
    }

    CWindowPlacement StoredPlacement()
    {
        CWindowPlacement placement;
        WithSettings(
            [&](wxConfigBase& settings)
            {
                CPaneSize tree, list;
                EXPECT_TRUE(LoadWindowPosition(&settings, &placement, &tree, &list));
            });
        return placement;
    }

    // Starts the program; its window once the display shows it.
    Window StartProgram(CPrivateDisplay& display)
    {
        std::vector<std::string> env = m_env;
        env.push_back("DISPLAY=" + display.Name());
        m_pid = wmdisplay::Spawn({VLR_VELLORAN}, env);
        EXPECT_GT(m_pid, 0);
        Window w = 0;
        EXPECT_TRUE(display.Until([&] { return (w = display.FindWindowOf(m_pid)) != 0; }))
            << "the program's window did not show";
        return w;
    }

    // Closes the window as its close box does; true once the program ended
    // by itself with status 0.
    bool CloseProgram(CPrivateDisplay& display, Window w)
    {
        display.RequestClose(w);
        int status = -1;
        const bool ended = display.Until([&] { return waitpid(m_pid, &status, WNOHANG) == m_pid; });
        if (!ended)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void TearDown() override
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    void StorePlacement(std::int32_t showCmd, const CPlaceRect& normal)
    {
        CWindowPlacement placement;
        placement.showCmd = showCmd;
        placement.rcNormal = normal;
        WithSettings(
            [&](wxConfigBase& settings) {
                ASSERT_TRUE(
                    SaveWindowPosition(&settings, placement, DEFAULT_TREE_PANE, DEFAULT_LIST_PANE));
            });
    }

    static void ExpectSameRect(const CPlaceRect& a, const CPlaceRect& b)
    {
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.top, b.top);
        EXPECT_EQ(a.Width(), b.Width());
        EXPECT_EQ(a.Height(), b.Height());
    }

    // Left 1100 x 900 at (60, 40), the window comes back there and as large
    // at each of three starts, and each exit stores the same placement.
    void ExpectPlacementKept(bool bWindowManager)
    {
        CPrivateDisplay display;
        ASSERT_TRUE(display.Start(bWindowManager));
        XSelectInput(display.X(), DefaultRootWindow(display.X()),
                     SubstructureNotifyMask | PropertyChangeMask);
        const CPlaceRect left{60, 40, 1160, 940};
        StorePlacement(CWindowPlacement::SHOW_NORMAL, left);

        Rect first;
        for (int start = 1; start <= 3; ++start)
        {
            SCOPED_TRACE(testing::Message() << "start " << start);
            const Window w = StartProgram(display);
            ASSERT_NE(w, 0u);
            XSelectInput(display.X(), w, StructureNotifyMask | PropertyChangeMask);
            Rect now;
            if (start == 1)
            {
                EXPECT_TRUE(display.Until(
                    [&]
                    {
                        now = display.OuterRect(w);
                        return display.IsFramed(w) && now.x == 60 && now.y == 40 &&
                               now.width >= 1100 && now.height >= 900;
                    }))
                    << now;
                first = now;
            }
            else
                EXPECT_TRUE(display.Until([&] { return (now = display.OuterRect(w)) == first; }))
                    << "came back at " << now << ", first at " << first;
            ASSERT_TRUE(CloseProgram(display, w));
            const CWindowPlacement stored = StoredPlacement();
            EXPECT_EQ(stored.showCmd, CWindowPlacement::SHOW_NORMAL);
            ExpectSameRect(stored.rcNormal, left);
        }
    }

    TestFolder m_dir;
    std::vector<std::string> m_env;
    pid_t m_pid = -1;
};
} // namespace

TEST_F(ProgramStarts, WindowComesBackWhereAndAsLargeAsItWasLeftUnderAWindowManager)
{
    if (RanInOwnProcess())
        return;
    ExpectPlacementKept(true);
}

TEST_F(ProgramStarts, WindowComesBackWhereAndAsLargeAsItWasLeftWithoutAWindowManager)
{
    if (RanInOwnProcess())
        return;
    ExpectPlacementKept(false);
}

// Left maximised, it comes back maximised over the same normal rectangle,
// and un-maximising returns it there.
TEST_F(ProgramStarts, AMaximisedWindowComesBackMaximisedOverItsNormalRectangle)
{
    if (RanInOwnProcess())
        return;
    CPrivateDisplay display;
    ASSERT_TRUE(display.Start(true));
    XSelectInput(display.X(), DefaultRootWindow(display.X()),
                 SubstructureNotifyMask | PropertyChangeMask);
    const CPlaceRect normal{80, 50, 980, 750};
    StorePlacement(CWindowPlacement::SHOW_MAXIMIZED, normal);

    for (int start = 1; start <= 3; ++start)
    {
        SCOPED_TRACE(testing::Message() << "start " << start);
        const Window w = StartProgram(display);
        ASSERT_NE(w, 0u);
        XSelectInput(display.X(), w, StructureNotifyMask | PropertyChangeMask);
        EXPECT_TRUE(display.Until([&] { return display.IsMaximized(w); }));
        Rect now;
        EXPECT_TRUE(display.Until([&] { return (now = display.OuterRect(w)).width == 1280; }))
            << now;
        if (start == 3)
        {
            display.RequestMaximize(w, false);
            EXPECT_TRUE(display.Until(
                [&]
                {
                    now = display.OuterRect(w);
                    return !display.IsMaximized(w) && now.x == 80 && now.y == 50 &&
                           now.width >= 900 && now.width < 1280;
                }))
                << now;
        }
        ASSERT_TRUE(CloseProgram(display, w));
        if (start == 3)
            break;
        const CWindowPlacement stored = StoredPlacement();
        EXPECT_EQ(stored.showCmd, CWindowPlacement::SHOW_MAXIMIZED);
        ExpectSameRect(stored.rcNormal, normal);
    }
}
