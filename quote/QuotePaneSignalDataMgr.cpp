/*
 * Keeps the latest alert text and colour of a symbol for the board to read, fed by the shared
 * CSignalCallBackDataAdapter. SetModeData copies the settings and subscribes to their alert lists;
 * OnSignalData then queues an accepted batch, and ProcessSignals filters, formats and stores it
 * before telling the notify target. Stored alerts sit in four expiry buckets, and a call of
 * PostExpire empties the one that is due. The data is split over several mutexes that are not
 * recursive; where they nest, m_lockD comes before m_lockB, and m_lockB before m_lockC and
 * m_lockSettings, an order new code must keep.
 */
#include "QuotePaneSignalDataMgr.h"

#include <VeltProxy.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include <cstdlib>

#include "IStockMgr.h"
#include "ModeData.h"
#include "PaneModeData.h"
#include "SymbolTableMgr.h"

namespace {

constexpr int kAlertCategory = 21;
// Written as a difference because 2147483648 does not fit a 32-bit long, so its negative cannot be
// spelled as one literal.
constexpr long kNoValue = -2147483647L - 1;
// Items of these lists must pass a threshold in FilterItems, and their names get the condition's
// number filled in; other lists skip both steps.
const char* const kBaseLists[] = {"AL000134.TW", "AL000057.HK", "AL000064.SH"};
const char* const kExcludedLists[] = {"AL000146.TW", "AL000147.TW", "AL000148.TW", "AL000149.TW",
                                      "AL000150.TW", "AL000151.TW", "AL000152.TW"};
const int kMarkets[] = {1, 7, 8, 9};

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CString LoadText(UINT nID) {
  CString s;
  s.LoadString(nID);
  return s;
}

// Turns a clock reading into seconds of the day: 93015 gives 9 * 3600 + 30 * 60 + 15 = 34215.
int ToSeconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }

// The first enabled condition of the market with values; null when none.
const CSignalCondition* ConditionOf(const std::vector<CSignalCondition>& conds, int nMarket) {
  // The result points into the vector passed in, so the caller must keep that vector alive while
  // using it.
  for (const CSignalCondition& c : conds)
    if (c.IsOn() && c.GetFirst() == nMarket && c.GetSecond() == 0 && !c.GetValues().empty()) return &c;
  return nullptr;
}

}  // namespace

// ---- expiry buckets

void CSignalExpiryBuckets::Add(const CString& strSymbol) {
  int index;
  {
    std::lock_guard<std::mutex> g(m_lockIndex);
    index = m_nIndex;
  }
  // The bucket just behind the next one due is the last to be emptied, so a symbol outlives three
  // calls of TakeNext and goes with the fourth: at index 2 it enters bucket 1, and the calls take
  // 2, 3, 0 and then 1. Erasing it from the others lets a new signal restart that time.
  const int before = index == 0 ? 3 : index - 1;
  std::lock_guard<std::mutex> g(m_lockSets);
  for (int i = 0; i < 4; i++)
    if (i != before) m_sets[i].erase(strSymbol);
  m_sets[before].insert(strSymbol);
}

void CSignalExpiryBuckets::TakeNext(std::set<CString>& out) {
  int index;
  {
    std::lock_guard<std::mutex> g(m_lockIndex);
    index = m_nIndex;
    m_nIndex = (m_nIndex + 1) % 4;
  }
  std::lock_guard<std::mutex> g(m_lockSets);
  // What out holds on entry lands in the bucket by the swap, so it must come in empty;
  // ExpireSignals clears its set first.
  out.swap(m_sets[index]);
}

void CSignalExpiryBuckets::Clear() {
  {
    std::lock_guard<std::mutex> g(m_lockIndex);
    m_nIndex = 0;
  }
  std::lock_guard<std::mutex> g(m_lockSets);
  for (auto& s : m_sets) s.clear();
}

// ---- the manager

