/*
 * Receives the notifications of the quote, data, message, order-routing and trade services as
 * window messages, updates the program's data from them and passes them on to the registered
 * windows. Most updating is done before SendNotifyWndMsg, so that the windows find the new state
 * when they are told; the trading login also has steps after that pass. Work outside this class
 * goes through one shared set of hooks, which are tested before they are called because they may
 * be unset. CreateWnd has to succeed before any message can arrive, and it also makes this object
 * known to the check-item lists and the trade utilities.
 */
#include "StockMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "AutoPlayList.h"
#include "KorrProxy.h"
#include "MsgSymbolLines.h"
#include "NewsCage.h"
#include "OrloProxy.h"
#include "QuillProxy2.h"
#include "StockList.h"
#include "StrategyStore.h"
#include "ServerGroupChangeSvc.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "ZephLog.h"
#include "ZephSymbolListMgr.h"
#include "ZephTitleMgr.h"
#include "zephStock.h"

#ifndef WM_MSG_NOTIFY
#define WM_MSG_NOTIFY (WM_USER + 120)
#endif
#ifndef WM_TRADE_MSG_NOTIFY
#define WM_TRADE_MSG_NOTIFY (WM_USER + 140)
#endif

CStockMgr* g_pStockMgr = nullptr;

namespace {
BOOL g_bTradeLoginEdition = FALSE;
CString g_strKorrAddress;
CString g_strKorrSecond;

// The static inside the function is built at its first use, so callers do not depend on the order
// in which globals are initialised.
StockMgrHooks& Hooks() {
  static StockMgrHooks hooks;
  return hooks;
}

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// Records are the sender's bytes: read fields by offset, never by cast.
int16_t I16(const void* p, size_t at) {
  // Copying the bytes works at any offset, while reading through a cast pointer would need an
  // address aligned for the type.
  int16_t v;
  std::memcpy(&v, static_cast<const BYTE*>(p) + at, sizeof v);
  return v;
}
int32_t I32(const void* p, size_t at) {
  int32_t v;
  std::memcpy(&v, static_cast<const BYTE*>(p) + at, sizeof v);
  return v;
}
// Reads at most n bytes and stops at the first zero, so a field filled to its end needs no
// terminator.
CString Text(const void* p, size_t at, size_t n) {
  const char* s = static_cast<const char*>(p) + at;
  return CString(s, static_cast<int>(strnlen(s, n)));
}

}  // namespace

BOOL IsTradeLoginEdition() { return g_bTradeLoginEdition; }
void SetTradeLoginEdition(BOOL bTradeLogin) { g_bTradeLoginEdition = bTradeLogin; }

// Both texts are handed out in either case; the result tells only whether the first one is set.
BOOL GetCurrentKorrAddress(CString& strAddress, CString& strSecond) {
  strAddress = g_strKorrAddress;
  strSecond = g_strKorrSecond;
  return !strAddress.IsEmpty();
}

void SetCurrentKorrAddress(LPCSTR lpszAddress, LPCSTR lpszSecond) {
  g_strKorrAddress = lpszAddress ? lpszAddress : "";
  g_strKorrSecond = lpszSecond ? lpszSecond : "";
}

BEGIN_MESSAGE_MAP(CStockMgr, CWnd)
ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_MSG_NOTIFY, OnMsgNotify)
ON_MESSAGE(WM_ORLO_NOTIFY, OnOrloNotify)
ON_MESSAGE(WM_TRADE_MSG_NOTIFY, OnTradeMsgNotify)
END_MESSAGE_MAP()

void CStockMgr::SetHooks(StockMgrHooks hooks) { Hooks() = std::move(hooks); }
const StockMgrHooks& CStockMgr::GetHooks() { return Hooks(); }

namespace {
// The manager the trade utilities were given, so that only it takes itself back.
CStockMgr* g_pTradeUtilStockMgr = nullptr;
}  // namespace

// Members are built in the order of their declaration, not of this list, so m_pStrategyStore must
// stay declared before m_pStrategyStoreURL, which is made from it.
CStockMgr::CStockMgr()
    : m_pStoreBrokerInfo(std::make_shared<CStrategyStoreBrokerInfo>()),
      m_pStrategyStore(std::make_shared<CStrategyStore>()),
      m_pStrategyStoreURL(std::make_shared<CLumoStrategyStoreURL>(m_pStrategyStore)) {
  m_notifyWnds.reserve(32);
}

