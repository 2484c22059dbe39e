/*
 * Routes login calls to the manager that owns the login, picked anew on each call by the edition,
 * and keeps the two registered managers as plain pointers it neither creates nor deletes. Logging
 * out runs in a fixed chain: the login manager's DoConnect, then the quote link, then the
 * profile's session, then state 0. A manager that refuses stops the chain before the later steps
 * run. With no login manager the queries answer 0 or FALSE and the actions do nothing.
 */
#include "LoginState.h"

#include "MgrQuill.h"

#include "KorrProxy.h"
#include "MgrKorr.h"
#include "StockMgr.h"
#include "UserProfile.h"

namespace {

CMgrKorr* g_pMgrKorr = nullptr;
CMgrBase* g_pMgrVelt = nullptr;

// The trade manager is the login manager of the trade-login edition: its
// service 0 is the program's login (the trade login dialog).
CMgrBase* LoginMgr() {
  if (IsTradeLoginEdition()) return GetMgrQuill();
  return g_pMgrKorr;
}

void QuoteDisconnect() {
  if (g_pMgrVelt) g_pMgrVelt->DoConnect(FALSE, 3);
}

}  // namespace

void SetServiceManagers(CMgrKorr* pKorr, CMgrBase* pVelt) {
  g_pMgrKorr = pKorr;
  g_pMgrVelt = pVelt;
}

CMgrKorr* GetMgrKorr() { return g_pMgrKorr; }
CMgrBase* GetMgrVelt() { return g_pMgrVelt; }

BOOL IsLoginConnected() {
  CMgrBase* mgr = LoginMgr();
  return mgr && mgr->GetConnState() != 0;
}

void Logout(int nMode) {
  CMgrBase* mgr = LoginMgr();
  if (!mgr || !mgr->DoConnect(FALSE, nMode)) return;
  QuoteDisconnect();
  g_UserProfile.ClearSession();
  mgr->SetConnState(0);
}

void ToggleLogin(int nMode) {
  CMgrBase* mgr = LoginMgr();
  if (!mgr) return;
  // Only state 0 starts a login; a login still in progress (state 1) takes the log-out path below.
  // The quote link is closed first, so the new login does not begin beside an old link.
  if (mgr->GetConnState() == 0) {
    QuoteDisconnect();
    mgr->DoConnect(TRUE, nMode);
    return;
  }
  if (!mgr->DoConnect(FALSE, nMode)) return;
  QuoteDisconnect();
  g_UserProfile.ClearSession();
  if (nMode == 0 && !IsTradeLoginEdition()) {
    g_UserProfile.SetRememberPassword(0);
    g_UserProfile.ForgetPassword();
    g_UserProfile.SaveLogin();  // not remembered at the next start either
  }
  mgr->SetConnState(0);
}

BOOL SetLoginConnState(int nState) {
  CMgrBase* mgr = LoginMgr();
  if (!mgr) return FALSE;
  mgr->SetConnState(nState);
  return TRUE;
}

int GetLoginConnState() {
  CMgrBase* mgr = LoginMgr();
  return mgr ? mgr->GetConnState() : 0;
}

BOOL GetActiveServerText(CString& strAddress, CString& strPath) {
  strAddress.Empty();
  strPath.Empty();
  if (IsTradeLoginEdition()) {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->GetLastServer(strAddress, strPath, 0, TRUE) : FALSE;
  }
  return g_pMgrKorr ? g_pMgrKorr->GetActiveServerText(strAddress, strPath) : FALSE;
}

int OrloServiceTypeOf(const KORR_ORLOINFO& info) {
  // The routing text decides before the kind does: kind 1 with an empty routing text gives 0,
  // while kind 1 with a routing text gives 4.
  if (!info.szRouting[0]) return 0;
  switch (info.nKind) {
    case 0: return 0;
    case 1: return 4;
    case 3: return 2;
    default: return 1;
  }
}

int GetOrloServiceType() {
  KORR_ORLOINFO info;
  if (!KorrGetOrloInfo(&info)) return 0;
  // The type is worked out first because the record's two buffers go back to the component right
  // after.
  const int type = OrloServiceTypeOf(info);
  if (info.pszIds) KorrFreeBuffer(info.pszIds);
  if (info.pItems) KorrFreeBuffer(info.pItems);
  return type;
}

BOOL HasOrloService() { return GetOrloServiceType() != 0; }

BOOL IsTradeConnected(int nIndex) {
  CMgrQuill* quill = GetMgrQuill();
  return quill && quill->TradeConnState(nIndex) == 2;
}

BOOL ChangeLoginPassword() {
  if (IsTradeLoginEdition()) {
    CMgrQuill* quill = GetMgrQuill();
    return quill ? quill->DoForcePwdChange(nullptr, FALSE) : FALSE;
  }
  return g_pMgrKorr ? g_pMgrKorr->ChangePassword(FALSE) : FALSE;
}
