// The tick pane's comparison list (kind 19) on the headless display, its
// group given as the scenario's first stocks:
// - 300 symbols, 30 rows shown: a trade notice of a shown symbol whose price
//   moved to its row repainted: median under 0.2 ms;
// - 1,000 symbols, all fetched once: a caption click to the rows sorted and
//   repainted: median under 10 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickPaneBenchSession.h"
#include "TickSymbolGridWnd.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

// The comparison list with a group of the bench's choosing.
class CBenchCompareWnd : public CTickCompareWnd {
 public:
  std::vector<CString> group;
  void ReadSymbols(CStockKey*, std::vector<CString>& symbols) override { symbols = group; }
};

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  Bench() : Session("TickCompareBench") {}
  bool Init() {
    int last = 0;
    if (!LoadUniverse() || !StartMarket(tickbench::ReplayWholeTickDay(kDate, 2000, 7, last), "bench-cmp.txt", kDate))
      return false;
    ConfigureKinds("1,2,3");
    // The main frame in its plain mode: the grids count their rows.
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    pane.data.SetLayout(1);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    // The list is no slot of the pane: the proxy's notices reach it here.
    onNotice = [this](HWND h, int kind, const unsigned char* rec) {
      zephStockVeltSDataNotify(h, kind, rec);
      pane.DispatchNotify(kind, rec);
      if (list.m_hWnd) list.OnVeltDataNotify(kind, rec, TRUE);
    };
    Advance(1800);
    for (const sim::Symbol& s : universe->Symbols())
      if (s.typeCode == sim::code::kStock && stocks.size() < 1000) stocks.push_back(CString(s.id.c_str()));
    return stocks.size() == 1000 ? true : Fail(8);
  }
  // A list of n symbols whose page shows 30 rows.
  bool Show(int n) {
    if (list.m_hWnd) list.DestroyWindow();
    list.group.assign(stocks.begin(), stocks.begin() + n);
    list.SetOwnerPane(&pane);
    if (!list.EnsureCreated(&pane, 3)) return false;
    int height = 600;
    list.MoveWindow(0, 0, 900, height);
    list.OnShowChild(TRUE);
    const int rowH = list.GetGrid().GetRowHeight();
    height = 30 * rowH + (height - list.GetGrid().GetRowsPerPage(0) * rowH);
    list.MoveWindow(0, 0, 900, height);
    Pump();
    list.UpdateWindow();
    std::fprintf(stderr, "TickCompareBench: %d symbols, %d rows a page\n", static_cast<int>(list.GetSymbols().size()),
                 list.GetGrid().GetRowsPerPage(0));
    return list.GetGrid().GetRowsPerPage(0) == 30;
  }
  void ClickCaption(int nCol) {
    RECT rc{};
    list.GetGrid().GetColumnRect(nCol, &rc);
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    list.GetGrid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.GetGrid().SendMessage(WM_LBUTTONUP, 0, at);
  }
  std::vector<CString> stocks;
  CBenchCompareWnd list;
};

void BM_CompareNotice(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  static bool shown = false;
  if (!shown && !(shown = b->Show(300))) {
    state.SkipWithError("no page of 30 rows");
    return;
  }
  std::vector<unsigned char> rec(472, 0);
  int i = 0;
  for (auto _ : state) {
    // The shown rows in turn, as a busy market's trades come.
    const int index = b->list.GetGrid().GetRowDataIndex(i++ % 30);
    const CString& id = b->list.GetSymbols()[static_cast<size_t>(index)];
    std::memset(rec.data(), 0, rec.size());
    std::strncpy(reinterpret_cast<char*>(rec.data()), id, 19);
    // Its price moved: the row has a marked cell to repaint (an unchanged one is not painted).
    if (CQuoteDataBuf* buf = b->list.GetDataBuffer()) buf->SetCellChangeMark(buf->FindRow(index), 48, 1);
    const double start = NowMs();
    b->list.OnVeltDataNotify(4, rec.data(), TRUE);
    b->list.GetGrid().UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_CompareNotice)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_CompareCaptionSort(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  static bool shown = false;
  if (!shown) {
    if (!(shown = b->Show(1000))) {
      state.SkipWithError("no page of 30 rows");
      return;
    }
    // The first click fetches every symbol; the sorts timed find them all subscribed.
    b->ClickCaption(1);
    for (int k = 0; k < 200 && b->list.GetJob(); k++) b->Advance(1, 100);
    if (b->list.GetJob()) {
      state.SkipWithError("the job did not end");
      return;
    }
  }
  for (auto _ : state) {
    const double start = NowMs();
    b->ClickCaption(1);
    b->list.GetGrid().UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_CompareCaptionSort)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_CompareNotice", Samples(0), 0.2);
  PrintPercentilesAgainstBar("BM_CompareCaptionSort", Samples(1), 10);
  benchmark::Shutdown();
  return 0;
}
