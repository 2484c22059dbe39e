#pragma once
// Shared helpers of the date-time picker and month calendar tests: dates, and a parent that
// keeps what each selection notification carried.
#include <string>
#include <vector>

#include "CommonControlsFixture.h"

namespace dttest {

inline SYSTEMTIME Date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
  SYSTEMTIME st{};
  st.wYear = WORD(y);
  st.wMonth = WORD(m);
  st.wDay = WORD(d);
  st.wHour = WORD(hh);
  st.wMinute = WORD(mm);
  st.wSecond = WORD(ss);
  return st;
}

inline std::string Ymd(const SYSTEMTIME& st) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
  return buf;
}
inline std::string Ymdhms(const SYSTEMTIME& st) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond);
  return buf;
}

// One notification as the test reads it: the code and the date(s) it carried.
struct Told {
  UINT code;
  std::string a, b;
  DWORD flags = 0;
};

}  // namespace dttest
