/*
 * Keeps the trading services with their accounts, the active service and the user's trade
 * settings, and sends orders through the Quill proxy. SendOrder is the main path: it checks the
 * orders, has them confirmed and passes them one by one to SendOne, which builds a proxy request
 * and lets HandleRequest wait for the answer. One request runs at a time, held in m_pRunning, and
 * CancelRequest can break the wait. GetTradeService reads a service's accounts again, so pointers
 * into its account list last until the next such call. Settings are written only once LoadSetting
 * has taken a folder. The active service id and the two simulation values are shared state behind
 * g_lock.
 */
#include "DealMgr.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "DealConfirmDlg.h"
#include "Order.h"
#include "OrderUtil.h"
#include "QuillServiceFacts.h"
#include "StockMgr2.h"
#include "VeltSim.h"
#include "sim/Secret.h"
#include "ZephLog.h"
#include "zephCommon.h"
#include "TradeTexts.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

CString TradeSettingPath(const CString& folder) {
  CString path = folder;
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/') path += '\\';
  return path + "TradeSetting.xml";
}

// Guards ActiveTSID(), g_simulated and g_simType; whoever touches one of them must hold it. It is
// not recursive, so a holder must not call a function here that locks it again.
std::mutex g_lock;
CString& ActiveTSID() {
  static CString* id = new CString;  // read by windows closing at exit
  return *id;
}
bool g_simulated = false;
int g_simType = 0;  // the login dialog's simulated-trading choice

// How long HandleRequest waits for an answer before it gives the request up.
constexpr int kWaitSeconds = 120;

// Copies text into a fixed record field, cut to fit and terminated: "ABCDE" into char[4] becomes
// "ABC". Null gives an empty field.
template <size_t N>
void Put(char (&dst)[N], const char* s) {
  const size_t n = s ? strnlen(s, N - 1) : 0;
  if (n) std::memcpy(dst, s, n);
  dst[n] = 0;
}

// Reads a record field without running past it, even when the text fills it to the last byte and
// leaves no terminator.
template <size_t N>
CString Text(const char (&src)[N]) {
  return CString(std::string(src, strnlen(src, N)).c_str());
}

// The two states in which GetTSObject hands an object out; with another state the service counts
// as not connected.
bool Connected(int nState) { return nState == 2 || nState == 3; }

// The broker's order kind of an order's type and offset: futures and
// options open (10) or close (11), securities by their order type.
int OrderKindOf(const COrder& o) {
  if (o.m_nDealKind == 1 || o.m_nDealKind == 2 || o.m_nDealKind == 3 || o.m_nDealKind == 6)
    return COrderUtil::Transform(static_cast<ORDER_OFFSET>(o.m_nOffset)) == QUILLP_OFFSET_CLOSE ? 11 : 10;
  const QUILLP_OT ot = COrderUtil::Transform(static_cast<ORDER_OT>(o.m_nOrderType));
  // A type without a broker counterpart goes out as a cash order.
  return ot == QUILLP_OT_NONE ? QUILLP_OT_CASH : ot;
}

// The proxy's trade type of an order's: 1 odd lots, 0 the rest it carries;
// -1 for what the proxy's order record cannot carry (fixed-price after the
// close, two legs, overseas).

int ProxyTradeType(int nTradeType) {
  // SendOrder refuses a new order that gives -1 here, before SendOne would put the value into the
  // request. GetOrderTDate tests for it too and then asks the proxy nothing.
  switch (nTradeType) {
    case 1:
    case 11: return 1;
    case 0:
    case 5:
    case 6:
    case 9: return 0;
    default: return -1;
  }
}

}  // namespace

// ---- services

const CTradeAccountZepht* CTradeServiceZepht::GetAccount(int nIndex) const {
  // The pointer goes into m_accounts and is stale once LoadAccounts fills the list again.
  return nIndex >= 0 && nIndex < GetAccountCount() ? &m_accounts[static_cast<size_t>(nIndex)] : nullptr;
}

// Null finds nothing; the id must match exactly. The result has the same short life as
// GetAccount's.
const CTradeAccountZepht* CTradeServiceZepht::FindAccount(LPCSTR lpszID) const {
  for (const CTradeAccountZepht& a : m_accounts)
    if (lpszID && a.strID == lpszID) return &a;
  return nullptr;
}

// -1 tells an unknown account from one whose credit type is 0.
int CTradeServiceZepht::AccCreditType(LPCSTR lpszAccount) const {
  const CTradeAccountZepht* a = FindAccount(lpszAccount);
  return a ? a->nCreditType : -1;
}

// ---- the manager

CDealMgr* DealMgr() {
  static CDealMgr* mgr = new CDealMgr;  // read by windows closing at exit
  return mgr;
}

CDealMgr::CDealMgr() = default;
// The manager that DealMgr() returns is not deleted, so its owner has to call Term itself; the
// destructor covers other instances.
CDealMgr::~CDealMgr() { Term(); }

// Returns a copy taken under the lock, so the caller can use it after another thread changes the
// active service.
CString CDealMgr::GetActServiceTSID() {
  std::lock_guard<std::mutex> g(g_lock);
  return ActiveTSID();
}

// Null and an empty id both clear the active service. The id and its simulated flag change under
// one lock.
void CDealMgr::SetActServiceTSID(LPCSTR lpszTSID, BOOL bSimulated) {
  std::lock_guard<std::mutex> g(g_lock);
  ActiveTSID() = lpszTSID ? lpszTSID : "";
  // No active service is no simulated one.
  g_simulated = bSimulated && !ActiveTSID().IsEmpty();
}

