// Start, read, edit, save: the device's book in the window, and every change
// made through the window found on the device.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "res/StringIds.h"
#include "res/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <wx/listctrl.h>

#include <algorithm>

class EndToEnd : public ProgramRun
{
protected:
    // Enter on the e-mail address's row opens it; the name is typed and OK
    // pressed.
    void RenameEmail(WORD id, const wxString& name);
};

namespace
{
constexpr WORD FAX = 0x0001, EMAIL = 0x0002, SERVER = 0x0004, FAXGROUP = 0x0100;
}

TEST_F(EndToEnd, StartReadsTheDeviceBookIntoTheWindow)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_startupBoxes, std::vector<wxString>{VlrLoadString(IDS_RETRIEVAL_SUCCESSFUL)});
    EXPECT_EQ(Tree().GetSelectedNodeType(), NODE_ROOT);
    // Every entry of the device is a row, under the names the device holds.
    const std::string device = DeviceShow();
    for (auto [kind, id] : {std::pair{FAX, 1}, {FAX, 40}, {EMAIL, 7}, {SERVER, 2}})
    {
        const wxString name = NameOf(kind, WORD(id));
        EXPECT_FALSE(name.empty()) << kind << "/" << id;
        EXPECT_NE(device.find(name.utf8_string()), std::string::npos) << name;
        EXPECT_FALSE(IsHighlighted(kind, WORD(id)));
    }
    EXPECT_FALSE(StatusText().empty());
}

namespace
{
constexpr int IDC_NAME = 1034, IDC_FAX_NUMBER = 1036, IDC_EMAIL_ADDRESS = 1057;
constexpr int IDC_MEMBER_OF = 1038, IDC_GROUP_MEMBERSHIP = 1039;
constexpr int IDC_PICK_FROM = 1045, IDC_PICK_ADD = 1046, IDC_PICK_TO = 1038;
constexpr int IDC_GROUP_NAME_EDIT = 1052, IDC_MEMBERS_LIST = 1054;

bool Has(wxDialog& dlg, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (!dlg.FindWindow(id))
            return false;
    return true;
}

int CountRows(wxDialog* pDialog, int listId)
{
    auto* pList = pDialog ? wxDynamicCast(pDialog->FindWindow(listId), wxListCtrl) : nullptr;
    return pList ? pList->GetItemCount() : -1;
}
} // namespace

void EndToEnd::RenameEmail(WORD id, const wxString& name)
{
    ClickRow(RowOf(EMAIL, id));
    m_script.WaitForDialog("e-mail address",
                           [](wxDialog& d) { return Has(d, {IDC_EMAIL_ADDRESS}); });
    m_script.TypeInto(IDC_NAME, name);
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    Key(WXK_RETURN);
    ASSERT_TRUE(Until([&] { return m_script.Done(); })) << m_script.Failure();
}

TEST_F(EndToEnd, EditsReachTheDeviceOnSaveAndUndoStopsAtTheSave)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());

    // Tool > New > Fax > New Member: a speed dial in the first fax group.
    auto isFaxDialog = [](wxDialog& d) { return Has(d, {IDC_FAX_NUMBER, IDC_GROUP_MEMBERSHIP}); };
    m_script.WaitForDialog("fax speed dial", isFaxDialog);
    m_script.TypeInto(IDC_NAME, "Night Desk");
    m_script.TypeInto(IDC_FAX_NUMBER, "0312-555-0199");
    m_script.Click(IDC_GROUP_MEMBERSHIP);
    m_script.WaitForDialog("group picker", [](wxDialog& d) { return Has(d, {IDC_PICK_FROM}); });
    m_script.ClickListRow(IDC_PICK_FROM, 0);
    m_script.Click(IDC_PICK_ADD);
    m_script.Then("the group chosen",
                  [&] { return CountRows(m_script.Dialog(), IDC_PICK_TO) == 1; });
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    m_script.WaitForDialog("fax speed dial again", isFaxDialog);
    m_script.Then("the group listed",
                  [&] { return CountRows(m_script.Dialog(), IDC_MEMBER_OF) == 1; });
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    MenuPath('t', "nfm");
    ASSERT_TRUE(Until([&] { return m_script.Done(); })) << m_script.Failure();
    const std::vector<wxString> names = Column(COLKEY_NAME);
    const auto at = std::find(names.begin(), names.end(), "Night Desk");
    ASSERT_NE(at, names.end());
    const WORD newId = WORD(List().GetRowKey(int(at - names.begin())) & 0xFFFF);
    EXPECT_TRUE(IsHighlighted(FAX, newId));

    // Enter on a selected e-mail address edits it.
    FocusList();
    RenameEmail(2, "Carla Diaz");
    EXPECT_EQ(NameOf(EMAIL, 2), "Carla Diaz");
    EXPECT_TRUE(IsHighlighted(EMAIL, 2));

    // The Delete key on a server entry, after the question.
    ClickRow(RowOf(SERVER, 2));
    Key(WXK_DELETE);
    ASSERT_TRUE(Until([&] { return RowOf(SERVER, 2) < 0; }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_CONFIRM_DELETE});

    // Undo brings the server entry back, redo takes it away again.
    Key('z', wxMOD_CONTROL);
    EXPECT_TRUE(Until([&] { return RowOf(SERVER, 2) >= 0; }));
    Key('y', wxMOD_CONTROL);
    EXPECT_TRUE(Until([&] { return RowOf(SERVER, 2) < 0; }));

    // Nothing reached the device before the save.
    std::string device = DeviceShow();
    EXPECT_EQ(device.find("Night Desk"), std::string::npos);
    EXPECT_NE(device.find("02  Archive"), std::string::npos);

    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return !IsHighlighted(EMAIL, 2); }));
    EXPECT_FALSE(IsHighlighted(FAX, newId));
    device = DeviceShow();
    const std::string id = wxString::Format("%03u", newId).utf8_string();
    EXPECT_NE(device.find(id + "  Night Desk"), std::string::npos) << device;
    EXPECT_NE(device.find("0312-555-0199"), std::string::npos);
    std::vector<WORD> members{1, 2, 3, 5, newId};
    std::sort(members.begin(), members.end());
    std::string memberText;
    for (WORD m : members)
        memberText += (memberText.empty() ? "" : ", ") + wxString::Format("%03u", m).utf8_string();
    EXPECT_NE(device.find("All Offices                       members: " + memberText),
              std::string::npos)
        << device;
    EXPECT_NE(device.find("Carla Diaz"), std::string::npos);
    EXPECT_EQ(device.find("Carlos Diaz"), std::string::npos);
    EXPECT_EQ(device.find("02  Archive"), std::string::npos);

    // Undo after the save cannot bring back what the device has replaced.
    Key('z', wxMOD_CONTROL);
    Key('z', wxMOD_CONTROL);
    PumpEvents();
    EXPECT_LT(RowOf(SERVER, 2), 0);
    EXPECT_EQ(NameOf(EMAIL, 2), "Carla Diaz");
    EXPECT_EQ(NameOf(FAX, newId), "Night Desk");
    EXPECT_FALSE(Doc().IsDeviceDataModified());
}

