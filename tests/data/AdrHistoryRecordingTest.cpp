/*
 * Tests how CAdrHistory records edits: a CAdrHistoryRecord opens a recording, each Record or
 * Assign call works on the pending copy of the book, and End turns it into a snapshot that
 * GetCurrentData then returns. Without an open record every operation returns 0. The cases cover
 * replacing by ID and change marks, deletes that ripple into groups and members, the confirmation
 * shown before a shared server entry is deleted, bulk copies by section and mode, server ID
 * changes that carry their share data and table entry, free-ID assignment, and clearing marks by
 * section.
 */
#include "AdrTestUtil.h"
#include "MsgRecorder.h"
#include "data/AdrHistory.h"
#include "data/AdrHistoryRecord.h"
#include "res/StringIds.h"

#include <gtest/gtest.h>

namespace
{
// A history whose one snapshot holds the given book, with marks cleared.
class AdrRecording : public ::testing::Test
{
protected:
    // Seeds the history with one snapshot of book through a plain bulk record over all sections;
    // End must return 1 or the test stops.
    void Start(const CAdrData& book)
    {
        CAdrHistoryRecord record(m_history);
        m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
        ASSERT_EQ(record.End(), 1);
    }
    const CAdrData* Current() const { return m_history.GetCurrentData(); }

    CAdrHistory m_history;
};
} // namespace

// Recording ID 3 twice replaces the stored entry rather than adding one. GetRecordState is
// expected to read 1 while nothing has counted, 2 after one counted operation and 3 after two.
TEST_F(AdrRecording, RecordingReplacesByIdAndMarksTheCopy)
{
    CAdrHistoryRecord record(m_history);
    CAdrMemberAioFax fax = MakeFax(3, "first");
    EXPECT_EQ(m_history.RecordAioFaxMember(&fax), 1);
    fax.SetName("second");
    EXPECT_EQ(m_history.RecordAioFaxMember(&fax), 1);
    EXPECT_EQ(m_history.GetRecordState(), 3);
    const CAdrMemberAioFax* stored = m_history.GetPendingData()->m_mapAioFax.Lookup(3);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetName(), "second");
    EXPECT_EQ(stored->m_bChanged, 1);
    EXPECT_EQ(fax.m_bChanged, 0); // the caller's entry is not touched

    // Refused entries count for nothing.
    CAdrMemberAioFax noId;
    // An entry without an ID, a null group and a server of type 3 are each refused with 0 and
    // leave the state at 3.
    EXPECT_EQ(m_history.RecordAioFaxMember(&noId), 0);
    EXPECT_EQ(m_history.RecordAioEmailGroup(nullptr), 0);
    CAdrMemberAioServer odd = MakeServer(1);
    odd.m_wType = 3;
    EXPECT_EQ(m_history.RecordAioServer(&odd, nullptr), 0);
    EXPECT_EQ(m_history.GetRecordState(), 3);
}

// No CAdrHistoryRecord is open, so each call returns 0 and no snapshot is made.
TEST_F(AdrRecording, OperationsNeedAnOpenRecord)
{
    CAdrMemberPcFax pc = MakePcFax(1);
    CAdrData source;
    CAdrMemberAioFax fax = MakeFax(1);
    EXPECT_EQ(m_history.RecordPcFaxMember(&pc), 0);
    EXPECT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &source), 0);
    EXPECT_EQ(m_history.RecordDelete(ADRK_AIOFAX, 1), 0);
    EXPECT_EQ(m_history.AssignFreeAioFaxId(&fax, 0), 0);
    EXPECT_EQ(m_history.GetSnapshotCount(), 0);
}

