/*
 * Turns address book entries into the rows the entry list shows, and checks which rows each tree
 * node lists and in what order. A row comes either straight from an entry object or from a key
 * looked up in a `CAdrData`. The row carries the key, an image, a group flag and one cell text per
 * column key. The Type and Member/Group cells, the group member counts and the column titles come
 * from the string table, so their texts depend on what `VlrSetStringTable` has loaded.
 * `GetRowHighlightIndex` maps a key to the kind index that the document's change state is asked
 * for.
 */
#include "ViewTestBook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/core/ListRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Type and Member/Group cells begin with these three blanks; `MissingStringsGiveEmptyTexts` loads
// `IDS_BLANKS` with the same text, so the expected cells are built by appending to this constant.
const wxString kBlanks = "   ";

// Keeps the rows' order, so a test that compares against a list of keys checks the order the rows
// were built in, not only which rows are present.
std::vector<AdrEntryKey> KeysOf(const std::vector<CListRow>& rows)
{
    std::vector<AdrEntryKey> keys;
    for (const CListRow& r : rows)
        keys.push_back(r.dwKey);
    return keys;
}

// One entry of every kind, with distinct IDs per kind.
void FillOneOfEach(CAdrData& d)
{
    // Each group holds the one member of its own kind, so every group row's Info cell shows "(1)".
    AddFax(d, 7, "Anna", "0123");
    AddEmail(d, 3, "Bert", "bert@example.com");
    AddServer(d, 2, "Scans", SERVER_TYPE_SMB, 445);
    AddPcFax(d, 40, "Carl", "555");
    AddFaxGroup(d, 1, "Office", {7});
    AddEmailGroup(d, 4, "Team", {3});
    AddPcFaxGroup(d, 9, "Home", {40});
}
} // namespace

TEST(ListRows, FaxSpeedDialRow)
{
    CAdrMemberAioFax e;
    e.SetId(7);
    e.SetName("Anna");
    e.m_strFaxNumber = "0123";
    const CListRow row = MakeListRow(e);
    // The key holds the kind in its upper word and the ID in its lower word: fax kind 0x0001, ID
    // 7. The ID cell pads to three digits ("007"), and the Info cell repeats the fax number.
    EXPECT_EQ(row.dwKey, 0x00010007u);
    EXPECT_EQ(row.GetCell(COLKEY_TYPE), kBlanks + "Fax");
    EXPECT_EQ(row.nImage, LISTIMG_FAX);
    EXPECT_FALSE(row.bGroup);
    EXPECT_EQ(row.GetCell(COLKEY_MEMBERGROUP), "");
    EXPECT_EQ(row.GetCell(COLKEY_ID), "007");
    EXPECT_EQ(row.GetCell(COLKEY_NAME), "Anna");
    EXPECT_EQ(row.GetCell(COLKEY_INFO), "0123");
    EXPECT_EQ(row.GetCell(COLKEY_FAXNUMBER), "0123");
    // Columns that belong to other kinds stay empty on a fax row rather than being left out of
    // `arrCells`.
    for (WORD k : {COLKEY_UPDATED, COLKEY_EMAIL, COLKEY_SERVER, COLKEY_SHARENAME, COLKEY_PATH,
                   COLKEY_LOGIN, COLKEY_PORT})
        EXPECT_EQ(row.GetCell(k), "") << k;
}

