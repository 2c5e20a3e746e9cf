// The fax group and e-mail group dialogs over their templates: what they show
// at opening, the caption, the member choice through the picker, the
// confirmation of a changed group, and Help.
#include "DialogTestSupport.h"
#include "MsgRecorder.h"
#include "PickerTestSupport.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/DlgAioEmailEditGroup.h"
#include "dialogs/DlgAioFaxEditGroup.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

namespace
{
// Stores four fax speed dials and group 2 "Sales" holding 5, 7 and 12 in the book. Tests then edit
// copies of m_stored, not the book's own copy, and check the messages collected by m_msgs.
class DlgAioEditGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        for (WORD id : {12, 5, 7, 40})
        {
            CAdrMemberAioFax fax;
            fax.SetId(id);
            fax.SetName(wxString::Format("Fax %d", id));
            fax.m_strFaxNumber = "1";
            m_book.SetAioFaxMember(&fax);
        }
        m_stored.SetId(2);
        m_stored.m_strName = "Sales";
        for (WORD id : {5, 7, 12})
            m_stored.AddMember(id);
        m_book.SetAioFaxGroup(&m_stored);
    }

    // The control is taken on trust and dereferenced without a null check.
    static wxListCtrl& List(CVlrDialog& dlg)
    {
        return *dlg.GetCtrlAs<wxListCtrl>(IDC_MEMBERS_LIST);
    }

    CAdrData m_book;
    CAdrGroupAioFax m_stored;
    MsgRecorder m_msgs;
};
} // namespace

TEST_F(DlgAioEditGroupTest, FaxGroupOpensOnItsMembersAndClosesUnchanged)
{
    CAdrGroupAioFax group(m_stored);
    CDlgAioFaxEditGroup dlg(&m_book, &group);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();

    // The ID edit shows the bare number "2", while the caption and the member list pad ids to
    // three digits.
    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "2");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    EXPECT_EQ(dlg.GetCtrlText(IDC_GROUP_NAME_EDIT), "Sales");
    EXPECT_EQ(dlg.GetTitle(), "Group Dial - 002: Sales");
    // Members are listed by id in ascending order, with the sort mark on the ID header.
    EXPECT_EQ(Texts(List(dlg)), (std::vector<wxString>{"005", "007", "012"}));
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Fax 5", "Fax 7", "Fax 12"}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), LIST_IMAGE_SORT_ASCENDING);
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_GROUP_MEMBERSHIP));

    TypeText(dlg, IDC_GROUP_NAME_EDIT, "Sal");
    EXPECT_EQ(dlg.GetTitle(), "Group Dial - 002: Sal");
    TypeText(dlg, IDC_GROUP_NAME_EDIT, "Sales");

    // Sorting by name compares text, so "Fax 12" comes before "Fax 5" because '1' is below '5'.
    dlg.ClickColumn(1);
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Fax 12", "Fax 5", "Fax 7"}));

    // A group left as it was closes on OK with no message recorded.
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(DlgAioEditGroupTest, PickerChoiceFillsTheListAndOkConfirmsIt)
{
    CAdrGroupAioFax group = m_stored;
    group.RemoveMember(12); // the first choice starts from the book, not this copy
    CDlgAioFaxEditGroup dlg(&m_book, &group);
    dlg.InitDialog();

    wxTEST_DIALOG(
        ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
        ExpectDialog<CDlgAioPcEditMember>(
            [](CDlgAioPcEditMember* pPicker)
            {
                pPicker->InitDialog();
                EXPECT_EQ(pPicker->GetTitle(), "Group Dial - 002: Sales");
                // The picker's chosen list comes from the book's stored group, so 12 is back even
                // though this copy dropped it. Only 40 is left to choose.
                EXPECT_EQ(ItemData(*pPicker->GetList(PICK_RIGHT)), (std::vector<long>{5, 7, 12}));
                wxListCtrl& left = *pPicker->GetList(PICK_LEFT);
                EXPECT_EQ(ItemData(left), (std::vector<long>{40}));
                SelectRows(left, {0});
                pPicker->MoveSelection(PICK_LEFT);
                return ClickButton(*pPicker, IDC_OK);
            }));
    // The picker's result replaces the membership of the edited copy: 5, 7, 12 and 40, four in
    // all.
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{5, 7, 12, 40}));
    EXPECT_EQ(group.GetMemberCount(), 4);

    // Cancel in the confirmation keeps the dialog open; OK there accepts.
    wxTEST_DIALOG(EXPECT_EQ(ClickButton(dlg, IDC_OK), 0),
                  ExpectDialog<CDlgGroupConfirm>(
                      [](CDlgGroupConfirm* pConfirm)
                      {
                          pConfirm->InitDialog();
                          EXPECT_EQ(pConfirm->GetRows().GetCount(), 4);
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK),
                  ExpectDialog<CDlgGroupConfirm>([](CDlgGroupConfirm*) { return wxID_OK; }));
    EXPECT_TRUE(group.IsMember(40));
}

