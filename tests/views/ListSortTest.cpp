#include "views/core/ListRows.h"
#include "views/core/ListSort.h"
#include "views/core/TextCollator.h"
#include "ViewTestBook.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Keys = std::vector<AdrEntryKey>;

Keys RowKeys(const CAdrData& d, WORD node = NODE_ROOT)
{
    Keys keys;
    for (const CListRow& r : BuildListRows(d, node))
        keys.push_back(r.dwKey);
    return keys;
}

// The node's rows as a refill builds them, sorted as the list sorts them.
Keys Sorted(const CAdrData& d, int column, bool ascending, WORD node = NODE_ROOT)
{
    std::vector<CListRow> rows = BuildListRows(d, node);
    const CTextCollator collator(std::locale::classic());
    CListSorter(d, column, ascending, RowKeys(d, node), collator).Sort(rows);
    Keys keys;
    for (const CListRow& r : rows)
        keys.push_back(r.dwKey);
    return keys;
}

// Header items: Type, Member/Group, ID, Name, Path.
const std::vector<WORD> kHeader = {COLKEY_TYPE, COLKEY_MEMBERGROUP, COLKEY_ID, COLKEY_NAME,
                                   COLKEY_PATH};
} // namespace

TEST(ListSort, SortCommandsToColumnKeys)
{
    struct Case
    {
        unsigned command;
        WORD key;
    };
    for (const Case& c :
         {Case{32789, COLKEY_TYPE}, Case{32790, COLKEY_MEMBERGROUP}, Case{32791, COLKEY_ID},
          Case{32792, COLKEY_NAME}, Case{32793, COLKEY_INFO}, Case{32794, COLKEY_TYPE},
          Case{32796, COLKEY_TYPE}, Case{32797, COLKEY_SHARENAME}, Case{32798, COLKEY_UPDATED},
          Case{32799, COLKEY_FAXNUMBER}, Case{32800, COLKEY_EMAIL}, Case{32801, COLKEY_SERVER},
          Case{32802, COLKEY_PATH}, Case{32803, COLKEY_LOGIN}, Case{32804, COLKEY_PORT},
          Case{32805, COLKEY_TYPE}, Case{0, COLKEY_TYPE}})
        EXPECT_EQ(SortCommandToKey(c.command), c.key) << c.command;
    EXPECT_EQ(SortCommandToColumnKey(-1), COLKEY_TYPE);
}

TEST(ListSort, HeaderClicksTurnTheDirectionAndMoveTheArrow)
{
    CListSortState s;
    // The first sort of a new list: Type, ascending, no arrow on a fixed column.
    auto step = s.ColumnClick(0, kHeader);
    EXPECT_EQ(step.nColumnKey, COLKEY_TYPE);
    EXPECT_TRUE(step.bAscending);
    EXPECT_EQ(step.nArrowIndex, -1);
    EXPECT_EQ(step.nClearArrowIndex, -1);

    step = s.ColumnClick(3, kHeader); // Name: a new column starts ascending
    EXPECT_EQ(step.nColumnKey, COLKEY_NAME);
    EXPECT_TRUE(step.bAscending);
    EXPECT_EQ(step.nArrowIndex, 3);
    EXPECT_EQ(step.nArrowImage, HEADERIMG_ASCENDING);
    EXPECT_EQ(step.nClearArrowIndex, -1); // Type had none

    step = s.ColumnClick(3, kHeader); // Name again
    EXPECT_FALSE(step.bAscending);
    EXPECT_EQ(step.nArrowImage, HEADERIMG_DESCENDING);
    EXPECT_EQ(step.nClearArrowIndex, -1);

    // A refill sorts the same way again.
    s.PrepareResort();
    step = s.ColumnClick(s.m_nSortColumn, kHeader);
    EXPECT_FALSE(step.bAscending);
    EXPECT_EQ(step.nArrowImage, HEADERIMG_DESCENDING);

    step = s.ColumnClick(4, kHeader); // Path
    EXPECT_TRUE(step.bAscending);
    EXPECT_EQ(step.nClearArrowIndex, 3);
    EXPECT_EQ(step.nArrowIndex, 4);
    EXPECT_EQ(s.GetSortColumnKey(kHeader), COLKEY_PATH);

    step = s.ColumnClick(1, kHeader); // Member/Group: arrow off Path, none on it
    EXPECT_EQ(step.nClearArrowIndex, 4);
    EXPECT_EQ(step.nArrowIndex, -1);
    EXPECT_EQ(step.nColumnKey, COLKEY_MEMBERGROUP);
}

