// The main window at the smallest size a window manager (openbox, on a
// display of the test's own) lets a user drag it to: the bars and the three
// panes stay usable there, after an exit at that size and the next start,
// and the list gets its room back when the window grows again.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "WmDisplay.h"
#include "app/core/UserInfo.h"
#include "views/VlrDetailView.h"

#include <wx/aui/auibar.h>
#include <wx/statusbr.h>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using wmdisplay::CPrivateDisplay;

// Far below any window a user could work with.
constexpr int TINY = 1;
} // namespace

class SmallestWindow : public ProgramRun
{
protected:
    // Every bar and pane shows inside the window, each large enough to use:
    // the tree's nodes, the list's header and two rows, two lines of the
    // detail pane.
    void ExpectUsable(const char* when)
    {
        SCOPED_TRACE(when);
        const wxRect client(wxPoint(0, 0), Frame().GetClientSize());
        const auto inside = [&](wxWindow* pWindow) -> testing::AssertionResult
        {
            const wxRect rect(Frame().ScreenToClient(pWindow->GetScreenPosition()),
                              pWindow->GetSize());
            if (pWindow->IsShownOnScreen() && client.Contains(rect))
                return testing::AssertionSuccess();
            return testing::AssertionFailure()
                   << pWindow->GetClassInfo()->GetClassName() << " at " << rect.x << "," << rect.y
                   << " " << rect.width << "x" << rect.height << " in " << client.width << "x"
                   << client.height;
        };
        EXPECT_TRUE(inside(Frame().m_pToolBar));
        EXPECT_GE(Frame().m_pToolBar->GetSize().y, Frame().m_pToolBar->GetBestSize().y);
        EXPECT_TRUE(inside(Frame().m_pSearchText));
        ASSERT_NE(Frame().GetStatusBar(), nullptr);
        EXPECT_TRUE(Frame().GetStatusBar()->IsShownOnScreen());
        EXPECT_GT(Frame().GetStatusBar()->GetSize().y, 0);

        EXPECT_TRUE(inside(&Tree()));
        EXPECT_GE(Tree().GetSize().x, MIN_TREE_PANE_WIDTH);
        wxRect root;
        EXPECT_TRUE(Tree().GetBoundingRect(Tree().GetRootItem(), root, true) &&
                    root.GetBottom() < Tree().GetClientSize().y);

        EXPECT_TRUE(inside(&List()));
        EXPECT_GE(List().GetCountPerPage(), 2) << List().GetSize().y;

        CVlrDetailView& detail = *Frame().m_pDetailView;
        EXPECT_TRUE(inside(&detail));
        EXPECT_GE(detail.GetClientSize().y, 2 * detail.GetCharHeight());
    }

    // The manager gives the window the client size it allows of the one
    // asked for; the program has laid it out once it shows that width.
    void ResizeThroughManager(CPrivateDisplay& display, Window w, int width, int height)
    {
        const int before = Frame().GetClientSize().x;
        display.RequestResize(w, width, height);
        ASSERT_TRUE(Until(
            [&]
            {
                const int now = Frame().GetClientSize().x;
                return now != before || now == width;
            }));
        // What the manager answered last settles at once; lay it out.
        XSync(display.X(), False);
        PumpEvents();
        PumpEvents();
    }

    int ListHeight() const { return List().GetSize().y; }
    // The height the list and the detail pane share.
    int SplitterHeight() const { return List().GetParent()->GetSize().y; }

    // Starts the program in this process; its window once the manager has
    // framed it (0 when it never is).
    Window StartFramed(const CPrivateDisplay& display)
    {
        Window w = 0;
        if (!Start(true) ||
            !Until([&]
                   { return (w = display.FindWindowOf(getpid())) != 0 && display.IsFramed(w); }))
            return 0;
        PumpEvents();
        return w;
    }

    // Runs `body` in a forked process, since the program starts once in a
    // process; true when it ended without a failure (reported there).
    static bool InProcessOfItsOwn(const std::function<void()>& body)
    {
        fflush(stdout);
        fflush(stderr);
        const pid_t pid = fork();
        if (pid == 0)
        {
            alarm(static_cast<unsigned>(4 * kGuiWaitLimit.count()));
            body();
            fflush(stdout);
            fflush(stderr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = -1;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
};

TEST_F(SmallestWindow, KeepsBarsAndPanesAcrossARestartAndGivesTheListItsShareBack)
{
    if (RanInOwnProcess())
        return;
    // Device use off: the program opens straight to its window, with
    // nothing to answer first.
    WithProgramSettings(
        [](wxConfigBase&) {
            ASSERT_TRUE(CUserInfo().SaveConfig(_CONFIGDATA{0, 1, 1, 0}));
        });
    CPrivateDisplay display;
    ASSERT_TRUE(display.Start(true));
    ScopedEnv onDisplay("DISPLAY", display.Name().c_str());

    // The first run, dragged as small as the manager lets it be and closed
    // there with its close box.
    ASSERT_TRUE(InProcessOfItsOwn(
        [&]
        {
            CPrivateDisplay desktop;
            ASSERT_TRUE(desktop.Attach(display.Name(), true));
            const Window w = StartFramed(desktop);
            ASSERT_NE(w, 0u);
            ResizeThroughManager(desktop, w, TINY, TINY);
            ExpectUsable("shrunk through the window manager");
            desktop.RequestClose(w);
            EXPECT_TRUE(Until([&] { return !Running(); }));
        }));

    // The next start, on the same desktop.
    const Window w = StartFramed(display);
    ASSERT_NE(w, 0u);
    ExpectUsable("after a restart at the smallest size");

    // Enlarged, the list grows with the window, not only the detail pane.
    const int smallList = ListHeight();
    const int smallSplitter = SplitterHeight();
    ResizeThroughManager(display, w, 1000, 760);
    const int largeList = ListHeight();
    const int growth = SplitterHeight() - smallSplitter;
    ASSERT_GT(growth, 300);
    EXPECT_GE(largeList - smallList, growth / 4) << smallList << " -> " << largeList;

    // Shrunk again as far as it goes and enlarged: the list is as high as
    // before, not left at its least height.
    ResizeThroughManager(display, w, TINY, TINY);
    ExpectUsable("shrunk again");
    ResizeThroughManager(display, w, 1000, 760);
    EXPECT_NEAR(ListHeight(), largeList, 1);
    ExpectUsable("enlarged again");
}
