// Quote cells: GetFieldColor per call (bar: median under 50 ns), a 40 x 30
// quote board painted cell by cell with DrawQuoteCell on a memory DC (bar:
// under 5 ms for the whole board) and 50 x 30 cells with PaintQuoteCell
// (bar: under 4 ms). The symbols and quotes are the install
// image's simulated market at 10:00 ($ZEPH_SIM_SCENARIO overrides the file).
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include "MedianReporter.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "FontMgr2.h"
#include "QuoteCell.h"
#include "QuoteCellHooks.h"
#include "QuoteColor.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zwin/Path.h"

namespace {

// The program-wide pieces a quote grid paints with.
struct Board {
  // kSharedRows sets how many keys are made and how high the bitmap is, so kRows must not exceed
  // it: Paint indexes the same keys.
  static constexpr int kRows = 40, kSharedRows = 50, kCols = 30, kCellW = 80, kCellH = 20;

  // Returns false at the first piece that cannot be made, and TheBoard then drops the whole board.
  // The order matters: the market is attached before the keys are set up, and the library is
  // loaded before the colour set is read from it.
  bool Init() {
    const char* env = std::getenv("ZEPH_SIM_SCENARIO");
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(env ? env : InstallDir() + "/Sim/Scenario.xml", problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 100000, 480));
    market->Step();
    VeltAttachMarket(market);

    region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return false;
    AfxSetResourceHandle(region);
    if (!CColorScheme::LoadColorSet(IDR_COLORSET, region) || !scheme.LoadStyle(0)) return false;
    if (!fonts.Init() || !fonts.GetFontRef(0, "", 15, &font)) return false;
    // Both paint loops pass a null window, so the frame mode is answered here with 0 whatever
    // window is asked about.
    GetQuoteCellHooks().fnMainFrameMode = [](CWnd*) { return 0; };

    for (const sim::Symbol& s : universe->Symbols()) {
      if (s.type != sim::SymbolType::Stock) continue;
      auto key = std::make_unique<CStockKey>();
      // A symbol whose key cannot be set up is left out of both lists, so ids[r] and keys[r] stay
      // the same symbol.
      if (!key->Setup(s.id.c_str())) continue;
      ids.emplace_back(s.id.c_str());
      keys.push_back(std::move(key));
      if (static_cast<int>(keys.size()) == kSharedRows) break;
    }
    if (static_cast<int>(keys.size()) != kSharedRows) return false;
    // The id list goes only to DrawQuoteCell, which paints 40 rows; the keys stay at 50 for
    // PaintShared.
    ids.resize(kRows);

    // A new memory DC holds a bitmap of one pixel, so nothing would be painted without this one:
    // 30 x 80 = 2400 wide and 50 x 20 = 1000 high, of which Paint uses the upper 800.
    if (!dc.CreateCompatibleDC(nullptr) ||
        !bitmap.CreateBitmap(kCols * kCellW, kSharedRows * kCellH, 1, 32, nullptr))
      return false;
    dc.SelectObject(&bitmap);
    dc.SetBkMode(TRANSPARENT);
    return true;
  }

  void Paint() {
    CString text;
    int width = 0;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const RECT cell = {c * kCellW, r * kCellH, (c + 1) * kCellW, (r + 1) * kCellH};
        DrawQuoteCell(nullptr, &dc, &scheme, kFields[c], r, keys[static_cast<size_t>(r)].get(), &ids, cell, font,
                      cell, 0, 0, 0, 0, 0, &text, nullptr, 0, &width, 1, 1, 0, 1, 1);
        // Sets the mode again after each cell, so every cell starts with the one Init chose,
        // whatever the painter left behind.
        dc.SetBkMode(TRANSPARENT);
      }
  }

  // Paints all 50 rows, with a null id list, through PaintQuoteCell; keys and columns are those of
  // Paint.
  void PaintShared() {
    CString text;
    for (int r = 0; r < kSharedRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const RECT cell = {c * kCellW, r * kCellH, (c + 1) * kCellW, (r + 1) * kCellH};
        PaintQuoteCell(nullptr, &dc, &scheme, kFields[c], r, keys[static_cast<size_t>(r)].get(), nullptr, cell, font,
                       cell, &text, nullptr, TRUE, TRUE, TRUE, TRUE, -1, TRUE);
        dc.SetBkMode(TRANSPARENT);
      }
  }

  // The field shown in each column. With fewer than kCols entries the rest would silently become
  // field 0; with more it does not compile.
  static constexpr int kFields[kCols] = {1,  2,  48, 78, 79, 49, 50, 51, 52,  6,   7,   8,   9,   10,  11,
                                         47, 80, 101, 102, 22, 32, 12, 13, 14, 15, 126, 155, 160, 161, 3};
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  HMODULE region = nullptr;
  CColorScheme scheme;
  CFontMgr2 fonts;
  CFontRef* font = nullptr;
  std::vector<std::unique_ptr<CStockKey>> keys;
  std::vector<CString> ids;
  CDC dc;
  CBitmap bitmap;
};

