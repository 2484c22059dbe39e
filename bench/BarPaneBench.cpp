// The index bar's paint: six rows (the series-2 change, a field pair of list
// 19, the five-way list 6, list 4, and the trade-tick volumes of list 1, which
// walk every trade of the day) over the install image's market at 13:25, on the
// headless display, drawn into a memory DC of 1280 x 200.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BarPaneWnd.h"
#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "MarketModeData.h"
#include "MedianReporter.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

class CBenchBar : public CBarPaneWnd {
 public:
  CBarModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 2 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260114, 132500, 480));
    market->Step();
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return false;
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return false;
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    CUIntArray ids;
    for (UINT id : {3u, 7u, 11u, 1u, 13u, 113u}) ids.Add(id);
    bar.data.SetBarIDArray(ids);
    bar.data.SetSelectArray(ids);
    bar.data.ResetDefaults();
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 200, NULL, NULL)) return false;
    if (!bar.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 200), &main, 100)) return false;
    bar.InitPane();
    CClientDC dc(&bar);
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, 1280, 200)) return false;
    mem.SelectObject(&bmp);
    CStockKey* key = bar.GetKeyOf(0);
    trades = key ? key->GetTickCurrentIndex(1) : 0;
    return trades > 0;
  }
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CWnd main;
  CBenchBar bar;
  CDC mem;
  CBitmap bmp;
  int trades = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "BarPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->trades > 0 ? b : nullptr;
}

void BM_PaintSixRows(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) b->bar.DrawPane(&b->mem);
  state.counters["list1_entries"] = b->trades;
}
BENCHMARK(BM_PaintSixRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Index bar: list 1 of TSE.TW holds %d entries at 13:25\n", b->trades);
  PrintAgainstBar(reporter, "BM_PaintSixRows", 4, "ms");
  benchmark::Shutdown();
  return 0;
}
