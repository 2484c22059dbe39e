/*
 * Keeps a quote board's table of ready-to-draw cells, one row per symbol and one column per field,
 * each cell holding its text, a number to sort and compare by, and the codes it was read under.
 * Rebuild, LoadRows and LoadRowsEx fill the rows; the notify methods then pass single cells
 * through UpdateCell, which formats a fresh cell and swaps it in only when something differs.
 * FormatCell reads a symbol's own figures, FormatDerivedCell those needing an underlying.
 * SetFields must run before cells are filled, since m_column maps a field to its place in every
 * row. kNoValue and kNoDouble stand for "no number".
 */
#include "QuoteDataBuf.h"

#include <ExchAuthUtil.h>
#include <StockList.h>
#include <cmath>
#include <cstdlib>
#include <zephStock.h>

#include "DrawHelpers.h"
#include "ExchangeAuth.h"
#include "QuoteCellHooks.h"
#include "QuoteCellText.h"
#include "QuoteWidthTracker.h"
#include "NumFormat.h"
#include "TitleRef.h"
#include "TradeUtil.h"

// Rows and row lookups go together, because the lookups hold positions in m_rows. The field list,
// the column map and the two ranges stay: LoadRowsEx compares its new list with m_fields after
// calling this, and Rebuild and LoadRows reset the ranges themselves.
void CQuoteDataBuf::Release() {
  m_rows.clear();
  m_rowID.clear();
  m_rowOfIndex.clear();
  m_rowOfKey.clear();
  m_mapIdRowKey.clear();
  m_pRefList = nullptr;
  m_pRefTable = nullptr;
}

// Fields outside 0 to kMaxField - 1 are dropped and a repeated field keeps its first column: {48,
// 79, 48, -5} gives m_fields {48, 79} with 48 in column 0 and 79 in column 1.
void CQuoteDataBuf::SetFields(const std::vector<int>& fields) {
  m_column.fill(-1);
  m_fields.clear();
  for (int f : fields)
    if (f >= 0 && f < kMaxField && m_column[static_cast<size_t>(f)] < 0) {
      m_column[static_cast<size_t>(f)] = static_cast<int>(m_fields.size());
      m_fields.push_back(f);
    }
  // Rows already loaded lose their cells, since a cell's position now stands for another field.
  // The caller has to fill them again.
  for (auto& r : m_rows) {
    r->m_arrCells.assign(m_fields.size(), CQuoteDataCell());
    for (size_t i = 0; i < m_fields.size(); i++) {
      r->m_arrCells[i].m_nField = m_fields[i];
      r->m_arrCells[i].m_nNumValue = kNoValue;
    }
  }
}

// A negative count is taken as 0 and a smaller one cuts rows off the end. Growing leaves null row
// pointers in the vector, so the loop from the old size on must give each new row an object and
// blank cells; rows held before are not touched.
void CQuoteDataBuf::SetRowCount(int nRows) {
  const size_t n = static_cast<size_t>(std::max(nRows, 0));
  const size_t old = m_rows.size();
  m_rows.resize(n);
  m_rowID.resize(n);
  for (size_t r = old; r < n; r++) {
    m_rows[r] = std::make_unique<CQuoteDataRow>();
    m_rows[r]->m_arrCells.assign(m_fields.size(), CQuoteDataCell());
    for (size_t i = 0; i < m_fields.size(); i++) {
      m_rows[r]->m_arrCells[i].m_nField = m_fields[i];
      m_rows[r]->m_arrCells[i].m_nNumValue = kNoValue;
    }
  }
}

// Builds each cell from scratch and moves it in, so nothing of the old cell survives, neither
// marks nor extras. bOptionSet decides whether 114 and 151 come from the passed values or are
// worked out by FormatCell against the second key. Both formatters accept a null key.
void CQuoteDataBuf::FillCells(CQuoteDataRow& row, CStockKey* pKey, CStockKey* pSecond, double dPricing,
                              bool bOptionSet, LONG nValue114, LONG nValue151, const CString& strText114,
                              const CString& strText151) {
  row.m_arrCells.resize(m_fields.size());
  for (size_t i = 0; i < m_fields.size(); i++) {
    const int f = m_fields[i];
    CQuoteDataCell cell;
    const bool derived = IsDerivedField(f) || f == 213 || (bOptionSet && (f == 114 || f == 151));
    if (derived)
      CQuoteDataRow::FormatDerivedCell(pKey, pSecond, f, cell, CTime(), nValue114, nValue151, strText114, strText151,
                                       dPricing);
    else
      CQuoteDataRow::FormatCell(pKey, pSecond, nullptr, f, cell, CTime());
    row.m_arrCells[i] = std::move(cell);
  }
}

