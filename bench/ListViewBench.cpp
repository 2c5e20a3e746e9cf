// The entry list on a full book (1,140 rows, every kind at its ID limit),
// under a display: a full refill of the root node, a quick-filter keystroke
// with real-time search on, an incremental refresh after one edited entry
// and a sort by Name, beside the cost of building the row texts alone and
// of sorting the rows without the control.
#include "data/AdrHistoryRecord.h"
#include "tests/support/DocTestState.h"
#include "res/CmdIds.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/doc/DocCore.h"
#include "FakeShareService.h"
#include "FullBook.h"
#include "views/core/ListRows.h"
#include "views/core/ListSort.h"
#include "views/MainFrame.h"
#include "app/core/ProfileConfig.h"
#include "views/VlrListView.h"
#include "views/VlrTreeView.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>

namespace
{
struct Setup
{
    wxString folder;
    CFakeShareService shares;
    std::unique_ptr<CDocCore> doc;
    CMainFrame* frame = nullptr;

    Setup()
    {
        // CreateTempFileName makes a file; removing it and making a directory of the same name
        // leaves a fresh folder of the benchmark's own for the configuration and the data file.
        folder = wxFileName::CreateTempFileName("vlrbench");
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        // Installed before the document is built, so the document meets this configuration rather
        // than the user's own.
        wxConfigBase::Set(new CProfileConfig(folder + "/Velloran.conf"));
        doc = std::make_unique<CDocCore>(
            DlnkLibraryApi(), 1033, CLocalDataFile(DlnkLibraryCodec(), folder + "/data", "key"),
            shares, CDocServices());
        TestState(*doc).m_bOnline = TestState(*doc).m_bDeviceDataLoaded = 1;
        _CONFIGDATA config;
        doc->GetUserInfo().LoadConfig(&config);
        config.nSearchMode = 1; // real-time search
        // Aborting is better than running on: with another search mode the keystroke benchmark
        // would measure a different path.
        if (!TestState(*doc).m_userInfo.SaveConfig(config))
            std::abort();
        CAdrData book;
        FullBook(book);
        // The record brackets the bulk load, and End closes it, so the full book enters the
        // history as the document's current book.
        CAdrHistoryRecord record(TestState(*doc).m_history);
        TestState(*doc).m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
        record.End();
        frame = new CMainFrame(nullptr, doc.get());
        frame->Show();
        frame->m_pTreeView->SelectNode(NODE_ROOT);
        // Handles the events posted by Show and SelectNode before any benchmark starts timing.
        wxTheApp->ProcessPendingEvents();
    }
};

Setup& S()
{
    // Built on the first call and never deleted, so every benchmark shares one document and one
    // frame; main destroys the frame itself.
    static Setup* setup = new Setup;
    return *setup;
}

void BM_BuildRowTextsOnly(benchmark::State& state)
{
    const CAdrData* data = S().doc->GetCurrentBook();
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildListRows(*data, NODE_ROOT));
}
BENCHMARK(BM_BuildRowTextsOnly)->Unit(benchmark::kMillisecond);

void BM_RefillRoot(benchmark::State& state)
{
    // ChangeValue sends no change event, so this clears the filter without running a search, and
    // each refill covers every row.
    S().frame->m_pSearchText->ChangeValue(wxString());
    for (auto _ : state)
        S().frame->FillList();
    state.counters["rows"] = S().frame->m_pListView->GetItemCount();
}
BENCHMARK(BM_RefillRoot)->Unit(benchmark::kMillisecond);

void BM_FilterKeystroke(benchmark::State& state)
{
    // Typing goes through the box's change event, as a user's keys do.
    const wxString texts[] = {"N", "Na", "N"};
    int i = 0;
    // SetValue sends the change event, unlike ChangeValue, and each text differs from the last, so
    // every iteration changes the filter.
    for (auto _ : state)
        S().frame->m_pSearchText->SetValue(texts[i++ % 3]);
    // Leaves an empty filter and a full list, so the benchmarks after this one see all rows.
    S().frame->m_pSearchText->ChangeValue(wxString());
    S().frame->FillList();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond);

void BM_IncrementalRefreshOneEdit(benchmark::State& state)
{
    CAdrData before, after;
    S().doc->GetHistory().GetCurrent(&before);
    S().doc->GetHistory().GetCurrent(&after);
    CAdrMemberAioFax edited;
    // The two copies differ only in entry 50's name.
    after.GetAioFaxMember(50, &edited);
    edited.SetName("Edited");
    after.SetAioFaxMember(&edited);
    // Each call reverses the previous one, so the list toggles between two states and every
    // iteration applies exactly one changed entry.
    bool forth = true;
    for (auto _ : state)
    {
        if (forth)
            S().frame->UpdateChangedEntries(&after, &before);
        else
            S().frame->UpdateChangedEntries(&before, &after);
        forth = !forth;
    }
}
BENCHMARK(BM_IncrementalRefreshOneEdit)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state)
{
    for (auto _ : state)
        S().frame->SortByCommand(ID_VIEW_SORT_NAME);
}
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);

void BM_SortRowsByNameOnly(benchmark::State& state)
{
    const CAdrData* data = S().doc->GetCurrentBook();
    // Rows and keys are built once outside the loop, so only the sort is timed.
    std::vector<CListRow> rows = BuildListRows(*data, NODE_ROOT);
    std::vector<AdrEntryKey> keys;
    for (const CListRow& row : rows)
        keys.push_back(row.dwKey);
    // Flipping the order makes each sort reverse the previous one's result instead of sorting rows
    // already in order.
    bool ascending = true;
    for (auto _ : state)
    {
        const CListSorter sorter(*data, COLKEY_NAME, ascending, keys);
        sorter.Sort(rows);
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortRowsByNameOnly)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // wx must be running before the first benchmark, because Setup builds and shows a frame.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The frame is destroyed and its pending events handled before wx is cleaned up.
    S().frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxEntryCleanup();
    return 0;
}
