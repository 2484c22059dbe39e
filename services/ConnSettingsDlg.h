#pragma once
// The connection settings dialog: how the real-time quote link connects
// (automatically or over HTTP, and for HTTP one of two options). It carries
// the profile's proxy values through unchanged; nothing reaches the profile
// unless the caller stores the result after OK (RunConnSettingsDlg does).
#include <afxwin.h>

#include "UserProfile.h"

class CRTOptionDlg : public CDialog {
 public:
  enum { IDD = 360 };
  explicit CRTOptionDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}
  int m_nOption = 1;  // 0: choice 1161, 1: choice 1162

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CConnSettingsDlg : public CDialog {
 public:
  enum { IDD = 354 };
  explicit CConnSettingsDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}

  void SetSettings(const CProxyInfo& settings);
  // Also sets the profile's HTTP-mode flag from the real-time mode.
  void GetSettings(CProxyInfo& settings);

  int m_nProxyMode = 0;  // 0 automatic, 1 the given proxy
  CString m_strProxyHost;
  int m_nProxyPort = 8080;
  int m_nProxyAuth = 0;
  CString m_strProxyUser;
  CString m_strProxyPwd;
  int m_nRTMode = 0;  // 0 automatic, 1 HTTP
  int m_nNonAutoRTOption = 0;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnRTMode(UINT nID);
  afx_msg void OnRTOption();
  DECLARE_MESSAGE_MAP()
};

// Every caller's sequence: the profile's record into the dialog, the dialog
// modal over pParent, on OK the record back into the profile and saved.
// Answers the dialog's end code.
INT_PTR RunConnSettingsDlg(CWnd* pParent, CUserProfile& profile = g_UserProfile);
