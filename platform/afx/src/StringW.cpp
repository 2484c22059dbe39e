// CStringW: wide text for the few places that need it.
#include "afxstr.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace {

const wchar_t* Find(const wchar_t* s, int n, const wchar_t* sub, int m) {
  if (m == 0) return s;
  for (const wchar_t* p = s; n - (p - s) >= m; ++p) {
    p = std::wmemchr(p, sub[0], n - (p - s) - m + 1);
    if (p == nullptr) return nullptr;
    if (std::wmemcmp(p, sub, m) == 0) return p;
  }
  return nullptr;
}

int Len(LPCWSTR p) { return p ? static_cast<int>(std::wcslen(p)) : 0; }

bool IsSpace(wchar_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

CStringW Concat(const wchar_t* a, int na, const wchar_t* b, int nb) {
  CStringW r;
  if (na + nb == 0) return r;
  wchar_t* p = r.GetBuffer(na + nb);
  std::wmemcpy(p, a, na);
  std::wmemcpy(p + na, b, nb);
  r.ReleaseBufferSetLength(na + nb);
  return r;
}

}  // namespace

CStringW::CStringW(LPCWSTR lpsz) { SetString(lpsz); }

CStringW::CStringW(LPCWSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  SetString(lpch, nLength);
}

CStringW::CStringW(wchar_t ch, int nRepeat) {
  if (nRepeat <= 0) return;
  wchar_t* p = GetBuffer(nRepeat);
  std::wmemset(p, ch, nRepeat);
  ReleaseBufferSetLength(nRepeat);
}

CStringW::CStringW(LPCSTR lpsz) {
  if (lpsz) zafx::MultiToWide(lpsz, -1, CP_ACP, *this);
}

CStringW::CStringW(LPCSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  if (nLength > 0) zafx::MultiToWide(lpch, nLength, CP_ACP, *this);
}

CStringW::CStringW(const CString& str) { zafx::MultiToWide(str, str.GetLength(), CP_ACP, *this); }

CStringW& CStringW::operator=(LPCWSTR lpsz) {
  SetString(lpsz);
  return *this;
}

CStringW& CStringW::operator=(wchar_t ch) {
  if (ch == 0)
    Empty();
  else
    SetString(&ch, 1);
  return *this;
}

CStringW& CStringW::operator=(LPCSTR lpsz) {
  CStringW tmp(lpsz);
  return *this = std::move(tmp);
}

CStringW& CStringW::operator=(const CString& str) {
  CStringW tmp(str);
  return *this = std::move(tmp);
}

CStringW operator+(const CStringW& s1, const CStringW& s2) {
  return Concat(s1, s1.GetLength(), s2, s2.GetLength());
}
CStringW operator+(const CStringW& s1, LPCWSTR s2) { return Concat(s1, s1.GetLength(), s2, Len(s2)); }
CStringW operator+(LPCWSTR s1, const CStringW& s2) { return Concat(s1, Len(s1), s2, s2.GetLength()); }
CStringW operator+(const CStringW& s1, wchar_t ch) { return Concat(s1, s1.GetLength(), &ch, 1); }

bool operator==(const CStringW& s1, const CStringW& s2) {
  int n = s1.GetLength();
  return n == s2.GetLength() && std::wmemcmp(s1.GetString(), s2.GetString(), n) == 0;
}

int CStringW::Compare(LPCWSTR lpsz) const { return std::wcscmp(m_pszData, lpsz ? lpsz : L""); }

int CStringW::CompareNoCase(LPCWSTR lpsz) const {
  const wchar_t* a = m_pszData;
  const wchar_t* b = lpsz ? lpsz : L"";
  for (;; ++a, ++b) {
    wchar_t ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int CStringW::Find(wchar_t ch, int iStart) const {
  int len = GetLength();
  if (iStart < 0 || iStart >= len) return -1;
  const wchar_t* p = std::wmemchr(m_pszData + iStart, ch, len - iStart);
  return p ? static_cast<int>(p - m_pszData) : -1;
}

int CStringW::Find(LPCWSTR lpszSub, int iStart) const {
  if (lpszSub == nullptr) return -1;
  int len = GetLength();
  if (iStart < 0 || iStart > len) return -1;
  const wchar_t* p = ::Find(m_pszData + iStart, len - iStart, lpszSub, Len(lpszSub));
  return p ? static_cast<int>(p - m_pszData) : -1;
}

int CStringW::ReverseFind(wchar_t ch) const {
  for (int i = GetLength() - 1; i >= 0; --i)
    if (m_pszData[i] == ch) return i;
  return -1;
}

int CStringW::Replace(wchar_t chOld, wchar_t chNew) {
  if (chOld == chNew) return 0;
  int len = GetLength(), count = 0;
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] == chOld) {
      PrepareWrite(len)[i] = chNew;
      ++count;
    }
  return count;
}

