#pragma once
// Module documents 5 and 15: one module map of the configuration as a titled
// grid of names; picking an entry opens its address (typed-command code 50),
// so a navigation page works as a menu of functions. Module 15 centres the
// entries and adds Escape back to the page tab the user came from.
#include "LinkGrid.h"

class CNavigationViewWnd : public CGridViewWnd {
  DECLARE_DYNCREATE(CNavigationViewWnd)

 public:
  enum { kTypedCode = 50, kNoTitle = 47262 };
  CNavigationViewWnd() = default;
  ~CNavigationViewWnd() override = default;

  void Refresh() override;
  CLinkGridPanel& Panel() override { return m_board; }
  CNavGridPanel& Board() { return m_board; }
  CString GetSuffix() const { return m_strSuffix; }
  // An item shows when its flags are 0 or share a bit with the login's
  // order-routing kind.
  static BOOL IsAccessAllowed(DWORD dwFlags, int nServiceKind);
  // The query part the view reads (the document's; tests may set one).
  void SetQueryOverride(LPCSTR lpszQuery) {
    m_strQueryOverride = lpszQuery;
    m_bOverride = TRUE;
  }

 protected:
  void OnPick(int nIndex) override;
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CNavGridPanel m_board;
  int m_nTypedCode = kTypedCode;
  CString m_strSuffix;

 private:
  CString Query() const;
  CString m_strQueryOverride;
  BOOL m_bOverride = FALSE;
};

class CNavigationWnd : public CNavigationViewWnd {
  DECLARE_DYNCREATE(CNavigationWnd)

 public:
  enum { kCmdEscape = 6490, kCmdFirstTab = 6460 };
  void Refresh() override;

 protected:
  afx_msg LRESULT OnRepaintAll(WPARAM, LPARAM);
  afx_msg LRESULT OnSchemeIgnored(WPARAM, LPARAM) { return 0; }
  afx_msg void OnEscape();
  DECLARE_MESSAGE_MAP()
};
