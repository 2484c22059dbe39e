#pragma once
// The payoff chart of the strategy analysis: the model's lines of one series
// (profit and loss or a sensitivity) against the underlying's price, and,
// while the mouse is over the plot, a top-most popup with the lines' values
// at the price under the cursor.
#include <afxwin.h>

#include "StrategyPayoff.h"

class CPayoffTipWnd : public CWnd {
 public:
  // The popup's heading labels: the series names (37353-37358), the value
  // (37363), the price (37352) and the sensitivities' caption (37362).
  enum { kLabelValue = 6, kLabelPrice = 7, kLabelGreeks = 8, kLabelCount = 9 };

  BOOL Create(CWnd* pOwner);
  // Shows the popup 11 right of and 22 below pt (screen), inside the work area.
  void ShowAt(CPoint pt);
  // Where a popup of the size lands for a point, pushed back inside the work area.
  static CRect PlaceAt(CPoint pt, CSize size, const CRect& rcWork);
  CSize GetPopupSize();

  int m_nSeries = 0;
  int m_nPrice = 0;
  double m_dValue = 0;
  CStringArray m_arrLines;  // "label,value,colour"
  CString m_strLabel[kLabelCount];

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void PassPress(UINT nMsg, UINT nFlags, CPoint point);
};

class CPayoffChartWnd : public CWnd {
 public:
  static constexpr COLORREF kBack = 0xFFF5E1, kPlot = 0xFFFFFF, kText = 0x6E1500, kZero = 0x707070, kGrid = 0xC2C2C2;
  static constexpr UINT kHoverTimer = 1, kHoverMs = 55;

  BOOL Create(CWnd* pParent, const RECT& rc, UINT nID);
  void SetModel(CStrategyPayoff* pModel) { m_pModel = pModel; }
  void SetTracking(BOOL bTrack) { m_bTracking = bTrack; }
  BOOL GetTracking() const { return m_bTracking; }

  // Paints into pDC over the client rectangle rc (what OnPaint buffers).
  void DrawChart(CDC* pDC, const CRect& rc);
  // Value-label rows of a plot: one per text line and 4 pixels, 21 when above 20.
  static int ScaleRows(int nPlotHeight, int nTextHeight);
  // The price labels' step: the smallest of 100, 200, ..., 5,100 wide enough.
  static int PriceLabelStep(double dPixelsPerPoint, int nStep, int nTextWidth);
  // Takes a mouse position over the plot (client coordinates): fills the
  // popup's values from the chosen line; FALSE when no point answers.
  BOOL UpdateTip(CPoint pt);

  const CRect& GetPlotRect() const { return m_rcPlot; }
  CPayoffTipWnd& GetTip() { return m_tip; }
  CPoint m_ptMouse = CPoint(-1, -1);

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOld);
  afx_msg void OnKillFocus(CWnd* pNew);
  afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void DrawSeries(CDC* pDC, const CRect& rc, int nSeries, int nDecimals);
  void MouseMoved(CPoint pt);

  CStrategyPayoff* m_pModel = nullptr;
  CRect m_rcPlot;
  BOOL m_bTracking = TRUE;
  BOOL m_bTimer = FALSE;
  double m_dHalfRange = 0;  // R of the last paint
  int m_nZeroY = 0;
  CPayoffTipWnd m_tip;
};
