/*
 * Runs the program's data login: it sets the component up and takes it down through the four
 * phases, sends logins, and turns the component's notifications into state changes, downloads,
 * dialogs and popups. DoConnect sends a request; when the answer reaches OnNotify, OnLoginResult
 * has ApplyLoginReply fetch the server record and start the quote link before state 2 is
 * announced. Changed configuration files wait in m_downloads and are fetched one at a time. The
 * update worker runs on its own thread and shares its flags with the rest under m_updateLock.
 */
#include "MgrKorr.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>

#include <pugixml.hpp>

#include "HttpDownloadThread.h"
#include "KorrServerList.h"
#include "LoginDlg.h"
#include "ModalGuard.h"
#include "LoginState.h"
#include "MgrVelt.h"
#include "SplitText.h"
#include "StockMgr.h"
#include "TimeCostLog.h"
#include "UserProfile.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "zwin/Dbcs.h"
#include "zwin/Path.h"
#include "ResText.h"

namespace {

const UINT kIdsKorrApp = 10010;
const UINT kIdsKorrKey = 10011;
const UINT kIdsDisconnect = 37024;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// One set serves all instances. It is also read from the component's thread and from the update
// worker without a lock, so it must be filled before the phases run and left alone afterwards.
MgrKorrServices& Services() {
  static MgrKorrServices services;
  return services;
}

CString RegistryRoot() {
  return Services().registryRoot ? Services().registryRoot() : CString("Software\\Zeph\\peloWend");
}

CString SectionKey(LPCSTR lpszSection) { return RegistryRoot() + "\\" + lpszSection; }

// Only the record's address is passed, and callers keep the record on their stack. That works
// because SendMessage returns after the receiver is done; a posted message would arrive with a
// dead pointer.
void Resend(HWND hWnd, int nKind, const KORR_NOTIFY& record) {
  if (hWnd && ::IsWindow(hWnd))
    ::SendMessageA(hWnd, WM_SERVICE_NOTIFY, static_cast<WPARAM>(nKind), reinterpret_cast<LPARAM>(&record));
}

// The callbacks run on the component's thread: they read only what does not change after set-up.
BOOL OnKorrVersionInfo(void*, LPCSTR lpszName, LPSTR lpszAnswer) {
  // An unset lookup, a null name or an unknown one answers FALSE and leaves the buffer untouched.
  // Otherwise the answer is the version, language and key joined by commas, cut to
  // KORR_CBANSWER_SIZE.
  CString version, lang, key, cfg;
  if (!lpszName || !Services().findAppInfo || !Services().findAppInfo(lpszName, version, lang, key, cfg)) return FALSE;
  std::snprintf(lpszAnswer, KORR_CBANSWER_SIZE, "%s,%s,%s", (LPCSTR)version, (LPCSTR)lang, (LPCSTR)key);
  return TRUE;
}

BOOL OnKorrConfigInfo(void*, LPCSTR lpszName, LPSTR lpszAnswer) {
  CString version, lang, key, cfg;
  if (!lpszName || !Services().findAppInfo || !Services().findAppInfo(lpszName, version, lang, key, cfg) ||
      cfg.IsEmpty())
    return FALSE;
  // This stamp stands when the file's time cannot be read, so a successful answer has a date in
  // either case. Otherwise the time is moved on by eight hours and printed as if it were UTC: a
  // file changed at 20:00 UTC on 1 January 2024 gives 20240102040000.
  char stamp[32] = "19701231235959";
  struct stat st;
  if (::stat(zwin::ToPosixPath(static_cast<LPCSTR>(cfg)).c_str(), &st) == 0) {
    // The service keeps its times in UTC+8.
    const time_t t = st.st_mtime + 8 * 3600;
    struct tm utc;
    gmtime_r(&t, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &utc);
  }
  std::snprintf(lpszAnswer, KORR_CBANSWER_SIZE, "%s,%s", (LPCSTR)cfg, stamp);
  return TRUE;
}

BOOL OnKorrSysMsgInfo(void*, LPSTR lpszAnswer) {
  std::snprintf(lpszAnswer, KORR_CBANSWER_SIZE, "%u", g_UserProfile.m_nSysMsgSeq);
  return TRUE;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMgrKorr, CMgrBase)
ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_DOWNLOAD_PROGRESS, OnDownloadProgress)
END_MESSAGE_MAP()

void CMgrKorr::SetServices(MgrKorrServices services) { Services() = std::move(services); }
const MgrKorrServices& CMgrKorr::GetServices() { return Services(); }

CMgrKorr::CMgrKorr() { m_strName = "MgrKorr"; }

CMgrKorr::~CMgrKorr() {
  // The worker uses this object, so it must be joined before the members go. Clearing the pending
  // flag first wakes it; without that the join could last until its rounds run out. The
  // registration is withdrawn only if it names this manager, and the quote manager's registration
  // is kept.
  m_downloads.clear();
  m_pDownload.reset();
  SetUpdatePending(FALSE);
  JoinUpdateWorker();
  if (GetMgrKorr() == this) SetServiceManagers(nullptr, GetMgrVelt());
}

CString CMgrKorr::ReadRegText(LPCSTR lpszSection, LPCSTR lpszName) {
  HKEY key = NULL;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return CString();
  // One byte is held back because registry text may be stored without its terminator. A missing
  // value, one longer than 4095 bytes or one that is not REG_SZ gives an empty text, which a
  // caller cannot tell from a stored empty one.
  char buf[4096] = {0};
  DWORD type = 0, size = sizeof(buf) - 1;
  const LSTATUS rc = ::RegQueryValueExA(key, lpszName, NULL, &type, reinterpret_cast<BYTE*>(buf), &size);
  ::RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return CString();
  buf[size < sizeof(buf) ? size : sizeof(buf) - 1] = 0;
  return buf;
}

CString CMgrKorr::RegSectionKey(LPCSTR lpszSection) { return SectionKey(lpszSection); }

BOOL CMgrKorr::WriteRegText(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue) {
  HKEY key = NULL;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, NULL, 0, KEY_WRITE | KEY_READ, NULL, &key,
                        NULL) != ERROR_SUCCESS)
    return FALSE;
  // The size includes the terminating zero, as REG_SZ expects, so lpszValue must not be null.
  const LSTATUS rc =
      SetRegValueIfChanged(key, lpszName, REG_SZ, lpszValue, static_cast<DWORD>(std::strlen(lpszValue) + 1));
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL CMgrKorr::ReadRegDword(LPCSTR lpszSection, LPCSTR lpszName, DWORD& value) {
  HKEY key = NULL;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, KEY_READ, &key) != ERROR_SUCCESS) return FALSE;
  DWORD type = 0, size = sizeof(value);
  const LSTATUS rc = ::RegQueryValueExA(key, lpszName, NULL, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_DWORD;
}

BOOL CMgrKorr::WriteRegDword(LPCSTR lpszSection, LPCSTR lpszName, DWORD value) {
  HKEY key = NULL;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(lpszSection), 0, NULL, 0, KEY_WRITE | KEY_READ, NULL, &key,
                        NULL) != ERROR_SUCCESS)
    return FALSE;
  const LSTATUS rc = SetRegValueIfChanged(key, lpszName, REG_DWORD, &value, sizeof(value));
  ::RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