// Type 100 becomes 199, and 199 stays 199, so converting twice does no harm; other types give 4.
int CDealMgr::ConvertTT2TDateType(int nTradeType) { return nTradeType == 100 || nTradeType == 199 ? 199 : 4; }

// 0 asks whether the active service is a simulated one; 1 or 2 asks whether that was the login
// choice. With the choice at 2, asking 2 gives TRUE and asking 1 FALSE. A negative value gives
// FALSE.
BOOL CDealMgr::IsTradeSimType(int nWhich) {
  std::lock_guard<std::mutex> g(g_lock);
  if (nWhich == 0) return g_simulated ? TRUE : FALSE;
  return nWhich > 0 && g_simType == nWhich ? TRUE : FALSE;
}

// Values other than 1 and 2 are stored as 0, which no positive question to IsTradeSimType matches.
void CDealMgr::SetTradeSimType(int nType) {
  std::lock_guard<std::mutex> g(g_lock);
  g_simType = nType == 1 || nType == 2 ? nType : 0;
}

CTradeColorTable CDealMgr::oColor;

// Takes slots 0 to 31; another index stores nothing and gives FALSE.
BOOL CDealMgr::SetParam(int nParam, int nValue) {
  if (nParam < 0 || nParam >= 32) return FALSE;
  m_params[nParam] = nValue;
  return TRUE;
}

// Without a window the stock manager's is used. m_bInited is set only after the tracker started,
// so after a failure the next HandleRequest tries again.
BOOL CDealMgr::Init(HWND hWnd) {
  m_hWnd = hWnd ? hWnd : StockMgr()->GetSafeHwnd();
  if (!m_tracker.Init(m_hWnd, 1)) return FALSE;
  m_bInited = TRUE;
  return TRUE;
}

// The running request is cancelled while the tracker still exists, since CancelRequest aborts the
// wait through it. The folder name is kept, so a second Term writes the settings once more.
void CDealMgr::Term() {
  CancelRequest();
  if (!m_strSettingFolder.IsEmpty()) SaveTradeSetting();
  m_tracker.Fini();
  m_services.clear();
  m_bInited = FALSE;
  m_hWnd = NULL;
}

CString CDealMgr::Index2TSID(int nIndex) const {
  QUILLP_TSINFO info{};
  return QuillPGetTSInfo(nIndex, &info) ? Text(info.id) : CString();
}

// The facts are looked up before anything is set, so an unknown id leaves the active service as it
// was.
BOOL CDealMgr::SetActService(LPCSTR lpszTSID) {
  QUILLP_TSFACTS facts{};
  if (!lpszTSID || !QuillPGetTSFacts(lpszTSID, &facts)) {
    Log()(16).Write("CDealMgr::SetActService - no service %s", lpszTSID ? lpszTSID : "");
    return FALSE;
  }
  SetActServiceTSID(lpszTSID, facts.nSimulated ? TRUE : FALSE);
  return TRUE;
}

// The list is emptied first, so a null object leaves no accounts. A record that cannot be read is
// skipped, and later accounts then have a lower index here than in the object.
void CDealMgr::LoadAccounts(CTradeServiceZepht& service, ITSObject* pObj) {
  service.m_accounts.clear();
  if (!pObj) return;
  for (int i = 0; i < pObj->GetAccountCount(); ++i) {
    QUILLP_ACCINFO rec{};
    if (!pObj->GetAccount(i, &rec)) continue;
    CTradeAccountZepht a;
    a.nKind = rec.nKind;
    a.strID = Text(rec.id);
    a.strName = Text(rec.name);
    a.strBranch = Text(rec.branch);
    a.strUserID = Text(rec.userId);
    service.m_accounts.push_back(a);
    // The record also carries the trade password, which the account entry does not take over; the
    // local copy is cleared before the next one is read.
    sim::Wipe(rec.password, sizeof rec.password);
  }
}

// An empty id means the active service. The service must be in the proxy's list, else null; its
// entry in m_services is made on first use and afterwards reused, with name and accounts refreshed
// on each call.
CTradeServiceZepht* CDealMgr::GetTradeService(LPCSTR lpszTSID) {
  const CString id = lpszTSID && *lpszTSID ? CString(lpszTSID) : GetActServiceTSID();
  const int count = QuillPGetTSCount();
  for (int i = 0; i < count; ++i) {
    QUILLP_TSINFO info{};
    if (!QuillPGetTSInfo(i, &info) || id != Text(info.id)) continue;
    CTradeServiceZepht* s = nullptr;
    for (CTradeServiceZepht& x : m_services)
      if (x.m_strTSID == id) s = &x;
    if (!s) {
      m_services.emplace_back();
      s = &m_services.back();
      s->m_strTSID = id;
    }
    s->m_strName = Text(info.name);
    ITSObject* obj = nullptr;
    // When the proxy gives no object, the accounts of the last read stay in the entry.
    if (QuillPGetTSObject(id, &obj, nullptr)) {
      LoadAccounts(*s, obj);
      obj->Release();
    }
    return s;
  }
  return nullptr;
}

