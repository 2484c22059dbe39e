#pragma once
// The toolkit's registry manager: the application's settings under
//   <base key>\Software\<registry key>\<profile name>\<section>
// with the registry key and the profile name of the application object
// (CWinApp::m_pszRegistryKey and m_pszProfileName) unless a subclass sets its
// own. Every call opens and closes its keys; nothing is cached.
#include <afxcoll.h>
#include <afxwin.h>

class CXTRegistryManager {
 public:
  explicit CXTRegistryManager(HKEY hKeyBase = HKEY_CURRENT_USER);
  virtual ~CXTRegistryManager() = default;
  CXTRegistryManager(const CXTRegistryManager&) = delete;
  CXTRegistryManager& operator=(const CXTRegistryManager&) = delete;

  // Numbers are REG_DWORD, texts REG_SZ, binary data REG_BINARY.
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  BOOL WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue);
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // The default when the key or the value is missing or of another type.
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL GetProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault);
  // *ppData is new[]'d for the caller to delete[]; FALSE (and NULL) when missing.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes);

  // The value names of a section in registry order: each name with its type in
  // mapItems and appended to arrayNames (either may be NULL). Returns the count.
  int EnumValues(LPCSTR lpszSection, CMap<CString, LPCSTR, DWORD, DWORD&>* mapItems, CStringArray* arrayNames);
  // The sub-key names of a section; returns their count.
  int EnumKeys(LPCSTR lpszSection, CStringArray& arrayKeys);
  // Deletes the key lpszKey below the section with everything under it.
  bool DeleteKey(LPCSTR lpszSection, LPCSTR lpszKey);
  bool DeleteValue(LPCSTR lpszSection, LPCSTR lpszKey);

 protected:
  // Opened (created when missing) with read and write access; the caller closes it.
  virtual HKEY GetAppRegistryKey();
  virtual HKEY GetSectionKey(LPCSTR lpszSection);

  // <base>\Software\<registry key>\<profile name> opened or created with sam;
  // NULL when a name is missing or a step fails.
  HKEY OpenAppKey(REGSAM sam);

  HKEY m_hKeyBase;
  CString m_strRegistryKey;
  CString m_strProfileName;
};
