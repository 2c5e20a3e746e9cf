// Save and re-read of a full device book (every device kind at its ID limit,
// fax groups full) through the document, against the recording fake of the
// device-link library: what the program itself spends on a save, without
// the device. Compared with a plain copy of the same book.
#include "data/AdrHistoryRecord.h"
#include "tests/support/DocTestState.h"
#include "app/shares/DlnkCodecApi.h"
#include "DlnkFake.h"
#include "DlnkTestRecords.h"
#include "app/doc/DocCore.h"
#include "FakeShareService.h"
#include "MsgRecorder.h"
#include "app/core/ProfileConfig.h"
#include "TestFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
std::u16string Name(char16_t letter, int id)
{
    std::u16string text(20, letter);
    for (char c : std::to_string(id))
        text += char16_t(c);
    return text;
}

FakeBook FullDeviceBook()
{
    FakeBook book;
    for (uint16_t id = 1; id <= CAdrMemberAioFax::MAX_ID; ++id)
        book.fax.push_back(FaxRecord(id, Name(u'f', id), u"0312-555-0101"));
    for (uint16_t id = 1; id <= CAdrMemberAioEmail::MAX_ID; ++id)
        book.email.push_back(EmailRecord(id, Name(u'e', id), u"someone@example.com"));
    for (uint16_t id = 1; id <= CAdrGroupAioFax::MAX_ID; ++id)
    {
        DLNK_FAXGROUP group = FaxGroupRecord(id, Name(u'g', id), {});
        for (uint16_t m = 1; m <= CAdrGroupAioFax::CAPACITY; ++m)
            group.awMembers[m - 1] = m;
        group.wMemberCount = CAdrGroupAioFax::CAPACITY;
        book.faxGroups.push_back(group);
    }
    for (uint16_t id = 1; id <= CAdrMemberAioServer::MAX_ID; ++id)
        book.servers.push_back(ServerRecord(id, Name(u's', id)));
    return book;
}

// A started document on the full book, with its settings and local data file
// in a temporary folder.
struct Fixture
{
    Fixture()
    {
        wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(dir / "profile/Velloran.conf")));
        fake.device = FullDeviceBook();
        core = std::make_unique<CDocCore>(
            fake.Api(), 1033,
            CLocalDataFile(DlnkLibraryCodec(), wxString::FromUTF8(dir / "data"), "key"), shares,
            CDocServices());
        core->RunStartup(CONNECT_NONE, wxString());
    }
    ~Fixture()
    {
        core.reset();
        delete wxConfigBase::Set(nullptr);
    }

    void EditFax(int n)
    {
        CAdrMemberAioFax entry;
        core->GetCurrentBook()->GetAioFaxMember(1, &entry);
        entry.SetName(wxString::Format("edit %d", n));
        CAdrHistoryRecord record(TestState(*core).m_history);
        TestState(*core).m_history.RecordAioFaxMember(&entry);
        record.End();
        TestState(*core).m_bDeviceDataModified = 1;
    }

    TestFolder dir;
    MsgRecorder boxes;
    CDlnkFake fake;
    CFakeShareService shares;
    std::unique_ptr<CDocCore> core;
};
} // namespace

static void BM_PlainCopyOfDeviceBook(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        CAdrData copy;
        f.core->GetHistory().GetCurrent(&copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PlainCopyOfDeviceBook)->Unit(benchmark::kMicrosecond);

// One edit, then Save: conversion to records, the fake's update, the answer
// converted back, the record with its merge over the history, and the local
// data file written.
static void BM_EditAndSave(benchmark::State& state)
{
    Fixture f;
    int n = 0;
    for (auto _ : state)
    {
        f.EditFax(++n);
        f.fake.calls.clear();
        f.fake.written.clear();
        f.core->OnFileSave();
    }
}
BENCHMARK(BM_EditAndSave)->Unit(benchmark::kMicrosecond);

static void BM_CheckForUpdatedInformation(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        f.fake.calls.clear();
        f.core->CheckForUpdatedInformation();
    }
}
BENCHMARK(BM_CheckForUpdatedInformation)->Unit(benchmark::kMicrosecond);
