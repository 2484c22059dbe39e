/*
 * Cuts separated text into fields and name/value pairs, loads resource strings and shortens
 * decimal numbers. The searches step by whole characters, so a separator is not mistaken for the
 * second byte of a double-byte character.
 */
#include "StrUtil.h"

#include <afxwin.h>

#include <cstring>

#include "zwin/Dbcs.h"

namespace {

// The byte index of the first single-byte ch in text, or -1.
int FindChar(LPCSTR text, char ch) {
  for (int i = 0; text[i];) {
    if (text[i] == ch) return i;
    i += zwin::CharLen(text + i);
  }
  return -1;
}

}  // namespace

// Takes the first field off strText. "a|b" gives "a" and leaves "b"; empty fields in the middle
// are returned, but "a|" ends after "a" because nothing is left.
BOOL CStrUtil::GetNextField(CString& strText, CString& strField, char chSep) {
  if (strText.IsEmpty()) {
    strField.Empty();
    return FALSE;
  }
  const int at = FindChar(strText, chSep);
  if (at < 0) {
    strField = strText;
    strText.Empty();
  } else {
    strField = strText.Left(at);
    strText = strText.Mid(at + 1);
  }
  return TRUE;
}

// The first matching name wins and the value runs from the first chEq, so "b=x=y" gives "x=y". A
// name without chEq is found with an empty value; strValue is untouched when nothing matches.
BOOL CStrUtil::GetAttr(LPCSTR lpszText, LPCSTR lpszName, CString& strValue, char chSep, char chEq) {
  if (!lpszText || !lpszName) return FALSE;
  CString rest = lpszText, pair;
  while (GetNextField(rest, pair, chSep)) {
    const int eq = FindChar(pair, chEq);
    const CString name = eq < 0 ? pair : pair.Left(eq);
    if (name == lpszName) {
      strValue = eq < 0 ? CString() : pair.Mid(eq + 1);
      return TRUE;
    }
  }
  return FALSE;
}

CString CStrUtil::GetSubstringAfter(LPCSTR lpszText, char ch) {
  if (!lpszText) return CString();
  const int at = FindChar(lpszText, ch);
  return at < 0 ? CString() : CString(lpszText + at + 1);
}

CString CStrUtil::GetSubstringBefore(LPCSTR lpszText, char ch) {
  if (!lpszText) return CString();
  const int at = FindChar(lpszText, ch);
  // Without ch the whole text is returned, whereas GetSubstringAfter returns an empty one.
  return at < 0 ? CString(lpszText) : CString(lpszText, at);
}

CString CStrUtil::LoadResourceString(UINT nID) {
  CString text;
  HINSTANCE res = AfxGetResourceHandle();
  if (res && text.LoadString(res, nID)) return text;
  HINSTANCE self = ::GetModuleHandleA(nullptr);
  // The program's own strings are the fallback, skipped when they were already searched.
  if (self != res && text.LoadString(self, nID)) return text;
  return CString();
}

CString& CStrUtil::TrimNumberString(CString& strNumber) {
  const int dot = strNumber.Find('.');
  if (dot < 0) return strNumber;
  // Only digits may follow the point; "1.50E3" and "1.5%" stay as they are.
  for (int i = dot + 1; i < strNumber.GetLength(); i++)
    if (strNumber[i] < '0' || strNumber[i] > '9') return strNumber;
  int end = strNumber.GetLength();
  while (end > dot + 1 && strNumber[end - 1] == '0') end--;
  // No decimals remain, so the point goes too: "2.00" becomes "2", while "1.50" becomes "1.5".
  if (end == dot + 1) end = dot;
  strNumber.Truncate(end);
  return strNumber;
}
