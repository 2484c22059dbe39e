// The report panes' stock orders list on the headless display at 1920 x 1080:
// a 20,000-order answer taken by its query task through the populate and the
// first paint (bar 20 ms), the list sorted by column 5, each row imported
// once for its key (bar 30 ms), and one screenful of 10,000 held orders drawn,
// each item prepared by the task before it is drawn (bar 4 ms). Then, after
// the demo user's trade login to the simulated broker, a new order's trade
// event (1174 kind 5) with 10,000 orders held: the task's by-number query to
// the trading proxy, the fold, the repaint and the new-row mark (bar 5 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <XTResizeDialog.h>

#include "DealMgr.h"
#include "FakeAnswers.h"
#include "MedianReporter.h"
#include "QuillSim.h"
#include "ReportPaneImpl.h"
#include "TradeBenchSession.h"
#include "sim/Broker.h"
#include "ZephtRecItem.h"
#include "ZephtReportCtrl.h"

namespace {

using namespace fakeanswer;

// Measures a report query task driving a real grid, in two set-ups. Bench feeds prepared answers
// straight to the task for the load, sort and redraw runs; EventBench adds a simulated trade
// session, so an order placed at the broker comes back through a query. In both, the grid is a
// child of the pane, and its before-draw notices reach the task through the pane's task pointer.
// main builds both before the library runs the benchmarks, which find them through two globals,
// and takes them down afterwards.
constexpr int kWidth = 1920, kHeight = 1080;

// The pane: the grid's parent, which hands the task each item before it is drawn.
class BenchPane : public CWnd {
 public:
  CReportQueryTask* task = nullptr;
  int prepared = 0;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Without a task, before set-up assigns one and after teardown clears it, the notice goes to
    // CWnd instead.
    if (task && hdr && hdr->code == ZEPHT_RECITEM_NM_BEFOREDRAW) {
      task->PrepareItem(reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam), pResult);
      ++prepared;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

class BenchOwner : public FakeOwner {
 public:
  explicit BenchOwner(BenchPane* p) : m_pPane(p) {}
  CWnd* GetPane() const override { return m_pPane; }

 private:
  BenchPane* m_pPane;
};

// Everything comes from i, so each run sees the same orders. For i = 21: number A00021, symbol
// 2303.TW, flags 7, side 2, price 100 + 777 / 10 = 177.7, quantity 2,000, all matched with 0
// remaining, state 4.
QUILLP_QUERYORDER_RECORD MakeOrder(int i) {
  static const char* const kSymbols[] = {"2330.TW", "2317.TW", "2454.TW", "2303.TW", "1101.TW", "2881.TW"};
  QUILLP_QUERYORDER_RECORD r{};
  std::strcpy(r.account, "0012345");
  std::snprintf(r.number, sizeof r.number, "A%05d", i);
  std::strcpy(r.symbol, kSymbols[i % 6]);
  r.nFlags = i % 4 == 0 ? 0 : 7;
  r.nSide = i % 3 == 0 ? 2 : 1;
  r.nTradeType = i % 3;
  r.nPriceType = i % 2;
  r.cTif = 'R';
  // 37 and 5,000 share no factor, so the prices run through all 5,000 steps from 100.0 to 599.9
  // before repeating; among 20,000 orders each price occurs four times.
  r.dPrice = 100 + (i * 37 % 5000) / 10.0;
  r.nQuantity = 1000 * (1 + i % 5);
  r.nMatched = i % 7 == 0 ? r.nQuantity : 0;
  r.nRemaining = r.nQuantity - r.nMatched;
  r.nState = i % 11 == 0 ? 9 : 4;
  std::strcpy(r.stateText, i % 11 == 0 ? "Rejected" : "Accepted");
  r.nDate = 20270104;
  r.llCreateTime = 1767492000LL + i;
  r.llUpdateTime = r.llCreateTime + 5;
  return r;
}

struct Bench {
  BenchPane pane;
  BenchOwner owner{&pane};
  CZephtReportCtrl grid;
  std::unique_ptr<CReportQueryTask> task;
  // Reference-counted answers that Bench holds until its destructor, because the benchmarks hand
  // the same ones to the task again and again.
  StockOrders* answer20k = new StockOrders;
  StockOrders* answer10k = new StockOrders;

