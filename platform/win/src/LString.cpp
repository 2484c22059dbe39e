// The ANSI character helpers (CharNext, CharUpper, IsCharAlpha) and the lstr
// functions. Everything steps over double-byte characters whole.
#include <cstring>

#include "CodePageTable.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winnls.h"
#include "zwin/Dbcs.h"

namespace {

bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Length of the character at p in a code page with lead bytes (or none).
size_t StepAt(const char* p, UINT cp) {
  if (!zwin::IsDbcsCodePage(cp)) return 1;
  return size_t(zwin::CharLen(p, cp));
}

// Changes the ASCII letters of [p, p + n); double-byte characters stay as they are.
void MapCase(char* p, size_t n, bool upper) {
  for (size_t i = 0; i < n;) {
    auto c = static_cast<unsigned char>(p[i]);
    if (zwin::IsLeadByte(c, 950)) {
      i += 2;  // a lead byte at the very end has nothing to change either
      continue;
    }
    if (upper && IsAsciiLower(c)) p[i] = char(c - 32);
    if (!upper && IsAsciiUpper(c)) p[i] = char(c + 32);
    ++i;
  }
}

LPSTR CharCase(LPSTR lpsz, bool upper) {
  if (IS_INTRESOURCE(lpsz)) {  // one character in the low byte
    char c = char(reinterpret_cast<ULONG_PTR>(lpsz) & 0xFF);
    MapCase(&c, 1, upper);
    return reinterpret_cast<LPSTR>(ULONG_PTR(static_cast<unsigned char>(c)));
  }
  MapCase(lpsz, std::strlen(lpsz), upper);
  return lpsz;
}

// One sort element of the word sort: a class, then a weight inside it.
struct SortKey {
  int cls;  // 0 symbols, 1 digits, 2 letters, 3 everything else
  unsigned weight;
  bool upper;  // letter case, compared only when all else is equal
  size_t len;
};

SortKey KeyAt(const unsigned char* p) {
  unsigned char c = p[0];
  if (zwin::IsLeadByte(c, 950) && p[1]) return {3, unsigned(c) << 8 | p[1], false, 2};
  if (IsAsciiDigit(c)) return {1, c, false, 1};
  if (IsAsciiUpper(c)) return {2, unsigned(c + 32), true, 1};
  if (IsAsciiLower(c)) return {2, c, false, 1};
  if (c >= 0x80) return {3, c, false, 1};
  return {0, c, false, 1};
}

// Hyphens and apostrophes weigh almost nothing in a word sort ("co-op" sorts
// with "coop"); they only decide between otherwise equal strings.
bool IsIgnorable(unsigned char c) { return c == '-' || c == '\''; }

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int WordCompare(const char* a, const char* b, bool ignoreCase) {
  const auto* p = reinterpret_cast<const unsigned char*>(a);
  const auto* q = reinterpret_cast<const unsigned char*>(b);
  int caseOrder = 0;
  for (;;) {
    while (*p && IsIgnorable(*p)) ++p;
    while (*q && IsIgnorable(*q)) ++q;
    if (!*p || !*q) {
      if (*p || *q) return *p ? 1 : -1;
      break;
    }
    SortKey x = KeyAt(p), y = KeyAt(q);
    if (x.cls != y.cls) return x.cls < y.cls ? -1 : 1;
    if (x.weight != y.weight) return x.weight < y.weight ? -1 : 1;
    if (!caseOrder && x.upper != y.upper) caseOrder = x.upper ? 1 : -1;  // lowercase first
    p += x.len;
    q += y.len;
  }
  if (caseOrder && !ignoreCase) return caseOrder;
  // Equal but for the ignorable characters: fewer of them sorts first, then the
  // bytes decide, so that only identical strings (up to case, when ignored) are equal.
  auto countIgnorable = [](const char* s) {
    int n = 0;
    for (; *s; ++s) n += IsIgnorable(static_cast<unsigned char>(*s));
    return n;
  };
  int ia = countIgnorable(a), ib = countIgnorable(b);
  if (ia != ib) return ia < ib ? -1 : 1;
  if (ignoreCase) {
    for (p = reinterpret_cast<const unsigned char*>(a), q = reinterpret_cast<const unsigned char*>(b);; ++p, ++q) {
      unsigned char x = IsAsciiUpper(*p) ? *p + 32 : *p, y = IsAsciiUpper(*q) ? *q + 32 : *q;
      if (x != y) return x < y ? -1 : 1;
      if (!x) return 0;
    }
  }
  return Sign(std::strcmp(a, b));
}

}  // namespace

