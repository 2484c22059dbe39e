#pragma once
// The password change of a trading service (its index) or of the data
// service (index -1): three entries checked in order (empty, logged in,
// blanks, old password, confirmation, a new one, length, letters and digits),
// the change sent through the service's manager and its outcome shown. The
// new password stays in the dialog's member only, for the caller to take
// after IDOK; every copy is wiped when the dialog goes.
#include <afxwin.h>

#include "BalloonEdit.h"
#include "HtmlMessageWnd.h"
#include "TitleStatic.h"

class CChangePwdDlg : public CDialog {
 public:
  enum { IDD = 370 };
  enum {
    kIdNotice = 6964,
    kIdLengthRule = 6527,
    kIdOld = 6511,
    kIdNew = 6512,
    kIdConfirm = 6513,
    kIdOldLabel = 6961,
    kIdNewLabel = 6962,
    kIdConfirmLabel = 6963,
    kIdMessage = 1121,
    kIdHidden = 6510,
    kIdShowIcon = 655,
    kIdMessageWnd = 236,
    kMaxChars = 16,
  };

  explicit CChangePwdDlg(CWnd* pParent);
  ~CChangePwdDlg() override;

  void SetServiceIndex(int nIndex) { m_nServiceIndex = nIndex; }
  void SetNoticeFlag(int nFlag) { m_nNotice = nFlag; }
  void SetUserId(LPCSTR lpszUser) { m_strUserId = lpszUser ? lpszUser : ""; }
  // The password the data service's checks compare with (index -1).
  void SetCurrentPassword(LPCSTR lpszPassword);
  CString GetNewPassword() const { return m_strNew; }

  // Letters and digits before any punctuation mark: met once a letter and a
  // digit have been seen with no punctuation mark before them.
  static BOOL MeetsCharacterRule(LPCSTR lpszText);
  // What the new and confirmation boxes let through: ASCII letters, digits, backspace.
  static BOOL IsTypedCharAllowed(UINT nChar);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnMove(int x, int y);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void Layout();
  void ShowMessageWnd();
  CString ServiceTSID() const;
  // The password checks 6 and 8 compare with: the trade password, or the caller's for the data service.
  CString ComparedPassword() const;
  int ConnState() const;
  int Say(UINT nID, UINT nStyle = MB_OK);
  int SayText(LPCSTR lpszText, UINT nStyle = MB_OK);

  CButton m_btnOK, m_btnCancel;
  CHtmlMessageWnd m_wndMessage;
  CTitleStatic m_lblNotice;
  CString m_strUserId, m_strCurrent;
  CString m_strOld, m_strNew, m_strConfirm;
  int m_nNotice = 0;
  int m_nServiceIndex = -1;
  CBalloonEdit m_edOld, m_edNew, m_edConfirm;
  int m_nMin = 0, m_nMax = 0, m_nConfirm = 1;
};
