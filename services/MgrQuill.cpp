// The trade service manager: life cycle, connection, the service list and
// the trade notices. The login answer is in MgrQuillLogin.cpp; passwords,
// certificates and further user ids in MgrQuillAccount.cpp.
#include "MgrQuill.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "MgrQuillParts.h"
#include "QuillMsg.h"
#include "QuillQueries.h"
#include "ResText.h"
#include "StockMgr.h"
#include "TimeCostLog.h"
#include "TradeSvcSorrel2.h"
#include "UserIDStore.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "zephCommon.h"

namespace {

// A function's static is built at the first call, so SetServices works however early it is called.
MgrQuillServices& Services() {
  static MgrQuillServices s;
  return s;
}
MgrQuillDialogs& Dialogs() {
  static MgrQuillDialogs d;
  return d;
}
CMgrQuill* g_pMgrQuill = nullptr;

const UINT kIdsQuillApp = 10014;
const UINT kIdsQuillKey = 10015;
const UINT kIdsDisconnect = 37024;
const UINT kIdsConnect = 37057;
const UINT kIdsLogout = 37058;
const UINT kIdsNoConfig = 37060;
const UINT kMenuConnectBase = 1950;
const UINT kMenuDisconnectBase = 1975;

}  // namespace

namespace quillmgr {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Fills a fixed-size record field. The zero fill and the copy of at most size - 1 characters keep
// it terminated and leave no old bytes behind: "ABCDE" into a field of 4 becomes "ABC". A null
// source gives an empty field.
void Put(char* dst, size_t size, LPCSTR src) {
  if (!dst || !size) return;
  std::memset(dst, 0, size);
  if (src) std::strncpy(dst, src, size - 1);
}

// The volatile writes must be carried out. A plain memset on memory that is about to go out of use
// may be dropped by the optimizer, and the password would stay there.
void WipeBytes(void* p, size_t n) {
  volatile unsigned char* b = static_cast<volatile unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) b[i] = 0;
}

// The counterpart of Put for reading: it stops at the field's size, so a field filled to its last
// byte without a terminator is read without running past it.
CString Text(const char* p, size_t size) {
  if (!p) return CString();
  return CString(p, static_cast<int>(strnlen(p, size)));
}

// Joins the two parts of an error: "Denied" and "E12" give "Denied(E12)". With one part empty the
// brackets stay, as in "(E12)"; with both empty the result is empty, so a caller can test for no
// text.
CString DescAndCode(LPCSTR lpszDesc, LPCSTR lpszCode) {
  const CString desc = lpszDesc ? lpszDesc : "", code = lpszCode ? lpszCode : "";
  if (desc.IsEmpty() && code.IsEmpty()) return CString();
  CString s;
  s.Format("%s(%s)", (LPCSTR)desc, (LPCSTR)code);
  return s;
}

// The messageBox hook, when set, answers in place of the program's own box, so its return value
// must be a button id such as IDNO.
int MessageBoxOf(CWnd* pOwner, LPCSTR lpszText, UINT nStyle) {
  const MgrQuillServices& s = Services();
  if (s.messageBox) return s.messageBox(pOwner, lpszText, nStyle);
  return zephShowMessageStr(pOwner ? pOwner->GetSafeHwnd() : NULL, lpszText, nStyle);
}

INT_PTR RunModal(CDialog* pDlg) {
  const MgrQuillServices& s = Services();
  return s.runModal ? s.runModal(pDlg) : pDlg->DoModal();
}

void Missing(LPCSTR lpszWhat) { Log()(16).Write("CMgrQuill - no %s: taken as cancelled", lpszWhat); }

CWnd* MainFrame() {
  const MgrWindowSource& w = CMgrBase::GetWindowSource();
  return w.firstMainFrame ? w.firstMainFrame() : nullptr;
}

CWnd* FrameMgrWnd() {
  const MgrWindowSource& w = CMgrBase::GetWindowSource();
  return w.frameMgr ? w.frameMgr() : nullptr;
}

// Null when the list has no store for the id; callers must check.
CUserIDStore* StoreOf(LPCSTR lpszTSID) { return CTradeSvcList::FindByTSID(GetTradeSvcList(), lpszTSID); }

}  // namespace quillmgr

using namespace quillmgr;

void SetMgrQuill(CMgrQuill* pQuill) { g_pMgrQuill = pQuill; }
CMgrQuill* GetMgrQuill() { return g_pMgrQuill; }

BEGIN_MESSAGE_MAP(CMgrQuill, CMgrBase)
  ON_MESSAGE(WM_QUILL_LOGIN_COMMAND, OnLoginCommand)
  ON_MESSAGE(WM_QUILL_SERVICE_NOTICE, OnTradeServiceNotice)
  ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
END_MESSAGE_MAP()

CMgrQuill::CMgrQuill() { m_strName = "MgrQuill2"; }

// Does the clean-up of TermPre again for a manager that was never terminated. After TermPre the
// service list is empty and the notice slots are null, so nothing is deleted twice. The global
// pointer is cleared only when it still names this object.
CMgrQuill::~CMgrQuill() {
  DestroyCANotices();
  for (CTradeSvcSorrel2* p : m_arrTradeSvc) delete p;
  m_arrTradeSvc.clear();
  if (g_pMgrQuill == this) g_pMgrQuill = nullptr;
}

