/*
 * Brings up the quote component, keeps its real-time link running and routes what it reports.
 * InitPre starts the component, its data and the worker; InitPos gives it the window that
 * notifications arrive at; TermAsk, TermPre and TermPos undo this in stages. A notification is
 * fetched into a local record, offered to the hooks, acted on if it concerns the link, then sent
 * to the two stock managers. The link's state changes mostly in the status handler, which
 * subscribes exchanges once connected and reconnects by calling DoConnect off and then on. The
 * hooks live in one static MgrVeltServices shared by all instances.
 */
#include "MgrVelt.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <pugixml.hpp>

#include "KorrProxy.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "SplitText.h"
#include "StockMgr.h"
#include "TimeCostLog.h"
#include "UserProfile.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "zwin/Folders.h"
#include "ResText.h"

namespace {

const UINT kIdsVeltApp = 10012;
const UINT kIdsVeltKey = 10013;
const UINT kIdsDefaultDataSet = 10018;
const UINT kIdsDBFailed = 37055;
const UINT kIdsRTFailed = 37056;
const UINT kIdsRecovered = 38987;
const UINT kIdsWarning = 64960;
// Type 3, for example, loads text 64968.
const UINT kIdsWarningType = 64965;  // plus the type, 1 to 4
const UINT kIdsWarningOn = 64990;
const UINT kIdsWarningOff = 64991;
const int kKindSecondSession = 40;
const int kKindInvalid = 47;

CZephLog& Log() {
  static CZephLog log;
  return log;
}

MgrVeltServices& Services() {
  static MgrVeltServices services;
  return services;
}

// The program's folder (a POSIX path): the quote component's files and DefExch.xml.
std::string ModuleFolder() {
  return Services().moduleFolder ? std::string(Services().moduleFolder()) : zwin::ProgramDir();
}

CString AppId() { return Services().appId ? Services().appId() : CString(); }

// Copies the bytes instead of casting the pointer, so the record needs no particular alignment.
int Int32At(const unsigned char* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The kinds the program's stock manager hears before the trading library's.
bool StockMgrFirst(int nKind) { return nKind == 1 || nKind == 11 || nKind == 13 || nKind == 14 || nKind == 36; }

}  // namespace

BEGIN_MESSAGE_MAP(CMgrVelt, CMgrBase)
ON_MESSAGE(WM_DATA_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_RT_MESSAGE, OnRTMessage)
ON_MESSAGE(WM_RT_MESSAGE_DATA, OnRTMessageDataMsg)
ON_MESSAGE(WM_MSG_NOTIFY, OnMsgNotify)
ON_MESSAGE(WM_ALERT_RECORD_READY, OnAlertRecordReady)
ON_MESSAGE(WM_ALERT_MARKET_EVENT, OnAlertMarketEvent)
ON_WM_TIMER()
END_MESSAGE_MAP()

void CMgrVelt::SetServices(MgrVeltServices services) { Services() = std::move(services); }
const MgrVeltServices& CMgrVelt::GetServices() { return Services(); }

CMgrVelt::CMgrVelt() {
  m_strName = "MgrVelt";
  // Only a starting size: UpdateExchanges grows the table when a higher exchange number turns up.
  m_exchanges.SetSize(12);
}

CMgrVelt::~CMgrVelt() {
  RegisterMsgEvent(FALSE);
  m_tasks.Stop();  // its jobs post to this window
  // Clears the shared pointer only when it is this object, so destroying a second instance leaves
  // the registered one in place. The data manager's pointer is passed back unchanged.
  if (GetMgrVelt() == this) SetServiceManagers(GetMgrKorr(), nullptr);
}

void CMgrVelt::SetRegion(LPCSTR lpszRegion) {
  // Null and empty both fall back to "TW", and "hk" becomes "HK". InitPre hands the region to
  // VeltInitData, so it has to be set before that; a later call changes only the member.
  m_strRegion = lpszRegion && *lpszRegion ? lpszRegion : "TW";
  m_strRegion.MakeUpper();
}

// ---- phases

BOOL CMgrVelt::InitPre(int* pContinue) {
  CTimeCostLog timer("MgrVelt InitPre");
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  g_UserProfile.SaveRTMsgReaded(m_handled, TRUE);
  PruneHandledMessages();
  const CString appText = LoadText(kIdsVeltApp), keyText = LoadText(kIdsVeltKey);
  if (appText.IsEmpty() || keyText.IsEmpty()) {
    Log()(8).Write("MgrVelt InitPre - texts %u and %u are missing", kIdsVeltApp, kIdsVeltKey);
    return FALSE;
  }
  if (!VeltInit(AfxGetInstanceHandle(), ModuleFolder().c_str(), appText, keyText)) return FALSE;
  // A FALSE here ends the phase early but still returns TRUE, with neither the quote data nor the
  // worker started. TRUE from InitPre therefore doesn't prove that the data is up.
  if (!VeltProcessCmdLine(app->m_lpCmdLine ? app->m_lpCmdLine : "", pContinue, &m_nKeepWaiting)) return TRUE;
  // The data set stored in the registry wins; the resource text serves only when that is empty.
  CString dataSet = CMgrKorr::ReadRegText("Settings", "DataSet");
  if (dataSet.IsEmpty()) dataSet = LoadText(kIdsDefaultDataSet);
  if (!VeltInitData(dataSet, AppId(), m_strRegion) || !VeltRegisterClassFactory()) {
    Log()(8).Write("MgrVelt InitPre - the quote data did not start");
    return FALSE;
  }
  m_tasks.Start();
  return TRUE;
}

BOOL CMgrVelt::InitPos(CWnd* pOwner) {
  CTimeCostLog timer("MgrVelt InitPos");
  // The base goes first because m_hWnd is handed to VeltSInit below.
  if (!CMgrBase::InitPos(pOwner)) return FALSE;
  const CString key = LoadText(kIdsVeltKey);
  if (key.IsEmpty() || !VeltSInit(m_hWnd, 1, AppId(), key, 3)) return FALSE;
  VeltSetAuth(g_UserProfile.GetSetVeltKey(), g_UserProfile.GetSetLoginText(CUserProfile::kExchID),
              g_UserProfile.GetSetLoginText(CUserProfile::kNewsID), g_UserProfile.GetSetLoginText(CUserProfile::kAppID));
  // The first instance to get here becomes the shared one; a later one leaves the registration
  // alone.
  if (!GetMgrVelt()) SetServiceManagers(GetMgrKorr(), this);
  return TRUE;
}

void CMgrVelt::TermAsk() {
  // Only asks both to stop and does not finish the shutdown; that is left to TermPre and TermPos,
  // so the time they need can overlap.
  VeltSAskStop();
  m_tasks.AskStop();
}

BOOL CMgrVelt::TermPre() {
  CTimeCostLog timer("MgrVelt TermPre");
  // Subscriptions go while the link is still up, then the link, then the proxy. DoConnect drops
  // the exchanges again, which does nothing by then because the table is already empty.
  UpdateExchanges(0);
  DoConnect(FALSE, 3);
  VeltSFini();
  // The proxy's threads have ended: a server message still queued would go
  // with the window, its text with it.
  MSG msg;
  // The filter takes out this one message only. Its wParam is a new[]'d text that the receiver
  // owns, hence delete[].
  while (m_hWnd && ::PeekMessageA(&msg, m_hWnd, WM_RT_MESSAGE, WM_RT_MESSAGE, PM_REMOVE))
    delete[] reinterpret_cast<char*>(msg.wParam);
  return TRUE;
}

BOOL CMgrVelt::TermPos() {
  CTimeCostLog timer("MgrVelt TermPos");
  // Reverse order of InitPre: the data was started on top of the component, so it ends first.
  VeltFiniData();
  VeltFini();
  CMgrBase::TermPos();
  m_tasks.Stop();
  return TRUE;
}

// ---- the link

void CMgrVelt::ShowState(int nState) {
  // Tells the display and stores the state. SetConnState alone stores it and leaves the display as
  // it was.
  if (Services().showConnState) Services().showConnState(nState);
  SetConnState(nState);
}

int CMgrVelt::DataMode() const { return Services().getDataMode ? Services().getDataMode() : m_nDataMode; }

void CMgrVelt::SetProfileDataMode(int nMode) {
  // This hook and getDataMode belong together: with only the getter set, a mode written here would
  // land in m_nDataMode, which DataMode would not read.
  if (Services().setDataMode)
    Services().setDataMode(nMode);
  else
    m_nDataMode = nMode;
}

BOOL CMgrVelt::DoConnect(BOOL bConnect, int nMode) {
  if (!bConnect) {
    // Emptying the table here matters for the next connection: UpdateExchanges(1) adds only
    // exchanges whose entry is empty, so leftover entries would never be subscribed again.
    UpdateExchanges(0);
    if (nMode & 1) VeltRTDisconnect();
    ShowState(5);
    RegisterMsgEvent(FALSE);
    return TRUE;
  }
  RegisterMsgEvent(TRUE);
  KORR_VELTSINFO info{};
  // Read afresh at each connect, which is how a changed server group takes effect.
  KorrGetVeltSInfo(&info);
  // The database link (bit 2) has no separate server here: the quote
  // component serves its data over the real-time link.
  if (nMode & 1) {
    CString push = info.szText[2], pull = info.szText[3];
    if (pull.IsEmpty()) pull = push;
    // Profile mode 0 gives link mode 0, mode 2 gives 3, and mode 1 gives 1 for streaming or 2 for
    // pulling. Without a getHttpKind hook, profile mode 1 therefore means pulling.
    int mode = 0;
    LPCSTR modeText = "Auto";
    const int profileMode = DataMode();
    if (profileMode == 2) {
      mode = 3;
      modeText = "Http Auto";
    } else if (profileMode == 1) {
      const int kind = Services().getHttpKind ? Services().getHttpKind() : 0;
      mode = kind == 1 ? 1 : 2;
      modeText = kind == 1 ? "Http Streamming" : "Http Pulling";
    }
    int rtVersion = m_nRTVersion;
    // -1 means no override. Another value applies to this connect only; m_nRTVersion keeps its
    // own.
    const int setting = Services().rtVersionSetting ? Services().rtVersionSetting() : -1;
    if (setting != -1) {
      Log()(64).Write("RTVersion Change : %d to %d", rtVersion, setting);
      rtVersion = setting;
    }
    const CString appId = AppId();
    const CString version = Services().appVersion ? Services().appVersion() : CString();
    Log()(64).Write("RT Connect: [DataMode-%s] [Push-%s:%d] [Pull-%s] [RTVer-%d] [DetectTime-%d] [Version-%s]",
                    modeText, (LPCSTR)push, info.nRTPort, (LPCSTR)pull, rtVersion, m_nDetectTime, (LPCSTR)appId);
    Log()(64).Write("AP Version: [%s] ", (LPCSTR)version);
    if (!VeltRTConnect(push, pull, info.nRTPort, mode, rtVersion, m_nDetectTime, version, 0, "")) {
      const CString text = LoadText(kIdsRTFailed);
      if (Services().showMessage)
        Services().showMessage(text);
      else
        zephShowMessageStr(NULL, text, MB_OK | MB_ICONERROR);
      ShowState(5);
      return FALSE;
    }
  }
  // Connecting, not connected: state 3 comes later, with status 100. TRUE means no more than that
  // the attempt began.
  ShowState(4);
  return TRUE;
}

// ---- notifications

LRESULT CMgrVelt::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (m_bTerminated) return 0;
  alignas(8) unsigned char record[kVeltNotifySize];
  int kind = -1;
  // Copies the notification behind lParam into the local buffer. The kind it reports must equal
  // the one in the message, otherwise the record would be read with the wrong layout.
  const BOOL got = VeltGetNotify(lParam, record, &kind);
  if (kind != static_cast<int>(wParam)) {
    Log()(64).Write("VeltGetNotify nNotifyType != (int)wParam");
    return 0;
  }
  if (kind == kKindInvalid) {
    Log()(64).Write("VeltGetNotify VeltS_Invalid.");
    return 0;
  }
  if (!got) return 0;
  // The record stays valid while they read it: both are called here, in turn.
  const LPARAM recordArg = reinterpret_cast<LPARAM>(record);
  if (Services().notifyDDE) Services().notifyDDE(static_cast<WPARAM>(kind), recordArg);
  if (Services().notifyAlert) Services().notifyAlert(static_cast<WPARAM>(kind), recordArg);
  switch (kind) {
    case VELTS_STATUS:
      OnSystemStatus(record);
      break;
    case VELTS_SYMBOLLIST:
      Log()(256).Write("CMgrVelt::OnDataNotify Count = %d ", Int32At(record));
      break;
    case VELTS_RELOGIN: {
      const auto* r = reinterpret_cast<const VeltReloginRecord*>(record);
      // strnlen stops at the field's width, since a full field may have no terminating zero.
      CString date(r->date, strnlen(r->date, sizeof r->date));
      CString time(r->time, strnlen(r->time, sizeof r->time));
      Log()(64).Write("Command $VeltS_Relogin %s %s", (LPCSTR)date, (LPCSTR)time);
      ScheduleRelogin(date, time);
      // The one kind that is not forwarded to the stock managers, and the one that returns 1.
      return 1;
    }
    case kKindSecondSession:
      Log()(64).Write("Command $VeltS_DiffSession");
      Logout(1);
      if (Services().showPopupLogout) {
        Services().showPopupLogout(LoadText(CMgrKorr::ErrorCodeToStringId(3, nullptr)));
        Log()(64).Write("DiffSession ShowPopupLogout");
      }
      break;
    case VELTS_WARNING:
      // For this program ID the warning is not shown, but it is still forwarded below.
      if (AppId() != "PeloUS") OnWarning(record);
      break;
    default:
      break;
  }
  Forward(kind, record);
  return 0;
}

