// The sector pane's row order and sorting, and its reactions to the market
// data (1124), the data service (1134) and the data reset (1541).
#include <algorithm>
#include <cstring>

#include "MarketNotify.h"
#include "PaneMessages.h"
#include "SectorModeData.h"
#include "SectorPaneWnd.h"
#include "StockList.h"

namespace {

constexpr int kNoValue = static_cast<int>(0x80000000u);
// The number the int16 at the start of a kind 11 record must hold for the pane to act on that
// record.
constexpr int kSectorTable = 26;
constexpr size_t kIDBytes = 20;

// The symbol text at the start of a record, read no further than its field.
CString RecordID(const void* pRecord) {
  const char* p = static_cast<const char*>(pRecord);
  return CString(p, static_cast<int>(strnlen(p, kIDBytes)));
}

// Copies the bytes out instead of casting the pointer, so the offset need not be aligned for T.
// The caller must know that the record reaches nAt + sizeof(T) bytes.
template <class T>
T ReadAt(const void* pRecord, size_t nAt) {
  T v{};
  std::memcpy(&v, static_cast<const char*>(pRecord) + nAt, sizeof v);
  return v;
}

}  // namespace

// ---- row order and sorting

void CSectorPaneWnd::ResetSortOrder() {
  // Rebuilds m_items from the symbol count. With no symbols the list ends up empty and the
  // direction keeps its value; m_nSortColumn isn't touched in either case, so callers handle it
  // themselves.
  const int n = GetSymbolCount();
  m_items.clear();
  if (n <= 0) return;
  m_items = sectorsort::ListOrder(n);
  m_nSortDirection = 0;
}

// Works in two passes: the loop gives each item its sort value, and the order changes only after
// the loop. Columns 7 and 8 need this, because they read the grid by display row and row i must
// still be item i.
void CSectorPaneWnd::SortItems(int nColumn) {
  CSectorModeData* p = GetSectorModeData();
  if (!p || !m_pStockList || m_items.empty()) return;
  double total = 0;
  for (size_t i = 0; i < m_items.size(); i++) {
    CSectorItem& it = m_items[i];
    CString id;
    m_pStockList->GetSymbolID(it.nIndex, id);
    CStockKey* k = id.IsEmpty() ? nullptr : m_poolMembers.GetPoolStockKey(id);
    const int row = static_cast<int>(i);
    // Stores the raw value and adds it to the total, which is known only once the loop ends.
    // Columns that don't use it leave the total at 0, which skips ToShares below.
    auto share = [&]() {
      const double v = k ? sectorsort::ShareValue(k->GetField(52)) : 0;
      total += v;
      it.dValue = v;
    };
    switch (nColumn) {
      case 0:
        // Emptied first so that an item without a key doesn't sort by a name left from an earlier
        // sort.
        it.strName.Empty();
        if (k) k->GetName(it.strName);
        break;
      case 1: case 2: case 3: case 4: case 5: {
        // Indexed by the column itself, so slot 0 is a filler: column 3 reads field 78, column 5
        // field 52.
        static const int fields[] = {0, 47, 48, 78, 79, 52};
        if (k) it.dValue = k->GetField(fields[nColumn]);
        break;
      }
      case 6:
        share();
        break;
      case 7:
      case 8:
        // Column 7 asks the grid for computed value 1, column 8 for value 2.
        it.dValue = m_wndGrid.GetComputedValue(nColumn - 6, row);
        break;
      case CSectorGrid::kChartColumn:
        // The chart column sorts by what the chart draws for the Type.
        if (p->GetType() == 1) {
          if (k) it.dValue = k->GetField(79);
        } else if (p->GetType() == 2) {
          share();
        } else if (p->GetType() == 3) {
          double v = 0;
          it.dValue = SectorMeasure(k, 3, &v) ? v : 0;
        }
        break;
      default:
        break;
    }
  }
  if (total != 0) sectorsort::ToShares(m_items, total);
  sectorsort::Sort(m_items, nColumn == 0, m_nSortDirection);
}

// A click on the current column steps its direction; another column first goes back to list order.
// When the step gives direction 0, the column becomes -1, so the next click on any real column
// counts as a new one.
void CSectorPaneWnd::ToggleSortColumn(int nColumn) {
  CSectorModeData* p = GetSectorModeData();
  if (!p) return;
  if (nColumn != m_nSortColumn) {
    // With symbols present this also zeroes the direction, so the new column starts its own cycle.
    // The grid is refreshed before SortItems, which may read its computed values by display row.
    ResetSortOrder();
    m_wndGrid.RefreshAll(TRUE);
    RecalcChart();
  }
  m_nSortDirection = sectorsort::NextDirection(m_nSortDirection);
  if (m_nSortDirection == 0) nColumn = -1;
  m_nSortColumn = nColumn;
  m_wndGrid.SetSortColumn(m_nSortColumn, m_nSortDirection);
  p->SetSortType(m_nSortDirection);
  p->SetSortColumn(m_nSortColumn);
  // SortItems takes the direction from m_nSortDirection, so that must be set before this call.
  if (m_nSortDirection) SortItems(nColumn);
  else ResetSortOrder();
  SyncActiveSymbolToGrid();
  // The rows now stand for other items, so the grid's contents and the chart are figured again for
  // the new order.
  m_wndGrid.RefreshAll(TRUE);
  RecalcChart();
  if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
  if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
}