// A nonzero flag leaves the account list empty until the next GetTradeService fills it. An empty
// id is refused here, not taken as the active service.
BOOL CDealMgr::UpdateAccount(LPCSTR lpszTSID, int nFlag) {
  if (!lpszTSID || !*lpszTSID) return FALSE;
  CTradeServiceZepht* s = GetTradeService(lpszTSID);  // reads the accounts again
  if (!s) return FALSE;
  if (nFlag) s->m_accounts.clear();
  return TRUE;
}

// The caller owns the returned reference and must Release it. Null when the service is unknown or
// its state is not a connected one; in the latter case the reference is given back here.
ITSObject* CDealMgr::GetTSObject(LPCSTR lpszTSID) {
  const CString id = lpszTSID && *lpszTSID ? CString(lpszTSID) : GetActServiceTSID();
  ITSObject* obj = nullptr;
  if (id.IsEmpty() || !QuillPGetTSObject(id, &obj, nullptr) || !obj) return nullptr;
  if (!Connected(obj->GetConnState())) {
    obj->Release();
    return nullptr;
  }
  return obj;
}

// Needs a connected service. The object's reference is dropped before returning, and a failed
// GetConfig gives null.
ITSConfig* CDealMgr::GetConfigObject(LPCSTR lpszTSID) {
  ITSObject* obj = GetTSObject(lpszTSID);
  if (!obj) return nullptr;
  ITSConfig* config = nullptr;
  if (!obj->GetConfig(&config)) config = nullptr;
  obj->Release();
  return config;
}

// Reports the state as it is, connected or not, and 0 for an unknown service. Null is not taken as
// the active service.
int CDealMgr::TradeConnState(LPCSTR lpszTSID) const {
  ITSObject* obj = nullptr;
  if (!lpszTSID || !QuillPGetTSObject(lpszTSID, &obj, nullptr) || !obj) return 0;
  const int state = obj->GetConnState();
  obj->Release();
  return state;
}

// Logged in means connected with at least one account; a connected service without accounts gives
// FALSE.
BOOL CDealMgr::IsTradeLogin(LPCSTR lpszTSID) {
  ITSObject* obj = GetTSObject(lpszTSID);
  if (!obj) return FALSE;
  const BOOL in = obj->GetAccountCount() > 0;
  obj->Release();
  return in;
}

namespace {
// Takes the market from the text after the last dot: "1234.TW" gives "TW" and passes, "1234" has
// no dot and fails. A dot in first place means no symbol and fails too. The comparison is
// case-sensitive.
bool IsListedStock(LPCSTR lpszSymbol) {
  const CString s = lpszSymbol ? lpszSymbol : "";
  const int dot = s.ReverseFind('.');
  if (dot <= 0) return false;
  const CString market = s.Mid(dot + 1);
  return market == "TW" || market == "TWO";
}
bool Grants(const QUILLP_ACCINFO* pAccount, int nBit) { return pAccount && (pAccount->nHedge & nBit) != 0; }
}  // namespace

// Needs both the account's hedge bit and a TW or TWO symbol; the last parameter plays no part.
// CanHedgeSell tests a separate bit, so one right does not imply the other.
BOOL CDealMgr::CanHedge(LPCSTR lpszSymbol, const QUILLP_ACCINFO* pAccount, int) {
  return Grants(pAccount, QUILLP_HEDGE) && IsListedStock(lpszSymbol);
}

BOOL CDealMgr::CanHedgeSell(LPCSTR lpszSymbol, const QUILLP_ACCINFO* pAccount) {
  return Grants(pAccount, QUILLP_HEDGE_SELL) && IsListedStock(lpszSymbol);
}

// Crosses the account's kind with the markets of its service. A kind 2 account on a service with
// market mask 6 (bits 2 and 4) gets futures and options but no combinations. An unknown account or
// kind gives 0.
int CDealMgr::GetAccountSupportTrade(LPCSTR lpszTSID, LPCSTR lpszAccount) {
  CTradeServiceZepht* s = GetTradeService(lpszTSID);
  const CTradeAccountZepht* a = s ? s->FindAccount(lpszAccount) : nullptr;
  QUILLP_TSFACTS facts{};
  if (!a || !QuillPGetTSFacts(s->m_strTSID, &facts)) return 0;
  const unsigned m = facts.nMarketMask;
  switch (a->nKind) {
    case 1: return (m & 1) ? TRADE_SUPPORT_STOCK | TRADE_SUPPORT_EMERGING | TRADE_SUPPORT_ODD_INTRADAY : 0;
    case 2:
      return ((m & 2) ? TRADE_SUPPORT_FUTURES : 0) | ((m & 4) ? TRADE_SUPPORT_OPTIONS : 0) |
             ((m & 8) ? TRADE_SUPPORT_COMBINATION : 0);
    case 3: return (m & 16) ? TRADE_SUPPORT_OVERSEAS : 0;
    default: return 0;
  }
}

// Joins the masks of the service's accounts, so a bit is set when at least one account can trade
// that kind.
int CDealMgr::GetSupportTrade(LPCSTR lpszTSID) {
  CTradeServiceZepht* s = GetTradeService(lpszTSID);
  if (!s) return 0;
  int mask = 0;
  const std::vector<CTradeAccountZepht> accounts = s->m_accounts;  // the call below refreshes them
  for (const CTradeAccountZepht& a : accounts) mask |= GetAccountSupportTrade(s->m_strTSID, a.strID);
  return mask;
}

