#pragma once
// The quote board's data buffer: per row and column field the formatted text
// and value of the cell, its two change marks, and the running ranges of the
// fields whose cells draw as bars (79 and 160).
//
// The cell helpers of the common library read it while the grids paint, so
// the readers are inline and need nothing but this header. User-interface
// thread only.
#include <afx.h>

#include <algorithm>
#include <array>
#include <vector>

class CQuoteDataBuf {
 public:
  static constexpr LONG kNoValue = static_cast<LONG>(0x80000000u);
  static constexpr int kMaxField = 1024;

  CQuoteDataBuf() { m_column.fill(-1); }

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
  // stored one. Values of fields 79 and 160 widen their running ranges.
  BOOL SetCell(int nRow, int nField, LPCSTR lpszText, LONG nValue) {
    Cell* c = Find(nRow, nField);
    if (!c) return FALSE;
    c->changed = c->value != nValue ? 1 : 0;
    c->value = nValue;
    c->text = lpszText ? lpszText : "";
    if (nValue != kNoValue) {
      if (nField == 79) Widen(m_range79, nValue);
      if (nField == 160) Widen(m_range160, nValue);
    }
    return TRUE;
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

  // ---- reading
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
  };
  using Row = std::vector<Cell>;
  struct Range {
    LONG low = 0, high = 0;
  };
  static void Widen(Range& r, LONG v) {
    r.low = std::min(r.low, v);
    r.high = std::max(r.high, v);
  }
  bool HasRow(int nRow) const { return nRow >= 0 && static_cast<size_t>(nRow) < m_rows.size(); }
  const Cell* Find(int nRow, int nField) const {
    if (!HasRow(nRow) || nField < 0 || nField >= kMaxField) return nullptr;
    const int col = m_column[static_cast<size_t>(nField)];
    return col < 0 ? nullptr : &m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(col)];
  }
  Cell* Find(int nRow, int nField) { return const_cast<Cell*>(static_cast<const CQuoteDataBuf*>(this)->Find(nRow, nField)); }

  std::array<int, kMaxField> m_column;  // field -> column, -1 when not kept
  std::vector<int> m_fields;
  std::vector<Row> m_rows;
  Range m_range79, m_range160;
};