LSTATUS CMgrKorr::SetRegValueIfChanged(HKEY hKey, LPCSTR lpszName, DWORD dwType, const void* pData, DWORD cbData) {
  // The buffer is one byte larger than the new data, so a longer stored value cannot pass as
  // equal. Example: "abc" is 4 bytes with its terminator; a stored "abcd" is read as 5 bytes, the
  // sizes differ and the value is written. A value too long for the buffer makes the query fail
  // and is overwritten too.
  std::vector<BYTE> now(cbData + 1);
  DWORD type = 0, size = static_cast<DWORD>(now.size());
  if (::RegQueryValueExA(hKey, lpszName, NULL, &type, now.data(), &size) == ERROR_SUCCESS && type == dwType &&
      size == cbData && std::memcmp(now.data(), pData, cbData) == 0)
    return ERROR_SUCCESS;
  return ::RegSetValueExA(hKey, lpszName, 0, dwType, static_cast<const BYTE*>(pData), cbData);
}

// ---- phases

BOOL CMgrKorr::InitPre(int* pContinue) {
  CTimeCostLog timer("MgrKorr InitPre");
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  const CString appText = LoadText(kIdsKorrApp), keyText = LoadText(kIdsKorrKey);
  if (appText.IsEmpty() || keyText.IsEmpty()) {
    Log()(8).Write("MgrKorr InitPre - texts %u and %u are missing", kIdsKorrApp, kIdsKorrKey);
    return FALSE;
  }
  if (!KorrInit(AfxGetInstanceHandle(), appText, keyText)) return FALSE;
  // A FALSE from the command line step ends the phase as a success with the data part not set up.
  // The same call receives pContinue and the command line word, so its caller learns from those
  // how to go on.
  if (!KorrProcessCmdLine(app->m_lpCmdLine ? app->m_lpCmdLine : "", pContinue, &m_nCmdLineWord)) return TRUE;
  const MgrKorrServices& s = Services();
  if (!KorrInitData2(s.productText ? (LPCSTR)s.productText() : "", s.settingsText ? (LPCSTR)s.settingsText() : "",
                     IsTradeLoginEdition(), s.secondProductText ? (LPCSTR)s.secondProductText() : ""))
    return FALSE;
  // The program's own server list is registered as "address/path" with its name. The last argument
  // is TRUE for entries whose nBackup is 0.
  std::vector<const KORR_INFO*> entries;
  GetKorrServerList().CopyEntries(entries);
  for (const KORR_INFO* e : entries) {
    CString addrPath;
    addrPath.Format("%s/%s", e->szIP, e->szPath);
    KorrAddIP(addrPath, e->szName, "", e->nBackup == 0);
  }
  return KorrRegisterClassFactory();
}

BOOL CMgrKorr::InitPos(CWnd* pOwner) {
  CTimeCostLog timer("MgrKorr InitPos");
  // The base creates the window first because its handle is what the component is given for
  // notifications in the next calls. A failure at any later step returns FALSE with the window
  // still in place.
  if (!CMgrBase::InitPos(pOwner)) return FALSE;
  KorrSetNotify(m_hWnd);
  const CString key = LoadText(kIdsKorrKey);
  const CString appId = Services().appId ? Services().appId() : CString();
  if (key.IsEmpty() || !KorrPInit(m_hWnd, 1, key)) return FALSE;
  m_nClientID = KorrGetNewID(appId);
  if (m_nClientID < 0 || !KorrRegister(appId, m_nClientID)) {
    Log()(8).Write("MgrKorr InitPos - the client was not registered");
    return FALSE;
  }
  m_nActiveServer = 0;
  m_nServerCount = 0;
  m_strFallbackServer.Empty();
  ReloadKorrInfo();
  DWORD last = 0;
  // The stored index is honoured only if it lies inside the list just loaded and names an entry
  // whose nBackup is 0. With three servers, a stored 5 is ignored and server 0 stays active.
  if (ReadRegDword("Setting", "LastHostIdx", last) && static_cast<int>(last) >= 0 &&
      static_cast<int>(last) < m_nServerCount) {
    const auto* block = static_cast<const KORR_INFO*>(GetOwnedBlock());
    if (block[last].nBackup == 0) m_nActiveServer = static_cast<int>(last);
  }
  Log()(64).Write("MgrKorr Serialize login data from Registry");
  // The rights tables that TermPre saved and the help paths come back here as one XML text, which
  // gives the component a default login before any server has answered.
  KorrDefaultLogin(SerializeLoginData());
  KorrSetVersionInfoCallback(OnKorrVersionInfo, this);
  KorrSetConfigInfoCallback(OnKorrConfigInfo, this);
  KorrSetSysMsgInfoCallback(OnKorrSysMsgInfo, this);
  // The manager registers itself only when none is registered yet, and hands the present quote
  // manager back so that it is not lost.
  if (!GetMgrKorr()) SetServiceManagers(this, GetMgrVelt());
  return TRUE;
}

BOOL CMgrKorr::TermPre() {
  if (m_bTerminated) return TRUE;
  CTimeCostLog timer("MgrKorr TermPre");
  // A waiting update gives up now.
  SetUpdatePending(FALSE);
  JoinUpdateWorker();
  static const struct {
    LPCSTR name;
    int flag;
  } tables[] = {{"App", 2}, {"Exch", 0}, {"News", 1}};
  // The three rights tables are read before KorrLogout below, while the login still stands. The
  // buffer is freed whether or not the call reported success, which is why it starts as null on
  // each round.
  for (const auto& t : tables) {
    BYTE* bytes = nullptr;
    int count = 0;
    if (KorrGetLoginInfoAuth(t.flag, &bytes, &count))
      SaveAuthSettings(t.name, reinterpret_cast<const KORR_AUTH*>(bytes), count);
    if (bytes) KorrFreeBuffer(bytes);
  }
  KorrLogout(NULL);
  KorrPFini();
  return CMgrBase::TermPre();
}

BOOL CMgrKorr::TermPos() {
  if (m_bTerminated) return TRUE;
  CTimeCostLog timer("MgrKorr TermPos");
  // The reverse of InitPre: the data part closes before the component itself. The base then sets
  // the terminated flag, which turns a second call into a plain TRUE.
  KorrFiniData();
  KorrFini();
  return CMgrBase::TermPos();
}

BOOL CMgrKorr::SaveAuthSettings(LPCSTR lpszName, const KORR_AUTH* pRecords, int nCount) {
  // Records are joined by "#" and their six fields by "&", the form SerializeLoginData splits
  // again. Example: a valid record A1 without a substitute becomes
  // "A1&20240101&20241231&Y&&Title". An nValid other than 1 is written as N. With no records
  // nothing is written, so the table stored earlier remains.
  if (!pRecords || nCount <= 0) return FALSE;
  CString text;
  for (int i = 0; i < nCount; ++i) {
    const KORR_AUTH& a = pRecords[i];
    CString one;
    one.Format("%s&%s&%s&%s&%s&%s", a.szID, a.szStartDate, a.szEndDate, a.nValid == 1 ? "Y" : "N", a.szSubstitute,
               a.szExchTitle);
    if (!text.IsEmpty()) text += "#";
    text += one;
  }
  if (text.IsEmpty()) return FALSE;
  return WriteRegText("Settings", CString(lpszName) + "Auth", text);
}

// ---- servers

