#pragma once
// CRegistryKey: the owner of one open registry key, for the component
// manager's own registry work (copying keys between the machine-wide and the
// per-user branch, the installed-application record, the install path).
// Every call but Close answers 0 at once when no key is open; otherwise the
// system's result goes into m_lLastError and the call answers 1 on success.
#include <windows.h>

class CRegistryKey {
 public:
  CRegistryKey(HKEY hRoot, LPCSTR lpszSubKey, REGSAM samDesired = KEY_ALL_ACCESS, BOOL bCreate = FALSE,
               DWORD dwOptions = REG_OPTION_NON_VOLATILE, LPSECURITY_ATTRIBUTES lpSecurity = NULL,
               LPDWORD lpdwDisposition = NULL);
  virtual ~CRegistryKey();
  CRegistryKey(const CRegistryKey&) = delete;
  CRegistryKey& operator=(const CRegistryKey&) = delete;

  // Closes any open key, then opens (or with bCreate creates) the sub-key. The
  // disposition is 2 for an existing key, 1 for one made now. Whether a key is open.
  BOOL Open(HKEY hRoot, LPCSTR lpszSubKey, REGSAM samDesired = KEY_ALL_ACCESS, BOOL bCreate = FALSE,
            DWORD dwOptions = REG_OPTION_NON_VOLATILE, LPSECURITY_ATTRIBUTES lpSecurity = NULL,
            LPDWORD lpdwDisposition = NULL);

  BOOL QueryValue(LPCSTR lpszName, LPBYTE lpData, LPDWORD lpcbData, LPDWORD lpdwType = NULL);
  BOOL SetValue(LPCSTR lpszName, const BYTE* lpData, DWORD cbData, DWORD dwType);
  BOOL EnumKey(DWORD dwIndex, LPSTR lpszName, LPDWORD lpcchName);
  BOOL EnumValue(DWORD dwIndex, LPSTR lpszName, LPDWORD lpcchName, LPDWORD lpdwType, LPBYTE lpData,
                 LPDWORD lpcbData);
  BOOL QueryInfo(LPSTR lpszClass, LPDWORD lpcchClass, LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                 LPDWORD lpcbMaxClassLen, LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                 LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime);
  // 0 when closed or when the call fails.
  DWORD GetSubKeyCount();
  // (DWORD)-1 when closed or when the call fails.
  DWORD GetValueCount();
  // Deletes the key, with bRecursive its sub-keys first. 0 when a sub-key
  // could not be read or deleted; the key's own deletion only sets
  // m_lLastError (and closes the handle when it succeeded).
  BOOL DeleteTree(BOOL bRecursive);
  // The close result, 0 when nothing was open.
  LONG Close();

  BOOL IsOpen() const { return m_bOpen; }
  operator HKEY() const { return m_hKey; }

  HKEY m_hKey = NULL;
  BOOL m_bOpen = FALSE;
  LONG m_lLastError = 0;
};
