#pragma once
// The compact windows' intraday chart: the tick chart without drawing tools,
// cursor tracking or keys, finding its key, settings and off-screen surface
// through its owner (a tick pane or a compact strip, through any container
// between), drawing fewer layers than the pane's chart. CMiniLumoTickChartWnd
// is the chart strip's: a gradient background and boxed limit-price labels.
#include "TickChartWnd.h"

class CZeelTickChartWnd : public CTickChartWnd {
  DECLARE_DYNCREATE(CZeelTickChartWnd)

 public:
  BOOL CanUseTool(int) override { return FALSE; }
  CWnd* GetHostWnd() override { return GetOwnerPane(); }
  int GetPageSplitState() override { return 0; }
  BOOL UsesDrawingTools() override { return FALSE; }
  CStockKey* GetStockKey() override;
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  // Only the trades (list 1) and the minutes the chart draws are asked for;
  // no past-trade buckets and no database data.
  void OnSymbolChange() override;
  // The whole client each time, without the pane chart's own layers.
  void OnDraw(CDC* pDC) override;

 protected:
  BOOL DrawsPaneLayers() override { return FALSE; }
  // A notice of the strip's symbol: a reset of the day in full when it is the
  // strip's, a quote rebuilds the lines, new trades extend them.
  BOOL UpdateByNotify(int nKind, const void* pRecord, CRect* pDirty, CRect* pAux, BOOL bMatched) override;
  afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT, UINT, UINT) {}
  afx_msg void OnKeyUp(UINT, UINT, UINT) {}
  afx_msg void OnLButtonDown(UINT, CPoint) {}
  afx_msg void OnLButtonUp(UINT, CPoint) {}
  afx_msg void OnRButtonDown(UINT, CPoint) {}
  afx_msg void OnRButtonUp(UINT, CPoint) {}
  DECLARE_MESSAGE_MAP()
};

class CMiniLumoTickChartWnd : public CZeelTickChartWnd {
  DECLARE_DYNCREATE(CMiniLumoTickChartWnd)

 public:
  // Nothing without a colour scheme.
  void OnDraw(CDC* pDC) override;
  // A price label at the column's right edge: the limit prices on their
  // boxes (31 up, 33 down), the others by the reference price.
  void DrawAxisLabel(CDC* pDC, CStockKey* pKey, CFont* pFont, int nValue, const CRect& rcLabels, int y,
                     BOOL bPercent) override;

 protected:
  // The strip's gradient, 435 to 436, under the whole chart.
  void FillChartGround(CDC* pDC, const CRect& rc, const CRect* pChart) override;
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// Keeps the classes in the program's link: the compact strips make them by name.
void RegisterZeelTickChartClasses();
