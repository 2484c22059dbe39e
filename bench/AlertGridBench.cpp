// The alert list's grid on the headless display, 1280 x 720, over the
// install image's market (names, decimals and units from its symbol table):
// - 10,000 alerts a second from the store's worker thread while the window
//   thread places them and repaints at the 300 ms tick, moving through the
//   three tabs: the tick's repaint, median under 4 ms; a sink call (which
//   holds the alert lock for part of it), median under 20 us;
// - the tab lists (one row per symbol) of 5,000 alerts sorted by a header
//   click on the price column and the page repainted, the rows' alert
//   marks placed again with the symbol-alert manager: median under 20 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "AlertGrid.h"
#include "FakeStockMgr.h"
#include "LumoSymbolAlertData.h"
#include "MarketPaneBench.h"
#include "MedianReporter.h"
#include "NullLumoApp.h"
#include "ZEVModeData.h"

namespace {

double NowUs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

constexpr int kCx = 1280, kCy = 720;

// The columns of the shipped alert page: code, name, time, price, change,
// ratio, trade volume, condition, message, source.
class CBenchHost : public IAlertGridHost {
 public:
  ZEVModeData data;
  ZEVModeData* GetAlertSettings() override { return &data; }
  int GetColumnFieldID(int n) override {
    static const int ids[] = {0, 1, 2, 3, 4, 5, 6, -1, -8, -3};
    return n >= 0 && n < static_cast<int>(sizeof ids / sizeof ids[0]) ? ids[n] : static_cast<int>(0x80000000);
  }
  int GetColumnKind(int n) override {
    static const int kinds[] = {1, 2, 47, 48, 78, 79, 51};
    const int id = GetColumnFieldID(n);
    if (id >= 0 && id < 7) return kinds[id];
    return id >= -9 && id <= -1 ? id : static_cast<int>(0x80000000);
  }
  CString GetColumnCaption(int id) override {
    CString s;
    s.Format("F%d", id);
    return s;
  }
  void GetTitleRect(RECT* p) override { *p = CRect(); }
  void RelayoutView() override {}
  void SetTextSetting(const CString&) override {}
  void LinkSymbol(const CString&) override {}
  void ShowTitleBar() override {}
  void ShowAlertRowMenu(int, int, int, int, const CString&) override {}
  void ShowPaneMenu(int, int) override {}
  CLockedStockList* GetProductList() override { return nullptr; }
  void SetSettingsModified() override {}
  void OnSourcesChosen() override {}
  CWnd* GetAlertMarkBar() override { return bar; }
  CWnd* bar = nullptr;
};

// Times each new alert's sink call on the store's worker, then hands it on.
class CTimedSink : public IAlertDataSink {
 public:
  explicit CTimedSink(CAlertGrid* g) : grid(g) {}
  int OnAlertAdded(StrategyStoreItem p) override {
    const double t0 = NowUs();
    const int r = grid->OnAlertAdded(std::move(p));
    if (record) samples.push_back(NowUs() - t0);
    return r;
  }
  void OnDataEvent(int n) override { grid->OnDataEvent(n); }
  void OnAlertsCleared() override { grid->OnAlertsCleared(); }
  void OnQueryResult(int h, const std::vector<StrategyStoreItem>* p) override { grid->OnQueryResult(h, p); }
  void OnSubscribeResult(int h, const std::vector<StrategyStoreItem>* p) override { grid->OnSubscribeResult(h, p); }
  void OnAlertListChanged() override {}
  CAlertGrid* grid;
  std::atomic<bool> record{false};
  std::vector<double> samples;  // the worker's only, read after a Flush
};

const char kStrategy[] = "Strategy";

struct Bench {
  bool Init() {
    if (!env.Init(kCx, kCy)) return false;
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };  // as under the main frame
    GetZEVModeDataHooks().fnTriggerSourceAllowed = [](int) { return TRUE; };
    GetZEVModeDataHooks().fnTriggerSourceName = [](int n) { return CString(n == 0 ? kStrategy : "Price"); };
    for (const sim::Symbol& s : env.universe->Symbols()) {
      if (symbols.size() == 1000) break;
      if (s.exchange == "TW" && s.type == sim::SymbolType::Stock) symbols.push_back(s.id);
    }
    // The marks' manager, with a stand-in for the frame's inspection bar.
    if (!InitLumoSymbolAlertMgr(&lumo) || !bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0))
      return false;
    host.bar = &bar;
    LumoSymbolAlertDataInit();
    store = GetILumoSymbolAlertData();
    records = GetILumoSymbolAlertDataHandle();
    host.data.SetUIType(1);
    host.data.SetTriggerSource({0, 1});
    host.data.SetShowHeader(1);
    host.data.SetAutoCol(1);
    return symbols.size() >= 500 && store && records && Open(0);
  }
  // A grid of the sort field (0 the single list, 1 the tab lists) with an empty day.
  bool Open(int nSortField) {
    if (grid) Close();
    store->Reset(0);
    store->Flush();
    host.data.SetSortField(nSortField);
    grid = new CAlertGrid(&host);
    if (!grid->CreateView(&env.main)) return false;
    grid->MoveView(CRect(0, 0, kCx, kCy), CRect());
    grid->SetDataStore(store);
    if (!grid->ApplySettings(&host.data)) return false;
    store->UnregisterSink(grid);
    sink = new CTimedSink(grid);
    store->RegisterSink(sink);
    Settle();
    return true;
  }
  void Close() {
    store->UnregisterSink(sink);
    grid->DestroyView();
    grid->DestroyWindow();
    delete grid;
    delete sink;
    grid = nullptr;
    sink = nullptr;
  }
  StrategyStoreItem Next() {
    auto r = std::make_shared<StrategyStoreData>();
    const long n = made++;
    r->strSymbol = symbols[static_cast<size_t>(n * 7919) % symbols.size()].c_str();
    r->nKind = n % 3 == 0 ? 1 : n % 3 == 1 ? 2 : 5;
    r->strCondition = n % 3 == 0 ? "Up" : n % 3 == 1 ? "Down" : "Volume";
    r->strMsg = r->strCondition;
    r->strSource = kStrategy;
    r->dPrice = 20 + static_cast<double>(n % 400) / 20;
    r->dPreClose = 30;
    r->nTime[0] = 90000 + static_cast<int>(n / 10000 % 60 * 100 + n % 60);
    r->dVol = 5;
    r->dTotalVol = 1200 + static_cast<double>(n % 1000);
    return r;
  }
  void Settle() {
    store->Flush();
    ScenarioPaneBenchPump();
  }
  static void ScenarioPaneBenchPump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  void Repaint() {
    grid->Invalidate(FALSE);
    grid->UpdateWindow();
  }

  MarketPaneBenchEnv env;
  pagetest::CFakeStockMgr stock;
  CBenchHost host;
  zephtest::NullLumoApp lumo;
  CWnd bar;
  std::vector<std::string> symbols;
  ILumoSymbolAlertData* store = nullptr;
  ILumoSymbolAlertDataHandle* records = nullptr;
  CAlertGrid* grid = nullptr;
  CTimedSink* sink = nullptr;
  long made = 0;
  bool ready = false;
};

