#pragma once
// The strategy analysis pane under the strategy order list: the payoff model
// of the checked legs, recalculated after every change, shown as the payoff
// chart (tab 0) or the payoff table (tab 1), with the line and series
// choices and the evaluation day; the key figures go to the summary pane.
#include <XTListCtrl.h>
#include <XTPTabControl.h>
#include <XTResizeDialog.h>

#include <functional>

#include "PayoffChartWnd.h"
#include "StrategyPayoff.h"
#include "StrategySummaryDlg.h"

#define IDD_STRATEGY_CALC 345

// The payoff table: the chosen line's points, one row per grid price.
class CPayoffTableCtrl : public CXTListCtrl {
 public:
  // Rows of the line's points (refill: made anew, else their texts renewed);
  // the row of the remembered price is selected and shown.
  void Fill(const CPayoffLine& line, BOOL bRefill);
  static CString CellText(const CPayoffPoint& p, int nColumn);
  int m_nSelectedPrice = 0;
};

class CStrategyCalcDlg : public CXTResizeDialog {
 public:
  CStrategyCalcDlg();
  BOOL Create(CWnd* pParent);

  // The order list's calls: a checked leg came, changed, got a new price or went.
  void AddLeg(COrder* pLeg);
  void UpdateLeg(COrder* pLeg);
  void UpdateLegPrice(COrder* pLeg);
  void RemoveLeg(COrder* pLeg);
  // Market-priced legs of the id take its current price.
  void UpdateMarketPrices(LPCSTR lpszID);
  // Prices the model again and, with bShow, shows it (bRefill: the table's rows anew).
  BOOL Recalculate(BOOL bShow, BOOL bRefill);
  void SetSummaryPane(CStrategySummaryDlg* pSummary);

  // Shows a warning (the range factor out of bounds); a message box unless replaced.
  std::function<void(const CString&)> m_warn;
  // The range factor last accepted, shared by every analysis pane.
  static double s_dLastRange;

  CStrategyPayoff& GetModel() { return m_model; }
  CPayoffChartWnd& GetChart() { return m_chart; }
  CPayoffTableCtrl& GetTable() { return m_table; }
  CXTPTabControl& GetTabs() { return m_tabs; }
  CComboBox& GetLineCombo() { return m_comboLine; }
  CComboBox& GetSeriesCombo() { return m_comboSeries; }
  CSliderCtrl& GetDaysSlider() { return m_slider; }
  CEdit& GetDaysEdit() { return m_editDays; }
  // The tab shown: 0 the chart, 1 the table.
  void SelectTab(int nTab);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg LRESULT OnCalcMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillLineCombo();
  void ShowDays(int nDays);
  void ApplyLineChoice();
  void ApplySeriesChoice();
  void EnableDays(BOOL bEnable);
  void ShowResults(BOOL bRefill);

  CStrategyPayoff m_model;
  CXTPTabControl m_tabs;
  CPayoffChartWnd m_chart;
  CPayoffTableCtrl m_table;
  CComboBox m_comboLine, m_comboSeries;
  CSliderCtrl m_slider;
  CEdit m_editDays;
  CStrategySummaryDlg* m_pSummary = nullptr;
  bool m_bFilling = false;
  // The underlying's pool key, held while the pane lives: the legs are priced
  // against it even when no card page holds it (the open-interest import).
  CString m_strHeldUnderlying;
};
