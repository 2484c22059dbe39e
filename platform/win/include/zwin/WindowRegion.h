#pragma once
// Window regions (SetWindowRgn, GetWindowRgn, as the Win32 window functions):
// a top-level window's region is its native window's shape on GTK (an X
// server without the shape extension, and the headless display, keep it
// rectangular); painting and hit tests still cover the whole rectangle. The
// window owns the region after a successful SetWindowRgn; GetWindowRgn
// copies it into hRgn (ERROR when the window has none).
#include <windows.h>

int WINAPI SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
int WINAPI GetWindowRgn(HWND hWnd, HRGN hRgn);
