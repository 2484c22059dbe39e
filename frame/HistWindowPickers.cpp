/*
 * Converts between time_t and the SYSTEMTIME of the date-time controls, and reduces a time to
 * hhmm, using local time throughout.
 */
#include "HistWindowPickers.h"

namespace {

void ToSystemTime(time_t t, SYSTEMTIME& st) {
  tm x{};
  localtime_r(&t, &x);
  st = SYSTEMTIME{};
  // tm counts years from 1900 and months from 0, SYSTEMTIME from year 0 and month 1.
  st.wYear = static_cast<WORD>(x.tm_year + 1900);
  st.wMonth = static_cast<WORD>(x.tm_mon + 1);
  st.wDay = static_cast<WORD>(x.tm_mday);
  st.wHour = static_cast<WORD>(x.tm_hour);
  st.wMinute = static_cast<WORD>(x.tm_min);
}

// Seconds are left at 0, so a time read back falls on the full minute.
time_t FromSystemTime(const SYSTEMTIME& st) {
  tm x{};
  x.tm_year = st.wYear - 1900;
  x.tm_mon = st.wMonth - 1;
  x.tm_mday = st.wDay;
  x.tm_hour = st.wHour;
  x.tm_min = st.wMinute;
  x.tm_isdst = -1;
  return mktime(&x);
}

}  // namespace

int HistHourMinute(time_t t) {
  tm x{};
  localtime_r(&t, &x);
  // 23:05 gives 2305. Such values can be compared, but their difference is not a number of
  // minutes.
  return x.tm_hour * 100 + x.tm_min;
}

void ExchangeHistWindow(CDataExchange* pDX, int nStartID, CDateTimeCtrl& start, time_t& tStart, int nEndID,
                        CDateTimeCtrl& end, time_t& tEnd) {
  DDX_Control(pDX, nStartID, start);
  DDX_Control(pDX, nEndID, end);
  SYSTEMTIME from, to;
  if (pDX->m_bSaveAndValidate) {
    // A picker without a valid time leaves the caller's value as it was.
    if (start.GetTime(&from) == GDT_VALID) tStart = FromSystemTime(from);
    if (end.GetTime(&to) == GDT_VALID) tEnd = FromSystemTime(to);
  } else {
    ToSystemTime(tStart, from);
    ToSystemTime(tEnd, to);
    start.SetTime(&from);
    end.SetTime(&to);
  }
}
