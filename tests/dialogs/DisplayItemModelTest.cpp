// Customize View's decisions: the two lists, the moves, Reset, the buttons
// and the order OK hands back.
#include "app/core/ColumnTable.h"
#include "dialogs/DisplayItemModel.h"

#include <gtest/gtest.h>

namespace
{
// Gives the row ids in list order, so whole lists can be compared at once.
std::vector<WORD> Ids(const CPickList& list)
{
    std::vector<WORD> ids;
    for (const CPickRow& row : list.m_arrRows)
        ids.push_back(row.id);
    return ids;
}

// Clears the old selection first, so only the given indexes stay selected; each index must be
// within m_arrRows.
void Select(CPickList& list, std::initializer_list<int> indexes)
{
    list.ClearSelection();
    for (int i : indexes)
        list.m_arrRows[i].bSelected = true;
}
} // namespace

TEST(DisplayItemModelTest, DefaultLayoutFillsBothListsWithTheirTitles)
{
    CColumnTable table;
    CDisplayItemModel model(table.m_arrColumnOrder, table.m_arrColumns);
    model.Fill();
    EXPECT_EQ(Ids(model.m_shown), (std::vector<WORD>{2, 3, 4, 5}));
    EXPECT_EQ(Ids(model.m_hidden), (std::vector<WORD>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(model.m_shown.m_arrRows[0].name, "ID");
    EXPECT_EQ(model.m_hidden.m_arrRows[0].name, "Fax Number");
    // Fill alone leaves the layout unchanged.
    EXPECT_EQ(model.GetOrder(), table.m_arrColumnOrder);

    // The shown list keeps the layout's order; keys 0 and 1 are in neither
    // list wherever they stand.
    CDisplayItemModel custom({0, 1, 9, 3}, table.m_arrColumns);
    // For {0, 1, 9, 3}, keys 0 and 1 are skipped, 9 and 3 are shown in that order, and the other
    // keys 2 to 12 are hidden in ascending order.
    custom.Fill();
    EXPECT_EQ(Ids(custom.m_shown), (std::vector<WORD>{9, 3}));
    EXPECT_EQ(Ids(custom.m_hidden), (std::vector<WORD>{2, 4, 5, 6, 7, 8, 10, 11, 12}));
}

TEST(DisplayItemModelTest, MovesResetAndTheOrderHandedBack)
{
    CColumnTable table;
    CDisplayItemModel model(table.m_arrColumnOrder, table.m_arrColumns);
    model.Fill();

    // Three hidden columns shown: appended in their order.
    Select(model.m_hidden, {0, 2, 3});
    // Hidden rows 0, 2 and 3 hold ids 6, 8 and 9. They go after 2 to 5 as shown indexes 4 to 6,
    // stay selected, and the focus ends on index 6.
    model.Add();
    EXPECT_EQ(Ids(model.m_shown), (std::vector<WORD>{2, 3, 4, 5, 6, 8, 9}));
    EXPECT_EQ(model.m_shown.m_nFocus, 6);
    EXPECT_EQ(model.m_shown.GetSelectedCount(), 3);

    // Every column hidden: only 0 and 1 remain.
    Select(model.m_shown, {0, 1, 2, 3, 4, 5, 6});
    // Once all seven shown columns are gone, GetOrder still keeps keys 0 and 1 at the front.
    model.Delete();
    EXPECT_EQ(model.GetOrder(), (CColumnOrder{0, 1}));

    // Reset brings back the default lists with nothing selected in either, so neither Add nor
    // Delete is possible.
    model.Reset();
    EXPECT_EQ(Ids(model.m_shown), (std::vector<WORD>{2, 3, 4, 5}));
    EXPECT_EQ(Ids(model.m_hidden), (std::vector<WORD>{6, 7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(model.CanAdd());
    EXPECT_FALSE(model.CanDelete());

    // Down, then Up, on the shown list.
    Select(model.m_shown, {1});
    // Index 1 holds id 3. Down swaps it with id 4. The two Ups then take it to index 1 and then
    // index 0, so the selection follows the row.
    model.Down();
    EXPECT_EQ(model.GetOrder(), (CColumnOrder{0, 1, 2, 4, 3, 5}));
    model.Up();
    model.Up();
    EXPECT_EQ(model.GetOrder(), (CColumnOrder{0, 1, 3, 2, 4, 5}));
}

TEST(DisplayItemModelTest, ButtonsFollowTheSelections)
{
    CColumnTable table;
    CDisplayItemModel model(table.m_arrColumnOrder, table.m_arrColumns);
    model.Fill();
    struct Case
    {
        std::initializer_list<int> shown;
        bool up, down;
    };
    // The four shown rows make index 0 unable to go up and index 3 unable to go down. Two selected
    // rows disable both moves, and Delete only needs some selection.
    for (const Case& c : {Case{{}, false, false}, Case{{0}, false, true}, Case{{1}, true, true},
                          Case{{3}, true, false}, Case{{1, 2}, false, false}})
    {
        Select(model.m_shown, c.shown);
        EXPECT_EQ(model.CanUp(), c.up);
        EXPECT_EQ(model.CanDown(), c.down);
        EXPECT_EQ(model.CanDelete(), c.shown.size() > 0);
    }
    Select(model.m_hidden, {});
    EXPECT_FALSE(model.CanAdd());
    Select(model.m_hidden, {4});
    EXPECT_TRUE(model.CanAdd());
}
