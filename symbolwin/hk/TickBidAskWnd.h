#pragma once
// CTickBidAskWnd: the Hong Kong page's bid/ask box (its child 5). A caption
// and the best price per side, then up to five levels a side: the volume
// waiting at the level and, in brackets, its order count from the queue
// book. Levels that do not fit scroll with a flat bar at the right edge
// (never in the main frame's display mode 2).
#include "FlatScrollbar.h"
#include "TickBATableHKDataWnd.h"

class CTickBidAskWnd : public CTickBATableHKDataWnd {
  DECLARE_DYNCREATE(CTickBidAskWnd)

 public:
  static constexpr UINT kScrollBarID = 9686;
  static constexpr UINT kIdsBidCaption = 42153, kIdsAskCaption = 42154;
  static constexpr int kLevels = 5;
  static constexpr int kScrollWidth = 16;

  CTickBidAskWnd() = default;
  ~CTickBidAskWnd() override = default;

  void OnDraw(CDC* pDC) override;
  void OnColorChange() override;
  void OnFontChange() override {}
  void DrawTo(CDC* pDC, int nScale) override;

  // ---- layout
  void CalcHeaderRects(CDC* pDC);
  void CalcPriceRects();
  void CalcVisibleRows(CDC* pDC);
  void CalcLevelRects();
  BOOL NeedsScrollBar();
  void UpdateScrollBar();
  // -1 leaves a value out; a page of 0 too.
  void SetScrollRange(int nMin, int nMax, int nPos, int nPage);
  // "..." when the cell is narrower than the smaller of the text's and the sample's width.
  static CString FitOrEllipsis(CDC* pDC, const CString& strText, const CRect& rcCell, LPCSTR lpszSample);

  int GetFirstLevel() const { return m_nFirstLevel; }
  int GetVisibleLevels() const { return m_nVisibleLevels; }
  const CRect& GetLevelCell(int nSide, int nRow) const { return (nSide == 0 ? m_rcBid : m_rcAsk)[nRow]; }
  const CRect& GetCaptionCell(int nSide) const { return nSide == 0 ? m_rcBidCaption : m_rcAskCaption; }
  const CRect& GetPriceCell(int nSide) const { return nSide == 0 ? m_rcBidPrice : m_rcAskPrice; }
  CFlatScrollbar& GetScrollBar() { return m_wndScroll; }
  // A level's volume as drawn ("--" formatted as 0 when missing).
  CString GetVolumeText(int nLevel, int nSide);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void Relayout();
  void DrawHeaders(CDC* pDC);
  void DrawLevels(CDC* pDC);
  void DrawLevelCell(CDC* pDC, const CRect& rcCell, const CString& strVolume, int nOrders, int nVolumeWidth);
  int GetMaxVolumeWidth(CDC* pDC, int nSide);
  BOOL HasEmptyCell() const;

  CRect m_rcBid[kLevels], m_rcAsk[kLevels];
  CRect m_rcBidCaption, m_rcAskCaption, m_rcBidPrice, m_rcAskPrice;
  CFlatScrollbar m_wndScroll;
  int m_nFirstLevel = 0;
  int m_nVisibleLevels = 0;
};
