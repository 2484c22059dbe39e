/*
 * Keeps price alerts by symbol, watches the quotes of those still armed and turns a crossing into
 * a fired record. A change to the alerts renews the quote subscription and is then broadcast; a
 * quote notice leads from OnVeltSDataNotify through the last-trade snapshot to OnTrade, which
 * marks the alert fired and hands its record to the store. AlertWLock guards the alert and fired
 * maps, a second mutex the subscription handle. Init has to succeed before notices are handled or
 * orders queued, and queued orders are raised from AlertIdleProc.
 */
#include "ZephAlertMgr.h"

#include "KorrProxy.h"
#include "LumoSymbolAlertData.h"
#include "VeltProxy.h"
#include "ZephLog.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// One pointer for the whole process, shared by whatever engine objects exist.
void (*g_fnChangeNotifier)() = nullptr;

void NotifyAlertChange() {
  if (g_fnChangeNotifier) g_fnChangeNotifier();
  else KorrCall("", -1, 36, "");
}

// A price text the user may give: a finite, positive decimal number and nothing else.
BOOL IsPriceText(LPCSTR psz) {
  if (!psz || !*psz) return FALSE;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(psz, &end);
  // The end test refuses "12x", errno refuses "1e999", and the finite test refuses "inf", which
  // strtod itself accepts.
  return errno == 0 && end && !*end && std::isfinite(v) && v > 0;
}

// The texts of a fired price alert: its source's name and the two conditions.
constexpr UINT kIdsPriceSource = 64126, kIdsCrossedUp = 64137, kIdsCrossedDown = 64138;

long long Scale(int nDecimals) {
  long long scale = 1;
  // Two decimals give 100. The power stops at 10^12, and a negative count gives 1.
  for (int i = 0; i < nDecimals && i < 12; i++) scale *= 10;
  return scale;
}

// The alert's price in the trade's units; kNoPrice for a text that is none.
long long PriceUnits(const CString& text, int nDecimals) {
  if (!IsPriceText(text)) return CZephAlertItem::kNoPrice;
  // "101.5" with 2 decimals gives 10150. Rounding matters: 1.15 times 100 falls just under 115 in
  // binary and would be cut to 114.
  return std::llround(std::strtod(text, nullptr) * static_cast<double>(Scale(nDecimals)));
}

// The last trade of a symbol from the quote service's snapshot; FALSE without one.
BOOL ReadLastTrade(const std::string& id, LPCSTR lpszAppID, CZephAlertTrade& trade, int* pTradeCount) {
  // The first fifteen fields of a snapshot reach the day volume (52).
  constexpr int kFields = 15;
  // The block goes both ways: the symbol id and the field count are filled in here, and the
  // service writes the attributes and then 8 bytes per field, a field number followed by its
  // value.
  unsigned char buffer[kVeltQuoteIdLen + sizeof(VeltQuoteAttr) + kFields * 8] = {};
  std::memcpy(buffer, id.c_str(), std::min(id.size(), static_cast<size_t>(kVeltQuoteIdLen)));
  auto* attr = reinterpret_cast<VeltQuoteAttr*>(buffer + kVeltQuoteIdLen);
  attr->fieldCount = kFields;
  if (!VeltGetQuote(buffer, sizeof buffer, 1, lpszAppID)) return FALSE;
  // Reset only after the snapshot has come, so a failed call leaves the caller's trade as it was.
  trade = CZephAlertTrade();
  trade.strSymbol = id.c_str();
  trade.nDecimals = attr->decimals;
  *pTradeCount = attr->tradeCount;
  const unsigned char* data = buffer + kVeltQuoteIdLen + sizeof(VeltQuoteAttr);
  for (int k = 0; k < kFields; k++) {
    int32_t pair[2];
    std::memcpy(pair, data + 8 * k, sizeof pair);
    const int32_t v = pair[1];
    // Such a field is passed over and the trade keeps its default: 0 for a price or the time, -1
    // for a volume.
    if (v == INT32_MIN) continue;
    switch (pair[0]) {
      case 6: trade.nReference = v; break;
      case 10: trade.nLimitUp = v; break;
      case 11: trade.nLimitDown = v; break;
      // Seconds of the day become HHMMSS: 34215 is 9 hours, 30 minutes and 15 seconds, so 93015.
      case 47: trade.nTime = v / 3600 * 10000 + v / 60 % 60 * 100 + v % 60; break;
      case 48: trade.nPrice = v; break;
      case 51: trade.nTradeVolume = v; break;
      case 52: trade.nDayVolume = v; break;
      default: break;
    }
  }
  // A symbol without a trade price yet counts as no trade, although the other fields have been
  // filled in.
  return trade.nPrice > 0;
}