CQuotePaneSignalDataMgr::CQuotePaneSignalDataMgr() {
  m_marketNames[1] = LoadText(47337);
  m_marketNames[7] = LoadText(47338);
  m_marketNames[8] = m_marketNames[9] = LoadText(47339);
  for (const char* id : kExcludedLists) m_excluded.insert(id);
  for (const char* id : kBaseLists) m_baseLists.insert(id);
  m_multipliers.reserve(17);
  IStockMgr* stocks = StockMgr();
  if (CZephSymbolListMgr* pMgr = stocks ? stocks->GetSymbolListMgr() : nullptr) {
    for (int market : kMarkets) {
      BaseAttr* p = nullptr;
      int n = 0;
      if (pMgr->GetBaseAttrs(market, kAlertCategory, p, n, 1) && p) m_baseAttrs.emplace_back(p, n);
    }
  }
  m_clock = [](int& nDate, int& nSeconds) {
    nDate = VeltGetServerDate();
    nSeconds = ToSeconds(VeltGetServerTime());
  };
  m_multiplierOf = [](LPCSTR id, long& out) -> BOOL {
    IStockMgr* s = StockMgr();
    CSymbolTableMgr* t = s ? s->GetSymbolTableMgr() : nullptr;
    return t && t->LookUpSymbolGetValue(186, id, "", out);
  };
}

CQuotePaneSignalDataMgr::~CQuotePaneSignalDataMgr() {
  // The order matters: the listener goes first so the adapter stops feeding the queue, the queue
  // is stopped because its jobs capture this, and the arrays are freed last because ColorOf reads
  // them.
  Detach();
  m_queue.Stop();
  for (auto& [p, n] : m_baseAttrs) delete[] p;
}

// Hands out a shared copy, so the caller can notify without holding the lock and the target stays
// alive even if Detach drops it meanwhile.
std::shared_ptr<IQuoteSignalNotify> CQuotePaneSignalDataMgr::Target() {
  std::lock_guard<std::mutex> g(m_lockTarget);
  return m_target;
}

BOOL CQuotePaneSignalDataMgr::SetNotifyTarget(std::shared_ptr<IQuoteSignalNotify> target) {
  {
    std::lock_guard<std::mutex> g(m_lockTarget);
    // Set before the listener is added, so that the first callback finds its target.
    m_target = std::move(target);
  }
  return CSignalCallBackDataAdapter::GetInstance()->AddListener(this) != 0;
}

BOOL CQuotePaneSignalDataMgr::SetModeData(const CQuoteModeData* pData) {
  if (!pData) return FALSE;
  {
    std::lock_guard<std::mutex> g(m_lockSettings);
    try {
      m_pData = std::make_unique<CQuoteModeData>(*pData);
    } catch (...) {
      // the old copy stays
    }
  }
  return Resubscribe();
}

void CQuotePaneSignalDataMgr::SetSymbolFilter(SymbolFilter fn) {
  std::lock_guard<std::mutex> g(m_lockFilter);
  m_filter = std::move(fn);
}

BOOL CQuotePaneSignalDataMgr::EnableMessages(BOOL bOn) {
  std::vector<CString> ids;
  std::set<CString> watched;
  {
    std::lock_guard<std::mutex> g(m_lockSettings);
    if (!m_pData || !m_pData->GetShowMessageField()) return FALSE;
    if (bOn) {
      const CStringArray& a = m_pData->GetCheckedAlertIDArray();
      for (int i = 0; i < a.GetSize(); i++) {
        ids.push_back(a[i]);
        watched.insert(a[i]);
      }
    }
  }
  if (!bOn) {
    Unsubscribe();
    ClearSignals();
    return TRUE;
  }
  return Subscribe(ids, watched);
}

void CQuotePaneSignalDataMgr::Detach() {
  CSignalCallBackDataAdapter::GetInstance()->RemoveListener(this);
  Unsubscribe();
  ClearSignals();
  std::lock_guard<std::mutex> g(m_lockTarget);
  m_target.reset();
}

// Drops the old subscription and its results before reading the new settings. With the message
// column off, nothing is subscribed and that counts as success.
BOOL CQuotePaneSignalDataMgr::Resubscribe() {
  Unsubscribe();
  ClearSignals();
  std::vector<CString> ids;
  std::set<CString> watched;
  {
    std::lock_guard<std::mutex> g(m_lockSettings);
    if (!m_pData) return FALSE;
    if (!m_pData->GetShowMessageField()) return TRUE;
    const CStringArray& a = m_pData->GetCheckedAlertIDArray();
    for (int i = 0; i < a.GetSize(); i++) {
      ids.push_back(a[i]);
      watched.insert(a[i]);
    }
  }
  Subscribe(ids, watched);
  return TRUE;
}

