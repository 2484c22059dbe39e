// Code-page text to and from wide text, through the platform's conversion calls.
#include "afxstr.h"

#include <cstring>
#include <cwchar>

namespace zafx {

void MultiToWide(LPCSTR psz, int nLength, UINT nCodePage, CStringW& out) {
  out.Empty();
  if (psz == nullptr) return;
  if (nLength < 0) nLength = static_cast<int>(std::strlen(psz));
  if (nLength == 0) return;
  // Every input byte yields at most one character.
  int n = MultiByteToWideChar(nCodePage, 0, psz, nLength, out.GetBuffer(nLength), nLength);
  out.ReleaseBufferSetLength(n > 0 ? n : 0);
}

void WideToMulti(LPCWSTR psz, int nLength, UINT nCodePage, CString& out) {
  out.Empty();
  if (psz == nullptr) return;
  if (nLength < 0) nLength = static_cast<int>(std::wcslen(psz));
  if (nLength == 0) return;
  // Double-byte code pages take two bytes a character, UTF-8 up to four.
  int perChar = nCodePage == CP_UTF8 ? 4 : 2;
  if (nLength > 0x3FFFFFFF / perChar) ThrowInvalidArg("string length");
  int cap = nLength * perChar;
  int n = WideCharToMultiByte(nCodePage, 0, psz, nLength, out.GetBuffer(cap), cap, nullptr, nullptr);
  out.ReleaseBufferSetLength(n > 0 ? n : 0);
}

}  // namespace zafx
