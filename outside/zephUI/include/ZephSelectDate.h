#pragma once
// The maker's day picker: a modal month calendar with OK and Cancel.
#include <afxwin.h>

// Opens on t's day (today when t is not set); TRUE with the chosen day at
// local midnight in t, FALSE (t unchanged) when cancelled.
BOOL zephSelectDate(CWnd* pParent, CTime& t);