void CMgrVelt::Forward(int nKind, const void* record) {
  HWND stock = g_pStockMgr ? g_pStockMgr->GetSafeHwnd() : NULL;
  HWND trade = Services().tradeStockMgrWnd ? Services().tradeStockMgrWnd() : NULL;
  // Kinds 1, 11, 13, 14 and 36 go to the program's stock manager first, all others to the trading
  // library's. Either window may be null and is then skipped.
  HWND first = StockMgrFirst(nKind) ? stock : trade;
  HWND second = StockMgrFirst(nKind) ? trade : stock;
  const LPARAM p = reinterpret_cast<LPARAM>(record);
  // SendMessage returns only after the window has handled the message. The record lives on
  // OnDataNotify's stack, so posting it would leave the receiver with a dead pointer.
  if (first) ::SendMessage(first, WM_DATA_NOTIFY, static_cast<WPARAM>(nKind), p);
  if (second) ::SendMessage(second, WM_DATA_NOTIFY, static_cast<WPARAM>(nKind), p);
}

void CMgrVelt::OnSystemStatus(const unsigned char* record) {
  const auto* r = reinterpret_cast<const VeltStatusRecord*>(record);
  // Kept before acting: a group change asked for while the link is silent or swapping is refused.
  m_nLastSysStatus = r->status;
  switch (r->status) {
    case 100: {
      Log()(256).Write("## RT Connect: 100 ##");
      ShowState(3);
      // The exchanges are subscribed here rather than in DoConnect, because only now is the link
      // known to be up.
      UpdateExchanges(1);
      m_nRecoveryCount = 0;
      // Remembered for status 102, which treats a server that has answered once differently from
      // one that never did.
      m_nAlive = 1;
      VeltRTSetEcho(Services().rtEcho ? Services().rtEcho() : 0);
      VeltRTSetNoDelay(Services().rtNoDelay ? Services().rtNoDelay() : 1);
      // The temporary CString lasts until the end of this statement, so the pointer is valid
      // during the call.
      VeltRTSetMonitorSymbol(Services().rtMonitor ? (LPCSTR)Services().rtMonitor() : "");
      break;
    }
    case 101:
      Log()(256).Write("## RT Connect: 101 ##");
      ShowState(4);
      break;
    case 102:
      if (m_nAlive) {
        ShowState(4);
        Log()(256).Write("## RT Connect: 102 Silence mode ##");
      } else {
        // A server that never answered: fall back to HTTP.
        SetConnState(5);
        DoConnect(FALSE, 1);
        // Has to come between the two DoConnect calls: the second one reads the mode back through
        // DataMode.
        SetProfileDataMode(1);
        Log()(64).Write("## RT Connect: Change DataMode to Pull ##");
        DoConnect(TRUE, 1);
        SetConnState(4);
      }
      break;
    case 104: {
      CString group(r->text, strnlen(r->text, sizeof r->text));
      Log()(64).Write("MgrVelt SystemStatus 104 Swap Server Group=%s", (LPCSTR)group);
      // "0" stands for the default group: it becomes empty, so bToDefault is TRUE. A group "3" is
      // passed on as it is, with bToDefault FALSE.
      if (group == "0") group.Empty();
      HandleChangeServerGroup(group.IsEmpty(), group);
      break;
    }
    case 105:
      Log()(256).Write("## RT Connect: 105 ##");
      // GetRecoverySeconds multiplies this by the 30-second interval, so two of these since the
      // last status 100 give 60.
      ++m_nRecoveryCount;
      if (Services().addNotification) Services().addNotification(LoadText(kIdsRecovered));
      break;
    case 201:
      Log()(256).Write("## RT Connect: 201 ##");
      break;
    case 202:
      Log()(64).Write("MgrVelt SystemStatus Incorrect client version");
      break;
    case 203:
      Log()(64).Write("MgrVelt SystemStatus Alive frame error");
      break;
    case 299:
      Log()(64).Write("MgrVelt SystemStatus unknown error");
      break;
    default:
      break;
  }
}