TEST_F(AdrRecording, DeletingAMemberTakesItOutOfItsGroups)
{
    CAdrData book;
    CAdrMemberAioFax fax = MakeFax(7);
    CAdrMemberAioFax other = MakeFax(8);
    book.SetAioFaxMember(&fax);
    book.SetAioFaxMember(&other);
    for (WORD g : {1, 2, 5})
    {
        auto group =
            g == 1 ? MakeGroup<CAdrGroupAioFax>(g, {8}) : MakeGroup<CAdrGroupAioFax>(g, {7, 8});
        book.SetAioFaxGroup(&group);
    }
    auto pcGroup = MakeGroup<CAdrGroupPcFax>(4, {7});
    book.SetPcFaxGroup(&pcGroup);
    Start(book);

    CAdrHistoryRecord record(m_history);
    // Deleting fax 7 strips it from groups 2 and 5 and marks them changed; group 1 never held 7
    // and keeps its mark at 0, and the PC-fax group with member 7 is left alone.
    EXPECT_EQ(m_history.RecordDelete(ADRK_AIOFAX, 7), 1);
    ASSERT_EQ(record.End(), 1);
    const CAdrData* now = Current();
    EXPECT_EQ(now->m_mapAioFax.Lookup(7), nullptr);
    EXPECT_EQ(now->m_mapAioFaxGroup.Lookup(1)->m_bChanged, 0);
    for (WORD g : {2, 5})
    {
        EXPECT_FALSE(now->m_mapAioFaxGroup.Lookup(g)->IsMember(7)) << g;
        EXPECT_TRUE(now->m_mapAioFaxGroup.Lookup(g)->IsMember(8)) << g;
        EXPECT_EQ(now->m_mapAioFaxGroup.Lookup(g)->m_bChanged, 1) << g;
    }
    // Another book's groups are not this member's.
    EXPECT_TRUE(now->m_mapPcFaxGroup.Lookup(4)->IsMember(7));
}

TEST_F(AdrRecording, DeletingAGroupMarksItsMembers)
{
    CAdrData book;
    CAdrMemberAioEmail a = MakeEmail(1);
    CAdrMemberAioEmail b = MakeEmail(2);
    book.SetAioEmailMember(&a);
    book.SetAioEmailMember(&b);
    // Deleting the group marks member 1 as changed and leaves member 2, which was outside it,
    // unmarked; member 9 has no entry and none is created.
    auto group = MakeGroup<CAdrGroupAioEmail>(3, {1, 9}); // 9 has no entry
    book.SetAioEmailGroup(&group);
    Start(book);

    CAdrHistoryRecord record(m_history);
    EXPECT_EQ(m_history.RecordDelete(ADRK_AIOEMAILGROUP, 3), 1);
    record.End();
    const CAdrData* now = Current();
    EXPECT_EQ(now->m_mapAioEmailGroup.Lookup(3), nullptr);
    EXPECT_EQ(now->m_mapAioEmail.Lookup(1)->m_bChanged, 1);
    EXPECT_EQ(now->m_mapAioEmail.Lookup(2)->m_bChanged, 0);
    EXPECT_EQ(now->m_mapAioEmail.Lookup(9), nullptr);
}