CStockMgr::~CStockMgr() {
  // Each of the three registrations is taken back only while it still names this object, so the
  // end of one manager does not remove another that was registered later.
  if (g_pStockMgr == this) g_pStockMgr = nullptr;
  if (CCheckItemList::GetStockMgr() == this) CCheckItemList::SetStockMgr(nullptr);
  if (g_pTradeUtilStockMgr == this) {
    CTradeUtil::SetStockMgr(nullptr);
    g_pTradeUtilStockMgr = nullptr;
  }
  // The window is destroyed while the members still exist; left to the base class destructor, it
  // would go after they are gone.
  if (m_hWnd) DestroyWindow();
}

BOOL CStockMgr::CreateWnd(CWnd* pParent, UINT nID) {
  // A second call with a live window succeeds without looking at the parent or the id.
  if (m_hWnd && ::IsWindow(m_hWnd)) return TRUE;
  // Without a parent the window is message-only: it is never shown and gets no broadcasts, but
  // receives what is sent or posted to it.
  HWND hParent = pParent ? pParent->GetSafeHwnd() : HWND_MESSAGE;
  if (pParent && !::IsWindow(hParent)) {
    Log()(8).Write("CStockMgr::CreateWnd - the parent is no window");
    return FALSE;
  }
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!cls || !CreateEx(0, cls, NULL, WS_CHILD, 0, 0, 0, 0, hParent, (HMENU)(UINT_PTR)nID)) {
    Log()(8).Write("CStockMgr::CreateWnd - the window was not created (%lu)", (unsigned long)::GetLastError());
    return FALSE;
  }
  // The check-item lists and the trade utilities (symbol texts, typed symbols) ask it.
  CCheckItemList::SetStockMgr(this);
  CTradeUtil::SetStockMgr(this);
  g_pTradeUtilStockMgr = this;
  return TRUE;
}

// ---- registration and sending

int CStockMgr::AddNotifyWnd(HWND hWnd) {
  // A window already listed is refused with 0, so it stands in the list once, is told once in a
  // pass and needs one removal.
  if (std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd) != m_notifyWnds.end()) return 0;
  m_notifyWnds.push_back(hWnd);
  return 1;
}

int CStockMgr::RemoveNotifyWnd(HWND hWnd) {
  auto it = std::find(m_notifyWnds.begin(), m_notifyWnds.end(), hWnd);
  if (it == m_notifyWnds.end()) return 0;
  m_notifyWnds.erase(it);
  // Tells a pass under way that its copy may name windows that are no longer listed.
  m_nRemovals++;
  return 1;
}

// A pass sends to the windows listed when it began: one registered during
// the pass hears the next notification, one removed during it (by itself
// or another) is not sent to after its removal.
LRESULT CStockMgr::SendNotifyWndMsg(UINT nMessage, WPARAM wKind, LPARAM lRecord) {
  const DWORD start = ::GetTickCount();
  constexpr size_t kInline = 32;
  // The pass walks a copy, because a window may register or leave while it handles the message,
  // and that would shift or move the entries of m_notifyWnds. Up to 32 handles fit on the stack,
  // so the heap is needed only for a longer list.
  HWND inlineCopy[kInline];
  std::vector<HWND> heapCopy;
  const size_t n = m_notifyWnds.size();
  HWND* copy = inlineCopy;
  if (n > kInline) {
    heapCopy = m_notifyWnds;
    copy = heapCopy.data();
  } else if (n) {
    std::memcpy(inlineCopy, m_notifyWnds.data(), n * sizeof(HWND));
  }
  const unsigned removals = m_nRemovals;
  for (size_t i = 0; i < n; i++) {
    const HWND h = copy[i];
    if (!h) continue;
    // The list is searched only when something was removed since the pass began; until then each
    // copied handle is known to be listed. A window that left and registered again during the pass
    // is found here and still told.
    if (m_nRemovals != removals && std::find(m_notifyWnds.begin(), m_notifyWnds.end(), h) == m_notifyWnds.end())
      continue;
    // SendMessage returns only after the window has handled the message, so the record must stay
    // valid until the pass ends, and a slow window adds to the time measured below.
    if (::IsWindow(h)) ::SendMessageA(h, nMessage, wKind, lRecord);
  }
  if (wKind == 31 && lRecord)
    Log()(64).Write("$VeltS_TradeInfoChange: ExchID = %d", (int)I16(reinterpret_cast<const void*>(lRecord), 0));
  // Only quote records go to the quote cache: the other services' records
  // (a message service's sensor text, its kind-1 record) are not its to read.
  if (nMessage == WM_DATA_NOTIFY)
    zephStockVeltSDataNotify(m_hWnd, static_cast<int>(wKind), reinterpret_cast<const void*>(lRecord));
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  const DWORD elapsed = ::GetTickCount() - start;
  if (elapsed > kSlowPassMs)
    Log()(8).Write("CStockMgr::SendNotifyWndMsg over elapse error ! elapse = [%d]millisecs message=[%d:%d]",
                   (int)elapsed, (int)nMessage, (int)wKind);
  return 1;
}

