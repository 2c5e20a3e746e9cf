// Closing the program: the save question with its three answers, and the
// close request that another process sends.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "WmDisplay.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <wx/dialog.h>

#include <cstdio>

namespace
{
constexpr WORD EMAIL = 0x0002;
} // namespace

using ClosingRun = ProgramRun;

TEST_F(ClosingRun, CancelKeepsTheWindowAndYesSavesBeforeClosing)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    DeleteRow(NODE_EMAIL, EMAIL, 7);

    m_boxes->Answer(wxID_CANCEL);
    EXPECT_FALSE(CloseWindow());
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
    EXPECT_TRUE(Running());
    EXPECT_TRUE(DeviceHasId(7));

    m_boxes->Clear();
    m_boxes->Answer(wxID_YES);
    EXPECT_TRUE(CloseWindow());
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
    EXPECT_FALSE(DeviceHasId(7));
}

TEST_F(ClosingRun, NoClosesWithoutSaving)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    DeleteRow(NODE_EMAIL, EMAIL, 7);
    m_boxes->Answer(wxID_NO);
    EXPECT_TRUE(CloseWindow());
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
    EXPECT_TRUE(DeviceHasId(7));
}

// Refused without a question while changes are unsaved; granted once they
// are saved, and the window then closes without a question.
TEST_F(ClosingRun, CloseRequestWaitsForUnsavedChanges)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    DeleteRow(NODE_EMAIL, EMAIL, 7);
    EXPECT_EQ(CloseRequestFromAnotherProcess(), 0);
    PumpEvents();
    EXPECT_TRUE(Running());
    EXPECT_TRUE(m_boxes->Shown().empty());

    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    EXPECT_EQ(CloseRequestFromAnotherProcess(), 1);
    EXPECT_TRUE(Until([&] { return !Running(); }));
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_FALSE(DeviceHasId(7));
}

namespace
{
constexpr WORD FAX = 0x0001;

// The program on a display of its own under a real window manager, closed
// as a user closes it: the manager's close request, which openbox turns
// into WM_DELETE_WINDOW.
class WmClosingRun : public ProgramRun
{
protected:
    void SetUp() override
    {
        ProgramRun::SetUp();
        if (!VlrE2eInChild())
            return;
        ASSERT_TRUE(m_display.Start(true));
        m_displayEnv.emplace("DISPLAY", m_display.Name().c_str());
    }

    // Sends the close request; true once `settled` holds.
    bool CloseThroughWindowManager(const std::function<bool()>& settled)
    {
        const Window w = m_display.FindWindowOf(getpid());
        if (w == 0)
            return false;
        m_display.RequestClose(w);
        return Until(settled);
    }

    wmdisplay::CPrivateDisplay m_display;
    std::optional<ScopedEnv> m_displayEnv;
};
} // namespace

// Fax entries held for a delayed start have not reached the device: the
// window stays open with them, and only No lets it go without them.
TEST_F(WmClosingRun, ASaveThatHeldFaxEntriesBackKeepsTheWindowOpen)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    Device({"delayed", "--fax", "1"});
    DeleteRow(NODE_FAX, FAX, 1);

    m_boxes->Answer(wxID_YES);
    ASSERT_TRUE(CloseThroughWindowManager([&] { return m_boxes->Shown().size() >= 2; }));
    PumpEvents();
    ASSERT_TRUE(Running());
    EXPECT_EQ(m_boxes->Ids(), (std::vector<unsigned>{IDS_SAVE_CHANGES, IDS_DELAYED_START}));
    EXPECT_NE(m_boxes->Shown()[1].text.Find(VlrLoadString(IDS_UNSAVED_CHANGES_KEPT)), wxNOT_FOUND);
    EXPECT_TRUE(DeviceHasId(1));
    EXPECT_LT(RowOf(FAX, 1), 0);
    EXPECT_TRUE(Doc().IsDeviceDataModified());

    m_boxes->Clear();
    m_boxes->Answer(wxID_NO);
    EXPECT_TRUE(CloseThroughWindowManager([&] { return !Running(); }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
}

// Offline after a failed read: Yes cannot reach the device, and the user is
// told so and that the changes are still there; with the device back, the
// same Yes writes them and the window closes.
TEST_F(WmClosingRun, AYesThatCannotSaveOfflineSaysSo)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const std::string away = m_store + ".away";
    ASSERT_EQ(rename(m_store.c_str(), away.c_str()), 0);
    // A device that does not answer is not ready: the caution comes first.
    m_script.WaitForDialog("connection caution",
                           [](wxDialog& d) { return d.FindWindow(1047) != nullptr; });
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    ReRead();
    ASSERT_TRUE(Until([&] { return m_script.Done() && !Doc().IsOnline(); })) << m_script.Failure();
    DeleteRow(NODE_EMAIL, EMAIL, 7);

    m_boxes->Clear();
    m_boxes->Answer(wxID_YES);
    ASSERT_TRUE(CloseThroughWindowManager([&] { return m_boxes->Shown().size() >= 2; }));
    PumpEvents();
    ASSERT_TRUE(Running());
    EXPECT_EQ(m_boxes->Ids(), (std::vector<unsigned>{IDS_SAVE_CHANGES, IDS_CANNOT_CONNECT}));
    EXPECT_NE(m_boxes->Shown()[1].text.Find(VlrLoadString(IDS_UNSAVED_CHANGES_KEPT)), wxNOT_FOUND);
    EXPECT_LT(RowOf(EMAIL, 7), 0);

    ASSERT_EQ(rename(away.c_str(), m_store.c_str()), 0);
    m_boxes->Clear();
    m_boxes->Answer(wxID_YES);
    EXPECT_TRUE(CloseThroughWindowManager([&] { return !Running(); }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_CHANGES});
    EXPECT_FALSE(DeviceHasId(7));
}
