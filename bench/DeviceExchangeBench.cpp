// One full read and one full write of a full book through the device-link
// library and the simulated device, beside reading and writing the device's
// store file alone: what the exchange adds on top of the file is the cost of
// the library's records, the conversions and the update's difference.
#include "data/AdrInputOutput.h"
#include "DlnkStore.h"
#include "FullBook.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;

// A private device store in a temporary folder, named through the variable
// the library reads, holding a full device book written through the library.
class CBenchDevice
{
public:
    CBenchDevice()
    {
        m_dir = fs::temp_directory_path() / ("vlr-bench-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        m_store = (m_dir / "device.store").string();
        ::setenv(dlnk::kStoreEnvVar, m_store.c_str(), 1);
        m_bReady = dlnk::SaveStore(m_store, dlnk::DeviceStore{});
        if (!m_bReady)
            return;
        CAdrInputOutput io;
        CAdrData book;
        m_bReady = io.ReadDevice(book) == ADRIO_OK;
        FillDevice(book);
        m_bReady = m_bReady && io.WriteDevice(book) == ADRIO_OK;
    }
    ~CBenchDevice()
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    bool Ready() const { return m_bReady; }
    const std::string& StorePath() const { return m_store; }

private:
    fs::path m_dir;
    std::string m_store;
    bool m_bReady = false;
};

CBenchDevice& Device()
{
    static CBenchDevice device;
    return device;
}
} // namespace

static void BM_DeviceReadFullBook(benchmark::State& state)
{
    if (!Device().Ready())
        return state.SkipWithError("the simulated device could not be set up");
    CAdrInputOutput io;
    for (auto _ : state)
    {
        CAdrData book;
        if (io.ReadDevice(book) != ADRIO_OK || book.m_mapAioFax.size() != CAdrMemberAioFax::MAX_ID)
            return state.SkipWithError("the read did not bring the full book");
    }
}
BENCHMARK(BM_DeviceReadFullBook)->Unit(benchmark::kMillisecond);

// Each write changes every fax speed dial's name, so the update carries a
// real difference; the write includes the library's answer read back.
static void BM_DeviceWriteFullBook(benchmark::State& state)
{
    if (!Device().Ready())
        return state.SkipWithError("the simulated device could not be set up");
    CAdrInputOutput io;
    CAdrData book;
    if (io.ReadDevice(book) != ADRIO_OK)
        return state.SkipWithError("the first read failed");
    int turn = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        CAdrData edited;
        CAdrData::Copy(&edited, &book, ADRK_ALL);
        FillDevice(edited, (turn++ % 2) ? "#a" : "#b");
        state.ResumeTiming();
        if (io.WriteDevice(edited) != ADRIO_OK)
            return state.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_DeviceWriteFullBook)->Unit(benchmark::kMillisecond);

static void BM_StoreFileLoad(benchmark::State& state)
{
    if (!Device().Ready())
        return state.SkipWithError("the simulated device could not be set up");
    for (auto _ : state)
    {
        dlnk::DeviceStore store;
        if (dlnk::LoadStore(Device().StorePath(), store) != dlnk::StoreLoad::Ok)
            return state.SkipWithError("the store could not be read");
        benchmark::DoNotOptimize(store.book);
    }
}
BENCHMARK(BM_StoreFileLoad)->Unit(benchmark::kMillisecond);

static void BM_StoreFileSave(benchmark::State& state)
{
    if (!Device().Ready())
        return state.SkipWithError("the simulated device could not be set up");
    dlnk::DeviceStore store;
    if (dlnk::LoadStore(Device().StorePath(), store) != dlnk::StoreLoad::Ok)
        return state.SkipWithError("the store could not be read");
    for (auto _ : state)
        if (!dlnk::SaveStore(Device().StorePath(), store))
            return state.SkipWithError("the store could not be written");
}
BENCHMARK(BM_StoreFileSave)->Unit(benchmark::kMillisecond);
