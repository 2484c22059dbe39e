// The terminal's report grid with 10,000 records of 12 columns (or as many as
// the command line gives) on the headless display: Populate (rows rebuilt and
// sorted by one column), a full repaint of a 900 x 600 grid in the program's
// header look, and a one-row scroll painted at once. Bars: 50 ms (150 ms at
// 100,000 records), 8 ms and 4 ms.
#include "ReportBenchGrid.h"
#include "ZephtReportCtrl.h"

namespace {

using report_bench::kColumns;

struct ZephtGrid : report_bench::Grid {
  ZephtGrid() {
    auto* grid = new CZephtReportCtrl;
    report = grid;
    grid->CreateCtrl(&owner, 1, CRect(0, 0, 900, 600));
    std::vector<ZephtReportColDef> table;
    table.push_back({RUNTIME_CLASS(CZephtRepColCheck), 0, 0, 36, 0, 0, DT_VCENTER | DT_LEFT, 1, 1, 0});
    for (int c = 1; c < kColumns; c++)
      table.push_back({RUNTIME_CLASS(CZephtReportCol), c, 0, 72, -1, 1, DT_VCENTER | DT_RIGHT, 0, 1, 1});
    BuildZephtReportColumns(grid, table.data(), (int)table.size());
    for (int c = 0; c < kColumns; c++) {
      CString caption;
      caption.Format("Col %d", c);
      grid->GetColumns()->GetAt(c)->SetCaption(caption);
    }
    // Column 0 is the check box column.
    Fill(1, [](CXTPReportRecord* rec, int r) {
      auto* check = new CXTPReportRecordItem;
      check->HasCheckbox(TRUE);
      check->SetChecked(r % 3 == 0);
      rec->AddItem(check);
    });
  }
};

}  // namespace

int main(int argc, char** argv) {
  return report_bench::RunReportBench(argc, argv, []() -> report_bench::Grid* { return new ZephtGrid; },
                                      ReleaseSharedReportObjects);
}
