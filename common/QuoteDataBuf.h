#pragma once
// The quote board's data buffer: per row and column field the formatted text
// and value of the cell, its two change marks, and the running ranges of the
// fields whose cells draw as bars (79 and 160).
//
// The cell helpers of the common library read it while the grids paint, so
// the readers are inline and need nothing but this header. User-interface
// thread only.
//
// The quote board loads one row per symbol of its subscription window
// (Rebuild, QuoteDataBuf.cpp) and keeps each row's symbol index and id;
// its data handling then updates single cells from the symbols' keys and
// learns whether the value changed. The board makes its buffers without a
// worker: nothing computes values behind its back.
#include <afx.h>
#include <afxcoll.h>
#include <afxtime.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

class CWnd;
class CStockKey;
class CStockList;
class CStockTable;
class CStockkeyPoolMgr;
class CTitleRef;
class CQuoteWidthTracker;

class CQuoteDataBuf;

// The extra values formatting leaves in a cell for the grid's colouring
// (reference and last prices, tick direction): at most six per cell, kept
// inline so that building and refreshing rows allocates nothing for them.
class CQuoteCellExtras {
 public:
  static constexpr int kNone = static_cast<int>(0x80000000u);
  // A missing key reads as kNone.
  int Get(int nKey) const {
    for (int i = 0; i < m_nCount; i++)
      if (m_items[static_cast<size_t>(i)].first == nKey) return m_items[static_cast<size_t>(i)].second;
    return kNone;
  }
  void Set(int nKey, int nValue) {
    for (int i = 0; i < m_nCount; i++)
      if (m_items[static_cast<size_t>(i)].first == nKey) {
        m_items[static_cast<size_t>(i)].second = nValue;
        return;
      }
    if (m_nCount < static_cast<int>(m_items.size())) m_items[static_cast<size_t>(m_nCount++)] = {nKey, nValue};
  }
  bool empty() const { return m_nCount == 0; }
  int size() const { return m_nCount; }
  void clear() { m_nCount = 0; }
  // Every key here reads the same in the other (an empty set equals anything).
  bool IsSubsetOf(const CQuoteCellExtras& other) const {
    for (int i = 0; i < m_nCount; i++)
      if (other.Get(m_items[static_cast<size_t>(i)].first) != m_items[static_cast<size_t>(i)].second) return false;
    return true;
  }

 private:
  std::array<std::pair<int, int>, 6> m_items{};
  int m_nCount = 0;
};

// One field of one row: its value, the text the grid draws, the change marks
// and the key's state codes it was formatted under.
class CQuoteDataCell {
 public:
  static constexpr int kNoValue = static_cast<int>(0x80000000u);
  CQuoteDataCell() = default;
  CQuoteDataCell(const CQuoteDataCell&) = default;
  CQuoteDataCell(CQuoteDataCell&&) = default;
  CQuoteDataCell& operator=(const CQuoteDataCell&) = default;
  CQuoteDataCell& operator=(CQuoteDataCell&&) = default;
  virtual ~CQuoteDataCell() = default;

  // Value, field and text equal; marks, flags, key codes and extras aside.
  bool IsSameContent(const CQuoteDataCell& o) const {
    return m_nNumValue == o.m_nNumValue && m_nField == o.m_nField && m_strText == o.m_strText;
  }
  bool ExtrasEqual(const CQuoteDataCell& o) const { return m_mapExtra.IsSubsetOf(o.m_mapExtra); }
  int GetExtra(int nKey) const { return m_mapExtra.Get(nKey); }
  int IsChanged() const { return m_bChanged; }
  void SetChanged(int n) { m_bChanged = n; }
  int GetMark() const { return m_nMark; }
  void SetMark(int n) { m_nMark = n; }
  CTime GetMarkTime() const { return m_timeMarkEnd; }

