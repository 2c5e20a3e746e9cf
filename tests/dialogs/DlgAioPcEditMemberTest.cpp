/*
 * Tests the picker that moves rows between a left list of selectable entries and a right list of
 * chosen ones. The fixture builds the parameter block over two member arrays, and each test passes
 * a result array that the dialog fills only on OK. The tests cover the labels and columns per
 * kind, header sorting and its mark, the capacity limit and its two messages, and moves by button,
 * double-click, drag and keyboard. They also check what OK or Cancel leaves in the result.
 */
#include "DialogTestSupport.h"
#include "MsgRecorder.h"
#include "PickerTestSupport.h"
#include "RealInput.h"
#include "data/AdrData.h"
#include "dialogs/DlgAioPcEditMember.h"
#include "dialogs/DlgListCtrl.h"
#include "res/StringIds.h"
#include "res/gui/VlrBitmaps.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>

namespace
{
class DlgAioPcEditMemberTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }

    // Points the parameters at the fixture's arrays, so the fixture must outlive any dialog built
    // from them. The kind, ID-column flag and capacity vary by test, while the title and icons
    // stay fixed.
    _EDITMEMBERPARAM Param(WORD kind, int noIdColumn, int maxCount)
    {
        _EDITMEMBERPARAM param;
        param.pSelectable = &m_selectable;
        param.pChosen = &m_chosen;
        param.wKind = kind;
        param.bNoIdColumn = noIdColumn;
        param.nMaxCount = maxCount;
        param.nDialogIcon = IDI_FAX;
        param.nItemIcon = IDI_FAX;
        param.strTitle = "Fax Group - 001: Team";
        return param;
    }

    // Ids 12 and 2 are both chosen and selectable, so the left list opens with only 1, 7 and 30.
    CIdMemberArray m_selectable = {
        {1, "Carl"}, {2, "Anna"}, {7, "Bert"}, {12, "Dora"}, {30, "Emil"}};
    CIdMemberArray m_chosen = {{12, "Dora"}, {2, "Anna"}};
};

wxListCtrl& Left(CDlgAioPcEditMember& dlg)
{
    return *dlg.GetList(PICK_LEFT);
}

wxListCtrl& Right(CDlgAioPcEditMember& dlg)
{
    return *dlg.GetList(PICK_RIGHT);
}
} // namespace

TEST_F(DlgAioPcEditMemberTest, OpensWithItsLookListsAndButtons)
{
    CIdMemberArray result;
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    ASSERT_TRUE(dlg.IsLoaded());
    // The lists are the template's own list class.
    EXPECT_NE(dynamic_cast<CDlgListCtrl*>(dlg.GetList(PICK_LEFT)), nullptr);
    EXPECT_NE(dynamic_cast<CDlgListCtrl*>(dlg.GetList(PICK_RIGHT)), nullptr);
    dlg.InitDialog();

    EXPECT_EQ(dlg.GetTitle(), "Fax Group - 001: Team");
    EXPECT_FALSE(dlg.GetIcons().IsEmpty());
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_SELECTABLE_LABEL)->GetLabel(),
              "&List of Selectable Members:");
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_CHOSEN_LABEL)->GetLabel(), "&Members:");

    for (wxListCtrl* pList : {&Left(dlg), &Right(dlg)})
    {
        ASSERT_EQ(pList->GetColumnCount(), 2);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        pList->GetColumn(0, column);
        EXPECT_EQ(column.GetText(), "ID");
        EXPECT_EQ(pList->GetColumnWidth(0), 60);
        pList->GetColumn(1, column);
        EXPECT_EQ(column.GetText(), "Name");
        EXPECT_EQ(pList->GetColumnWidth(1), 150);
        EXPECT_EQ(HeaderImage(*pList, 0), LIST_IMAGE_SORT_ASCENDING);
        EXPECT_EQ(HeaderImage(*pList, 1), -1);
    }
    // Both lists open sorted by ascending id, and the left list's first row is selected.
    EXPECT_EQ(Texts(Left(dlg)), (std::vector<wxString>{"001", "007", "030"}));
    EXPECT_EQ(Texts(Left(dlg), 1), (std::vector<wxString>{"Carl", "Bert", "Emil"}));
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{1, 7, 30}));
    EXPECT_EQ(ItemData(Right(dlg)), (std::vector<long>{2, 12}));
    EXPECT_EQ(SelectedRows(Left(dlg)), (std::vector<int>{0}));

    // Add needs a selection on the left and Delete one on the right; the buttons are checked after
    // update-UI has run.
    RunUpdateUI(dlg);
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_PICK_ADD));
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_PICK_DELETE));
    SelectRows(Right(dlg), {1});
    SelectRows(Left(dlg), {});
    RunUpdateUI(dlg);
    EXPECT_FALSE(dlg.IsCtrlEnabled(IDC_PICK_ADD));
    EXPECT_TRUE(dlg.IsCtrlEnabled(IDC_PICK_DELETE));
}

