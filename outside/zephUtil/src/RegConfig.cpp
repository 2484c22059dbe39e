/*
 * Reads and writes text and number values under one open registry key, each in an optional subkey
 * called a section. Open or InitKey must succeed first; until then saves and deletes return FALSE
 * and loads return the default. CRegConfigEx builds the key paths from names that SetKeyNames
 * stores for the whole program.
 */
#include "RegConfig.h"

#include <cstring>
#include <mutex>

BOOL CRegConfig::Open(HKEY hRoot, LPCSTR lpszPath, BOOL bCreate) {
  // The previous key is closed even when the new one fails to open, so a failed Open leaves no key
  // behind.
  Close();
  if (!lpszPath) return FALSE;
  HKEY h = NULL;
  LSTATUS rc = bCreate ? ::RegCreateKeyExA(hRoot, lpszPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &h, nullptr)
                       : ::RegOpenKeyExA(hRoot, lpszPath, 0, KEY_READ | KEY_WRITE, &h);
  if (rc != ERROR_SUCCESS) return FALSE;
  m_hKey = h;
  return TRUE;
}

void CRegConfig::Close() {
  if (m_hKey) ::RegCloseKey(m_hKey);
  m_hKey = NULL;
}

// Returns the key to work on. *phToClose is set only when a section was opened here; for an empty
// section it stays null, so callers do not close m_hKey by mistake.
HKEY CRegConfig::OpenSection(LPCSTR lpszSection, BOOL bCreate, HKEY* phToClose) {
  *phToClose = NULL;
  if (!m_hKey) return NULL;
  if (!lpszSection || !*lpszSection) return m_hKey;
  HKEY h = NULL;
  LSTATUS rc = bCreate ? ::RegCreateKeyExA(m_hKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &h, nullptr)
                       : ::RegOpenKeyExA(m_hKey, lpszSection, 0, KEY_READ, &h);
  if (rc != ERROR_SUCCESS) return NULL;
  *phToClose = h;
  return h;
}

BOOL CRegConfig::Save(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  if (!lpszValue) lpszValue = "";
  HKEY close = NULL;
  HKEY h = OpenSection(lpszSection, TRUE, &close);
  if (!h) return FALSE;
  // The stored length includes the closing zero, as REG_SZ expects: "abc" takes 4 bytes.
  LSTATUS rc = ::RegSetValueExA(h, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                DWORD(strlen(lpszValue) + 1));
  if (close) ::RegCloseKey(close);
  return rc == ERROR_SUCCESS;
}

