// The fax speed-dial dialog over its template: what it shows at opening, the
// ID box and caption as the user types, the failing field, the member-of
// list with its sorting and picker, and what OK hands back.
#include "DialogTestSupport.h"
#include "MsgRecorder.h"
#include "PickerTestSupport.h"
#include "RealInput.h"
#include "data/AdrData.h"
#include "data/AdrGroup.h"
#include "dialogs/DlgAioFaxMember.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/textctrl.h>

namespace
{
// Builds a fax entry from the given id, name and number and stores it in the book.
void StoreFax(CAdrData& book, WORD id, const wxString& name, const wxString& number)
{
    CAdrMemberAioFax fax;
    fax.SetId(id);
    fax.SetName(name);
    fax.m_strFaxNumber = number;
    book.SetAioFaxMember(&fax);
}

// Builds a fax group holding the given member ids in that order and stores it in the book.
void StoreGroup(CAdrData& book, WORD id, const wxString& name, std::initializer_list<WORD> members)
{
    CAdrGroupAioFax group;
    group.SetId(id);
    group.m_strName = name;
    for (WORD member : members)
        group.AddMember(member);
    book.SetAioFaxGroup(&group);
}

// Sets the box and then sends wxEVT_CHECKBOX itself, because wxCheckBox::SetValue raises no event
// and the dialog reacts only to the event.
void ClickSpecifyId(CVlrDialog& dlg, bool bChecked)
{
    auto* pBox = dlg.GetCtrlAs<wxCheckBox>(IDC_SPECIFY_ID);
    ASSERT_NE(pBox, nullptr);
    pBox->SetValue(bChecked);
    wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
    event.SetEventObject(pBox);
    event.SetInt(bChecked);
    pBox->GetEventHandler()->ProcessEvent(event);
}

// Wraps the out-parameter call so results compare as one value.
std::vector<WORD> GroupIds(const CDlgAioFaxMember& dlg)
{
    std::vector<WORD> ids;
    dlg.GetGroupIds(ids);
    return ids;
}

// Speed dial 7 "Office" held by groups 5 "Zeta" and 2 "Alpha"; group 3
// "Mid" holds someone else.
class DlgAioFaxMemberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSourceResources();
        StoreFax(m_book, 7, "Office", "555");
        StoreFax(m_book, 3, "Sales", "123");
        StoreGroup(m_book, 5, "Zeta", {7});
        StoreGroup(m_book, 2, "Alpha", {7, 3});
        StoreGroup(m_book, 3, "Mid", {3});
        m_entry.SetId(7);
        m_entry.SetName("Office");
        m_entry.m_strFaxNumber = "555";
    }

    wxListCtrl& List(CDlgAioFaxMember& dlg)
    {
        return *dlg.GetCtrlAs<wxListCtrl>(IDC_MEMBER_OF_LIST);
    }

    CAdrData m_book;
    CAdrMemberAioFax m_entry;
    MsgRecorder m_msgs;
};
} // namespace

TEST_F(DlgAioFaxMemberTest, OpensOnTheEntryAndHandsBackItsGroups)
{
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    ASSERT_TRUE(dlg.IsLoaded());
    dlg.InitDialog();

    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "007");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    EXPECT_FALSE(dlg.IsCtrlChecked(IDC_SPECIFY_ID));
    EXPECT_EQ(dlg.GetCtrlText(IDC_NAME_EDIT), "Office");
    EXPECT_EQ(dlg.GetCtrlText(IDC_FAX_EDIT), "555");
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 007: Office");
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_GROUP_MEMBERSHIP));
    // Only groups 5 and 2 hold speed dial 7, so they are listed by ascending id and group 3 is
    // left out.
    EXPECT_EQ(Texts(List(dlg)), (std::vector<wxString>{"002", "005"}));
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Alpha", "Zeta"}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), LIST_IMAGE_SORT_ASCENDING);

    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    // OK hands back the same groups, ascending, and the id stays 7 since Specify ID was never
    // checked.
    EXPECT_EQ(GroupIds(dlg), (std::vector<WORD>{2, 5}));
    EXPECT_EQ(m_entry.GetId(), 7);
    EXPECT_TRUE(m_msgs.Ids().empty());
}

