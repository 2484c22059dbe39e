// The quote manager's server messages (forced log-out, relogin, instant
// message, server-group change), its relogin and log-out timers and the
// hand-over of sensor, market and alert messages to the symbol-alert store.
// The messages come on the quote link the login authenticated; the protocol
// carries no signature, so they are acted on as they arrive.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "ExchangeAuth.h"
#include "KorrProxy.h"
#include "LoginState.h"
#include "LumoSymbolAlertData.h"
#include "MgrKorr.h"
#include "MgrVelt.h"
#include "NetDiag.h"
#include "RTMessage.h"
#include "StockMgr.h"
#include "TradeLoginAccounts.h"
#include "UserProfile.h"
#include "VeltProxy.h"
#include "XTPPropExchange.h"
#include "ZephLog.h"

namespace {

const UINT_PTR kReloginTimer = 1;
const UINT_PTR kLogoutTimer = 2;
const time_t kInstantWindow = 5 * 24 * 3600;
const char kDefaultSource[] = "FinloMSG";

CZephLog& Log() {
  static CZephLog log;
  return log;
}

std::function<time_t()>& NowSource() {
  static std::function<time_t()> now;
  return now;
}

time_t Now() { return NowSource() ? NowSource()() : time(nullptr); }

std::function<DWORD()>& TickSource() {
  static std::function<DWORD()> tick;
  return tick;
}

// Spreads the users of one server over a minute.
UINT Delay() { return (TickSource() ? TickSource()() : ::GetTickCount()) % 60000; }

const MgrVeltServices& Services() { return CMgrVelt::GetServices(); }
CString AppId() { return Services().appId ? Services().appId() : CString(); }

CString LoginTime() {
  char buf[64] = {0};
  KorrGetLoginInfo(13, buf, sizeof buf);
  return buf;
}

// "yyyymmdd-hhmmss" a later than b: the date first, then the time part.
bool Later(const CString& a, const CString& b) {
  const int d = a.Left(8).Compare(b.Left(8));
  if (d != 0) return d > 0;
  return a.Mid(9, 6).Compare(b.Mid(9, 6)) > 0;
}

CString Text(CXTPPropExchangeXMLNode& px, LPCSTR name, bool trim = false) {
  CString v;
  PX_String(&px, name, v);
  if (trim) v.Trim();
  return v;
}

// UTF-8 to wide; FALSE for bytes that are no UTF-8.
BOOL Utf8ToWide(const char* text, std::wstring& out) {
  const int len = static_cast<int>(std::strlen(text));
  out.clear();
  if (len == 0) return TRUE;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, len, NULL, 0);
  if (n <= 0) return FALSE;
  out.resize(static_cast<size_t>(n));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, len, out.data(), n);
  return TRUE;
}

// A UTF-8 text in the local code page.
CString Utf8ToLocal(const char* text, int len) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, len, NULL, 0);
  if (n <= 0) return CString();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, len, wide.data(), n);
  const int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, NULL, 0, NULL, NULL);
  std::string local(static_cast<size_t>(m > 0 ? m : 0), '\0');
  if (m > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), n, local.data(), m, NULL, NULL);
  return CString(local.c_str());
}

// The history keeps only a date-time written out whole: "yyyymmdd-hhmmss" of a real time.
BOOL ExactFrameTime(const CString& text, COleDateTime& when) {
  if (text.GetLength() != 15 || text[8] != '-') return FALSE;
  for (int i = 0; i < 15; ++i)
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return FALSE;
  const int y = atoi(text.Left(4)), mo = atoi(text.Mid(4, 2)), d = atoi(text.Mid(6, 2));
  const int h = atoi(text.Mid(9, 2)), mi = atoi(text.Mid(11, 2)), s = atoi(text.Mid(13, 2));
  return when.SetDateTime(y, mo, d, h, mi, s) == 0 && when.GetStatus() == COleDateTime::valid;
}

}  // namespace

void CMgrVelt::SetNowSource(std::function<time_t()> now) { NowSource() = std::move(now); }
void CMgrVelt::SetTickSource(std::function<DWORD()> tick) { TickSource() = std::move(tick); }