// The store's record of a price alert that fired.
std::shared_ptr<StrategyStoreData> FiredRecord(const CZephAlertTrade& t, const CString& strValue, int nKind) {
  auto r = std::make_shared<StrategyStoreData>();
  const double scale = static_cast<double>(Scale(t.nDecimals));
  // A market price of 0 means none and must not show up in the record as a real price.
  const auto price = [&](int v) { return v ? v / scale : StrategyStoreData::kNoValue; };
  r->strSymbol = t.strSymbol;
  r->nTime[0] = r->nTriggerTime[0] = t.nTime;
  r->dPrice = t.nPrice / scale;
  r->dPreClose = price(t.nReference);
  r->dUpLimit = price(t.nLimitUp);
  r->dDownLimit = price(t.nLimitDown);
  // Volumes use -1 for none, so a volume of 0 is kept as a real value.
  r->dTotalVol = t.nDayVolume >= 0 ? static_cast<double>(t.nDayVolume) : StrategyStoreData::kNoValue;
  r->dVol = r->dTradeVol = t.nTradeVolume >= 0 ? static_cast<double>(t.nTradeVolume) : StrategyStoreData::kNoValue;
  r->nKind = r->nColorState = nKind;
  CString format, shown;
  format.LoadString(nKind == 1 ? kIdsCrossedUp : kIdsCrossedDown);
  // The price is shown with the symbol's decimals: "101.5" with 2 becomes 101.50.
  shown.Format("%.*f", t.nDecimals, std::strtod(strValue, nullptr));
  // The loaded text serves as the format and gets one string argument, so it may hold one %s and
  // no other specifier. If it does not load, the bare price is used.
  r->strCondition.Format(format.IsEmpty() ? "%s" : static_cast<LPCSTR>(format), static_cast<LPCSTR>(shown));
  r->strMsg = r->strSensorName = r->strCondition;
  r->strSource.LoadString(kIdsPriceSource);
  r->strLabel = r->strSource;
  return r;
}

}  // namespace

void CZephAlertMgr::SetChangeNotifier(void (*fn)()) { g_fnChangeNotifier = fn; }

BOOL CZephAlertMgr::AddPriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice) {
  if (!lpszSymbolID || !*lpszSymbolID || !IsPriceText(lpszPrice)) return FALSE;
  // The side of the alert the price stands on now: the next trade past it fires.
  CZephAlertTrade now;
  int tradeCount = 0;
  // Read before the lock is taken, so the quote service is not called while the alert map is held.
  const BOOL known = ReadLastTrade(lpszSymbolID, m_strAppID, now, &tradeCount);
  {
    CAlertLockGuard guard(AlertWLock, true);
    // This makes the symbol's entry if there is none. It cannot stay empty: the refusal below
    // needs an alert already in it, and otherwise one is added.
    std::vector<CZephAlertItem>& items = AlertMap[lpszSymbolID];
    CZephAlertItem* same = nullptr;
    // Alerts are told apart by their text, not their value: "100" and "100.0" are two alerts.
    for (CZephAlertItem& it : items)
      if (it.nKind == CZephAlertItem::kPriceKind && it.strValue == lpszPrice) same = &it;
    if (same && same->nState != CZephAlertItem::kFiredState) return FALSE;
    if (!same) {
      // The pointer is taken after the vector has grown, since growing may move its items.
      items.emplace_back();
      same = &items.back();
      same->strValue = lpszPrice;
    }
    same->nState = CZephAlertItem::kActiveState;
    // Without a known price the first trade only sets the starting side and cannot fire.
    same->nLastPrice = known ? now.nPrice : CZephAlertItem::kNoPrice;
  }
  // Runs after the block has released the lock, because it takes the same lock for reading and
  // would otherwise wait for itself.
  UpdateQuoteWatch();
  NotifyAlertChange();
  return TRUE;
}

