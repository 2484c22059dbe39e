#pragma once
// The maker's common library: the last error recorded by each thread, and the
// program's message boxes.
//
// Until the window system exists, a message box cannot be shown: its caption
// and text go to the program's log at level 8 and the call returns 0, which is
// what a message box that could not be shown answers (never a button nobody
// pressed). The calls keep the message box's shape so a real box can replace
// the body.
#include <windows.h>

#include "zephMsgBox.h"
#include "zephDoModal.h"

class CException;

// Records error nCode as this thread's last error. lpszFile and nLine tell where it
// was recorded (0 for none); the recording is logged at level 8 with them.
void _zephSetErrCode(int nCode, LPCSTR lpszFile, int nLine);
// Records the text of an exception (a file exception's message, for instance) as
// this thread's last error. The exception stays the caller's to delete.
void _zephSetErrException(CException* e);
// Forgets this thread's last error.
void zephResetErrCode();
// The text of this thread's last error into lpszBuf (at most nSize bytes with the
// terminating zero, never half a double-byte character); returns its length in
// bytes. The text of a code is the string of that number in the current resource
// library, else "Error <code>"; with no error recorded the text is empty.
int zephGetErrString(LPSTR lpszBuf, int nSize);
// Shows this thread's last error in a message box; 0 when nothing was recorded.
int zephShowErrMessage(HWND hOwner = NULL, UINT nFlags = MB_OK | MB_ICONEXCLAMATION);

// Whether the system is a Traditional Chinese one (its code page is 950).
BOOL IsTraditionChinese();

// The caption of the message boxes (the application's title).
void zephSetCaption(LPCSTR lpszCaption);
// Shows a message box and returns the button pressed (IDOK, IDYES, ...).
int zephShowMessageStr(HWND hOwner, LPCSTR lpszText, UINT nFlags);
// Shows the string nID of the current resource library, formatted printf-style with
// the arguments; "Message <id>" when there is no such string.
int zephShowMessage(HWND hOwner, UINT nID, UINT nFlags, ...);

// The pop-up list windows the common library treats as filter pop-ups (closed
// with their filter box, never taken for the program's own windows). pList holds
// the HWNDs to add (empty when there is no window); nFlag is 0. Windows that are
// gone are forgotten. Returns how many windows are registered.
class CPtrList;
int zephSetFilterPopupHwnd(CPtrList* pList, int nFlag);
// Whether hWnd is registered as a filter pop-up.
BOOL zephIsFilterPopupHwnd(HWND hWnd);

// The windows of the shared key filter: with nFlag 0 the list's windows join
// those registered, with any other value the list replaces them. Returns how
// many windows are registered.
int zephSetFilterHwnd(CPtrList* pList, int nFlag = 1);
// One window leaves the key filter; how many stay registered.
int zephRemoveFilterHwnd(HWND hWnd);
BOOL zephIsFilterHwnd(HWND hWnd);
// The program's windows are hidden (0: the top window of this process is kept)
// or shown again (1: that window is raised when it still exists).
BOOL zephShowTopWindow(int nShow);