TEST_F(AdrRecording, DeletingASharedServerAsksAboutTheShare)
{
    struct Case
    {
        bool shared;
        int answer;
        int result;
        bool deleted;
        bool keptShared;
    };
    // Shared plus Cancel refuses the delete, keeping server and share with the state at 1; No
    // deletes both but keeps one extra table entry holding the share's value 3; Yes deletes
    // without keeping it; an unshared entry is deleted with no box shown.
    for (const Case& c :
         {Case{true, wxID_CANCEL, 0, false, false}, Case{true, wxID_NO, 1, true, true},
          Case{true, wxID_YES, 1, true, false}, Case{false, wxID_CANCEL, 1, true, false}})
    {
        SCOPED_TRACE(c.answer);
        CAdrHistory history;
        CAdrData book;
        CAdrMemberAioServer server = MakeServer(2);
        CAdrShareData share = MakeShare(2, 3, c.shared);
        book.SetAioServer(&server, &share);
        {
            CAdrHistoryRecord record(history);
            history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
            record.End();
        }

        MsgRecorder boxes;
        boxes.Answer(c.answer);
        CAdrHistoryRecord record(history);
        EXPECT_EQ(history.RecordDelete(ADRK_AIOSERVER, 2), c.result);
        EXPECT_EQ(history.GetRecordState(), c.result ? 2 : 1);
        const CAdrData* pending = history.GetPendingData();
        EXPECT_EQ(pending->m_mapAioServer.Lookup(2) == nullptr, c.deleted);
        EXPECT_EQ(pending->m_mapShareData.Lookup(2) == nullptr, c.deleted);
        const CTblMap* table = history.GetPendingTable();
        EXPECT_EQ(table->m_wExtraCount, c.keptShared ? 1 : 0);
        if (c.keptShared)
        {
            EXPECT_EQ(table->GetValue(table->m_wFirstExtraKey), 3);
        }

        if (!c.shared)
        {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        // A shared entry must raise exactly one unshare confirmation with Yes, No and Cancel, its
        // text starting with the share's path and name.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].stringId, IDS_CONFIRM_UNSHARE);
        EXPECT_EQ(boxes.Shown()[0].style, wxYES_NO | wxCANCEL | wxICON_INFORMATION);
        EXPECT_TRUE(boxes.Shown()[0].text.StartsWith("/home/u/Scans is shared as scans. "));
    }
}

TEST_F(AdrRecording, DeletingWhatIsNotThereStillCounts)
{
    CAdrData book;
    Start(book);
    CAdrHistoryRecord record(m_history);
    // IDs with no entry still count as recorded deletes, bringing the state to 3 after two of
    // them.
    EXPECT_EQ(m_history.RecordDelete(ADRK_PCFAX, 42), 1);
    EXPECT_EQ(m_history.RecordDelete(ADRK_SUBCOMM, 1), 1);
    EXPECT_EQ(m_history.GetRecordState(), 3);
    // A server entry can only be deleted once there is a snapshot to ask about.
    CAdrHistory empty;
    CAdrHistoryRecord first(empty);
    EXPECT_EQ(empty.RecordDelete(ADRK_AIOSERVER, 1), 0);
}

TEST_F(AdrRecording, BulkCopiesTheNamedSections)
{
    CAdrData book;
    CAdrMemberAioFax keptFax = MakeFax(1, "kept");
    book.SetAioFaxMember(&keptFax);
    Start(book);

    CAdrData source;
    CAdrMemberAioFax fax = MakeFax(1, "from source");
    auto faxGroup = MakeGroup<CAdrGroupAioFax>(1, {1});
    CAdrMemberAioEmail mail = MakeEmail(1);
    auto mailGroup = MakeGroup<CAdrGroupAioEmail>(1, {1});
    CAdrMemberAioServer server = MakeServer(1);
    CAdrMemberPcFax pc = MakePcFax(1);
    source.SetAioFaxMember(&fax);
    source.SetAioFaxGroup(&faxGroup);
    source.SetAioEmailMember(&mail);
    source.SetAioEmailGroup(&mailGroup);
    source.SetAioServer(&server, nullptr);
    source.SetPcFaxMember(&pc);
    source.m_subComm.m_strBody = "body";

    CAdrHistoryRecord record(m_history);
    // E-mail plus server takes the e-mail entries and groups, the server entry and the body from
    // source, while the fax entry stays as "kept" from the snapshot and neither the fax group nor
    // the PC-fax entry is taken.
    EXPECT_EQ(m_history.RecordBulk(ADRSEC_EMAIL | ADRSEC_SERVER, ADR_BULK_PLAIN, &source), 1);
    const CAdrData* pending = m_history.GetPendingData();
    EXPECT_EQ(pending->m_mapAioFax.Lookup(1)->GetName(), "kept");
    EXPECT_TRUE(pending->m_mapAioFaxGroup.empty());
    EXPECT_TRUE(pending->m_mapPcFax.empty());
    EXPECT_EQ(pending->m_mapAioEmail.size(), 1u);
    EXPECT_EQ(pending->m_mapAioEmailGroup.size(), 1u);
    EXPECT_EQ(pending->m_mapAioServer.size(), 1u);
    EXPECT_EQ(pending->m_subComm.m_strBody, "body");

    // All three sections mean the whole book, the PC-fax book included.
    EXPECT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &source), 1);
    // The test reads through the same pending pointer, which must still be valid and show the
    // second bulk; a null source returns 0 and leaves the state at 3.
    EXPECT_EQ(pending->m_mapPcFax.size(), 1u);
    EXPECT_EQ(m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, nullptr), 0);
    EXPECT_EQ(m_history.GetRecordState(), 3);
}

