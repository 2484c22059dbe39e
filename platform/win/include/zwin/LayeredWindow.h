#pragma once
// Layered windows (SetLayeredWindowAttributes, GetLayeredWindowAttributes, as
// the Win32 window functions), alpha only: a top-level window with
// WS_EX_LAYERED is shown with that opacity where the window system blends
// windows (GTK under a compositing manager; the headless display records it).
// Elsewhere the call fails with ERROR_NOT_SUPPORTED and the window stays
// opaque; the window keeps the alpha, which GetLayeredWindowAttributes reads.
// A colour key (LWA_COLORKEY) is not supported.
#include <windows.h>

#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002

BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
BOOL WINAPI GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
