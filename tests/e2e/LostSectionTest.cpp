// A save while the device has lost its fax section: the user is told, every
// edit stays in the window (marked and unsaved), undo steps back through the
// user's own edits, and the same edits reach the device once the section is
// back.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "res/StringIds.h"

namespace
{
constexpr WORD FAX = 0x0001, FAXGROUP = 0x0100;
} // namespace

using LostSectionRun = ProgramRun;

TEST_F(LostSectionRun, SaveWithoutTheFaxSectionKeepsTheFaxEdits)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ClickNode(NODE_FAX);
    const std::vector<wxString> before = Column(COLKEY_NAME);
    // Not DeleteRow: a second click on the node would be a double-click.
    ClickRow(RowOf(FAX, 40));
    m_boxes->Answer(wxID_OK);
    Key(WXK_DELETE);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 40) < 0; }));
    ASSERT_TRUE(IsHighlighted(FAXGROUP, 2));
    Device({"set", "no-fax-section", "on"});

    auto expectKept = [&]
    {
        EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_NO_FAX_SECTION});
        EXPECT_LT(RowOf(FAX, 40), 0);
        EXPECT_GE(RowOf(FAX, 1), 0);
        EXPECT_TRUE(IsHighlighted(FAXGROUP, 2));
        EXPECT_TRUE(Doc().IsDeviceDataModified());
        EXPECT_TRUE(DeviceHasId(40));
    };
    // Without a password, then with one asked during the write.
    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    expectKept();

    Device({"password", "set"}, "secret\n");
    m_script.WaitForDialog("device password", HasPasswordField);
    m_script.TypeInto(wxID_ANY, "secret");
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    expectKept();

    EXPECT_EQ(CloseRequestFromAnotherProcess(), 0);
    EXPECT_TRUE(Running());

    // Undo brings back the deleted entry and nothing else.
    FocusList();
    Key('z', wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 40) >= 0; }));
    EXPECT_EQ(Column(COLKEY_NAME), before);

    Key('y', wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 40) < 0; }));
    Device({"set", "no-fax-section", "off"});
    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_FALSE(DeviceHasId(40));
    EXPECT_FALSE(IsHighlighted(FAXGROUP, 2));
}

// Every fax speed dial and fax group deleted, then the device loses its fax
// section: the save cannot delete them there, says so as for added entries,
// and keeps the deletions in the window, unsaved and undoable.
TEST_F(LostSectionRun, SaveOfDeletionsInTheLostFaxSectionFails)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ClickNode(NODE_FAX);
    FocusList();
    Key('a', wxMOD_CONTROL);
    m_boxes->Answer(wxID_OK);
    Key(WXK_DELETE);
    ASSERT_TRUE(Until([&] { return Column(COLKEY_NAME).empty(); }));
    Device({"set", "no-fax-section", "on"});

    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_NO_FAX_SECTION});
    EXPECT_TRUE(Doc().IsDeviceDataModified());
    EXPECT_TRUE(Column(COLKEY_NAME).empty());
    EXPECT_TRUE(DeviceHasId(40));
    EXPECT_NE(DeviceShow().find("All Offices"), std::string::npos);

    Key('z', wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 40) >= 0 && RowOf(FAXGROUP, 1) >= 0; }));
}

// A device with neither section: the save says so, not that the cable may
// be loose, and nothing changes.
TEST_F(LostSectionRun, SaveToADeviceWithoutSectionsSaysSo)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    DeleteRow(NODE_FAX, FAX, 40);
    Device({"set", "no-sections", "on"});

    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_SAVE_NO_SECTIONS});
    EXPECT_TRUE(Doc().IsDeviceDataModified());
    EXPECT_LT(RowOf(FAX, 40), 0);
    EXPECT_TRUE(DeviceHasId(40));
}