// Takes armed and fired alerts alike, but leaves the records in FiredMap, so a symbol that fired
// keeps its mark until ClearFiredAlerts.
BOOL CZephAlertMgr::RemovePriceAlert(LPCSTR lpszSymbolID, LPCSTR lpszPrice) {
  if (!lpszSymbolID || !*lpszSymbolID) return FALSE;
  size_t removed = 0;
  {
    CAlertLockGuard guard(AlertWLock, true);
    auto found = AlertMap.find(lpszSymbolID);
    if (found == AlertMap.end()) return FALSE;
    std::vector<CZephAlertItem>& items = found->second;
    const size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const CZephAlertItem& it) {
                                 return it.nKind == CZephAlertItem::kPriceKind &&
                                        (!lpszPrice || it.strValue == lpszPrice);
                               }),
                items.end());
    removed = before - items.size();
    // A symbol without alerts leaves the map, so OnVeltSDataNotify drops its notices before asking
    // for a snapshot.
    if (items.empty()) AlertMap.erase(found);
  }
  if (removed) {
    UpdateQuoteWatch();
    NotifyAlertChange();
  }
  return removed > 0;
}

void CZephAlertMgr::ClearFiredAlerts() {
  {
    CAlertLockGuard guard(AlertWLock, true);
    // With nothing to clear, the listeners are not told.
    if (FiredMap.empty()) return;
    FiredMap.clear();
  }
  NotifyAlertChange();
}

void CZephAlertMgr::CopyFiredAlerts(LPCSTR lpszSymbolID, std::vector<std::shared_ptr<StrategyStoreData>>* pOut) const {
  pOut->clear();
  if (!lpszSymbolID) return;
  auto found = FiredMap.find(lpszSymbolID);
  // The pointers are copied, so a caller's records live on after ClearFiredAlerts has emptied the
  // map.
  if (found != FiredMap.end()) *pOut = found->second;
}

void CZephAlertMgr::CopyPriceAlerts(LPCSTR lpszSymbolID, std::vector<CString>* pOut) const {
  pOut->clear();
  if (!lpszSymbolID) return;
  auto found = AlertMap.find(lpszSymbolID);
  if (found == AlertMap.end()) return;
  for (const CZephAlertItem& it : found->second)
    if (it.nKind == CZephAlertItem::kPriceKind && it.nState == CZephAlertItem::kActiveState && it.bEnabled)
      pOut->push_back(it.strValue);
}

