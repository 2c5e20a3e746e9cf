// Start-up cost of the program as a user meets it: from exec to the main
// window shown, drawn and idle with the sample device's book read (the
// "Retrieval Successful" box answered), and the peak resident memory of that
// start, beside a bare wx program with the same window furniture. Both run
// under the current display with private, empty user folders.
#include "StartupWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
// Each iteration starts the bare program and then the real one, so that both
// meet the same load on the machine; the iteration's time is the real one's.
void BM_StartupToIdleWindow(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        state.SkipWithError("no DISPLAY: the start-up benchmark needs a display (xvfb-run)");
        return;
    }
    CStartupWorld world;
    std::vector<double> bareTime, bareMem, realTime, realMem;
    for (auto _ : state)
    {
        const RunResult bare = world.Start(VLR_BARE_PROGRAM);
        const RunResult real = world.Start(VLR_PROGRAM_PROBE);
        state.SetIterationTime(real.seconds);
        bareTime.push_back(bare.seconds);
        bareMem.push_back(bare.peakMiB);
        realTime.push_back(real.seconds);
        realMem.push_back(real.peakMiB);
    }
    // Medians: one slow start (a cold disk cache) says nothing about the program.
    const double bt = Median(bareTime), bm = Median(bareMem);
    const double rt = Median(realTime), rm = Median(realMem);
    state.counters["bare_ms"] = bt * 1000;
    state.counters["velloran_ms"] = rt * 1000;
    state.counters["time_ratio"] = rt / bt;
    state.counters["bare_MiB"] = bm;
    state.counters["velloran_MiB"] = rm;
    state.counters["memory_ratio"] = rm / bm;
}
// A start takes about a second, far above the default minimum time: a fixed
// count gives the medians something to choose from.
BENCHMARK(BM_StartupToIdleWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace
