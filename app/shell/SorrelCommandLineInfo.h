#pragma once
// The installer's maintenance commands and the launcher's login command on
// the program's command line.
//
// CSorrelCommandLineInfo splits the command line into switch/value pairs: a
// token that begins with "/" or "-" is a switch (its name without that
// character) and the next token, unless it is a switch itself, is its value;
// any other token is a value of its own under the last switch name. Tokens are
// separated by spaces; a double-quoted run stays one token. The first token is
// the program path and never a pair.
//
// ParseCommandLine runs every maintenance command it recognises (the program
// then ends without a window); HandleDovekLCmd hands a login command to the
// frame manager at the end of start-up.
#include <afxcoll.h>
#include <afxwin.h>

#include <vector>

#define WM_LAUNCHER_LOGIN (WM_USER + 438)  // 1462: wParam 0, lParam the login command text

// What the commands need of the application object and its neighbours. The
// defaults answer FALSE and log that nothing could be done.
class ISorrelCmdHost {
 public:
  virtual ~ISorrelCmdHost() = default;
  // The application object: the version texts from a file's version record
  // (empty: the region's version library).
  virtual BOOL LoadVersionInfo(LPCSTR lpszFile);
  // Application services: the installed-application record of the version
  // texts loaded last.
  virtual BOOL RegisterAppList();
  // The component manager's XML component check.
  virtual BOOL CheckComponent();
  // The registry tree copier: the key with its sub-keys, only when the
  // destination is not in use.
  virtual BOOL CopyRegTree(HKEY hSrcRoot, LPCSTR lpszSrcKey, HKEY hDstRoot, LPCSTR lpszDstKey);
  // The resource package's read/write system files: their ids, the shipped
  // and the user's documents, and the reset of the user's copy.
  virtual BOOL GetRWFileIDs(CStringArray& arrIDs);
  virtual BOOL LoadSysFile(LPCSTR lpszID, CString& strXml);
  virtual BOOL LoadRWFile(LPCSTR lpszID, CString& strXml);
  virtual BOOL ResetSysFile(LPCSTR lpszID);
};

// The names and places the commands work with; the application fills them in.
struct CSorrelCmdSettings {
  CString strCompany;        // first part of the registry key
  CString strProduct;        // second part
  CString strAppId;          // the application id (profile name)
  CString strInstallFolder;  // no trailing backslash
  CString strExecutable;     // the program file's name
  // The header line of the XML files written (the region's declaration);
  // empty: the Big5 declaration.
  CString strRegionHeader;
  // The key name of the broker's older product under
  // SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall; empty: none.
  CString strOldProductKey;
  HWND hFrameMgr = NULL;            // receives WM_LAUNCHER_LOGIN
  ISorrelCmdHost* pHost = nullptr;  // NULL: the failing defaults
};

// The HTTP settings of this program that SetConnLimit and SetTimeOut store
// (per user, under the application key's "Internet Settings" section, never
// the desktop's). The HTTP layer reads them at start-up.
struct CProgramInternetSettings {
  DWORD dwMaxConnectionsPerServer = 0;     // 0: the HTTP layer's own default
  DWORD dwMaxConnectionsPer1_0Server = 0;  // 0: the HTTP layer's own default
  DWORD dwKeepAliveTimeout = 0;            // milliseconds; 0: the HTTP layer's own default
};
BOOL LoadProgramInternetSettings(const CSorrelCmdSettings& settings, CProgramInternetSettings& out);

class CSorrelCommandLineInfo : public CCommandLineInfo {
 public:
  // NULL: the process command line.
  explicit CSorrelCommandLineInfo(LPCSTR lpszCmdLine = NULL);
  ~CSorrelCommandLineInfo() override = default;

  void SetSettings(const CSorrelCmdSettings& settings) { m_settings = settings; }
  const CSorrelCmdSettings& GetSettings() const { return m_settings; }

  // The pairs in order; FALSE when no token is left.
  BOOL GetFirstPair(CString& strSwitch, CString& strValue);
  BOOL GetNextPair(CString& strSwitch, CString& strValue);

  // Runs every maintenance command; TRUE when at least one was handled.
  BOOL ParseCommandLine();
  // Sends the launcher's login command to the frame manager; TRUE when one was sent.
  BOOL HandleDovekLCmd();

  // ---- the command routines
  void CopyRegistry();
  void SetMaxConnections();
  void SetEnableSelectHost(LPCSTR lpszValue);
  void SetKorrServers(LPCSTR lpszValue);
  void CopySettingsToUser();
  void CopyHistoryToUser();
  void AddPrevVersionToHistory();
  void SetKeepAliveTimeout();
  void SaveApPath();
  void UpdatePageFiles();
  void ImportBromUserList();
  void ExportKorrInfo();
  void CopySystemFiles();

  CString m_strCmdLine;
  CString m_strAppName;
  CString m_strProgramPath;

 private:
  void Install(const CString& strValue);
  void SetKorr(const CString& strValue);
  void SetUser(const CString& strValue);
  void GetUser();
  void GetKorr();
  void Commit(const CString& strValue);
  BOOL DoCheckComponent();

  // "Software\<company>\<product>[\<rest>]".
  CString ProductKey(LPCSTR lpszRest) const;
  CString AppKey(LPCSTR lpszSection) const;
  CString RegionHeader() const;
  ISorrelCmdHost& Host();

  std::vector<CString> m_tokens;  // after the program path
  size_t m_nNext = 0;
  CString m_strLastSwitch;
  CSorrelCmdSettings m_settings;
  ISorrelCmdHost m_defaultHost;
};
