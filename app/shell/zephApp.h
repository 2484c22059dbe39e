#pragma once
// The application object of peloWend: start-up (InitInstance), the idle hook,
// exit (ExitInstance), the settings of zeph.ini, the region edition and its
// resource library, logging, the single instance, and the services the rest of
// the program reads from it (macros, user values, web request headers, the
// installed-application record). One instance, theApp.
#include <afxwin.h>

#include <memory>
#include <string>
#include <thread>

#include "ZephAppBase.h"
#include "zwin/FontPrepare.h"

class CFrameMgr;
class CMainFrame;

class CzephApp : public CZephAppBase {
 public:
  CzephApp();
  ~CzephApp() override;

  BOOL InitInstance() override;
  BOOL OnIdle(LONG lCount) override;
  BOOL PumpMessage() override;
  int ExitInstance() override;
  CWnd* GetMainWnd() override;
  void WinHelp(DWORD_PTR dwData = 0, UINT nCmd = 0) override;

  // ---- start-up steps
  BOOL InitLog();
  BOOL DoInitApp();
  // The App and RT keys of zeph.ini (read by DoInitApp).
  void ReadAppSettings();
  void LoadRegionResources(int nLang);
  CString GetRegion() const override { return m_strRegion; }
  // An empty name: the loaded region library (else the program's own record).
  BOOL LoadVersionInfo(LPCSTR lpszFile);
  void SetAppRegistryKey(LPCSTR lpszSubKey);
  BOOL LoadAppInitState();
  void LogSystemInfo();
  BOOL SetInternetOnline();
  BOOL SetPrintOrientation(int nOrientation) override;
  BOOL IsQuoteApiEnabled() const;

  // ---- accessors
  int GetAppInitFlag() const override { return m_bAppInitFlag; }
  int GetCheckSanity() const { return m_nCheckSanity; }
  int IsEditSystemPage() const override { return m_nEditSystemPage; }
  int GetLang() const { return m_nLang; }
  int GetAddAP() const { return m_nAddAP; }
  int GetSystemTimeInterval() const { return m_nSystemTimeInterval; }
  void SetMainWndOverride(CWnd* pWnd) override { m_pMainWndOverride = pWnd; }
  CFrameMgr* GetFrameMgr() const override { return m_pFrameMgr; }
  HMODULE GetRegionModule() const { return m_hRegion; }
  // The install folder (the program file's folder), without the last backslash.
  CString GetInstallFolder() const override { return m_strInstallFolder; }
  void SetInstallFolder(LPCSTR lpszFolder);
  CString GetIniPath() const { return m_strInstallFolder + "\\zeph.ini"; }
  // Asks the running program to close (any thread; a signal handler's thread).
  static void RequestClose();

  // ---- application services
  CString ExpandUrlMacros(LPCSTR lpszTemplate, LPCSTR lpszSymbol = NULL) override;
  CString CollapseFolderMacros(LPCSTR lpszPath);
  // The folder macros of CollapseFolderMacros back to folders ([PELO.INSTALLFOLDER], [PELO.USER]).
  CString ExpandFolderMacros(LPCSTR lpszPath) override;
  BOOL ExpandDefSymbolMacros(CString& strText);
  CString MakeCustomPageUrl(int nWhich, LPCSTR lpszSymbol);
  CString GetConfiguredSymbolUrl(BOOL bFlag, LPCSTR lpszSymbol);
  CString GetSymbolPageUrl(BOOL bFlag, LPCSTR lpszSymbol);
  CString GetUserInfoValue(LPCSTR lpszKey) override;
  CString GetFeatures(BOOL bRejoin);
  CString GetHtmlKey(BOOL bRaw) override;
  CString GetAppInfoValue(LPCSTR lpszKey) override;
  BOOL BuildUserHeaders(LPCSTR lpszUrl, CString& strHeaders) override;
  BOOL RegisterAppList();
  BOOL GetDocOriUrlFromFile(LPCSTR lpszFile, CString& strUrl) override;
  CString GetRegionCaption() override;
  CString GetRegionName();

  // ---- members (see the member table of the application object)
  int m_bAppInitFlag = 1;
  CString m_strProduct;
  CString m_strAppName;
  CString m_strVersionShort;
  CString m_strLang;
  CString m_strVersionExtra;
  CString m_strExecutable;
  CString m_strCfgFile;
  CString m_strPageTexts[3];
  int m_nCheckSanity = 1;
  int m_nEditSystemPage = 0;
  int m_nLang = 0;
  int m_nAddAP = 0;
  int m_nLogEncrypt = 1;
  int m_nLogLevel = 256;
  int m_nLogPeriod = 30;
  CWnd* m_pMainWndOverride = nullptr;
  int m_nLastMonitorOpened = 0;
  int m_nStartFlagA = -1;
  int m_nStartFlagB = 0;
  int m_nRTVersion = -1;
  CString m_strRegion;
  CString m_strCnServerList;
  int m_nExecOrder = 0;
  int m_nConnMsg = 1;
  int m_nRTEcho = 0;
  int m_nRTNoDelay = 1;
  CString m_strRTMonitor;
  int m_nSystemTimeInterval = 0;
  bool m_bLogPerformance = false;
  LONGLONG m_nTicksPerMs = 1;
  CFrameMgr* m_pFrameMgr = nullptr;

 private:
  // The command line to forward to a running copy, and the log of the arguments.
  void TakeArguments();
  void LogNullOwners();
  void ApplyHttpLimits();
  void OnShellCommand(LPCSTR lpszCommand);
  BOOL FailStart(int nExitCode);
  void SaveStartGlyphs();  // once the first frame is drawn

  CString m_strInstallFolder;
  HMODULE m_hRegion = NULL;
  HANDLE m_hInstanceMutex = NULL;
  DWORD m_dwMutexError = 0;
  CString m_strForwardCmd;
  CString m_strScreenshot;
  BOOL m_bRegConfigsOpen = FALSE;
  int m_nExitCode = 0;
  std::unique_ptr<zwin::FontPreparer> m_pFontPreparer;
  std::string m_strStartGlyphs;  // what the last start recorded (see SaveStartGlyphs)
  std::jthread m_scenarioAhead;  // reads the simulated market's scenario while the start goes on
  std::jthread m_tlsAhead;       // the TLS library's first-time set-up, while the start goes on
};

// The switch whose value the start-up log never shows (the launcher login).
#define ZEPH_LAUNCH_LOGIN_SWITCH "launchKrell"
