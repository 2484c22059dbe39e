// The benchmark page (kind 26) beside the tick chart in a single-symbol pane
// of 1280 x 720 on the headless display, TSE.TW its benchmark, on a tick
// axis (Chart 3), at 13:00 (the simulated index has some 900 ticks by then):
// - a new tick of the pane's symbol to the repainted page: the page's own
//   notification handling and paint (the pane's other children not counted):
//   median under 2 ms;
// - a symbol change of the pane between 2317.TW and 2330.TW: the page's
//   benchmark key made again, the chart set up and painted: median under 20 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchMarkWnd.h"
#include "MedianReporter.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"
#include "zephStock.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

// The page with its notifications, symbol changes and paints timed.
class CTimedBenchMarkWnd : public CBenchMarkWnd {
  DECLARE_DYNCREATE(CTimedBenchMarkWnd)

 public:
  static double& Spent() {
    static double ms = 0;
    return ms;
  }
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override {
    const double start = NowMs();
    CBenchMarkWnd::OnVeltDataNotify(nKind, pRecord, bMatched);
    Spent() += NowMs() - start;
  }
  void OnSymbolChange() override {
    const double start = NowMs();
    CBenchMarkWnd::OnSymbolChange();
    Spent() += NowMs() - start;
  }
  void OnShowChild(BOOL bShown) override {
    const double start = NowMs();
    CBenchMarkWnd::OnShowChild(bShown);
    Spent() += NowMs() - start;
  }
  void OnDraw(CDC* pDC) override {
    const double start = NowMs();
    CBenchMarkWnd::OnDraw(pDC);
    Spent() += NowMs() - start;
  }
};
IMPLEMENT_DYNCREATE(CTimedBenchMarkWnd, CBenchMarkWnd)

class BenchKeys : public pagetest::CFakeStockMgr {
 public:
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto* key = new CStockKey();
    if (!lpszID || !key->Setup(lpszID)) {
      delete key;
      return FALSE;
    }
    *ppKey = key;
    return TRUE;
  }
};

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260610;
  Bench() : Session("BenchMarkPageBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket("", "bench-benchmark.txt", kDate)) return false;
    keys.symbolTypes = stock.symbolTypes;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &keys; };
    CTickChildClassTable::Register(CBenchMarkWnd::kKind, RUNTIME_CLASS(CTimedBenchMarkWnd));
    ConfigureKinds("1,2,3,26");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CBenchMarkWnd::kKind);
    pane.data.SetChart(3);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    pane.MoveWindow(0, 0, 1280, 720, TRUE);
    ITickChild* child = pane.GetChild(CBenchMarkWnd::kKind);
    page = child ? dynamic_cast<CBenchMarkWnd*>(child->GetChildWnd()) : nullptr;
    if (!page || !page->m_hWnd) return Fail(6);
    Advance(4 * 3600);  // to 13:00
    page->UpdateWindow();
    CStockKey* key = page->GetBenchKey();
    if (!key) return Fail(7);
    std::fprintf(stderr, "BenchMarkPageBench: %d ticks of TSE.TW, tick axis %d, first %d\n",
                 key->GetTickCurrentIndex(1), page->IsTickAxis(), page->GetFirstTick());
    return page->IsTickAxis() && key->GetTickCurrentIndex(1) > 500 ? true : Fail(8);
  }
  double ShowSymbol(const char* id) {
    CTimedBenchMarkWnd::Spent() = 0;
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0);
    page->UpdateWindow();
    return CTimedBenchMarkWnd::Spent();
  }
  BenchKeys keys;
  CBenchMarkWnd* page = nullptr;
};

void BM_BenchMarkNewTick(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    CTimedBenchMarkWnd::Spent() = 0;
    b->timedChart = b->page;
    b->TimeNextTrade();
    const double ms = CTimedBenchMarkWnd::Spent();
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_BenchMarkNewTick)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_BenchMarkSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  b->timedChart = nullptr;
  for (auto _ : state) {
    b->ShowSymbol("2317.TW");
    const double ms = b->ShowSymbol("2330.TW");
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_BenchMarkSymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_BenchMarkNewTick", Samples(0), 2);
  PrintPercentilesAgainstBar("BM_BenchMarkSymbolChange", Samples(1), 20);
  benchmark::Shutdown();
  return 0;
}
