// Delete through the document: the question, one history step for every
// selected row, memberships and member marks, the device-modified flag and
// the folder-share question of server entries.
#include "DocRoadFixture.h"

#include "app/shares/ShareSync.h"
#include "res/StringIds.h"

namespace
{
using Keys = std::vector<AdrEntryKey>;

// Extends the road fixture with a book whose entries point at each other, plus a Delete helper
// that runs the document's delete command on a chosen selection.
class DocDelete : public DocRoadFixture
{
protected:
    // Speed dials 1-3 and 7; groups 1 and 2 hold 2; group 3 holds 1 and 3;
    // PC-fax speed dial 4; server entry 2 bound to a shared folder.
    void StartBook()
    {
        // Setting the host name to the fake's computer name, and listing "scans" among the fake's
        // shares, gives the unshare question a path and a share name to quote.
        CAdrShareData share = MakeShare(2, 0, true);
        share.m_strHostName = m_shares.strComputerName;
        State().m_history.AddShareData(&share);
        m_shares.shares.push_back({"scans", "/home/u/Scans"});
        m_shares.accounts = {"scan"};
        // CShareSync reads this scan user in the server-entry test below.
        State().m_scanUser = {1, "scan", "pw"};
        // Start stores the built book as the first snapshot, so Steps() is 1 before any command
        // runs.
        Start(
            [](CAdrData& b)
            {
                for (WORD id : {1, 2, 3, 7})
                {
                    auto fax = MakeFax(id);
                    b.SetAioFaxMember(&fax);
                }
                // Groups 1 and 2 both hold speed dial 2, so deleting it must edit two groups.
                // Group 3 holds 1 and 3, so deleting the group must mark both of them.
                auto g1 = MakeGroup<CAdrGroupAioFax>(1, {2});
                auto g2 = MakeGroup<CAdrGroupAioFax>(2, {2});
                auto g3 = MakeGroup<CAdrGroupAioFax>(3, {1, 3});
                for (auto* g : {&g1, &g2, &g3})
                    b.SetAioFaxGroup(g);
                auto pc = MakePcFax(4);
                b.SetPcFaxMember(&pc);
                auto server = MakeServer(2);
                b.SetAioServer(&server, nullptr);
            });
    }

    void Delete(const Keys& keys)
    {
        // OnEditDelete takes its rows from the fake views' selection, so the selection is set
        // first.
        m_views.selectedKeys = keys;
        Roads().OnEditDelete();
    }

    // Each key pairs an entry kind with its ID, in the same form the views report for selected
    // rows.
    static constexpr AdrEntryKey FAX2 = MakeAdrEntryKey(ADRK_AIOFAX, 2);
    static constexpr AdrEntryKey FAX7 = MakeAdrEntryKey(ADRK_AIOFAX, 7);
    static constexpr AdrEntryKey GROUP3 = MakeAdrEntryKey(ADRK_AIOFAXGROUP, 3);
    static constexpr AdrEntryKey PCFAX4 = MakeAdrEntryKey(ADRK_PCFAX, 4);
    static constexpr AdrEntryKey SERVER2 = MakeAdrEntryKey(ADRK_AIOSERVER, 2);
};
} // namespace

TEST_F(DocDelete, CancelOnTheQuestionDeletesNothing)
{
    StartBook();
    // The recorder answers every box with Cancel, so the delete question is refused.
    MsgRecorder boxes(wxID_CANCEL);
    Delete({FAX2});
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_CONFIRM_DELETE});
    EXPECT_EQ(boxes.Shown()[0].style, long(wxOK | wxCANCEL | wxICON_INFORMATION));
    // One step is just the starting snapshot, so nothing was recorded.
    EXPECT_EQ(Steps(), 1);
    EXPECT_TRUE(m_views.deletedRows.empty());
    EXPECT_EQ(m_views.nStatusTexts, 0);
}