void CMgrVelt::OnWarning(const unsigned char* record) {
  const auto* r = reinterpret_cast<const VeltWarningRecord*>(record);
  Log()(16).Write("Received $VeltS_WarningMsg WarningType : %d Param : %d", r->type, r->param);
  // The frame manager's parts, each where it is wired.
  CString text;
  // Type 3 with its flag set joins texts 64968 and 64990. A type outside 1 to 4 gets the general
  // text, which keeps the computed ID within the known range.
  if (r->type >= 1 && r->type <= 4)
    text = LoadText(kIdsWarningType + r->type) + LoadText(r->flag ? kIdsWarningOn : kIdsWarningOff);
  else
    text = LoadText(kIdsWarning);
  if (Services().addNotification) Services().addNotification(text);
  CString type, param, flag;
  type.Format("%d", r->type);
  param.Format("%d", r->param);
  flag.Format("%d", r->flag ? 1 : 0);
  // The fields are filled in before either popup below is asked for.
  if (Services().setWarningFields) Services().setWarningFields(type, param, flag);
  // Type 4 gets the extended popup and skips the notice windows.
  if (r->type == 4) {
    if (Services().showWarningPopup) Services().showWarningPopup(TRUE);
    return;
  }
  if (Services().setNoticeWarning) Services().setNoticeWarning(r->type, r->flag ? 1 : 0);
  if (Services().showWarningPopup) Services().showWarningPopup(FALSE);
}

