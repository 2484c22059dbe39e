// The trade login answer: the login code, the trade user id, the accounts
// and certificate information of the user, the extra values and the
// trade-date handling. Key values and passwords are never logged.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "AppPath.h"
#include "DealMgr.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "MgrQuill.h"
#include "MgrQuillParts.h"
#include "ResText.h"
#include "StockMgr.h"
#include "Tamrow.h"
#include "TradeSvcSorrel2.h"
#include "UserIDStore.h"
#include "UserProfile.h"
#include "VeltInfo.h"
#include "ZephLog.h"
#include "zwin/Utf8.h"

using namespace quillmgr;

namespace {

// Both tables hold optional callbacks, so code here tests each one for null before calling it.
const MgrQuillDialogs& Dialogs() { return CMgrQuill::GetDialogs(); }
const MgrQuillServices& Services() { return CMgrQuill::GetServices(); }

// Where the user-id stores keep their associations: User\UID of the install image.
CString UIDFolder() { return g_pAppPath ? g_pAppPath->GetInstallFolder() + "\\User\\UID" : CString(); }

const UINT kIdsOtherUID = 38971;
const UINT kIdsPwdChangeFirst = 59397;
// Unlike the ids beside it, this one loads a value rather than a message: the data set name used
// when the answer or the stored settings give none.
const UINT kIdsDefaultDataSet = 10018;
const UINT kIdsRestartForDataSet = 59347;

// A 16-bit text of the proxy as the program's code-page text.
CString Narrow(const char16_t* p) {
  // Builds UTF-8 first and lets zwin::FromUtf8 do the last step. A null pointer gives an empty
  // text.
  std::string out;
  for (; p && *p; ++p) {
    unsigned cp = *p;
    // Reading p[1] stays within the text, because a terminating zero fails the range test. The
    // pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the extra ++p keeps the
    // second half from being read again as a lone surrogate.
    if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // U+FFFD takes the place of the broken half, so the bytes stay valid UTF-8 and the rest of
      // the text survives.
      cp = 0xFFFD;  // a lone surrogate
    }
    // The limits are the UTF-8 length steps: one byte below 0x80, two below 0x800, three below
    // 0x10000, otherwise four. For example 0xE9 becomes C3 A9.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return CString(zwin::FromUtf8(out).c_str());
}

void LogCert(const QUILLP_CERT_INFO& c) {
  // The signer key is a key value: not logged.
  Log()(64).Write("[CA] Type:%d Require:%d CLSID:%s Param:%s Msg:%s InitSignString:%s CAStatus:%s", c.nKind,
                  c.nRequired, (LPCSTR)Text(c.classId, sizeof c.classId), (LPCSTR)Text(c.param, sizeof c.param),
                  (LPCSTR)Text(c.message, sizeof c.message), (LPCSTR)Text(c.signString, sizeof c.signString),
                  (LPCSTR)Text(c.status, sizeof c.status));
  Log()(64).Write("Signer: %s", (LPCSTR)Text(c.signer, sizeof c.signer));
}

// The trading library's settings of the user's data folder, read as the
// quote user's when the settings are kept per user.
void LoadTradeSettings(ITSResultLogin* pResult) {
  const MgrQuillServices& s = Services();
  const BOOL byUser = s.settingsByUser && s.settingsByUser();
  BOOL switched = FALSE;
  CString previous;
  // When GetQuoteAccInfo fails, no switch happens and the settings are read under the path user
  // already in effect.
  if (byUser && s.switchPathUser) {
    QUILLP_QUOTEACC_INFO info;
    std::memset(&info, 0, sizeof info);
    if (pResult->GetQuoteAccInfo(&info)) {
      previous = s.switchPathUser(Text(info.userId, sizeof info.userId));
      switched = TRUE;
    }
    // The quote record also carries the authorisation text, so it is wiped as soon as the user id
    // has been used.
    WipeBytes(&info, sizeof info);
  }
  // The folder is asked for only after the switch above, so that the callback can answer for the
  // quote user.
  if (s.userDataFolder)
    DealMgr()->LoadSetting(s.userDataFolder());
  else
    Log()(16).Write("CMgrQuill::HandleConnResult() no user data folder for the trade settings");
  // The flag decides, not the text of previous, which could be empty after a real switch. Without
  // this step later path lookups would stay on the quote user.
  if (switched) s.switchPathUser(previous);
}

// The answer's right lists as the data/authentication service's records.
void HandRightsToKorr(CMgrKorr* pKorr, ITSResultLogin* pResult) {
  // The position in this table is the kind number passed to TakeTradeRights, so the order of the
  // names must not change: Exch is 0, News 1, App 2.
  static const char* const kKeys[] = {"Exch", "News", "App"};
  for (int kind = 0; kind < 3; kind++) {
    int length = 0;
    const QUILLP_RIGHT_INFO* list = pResult->GetRightList(kKeys[kind], &length);
    // A null list counts as empty whatever length says. TakeTradeRights is still called for that
    // kind, with a count of 0.
    std::vector<KORR_AUTH> records(list ? length : 0);
    for (size_t i = 0; i < records.size(); i++) {
      KORR_AUTH& a = records[i];
      std::memset(&a, 0, sizeof a);
      Put(a.szID, sizeof a.szID, Text(list[i].id, sizeof list[i].id));
      Put(a.szStartDate, sizeof a.szStartDate, Text(list[i].startDate, sizeof list[i].startDate));
      Put(a.szEndDate, sizeof a.szEndDate, Text(list[i].endDate, sizeof list[i].endDate));
      a.nValid = list[i].nValid;
      Put(a.szSubstitute, sizeof a.szSubstitute, Text(list[i].substitute, sizeof list[i].substitute));
      Put(a.szExchTitle, sizeof a.szExchTitle, Text(list[i].title, sizeof list[i].title));
    }
    pKorr->TakeTradeRights(kind, records.data(), static_cast<int>(records.size()));
  }
}

}  // namespace