  CQuoteCellExtras m_mapExtra;
  LONG m_nNumValue = 0;
  CString m_strText;
  int m_nField = 0;
  int m_nMark = 0;
  int m_bChanged = 0;
  int m_nKeyField12 = kNoValue;
  int m_nKeyField5 = kNoValue;
  int m_nKeyField872 = kNoValue;
  CTime m_timeMarkEnd;
};

// One symbol of the list: its key in the owner's list, its tags and one cell
// per field the buffer keeps.
class CQuoteDataRow {
 public:
  CQuoteDataRow() = default;
  CQuoteDataRow(const CQuoteDataRow&) = delete;
  CQuoteDataRow& operator=(const CQuoteDataRow&) = delete;
  virtual ~CQuoteDataRow() { ClearCells(); }

  int GetCellCount() const { return static_cast<int>(m_arrCells.size()); }
  // Valid until the row is rebuilt or deleted.
  CQuoteDataCell* GetCell(int nIndex) {
    return nIndex >= 0 && nIndex < GetCellCount() ? &m_arrCells[static_cast<size_t>(nIndex)] : nullptr;
  }
  const CQuoteDataCell* GetCell(int nIndex) const { return const_cast<CQuoteDataRow*>(this)->GetCell(nIndex); }
  void SetCell(int nIndex, const CQuoteDataCell& cell) {
    if (nIndex >= 0 && nIndex < GetCellCount()) m_arrCells[static_cast<size_t>(nIndex)] = cell;
  }
  // A copy of the cell that holds the field; FALSE when the buffer keeps no such field.
  BOOL GetCellByField(const CQuoteDataBuf* pBuf, int nField, CQuoteDataCell& cell) const;
  int GetSymbolIndex() const { return m_nSymbolIndex; }
  void SetSymbolIndex(int n) { m_nSymbolIndex = n; }
  void GetTags(CStringArray& out) const { out.Copy(m_arrTags); }
  void ClearCells() { m_arrCells.clear(); }
  // A data reset of this row: quote values read "--" without a value.
  void ResetValues();

  // ---- formatting (QuoteDataBuf.cpp)
  // A quote field of the key into the cell. The second key is the one the
  // option and warrant texts (114, 151, 476) are computed against; the third
  // key and the two context pointers are not read. A null key, or one
  // without a quote date (field 3 of 0), gives a quote value field the
  // no-quote cell (-1, "--").
  static void FormatCell(CStockKey* pKey, CStockKey* pSecondKey, CStockKey* pThirdKey, int nField,
                         CQuoteDataCell& cell, CTime markTime, void* pSymbolList = nullptr,
                         void* pSymbolMap = nullptr);
  // The option and warrant figures (137-144, 265-271, 321, 373, 423-425), the
  // caller's 114 and 151, moneyness (213) and the double fields 272 and 273;
  // other fields leave the cell as it is.
  static void FormatDerivedCell(CStockKey* pKey, CStockKey* pUnderlying, int nField, CQuoteDataCell& cell,
                                CTime markTime, LONG nValue114, LONG nValue151, const CString& strText114,
                                const CString& strText151, double dPricing);
  // Extra 51 (1 up, 2 down, 3 level against field 82) for the types with a
  // tick direction, else extra 53 (field 53).
  static void SetTickDirection(CQuoteDataCell& cell, CStockKey* pKey);

  int m_nSymbolIndex = -1;
  CStringArray m_arrTags;
  std::vector<CQuoteDataCell> m_arrCells;
};

class CQuoteDataBuf {
 public:
  static constexpr LONG kNoValue = static_cast<LONG>(0x80000000u);
  static constexpr int kMaxField = 1024;
  static constexpr double kNoDouble = -2147483648.0;

  CQuoteDataBuf() { m_column.fill(-1); }
  CQuoteDataBuf(CWnd* pOwner, BOOL bWorker) : m_pOwner(pOwner), m_bWorker(bWorker) { m_column.fill(-1); }
  CQuoteDataBuf(const CQuoteDataBuf&) = delete;
  CQuoteDataBuf& operator=(const CQuoteDataBuf&) = delete;
  virtual ~CQuoteDataBuf() = default;

