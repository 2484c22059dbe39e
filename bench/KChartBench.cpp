// The chart model of a K chart at 1920 x 1080 on the headless display, with
// candles and volume on a stock with ten years of daily bars: load and draw
// at the default zoom and the narrowest, a repaint alone at the narrowest,
// and a stepped trade brought into the newest bars and repainted (daily and
// one-minute bars). Bars: 30 ms, 60 ms, 8 ms and 4 ms (medians).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "KChartBenchChart.h"
#include "MedianReporter.h"
#include "OffscreenDC.h"
#include "TAObj.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zdisplay/Backend.h"
#include "zephStock.h"

namespace {

using namespace kchartbench;

Chart& Setup() {
  static Chart c;
  if (!c.key) Open(c, "KChartBench");
  return c;
}

void Load(CTAObj& obj, CStockKey* key, int nFreq, int nZoom) {
  obj.SetSubIndicators({2001});
  obj.SetZoom(nZoom);
  obj.SetGridShown(true);  // a page's settings show the grid
  obj.LoadData(key, nFreq, nFreq == 8 ? 4000 : 1200);
  obj.FitWindow(CTAObj::GetPlotRect(kMain, 0).Width());
}

void LoadAndDraw(benchmark::State& state, int nZoom) {
  Chart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  int shown = 0;
  for (auto _ : state) {
    CTAObj obj;
    Load(obj, c.key, 8, nZoom);
    Draw(obj, c.surface.GetDC(kWidth, kHeight));
    shown = obj.GetWindowSize();
  }
  state.counters["bars_shown"] = shown;
}
void BM_LoadAndDrawDefaultZoom(benchmark::State& state) { LoadAndDraw(state, 3); }
void BM_LoadAndDrawNarrowest(benchmark::State& state) { LoadAndDraw(state, 0); }
BENCHMARK(BM_LoadAndDrawDefaultZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDrawNarrowest)->Unit(benchmark::kMillisecond);

void BM_RepaintNarrowest(benchmark::State& state) {
  Chart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CTAObj obj;
  Load(obj, c.key, 8, 0);
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  for (auto _ : state) Draw(obj, pDC);
}
BENCHMARK(BM_RepaintNarrowest)->Unit(benchmark::kMillisecond);

// The hub's records of a quote change and a trade (kinds 3 and 4) as the
// pool digests them: the key takes the new quote and trades.
void NotifyQuoteAndTrade(CStockKey* key) {
  static uint64_t serial = 1u << 20;
  for (int kind : {VELTS_QUOTE, VELTS_TICK}) {
    unsigned char rec[kVeltNotifySize] = {};
    std::snprintf(reinterpret_cast<char*>(rec), 20, "%s", key->GetIDText());
    const int32_t count = 1;
    const uint16_t list = 1;
    std::memcpy(rec + 20, &count, 4);
    std::memcpy(rec + 24, &list, 2);
    ++serial;
    std::memcpy(rec + kVeltSerialOffset, &serial, 8);
    key->OnVeltSDataNotify(kind, rec);
  }
}

// One stepped second of the market (a trade or none), the newest bars and a repaint.
void TickUpdate(benchmark::State& state, int nFreq) {
  Chart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CTAObj obj;
  Load(obj, c.key, nFreq, 3);
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  int bars = obj.GetDataCount();
  for (auto _ : state) {
    state.PauseTiming();
    c.market->GetClock().Advance(1000);
    c.market->Step();
    state.ResumeTiming();
    NotifyQuoteAndTrade(c.key);
    obj.UpdateLive(c.key);
    if (obj.GetDataCount() != bars) {
      bars = obj.GetDataCount();
      obj.FitWindow(CTAObj::GetPlotRect(kMain, 0).Width());
    }
    Draw(obj, pDC);
  }
}
void BM_TickUpdateDaily(benchmark::State& state) { TickUpdate(state, 8); }
void BM_TickUpdateOneMinute(benchmark::State& state) { TickUpdate(state, 2); }
BENCHMARK(BM_TickUpdateDaily)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(BM_TickUpdateOneMinute)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Bar {
    const char* name;
    double ms;
  } bars[] = {{"BM_LoadAndDrawDefaultZoom", 30}, {"BM_LoadAndDrawNarrowest", 60}, {"BM_RepaintNarrowest", 8},
              {"BM_TickUpdateDaily", 4}, {"BM_TickUpdateOneMinute", 4}};
  for (const Bar& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it != reporter.medians.end())
      std::printf("%s: median %.2f ms, bar %.0f ms: %s\n", b.name, it->second, b.ms, it->second < b.ms ? "met" : "MISSED");
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  VeltAttachMarket(nullptr);
  return 0;
}
