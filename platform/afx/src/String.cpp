// CString: the DBCS-aware text operations on code page 950 bytes.
#include "afxstr.h"

#include "afxstate.h"
#include "zwin/Dbcs.h"

#include <climits>
#include <cstring>

namespace {

typedef unsigned char uchar;

inline bool IsLead(uchar c) { return zwin::IsLeadByte(c); }

// Length of the character at p; a lead byte at the end or before a zero is one byte.
inline int CharLenAt(const uchar* p, const uchar* end) {
  return IsLead(*p) && p + 1 < end && p[1] != 0 ? 2 : 1;
}

// True when p is the second byte of a double-byte character, base being a
// character boundary at or before p. A byte outside the lead range always ends
// a character, so only the run of lead-range bytes just before p matters.
inline bool IsTrailAt(const uchar* base, const uchar* p) {
  if (*p == 0) return false;
  const uchar* q = p;
  while (q > base && IsLead(q[-1])) --q;
  return ((p - q) & 1) != 0;
}

inline const uchar* U(const char* p) { return reinterpret_cast<const uchar*>(p); }

// First occurrence of needle in [p, end); short needles in short texts are the
// common case, where memchr on the first byte beats memmem.
const uchar* FindBytes(const uchar* p, const uchar* end, const char* needle, size_t n) {
  uchar first = static_cast<uchar>(needle[0]);
  while (static_cast<size_t>(end - p) >= n) {
    p = static_cast<const uchar*>(std::memchr(p, first, end - p - n + 1));
    if (p == nullptr) return nullptr;
    if (std::memcmp(p + 1, needle + 1, n - 1) == 0) return p;
    ++p;
  }
  return nullptr;
}

// A set of characters given as text; double-byte members match whole.
class CharSet {
 public:
  explicit CharSet(const char* set) {
    std::memset(m_single, 0, sizeof(m_single));
    if (set == nullptr) return;
    m_set = U(set);
    m_end = m_set + std::strlen(set);
    for (const uchar* p = m_set; p < m_end;) {
      int n = CharLenAt(p, m_end);
      if (n == 1)
        m_single[*p] = true;
      else
        m_dbcs = true;
      p += n;
    }
  }
  bool Contains(const uchar* p, int n) const {
    if (n == 1) return m_single[*p];
    if (!m_dbcs) return false;
    for (const uchar* q = m_set; q < m_end;) {
      int m = CharLenAt(q, m_end);
      if (m == 2 && q[0] == p[0] && q[1] == p[1]) return true;
      q += m;
    }
    return false;
  }