void CMgrQuill::SetServices(MgrQuillServices services) { Services() = std::move(services); }
const MgrQuillServices& CMgrQuill::GetServices() { return Services(); }
void CMgrQuill::SetDialogs(MgrQuillDialogs dialogs) { Dialogs() = std::move(dialogs); }
const MgrQuillDialogs& CMgrQuill::GetDialogs() { return Dialogs(); }

// ---- life cycle

BOOL CMgrQuill::InitPre(int* pContinue) {
  CTimeCostLog timer("MgrQuill InitPre");
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const MgrQuillServices& s = Services();
  const CString appText = LoadText(kIdsQuillApp), keyText = LoadText(kIdsQuillKey);
  if (appText.IsEmpty() || keyText.IsEmpty()) {
    Log()(8).Write("MgrQuill InitPre - texts %u and %u are missing", kIdsQuillApp, kIdsQuillKey);
    return FALSE;
  }
  if (!QuillInit(AfxGetInstanceHandle(), appText, keyText)) return FALSE;
  // The version text "1.2.3.4" as the number the service compares.
  const CString version = s.versionText ? s.versionText() : CString();
  int number = 0;
  for (int i = 0; i < version.GetLength(); i++)
    if (version[i] >= '0' && version[i] <= '9') number = number * 10 + (version[i] - '0');
  QuillSetVersionNum(number);
  const CString cmdLine = s.commandLine ? s.commandLine() : CString(app->m_lpCmdLine ? app->m_lpCmdLine : "");
  // A zero answer ends the step as a success, before the data servers are set and the class
  // factory is registered.
  if (!QuillProcessCmdLine(cmdLine, pContinue, &m_nCmdLineWord)) return TRUE;
  CString primary, backup;
  std::vector<std::pair<CString, BOOL>> servers;
  if (s.dataServers) s.dataServers(servers);
  // The first server not marked as backup becomes the primary. Every other entry, marked or not,
  // overwrites the backup, so the last one stays: A, B and C with only C marked give primary A and
  // backup C.
  for (const auto& [addrPath, isBackup] : servers) {
    if (!isBackup && primary.IsEmpty()) primary = addrPath;
    else backup = addrPath;
  }
  auto dataText = [&s](int n) { return s.dataServerText ? s.dataServerText(n) : CString(); };
  if (!QuillInitData(dataText(0), dataText(1), dataText(2), s.appId ? (LPCSTR)s.appId() : "", primary, backup))
    return FALSE;
  return QuillRegisterClassFactory();
}

// The base call comes first because the proxy and the request tracker are both given m_hWnd.
// RunRequest depends on the tracker, so a tracker that fails to start fails the whole step.
BOOL CMgrQuill::InitPos(CWnd* pOwner) {
  CTimeCostLog timer("MgrQuill InitPos");
  if (!CMgrBase::InitPos(pOwner)) return FALSE;
  const CString key = LoadText(kIdsQuillKey);
  if (key.IsEmpty()) return FALSE;
  if (!QuillPInit(m_hWnd, key, 1)) {
    Log()(8).Write("CMgrQuill::InitPos() QuillPInit fails.");
    return FALSE;
  }
  if (!m_tracker.Init(m_hWnd, 1)) {
    Log()(8).Write("CMgrQuill::InitPos() Tracker Init fails.");
    return FALSE;
  }
  // Each service the proxy lists is entered in three places: this manager's array, which owns the
  // object, the program's trade-service list and the Korr proxy. A failing KorrAddTS is logged and
  // the service is kept.
  const int count = QuillPGetTSCount();
  for (int i = 0; i < count; i++) {
    QUILLP_TSINFO info;
    std::memset(&info, 0, sizeof info);
    if (!QuillPGetTSInfo(i, &info)) {
      Log()(8).Write("CMgrQuill::InitPos() QuillPGetTSInfo fails. Index=%d", i);
      // A skipped service leaves no gap in the array. If the proxy's index 1 of 0 to 2 fails, its
      // index 2 is stored at 1. The nIndex of this class's methods is therefore the place in
      // m_arrTradeSvc.
      continue;
    }
    const CString id = Text(info.id, sizeof info.id), name = Text(info.name, sizeof info.name);
    CTradeSvcSorrel2* svc = new CTradeSvcSorrel2(id, name);
    m_arrTradeSvc.push_back(svc);
    GetTradeSvcList()->AddStore(id, name);
    KORR_TSINFO korr{};
    Put(korr.szTSID, sizeof korr.szTSID, id);
    Put(korr.szTSName, sizeof korr.szTSName, name);
    if (!KorrAddTS(&korr)) Log()(8).Write("CMgrQuill::InitPos() KorrAddTS() fail.");
  }
  // A manager already set by SetMgrQuill is left in place.
  if (!g_pMgrQuill) g_pMgrQuill = this;
  // The trading library's stock manager hears every trade notice and hands it on.
  const HWND stock = Services().tradeStockMgrWnd ? Services().tradeStockMgrWnd() : NULL;
  if (stock && ::IsWindow(stock)) RegisterNotifyWnd(WM_TRADE_NOTIFY, stock);
  return TRUE;
}

