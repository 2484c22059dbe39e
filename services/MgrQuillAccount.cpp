// The trade manager's passwords, certificates and further user ids: the
// password change, the certificate checks through the certificate plug-in,
// the certificate notices, the password reminders, the logins of further
// user ids and the configuration values. Passwords and keys go to the
// requests' records only and are wiped after them.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "DealMgr.h"
#include "ICAPlugin.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrQuill.h"
#include "MgrQuillParts.h"
#include "ModalGuard.h"
#include "QuillQueries.h"
#include "QuillServiceFacts.h"
#include "ResText.h"
#include "TradeSvcSorrel2.h"
#include "UserIDStore.h"
#include "UserProfile.h"
#include "ZephLog.h"

using namespace quillmgr;

namespace {

const MgrQuillDialogs& Dialogs() { return CMgrQuill::GetDialogs(); }
const MgrQuillServices& Services() { return CMgrQuill::GetServices(); }

// These are string-table ids for LoadText. The ones passed to SetStepError or RunRequest serve as
// the error template of that step, so a failure keeps its own wording in m_strLastErr.
const UINT kIdsNoConfig = 37060;
const UINT kIdsChangePwdError = 37195;
const UINT kIdsSignError = 37222;
const UINT kIdsErrCodeLabel = 37438;
const UINT kIdsErrDescLabel = 37439;
const UINT kIdsAlertFail = 37490;
const UINT kIdsCATitle = 38235;
const UINT kIdsCAUnusable = 38242;
// This text is used as a format string in GetWebLoginPath, with the login id as first argument and
// the account key as second. A changed resource text must not ask for more than these two strings.
const UINT kIdsWebLoginArgs = 47450;
// The login error of a failure told here already: the login dialogs show no second box.
const int kLoginErrTold = -1002;

// The certificate of a trade login cannot be used: the user is told before
// the login fails.
void ShowCAUnusable() {
  // The box has no owner window. CheckCAKey sets m_nLoginErr to kLoginErrTold after calling this,
  // which is how ConnectUID knows not to show the same failure again.
  CString text;
  text.Format("%s:\n\n%s", (LPCSTR)LoadText(kIdsCATitle), (LPCSTR)LoadText(kIdsCAUnusable));
  MessageBoxOf(nullptr, text, MB_OK | MB_ICONERROR);
}

// The certificate plug-in of a class id, initialised with the parameter
// text; released when it goes out of scope.
class PluginRef {
 public:
  PluginRef() = default;
  ~PluginRef() { Release(); }
  // The object holds one reference and gives it back in its destructor. A copy would release the
  // same reference a second time, so copying is ruled out.
  PluginRef(const PluginRef&) = delete;
  PluginRef& operator=(const PluginRef&) = delete;
  // 0 done, 1 not loaded, 2 not initialised.
  int Open(LPCSTR lpszClassId, LPCSTR lpszParam) {
    // Giving up the earlier plug-in first lets one PluginRef be opened again without losing a
    // reference.
    Release();
    if (!QuillPGetCAObject(lpszClassId, &m_p) || !m_p) {
      // The call may fail and still have written to m_p. Clearing it keeps the destructor from
      // releasing a pointer that was never handed over.
      m_p = nullptr;
      return 1;
    }
    // After result 2 the plug-in stays held until the destructor runs, so Get() and Request()
    // would still reach it. Callers must go on only when Open gave 0.
    return m_p->Init(lpszParam ? lpszParam : "") ? 0 : 2;
  }
  ICAPlugin* Get() const { return m_p; }
  // The request's texts and value in and out.
  BOOL Request(int nType, CString& strFirst, CString& strSecond, int& nValue) {
    // The three arguments travel both ways: they fill the record, and on success the plug-in's
    // values replace them. On failure they keep what the caller put in. What they mean depends on
    // nType, so each caller interprets them itself.
    if (!m_p) return FALSE;
    CAPluginRequest rq;
    std::memset(&rq, 0, sizeof rq);
    rq.nType = nType;
    Put(rq.szText1, sizeof rq.szText1, strFirst);
    Put(rq.szText2, sizeof rq.szText2, strSecond);
    rq.nValue = nValue;
    const BOOL ok = m_p->DoRequest(&rq);
    if (ok) {
      strFirst = Text(rq.szText1, sizeof rq.szText1);
      strSecond = Text(rq.szText2, sizeof rq.szText2);
      nValue = rq.nValue;
    }
    // The second text often carries the signer key, so the record is cleared on the failure path
    // too. The caller still has to wipe its own CString, as CheckCAKeyWithPlugin and QueryCAStatus
    // do.
    WipeBytes(&rq, sizeof rq);
    return ok;
  }

 private:
  void Release() {
    if (m_p) m_p->Release();
    m_p = nullptr;
  }
  ICAPlugin* m_p = nullptr;
};

// The leading number of a status text ("20_text"); the given value without "_".
int StatusNumber(const char* status, size_t size, int nUnchanged) {
  // "20_text" has its bar at position 2, so Left(2) is "20" and the result is 20. A text without a
  // bar gives back nUnchanged, and one that begins with the bar gives 0, since atoi of an empty
  // text is 0.
  const CString text = Text(status, size);
  const int bar = text.Find('_');
  if (bar < 0) return nUnchanged;
  return std::atoi(text.Left(bar));
}

// The certificate information of a kind of the active trading service (kind
// -1: 1, then 2, then 3).
BOOL ActiveCertInfo(int nKind, QUILLP_CERT_INFO& info) {
  // The object from DealMgr() is a counted reference and is released below. This differs from the
  // manager's own GetTSObject, whose pointer must not be released.
  ITSObject* obj = DealMgr()->GetTSObject(CDealMgr::GetActServiceTSID());
  if (!obj) return FALSE;
  BOOL found = FALSE;
  // For kind -1 the loop runs 1, 2, 3 and stops at the first kind the object knows. For kind 2
  // both bounds are 2, so it runs once. The record is zeroed before each try, so a failed kind
  // leaves nothing behind for the next.
  for (int kind = nKind == -1 ? 1 : nKind; kind <= (nKind == -1 ? 3 : nKind) && !found; kind++) {
    std::memset(&info, 0, sizeof info);
    found = obj->GetCertInfo(kind, &info) ? TRUE : FALSE;
  }
  obj->Release();
  return found;
}

}  // namespace

// ---- passwords