// Makes one row per entry of indexes, in that order, reusing the old row of a symbol where it can.
// Without a list or title it returns FALSE with the buffer already emptied. The indexes must be
// positions below pList->GetCount(), the size given to m_rowOfIndex.
BOOL CQuoteDataBuf::Rebuild(CStockkeyPoolMgr* pMain, CStockkeyPoolMgr* pSpot, CStockkeyPoolMgr*, CStockList* pList,
                            CTitleRef* pTitle, const CUIntArray& indexes, const std::map<int, int>&,
                            const std::map<CString, double>& spotValues, const std::map<CString, CString>&,
                            BOOL bSpotFields, BOOL bThirdFields) {
  // The rows of symbols the buffer holds already keep their cells while the
  // fields stay the same: every cell is read from its key again below and
  // only what differs is replaced, so a page down makes texts for the new
  // page's symbols only.
  std::vector<CStockKey*> given;
  // The swap takes the handed-over keys out of the member, so they serve this one call and are not
  // reused by a later rebuild. They are looked up by symbol index.
  given.swap(m_loadKeys);
  std::vector<std::unique_ptr<CQuoteDataRow>> kept;
  std::vector<int> keptRowOf;  // symbol index -> row of kept, -1
  // The old rows and their index map are moved out before Release clears both. The field list is
  // copied for the same reason: SetFields overwrites it below.
  kept.swap(m_rows);
  keptRowOf.swap(m_rowOfIndex);
  const std::vector<int> oldFields = m_fields;
  Release();
  m_range79 = m_range160 = Range();
  if (!pList || !pTitle) return FALSE;
  SetFields(pTitle->GetAllFields());
  // Old cells sit in the order of the old fields, so with another list, or the same fields in
  // another order, they would land in the wrong columns. All rows are then made new.
  if (m_fields != oldFields) kept.clear();
  const int n = static_cast<int>(indexes.GetSize());
  m_rows.reserve(static_cast<size_t>(n));
  m_rowID.reserve(static_cast<size_t>(n));
  m_rowOfIndex.assign(static_cast<size_t>(pList->GetCount()), -1);
  std::vector<bool> fresh;  // rows whose tags are read from their key
  fresh.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    const int idx = static_cast<int>(indexes[i]);
    const LPCSTR id = pList->GetSymbolIDText(idx);
    // A symbol without id text gets no row, so a row number can be lower than its position in
    // indexes. This is why rows are counted by m_rows.size() and not by i.
    if (!id) continue;
    // The first row of a symbol wins. For indexes {5, 9, 5} the rows are 0, 1 and 2,
    // m_rowOfIndex[5] stays 0 and m_rowOfIndex[9] is 1; row 0 may take the old cells of symbol 5,
    // while row 2 starts new.
    if (m_rowOfIndex[static_cast<size_t>(idx)] < 0) m_rowOfIndex[static_cast<size_t>(idx)] = static_cast<int>(m_rows.size());
    // The old map can be shorter than the present list when symbols were added since, hence the
    // size test. It also has to be skipped when kept was emptied, because its row numbers then
    // point at nothing.
    const int k = !kept.empty() && static_cast<size_t>(idx) < keptRowOf.size() ? keptRowOf[static_cast<size_t>(idx)] : -1;
    if (k >= 0 && kept[static_cast<size_t>(k)]) {
      m_rows.push_back(std::move(kept[static_cast<size_t>(k)]));
      keptRowOf[static_cast<size_t>(idx)] = -1;  // a symbol shown twice takes its old cells once
      fresh.push_back(false);
    } else {
      m_rows.push_back(std::make_unique<CQuoteDataRow>());
      m_rows.back()->m_arrCells.resize(m_fields.size());
      fresh.push_back(true);
    }
    m_rows.back()->m_nSymbolIndex = idx;
    m_rowID.push_back(id);
  }
  // A default CTime is zero, so a mark that UpdateCell sets while loading is already past its end
  // time.
  const CTime noMark;
  for (size_t r = 0; r < m_rows.size(); r++) {
    CQuoteDataRow& row = *m_rows[r];
    const size_t idx = static_cast<size_t>(row.m_nSymbolIndex);
    // A key handed over for this symbol index is used first; the main pool is asked by id only
    // where there was none.
    CStockKey* key = idx < given.size() && given[idx] ? given[idx] : nullptr;
    if (!key && pMain) key = pMain->GetPoolStockKey(m_rowID[r]);
    if (!key) {
      // No key: every cell as the no-quote cell or empty.
      row.m_arrTags.RemoveAll();
      FillCells(row, nullptr, nullptr, kNoDouble, false, kNoValue, kNoValue, CString(), CString());
      continue;
    }
    // Tags are the symbol's attributes: a kept row keeps them.
    if (fresh[r]) BuildTagText(key, row.m_arrTags);
    // The underlying and its pricing value, for the option and warrant cells.
    CStockKey* spotKey = nullptr;
    // Stays kNoDouble when the spot fields are not wanted, there is no spot pool or the symbol
    // names no underlying, so the derived cells are calculated without a pricing value.
    double pricing = kNoDouble;
    CString spot;
    if ((bSpotFields || bThirdFields) && pSpot && key->GetSpotID(spot)) {
      spotKey = pSpot->GetPoolStockKey(spot);
      LookupPricingValue(spot, &pricing, &spotValues);
    }
    for (int f : m_fields) UpdateCell(key, spotKey, pricing, static_cast<int>(r), nullptr, f, Rules::kRow, FALSE, noMark);
  }
  // The running ranges take every loaded value, kept cells' included.
  for (const int f : {79, 161, 160}) {
    // UpdateCell widens the ranges only for cells it replaces. A kept cell that came out the same
    // would be missing from the ranges reset at the top, so all rows are gone through once more.
    // Field 161 carries the value of field 79 and shares its range.
    const int col = m_column[static_cast<size_t>(f)];
    if (col < 0) continue;
    for (const auto& row : m_rows) {
      const LONG v = row->m_arrCells[static_cast<size_t>(col)].m_nNumValue;
      if (v != kNoValue) Widen(f == 160 ? m_range160 : m_range79, v);
    }
  }
  ClearChangeMarks();
  return TRUE;
}

// Loads rows whose keys are positions in symbols. A key outside the list still makes a row, with
// an empty id and no-quote cells, so the row count matches rowKeys. A null pFields gives rows
// without cells.
void CQuoteDataBuf::LoadRows(CStockkeyPoolMgr* pPool, const std::vector<CString>& symbols, const int* pFields,
                             int nFieldCount, const std::vector<int>& rowKeys) {
  Release();
  m_range79 = m_range160 = Range();
  std::vector<int> fields;
  for (int i = 0; pFields && i < nFieldCount; i++) fields.push_back(pFields[i]);
  SetFields(fields);
  for (size_t k = 0; k < rowKeys.size(); k++) {
    const int key = rowKeys[k];
    auto row = std::make_unique<CQuoteDataRow>();
    row->m_nSymbolIndex = key;
    const CString id = key >= 0 && static_cast<size_t>(key) < symbols.size() ? symbols[static_cast<size_t>(key)] : CString();
    CStockKey* pKey = pPool && !id.IsEmpty() ? pPool->GetPoolStockKey(id) : nullptr;
    if (pKey) BuildTagText(pKey, row->m_arrTags);
    // Without the option path: the option and warrant fields read empty.
    row->m_arrCells.resize(m_fields.size());
    // The symbol's related key serves as the second key, so 114, 151 and 476 can still be worked
    // out here.
    for (size_t i = 0; i < m_fields.size(); i++)
      CQuoteDataRow::FormatCell(pKey, pKey ? pKey->GetRelatedStockKey() : nullptr, nullptr, m_fields[i],
                                row->m_arrCells[i], CTime());
    // emplace leaves an existing entry alone, so a key given twice leads to its first row.
    // Negative keys get a row but no entry.
    if (key >= 0) m_rowOfKey.emplace(key, static_cast<int>(m_rows.size()));
    m_rowID.push_back(id);
    m_rows.push_back(std::move(row));
  }
}