// The message thread and the web service end while the other components wind down.
void CMgrQuill::TermAsk() {
  if (m_bTerminated) return;
  QuillMAskStop();
  QuillPAskStop();
}

BOOL CMgrQuill::TermPre() {
  if (m_bTerminated) return TRUE;
  CTimeCostLog timer("MgrQuill TermPre");
  // The tracker stops first, so no request is waited for while the services go. The service
  // objects are deleted before QuillPFini ends the proxy that listed them.
  m_tracker.Fini();
  DestroyCANotices();
  for (CTradeSvcSorrel2* p : m_arrTradeSvc) delete p;
  m_arrTradeSvc.clear();
  QuillPFini();
  return CMgrBase::TermPre();
}

BOOL CMgrQuill::TermPos() {
  CTimeCostLog timer("MgrQuill TermPos");
  QuillFini();
  return CMgrBase::TermPos();
}

// The general manager interface knows one connection only, so these three calls act on the service
// at index 0.
BOOL CMgrQuill::DoConnect(BOOL bConnect, int nMode) { return ConnectTradeService(0, bConnect, nMode); }
int CMgrQuill::GetConnState() { return TradeConnState(0); }
void CMgrQuill::SetConnState(int nState) { SetTradeConnState(0, nState, FALSE); }

// ---- connection

int CMgrQuill::TradeConnState(int nIndex) {
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) return 0;
  const int state = obj->GetConnState();
  if (state < 0) {
    Log()(8).Write("CMgrQuill::TradeConnState() GetState fail.");
    return 0;
  }
  return state;
}

// The one place where a service's state changes along with what hangs on it: the Korr state, the
// active service, the account list and the notice to other parts. An unchanged state does nothing
// unless bForce is set, which ReLogin uses to run these steps again on a service that is already
// connected.
void CMgrQuill::SetTradeConnState(int nIndex, int nState, BOOL bForce) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  if (!svc) return;
  if (TradeConnState(nIndex) == nState && !bForce) return;
  ITSObject* obj = svc->GetTSObject();
  if (!obj) {
    Log()(8).Write("CMgrQuill::TradeConnState() SetState fail.");
    return;
  }
  obj->SetConnState(nState);
  if (IsTradeLoginEdition()) KorrSetConnState(nState);
  // The service just connected is the active one (the account queries and
  // the certificate checks read it); a disconnected active one hands over to
  // another connected service, or none is active.
  if (nState == 2) {
    DealMgr()->SetActService(svc->GetTSID());
  } else if (nState == 0 && CDealMgr::GetActServiceTSID() == svc->GetTSID()) {
    CString next;
    // Takes the lowest connected index other than this one. With 0, 1 and 2 connected and 0 going
    // down, service 1 becomes active. If none is left, or the choice is refused, the active id is
    // emptied.
    for (int i = 0; i < GetTradeServiceCount() && next.IsEmpty(); i++)
      if (i != nIndex && TradeConnState(i) == 2) next = GetTradeService(i)->GetTSID();
    if (next.IsEmpty() || !DealMgr()->SetActService(next)) CDealMgr::SetActServiceTSID("");
  }
  // Runs for a forced repeat too, so a new login of a connected service asks for the account list
  // again. The notice below goes out after the dialog call has returned.
  if (nState == 2 && g_UserProfile.m_nTestAccount == 0) {
    if (Dialogs().accountList) Dialogs().accountList(MainFrame(), svc->GetTSID());
    else Missing("account list dialog");
  }
  if (Services().tradeConnNotice) Services().tradeConnNotice(nState, svc->GetTSID());
}

// Connects or disconnects a service together with its trade data and the message side. When the
// login or logout step fails or is declined, nothing after it runs and the rest stays as it was.
BOOL CMgrQuill::ConnectTradeService(int nIndex, BOOL bConnect, int nMode) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  if (!svc) return FALSE;
  if (!(bConnect ? DoTradeConnect(nIndex, nMode) : DisconnectTradeService(nIndex, nMode))) return FALSE;
  SetProcTradeData(nIndex, bConnect);
  const MgrQuillServices& s = Services();
  const HWND stock = s.msgStockMgrWnd ? s.msgStockMgrWnd() : NULL;
  if (bConnect) {
    // The stock window is registered before the message side connects, so it can hear the first
    // notices. The disconnect below goes the other way round: connection down first, window off
    // after it.
    if (s.msgRegisterWnd && stock) s.msgRegisterWnd(WM_USER + 120, stock);
    if (s.msgDoConnect) s.msgDoConnect(TRUE, nIndex);
  } else {
    if (s.msgDoConnect) s.msgDoConnect(FALSE, nIndex);
    if (s.msgUnregisterWnd && stock) s.msgUnregisterWnd(WM_USER + 120, stock);
    QuillClearAllCache(svc->GetTSID());
    // The accounts go last, because DoTradeLogout has to walk them to blank their passwords.
    if (ITSObject* obj = svc->GetTSObject()) obj->ClearAccounts();
  }
  return TRUE;
}

