// Which selections may be dragged, which rows and nodes take them, and the
// marks a drag leaves behind.
#include "views/core/ListDragRules.h"

#include "data/AdrData.h"

#include <gtest/gtest.h>

namespace
{
using Keys = std::vector<AdrEntryKey>;

// Fax and Fax2, and Server and Server2, share a kind but differ in ID, so multi-row selections of
// one kind can be built.
constexpr AdrEntryKey Fax = MakeAdrEntryKey(ADRK_AIOFAX, 1);
constexpr AdrEntryKey Fax2 = MakeAdrEntryKey(ADRK_AIOFAX, 2);
constexpr AdrEntryKey Email = MakeAdrEntryKey(ADRK_AIOEMAIL, 1);
constexpr AdrEntryKey Server = MakeAdrEntryKey(ADRK_AIOSERVER, 1);
constexpr AdrEntryKey Server2 = MakeAdrEntryKey(ADRK_AIOSERVER, 2);
constexpr AdrEntryKey PcFax = MakeAdrEntryKey(ADRK_PCFAX, 7);
constexpr AdrEntryKey FaxGroup = MakeAdrEntryKey(ADRK_AIOFAXGROUP, 1);
constexpr AdrEntryKey EmailGroup = MakeAdrEntryKey(ADRK_AIOEMAILGROUP, 1);
constexpr AdrEntryKey PcFaxGroup = MakeAdrEntryKey(ADRK_PCFAXGROUP, 300);
} // namespace

