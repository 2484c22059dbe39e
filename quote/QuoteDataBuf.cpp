/*
 * Fills the quote board's cell buffer from the symbols' stock keys and keeps it current as data
 * arrives. LoadRowsEx drops the previous rows, builds new ones in the order of the given symbol
 * indexes and fills them through UpdateCell; both notify handlers end in UpdateCell too. Callers
 * name a row by symbol index, which FindRow turns into a row number before a cell is touched.
 * UpdateCell decides whether a cell changed, and the flag and mark it leaves stay readable until
 * they are cleared.
 */
#include "QuoteDataBuf.h"

#include <StockList.h>
#include <cstdlib>
#include <zephStock.h>

#include "QuoteWidthTracker.h"
#include "TitleRef.h"

void CQuoteDataBuf::Release() {
  m_rows.clear();
  m_rowIndex.clear();
  m_rowID.clear();
  m_rowOfIndex.clear();
  m_pRefList = nullptr;
  m_pRefTable = nullptr;
}

BOOL CQuoteDataBuf::LoadRowsEx(CStockkeyPoolMgr* pMain, CStockkeyPoolMgr*, CStockkeyPoolMgr*, CStockList* pList,
                               CTitleRef* pTitle, const CUIntArray& indexes, const std::map<int, int>&,
                               const std::map<CString, double>&, const std::map<CString, CString>&, BOOL, BOOL) {
  Release();
  if (!pList || !pTitle) return FALSE;
  // The fields come before the rows, because SetRowCount sizes each new row by the number of
  // fields kept.
  SetFields(pTitle->GetAllFields());
  const int n = static_cast<int>(indexes.GetSize());
  m_rowIndex.reserve(static_cast<size_t>(n));
  m_rowID.reserve(static_cast<size_t>(n));
  m_rowOfIndex.assign(static_cast<size_t>(pList->GetCount()), -1);
  for (int i = 0; i < n; i++) {
    const int idx = static_cast<int>(indexes[i]);
    const LPCSTR id = pList->GetSymbolIDText(idx);
    // Symbols without an id get no row, so later rows move up and a row number can be smaller than
    // i.
    if (!id) continue;
    // A repeated symbol keeps its first row here: indexes 7, 9, 7 give three rows, with 7 mapped
    // to row 0 and 9 to row 1.
    if (m_rowOfIndex[static_cast<size_t>(idx)] < 0)
      m_rowOfIndex[static_cast<size_t>(idx)] = static_cast<int>(m_rowIndex.size());
    m_rowIndex.push_back(idx);
    m_rowID.push_back(id);
  }
  SetRowCount(static_cast<int>(m_rowIndex.size()));
  for (size_t r = 0; r < m_rowIndex.size(); r++) {
    CStockKey* key = pMain ? pMain->GetPoolStockKey(m_rowID[r]) : nullptr;
    if (!key) continue;
    for (int f : m_fields) UpdateCell(key, m_rowIndex[r], nullptr, f);
  }
  // The first fill marks each cell that got a value, so the marks are cleared to keep loading from
  // counting as a change.
  ClearChangeMarks();
  return TRUE;
}

// The ranges only ever widen, so a range can shrink only by starting again from zero. Field 161
// restarts the range of field 79, not one of its own.
void CQuoteDataBuf::PrepareField(int nField) {
  if (nField == 160) m_range160 = Range();
  if (nField == 161) m_range79 = Range();
}

BOOL CQuoteDataBuf::IsKeyFieldChanged(CStockKey* pKey, int nField) const {
  if (!pKey || (nField != 160 && nField != 161)) return FALSE;
  return pKey->IsQuoteUpdated();
}

int CQuoteDataBuf::UpdateCell(CStockKey* pKey, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nField) {
  const int row = FindRow(nSymbolIndex);
  if (row < 0 || !pKey || nField < 0 || nField >= kMaxField || m_column[static_cast<size_t>(nField)] < 0) return 0;
  CString text;
  const LONG value = pKey->GetFieldString(nField, text);
  Cell* c = Find(row, nField);
  // Text and value are both compared, since either can change alone.
  const BOOL changed = c->value != value || c->text != text;
  if (!changed) {
    // Only the flag is dropped when nothing changed; the mark of an earlier change stays until
    // ClearChangeMarks.
    c->changed = 0;
    return 0;
  }
  SetCell(row, nField, text, value);
  // SetCell sets the flag from the value alone, so it is set again here for a cell whose text
  // alone differs.
  c->changed = 1;
  c->mark = 1;
  if (pTracker) pTracker->Record(nField, text);
  return 1;
}

int CQuoteDataBuf::UpdateRowFromNotify(CStockKey* pKey, CStockKey*, CStockKey*, double, CTitleRef*, int nSymbolIndex,
                                       CQuoteWidthTracker* pTracker, int, int nField) {
  return UpdateCell(pKey, nSymbolIndex, pTracker, nField);
}

int CQuoteDataBuf::OnDataNotifyRow(CStockKey* pKey, CStockKey*, CStockKey*, double, CTitleRef*, int nSymbolIndex,
                                   CQuoteWidthTracker* pTracker, int, int nField) {
  return UpdateCell(pKey, nSymbolIndex, pTracker, nField);
}

// Returns the cell's change flag, 0 or 1, and not its stored number; a missing cell gives 0.
int CQuoteDataBuf::GetCellValue(int nSymbolIndex, int nField) const {
  const Cell* c = Find(FindRow(nSymbolIndex), nField);
  return c ? c->changed : 0;
}

double CQuoteDataBuf::GetCellDouble(int nSymbolIndex, int nField) const {
  const Cell* c = Find(FindRow(nSymbolIndex), nField);
  if (!c || c->value == kNoValue) return kNoDouble;
  return static_cast<double>(c->value);
}

// Empties the cells but keeps the rows, the fields and the symbol mapping, so UpdateCell can
// refill them without a new load.
void CQuoteDataBuf::ResetAll() {
  for (Row& r : m_rows)
    for (Cell& c : r) c = Cell();
  m_range79 = m_range160 = Range();
}

void CQuoteDataBuf::ComputeSpotValue(CStockKey* pSpotKey, std::map<CString, double>& values) const {
  if (!pSpotKey) return;
  CString id, text;
  pSpotKey->GetID(id);
  // The underlying's volatility (field 219) prices its warrants and options.
  const LONG v = pSpotKey->GetFieldString(219, text);
  // The number is parsed from the formatted text, while the raw value only tells whether there is
  // one. Without a value the entry is still written, replacing an older number.
  values[id] = v == kNoValue || text.IsEmpty() || text == "--" ? kNoDouble : std::atof(text);
}
