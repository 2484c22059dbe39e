// The quote board's local sort: a board of 4 x 2 tiles of 30 rows at
// 1920 x 1080 (headless) over a 1,500-symbol list and a 40-column set,
// sorted by a numeric field (6, the reference price) and by a text field
// (1, the code), without and with 20 sub-title groups. One pass is what a
// header click costs once the values are there: every row's key, the stable
// sort within each group, the stored order and the subscription window
// renewed. Bar: under 20 ms each.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "MedianReporter.h"
#include "ModeData.h"
#include "QuotePaneWnd.h"
#include "StockList.h"
#include "TitleRef.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "ZephTitle.h"
#include "sim/Market.h"

namespace {

constexpr int kSymbols = 1500;
constexpr int kGroups = 20;

class BenchBoard : public CQuotePaneWnd {
 public:
  CQuoteModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 4 ? &data : nullptr; }
  void SetInitialized(BOOL b) { m_bInit = b; }
};

struct World {
  std::shared_ptr<sim::Market> market;
  CWnd main;
  std::vector<std::string> ids;

  bool Open() {
    static CWinApp app("QuoteSortBench");
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 100000, 480));
    market->Step();
    VeltAttachMarket(market);
    GetModeDataHooks().fnDefaultFontSize = [] { return 15; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) { text = digit = "Arial"; };
    GetQuotePaneHooks().fnIsInActivePage = [](CWnd*) { return TRUE; };
    if (!main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, NULL, NULL))
      return false;
    for (const sim::Symbol& s : universe->Symbols())
      if (static_cast<int>(ids.size()) < kSymbols) ids.push_back(s.id);
    return static_cast<int>(ids.size()) == kSymbols;
  }

  // 40 columns: the code, then fields with values of every kind.
  static CString Fields() {
    static const int kFields[] = {1,  2,  6,  48, 49, 50, 51, 52, 3,  5,  10, 11, 13, 14,
                                  15, 16, 47, 78, 79, 101, 102, 22, 23, 24, 25, 26, 32, 33,
                                  34, 35, 36, 63, 64, 65, 72, 74, 160, 161, 302, 80};
    CString text;
    for (int f : kFields) {
      CString item;
      item.Format("%s%d", text.IsEmpty() ? "" : ",", f);
      text += item;
    }
    return text;
  }

  std::unique_ptr<BenchBoard> MakeBoard(bool groups) {
    auto board = std::make_unique<BenchBoard>();
    board->data.SetRow(4);
    board->data.SetColumnCount(2);
    board->data.ResetDefaults();
    if (!board->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1920, 1080), &main, 100)) return nullptr;
    board->CreateGrids();
    // A list with title rows, as a top-level group gives.
    struct TitledList : CStockList {
      void SetRows(std::vector<std::pair<int, CString>> rows) { m_titleRows = std::move(rows); }
    };
    auto* list = new TitledList;
    for (const std::string& id : ids) list->Add(id.c_str());
    if (groups) {
      std::vector<std::pair<int, CString>> captions;
      const int per = kSymbols / kGroups;
      for (int g = 0; g < kGroups; g++) captions.emplace_back(g * (per + 1), CString("group"));
      list->SetRows(captions);
    }
    board->ReplaceList(list);
    auto* title = new CTitleRef;
    title->Attach(CZephTitle("B40", "bench", 5, Fields(), FALSE));
    delete board->m_pTitle;
    board->m_pTitle = title;
    board->ReloadFonts();
    board->RebuildRows(FALSE);
    board->ApplyGridSettings(0);
    board->SetInitialized(TRUE);
    board->RecalcLayout(1920, 1080, 0);
    board->SubscribeWindow(0, FALSE);
    return board;
  }
};

World& TheWorld() {
  static World* w = [] {
    auto* p = new World;
    if (!p->Open()) {
      std::fprintf(stderr, "QuoteSortBench: no scenario market at %s\n", ScenarioPath().c_str());
      std::exit(1);
    }
    return p;
  }();
  return *w;
}

void Sort(benchmark::State& state, int field, bool groups) {
  std::unique_ptr<BenchBoard> board = TheWorld().MakeBoard(groups);
  if (!board) {
    state.SkipWithError("no board");
    return;
  }
  board->m_nSortField = field;
  board->m_nSortState = 1;
  board->SortRowsLocally(field, &board->data);  // the keys of every row exist from here on
  int direction = 1;
  for (auto _ : state) {
    direction = direction == 1 ? 2 : 1;  // each pass really reorders the rows
    board->m_nSortState = direction;
    board->SortRowsLocally(field, &board->data);
    benchmark::DoNotOptimize(board->m_vecRows.data());
  }
  board->DestroyWindow();
}

void BM_SortNumeric(benchmark::State& s) { Sort(s, 6, false); }
void BM_SortText(benchmark::State& s) { Sort(s, 1, false); }
void BM_SortNumericInGroups(benchmark::State& s) { Sort(s, 6, true); }
void BM_SortTextInGroups(benchmark::State& s) { Sort(s, 1, true); }
BENCHMARK(BM_SortNumeric)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortNumericInGroups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortTextInGroups)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const char* name : {"BM_SortNumeric", "BM_SortText", "BM_SortNumericInGroups", "BM_SortTextInGroups"}) {
    auto it = reporter.medians.find(name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s of %d symbols: median %.2f ms (bar 20: %s)\n", name, kSymbols, it->second,
                it->second < 20 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
