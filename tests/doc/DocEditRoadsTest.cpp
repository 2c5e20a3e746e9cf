// New and Edit of member entries through the document: the free ID, what one
// step records (the entry and the groups whose membership it changes), the
// device-modified flag, the tree node and the list's re-synchronisation.
#include "DocRoadFixture.h"
#include "res/StringIds.h"

namespace
{
using Ids = std::vector<WORD>;

// Walks every group and collects the IDs of those whose membership includes `id`, in the map's
// order. For the fax book's speed dial 9 this yields {1, 2}.
Ids GroupsHolding(const CAdrMap<CAdrGroupAioFax>& groups, WORD id)
{
    Ids out;
    for (const auto& [groupId, pGroup] : groups)
        if (pGroup->IsMember(id))
            out.push_back(groupId);
    return out;
}

// Extends the road fixture with a small fax book and a scripted fax dialog, so the New and Edit
// roads can be driven without a window.
class DocEditRoads : public DocRoadFixture
{
protected:
    // Speed dials 4, 5 and 9; group 1 holds 5 and 9, group 2 holds 9.
    void StartFaxBook()
    {
        Start(
            [](CAdrData& b)
            {
                for (WORD id : {4, 5, 9})
                {
                    auto fax = MakeFax(id, wxString::Format("F%d", id));
                    b.SetAioFaxMember(&fax);
                }
                // Speed dial 4 belongs to no group. This lets the tests tell an entry that joins
                // groups apart from one that moves between them.
                auto g1 = MakeGroup<CAdrGroupAioFax>(1, {5, 9}, "One");
                auto g2 = MakeGroup<CAdrGroupAioFax>(2, {9}, "Two");
                b.SetAioFaxGroup(&g1);
                b.SetAioFaxGroup(&g2);
            });
    }

    // The fax dialog's script: `edit` changes the entry, the groups become
    // `groups`.
    void FaxDialogAnswers(std::function<void(CAdrMemberAioFax&)> edit, Ids groups)
    {
        // The script always answers OK. Whatever it puts in `out` replaces the entry's groups.
        m_dialogs.faxMember = [edit, groups](const CAdrData&, CAdrMemberAioFax& e, Ids& out)
        {
            // A null `edit` hands the entry back untouched, which the OK-without-change test
            // needs.
            if (edit)
                edit(e);
            out = groups;
            return true;
        };
    }

    // Copies the stored entry out of the current snapshot and runs the edit road on that copy. If
    // the ID is missing, EXPECT_EQ fails the test but the road still runs on the empty entry.
    BOOL EditFax(WORD id)
    {
        CAdrMemberAioFax entry;
        EXPECT_EQ(Now().GetAioFaxMember(id, &entry), ADR_FOUND);
        return Roads().EditFaxMember(&entry);
    }
};
} // namespace

TEST_F(DocEditRoads, NewMemberTakesTheIdThatConfigAsksFor)
{
    struct Case
    {
        // With nIdAssign 1 the road offers the lowest free ID: {1, 2, 4} gives 3. With 0 it offers
        // one above the highest: {1, 2, 4} gives 5, an empty book gives 1, and {99} gives 100,
        // which is refused.
        int nIdAssign;
        Ids stored;
        int expected; // -1: string IDS_MAX_DATA_EXCEEDED, no dialog
    } cases[] = {
        {1, {1, 2, 4}, 3}, {0, {1, 2, 4}, 5},
        {1, {}, 1},        {0, {99}, -1}, // one above the top finds no room, though 1 is free
        {1, {99}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nIdAssign);
        TearDown();
        SetUp();
        Start(
            [&](CAdrData& b)
            {
                for (WORD id : c.stored)
                {
                    auto fax = MakeFax(id);
                    b.SetAioFaxMember(&fax);
                }
            });
        SetIdAssign(c.nIdAssign);
        int offered = -1;
        // The dialog only notes the ID it was offered, then cancels by returning false.
        m_dialogs.faxMember = [&](const CAdrData&, CAdrMemberAioFax& e, Ids&)
        {
            offered = e.GetId();
            return false;
        };
        MsgRecorder boxes;
        Roads().OnToolNewFaxMember();
        EXPECT_EQ(offered, c.expected);
        EXPECT_EQ(boxes.Ids(), c.expected < 0 ? std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED}
                                              : std::vector<unsigned>{});
        EXPECT_EQ(Steps(), 1); // cancelled or refused: nothing stored
    }
}

