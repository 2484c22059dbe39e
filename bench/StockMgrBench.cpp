// The stock manager's hub: one quote notification (1124 kind 3, a new
// serial each time, so the quote cache fetches the quote) through
// CStockMgr to 20 registered windows (doing nothing) and the cache, timed
// one by one (bars: median under 20 µs, p99 under 100 µs); notifications
// per second with 1, 20 and 100 windows; and the list object of a
// 500-symbol user list (IStockMgr::CreateSymbolList, bar: under 1 ms).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchScenario.h"
#include "ListID.h"
#include "MedianReporter.h"
#include "StockList.h"
#include "StockMgr.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "ZephSymbolListMgr.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {

// Counts the WM_DATA_NOTIFY messages that all the registered windows took together. The timed
// benchmark sets it to zero after set-up and then compares it with its own number of sends.
int64_t g_received = 0;

// Everything but the notification goes to DefWindowProcA, creation messages included. Answering 0
// to WM_NCCREATE would make CreateWindowExA fail.
LRESULT CALLBACK Idle(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DATA_NOTIFY) {
    ++g_received;
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

// Runs once for each window, so RegisterClassA finds the class already there from the second call
// on. Its result is ignored, because the first registration serves them all. HWND_MESSAGE makes
// message-only windows, which are never shown or painted.
HWND MakeWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = Idle;
  wc.lpszClassName = "StockMgrBenchWindow";
  RegisterClassA(&wc);
  return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// Monotonic, so setting the wall clock can't distort a difference. 2 s and 500 ns give 2000000.5.
double NowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

// One market, manager and set of windows for a single run of a benchmark function. Open must
// succeed before SendOne is used; the destructor also clears up after an Open that stopped
// half-way.
struct World {
  std::shared_ptr<const sim::Universe> universe;
  std::shared_ptr<sim::Market> market;
  CStockMgr stock;
  std::vector<HWND> windows;
  std::unique_ptr<CStockKey> key;  // the cache holds the symbol: every pass updates it
  BYTE record[kVeltNotifySize] = {};
  uint64_t serial = 0;

  bool Open(int nWindows) {
    // Static because a World is made for every run, while MFC expects one application object in
    // the process.
    static CWinApp app("StockMgrBench");
    sim::LoadProblems problems;
    universe = sim::Universe::LoadScenario(ScenarioPath(), problems);
    if (!universe) return false;
    market = std::make_shared<sim::Market>(universe);
    market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 90000, 480));
    market->Step();
    // The market is attached before the manager's window is made and before the key is set up.
    VeltAttachMarket(market);
    if (!stock.CreateWnd(nullptr, 1001)) return false;
    for (int i = 0; i < nWindows; i++) {
      windows.push_back(MakeWindow());
      stock.AddNotifyWnd(windows.back());
    }
    key = std::make_unique<CStockKey>();
    if (!key->Setup("2330.TW")) return false;
    // Copies the seven characters without a terminator; the zero-filled record supplies it. The id
    // must stay the same as the key's, or the passes would no longer concern the symbol the cache
    // holds.
    std::memcpy(record, "2330.TW", 7);
    return true;
  }
  void SendOne() {
    // Incremented before use, so the first record carries serial 1 and no two sends from one World
    // share a serial. SendMessageA returns only after the manager's window procedure has finished,
    // so the caller's clock covers the whole handling and the pointer to the record stays valid
    // throughout.
    ++serial;
    std::memcpy(record + kVeltSerialOffset, &serial, sizeof serial);
    ::SendMessageA(stock.GetSafeHwnd(), WM_DATA_NOTIFY, VELTS_QUOTE, reinterpret_cast<LPARAM>(record));
  }
  ~World() {
    // The key goes first, while the manager and the stock library are still up. The market is
    // detached last, after both have been shut down.
    key.reset();
    for (HWND h : windows) DestroyWindow(h);
    stock.Fini();
    zephStockFini();
    VeltAttachMarket(nullptr);
  }
};

// Kept at file scope because main prints them after the runs. Each run overwrites them, so the
// last one's figures are printed; 0 means nothing was measured.
double g_medianUs = 0, g_p99Us = 0;
std::map<int64_t, double> g_perSecond;  // by window count, the last repetition's