// A nonzero nMode logs in without questions from the kept user profile; 0 goes through the login
// dialog. The last error and login code are cleared first, so StartForcedUpdate cannot act on the
// answer of an earlier login.
BOOL CMgrQuill::DoTradeConnect(int nIndex, int nMode) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  if (!svc) return FALSE;
  m_strLastErr.Empty();
  m_nLoginCode = 0;
  Log()(64).Write("** Login ** Quill DoTradeConnect: %s", nMode ? "Silence Mode" : "UserAction Mode");
  if (nMode) {
    if (!svc->InitTSObject(this, nMode)) return FALSE;
    // The -1 arguments make HandleConn take the login kind from the profile and the request flag
    // from the edition.
    if (!HandleConn(nIndex, this, 1, -1, -1)) {
      StartForcedUpdate();
      return FALSE;
    }
    // Outside the trade-login edition the trade login alone is enough, and the service is marked
    // connected here. In that edition the Korr login must follow, and its answer is what this
    // method returns.
    if (!IsTradeLoginEdition()) {
      SetTradeConnState(nIndex, 2, FALSE);
      return TRUE;
    }
    CMgrKorr* korr = GetMgrKorr();
    if (!korr) return FALSE;
    // The kept login data must be handed over before korr->HandleConn starts the login.
    KorrDefaultLogin(korr->SerializeLoginData());
    CString password = g_UserProfile.TradePassword();
    const BOOL ok = korr->HandleConn(svc->TradeUID(), password, NULL, svc->GetTSID());
    WipeText(password);
    return ok;
  }
  // The dialog is not opened without a frame manager window, while another login dialog is open,
  // or for a service already connected. These cases return FALSE without a message.
  if (!FrameMgrWnd()) return FALSE;
  if (Services().isLoginDialogOpen && Services().isLoginDialogOpen()) return FALSE;
  if (TradeConnState(nIndex) == 2) return FALSE;
  CString title;
  title.Format("%s(%s)\n", (LPCSTR)svc->GetDispName(), (LPCSTR)svc->GetTSID());
  auto fail = [&](LPCSTR lpszLog) {
    Log()(8).Write("%s", lpszLog);
    MessageBoxOf(MainFrame(), title + LoadText(kIdsNoConfig), MB_OK | MB_ICONERROR);
    return FALSE;
  };
  if (!svc->InitTSObject(this, nMode)) return fail("CMgrQuill::DoTradeConnect() InitTSObject fail.");
  ITSObject* obj = svc->GetTSObject();
  if (!obj) return fail("CMgrQuill::DoTradeConnect() GetTSObject fail.");
  ITSConfig* config = nullptr;
  if (!obj->GetConfig(&config) || !config) return fail("CMgrQuill::DoTradeConnect() GetConfig fail.");
  // Stays cancelled when no login dialog is set, so the method then ends as if the user had closed
  // it.
  INT_PTR end = IDCANCEL;
  if (Dialogs().tradeLogin) end = Dialogs().tradeLogin(MainFrame(), nIndex, config);
  else Missing("trade login dialog");
  // GetConfig gave a counted reference. The dialog only borrows it, so it is released here
  // whatever the dialog's answer.
  config->Release();
  if (end == IDOK) return TRUE;
  StartForcedUpdate();
  return FALSE;
}

// One trade login: checks the kind, the certificate and the service, fills the request record,
// sends it and has HandleConnResult judge the answer. For nLoginKind and nFlag, -1 means the
// default. FALSE from the checks made here leaves a text in m_strLastErr.
BOOL CMgrQuill::HandleConn(int nIndex, CObject* pDlgOrOwner, int nAfterConnect, int nLoginKind, int nFlag) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  m_nLoginErr = 0;  // an earlier login's failure says nothing of this one
  // Every kept kind logs in: an unknown one fails with a text.
  const int method = g_UserProfile.TradeMethod;
  // ConvertLoginKind turns a method it does not know into 0, the same as method 1. Without this
  // check a wrong profile value would go out as an ordinary login.
  if (nLoginKind == -1 && method != 1 && method != 2 && method != 4 && method != 8) {
    Log()(8).Write("CMgrQuill::HandleConn() login kind %d is not served.", method);
    SetStepError(__LINE__);
    return FALSE;
  }
  if (nLoginKind != -1 && !IsValidLoginKind(nLoginKind)) {
    Log()(8).Write("CMgrQuill::HandleConn() login kind %d is not valid.", nLoginKind);
    SetStepError(__LINE__);
    return FALSE;
  }
  if (!svc) {
    SetStepError(__LINE__);
    return FALSE;
  }
  const CString loginId = g_UserProfile.GetTradeLoginID();
  CString cert;
  // The certificate check comes before the request is built; when it fails, nothing is sent.
  if (!CheckCAKey(nIndex, loginId, cert)) return FALSE;
  ITSObject* obj = svc->GetTSObject();
  if (!obj) {
    SetStepError(__LINE__);
    return FALSE;
  }
  QUILLP_LOGIN_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nFlag = nFlag != -1 ? nFlag : (IsTradeLoginEdition() ? 0 : 1);
  info.nLoginKind = nLoginKind != -1 ? nLoginKind : ConvertLoginKind(method);
  CString branch = g_UserProfile.TradeBID;
  CString code;
  // The dialog may replace the profile's branch with another code; only a TRUE answer counts.
  if (Dialogs().loginBranchCode && Dialogs().loginBranchCode(pDlgOrOwner, branch, code)) branch = code;
  Put(info.branch, sizeof info.branch, branch);
  Put(info.loginId, sizeof info.loginId, loginId);
  // The futures account's own password.
  const BOOL futures = nLoginKind == 4 || (nLoginKind == -1 && method == 4);
  {
    CString password = futures ? g_UserProfile.TradeFutOptPass() : g_UserProfile.TradePassword();
    Put(info.password, sizeof info.password, password);
    WipeText(password);
  }
  info.nUseMultiMarket = Services().useMultiMarket ? Services().useMultiMarket() : 0;
  info.nSimulated = CDealMgr::IsTradeSimType(2) ? 1 : 0;
  Put(info.certificate, sizeof info.certificate, cert);
  WipeText(cert);

  // The flag is needed after the request, but the record holds the password and the certificate
  // and is wiped as soon as the request is over, whether it worked or not. Hence the copy.
  const int requestFlag = info.nFlag;
  ITSResultLogin* login = nullptr;
  const BOOL got = RunLoginRequest(obj, info, "HandleConn", login);
  WipeBytes(&info, sizeof info);
  if (!got) return FALSE;
  // Null when the caller passed an object that is not a window.
  CWnd* owner = dynamic_cast<CWnd*>(pDlgOrOwner);
  const BOOL ok = HandleConnResult(nIndex, login, requestFlag, owner, nAfterConnect);
  login->Release();
  return ok;
}

