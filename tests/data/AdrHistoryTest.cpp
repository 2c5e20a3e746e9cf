/*
 * Exercises CAdrHistory, an undo history of address-book snapshots, through CAdrHistoryRecord,
 * which opens an edit when constructed, takes Record calls against a pending copy of the book and
 * commits a new snapshot on End. The helpers below commit a single fax or PC-fax edit, imitate a
 * device answer by clearing the device kinds of the pending book and recording a bulk merge, and
 * flatten a book into one string so that snapshots compare as text. The tests cover the snapshot
 * limit, undo and redo moving only the current index, empty, refused and abandoned records, and
 * how a merging commit folds older snapshots.
 */
#include "data/AdrHistory.h"
#include "data/AdrHistoryRecord.h"
#include "AdrTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Returns End's result, so 1 means a snapshot was committed and 0 means nothing was.
int CommitFax(CAdrHistory& history, WORD id, const wxString& name = "Fax")
{
    CAdrHistoryRecord record(history);
    CAdrMemberAioFax fax = MakeFax(id, name);
    history.RecordAioFaxMember(&fax);
    return record.End();
}

int CommitPcFax(CAdrHistory& history, WORD id, const wxString& name = "Pc")
{
    CAdrHistoryRecord record(history);
    CAdrMemberPcFax pc = MakePcFax(id, name);
    history.RecordPcFaxMember(&pc);
    return record.End();
}

// What the document does after the device has answered a save: replace the
// device part of the book by the answer and merge.
int CommitDeviceAnswer(CAdrHistory& history, const CAdrData& answer, WORD sections)
{
    // The record must be opened first, because GetPendingData returns nullptr while no record is
    // open, as RecordWithNothingInItAddsNoSnapshot checks.
    CAdrHistoryRecord record(history);
    CAdrData* pending = history.GetPendingData();
    // Fax entries are cleared only when the answer covers the fax section; otherwise the book's
    // own fax entries stay, which FoldWithoutTheFaxSectionLeavesOlderFaxEntries relies on.
    if (sections & ADRSEC_FAX)
    {
        pending->RemoveAll(ADRK_AIOFAX);
        pending->RemoveAll(ADRK_AIOFAXGROUP);
    }
    pending->RemoveAll(ADRK_AIOEMAIL);
    pending->RemoveAll(ADRK_AIOEMAILGROUP);
    pending->RemoveAll(ADRK_AIOSERVER);
    // Merge sections are set only when the bulk record succeeded; the tests show that such a
    // commit folds the device entries into older snapshots instead of just appending one.
    if (history.RecordBulk(sections, ADR_BULK_FROM_DEVICE, &answer))
        history.SetMergeSections(sections);
    return record.End();
}

wxString FaxName(const CAdrData* data, WORD id)
{
    const CAdrMemberAioFax* p = data->m_mapAioFax.Lookup(id);
    // An absent entry yields "-" so that presence and name can be checked with one string
    // comparison.
    return p ? p->GetName() : wxString("-");
}

// Everything a test compares, as one text.
std::string Dump(const CAdrData* data)
{
    std::string out;
    // Each entry becomes kind letter, id, "=", text, then "*" when m_bChanged is set, then ";",
    // for example "P1=Pc*;".
    auto add = [&out](const char* kind, WORD id, const wxString& text, BOOL mark)
    {
        out += std::string(kind) + std::to_string(id) + "=" + text.ToStdString() +
               (mark ? "*" : "") + ";";
    };
    for (const auto& [id, p] : data->m_mapAioFax)
        add("F", id, p->GetName() + "/" + p->GetFaxNumber(), p->m_bChanged);
    for (const auto& [id, p] : data->m_mapAioFaxGroup)
        add("G", id, p->GetName() + wxString::Format("/%u", p->GetMemberCount()), p->m_bChanged);
    for (const auto& [id, p] : data->m_mapAioEmail)
        add("E", id, p->GetName(), p->m_bChanged);
    for (const auto& [id, p] : data->m_mapAioServer)
        add("S", id, p->GetName(), p->m_bChanged);
    for (const auto& [id, p] : data->m_mapPcFax)
        add("P", id, p->GetName(), p->m_bChanged);
    // The subject goes last so that the device's sub-communication data takes part in every
    // comparison.
    out += "subject=" + data->m_subComm.m_strSubject.ToStdString();
    return out;
}