void CMgrKorr::ReloadKorrInfo() {
  KORR_INFO* block = nullptr;
  int count = 0;
  if (!KorrGetKorrInfo(&block, &count)) count = 0;
  // The base takes the new list and frees the former one, so pointers into the old block are dead
  // from here on. The count is forced to 0 for a null block, and an active index beyond the new
  // list falls back to 0; the special index -1 is kept.
  SetOwnedBlock(block, KorrFreeBuffer);
  m_nServerCount = block ? count : 0;
  if (m_nActiveServer >= m_nServerCount) m_nActiveServer = 0;
}

BOOL CMgrKorr::GetActiveServer(KORR_INFO& info) const {
  // Zeroing the record first is what terminates the two strncpy results below, since each copies
  // at most one byte less than its field. An index outside the list is read as entry 0; the
  // fallback server counts only when there is no list.
  std::memset(&info, 0, sizeof info);
  const auto* block = static_cast<const KORR_INFO*>(GetOwnedBlock());
  if (block && m_nServerCount > 0) {
    const int i = m_nActiveServer >= 0 && m_nActiveServer < m_nServerCount ? m_nActiveServer : 0;
    info = block[i];
    return TRUE;
  }
  if (m_strFallbackServer.IsEmpty()) return FALSE;
  std::strncpy(info.szIP, m_strFallbackServer, sizeof(info.szIP) - 1);
  std::strncpy(info.szPath, "korrsvr", sizeof(info.szPath) - 1);
  return TRUE;
}

BOOL CMgrKorr::GetActiveServerText(CString& strAddress, CString& strPath) const {
  // Index -1 selects the fallback server, which has a fixed path. Unlike GetActiveServer, an index
  // past the end of the list fails here, and so does an entry with an empty address.
  if (m_nActiveServer == -1) {
    if (m_strFallbackServer.IsEmpty()) return FALSE;
    strAddress = m_strFallbackServer;
    strPath = "korrsvr";
    return TRUE;
  }
  const auto* block = static_cast<const KORR_INFO*>(GetOwnedBlock());
  if (!block || m_nActiveServer >= m_nServerCount) return FALSE;
  strAddress = block[m_nActiveServer].szIP;
  strPath = block[m_nActiveServer].szPath;
  return !strAddress.IsEmpty();
}

BOOL CMgrKorr::SwitchServerGroup(BOOL bDefault, LPCSTR lpszGroup) {
  const BOOL ok = bDefault ? KorrServerGroupDefault() : KorrServerGroupNext(lpszGroup ? lpszGroup : "");
  // Another server group may mean another HTML host, so the stock manager is told at once, but
  // only when the switch succeeded.
  if (ok) RefreshHtmlHost();
  return ok;
}

void CMgrKorr::RefreshHtmlHost() {
  char host[260] = {0};
  KorrGetHtmlHost(host);
  if (g_pStockMgr) g_pStockMgr->SetHtmlServer(host);
}

// ---- log-in

CString CMgrKorr::MacList() {
  // Builds a list such as "02-00-00-00-00-01;02-00-00-00-00-02". Loopback interfaces, addresses
  // that are not six bytes long, all-zero ones and repeats are left out. If the interfaces cannot
  // be listed the text is empty, and the login is sent without it.
  CString list;
  struct ifaddrs* all = nullptr;
  if (::getifaddrs(&all) != 0) return list;
  for (struct ifaddrs* a = all; a; a = a->ifa_next) {
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* ll = reinterpret_cast<const struct sockaddr_ll*>(a->ifa_addr);
    if (ll->sll_halen != 6) continue;
    bool zero = true;
    for (int i = 0; i < 6; ++i) zero = zero && ll->sll_addr[i] == 0;
    if (zero) continue;
    CString mac;
    mac.Format("%02X-%02X-%02X-%02X-%02X-%02X", ll->sll_addr[0], ll->sll_addr[1], ll->sll_addr[2], ll->sll_addr[3],
               ll->sll_addr[4], ll->sll_addr[5]);
    if (list.Find(mac) >= 0) continue;
    if (!list.IsEmpty()) list += ";";
    list += mac;
  }
  ::freeifaddrs(all);
  return list;
}

BOOL CMgrKorr::HandleConn(LPCSTR lpszUser, LPCSTR lpszPassword, CWnd* pWnd, LPCSTR lpszExtra) {
  CString address, path;
  if (!GetActiveServerText(address, path)) {
    Log()(8).Write("HandleConn: Active Korr Server Error");
    return FALSE;
  }
  Log()(64).Write("** Login ** Korr HandleConn: %s", pWnd ? "UserAction Mode" : "Silence Mode");
  const CString macs = MacList();
  Log()(64).Write("** Login ** Korr HandleConn: MAC Address = %s", (LPCSTR)macs);
  // The answer goes to the caller's window if it is a live one, otherwise to the manager's own,
  // where OnNotify takes it. A silent login passes no window and so always ends in OnNotify.
  HWND target = pWnd && ::IsWindow(pWnd->GetSafeHwnd()) ? pWnd->GetSafeHwnd() : m_hWnd;
  const BOOL sent = KorrLogin(target, lpszUser ? lpszUser : "", lpszPassword ? lpszPassword : "", address, path,
                              lpszExtra ? lpszExtra : "", macs);
  if (!sent) Log()(8).Write("** Login ** Korr HandleConn: KorrLogin() Failed");
  // Address and path are stored and the exchanges handed over even when the request could not be
  // sent; only the return value tells of the failure.
  WriteRegText("Settings", "LastServer", address);
  WriteRegText("Settings", "LastPath", path);
  HandExchangesToQuote();
  return sent;
}

void CMgrKorr::HandExchangesToQuote() {
  // Both loops build the same "code:number" list. In the first the code is the key and the number
  // the answer: code AB answered with 5 gives "AB:5". Codes without an answer are skipped.
  CString exchanges;
  for (CString code : SplitAll(g_UserProfile.GetSetExchList(), ',')) {
    code.Trim();
    if (code.IsEmpty()) continue;
    char answer[15] = {0};
    KorrGetLoginInfo(28, answer, sizeof answer, code);
    if (!answer[0]) continue;
    CString one;
    one.Format("%s:%s", (LPCSTR)code, answer);
    if (!exchanges.IsEmpty()) exchanges += ";";
    exchanges += one;
  }
  // Without the quote login's list (a login without the trading service's
  // quote answer), every exchange number the login entitles: its answer is the code.
  const BOOL noList = exchanges.IsEmpty() && g_UserProfile.GetSetExchList().IsEmpty();
  // Here the number is the key and the code the answer: 5 answered with AB again gives "AB:5". An
  // answer that starts with a digit is no code and is skipped. The loop runs only when the
  // profile's list itself is empty, not when its codes merely had no answer.
  for (int n = 0; noList && n <= 35; n++) {
    char answer[15] = {0};
    CString key;
    key.Format("%d", n);
    KorrGetLoginInfo(28, answer, sizeof answer, key);
    if (!answer[0] || (answer[0] >= '0' && answer[0] <= '9')) continue;
    CString one;
    one.Format("%s:%d", answer, n);
    if (!exchanges.IsEmpty()) exchanges += ";";
    exchanges += one;
  }
  // An empty list is not handed on, so the quote component keeps the exchanges it already has.
  if (exchanges.IsEmpty()) return;
  if (Services().setQuoteExchanges)
    Services().setQuoteExchanges(exchanges);
  else
    Log()(16).Write("MgrKorr - no quote component to hand the exchanges to");
}

