// CWinApp's settings: the registry under HKEY_CURRENT_USER\Software\<key>\<app>
// once SetRegistryKey was called, else the INI file m_pszProfileName.
#include "afxwin.h"

#include <cstdio>
#include <string>
#include <vector>

// Opens or creates the path one level at a time. The result is NULL without a registry key name or
// when a level fails; otherwise the caller must close the handle.
HKEY CWinApp::GetAppRegistryKey() {
  if (!m_pszRegistryKey) return NULL;
  HKEY hAppKey = NULL, hSoftKey = NULL, hCompanyKey = NULL;
  DWORD dw;
  // HKEY_CURRENT_USER\Software always exists on Windows; a fresh hive here may lack it.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                      nullptr, &hSoftKey, &dw) == ERROR_SUCCESS) {
    if (RegCreateKeyExA(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
      RegCreateKeyExA(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                      nullptr, &hAppKey, &dw);
    }
  }
  // The parent handles can be closed at once, as the returned key does not depend on them.
  if (hSoftKey) RegCloseKey(hSoftKey);
  if (hCompanyKey) RegCloseKey(hCompanyKey);
  return hAppKey;
}

// Creates the section if it is absent, even when the caller only wants to read. The caller closes
// the returned key.
HKEY CWinApp::GetSectionKey(LPCSTR lpszSection) {
  HKEY hAppKey = GetAppRegistryKey();
  if (!hAppKey) return NULL;
  HKEY hSectionKey = NULL;
  DWORD dw;
  RegCreateKeyExA(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                  &hSectionKey, &dw);
  RegCloseKey(hAppKey);
  return hSectionKey;
}

LONG CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName) {
  // Removes the key with everything below it, unlike RegDeleteKeyA, which refuses a key that has
  // subkeys.
  return RegDeleteTreeA(hParentKey, strKeyName);
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (!m_pszRegistryKey) return GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return UINT(nDefault);
  DWORD dwValue = 0, dwType = REG_NONE, dwCount = sizeof(DWORD);
  LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue),
                                  &dwCount);
  RegCloseKey(hSecKey);
  // A value of another type or size counts as missing: a string "5" gives nDefault, not 5.
  if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD)) return UINT(dwValue);
  return UINT(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (!m_pszRegistryKey) {
    // Sixteen characters hold the longest case, "-2147483648" with its terminator, which takes 12.
    char szT[16];
    snprintf(szT, sizeof(szT), "%d", nValue);
    return WritePrivateProfileStringA(lpszSection, lpszEntry, szT, m_pszProfileName);
  }
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return FALSE;
  // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF and GetProfileInt returns
  // the same bits.
  DWORD dwValue = DWORD(nValue);
  LONG lResult = RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                sizeof(dwValue));
  RegCloseKey(hSecKey);
  return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  // GetProfileBinary passes null here and relies on getting an empty string for a missing entry.
  if (!lpszDefault) lpszDefault = "";
  if (!m_pszRegistryKey) {
    // Grow until the value fits: GetPrivateProfileString answers size - 1 when it cut.
    std::vector<char> buffer(4096);
    for (;;) {
      DWORD n = GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, buffer.data(), DWORD(buffer.size()),
                                         m_pszProfileName);
      // With 4096 bytes, an answer of 4095 may have been cut, so the buffer grows to 16384 and the
      // call is repeated. Growth ends at 16 MB, where whatever fitted is returned.
      if (n + 1 < buffer.size() || buffer.size() >= (1u << 24)) return CString(buffer.data(), int(n));
      buffer.resize(buffer.size() * 4);
    }
  }
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return CString(lpszDefault);
  DWORD dwType = REG_NONE, dwCount = 0;
  // The first query fetches only type and size, so that the buffer can be made to fit.
  LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
  CString strValue;
  if (lResult == ERROR_SUCCESS && dwType == REG_SZ) {
    // The extra byte keeps the buffer from being empty when the stored value has no bytes.
    std::vector<BYTE> data(dwCount + 1);
    lResult = RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, data.data(), &dwCount);
    if (lResult == ERROR_SUCCESS) {
      // The stored bytes may or may not end in a zero.
      size_t n = dwCount;
      while (n > 0 && data[n - 1] == 0) --n;
      strValue = CString(reinterpret_cast<const char*>(data.data()), int(n));
    }
  }
  RegCloseKey(hSecKey);
  // Tested again because the second query can fail or report another type; the default then
  // applies. A stored empty string is returned as such.
  if (lResult == ERROR_SUCCESS && dwType == REG_SZ) return strValue;
  return CString(lpszDefault);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  // The INI function follows the same conventions by itself: a null entry removes the section and
  // a null value removes the entry.
  if (!m_pszRegistryKey) return WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
  LONG lResult;
  if (!lpszEntry) {  // the whole section
    HKEY hAppKey = GetAppRegistryKey();
    if (!hAppKey) return FALSE;
    // Succeeds only for a section without subkeys; otherwise the result is FALSE.
    lResult = RegDeleteKeyA(hAppKey, lpszSection);
    RegCloseKey(hAppKey);
  } else if (!lpszValue) {
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey) return FALSE;
    // Deleting an entry that does not exist is an error to the registry, so the result is FALSE
    // then as well.
    lResult = RegDeleteValueA(hSecKey, lpszEntry);
    RegCloseKey(hSecKey);
  } else {
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (!hSecKey) return FALSE;
    // The length includes the terminating zero, as REG_SZ data should; GetProfileString strips it
    // when reading.
    lResult = RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             DWORD(strlen(lpszValue) + 1));
    RegCloseKey(hSecKey);
  }
  return lResult == ERROR_SUCCESS;
}

