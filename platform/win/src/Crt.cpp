// The runtime's string functions that glibc lacks: case-blind comparison,
// the bounded copies of the _s family, number formatting and case mapping.
#include <cstdint>
#include <utility>

#include "zwin/Crt.h"
#include "zwin/Dbcs.h"

namespace {

// Folds ASCII only, whatever the locale. Taking an unsigned char keeps bytes from 0x80 up positive
// and unchanged.
int FoldLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

errno_t Fail(errno_t code, char* dest = nullptr, size_t destsz = 0) {
  if (dest && destsz > 0) dest[0] = '\0';
  errno = code;
  return code;
}

// Digits of `magnitude` in `radix` (2..36) with an optional minus sign.
size_t ToText(unsigned long long magnitude, bool negative, int radix, char* out) {
  // The longest case is 64 binary digits of a 64-bit value.
  char digits[72];
  size_t n = 0;
  // Digits come out lowest first and are copied back in reverse below. Testing at the end of the
  // loop makes 0 print as "0".
  do {
    unsigned d = unsigned(magnitude % unsigned(radix));
    digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
    magnitude /= unsigned(radix);
  } while (magnitude);
  size_t len = 0;
  if (negative) out[len++] = '-';
  while (n) out[len++] = digits[--n];
  out[len] = '\0';
  return len;
}

bool GoodRadix(int radix) { return radix >= 2 && radix <= 36; }

// Radix 10 prints a sign and magnitude from value; other radixes print the bit pattern in
// asUnsigned. So _itoa of -1 gives "-1" in radix 10 and "ffffffff" in radix 16.
char* Signed(long long value, unsigned long long asUnsigned, char* buffer, int radix) {
  if (!buffer) {
    errno = EINVAL;
    return nullptr;
  }
  if (!GoodRadix(radix)) {
    // The buffer's real size is unknown here; 1 claims just enough room for the terminator.
    Fail(EINVAL, buffer, 1);
    return buffer;
  }
  // Subtracting from 0ULL gives the magnitude of even the lowest long long, 9223372036854775808,
  // where negating value itself would overflow.
  if (radix == 10 && value < 0)
    ToText(0ULL - static_cast<unsigned long long>(value), true, radix, buffer);
  else
    ToText(asUnsigned, false, radix, buffer);
  return buffer;
}

void MapCase(char* str, bool upper) {
  for (char* p = str; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (zwin::IsLeadByte(c, 950)) {
      // A lead byte at the very end has no trail byte; stepping on would skip the terminator.
      if (!p[1]) break;
      ++p;  // the trail byte may look like an ASCII letter
      continue;
    }
    if (upper && c >= 'a' && c <= 'z') *p = char(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') *p = char(c + 32);
  }
}

}  // namespace

int _stricmp(const char* string1, const char* string2) {
  if (!string1 || !string2) {
    errno = EINVAL;
    return 0x7fffffff;  // _NLSCMPERROR
  }
  const auto* a = reinterpret_cast<const unsigned char*>(string1);
  const auto* b = reinterpret_cast<const unsigned char*>(string2);
  int x, y;
  // Stops at the first difference or when both strings end. "ab" against "abc" ends with 0 - 'c',
  // which is -99.
  do {
    x = FoldLower(*a++);
    y = FoldLower(*b++);
  } while (x && x == y);
  return x - y;
}

int _strnicmp(const char* string1, const char* string2, size_t count) {
  // Tested before the pointers, so null strings compare equal for a count of 0. It also keeps
  // --count below from wrapping.
  if (!count) return 0;
  if (!string1 || !string2) {
    errno = EINVAL;
    return 0x7fffffff;
  }
  const auto* a = reinterpret_cast<const unsigned char*>(string1);
  const auto* b = reinterpret_cast<const unsigned char*>(string2);
  int x, y;
  do {
    x = FoldLower(*a++);
    y = FoldLower(*b++);
  } while (--count && x && x == y);
  return x - y;
}

// The copy comes from malloc, so the caller releases it with free; the result is null when memory
// runs out.
char* _strdup(const char* strSource) {
  if (!strSource) return nullptr;
  size_t n = std::strlen(strSource) + 1;
  auto* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, strSource, n);
  return copy;
}

errno_t strcpy_s(char* dest, size_t destsz, const char* src) {
  if (!dest || destsz == 0) return Fail(EINVAL);
  if (!src) return Fail(EINVAL, dest, destsz);
  // Reads at most destsz bytes of src. With destsz 4, "abc" gives 3 and fits with its terminator,
  // while "abcd" gives 4 and fails with dest emptied.
  size_t n = strnlen(src, destsz);
  if (n == destsz) return Fail(ERANGE, dest, destsz);
  std::memcpy(dest, src, n + 1);
  return 0;
}

