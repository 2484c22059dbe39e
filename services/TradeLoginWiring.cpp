/*
 * Joins the trade manager and its login dialogs in both directions. The first half completes the
 * caller's hook set with calls into the trade manager and stores it for the dialogs; the second
 * half gives the trade manager the functions that open those dialogs or feed their account list.
 * The manager is looked up inside each hook that needs it, at call time, so the wiring itself
 * needs no manager, and without one such a hook does nothing or answers FALSE, 0, -1 or empty.
 */
#include "TradeLoginWiring.h"

#include "DealMgr.h"
#include "HtmlMessageWnd.h"
#include "LoginNabbTradeDlg.h"
#include "LoginOtherAccountDlg.h"
#include "MgrQuill.h"
#include "QuillServiceFacts.h"

namespace {

// Reads the trade manager's services at the moment of opening, so a runModal set after the wiring
// still counts. The dialog lives on the opener's stack and must be finished when this returns.
INT_PTR RunModal(CDialog& dlg) {
  const MgrQuillServices& s = CMgrQuill::GetServices();
  return s.runModal ? s.runModal(&dlg) : dlg.DoModal();
}

}  // namespace

// Takes the set by value and overwrites the members assigned below, even if the caller filled
// them. The exceptions are createMessageWnd, showMessageWnd and loadLogo, where a hook given by
// the caller stays.
void WireTradeLoginDialogs(TradeLoginServices s) {
  s.handleConn = [](int nIndex, CWnd* pDlg) {
    CMgrQuill* q = GetMgrQuill();
    return q && q->HandleConn(nIndex, pDlg, 1, -1, -1);
  };
  // A further account of the service: request kind 4, not the program's login.
  s.handleOtherAccount = [](int nIndex, CWnd* pDlg) {
    CMgrQuill* q = GetMgrQuill();
    return q && q->HandleConn(nIndex, pDlg, 0, 4, 1);
  };
  s.connState = [](int nIndex) {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->TradeConnState(nIndex) : 0;
  };
  s.setConnState = [](int nIndex, int nState) {
    if (CMgrQuill* q = GetMgrQuill()) q->SetTradeConnState(nIndex, nState, FALSE);
  };
  s.logout = [](int nIndex) {
    if (CMgrQuill* q = GetMgrQuill()) q->ConnectTradeService(nIndex, FALSE, 1);
  };
  s.lastError = [] {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetLastErrorMsg() : CString();
  };
  s.clearLastError = [] {
    if (CMgrQuill* q = GetMgrQuill()) q->ClearLastErrorMsg();
  };
  s.lastLoginCode = [] {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetLoginCode() : 0;
  };
  s.lastLoginErr = [] {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetLoginErr() : 0;
  };
  s.abortPending = [] {
    CMgrQuill* q = GetMgrQuill();
    // Without a waiting request nothing is aborted, and the dialog learns from FALSE that there
    // was nothing to cancel.
    if (!q || !q->GetTracker().IsWaiting()) return FALSE;
    q->GetTracker().Abort(1);
    return TRUE;
  };
  s.serviceId = [](int nIndex) {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetTradeServiceName(nIndex) : CString();
  };
  s.findService = [](LPCSTR lpszTSID) {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->FindTradeService(lpszTSID) : -1;
  };
  s.tradeUserId = [](int nIndex) {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetTradeUID(nIndex) : CString();
  };
  s.setupAccount = [](int nIndex, const QUILLP_ACCINFO* pAccount) {
    CMgrQuill* q = GetMgrQuill();
    if (!q) return;
    // The manager works on a local copy, so what it writes does not reach the caller's const
    // record. A null account is passed on as null, not as an empty record.
    QUILLP_ACCINFO copy{};
    if (pAccount) copy = *pAccount;
    q->CheckPwdChangeAccounts(nIndex, TRUE, pAccount ? &copy : nullptr);
  };
  s.setupCA = [](int nIndex) {
    if (CMgrQuill* q = GetMgrQuill()) q->SetupCA(nIndex);
  };
  s.loginUID = [](LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, BOOL bConnect, CWnd* pOwner) {
    CMgrQuill* q = GetMgrQuill();
    return q && q->ConnectUID(lpszTSID, lpszUser, lpszPassword, bConnect, pOwner);
  };
  s.setTradeSimType = [](int nType) { CDealMgr::SetTradeSimType(nType); };
  // The login dialog's message areas show the service's HTML messages; where
  // the display has no browser engine the dialog keeps its plain text areas.
  if (!s.createMessageWnd)
    s.createMessageWnd = [](CWnd* pParent, const CRect& rc, UINT nID) -> CWnd* {
      auto* wnd = new CHtmlMessageWnd;
      // A frame without its inner view counts as a failure too; the half-made window is deleted
      // and the caller gets null.
      if (wnd->Create(WS_VISIBLE, rc, pParent, nID) && wnd->GetViewWnd()) {
        // A long service message scrolls inside its area.
        wnd->SetScroll(TRUE);
        return wnd;
      }
      delete wnd;
      return nullptr;
    };
  if (!s.showMessageWnd)
    s.showMessageWnd = [](CWnd* pWnd, LPCSTR lpszUrl, LPCSTR lpszHtml) {
      // A null window or one of another class is ignored. When both an address and a text are
      // given, the address wins.
      auto* wnd = dynamic_cast<CHtmlMessageWnd*>(pWnd);
      if (!wnd) return;
      if (lpszUrl && *lpszUrl)
        wnd->Navigate(lpszUrl);
      else
        wnd->SetHTML(lpszHtml);
    };
  // The logo opens the service's web page: its configuration's web information block.
  s.webAddress = [](LPCSTR lpszTSID) {
    CMgrQuill* q = GetMgrQuill();
    ITSObject* obj = q ? q->GetTSObjectByName(lpszTSID) : nullptr;
    ITSConfig* config = nullptr;
    // Past this check the configuration is held and there is a single way out, so Release runs
    // whether or not an address was read.
    if (!obj || !obj->GetConfig(&config) || !config) return CString();
    char url[1024] = {0};
    const CString out = config->GetWebInfo(url, sizeof url) ? CString(url) : CString();
    config->Release();
    return out;
  };
  if (!s.loadLogo) s.loadLogo = [](LPCSTR lpszTSID) { return QuillLoadBitmap(lpszTSID); };
  // The set is moved away here, so nothing below may use this s; the lambda further down reads the
  // stored one.
  SetTradeLoginServices(std::move(s));

  // Works on a copy of the current hooks and puts it back whole, so dialog hooks set elsewhere
  // before this call are kept.
  MgrQuillDialogs d = CMgrQuill::GetDialogs();
  d.tradeLogin = [](CWnd* pParent, int nIndex, ITSConfig* pConfig) -> INT_PTR {
    CLoginNabbTradeDlg dlg(pParent);
    dlg.SetServiceInfo(nIndex, pConfig);
    const TradeLoginServices& s = GetTradeLoginServices();
    return s.runLoginModal ? s.runLoginModal(&dlg) : RunModal(dlg);
  };
  d.loginBranchCode = [](CObject* pObject, LPCSTR lpszBranchId, CString& strCode) {
    // The hook receives a plain CObject. When it is not the trade login dialog the answer is FALSE
    // and strCode stays as it was.
    auto* dlg = dynamic_cast<CLoginNabbTradeDlg*>(pObject);
    if (!dlg) return FALSE;
    strCode = dlg->GetBranchCode(lpszBranchId);
    return TRUE;
  };
  d.clearLoginAccounts = [] { CLoginNabbTradeDlg::ClearLoginAccounts(); };
  d.addLoginAccount = [](const QUILLP_ACCINFO& account) { CLoginNabbTradeDlg::AddLoginAccount(account); };
  d.otherAccount = [](CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszTSID) -> INT_PTR {
    CLoginOtherAccountDlg dlg(pParent);
    // Both ids have to be in place before the dialog runs, as RunModal returns after it has
    // closed.
    dlg.SetAccountID(lpszUser);
    dlg.SetServiceID(lpszTSID);
    return RunModal(dlg);
  };
  CMgrQuill::SetDialogs(std::move(d));
}
