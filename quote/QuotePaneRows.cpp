// The quote board's row table: building the rows from the list (sub-title
// rows at their captions' places), list order, stored orders, single-row
// edits, the cursor kept off sub-title rows, and handing rows to the tiles.
#include <StockList.h>

#include <algorithm>
#include <set>

#include "DrawHelpers.h"
#include "QuoteBoardText.h"
#include "QuotePaneWnd.h"
#include "ZephLog.h"

namespace {
CZephLog& Log() {
  static CZephLog log;
  return log;
}
}  // namespace

// Lays the captions at their places first and lets the symbols fill the gaps in list order. nRowID
// is a row's position; nIndex is the list index of a symbol, or a multiple of kSubTitleBase for a
// caption. Captions at 0 and 3 with four symbols give six rows, the symbols 0 to 3 in rows 1, 2, 4
// and 5.
void CQuotePaneWnd::BuildRows() {
  m_vecRows.clear();
  if (!m_pStockList) {
    m_nSubTitleRows = 0;
    return;
  }
  const std::vector<std::pair<int, CString>>& pairs = m_pStockList->GetTitleRows();
  const int entries = m_pStockList->GetCount();
  const int n = static_cast<int>(pairs.size()) + entries;
  m_vecRows.assign(static_cast<size_t>(n), CQuoteRowRec());
  // A caption placed beyond the rows (a list changed under its groups) is
  // left out rather than written past the end.
  int g = 0;
  for (size_t k = 0; k < pairs.size(); k++) {
    const int p = pairs[k].first;
    if (p < 0 || p >= n || m_vecRows[static_cast<size_t>(p)].nIndex >= kSubTitleBase) continue;
    CQuoteRowRec& r = m_vecRows[static_cast<size_t>(p)];
    g++;
    r.nIndex = g * kSubTitleBase;
    r.nRowID = p;
    r.strText = pairs[k].second;
  }
  if (g < static_cast<int>(pairs.size())) m_vecRows.resize(static_cast<size_t>(entries + g));
  m_nSubTitleRows = g;
  int c = 0;
  for (size_t i = 0; i < m_vecRows.size(); i++) {
    CQuoteRowRec& r = m_vecRows[i];
    if (r.nIndex >= kSubTitleBase) continue;
    r.nRowID = static_cast<int>(i);
    r.nIndex = c;
    m_pStockList->GetSymbolID(c, r.strID);
    c++;
  }
  m_nRowCount = static_cast<int>(m_vecRows.size());
  if (CQuoteModeData* pData = GetQuoteModeData()) pData->SetSubTitleCnt(g);
}

void CQuotePaneWnd::SortByListOrder() {
  const bool byRowID = m_bShowSubTitle && m_bPartialSort;
  auto less = [byRowID](const CQuoteRowRec& a, const CQuoteRowRec& b) {
    return byRowID ? a.nRowID < b.nRowID : a.nIndex < b.nIndex;
  };
  // By nIndex the captions sort behind the symbols, which lets HandRowsToTiles and GetLastRowIndex
  // hide them by cutting the count. By nRowID they stay among their symbols.
  std::sort(m_vecRows.begin(), m_vecRows.end(), less);
}

BOOL CQuotePaneWnd::RestoreStoredOrder(const CUIntArray& inList, const CUIntArray& idx) {
  // Sorted by row id the rows are in list order: row ids are positions.
  std::vector<CQuoteRowRec> byID(m_vecRows);
  std::sort(byID.begin(), byID.end(), [](const CQuoteRowRec& a, const CQuoteRowRec& b) { return a.nRowID < b.nRowID; });
  std::vector<int> symbolOfRowId;
  for (const CQuoteRowRec& r : byID) symbolOfRowId.push_back(r.nIndex);
  // Must pass before the loop below, which uses the stored numbers as positions unchecked. On
  // failure the rows keep their order.
  if (!quoteboard::IsRowOrderPermutation(symbolOfRowId, inList, idx)) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      Log()(64).Write("CQuotePaneWnd: a row order that does not fit the rows is ignored");
    }
    return FALSE;
  }
  // Place i takes the row whose id is stored at i: stored ids 2, 0, 1 put the third row first.
  for (size_t i = 0; i < m_vecRows.size(); i++) m_vecRows[i] = byID[inList[static_cast<INT_PTR>(i)]];
  return TRUE;
}

