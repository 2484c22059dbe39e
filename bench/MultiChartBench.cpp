// The multi-chart pane of 1920 x 1080 in 5 x 5 on the headless display, over
// 60 TW stocks of the scenario market stepped to 11:00 on 2026/01/14. A
// shown symbol's trade (1124 of kind 4), from the pane's notice until the
// grid is painted again: median under 1 ms. A scale change repainting all
// 25 cells: median under 12 ms. A page down (25 new symbols subscribed, their
// minutes read, painted): median under 30 ms. Then the grid in 4 x 4 with
// 20,000 ticks in each shown symbol's intraday series: all 16 cells painted,
// median under 12 ms, and the tooltip's hit test at a cell's line, median
// under 50 us. The maximum is printed beside each.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeStockMgr.h"
#include "MedianReporter.h"
#include "MultiChartModeData.h"
#include "MultiChartPaneWnd.h"
#include "ScenarioPaneBench.h"
#include "StockList.h"
#include "VeltProxy.h"
#include "zephStock.h"

namespace {

constexpr int kDate = 20260114, kSymbols = 60;

double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

class BenchPane : public CMultiChartPaneWnd {
 public:
  CMultiChartModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 12 ? &data : nullptr; }
};

struct Bench : ScenarioPaneBench {
  Bench() : ScenarioPaneBench("MultiChartBench") {}
  bool Init() {
    if (!StartMarket(kDate, 110000)) return false;
    for (const sim::Symbol& s : universe->Symbols())
      if (s.exchange == "TW" && s.type == sim::SymbolType::Stock && ids.size() < kSymbols) ids.push_back(s.id);
    if (ids.size() < 50) return Fail(4);
    stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (const std::string& id : ids) p->Add(id.c_str());
      return p;
    };
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    Current() = this;
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "MultiChartBenchNotify";
    RegisterClassA(&wc);
    notify = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!VeltSInit(notify, 1, "app", "", 3)) return Fail(5);
    pane.data.SetRow(5);
    pane.data.SetCol(5);
    pane.data.SetFontSize(15);
    pane.data.SetTextFontFace("Arial");
    if (!pane.CreateEx(0, NULL, "multiChart", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(6);
    pane.InitPane();
    Settle();
    if (pane.GetGrid().GetVisibleCount() != 25) return Fail(7);
    ok = true;
    return true;
  }
  // What the proxy has to tell arrives and the grid paints.
  void Settle() {
    VeltSimFlush(5000);
    Pump();
    pane.GetGrid().UpdateWindow();
  }
  // A tenth of a second at a time, until a shown symbol trades.
  double TimeNextShownTrade() {
    lastTradeMs = -1;
    for (int i = 0; i < 20000 && lastTradeMs < 0; i++) {
      market->GetClock().Advance(100);
      market->Step();
      VeltSimFlush(5000);
      Pump();
    }
    return lastTradeMs;
  }
  bool IsShown(const unsigned char* rec) {
    CMultiChartBase& grid = pane.GetGrid();
    for (int i = 0; i < grid.GetVisibleCount(); i++) {
      CStockKey* key = grid.GetCellKey(i);
      if (key && std::strncmp(reinterpret_cast<const char*>(rec), key->GetIDText(), 20) == 0) return true;
    }
    return false;
  }

  std::vector<std::string> ids;
  pagetest::CFakeStockMgr stock;
  BenchPane pane;
  HWND notify = nullptr;
  double lastTradeMs = 0;
  bool ok = false;

 private:
  static Bench*& Current() {
    static Bench* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK NotifyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Bench* b = Current();
    if (msg != WM_DATA_NOTIFY || !b) return DefWindowProcA(h, msg, wp, lp);
    unsigned char rec[kVeltNotifySize];
    int kind = -1;
    if (!VeltGetNotify(lp, rec, &kind)) return 0;
    zephStockVeltSDataNotify(h, kind, rec);
    if (!b->pane.m_hWnd) return 0;
    const bool timed = kind == 4 && b->IsShown(rec);
    const double start = NowMs();
    b->pane.SendMessage(WM_USER + 100, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(rec));
    b->pane.GetGrid().UpdateWindow();
    if (timed) b->lastTradeMs = NowMs() - start;
    return 0;
  }
};

// `b`, the bench set up once; a benchmark without it is skipped.
#define BENCH_OR_SKIP()                   \
  Bench* b = SetUpBenchOnce<Bench>();     \
  if (!b) {                               \
    state.SkipWithError("set-up failed"); \
    return;                               \
  }