TEST_F(DocEditRoads, FullBooksRefuseNewEntriesOfEveryDeviceKind)
{
    Start(
        [](CAdrData& b)
        {
            // 99 speed dials, 20 email addresses and 5 servers leave no free ID in any kind, so
            // even lowest-free assignment is refused.
            for (WORD id = 1; id <= 99; ++id)
            {
                auto fax = MakeFax(id);
                b.SetAioFaxMember(&fax);
            }
            for (WORD id = 1; id <= 20; ++id)
            {
                auto mail = MakeEmail(id);
                b.SetAioEmailMember(&mail);
            }
            for (WORD id = 1; id <= 5; ++id)
            {
                auto server = MakeServer(id);
                b.SetAioServer(&server, nullptr);
            }
        });
    SetIdAssign(1);
    MsgRecorder boxes;
    Roads().OnToolNewFaxMember();
    Roads().OnToolNewEmail();
    Roads().OnToolNewServer();
    EXPECT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED, IDS_MAX_DATA_EXCEEDED,
                                                  IDS_MAX_DATA_EXCEEDED}));
    // The refusal box is OK-only, and no entry dialog opens for any of the three.
    EXPECT_EQ(boxes.Shown()[0].style, long(wxOK));
    EXPECT_EQ(m_dialogs.nShown, 0);
}

TEST_F(DocEditRoads, NewMemberIsStoredAsOneStepUnderItsNode)
{
    StartFaxBook();
    SetIdAssign(1);
    // NODE_SERVER does not list speed dials, so the tree is expected to move to NODE_FAX.
    m_views.wSelectedNode = NODE_SERVER;
    FaxDialogAnswers([](CAdrMemberAioFax& e) { e.SetName("New"); }, {2});
    Roads().OnToolNewFaxMember();

    CAdrMemberAioFax stored;
    // ID 1 is the lowest one not taken by 4, 5 or 9.
    ASSERT_EQ(Now().GetAioFaxMember(1, &stored), ADR_FOUND);
    EXPECT_EQ(stored.GetName(), "New");
    EXPECT_TRUE(stored.m_bChanged);
    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 1), Ids{2});
    EXPECT_EQ(Steps(), 2);
    EXPECT_TRUE(State().m_bDeviceDataModified);
    EXPECT_EQ(m_views.selectedNodes, Ids{NODE_FAX});
    EXPECT_EQ(m_views.nUpdates, 1);
}

TEST_F(DocEditRoads, OkWithoutAChangeRecordsNothing)
{
    StartFaxBook();
    // Speed dial 5 is already in group 1 alone, so answering {1} with an unchanged entry is OK
    // without a change.
    FaxDialogAnswers(nullptr, {1});
    EXPECT_TRUE(EditFax(5));
    // The dialog did open; only the recording was skipped.
    EXPECT_EQ(m_dialogs.nShown, 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(State().m_bDeviceDataModified);
    EXPECT_EQ(m_views.nUpdates, 0);
}

TEST_F(DocEditRoads, MovingASpeedDialBetweenGroupsIsOneUndoableStep)
{
    StartFaxBook();
    // Speed dial 5 leaves group 1 and joins group 2.
    FaxDialogAnswers(nullptr, {2});
    EditFax(5);

    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 5), Ids{2});
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(5)->m_bChanged);
    // Both groups whose membership changed are marked along with the entry.
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(1)->m_bChanged);
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(2)->m_bChanged);
    // Speed dial 9 sits in both groups but is not marked, since its own memberships did not
    // change.
    EXPECT_FALSE(Now().m_mapAioFax.Lookup(9)->m_bChanged);
    EXPECT_EQ(m_views.nUpdates, 1);

    State().m_history.Undo();
    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 5), Ids{1});
    State().m_history.Redo();
    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 5), Ids{2});
}