// An empty book leaves nothing to choose, so the list and the membership button are disabled.
TEST_F(DlgAioEditGroupTest, NewGroupWithoutSpeedDialsAsksAboutNoMembers)
{
    CAdrData empty;
    CAdrGroupAioFax group;
    group.SetId(4);
    CDlgAioFaxEditGroup dlg(&empty, &group);
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_MEMBERS_LIST));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_GROUP_MEMBERSHIP));
    TypeText(dlg, IDC_GROUP_NAME_EDIT, "New");
    // The first no-members question is answered Cancel and keeps the dialog open. The second has
    // no queued answer, and OK then closes it with the new name.
    m_msgs.Answer(wxID_CANCEL);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(m_msgs.Ids(), (std::vector<unsigned>{IDS_NO_MEMBERS, IDS_NO_MEMBERS}));
    EXPECT_EQ(group.GetName(), "New");
}

// Members are added as 15 then 2, but the list shows them by ascending id.
TEST_F(DlgAioEditGroupTest, EmailGroupKeepsItsCaptionAndShowsTwoDigitIds)
{
    CAdrData book;
    for (WORD id : {2, 15})
    {
        CAdrMemberAioEmail email;
        email.SetId(id);
        email.SetName(wxString::Format("Mail %d", id));
        email.m_strEmailAddress = "a@b.c";
        book.SetAioEmailMember(&email);
    }
    CAdrGroupAioEmail group;
    group.SetId(3);
    group.m_strName = "Team";
    group.AddMember(15);
    group.AddMember(2);
    book.SetAioEmailGroup(&group);

    CDlgAioEmailEditGroup dlg(&book, &group);
    ASSERT_TRUE(dlg.IsLoaded());
    const wxString caption = dlg.GetTitle();
    dlg.InitDialog();
    // An e-mail group's ID edit uses two digits ("03"), unlike the fax dialog, while its member
    // ids still show three.
    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "03");
    EXPECT_EQ(Texts(List(dlg)), (std::vector<wxString>{"002", "015"}));
    TypeText(dlg, IDC_GROUP_NAME_EDIT, "Other");
    // The caption read before InitDialog stays as it is when the name changes.
    EXPECT_EQ(dlg.GetTitle(), caption);

    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("email_group.html"));
    wxTEST_DIALOG(EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK),
                  ExpectDialog<CDlgGroupConfirm>([](CDlgGroupConfirm*) { return wxID_OK; }));
    EXPECT_EQ(group.GetName(), "Other");
}

TEST_F(DlgAioEditGroupTest, FaxGroupHelpOpensItsPage)
{
    CAdrGroupAioFax group(m_stored);
    CDlgAioFaxEditGroup dlg(&m_book, &group);
    dlg.InitDialog();
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("fax_group.html"));
    // After Help the return code stays 0, so the dialog is still open.
    EXPECT_EQ(dlg.GetReturnCode(), 0);
}
