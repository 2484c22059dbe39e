#pragma once
// CSymbolListGrid: a grid of symbols, one row each, with quote-field
// columns read from a pool of quote keys while painting. The rows shown start
// at the top row; the cursor row is marked.
#include <ZephToolTip.h>
#include <zephStock.h>

#include <vector>

#include "GridWndBase.h"

// A row's sort record: the symbol it stands for and, per column, the field,
// the value it sorts by and the text (name columns sort by their text).
struct SymbolListRow {
  int nIndex = 0;
  int anField[8] = {};
  double adValue[8] = {};
  CString astrText[8];
};

class CTickPaneWnd;

class CSymbolListGrid : public CGridWndBase {
 public:
  // Opens a symbol from a module window: through the page view holding the
  // pane, else the main frame's link page and, with the second step, the
  // symbol itself; nothing for an empty symbol.
  static void OpenModuleSymbol(CTickPaneWnd* pPane, const CString& strSymbol, BOOL bSecondStep);
  static constexpr int kMaxFields = 16;
  static constexpr int kSortColumns = 8;
  // To the parent when a sort moved the cursor's symbol off the page (code:
  // its new position); a WM_VSCROLL with SB_THUMBPOSITION and the new top row follows.
  static constexpr UINT kCursorMovedNotify = 7580;

  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID, int nColumns);
  // A new list: the sort records are filled again for it.
  void SetSymbols(const std::vector<CString>& symbols) {
    m_symbols = symbols;
    m_rows.clear();
  }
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

  // ---- sorting: a caption click cycles its column descending, ascending,
  // off; the sort is kept in the pane's settings under the grid kind (18, 19)
  void SetGridKind(int nKind) { m_nGridKind = nKind; }
  int GetGridKind() const { return m_nGridKind; }
  // The symbol (data index) a display position shows; the position itself before any fill.
  int GetRowDataIndex(int nPos) const;
  // The display position of a data index; -1 when not listed.
  int FindDataIndex(int nIndex) const;
  void RefreshRowValues();
  virtual void SortByClickedColumn();
  virtual void Resort();
  virtual void ResetSortStates();
  virtual void SetSortColumn(int nColumn, int nState) {
    m_nSortColumn = nColumn;
    m_nSortState = nState;
  }
  virtual void SaveSort(int nKind);
  virtual void LoadSort(int* pColumn, int* pState, int nKind);
  int GetSortColumn() const { return m_nSortColumn; }
  int GetSortState() const { return m_nSortState; }
  // The value a field's cell sorts by: prices by their text, field 121 not below 0.
  static BOOL AdjustSortValue(int nField, double& dValue, const CString& strText);
  // a before b in the sort of column c and state (1 descending, 2 ascending, else data order).
  static bool CompareRows(const SymbolListRow& a, const SymbolListRow& b, int nColumn, BOOL bNumeric, int nState);
  const std::vector<SymbolListRow>& GetRows() const { return m_rows; }

  // The tip of a symbol's row (display position): nine lines "label ： value"
  // of code, name, date, time, price, change, change %, high and low; empty
  // without a key with a quote.
  CString BuildSymbolTip(int nPos);
  CZephToolTip& GetToolTip() { return m_tip; }
  // The display position whose name the pointer is on (underlined; a click
  // there opens the symbol through the pane's link); -1 for none.
  int GetHoverNameRow() const { return m_nHoverName; }
  // Whether the point lies on the name text of a name cell of display row nRow.
  BOOL IsPointOnName(int x, int y, const RECT& rcCell, int nRow);

  int GetTextHeight() override { return m_nTextHeight; }
  int GetRowHeight() override { return m_nTextHeight > 0 ? m_nTextHeight + 3 : CGridWndBase::GetRowHeight(); }
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;

 protected:
  void ToggleSortState();
  void SortRows();
  // Keeps the cursor on its symbol after a sort, scrolling the parent when it left the page.
  void RelocateCursor();
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  // Over a code or name cell, that row's tip.
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  // Whether the pane shows the module layout (6).
  BOOL IsModuleLayout();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // On the hovered name: the symbol menu with 6118, at the cell's bottom left.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  // A quote cell's field as the trade pane takes it: the cursor over it asks
  // whether it can (consumed when so), a double click hands it over.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The key and field of the quote cell under a client point; null when the row has no symbol or key.
  CStockKey* GetCellKey(CPoint point, int& nField);
  void SetHoverName(int nPos);
  // The wheel pages the parent: down for a negative delta.
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

  std::vector<SymbolListRow> m_rows;
  CZephToolTip m_tip;
  CRect m_rcTip;  // the cell whose tip is down
  int m_nHoverName = -1;
  int m_nGridKind = 0;
  int m_nSortColumn = -1, m_nSortState = 0, m_nLastSorted = -1;
  int m_anColumnState[kSortColumns] = {};
  int m_nCursorIndex = 0;
  std::vector<CString> m_symbols;
  CStockkeyPoolMgr* m_pPool = nullptr;
  int m_anField[kMaxFields] = {};
  CFont* m_pTextFont = nullptr;
  CFont* m_pDigitFont = nullptr;
  int m_nRowCount = 0, m_nTextHeight = 0, m_nTopRow = 0, m_nCursorRow = 0;
};
