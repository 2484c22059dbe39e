// The quote board's hot path: a board of 4 x 2 tiles of 30 rows (240 shown)
// over a 1,500-symbol list, a window of 720 rows subscribed, a 40-column
// set, 1920 wide, on the headless display. One market-data notification of
// kind 3 of a shown symbol, from the send until its changed cells are drawn
// on the tiles' surfaces (the tiles draw a changed cell at once), 20,000 of
// them across the shown rows: p99 under 1 ms, median under 0.3 ms. A symbol
// outside the window: median under 10 us. The market is the install
// image's ($ZEPH_SIM_SCENARIO overrides the file).
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ModeData.h"
#include "QuoteDataBuf.h"
#include "QuotePaneWnd.h"
#include "StockList.h"
#include "TitleRef.h"
#include "VeltSim.h"
#include "ZephTitle.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"

namespace {

class CBenchBoard : public CQuotePaneWnd {
 public:
  CQuoteModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 4 ? &data : nullptr; }
  void MarkInitialized() { m_bInit = TRUE; }
};

// 40 columns of the fields the market's keys carry.
constexpr const char* kFields =
    "1,2,48,49,50,51,52,47,3,5,6,10,11,13,78,79,101,102,397,398,399,400,401,402,403,404,405,406,407,408,409,410,"
    "411,412,413,414,415,416,714,48";

struct Bench {
  static constexpr int kSymbols = 1500, kRowsPerTile = 30, kTiles = 8;

  static bool Fail(int step) {
    std::fprintf(stderr, "QuoteBoardBench: set-up step %d failed\n", step);
    return false;
  }
  bool Init() {
    setenv("ZEPH_DISPLAY", "headless", 1);
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return Fail(1);
    market = std::make_shared<sim::Market>(universe);
    VeltAttachMarket(market);
    ZephSymbolSetUniverse(universe);
    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return Fail(2);
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(141, region) || !scheme.LoadStyle(0)) return Fail(3);
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };

    auto* list = new CStockList;
    for (const sim::Symbol& s : universe->Symbols()) {
      if (!list->Add(s.id.c_str())) continue;
      ids.push_back(s.id);
      if (static_cast<int>(ids.size()) == kSymbols) break;
    }
    if (static_cast<int>(ids.size()) != kSymbols) return Fail(4);

    board.data.SetRow(2);
    board.data.SetColumnCount(4);
    board.data.ResetDefaults();
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL))
      return Fail(5);
    if (!board.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &main, 100)) return Fail(6);
    board.CreateGrids();
    board.ReplaceList(list);
    auto* title = new CTitleRef;
    title->Attach(CZephTitle("B40", "bench", 5, kFields, FALSE));
    board.m_pTitle = title;
    board.ReloadFonts();
    board.RebuildRows(FALSE);
    board.ApplyGridSettings(0);
    board.MarkInitialized();
    if (board.m_vecGrids.size() != static_cast<size_t>(kTiles)) return Fail(7);
    CQuoteGridWnd* t = board.m_vecGrids[0];
    const int cy = 2 * (kRowsPerTile * t->GetRowHeight() + t->GetHeaderHeight() + 2);
    board.MoveWindow(0, 0, 1920, cy);
    board.RecalcLayout(1920, cy, 0);
    if (t->GetRowsPerPage(0) != kRowsPerTile) return Fail(8);
    board.data.SetScreenStart(240);  // a page above the screen is in the window too
    board.RecalcLayout(1920, cy, 1);
    if (board.GetVisibleRowCount() != 240 || !board.m_pQuoteBuf || board.m_pQuoteBuf->GetRowCount() != 720)
      return Fail(9);
    for (CQuoteGridWnd* g : board.m_vecGrids) g->UpdateWindow();
    return true;
  }

  // A kind-3 record of the symbol (its serial never moves on: the cache takes
  // the values set below instead of fetching the market's).
  void Record(const std::string& id, unsigned char* rec) {
    std::memset(rec, 0, 472);
    std::strncpy(reinterpret_cast<char*>(rec), id.c_str(), 19);
    const uint64_t serial = 1;
    std::memcpy(rec + 464, &serial, 8);
  }

  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  std::vector<std::string> ids;
  CWnd main;
  CBenchBoard board;
};

