// The bid/ask detail table (kind 7) in a single-symbol pane of 1920 x 1080 on
// the headless display, its books scripted:
// - a quote of 0700.HK whose broker queue holds 40 levels a side of 20
//   brokers each, to the queue rebuilt and painted: median under 2 ms;
// - a change of 2330.TW's book by price (list 3) of 200 levels, shuffled, to
//   the levels rebuilt, sorted and painted: median under 1 ms.
// Each iteration changes one volume, so the table always has news to draw.
// The 99th percentile and the slowest iteration are printed beside each median.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "MedianReporter.h"
#include "TickBATableWnd.h"
#include "TickChild.h"
#include "TickPaneBenchSession.h"

namespace {

using tickbench::NowMs;

std::vector<double>& Samples(int which) {
  static std::vector<double> samples[2];
  return samples[which];
}

std::vector<unsigned char> Record(const char* symbol, int16_t list) {
  std::vector<unsigned char> r(472, 0);
  std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
  const int32_t n = list ? 1 : 0;
  std::memcpy(r.data() + 20, &n, 4);
  std::memcpy(r.data() + 24, &list, 2);
  return r;
}

struct Bench : tickbench::Session {
  static constexpr int kDate = 20260105;
  static constexpr int kHKLevels = 40, kHKBrokers = 20, kBookLevels = 200;
  Bench() : Session("TickBATableBench") {}
  bool Init() {
    int last = 0;
    if (!LoadUniverse() || !StartMarket(tickbench::ReplayWholeTickDay(kDate, 2000, 11, last), "bench-bat.txt", kDate))
      return false;
    ConfigureKinds("1,2,3,7");
    // The user sees Hong Kong in real time: the queue is a real-time kind.
    GetTickChildHooks().fnIsRealtime = [](int) { return TRUE; };
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CTickBATableWnd::kKind);
    pane.data.SetActiveSymbol("0700.HK", 1, 0);
    if (!MakePane()) return false;
    Advance(3600);
    ITickChild* child = pane.GetChild(CTickBATableWnd::kKind);
    table = child ? dynamic_cast<CTickBATableWnd*>(child->GetChildWnd()) : nullptr;
    if (!table || !table->m_hWnd) return Fail(6);
    ScriptQueue(0);
    Show("0700.HK");
    std::fprintf(stderr, "TickBATableBench: 0700.HK %d queue rows\n", static_cast<int>(table->GetLevelRows().GetSize()));
    return table->GetLevelRows().GetSize() == kHKLevels ? true : Fail(8);
  }
  void Show(const char* id) {
    pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(id), 0);
    Pump();
    table->ShowWindow(SW_SHOW);
    table->OnSymbolChange();
    table->UpdateWindow();
  }
  // Series 9 of the queue: the level counts, (price, volume, brokers) per
  // level, the broker numbers, then five values a side.
  void ScriptQueue(int nStep) {
    std::vector<std::vector<std::string>> rows;
    auto add = [&](long long v) { rows.push_back({std::to_string(v)}); };
    add(kHKLevels);
    add(kHKLevels);
    for (int side = 0; side < 2; side++)
      for (int l = 0; l < kHKLevels; l++) {
        add(side == 0 ? 3800 - l * 2 : 3802 + l * 2);
        add(10000 + l * 100 + (l == 0 ? nStep : 0));
        add(kHKBrokers);
      }
    for (int i = 0; i < 2 * kHKLevels * kHKBrokers; i++) add(1000 + (i * 37) % 4000);
    for (int i = 0; i < 10; i++) add(100 + i);
    zstock::SetTickList("0700.HK", 9, {48}, rows);
  }
  // List 3 in an order the table must sort: 100 bids below 600, 100 asks above.
  void ScriptBook(int nStep) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < kBookLevels; i++) {
      const bool bid = i % 2 == 0;
      const int price = bid ? 599 - i / 2 : 601 + i / 2;
      rows.push_back({std::to_string(price), std::to_string(100 + i + (i == 0 ? nStep : 0)), bid ? "48" : "49"});  // the side as its character
    }
    std::shuffle(rows.begin(), rows.end(), rng);
    zstock::SetTickList("2330.TW", 3, {48, 51, 71}, rows);
  }
  // bDirect: to the table itself (a listed stock's book is not offered without
  // the trading service's grant, so the pane does not pass it on).
  double Time(int nKind, const std::vector<unsigned char>& rec, bool bDirect = false) {
    const double start = NowMs();
    if (bDirect)
      table->OnVeltDataNotify(nKind, rec.data(), TRUE);
    else
      pane.DispatchNotify(nKind, rec.data());
    table->UpdateWindow();
    return NowMs() - start;
  }
  CTickBATableWnd* table = nullptr;
  std::mt19937 rng{5};
  int step = 0;
};

void BM_BATableHKQueueQuote(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  const std::vector<unsigned char> quote = Record("0700.HK", 0);
  for (auto _ : state) {
    b->ScriptQueue(++b->step);
    const double ms = b->Time(3, quote);
    state.SetIterationTime(ms / 1000.0);
    Samples(0).push_back(ms);
  }
}
BENCHMARK(BM_BATableHKQueueQuote)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_BATableBookChange(benchmark::State& state) {
  TICK_BENCH_OR_SKIP(Bench);
  static bool shown = false;
  if (!shown) {
    b->ScriptBook(0);
    b->Show("2330.TW");
    b->table->OnVeltDataNotify(5, Record("2330.TW", 3).data(), TRUE);
    shown = true;
    std::fprintf(stderr, "TickBATableBench: 2330.TW %d bid and %d ask levels\n", b->table->GetBidLevels().GetLastIndex() + 1,
                 b->table->GetAskLevels().GetLastIndex() + 1);
  }
  const std::vector<unsigned char> notice = Record("2330.TW", 3);
  for (auto _ : state) {
    b->ScriptBook(++b->step);
    const double ms = b->Time(5, notice, true);
    state.SetIterationTime(ms / 1000.0);
    Samples(1).push_back(ms);
  }
}
BENCHMARK(BM_BATableBookChange)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 3);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintPercentilesAgainstBar("BM_BATableHKQueueQuote", Samples(0), 2);
  PrintPercentilesAgainstBar("BM_BATableBookChange", Samples(1), 1);
  benchmark::Shutdown();
  return 0;
}
