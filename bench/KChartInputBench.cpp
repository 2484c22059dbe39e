// The K chart's input on the first part's ten-year daily chart at 1920 x 1080
// headless (candles and volume), each step until the surface is repainted:
// one bar with Left or Right, the thumb across the ten years in 50 steps,
// Home and End, one zoom step and 40 steps across the zoom range; and the
// drawn-figure text of 1,000 figures parsed and formatted.
// Bars (medians): 8 ms, 16 ms, 25 ms, 16 ms, 16 ms, 2 ms and 2 ms.
#include <benchmark/benchmark.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <memory>

#include "KChartBenchChart.h"
#include "MedianReporter.h"
#include "OffscreenDC.h"
#include "TAObj.h"
#include "ToolDataFile.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zdisplay/Backend.h"
#include "zephStock.h"

namespace {

using namespace kchartbench;

struct InputChart : Chart {
  CTAObj obj;
};

InputChart& Setup() {
  static InputChart c;
  if (c.key) return c;
  Open(c, "KChartInputBench");
  if (c.key) {
    c.obj.SetSubIndicators({2001});
    c.obj.SetZoom(3);
    c.obj.LoadData(c.key, 8, 4000);
    c.obj.FitWindow(CTAObj::GetPlotRect(kMain, 0).Width());
  }
  return c;
}

void Zoom(CTAObj& obj, int nLevel) {
  obj.SetZoom(nLevel);
  obj.FitWindow(CTAObj::GetPlotRect(kMain, 0).Width());
}

// Left, then Right on the next round: one bar each, repainted.
void BM_ScrollOneBar(benchmark::State& state) {
  InputChart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  Zoom(c.obj, 3);
  int step = -1;
  for (auto _ : state) {
    c.obj.ScrollBars(step);
    step = -step;
    Draw(c.obj, pDC);
  }
  state.counters["bars_shown"] = c.obj.GetWindowSize();
}
BENCHMARK(BM_ScrollOneBar)->Unit(benchmark::kMillisecond);

// The thumb dragged from the oldest bars to the newest in 50 steps; one step timed.
void BM_ThumbStep(benchmark::State& state) {
  InputChart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  Zoom(c.obj, 3);
  const int range = std::max(1, c.obj.GetDataCount() - c.obj.GetWindowSize());
  int i = 0;
  for (auto _ : state) {
    const int pos = range * (i % 51) / 50;
    c.obj.ScrollBars(pos - c.obj.GetFirst());
    Draw(c.obj, pDC);
    i++;
  }
  state.counters["bars_loaded"] = c.obj.GetDataCount();
  state.counters["bars_per_step"] = range / 50.0;
}
BENCHMARK(BM_ThumbStep)->Unit(benchmark::kMillisecond);

// Home, then End on the next round (keyboard type 1).
void BM_HomeEnd(benchmark::State& state) {
  InputChart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  Zoom(c.obj, 3);
  int far = -c.obj.GetDataCount();
  for (auto _ : state) {
    c.obj.ScrollBars(far);
    far = -far;
    Draw(c.obj, pDC);
  }
}
BENCHMARK(BM_HomeEnd)->Unit(benchmark::kMillisecond);

// One step in or out (8553, 8552) about the default zoom.
void BM_ZoomStep(benchmark::State& state) {
  InputChart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  int level = 3;
  for (auto _ : state) {
    level = level == 3 ? 4 : 3;
    Zoom(c.obj, level);
    Draw(c.obj, pDC);
  }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// 40 steps across the zoom range (narrowest to widest and back); one step timed.
void BM_ZoomAcrossTheRange(benchmark::State& state) {
  InputChart& c = Setup();
  if (!c.key) return state.SkipWithError("no scenario");
  CDC* pDC = c.surface.GetDC(kWidth, kHeight);
  int i = 0;
  for (auto _ : state) {
    const int k = i % 40;
    const int level = k < 20 ? k : 40 - k;
    Zoom(c.obj, level * (CTAObj::kZoomLevels - 1) / 20);
    Draw(c.obj, pDC);
    i++;
  }
  Zoom(c.obj, 3);
}
BENCHMARK(BM_ZoomAcrossTheRange)->Unit(benchmark::kMillisecond);

// 1,000 figures of one symbol: trend lines and comments.
CToolDrawAttrList Figures() {
  CToolDrawAttrList list;
  for (int i = 0; i < 1000; i++) {
    CToolDrawAttr t;
    t.m_nKind = i % 10 == 0 ? 19 : 1 + i % 8;
    t.m_strName = "0";
    t.m_nNumber = 8;
    for (int a = 0; a < 3; a++) t.m_anchors[size_t(a)] = {20160104 + a * 300 + i, 0, 1000.25 + i + a, i * 3 + a};
    t.m_text.m_strText = "註解 comment";
    t.m_range = {0, 1, 255, 65280};
    list.push_back(t);
  }
  return list;
}

void BM_ToolTextFormat(benchmark::State& state) {
  const CToolDrawAttrList list = Figures();
  CToolDataFile& file = CToolDataFile::Get();
  size_t bytes = 0;
  for (auto _ : state) {
    CString text = file.FormatTools(list);
    bytes = size_t(text.GetLength());
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ToolTextFormat)->Unit(benchmark::kMillisecond);

void BM_ToolTextParse(benchmark::State& state) {
  CToolDataFile& file = CToolDataFile::Get();
  const CString text = "[1101.TW]x[2330.TW]" + file.FormatTools(Figures()) + "[2317.TW]y";
  size_t count = 0;
  for (auto _ : state) {
    CToolDrawAttrList list;
    file.ParseTools("2330.TW", text, list);
    count = list.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["figures"] = double(count);
}
BENCHMARK(BM_ToolTextParse)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Bar {
    const char* name;
    double ms;
  } bars[] = {{"BM_ScrollOneBar", 8},   {"BM_ThumbStep", 16},         {"BM_HomeEnd", 25},
              {"BM_ZoomStep", 16},      {"BM_ZoomAcrossTheRange", 16}, {"BM_ToolTextFormat", 2},
              {"BM_ToolTextParse", 2}};
  for (const Bar& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it != reporter.medians.end())
      std::printf("%s: median %.3f ms (max %.3f), bar %.0f ms: %s\n", b.name, it->second, reporter.maxima[b.name], b.ms,
                  it->second < b.ms ? "met" : "MISSED");
  }
  std::fflush(stdout);
  benchmark::Shutdown();
  VeltAttachMarket(nullptr);
  return 0;
}