TEST(ListSort, NoSortColumnSortsNothing)
{
    CListSortState s;
    s.ColumnClick(3, kHeader);
    s.m_nSortColumn = -1; // the sort column was hidden
    EXPECT_EQ(s.GetSortColumnKey(kHeader), -1);
    s.PrepareResort();
    auto step = s.ColumnClick(s.m_nSortColumn, kHeader);
    EXPECT_EQ(step.nColumnKey, -1);
    EXPECT_EQ(step.nArrowIndex, -1);
    EXPECT_EQ(s.m_nSortColumn, -1);
    // The refill left the direction as it was: the next sort descends.
    EXPECT_FALSE(s.m_bSortAscending);
    // An index past the header sorts nothing either.
    step = s.ColumnClick(9, kHeader);
    EXPECT_EQ(step.nColumnKey, -1);
    EXPECT_EQ(step.nArrowIndex, -1);
}

TEST(ListSort, HeaderItemsAndColumnKeys)
{
    EXPECT_EQ(GetColumnIndexOfKey(kHeader, COLKEY_NAME), 3);
    EXPECT_EQ(GetColumnIndexOfKey(kHeader, COLKEY_PORT), -1);
    EXPECT_EQ(GetColumnIndexOfKey(kHeader, -1), -1);
    EXPECT_EQ(GetColumnKeyAt(kHeader, 4), COLKEY_PATH);
    EXPECT_EQ(GetColumnKeyAt(kHeader, 5), -1);
    EXPECT_EQ(GetColumnKeyAt(kHeader, -1), -1);
}

TEST(ListSort, ByTypeMemberGroupAndId)
{
    CAdrData d;
    AddPcFax(d, 2, "p2");
    AddPcFaxGroup(d, 1, "pg1", {});
    AddServer(d, 3, "s3");
    AddEmail(d, 4, "e4");
    AddEmailGroup(d, 1, "eg1", {});
    AddFax(d, 9, "f9");
    AddFax(d, 1, "f1");
    AddFaxGroup(d, 2, "fg2", {});

    // Fax rows first, then e-mail, server and PC fax; ties by key: members
    // before groups, ascending IDs.
    EXPECT_EQ(Sorted(d, COLKEY_TYPE, true), (Keys{0x00010001, 0x00010009, 0x01000002, 0x00020004,
                                                  0x02000001, 0x00040003, 0x00080002, 0x08000001}));
    EXPECT_EQ(Sorted(d, COLKEY_TYPE, false),
              (Keys{0x00080002, 0x08000001, 0x00040003, 0x00020004, 0x02000001, 0x00010001,
                    0x00010009, 0x01000002}));
    EXPECT_EQ(Sorted(d, COLKEY_MEMBERGROUP, true),
              (Keys{0x00010001, 0x00010009, 0x00020004, 0x00040003, 0x00080002, 0x01000002,
                    0x02000001, 0x08000001}));
    // PC-fax rows show no ID and come first.
    EXPECT_EQ(Sorted(d, COLKEY_ID, true), (Keys{0x00080002, 0x08000001, 0x00010001, 0x02000001,
                                                0x01000002, 0x00040003, 0x00020004, 0x00010009}));
    EXPECT_EQ(Sorted(d, COLKEY_ID, false), (Keys{0x00010009, 0x00020004, 0x00040003, 0x01000002,
                                                 0x00010001, 0x02000001, 0x00080002, 0x08000001}));
}