BOOL CDealMgr::GetConfigExtraXml(LPCSTR lpszTSID, LPCSTR lpszName, CString& strXml) {
  strXml.Empty();
  QUILLP_TSFACTS facts{};
  if (!lpszTSID || !QuillPGetTSFacts(lpszTSID, &facts)) return FALSE;
  // This text is made from the service's facts and is not looked up among the extra settings.
  if (lpszName && std::strcmp(lpszName, "TradeDefault") == 0) {
    strXml.Format("<TradeDefault EnableSim=\"%d\"/>", facts.nSimulated ? 1 : 0);
    return TRUE;
  }
  // The service's other settings texts are entries of its extra settings.
  CMapStringToString config;
  if (lpszName && *lpszName && GetExtraConfig(lpszTSID, config) && config.Lookup(lpszName, strXml)) return TRUE;
  strXml.Empty();
  Log()(16).Write("CDealMgr::GetConfigExtraXml - service %s has no settings text %s", lpszTSID,
                  lpszName ? lpszName : "");
  return FALSE;
}

// A negative index means the active service. The answer is the first account in the order the
// service lists them, or empty without one.
CString CDealMgr::GetMaintAcct(int nTSIndex) {
  const CString id = nTSIndex < 0 ? GetActServiceTSID() : Index2TSID(nTSIndex);
  CTradeServiceZepht* s = id.IsEmpty() ? nullptr : GetTradeService(id);
  const CTradeAccountZepht* a = s ? s->GetAccount(0) : nullptr;
  return a ? a->strID : CString();
}

CString CDealMgr::GetHomeLayout(LPCSTR lpszTSID) {
  CString xml;
  if (!lpszTSID || !*lpszTSID || !GetConfigExtraXml(lpszTSID, "HomeLayout", xml)) xml.Empty();
  return xml;
}

BOOL CDealMgr::GetHtmlTextMessage(LPCSTR lpszTSID, int nNumber, LPCSTR lpszKey, CString& strUrl, CString& strHtml,
                                  int& nHeight, int& nWidth) {
  strUrl.Empty();
  strHtml.Empty();
  nHeight = nWidth = 0;
  std::string url, html;
  if (!lpszTSID || !QuillPGetTSMessage(lpszTSID, nNumber, lpszKey, url, html, &nHeight, &nWidth)) {
    Log()(16).Write("CDealMgr::GetHtmlTextMessage - service %s has no message %d", lpszTSID ? lpszTSID : "",
                    nNumber);
    return FALSE;
  }
  strUrl = url.c_str();
  strHtml = html.c_str();
  return TRUE;
}

// Footer 0 means no footer. The height is kept under the footer number, a negative one as 0, for
// GetFooterHeight to answer later.
BOOL CDealMgr::GetFooter(LPCSTR lpszTSID, UINT nFooter, CString& strUrl, CString& strHtml) {
  strUrl.Empty();
  strHtml.Empty();
  int height = 0, width = 0;
  if (nFooter == 0 || !GetHtmlTextMessage(lpszTSID, static_cast<int>(nFooter), "", strUrl, strHtml, height, width))
    return FALSE;
  m_footerHeights.SetAt(nFooter, height > 0 ? height : 0);
  return TRUE;
}

// 0 until GetFooter has succeeded for this number, so the footer has to be fetched before it is
// laid out.
int CDealMgr::GetFooterHeight(UINT nFooter) const {
  int height = 0;
  return m_footerHeights.Lookup(nFooter, height) ? height : 0;
}

// The deal kinds with offsets are the same four for which OrderKindOf picks open or close; the two
// lists must stay in step. Other kinds get an empty array and 0.
int CDealMgr::GetOffSetAry(int nDealKind, CArray<int, int>& arrOffsets) const {
  arrOffsets.RemoveAll();
  if (nDealKind == 1 || nDealKind == 2 || nDealKind == 3 || nDealKind == 6)
    for (int offset : {0, 1, 2, 3}) arrOffsets.Add(offset);
  return static_cast<int>(arrOffsets.GetSize());
}

// TRUE needs both a message id and a positive width; otherwise both outputs stay cleared.
BOOL CDealMgr::GetMsgSpecialRefSetting(LPCSTR lpszTSID, CString& strMsgID, int& nWidth) {
  strMsgID.Empty();
  nWidth = 0;
  QUILLP_TSDEFAULTS d{};
  if (!lpszTSID || !QuillPGetTSDefaults(lpszTSID, &d) || !d.msgSpecialId[0] || d.nMsgSpecialWidth <= 0) return FALSE;
  strMsgID = Text(d.msgSpecialId);
  nWidth = d.nMsgSpecialWidth;
  return TRUE;
}

// nDays is usable even after FALSE: it starts at 30, and only a positive value of the service
// replaces it.
BOOL CDealMgr::GetCASetting(LPCSTR lpszTSID, int& nDays) {
  nDays = 30;
  QUILLP_TSDEFAULTS d{};
  if (!lpszTSID || !QuillPGetTSDefaults(lpszTSID, &d)) {
    Log()(16).Write("CDealMgr::GetCASetting - no service %s", lpszTSID ? lpszTSID : "");
    return FALSE;
  }
  if (d.nCADays > 0) nDays = d.nCADays;
  return TRUE;
}

