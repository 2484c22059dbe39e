// The report control with 10,000 records of 12 columns (or as many as the
// command line gives) on the headless display: Populate (rows rebuilt and
// sorted by one column), a full repaint of a 900 x 600 control, and a one-row
// scroll painted at once. Bars: 50 ms (150 ms at 100,000 records), 8 ms and 4 ms.
#include "ReportBenchGrid.h"

namespace {

using report_bench::kColumns;

struct ToolkitGrid : report_bench::Grid {
  ToolkitGrid() {
    report = new CXTPReportControl;
    report->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &owner, 1);
    report->GetReportHeader()->SetAutoColumnSizing(FALSE);
    for (int c = 0; c < kColumns; c++) {
      CString caption;
      caption.Format("Col %d", c);
      report->AddColumn(new CXTPReportColumn(c, caption, 90));
    }
    Fill(0, [](CXTPReportRecord*, int) {});
  }
};

}  // namespace

int main(int argc, char** argv) {
  return report_bench::RunReportBench(argc, argv, []() -> report_bench::Grid* { return new ToolkitGrid; }, nullptr);
}