TEST(ListRows, EveryKindFromTheBook)
{
    CAdrData d;
    FillOneOfEach(d);
    struct Case
    {
        AdrEntryKey key;
        wxString type;
        int image;
        bool group;
        wxString id;
        wxString info;
    };
    for (const Case& c : {
             // Worked keys: 0x00080028 is PC fax 40 (0x28), and group keys set a bit in the upper
             // byte, as in 0x01000001 for fax group 1. PC-fax rows show only the blanks as their
             // Type and an empty ID. The server's Info cell is its Server cell ("files.local"),
             // and each group's Info cell is its member count.
             Case{0x00010007, kBlanks + "Fax", LISTIMG_FAX, false, "007", "0123"},
             Case{0x00020003, kBlanks + "E-mail", LISTIMG_EMAIL, false, "003", "bert@example.com"},
             Case{0x00040002, kBlanks + "Server", LISTIMG_SERVER, false, "002", "files.local"},
             Case{0x00080028, kBlanks, LISTIMG_PCFAX, false, "", "555"},
             Case{0x01000001, kBlanks + "Fax", LISTIMG_FAX, true, "001", "(1)"},
             Case{0x02000004, kBlanks + "E-mail", LISTIMG_EMAIL, true, "004", "(1)"},
             Case{0x08000009, kBlanks, LISTIMG_PCFAX, true, "", "(1)"},
         })
    {
        SCOPED_TRACE(c.key);
        CListRow row;
        ASSERT_TRUE(MakeListRow(d, c.key, row));
        EXPECT_EQ(row.dwKey, c.key);
        EXPECT_EQ(row.GetCell(COLKEY_TYPE), c.type);
        EXPECT_EQ(row.nImage, c.image);
        EXPECT_EQ(row.bGroup, c.group);
        EXPECT_EQ(row.GetCell(COLKEY_MEMBERGROUP), c.group ? kBlanks + "Group" : "");
        EXPECT_EQ(row.GetCell(COLKEY_ID), c.id);
        EXPECT_EQ(row.GetCell(COLKEY_INFO), c.info);
        EXPECT_EQ(GetEntryColumnText(d, c.key, COLKEY_INFO), c.info);
    }

    // These keys have no entry in the book: fax 8, fax group 2, zero, and two upper words that
    // match no kind here. `MakeListRow` returns false and leaves the passed row as it was, which
    // the dwKey of 99 shows.
    CListRow untouched;
    untouched.dwKey = 99;
    for (AdrEntryKey missing : {0x00010008u, 0x01000002u, 0u, 0x00100001u, 0x00030001u})
    {
        EXPECT_FALSE(MakeListRow(d, missing, untouched)) << missing;
        EXPECT_EQ(GetEntryColumnText(d, missing, COLKEY_NAME), "") << missing;
    }
    EXPECT_EQ(untouched.dwKey, 99u);
    // `COLKEY_COUNT` is not one of the texts `GetEntryColumnText` produces, so even an existing
    // entry gives "" for it.
    EXPECT_EQ(GetEntryColumnText(d, 0x00010007, COLKEY_COUNT), "");
}

