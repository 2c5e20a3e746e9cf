// The list's search and type-ahead over a full list: 1,140 rows (every kind
// at its limit) of eight columns with texts at record widths. Each search
// that finds nothing reads every searchable cell; the baseline is a plain
// copy of those cell texts, the least any search over them costs.
#include "views/core/SearchLogic.h"
#include "views/core/TypeAhead.h"
#include "views/core/WordMatch.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kRows = 1140;
constexpr int kColumns = 8;

const std::vector<std::vector<wxString>>& Rows()
{
    static const std::vector<std::vector<wxString>> rows = []
    {
        std::vector<std::vector<wxString>> r(kRows);
        for (int i = 0; i < kRows; ++i)
        {
            r[i].push_back("   Fax");
            r[i].push_back("");
            for (int c = 2; c < kColumns; ++c)
                r[i].push_back(wxString::Format("%03d Entry text %d", i, c).Pad(32 - 16, 'x'));
        }
        return r;
    }();
    return rows;
}

wxString Cell(int row, int col)
{
    return Rows()[row][col];
}

void BM_CopyRowTexts(benchmark::State& state)
{
    for (auto _ : state)
    {
        size_t chars = 0;
        for (int r = 0; r < kRows; ++r)
        {
            wxArrayString texts;
            for (int c = 2; c < kColumns; ++c)
                texts.Add(Cell(r, c));
            chars += texts.Last().length();
        }
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_CopyRowTexts)->Unit(benchmark::kMicrosecond);

void BM_SearchFindsNothing(benchmark::State& state)
{
    SEARCHREQUEST request;
    request.strText = "nowhere to be found";
    request.nMode = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(FindSearchRow(request, kRows, kColumns, -1, Cell));
}
BENCHMARK(BM_SearchFindsNothing)
    ->Arg(SEARCH_ANY)
    ->Arg(SEARCH_ALL)
    ->Arg(SEARCH_ENDS)
    ->Unit(benchmark::kMicrosecond);

void BM_TypeAheadFindsNothing(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TypeAheadSelect("zz", 2, kRows, Cell));
}
BENCHMARK(BM_TypeAheadFindsNothing)->Unit(benchmark::kMicrosecond);
} // namespace
