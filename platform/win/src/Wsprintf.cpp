// wsprintfA / wvsprintfA: the window manager's small formatter. It knows
// %c %C %d %i %u %x %X %s %S %p with the '-', '#' and '0' flags, width and
// precision and the h, l, I (pointer-sized), I32 and I64 sizes; no floating point, no '*'. Output stops
// at 1023 bytes plus the terminator, as the Windows buffer limit says.
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "winnls.h"

namespace {

// Formats into a caller's buffer that must have room for 1024 bytes. wvsprintfA reads each
// conversion into a Spec, fetches the argument at the size given, and passes it to PutInteger,
// PutString or PutWide, which end in PutField for padding. All bytes go through Out, which drops
// what exceeds the limit, so no other step checks the space left.
constexpr size_t kMaxOutput = 1024;  // bytes, terminator included

class Out {
 public:
  explicit Out(char* buf) : m_buf(buf) {}
  // One byte stays reserved, so finish() can write the terminator even when the output is full.
  bool full() const { return m_len >= kMaxOutput - 1; }
  void put(char c) {
    if (!full()) m_buf[m_len++] = c;
  }
  void put(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) put(s[i]);
  }
  void pad(char c, size_t n) {
    for (size_t i = 0; i < n; ++i) put(c);
  }
  int finish() {
    m_buf[m_len] = '\0';
    return int(m_len);
  }

 private:
  char* m_buf;
  size_t m_len = 0;
};

// One conversion's flags and sizes. hasPrecision separates "%.s", which prints nothing, from "%s",
// which prints the whole string.
struct Spec {
  bool left = false, alt = false, zero = false;
  size_t width = 0;
  bool hasPrecision = false;
  size_t precision = 0;
};

// Puts `body` padded to the width; `prefix` (sign, 0x) stays before zero padding.
void PutField(Out& out, const Spec& spec, const char* prefix, size_t prefixLen, const char* body, size_t bodyLen,
              bool zeroPadAllowed) {
  size_t len = prefixLen + bodyLen;
  size_t padLen = spec.width > len ? spec.width - len : 0;
  // '-' overrides '0'. "%#06x" with 255 has prefix "0x" and body "ff", so two zeros go between
  // them: 0x00ff.
  bool zeros = spec.zero && !spec.left && zeroPadAllowed;
  if (!spec.left && !zeros) out.pad(' ', padLen);
  out.put(prefix, prefixLen);
  if (zeros) out.pad('0', padLen);
  out.put(body, bodyLen);
  if (spec.left) out.pad(' ', padLen);
}