BOOL CMgrQuill::ChangePwd(int nIndex, LPCSTR lpszNewPwd, LPCSTR lpszBranch, int nUidFlag, LPCSTR lpszUser) {
  // Sends the change to the service, waits for the answer through RunRequest, and updates the kept
  // copies after the service has accepted. An answer passes two checks: the transport's result
  // code, then the status inside the typed answer. Each failure returns FALSE, and the reason goes
  // to m_strLastErr, which is emptied at the start.
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  ITSObject* obj = svc ? svc->GetTSObject() : nullptr;
  m_strLastErr.Empty();
  if (!obj) {
    SetStepError(__LINE__, kIdsChangePwdError);
    return FALSE;
  }
  QUILLP_CHANGEPWD_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nUidFlag = nUidFlag;
  // With nUidFlag 0 the service's own trade user id is used and lpszUser is ignored. With another
  // value lpszUser names the user. The same id is used later to find the account whose password is
  // replaced.
  const CString user = nUidFlag == 0 ? svc->TradeUID() : CString(lpszUser ? lpszUser : "");
  Put(info.userId, sizeof info.userId, user);
  {
    // The old password comes from the profile, not from the caller, so the profile must still hold
    // the present password when this runs. The block ends the life of the clear copy as soon as
    // the record has it.
    CString old = g_UserProfile.TradePassword();
    Put(info.oldPassword, sizeof info.oldPassword, old);
    WipeText(old);
  }
  Put(info.newPassword, sizeof info.newPassword, lpszNewPwd);
  if (lpszBranch && *lpszBranch) Put(info.branch, sizeof info.branch, lpszBranch);
  ITSRequest* request = nullptr;
  const BOOL built = QuillPRequest_ChangePwd(obj, &request, &info) && request;
  // The record holds both passwords. It is wiped before the result of the build is looked at, so
  // the failure path is covered as well.
  WipeBytes(&info, sizeof info);
  if (!built) {
    Log()(8).Write("CMgrQuill::ChangePwd() QuillPRequest_ChangePwd fail.");
    SetStepError(__LINE__, kIdsChangePwdError);
    return FALSE;
  }
  ITSResult* result = nullptr;
  const BOOL ran = RunRequest(request, "ChangePwd", result, TRUE, kIdsChangePwdError);
  request->Release();
  if (!ran) return FALSE;
  if (result->GetResultCode() != 0) {
    Log()(8).Write("CMgrQuill::ChangePwd() GetResultCode() is %d", result->GetResultCode());
    CString text;
    // The trading library's own text for the code comes first. Without one, the answer's code and
    // description are joined under their labels, and if both are empty m_strLastErr stays empty.
    if (DealMgr()->XferErrorCode(result->GetResultCode(), text) && !text.IsEmpty()) {
      m_strLastErr = text;
    } else {
      const CString code = result->GetErrorCode() ? result->GetErrorCode() : "";
      const CString desc = result->GetMessageText() ? result->GetMessageText() : "";
      if (!code.IsEmpty() || !desc.IsEmpty())
        m_strLastErr.Format("%s:%s\n%s:%s", (LPCSTR)LoadText(kIdsErrCodeLabel), (LPCSTR)code,
                            (LPCSTR)LoadText(kIdsErrDescLabel), (LPCSTR)desc);
    }
    result->Release();
    return FALSE;
  }
  ITSResultChangePwd* answer = nullptr;
  if (!QuillPResult_ChangePwd(result, &answer) || !answer) {
    Log()(8).Write("CMgrQuill::ChangePwd() QuillPResult_ChangePwd fail.");
    SetStepError(__LINE__, kIdsChangePwdError);
    result->Release();
    return FALSE;
  }
  // The typed answer is a separate reference with its own Release, so the general result can go
  // here while the answer is still read.
  result->Release();
  const int status = answer->GetStatus();
  if (status != 0) {
    m_strLastErr = DescAndCode(answer->GetText2(), answer->GetText1());
    answer->Release();
    return FALSE;
  }
  answer->Release();
  // The service already has the new password at this point, so a failure to update the local
  // copies does not turn the result into FALSE. The profile's password is not touched here;
  // DoForcePwdChange replaces it after its dialog returns.
  UpdateAccountPassword(nIndex, lpszBranch, user, lpszNewPwd);
  KorrChangePwd(lpszNewPwd, 0);
  return TRUE;
}

// Two places hold account passwords, the trading object and the user-id store, and both are
// brought up to date. TRUE means that at least one of them took the new password.
BOOL CMgrQuill::UpdateAccountPassword(int nIndex, LPCSTR lpszBranch, LPCSTR lpszUser, LPCSTR lpszNewPwd) {
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  ITSObject* obj = svc ? svc->GetTSObject() : nullptr;
  if (!obj) return FALSE;
  CString key;
  // The key must match the accounts' keyText exactly. Branch "012" and user "345" give "012-345";
  // without a branch the key is just "345".
  if (lpszBranch && *lpszBranch) key.Format("%s-%s", lpszBranch, lpszUser ? lpszUser : "");
  else key.Format("%s", lpszUser ? lpszUser : "");
  BOOL found = FALSE;
  const int count = obj->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    if (!obj->GetAccount(i, &acc)) continue;
    if (Text(acc.keyText, sizeof acc.keyText) == key) {
      Put(acc.password, sizeof acc.password, lpszNewPwd);
      // A refused update keeps the earlier value of found, so one success among several accounts
      // with the same key is not lost.
      found = obj->UpdateAccount(acc.keyText, &acc) ? TRUE : found;
    }
    WipeBytes(acc.password, sizeof acc.password);
  }
  // The store's call stands on the left of || on purpose. Written the other way round, a success
  // in the trading object would skip the store and leave the old password there.
  if (CUserIDStore* store = StoreOf(svc->GetTSID())) found = store->UpdateAccountPassword(key, lpszNewPwd) || found;
  return found;
}

// Handles the commands that other methods post to this window. For command 0, lParam may be null
// or an account pointer, which has to stay valid until the message is handled. Other wParam values
// do nothing, and the answer is 1 in each case.
LRESULT CMgrQuill::OnLoginCommand(WPARAM wParam, LPARAM lParam) {
  if (wParam == 0) DoForcePwdChange(reinterpret_cast<QUILLP_ACCINFO*>(lParam), TRUE);
  else if (wParam == 1) ToggleLogin(1);
  return 1;
}