BOOL CSectorPaneWnd::IsNotifyForKey(int nKind, const void* pRecord, CStockKey* pKey) {
  return IsSeriesNotifyForKey(nKind, pRecord, pKey, [](int n) { return n == 1; });
}

// ---- notifications

void CSectorPaneWnd::RefreshAfterDataChange(BOOL bLayout) {
  if (bLayout) RefreshLayout();
  // While pages are being split, the grid and chart repaint is put off by setting the pending
  // flag.
  if (IsPageSplitting()) {
    SetUpdatePending(TRUE);
  } else {
    if (m_wndGrid.m_hWnd) m_wndGrid.Invalidate(FALSE);
    if (m_wndChart.m_hWnd) m_wndChart.Invalidate(FALSE);
  }
  if (bLayout && m_hWnd) Invalidate(FALSE);
}

// Kinds 1 and 2 reload the group, kinds 11, 13 and 14 can reload the lists, and 3 to 6 are quotes.
// Reloads come first, so the members and indexes are notified through the keys now in place. The
// result is the second index key's answer, or 0 without one.
LRESULT CSectorPaneWnd::OnVeltDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || !GetSectorModeData()) return 0;
  const int kind = static_cast<int>(wParam);
  const void* record = reinterpret_cast<const void*>(lParam);
  const BOOL visible = m_hWnd && IsWindowVisible();
  if (m_wndScatter.m_hWnd) m_wndScatter.OnDataNotify(kind, record);
  // Resets, list changes and ready blocks reach the index windows shown or
  // not (hidden, they refresh once when shown again), after the pane's own
  // lists; quotes only while the pane has its keys.
  const bool quote = kind >= 3 && kind <= 6;
  auto notifyInfo = [&] {
    if (!m_bShowIdxInfo || (quote && !(m_pStockList && m_pIndexKey[0]))) return;
    m_wndInfoFI.OnDataNotify(kind, record);
    m_wndInfo.OnDataNotify(kind, record);
  };
  if (kind == 1 || kind == 2) {
    // A hidden pane stops here: its member and index keys don't get this notice, and the flag
    // records that a rebuild is due.
    if (!visible) {
      m_bReinitOnShow = TRUE;
      notifyInfo();
      return 0;
    }
    ReloadGroup();
    ResetSortOrder();
    SetupGrid();
    RecalcChart();
    m_wndGrid.SetSortColumn(m_nSortColumn, m_nSortDirection);
    RefreshActiveSymbol();
    RefreshAfterDataChange(FALSE);
  }
  bool reloadLists = kind == 13 || kind == 14;
  if (kind == 11) {
    if (!record) {
      reloadLists = true;
    } else if (ReadAt<int16_t>(record, 0) == kSectorTable) {
      InitInfoGroupData();
      if (m_pStockList) BuildDisplayNames();
      else reloadLists = true;
    }
  }
  if (reloadLists) {
    // Unlike kinds 1 and 2, a hidden pane only sets the flag here and still passes the notice on
    // below.
    if (!visible) {
      m_bReinitOnShow = TRUE;
    } else {
      LoadGroupList();
      LoadIndexKeys();
      ResetSortOrder();
      SetupGrid();
      RecalcChart();
      RefreshActiveSymbol();
      RefreshAfterDataChange(TRUE);
    }
  }
  if (m_pStockList && (m_pIndexKey[0] || m_bNoIndexGroup)) NotifyMembers(kind, record);
  LRESULT result = 0;
  NotifyIndexes(kind, record, &result);
  notifyInfo();
  if (m_pStockList && m_pIndexKey[0] && m_bShowIdxInfo) {
    m_wndInfoFI.ResetList();
    m_wndInfo.ResetList();
  }
  return result;
}

