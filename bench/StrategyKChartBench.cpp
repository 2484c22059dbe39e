// The strategy order list's K chart of the index (day bars, 700 x 300) on
// the scenario market from 09:01 on the headless display: one trade of
// "TSE.TW", from the 1124 handed to the trading library's stock manager
// (which applies it and passes it on to the chart) to the chart's repainted
// last-bar band. Median under 1 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "MedianReporter.h"
#include "ScenarioPaneBench.h"
#include "StockMgr2.h"
#include "StrategyKChart.h"
#include "TAObj.h"
#include "TickPMSChartWnd.h"
#include "VeltProxy.h"

namespace {

// Milliseconds from the monotonic clock, as a difference of two calls is what gets reported.
double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// TimeNextIndexTrade moves the market on, and the notices this causes arrive at NotifyProc. That
// hands them to the stock manager, repaints the chart and leaves the time of an index trade in
// lastTradeMs, where the waiting loop finds it.
struct Bench : ScenarioPaneBench {
  Bench() : ScenarioPaneBench("StrategyKChartBench") {}
  bool Init() {
    if (!StartMarket(20260114, 90100)) return false;
    // The font hooks are filled in before the chart is created.
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    // Each step that can fail from here on has its own code, 4 to 8, which tells which one stopped
    // the set-up.
    if (!StockMgr()->Create() || !StockMgr()->Init()) return Fail(4);
    // Set before VeltSInit gets the window, because NotifyProc finds the bench only through this
    // pointer and leaves messages to DefWindowProcA while it is null.
    Current() = this;
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "StrategyKChartBenchNotify";
    RegisterClassA(&wc);
    notify = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!VeltSInit(notify, 1, "app", "", 3)) return Fail(5);
    if (!host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 700, 300, NULL, NULL)) return Fail(6);
    RegisterTickVariantClasses();
    CRuntimeClass* cls = CRuntimeClass::FromName("CStrategyKChart");
    // An unknown class name or an object of another type leaves chart null, which ends in Fail(7).
    chart.reset(cls ? dynamic_cast<CStrategyKChart*>(cls->CreateObject()) : nullptr);
    if (!chart || !chart->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 700, 300), &host,
                                 CStrategyKChart::kCtrlID))
      return Fail(7);
    // Lets the chart's opening data arrive and be painted before any timing. The check below then
    // insists on bars, since a trade on an empty chart would measure something else.
    VeltSimFlush(5000);
    Pump();
    chart->UpdateWindow();
    if (!chart->GetTAObj() || chart->GetTAObj()->GetDataCount() == 0) return Fail(8);
    return true;
  }
  // A tenth of a second at a time, until the index trades.
  double TimeNextIndexTrade() {
    // -1 means no trade yet; NotifyProc replaces it with a time of zero or more. The loop gives up
    // after 20,000 steps of 100 ms, which is 2,000 s of market time, and then returns -1. If one
    // step brings several index trades, the last one's time is returned.
    lastTradeMs = -1;
    for (int i = 0; i < 20000 && lastTradeMs < 0; i++) {
      market->GetClock().Advance(100);
      market->Step();
      VeltSimFlush(5000);
      Pump();
    }
    return lastTradeMs;
  }

  HWND notify = nullptr;
  CWnd host;
  std::unique_ptr<CStrategyKChart> chart;
  double lastTradeMs = -1;

 private:
  // A window procedure is a static function without an object, so the bench is reached through
  // this pointer. It is returned by reference so that Init can set it.
  static Bench*& Current() {
    static Bench* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK NotifyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Bench* b = Current();
    if (msg != WM_DATA_NOTIFY || !b) return DefWindowProcA(h, msg, wp, lp);
    unsigned char rec[kVeltNotifySize];
    int kind = -1;
    // A notice that can't be fetched is dropped here, before the manager or the chart sees it.
    if (!VeltGetNotify(lp, rec, &kind)) return 0;
    // Only kinds 4 and 5 for the chart's own symbol are timed. All the others are still passed on
    // and painted, so the manager and the chart keep up with the market.
    const bool timed = (kind == 4 || kind == 5) &&
                       std::strncmp(reinterpret_cast<const char*>(rec), CStrategyKChart::kSymbol, 20) == 0;
    // Taken after the record has been fetched, so fetching isn't part of the figure.
    const double start = NowMs();
    ::SendMessageA(StockMgr()->GetSafeHwnd(), WM_USER + 100, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(rec));
    // Paints the invalidated part now, inside the timed stretch, instead of at some later turn of
    // the message loop.
    b->chart->UpdateWindow();
    if (timed) b->lastTradeMs = NowMs() - start;
    return 0;
  }
};

void BM_IndexTradeToKChartBand(benchmark::State& state) {
  Bench* b = SetUpBenchOnce<Bench>();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    const double ms = b->TimeNextIndexTrade();
    if (ms < 0) {
      state.SkipWithError("the index did not trade");
      return;
    }
    // The benchmark library wants seconds: 0.25 ms is passed as 0.00025. Only this time counts,
    // not the stepping of the market while waiting for a trade.
    state.SetIterationTime(ms / 1000.0);
    worst = std::max(worst, ms);
  }
  state.counters["max_ms"] = worst;
  state.counters["bars"] = b->chart->GetTAObj()->GetExistingBarCount();
}
// The count is fixed because the manual times are tiny beside the real time spent waiting for
// trades. Left to itself, the library would raise the iterations until the manual times added up
// to its minimum.
BENCHMARK(BM_IndexTradeToKChartBand)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Compares in milliseconds, the unit the benchmark is registered with.
  PrintAgainstBar(reporter, "BM_IndexTradeToKChartBand", 1, "ms");
  benchmark::Shutdown();
  return 0;
}
