// Editing the board's user list in place: the list-edit panel's operations
// (step, delete, move, insert, replace), the command that opens the panel
// (8008) and the two add-symbol commands (6118 the row's symbol to a user
// list the user picks, 6123 the main window's typed symbol into this list).
// Every edit goes through the board's CStockList, which asks the symbol-list
// manager first: a refused edit leaves the rows as they were. The list
// changes on the main thread under the write lock the signal worker reads by.
#include <KorrProxy.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>
#include <zephCommon.h>

#include <algorithm>

#include "IStockMgr.h"
#include "SymbolListEditDlg.h"
#include "ModalGuard.h"
#include "QuotePaneWnd.h"

QuoteListEditHooks& GetQuoteListEditHooks() {
  static QuoteListEditHooks hooks;
  return hooks;
}

BEGIN_QUOTEPANE_MAP_PART(GetListEditMessageMap)
  ON_COMMAND(CQuotePaneWnd::kCmdEditUserList, OnEditList)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdEditUserList, OnUpdateEditList)
  ON_COMMAND(CQuotePaneWnd::kCmdRowMenuAlert, OnAddSymbolToUserList)
  ON_UPDATE_COMMAND_UI(CQuotePaneWnd::kCmdRowMenuAlert, OnUpdateAddSymbol)
  ON_COMMAND(CQuotePaneWnd::kCmdAddTypedSymbol, OnAddTypedSymbol)
END_QUOTEPANE_MAP_PART(CPaneWnd::GetThisMessageMap)

namespace {

int Ask(CWnd* pPane, UINT nText, UINT nFlags) {
  CString text;
  text.LoadString(nText);
  auto& fnAsk = GetQuoteSortHooks().fnAsk;
  return fnAsk ? fnAsk(pPane, text, nFlags) : zephShowMessageStr(pPane->GetSafeHwnd(), text, nFlags);
}

}  // namespace

BOOL CQuotePaneWnd::IsUserListShown() {
  return m_pStockList && m_pStockList->GetListID().GetType() == 1 && GetQuoteModeData();
}

BOOL CQuotePaneWnd::IsEditableRow(int nRow) {
  if (!m_pStockList || nRow < 0 || nRow >= static_cast<int>(m_vecRows.size())) return FALSE;
  const int idx = m_vecRows[static_cast<size_t>(nRow)].nIndex;
  return idx >= 0 && idx < m_pStockList->GetCount();
}

CString CQuotePaneWnd::CursorRowSymbol() {
  CString id;
  if (IsEditableRow(m_nCursorRow)) m_pStockList->GetSymbolID(m_vecRows[static_cast<size_t>(m_nCursorRow)].nIndex, id);
  return id;
}

void CQuotePaneWnd::SetEdgeFlags(bool* pFirst, bool* pLast) {
  BYTE none = 1, noneBelow = 1;
  if (m_pStockList && m_pStockList->GetCount() > 0 && IsEditableRow(m_nCursorRow)) GetCursorEdges(none, noneBelow);
  if (pFirst) *pFirst = none != 0;
  if (pLast) *pLast = noneBelow != 0;
}

int CQuotePaneWnd::GetSymbolRowCount() { return m_nRowCount - m_nSubTitleRows; }

BOOL CQuotePaneWnd::ContainsSymbol(const CString& strSymbol) {
  CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kRead);
  return m_pStockList && m_pStockList->Contains(strSymbol);
}

void CQuotePaneWnd::StepSymbol(BOOL bDown, CString* pSymbol, bool* pFirst, bool* pLast) {
  SendMessage(WM_KEYDOWN, bDown ? VK_DOWN : VK_UP, 0);
  if (pSymbol && IsEditableRow(m_nCursorRow)) *pSymbol = CursorRowSymbol();
  SetEdgeFlags(pFirst, pLast);
}

void CQuotePaneWnd::SelectPrevSymbol(CString* pSymbol, bool* pFirst, bool* pLast) {
  StepSymbol(FALSE, pSymbol, pFirst, pLast);
}

void CQuotePaneWnd::SelectNextSymbol(CString* pSymbol, bool* pFirst, bool* pLast) {
  StepSymbol(TRUE, pSymbol, pFirst, pLast);
}

void CQuotePaneWnd::AfterListEdit(BOOL bCountChanged) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  if (m_nRowCount > 0) {
    m_nCursorRow = std::clamp(m_nCursorRow, 0, m_nRowCount - 1);
    SkipSubTitleRows(FALSE);
  } else {
    m_nCursorRow = 0;
  }
  pData->SetScreenStart(ClampScreenStart(pData->GetScreenStart(), GetGridAreaHeight()));
  SubscribeWindow(pData->GetScreenStart(), FALSE);
  HandRowsToTiles(pData);
  if (m_nRowCount > 0) SelectCursorRow();
  if (bCountChanged) RecalcLayout(m_nClientCx, m_nClientCy, 1);
  StoreActiveSymbol(m_nCursorRow);
  CommitSelection(TRUE, TRUE);
  InvalidateTiles(0);
}

