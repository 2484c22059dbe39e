// The quote board in the page's symbol linking: the messages that select a
// symbol (1537), take a list or a shared sort state (1538) or a list's text
// form (1544), the list reload, the look-up of a symbol's row, and writing
// the cursor back to the settings and the linked panes.
#include <ListID.h>
#include <StockList.h>

#include <algorithm>
#include <cstring>

#include "PageLayout.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "QuoteBoardText.h"
#include "QuotePaneWnd.h"
#include "StockMgr.h"
#include "ZephLog.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

}  // namespace

CQuoteModeData* CQuotePaneWnd::GetQuoteModeData() { return dynamic_cast<CQuoteModeData*>(GetModeDataOfKind(kKind)); }

BOOL CQuotePaneWnd::IsToolKeyMessage(const MSG*) { return FALSE; }

CListID* CQuotePaneWnd::GetSymbolSource() { return m_pStockList ? &m_pStockList->GetListID() : nullptr; }

INT_PTR CQuotePaneWnd::FindPaneForSymbol(LPCSTR lpszSymbol) { return IsSymbolInList(lpszSymbol) ? 1 : 0; }

BOOL CQuotePaneWnd::IsWarrantPage() {
  CPageViewWnd* pView = GetPageView();
  CPageLayout* pLayout = pView ? pView->GetActivePageLayout() : nullptr;
  return pLayout && pLayout->HasWarrantRule();
}

// ---- 1537: select a symbol

LRESULT CQuotePaneWnd::OnSetSymbolMsg(WPARAM wParam, LPARAM) {
  CRect rc;
  GetClientRect(&rc);
  LPCSTR lpszSymbol = reinterpret_cast<LPCSTR>(wParam);
  CQuoteModeData* pData = GetQuoteModeData();
  if (!lpszSymbol || !pData) return 0;
  CListID* pList = GetModeDataList(pData, 1);
  if (!pList || pList->GetType() == 5 || pData->GetLockSymbol()) return 0;
  const CString strSymbol(lpszSymbol);
  if (m_vecGrids.empty() || strSymbol.IsEmpty()) return 0;
  const int height = rc.Height() - GetHeaderBarHeight();
  const int V = GetVisibleRowCount();
  int row = -1;
  if (!FindSymbolRow(strSymbol, row)) return 0;
  m_nCursorRow = m_nPrevCursorRow = row;
  const int first = pData->GetScreenStart();
  if (row < first || row >= first + V) ShowCursorPage();
  m_nCursorTile = GetCursorTile(height);
  if (m_nCursorTile < 0) m_nCursorRow = m_nPrevCursorRow = m_nCursorTile = 0;
  CQuoteGridWnd* pTile = m_vecGrids[static_cast<size_t>(m_nCursorTile)];
  SelectRowInTile(m_nCursorRow - pTile->GetFirstRow(), kIdFirstTile + m_nCursorTile);
  CommitSelection(TRUE, FALSE);
  return 0;
}

// ---- 1538: take a list, or a shared sort state

BOOL CQuotePaneWnd::FindSelectedGroup(int nKind, LPCSTR lpszGroup, int* pPos) {
  if (pPos) *pPos = -1;
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return FALSE;
  CUIntArray& selected = pData->GetSelectedGroupArray();
  CUIntArray& types = pData->GetGroupTypeArray();
  CStringArray& ids = pData->GetGroupIDArray();
  for (INT_PTR p = 0; p < selected.GetSize(); p++) {
    const INT_PTR g = static_cast<INT_PTR>(selected[p]);
    if (g < 0 || g >= ids.GetSize() || g >= types.GetSize()) continue;
    const int kind = static_cast<int>(types[g]);
    if (kind != nKind) continue;
    if (kind != 1 && kind != 6 && ids[g].CompareNoCase(lpszGroup ? lpszGroup : "") != 0) continue;
    if (pPos) *pPos = static_cast<int>(p);
    return TRUE;
  }
  return FALSE;
}

