// The PC-fax speed-dial and group dialogs over their templates: what they
// show at opening, the caption, the picker, the confirmation and Help.
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "DialogTestSupport.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgGroupConfirm.h"
#include "dialogs/DlgListCtrl.h"
#include "dialogs/DlgPcFaxGroup.h"
#include "dialogs/DlgPcFaxMember.h"
#include "MsgRecorder.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The book gets PC-fax members 9 "Office", 4 "Zoe" and 300 "Adam", group 40 "Alpha" holding 9, and
// group 2 "Zeta" holding all three. m_entry is member 9, so it belongs to both groups.
class DlgPcFaxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        for (WORD id : {9, 4, 300})
        {
            CAdrMemberPcFax fax;
            fax.SetId(id);
            fax.SetName(id == 9 ? "Office" : id == 4 ? "Zoe" : "Adam");
            fax.m_strFaxNumber = "1";
            m_book.SetPcFaxMember(&fax);
        }
        StoreGroup(40, "Alpha", {9});
        StoreGroup(2, "Zeta", {9, 4, 300});
        m_book.GetPcFaxMember(9, &m_entry);
    }

    // Builds a PC-fax group with the given id, name and member ids and stores it in m_book.
    void StoreGroup(WORD id, const wxString& name, std::initializer_list<WORD> members)
    {
        CAdrGroupPcFax group;
        group.SetId(id);
        group.m_strName = name;
        for (WORD member : members)
            group.AddMember(member);
        m_book.SetPcFaxGroup(&group);
    }

    static wxListCtrl& List(CVlrDialog& dlg, int id) { return *dlg.GetCtrlAs<wxListCtrl>(id); }

    CAdrData m_book;
    CAdrMemberPcFax m_entry;
    MsgRecorder m_msgs;
};
} // namespace

// The member's groups are listed by name (Alpha, Zeta), not by id (40, 2), and clicking the column
// reverses them. The title follows the name edit as typed. The picker still lists 40, 2 in name
// order. Moving row 0 (Alpha) out leaves only group 2. After OK, GetGroupIds returns {2}, the
// non-ASCII extra text is stored unchanged, and no message box appears.
TEST_F(DlgPcFaxTest, SpeedDialShowsItsGroupsByNameAndHandsThemBack)
{
    CDlgPcFaxMember dlg(&m_book, &m_entry);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlText(IDC_NAME_EDIT), "Office");
    EXPECT_EQ(dlg.GetTitle(), "PC Fax Speed Dial - Office");
    EXPECT_EQ(Texts(List(dlg, IDC_MEMBER_OF_LIST)), (std::vector<wxString>{"Alpha", "Zeta"}));
    TypeText(dlg, IDC_NAME_EDIT, "Off");
    EXPECT_EQ(dlg.GetTitle(), "PC Fax Speed Dial - Off");
    TypeText(dlg, IDC_NAME_EDIT, "Office");

    dlg.ClickColumn(0);
    EXPECT_EQ(Texts(List(dlg, IDC_MEMBER_OF_LIST)), (std::vector<wxString>{"Zeta", "Alpha"}));

    wxTEST_DIALOG(
        ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
        ExpectDialog<CDlgAioPcEditMember>(
            [](CDlgAioPcEditMember* pPicker)
            {
                pPicker->InitDialog();
                EXPECT_EQ(ItemData(*pPicker->GetList(PICK_RIGHT)), (std::vector<long>{40, 2}));
                SelectRows(*pPicker->GetList(PICK_RIGHT), {0});
                pPicker->MoveSelection(PICK_RIGHT);
                return ClickButton(*pPicker, IDC_OK);
            }));
    EXPECT_EQ(ItemData(List(dlg, IDC_MEMBER_OF_LIST)), (std::vector<long>{2}));

    TypeText(dlg, IDC_EXTRA_TEXT2_EDIT, wxString::FromUTF8("any \xC3\xA9 text"));
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    std::vector<WORD> ids;
    dlg.GetGroupIds(ids);
    EXPECT_EQ(ids, std::vector<WORD>{2});
    EXPECT_EQ(m_entry.GetExtraText2(), wxString::FromUTF8("any \xC3\xA9 text"));
    EXPECT_TRUE(m_msgs.Ids().empty());
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("pcfax_speed_dial.html"));
}

// With an empty book, the group list and the membership button are disabled, yet the entry still
// saves its name.
TEST_F(DlgPcFaxTest, SpeedDialWithoutGroupsStillSaves)
{
    CAdrData book;
    CAdrMemberPcFax entry;
    entry.SetId(1);
    CDlgPcFaxMember dlg(&book, &entry);
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_MEMBER_OF_LIST));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_GROUP_MEMBERSHIP));
    TypeText(dlg, IDC_NAME_EDIT, "New");
    TypeText(dlg, IDC_FAX_EDIT, "123");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(entry.GetName(), "New");
}

// Members are listed by name. The picker uses the group dialog's title. Removing one member
// changes both the list and the group object at once, before OK. After that change, OK opens a
// confirmation on the two remaining rows. Cancel there keeps the dialog open (0), while OK there
// closes it.
TEST_F(DlgPcFaxTest, GroupShowsMembersByNameAndConfirmsAChange)
{
    CAdrGroupPcFax group;
    m_book.GetPcFaxGroup(2, &group);
    CDlgPcFaxGroup dlg(&m_book, &group);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetTitle(), "PC Fax Group Dial - Zeta");
    EXPECT_EQ(Texts(List(dlg, IDC_MEMBERS_LIST)), (std::vector<wxString>{"Adam", "Office", "Zoe"}));

    wxTEST_DIALOG(ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
                  ExpectDialog<CDlgAioPcEditMember>(
                      [](CDlgAioPcEditMember* pPicker)
                      {
                          pPicker->InitDialog();
                          EXPECT_EQ(pPicker->GetTitle(), "PC Fax Group Dial - Zeta");
                          SelectRows(*pPicker->GetList(PICK_RIGHT), {0});
                          pPicker->MoveSelection(PICK_RIGHT);
                          return ClickButton(*pPicker, IDC_OK);
                      }));
    EXPECT_EQ(List(dlg, IDC_MEMBERS_LIST).GetItemCount(), 2);
    EXPECT_EQ(group.GetMemberCount(), 2);

    wxTEST_DIALOG(EXPECT_EQ(ClickButton(dlg, IDC_OK), 0),
                  ExpectDialog<CDlgGroupConfirm>(
                      [](CDlgGroupConfirm* pConfirm)
                      {
                          pConfirm->InitDialog();
                          EXPECT_EQ(pConfirm->GetRows().GetCount(), 2);
                          return wxID_CANCEL;
                      }));
    wxTEST_DIALOG(EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK),
                  ExpectDialog<CDlgGroupConfirm>([](CDlgGroupConfirm*) { return wxID_OK; }));
    EXPECT_TRUE(m_msgs.Ids().empty());
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("pcfax_group.html"));
}

// With no membership change, OK closes the dialog without an expected confirmation and stamps
// m_tUpdatedOn with a time above 0.
TEST_F(DlgPcFaxTest, UntouchedGroupClosesAtOnce)
{
    CAdrGroupPcFax group;
    m_book.GetPcFaxGroup(40, &group);
    CDlgPcFaxGroup dlg(&m_book, &group);
    dlg.InitDialog();
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_GT(group.m_tUpdatedOn, 0);
    EXPECT_TRUE(m_msgs.Ids().empty());
}
