/*
 * Stores an application's settings in the registry: Software, then the registry key name, then the
 * profile name, then one subkey per section, all below a chosen base key. The read, write,
 * enumerate and delete calls each open their section anew through GetSectionKey, and it is closed
 * before they return. Opening a section creates it when it is missing, even for a read. The two
 * names are taken once, in the constructor; while either is empty no key opens, and the calls
 * report failure, a count of 0 or the given default.
 */
#include "XTRegistryManager.h"

#include <cstring>
#include <vector>

// Both names are copied here once, so the application must have called SetRegistryKey before this
// object is constructed; a later change isn't seen.
CXTRegistryManager::CXTRegistryManager(HKEY hKeyBase) : m_hKeyBase(hKeyBase) {
  // The profile name alone names an INI file: only a registry key makes both registry names.
  CWinApp* app = AfxGetApp();
  if (app && app->m_pszRegistryKey && app->m_pszProfileName) {
    m_strRegistryKey = app->m_pszRegistryKey;
    m_strProfileName = app->m_pszProfileName;
  }
}

// Walks down three levels, closes the upper two and returns the last, which the caller must close.
// NULL means a name is empty or a level could not be opened or created.
HKEY CXTRegistryManager::OpenAppKey(REGSAM sam) {
  if (m_strRegistryKey.IsEmpty() || m_strProfileName.IsEmpty()) return NULL;
  HKEY soft = NULL, company = NULL, app = NULL;
  // "Software" exists on every Windows machine; a fresh hive here may lack it.
  LSTATUS rc = ::RegOpenKeyExA(m_hKeyBase, "Software", 0, sam, &soft);
  // KEY_WRITE includes KEY_CREATE_SUB_KEY, so GetAppRegistryKey passes this test. Other errors,
  // such as a denied access, are not retried.
  if (rc == ERROR_FILE_NOT_FOUND && (sam & KEY_CREATE_SUB_KEY))
    rc = ::RegCreateKeyExA(m_hKeyBase, "Software", 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &soft, nullptr);
  if (rc == ERROR_SUCCESS &&
      ::RegCreateKeyExA(soft, m_strRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &company,
                        nullptr) == ERROR_SUCCESS)
    ::RegCreateKeyExA(company, m_strProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr, &app, nullptr);
  if (soft) ::RegCloseKey(soft);
  if (company) ::RegCloseKey(company);
  return app;
}

HKEY CXTRegistryManager::GetAppRegistryKey() { return OpenAppKey(KEY_READ | KEY_WRITE); }

// The caller owns the returned key, which stays usable after its parent is closed.
HKEY CXTRegistryManager::GetSectionKey(LPCSTR lpszSection) {
  HKEY app = GetAppRegistryKey();
  if (!app) return NULL;
  HKEY section = NULL;
  ::RegCreateKeyExA(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &section,
                    nullptr);
  ::RegCloseKey(app);
  return section;
}

namespace {

// Takes over the key and closes it whether or not the write succeeds. Callers can pass
// GetSectionKey's result unchecked, since a null key gives FALSE.
BOOL SetValue(HKEY key, LPCSTR entry, DWORD type, const void* data, DWORD size) {
  if (!key) return FALSE;
  const LSTATUS rc = ::RegSetValueExA(key, entry, 0, type, static_cast<const BYTE*>(data), size);
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

// The value's bytes when it has the given type.
bool QueryValue(HKEY key, LPCSTR entry, DWORD wantType, std::vector<BYTE>* data) {
  if (!key) return false;
  DWORD type = REG_NONE, size = 0;
  // Without a buffer this call only learns the type and size. A value of another type is treated
  // like a missing one.
  bool ok = ::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == wantType;
  if (ok) {
    data->assign(size, 0);
    // The value can change between the two calls: the type is checked again, and one that has
    // grown fails because the buffer is too small.
    ok = ::RegQueryValueExA(key, entry, nullptr, &type, data->data(), &size) == ERROR_SUCCESS && type == wantType;
    // It may also have shrunk, so the length is cut to what was really read.
    data->resize(size);
  }
  ::RegCloseKey(key);
  return ok;
}

}  // namespace

BOOL CXTRegistryManager::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns it as
  // that UINT.
  const DWORD v = DWORD(nValue);
  return SetValue(GetSectionKey(lpszSection), lpszEntry, REG_DWORD, &v, sizeof(v));
}