  bool Init() {
    if (!pane.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, NULL, NULL))
      return false;
    if (!grid.CreateCtrl(&pane, IDC_RPT_ORDERS, CRect(0, 0, kWidth, kHeight))) return false;
    if (!BuildReportListColumns(&grid, 0, 0)) return false;
    task = MakeOrdersTask(0, &grid, &owner);
    pane.task = task.get();
    for (int i = 0; i < 20000; ++i) answer20k->rows.push_back(MakeOrder(i));
    for (int i = 0; i < 10000; ++i) answer10k->rows.push_back(MakeOrder(i));
    return task != nullptr;
  }
  ~Bench() {
    // The pointer is cleared first so that a draw notice during teardown cannot reach a deleted
    // task. The task goes before the grid it was made with, and the grid before its parent window.
    pane.task = nullptr;
    task.reset();
    answer20k->Release();
    answer10k->Release();
    grid.DestroyWindow();
    pane.DestroyWindow();
  }
  void Paint() { grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
  // Column 5 as the sort column, in the header's direction.
  void SortByColumn5(BOOL bIncreasing) {
    CXTPReportColumn* col = grid.GetColumns()->Find(5);
    grid.GetColumns()->SetSortColumn(col, bIncreasing);
    task->SetSortColumn(col, 0);
    // Sort takes a grid notification, so one is built by hand with the grid's window and control
    // id; the other fields stay zero.
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = grid.GetSafeHwnd();
    nm.hdr.idFrom = IDC_RPT_ORDERS;
    LRESULT result = 0;
    task->Sort(&nm, &result);
  }
};

Bench* g_bench = nullptr;

void BM_AnswerToFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    g_bench->task->TakeAnswer(g_bench->answer20k);
    g_bench->Paint();
  }
  // Checked once after the loop, so the timing stays free of it; a wrong count marks the run as an
  // error.
  if (g_bench->task->GetDisplayRowCount() != 20000) state.SkipWithError("the answer was not shown");
}
BENCHMARK(BM_AnswerToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortByColumn5(benchmark::State& state) {
  g_bench->task->TakeAnswer(g_bench->answer20k);
  // The direction flips on each pass, so a pass does not ask for the order the previous one left.
  BOOL increasing = TRUE;
  for (auto _ : state) {
    g_bench->SortByColumn5(increasing);
    increasing = !increasing;
  }
  if (g_bench->task->GetSortOrder().size() != 20000) state.SkipWithError("the rows were not sorted");
}
BENCHMARK(BM_SortByColumn5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneScreenful(benchmark::State& state) {
  // BM_SortByColumn5 leaves its sort column set on the grid; it is taken off before the 10,000
  // orders go in.
  g_bench->grid.GetColumns()->SetSortColumn(nullptr, TRUE);
  g_bench->task->TakeAnswer(g_bench->answer10k);
  g_bench->Paint();
  // The count restarts after the untimed first paint, so the check below speaks for the later
  // paints alone.
  g_bench->pane.prepared = 0;
  for (auto _ : state) g_bench->Paint();
  if (g_bench->pane.prepared == 0) state.SkipWithError("no item was prepared");
}
BENCHMARK(BM_OneScreenful)->Unit(benchmark::kMillisecond)->UseRealTime();

// The trade-event run's controller: the demo account and the deal
// manager's account records, as the pane's.
class SessionOwner : public BenchOwner {
 public:
  using BenchOwner::BenchOwner;
  BOOL BuildRequestAccInfoFor(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount,
                              LPCSTR lpszBranch) override {
    return DealMgr()->BuildRequestAccInfo(pObj, info, lpszAccount, lpszBranch, 53);
  }
};

struct EventBench : TradeBenchSession {
  BenchPane pane;
  SessionOwner owner{&pane};
  CZephtReportCtrl grid;
  CXTResizeDialog hostless;  // the marking pane: no window, so no timers
  std::unique_ptr<CTradeReportPaneImpl> impl;
  std::unique_ptr<CReportQueryTask> task;
  int32_t price = 0;
  int mark = 0;
  bool up = false;

  bool Start() {
    // A nonzero result means the session did not start.
    if (StartTradeBenchSession(*this, "ReportQueryTaskBench", pane, kWidth, kHeight)) return false;
    DealMgr()->UpdateAccount("SIMS", 0);
    std::shared_ptr<sim::Broker> b = QuillSimBroker();
    // All the events are buys and none is cancelled, 250 of them at five repetitions of 50, so the
    // account is credited before the first.
    b->AddMoney("0012345", 100000000000000LL);
    const sim::Symbol* s = market->GetUniverse().FindSymbol("2330.TW");
    if (!s) return false;
    // Read once and used for every order. A buy at a price from the bid side lies below the asks,
    // so it rests instead of trading.
    price = market->QuoteAt(s->index, b->Now()).bid[4].price;
    if (!grid.CreateCtrl(&pane, IDC_RPT_ORDERS, CRect(0, 0, kWidth, kHeight)) || !BuildReportListColumns(&grid, 0, 0))
      return false;
    owner.bSelected = TRUE;
    owner.account.nKind = 1;
    std::strcpy(owner.account.id, "0012345");
    std::strcpy(owner.account.branch, "9A95");
    task = MakeOrdersTask(0, &grid, &owner);
    pane.task = task.get();
    impl = std::make_unique<CTradeReportPaneImpl>(&hostless, &pane);
    StockOrders* held = new StockOrders;
    for (int i = 0; i < 10000; ++i) held->rows.push_back(MakeOrder(i));
    const bool taken = task->TakeAnswer(held);
    held->Release();
    grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // The first call gives the starting mark; each event passes the last mark in and stores the
    // one returned.
    mark = impl->MarkNewRows(&grid, 0, 0, task.get());
    // up stays false on every earlier return, and BM_NewOrderEvent then skips itself.
    up = taken;
    return up;
  }
  // A new resting order at the broker and the trade event it gives.
  bool NewOrderEvent(QUILL_NOTIFY_RECORD& rec) {
    sim::OrderRequest r;
    r.account = "0012345";
    r.symbol = "2330.TW";
    r.side = 'B';
    r.price = price;
    r.quantity = 1000;
    const sim::BrokerReply reply = QuillSimBroker()->NewOrder(r);
    if (!reply.ok) return false;
    const sim::BrokerOrder& o = reply.order;
    rec = QUILL_NOTIFY_RECORD{};
    std::strcpy(rec.serviceId, "SIMS");
    std::strcpy(rec.account, "0012345");
    rec.nAccountKind = 1;
    rec.order.nKey = static_cast<int>(o.id);
    std::snprintf(rec.order.number, sizeof rec.order.number, "%s", o.number.c_str());
    rec.order.nState = static_cast<int>(o.state);
    return true;
  }
  void Stop() {
    pane.task = nullptr;
    task.reset();
    impl.reset();
    grid.DestroyWindow();
    StopTradeBenchSession(*this, pane);
  }
};

EventBench* g_events = nullptr;

void BM_NewOrderEvent(benchmark::State& state) {
  if (!g_events || !g_events->up) {
    state.SkipWithError("no trade session");
    return;
  }
  EventBench& e = *g_events;
  // Orders pile up across repetitions: the first goes from 10,000 rows to 10,050 and the next
  // starts there, so the count is taken anew each time.
  const int before = e.task->GetDisplayRowCount();
  for (auto _ : state) {
    // Placing the order at the broker is kept out of the timing, which covers the query, the
    // repaint and the marking.
    state.PauseTiming();
    QUILL_NOTIFY_RECORD rec;
    if (!e.NewOrderEvent(rec)) {
      state.SkipWithError("the broker took no order");
      break;
    }
    state.ResumeTiming();
    e.task->QueryOne(&rec);
    e.grid.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    e.mark = e.impl->MarkNewRows(&e.grid, e.mark, 0, e.task.get());
  }
  if (e.task->GetDisplayRowCount() != before + (int)state.iterations())
    state.SkipWithError("an event's order was not folded in");
}
BENCHMARK(BM_NewOrderEvent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  g_bench = new Bench;
  if (!g_bench->Init()) {
    std::fprintf(stderr, "ReportQueryTaskBench: the grid could not be made\n");
    return 1;
  }
  EventBench events;
  g_events = &events;
  // A failed start is not fatal: the other three benchmarks still run.
  if (!events.Start()) std::fprintf(stderr, "ReportQueryTaskBench: the trade session did not start\n");
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintBars(reporter, {{"BM_AnswerToFirstPaint", "20,000 orders taken, populated and painted", 20},
              {"BM_SortByColumn5", "20,000 orders sorted by column 5", 30},
              {"BM_OneScreenful", "one screenful of 10,000 held orders drawn", 4},
              {"BM_NewOrderEvent", "a new order's event with 10,000 held: queried, folded, painted, marked", 5}});
  events.Stop();
  g_events = nullptr;
  delete g_bench;
  // Comes after both tasks are gone: Stop reset one and deleting g_bench the other.
  ReleaseSharedReportObjects();
  benchmark::Shutdown();
  return 0;
}