// Looks for accounts whose nPwdChange is 1 and has three ways to act. With bPost FALSE the first
// such account posts the change command without an account. With bPost TRUE and no pAccount it
// just reports that one exists. With pAccount it posts when a marked account has the same user id.
// FALSE means that nothing matched.
BOOL CMgrQuill::CheckPwdChangeAccounts(int nIndex, BOOL bPost, QUILLP_ACCINFO* pAccount) {
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) return FALSE;
  const int count = obj->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    if (!obj->GetAccount(i, &acc)) continue;
    // The password is not needed for the search, so it is cleared before any of the exits below.
    WipeBytes(acc.password, sizeof acc.password);
    if (acc.nPwdChange != 1) continue;
    if (!bPost) {
      PostMessage(WM_QUILL_LOGIN_COMMAND, 0, 0);
      return TRUE;
    }
    if (!pAccount) return TRUE;
    if (Text(acc.userId, sizeof acc.userId) == Text(pAccount->userId, sizeof pAccount->userId)) {
      // The pointer itself is posted, not a copy, and is used after this method has returned. The
      // caller must keep the account alive; LoginOtherAccount does so through m_pendingAccounts.
      PostMessage(WM_QUILL_LOGIN_COMMAND, 0, reinterpret_cast<LPARAM>(pAccount));
      return TRUE;
    }
  }
  return FALSE;
}

// Runs the password dialog for service 0 and its user, not for pAccount, which is unused. The
// result is TRUE even after a cancelled dialog, so callers cannot tell from it whether the
// password changed.
BOOL CMgrQuill::DoForcePwdChange(QUILLP_ACCINFO* pAccount, BOOL bAfterwards) {
  (void)pAccount;
  CString password = g_UserProfile.TradePassword();
  CString fresh;
  INT_PTR end = IDCANCEL;
  if (Dialogs().changePassword) end = Dialogs().changePassword(FrameMgrWnd(), 0, GetTradeUID(0), password, fresh);
  else Missing("password-change dialog");
  WipeText(password);
  // The profile is what ChangePwd later reads as the old password, so it has to follow an accepted
  // change. An empty new password is never stored.
  if (end == IDOK && !fresh.IsEmpty()) g_UserProfile.TradePassword(fresh);
  WipeText(fresh);
  // Command 1 makes OnLoginCommand call ToggleLogin(1). It is posted, so that runs after the
  // present handler has returned and not in the middle of it. PasswordChangePrompt passes FALSE
  // and so leaves the login state alone.
  if (bAfterwards) {
    TradeDefaultSetting setting;
    const BOOL read = DealMgr()->GetTradeDefaultSetting(CDealMgr::GetActServiceTSID(), setting);
    if ((read && setting.nLogoutOnPwdRefuse == 1) || (end != IDOK && end != IDYES))
      PostMessage(WM_QUILL_LOGIN_COMMAND, 1, 0);
  }
  return TRUE;
}

// TRUE lets the caller go on, and an account without the alert mark gets it without any prompt.
// End code 1 leads to the change dialog, 8 asks the service through DoPwdChangAlert, and anything
// else, including an unset dialog, gives FALSE.
BOOL CMgrQuill::PasswordChangePrompt(CWnd* pWnd, QUILLP_ACCINFO* pAccount) {
  if (!pAccount || pAccount->nPwdAlert != 1) return TRUE;
  INT_PTR end = IDCANCEL;
  if (Dialogs().passwordAlert) end = Dialogs().passwordAlert(pWnd, *pAccount);
  else Missing("password-alert prompt");
  if (end == IDOK) return DoForcePwdChange(pAccount, FALSE);
  if (end == 8) return DoPwdChangAlert(pWnd, pAccount);
  return FALSE;
}

// Sends the "ePwdChangAlert" query for one account and waits for the answer through
// DealMgr()->HandleRequest. It prefers the active service and falls back to service 0. The object
// is not counted for this method, so it is not released on any exit.
BOOL CMgrQuill::DoPwdChangAlert(CWnd* pWnd, QUILLP_ACCINFO* pAccount) {
  const CString tsid = CDealMgr::GetActServiceTSID();
  ITSObject* obj = GetTSObjectByName(tsid);
  if (!obj) obj = GetTSObject(0);
  if (!obj) {
    Log()(8).Write("CMgrQuill2::DoPwdChangAlert() pTSObj is NULL.\n");
    return FALSE;
  }
  ITSParam* params = nullptr;
  if (!QuillPCreateTSParam(&params) || !params) {
    Log()(8).Write("CMgrQuill2::DoPwdChangAlert() QuillPCreateTSParam Fail.\n");
    return FALSE;
  }
  // From here on a failure is also shown to the user. The lambda returns FALSE so that each exit
  // can be a single return, but it releases nothing: the request must be released before it is
  // called.
  auto fail = [&](LPCSTR lpszLog) {
    Log()(8).Write("%s", lpszLog);
    MessageBoxOf(pWnd, LoadText(kIdsAlertFail), MB_OK | MB_ICONWARNING);
    return FALSE;
  };
  ITSRequest* request = nullptr;
  const BOOL built = QuillPRequest_MIXQueryData(obj, &request, "ePwdChangAlert", params) && request;
  params->Release();
  if (!built) return fail("CMgrQuill2::DoPwdChangAlert() QuillPRequest_MIXQueryData Fail.\n");
  QUILLP_ACCOUNT_INFO account;
  std::memset(&account, 0, sizeof account);
  // Account kind 2 is sent with market 'F', all others with 'S'. A null pAccount gets 'S' here and
  // is turned away by the next condition before anything is read from it.
  const char market = pAccount && pAccount->nKind == 2 ? 'F' : 'S';
  if (!pAccount || !DealMgr()->BuildRequestAccInfo(obj, account, Text(pAccount->id, sizeof pAccount->id),
                                                   Text(pAccount->branch, sizeof pAccount->branch), market)) {
    request->Release();
    return fail("CMgrQuill2::DoPwdChangAlert() BuildRequestAccInfo Fail.\n");
  }
  const int set = request->SetAccountInfo(&account);
  WipeBytes(&account, sizeof account);
  if (set < 0) {
    request->Release();
    return fail("CMgrQuill2::DoPwdChangAlert() SetAccountInfo Fail.\n");
  }
  ITSResult* result = nullptr;
  const BOOL handled = DealMgr()->HandleRequest(request, &result) && result;
  request->Release();
  if (!handled) {
    // HandleRequest may report failure and still have filled in a result, so a result that is
    // present is released on this path too.
    if (result) result->Release();
    return fail("CMgrQuill2::DoPwdChangAlert() HandleRequest fail.\n");
  }
  CString answer;
  ITSResultMIX* mix = nullptr;
  if (QuillPResult_MIXQueryData(result, &mix) && mix) {
    answer = mix->GetText() ? mix->GetText() : "";
    mix->Release();
  }
  result->Release();
  Log()(8).Write("CMgrQuill2::DoPwdChangAlert() Result\n%s", (LPCSTR)answer);
  return TRUE;
}

// ---- certificates

