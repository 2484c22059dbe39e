#pragma once
// CSymbolListGrid: a grid of symbols, one row each, with quote-field
// columns read from a pool of quote keys while painting. The rows shown start
// at the top row; the cursor row is marked.
#include <zephStock.h>

#include <vector>

#include "GridWndBase.h"

class CSymbolListGrid : public CGridWndBase {
 public:
  static constexpr int kMaxFields = 16;

  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID, int nColumns);
  void SetSymbols(const std::vector<CString>& symbols) { m_symbols = symbols; }
  void SetStockPool(CStockkeyPoolMgr* pPool) { m_pPool = pPool; }
  void SetColumnField(int i, int nField) {
    if (i >= 0 && i < kMaxFields) m_anField[i] = nField;
  }
  int GetColumnField(int i) const { return i >= 0 && i < kMaxFields ? m_anField[i] : 0; }
  // The role-0 (text) and role-1 (digit) fonts; field 2 takes the text font.
  void SetFonts(CFont* pText, CFont* pDigit) {
    m_pTextFont = pText;
    m_pDigitFont = pDigit;
  }
  void SetRowCount(int n) { m_nRowCount = n; }
  int GetRowCount() const { return m_nRowCount; }
  void SetRowTextHeight(int h) { m_nTextHeight = h; }
  void SetTopRow(int n);
  int GetTopRow() const { return m_nTopRow; }
  void SetCursorRow(int n);
  int GetCursorRow() const { return m_nCursorRow; }
  // The text a cell shows, and its colour number.
  CString GetCellText(int nRow, int nCol, int* pColour);
  // Repaints the shown row of a symbol's data index.
  void RepaintSymbolRow(int nIndex);

  int GetTextHeight() override { return m_nTextHeight; }
  int GetRowHeight() override { return m_nTextHeight > 0 ? m_nTextHeight + 3 : CGridWndBase::GetRowHeight(); }
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;

 protected:
  std::vector<CString> m_symbols;
  CStockkeyPoolMgr* m_pPool = nullptr;
  int m_anField[kMaxFields] = {};
  CFont* m_pTextFont = nullptr;
  CFont* m_pDigitFont = nullptr;
  int m_nRowCount = 0, m_nTextHeight = 0, m_nTopRow = 0, m_nCursorRow = 0;
};
