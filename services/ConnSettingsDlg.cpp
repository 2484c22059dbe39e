#include "ConnSettingsDlg.h"

namespace {
const int kIdAutoRT = 1163, kIdHttpRT = 1164, kIdRTOption = 740;
const int kIdOption0 = 1161, kIdOption1 = 1162;
}  // namespace

BOOL CRTOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(kIdOption0, kIdOption1, m_nOption == 1 ? kIdOption1 : kIdOption0);
  return TRUE;
}

void CRTOptionDlg::OnOK() {
  m_nOption = IsDlgButtonChecked(kIdOption1) ? 1 : 0;
  CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CConnSettingsDlg, CDialog)
  ON_COMMAND_RANGE(kIdAutoRT, kIdHttpRT, OnRTMode)
  ON_COMMAND(kIdRTOption, OnRTOption)
END_MESSAGE_MAP()

void CConnSettingsDlg::SetSettings(const CProxyInfo& s) {
  m_nProxyMode = s.m_nAutoProxy == 0 ? 1 : 0;
  m_strProxyHost = s.m_strProxyIP;
  m_nProxyPort = s.m_nProxyPort;
  m_nProxyAuth = s.m_nAuthProxy;
  m_strProxyUser = s.m_strAuthID;
  m_strProxyPwd = s.m_strAuthPwd;
  m_nRTMode = s.m_nAutoRT == 0 ? 1 : 0;
  m_nNonAutoRTOption = s.m_nNonAutoRTOption;
}

void CConnSettingsDlg::GetSettings(CProxyInfo& s) {
  s.m_nAutoProxy = m_nProxyMode == 1 ? 0 : 1;
  s.m_strProxyIP = m_strProxyHost;
  s.m_nProxyPort = m_nProxyPort;
  s.m_nAuthProxy = m_nProxyAuth;
  s.m_strAuthID = m_strProxyUser;
  s.m_strAuthPwd = m_strProxyPwd;
  s.m_nAutoRT = m_nRTMode == 1 ? 0 : 1;
  s.m_nNonAutoRTOption = m_nNonAutoRTOption;
  g_UserProfile.SetHttpMode(m_nRTMode == 1 ? 1 : 0);
}

BOOL CConnSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(kIdAutoRT, kIdHttpRT, m_nRTMode == 1 ? kIdHttpRT : kIdAutoRT);
  return TRUE;
}

void CConnSettingsDlg::OnRTMode(UINT nID) { m_nRTMode = nID == UINT(kIdHttpRT) ? 1 : 0; }

void CConnSettingsDlg::OnRTOption() {
  CRTOptionDlg dlg(this);
  dlg.m_nOption = m_nNonAutoRTOption;
  if (dlg.DoModal() == IDOK) m_nNonAutoRTOption = dlg.m_nOption;
}

INT_PTR RunConnSettingsDlg(CWnd* pParent, CUserProfile& profile) {
  CConnSettingsDlg dlg(pParent);
  CProxyInfo settings;
  profile.GetProxy(settings);
  dlg.SetSettings(settings);
  const INT_PTR end = dlg.DoModal();
  if (end == IDOK) {
    dlg.GetSettings(settings);
    profile.SetProxy(settings);
    profile.LoadProxy(0);
  }
  return end;
}