CZephAlertMgr::CZephAlertMgr(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CZephAlertMgr::~CZephAlertMgr() = default;

BOOL CZephAlertMgr::Init(LPCSTR lpszDataFolder, LPCSTR lpszAppID, CWnd* pOwner, LPCSTR lpszSoundFolder) {
  // The checks come before the first assignment, so a failed call changes nothing. A null owner is
  // accepted; one that is given must have a live window.
  if (!lpszDataFolder || !*lpszDataFolder || !lpszSoundFolder || !*lpszSoundFolder) {
    Log()(8).Write("ZephAlert Init - a folder is missing");
    return FALSE;
  }
  if (pOwner && !::IsWindow(pOwner->GetSafeHwnd())) {
    Log()(8).Write("ZephAlert Init - the owner is no window");
    return FALSE;
  }
  m_strDataFolder = lpszDataFolder;
  m_strSoundFolder = lpszSoundFolder;
  m_strAppID = lpszAppID ? lpszAppID : "";
  m_pAlertOwner = pOwner;
  m_bStarted = TRUE;
  return TRUE;
}

void CZephAlertMgr::Fini() {
  // Turned off first, so later notices and idle calls return at once. Orders still waiting are
  // dropped without being raised, while AlertMap and FiredMap keep their contents.
  m_bStarted = FALSE;
  {
    std::lock_guard<std::mutex> g(m_quoteLock);
    if (m_nQuoteHandle) VeltRemoveQuote(m_nQuoteHandle, 1, 1);
    m_nQuoteHandle = 0;
  }
  m_tradeCounts.clear();
  m_conditions.clear();
  m_pending.clear();
  m_pAlertOwner = nullptr;
}

void CZephAlertMgr::UpdateQuoteWatch() {
  std::string ids;
  {
    CAlertLockGuard guard(AlertWLock, false);
    for (const auto& [id, items] : AlertMap)
      for (const CZephAlertItem& it : items)
        if (it.nKind == CZephAlertItem::kPriceKind && it.nState == CZephAlertItem::kActiveState) {
          // The service gets one comma-separated list, such as "A,B"; the break below keeps a
          // symbol with several armed alerts from being listed twice.
          ids += (ids.empty() ? "" : ",") + id;
          break;
        }
  }
  // The list is built and AlertWLock released before this mutex is taken, so the two are not held
  // together here.
  std::lock_guard<std::mutex> g(m_quoteLock);
  if (ids.empty()) {
    if (m_nQuoteHandle) VeltRemoveQuote(m_nQuoteHandle, 1, 1);
    m_nQuoteHandle = 0;
  } else if (!m_nQuoteHandle) {
    m_nQuoteHandle = VeltAddQuote(ids.c_str(), 1, 1);
  } else {
    VeltUpdateQuote(m_nQuoteHandle, ids.c_str(), 1, 1);
  }
}

LRESULT CZephAlertMgr::OnVeltSDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_bStarted) return 0;
  // Counts notices of any kind once started, including those ignored below.
  ++m_nNotifies;
  if ((wParam != VELTS_QUOTE && wParam != VELTS_TICK) || !lParam) return 0;
  // The record starts with a symbol id of up to 20 bytes that may fill its field; the extra byte
  // keeps it terminated.
  char id[21] = {};
  std::memcpy(id, reinterpret_cast<const char*>(lParam), 20);
  const std::string key = id;
  {
    // The lock covers only this lookup: OnTrade takes it for writing later, and it cannot be taken
    // twice by one thread.
    CAlertLockGuard guard(AlertWLock, false);
    auto found = AlertMap.find(key);
    if (found == AlertMap.end()) return 0;
  }
  CZephAlertTrade trade;
  int tradeCount = 0;
  if (!ReadLastTrade(key, m_strAppID, trade, &tradeCount)) return 0;
  // A book change is no trade: only a new trade count is looked at.
  auto seen = m_tradeCounts.find(key);
  // A symbol not seen before has no stored count, so its first notice goes through.
  if (seen != m_tradeCounts.end() && seen->second == tradeCount) return 0;
  m_tradeCounts[key] = tradeCount;
  OnTrade(trade);
  return 0;
}

