// The option board by strike with FieldType 2: the grids turn so that their
// columns are the months of the chosen strike and their rows the fields; the
// middle column names the fields. The call grid mirrors the put grid, as the
// fields do in the other layout, so the nearest month sits by the names.
// There is no sorting here: a header click opens that month's series.
#include <algorithm>

#include "OptionModeData.h"
#include "OptionPaneWnd.h"

void COptionPaneWnd::SyncMultiMonth() {
  COptionModeData* p = GetOptionModeData();
  const BOOL multi = p && m_nType == 2 && p->m_nFieldType == 2;
  if (multi) {
    // This layout keeps no sort: it saves unsorted.
    if (p->GetSortColumnIndex() >= 0 || p->GetAscending()) ResetSort();
    else ClearSort();
  } else {
    m_nFieldTop = 0;
  }
  m_bMultiMonth = multi;
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut}) g->SetTransposed(IsMultiMonth());
}

int COptionPaneWnd::GetMultiMonthRowTotal() const {
  return static_cast<int>(m_arrFieldIDs.GetSize()) + (ShowsArbitrage() ? 4 : 0);
}

int COptionPaneWnd::MultiMonthColumnID(int nRow) const {
  const int n = static_cast<int>(m_arrFieldIDs.GetSize());
  const int i = m_nFieldTop + nRow;
  if (nRow < 0 || i < 0 || i >= GetMultiMonthRowTotal()) return -1;
  return i < n ? static_cast<int>(m_arrFieldIDs[i]) : 1000 + i - n;
}

int COptionPaneWnd::MonthOfColumn(BOOL bCall, int nCol) const {
  const int n = m_pChain ? static_cast<int>(m_pChain->callRows.GetSize()) : 0;
  if (nCol < 0 || nCol >= n) return -1;
  return bCall ? n - 1 - nCol : nCol;
}

int COptionPaneWnd::ColumnOfMonth(BOOL bCall, int nChainRow) const { return MonthOfColumn(bCall, nChainRow); }

CString COptionPaneWnd::MonthCaption(int nChainRow) const {
  if (!m_pChain) return CString();
  const COptionRow* r = RowAt(m_pChain->callRows, nChainRow);
  if (!r || r->state < 0) r = RowAt(m_pChain->putRows, nChainRow);
  if (!r || !r->key.year) return CString();
  char month[10];
  COptionChainIndex::FormatMonthText(r->key, month);
  CString text = month;
  if (CString(r->key.week).CompareNoCase("W6") != 0) text += r->key.week;
  return text;
}

BOOL COptionPaneWnd::GetMultiMonthCell(BOOL bCall, int nRow, int nCol, int* pField, int* pChainRow) const {
  if (nRow < 0 || m_nFieldTop + nRow >= GetMultiMonthRowTotal()) return FALSE;
  *pField = m_nFieldTop + nRow;
  *pChainRow = MonthOfColumn(bCall, nCol);
  return *pChainRow >= 0;
}

void COptionPaneWnd::AddMultiMonthColumns() {
  const int n = m_pChain ? static_cast<int>(m_pChain->callRows.GetSize()) : 0;
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut}) {
    if (!g->GetSafeHwnd()) continue;
    g->ClearColumns();
    for (int i = 0; i < n; i++) g->AddColumn(GetGridCaption(g->IsCallGrid(), i), 60);
    g->SetFirstColumn(0);
  }
}

void COptionPaneWnd::RefreshAfterColumnScroll() {
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  for (COptionQuoteGrid* g : {&m_gridCall, &m_gridPut})
    if (g->GetSafeHwnd()) {
      g->Invalidate(FALSE);
      g->UpdateWindow();
    }
}
