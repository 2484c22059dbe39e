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
// (LoadRowsEx, QuoteDataBuf.cpp) and keeps each row's symbol index and id;
// its data handling then updates single cells from the symbols' keys and
// learns whether the value changed. The board makes its buffers without a
// worker: nothing computes values behind its back.
#include <afx.h>
#include <afxcoll.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

class CWnd;
class CStockKey;
class CStockList;
class CStockTable;
class CStockkeyPoolMgr;
class CTitleRef;
class CQuoteWidthTracker;

class CQuoteDataBuf {
 public:
  static constexpr LONG kNoValue = static_cast<LONG>(0x80000000u);
  static constexpr int kMaxField = 1024;
  static constexpr double kNoDouble = -2147483648.0;

  CQuoteDataBuf() { m_column.fill(-1); }
  CQuoteDataBuf(CWnd* pOwner, BOOL bWorker) : m_pOwner(pOwner), m_bWorker(bWorker) { m_column.fill(-1); }

  // ---- the quote board's rows (QuoteDataBuf.cpp)
  // Stops the buffer's work and frees its rows (before delete).
  void Release();
  // One row per symbol index, in order, with the fields of every page of the
  // column set; each cell read from the index's key in the main pool.
  // positions maps a symbol index to its place among the shown rows.
  BOOL LoadRowsEx(CStockkeyPoolMgr* pMain, CStockkeyPoolMgr* pSpot, CStockkeyPoolMgr* pThird, CStockList* pList,
                  CTitleRef* pTitle, const CUIntArray& indexes, const std::map<int, int>& positions,
                  const std::map<CString, double>& spotValues, const std::map<CString, CString>& thirdSymbols,
                  BOOL bSpotFields, BOOL bThirdFields);
  // Keys by symbol index that the next LoadRowsEx takes instead of asking
  // the main pool (null entries are asked): a caller that has just looked
  // them up in that pool hands them on. Good for that one load.
  void SetLoadKeys(std::vector<CStockKey*> keys) { m_loadKeys = std::move(keys); }
  void SetRefList(CStockList* pRefList, CStockTable* pRefTable) {
    m_pRefList = pRefList;
    m_pRefTable = pRefTable;
  }
  // Fields 161 and 160 keep running ranges: after a load, the range over the
  // loaded cells of the field (0 always inside it).
  void PrepareField(int nField);
  // Whether the key's field 161 or 160 moved since its row was last updated.
  BOOL IsKeyFieldChanged(CStockKey* pKey, int nField) const;
  // Updates the cell of the symbol's row from the key (every cell of the
  // row for a field of 0 or less): nonzero when a value changed (its cell is
  // then marked changed). A new trade (nFlag) changes the price even at the
  // same value; a new market state the price and the names, a new side
  // code the bid and ask. 0 for a symbol without a row or a field the
  // buffer does not keep.
  int UpdateRowFromNotify(CStockKey* pKey, CStockKey* pSpotKey, CStockKey* pThirdKey, double dSpotValue,
                          CTitleRef* pTitle, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nFlag, int nField);
  // The same for the fields a row notification carries: beside a new text
  // or value, only the odd-lot price (228) with a new trade or odd-lot state.
  int OnDataNotifyRow(CStockKey* pKey, CStockKey* pSpotKey, CStockKey* pThirdKey, double dSpotValue,
                      CTitleRef* pTitle, int nSymbolIndex, CQuoteWidthTracker* pTracker, int nFlag, int nField);
  // Nonzero when the symbol's cell changed at its last update.
  int GetCellValue(int nSymbolIndex, int nField) const;
  // The cell's value as a double; kNoDouble for a missing row, field or value.
  double GetCellDouble(int nSymbolIndex, int nField) const;
  // A data reset: the quote values read "--" without a value; names,
  // attributes, marks and flags stay.
  void ResetAll();
  // The row of a symbol index; -1 when it has none.
  int FindRow(int nSymbolIndex) const {
    return nSymbolIndex >= 0 && static_cast<size_t>(nSymbolIndex) < m_rowOfIndex.size()
               ? m_rowOfIndex[static_cast<size_t>(nSymbolIndex)]
               : -1;
  }
  int GetRowSymbolIndex(int nRow) const { return HasRow(nRow) ? m_rowIndex[static_cast<size_t>(nRow)] : -1; }
  const CString& GetRowSymbolID(int nRow) const {
    static const CString empty;
    return HasRow(nRow) ? m_rowID[static_cast<size_t>(nRow)] : empty;
  }
  // The row's symbol tags (BuildTagText of its key when loaded); none for a missing row.
  void GetRowTags(int nRow, CStringArray& out) const {
    out.RemoveAll();
    if (HasRow(nRow) && static_cast<size_t>(nRow) < m_rowTags.size())
      for (const CString& t : m_rowTags[static_cast<size_t>(nRow)]) out.Add(t);
  }
  // The rows' symbol ids by row (the cell helpers' symbol texts).
  const std::vector<CString>& GetRowSymbolIDs() const { return m_rowID; }
  // A spot symbol's value (its field 219; kNoDouble when none) into the map under its id.
  void ComputeSpotValue(CStockKey* pSpotKey, std::map<CString, double>& values) const;
  CWnd* GetOwner() const { return m_pOwner; }
  BOOL HasWorker() const { return m_bWorker; }

