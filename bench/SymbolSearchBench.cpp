// The searching symbol box's work once the typing has stopped (the 500 ms
// pause not counted): the search query over the scenario's symbols on the
// worker, and the box's ShowResults of 51 results under the recent matches,
// with the open list's repaint, on the window's thread of the headless display.
// Bars: the query alone under 2 ms; the two together under 5 ms.
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include "BenchWindows.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include "LiskSymbolComboBox.h"
#include "MedianReporter.h"
#include "RecentSymbols.h"
#include "SymbolSearchQuery.h"
#include "TradeUtil.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace {

using benchwin::Pump;

// Both getters hand out addresses of the object's own members, so the pointers hold only while
// this object lives. Here it sits inside the static Market, which outlasts both benchmarks.
class Stock : public ITradeStockMgr {
 public:
  CZephSymbolListMgr* GetSymbolListMgr() override { return &list; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return &tables; }
  CZephSymbolListMgr list;
  CSymbolTableMgr tables;
};

// The constructor returns early when the scenario does not load and leaves ok false. Otherwise ok
// is the result of the symbol list's Init. Both benchmarks test ok before they touch universe,
// which may be null.
struct Market {
  std::shared_ptr<const sim::Universe> universe;
  Stock stock;
  bool ok = false;
  Market() {
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return;
    ZephSymbolSetUniverse(universe);
    VeltAttachMarket(std::make_shared<sim::Market>(universe));
    ok = stock.list.Init();
    CTradeUtil::SetStockMgr(&stock);
  }
};

Market& TheMarket() {
  // Built on the first call and shared by both benchmarks and their repetitions, so the load stays
  // outside the timed loops.
  static Market m;
  return m;
}

// A window that takes the answers.
class Sink : public CWnd {
 public:
  int answers = 0;
  size_t ids = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_SYMBOL_SEARCH_DONE) return CWnd::WindowProc(message, wParam, lParam);
    // The result arrives as a raw pointer in wParam and is owned here: the id count is copied out
    // before the delete, and nothing may use the pointer afterwards.
    auto* r = reinterpret_cast<CSymbolSearchResult*>(wParam);
    answers++;
    ids = size_t(r->m_arrIDs.GetSize());
    delete r;
    return 1;
  }
};

// Arg: 0 "2" (the box's limit is reached in the first exchange), 1 "2330"
// (every exchange searched), 2 a name part.
void BM_SearchRun(benchmark::State& state) {
  Market& m = TheMarket();
  if (!m.ok) {
    state.SkipWithError("no scenario");
    return;
  }
  Sink sink;
  if (!sink.CreateEx(0, NULL, "sink", WS_POPUP, 0, 0, 10, 10, NULL, NULL)) {
    state.SkipWithError("no window");
    return;
  }
  CString name;
  m.stock.tables.LookUpSymbolGetString(2, "2330", "TW", name);
  const CString texts[] = {"2", "2330", name.Left(2)};
  // The benchmark's argument indexes texts directly, so a further Arg needs a further entry in the
  // array.
  const CString text = texts[state.range(0)];
  for (auto _ : state) {
    // Building the query, Run on this thread and the message pump are all inside the timed part.
    // The pump lets the sink take and free answers waiting in the queue before the next iteration.
    CSymbolSearchQuery q(sink.m_hWnd, text, &m.stock.list, &m.stock.tables, kSymbolSearchLimit);
    q.Run();
    Pump();
  }
  char label[96];
  std::snprintf(label, sizeof label, "%zu symbols, %zu ids", m.universe->Symbols().size(), sink.ids);
  state.SetLabel(label);
  sink.DestroyWindow();
}
BENCHMARK(BM_SearchRun)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

class Frame : public CWnd {};