BOOL CDealMgr::GetTradeDefaultSetting(LPCSTR lpszTSID, TradeDefaultSetting& setting) {
  setting = TradeDefaultSetting();
  const CString id = lpszTSID && *lpszTSID ? CString(lpszTSID) : GetActServiceTSID();
  QUILLP_TSDEFAULTS d{};
  if (id.IsEmpty() || !QuillPGetTSDefaults(id, &d)) return FALSE;
  // The step through unsigned char keeps a character above 127 from turning into a negative
  // number.
  setting.nDefaultSide = static_cast<unsigned char>(d.cSide);
  setting.nFixedOffset = d.nFixedOffset;
  setting.nLogoutOnPwdRefuse = d.nLogoutOnPwdRefuse;
  setting.nRowColorMode = d.nRowColorMode;
  setting.nShowAllItems = d.nShowAllItems;
  return TRUE;
}

BOOL CDealMgr::LoadSetting(LPCSTR lpszFolder) {
  // A Windows path as the program names folders (a POSIX one stays as it is).
  const DWORD attributes = lpszFolder ? GetFileAttributesA(lpszFolder) : INVALID_FILE_ATTRIBUTES;
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    Log()(16).Write("CDealMgr::LoadSetting - no folder %s", lpszFolder ? lpszFolder : "");
    return FALSE;
  }
  // Kept for SaveTradeSetting and Term, which write to this folder. A failed call returns before
  // this line and leaves the former folder and settings in force.
  m_strSettingFolder = lpszFolder;
  // Another user's settings never carry over: defaults, then this user's file.
  m_tradeSetting = CTradePriceSetting();
  // The result is not needed: without a readable file the defaults just set remain, and
  // LoadSetting still gives TRUE.
  m_tradeSetting.LoadFile(TradeSettingPath(m_strSettingFolder));
  return TRUE;
}

BOOL CDealMgr::SaveTradeSetting() {
  if (m_strSettingFolder.IsEmpty()) {
    Log()(8).Write("CDealMgr::SaveTradeSetting - no setting folder");
    return FALSE;
  }
  return m_tradeSetting.SaveFile(TradeSettingPath(m_strSettingFolder));
}

// Sorts in place by kind, then branch, then id; equal records keep their order. The compares are
// bounded by the field sizes, so fields without a terminator are not overrun.
BOOL CDealMgr::ReOrderAccount(QUILLP_ACCINFO* pRecords, int nCount) {
  if (!pRecords || nCount <= 0) return FALSE;
  std::stable_sort(pRecords, pRecords + nCount, [](const QUILLP_ACCINFO& a, const QUILLP_ACCINFO& b) {
    if (a.nKind != b.nKind) return a.nKind < b.nKind;
    const int br = std::strncmp(a.branch, b.branch, sizeof a.branch);
    if (br != 0) return br < 0;
    return std::strncmp(a.id, b.id, sizeof a.id) < 0;
  });
  return TRUE;
}

// TRUE means the order window could be read, not that it is open: a closed market is told by bit 8
// of m_nFlag. FALSE leaves the order untouched, including a bit 8 from before.
BOOL CDealMgr::GetOrderTDate(COrder& order) {
  int date = 0;
  const int tt = ProxyTradeType(order.m_nTradeType);
  const int state =
      tt < 0 ? -1 : QuillPGetOrderWindow(order.m_strTSID, order.m_strAccount, order.m_strSymbolID, tt, &date);
  if (state < 0) return FALSE;
  // Cleared first, so that an order checked while the market was closed does not keep the mark
  // once it opens.
  order.m_nFlag &= ~8;
  order.m_bPreOrder = state == 2;
  if (state == 0) {
    order.m_nFlag |= 8;
    std::shared_ptr<sim::Market> m = VeltAttachedMarket();
    const sim::Symbol* s = m ? m->GetUniverse().FindSymbol((LPCSTR)order.m_strSymbolID) : nullptr;
    // For a closed market the trading date comes from the attached simulated market; without one,
    // or for a symbol it does not know, the date is 0.
    date = s ? m->TradingDate(s->exchange) : 0;
  }
  order.m_nTDate = date;
  return TRUE;
}

// ---- requests

BOOL CDealMgr::BuildRequestAccInfo(ITSObject* pObj, QUILLP_ACCOUNT_INFO& info, LPCSTR lpszAccount, LPCSTR lpszBranch,
                                   char cMarket) {
  // Zeroed before the checks, so after FALSE the caller holds an empty record and not a
  // half-filled one.
  std::memset(&info, 0, sizeof info);
  if (!pObj || !lpszAccount) return FALSE;
  for (int i = 0; i < pObj->GetAccountCount(); ++i) {
    QUILLP_ACCINFO rec{};
    if (!pObj->GetAccount(i, &rec) || Text(rec.id) != lpszAccount) {
      // Records of other accounts carry their passwords as well, so they are cleared before the
      // search goes on.
      sim::Wipe(rec.password, sizeof rec.password);
      continue;
    }
    Put(info.userId, rec.userId);
    Put(info.account, rec.id);
    Put(info.text1, lpszBranch && *lpszBranch ? lpszBranch : rec.branch);
    // Makes a terminated string of the one character; a cMarket of 0 gives an empty text.
    const char market[2] = {cMarket, 0};
    Put(info.text2, market);
    // The trade password the manager kept in the object's record goes to the
    // request (and nowhere else); the copy read here does not outlive the call.
    Put(info.password, rec.password);
    sim::Wipe(&rec, sizeof rec);
    return TRUE;
  }
  Log()(16).Write("CDealMgr::BuildRequestAccInfo - account %s is not the service's", lpszAccount);
  return FALSE;
}