void CMgrVelt::RegisterMsgEvent(BOOL bRegister) {
  if (bRegister == m_bMsgEvent) return;
  if (bRegister) {
    SetRTMsgSink(this);
    if (!VeltAddMsgEvent(RTMsgEventProc)) {
      Log()(64).Write("MgrVelt - the message callback was not taken");
      SetRTMsgSink(nullptr);
      return;
    }
  } else {
    VeltRemoveMsgEvent(RTMsgEventProc);
    SetRTMsgSink(nullptr);  // waits for a callback still running
  }
  m_bMsgEvent = bRegister;
}

// ---- server messages

LRESULT CMgrVelt::OnRTMessage(WPARAM wParam, LPARAM) {
  std::unique_ptr<char[]> owned(reinterpret_cast<char*>(wParam));
  const char* text = owned.get();
  if (!text) return 0;
  // The local form first; then the UTF-8 one (a "Msg" sent in UTF-8 counts as that form).
  bool utf8 = false;
  auto px = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, "Msg");
  if (!px->LoadFromString(text)) {
    std::wstring wide;
    if (!Utf8ToWide(text, wide)) return 1;
    px = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, "RTMsg2");
    if (!px->LoadFromString(wide.c_str())) {
      px = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, "Msg");
      if (!px->LoadFromString(wide.c_str())) return 1;
    }
    utf8 = true;
  }
  owned.reset();

  CString typeText, lang, idTypeText;
  px->ExchangeAttribute("Type", typeText);
  px->ExchangeAttribute("Lang", lang);
  lang.Trim();
  if (lang.IsEmpty()) lang = "TW";
  const CString appId = Text(*px, "AppID"), id = Text(*px, "ID");
  {
    std::unique_ptr<CXTPPropExchangeXMLNode> idNode(px->GetSection("ID"));
    idNode->ExchangeAttribute("Type", idTypeText);
  }
  const int type = atoi(typeText), idType = atoi(idTypeText);
  if (!IsMessageForMe(appId, idType, id)) return 1;

  auto logMessage = [&] {
    Log()(256).Write("RT Message: MsgType(%d) AppID(%s) IDType(%d) ID(%s)", type, (LPCSTR)appId, idType, (LPCSTR)id);
  };
  switch (type) {
    case 1: {  // forced log-out
      const CString frameTime = Text(*px, "FrameTime");
      if (!IsAfterLogin(frameTime)) break;
      logMessage();
      const CString last = g_UserProfile.SaveForceLogout("");
      Log()(64).Write("RT Message ForceLogout Receive: FrameTime %s (Last Handled [%s])", (LPCSTR)frameTime,
                      (LPCSTR)last);
      if (!last.IsEmpty() && frameTime.Compare(last) <= 0) break;
      g_UserProfile.SaveForceLogout(frameTime);
      if (m_nLogoutTimer) break;
      m_strLogoutText = Text(*px, "Text");
      const UINT delay = Delay();
      Log()(64).Write("RT Message ForceLogout Before-Perform: Exec After %d", static_cast<int>(delay));
      m_nLogoutTimer = SetTimer(kLogoutTimer, delay, nullptr);
      break;
    }
    case 2: {  // relogin
      const CString frameTime = Text(*px, "FrameTime");
      if (frameTime.GetLength() > 14) ScheduleRelogin(frameTime.Left(8), frameTime.Mid(9, 6));
      break;
    }
    case 3:  // instant message: only the UTF-8 form, only in its region
      if (utf8 && lang == m_strRegion) OnInstantMessage(*px, type, appId, idType, id);
      break;
    case 4: {  // forced server-group change
      const CString frameTime = Text(*px, "FrameTime");
      if (!AcceptGroupFrameTime(frameTime)) break;
      logMessage();
      const CString group = Text(*px, "ServerGroup");
      Log()(64).Write("RT Message Force Change Server Group: FrameTime [%s] ServerGroup [%s]", (LPCSTR)frameTime,
                      (LPCSTR)group);
      HandleChangeServerGroup(group.IsEmpty(), group);
      break;
    }
    default:
      break;
  }
  return 1;
}

