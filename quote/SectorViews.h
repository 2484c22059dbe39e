#pragma once
// The sector pane's child windows, at what the pane needs of them: the member
// grid, the members' bar chart, the Type tab strip, the two index
// information windows and the members' scatter. Each reads its rows through
// the pane (CSectorPaneWnd, its parent) and draws to a DC for printing.
#include <afxwin.h>

#include "GridWndBase.h"
#include "TabStripCtrl.h"

class CSectorPaneWnd;
class CSectorModeData;
class CStockKey;

// The colour n of the window's scheme (a dark fallback without one).
COLORREF SectorColor(CWnd* pWnd, int n);
// The value the chart draws for a member by Type (1 change %, 2 volume,
// 3 traded value); FALSE without one.
BOOL SectorMeasure(CStockKey* pKey, int nType, double* pValue);

class CSectorGrid : public CGridWndBase {
 public:
  static constexpr int kColumns = 9;
  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID) { return CreateGrid(pParent, rc, nID); }
  // Rebuilds the columns (a chart column after the name when nColumns is 10).
  void Setup(int nColumns);
  void SetRowCount(int n) { m_nRows = n; }
  int GetRowCount() const { return m_nRows; }
  void SetTopRow(int n);
  int GetTopRow() const { return m_nTop; }
  // Header plus two rows, and header plus every row.
  int GetMinHeight();
  int GetFullHeight();
  BOOL CanScroll();
  void SelectSymbol(const CString& strID);
  int GetSelectedRow() const { return m_nSel; }
  CString CellText(int nRow, int nCol);
  void DrawToDC(CDC* pDC, int nScale);

  int GetTextHeight() override;
  int GetRowHeight() override;
  void DrawRow(int nRow, RECT* pRowRect, CDC* pDC) override;
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  CFont* Font(int nRole) const;
  int Field(int nCol) const;
  int m_nRows = 0;
  int m_nTop = 0;
  int m_nSel = -1;
  int m_nColumns = kColumns;
};

class CSectorBarChartWnd : public CWnd {
 public:
  BOOL Create(CWnd* pParent, UINT nID);
  // TRUE when the scale changed.
  BOOL RecalcScale();
  void Reset() { m_dMax = 0; }
  // The bar of display row n in client coordinates; empty outside.
  CRect GetItemRect(int nRow);
  void DrawToDC(CDC* pDC, int nScale);
  double GetScaleMax() const { return m_dMax; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  void Draw(CDC* pDC, const CRect& rc);
  int HitRow(CPoint pt);
  double m_dMax = 0;
};

class CSectorTypeTabCtrl : public CTabStripCtrl {
 public:
  // One tab (40311) for national indices, else three (40311-40313).
  void FillTabs(BOOL bNationalIndex);
  // Selects tab Type - 1 without notifying when it exists.
  void SelectTypeTab(int nType);
  void DrawToDC(CDC* pDC, int nScale) { Print(pDC); }
};

// The index information windows: the group's index quote (FI: the first
// index, the second window: the second index or the active member).
class CSectorIdxInfo : public CWnd {
 public:
  BOOL Create(CWnd* pParent, UINT nID);
  void SetShowHeader(BOOL b);
  void SetShowUpDownSymbol(BOOL b);
  void SetTabType(int n) { m_nTabType = n; }
  virtual void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
  BOOL IsEnabled() const { return m_bEnabled; }
  void ShowData(BOOL bShow);
  void ResetList() {
    if (m_hWnd) Invalidate(FALSE);
  }
  virtual void DrawToDC(CDC* pDC, int nScale);
  // The key the window shows.
  virtual CStockKey* GetShownKey();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnTimer(UINT_PTR nID);
  DECLARE_MESSAGE_MAP()
  CSectorPaneWnd* Pane() const;
  void Draw(CDC* pDC, const CRect& rc);
  BOOL m_bShowHeader = TRUE;
  BOOL m_bShowUpDown = TRUE;
  BOOL m_bEnabled = FALSE;
  int m_nTabType = 0;
};

class CSectorIdxInfoFI : public CSectorIdxInfo {
 public:
  CStockKey* GetShownKey() override;
};

class CSectorDynamicChartWnd : public CWnd {
 public:
  BOOL Create(CWnd* pParent, UINT nID);
  void InitChart() { m_bInit = TRUE; }
  virtual void Enable(BOOL bEnable) { m_bEnabled = bEnable; }
  void SetShowState(BOOL bShow) { m_bShown = bShow; }
  void Refresh() {
    if (m_hWnd) Invalidate(FALSE);
  }
  void DrawToDC(CDC* pDC, int nScale);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CSectorPaneWnd* Pane() const;
  void Draw(CDC* pDC, const CRect& rc);
  BOOL m_bInit = FALSE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bShown = FALSE;
};