Bench* TheBench() {
  static Bench* bench = [] {
    auto* b = new Bench;  // lives to the end of the program (its windows outlast the benchmarks)
    if (!b->Init()) {
      delete b;
      return static_cast<Bench*>(nullptr);
    }
    return b;
  }();
  return bench;
}

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};

Figures Percentiles(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  Figures f;
  if (us.empty()) return f;
  f.p50 = us[us.size() / 2];
  f.p99 = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  f.max = us.back();
  return f;
}

Figures g_shown, g_outside;
long g_cellsDrawn = 0;

// Sends n notifications of the symbols given by pick(i), each after the
// symbol's price, bid, ask and volume moved; the microseconds of each send.
template <class Pick>
std::vector<double> Run(Bench* b, int n, Pick pick) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(n));
  unsigned char rec[472];
  for (int i = 0; i < n; i++) {
    const std::string& id = pick(i);
    const int32_t v = 1000 + (i % 50) * 5;
    const int32_t pairs[] = {48, v, 49, v - 5, 50, v + 5, 52, 1000 + i};
    zstock::ApplyFields(id.c_str(), pairs, 4);
    b->Record(id, rec);
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    b->board.SendMessage(WM_QUOTE_DATA_NOTIFY, 3, reinterpret_cast<LPARAM>(rec));
    clock_gettime(CLOCK_MONOTONIC, &t1);
    us.push_back((t1.tv_sec - t0.tv_sec) * 1e6 + (t1.tv_nsec - t0.tv_nsec) / 1e3);
  }
  return us;
}

void BM_NotifyShownSymbol(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  const int first = b->board.data.GetScreenStart();
  for (auto _ : state) {
    for (CQuoteGridWnd* g : b->board.m_vecGrids) g->ResetCellsDrawn();
    std::vector<double> us = Run(b, 20000, [&](int i) -> const std::string& {
      return b->ids[static_cast<size_t>(first + (i * 7) % 240)];
    });
    g_cellsDrawn = 0;
    for (CQuoteGridWnd* g : b->board.m_vecGrids) g_cellsDrawn += g->GetCellsDrawn();
    g_shown = Percentiles(std::move(us));
  }
  state.counters["p50_us"] = g_shown.p50;
  state.counters["p99_us"] = g_shown.p99;
  state.counters["max_us"] = g_shown.max;
}
BENCHMARK(BM_NotifyShownSymbol)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NotifyOutsideWindow(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    std::vector<double> us = Run(b, 20000, [&](int i) -> const std::string& {
      return b->ids[static_cast<size_t>(1000 + i % 500)];  // rows 1000.. are outside the window 0..719
    });
    g_outside = Percentiles(std::move(us));
  }
  state.counters["p50_us"] = g_outside.p50;
  state.counters["max_us"] = g_outside.max;
}
BENCHMARK(BM_NotifyOutsideWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nQuote board 1124 kind 3 of a shown symbol (20,000): p50 %.1f us (bar 300), p99 %.1f us (bar 1000), "
              "max %.1f us; %ld cells drawn\n",
              g_shown.p50, g_shown.p99, g_shown.max, g_cellsDrawn);
  std::printf("Quote board 1124 kind 3 of a symbol outside the window: p50 %.2f us (bar 10), max %.1f us\n",
              g_outside.p50, g_outside.max);
  if (g_shown.max <= 0 || g_outside.max <= 0)
    std::printf("not measured\n");
  else
    std::printf("%s\n", g_shown.p50 < 300 && g_shown.p99 < 1000 && g_outside.p50 < 10 ? "within the bars" : "OVER A BAR");
  benchmark::Shutdown();
  return 0;
}