BOOL CQuotePaneSignalDataMgr::Subscribe(const std::vector<CString>& ids, const std::set<CString>& watched) {
  // A second call without Unsubscribe in between changes nothing and still returns TRUE, so new
  // lists need an Unsubscribe first.
  if (m_bSubscribed || ids.empty()) return TRUE;
  CSignalCallBackDataAdapter* a = CSignalCallBackDataAdapter::GetInstance();
  m_subscribedIDs = ids;
  {
    std::lock_guard<std::mutex> g(m_lockA);
    // Must be in place before the adapter is asked, since ProcessSignals discards lists not found
    // here.
    m_watched = watched;
  }
  a->SubscribeAlertIDs(ids, CString());
  m_bSubscribed = TRUE;
  return TRUE;
}

void CQuotePaneSignalDataMgr::Unsubscribe() {
  if (!m_bSubscribed || m_subscribedIDs.empty()) return;
  CSignalCallBackDataAdapter::GetInstance()->UnsubscribeAlertIDs(m_subscribedIDs);
  m_subscribedIDs.clear();
  m_bSubscribed = FALSE;
}

void CQuotePaneSignalDataMgr::ClearSignals() {
  // Stopped first, or a running job could fill the maps again after they are cleared. The names go
  // too, because they carry numbers from the conditions of the old settings.
  m_queue.Stop();
  m_buckets.Clear();
  {
    std::lock_guard<std::mutex> g(m_lockA);
    m_watched.clear();
  }
  {
    std::lock_guard<std::mutex> g(m_lockB);
    m_latest.clear();
  }
  std::lock_guard<std::mutex> g(m_lockC);
  m_names.clear();
}

// ---- queries (the board's thread)

BOOL CQuotePaneSignalDataMgr::HasSignal(LPCSTR lpszSymbolID) const {
  if (!lpszSymbolID) return FALSE;
  std::lock_guard<std::mutex> g(m_lockB);
  return m_latest.count(lpszSymbolID) ? TRUE : FALSE;
}

BOOL CQuotePaneSignalDataMgr::GetSignalText(LPCSTR lpszSymbolID, CString& strText) const {
  int color;
  return GetSignal(lpszSymbolID, strText, color);
}

BOOL CQuotePaneSignalDataMgr::GetSignal(LPCSTR lpszSymbolID, CString& strText, int& nColor) const {
  if (!lpszSymbolID) return FALSE;
  std::shared_ptr<const Record> rec;
  {
    std::lock_guard<std::mutex> g(m_lockB);
    auto it = m_latest.find(lpszSymbolID);
    if (it == m_latest.end()) return FALSE;
    // The shared copy lets the strings be read after the lock is released: a stored record is not
    // changed, a later signal puts a new one in its place.
    rec = it->second;
  }
  strText = rec->strText;
  nColor = rec->nColor;
  return TRUE;
}

BOOL CQuotePaneSignalDataMgr::IsNewSignal() const {
  std::lock_guard<std::mutex> g(m_lockFlag);
  return m_bNew;
}

void CQuotePaneSignalDataMgr::SetNewSignal(BOOL bNew) {
  std::lock_guard<std::mutex> g(m_lockFlag);
  m_bNew = bNew;
}

void CQuotePaneSignalDataMgr::TakeExpiredSymbols(std::set<CString>& io) {
  std::lock_guard<std::mutex> g(m_lockD);
  // A swap, so whatever the caller's set held stays here until ExpireSignals clears it on its next
  // run.
  io.swap(m_expired);
}

void CQuotePaneSignalDataMgr::PostExpire() {
  m_queue.Start();
  m_queue.Post([this] { ExpireSignals(); });
}

void CQuotePaneSignalDataMgr::PostReset() {
  m_queue.Clear();
  m_queue.Start();
  m_queue.Post([this] { ResetAll(); });
}

// ---- the adapter's thread

void CQuotePaneSignalDataMgr::OnSignalData(const CString& strListID, std::shared_ptr<const CSignalItemVec> items) {
  if (!items || items->empty() || m_excluded.count(strListID)) return;
  m_queue.Start();
  // The job captures the shared pointer, which keeps the batch alive until the worker has dealt
  // with it.
  m_queue.Post([this, strListID, items] { ProcessSignals(strListID, *items); });
}