// ---- server groups, exchanges, pull frequencies

BOOL CMgrVelt::HandleChangeServerGroup(BOOL bToDefault, LPCSTR lpszTarget) {
  // Queries the data manager on each call, so the same lambda logs the old servers before the
  // switch and the new ones after it.
  auto logServer = [](LPCSTR which) {
    KORR_VELTSINFO info{};
    KorrGetVeltSInfo(&info);
    char group[KORR_USERINFO_SIZE] = {0};
    KorrGetLoginInfo(29, group, sizeof group);
    Log()(64).Write("CMgrVelt::HandleChangeServerGroup - %s Server: %s - Html[%s] DB[%s] RT[%s:%d] Pull[%s]", which,
                    group, info.szText[0], info.szText[1], info.szText[2], info.nRTPort, info.szText[3]);
  };
  logServer("Old");
  CMgrKorr* korr = GetMgrKorr();
  // Without a data manager the switch counts as failed, and the present link is left untouched.
  const BOOL ok = korr ? korr->SwitchServerGroup(bToDefault, lpszTarget) : FALSE;
  if (ok) {
    logServer("New");
    SetConnState(5);
    DoConnect(FALSE, 3);
    // With no answer so far, the mode may be the HTTP one that status 102 fell back to; the new
    // group is tried in automatic mode again. This must precede the connect, which reads the mode.
    if (!m_nAlive) SetProfileDataMode(0);
    DoConnect(TRUE, 3);
    SetConnState(4);
  } else {
    char all[1024] = {0};
    KorrGetLoginInfo(46, all, sizeof all);
    Log()(64).Write(
        "CMgrVelt::HandleChangeServerGroup - New Server: No Server Group to swap. Target Server ID: %s, All Server "
        "ID: %s",
        lpszTarget ? lpszTarget : "", all);
  }
  return ok;
}