// Runs a request and waits for its answer. On TRUE the caller owns *ppResult and must Release it;
// when no answer came it is null. The request itself stays the caller's.
BOOL CDealMgr::HandleRequest(ITSRequest* pRequest, ITSResult** ppResult, int) {
  if (ppResult) *ppResult = nullptr;
  if (!pRequest || !ppResult) return FALSE;
  if (!m_bInited && !Init(NULL)) return FALSE;
  // The wait dispatches messages, so a handler can come back in here while a request runs. The
  // second one is refused, as m_pRunning and the tracker serve one request.
  if (m_pRunning) {
    Log()(16).Write("CDealMgr::HandleRequest - a request is running");
    return FALSE;
  }
  m_pRunning = pRequest;
  int code = REQUEST_TRACK_TIMEDOUT;
  // A nonzero return means the call did not start, and waiting for it would only run into the time
  // limit.
  const int rc = pRequest->Call(0, 0, m_tracker.GetEvent());
  const BOOL waited = rc == 0 && m_tracker.Wait(pRequest, kWaitSeconds, &code);
  m_pRunning = nullptr;
  if (!waited || code != REQUEST_TRACK_ANSWERED) {
    // After a timeout or an abort the request may still be at work, so it is told to stop before
    // the caller releases it.
    if (waited) pRequest->Cancel();
    Log()(16).Write("CDealMgr::HandleRequest - no answer (%s)",
                    !waited ? "the request did not run" : code == REQUEST_TRACK_ABORTED ? "aborted" : "timed out");
    return FALSE;
  }
  return pRequest->GetResult(ppResult) && *ppResult;
}

// Meant to be called while HandleRequest waits, from a message handled during the wait. Abort ends
// that wait; m_pRunning is left for HandleRequest to clear.
void CDealMgr::CancelRequest() {
  if (!m_pRunning) return;
  m_pRunning->Cancel();
  m_tracker.Abort(1);
}

BOOL CDealMgr::XferErrorCode(int nCode, CString& strText) const {
  struct Entry {
    int code;
    UINT text;  // the region table's string
  } static const kTexts[] = {
      {0, 52660},
      {-1, 52661},
      {-2, 52662},
      {-3, 52663},
      {1001, 52664},
      {1002, 52665},
      {1003, 52666},
      {1004, 52667},
      {1005, 52668},
      {1006, 52669},
      {1007, 52670},
      {1008, 52671},
      {1009, 52672},
      {1010, 52673},
      {1011, 52674},
      {1012, 52675},
      {1013, 52676},
      {1014, 52677},
      {1015, 52678},
      {1016, 52679},
      {1017, 52680},
      {1018, 52681},
      {1099, 52682},
      {2001, 52683},
      {2002, 52684},
  };
  // An unlisted code gives FALSE and an empty text, on which SendOne falls back to the message in
  // the broker's result.
  for (const Entry& e : kTexts)
    if (e.code == nCode) {
      strText = TradeText(e.text);
      return TRUE;
    }
  strText.Empty();
  return FALSE;
}

// ---- orders

BOOL CDealMgr::SendOne(COrder& order, int nAction, CString& strWhy) {
  // Sends one order and writes the outcome into it; strWhy is filled when it fails. An empty
  // service id reaches GetTSObject as the active service, which is why SendOrder refuses changes
  // and cancels without one.
  ITSObject* obj = GetTSObject(order.m_strTSID);
  if (!obj) {
    strWhy = COrderUtil::OrderCheckErrorString(ORDER_CHECK_NO_SERVICE, "", 999);
    return FALSE;
  }
  ITSRequest* rq = nullptr;
  BOOL built = FALSE;
  switch (nAction) {
    case AUTH_OPTION::DEAL_ACT_NEW: {
      QUILLP_ORDER_INFO info{};
      Put(info.account, order.m_strAccount);
      Put(info.symbol, order.m_strSymbolID);
      info.cSide = order.m_cBS;
      info.cTif = static_cast<char>(COrderUtil::Transform(static_cast<ORDER_COND>(order.m_cTIF)));
      info.nTradeType = ProxyTradeType(order.m_nTradeType);
      info.nOrderKind = OrderKindOf(order);
      info.nPriceType = COrderUtil::Transform(static_cast<ORDER_PT>(order.m_nPriceType));
      // A market order carries price 0, whatever price the order record still holds.
      info.dPrice = order.m_nPriceType == 4 ? 0 : order.m_dPrice;
      info.nQuantity = order.m_nVol;
      built = QuillPRequest_NewOrder(obj, &rq, &info);
      break;
    }
    case AUTH_OPTION::DEAL_ACT_CANCEL:
    case AUTH_OPTION::DEAL_ACT_CANCEL_ONE: {
      QUILLP_CANCEL_INFO info{};
      Put(info.number, order.m_strOrderNo);
      built = QuillPRequest_CancelOrder(obj, &rq, &info);
      break;
    }
    default: {  // the changes
      QUILLP_CHANGE_INFO info{};
      Put(info.number, order.m_strOrderNo);
      // A price change sends quantity 0 and a volume change sends price 0; another change action
      // sends both values.
      const bool price = nAction != AUTH_OPTION::DEAL_ACT_CHANGE_VOL;
      const bool vol = nAction != AUTH_OPTION::DEAL_ACT_CHANGE_PRICE;
      info.dPrice = price ? order.m_dPrice : 0;
      info.nQuantity = vol ? order.m_nVol : 0;
      built = QuillPRequest_ChangeOrder(obj, &rq, &info);
      break;
    }
  }
  // The object was needed only to build the request, so its reference goes back before the
  // possibly long wait.
  obj->Release();
  if (!built || !rq) {
    strWhy = COrderUtil::OrderCheckErrorString(ORDER_CHECK_UNKNOWN, "", 999);
    return FALSE;
  }
  ITSResult* result = nullptr;
  const BOOL answered = HandleRequest(rq, &result, 0);
  rq->Release();
  if (!answered) {
    // Code -2 stands for no answer here. The order's state is not set in this function; SendOrder
    // marks it refused.
    XferErrorCode(-2, strWhy);
    return FALSE;
  }
  const int code = result->GetResultCode();
  ITSResultOrder* typed = nullptr;
  // Starts zeroed, so an answer without an order row leaves the number empty and the import below
  // is skipped.
  QUILLP_QUERYORDER_RECORD rec{};
  if (QuillPResult_Order(result, &typed)) {
    if (typed->GetCount() > 0) typed->GetRecord(0, &rec);
    typed->Release();
  }
  // A refusal before the broker (not logged in, not the login's) has no order row.
  if (rec.number[0]) order.ImportQueryResData(rec);
  if (code != 0) {
    order.m_nState = ORDER_STATE_REFUSED;
    order.m_strErrCode.Format("%d", code);
    if (!XferErrorCode(code, strWhy)) strWhy = result->GetMessageText();
    order.m_strErrMsg = strWhy;
  } else {
    order.m_tConfirm = order.m_tUpdate;
  }
  result->Release();
  return code == 0;
}