TEST_F(DlgAioFaxMemberTest, CaptionAndIdFieldFollowTheUser)
{
    CAdrMemberAioFax fresh;
    fresh.SetId(9);
    CDlgAioFaxMember dlg(&m_book, &fresh);
    dlg.InitDialog();
    // An empty name still leaves the colon and space at the end of the caption.
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 009: ");
    EXPECT_TRUE(GroupIds(dlg).empty());
    EXPECT_EQ(List(dlg).GetItemCount(), 0);

    TypeText(dlg, IDC_NAME_EDIT, "A");
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 009: A");
    TypeText(dlg, IDC_NAME_EDIT, "AB");
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 009: AB");

    ClickSpecifyId(dlg, true);
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    // A typed ID is padded to three digits in the caption; an empty box counts as 000.
    TypeText(dlg, IDC_ID_EDIT, "12");
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 012: AB");
    TypeText(dlg, IDC_ID_EDIT, "");
    EXPECT_EQ(dlg.GetTitle(), "Speed Dial - 000: AB");
    TypeText(dlg, IDC_ID_EDIT, "12");
    // Unchecking drops the typed 12 and brings back the entry's own 009 in a disabled box.
    ClickSpecifyId(dlg, false);
    EXPECT_EQ(dlg.GetCtrlText(IDC_ID_EDIT), "009");
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_ID_EDIT));

    // The symbols *, #, :, = and - are all accepted in a fax number.
    TypeText(dlg, IDC_FAX_EDIT, "*#:=-1");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(fresh.GetId(), 9);
    EXPECT_EQ(fresh.GetName(), "AB");
    EXPECT_EQ(fresh.GetFaxNumber(), "*#:=-1");
}

TEST_F(DlgAioFaxMemberTest, FailingFieldIsSelectedAndTheDialogStays)
{
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    ClickSpecifyId(dlg, true);
    // 100 fails with IDS_RANGE, and the whole three-character text is selected for the user to
    // retype.
    TypeText(dlg, IDC_ID_EDIT, "100");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_RANGE});
    long from = 0, to = 0;
    dlg.GetCtrlAs<wxTextCtrl>(IDC_ID_EDIT)->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 3);

    m_msgs.Clear();
    TypeText(dlg, IDC_ID_EDIT, "7");
    // After a valid ID, "12a" fails with IDS_INVALID_CHARS and its three characters are selected.
    // The entry keeps "555" because OK never succeeded.
    TypeText(dlg, IDC_FAX_EDIT, "12a");
    EXPECT_EQ(ClickButton(dlg, IDC_OK), 0);
    EXPECT_EQ(m_msgs.Ids(), std::vector<unsigned>{IDS_INVALID_CHARS});
    dlg.GetCtrlAs<wxTextCtrl>(IDC_FAX_EDIT)->GetSelection(&from, &to);
    EXPECT_EQ(to - from, 3);
    EXPECT_EQ(m_entry.GetFaxNumber(), "555");
}

// A book without fax groups disables both the member-of list and the picker button.
TEST_F(DlgAioFaxMemberTest, WithoutFaxGroupsListAndButtonAreDisabled)
{
    CAdrData book;
    StoreFax(book, 7, "Office", "555");
    CDlgAioFaxMember dlg(&book, &m_entry);
    dlg.InitDialog();
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_MEMBER_OF_LIST));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_GROUP_MEMBERSHIP));
}

TEST_F(DlgAioFaxMemberTest, HeaderClicksSortTheMemberOfList)
{
    // Adding group 1 "Mu" gives three groups, listed 1, 2, 5 by id.
    StoreGroup(m_book, 1, "Mu", {7});
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{1, 2, 5}));

    // The first click on a new column sorts it ascending and moves the mark, with -1 meaning no
    // mark on the old header. A second click on the same column reverses the order.
    dlg.ClickColumn(1);
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Alpha", "Mu", "Zeta"}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), -1);
    EXPECT_EQ(HeaderImage(List(dlg), 1), LIST_IMAGE_SORT_ASCENDING);
    dlg.ClickColumn(1);
    EXPECT_EQ(Texts(List(dlg), 1), (std::vector<wxString>{"Zeta", "Mu", "Alpha"}));
    EXPECT_EQ(HeaderImage(List(dlg), 1), LIST_IMAGE_SORT_DESCENDING);
    dlg.ClickColumn(0);
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{1, 2, 5}));
    EXPECT_EQ(HeaderImage(List(dlg), 0), LIST_IMAGE_SORT_ASCENDING);
}

