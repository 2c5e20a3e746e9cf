// The e-mail address dialog over its template: opening, the caption, the
// failing address field, and the groups handed back unchanged.
#include "DialogTestSupport.h"
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/DlgAioEmailMember.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace
{
// Stores entry 5 and groups 1 and 4, each holding 5, so the dialog finds two groups at opening.
class DlgAioEmailMemberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        m_entry.SetId(5);
        m_entry.SetName("Sales");
        m_entry.m_strEmailAddress = "sales@example.com";
        m_book.SetAioEmailMember(&m_entry);
        for (WORD id : {1, 4})
        {
            CAdrGroupAioEmail group;
            group.SetId(id);
            group.m_strName = wxString::Format("Group %d", id);
            group.AddMember(5);
            m_book.SetAioEmailGroup(&group);
        }
    }

    CAdrData m_book;
    CAdrMemberAioEmail m_entry;
    MsgRecorder m_msgs;
};
} // namespace

TEST_F(DlgAioEmailMemberTest, EditKeepsTheGroupsFoundAtOpening)
{
    CDlgAioEmailMember dlg(&m_book, &m_entry);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "005");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    EXPECT_EQ(dlg.GetCtrlText(IDC_EMAIL_EDIT), "sales@example.com");
    EXPECT_EQ(dlg.GetTitle(), "E-mail Address - 005: Sales");

    TypeText(dlg, IDC_NAME_EDIT, "Sales team");
    EXPECT_EQ(dlg.GetTitle(), "E-mail Address - 005: Sales team");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(m_entry.GetName(), "Sales team");
    std::vector<WORD> ids;
    // The groups handed back are the ones found at opening, in ascending order, since no picker
    // was used.
    dlg.GetGroupIds(ids);
    EXPECT_EQ(ids, (std::vector<WORD>{1, 4}));
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(DlgAioEmailMemberTest, BadAddressIsSelected)
{
    CDlgAioEmailMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    // The space makes the address fail with IDS_INVALID_CHARS and a message naming the field. The
    // dialog stays open with all seven characters selected, and the entry keeps its old address.
    TypeText(dlg, IDC_EMAIL_EDIT, "a b@c.d");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_INVALID_CHARS});
    EXPECT_NE(m_msgs.Shown()[0].text.Find("E-mail Address"), wxNOT_FOUND);
    long from = 0, to = 0;
    dlg.GetCtrlAs<wxTextCtrl>(IDC_EMAIL_EDIT)->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 7);
    EXPECT_EQ(m_entry.GetAddress(), "sales@example.com");
}

TEST_F(DlgAioEmailMemberTest, HelpOpensTheAddressPage)
{
    CDlgAioEmailMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("email_address.html"));
}
