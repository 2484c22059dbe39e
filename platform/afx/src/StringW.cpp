// CStringW: wide text for the few places that need it.
#include "StringOps.h"

#include <climits>

namespace {
using zafx::StringOps;
// Every wchar_t counts as one character here, so the searches never have to check for a trail byte
// or walk from the start.
typedef StringOps::Wide Wide;
}  // namespace

CStringW::CStringW(LPCWSTR lpsz) { SetString(lpsz); }

CStringW::CStringW(LPCWSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  SetString(lpch, nLength);
}

// A repeat count of zero or less leaves the string empty, where a negative length in the
// constructor above throws.
CStringW::CStringW(wchar_t ch, int nRepeat) { StringOps::SetRepeat(*this, ch, nRepeat); }

CStringW::CStringW(LPCSTR lpsz) {
  if (lpsz) zafx::MultiToWide(lpsz, -1, CP_ACP, *this);
}

CStringW::CStringW(LPCSTR lpch, int nLength) {
  if (nLength < 0) zafx::ThrowInvalidArg("string length");
  // Zero length skips the conversion, so lpch may then be null.
  if (nLength > 0) zafx::MultiToWide(lpch, nLength, CP_ACP, *this);
}

CStringW::CStringW(const CString& str) { zafx::MultiToWide(str, str.GetLength(), CP_ACP, *this); }

CStringW& CStringW::operator=(LPCWSTR lpsz) {
  SetString(lpsz);
  return *this;
}

CStringW& CStringW::operator=(wchar_t ch) {
  StringOps::SetChar(*this, ch);
  return *this;
}

// The text is converted into a temporary and then moved in, so a conversion that throws leaves the
// old text in place.
CStringW& CStringW::operator=(LPCSTR lpsz) { return StringOps::AssignFrom(*this, lpsz); }
CStringW& CStringW::operator=(const CString& str) { return StringOps::AssignFrom(*this, str); }

CStringW operator+(const CStringW& s1, const CStringW& s2) { return StringOps::Plus(s1, s2); }
CStringW operator+(const CStringW& s1, LPCWSTR s2) { return StringOps::Plus(s1, s2); }
CStringW operator+(LPCWSTR s1, const CStringW& s2) { return StringOps::Plus(s1, s2); }
// A zero character is appended like any other and adds one to the length, whereas assigning one
// empties the string.
CStringW operator+(const CStringW& s1, wchar_t ch) {
  return StringOps::Concat<CStringW>(s1, s1.GetLength(), &ch, 1);
}

// Lengths are compared first and then all units, so text after an embedded zero counts; Compare
// stops at the first zero.
bool operator==(const CStringW& s1, const CStringW& s2) { return StringOps::Equal(s1, s2); }

int CStringW::Compare(LPCWSTR lpsz) const { return StringOps::Compare(*this, lpsz); }
int CStringW::CompareNoCase(LPCWSTR lpsz) const { return StringOps::CompareNoCase<Wide>(m_pszData, lpsz); }

int CStringW::Find(wchar_t ch, int iStart) const {
  return StringOps::FindChar<Wide>(m_pszData, GetLength(), ch, iStart);
}

// A start equal to the length is accepted here, and an empty lpszSub is then found at that index;
// the character search returns -1 for the same start.
int CStringW::Find(LPCWSTR lpszSub, int iStart) const {
  return StringOps::FindText<Wide>(m_pszData, GetLength(), lpszSub, iStart);
}

int CStringW::ReverseFind(wchar_t ch) const { return StringOps::ReverseFindChar<Wide>(m_pszData, GetLength(), ch); }

int CStringW::Replace(wchar_t chOld, wchar_t chNew) { return StringOps::ReplaceChar<Wide>(*this, chOld, chNew); }
// Matches do not overlap: replacing "aa" with "b" in "aaa" gives "ba" and returns 1. A null or
// empty lpszOld changes nothing, and a null lpszNew deletes the matches.
int CStringW::Replace(LPCWSTR lpszOld, LPCWSTR lpszNew) {
  return StringOps::ReplaceText<Wide>(*this, lpszOld, lpszNew);
}
int CStringW::Remove(wchar_t ch) { return StringOps::Remove<Wide>(*this, ch); }
// The index is clamped and the new length returned: inserting "X" at 9 into "abc" gives "abcX" and
// 4.
int CStringW::Insert(int iIndex, LPCWSTR psz) { return StringOps::Insert(*this, iIndex, psz); }
int CStringW::Delete(int iIndex, int nCount) { return StringOps::Delete(*this, iIndex, nCount); }

CStringW CStringW::Left(int nCount) const { return StringOps::Left(*this, nCount); }
CStringW CStringW::Mid(int iFirst) const { return StringOps::Mid(*this, iFirst, INT_MAX); }
CStringW CStringW::Mid(int iFirst, int nCount) const { return StringOps::Mid(*this, iFirst, nCount); }
CStringW CStringW::Right(int nCount) const { return StringOps::Right(*this, nCount); }

// Trimming the right end first leaves less text for TrimLeft to move down.
CStringW& CStringW::Trim() { return TrimRight().TrimLeft(); }
CStringW& CStringW::TrimLeft() { return StringOps::TrimLeft<Wide>(*this, StringOps::IsSpace<wchar_t>()); }
CStringW& CStringW::TrimRight() { return StringOps::TrimRight<Wide>(*this, StringOps::IsSpace<wchar_t>()); }
// The block is prepared for writing only at the first letter that changes, so text already in
// upper case is left untouched.
CStringW& CStringW::MakeUpper() { return StringOps::ChangeCase<true, Wide>(*this); }
CStringW& CStringW::MakeLower() { return StringOps::ChangeCase<false, Wide>(*this); }
