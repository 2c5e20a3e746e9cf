// main() of the end-to-end tests. The first process runs every test by
// starting a process of its own for it (the program starts once per
// process); that process runs the one test with a watchdog, so a dialog left
// waiting fails it instead of hanging the run.
#include "GuiTestUtil.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace
{
// Room for a few waits that run out (each fails the test on its own).
constexpr unsigned kSecondsPerTest = static_cast<unsigned>(6 * kGuiWaitLimit.count());

void OnWatchdog(int)
{
    const char msg[] = "\nwatchdog: an end-to-end test did not finish in time\n";
    ssize_t ignored = write(2, msg, sizeof msg - 1);
    (void)ignored;
    _exit(3);
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    UseFixedScrollbars();
    if (VlrE2eInChild())
    {
        std::signal(SIGALRM, OnWatchdog);
        alarm(kSecondsPerTest);
    }
    return RUN_ALL_TESTS();
}