void CSectorPaneWnd::NotifyMembers(int nKind, const void* pRecord) {
  m_poolMembers.DoVeltSDataNotify(nKind, pRecord);
  if (!pRecord || nKind < 3 || nKind > 6) return;
  int index = -1;
  // FindSymbol gives a place in the stock list, not a display row. If a sort has put list index 5
  // on top, its row is 0, hence the FindRowOfListIndex step.
  if (!m_pStockList->FindSymbol(RecordID(pRecord), index) || index < 0) return;
  CString id;
  m_pStockList->GetSymbolID(index, id);
  CStockKey* k = m_poolMembers.GetPoolStockKey(id);
  if (!IsNotifyForKey(nKind, pRecord, k)) return;
  if (nKind == 3) k->UpdateQuote();
  if (nKind != 3) m_wndGrid.RefreshAll(FALSE);
  const int row = FindRowOfListIndex(index);
  // A notice that changes nothing the row shows repaints nothing.
  if (row < 0 || m_wndGrid.IsRowCurrent(k, row)) return;
  m_wndGrid.RefreshRow(row);
  m_wndGrid.MarkUpdated(row, -1);
  const BOOL scale = m_wndChart.RecalcRow(row);
  // The row's data and chart values are already updated here; only the drawing waits.
  if (IsPageSplitting()) {
    SetUpdatePending(TRUE);
    return;
  }
  m_wndGrid.RedrawRow(row);
  if (m_wndChart.m_hWnd) {
    CRect item = m_wndChart.GetItemRect(row);
    // A changed scale affects the other rows' drawing too, so the whole chart is repainted;
    // otherwise the row's rectangle is enough. UpdateWindow then paints at once.
    if (scale || item.IsRectEmpty()) m_wndChart.Invalidate(FALSE);
    else m_wndChart.InvalidateRect(&item, FALSE);
    m_wndChart.UpdateWindow();
  }
}

void CSectorPaneWnd::NotifyIndexes(int nKind, const void* pRecord, LRESULT* pResult) {
  // Both slots are tried without stopping at a match, since one record may concern both keys. Only
  // slot 1 sets the result.
  for (int i = 0; i < 2; i++) {
    CStockKey* k = m_pIndexKey[i];
    if (!k) continue;
    const int answer = k->OnVeltSDataNotify(nKind, pRecord);
    if (i == 1) *pResult = answer;
    if (!IsNotifyForKey(nKind, pRecord, k)) continue;
    if (nKind == 3) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
      const int top = m_wndGrid.GetTopRow();
      m_wndGrid.RefreshAll(TRUE);
      RecalcChart();
      m_wndGrid.SetSortColumn(m_nSortColumn, m_nSortDirection);
      // Puts back the scroll position taken before the refresh; a top row of 15 in a grid of 12
      // rows falls back to 0.
      m_wndGrid.SetTopRow(top >= 0 && top < m_wndGrid.GetRowCount() ? top : 0);
      for (int r = 0; r < m_wndGrid.GetRowCount(); r++)
        for (int c : {6, 8, 7}) m_wndGrid.MarkUpdated(r, c);
    } else {
      m_wndGrid.RefreshAll(FALSE);
      RecalcChart();
      for (int r = 0; r < m_wndGrid.GetRowCount(); r++)
        for (int c : {6, 8}) m_wndGrid.MarkUpdated(r, c);
    }
    RefreshAfterDataChange(FALSE);
  }
}

LRESULT CSectorPaneWnd::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (!IsInitialized() || wParam != 3 || !lParam) return 0;
  const int32_t type = ReadAt<int32_t>(reinterpret_cast<const void*>(lParam), 72);
  if (type == 18 && m_bShowIdxInfo) {
    // WM_USER + 110 is 1134, the service message itself. SendMessage returns only after the window
    // has handled it, so the record behind lParam need only live as long as this call.
    for (CWnd* w : {static_cast<CWnd*>(&m_wndInfoFI), static_cast<CWnd*>(&m_wndInfo),
                    static_cast<CWnd*>(&m_wndScatter)})
      if (w->m_hWnd) w->SendMessage(WM_USER + 110, 3, lParam);
  } else if ((type == 27 || type == 28) && m_hWnd) {
    // The children paint themselves: they are repainted too.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  return 0;
}

LRESULT CSectorPaneWnd::OnDataReset(WPARAM, LPARAM) {
  if (!IsInitialized()) return 0;
  // The buffer is cleared before the updates, which would otherwise be wiped again. Null keys are
  // skipped, so empty index slots and ids without a pool key can be passed in.
  auto reload = [](CStockKey* k) {
    if (!k) return;
    k->ClearBuffer(1);
    k->UpdateQuote();
    k->UpdateTick(1, 0, 0);
    k->UpdateData(1);
  };
  for (CStockKey* k : m_pIndexKey) reload(k);
  if (m_pStockList)
    for (INT_PTR i = 0; i < m_arrMemberIDs.GetSize(); i++) reload(m_poolMembers.GetPoolStockKey(m_arrMemberIDs[i]));
  const int top = m_wndGrid.GetTopRow();
  m_wndGrid.SetRowCount(m_wndGrid.GetRowCount());
  m_wndChart.Reset();
  // Runs after the keys are reloaded, so the grid, and then the chart, are figured from the new
  // data.
  m_wndGrid.RefreshAll(TRUE);
  RecalcChart();
  if (m_bShowIdxInfo) {
    m_wndInfoFI.OnDataReset();
    m_wndInfo.OnDataReset();
  }
  if (m_wndScatter.m_hWnd) m_wndScatter.SendMessage(WM_DATA_RESET);
  m_wndGrid.SetTopRow(top >= 0 && top < m_wndGrid.GetRowCount() ? top : 0);
  RepaintGridAndChart();
  if (m_hWnd) UpdateWindow();
  return 1;
}
