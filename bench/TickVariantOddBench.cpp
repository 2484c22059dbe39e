// The odd-lot chart (child kind 44) in a single-symbol pane of 1920 x 1080 on
// the headless display: 2330.TW on a replayed day of 5,000 regular trades and
// 3,000 odd-lot trades from 13:40 to 14:30, the clock stepped into the odd-lot
// session (1,000 odd-lot trades to come), the regular-lot line overlaid (the
// highest/lowest marks off, as by default). One
// new odd-lot trade, from the 1124 of kind 4 handed to the pane through the
// chart to the invalidated strip painted: median under 1 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MedianReporter.h"
#include "ModeData.h"
#include "OddTickChart.h"
#include "TickChild.h"
#include "TickChildClasses.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickPMSChartWnd.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

class BenchPane : public CTickPaneWnd {
 public:
  CTickModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == CTickModeData::kPaneKind ? &data : nullptr; }
};

struct Bench;
Bench* g_bench = nullptr;

// The pane and the stock cache take each record the proxy posts.
LRESULT CALLBACK NotifyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

struct Bench {
  bool Fail(int step) {
    std::fprintf(stderr, "TickVariantOddBench: set-up step %d failed\n", step);
    return false;
  }
  bool Init() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return Fail(1);
    market = std::make_shared<sim::Market>(universe);
    if (!market->LoadReplayText(ReplayDay(), "bench-2330-odd.txt", problems) || !problems.empty()) {
      for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "%s\n", sim::FormatProblem(p).c_str());
      return Fail(7);
    }
    market->GetClock().SetStepped(sim::Clock::LocalToMs(kDate, 90000, 480));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return Fail(2);
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return Fail(3);
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetTickChartHooks().fnMaxMonitorWidth = [] { return 1920; };
    RegisterTickChildClasses();
    RegisterTickChartClasses();
    RegisterTickVariantClasses();
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "TickVariantOddBenchNotify";
    RegisterClassA(&wc);
    notify = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!VeltSInit(notify, 1, "app", "", 3)) return Fail(4);
    pane.data.SetFontSize(15);
    pane.data.SetTextFontFace("Arial");
    pane.data.SetDigitFontFace("Arial");
    pane.data.SetShowTickChartForOdd(1);
    pane.data.SetLayout(1);
    pane.data.SetSubchart(COddTickChart::kKind);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!pane.CreateEx(0, NULL, "tickPane", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    pane.InitPane();
    ITickChild* child = pane.GetChild(COddTickChart::kKind);
    chart = child ? dynamic_cast<COddTickChart*>(child->GetChildWnd()) : nullptr;
    if (!chart || !chart->m_hWnd) return Fail(6);
    Advance(lastStart - 9 * 3600);  // to the last 1,000 odd-lot trades
    chart->UpdateWindow();
    std::fprintf(stderr, "TickVariantOddBench: %d odd-lot trades shown\n",
                 chart->GetStockKey() ? chart->GetStockKey()->GetTickCurrentIndex(58) : 0);
    return true;
  }
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 5000, kOddTrades = 3000;
  // Regular trades from 09:00 to 13:30, odd-lot trades from 13:40 to 14:30, on whole ticks.
  std::string ReplayDay() {
    std::mt19937 rng(44);
    std::string text;
    text.reserve((kTrades + kOddTrades) * 44);
    int price = 980;
    auto add = [&](int startSecs, double gap, int i, bool odd) {
      const int ms = static_cast<int>(i * gap * 1000);
      const int secs = startSecs + ms / 1000;
      price = std::clamp(price + static_cast<int>(rng() % 3) - 1, 950, 999);  // whole-unit ticks below 1000
      char line[96];
      std::snprintf(line, sizeof line, "%d %02d%02d%02d.%03d 2330.TW %d.00 %d %s\n", kDate, secs / 3600,
                    secs / 60 % 60, secs % 60, ms % 1000, price, odd ? 1 + static_cast<int>(rng() % 999)
                                                                      : 1 + static_cast<int>(rng() % 20),
                    odd ? "- odd" : (rng() % 2 ? "B" : "S"));
      text += line;
      return secs;
    };
    for (int i = 0; i < kTrades; i++) add(9 * 3600, (4.5 * 3600.0 - 1) / kTrades, i, false);
    for (int i = 0; i < kOddTrades; i++) {
      const int secs = add(13 * 3600 + 40 * 60 + 1, (50 * 60.0 - 2) / kOddTrades, i, true);
      if (i == kOddTrades - 1000) lastStart = secs;
    }
    return text;
  }

  static void Pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  // Moves the market on and hands what it revealed to the pane.
  void Advance(int seconds, int stepMs = 10000) {
    for (long long t = 0; t < seconds * 1000LL; t += stepMs) {
      market->GetClock().Advance(stepMs);
      market->Step();
    }
    VeltSimFlush(5000);
    Pump();
  }
  // A tenth of a second at a time: trades come one by one.
  void AdvanceToNextTrade() {
    market->GetClock().Advance(100);
    market->Step();
    VeltSimFlush(5000);
    Pump();
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  HWND notify = nullptr;
  BenchPane pane;
  COddTickChart* chart = nullptr;
  double lastMs = 0;
  int lastStart = 9 * 3600;
};

LRESULT CALLBACK NotifyProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_DATA_NOTIFY || !g_bench || !g_bench->chart) return DefWindowProcA(h, msg, wp, lp);
  unsigned char rec[kVeltNotifySize];
  int kind = -1;
  if (!VeltGetNotify(lp, rec, &kind)) return 0;
  zephStockVeltSDataNotify(h, kind, rec);
  const double start = NowMs();
  g_bench->pane.DispatchNotify(kind, rec);
  g_bench->chart->UpdateWindow();
  if (kind == 4) g_bench->lastMs = NowMs() - start;
  return 0;
}

Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // its windows outlast the benchmarks
    g_bench = b;
    if (!b->Init()) {
      g_bench = nullptr;
      return static_cast<Bench*>(nullptr);
    }
    return b;
  }();
  return bench;
}

void BM_NewOddLotTrade(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("set-up failed");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    b->lastMs = -1;
    while (b->lastMs < 0) b->AdvanceToNextTrade();
    state.SetIterationTime(b->lastMs / 1000.0);
    worst = std::max(worst, b->lastMs);
  }
  state.counters["max_ms"] = worst;
}
BENCHMARK(BM_NewOddLotTrade)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, ms] : reporter.medians) std::printf("%s: median %.3f ms (bar 1 ms)\n", name.c_str(), ms);
  benchmark::Shutdown();
  return 0;
}
