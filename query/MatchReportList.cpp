/*
 * Reads a single execution line by wrapping it in a one-row message for ReadMatchReportLines, so a
 * lone line follows the same rules as a whole message.
 */
#include "MatchReportList.h"

#include <algorithm>

#include "MsgSymbolLines.h"

// ---------------------------------------------------------------- the store

BOOL CMatchReportStore::ParseItem(LPCSTR lpszLine, LPCSTR lpszSource, int nIndex, CMatchReportItem& out) {
  CMsgSymbolLines set;
  set.strMsgID = lpszSource ? lpszSource : "";
  // Empty rows pad the front so that the line stands at its own index: nIndex 2 gives two empty
  // rows, then the line. A negative index counts as 0.
  set.rows.assign(static_cast<size_t>(std::max(nIndex, 0)), CString());
  set.rows.push_back(lpszLine ? lpszLine : "");
  set.nFirstChanged = std::max(nIndex, 0);
  set.nChangedCount = 1;
  std::vector<CMatchReportItem> items;
  ReadMatchReportLines(set, TRUE, items);
  if (items.empty()) return FALSE;
  out = items.front();
  return TRUE;
}

BOOL CMatchReportStore::ParseLine(LPCSTR lpszLine, CMatchReportRec& out) {
  CMatchReportItem item;
  if (!ParseItem(lpszLine, "", 0, item)) return FALSE;
  out = CMatchReportRec::FromItem(item);
  return TRUE;
}
