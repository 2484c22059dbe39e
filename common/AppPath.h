#pragma once
// The program's folders and the settings files kept under them: the install
// folder tree, the logged-in user's folders, the application configuration
// document, def.xml (the default pane settings), MatchReport.xml and the
// temporary page-file names. One instance for the program (g_pAppPath).
//
// No folder is cached: every getter builds its text from the install folder and
// the user id, so a new user id holds from the next call. No folder returned ends
// in a backslash.
//
// A settings file that is there but not XML is moved aside (name + ".bad") and
// the defaults are used; files are written whole under a temporary name.
#include <afx.h>
#include <afxcoll.h>

#include <atomic>
#include <functional>
#include <memory>
#include "HookMembers.h"

class CXmlDoc;
class CColorScheme;
class IAttrSet;
class CAttrSetHelper;

// What the default pane settings need of a pane record of the page workspace.
// The workspace adapts its CPaneRecord to this.
class IPaneRecordAccess {
 public:
  virtual ~IPaneRecordAccess() = default;
  virtual BOOL Load(IAttrSet* pSet, int nVersion) = 0;
  virtual BOOL Save(IAttrSet* pSet, int nVersion) = 0;
  virtual BOOL HasModeDataOfKind(int nKind) = 0;
  // Adds a new settings object made from the kind's settings class.
  virtual BOOL AddModeDataOfKind(int nKind) = 0;
  // Default settings for every kind 1 to 16.
  virtual void Reset() = 0;
  // A deep copy of the other record.
  virtual void Assign(IPaneRecordAccess& other) = 0;
};

// The parts of other subsystems the paths call; the application object fills
// them in. Unset members fail (and log) where their work is needed.
struct AppPathServices {
  // CzephApp::GetRegion: "TW", "CN" or empty.
  std::function<CString()> getRegion;
  // CzephApp::GetRegionCaption: the XML declaration of the files written
  // (empty: the Big5 declaration).
  std::function<CString()> getRegionCaption;
  // A new empty pane record, and the program-wide default pane record.
  std::function<std::unique_ptr<IPaneRecordAccess>()> newPaneRecord;
  std::function<IPaneRecordAccess*()> getDefaultPaneRecord;
  // The match-report settings reader and writer (with the stock manager bound in).
  std::function<BOOL(CString& value, CStringArray& accounts, CAttrSetHelper& set)> readMatchReport;
  std::function<BOOL(CStringArray& accounts, CAttrSetHelper& set)> writeMatchReport;
};
ZEPH_HOOKS(AppPathServices, getRegion, getRegionCaption, newPaneRecord, getDefaultPaneRecord, readMatchReport,
           writeMatchReport)

class CAppPath {
 public:
  CAppPath();
  virtual ~CAppPath();
  CAppPath(const CAppPath&) = delete;
  CAppPath& operator=(const CAppPath&) = delete;

  void SetServices(AppPathServices services) { m_services = std::move(services); }
  const AppPathServices& GetServices() const { return m_services; }

  // The folder of the module's file.
  BOOL SetInstallFolder(HINSTANCE hInstance);
  // A folder given as it stands (no trailing backslash kept): tools and tests.
  void SetInstallFolderPath(LPCSTR lpszFolder);
  void SetUserId(const CString& strUserId) { m_strUserId = strUserId; }

  CString GetInstallFolder() const { return m_strInstallFolder; }
  CString GetUserSubFolder(BOOL bWithSeparator) const;
  CString GetSystemFolder() const { return m_strInstallFolder + "\\System"; }
  CString GetLogFolder() const { return m_strInstallFolder + "\\Log"; }
  CString GetSystemPageFolder() const { return m_strInstallFolder + "\\System\\Page"; }
  CString GetSystemLayoutFolder() const { return m_strInstallFolder + "\\System\\Layout"; }
  CString GetConfigFolder() const { return m_strInstallFolder + "\\Config"; }
  CString GetUserRootFolder() const { return m_strInstallFolder + m_strUserRootName; }
  CString GetUserFolder(BOOL bPerUser) const;
  CString GetUserPageFolder() const { return UserFolder("\\Page"); }
  CString GetUserLayoutFolder() const { return UserFolder("\\Layout"); }
  CString GetUserFavoriteFolder() const { return UserFolder("\\Favorite"); }
  CString GetUserRecentFolder() const { return UserFolder("\\Recent"); }
  CString GetUserDataFolder() const { return UserFolder(m_strDataName); }
  CString GetUserDslFolder() const { return UserFolder(m_strDataName + "\\Dsl"); }
  CString GetUserSoundFolder() const { return UserFolder("\\Sound"); }
  // Config0.TMP, Config1.TMP, ... in the install folder (the counter is program-wide).
  CString MakeTempFileName();
  // "\User[\<id>]\Data\minimode.xml", relative: the compact-mode library adds its folder.
  CString GetCompactSettingsPath() const;
  // The same file in the install folder (the compact-mode hot keys' file).
  CString GetCompactSettingsFile() const { return GetInstallFolder() + GetCompactSettingsPath(); }
  CString GetUserRootName() const { return m_strUserRootName; }
  CString GetDataName() const { return m_strDataName; }
  CString GetCompactFileName() const { return m_strCompactFileName; }

  // FALSE when there is no such file or it is not XML (then it is moved aside).
  BOOL LoadXmlFile(CXmlDoc& doc, LPCSTR lpszPath);
  // An RCDATA resource of the current resource module; error 20003 when it
  // cannot be read.
  BOOL LoadXmlResource(CXmlDoc& doc, LPCSTR lpszName);
  BOOL LoadAppConfigXml(CXmlDoc& doc);
  BOOL LoadHtmlMenuXml(CXmlDoc& doc);
  BOOL LoadColorScheme(CColorScheme* pScheme);
  BOOL LoadDefXml();
  // Tells the data service (command 14) only after the file was written.
  BOOL SaveDefXml();
  BOOL LoadMatchReportXml(CString& strValue, CStringArray& accounts);
  BOOL SaveMatchReportXml(CStringArray& accounts);

  // The configuration document's name for a program file: its base name up to
  // the first point ("ZEPH" becomes "PELO"), the suffix, all upper case.
  static CString ConfigNameFor(LPCSTR lpszModulePath, LPCSTR lpszSuffix);

 private:
  CString UserFolder(LPCSTR lpszLeaf) const {
    return m_strInstallFolder + m_strUserRootName + GetUserSubFolder(TRUE) + lpszLeaf;
  }
  CString Declaration() const;
  BOOL WriteSettingsFile(LPCSTR lpszPath, const std::function<BOOL(IAttrSet*)>& fill, LPCSTR lpszWhat);

  CString m_strInstallFolder;
  CString m_strUserId;
  CString m_strUserRootName = "\\User";
  CString m_strDataName = "\\Data";
  CString m_strCompactFileName = "\\minimode.xml";
  AppPathServices m_services;

  static std::atomic<int> m_nTempFileCount;
};

extern CAppPath* g_pAppPath;
