// The edit history on a full book: every kind filled to its limit, every
// group to its capacity, every text to the width of its device record.
#include "AdrHistory.h"
#include "AdrHistoryRecord.h"

#include <benchmark/benchmark.h>

namespace
{
wxString Text(size_t width, WORD id, char fill)
{
    wxString text = wxString::Format("%u", static_cast<unsigned>(id));
    text.Pad(width - text.length(), fill);
    return text;
}

void FillDevice(CAdrData& book, const wxString& tag)
{
    for (WORD id = 1; id <= CAdrMemberAioFax::MAX_ID; ++id)
    {
        CAdrMemberAioFax fax;
        fax.SetId(id);
        fax.SetName(Text(32, id, 'f').Left(32 - tag.length()) + tag);
        fax.m_strFaxNumber = Text(50, id, '5');
        book.SetAioFaxMember(&fax);
    }
    for (WORD id = 1; id <= CAdrMemberAioEmail::MAX_ID; ++id)
    {
        CAdrMemberAioEmail mail;
        mail.SetId(id);
        mail.SetName(Text(32, id, 'e'));
        mail.m_strEmailAddress = Text(54, id, 'm') + "@example.c";
        book.SetAioEmailMember(&mail);
    }
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
    {
        CAdrMemberAioServer server;
        server.SetId(id);
        server.SetName(Text(32, id, 's'));
        server.m_strServerName = Text(64, id, 'h');
        server.m_strLoginName = Text(96, id, 'l');
        server.m_strPassword = Text(32, id, 'p');
        server.m_strPath = Text(96, id, 'd');
        server.m_strShareName = Text(32, id, 'n');
        CAdrShareData share;
        share.m_bShared = 1;
        share.m_bAutoShare = 1;
        share.m_strHostName = "pc";
        share.m_strShareName = server.m_strShareName;
        share.m_strLocalPath = Text(96, id, 'L');
        share.m_strPath = server.m_strPath;
        share.m_strLoginName = server.m_strLoginName;
        share.m_strPassword = server.m_strPassword;
        share.m_wSeq = id;
        share.m_wServerId = id;
        book.SetAioServer(&server, &share);
    }
    for (WORD id = 1; id <= CAdrGroupAioFax::MAX_ID; ++id)
    {
        CAdrGroupAioFax group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'g');
        for (WORD m = 1; m <= CAdrGroupAioFax::CAPACITY; ++m)
            group.AddMember(m);
        book.SetAioFaxGroup(&group);
    }
    for (WORD id = 1; id <= CAdrGroupAioEmail::MAX_ID; ++id)
    {
        CAdrGroupAioEmail group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'g');
        for (WORD m = 1; m <= CAdrGroupAioEmail::CAPACITY; ++m)
            group.AddMember(static_cast<WORD>(m + id % 10));
        book.SetAioEmailGroup(&group);
    }
}

void FillPcFax(CAdrData& book, const wxString& tag)
{
    for (WORD id = 1; id <= CAdrMemberPcFax::MAX_ID; ++id)
    {
        CAdrMemberPcFax pc;
        pc.SetId(id);
        pc.SetName(Text(32, id, 'c').Left(32 - tag.length()) + tag);
        pc.m_strFaxNumber = Text(50, id, '7');
        pc.m_strExtraText1 = Text(64, id, 'x');
        pc.m_strExtraText2 = Text(254, id, 'y');
        pc.m_tUpdatedOn = 1700000000 + id;
        book.SetPcFaxMember(&pc);
    }
    for (WORD id = 1; id <= CAdrGroupPcFax::MAX_ID; ++id)
    {
        CAdrGroupPcFax group;
        group.SetId(id);
        group.m_strName = Text(32, id, 'q');
        for (WORD m = 0; m < CAdrGroupPcFax::CAPACITY; ++m)
            group.AddMember(static_cast<WORD>(1 + (id + m * 17) % 500));
        book.SetPcFaxGroup(&group);
    }
}

void FullBook(CAdrData& book, const wxString& tag = "")
{
    FillDevice(book, tag);
    FillPcFax(book, tag);
}

void Commit(CAdrHistory& history, const CAdrData& book)
{
    CAdrHistoryRecord record(history);
    history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
    record.End();
}