BOOL CMgrKorr::DoConnect(BOOL bConnect, int nMode) {
  const MgrKorrServices& s = Services();
  if (!bConnect) {
    // Only the user's own log-out (mode 0) of a live login asks first. A no returns FALSE with
    // nothing changed, and Logout and ToggleLogin stop on that.
    if (nMode == 0 && KorrIsLogin()) {
      const UINT style = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
      const int answer = s.ask ? s.ask(LoadText(kIdsDisconnect), style)
                               : zephShowMessageStr(NULL, LoadText(kIdsDisconnect), style);
      if (answer != IDYES) return FALSE;
    }
    if (IsTradeLoginEdition()) KorrSetConnState(0);
    // Asked before the log-out: the login's routing information goes with it.
    const BOOL routed = HasOrloService();
    KorrLogout(m_hWnd);
    if (routed && s.orderRouting) s.orderRouting(FALSE);
    // Cleared so that the next login connects the routing again; SetConnState connects it only
    // while this flag is FALSE.
    m_bRoutingUp = FALSE;
    return TRUE;
  }
  // Any mode but 0 logs in silently with the profile's user and password. TRUE then means only
  // that the request was sent; the result comes later through OnNotify.
  if (nMode != 0) return HandleConn(g_UserProfile.GetSetUserID(), g_UserProfile.GetSetPassword(), NULL, "");
  CWnd* frame = GetWindowSource().frameMgr ? GetWindowSource().frameMgr() : nullptr;
  // The dialog is refused without a frame manager, while another login dialog is open, or in any
  // state but 0, so two logins cannot run side by side.
  if (!frame || (s.isLoginDialogOpen && s.isLoginDialogOpen()) || GetConnState() != 0) return FALSE;
  CWnd* mainFrame = GetWindowSource().firstMainFrame ? GetWindowSource().firstMainFrame() : nullptr;
  CString password = g_UserProfile.GetRememberPassword() ? g_UserProfile.GetSetPassword() : CString();
  CLoginDlg dlg(mainFrame, g_UserProfile.GetSetUserID(), password, g_UserProfile.GetSetCookie());
  WipeText(password);
  const INT_PTR end = s.runModal ? s.runModal(&dlg) : dlg.DoModal();
  if (end == IDOK) return TRUE;
  // Reached when the dialog ended without a login. If the last answer asked for an update, the
  // version notice and then the upgrade notice follow, but the result is still FALSE because there
  // is no login.
  if (dlg.GetLastCode() == KORR_LOGIN_UPDATE) {
    Log()(64).Write("MgrKorr DoConnect - the service asks for an update");
    OnVersionNotice();
    if (s.showUpgradeNotice)
      s.showUpgradeNotice();
    else
      Log()(16).Write("MgrKorr DoConnect - no upgrade notice to show");
  }
  return FALSE;
}

int CMgrKorr::GetConnState() {
  int state = 0;
  return KorrGetConnState(&state) ? state : 0;
}

void CMgrKorr::SetConnState(int nState) {
  if (GetConnState() != nState) KorrSetConnState(nState);
  // The component moves its own state as its answers come (a login it took
  // is already 2 here): the program hears what it was last told, not the
  // component's state, or it never sees the login.
  if (m_nToldState != nState) {
    // Stored before the callback, so a nested call with the same state does not announce it a
    // second time. The routing flag below is set before its callback for the same reason.
    m_nToldState = nState;
    if (Services().onLoginStateChanged) Services().onLoginStateChanged(nState);
  }
  // Both logins (the dialog's and the silent one) end here, the component
  // may have set the state itself; the routing is connected once per login.
  if (nState == 2 && !m_bRoutingUp && Services().orderRouting && HasOrloService()) {
    m_bRoutingUp = TRUE;
    Services().orderRouting(TRUE);
  }
}

int CMgrKorr::TakePendingLoginError() {
  // Reading clears the code, so one refused login is reported once; a second call returns 0.
  const int code = m_nPendingLoginError;
  m_nPendingLoginError = 0;
  return code;
}

BOOL CMgrKorr::IsUpdatePending() const {
  std::lock_guard<std::mutex> g(m_updateLock);
  return m_bUpdatePending != 0;
}

void CMgrKorr::SetUpdatePending(BOOL bPending) {
  {
    // The flag changes under the lock that the worker's wait uses, so a cancel cannot slip in
    // between the worker's check and its sleep. The wake-up is sent after the lock is released, so
    // the worker does not wake only to block on it.
    std::lock_guard<std::mutex> g(m_updateLock);
    m_bUpdatePending = bPending ? 1 : 0;
  }
  m_updateWake.notify_all();
}

BOOL CMgrKorr::IsUpdateWorkerRunning() const {
  std::lock_guard<std::mutex> g(m_updateLock);
  return m_bWorkerRunning;
}

void CMgrKorr::JoinUpdateWorker() {
  if (m_updateWorker.joinable()) m_updateWorker.join();
}

void CMgrKorr::StartUpdateWait() {
  const CString appId = Services().appId ? Services().appId() : CString();
  CString text;
  text.Format("%s %d", (LPCSTR)appId, m_nClientID);
  KorrCall(appId, m_nClientID, 0, text);
  // The flag must be set before the worker starts: the worker leaves its loop as soon as it finds
  // the flag cleared, and would otherwise give up on its first round.
  SetUpdatePending(TRUE);
  StartUpdateWorker();
}

void CMgrKorr::StartUpdateWorker() {
  {
    // Checking and setting the flag under one lock lets a single caller through. The join that
    // follows is needed because a finished thread stays joinable, and assigning a new one to a
    // joinable std::thread ends the program.
    std::lock_guard<std::mutex> g(m_updateLock);
    if (m_bWorkerRunning) return;
    m_bWorkerRunning = true;
  }
  JoinUpdateWorker();  // one that ended before
  CWnd* frame = GetWindowSource().frameMgr ? GetWindowSource().frameMgr() : nullptr;
  // The handle is taken here and passed by value, because MFC keeps its window objects per thread;
  // the worker then needs only the plain handle to post to.
  HWND hFrame = frame ? frame->GetSafeHwnd() : NULL;
  m_updateWorker = std::thread([this, hFrame] { UpdateWorker(hFrame); });
}

// Once a second, at most 31 times: when this is the last instance, the frame
// manager is asked to close so the installer can run.
void CMgrKorr::UpdateWorker(HWND hFrame) {
  bool closed = false;
  for (int i = 0; i < 31 && !closed; ++i) {
    // The service's count is used when set, otherwise the component's. A count of 1 is this
    // program itself, so the frame manager is asked to close by a posted message, and the worker
    // does not wait for that to finish.
    const int count = Services().instanceCount ? Services().instanceCount() : KorrApCount("");
    if (count <= 1) {
      Log()(64).Write("MgrKorr - the other instances ended; closing for the update");
      if (hFrame) ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
      closed = true;
      break;
    }
    // The lock is held from the check into the wait. The wait gives it up while sleeping and ends
    // early only when the predicate sees the flag cleared, so a stray wake-up does not shorten the
    // second.
    std::unique_lock<std::mutex> g(m_updateLock);
    if (!m_bUpdatePending) break;
    m_updateWake.wait_for(g, std::chrono::milliseconds(1000), [this] { return !m_bUpdatePending; });
    if (!m_bUpdatePending) break;
  }
  // Reached both by a cancel and by 31 rounds without success; in either case the waiting
  // installer is dropped.
  if (!closed) {
    Log()(16).Write("MgrKorr - the update waits no longer");
    if (Services().clearPendingInstaller) Services().clearPendingInstaller();
  }
  // The running flag is cleared last, under the lock, so whoever sees it FALSE can join without a
  // noticeable wait. After a successful close request the pending flag is left as it was.
  std::lock_guard<std::mutex> g(m_updateLock);
  if (!closed) m_bUpdatePending = 0;
  m_bWorkerRunning = false;
}