TEST(ListRows, FaxGroupOfTwelveMembers)
{
    CAdrData d;
    AddFaxGroup(d, 2, "Sales", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    CListRow row;
    ASSERT_TRUE(MakeListRow(d, 0x01000002, row));
    EXPECT_EQ(row.GetCell(COLKEY_TYPE), kBlanks + "Fax");
    EXPECT_EQ(row.nImage, LISTIMG_FAX);
    EXPECT_EQ(row.GetCell(COLKEY_MEMBERGROUP), kBlanks + "Group");
    EXPECT_TRUE(row.bGroup);
    // The member count shows in parentheses with no padding: 12 members give "(12)".
    EXPECT_EQ(row.GetCell(COLKEY_INFO), "(12)");
    EXPECT_EQ(row.GetCell(COLKEY_NAME), "Sales");
}

TEST(ListRows, ServerCells)
{
    CAdrData d;
    AddServer(d, 1, "Smb", SERVER_TYPE_SMB, 139);
    AddServer(d, 2, "Ftp", SERVER_TYPE_FTP, 21);
    CListRow smb, ftp;
    ASSERT_TRUE(MakeListRow(d, 0x00040001, smb));
    ASSERT_TRUE(MakeListRow(d, 0x00040002, ftp));
    EXPECT_EQ(smb.GetCell(COLKEY_SHARENAME), "scans");
    EXPECT_EQ(smb.GetCell(COLKEY_SERVER), "files.local");
    EXPECT_EQ(smb.GetCell(COLKEY_PATH), "in");
    EXPECT_EQ(smb.GetCell(COLKEY_LOGIN), "scanner");
    EXPECT_EQ(smb.GetCell(COLKEY_PORT), "139");
    // An FTP entry keeps its old share name but shows none.
    EXPECT_EQ(ftp.GetCell(COLKEY_SHARENAME), "");
    EXPECT_EQ(GetEntryColumnText(d, 0x00040002, COLKEY_SHARENAME), "");
    EXPECT_EQ(ftp.GetCell(COLKEY_PORT), "21");
    // Every cell of both server rows is checked, so hidden text cannot leak into a column these
    // asserts do not name.
    for (const CListRow* r : {&smb, &ftp})
        for (const wxString& cell : r->arrCells)
            EXPECT_EQ(cell.Find("do-not-show"), wxNOT_FOUND);
}

// A PC fax added without a timestamp shows an empty Updated cell, and one with a timestamp shows a
// non-empty one. A group with the same timestamp must format to the same text as the member. An
// empty group shows "(0)".
TEST(ListRows, PcFaxRowsShowUpdatedOnAndNoId)
{
    CAdrData d;
    AddPcFax(d, 1, "Never");
    AddPcFax(d, 2, "Once", "1", 1700000000);
    AddPcFaxGroup(d, 3, "G", {}, 1700000000);
    CListRow never, once, group;
    ASSERT_TRUE(MakeListRow(d, 0x00080001, never));
    ASSERT_TRUE(MakeListRow(d, 0x00080002, once));
    ASSERT_TRUE(MakeListRow(d, 0x08000003, group));
    EXPECT_EQ(never.GetCell(COLKEY_ID), "");
    EXPECT_EQ(never.GetCell(COLKEY_UPDATED), "");
    EXPECT_FALSE(once.GetCell(COLKEY_UPDATED).empty());
    EXPECT_EQ(group.GetCell(COLKEY_UPDATED), once.GetCell(COLKEY_UPDATED));
    EXPECT_EQ(group.GetCell(COLKEY_INFO), "(0)");
}

TEST(ListRows, MissingStringsGiveEmptyTexts)
{
    VlrSetStringTable({{IDS_BLANKS, "   "}}); // only the blanks
    CAdrData d;
    AddFaxGroup(d, 1, "G", {});
    CListRow row;
    // The result is stored and the table is reset before any ASSERT. An early return from a failed
    // ASSERT would otherwise leave the reduced table loaded for later tests.
    const bool found = MakeListRow(d, 0x01000001, row);
    VlrSetStringTable({});
    ASSERT_TRUE(found);
    EXPECT_EQ(row.GetCell(COLKEY_TYPE), kBlanks);
    EXPECT_EQ(row.GetCell(COLKEY_MEMBERGROUP), kBlanks);
    // With no strings but the blanks, the member count text becomes "" rather than "(0)", and the
    // Type and Member/Group cells shrink to the bare blanks.
    EXPECT_EQ(row.GetCell(COLKEY_INFO), "");
}

TEST(ListRows, RefillOrderPerNode)
{
    CAdrData d;
    AddFax(d, 2, "f2");
    AddFax(d, 1, "f1");
    AddFaxGroup(d, 6, "fg6", {});
    AddEmail(d, 20, "e20");
    AddEmailGroup(d, 1, "eg1", {});
    AddServer(d, 5, "s5");
    AddPcFax(d, 500, "p500");
    AddPcFax(d, 3, "p3");
    AddPcFaxGroup(d, 1, "pg1", {});

    // Expected order for the root: PC-fax groups, PC-fax members, servers, e-mail groups, e-mail
    // members, fax groups, fax members. Within each kind IDs ascend: fax 1 comes before fax 2
    // although fax 2 was added first, and 0x000801F4 (PC fax 500) comes last.
    const std::vector<AdrEntryKey> all = {0x08000001, 0x00080003, 0x000801F4,
                                          0x00040005, 0x02000001, 0x00020014,
                                          0x01000006, 0x00010001, 0x00010002};
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_ROOT)), all);
    // `NODE_NONE` and the unknown node 42 list the same rows as the root.
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_NONE)), all);
    EXPECT_EQ(KeysOf(BuildListRows(d, 42)), all);
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_FAX)),
              (std::vector<AdrEntryKey>{0x01000006, 0x00010001, 0x00010002}));
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_EMAIL)),
              (std::vector<AdrEntryKey>{0x02000001, 0x00020014}));
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_SERVER)), (std::vector<AdrEntryKey>{0x00040005}));
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_PCFAX)),
              (std::vector<AdrEntryKey>{0x08000001, 0x00080003, 0x000801F4}));
    // `NODE_DEVICE` lists every kind except the PC-fax ones, in the same order as the root.
    EXPECT_EQ(KeysOf(BuildListRows(d, NODE_DEVICE)),
              (std::vector<AdrEntryKey>{0x00040005, 0x02000001, 0x00020014, 0x01000006, 0x00010001,
                                        0x00010002}));

    CAdrData empty;
    EXPECT_TRUE(BuildListRows(empty, NODE_ROOT).empty());
}

