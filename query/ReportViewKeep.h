#pragma once
// The user's place in a report grid (its top, focused and selected rows) by
// what the rows show rather than by row number, so that a list rebuilt from
// a new answer finds them again wherever they moved.
#include <afxwin.h>

#include <functional>
#include <utility>
#include <vector>

class CXTPReportControl;

struct CReportViewKeep {
  using Key = std::pair<CString, int>;  // what the row shows, and its leg or level
  bool bHave = false;      // the grid showed rows
  bool bTopRecord = true;  // the top row follows its record (else it keeps its row number)
  int nTop = 0;
  Key top, focused;
  std::vector<Key> selected;
};

// The key of a grid row by its index; an empty text: a row of no record.
using ReportRowKeyFn = std::function<CReportViewKeep::Key(int nRow)>;

// The grid's place, read before its rows change.
CReportViewKeep KeepReportView(CXTPReportControl* pGrid, const ReportRowKeyFn& keyOf, bool bTopRecord);
// The place again on the new rows (nRows of them): a key no longer shown is
// gone; a list at its top stays at its top, so what comes in first shows.
void RestoreReportView(CXTPReportControl* pGrid, int nRows, const ReportRowKeyFn& keyOf, const CReportViewKeep& keep);
