#pragma once
// The clipboard and the message beep. One clipboard per process, opened by
// one window (or thread) at a time. Text formats are kept in step with the
// desktop's clipboard: text put here reaches it on CloseClipboard, and text
// another program copied is offered as CF_TEXT, CF_OEMTEXT and CF_UNICODETEXT.
#include "windef.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_PENDATA 10
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_DSPBITMAP 0x0082
#define CF_DSPMETAFILEPICT 0x0083
#define CF_DSPENHMETAFILE 0x008E
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

// Fails with ERROR_ACCESS_DENIED while another window or thread has it open.
BOOL WINAPI OpenClipboard(HWND hWndNewOwner);
BOOL WINAPI CloseClipboard();
// Frees the data, makes the opener the owner; the previous owner gets
// WM_DESTROYCLIPBOARD.
BOOL WINAPI EmptyClipboard();
// The clipboard takes the HGLOBAL (it frees it); NULL asks the owner for the
// data later with WM_RENDERFORMAT. Needs the clipboard open (or a render request).
HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem);
// The handle stays the clipboard's: read it, never free it.
HANDLE WINAPI GetClipboardData(UINT uFormat);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
// 0 starts; returns 0 after the last (error 0) or when not open.
UINT WINAPI EnumClipboardFormats(UINT format);
// 0xC000..0xFFFF, shared with RegisterWindowMessage as on Windows.
UINT WINAPI RegisterClipboardFormatA(LPCSTR lpszFormat);
int WINAPI GetClipboardFormatNameA(UINT format, LPSTR lpszFormatName, int cchMaxCount);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();
#define RegisterClipboardFormat RegisterClipboardFormatA
#define GetClipboardFormatName GetClipboardFormatNameA

#include "winuser_msgbox.h"

// Rings the desktop's bell for every sound type (0xFFFFFFFF included).
BOOL WINAPI MessageBeep(UINT uType);