Bench* TheBench() {
  static Bench* b = [] {
    auto* p = new Bench;
    p->ready = p->Init();
    if (!p->ready) std::fprintf(stderr, "AlertGridBench: set-up failed (market, region library or display)\n");
    return p;
  }();
  return b->ready ? b : nullptr;
}

std::vector<double> g_repaints, g_sinkCalls;

// 300 ms of the stream per iteration: a producer adds 3,000 alerts at
// 10,000 a second while the window thread pumps the grid's posts; then the
// tick's repaint (timed), on the next tab.
void BM_StreamTickRepaint(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b || !b->Open(0)) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  b->sink->record = true;
  int tab = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<StrategyStoreItem> batch;
    for (int i = 0; i < 3000; i++) batch.push_back(b->Next());
    std::atomic<bool> done{false};
    std::thread producer([&] {
      const double start = NowUs();
      for (size_t i = 0; i < batch.size(); i++) {
        const double wait = start + 100.0 * static_cast<double>(i) - NowUs();
        if (wait > 0) usleep(static_cast<useconds_t>(wait));
        b->records->AddRecord(batch[i]);
      }
      done = true;
    });
    while (!done) {
      Bench::ScenarioPaneBenchPump();
      usleep(1000);
    }
    producer.join();
    b->Settle();
    tab = (tab + 1) % 3;
    b->grid->GetTabCtrl().SetCurSel(tab);
    b->grid->OnTabChanged();
    Bench::ScenarioPaneBenchPump();
    state.ResumeTiming();
    const double t0 = NowUs();
    b->Repaint();
    g_repaints.push_back((NowUs() - t0) / 1000);
  }
  b->store->Flush();
  b->sink->record = false;
  g_sinkCalls.insert(g_sinkCalls.end(), b->sink->samples.begin(), b->sink->samples.end());
  b->sink->samples.clear();
  state.counters["rows"] = b->grid->GetRowCount();
  state.counters["page"] = b->grid->GetRowsPerPage();
  // The painted page holds the newest alert's row: its cells' text differs from the background right of the columns.
  HDC dc = ::GetDC(b->grid->m_hWnd);
  int inked = 0;
  const int y = b->grid->GetHeaderHeight() + b->grid->GetTextHeight() / 2;
  const COLORREF back = ::GetPixel(dc, kCx - 3, y);  // right of the last column
  for (int x = 0; x < kCx / 2; x++) inked += ::GetPixel(dc, x, y) != back;
  ::ReleaseDC(b->grid->m_hWnd, dc);
  state.counters["inked"] = inked;
}
BENCHMARK(BM_StreamTickRepaint)->Unit(benchmark::kMillisecond)->Iterations(10);

// The tab lists of 5,000 alerts: a header click's sort on the price column
// (first way, then the other, by turns) and the page's repaint.
void BM_TabbedSort5000(benchmark::State& state) {
  Bench* b = TheBench();
  if (!b || !b->Open(1)) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  for (int i = 0; i < 5000; i++) b->records->AddRecord(b->Next());
  b->Settle();
  const int price = 3;  // the price column
  RECT rc{};
  b->grid->GetColumnRect(price, &rc);
  const CPoint at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  for (auto _ : state) {
    b->grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    b->grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    b->grid->UpdateWindow();
  }
  state.counters["rows"] = b->grid->GetRowCount();
  state.counters["sortKind"] = b->grid->GetSortKind();
  // 1 when the first row's mark is with the manager (it answers a move of it).
  CString first;
  SymbolAlertIconItems items(1);
  if (b->grid->GetRowSymbol(0, &first)) items[0].strSymbolID = first;
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  state.counters["marked"] = mgr ? mgr->MoveAlertIcons(b->grid->m_hWnd, items, 1, 0) : 0;
}
BENCHMARK(BM_TabbedSort5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintAgainstBar("The 300 ms tick's repaint at 10,000 alerts a second", g_repaints, 4, "ms");
  PrintPercentilesAgainstBar("A sink call of a new alert (us)", g_sinkCalls, 20, "us");
  PrintAgainstBar(reporter, "BM_TabbedSort5000", 20, "ms");
  benchmark::Shutdown();
  return 0;
}
