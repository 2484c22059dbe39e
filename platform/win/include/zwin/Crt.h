#pragma once
// The Microsoft C runtime functions the code calls that glibc lacks (_stricmp,
// _snprintf, _itoa, the _s forms, _splitpath, ...), with the runtime's own
// semantics. The printf family here also understands the runtime's size
// prefixes (%I64d, %I32u, %Iu) and %hs/%hc.
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "../windef.h"

#ifndef __int64
#define __int64 long long
#endif

typedef int errno_t;
#define _TRUNCATE ((size_t)-1)
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

// ASCII case folding, to lowercase; the difference of the first folded bytes.
int _stricmp(const char* string1, const char* string2);
int _strnicmp(const char* string1, const char* string2, size_t count);
inline int stricmp(const char* string1, const char* string2) { return _stricmp(string1, string2); }
inline int strnicmp(const char* string1, const char* string2, size_t count) {
  return _strnicmp(string1, string2, count);
}
// malloc'd copy; free() it.
char* _strdup(const char* strSource);

// When the output needs count bytes or more, count bytes are written with no
// terminator; the answer is count when it fitted exactly, else -1.
int _snprintf(char* buffer, size_t count, const char* format, ...);
int _vsnprintf(char* buffer, size_t count, const char* format, va_list argptr);
// At most count characters (or what fits, for _TRUNCATE) and always a
// terminator; -1 when truncated. Output too long for the buffer without
// _TRUNCATE: empty buffer, errno ERANGE, -1.
int _snprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, ...);
int _vsnprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, va_list argptr);
int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...);
int vsprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, va_list argptr);

// 0, or EINVAL/ERANGE with the destination emptied (STRUNCATE for _TRUNCATE cuts).
errno_t strcpy_s(char* dest, size_t destsz, const char* src);
errno_t strncpy_s(char* dest, size_t destsz, const char* src, size_t count);
errno_t strcat_s(char* dest, size_t destsz, const char* src);
errno_t strncat_s(char* dest, size_t destsz, const char* src, size_t count);
errno_t memcpy_s(void* dest, size_t destsz, const void* src, size_t count);

// Radix 2..36, lowercase digits; only radix 10 shows a minus sign, other radixes
// show the two's complement of the value's own width.
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);
char* _i64toa(long long value, char* buffer, int radix);
char* _ui64toa(unsigned long long value, char* buffer, int radix);
errno_t _itoa_s(int value, char* buffer, size_t size, int radix);
long long _atoi64(const char* str);
long long _strtoi64(const char* str, char** endptr, int base);
unsigned long long _strtoui64(const char* str, char** endptr, int base);

// In place, ASCII letters only; double-byte characters of the ANSI code page are left whole.
char* _strupr(char* str);
char* _strlwr(char* str);
char* _strrev(char* str);  // bytes, as the runtime does

// Path parts in the multibyte code page: a trail byte 0x5C is not a separator.
// Any output may be NULL. A part too long for its _MAX_ size empties all outputs
// (errno ERANGE).
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Adds the drive's colon, a backslash after the folder and the dot before the
// extension where missing. A result longer than _MAX_PATH - 1 gives "" (errno ERANGE).
void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);

namespace zwin {
template <class T, size_t N>
char (*CountOfHelper(T (&)[N]))[N];
}  // namespace zwin
// Arrays only: a pointer does not compile.
#define _countof(array) (sizeof(*::zwin::CountOfHelper(array)))

// The runtime's array forms take the size from the array.
template <size_t N>
inline errno_t strcpy_s(char (&dest)[N], const char* src) {
  return strcpy_s(dest, N, src);
}
template <size_t N>
inline errno_t strncpy_s(char (&dest)[N], const char* src, size_t count) {
  return strncpy_s(dest, N, src, count);
}
template <size_t N>
inline errno_t strcat_s(char (&dest)[N], const char* src) {
  return strcat_s(dest, N, src);
}
template <size_t N>
inline errno_t strncat_s(char (&dest)[N], const char* src, size_t count) {
  return strncat_s(dest, N, src, count);
}
template <size_t N>
inline errno_t _itoa_s(int value, char (&buffer)[N], int radix) {
  return _itoa_s(value, buffer, N, radix);
}
template <size_t N>
inline int vsprintf_s(char (&buffer)[N], const char* format, va_list argptr) {
  return vsprintf_s(buffer, N, format, argptr);
}
template <size_t N>
inline int sprintf_s(char (&buffer)[N], const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsprintf_s(buffer, N, format, ap);
  va_end(ap);
  return n;
}
template <size_t N>
inline int _vsnprintf_s(char (&buffer)[N], size_t count, const char* format, va_list argptr) {
  return _vsnprintf_s(buffer, N, count, format, argptr);
}
template <size_t N>
inline int _snprintf_s(char (&buffer)[N], size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = _vsnprintf_s(buffer, N, count, format, ap);
  va_end(ap);
  return n;
}
