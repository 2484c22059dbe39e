#pragma once
// The strategy summary pane beside the analysis pane: the key figures of the
// last payoff calculation, the position's sensitivities at the underlying's
// price, and the range factor the calculation uses with its recalculate button.
#include <XTListCtrl.h>
#include <XTResizeDialog.h>

#include "NumEdit.h"
#include "NumSpinCtrl.h"

#define IDD_STRATEGY_SUMMARY 344
#define WM_STRATEGY_CALC (WM_USER + 432)  // 1456: wParam < 0x10000 a line's colour, high word 1 recalculate

class CStrategyPayoff;

class CStrategySummaryDlg : public CXTResizeDialog {
 public:
  static constexpr int kRows = 10;
  static constexpr double kRangeMin = 0.5, kRangeMax = 20, kRangeStep = 0.5, kRangeDefault = 2;

  CStrategySummaryDlg();
  BOOL Create(CWnd* pParent);
  // The range factor: the spin's value, 2 without a window.
  double GetRange() const;
  void SetRange(double dRange);
  // Column 1 from the model and the underlying's price text.
  void FillSummary(const CStrategyPayoff& model, LPCSTR lpszPriceText);
  // Column 3 (the sensitivities and the ratio).
  void SetValueText(int nRow, LPCSTR lpszText);
  CString GetCellText(int nRow, int nColumn) const;
  // The analysis pane that hears 1456.
  void SetCalcWnd(HWND hWnd) { m_hCalc = hWnd; }
  CNumEdit& GetEdit() { return m_edit; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void OnEditChange();
  void FitColumns();

  CXTListCtrl m_list;
  CNumSpinCtrl m_spin;
  CNumEdit m_edit;
  CString m_strLastValid;
  HWND m_hCalc = NULL;
  bool m_bEditing = false;
};
