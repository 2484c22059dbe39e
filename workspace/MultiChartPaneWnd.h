#pragma once
// The multi-chart pane (kind 12): hosts the grid of small intraday charts
// over its list, owns the quote-key pool the grid fills, passes market data
// to the grid and opens its settings sheet on the settings command.
#include "MultiChartPaneGrid.h"
#include "PaneWnd.h"
#include "zephStock.h"

class CMultiChartModeData;

class CMultiChartPaneWnd : public CPaneWnd {
  DECLARE_DYNCREATE(CMultiChartPaneWnd)

 public:
  CMultiChartPaneWnd();
  ~CMultiChartPaneWnd() override;

  void ApplyModeData(CModeData* pData) override;
  void InitPane() override;
  void ShowPane(BOOL bShow) override;
  void DrawPane(CDC* pDC) override;
  void DrawToDC(CDC* pDC, BOOL bPrinting) override;
  void RefreshLayout() override;
  BOOL GetCurrentSymbol(CString* pSymbol) override;
  // The list's name before the kind's title.
  void GetTitle(CString* pTitle) override;
  INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol) override;
  CWnd* GetToolHostWnd() override { return &m_grid; }
  BOOL IsToolKeyMessage(const MSG*) override { return FALSE; }

  CMultiChartModeData* GetMultiChartModeData();
  CStockkeyPoolMgr& GetPool();
  CMultiChartBase& GetGrid() { return m_grid; }
  // The grid moved to another page: the page remembers the position.
  void OnGridPaged();
  // The grid changed a setting (its cycle button).
  void OnGridSettingChanged();
  // The grid reopened its list under the id it now keeps.
  void OnGridListChanged();

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg void OnSysColorChange();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnSettings();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnPaint();
  afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataReset(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetListMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnFontCmd(UINT nID);
  afx_msg void On6121();
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnServerNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetSymbolMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnAddToList();
  DECLARE_MESSAGE_MAP()

 private:
  CMultiChartBase m_grid;
  CStockkeyPoolMgr m_pool;
  bool m_bPoolInit = false;
};
