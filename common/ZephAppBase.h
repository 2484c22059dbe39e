#pragma once
// What the windows below the application read of the application object: its
// version texts, folders and region, the user and address services, and the
// program-wide log. CzephApp (app/shell) is the one implementation; code below
// app/ reaches it as dynamic_cast<CZephAppBase*>(AfxGetApp()), so a test's own
// CWinApp answers "no application" as before.
#include <afxwin.h>

#include "ZephLog.h"

class CFrameMgr;
class CMainFrame;
class IColorScheme;
class CXTPDockingPane;
class CToolTipCtrl;

class CZephAppBase : public CWinApp {
 public:
  ~CZephAppBase() override = default;

  virtual int GetAppInitFlag() const = 0;
  virtual int IsEditSystemPage() const = 0;
  virtual void SetMainWndOverride(CWnd* pWnd) = 0;
  virtual CFrameMgr* GetFrameMgr() const = 0;
  virtual CString GetRegion() const = 0;
  // The install folder (the program file's folder), without the last backslash.
  virtual CString GetInstallFolder() const = 0;
  virtual BOOL SetPrintOrientation(int nOrientation) = 0;
  virtual void WinHelp(DWORD_PTR dwData = 0, UINT nCmd = 0) = 0;

  virtual CString ExpandUrlMacros(LPCSTR lpszTemplate, LPCSTR lpszSymbol = NULL) = 0;
  // The folder macros back to folders ([PELO.INSTALLFOLDER], [PELO.USER]).
  virtual CString ExpandFolderMacros(LPCSTR lpszPath) = 0;
  // "[PELO.RCFILE]\name" to the name; empty for any other text.
  static CString ExpandRcFileMacro(LPCSTR lpszPath);
  virtual CString GetUserInfoValue(LPCSTR lpszKey) = 0;
  virtual CString GetHtmlKey(BOOL bRaw) = 0;
  virtual CString GetAppInfoValue(LPCSTR lpszKey) = 0;
  virtual BOOL BuildUserHeaders(LPCSTR lpszUrl, CString& strHeaders) = 0;
  virtual BOOL GetDocOriUrlFromFile(LPCSTR lpszFile, CString& strUrl) = 0;
  virtual CString GetRegionCaption() = 0;

  // The installer a download left to run at exit.
  CString m_strPendingInstaller;
  CString m_strCompany;
  CString m_strVersion;
  CString m_strBuild;
  CString m_strFullVersion;
  int m_nPeloMode = 0;
};

// The program-wide values start-up sets.
extern CString g_strAppId;
extern CZephLog g_ZephLog;  // the main log "ZEPH"
extern CZephLog g_TSLog;    // the trade log "TS"
extern CString g_strSettingTexts[17];  // strings 36001-36017

// ---- the application's window services (defined with the application object)
CMainFrame* GetMainFrame(CWnd* pWnd = NULL);
IColorScheme* GetColorScheme(CWnd* pWnd);
CXTPDockingPane* FindDockingPane(CWnd* pWnd, LPCSTR lpszKey);
CString GetActiveTradePaneId(CWnd* pWnd);
int ShowMessageStr(CWnd* pOwner, LPCSTR lpszText, UINT nType);
int ShowMessageId(CWnd* pOwner, UINT nID, UINT nType);
CToolTipCtrl* GetThreadToolTipCtrl();