void PutInteger(Out& out, const Spec& spec, uint64_t magnitude, bool negative, unsigned base, bool upper) {
  // 64 bits need at most 20 decimal digits and precision is capped at 64, so 80 is enough.
  char digits[80];
  size_t n = 0;
  const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Runs at least once, so zero prints as "0" even with precision 0. Digits come out lowest first
  // and are reversed below.
  do {
    digits[n++] = set[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  size_t precision = spec.hasPrecision ? (spec.precision < 64 ? spec.precision : 64) : 0;
  while (n < precision) digits[n++] = '0';
  char body[80];
  for (size_t i = 0; i < n; ++i) body[i] = digits[n - 1 - i];
  char prefix[2];
  size_t prefixLen = 0;
  if (negative) prefix[prefixLen++] = '-';
  if (spec.alt && base == 16 && !(n == 1 && body[0] == '0')) {
    prefix[prefixLen++] = '0';
    prefix[prefixLen++] = upper ? 'X' : 'x';
  }
  // A precision turns zero padding off: "%06.3d" with 5 gives three spaces and 005.
  PutField(out, spec, prefix, prefixLen, body, n, !spec.hasPrecision);
}

void PutString(Out& out, const Spec& spec, const char* s, size_t len) {
  if (spec.hasPrecision && spec.precision < len) len = spec.precision;
  PutField(out, spec, "", 0, s, len, true);
}

// A wide string in the ANSI code page; the precision has already cut the characters.
void PutWide(Out& out, Spec spec, const wchar_t* w, size_t wlen) {
  // PutString would apply the precision to bytes: "%.2S" with two double-byte characters would
  // lose the second.
  spec.hasPrecision = false;
  char buf[kMaxOutput * 2];
  int n = wlen ? WideCharToMultiByte(CP_ACP, 0, w, int(wlen), buf, sizeof(buf), nullptr, nullptr) : 0;
  if (n <= 0 && wlen) {
    // Longer than any output could hold: convert what the limit can use.
    size_t part = wlen < kMaxOutput ? wlen : kMaxOutput;
    // 1024 characters of two bytes each just fill the buffer.
    n = WideCharToMultiByte(CP_ACP, 0, w, int(part), buf, sizeof(buf), nullptr, nullptr);
    if (n < 0) n = 0;
  }
  PutString(out, spec, buf, size_t(n));
}

}  // namespace

int wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist) {
  if (!lpOut) return 0;
  Out out(lpOut);
  if (!lpFmt) return out.finish();
  va_list ap;
  // Arguments are read from a copy, which the va_end below closes.
  va_copy(ap, arglist);
  const char* f = lpFmt;
  while (*f && !out.full()) {
    if (*f != '%') {
      out.put(*f++);
      continue;
    }
    ++f;
    Spec spec;
    for (;; ++f) {
      if (*f == '-')
        spec.left = true;
      else if (*f == '#')
        spec.alt = true;
      else if (*f == '0')
        spec.zero = true;
      else
        break;
    }
    // Digits are ignored once the value reaches 10000, so it cannot overflow: 123456 is read as
    // 12345.
    for (; *f >= '0' && *f <= '9'; ++f) spec.width = spec.width < 10000 ? spec.width * 10 + (*f - '0') : spec.width;
    if (*f == '.') {
      spec.hasPrecision = true;
      for (++f; *f >= '0' && *f <= '9'; ++f)
        spec.precision = spec.precision < 10000 ? spec.precision * 10 + (*f - '0') : spec.precision;
    }
    enum { kDefault, kShort, kLong, kWide64 } size = kDefault;
    if (*f == 'h') {
      size = kShort, ++f;
    } else if (*f == 'l') {
      size = kLong, ++f;
      // 'l' reads 32 bits, "ll" 64; a 64-bit argument passed with a single 'l' is read as an int.
      if (*f == 'l') size = kWide64, ++f;
    } else if (f[0] == 'I' && f[1] == '6' && f[2] == '4') {
      // I64 and I32 are tested before the bare I, which would otherwise leave their digits as the
      // conversion type.
      size = kWide64, f += 3;
    } else if (f[0] == 'I' && f[1] == '3' && f[2] == '2') {
      size = kLong, f += 3;
    } else if (f[0] == 'I') {
      size = kWide64, ++f;  // pointer-sized: 64 bits here
    }
    char type = *f;
    // A format ending inside a conversion prints nothing for it.
    if (!type) break;
    ++f;
    switch (type) {
      case 'd':
      case 'i': {
        int64_t v = size == kWide64 ? va_arg(ap, long long) : int64_t(va_arg(ap, int));
        // Only the low 16 bits count: 70000 with "%hd" prints 4464.
        if (size == kShort) v = short(v);
        // Negating as unsigned also holds for the smallest 64-bit value, which has no positive
        // counterpart.
        uint64_t mag = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
        PutInteger(out, spec, mag, v < 0, 10, false);
        break;
      }
      case 'u':
      case 'x':
      case 'X': {
        uint64_t v = size == kWide64 ? uint64_t(va_arg(ap, unsigned long long)) : uint64_t(va_arg(ap, unsigned));
        if (size == kShort) v = static_cast<unsigned short>(v);
        PutInteger(out, spec, v, false, type == 'u' ? 10 : 16, type == 'X');
        break;
      }
      case 'p': {
        Spec p = spec;
        p.hasPrecision = true;
        // Two hex digits per byte: with 8-byte pointers, 0x1234 prints as 0000000000001234.
        p.precision = sizeof(void*) * 2;
        PutInteger(out, p, uint64_t(reinterpret_cast<uintptr_t>(va_arg(ap, void*))), false, 16, true);
        break;
      }
      case 'c':
      case 'C': {
        int v = va_arg(ap, int);
        if ((type == 'C' && size != kShort) || (type == 'c' && size == kLong)) {
          wchar_t w = wchar_t(v);
          if (w)
            PutWide(out, spec, &w, 1);
          else
            PutString(out, spec, "", 0);
        } else {
          char c = char(v);
          PutString(out, spec, &c, 1);
        }
        break;
      }
      case 's':
      case 'S': {
        if ((type == 'S' && size != kShort) || (type == 's' && size == kLong)) {
          const wchar_t* w = va_arg(ap, const wchar_t*);
          if (!w) {
            PutString(out, spec, "(null)", 6);
          } else {
            size_t wlen = std::wcslen(w);
            if (spec.hasPrecision && spec.precision < wlen) wlen = spec.precision;
            PutWide(out, spec, w, wlen);
          }
        } else {
          const char* s = va_arg(ap, const char*);
          if (!s) s = "(null)";
          // With a precision, no byte beyond it is read, so the string needs no terminator within
          // that length.
          size_t len = spec.hasPrecision ? strnlen(s, spec.precision) : std::strlen(s);
          PutString(out, spec, s, len);
        }
        break;
      }
      default:
        out.put(type);  // "%%" and anything it does not know
        break;
    }
  }
  va_end(ap);
  return out.finish();
}

int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...) {
  va_list ap;
  va_start(ap, lpFmt);
  int n = wvsprintfA(lpOut, lpFmt, ap);
  va_end(ap);
  return n;
}