  // ---- building (QuoteDataBuf.cpp)
  // Frees the rows (before delete).
  void Release();
  void DeleteRows() { Release(); }
  // The quote board's build: one row per symbol index, in order, with the
  // fields of every page of the column set; each cell read from the index's
  // key in the main pool, the option and warrant cells against the
  // underlying and its pricing value. positions maps a symbol index to its
  // place among the shown rows.
  BOOL Rebuild(CStockkeyPoolMgr* pMain, CStockkeyPoolMgr* pSpot, CStockkeyPoolMgr* pThird, CStockList* pList,
               CTitleRef* pTitle, const CUIntArray& indexes, const std::map<int, int>& positions,
               const std::map<CString, double>& spotValues, const std::map<CString, CString>& thirdSymbols,
               BOOL bSpotFields, BOOL bThirdFields);
  // Rows for symbol ids picked by index (row k: symbols[rowKeys[k]]), the
  // fields a plain array; cells read against each key's related key.
  void LoadRows(CStockkeyPoolMgr* pPool, const std::vector<CString>& symbols, const int* pFields, int nFieldCount,
                const std::vector<int>& rowKeys);
  // The option chain's build: rows for symbol ids with caller keys, adding to
  // (or, with bClear, replacing) the rows loaded; a loaded id is updated in
  // place. Fields 114 and 151 show the caller's value and text pairs.
  void LoadRowsEx(CStockkeyPoolMgr* pPool, CStockkeyPoolMgr* pUnderlyingPool, const std::vector<CString>& ids,
                  const std::vector<int>& fields, const std::vector<int>& rowKeys,
                  const std::vector<std::pair<LONG, LONG>>& valuePairs,
                  const std::vector<std::pair<CString, CString>>& textPairs, BOOL bClear, double dPricing);
  // Keys by symbol index that the next Rebuild takes instead of asking the
  // main pool (null entries are asked): a caller that has just looked them
  // up in that pool hands them on. Good for that one load.
  void SetLoadKeys(std::vector<CStockKey*> keys) { m_loadKeys = std::move(keys); }
  void SetRefList(CStockList* pRefList, CStockTable* pRefTable) {
    m_pRefList = pRefList;
    m_pRefTable = pRefTable;
  }
  // Fields 161 and 160 keep running ranges: after a load, the range over the
  // loaded cells of the field (0 always inside it).
  void PrepareField(int nField);
  void RecalcRange161() { PrepareField(161); }
  void RecalcRange160() { PrepareField(160); }
  // 1 when the key's field 79 (160 as a double, the maximum only) moved a bound.
  int UpdateRange161(CStockKey* pKey);
  int UpdateRange160(CStockKey* pKey);
  // Whether the key's field 161 or 160 moved since its row was last updated.
  BOOL IsKeyFieldChanged(CStockKey* pKey, int nField) const;

