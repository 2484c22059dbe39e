#pragma once
// CTickMatchStatisticsWnd (kind 37): an index's order statistics as one
// table, a row per market (all, listed, OTC, the two sub-markets and their
// sum, and the after-hours market of a Taiwan index), with a quote field of
// the market and its trade amount and lots. The bid/ask table's data and
// notifications as its variant 2; no buttons, radios or title.
#include "TickBATableWnd.h"

class CTickMatchStatisticsWnd : public CTickBATableWnd {
  DECLARE_DYNCREATE(CTickMatchStatisticsWnd)

 public:
  static constexpr int kKind = 37;

  CTickMatchStatisticsWnd();

  void OnDraw(CDC* pDC) override;
  void DrawTo(CDC* pDC, int nScale) override;
  BOOL IsAvailable() override { return TRUE; }

  // A cell of column 63550, 63551 or 63552 at row 1-7; 0x80000000 and "--" without a value.
  int GetMatchStatValue(UINT nColumn, int nRow, CString& strText);
  // The rows the symbol's exchange has (7 for "T" and "O", else 6).
  int GetRowCount();

 protected:
  void DrawContent(CDC* pDC, const CRect& rc) override;
  void DrawStatistics(CDC* pDC, const CRect& rcArea);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()
};