// Adds rows or refreshes them by id. ids and rowKeys run in parallel; when their sizes differ or
// ids is empty, the call returns before bClear is looked at and the old rows stay. Ids for which
// the pool gives no key, or a key without an id, are passed over.
void CQuoteDataBuf::LoadRowsEx(CStockkeyPoolMgr* pPool, CStockkeyPoolMgr* pUnderlyingPool,
                               const std::vector<CString>& ids, const std::vector<int>& fields,
                               const std::vector<int>& rowKeys, const std::vector<std::pair<LONG, LONG>>& valuePairs,
                               const std::vector<std::pair<CString, CString>>& textPairs, BOOL bClear,
                               double dPricing) {
  if (ids.empty() || ids.size() != rowKeys.size()) return;
  if (bClear) Release();
  // The field map follows the list; rows loaded before keep their cells only
  // when the fields stay the same.
  if (fields != m_fields) SetFields(fields);
  for (size_t i = 0; i < ids.size(); i++) {
    CStockKey* key = pPool ? pPool->GetPoolStockKey(ids[i]) : nullptr;
    CString id;
    if (!key || !key->GetID(id)) continue;
    CQuoteDataRow* row = nullptr;
    // A known id is refreshed in its old row under its old key; the new rowKeys entry is not
    // taken. With "A" first loaded under key 3, a later call giving "A" and 7 still fills row key
    // 3.
    auto known = m_mapIdRowKey.find(ids[i]);
    if (known != m_mapIdRowKey.end()) {
      row = FindRowByKey(static_cast<int>(known->second));
      if (!row) continue;
    } else {
      auto fresh = std::make_unique<CQuoteDataRow>();
      fresh->m_nSymbolIndex = rowKeys[i];
      // The position is the size before the push, so the entry must be made first. The raw pointer
      // taken below stays good after the move, since moving a unique_ptr leaves the row object
      // where it is.
      m_rowOfKey[rowKeys[i]] = static_cast<int>(m_rows.size());
      m_mapIdRowKey[ids[i]] = rowKeys[i];
      row = fresh.get();
      m_rowID.push_back(ids[i]);
      m_rows.push_back(std::move(fresh));
    }
    row->m_arrTags.RemoveAll();
    BuildTagText(key, row->m_arrTags);
    // Both lists must reach this row, or neither is used: 114 and 151 then get kNoValue and empty
    // text. In each pair the first part belongs to field 114, the second to 151.
    const bool pairs = !valuePairs.empty() && !textPairs.empty() && i < valuePairs.size() && i < textPairs.size();
    CString spot;
    CStockKey* underlying = pUnderlyingPool && key->GetSpotID(spot) ? pUnderlyingPool->GetPoolStockKey(spot) : nullptr;
    FillCells(*row, key, underlying, dPricing, true, pairs ? valuePairs[i].first : kNoValue,
              pairs ? valuePairs[i].second : kNoValue, pairs ? textPairs[i].first : CString(),
              pairs ? textPairs[i].second : CString());
  }
}

// *pValue is set to kNoDouble before the search, so a failed lookup never leaves an old number
// behind. TRUE only says that the id has an entry: ComputeSpotValue stores kNoDouble for an
// underlying without a usable figure, so the value needs its own test.
BOOL CQuoteDataBuf::LookupPricingValue(const CString& strID, double* pValue, const std::map<CString, double>* pMap) {
  if (!pValue) return FALSE;
  *pValue = kNoDouble;
  if (!pMap || pMap->empty()) return FALSE;
  auto it = pMap->find(strID);
  if (it == pMap->end()) return FALSE;
  *pValue = it->second;
  return TRUE;
}

// Hands out a copy, so changes to it do not reach the table. On FALSE the caller's cell is left as
// it was. The row's own cell count is tested too, as a row may hold fewer cells than the buffer
// has fields.
BOOL CQuoteDataRow::GetCellByField(const CQuoteDataBuf* pBuf, int nField, CQuoteDataCell& cell) const {
  const int i = pBuf ? pBuf->GetFieldIndex(nField) : -1;
  if (i < 0 || i >= GetCellCount()) return FALSE;
  cell = m_arrCells[static_cast<size_t>(i)];
  return TRUE;
}

// Blanks the figures and leaves names, codes and the other fields that IsQuoteValueField excludes.
// Only text and number change; marks, extras and stored codes stay.
void CQuoteDataRow::ResetValues() {
  for (CQuoteDataCell& c : m_arrCells)
    if (CQuoteDataBuf::IsQuoteValueField(c.m_nField)) {
      c.m_strText = "--";
      c.m_nNumValue = CQuoteDataBuf::kNoValue;
    }
}

void CQuoteDataBuf::PrepareField(int nField) {
  // The range over the loaded rows' cells, 0 always inside it.
  if (nField != 160 && nField != 161) return;
  // Unlike Rebuild, which also takes column 79 into m_range79, this goes by the column of the
  // named field alone. When that field is not loaded the range is left in its reset state.
  Range& range = nField == 160 ? m_range160 : m_range79;
  range = Range();
  const int col = m_column[static_cast<size_t>(nField)];
  if (col < 0) return;
  for (const auto& row : m_rows) {
    const LONG v = row->m_arrCells[static_cast<size_t>(col)].m_nNumValue;
    if (v != kNoValue) Widen(range, v);
  }
}

// Widens the running range of field 79 and returns 1 when a bound moved, which changes the scale
// of every bar drawn from it. With a range of 0 to 500, a value of 620 moves the top and gives 1,
// -30 moves the bottom and gives 1, and 200 gives 0. The range never shrinks here.
int CQuoteDataBuf::UpdateRange161(CStockKey* pKey) {
  const int v = pKey ? pKey->GetField(79) : kNoValue;
  if (v == kNoValue) return 0;
  if (v > m_range79.high) {
    m_range79.high = v;
    return 1;
  }
  if (v < m_range79.low) {
    m_range79.low = v;
    return 1;
  }
  return 0;
}

int CQuoteDataBuf::UpdateRange160(CStockKey* pKey) {
  if (!pKey) return 0;
  CString text;
  const double x = pKey->GetDoubleFieldString(160, text);
  // A LONG has 32 bits, and casting a NaN, an infinity or a larger number to it is undefined, so
  // these end here without touching the range.
  if (x == kNoDouble || !std::isfinite(x) || std::fabs(x) >= 2147483647.0) return 0;
  const LONG v = static_cast<LONG>(std::trunc(x));
  if (v <= m_range160.high) return 0;
  m_range160.high = v;  // the minimum stays
  return 1;
}

// Answers only for the two fields whose bars depend on a running range. The key's flag is for the
// quote as a whole, so TRUE does not mean that this very field moved.
BOOL CQuoteDataBuf::IsKeyFieldChanged(CStockKey* pKey, int nField) const {
  if (!pKey || (nField != 160 && nField != 161)) return FALSE;
  return pKey->IsQuoteUpdated();
}

namespace {

// Emerging-stock symbols: type 12, or type 16 on exchange 12.
bool IsEmerging(CStockKey* pKey) {
  const int type = pKey->GetSymbolType();
  return type == 12 || (type == 16 && pKey->GetExchID() == 12);
}

// The field (its alternate while the alternate period runs) with the text
// rebuilt from the value in the symbol's price format.
LONG ReadReformatted(CStockKey* pKey, int nField, CString& strText) {
  // The alternate is read only while the simulated state runs, but the text is formatted as
  // nField, so the column keeps one format in both periods. With no value the text from the key
  // stays.
  const int from = GetAltPeriodField(nField);
  const LONG value = pKey->GetFieldString(from != nField && IsSimQuoteState(pKey) ? from : nField, strText);
  if (value != kNoValue) FormatKeyFieldValue(pKey, &strText, value, nField);
  return value;
}

// An emerging stock's figure: the text's number over the symbol's price
// divisor, formatted anew; without a divisor the cache's text stays.
LONG EmergingReformat(CStockKey* pKey, int nField, int nRefField, CString& strText, LONG nValue) {
  const LONG d = GetRefPrice(pKey);
  if (d == CQuoteDataBuf::kNoValue || d <= 0) return nValue;
  // The text "1.25" with a divisor of 1000 gives 1250, which is both formatted and returned. If
  // the product does not fit a LONG, the passed value and the old text are kept together.
  const double v = std::trunc(std::atof(strText) * d);
  if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0) return nValue;
  CString id;
  pKey->GetID(id);
  FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &strText, v, nField, pKey->GetField(nRefField), d,
                   nullptr, FALSE);
  return static_cast<LONG>(v);
}

