/*
 * Tests the discovery preference dialog, which edits the SNMP community name, the subnet and the
 * search time kept through CUserInfo. Each test seeds stored values with Store, builds a
 * CPreferenceDlg and calls InitDialog to fill its controls. It then drives the dialog with
 * TypeText and ClickButton and reads the stored values back through a fresh CUserInfo. MsgRecorder
 * captures the message boxes the dialog raises, so a test can check which string was shown, with
 * what style and how often.
 */
#include "DialogTestSupport.h"
#include "DiscoveryGuiSupport.h"
#include "GuiTestUtil.h"
#include "MsgRecorder.h"
#include "RealInput.h"
#include "app/core/ProfileConfig.h"
#include "app/core/UserInfo.h"
#include "discovery/PreferenceDlg.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/spinbutt.h>

#include <fstream>

namespace
{

class PreferenceDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }

    // ASSERT_TRUE in a void helper only returns from the helper; a failed setter still marks the
    // test failed, but the calling test keeps running.
    static void Store(const wxString& community, const wxString& subnet, int seconds)
    {
        CUserInfo info;
        ASSERT_TRUE(info.SetCommunityName(community));
        ASSERT_TRUE(info.SetSubnet(subnet));
        ASSERT_TRUE(info.SetDiscoveryTimeOut(seconds));
    }

    // Per-test profile object; the unwritable-settings test places its blocking file inside
    // Folder().
    ScopedProfile m_profile;
};
} // namespace

TEST_F(PreferenceDlgTest, ShowsTheStoredCriteria)
{
    {
        // The inner scope ends this dialog before Store writes new values; with nothing stored yet
        // the dialog shows "meadow", an empty subnet and 4 seconds.
        CPreferenceDlg dlg(nullptr);
        ASSERT_TRUE(dlg.IsLoaded());
        dlg.InitDialog();
        EXPECT_EQ(dlg.GetCtrlText(IDC_COMMUNITY_EDIT), "meadow");
        EXPECT_EQ(dlg.GetCtrlText(IDC_SUBNET_EDIT), "");
        EXPECT_EQ(dlg.GetCtrlText(IDC_SEARCH_TIME_EDIT), "4");
    }
    Store("public", "10.1.2.0", 30);
    CPreferenceDlg dlg(nullptr);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlText(IDC_COMMUNITY_EDIT), "public");
    EXPECT_EQ(dlg.GetCtrlText(IDC_SUBNET_EDIT), "10.1.2.0");
    EXPECT_EQ(dlg.GetCtrlText(IDC_SEARCH_TIME_EDIT), "30");
    // The spin button takes the stored 30 and is bounded to 1..60, the same range OK enforces for
    // the typed search time.
    auto* pSpin = dlg.GetCtrlAs<wxSpinButton>(IDC_SEARCH_TIME_SPIN);
    ASSERT_NE(pSpin, nullptr);
    EXPECT_EQ(pSpin->GetValue(), 30);
    EXPECT_EQ(pSpin->GetMin(), 1);
    EXPECT_EQ(pSpin->GetMax(), 60);
}

TEST_F(PreferenceDlgTest, OkStoresAllThreeOrNothing)
{
    // Each row gives the typed subnet, seconds and community, then either 0 for an accepted OK or
    // the expected message id and the control that must get focus; the fifth row shows the subnet
    // is checked before the time.
    const struct
    {
        const char* subnet;
        const char* seconds;
        const char* community;
        unsigned message; // 0: accepted
        int focused;      // the field marked after a refusal
    } cases[] = {
        {"", "4", "meadow", 0, 0},
        {"10.1.2.0", "60", "", 0, 0},
        {"fe80::1", "1", "x", 0, 0},
        {"10.1.2", "5", "x", IDS_INVALID_IPADDRESS, IDC_SUBNET_EDIT},
        {"10.1.2", "0", "x", IDS_INVALID_IPADDRESS, IDC_SUBNET_EDIT}, // the address is first
        {"", "0", "x", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME_EDIT},
        {"", "61", "x", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME_EDIT},
        {"", "", "x", IDS_SEARCH_TIME_RANGE, IDC_SEARCH_TIME_EDIT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.subnet) + " / " + c.seconds);
        Store("old", "192.0.2.0", 7);
        MsgRecorder boxes;
        CPreferenceDlg dlg(nullptr);
        dlg.InitDialog();
        TypeText(dlg, IDC_SUBNET_EDIT, c.subnet);
        TypeText(dlg, IDC_SEARCH_TIME_EDIT, c.seconds);
        TypeText(dlg, IDC_COMMUNITY_EDIT, c.community);
        // A result of 0 means the dialog stayed open after refusing the input.
        const int result = ClickButton(dlg, IDC_OK);

        CUserInfo info;
        if (c.message == 0)
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(info.GetSubnet(), c.subnet);
            // std::stoi only runs for accepted rows, whose seconds are never empty.
            EXPECT_EQ(info.GetDiscoveryTimeOut(), std::stoi(c.seconds));
            EXPECT_EQ(info.GetCommunityName(), c.community);
            continue;
        }
        EXPECT_EQ(result, 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].stringId, c.message);
        EXPECT_EQ(boxes.Shown()[0].style, wxOK);
        EXPECT_EQ(wxWindow::FindFocus(), dlg.GetCtrl(c.focused));
        EXPECT_EQ(info.GetSubnet(), "192.0.2.0");
        EXPECT_EQ(info.GetDiscoveryTimeOut(), 7);
        EXPECT_EQ(info.GetCommunityName(), "old");
        // After a range refusal the field must be reset to the stored 7; for example "61" becomes
        // "7". Address refusals do not check this field.
        if (c.message == IDS_SEARCH_TIME_RANGE)
        {
            EXPECT_EQ(dlg.GetCtrlText(IDC_SEARCH_TIME_EDIT), "7");
        }
    }
}

