#pragma once
// The re-login of the main trade service with a securities (kind 2) or
// futures (kind 4) account of a chosen branch: the choice goes into the user
// profile, then the trade manager logs in again with it. OK waits for the
// answer with the messages flowing, so Cancel can abort it.
#include <afxwin.h>

class ITSConfig;

class ZEVReLoginDlg : public CDialog {
  DECLARE_DYNAMIC(ZEVReLoginDlg)

 public:
  enum { IDD = 25161, kIdKind = 1242, kIdBranch = 1243, kIdAccount = 1121, kIdPassword = 1122, kIdLength = 7 };
  explicit ZEVReLoginDlg(CWnd* pParent = NULL);
  ~ZEVReLoginDlg() override;

  // The service's index, its configuration (a reference is kept until the dialog goes) and its id.
  void SetConfig(int nIndex, ITSConfig* pConfig, LPCSTR lpszTSID);
  // The id as the re-login sends it: leading "0" up to seven characters.
  static CString PadAccountId(LPCSTR lpszId);
  BOOL IsBusy() const { return m_bBusy; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSelChangeKind();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillKinds();
  void FillBranches();
  int SelectedKind() const;

  CComboBox m_cbBranch, m_cbKind;
  CEdit m_edAccount, m_edPassword;
  ITSConfig* m_pConfig = nullptr;
  CString m_strTSID;
  int m_nIndex = -1;
  BOOL m_bBusy = FALSE;
};
