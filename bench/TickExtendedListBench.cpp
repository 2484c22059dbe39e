// A Hong Kong share's time and sales (the extended list 52) on the headless
// display, 1920 x 1080, layout 1 with the time and sales alone, over a
// replayed day of 1,000,000 trades of 0700.HK:
// - a symbol change to it until the list is painted (lists 1 and 52 read,
//   the time index built, the last page drawn): median under 60 ms;
// - `MapTickIndex` of a list-1 trade to its list-52 entry: median under 2 us.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"
#include "TickTSWnd.h"
#include "sim/Market.h"
#include "zephStock.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kTrades = 1000000;
  static constexpr const char* kSymbol = "0700.HK";

  Bench() : Session("TickExtendedListBench") {}
  // kTrades trades spread over the symbol's trading sessions of the day, on
  // its tick grid within 2% of the reference.
  bool AddDay(std::string& text) {
    const sim::Symbol* sym = universe->FindSymbol(kSymbol);
    if (!sym) return Fail(8);
    sim::Market day(universe);
    day.GetClock().SetStepped(sim::Clock::LocalToMs(kDate, 90000, 480));
    day.Step();
    const sim::TickRule& rule = day.RuleOf(sym->index);
    const int64_t ref = sym->ToUnits(day.GetQuote(sym->index).reference);  // price units, 10^4 a dollar
    std::vector<std::pair<int64_t, int64_t>> spans;
    int64_t total = 0;
    for (const sim::SessionSpan& s : day.Sessions(sym->exchange, kDate))
      if (s.kind == sim::SessionKind::Regular && s.endMs > s.startMs) {
        spans.emplace_back(s.startMs, s.endMs);
        total += s.endMs - s.startMs;
      }
    if (ref <= 0 || spans.empty()) return Fail(9);
    const int off = 480;  // the replay's times are the exchange's
    std::mt19937 rng(7);
    const int64_t lo = rule.RoundUp(ref * 98 / 100), hi = rule.RoundDown(ref * 102 / 100);
    int64_t price = rule.RoundNearest(ref);
    text.reserve(static_cast<size_t>(kTrades) * 40);
    for (int i = 0; i < kTrades; i++) {
      int64_t at = total * i / kTrades;
      size_t k = 0;
      for (; at >= spans[k].second - spans[k].first; k++) at -= spans[k].second - spans[k].first;
      const int64_t ms = spans[k].first + at;
      const int hms = sim::Clock::LocalTime(ms, off);
      const unsigned move = rng() % 3;
      if (move == 0 && price > lo) price = rule.StepDown(price);
      if (move == 2 && price < hi) price = rule.StepUp(price);
      char line[96];
      std::snprintf(line, sizeof line, "%d %06d.%03d %s %lld.%04lld %d %c\n", sim::Clock::LocalDate(ms, off),
                    hms, static_cast<int>(ms % 1000), kSymbol, static_cast<long long>(price / 10000),
                    static_cast<long long>(price % 10000), 1 + static_cast<int>(rng() % 20),
                    rng() % 2 ? 'B' : 'S');
      text += line;
    }
    return true;
  }
  bool Init() {
    if (!LoadUniverse()) return false;
    std::string text;
    if (!AddDay(text) || !StartMarket(text, "bench-hk-day.txt", kDate)) return false;
    ConfigureKinds("1,2,3");
    pane.data.SetLayout(1);
    pane.data.SetSubchart(3);
    pane.data.SetActiveSymbol("2330.TW", 1, 0);
    if (!MakePane()) return false;
    ITickChild* ts = pane.GetChild(3);
    list = ts ? dynamic_cast<CTickTSWnd*>(ts->GetChildWnd()) : nullptr;
    if (!list || !list->m_hWnd) return Fail(6);
    // The whole day in; the pane is on another symbol meanwhile.
    Advance(9 * 3600, 60000);
    ShowSymbol(kSymbol);
    CStockKey* key = pane.GetStockKey();
    const int n52 = key ? key->GetTickCurrentIndex(CTickTSWnd::kExtendedListID) : 0;
    std::fprintf(stderr, "TickExtendedListBench: %d entries in list 52, %zu in the time index\n", n52,
                 list->GetTimeIndex().size());
    if (n52 < kTrades) return Fail(10);
    return true;
  }
  void ShowSymbol(const char* id) {
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0);
    list->UpdateWindow();
  }

  CTickTSWnd* list = nullptr;
};

void BM_ExtendedListSymbolChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  for (auto _ : state) {
    b->ShowSymbol("2330.TW");
    const double start = NowMs();
    b->ShowSymbol(Bench::kSymbol);
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_ExtendedListSymbolChange)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_MapTickIndex(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  CStockKey* key = b->pane.GetStockKey();
  const int n = key ? key->GetTickCurrentIndex(CTickTSWnd::kListID) : 0;
  std::mt19937 rng(11);
  int misses = 0;
  for (auto _ : state) {
    const int i = static_cast<int>(rng() % static_cast<unsigned>(std::max(n, 1)));
    const double start = NowMs();
    const int e = b->list->MapTickIndex(i);
    const double ms = NowMs() - start;
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms * 1000);
    if (e < 0 || key->GetTickField(CTickTSWnd::kExtendedListID, e, 874) != i + 1) misses++;
  }
  if (misses) state.SkipWithError("a trade mapped to another entry");
}
BENCHMARK(BM_MapTickIndex)->UseManualTime()->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_ExtendedListSymbolChange", Samples(0), 60);
  PrintPercentilesAgainstBar("BM_MapTickIndex", Samples(1), 2, "us");
  benchmark::Shutdown();
  return 0;
}
