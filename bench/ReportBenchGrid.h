// What the report-grid benches share: the owner window and the records of the
// grid, the three timed runs (Populate, a full repaint, a one-row scroll) and
// the main that prints each median against its bar. A bench includes this in
// its one source file, makes its control in a Grid of its own and hands
// RunReportBench the maker. A number on the command line sets the record
// count (10,000 unless given).
#pragma once
#include <benchmark/benchmark.h>
#include <windows.h>

#include <XTPReportControl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MedianReporter.h"

namespace report_bench {

constexpr int kColumns = 12;
inline int g_records = 10000;

struct Grid {
  CWnd owner;
  CXTPReportControl* report = nullptr;
  Grid() { owner.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 920, 620, NULL, NULL); }
  virtual ~Grid() {
    delete report;
    owner.DestroyWindow();
  }
  // Adds the records: lead(rec, r) puts a record's first items, then text in
  // the even and numbers in the odd columns from nFirst on. Sorts by column 1,
  // populates and paints once.
  template <class Lead>
  void Fill(int nFirst, Lead lead) {
    for (int r = 0; r < g_records; r++) {
      auto* rec = new CXTPReportRecord;
      lead(rec, r);
      for (int c = nFirst; c < kColumns; c++) {
        if (c % 2 == 0) {
          CString s;
          s.Format("%05d-%d", (r * 7919) % g_records, c);
          rec->AddItem(new CXTPReportRecordItemText(s));
        } else {
          rec->AddItem(new CXTPReportRecordItemNumber((r * 31 % 977) + c * 0.25, "%.2f"));
        }
      }
      report->AddRecord(rec);
    }
    report->GetColumns()->SetSortColumn(report->GetColumns()->Find(1), TRUE);
    report->Populate();
    Repaint();
  }
  void Repaint() { report->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
};

inline Grid* g_grid = nullptr;

inline void BM_Populate(benchmark::State& state) {
  for (auto _ : state) g_grid->report->Populate();
  g_grid->Repaint();
}
BENCHMARK(BM_Populate)->Unit(benchmark::kMillisecond)->UseRealTime();

inline void BM_FullRepaint(benchmark::State& state) {
  for (auto _ : state) g_grid->Repaint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

inline void BM_OneRowScroll(benchmark::State& state) {
  int step = 1;
  for (auto _ : state) {
    int top = g_grid->report->GetTopRowIndex();
    if (top >= 5000) step = -1;
    if (top <= 0) step = 1;
    g_grid->report->SendMessage(WM_VSCROLL, step > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
    g_grid->report->UpdateWindow();
  }
}
BENCHMARK(BM_OneRowScroll)->Unit(benchmark::kMillisecond)->UseRealTime();

// Five repetitions unless the command line says otherwise; fnRelease (may be
// null) runs after the grid is gone.
inline int RunReportBench(int argc, char** argv, Grid* (*fnMake)(), void (*fnRelease)()) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  std::vector<char*> args;
  for (int i = 0; i < argc; i++) {
    if (i > 0 && argv[i][0] != '-' && std::atoi(argv[i]) > 0)
      g_records = std::atoi(argv[i]);
    else
      args.push_back(argv[i]);
  }
  InitializeWithRepetitions(static_cast<int>(args.size()), args.data(), 5);
  g_grid = fnMake();
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Populate's bar grows with the records (none set past 100,000); painting
  // shows one screen whatever the count.
  const double populateBar = g_records <= 10000 ? 50 : g_records <= 100000 ? 150 : 0;
  char populate[64];
  std::snprintf(populate, sizeof(populate), "Populate %d x %d", g_records, kColumns);
  const struct {
    const char* name;
    const char* what;
    double bar;
  } bars[] = {{"BM_Populate", populate, populateBar}, {"BM_FullRepaint", "full repaint", 8},
              {"BM_OneRowScroll", "one-row scroll", 4}};
  std::printf("\n");
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    if (b.bar > 0)
      std::printf("%s: median %.2f ms, bar %.0f ms: %s\n", b.what, it->second, b.bar,
                  it->second < b.bar ? "met" : "MISSED");
    else
      std::printf("%s: median %.2f ms\n", b.what, it->second);
  }
  delete g_grid;
  if (fnRelease) fnRelease();
  benchmark::Shutdown();
  return 0;
}

}  // namespace report_bench
