#pragma once
// The library's button grid: cells of text in rows of nCols, drawn as flat
// buttons, scrolled a row at a time. A click on a cell selects it and tells
// the parent (message 1336, wParam: low word the event, 0 a click and 2 a
// double click, high word the cell).
#include <afxwin.h>

#include <vector>

#define WM_GRIDBUTTON_NOTIFY (WM_USER + 312)

class CGridButtonCtrl : public CWnd {
 public:
  CGridButtonCtrl() = default;
  ~CGridButtonCtrl() override = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // nCells empty cells in rows of nCols; Term drops them.
  void Init(int nCols, int nCells);
  void Term();
  BOOL SetGridInfo(int nCell, LPCSTR lpszText, void* pData, int nFlag);
  BOOL IsValidGrid(int nCell) const { return nCell >= 0 && nCell < (int)m_cells.size(); }
  CString GetGridText(int nCell) const { return IsValidGrid(nCell) ? m_cells[nCell].text : CString(); }
  BOOL IsMarked(int nCell) const { return IsValidGrid(nCell) && m_cells[nCell].marked; }
  int GetColumns() const { return m_nCols; }
  int GetSelected() const { return m_nSelected; }
  int GetTopRow() const { return m_nTopRow; }
  // The lines of a text (1 for an empty one).
  static int GetStringLineCount(LPCSTR lpszText);

  // The look: a row is the text height times the ratio; the text scaled by
  // the font scale (0 none), in the text format's alignment.
  void SetHeiRatio(float f) { m_fHeiRatio = f; }
  float GetHeiRatio() const { return m_fHeiRatio; }
  void SetFontScale(float f) { m_fFontScale = f; }
  void SetTextFormat(UINT n) { m_nTextFormat = n; }
  void SetTextColor(COLORREF c) { m_clrText = c; }
  void SetBkColor(COLORREF c) { m_clrBack = c; }
  void SetMarkTextColor(COLORREF c) { m_clrMark = c; }
  void SetCellFrame(BOOL b) { m_bFrame = b; }

 protected:
  struct Cell {
    CString text;
    BOOL marked = FALSE;
  };
  // One cell's picture in rc (the row and column of the grid).
  virtual void DrawGridCell(int nRow, int nCol, const CRect& rc, CDC* pDC);
  // The height of a row.
  virtual int GetRowHeight();
  int RowCount() const { return m_nCols > 0 ? ((int)m_cells.size() + m_nCols - 1) / m_nCols : 0; }
  void Notify(int nEvent, int nCell);
  int CellAt(CPoint pt);
  void SetTopRow(int nRow);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint pt);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

  std::vector<Cell> m_cells;
  int m_nCols = 1, m_nSelected = -1, m_nTopRow = 0;
  float m_fHeiRatio = 1.0f, m_fFontScale = 1.0f;
  UINT m_nTextFormat = DT_CENTER;
  COLORREF m_clrText = RGB(0, 0, 0), m_clrBack = RGB(255, 255, 255), m_clrMark = RGB(0, 0, 0);
  BOOL m_bFrame = TRUE;

 private:
  void UpdateScroll();
};