// Returns 1 when at least one order went through, else 0; pSent gets the count. With three orders
// of which the second is refused by the broker, the third is still sent, pSent is 2 and the return
// 1.
int CDealMgr::SendOrder(CTypedPtrArray<CPtrArray, COrder*>& orders, AUTH_OPTION option, int* pSent, CWnd* pOwner) {
  if (pSent) *pSent = 0;
  // The confirmation and the broker's wait dispatch messages, so a second
  // send can be asked while one runs: it is refused before anything is shown.
  if (m_bSending) {
    Log()(8).Write("CDealMgr::SendOrder - an order is being sent; %d more refused", static_cast<int>(orders.GetSize()));
    zephShowMessageStr(pOwner ? pOwner->GetSafeHwnd() : NULL, TradeText(52707), MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  // Clears m_bSending on each way out; a flag left set would make later sends be refused.
  struct Running {
    BOOL& flag;
    explicit Running(BOOL& f) : flag(f) { flag = TRUE; }
    ~Running() { flag = FALSE; }
  } running(m_bSending);
  const int action = option.nAction;
  if (action != 0 && action != 1 && action != 2 && action != 3 && action != 5 && action != 6 && action != 13) {
    Log()(8).Write("CDealMgr::SendOrder - action %d is not one of the library's", action);
    return 0;
  }
  const HWND owner = pOwner ? pOwner->GetSafeHwnd() : NULL;
  // Sent, not posted, so the owner has dealt with the order before the next step. The window is
  // tested each time because it can be closed while messages are dispatched. The index is the
  // order's place in the caller's array.
  auto tell = [&](int index, COrder& o) {
    if (owner && ::IsWindow(owner))
      ::SendMessageA(owner, WM_DEAL_ORDER_ANSWER, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&o));
  };
  // Marks the order, logs and shows the reason, then tells the owner, so a refused order is
  // answered like a sent one.
  auto refuse = [&](int index, COrder& o, const CString& why) {
    o.m_nState = ORDER_STATE_REFUSED;
    o.m_strErrMsg = why;
    Log()(32).Write("CDealMgr::SendOrder - %s %s refused: %s", (LPCSTR)o.m_strSymbolID, (LPCSTR)o.m_strOrderNo,
                    (LPCSTR)why);
    zephShowMessageStr(owner, TradeText(52708) + o.FormatSymbolString() + ": " + why, MB_OK | MB_ICONEXCLAMATION);
    tell(index, o);
  };

  // The checks first: only orders that pass are confirmed and sent.
  std::vector<int> ready;
  // ready keeps indexes into orders and not pointers, so that tell can report the caller's own
  // positions. Null entries are passed over without an answer.
  for (int i = 0; i < static_cast<int>(orders.GetSize()); ++i) {
    COrder* o = orders[i];
    if (!o) continue;
    if (action == AUTH_OPTION::DEAL_ACT_NEW) o->ResetNewOrderResData();  // a change keeps its order number
    int check = ORDER_CHECK_OK;
    if (action == AUTH_OPTION::DEAL_ACT_NEW) {
      CStockKey* key = StockMgr()->AddPoolStockKey(o->m_strSymbolID);
      check = ProxyTradeType(o->m_nTradeType) < 0 ? ORDER_CHECK_NOT_SUPPORTED : o->IsValid(key);
      if (key && o->m_strSymbolName.IsEmpty()) key->GetName(o->m_strSymbolName);  // for the rows shown
      // Gives back the pool key taken above; key must not be used past this line.
      if (key) StockMgr()->DelPoolStockKey(o->m_strSymbolID);
      // Bit 8 is read only when GetOrderTDate gave TRUE, since after FALSE it may be left from an
      // earlier check.
      if (check == ORDER_CHECK_OK && GetOrderTDate(*o) && (o->m_nFlag & 8)) check = ORDER_CHECK_CLOSED;
      // The product lists apply to deal kinds 0 and 5; an empty reason lets the order pass.
      if (check == ORDER_CHECK_OK && (o->m_nDealKind == 0 || o->m_nDealKind == 5)) {
        const CString why = m_tradeSetting.m_pSafeSetting->CheckProduct(o->m_strSymbolID);
        if (!why.IsEmpty()) {
          refuse(i, *o, why);
          continue;
        }
      }
    } else if (o->m_strTSID.IsEmpty()) {
      check = ORDER_CHECK_NO_SERVICE;
    } else if (o->m_strOrderNo.IsEmpty()) {
      check = ORDER_CHECK_NO_ORDER_NO;
    }
    if (check != ORDER_CHECK_OK) {
      refuse(i, *o, COrderUtil::OrderCheckErrorString(check, "", 999));
      continue;
    }
    ready.push_back(i);
  }
  if (ready.empty()) return 0;

  if (!option.bSkipConfirm) {
    std::vector<COrder*> shown;
    // One dialog covers the whole batch, so the user confirms or drops these orders together.
    for (int i : ready) shown.push_back(orders[i]);
    CDealConfirmDlg dlg(shown.data(), static_cast<int>(shown.size()), action, pOwner);
    const INT_PTR answer = dlg.DoModal();
    // An answer other than OK sends nothing, and the orders that passed the checks are not marked
    // refused.
    if (answer != IDOK) {
      Log()(64).Write("CDealMgr::SendOrder - %d order(s) not confirmed (%d)", static_cast<int>(shown.size()),
                      static_cast<int>(answer));
      return 0;
    }
  }

  int sent = 0;
  for (int i : ready) {
    COrder& o = *orders[i];
    CString why;
    // The order number is kept for a change or cancel whose answer is a refusal.
    const CString number = o.m_strOrderNo;
    if (SendOne(o, action, why)) {
      ++sent;
      Log()(64).Write("CDealMgr::SendOrder - %s sent as %s", (LPCSTR)o.m_strSymbolID, (LPCSTR)o.m_strOrderNo);
      tell(i, o);
    } else {
      // The answer may have emptied the number; putting it back keeps the refused change tied to
      // its order.
      if (o.m_strOrderNo.IsEmpty()) o.m_strOrderNo = number;
      refuse(i, o, why);
    }
  }
  if (pSent) *pSent = sent;
  return sent > 0 ? 1 : 0;
}

// --- trade23 ---
int CDealMgr::GetTradeBarType(LPCSTR lpszTSID) {
  QUILLP_TSFACTS facts{};
  return lpszTSID && *lpszTSID && QuillPGetTSFacts(lpszTSID, &facts) ? facts.nTradeBarType : 0;
}

CString CDealMgr::GetTradeExe(LPCSTR) { return CString(); }

unsigned CDealMgr::DealKindSupportBits(int nDealKind) {
  // Indexed by deal kind; kind 6 shares bit 0x2 with kind 1, so a service that supports one
  // supports the other. Kinds outside the table give 0.
  static const unsigned bits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x2};
  return nDealKind >= 0 && nDealKind <= 6 ? bits[nDealKind] : 0;
}