TEST(ListRows, ColumnTitlesPerNode)
{
    struct Case
    {
        WORD node;
        unsigned id;
        unsigned info;
    };
    // Only the fax, e-mail, server and PC-fax nodes get their own titles. The device node, the
    // root, `NODE_NONE` and 0 all fall back to the generic ID and Info titles.
    for (const Case& c :
         {Case{NODE_FAX, IDS_TITLE_SPEED_DIAL, IDS_FAX_NUMBER},
          Case{NODE_EMAIL, IDS_ADDRESS_ID, IDS_EMAIL_ADDRESS},
          Case{NODE_SERVER, IDS_ADDRESS_ID, IDS_SERVER_NAME},
          Case{NODE_PCFAX, IDS_COLUMN_ID, IDS_FAX_NUMBER},
          Case{NODE_DEVICE, IDS_COLUMN_ID, IDS_TITLE_INFO},
          Case{NODE_ROOT, IDS_COLUMN_ID, IDS_TITLE_INFO},
          Case{NODE_NONE, IDS_COLUMN_ID, IDS_TITLE_INFO}, Case{0, IDS_COLUMN_ID, IDS_TITLE_INFO}})
    {
        const CNodeColumnTitles t = GetNodeColumnTitles(c.node);
        EXPECT_EQ(t.nIdTitle, c.id) << c.node;
        EXPECT_EQ(t.nInfoTitle, c.info) << c.node;
    }
    // Checks that the title's string ID resolves through the default table, which is back in place
    // after the reset above.
    EXPECT_EQ(VlrLoadString(GetNodeColumnTitles(NODE_FAX).nIdTitle), "Speed Dial");
}

// The document's change state is asked for these kinds only (the list's
// drawing of marked rows is shown in the list's own tests).
TEST(ListRows, ChangeStateKindIndexForDeviceKindsButEmailGroups)
{
    struct Case
    {
        AdrEntryKey key;
        int index;
    };
    // Fax, e-mail, server and fax-group keys map to 0, 1, 2 and 4. E-mail groups, both PC-fax
    // kinds and the zero key give -1.
    for (const Case& c :
         {Case{0x00010007, 0}, Case{0x00020003, 1}, Case{0x00040002, 2}, Case{0x01000001, 4},
          Case{0x02000004, -1}, Case{0x00080028, -1}, Case{0x08000009, -1}, Case{0, -1}})
        EXPECT_EQ(GetRowHighlightIndex(c.key), c.index) << c.key;
}