std::vector<std::string> DumpAll(const CAdrHistory& history)
{
    std::vector<std::string> all;
    // Ordered from oldest (index 0) to newest, which is the order Undo walks back through.
    for (int i = 0; i < history.GetSnapshotCount(); ++i)
        all.push_back(Dump(history.GetSnapshot(i)));
    return all;
}
} // namespace

TEST(AdrHistory, FirstCommitMakesTheOnlySnapshot)
{
    CAdrHistory history;
    CAdrData out;
    CAdrMemberAioFax kept = MakeFax(4);
    out.SetAioFaxMember(&kept);
    // With no snapshot yet, GetCurrent returns 0 and leaves the caller's book untouched, so fax 4
    // is still there.
    EXPECT_EQ(history.GetCurrent(&out), 0);
    EXPECT_EQ(out.m_mapAioFax.size(), 1u);
    EXPECT_EQ(history.GetCurrentData(), nullptr);

    ASSERT_EQ(CommitFax(history, 1), 1);
    EXPECT_EQ(history.GetSnapshotCount(), 1);
    EXPECT_EQ(history.GetCurrentIndex(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_NE(history.GetTable(0), nullptr);
}

TEST(AdrHistory, KeepsTenSnapshots)
{
    CAdrHistory history;
    for (WORD step = 1; step <= 11; ++step)
    {
        ASSERT_EQ(CommitFax(history, step), 1);
        // The index follows step - 1 until the tenth commit; the eleventh drops the oldest
        // snapshot, so the index stays at 9.
        EXPECT_EQ(history.GetCurrentIndex(), std::min<int>(step - 1, 9));
    }
    EXPECT_EQ(history.GetSnapshotCount(), 10);
    // The oldest kept snapshot is the second step's.
    EXPECT_EQ(history.GetSnapshot(0)->m_mapAioFax.size(), 2u);
    // Nine undos from index 9 reach index 0, which holds step 2's book with faxes 1 and 2.
    int undone = 0;
    while (history.CanUndo())
    {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 9);
    EXPECT_EQ(history.GetCurrentData()->m_mapAioFax.size(), 2u);
}

TEST(AdrHistory, UndoAndRedoOnlyMoveTheCurrentSnapshot)
{
    CAdrHistory history;
    for (WORD step = 1; step <= 4; ++step)
        CommitFax(history, step);
    // Four commits give indexes 0 to 3; two undos move to 1, the redo to 2, and none of them
    // alters any snapshot.
    const auto before = DumpAll(history);
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    EXPECT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    EXPECT_EQ(DumpAll(history), before);

    // A new step discards what could have been redone.
    history.Undo();
    // After the last undo the current index is 1, so End(&previous) hands back that snapshot's
    // book, and the commit drops the two redoable snapshots before appending, leaving 3.
    CAdrData previous;
    {
        CAdrHistoryRecord record(history);
        CAdrMemberAioFax fax = MakeFax(50);
        history.RecordAioFaxMember(&fax);
        ASSERT_EQ(record.End(&previous), 1);
    }
    EXPECT_EQ(Dump(&previous), before[1]);
    EXPECT_EQ(history.GetSnapshotCount(), 3);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(FaxName(history.GetCurrentData(), 50), "Fax");
    // Fax 3 came from a snapshot that was discarded, so it does not appear in the new branch.
    EXPECT_EQ(FaxName(history.GetCurrentData(), 3), "-");
}

TEST(AdrHistory, RecordWithNothingInItAddsNoSnapshot)
{
    CAdrHistory history;
    CommitFax(history, 1);
    CAdrHistoryRecord record(history);
    ASSERT_TRUE(record.IsOpen());
    // An open record with nothing recorded reports state 1; the next test sees 2 once an edit is
    // recorded.
    EXPECT_EQ(history.GetRecordState(), 1);
    EXPECT_EQ(record.End(), 0);
    // A second End on the same record is harmless and still returns 0.
    EXPECT_EQ(record.End(), 0);
    EXPECT_EQ(history.GetSnapshotCount(), 1);
    EXPECT_FALSE(history.IsRecordOpen());
    EXPECT_EQ(history.GetPendingData(), nullptr);
}

TEST(AdrHistory, ASecondRecordIsRefusedAndLeavesTheFirstAlone)
{
    CAdrHistory history;
    CAdrHistoryRecord first(history);
    ASSERT_TRUE(first.IsOpen());
    CAdrMemberAioFax fax = MakeFax(1);
    history.RecordAioFaxMember(&fax);
    {
        // While the first record is open, a second one neither opens nor closes the first when it
        // ends or is destroyed.
        CAdrHistoryRecord second(history);
        EXPECT_FALSE(second.IsOpen());
        EXPECT_EQ(second.End(), 0);
    }
    EXPECT_TRUE(history.IsRecordOpen());
    EXPECT_EQ(history.GetRecordState(), 2);
    EXPECT_EQ(first.End(), 1);
    EXPECT_EQ(history.GetSnapshotCount(), 1);
}

TEST(AdrHistory, ARecordLeftByExceptionOrReturnIsDiscarded)
{
    CAdrHistory history;
    CommitFax(history, 1, "kept");

    // The record's destructor discards the pending edit when End is never reached, whether by
    // exception or by an early return.
    auto throwsMidway = [&history]
    {
        CAdrHistoryRecord record(history);
        CAdrMemberAioFax fax = MakeFax(1, "lost");
        history.RecordAioFaxMember(&fax);
        throw std::runtime_error("dialog failed");
    };
    EXPECT_THROW(throwsMidway(), std::runtime_error);
    EXPECT_FALSE(history.IsRecordOpen());

    auto returnsEarly = [&history](bool cancel)
    {
        CAdrHistoryRecord record(history);
        CAdrMemberAioFax fax = MakeFax(2);
        history.RecordAioFaxMember(&fax);
        if (cancel)
            return 0;
        return record.End();
    };
    EXPECT_EQ(returnsEarly(true), 0);
    EXPECT_FALSE(history.IsRecordOpen());
    EXPECT_EQ(history.GetSnapshotCount(), 1);
    EXPECT_EQ(FaxName(history.GetCurrentData(), 1), "kept");

    // Later edits are taken as usual.
    EXPECT_EQ(returnsEarly(false), 1);
    EXPECT_EQ(history.GetSnapshotCount(), 2);
}

TEST(AdrHistory, MergingCommitAfterUndoReplacesTheCurrentSnapshot)
{
    CAdrHistory history;
    CommitPcFax(history, 1);
    CommitPcFax(history, 2);
    CommitPcFax(history, 3);
    // Undo from index 2 to 1, whose PC-fax book holds 1 and 2; the merging commit then replaces
    // the redoable snapshot instead of adding a fourth, so the count is 2.
    history.Undo();

    CAdrData answer;
    CAdrMemberAioFax fromDevice = MakeFax(9, "device");
    answer.SetAioFaxMember(&fromDevice);
    ASSERT_EQ(CommitDeviceAnswer(history, answer, ADRSEC_ALL), 1);
    EXPECT_EQ(history.GetSnapshotCount(), 2);
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    EXPECT_FALSE(history.CanRedo());
    const CAdrData* current = history.GetCurrentData();
    EXPECT_EQ(current->m_mapPcFax.size(), 2u);
    EXPECT_EQ(FaxName(current, 9), "device");
    EXPECT_EQ(current->m_mapAioFax.Lookup(9)->m_bChanged, 0);
    // The older snapshot received the device's entries too.
    EXPECT_EQ(FaxName(history.GetSnapshot(0), 9), "device");
}

TEST(AdrHistory, FoldAfterAFullSave)
{
    CAdrHistory history;
    CommitPcFax(history, 1); // s0: P1
    {
        // s1: P1, fax 1 "user", fax 50, and an entry of every other device kind
        CAdrHistoryRecord record(history);
        CAdrMemberAioFax a = MakeFax(1, "user");
        CAdrMemberAioFax b = MakeFax(50, "only here");
        auto faxGroup = MakeGroup<CAdrGroupAioFax>(4, {50});
        CAdrMemberAioEmail mail = MakeEmail(8, "only here");
        auto mailGroup = MakeGroup<CAdrGroupAioEmail>(2, {8});
        CAdrMemberAioServer server = MakeServer(5, "only here");
        CAdrShareData share = MakeShare(5, 1, true);
        history.RecordAioFaxMember(&a);
        history.RecordAioFaxMember(&b);
        history.RecordAioFaxGroup(&faxGroup);
        history.RecordAioEmailMember(&mail);
        history.RecordAioEmailGroup(&mailGroup);
        history.RecordAioServer(&server, &share);
        record.End();
    }
    CommitPcFax(history, 2); // s2: P1 P2
    {                        // s3: fax 50 deleted
        CAdrHistoryRecord record(history);
        history.RecordDelete(ADRK_AIOFAX, 50);
        record.End();
    }

    CAdrData answer;
    CAdrMemberAioFax replaced = MakeFax(1, "device");
    CAdrMemberAioEmail mail = MakeEmail(3);
    CAdrMemberAioServer server = MakeServer(2);
    auto group = MakeGroup<CAdrGroupAioFax>(1, {1});
    answer.SetAioFaxMember(&replaced);
    answer.SetAioFaxGroup(&group);
    answer.SetAioEmailMember(&mail);
    answer.SetAioServer(&server, nullptr);
    answer.m_subComm.m_strSubject = "subject";
    // Replacing s3 by the merge gives P1 P2; s2 has the same PC-fax book as its newer neighbour
    // and folds away, s1 (P1) stays, and s0 (P1) equals s1 and folds away too.
    ASSERT_EQ(CommitDeviceAnswer(history, answer, ADRSEC_ALL), 1);

    // s2 and s0 equal their newer kept neighbour in the PC-fax book.
    ASSERT_EQ(history.GetSnapshotCount(), 2);
    // The survivor s1 has its device part replaced wholesale, so the e-mail group and share data
    // recorded in it are gone, while its PC-fax entry keeps its changed mark.
    EXPECT_EQ(history.GetCurrentIndex(), 1);
    const CAdrData* older = history.GetSnapshot(0);
    const CAdrData* newest = history.GetSnapshot(1);
    EXPECT_EQ(older->m_mapPcFax.size(), 1u);
    // The older snapshot holds the device's entries and nothing the device
    // lacks: undo to it must not bring back what the save deleted.
    EXPECT_EQ(Dump(older), "F1=device/123;G1=Grp/1;E3=Mail;S2=Srv;P1=Pc*;subject=subject");
    EXPECT_TRUE(older->m_mapAioEmailGroup.empty());
    EXPECT_TRUE(older->m_mapShareData.empty());
    EXPECT_EQ(FaxName(newest, 50), "-");
    EXPECT_NE(history.GetTable(0), nullptr);
    EXPECT_NE(history.GetTable(1), nullptr);
    // GetTable answers only for indexes that hold a snapshot and returns nullptr past the end.
    EXPECT_EQ(history.GetTable(2), nullptr);
}

TEST(AdrHistory, FoldWithoutTheFaxSectionLeavesOlderFaxEntries)
{
    CAdrHistory history;
    {
        CAdrHistoryRecord record(history);
        CAdrMemberAioFax fax = MakeFax(1, "first");
        CAdrMemberAioEmail gone = MakeEmail(9, "not on the device");
        history.RecordAioFaxMember(&fax);
        history.RecordAioEmailMember(&gone);
        record.End();
    }
    CommitFax(history, 1, "second");
    CAdrData answer;
    CAdrMemberAioEmail mail = MakeEmail(1, "from device");
    answer.SetAioEmailMember(&mail);
    // Without ADRSEC_FAX the merge keeps the book's fax entries, so the user's "second" rename
    // stays marked as changed.
    ASSERT_EQ(CommitDeviceAnswer(history, answer, ADRSEC_EMAIL | ADRSEC_SERVER), 1);

    // The two snapshots differ in their fax entries, so both stay.
    ASSERT_EQ(history.GetSnapshotCount(), 2);
    EXPECT_EQ(FaxName(history.GetSnapshot(0), 1), "first");
    EXPECT_EQ(FaxName(history.GetSnapshot(1), 1), "second");
    EXPECT_EQ(history.GetSnapshot(1)->m_mapAioFax.Lookup(1)->m_bChanged, 1);
    EXPECT_TRUE(history.GetSnapshot(0)->m_mapAioEmail.Lookup(1));
    // The e-mail part is replaced in both snapshots, so e-mail 9, which the device lacks, no
    // longer shows up in either of them.
    EXPECT_TRUE(CAdrData::IsEqualAioEmail(history.GetSnapshot(0), history.GetSnapshot(1)));
}

// Random edits, undos, redos and saves: no save lets undo bring back a device
// entry that the device replaced, and none loses a PC-fax state that undo could
// reach before it.
TEST(AdrHistory, SavesNeverBringBackReplacedEntriesNorLoseUserStates)
{
    // Twenty-five fixed seeds keep each run repeatable while covering many mixes of edits, undos,
    // redos and saves.
    for (unsigned seed = 1; seed <= 25; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        CAdrHistory history;
        CommitPcFax(history, 1);
        for (int step = 0; step < 150; ++step)
        {
            // Roughly 30% PC-fax edits, 20% fax edits, 10% deletes, 10% undos, 10% redos and 20%
            // saves, half of them without the fax section; Undo and Redo are called even when
            // nothing can be undone or redone, so the history must tolerate that.
            int op = pick(10);
            // Ids are drawn from 1 to 4 so that edits, deletes and answers keep hitting the same
            // entries.
            WORD id = static_cast<WORD>(1 + pick(4));
            wxString name = wxString::Format("n%d", step);
            if (op < 3)
                CommitPcFax(history, id, name);
            else if (op < 5)
                CommitFax(history, id, name);
            else if (op == 5)
            {
                CAdrHistoryRecord record(history);
                history.RecordDelete(pick(2) ? ADRK_AIOFAX : ADRK_PCFAX, id);
                record.End();
            }
            else if (op == 6)
                history.Undo();
            else if (op == 7)
                history.Redo();
            else
            {
                // Op 8 merges every section, op 9 only e-mail and server, so both folding paths
                // are exercised.
                WORD sections = op == 8 ? WORD(ADRSEC_ALL) : WORD(ADRSEC_EMAIL | ADRSEC_SERVER);
                // The device answers with the book's fax entries, some of
                // them rewritten and some dropped, and one e-mail address.
                CAdrData answer;
                for (const auto& [faxId, p] : history.GetCurrentData()->m_mapAioFax)
                {
                    // About one fax entry in four is left out of the answer and about half of the
                    // rest are renamed, imitating a device that dropped or rewrote entries.
                    if (pick(4) == 0)
                        continue;
                    CAdrMemberAioFax fax = MakeFax(faxId, pick(2) ? p->GetName() : "dev" + name);
                    answer.SetAioFaxMember(&fax);
                }
                CAdrMemberAioEmail mail = MakeEmail(id, "dev" + name);
                answer.SetAioEmailMember(&mail);

                // The states undo can reach, by PC-fax book (and fax entries
                // when the device kept them), without repeats in a row.
                auto reachable = [&history, sections]
                {
                    std::vector<std::string> states;
                    for (int i = 0; i <= history.GetCurrentIndex(); ++i)
                    {
                        const CAdrData* s = history.GetSnapshot(i);
                        std::string key;
                        for (const auto& [pcId, p] : s->m_mapPcFax)
                            key += std::to_string(pcId) + p->GetName().ToStdString() + ",";
                        if (!(sections & ADRSEC_FAX))
                        {
                            for (const auto& [faxId, p] : s->m_mapAioFax)
                                key += "f" + std::to_string(faxId) + p->GetName().ToStdString();
                        }
                        if (states.empty() || states.back() != key)
                            states.push_back(key);
                    }
                    return states;
                };
                const auto before = reachable();
                ASSERT_EQ(CommitDeviceAnswer(history, answer, sections), 1);
                // Folding may remove snapshots, but the sequence of distinct states that undo can
                // reach must stay exactly the same.
                EXPECT_EQ(reachable(), before);

                const CAdrData* newest = history.GetCurrentData();
                // A merging commit always leaves the newest snapshot as the current one.
                ASSERT_EQ(history.GetCurrentIndex(), history.GetSnapshotCount() - 1);
                // Every snapshot holds the device's entries of the merged
                // sections, and none that the device lacks.
                for (int i = 0; i < history.GetSnapshotCount(); ++i)
                {
                    const CAdrData* s = history.GetSnapshot(i);
                    EXPECT_TRUE(CAdrData::IsEqualAioEmail(s, newest)) << i;
                    if (sections & ADRSEC_FAX)
                    {
                        EXPECT_TRUE(CAdrData::IsEqualAioFax(s, newest)) << i;
                    }
                }
            }
            // These invariants are checked after every step, whatever its kind: the count never
            // exceeds MAX_SNAPSHOTS, the index stays in range, the newest snapshot has a table and
            // no record is left open.
            ASSERT_LE(history.GetSnapshotCount(), CAdrHistory::MAX_SNAPSHOTS);
            ASSERT_GE(history.GetCurrentIndex(), 0);
            ASSERT_LT(history.GetCurrentIndex(), history.GetSnapshotCount());
            ASSERT_NE(history.GetTable(history.GetSnapshotCount() - 1), nullptr);
            ASSERT_FALSE(history.IsRecordOpen());
        }
    }
}