// Ten snapshots of a full book whose PC-fax books all differ, so that a merge
// keeps and refreshes every one of them.
void TenDistinctSnapshots(CAdrHistory& history)
{
    for (int i = 0; i < CAdrHistory::MAX_SNAPSHOTS; ++i)
    {
        CAdrData book;
        FullBook(book, wxString::Format("#%d", i));
        Commit(history, book);
    }
}
} // namespace

static void BM_PlainCopyOfFullBook(benchmark::State& state)
{
    CAdrData full;
    FullBook(full);
    for (auto _ : state)
    {
        CAdrData copy;
        CAdrData::Copy(&copy, &full, ADRK_ALL);
        benchmark::DoNotOptimize(copy.m_mapPcFax.size());
    }
}
BENCHMARK(BM_PlainCopyOfFullBook)->Unit(benchmark::kMicrosecond);

static void BM_RecordedEdit(benchmark::State& state)
{
    CAdrHistory history;
    TenDistinctSnapshots(history);
    CAdrMemberAioFax fax;
    fax.SetId(42);
    fax.SetName("edited");
    fax.m_strFaxNumber = "0123456789";
    for (auto _ : state)
    {
        CAdrHistoryRecord record(history);
        history.RecordAioFaxMember(&fax);
        benchmark::DoNotOptimize(record.End());
    }
}
BENCHMARK(BM_RecordedEdit)->Unit(benchmark::kMicrosecond);

static void BM_UndoRedo(benchmark::State& state)
{
    CAdrHistory history;
    TenDistinctSnapshots(history);
    for (auto _ : state)
    {
        history.Undo();
        history.Redo();
        benchmark::DoNotOptimize(history.GetCurrentIndex());
    }
}
BENCHMARK(BM_UndoRedo);

// Undo and redo as the document does them: each followed by a copy of the
// current snapshot for the views.
static void BM_UndoRedoWithRefill(benchmark::State& state)
{
    CAdrHistory history;
    TenDistinctSnapshots(history);
    for (auto _ : state)
    {
        history.Undo();
        {
            CAdrData shown;
            history.GetCurrent(&shown);
        }
        history.Redo();
        CAdrData shown;
        history.GetCurrent(&shown);
        benchmark::DoNotOptimize(shown.m_mapAioFax.size());
    }
}
BENCHMARK(BM_UndoRedoWithRefill)->Unit(benchmark::kMicrosecond);

// A save's record: the device part replaced by the device's answer, merged,
// and folded into the nine older snapshots.
static void BM_CommitMergeFold(benchmark::State& state)
{
    CAdrHistory history;
    TenDistinctSnapshots(history);
    CAdrData answer;
    FillDevice(answer, "dev");
    for (auto _ : state)
    {
        CAdrHistoryRecord record(history);
        CAdrData* pending = history.GetPendingData();
        for (WORD kind :
             {ADRK_AIOFAX, ADRK_AIOFAXGROUP, ADRK_AIOEMAIL, ADRK_AIOEMAILGROUP, ADRK_AIOSERVER})
            pending->RemoveAll(kind);
        history.RecordBulk(ADRSEC_ALL, ADR_BULK_FROM_DEVICE, &answer);
        history.SetMergeSections(ADRSEC_ALL);
        benchmark::DoNotOptimize(record.End());
    }
    if (history.GetSnapshotCount() != CAdrHistory::MAX_SNAPSHOTS)
        state.SkipWithError("the fold dropped snapshots it should have kept");
}
BENCHMARK(BM_CommitMergeFold)->Unit(benchmark::kMicrosecond);

// Linking a saved book's server entries to a full share list, with the
// numbers followed through the ten snapshots' tables and bound records.
static void BM_LinkSharesAcrossHistory(benchmark::State& state)
{
    CAdrHistory history;
    TenDistinctSnapshots(history);
    CAdrData answer;
    FillDevice(answer, "dev");
    CAdrArray<CAdrShareData> list;
    for (WORD id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
        list.push_back(std::make_unique<CAdrShareData>(answer.m_mapShareData.Lookup(id)));
    for (auto _ : state)
    {
        CAdrHistoryRecord record(history);
        history.SetShareList(&list);
        benchmark::DoNotOptimize(history.LinkSharesToServers(&answer));
    }
}
BENCHMARK(BM_LinkSharesAcrossHistory)->Unit(benchmark::kMicrosecond);