TEST(ListSort, ByPortAndUpdatedOn)
{
    CAdrData d;
    AddServer(d, 1, "a", SERVER_TYPE_SMB, 445);
    AddServer(d, 2, "b", SERVER_TYPE_FTP, 21);
    AddFax(d, 1, "f");
    AddPcFax(d, 1, "new", "1", 1700000500);
    AddPcFax(d, 2, "never", "2", 0);
    AddPcFaxGroup(d, 1, "old", {}, 1600000000);
    AddPcFaxGroup(d, 2, "before-1970", {}, -100);

    EXPECT_EQ(Sorted(d, COLKEY_PORT, true), (Keys{0x00010001, 0x00080001, 0x00080002, 0x08000001,
                                                  0x08000002, 0x00040002, 0x00040001}));
    EXPECT_EQ(Sorted(d, COLKEY_UPDATED, true), (Keys{0x08000002, 0x00010001, 0x00040001, 0x00040002,
                                                     0x00080002, 0x08000001, 0x00080001}));
}

TEST(ListSort, ByTextColumns)
{
    CAdrData d;
    AddFax(d, 1, "Bert", "030");
    AddFax(d, 2, "anna", "020");
    AddEmail(d, 1, "Anna", "anna@example.com");
    AddFaxGroup(d, 1, "Nine", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    AddFaxGroup(d, 2, "Ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    AddServer(d, 1, "Ftp", SERVER_TYPE_FTP);
    AddServer(d, 2, "Smb", SERVER_TYPE_SMB);

    // Code point order here ("A" < "B" < "a"); equal names tie by key.
    EXPECT_EQ(
        Sorted(d, COLKEY_NAME, true, NODE_DEVICE),
        (Keys{0x00020001, 0x00010001, 0x00040001, 0x01000001, 0x00040002, 0x01000002, 0x00010002}));
    EXPECT_EQ(
        Sorted(d, COLKEY_NAME, false, NODE_DEVICE),
        (Keys{0x00010002, 0x01000002, 0x00040002, 0x01000001, 0x00040001, 0x00010001, 0x00020001}));
    // Member counts compare as text: "(10)" before "(9)".
    EXPECT_EQ(Sorted(d, COLKEY_INFO, true, NODE_FAX),
              (Keys{0x01000002, 0x01000001, 0x00010002, 0x00010001}));
    // Empty cells first; the FTP entry shows no share name and sorts with them.
    const Keys share = Sorted(d, COLKEY_SHARENAME, true, NODE_DEVICE);
    EXPECT_EQ(share.back(), 0x00040002u);
    EXPECT_EQ(Sorted(d, COLKEY_FAXNUMBER, true, NODE_FAX),
              (Keys{0x01000001, 0x01000002, 0x00010002, 0x00010001}));
}

TEST(ListSort, OddInputs)
{
    CAdrData d;
    AddFax(d, 1, "b");
    AddFax(d, 2, "a");
    const Keys keys = RowKeys(d);
    const CTextCollator collator(std::locale::classic());
    const CListSorter byName(d, COLKEY_NAME, true, keys, collator);
    EXPECT_LT(byName.CompareItems(0x00010002, 0x00010001), 0);
    EXPECT_GT(byName.CompareItems(0x00010001, 0x00010002), 0);
    EXPECT_EQ(byName.CompareItems(0x00010001, 0x00010001), 0);
    // A key the sorter was not given counts as a missing entry: empty name.
    EXPECT_LT(byName.CompareItems(0x00010050, 0x00010002), 0);
    // Type, Member/Group and ID come from the key, given or not.
    const CListSorter byTypeDown(d, COLKEY_TYPE, false, keys, collator);
    EXPECT_LT(byTypeDown.CompareItems(0x00020050, 0x00010002), 0);

    for (int column : {13, 0xFFFF, -1})
    {
        const CListSorter none(d, column, true, keys, collator);
        EXPECT_EQ(none.CompareItems(0x00010001, 0x00010002), 0) << column;
        EXPECT_EQ(none.CompareItems(0x00010002, 0x00010001), 0) << column;
        // Rows that compare equal keep their order.
        std::vector<CListRow> rows = BuildListRows(d, NODE_ROOT);
        std::swap(rows[0], rows[1]);
        none.Sort(rows);
        EXPECT_EQ(rows[0].dwKey, 0x00010002u) << column;
    }
}
