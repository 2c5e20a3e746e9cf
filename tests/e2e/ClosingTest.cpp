// Closing the program: the save question with its three answers, and the
// close request that another process sends.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "res/StringIds.h"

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