void CQuotePaneSignalDataMgr::OnReset() {
  {
    std::lock_guard<std::mutex> g(m_lockSettings);
    if (!m_pData || !m_pData->GetShowMessageField()) return;
  }
  m_buckets.Clear();
  {
    std::lock_guard<std::mutex> g(m_lockB);
    m_latest.clear();
  }
  if (auto t = Target()) t->OnSignalResetNotify();
}

// ---- the worker

std::vector<CSignalCondition> CQuotePaneSignalDataMgr::CopyConditions() {
  std::lock_guard<std::mutex> g(m_lockSettings);
  return m_pData ? m_pData->GetAlertConditions() : std::vector<CSignalCondition>();
}

int CQuotePaneSignalDataMgr::MarketOfListID(const CString& strListID) {
  const int dot = strListID.ReverseFind('.');
  const CString suffix = dot >= 0 ? strListID.Mid(dot + 1) : CString();
  if (suffix.CompareNoCase("TW") == 0) return 1;
  if (suffix.CompareNoCase("HK") == 0) return 7;
  if (suffix.CompareNoCase("SH") == 0) return 8;
  if (suffix.CompareNoCase("SZ") == 0) return 9;
  return 0;
}

CSignalItemVec CQuotePaneSignalDataMgr::FilterItems(const CSignalItemVec& items) {
  const std::vector<CSignalCondition> conds = CopyConditions();
  CSignalItemVec out;
  for (const auto& item : items) {
    if (!item) continue;
    if (!m_baseLists.count(item->m_strListID)) {
      out.push_back(item);
      continue;
    }
    long threshold = 0;
    for (const CSignalCondition& c : conds)
      if (c.IsOn() && c.GetFirst() == item->m_nMarket && c.GetSecond() == 0) {
        // For market 7 the condition counts in units of 10000: a first value of 500 gives 5000000,
        // which a value of 300 with multiplier 20000 passes at 6000000. Without an enabled
        // condition the threshold stays 0 and a positive product is enough.
        if (!c.GetValues().empty()) threshold = static_cast<long>(c.GetValues()[0]) * (item->m_nMarket == 7 ? 10000 : 1);
        break;
      }
    const std::string key = static_cast<LPCSTR>(item->m_strSymbolID);
    long mult;
    auto it = m_multipliers.find(key);
    if (it != m_multipliers.end()) {
      mult = it->second;
    } else {
      long v = kNoValue;
      // A symbol whose multiplier cannot be read loses this item, but the failure is not cached,
      // so its next item asks again.
      if (!m_multiplierOf || !m_multiplierOf(item->m_strSymbolID, v) || v == kNoValue) continue;
      mult = m_multipliers[key] = v;
    }
    // Widened before multiplying, because the product can exceed a 32-bit long.
    if (static_cast<long long>(item->m_nValue) * mult > threshold) out.push_back(item);
  }
  return out;
}

void CQuotePaneSignalDataMgr::ApplyConditionToName(const CString& strListID, int nValue, CString& strName) {
  if (nValue <= 0) return;
  const int market = MarketOfListID(strListID);
  const long mult = market == 7 ? 10000 : 1;
  const std::vector<CSignalCondition> conds = CopyConditions();
  const CSignalCondition* c = ConditionOf(conds, market);
  if (!c) return;
  const int first = c->GetValues()[0];
  if (nValue > first * mult) {
    CString ph, v;
    // The doubled percent sign prints as one, which makes the placeholder %1; a first value of 500
    // then stands in its place in the name.
    ph.Format("%%%d", 1);
    v.Format("%d", first);
    strName.Replace(ph, v);
  } else {
    strName.Empty();
  }
}

CString CQuotePaneSignalDataMgr::GetAlertName(const CString& strListID, int nValue) {
  // Stays held while ApplyConditionToName takes m_lockSettings through CopyConditions, so m_lockC
  // must not be requested by code that already holds m_lockSettings.
  std::lock_guard<std::mutex> g(m_lockC);
  if (auto it = m_names.find(strListID); it != m_names.end()) return it->second;
  CString name;
  if (!CStaticKey::GetFieldString(strListID, 2, name) || name.IsEmpty()) return CString();
  const int market = MarketOfListID(strListID);
  auto mn = m_marketNames.find(market);
  CString out;
  if (market && mn != m_marketNames.end() && !mn->second.IsEmpty())
    out.Format("%s(%s)", static_cast<LPCSTR>(name), static_cast<LPCSTR>(mn->second));
  else
    out = name;
  if (m_baseLists.count(strListID)) ApplyConditionToName(strListID, nValue, out);
  // An item below the condition empties the name; the next may pass.
  if (!out.IsEmpty()) m_names[strListID] = out;
  return out;
}

