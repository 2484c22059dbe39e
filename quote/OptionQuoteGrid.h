#pragma once
// COptionQuoteGrid: the call or the put grid of the option chain board. It
// holds no data: each row's cells, the column captions and the colours come
// from its source (the option pane). Rows are banded, the sorted column's
// caption carries an arrow, a changed cell is drawn in the mark colour.
#include "GridWndBase.h"

class CFont;

// What a grid asks of its pane. Row is the visible row, column the grid's.
struct IOptionGridSource {
  virtual ~IOptionGridSource() = default;
  virtual int GetGridRowCount(BOOL bCall) = 0;
  // FALSE for an empty cell; clrText the price colour, bMarked a change mark.
  virtual BOOL GetGridCell(BOOL bCall, int nRow, int nCol, CString& strText, COLORREF& clrText, BOOL& bMarked) = 0;
  virtual CString GetGridCaption(BOOL bCall, int nCol) = 0;
  // The sort arrow of a column: 0 none, 1 up, 2 down.
  virtual int GetGridSortArrow(BOOL bCall, int nCol) = 0;
  // The row under the selection (-1 none) and whether it is the at-the-money row.
  virtual int GetGridSelectedRow(BOOL bCall) = 0;
  virtual BOOL IsGridRowAtTheMoney(BOOL bCall, int nRow) = 0;
  virtual COLORREF GetGridColor(int nColor) = 0;
  virtual CFont* GetGridFont() = 0;
  // A cell's quick action: nHover 1 asks, 0 runs it; non-null when there is one.
  virtual void* DoGridCellAction(BOOL bCall, int nRow, int nCol, int nHover) { return nullptr; }
};

class COptionQuoteGrid : public CGridWndBase {
 public:
  COptionQuoteGrid() = default;
  void SetSource(IOptionGridSource* pSource, BOOL bCall) {
    m_pSource = pSource;
    m_bCall = bCall;
  }
  BOOL IsCallGrid() const { return m_bCall; }
  // Grid columns are the months of one strike and rows its fields: a cell
  // names its series by the column, not the row.
  void SetTransposed(BOOL bTransposed) { m_bTransposed = bTransposed; }
  BOOL IsTransposed() const { return m_bTransposed; }
  // The first and last column shown whole.
  int GetFirstVisibleColumn() const;
  int GetLastVisibleColumn() const;
  // The cell's text alignment: right, numbers reading toward the strike.
  void DrawCell(int nRow, int nCol, RECT* pCellRect, CDC* pDC) override;
  void DrawColumnHeader(int nCol, RECT* pRect, CDC* pDC) override;
  void DrawBackground(CDC* pDC, RECT* pRect) override;
  int GetTextHeight() override;
  // A data cell's action (a quick action of its field); hover asks only whether there is one.
  void* DoCellAction(int nRow, int nCol, int nHover) {
    return m_pSource ? m_pSource->DoGridCellAction(m_bCall, nRow, nCol, nHover) : nullptr;
  }

 protected:
  COLORREF SourceColor(int nColor) const { return m_pSource ? m_pSource->GetGridColor(nColor) : RGB(192, 192, 192); }
  CFont* GetSourceFont() const { return m_pSource ? m_pSource->GetGridFont() : nullptr; }
  // A row's right click asks the pane for its row menu (1451), a double click
  // opens the row's series (1452); elsewhere the pane's own menu.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  // The header cell under the mouse is lit (none while a border is dragged).
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  // Over a cell with a quick action the cursor stays the one it shows.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  DECLARE_MESSAGE_MAP()

 public:
  int GetHoverColumn() const { return m_nHoverColumn; }

 protected:
  void SetHoverColumn(int nCol);
  int m_nHoverColumn = -1;

 private:
  // The cell id of a client point's row (transposed: its column): 100 (calls) or 200 (puts) plus it; -1 off the rows.
  int CellIdAt(CPoint point);
  // The data cell under a client point; FALSE in the header or off the rows.
  BOOL DataCellAt(CPoint point, int* pRow, int* pCol);
  IOptionGridSource* m_pSource = nullptr;
  BOOL m_bCall = TRUE;
  BOOL m_bTransposed = FALSE;
  LOGFONT m_measuredFont{};
  int m_nMeasuredHeight = 0;
};