void BM_MultiChartShownTrade(benchmark::State& state) {
  BENCH_OR_SKIP();
  double worst = 0;
  for (auto _ : state) {
    const double ms = b->TimeNextShownTrade();
    if (ms < 0) {
      state.SkipWithError("no trade of a shown symbol");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_MultiChartShownTrade)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// A shown symbol's reference price moves its change range out of the shared
// scale and back: every one of the 25 cells repaints on the new scale.
void BM_MultiChartScaleChange(benchmark::State& state) {
  BENCH_OR_SKIP();
  CMultiChartBase& grid = b->pane.GetGrid();
  CStockKey* key = grid.GetCellKey(0);
  const int ref = key ? key->GetField(6) : 0;
  if (!key || ref <= 0) {
    state.SkipWithError("no shown symbol with a reference price");
    return;
  }
  double worst = 0;
  int unchanged = 0;
  bool moved = false;
  // A quote record of the first cell's symbol: its id leads the record.
  unsigned char rec[kVeltNotifySize] = {};
  std::strncpy(reinterpret_cast<char*>(rec), key->GetIDText(), 19);
  for (auto _ : state) {
    moved = !moved;
    const int32_t pair[2] = {6, moved ? ref * 3 / 4 : ref};
    zstock::ApplyFields(key->GetIDText(), pair, 1);
    key->UpdateQuote();
    const double top = grid.GetScaleTop();
    const double start = NowMs();
    grid.OnQuoteNotify(3, rec);
    grid.UpdateWindow();
    const double ms = NowMs() - start;
    unchanged += grid.GetScaleTop() == top ? 1 : 0;
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
  state.counters["no_rescale"] = unchanged;
}
BENCHMARK(BM_MultiChartScaleChange)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_MultiChartPageDown(benchmark::State& state) {
  BENCH_OR_SKIP();
  double worst = 0;
  for (auto _ : state) {
    CMultiChartBase& grid = b->pane.GetGrid();
    double start = NowMs();
    if (!grid.ScrollByKey(VK_NEXT)) {
      // The last page was shown: back to the first outside the timed part.
      while (grid.ScrollByKey(VK_PRIOR)) {
      }
      b->Settle();
      start = NowMs();
      grid.ScrollByKey(VK_NEXT);
    }
    b->Settle();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_MultiChartPageDown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The grid in 4 x 4, each shown symbol's intraday series 20,000 ticks over
// the morning (a walk around its reference price); done once.
bool SixteenCellsOfTicks(Bench* b) {
  static bool done = false;
  if (done) return true;
  CMultiChartBase& grid = b->pane.GetGrid();
  b->pane.data.SetRow(4);
  b->pane.data.SetCol(4);
  grid.ApplyGridSize();
  b->Settle();
  if (grid.GetVisibleCount() != 16) return false;
  constexpr int kTicks = 20000, kOpen = 9 * 3600, kSpan = 2 * 3600;
  for (int c = 0; c < 16; c++) {
    CStockKey* key = grid.GetCellKey(c);
    const int ref = key ? key->GetField(6) : 0;
    if (ref <= 0) return false;
    std::vector<std::vector<std::string>> rows(kTicks);
    int price = ref;
    for (int i = 0; i < kTicks; i++) {
      price += (i * 7919 + c) % 5 - 2;
      price = std::clamp(price, ref * 95 / 100, ref * 105 / 100);
      rows[i] = {std::to_string(kOpen + static_cast<long long>(i) * kSpan / kTicks), std::to_string(price),
                 std::to_string(1 + i % 9)};
    }
    if (!zstock::SetTickList(key->GetIDText(), 50, {47, 514, 515}, rows)) return false;
  }
  grid.Reload(TRUE);
  b->Settle();
  done = true;
  return true;
}

void BM_MultiChartSixteenTickCells(benchmark::State& state) {
  BENCH_OR_SKIP();
  if (!SixteenCellsOfTicks(b)) {
    state.SkipWithError("no 4 x 4 grid of ticks");
    return;
  }
  CMultiChartBase& grid = b->pane.GetGrid();
  double worst = 0;
  for (auto _ : state) {
    grid.Invalidate(FALSE);
    const double start = NowMs();
    grid.UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_MultiChartSixteenTickCells)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The tooltip's question for a point on the first cell's price line, where
// the line's tip is found (the lines through a 3 x 3 box).
void BM_MultiChartTipHitTest(benchmark::State& state) {
  BENCH_OR_SKIP();
  if (!SixteenCellsOfTicks(b)) {
    state.SkipWithError("no 4 x 4 grid of ticks");
    return;
  }
  CMultiChartBase& grid = b->pane.GetGrid();
  CStockKey* key = grid.GetCellKey(0);
  const CMultiChartCell& cell = grid.GetCell(0);
  const CRect plot = cell.GetPlotRect();
  CPoint on(-1, -1);
  const int x = plot.left + plot.Width() / 4;  // inside the morning the ticks span
  for (int y = plot.top + 1; y < plot.bottom && on.x < 0; y += 3)
    if (grid.HitLines(CPoint(x, y)) % 10 == 1) on = CPoint(x, y);
  if (!key || on.x < 0) {
    state.SkipWithError("no point on the first cell's line");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    TOOLINFOA ti{};
    const double start = NowMs();
    const INT_PTR id = grid.OnToolHitTest(on, &ti);
    const double us = (NowMs() - start) * 1000;
    benchmark::DoNotOptimize(id);
    state.SetIterationTime(us / 1e6);
    worst = std::max(worst, us);
  }
  state.counters["max_us"] = worst;
}
BENCHMARK(BM_MultiChartTipHitTest)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, figure] : reporter.medians) {
    const bool us = name.find("TipHitTest") != std::string::npos;
    std::printf("%s: median %.3f %s, max %.3f %s (bar %s)\n", name.c_str(), figure, us ? "us" : "ms",
                reporter.maxima[name], us ? "us" : "ms",
                us                                                       ? "50 us"
                : name.find("PageDown") != std::string::npos             ? "30 ms"
                : name.find("ScaleChange") != std::string::npos ||
                        name.find("SixteenTickCells") != std::string::npos ? "12 ms"
                                                                          : "1 ms");
  }
  benchmark::Shutdown();
  return 0;
}
