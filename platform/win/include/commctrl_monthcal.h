/*
 * Gives a program the messages, flags and structures that drive the calendar, and wraps the
 * messages in MonthCal_ macros. A request goes out as one synchronous SendMessageA call: a
 * selector, count or set of flags travels in WPARAM, a value or pointer in LPARAM, and the macro
 * usually casts the LRESULT to the type the caller wants. Events travel the other way as MCN_
 * codes, in structures that begin with an NMHDR so that the lParam of WM_NOTIFY can first be read
 * as a plain header.
 */
#pragma once
// The month calendar (SysMonthCal32): one month of days to pick a date or a run of dates from.
#include "windows.h"

// One month as a set of bits, with bit 0 for day 1, so marking days 1 and 15 gives 0x4001. Marked
// days are drawn bold.
typedef DWORD MONTHDAYSTATE, *LPMONTHDAYSTATE;

#define MCS_DAYSTATE 0x0001
// This style decides which selection messages work: MCM_GETCURSEL and MCM_SETCURSEL are for a
// single date and fail under it, where MCM_GETSELRANGE and MCM_SETSELRANGE are needed.
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010
#define MCS_NOTRAILINGDATES 0x0040
#define MCS_SHORTDAYSOFWEEK 0x0080
#define MCS_NOSELCHANGEONNAV 0x0100

#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_GETMAXSELCOUNT (MCM_FIRST + 3)
#define MCM_SETMAXSELCOUNT (MCM_FIRST + 4)
#define MCM_GETSELRANGE (MCM_FIRST + 5)
#define MCM_SETSELRANGE (MCM_FIRST + 6)
#define MCM_GETMONTHRANGE (MCM_FIRST + 7)
#define MCM_SETDAYSTATE (MCM_FIRST + 8)
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_HITTEST (MCM_FIRST + 14)
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)
#define MCM_GETRANGE (MCM_FIRST + 17)
#define MCM_SETRANGE (MCM_FIRST + 18)
#define MCM_GETMONTHDELTA (MCM_FIRST + 19)
#define MCM_SETMONTHDELTA (MCM_FIRST + 20)
#define MCM_GETMAXTODAYWIDTH (MCM_FIRST + 21)

// MCM_SETCOLOR / MCM_GETCOLOR (and DTM_SETMCCOLOR) parts.
#define MCSC_BACKGROUND 0
#define MCSC_TEXT 1
#define MCSC_TITLEBK 2
#define MCSC_TITLETEXT 3
#define MCSC_MONTHBK 4
#define MCSC_TRAILINGTEXT 5

// MCM_GETMONTHRANGE.
#define GMR_VISIBLE 0
// Also counts the months that show only as leading or trailing days, so the result is larger than
// for GMR_VISIBLE and is the count MCM_SETDAYSTATE expects.
#define GMR_DAYSTATE 1

// Range flags shared with the date-time picker.
#ifndef GDTR_MIN
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#endif

// The caller sets cbSize and pt (client coordinates) before MCM_HITTEST; uHit and st are answers,
// and st means a date only when uHit names one.
typedef struct {
  UINT cbSize;
  POINT pt;
  UINT uHit;
  SYSTEMTIME st;
} MCHITTESTINFO, *PMCHITTESTINFO;

// Hit codes are built from an area, a part number in the low bits and a direction:
// MCHT_CALENDARDATENEXT is 0x01020001. Compare whole codes, since MCHT_TODAYLINK (0x00030000)
// contains the bits of both MCHT_TITLE and MCHT_CALENDAR.
#define MCHT_TITLE 0x00010000
#define MCHT_CALENDAR 0x00020000
#define MCHT_TODAYLINK 0x00030000
#define MCHT_NEXT 0x01000000
#define MCHT_PREV 0x02000000
#define MCHT_NOWHERE 0x00000000
#define MCHT_TITLEBK (MCHT_TITLE)
#define MCHT_TITLEMONTH (MCHT_TITLE | 0x0001)
#define MCHT_TITLEYEAR (MCHT_TITLE | 0x0002)
#define MCHT_TITLEBTNNEXT (MCHT_TITLE | MCHT_NEXT | 0x0003)
#define MCHT_TITLEBTNPREV (MCHT_TITLE | MCHT_PREV | 0x0003)
#define MCHT_CALENDARBK (MCHT_CALENDAR)
#define MCHT_CALENDARDATE (MCHT_CALENDAR | 0x0001)
#define MCHT_CALENDARDATENEXT (MCHT_CALENDARDATE | MCHT_NEXT)
#define MCHT_CALENDARDATEPREV (MCHT_CALENDARDATE | MCHT_PREV)
#define MCHT_CALENDARDAY (MCHT_CALENDAR | 0x0002)
#define MCHT_CALENDARWEEKNUM (MCHT_CALENDAR | 0x0003)