// ---- quote notifications (1124)

LRESULT CStockMgr::OnDataNotify(WPARAM wKind, LPARAM lRecord) {
  const int kind = static_cast<int>(wKind);
  const void* rec = reinterpret_cast<const void*>(lRecord);
  const StockMgrHooks& h = Hooks();
  switch (kind) {
    case 1:
      if (rec) {
        if (m_pSymbolTableMgr) m_pSymbolTableMgr->RebuildSymbolTable("", I16(rec, 0));
        CStockKey::SetExchInfo();
      }
      break;
    case 2: {
      if (!rec) break;
      // The count is at 0, the ids start at 4, the exchange is a 16-bit number at 196 and the type
      // of change is at 200.
      const int count = I32(rec, 0), exch = I16(rec, 196), type = I32(rec, 200);
      const char* ids = static_cast<const char*>(rec) + 4;
      if (h.exchSymbolListChange) h.exchSymbolListChange(count, ids, exch, type);
      if (count != 0 && h.symbolTableChange) {
        // Types 0 and 3 are updates, 1 adds, and any other value is handled as a removal. A count
        // of 0 reaches the first hook but not this one.
        const int op = type == 0 || type == 3 ? StockMgrHooks::kSymbolsUpdate
                       : type == 1            ? StockMgrHooks::kSymbolsAdd
                                              : StockMgrHooks::kSymbolsRemove;
        h.symbolTableChange(op, exch, ids, count);
      }
      break;
    }
    case 11:
      if (!rec) break;
      // KorrCall follows only when the hook reports that the stored colours were applied.
      if (I16(rec, 0) == 6 && h.applyStoredColours && h.applyStoredColours()) KorrCall("", -1, 24, "");
      break;
    case 12:
    case 16:
    case 17:
    case 18:
    case 19:
    case 23:
      if (kind == 12 && m_pSymbolTableMgr) m_pSymbolTableMgr->RebuildSymbolTable("", -1);
      // Before the start's load of the providers that load comes first (a reload is it).
      if (StartNewsProviders() && kind == 12) break;
      // Without a cage, or when the cage answers with false, the notification ends here and the
      // registered windows are not told.
      if (!m_pNewsCage || !m_pNewsCage->OnNewsNotify(kind, rec)) return 0;
      break;
    case 13:
      if (rec && h.groupChange) h.groupChange(I16(rec, 0), nullptr);
      break;
    case 14:
      // Kind 14 is kind 13 with a text: it begins after the two-byte number, hence the size less
      // 2.
      if (rec && h.groupChange) h.groupChange(I16(rec, 0), Text(rec, 2, kVeltNotifySize - 2));
      break;
    case 15:
      CStockAttr::SetSpreadInfo();
      break;
    case 38:
      OnServerTime();
      break;
    case 48:
      if (rec && h.symbolAlertValue) h.symbolAlertValue(I16(rec, 0));
      break;
    default:
      break;
  }
  // A null record skips the work of kinds such as 1, 2 or 11, but the notification still goes to
  // the windows, as do kinds without a case.
  return SendNotifyWndMsg(WM_DATA_NOTIFY, wKind, lRecord);
}