void CMgrKorr::PostFrameCommand(UINT nID) {
  CWnd* frame = GetWindowSource().frameMgr ? GetWindowSource().frameMgr() : nullptr;
  // The command is posted, not sent, so it runs after the notification that caused it has been
  // dealt with.
  if (frame && ::IsWindow(frame->GetSafeHwnd())) ::PostMessageA(frame->GetSafeHwnd(), WM_COMMAND, nID, 0);
}

void CMgrKorr::OnUpdateRequest(const KORR_NOTIFY& record) {
  const MgrKorrServices& s = Services();
  // Each code is a request from the component. Most become a menu command for the frame manager;
  // for example 6 posts command 1930. Code 1 cancels a waiting update, and a code without a case
  // is ignored.
  switch (record.nCode) {
    case 1:
      SetUpdatePending(FALSE);
      break;
    case 2: {
      const bool mainWindow = GetWindowSource().firstMainFrame && GetWindowSource().firstMainFrame();
      // The question is put only while no worker is running and no main window exists. The pending
      // flag is again set before the worker starts.
      if (IsUpdateWorkerRunning() || mainWindow) break;
      CString text;
      text.Format(LoadText(35005), (LPCSTR)LoadText(57344));
      const UINT style = MB_YESNO | MB_ICONQUESTION;
      const int answer = s.ask ? s.ask(text, style) : zephShowMessageStr(NULL, text, style);
      if (answer != IDYES) break;
      SetUpdatePending(TRUE);
      StartUpdateWorker();
      break;
    }
    case 3:
      // The login command is not posted when a login dialog is already open or a login exists or
      // is in progress.
      if ((s.isLoginDialogOpen && s.isLoginDialogOpen()) || GetConnState() != 0) break;
      PostFrameCommand(1940);
      break;
    case 6: PostFrameCommand(1930); break;
    case 7: PostFrameCommand(1931); break;
    case 8: PostFrameCommand(1922); break;
    case 9: PostFrameCommand(1920); break;
    case 10: PostFrameCommand(1921); break;
    case 11:
    case 32: PostFrameCommand(1927); break;
    case 31: PostFrameCommand(1911); break;
    case 21:
      if (s.upgradeContinue)
        s.upgradeContinue(2);
      else
        Log()(16).Write("MgrKorr - request 21 has no receiver in this build");
      break;
    case 19:
      if (s.reloadHistSchedule)
        s.reloadHistSchedule();
      else
        Log()(16).Write("MgrKorr - request 19 has no receiver in this build");
      break;
    case 22:
    case 33:
    case 34:
      Log()(16).Write("MgrKorr - request %d has no receiver in this build", record.nCode);
      break;
    default:
      break;
  }
}

UINT CMgrKorr::ErrorCodeToStringId(int nCode, int* pOther) {
  // Codes 1 to 6 map to consecutive texts: code 3 gives 37048 + 2 = 37050. A code without a text
  // of its own gets 37047, and *pOther becomes 1 so that the caller can tell.
  UINT id = 37047;
  int other = 0;
  if (nCode >= 1 && nCode <= 6)
    id = 37048 + static_cast<UINT>(nCode - 1);
  else if (nCode == 50)
    id = 37210;
  else if (nCode == 98)
    id = 37026;
  else if (nCode == 99)
    id = 37054;
  else if (nCode == 100)
    id = 37046;
  else
    other = 1;
  if (pOther) *pOther = other;
  return id;
}

// ---- notifications

void CMgrKorr::Resend(int nKind, const KORR_NOTIFY& record) {
  if (g_pStockMgr) ::Resend(g_pStockMgr->GetSafeHwnd(), nKind, record);
  if (Services().tradeStockMgrWnd) ::Resend(Services().tradeStockMgrWnd(), nKind, record);
}

int CMgrKorr::ApplyLoginReply(BOOL bStartLink) {
  // Returns 0 on success, 1 without a server record and 2 when the record names no real-time
  // server. The caller treats both failures as a failed login.
  if (!KorrGetVeltSInfo(&m_veltInfo)) {
    Log()(8).Write("MgrKorr - the login answer carries no quote-server record");
    return 1;
  }
  if (!m_veltInfo.szText[2][0]) {
    Log()(8).Write("MgrKorr - the login answer names no real-time server");
    return 2;
  }
  char buf[1024] = {0};
  KorrGetUserExtraValue("", "RTVer", buf, sizeof buf);
  m_strRTVer = buf;
  // Emptied before each request, so a value that gets no answer reads as empty and not as the one
  // before it.
  buf[0] = 0;
  KorrGetUserExtraValue("", "MsgWebUrl", buf, sizeof buf);
  m_strMsgWebUrl = buf;
  buf[0] = 0;
  KorrGetUserExtraValue("", "DataSet", buf, sizeof buf);
  if (buf[0]) WriteRegText("Settings", "DataSet", buf);
  RefreshHtmlHost();
  // The request's own hand-over finds the exchanges only when the answer came
  // before it returned: the answered login hands them over again.
  HandExchangesToQuote();
  CMgrBase* velt = GetMgrVelt();
  // The quote manager gets its version before DoConnect opens the link. An empty version text
  // gives 0, and a registered manager of another class skips this step.
  if (auto* quote = dynamic_cast<CMgrVelt*>(velt)) quote->SetRTVersion(atoi(m_strRTVer));
  if (velt && bStartLink) velt->DoConnect(TRUE, 3);
  return 0;
}

void CMgrKorr::OnLoginResult(int nCode) {
  if (nCode == KORR_LOGIN_ABORTED) return;
  CMgrBase* velt = GetMgrVelt();
  if (nCode == KORR_LOGIN_OK) {
    // The server record is checked before anything is announced: without it there is no quote link
    // to open, so the login is undone and the state goes to 0 instead of 2.
    if (ApplyLoginReply() != 0) {
      KorrLogout(m_hWnd);
      SetConnState(0);
      return;
    }
    // The first call sets this manager's state, the second that of the login manager. They are the
    // same object except in the trade-login edition, where the second reaches the trade manager.
    SetConnState(2);
    SetLoginConnState(2);
    return;
  }
  Log()(64).Write("MgrKorr - the login was refused (code %d)", nCode);
  // The code is kept for TakePendingLoginError before the log-out begins. Mode 1 logs out without
  // asking, and the quote link is closed after the state is 0.
  m_nPendingLoginError = nCode;
  DoConnect(FALSE, 1);
  SetConnState(0);
  if (velt) velt->DoConnect(FALSE, 3);
  if (!Services().showPopupLogout) return;
  CString text;
  // Code 10 has its own text, supplied by a service; the other codes are looked up in the string
  // table. An unset service gives a popup with an empty text.
  if (nCode == 10)
    text = Services().loginErrorText ? Services().loginErrorText() : CString();
  else
    text = LoadText(ErrorCodeToStringId(nCode, nullptr));
  Services().showPopupLogout(text);
}

