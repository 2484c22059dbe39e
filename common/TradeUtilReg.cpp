// CTradeUtil: registry values and trees.
#include "TradeUtilSources.h"
#include "ZephLog.h"

using tradeutil::TheSources;

namespace {
CZephLog theLog;
constexpr REGSAM kCreateAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;  // 0x2001F
}  // namespace

// The output is assigned only on full success, so a caller can preload it with a default.
BOOL CTradeUtil::ReadProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD& dwValue) {
  auto& open = TheSources().profileSection;
  if (!open) {
    theLog(8).Write("CTradeUtil::ReadProfileDword - no application registry key");
    return FALSE;
  }
  HKEY h = open(lpszSection, KEY_READ);
  if (!h) return FALSE;
  DWORD v = 0, type = 0, cb = sizeof(v);
  LONG r = RegQueryValueExA(h, lpszEntry, NULL, &type, reinterpret_cast<BYTE*>(&v), &cb);
  RegCloseKey(h);
  // The query also succeeds for other value types that fit in four bytes, such as a short string,
  // so type and size are both checked.
  if (r != ERROR_SUCCESS || type != REG_DWORD || cb != sizeof(v)) return FALSE;
  dwValue = v;
  return TRUE;
}

BOOL CTradeUtil::WriteProfileDword(LPCSTR lpszSection, LPCSTR lpszEntry, DWORD dwValue) {
  auto& open = TheSources().profileSection;
  if (!open) {
    theLog(8).Write("CTradeUtil::WriteProfileDword - no application registry key");
    return FALSE;
  }
  HKEY h = open(lpszSection, KEY_WRITE);
  if (!h) return FALSE;
  LONG r = RegSetValueExA(h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}

// Creates the key, with missing parents, when it is not there yet; unlike WriteProfileDword it
// takes any root and needs no installed opener.
BOOL CTradeUtil::WriteRegDword(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, DWORD dwValue) {
  HKEY h = NULL;
  if (RegCreateKeyExA(hRoot, lpszKey, 0, NULL, 0, kCreateAccess, NULL, &h, NULL) != ERROR_SUCCESS) return FALSE;
  LONG r = RegSetValueExA(h, lpszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), 4);
  RegCloseKey(h);
  // A value that did not reach the hive is a failure too.
  return r == ERROR_SUCCESS;
}

BOOL CTradeUtil::WriteRegString(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue) {
  HKEY h = NULL;
  if (RegCreateKeyExA(hRoot, lpszKey, 0, NULL, 0, kCreateAccess, NULL, &h, NULL) != ERROR_SUCCESS) return FALSE;
  const char* text = lpszValue ? lpszValue : "";
  // A REG_SZ size counts the closing zero: "abc" is stored as 4 bytes, and a null value as an
  // empty string of 1 byte.
  LONG r = RegSetValueExA(h, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), DWORD(strlen(text) + 1));
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}

void CTradeUtil::DeleteRegistryTree(HKEY hRoot, LPCSTR lpszKey) {
  // An empty name would make RegOpenKeyExA open the root itself, and the loop would then delete
  // its subkeys.
  if (!hRoot || !lpszKey || !*lpszKey) return;
  HKEY h = NULL;
  if (RegOpenKeyExA(hRoot, lpszKey, 0, KEY_WRITE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
    return;
  // RegDeleteKeyA refuses a key that still has subkeys, so the children go first, depth first.
  for (;;) {
    char name[260];
    DWORD cch = sizeof(name);
    // The index stays 0 because each pass removes the first subkey and the next one moves up.
    // Without the check below, a subkey that stays would be enumerated forever.
    if (RegEnumKeyExA(h, 0, name, &cch, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) break;
    DeleteRegistryTree(h, name);
    // Still there: it could not be removed, and neither can this key.
    HKEY hLeft = NULL;
    if (RegOpenKeyExA(h, name, 0, KEY_READ, &hLeft) == ERROR_SUCCESS) {
      RegCloseKey(hLeft);
      RegCloseKey(h);
      theLog(8).Write("CTradeUtil::DeleteRegistryTree - %s\\%s stays", lpszKey, name);
      return;
    }
  }
  RegCloseKey(h);
  // A failure is not returned here; the calling level notices it by reopening the key.
  RegDeleteKeyA(hRoot, lpszKey);
}
