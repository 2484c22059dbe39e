#pragma once
// The input filter of dialogs embedded in a pane: keys and clicks go to the
// pane window as well, F5 as its reload (1541), F10 as its command 6206.
// -1: the dialog's own pre-translation runs; 0: dispatched without it;
// 1: consumed.
#include <afxwin.h>

#ifndef WM_PANE_RELOAD
#define WM_PANE_RELOAD 0x605  // 1541
#endif

int ForwardInputToParent(CWnd* pParent, MSG* pMsg);
