#pragma once
// The trade menu's command items (parameter "CMD"): each runs the main
// frame's command of its code.
#include <afxwin.h>

#include <vector>

struct TradeMenuCommand {
  CString strText;
  UINT nCode;
};

// The command items of the service's trade menu, in menu order.
std::vector<TradeMenuCommand> GetTradeMenuCommands(LPCSTR lpszTSID);
// Appends them to the menu as items whose ids are their codes, after a
// separator when the menu has items; the count appended.
int AppendTradeMenuCommands(CMenu& menu, LPCSTR lpszTSID);