BOOL CMgrKorr::TakeTradeRights(int nFlag, const KORR_AUTH* pRecords, int nCount) {
  if (KorrSetLoginInfoAuth(nFlag, pRecords, nCount)) return TRUE;
  Log()(8).Write("MgrKorr - the trade login's rights (kind %d) were refused", nFlag);
  return FALSE;
}

BOOL CMgrKorr::TradeLoginComplete(LPCSTR lpszTradeUser) {
  // No request to a data server is made here: the component accepts the trade user in place of a
  // data login, and only then does this manager report state 2.
  if (!KorrSetTradeLogin(lpszTradeUser)) {
    Log()(8).Write("MgrKorr - the trade login cannot stand for the data login");
    return FALSE;
  }
  SetConnState(2);
  return TRUE;
}

void CMgrKorr::DoRelogin() {
  Log()(64).Write("Korr Do ReLogin");
  // Mode 1 keeps both steps silent and leaves the remembered password alone. The log-out must come
  // first, because ToggleLogin connects only from state 0.
  if (GetLoginConnState() != 0) Logout(1);
  ToggleLogin(1);
}

LRESULT CMgrKorr::OnNotify(WPARAM wParam, LPARAM lParam) {
  // Notifications may still be waiting in the queue after termination; they are dropped because
  // the component is already closed.
  if (m_bTerminated) return 0;
  const int kind = static_cast<int>(wParam);
  KORR_NOTIFY record;
  std::memset(&record, 0, sizeof record);
  switch (kind) {
    case KORR_NOTIFY_LOGIN: {
      const int code = static_cast<int>(lParam);
      // For a login answer lParam is the code itself, not a key to fetch a record with. The code
      // is copied over the first bytes of a zeroed record, so the resent message has the same form
      // as the others.
      std::memcpy(&record, &code, sizeof code);
      // The result is applied before it is passed on, so the stock managers already find the new
      // state and servers when they hear of it.
      OnLoginResult(code);
      Resend(kind, record);
      return 0;
    }
    case KORR_NOTIFY_DUPUSER:
      Log()(64).Write("Korr Notify: Different session (DupUser)");
      // Mode 1 logs out without a question. The popup uses the text of code 3, which is 37050.
      Logout(1);
      if (Services().showPopupLogout) Services().showPopupLogout(LoadText(ErrorCodeToStringId(3, nullptr)));
      return 0;
    case KORR_NOTIFY_AUTHORITY:
      Log()(64).Write("Korr Notify: Different Authority");
      DoRelogin();
      return 0;
    case KORR_NOTIFY_VELTKEY:
      Log()(64).Write("Korr Notify: VeltKeyError");
      DoRelogin();
      return 0;
    case KORR_NOTIFY_CONFIG:
      Log()(64).Write("Korr Notify: Different Config");
      OnConfigNotice();
      return 0;
    case KORR_NOTIFY_VERSION:
      Log()(64).Write("Korr Notify: Different Version");
      OnVersionNotice();
      return 0;
    case KORR_NOTIFY_MESSAGE:
      Log()(64).Write("Korr Notify: Different Message");
      OnSysMsgNotice();
      return 0;
    case KORR_NOTIFY_OFFLINE: {
      Log()(64).Write("Korr Notify: Offline");
      CWnd* frame = GetWindowSource().frameMgr ? GetWindowSource().frameMgr() : nullptr;
      if (frame && ::IsWindow(frame->GetSafeHwnd())) ::PostMessageA(frame->GetSafeHwnd(), WM_KORR_OFFLINE, 0, 0);
      return 1;
    }
    default: {
      int got = -1;
      // lParam is only a key here, and the component must hand out the record for it. An unknown
      // key, or a record of another kind than the message says, is ignored.
      if (!KorrGetNotify(lParam, &record, &got) || got != kind) return 0;
      if (kind == KORR_NOTIFY_CALL) OnUpdateRequest(record);
      Resend(kind, record);
      return 0;
    }
  }
}

// ---- texts the program hands out

CString CMgrKorr::SerializeLoginData() {
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Result").append_child("Data");
  data.append_attribute("Code") = 0;
  auto text = [&data](LPCSTR name, LPCSTR value) { data.append_child(name).text() = value ? value : ""; };
  // The order must match the profile's login text indexes, since name i is written with text i.
  static const LPCSTR names[CUserProfile::kLoginTextCount] = {"VeltKey",      "App",     "Exch",
                                                              "News",         "LastAuthTime", "DefExch",
                                                              "DefExchPush",  "UserIDFull",   "ServerTime",
                                                              "AutoLogoutTime"};
  for (int i = 0; i < CUserProfile::kLoginTextCount; ++i) text(names[i], g_UserProfile.GetSetLoginText(i));
  text("HTMLServer", m_veltInfo.szText[0]);
  text("DBServer", m_veltInfo.szText[1]);
  text("RTServer", m_veltInfo.szText[2]);
  text("RTServerPull", m_veltInfo.szText[3]);
  CString number;
  number.Format("%d", m_veltInfo.nRTPort);
  text("RTPort", number);
  text("SessionKey", g_UserProfile.GetSetSession());
  number.Format("%d", m_veltInfo.nSysMsgSeq);
  text("SysMsgSeq", number);
  for (LPCSTR table : {"App", "Exch", "News"}) {
    const CString stored = ReadRegText("Settings", CString(table) + "Auth");
    if (stored.IsEmpty()) continue;
    pugi::xml_node list = data.append_child(CString(table) + "Auth");
    for (const CString& one : SplitAll(stored, '#')) {
      const std::vector<CString> f = SplitAll(one, '&');
      // A record needs at least five fields. The sixth, the title, may be missing and then becomes
      // an empty attribute.
      if (f.size() <= 4) continue;  // more than three "&"
      pugi::xml_node n = list.append_child(table);
      static const LPCSTR attrs[] = {"ID", "StartDate", "EndDate", "Valid", "Substitute", "ExchTitle"};
      for (size_t i = 0; i < 6; ++i) n.append_attribute(attrs[i]) = i < f.size() ? (LPCSTR)f[i] : "";
    }
  }
  HKEY key = NULL;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey("HelpPath"), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    pugi::xml_node site = data.append_child("HelpSite");
    for (DWORD i = 0;; ++i) {
      char name[256] = {0}, value[1024] = {0};
      // Both lengths must be set again on each round, because RegEnumValue overwrites them with
      // the sizes it found. One byte of the value is held back as its terminator.
      DWORD nameLen = sizeof name, type = 0, valueLen = sizeof(value) - 1;
      if (::RegEnumValueA(key, i, name, &nameLen, NULL, &type, reinterpret_cast<BYTE*>(value), &valueLen) !=
          ERROR_SUCCESS)
        break;
      if (type != REG_SZ) continue;
      pugi::xml_node help = site.append_child("Help");
      help.append_attribute("Name") = name;
      help.text() = value;
    }
    ::RegCloseKey(key);
  }
  std::ostringstream out;
  // Raw format without a declaration gives one line of XML with no indentation.
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str().c_str();
}

