#pragma once
// The chart's news panel: the news list in the sixth sub-chart slot with a
// flat scroll bar on its right while the rows do not all fit. The chart
// window hands it its symbol and position, keys, news notifications and
// printing.
#include <afxwin.h>

#include <FlatScrollbar.h>

#include "ChartNewsList.h"

class CChartNewsPanel : public CWnd {
 public:
  enum { kIdList = 9093, kIdScrollBar = 9091, kScrollWidth = 16 };
  CChartNewsPanel() = default;
  ~CChartNewsPanel() override = default;

  int SetSource(LPCSTR lpszSymbol, LPCSTR lpszDate, int nDays, int nType);
  int Refresh() { return m_list.Refresh(); }
  void RequestUpdate();
  // A news notification of the chart (kinds 12, 16-19, 21 and the
  // store's 22); kind 17 only answers whether live headlines are shown.
  int OnChartNotify(int nKind, const void* pRecord);
  // Enter opens the selected item, Up and Down move the selection.
  BOOL OnKey(UINT nKey);
  void UpdateLayout();
  void OnColorSchemeChanged();
  void PrintTo(CDC* pDC, int nScale);
  CChartNewsList& GetList() { return m_list; }
  CFlatScrollbar& GetScrollBar() { return m_bar; }
  BOOL IsScrollBarShown() const { return m_bBarShown; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) { return TRUE; }
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);
  void UpdateScrollInfo();
  int SchemeStyle();

  CFlatScrollbar m_bar;
  CChartNewsList m_list;
  CString m_strDate, m_strSymbol;
  int m_nDays = 0;
  int m_nType = -1;
  BOOL m_bBarShown = FALSE;
};
