#pragma once
// CTickQuoteWnd (kind 2): the quote table of the pane's symbol, labelled
// fields in two columns, read from the pane's key at every paint. A double
// click on a value hands its field to the trade pane.
#include <vector>

#include "TickChildWnd.h"

class CTickQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickQuoteWnd)

 public:
  // The cells of a symbol type's table (the upper part, two per row).
  static const std::vector<int>& GetLayoutCells(int nSymbolType);
  // The label of a cell for a symbol type; empty for a cell without one.
  static CString GetCellLabel(int nCell, int nSymbolType);
  // The value of a cell and its text ("--" when none).
  static int GetCellValue(CStockKey* pKey, int nCell, CString* pText);
  // Symbol types the table draws nothing for but its background.
  static BOOL IsDrawable(int nSymbolType);

  int GetPreferredHeight(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hitAreas; }
  int GetRowHeight(CDC* pDC);
  // The row under the cells with the day's buy against sell; empty for a symbol without sides.
  CRect GetRatioBarRect(CDC* pDC, const CRect& rcClient);
  // The buy part's width of a bar; -1 with neither side.
  static int RatioSplit(int nBuy, int nSell, int nWidth);

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  std::vector<CQuoteHitArea> m_hitAreas;
};