 private:
  bool m_single[256];
  bool m_dbcs = false;
  const uchar* m_set = nullptr;
  const uchar* m_end = nullptr;
};

const char kWhitespace[] = " \t\n\v\f\r";

// Bytes at the start of [p, end) made of characters in (or not in) the set.
int Span(const uchar* p, const uchar* end, const CharSet& set, bool including) {
  const uchar* q = p;
  while (q < end && *q != 0) {
    int n = CharLenAt(q, end);
    if (set.Contains(q, n) != including) break;
    q += n;
  }
  return static_cast<int>(q - p);
}

CString Concat(const char* a, int na, const char* b, int nb) {
  CString r;
  if (na + nb == 0) return r;
  char* p = r.GetBuffer(na + nb);
  std::memcpy(p, a, na);
  std::memcpy(p + na, b, nb);
  r.ReleaseBufferSetLength(na + nb);
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

CString::CString(LPCSTR lpsz) {
  if (lpsz == nullptr) return;
  if (IS_INTRESOURCE(lpsz)) {
    LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    return;
  }
  SetString(lpsz);
}

CString::CString(LPCSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  SetString(lpch, nLength);
}

CString::CString(char ch, int nRepeat) {
  if (nRepeat <= 0) return;
  char* p = GetBuffer(nRepeat);
  std::memset(p, static_cast<uchar>(ch), nRepeat);
  ReleaseBufferSetLength(nRepeat);
}

CString::CString(LPCWSTR lpsz) {
  if (lpsz == nullptr) return;
  if (IS_INTRESOURCE(lpsz)) {
    LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    return;
  }
  zafx::WideToMulti(lpsz, -1, CP_ACP, *this);
}

CString::CString(LPCWSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  if (nLength > 0) zafx::WideToMulti(lpch, nLength, CP_ACP, *this);
}

CString::CString(const CStringW& str) {
  zafx::WideToMulti(str.GetString(), str.GetLength(), CP_ACP, *this);
}

CString& CString::operator=(LPCSTR lpsz) {
  if (lpsz == nullptr)
    Empty();
  else if (IS_INTRESOURCE(lpsz))
    LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
  else
    SetString(lpsz);
  return *this;
}

CString& CString::operator=(char ch) {
  if (ch == 0)
    Empty();
  else
    SetString(&ch, 1);
  return *this;
}

CString& CString::operator=(LPCWSTR lpsz) {
  if (lpsz == nullptr) {
    Empty();
    return *this;
  }
  CString tmp(lpsz);
  return *this = std::move(tmp);
}

CString& CString::operator=(const CStringW& str) {
  CString tmp(str);
  return *this = std::move(tmp);
}

CString operator+(const CString& s1, const CString& s2) {
  if (s1.IsEmpty()) return s2;
  if (s2.IsEmpty()) return s1;
  return Concat(s1, s1.GetLength(), s2, s2.GetLength());
}

CString operator+(const CString& s1, LPCSTR s2) {
  int n2 = s2 ? static_cast<int>(std::strlen(s2)) : 0;
  if (n2 == 0) return s1;
  return Concat(s1, s1.GetLength(), s2, n2);
}

CString operator+(LPCSTR s1, const CString& s2) {
  int n1 = s1 ? static_cast<int>(std::strlen(s1)) : 0;
  if (n1 == 0) return s2;
  return Concat(s1, n1, s2, s2.GetLength());
}

CString operator+(const CString& s1, char ch) { return Concat(s1, s1.GetLength(), &ch, 1); }
CString operator+(char ch, const CString& s2) { return Concat(&ch, 1, s2, s2.GetLength()); }

bool operator==(const CString& s1, const CString& s2) {
  int n = s1.GetLength();
  return n == s2.GetLength() && std::memcmp(s1.GetString(), s2.GetString(), n) == 0;
}

// ---------------------------------------------------------------------------
// Comparison

int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_pszData, lpsz ? lpsz : ""); }

int CString::CompareNoCase(LPCSTR lpsz) const {
  const uchar* a = U(m_pszData);
  const uchar* b = U(lpsz ? lpsz : "");
  for (;;) {
    uchar ca = *a, cb = *b;
    if (IsLead(ca) && a[1] != 0) {
      // Double-byte: both bytes compare exactly; a trail byte never folds.
      if (ca != cb) return ca < cb ? -1 : 1;
      if (a[1] != b[1]) return a[1] < b[1] ? -1 : 1;
      a += 2;
      b += 2;
      continue;
    }
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
    ++a;
    ++b;
  }
}

// ---------------------------------------------------------------------------
// Searching

int CString::Find(char ch, int iStart) const {
  int len = GetLength();
  if (iStart < 0 || iStart >= len) return -1;
  const uchar* s = U(m_pszData);
  const uchar* base = s + iStart;
  const uchar* end = s + len;
  uchar c = static_cast<uchar>(ch);
  if (c == 0 || IsLead(c)) {
    for (const uchar* p = base; p < end;) {
      int n = CharLenAt(p, end);
      if (n == 1 && *p == c) return static_cast<int>(p - s);
      p += n;
    }
    return -1;
  }
  for (const uchar* p = base; p < end; ++p) {
    p = static_cast<const uchar*>(std::memchr(p, c, end - p));
    if (p == nullptr) return -1;
    if (!IsTrailAt(base, p)) return static_cast<int>(p - s);
  }
  return -1;
}

