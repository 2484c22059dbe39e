#pragma once
// The hot-key hook library, called only by ordinal: 5 (window) starts it, 8
// (key, 1, 0) hooks a virtual key, 6 applies the keys set, 9 (key, 1, 0) drops
// a key, 7 ends it. A pressed key is posted to the window as WM_APP + 101 with
// the virtual key in wParam. The platform's GetProcAddress takes names only:
// the library's ordinals are its exported table.
#include <windows.h>

#define WM_FINLO_HOTKEY (WM_APP + 101)  // 32869

struct FinloOrdinal {
  int nOrdinal;
  FARPROC pfn;
};

// The ordinal table the library exports (*pCount entries).
extern "C" const FinloOrdinal* FinloHookOrdinals(int* pCount);
// An ordinal's function from the table; null for one the library lacks.
FARPROC FinloHookGetProc(int nOrdinal);

// The ordinals' forms.
typedef BOOL(WINAPI* FinloStartProc)(HWND hWnd);                        // 5
typedef BOOL(WINAPI* FinloApplyProc)();                                 // 6
typedef void(WINAPI* FinloEndProc)();                                   // 7
typedef BOOL(WINAPI* FinloKeyProc)(int nKey, int nFlag, int nReserved);  // 8, 9
