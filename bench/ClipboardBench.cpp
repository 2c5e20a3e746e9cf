// Paste and add-to-group through the document's core on a nearly full book
// (every kind but a few IDs filled, groups nearly full), against a plain copy
// of the same book: each step copies the book for the record and once more
// for the view's "before".
#include "data/AdrEntryKey.h"
#include "tests/support/DocTestState.h"
#include "data/AdrHistoryRecord.h"
#include "data/AdrNodeType.h"
#include "app/shares/DlnkCodecApi.h"
#include "app/doc/DocCore.h"
#include "FakeShareService.h"
#include "SelectionDocViews.h"

#include <benchmark/benchmark.h>

#include <wx/filename.h>

#include <memory>

namespace
{
constexpr WORD FREE_FAX = 9; // speed dials 91-99 and group 6 stay free

wxString Wide(const char* prefix, unsigned id, size_t width)
{
    return wxString::Format("%s%u", prefix, id).Pad(width, 'x');
}

void NearlyFullBook(CAdrData& book)
{
    for (WORD id = 1; id <= CAdrMemberAioFax::MAX_ID - FREE_FAX; ++id)
    {
        CAdrMemberAioFax m;
        m.SetId(id);
        m.SetName(Wide("fax", id, 30));
        m.m_strFaxNumber = Wide("0", id, 48);
        book.SetAioFaxMember(&m);
    }
    for (WORD id = 1; id < CAdrGroupAioFax::MAX_ID; ++id)
    {
        CAdrGroupAioFax g;
        g.SetId(id);
        g.m_strName = Wide("team", id, 30);
        for (WORD member = 1; member <= CAdrMemberAioFax::MAX_ID - FREE_FAX; ++member)
            g.AddMember(member);
        book.SetAioFaxGroup(&g);
    }
    for (WORD id = 1; id <= CAdrMemberAioEmail::MAX_ID; ++id)
    {
        CAdrMemberAioEmail m;
        m.SetId(id);
        m.SetName(Wide("mail", id, 30));
        m.m_strEmailAddress = Wide("m", id, 60) + "@example.org";
        book.SetAioEmailMember(&m);
    }
    for (WORD id = 1; id <= CAdrMemberPcFax::MAX_ID; ++id)
    {
        CAdrMemberPcFax m;
        m.SetId(id);
        m.SetName(Wide("desk", id, 30));
        m.m_strFaxNumber = Wide("0", id, 48);
        book.SetPcFaxMember(&m);
    }
    for (WORD id = 1; id <= 100; ++id)
    {
        CAdrGroupPcFax g;
        g.SetId(id);
        g.m_strName = Wide("pcteam", id, 30);
        for (WORD member = 1; member <= 20; ++member)
            g.AddMember(static_cast<WORD>(id + member));
        book.SetPcFaxGroup(&g);
    }
}

// The document on the nearly full book, with fax speed dials 1-9 selected.
struct Bench
{
    Bench()
        : core(DlnkLibraryApi(), 1033,
               CLocalDataFile(DlnkLibraryCodec(), wxFileName::GetTempDir(), "key"), shares,
               CDocServices())
    {
        CAdrData book;
        NearlyFullBook(book);
        {
            CAdrHistoryRecord record(TestState(core).m_history);
            TestState(core).m_history.RecordBulk(ADRSEC_ALL, ADR_BULK_PLAIN, &book);
            record.End();
        }
        for (WORD id = 1; id <= FREE_FAX; ++id)
            views.m_keys.push_back(MakeAdrEntryKey(ADRK_AIOFAX, id));
        views.m_wNode = NODE_FAX;
        core.SetViews(&views);
        TestState(core).m_bDeviceDataLoaded = 1;
    }
    CFakeShareService shares;
    SelectionDocViews views;
    CDocCore core;
};
} // namespace

static void BM_PlainCopyOfBook(benchmark::State& state)
{
    Bench b;
    for (auto _ : state)
    {
        CAdrData copy;
        b.core.GetHistory().GetCurrent(&copy);
        benchmark::DoNotOptimize(copy.m_mapPcFax.size());
    }
}
BENCHMARK(BM_PlainCopyOfBook)->Unit(benchmark::kMicrosecond);

static void BM_CopyToClipboard(benchmark::State& state)
{
    Bench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.core.CopyToClipboard(&TestState(b.core).m_clipboard));
}
BENCHMARK(BM_CopyToClipboard)->Unit(benchmark::kMicrosecond);

// Nine speed dials into the last nine free IDs, then undo (an index move).
static void BM_PasteNineSpeedDials(benchmark::State& state)
{
    Bench b;
    b.core.OnEditCopy();
    for (auto _ : state)
    {
        b.core.OnEditPaste();
        if (b.core.GetCurrentBook()->m_mapAioFax.size() != CAdrMemberAioFax::MAX_ID)
            state.SkipWithError("nothing pasted");
        TestState(b.core).m_history.Undo();
    }
}
BENCHMARK(BM_PasteNineSpeedDials)->Unit(benchmark::kMicrosecond);

// Ten PC-fax speed dials into a PC-fax group with room for ten, then undo.
static void BM_AddTenMembersToPcFaxGroup(benchmark::State& state)
{
    Bench b;
    const std::vector<WORD> ids = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409};
    for (auto _ : state)
    {
        if (!b.core.AddMembersToPcFaxGroup(ids, MakeAdrEntryKey(ADRK_PCFAXGROUP, 1)))
            state.SkipWithError("nothing added");
        TestState(b.core).m_history.Undo();
    }
}
BENCHMARK(BM_AddTenMembersToPcFaxGroup)->Unit(benchmark::kMicrosecond);