// A save deletes fax group 1 after a new PC-fax group; undo back to the
// PC-fax group does not bring fax group 1 back, and the next save leaves it
// deleted on the device.
TEST_F(EndToEnd, UndoPastASaveKeepsWhatTheSaveDeleted)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());

    // Tool > PC-Fax Group...: a group without members, which OK confirms.
    auto isGroupDialog = [](wxDialog& d) {
        return Has(d, {IDC_GROUP_NAME_EDIT, IDC_MEMBERS_LIST});
    };
    m_script.WaitForDialog("PC-fax group", isGroupDialog);
    m_script.TypeInto(IDC_GROUP_NAME_EDIT, "PC Two");
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    m_boxes->Answer(wxID_OK);
    MenuPath('t', "p");
    ASSERT_TRUE(Until([&] { return m_script.Done(); })) << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_NO_MEMBERS});
    ASSERT_EQ(Doc().GetCurrentBook()->m_mapPcFaxGroup.size(), 1u);

    DeleteRow(NODE_FAX, FAXGROUP, 1);
    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    ASSERT_EQ(DeviceShow().find("All Offices"), std::string::npos);

    FocusList();
    Key('z', wxMOD_CONTROL);
    ASSERT_TRUE(Until([&] { return Doc().GetCurrentBook()->m_mapPcFaxGroup.empty(); }));
    EXPECT_LT(RowOf(FAXGROUP, 1), 0);

    // An e-mail edit and a save: fax group 1 stays off the device.
    ClickNode(NODE_EMAIL);
    RenameEmail(2, "Carla Diaz");
    ASSERT_TRUE(IsHighlighted(EMAIL, 2));
    Save();
    ASSERT_TRUE(Until([&] { return !IsHighlighted(EMAIL, 2); }));
    const std::string device = DeviceShow();
    EXPECT_NE(device.find("Carla Diaz"), std::string::npos);
    EXPECT_EQ(device.find("All Offices"), std::string::npos) << device;
}

// The harness itself: a dialog nobody expected (Help > About while the test
// waits for another) fails the test and is cancelled, rather than hanging.
TEST_F(EndToEnd, AnUnexpectedDialogFailsTheTestInsteadOfHangingIt)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    ::testing::TestPartResultArray failures;
    bool bSawAbout = false;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Once a dialog is up, the step that waits for another gives up
        // soon: the test need not wait the whole bound.
        m_script.Then("a dialog to come up",
                      [&]
                      {
                          if (!VlrTopModalDialog())
                              return false;
                          m_script.SetStepBound(std::chrono::seconds(2));
                          return true;
                      });
        m_script.WaitForDialog("that never comes",
                               [&](wxDialog&)
                               {
                                   bSawAbout = true;
                                   return false;
                               });
        MenuPath('h', "a");
        Until([&] { return !m_script.Failure().empty(); });
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_THAT(failures.GetTestPartResult(0).message(), ::testing::HasSubstr("that never comes"));
    EXPECT_TRUE(bSawAbout);
    EXPECT_EQ(VlrTopModalDialog(), nullptr);
    EXPECT_TRUE(Running());
}
