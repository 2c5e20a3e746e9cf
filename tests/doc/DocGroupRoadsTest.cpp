// New and Edit of groups through the document, and the PC-fax roads with
// their updated-on times.
#include "DocRoadFixture.h"
#include "res/StringIds.h"

#include <ctime>

namespace
{
using Ids = std::vector<WORD>;

// Copies the group's member IDs in the order m_mapMembers iterates them, so a test can compare the
// whole membership with one EXPECT_EQ; the expected lists are written in ascending order, such as
// {4, 9, 12}.
Ids Members(const CAdrGroup& group)
{
    return Ids(group.m_mapMembers.begin(), group.m_mapMembers.end());
}

// Adds book builders and dialog-script helpers to DocRoadFixture; every test here starts from one
// snapshot and then counts the steps the roads add to the history.
class DocGroupRoads : public DocRoadFixture
{
protected:
    // Speed dials 4 and 9; group 2 holds 9 and 12 (no speed dial 12).
    void StartFaxBook()
    {
        // Group 2 lists 12, which has no speed dial, so tests can check how the roads treat a
        // member that the book does not hold.
        Start(
            [](CAdrData& b)
            {
                for (WORD id : {4, 9})
                {
                    auto fax = MakeFax(id);
                    b.SetAioFaxMember(&fax);
                }
                auto group = MakeGroup<CAdrGroupAioFax>(2, {9, 12}, "Team");
                b.SetAioFaxGroup(&group);
            });
    }

    // The script applies `edit` to the dialog's copy of the group and then answers OK. `edit` is
    // captured by value because the script runs after this helper has returned.
    void FaxGroupAnswers(std::function<void(CAdrGroupAioFax&)> edit)
    {
        m_dialogs.faxGroup = [edit](const CAdrData&, CAdrGroupAioFax& g)
        {
            edit(g);
            return true;
        };
    }

    // Loads the group from the current snapshot into a local copy and hands that copy to the road,
    // which compares the edited copy with the book. EXPECT_EQ is used because gtest's ASSERT_*
    // macros need a function that returns void.
    BOOL EditFaxGroup(WORD id)
    {
        CAdrGroupAioFax group;
        EXPECT_EQ(Now().GetAioFaxGroup(id, &group), ADR_FOUND);
        return Roads().EditFaxGroup(&group);
    }

    // PC-fax speed dials 1-3 (updated at time 100); group 1 holds 1, group 2
    // holds 2, both updated at 100.
    void StartPcFaxBook()
    {
        Start(
            [](CAdrData& b)
            {
                for (WORD id : {1, 2, 3})
                {
                    auto fax = MakePcFax(id);
                    // A fixed old time: any stamp written while the test runs is at least
                    // m_tStart, so it can be told apart from 100.
                    fax.m_tUpdatedOn = 100;
                    b.SetPcFaxMember(&fax);
                }
                for (WORD id : {1, 2})
                {
                    // Each group's ID equals its single member's ID: group 1 holds 1, and group 2
                    // holds 2.
                    auto group = MakeGroup<CAdrGroupPcFax>(id, {id});
                    group.m_tUpdatedOn = 100;
                    b.SetPcFaxGroup(&group);
                }
            });
    }

    // Taken when the fixture is built, before any road runs, so stamps written by the roads
    // compare EXPECT_GE against it.
    const std::int64_t m_tStart = std::time(nullptr);
};
} // namespace