// In an INI file a binary value is text: each byte as two letters 'A'+nibble,
// the low nibble first.
BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  // Both outputs are cleared before anything can fail, so after a later failure the caller finds
  // null and 0.
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  if (!m_pszRegistryKey) {
    CString str = GetProfileString(lpszSection, lpszEntry, nullptr);
    if (str.IsEmpty()) return FALSE;
    // Two letters make one byte; an odd letter at the end is ignored.
    UINT nBytes = UINT(str.GetLength()) / 2;
    // The array passes to the caller, who must free it with delete[].
    LPBYTE data = new BYTE[nBytes];
    // "KD" decodes to 0x3A: 'K' - 'A' is 10, the low nibble, and 'D' - 'A' is 3, the high one. The
    // mask keeps each letter's share within four bits, whatever the file holds.
    for (UINT i = 0; i < nBytes; i++)
      data[i] = BYTE((((str[int(i * 2 + 1)] - 'A') & 0x0F) << 4) | ((str[int(i * 2)] - 'A') & 0x0F));
    *ppData = data;
    *pBytes = nBytes;
    return TRUE;
  }
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return FALSE;
  DWORD dwType = REG_NONE, dwCount = 0;
  LONG lResult = RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
  if (lResult == ERROR_SUCCESS && dwType == REG_BINARY) {
    // An empty value still gets an array of one byte, so the call succeeds with *pBytes at 0.
    LPBYTE data = new BYTE[dwCount ? dwCount : 1];
    lResult = RegQueryValueExA(hSecKey, lpszEntry, nullptr, &dwType, data, &dwCount);
    if (lResult == ERROR_SUCCESS) {
      *ppData = data;
      *pBytes = dwCount;
    } else {
      // After a failed second query the array was never handed out, so it is freed here and
      // *ppData stays null.
      delete[] data;
    }
  }
  RegCloseKey(hSecKey);
  return *ppData != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  if (!m_pszRegistryKey) {
    // The letters run from 'A' to 'P' and are never zero, so c_str() below passes on the complete
    // text.
    std::string text(size_t(nBytes) * 2, '\0');
    for (UINT i = 0; i < nBytes; i++) {
      // 0x3A becomes 'K' for the low nibble 10 and then 'D' for the high nibble 3, the order
      // GetProfileBinary expects.
      text[i * 2] = char((pData[i] & 0x0F) + 'A');
      text[i * 2 + 1] = char(((pData[i] >> 4) & 0x0F) + 'A');
    }
    return WriteProfileString(lpszSection, lpszEntry, text.c_str());
  }
  HKEY hSecKey = GetSectionKey(lpszSection);
  if (!hSecKey) return FALSE;
  // The registry takes the bytes as they are, without the letter encoding.
  LONG lResult = RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
  RegCloseKey(hSecKey);
  return lResult == ERROR_SUCCESS;
}
