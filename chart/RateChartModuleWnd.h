#pragma once
// The rate-chart module window: its period strip above the chart and the
// five symbols it keeps, one per period. Choosing a period on the strip
// switches the window to that period's symbol.
#include <afxwin.h>

#include "BtnWnd.h"
#include "CtrlWnd.h"

class CRateChartModuleWnd : public CWnd, public IBtnWndParent {
 public:
  CRateChartModuleWnd() = default;
  ~CRateChartModuleWnd() override;

  CbtnWnd& GetBtnWnd() { return m_wndBtn; }
  // The control strip under the period strip; its buttons choose the period too.
  CCtrlWnd& GetCtrlWnd() { return m_wndCtrl; }
  // The symbol of a period (0-4); others are ignored / empty.
  void SetPeriodSymbol(int nIndex, LPCSTR lpszID);
  CString GetPeriodSymbol(int nIndex) const;
  CString GetCurrentSymbol() const { return m_strCurrentSymbol; }

  // The pane's settings; the chart's own settings object comes with the
  // chart, so the base has none (the strip then uses the GUI font).
  IBtnWndSettings* GetBtnWndSettings() override { return nullptr; }
  // Switches to the symbol kept for the period; a period without one changes nothing.
  void OnPeriodChange(int nIndex) override;

 protected:
  // The chart loads the symbol; the base only records it.
  virtual void SwitchSymbol(const CString& strID) { m_strCurrentSymbol = strID; }

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg LRESULT OnColorSchemeChanged(WPARAM wParam, LPARAM lParam);
  // 1524: the date text for the control strip (lParam, a text; null empties it).
  afx_msg LRESULT OnStripDate(WPARAM wParam, LPARAM lParam);
  afx_msg void OnStripButton(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  void StyleCtrlWnd();

  CbtnWnd m_wndBtn;
  CCtrlWnd m_wndCtrl;
  CString m_strPeriodSymbols[BTNWND_PERIOD_COUNT];
  CString m_strCurrentSymbol;
};
