// The order view (委託查詢) of 1,000 resting orders on the simulated broker,
// headless: a scripted fill of one of them, to the view's grid painted with
// the filled order (the fill's 1174 through the proxy's manager window and
// the trading library, the view's re-query, the broker's answer parsed into
// rows, the paint). Bar: median under 15 ms, p99 under 30 ms.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "DealMgr.h"
#include "MedianReporter.h"
#include "QueryViews.h"
#include "QuillSim.h"
#include "RequestTracker.h"
#include "StockMgr2.h"
#include "TradeManagerWindow.h"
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
};

struct Env {
  std::string dir, accounts, password;
  std::shared_ptr<sim::Market> market;
  std::unique_ptr<tradetest::TradeManager> mgr;
  CRequestTracker tracker;
  Owner owner;
  CViewWendStockQueryOrder* view = nullptr;
  std::vector<std::string> resting;  // order numbers not filled yet
  int32_t price = 0;
  std::vector<double> ms;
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

Env* MakeEnv() {
  static std::unique_ptr<Env> env = []() -> std::unique_ptr<Env> {
    auto Fail = [](int step) {
      std::fprintf(stderr, "QueryViewBench: set-up step %d failed\n", step);
      return std::unique_ptr<Env>();
    };
    auto e = std::make_unique<Env>();
    char tmpl[] = "/tmp/zephqueryview-XXXXXX";
    if (!mkdtemp(tmpl)) return Fail(1);
    e->dir = tmpl;
    e->accounts = e->dir + "/Accounts.xml";
    std::ofstream(e->accounts) << "<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Accounts>\n"
                                  "  <User id=\"demo\" name=\"D\" fullId=\"demo@sim\" folder=\"demo\" password=\"\" "
                                  "exchanges=\"TW,TF\"/>\n</Accounts>\n";
    e->password = tradetest::RandomPassword();
    std::string error;
    if (!sim::Accounts::SetPassword(e->accounts, "demo", e->password, error)) return Fail(2);
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!u) return Fail(3);
    e->market = std::make_shared<sim::Market>(u);
    e->market->GetClock().SetStepped(sim::Clock::LocalToMs(tradetest::kDay, 100000, 480));
    e->market->Step();
    VeltAttachMarket(e->market);
    const std::string broker = InstallDir() + "/Sim/Broker.xml";
    QuillSimSetFiles(e->accounts.c_str(), broker.c_str());
    e->mgr = std::make_unique<tradetest::TradeManager>();
    if (!QuillInit(nullptr, "peloWend", "QuillKey") || !QuillPInit(e->mgr->hwnd, "QuillKey", 1)) return Fail(4);
    if (!StockMgr()->Create() || !StockMgr()->Init() || !e->tracker.Init(e->mgr->hwnd, 1)) return Fail(5);
    if (!tradetest::LogInThroughProxy("SIMS", "demo", e->password, e->tracker, &error)) {
      std::fprintf(stderr, "QueryViewBench: login: %s\n", error.c_str());
      return Fail(6);
    }
    // The views' templates and texts are the region library's.
    HMODULE region = LoadLibraryA((zwin::ToWinPath(InstallDir()) + "\\zephVersion.dll").c_str());
    if (!region) return Fail(7);
    AfxSetResourceHandle(region);
    if (!e->owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, NULL, NULL)) return Fail(8);
    if (!DealMgr()->Init(e->owner.GetSafeHwnd()) || !DealMgr()->SetActService("SIMS")) return Fail(9);
    // 1,000 orders resting under the market, one lot each.
    std::shared_ptr<sim::Broker> b = QuillSimBroker();
    b->AddMoney("0012345", 100000000000000LL);
    const sim::Symbol* s = u->FindSymbol("2330.TW");
    e->price = e->market->QuoteAt(s->index, b->Now()).bid[4].price;
    std::vector<sim::OrderRequest> rows(kOrders);
    for (sim::OrderRequest& r : rows) {
      r.account = "0012345";
      r.symbol = s->id;
      r.price = e->price;
      r.quantity = s->lotSize;
    }
    for (const sim::BrokerReply& a : b->NewOrders(rows)) {
      if (a.ok) {
        e->resting.push_back(a.order.number);
      } else if (static bool told = false; !told && (told = true)) {
        std::fprintf(stderr, "QueryViewBench: an order was refused: %d %s\n", a.code, a.text.c_str());
      }
    }
    if (e->resting.size() != static_cast<size_t>(kOrders)) {
      std::fprintf(stderr, "QueryViewBench: %zu orders taken\n", e->resting.size());
      return Fail(10);
    }
    e->view = new CViewWendStockQueryOrder;
    e->view->m_pOwner = &e->owner;
    if (!e->view->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 1000, 600), &e->owner, 0xE900 + 1, nullptr)) return Fail(11);
    e->view->SetViewID(0);
    e->view->ShowWindow(SW_SHOW);
    e->owner.active = e->view->GetSafeHwnd();
    e->view->SendMessage(WM_INITIALUPDATE);
    for (int i = 0; i < 2000 && e->view->GetRowOrders().size() < static_cast<size_t>(kOrders); ++i) {
      Pump();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    if (e->view->GetRowOrders().size() < static_cast<size_t>(kOrders)) {
      std::fprintf(stderr, "QueryViewBench: the view lists %zu orders\n", e->view->GetRowOrders().size());
      return Fail(12);
    }
    e->view->UpdateWindow();
    return e;
  }();
  return env.get();
}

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

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int rc = 1;
  if (Env* e = MakeEnv(); e && !e->ms.empty()) {
    std::vector<double> l = e->ms;
    std::sort(l.begin(), l.end());
    const double median = l[l.size() / 2], p99 = l[std::min(l.size() - 1, l.size() * 99 / 100)];
    const bool met = median < 15.0 && p99 < 30.0;
    std::printf("\nfill to the 1,000-order view painted: median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(bars 15 and 30 ms): %s\n",
                median, p99, l.back(), met ? "met" : "MISSED");
    rc = met ? 0 : 2;
  }
  if (Env* e = MakeEnv()) {
    if (e->view && ::IsWindow(e->view->GetSafeHwnd())) e->view->DestroyWindow();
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
