// CString: the DBCS-aware text operations on code page 950 bytes.
#include "afxstr.h"

#include "StringOps.h"
#include "afxstate.h"

#include <climits>
#include <cstring>

namespace {

using zafx::StringOps;
typedef StringOps::Dbcs Dbcs;

// A set of characters given as text; double-byte members match whole.
class CharSet {
 public:
  // Keeps a pointer to the caller's text, not a copy, so that text must outlive the set. Single
  // bytes go into a 256-entry table for a direct lookup; double-byte members are only noted here
  // and searched for in the text itself. A null text gives a set that matches nothing.
  explicit CharSet(const char* set) {
    std::memset(m_single, 0, sizeof(m_single));
    if (set == nullptr) return;
    m_set = set;
    m_end = m_set + std::strlen(set);
    for (const char* p = m_set; p < m_end;) {
      int n = Dbcs::CharLen(p, m_end);
      if (n == 1)
        m_single[static_cast<unsigned char>(*p)] = true;
      else
        m_dbcs = true;
      p += n;
    }
  }
  bool operator()(const char* p, int n) const {
    if (n == 1) return m_single[static_cast<unsigned char>(*p)];
    if (!m_dbcs) return false;
    // Walks the set by whole characters and compares both bytes. A code page 950 trail byte can
    // have the value of an ASCII character such as the backslash, so comparing bytes singly would
    // find false matches.
    for (const char* q = m_set; q < m_end;) {
      int m = Dbcs::CharLen(q, m_end);
      if (m == 2 && q[0] == p[0] && q[1] == p[1]) return true;
      q += m;
    }
    return false;
  }

 private:
  bool m_single[256];
  bool m_dbcs = false;
  const char* m_set = nullptr;
  const char* m_end = nullptr;
};

// MAKEINTRESOURCE(id) in place of a text: the string is loaded from the table.
template <class Ch>
bool LoadIfResourceId(CString& s, const Ch* p) {
  if (!IS_INTRESOURCE(p)) return false;
  // The result of the load is not passed on: the caller must get true even if no string was found,
  // or it would go on to read the id as an address.
  s.LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(p)));
  return true;
}

// The result is a distance from iStart, not an index into the string; Tokenize adds it to its own
// offset.
int Span(const CString& s, int iStart, const CharSet& set, bool including) {
  const char* p = s.GetString();
  return StringOps::Span<Dbcs>(p + iStart, p + s.GetLength(), set, including);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and assignment

CString::CString(LPCSTR lpsz) {
  // Null has to be ruled out first, because it also passes IS_INTRESOURCE and would be loaded as
  // string 0.
  if (lpsz != nullptr && !LoadIfResourceId(*this, lpsz)) SetString(lpsz);
}

CString::CString(LPCSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  SetString(lpch, nLength);
}

CString::CString(char ch, int nRepeat) { StringOps::SetRepeat(*this, ch, nRepeat); }

CString::CString(LPCWSTR lpsz) {
  // The length of -1 makes WideToMulti measure the zero-terminated text itself.
  if (lpsz != nullptr && !LoadIfResourceId(*this, lpsz)) zafx::WideToMulti(lpsz, -1, CP_ACP, *this);
}

CString::CString(LPCWSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  // A zero length leaves the string empty without looking at lpch, which may then be null.
  if (nLength > 0) zafx::WideToMulti(lpch, nLength, CP_ACP, *this);
}

CString::CString(const CStringW& str) {
  zafx::WideToMulti(str.GetString(), str.GetLength(), CP_ACP, *this);
}

CString& CString::operator=(LPCSTR lpsz) {
  if (lpsz == nullptr)
    Empty();
  else if (!LoadIfResourceId(*this, lpsz))
    SetString(lpsz);
  return *this;
}

CString& CString::operator=(char ch) {
  StringOps::SetChar(*this, ch);
  return *this;
}

CString& CString::operator=(LPCWSTR lpsz) {
  if (lpsz == nullptr) {
    Empty();
    return *this;
  }
  return StringOps::AssignFrom(*this, lpsz);
}

CString& CString::operator=(const CStringW& str) { return StringOps::AssignFrom(*this, str); }

CString operator+(const CString& s1, const CString& s2) { return StringOps::Plus(s1, s2); }
CString operator+(const CString& s1, LPCSTR s2) { return StringOps::Plus(s1, s2); }
CString operator+(LPCSTR s1, const CString& s2) { return StringOps::Plus(s1, s2); }
CString operator+(const CString& s1, char ch) { return StringOps::Concat<CString>(s1, s1.GetLength(), &ch, 1); }
CString operator+(char ch, const CString& s2) { return StringOps::Concat<CString>(&ch, 1, s2, s2.GetLength()); }

bool operator==(const CString& s1, const CString& s2) { return StringOps::Equal(s1, s2); }

// ---------------------------------------------------------------------------
// Comparison

int CString::Compare(LPCSTR lpsz) const { return StringOps::Compare(*this, lpsz); }
int CString::CompareNoCase(LPCSTR lpsz) const { return StringOps::CompareNoCase<Dbcs>(m_pszData, lpsz); }

// ---------------------------------------------------------------------------
// Searching

int CString::Find(char ch, int iStart) const { return StringOps::FindChar<Dbcs>(m_pszData, GetLength(), ch, iStart); }

int CString::Find(LPCSTR lpszSub, int iStart) const {
  return StringOps::FindText<Dbcs>(m_pszData, GetLength(), lpszSub, iStart);
}

int CString::ReverseFind(char ch) const { return StringOps::ReverseFindChar<Dbcs>(m_pszData, GetLength(), ch); }

int CString::FindOneOf(LPCSTR lpszCharSet) const {
  if (lpszCharSet == nullptr || *lpszCharSet == 0) return -1;
  CharSet set(lpszCharSet);
  const char* s = m_pszData;
  const char* end = s + GetLength();
  // Steps by whole characters, so a trail byte is not tested as a character of its own. The result
  // is still a byte offset.
  for (const char* p = s; p < end;) {
    int n = Dbcs::CharLen(p, end);
    if (set(p, n)) return static_cast<int>(p - s);
    p += n;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Editing

int CString::Replace(char chOld, char chNew) { return StringOps::ReplaceChar<Dbcs>(*this, chOld, chNew); }
int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) { return StringOps::ReplaceText<Dbcs>(*this, lpszOld, lpszNew); }
int CString::Remove(char ch) { return StringOps::Remove<Dbcs>(*this, ch); }
int CString::Insert(int iIndex, char ch) { return Insert(iIndex, CString(ch, 1)); }
int CString::Insert(int iIndex, LPCSTR psz) { return StringOps::Insert(*this, iIndex, psz); }
int CString::Delete(int iIndex, int nCount) { return StringOps::Delete(*this, iIndex, nCount); }

// ---------------------------------------------------------------------------
// Extraction

CString CString::Left(int nCount) const { return StringOps::Left(*this, nCount); }
CString CString::Mid(int iFirst) const { return StringOps::Mid(*this, iFirst, INT_MAX); }
CString CString::Mid(int iFirst, int nCount) const { return StringOps::Mid(*this, iFirst, nCount); }
CString CString::Right(int nCount) const { return StringOps::Right(*this, nCount); }

// The span is measured from the start, so its length is also the count for Left. A null set
// matches nothing: SpanIncluding then gives an empty string and SpanExcluding the whole text.
CString CString::SpanIncluding(LPCSTR lpszCharSet) const { return Left(Span(*this, 0, CharSet(lpszCharSet), true)); }
CString CString::SpanExcluding(LPCSTR lpszCharSet) const { return Left(Span(*this, 0, CharSet(lpszCharSet), false)); }

// iStart is the caller's cursor: 0 starts the walk, and -1 with an empty result ends it. For
// "a,,b" with "," the first call returns "a" and sets iStart to 2; the second skips the other
// comma, returns "b" and sets 5; the third finds 5 past the length of 4 and sets -1. Runs of
// delimiters thus yield no empty tokens.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  int len = GetLength();
  // A finished walk stays finished: calling again with -1 gives -1 again.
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
    int nIncluding = Span(*this, iStart, set, true);
    int iFrom = iStart + nIncluding;
    if (iFrom < len) {
      int nExcluding = Span(*this, iFrom, set, false);
      // Step over the whole delimiter, which may be a double-byte character.
      const char* delim = m_pszData + iFrom + nExcluding;
      const char* end = m_pszData + len;
      // When the token runs to the end there is no delimiter to measure, and the added 1 puts
      // iStart just past the length. The next call then falls through to the end case.
      iStart = iFrom + nExcluding + (delim < end ? Dbcs::CharLen(delim, end) : 1);
      return Mid(iFrom, nExcluding);
    }
  }
  // Reached when the cursor is at or past the end, or when nothing but delimiters was left.
  iStart = -1;
  return CString();
}