void CQuotePaneWnd::DeleteSelectedSymbol(CString* pSymbol, bool* pFirst, bool* pLast) {
  if (!IsUserListShown() || m_vecRows.empty() || !IsEditableRow(m_nCursorRow)) {
    SetEdgeFlags(pFirst, pLast);
    return;
  }
  const int row = m_nCursorRow;
  const CQuoteRowRec rec = m_vecRows[static_cast<size_t>(row)];
  const CString id = CursorRowSymbol();
  if (pSymbol) *pSymbol = id;
  BOOL ok;
  {
    CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kWrite);
    ok = m_pStockList->DeleteSymbol(m_pStockList->GetListID().GetID(), rec.nRowID, rec.nIndex);
    if (ok) DeleteRow(row, rec.nIndex);
  }
  if (ok) {
    AfterListEdit(TRUE);
    if (pSymbol) *pSymbol = CursorRowSymbol();
  }
  SetEdgeFlags(pFirst, pLast);
}

void CQuotePaneWnd::MoveSymbol(BOOL bDown, CString* pSymbol, bool* pFirst, bool* pLast) {
  if (!IsUserListShown() || m_nRowCount < 1 || !IsEditableRow(m_nCursorRow)) {
    SetEdgeFlags(pFirst, pLast);
    return;
  }
  const int a = m_nCursorRow;
  const int b = NextSymbolRow(bDown);
  if (b == a || !IsEditableRow(b)) {
    SetEdgeFlags(pFirst, pLast);
    return;
  }
  CQuoteRowRec& ra = m_vecRows[static_cast<size_t>(a)];
  CQuoteRowRec& rb = m_vecRows[static_cast<size_t>(b)];
  BOOL ok;
  {
    CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kWrite);
    ok = m_pStockList->SwapSymbols(m_pStockList->GetListID().GetID(), ra.nRowID, rb.nRowID, ra.nIndex, rb.nIndex);
    if (ok) {
      // The rows keep their places; their entries swapped symbols.
      std::swap(ra.strID, rb.strID);
      std::swap(ra.dSortKey, rb.dSortKey);
      std::swap(ra.strText, rb.strText);
    }
  }
  if (ok) {
    m_nCursorRow = b;
    AfterListEdit(FALSE);
    if (pSymbol) *pSymbol = CursorRowSymbol();
  }
  SetEdgeFlags(pFirst, pLast);
}

void CQuotePaneWnd::MoveSymbolUp(CString* pSymbol, bool* pFirst, bool* pLast) {
  MoveSymbol(FALSE, pSymbol, pFirst, pLast);
}

void CQuotePaneWnd::MoveSymbolDown(CString* pSymbol, bool* pFirst, bool* pLast) {
  MoveSymbol(TRUE, pSymbol, pFirst, pLast);
}

BOOL CQuotePaneWnd::SelectExistingSymbol(LPCSTR lpszSymbol, CString* pSymbol) {
  int row = -1;
  if (!FindSymbolRow(lpszSymbol, row)) return FALSE;
  if (pSymbol) *pSymbol = lpszSymbol;
  m_nPrevCursorRow = m_nCursorRow;
  m_nCursorRow = row;
  Ask(this, kIdsAlreadyInList, MB_OK | MB_ICONINFORMATION);
  SelectCursorRow();
  CommitSelection(TRUE, TRUE);
  return TRUE;
}

BOOL CQuotePaneWnd::InsertIntoList(LPCSTR lpszSymbol, BOOL bBefore) {
  if (!lpszSymbol || !*lpszSymbol) return FALSE;
  const CString listID = m_pStockList->GetListID().GetID();
  CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kWrite);
  if (m_pStockList->GetCount() > 0) {
    if (!IsEditableRow(m_nCursorRow)) return FALSE;
    const CQuoteRowRec rec = m_vecRows[static_cast<size_t>(m_nCursorRow)];
    if (!m_pStockList->InsertSymbol(listID, rec.nRowID, rec.nIndex, lpszSymbol, bBefore)) return FALSE;
    InsertRow(0, 0, bBefore);
    if (!bBefore) m_nCursorRow++;
    return TRUE;
  }
  if (!m_pStockList->InsertSymbol(listID, 0, 0, lpszSymbol, TRUE)) return FALSE;
  m_nCursorRow = m_nPrevCursorRow = 0;
  m_vecRows.clear();
  CQuoteRowRec rec;
  rec.nIndex = rec.nRowID = 0;
  rec.strID = lpszSymbol;
  m_vecRows.push_back(rec);
  m_nRowCount = 1;
  return TRUE;
}

void CQuotePaneWnd::InsertSymbol(BOOL bBefore, CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast) {
  const CString symbol = CString(lpszSymbol ? lpszSymbol : "").Trim();
  if (!IsUserListShown() || symbol.IsEmpty()) {
    SetEdgeFlags(pFirst, pLast);
    return;
  }
  if (!SelectExistingSymbol(symbol, pSymbol) && InsertIntoList(symbol, bBefore)) {
    AfterListEdit(TRUE);
    if (pSymbol) *pSymbol = CursorRowSymbol();
  }
  SetEdgeFlags(pFirst, pLast);
}