TEST_F(DocDelete, AllSelectedRowsGoInOneUndoableStep)
{
    StartBook();
    MsgRecorder boxes;
    // Three rows of two kinds are deleted in one call.
    Delete({FAX2, FAX7, GROUP3});

    EXPECT_EQ(Now().m_mapAioFax.Lookup(2), nullptr);
    EXPECT_EQ(Now().m_mapAioFax.Lookup(7), nullptr);
    EXPECT_EQ(Now().m_mapAioFaxGroup.Lookup(3), nullptr);
    // The speed dial left both its groups; the group's members stay, marked.
    EXPECT_FALSE(Now().m_mapAioFaxGroup.Lookup(1)->IsMember(2));
    EXPECT_FALSE(Now().m_mapAioFaxGroup.Lookup(2)->IsMember(2));
    // Speed dials 1 and 3 stay in the book but are marked changed, because group 3, which held
    // them, is gone.
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(1)->m_bChanged);
    EXPECT_TRUE(Now().m_mapAioFax.Lookup(3)->m_bChanged);
    EXPECT_EQ(m_views.deletedRows, (Keys{FAX2, FAX7, GROUP3}));
    // The views are updated once for the whole batch, not once per row.
    EXPECT_EQ(m_views.nUpdates, 1);
    EXPECT_EQ(m_views.nStatusTexts, 1);
    EXPECT_TRUE(State().m_bDeviceDataModified);
    // Two steps means the starting snapshot plus a single step for all three rows.
    EXPECT_EQ(Steps(), 2);

    // A single Undo brings back all three rows and both memberships of speed dial 2, and clears
    // the marks.
    State().m_history.Undo();
    EXPECT_NE(Now().m_mapAioFax.Lookup(2), nullptr);
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(1)->IsMember(2));
    EXPECT_TRUE(Now().m_mapAioFaxGroup.Lookup(3)->IsMember(3));
    EXPECT_FALSE(Now().m_mapAioFax.Lookup(3)->m_bChanged);
}

TEST_F(DocDelete, PcFaxRowsLeaveTheDeviceFlagAsItWas)
{
    // Each pass rebuilds the fixture, so the flag starts from the given value with a fresh book.
    for (BOOL bModified : {0, 1})
    {
        TearDown();
        SetUp();
        StartBook();
        State().m_bDeviceDataModified = bModified;
        MsgRecorder boxes;
        Delete({PCFAX4});
        EXPECT_EQ(Now().m_mapPcFax.Lookup(4), nullptr);
        // PC-fax rows are not device data, so the flag keeps whatever value it had.
        EXPECT_EQ(State().m_bDeviceDataModified, bModified);
    }
}

TEST_F(DocDelete, ASharedServerEntryAsksAboutItsShare)
{
    struct Case
    {
        int answer;
        bool bDeleted;
        bool bShareRemovedOnSave;
    } cases[] = {
        {wxID_YES, true, true},
        {wxID_NO, true, false},
        {wxID_CANCEL, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        TearDown();
        SetUp();
        StartBook();
        m_shares.calls.clear();
        MsgRecorder boxes;
        // The answers are consumed in order: OK for the delete question, then the case's answer
        // for the unshare question.
        boxes.Answer(wxID_OK);
        boxes.Answer(c.answer);
        Delete({SERVER2});
        ASSERT_EQ(boxes.Ids(), (std::vector<unsigned>{IDS_CONFIRM_DELETE, IDS_CONFIRM_UNSHARE}));
        EXPECT_EQ(boxes.Shown()[1].text,
                  "/home/u/Scans is shared as scans. File(s) in this folder may be in use. "
                  "Deleting the data will cancel folder sharing. Do you still want to disable "
                  "folder sharing?");
        EXPECT_EQ(boxes.Shown()[1].style, long(wxYES_NO | wxCANCEL | wxICON_INFORMATION));
        // Yes and No both delete the entry; only Cancel keeps it and records no step.
        EXPECT_EQ(Now().m_mapAioServer.count(2) == 0, c.bDeleted);
        EXPECT_EQ(m_views.deletedRows.size(), c.bDeleted ? 1u : 0u);
        EXPECT_EQ(Steps(), c.bDeleted ? 2 : 1);
        // A device row was among the selected ones, even when it stayed.
        EXPECT_TRUE(State().m_bDeviceDataModified);

        // The next save's share synchronisation acts on the answer.
        CAdrData saved;
        // The current snapshot is copied out as a save would see it, and the sync runs while a
        // history record is held open.
        State().m_history.GetCurrent(&saved);
        CAdrHistoryRecord record(State().m_history);
        CShareSync(State().m_history, State().m_scanUser, m_shares).SyncShareRecords(&saved);
        // Only the Yes answer leaves the share marked for removal, so only then does the sync call
        // DeleteShare on the fake.
        EXPECT_EQ(!m_shares.CallsOf("DeleteShare").empty(), c.bShareRemovedOnSave);
    }
}

TEST_F(DocDelete, AnOpenRecordOrNoSelectionDeletesNothing)
{
    StartBook();
    MsgRecorder boxes;
    {
        // A record already open on the history makes the delete do nothing. The inner scope closes
        // that record before the checks run.
        CAdrHistoryRecord other(State().m_history);
        Delete({FAX2});
    }
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(State().m_bDeviceDataModified);
    EXPECT_TRUE(m_views.deletedRows.empty());

    // An empty selection likewise records no step and leaves the flag alone.
    Delete({});
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(State().m_bDeviceDataModified);
}
