// Every indicator of the catalogue and the main chart's overlays over
// 100,000 daily bars, a full calculation with its records prepared (bar
// 3 ms each, 1 ms for the moving averages); over 10,000 bars a full
// calculation of the chart's common ones (bar 2 ms each, 30 ms for all), a tick on the
// newest bar (k = 0) of each incremental one (5 us) and of the default chart
// (six averages, 2001, 1004, 1002: 30 us); the three-line-break lines over
// 100,000 bars with N = 3 and 10 (10 ms) and today's bar into them (20 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "IndicatorCatalog.h"
#include "KChartModeData.h"
#include "BenchBarArray.h"
#include "MedianReporter.h"
#include "SeededBars.h"
#include "TAIndicator.h"
#include "TATLBObj.h"

namespace {


// Times technical indicators and three-line-break lines over seeded random bars and prints the
// medians against their bars. Register builds the benchmark list at run time from two tables, Defs
// and Catalogue, and passes a table index as the argument, by which the run functions look up
// their entry. The tables and shared bar series are function-local statics built on first use; the
// tick benchmarks work on an array of their own. main registers before it runs, then finds the
// results again by name.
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
  std::vector<int> params;
};
// The order matters: kIncremental picks rows by position, so a row inserted in the middle would
// shift which indicators the tick benchmarks run. New rows belong at the end.
const std::vector<Def>& Defs() {
  static const std::vector<Def> defs = {
      {"MA3001_simple", 3001, {5, 0, 0}}, {"MA3002_exp", 3002, {10, 1, 0}}, {"MA3003_weighted", 3003, {20, 2, 0}},
      {"MA3004_typical", 3004, {30, 0, 3}}, {"MA3005", 3005, {60, 0, 0}}, {"MA3006", 3006, {240, 0, 0}},
      {"Vol2001", 2001, {5, 10}}, {"MACD1004", 1004, {12, 26, 9}}, {"KD1002", 1002, {9, 0, 0}},
      {"FastKD1003", 1003, {9, 0, 0}}, {"KDJ1030", 1030, {9, 1, 0}}, {"WR1012", 1012, {14, 28, 42}},
      {"PSY1015", 1015, {12, 24}}, {"ADOsc1017", 1017, {2, 2, 2}}, {"HighTR1019", 1019, {2, 2, 2}},
      {"RSI1001", 1001, {6, 12}}, {"MFI2011", 2011, {6, 0, 0}}};
  return defs;
}

// The indicator is created once and reused, so construction is not part of the time.
void BM_Full(benchmark::State& state) {
  const Def& d = Defs()[size_t(state.range(0))];
  auto ind = CreateTAIndicator(d.id, d.params);
  for (auto _ : state) benchmark::DoNotOptimize(ind->Calc(BarArray(), BarArray().GetCount()));
  state.SetLabel(d.name);
}

// The catalogue's groups whose indicators compute from the bars (a record
// indicator reads its series laid onto the bars: here the bars alone), and
// the main chart's overlays.
struct Entry {
  // Owned text, since most names are built from the id at run time; Def can point at literals
  // instead.
  std::string name;
  int id;
  std::vector<int> params;
};
const std::vector<Entry>& Catalogue() {
  static const std::vector<Entry> entries = [] {
    // The averages of each kind at a short and a long length.
    std::vector<Entry> v = {{"3001_simple20", 3001, {20, 0, 0}},     {"3001_simple240", 3001, {240, 0, 0}},
                            {"3001_exp20", 3001, {20, 1, 0}},        {"3001_exp240", 3001, {240, 1, 0}},
                            {"3001_weighted20", 3001, {20, 2, 0}},   {"3001_weighted240", 3001, {240, 2, 0}},
                            {"3001_typical20", 3001, {20, 0, 3}}};
    // These five come first, then the catalogue's ids in group order. The search below keeps an id
    // that occurs in several groups from being entered twice.
    std::vector<int> ids = {3007, 3008, 3009, 3010, 3011};
    for (int g = 0; g < kIndicatorGroupCount; g++) {
      const int group = GetIndicatorGroupId(g);
      for (int i = 0; i < GetIndicatorCatalogCount(g); i++) {
        // The entry is looked up by the group's id, while the count above takes the group's
        // position g; the two are not interchangeable.
        const int id = GetIndicatorCatalogEntry(group, i).nIndicatorId;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      }
    }
    // An id for which no indicator can be created is left out; the others run with the parameters
    // a new indicator starts with.
    for (int id : ids)
      if (auto p = CreateTAIndicator(id)) v.push_back({std::to_string(id), id, p->GetParams()});
    return v;
  }();
  return entries;
}

