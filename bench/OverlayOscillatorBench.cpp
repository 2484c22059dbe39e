// The channel, band, stop, Alligator and CDP overlays and the bias,
// momentum, range and channel-index oscillators over 10,000 daily bars of a
// seeded walk: a full calculation of each at its defaults (bar 2 ms, the
// window rescans 1005-1008, 1016 and 1027 4 ms; all of them 60 ms, with the
// indicators before them 90 ms), and a tick on the newest bar (k = 0): 10 us
// for those that recompute their window, the full-pass ones printed beside
// their full bar.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchBarArray.h"
#include "MedianReporter.h"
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

struct Def {
  const char* name;
  int id;
  bool rescan;  // rescans its windows each bar: the 4 ms bar
  bool ranged;  // a tick recomputes its window alone
};
const std::vector<Def>& Defs() {
  static const std::vector<Def> defs = {
      {"Channel3008", 3008, false, true}, {"BBand3009", 3009, false, true}, {"SAR3010", 3010, false, false},
      {"Alligator3007", 3007, false, false}, {"CDP3011", 3011, false, true}, {"AR1005", 1005, true, true}, {"BR1006", 1006, true, true},
      {"Bias1007", 1007, true, true},
      {"BiasDiff1008", 1008, true, true}, {"MTM1010", 1010, false, true}, {"Accel1011", 1011, false, true},
      {"DPO1022", 1022, false, false}, {"DMI1013", 1013, false, true}, {"DIOsc1014", 1014, false, false}, {"ATR1021", 1021, false, false},
      {"Mass1023", 1023, false, false}, {"PriceRatio1024", 1024, false, false},
      {"ROC1025", 1025, false, false}, {"TRIX1026", 1026, false, false}, {"VHF1027", 1027, true, false},
      {"MAChange1029", 1029, false, false}, {"CCI1016", 1016, true, true}};
  return defs;
}
// The indicators built before these, at their defaults.
const int kEarlier[] = {3001, 3002, 3003, 3004, 3005, 3006, 2001, 1004, 1002, 1003, 1030, 1012, 1015, 1017, 1019, 1001, 2011};

void BM_Full(benchmark::State& state) {
  const Def& d = Defs()[size_t(state.range(0))];
  auto ind = CreateTAIndicator(d.id);
  for (auto _ : state) benchmark::DoNotOptimize(ind->Calc(BarArray(), BarArray().GetCount()));
}

void RunAll(benchmark::State& state, const std::vector<int>& ids) {
  std::vector<std::shared_ptr<CTAIndicator>> all;
  for (int id : ids) all.push_back(CreateTAIndicator(id));
  for (auto _ : state)
    for (auto& p : all) benchmark::DoNotOptimize(p->Calc(BarArray(), BarArray().GetCount()));
}

void BM_FullAll(benchmark::State& state) {
  std::vector<int> ids;
  for (const Def& d : Defs()) ids.push_back(d.id);
  RunAll(state, ids);
}

void BM_FullPiece(benchmark::State& state) {
  std::vector<int> ids(std::begin(kEarlier), std::end(kEarlier));
  for (const Def& d : Defs()) ids.push_back(d.id);
  RunAll(state, ids);
}

void BM_Tick(benchmark::State& state) {
  const Def& d = Defs()[size_t(state.range(0))];
  CTABarArray bars = BarArray();
  auto ind = CreateTAIndicator(d.id);
  ind->Calc(bars, bars.GetCount());
  int step = 0;
  for (auto _ : state) {
    BenchMoveNewest(bars, (step++ & 1) ? 5 : -5);
    benchmark::DoNotOptimize(ind->CalcInstant(bars, bars.GetCount(), 0));
  }
}


}  // namespace

int main(int argc, char** argv) {
  for (size_t i = 0; i < Defs().size(); i++) {
    const std::string n = Defs()[i].name;
    benchmark::RegisterBenchmark(("BM_Full/" + n).c_str(), BM_Full)->Arg(int(i))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(Defs()[i].ranged ? "BM_Tick/" : "BM_TickFull/") + n).c_str(), BM_Tick)
        ->Arg(int(i))
        ->Unit(Defs()[i].ranged ? benchmark::kMicrosecond : benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_FullAll", BM_FullAll)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FullPiece", BM_FullPiece)->Unit(benchmark::kMillisecond);
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto print = [&](const std::string& name, double limit, const char* unit) {
    PrintAgainstBar(reporter, name, limit, unit);
  };
  for (const Def& d : Defs()) {
    print(std::string("BM_Full/") + d.name, d.rescan ? 4 : 2, "ms");
    if (d.ranged)
      print(std::string("BM_Tick/") + d.name, 10, "us");
    else
      print(std::string("BM_TickFull/") + d.name, d.rescan ? 4 : 2, "ms");  // a full pass: its full bar
  }
  print("BM_FullAll", 60, "ms");
  print("BM_FullPiece", 90, "ms");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