TEST_F(AdrRecording, BulkModesMarkOrClear)
{
    CAdrData book;
    CAdrMemberAioFax same = MakeFax(1, "same");
    book.SetAioFaxMember(&same);
    Start(book);

    CAdrData imported;
    CAdrMemberAioFax changed = MakeFax(2, "new");
    CAdrMemberAioEmail mail = MakeEmail(1);
    imported.SetAioFaxMember(&same);
    imported.SetAioFaxMember(&changed);
    imported.SetAioEmailMember(&mail);
    {
        CAdrHistoryRecord record(m_history);
        // Marking mode compares with the snapshot: fax 1, equal to it, stays unmarked, new fax 2
        // is marked, and the e-mail entry is skipped because only the fax section is named.
        m_history.RecordBulk(ADRSEC_FAX, ADR_BULK_MARK_CHANGES, &imported);
        const CAdrData* pending = m_history.GetPendingData();
        EXPECT_EQ(pending->m_mapAioFax.Lookup(1)->m_bChanged, 0);
        EXPECT_EQ(pending->m_mapAioFax.Lookup(2)->m_bChanged, 1);
        EXPECT_TRUE(pending->m_mapAioEmail.empty());
        record.End();
    }
    {
        CAdrHistoryRecord record(m_history);
        CAdrMemberPcFax pc = MakePcFax(5);
        m_history.RecordPcFaxMember(&pc);
        CAdrData answer;
        answer.SetAioFaxMember(&changed);
        // Device mode clears every fax mark, but the PC-fax entry recorded just before in this
        // record survives with its mark.
        m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &answer);
        const CAdrData* pending = m_history.GetPendingData();
        for (const auto& [id, p] : pending->m_mapAioFax)
            EXPECT_EQ(p->m_bChanged, 0) << id;
        EXPECT_EQ(pending->m_mapPcFax.Lookup(5)->m_bChanged, 1);
    }
}

TEST_F(AdrRecording, ServerIdChangeMovesTheShareLink)
{
    CAdrData book;
    CAdrMemberAioServer server = MakeServer(2);
    CAdrShareData share = MakeShare(2, 1, true);
    book.SetAioServer(&server, &share);
    Start(book);

    CAdrHistoryRecord record(m_history);
    (*m_history.GetPendingTable())[2] = 1;
    CAdrMemberAioServer edited = server;
    edited.SetId(4);
    // Moving server 2 to 4 removes the entry and share under 2, stores the marked entry and share
    // under 4 with the share's server ID rewritten, and moves the table value from key 2 to key 4.
    EXPECT_EQ(m_history.RecordAioServerIdChange(&edited, &server, &share), 1);
    const CAdrData* pending = m_history.GetPendingData();
    EXPECT_EQ(pending->m_mapAioServer.Lookup(2), nullptr);
    EXPECT_EQ(pending->m_mapShareData.Lookup(2), nullptr);
    ASSERT_NE(pending->m_mapAioServer.Lookup(4), nullptr);
    EXPECT_EQ(pending->m_mapAioServer.Lookup(4)->m_bChanged, 1);
    EXPECT_EQ(pending->m_mapShareData.Lookup(4)->m_wServerId, 4);
    EXPECT_EQ(m_history.GetPendingTable()->GetValue(2), 0);
    EXPECT_EQ(m_history.GetPendingTable()->GetValue(4), 1);

    // An "ID change" to the same ID keeps the entry it has just stored.
    CAdrMemberAioServer same = edited;
    same.SetName("renamed");
    EXPECT_EQ(m_history.RecordAioServerIdChange(&same, &edited, &share), 1);
    ASSERT_NE(pending->m_mapAioServer.Lookup(4), nullptr);
    EXPECT_EQ(pending->m_mapAioServer.Lookup(4)->GetName(), "renamed");
    EXPECT_EQ(m_history.GetPendingTable()->GetValue(4), 1);
    EXPECT_EQ(m_history.RecordAioServerIdChange(&same, nullptr, &share), 0);
}