// The book sums of 101 (fields 194 + 193) and 102 (196 + 195); none unless both have a value.
LONG BookSum(CStockKey* pKey, int nField) {
  const int a = pKey->GetField(nField == 101 ? 194 : 196), b = pKey->GetField(nField == 101 ? 193 : 195);
  if (a == CQuoteDataBuf::kNoValue || b == CQuoteDataBuf::kNoValue) return CQuoteDataBuf::kNoValue;
  // Added in 64 bits, because the sum of two large int values could overflow, which is undefined
  // for signed numbers.
  return static_cast<LONG>(static_cast<int64_t>(a) + b);
}

// Whether 101 or 102 carries its book sum: with one, or for a futures symbol
// outside the H and S sub-exchanges.
bool HasBookSum(CStockKey* pKey, int nField) {
  if (BookSum(pKey, nField) != CQuoteDataBuf::kNoValue) return true;
  const char sub = pKey->GetSubExchange();
  // A futures symbol can pass without a sum. SetCellExtras then stores kNoValue as the extra for
  // 101 or 102.
  return pKey->GetSymbolType() == 15 && sub != 'H' && sub != 'S';
}

}  // namespace

// Writes the text into strText and returns the number to sort by, or kNoValue. Cases either return
// by themselves or set scale and break to the shared double conversion at the end, so a new case
// that breaks must set a scale: with 0 every value would become 0. pKey must not be null;
// FormatCell sees to that.
LONG CQuoteDataBuf::ReadKeyCell(CStockKey* pKey, int nField, CString& strText) {
  // The double fields: the value keeps their decimals (two, four for the
  // weights) as an integer the board sorts and compares, where the text's
  // length would order them by nothing.
  double scale = 0;
  switch (nField) {
    case 66: case 217: case 272: scale = 100; break;
    case 159: case 160: scale = 10000; break;
    case 273: scale = 1; break;
    case 976: {
      // Shown with three decimals; no value to sort or compare by.
      const double x = pKey->GetDoubleFieldString(nField, strText);
      if (x == kNoDouble || !std::isfinite(x))
        strText = "--";
      else
        strText.Format("%.3f", x);
      return kNoValue;
    }
    case 81:
      // The currency of a symbol the symbol table knows; text only.
      strText = IsInSymbolTable(pKey) ? pKey->GetCurrency() : CString();
      return kNoValue;
    // Both fields show the stock value as text, but only 161 returns a number. 158 gives kNoValue
    // and so has nothing to compare by.
    case 158:
    case 161: {
      // 161 draws as a bar of field 79's value; its text is the stock value's.
      const LONG value = nField == 161 ? pKey->GetFieldString(IsSimQuoteState(pKey) ? GetAltPeriodField(79) : 79,
                                                             strText, 2)
                                       : kNoValue;
      double d = 0;
      strText = "--";
      if (pKey->GetStockValue(&d)) FormatStockValueText(pKey, d, &strText);
      return value;
    }
    case 857: {
      strText = "--";
      const int v = pKey->GetField(857);
      if (v != kNoValue) FormatStockValueText(pKey, v, &strText);
      return kNoValue;
    }
    case 186: {
      // The trading unit; where the symbol's information has none, field 176's.
      const CString unit = pKey->GetStockInfoString(186);
      // atoi gives 0 for empty or non-numeric text, so such a unit falls back to field 176 just as
      // a unit of 0 does. "1000" is shown as it stands and returns 1000.
      const LONG n = std::atoi(unit);
      if (n <= 0) return pKey->GetFieldString(176, strText);
      strText = unit;
      return n;
    }
    case 13:
      // The reference price, as field 6: the cache's own price text (the
      // volume format would write a price's raw integer).
      return pKey->GetFieldString(13, strText);
    case 51: case 52: case 96: case 229: case 469: case 470: case 849: case 860:
      // Type 12 keeps the key's own text and is not rebuilt in the price format, nor does it
      // switch to the alternate field.
      if (pKey->GetSymbolType() == 12) return pKey->GetFieldString(nField, strText);
      return ReadReformatted(pKey, nField, strText);
    case 14: case 15: case 40: case 41: case 42: case 43: case 61: case 62: case 63: case 64: case 65: case 97:
    case 98:
      return ReadReformatted(pKey, nField, strText);
    case 22: case 23: case 24: case 25: case 26: case 32: case 33: case 34: case 35: case 36:
    case 72: case 74: {
      LONG value = pKey->GetFieldString(nField, strText);
      if (value == kNoValue) return value;
      // The order matters: an emerging symbol of type 16 has to be caught before the general type
      // 16 test. For 72 and 74 only types 2 to 4 and 16 are reformatted, the others keep the key's
      // text; the remaining fields are reformatted for every type.
      const int type = pKey->GetSymbolType();
      if (IsEmerging(pKey))
        value = EmergingReformat(pKey, nField, 13, strText, value);
      else if ((nField != 72 && nField != 74) || (type >= 2 && type <= 4) || type == 16)
        FormatKeyFieldValue(pKey, &strText, value, nField);
      return value;
    }
    case 101:
    case 102: {
      // Reformatted only where the cell carries its book sum (HasBookSum).
      LONG value = pKey->GetFieldString(nField, strText);
      if (value == kNoValue || !HasBookSum(pKey, nField)) return value;
      if (IsEmerging(pKey))
        value = EmergingReformat(pKey, nField, 13, strText, value);
      else
        FormatKeyFieldValue(pKey, &strText, value, nField);
      return value;
    }
    case 163: {
      LONG value = pKey->GetFieldString(163, strText);
      if (value == kNoValue) return value;
      if (IsEmerging(pKey)) return EmergingReformat(pKey, 163, 163, strText, value);
      CString id;
      pKey->GetID(id);
      FormatQuoteValue(id, pKey->GetSymbolType(), pKey->GetSubType(), &strText, value, 163, pKey->GetField(163),
                       pKey->GetField(128), nullptr, FALSE);
      return value;
    }
    case 832:
    case 842: {
      const LONG value = pKey->GetFieldString(nField, strText);
      if (value != kNoValue) FormatKeyFieldValue(pKey, &strText, value, nField);
      return value;
    }
    case 78:
    case 79:
      return pKey->GetFieldString(IsSimQuoteState(pKey) ? GetAltPeriodField(nField) : nField, strText,
                                  nField == 78 ? 1 : 2);
    case 2: {
      // A symbol without a name of its own shows its code's text.
      const LONG value = pKey->GetFieldString(2, strText);
      if (strText.IsEmpty()) pKey->GetFieldString(1, strText);
      return value;
    }
    case 80: {
      const int type = pKey->GetSymbolType();
      const int last = pKey->GetField(47);
      // The field is blank for types 13, 14 and 18, for type 15 unless its subtype is 1, and for a
      // symbol whose field 47 has no positive value. The text is empty here, not "--".
      if ((type == 15 && pKey->GetSubType() != 1) || type == 18 || type == 13 || type == 14 || last == kNoValue ||
          last <= 0) {
        strText.Empty();
        return kNoValue;
      }
      return pKey->GetFieldString(80, strText);
    }
    case 129:
    case 130:
      if (IsInSymbolTable(pKey)) return pKey->GetFieldString(nField, strText);
      strText = "--";
      return kNoValue;
    case 134:
    case 135:
      if (IsInSymbolTable(pKey))
        pKey->GetFieldString(nField, strText);
      else
        strText.Empty();
      return kNoValue;
    case 199: case 200: case 201: case 202: case 203: case 204: case 864:
      return pKey->GetFieldString(nField, strText, 2);
    case 863:
      return pKey->GetFieldString(nField, strText, 1);
    case 207: {
      // Call or put.
      pKey->GetFieldString(207, strText);
      // Any other text gives id 0, and the test then skips the string load. A string that fails to
      // load also ends as "--", so the raw letter is never shown.
      const UINT id = strText == "C" ? 59286 : strText == "P" ? 59287 : 0;
      if (!id || !strText.LoadString(id)) strText = "--";
      return kNoValue;
    }
    case 208: {
      CString id;
      pKey->GetFieldString(208, id);
      strText = id;
      if (!id.IsEmpty()) GetQuoteCellHooks().fnFormatNameWithSymbol(strText, id, CString(), FALSE);
      return kNoValue;
    }
    case 302:
      if (pKey->GetSymbolType() == 13 || pKey->GetSymbolType() == 14) {
        strText = "--";
        return kNoValue;
      }
      return pKey->GetFieldString(302, strText);
    case 393:
      // The trial-matching state's word.
      if (pKey->GetField(5) != 51 || !strText.LoadString(40055)) strText = "--";
      return kNoValue;
    case 861: {
      const LONG value = pKey->GetFieldString(861, strText);
      // A value of 3 with text "3" becomes "+3". Zero gets no sign, and a negative number keeps
      // its own.
      if (value != kNoValue && value >= 1) strText = "+" + strText;
      return value;
    }
    default: {
      const int from = GetAltPeriodField(nField);
      return pKey->GetFieldString(from != nField && IsSimQuoteState(pKey) ? from : nField, strText);
    }
  }
  // Example: field 66 with 12.34 gives 1234, and field 160 with 1.23456 gives 12345, as 159 and
  // 160 are cut and the others rounded. The limit applies after scaling, so with scale 100 a
  // figure from about 21.47 million up reads "--" with no value.
  const double x = pKey->GetDoubleFieldString(nField, strText);
  if (x == kNoDouble || !std::isfinite(x) || std::fabs(x * scale) >= 2147483647.0) {
    strText = "--";
    return kNoValue;
  }
  return static_cast<LONG>(nField == 159 || nField == 160 ? std::trunc(x * scale) : std::llround(x * scale));
}

