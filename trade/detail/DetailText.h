#pragma once
// Small text and date helpers of the order detail windows.
#include <afxwin.h>

#include <cstring>
#include <ctime>

#include "DealMgr.h"
#include "KorrProxy.h"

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

// The service's trading date (yyyymmdd) for a trade type, or today when the
// data service has none.
inline int ServiceTradeDate(LPCSTR lpszTSID, int nTradeType) {
  KORR_TDATE td{};
  return KorrGetTDate(lpszTSID, CDealMgr::ConvertTT2TDateType(nTradeType), &td) && td.nDate
             ? td.nDate
             : Yyyymmdd(static_cast<long long>(time(nullptr)));
}

// Futures, options and their two-leg kinds take the futures queries.
inline bool IsFutOptKind(int nDealKind) { return (nDealKind >= 1 && nDealKind <= 3) || nDealKind == 6; }

// "yyyy/mm/dd hh:mm:ss" of a detail row's date and time; empty without a date.
inline CString TimeText(int nDate, int nTime) {
  CString s;
  if (nDate > 0)
    s.Format("%04d/%02d/%02d %02d:%02d:%02d", nDate / 10000, nDate / 100 % 100, nDate % 100, nTime / 10000,
             nTime / 100 % 100, nTime % 100);
  return s;
}

inline CString Count(double v) {
  CString s;
  s.Format("%.0f", v);
  return s;
}

// The words of an order's offset (0-3) and time in force ('F', 'I', 'R').
inline CString OffsetText(int n) {
  const UINT ids[] = {37276, 37277, 37278, 37369};
  return n >= 0 && n <= 3 ? Str(ids[n]) : CString();
}
inline CString CondText(char c) {
  return c == 'F' ? Str(37282) : c == 'I' ? Str(37283) : c == 'R' ? Str(37279) : CString();
}

}  // namespace orderdetail
