#pragma once
// The toolkit's month calendar: the platform's month calendar with the day
// given as a CTime (its local date; the time of day is dropped).
#include <afxcmn.h>

class CXTMonthCalCtrl : public CMonthCalCtrl {
 public:
  using CMonthCalCtrl::GetCurSel;
  using CMonthCalCtrl::GetToday;
  using CMonthCalCtrl::SetCurSel;
  using CMonthCalCtrl::SetRange;

  BOOL GetToday(CTime& refTime) const { return Read(&CMonthCalCtrl::GetToday, refTime); }
  BOOL GetCurSel(CTime& refTime) const { return Read(&CMonthCalCtrl::GetCurSel, refTime); }
  BOOL SetCurSel(const CTime& refTime) {
    SYSTEMTIME st;
    return ToSystemTime(refTime, &st) && CMonthCalCtrl::SetCurSel(&st);
  }
  // An unset end (a time of 0 or less) leaves that side open.
  BOOL SetRange(const CTime* pMin, const CTime* pMax) {
    SYSTEMTIME st[2] = {};
    DWORD flags = 0;
    if (pMin && ToSystemTime(*pMin, &st[0])) flags |= GDTR_MIN;
    if (pMax && ToSystemTime(*pMax, &st[1])) flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(st)));
  }

 private:
  static BOOL ToSystemTime(const CTime& t, SYSTEMTIME* pst) {
    if (t.GetTime() <= 0 || !t.GetAsSystemTime(*pst)) return FALSE;
    pst->wHour = pst->wMinute = pst->wSecond = pst->wMilliseconds = 0;
    return TRUE;
  }
  BOOL Read(BOOL (CMonthCalCtrl::*get)(LPSYSTEMTIME) const, CTime& refTime) const {
    SYSTEMTIME st = {};
    if (!(this->*get)(&st) || st.wYear < 1971) return FALSE;
    refTime = CTime(st.wYear, st.wMonth, st.wDay, 0, 0, 0);
    return TRUE;
  }
};