// The set-up runs once, at the first call. A failure is kept as null, so later benchmarks skip
// without trying again.
Board* TheBoard() {
  static Board* board = [] {
    auto* b = new Board;  // lives to the end of the program (the DC and fonts outlast the benchmarks)
    if (!b->Init()) {
      delete b;
      return static_cast<Board*>(nullptr);
    }
    return b;
  }();
  return board;
}

void BM_GetFieldColor(benchmark::State& state) {
  Board* b = TheBoard();
  if (!b) {
    state.SkipWithError("no market or region library");
    return;
  }
  CStockKey* key = b->keys[0].get();
  const int last = key->GetField(48);
  const struct {
    int field, value;
  } cells[] = {{48, last}, {49, last - 50}, {78, 50}, {52, 1234}, {6, key->GetField(6)}, {130, 1}, {79, 120}, {14, 5}};
  // Read with the same index as cells, so both need eight entries; "-1.5" belongs to field 130.
  // They are built before the loop to keep their construction out of the timing.
  const CString texts[] = {"", "", "", "", "", "-1.5", "", ""};
  size_t i = 0;
  for (auto _ : state) {
    const auto& c = cells[i];
    benchmark::DoNotOptimize(GetFieldColor(nullptr, &b->scheme, key, c.field, c.value, texts[i], FALSE));
    // Goes round the eight cases, so the time per call is an average over the mix, not the cost of
    // one field.
    if (++i == sizeof cells / sizeof cells[0]) i = 0;
  }
}
BENCHMARK(BM_GetFieldColor);

void BM_PaintBoard(benchmark::State& state) {
  Board* b = TheBoard();
  if (!b) {
    state.SkipWithError("no market or region library");
    return;
  }
  b->Paint();  // the first paint fills the fonts' extent caches, as the grids' first repaint does
  for (auto _ : state) b->Paint();
  state.SetItemsProcessed(state.iterations() * Board::kRows * Board::kCols);
  state.SetLabel("40 x 30 cells");
}
BENCHMARK(BM_PaintBoard)->Unit(benchmark::kMillisecond);

void BM_PaintQuoteCells(benchmark::State& state) {
  Board* b = TheBoard();
  if (!b) {
    state.SkipWithError("no market or region library");
    return;
  }
  // Painted once untimed here as well, since a benchmark filter can leave BM_PaintBoard out, and
  // that one never reaches rows 40 to 49.
  b->PaintShared();
  for (auto _ : state) b->PaintShared();
  state.SetItemsProcessed(state.iterations() * Board::kSharedRows * Board::kCols);
  state.SetLabel("50 x 30 cells");
}
BENCHMARK(BM_PaintQuoteCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 9);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark without a median, such as one filtered out, gets no line. The bars are compared in
  // each benchmark's own unit, nanoseconds by default here and milliseconds for the boards, so a
  // changed Unit needs a changed bar.
  if (auto it = reporter.medians.find("BM_GetFieldColor"); it != reporter.medians.end())
    std::printf("\nGetFieldColor: median %.1f ns per call, bar 50 ns: %s\n", it->second,
                it->second < 50 ? "met" : "MISSED");
  if (auto it = reporter.medians.find("BM_PaintBoard"); it != reporter.medians.end())
    std::printf("DrawQuoteCell, 40 x 30 board: median %.2f ms, bar 5 ms: %s\n", it->second,
                it->second < 5 ? "met" : "MISSED");
  PrintAgainstBar(reporter, "BM_PaintQuoteCells", 4, "ms");
  benchmark::Shutdown();
  return 0;
}