TEST_F(DlgAioFaxMemberTest, PickerChoiceReplacesTheGroupsAndCancelKeepsThem)
{
    CAdrMemberAioFax fresh;
    fresh.SetId(9);
    CDlgAioFaxMember dlg(&m_book, &fresh);
    dlg.InitDialog();
    TypeText(dlg, IDC_NAME_EDIT, "New");

    // Groups 3 and then 2 are chosen in that order.
    wxTEST_DIALOG(ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
                  ExpectDialog<CDlgAioPcEditMember>(
                      [](CDlgAioPcEditMember* pPicker)
                      {
                          pPicker->InitDialog();
                          EXPECT_EQ(pPicker->GetTitle(), "Speed Dial - 009: New");
                          wxListCtrl& left = *pPicker->GetList(PICK_LEFT);
                          // The fresh entry belongs to no group, so all three groups start on the
                          // left.
                          EXPECT_EQ(ItemData(left), (std::vector<long>{2, 3, 5}));
                          // Row 1 is group 3 and moves first; group 2 then sits at row 0 and moves
                          // second.
                          SelectRows(left, {1});
                          pPicker->MoveSelection(PICK_LEFT);
                          SelectRows(left, {0});
                          pPicker->MoveSelection(PICK_LEFT);
                          return ClickButton(*pPicker, IDC_OK);
                      }));
    // The member-of list shows the choice by ascending id, while GroupIds keeps the order in which
    // groups were chosen.
    EXPECT_EQ(ItemData(List(dlg)), (std::vector<long>{2, 3}));
    EXPECT_EQ(GroupIds(dlg), (std::vector<WORD>{3, 2}));

    wxTEST_DIALOG(ClickButton(dlg, IDC_GROUP_MEMBERSHIP),
                  ExpectDialog<CDlgAioPcEditMember>(
                      [](CDlgAioPcEditMember* pPicker)
                      {
                          pPicker->InitDialog();
                          // The picker reopens on the two chosen groups, and Cancel leaves both
                          // the list and GroupIds as they were.
                          EXPECT_EQ(pPicker->GetList(PICK_RIGHT)->GetItemCount(), 2);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(GroupIds(dlg), (std::vector<WORD>{3, 2}));
    EXPECT_EQ(List(dlg).GetItemCount(), 2);
}

TEST_F(DlgAioFaxMemberTest, HelpOpensTheSpeedDialPage)
{
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    wxTEST_DIALOG(ClickButton(dlg, IDC_HELP), ExpectHelpPage("fax_speed_dial.html"));
    EXPECT_EQ(dlg.GetReturnCode(), 0);
}

TEST_F(DlgAioFaxMemberTest, OverlongStoredTextsAreShownCutToTheFieldLimit)
{
    const wxString longName(wxT('n'), 40);
    const wxString longNumber(wxT('1'), 60);
    CAdrMemberAioFax entry;
    entry.SetId(9);
    entry.SetName(longName);
    entry.m_strFaxNumber = longNumber;
    CDlgAioFaxMember dlg(&m_book, &entry);
    dlg.InitDialog();
    // Stored texts longer than the fields are shown cut: 40 name characters to 32 and 60 digits to
    // 50.
    EXPECT_EQ(dlg.GetCtrlText(IDC_NAME_EDIT), longName.Left(32));
    EXPECT_EQ(dlg.GetCtrlText(IDC_FAX_EDIT), longNumber.Left(50));
}

TEST_F(DlgAioFaxMemberTest, AltKeysReachTheTemplatesOwnMnemonics)
{
    // GTK's stock OK and Cancel would take Alt+O and Alt+C for themselves.
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    ASSERT_TRUE(ShowForInput(dlg));
    ASSERT_TRUE(FocusForInput(*dlg.GetCtrl(IDC_NAME_EDIT)));
    wxUIActionSimulator sim;

    // Alt+C checks Specify ID and enables its box, and the OK and Cancel labels stay without
    // mnemonics.
    sim.Char('c', wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return dlg.IsCtrlChecked(IDC_SPECIFY_ID); }));
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_ID_EDIT));
    EXPECT_EQ(dlg.GetCtrl(IDC_OK)->GetLabel(), "OK");
    EXPECT_EQ(dlg.GetCtrl(IDC_CANCEL)->GetLabel(), "Cancel");

    // Esc still cancels (a dialog that is not modal hides).
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
}

TEST_F(DlgAioFaxMemberTest, PastesAreCutToTheFieldsRoom)
{
    CDlgAioFaxMember dlg(&m_book, &m_entry);
    dlg.InitDialog();
    ClickSpecifyId(dlg, true);
    ASSERT_TRUE(ShowForInput(dlg));
    struct Case
    {
        int ctrl;
        bool bSelectAll; // else the caret stands at the end
        const char* clip;
        const char* expected;
    };
    // The name "Office" (6) plus 30 pasted characters is cut to 32, so only A to Z get in. A
    // selected ID is replaced by the first three of "12345", and "66" is added after "555".
    const Case cases[] = {
        {IDC_NAME_EDIT, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
         "OfficeABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {IDC_ID_EDIT, true, "12345", "123"},
        {IDC_FAX_EDIT, false, "66", "55566"},
    };
    wxUIActionSimulator sim;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clip);
        ASSERT_TRUE(VlrPutClipboardText(c.clip));
        auto* pEdit = dlg.GetCtrlAs<wxTextCtrl>(c.ctrl);
        ASSERT_TRUE(FocusForInput(*pEdit));
        if (c.bSelectAll)
            pEdit->SelectAll();
        else
            pEdit->SetInsertionPointEnd();
        sim.Char('v', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return pEdit->GetValue() == c.expected; }))
            << pEdit->GetValue();
    }
    // The dialog was shown for real input, so it is hidden again before it goes.
    dlg.Hide();
}
