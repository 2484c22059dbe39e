#pragma once
// The pane flags dialog: four switches of a pane's settings and, for the
// single-symbol pane (kind 1) and the K-line chart (kind 10), one value more.
// The caller reads them back after IDOK.
#include <afxwin.h>

class CPaneFlagsDlg : public CDialog {
 public:
  enum { IDD = 8447, IDC_SWITCH_FIRST = 8448, IDC_VALUE = 8452, IDC_VALUE_LABEL = 8453 };
  static constexpr int kSwitches = 4;
  CPaneFlagsDlg(CWnd* pPane, int nKind);

  BOOL m_bSwitch[kSwitches] = {};
  int m_nValue = 0;
  // Kinds 1 and 10 show the value.
  BOOL HasValue() const { return m_nKind == 1 || m_nKind == 10; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nKind;
};
