// The single order-cancellation ranking page (two lists of ten with price
// cells) on the headless display: the page repainted whole, median under
// 1 ms. The 99th percentile and the slowest iteration are printed beside it.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "SingleOrderCancelRank.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

// The static outlives each run of the benchmark, so three repetitions of 300 iterations leave 900
// samples for main to print from.
std::vector<double>& Samples() {
  static std::vector<double> samples;
  return samples;
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  Bench() : Session("TickRankBench") {}
  bool Init() {
    int last = 0;
    // With 200 trades the generator's test for trade nTrades - 1000 looks for -800, so last keeps
    // its 0; nothing here reads it.
    if (!LoadUniverse() || !StartMarket(tickbench::ReplayWholeTickDay(kDate, 200, 7, last), "bench-rank.txt", kDate))
      return false;
    ConfigureKinds("1,2,3");
    pane.data.SetLayout(1);
    pane.data.SetActiveSymbol("600519.SH", 1, 0);
    if (!MakePane()) return false;
    // Ten cancellations a side of the mainland stocks, prices in their scale.
    std::vector<std::vector<std::string>> rows;
    // The values step with the row count before each push: the first row gets 36000 and 900000,
    // the tenth 36009 and 891000. A row has five values, one for each field number passed to
    // SetTickList below.
    for (const sim::Symbol& s : universe->Symbols())
      if (s.exchange == "SH" || s.exchange == "SZ")
        if (s.type == sim::SymbolType::Stock && rows.size() < 10)
          rows.push_back({s.code, std::to_string(36000 + static_cast<int>(rows.size())),
                          std::to_string(900000 - 1000 * static_cast<int>(rows.size())), "123456", "36100"});
    for (const char* id : {"03AB.SH", "03AA.SH"})
      if (!zstock::SetTickList(id, 1, {1, 258, 51, 48, 47}, rows)) return Fail(8);
    // The page takes the pane as owner, so MakePane has to come first.
    page.SetOwnerPane(&pane);
    if (!page.EnsureCreated(&pane, 3)) return Fail(9);
    page.MoveWindow(0, 0, 1280, 720);
    page.OnShowChild(TRUE);
    // Queued messages and the first paint are finished here, before any timing.
    Pump();
    page.UpdateWindow();
    std::fprintf(stderr, "TickRankBench: %d and %d rows\n", static_cast<int>(page.GetRows(1).size()),
                 static_cast<int>(page.GetRows(2).size()));
    return page.GetRows(1).size() == 10 ? true : Fail(10);
  }
  CSingleOrderCancelRank page;
};

void BM_RankRepaint(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double start = NowMs();
    // UpdateWindow paints only where something is invalid, hence this call; it sends WM_PAINT
    // directly, so the paint is over before the clock is read again.
    b->page.Invalidate(FALSE);
    b->page.UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples().push_back(ms);
  }
}
BENCHMARK(BM_RankRepaint)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_RankRepaint", Samples(), 1);
  benchmark::Shutdown();
  return 0;
}
