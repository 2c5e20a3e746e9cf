/*
 * Opens the main window with neither a document nor its manager, checks that it shows with the
 * program's title, then destroys it.
 */
#include "GuiTestUtil.h"
#include "views/MainFrame.h"

#include <gtest/gtest.h>

TEST(Smoke, MainWindowOpensAndCloses)
{
    // Without a document or its manager.
    auto* frame = new CMainFrame(nullptr, nullptr);
    frame->Show();
    PumpEvents();
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Velloran");
    frame->Destroy();
    PumpEvents();
}