namespace {

// Delayed quotes: the book and last-trade detail of a Hong Kong share
// shows "--" (the value stays) unless the user sees exchange 7 in real time.
bool IsDelayedBlankField(int nField) {
  return (nField >= 18 && nField <= 26) || (nField >= 28 && nField <= 36) || nField == 51 || nField == 72 ||
         nField == 74 || nField == 80 || nField == 101 || nField == 102 || nField == 163 || nField == 180 ||
         nField == 181 || nField == 302;
}

bool IsDelayedQuote(CStockKey* pKey) {
  if (pKey->GetSymbolType() != 16 || pKey->GetExchID() != 7) return false;
  switch (pKey->GetSubType()) {
    case 2: case 201: case 203: case 204: case 205: return !CDirectoryExchAuthUtil::IsRT(7);
    default: return false;
  }
}

}  // namespace

LONG CQuoteDataBuf::ReadCell(CStockKey* pKey, int nField, CString& strText) {
  // The number is returned as read even when the text is hidden, so sorting still works on it.
  // UpdateCell does not mark such a cell, because its text is "--".
  const LONG value = ReadKeyCell(pKey, nField, strText);
  if (IsDelayedBlankField(nField) && IsDelayedQuote(pKey)) strText = "--";
  return value;
}

// These fields need the underlying's key and pricing value, so FormatCell leaves them empty for
// FormatDerivedCell to fill. 114, 151 and 213 also go there in some cases, but are not listed: the
// callers name them beside this test.
BOOL CQuoteDataBuf::IsDerivedField(int nField) {
  return (nField >= 137 && nField <= 144) || (nField >= 265 && nField <= 271) || nField == 321 || nField == 373 ||
         (nField >= 423 && nField <= 425);
}

LONG CQuoteDataBuf::CalcDerivedValue(CStockKey* pKey, CStockKey* pSpotKey, int nField, CString& strText,
                                     double dPricing) {
  strText = "--";
  if (!pKey) return kNoValue;
  const int type = pKey->GetSymbolType();
  double x;
  // Field 141 is read through the warrant call for every type, options included, so this test must
  // come before the one for types 9 and 10. Other fields need a type 1 symbol of subtype 2 to take
  // this way. A symbol that fits neither branch keeps "--".
  if (nField == 141 || (type == 1 && pKey->GetSubType() == 2))
    x = pKey->GetWarrantFieldString(nField, pSpotKey, dPricing, strText, 0);
  else if (type == 9 || type == 10)
    x = pKey->GetOptFieldString(nField, pSpotKey, dPricing, strText, 0);
  else
    return kNoValue;
  if (x == kNoDouble || !std::isfinite(x) || strText.CompareNoCase("--") == 0) return kNoValue;
  // 268 and 269 keep the library's number; the others the text's, scaled.
  const double scale = (nField >= 137 && nField <= 140) || nField == 144 ? 10000 : 100;
  // Going by the text makes the number agree with what is shown: "0.25" in field 137 gives 2500,
  // and "1.5" in field 265 gives 150.
  const double v = nField == 268 || nField == 269 ? x : std::atof(strText) * scale;
  if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0) return kNoValue;
  return static_cast<LONG>(std::trunc(v));
}