BOOL CMgrQuill::CheckCAKey(int nIndex, LPCSTR lpszLoginID, CString& strCert) {
  // Asks the service which certificate belongs to the login id, then lets the plug-in turn it into
  // the text returned in strCert. strCert is filled on success alone and empty on every FALSE.
  // When the certificate cannot be used, the user is told here and m_nLoginErr is set to
  // kLoginErrTold so that the login dialogs stay quiet.
  strCert.Empty();
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) {
    SetStepError(__LINE__);
    return FALSE;
  }
  QUILLP_LOGINCAKEY_INFO info;
  std::memset(&info, 0, sizeof info);
  Put(info.loginId, sizeof info.loginId, lpszLoginID);
  ITSRequest* request = nullptr;
  if (!QuillPRequest_LoginCAKey(obj, &request, &info) || !request) {
    Log()(8).Write("CMgrQuill::CheckCAKey() QuillPRequest_LoginCAKey fail.");
    SetStepError(__LINE__);
    return FALSE;
  }
  ITSResult* result = nullptr;
  const BOOL ran = RunRequest(request, "CheckCAKey", result, FALSE);
  request->Release();
  // RunRequest has already logged the failure and kept its text, so nothing is added here.
  if (!ran) return FALSE;
  if (result->GetResultCode() != 0) {
    // The service has no certificate for the login id: the login cannot be
    // signed, so it stops here with the certificate notice.
    Log()(8).Write("CMgrQuill::CheckCAKey() GetResultCode() is %d", result->GetResultCode());
    KeepResultError(result);
    result->Release();
    ShowCAUnusable();
    // KeepResultError may leave no text. The general one then fills in, so a caller that shows
    // m_strLastErr has something to show.
    if (m_strLastErr.IsEmpty()) m_strLastErr = LoadText(kIdsCAUnusable);
    m_nLoginErr = kLoginErrTold;
    return FALSE;
  }
  ITSResultLoginCAKey* answer = nullptr;
  if (!QuillPResult_LoginCAKey(result, &answer) || !answer) {
    Log()(8).Write("CMgrQuill::CheckCAKey() QuillPResult_LoginCAKey fail.");
    SetStepError(__LINE__);
    result->Release();
    return FALSE;
  }
  result->Release();
  QUILLP_CERT_INFO cert;
  std::memset(&cert, 0, sizeof cert);
  // The record is put together by hand from the answer, because CheckCAKeyWithPlugin takes its
  // input in this form. The param field stays zeroed, so the plug-in is initialised with an empty
  // parameter text.
  cert.nRequired = 1;
  Put(cert.classId, sizeof cert.classId, answer->GetClassID());
  Put(cert.signer, sizeof cert.signer, lpszLoginID);
  Put(cert.signerKey, sizeof cert.signerKey, answer->GetKeyText());
  answer->Release();
  // Without a class id the plug-in step fails like any other: no certificate text.
  const BOOL usable = CheckCAKeyWithPlugin(&cert, strCert);
  WipeBytes(cert.signerKey, sizeof cert.signerKey);
  if (!usable || strCert.IsEmpty()) {
    strCert.Empty();
    ShowCAUnusable();
    m_strLastErr = LoadText(kIdsCAUnusable);
    m_nLoginErr = kLoginErrTold;
    return FALSE;
  }
  return TRUE;
}

// On success the plug-in's two returned texts are joined, so "abc" and "xyz" give "abc[xyz]". A
// missing class id, a plug-in that does not open and a refused request all give FALSE with strOut
// empty.
BOOL CMgrQuill::CheckCAKeyWithPlugin(QUILLP_CERT_INFO* pInfo, CString& strOut) {
  strOut.Empty();
  if (!pInfo || !pInfo->classId[0]) return FALSE;
  PluginRef plugin;
  if (plugin.Open(Text(pInfo->classId, sizeof pInfo->classId), Text(pInfo->param, sizeof pInfo->param)) != 0)
    return FALSE;
  CString first = Text(pInfo->signer, sizeof pInfo->signer), second = Text(pInfo->signerKey, sizeof pInfo->signerKey);
  int value = 0;
  if (plugin.Request(6, first, second, value)) strOut.Format("%s[%s]", (LPCSTR)first, (LPCSTR)second);
  WipeText(second);
  return !strOut.IsEmpty();
}

// The class id is not used, since pPlugin is already the open plug-in; the parameter is there to
// fit MgrQuillSigner. An empty text to sign is refused before the plug-in is asked.
int SignWithCAPlugin(ICAPlugin* pPlugin, LPCSTR lpszSigner, LPCSTR lpszSignerKey, LPCSTR, LPCSTR lpszText,
                     CString& strSignature, CString& strError) {
  strSignature.Empty();
  strError.Empty();
  if (!pPlugin || !lpszText || !*lpszText) return -1;
  char* signature = nullptr;
  if (!pPlugin->SignData(lpszSigner, lpszSignerKey, lpszText, &signature)) {
    int code = 0;
    pPlugin->GetLastError(strError, code);
    Log()(8).Write("CMgrQuill - the certificate plug-in did not sign for %s (%d)", lpszSigner ? lpszSigner : "", code);
    return -1;
  }
  strSignature = signature;
  std::free(signature);  // the plug-in's texts come from malloc
  // A plug-in that reports success but gives no text counts as a failure. strError is empty then,
  // and SignCheck falls back to its own text.
  return strSignature.IsEmpty() ? -1 : 0;
}

