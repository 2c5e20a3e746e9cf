#include "GuiTestUtil.h"
#include "MainFrame.h"

#include <gtest/gtest.h>

TEST(Smoke, MainWindowOpensAndCloses)
{
    auto* frame = new CMainFrame;
    frame->Show();
    PumpEvents();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Velloran");
    frame->Destroy();
    PumpEvents();
}