void CMgrVelt::OnInstantMessage(CXTPPropExchangeXMLNode& px, int nType, LPCSTR lpszAppID, int nIDType,
                                LPCSTR lpszID) {
  CString lang;
  px.ExchangeAttribute("Lang", lang);
  lang.Trim();
  px.SetEncoding(lang.IsEmpty() || lang == "TW" ? "big5" : "gb2312");
  const CString date = Text(px, "Date", true), source = Text(px, "SourceID", true);
  CString seqText = Text(px, "SeqNo", true);
  const long long seq64 = std::atoll(seqText);
  const int seqNo = static_cast<int>(static_cast<uint32_t>(seq64));
  if (!IsNewInstantMessage(date, source, seqNo)) return;
  Log()(256).Write("RT Message: MsgType(%d) AppID(%s) IDType(%d) ID(%s)", nType, lpszAppID, nIDType, lpszID);
  Log()(64).Write("RT Message: Instance Message Seq(%u) Date(%s) Source(%s)", static_cast<unsigned>(seqNo),
                  (LPCSTR)date, (LPCSTR)source);
  g_UserProfile.SaveRTMsgReaded(m_handled, FALSE);
  if (!source.IsEmpty()) {
    if (g_UserProfile.SaveRTMsgState(source, -1) < seqNo) g_UserProfile.SaveRTMsgState(source, seqNo);
  } else if (seqNo != -1 && g_UserProfile.m_nRTMsgSeq < seqNo) {
    g_UserProfile.m_nRTMsgSeq = seqNo;
  }
  const CString url = Text(px, "Url", true), title = Text(px, "Title", true);
  CString text = Text(px, "Text", true);
  NormalizeLineBreaks(text);
  const CString shownSource = source.IsEmpty() ? CString(kDefaultSource) : source;

  COleDateTime when;
  if (ExactFrameTime(date, when)) {
    auto record = std::make_unique<CSysMsgRecord>();
    record->Title = title;
    record->Content = text;
    record->Link = url;
    record->Source = shownSource;
    record->SeqNo.Format("%d", seqNo);
    record->Time = when;
    record->ID = lpszID;
    record->IDType.Format("%d", nIDType);
    record->AppID = lpszAppID;
    std::vector<std::unique_ptr<CSysMsgRecord>> records;
    records.push_back(std::move(record));
    if (Services().saveMessageRecords) Services().saveMessageRecords(records, m_strRegion);
  }
  // An unparsable date keeps no record, but the message is shown all the same.
  RTPopupFields fields;
  fields.strText = text;
  fields.strTitle = title;
  fields.strLink.Format("%s,%s,%s", (LPCSTR)shownSource, (LPCSTR)date, (LPCSTR)url);
  if (Services().showMessagePopup) Services().showMessagePopup(fields);
}

BOOL CMgrVelt::IsMessageForMe(LPCSTR lpszAppID, int nIDType, LPCSTR lpszID) {
  const CString app = AppId(), msgApp = lpszAppID ? lpszAppID : "", id = lpszID ? lpszID : "";
  if (msgApp != app) return FALSE;
  const CString user = g_UserProfile.GetSetLoginText(CUserProfile::kUserIDFull);
  switch (nIDType) {
    case 1:
      return app.CompareNoCase(msgApp) == 0;
    case 2:
      return user.CompareNoCase(id) == 0;
    case 3:
      return user.GetLength() >= id.GetLength() && user.Left(id.GetLength()).CompareNoCase(id) == 0;
    case 4:
    case 5: {
      if (!IsTradeLoginEdition()) return FALSE;
      // "broker,account"
      const int comma = id.Find(',');
      if (comma <= 0) return FALSE;
      const CString broker = id.Left(comma);
      for (int i = 0; i < broker.GetLength(); ++i)
        if (broker[i] < '0' || broker[i] > '9') return FALSE;
      return FindTradeLoginAccount(atoi(broker), id.Mid(comma + 1), nIDType == 5);
    }
    default:
      return FALSE;
  }
}

BOOL CMgrVelt::IsAfterLogin(LPCSTR lpszFrameTime) {
  const CString frame = lpszFrameTime ? lpszFrameTime : "", login = LoginTime();
  if (frame.GetLength() < 15 || login.GetLength() < 15) return FALSE;
  return Later(frame, login) ? TRUE : FALSE;
}

BOOL CMgrVelt::AcceptGroupFrameTime(LPCSTR lpszFrameTime) {
  if (!IsAfterLogin(lpszFrameTime)) return FALSE;
  const CString frame = lpszFrameTime;
  const CString stored = CMgrKorr::ReadRegText("Settings", "GroupServerFrameTime");
  // A stored text that is no frame time does not hold changes back.
  if (stored.GetLength() >= 15 && !Later(frame, stored)) return FALSE;
  CMgrKorr::WriteRegText("Settings", "GroupServerFrameTime", frame);
  return TRUE;
}