LONG CQuoteDataBuf::CalcMoneyness(CStockKey* pKey, CStockKey* pSpotKey, CString& strText) {
  // How far the underlying stands from the strike, in percent of the strike:
  // a call gains above it, a put below.
  strText = "--";
  CString t, own;
  if (!pKey || !pSpotKey || !pKey->GetIDText()) return kNoValue;
  // A symbol with a non-empty value under this attribute shows "--" and no percentage is worked
  // out.
  if (CStaticKey::GetExtAttrField(pKey->GetIDText(), 102, "V1", own) && !own.IsEmpty()) return kNoValue;
  pSpotKey->GetFieldString(48, t);
  // Field 48 of the underlying is used while it is above zero, otherwise field 6. If neither gives
  // a positive number there is no result.
  double u = std::atof(t);
  if (u <= 0) {
    pSpotKey->GetFieldString(6, t);
    u = std::atof(t);
  }
  if (u <= 0) return kNoValue;
  pKey->GetFieldString(210, t);
  const double strike = std::atof(t);
  if (!(strike > 0)) return kNoValue;
  CString kind;
  CStaticKey::GetExtAttrField(pKey->GetIDText(), 101, "V4", kind);
  // With a strike of 50 and the underlying at 55, a "C" gives 10.00 and a value of 1000, any other
  // kind -10.00 and -1000. An empty kind counts with the others.
  const double d = kind.CompareNoCase("C") == 0 ? u - strike : strike - u;
  const double pct = d * 100 / strike;
  strText.Format("%.2f", pct);
  // The value is the percentage x 100, so the column sorts by it.
  return static_cast<LONG>(std::llround(pct * 100));
}

// Stores the direction as an extra of the cell and leaves its text and number alone. For types 2,
// 3, 4, 11 and 15 it goes under 51: 1 when field 48 is above field 82, 2 when below, 3 when equal
// or when either is not valid, so 105 after 104 gives 1. Other types get field 53 under key 53
// instead, so a reader must look at both keys.
void CQuoteDataRow::SetTickDirection(CQuoteDataCell& cell, CStockKey* pKey) {
  if (!pKey) return;
  const int type = pKey->GetSymbolType();
  if (type == 2 || type == 3 || type == 4 || type == 11 || type == 15) {
    const int last = pKey->GetField(48), prev = pKey->GetField(82), sub = pKey->GetSubType();
    const bool valid = CTradeUtil::IsValidFieldValue(last, type, sub) && CTradeUtil::IsValidFieldValue(prev, type, sub);
    cell.m_mapExtra.Set(51, !valid || last == prev ? 3 : last > prev ? 1 : 2);
  } else {
    cell.m_mapExtra.Set(53, pKey->GetField(53));
  }
}

