/*
 * Connects the trade dialogs with the trade manager, the user-id stores, the profile and the data
 * manager. One part fills the services the dialogs call; the other two give the managers hooks
 * that build and run the dialogs. The service hooks look up the trade manager at each call and
 * keep no pointer to it, so they can be installed before it exists.
 */
#include "TradeDialogsWiring.h"

#include "AccountQueryWaitDlg.h"
#include "CertCheckDlg.h"
#include "ChangePwdDlg.h"
#include "HtmlNoticeDlg.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "QuillQueries.h"
#include "TradeDialogServices.h"
#include "TradeSvcSettings.h"
#include "TradeSvcSorrel2.h"
#include "UserIDStore.h"
#include "UserProfile.h"
#include "zephDoModal.h"

namespace {

// The manager's runModal hook is read at each run, so one set after the wiring still takes effect;
// without it the dialog runs its own DoModal.
INT_PTR RunTradeModal(CDialog* pDlg) {
  const MgrQuillServices& s = CMgrQuill::GetServices();
  return s.runModal ? s.runModal(pDlg) : pDlg->DoModal();
}

// A missing manager or an index without a service both give an empty id.
CString ServiceIdAt(int nIndex) {
  CMgrQuill* q = GetMgrQuill();
  CTradeSvcSorrel2* svc = q ? q->GetTradeService(nIndex) : nullptr;
  return svc ? svc->GetTSID() : CString();
}

// The entry of the user id the service's trading window uses now (else its own).
CUserIDEntry* CurrentEntry(CUserIDStore* store) {
  // Accepts null, so the result of a store lookup can be passed in unchecked.
  if (!store) return nullptr;
  CString uid = store->GetSelectedUID();
  if (uid.IsEmpty()) uid = store->GetMainUID();
  return store->FindEntry(uid);
}

// tsObject and showMessage stay unset here, which leaves TradeDlgServiceObject and TradeDlgMessage
// on their fallbacks.
void FillServices() {
  TradeDialogServices s;
  s.findTSObject = [](LPCSTR lpszTSID) -> ITSObject* {
    CMgrQuill* q = GetMgrQuill();
    ITSObject* obj = q ? q->GetTSObjectByName(lpszTSID) : nullptr;
    // The hook hands out a counted object: this reference belongs to the caller, who releases it.
    if (obj) obj->AddRef();
    return obj;
  };
  s.signCheck = [](ITSObject* pObj, const QUILLP_CERT_INFO& info) {
    CMgrQuill* q = GetMgrQuill();
    if (!q) return CString();
    // SignCheck takes a non-const pointer, so it works on a copy and the caller's certificate data
    // stays as it was.
    QUILLP_CERT_INFO copy = info;
    return q->SignCheck(pObj, &copy) ? CString() : q->GetLastErrorMsg();
  };
  s.isRequestRunning = [] {
    CMgrQuill* q = GetMgrQuill();
    return q && q->GetTracker().IsWaiting();
  };
  s.abortRequest = [] {
    if (CMgrQuill* q = GetMgrQuill()) q->GetTracker().Abort(1);
  };
  s.changeTradePwd = [](int nIndex, LPCSTR lpszNew, CString& strError) {
    CMgrQuill* q = GetMgrQuill();
    if (!q) return FALSE;
    const BOOL ok = q->ChangePwd(nIndex, lpszNew, NULL, 0, NULL);
    // strError is written only when the manager refuses; without a manager the hook returns FALSE
    // and leaves it alone.
    if (!ok) strError = q->GetLastErrorMsg();
    return ok;
  };
  s.tradeConnState = [] {
    CMgrQuill* q = GetMgrQuill();
    return q ? q->GetConnState() : 0;
  };
  s.reLogin = [](LPCSTR lpszTSID, CWnd* pDlg, CString& strError) {
    CMgrQuill* q = GetMgrQuill();
    if (!q) return FALSE;
    const BOOL ok = q->ReLogin(lpszTSID, 0, pDlg, -1);
    if (!ok) strError = q->GetLastErrorMsg();
    return ok;
  };
  s.serviceId = ServiceIdAt;
  s.userAccounts = [](LPCSTR lpszTSID, std::vector<std::vector<TradeAccountRow>>& lists) {
    CUserIDStore* store = CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID);
    if (!store) return FALSE;
    // Cleared only once the store is found, so on FALSE the caller's lists are unchanged.
    lists.clear();
    for (int i = 0; i < store->GetEntryCount(); ++i) {
      CUserIDEntry* entry = store->GetEntryAt(i);
      std::vector<TradeAccountRow> rows;
      // A null entry skips this loop but still adds an empty list below, which keeps lists[i] in
      // step with entry i of the store.
      for (int k = 0; entry && k < entry->GetAccountCount(); ++k) {
        const QUILLP_ACCINFO* a = entry->GetAccount(k);
        if (!a) continue;
        TradeAccountRow row;
        row.nKind = a->nKind;
        // The length is bounded by the field's size, since an id that fills the whole array has no
        // terminating zero; the branch is read the same way.
        row.strAccount = CString(a->id, static_cast<int>(strnlen(a->id, sizeof(a->id))));
        row.strBranch = CString(a->branch, static_cast<int>(strnlen(a->branch, sizeof(a->branch))));
        rows.push_back(row);
      }
      lists.push_back(std::move(rows));
    }
    return TRUE;
  };
  s.hasCurrentUserAccount = [](LPCSTR lpszTSID, LPCSTR lpszKey) {
    CUserIDEntry* entry = CurrentEntry(CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID));
    return entry && entry->FindAccount(lpszKey) != nullptr;
  };
  s.tradePassword = [] { return g_UserProfile.TradePassword(); };
  s.tradeMethod = [] { return g_UserProfile.TradeMethod; };
  s.storeReLogin = [](LPCSTR lpszBranch, int nKind, LPCSTR lpszId, LPCSTR lpszPassword) {
    g_UserProfile.TradeBID = lpszBranch;
    // The kind also decides where the id goes: 2 stores it in TradeIVACNO, any other kind in
    // TradeFOID.
    g_UserProfile.TradeMethod = nKind;
    (nKind == 2 ? g_UserProfile.TradeIVACNO : g_UserProfile.TradeFOID) = lpszId;
    g_UserProfile.TradePassword(lpszPassword);
    // A futures account's login sends the futures password: the re-login's is both.
    if (nKind == 4) g_UserProfile.TradeFutOptPass(lpszPassword);
  };
  s.passwordRules = [](LPCSTR lpszTSID, int& nMin, int& nMax, int& nConfirm) {
    CTradeSvcSettings* settings = GetTradeSvcSettings(lpszTSID);
    return settings && settings->GetPwdSetting(&nMin, &nMax, &nConfirm);
  };
  s.createQuery = [](ITSObject* pObj, int nKind) -> ITSRequest* {
    ITSRequest* request = nullptr;
    // Kind 1 and kind 2 each have their own query; any other kind counts as not made and gives
    // null.
    const BOOL made = nKind == 1   ? QuillPRequest_QueryTrade(pObj, &request)
                      : nKind == 2 ? QuillPRequest_TFX_QueryTrade(pObj, &request)
                                   : FALSE;
    return made ? request : nullptr;
  };
  SetTradeDialogServices(std::move(s));
}

