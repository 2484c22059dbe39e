#pragma once
// Fixed-size texts of the trading proxy's records, as the query views read
// and fill them.
#include <afx.h>

#include <cstring>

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