// Sends a login and waits for its answer. TRUE means pLogin is set and the caller must release it,
// not that the login was accepted: a refused login also returns TRUE when it carries an answer.
// With FALSE, pLogin is null.
BOOL CMgrQuill::RunLoginRequest(ITSObject* pObj, const QUILLP_LOGIN_INFO& info, LPCSTR lpszWho,
                                ITSResultLogin*& pLogin) {
  pLogin = nullptr;
  ITSRequest* request = nullptr;
  if (!QuillPRequest_Login(pObj, &request, &info) || !request) {
    Log()(8).Write("CMgrQuill::%s() QuillPRequest_Login fail.", lpszWho);
    SetStepError(__LINE__);
    return FALSE;
  }
  ITSResult* result = nullptr;
  const BOOL ok = RunRequest(request, lpszWho, result, TRUE);
  request->Release();
  if (!ok) return FALSE;
  if (result->GetResultCode() != 0) {
    Log()(8).Write("CMgrQuill::%s() GetResultCode() is %d", lpszWho, result->GetResultCode());
    // The error text is taken while the result is still held; both ways out below release it.
    KeepResultError(result);
    // A refused login still carries its login answer (code, texts, update information).
    ITSResultLogin* login = nullptr;
    if (QuillPResult_Login(result, &login) && login) {
      result->Release();
      pLogin = login;
      return TRUE;
    }
    result->Release();
    return FALSE;
  }
  ITSResultLogin* login = nullptr;
  if (!QuillPResult_Login(result, &login) || !login) {
    Log()(8).Write("CMgrQuill::%s() QuillPResult_Login fail.", lpszWho);
    SetStepError(__LINE__);
    result->Release();
    return FALSE;
  }
  result->Release();
  pLogin = login;
  return TRUE;
}

// Starts a request and waits until the tracker reports its end. TRUE gives a result the caller
// must release; FALSE gives null and an error text. The request stays the caller's to release in
// both cases.
BOOL CMgrQuill::RunRequest(ITSRequest* pRequest, LPCSTR lpszWho, ITSResult*& pResult, BOOL bWaitCodeLog,
                           UINT nTemplate) {
  pResult = nullptr;
  const int call = pRequest->Call(0, 0, m_tracker.GetEvent());
  if (call < 0) {
    Log()(8).Write("CMgrQuill::%s() Call fail.%d", lpszWho, call);
    SetStepError(__LINE__, nTemplate);
    return FALSE;
  }
  int code = 0;
  // FALSE here means the wait itself failed. A wait that worked still reports a timeout or an
  // abort through code, which is checked next.
  if (!m_tracker.Wait(pRequest, 120, &code)) {
    Log()(8).Write("CMgrQuill::%s() RequestTracker.Wait fails.", lpszWho);
    SetStepError(__LINE__, nTemplate);
    return FALSE;
  }
  if (code != 0) {
    if (bWaitCodeLog) Log()(8).Write("CMgrQuill::%s() RequestTracker.Wait return %d", lpszWho, code);
    // The user's abort ends only the waiting, so the request itself is cancelled as well.
    if (code == REQUEST_TRACK_ABORTED) pRequest->Cancel();
    SetWaitError(code, __LINE__, nTemplate);
    return FALSE;
  }
  if (!pRequest->GetResult(&pResult) || !pResult) {
    Log()(8).Write("CMgrQuill::%s() GetResult fail.", lpszWho);
    SetStepError(__LINE__, nTemplate);
    pResult = nullptr;
    return FALSE;
  }
  return TRUE;
}

// The trading library's own text for the result code is preferred. When it has none, the message
// and error code of the answer are joined, as in "Denied(E12)".
void CMgrQuill::KeepResultError(ITSResult* pResult) {
  CString text;
  if (DealMgr()->XferErrorCode(pResult->GetResultCode(), text) && !text.IsEmpty()) m_strLastErr = text;
  else m_strLastErr = DescAndCode(pResult->GetMessageText(), pResult->GetErrorCode());
}