// From the table: an empty selection is refused. One kind alone, or a member kind together with
// its own group kind, may be dragged. Fax with PC fax is refused, and a third kind such as a
// server spoils an otherwise valid pair.
TEST(ListDragRules, SelectionsOfOneKindMayBeDragged)
{
    struct Case
    {
        Keys keys;
        bool allowed;
    };
    const Case cases[] = {
        {{}, false},
        {{Email}, true},
        {{Fax, Fax2}, true},
        {{Fax, FaxGroup}, true},
        {{PcFaxGroup, PcFax}, true},
        {{Server, Server2}, true},
        {{Fax, Email}, false},
        {{Fax, PcFax}, false}, // although they may be copied together
        {{FaxGroup, EmailGroup}, false},
        {{Fax, PcFaxGroup}, false},
        {{Fax, Fax2, Server}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanDragSelection(c.keys), c.allowed) << ::testing::PrintToString(c.keys);
}

// A group row takes selections of members only. A fax group takes fax and PC-fax members, and a
// PC-fax group takes fax members. Any group in the selection, or a member row as target, refuses
// the drop.
TEST(ListDragRules, GroupRowsTakeTheirMemberKinds)
{
    struct Case
    {
        Keys keys;
        AdrEntryKey row;
        bool accepted;
    };
    const Case cases[] = {
        {{Fax, Fax2}, FaxGroup, true}, {{PcFax}, FaxGroup, true},
        {{Fax}, PcFaxGroup, true},     {{Email}, EmailGroup, true},
        {{Email}, FaxGroup, false},    {{Fax}, EmailGroup, false},
        {{FaxGroup}, FaxGroup, false}, {{Fax, FaxGroup}, FaxGroup, false},
        {{Server}, EmailGroup, false}, {{Fax}, Fax2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanDropOnGroup(c.keys, c.row), c.accepted)
            << ::testing::PrintToString(c.keys) << " on " << c.row;
}

// The root takes any selection that may be dragged. The fax node takes fax and PC-fax members but
// not a PC-fax group. `NODE_PCFAX` and `NODE_NONE` refuse even a plain fax.
TEST(ListDragRules, TreeNodesTakeTheKindsTheyList)
{
    struct Case
    {
        Keys keys;
        WORD node;
        bool accepted;
    };
    const Case cases[] = {
        {{Fax, FaxGroup}, NODE_ROOT, true}, {{PcFaxGroup}, NODE_ROOT, true},
        {{Server}, NODE_ROOT, true},        {{Server}, NODE_FAX, false},
        {{Fax, Fax2}, NODE_FAX, true},      {{PcFax}, NODE_FAX, true},
        {{PcFaxGroup}, NODE_FAX, false},    {{EmailGroup}, NODE_EMAIL, true},
        {{Fax}, NODE_EMAIL, false},         {{Server}, NODE_SERVER, true},
        {{Fax}, NODE_NONE, false},          {{Fax}, NODE_PCFAX, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanDropOnNode(c.keys, c.node), c.accepted)
            << ::testing::PrintToString(c.keys) << " on node " << c.node;
}

TEST(ListDragRules, ScrollsOnlyFromTheEdgeRowsTowardsHiddenRows)
{
    // Rows 10-19 visible of 30.
    EXPECT_EQ(DragScrollStep(10, 10, 10, 30), -1);
    // With rows 10 to 19 visible, only the top edge row (10) scrolls up (-1) and only the bottom
    // edge row (19) scrolls down (+1). Inner rows and -1, no row, give 0.
    EXPECT_EQ(DragScrollStep(19, 10, 10, 30), 1);
    EXPECT_EQ(DragScrollStep(15, 10, 10, 30), 0);
    EXPECT_EQ(DragScrollStep(-1, 10, 10, 30), 0);
    // At the ends of the list.
    EXPECT_EQ(DragScrollStep(0, 0, 10, 30), 0);
    // Row 0 with top 0 has nothing above, and row 29 with top 20 shows the last row, so neither
    // edge scrolls.
    EXPECT_EQ(DragScrollStep(29, 20, 10, 30), 0);
}

TEST(ListDragRules, EveryWayOutOfADragRemovesItsMark)
{
    CListDragState drag;
    int node = 0;
    const void* hFaxNode = &node;

    // A mixed selection never starts a drag. The state stays idle, and `End` on it reports no
    // target.
    EXPECT_FALSE(drag.Begin({Fax, Email}));
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(drag.End(), DRAG_TARGET_NONE);

    ASSERT_TRUE(drag.Begin({Fax, Fax2}));
    // A pointer is set here so that `End` can later be seen to reset it to 0.
    drag.SetPointer(5, 40);

    DragMarks m = drag.OverTree(hFaxNode, NODE_FAX);
    EXPECT_TRUE(m.bAccepted);
    EXPECT_EQ(m.hMarkNode, hFaxNode);
    EXPECT_EQ(drag.GetDropNodeType(), NODE_FAX);

    // Straight from the marked node onto a row that takes nothing.
    m = drag.OverList(3, Fax);
    // Moving from the tree to a list row hands back the previously marked node to unmark. Row 3 is
    // a fax row, which takes nothing, so no row is marked and the drop node type is cleared to 0.
    EXPECT_EQ(m.hUnmarkNode, hFaxNode);
    EXPECT_EQ(m.nMarkRow, -1);
    EXPECT_FALSE(m.bAccepted);
    EXPECT_EQ(drag.GetDropNodeType(), 0);

    m = drag.OverList(4, FaxGroup);
    EXPECT_TRUE(m.bAccepted);
    EXPECT_EQ(m.nMarkRow, 4);
    // An accepting group row becomes the drop target; its key is kept for the caller.
    EXPECT_EQ(drag.GetDropGroupKey(), FaxGroup);

    m = drag.OverOther();
    // Leaving the list unmarks the row and clears the drop group key.
    EXPECT_EQ(m.nUnmarkRow, 4);
    EXPECT_FALSE(m.bAccepted);
    EXPECT_EQ(drag.GetDropGroupKey(), 0u);

    m = drag.OverTree(nullptr, NODE_NONE);
    EXPECT_FALSE(m.bAccepted);

    // A release (or Esc, or a lost capture) over the group row.
    drag.OverList(4, FaxGroup);
    DragMarks end;
    // `End` reports the last accepted target and the mark to remove. The drop group key survives
    // so the caller can act on it after the drag, while the pointer resets. A second `End` reports
    // nothing.
    EXPECT_EQ(drag.End(&end), DRAG_TARGET_GROUP);
    EXPECT_EQ(end.nUnmarkRow, 4);
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(drag.GetDropGroupKey(), FaxGroup);
    EXPECT_EQ(drag.GetPointerX(), 0);
    EXPECT_EQ(drag.End(), DRAG_TARGET_NONE);

    ASSERT_TRUE(drag.Begin({Server}));
    // A new `Begin` drops the group key left by the previous drag.
    EXPECT_EQ(drag.GetDropGroupKey(), 0u);
    EXPECT_FALSE(drag.OverTree(hFaxNode, NODE_FAX).bAccepted);
    EXPECT_TRUE(drag.OverTree(hFaxNode, NODE_SERVER).bAccepted);
    EXPECT_EQ(drag.End(&end), DRAG_TARGET_NODE);
    // The fax node refuses a server, and the server node accepts it. `End` hands back the node
    // last marked, whatever its type.
    EXPECT_EQ(end.hUnmarkNode, hFaxNode);
}

TEST(ListDragRules, ChosenEntriesAreCopiedKindByKindWithoutShares)
{
    // Builds a source book with one fax, one PC fax, a PC-fax group holding it, and a server with
    // one share-data record.
    CAdrData source;
    CAdrMemberAioFax fax;
    fax.SetId(1);
    fax.SetName("Ann");
    source.SetAioFaxMember(&fax);
    CAdrMemberPcFax pcFax;
    pcFax.SetId(7);
    pcFax.SetName("Desk");
    source.SetPcFaxMember(&pcFax);
    CAdrGroupPcFax group;
    group.SetId(300);
    group.m_mapMembers.insert(7);
    source.SetPcFaxGroup(&group);
    CAdrMemberAioServer server;
    server.SetId(1);
    CAdrShareData share;
    share.m_wServerId = 1;
    source.SetAioServer(&server, &share);
    ASSERT_EQ(source.m_mapShareData.size(), 1u);

    CAdrData chosen;
    // Fax 2 has no entry behind it (gone since the row was drawn).
    EXPECT_TRUE(CopyEntriesOfKeys({Fax, Fax2, PcFax, PcFaxGroup, Server}, &source, &chosen));

    // Only keys with entries are copied. Fax2 is skipped, yet the call still returns true. The
    // server is copied without its share data, and kinds not chosen, such as e-mail, stay empty.
    EXPECT_EQ(chosen.m_mapAioFax.size(), 1u);
    EXPECT_EQ(chosen.m_mapAioFax.Lookup(1)->GetName(), "Ann");
    EXPECT_NE(chosen.m_mapPcFax.Lookup(7), nullptr);
    EXPECT_NE(chosen.m_mapPcFaxGroup.Lookup(300), nullptr);
    EXPECT_NE(chosen.m_mapAioServer.Lookup(1), nullptr);
    EXPECT_TRUE(chosen.m_mapShareData.empty());
    EXPECT_TRUE(chosen.m_mapAioEmail.empty());

    // A null source or a null target makes the copy fail.
    EXPECT_FALSE(CopyEntriesOfKeys({Fax}, nullptr, &chosen));
    EXPECT_FALSE(CopyEntriesOfKeys({Fax}, &source, nullptr));
}