TEST_F(DlgAioPcEditMemberTest, GroupChoiceWithoutIdColumnSortsByName)
{
    CIdMemberArray result;
    // Choosing groups with no ID column leaves one "Group Name" column, sorted by name.
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_GROUPS, 1, 30), &result, nullptr);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_SELECTABLE_LABEL)->GetLabel(),
              "&List of Selectable Groups:");
    EXPECT_EQ(dlg.GetCtrlAs<wxStaticText>(IDC_CHOSEN_LABEL)->GetLabel(),
              "This Entry is a member &of :");
    ASSERT_EQ(Left(dlg).GetColumnCount(), 1);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    Left(dlg).GetColumn(0, column);
    EXPECT_EQ(column.GetText(), "Group Name");
    EXPECT_EQ(Texts(Left(dlg)), (std::vector<wxString>{"Bert", "Carl", "Emil"}));
    EXPECT_EQ(Texts(Right(dlg)), (std::vector<wxString>{"Anna", "Dora"}));
}

TEST_F(DlgAioPcEditMemberTest, ButtonsMoveRowsWithinTheCapacityAndOkHandsThemBack)
{
    MsgRecorder boxes;
    CIdMemberArray result = {{99, "old"}};
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 4), &result, nullptr);
    dlg.InitDialog();

    // Two chosen, three selected: over the capacity of four.
    SelectRows(Left(dlg), {0, 1, 2});
    ClickButton(dlg, IDC_PICK_ADD);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED}));
    EXPECT_EQ(Right(dlg).GetItemCount(), 2);

    // Rows 2 and 0 hold ids 30 and 1 and move in list order, 1 then 30. The moved rows stay
    // selected at indexes 2 and 3.
    SelectRows(Left(dlg), {2, 0});
    ClickButton(dlg, IDC_PICK_ADD);
    EXPECT_EQ(ItemData(Right(dlg)), (std::vector<long>{2, 12, 1, 30})); // appended unsorted
    EXPECT_EQ(SelectedRows(Right(dlg)), (std::vector<int>{2, 3}));
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{7}));

    SelectRows(Left(dlg), {0});
    // With four of four chosen, even one more row gets the different message IDS_GROUP_FULL.
    ClickButton(dlg, IDC_PICK_ADD);
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED, IDS_GROUP_FULL}));

    SelectRows(Right(dlg), {0});
    // A row removed from the chosen list goes to the end of the left list, unsorted.
    ClickButton(dlg, IDC_PICK_DELETE);
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{7, 2}));

    // A click on the name header sorts the chosen list; OK takes it as shown.
    dlg.ClickColumn(PICK_RIGHT, 1);
    EXPECT_EQ(HeaderImage(Right(dlg), 0), -1);
    EXPECT_EQ(HeaderImage(Right(dlg), 1), LIST_IMAGE_SORT_ASCENDING);
    EXPECT_EQ(result.size(), 1u); // nothing handed back before OK
    // OK replaces the old content of result with the chosen list as sorted by name: Carl (1), Dora
    // (12), Emil (30).
    ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].id, 1);
    EXPECT_EQ(result[0].name, "Carl");
    EXPECT_EQ(result[1].id, 12);
    EXPECT_EQ(result[2].id, 30);
    EXPECT_EQ(result[2].name, "Emil");
}