int CQuotePaneSignalDataMgr::ColorOf(const CString& strListID) {
  if (auto it = m_colors.find(strListID); it != m_colors.end()) return it->second;
  // The type for a list that no base attribute names, giving colour 27. The loops do not stop at a
  // match, so with duplicates the last entry decides.
  int type = 2;
  for (const auto& [p, n] : m_baseAttrs)
    for (int i = 0; i < n; i++)
      if (strListID == p[i].info.id) type = p[i].symbolClass;
  const int color = type == 0 ? 28 : type == 1 ? 29 : type == 2 ? 27 : 20;
  m_colors[strListID] = color;
  return color;
}

void CQuotePaneSignalDataMgr::ProcessSignals(const CString& strListID, const CSignalItemVec& items) {
  {
    std::lock_guard<std::mutex> g(m_lockA);
    if (!m_watched.count(strListID)) return;
  }
  const CSignalItemVec kept = FilterItems(items);
  if (kept.empty()) return;
  int today = 0, now = 0;
  if (m_clock) m_clock(today, now);
  bool any = false;
  {
    std::lock_guard<std::mutex> g(m_lockB);
    for (const auto& item : kept) {
      // Against the service's clock: the machine's may be off by minutes.
      if (item->m_nSeconds == 0 || std::abs(now - item->m_nSeconds) >= 60) continue;
      if (item->m_nDate != 0 && today != 0 && item->m_nDate != today) continue;
      auto it = m_latest.find(item->m_strSymbolID);
      if (it != m_latest.end()) {
        const Record& r = *it->second;
        // An item older than the stored record is ignored, while one with the same date and second
        // replaces it.
        if (item->m_nDate < r.nDate || (item->m_nDate == r.nDate && item->m_nSeconds < r.nSeconds)) continue;
      }
      {
        // The filter runs with m_lockB and m_lockFilter held, so it must not call GetSignal,
        // HasSignal or SetSymbolFilter, which would wait for a lock this thread already has.
        std::lock_guard<std::mutex> f(m_lockFilter);
        if (m_filter && !m_filter(item->m_strSymbolID)) continue;
      }
      std::shared_ptr<Record> rec;
      try {
        rec = std::make_shared<Record>();
      } catch (...) {
        break;
      }
      rec->nSeconds = item->m_nSeconds;
      rec->nDate = item->m_nDate;
      rec->strListID = item->m_strListID.IsEmpty() ? strListID : item->m_strListID;
      const int t = item->m_nSeconds;
      rec->strText.Format("%02d:%02d:%02d %s", t / 3600, t / 60 % 60, t % 60,
                          static_cast<LPCSTR>(GetAlertName(rec->strListID, item->m_nValue)));
      rec->nColor = ColorOf(rec->strListID);
      m_buckets.Add(item->m_strSymbolID);
      m_latest[item->m_strSymbolID] = std::move(rec);
      any = true;
    }
  }
  if (!any) return;
  // Told after m_lockB is released, so the target can read the signals from within the call. The
  // new flag is raised first, for a target that asks IsNewSignal at once.
  if (auto target = Target()) {
    SetNewSignal(TRUE);
    target->OnSignalNotify("0");
  }
}

void CQuotePaneSignalDataMgr::ExpireSignals() {
  {
    std::lock_guard<std::mutex> d(m_lockD);
    // Emptied before TakeNext swaps it into the bucket, or the symbols of the last round would
    // come due again. Symbols not collected by TakeExpiredSymbols until now are dropped.
    m_expired.clear();
    m_buckets.TakeNext(m_expired);
    std::lock_guard<std::mutex> b(m_lockB);
    for (const CString& s : m_expired) m_latest.erase(s);
  }
  // The text "1" tells of expired symbols, where ProcessSignals sends "0" for new ones; m_lockD is
  // free by now, so the target can call TakeExpiredSymbols.
  if (auto t = Target()) t->OnSignalNotify("1");
}

void CQuotePaneSignalDataMgr::ResetAll() {
  CSignalCallBackDataAdapter::GetInstance()->Resubscribe();
}