void CStockMgr::OnServerTime() {
  SYSTEMTIME st{};
  if (!Hooks().serverTime || !Hooks().serverTime(st)) return;  // no frame manager
  // Date and time are packed as decimal digits: 9:30:05 becomes 9 * 10000 + 30 * 100 + 5 = 93005.
  const int date = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
  const int time = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
  KORR_ORLOINFO info{};
  // Only the success of this query matters here, so both of its buffers are given back at once.
  // Order routing gets the time only when the query succeeds, QuillSetServerTime in either case.
  const BOOL routing = KorrGetOrloInfo(&info);
  KorrFreeBuffer(info.pszIds);
  KorrFreeBuffer(info.pItems);
  if (routing) OrloSetServerTime(date, time);
  QuillSetServerTime(date, time);
}

// ---- data-service notifications (1134)

LRESULT CStockMgr::OnServiceNotify(WPARAM wKind, LPARAM lRecord) {
  const int kind = static_cast<int>(wKind);
  const BYTE* rec = reinterpret_cast<const BYTE*>(lRecord);
  switch (kind) {
    case 0:
      if (!rec) break;
      if (I32(rec, 0) == 0) {
        OnLoginCompleted();
      } else if (I32(rec, 0) == 999) {
        // The hook runs before the groups are reset, so the service hosts can still be read from
        // within it.
        if (Hooks().loginEnded) Hooks().loginEnded(m_strUserFolder);
        CServerGroupChangeSvc::Instance().Reset();
      }
      break;
    case 3:
      if (rec) OnTypedServiceRecord(rec);
      break;
    case 8:
      // OnTradeLogin makes the pass itself; falling through to the one below would tell the
      // windows twice.
      return OnTradeLogin(wKind, lRecord);
    case 9:
      if (rec && m_pSymbolListMgr)
        m_pSymbolListMgr->UpDataTSAccHodling(Text(rec, 0, 32), Text(rec, 32, 32), I32(rec, 64));
      break;
    default:
      break;
  }
  return SendNotifyWndMsg(WM_SERVICE_NOTIFY, wKind, lRecord);
}

void CStockMgr::OnTypedServiceRecord(const BYTE* rec) {
  const StockMgrHooks& h = Hooks();
  const int type = I32(rec, 72);
  // The value takes up the rest of the record after the type at 72, up to its first zero byte.
  const CString value = Text(rec, 76, sizeof(KORR_NOTIFY) - 76);
  switch (type) {
    case 4:
      if (m_pSymbolListMgr) m_pSymbolListMgr->UpdateZephSymbolList();
      break;
    case 5:
      if (m_pTitleMgr) m_pTitleMgr->Update();
      break;
    case 12:
      if (h.reloadSysParam) h.reloadSysParam();
      break;
    case 13:
      if (h.reloadPageNo) h.reloadPageNo();
      break;
    case 14:
      if (h.reloadDefXml) h.reloadDefXml();
      break;
    case 18:
      // atoi gives 0 for a text that is no number, so such a value is passed over. The service
      // hosts are reloaded before the two hooks run, so the hooks already find those of the new
      // login.
      if (atoi(value) == 2) {
        CServerGroupChangeSvc::Instance().Reload();
        if (h.reloadExchangeAuth) h.reloadExchangeAuth();
        if (h.rebuildRecentItems) h.rebuildRecentItems();
      }
      break;
    case 19:
      if (!value.IsEmpty() && h.appId && h.reloadConfigMaps) {
        const int comma = value.Find(',');
        // Only the part before the first comma is compared, or the whole value when there is none:
        // "X,5" reloads the maps in the program whose id is "X".
        if ((comma < 0 ? value : value.Left(comma)) == h.appId()) h.reloadConfigMaps();
      }
      break;
    case 20: {
      // The hook comes before the state is queried; the default exchanges are then reloaded only
      // for state 2.
      if (h.reloadAppInitState) h.reloadAppInitState();
      int state = 0;
      if (KorrGetAppInitState(&state) && state == 2 && m_pSymbolListMgr) m_pSymbolListMgr->ReLoadDefaultExch(0);
      break;
    }
    default:
      break;
  }
}

