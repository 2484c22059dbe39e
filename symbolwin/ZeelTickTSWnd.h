#pragma once
// The compact windows' time and sales: the list without drawing tools that
// never holds data back for a split page, follows only the trades, and takes
// its key, settings and surface from its owner (a tick pane or a compact
// strip). A wheel notch (a multiple of 120) scrolls one page.
#include "TickTSWnd.h"

class CZeelTickTSWnd : public CTickTSWnd {
  DECLARE_DYNCREATE(CZeelTickTSWnd)

 public:
  BOOL CanUseTool(int) override { return FALSE; }
  int GetPageSplitState() override { return 0; }
  CStockKey* GetStockKey() override;
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  void OnSymbolChange() override;

 protected:
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Keeps the class in the program's link: compact containers make it by name.
void RegisterZeelTickTSClass();
