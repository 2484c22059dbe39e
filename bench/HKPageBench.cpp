// The Hong Kong page of 1920 x 1080 on the headless display over 0700.HK, a
// replayed morning of trades every two seconds from 09:30:
// - the 500 ms refresh (the time and sales, the side-volume ratio and the
//   field tabs' module message, repainted): median under 4 ms;
// - a trade of 0700.HK, from its quote and tick notices handed to the page to
//   its children repainted: median under 3 ms;
// - a symbol change between 0700.HK and 0005.HK (the page's key, ten children
//   loaded and painted): median under 40 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "HKModuleClasses.h"
#include "HKPageWnd.h"
#include "MedianReporter.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[3];
  return samples[which];
}

// 0700.HK from 09:30, a trade every two seconds on 0.2 ticks around 380.
std::string ReplayHongKongMorning(int nDate, int nTrades, unsigned nSeed) {
  std::mt19937 rng(nSeed);
  std::string text;
  int price = 1900;  // fifths of a dollar
  for (int i = 0; i < nTrades; i++) {
    const int secs = 9 * 3600 + 30 * 60 + 2 * i;
    price = std::clamp(price + static_cast<int>(rng() % 3) - 1, 1850, 1950);
    char line[96];
    std::snprintf(line, sizeof line, "%d %02d%02d%02d.000 0700.HK %d.%d 100 %c\n", nDate, secs / 3600, secs / 60 % 60,
                  secs % 60, price / 5, price % 5 * 2, rng() % 2 ? 'B' : 'S');
    text += line;
  }
  return text;
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 4000;
  Bench() : Session("HKPageBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket(ReplayHongKongMorning(kDate, kTrades, 80), "bench-hk.txt", kDate)) return false;
    RegisterHKModuleClasses();
    CTickModeData& data = page.GetSettings();
    data.SetFontSize(15);
    data.SetTextFontFace("Arial");
    data.SetDigitFontFace("Arial");
    data.SetActiveSymbol("0700.HK", 1, 1);
    if (!page.CreateEx(0, NULL, "hkPage", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL)) return Fail(5);
    page.InitPane();
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      const double start = NowMs();
      page.DispatchNotify(kind, rec);
      Repaint();
      if ((kind != 3 && kind != 4) || std::strncmp(reinterpret_cast<const char*>(rec), "0700.HK", 20) != 0) return;
      pending += NowMs() - start;
      if (kind == 4) lastTradeMs = pending, pending = 0;
    };
    // Into the morning: an hour and a half of trades.
    Advance(2 * 3600);
    Repaint();
    CStockKey* key = page.GetStockKey();
    std::fprintf(stderr, "HKPageBench: %d trades of 0700.HK\n", key ? key->GetTickCurrentIndex(1) : 0);
    return key && key->GetTickCurrentIndex(1) > 1000 ? true : Fail(6);
  }
  void Repaint() { page.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }
  double Refresh() {
    const double start = NowMs();
    page.SendMessage(WM_TIMER, CHKPageWnd::kRefreshTimer, 0);
    Repaint();
    return NowMs() - start;
  }
  double ChangeSymbol() {
    const char* next = flip ? "0700.HK" : "0005.HK";
    flip = !flip;
    const double start = NowMs();
    page.SetSymbol(next, TRUE);
    Pump();
    Repaint();
    return NowMs() - start;
  }
  CHKPageWnd page;
  double pending = 0;
  bool flip = false;
};

void BM_HKPageRefresh(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->Refresh();
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_HKPageRefresh)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_HKPageTrade(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->TimeNextTrade();
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_HKPageTrade)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_HKPageSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    const double ms = b->ChangeSymbol();
    state.SetIterationTime(ms / 1000.0);
    Samples(2).push_back(ms);
  }
}
BENCHMARK(BM_HKPageSymbolChange)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_HKPageRefresh", Samples(0), 4);
  PrintPercentilesAgainstBar("BM_HKPageTrade", Samples(1), 3);
  PrintPercentilesAgainstBar("BM_HKPageSymbolChange", Samples(2), 40);
  benchmark::Shutdown();
  return 0;
}
