// The sector pane over a sub-group of 400 listed stocks (the install image's
// market at 13:25): a header click's sort of the members with the grid's
// values recomputed, then the grid repainted, at 1280 x 720 on the headless
// display; the index information grid's change-mark expiry pass; the
// bubble chart; one member's quote change to its repainted row; a burst of
// quotes in the related view and the one block read they share.
#include <VeltProxy.h>
#include <afxwin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "DrawHelperHooks.h"
#include "FakeStockMgr.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "StockList.h"

namespace {

constexpr int kMembers = 400;

// Table 26 rows of a sub-group of group 1 made of the first n listed stocks.
bool AddSubGroup(const sim::Universe& u, const char* sub, int n, std::vector<std::unique_ptr<CStringArray>>& rows) {
  CPtrArray* pTable = CStockKey::GetInfoArray(26);
  if (!pTable) return false;
  int added = 0;
  for (const sim::Symbol& s : u.Symbols()) {
    if (added == n) break;
    if (s.exchange != "TW" || s.type != sim::SymbolType::Stock || s.subExchange != 'T') continue;
    rows.push_back(std::make_unique<CStringArray>());
    for (const char* c : {"類股", "1", "1", "上市全部", sub}) rows.back()->Add(c);
    rows.back()->Add(s.id.c_str());
    rows.back()->Add(s.name.c_str());
    pTable->Add(rows.back().get());
    added++;
  }
  return true;
}

class CBenchSector : public CSectorPaneWnd {
 public:
  CSectorModeData data;
  CModeData* GetModeDataOfKind(int nKind) override { return nKind == 9 ? &data : nullptr; }
};

struct Bench {
  bool Init() {
    if (!env.Init(1280, 720)) return false;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    stock.makeList = pagetest::CFakeStockMgr::ListOfIDs;
    // A sub-group of the first 400 listed stocks after the market's own industries.
    CStockKey::AddInfoData(26);
    if (!AddSubGroup(*env.universe, "900", kMembers, rows)) return false;
    pane.data.SetGroupIdx("1");
    pane.data.SetGroupSubIdx("1,900");
    pane.data.SetLayout(1);
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &env.main, 100)) return false;
    pane.InitPane();
    if (!env.MakeMemDC(&pane, 1280, 720)) return false;
    return pane.GetSymbolCount() == kMembers;
  }
  MarketPaneBenchEnv env;
  pagetest::CFakeStockMgr stock;
  std::vector<std::unique_ptr<CStringArray>> rows;
  CBenchSector pane;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    if (!p->Init()) std::fprintf(stderr, "SectorPaneBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->pane.GetSymbolCount() == kMembers ? b : nullptr;
}

// Each click steps descending, ascending, list order: two of three sort.
void BM_SortAndRepaintGrid(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    b->pane.ToggleSortColumn(5);
    b->pane.GetGrid().DrawToDC(&b->env.mem, 1);
  }
  state.counters["members"] = b->pane.GetSymbolCount();
}
BENCHMARK(BM_SortAndRepaintGrid)->Unit(benchmark::kMillisecond);