// Signs the certificate's sign string and has the service check it. The steps of RunRequest are
// written out here because each one has its own error text. TRUE means that an answer arrived, not
// that its status was 0; the answer's message is left in m_strLastErr for the caller to read.
BOOL CMgrQuill::SignCheck(ITSObject* pObj, QUILLP_CERT_INFO* pInfo) {
  m_strLastErr.Empty();
  if (!pObj || !pInfo) {
    SetStepError(__LINE__, kIdsSignError);
    return FALSE;
  }
  QUILLP_CASIGNCHECK info;
  std::memset(&info, 0, sizeof info);
  Put(info.signer, sizeof info.signer, Text(pInfo->signer, sizeof pInfo->signer));
  Put(info.signString, sizeof info.signString, Text(pInfo->signString, sizeof pInfo->signString));
  PluginRef plugin;
  const int opened = plugin.Open(Text(pInfo->classId, sizeof pInfo->classId), Text(pInfo->param, sizeof pInfo->param));
  if (opened == 1) {
    Log()(8).Write("CMgrQuill::SignCheck() QuillPGetCAObject fail.");
    m_strLastErr = LoadText(37212);
    return FALSE;
  }
  if (opened == 2) {
    Log()(8).Write("CMgrQuill::SignCheck() ICAPlugin init fail.");
    m_strLastErr = LoadText(37213);
    return FALSE;
  }
  // The initial sign string signed through the plug-in, carried by the request.
  CString signature, error;
  if (!Services().sign) Log()(16).Write("CMgrQuill - no signing for the sign check");
  // The text signed is the copy in info.signString, not the one in pInfo, so the signature belongs
  // to exactly the text the request carries. An unset signer gives -1 and takes the same path as a
  // refused one.
  const int signedRc = Services().sign ? Services().sign(plugin.Get(), Text(pInfo->signer, sizeof pInfo->signer),
                                         Text(pInfo->signerKey, sizeof pInfo->signerKey),
                                         Text(pInfo->classId, sizeof pInfo->classId), info.signString, signature, error)
                               : -1;
  if (signedRc < 0) {
    // With a signer's text of "Key locked" and code -1 the kept error reads "Key locked(-1)".
    if (error.IsEmpty()) m_strLastErr = LoadText(37214);
    else m_strLastErr.Format("%s(%d)", (LPCSTR)error, signedRc);
    return FALSE;
  }
  Put(info.signature, sizeof info.signature, signature);
  ITSRequest* request = nullptr;
  if (!QuillPRequest_CASignCheck(pObj, &request, &info) || !request) {
    Log()(8).Write("CMgrQuill::SignCheck() QuillPRequest_CASignCheck fail.");
    m_strLastErr = LoadText(37211);
    return FALSE;
  }
  // The request signals the tracker's event when it ends, and the Wait below watches that event
  // for at most 120 seconds.
  const int call = request->Call(0, 0, m_tracker.GetEvent());
  if (call < 0) {
    Log()(8).Write("CMgrQuill::SignCheck() Call fail.%d", call);
    m_strLastErr = LoadText(37215);
    request->Release();
    return FALSE;
  }
  int code = 0;
  if (!m_tracker.Wait(request, 120, &code)) {
    Log()(8).Write("CMgrQuill::SignCheck() RequestTracker.Wait fails.");
    m_strLastErr = LoadText(37215);
    request->Release();
    return FALSE;
  }
  if (code != 0) {
    Log()(8).Write("CMgrQuill::SignCheck() RequestTracker.Wait return %d", code);
    m_strLastErr = code == REQUEST_TRACK_TIMEDOUT  ? LoadText(37216)
                   : code == REQUEST_TRACK_ABORTED ? LoadText(37217)
                                                   : CString("Undefined error");
    // An aborted wait means that the user gave up while the request was still running, so it is
    // cancelled before it is released.
    if (code == REQUEST_TRACK_ABORTED) request->Cancel();
    request->Release();
    return FALSE;
  }
  ITSResult* result = nullptr;
  const BOOL got = request->GetResult(&result) && result;
  request->Release();
  if (!got) {
    Log()(8).Write("CMgrQuill::SignCheck() GetResult fail.");
    m_strLastErr = LoadText(37218);
    return FALSE;
  }
  if (result->GetResultCode() != 0) {
    Log()(8).Write("CMgrQuill::SignCheck() GetResultCode() is %d", result->GetResultCode());
    CString text;
    if (!DealMgr()->XferErrorCode(result->GetResultCode(), text) || text.IsEmpty()) {
      const CString desc = result->GetMessageText() ? result->GetMessageText() : "";
      const CString rc = result->GetErrorCode() ? result->GetErrorCode() : "";
      // With neither a library text nor a description or code, a fixed text is used. Otherwise
      // description "Refused" and code "E1" give "Refused[E1]".
      if (desc.IsEmpty() && rc.IsEmpty()) text = "Remote undefined error";
      else text.Format("%s[%s]", (LPCSTR)desc, (LPCSTR)rc);
    }
    m_strLastErr = text;
    result->Release();
    return FALSE;
  }
  ITSResultCASignCheck* answer = nullptr;
  if (!QuillPResult_CASignCheck(result, &answer) || !answer) {
    Log()(8).Write("CMgrQuill::SignCheck() QuillPResult_CASignCheck fail.");
    m_strLastErr = LoadText(37219);
    result->Release();
    return FALSE;
  }
  result->Release();
  const CString message = answer->GetStatusMessage() ? answer->GetStatusMessage() : "";
  if (answer->GetStatus() != 0 || !message.IsEmpty()) m_strLastErr = message;
  answer->Release();
  return TRUE;
}

// Shows the certificate's message, if it has one, and reports what it needs. pRequired and pSign
// are set to 1 but never back to 0, so a caller can pass the same two variables for several kinds
// and must zero them first. Either may be null.
BOOL CMgrQuill::SetupCAByType(ITSObject* pObj, int nKind, int* pRequired, int* pSign) {
  if (!pObj) return FALSE;
  QUILLP_CERT_INFO cert;
  std::memset(&cert, 0, sizeof cert);
  if (!pObj->GetCertInfo(nKind, &cert)) return FALSE;
  const CString message = Text(cert.message, sizeof cert.message);
  if (!message.IsEmpty()) ShowCANotice(message, nKind);
  if (cert.nRequired && pRequired) *pRequired = 1;
  // A sign check needs both a signer and a text to sign, so one without the other does not ask for
  // it.
  if (cert.signer[0] && cert.signString[0] && pSign) *pSign = 1;
  WipeBytes(cert.signerKey, sizeof cert.signerKey);
  return TRUE;
}

int CMgrQuill::SetupCA(int nIndex) {
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) return 1;
  int required = 0, sign = 0;
  // Indexed by certificate kind 1 to 3, with slot 0 unused. Accounts of kinds 1, 1 and 3 lead to
  // two calls of SetupCAByType, so the user does not see the same message once per account.
  bool seen[4] = {false, false, false, false};
  const int count = obj->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    if (!obj->GetAccount(i, &acc)) {
      Log()(8).Write("SetupCA() Get Account Info Fail");
      continue;
    }
    WipeBytes(acc.password, sizeof acc.password);
    if (acc.nCertKind < 1 || acc.nCertKind > 3 || seen[acc.nCertKind]) continue;
    seen[acc.nCertKind] = true;
    SetupCAByType(obj, acc.nCertKind, &required, &sign);
  }
  // 65536 puts 1 into the high word and leaves the index in the low word: index 2 gives 65538,
  // which OnTradeServiceNotice splits into 1 and 2. Posting lets the present call finish before
  // the sign-check dialog opens.
  if (sign) PostMessage(WM_QUILL_SERVICE_NOTICE, static_cast<WPARAM>(nIndex + 65536), 0);
  if (required) ShowCAStatus(1);
  return 1;
}

