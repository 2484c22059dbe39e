#pragma once
// CTickBestBuySellWnd: the best five bid and ask levels of the pane's symbol
// in the best-price grid (volume bars where the window is wide enough);
// prices and volumes are double clicked into the trade pane.
#include <vector>

#include "TickChildWnd.h"

class CTickBestBuySellWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBestBuySellWnd)

 public:
  static constexpr int kLevels = 5;
  // The book field of a level (0-based): bid prices 17-21, bid volumes
  // 22-26, ask prices 27-31, ask volumes 32-36.
  static int BookField(BOOL bAsk, BOOL bVolume, int nLevel) {
    return (bAsk ? 27 : 17) + (bVolume ? 5 : 0) + nLevel;
  }
  // A book value: the same levels are also served as fields 397-416.
  static int GetBookValue(CStockKey* pKey, BOOL bAsk, BOOL bVolume, int nLevel);

  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  // Also repaints for another symbol's quote change when the limit prices changed.
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  const std::vector<CQuoteHitArea>& GetHitAreas() const { return m_hitAreas; }

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  std::vector<CQuoteHitArea> m_hitAreas;
};
