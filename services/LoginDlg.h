#pragma once
// The data-service login dialog: the user picks a data server, types user id
// and password and presses OK; the request goes out through the data manager
// with this dialog as the answer window, so the login result comes here. The
// dialog retries on a backup server when the user agrees, finishes the login
// (follow-up step, quote link, frame actions) or shows the error. The password
// is handed to the data manager and the profile only; the dialog's copy and
// its field are wiped when the dialog goes.
#include "XTButton.h"
#include "XTFlatComboBox.h"
#include "XTResizeDialog.h"

class CMgrKorr;

class CLoginDlg : public CXTResizeDialog {
 public:
  enum { IDD = 371 };
  enum {
    kIdServers = 6514,
    kIdAddress = 6517,
    kIdUser = 6510,
    kIdPassword = 6511,
    kIdRemember = 6515,
    kIdStatus = 6516,
    kIdSettings = 6900,
    kIdReserved = 6518,
    kIdNotice = 1121,
  };

  CLoginDlg(CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszPassword, LPCSTR lpszCookie);
  ~CLoginDlg() override;

  // The last login result code; -1 before any.
  int GetLastCode() const { return m_nLastCode; }
  CString GetUserID() const { return m_strUser; }
  // An address the fallback field accepts: four numbers 0-255 joined by dots, nothing else.
  static BOOL IsDottedAddress(LPCSTR lpszText);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDataInitNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSelChangeServers();
  afx_msg void OnConnSettings();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FillServers();
  // Idle: OK reads "log in" and Cancel and the settings button work; busy the other way round.
  void SetBusy(BOOL bIdle);
  BOOL CheckServerChoice();
  void ChooseServer();
  void Status(LPCSTR lpszText);
  void OnLoginOk();
  void OnLoginFailed(int nCode);
  void StartQuoteLinkAndFinish();
  void Finish();
  CMgrKorr* Mgr() const;

  CXTFlatComboBox m_cbServers;
  CXTButton m_btnOK, m_btnCancel, m_btnSettings;
  CString m_strUser;
  CString m_strPassword;
  CString m_strCookie;
  BOOL m_bOkWhileLoggedIn = FALSE;
  int m_nTries = 1;          // tries left on the present server
  int m_nPrimary = 0;        // primary records listed
  int m_nBackupsLeft = 0;    // backup records (not listed) not yet tried
  int m_nLastCode = -1;
  BOOL m_bReselect = FALSE;  // a backup was taken: the next OK chooses it
  BOOL m_bFollowUpPending = FALSE;
  BOOL m_bFinished = FALSE;
};
