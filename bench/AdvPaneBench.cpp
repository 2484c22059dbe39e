// The statistics chart pane (chart 1: the market's snapshots beside the index's
// day line) over the install image's market at 13:25, on the headless display
// at 1280 x 720: the session's series loaded and drawn, and an index trade's
// 1124 kind 4 to its repainted window.
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "AdvPaneWnd.h"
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

class CBenchAdv : public CAdvPaneWnd {
 public:
  CAdvModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 3 ? &data : nullptr; }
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
    pane.data.SetAdvID(1);
    pane.data.ResetDefaults();
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, NULL, NULL)) return false;
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &main, 100)) return false;
    pane.InitPane();
    CClientDC dc(&pane);
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, 1280, 720)) return false;
    mem.SelectObject(&bmp);
    pane.DrawPane(&mem);
    points = pane.GetDayCount();
    return points > 0 && pane.IsInitialized();
  }
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CWnd main;
  CBenchAdv pane;
  CDC mem;
  CBitmap bmp;
  int points = 0;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "AdvPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->points > 0 ? b : nullptr;
}

void BM_LoadAndRepaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    b->pane.LoadSeries(TRUE, FALSE);
    b->pane.DrawPane(&b->mem);
  }
  state.counters["day_points"] = b->points;
}
BENCHMARK(BM_LoadAndRepaint)->Unit(benchmark::kMillisecond);

// An index trade as the feed tells it (its trade lists), handled and repainted on the screen.
void BM_IndexTradeToPixels(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  unsigned char rec[256] = {};
  std::memcpy(rec, "TSE.TW", 6);
  const int32_t n = 1;
  const int16_t list = 1;
  std::memcpy(rec + 20, &n, 4);
  std::memcpy(rec + 24, &list, 2);
  for (auto _ : state) {
    b->pane.OnVeltDataNotify(4, reinterpret_cast<LPARAM>(rec));
    b->pane.UpdateWindow();
  }
}
BENCHMARK(BM_IndexTradeToPixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Statistics pane: %d day points of TSE.TW at 13:25\n", b->points);
  PrintAgainstBar(reporter, "BM_LoadAndRepaint", 10, "ms");
  PrintAgainstBar(reporter, "BM_IndexTradeToPixels", 2, "ms");
  benchmark::Shutdown();
  return 0;
}