TEST_F(DocGroupRoads, NewFaxGroupFindsAFreeIdOrSaysThereIsNone)
{
    Start(
        [](CAdrData& b)
        {
            // Fills 1 to 6 except 3, so 3 is the only free ID in that range.
            for (WORD id = 1; id <= 6; ++id)
                if (id != 3)
                {
                    auto group = MakeGroup<CAdrGroupAioFax>(id, {});
                    b.SetAioFaxGroup(&group);
                }
        });
    // With nIdAssign 1 the road offers 3, the gap among 1 to 6.
    SetIdAssign(1);
    int offered = 0;
    m_dialogs.faxGroup = [&](const CAdrData&, CAdrGroupAioFax& g)
    {
        offered = g.GetId();
        g.m_strName = "Third";
        return true;
    };
    // Captures the message boxes shown while it is in scope.
    MsgRecorder boxes;
    Roads().OnToolNewFaxGroup();
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(Now().m_mapAioFaxGroup.Lookup(3)->GetName(), "Third");

    // IDs 1 to 6 are now all taken, so the road refuses before it opens the dialog.
    Roads().OnToolNewFaxGroup();
    EXPECT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_MAX_DATA_EXCEEDED});
    // Still 1: the refused New never reached the dialog.
    EXPECT_EQ(m_dialogs.nShown, 1);
}

TEST_F(DocGroupRoads, RenamingRecordsTheGroupOnly)
{
    StartFaxBook();
    // Starts on the e-mail node; the road is expected to move the tree to NODE_FAX, where fax
    // groups are listed.
    m_views.wSelectedNode = NODE_EMAIL;
    FaxGroupAnswers([](CAdrGroupAioFax& g) { g.m_strName = "Crew"; });
    EditFaxGroup(2);
    EXPECT_EQ(Now().m_mapAioFaxGroup.Lookup(2)->GetName(), "Crew");
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(2)->m_bChanged);
    // Member 9's membership did not change, so only the group itself is marked changed.
    EXPECT_FALSE(Now().m_mapAioFax.Lookup(9)->m_bChanged);
    EXPECT_TRUE(State().m_bDeviceDataModified);
    EXPECT_EQ(m_views.selectedNodes, Ids{NODE_FAX});
    // One UpdateChangedEntries call with both the new and the old snapshot.
    EXPECT_EQ(m_views.nUpdates, 1);
}

TEST_F(DocGroupRoads, MembersThatJoinOrLeaveAreMarkedChanged)
{
    StartFaxBook();
    FaxGroupAnswers(
        [](CAdrGroupAioFax& g)
        {
            // Speed dial 4 joins and speed dial 9 leaves; both are marked changed.
            g.AddMember(4);
            g.RemoveMember(9);
            g.RemoveMember(12); // held without a speed dial: only the group changes
        });
    EditFaxGroup(2);
    EXPECT_EQ(Members(*Now().m_mapAioFaxGroup.Lookup(2)), Ids{4});
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(4)->m_bChanged);
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(9)->m_bChanged);
    // Dropping 12 does not create an entry for it.
    EXPECT_EQ(Now().m_mapAioFax.Lookup(12), nullptr);
    // The start snapshot plus this edit.
    EXPECT_EQ(Steps(), 2);

    // Undo returns to the start snapshot, membership and the m_bChanged flags alike.
    State().m_history.Undo();
    EXPECT_EQ(Members(*Now().m_mapAioFaxGroup.Lookup(2)), (Ids{9, 12}));
    EXPECT_FALSE(Now().m_mapAioFax.Lookup(4)->m_bChanged);
}

TEST_F(DocGroupRoads, AMemberTheBookDoesNotHoldIsNotAdded)
{
    StartFaxBook();
    // An ID from an older copy of the book: no speed dial 30 exists now.
    FaxGroupAnswers([](CAdrGroupAioFax& g) { g.AddMember(30); });
    // ID 30 is dropped, which leaves nothing changed, so no step is recorded and the count stays
    // at 1.
    EditFaxGroup(2);
    EXPECT_EQ(Steps(), 1);

    FaxGroupAnswers(
        [](CAdrGroupAioFax& g)
        {
            g.AddMember(30);
            g.AddMember(4);
        });
    // 30 is dropped again, but 4 is kept, giving {4, 9, 12}.
    EditFaxGroup(2);
    EXPECT_EQ(Members(*Now().m_mapAioFaxGroup.Lookup(2)), (Ids{4, 9, 12}));
}