LRESULT CQuotePaneWnd::OnSetSymbolListMsg(WPARAM wParam, LPARAM lParam) {
  if (lParam) {
    const CString strSort(reinterpret_cast<LPCSTR>(lParam));
    if (!strSort.IsEmpty()) {
      ApplySortState(strSort);
      return 1;
    }
  }
  auto* pNew = reinterpret_cast<CListID*>(wParam);
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pNew || !pData || pData->GetLockSymbol()) return 0;
  CListID* pCurrent = GetModeDataList(pData, 1);
  if (!pCurrent) return 0;
  if (pData->GetSelectedGroupArray().GetSize() > 0) {
    const CString id = pNew->GetID();
    const int comma = id.Find(',');
    const CString group = comma < 0 ? id : id.Left(comma);
    if (!FindSelectedGroup(pNew->GetType(), group, nullptr) && m_cboGroup.GetSafeHwnd() &&
        m_cboGroup.GetCount() > 0)
      return 0;
  }
  if (pData->IsLockGroup() && pNew->GetType() != 5) {
    if (!pNew->IsEqualGroup(*pCurrent)) return 1;
  } else if (pNew->GetType() != 5 && pNew->GetID() == pCurrent->GetID() && pNew->GetType() == pCurrent->GetType()) {
    return 1;
  }
  const CListID taken(pNew->GetType(), pNew->GetID());
  pData->SetSymbolList(taken);
  RefillGroupSelector();
  ReloadList(TRUE, TRUE, TRUE);
  MarkPageModified(1);
  RefillListSelector();
  return 1;
}

void CQuotePaneWnd::ApplySortState(LPCSTR lpszText) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !lpszText || !*lpszText) return;
  quoteboard::SortStateText st;
  if (!quoteboard::ParseSortStateText(lpszText, st)) {
    Log()(64).Write("CQuotePaneWnd: a sort state text that does not read is ignored");
    return;
  }
  CUIntArray inList, idx;
  for (UINT r : st.order) {
    inList.Add(r);
    idx.Add(r);  // the text carries row ids only: each is the symbol index of a plain list
  }
  // Nothing new: the same order, column and state.
  CUIntArray& storedInList = pData->GetSortIdxInListArray();
  bool same = storedInList.GetSize() == inList.GetSize() && m_nSortState == st.nSortState &&
              m_nSortField == st.nSortColumn;
  for (INT_PTR i = 0; same && i < inList.GetSize(); i++) same = storedInList[i] == inList[i];
  if (same) return;
  // The order must be one of this board's rows; one that is not changes nothing.
  if (!RestoreStoredOrder(inList, idx)) return;

  m_nSortState = st.nSortState;
  m_nSortField = st.nSortColumn;
  pData->SetSort(m_nSortField, m_nSortState);
  if (st.nScreenStart >= 0) pData->SetScreenStart(st.nScreenStart);
  pData->GetSortIdxInListArray().Copy(inList);
  pData->GetSortIdxArray().Copy(idx);
  CString active;
  pData->GetActiveSymbol(active);
  if (!st.strSymbol.IsEmpty() && active.CompareNoCase(st.strSymbol) != 0) pData->SetActiveSymbol(st.strSymbol, 1, 0);
  FindCursorRow();
  CRect rc;
  GetClientRect(&rc);
  if (!rc.IsRectEmpty()) {
    pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), rc.Height() - GetHeaderBarHeight()));
    m_nCursorTile = GetCursorTile(rc.Height() - GetHeaderBarHeight());
    if (m_wndScrollBar.GetSafeHwnd()) m_wndScrollBar.SetScrollPos(pData->GetScreenStart(), TRUE);
  }
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  HandRowsToTiles(pData);
  for (CQuoteGridWnd* t : m_vecGrids) t->SetSortState(m_nSortField, m_nSortState);
  InvalidateTiles(0);
}

// ---- 1544: a list's text form

LRESULT CQuotePaneWnd::OnSyncValueMsg(WPARAM wParam, LPARAM) {
  CQuoteModeData* pData = GetQuoteModeData();
  LPCSTR lpszText = reinterpret_cast<LPCSTR>(wParam);
  if (!lpszText || !pData) return 0;
  CListID id;
  if (!id.FromString(lpszText)) return 0;
  pData->SetSymbolList(id);
  ReloadList(TRUE, TRUE, TRUE);
  return 0;
}

// ---- the list and the cursor