// ---------------------------------------------------------------------------
// Trimming and case

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::TrimLeft() { return StringOps::TrimLeft<Dbcs>(*this, StringOps::IsSpace<char>()); }
CString& CString::TrimRight() { return StringOps::TrimRight<Dbcs>(*this, StringOps::IsSpace<char>()); }

CString& CString::TrimLeft(char chTarget) {
  // Makes a one-character text so the set overload does the work. A chTarget of 0 makes that text
  // empty, and the string is left unchanged.
  char set[2] = {chTarget, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(char chTarget) {
  char set[2] = {chTarget, 0};
  return TrimRight(set);
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
  // An empty set trims nothing; it does not fall back to white space as the overload without
  // arguments does.
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  return StringOps::TrimLeft<Dbcs>(*this, CharSet(pszTargets));
}

CString& CString::TrimRight(LPCSTR pszTargets) {
  if (pszTargets == nullptr || *pszTargets == 0) return *this;
  return StringOps::TrimRight<Dbcs>(*this, CharSet(pszTargets));
}

CString& CString::MakeUpper() { return StringOps::ChangeCase<true, Dbcs>(*this); }
CString& CString::MakeLower() { return StringOps::ChangeCase<false, Dbcs>(*this); }

CString& CString::MakeReverse() {
  int len = GetLength();
  if (len < 2) return *this;
  // Built in a second string because writing the mirrored places in this one would overwrite
  // characters not yet read.
  CString out;
  char* d = out.GetBuffer(len);
  const char* s = m_pszData;
  const char* end = s + len;
  // Each character lands at its mirrored place; a double-byte pair keeps its order.
  for (const char* p = s; p < end;) {
    // For four bytes 'a', a pair, 'b': 'a' goes to offset 3, the pair to offset 1 and 'b' to
    // offset 0.
    int n = Dbcs::CharLen(p, end);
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
  // A missing or empty resource returns here, before the string is touched, so the old text stays.
  if (n <= 0) return FALSE;
  // In 256 bytes a cut text has length 255, or 254 if half a double-byte character was dropped. Up
  // to 253 is therefore complete.
  if (n < static_cast<int>(sizeof(small)) - 2) {
    SetString(small, n);
    return TRUE;
  }
  // Doubles the buffer from 1024 up to 0x20000 bytes until the text is clearly whole. The last
  // size is accepted whatever its length, which the limit on resource strings allows.
  for (int size = 1024; size <= 0x20000; size *= 2) {
    CString big;
    // GetBuffer gets size - 1 because the string block has room for the zero on top of its
    // capacity.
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
