// An order sent from the trade tab's bar to its row in the order view (委託查詢)
// shown with 50 orders, headless: from Enter posted to the bar's order form
// (its order, 1335, sent by the trading library with the confirmation
// answered at once, the broker's 1174, the view's 1379, its request, 1337,
// 1424, the answer parsed into rows) to the grid painted with the new row.
// Bar: median under 10 ms, p99 under 30 ms.
// The order view (委託查詢) of 1,000 resting orders on the simulated broker,
// headless: a scripted fill of one of them, to the view's grid painted with
// the filled order (the fill's 1174 through the proxy's manager window and
// the trading library, the view's re-query, the broker's answer parsed into
// rows, the paint). Bar: median under 15 ms, p99 under 30 ms.
// Then a quote for a symbol held on 100 rows of a 1,000-row holdings view:
// prices updated and the grid repainted under 2 ms; a quote for a symbol on
// none of the rows under 20 us.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "TradeBenchSession.h"
#include "DealMgr.h"
#include "MedianReporter.h"
#include "QueryViews.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TradeBar.h"
#include "TradeManagerWindow.h"
#include "TradeOrderForm.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/Market.h"
#include "zwin/Path.h"

namespace {

constexpr int kOrders = 1000;

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The tabbed view a query view lives in: one view shown, the records kept.
class Owner : public CWnd, public IViewOwner {
 public:
  HWND active = NULL;
  CQueryRecordStore store;
  HWND GetActiveTabWindow() const override { return active; }
  int GetOwnerPageKind() const override { return 0; }
  void SetOwnerValue(int) override {}
  int GetOwnerHoldFlag() const override { return 0; }
  int GetOwnerCurSel() const override { return 0; }
  void SelectOwnerTab(int) override {}
  std::vector<std::shared_ptr<QueryRecord>> FindResultCache(LPCSTR lpszKey) const override {
    return store.FindByName(lpszKey);
  }
  BOOL AddResultCache(const std::shared_ptr<QueryRecord>& p) override { return store.Add(p); }

 protected:
  // The bar's order (1335, code -1) goes as the trade view sends it; the
  // library's confirmation is taken as answered at once.
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_TRADE_ACTION) {
      CTypedPtrArray<CPtrArray, COrder*> one;
      one.Add(reinterpret_cast<COrder*>(lp));
      int sent = 0;
      if (static_cast<int>(wp) == -1) DealMgr()->SendOrder(one, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, this);
      delete one[0];
      return 1;
    }
    return CWnd::WindowProc(msg, wp, lp);
  }
};

// The holdings view with rows of our own making (no query).
class BenchHoldings : public CViewWendStockHolding {
 public:
  void Load(const std::vector<std::string>& records) {
    AddRecords(records);
    GetGrid()->Populate();
  }
};

struct Env : TradeBenchSession {
  Owner owner;
  CViewWendStockQueryOrder* view = nullptr;
  std::vector<std::string> resting;  // order numbers not filled yet
  int32_t price = 0;
  std::vector<double> ms;
  BenchHoldings* holdings = nullptr;
  std::string held, other;  // a symbol on 100 rows, one on none
  std::vector<double> heldUs, otherUs;
  // The order-submit bench: its own order view of 50 orders and the bar.
  CViewWendStockQueryOrder* submitView = nullptr;
  std::unique_ptr<CTradeBar> bar;
  std::vector<double> submitMs;
};

void Pump() { tradetest::Pump(); }

// Every posted notice and answer handled, and the order shown filled.
bool Settle(Env& e, const std::string& number) {
  for (int i = 0; i < 20000; ++i) {
    Pump();
    if (e.view->GetPendingCount() == 0 && !e.view->IsRequeryPending()) {
      for (const COrder* o : e.view->GetRowOrders())
        if (o->m_strOrderNo == number.c_str() && o->m_nMatchVol > 0) return true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return false;
}

// The order view made for the account, listing at least nOrders orders; null when it does not.
CViewWendStockQueryOrder* MakeOrderView(Env& e, size_t nOrders, UINT nID) {
  auto* view = new CViewWendStockQueryOrder;
  view->m_pOwner = &e.owner;
  if (!view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 1000, 600), &e.owner, nID, nullptr)) return nullptr;
  view->SetViewID(0);
  view->ShowWindow(SW_SHOW);
  e.owner.active = view->GetSafeHwnd();
  view->SendMessage(WM_INITIALUPDATE);
  for (int i = 0; i < 2000 && view->GetRowOrders().size() < nOrders; ++i) {
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  if (view->GetRowOrders().size() < nOrders) {
    std::fprintf(stderr, "QueryViewBench: the view lists %zu orders\n", view->GetRowOrders().size());
    return nullptr;
  }
  view->UpdateWindow();
  return view;
}

// Resting orders under the market, one lot each; FALSE when the broker refuses one.
bool AddRestingOrders(Env& e, int nCount, std::vector<std::string>* pNumbers) {
  std::shared_ptr<sim::Broker> b = QuillSimBroker();
  const sim::Symbol* s = e.market->GetUniverse().FindSymbol("2330.TW");
  if (!b || !s) return false;
  e.price = e.market->QuoteAt(s->index, b->Now()).bid[4].price;
  std::vector<sim::OrderRequest> rows(static_cast<size_t>(nCount));
  for (sim::OrderRequest& r : rows) {
    r.account = "0012345";
    r.symbol = s->id;
    r.price = e.price;
    r.quantity = s->lotSize;
  }
  int taken = 0;
  for (const sim::BrokerReply& a : b->NewOrders(rows)) {
    if (a.ok) {
      ++taken;
      if (pNumbers) pNumbers->push_back(a.order.number);
    } else if (static bool told = false; !told && (told = true)) {
      std::fprintf(stderr, "QueryViewBench: an order was refused: %d %s\n", a.code, a.text.c_str());
    }
  }
  return taken == nCount;
}

// The demo user logged in to SIMS, the region library, the deal manager on the owner.
Env* BaseEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto e = std::make_unique<Env>();
    if (StartTradeBenchSession(*e, "QueryViewBench", e->owner, 1000, 600)) return std::unique_ptr<Env>();
    QuillSimBroker()->AddMoney("0012345", 100000000000000LL);
    return e;
  }();
  return env.get();
}

