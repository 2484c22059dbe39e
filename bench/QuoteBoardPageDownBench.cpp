// The quote board's page down on the board of QuoteBoardBenchBoard.h: one
// page down of the scroll bar, from the message until the new window is
// subscribed, the tables and the buffer rebuilt and the eight tiles
// repainted: under 10 ms, judged by the median as the sort bench is (the
// maximum is printed beside it). Cycle mode keeps the
// pages going round the 1,500 rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "QuoteBoardBenchBoard.h"
#include "QuoteDataBuf.h"

namespace {

quotebench::BenchBoard* TheBoard() {
  static quotebench::BenchBoard* b = [] {
    auto* p = new quotebench::BenchBoard;  // lives to the end of the program (its windows outlast the benchmark)
    p->board.data.SetCycleMode(1);
    if (!p->Init("QuoteBoardPageDownBench", 0)) {
      delete p;
      return static_cast<quotebench::BenchBoard*>(nullptr);
    }
    return p;
  }();
  return b;
}

double g_p50 = 0, g_max = 0, g_scroll50 = 0;
int g_pages = 0, g_bufferRows = 0;

void BM_PageDown(benchmark::State& state) {
  quotebench::BenchBoard* b = TheBoard();
  if (!b) {
    state.SkipWithError("no market, region library or display");
    return;
  }
  std::vector<double> ms, scroll;
  auto since = [](const timespec& a, const timespec& b) {
    return (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6;
  };
  for (auto _ : state) {
    timespec t0{}, t1{}, t2{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    b->board.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    b->Repaint();
    clock_gettime(CLOCK_MONOTONIC, &t2);
    ms.push_back(since(t0, t2));
    scroll.push_back(since(t0, t1));
  }
  std::sort(ms.begin(), ms.end());
  std::sort(scroll.begin(), scroll.end());
  g_scroll50 = scroll.empty() ? 0 : scroll[scroll.size() / 2];
  g_p50 = ms.empty() ? 0 : ms[ms.size() / 2];
  g_max = ms.empty() ? 0 : ms.back();
  g_pages = static_cast<int>(ms.size());
  g_bufferRows = b->board.m_pQuoteBuf ? b->board.m_pQuoteBuf->GetRowCount() : 0;
  state.counters["p50_ms"] = g_p50;
  state.counters["max_ms"] = g_max;
}
BENCHMARK(BM_PageDown)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\nQuote board page down (%d pages, window of %d buffer rows): p50 %.2f ms, max %.2f ms (bar 10 ms); "
              "the message alone (window, tables, buffer) p50 %.2f ms\n",
              g_pages, g_bufferRows, g_p50, g_max, g_scroll50);
  if (g_pages == 0)
    std::printf("not measured\n");
  else
    std::printf("%s\n", g_p50 < 10 ? "within the bar (median)" : "OVER THE BAR");
  benchmark::Shutdown();
  return 0;
}
