#pragma once
// The compact windows' small candlestick chart: the tick pane's K chart
// without drawing tools or keys, finding its key, settings and off-screen
// surface through its owner (a tick pane or a compact container), and never
// holding its repaint back for a split page.
#include "TickKWnd.h"

class CZeelTickKWnd : public CTickKWnd {
  DECLARE_DYNCREATE(CZeelTickKWnd)

 public:
  BOOL CanUseTool(int) override { return FALSE; }
  BOOL UsesDrawingTools() override { return FALSE; }
  int GetPageSplitState() override { return 0; }
  void SetPaneUpdatePending(int) override {}
  CWnd* GetHostWnd() override { return GetOwnerPane(); }
  CStockKey* GetStockKey() override;
  CDC* GetMemDC(int cx, int cy, BOOL bRecreate) override;
  // The bars of the frequency in effect are read again.
  void OnSymbolChange() override;
  void OnReload() override { OnSymbolChange(); }
  void OnFontChange() override;
  // The arrow cursor and the frequency button's face as the frequency shows it.
  virtual void ResetButtonCursor();
  // A frequency command: another frequency than the one in effect is kept in
  // the settings and its bars read; FALSE when nothing changed.
  BOOL SwitchFrequency(UINT nID);

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
  afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
  afx_msg void OnZeelFreq(UINT nID) { SwitchFrequency(nID); }
  DECLARE_MESSAGE_MAP()
};

// Keeps the class in the program's link: the compact containers make it by name.
void RegisterZeelTickKClass();
