#pragma once
// The frame manager's password prompt: shows a user id and asks for its
// password (masked). IDOK with the entered text; the text lives only in the
// caller's CString and is wiped from the edit box when the dialog ends.
#include <afxwin.h>

class CPasswordPromptDlg : public CDialog {
 public:
  enum { IDD = 26695 };
  static const UINT kIdUser = 1001;
  static const UINT kIdPassword = 1002;

  CPasswordPromptDlg(CWnd* pParent, LPCSTR lpszUser, CString& strPassword);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void WipeEdit();
  CString m_strUser;
  CString& m_strPassword;
};
