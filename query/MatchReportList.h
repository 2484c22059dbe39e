#pragma once
// Single execution lines read as the pane's strip shows them.
#include <afxwin.h>

#include <vector>

#include "MatchReportItem.h"
#include "MatchReportItemList.h"
#include "MatchReportRec.h"

// One execution line read alone, as the pane's strip shows it (a two-leg
// futures line is one row).
class CMatchReportStore {
 public:
  // FALSE for a row that is not an execution line.
  static BOOL ParseLine(LPCSTR lpszLine, CMatchReportRec& out);
  static BOOL ParseItem(LPCSTR lpszLine, LPCSTR lpszSource, int nIndex, CMatchReportItem& out);
};