TEST_F(DocGroupRoads, ANewGroupIdReplacesTheOldGroup)
{
    StartFaxBook();
    // Changing the ID moves the group: 2 is removed, 5 takes its members, and the old row is
    // deleted from the list.
    FaxGroupAnswers([](CAdrGroupAioFax& g) { g.SetId(5); });
    EditFaxGroup(2);
    EXPECT_EQ(Now().m_mapAioFaxGroup.Lookup(2), nullptr);
    ASSERT_NE(Now().m_mapAioFaxGroup.Lookup(5), nullptr);
    EXPECT_EQ(Members(*Now().m_mapAioFaxGroup.Lookup(5)), (Ids{9, 12}));
    EXPECT_EQ(m_views.deletedRows, std::vector<AdrEntryKey>{MakeAdrEntryKey(ADRK_AIOFAXGROUP, 2)});
}

TEST_F(DocGroupRoads, OkOrCancelWithoutAChangeRecordsNothing)
{
    StartFaxBook();
    // No script is set, so CScriptedDialogs answers as a cancel.
    EditFaxGroup(2); // no script: cancelled
    // OK with nothing edited.
    FaxGroupAnswers([](CAdrGroupAioFax&) {});
    EditFaxGroup(2);
    EXPECT_EQ(m_dialogs.nShown, 2);
    // Neither the cancel nor the unchanged OK records a step, and the device data stays
    // unmodified.
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(State().m_bDeviceDataModified);
}

TEST_F(DocGroupRoads, AnEmailGroupRecordsItsChangedMembers)
{
    Start(
        [](CAdrData& b)
        {
            for (WORD id : {1, 2})
            {
                auto mail = MakeEmail(id);
                b.SetAioEmailMember(&mail);
            }
            auto group = MakeGroup<CAdrGroupAioEmail>(7, {1});
            b.SetAioEmailGroup(&group);
        });
    m_dialogs.emailGroup = [](const CAdrData&, CAdrGroupAioEmail& g)
    {
        g.AddMember(2);
        return true;
    };
    // OnToolEdit works on the selected key; its kind, an e-mail group, decides which dialog opens.
    m_views.selectedKeys = {MakeAdrEntryKey(ADRK_AIOEMAILGROUP, 7)};
    Roads().OnToolEdit();
    EXPECT_EQ(Members(*Now().m_mapAioEmailGroup.Lookup(7)), (Ids{1, 2}));
    EXPECT_TRUE(Now().m_mapAioEmail.Lookup(2)->m_bChanged);
    // Member 1 was already in the group, so only the new member 2 is marked changed.
    EXPECT_FALSE(Now().m_mapAioEmail.Lookup(1)->m_bChanged);
}

TEST_F(DocGroupRoads, NewPcFaxGroupTakesTheSmallestFreeIdWhateverConfigSays)
{
    // With no book at all (the device unused) the first group gets ID 1.
    int offered = 0;
    m_dialogs.pcFaxGroup = [&](const CAdrData&, CAdrGroupPcFax& g)
    {
        offered = g.GetId();
        g.m_strName = "G";
        return true;
    };
    // No Start has run and there is no book yet; the new group becomes the first and only
    // snapshot.
    Roads().OnToolNewPcFaxGroup();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Steps(), 1);

    // Rebuilds the fixture inside this test; SetUp is written to start afresh after TearDown.
    TearDown();
    SetUp();
    Start(
        [](CAdrData& b)
        {
            for (WORD id : {1, 3})
            {
                auto group = MakeGroup<CAdrGroupPcFax>(id, {});
                b.SetPcFaxGroup(&group);
            }
        });
    // Even with nIdAssign 0 the road offers 2, the smallest ID missing from {1, 3}.
    SetIdAssign(0);
    m_dialogs.pcFaxGroup = [&](const CAdrData&, CAdrGroupPcFax& g)
    {
        offered = g.GetId();
        // Cancels the dialog; only the offered ID is checked.
        return false;
    };
    Roads().OnToolNewPcFaxGroup();
    EXPECT_EQ(offered, 2);
}