typedef struct tagNMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
} NMSELCHANGE, *LPNMSELCHANGE;
typedef NMSELCHANGE NMSELECT, *LPNMSELECT;

// The handler answers by supplying cDayState entries through prgDayState, one for each month in
// turn from the month of stStart.
typedef struct tagNMDAYSTATE {
  NMHDR nmhdr;
  SYSTEMTIME stStart;
  int cDayState;
  LPMONTHDAYSTATE prgDayState;
} NMDAYSTATE, *LPNMDAYSTATE;

#define MCN_SELCHANGE (MCN_FIRST - 3)
#define MCN_GETDAYSTATE (MCN_FIRST - 1)
#define MCN_SELECT (MCN_FIRST)

#define MonthCal_GetCurSel(hmc, pst) (BOOL)SendMessageA((hmc), MCM_GETCURSEL, 0, (LPARAM)(pst))
#define MonthCal_SetCurSel(hmc, pst) (BOOL)SendMessageA((hmc), MCM_SETCURSEL, 0, (LPARAM)(pst))
#define MonthCal_GetMaxSelCount(hmc) (DWORD)SendMessageA((hmc), MCM_GETMAXSELCOUNT, 0, 0)
#define MonthCal_SetMaxSelCount(hmc, n) (BOOL)SendMessageA((hmc), MCM_SETMAXSELCOUNT, (WPARAM)(n), 0)
#define MonthCal_GetSelRange(hmc, rgst) (BOOL)SendMessageA((hmc), MCM_GETSELRANGE, 0, (LPARAM)(rgst))
#define MonthCal_SetSelRange(hmc, rgst) (BOOL)SendMessageA((hmc), MCM_SETSELRANGE, 0, (LPARAM)(rgst))
#define MonthCal_GetMonthRange(hmc, gmr, rgst) (DWORD)SendMessageA((hmc), MCM_GETMONTHRANGE, (WPARAM)(gmr), (LPARAM)(rgst))
// The second argument is a number of MONTHDAYSTATE entries, not a size in bytes.
#define MonthCal_SetDayState(hmc, cbds, rgds) (BOOL)SendMessageA((hmc), MCM_SETDAYSTATE, (WPARAM)(cbds), (LPARAM)(rgds))
#define MonthCal_GetMinReqRect(hmc, prc) (BOOL)SendMessageA((hmc), MCM_GETMINREQRECT, 0, (LPARAM)(prc))
#define MonthCal_SetColor(hmc, iColor, clr) (COLORREF)SendMessageA((hmc), MCM_SETCOLOR, (WPARAM)(iColor), (LPARAM)(clr))
#define MonthCal_GetColor(hmc, iColor) (COLORREF)SendMessageA((hmc), MCM_GETCOLOR, (WPARAM)(iColor), 0)
#define MonthCal_SetToday(hmc, pst) SendMessageA((hmc), MCM_SETTODAY, 0, (LPARAM)(pst))
#define MonthCal_GetToday(hmc, pst) (BOOL)SendMessageA((hmc), MCM_GETTODAY, 0, (LPARAM)(pst))
#define MonthCal_HitTest(hmc, pinfo) (DWORD)SendMessageA((hmc), MCM_HITTEST, 0, (LPARAM)(PMCHITTESTINFO)(pinfo))
#define MonthCal_SetFirstDayOfWeek(hmc, iDay) (DWORD)SendMessageA((hmc), MCM_SETFIRSTDAYOFWEEK, 0, (LPARAM)(iDay))
#define MonthCal_GetFirstDayOfWeek(hmc) (DWORD)SendMessageA((hmc), MCM_GETFIRSTDAYOFWEEK, 0, 0)
#define MonthCal_GetRange(hmc, rgst) (DWORD)SendMessageA((hmc), MCM_GETRANGE, 0, (LPARAM)(rgst))
// rgst points to two SYSTEMTIMEs, minimum first; the GDTR_ bits in gd say which of them count.
#define MonthCal_SetRange(hmc, gd, rgst) (BOOL)SendMessageA((hmc), MCM_SETRANGE, (WPARAM)(gd), (LPARAM)(rgst))
#define MonthCal_GetMonthDelta(hmc) (int)SendMessageA((hmc), MCM_GETMONTHDELTA, 0, 0)
#define MonthCal_SetMonthDelta(hmc, n) (int)SendMessageA((hmc), MCM_SETMONTHDELTA, (WPARAM)(n), 0)