// The fill bench's 1,000 resting orders and their view, and the holdings view.
Env* MakeEnv() {
  Env* base = BaseEnv();
  if (!base) return nullptr;
  static bool made = false, ok = false;
  if (made) return ok ? base : nullptr;
  made = true;
  ok = [](Env* e) {
    auto Fail = [](int step) {
      std::fprintf(stderr, "QueryViewBench: set-up step %d failed\n", step);
      return false;
    };
    // The submit bench's view is done with: it would re-query on these orders' reports.
    if (e->submitView && ::IsWindow(e->submitView->GetSafeHwnd())) e->submitView->DestroyWindow();
    e->submitView = nullptr;
    const sim::Universe* u = &e->market->GetUniverse();
    const sim::Symbol* s = u->FindSymbol("2330.TW");
    if (!AddRestingOrders(*e, kOrders, &e->resting)) return Fail(10);
    e->view = MakeOrderView(*e, kOrders, 0xE900 + 1);
    if (!e->view) return Fail(12);
    // 1,000 holding rows, 100 of them of one symbol.
    const std::vector<sim::Symbol>& all = u->Symbols();
    std::vector<std::string> records;
    std::vector<std::string> ids;
    for (const sim::Symbol& sym : all)
      if (sym.id.size() > 3 && sym.id.compare(sym.id.size() - 3, 3, ".TW") == 0 && sym.id != s->id) ids.push_back(sym.id);
    if (ids.size() < 2) return Fail(13);
    e->held = s->id;
    e->other = ids.back();
    ids.pop_back();
    for (int i = 0; i < 1000; ++i) {
      QUILLP_HOLDING_RECORD r{};
      std::snprintf(r.account, sizeof r.account, "0012345");
      const std::string& id = i % 10 == 0 ? e->held : ids[static_cast<size_t>(i) % ids.size()];
      std::snprintf(r.symbol, sizeof r.symbol, "%s", id.c_str());
      r.nKind = i % 3;
      r.nQuantity = 1000 + i;
      r.dCost = 500.0 * r.nQuantity;
      r.dLast = 500.0;
      records.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
    }
    e->holdings = new BenchHoldings;
    e->holdings->m_pOwner = &e->owner;
    if (!e->holdings->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 1000, 600), &e->owner, 0xE900 + 2, nullptr))
      return Fail(14);
    e->holdings->SetViewID(0);
    e->holdings->Load(records);
    e->holdings->ShowWindow(SW_SHOW);
    e->holdings->UpdateWindow();
    return true;
  }(base);
  return ok ? base : nullptr;
}

// The 50-order view and the trade tab's bar with its order form on the owner.
CTradeOrderForm* SubmitForm(Env& e) {
  static bool made = false;
  static CTradeOrderForm* form = nullptr;
  if (made) return form;
  made = true;
  if (!AddRestingOrders(e, 50, nullptr)) return nullptr;
  e.submitView = MakeOrderView(e, 50, 0xE900 + 3);
  if (!e.submitView) return nullptr;
  e.bar = std::make_unique<CTradeBar>();
  e.bar->SetupMarketInfo(DealMgr(), "SIMS");
  e.bar->SetTrade(TRADEBAR_STOCK);
  if (!e.bar->TradeBarCreate(&e.owner)) return nullptr;
  e.bar->SetOwner(&e.owner);
  form = e.bar->GetActiveOrderForm();
  if (!form || !form->SetSymbol("2330.TW")) return form = nullptr;
  const sim::Symbol* s = e.market->GetUniverse().FindSymbol("2330.TW");
  form->SetPrice(e.price / std::pow(10.0, s->decimals));
  form->SetVolume(1);
  return form;
}

