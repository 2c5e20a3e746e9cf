// The device's fault states during a save and a re-read: what the user is
// told, and that neither the book in the window nor the device loses
// anything.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "res/StringIds.h"

#include <wx/dialog.h>
#include <wx/menu.h>

namespace
{
constexpr WORD FAX = 0x0001, EMAIL = 0x0002;
} // namespace

using DeviceFaultRun = ProgramRun;

// Busy and not ready: the save and the re-read report the state; the book
// stays as edited, the device as it was; once the state is gone, a re-read
// brings the device's book back.
TEST_F(DeviceFaultRun, BusyAndNotReadyAreReportedAndLoseNothing)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    struct Case
    {
        const char* state;
        unsigned saveBox;
        unsigned readBox; // 0: the caution dialog instead
    };
    const Case cases[] = {
        {"scanner-busy", IDS_SCANNER_BUSY, IDS_SCANNER_BUSY},
        {"machine-busy", IDS_MACHINE_BUSY, IDS_MACHINE_BUSY},
        {"not-ready", IDS_CANNOT_CONNECT, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        DeleteRow(NODE_EMAIL, EMAIL, 7);
        Device({"set", c.state, "on"});
        m_boxes->Clear();
        Save();
        ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
        EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{c.saveBox});
        EXPECT_TRUE(DeviceHasId(7));
        EXPECT_LT(RowOf(EMAIL, 7), 0);
        EXPECT_TRUE(Doc().IsDeviceDataModified());

        m_boxes->Clear();
        if (c.readBox == 0)
        {
            m_script.WaitForDialog("connection caution",
                                   [](wxDialog& d) { return d.FindWindow(1047) != nullptr; });
            m_script.Click(wxID_OK);
            m_script.WaitClosed();
        }
        ReRead();
        ASSERT_TRUE(Until([&] { return m_script.Done() && m_boxes->Shown().size() >= 1; }))
            << m_script.Failure();
        std::vector<unsigned> expected{IDS_RETRIEVE_AGAIN};
        if (c.readBox)
            expected.push_back(c.readBox);
        EXPECT_EQ(m_boxes->Ids(), expected);
        EXPECT_LT(RowOf(EMAIL, 7), 0) << "a failed read leaves the book as it was";
        // Offline now: Save does nothing until a read succeeds.
        m_boxes->Clear();
        Save();
        PumpEvents();
        EXPECT_TRUE(m_boxes->Shown().empty());
        EXPECT_TRUE(DeviceHasId(7));

        Device({"set", c.state, "off"});
        ReRead();
        ASSERT_TRUE(Until([&] { return RowOf(EMAIL, 7) >= 0; }));
        EXPECT_FALSE(Doc().IsDeviceDataModified());
    }
}

// A device password: a wrong one is asked again, Cancel saves nothing and
// says nothing, the right one saves.
TEST_F(DeviceFaultRun, PasswordIsAskedUntilRightOrCancelled)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    Device({"password", "set"}, "open-sesame\n");
    DeleteRow(NODE_EMAIL, EMAIL, 7);

    m_script.WaitForDialog("device password", HasPasswordField);
    m_script.TypeInto(wxID_ANY, "wrong");
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    m_script.WaitForDialog("device password again", HasPasswordField);
    m_script.Click(wxID_CANCEL);
    m_script.WaitClosed();
    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return m_script.Done(); })) << m_script.Failure();
    PumpEvents();
    EXPECT_TRUE(m_boxes->Shown().empty());
    EXPECT_TRUE(DeviceHasId(7));
    EXPECT_TRUE(Doc().IsDeviceDataModified());

    m_script.WaitForDialog("device password", HasPasswordField);
    m_script.TypeInto(wxID_ANY, "open-sesame");
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    Save();
    ASSERT_TRUE(Until([&] { return m_script.Done() && !Doc().IsDeviceDataModified(); }))
        << m_script.Failure();
    EXPECT_FALSE(DeviceHasId(7));

    // The session keeps the password: a re-read does not ask again.
    ReRead();
    PumpEvents();
    EXPECT_EQ(VlrTopModalDialog(), nullptr);
    EXPECT_TRUE(m_boxes->Shown().empty());
}

// Fax entries held for a delayed start: the save says so, the e-mail change
// reaches the device, the fax change stays in the book, marked and unsaved.
TEST_F(DeviceFaultRun, DelayedStartKeepsTheFaxChangeInTheBook)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    Device({"delayed", "--fax", "5"});
    DeleteRow(NODE_EMAIL, EMAIL, 7);
    DeleteRow(NODE_FAX, FAX, 5);

    m_boxes->Clear();
    Save();
    ASSERT_TRUE(Until([&] { return !m_boxes->Shown().empty(); }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_DELAYED_START});
    const std::string device = DeviceShow();
    EXPECT_FALSE(DeviceHasId(7));
    EXPECT_NE(device.find("005  Warehouse"), std::string::npos);
    EXPECT_LT(RowOf(FAX, 5), 0);
    EXPECT_TRUE(Doc().IsDeviceDataModified());
}

// A device without the fax and e-mail sections: the re-read succeeds without
// a message, and Tool > New offers only what the device has.
TEST_F(DeviceFaultRun, MissingSectionsReadWithoutComplaint)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    Device({"set", "no-fax-section", "on"});
    ReRead();
    ASSERT_TRUE(Until([&] { return !Doc().IsFaxSectionAvailable(); }));
    EXPECT_TRUE(m_boxes->Shown().empty());
    // The Tool menu prunes its New part when it opens.
    MenuPath('t', "");
    Key(WXK_ESCAPE);
    wxMenuBar* pBar = Frame().GetMenuBar();
    EXPECT_EQ(pBar->FindMenuItem("Tool", "New Member..."), wxNOT_FOUND);
    EXPECT_NE(pBar->FindMenuItem("Tool", "E-mail..."), wxNOT_FOUND);
}