errno_t strncpy_s(char* dest, size_t destsz, const char* src, size_t count) {
  // A null dest is accepted when there is nothing to copy; a non-null dest of size 0 is an error.
  if (!dest || destsz == 0) return count == 0 && !dest ? 0 : Fail(EINVAL);
  if (!src) return count == 0 ? (dest[0] = '\0', 0) : Fail(EINVAL, dest, destsz);
  // Truncation keeps what fits and leaves errno alone: "abcdef" into 4 bytes stores "abc" and
  // returns STRUNCATE.
  if (count == _TRUNCATE) {
    size_t n = strnlen(src, destsz);
    bool cut = n == destsz;
    if (cut) n = destsz - 1;
    std::memcpy(dest, src, n);
    dest[n] = '\0';
    return cut ? STRUNCATE : 0;
  }
  // src needs no terminator within its first count bytes. Count 3 of "abcdef" fits 4 bytes and
  // returns 0, count 4 gives ERANGE.
  size_t n = strnlen(src, count);
  if (n >= destsz) return Fail(ERANGE, dest, destsz);
  std::memcpy(dest, src, n);
  dest[n] = '\0';
  return 0;
}

errno_t strcat_s(char* dest, size_t destsz, const char* src) {
  if (!dest || destsz == 0) return Fail(EINVAL);
  if (!src) return Fail(EINVAL, dest, destsz);
  size_t have = strnlen(dest, destsz);
  if (have == destsz) return Fail(EINVAL, dest, destsz);  // dest was not terminated
  size_t n = std::strlen(src);
  // One byte must stay for the terminator: 2 present plus 3 new fit a size of 6 but not 5.
  if (have + n >= destsz) return Fail(ERANGE, dest, destsz);
  std::memcpy(dest + have, src, n + 1);
  return 0;
}

errno_t strncat_s(char* dest, size_t destsz, const char* src, size_t count) {
  if (!dest || destsz == 0) return Fail(EINVAL);
  if (!src) return count == 0 ? 0 : Fail(EINVAL, dest, destsz);
  size_t have = strnlen(dest, destsz);
  if (have == destsz) return Fail(EINVAL, dest, destsz);
  // Cannot go below zero, because have is less than destsz here. Looking at room + 1 characters is
  // then enough to detect a cut.
  size_t room = destsz - have - 1;
  if (count == _TRUNCATE) {
    size_t n = strnlen(src, room + 1);
    bool cut = n > room;
    if (cut) n = room;
    std::memcpy(dest + have, src, n);
    dest[have + n] = '\0';
    return cut ? STRUNCATE : 0;
  }
  size_t n = strnlen(src, count);
  if (n > room) return Fail(ERANGE, dest, destsz);
  std::memcpy(dest + have, src, n);
  dest[have + n] = '\0';
  return 0;
}

errno_t memcpy_s(void* dest, size_t destsz, const void* src, size_t count) {
  if (count == 0) return 0;
  if (!dest) return Fail(EINVAL);
  // A failed copy clears the whole destination, so no old bytes are left to be taken for the
  // result.
  if (!src || destsz < count) {
    std::memset(dest, 0, destsz);
    return Fail(src ? ERANGE : EINVAL);
  }
  std::memcpy(dest, src, count);
  return 0;
}

// uint32_t keeps the pattern 32 bits wide; widening a negative int directly would print 16 hex
// digits instead of 8.
char* _itoa(int value, char* buffer, int radix) { return Signed(value, uint32_t(value), buffer, radix); }
char* _ltoa(LONG value, char* buffer, int radix) { return Signed(value, uint32_t(value), buffer, radix); }
char* _ultoa(ULONG value, char* buffer, int radix) { return Signed(0, value, buffer, radix); }
char* _i64toa(long long value, char* buffer, int radix) {
  return Signed(value, static_cast<unsigned long long>(value), buffer, radix);
}
char* _ui64toa(unsigned long long value, char* buffer, int radix) { return Signed(0, value, buffer, radix); }

errno_t _itoa_s(int value, char* buffer, size_t size, int radix) {
  if (!buffer || size == 0) return Fail(EINVAL);
  if (!GoodRadix(radix)) return Fail(EINVAL, buffer, size);
  // Formatted aside first, so the length is known before the caller's buffer is touched. "-123"
  // needs a size of 5.
  char text[72];
  bool negative = radix == 10 && value < 0;
  size_t len = ToText(negative ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value)) : uint32_t(value),
                      negative, radix, text);
  if (len + 1 > size) return Fail(ERANGE, buffer, size);
  std::memcpy(buffer, text, len + 1);
  return 0;
}

long long _atoi64(const char* str) {
  if (!str) {
    errno = EINVAL;
    return 0;
  }
  // Values out of range are clamped to the long long limits, with errno set to ERANGE.
  return std::strtoll(str, nullptr, 10);
}

long long _strtoi64(const char* str, char** endptr, int base) { return std::strtoll(str, endptr, base); }
unsigned long long _strtoui64(const char* str, char** endptr, int base) { return std::strtoull(str, endptr, base); }

char* _strupr(char* str) {
  if (!str) {
    errno = EINVAL;
    return nullptr;
  }
  MapCase(str, true);
  return str;
}

char* _strlwr(char* str) {
  if (!str) {
    errno = EINVAL;
    return nullptr;
  }
  MapCase(str, false);
  return str;
}

char* _strrev(char* str) {
  if (!str) return nullptr;
  size_t n = std::strlen(str);
  // Written as a sum so that n = 0 does not wrap. For n = 5 it swaps at i = 0 and 1 and leaves the
  // middle byte.
  for (size_t i = 0; i + 1 < n - i; ++i) std::swap(str[i], str[n - 1 - i]);
  return str;
}
