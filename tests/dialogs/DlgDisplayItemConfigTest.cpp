/*
 * Tests the column layout dialog, which splits a column table into a hidden list (PICK_LEFT) and a
 * shown list (PICK_RIGHT), each row carrying a column index as its item data. Buttons, drag and
 * drop, double-click and Reset move rows between the lists or within the shown list. Only OK
 * writes the result into the CColumnOrder passed in, and Cancel leaves it as it was. Indexes 0 and
 * 1 never appear in either list, yet every order handed back here starts with 0, 1, followed by
 * the shown list's item data.
 */
#include "app/core/ColumnTable.h"
#include "DialogTestSupport.h"
#include "dialogs/DlgDisplayItemConfig.h"
#include "dialogs/DlgListCtrl.h"
#include "PickerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// m_table holds the default table, whose m_arrColumnOrder each test copies so the original stays
// as the value to compare against.
class DlgDisplayItemConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { UseSourceResources(); }

    CColumnTable m_table;
};

wxListCtrl& Hidden(CDlgDisplayItemConfig& dlg)
{
    return *dlg.GetList(PICK_LEFT);
}

wxListCtrl& Shown(CDlgDisplayItemConfig& dlg)
{
    return *dlg.GetList(PICK_RIGHT);
}

// Enabled states of Add, Delete, Up and Down, in that order; operator<< prints them as four digits
// for gtest failure messages, e.g. "1000" when only Add is enabled.
struct Buttons
{
    bool add, del, up, down;
    bool operator==(const Buttons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Buttons& b)
{
    return out << b.add << b.del << b.up << b.down;
}

// RunUpdateUI runs first so that the button states reflect the current selections before they are
// read.
Buttons ButtonStates(CDlgDisplayItemConfig& dlg)
{
    RunUpdateUI(dlg);
    return {dlg.IsCtrlEnabled(IDC_COLUMN_ADD), dlg.IsCtrlEnabled(IDC_COLUMN_DELETE),
            dlg.IsCtrlEnabled(IDC_COLUMN_UP), dlg.IsCtrlEnabled(IDC_COLUMN_DOWN)};
}
} // namespace