void CQuotePaneWnd::SaveRowOrder() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return;
  CUIntArray& inList = pData->GetSortIdxInListArray();
  CUIntArray& idx = pData->GetSortIdxArray();
  // The arrays are not grown here: ids and indexes are stored up to the shortest of the three
  // lengths, so the arrays need their size beforehand.
  for (INT_PTR i = 0; i < inList.GetSize() && i < idx.GetSize() && i < static_cast<INT_PTR>(m_vecRows.size()); i++) {
    inList[i] = static_cast<UINT>(m_vecRows[static_cast<size_t>(i)].nRowID);
    idx[i] = static_cast<UINT>(m_vecRows[static_cast<size_t>(i)].nIndex);
  }
}

// Adds a row at the cursor; the first two arguments are ignored. The symbol must already be in the
// list, as its id is read back from there. Inserting after a row with index 2 makes the new one 3
// and moves the former 3 and later ones up by one.
void CQuotePaneWnd::InsertRow(int, int, BOOL bBefore) {
  if (m_vecRows.empty() || !m_pStockList || m_pStockList->GetCount() == 0) return;
  const bool differs = m_nSubTitleRows != static_cast<int>(m_vecRows.size());
  const int cursor = std::clamp(m_nCursorRow, 0, static_cast<int>(m_vecRows.size()) - 1);
  CQuoteRowRec rec = m_vecRows[static_cast<size_t>(cursor)];
  if (rec.nIndex >= kSubTitleBase) {
    rec.nIndex = 0;
    rec.nRowID = 0;
  } else if (!bBefore) {
    rec.nIndex++;
    rec.nRowID++;
  }
  const int entries = m_pStockList->GetCount();
  for (int i = 0; i < m_nRowCount && i < static_cast<int>(m_vecRows.size()); i++) {
    CQuoteRowRec& r = m_vecRows[static_cast<size_t>(i)];
    if (r.nRowID >= rec.nRowID) r.nRowID++;
    // The upper bound leaves the captions alone, whose nIndex lies beyond the list.
    if (r.nIndex >= rec.nIndex && r.nIndex < entries) r.nIndex++;
  }
  m_pStockList->GetSymbolID(rec.nIndex, rec.strID);
  const int at = !bBefore && differs ? cursor + 1 : cursor;
  m_vecRows.insert(m_vecRows.begin() + std::max(at, 0), rec);
  m_nRowCount = static_cast<int>(m_vecRows.size());
  for (CQuoteGridWnd* t : m_vecGrids) t->SetRows(m_vecRows, m_nRowCount);
}

void CQuotePaneWnd::DeleteRow(int nRow, int nIndex) {
  if (m_vecRows.empty() || nRow < 0 || nRow >= static_cast<int>(m_vecRows.size())) return;
  // Copied before the erase, because its row id is still needed to close the gap: removing id 4
  // turns ids 5 and 6 into 4 and 5. The tiles are not handed the new rows here.
  const CQuoteRowRec removed = m_vecRows[static_cast<size_t>(nRow)];
  m_vecRows.erase(m_vecRows.begin() + nRow);
  for (CQuoteRowRec& r : m_vecRows) {
    if (r.nRowID > removed.nRowID) r.nRowID--;
    if (r.nIndex >= 0 && r.nIndex < kSubTitleBase && r.nIndex >= nIndex) r.nIndex--;
  }
  m_nRowCount = static_cast<int>(m_vecRows.size());
}

// Looks from the cursor in one direction for a row whose nIndex is a list index. Finding none it
// returns the cursor itself, which GetCursorEdges reads as no row on that side.
int CQuotePaneWnd::NextSymbolRow(BOOL bDown) {
  const int entries = m_pStockList ? m_pStockList->GetCount() : 0;
  if (entries <= 0) return m_nCursorRow;
  auto isSymbol = [&](int i) {
    const int idx = m_vecRows[static_cast<size_t>(i)].nIndex;
    return idx >= 0 && idx < entries;
  };
  const int n = std::min(m_nRowCount, static_cast<int>(m_vecRows.size()));
  if (bDown) {
    for (int i = std::max(m_nCursorRow + 1, 0); i < n; i++)
      if (isSymbol(i)) return i;
  } else if (n > 1) {
    for (int i = std::min(m_nCursorRow - 1, n - 1); i >= 0; i--)
      if (isSymbol(i)) return i;
  }
  return m_nCursorRow;
}

void CQuotePaneWnd::StepOffSubTitle(BOOL bDown) {
  if (m_vecRows.empty() || !m_pStockList || m_pStockList->GetCount() == 0) return;
  // A cursor outside the rows is put on the first or last one without a look at what that row is;
  // SkipSubTitleRows looks again afterwards.
  if (m_nCursorRow >= 0 && m_nCursorRow < m_nRowCount) {
    if (m_vecRows[static_cast<size_t>(m_nCursorRow)].nIndex >= kSubTitleBase) m_nCursorRow = NextSymbolRow(bDown);
  } else if (m_nCursorRow < 0) {
    m_nCursorRow = 0;
  } else if (m_nCursorRow > 0) {
    m_nCursorRow = m_nRowCount - 1;
  }
}

