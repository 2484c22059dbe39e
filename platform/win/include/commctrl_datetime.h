#pragma once
// The date-time picker (SysDateTimePick32): a date or time shown in fields that are edited in
// place, with a drop-down month calendar or an up-down control.
#include "windows.h"
#include "commctrl_monthcal.h"

#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_SHORTDATECENTURYFORMAT 0x000C
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMATA (DTM_FIRST + 5)
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETMCFONT (DTM_FIRST + 9)
#define DTM_GETMCFONT (DTM_FIRST + 10)
#define DTM_CLOSEMONTHCAL (DTM_FIRST + 13)
#define DTM_SETFORMATW (DTM_FIRST + 50)
#define DTM_SETFORMAT DTM_SETFORMATA

// DTM_GETSYSTEMTIME answers and DTM_SETSYSTEMTIME flags.
#define GDT_ERROR -1
#define GDT_VALID 0
#define GDT_NONE 1

#ifndef GDTR_MIN
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#endif

#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6)
#define DTN_USERSTRINGA (DTN_FIRST2 - 5)
#define DTN_USERSTRINGW (DTN_FIRST - 5)
#define DTN_WMKEYDOWNA (DTN_FIRST2 - 4)
#define DTN_WMKEYDOWNW (DTN_FIRST - 4)
#define DTN_FORMATA (DTN_FIRST2 - 3)
#define DTN_FORMATW (DTN_FIRST - 3)
#define DTN_FORMATQUERYA (DTN_FIRST2 - 2)
#define DTN_FORMATQUERYW (DTN_FIRST - 2)
#define DTN_DROPDOWN (DTN_FIRST2 - 1)
#define DTN_CLOSEUP (DTN_FIRST2)
#define DTN_USERSTRING DTN_USERSTRINGA
#define DTN_WMKEYDOWN DTN_WMKEYDOWNA
#define DTN_FORMAT DTN_FORMATA
#define DTN_FORMATQUERY DTN_FORMATQUERYA

typedef struct tagNMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID or GDT_NONE
  SYSTEMTIME st;
} NMDATETIMECHANGE, *LPNMDATETIMECHANGE;

typedef struct tagNMDATETIMESTRINGA {
  NMHDR nmhdr;
  LPCSTR pszUserString;
  SYSTEMTIME st;   // filled by the parent
  DWORD dwFlags;   // GDT_VALID or GDT_NONE, set by the parent
} NMDATETIMESTRINGA, *LPNMDATETIMESTRINGA;
typedef NMDATETIMESTRINGA NMDATETIMESTRING;
typedef LPNMDATETIMESTRINGA LPNMDATETIMESTRING;

typedef struct tagNMDATETIMEWMKEYDOWNA {
  NMHDR nmhdr;
  int nVirtKey;
  LPCSTR pszFormat;
  SYSTEMTIME st;  // the parent changes it in place
} NMDATETIMEWMKEYDOWNA, *LPNMDATETIMEWMKEYDOWNA;
typedef NMDATETIMEWMKEYDOWNA NMDATETIMEWMKEYDOWN;
typedef LPNMDATETIMEWMKEYDOWNA LPNMDATETIMEWMKEYDOWN;

typedef struct tagNMDATETIMEFORMATA {
  NMHDR nmhdr;
  LPCSTR pszFormat;
  SYSTEMTIME st;
  LPCSTR pszDisplay;  // points at szDisplay unless the parent points it elsewhere
  CHAR szDisplay[64];
} NMDATETIMEFORMATA, *LPNMDATETIMEFORMATA;
typedef NMDATETIMEFORMATA NMDATETIMEFORMAT;
typedef LPNMDATETIMEFORMATA LPNMDATETIMEFORMAT;

typedef struct tagNMDATETIMEFORMATQUERYA {
  NMHDR nmhdr;
  LPCSTR pszFormat;
  SIZE szMax;  // the widest text the field can show, set by the parent
} NMDATETIMEFORMATQUERYA, *LPNMDATETIMEFORMATQUERYA;
typedef NMDATETIMEFORMATQUERYA NMDATETIMEFORMATQUERY;
typedef LPNMDATETIMEFORMATQUERYA LPNMDATETIMEFORMATQUERY;

// The W forms, sent to parents that answer WM_NOTIFYFORMAT with NFR_UNICODE.
typedef struct tagNMDATETIMESTRINGW {
  NMHDR nmhdr;
  LPCWSTR pszUserString;
  SYSTEMTIME st;
  DWORD dwFlags;
} NMDATETIMESTRINGW, *LPNMDATETIMESTRINGW;

typedef struct tagNMDATETIMEWMKEYDOWNW {
  NMHDR nmhdr;
  int nVirtKey;
  LPCWSTR pszFormat;
  SYSTEMTIME st;
} NMDATETIMEWMKEYDOWNW, *LPNMDATETIMEWMKEYDOWNW;

typedef struct tagNMDATETIMEFORMATW {
  NMHDR nmhdr;
  LPCWSTR pszFormat;
  SYSTEMTIME st;
  LPCWSTR pszDisplay;
  WCHAR szDisplay[64];
} NMDATETIMEFORMATW, *LPNMDATETIMEFORMATW;

typedef struct tagNMDATETIMEFORMATQUERYW {
  NMHDR nmhdr;
  LPCWSTR pszFormat;
  SIZE szMax;
} NMDATETIMEFORMATQUERYW, *LPNMDATETIMEFORMATQUERYW;

#define DateTime_GetSystemtime(hdp, pst) (DWORD)SendMessageA((hdp), DTM_GETSYSTEMTIME, 0, (LPARAM)(pst))
#define DateTime_SetSystemtime(hdp, gd, pst) (BOOL)SendMessageA((hdp), DTM_SETSYSTEMTIME, (WPARAM)(gd), (LPARAM)(pst))
#define DateTime_GetRange(hdp, rgst) (DWORD)SendMessageA((hdp), DTM_GETRANGE, 0, (LPARAM)(rgst))
#define DateTime_SetRange(hdp, gd, rgst) (BOOL)SendMessageA((hdp), DTM_SETRANGE, (WPARAM)(gd), (LPARAM)(rgst))
#define DateTime_SetFormat(hdp, sz) (BOOL)SendMessageA((hdp), DTM_SETFORMATA, 0, (LPARAM)(sz))
#define DateTime_SetMonthCalColor(hdp, iColor, clr) SendMessageA((hdp), DTM_SETMCCOLOR, (WPARAM)(iColor), (LPARAM)(clr))
#define DateTime_GetMonthCalColor(hdp, iColor) SendMessageA((hdp), DTM_GETMCCOLOR, (WPARAM)(iColor), 0)
#define DateTime_GetMonthCal(hdp) (HWND)SendMessageA((hdp), DTM_GETMONTHCAL, 0, 0)
#define DateTime_SetMonthCalFont(hdp, hfont, fRedraw) SendMessageA((hdp), DTM_SETMCFONT, (WPARAM)(hfont), (LPARAM)(fRedraw))
#define DateTime_GetMonthCalFont(hdp) SendMessageA((hdp), DTM_GETMCFONT, 0, 0)
#define DateTime_CloseMonthCal(hdp) SendMessageA((hdp), DTM_CLOSEMONTHCAL, 0, 0)