BOOL CMgrVelt::ParseFrameTime(LPCSTR lpszText, time_t& tTime) {
  // The date before "-", the time after it; parts the text lacks are 0 and
  // values past their range carry over, as the service's clock gives them.
  const CString text = lpszText ? lpszText : "";
  const int dash = text.Find('-');
  if (dash < 0) return FALSE;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(text.Left(dash), "%4d%2d%2d", &y, &mo, &d) != 3) return FALSE;
  std::sscanf(text.Mid(dash + 1), "%2d%2d%2d", &h, &mi, &s);
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  const time_t v = mktime(&t);
  if (v == static_cast<time_t>(-1)) return FALSE;
  tTime = v;
  return TRUE;
}

BOOL CMgrVelt::IsNewInstantMessage(LPCSTR lpszDate, LPCSTR lpszSource, int nSeqNo) {
  time_t when = 0;
  if (!ParseFrameTime(lpszDate, when)) return FALSE;
  if (when < Now() - kInstantWindow) return FALSE;
  CString key;
  key.Format("%d %d %s", static_cast<int>(when), nSeqNo, lpszSource && *lpszSource ? lpszSource : kDefaultSource);
  if (m_handled.Find(key)) return FALSE;
  PruneHandledMessages();
  m_handled.AddTail(key);
  return TRUE;
}

void CMgrVelt::PruneHandledMessages() {
  const long long oldest = static_cast<long long>(Now() - kInstantWindow);
  for (POSITION pos = m_handled.GetHeadPosition(); pos;) {
    const POSITION at = pos;
    const CString& key = m_handled.GetNext(pos);
    unsigned when = 0;
    if (std::sscanf(key, "%u", &when) != 1 || static_cast<long long>(when) < oldest) m_handled.RemoveAt(at);
  }
}

// ---- relogin and forced log-out

void CMgrVelt::ScheduleRelogin(LPCSTR lpszDate, LPCSTR lpszTime) {
  const MgrKorrServices& frame = CMgrKorr::GetServices();
  if (frame.isLoginDialogOpen && frame.isLoginDialogOpen()) {
    Log()(64).Write("RT Message Relogin: User is in login dialog");
    return;
  }
  if (GetLoginConnState() == 0) {
    Log()(64).Write("RT Message Relogin: User is logout-status");
    return;
  }
  const CString login = LoginTime(), date = lpszDate ? lpszDate : "", time = lpszTime ? lpszTime : "";
  if (login.GetLength() > 14) {
    const int d = login.Left(8).Compare(date);
    if (d > 0 || (d == 0 && login.Mid(9, 6).Compare(time) > 0)) return;  // logged in after the order
  }
  if (m_nReloginTimer) return;
  const UINT delay = Delay();
  Log()(64).Write("RT Message Relogin Before-Perform: Exec After %d (FrameTime: %s %s)", static_cast<int>(delay),
                  (LPCSTR)date, (LPCSTR)time);
  m_nReloginTimer = SetTimer(kReloginTimer, delay, nullptr);
}

void CMgrVelt::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kReloginTimer) {
    KillTimer(kReloginTimer);
    m_nReloginTimer = 0;
    if (CMgrKorr* korr = GetMgrKorr()) korr->DoRelogin();
    Log()(64).Write("RT Message Relogin After-Perform");
    return;
  }
  if (nIDEvent == kLogoutTimer) {
    KillTimer(kLogoutTimer);
    m_nLogoutTimer = 0;
    Logout(1);
    if (Services().showPopupLogout) Services().showPopupLogout(m_strLogoutText);
    Log()(64).Write("RT Message ForceLogout After-Perform: %s", (LPCSTR)m_strLogoutText);
    return;
  }
  Default();
}

// ---- the callback's jobs

int CMgrVelt::OnRTMessageData(char* pBuffer, int nLength) {
  std::shared_ptr<char[]> buffer(pBuffer);  // the job owns it, run or dropped
  if (!pBuffer) return 0;
  m_tasks.Post([this, buffer, nLength] { OnRTMessageTask(buffer.get(), nLength); });
  return 1;
}

