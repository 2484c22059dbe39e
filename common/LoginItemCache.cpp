/*
 * Keeps one process-wide string; a refresh fills the caller's string and reaches the cache only if
 * that is passed.
 */
#include "LoginItemCache.h"

#include <KorrProxy.h>

CString& GetLoginItem72Cache() {
  static CString s_strCache;
  return s_strCache;
}

CString RefreshLoginItem72(CString& strText) {
  char szBuf[128] = {};
  KorrGetLoginInfo(72, szBuf, 127);
  strText = szBuf;
  return strText;
}

void SetLoginItem72Cache(LPCSTR lpszText) { GetLoginItem72Cache() = lpszText ? lpszText : ""; }
