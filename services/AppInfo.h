#pragma once
// The maker's programs installed for the user: one record per subkey of the
// AppList registry key whose executable can be opened, kept by the frame
// manager as its application list (command id to record). Each record also
// keeps the state of an offered setup (upgrade) file in the downloader's
// header: a partial download waiting to be resumed, or a complete setup file
// in the download folder. A complete setup is only recorded here; nothing in
// this file runs it.
#include <afx.h>
#include <afxtempl.h>

#include <functional>
#include <vector>

#include "DownloadHeader.h"
#include "HookMembers.h"

// What the list asks of other parts; an unset member is logged where it is
// needed and the step fails.
struct AppListServices {
  // The program folder (a Windows path without the last backslash).
  std::function<CString()> programFolder;
  // TRUE when the first version is newer than the second (dotted components as numbers).
  std::function<BOOL(LPCSTR lpszFirst, LPCSTR lpszSecond)> isVersionNewer;
  // A message box over the main window; the button pressed.
  std::function<int(LPCSTR lpszText, UINT nStyle)> showAppMessage;
  // The application's help (data 0, command 1).
  std::function<void()> openHelp;
  // The application id handed to the data component when a program starts.
  std::function<CString()> appId;
};
ZEPH_HOOKS(AppListServices, programFolder, isVersionNewer, showAppMessage, openHelp, appId)

void SetAppListServices(AppListServices services);
const AppListServices& GetAppListServices();

// A path without a drive is taken from the program folder; TRUE when it names
// an existing regular file that may be executed.
BOOL CanOpenExecutable(LPCSTR lpszPath);

struct CAppHistoryEntry {
  CString strFirst;   // install date
  CString strSecond;  // version
};

class CAppInfo : public CObject {
 public:
  enum { kFirstCommand = 1900, kFirstHelpCommand = 1800, kCommands = 10 };

  CAppInfo();
  ~CAppInfo() override;

  // Starts the program with the argument as its one argument (none when empty); no shell.
  virtual BOOL Launch(LPCSTR lpszArgument);
  // The application's help; the argument is not used. TRUE.
  virtual BOOL OpenHelp(LPCSTR lpszArgument);

  // Drops the setup: a complete file or the partial file is deleted, the header reset.
  void CancelSetup();
  // Records a complete setup file (key name, version, language and path into
  // the header; the caller sets the state). FALSE, and nothing changed, when a
  // text does not fit its field.
  BOOL SetCompletedSetup(LPCSTR lpszVersion, LPCSTR lpszLang, LPCSTR lpszPath);

  CString m_strName;
  CString m_strExecutable;
  int m_nCommandID = 0;
  int m_nListed = 1;
  CString m_strVersion;
  int m_nAvailable = 0;
  CString m_strInstallDate;
  CString m_strKeyName;  // upper case
  CString m_strLang;
  CString m_strCfgFile;
  std::vector<CAppHistoryEntry> m_history;
  DOWNLOAD_HEADER m_header;
};

// The local path of a program's setup file: the download folder of the
// program folder (made when missing) and "key_lang_version_" followed by the
// file name of the header's address, reduced to a plain name. FALSE when the
// folder cannot be had or a name part would leave the folder.
BOOL GetSetupTargetPath(const DOWNLOAD_HEADER& header, CString& strPath);

class CAppInfoMap : public CMap<int, int, CAppInfo*, CAppInfo*> {
 public:
  CAppInfoMap() = default;
  ~CAppInfoMap() override;

  // The records under HKEY_CURRENT_USER\lpszKeyPath; FALSE when the key cannot be opened.
  BOOL LoadFromRegistry(LPCSTR lpszKeyPath);
  // FALSE, and no change, when the id is taken.
  BOOL AddApp(int nCommandID, CAppInfo* pInfo);
  void RemoveAllApps();
  // Byte for byte (key names are kept in upper case).
  CAppInfo* FindByKeyName(LPCSTR lpszKeyName) const;
  // The start-up scan of the download folder: resumable partial files and
  // newer complete setups are taken into their records; other partial files
  // are deleted. TRUE when a record changed.
  BOOL ScanDownloads();
  // The first listed record with a complete setup: its path, or with bClear its header reset.
  BOOL FindCompletedSetup(CString& strPath, BOOL bClear);
  // The download folder ("<program folder>\Download\"); empty without the program folder.
  static CString DownloadFolder();
};
