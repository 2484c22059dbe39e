#pragma once
// CTickBAOrderQueueWnd: the orders queued at the best bid and ask (tick lists
// 30 and 31), one cell per order, changes marked until they settle a second
// later. A timer thread posts 1055 every 100 ms from the first show; it is
// suspended while the window is hidden and stopped and joined at destroy.
// Created by its class name only (no pane kind names it).
#include <memory>

#include <ZephToolTip.h>
#include <ZephTwoStateBtn.h>

#include "OrderQueueCells.h"
#include "OrderQueueData.h"
#include "TickChildWnd.h"
#include "VSContainer.h"

class CPostTimerThread;

class CTickBAOrderQueueWnd : public CTickChildWnd {
  DECLARE_DYNCREATE(CTickBAOrderQueueWnd)

 public:
  enum { WM_QUEUE_TICK = WM_USER + 31, WM_QUEUE_SETTLE = WM_USER + 32 };  // 1055, 1056
  enum { kBid = 1, kAsk = 0 };
  static constexpr int kMaxCells = 50;

  CTickBAOrderQueueWnd();
  ~CTickBAOrderQueueWnd() override;

  // The side's list is re-read; TRUE when it differed and the cells were rebuilt.
  BOOL ReloadSide(int nSide);
  const COrderQueueSide& GetSide(int nSide) const { return m_sides[nSide == kBid ? 1 : 0]; }
  COrderQueueSide& GetSide(int nSide) { return m_sides[nSide == kBid ? 1 : 0]; }
  // Cells drawn: at most 50; TRUE in *pMore when a "..." cell follows.
  static int VisibleCells(const COrderQueueSide& side, BOOL* pMore);
  // Volumes over 499 are bold.
  static BOOL IsBoldVolume(int nVolume) { return nVolume > 499; }
  BOOL IsTimerRunning() const;

  enum { kPlacementButton = 8987, kLevelsButton = 8988 };
  // The sides one above the other (else side by side), and the nine further levels under each grid.
  BOOL IsVertical() const { return m_bVertical; }
  BOOL IsShowingLevels() const { return m_bShowLevels; }
  BOOL IsWaitingFullQuote() const { return m_bWaitFullQuote; }
  CZephTwoStateBtn& GetPlacementButton() { return m_btnVertical; }
  CZephTwoStateBtn& GetLevelsButton() { return m_btnShowLevels; }
  // The bid and ask areas of a client rectangle in the placement.
  void GetSideAreas(const CRect& rcClient, CRect* pBid, CRect* pAsk) const;
  // Levels 2 to 10 of a side: quote fields 18-21, 231-235 (bid) or 28-31, 241-245 (ask); volumes five on.
  static int LevelPriceField(int nSide, int nLevel);
  static int LevelVolumeField(int nSide, int nLevel) { return LevelPriceField(nSide, nLevel) + 5; }
  void OnReload() override;

  // Row heights from the height H of "國" in the text font: the title row
  // max(H + 6, 21), the information row max(H + 6, 27), a grid or level row max(H + 6, 22).
  static void RowHeights(int nCharHeight, int& nTitle, int& nInfo, int& nRow);
  // The grid and level rows that fit a side nHeight high (0 when not enabled).
  static int CalcVisibleRows(BOOL bEnable, int nHeight, int nTitle, int nInfo, int nRow);
  int CalcVisibleRows(BOOL bEnable, int nHeight);
  // The rows a side needs: its cells (at most 50 and the "..." cell) in the
  // columns that fit, nine more with the levels; 0 when no column fits.
  static int NeededRows(int nCells, int nAreaWidth, int nCellTextWidth, BOOL bLevels);
  // Reasons: 1 symbol, 2 font, 3 data, 4 size or levels, 5 reload or placement.
  enum { kReasonSymbol = 1, kReasonFont, kReasonData, kReasonSize, kReasonReload };
  // Sets each side's range and places its scroll container (side by side the
  // ask container alone serves both sides).
  void UpdateScrollRanges(int nReason);
  // The new position of a side's bar for a reason, from the old bar.
  static int RangePosition(int nReason, const SCROLLINFO& old, int nNeeded, int nVisible);
  CVSContainer& GetScroll(int nSide) { return nSide == kBid ? m_wndBidScroll : m_wndAskScroll; }
  // The container that scrolls a side (side by side: the ask container).
  CVSContainer& GetSideScroll(int nSide) { return m_bVertical ? GetScroll(nSide) : m_wndAskScroll; }
  int GetScrollPosition(int nSide);
  // The client rectangle less its top 16 pixels, a pixel in at the top,
  // right and bottom, its rightmost 16 pixels (17 further right in the main
  // frame's display mode 2).
  void GetScrollStripRect(CRect& rc);
  BOOL IsQueueListUpdated(int nList);
  CZephToolTip& GetToolTip() { return m_tip; }
  // Left out of the pane's lists built from availability.
  BOOL IsAvailable() override { return FALSE; }
  void OnFontChange() override;
  void OnColorChange() override;
  // The change callout's six corners over a cell: the body left of the
  // anchor when it fits inside nLeftEdge, else right of it.
  static void CalloutPoints(CPoint anchor, CSize text, int nLeftEdge, POINT pts[6], CRect& body);

  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;

 protected:
  // Title, information row and grid of a side; returns where the grid ends.
  int DrawSide(CDC* pDC, int nSide, const CRect& rc);
  void DrawContent(CDC* pDC, const CRect& rc) override;
  afx_msg LRESULT OnQueueTick(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnQueueSettle(WPARAM wParam, LPARAM lParam);
  // Levels 2-10 in three columns from nTop; returns the bottom drawn.
  void DrawLevels(CDC* pDC, int nSide, const CRect& rc, int nTop);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnPlacementButton();
  afx_msg void OnLevelsButton();
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  // The side under the mouse cursor.
  int SideUnderCursor();
  void MeasureRows(CDC* pDC);
  void UpdateTips();
  void DrawCallout(CDC* pDC, const COrderQueueCell& cell, const CRect& box, const CRect& area);
  void DrawInfoRow(CDC* pDC, int nSide, const CRect& row);
  // Where each side's levels start (the lower grid end side by side).
  int m_nLevelsTop[2] = {0, 0};
  int m_nTitleH = 21, m_nInfoH = 27, m_nRowH = 22;
  CVSContainer m_wndAskScroll, m_wndBidScroll;
  CZephToolTip m_tip;

  COrderQueueData m_data[2];
  COrderQueueSide m_sides[2];  // [0] ask, [1] bid
  std::unique_ptr<CPostTimerThread> m_pTimer;
  BOOL m_bSuspended = FALSE;
  CZephTwoStateBtn m_btnVertical, m_btnShowLevels;
  BOOL m_bVertical = TRUE;
  BOOL m_bShowLevels = FALSE;
  BOOL m_bWaitFullQuote = FALSE;
};