  // ---- refresh
  // Updates the cell of the symbol's row from the key (every cell of the
  // row for a field of 0 or less): nonzero when a cell changed (it is then
  // marked changed until a second after the refresh). A new trade (nFlag)
  // changes the price even at the same value; a new market state the price
  // and the names, a new side code the bid and ask, new extras any cell.
  // 0 for a symbol without a row or a field the buffer does not keep.
  int UpdateRowFromNotify(CStockKey* pKey, CStockKey* pSpotKey, CStockKey* pThirdKey, double dSpotValue,
                          CTitleRef* pTitle, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nFlag, int nField);
  // The same for the fields a row notification carries: beside a new text
  // or value, only the odd-lot price (228) with a new trade or odd-lot state.
  int OnDataNotifyRow(CStockKey* pKey, CStockKey* pSpotKey, CStockKey* pThirdKey, double dSpotValue,
                      CTitleRef* pTitle, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nFlag, int nField);
  // The option chain's refresh of one row, with its 114 and 151; always 0.
  int UpdateRowFields(CStockKey* pKey, CStockKey* pUnderlying, int nRowKey, CQuoteWidthTracker* pTracker,
                      LONG nValue114, LONG nValue151, const CString& strText114, const CString& strText151,
                      BOOL bNewTrade, int nField, double dPricing);
  // Sets or clears the changed flag of every cell of a row.
  void SetRowChanged(int nRowKey, int bChanged);
  // The grid's once-a-second expiry: the row's marked or changed cells whose
  // mark time is at or before the cut-off lose both; their fields are added
  // to the list. TRUE when one was cleared.
  BOOL ExpireRowMarks(int nRow, CTime cutoff, std::vector<int>* pFields);
  // Nonzero when the symbol's cell changed at its last update.
  int GetCellValue(int nSymbolIndex, int nField) const;
  // The cell's value as a double; kNoDouble for a missing row, field or value.
  // A multiplier above 0 scales a value of 0 or more of the fields it applies
  // to (13, 16, 51, 52, 61-65, 96); the cell's text goes to pText.
  double GetCellDouble(int nSymbolIndex, int nField, int nMultiplier = 0, CString* pText = nullptr) const;
  // A data reset: the quote values read "--" without a value; names,
  // attributes, marks, flags and the bar ranges stay.
  void ResetAll();
  // An underlying's pricing value from the map (kNoDouble and FALSE when it has none).
  static BOOL LookupPricingValue(const CString& strID, double* pValue, const std::map<CString, double>* pMap);

  // ---- rows
  // The row of a symbol index (the option chain's row key); -1 when it has none.
  int FindRow(int nSymbolIndex) const {
    if (nSymbolIndex >= 0 && static_cast<size_t>(nSymbolIndex) < m_rowOfIndex.size())
      return m_rowOfIndex[static_cast<size_t>(nSymbolIndex)];
    auto it = m_rowOfKey.find(nSymbolIndex);
    return it != m_rowOfKey.end() ? it->second : -1;
  }
  // The row object at a position; null past the end. Valid until the next build.
  CQuoteDataRow* GetRow(int nRow) const { return HasRow(nRow) ? m_rows[static_cast<size_t>(nRow)].get() : nullptr; }
  CQuoteDataRow* FindRowByKey(int nRowKey) const { return GetRow(FindRow(nRowKey)); }
  int GetRowSymbolIndex(int nRow) const { return HasRow(nRow) ? m_rows[static_cast<size_t>(nRow)]->m_nSymbolIndex : -1; }
  const CString& GetRowSymbolID(int nRow) const {
    static const CString empty;
    return HasRow(nRow) && static_cast<size_t>(nRow) < m_rowID.size() ? m_rowID[static_cast<size_t>(nRow)] : empty;
  }
  // The row's symbol tags (BuildTagText of its key when loaded); none for a missing row.
  void GetRowTags(int nRow, CStringArray& out) const {
    out.RemoveAll();
    if (HasRow(nRow)) m_rows[static_cast<size_t>(nRow)]->GetTags(out);
  }
  // The rows' symbol ids by row (the cell helpers' symbol texts).
  const std::vector<CString>& GetRowSymbolIDs() const { return m_rowID; }
  // A spot symbol's value (its field 219; kNoDouble when none) into the map under its id.
  void ComputeSpotValue(CStockKey* pSpotKey, std::map<CString, double>& values) const;
  CWnd* GetOwner() const { return m_pOwner; }
  BOOL HasWorker() const { return m_bWorker; }
  // The cell index of a field; -1 when the buffer does not keep it.
  int GetFieldIndex(int nField) const {
    return nField >= 0 && nField < kMaxField ? m_column[static_cast<size_t>(nField)] : -1;
  }

