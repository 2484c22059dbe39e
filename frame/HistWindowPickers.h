#pragma once
// The two HH:mm pickers with which the history schedule's dialogs take a
// daily window, and the time of day as hhmm.
#include <afxcmn.h>

#include <ctime>

// The local time of day of t as hhmm.
int HistHourMinute(time_t t);
// Binds the pickers and moves the two times into them, or (saving) out of
// them when they hold a time.
void ExchangeHistWindow(CDataExchange* pDX, int nStartID, CDateTimeCtrl& start, time_t& tStart, int nEndID,
                        CDateTimeCtrl& end, time_t& tEnd);