TEST_F(DocEditRoads, ANewIdLeavesNoTraceOfTheOldOne)
{
    StartFaxBook();
    // Renumbering 5 to 7 must move the entry, its group membership and its list row together.
    FaxDialogAnswers([](CAdrMemberAioFax& e) { e.SetId(7); }, {2});
    EditFax(5);

    EXPECT_EQ(Now().m_mapAioFax.Lookup(5), nullptr);
    ASSERT_NE(Now().m_mapAioFax.Lookup(7), nullptr);
    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 5), Ids{});
    EXPECT_EQ(GroupsHolding(Now().m_mapAioFaxGroup, 7), Ids{2});
    // The old row is removed from the list, and all of it stays within one step.
    EXPECT_EQ(m_views.deletedRows, std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOFAX, 5)});
    EXPECT_EQ(Steps(), 2);
}

TEST_F(DocEditRoads, AnEmailAddressKeepsItsGroupsThroughAnIdChange)
{
    Start(
        [](CAdrData& b)
        {
            auto mail = MakeEmail(5);
            b.SetAioEmailMember(&mail);
            for (WORD id : {1, 3})
            {
                auto group = MakeGroup<CAdrGroupAioEmail>(id, {5});
                b.SetAioEmailGroup(&group);
            }
        });
    // As the real dialog does: the groups it hands back are those that held
    // the entry when it opened.
    m_dialogs.emailMember = [](const CAdrData& book, CAdrMemberAioEmail& e, Ids& groups)
    {
        // The real dialog reports the groups that held the entry's old ID before it renumbers it
        // to 8.
        for (const auto& [id, pGroup] : book.m_mapAioEmailGroup)
            if (pGroup->IsMember(e.GetId()))
                groups.push_back(id);
        e.SetId(8);
        return true;
    };
    m_views.selectedKeys = {MakeAdrEntryKey(ADRK_AIOEMAIL, 5)};
    Roads().OnToolEdit();

    for (WORD id : {1, 3})
    {
        const CAdrGroupAioEmail& group = *Now().m_mapAioEmailGroup.Lookup(id);
        EXPECT_TRUE(group.IsMember(8));
        EXPECT_FALSE(group.IsMember(5));
    }
    EXPECT_EQ(m_views.deletedRows, std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOEMAIL, 5)});
    // The detail pane is refreshed once, which shows the edit ran to its end.
    EXPECT_EQ(m_views.nItemChanged, 1);
}

TEST_F(DocEditRoads, TheTreeMovesOnlyWhenItsNodeDoesNotListTheEntry)
{
    // The root, device and fax nodes list speed dials, so the tree stays on them. The email,
    // server and no-node cases move it to NODE_FAX.
    const std::pair<WORD, Ids> cases[] = {
        {NODE_ROOT, {}},          {NODE_DEVICE, {}},         {NODE_FAX, {}},
        {NODE_EMAIL, {NODE_FAX}}, {NODE_SERVER, {NODE_FAX}}, {NODE_NONE, {NODE_FAX}},
    };
    StartFaxBook();
    int n = 0;
    for (const auto& [node, expected] : cases)
    {
        SCOPED_TRACE(node);
        m_views.wSelectedNode = node;
        m_views.selectedNodes.clear();
        // A new name on every pass makes each edit a real change, so each one reaches the tree
        // step.
        FaxDialogAnswers([&n](CAdrMemberAioFax& e) { e.SetName(wxString::Format("N%d", ++n)); },
                         {1});
        EditFax(5);
        EXPECT_EQ(m_views.selectedNodes, expected);
    }
}

