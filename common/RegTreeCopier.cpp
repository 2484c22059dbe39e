/*
 * Set stores the two places and Run does the work: it refuses missing ones, leaves an occupied
 * destination alone, then walks the source depth first through CopyKey. At each level the
 * destination key is made first, then the values are written, then the sub-keys are entered by
 * recursion. Strings and DWORDs go through the virtual WriteString and WriteDword, so a derived
 * class can change or redirect them; other types take the private WriteRaw. The first failure ends
 * the whole walk, and the source is deleted only after a walk without one.
 */
#include "RegTreeCopier.h"

#include <vector>

#include "TradeUtil.h"
#include "ZephLog.h"

namespace {
CZephLog theLog;
}

// The root handles are stored as given and not closed here, so they must stay valid until Run
// returns. A null path becomes empty, which Run refuses.
void CRegTreeCopier::Set(HKEY hSrcRoot, LPCSTR lpszSrcPath, HKEY hDstRoot, LPCSTR lpszDstPath, LPCSTR lpszSkip) {
  m_hSrcRoot = hSrcRoot;
  m_strSrcPath = lpszSrcPath ? lpszSrcPath : "";
  m_hDstRoot = hDstRoot;
  m_strDstPath = lpszDstPath ? lpszDstPath : "";
  m_strSkip = lpszSkip ? lpszSkip : "";
}

BOOL CRegTreeCopier::Run(BOOL bDeleteSource) {
  if (!m_hSrcRoot || !m_hDstRoot || m_strSrcPath.IsEmpty() || m_strDstPath.IsEmpty()) return FALSE;
  // Tested before anything is written, so existing data is neither overwritten nor mixed with the
  // source. The source stays as well, even with bDeleteSource.
  if (DestinationInUse()) return TRUE;
  if (!CopyKey(m_strSrcPath, m_strDstPath)) {
    theLog(8).Write("CRegTreeCopier - %s was not copied whole; it is kept", m_strSrcPath.GetString());
    return FALSE;
  }
  if (bDeleteSource) CTradeUtil::DeleteRegistryTree(m_hSrcRoot, m_strSrcPath);
  return TRUE;
}

// A key that exists but has no values and no sub-keys counts as free.
BOOL CRegTreeCopier::DestinationInUse() {
  HKEY h = NULL;
  if (RegOpenKeyExA(m_hDstRoot, m_strDstPath, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) return FALSE;
  DWORD nKeys = 0, nValues = 0;
  LONG r = RegQueryInfoKeyA(h, NULL, NULL, NULL, &nKeys, NULL, NULL, &nValues, NULL, NULL, NULL, NULL);
  RegCloseKey(h);
  return r == ERROR_SUCCESS && (nKeys > 0 || nValues > 0);
}

BOOL CRegTreeCopier::CopyKey(const CString& strSrc, const CString& strDst) {
  HKEY h = NULL;
  if (RegOpenKeyExA(m_hSrcRoot, strSrc, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) return FALSE;
  BOOL ok = TRUE;
  // The key itself first, so that an empty key is copied as a key too.
  HKEY hDst = NULL;
  if (RegCreateKeyExA(m_hDstRoot, strDst, 0, NULL, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, NULL, &hDst,
                      NULL) == ERROR_SUCCESS)
    RegCloseKey(hDst);
  else
    ok = FALSE;
  // A value larger than this buffer makes RegEnumValueA fail, which counts as a failed copy.
  std::vector<BYTE> data(65536);
  for (DWORD i = 0; ok; i++) {
    char name[1025];
    // Both sizes are in-out arguments that the call overwrites, so they are set again for each
    // value.
    DWORD cchName = sizeof(name), type = 0, cb = DWORD(data.size());
    LONG r = RegEnumValueA(h, i, name, &cchName, NULL, &type, data.data(), &cb);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS) {
      ok = FALSE;
      break;
    }
    if (type == REG_SZ) {
      // A stored REG_SZ need not end in a zero. With cb = 5 the zero goes to data[5]; a value
      // filling the buffer gives up its last byte.
      data[cb < data.size() ? cb : data.size() - 1] = 0;
      ok = WriteString(strDst, name, reinterpret_cast<const char*>(data.data()));
    } else if (type == REG_DWORD && cb == sizeof(DWORD)) {
      DWORD v = 0;
      memcpy(&v, data.data(), sizeof(v));
      ok = WriteDword(strDst, name, v);
    } else {
      ok = WriteRaw(strDst, name, type, data.data(), cb);
    }
  }
  for (DWORD i = 0; ok; i++) {
    char name[1025];
    DWORD cchName = sizeof(name);
    LONG r = RegEnumKeyExA(h, i, name, &cchName, NULL, NULL, NULL, NULL);
    if (r == ERROR_NO_MORE_ITEMS) break;
    if (r != ERROR_SUCCESS) {
      ok = FALSE;
      break;
    }
    // Passes over the whole branch below that name; i still advances.
    if (m_strSkip.CompareNoCase(name) == 0) continue;
    CString src, dst;
    src.Format("%s\\%s", strSrc.GetString(), name);
    dst.Format("%s\\%s", strDst.GetString(), name);
    ok = CopyKey(src, dst);
  }
  RegCloseKey(h);
  return ok;
}

BOOL CRegTreeCopier::WriteString(LPCSTR lpszKey, LPCSTR lpszName, LPCSTR lpszValue) {
  return CTradeUtil::WriteRegString(m_hDstRoot, lpszKey, lpszName, lpszValue);
}

BOOL CRegTreeCopier::WriteDword(LPCSTR lpszKey, LPCSTR lpszName, DWORD dwValue) {
  return CTradeUtil::WriteRegDword(m_hDstRoot, lpszKey, lpszName, dwValue);
}

BOOL CRegTreeCopier::WriteRaw(LPCSTR lpszKey, LPCSTR lpszName, DWORD dwType, const BYTE* pData, DWORD cbData) {
  HKEY h = NULL;
  if (RegCreateKeyExA(m_hDstRoot, lpszKey, 0, NULL, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, NULL, &h,
                      NULL) != ERROR_SUCCESS)
    return FALSE;
  LONG r = RegSetValueExA(h, lpszName, 0, dwType, pData, cbData);
  RegCloseKey(h);
  return r == ERROR_SUCCESS;
}
