#pragma once
// Small text helpers on code-page texts. Separators are single-byte
// characters; a double-byte character is never split to find one.
#include <afx.h>
#include <windows.h>

class CStrUtil {
 public:
  // Takes the next field off the front of strText: strField gets the text up
  // to the first chSep (or all of it) and strText keeps what follows that
  // separator. FALSE, with strField emptied, when strText is empty.
  static BOOL GetNextField(CString& strText, CString& strField, char chSep);

  // The value of lpszName in a list of name=value pairs joined by chSep
  // ("a=1&b=x"); names compare exactly. FALSE when the name is not listed.
  static BOOL GetAttr(LPCSTR lpszText, LPCSTR lpszName, CString& strValue, char chSep = '&', char chEq = '=');

  // The text after the first ch; empty when ch is missing.
  static CString GetSubstringAfter(LPCSTR lpszText, char ch);
  // The text before the first ch; the whole text when ch is missing.
  static CString GetSubstringBefore(LPCSTR lpszText, char ch);

  // The string nID of the resource library in use (AfxGetResourceHandle), else
  // of the program; empty when neither has it.
  static CString LoadResourceString(UINT nID);

  // Drops the zeros after a decimal point and then a bare point:
  // "12.500" -> "12.5", "3.00" -> "3", "100" stays "100". Returns strNumber.
  static CString& TrimNumberString(CString& strNumber);
};
