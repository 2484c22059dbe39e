// The worker thread pool: 100,000 small tasks (throughput) and the wake
// latency of an idle worker (queued to started).
#include <windows.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "ThreadPool.h"

namespace {

std::atomic<long> g_done{0};
// The release increment pairs with the acquire load in the waiting loop. DoNotOptimize keeps the
// multiplication from being removed.
void SmallTask(ULONG_PTR, ULONG_PTR arg) {
  benchmark::DoNotOptimize(arg * 7);
  g_done.fetch_add(1, std::memory_order_release);
}

LONGLONG Now() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return t.QuadPart;
}
// A counter of 10 MHz gives 10 ticks per microsecond.
double TicksPerUs() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return f.QuadPart / 1e6;
}

void BM_HundredThousandTasks(benchmark::State& state) {
  const int kTasks = 100000;
  CThreadPool pool;
  pool.SetThreadCount(static_cast<int>(state.range(0)), 24, 1024);
  for (auto _ : state) {
    // The previous iteration waited for all its tasks, so no late increment can spoil this reset.
    g_done = 0;
    const LONGLONG t0 = Now();
    for (int i = 0; i < kTasks; ++i) {
      ThreadTask t{0, SmallTask, ULONG_PTR(i), 0};
      pool.QueueTask(&t);
    }
    while (g_done.load(std::memory_order_acquire) < kTasks) Sleep(0);
    // The library expects seconds: at 10 ticks per microsecond, 500,000 ticks are 50,000 us, or
    // 0.05 s. Queueing is included.
    state.SetIterationTime((Now() - t0) / TicksPerUs() / 1e6);
  }
  pool.Stop();
  state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_HundredThousandTasks)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

std::atomic<LONGLONG> g_started{0};
void StampTask(ULONG_PTR, ULONG_PTR) { g_started.store(Now(), std::memory_order_release); }

void BM_WakeLatency(benchmark::State& state) {
  CThreadPool pool;
  pool.SetThreadCount(1, 24, 1024);
  std::vector<double> us;
  for (auto _ : state) {
    Sleep(1);  // the worker is back in its message wait
    // Zero means not started. Without the reset the previous stamp would end the wait at once.
    g_started = 0;
    const LONGLONG t0 = Now();
    ThreadTask t{0, StampTask, 0, 0};
    pool.QueueTask(&t);
    LONGLONG s;
    while ((s = g_started.load(std::memory_order_acquire)) == 0) {
    }
    // Uses the worker's own stamp, so a delay in the polling loop does not lengthen the result.
    const double d = (s - t0) / TicksPerUs();
    us.push_back(d);
    state.SetIterationTime(d / 1e6);
  }
  pool.Stop();
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    // With 2000 sorted samples these are indexes 1000 and 1980.
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
  }
}
// The count is fixed because the sleep is not in the manual time; the library would otherwise
// choose far more iterations.
BENCHMARK(BM_WakeLatency)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
