/*
 * Checks the detail builders, which fill a wxArrayString with alternating caption and value
 * entries for the book entry a key names. Each test builds a small book with the ViewTestBook
 * helpers, calls one builder and compares the whole array. Ids show as three digits. Lists of
 * groups or members follow a caption, with an empty caption before each further item, and are
 * ordered by name. A failed lookup returns false and leaves the array as it was.
 */
#include "ViewTestBook.h"
#include "res/StringIds.h"
#include "res/StringTable.h"
#include "views/core/DetailTexts.h"
#include "views/core/TextCollator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Copies into a vector so one EXPECT_EQ compares the whole sequence.
std::vector<wxString> Pairs(const wxArrayString& a)
{
    return std::vector<wxString>(a.begin(), a.end());
}

using Texts = std::vector<wxString>;
} // namespace

TEST(DetailTexts, FaxSpeedDialWithGroupsSortedByName)
{
    CAdrData d;
    AddFax(d, 12, "Carl", "555");
    AddFaxGroup(d, 2, "Sales", {12});
    AddFaxGroup(d, 1, "Office", {3, 12});
    AddFaxGroup(d, 3, "Other", {3});
    wxArrayString pairs;
    // Key 0x0001000C finds fax 12, shown as "012"; Office (id 1) comes before Sales (id 2) by name
    // though Sales was added first, and Other, which does not list 12, is left out.
    ASSERT_TRUE(GetFaxMemberDetail(d, pairs, 0x0001000C));
    EXPECT_EQ(Pairs(pairs), (Texts{"ID : ", "012", "Name : ", "Carl", "Fax Number : ", "555",
                                   "Groups:", "001. Office", "", "002. Sales"}));
}

TEST(DetailTexts, EntriesWithoutListsStopAtTheirOwnFields)
{
    CAdrData d;
    AddFax(d, 1, "Solo", "0123");
    AddFaxGroup(d, 5, "Empty", {});
    AddEmail(d, 2, "Mia", "mia@example.com");
    AddEmailGroup(d, 3, "Nobody", {});
    struct Case
    {
        AdrEntryKey key;
        Texts pairs;
    };
    // Single entries and groups without members end after their own fields, with no list caption.
    for (const Case& c : {
             Case{0x00010001, {"ID : ", "001", "Name : ", "Solo", "Fax Number : ", "0123"}},
             Case{0x01000005, {"ID : ", "005", "Group Name : ", "Empty"}},
             Case{0x00020002,
                  {"ID : ", "002", "Name : ", "Mia", "E-mail Address : ", "mia@example.com"}},
             Case{0x02000003, {"ID : ", "003", "Group Name : ", "Nobody"}},
         })
    {
        wxArrayString pairs;
        ASSERT_TRUE(GetEntryDetail(d, pairs, c.key)) << c.key;
        EXPECT_EQ(Pairs(pairs), c.pairs) << c.key;
    }
}

TEST(DetailTexts, GroupMembersWithTheirNumbers)
{
    CAdrData d;
    AddFax(d, 3, "Eve", "0123");
    AddFax(d, 9, "Adam", "0999");
    // Members are listed by name, not in the group's order {9, 3}, each with its number or address
    // in parentheses.
    AddFaxGroup(d, 1, "G", {9, 3});
    AddEmail(d, 4, "Zed", "z@example.com");
    AddEmailGroup(d, 2, "E", {4});
    wxArrayString fax, email;
    ASSERT_TRUE(GetFaxGroupDetail(d, fax, 0x01000001));
    EXPECT_EQ(Pairs(fax), (Texts{"ID : ", "001", "Group Name : ", "G",
                                 "Members:", "009. Adam (0999)", "", "003. Eve (0123)"}));
    ASSERT_TRUE(GetEmailGroupDetail(d, email, 0x02000002));
    EXPECT_EQ(Pairs(email), (Texts{"ID : ", "002", "Group Name : ", "E",
                                   "Members:", "004. Zed (z@example.com)"}));
}

TEST(DetailTexts, StaleMemberIdsHideNothing)
{
    // Group 1 lists member 2, which has no entry, before the real ones.
    CAdrData d;
    AddFax(d, 5, "Real");
    AddFax(d, 1, "First");
    // Member 2 has no entry and is skipped without hiding the others; both faxes show 0123, though
    // no number is passed here.
    AddFaxGroup(d, 1, "Office", {1, 2, 5});
    wxArrayString group, member;
    ASSERT_TRUE(GetFaxGroupDetail(d, group, 0x01000001));
    EXPECT_EQ(Pairs(group), (Texts{"ID : ", "001", "Group Name : ", "Office",
                                   "Members:", "001. First (0123)", "", "005. Real (0123)"}));
    ASSERT_TRUE(GetFaxMemberDetail(d, member, 0x00010005));
    EXPECT_EQ(member.Last(), "001. Office");
}

