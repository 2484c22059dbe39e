// The record-value indicators over 10,000 records (bar 1 ms each), the
// volume lines, breakout states and three-line-break indicator over 10,000
// daily bars of a seeded walk (2 ms each, all of this issue's indicators
// with the overlays and oscillators 60 ms, the whole family 90 ms; these
// recompute fully on a tick, so their full figure is their tick's), and a
// chart of five overlays and six sub charts of them on 2330.TW laid out and
// painted at 1920 x 1080 headless (bar 10 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "KChartBenchChart.h"
#include "BenchBarArray.h"
#include "MedianReporter.h"
#include "RecordIndicator.h"
#include "SeededBars.h"
#include "TAIndicator.h"

namespace {

const std::vector<ZephHistData>& Bars() {
  static const std::vector<ZephHistData> bars = SeededWalk(10000);
  return bars;
}

const CTABarArray& BarArray() {
  static const CTABarArray bars = BenchBarArray(Bars());
  return bars;
}

// One record a bar: positive values with a gap now and then.
const std::vector<CTARecord>& Records() {
  static const std::vector<CTARecord> recs = [] {
    std::mt19937 rng(7);
    std::vector<CTARecord> v(Bars().size());
    for (size_t i = 0; i < v.size(); i++) {
      v[i].date = i % 97 == 50 ? 0 : Bars()[i].date;
      for (double& x : v[i].v) x = double(rng() % 10000) + 1;
    }
    return v;
  }();
  return recs;
}

// The bars with the records in their extra values, as the pass hands them to a record indicator.
const CTABarArray& RecordArray() {
  static const CTABarArray bars = [] {
    CTABarArray a = BarArray();
    std::vector<TAData_4> block(Records().size());
    for (size_t i = 0; i < block.size(); i++) {
      block[i].date = Records()[i].date;
      for (int k = 0; k < 4; k++) block[i].value[k] = Records()[i].v[k];
    }
    CTAObj::FillBarArrayFromSeries(a, CreateTAIndicator(1), block.data(), int(block.size()), CTADataSeries::kTA4);
    return a;
  }();
  return bars;
}

const int kRecordIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,  17,  18,  19,  20,  21,
                          22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37,  38,  39,  40,  41,  42,
                          43, 44, 45, 46, 47, 48, 101, 102, 103, 105, 106, 107, 201, 205, 209, 213, 214, 2007, 2008};
const int kFormulaIds[] = {2002, 1018, 2009, 1009, 2005, 2003, 2006, 1028, 2004, 2015,
                           2012, 2013, 2014, 2010, 2016, 2017, 1020, 1031};
// The overlays and oscillators of this issue built before, and the family's first ones.
const int kOverlaysOscillators[] = {3008, 3009, 3010, 3007, 3011, 1005, 1006, 1007, 1008, 1010, 1011,
                                    1022, 1013, 1014, 1021, 1023, 1024, 1025, 1026, 1027, 1029, 1016};
const int kEarlier[] = {3001, 3002, 3003, 3004, 3005, 3006, 2001, 1004, 1002, 1003, 1030, 1012, 1015, 1017, 1019, 1001, 2011};

void BM_Record(benchmark::State& state) {
  auto ind = CreateTAIndicator(int(state.range(0)));
  auto* rec = dynamic_cast<CTARecordIndicator*>(ind.get());
  rec->SetRecords(Records());
  for (auto _ : state) benchmark::DoNotOptimize(ind->Calc(RecordArray(), RecordArray().GetCount()));
}

void BM_Full(benchmark::State& state) {
  auto ind = CreateTAIndicator(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ind->Calc(BarArray(), BarArray().GetCount()));
}

void RunAll(benchmark::State& state, const std::vector<int>& ids) {
  std::vector<std::shared_ptr<CTAIndicator>> all;
  for (int id : ids) all.push_back(CreateTAIndicator(id));
  for (auto& p : all)
    if (auto* r = dynamic_cast<CTARecordIndicator*>(p.get())) r->SetRecords(Records());
  for (auto _ : state)
    for (auto& p : all) {
      const CTABarArray& in = dynamic_cast<CTARecordIndicator*>(p.get()) ? RecordArray() : BarArray();
      benchmark::DoNotOptimize(p->Calc(in, in.GetCount()));
    }
}

std::vector<int> IssueIds() {
  std::vector<int> ids;
  for (int id : kOverlaysOscillators) ids.push_back(id);
  for (int id : kFormulaIds) ids.push_back(id);
  for (int id : kRecordIds) ids.push_back(id);
  return ids;
}

void BM_FullAll(benchmark::State& state) { RunAll(state, IssueIds()); }

void BM_FullPiece(benchmark::State& state) {
  std::vector<int> ids = IssueIds();
  for (int id : kEarlier) ids.push_back(id);
  RunAll(state, ids);
}

// Five overlays over the candles and six sub charts below, the layout's
// ranges and titles and every paint of one frame.
void BM_Paint1920(benchmark::State& state) {
  kchartbench::Chart c;
  kchartbench::Open(c, "IndicatorRecordBench");
  if (!c.key) {
    state.SkipWithError("no scenario");
    return;
  }
  CTAObj obj;
  obj.SetMainIndicators({3008, 3009, 3010, 3007, 3011}, {});
  obj.SetSubIndicators({2002, 1020, 1031, 2010, 14, 22});
  if (!obj.LoadData(c.key, kFreqDay, 1000)) {
    state.SkipWithError("no bars");
    return;
  }
  obj.FitWindow(kchartbench::kMain.Width());
  CDC* pDC = c.surface.GetDC(kchartbench::kWidth, kchartbench::kHeight, TRUE);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  const CRect& sub = kchartbench::kSub;
  for (auto _ : state) {
    pDC->FillSolidRect(0, 0, kchartbench::kWidth, kchartbench::kHeight, obj.GetColor(0));
    obj.DrawMainChart(pDC, kchartbench::kMain, kchartbench::kMainAxis, pFont);
    const int h = (sub.Height() + 300) / 6;  // the sub charts share the lower part
    for (int i = 0; i < 6; i++) {
      const CRect rc(sub.left, 460 + i * h, sub.right, 460 + (i + 1) * h);
      obj.DrawSubChart(pDC, i, rc, CRect(sub.right, rc.top, kchartbench::kWidth, rc.bottom), pFont);
    }
    obj.DrawTimeAxis(pDC, kchartbench::kTime, kchartbench::kMain, pFont);
    benchmark::DoNotOptimize(pDC->GetPixel(10, 10));
  }
  VeltAttachMarket(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  for (int id : kRecordIds)
    benchmark::RegisterBenchmark(("BM_Record/" + std::to_string(id)).c_str(), BM_Record)
        ->Arg(id)
        ->Unit(benchmark::kMillisecond);
  for (int id : kFormulaIds)
    benchmark::RegisterBenchmark(("BM_Full/" + std::to_string(id)).c_str(), BM_Full)->Arg(id)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FullAll", BM_FullAll)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FullPiece", BM_FullPiece)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Paint1920", BM_Paint1920)->Unit(benchmark::kMillisecond);
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto print = [&](const std::string& name, double limit, const char* unit) {
    PrintAgainstBar(reporter, name, limit, unit);
  };
  for (int id : kRecordIds) print("BM_Record/" + std::to_string(id), 1, "ms");
  for (int id : kFormulaIds) print("BM_Full/" + std::to_string(id), 2, "ms");  // also each one's tick
  print("BM_FullAll", 60, "ms");
  print("BM_FullPiece", 90, "ms");
  print("BM_Paint1920", 10, "ms");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
