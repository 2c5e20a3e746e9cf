// main() of the GUI test binaries: starts wx on the (virtual) display and runs
// the tests with a watchdog, so a dialog left waiting fails the run instead of
// hanging it.
#include "GuiTestUtil.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <unistd.h>

namespace
{
// Room for a few waits that run out (each fails the test on its own), far
// below the test command's timeout.
constexpr unsigned kSecondsPerTest = static_cast<unsigned>(4 * kGuiWaitLimit.count());

const char* g_currentTest = "";

void OnWatchdog(int)
{
    const char msg[] = "\nwatchdog: a GUI test did not finish in time (a dialog left open?)\n";
    ssize_t ignored = write(2, msg, sizeof msg - 1);
    (void)ignored;
    ignored = write(2, g_currentTest, strlen(g_currentTest));
    _exit(3);
}

class Watchdog : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        g_currentTest = info.name();
        alarm(kSecondsPerTest);
    }
    void OnTestEnd(const ::testing::TestInfo&) override { alarm(0); }
};

class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::signal(SIGALRM, OnWatchdog);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);

    UseFixedScrollbars();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        fprintf(stderr, "cannot start wx (is there a display?)\n");
        return 2;
    }
    int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
