#pragma once
// CTickBAOrderQueueWnd: the orders queued at the best bid and ask (tick lists
// 30 and 31), one cell per order, changes marked until they settle a second
// later. A timer thread posts 1055 every 100 ms from the first show; it is
// suspended while the window is hidden and stopped and joined at destroy.
// Created by its class name only (no pane kind names it).
#include <memory>

#include <ZephTwoStateBtn.h>

#include "OrderQueueCells.h"
#include "OrderQueueData.h"
#include "TickChildWnd.h"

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

  void OnShowChild(BOOL bShown) override;
  void OnVeltDataNotify(int nKind, const void* pRecord, BOOL bMatched) override;
  void OnSymbolChange() override;
  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;

 protected:
  void DrawSide(CDC* pDC, int nSide, const CRect& rc);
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
  DECLARE_MESSAGE_MAP()

  COrderQueueData m_data[2];
  COrderQueueSide m_sides[2];  // [0] ask, [1] bid
  std::unique_ptr<CPostTimerThread> m_pTimer;
  BOOL m_bSuspended = FALSE;
  CZephTwoStateBtn m_btnVertical, m_btnShowLevels;
  BOOL m_bVertical = TRUE;
  BOOL m_bShowLevels = FALSE;
  BOOL m_bWaitFullQuote = FALSE;
};
