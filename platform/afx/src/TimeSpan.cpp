/*
 * Expands a format string into text in one pass, replacing %D, %H, %M and %S with span parts and
 * copying the rest; the resource overload loads its format and passes it to the string one.
 */
#include "afxtime.h"

#include <cstdio>
#include <string>

CString CTimeSpan::Format(LPCSTR pszFormat) const {
  std::string out;
  if (!pszFormat) return CString();
  char number[32];
  for (const char* p = pszFormat; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    // A lone % at the end stops the loop here, before p could step past the terminator.
    char c = *++p;
    if (!c) break;
    switch (c) {
      case 'D': snprintf(number, sizeof(number), "%lld", (long long)GetDays()); out += number; break;
      case 'H': snprintf(number, sizeof(number), "%02d", (int)GetHours()); out += number; break;
      case 'M': snprintf(number, sizeof(number), "%02d", (int)GetMinutes()); out += number; break;
      case 'S': snprintf(number, sizeof(number), "%02d", (int)GetSeconds()); out += number; break;
      default: out += c; break;  // "%%" and unknown codes print the character itself
    }
  }
  return CString(out.c_str(), int(out.size()));
}

CString CTimeSpan::Format(UINT nFormatID) const {
  CString format;
  format.LoadString(nFormatID);
  return Format(static_cast<LPCSTR>(format));
}
