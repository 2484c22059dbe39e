// The quote board's data buffer on the board of the board's benches (720
// rows subscribed, a 40-column set): the whole window's rows built again
// from the keys (bar: median under 8 ms), and one 40-field row refreshed
// from its key after one of its fields moved (bar: median under 8 us).
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "MedianReporter.h"
#include "QuoteBoardBenchBoard.h"
#include "QuoteDataBuf.h"
#include "StockList.h"
#include "zephStock.h"

namespace {

quotebench::BenchBoard* TheBoard() {
  static quotebench::BenchBoard* board = [] {
    auto* b = new quotebench::BenchBoard;  // lives to the end (its windows outlast the benchmarks)
    if (!b->Init("QuoteBufferBench", 240) || b->board.m_pQuoteBuf->GetRowCount() != 720) {
      delete b;
      return static_cast<quotebench::BenchBoard*>(nullptr);
    }
    // Quotes for every row's symbol, so the cells have prices and volumes to format.
    CQuotePaneWnd& p = b->board;
    for (int r = 0; r < p.m_pQuoteBuf->GetRowCount(); r++) {
      const int idx = p.m_pQuoteBuf->GetRowSymbolIndex(r);
      const LPCSTR id = p.m_pStockList->GetSymbolIDText(idx);
      const int32_t v = 1000 + (r % 90) * 5;
      const int32_t pairs[] = {6,  v,      7,  v + 20, 8,  v - 20, 9,  v + 5,  10, 5,       11, 50,  13, 1000,
                               47, 36000,  48, v + 5,  49, v,      50, v + 10, 51, 3 + r,   52, 900 + r, 78, 5,
                               79, 50,     101, v - 5, 102, v + 15};
      zstock::ApplyFields(id, pairs, static_cast<int>(sizeof pairs / sizeof pairs[0] / 2));
      if (CStockKey* key = p.m_poolMain.GetPoolStockKey(id)) key->UpdateQuote();
    }
    return b;
  }();
  return board;
}

double NowUs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

std::vector<double> g_rebuildMs, g_rowUs;

// The board, or the run skipped when it cannot be made.
quotebench::BenchBoard* BoardOrSkip(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBoard();
  if (!b) state.SkipWithError("no market, region library or display");
  return b;
}

void BM_RebuildWindow(benchmark::State& state) {
  quotebench::BenchBoard* b = BoardOrSkip(state);
  if (!b) return;
  CQuotePaneWnd& p = b->board;
  CQuoteDataBuf& buf = *p.m_pQuoteBuf;
  CUIntArray indexes;
  for (int r = 0; r < buf.GetRowCount(); r++) indexes.Add(static_cast<UINT>(buf.GetRowSymbolIndex(r)));
  // The shown rows' places, as the board gives them.
  std::map<int, int> positions;
  const int start = b->board.data.GetScreenStart();
  for (int k = 0; k < p.GetVisibleRowCount() && start + k < static_cast<int>(p.m_vecRows.size()); k++)
    positions[p.m_vecRows[static_cast<size_t>(start + k)].nIndex] = k;
  for (auto _ : state) {
    // A buffer of its own each time: the board's keeps the cells of rows that stay.
    CQuoteDataBuf fresh(&p, FALSE);
    const double t = NowUs();
    fresh.Rebuild(&p.m_poolMain, &p.m_poolSpot, &p.m_poolThird, p.m_pStockList, p.m_pTitle, indexes, positions,
                     p.m_mapSpotValue, p.m_mapThirdSymbol, p.m_bHasSpotFields, p.m_bHasThirdFields);
    g_rebuildMs.push_back((NowUs() - t) / 1000);
    int filled = 0;
    CString text;
    for (int r = 0; r < fresh.GetRowCount(); r++)
      for (int f : {48, 52, 101}) filled += fresh.GetCellText(r, f, text) != CQuoteDataBuf::kNoValue && !text.IsEmpty();
    const bool built = fresh.GetRowCount() == 720 && filled > 720;
    fresh.Release();
    if (!built) {
      state.SkipWithError("the window was not built");
      return;
    }
  }
}
BENCHMARK(BM_RebuildWindow)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UpdateRowOneChange(benchmark::State& state) {
  quotebench::BenchBoard* b = BoardOrSkip(state);
  if (!b) return;
  CQuotePaneWnd& p = b->board;
  CQuoteDataBuf& buf = *p.m_pQuoteBuf;
  const int row = 300;
  const int idx = buf.GetRowSymbolIndex(row);
  const CString id = buf.GetRowSymbolID(row);
  CStockKey* key = p.m_poolMain.GetPoolStockKey(p.m_pStockList->GetSymbolIDText(idx));
  if (!key) {
    state.SkipWithError("no key for the row");
    return;
  }
  int changed = 0, i = 0;
  for (auto _ : state) {
    const int32_t pair[] = {48, 1000 + 5 * (i++ % 2)};  // the price moves; the other fields stay
    zstock::ApplyFields(id, pair, 1);
    key->UpdateQuote();  // as a notification of the symbol does
    const double t = NowUs();
    changed += buf.UpdateRowFromNotify(key, nullptr, nullptr, CQuoteDataBuf::kNoDouble, p.m_pTitle, idx,
                                       p.m_pWidthTracker, 0, 0);
    g_rowUs.push_back(NowUs() - t);
  }
  if (changed != i) state.SkipWithError("the moved field did not change its cell");
}
BENCHMARK(BM_UpdateRowOneChange)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintAgainstBar("The board's window of 720 rows by 40 fields built again", g_rebuildMs, 8);
  PrintAgainstBar("One 40-field row refreshed after one change", g_rowUs, 8, "us");
  benchmark::Shutdown();
  return 0;
}
