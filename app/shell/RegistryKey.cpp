/*
 * Holds one registry key handle and passes each operation to the matching ANSI registry function.
 * m_hKey and m_bOpen change together: Open sets them on success, Close and a successful key
 * deletion reset them. The destructor closes whatever is still open, so a local object releases
 * its key on every return path.
 */
#include "RegistryKey.h"

CRegistryKey::CRegistryKey(HKEY hRoot, LPCSTR lpszSubKey, REGSAM samDesired, BOOL bCreate, DWORD dwOptions,
                           LPSECURITY_ATTRIBUTES lpSecurity, LPDWORD lpdwDisposition) {
  Open(hRoot, lpszSubKey, samDesired, bCreate, dwOptions, lpSecurity, lpdwDisposition);
}

CRegistryKey::~CRegistryKey() { Close(); }

// The existing key is tried first, and with bCreate any failure of that attempt leads to the
// create call, whose result then replaces the first error. The disposition is written only on
// success.
BOOL CRegistryKey::Open(HKEY hRoot, LPCSTR lpszSubKey, REGSAM samDesired, BOOL bCreate, DWORD dwOptions,
                        LPSECURITY_ATTRIBUTES lpSecurity, LPDWORD lpdwDisposition) {
  // Closing first also clears m_bOpen, so a failed Open returns FALSE and does not leave the
  // previous key in use.
  Close();
  HKEY hKey = NULL;
  m_lLastError = ::RegOpenKeyExA(hRoot, lpszSubKey, 0, samDesired, &hKey);
  if (m_lLastError == ERROR_SUCCESS) {
    if (lpdwDisposition) *lpdwDisposition = REG_OPENED_EXISTING_KEY;
  } else if (bCreate) {
    DWORD disposition = 0;
    m_lLastError = ::RegCreateKeyExA(hRoot, lpszSubKey, 0, NULL, dwOptions, samDesired, lpSecurity, &hKey,
                                     &disposition);
    if (m_lLastError == ERROR_SUCCESS && lpdwDisposition) *lpdwDisposition = disposition;
  }
  if (m_lLastError == ERROR_SUCCESS) {
    m_hKey = hKey;
    m_bOpen = TRUE;
  }
  return m_bOpen;
}

// lpcbData holds the buffer size on entry and the data size on return. A buffer that is too small
// gives FALSE with ERROR_MORE_DATA in m_lLastError.
BOOL CRegistryKey::QueryValue(LPCSTR lpszName, LPBYTE lpData, LPDWORD lpcbData, LPDWORD lpdwType) {
  if (!m_bOpen) return FALSE;
  m_lLastError = ::RegQueryValueExA(m_hKey, lpszName, NULL, lpdwType, lpData, lpcbData);
  return m_lLastError == ERROR_SUCCESS;
}

// cbData is passed on unchanged; for string types Windows expects it to include the terminating
// null.
BOOL CRegistryKey::SetValue(LPCSTR lpszName, const BYTE* lpData, DWORD cbData, DWORD dwType) {
  if (!m_bOpen) return FALSE;
  m_lLastError = ::RegSetValueExA(m_hKey, lpszName, 0, dwType, lpData, cbData);
  return m_lLastError == ERROR_SUCCESS;
}

// lpcchName is the buffer size in characters on entry and the name length without the null on
// return, so reset it before each call. Past the last index the call gives FALSE with
// ERROR_NO_MORE_ITEMS.
BOOL CRegistryKey::EnumKey(DWORD dwIndex, LPSTR lpszName, LPDWORD lpcchName) {
  if (!m_bOpen) return FALSE;
  m_lLastError = ::RegEnumKeyExA(m_hKey, dwIndex, lpszName, lpcchName, NULL, NULL, NULL, NULL);
  return m_lLastError == ERROR_SUCCESS;
}

BOOL CRegistryKey::EnumValue(DWORD dwIndex, LPSTR lpszName, LPDWORD lpcchName, LPDWORD lpdwType, LPBYTE lpData,
                             LPDWORD lpcbData) {
  if (!m_bOpen) return FALSE;
  m_lLastError = ::RegEnumValueA(m_hKey, dwIndex, lpszName, lpcchName, NULL, lpdwType, lpData, lpcbData);
  return m_lLastError == ERROR_SUCCESS;
}

BOOL CRegistryKey::QueryInfo(LPSTR lpszClass, LPDWORD lpcchClass, LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen,
                             LPDWORD lpcbMaxClassLen, LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                             LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                             PFILETIME lpftLastWriteTime) {
  if (!m_bOpen) return FALSE;
  m_lLastError = ::RegQueryInfoKeyA(m_hKey, lpszClass, lpcchClass, NULL, lpcSubKeys, lpcbMaxSubKeyLen,
                                    lpcbMaxClassLen, lpcValues, lpcbMaxValueNameLen, lpcbMaxValueLen,
                                    lpcbSecurityDescriptor, lpftLastWriteTime);
  return m_lLastError == ERROR_SUCCESS;
}

DWORD CRegistryKey::GetSubKeyCount() {
  DWORD count = 0;
  if (!QueryInfo(NULL, NULL, &count, NULL, NULL, NULL, NULL, NULL, NULL, NULL)) return 0;
  return count;
}

DWORD CRegistryKey::GetValueCount() {
  DWORD count = 0;
  if (!QueryInfo(NULL, NULL, NULL, NULL, NULL, &count, NULL, NULL, NULL, NULL)) return (DWORD)-1;
  return count;
}

BOOL CRegistryKey::DeleteTree(BOOL bRecursive) {
  if (!m_bOpen) return FALSE;
  if (bRecursive) {
    // Each round deletes the sub-key at index 0 and the next one moves into its place; a rising
    // index would skip keys.
    while (GetSubKeyCount() > 0) {
      char name[MAX_PATH + 1] = {0};
      DWORD cch = MAX_PATH;
      if (!EnumKey(0, name, &cch)) return FALSE;
      CRegistryKey child(m_hKey, name, KEY_ALL_ACCESS);
      // A child that stays would be found again at index 0: stop there.
      if (!child.IsOpen() || !child.DeleteTree(TRUE) || child.m_lLastError != ERROR_SUCCESS) {
        // DeleteTree returns TRUE even when the child's own key could not be deleted, which is why
        // the condition also tests its m_lLastError. The code is copied up so the outermost caller
        // sees the cause.
        m_lLastError = child.m_lLastError;
        return FALSE;
      }
    }
  }
  // An empty sub-key name means the key behind the handle itself. RegDeleteKey refuses a key that
  // still has sub-keys, so they have to go first.
  m_lLastError = ::RegDeleteKeyA(m_hKey, "");
  if (m_lLastError == ERROR_SUCCESS) {
    ::RegCloseKey(m_hKey);
    m_hKey = NULL;
    m_bOpen = FALSE;
  }
  return TRUE;
}

// The state is reset whatever RegCloseKey returns, so a second call, such as the destructor's,
// does nothing.
LONG CRegistryKey::Close() {
  if (!m_bOpen) return 0;
  const LONG result = ::RegCloseKey(m_hKey);
  m_hKey = NULL;
  m_bOpen = FALSE;
  return result;
}