// The index information grid's change-mark expiry over 400 members: every
// member's share cells marked, then the pass that clears the shown rows'
// marks and repaints those rows.
void BM_MarkExpiryPass(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  // A pane of its own with the index windows, the first in its share view.
  static CBenchSector* pInfo = [b] {
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };  // as under the main frame: whole pages
    auto* p = new CBenchSector;
    p->data.SetGroupIdx("1");
    p->data.SetGroupSubIdx("1,900");
    p->data.SetShowIdxInfo(1);
    p->data.SetFITabType(1);
    if (p->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &b->env.main, 102)) {
      p->InitPane();
      p->ShowPane(TRUE);
    }
    return p;
  }();
  CSectorIdxInfoGrid& grid = pInfo->GetInfoFI().GetGrid();
  if (grid.GetMemberCount() != kMembers || grid.FindColumnOfField(CSectorIdxInfoGrid::kShareField) < 0) {
    state.SkipWithError("the index window does not list the members' shares");
    return;
  }
  const unsigned now = 1000000;
  for (auto _ : state) {
    state.PauseTiming();
    grid.ResetComputedCaches(FALSE);
    grid.RefreshComputedCells(now);
    state.ResumeTiming();
    grid.OnFlashTick(now + CSectorIdxInfoGrid::kMarkMs);
  }
  state.counters["members"] = grid.GetMemberCount();
  state.counters["shown"] = std::max(1, grid.GetRowsPerPage());
}
// The marking between passes costs far more than the pass: a fixed count.
BENCHMARK(BM_MarkExpiryPass)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The bubble chart of 80 members with a selected bubble: the points, the
// trail through the day's minute bars and the window's double-buffered
// repaint.
struct BubbleBench {
  bool Init(Bench& b) {
    if (!AddSubGroup(*b.env.universe, "901", 80, rows)) return false;
    pane.data.SetGroupIdx("1");
    pane.data.SetGroupSubIdx("1,901");
    pane.data.SetShowScatter(1);
    pane.data.SetDynamic(0);
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &b.env.main, 101)) return false;
    pane.InitPane();
    CSectorDynamicChartWnd& w = pane.GetScatter();
    w.MoveWindow(0, 0, 800, 600, FALSE);
    w.DrawToDC(&b.env.mem, 1);
    if (w.GetBubbles().empty()) return false;
    const CPoint c = w.GetBubbles().back().rc.CenterPoint();
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    return pane.GetSymbolCount() == 80 && !w.GetSelectedID().IsEmpty();
  }
  std::vector<std::unique_ptr<CStringArray>> rows;
  CBenchSector pane;
};

// A set-up of its own beside the bench's pane, made once; null when it failed.
template <class T>
T* Once(const char* what) {
  static T* p = [what] {
    auto* q = new T;
    Bench* b = TheBench();
    if (!b || !q->Init(*b)) {
      std::fprintf(stderr, "SectorPaneBench: %s set-up failed\n", what);
      delete q;
      return static_cast<T*>(nullptr);
    }
    return q;
  }();
  return p;
}

BubbleBench* TheBubbles() { return Once<BubbleBench>("the bubble chart's"); }

void BM_BubblesTrailAndRepaint(benchmark::State& state) {
  BubbleBench* p = TheBubbles();
  Bench* b = TheBench();
  if (!p || !b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  CSectorDynamicChartWnd& w = p->pane.GetScatter();
  // The window's own repaint, as the pane's refresh asks for it.
  for (auto _ : state) {
    w.Invalidate(FALSE);
    w.UpdateWindow();
  }
  state.counters["bubbles"] = static_cast<double>(w.GetBubbles().size());
  state.counters["trail"] = static_cast<double>(w.GetTrail().size());
}
BENCHMARK(BM_BubblesTrailAndRepaint)->Unit(benchmark::kMillisecond);

// The related view (a chosen stock's warrants) hears a burst of 50 of its
// rows' quotes (kind 3) in one turn of the message loop, then the turn ends:
// the quotes share one read of the stock's block 38. The read alone is
// measured beside it: what each quote would cost if it read the block itself.
struct RelatedBench {
  bool Init(Bench& b) {
    pane.data.SetGroupIdx("1");
    pane.data.SetGroupSubIdx("1,900");
    pane.data.SetShowIdxInfo(1);
    if (!pane.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 720), &b.env.main, 103)) return false;
    pane.InitPane();
    pane.ShowPane(TRUE);
    CSectorIdxInfoGrid& fi = pane.GetInfoFI().GetGrid();
    for (int i = 0; i < fi.GetMemberCount() && pane.GetInfo().GetGrid().GetMemberCount() == 0; i++)
      pane.SetInfoActiveSymbol(fi.GetMember(i));
    CSectorIdxInfoGrid& grid = pane.GetInfo().GetGrid();
    if (grid.GetMemberCount() == 0) return false;
    for (int i = 0; i < 50; i++) {
      records.emplace_back(472, '\0');
      std::snprintf(records.back().data(), 20, "%s", static_cast<LPCSTR>(grid.GetMember(i % grid.GetMemberCount())));
    }
    Pump();
    return true;
  }
  static void Pump() {
    MSG m;
    while (::PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageA(&m);
    }
  }
  CBenchSector pane;
  std::vector<std::vector<char>> records;
};

