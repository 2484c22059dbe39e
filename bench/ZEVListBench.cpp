// The time-and-sales list base of one symbol on the headless display, 1920 x
// 1080, over ticks of its own (the cache's lists stand aside so the figures
// are the list's):
// - a trade added to 50,000 held until its row is painted (the tail merged,
//   the bar updated, the rows scrolled and the new one drawn): median under 0.5 ms;
// - a symbol change to 100,000 trades with 500 list-28 entries merged in at
//   their positions, the last page painted: median under 30 ms.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickPaneBenchSession.h"
#include "ZEVBaseWnd.h"
#include "zephStock.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

// The list over ticks the bench holds: list 1 and list 28 of its own.
class CBenchList : public ZEVBaseWnd {
 public:
  struct Tick {
    int time, price, volume, pos;
  };
  std::vector<Tick> ticks, special;
  int GetEntryCount() override { return static_cast<int>(ticks.size()); }
  int GetSpecialCount() override { return static_cast<int>(special.size()); }
  const Tick* At(int e) const {
    const auto& v = e < 0 ? special : ticks;
    const size_t i = static_cast<size_t>(e < 0 ? -e - 1 : e);
    return i < v.size() ? &v[i] : nullptr;
  }
  int GetTickField(int e, int f) override {
    const Tick* t = At(e);
    if (!t) return kStockNoValue;
    switch (f) {
      case 47: return t->time;
      case 48: case 49: case 50: return t->price;
      case 198: return t->pos;
      case 53: return t->volume % 2 ? 1 : 2;
      default: return t->volume;
    }
  }
  int GetTickFieldString(int e, int f, CString& s, int = 0) override {
    s.Empty();
    const Tick* t = At(e);
    if (!t) return kStockNoValue;
    if (f == 197) {
      if (e < 0) s = "P";
      return 0;
    }
    const int v = GetTickField(e, f);
    if (f == 47)
      s.Format("%02d:%02d:%02d", v / 10000, v / 100 % 100, v % 100);
    else if (f >= 48 && f <= 50)
      s.Format("%d.%02d", v / 100, v % 100);
    else
      s.Format("%d", v);
    return v;
  }
};

struct Bench : tickbench::Session {
  Bench() : Session("ZEVListBench") {}
  bool Init() {
    if (!LoadUniverse() || !StartMarket("", "bench-empty.txt", 20260105)) return false;
    ConfigureKinds("1,2,3");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(3);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    list.SetOwnerPane(&pane);
    if (!list.EnsureCreated(&pane, 40)) return Fail(6);
    list.SetWindowPos(&CWnd::wndTop, 0, 0, 1920, 1080, SWP_SHOWWINDOW);
    return true;
  }
  // n trades over the day and m special entries among them.
  void Fill(int n, int m) {
    std::mt19937 rng(7);
    list.ticks.clear();
    list.special.clear();
    for (int i = 0; i < n; i++) {
      const int s = 9 * 3600 + i * (4 * 3600 + 1800) / n;
      list.ticks.push_back({s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60, 100000 + static_cast<int>(rng() % 500),
                            1 + static_cast<int>(rng() % 50), 0});
    }
    for (int k = 0; k < m; k++) list.special.push_back({133000, 100000, 1, static_cast<int>(rng() % n)});
  }
  CBenchList list;
};

void BM_TradeToPaintedRow(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  b->Fill(50000, 0);
  b->list.OnSymbolChange();
  b->list.UpdateWindow();
  char record[472] = "2330.TW";
  for (auto _ : state) {
    const auto last = b->list.ticks.back();
    const double start = NowMs();
    b->list.ticks.push_back({last.time, last.price, last.volume, 0});
    b->list.OnVeltDataNotify(5, record, TRUE);
    b->list.UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
  if (b->list.GetShownList().size() != b->list.ticks.size()) state.SkipWithError("a trade missing from the rows");
}
BENCHMARK(BM_TradeToPaintedRow)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);

void BM_SymbolChangeMerged(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  b->Fill(100000, 500);
  for (auto _ : state) {
    b->list.Invalidate(FALSE);
    const double start = NowMs();
    b->list.OnSymbolChange();
    b->list.UpdateWindow();
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
  if (b->list.GetShownList().size() != 100500) state.SkipWithError("the merged rows are not all there");
}
BENCHMARK(BM_SymbolChangeMerged)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_TradeToPaintedRow", Samples(0), 0.5);
  PrintPercentilesAgainstBar("BM_SymbolChangeMerged", Samples(1), 30);
  benchmark::Shutdown();
}