// Does the work of SetupCA for a single kind. The first account of that kind is enough, since the
// certificate belongs to the kind and not to the account. If no account has the kind, nothing is
// shown or posted.
int CMgrQuill::SetupTypeCA(int nIndex, int nKind) {
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) return 1;
  int required = 0, sign = 0;
  const int count = obj->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    if (!obj->GetAccount(i, &acc)) {
      Log()(8).Write("SetupTypeCA Get Account Info Fail");
      continue;
    }
    WipeBytes(acc.password, sizeof acc.password);
    if (acc.nCertKind != nKind) continue;
    SetupCAByType(obj, nKind, &required, &sign);
    break;
  }
  if (sign) PostMessage(WM_QUILL_SERVICE_NOTICE, static_cast<WPARAM>(nIndex + 65536), 0);
  if (required) ShowCAStatus(nKind);
  return 1;
}

LRESULT CMgrQuill::OnTradeServiceNotice(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) == 1) {
    if (Dialogs().signCheck) {
      const INT_PTR result = Dialogs().signCheck(FrameMgrWnd(), LOWORD(wParam));
      Log()(64).Write("OnTradeServiceNotice - sign check of service %d ended (%d)", LOWORD(wParam), static_cast<int>(result));
    } else {
      Missing("sign-check dialog");
    }
  }
  return 1;
}

// Keeps one window per kind, with kind 1 in slot 0. The reference to the slot stores a new window
// straight into the array, so the next notice of that kind uses it again. If creation fails the
// slot stays null and the next call tries again.
BOOL CMgrQuill::ShowCANotice(LPCSTR lpszText, int nKind) {
  if (nKind < 1 || nKind > 3) return FALSE;
  CWnd*& slot = m_arrCANoticeWnd[nKind - 1];
  if (!slot) {
    if (!Dialogs().createCANotice) {
      Missing("certificate notice window");
      return FALSE;
    }
    slot = Dialogs().createCANotice(FrameMgrWnd(), nKind);
    if (!slot) return FALSE;
  }
  return Dialogs().showCANotice ? Dialogs().showCANotice(slot, lpszText) : FALSE;
}

// Turns the status number of a certificate into a warning. FALSE means that the status could not
// be read; a status outside the four listed is not an error and gives TRUE without a box. status
// starts at 0, so a status text without a number stays silent.
BOOL CMgrQuill::ShowCAStatus(int nKind) {
  int value = 0, status = 0;
  if (!QueryCAStatus(&value, nKind, &status)) return FALSE;
  const UINT label = nKind == 1 ? 37497 : nKind == 2 ? 37498 : nKind == 3 ? 37499 : 0;
  UINT textId = 0;
  switch (status) {
    case 20: textId = 38237; break;
    case 30: textId = 38238; break;
    case 31: textId = 38239; break;
    case 99: textId = 38240; break;
    default: return TRUE;  // nothing to tell
  }
  CString text;
  // The temporary texts live until the end of this statement, so their pointers are valid for the
  // whole Format call. A kind outside 1 to 3 has no label and starts with the title.
  text.Format("%s%s:\n\n%s", label ? (LPCSTR)LoadText(label) : "", (LPCSTR)LoadText(kIdsCATitle),
              (LPCSTR)LoadText(textId));
  MessageBoxOf(nullptr, text, MB_OK | MB_ICONWARNING);
  return TRUE;
}

// Reads the certificate of the active service, has its plug-in work out the value, and takes the
// status from the certificate record. Without a class id no plug-in is asked, and *pValue keeps
// what the caller put there. *pStatus must be set beforehand, as it is kept when the status text
// holds no number.
BOOL CMgrQuill::QueryCAStatus(int* pValue, int nKind, int* pStatus) {
  QUILLP_CERT_INFO cert;
  if (!ActiveCertInfo(nKind, cert)) return FALSE;
  if (cert.classId[0]) {
    PluginRef plugin;
    if (plugin.Open(Text(cert.classId, sizeof cert.classId), Text(cert.param, sizeof cert.param)) != 0) return FALSE;
    int days = 30;
    // The value is set back to 30 on failure, in case the call changed it before it failed.
    if (!DealMgr()->GetCASetting(CDealMgr::GetActServiceTSID(), days)) days = 30;
    CString first = Text(cert.signer, sizeof cert.signer), second = Text(cert.signerKey, sizeof cert.signerKey);
    int value = days;
    const BOOL ok = plugin.Request(4, first, second, value);
    WipeText(second);
    WipeBytes(cert.signerKey, sizeof cert.signerKey);
    if (!ok) return FALSE;
    if (pValue) *pValue = value;
  }
  if (pStatus) *pStatus = StatusNumber(cert.status, sizeof cert.status, *pStatus);
  WipeBytes(cert.signerKey, sizeof cert.signerKey);
  return TRUE;
}

// Hands a certificate text to the plug-in together with the selected user id. Only command 7002 is
// taken. The certificate used is the first one found among kinds 1, 2 and 3 of the active service.
BOOL CMgrQuill::StoreCertificateId(UINT nCommand, LPCSTR lpszText) {
  if (nCommand != 7002) return FALSE;
  QUILLP_CERT_INFO cert;
  if (!ActiveCertInfo(-1, cert)) return FALSE;
  WipeBytes(cert.signerKey, sizeof cert.signerKey);
  PluginRef plugin;
  if (plugin.Open(Text(cert.classId, sizeof cert.classId), Text(cert.param, sizeof cert.param)) != 0) return FALSE;
  CUserIDStore* store = StoreOf(CDealMgr::GetActServiceTSID());
  CString first = store ? store->GetSelectedUID() : CString(), second = lpszText ? lpszText : "";
  int value = 1;
  return plugin.Request(0, first, second, value);
}

// Goes through the three kinds and passes over those without a certificate or plug-in. The plug-in
// is fetched directly and not through PluginRef, because PluginRef::Open would also initialise it.
void CMgrQuill::ClearCACaches(int nIndex) {
  ITSObject* obj = GetTSObject(nIndex);
  if (!obj) return;
  for (int kind = 1; kind <= 3; kind++) {
    QUILLP_CERT_INFO cert;
    std::memset(&cert, 0, sizeof cert);
    if (!obj->GetCertInfo(kind, &cert) || !cert.classId[0]) continue;
    WipeBytes(cert.signerKey, sizeof cert.signerKey);
    ICAPlugin* plugin = nullptr;
    if (!QuillPGetCAObject(Text(cert.classId, sizeof cert.classId), &plugin) || !plugin) continue;
    plugin->ClearCachedTexts();
    plugin->Release();
  }
}

// ---- further user ids

