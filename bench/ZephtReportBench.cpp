// The terminal's report grid with 10,000 records of 12 columns on the headless
// display: Populate (rows rebuilt and sorted by one column), a full repaint of
// a 900 x 600 grid in the program's header look, and a one-row scroll painted
// at once. Bars: 50 ms, 8 ms and 4 ms.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MedianReporter.h"
#include "ZephtReportCtrl.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kColumns = 12;

struct Grid {
  CWnd owner;
  CZephtReportCtrl* report = nullptr;
  Grid() {
    owner.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, 0, 0, 920, 620, NULL, NULL);
    report = new CZephtReportCtrl;
    report->CreateCtrl(&owner, 1, CRect(0, 0, 900, 600));
    std::vector<ZephtReportColDef> table;
    table.push_back({RUNTIME_CLASS(CZephtRepColCheck), 0, 0, 36, 0, 0, DT_VCENTER | DT_LEFT, 1, 1, 0});
    for (int c = 1; c < kColumns; c++)
      table.push_back({RUNTIME_CLASS(CZephtReportCol), c, 0, 72, -1, 1, DT_VCENTER | DT_RIGHT, 0, 1, 1});
    BuildZephtReportColumns(report, table.data(), (int)table.size());
    for (int c = 0; c < kColumns; c++) {
      CString caption;
      caption.Format("Col %d", c);
      report->GetColumns()->GetAt(c)->SetCaption(caption);
    }
    for (int r = 0; r < kRecords; r++) {
      auto* rec = new CXTPReportRecord;
      auto* check = new CXTPReportRecordItem;
      check->HasCheckbox(TRUE);
      check->SetChecked(r % 3 == 0);
      rec->AddItem(check);
      for (int c = 1; c < kColumns; c++) {
        if (c % 2 == 0) {
          CString s;
          s.Format("%05d-%d", (r * 7919) % kRecords, c);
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
  ~Grid() {
    delete report;
    owner.DestroyWindow();
  }
  void Repaint() { report->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW); }
};

Grid* g_grid = nullptr;

void BM_Populate(benchmark::State& state) {
  for (auto _ : state) g_grid->report->Populate();
  g_grid->Repaint();
}
BENCHMARK(BM_Populate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRepaint(benchmark::State& state) {
  for (auto _ : state) g_grid->Repaint();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneRowScroll(benchmark::State& state) {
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

}  // namespace

int main(int argc, char** argv) {
  setenv("ZEPH_DISPLAY", "headless", 1);  // before the first window
  std::vector<char*> args(argv, argv + argc);
  char reps[] = "--benchmark_repetitions=5";
  bool given = false;
  for (int i = 1; i < argc; ++i) given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  if (!given) args.insert(args.begin() + 1, reps);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  g_grid = new Grid;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    const char* what;
    double bar;
  } bars[] = {{"BM_Populate", "Populate 10,000 x 12", 50}, {"BM_FullRepaint", "full repaint", 8},
              {"BM_OneRowScroll", "one-row scroll", 4}};
  std::printf("\n");
  for (const auto& b : bars) {
    auto it = reporter.medians.find(b.name);
    if (it == reporter.medians.end()) continue;
    std::printf("%s: median %.2f ms, bar %.0f ms: %s\n", b.what, it->second, b.bar, it->second < b.bar ? "met" : "MISSED");
  }
  delete g_grid;
  ReleaseSharedReportObjects();
  benchmark::Shutdown();
  return 0;
}
