/*
 * Takes down what a grid shows at its top, focus and selection, and finds the same records again
 * after the rows were rebuilt. The keep has to be read while the old rows still stand, and
 * restored with a key function that answers for the new ones. A grid without rows gives a keep
 * that restores nothing.
 */
#include "ReportViewKeep.h"

#include <XTPReportControl.h>
#include <XTPReportRow.h>

CReportViewKeep KeepReportView(CXTPReportControl* pGrid, const ReportRowKeyFn& keyOf, bool bTopRecord) {
  CReportViewKeep keep;
  keep.bTopRecord = bTopRecord;
  if (!pGrid || !pGrid->GetSafeHwnd() || !pGrid->GetRows() || pGrid->GetRows()->GetCount() == 0) return keep;
  keep.bHave = true;
  keep.nTop = pGrid->GetTopRowIndex();
  keep.top = keyOf(keep.nTop);
  if (CXTPReportRow* f = pGrid->GetFocusedRow()) keep.focused = keyOf(f->GetIndex());
  CXTPReportSelectedRows* sel = pGrid->GetSelectedRows();
  for (int i = 0; sel && i < sel->GetCount(); ++i) keep.selected.push_back(keyOf(sel->GetAt(i)->GetIndex()));
  return keep;
}

void RestoreReportView(CXTPReportControl* pGrid, int nRows, const ReportRowKeyFn& keyOf, const CReportViewKeep& keep) {
  if (!keep.bHave || !pGrid || !pGrid->GetSafeHwnd()) return;
  // The rows kept, where they are now.
  std::vector<const CReportViewKeep::Key*> wanted{&keep.top, &keep.focused};
  for (const CReportViewKeep::Key& k : keep.selected) wanted.push_back(&k);
  std::vector<int> at(wanted.size(), -1);
  size_t left = 0;
  // Counts the keys still to be found so the scan can stop early. An empty key is not counted and
  // stays at -1; a row both focused and selected counts twice and is found twice.
  for (const auto* k : wanted) left += k->first.IsEmpty() ? 0 : 1;
  for (int r = 0; r < nRows && left > 0; ++r) {
    const CReportViewKeep::Key key = keyOf(r);
    if (key.first.IsEmpty()) continue;
    for (size_t i = 0; i < wanted.size(); ++i)
      if (at[i] < 0 && *wanted[i] == key) {
        at[i] = r;
        --left;
      }
  }
  CXTPReportRows* rows = pGrid->GetRows();
  pGrid->SetFocusedRow(at[1] >= 0 ? rows->GetAt(at[1]) : nullptr, FALSE, TRUE);
  CXTPReportSelectedRows* sel = pGrid->GetSelectedRows();
  sel->Clear();
  for (size_t i = 2; i < wanted.size(); ++i)
    if (at[i] >= 0) rows->GetAt(at[i])->SetSelected(TRUE);
  // Further down the record at the top stays there.
  int top = keep.nTop;
  // If two rows came in above it, the record at top row 3 is found at 5 and row 5 becomes the top;
  // a record no longer listed gives row 0.
  if (keep.bTopRecord && keep.nTop > 0) top = at[0] >= 0 ? at[0] : 0;
  pGrid->SetTopRow(top);
  pGrid->RedrawControl();
}
