// Quote notifications handled by the quote manager and sent on to both stock
// managers (receivers doing nothing). The notifications are the proxy's own,
// collected from a market step beforehand: its posting is not counted. Bar:
// at least 200,000 per second.
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "MgrVelt.h"
#include "StockMgr.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Market.h"

namespace {

int64_t g_received = 0;  // by the trading library's stand-in: shows every notice got through

LRESULT CALLBACK Idle(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DATA_NOTIFY) {
    ++g_received;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

HWND MakeWindow(const char* cls) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Idle;
  wc.lpszClassName = cls;
  RegisterClassA(&wc);
  return CreateWindowExA(0, cls, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

size_t g_notices = 0;  // per pass

struct Notice {
  WPARAM kind;
  LPARAM handle;
};

void BM_QuoteNotificationsToBothStockMgrs(benchmark::State& state) {
  static CWinApp app("MgrVeltBench");
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> u = sim::Universe::LoadScenario(ScenarioPath(), problems);
  if (!u) {
    state.SkipWithError("no scenario");
    return;
  }
  auto m = std::make_shared<sim::Market>(u);
  m->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 90000, 480));
  m->Step();
  VeltAttachMarket(m);

  CStockMgr stock;
  stock.CreateWnd(nullptr, 1001);
  g_pStockMgr = &stock;
  HWND trade = MakeWindow("MgrVeltBenchTrade");
  MgrVeltServices services;
  services.tradeStockMgrWnd = [trade] { return trade; };
  CMgrVelt::SetServices(services);
  CMgrVelt velt;
  velt.CMgrBase::InitPos(static_cast<CWnd*>(nullptr));

  // The proxy's notifications of a few market steps, taken off a collector.
  HWND collector = MakeWindow("MgrVeltBenchCollector");
  VeltSInit(collector, 1, "bench", "", 3);
  std::string all;
  for (const sim::Symbol& s : u->Symbols()) all += s.id + ",";
  const int h = VeltAddQuote(all.c_str(), 1, 1);
  std::vector<Notice> notices;
  for (int step = 0; step < 50 && notices.size() < kVeltNotifyRing / 2; ++step) {
    m->GetClock().Advance(10000);
    m->Step();
    VeltSimFlush(10000);
    MSG msg;
    while (PeekMessageA(&msg, collector, WM_DATA_NOTIFY, WM_DATA_NOTIFY, PM_REMOVE))
      if (notices.size() < kVeltNotifyRing / 2) notices.push_back({msg.wParam, msg.lParam});
  }
  VeltRemoveQuote(h, 1, 1);
  if (notices.empty()) {
    state.SkipWithError("no notifications");
    return;
  }

  g_received = 0;
  for (auto _ : state)
    for (const Notice& n : notices) ::SendMessageA(velt.GetSafeHwnd(), WM_DATA_NOTIFY, n.kind, n.handle);
  g_notices = notices.size();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * notices.size()));
  state.counters["notices"] = static_cast<double>(notices.size());
  if (g_received != static_cast<int64_t>(state.iterations() * notices.size()))
    state.SkipWithError("notifications were dropped");

  VeltSFini();
  DestroyWindow(collector);
  DestroyWindow(trade);
  velt.DestroyWindow();
  g_pStockMgr = nullptr;
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_QuoteNotificationsToBothStockMgrs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (auto it = reporter.medians.find("BM_QuoteNotificationsToBothStockMgrs");
      it != reporter.medians.end() && it->second > 0) {
    const double perSecond = static_cast<double>(g_notices) / (it->second / 1000.0);
    std::printf("\nQuote notifications: median %.0f per second, bar 200,000: %s\n", perSecond,
                perSecond >= 200000 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
