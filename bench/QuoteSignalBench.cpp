// The quote board's market-alert marks on the boards' bench board (240 shown
// rows, QuoteBoardBenchBoard.h): 1,000 alert items of three lists, from the
// adapter's hand-over (the manager's processing, on the calling thread here)
// to the marked message cells painted on the tiles: under 30 ms. Medians of
// 5 repetitions; each repetition's time is printed by the library.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MedianReporter.h"
#include "ModeData.h"
#include "QuoteBoardBenchBoard.h"
#include "QuoteDataBuf.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "StockList.h"
#include "TitleRef.h"
#include "VeltSim.h"
#include "ZephTitle.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

const char* const kLists[] = {"AL000001.TW", "AL000003.TW", "AL000005.TW"};

quotebench::BenchBoard* TheBench() {
  static quotebench::BenchBoard* bench = [] {
    auto* b = new quotebench::BenchBoard;  // lives to the end (its windows outlast the benchmarks)
    if (!b->Init("QuoteSignalBench", 0)) {
      delete b;
      return static_cast<quotebench::BenchBoard*>(nullptr);
    }
    b->board.data.SetShowMessageField(1);
    for (const char* id : kLists) b->board.data.GetCheckedAlertIDArray().Add(id);
    b->board.m_bShowMessageField = 1;
    b->board.ApplyGridSettings(0);
    return b;
  }();
  return bench;
}

void BM_AlertItemsToPaintedMarks(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // 1,000 items over the shown rows' symbols, a third per list, at 10:00.
  std::vector<CSignalItemVec> batches(3);
  for (int i = 0; i < 1000; i++) {
    auto item = std::make_shared<CSignalItem>();
    item->m_strSymbolID = b->ids[static_cast<size_t>(i % 240)].c_str();
    item->m_strListID = kLists[i % 3];
    item->m_nSeconds = 36000 + i % 30;
    item->m_nMarket = 1;
    batches[static_cast<size_t>(i % 3)].push_back(item);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto mgr = std::make_shared<CQuotePaneSignalDataMgr>();
    mgr->SetClock([](int& d, int& t) {
      d = 0;
      t = 36030;
    });
    mgr->SetModeData(&b->board.data);
    b->board.m_spSignalData = mgr;
    state.ResumeTiming();
    for (int l = 0; l < 3; l++) mgr->ProcessSignals(kLists[l], batches[static_cast<size_t>(l)]);
    mgr->SetNewSignal(TRUE);
    b->board.SendMessage(WM_QUOTE_SIGNAL_ARRIVED, 0, 0);
    for (CQuoteGridWnd* g : b->board.m_vecGrids) g->FlushMarked();
    b->Repaint();
    state.PauseTiming();
    b->board.m_spSignalData.reset();
    mgr->Detach();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AlertItemsToPaintedMarks)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ms = reporter.medians["BM_AlertItemsToPaintedMarks"];
  std::printf("\nQuote board: 1,000 alert items of three lists to marks painted on 240 rows: %.2f ms median (bar 30)\n",
              ms);
  std::printf("%s\n", ms <= 0 ? "not measured" : ms < 30 ? "within the bar" : "OVER THE BAR");
  benchmark::Shutdown();
  return 0;
}
