// The compact chart popup's strip at 320 x 240 on the headless display:
// 2330.TW on a replayed day of 30,000 trades, the clock stepped to the last
// 1,000 of them. One trade of the symbol, from the quote proxy's notices
// (quote and new trades) handed to the strip through its tick chart and
// quote table to both painted: median under 2 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "MedianReporter.h"
#include "MiniLumoChartWnd.h"
#include "TickPaneBenchSession.h"
#include "TickRecord.h"
#include "ZeelTabContainerWnd.h"
#include "ZeelTickChartWnd.h"
#include "ZeelTickQuoteWnd.h"

namespace {

using tickbench::NowMs;

struct Bench : tickbench::Session {
  Bench() : Session("MiniPopupStripBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayDay(), "bench-2330.txt", kDate)) return false;
    RegisterZeelTabContainerClass();
    RegisterZeelTickChartClasses();
    RegisterZeelTickQuoteClasses();
    if (!host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, NULL, NULL)) return Fail(20);
    if (!strip.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 320, 240), &host, 25171))
      return Fail(21);
    strip.SetSymbol("2330.TW");
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      if (!live) return;
      const bool own = kind >= 3 && kind <= 6 && tickrecord::IsFor(strip.GetStockKey(), rec, FALSE);
      const double start = NowMs();
      strip.SendMessage(CMiniTradeQuoteWnd::kMsgDataNotify, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(rec));
      ::RedrawWindow(strip.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      if (own) stepMs += NowMs() - start;
      if (own && kind == 4) traded = true;
    };
    // The day up to the last 1,000 trades, then the strip shows it from the start, as on opening.
    Advance(lastStart - 9 * 3600);
    strip.SetSymbol("1101.TW");
    strip.SetSymbol("2330.TW");
    live = true;
    ::RedrawWindow(strip.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    CStockKey* key = strip.GetStockKey();
    std::fprintf(stderr, "MiniPopupStripBench: %d trades shown\n", key ? key->GetTickCurrentIndex(1) : 0);
    return key != nullptr;
  }
  // Steps to the next trade of the symbol: the time its notices took to the painted strip.
  double TimeNextTrade() {
    traded = false;
    stepMs = 0;
    while (!traded) AdvanceToNextTrade();
    return stepMs;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 30000;
  std::string ReplayDay() { return tickbench::ReplayWholeTickDay(kDate, kTrades, 43, lastStart); }

  CWnd host;
  CMiniLumoChartWnd strip;
  int lastStart = 9 * 3600;
  double stepMs = 0;
  bool traded = false, live = false;
};

void BM_TradeToPaintedStrip(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  double worst = 0;
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_TradeToPaintedStrip)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.medians)
    std::printf("%s: median %.3f ms, max %.3f ms (bar 2 ms)\n", name.c_str(), ms, reporter.maxima[name]);
  benchmark::Shutdown();
  return 0;
}
