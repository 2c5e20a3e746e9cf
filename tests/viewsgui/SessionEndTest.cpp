// The end of the session on Linux: SIGTERM, as a logout or shutdown sends
// it, reaches the main window's handler on the window thread.
#include "views/SessionEnd.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <csignal>

TEST(SessionEnd, SigtermRunsTheHandlerOnTheWindowThread)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    bool ended = false;
    VlrWatchSessionEnd([&] { ended = true; });
    ASSERT_EQ(raise(SIGTERM), 0); // would end the test binary if not caught
    for (int i = 0; i < 100 && !ended; ++i)
    {
        loop.DispatchTimeout(50);
        wxTheApp->ProcessPendingEvents();
    }
    EXPECT_TRUE(ended);

    // Not watched any more: SIGTERM ends the program again.
    VlrWatchSessionEnd(nullptr);
    struct sigaction now = {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