// The trading login: the trading library is brought up to date around the
// one pass of the notification.
LRESULT CStockMgr::OnTradeLogin(WPARAM wKind, LPARAM lRecord) {
  const BYTE* rec = reinterpret_cast<const BYTE*>(lRecord);
  if (!rec) return SendNotifyWndMsg(WM_SERVICE_NOTIFY, wKind, lRecord);
  const StockMgrHooks& h = Hooks();
  const CString account = Text(rec, 0, 32);
  if (m_pSymbolListMgr) m_pSymbolListMgr->UpdateTSLogin(account);
  // For 0 the group accounts are loaded before the pass and the account is updated, with 1, after
  // it. For any other value the account is updated with 0 first, and the group accounts and the
  // trade settings are loaded before the windows are told, so they can already use them; the
  // active trade service is taken last.
  if (I32(rec, 32) == 0) {
    if (h.loadGroupAccount) h.loadGroupAccount(0, "");
    SendNotifyWndMsg(WM_SERVICE_NOTIFY, wKind, lRecord);
    if (h.updateAccount) h.updateAccount(account, 1);
  } else {
    if (h.updateAccount) h.updateAccount(account, 0);
    if (h.loadGroupAccount) h.loadGroupAccount(1, h.loginUserId ? (LPCSTR)h.loginUserId() : "");
    if (h.loadTradeSetting) h.loadTradeSetting(m_strUserFolder);
    SendNotifyWndMsg(WM_SERVICE_NOTIFY, wKind, lRecord);
    if (h.takeActiveTradeService) h.takeActiveTradeService();
  }
  return 1;
}

// ---- message-service, order-routing and trade-message notifications

LRESULT CStockMgr::OnMsgNotify(WPARAM wKind, LPARAM lRecord) {
  // Kind 2 carries the subscription: its new rows may hold an
  // order-routing answer's ready notice ("12" and the request's id).
  const auto* set = reinterpret_cast<const CMsgSymbolLines*>(lRecord);
  if (wKind == 2 && set) {
    // The range is kept within the rows that exist: a first row of -1 becomes 0, and with 5 rows a
    // start of 3 and a count of 10 stop after row 4.
    const int first = std::max(set->nFirstChanged, 0);
    const int last = std::min(first + set->nChangedCount, static_cast<int>(set->rows.size()));
    for (int i = first; i < last; i++) {
      const CString& text = set->rows[static_cast<size_t>(i)];
      if (text.GetLength() < 2 || text[0] != '1' || text[1] != '2') continue;
      OrloParamAsyncTDFReady ready{};
      std::strncpy(ready.szID, (LPCSTR)text + 2, 16);
      // A notice that order routing accepts is used up here, and the windows are not told of this
      // notification.
      if (OrloAsyncTDFReady(&ready)) return 1;
    }
  }
  return SendNotifyWndMsg(WM_MSG_NOTIFY, wKind, lRecord);
}

LRESULT CStockMgr::OnOrloNotify(WPARAM wKind, LPARAM lRecord) {
  return SendNotifyWndMsg(WM_ORLO_NOTIFY, wKind, lRecord);
}

LRESULT CStockMgr::OnTradeMsgNotify(WPARAM wKind, LPARAM lRecord) {
  return SendNotifyWndMsg(WM_TRADE_MSG_NOTIFY, wKind, lRecord);
}


// ---- login data

CString CStockMgr::GetHtmlServer() const {
  // Nothing is given out while not logged in, even when m_strHtmlServer is set; once logged in,
  // that text comes before the login's host.
  if (!KorrIsLogin()) return CString();
  if (!m_strHtmlServer.IsEmpty()) return m_strHtmlServer;
  char host[260] = {0};
  KorrGetHtmlHost(host);
  host[sizeof(host) - 1] = 0;
  return host;
}

// This setter and the three after it take over the pointer: the caller must not delete the object
// afterwards, nor hand in the one already held. Null empties the slot, which the notification
// handlers test before use.
void CStockMgr::SetSymbolListMgr(CZephSymbolListMgr* pMgr) { m_pSymbolListMgr.reset(pMgr); }
void CStockMgr::SetSymbolTableMgr(CSymbolTableMgr* pMgr) { m_pSymbolTableMgr.reset(pMgr); }
void CStockMgr::SetTitleMgr(CZephTitleMgr* pMgr) { m_pTitleMgr.reset(pMgr); }
void CStockMgr::SetNewsCage(CNewsCage* pCage) {
  m_pNewsCage.reset(pCage);
  m_bNewsPending = FALSE;  // a cage given is loaded by its giver
  // The callback keeps a bare pointer to this manager, so the cage must not ask for related
  // symbols after the manager is gone.
  if (pCage) pCage->SetRelatedSource([this](LPCSTR id, CStringArray& out) { return GetRelatedSymbolIDs(id, 5, out); });
}