void CMgrVelt::UpdateExchanges(int nFlag) {
  if (nFlag == 0) {
    for (INT_PTR i = 0; i < m_exchanges.GetSize(); ++i) {
      if (m_exchanges[i].IsEmpty()) continue;
      const int number = atoi(m_exchanges[i]);
      if (number > 0) VeltRemoveExchange(number);
      m_exchanges[i].Empty();
    }
    return;
  }
  // Brings the table in line with the profile's list: adds what is missing, then removes what is
  // no longer listed. With 1 and 2 subscribed and a list of "2,15", exchange 15 is added, 2 stays
  // untouched and 1 is removed.
  const CString list = g_UserProfile.GetSetLoginText(CUserProfile::kDefExchPush);
  // An empty list keeps the present subscriptions; only flag 0 drops them all.
  if (list.IsEmpty()) return;
  std::vector<int> wanted;
  for (CString token : SplitAll(list, ',')) {
    token.Trim();
    const int number = atoi(token);
    if (number <= 0) continue;
    wanted.push_back(number);
    // Exchange 15 sits at index 14, so the table needs at least 15 entries.
    if (m_exchanges.GetSize() < number) m_exchanges.SetSize(number);
    CString& entry = m_exchanges[number - 1];
    // The entry is filled only when the component accepts the exchange, so a refused one is tried
    // again at the next call. A number listed twice is added once.
    if (entry.IsEmpty() && VeltAddExchange(number)) entry.Format("%d", number);
  }
  for (INT_PTR i = 0; i < m_exchanges.GetSize(); ++i) {
    if (m_exchanges[i].IsEmpty()) continue;
    const int number = atoi(m_exchanges[i]);
    if (std::find(wanted.begin(), wanted.end(), number) != wanted.end()) continue;
    VeltRemoveExchange(number);
    m_exchanges[i].Empty();
  }
}

