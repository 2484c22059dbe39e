// The cheque-rate module's minute series over 20,000 trade records: a new
// record (marks and series rebuilt from the records) and a filter change
// (the text parsed, the series rebuilt). The records follow the simulated
// market's layout: every 29th amends a trade, every 53rd cancels one.
#include <benchmark/benchmark.h>

#include <time.h>

#include <vector>

#include "MedianReporter.h"
#include "RateChartModules.h"

namespace {

std::vector<double> g_newRecordMs, g_filterMs;

// One vector per field; index i in each belongs to the same record, so Add must push to all eight.
struct Records {
  std::vector<int> time, rate, vol, no, type, cls, range, kind;
  void Add(int i) {
    const int k = i % 29 == 28 ? 1 : i % 53 == 52 ? 2 : 0;
    // An amendment points back 6 records, a cancellation 9: record 28 amends t = 22, record 52
    // cancels t = 43. Number, type, class and range derive from t and so match the earlier
    // record's, while rate and volume derive from i.
    const int t = k == 1 ? i - 6 : k == 2 ? i - 9 : i;
    // Record 19,999 falls at 13:29:59; the product stays well within int for the 20,200 records
    // reached below.
    time.push_back(9 * 3600 + i * 16200 / 20000);
    rate.push_back(16850 + (i * 37) % 200 - 100);
    vol.push_back(1 + (i * 13) % 50);
    no.push_back(t + 1);
    type.push_back(1 + (t * 7) % 5);
    cls.push_back(1 + (t / 3) % 2);
    range.push_back(1 + (t * 13) % 40);
    kind.push_back(k);
  }
  int Count() const { return static_cast<int>(time.size()); }
  CChequeRateSeries::FieldFn Fn() const {
    // The function reads this object's vectors when called, so it must not outlive the Records,
    // and i must be below Count().
    return [this](int i, int f) {
      const size_t k = static_cast<size_t>(i);
      switch (f) {
        case 47: return time[k];
        case 48: return rate[k];
        case 51: return vol[k];
        case 220: return no[k];
        case 221: return type[k];
        case 222: return cls[k];
        case 223: return range[k];
        case 224: return kind[k];
        default: return static_cast<int>(0x80000000);
      }
    };
  }
};

// <chrono> does not build with the program's execution character set.
double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}
double Ms(double start) { return NowMs() - start; }

void BM_NewRecord(benchmark::State& state) {
  Records r;
  for (int i = 0; i < 20000; i++) r.Add(i);
  CRateFilter filter;
  CChequeRateSeries series;
  for (auto _ : state) {
    // Added before the clock starts, so g_newRecordMs holds the rebuild alone, while the library's
    // own time covers the whole pass.
    r.Add(r.Count());
    const double start = NowMs();
    series.LoadMarks(r.Count(), r.Fn());
    series.Build(r.Count(), r.Fn(), &filter);
    g_newRecordMs.push_back(Ms(start));
    benchmark::DoNotOptimize(series.m_arMinuteRate.data());
  }
}
BENCHMARK(BM_NewRecord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_FilterChange(benchmark::State& state) {
  Records r;
  for (int i = 0; i < 20000; i++) r.Add(i);
  CChequeRateSeries series;
  // The records stay fixed here, so the marks are loaded once, outside the timed loop.
  series.LoadMarks(r.Count(), r.Fn());
  const char* texts[] = {"10,1,30-1,2,3,4-1,2", "10-1,2,3,4,5-2", "10,5,20-1,3,5-1,2"};
  int n = 0;
  for (auto _ : state) {
    const double start = NowMs();
    CRateFilter filter;
    // The three texts take turns, so each pass parses a different filter from the one before.
    filter.Parse(texts[n++ % 3]);
    series.Build(r.Count(), r.Fn(), &filter);
    g_filterMs.push_back(Ms(start));
    benchmark::DoNotOptimize(series.m_arMinuteRate.data());
  }
}
BENCHMARK(BM_FilterChange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The samples exist only after the benchmarks have run; the bars are 5 and 20 ms.
  PrintAgainstBar("cheque rate, 20,000 records: a new record (marks and series rebuilt)", g_newRecordMs, 5);
  PrintAgainstBar("cheque rate, 20,000 records: a filter change (parsed, series rebuilt)", g_filterMs, 20);
  return 0;
}
