#include "views/core/SearchLogic.h"
#include "views/core/TypeAhead.h"
#include "views/core/WordMatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Rows of the list as shown: Type, Member/Group, then the searchable cells.
using Rows = std::vector<std::vector<wxString>>;

const Rows kRows = {
    {"   Fax", "", "Smithers", "0123"},         // 0
    {"   E-mail", "", "Alder", "a@alder.com"},  // 1
    {"   Fax", "   Group", "SMITH family", ""}, // 2
    {"   E-mail", "", "Brook", "b@brook.org"},  // 3
    {"   Fax", "", "Tanner", "smith lane 4"},   // 4
};

VlrCellText CellsOf(const Rows& rows)
{
    return [&rows](int nRow, int nCol) { return rows.at(nRow).at(nCol); };
}

int Find(const wxString& text, int mode, bool down, int selected, bool fromStart = false)
{
    SEARCHREQUEST r;
    r.strText = text;
    r.nMode = mode;
    r.bDown = down;
    r.bFromStart = fromStart;
    return FindSearchRow(r, int(kRows.size()), 4, selected, CellsOf(kRows));
}
} // namespace

TEST(SearchLogic, FindsDownAndUpFromTheSelection)
{
    struct Case
    {
        const char* text;
        int mode;
        bool down;
        int selected;
        bool fromStart;
        int expected;
    };
    const Case cases[] = {
        {"smith", SEARCH_ANY, true, -1, false, 0},  // any case, from the top
        {"smith", SEARCH_ANY, true, 0, false, 2},   // the next one after it
        {"smith", SEARCH_ANY, true, 4, false, -1},  // the end passed
        {"smith", SEARCH_ANY, true, 4, true, 0},    // from the start again
        {"smith", SEARCH_ANY, false, -1, false, 4}, // up with no selection: the last row
        {"smith", SEARCH_ANY, false, 4, false, 2},  // the row above the selection
        {"smith", SEARCH_ANY, false, 0, false, -1}, // above the first row: nothing
        {"alder com", SEARCH_ALL, true, -1, false, 1},
        {"smith 4", SEARCH_ALL, true, -1, false, 4}, // both words in one row's cells
        {"com", SEARCH_ENDS, true, -1, false, 1},
        {"brook", SEARCH_STARTS, true, -1, false, 3},
        {"   ", SEARCH_NONE, true, 1, false, 2}, // no words: the next row matches
        {"   ", SEARCH_ANY, true, -1, false, -1},
        {"", SEARCH_NONE, true, -1, false, -1},                 // an empty text never searches
        {"fax", SEARCH_ANY, true, -1, false, -1},               // the Type cells are not searched
        {"group", SEARCH_ANY, true, -1, false, -1},             // nor the Member/Group cells
        {"smith", 0x10000 | SEARCH_STARTS, true, -1, false, 0}, // only the low 16 bits count
        {"smith", 7, true, -1, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.text, c.mode, c.down, c.selected, c.fromStart), c.expected)
            << c.text << " mode " << c.mode << " down " << c.down << " from " << c.selected;
}

// A selection index the list no longer holds must not read past its rows
// (the cell reader throws on a bad row).
TEST(SearchLogic, StaleSelectionStaysInsideTheRows)
{
    SEARCHREQUEST r;
    r.strText = "smith";
    r.bDown = false;
    EXPECT_EQ(FindSearchRow(r, int(kRows.size()), 4, 40, CellsOf(kRows)), 4);
    r.bDown = true;
    EXPECT_EQ(FindSearchRow(r, int(kRows.size()), 4, 40, CellsOf(kRows)), -1);
    EXPECT_EQ(FindSearchRow(r, 0, 4, -1, CellsOf(kRows)), -1);
}

namespace
{
class FakeTimer : public ITypeAheadTimer
{
public:
    bool Start(int nMs) override
    {
        m_nStarts++;
        m_nMs = nMs;
        m_bRunning = m_bWorks;
        return m_bWorks;
    }
    void Stop() override { m_bRunning = false; }

    bool m_bWorks = true;
    bool m_bRunning = false;
    int m_nStarts = 0;
    int m_nMs = 0;
};

int Select(const wxString& prefix, int sortColumn)
{
    return TypeAheadSelect(prefix, sortColumn, int(kRows.size()), CellsOf(kRows));
}
} // namespace

TEST(TypeAhead, PrefixGrowsUntilTheTimerFires)
{
    FakeTimer timer;
    CTypeAhead ahead(timer);
    EXPECT_EQ(ahead.OnChar('t'), "t");
    EXPECT_EQ(ahead.OnChar('a'), "ta");
    EXPECT_TRUE(timer.m_bRunning);
    EXPECT_EQ(timer.m_nMs, 2000);
    EXPECT_EQ(timer.m_nStarts, 2); // restarted by each character
    EXPECT_EQ(Select(ahead.GetPrefix(), 2), 4);

    ahead.OnTimer(); // two seconds without a key
    EXPECT_FALSE(timer.m_bRunning);
    EXPECT_EQ(ahead.OnChar('b'), "b");
    EXPECT_EQ(Select(ahead.GetPrefix(), 2), 3);
}

TEST(TypeAhead, OnlyPrintableCharactersCountAndBackspaceTakesOneBack)
{
    FakeTimer timer;
    CTypeAhead ahead(timer);
    for (int c : {8, 13, 27, 31, 128, 0xE9})
        EXPECT_TRUE(ahead.OnChar(c).empty()) << c;
    EXPECT_EQ(timer.m_nStarts, 0);
    ahead.OnBackspace(); // nothing to take back
    ahead.OnChar(' ');
    ahead.OnChar('~');
    ahead.OnChar(127);
    ahead.OnBackspace();
    EXPECT_EQ(ahead.GetPrefix(), " ~");
    EXPECT_EQ(timer.m_nStarts, 3); // backspace restarts nothing
}

TEST(TypeAhead, PrefixWithoutATimerServesOneSelection)
{
    FakeTimer timer;
    timer.m_bWorks = false;
    CTypeAhead ahead(timer);
    EXPECT_EQ(ahead.OnChar('s'), "s");
    EXPECT_TRUE(ahead.GetPrefix().empty());
    EXPECT_EQ(ahead.OnChar('m'), "m");
}

TEST(TypeAhead, SelectsTheFirstRowStartingWithThePrefixInTheSortColumn)
{
    EXPECT_EQ(Select("SMITH", 2), 0);
    EXPECT_EQ(Select("smith ", 2), 2);
    EXPECT_EQ(Select("a", 3), 1);
    EXPECT_EQ(Select("zz", 2), -1);
    EXPECT_EQ(Select("", 2), -1);
    EXPECT_EQ(Select("S", -1), -1); // no sort column
    // The Type texts start with blanks: typed text must too.
    EXPECT_EQ(Select("e", 0), -1);
    EXPECT_EQ(Select("   e", 0), 1);
}
