// The edit history on a full book: every kind filled to its limit, every
// group to its capacity, every text to the width of its device record.
#include "data/AdrHistory.h"
#include "data/AdrHistoryRecord.h"
#include "FullBook.h"

#include <benchmark/benchmark.h>

namespace
{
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
