// The quote feed through the proxy into the cache: field updates applied to
// the cache per second, notifications delivered to a window per second (the
// whole universe subscribed, the market stepped ten seconds at a time), and
// find-symbol over the universe. Runs on the headless display; the scenario
// is the install image's ($ZEPH_SIM_SCENARIO overrides it).
#include <benchmark/benchmark.h>

#include "BenchScenario.h"
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {

// Loads the scenario once into a static shared by every call, then builds a new market on it, so
// no benchmark inherits the market state of the one before. A failed load is kept too: later calls
// return null without another try, and callers must skip.
std::shared_ptr<sim::Market> AttachMarket() {
  static std::shared_ptr<const sim::Universe> u = [] {
    sim::LoadProblems problems;
    std::shared_ptr<const sim::Universe> r = sim::Universe::LoadScenario(ScenarioPath(), problems);
    for (const sim::LoadProblem& p : problems) std::fprintf(stderr, "%s\n", sim::FormatProblem(p).c_str());
    return r;
  }();
  if (!u) return nullptr;
  auto m = std::make_shared<sim::Market>(u);
  m->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 90000, 480));
  // The market takes its first step at 09:00:00 before it is attached.
  m->Step();
  VeltAttachMarket(m);
  return m;
}

void BM_CacheFieldUpdates(benchmark::State& state) {
  std::shared_ptr<sim::Market> m = AttachMarket();
  if (!m) {
    state.SkipWithError("no scenario");
    return;
  }
  int32_t pairs[2 * kVeltQuoteFieldCount];
  // Pairs alternate field id and value: ids in the even slots, set once here, values in the odd
  // slots, rewritten in the loop.
  for (int k = 0; k < kVeltQuoteFieldCount; ++k) pairs[2 * k] = kVeltQuoteFields[k];
  int32_t v = 1000;
  for (auto _ : state) {
    // Raising v gives every field a new value each time: field 0 gets 1001, then 1002; field 1
    // gets 1002, then 1003. No field is sent the value it was sent last.
    ++v;
    for (int k = 0; k < kVeltQuoteFieldCount; ++k) pairs[2 * k + 1] = v + k;
    benchmark::DoNotOptimize(zstock::ApplyFields("2330.TW", pairs, kVeltQuoteFieldCount));
  }
  // Counts fields, not calls, so the rate reads as field updates per second.
  state.SetItemsProcessed(state.iterations() * kVeltQuoteFieldCount);
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_CacheFieldUpdates);

int g_delivered = 0;
// Runs inside DispatchMessageA on the benchmark's own thread, so the plain global counter needs no
// lock. Only a record that could be fetched is counted, and handing it on to the cache is part of
// the measured time.
LRESULT CALLBACK CountProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DATA_NOTIFY) {
    unsigned char rec[kVeltNotifySize];
    int kind;
    if (VeltGetNotify(lp, rec, &kind)) {
      ++g_delivered;
      zephStockVeltSDataNotify(h, kind, rec);
    }
    return 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void BM_NotificationsToWindow(benchmark::State& state) {
  std::shared_ptr<sim::Market> m = AttachMarket();
  if (!m) {
    state.SkipWithError("no scenario");
    return;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountProc;
  wc.lpszClassName = "ZephStockBench";
  RegisterClassA(&wc);
  // A message-only window: it is never shown but has a queue to receive notifications.
  HWND w = CreateWindowExA(0, "ZephStockBench", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  VeltSInit(w, 1, "bench", "", 3);
  std::string all;
  // Each id is followed by a comma, the last one included.
  for (const sim::Symbol& s : m->GetUniverse().Symbols()) all += s.id + ",";
  int h = VeltAddQuote(all.c_str(), 1, 1);
  // The counter is global, so a repeated run would otherwise start from the previous total.
  g_delivered = 0;
  for (auto _ : state) {
    // Advance the clock, step the market, flush, then drain the queue; draining last keeps one
    // step's messages from piling up into the next.
    m->GetClock().Advance(10000);
    m->Step();
    VeltSimFlush(10000);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  state.SetItemsProcessed(g_delivered);
  state.counters["per_step"] = benchmark::Counter(double(g_delivered) / double(state.iterations()));
  VeltRemoveQuote(h, 1, 1);
  VeltSFini();
  DestroyWindow(w);
  zephStockFini();
  VeltAttachMarket(nullptr);
}
// 300 steps of ten seconds cover 50 minutes of market time, 09:00 to 09:50.
BENCHMARK(BM_NotificationsToWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_FindSymbol(benchmark::State& state) {
  std::shared_ptr<sim::Market> m = AttachMarket();
  if (!m) {
    state.SkipWithError("no scenario");
    return;
  }
  const char* texts[] = {"2330", "TXO2026", "台積", "9999"};
  size_t i = 0;
  for (auto _ : state) {
    SymbolInfo* r = nullptr;
    int n = 0;
    VeltFindSymbol(texts[i++ % 4], &r, &n, 0, 0, -1);
    // The result array belongs to the caller; r stays null if none is handed out, and delete[]
    // accepts that.
    delete[] r;
    benchmark::DoNotOptimize(n);
  }
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_FindSymbol)->Unit(benchmark::kMicrosecond);

// The newest three daily bars of a symbol with ten years of history, as the
// K-chart pane asks them at every own quote: median and maximum against 20 us.
void BM_HistoryNewest3(benchmark::State& state) {
  std::shared_ptr<sim::Market> m = AttachMarket();
  if (!m) {
    state.SkipWithError("no scenario");
    return;
  }
  CStockkeyPoolMgr pool;
  pool.Init("ZephStockBench");
  CStockKey* key = pool.AddPoolStockKey("2330.TW", 0, 0) ? pool.GetPoolStockKey("2330.TW") : nullptr;
  if (!key) {
    state.SkipWithError("no key");
    return;
  }
  ZephHistData* p = nullptr;
  const int all = key->GetNewHistData(8, -1, 0, -1, 0, &p, TRUE, FALSE);  // the whole run, once a day
  delete[] p;
  std::vector<double> us;
  us.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    // Each request is timed separately, release of the array included, because a median and a
    // maximum need single samples.
    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    p = nullptr;
    benchmark::DoNotOptimize(key->GetNewHistData(8, -1, 0, 3, 0, &p, TRUE, FALSE));
    delete[] p;
    clock_gettime(CLOCK_MONOTONIC, &t1);
    us.push_back(double(t1.tv_sec - t0.tv_sec) * 1e6 + double(t1.tv_nsec - t0.tv_nsec) / 1e3);
  }
  // After sorting, the median is the element at size / 2, index 10,000 of 20,000, and the maximum
  // is the last.
  std::sort(us.begin(), us.end());
  if (!us.empty())
    std::printf("HistoryNewest3 (%d daily bars held): median %.2f us, max %.2f us, bar 20 us: %s\n", all,
                us[us.size() / 2], us.back(), us[us.size() / 2] < 20 ? "met" : "MISSED");
  pool.ClearPoolStockKey();
  zephStockFini();
  VeltAttachMarket(nullptr);
}
BENCHMARK(BM_HistoryNewest3)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a display already chosen in the environment.
  setenv("ZEPH_DISPLAY", "headless", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
