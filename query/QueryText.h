#pragma once
// Fixed-size texts of the trading proxy's records, as the query views read
// and fill them.
#include <afx.h>

#include <cstring>
#include <string>

// The text of a fixed field (up to its first NUL).
inline CString QueryFieldText(const char* p, size_t n) { return CString(p, static_cast<int>(strnlen(p, n))); }

// Copies a text into a fixed field, always NUL-ended.
template <size_t N>
void QueryPutText(char (&dst)[N], LPCSTR src) {
  std::strncpy(dst, src ? src : "", N - 1);
  dst[N - 1] = 0;
}

// Clears a record that held a password, so that no copy of it stays.
inline void QueryWipe(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) b[i] = 0;
}

// Bytes as lower-case hex text, and back (the views' kept answers).
inline CString QueryHexText(const void* p, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  CString s;
  char* out = s.GetBuffer(static_cast<int>(n * 2));
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = static_cast<const unsigned char*>(p)[i];
    out[2 * i] = kHex[b >> 4];
    out[2 * i + 1] = kHex[b & 15];
  }
  s.ReleaseBuffer(static_cast<int>(n * 2));
  return s;
}
inline std::string QueryHexBytes(LPCSTR hex) {
  std::string out;
  auto v = [](char c) { return c >= 'a' ? c - 'a' + 10 : c - '0'; };
  for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) out += static_cast<char>(v(hex[i]) << 4 | v(hex[i + 1]));
  return out;
}
