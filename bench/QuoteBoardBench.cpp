// The quote board's hot path: a board of 4 x 2 tiles of 30 rows (240 shown)
// over a 1,500-symbol list, a window of 720 rows subscribed, a 40-column
// set, 1920 wide, on the headless display. One market-data notification of
// kind 3 of a shown symbol, from the send until its changed cells are drawn
// on the tiles' surfaces (the tiles draw a changed cell at once), 20,000 of
// them across the shown rows: p99 under 1 ms, median under 0.3 ms. A symbol
// outside the window: median under 10 us. A block move on a second board
// of 4 x 5 blocks filled by row, 36 rows each (720 shown rows): Down on a
// block's last row, from the key to the blocks repainted, median under 2 ms
// (the maximum beside it). The market is the install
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

#include "QuoteBoardBenchBoard.h"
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

// The board of the board's benches (QuoteBoardBenchBoard.h), with the
// record this bench sends.
struct Bench : quotebench::BenchBoard {
  bool Init() { return BenchBoard::Init("QuoteBoardBench", 240) && board.m_pQuoteBuf->GetRowCount() == 720; }
  // A kind-3 record of the symbol (its serial never moves on: the cache takes
  // the values set below instead of fetching the market's).
  void Record(const std::string& id, unsigned char* rec) {
    std::memset(rec, 0, 472);
    std::strncpy(reinterpret_cast<char*>(rec), id.c_str(), 19);
    const uint64_t serial = 1;
    std::memcpy(rec + 464, &serial, 8);
  }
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

// The block-move board: 5 block rows of 4, filled by row, 36 rows a block.
quotebench::BenchBoard* TheBlockBoard() {
  static quotebench::BenchBoard* b = [] {
    auto* p = new quotebench::BenchBoard;  // its windows outlast the benchmarks
    p->rows = 5;
    p->columns = 4;
    p->rowsPerTile = 36;
    p->board.data.SetFillByRow(1);
    if (!p->Init("QuoteBoardBench (blocks)", 0)) {
      delete p;
      return static_cast<quotebench::BenchBoard*>(nullptr);
    }
    return p;
  }();
  return b;
}

Figures g_block;
int g_blockMoves = 0, g_blockMissed = 0;

void BM_BlockMove(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBlockBoard();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  const int R = b->rowsPerTile, C = b->columns;
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    // The last row of one of the upper four block rows: Down goes to the block below.
    const int tile = i++ % (C * (b->rows - 1));
    b->board.PlaceCursor(tile * R + R - 1);
    b->Repaint();
    timespec t0{}, t1{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    b->board.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    b->Repaint();
    clock_gettime(CLOCK_MONOTONIC, &t1);
    ms.push_back((t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6);
    if (b->board.CursorTile() != tile + C) g_blockMissed++;
  }
  g_blockMoves = static_cast<int>(ms.size());
  g_block = Percentiles(std::move(ms));
  state.counters["p50_ms"] = g_block.p50;
  state.counters["max_ms"] = g_block.max;
}
BENCHMARK(BM_BlockMove)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nQuote board 1124 kind 3 of a shown symbol (20,000): p50 %.1f us (bar 300), p99 %.1f us (bar 1000), "
              "max %.1f us; %ld cells drawn\n",
              g_shown.p50, g_shown.p99, g_shown.max, g_cellsDrawn);
  std::printf("Quote board 1124 kind 3 of a symbol outside the window: p50 %.2f us (bar 10), max %.1f us\n",
              g_outside.p50, g_outside.max);
  std::printf("Quote board block move, 4 x 5 blocks of 36 rows (%d moves, %d not to the block below): p50 %.2f ms "
              "(bar 2), max %.2f ms\n",
              g_blockMoves, g_blockMissed, g_block.p50, g_block.max);
  if (g_shown.max <= 0 || g_outside.max <= 0 || g_block.max <= 0)
    std::printf("not measured\n");
  else
    std::printf("%s\n", g_shown.p50 < 300 && g_shown.p99 < 1000 && g_outside.p50 < 10 && g_block.p50 < 2 && !g_blockMissed
                           ? "within the bars"
                           : "OVER A BAR");
  benchmark::Shutdown();
  return 0;
}
