// The quick-trade price ladder of a futures contract with 200 rows (market
// rows, 197 prices one tick apart, the blank row), 25 of them in view, on
// the headless display: a quote change applied to the cache, the ladder
// refreshed and its grid painted into a memory DC (bar: median under 1 ms);
// and one order answer filed in the window's order index and summed on its
// ladder row and the totals (bar: under 0.5 ms). The market is the install
// image's at 10:00 ($ZEPH_SIM_SCENARIO overrides the file).
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchWindows.h"
#include "DealMgr.h"
#include "MedianReporter.h"
#include "Order.h"
#include "QTLadderWnd4.h"
#include "QTOrderIndex.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"

namespace {

struct Ladder {
  static constexpr int kSide = 98;  // ticks either side of the last price

  bool Init() {
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe || !benchwin::UseRegionLibrary()) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 100000, 480));
    market->Step();
    VeltAttachMarket(market);
    for (const sim::Symbol& s : universe->Symbols())
      if (s.type == sim::SymbolType::Future && s.decimals == 0 && s.id.rfind("TXF", 0) == 0) {
        id = s.id.c_str();
        break;
      }
    if (id.IsEmpty() || !pool.Init("QuickLadderBench") || !pool.AddPoolStockKey(id)) return false;
    key = pool.GetPoolStockKey(id);
    last = 20000;
    const int32_t pairs[] = {10, last + kSide, 11, last - kSide, 48, last, 17, last - 1, 22, 10, 27, last + 1, 32, 12};
    zstock::ApplyFields(id, pairs, 7);
    key->UpdateQuote();
    CDealMgr::SetActServiceTSID("REALF", FALSE);
    if (!frame.CreateEx(0, NULL, "ladder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 700, NULL, NULL)) return false;
    ladder.SetPoolMgr(&pool);
    // 25 rows of 22 pixels, the header and the two bars, the 4-pixel frame.
    if (!ladder.Create(&frame, CRect(0, 0, 361, 25 * 22 + 3 * 22 + 8))) return false;
    ladder.ShowProduct(id, 1);
    ladder.RefreshLadder();
    if (ladder.GetRowCount() != 200) return false;
    CQTZephtReportCtrl4* grid = ladder.GetGrid();
    CRect rc;
    grid->GetClientRect(&rc);
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateBitmap(rc.Width(), rc.Height(), 1, 32, nullptr)) return false;
    dc.SelectObject(&bitmap);
    return true;
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  CString id;
  CStockkeyPoolMgr pool;
  CStockKey* key = nullptr;
  int last = 0;
  CFrameWnd frame;
  CQTLadderWnd4 ladder;
  CDC dc;
  CBitmap bitmap;
};

Ladder* TheLadder() {
  static Ladder* l = [] {
    auto* p = new Ladder;  // lives to the end of the program (its windows outlast the benchmarks)
    if (!p->Init()) {
      delete p;
      return static_cast<Ladder*>(nullptr);
    }
    return p;
  }();
  return l;
}

void BM_QuoteToPaintedLadder(benchmark::State& state) {
  Ladder* l = TheLadder();
  if (!l) {
    state.SkipWithError("no market, region library or ladder");
    return;
  }
  int volume = 1;
  for (auto _ : state) {
    // The best bid's and ask's sizes change, as most quotes do.
    const int32_t pairs[] = {22, volume, 32, volume + 3};
    zstock::ApplyFields(l->id, pairs, 2);
    l->key->UpdateQuote();
    l->ladder.RefreshLadder();
    l->ladder.GetGrid()->OnDraw(&l->dc);
    volume = volume % 97 + 1;
  }
  state.SetLabel("200 rows, 25 in view");
}
BENCHMARK(BM_QuoteToPaintedLadder)->Unit(benchmark::kMillisecond);

void BM_OrderAnswerToLadderRow(benchmark::State& state) {
  Ladder* l = TheLadder();
  if (!l) {
    state.SkipWithError("no market, region library or ladder");
    return;
  }
  CQTOrderIndex index;
  int n = 0;
  for (auto _ : state) {
    auto* order = new COrder;
    order->m_strOrderNo.Format("B%04d", n % 50);
    order->m_nState = ORDER_STATE_OK;
    order->m_cBS = 'B';
    order->m_nVol = 1;
    order->m_nFlag = 1;
    order->m_dPrice = l->last - 1 - n % 5;
    CMapStringToPtr* bucket = index.IndexOrder(order);
    l->ladder.UpdatePriceOrders(order->m_dPrice, 'B', bucket);
    ++n;
  }
  state.SetLabel("index, ladder row and totals");
}
BENCHMARK(BM_OrderAnswerToLadderRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar(reporter, "BM_QuoteToPaintedLadder", 1, "ms");
  if (auto m = reporter.medians.find("BM_OrderAnswerToLadderRow"); m != reporter.medians.end())
    std::printf("BM_OrderAnswerToLadderRow: median %.3f ms, slowest %.3f ms, bar 0.5 ms: %s\n", m->second,
                reporter.maxima[m->first], m->second < 0.5 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
