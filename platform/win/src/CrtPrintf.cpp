// The runtime's bounded printf forms on glibc's vsnprintf. The runtime's size
// prefixes are rewritten first: glibc would take the 'I' of %I64d for a flag.
#include <cstdio>
#include <string>

#include "zwin/Crt.h"

namespace {

// A cheap filter that may also fire on plain text such as "Item"; Rewrite then copies that text
// unchanged.
bool NeedsRewrite(const char* format) { return std::strchr(format, 'I') || std::strchr(format, 'h'); }

// %I64 -> %ll, %I32 -> %, %I -> %z, %hs/%hS -> %s, %hc/%hC -> %c.
std::string Rewrite(const char* f) {
  std::string out;
  while (*f) {
    if (*f != '%') {
      out += *f++;
      continue;
    }
    out += *f++;
    // An escaped percent is copied as a pair, so that its second half does not start a new
    // conversion.
    if (*f == '%') {
      out += *f++;
      continue;
    }
    while (*f && std::strchr("-+ #0123456789.*", *f)) out += *f++;
    // The longer prefixes are tested before the bare I. "%-8I64d" becomes "%-8lld" and "%Iu"
    // becomes "%zu"; "%hd" matches no branch and passes through as it is.
    if (f[0] == 'I' && f[1] == '6' && f[2] == '4') {
      out += "ll";
      f += 3;
    } else if (f[0] == 'I' && f[1] == '3' && f[2] == '2') {
      f += 3;
    } else if (f[0] == 'I') {
      out += 'z';
      f += 1;
    } else if (f[0] == 'h' && f[1] && std::strchr("sScC", f[1])) {
      // The non-zero test on f[1] above matters because strchr also finds the terminator; a format
      // ending in "%h" would otherwise be read past its end.
      out += char(f[1] == 'S' || f[1] == 's' ? 's' : 'c');
      f += 2;
    }
  }
  return out;
}

// The whole output in `out`; the length, or -1 for a bad format or argument.
int FormatAll(std::string& out, const char* format, va_list ap) {
  std::string rewritten;
  if (NeedsRewrite(format)) {
    rewritten = Rewrite(format);
    format = rewritten.c_str();
  }
  char small[512];
  va_list copy;
  // vsnprintf uses up the list it is given, so each pass gets its own copy of ap.
  va_copy(copy, ap);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::vsnprintf(small, sizeof(small), format, copy);
  va_end(copy);
  if (n < 0) return -1;
  // Output of up to 511 characters is complete after the first pass; anything longer is formatted
  // again into a string of the exact size.
  if (size_t(n) < sizeof(small)) {
    out.assign(small, size_t(n));
    return n;
  }
  // The extra byte holds the terminator and is cut off again after the second pass.
  out.resize(size_t(n) + 1);
  va_copy(copy, ap);
  std::vsnprintf(out.data(), out.size(), format, copy);
  va_end(copy);
#pragma GCC diagnostic pop
  out.resize(size_t(n));
  return n;
}

int Invalid(char* buffer, size_t size) {
  if (buffer && size > 0) buffer[0] = '\0';
  errno = EINVAL;
  return -1;
}

}  // namespace

// For "hello", count 6 stores the text with its terminator and returns 5, count 5 stores it
// without one and returns 5, and count 4 stores "hell" and returns -1.
int _vsnprintf(char* buffer, size_t count, const char* format, va_list argptr) {
  if (!format || (!buffer && count > 0)) {
    errno = EINVAL;
    return -1;
  }
  std::string out;
  int n = FormatAll(out, format, argptr);
  if (n < 0) return -1;
  if (!buffer) return n;  // count 0: the length it needs
  if (size_t(n) < count) {
    std::memcpy(buffer, out.c_str(), size_t(n) + 1);
    return n;
  }
  std::memcpy(buffer, out.data(), count);  // no terminator, as the runtime does
  return size_t(n) == count ? n : -1;
}

int _snprintf(char* buffer, size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = _vsnprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

int _vsnprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, va_list argptr) {
  if (!buffer || sizeOfBuffer == 0 || !format) return Invalid(buffer, sizeOfBuffer);
  std::string out;
  int n = FormatAll(out, format, argptr);
  if (n < 0) return Invalid(buffer, sizeOfBuffer);
  size_t len = size_t(n);
  // For "hello" in a 4-byte buffer, _TRUNCATE stores "hel" and count 2 stores "he", both returning
  // -1 with errno untouched. Count 10 promises more than the buffer holds, so the buffer is
  // emptied and errno is ERANGE.
  size_t limit;  // characters that may be stored
  if (count == _TRUNCATE) {
    limit = sizeOfBuffer - 1;
  } else if (count < sizeOfBuffer) {
    limit = count;
  } else if (len < sizeOfBuffer) {
    limit = len;
  } else {
    buffer[0] = '\0';
    errno = ERANGE;
    return -1;
  }
  size_t stored = len < limit ? len : limit;
  std::memcpy(buffer, out.data(), stored);
  buffer[stored] = '\0';
  return stored == len ? n : -1;
}

int _snprintf_s(char* buffer, size_t sizeOfBuffer, size_t count, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = _vsnprintf_s(buffer, sizeOfBuffer, count, format, ap);
  va_end(ap);
  return n;
}

int vsprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, va_list argptr) {
  if (!buffer || sizeOfBuffer == 0 || !format) return Invalid(buffer, sizeOfBuffer);
  std::string out;
  int n = FormatAll(out, format, argptr);
  if (n < 0) return Invalid(buffer, sizeOfBuffer);
  // There is no truncation in this form: the text fits with its terminator or the buffer is left
  // empty.
  if (size_t(n) >= sizeOfBuffer) {
    buffer[0] = '\0';
    errno = ERANGE;
    return -1;
  }
  std::memcpy(buffer, out.c_str(), size_t(n) + 1);
  return n;
}

int sprintf_s(char* buffer, size_t sizeOfBuffer, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = vsprintf_s(buffer, sizeOfBuffer, format, ap);
  va_end(ap);
  return n;
}
