// The option chain board's sorting by a column: a header click cycles
// unsorted -> descending -> ascending -> unsorted; calls and puts of a strike
// stay on one line, and rows without a value stay at the end.
#include <algorithm>
#include <vector>

#include "OptionModeData.h"
#include "OptionPaneWnd.h"
#include "QuoteDataBuf.h"

namespace {

constexpr double kNoValue = -2147483648.0;

// The price fields whose 0 means no trade yet.
bool IsPriceField(int nField) {
  switch (nField) {
    case 7: case 8: case 9: case 48: case 49: case 50: case 77: case 142: case 148: return true;
    default: return false;
  }
}

}  // namespace

int COptionPaneWnd::ColumnIDOfGrid(BOOL bCall, int nCol) const {
  const int n = static_cast<int>(m_arrFieldIDs.GetSize());
  if (bCall) return nCol >= 0 && nCol < n ? static_cast<int>(m_arrFieldIDs[n - 1 - nCol]) : -1;
  if (nCol >= 0 && nCol < n) return static_cast<int>(m_arrFieldIDs[nCol]);
  return ShowsArbitrage() && nCol >= n && nCol < n + 4 ? 1000 + nCol - n : -1;
}

int COptionPaneWnd::GetGridSortArrow(BOOL bCall, int nCol) {
  if (!m_nSortState || m_nSortColumn < 0 || bCall != m_bCallSort || ColumnIDOfGrid(bCall, nCol) != m_nSortColumn) return 0;
  return m_nSortState == 1 ? 1 : 2;
}

void COptionPaneWnd::SortByColumn(BOOL bCall, int nCol) {
  const int id = ColumnIDOfGrid(bCall, nCol);
  if (id < 0 || !m_pChain || m_nShowType == 4 || m_nType != 1) return;
  // Another column or grid starts again at descending.
  const BOOL same = id == m_nSortColumn && bCall == m_bCallSort;
  m_nSortState = !same || m_nSortState == 0 ? 2 : m_nSortState == 2 ? 1 : 0;
  m_nSortColumn = id;
  m_bCallSort = bCall;
  if (COptionModeData* p = GetOptionModeData()) p->SetSortInfo(m_bCallSort, m_nSortColumn, m_nSortState);
  if (m_nSortState) SortRows();
  else RestoreRowOrder();
  NotifyPageModified(2);
}

double COptionPaneWnd::GetSortValue(int nChainRow) {
  const COptionRow* r = RowAt(m_bCallSort ? m_pChain->callRows : m_pChain->putRows, nChainRow);
  if (!r || r->state < 0 || !r->id[0]) return kNoValue;
  if (m_nSortColumn >= 1000) {
    double v = kNoValue;
    CalcArbitrageCell(nChainRow, m_nSortColumn, FALSE, &v);
    return v;
  }
  CQuoteDataBuf* buf = GetQuoteBuf(m_bCallSort);
  const int row = buf ? buf->FindRow(nChainRow) : -1;
  CQuoteDataCell cell;
  if (row < 0 || !buf->GetCell(row, m_nSortColumn, cell) || cell.m_nNumValue == CQuoteDataCell::kNoValue) return kNoValue;
  if (IsPriceField(m_nSortColumn) && cell.m_nNumValue == 0) return kNoValue;
  return static_cast<double>(cell.m_nNumValue);
}

int COptionPaneWnd::SortRows() {
  if (!m_pChain || !m_nSortState || m_nSortColumn < 0) return 0;
  const int n = static_cast<int>(std::min(m_pChain->callRows.GetSize(), m_pChain->putRows.GetSize()));
  if (n <= 0) return 0;
  // Every row's values, not only the page's.
  SubscribeVisibleRows(FALSE);
  LoadQuoteBuffers(FALSE, TRUE);
  std::vector<std::pair<int, double>> recs;
  recs.reserve(static_cast<size_t>(n));
  for (int j = 0; j < n; j++) recs.emplace_back(j, GetSortValue(j));
  const BOOL ascending = m_nSortState == 1;
  std::stable_sort(recs.begin(), recs.end(), [ascending](const auto& a, const auto& b) {
    const bool na = a.second == kNoValue, nb = b.second == kNoValue;
    if (na || nb) return !na && nb;  // no value last, either way
    return ascending ? a.second < b.second : a.second > b.second;
  });
  const CString atm = m_nAtmRow >= 0 ? RowSeriesID(TRUE, m_nAtmRow) : CString();
  CPtrArray calls, puts;
  for (const auto& r : recs) {
    calls.Add(m_pChain->callRows[r.first]);
    puts.Add(m_pChain->putRows[r.first]);
  }
  m_pChain->callRows.Copy(calls);
  m_pChain->putRows.Copy(puts);
  // The at-the-money mark follows its strike; the chosen row is let go.
  m_nAtmRow = -1;
  for (int j = 0; !atm.IsEmpty() && j < n; j++)
    if (RowSeriesID(TRUE, j) == atm) m_nAtmRow = j;
  m_nSelRow = -1;
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, TRUE);
  RefreshAll();
  return n;
}

void COptionPaneWnd::RestoreRowOrder() {
  if (!m_pChain) return;
  const int top = m_pChain->topRow;
  // The chosen expiry's rows again, in strike order.
  SelectChain(FALSE, TRUE);
  if (m_pChain) m_pChain->topRow = std::clamp(top, 0, std::max(GetRowTotal() - m_nVisibleRows, 0));
  CStockKey* pSpot = m_poolKeys.GetPoolStockKey(m_strSpotID);
  CString price;
  if (pSpot) pSpot->GetFieldString(48, price);
  if (m_pChain && !price.IsEmpty() && price != "--") m_nAtmRow = COptionChainIndex::FindAtTheMoneyRow(m_pChain, std::atof(price));
  UpdateScrollBar(TRUE);
  SubscribeVisibleRows(TRUE);
  LoadQuoteBuffers(TRUE, FALSE);
  RefreshAll();
}

void COptionPaneWnd::ClearSort() {
  m_nSortState = 0;
  m_nSortColumn = -1;
}

// Cleared and saved, so the page opens unsorted.
void COptionPaneWnd::ResetSort() {
  ClearSort();
  if (COptionModeData* p = GetOptionModeData()) p->SetSortInfo(m_bCallSort, -1, 0);
}