int CZephAlertMgr::OnTrade(const CZephAlertTrade& trade) {
  if (trade.strSymbol.IsEmpty() || trade.nPrice <= 0) return 0;
  std::vector<std::pair<CString, int>> fired;
  {
    // Taken for writing even when nothing fires, since the last price of the alerts is updated.
    CAlertLockGuard guard(AlertWLock, true);
    auto found = AlertMap.find(static_cast<LPCSTR>(trade.strSymbol));
    if (found == AlertMap.end()) return 0;
    for (CZephAlertItem& it : found->second) {
      if (it.nKind != CZephAlertItem::kPriceKind || it.nState != CZephAlertItem::kActiveState || !it.bEnabled)
        continue;
      const long long at = PriceUnits(it.strValue, trade.nDecimals);
      const long long last = it.nLastPrice;
      // The old price is saved above before this line replaces it, because the crossing is judged
      // from both.
      it.nLastPrice = trade.nPrice;
      if (at == CZephAlertItem::kNoPrice || last == CZephAlertItem::kNoPrice) continue;
      // For an alert at 10000, a move from 9950 to 10000 gives 1 and one from 10050 to 9990 gives
      // 2. A last price of exactly 10000 gives 0, so the price has to leave the level and come
      // back.
      const int kind = last < at && trade.nPrice >= at ? 1 : last > at && trade.nPrice <= at ? 2 : 0;
      if (!kind) continue;
      it.nState = CZephAlertItem::kFiredState;
      // Text and direction are copied out, so that the records are built and the store called
      // without the lock.
      fired.emplace_back(it.strValue, kind);
    }
  }
  if (fired.empty()) return 0;
  ILumoSymbolAlertDataHandle* store = GetILumoSymbolAlertDataHandle();
  for (const auto& [value, kind] : fired) {
    Log()(64).Write("ZephAlert - [%s] price alert %s fired (%d) at %d", (LPCSTR)trade.strSymbol, (LPCSTR)value,
                    kind, trade.nPrice);
    std::shared_ptr<StrategyStoreData> record = FiredRecord(trade, value, kind);
    // The display text is made before the record enters FiredMap, where readers can already share
    // it.
    if (store) store->MakeDisplayText(*record);
    {
      CAlertLockGuard guard(AlertWLock, true);
      FiredMap[static_cast<LPCSTR>(trade.strSymbol)].push_back(record);
    }
    if (store) store->AddRecord(record);
  }
  // A fired alert's line goes from the charts until it is armed again.
  UpdateQuoteWatch();
  NotifyAlertChange();
  return static_cast<int>(fired.size());
}

BOOL CZephAlertMgr::FilterAlertMsg(MSG*) { return FALSE; }

void CZephAlertMgr::AlertIdleProc() {
  if (!m_bStarted || m_pending.empty()) return;
  std::vector<PendingOrder> pending;
  // The queue is emptied before the calls: an order queued from within OrderFromAlert waits for
  // the next idle time and does not disturb this loop.
  pending.swap(m_pending);
  for (const PendingOrder& p : pending) OrderFromAlert(p.key.c_str(), p.cPriceFlag, p.dPrice, p.nSide);
}

BOOL CZephAlertMgr::SetLumoAlertConditionInfo(LPCSTR lpszSymbolKey, LPCSTR lpszCondition) {
  if (!m_bStarted || !lpszSymbolKey || !*lpszSymbolKey) return FALSE;
  // The text is kept as given; the price check in OnTrade does not use it.
  if (!lpszCondition || !*lpszCondition) m_conditions.erase(lpszSymbolKey);
  else m_conditions[lpszSymbolKey] = lpszCondition;
  return TRUE;
}

void CZephAlertMgr::QueueAlertOrder(LPCSTR lpszSymbolKey, char cPriceFlag, double dPrice, int nSide) {
  // Before Init or after Fini an order is dropped silently.
  if (!m_bStarted || !lpszSymbolKey) return;
  m_pending.push_back(PendingOrder{lpszSymbolKey, cPriceFlag, dPrice, nSide});
}

BOOL CZephAlertMgr::AddAlertHistDlg(void* pOwner) {
  if (!pOwner) return FALSE;
  for (void* p : m_histOwners)
    if (p == pOwner) return FALSE;
  // The pointer serves only as an identity: it is compared, not used or owned.
  m_histOwners.push_back(pOwner);
  return TRUE;
}

BOOL CZephAlertMgr::RemoveAlertHistDlg(void* pOwner) {
  for (auto it = m_histOwners.begin(); it != m_histOwners.end(); ++it)
    if (*it == pOwner) {
      // Erasing makes the iterator invalid, so the function returns right after; AddAlertHistDlg
      // refuses repeats, so there is no second entry to find.
      m_histOwners.erase(it);
      return TRUE;
    }
  return FALSE;
}

BOOL CZephAlertMgr::GetNewStockKey() {
  m_bStockKey = TRUE;
  return TRUE;
}