int CMgrVelt::SetPullFreq(LPCSTR lpszExchanges, LPCSTR lpszFrequencies) {
  const CString exchanges = lpszExchanges ? lpszExchanges : "", freqs = lpszFrequencies ? lpszFrequencies : "";
  if (exchanges.IsEmpty() || freqs.IsEmpty()) return 0;
  const std::vector<CString> e = SplitAll(exchanges, ','), f = SplitAll(freqs, ',');
  // Stops at the shorter list: "1,7" with "5" sets exchange 1 to 5 and leaves 7 alone.
  for (size_t i = 0; i < e.size() && i < f.size(); ++i) {
    CString seconds = f[i];
    seconds.Trim();
    const int number = atoi(e[i]);
    // The empty check is needed because atoi gives 0 for an empty text, and 0 is an accepted
    // frequency. Pairs skipped here don't change the result of 1.
    if (number > 0 && !seconds.IsEmpty() && atoi(seconds) >= 0) VeltSetPullFreq(number, atoi(seconds));
  }
  return 1;
}

void CMgrVelt::SetExchangeRights(LPCSTR lpszExchanges) {
  // "code:number" pairs; the numbers are what the alert relay checks on its worker.
  unsigned long long mask = 0;
  for (const CString& pair : SplitAll(lpszExchanges ? lpszExchanges : "", ';')) {
    const int colon = pair.Find(':');
    if (colon < 0) continue;
    CString number = pair.Mid(colon + 1);
    number.Trim();
    const int n = atoi(number);
    // 1ull, because a plain int could not be shifted as far as bit 35.
    if (!number.IsEmpty() && n >= 0 && n <= 35) mask |= 1ull << n;
  }
  // Built locally and stored in one step, so the worker sees either the old rights or the new
  // ones, never a part. The component gets the text unfiltered.
  m_entitled.store(mask);
  VeltSetExch(lpszExchanges ? lpszExchanges : "");
}

BOOL CMgrVelt::IsExchangeEntitled(int nExchange) const {
  // The range test comes before the shift, as shifting by a negative count or by 64 and more is
  // undefined.
  return nExchange >= 0 && nExchange <= 35 && (m_entitled.load() >> nExchange) & 1 ? TRUE : FALSE;
}

CString CMgrVelt::LoadDefExch() {
  static const char kAll[] = "1,2,3,4,5,6,7,8,9";
  pugi::xml_document doc;
  // A file that is missing or can't be parsed gives exchanges 1 to 9, as does one without any
  // usable ID at the end.
  if (!doc.load_file((ModuleFolder() + "/DefExch.xml").c_str())) return kAll;
  CString list;
  for (const pugi::xpath_node& n : doc.select_nodes("//Result/Exchange/Type")) {
    // pugixml returns an empty text for a missing attribute, so such a node is skipped below. IDs
    // "1" and " 7 " give "1,7"; repeated ones are kept.
    CString id = n.node().attribute("ID").value();
    id.Trim();
    if (id.IsEmpty()) continue;
    if (!list.IsEmpty()) list += ",";
    list += id;
  }
  return list.IsEmpty() ? CString(kAll) : list;
}