const CTABarArray& LongBars() {
  static const CTABarArray bars = BenchBarArray(SeededWalk(100000));
  return bars;
}

// Decides in main which catalogue entries are held to 1 ms instead of 3 ms.
bool IsMovingAverage(int id) { return id >= 3001 && id <= 3006; }

void BM_Catalogue(benchmark::State& state) {
  const Entry& d = Catalogue()[size_t(state.range(0))];
  auto ind = CreateTAIndicator(d.id, d.params);
  const CTABarArray& bars = LongBars();
  for (auto _ : state) benchmark::DoNotOptimize(ind->Calc(bars, bars.GetCount()));
}

// One iteration runs all 17 rows of Defs, so the figure is their sum.
void BM_FullAll(benchmark::State& state) {
  std::vector<std::shared_ptr<CTAIndicator>> all;
  for (const Def& d : Defs()) all.push_back(CreateTAIndicator(d.id, d.params));
  for (auto _ : state)
    for (auto& p : all) benchmark::DoNotOptimize(p->Calc(BarArray(), BarArray().GetCount()));
}

// The newest bar changes (k = 0) and is recomputed alone.
void BM_Tick(benchmark::State& state) {
  const Def& d = Defs()[size_t(state.range(0))];
  CTABarArray bars = BarArray();
  auto ind = CreateTAIndicator(d.id, d.params);
  // The full calculation is done before the loop, so that only the newest bar's recalculation is
  // timed.
  ind->Calc(bars, bars.GetCount());
  int step = 0;
  for (auto _ : state) {
    // The amounts go -5, 5, -5 and so on: every tick brings a change, yet they cancel in pairs and
    // a long run does not drift. The move itself is inside the timed part.
    BenchMoveNewest(bars, (step++ & 1) ? 5 : -5);
    benchmark::DoNotOptimize(ind->CalcInstant(bars, bars.GetCount(), 0));
  }
  state.SetLabel(d.name);
}

void BM_DefaultChartTick(benchmark::State& state) {
  CTABarArray bars = BarArray();
  std::vector<std::shared_ptr<CTAIndicator>> all;
  // Gives 3001 to 3006 with their default parameters; the three after them get theirs spelled out.
  for (int k = 0; k < 6; k++) all.push_back(CreateTAIndicator(3001 + k));
  all.push_back(CreateTAIndicator(2001, {5, 10}));
  all.push_back(CreateTAIndicator(1004, {12, 26, 9}));
  all.push_back(CreateTAIndicator(1002, {9, 0, 0}));
  for (auto& p : all) p->Calc(bars, bars.GetCount());
  int step = 0;
  for (auto _ : state) {
    BenchMoveNewest(bars, (step++ & 1) ? 5 : -5);
    // The bar moves once and all nine indicators follow, so an iteration is one tick of the whole
    // chart.
    for (auto& p : all) benchmark::DoNotOptimize(p->CalcInstant(bars, bars.GetCount(), 0));
  }
}

void BM_BuildLines(benchmark::State& state) {
  // Static, so the runs for N = 3 and N = 10 and their repetitions share one series.
  static const std::vector<ZephHistData> bars = SeededWalk(100000);
  // Declared before obj, which is given its address, so it is destroyed after obj.
  CKChartModeData data;
  data.SetTLBParamAll(int(state.range(0)));
  CTATLBObj obj;
  obj.SetModeData(&data);
  obj.SetHistBars(bars);
  for (auto _ : state) benchmark::DoNotOptimize(obj.BuildLines());
}

