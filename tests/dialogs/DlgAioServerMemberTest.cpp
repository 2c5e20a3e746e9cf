// The server address dialog over its template: a new entry's defaults, the
// default-port box, the failing password field and the share link on OK.
#include "DialogTestSupport.h"
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrShareData.h"
#include "dialogs/DlgAioServerMember.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

namespace
{
// Sets the check box and then sends it the same wxEVT_CHECKBOX command event a user click raises,
// because wxCheckBox::SetValue alone raises no event; this lets the dialog's handler run as on a
// real click. A failed ASSERT_NE returns only from this helper, so the calling test goes on.
void ClickBox(CVlrDialog& dlg, int nCtrlId, bool bChecked)
{
    auto* pBox = dlg.GetCtrlAs<wxCheckBox>(nCtrlId);
    ASSERT_NE(pBox, nullptr);
    pBox->SetValue(bChecked);
    wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
    event.SetEventObject(pBox);
    event.SetInt(bChecked);
    pBox->GetEventHandler()->ProcessEvent(event);
}

// Each test gets a fresh address book and a message recorder, whose Ids() lists the string ids of
// the message boxes shown during the test; SetUp calls UseSourceResources before any dialog is
// built.
class DlgAioServerMemberTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }

    CAdrData m_book;
    MsgRecorder m_msgs;
};
} // namespace

// A new entry with only an id set opens disabled on its id as two digits ("01"), while the title
// pads it to three ("001") and ends with the still empty name. The port starts at 139 with the
// default-port box checked and the port edit disabled.
TEST_F(DlgAioServerMemberTest, NewEntryOpensOnDefaultsAndSaves)
{
    CAdrMemberAioServer entry;
    entry.SetId(1);
    CAdrShareData share;
    CDlgAioServerMember dlg(&m_book, &entry, &share);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "01");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    EXPECT_EQ(dlg.GetCtrlText(IDC_PORT_EDIT), "139");
    EXPECT_TRUE(dlg.IsCtrlChecked(IDC_DEFAULT_PORT));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_PORT_EDIT));
    EXPECT_EQ(dlg.GetTitle(), "Server Address - 001: ");

    // Unchecking keeps 139 and enables the edit; checking again after typing 5000 puts 139 back,
    // so OK saves 139 and not 5000.
    ClickBox(dlg, IDC_DEFAULT_PORT, false);
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_PORT_EDIT));
    EXPECT_EQ(dlg.GetCtrlText(IDC_PORT_EDIT), "139");
    TypeText(dlg, IDC_PORT_EDIT, "5000");
    ClickBox(dlg, IDC_DEFAULT_PORT, true);
    EXPECT_EQ(dlg.GetCtrlText(IDC_PORT_EDIT), "139");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_PORT_EDIT));

    TypeText(dlg, IDC_NAME_EDIT, "Office");
    EXPECT_EQ(dlg.GetTitle(), "Server Address - 001: Office");
    TypeText(dlg, IDC_SERVER_EDIT, "192.168.0.5");
    TypeText(dlg, IDC_SHARE_EDIT, "scans");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(entry.GetName(), "Office");
    EXPECT_EQ(entry.m_wPort, 139);
    // A new entry leaves the share's server id at 0.
    EXPECT_EQ(share.m_wServerId, 0);
}

// A stored port of 445 opens the port edit enabled. Passwords "abc" and "abd" differ, so OK keeps
// the dialog open (0), shows IDS_BAD_PASSWORD once and leaves the share linked to server 2.
TEST_F(DlgAioServerMemberTest, MismatchedPasswordSelectsThePasswordField)
{
    CAdrMemberAioServer entry;
    entry.SetId(2);
    entry.SetName("Office");
    entry.m_strServerName = "pc1";
    entry.m_strShareName = "scans";
    entry.m_wPort = 445;
    CAdrShareData share;
    share.m_wServerId = 2;
    CDlgAioServerMember dlg(&m_book, &entry, &share);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlText(IDC_PORT_EDIT), "445");
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_PORT_EDIT));

    TypeText(dlg, IDC_PASSWORD_EDIT, "abc");
    TypeText(dlg, IDC_CONFIRM_PASSWORD_EDIT, "abd");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_BAD_PASSWORD});
    long from = 0, to = 0;
    dlg.GetCtrlAs<wxTextCtrl>(IDC_PASSWORD_EDIT)->GetSelection(&from, &to);
    // A selection of length 3 covers all of "abc" in the password field.
    EXPECT_EQ(to - from, 3);
    EXPECT_EQ(share.m_wServerId, 2);

    // The password changed: the entry leaves its folder share.
    TypeText(dlg, IDC_CONFIRM_PASSWORD_EDIT, "abc");
    // Once both fields match, OK closes the dialog and the share's server id drops from 2 to 0.
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(share.m_wServerId, 0);
}

TEST_F(DlgAioServerMemberTest, HelpOpensTheServerPage)
{
    CAdrMemberAioServer entry;
    entry.SetId(1);
    CAdrShareData share;
    CDlgAioServerMember dlg(&m_book, &entry, &share);
    dlg.InitDialog();
    // wxTEST_DIALOG checks that Help asks for the server_address.html page.
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("server_address.html"));
}
