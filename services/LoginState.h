#pragma once
// The login state without knowing which manager owns it: the data manager
// (the trade manager in the trade-login edition, whose trade login is the
// program's login) and the quote manager, as the component manager
// registered them.
#include <afx.h>

struct KORR_ORLOINFO;
class CMgrBase;
class CMgrKorr;

// The managers the program made; null while absent.
void SetServiceManagers(CMgrKorr* pKorr, CMgrBase* pVelt);
CMgrKorr* GetMgrKorr();
CMgrBase* GetMgrVelt();

BOOL IsLoginConnected();
// When the login manager's DoConnect(FALSE, mode) succeeds: the quote link
// closes, the session text is emptied and the state becomes 0.
void Logout(int nMode);
// Logs in when not connected, else logs out; mode 0 (the user's own log-out)
// also clears the remembered password.
void ToggleLogin(int nMode);
BOOL SetLoginConnState(int nState);
int GetLoginConnState();
// The address and path of the login manager's active server.
BOOL GetActiveServerText(CString& strAddress, CString& strPath);

// The order-routing service of the login: 0 none, else by the record's kind
// (0 none, 1 -> 4, 3 -> 2, any other -> 1). OrloServiceTypeOf judges a record;
// GetOrloServiceType asks the data component for the login's and frees it.
int OrloServiceTypeOf(const KORR_ORLOINFO& info);
int GetOrloServiceType();
BOOL HasOrloService();
// A trading service's connection (the trade manager's state 2); FALSE without the trade manager.
BOOL IsTradeConnected(int nIndex);
// The login's password change: the data manager's dialog (the trade
// manager's forced password change in the trade-login edition).
BOOL ChangeLoginPassword();
