/*
 * Keeps the registry names given at start-up in one record behind a mutex, from which each manager
 * copies them when it first needs a key. SetAppRegistryNames therefore has to run before GetAppKey
 * is of use, and section keys are opened beneath the key that GetAppKey returns.
 */
#include "AppRegistryManager.h"

#include <afxwin.h>

#include <mutex>

namespace {

struct Names {
  std::mutex lock;
  CString registryKey;  // "<company>\<product>"
  CString profile;      // the application id
};
Names& AppNames() {
  static Names names;
  return names;
}

}  // namespace

void SetAppRegistryNames(LPCSTR lpszCompany, LPCSTR lpszProduct, LPCSTR lpszAppId) {
  CRegConfigEx::SetKeyNames(lpszCompany, lpszProduct, lpszAppId);
  Names& n = AppNames();
  std::lock_guard<std::mutex> g(n.lock);
  n.registryKey.Empty();
  // Both parts are needed; with either missing the key name stays empty rather than becoming
  // something like "\Product".
  if (lpszCompany && *lpszCompany && lpszProduct && *lpszProduct)
    n.registryKey.Format("%s\\%s", lpszCompany, lpszProduct);
  n.profile = lpszAppId ? lpszAppId : "";
}

CAppRegistryManager::CAppRegistryManager(HKEY hKeyBase, REGSAM samDesired)
    : CXTRegistryManager(hKeyBase), m_samDesired(samDesired) {}

HKEY CAppRegistryManager::GetAppKey() {
  // If either name is empty both are replaced, so key and profile come from the same source.
  if (m_strRegistryKey.IsEmpty() || m_strProfileName.IsEmpty()) {
    Names& n = AppNames();
    std::lock_guard<std::mutex> g(n.lock);
    m_strRegistryKey = n.registryKey;
    m_strProfileName = n.profile;
  }
  return OpenAppKey(m_samDesired);
}

HKEY CAppRegistryManager::GetSectionKeyEx(LPCSTR lpszSection) {
  HKEY app = GetAppKey();
  if (!app) return NULL;
  HKEY section = NULL;
  ::RegCreateKeyExA(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, m_samDesired, nullptr, &section,
                    nullptr);
  ::RegCloseKey(app);
  // A registry handle stays valid after its parent is closed, so the caller has just this one to
  // close.
  return section;
}

int CAppRegistryManager::EnumSectionValues(LPCSTR lpszSection, CMapStringToString* pValues) {
  CMap<CString, LPCSTR, DWORD, DWORD&> types;
  CStringArray names;
  const int count = EnumValues(lpszSection, &types, &names);
  if (pValues)
    for (INT_PTR i = 0; i < names.GetSize(); i++)
      pValues->SetAt(names[i], GetProfileString(lpszSection, names[i], ""));
  return count;
}

CRegConfigEx& GetMachineRegConfig() {
  static CRegConfigEx config;
  return config;
}

CRegConfigEx& GetUserRegConfig() {
  static CRegConfigEx config;
  return config;
}

BOOL OpenAppRegConfigs() {
  // Both calls are made before the results are combined, so a failing machine key does not keep
  // the user key from being opened.
  const BOOL machine = GetMachineRegConfig().InitKey(-2, 0);
  const BOOL user = GetUserRegConfig().InitKey(-1, 0);
  return machine && user;
}
