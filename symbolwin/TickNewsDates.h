#pragma once
// The date ranges of the single-symbol news list: the last 31 days up to
// the end date D are shared between the providers' headlines (from the
// earliest date of the newest provider, S) and the market data's news
// history before them. Dates are texts of eight digits, year, month, day.
#include <afx.h>

struct CTickNewsRange {
  CString strEnd = "0";   // D
  CString strHeadStart;   // the headlines' first date
  CString strHeadEnd;     // the headlines' last date
  CString strHistStart;   // H: the history's last date (empty: none fetched)
  int nHistDays = 31;     // N: the history's days
};

// The date one day before; the text unchanged when it is no date.
CString TickNewsPreviousDay(const CString& strDate);
// The whole days from one date to a later one; -1 when either is no date.
int TickNewsDaysBetween(const CString& strFrom, const CString& strTo);
// Every field from D alone (headlines D to D, history D and 31 days), then
// shared with the providers' earliest date S (D when missing or no date).
// FALSE, the fields left as D gave them, when D is no date (as "0").
BOOL ComputeTickNewsRange(CTickNewsRange& range, const CString& strEnd, const CString& strNewsStart);