TEST_F(DlgAioPcEditMemberTest, HeaderClicksToggleAndMoveTheSortMark)
{
    CIdMemberArray result;
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    dlg.InitDialog();
    // A raw column-click event reaches the same handler as ClickColumn.
    wxListEvent click(wxEVT_LIST_COL_CLICK, IDC_SELECTABLE_LIST);
    click.SetEventObject(&Left(dlg));
    click.m_col = 0;
    Left(dlg).GetEventHandler()->ProcessEvent(click); // the opening sort was ascending
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{30, 7, 1}));
    EXPECT_EQ(HeaderImage(Left(dlg), 0), LIST_IMAGE_SORT_DESCENDING);
    dlg.ClickColumn(PICK_LEFT, 0);
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{1, 7, 30}));
    EXPECT_EQ(HeaderImage(Left(dlg), 0), LIST_IMAGE_SORT_ASCENDING);
    // The third click on column 0 leaves it descending; column 1 then starts ascending by name.
    dlg.ClickColumn(PICK_LEFT, 0);
    dlg.ClickColumn(PICK_LEFT, 1); // another column starts ascending
    EXPECT_EQ(Texts(Left(dlg), 1), (std::vector<wxString>{"Bert", "Carl", "Emil"}));
    EXPECT_EQ(HeaderImage(Left(dlg), 0), -1);
    EXPECT_EQ(HeaderImage(Left(dlg), 1), LIST_IMAGE_SORT_ASCENDING);
    // The selection stays with its row: row "Carl" was selected at opening.
    EXPECT_EQ(SelectedRows(Left(dlg)), (std::vector<int>{1}));
}

TEST_F(DlgAioPcEditMemberTest, CancelOrNoResultArrayLeavesTheCallersChoice)
{
    CIdMemberArray result = {{5, "kept"}};
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    int answer = 0;
    wxTEST_DIALOG(answer = dlg.ShowModal(),
                  ExpectDialog<CDlgAioPcEditMember>(
                      [](CDlgAioPcEditMember* pDlg)
                      {
                          pDlg->InitDialog();
                          // MoveSelection moves the row selected at opening, id 1, so the right
                          // list has three rows, yet Cancel leaves result as it was.
                          pDlg->MoveSelection(PICK_LEFT);
                          EXPECT_EQ(pDlg->GetList(PICK_RIGHT)->GetItemCount(), 3);
                          return wxID_CANCEL;
                      }));
    EXPECT_EQ(answer, wxID_CANCEL);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].name, "kept");

    // Without a result array OK keeps the dialog open.
    CDlgAioPcEditMember open(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), nullptr, nullptr);
    // With no result array, OK returns 0 and the dialog does not close.
    open.InitDialog();
    EXPECT_EQ(ClickButton(open, IDC_OK), 0);
}

TEST_F(DlgAioPcEditMemberTest, DoubleClickAndDragMoveBetweenTheLists)
{
    CIdMemberArray result;
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    dlg.InitDialog();
    // The dialog is shown and events are pumped so screen positions are real. ListAt maps a screen
    // point to a list, or to -1 for a point inside the OK button.
    dlg.Show();
    PumpEvents();
    const wxPoint overLeft = CentreOf(Left(dlg));
    const wxPoint overRight = CentreOf(Right(dlg));
    const wxPoint outside = dlg.GetCtrl(IDC_OK)->GetScreenRect().GetPosition() + wxPoint(2, 2);
    EXPECT_EQ(dlg.ListAt(overLeft), PICK_LEFT);
    EXPECT_EQ(dlg.ListAt(overRight), PICK_RIGHT);
    EXPECT_EQ(dlg.ListAt(outside), -1);

    // A double-click the list hands on, with the cursor over the left list.
    Left(dlg).WarpPointer(Left(dlg).GetClientSize().x / 2, Left(dlg).GetClientSize().y / 2);
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    dclick.SetEventObject(&Left(dlg));
    Left(dlg).GetEventHandler()->ProcessEvent(dclick);
    EXPECT_EQ(ItemData(Right(dlg)), (std::vector<long>{2, 12, 1}));
    dlg.DoubleClickAt(outside);
    EXPECT_EQ(Right(dlg).GetItemCount(), 3);

    // A drag onto the same list, or outside both, moves nothing.
    SelectRows(Left(dlg), {0});
    // A drop on the list it started from or outside both lists ends the drag and drops the image,
    // and the left list keeps its two rows.
    for (const wxPoint& drop : {overLeft, outside})
    {
        ASSERT_TRUE(dlg.BeginDragAt(overLeft));
        EXPECT_TRUE(dlg.IsDragging());
        ASSERT_NE(dlg.GetDragImage(), nullptr);
        EXPECT_TRUE(dlg.GetDragImage()->IsShown());
        dlg.DragTo(drop);
        dlg.DropAt(drop);
        EXPECT_FALSE(dlg.IsDragging());
        EXPECT_EQ(dlg.GetDragImage(), nullptr);
        EXPECT_EQ(Left(dlg).GetItemCount(), 2);
    }
    // From the right list onto the left one.
    SelectRows(Right(dlg), {0, 2});
    ASSERT_TRUE(dlg.BeginDragAt(overRight));
    dlg.DropAt(overLeft);
    EXPECT_EQ(ItemData(Left(dlg)), (std::vector<long>{7, 30, 2, 1}));
    EXPECT_EQ(ItemData(Right(dlg)), (std::vector<long>{12}));

    // No drag starts from a list without a selection or from outside.
    SelectRows(Right(dlg), {});
    EXPECT_FALSE(dlg.BeginDragAt(overRight));
    EXPECT_FALSE(dlg.BeginDragAt(outside));
    dlg.Hide();
}

