// FormatQuoteValue per call: every visible quote cell goes through it on every
// update. The bar: a median under 100 ns per call.
#include <afxstr.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "NumFormat.h"
#include "MedianReporter.h"

namespace {

// Times FormatQuoteValue over a fixed table of cells. Each benchmark hands Run a slice of kCells
// and the adaptive flag, and Run goes round that slice for as many calls as the library asks. main
// then looks up the mixed benchmark's median by name and prints it against the bar.
struct Cell {
  int type, sub, field, ref, mul;
  double value;
};

// A board row's worth of cells: prices, changes, volumes and the odd types.
const Cell kCells[] = {
    {2, 0, 6, 6120000, 1, 6125000},  {2, 0, 40, 6120000, 1, 6130000}, {2, 0, 11, 6120000, 1, 50000},
    {2, 0, 51, 6120000, 1, 3250},    {3, 0, 6, 100000, 1, 12345},     {3, 0, 51, 100000, 1, 12345},
    {15, 1, 6, 150000000, 1, 150000000}, {16, 2, 51, 0, 1, 15500},    {16, 2, 52, 0, 1, 123456789},
    {17, 0, 6, 0, 1, 12345},         {31, 0, 6, 0, 1, 2500000},       {9, 0, 6, 0, 1, 1234},
};

void Run(benchmark::State& state, const Cell* cells, size_t count, BOOL adaptive) {
  CString id = "2330.TW";
  CString out;
  double rb = 0;
  size_t i = 0;
  for (auto _ : state) {
    const Cell& c = cells[i];
    // Wraps by comparison, so no division enters the timed call; with a count of 1 the index stays
    // 0. The count must be at least 1.
    if (++i == count) i = 0;
    FormatQuoteValue(id, c.type, c.sub, &out, c.value, c.field, c.ref, c.mul, &rb, adaptive);
    benchmark::DoNotOptimize(out.GetString());
    benchmark::DoNotOptimize(rb);
  }
}

void BM_FormatQuoteValue(benchmark::State& state) {
  Run(state, kCells, sizeof kCells / sizeof kCells[0], FALSE);
}
BENCHMARK(BM_FormatQuoteValue);

void BM_FormatQuoteValuePrice(benchmark::State& state) { Run(state, kCells, 1, FALSE); }
BENCHMARK(BM_FormatQuoteValuePrice);

// kCells + 8 is the ninth entry, the one of value 123456789, so reordering the table changes what
// this times.
void BM_FormatQuoteValueVolume(benchmark::State& state) { Run(state, kCells + 8, 1, FALSE); }
BENCHMARK(BM_FormatQuoteValueVolume);

// The first four entries share type 2 and reference 6120000.
void BM_FormatQuoteValueAdaptive(benchmark::State& state) { Run(state, kCells, 4, TRUE); }
BENCHMARK(BM_FormatQuoteValueAdaptive);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto it = reporter.medians.find("BM_FormatQuoteValue");
  if (it != reporter.medians.end())
    std::printf("\nFormatQuoteValue (mixed cells): median %.1f ns per call, bar 100 ns: %s\n", it->second,
                it->second < 100 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