int CString::Find(LPCSTR lpszSub, int iStart) const {
  if (lpszSub == nullptr) return -1;
  int len = GetLength();
  if (iStart < 0 || iStart > len) return -1;
  size_t n = std::strlen(lpszSub);
  if (n == 0) return iStart;
  const uchar* s = U(m_pszData);
  const uchar* base = s + iStart;
  const uchar* end = s + len;
  for (const uchar* p = base; static_cast<size_t>(end - p) >= n; ++p) {
    p = FindBytes(p, end, lpszSub, n);
    if (p == nullptr) return -1;
    if (!IsTrailAt(base, p)) return static_cast<int>(p - s);
  }
  return -1;
}

int CString::ReverseFind(char ch) const {
  const uchar* s = U(m_pszData);
  const uchar* end = s + GetLength();
  uchar c = static_cast<uchar>(ch);
  if (c == 0 || IsLead(c)) {
    int found = -1;
    for (const uchar* p = s; p < end;) {
      int n = CharLenAt(p, end);
      if (n == 1 && *p == c) found = static_cast<int>(p - s);
      p += n;
    }
    return found;
  }
  for (const uchar* limit = end; limit > s;) {
    const uchar* p = static_cast<const uchar*>(memrchr(s, c, limit - s));
    if (p == nullptr) return -1;
    if (!IsTrailAt(s, p)) return static_cast<int>(p - s);
    limit = p;
  }
  return -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
  if (lpszCharSet == nullptr || *lpszCharSet == 0) return -1;
  CharSet set(lpszCharSet);
  const uchar* s = U(m_pszData);
  const uchar* end = s + GetLength();
  for (const uchar* p = s; p < end;) {
    int n = CharLenAt(p, end);
    if (set.Contains(p, n)) return static_cast<int>(p - s);
    p += n;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Editing

int CString::Replace(char chOld, char chNew) {
  if (chOld == chNew) return 0;
  int len = GetLength();
  int count = 0;
  for (int i = 0; i < len;) {
    const uchar* s = U(m_pszData);
    int n = CharLenAt(s + i, s + len);
    if (n == 1 && m_pszData[i] == chOld) {
      PrepareWrite(len)[i] = chNew;
      ++count;
    }
    i += n;
  }
  return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
  if (lpszOld == nullptr || *lpszOld == 0) return 0;
  int nOld = static_cast<int>(std::strlen(lpszOld));
  int nNew = lpszNew ? static_cast<int>(std::strlen(lpszNew)) : 0;
  const uchar* s = U(m_pszData);
  const uchar* end = s + GetLength();

  // Matches start on character boundaries only.
  auto next = [&](const uchar*& base) -> const uchar* {
    for (const uchar* p = base; end - p >= nOld;) {
      p = FindBytes(p, end, lpszOld, nOld);
      if (p == nullptr) return nullptr;
      if (!IsTrailAt(base, p)) return p;
      base = ++p;  // p was a trail byte, so the next byte starts a character
    }
    return nullptr;
  };

  int count = 0;
  for (const uchar *base = s, *m; (m = next(base)) != nullptr; base = m + nOld) ++count;
  if (count == 0) return 0;

  long long nResult = GetLength() + static_cast<long long>(count) * (nNew - nOld);
  if (nResult > INT_MAX / 2) zafx::ThrowInvalidArg("string length");
  CString out;
  char* d = out.GetBuffer(static_cast<int>(nResult));
  const uchar* from = s;
  for (const uchar *base = s, *m; (m = next(base)) != nullptr; base = m + nOld) {
    std::memcpy(d, from, m - from);
    d += m - from;
    if (nNew) std::memcpy(d, lpszNew, nNew);
    d += nNew;
    from = m + nOld;
  }
  std::memcpy(d, from, end - from);
  out.ReleaseBufferSetLength(static_cast<int>(nResult));
  *this = std::move(out);
  return count;
}

int CString::Remove(char ch) {
  int len = GetLength();
  const uchar* s = U(m_pszData);
  const uchar* end = s + len;
  int first = -1;
  for (const uchar* p = s; p < end;) {
    int n = CharLenAt(p, end);
    if (n == 1 && *p == static_cast<uchar>(ch)) {
      first = static_cast<int>(p - s);
      break;
    }
    p += n;
  }
  if (first < 0) return 0;
  char* buf = PrepareWrite(len);
  const uchar* b = U(buf);
  int w = first;
  for (int i = first; i < len;) {
    int n = CharLenAt(b + i, b + len);
    if (!(n == 1 && buf[i] == ch)) {
      std::memmove(buf + w, buf + i, n);
      w += n;
    }
    i += n;
  }
  SetLength(w);
  return len - w;
}

int CString::Insert(int iIndex, char ch) { return Insert(iIndex, CString(ch, 1)); }

int CString::Insert(int iIndex, LPCSTR psz) {
  int len = GetLength();
  if (psz == nullptr || *psz == 0) return len;
  if (iIndex < 0) iIndex = 0;
  if (iIndex > len) iIndex = len;
  // The text may be part of this string, whose block may move.
  CString keep;
  if (psz >= m_pszData && psz <= m_pszData + len) {
    keep = psz;
    psz = keep;
  }
  int n = static_cast<int>(std::strlen(psz));
  if (len > INT_MAX / 2 - n) zafx::ThrowInvalidArg("string length");
  char* p = PrepareWrite(len + n);
  std::memmove(p + iIndex + n, p + iIndex, len - iIndex);
  std::memcpy(p + iIndex, psz, n);
  SetLength(len + n);
  return len + n;
}

int CString::Delete(int iIndex, int nCount) {
  int len = GetLength();
  if (iIndex < 0) iIndex = 0;
  if (nCount < 0) nCount = 0;
  if (iIndex >= len) return len;
  if (nCount > len - iIndex) nCount = len - iIndex;
  if (nCount == 0) return len;
  char* p = PrepareWrite(len);
  std::memmove(p + iIndex, p + iIndex + nCount, len - iIndex - nCount);
  SetLength(len - nCount);
  return len - nCount;
}

// ---------------------------------------------------------------------------
// Extraction

CString CString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  if (nCount >= GetLength()) return *this;
  return CString(m_pszData, nCount);
}

CString CString::Mid(int iFirst) const { return Mid(iFirst, INT_MAX); }

CString CString::Mid(int iFirst, int nCount) const {
  int len = GetLength();
  if (iFirst < 0) iFirst = 0;
  if (nCount < 0) nCount = 0;
  if (iFirst > len) return CString();
  if (nCount > len - iFirst) nCount = len - iFirst;
  if (iFirst == 0 && nCount == len) return *this;
  return CString(m_pszData + iFirst, nCount);
}

CString CString::Right(int nCount) const {
  int len = GetLength();
  if (nCount < 0) nCount = 0;
  if (nCount >= len) return *this;
  return CString(m_pszData + len - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
  const uchar* s = U(m_pszData);
  return Left(Span(s, s + GetLength(), CharSet(lpszCharSet), true));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
  const uchar* s = U(m_pszData);
  return Left(Span(s, s + GetLength(), CharSet(lpszCharSet), false));
}

CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  int len = GetLength();
  if (iStart < 0) {
    iStart = -1;
    return CString();
  }
  if (pszTokens == nullptr || *pszTokens == 0) {
    // No delimiters: the rest is one token; the next call ends the walk.
    if (iStart < len) {
      CString rest = Mid(iStart);
      iStart = len;
      return rest;
    }
  } else if (iStart < len) {
    CharSet set(pszTokens);
    const uchar* s = U(m_pszData);
    const uchar* end = s + len;
    const uchar* place = s + iStart;
    int nIncluding = Span(place, end, set, true);
    if (place + nIncluding < end) {
      place += nIncluding;
      int nExcluding = Span(place, end, set, false);
      int iFrom = iStart + nIncluding;
      // Step over the whole delimiter, which may be a double-byte character.
      const uchar* delim = place + nExcluding;
      iStart = iFrom + nExcluding + (delim < end ? CharLenAt(delim, end) : 1);
      return Mid(iFrom, nExcluding);
    }
  }
  iStart = -1;
  return CString();
}

// ---------------------------------------------------------------------------
// Trimming and case

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimLeft(char chTarget) {
  char set[2] = {chTarget, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(char chTarget) {
  char set[2] = {chTarget, 0};
  return TrimRight(set);
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  const uchar* s = U(m_pszData);
  int n = Span(s, s + GetLength(), CharSet(pszTargets), true);
  if (n > 0) Delete(0, n);
  return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets) {
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  CharSet set(pszTargets);
  const uchar* s = U(m_pszData);
  const uchar* end = s + GetLength();
  const uchar* last = nullptr;  // start of the trailing run of targets
  for (const uchar* p = s; p < end;) {
    int n = CharLenAt(p, end);
    if (set.Contains(p, n)) {
      if (last == nullptr) last = p;
    } else {
      last = nullptr;
    }
    p += n;
  }
  if (last != nullptr) Truncate(static_cast<int>(last - s));
  return *this;
}

namespace {
template <bool kUpper>
void ChangeCase(CString& str) {
  int len = str.GetLength();
  const uchar* s = U(str.GetString());
  char* w = nullptr;
  for (int i = 0; i < len;) {
    int n = CharLenAt(s + i, s + len);
    uchar c = s[i];
    if (n == 1 && (kUpper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'))) {
      if (w == nullptr) {
        w = str.GetBuffer(len);
        s = U(w);
      }
      w[i] = static_cast<char>(kUpper ? c - ('a' - 'A') : c + ('a' - 'A'));
    }
    i += n;
  }
  if (w != nullptr) str.ReleaseBufferSetLength(len);
}
}  // namespace

CString& CString::MakeUpper() {
  ChangeCase<true>(*this);
  return *this;
}

CString& CString::MakeLower() {
  ChangeCase<false>(*this);
  return *this;
}

CString& CString::MakeReverse() {
  int len = GetLength();
  if (len < 2) return *this;
  CString out;
  char* d = out.GetBuffer(len);
  const uchar* s = U(m_pszData);
  const uchar* end = s + len;
  // Each character lands at its mirrored place; a double-byte pair keeps its order.
  for (const uchar* p = s; p < end;) {
    int n = CharLenAt(p, end);
    std::memcpy(d + (end - p) - n, p, n);
    p += n;
  }
  out.ReleaseBufferSetLength(len);
  *this = std::move(out);
  return *this;
}

// ---------------------------------------------------------------------------
// Resources

BOOL CString::LoadString(UINT nID) { return LoadString(AfxGetResourceHandle(), nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
#ifdef LoadString
  // A string resource holds at most 65535 bytes. A cut text fills the buffer
  // but for the zero and perhaps half a double-byte character, so anything
  // shorter than that is the whole text.
  char small[256];
  int n = ::LoadStringA(hInstance, nID, small, sizeof(small));
  if (n <= 0) return FALSE;
  if (n < static_cast<int>(sizeof(small)) - 2) {
    SetString(small, n);
    return TRUE;
  }
  for (int size = 1024; size <= 0x20000; size *= 2) {
    CString big;
    n = ::LoadStringA(hInstance, nID, big.GetBuffer(size - 1), size);
    if (n <= 0) return FALSE;
    big.ReleaseBufferSetLength(n);
    if (n < size - 2 || size == 0x20000) {
      *this = std::move(big);
      return TRUE;
    }
  }
  return FALSE;
#else
  // No resource loader in this build: nothing is loaded.
  return FALSE;
#endif
}