void CQuotePaneWnd::SkipSubTitleRows(BOOL bDown) {
  if (m_vecRows.empty()) return;
  StepOffSubTitle(bDown);
  // Still on a caption means no symbol was found that way, so the other way is tried: going up
  // from a caption in row 0 ends on the next symbol below.
  if (m_nCursorRow >= 0 && m_nCursorRow < static_cast<int>(m_vecRows.size()) &&
      m_vecRows[static_cast<size_t>(m_nCursorRow)].nIndex >= kSubTitleBase)
    StepOffSubTitle(!bDown);
}

void CQuotePaneWnd::GetCursorEdges(BYTE& bNoneAbove, BYTE& bNoneBelow) {
  bNoneBelow = NextSymbolRow(TRUE) == m_nCursorRow;
  bNoneAbove = NextSymbolRow(FALSE) == m_nCursorRow;
}

CQuoteModeData* CQuotePaneWnd::FindCursorRow() {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return nullptr;
  CString active;
  int row = -1;
  if (pData->GetActiveSymbol(active) && !active.IsEmpty() && FindSymbolRow(active, row)) {
    m_nCursorRow = m_nPrevCursorRow = row;
    m_nCursorTile = GetCursorTile(m_nClientCy - GetHeaderBarHeight());
  }
  return pData;
}

BOOL CQuotePaneWnd::CollectSubTitleRows(std::vector<int>& out) {
  out.clear();
  if (m_vecRows.empty()) return FALSE;
  for (int i = 0; i < m_nRowCount && i < static_cast<int>(m_vecRows.size()); i++)
    if (m_vecRows[static_cast<size_t>(i)].nIndex >= kSubTitleBase) out.push_back(i);
  return !out.empty();
}

int CQuotePaneWnd::HandRowsToTiles(CQuoteModeData* pData) {
  if (!pData) return 0;
  // Hidden captions are cut from the count, not from the vector, so they must be sorted to the end
  // by then.
  const int a = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  for (CQuoteGridWnd* t : m_vecGrids) {
    t->SetRows(m_vecRows, a);
    t->SetShowSubTitle(m_bShowSubTitle);
  }
  return static_cast<int>(m_vecGrids.size());
}

void CQuotePaneWnd::ApplyPartialSort(CQuoteModeData* pData) {
  CString tip;
  tip.LoadString(m_bPartialSort ? 40132 : 40131);
  if (m_toolTip.GetSafeHwnd() && m_btnPartialSort.GetSafeHwnd()) m_toolTip.AddWindowTool(&m_btnPartialSort, tip);
  m_btnPartialSort.SetState(m_bPartialSort ? 0 : 1);
  // List order comes back first, then the cursor is found, then the sort on m_nSortField runs, and
  // the tiles get the rows last, once the order is settled.
  SortByListOrder();
  FindCursorRow();
  SortRowsLocally(m_nSortField, pData);
  if (pData) HandRowsToTiles(pData);
}

int CQuotePaneWnd::ClampScreenStart(int nFirst, int nHeight) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData) return nFirst;
  const int rows = std::max(pData->GetRow(), 1);
  int per = nHeight / rows - 2;
  int R = 0;
  if (!m_vecGrids.empty()) R = m_vecGrids[0]->GetRowsPerPage(per < 0 ? 0 : per);
  const int V = R * static_cast<int>(m_vecGrids.size());
  const int last = GetLastRowIndex();
  // Pulls the start back so the last screen is full: with last 29, 12 rows in view and a start of
  // 25 it becomes 18. Fewer rows than fit give a negative start, which turns to 0.
  if (nFirst + V > last) nFirst = last + 1 - V;
  return nFirst < 0 ? 0 : nFirst;
}

void CQuotePaneWnd::SetTilesScrollMode(int nMode) {
  for (CQuoteGridWnd* t : m_vecGrids) t->SetScrollMode(nMode);
}

void CQuotePaneWnd::StopTileTimers() {
  for (CQuoteGridWnd* t : m_vecGrids) t->StopRedrawTimer();
}

void CQuotePaneWnd::GetCursorMark(CString& strMark) {
  CQuoteModeData* pData = GetQuoteModeData();
  if (!pData || pData->m_nShowCursor == 0)
    strMark = GetExpandMark(this);
  else
    strMark.Empty();
}
