#pragma once
// The user pane dialog's application and version pages. The applications
// page lists the installed programs of the family with their version history
// and opens the broker's version message; the version page lists the versions
// the data service offers for them, downloads the chosen setup (and its
// detached signature) into the download folder and hands it to the installer.
#include <functional>

#include "HookMembers.h"
#include "HttpDownloadThread.h"
#include "UserForm.h"
#include "XTButton.h"
#include "XTMenuListBox.h"

class CAppInfo;
class CAppInfoMap;

// What the pages use of other parts; an unset member is logged and its step fails.
struct UserPageServices {
  // The frame manager's application list.
  std::function<CAppInfoMap*()> appList;
  // Installs a complete setup file (with bAsk the user is asked first); FALSE
  // when it cannot be installed.
  std::function<BOOL(LPCSTR lpszFile, BOOL bAsk, CWnd* pParent)> upgradeInstall;
  // The frame manager's message box; the button pressed.
  std::function<int(LPCSTR lpszText, UINT nStyle)> showAppMessage;
  // Asks the data service for new versions now; the answer comes as 1134 kind 5.
  std::function<BOOL()> versionCheck;
};
ZEPH_HOOKS(UserPageServices, appList, upgradeInstall, showAppMessage, versionCheck)
void SetUserPageServices(UserPageServices services);
const UserPageServices& GetUserPageServices();

// The menu list box of the applications page: its entries neither light up nor react.
class CAppMenuListBox : public CXTMenuListBox {
 protected:
  afx_msg void OnMouseMove(UINT, CPoint) {}
  afx_msg void OnLButtonDown(UINT, CPoint) {}
  afx_msg void OnLButtonUp(UINT, CPoint) {}
  afx_msg void OnMouseLeave() {}
  DECLARE_MESSAGE_MAP()
};

class CUserUpDlg : public CUserForm {
  DECLARE_DYNCREATE(CUserUpDlg)

 public:
  enum { IDD = 378 };
  enum { kIdVersionMsg = 741, kIdPager = 6540, kIdApps = 6659, kIdHistory = 6661 };
  explicit CUserUpDlg(CWnd* pParent = NULL);
  void OnPageShown() override;
  CAppMenuListBox& GetApps() { return m_apps; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnVersionMessage();
  afx_msg void OnPagerCalcSize(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPagerScroll(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnAppsNotify(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

 private:
  CXTButton m_btnVersionMsg;
  CPagerCtrl m_pager;
  CAppMenuListBox m_apps;
};

class CUserVerDlg : public CUserForm {
  DECLARE_DYNCREATE(CUserVerDlg)

 public:
  enum { IDD = 377 };
  enum {
    kIdBox = 6644,
    kIdCheck = 6645,
    kIdList = 6646,
    kIdAddress = 6648,
    kIdApp = 6650,
    kIdTime = 6651,
    kIdPercent = 6653,
    kIdReceived = 6654,
    kIdTotal = 6655,
    kIdProgress = 6656,
    kIdDownload = 6657,
    kIdStop = 6658,
  };
  explicit CUserVerDlg(CWnd* pParent = NULL);
  ~CUserVerDlg() override;

  void RefreshList();
  // The data service's answer to a version check.
  void OnVersionCheckResult(BOOL bFound);
  BOOL Install(CAppInfo* pApp, BOOL bAsk);
  BOOL IsDownloading() const { return m_pDownloading != NULL; }
  CSizedListCtrl& GetList() { return m_list; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnDownload();
  afx_msg void OnCheckNow();
  afx_msg void OnStop();
  afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnDownloadNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CAppInfo* Selected() const;
  void ShowSelection();
  void EnableDetails(BOOL bEnable);
  void EnableChecks(BOOL bEnable);
  void ShowProgress(DWORD dwReceived, DWORD dwTotal);
  void StopDownload();
  int Message(UINT nTextID, UINT nStyle);

  CProgressCtrl m_progress;
  CXTButton m_btnDownload, m_btnCheck, m_btnStop;
  CSizedListCtrl m_list;
  CHttpDownloadThread m_download;
  CAppInfo* m_pDownloading = NULL;
  CString m_strTarget;
  CString m_strOfferAddress;  // the download's address, kept for a failed install
  DWORD m_dwTotal = 0;
  BOOL m_bMessageOpen = FALSE;
};