void FillTradeManagerDialogs() {
  MgrQuillDialogs d = CMgrQuill::GetDialogs();  // the other dialogs' hooks stay
  d.accountList = [](CWnd* pParent, LPCSTR) -> INT_PTR {
    CAccountQueryWaitDlg dlg(pParent);
    return zephDoModal(&dlg);
  };
  d.signCheck = [](CWnd* pParent, int nIndex) -> INT_PTR {
    CCertCheckDlg dlg(pParent);
    dlg.SetServiceName(ServiceIdAt(nIndex));
    return RunTradeModal(&dlg);
  };
  // The caller receives the new object; its window is created by showCANotice when there is none
  // yet.
  d.createCANotice = [](CWnd*, int) -> CWnd* { return new CHtmlNoticeDlg(NULL); };
  d.showCANotice = [](CWnd* pNotice, LPCSTR lpszText) {
    // Null or a window of another class fails the cast and is refused with FALSE.
    auto* dlg = dynamic_cast<CHtmlNoticeDlg*>(pNotice);
    if (!dlg) return FALSE;
    dlg->SetHtml(lpszText);
    // The first show creates the window and later ones reuse it with the new text; a minimized
    // window is restored.
    if (!::IsWindow(dlg->GetSafeHwnd()) && !dlg->Create(CHtmlNoticeDlg::IDD, NULL)) return FALSE;
    dlg->ShowWindow(dlg->IsIconic() ? SW_RESTORE : SW_SHOW);
    dlg->BringWindowToTop();
    return TRUE;
  };
  d.changePassword = [](CWnd* pParent, int nIndex, LPCSTR lpszUser, LPCSTR lpszPassword, CString& strNew) -> INT_PTR {
    CChangePwdDlg dlg(pParent);
    dlg.SetServiceIndex(nIndex);
    dlg.SetNoticeFlag(1);  // the trade manager asks when the service wants a new password
    dlg.SetUserId(lpszUser);
    dlg.SetCurrentPassword(lpszPassword);
    const INT_PTR end = RunTradeModal(&dlg);
    // strNew changes only on OK, so the caller must look at the returned end code before using it.
    if (end == IDOK) strNew = dlg.GetNewPassword();
    return end;
  };
  CMgrQuill::SetDialogs(std::move(d));
}

// The data service's password change, reached from the data manager.
void FillDataManagerDialog() {
  // SetServices takes the whole set, so the current one is copied and a single member changed to
  // keep the others.
  MgrKorrServices k = CMgrKorr::GetServices();
  k.runChangePassword = [](CWnd* pParent, LPCSTR lpszUser, LPCSTR lpszPassword, CString& strNew) -> INT_PTR {
    CChangePwdDlg dlg(pParent);
    // -1 stands in place of a trade service index, as this password belongs to the data service.
    dlg.SetServiceIndex(-1);
    dlg.SetUserId(lpszUser);
    dlg.SetCurrentPassword(lpszPassword);
    // Read when the dialog runs, from the data manager's own services, not the trade manager's as
    // in RunTradeModal.
    const MgrKorrServices& s = CMgrKorr::GetServices();
    const INT_PTR end = s.runModal ? s.runModal(&dlg) : dlg.DoModal();
    if (end == IDOK) strNew = dlg.GetNewPassword();
    return end;
  };
  CMgrKorr::SetServices(std::move(k));
}

}  // namespace

void WireTradeDialogs() {
  FillServices();
  FillTradeManagerDialogs();
  FillDataManagerDialog();
}