BOOL CXTRegistryManager::WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue) {
  if (!pValue) return FALSE;
  return SetValue(GetSectionKey(lpszSection), lpszEntry, REG_DWORD, pValue, sizeof(DWORD));
}

BOOL CXTRegistryManager::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  // A null text stores an empty string; it does not delete the entry.
  if (!lpszValue) lpszValue = "";
  // The size includes the terminating zero, so "abc" is stored as 4 bytes.
  return SetValue(GetSectionKey(lpszSection), lpszEntry, REG_SZ, lpszValue, DWORD(std::strlen(lpszValue) + 1));
}

BOOL CXTRegistryManager::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  // Null data with a count of 0 is allowed and stores an empty value.
  if (!pData && nBytes) return FALSE;
  return SetValue(GetSectionKey(lpszSection), lpszEntry, REG_BINARY, pData, nBytes);
}

UINT CXTRegistryManager::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  DWORD v = 0;
  return GetProfileDword(lpszSection, lpszEntry, &v) ? UINT(v) : UINT(nDefault);
}

BOOL CXTRegistryManager::GetProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD* pValue) {
  std::vector<BYTE> data;
  // pValue is tested first, so a null one returns before any key is opened. The length test keeps
  // the copy below from reading past a short value.
  if (!pValue || !QueryValue(GetSectionKey(lpszSection), lpszEntry, REG_DWORD, &data) ||
      data.size() != sizeof(DWORD))
    return FALSE;
  std::memcpy(pValue, data.data(), sizeof(DWORD));
  return TRUE;
}

CString CXTRegistryManager::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  std::vector<BYTE> data;
  if (!QueryValue(GetSectionKey(lpszSection), lpszEntry, REG_SZ, &data)) return CString(lpszDefault ? lpszDefault : "");
  data.push_back(0);  // a stored text may lack its terminating zero
  return CString(reinterpret_cast<const char*>(data.data()));
}

// On success the caller owns the array and must free it with delete[]. After a failed read the
// pointer is null and the count 0.
BOOL CXTRegistryManager::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, BYTE** ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  std::vector<BYTE> data;
  if (!QueryValue(GetSectionKey(lpszSection), lpszEntry, REG_BINARY, &data)) return FALSE;
  *ppData = new BYTE[data.empty() ? 1 : data.size()];
  // An empty value still gets a one-byte array, so success means a non-null pointer even when the
  // count is 0.
  if (!data.empty()) std::memcpy(*ppData, data.data(), data.size());
  *pBytes = UINT(data.size());
  return TRUE;
}

// Either output may be null. The map receives each value's registry type, such as REG_SZ, not its
// data. Entries are added to what the outputs already hold.
int CXTRegistryManager::EnumValues(LPCSTR lpszSection, CMap<CString, LPCSTR, DWORD, DWORD&>* mapItems,
                                   CStringArray* arrayNames) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return 0;
  int count = 0;
  for (DWORD i = 0;; i++) {
    // A value name can have 16383 characters, so the longest fits with its zero.
    char name[16384];
    // Set afresh on each pass, because the call overwrites cch with the length of the name.
    DWORD cch = sizeof(name), type = REG_NONE;
    if (::RegEnumValueA(key, i, name, &cch, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
    if (mapItems) mapItems->SetAt(name, type);
    if (arrayNames) arrayNames->Add(CString(name));
    count++;
  }
  ::RegCloseKey(key);
  return count;
}

int CXTRegistryManager::EnumKeys(LPCSTR lpszSection, CStringArray& arrayKeys) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return 0;
  int count = 0;
  for (DWORD i = 0;; i++) {
    // A key name has at most 255 characters, plus the zero.
    char name[256];
    DWORD cch = sizeof(name);
    if (::RegEnumKeyExA(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    arrayKeys.Add(CString(name));
    count++;
  }
  ::RegCloseKey(key);
  return count;
}

// Removes the subkey with everything below it; the section key itself stays.
bool CXTRegistryManager::DeleteKey(LPCSTR lpszSection, LPCSTR lpszKey) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return false;
  const LSTATUS rc = ::RegDeleteTreeA(key, lpszKey);
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

bool CXTRegistryManager::DeleteValue(LPCSTR lpszSection, LPCSTR lpszKey) {
  HKEY key = GetSectionKey(lpszSection);
  if (!key) return false;
  const LSTATUS rc = ::RegDeleteValueA(key, lpszKey);
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}
