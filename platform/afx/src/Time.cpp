/*
 * Converts between time_t and calendar fields, and formats times as text. Constructors from
 * calendar fields, DOS words, SYSTEMTIME and FILETIME all end in mktime, which reads the fields as
 * local time. The getters go the other way, breaking m_time down afresh on each call. Formatting
 * breaks the time down as local or GMT, rewrites the Microsoft format for glibc and passes it to
 * strftime.
 */
#include "afxtime.h"

#include <string>

#include "zwin/FileTime.h"

namespace {

// The Microsoft C library's "C" locale and long forms, which glibc spells differently.
const char kShortDateTime[] = "%m/%d/%y %H:%M:%S";
const char kShortDate[] = "%m/%d/%y";
const char kTime[] = "%H:%M:%S";
// The glibc form %-d prints the day without a leading zero, 5 and not 05.
const char kLongDateTime[] = "%A, %B %-d, %Y %H:%M:%S";
const char kLongDate[] = "%A, %B %-d, %Y";

// Conversions for which the Microsoft # flag means no leading zeros. For other letters, apart from
// c and x, the flag is dropped, so "%#d" becomes "%-d" but "%#A" becomes "%A".
bool DropsLeadingZeros(char c) {
  switch (c) {
    case 'd': case 'H': case 'I': case 'j': case 'm': case 'M':
    case 'S': case 'U': case 'w': case 'W': case 'y': case 'Y':
      return true;
    default:
      return false;
  }
}

// Rewrites a Microsoft format into the glibc one.
std::string TranslateFormat(const char* p) {
  std::string out;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    ++p;
    bool alt = false;
    if (*p == '#') {
      alt = true;
      ++p;
    }
    char c = *p;
    if (!c) break;  // a lone '%' at the end prints nothing, as strftime ignores it
    ++p;
    if (c == 'c') {
      out += alt ? kLongDateTime : kShortDateTime;
    } else if (c == 'x') {
      out += alt ? kLongDate : kShortDate;
    } else if (c == 'X') {
      out += kTime;
    } else if (alt && DropsLeadingZeros(c)) {
      out += "%-";
      out += c;
    } else {
      out += '%';
      // "%%" also ends here: both signs are consumed together, so the second cannot start a new
      // conversion.
      out += c;
    }
  }
  return out;
}

// With a null ptm the result lies in a buffer shared by local and GMT calls on this thread, and
// the next such call overwrites it. Returns null when the time cannot be broken down.
struct tm* Broken(time_t t, struct tm* ptm, bool local) {
  thread_local struct tm buffer;
  if (!ptm) ptm = &buffer;
  return local ? localtime_r(&t, ptm) : gmtime_r(&t, ptm);
}

CString FormatTime(time_t t, LPCSTR pszFormat, bool local) {
  struct tm tmValue;
  if (!pszFormat || !Broken(t, &tmValue, local)) return CString();
  return zafx::FormatTm(pszFormat, tmValue);
}

CString LoadFormat(UINT nFormatID) {
  CString format;
  format.LoadString(nFormatID);
  return format;
}

}  // namespace

CString zafx::FormatTm(LPCSTR pszFormat, const struct tm& tmValue) {
  if (!pszFormat || !*pszFormat) return CString();
  // A trailing space tells an empty result from one that did not fit.
  std::string format = TranslateFormat(pszFormat) + ' ';
  std::string buffer(256, '\0');
  for (;;) {
    size_t n = strftime(buffer.data(), buffer.size(), format.c_str(), &tmValue);
    // The count includes the added space, which is cut off: "%H" at nine o'clock writes "09 ", n
    // is 3 and two characters are kept.
    if (n > 0) return CString(buffer.data(), int(n - 1));
    // The sizes tried are 256, 1024, 4096, 16384 and 65536; text that does not fit the last gives
    // an empty string.
    if (buffer.size() >= 65536) return CString();
    buffer.resize(buffer.size() * 4);
  }
}