  // ---- layout
  // The fields the buffer keeps, one cell each (a repeated field keeps its
  // first); rows get fresh cells.
  void SetFields(const std::vector<int>& fields);
  void SetRowCount(int nRows);
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }

  // ---- writing (the board's data handling)
  // Stores a cell; the change flag is set when the value differs from the
  // stored one. Values of fields 79, 161 and 160 widen their running ranges.
  BOOL SetCell(int nRow, int nField, LPCSTR lpszText, LONG nValue) {
    CQuoteDataCell* c = Store(nRow, nField, nValue);
    if (c) c->m_strText = lpszText ? lpszText : "";
    return c != nullptr;
  }
  // The same, sharing the text's block rather than copying it.
  BOOL SetCell(int nRow, int nField, const CString& strText, LONG nValue) {
    CQuoteDataCell* c = Store(nRow, nField, nValue);
    if (c) c->m_strText = strText;
    return c != nullptr;
  }
  BOOL SetCellChangeMark(int nRow, int nField, int nMark) {
    CQuoteDataCell* c = Find(nRow, nField);
    if (!c) return FALSE;
    c->m_nMark = nMark;
    return TRUE;
  }
  // After a repaint: no cell counts as changed.
  void ClearChangeMarks() {
    for (auto& r : m_rows)
      for (CQuoteDataCell& c : r->m_arrCells) c.m_bChanged = c.m_nMark = 0;
  }

  // ---- field kinds
  // Fields of live quote values: "--" after a data reset. Not the names,
  // codes and attributes (1, 2, 81, 129-131, 134-136, 155-157, 160, 164,
  // 207-212, 393).
  static BOOL IsQuoteValueField(int nField);
  // Fields whose changed cells flash; not the names, times and texts.
  static BOOL IsMarkedField(int nField);
  // Fields redrawn by a new market state (field 5).
  static BOOL IsField5Field(int nField);
  // A new side code (field 12) redraws the bid and ask.
  static BOOL IsField12Change(int nField, int a, int b) { return (nField == 49 || nField == 50) && a != b; }

  // ---- reading
  // A key's field as a cell: its text and value (kNoValue, "--" for a
  // double field without one).
  static LONG ReadKeyCell(CStockKey* pKey, int nField, CString& strText);
  // The cell as the board shows it: ReadKeyCell, with the delayed quote's
  // blanked texts.
  static LONG ReadCell(CStockKey* pKey, int nField, CString& strText);
  // The option and warrant figures the quote cache computes against the
  // underlying (137-144, 265-271, 321, 373, 423-425).
  static BOOL IsDerivedField(int nField);
  // A derived field's text ("--" when none) and value: the library's number
  // for 268 and 269, else the text's number x 10000 (137-140, 144) or x 100.
  static LONG CalcDerivedValue(CStockKey* pKey, CStockKey* pSpotKey, int nField, CString& strText,
                               double dPricing);
  // Field 213: the underlying's distance from the strike in percent ("%.2f";
  // the value x 100); "--" without an underlying price or a strike, or for a
  // symbol whose record 102 names its own reference.
  static LONG CalcMoneyness(CStockKey* pKey, CStockKey* pSpotKey, CString& strText);
  // Copies the cell's text; returns its value (kNoValue for a missing row or field).
  LONG GetCellText(int nRow, int nField, CString& strText) const {
    const CQuoteDataCell* c = Find(nRow, nField);
    if (!c) return kNoValue;
    strText = c->m_strText;
    return c->m_nNumValue;
  }
  // A copy of the cell (extras included); FALSE for a missing row or field.
  BOOL GetCell(int nRow, int nField, CQuoteDataCell& cell) const {
    const CQuoteDataCell* c = Find(nRow, nField);
    if (!c) return FALSE;
    cell = *c;
    return TRUE;
  }
  // 1 after the cell's value changed, else 0; kNoValue without such a row.
  int GetCellChangeFlag(int nRow, int nField) const {
    if (!HasRow(nRow)) return kNoValue;
    const CQuoteDataCell* c = Find(nRow, nField);
    return c ? c->m_bChanged : 0;
  }
  int GetCellChangeMark(int nRow, int nField) const {
    if (!HasRow(nRow)) return kNoValue;
    const CQuoteDataCell* c = Find(nRow, nField);
    return c ? c->m_nMark : 0;
  }
  // Running ranges over the rows, both ends starting at 0.
  LONG GetMaxValue79() const { return m_range79.high; }
  LONG GetMinValue79() const { return m_range79.low; }
  LONG GetMaxValue160() const { return m_range160.high; }
  LONG GetLowerBound160() const { return m_range160.low; }

 private:
  struct Range {
    LONG low = 0, high = 0;
  };
  static void Widen(Range& r, LONG v) {
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  // SetCell's value side: the change flag and the running ranges.
  CQuoteDataCell* Store(int nRow, int nField, LONG nValue) {
    CQuoteDataCell* c = Find(nRow, nField);
    if (!c) return nullptr;
    c->m_bChanged = c->m_nNumValue != nValue ? 1 : 0;
    c->m_nNumValue = nValue;
    if (nValue != kNoValue) {
      if (nField == 79 || nField == 161) Widen(m_range79, nValue);  // 161's bar is field 79's value
      if (nField == 160) Widen(m_range160, nValue);
    }
    return c;
  }
  bool HasRow(int nRow) const { return nRow >= 0 && static_cast<size_t>(nRow) < m_rows.size(); }
  const CQuoteDataCell* Find(int nRow, int nField) const {
    if (!HasRow(nRow) || nField < 0 || nField >= kMaxField) return nullptr;
    const int col = m_column[static_cast<size_t>(nField)];
    const CQuoteDataRow& row = *m_rows[static_cast<size_t>(nRow)];
    return col < 0 || col >= row.GetCellCount() ? nullptr : &row.m_arrCells[static_cast<size_t>(col)];
  }
  CQuoteDataCell* Find(int nRow, int nField) {
    return const_cast<CQuoteDataCell*>(static_cast<const CQuoteDataBuf*>(this)->Find(nRow, nField));
  }
  // A row's cells formatted from its key (the option chain's set with
  // bOptionSet); the shown rows' texts grow the longest-text map.
  void FillCells(CQuoteDataRow& row, CStockKey* pKey, CStockKey* pSecond, double dPricing, bool bOptionSet,
                 LONG nValue114, LONG nValue151, const CString& strText114, const CString& strText151);

  // Which change rules apply beside a new text or value: the row refresh's
  // (a new trade, state or side), the tick fields' or the option chain's.
  enum class Rules { kRow, kTick, kOption };
  struct OptionValues {
    LONG value114 = kNoValue, value151 = kNoValue;
    CString text114, text151;
  };
  int UpdateCell(CStockKey* pKey, CStockKey* pSpotKey, double dPricing, int nRow, CQuoteWidthTracker* pTracker,
                 int nField, Rules rules, BOOL bNewTrade, CTime markTime, const OptionValues* pOption = nullptr);

  CWnd* m_pOwner = nullptr;
  BOOL m_bWorker = FALSE;
  CStockList* m_pRefList = nullptr;
  CStockTable* m_pRefTable = nullptr;
  std::vector<CString> m_rowID;         // buffer row -> symbol id
  std::vector<int> m_rowOfIndex;        // symbol index -> buffer row, -1
  std::map<int, int> m_rowOfKey;        // row keys outside m_rowOfIndex (the option chain's)
  std::map<CString, double> m_mapIdRowKey;  // LoadRowsEx's rows: the row key of each symbol id
  std::array<int, kMaxField> m_column;  // field -> cell index, -1 when not kept
  std::vector<int> m_fields;
  std::vector<std::unique_ptr<CQuoteDataRow>> m_rows;
  std::vector<CStockKey*> m_loadKeys;  // SetLoadKeys
  Range m_range79, m_range160;
};
