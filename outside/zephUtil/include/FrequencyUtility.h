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
  // The chart's own title of a frequency (the dialog's text today).
  static CString GetKChartString(int nFreq) { return GetDlgString(nFreq); }

  // The frequency of a frequency command: 8602 tick, 8603..8608 the minutes
  // 1 to 60, 8609 20 minutes, 8610..8612 day, week, month and 8613..8615
  // their adjusted forms; 0 for any other id.
  static int SwitchFrequencyType(UINT nID) {
    if (nID >= 8602 && nID <= 8608) return static_cast<int>(nID) - 8601;
    if (nID == 8609) return 17;
    return nID >= 8610 && nID <= 8615 ? static_cast<int>(nID) - 8602 : 0;
  }
  // The frequency command of a frequency: the inverse of SwitchFrequencyType; 0 for none.
  static UINT SwitchKChartPopupID(int nFreq) {
    if (nFreq >= 1 && nFreq <= 7) return static_cast<UINT>(nFreq + 8601);
    if (nFreq == 17) return 8609;
    return nFreq >= 8 && nFreq <= 13 ? static_cast<UINT>(nFreq + 8602) : 0;
  }
  static BOOL IsValid(int nFreq) { return nFreq >= 1 && nFreq <= 17; }
  // How many frequencies there are: the K-chart's fourteen, or all seventeen.
  static int size(bool bAll) { return bAll ? 17 : 14; }
  static BOOL IsTick(int nFreq) { return nFreq == 1; }
  static BOOL IsMin(int nFreq) { return (nFreq >= 2 && nFreq <= 7) || nFreq == 17; }
  static BOOL IsDWM(int nFreq) { return nFreq >= 8 && nFreq <= 10; }
  static BOOL IsAdjustDWM(int nFreq) { return nFreq >= 11 && nFreq <= 13; }
  static BOOL IsOther(int nFreq) { return nFreq >= 14 && nFreq <= 16; }
  // True for the plain and the adjusted form.
  static BOOL IsDAdjustD(int nFreq) { return nFreq == 8 || nFreq == 11; }
  static BOOL IsWAdjustW(int nFreq) { return nFreq == 9 || nFreq == 12; }
  static BOOL IsMAdjustM(int nFreq) { return nFreq == 10 || nFreq == 13; }
};
