// The single-symbol pane's quote windows on the headless display, 1920 x
// 1080, layout 4 (the chart, the quote table with its five levels and the
// time and sales) on 2330.TW, over replayed days of 100,000 trades:
// - a trade, from the 1124 (kind 4, list 1) handed to the pane to the new
//   levels and row painted (hub, cache and paints): median under 1 ms;
// - another symbol's notification: median under 20 us;
// - a symbol change to the other replayed day until the windows are painted
//   (reload and minute bars included): median under 40 ms;
// - page up or down in the time and sales: median under 2 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickChartWnd.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"
#include "TickTSWnd.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {

using tickbench::NowMs;

// Every timed iteration of each benchmark, over its repetitions.
std::map<std::string, std::vector<double>>& Samples() {
  static std::map<std::string, std::vector<double>> samples;
  return samples;
}
void Record(benchmark::State& state, const char* name, double ms) {
  state.SetIterationTime(ms / 1000.0);
  Samples()[name].push_back(ms);
}
struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 100000;

  Bench() : Session("SymbolTickBench") {}
  // Trades on whole ticks from 09:00 to 13:30 for one symbol, within 2% of its reference (whole units).
  static void AddDay(std::string& text, const char* id, int ref, unsigned seed) {
    std::mt19937 rng(seed);
    const int step = ref >= 1000 ? 5 : 1;
    const int lo = (ref * 98 / 100 + step - 1) / step * step, hi = ref * 102 / 100 / step * step;
    int price = ref / step * step;
    const double gap = (4.5 * 3600.0 - 1) / kTrades;
    for (int i = 0; i < kTrades; i++) {
      const int ms = static_cast<int>(i * gap * 1000);
      const int secs = 9 * 3600 + ms / 1000;
      price = std::clamp(price + (static_cast<int>(rng() % 3) - 1) * step, lo, hi);
      char line[96];
      std::snprintf(line, sizeof line, "%d %02d%02d%02d.%03d %s %d.00 %d %c\n", kDate, secs / 3600, secs / 60 % 60,
                    secs % 60, ms % 1000, id, price, 1 + static_cast<int>(rng() % 20), rng() % 2 ? 'B' : 'S');
      text += line;
    }
  }
  // The symbol's reference on the day, in whole units; 0 when unknown.
  int Reference(const char* id) {
    const sim::Symbol* sym = universe->FindSymbol(id);
    if (!sym) return 0;
    sim::Market day(universe);
    day.GetClock().SetStepped(sim::Clock::LocalToMs(kDate, 90000, 480));
    day.Step();
    return day.GetQuote(sym->index).reference / 100;
  }
  bool Init() {
    if (!LoadUniverse()) return false;
    const int ref2330 = Reference("2330.TW"), ref2317 = Reference("2317.TW");
    if (ref2330 <= 0 || ref2317 <= 0) return Fail(8);
    std::string text;
    text.reserve(2 * kTrades * 44);
    AddDay(text, "2330.TW", ref2330, 42);
    AddDay(text, "2317.TW", ref2317, 7);
    if (!StartMarket(text, "bench-day.txt", kDate)) return false;
    onNotice = [this](HWND h, int kind, const unsigned char* rec) { OnNotice(h, kind, rec); };
    ConfigureKinds("1,2,3,5,10,30,31");
    pane.data.SetLayout(4);
    pane.data.SetSubchart(3);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    ITickChild* ts = pane.GetChild(3);
    list = ts ? dynamic_cast<CTickTSWnd*>(ts->GetChildWnd()) : nullptr;
    if (!list || !list->m_hWnd || !pane.GetChild(2)) return Fail(6);
    // To about 13:20: most of the day is in, trades keep coming.
    Advance(4 * 3600 + 20 * 60);
    PaintAll();
    std::fprintf(stderr, "SymbolTickBench: %d trades shown\n", pane.GetStockKey() ? pane.GetStockKey()->GetTickCurrentIndex(1) : 0);
    return true;
  }
  // Kind 4 naming list 1: a trade of the pane's symbol, timed from the
  // stock cache's update to the pane's children painted.
  void OnNotice(HWND h, int kind, const unsigned char* rec) {
    int32_t count = 0;
    int16_t first = 0;
    std::memcpy(&count, rec + 20, 4);
    std::memcpy(&first, rec + 24, 2);
    const bool trade =
        kind == 4 && count >= 1 && first == 1 && std::strncmp(reinterpret_cast<const char*>(rec), "2330.TW", 20) == 0;
    const double start = NowMs();
    zephStockVeltSDataNotify(h, kind, rec);
    pane.DispatchNotify(kind, rec);
    PaintAll();
    if (trade) lastMs = NowMs() - start;
  }
  // The pane's shown children painted now.
  void PaintAll() {
    for (int kind : {1, 2, 3})
      if (ITickChild* p = pane.GetChild(kind); p && p->GetChildWnd()->GetSafeHwnd()) p->GetChildWnd()->UpdateWindow();
  }

  CTickTSWnd* list = nullptr;
  double lastMs = 0;
};

void BM_TradeToPixels(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    b->lastMs = -1;
    while (b->lastMs < 0) b->AdvanceToNextTrade();
    Record(state, "BM_TradeToPixels", b->lastMs);
  }
}
BENCHMARK(BM_TradeToPixels)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_OtherSymbolNotify(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  unsigned char rec[kVeltNotifySize] = {};
  std::strcpy(reinterpret_cast<char*>(rec), "2454.TW");
  const int32_t count = 1;
  const int16_t listOne = 1;
  std::memcpy(rec + 20, &count, 4);
  std::memcpy(rec + 24, &listOne, 2);
  for (auto _ : state) {
    const double start = NowMs();
    b->pane.DispatchNotify(4, rec);
    b->PaintAll();
    Record(state, "BM_OtherSymbolNotify", NowMs() - start);
  }
}
BENCHMARK(BM_OtherSymbolNotify)->UseManualTime()->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_DaySymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  const char* ids[] = {"2317.TW", "2330.TW"};
  int i = 0;
  for (auto _ : state) {
    const double start = NowMs();
    b->pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(ids[i++ % 2]), 0);
    b->PaintAll();
    Record(state, "BM_DaySymbolChange", NowMs() - start);
  }
}
BENCHMARK(BM_DaySymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_PageUpDown(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  int i = 0;
  for (auto _ : state) {
    const double start = NowMs();
    b->list->SendMessage(WM_KEYDOWN, i++ % 2 ? VK_NEXT : VK_PRIOR, 0);
    b->list->UpdateWindow();
    Record(state, "BM_PageUpDown", NowMs() - start);
  }
}
BENCHMARK(BM_PageUpDown)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_TradeToPixels", Samples()["BM_TradeToPixels"], 1);
  std::vector<double> us = Samples()["BM_OtherSymbolNotify"];
  for (double& v : us) v *= 1000;  // samples are in ms
  PrintPercentilesAgainstBar("BM_OtherSymbolNotify", us, 20, "us");
  PrintPercentilesAgainstBar("BM_DaySymbolChange", Samples()["BM_DaySymbolChange"], 40);
  PrintPercentilesAgainstBar("BM_PageUpDown", Samples()["BM_PageUpDown"], 2);
  benchmark::Shutdown();
  return 0;
}