BOOL CDealMgr::IsSupportedTradeSymbolType(LPCSTR lpszTSID, int nSymbolType) {
  // A future stands for its outright contracts (sub-type 2).
  const unsigned need = DealKindSupportBits(COrderUtil::GetDealKind(nSymbolType, nSymbolType == 6 ? 2 : 0));
  // A symbol type without a bit is refused first; otherwise the service must have that bit.
  return need && (QuillGetTSServiceType(lpszTSID) & need) != 0;
}

int CDealMgr::GetCreditType() {
  CTradeServiceZepht* s = GetTradeService(NULL);
  int type = 0;
  for (int i = 0; s && i < s->GetAccountCount(); ++i) type |= s->GetAccount(i)->nCreditType;
  return type;
}
// --- end trade23 ---

BOOL CDealMgr::GetTradeBarSeq(LPCSTR lpszTSID, CArray<int, int>& arrKinds) {
  // Reads a comma-separated list in its own order and drops entries that are not whole numbers
  // from 0 to 7: "2, 5x, 9, 0" gives 2 and 0. FALSE when nothing usable is left.
  arrKinds.RemoveAll();
  CString text;
  if (!lpszTSID || !*lpszTSID || !GetConfigExtraXml(lpszTSID, "TradeBarSeq", text)) return FALSE;
  int start = 0;
  for (CString item = text.Tokenize(",", start); start >= 0; item = text.Tokenize(",", start)) {
    item.Trim();
    char* end = nullptr;
    const long kind = std::strtol(item, &end, 10);
    if (!item.IsEmpty() && end && !*end && kind >= 0 && kind <= 7) arrKinds.Add(static_cast<int>(kind));
  }
  return arrKinds.GetSize() > 0;
}

BOOL CDealMgr::ShowTT11Hint(CWnd*, LPCSTR lpszCaller) {
  // Logs on the first call only. The answer is FALSE each time, as no hint is shown.
  if (!m_bTT11Hinted) Log()(64).Write("CDealMgr::ShowTT11Hint - %s: the service gives no hint", lpszCaller ? lpszCaller : "");
  m_bTT11Hinted = TRUE;
  return FALSE;
}