void CMgrQuill::StoreUIDLogin(CUserIDStore* pStore, ITSResultLogin* pResult, LPCSTR lpszUID) {
  const int count = pResult->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    std::memset(&acc, 0, sizeof acc);
    if (!pResult->GetAccount(i, &acc)) continue;
    pStore->AddAccount(lpszUID, acc);
  }
  pStore->SetAuthKey(lpszUID, pResult->GetAuthKey());
  pStore->AddEntry(lpszUID, "");
  // The old certificate records go before the new ones are added. Otherwise a second login of the
  // same user would leave certificates behind that the new answer no longer has.
  pStore->ClearLoginRecords(lpszUID);
  for (int kind = 1; kind <= 3; kind++) {
    QUILLP_CERT_INFO cert;
    std::memset(&cert, 0, sizeof cert);
    if (pResult->GetCertInfo(kind, &cert)) pStore->AddLoginRecord(lpszUID, cert);
  }
  // The mark is set last, when the accounts, key and certificates of the entry are all in place.
  pStore->MarkLoggedIn(lpszUID, TRUE);
}

// The record returned belongs to the manager, so the caller must not delete it. m_strLastErr is
// emptied first, so a text found after a null result comes from this call.
CTradeSvcSorrel2* CMgrQuill::LoginFurtherUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, CWnd* pOwner) {
  m_strLastErr.Empty();
  CTradeSvcSorrel2* service = GetTradeServiceByName(lpszTSID);
  if (!service) {
    SetStepError(__LINE__);
    return nullptr;
  }
  return HandleConnUID(lpszTSID, lpszUser, lpszPassword, pOwner, 1, 1) ? service : nullptr;
}

// Logs in one further user and stores the answer under that user's entry, without touching the
// trading object's own accounts. It does not empty m_strLastErr, which LoginFurtherUID and
// ConnectUID do before they call it. The window and the two numbers are unused.
BOOL CMgrQuill::HandleConnUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, CWnd*, int, int) {
  ITSObject* obj = GetTSObjectByName(lpszTSID);
  CUserIDStore* store = StoreOf(lpszTSID);
  if (!obj || !store) {
    SetStepError(__LINE__);
    return FALSE;
  }
  QUILLP_LOGIN_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nFlag = 1;
  info.nLoginKind = 0;
  Put(info.loginId, sizeof info.loginId, lpszUser);
  Put(info.password, sizeof info.password, lpszPassword);
  ITSResultLogin* login = nullptr;
  const BOOL got = RunLoginRequest(obj, info, "HandleConnUID", login);
  WipeBytes(&info, sizeof info);
  if (!got) return FALSE;
  BOOL ok = FALSE;
  // RunLoginRequest succeeds for a refused login too, so the refusal has to be found here from the
  // login code. Every branch below leads to the single Release at the end.
  if (login->GetLoginCode() != 0) {
    CString detail;
    detail.Format("LoginCode=%d ErrCode=%s Desc=%s", login->GetLoginCode(), login->GetErrorCode(),
                  login->GetDescription());
    Log()(8).Write("CMgrQuill::HandleConnUID() Login fail:%s", (LPCSTR)detail);
    m_strLastErr = DescAndCode(login->GetDescription(), login->GetErrorCode());
  } else {
    // The trade user id is read just to prove that the answer is complete. A blank id or an answer
    // without accounts counts as a failed login, and nothing is stored.
    CString uid = login->GetTradeUserID() ? login->GetTradeUserID() : "";
    uid.Trim();
    if (uid.IsEmpty()) {
      Log()(8).Write("CMgrQuill::HandleConnUID() GetTradeID is empty.");
      SetStepError(__LINE__);
    } else if (login->GetAccountCount() <= 0) {
      Log()(8).Write("CMgrQuill::HandleConnUID() GetAccCount return 0.");
      SetStepError(__LINE__);
    } else {
      // The entry of the user id asked for (the answer's trade id names the owner).
      StoreUIDLogin(store, login, lpszUser);
      ok = TRUE;
    }
  }
  login->Release();
  return ok;
}

// Sends the logout without waiting for an answer. The store is marked as logged out once the
// request has been sent, so TRUE does not mean that the service has confirmed. If sending fails,
// the marks stay as they were.
BOOL CMgrQuill::HandleDisconnUID(LPCSTR lpszTSID, LPCSTR lpszUser, CWnd*) {
  ITSObject* obj = GetTSObjectByName(lpszTSID);
  QUILLP_LOGOUT_INFO info;
  std::memset(&info, 0, sizeof info);
  info.nFlag = 1;
  info.nLoginKind = 0;
  Put(info.loginId, sizeof info.loginId, lpszUser);
  Put(info.tradeUserId, sizeof info.tradeUserId, lpszUser);
  ITSRequest* request = nullptr;
  if (!obj || !QuillPRequest_Logout(obj, &request, &info) || !request) {
    Log()(8).Write("CMgrQuill::HandleDisconnUID() QuillPRequest_Logout fail.");
    SetStepError(__LINE__);
    return FALSE;
  }
  const int call = request->CallNoWait();
  request->Release();
  if (call < 0) {
    Log()(8).Write("CMgrQuill::HandleDisconnUID() CallNoWait fail.%d", call);
    SetStepError(__LINE__);
    return FALSE;
  }
  if (CUserIDStore* store = StoreOf(lpszTSID)) {
    store->MarkLoggedIn(lpszUser, FALSE);
    store->MarkSecondLogin(lpszUser, FALSE);
  }
  return TRUE;
}

// The single entry for logging a further user in or out. With a password it makes one attempt and
// leaves the error text to the caller. Without one it prompts, and shows a failure itself before
// it asks again.
BOOL CMgrQuill::ConnectUID(LPCSTR lpszTSID, LPCSTR lpszUser, LPCSTR lpszPassword, BOOL bConnect, CWnd* pOwner) {
  m_strLastErr.Empty();
  if (!bConnect) return HandleDisconnUID(lpszTSID, lpszUser, pOwner);
  if (lpszPassword && *lpszPassword) return HandleConnUID(lpszTSID, lpszUser, lpszPassword, pOwner, 0, 0);
  if (!Dialogs().passwordPrompt) {
    Missing("password prompt");
    return FALSE;
  }
  // Asks until the prompt is cancelled or a login succeeds.
  for (;;) {
    CString password;
    const INT_PTR end = Dialogs().passwordPrompt(pOwner, lpszUser, password);
    if (end != IDOK) {
      // The prompt may have written part of a password before it was cancelled, so the text is
      // wiped on this exit as well.
      WipeText(password);
      return FALSE;
    }
    const BOOL ok = HandleConnUID(lpszTSID, lpszUser, password, pOwner, 0, 0);
    WipeText(password);
    if (ok) return TRUE;
    if (!m_strLastErr.IsEmpty() && m_nLoginErr != kLoginErrTold) MessageBoxOf(pOwner, m_strLastErr, MB_OK | MB_ICONWARNING);
  }
}

