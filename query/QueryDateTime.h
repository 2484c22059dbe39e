#pragma once
// The order and fill times of the account-query answers and order reports: a
// date text YYYYMMDD and a time text HHMMSS with an optional fraction of up
// to three digits (milliseconds). Blanks are dropped; the fraction follows a
// point, or the sixth digit when there is none.
#include <afx.h>

struct QueryTimeStamp {
  long long seconds = 0;  // local seconds since the epoch; 0 for the empty stamp
  int milliseconds = 0;
  bool IsEmpty() const { return seconds == 0; }
};

// The empty stamp for a text that is no date or time, and for a field out of
// range: a year before 1900, a month outside 1-12, a day outside 1-31, an
// hour outside 0-24, minutes or seconds outside 0-60, milliseconds outside
// 0-1000 (mktime would roll such a field into another day).
QueryTimeStamp ParseQueryDateTime(LPCSTR lpszDate, LPCSTR lpszTime);
