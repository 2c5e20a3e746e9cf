// The rows of the two-list dialogs: moving a selection, moving within a
// list, and sorting by header clicks.
#include "dialogs/PickList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
CPickList Rows(std::initializer_list<std::pair<WORD, const char*>> rows,
               const std::string& selected = {})
{
    CPickList list;
    for (auto [id, name] : rows)
        list.Append(id, name);
    for (size_t i = 0; i < selected.size() && i < rows.size(); ++i)
        list.m_arrRows[i].bSelected = selected[i] == 'x';
    return list;
}

std::vector<WORD> Ids(const CPickList& list)
{
    std::vector<WORD> ids;
    for (const CPickRow& row : list.m_arrRows)
        ids.push_back(row.id);
    return ids;
}

std::string Selection(const CPickList& list)
{
    std::string marks;
    for (const CPickRow& row : list.m_arrRows)
        marks += row.bSelected ? 'x' : '.';
    return marks;
}
} // namespace

TEST(PickListTest, MovedRowsAppendInOrderSelectedWithTheLastFocused)
{
    CPickList source = Rows({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}}, ".x.xx");
    source.m_nFocus = 3;
    CPickList target = Rows({{9, "z"}, {7, "y"}}, "xx");
    target.m_nFocus = 0;

    EXPECT_EQ(CPickList::MoveSelected(source, target), 3);
    EXPECT_EQ(Ids(target), (std::vector<WORD>{9, 7, 2, 4, 5})); // appended, not sorted
    EXPECT_EQ(Selection(target), "..xxx");
    EXPECT_EQ(target.m_nFocus, 4);
    // The focus was on a moved row: it passes to the row now in its place
    // (here none is left after it, so the last row), which is selected.
    EXPECT_EQ(Ids(source), (std::vector<WORD>{1, 3}));
    EXPECT_EQ(source.m_nFocus, 1);
    EXPECT_EQ(Selection(source), ".x");

    // Without a selection nothing moves; emptying a list leaves no focus.
    CPickList unselected = Rows({{1, "a"}});
    EXPECT_EQ(CPickList::MoveSelected(unselected, target), 0);
    CPickList one = Rows({{8, "h"}}, "x");
    one.m_nFocus = 0;
    EXPECT_EQ(CPickList::MoveSelected(one, target), 1);
    EXPECT_EQ(one.GetCount(), 0);
    EXPECT_EQ(one.m_nFocus, -1);
}

TEST(PickListTest, MoveFirstSelectedStaysInsideTheList)
{
    struct Case
    {
        const char* selected;
        int delta;
        std::vector<WORD> ids;
        int index;
    };
    for (const Case& c : {Case{"..x", -1, {1, 3, 2}, 1}, Case{"x..", -1, {1, 2, 3}, 0},
                          Case{"..x", +1, {1, 2, 3}, 2}, Case{".x.", +1, {1, 3, 2}, 2},
                          Case{"...", +1, {1, 2, 3}, -1}})
    {
        CPickList list = Rows({{1, "a"}, {2, "b"}, {3, "c"}}, c.selected);
        EXPECT_EQ(list.MoveFirstSelected(c.delta), c.index) << c.selected << c.delta;
        EXPECT_EQ(Ids(list), c.ids) << c.selected << c.delta;
        if (c.index >= 0)
        {
            EXPECT_TRUE(list.m_arrRows[c.index].bSelected);
            EXPECT_EQ(list.m_nFocus, c.index);
        }
    }
}

TEST(PickListTest, HeaderClicksAlternateAndAnotherColumnStartsAscending)
{
    CPickList list = Rows({{12, "Carl"}, {3, "Anna"}, {40, "Bert"}, {5, "Dora"}}, "x...");
    list.m_nFocus = 0; // on 12 "Carl"

    // IDs compare as numbers, not as text.
    EXPECT_TRUE(list.ClickColumn(0, true));
    EXPECT_EQ(Ids(list), (std::vector<WORD>{3, 5, 12, 40}));
    EXPECT_FALSE(list.ClickColumn(0, true));
    EXPECT_EQ(Ids(list), (std::vector<WORD>{40, 12, 5, 3}));
    EXPECT_TRUE(list.ClickColumn(0, true));
    EXPECT_EQ(Ids(list), (std::vector<WORD>{3, 5, 12, 40}));

    // The name column, even after a descending ID sort, starts ascending.
    EXPECT_FALSE(list.ClickColumn(0, true));
    EXPECT_TRUE(list.ClickColumn(1, false));
    EXPECT_EQ(Ids(list), (std::vector<WORD>{3, 40, 12, 5}));
    EXPECT_FALSE(list.ClickColumn(1, false));
    EXPECT_EQ(Ids(list), (std::vector<WORD>{5, 12, 40, 3}));

    // Selection and focus travel with their row.
    EXPECT_EQ(list.m_nFocus, 1);
    EXPECT_EQ(Selection(list), ".x..");
}

TEST(PickListTest, NamesCompareWithoutRegardToCharacterWidth)
{
    EXPECT_EQ(VlrCompareNames(wxString::FromUTF8("\xEF\xBC\xA1nna"), "Anna"), 0); // full-width A
    EXPECT_LT(VlrCompareNames("Anna", "Bert"), 0);
    EXPECT_GT(VlrCompareNames("Bert", "Anna"), 0);

    // Equal names keep their order in both directions.
    CPickList list = Rows({{1, "Same"}, {2, "Same"}, {3, "Other"}});
    list.ClickColumn(1, false);
    EXPECT_EQ(Ids(list), (std::vector<WORD>{3, 1, 2}));
    list.ClickColumn(1, false);
    EXPECT_EQ(Ids(list), (std::vector<WORD>{1, 2, 3}));
}
