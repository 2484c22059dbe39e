#pragma once
// CSymbolListGrid: a grid of symbols, one row each, with quote-field
// columns read from a pool of quote keys while painting. The rows shown start
// at the top row; the cursor row is marked.
#include <afxcmn.h>

#include <LumoApp.h>
#include <ZephToolTip.h>
#include <zephStock.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GridWndBase.h"
#include "HookMembers.h"

class CFontRef;
class CQuoteDataBuf;

// A row's sort record: the symbol it stands for and, per column, the field,
// the value it sorts by and the text (name columns sort by their text).
struct SymbolListRow {
  int nIndex = 0;
  int anField[8] = {};
  double adValue[8] = {};
  CString astrText[8];
};

class CTickPaneWnd;
class CSymbolListGrid;

// What the grid asks of the program: the frame manager's once-a-second call
// (OnFrameTimer) while the grid lives.
struct SymbolListGridHooks {
  std::function<void(CSymbolListGrid* pGrid, BOOL bAdd)> fnFrameListener;
};
ZEPH_HOOKS(SymbolListGridHooks, fnFrameListener)
SymbolListGridHooks& GetSymbolListGridHooks();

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

  ~CSymbolListGrid() override;
  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID, int nColumns);
  // The owner's quote data buffer (row b: symbol b); the sort records are
  // filled again from it, and sorted once with bSort.
  void SetDataBuffer(CQuoteDataBuf* pBuf, int nKind, BOOL bSort);
  CQuoteDataBuf* GetDataBuffer() const { return m_pBuf; }
  // Adds or removes the frame manager's once-a-second call.
  virtual void EnableFrameListener(BOOL bOn);
  // The frame manager's call: expired update marks go.
  void OnFrameTimer() { ExpireMarks(CTime::GetCurrentTime()); }
  // The page's rows whose update marks end at or before the cut-off lose
  // them; their rectangles are repainted once. TRUE when one was cleared.
  BOOL ExpireMarks(CTime cutoff);
  // The width a field's text needs in its column (number font).
  virtual int GetFieldTextWidth(int nField, const CString& strText);
  // The symbol-alert marks of the name cells: the manager is there and the
  // main frame's bar that hosts them.
  virtual BOOL HasAlertMarks();
  BOOL IsAlertMarkShown(const CString& strSymbol) const { return m_alertShown.count(strSymbol) != 0; }
  CRect GetAlertMarkRect(const CString& strSymbol) const;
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
  // The first column that shows the field; -1 for none.
  int FindColumnByField(int nField) const;
  // The role-0 (text) and role-1 (digit) fonts; field 2 takes the text font.
  void SetFonts(CFontRef* pText, CFontRef* pDigit);
  void SetRowCount(int n) { m_nRowCount = n; }
  int GetRowCount() const { return m_nRowCount; }
  void SetRowTextHeight(int h) { m_nTextHeight = h; }
  void SetTopRow(int n);
  int GetTopRow() const { return m_nTopRow; }
  void SetCursorRow(int n);
  int GetCursorRow() const { return m_nCursorRow; }
  // The text a cell shows, and its colour number.
  CString GetCellText(int nRow, int nCol, int* pColour);
  // Repaints the shown row of a symbol's data index when one of its cells
  // carries an update mark; FALSE without buffer, row or symbol.
  BOOL RepaintSymbolRow(int nIndex);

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
  // A tool per name or code cell of a row with a symbol: id 100 + the row
  // from the top, the text asked for when the tip shows (latest quote).
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* pTI) const override;
  // The display position whose name the pointer is on (underlined; a click
  // there opens the symbol through the pane's link); -1 for none.
  int GetHoverNameRow() const { return m_nHoverName; }
  int GetHoverCaption() const { return m_nHoverCaption; }
  // Neither a name nor a caption under the pointer any more; both repainted.
  void ClearHover();
  // Whether the point lies on the name text of a name cell of display row nRow.
  BOOL IsPointOnName(int x, int y, const RECT& rcCell, int nRow);
  // Where a name cell's text stands (after the first column's expand mark); empty for another cell.
  CRect GetNameTextRect(int nRow, int nCol, const RECT& rcCell);

  int GetTextHeight() override { return m_nTextHeight; }
  int GetRowHeight() override { return m_nTextHeight > 0 ? m_nTextHeight + 3 : CGridWndBase::GetRowHeight(); }
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;

 protected:
  // The alert mark at the name cell's right end (a square as tall as the
  // cell), registered with the manager the first time it fits; TRUE when
  // the manager drew one.
  BOOL DrawAlertMarks(const CString& strSymbol, const CRect& rcCell, CDC* pDC);
  void ClearAlertMarks();
  void ResetAlertMarkRects();
  // Every mark of the rows now shown goes, and they are repainted.
  void ClearShownMarks();
  // The cell's symbol when the point lies on its shown alert mark.
  BOOL IsPointOnAlertMark(CPoint point, CString& strSymbol) const;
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
  // On the hovered name: the symbol menu with the alert item, at the cell's bottom left.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  // A quote cell's field as the trade pane takes it: the cursor over it asks
  // whether it can (consumed when so), a double click hands it over.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The key and field of the quote cell under a client point; null when the row has no symbol or key.
  CStockKey* GetCellKey(CPoint point, int& nField);
  void SetHoverName(int nPos);
  // The caption under the pointer (-1 none), drawn lit.
  void SetHoverCaption(int nCol);
  // The wheel pages the parent: down for a negative delta.
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  struct AlertMark {
    CString strSymbol;
    CRect rc;
  };
  std::vector<AlertMark> m_alertMarks;
  std::set<CString> m_alertShown;  // registered with the manager
  CToolTipCtrl m_alertTip;
  BOOL m_bListening = FALSE;
  BOOL m_bTrackingLeave = FALSE;
  CQuoteDataBuf* m_pBuf = nullptr;
  CFontRef* m_pTextRef = nullptr;
  CFontRef* m_pDigitRef = nullptr;

  std::vector<SymbolListRow> m_rows;
  CString m_strTipA;  // the last tip's text, kept while it shows
  std::wstring m_strTipW;
  int m_nHoverName = -1;
  int m_nHoverCaption = -1;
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
