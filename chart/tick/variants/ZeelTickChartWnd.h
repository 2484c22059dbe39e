#pragma once
// The compact windows' intraday chart: the tick chart without drawing tools,
// cursor tracking or keys, finding its key, settings and off-screen surface
// through its owner (a tick pane or a compact strip, through any container
// between). CMiniLumoTickChartWnd is the chart strip's: a gradient background.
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
  void OnSymbolChange() override;

 protected:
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

 protected:
  afx_msg LRESULT OnDataReset(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()
};

// Keeps the classes in the program's link: the compact strips make them by name.
void RegisterZeelTickChartClasses();
