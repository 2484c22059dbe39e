#pragma once
// CTickQuoteWnd (kind 2): the quote table of the pane's symbol, labelled
// fields in two columns, read from the pane's key at every paint. A double
// click on a value hands its field to the trade pane.
#include <vector>

#include <zephStock.h>

#include "TickChildWnd.h"

class CTickQuoteWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickQuoteWnd)

 public:
  // The table's row of a symbol type (15 with sub-type 1 or 2 takes 4's).
  static int GetLayoutRow(int nSymbolType, int nSubType);
  // How the table draws a symbol type: 1, 2 cells only; 3 cells, the bar and
  // lower cells; 4, 5 cells, the bar and the best prices; 6 the depth
  // symbol's; 7 the dealer quotes'; 0 nothing.
  static int GetLayoutType(int nSymbolType, int nSubType);
  // The upper part's cells of a symbol type (the first half down the left column).
  static const std::vector<int>& GetLayoutCells(int nSymbolType, int nSubType = 0);
  // The lower part's cells of the layouts that have them (kind 3).
  static const std::vector<int>& GetLowerCells(int nSymbolType, int nSubType = 0);
  // The label of a cell for a symbol type; empty for a cell without one.
  static CString GetCellLabel(int nCell, int nSymbolType);
  // The value of a cell and its text ("--" when none).
  static int GetCellValue(CStockKey* pKey, int nCell, CString* pText);
  // Symbol types the table draws nothing for but its background.
  static BOOL IsDrawable(int nSymbolType);

  // What this window draws for its key (the static tables by default; the
  // derived tables replace them).
  virtual int GetDrawKind(CStockKey* pKey) {
    return pKey ? GetLayoutType(pKey->GetSymbolType(), pKey->GetSubType()) : 0;
  }
  virtual const std::vector<int>& GetUpperCellsOf(CStockKey* pKey);
  virtual const std::vector<int>& GetLowerCellsOf(CStockKey* pKey);
  virtual CString GetLabel(int nCell, int nSymbolType) { return GetCellLabel(nCell, nSymbolType); }
  virtual int GetValue(CStockKey* pKey, int nCell, CString* pText) { return GetCellValue(pKey, nCell, pText); }

  int GetPreferredHeight(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hitAreas; }
  int GetRowHeight(CDC* pDC);
  // The row under the cells with the day's buy against sell; empty for a symbol without sides.
  CRect GetRatioBarRect(CDC* pDC, const CRect& rcClient);
  // The buy part's width of a bar; -1 with neither side.
  static int RatioSplit(int nBuy, int nSell, int nWidth);
  // The colour number of a cell's value.
  static int GetCellColor(CStockKey* pKey, int nCell, int nValue);
  // Whether the symbol's table has the bar row, and its lower part's rows.
  BOOL HasBarRow(CStockKey* pKey);
  int GetLowerRowCount(CStockKey* pKey);
  // The levels of the best-price grid under the bar.
  int GetGridLevels(CStockKey* pKey);

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // New data repaint the cells, the bar and the levels whose look changed.
  void InvalidateForData() override;
  // Whether the picture is the noted parts on the background (the table's own class).
  BOOL IsPictureOfParts();
  void DrawCells(CDC* pDC, const CRect& rc, CStockKey* pKey, const std::vector<int>& cells);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  std::vector<CQuoteHitArea> m_hitAreas;
  int m_nLowerLevels = -1;
};
