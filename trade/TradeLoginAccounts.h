#pragma once
// The accounts of the trade logins made in this session, by broker number:
// empty until a trade login fills it. Server messages addressed to a trade
// account are matched against it. Main thread only.
#include <afx.h>

// The trade login's account records.
void AddTradeLoginAccount(int nBroker, LPCSTR lpszAccount);
void ClearTradeLoginAccounts();
// Nonzero when a stored account of that broker equals the text ignoring case
// (bPrefix 0) or begins with it (bPrefix 1). An empty text matches nothing.
BOOL FindTradeLoginAccount(int nBroker, LPCSTR lpszAccount, BOOL bPrefix);