// The criteria hold for this run even when the settings file cannot be
// written: OK closes the dialog and says so, once per run.
TEST_F(PreferenceDlgTest, OkWithASettingsFileThatCannotBeWrittenClosesAndSaysSoOnce)
{
    // A file where the settings folder belongs: no write can succeed.
    const std::string blocked = m_profile.Folder() + "/blocked";
    std::ofstream(blocked) << "in the way";
    const wxString path = wxString::FromUTF8(blocked + "/Velloran.conf");
    // wxConfigBase::Set returns the previous config object, which is deleted here; from now on
    // settings are written through a CProfileConfig at the unwritable path.
    delete wxConfigBase::Set(new CProfileConfig(path));

    MsgRecorder boxes;
    // Two OKs in one run both close the dialog, yet only one save-failed box may appear; the
    // timeout read back afterwards is the second value, 30.
    for (const char* seconds : {"20", "30"})
    {
        CPreferenceDlg dlg(nullptr);
        dlg.InitDialog();
        TypeText(dlg, IDC_COMMUNITY_EDIT, "new");
        TypeText(dlg, IDC_SEARCH_TIME_EDIT, seconds);
        EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    }
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_SETTINGS_SAVE_FAILED});
    // The message text must contain the full path of the file that could not be written.
    EXPECT_TRUE(boxes.Shown()[0].text.Contains(path)) << boxes.Shown()[0].text;
    CUserInfo info;
    EXPECT_EQ(info.GetCommunityName(), "new");
    EXPECT_EQ(info.GetDiscoveryTimeOut(), 30);
    // Nor is it said again when the settings close at the end of the run.
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(boxes.Ids().size(), 1u);
}

TEST_F(PreferenceDlgTest, ArrowsAndFieldStayTogether)
{
    CPreferenceDlg dlg(nullptr);
    dlg.InitDialog();
    auto* pSpin = dlg.GetCtrlAs<wxSpinButton>(IDC_SEARCH_TIME_SPIN);
    ASSERT_NE(pSpin, nullptr);

    TypeText(dlg, IDC_SEARCH_TIME_EDIT, "12");
    EXPECT_EQ(pSpin->GetValue(), 12);

    // Simulates an arrow press: a wxEVT_SPIN at position 13, sent through the spin's own handler,
    // must write "13" into the field, the reverse of typing "12" moving the spin.
    wxSpinEvent event(wxEVT_SPIN, pSpin->GetId());
    event.SetEventObject(pSpin);
    event.SetPosition(13);
    pSpin->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(dlg.GetCtrlText(IDC_SEARCH_TIME_EDIT), "13");
}

TEST_F(PreferenceDlgTest, CancelStoresNothing)
{
    Store("old", "", 9);
    CPreferenceDlg dlg(nullptr);
    dlg.InitDialog();
    TypeText(dlg, IDC_COMMUNITY_EDIT, "new");
    TypeText(dlg, IDC_SEARCH_TIME_EDIT, "20");
    // The end code is not checked; only the stored values matter here.
    ClickButton(dlg, IDC_CANCEL);
    CUserInfo info;
    EXPECT_EQ(info.GetCommunityName(), "old");
    EXPECT_EQ(info.GetDiscoveryTimeOut(), 9);
}

TEST_F(PreferenceDlgTest, SearchTimeTakesDigitsOnlyUnderRealKeys)
{
    CPreferenceDlg dlg(nullptr);
    dlg.InitDialog();
    // The dialog must be shown before real key events can reach its controls.
    ASSERT_TRUE(ShowForInput(dlg));
    auto* pEdit = dlg.GetCtrlAs<wxTextCtrl>(IDC_SEARCH_TIME_EDIT);
    ASSERT_NE(pEdit, nullptr);
    // Typing "6a0" key by key must give "60", with the letter dropped; a paste of "3s" followed by
    // a typed 9 must leave only "9".
    EXPECT_TRUE(TypeInto(*pEdit, "6a0", "60")) << pEdit->GetValue();
    EXPECT_EQ(PasteThenNine(*pEdit, "3s"), "9");
    // The dialog is hidden again before it is destroyed at the end of the scope.
    dlg.Hide();
}
