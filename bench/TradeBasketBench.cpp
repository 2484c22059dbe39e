// The order basket (證券下單) on the simulated broker, headless, after the
// demo user's trade login: 100 ticked rows checked, copied and sent in one
// SendOrder, the library's confirmation answered at once (bars: the send's
// return under 20 ms, all 100 answers told under 60 ms; median, the maximum
// printed). Then a quote for a symbol on 50 rows of a 500-row basket: the
// rows' prices refreshed and the grid repainted (bar 2 ms).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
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
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TradeManagerWindow.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "ViewTradeM.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/Market.h"
#include "zwin/Path.h"

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The window the basket sends for: it counts the library's answers.
class Owner : public CWnd {
 public:
  int answers = 0;
  double lastAnswerMs = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DEAL_ORDER_ANSWER) {
      ++answers;
      lastAnswerMs = NowMs();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct Env : TradeBenchSession {
  Owner owner;
  CViewTradeM* basket = nullptr;
  std::string symbol, other;
  double price = 0, otherPrice = 0;
  std::vector<double> sendMs, answeredMs, repaintUs;
};

// The confirmation of the send, answered as soon as its loop runs.
void CALLBACK AnswerConfirm(HWND, UINT, UINT_PTR id, DWORD) {
  if (HWND dlg = FindWindowA("#32770", nullptr); dlg && IsWindowVisible(dlg)) {
    KillTimer(nullptr, id);
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  }
}

std::vector<COrder> Orders(const Env& e, int nCount, int nEvery) {
  std::vector<COrder> orders(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    COrder& o = orders[static_cast<size_t>(i)];
    const bool held = nEvery <= 1 || i % nEvery == 0;
    o.m_strTSID = "SIMS";
    o.m_strAccount = "0012345";
    o.m_strSymbolID = held ? e.symbol.c_str() : e.other.c_str();
    o.m_cBS = 'B';
    o.m_dPrice = held ? e.price : e.otherPrice;
    o.m_nVol = 1000;
  }
  return orders;
}

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto Fail = [](int step) {
      std::fprintf(stderr, "TradeBasketBench: set-up step %d failed\n", step);
      return std::unique_ptr<Env>();
    };
    auto e = std::make_unique<Env>();
    if (StartTradeBenchSession(*e, "TradeBasketBench", e->owner, 1280, 800)) return std::unique_ptr<Env>();
    const sim::Universe* u = &e->market->GetUniverse();
    DealMgr()->UpdateAccount("SIMS", 0);
    std::shared_ptr<sim::Broker> b = QuillSimBroker();
    b->AddMoney("0012345", 100000000000000LL);
    const sim::Symbol* s = u->FindSymbol("2330.TW");
    const sim::Symbol* t = u->FindSymbol("2317.TW");
    if (!s || !t) return Fail(10);
    e->symbol = s->id;
    e->other = t->id;
    auto priceOf = [&](const sim::Symbol* sym) {
      const int32_t p = e->market->QuoteAt(sym->index, b->Now()).bid[4].price;
      double d = p;
      for (int i = 0; i < sym->decimals; ++i) d /= 10;
      return d;
    };
    e->price = priceOf(s);
    e->otherPrice = priceOf(t);
    // The library's answers go to the window the basket sends for.
    TradeViewHooks hooks;
    Owner* owner = &e->owner;
    hooks.mainFrame = [owner](CWnd*) -> CWnd* { return owner; };
    SetTradeViewHooks(std::move(hooks));
    e->basket = new CViewTradeM;
    if (!e->basket->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800), &e->owner, 0xE900 + 1, nullptr))
      return Fail(11);
    e->basket->SendMessage(WM_INITIALUPDATE);
    return e;
  }();
  return env.get();
}

void Pump() { tradetest::Pump(); }

void BM_BasketSend100(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no set-up");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    e->basket->ClearRows();
    e->basket->AddOrders(Orders(*e, 100, 1));
    e->owner.answers = 0;
    Pump();
    state.ResumeTiming();
    SetTimer(nullptr, 0, 0, AnswerConfirm);
    const double t0 = NowMs();
    const int sent = e->basket->SendCheckedOrders();
    const double t1 = NowMs();
    state.PauseTiming();
    if (!sent || e->owner.answers != 100) {
      std::fprintf(stderr, "TradeBasketBench: sent %d, %d answers, %d rows left\n", sent, e->owner.answers,
                   e->basket->GetRowCount());
      state.SkipWithError("the 100 orders were not all answered");
      break;
    }
    e->sendMs.push_back(t1 - t0);
    e->answeredMs.push_back(e->owner.lastAnswerMs - t0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BasketSend100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_BasketQuoteRepaint500(benchmark::State& state) {
  Env* e = MakeEnv();
  if (!e) {
    state.SkipWithError("no set-up");
    return;
  }
  e->basket->ClearRows();
  e->basket->AddOrders(Orders(*e, 500, 10));
  e->basket->UpdateWindow();
  CZephtReportCtrl* grid = e->basket->GetGrid();
  for (auto _ : state) {
    state.PauseTiming();
    e->market->Step();
    state.ResumeTiming();
    const double t0 = NowMs();
    e->basket->RefreshPrices(e->symbol.c_str());
    grid->UpdateWindow();  // what the quote made invalid, as the next paint does
    e->repaintUs.push_back((NowMs() - t0) * 1000);
  }
}
BENCHMARK(BM_BasketQuoteRepaint500)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 1);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int rc = 1;
  if (Env* e = MakeEnv(); e && !e->sendMs.empty()) {
    const double send = MedianOf(e->sendMs), told = MedianOf(e->answeredMs);
    const double sendMax = *std::max_element(e->sendMs.begin(), e->sendMs.end());
    const double toldMax = *std::max_element(e->answeredMs.begin(), e->answeredMs.end());
    const bool met = send < 20 && told < 60;
    std::printf("\n100-row basket send: to the send's return median %.2f ms (max %.2f, bar 20 ms); "
                "all answers told median %.2f ms (max %.2f, bar 60 ms): %s\n",
                send, sendMax, told, toldMax, met ? "met" : "MISSED");
    rc = met ? 0 : 2;
  }
  if (Env* e = MakeEnv(); e && !e->repaintUs.empty()) {
    const double m = MedianOf(e->repaintUs);
    const double mx = *std::max_element(e->repaintUs.begin(), e->repaintUs.end());
    const bool met = m < 2000;
    std::printf("quote on 50 of 500 basket rows, repainted: median %.0f us (max %.0f us, bar 2,000 us): %s\n", m, mx,
                met ? "met" : "MISSED");
    if (!met) rc = 2;
  }
  if (Env* e = MakeEnv()) {
    if (e->basket && ::IsWindow(e->basket->GetSafeHwnd())) e->basket->DestroyWindow();
    StopTradeBenchSession(*e, e->owner);
  }
  return rc;
}