void BM_ShowResults(benchmark::State& state) {
  Market& m = TheMarket();
  if (!m.ok) {
    state.SkipWithError("no scenario");
    return;
  }
  Frame frame;
  // Declared after the frame, so it is destroyed before the frame object.
  CXTPCommandBars bars;
  if (!frame.CreateEx(0, NULL, "bars", WS_POPUP | WS_VISIBLE, 50, 50, 640, 300, NULL, NULL)) {
    state.SkipWithError("no frame");
    return;
  }
  bars.SetSite(&frame);
  CXTPToolBar* bar = bars.Add("Symbol", 7001);
  auto* combo = new CLiskSymbolComboBox(&frame);
  bar->GetControls()->Add(combo, 5013);
  combo->SetWidth(240);
  combo->SetMaxVisibleItems(25);
  bars.RecalcFrameLayout();
  Pump();
  // A full history, a few entries of it matching.
  GetRecentSymbols().Clear();
  // Only stocks count towards the limit. A universe with fewer stocks than kMaxEntries leaves a
  // shorter history.
  int added = 0;
  for (const sim::Symbol& s : m.universe->Symbols()) {
    if (added == CRecentSymbols::kMaxEntries) break;
    if (s.type == sim::SymbolType::Stock) GetRecentSymbols().Add(s.id.c_str()), added++;
  }
  CStringArray ids;
  // rfind with position 0 is a prefix test: code "2330" is taken, "1232" is not. Once the limit is
  // reached the loop runs on but adds nothing.
  for (const sim::Symbol& s : m.universe->Symbols())
    if (ids.GetSize() < kSymbolSearchLimit && s.code.rfind("2", 0) == 0) ids.Add(s.id.c_str());
  combo->GetEditCtrl()->SetFocus();
  combo->PopupList();
  CXTPControlComboBoxList* list = combo->GetComboList();
  for (auto _ : state) {
    combo->ShowResults("2", ids);
    // RDW_UPDATENOW paints before the call returns. With invalidation alone the paint would wait
    // for a later WM_PAINT.
    list->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump();
  }
  char label[64];
  std::snprintf(label, sizeof label, "%d rows, 51 results", combo->GetCount());
  state.SetLabel(label);
  while (bars.GetCount() > 0) bars.Remove(bars.GetAt(0));
  // The toolbars are removed above while their site window still exists.
  frame.DestroyWindow();
}
BENCHMARK(BM_ShowResults)->Unit(benchmark::kMicrosecond);

// The medians by full name: the search's arguments are benchmarks of their own.
class SearchReporter : public MedianReporter {
 public:
  // The base class runs first and keeps its own medians. The key joins function name and
  // arguments, so the three searches stay apart as "BM_SearchRun/0", "/1" and "/2". The value is
  // in the benchmark's own unit, here microseconds.
  void ReportRuns(const std::vector<Run>& runs) override {
    MedianReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        byName[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> byName;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 9);
  SearchReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Stays 0 when no search median was reported, for instance when a filter left those benchmarks
  // out; both verdicts below are then skipped.
  double worstRun = 0;
  for (const auto& [name, us] : reporter.byName)
    if (name.rfind("BM_SearchRun", 0) == 0 && us > worstRun) worstRun = us;
  if (worstRun > 0)
    std::printf("\nSymbol search query: slowest Run median %.3f ms in the default exchange order, bar 2 ms: %s\n",
                worstRun / 1000.0, worstRun / 1000.0 < 2.0 ? "met" : "MISSED");
  auto show = reporter.medians.find("BM_ShowResults");
  if (worstRun > 0 && show != reporter.medians.end()) {
    // Both medians are in microseconds: 1200 and 2300 give 3.5 ms, which meets the bar. Exactly
    // 5.0 ms counts as missed.
    const double ms = (worstRun + show->second) / 1000.0;
    std::printf("\nSymbol search: slowest Run median %.3f ms + ShowResults median %.3f ms = %.3f ms, bar 5 ms: %s\n",
                worstRun / 1000.0, show->second / 1000.0, ms, ms < 5.0 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  // The verdicts are only printed; a missed bar does not change the exit code.
  return 0;
}
