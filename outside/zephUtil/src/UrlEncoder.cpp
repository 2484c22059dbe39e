/*
 * Percent-encodes text for URLs and decodes it again. Both calls return a new[] array that the
 * caller must release with delete[], or null for null input.
 */
#include "UrlEncoder.h"

#include <cstring>

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

char* CUrlEncoder::Encode(LPCSTR lpszText) {
  if (!lpszText) return nullptr;
  static const char kHex[] = "0123456789ABCDEF";
  const size_t n = std::strlen(lpszText);
  // Worst case is three characters per byte: "a b" becomes "a%20b".
  char* out = new char[n * 3 + 1];
  char* q = out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p; ++p) {
    if (Unreserved(*p)) {
      *q++ = char(*p);
    } else {
      *q++ = '%';
      *q++ = kHex[*p >> 4];
      *q++ = kHex[*p & 15];
    }
  }
  *q = '\0';
  return out;
}

char* CUrlEncoder::Decode(LPCSTR lpszText) {
  if (!lpszText) return nullptr;
  const size_t n = std::strlen(lpszText);
  char* out = new char[n + 1];
  char* q = out;
  // p[2] is looked at only when p[1] is a hex digit, so reading stops at the closing zero. An
  // incomplete escape such as "%4" is copied as it stands.
  for (const char* p = lpszText; *p; ++p) {
    if (*p == '+') {
      *q++ = ' ';
    } else if (*p == '%' && HexValue(p[1]) >= 0 && HexValue(p[2]) >= 0) {
      *q++ = char(HexValue(p[1]) * 16 + HexValue(p[2]));
      p += 2;
    } else {
      *q++ = *p;
    }
  }
  *q = '\0';
  return out;
}