  // ---- layout
  // The fields the buffer keeps, one column each; rows keep their cells.
  void SetFields(const std::vector<int>& fields) {
    m_column.fill(-1);
    m_fields.clear();
    for (int f : fields)
      if (f >= 0 && f < kMaxField && m_column[static_cast<size_t>(f)] < 0) {
        m_column[static_cast<size_t>(f)] = static_cast<int>(m_fields.size());
        m_fields.push_back(f);
      }
    for (Row& r : m_rows) r.assign(m_fields.size(), Cell());
  }
  void SetRowCount(int nRows) { m_rows.resize(static_cast<size_t>(std::max(nRows, 0)), Row(m_fields.size())); }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }

  // ---- writing (the board's data handling)
  // Stores a cell; the change flag is set when the value differs from the
  // stored one. Values of fields 79, 161 and 160 widen their running ranges.
  BOOL SetCell(int nRow, int nField, LPCSTR lpszText, LONG nValue) {
    Cell* c = Store(nRow, nField, nValue);
    if (c) c->text = lpszText ? lpszText : "";
    return c != nullptr;
  }
  // The same, sharing the text's block rather than copying it.
  BOOL SetCell(int nRow, int nField, const CString& strText, LONG nValue) {
    Cell* c = Store(nRow, nField, nValue);
    if (c) c->text = strText;
    return c != nullptr;
  }
  BOOL SetCellChangeMark(int nRow, int nField, int nMark) {
    Cell* c = Find(nRow, nField);
    if (!c) return FALSE;
    c->mark = nMark;
    return TRUE;
  }
  // After a repaint: no cell counts as changed.
  void ClearChangeMarks() {
    for (Row& r : m_rows)
      for (Cell& c : r) c.changed = c.mark = 0;
  }

  // ---- field kinds
  // Fields of live quote values: "--" after a data reset. Not the names,
  // codes and attributes (1, 2, 81, 129-131, 134-136, 155-157, 160, 164,
  // 207-212, 393).
  static BOOL IsQuoteValueField(int nField);
  // Fields whose changed cells flash; not the names, times and texts.
  static BOOL IsMarkedField(int nField);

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
    const Cell* c = Find(nRow, nField);
    if (!c) return kNoValue;
    strText = c->text;
    return c->value;
  }
  // 1 after the cell's value changed, else 0; kNoValue without such a row.
  int GetCellChangeFlag(int nRow, int nField) const {
    if (!HasRow(nRow)) return kNoValue;
    const Cell* c = Find(nRow, nField);
    return c ? c->changed : 0;
  }
  int GetCellChangeMark(int nRow, int nField) const {
    if (!HasRow(nRow)) return kNoValue;
    const Cell* c = Find(nRow, nField);
    return c ? c->mark : 0;
  }
  // Running ranges over the rows, both ends starting at 0.
  LONG GetMaxValue79() const { return m_range79.high; }
  LONG GetMinValue79() const { return m_range79.low; }
  LONG GetMaxValue160() const { return m_range160.high; }
  LONG GetLowerBound160() const { return m_range160.low; }

 private:
  struct Cell {
    CString text;
    LONG value = kNoValue;
    int changed = 0;
    int mark = 0;
    int keyField5 = kNoValue, keyField12 = kNoValue, keyField872 = kNoValue;  // the key's state codes read with it
  };
  using Row = std::vector<Cell>;
  struct Range {
    LONG low = 0, high = 0;
  };
  static void Widen(Range& r, LONG v) {
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  // SetCell's value side: the change flag and the running ranges.
  Cell* Store(int nRow, int nField, LONG nValue) {
    Cell* c = Find(nRow, nField);
    if (!c) return nullptr;
    c->changed = c->value != nValue ? 1 : 0;
    c->value = nValue;
    if (nValue != kNoValue) {
      if (nField == 79 || nField == 161) Widen(m_range79, nValue);  // 161's bar is field 79's value
      if (nField == 160) Widen(m_range160, nValue);
    }
    return c;
  }
  bool HasRow(int nRow) const { return nRow >= 0 && static_cast<size_t>(nRow) < m_rows.size(); }
  const Cell* Find(int nRow, int nField) const {
    if (!HasRow(nRow) || nField < 0 || nField >= kMaxField) return nullptr;
    const int col = m_column[static_cast<size_t>(nField)];
    return col < 0 ? nullptr : &m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(col)];
  }
  Cell* Find(int nRow, int nField) { return const_cast<Cell*>(static_cast<const CQuoteDataBuf*>(this)->Find(nRow, nField)); }

  // Which change rules apply beside a new text or value: none for a load,
  // the row refresh's (a new trade, state or side) or the tick fields'.
  enum class Rules { kLoad, kRow, kTick };
  int UpdateCell(CStockKey* pKey, CStockKey* pSpotKey, double dPricing, int nSymbolIndex,
                 CQuoteWidthTracker* pTracker, int nField, Rules rules, BOOL bNewTrade);

  CWnd* m_pOwner = nullptr;
  BOOL m_bWorker = FALSE;
  CStockList* m_pRefList = nullptr;
  CStockTable* m_pRefTable = nullptr;
  std::vector<int> m_rowIndex;     // buffer row -> symbol index
  std::vector<CString> m_rowID;    // buffer row -> symbol id
  std::vector<int> m_rowOfIndex;   // symbol index -> buffer row, -1
  std::array<int, kMaxField> m_column;  // field -> column, -1 when not kept
  std::vector<int> m_fields;
  std::vector<Row> m_rows;
  std::vector<std::vector<CString>> m_rowTags;  // by row, beside m_rows
  std::vector<CStockKey*> m_loadKeys;  // SetLoadKeys
  Range m_range79, m_range160;
};
