#pragma once
// The login of a further trading account on the active trade service: the
// account id is fixed, the user types its password (and may have it kept for
// the session), and the dialog sends the login through the trade manager. It
// stays open until the login succeeds (IDOK) or the user cancels; a pending
// request is aborted first. The password stays in the profile's memory.
#include <afxwin.h>

class CLoginOtherAccountDlg : public CDialog {
 public:
  enum { IDD = 11068 };
  enum { kIdAccount = 1121, kIdPassword = 1122, kIdRemember = 1181 };

  explicit CLoginOtherAccountDlg(CWnd* pParent = NULL);

  void SetAccountID(LPCSTR lpszAccount) { m_strAccount = lpszAccount ? lpszAccount : ""; }
  void SetServiceID(LPCSTR lpszTSID) { m_strTSID = lpszTSID ? lpszTSID : ""; }
  // The session's remember flag of this dialog (the password is the profile's futures password).
  static BOOL IsRemembering();
  static void SetRemembering(BOOL bRemember);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnQueryDragIcon(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL TryLogin();

  CString m_strAccount;
  CString m_strTSID;
  HICON m_hIcon = NULL;
  BOOL m_bBusy = FALSE;
  BOOL m_bPending = FALSE;
  BOOL m_bCancelled = FALSE;
};
