#include "CloseChoiceDlg.h"

#include "ZephAppBase.h"

namespace {
enum {
  IDC_ACT_BLINK = 1181,
  IDC_ACT_POPUP = 1182,
  IDC_ACT_ORDERS = 1183,
  IDC_ACT_FILLS = 1184,
  IDC_ACT_LIGHT = 1185,
  IDC_ACT_STYLE1 = 1161,
  IDC_ACT_STYLE2 = 1162,
  IDC_ACT_SOUND = 6686,
};
const UINT kIdsNoReportChosen = 43530;
}  // namespace

// ---- fill-notice settings

BEGIN_MESSAGE_MAP(CActReportSettingDlg, CDialog)
  ON_BN_CLICKED(IDC_ACT_POPUP, OnPopup)
  ON_BN_CLICKED(IDC_ACT_ORDERS, OnWarn)
  ON_BN_CLICKED(IDC_ACT_FILLS, OnWarn)
END_MESSAGE_MAP()

CActReportSettingDlg::CActReportSettingDlg(const ActReportOptions& options, CWnd* pParent)
    : CDialog(IDD_ACTREPORTSETTING, pParent), m_options(options) {}

BOOL CActReportSettingDlg::IsChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }

void CActReportSettingDlg::SetChecked(int nID, BOOL bCheck) { CheckDlgButton(nID, bCheck ? BST_CHECKED : BST_UNCHECKED); }

BOOL CActReportSettingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BOOL popup = (m_options.nAuto & 2) != 0;
  BOOL orders = (m_options.nWarn & 1) != 0, fills = (m_options.nWarn & 2) != 0;
  // A pop-up without a report to show, or reports without the pop-up: all three on.
  if (popup != (orders || fills)) popup = orders = fills = TRUE;
  SetChecked(IDC_ACT_POPUP, popup);
  SetChecked(IDC_ACT_ORDERS, orders);
  SetChecked(IDC_ACT_FILLS, fills);
  SetChecked(IDC_ACT_BLINK, (m_options.nAuto & 8) != 0);
  SetChecked(IDC_ACT_LIGHT, m_options.nLight != 0);
  SetChecked(IDC_ACT_SOUND, m_options.nSound != 0);
  CheckRadioButton(IDC_ACT_STYLE1, IDC_ACT_STYLE2, m_options.nStyle == 2 ? IDC_ACT_STYLE2 : IDC_ACT_STYLE1);
  return TRUE;
}

void CActReportSettingDlg::OnPopup() {
  if (!IsChecked(IDC_ACT_POPUP)) {
    SetChecked(IDC_ACT_ORDERS, FALSE);
    SetChecked(IDC_ACT_FILLS, FALSE);
  }
}

void CActReportSettingDlg::OnWarn() { SetChecked(IDC_ACT_POPUP, IsChecked(IDC_ACT_ORDERS) || IsChecked(IDC_ACT_FILLS)); }

void CActReportSettingDlg::OnOK() {
  const BOOL popup = IsChecked(IDC_ACT_POPUP), orders = IsChecked(IDC_ACT_ORDERS), fills = IsChecked(IDC_ACT_FILLS);
  if (popup && !orders && !fills) {
    ShowMessageId(this, kIdsNoReportChosen, 0);
    return;
  }
  m_options.nAuto = (popup ? 2 : 0) | (IsChecked(IDC_ACT_BLINK) ? 8 : 0);
  m_options.nWarn = (orders ? 1 : 0) | (fills ? 2 : 0);
  m_options.nLight = IsChecked(IDC_ACT_LIGHT) ? 1 : 0;
  m_options.nSound = IsChecked(IDC_ACT_SOUND) ? 1 : 0;
  m_options.nStyle = GetCheckedRadioButton(IDC_ACT_STYLE1, IDC_ACT_STYLE2) == IDC_ACT_STYLE2 ? 2 : 1;
  CDialog::OnOK();
}

// ---- close choice

CCloseChoiceDlg::CCloseChoiceDlg(CWnd* pParent, int nChoice)
    : CDialog(IDD_CLOSECHOICE, pParent), m_nChoice(nChoice == kCloseProgram ? kCloseProgram : kCloseWindow) {}

BOOL CCloseChoiceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(1161, 1162, 1161 + m_nChoice);
  return TRUE;
}

void CCloseChoiceDlg::OnOK() {
  const int checked = GetCheckedRadioButton(1161, 1162);
  m_nChoice = checked == 1162 ? kCloseProgram : kCloseWindow;
  CDialog::OnOK();
}