// Each notification timed on its own: the figures are their median and 99th percentile.
void BM_OneNotificationTo20Windows(benchmark::State& state) {
  World w;
  if (!w.Open(20)) {
    state.SkipWithError("no scenario or no stock manager window");
    return;
  }
  std::vector<double> samples;
  // Room for 1,048,576 samples, so the vector doesn't normally grow and copy itself inside the
  // loop.
  samples.reserve(1 << 20);
  g_received = 0;
  for (auto _ : state) {
    const double t0 = NowUs();
    w.SendOne();
    // The clock is read before push_back runs, so storing a sample isn't part of that sample.
    samples.push_back(NowUs() - t0);
  }
  // Every send must reach all 20 windows: 1,000 samples call for 20,000 receipts.
  if (g_received != static_cast<int64_t>(samples.size()) * 20) state.SkipWithError("notifications were dropped");
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    g_medianUs = samples[samples.size() / 2];
    // An index into the sorted samples: with 200 of them the median is element 100 and the 99th
    // percentile element 198.
    g_p99Us = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    state.counters["median_us"] = g_medianUs;
    state.counters["p99_us"] = g_p99Us;
  }
}
BENCHMARK(BM_OneNotificationTo20Windows)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NotificationsPerSecond(benchmark::State& state) {
  World w;
  if (!w.Open(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no scenario or no stock manager window");
    return;
  }
  // Started after Open, so building the market and the windows isn't counted. 1,000 sends in 5,000
  // us come out as 200,000 a second.
  const double t0 = NowUs();
  for (auto _ : state) w.SendOne();
  const double us = NowUs() - t0;
  if (us > 0) g_perSecond[state.range(0)] = static_cast<double>(state.iterations()) * 1e6 / us;
  state.SetItemsProcessed(state.iterations());
}
// The argument is the number of windows, which is also the key of g_perSecond.
BENCHMARK(BM_NotificationsPerSecond)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CreateSymbolListOf500(benchmark::State& state) {
  World w;
  if (!w.Open(0)) {
    state.SkipWithError("no scenario or no stock manager window");
    return;
  }
  auto* lists = new CZephSymbolListMgr;
  lists->Init();
  w.stock.SetSymbolListMgr(lists);
  CStringArray ids;
  for (const sim::Symbol& s : w.universe->Symbols()) {
    // Stops at 500 ids. A shorter universe is filled up with repeats of its first id, since a size
    // modulo itself is 0; with 300 symbols, 200 repeats follow.
    if (ids.GetSize() == 500) break;
    ids.Add(s.id.c_str());
  }
  while (ids.GetSize() < 500) ids.Add(ids[ids.GetSize() % (ids.GetSize() ? ids.GetSize() : 1)]);
  if (!lists->AddSymbolList("U500", "Five hundred", ids)) {
    state.SkipWithError("the list was not added");
    return;
  }
  for (auto _ : state) {
    CListID id(1, "U500");
    CStockList* list = nullptr;
    // The count is checked as well as the result, so a list that came out short ends the run
    // instead of giving a flattering time.
    if (!w.stock.CreateSymbolList(&id, &list, 0) || !list || list->GetCount() != 500) {
      state.SkipWithError("the list object was not made");
      delete list;
      break;
    }
    // The caller owns the list. It is freed within the pass, so the measured time includes
    // destroying it as well as making it.
    delete list;
  }
}
BENCHMARK(BM_CreateSymbolListOf500)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The tests against 0 make a benchmark that was filtered out or failed in set-up print MISSED,
  // not pass with a time of zero.
  std::printf("\nOne notification to 20 windows and the cache: median %.2f us (bar 20: %s), p99 %.2f us (bar 100: %s)\n",
              g_medianUs, g_medianUs > 0 && g_medianUs < 20 ? "met" : "MISSED", g_p99Us,
              g_p99Us > 0 && g_p99Us < 100 ? "met" : "MISSED");
  for (const auto& [n, perSecond] : g_perSecond)
    std::printf("Notifications per second with %d window(s): %.0f\n", static_cast<int>(n), perSecond);
  // Without a median for this benchmark the line is left out altogether.
  if (auto it = reporter.medians.find("BM_CreateSymbolListOf500"); it != reporter.medians.end())
    std::printf("CreateSymbolList of a 500-symbol user list: median %.1f us (bar 1000: %s)\n", it->second,
                it->second < 1000 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
