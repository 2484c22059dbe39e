/*
 * Binds generic-text names to narrow-character calls at compile time, by macro or by a thin inline
 * wrapper, and keeps no state of its own. Formatting, number parsing and whole-string copies go to
 * byte-wise runtime functions, while stepping, comparing, searching and case changes go to the
 * _mbs family. The wrappers share U and C, which only recast pointers on the way in and out.
 */
#pragma once
// Generic-text mappings for the program's multibyte build (TCHAR is char): the
// character-aware _tcs functions go to the MBCS runtime, with char* forms so
// that `_tcschr(pszText, '\\')` takes and gives char*.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "mbstring.h"
#include "windef.h"
#include "zwin/Crt.h"

#define __T(x) x
#define _T(x) __T(x)
#define _TEXT(x) __T(x)

typedef char _TCHAR;
typedef signed char _TSCHAR;
typedef unsigned char _TUCHAR;
typedef unsigned char _TXCHAR;
typedef int _TINT;
#define _TEOF EOF

// Byte-wise, the same in any code page.
#define _tcslen strlen
// A zero byte is never the second half of a double-byte character, so a plain byte copy stops in
// the right place.
#define _tcscpy strcpy
#define _tcscat strcat
#define _tcsdup _strdup
#define _tcstol strtol
#define _tcstoul strtoul
#define _tcstod strtod
#define _tcstoi64 _strtoi64
#define _tcstoui64 _strtoui64
#define _ttoi atoi
#define _ttol atol
#define _tstoi atoi
#define _tstol atol
#define _ttoi64 _atoi64
#define _tstoi64 _atoi64
#define _stprintf sprintf
#define _sntprintf _snprintf
#define _vstprintf vsprintf
#define _vsntprintf _vsnprintf
#define _tprintf printf
#define _ftprintf fprintf
#define _stscanf sscanf
#define _tcsftime strftime
#define _itot _itoa
#define _ltot _ltoa
#define _ultot _ultoa
#define _i64tot _i64toa
#define _ui64tot _ui64toa

// Character classes of the MBCS build; a char argument arrives sign-extended
// and then matches nothing, as on Windows.
#define _istdigit _ismbcdigit
#define _istspace _ismbcspace
#define _istalpha _ismbcalpha
#define _istalnum _ismbcalnum
#define _istupper _ismbcupper
#define _istlower _ismbclower
#define _totupper _mbctoupper
#define _totlower _mbctolower

namespace zwin::tchar_detail {
// The two overloads keep a const string const on the way in. C takes only a non-const pointer, so
// the searches rely on _mbs functions that return unsigned char* even for const input. Null stays
// null through both.
inline unsigned char* U(char* s) { return reinterpret_cast<unsigned char*>(s); }
inline const unsigned char* U(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
inline char* C(unsigned char* s) { return reinterpret_cast<char*>(s); }
}  // namespace zwin::tchar_detail

// Character counts and steps.
inline size_t _tcsclen(const char* s) { return _mbslen(zwin::tchar_detail::U(s)); }
inline char* _tcsinc(const char* p) { return zwin::tchar_detail::C(_mbsinc(zwin::tchar_detail::U(p))); }
// The start is needed because a trail byte can have the value of a lead byte, so p alone doesn't
// show where the previous character begins.
inline char* _tcsdec(const char* start, const char* p) {
  return zwin::tchar_detail::C(_mbsdec(zwin::tchar_detail::U(start), zwin::tchar_detail::U(p)));
}
inline char* _tcsninc(const char* s, size_t count) {
  return zwin::tchar_detail::C(_mbsninc(zwin::tchar_detail::U(s), count));
}
// A double-byte character comes back as one value, lead byte high: 0xA4 0x40 gives 0xA440.
inline unsigned int _tcsnextc(const char* s) { return _mbsnextc(zwin::tchar_detail::U(s)); }

// Comparisons: the n forms count TCHARs, that is bytes (the _tcsnc forms count characters).
inline int _tcscmp(const char* a, const char* b) { return _mbscmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b)); }
inline int _tcsicmp(const char* a, const char* b) { return _mbsicmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b)); }
inline int _tcsncmp(const char* a, const char* b, size_t n) {
  return _mbsnbcmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b), n);
}
inline int _tcsnicmp(const char* a, const char* b, size_t n) {
  return _mbsnbicmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b), n);
}
// Has the same signature as _tcsncmp, so swapping them still compiles; with n = 1 this one
// compares both bytes of a double-byte character.
inline int _tcsnccmp(const char* a, const char* b, size_t n) {
  return _mbsncmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b), n);
}
inline int _tcsncicmp(const char* a, const char* b, size_t n) {
  return _mbsnicmp(zwin::tchar_detail::U(a), zwin::tchar_detail::U(b), n);
}

// Copies: _tcsncpy counts bytes and never leaves half a character.
inline char* _tcsncpy(char* dest, const char* src, size_t n) {
  return zwin::tchar_detail::C(_mbsnbcpy(zwin::tchar_detail::U(dest), zwin::tchar_detail::U(src), n));
}
// Ten characters can fill 20 bytes, and no terminator is added when the source has n characters or
// more.
inline char* _tcsnccpy(char* dest, const char* src, size_t n) {
  return zwin::tchar_detail::C(_mbsncpy(zwin::tchar_detail::U(dest), zwin::tchar_detail::U(src), n));
}

// Searches.
inline char* _tcschr(const char* s, unsigned int c) {
  // In 0xA5 0x5C 0x5C a search for a backslash finds the third byte; strchr would stop at the
  // second, a trail byte.
  return zwin::tchar_detail::C(_mbschr(zwin::tchar_detail::U(s), c));
}
inline char* _tcsrchr(const char* s, unsigned int c) {
  return zwin::tchar_detail::C(_mbsrchr(zwin::tchar_detail::U(s), c));
}
inline char* _tcsstr(const char* s, const char* sub) {
  return zwin::tchar_detail::C(_mbsstr(zwin::tchar_detail::U(s), zwin::tchar_detail::U(sub)));
}
inline size_t _tcsspn(const char* s, const char* set) { return _mbsspn(zwin::tchar_detail::U(s), zwin::tchar_detail::U(set)); }
inline size_t _tcscspn(const char* s, const char* set) {
  return _mbscspn(zwin::tchar_detail::U(s), zwin::tchar_detail::U(set));
}
inline char* _tcspbrk(const char* s, const char* set) {
  return zwin::tchar_detail::C(_mbspbrk(zwin::tchar_detail::U(s), zwin::tchar_detail::U(set)));
}
// Writes terminators into s and remembers its place between calls: pass the string first, then
// null to continue.
inline char* _tcstok(char* s, const char* delim) {
  return zwin::tchar_detail::C(_mbstok(zwin::tchar_detail::U(s), zwin::tchar_detail::U(delim)));
}

// In place.
inline char* _tcsupr(char* s) { return zwin::tchar_detail::C(_mbsupr(zwin::tchar_detail::U(s))); }
inline char* _tcslwr(char* s) { return zwin::tchar_detail::C(_mbslwr(zwin::tchar_detail::U(s))); }
// Reverses by character, so 0xA4 0x40 0x41 becomes 0x41 0xA4 0x40 and the pair stays intact.
inline char* _tcsrev(char* s) { return zwin::tchar_detail::C(_mbsrev(zwin::tchar_detail::U(s))); }
