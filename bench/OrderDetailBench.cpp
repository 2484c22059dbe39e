// The order detail window (委託明細) on the simulated broker, headless, after
// the demo user's trade login: one resting 50-lot order filled 49 times, so
// the broker answers 50 detail rows. Timed from the window's creation (its
// query sent) through the answer fetched and parsed to the window painted
// (bar 30 ms; median, the maximum printed).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DealMgr.h"
#include "MedianReporter.h"
#include "QuillSim.h"
#include "TradeBenchSession.h"
#include "detail/ViewNabbDetailDlg.h"
#include "sim/Broker.h"

namespace {

// Milliseconds on the monotonic clock, which setting the system time doesn't move. 12 s and
// 345,000,000 ns give 12345.0.
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The two depend on each other: kRows - 1 = 49 one-lot fills leave one of the 50 lots open. More
// rows need more lots, or the fills run past the order's quantity.
const int kLots = 50, kRows = 50;

// Holds what must outlive a single pass: the owner window, the order each dialog points to, and
// the samples and row count that main reports.
struct Env : TradeBenchSession {
  CWnd owner;
  COrder order;
  std::vector<double> openMs;
  int rows = 0;
};

// One buy order resting at the fifth bid, as 委託查詢's row holds it.
bool PlaceResting(Env& e, const sim::Symbol& s, int32_t& price) {
  std::shared_ptr<sim::Broker> b = QuillSimBroker();
  // The fifth bid lies below the best one, so the buy order rests instead of trading at once.
  price = e.market->QuoteAt(s.index, b->Now()).bid[4].price;
  // The broker's price is an integer scaled by the symbol's decimals, while the order takes a
  // double: 98500 with 2 decimals becomes 985.0. The integer goes back to the caller, because
  // ForceFill needs it.
  double d = price;
  for (int i = 0; i < s.decimals; ++i) d /= 10;
  ITSObject* obj = nullptr;
  if (!QuillPGetTSObject("SIMS", &obj, nullptr)) return false;
  QUILLP_ORDER_INFO oi{};
  tradetest::Put(oi.account, "0012345");
  tradetest::Put(oi.symbol, s.id);
  oi.cSide = 'B';
  oi.cTif = 'R';
  oi.dPrice = d;
  oi.nQuantity = kLots * 1000;
  // Both start as null because the && chain below can stop before either is set; only what was
  // obtained is released.
  ITSRequest* rq = nullptr;
  ITSResult* r = nullptr;
  const bool asked = QuillPRequest_NewOrder(obj, &rq, &oi) && DealMgr()->HandleRequest(rq, &r, 0);
  if (rq) rq->Release();
  // Zeroed, so if no record comes back the order number stays empty and the function returns
  // false.
  QUILLP_QUERYORDER_RECORD rec{};
  ITSResultOrder* placed = nullptr;
  if (asked && r && QuillPResult_Order(r, &placed)) {
    placed->GetRecord(0, &rec);
    placed->Release();
  }
  if (r) r->Release();
  obj->Release();
  e.order.m_strTSID = "SIMS";
  e.order.m_strAccount = "0012345";
  e.order.m_strSymbolID = s.id.c_str();
  e.order.m_cBS = 'B';
  e.order.m_dPrice = d;
  e.order.m_nVol = oi.nQuantity;
  e.order.m_strOrderNo = rec.number;
  e.order.m_nState = ORDER_STATE_OK;
  e.order.m_tCreate = rec.llCreateTime;
  return asked && !e.order.m_strOrderNo.IsEmpty();
}

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto Fail = [](int step) {
      std::fprintf(stderr, "OrderDetailBench: set-up step %d failed\n", step);
      return std::unique_ptr<Env>();
    };
    auto e = std::make_unique<Env>();
    // A result other than zero means the session didn't start.
    if (StartTradeBenchSession(*e, "OrderDetailBench", e->owner, 1280, 800)) return std::unique_ptr<Env>();
    DealMgr()->UpdateAccount("SIMS", 0);
    std::shared_ptr<sim::Broker> b = QuillSimBroker();
    b->AddMoney("0012345", 100000000000000LL);
    const sim::Symbol* s = e->market->GetUniverse().FindSymbol("2330.TW");
    if (!s) return Fail(10);
    int32_t price = 0;
    if (!PlaceResting(*e, *s, price)) return Fail(11);
    // Its row and 49 one-lot fills: 50 detail rows.
    for (int i = 1; i < kRows; ++i)
      if (!b->ForceFill(static_cast<LPCSTR>(e->order.m_strOrderNo), 1000, price)) return Fail(12);
    // Handles the messages the fills have queued, so that they don't fall into the first timed
    // pass.
    tradetest::Pump();
    return e;
  }();
  return env.get();
}

void BM_OrderDetailOpen50(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no set-up");
    return;
  }
  for (auto _ : state) {
    const double t0 = NowMs();
    auto dlg = std::make_unique<CViewNabbDetailDlg>(0, &e->order, &e->owner);
    if (!dlg->Create(CViewNabbDetailDlg::IDD, &e->owner)) {
      state.SkipWithError("the window was not made");
      break;
    }
    // The proxy's notice and the answer's fetch are messages of this thread.
    MSG msg;
    // PeekMessage doesn't block, so the loop spins until the answer is in. The 10-second limit
    // keeps a lost answer from hanging the run; the row count check below then reports it.
    const double deadline = t0 + 10000;
    while (dlg->IsQueryPending() && NowMs() < deadline) {
      if (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    dlg->ShowWindow(SW_SHOWNA);
    // RDW_UPDATENOW paints the window and its children before the call returns, so t1 is read
    // after the painting.
    dlg->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const double t1 = NowMs();
    state.PauseTiming();
    // The grid goes with the window, so its rows are counted first. Destroying the dialog and
    // pumping what that leaves behind happen off the clock.
    e->rows = dlg->GetGrid()->GetRecords()->GetCount();
    dlg->DestroyWindow();
    dlg.reset();
    tradetest::Pump();
    // An incomplete answer would look like a fast one, so the run stops before its time is stored.
    if (e->rows != kRows) {
      std::fprintf(stderr, "OrderDetailBench: %d detail rows, %d asked\n", e->rows, kRows);
      state.SkipWithError("the broker's detail rows did not all arrive");
      break;
    }
    e->openMs.push_back(t1 - t0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OrderDetailOpen50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

}  // namespace

// Returns 0 when the median is under 30 ms, 2 when it isn't (exactly 30 counts as missed), and 1
// when there are no samples, as after a failed set-up.
int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int rc = 1;
  if (Env* e = MakeEnv(); e && !e->openMs.empty()) {
    const double m = MedianOf(e->openMs);
    const double mx = *std::max_element(e->openMs.begin(), e->openMs.end());
    const bool met = m < 30;
    std::printf("\norder detail with %d broker rows, opened to painted: median %.2f ms (max %.2f, bar 30 ms): %s\n",
                e->rows, m, mx, met ? "met" : "MISSED");
    rc = met ? 0 : 2;
  }
  // MakeEnv returns the same static environment, so the session is stopped while its owner window
  // still exists, before static destruction.
  if (Env* e = MakeEnv()) StopTradeBenchSession(*e, e->owner);
  return rc;
}