CTime CTime::GetCurrentTime() noexcept { return CTime(::time(nullptr)); }

BOOL CTime::IsValidFILETIME(const FILETIME& ft) noexcept {
  timespec ts = zwin::FileTimeToUnix(ft);
  struct tm tmValue;
  return localtime_r(&ts.tv_sec, &tmValue) != nullptr;
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) noexcept {
  struct tm atm = {};
  atm.tm_sec = nSec;
  atm.tm_min = nMin;
  atm.tm_hour = nHour;
  atm.tm_mday = nDay;
  // struct tm counts months from 0 and years from 1900, so March 2024 is stored as 2 and 124.
  atm.tm_mon = nMonth - 1;
  atm.tm_year = nYear - 1900;
  atm.tm_isdst = nDST;
  // mktime carries fields that are out of range, so 31 April becomes 1 May, and returns -1 for a
  // time it cannot represent. A negative nDST lets it work out daylight saving itself.
  m_time = mktime(&atm);
}

// The date packs years since 1980, month and day in 7, 4 and 5 bits; the time packs hours, minutes
// and two-second steps in 5, 6 and 5. For example, 0x5862 and 0x6C8F give 2 March 2024, 13:36:30.
CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST) noexcept
    : CTime((wDosDate >> 9) + 1980, (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
            (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST) {}

CTime::CTime(const SYSTEMTIME& st, int nDST) noexcept {
  if (st.wYear < 1900) return;
  *this = CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST);
}

// Goes through local fields and back so that nDST applies; fractions of a second are lost.
CTime::CTime(const FILETIME& ft, int nDST) noexcept {
  timespec ts = zwin::FileTimeToUnix(ft);
  struct tm local;
  if (!localtime_r(&ts.tv_sec, &local) || local.tm_year + 1900 < 1900) return;
  *this = CTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, nDST);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const noexcept { return Broken(m_time, ptm, false); }
struct tm* CTime::GetLocalTm(struct tm* ptm) const noexcept { return Broken(m_time, ptm, true); }

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const noexcept {
  struct tm ttm;
  // SYSTEMTIME allows years up to 30827. On failure st is left unchanged.
  if (!GetLocalTm(&ttm) || ttm.tm_year + 1900 > 30827) return false;
  st.wYear = WORD(ttm.tm_year + 1900);
  st.wMonth = WORD(ttm.tm_mon + 1);
  st.wDayOfWeek = WORD(ttm.tm_wday);
  st.wDay = WORD(ttm.tm_mday);
  st.wHour = WORD(ttm.tm_hour);
  st.wMinute = WORD(ttm.tm_min);
  st.wSecond = WORD(ttm.tm_sec);
  st.wMilliseconds = 0;
  return true;
}

// This and the getters below work in local time and return 0 when the time cannot be broken down.
int CTime::GetYear() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_year + 1900 : 0;
}
int CTime::GetMonth() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_mon + 1 : 0;
}
int CTime::GetDay() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_mday : 0;
}
int CTime::GetHour() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_hour : 0;
}
int CTime::GetMinute() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_min : 0;
}
int CTime::GetSecond() const noexcept {
  struct tm ttm;
  return GetLocalTm(&ttm) ? ttm.tm_sec : 0;
}
int CTime::GetDayOfWeek() const noexcept {
  struct tm ttm;
  // tm_wday starts at 0 for Sunday, so the result runs from 1 for Sunday to 7 for Saturday.
  return GetLocalTm(&ttm) ? ttm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCSTR pszFormat) const { return FormatTime(m_time, pszFormat, true); }
CString CTime::FormatGmt(LPCSTR pszFormat) const { return FormatTime(m_time, pszFormat, false); }
// The loaded format is a temporary that lives until the inner Format call has returned.
CString CTime::Format(UINT nFormatID) const { return Format(LoadFormat(nFormatID)); }
CString CTime::FormatGmt(UINT nFormatID) const { return FormatGmt(LoadFormat(nFormatID)); }
