/*
 * Tests the text for the macro first, then cuts it with its backslash.
 */
#include "ZephAppBase.h"

CString CZephAppBase::ExpandRcFileMacro(LPCSTR lpszPath) {
  CString s = lpszPath ? lpszPath : "";
  const CString prefix = "[PELO.RCFILE]";
  if (s.Left(prefix.GetLength()) != prefix) return CString();
  s.Replace("[PELO.RCFILE]\\", "");
  return s;
}