TEST(DetailTexts, ServerShowsShareNameOnlyForSmbAndNeverThePassword)
{
    CAdrData d;
    AddServer(d, 1, "Smb", SERVER_TYPE_SMB, 445);
    AddServer(d, 2, "Ftp", SERVER_TYPE_FTP, 21);
    wxArrayString smb, ftp;
    // Only the SMB server gets the Share Name pair; the FTP one goes straight from address to
    // path.
    ASSERT_TRUE(GetServerDetail(d, smb, 0x00040001));
    ASSERT_TRUE(GetServerDetail(d, ftp, 0x00040002));
    EXPECT_EQ(Pairs(smb), (Texts{"ID : ", "001", "Name : ", "Smb", "Server Name / IP Address : ",
                                 "files.local", "Share Name : ", "scans", "Path : ", "in",
                                 "Login Name : ", "scanner", "Port Number : ", "445"}));
    EXPECT_EQ(Pairs(ftp),
              (Texts{"ID : ", "002", "Name : ", "Ftp", "Server Name / IP Address : ", "files.local",
                     "Path : ", "in", "Login Name : ", "scanner", "Port Number : ", "21"}));
    for (const wxArrayString* a : {&smb, &ftp})
        for (const wxString& s : *a)
            EXPECT_EQ(s.Find("do-not-show"), wxNOT_FOUND);
}

TEST(DetailTexts, PcFaxEntriesShowNoIds)
{
    CAdrData d;
    AddPcFax(d, 1, "Ina", "555");
    AddPcFax(d, 2, "Bo", "777");
    AddPcFaxGroup(d, 7, "Team", {1, 2}, 1700000000);
    wxArrayString member, group;
    ASSERT_TRUE(GetPcFaxMemberDetail(d, member, 0x00080001));
    // Pc-fax pairs carry no ID pair, and a member's group list shows bare names.
    EXPECT_EQ(Pairs(member), (Texts{"Name : ", "Ina", "Updated On : ", "", "Fax Number : ", "555",
                                    "Groups:", "Team"}));
    ASSERT_TRUE(GetPcFaxGroupDetail(d, group, 0x08000007));
    // Eight entries: name, date, then the members, Bo before Ina by name; the date's text is not
    // compared, only that it is not empty.
    ASSERT_EQ(group.size(), 8u);
    EXPECT_EQ(group[0], "Group Name : ");
    EXPECT_EQ(group[2], "Updated On : ");
    EXPECT_FALSE(group[3].empty());
    EXPECT_EQ(Pairs(group).back(), "Ina (555)");
    EXPECT_EQ(group[5], "Bo (777)");
}

TEST(DetailTexts, MissingEntryLeavesThePairsAlone)
{
    CAdrData d;
    AddFax(d, 1, "A");
    AddPcFaxGroup(d, 1, "P", {});
    wxArrayString pairs;
    pairs.Add("kept");
    // Each builder looks only at its own kind, whatever kind the key names.
    EXPECT_FALSE(GetFaxMemberDetail(d, pairs, 0x00010002));
    EXPECT_FALSE(GetEmailMemberDetail(d, pairs, 0x00020001));
    EXPECT_FALSE(GetFaxGroupDetail(d, pairs, 0x01000001));
    EXPECT_FALSE(GetServerDetail(d, pairs, 0x00040001));
    EXPECT_FALSE(GetPcFaxMemberDetail(d, pairs, 0x00080001));
    EXPECT_FALSE(GetEmailGroupDetail(d, pairs, 0x02000001));
    EXPECT_FALSE(GetEntryDetail(d, pairs, 0));
    EXPECT_FALSE(GetEntryDetail(d, pairs, 0x00100001)); // subject and body: no row
    EXPECT_EQ(Pairs(pairs), Texts{"kept"});
    // GetEntryDetail does find pc-fax group 1 from its key, so the failures above come from kind
    // and id; "kept" was checked before this call appends.
    EXPECT_TRUE(GetEntryDetail(d, pairs, 0x08000001));
}

TEST(DetailTexts, MissingCaptionsLeaveBareSeparators)
{
    VlrSetStringTable({{IDS_COLUMN_ID, "ID"}}); // no "Name", no "Groups:"
    CAdrData d;
    AddFax(d, 1, "A");
    AddFaxGroup(d, 1, "G", {1});
    wxArrayString pairs;
    const bool found = GetFaxMemberDetail(d, pairs, 0x00010001);
    // Reset before the ASSERT, which returns early on failure and would leave the short table to
    // later tests.
    VlrSetStringTable({});
    ASSERT_TRUE(found);
    // Missing captions become empty, leaving " : " before values and an empty caption before the
    // group list.
    EXPECT_EQ(Pairs(pairs), (Texts{"ID : ", "001", " : ", "A", " : ", "0123", "", "001. G"}));
}

TEST(DetailTexts, SortKeepsGatheredOrderForEqualNames)
{
    const CTextCollator c(std::locale::classic());
    std::vector<_DETAILSORTIF> items = {
        {4, "Sales", ""}, {1, "Office", ""}, {2, "Sales", ""}, {3, L"\xFF33\x61les", ""}};
    // Full-width S sorts with S, so ids 4, 2 and 3 follow Office's 1 in the order they came.
    SortDetailList(items, c);
    std::vector<WORD> ids;
    for (const auto& i : items)
        ids.push_back(i.wID);
    // Full-width S equals S; equal names stay as they came.
    EXPECT_EQ(ids, (std::vector<WORD>{1, 4, 2, 3}));

    std::vector<_DETAILSORTIF> none;
    wxArrayString pairs;
    // An empty list adds nothing, not even its caption.
    AppendDetailList(none, pairs, IDS_GROUPS, true);
    EXPECT_TRUE(pairs.empty());
}