// Tells the service of the logout without waiting for an answer. TRUE means only that the request
// was started. The trade user id is filled in only with flag 0, the trade-login edition.
BOOL CMgrQuill::SendLogoutRequest(int nIndex) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  ITSObject* obj = svc ? svc->GetTSObject() : nullptr;
  QUILLP_LOGOUT_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nFlag = IsTradeLoginEdition() ? 0 : 1;
  info.nLoginKind = ConvertLoginKind(g_UserProfile.TradeMethod);
  Put(info.branch, sizeof info.branch, g_UserProfile.TradeBID);
  Put(info.loginId, sizeof info.loginId, g_UserProfile.GetTradeLoginID());
  if (info.nFlag == 0 && svc) Put(info.tradeUserId, sizeof info.tradeUserId, svc->TradeUID());
  ITSRequest* request = nullptr;
  if (!obj || !QuillPRequest_Logout(obj, &request, &info) || !request) {
    Log()(8).Write("CMgrQuill::SendLogoutRequest() QuillPRequest_Logout fail.");
    return FALSE;
  }
  const int call = request->CallNoWait();
  request->Release();
  if (call < 0) {
    Log()(8).Write("CMgrQuill::SendLogoutRequest() CallNoWait fail.%d", call);
    return FALSE;
  }
  return TRUE;
}

// The local side is logged out whatever becomes of the request: the state drops first, which also
// hands the active service on, and the result of SendLogoutRequest is not used. The steps after it
// clear the login marks and the passwords.
int CMgrQuill::DoTradeLogout(int nIndex) {
  if (IsTradeLoginEdition())
    if (CMgrKorr* korr = GetMgrKorr()) korr->DoConnect(0, 1);
  SetTradeConnState(nIndex, 0, FALSE);
  SendLogoutRequest(nIndex);
  if (CTradeSvcSorrel2* svc = GetTradeService(nIndex)) {
    CUserIDStore* store = StoreOf(svc->GetTSID());
    if (store) {
      store->ClearLoginMarks();
      // The next login's user id is the primary one, whoever it is.
      store->SetFlag(0);
    }
    // The trade password outlives no login: the proxy's records and the store's copies go now.
    if (ITSObject* obj = svc->GetTSObject()) {
      // A copy, because SetUserInfo changes the object that owns the returned text.
      const std::string user = obj->GetUserID() ? obj->GetUserID() : "";
      obj->SetUserInfo(user.c_str(), "");
      for (int i = 0; i < obj->GetAccountCount(); i++) {
        QUILLP_ACCINFO acc;
        std::memset(&acc, 0, sizeof acc);
        if (!obj->GetAccount(i, &acc)) continue;
        // The record is read, its password blanked and the record written back under its key, so
        // the other account fields survive. The local copy is wiped afterwards.
        WipeBytes(acc.password, sizeof acc.password);
        obj->UpdateAccount(acc.keyText, &acc);
        if (store) store->UpdateAccountPassword(acc.keyText, "");
        WipeBytes(&acc, sizeof acc);
      }
    }
  }
  // The profile's copy serves every service: it goes with the last one.
  BOOL anyLeft = FALSE;
  // This service is left out of the count. With 0 and 1 connected, logging out 0 keeps the
  // profile's secrets for 1; logging out 1 after that forgets them.
  for (int i = 0; i < GetTradeServiceCount() && !anyLeft; i++) anyLeft = i != nIndex && TradeConnState(i) == 2;
  if (!anyLeft) g_UserProfile.ForgetTradeSecrets();
  return 1;
}