int CMgrVelt::OnAlertData(char* pBuffer, int nLength) {
  std::shared_ptr<char[]> buffer(pBuffer);
  if (!pBuffer) return 0;
  m_tasks.Post([this, buffer, nLength] { OnAlertDataTask(buffer.get(), nLength); });
  return 1;
}

LRESULT CMgrVelt::OnRTMessageDataMsg(WPARAM wParam, LPARAM lParam) {
  return OnRTMessageData(reinterpret_cast<char*>(wParam), static_cast<int>(lParam));
}

void CMgrVelt::OnRTMessageTask(const char* pBuffer, int nLength) {
  // "ttt", a 32-bit length n, n bytes of UTF-8 XML (NUL-terminated).
  if (!pBuffer || nLength < 7) return;
  char digits[4] = {pBuffer[0], pBuffer[1], pBuffer[2], 0};
  const int type = atoi(digits);
  int32_t n = 0;
  std::memcpy(&n, pBuffer + 3, 4);
  if (n < 0 || n > nLength - 7) return;
  const char* xml = pBuffer + 7;
  const int len = static_cast<int>(strnlen(xml, static_cast<size_t>(n)));
  const CString text = Utf8ToLocal(xml, len);
  // The window exists before the callback is registered and outlives the queue.
  const HWND wnd = m_hWnd;
  if (!wnd) return;
  std::shared_ptr<CRTMessage> msg = CreateRTMessage(text, type);
  if (type == 2) {
    const RTMessageProperty prop = msg->GetProperty();
    // A sensor's alert (type 1) is a record of the strategy source for the alert lists.
    if (prop.nType == 1 && prop.pRecord && !prop.pRecord->strSymbol.IsEmpty()) {
      StrategyStoreData& r = *prop.pRecord;
      if (!IsExchangeEntitled(GetBaseAttrKind(r.strSymbol))) return;
      ReadSensorFields(r);
      m_records1.Push(prop.pRecord);
      ::PostMessageA(wnd, WM_MSG_NOTIFY, 0, 1);
      return;
    }
    if (prop.nType != 3) return;
    char* copy = new char[static_cast<size_t>(text.GetLength()) + 1];
    std::memcpy(copy, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
    if (!::PostMessageA(wnd, WM_MSG_NOTIFY, reinterpret_cast<WPARAM>(copy), 3)) delete[] copy;
  } else if (type == 3) {
    if (msg->GetProperty().nType == 1) ::PostMessageA(wnd, WM_ALERT_MARKET_EVENT, 1, 0);
  }
}

// "code|HHMMSS|decimals|price|reference|limit up|limit down|day volume|trade volume":
// codes 1, 3, 6 and 8 rise, 2, 4, 7 and 9 fall, others by the price against the reference.
void CMgrVelt::ReadAlertFields(const CString& tail, StrategyStoreData& r) {
  int code = 0, time = 0, decimals = 0, price = 0, ref = 0, up = 0, down = 0;
  long long day = 0, trade = 0;
  if (sscanf(tail, "%d|%d|%d|%d|%d|%d|%d|%lld|%lld", &code, &time, &decimals, &price, &ref, &up, &down, &day,
             &trade) != 9 ||
      decimals < 0 || decimals > 8)
    return;
  double scale = 1;
  for (int i = 0; i < decimals; i++) scale *= 10;
  r.nTime[0] = r.nTriggerTime[0] = time;
  r.dPrice = price / scale;
  r.dPreClose = ref / scale;
  r.dUpLimit = up ? up / scale : StrategyStoreData::kNoValue;
  r.dDownLimit = down ? down / scale : StrategyStoreData::kNoValue;
  r.dTotalVol = static_cast<double>(day);
  r.dTradeVol = r.dVol = static_cast<double>(trade);
  r.nKind = code == 1 || code == 3 || code == 6 || code == 8   ? 1
            : code == 2 || code == 4 || code == 7 || code == 9 ? 2
            : price > ref                                     ? 1
            : price < ref                                     ? 2
                                                              : 0;
  r.nColorState = r.nKind;
  const int space = r.strMsg.ReverseFind(' ');
  r.strCondition = space >= 0 ? r.strMsg.Mid(space + 1) : r.strMsg;
  r.strSensorName = r.strCondition;
  r.strLabel.LoadString(kIdsStrategyAlerts);
  r.strSource = r.strLabel;
}

// What the alert lists read of a sensor's record: the condition is the
// sensor's name (else its message), rising or falling by the price against
// the previous close.
void CMgrVelt::ReadSensorFields(StrategyStoreData& r) {
  r.strCondition = !r.strSensorName.IsEmpty() ? r.strSensorName : r.strMsg;
  const bool priced = r.dPrice > 0 && r.dPreClose > 0;
  r.nKind = r.nColorState = !priced ? 0 : r.dPrice > r.dPreClose ? 1 : r.dPrice < r.dPreClose ? 2 : 0;
  if (r.nTriggerTime[0] == 0) r.nTriggerTime[0] = r.nTime[0];
  r.strSource.LoadString(kIdsStrategyAlerts);
}

void CMgrVelt::OnAlertDataTask(const char* pBuffer, int nLength) {
  // "kk", a 36-character identifier, the record text.
  if (!pBuffer || nLength <= 38) return;
  if (pBuffer[0] != '0' || pBuffer[1] != '2') return;
  CString id(pBuffer + 2, 36);
  id = CString(id.GetString());  // up to a NUL
  id.Trim();
  // The text, then (after a NUL) the fields the market gives with it.
  const int textLen = static_cast<int>(strnlen(pBuffer + 38, static_cast<size_t>(nLength - 38)));
  const CString text(pBuffer + 38, textLen);
  if (id.IsEmpty() || text.IsEmpty()) return;
  auto record = std::make_shared<StrategyStoreData>();
  record->strMsg = text;
  record->strSymbol = id;
  if (textLen + 39 < nLength) ReadAlertFields(CString(pBuffer + 39 + textLen, nLength - 39 - textLen), *record);
  const HWND wnd = m_hWnd;
  if (!wnd || !IsExchangeEntitled(GetBaseAttrKind(id))) {
    static std::atomic<int> told{0};
    if (told++ == 0)
      Log()(16).Write("CMgrVelt::OnAlertDataTask - %s: its exchange %d is not entitled (%llx)", (LPCSTR)id,
                      GetBaseAttrKind(id), static_cast<unsigned long long>(m_entitled.load()));
    return;
  }
  m_records2.Push(std::move(record));
  ::PostMessageA(wnd, WM_ALERT_RECORD_READY, 2, 0);
}

BOOL CMgrVelt::IsSymbolEntitled(LPCSTR lpszSymbolID) {
  const CString id = lpszSymbolID ? lpszSymbolID : "";
  auto it = m_symbolExchanges.find(id);
  if (it == m_symbolExchanges.end()) it = m_symbolExchanges.emplace(id, GetBaseAttrKind(id)).first;
  return IsExchangeEntitled(it->second);
}

// ---- hand-over to the symbol-alert store (main thread)

LRESULT CMgrVelt::OnMsgNotify(WPARAM wParam, LPARAM lParam) {
  if (lParam == 1) {
    std::shared_ptr<StrategyStoreData> record = m_records1.Pop();
    ILumoSymbolAlertDataHandle* handle = GetILumoSymbolAlertDataHandle();
    if (record && handle) {
      handle->MakeDisplayText(*record);
      handle->AddRecord(record);
    }
  } else if (lParam == 3) {
    std::unique_ptr<char[]> text(reinterpret_cast<char*>(wParam));
    if (ILumoSymbolAlertData* data = GetILumoSymbolAlertData(); data && text) data->OnTextMessage(text.get());
  }
  return 1;
}

LRESULT CMgrVelt::OnAlertRecordReady(WPARAM wParam, LPARAM) {
  if (wParam != 2) return 1;
  std::shared_ptr<StrategyStoreData> record = m_records2.Pop();
  ILumoSymbolAlertDataHandle* handle = GetILumoSymbolAlertDataHandle();
  if (!record || !handle) return 1;
  auto copy = std::make_shared<StrategyStoreData>(*record);
  handle->MakeDisplayText(*copy);
  handle->AddRecord(copy);
  return 1;
}

LRESULT CMgrVelt::OnAlertMarketEvent(WPARAM wParam, LPARAM) {
  if (wParam == 1)
    if (ILumoSymbolAlertDataHandle* handle = GetILumoSymbolAlertDataHandle()) handle->OnMarketEvent();
  return 1;
}
