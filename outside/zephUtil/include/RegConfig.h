#pragma once
// Settings in the registry under one opened key: a section is a sub-key of it,
// an entry a value. Nothing is cached; every call goes to the registry.
#include <afx.h>
#include <windows.h>

class CRegConfig {
 public:
  CRegConfig() = default;
  virtual ~CRegConfig() { Close(); }
  CRegConfig(const CRegConfig&) = delete;
  CRegConfig& operator=(const CRegConfig&) = delete;

  // Opens (bCreate: creates when missing) lpszPath under hRoot with read and
  // write access; an earlier key is closed first. FALSE, and no key, on failure.
  BOOL Open(HKEY hRoot, LPCSTR lpszPath, BOOL bCreate = TRUE);
  void Close();
  BOOL IsOpen() const { return m_hKey != NULL; }
  HKEY GetKey() const { return m_hKey; }

  // Text values are REG_SZ, numbers REG_DWORD. The section key is created when
  // missing; an empty or NULL section is the opened key itself.
  BOOL Save(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL Save(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  // The default when the key, the value or its type is not there.
  CString Load(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault);
  int Load(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL Delete(LPCSTR lpszSection, LPCSTR lpszEntry);

 private:
  HKEY OpenSection(LPCSTR lpszSection, BOOL bCreate, HKEY* phToClose);

  HKEY m_hKey = NULL;
};

// The configuration of the application (machine-wide or per user) or of one
// main window, under the maker's key:
//   -2  HKEY_LOCAL_MACHINE\Software\<company>\<product>
//   -1  HKEY_CURRENT_USER\Software\<company>\<product>\<application id>
//    n  that user key's sub-key "n" (mode 0, the full window) or "n-Simple" (mode 1)
// The names come from the application object, once, through SetKeyNames.
class CRegConfigEx : public CRegConfig {
 public:
  static void SetKeyNames(LPCSTR lpszCompany, LPCSTR lpszProduct, LPCSTR lpszAppId);
  static CString GetMachineKeyPath();
  static CString GetUserKeyPath();

  // FALSE when the names are not set, the mode is not 0 or 1, or the key
  // cannot be opened.
  BOOL InitKey(int nIndex, int nMode);
  // The path of the window key last opened (empty until one is).
  const CString& GetKeyPath() const { return m_strKeyPath; }

  BOOL SaveString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) { return Save(lpszSection, lpszEntry, lpszValue); }
  BOOL SaveInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) { return Save(lpszSection, lpszEntry, nValue); }
  CString LoadString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) { return Load(lpszSection, lpszEntry, lpszDefault); }
  int LoadInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) { return Load(lpszSection, lpszEntry, nDefault); }

 private:
  CString m_strKeyPath;
};