// Works in a fixed order: login code, server time, user id check, store, accounts, extra values,
// trade date, then the edition's own steps. FALSE ends the login at that point, and the later
// steps do not run. A nonzero nAfterConnect drops the object's present accounts and accepts a
// changed user id; zero keeps the accounts and requires the same id.
BOOL CMgrQuill::HandleConnResult(int nIndex, ITSResultLogin* pResult, int nFlag, CWnd* pOwner, int nAfterConnect) {
  Log()(64).Write("Login Result:");
  CTradeSvcSorrel2* svc = GetTradeService(nIndex);
  ITSObject* obj = svc ? svc->GetTSObject() : nullptr;
  if (!pResult || !obj) {
    SetStepError(__LINE__);
    return FALSE;
  }
  m_nLoginCode = pResult->GetLoginCode();
  if (m_nLoginCode != 0) {
    const char* errCode = pResult->GetErrorCode();
    // A missing error code is kept as 0, so m_nLoginErr alone does not tell a refusal;
    // m_nLoginCode does.
    m_nLoginErr = errCode ? std::atoi(errCode) : 0;
    CString detail;
    detail.Format("LoginCode=%d ErrCode=%s Desc=%s", m_nLoginCode, errCode ? errCode : "",
                  pResult->GetDescription() ? pResult->GetDescription() : "");
    Log()(8).Write("CMgrQuill::HandleConnResult() Login fail:%s", (LPCSTR)detail);
    m_strLastErr = DescAndCode(pResult->GetDescription(), errCode);
    // A forced update is still a failed login. The update text is kept in m_strUpdateInfo, and
    // FALSE is returned as for other codes.
    if (m_nLoginCode == QUILL_LOGIN_UPDATE) {
      Log()(64).Write("CMgrQuill::HandleConnResult() Login Force Update");
      m_strUpdateInfo = pResult->GetUpdateInfo() ? pResult->GetUpdateInfo() : "";
    }
    return FALSE;
  }

  const long long serverTime = pResult->GetServerTime();
  // A zero or negative time leaves the program's server time as it was.
  if (serverTime > 0) {
    const time_t t = static_cast<time_t>(serverTime);
    struct tm local {};
    localtime_r(&t, &local);
    // Packs date and time as decimal numbers, yyyymmdd and hhmmss. tm_year counts from 1900 and
    // tm_mon from 0, hence the additions. The time 9:05:30 becomes 90530, without a leading zero.
    VeltSetServerTime((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday,
                      local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
  }

  CString uid = pResult->GetTradeUserID() ? pResult->GetTradeUserID() : "";
  // Trimmed before the comparison below, so that padding blanks neither pass for an id nor make
  // the same id look different.
  uid.Trim();
  if (uid.IsEmpty()) {
    Log()(8).Write("CMgrQuill::HandleConnResult() GetTradeID is empty.");
    SetStepError(__LINE__);
    return FALSE;
  }
  // Must run before svc->TradeUID(uid) further down overwrites the id it compares with.
  if (nAfterConnect == 0 && uid != svc->TradeUID()) {
    m_strLastErr = LoadText(kIdsOtherUID);
    MessageBoxOf(pOwner, m_strLastErr, MB_OK | MB_ICONWARNING);
    Log()(8).Write("CMgrQuill::HandleConnResult() Relogin different UID account.");
    return FALSE;
  }
  Log()(64).Write("Trade UID: %s", (LPCSTR)uid);
  svc->TradeUID(uid);

  if (pResult->IsTestAccount()) {
    g_UserProfile.m_nTestAccount = 1;
    Log()(64).Write("Test Account !!");
  } else {
    g_UserProfile.m_nTestAccount = 0;
    // Only an ordinary user needs at least one account; a test account may go on with none, and
    // TakeAccounts then works on an empty list.
    if (pResult->GetAccountCount() < 1) {
      Log()(8).Write("CMgrQuill::HandleConnResult() GetAccCount return 0.");
      SetStepError(__LINE__);
      return FALSE;
    }
  }

  CUserIDStore* store = GetTradeSvcList()->AddStore(svc->GetTSID(), svc->GetName());
  // The first user id to log in on this service becomes the main and selected one. Later logins
  // find the flag set and leave both alone, so a further id does not displace the main one.
  if (!store->GetFlag()) {
    store->SetMainUID(uid);
    store->SetSelectedUID(uid);
    store->SetFlag(1);
    Log()(64).Write("Primary UID: %s", (LPCSTR)uid);
    // The user ids the main one was associated with before.
    store->Load(UIDFolder());
  }

  {
    char user[256], password[256];
    Put(user, sizeof user, uid);
    CString kept = g_UserProfile.TradePassword();
    Put(password, sizeof password, kept);
    // The profile's password is held here in two local copies, the text and the buffer; each is
    // wiped right after its last use.
    WipeText(kept);
    obj->SetUserInfo(user, password);
    WipeBytes(password, sizeof password);
  }
  if (nAfterConnect) obj->ClearAccounts();
  else if (Dialogs().clearLoginAccounts) Dialogs().clearLoginAccounts();

  if (nFlag == 0) LoadTradeSettings(pResult);

  // On FALSE the extra values are not stored and the user id is not marked as logged in.
  if (!TakeAccounts(pResult, obj, store, uid, pOwner)) return FALSE;

  CString extra = Narrow(pResult->GetExtraText());
  KorrSetExtra(extra);
  // Has to come before the MultiUID lookup below and the ClientIP lookup in ContinueEditionLogin,
  // which both read from this text.
  KorrSetTradeExtra(Narrow(pResult->GetTradeExtraText()));
  // Only the main id's login sets the multi-user value. A missing MultiUID leaves the buffer
  // empty, which atoi turns into 0.
  if (uid == store->GetMainUID()) {
    char multi[32] = {0};
    KorrGetTradeExtraValue("MultiUID", multi, sizeof multi);
    store->SetMultiUID(std::atoi(multi));
    store->MarkMultiUID(TRUE);
  }
  store->MarkLoggedIn(uid, TRUE);
  svc->ApplyTDateResult(pResult);
  Log()(64).Write("Handle Trade Date...");

  // In other editions the login is complete here.
  if (!IsTradeLoginEdition()) return TRUE;
  return ContinueEditionLogin(nIndex, pResult, uid);
}

// Spreads the answer's accounts to the trade object, the store and the login dialog, then records
// the certificates and settles a pending password change. The local account copies hold the
// password from the first loop until the wipe at the end, so a new return in between would have to
// wipe them too.
BOOL CMgrQuill::TakeAccounts(ITSResultLogin* pResult, ITSObject* pObj, CUserIDStore* pStore, LPCSTR lpszUID,
                             CWnd* pOwner) {
  std::vector<QUILLP_ACCINFO> accounts;
  const int count = pResult->GetAccountCount();
  for (int i = 0; i < count; i++) {
    QUILLP_ACCINFO acc;
    std::memset(&acc, 0, sizeof acc);
    // An entry that can't be read is skipped, so the list may be shorter than count.
    if (pResult->GetAccount(i, &acc)) accounts.push_back(acc);
  }
  // Done before the accounts are handed out, so that object, store and dialog all receive them in
  // the arranged order.
  if (!accounts.empty()) DealMgr()->ReOrderAccount(accounts.data(), static_cast<int>(accounts.size()));
  CString password = g_UserProfile.TradePassword();
  for (QUILLP_ACCINFO& acc : accounts) {
    // The password is filled in from the profile, since the object, the store and the password
    // prompt get it through this record.
    Put(acc.password, sizeof acc.password, password);
    // A re-login keeps the object's accounts: the same key is updated, not added twice.
    if (!pObj->UpdateAccount(acc.keyText, &acc)) pObj->AddAccount(&acc);
    pStore->AddAccount(lpszUID, acc);
    if (Dialogs().addLoginAccount) Dialogs().addLoginAccount(acc);
    Log()(64).Write("[Account] UserID:%s TradeID:%s PwdChange:%d Credit:%d MsgServer:%s MsgPort:%d MsgID:%s "
                    "MsgServerName:%s AccFlag:%d Creator:%s",
                    (LPCSTR)Text(acc.userId, sizeof acc.userId), (LPCSTR)Text(acc.id, sizeof acc.id), acc.nPwdChange,
                    acc.nCredit, (LPCSTR)Text(acc.msgAddress, sizeof acc.msgAddress), acc.nMsgPort,
                    (LPCSTR)Text(acc.msgId, sizeof acc.msgId), (LPCSTR)Text(acc.msgGroup, sizeof acc.msgGroup),
                    acc.nAccFlag, (LPCSTR)Text(acc.creator, sizeof acc.creator));
  }
  WipeText(password);

  if (Services().refreshAfterLogin) Services().refreshAfterLogin(pStore->GetTSID());
  pStore->SetAuthKey(lpszUID, pResult->GetAuthKey());
  // A display id already present is kept. Otherwise the first account of this user with a nonempty
  // display id supplies it.
  if (CUserIDEntry* entry = pStore->AddUID(lpszUID); entry && entry->GetDispUID().IsEmpty())
    for (const QUILLP_ACCINFO& acc : accounts)
      if (Text(acc.userId, sizeof acc.userId) == lpszUID && acc.displayUserId[0]) {
        entry->SetUIDs(lpszUID, Text(acc.displayUserId, sizeof acc.displayUserId));
        break;
      }
  // A further user id is kept with the main one (one id alone writes nothing).
  pStore->Save(UIDFolder());
  // This login's records replace those of an earlier one.
  pStore->ClearLoginRecords(lpszUID);
  // Certificate kinds run from 1, not 0. A kind the answer does not carry is passed over without
  // an error.
  for (int kind = 1; kind <= 3; kind++) {
    QUILLP_CERT_INFO cert;
    std::memset(&cert, 0, sizeof cert);
    if (!pResult->GetCertInfo(kind, &cert)) continue;
    pObj->SetCertInfo(kind, &cert);
    pStore->AddLoginRecord(lpszUID, cert);
    LogCert(cert);
  }

  BOOL ok = TRUE;
  for (QUILLP_ACCINFO& acc : accounts) {
    // Only the first account belonging to the main user id is looked at. A login whose accounts
    // all belong to other ids brings no prompt.
    if (Text(acc.userId, sizeof acc.userId) != pStore->GetMainUID()) continue;
    // The value 1 means no prompt is needed. With any other value the user must complete
    // PasswordChangePrompt, or the login is turned down.
    if (acc.nPwdChange != 1 && !PasswordChangePrompt(pOwner, &acc)) {
      m_strLastErr = LoadText(kIdsPwdChangeFirst);
      ToggleLogin(1);
      ok = FALSE;
    }
    break;
  }
  // Comes after the prompt, which is given the whole record including its password, and is reached
  // on success and refusal alike.
  for (QUILLP_ACCINFO& acc : accounts) WipeBytes(acc.password, sizeof acc.password);
  return ok;
}

// Second half of the login, run only after login code 0 and accepted accounts. It passes the quote
// user's ids, key and rights to the profile and the libraries, then checks the data set, and
// reports completion last.
BOOL CMgrQuill::ContinueEditionLogin(int, ITSResultLogin* pResult, LPCSTR lpszUID) {
  QUILLP_QUOTEACC_INFO info;
  std::memset(&info, 0, sizeof info);
  if (!pResult->GetQuoteAccInfo(&info)) {
    Log()(8).Write("CMgrQuill::HandleConnResult() GetQuoteAccInfo Failed.");
    SetStepError(__LINE__);
    return FALSE;
  }
  // Wiped on every way out: the authorisation text is a secret.
  struct Wipe {
    // Held by reference, so the destructor clears info itself and not a copy. The guard is
    // declared after info and is therefore destroyed before it.
    QUILLP_QUOTEACC_INFO& r;
    ~Wipe() { WipeBytes(&r, sizeof r); }
  } wipe{info};
  const CString quoteUser = Text(info.userId, sizeof info.userId);
  // A quote user without a single exchange right can't go on, even though the trade login itself
  // succeeded.
  if (Text(info.exchIds, sizeof info.exchIds).IsEmpty()) {
    Log()(8).Write("CMgrQuill::HandleConnResult() %s(TradeUID:%s) has not any exchange right.", (LPCSTR)quoteUser,
                   lpszUID);
    m_strLastErr = LoadText(CMgrKorr::ErrorCodeToStringId(98, nullptr));
    if (Services().showPopupLogout) Services().showPopupLogout(m_strLastErr);
    return FALSE;
  }

  // Stored first because the RTVer, MsgWebUrl and DataSet lookups below read from this text.
  KorrSetUserExtra(Narrow(pResult->GetUserExtraText()));
  {
    CString auth = Text(info.authText, sizeof info.authText);
    // Fills the profile before the block below reads the key and the id lists back from it.
    g_UserProfile.TakeQuoteLogin(auth, Text(info.appIds, sizeof info.appIds), Text(info.exchIds, sizeof info.exchIds),
                                 Text(info.newsIds, sizeof info.newsIds),
                                 Text(info.userIdFull, sizeof info.userIdFull));
    WipeText(auth);
  }
  g_UserProfile.GetSetUserID(lpszUID);
  {
    CString kept = g_UserProfile.TradePassword();
    g_UserProfile.GetSetPassword(kept);
    WipeText(kept);
  }

  {
    // One copy of the key serves all three calls and is wiped after the last.
    CString key = g_UserProfile.GetSetVeltKey();
    VeltSetAuth(key, g_UserProfile.GetSetLoginText(CUserProfile::kExchID),
                g_UserProfile.GetSetLoginText(CUserProfile::kNewsID),
                g_UserProfile.GetSetLoginText(CUserProfile::kAppID));
    QuillSetAuth(key);
    VeltMsgSetAuth(key);
    WipeText(key);
  }

  char buf[1024] = {0};
  KorrGetUserExtraValue("", "RTVer", buf, sizeof buf);
  // A missing RTVer is passed on as 0, whereas an empty MsgWebUrl below is not passed on at all.
  if (Services().setQuoteRTVer) Services().setQuoteRTVer(std::atoi(buf));
  // The buffer is shared by several lookups. Clearing it keeps an earlier value from being taken
  // for the next one.
  buf[0] = 0;
  KorrGetUserExtraValue("", "MsgWebUrl", buf, sizeof buf);
  if (buf[0] && Services().setMsgWebUrl) Services().setMsgWebUrl(buf);
  const CString freq = Text(info.exchPullFreq, sizeof info.exchPullFreq);
  Log()(64).Write("ExchPullFreq: %s", (LPCSTR)freq);
  if (Services().setQuoteExchPullFreq) Services().setQuoteExchPullFreq(freq);

  CMgrKorr* korr = GetMgrKorr();
  // A missing manager is only logged: the login continues without handing over the rights.
  if (korr)
    HandRightsToKorr(korr, pResult);
  else
    Log()(16).Write("CMgrQuill::HandleConnResult() no data/authentication manager for the rights");

  // The data set: a change restarts the quote service once it is running.
  buf[0] = 0;
  KorrGetUserExtraValue("", "DataSet", buf, sizeof buf);
  CString dataSet = buf[0] ? CString(buf) : LoadText(kIdsDefaultDataSet);
  // Must be read before the write below, or the comparison would always find the two equal.
  CString previous = CMgrKorr::ReadRegText("Settings", "DataSet");
  // Both sides fall back to the same default, so a first login with nothing stored and nothing
  // sent does not count as a change.
  if (previous.IsEmpty()) previous = LoadText(kIdsDefaultDataSet);
  // Written even when a restart follows, so that the next login with the same answer finds no
  // difference and passes.
  CMgrKorr::WriteRegText("Settings", "DataSet", dataSet);
  if (dataSet != previous) {
    Log()(64).Write("CMgrQuill::HandleConnResult() DataSet %s -> %s", (LPCSTR)previous, (LPCSTR)dataSet);
    // Before the quote service runs, it starts with the new set; a running one must restart.
    if (Services().appInitFlag && Services().appInitFlag()) {
      m_strLastErr = LoadText(kIdsRestartForDataSet);
      MessageBoxOf(nullptr, m_strLastErr, MB_OK | MB_ICONINFORMATION);
      // The login code is still 0 here, so -1 is what sets this stop apart from a refusal by the
      // server.
      m_nLoginErr = -1;
      return FALSE;
    }
  }

  char address[64] = {0};
  KorrGetTradeExtraValue("ClientIP", address, sizeof address);
  CString clientIp;
  clientIp.Format("%s", address);
  // Without a ClientIP value the address set earlier, if any, is left alone.
  if (!clientIp.IsEmpty()) {
    QuillSetIP(clientIp);
    Log()(64).Write("CMgrQuill::HandleConnResult() SetIP: %s.", (LPCSTR)clientIp);
  }
  // Kept to the end, when the rights, keys and data set are in place. Without a manager the step
  // is skipped and the login counts as successful.
  if (korr && !korr->TradeLoginComplete(lpszUID)) {
    SetStepError(__LINE__);
    return FALSE;
  }
  return TRUE;
}