TEST_F(DocEditRoads, AnOpenRecordDropsTheChangeSilently)
{
    StartFaxBook();
    FaxDialogAnswers([](CAdrMemberAioFax& e) { e.SetName("X"); }, {});
    MsgRecorder boxes;
    {
        CAdrHistoryRecord other(State().m_history);
        // The road still returns TRUE, but it stores nothing and shows no box.
        EXPECT_TRUE(EditFax(5));
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(State().m_bDeviceDataModified);
    EXPECT_EQ(m_views.nUpdates, 0);
    EXPECT_TRUE(boxes.Shown().empty());
    // The road left no record open behind it.
    FaxDialogAnswers([](CAdrMemberAioFax& e) { e.SetName("Y"); }, {1});
    // This second edit records a step, which proves the road closed its own record after the
    // first.
    EditFax(5);
    EXPECT_EQ(Steps(), 2);
}

TEST_F(DocEditRoads, AServerEntryTakesItsShareRecordOnlyWhenBound)
{
    struct Case
    {
        const char* what;
        WORD serverId;
        const char* shareName;
        WORD newId;
        bool bBound;
    } cases[] = {
        {"bound", 3, "scans", 3, true},
        {"unbound", 0, "scans", 3, false},
        {"no share name", 3, "", 3, false},
        {"bound, new ID", 4, "scans", 4, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Start(
            [](CAdrData& b)
            {
                auto server = MakeServer(3);
                b.SetAioServer(&server, nullptr);
            });
        // The dialog renumbers the entry, changes its path and hands back a share bound to
        // `serverId` under `shareName`.
        m_dialogs.server = [&](const CAdrData&, CAdrMemberAioServer& e, CAdrShareData& share)
        {
            e.SetId(c.newId);
            e.m_strPath = "other";
            // A share counts as bound only when both its server ID is nonzero and its name is
            // non-empty, as the cases show.
            share = MakeShare(c.serverId, 0, true);
            share.m_strShareName = c.shareName;
            return true;
        };
        m_views.wSelectedNode = NODE_FAX;
        m_views.selectedKeys = {MakeAdrEntryKey(ADRK_AIOSERVER, 3)};
        Roads().OnToolEdit();

        CAdrMemberAioServer stored;
        CAdrShareData share;
        ASSERT_EQ(Now().GetAioServer(c.newId, &stored, &share), ADR_FOUND);
        EXPECT_EQ(stored.m_strPath, "other");
        EXPECT_EQ(share.IsBound(), c.bBound);
        // The old ID 3 is left in the book only when the dialog kept that ID.
        EXPECT_EQ(Now().m_mapAioServer.count(3) != 0, c.newId == 3);
        EXPECT_TRUE(State().m_bDeviceDataModified);
        // NODE_FAX does not list servers, so the tree moves to NODE_SERVER.
        EXPECT_EQ(m_views.selectedNodes, Ids{NODE_SERVER});
    }
}

TEST_F(DocEditRoads, EditRunsTheRoadOfTheSelectedRowsKind)
{
    StartFaxBook();
    State().m_history.Undo(); // no effect: one snapshot
    struct Case
    {
        AdrEntryKey key;
        int nShown;       // dialogs opened
        int nItemChanged; // the detail pane refreshed: the command ran to its end
    } cases[] = {
        {MakeAdrEntryKey(ADRK_AIOFAX, 4), 1, 1},
        {MakeAdrEntryKey(ADRK_AIOFAXGROUP, 2), 1, 1},
        {MakeAdrEntryKey(ADRK_AIOFAX, 6), 0, 0},  // no such entry: stops
        {MakeAdrEntryKey(0, 4), 0, 0},            // no kind: stops
        {MakeAdrEntryKey(ADRK_SUBCOMM, 1), 0, 1}, // no road: passed over
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The counters are reset on each pass so that every case is counted on its own.
        m_dialogs.nShown = 0;
        m_views.nItemChanged = 0;
        m_views.selectedKeys = {c.key};
        Roads().OnToolEdit();
        EXPECT_EQ(m_dialogs.nShown, c.nShown);
        EXPECT_EQ(m_views.nItemChanged, c.nItemChanged);
    }
}

TEST_F(DocEditRoads, CommandsAreEnabledByTheirRules)
{
    // Whether a new device entry is allowed follows the online flag alone.
    State().m_bOnline = 0;
    EXPECT_FALSE(Roads().CanNewDeviceEntry());
    State().m_bOnline = 1;
    EXPECT_TRUE(Roads().CanNewDeviceEntry());

    const AdrEntryKey row = MakeAdrEntryKey(ADRK_AIOFAX, 1);
    struct Case
    {
        bool bViews, bActive;
        std::vector<AdrEntryKey> rows;
        bool bEdit, bDelete;
    } cases[] = {
        {true, true, {}, false, false},
        {true, true, {row}, true, true},
        {true, true, {row, row + 1}, false, true},
        {true, false, {row}, false, false},
        {false, true, {row}, false, false},
    };
    for (const auto& c : cases)
    {
        m_views.bListActive = c.bActive;
        m_views.selectedKeys = c.rows;
        State().m_pViews = c.bViews ? &m_views : nullptr;
        // Clearing m_pViews switches off both commands even with a row selected.
        EXPECT_EQ(Roads().CanEdit(), c.bEdit);
        EXPECT_EQ(Roads().CanDelete(), c.bDelete);
    }
}
