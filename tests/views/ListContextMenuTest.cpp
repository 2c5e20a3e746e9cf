// What the entry list's context menu for selected rows offers: Edit and
// Copy, and the groups and members of the "Current Membership" popup.
#include "views/core/ListContextMenu.h"

#include "ViewTestBook.h"

#include <gtest/gtest.h>

namespace
{
using Keys = std::vector<AdrEntryKey>;
using Ids = std::vector<WORD>;

constexpr AdrEntryKey Key(WORD kind, WORD id)
{
    return MakeAdrEntryKey(kind, id);
}

// Each test gets a fresh book from the constructor.
class ListContextMenu : public ::testing::Test
{
protected:
    ListContextMenu()
    {
        // The fax groups are added as 5 then 2, so the expected {2, 5} shows the popup sorts
        // groups by ID, not by insertion. Only group 2 has a member (fax 1).
        AddFax(m_book, 1, "Anna");
        AddFax(m_book, 3, "Bert");
        AddFaxGroup(m_book, 5, "R&D", {});
        AddFaxGroup(m_book, 2, "Sales", {1});
        AddEmail(m_book, 4, "Cleo");
        AddEmail(m_book, 6, "Dora");
        AddEmailGroup(m_book, 1, "All", {});
        AddServer(m_book, 1, "Scans");
        AddPcFax(m_book, 8, "Egon");
        AddPcFaxGroup(m_book, 300, "Office", {});
    }

    CAdrData m_book;
};
} // namespace

TEST_F(ListContextMenu, SelectionDecidesEditCopyAndThePopup)
{
    struct Case
    {
        const char* what;
        Keys keys;
        bool edit, copy;
        int kind;
        Ids members, groups;
    };
    // For fax 1, both fax groups are listed although it belongs only to group 2. Two e-mail rows
    // keep Copy but lose Edit, and a fax beside its own group disables both.
    const Case cases[] = {
        // Every group of the kind is listed, by ascending ID, member or not.
        {"fax speed dial", {Key(ADRK_AIOFAX, 1)}, true, true, 0x10000, {1}, {2, 5}},
        {"server entry", {Key(ADRK_AIOSERVER, 1)}, true, true, 0x40000, {}, {}},
        {"group row", {Key(ADRK_AIOFAXGROUP, 2)}, true, true, 0, {}, {}},
        {"two e-mail addresses",
         {Key(ADRK_AIOEMAIL, 4), Key(ADRK_AIOEMAIL, 6)},
         false,
         true,
         0x20000,
         {4, 6},
         {1}},
        {"member and its own kind's group",
         {Key(ADRK_AIOFAX, 1), Key(ADRK_AIOFAXGROUP, 2)},
         false,
         false,
         0,
         {},
         {}},
        {"two groups of one kind",
         {Key(ADRK_AIOFAXGROUP, 2), Key(ADRK_AIOFAXGROUP, 5)},
         false,
         true,
         0,
         {},
         {}},
        // Fax and PC-fax speed dials copy together; the last row's kind
        // takes the popup and only its members join.
        {"fax then PC fax",
         {Key(ADRK_AIOFAX, 1), Key(ADRK_PCFAX, 8), Key(ADRK_AIOFAX, 3)},
         false,
         true,
         0x10000,
         {1, 3},
         {2, 5}},
        {"PC fax last",
         {Key(ADRK_AIOFAX, 1), Key(ADRK_PCFAX, 8)},
         false,
         true,
         0x80000,
         {8},
         {300}},
        {"fax and e-mail", {Key(ADRK_AIOFAX, 1), Key(ADRK_AIOEMAIL, 4)}, false, false, 0, {}, {}},
        {"two servers",
         {Key(ADRK_AIOSERVER, 1), Key(ADRK_AIOSERVER, 1)},
         false,
         true,
         0x40000,
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CListMenuPlan plan = PlanSelectionMenu(m_book, c.keys);
        EXPECT_TRUE(plan.bShow);
        EXPECT_EQ(plan.bEditEnabled, c.edit);
        EXPECT_EQ(plan.bCopyEnabled, c.copy);
        // `m_nMenuKind` is compared only where groups are expected; for the other rows the table's
        // kind is not asserted.
        if (!c.groups.empty())
        {
            EXPECT_EQ(plan.m_nMenuKind, c.kind);
        }
        EXPECT_EQ(plan.m_arrMenuMemberIds, c.members);
        EXPECT_EQ(plan.m_arrMenuGroupIds, c.groups);
        // The popup follows the group list alone: the server row has a kind and no groups, so it
        // gets no popup.
        EXPECT_EQ(plan.HasMembershipPopup(), !c.groups.empty());
    }
}

TEST_F(ListContextMenu, RowsOutOfStepWithTheBookGiveNoMenu)
{
    // Fax 42 and e-mail 42 are not in the book, so one stale row among valid ones hides the whole
    // menu. The raw key 0x5 has an upper word naming no kind, and the last selection is empty.
    for (const Keys& keys :
         {Keys{Key(ADRK_AIOFAX, 42)}, Keys{Key(ADRK_AIOEMAIL, 4), Key(ADRK_AIOEMAIL, 42)},
          Keys{Key(ADRK_AIOFAX, 1), 0x5}, Keys{}})
        EXPECT_FALSE(PlanSelectionMenu(m_book, keys).bShow);
}

TEST_F(ListContextMenu, CommandsNameTheListedGroupsByKey)
{
    const CListMenuPlan plan = PlanSelectionMenu(m_book, {Key(ADRK_AIOFAX, 1)});
    ASSERT_EQ(plan.m_arrMenuGroupNames.size(), 2u);
    EXPECT_EQ(plan.m_arrMenuGroupNames[0], "Sales");
    // `MenuLabelOfName` doubles '&' so "R&D" shows literally instead of marking a menu
    // accelerator.
    EXPECT_EQ(MenuLabelOfName(plan.m_arrMenuGroupNames[1]), "R&&D");
    // Command IDs count from `ID_MEMBERSHIP_FIRST` in listed order. Anything before the first or
    // past the last listed group gives key 0.
    EXPECT_EQ(plan.GetGroupKeyOfCommand(ID_MEMBERSHIP_FIRST), Key(ADRK_AIOFAXGROUP, 2));
    EXPECT_EQ(plan.GetGroupKeyOfCommand(ID_MEMBERSHIP_FIRST + 1), Key(ADRK_AIOFAXGROUP, 5));
    EXPECT_EQ(plan.GetGroupKeyOfCommand(ID_MEMBERSHIP_FIRST + 2), 0u);
    EXPECT_EQ(plan.GetGroupKeyOfCommand(ID_MEMBERSHIP_FIRST - 1), 0u);

    const CListMenuPlan pcFax = PlanSelectionMenu(m_book, {Key(ADRK_PCFAX, 8)});
    // For a PC-fax selection the command maps to a PC-fax group key, so the key's kind follows the
    // popup's kind.
    EXPECT_EQ(pcFax.GetGroupKeyOfCommand(ID_MEMBERSHIP_FIRST), Key(ADRK_PCFAXGROUP, 300));
}