int CStringW::Replace(LPCWSTR lpszOld, LPCWSTR lpszNew) {
  int nOld = Len(lpszOld), nNew = Len(lpszNew);
  if (nOld == 0) return 0;
  int len = GetLength();
  const wchar_t* end = m_pszData + len;
  int count = 0;
  for (const wchar_t* p = m_pszData; (p = ::Find(p, static_cast<int>(end - p), lpszOld, nOld)); p += nOld) ++count;
  if (count == 0) return 0;
  long long nResult = len + static_cast<long long>(count) * (nNew - nOld);
  if (nResult > INT_MAX / 8) zafx::ThrowInvalidArg("string length");
  CStringW out;
  wchar_t* d = out.GetBuffer(static_cast<int>(nResult));
  const wchar_t* from = m_pszData;
  for (const wchar_t* p = m_pszData; (p = ::Find(p, static_cast<int>(end - p), lpszOld, nOld)); p += nOld) {
    std::wmemcpy(d, from, p - from);
    d += p - from;
    std::wmemcpy(d, lpszNew, nNew);
    d += nNew;
    from = p + nOld;
  }
  std::wmemcpy(d, from, end - from);
  out.ReleaseBufferSetLength(static_cast<int>(nResult));
  *this = std::move(out);
  return count;
}

int CStringW::Remove(wchar_t ch) {
  int len = GetLength();
  if (std::wmemchr(m_pszData, ch, len) == nullptr) return 0;
  wchar_t* p = PrepareWrite(len);
  int w = 0;
  for (int i = 0; i < len; ++i)
    if (p[i] != ch) p[w++] = p[i];
  SetLength(w);
  return len - w;
}

int CStringW::Insert(int iIndex, LPCWSTR psz) {
  int len = GetLength();
  int n = Len(psz);
  if (n == 0) return len;
  if (iIndex < 0) iIndex = 0;
  if (iIndex > len) iIndex = len;
  CStringW keep;
  if (psz >= m_pszData && psz <= m_pszData + len) {
    keep = psz;
    psz = keep;
  }
  if (len > INT_MAX / 8 - n) zafx::ThrowInvalidArg("string length");
  wchar_t* p = PrepareWrite(len + n);
  std::wmemmove(p + iIndex + n, p + iIndex, len - iIndex);
  std::wmemcpy(p + iIndex, psz, n);
  SetLength(len + n);
  return len + n;
}

int CStringW::Delete(int iIndex, int nCount) {
  int len = GetLength();
  if (iIndex < 0) iIndex = 0;
  if (nCount < 0) nCount = 0;
  if (iIndex >= len) return len;
  if (nCount > len - iIndex) nCount = len - iIndex;
  if (nCount == 0) return len;
  wchar_t* p = PrepareWrite(len);
  std::wmemmove(p + iIndex, p + iIndex + nCount, len - iIndex - nCount);
  SetLength(len - nCount);
  return len - nCount;
}

CStringW CStringW::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount >= GetLength()) return *this;
  return CStringW(m_pszData, nCount);
}

CStringW CStringW::Mid(int iFirst) const { return Mid(iFirst, INT_MAX); }

CStringW CStringW::Mid(int iFirst, int nCount) const {
  int len = GetLength();
  if (iFirst < 0) iFirst = 0;
  if (nCount < 0) nCount = 0;
  if (iFirst > len) return CStringW();
  if (nCount > len - iFirst) nCount = len - iFirst;
  if (iFirst == 0 && nCount == len) return *this;
  return CStringW(m_pszData + iFirst, nCount);
}

CStringW CStringW::Right(int nCount) const {
  int len = GetLength();
  if (nCount < 0) nCount = 0;
  if (nCount >= len) return *this;
  return CStringW(m_pszData + len - nCount, nCount);
}

CStringW& CStringW::Trim() { return TrimRight().TrimLeft(); }

CStringW& CStringW::TrimLeft() {
  int len = GetLength(), n = 0;
  while (n < len && IsSpace(m_pszData[n])) ++n;
  if (n > 0) Delete(0, n);
  return *this;
}

CStringW& CStringW::TrimRight() {
  int len = GetLength(), n = len;
  while (n > 0 && IsSpace(m_pszData[n - 1])) --n;
  if (n < len) Truncate(n);
  return *this;
}

CStringW& CStringW::MakeUpper() {
  int len = GetLength();
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] >= 'a' && m_pszData[i] <= 'z') PrepareWrite(len)[i] -= 'a' - 'A';
  return *this;
}

CStringW& CStringW::MakeLower() {
  int len = GetLength();
  for (int i = 0; i < len; ++i)
    if (m_pszData[i] >= 'A' && m_pszData[i] <= 'Z') PrepareWrite(len)[i] += 'a' - 'A';
  return *this;
}