TEST_F(DlgDisplayItemConfigTest, OpensOnTheLayoutWithTheFirstHiddenColumnSelected)
{
    CColumnOrder order = m_table.m_arrColumnOrder;
    CDlgDisplayItemConfig dlg(&order, &m_table.m_arrColumns);
    ASSERT_TRUE(dlg.IsLoaded());
    EXPECT_NE(dynamic_cast<CDlgListCtrl*>(&Hidden(dlg)), nullptr);
    dlg.InitDialog();

    EXPECT_EQ(Texts(Shown(dlg)),
              (std::vector<wxString>{"ID", "Name", "Member/Group Information", "Updated On"}));
    EXPECT_EQ(ItemData(Hidden(dlg)), (std::vector<long>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(Hidden(dlg).GetItemText(0), "Fax Number");
    EXPECT_EQ(SelectedRows(Hidden(dlg)), (std::vector<int>{0}));
    EXPECT_EQ(ButtonStates(dlg), (Buttons{true, false, false, false}));

    // With nothing selected in the hidden list, Add is off and Delete is on for any shown
    // selection. Up is off on the first row and Down is off on the last row (row 3 of 4). Both are
    // on for a middle row, and both are off for a two-row selection.
    struct Case
    {
        std::vector<int> shown;
        Buttons buttons;
    };
    // The hidden list's initial selection is cleared first; otherwise Add would stay enabled in
    // every case.
    SelectRows(Hidden(dlg), {});
    for (const Case& c :
         {Case{{0}, {false, true, false, true}}, Case{{3}, {false, true, true, false}},
          Case{{1}, {false, true, true, true}}, Case{{1, 2}, {false, true, false, false}}})
    {
        SelectRows(Shown(dlg), c.shown);
        EXPECT_EQ(ButtonStates(dlg), c.buttons) << c.shown.size() << c.shown[0];
    }
}

// Add appends hidden rows 0, 3 and 5 (columns 6, 9, 11) after 2..5 and selects them. Two Ups move
// 11 from row 6 to row 4, and Down returns it to row 5, giving 2,3,4,5,6,11,9. Deleting rows 0 and
// 1 appends 2 and then 3 to the hidden list. OK writes 0, 1, 4, 5, 6, 11, 9.
TEST_F(DlgDisplayItemConfigTest, ButtonsEditTheOrderThatOkHandsBack)
{
    CColumnOrder order = m_table.m_arrColumnOrder;
    CDlgDisplayItemConfig dlg(&order, &m_table.m_arrColumns);
    dlg.InitDialog();

    SelectRows(Hidden(dlg), {0, 3, 5}); // fax number, share name, login name
    ClickButton(dlg, IDC_COLUMN_ADD);
    EXPECT_EQ(ItemData(Shown(dlg)), (std::vector<long>{2, 3, 4, 5, 6, 9, 11}));
    EXPECT_EQ(SelectedRows(Shown(dlg)), (std::vector<int>{4, 5, 6}));

    SelectRows(Shown(dlg), {6});
    ClickButton(dlg, IDC_COLUMN_UP);
    ClickButton(dlg, IDC_COLUMN_UP);
    EXPECT_EQ(ItemData(Shown(dlg)), (std::vector<long>{2, 3, 4, 5, 11, 6, 9}));
    EXPECT_EQ(SelectedRows(Shown(dlg)), (std::vector<int>{4}));
    ClickButton(dlg, IDC_COLUMN_DOWN);

    SelectRows(Shown(dlg), {0, 1});
    ClickButton(dlg, IDC_COLUMN_DELETE);
    EXPECT_EQ(ItemData(Hidden(dlg)).back(), 3);

    EXPECT_EQ(order, m_table.m_arrColumnOrder); // untouched until OK
    ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(order, (CColumnOrder{0, 1, 4, 5, 6, 11, 9}));
}

// Reset ignores the start order {0,1,12,3} and rebuilds both lists from the table's default
// layout. Cancel then leaves the order as it was. The second dialog's shown list holds exactly two
// rows, so moving both out empties it, and OK still accepts this and writes back only 0, 1.
TEST_F(DlgDisplayItemConfigTest, ResetCancelAndAnEmptyShownList)
{
    CColumnOrder order = {0, 1, 12, 3};
    CDlgDisplayItemConfig dlg(&order, &m_table.m_arrColumns);
    dlg.InitDialog();
    dlg.Reset();
    EXPECT_EQ(ItemData(Shown(dlg)), (std::vector<long>{2, 3, 4, 5}));
    EXPECT_EQ(ItemData(Hidden(dlg)), (std::vector<long>{6, 7, 8, 9, 10, 11, 12}));
    ClickButton(dlg, IDC_CANCEL);
    EXPECT_EQ(order, (CColumnOrder{0, 1, 12, 3}));

    CDlgDisplayItemConfig empty(&order, &m_table.m_arrColumns);
    empty.InitDialog();
    SelectRows(Shown(empty), {0, 1});
    empty.MoveSelectedItems(PICK_RIGHT);
    ASSERT_EQ(ClickButton(empty, IDC_OK), wxID_OK);
    EXPECT_EQ(order, (CColumnOrder{0, 1}));
}

// The dialog is shown and events are pumped so that the lists have screen positions to drag from.
// A drop back on the shown list, or 5 pixels above and left of the dialog, leaves all 4 shown
// rows. A drop on the hidden list appends shown rows 1 and 3 (3 and 5) to its end.
TEST_F(DlgDisplayItemConfigTest, DraggingShownColumnsOntoTheHiddenListHidesThem)
{
    CColumnOrder order = m_table.m_arrColumnOrder;
    CDlgDisplayItemConfig dlg(&order, &m_table.m_arrColumns);
    dlg.InitDialog();
    dlg.Show();
    PumpEvents();

    SelectRows(Shown(dlg), {1, 3});
    for (const wxPoint& nowhere :
         {CentreOf(Shown(dlg)), dlg.GetScreenRect().GetPosition() - wxPoint(5, 5)})
    {
        ASSERT_TRUE(dlg.BeginDragAt(CentreOf(Shown(dlg))));
        dlg.DropAt(nowhere);
        EXPECT_EQ(Shown(dlg).GetItemCount(), 4);
    }
    ASSERT_TRUE(dlg.BeginDragAt(CentreOf(Shown(dlg))));
    dlg.DropAt(CentreOf(Hidden(dlg)));
    EXPECT_EQ(ItemData(Shown(dlg)), (std::vector<long>{2, 4}));
    EXPECT_EQ(ItemData(Hidden(dlg)), (std::vector<long>{6, 7, 8, 9, 10, 11, 12, 3, 5}));

    // A double-click on the hidden list shows its selection again.
    SelectRows(Hidden(dlg), {7});
    dlg.DoubleClickAt(CentreOf(Hidden(dlg)));
    EXPECT_EQ(ItemData(Shown(dlg)), (std::vector<long>{2, 4, 3}));

    ASSERT_EQ(ClickButton(dlg, IDC_OK), wxID_OK);
    EXPECT_EQ(order, (CColumnOrder{0, 1, 2, 4, 3}));
}