TEST_F(AdrRecording, AssignFreeIdsFromThePendingBook)
{
    CAdrData book;
    for (WORD id : {1, 2, 4})
    {
        CAdrMemberAioFax fax = MakeFax(id);
        book.SetAioFaxMember(&fax);
    }
    for (WORD id = 1; id <= 10; ++id)
    {
        auto group = MakeGroup<CAdrGroupAioEmail>(id, {});
        book.SetAioEmailGroup(&group);
    }
    Start(book);

    CAdrHistoryRecord record(m_history);
    CAdrMemberAioFax fax;
    // With 1, 2 and 4 taken, mode 0 picks the lowest gap 3 and mode 1 picks 5, above the highest;
    // all ten e-mail group IDs are taken, so that call returns 0 and leaves ID 7; an empty server
    // book gives 1.
    EXPECT_EQ(m_history.AssignFreeAioFaxId(&fax, 0), 1);
    EXPECT_EQ(fax.GetId(), 3);
    EXPECT_EQ(m_history.AssignFreeAioFaxId(&fax, 1), 1);
    EXPECT_EQ(fax.GetId(), 5);
    CAdrGroupAioEmail group = MakeGroup<CAdrGroupAioEmail>(7, {});
    EXPECT_EQ(m_history.AssignFreeAioEmailGroupId(&group, 0), 0);
    EXPECT_EQ(group.GetId(), 7);
    CAdrMemberAioServer server;
    EXPECT_EQ(m_history.AssignFreeAioServerId(&server, 0), 1);
    EXPECT_EQ(server.GetId(), 1);
    // Nothing is stored and nothing counts.
    EXPECT_EQ(m_history.GetRecordState(), 1);
    EXPECT_EQ(m_history.GetPendingData()->m_mapAioFax.size(), 3u);
}

// The static call works on a plain CAdrData: the fax section clears fax entries and groups, the
// server section clears servers but keeps their share data, and e-mail marks stay until
// ADRSEC_ALL, which still leaves the PC-fax mark set.
TEST(AdrRecordingMarks, ClearChangedMarksBySection)
{
    CAdrData data;
    CAdrMemberAioFax fax = MakeFax(1);
    auto faxGroup = MakeGroup<CAdrGroupAioFax>(1, {1});
    CAdrMemberAioEmail mail = MakeEmail(1);
    CAdrMemberAioServer server = MakeServer(1);
    CAdrShareData share = MakeShare(1, 1, true);
    CAdrMemberPcFax pc = MakePcFax(1);
    for (auto* mark : {&fax.m_bChanged, &faxGroup.m_bChanged, &mail.m_bChanged, &server.m_bChanged,
                       &pc.m_bChanged})
        *mark = 1;
    data.SetAioFaxMember(&fax);
    data.SetAioFaxGroup(&faxGroup);
    data.SetAioEmailMember(&mail);
    data.SetAioServer(&server, &share);
    data.SetPcFaxMember(&pc);

    CAdrHistory::ClearChangedMarks(&data, ADRSEC_FAX | ADRSEC_SERVER);
    EXPECT_EQ(data.m_mapAioFax.Lookup(1)->m_bChanged, 0);
    EXPECT_EQ(data.m_mapAioFaxGroup.Lookup(1)->m_bChanged, 0);
    EXPECT_EQ(data.m_mapAioServer.Lookup(1)->m_bChanged, 0);
    EXPECT_NE(data.m_mapShareData.Lookup(1), nullptr);
    EXPECT_EQ(data.m_mapAioEmail.Lookup(1)->m_bChanged, 1);
    CAdrHistory::ClearChangedMarks(&data, ADRSEC_ALL);
    EXPECT_EQ(data.m_mapAioEmail.Lookup(1)->m_bChanged, 0);
    EXPECT_EQ(data.m_mapPcFax.Lookup(1)->m_bChanged, 1);
}