BOOL CRegConfig::Save(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  HKEY close = NULL;
  HKEY h = OpenSection(lpszSection, TRUE, &close);
  if (!h) return FALSE;
  // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF and Load casts it back.
  DWORD v = DWORD(nValue);
  LSTATUS rc = ::RegSetValueExA(h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
  if (close) ::RegCloseKey(close);
  return rc == ERROR_SUCCESS;
}

CString CRegConfig::Load(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  CString result = lpszDefault ? lpszDefault : "";
  HKEY close = NULL;
  HKEY h = OpenSection(lpszSection, FALSE, &close);
  if (!h) return result;
  DWORD type = REG_NONE, size = 0;
  // The first query fetches only type and size. A missing value or another type keeps the default;
  // REG_EXPAND_SZ text comes back with its variables unexpanded.
  if (::RegQueryValueExA(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    CString text;
    // One byte more than the stored size, because registry text may lack its closing zero.
    char* p = text.GetBuffer(int(size) + 1);
    DWORD got = size;
    if (::RegQueryValueExA(h, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(p), &got) == ERROR_SUCCESS) {
      p[got < size + 1 ? got : size] = '\0';
      text.ReleaseBuffer();  // up to the first zero, as the stored text ends
      result = text;
    } else {
      // The second read can fail if the value grew in between; the default is then returned.
      text.ReleaseBuffer(0);
    }
  }
  if (close) ::RegCloseKey(close);
  return result;
}

int CRegConfig::Load(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  HKEY close = NULL;
  HKEY h = OpenSection(lpszSection, FALSE, &close);
  if (!h) return nDefault;
  DWORD type = REG_NONE, v = 0, size = sizeof(v);
  LSTATUS rc = ::RegQueryValueExA(h, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&v), &size);
  if (close) ::RegCloseKey(close);
  // A text value or a number of another size yields the default, not a partial number.
  if (rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(v)) return int(v);
  return nDefault;
}

BOOL CRegConfig::Delete(LPCSTR lpszSection, LPCSTR lpszEntry) {
  HKEY close = NULL;
  // The section is opened here because OpenSection without creation gives read access only, and
  // creating a section just to delete from it would be pointless.
  HKEY h = NULL;
  if (!m_hKey) return FALSE;
  if (!lpszSection || !*lpszSection) {
    h = m_hKey;
  } else if (::RegOpenKeyExA(m_hKey, lpszSection, 0, KEY_READ | KEY_WRITE, &h) == ERROR_SUCCESS) {
    close = h;
  } else {
    return FALSE;
  }
  LSTATUS rc = ::RegDeleteValueA(h, lpszEntry);
  if (close) ::RegCloseKey(close);
  return rc == ERROR_SUCCESS;
}

// ---- CRegConfigEx

namespace {
// The lock covers all three names, so a path is never built from a mix of old and new ones.
struct KeyNames {
  std::mutex lock;
  CString company, product, appId;
};
KeyNames& Names() {
  static KeyNames names;
  return names;
}
}  // namespace

// A null name is stored as empty, which makes the path functions that need it return an empty
// path.
void CRegConfigEx::SetKeyNames(LPCSTR lpszCompany, LPCSTR lpszProduct, LPCSTR lpszAppId) {
  KeyNames& n = Names();
  std::lock_guard<std::mutex> g(n.lock);
  n.company = lpszCompany ? lpszCompany : "";
  n.product = lpszProduct ? lpszProduct : "";
  n.appId = lpszAppId ? lpszAppId : "";
}

CString CRegConfigEx::GetMachineKeyPath() {
  KeyNames& n = Names();
  std::lock_guard<std::mutex> g(n.lock);
  if (n.company.IsEmpty() || n.product.IsEmpty()) return CString();
  CString path;
  path.Format("Software\\%s\\%s", n.company.GetString(), n.product.GetString());
  return path;
}

CString CRegConfigEx::GetUserKeyPath() {
  KeyNames& n = Names();
  std::lock_guard<std::mutex> g(n.lock);
  if (n.company.IsEmpty() || n.product.IsEmpty() || n.appId.IsEmpty()) return CString();
  CString path;
  path.Format("Software\\%s\\%s\\%s", n.company.GetString(), n.product.GetString(), n.appId.GetString());
  return path;
}

// Index -2 opens the machine key and -1 the user key, both ignoring nMode. Other indexes open a
// numbered key below the user key: index 3 gives "...\3" in mode 0 and "...\3-Simple" in mode 1.
BOOL CRegConfigEx::InitKey(int nIndex, int nMode) {
  if (nIndex == -2) {
    const CString path = GetMachineKeyPath();
    return !path.IsEmpty() && Open(HKEY_LOCAL_MACHINE, path);
  }
  const CString user = GetUserKeyPath();
  if (nIndex == -1) return !user.IsEmpty() && Open(HKEY_CURRENT_USER, user);
  if (user.IsEmpty() || (nMode != 0 && nMode != 1)) return FALSE;
  CString path;
  if (nMode == 0)
    path.Format("%s\\%d", user.GetString(), nIndex);
  else
    path.Format("%s\\%d-%s", user.GetString(), nIndex, "Simple");
  if (!Open(HKEY_CURRENT_USER, path)) return FALSE;
  // Recorded only for numbered keys; the -1 and -2 cases leave the earlier path in place.
  m_strKeyPath = path;
  return TRUE;
}