void BM_OrderSubmitToOrderRowPainted(benchmark::State& state) {
  Env* e = BaseEnv();
  CTradeOrderForm* form = e ? SubmitForm(*e) : nullptr;
  if (!form || !e->submitView) {
    state.SkipWithError("no order form or order view");
    return;
  }
  CWnd* price = form->GetDlgItem(CTradeOrderForm::IDC_PRICE);
  for (auto _ : state) {
    const size_t rows = e->submitView->GetRowOrders().size();
    const double t = NowMs();
    ::PostMessageA(price->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    bool shown = false;
    for (int i = 0; i < 20000 && !shown; ++i) {
      tradetest::PumpTranslated();  // Enter reaches the form's own handling
      shown = e->submitView->GetRowOrders().size() == rows + 1 && e->submitView->GetPendingCount() == 0 &&
              !e->submitView->IsRequeryPending();
      if (!shown) MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    if (!shown) {
      state.SkipWithError("the view did not show the new order");
      break;
    }
    e->submitView->UpdateWindow();
    e->submitMs.push_back(NowMs() - t);
  }
}
BENCHMARK(BM_OrderSubmitToOrderRowPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

void BM_FillToOrderViewPainted(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no order view");
    return;
  }
  for (auto _ : state) {
    if (e->resting.empty()) {
      state.SkipWithError("no resting order left");
      break;
    }
    const std::string number = e->resting.back();
    e->resting.pop_back();
    const double t = NowMs();
    if (!QuillSimBroker()->ForceFill(number, 1000, e->price)) {
      state.SkipWithError("the fill was not taken");
      break;
    }
    if (!Settle(*e, number)) {
      state.SkipWithError("the view did not show the fill");
      break;
    }
    e->view->UpdateWindow();
    e->ms.push_back(NowMs() - t);
  }
}
BENCHMARK(BM_FillToOrderViewPainted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

// A quote record as the data manager hands it on: the symbol's id first.
void QuoteTo(CWnd* view, const std::string& id) {
  unsigned char rec[kVeltNotifySize] = {};
  std::memcpy(rec, id.data(), std::min<size_t>(id.size(), 19));
  view->SendMessage(WM_DATA_NOTIFY, VELTS_QUOTE, reinterpret_cast<LPARAM>(rec));
  view->UpdateWindow();
}

void BM_QuoteOnHoldingRows(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e || !e->holdings) {
    state.SkipWithError("no holdings view");
    return;
  }
  const bool held = state.range(0) == 1;
  for (auto _ : state) {
    const double t = NowMs();
    QuoteTo(e->holdings, held ? e->held : e->other);
    (held ? e->heldUs : e->otherUs).push_back((NowMs() - t) * 1000.0);
  }
}
BENCHMARK(BM_QuoteOnHoldingRows)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int rc = 1;
  if (Env* e = BaseEnv(); e && !e->submitMs.empty()) {
    std::vector<double> l = e->submitMs;
    std::sort(l.begin(), l.end());
    const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
    const bool met = median < 10.0 && p99 < 30.0;
    std::printf("\norder sent from the bar to its row in the 50-order view painted: median %.2f ms, p99 %.2f ms, "
                "max %.2f ms (bars 10 and 30 ms): %s\n",
                median, p99, l.back(), met ? "met" : "MISSED");
    if (!met) rc = 2;
  }
  if (Env* e = MakeEnv(); e && !e->ms.empty()) {
    std::vector<double> l = e->ms;
    std::sort(l.begin(), l.end());
    const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
    const bool met = median < 15.0 && p99 < 30.0;
    std::printf("\nfill to the 1,000-order view painted: median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(bars 15 and 30 ms): %s\n",
                median, p99, l.back(), met ? "met" : "MISSED");
    if (rc != 2) rc = met ? 0 : 2;
  }
  if (Env* e = MakeEnv(); e && !e->heldUs.empty() && !e->otherUs.empty()) {
    std::vector<double> h = e->heldUs, o = e->otherUs;
    std::sort(h.begin(), h.end());
    std::sort(o.begin(), o.end());
    const double hm = h[h.size() / 2], om = o[o.size() / 2];
    const bool met = hm < 2000.0 && om < 20.0;
    std::printf("quote on 100 of 1,000 holding rows, repainted: median %.0f us, max %.0f us (bar 2,000 us); "
                "a symbol on none: median %.1f us, max %.1f us (bar 20 us): %s\n",
                hm, h.back(), om, o.back(), met ? "met" : "MISSED");
    if (!met) rc = 2;
  }
  if (Env* e = MakeEnv()) {
    if (e->view && ::IsWindow(e->view->GetSafeHwnd())) e->view->DestroyWindow();
    if (e->holdings && ::IsWindow(e->holdings->GetSafeHwnd())) e->holdings->DestroyWindow();
    if (e->bar && ::IsWindow(e->bar->GetSafeHwnd())) e->bar->DestroyWindow();
    DealMgr()->Term();
    e->owner.DestroyWindow();
    e->tracker.Fini();
    StockMgr()->Fini();
    QuillFini();
    e->mgr.reset();  // while this thread's message queue is still there
    QuillSimSetFiles(nullptr, nullptr);
    VeltAttachMarket(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(e->dir, ec);
  }
  return rc;
}