void CQuotePaneWnd::ReloadList(BOOL bResetSort, BOOL bSyncLinked, BOOL bApplySortField) {
  CRect rc;
  GetClientRect(&rc);
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  StopTileTimers();
  m_nWidthTick = 2;
  m_bWidthsPending = 1;
  BOOL bOut = TRUE;
  OpenSymbolList(&bOut, TRUE);
  pData->SetGridAlign(1);
  if (bResetSort) pData->SetSort(-1, 0);
  if (bResetSort) {
    m_nSortField = -1;
    m_nSortState = 0;
  }
  RebuildRows(bApplySortField ? FALSE : TRUE);
  m_nRowCount = static_cast<int>(m_vecRows.size());
  if (bResetSort) {
    m_nCursorRow = m_nPrevCursorRow = 0;
  } else {
    CString active;
    int row = -1;
    pData->GetActiveSymbol(active);
    m_nCursorRow = m_nPrevCursorRow = FindSymbolRow(active, row) ? row : 0;
  }
  SkipSubTitleRows(TRUE);
  m_nPrevCursorRow = m_nCursorRow;
  if (bResetSort) {
    pData->SetScreenStart(0);
    m_nCursorTile = 0;
  }
  m_bQuoteBufStale = 1;
  BuildReferenceList();
  FillRefTable(0, FALSE);
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetSortState(m_nSortField, m_nSortState);
    t->SetColumnPage(m_nColumnPage);
    t->SetStockList(m_pStockList);
  }
  HandRowsToTiles(pData);
  SetTilesScrollMode(pData->GetGridAlign());
  RecalcLayout(rc.Width(), rc.Height(), 0);
  StartCueTimers();
  InvalidateTiles(0);
  Invalidate(FALSE);
  CPageViewWnd* pView = GetPageView();
  CommitSelection(TRUE, bSyncLinked && !(pView && pView->IsLinkMode()));
  if (CListID* pList = GetModeDataList(pData, 1)) pData->ResolveSymbolList(pList);
  UpdateColumnPagingButtons();
  RefreshFrameTabs();
}

int CQuotePaneWnd::OpenSymbolList(BOOL* pOut, BOOL bOpen) {
  if (pOut) *pOut = TRUE;
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return 0;
  ReplaceList(nullptr);
  CListID* pID = GetModeDataList(pData, 1);
  auto& fnMgr = GetModeDataHooks().fnStockMgr;
  IStockMgr* pMgr = fnMgr ? fnMgr() : nullptr;
  if (!pMgr || !pID || !bOpen) return 0;
  CStockList* pNew = nullptr;
  const BOOL ok = pMgr->CreateSymbolList(pID, &pNew, 0);
  ReplaceList(ok ? pNew : nullptr);
  return ok;
}

BOOL CQuotePaneWnd::FindSymbolRow(LPCSTR lpszSymbolID, int& nRow) {
  if (!GetQuoteModeData()) return FALSE;
  nRow = -1;
  if (!m_pStockList || !lpszSymbolID || !*lpszSymbolID) return FALSE;
  char id[CStockList::kMaxIDLength + 1];
  for (int i = 0; i < m_nRowCount && i < static_cast<int>(m_vecRows.size()); i++) {
    const int idx = m_vecRows[static_cast<size_t>(i)].nIndex;
    if (idx < 0 || idx >= kSubTitleBase) continue;
    if (m_pStockList->GetSymbolIDBuf(idx, id) > 0 && std::strcmp(id, lpszSymbolID) == 0) {
      nRow = i;
      return TRUE;
    }
  }
  return FALSE;
}

void CQuotePaneWnd::StoreActiveSymbol(int nRow) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!m_pStockList || !pData) return;
  CString active;
  pData->GetActiveSymbol(active);
  const int entries = m_pStockList->GetCount();
  CListID* pList = GetModeDataList(pData, 1);
  if (pList && pList->GetType() == 5 && entries == 0) {
    pData->SetActiveSymbol("", 1, 0);
    return;
  }
  if (entries <= 0 || nRow < 0 || nRow >= static_cast<int>(m_vecRows.size())) return;
  const int idx = m_vecRows[static_cast<size_t>(nRow)].nIndex;
  if (idx < 0 || idx >= entries) return;
  CString id;
  m_pStockList->GetSymbolID(idx, id);
  if (id != active) pData->SetActiveSymbol(id, 1, 0);
}

void CQuotePaneWnd::CommitSelection(BOOL bMarkModified, BOOL bSyncLinked) {
  SkipSubTitleRows(m_nCursorRow >= m_nPrevCursorRow);
  StoreActiveSymbol(m_nCursorRow);
  if (bMarkModified) MarkPageModified(1);
  CQuoteModeData* pData = GetQuoteModeData();
  if (bSyncLinked && pData && pData->m_nShowCursor == 0) SyncSymbol("");
}

int CQuotePaneWnd::MarkPageModified(int nLevel) {
  if (!GetPaneFrame()) return 0;
  SetDocModified(nLevel, 1, 0);
  if (nLevel == 2) Log()(64).Write("CQuotePaneWnd - the page's settings changed");
  return 1;
}

BOOL CQuotePaneWnd::GetCurrentSymbol(CString* pSymbol) {
  if (!pSymbol || !m_pStockList || m_vecRows.empty() || m_nCursorRow < 0 ||
      m_nCursorRow >= static_cast<int>(m_vecRows.size()))
    return FALSE;
  const int idx = m_vecRows[static_cast<size_t>(m_nCursorRow)].nIndex;
  if (idx < 0 || idx >= m_pStockList->GetCount()) return FALSE;
  return m_pStockList->GetSymbolID(idx, *pSymbol);
}