// Loads a further user's stored accounts and certificates into the trading object and opens the
// account list on them. Everything that can be missing is checked before the first change, so each
// msgShowUID TRUE is followed by its FALSE and each stop of the trade data by a restart.
BOOL CMgrQuill::ShowUIDAccounts(LPCSTR lpszTSID, LPCSTR lpszUser) {
  const int index = FindTradeService(lpszTSID);
  CTradeSvcSorrel2* svc = GetTradeService(index);
  CUserIDStore* store = StoreOf(lpszTSID);
  CUserIDEntry* entry = store ? store->FindEntry(lpszUser) : nullptr;
  ITSObject* obj = svc ? svc->GetTSObject() : nullptr;
  if (!entry || !obj) return FALSE;
  const MgrQuillServices& s = Services();
  if (s.msgShowUID) s.msgShowUID(lpszTSID, lpszUser, TRUE);
  // The trade data is stopped while the account list is emptied and refilled, and starts again
  // after the dialog has closed.
  SetProcTradeData(index, FALSE);
  obj->ClearAccounts();
  for (int i = 0; i < entry->GetAccountCount(); i++) obj->AddAccount(entry->GetAccount(i));
  for (int kind = 1; kind <= 3; kind++) {
    QUILLP_CERT_INFO none;
    std::memset(&none, 0, sizeof none);
    const QUILLP_CERT_INFO* cert = entry->FindCert(kind);
    none.nKind = kind;
    // All three kinds are written, with an empty record where this user has no certificate.
    // Skipping the missing ones would leave the previous user's certificate in the object.
    obj->SetCertInfo(kind, cert ? cert : &none);
  }
  store->SetSelectedUID(lpszUser);
  if (Dialogs().accountList) Dialogs().accountList(MainFrame(), lpszTSID);
  else Missing("account list dialog");
  SetProcTradeData(index, TRUE);
  if (s.msgShowUID) s.msgShowUID(lpszTSID, lpszUser, FALSE);
  return TRUE;
}

// Runs the other-account dialog and, after a login, checks whether the new account must change its
// password. The guard refuses to start when it cannot be taken for pParent. TRUE means that the
// dialog step was reached, even if it was cancelled.
BOOL CMgrQuill::LoginOtherAccount(CWnd* pParent) {
  CModalGuard guard(pParent);
  if (!guard) return FALSE;
  const CString tsid = CDealMgr::GetActServiceTSID();
  ITSObject* obj = GetTSObjectByName(tsid);
  if (!obj) obj = GetTSObject(0);
  ITSConfig* config = nullptr;
  if (!obj || !obj->GetConfig(&config) || !config) {
    Log()(8).Write("CMgrQuill2::LoginOtherAccount GetConfig fail.");
    MessageBoxOf(pParent, LoadText(kIdsNoConfig), MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // The configuration is fetched just to make sure that the service has one; nothing is read from
  // it.
  config->Release();
  INT_PTR end = IDCANCEL;
  if (Dialogs().otherAccount) end = Dialogs().otherAccount(pParent, GetTradeUID(0), tsid);
  else Missing("other-account login dialog");
  if (end == IDOK) {
    CString key;
    // The key has the same "branch-user" form that UpdateAccountPassword builds, and is compared
    // with the accounts' keyText.
    key.Format("%s-%s", (LPCSTR)g_UserProfile.TradeBID, (LPCSTR)g_UserProfile.GetTradeLoginID());
    ITSObject* main = GetTSObject(0);
    QUILLP_ACCINFO* found = nullptr;
    const int count = main ? main->GetAccountCount() : 0;
    for (int i = 0; i < count && !found; i++) {
      QUILLP_ACCINFO acc;
      if (!main->GetAccount(i, &acc)) continue;
      // Wiping comes before the copy below, so the account kept until the manager ends holds no
      // password.
      WipeBytes(acc.password, sizeof acc.password);
      if (Text(acc.keyText, sizeof acc.keyText) == key) found = new QUILLP_ACCINFO(acc);
    }
    // The copy goes with the posted message; it stays until the manager ends (the
    // handler takes no ownership), so it is kept here.
    if (found) m_pendingAccounts.emplace_back(found);
    // When no account matched, found is null and CheckPwdChangeAccounts posts nothing.
    CheckPwdChangeAccounts(0, TRUE, found);
  }
  return TRUE;
}

// ---- configuration values

BOOL CMgrQuill::GetWebLoginPath(CString& strOut) {
  // Builds the web login address from the configured path and the first account's key. It
  // therefore fails before any account is loaded, and strOut is then empty.
  strOut.Empty();
  ITSObject* obj = GetTSObject(0);
  ITSConfig* config = nullptr;
  if (!obj || !obj->GetConfig(&config) || !config) return FALSE;
  QUILLP_ACCINFO acc;
  std::memset(&acc, 0, sizeof acc);
  if (!obj->GetAccount(0, &acc)) {
    config->Release();
    return FALSE;
  }
  WipeBytes(acc.password, sizeof acc.password);
  char value[1024] = {0};
  config->GetValue("WebLoginPath", value, sizeof value);
  config->Release();
  CString path = Text(value, sizeof value);
  // The configured value may come with its XML tags around it. Where they are absent, the two
  // calls change nothing.
  path.Replace("<WebLoginPath>", "");
  path.Replace("</WebLoginPath>", "");
  CString args;
  args.Format(LoadText(kIdsWebLoginArgs), (LPCSTR)g_UserProfile.GetTradeLoginID(),
              (LPCSTR)Text(acc.keyText, sizeof acc.keyText));
  path += args;
  if (path.Left(8) == "https://") path = "ohttps/cappac://" + path.Mid(8);
  else if (path.Left(7) == "http://") path = "ohttp/cappac://" + path.Mid(7);
  strOut = path;
  return TRUE;
}

// For key "Abc" both "<Abc>5</Abc>" and a bare "5" give "5". The closed form "<Abc/>" gives TRUE
// with an empty strOut, whereas a key without any text gives FALSE, so a caller can tell an empty
// value from a missing one.
BOOL CMgrQuill::GetExtraXmlValue(LPCSTR lpszKey, CString& strOut) {
  strOut.Empty();
  if (!lpszKey || !*lpszKey) return FALSE;
  char value[1024] = {0};
  KorrGetExtraValue(lpszKey, value, sizeof value);
  CString text = Text(value, sizeof value);
  if (text.IsEmpty()) return FALSE;
  CString tag;
  tag.Format("<%s>", lpszKey);
  text.Replace(tag, "");
  tag.Format("</%s>", lpszKey);
  text.Replace(tag, "");
  tag.Format("<%s/>", lpszKey);
  text.Replace(tag, "");
  strOut = text;
  return TRUE;
}
