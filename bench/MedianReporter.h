// Console reporter that also keeps the median of each benchmark's repetitions,
// so a bench can print its figure against its bar after the runs.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> medians;
};

// The medians and, beside them, the slowest repetition of each benchmark.
class MedianMaxReporter : public MedianReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    MedianReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) {
        double& m = maxima[r.run_name.function_name];
        m = std::max(m, r.GetAdjustedRealTime());
      }
  }
  std::map<std::string, double> maxima;
};

// Initializes the library with 'repetitions' unless the command line names its own,
// so the medians above exist.
inline void InitializeWithRepetitions(int argc, char** argv, int repetitions) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) args.insert(args.begin() + 1, reps.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
}

// The median of figures measured by hand; 0 for none.
inline double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A figure measured by hand (in unit per run, milliseconds unless named)
// against its bar: the median and the maximum.
inline void PrintAgainstBar(const char* what, std::vector<double> v, double bar, const char* unit = "ms") {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  const double median = v[v.size() / 2];
  std::printf("%s: median %.2f %s, maximum %.2f %s, bar %.0f %s: %s\n", what, median, unit, v.back(), unit, bar, unit,
              median < bar ? "met" : "MISSED");
}

// A benchmark's median and slowest repetition against its bar (nothing when it did not run).
inline void PrintAgainstBar(MedianMaxReporter& reporter, const std::string& name, double limit, const char* unit) {
  const auto m = reporter.medians.find(name);
  if (m == reporter.medians.end()) return;
  std::printf("%s: median %.3f %s, slowest %.3f %s, bar %.0f %s: %s\n", name.c_str(), m->second, unit,
              reporter.maxima[name], unit, limit, unit, m->second < limit ? "met" : "MISSED");
}

// Figures measured by hand (one per iteration, in unit) against their bar:
// the median, the 99th percentile and the slowest.
inline void PrintPercentilesAgainstBar(const char* what, std::vector<double> v, double bar, const char* unit = "ms") {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  const double median = v[v.size() / 2], p99 = v[std::min(v.size() - 1, v.size() * 99 / 100)];
  std::printf("%s: median %.3f %s, p99 %.3f, max %.3f (bar %g %s): %s\n", what, median, unit, p99, v.back(), bar,
              unit, median < bar ? "met" : "MISSED");
  std::fflush(stdout);  // before a sanitizer's exit can drop it
}

// A benchmark's bar: its name, what it measures and the bar in milliseconds.
struct BenchBar {
  const char* name;
  const char* what;
  double bar;
};

// Each measured benchmark's median and maximum against its bar.
inline void PrintBars(MedianMaxReporter& reporter, std::initializer_list<BenchBar> bars) {
  std::printf("\n");
  for (const BenchBar& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.2f ms (max %.2f), bar %.0f ms: %s\n", b.what, it->second, reporter.maxima[b.name], b.bar,
                it->second < b.bar ? "met" : "MISSED");
  }
}
