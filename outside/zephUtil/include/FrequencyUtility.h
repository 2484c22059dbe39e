#pragma once
// The chart frequencies' texts as the settings dialogs show them. Codes: 1
// tick; 2..7 and 17 minutes (1, 5, 10, 15, 30, 60 and 20); 8, 9, 10 day,
// week, month; 11, 12, 13 the same adjusted for dividends; 14..16 quarter,
// half year, year.
#include <afx.h>

class CFrequencyUtility {
 public:
  // The text of a frequency code; empty for a code outside 1..17.
  static CString GetDlgString(int nFreq);
};