void BM_UpdateLines(benchmark::State& state) {
  std::vector<ZephHistData> bars = SeededWalk(100000);
  // The walk's last bar becomes today's and leaves the history, which then holds 99,999 bars, so
  // today follows directly on them.
  ZephHistData today = bars.back();
  bars.pop_back();
  CKChartModeData data;
  CTATLBObj obj;
  obj.SetModeData(&data);
  obj.SetHistBars(bars);
  obj.BuildLines();
  int step = 0;
  for (auto _ : state) {
    today.close += (step++ & 1) ? 900 : -900;
    // Handing over the changed bar is timed together with the update.
    obj.SetInstantBars({today});
    benchmark::DoNotOptimize(obj.UpdateLinesByInstant());
  }
}

// Positions in Defs. Rows 13, 14 and 16 (ADOsc1017, HighTR1019, MFI2011) are left out and have no
// tick benchmark.
const int kIncremental[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15};  // 3001 all types ... 1001

void Register() {
  for (size_t i = 0; i < Catalogue().size(); i++)
    benchmark::RegisterBenchmark(("BM_Catalogue/" + Catalogue()[i].name).c_str(), BM_Catalogue)
        ->Arg(int(i))
        ->Unit(benchmark::kMillisecond);
  for (size_t i = 0; i < Defs().size(); i++)
    benchmark::RegisterBenchmark(("BM_Full/" + std::string(Defs()[i].name)).c_str(), BM_Full)
        ->Arg(int(i))
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_FullAll", BM_FullAll)->Unit(benchmark::kMillisecond);
  for (int i : kIncremental)
    benchmark::RegisterBenchmark(("BM_Tick/" + std::string(Defs()[size_t(i)].name)).c_str(), BM_Tick)
        ->Arg(i)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_DefaultChartTick", BM_DefaultChartTick)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_BuildLines/3", BM_BuildLines)->Arg(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_BuildLines/10", BM_BuildLines)->Arg(10)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_UpdateLines", BM_UpdateLines)->Unit(benchmark::kMicrosecond);
}


}  // namespace

int main(int argc, char** argv) {
  Register();
  InitializeWithRepetitions(argc, argv, 5);
  MedianMaxReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The unit is only printed, not converted: a limit must be in the unit Register gave that
  // benchmark, such as microseconds for BM_Tick.
  auto bar = [&](const std::string& prefix, double limit, const char* unit, bool exact = false) {
    // A benchmark that was filtered out has no median and prints no line.
    for (const auto& [name, median] : reporter.medians) {
      if (exact ? name != prefix : name.rfind(prefix, 0) != 0) continue;
      double slowest = 0;
      // Without exact, the largest maximum is taken over the runs whose name begins with this
      // benchmark's name.
      for (const auto& [run, m] : reporter.maxima)
        if (run == name || (!exact && run.rfind(name, 0) == 0)) slowest = std::max(slowest, m);
      // Only the median decides, and one equal to the limit counts as missed. The slowest run is
      // for information, and the exit code stays 0 either way.
      std::printf("%s: median %.3f %s, slowest %.3f %s, bar %.0f %s: %s\n", name.c_str(), median, unit, slowest, unit,
                  limit, unit, median < limit ? "met" : "MISSED");
    }
  };
  // Exact names, because a prefix search for a bare id such as 3001 would also take in 3001_exp20.
  for (const Entry& d : Catalogue()) bar("BM_Catalogue/" + d.name, IsMovingAverage(d.id) ? 1 : 3, "ms", true);
  // The closing slash keeps BM_FullAll, which has its own 30 ms bar, out of this one.
  bar("BM_Full/", 2, "ms");
  bar("BM_FullAll", 30, "ms");
  bar("BM_Tick/", 5, "us");
  bar("BM_DefaultChartTick", 30, "us");
  // No slash here: the prefix covers both /3 and /10.
  bar("BM_BuildLines", 10, "ms");
  bar("BM_UpdateLines", 20, "us");
  std::fflush(stdout);
  benchmark::Shutdown();
  return 0;
}