// Asks first, unless bQuiet is set. A service that is not connected is not asked about but still
// goes through the logout, and a quiet call also leaves the certificate caches alone. No is the
// default button.
BOOL CMgrQuill::DisconnectTradeService(int nIndex, BOOL bQuiet) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  if (!svc) return FALSE;
  if (!bQuiet) {
    if (TradeConnState(nIndex) == 2) {
      CString text = LoadText(kIdsDisconnect);
      if (!IsTradeLoginEdition()) text.Format("%s\n%s", (LPCSTR)svc->GetDispName(), (LPCSTR)LoadText(kIdsDisconnect));
      if (MessageBoxOf(MainFrame(), text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return FALSE;
    }
    ClearCACaches(nIndex);
  }
  return DoTradeLogout(nIndex);
}

// Logs in again on a service already in use. The id and the index must name the same service, so a
// stale index cannot log in another one. If the login fails, the running trade data is left as it
// was.
BOOL CMgrQuill::ReLogin(LPCSTR lpszTSID, int nIndex, CWnd* pDlg, int nLoginKind) {
  CTradeSvcSorrel2* svc = GetTradeServiceByName(lpszTSID);
  if (!svc || svc != GetTradeService(nIndex)) return FALSE;
  if (!HandleConn(nIndex, pDlg, 0, nLoginKind, 1)) return FALSE;
  // A stop and a start, so that the trade data runs on the new login; RestartTradeData does the
  // same pair without a login.
  SetProcTradeData(nIndex, FALSE);
  SetProcTradeData(nIndex, TRUE);
  if (Services().msgReLogin) Services().msgReLogin(svc->GetTSID());
  // Forced, because the state is usually 2 already and the call would otherwise return without
  // telling anyone.
  SetTradeConnState(nIndex, 2, TRUE);
  SetupTypeCA(nIndex, 2);
  return TRUE;
}

int CMgrQuill::RestartTradeData(LPCSTR lpszTSID, int nIndex) {
  // An unknown id and a bad index are both null and so compare equal; SetProcTradeData then finds
  // no service and does nothing.
  if (GetTradeServiceByName(lpszTSID) == GetTradeService(nIndex)) {
    SetProcTradeData(nIndex, FALSE);
    SetProcTradeData(nIndex, TRUE);
  }
  return 0;
}

void CMgrQuill::SetProcTradeData(int nIndex, BOOL bStart) {
  if (CTradeSvcSorrel2* svc = GetTradeService(nIndex)) svc->SetProcTradeData(this, nIndex, bStart);
}

// ---- the trade-service list

CTradeSvcSorrel2* CMgrQuill::GetTradeService(int nIndex) const {
  // The range check the index methods rely on: an index out of range, including the -1 of
  // FindTradeService, gives null, and callers turn that into a step not done.
  return nIndex >= 0 && nIndex < GetTradeServiceCount() ? m_arrTradeSvc[nIndex] : nullptr;
}

CTradeSvcSorrel2* CMgrQuill::GetTradeServiceByName(LPCSTR lpszTSID) const {
  return GetTradeService(FindTradeService(lpszTSID));
}

// The ids are compared exactly, with upper and lower case distinct. An empty or null id gives -1.
int CMgrQuill::FindTradeService(LPCSTR lpszTSID) const {
  const CString id = lpszTSID ? lpszTSID : "";
  if (id.IsEmpty()) return -1;
  for (int i = 0; i < GetTradeServiceCount(); i++)
    if (m_arrTradeSvc[i]->GetTSID() == id) return i;
  return -1;
}

ITSObject* CMgrQuill::GetTSObject(int nIndex) const {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  return svc ? svc->GetTSObject() : nullptr;
}

ITSObject* CMgrQuill::GetTSObjectByName(LPCSTR lpszTSID) const { return GetTSObject(FindTradeService(lpszTSID)); }

CString CMgrQuill::GetTradeServiceName(int nIndex) const {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  return svc ? svc->GetTSID() : CString();
}

CString CMgrQuill::GetTradeUID(int nIndex, LPCSTR lpszUID) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  return svc ? svc->TradeUID(lpszUID) : CString();
}

void CMgrQuill::RequestAccountRefresh(int nIndex, LPCSTR lpszKey) {
  if (CTradeSvcSorrel2* svc = GetTradeService(nIndex)) svc->MarkAccountDirty(lpszKey);
}

void CMgrQuill::MarkAccountKindDirty(int nIndex, int nKind) {
  // The event is signalled only when marking reported a change, so the account work is not woken
  // for nothing.
  if (CTradeSvcSorrel2* svc = GetTradeService(nIndex); svc && svc->MarkAccountDirty(nKind)) svc->SignalAccountEvent();
}

void CMgrQuill::RequestAccountRefreshByName(LPCSTR lpszTSID, LPCSTR lpszKey) {
  // A null or empty id stands for every service; RequestTDateRefresh keeps the same rule.
  if (!lpszTSID || !*lpszTSID) {
    for (int i = 0; i < GetTradeServiceCount(); i++) RequestAccountRefresh(i, lpszKey);
    return;
  }
  RequestAccountRefresh(FindTradeService(lpszTSID), lpszKey);
}

void CMgrQuill::RequestTDateRefresh(LPCSTR lpszTSID) {
  for (int i = 0; i < GetTradeServiceCount(); i++)
    if (!lpszTSID || !*lpszTSID || m_arrTradeSvc[i]->GetTSID() == lpszTSID) m_arrTradeSvc[i]->SignalTDateEvent();
}

int CMgrQuill::GetAccTDate(LPCSTR lpszTSID, LPCSTR lpszKey) const {
  CTradeSvcSorrel2* svc = GetTradeServiceByName(lpszTSID);
  return svc ? svc->GetLoginAccTDate(lpszKey) : 0;
}

int CMgrQuill::RefreshServiceInfo() {
  int count = 0;
  for (CTradeSvcSorrel2* svc : m_arrTradeSvc) {
    // The return value counts the services that did refresh, but the list entry is written for
    // each one, refreshed or not.
    if (svc->RefreshServiceInfo()) count++;
    GetTradeSvcList()->AddStore(svc->GetTSID(), svc->GetDispName());
  }
  return count;
}

// Gives the server and path last used by the service. TRUE only when both are known.
BOOL CMgrQuill::GetLastServer(CString& strServer, CString& strPath, int nIndex, BOOL bFallback) {
  strServer.Empty();
  strPath.Empty();
  if (ITSObject* obj = GetTSObject(nIndex)) {
    ITSConfig* config = nullptr;
    if (obj->GetConfig(&config) && config) {
      char server[32] = {0}, path[32] = {0};
      if (config->GetLastServer(server, path)) {
        strServer = Text(server, sizeof server);
        strPath = Text(path, sizeof path);
      }
      config->Release();
    }
  }
  // If either part is missing, both are read from the registry, so a server is not paired with a
  // path from the other source.
  if ((strServer.IsEmpty() || strPath.IsEmpty()) && bFallback) {
    strServer = CMgrKorr::ReadRegText("Settings", "LastServer");
    strPath = CMgrKorr::ReadRegText("Settings", "LastPath");
  }
  return !strServer.IsEmpty() && !strPath.IsEmpty();
}