TEST_F(DocGroupRoads, APcFaxSpeedDialStampsTheGroupsItJoinsOrLeaves)
{
    StartPcFaxBook();
    // Group 3 is full: listed for speed dial 1 it keeps its 30 members.
    {
        // Group 3 gets members 100 to 129, 30 in all, and is recorded as a step of its own so that
        // the book already holds it before the loop.
        CAdrGroupPcFax full = MakeGroup<CAdrGroupPcFax>(3, {});
        for (WORD id = 100; id < 130; ++id)
            full.AddMember(id);
        CAdrHistoryRecord record(State().m_history);
        State().m_history.RecordPcFaxGroup(&full);
        record.End();
    }
    // Runs twice, with the device flag first clear and then set, to show that PC-fax edits leave
    // that flag as it was.
    for (BOOL bModified : {0, 1})
    {
        SCOPED_TRACE(bModified);
        State().m_bDeviceDataModified = bModified;
        m_views.wSelectedNode = NODE_FAX;
        m_views.selectedNodes.clear();
        m_dialogs.pcFaxMember = [&](const CAdrData&, CAdrMemberPcFax& e, Ids& groups)
        {
            e.SetName(bModified ? "Second" : "First");
            // The first run asks for {1, 2, 3}: it joins 2 and asks to join the full group 3. The
            // second run asks for {1, 3} and so leaves 2.
            groups = bModified ? Ids{1, 3} : Ids{1, 2, 3};
            return true;
        };
        const int steps = Steps();
        CAdrMemberPcFax entry;
        ASSERT_EQ(Now().GetPcFaxMember(1, &entry), ADR_FOUND);
        Roads().EditPcFaxMember(&entry);

        // Each run adds exactly one step.
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(State().m_bDeviceDataModified, bModified);
        EXPECT_EQ(Now().m_mapPcFaxGroup.Lookup(1)->m_tUpdatedOn, 100); // stays a member
        // The first run joins group 2, the second leaves it.
        EXPECT_GE(Now().m_mapPcFaxGroup.Lookup(2)->m_tUpdatedOn, m_tStart);
        EXPECT_EQ(Now().m_mapPcFaxGroup.Lookup(2)->IsMember(1), !bModified);
        const CAdrGroupPcFax& full = *Now().m_mapPcFaxGroup.Lookup(3);
        // The full group refuses speed dial 1 and keeps its 30 members, yet it is still stamped
        // with the new time.
        EXPECT_EQ(full.GetMemberCount(), 30);
        EXPECT_FALSE(full.IsMember(1));
        EXPECT_GE(full.m_tUpdatedOn, m_tStart);
        // PC-fax entries are listed under the root.
        EXPECT_EQ(m_views.selectedNodes, Ids{NODE_ROOT});
    }
}

TEST_F(DocGroupRoads, APcFaxGroupStampsExactlyTheMembersThatChanged)
{
    StartPcFaxBook();
    m_views.wSelectedNode = NODE_ROOT;
    m_dialogs.pcFaxGroup = [](const CAdrData&, CAdrGroupPcFax& g)
    {
        // Speed dial 1 leaves group 1 and speed dial 3 joins it; speed dial 2 is not touched.
        g.RemoveMember(1);
        g.AddMember(3);
        return true;
    };
    m_views.selectedKeys = {MakeAdrEntryKey(ADRK_PCFAXGROUP, 1)};
    Roads().OnToolEdit();

    EXPECT_EQ(Members(*Now().m_mapPcFaxGroup.Lookup(1)), Ids{3});
    EXPECT_GE(Now().m_mapPcFax.Lookup(1)->m_tUpdatedOn, m_tStart);
    // Speed dial 2 is in group 2 only, so it keeps its old stamp of 100.
    EXPECT_EQ(Now().m_mapPcFax.Lookup(2)->m_tUpdatedOn, 100);
    EXPECT_GE(Now().m_mapPcFax.Lookup(3)->m_tUpdatedOn, m_tStart);
    // PC-fax edits do not mark the device data modified.
    EXPECT_FALSE(State().m_bDeviceDataModified);
    // The tree is already on the root, where PC-fax entries are listed, so no node is selected.
    EXPECT_TRUE(m_views.selectedNodes.empty());
    EXPECT_EQ(m_views.nUpdates, 1);
}