void CQuotePaneWnd::InsertSymbolBefore(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast) {
  InsertSymbol(TRUE, pSymbol, lpszSymbol, pFirst, pLast);
}

void CQuotePaneWnd::InsertSymbolAfter(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast) {
  InsertSymbol(FALSE, pSymbol, lpszSymbol, pFirst, pLast);
}

void CQuotePaneWnd::ReplaceSelectedSymbol(CString* pSymbol, LPCSTR lpszSymbol, bool* pFirst, bool* pLast) {
  const CString symbol = CString(lpszSymbol ? lpszSymbol : "").Trim();
  if (!IsUserListShown() || m_vecRows.empty() || symbol.IsEmpty() || !IsEditableRow(m_nCursorRow)) {
    SetEdgeFlags(pFirst, pLast);
    return;
  }
  if (!SelectExistingSymbol(symbol, pSymbol)) {
    CQuoteRowRec& rec = m_vecRows[static_cast<size_t>(m_nCursorRow)];
    BOOL ok;
    {
      CReadWriteLockGuard g(m_lockList, CReadWriteLockGuard::kWrite);
      ok = m_pStockList->ReplaceSymbol(m_pStockList->GetListID().GetID(), rec.nRowID, rec.nIndex, symbol);
      if (ok) {
        rec.strID = symbol;
        rec.dSortKey = kNoKey;
        rec.strText = "--";
      }
    }
    if (ok) {
      AfterListEdit(FALSE);
      if (pSymbol) *pSymbol = CursorRowSymbol();
    }
  }
  SetEdgeFlags(pFirst, pLast);
}

void CQuotePaneWnd::SaveEditedList() {
  if (m_pStockList) m_pStockList->SaveSymbolLists();
  KorrCall("", -1, 4, "");
}

void CQuotePaneWnd::OnEditList() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !IsUserListShown()) return;
  CModalGuard guard(this);
  if (!guard) return;
  if (pData->GetCycleMode()) {
    KillTimer(kTimerCycle);
    if (Ask(this, kIdsStopCycling, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      SetTimer(kTimerCycle, static_cast<UINT>(std::max(1, pData->GetCycleTime())) * 1000, nullptr);
      return;
    }
    OnCycleMode();
  }
  CString symbol;
  if (m_pStockList->GetCount() > 0) {
    SelectCursorRow();
    symbol = CursorRowSymbol();
  }
  bool first = true, last = true;
  SetEdgeFlags(&first, &last);
  CSymbolListEditDlg dlg(symbol, first, last, this);
  zephDoModal(&dlg, 0, 1, 0);
  SaveEditedList();
}

void CQuotePaneWnd::OnUpdateEditList(CCmdUI* pCmdUI) { pCmdUI->Enable(IsUserListShown()); }

void CQuotePaneWnd::OnUpdateAddSymbol(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CQuotePaneWnd::OnAddSymbolToUserList() { AddSymbol(FALSE); }
void CQuotePaneWnd::OnAddTypedSymbol() { AddSymbol(TRUE); }

void CQuotePaneWnd::AddSymbol(BOOL bTyped) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || !m_pStockList) return;
  if (bTyped) {
    // The main window's typed symbol goes into this user list.
    auto& fn = GetQuoteListEditHooks().fnTypedSymbol;
    CString id;
    if (!IsUserListShown() || !fn || !fn(this, id) || id.Trim().IsEmpty()) return;
    if (!SelectExistingSymbol(id, nullptr) && InsertIntoList(id, TRUE)) AfterListEdit(TRUE);
    SaveEditedList();
    return;
  }
  // The row's symbol (the menu's row first) to a user list the user picks.
  int row = m_nCursorRow;
  if (m_nMenuRow >= 0 && m_nMenuRow < m_nRowCount) row = m_nMenuRow;
  m_nMenuRow = -1;
  if (!IsEditableRow(row)) return;
  CString id;
  m_pStockList->GetSymbolID(m_vecRows[static_cast<size_t>(row)].nIndex, id);
  CStockKey* pKey = m_poolMain.GetPoolStockKey(id);
  CString spot;
  if (m_nMenuField == 208 && pKey && pKey->GetSpotID(spot) && !spot.IsEmpty()) {
    id = spot;
    pKey = GetPoolKey(spot);
  }
  m_nMenuField = -1;
  if (pKey && !pKey->IsQuoteValid()) return;
  IStockMgr* pStock = ScreenStockMgr();
  auto& fnAdd = GetQuoteListEditHooks().fnAddToUserList;
  if (fnAdd)
    fnAdd(this, id);
  else if (pStock && pStock->GetSymbolListMgr())
    CZephSymbolListMgr::DoSymbolAddUI(pStock->GetSymbolListMgr(), pStock->GetSymbolTableMgr(), GetSafeHwnd(), id, "");
  KorrCall("", -1, 4, "");
}
