#pragma once
// The two single-symbol panes below a report: trimmed tick panes with their
// own settings (layout 3: the intraday chart and the quote table), which
// host only those two children (made by class name) and turn every click
// into a pane-selection message (1531) to the report view.
#include "TickModeData.h"
#include "TickPaneWnd.h"

class CReportTickWnd : public CTickPaneWnd {
  DECLARE_DYNCREATE(CReportTickWnd)

 public:
  CReportTickWnd() = default;

  CModeData* GetModeDataOfKind(int nKind) override { return nKind == CTickModeData::kPaneKind ? &Data() : nullptr; }
  CRuntimeClass* GetChildClassFor(int nKind) override;
  // The settings of a fresh pane (its symbol, layout 3, no tabs, indicators or benchmark, font 12).
  void InitSettings();
  virtual CTickModeData& Data() { return m_data; }
  // 1 the left pane, 2 the right.
  virtual int GetSide() const { return 1; }
  virtual LPCSTR DefaultSymbol() const { return "TSE.TW"; }
  // Empties the chosen benchmark entry's items; TRUE when it exists.
  BOOL ClearBenchmarks();

 protected:
  void PostNcDestroy() override {}
  void TellView();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT, CPoint) {}
  afx_msg void OnContextMenu(CWnd*, CPoint) {}
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontCommand(UINT) {}
  DECLARE_MESSAGE_MAP()

 private:
  CTickModeData m_data;
};

class CReportTickWndR : public CReportTickWnd {
  DECLARE_DYNCREATE(CReportTickWndR)

 public:
  CTickModeData& Data() override { return m_dataR; }
  int GetSide() const override { return 2; }
  LPCSTR DefaultSymbol() const override { return "1101.TW"; }

 private:
  CTickModeData m_dataR;
};