namespace
{
// A point inside row `row` of `list`, on the screen.
wxPoint RowPoint(const wxListCtrl& list, long row)
{
    wxRect rect;
    list.GetItemRect(row, rect);
    return list.ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 4, rect.height / 2));
}
} // namespace

TEST_F(DlgAioPcEditMemberTest, EscEndsADragFirstAndTheDialogThen)
{
    CIdMemberArray result;
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    dlg.InitDialog();
    ASSERT_TRUE(ShowForInput(dlg));

    // A real drag of the left list's first row towards the right list.
    wxUIActionSimulator sim;
    // The button is held on the first row and the mouse moved down in four 3-pixel steps until the
    // dialog reports a drag.
    const wxPoint start = RowPoint(Left(dlg), 0);
    ASSERT_TRUE(MoveMouseTo(sim, start));
    sim.MouseDown();
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(MoveMouseTo(sim, start + wxPoint(0, 3 * step)));
    ASSERT_TRUE(PumpUntil([&] { return dlg.IsDragging(); }));

    // While a drag runs, Esc ends only the drag, and the dialog stays shown.
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsDragging(); }));
    EXPECT_EQ(dlg.GetDragImage(), nullptr);

    // The release over the right list then moves nothing.
    ASSERT_TRUE(MoveMouseTo(sim, CentreOf(Right(dlg))));
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([] { return !wxGetMouseState().LeftIsDown(); }));
    PumpEvents();
    EXPECT_TRUE(dlg.IsShown());
    EXPECT_EQ(ItemData(Right(dlg)), (std::vector<long>{2, 12}));

    // A second Esc cancels the dialog (one that is not modal hides).
    ASSERT_TRUE(FocusForInput(Left(dlg)));
    // Focus goes back to the left list so the second Esc reaches the dialog. Cancelling leaves
    // result empty.
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
    EXPECT_TRUE(result.empty());
}

TEST_F(DlgAioPcEditMemberTest, KeyboardAloneChoosesRowsAndPressesOk)
{
    CIdMemberArray result;
    CDlgAioPcEditMember dlg(Param(EDITMEMBER_KIND_MEMBERS, 0, 99), &result, nullptr);
    dlg.InitDialog();
    ASSERT_TRUE(ShowForInput(dlg));
    ASSERT_TRUE(FocusForInput(Left(dlg)));
    wxUIActionSimulator sim;

    // Shift+Down extends the selection the dialog set when it filled the
    // list, and again after a header click has rebuilt the rows.
    sim.Char(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRows(Left(dlg)) == std::vector<int>{0, 1}; }));
    // Sorting by name rebuilds the rows and puts Bert first and focused. Two Shift+Downs then
    // reach row 2, and Shift+Up goes back to rows 0 and 1.
    dlg.ClickColumn(PICK_LEFT, 1);
    ASSERT_EQ(Texts(Left(dlg), 1), (std::vector<wxString>{"Bert", "Carl", "Emil"}));
    sim.Char(WXK_DOWN, wxMOD_SHIFT); // from Bert, now the focused first row
    sim.Char(WXK_DOWN, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRows(Left(dlg)) == std::vector<int>{0, 1, 2}; }));
    sim.Char(WXK_UP, wxMOD_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRows(Left(dlg)) == std::vector<int>{0, 1}; }));

    // Enter on the focused row presses OK.
    dlg.MoveSelection(PICK_LEFT);
    ASSERT_TRUE(FocusForInput(Right(dlg)));
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !dlg.IsShown(); }));
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    std::vector<long> ids;
    for (const _IDMEMBER& item : result)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<long>{2, 12, 7, 1}));
}