RelatedBench* TheRelated() { return Once<RelatedBench>("the related view's"); }

void BM_RelatedQuoteBurstOneBlockRead(benchmark::State& state) {
  RelatedBench* p = TheRelated();
  if (!p) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  CSectorIdxInfo& info = p->pane.GetInfo();
  const int before = info.GetBlockReadCount();
  int bursts = 0;
  for (auto _ : state) {
    for (const std::vector<char>& r : p->records) p->pane.OnVeltDataNotify(3, reinterpret_cast<LPARAM>(r.data()));
    RelatedBench::Pump();
    bursts++;
  }
  state.counters["quotes"] = static_cast<double>(p->records.size());
  state.counters["reads"] = bursts ? static_cast<double>(info.GetBlockReadCount() - before) / bursts : 0;
}
BENCHMARK(BM_RelatedQuoteBurstOneBlockRead)->Unit(benchmark::kMillisecond);

void BM_RelatedBlockRead(benchmark::State& state) {
  RelatedBench* p = TheRelated();
  CStockKey* k = p ? p->pane.GetInfo().GetIndexKey() : nullptr;
  if (!k) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (auto _ : state) {
    k->UpdateDBData(38, "");
    RelatedBench::Pump();
  }
}
BENCHMARK(BM_RelatedBlockRead)->Unit(benchmark::kMicrosecond);

}  // namespace

// One member's quote change to its repainted row: the price moves a tick in
// the quote cache, the pane hears the market record (kind 3), recomputes
// that row, marks its cells and the grid repaints it. The record's serial is
// taken once, so the cache keeps the bench's prices (no fresh snapshot).
void BM_QuoteChangeToRepaintedRow(benchmark::State& state) {
  Bench* b = TheBench();
  CStockKey* k = b ? b->pane.GetRowStockKey(0) : nullptr;
  const int base = k ? k->GetField(48) : 0;
  if (!k || base <= 1 || base == static_cast<int>(0x80000000u)) {
    state.SkipWithError("no market, region library, display or priced member");
    return;
  }
  char record[472] = {};
  std::snprintf(record, 20, "%s", static_cast<LPCSTR>(k->GetIDText()));
  const uint64_t serial = uint64_t{1} << 62;
  std::memcpy(record + kVeltSerialOffset, &serial, sizeof serial);
  b->pane.OnVeltDataNotify(3, reinterpret_cast<LPARAM>(record));
  GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };  // as under the main frame: whole pages
  CSectorGrid& grid = b->pane.GetGrid();
  grid.UpdateWindow();
  int step = 0, repainted = 0;
  for (auto _ : state) {
    const int32_t pair[2] = {48, base + (++step % 2)};
    zstock::ApplyFields(record, pair, 1);
    b->pane.OnVeltDataNotify(3, reinterpret_cast<LPARAM>(record));
    repainted += ::GetUpdateRect(grid.m_hWnd, nullptr, FALSE) ? 1 : 0;
    grid.UpdateWindow();
  }
  state.counters["repainted"] = step ? static_cast<double>(repainted) / step : 0;  // 1: every change reached the row
}
// Last: the bench's prices stay in the cache.
BENCHMARK(BM_QuoteChangeToRepaintedRow)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 10);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (Bench* b = TheBench()) std::printf("Sector: %d members of TW at 13:25\n", b->pane.GetSymbolCount());
  PrintAgainstBar(reporter, "BM_SortAndRepaintGrid", 8, "ms");
  PrintAgainstBar(reporter, "BM_BubblesTrailAndRepaint", 3, "ms");
  PrintAgainstBar(reporter, "BM_MarkExpiryPass", 200, "us");
  PrintAgainstBar(reporter, "BM_QuoteChangeToRepaintedRow", 500, "us");
  // 50 quotes, each within the quote bar.
  PrintAgainstBar(reporter, "BM_RelatedQuoteBurstOneBlockRead", 25, "ms");
  benchmark::Shutdown();
  return 0;
}
