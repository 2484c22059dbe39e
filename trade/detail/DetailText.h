#pragma once
// Small text and date helpers of the order detail windows.
#include <afxwin.h>

#include <cstring>
#include <ctime>

namespace orderdetail {

inline CString Str(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// A NUL-terminated copy that never runs past the field.
inline void Put(char* dst, size_t n, LPCSTR src) {
  if (src) strncpy(dst, src, n - 1);
  dst[n - 1] = 0;
}

// yyyymmdd of the local date of a time value; 0 for none.
inline int Yyyymmdd(long long t) {
  if (t <= 0) return 0;
  const time_t tt = static_cast<time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Futures, options and their two-leg kinds take the futures queries.
inline bool IsFutOptKind(int nDealKind) { return (nDealKind >= 1 && nDealKind <= 3) || nDealKind == 6; }

}  // namespace orderdetail
