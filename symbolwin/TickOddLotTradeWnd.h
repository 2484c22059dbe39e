#pragma once
// CTickOddLotTradeWnd: a stock's odd-lot trading in two titled blocks (the
// odd-lot last price and volume, best bid and ask; the after-hours figure).
// Made by its class name only.
#include "TickQuoteWnd.h"

class CTickOddLotTradeWnd : public CTickQuoteWnd {
  DECLARE_DYNCREATE(CTickOddLotTradeWnd)

 public:
  int GetDrawKind(CStockKey* pKey) override;
  CString GetLabel(int nCell, int nSymbolType) override;
  int GetValue(CStockKey* pKey, int nCell, CString* pText) override;
  int GetPreferredHeight(CDC* pDC) override;
  // Only the symbol's tick list refreshed: no ticks, minute bars, dealers or buttons.
  void OnSymbolChange() override;
  void OnShowChild(BOOL bShown) override;

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  // A title box at top; returns the bottom of the box.
  int DrawTitle(CDC* pDC, const CRect& rc, int nTop, UINT nTitle);
};
