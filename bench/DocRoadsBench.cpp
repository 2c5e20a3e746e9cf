// The document's edit and delete roads on a full book. Each road copies the
// book several times (the dialog's copy, the record's, the views' snapshots
// before and after): compare with BM_PlainCopyOfFullBook of the history
// benchmark.
#include "data/AdrHistoryRecord.h"
#include "tests/support/DocTestState.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/doc/DocCore.h"
#include "DocRoadFakes.h"
#include "FakeShareService.h"
#include "FullBook.h"

#include <benchmark/benchmark.h>

#include <wx/memconf.h>

namespace
{

// A document on a full book, with settings in memory, recording views and
// scripted dialogs.
struct BenchDoc
{
    BenchDoc()
    {
        pPreviousConfig = wxConfigBase::Set(new wxMemoryConfig);
        pDoc = std::make_unique<CDocCore>(DlnkLibraryApi(), 1033,
                                          CLocalDataFile(DlnkLibraryCodec(), "/nonexistent", "key"),
                                          shares, CDocServices());
        pDoc->SetViews(&views);
        pDoc->SetEntryDialogs(&dialogs);
        CAdrData book;
        FullBook(book);
        CAdrHistoryRecord record(TestState(*pDoc).m_history);
        TestState(*pDoc).m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
        record.End();
    }
    ~BenchDoc()
    {
        pDoc.reset();
        delete wxConfigBase::Set(pPreviousConfig);
    }

    wxConfigBase* pPreviousConfig = nullptr;
    CFakeShareService shares;
    CFakeViews views;
    CScriptedDialogs dialogs;
    std::unique_ptr<CDocCore> pDoc;
};
} // namespace

// A speed dial renamed and moved out of a group (or back), as one step.
static void BM_EditFaxMemberRoad(benchmark::State& state)
{
    BenchDoc bench;
    bool bOut = false;
    bench.dialogs.faxMember = [&](const CAdrData&, CAdrMemberAioFax& e, std::vector<WORD>& groups)
    {
        bOut = !bOut;
        e.SetName(bOut ? "out" : "in");
        groups = bOut ? std::vector<WORD>{2, 3, 4, 5, 6} : std::vector<WORD>{1, 2, 3, 4, 5, 6};
        return true;
    };
    for (auto _ : state)
    {
        CAdrMemberAioFax entry(*bench.pDoc->GetCurrentBook()->m_mapAioFax.Lookup(42));
        benchmark::DoNotOptimize(bench.pDoc->EditFaxMember(&entry));
    }
}
BENCHMARK(BM_EditFaxMemberRoad)->Unit(benchmark::kMicrosecond);

// A PC-fax group's 30 members replaced by 30 others: 60 members stamped.
static void BM_EditPcFaxGroupRoad(benchmark::State& state)
{
    BenchDoc bench;
    WORD first = 1;
    bench.dialogs.pcFaxGroup = [&](const CAdrData&, CAdrGroupPcFax& g)
    {
        first = first == 1 ? 101 : 1;
        g.m_mapMembers.clear();
        for (WORD id = first; id < first + CAdrGroupPcFax::CAPACITY; ++id)
            g.AddMember(id);
        return true;
    };
    for (auto _ : state)
    {
        CAdrGroupPcFax group(*bench.pDoc->GetCurrentBook()->m_mapPcFaxGroup.Lookup(7));
        benchmark::DoNotOptimize(bench.pDoc->EditPcFaxGroup(&group));
    }
}
BENCHMARK(BM_EditPcFaxGroupRoad)->Unit(benchmark::kMicrosecond);

// Every fax speed dial and fax group deleted in one step, then undone.
static void BM_DeleteAllFaxRows(benchmark::State& state)
{
    BenchDoc bench;
    std::vector<AdrEntryKey> keys;
    for (WORD id = 1; id <= CAdrMemberAioFax::MAX_ID; ++id)
        keys.push_back(MakeAdrEntryKey(ADRK_AIOFAX, id));
    for (WORD id = 1; id <= CAdrGroupAioFax::MAX_ID; ++id)
        keys.push_back(MakeAdrEntryKey(ADRK_AIOFAXGROUP, id));
    for (auto _ : state)
    {
        bench.pDoc->DeleteEntries(keys);
        TestState(*bench.pDoc).m_history.Undo();
    }
}
BENCHMARK(BM_DeleteAllFaxRows)->Unit(benchmark::kMicrosecond);
