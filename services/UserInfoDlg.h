#pragma once
// The user pane dialog: the authorisation, application and version pages as
// tabs, modeless. Its owner makes it once and shows it on request, possibly
// with a page chosen and an action for the version page (1 download or
// install, any other nonzero: check for new versions).
#include <memory>

#include "UserAppPages.h"
#include "UserAuthDlg.h"
#include "XTTabCtrl.h"

class CUserInfoDlg : public CDialog {
 public:
  enum { IDD = 375 };
  enum { kIdUserName = 6638, kIdTabs = 6639, kIdTabImages = 96 };
  enum { kPageAuth = 0, kPageApps = 1, kPageVersions = 2, kPageCount = 3 };

  explicit CUserInfoDlg(CWnd* pParent = NULL);
  ~CUserInfoDlg() override;

  // Shows the dialog (made on first use), refreshing the user name; with a
  // page index of 0 to 2 that page, with an action the version page's.
  BOOL ShowModeless(int nPage = -1, int nAction = 0);
  void RefreshUserName();
  // TRUE when the window exists and the page was selected.
  BOOL SelectPage(int nIndex);
  void RunVersionAction(int nAction);
  CUserForm* GetPage(int nIndex) const;
  CXTTabCtrl& GetTabs() { return m_tabs; }

 protected:
  BOOL OnInitDialog() override;
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnOK() override { ShowWindow(SW_HIDE); }
  afx_msg void OnDestroy();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnServiceNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DestroyPages();
  void CarryOutAction();

  CWnd* m_pParentWnd;
  CXTTabCtrl m_tabs;
  CImageList m_images;
  std::unique_ptr<CUserForm> m_pages[kPageCount];
  int m_nPage = 0;
  int m_nAction = 0;
  BOOL m_bFailed = FALSE;
};
