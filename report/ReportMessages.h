#pragma once
// The report views' and windows' messages (WM_USER + n); the relayed
// service notifications keep their proxies' numbers.
#include <afxwin.h>

#include <KorrProxy.h>
#include <OrloProxy.h>
#include <Tamrow.h>
#include <VeltProxy.h>

#include "PaneMessages.h"

#define WM_REPORT_SCROLLED (WM_USER + 1)            // 1025: control to its parent after a vertical scroll
#define WM_REPORT_PANEL_FOCUS (WM_USER + 502)       // 1526: the panel focuses its current field
#define WM_REPORT_ACCOUNT_SET (WM_USER + 504)       // 1528: from the panel, the account is verified
#define WM_REPORT_FOCUS_PANE (WM_USER + 507)        // 1531: from a tick pane, wParam 1 left, 2 right
#define WM_PANE_RELOAD WM_DATA_RESET                // 1541
#define WM_REPORT_COLORSET_CHANGE (WM_USER + 523)   // 1547: the report colour set changed

// Commands of the report views.
#define ID_REPORT_NEXT_KIND 6204
#define ID_REPORT_NEXT_PAGE 6205
#define ID_REPORT_TOGGLE_PANES 6252
#define ID_REPORT_FONT_LARGER 6105
#define ID_REPORT_FONT_SMALLER 6106
#define ID_REPORT_FONT_DEFAULT 6107
#define ID_REPORT_MENU_NEXT_PAGE 7121
#define ID_REPORT_MENU_NEXT_KIND 7122
#define ID_REPORT_MENU_PANES 7123
#define ID_REPORT_LOGOUT 6490

// Notification codes of the report control.
#define REPORT_NM_HEADER_CLICK (NM_FIRST - 56)
