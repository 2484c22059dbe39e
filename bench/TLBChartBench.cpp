// The three-line-break chart of 2330.TW's days at 1920 x 1080 on the
// headless display with 200 lines shown: the title bar, the main chart with
// its price axis and the time axis painted. Bar: 8 ms (median).
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FontRef.h"
#include "KChartBenchChart.h"
#include "KChartModeData.h"
#include "MedianReporter.h"
#include "TATLBObj.h"

namespace {

using namespace kchartbench;

void BM_TLBTitleMainAndTimeAxis(benchmark::State& state) {
  // Static, because the library calls this function several times, for its repetitions too. The
  // chart is opened once, and again only if the key is still null.
  static Chart c;
  if (!c.key) Open(c, "TLBChartBench");
  if (!c.key) return state.SkipWithError("no scenario");
  CKChartModeData data;
  data.SetTLBParamAll(1);  // a line for nearly every move: enough lines from the scenario's days
  CTATLBObj obj;
  obj.SetModeData(&data);
  ZephHistData* p = nullptr;
  const int n = c.key->GetNewHistData(8, -1, 0, 4000, 0, &p, TRUE, FALSE);
  // The bars are copied before the array is freed. A null pointer or a count of zero or less gives
  // an empty vector.
  obj.SetHistBars(std::vector<ZephHistData>(p, p + (p && n > 0 ? n : 0)));
  delete[] p;
  obj.BuildLines();
  // The window covers the newest lines: 350 lines show 200 from index 150, while 120 lines show
  // all from index 0.
  const int total = std::min(200, obj.GetLineCount());
  obj.SetVisible(obj.GetLineCount() - total, total);
  // The two start crossed, upper far below lower, so they describe an empty range.
  double upper = -1e8, lower = 1e8;
  obj.CalcMainChartRange(c.key, &data, kMain, obj.GetLastVisibleLine(), &upper, &lower, TRUE, FALSE);
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  CFont* pFont = data.GetFont(1) ? data.GetFont(1)->GetFont() : nullptr;
  // Filled oldest first from the last three visible lines. Where GetLine returns null the record
  // keeps its zeros.
  CTLBTitleRecord records[3] = {};
  for (int k = 0; k < 3; k++)
    if (const CTLBLine* l = obj.GetLine(obj.GetLastVisibleLine() - 2 + k))
      records[k] = {1, l->nEndDate, l->nEndTime, 0, l->dVolume, 0, l->nClose, l->nOpen, l->nHigh, l->nLow, 0};
  // last is inclusive: first 150 with 200 lines gives 349.
  const int first = obj.GetFirstVisibleLine(), last = first + total - 1;
  for (auto _ : state) {
    // Clearing the whole surface is part of the measured time and gives each iteration the same
    // background.
    pDC->FillSolidRect(0, 0, kWidth, kHeight, obj.GetColor(20));
    obj.DrawTitleBar(pDC, c.key, records, CRect(0, 0, kWidth, 20), FALSE, obj.GetColor(21));
    obj.DrawMainChart(pDC, c.key, &data, kMain, kMainAxis, CRect(0, 0, kWidth, kHeight), TRUE, TRUE, 0, first, last,
                      obj.GetColor(70), pFont, FALSE);
    obj.DrawTimeAxis(pDC, kTime, 0, first, last, obj.GetColor(74), pFont);
  }
  state.counters["lines"] = total;
}
BENCHMARK(BM_TLBTitleMainAndTimeAxis)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // No entry exists when the benchmark was filtered out, and then no verdict is printed.
  auto it = reporter.medians.find("BM_TLBTitleMainAndTimeAxis");
  if (it != reporter.medians.end())
    std::printf("BM_TLBTitleMainAndTimeAxis: median %.2f ms, bar 8 ms: %s\n", it->second,
                it->second < 8 ? "met" : "MISSED");
  std::fflush(stdout);
  benchmark::Shutdown();
  // Detached before main returns, and so before the static chart is destroyed.
  VeltAttachMarket(nullptr);
  return 0;
}