void CMgrKorr::BuildHttpHeaders(CString& strHeaders) {
  const MgrKorrServices& s = Services();
  CString settings = s.settingsText ? s.settingsText() : CString();
  // The settings text is limited to 128 characters in the header. The block ends with the blank
  // line that closes HTTP headers, so no further header can be appended to it.
  if (settings.GetLength() > 128) settings = settings.Left(128);
  strHeaders.Format("SORREL-VER: %s\r\nSORREL-IP: %s\r\nSORREL-USER: %s\r\nVELT-COOKIE: %s\r\n\r\n",
                    s.productText ? (LPCSTR)s.productText() : "", (LPCSTR)settings,
                    (LPCSTR)g_UserProfile.GetSetUserID(), (LPCSTR)g_UserProfile.GetSetCookie());
}

BOOL CMgrKorr::ChangePassword(BOOL bSkip) {
  if (bSkip) return TRUE;
  const MgrKorrServices& s = Services();
  if (!s.runChangePassword) {
    Log()(16).Write("MgrKorr ChangePassword - there is no password-change dialog in this build");
    return FALSE;
  }
  CWnd* mainFrame = GetWindowSource().firstMainFrame ? GetWindowSource().firstMainFrame() : nullptr;
  // The guard is held until the function returns; if it cannot be taken, the dialog is not opened
  // and the result is FALSE.
  CModalGuard guard(mainFrame);
  if (!guard) return FALSE;
  CString user = g_UserProfile.GetSetUserID(), password = g_UserProfile.GetSetPassword(), fresh;
  const INT_PTR end = s.runChangePassword(mainFrame, user, password, fresh);
  WipeText(password);
  // An OK with an empty new password does not count as a change. The profile is updated only for a
  // real one, and the local texts are wiped on both outcomes.
  const BOOL changed = end == IDOK && !fresh.IsEmpty();
  if (changed) g_UserProfile.GetSetPassword(fresh);
  WipeText(fresh);
  return changed;
}

BOOL CMgrKorr::VersionCheck() {
  // Set before the call, so a notice that arrives while the call is still running already counts
  // as requested. MessageCheck does the same with its flag.
  m_bVersionCheck = 1;
  return KorrVersionCheck();
}

BOOL CMgrKorr::MessageConfirm() { return KorrMessageConfirm(g_UserProfile.m_nSysMsgSeq); }

void CMgrKorr::SetAppInitState(int nState) {
  // The profile is updated before the component is told, so whatever reacts to the calls below
  // reads the new state.
  g_UserProfile.m_nAppInitState = nState;
  KorrAppInitState(nState);
  KorrCall("", -1, 20, "");
}

// ---- configuration files

BOOL CMgrKorr::ConfigTarget(LPCSTR lpszInstallFolder, LPCSTR lpszFile, CString& strTarget) {
  strTarget.Empty();
  CString file = lpszFile ? lpszFile : "";
  // One leading backslash is dropped, so "\cfg\a.xml" lands in the folder's cfg. What then still
  // starts with a slash, holds a colon or is empty is refused, as it would name a root, a drive or
  // nothing.
  if (!file.IsEmpty() && file[0] == '\\') file = file.Mid(1);
  if (file.IsEmpty() || file[0] == '\\' || file[0] == '/' || file.Find(':') >= 0) return FALSE;
  CString part;
  // The loop runs one step past the end, where c is 0, so the last part is checked as well. Parts
  // are trimmed before the comparison, so ".. " is refused like "..".
  for (int i = 0; i <= file.GetLength(); ++i) {
    const char c = i < file.GetLength() ? file[i] : 0;
    if (c == '\\' || c == '/' || c == 0) {
      CString trimmed = part;
      trimmed.Trim();
      if (trimmed == "..") return FALSE;
      part.Empty();
      if (!c) break;
    } else {
      part += c;
    }
  }
  // A name that ends in a slash is a folder and cannot be downloaded to.
  if (file.Right(1) == "\\" || file.Right(1) == "/") return FALSE;
  strTarget.Format("%s\\%s", lpszInstallFolder ? lpszInstallFolder : "", (LPCSTR)file);
  return TRUE;
}

void CMgrKorr::Notice(int nKind, const CString& strText) {
  const MgrKorrServices& s = Services();
  // Only kind 4, the configuration notice, closes a popup that is still open before it shows its
  // own.
  if (nKind == 4 && s.isPopupOpen && s.isPopupOpen()) {
    Log()(256).Write("DiffConfig: Another popup is not closed");
    if (s.closePopup) s.closePopup();
  }
  if (Services().showNotice)
    Services().showNotice(nKind, strText);
  else
    Log()(16).Write("MgrKorr - no notification popup for: %s", (LPCSTR)strText);
}

void CMgrKorr::OnConfigNotice() {
  KORR_UPDATELIST list{};
  if (!KorrGetUpdateInfo(&list)) return;
  const CString install = Services().installFolder ? Services().installFolder() : CString();
  CString address, path;
  const BOOL server = GetActiveServerText(address, path);
  for (int e = 0; e < list.nCount; ++e) {
    const KORR_UPDATEENTRY& entry = list.pEntries[e];
    // The same list also carries the version and system message entries, which OnVersionNotice and
    // OnSysMsgNotice handle.
    if (!std::strcmp(entry.szName, KORR_UPDATE_VERSION) || !std::strcmp(entry.szName, KORR_UPDATE_SYSMSG)) continue;
    for (int i = 0; i < entry.nCount; ++i) {
      const KORR_UPDATEITEM& item = entry.pItems[i];
      if (!item.szAddress[0]) continue;
      ConfigDownload d;
      d.strEntry = entry.szName;
      d.strFile = item.szFile;
      d.strTime = item.szTime;
      if (strncasecmp(item.szAddress, "http:", 5) == 0 || strncasecmp(item.szAddress, "https:", 6) == 0) {
        d.strUrl = item.szAddress;
      } else {
        // An item with a relative address needs an active server and is passed over without one.
        // Its address is joined to the path with no slash between, so it has to bring its own.
        if (!server) continue;
        d.strUrl.Format("http://%s/%s%s", (LPCSTR)address, (LPCSTR)path, item.szAddress);
      }
      if (install.IsEmpty() || !ConfigTarget(install, d.strFile, d.strTarget)) {
        Log()(8).Write("DiffConfig: %s would leave the install folder; refused", (LPCSTR)d.strFile);
        Notice(4, d.strFile + "\n" + LoadText(37031));
        continue;
      }
      m_downloads.push_back(d);
    }
  }
  // The queue keeps its own CString texts, so the component's list can be freed before the first
  // download starts.
  KorrFreeUpdateInfo(&list);
  if (!install.IsEmpty()) ::CreateDirectoryA(install + "\\Backup\\", NULL);
  StartNextDownload();
}

void CMgrKorr::StartNextDownload() {
  // One download runs at a time, and its entry stays at the front of the queue until
  // OnDownloadProgress removes it. An entry that cannot be started is reported and dropped, and
  // the loop tries the next.
  while (!m_pDownload && !m_downloads.empty()) {
    const ConfigDownload& d = m_downloads.front();
    auto download = std::make_unique<CHttpDownloadThread>();
    download->SetRequest(d.strUrl, d.strTarget, FALSE);
    download->SetNotifyWindow(m_hWnd);
    // The file it replaces is kept, dated, in the install folder's backups.
    const CString install = Services().installFolder ? Services().installFolder() : CString();
    if (!install.IsEmpty()) download->SetBackupFolder(install + "\\Backup\\");
    if (download->OpenSession() && download->Start()) {
      m_pDownload = std::move(download);
      return;
    }
    Log()(8).Write("DiffConfig: %s cannot be fetched", (LPCSTR)d.strUrl);
    Notice(4, d.strTarget + "\n" + LoadText(37031));
    m_downloads.pop_front();
  }
}