LPSTR CharNextA(LPCSTR lpsz) { return CharNextExA(CP_ACP, lpsz, 0); }

LPSTR CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent) { return CharPrevExA(CP_ACP, lpszStart, lpszCurrent, 0); }

LPSTR CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD dwFlags) {
  if (!lpCurrentChar) return nullptr;
  if (!*lpCurrentChar) return const_cast<LPSTR>(lpCurrentChar);
  UINT cp = zwin::ResolveCodePage(CodePage);
  return const_cast<LPSTR>(lpCurrentChar + StepAt(lpCurrentChar, cp));
}

LPSTR CharPrevExA(WORD CodePage, LPCSTR lpStart, LPCSTR lpCurrentChar, DWORD dwFlags) {
  if (!lpStart || !lpCurrentChar || lpCurrentChar <= lpStart) return const_cast<LPSTR>(lpStart);
  // A byte before the current one may be a trail byte (even 0x5C); only a scan
  // from the start knows where the characters begin.
  UINT cp = zwin::ResolveCodePage(CodePage);
  const char* p = lpStart;
  for (;;) {
    if (!*p) return const_cast<LPSTR>(p);  // current lies beyond the end
    const char* next = p + StepAt(p, cp);
    if (next >= lpCurrentChar) return const_cast<LPSTR>(p);
    p = next;
  }
}

LPSTR CharUpperA(LPSTR lpsz) { return lpsz ? CharCase(lpsz, true) : nullptr; }
LPSTR CharLowerA(LPSTR lpsz) { return lpsz ? CharCase(lpsz, false) : nullptr; }

DWORD CharUpperBuffA(LPSTR lpsz, DWORD cchLength) {
  if (!lpsz) return 0;
  MapCase(lpsz, cchLength, true);
  return cchLength;
}

DWORD CharLowerBuffA(LPSTR lpsz, DWORD cchLength) {
  if (!lpsz) return 0;
  MapCase(lpsz, cchLength, false);
  return cchLength;
}

BOOL IsCharAlphaA(CHAR ch) {
  auto c = static_cast<unsigned char>(ch);
  return IsAsciiUpper(c) || IsAsciiLower(c);
}
BOOL IsCharAlphaNumericA(CHAR ch) { return IsCharAlphaA(ch) || IsAsciiDigit(static_cast<unsigned char>(ch)); }
BOOL IsCharUpperA(CHAR ch) { return IsAsciiUpper(static_cast<unsigned char>(ch)); }
BOOL IsCharLowerA(CHAR ch) { return IsAsciiLower(static_cast<unsigned char>(ch)); }

int lstrlenA(LPCSTR lpString) { return lpString ? int(std::strlen(lpString)) : 0; }

LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  return std::strcpy(lpString1, lpString2);
}

LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  if (!lpString1 || !lpString2) return nullptr;
  if (iMaxLength <= 0) return lpString1;
  int i = 0;
  for (; i < iMaxLength - 1 && lpString2[i]; ++i) lpString1[i] = lpString2[i];
  lpString1[i] = '\0';
  return lpString1;
}

LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return nullptr;
  return std::strcat(lpString1, lpString2);
}

int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  // NULL sorts before every string, as on Windows.
  if (!lpString1 || !lpString2) return lpString1 ? 1 : lpString2 ? -1 : 0;
  return WordCompare(lpString1, lpString2, false);
}

int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  if (!lpString1 || !lpString2) return lpString1 ? 1 : lpString2 ? -1 : 0;
  return WordCompare(lpString1, lpString2, true);
}