namespace {

bool InGroupA(int f) {
  return (f >= 6 && f <= 11) || (f >= 17 && f <= 21) || (f >= 27 && f <= 31) || f == 39 || f == 48 || f == 49 ||
         f == 50 || f == 77 || (f >= 82 && f <= 85) || f == 103 || f == 104 || f == 193 || f == 195 || f == 253;
}

bool InGroupB(int f) { return f == 226 || f == 227 || f == 228 || f == 851 || f == 852; }

// The values the grid's colouring compares a cell's value with.
void SetCellExtras(CQuoteDataCell& cell, CStockKey* pKey, int nField) {
  // UpdateCell compares extras as well as text. A move of field 48 therefore replaces the group A
  // cells that carry it even when their own text is the same, which is what lets their colour
  // follow.
  CQuoteCellExtras& x = cell.m_mapExtra;
  if (InGroupB(nField)) {
    for (int f : {6, 10, 11}) x.Set(f, pKey->GetField(f));
    if (nField != 228) x.Set(228, pKey->GetField(228));
  }
  if (InGroupA(nField)) {
    for (int f : {10, 11}) x.Set(f, pKey->GetField(f));
    if (nField != 48 && nField != 253) x.Set(48, pKey->GetField(48));
  }
  switch (nField) {
    // The extra is filed under the cell's own field number but holds the value of another field:
    // 193 for 49 and 195 for 50.
    case 49: x.Set(49, pKey->GetField(193)); break;
    case 50: x.Set(50, pKey->GetField(195)); break;
    case 51: CQuoteDataRow::SetTickDirection(cell, pKey); break;
    case 101:
    case 102:
      if (pKey->GetField(nField) != CQuoteDataBuf::kNoValue && HasBookSum(pKey, nField))
        x.Set(nField == 101 ? 387 : 391, BookSum(pKey, nField));
      break;
    case 226: x.Set(827, pKey->GetField(827)); break;
    case 227: x.Set(837, pKey->GetField(837)); break;
    default: break;
  }
}

// SetCellExtras has no entry for these fields in either group or in its switch, so leaving the
// call out does not change the cell. A field given extras there must not be listed here.
bool IsDirectField(int f) {
  switch (f) {
    case 78: case 79: case 81: case 167: case 186: case 207: case 208: case 393: case 857: case 861: case 863:
    case 864: case 976:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CQuoteDataRow::FormatCell(CStockKey* pKey, CStockKey* pSecondKey, CStockKey*, int nField, CQuoteDataCell& cell,
                               CTime markTime, void*, void*) {
  // No quote: the value fields read "--" with -1; the cell's marks and extras stay.
  if (!pKey || (pKey->GetField(3) == 0 && CQuoteDataBuf::IsQuoteValueField(nField))) {
    // With a key whose field 3 is 0, names, codes and the other fields that IsQuoteValueField
    // excludes are still read below. Without a key every field ends here.
    cell.m_nNumValue = -1;
    cell.m_nField = nField;
    cell.m_strText = "--";
    cell.m_nKeyField12 = -1;
    cell.m_nKeyField5 = -1;
    return;
  }
  CString text;
  LONG value;
  // These are worked out with a pricing value of 0.0. Rows that get ready option values take 114
  // and 151 through FormatDerivedCell and do not come here for them.
  if (nField == 114 || nField == 151 || nField == 476) {
    // The option's and warrant's figures against the second key.
    const double x = pKey->GetSymbolType() == 9 ? pKey->GetOptFieldString(nField, pSecondKey, 0.0, text, 0)
                                                : pKey->GetWarrantFieldString(nField, pSecondKey, 0.0, text, 0);
    value = x == CQuoteDataBuf::kNoDouble || !std::isfinite(x) || std::fabs(x) >= 2147483647.0 ||
                    text.CompareNoCase("--") == 0
                ? CQuoteDataBuf::kNoValue
                : static_cast<LONG>(std::trunc(x));
  } else if (CQuoteDataBuf::IsDerivedField(nField) || nField == 213) {
    value = CQuoteDataBuf::kNoValue;  // FormatDerivedCell's
  } else {
    value = CQuoteDataBuf::ReadCell(pKey, nField, text);
  }
  if (!IsDirectField(nField)) SetCellExtras(cell, pKey, nField);
  cell.m_nNumValue = value;
  cell.m_nField = nField;
  cell.m_strText = text;
  cell.m_timeMarkEnd = markTime;
  cell.m_bChanged = 0;
  cell.m_nKeyField12 = pKey->GetField(12);
  const int state = pKey->GetField(5);
  // Outside the simulated state, code 54 is stored as 48, so a step between the two does not count
  // as a state change in UpdateCell. Within that state 54 is kept.
  cell.m_nKeyField5 = state == 54 && !IsSimQuoteState(pKey) ? 48 : state;
  cell.m_nKeyField872 = pKey->GetField(872);
}

void CQuoteDataRow::FormatDerivedCell(CStockKey* pKey, CStockKey* pUnderlying, int nField, CQuoteDataCell& cell,
                                      CTime markTime, LONG nValue114, LONG nValue151, const CString& strText114,
                                      const CString& strText151, double dPricing) {
  if (nField == 114) {
    cell.m_nNumValue = nValue114;
    cell.m_strText = strText114;
  } else if (nField == 151) {
    cell.m_nNumValue = nValue151;
    cell.m_strText = strText151;
  } else if (CQuoteDataBuf::IsDerivedField(nField)) {
    cell.m_nNumValue = CQuoteDataBuf::CalcDerivedValue(pKey, pUnderlying, nField, cell.m_strText, dPricing);
  } else if (nField == 213) {
    cell.m_nNumValue = CQuoteDataBuf::CalcMoneyness(pKey, pUnderlying, cell.m_strText);
  } else if (nField == 272 || nField == 273) {
    cell.m_strText = "--";
    const double x = pKey ? pKey->GetDoubleFieldString(nField, cell.m_strText) : CQuoteDataBuf::kNoDouble;
    if (x != CQuoteDataBuf::kNoDouble && std::isfinite(x) && std::fabs(x) < 2147483647.0) {
      cell.m_nNumValue = static_cast<LONG>(std::trunc(x));
      cell.m_strText.Format("%d", static_cast<int>(cell.m_nNumValue));
    } else {
      cell.m_nNumValue = CQuoteDataBuf::kNoValue;
    }
  } else {
    // A field of another kind leaves the cell exactly as it was, its field number and marks
    // included. Such fields belong to FormatCell.
    return;
  }
  cell.m_nField = nField;
  cell.m_timeMarkEnd = markTime;
  cell.m_bChanged = 0;
  // The underlying's codes for its own figures, the symbol's for the rest.
  CStockKey* ref = nField == 268 || nField == 269 || nField == 270 ? pUnderlying : pKey;
  if (ref) {
    cell.m_nKeyField12 = ref->GetField(12);
    cell.m_nKeyField5 = ref->GetField(5);
  }
}

// Returns 1 when the cell was replaced and 0 when it was not, also for a missing cell or key. nRow
// is a row number, not a symbol index. The rules say what counts as a change when text, number and
// extras are all the same.
int CQuoteDataBuf::UpdateCell(CStockKey* pKey, CStockKey* pSpotKey, double dPricing, int nRow,
                              CQuoteWidthTracker* pTracker, int nField, Rules rules, BOOL bNewTrade, CTime markTime,
                              const OptionValues* pOption) {
  CQuoteDataCell* c = Find(nRow, nField);
  if (!c || !pKey) return 0;
  CQuoteDataCell fresh;
  // With pOption set, 114 and 151 take the caller's ready values; without it FormatCell works them
  // out against the spot key. Under kTick everything goes through FormatCell.
  const bool derived = rules != Rules::kTick && (IsDerivedField(nField) || nField == 213 ||
                                                (pOption && (nField == 114 || nField == 151)));
  if (derived)
    CQuoteDataRow::FormatDerivedCell(pKey, pSpotKey, nField, fresh, markTime,
                                     pOption ? pOption->value114 : kNoValue, pOption ? pOption->value151 : kNoValue,
                                     pOption ? pOption->text114 : CString(), pOption ? pOption->text151 : CString(),
                                     dPricing);
  else
    CQuoteDataRow::FormatCell(pKey, pSpotKey, nullptr, nField, fresh, markTime);
  bool changed = !fresh.IsSameContent(*c) || !c->ExtrasEqual(fresh);
  if (!changed) {
    const bool state5 = c->m_nKeyField5 != fresh.m_nKeyField5;
    // A trade at an unchanged price gives the same text, yet it should flash: field 48 at 105
    // traded again at 105 counts as changed when bNewTrade is set. The option rules add field 268
    // to this, and the tick rules apply it to 228 alone.
    switch (rules) {
      case Rules::kRow:
        changed = (bNewTrade && (nField == 48 || (nField == 103 && pKey->GetSymbolType() == 17))) ||
                  ((nField == 48 || IsField5Field(nField)) && state5) ||
                  IsField12Change(nField, c->m_nKeyField12, fresh.m_nKeyField12);
        break;
      case Rules::kOption:
        changed = (bNewTrade && (nField == 48 || nField == 268)) ||
                  ((nField == 48 || nField == 268 || IsField5Field(nField)) && state5) ||
                  IsField12Change(nField, c->m_nKeyField12, fresh.m_nKeyField12);
        break;
      case Rules::kTick:
        changed = nField == 228 && (bNewTrade || c->m_nKeyField872 != fresh.m_nKeyField872);
        break;
    }
  }
  if (!changed) {
    // The codes it was read under move on; the marks stay until they expire.
    c->m_nKeyField5 = fresh.m_nKeyField5;
    c->m_nKeyField12 = fresh.m_nKeyField12;
    c->m_nKeyField872 = fresh.m_nKeyField872;
    return 0;
  }
  // A cell that went blank, or of a field that does not flash, is not marked.
  fresh.m_nMark = fresh.m_strText.IsEmpty() || fresh.m_strText.CompareNoCase("--") == 0 || !IsMarkedField(nField) ? 0 : 1;
  // Set whether or not the cell is marked, so GetCellValue reports a change in fields that do not
  // flash too.
  fresh.m_bChanged = 1;
  if (pTracker) pTracker->Record(nField, fresh.m_strText);
  // Copied out first because fresh is moved from on the next statement.
  const LONG v = fresh.m_nNumValue;
  *c = std::move(fresh);
  if (v != kNoValue) {
    // The ranges only grow here. When the largest value falls back, the bound stays until
    // PrepareField or a new load works it out again.
    if (nField == 79 || nField == 161) Widen(m_range79, v);  // 161's bar is field 79's value
    if (nField == 160) Widen(m_range160, v);
  }
  return 1;
}

namespace {
// The refresh time: a changed cell's mark lasts until a second after it.
CTime MarkEndTime() { return CTime::GetCurrentTime() + CTimeSpan(0, 0, 0, 1); }
}  // namespace

int CQuoteDataBuf::UpdateRowFromNotify(CStockKey* pKey, CStockKey* pSpotKey, CStockKey*, double dSpotValue,
                                       CTitleRef*, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nNewTrade,
                                       int nField) {
  const int row = FindRow(nSymbolIndex);
  if (!HasRow(row) || !pKey) return 0;
  // One end time is taken for the whole call, so all cells changed by it expire together.
  const CTime mark = MarkEndTime();
  if (nField > 0) return UpdateCell(pKey, pSpotKey, dSpotValue, row, pTracker, nField, Rules::kRow, nNewTrade, mark);
  // No field named: every cell of the row.
  int changed = 0;
  // |= has no short circuit, so every cell is updated even after one has reported a change.
  // Writing it with || would skip the rest of the row.
  for (int f : m_fields) changed |= UpdateCell(pKey, pSpotKey, dSpotValue, row, pTracker, f, Rules::kRow, nNewTrade, mark);
  return changed;
}

// Goes through the row as UpdateRowFromNotify does, but under the kTick rules and without an
// underlying or a pricing value. The other keys passed in are not used.
int CQuoteDataBuf::OnDataNotifyRow(CStockKey* pKey, CStockKey*, CStockKey*, double, CTitleRef*, int nSymbolIndex,
                                   CQuoteWidthTracker* pTracker, int nNewTrade, int nField) {
  const int row = FindRow(nSymbolIndex);
  if (!HasRow(row) || !pKey) return 0;
  const CTime mark = MarkEndTime();
  if (nField > 0) return UpdateCell(pKey, nullptr, kNoDouble, row, pTracker, nField, Rules::kTick, nNewTrade, mark);
  int changed = 0;
  for (int f : m_fields) changed |= UpdateCell(pKey, nullptr, kNoDouble, row, pTracker, f, Rules::kTick, nNewTrade, mark);
  return changed;
}

int CQuoteDataBuf::UpdateRowFields(CStockKey* pKey, CStockKey* pUnderlying, int nRowKey, CQuoteWidthTracker* pTracker,
                                   LONG nValue114, LONG nValue151, const CString& strText114,
                                   const CString& strText151, BOOL bNewTrade, int nField, double dPricing) {
  // nRowKey is looked up by the same FindRow as the symbol indexes of the notify methods. The
  // result is 0 in every case, so a caller learns of changes from the cells or the tracker and not
  // from the return value.
  const int row = FindRow(nRowKey);
  if (!pKey || !HasRow(row)) return 0;
  if (pTracker) pTracker->SetChanged(0);
  const OptionValues option{nValue114, nValue151, strText114, strText151};
  const CTime mark = MarkEndTime();
  for (int f : m_fields)
    if (nField <= 0 || f == nField)
      UpdateCell(pKey, pUnderlying, dPricing, row, pTracker, f, Rules::kOption, bNewTrade, mark, &option);
  // Done after the cells and whether or not 79 or 161 is among the fields, so the range follows
  // the symbol even where neither column is loaded.
  UpdateRange161(pKey);
  return 0;
}

// Sets the change flag alone; a running mark and its end time stay. An unknown key does nothing.
void CQuoteDataBuf::SetRowChanged(int nRowKey, int bChanged) {
  if (CQuoteDataRow* row = FindRowByKey(nRowKey))
    for (CQuoteDataCell& c : row->m_arrCells) c.m_bChanged = bChanged;
}

BOOL CQuoteDataBuf::ExpireRowMarks(int nRow, CTime cutoff, std::vector<int>* pFields) {
  CQuoteDataRow* row = GetRow(nRow);
  if (!row) return FALSE;
  BOOL cleared = FALSE;
  for (CQuoteDataCell& c : row->m_arrCells) {
    // A cell is cleared once cutoff reaches its end time: with an end of 10:00:06, a cutoff of
    // 10:00:05 keeps the mark and 10:00:06 takes it off.
    if ((!c.m_bChanged && !c.m_nMark) || cutoff < c.m_timeMarkEnd) continue;
    c.m_bChanged = c.m_nMark = 0;
    // Field numbers are added to what the list already holds, so one list can collect several rows
    // and may name a field more than once.
    if (pFields) pFields->push_back(c.m_nField);
    cleared = TRUE;
  }
  return cleared;
}

// Gives the cell's change flag and not its number. 0 also stands for a cell that does not exist.
int CQuoteDataBuf::GetCellValue(int nSymbolIndex, int nField) const {
  const CQuoteDataCell* c = Find(FindRow(nSymbolIndex), nField);
  return c ? c->m_bChanged : 0;
}

// kNoDouble means either no such cell or a cell without a number. In the second case *pText is
// filled, in the first it is left alone.
double CQuoteDataBuf::GetCellDouble(int nSymbolIndex, int nField, int nMultiplier, CString* pText) const {
  const CQuoteDataCell* c = Find(FindRow(nSymbolIndex), nField);
  if (!c) return kNoDouble;
  if (pText) *pText = c->m_strText;
  if (c->m_nNumValue == kNoValue) return kNoDouble;
  double v = static_cast<double>(c->m_nNumValue);
  // Only the fields listed are multiplied: 12 in field 51 with a multiplier of 1000 gives 12000.
  // Negative numbers and a multiplier of 0 or less leave the number as stored, and the text is
  // never changed to match.
  if (nMultiplier > 0 && v >= 0) {
    switch (nField) {
      case 13: case 16: case 51: case 52: case 61: case 62: case 63: case 64: case 65: case 96:
        v *= nMultiplier;
        break;
      default: break;
    }
  }
  return v;
}

void CQuoteDataBuf::ResetAll() {
  for (auto& r : m_rows) r->ResetValues();
}

// Fields whose text can stay the same while the state code moves. UpdateCell replaces them when
// the stored code differs, though nothing in the text shows it.
BOOL CQuoteDataBuf::IsField5Field(int nField) {
  switch (nField) {
    case 1: case 2: case 47: case 155: case 156: case 157: case 164: return TRUE;
    default: return FALSE;
  }
}

// A field not listed counts as a quote value: it reads "--" while the key's field 3 is 0 and is
// blanked by ResetValues. A new field of names or fixed data has to be added here to keep its
// text.
BOOL CQuoteDataBuf::IsQuoteValueField(int nField) {
  switch (nField) {
    case 1: case 2: case 81: case 129: case 130: case 131: case 134: case 135: case 136: case 155: case 156:
    case 157: case 160: case 164: case 207: case 208: case 209: case 210: case 211: case 212: case 393:
      return FALSE;
    default:
      return TRUE;
  }
}

// The listed fields are still replaced and flagged as changed when they differ, but get no mark. A
// field not listed does flash.
BOOL CQuoteDataBuf::IsMarkedField(int nField) {
  switch (nField) {
    case 1: case 2: case 47: case 68: case 80: case 81: case 99: case 100: case 126: case 134: case 155:
    case 156: case 157: case 160: case 161: case 164: case 168: case 207: case 208: case 211: case 212:
    case 393: case 847: case 862:
      return FALSE;
    default:
      return TRUE;
  }
}

void CQuoteDataBuf::ComputeSpotValue(CStockKey* pSpotKey, std::map<CString, double>& values) const {
  if (!pSpotKey) return;
  CString id, text;
  pSpotKey->GetID(id);
  // The underlying's volatility (field 219) prices its warrants and options.
  const LONG v = pSpotKey->GetFieldString(219, text);
  // An entry is written even without a usable figure, so an older number for this id does not live
  // on in the map. The text "25.4" is stored as 25.4; empty text or "--" is stored as kNoDouble.
  values[id] = v == kNoValue || text.IsEmpty() || text == "--" ? kNoDouble : std::atof(text);
}
