// Stand-in bodies of the board's sorting, symbol and list messages, menus
// and column commands that the board's core calls, until QuotePaneSort.cpp,
// QuotePaneLinks.cpp, QuotePaneMenus.cpp and QuotePaneColumns.cpp give the
// real ones; those files' author deletes this file as they land. The
// stand-ins keep list order and reopen the list.
#include "QuotePaneWnd.h"

// The empty map part hands every message straight on to CPaneWnd's map. ReloadList drives the
// rest: it opens the list, rebuilds the rows in list order, marks the quote buffer stale and
// subscribes the window again. The look-ups trust m_nRowCount as the bound of m_vecRows, so both
// must change together.
BEGIN_QUOTEPANE_MAP_PART(GetSortMessageMap)
END_QUOTEPANE_MAP_PART(CPaneWnd::GetThisMessageMap)

CQuoteModeData* CQuotePaneWnd::GetQuoteModeData() { return dynamic_cast<CQuoteModeData*>(GetModeDataOfKind(kKind)); }

void CQuotePaneWnd::ShowRowMenu(const CQuoteRowMenuReq*) {}

BOOL CQuotePaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CQuotePaneWnd::GetCurrentSymbol(CString* pSymbol) {
  // The bounds test must come before the indexing below, since the cursor row can be negative.
  if (!pSymbol || m_nCursorRow < 0 || m_nCursorRow >= m_nRowCount) return FALSE;
  const CQuoteRowRec& r = m_vecRows[static_cast<size_t>(m_nCursorRow)];
  if (!r.IsSymbolRow()) return FALSE;
  *pSymbol = r.strID;
  return TRUE;
}

CListID* CQuotePaneWnd::GetSymbolSource() { return m_pStockList ? &m_pStockList->GetListID() : nullptr; }

BOOL CQuotePaneWnd::IsToolKeyMessage(const MSG*) { return FALSE; }

// The result is only 1 or 0; the row that was found is dropped.
INT_PTR CQuotePaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) {
  int row = -1;
  return FindSymbolRow(lpszSymbol, row) ? 1 : 0;
}

void CQuotePaneWnd::RebuildRows(BOOL) {
  BuildRows();
  m_nRowCount = static_cast<int>(m_vecRows.size());
  SortByListOrder();
}

// With null pData the rows are still put in order, but the tiles are not handed them.
void CQuotePaneWnd::SortRowsLocally(int, CQuoteModeData* pData) {
  SortByListOrder();
  if (pData) HandRowsToTiles(pData);
}

void CQuotePaneWnd::ReloadList(BOOL, BOOL, BOOL) {
  CQuoteModeData* p = GetQuoteModeData();
  if (!p) return;
  OpenListAndColumnSet();
  RebuildRows(FALSE);
  m_bQuoteBufStale = 1;
  ApplyGridSettings(0);
  SubscribeWindow(p->GetScreenStart(), FALSE);
  InvalidateTiles(0);
}

// Captions are skipped, case is ignored and the first match wins: for a caption, ABC, abc, asking
// for "abc" gives row 1. On FALSE nRow keeps its old value.
BOOL CQuotePaneWnd::FindSymbolRow(LPCSTR lpszSymbolID, int& nRow) {
  if (!lpszSymbolID) return FALSE;
  for (int i = 0; i < m_nRowCount; i++)
    if (m_vecRows[static_cast<size_t>(i)].IsSymbolRow() && m_vecRows[static_cast<size_t>(i)].strID.CompareNoCase(lpszSymbolID) == 0) {
      nRow = i;
      return TRUE;
    }
  return FALSE;
}

void CQuotePaneWnd::CommitSelection(BOOL, BOOL) {}

int CQuotePaneWnd::MarkPageModified(int nLevel) {
  SetDocModified(nLevel, 1, 0);
  return 0;
}

void CQuotePaneWnd::CreateSortProgressDlg() {}
void CQuotePaneWnd::DeleteSortProgressDlg() {}
void CQuotePaneWnd::ShowSortProgressDlg() {}
void CQuotePaneWnd::CloseSortProgressDlg() {}
void CQuotePaneWnd::UpdateSortProgressDlg(int, int) {}
void CQuotePaneWnd::AbortBackProcJob() {}
