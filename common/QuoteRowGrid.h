#pragma once
// The grid of the time-and-sales list pane. A pane holds several of them
// side by side; grid k paints the display slots k*R .. k*R+R-1 of the
// pane's shared index array (R whole rows per grid), so the rows flow from
// one grid into the next like newspaper columns. It only reads the ring:
// every text comes ready from the row. Main thread only.
#include <afxwin.h>

#include <vector>

#include "GridWndBase.h"

class CFontRef;
class CLockedStockList;
class CQuoteRowRing;
struct CQuoteRow;

// What the grid asks of the pane it is a child of (the time-and-sales list
// pane implements it; the grid finds it as its parent window).
class IQuoteRowPane {
 public:
  virtual CLockedStockList* GetStockList() = 0;
  // Whether the pane has its settings object; the two below read it.
  virtual BOOL HasModeData() = 0;
  virtual BOOL GetShowUpDownSymbol() = 0;
  // A font of the settings (role 0 texts, 1 digits) with one reference
  // taken for the caller, who calls Release; null when none.
  virtual CFontRef* GetFontMetrics(int nRole) = 0;
  // Display column -> field code (0 symbol id ... 11 exchange) and column kind;
  // 0x80000000 when none.
  virtual int GetColumnFieldID(int nCol) = 0;
  virtual int GetColumnKind(int nCol) = 0;
  virtual void SetTextSetting(LPCSTR lpszSymbol) = 0;
  virtual BOOL IsPaused() = 0;
  virtual void ShowSymbolMenu(int xScreen, int yScreen, int nKey) = 0;
  virtual void ShowPaneMenu(CWnd* pWnd, int xScreen, int yScreen) = 0;
  // The pane's symbol sync and symbol link (0 click, 1 double-click).
  virtual void SyncSymbol(LPCSTR lpszSymbol) = 0;
  virtual void SendSymbolLink(LPCSTR lpszSymbol, int nClick, int nFlag, LPCSTR lpszText, int nIndex) = 0;

 protected:
  ~IQuoteRowPane() = default;
};

class CQuoteRowGrid : public CGridWndBase {
 public:
  static constexpr UINT kHoverTimer = 9027;
  static constexpr UINT kHoverPeriod = 600;  // ms

  CQuoteRowGrid() = default;
  ~CQuoteRowGrid() override;  // releases the two fonts

  // 0, or -1 when the window cannot be made.
  int Create(CWnd* pParent, RECT rect, UINT nID);
  void MeasureFonts();
  void ResetColumns();
  void SetRowRing(CQuoteRowRing* pRing) {
    if (pRing) m_pRing = pRing;
  }
  void SetIndexArray(const std::vector<int>* pIndex) {
    if (pIndex) m_pIndex = pIndex;
  }
  void SetGridIndex(int k) { m_nGridIndex = k; }
  void ApplyColumnWidths(const CUIntArray& widths);
  void SetColumnWidthIfPresent(int nCol, int nWidth);
  void MarkRow(int nRow, BOOL bRepaint);
  void UnmarkRow(BOOL bRepaint);
  int GetCachedRowsPerPage() const { return m_nRowsPerPage; }
  // The hover cell (-1, -1 when none).
  int GetHoverRow() const { return m_nHoverRow; }
  int GetHoverCol() const { return m_nHoverCol; }

  // Over link text of a symbol column: the row's full symbol id.
  BOOL HitTestLink(CPoint pt, int* pRow, int* pCol, RECT* pCell, CString& strSymbol);

  // ---- the base's operations
  void InvalidateRow(int nRow, BOOL bWhole) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, RECT* pRect) override;
  int GetTextHeight() override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;

 protected:
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  IQuoteRowPane* GetPane();
  // The ring slot shown in visible row r (-1 blank), -2 past the array.
  int SlotOfRow(int nRow);
  COLORREF C(int n) const;
  void ApplyPriceColor(CDC* pDC, int nValue, const CQuoteRow& row);
  void FormatVolumeText(int nKind, int nValue, const CQuoteRow& row, CString& strText);
  void ReleaseFonts();
  void SetHover(int nRow, int nCol);

  CQuoteRowRing* m_pRing = nullptr;             // not owned
  const std::vector<int>* m_pIndex = nullptr;   // not owned
  int m_nGridIndex = 0;
  BOOL m_bMarked = FALSE;
  int m_nMarkedRow = -1;
  int m_nHoverRow = -1;
  int m_nHoverCol = -1;
  int m_nRowsPerPage = 0;
  CFontRef* m_pTextFont = nullptr;   // one reference held
  CFontRef* m_pDigitFont = nullptr;  // one reference held
  int m_cyText = 0;             // "國" in the text font
  int m_cxDigit = 0;            // "8" in the digit font
  int m_cxDigitEllipsis = 0;    // "8..."
  int m_cxWideEllipsis = 0;     // "國8..."
};