LRESULT CMgrKorr::OnDownloadProgress(WPARAM wParam, LPARAM) {
  if (wParam != DOWNLOAD_DONE && wParam != DOWNLOAD_FAILED) return 0;
  // The finished download must be released before StartNextDownload is called, because that starts
  // nothing while m_pDownload is set and the queue would stand still. Progress messages other than
  // done and failed were left above.
  if (m_pDownload) {
    m_pDownload->Stop();
    m_pDownload.reset();
  }
  if (m_downloads.empty()) return 0;
  const ConfigDownload d = m_downloads.front();
  m_downloads.pop_front();
  if (wParam == DOWNLOAD_DONE) {
    // The item's time is the service's (UTC+8).
    struct tm t {};
    if (d.strTime.GetLength() >= 14 &&
        std::sscanf(d.strTime, "%4d%2d%2d%2d%2d%2d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) == 6) {
      // struct tm counts years from 1900 and months from 0. Example: "20240102030405" is UTC+8, so
      // when stands for 19:04:05 UTC on 1 January 2024.
      t.tm_year -= 1900;
      t.tm_mon -= 1;
      const time_t when = timegm(&t) - 8 * 3600;
      // FILETIME counts steps of 100 nanoseconds from 1601, so the seconds between 1601 and 1970
      // are added first; a when of 0 gives 116444736000000000. The two halves are then split off
      // as 32-bit words.
      const unsigned long long ft = (static_cast<unsigned long long>(when) + 11644473600ull) * 10000000ull;
      FILETIME f{static_cast<DWORD>(ft), static_cast<DWORD>(ft >> 32)};
      HANDLE h = ::CreateFileA(d.strTarget, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                               OPEN_EXISTING, 0, NULL);
      if (h != INVALID_HANDLE_VALUE) {
        ::SetFileTime(h, NULL, NULL, &f);
        ::CloseHandle(h);
      }
    }
    ::SetFileAttributesA(d.strTarget, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    CString text;
    text.Format("%s,%s", (LPCSTR)d.strEntry, (LPCSTR)d.strFile);
    // The component is told only of files that arrived, by entry and file name. A failed one is
    // just reported to the user.
    KorrCall("", -1, 19, text);
    Notice(4, d.strTarget + "\n" + LoadText(37037));
  } else {
    Log()(8).Write("DiffConfig: %s not fetched; the old file stays", (LPCSTR)d.strUrl);
    Notice(4, d.strTarget + "\n" + LoadText(37031));
  }
  StartNextDownload();
  return 0;
}

// ---- system messages

namespace {
// The service marks a message that is a whole page with this ending of its time.
const char kPageMarker[] = "PG";
}  // namespace

BOOL CMgrKorr::MessageCheck() {
  m_bMessageCheck = 1;
  return KorrMessageCheck();
}

CString CMgrKorr::SysMsgLine(LPCSTR lpszTime, LPCSTR lpszText) {
  const CString time = lpszTime ? lpszTime : "";
  CString date;
  // yyyymmddhhmm...: month, day, hour and minute.
  if (time.GetLength() >= 12)
    date.Format("%s/%s %s:%s", (LPCSTR)time.Mid(4, 2), (LPCSTR)time.Mid(6, 2), (LPCSTR)time.Mid(8, 2),
                (LPCSTR)time.Mid(10, 2));
  const char* text = lpszText ? lpszText : "";
  const int len = static_cast<int>(std::strlen(text));
  CString body = text;
  CString more;
  // Texts of up to 24 bytes are kept whole. The cut steps over double-byte characters as a unit,
  // so it may fall at 25 bytes: when a lead byte stands at position 23, n goes from 23 to 25 and
  // the character is not split.
  if (len > 24) {
    int n = 0;
    while (n < 24) n += zwin::IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < len ? 2 : 1;
    body = CString(text, n);
    more = "...";
  }
  CString line;
  line.Format("%s %s%s\n", (LPCSTR)date, (LPCSTR)body, (LPCSTR)more);
  return line;
}

void CMgrKorr::OnSysMsgNotice() {
  // The flag is read and cleared before the first return, so one MessageCheck covers one notice,
  // even if the list cannot be fetched.
  const BOOL requested = m_bMessageCheck;
  m_bMessageCheck = 0;
  KORR_UPDATELIST list{};
  if (!KorrGetUpdateInfo(&list)) return;
  const KORR_UPDATEENTRY* entry = nullptr;
  for (int e = 0; e < list.nCount && !entry; ++e)
    if (!std::strcmp(list.pEntries[e].szName, KORR_UPDATE_SYSMSG)) entry = &list.pEntries[e];
  if (entry && entry->nCount > 0) {
    const KORR_UPDATEITEM& first = entry->pItems[0];
    const CString time = first.szTime;
    // The page dialog opens only for a check the user asked for, with exactly one message whose
    // time ends in the marker. If the dialog is unset or answers FALSE, the message goes on to the
    // popup like any other.
    if (requested && entry->nCount == 1 && time.Right(2) == kPageMarker && Services().openMessageDialog &&
        Services().openMessageDialog(first.szAddress)) {
      KorrFreeUpdateInfo(&list);
      return;
    }
    CString lines;
    for (int i = 0; i < entry->nCount; ++i) lines += SysMsgLine(entry->pItems[i].szTime, entry->pItems[i].szFile);
    const MgrKorrServices& s = Services();
    if (s.showSysMsgPopup) {
      // A popup that is still open is closed first. The new one gets the time and address of the
      // first message but the lines of all of them.
      if (s.isPopupOpen && s.isPopupOpen()) {
        Log()(256).Write("DiffMessage: Another popup is not closed");
        if (s.closePopup) s.closePopup();
      }
      s.showSysMsgPopup(first.szTime, first.szAddress, lines);
    } else {
      Notice(2, lines);
    }
  }
  KorrFreeUpdateInfo(&list);
}

// ---- new versions

void CMgrKorr::OnVersionNotice() {
  KORR_UPDATELIST list{};
  // A failed request leaves an empty list rather than returning, because a requested check must
  // still show its dialog, then with empty texts. The free below works on that empty list.
  if (!KorrGetUpdateInfo(&list)) list = KORR_UPDATELIST{};
  // The service offers only versions newer than this program's (their extra
  // text is the version): the first of the version entry is shown.
  CString version, address;
  for (int e = 0; e < list.nCount && version.IsEmpty(); ++e) {
    const KORR_UPDATEENTRY& entry = list.pEntries[e];
    if (std::strcmp(entry.szName, KORR_UPDATE_VERSION) != 0 || entry.nCount <= 0) continue;
    version = entry.pItems[0].szExtra;
    address = entry.pItems[0].szAddress;
  }
  // Decided before the list is freed, while its count is still valid. Without entries the dialog
  // opens only if VersionCheck was called.
  const BOOL show = list.nCount > 0 || m_bVersionCheck;
  KorrFreeUpdateInfo(&list);
  if (!show) return;
  if (Services().openVersionDialog)
    Services().openVersionDialog(version, address);
  else
    Log()(16).Write("MgrKorr - no version dialog to open");
}
