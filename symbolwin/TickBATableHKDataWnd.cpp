/*
 * Turns a Hong Kong symbol's queue into flat rows and names that a window can paint by index.
 * Symbol changes, reloads, showing the window and some notifications lead to RebuildQueue, which
 * clears the old rows, loads the book, then takes the shared broker table and lays out both sides.
 * The rows and names of a side are filled in step, so index k means the same line in both. Without
 * the table the book is still loaded, but the rows stay empty.
 */
#include "TickBATableHKDataWnd.h"

#include <zephStock.h>

IMPLEMENT_DYNCREATE(CTickBATableHKDataWnd, CTickNoToolChildWnd)

namespace {
constexpr int kQueueSeries = 9;
constexpr int kBrokerTable = 7;

CString PadNumber(CString s) {
  while (s.GetLength() < 4) s.Insert(0, '0');
  return s;
}
}  // namespace

void CTickBATableHKDataWnd::ClearQueue() {
  m_pBrokerTable = nullptr;
  m_bidRows.RemoveAll();
  m_askRows.RemoveAll();
  m_bidNames.RemoveAll();
  m_askNames.RemoveAll();
}

BOOL CTickBATableHKDataWnd::LoadQueueBook(CStockKey* pKey) {
  // The list is asked for up to three times while it reports index 0; the load is tried afterwards
  // whatever the answer.
  for (int i = 0; i < 3 && pKey->GetTickCurrentIndex(kQueueSeries) == 0; i++) {
  }
  return m_book.Load(pKey, kQueueSeries);
}

BOOL CTickBATableHKDataWnd::RebuildQueue() {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return FALSE;
  pKey->UpdateTick(kQueueSeries, 0, 0);
  ClearQueue();
  if (!LoadQueueBook(pKey)) return FALSE;
  m_pBrokerTable = CStockKey::GetInfoArray(kBrokerTable);
  if (m_pBrokerTable) {
    BuildSideList(0);
    BuildSideList(1);
  }
  return TRUE;
}

BOOL CTickBATableHKDataWnd::ReloadIfHongKong() {
  CStockKey* pKey = GetStockKey();
  if (!pKey || pKey->GetSymbolType() != 16) return FALSE;
  RebuildQueue();
  return TRUE;
}

// Brokers 3, 0 and 1 on three levels give 3 + 1 + 1 rows and 2 separators, 7 in all; no levels
// would give -1, which becomes 0. BuildSideList sizes its rows from this, so both must count
// alike.
int CTickBATableHKDataWnd::GetSideListSize(int nSide) const {
  const int levels = m_book.GetLevelCount(nSide);
  int rows = 0;
  for (int i = 0; i < levels; i++) {
    const int n = m_book.GetBrokerCount(i, nSide);
    rows += n > 1 ? n : (n < 0 ? 0 : 1);
  }
  rows += levels - 1;
  return rows < 1 ? 0 : rows;
}

const CStringArray* CTickBATableHKDataWnd::FindBrokerEntry(const CString& strNumber) const {
  if (!m_pBrokerTable) return nullptr;
  const CString number = PadNumber(strNumber);
  for (INT_PTR i = 0; i < m_pBrokerTable->GetSize(); i++) {
    const auto* entry = static_cast<const CStringArray*>(m_pBrokerTable->GetAt(i));
    if (!entry || entry->GetSize() < 1) continue;
    const CString last = entry->GetSize() > 1 ? entry->GetAt(1) : entry->GetAt(0);
    // The comparison is of text, which follows numeric order only between strings of equal length;
    // the bounds are used as stored.
    if (entry->GetAt(0).Compare(number) <= 0 && number.Compare(last) <= 0) return entry;
  }
  return nullptr;
}

void CTickBATableHKDataWnd::BuildSideList(int nSide) {
  CStringArray& rows = nSide == 0 ? m_bidRows : m_askRows;
  CStringArray& names = nSide == 0 ? m_bidNames : m_askNames;
  rows.RemoveAll();
  names.RemoveAll();
  const int total = GetSideListSize(nSide);
  if (total == 0) return;
  rows.SetSize(total);
  int k = 0;
  const int levels = m_book.GetLevelCount(nSide);
  for (int i = 0; i < levels && k < total; i++) {
    const int brokers = m_book.GetBrokerCount(i, nSide);
    for (int j = 0; j < brokers && k < total; j++, k++) {
      CString number;
      number.Format("%d", m_book.GetBrokerAt(i, nSide, j));
      rows[k] = PadNumber(number);
      const CStringArray* entry = FindBrokerEntry(rows[k]);
      names.Add(entry && entry->GetSize() == 3 ? entry->GetAt(2) : CString());
    }
    if (brokers == 0 && k < total) {
      names.Add(CString());
      k++;
    }
    // After the last level k has reached total, so no separator follows it: brokers 3, 0, 1 on the
    // bid side put "-1s" in row 3 and "-2s" in row 5.
    if (k < total) {
      CString separator;
      separator.Format("%s%d%s", nSide == 0 ? "-" : "+", i + 1, "s");
      rows[k++] = separator;
      names.Add(separator);
    }
  }
}

void CTickBATableHKDataWnd::OnVeltDataNotify(int nKind, const void*, BOOL bMatched) {
  CStockKey* pKey = GetStockKey();
  if (!bMatched || !pKey) return;
  BOOL changed = FALSE;
  if (nKind == 1 || nKind == 2) {
    pKey->UpdateTick(kQueueSeries, 0, 0);
    changed = TRUE;
  } else if (nKind == 3) {
    changed = pKey->GetSymbolType() == 16 && RebuildQueue();
  } else if (nKind >= 4 && nKind <= 6) {
    // TRUE for type 16 even when the load fails, so the window then repaints with its rows
    // cleared.
    changed = ReloadIfHongKong();
  }
  if (!changed) return;
  m_bDirty = TRUE;
  RepaintForData();
}

void CTickBATableHKDataWnd::OnSymbolChange() {
  ClearQueue();
  // The book goes too, so a symbol of another type shows no old order counts.
  m_book.Clear();
  CStockKey* pKey = GetStockKey();
  if (pKey && pKey->GetSymbolType() == 16) {
    pKey->UpdateTick(kQueueSeries, 0, 0);
    RebuildQueue();
  }
  if (m_hWnd) Invalidate(TRUE);
}

void CTickBATableHKDataWnd::OnShowChild(BOOL bShown) {
  CTickNoToolChildWnd::OnShowChild(bShown);
  if (bShown) OnSymbolChange();
}

void CTickBATableHKDataWnd::OnReload() {
  OnSymbolChange();
  if (m_hWnd) UpdateWindow();
}