BOOL CMgrQuill::BuildTradeMenu(CMenu* pMenu) {
  if (!pMenu || !pMenu->GetSafeHmenu()) return FALSE;
  for (int i = 0; i < GetTradeServiceCount(); i++) {
    CTradeSvcSorrel2* svc = m_arrTradeSvc[i];
    CMenu popup;
    if (!popup.CreatePopupMenu()) return FALSE;
    // Index 0 gets 1950 and 1975, index 3 gets 1953 and 1978. The bases are 25 apart, which keeps
    // the two ranges distinct for indexes 0 to 24.
    svc->m_nCmdConnect = kMenuConnectBase + i;
    svc->m_nCmdDisconnect = kMenuDisconnectBase + i;
    popup.AppendMenu(MF_STRING, svc->m_nCmdConnect, LoadText(kIdsConnect));
    popup.AppendMenu(MF_STRING, svc->m_nCmdDisconnect, LoadText(kIdsLogout));
    // Detach hands the popup's handle to the parent menu, which destroys it with itself. Without
    // it the local CMenu would destroy the popup at the end of this pass.
    pMenu->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Detach()), svc->GetDispName());
  }
  return TRUE;
}

// ---- notifications

void CMgrQuill::RegisterNotifyWnd(UINT nMessage, HWND hWnd) {
  if (nMessage != WM_TRADE_NOTIFY || !hWnd) return;
  // A window is kept once, however often it registers, so it hears each notice once.
  if (std::find(m_arrNotifyWnd.begin(), m_arrNotifyWnd.end(), hWnd) == m_arrNotifyWnd.end())
    m_arrNotifyWnd.push_back(hWnd);
}

void CMgrQuill::UnregisterNotifyWnd(UINT nMessage, HWND hWnd) {
  if (nMessage != WM_TRADE_NOTIFY) return;
  m_arrNotifyWnd.erase(std::remove(m_arrNotifyWnd.begin(), m_arrNotifyWnd.end(), hWnd), m_arrNotifyWnd.end());
}

LRESULT CMgrQuill::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  QUILL_NOTIFY_RECORD record;
  int kind = -1;
  QuillGetNotify(lParam, &record, &kind);
  // The kind read from the notice must match the one in wParam; a notice that could not be read
  // leaves kind at -1 and is dropped.
  if (kind < 0 || static_cast<WPARAM>(kind) != wParam) return 0;
  // A copy: a window may register or unregister while it is told.
  const std::vector<HWND> windows = m_arrNotifyWnd;
  // Sent, not posted: lParam points to the record on this stack, valid only until the method
  // returns. A window that wants to keep the data must copy it. Windows destroyed without
  // unregistering are skipped.
  for (HWND hWnd : windows)
    if (::IsWindow(hWnd)) ::SendMessage(hWnd, WM_TRADE_NOTIFY, wParam, reinterpret_cast<LPARAM>(&record));
  return 0;
}

// ---- kinds and error texts

int CMgrQuill::ConvertLoginKind(int nTradeMethod) {
  // Method 1 takes the default and becomes kind 0, so the profile's 1, 2, 4 and 8 map to 0, 1, 2
  // and 9.
  switch (nTradeMethod) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 9;
    default: return 0;
  }
}

BOOL CMgrQuill::IsValidLoginKind(int nKind) { return (nKind >= 0 && nKind <= 4) || nKind == 9; }

// The template text must take a string and then a number, in that order. Callers pass __LINE__, so
// the number shown to the user changes when the code above it moves.
void CMgrQuill::SetStepError(int nLine, UINT nTemplate) {
  m_strLastErr.Format(LoadText(nTemplate), "MgrQuill", nLine);
}

void CMgrQuill::SetWaitError(int nCode, int nLine, UINT nTemplate) {
  // A timeout and an abort have texts of their own; any other code gets the step text with the
  // caller's line.
  if (nCode == REQUEST_TRACK_TIMEDOUT) m_strLastErr = LoadText(37062);
  else if (nCode == REQUEST_TRACK_ABORTED) m_strLastErr = LoadText(37063);
  else SetStepError(nLine, nTemplate);
}

void CMgrQuill::StartForcedUpdate() {
  // Callers may use this after any failed login: it acts only when the answer's code was
  // QUILL_LOGIN_UPDATE.
  if (m_nLoginCode != QUILL_LOGIN_UPDATE) return;
  if (Services().forcedUpdate) Services().forcedUpdate(m_strUpdateInfo);
  else Log()(16).Write("CMgrQuill - no forced-update step");
}

void CMgrQuill::DestroyCANotices() {
  // The loop variable refers to the slot itself, so setting it to null lets the destructor call
  // this again after TermPre without harm. A notice whose window is already gone still has its
  // object deleted.
  for (CWnd*& p : m_arrCANoticeWnd) {
    if (!p) continue;
    if (::IsWindow(p->GetSafeHwnd())) p->DestroyWindow();
    delete p;
    p = nullptr;
  }
}
