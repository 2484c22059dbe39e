#pragma once
// A small dialog that asks the user for one line of text: the prompt above,
// the edit below. OK ends it only with a text; Cancel always.
#include <afxwin.h>

class CInputTextDlg : public CDialog {
 public:
  enum { IDD = 233, kIdPrompt = 1141, kIdText = 1121 };

  explicit CInputTextDlg(CWnd* pParent = NULL) : CDialog(IDD, pParent) {}
  void SetPrompt(LPCSTR lpszPrompt) { m_strPrompt = lpszPrompt ? lpszPrompt : ""; }
  CString GetPrompt() const { return m_strPrompt; }
  // The text entered (after IDOK).
  CString GetText() const { return m_strText; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_strPrompt;
  CString m_strText;
};
