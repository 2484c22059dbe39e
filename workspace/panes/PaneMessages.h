#pragma once
// The pane messages (WM_USER + 513 to 520). Sent synchronously unless said
// otherwise; the sender keeps what the parameters point to. Other headers
// name some of them too, with the same values.
#include <afxwin.h>

// wParam: a symbol identifier text (may be empty); lParam: 0 or a value passed on.
#ifndef WM_PANE_SET_SYMBOL
#define WM_PANE_SET_SYMBOL (WM_USER + 513)  // 1537
#endif
// wParam: the symbol list (CListID*); lParam: a text passed on (a sort column) or 0.
#ifndef WM_PANE_SET_LIST
#define WM_PANE_SET_LIST (WM_USER + 514)  // 1538
#endif
// wParam: the tool id (0 none, 13 the data inspector); lParam: 1.
#define WM_PANE_TOOL_SELECTED (WM_USER + 515)  // 1539
// The colour scheme changed: ask it again.
#ifndef WM_COLORSCHEME_CHANGED
#define WM_COLORSCHEME_CHANGED (WM_USER + 516)  // 1540
#endif
// Drop cached data and ask for it again (sent or posted).
#ifndef WM_DATA_RESET
#define WM_DATA_RESET (WM_USER + 517)  // 1541
#endif
// lParam: the active drawing tool's id.
#define WM_PANE_ACTIVE_TOOL (WM_USER + 518)  // 1542
// wParam: the tool data; lParam: the window that changed its drawings.
#define WM_PANE_TOOLS_CHANGED (WM_USER + 519)  // 1543
// wParam: a symbol identifier text (a list's text form for list kinds) to show
// whatever the pane's list; an empty text is ignored.
#define WM_PANE_FORCE_SYMBOL (WM_USER + 520)  // 1544
