/*
 * Relays market and trade messages to registered windows, and keeps the stock keys and the option
 * and futures chains they work with. Messages reach the manager's own invisible window; its
 * handlers update the shared keys where needed and send the message on synchronously. Init makes
 * the key pool and builds both chains from the attached market's universe; while no market is
 * attached, each data message tries the chains again. Chain lookups return pointers into vectors
 * that LoadChains and Fini replace, so such a pointer must not be kept across either call.
 */
#include "StockMgr2.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "KorrProxy.h"
#include "QuillProxy2.h"
#include "TradeCenter.h"
#include "VeltProxy.h"
#include "VeltSim.h"
#include "ZephLog.h"
#include "sim/Calendar.h"
#include "sim/Market.h"
#include "sim/Pricing.h"
#include "zwin/Utf8.h"

namespace {

CZephLog& Log() {
  static CZephLog log;
  return log;
}

// The pool owner of the trading library's keys (apart from the program's).
const char kPoolOwner[] = "QuickTradePoolOwnerName";
const int kTradeRegisterKind = 8;  // 1134: a trading service's status

// The product code of a contract: the letters its code starts with ("TXO").
std::string ProductOf(const sim::Symbol& s) {
  // Stops at the first character that is not a letter; a code that starts with a digit gives an
  // empty product.
  std::string p;
  for (char c : s.code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    p += c;
  }
  return p;
}

// With base 100 the scaled value 12345 becomes 123.45. A missing key counts as base 1, and a base
// of zero or below returns the value undivided, so nothing is divided by zero.
double Price(const CStockKey* pKey, int nScaled) {
  const int base = pKey ? pKey->GetDecimalBase() : 1;
  return base > 0 ? double(nScaled) / base : double(nScaled);
}

}  // namespace

// ---- chains

const CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(int nIndex) const {
  // An index out of range gives null, so a list selection of -1 may be passed unchecked.
  return nIndex >= 0 && nIndex < GetCount() ? &m_items[static_cast<size_t>(nIndex)] : nullptr;
}

namespace {

// Strikes are quotients held as doubles, so a small tolerance stands in for exact equality.
bool SameStrike(double a, double b) { return std::fabs(a - b) < 1e-6; }

}  // namespace

// Both sides of the call test are negated because a BOOL may hold any nonzero value for true;
// comparing them directly would tell 1 from 2.
const CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double dStrike, int nYear, int nMonth, BOOL bCall) const {
  for (const CSymbolInfoFutOpt& i : m_items)
    if (SameStrike(i.dStrike, dStrike) && !i.bCall == !bCall && i.nYear == nYear && i.nMonth == nMonth) return &i;
  return nullptr;
}

// The strike must match as text. LoadChains formats it with "%.10g", so "18000" is found and
// "18000.0" is not.
const CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(LPCSTR lpszStrike, int nYear, int nMonth, BOOL bCall) const {
  if (!lpszStrike) return nullptr;
  for (const CSymbolInfoFutOpt& i : m_items)
    if (i.strStrike == lpszStrike && !i.bCall == !bCall && i.nYear == nYear && i.nMonth == nMonth) return &i;
  return nullptr;
}

// The month is not compared, which fits a list of one month such as the chains hold.
const CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double dStrike, BOOL bCall) const {
  for (const CSymbolInfoFutOpt& i : m_items)
    if (SameStrike(i.dStrike, dStrike) && !i.bCall == !bCall) return &i;
  return nullptr;
}

const CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(LPCSTR lpszStrike, BOOL bCall) const {
  if (!lpszStrike) return nullptr;
  for (const CSymbolInfoFutOpt& i : m_items)
    if (i.strStrike == lpszStrike && !i.bCall == !bCall) return &i;
  return nullptr;
}

// Fills the array with the month's distinct strikes, nearest first. Comparing with the last strike
// alone drops the repeats of calls and puts because LoadChains leaves the items sorted by strike.
// The sort is stable, so of two equally distant strikes the lower comes first: 100, 110, 120 near
// 110 give 110, 100, 120.
int CStrikeMonth::GetStrikesNearest(CArray<double, double>& out, double dNear) const {
  std::vector<double> strikes;
  for (const CSymbolInfoFutOpt& i : m_list.m_items)
    if (strikes.empty() || strikes.back() != i.dStrike) strikes.push_back(i.dStrike);
  std::stable_sort(strikes.begin(), strikes.end(),
                   [dNear](double a, double b) { return std::fabs(a - dNear) < std::fabs(b - dNear); });
  out.RemoveAll();
  for (double d : strikes) out.Add(d);
  return static_cast<int>(out.GetSize());
}

const COptSymbolList* CFutOptTarget::GetStrikeListOnMonth(int nYear, int nMonth) const {
  const CStrikeMonth* m = GetStrikeMonth(nYear, nMonth);
  return m ? &m->m_list : nullptr;
}

const COptSymbolList* CFutOptTarget::GetMonthList(int i) const {
  return i >= 0 && i < GetMonthCount() ? &m_months[static_cast<size_t>(i)].m_list : nullptr;
}

// Counts the months that hold a contract, the same months GetFutures steps through, so every index
// below this count finds one.
int CFutOptTarget::GetFuturesCount() const {
  int n = 0;
  for (const CStrikeMonth& m : m_months) n += m.m_list.GetCount() > 0;
  return n;
}

// The index is counted down at non-empty months alone, and the first contract of the month where
// it reaches zero is returned. With i = 1 the first such month is passed over and the second is
// used; a negative index ends in null.
const CSymbolInfoFutOpt* CFutOptTarget::GetFutures(int i) const {
  for (const CStrikeMonth& m : m_months)
    if (m.m_list.GetCount() > 0 && i-- == 0) return m.m_list.GetOptSymbolInfo(0);
  return nullptr;
}

const CSymbolInfoFutOpt* CFutOptTarget::GetFutOptSymbolInfo(LPCSTR lpszID) const {
  if (!lpszID) return nullptr;
  for (const CStrikeMonth& m : m_months)
    for (const CSymbolInfoFutOpt& i : m.m_list.m_items)
      if (i.strID.CompareNoCase(lpszID) == 0) return &i;
  return nullptr;
}

const CStrikeMonth* CFutOptTarget::GetStrikeMonth(int nYear, int nMonth) const {
  for (const CStrikeMonth& m : m_months)
    if (m.m_nYear == nYear && m.m_nMonth == nMonth) return &m;
  return nullptr;
}

const CFutOptTarget* CFutOptTargetArray::GetAt(int i) const {
  return i >= 0 && i < GetCount() ? &m_targets[static_cast<size_t>(i)] : nullptr;
}

const CSymbolInfoFutOpt* CFutOptTargetArray::GetFutOptSymbolInfo(LPCSTR lpszID, const CFutOptTarget** ppTarget) const {
  // Cleared before the search, so a caller that finds nothing does not keep an old target.
  if (ppTarget) *ppTarget = nullptr;
  for (const CFutOptTarget& t : m_targets)
    if (const CSymbolInfoFutOpt* i = t.GetFutOptSymbolInfo(lpszID)) {
      if (ppTarget) *ppTarget = &t;
      return i;
    }
  return nullptr;
}

const CFutOptTarget* CFutOptTargetArray::LookupFromTargetID(LPCSTR lpszID) const {
  if (!lpszID || !*lpszID) return nullptr;
  // The continuous ids the exchange gives a product's chain.
  static const struct {
    const char* id;
    const char* product;
  } kContinuous[] = {{"TXO00.TF", "TXO"}, {"FIMTX00.TF", "MXF"}, {"FITX00.TF", "TXF"}};
  // A continuous id is replaced by its product and then looked up like any other: "TXO00.TF"
  // becomes "TXO" and matches the target id.
  for (const auto& c : kContinuous)
    if (CString(lpszID).CompareNoCase(c.id) == 0) lpszID = c.product;
  // Several products can share one underlying; its id then gives the first in the array, which
  // LoadChains orders by product code.
  for (const CFutOptTarget& t : m_targets)
    if (t.m_strTargetID.CompareNoCase(lpszID) == 0 || t.m_strUnderlyingID.CompareNoCase(lpszID) == 0) return &t;
  return nullptr;
}

// ---- the manager

BEGIN_MESSAGE_MAP(CStockMgr2, CWnd)
ON_MESSAGE(WM_DATA_NOTIFY, OnDataNotify)
ON_MESSAGE(WM_SERVICE_NOTIFY, OnServiceNotify)
ON_MESSAGE(WM_TRADE_NOTIFY, OnTradeNotify)
ON_MESSAGE(WM_TRADE_REQUERY, OnTradeRequery)
END_MESSAGE_MAP()

CStockMgr2* StockMgr() {
  static CStockMgr2* mgr = new CStockMgr2;  // read by windows closing at exit
  return mgr;
}

CStockMgr2::CStockMgr2() = default;

// The window is destroyed here because in CWnd's own destructor this class's message map no longer
// applies.
CStockMgr2::~CStockMgr2() {
  Fini();
  if (m_hWnd) DestroyWindow();
}

// Makes a message-only window, which gets what is sent to it directly but no broadcasts. An
// existing window is kept and counts as success.
BOOL CStockMgr2::Create() {
  if (m_hWnd) return TRUE;
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!cls || !CreateEx(0, cls, "CStockMgr2", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL)) {
    Log()(8).Write("CStockMgr2: the window was not made (%lu)", ::GetLastError());
    return FALSE;
  }
  return TRUE;
}

// As a child, the window is destroyed together with its parent. Without a usable parent the
// message-only form is made instead.
BOOL CStockMgr2::Create(CWnd* pParent, int) {
  if (!pParent || !pParent->GetSafeHwnd()) return Create();
  if (m_hWnd) return TRUE;
  LPCSTR cls = AfxRegisterWndClass(0);
  if (!cls || !CreateEx(0, cls, "CStockMgr2", WS_CHILD, 0, 0, 0, 0, pParent->GetSafeHwnd(), NULL)) {
    Log()(8).Write("CStockMgr2: the window was not made (%lu)", ::GetLastError());
    return FALSE;
  }
  return TRUE;
}

// Of these arguments the install folder alone is kept.
BOOL CStockMgr2::Init(LPCSTR, LPCSTR, LPCSTR lpszInstallFolder, int, void*) {
  m_strInstallFolder = lpszInstallFolder ? lpszInstallFolder : "";
  return Init();
}

// The key is made for this one question and freed on return; an unknown symbol gives 0.
int CStockMgr2::GetLotSize(const char* symbol) {
  std::unique_ptr<CStockKey> key(GetNewStockKey(symbol));
  return key ? GetProdLotSize(key.get()) : 0;
}

// Succeeds even if no market is attached yet, leaving the chains to OnDataNotify. A repeated call
// keeps the pool but rebuilds the chains.
BOOL CStockMgr2::Init() {
  if (!m_pool) {
    m_pool = std::make_unique<CStockkeyPoolMgr>();
    m_pool->Init(kPoolOwner);
  }
  LoadChains();
  return TRUE;
}

// May be called more than once, and the destructor calls it again. The windows are dropped first,
// so nothing is relayed to them while the rest goes; clearing the loaded flag lets a later Init or
// data message build the chains anew.
void CStockMgr2::Fini() {
  m_notify.clear();
  ReclaimPoolStockKey();
  m_pool.reset();
  arrOption.m_targets.clear();
  arrFutures.m_targets.clear();
  m_chainsLoaded = false;
  m_market.reset();
}

// A window registered twice is held once, so it gets each message once and one removal is enough.
BOOL CStockMgr2::AddNotifyWnd(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd)) return FALSE;
  if (std::find(m_notify.begin(), m_notify.end(), hWnd) == m_notify.end()) m_notify.push_back(hWnd);
  return TRUE;
}

BOOL CStockMgr2::RemoveNotifyWnd(HWND hWnd) {
  auto it = std::find(m_notify.begin(), m_notify.end(), hWnd);
  if (it == m_notify.end()) return FALSE;
  m_notify.erase(it);
  return TRUE;
}

// Sends in order of registration and waits for each window to return. A window that joins during
// the round first hears the next message; one that was removed by an earlier receiver is still in
// the copy, so the live list is checked before each send.
void CStockMgr2::SendToAll(UINT nMsg, WPARAM wParam, LPARAM lParam, HWND hSkip) {
  // A copy: a window may register or leave while it handles the message.
  const std::vector<HWND> targets = m_notify;
  for (HWND h : targets) {
    if (h == hSkip) continue;
    if (std::find(m_notify.begin(), m_notify.end(), h) == m_notify.end()) continue;  // left meanwhile
    // A window destroyed without unregistering is dropped here. Changing the live list is harmless
    // because the loop walks the copy.
    if (!::IsWindow(h)) {
      RemoveNotifyWnd(h);
      continue;
    }
    ::SendMessageA(h, nMsg, wParam, lParam);
  }
}

LRESULT CStockMgr2::OnDataNotify(WPARAM wParam, LPARAM lParam) {
  if (!m_chainsLoaded) LoadChains();
  // The cache applies a record once, so the keys are current whoever applied it first.
  zephStockVeltSDataNotify(m_hWnd, static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
  // Sent after the update above, so a window that reads its key in the handler sees the new
  // values.
  SendToAll(WM_DATA_NOTIFY, wParam, lParam);
  return 0;
}

// Other service kinds stop here; windows that need them cannot get them through this manager.
LRESULT CStockMgr2::OnServiceNotify(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == kTradeRegisterKind) SendToAll(WM_SERVICE_NOTIFY, wParam, lParam);
  return 0;
}

LRESULT CStockMgr2::OnTradeNotify(WPARAM wParam, LPARAM lParam) {
  // lParam is the trade manager's copy of the record, valid during the send.
  if (!lParam) return 0;
  SendToAll(WM_TRADE_NOTIFY, wParam, lParam);
  // Runs after the windows have handled the record, and gets the kind without the record itself.
  CTradeCenter::OnTradeNotify(static_cast<int>(wParam));
  return 0;
}

LRESULT CStockMgr2::OnTradeRequery(WPARAM wParam, LPARAM lParam) {
  // wParam carries the handle of the window to leave out, so it does not get the message back.
  SendToAll(WM_TRADE_REQUERY, wParam, lParam, reinterpret_cast<HWND>(wParam));
  return 0;
}

// ---- keys

CStockKey* CStockMgr2::AddPoolStockKey(LPCSTR lpszID, int nFlag) {
  // The pool is made on first use, so a key can be asked for before Init; this loads the chains as
  // well.
  if (!m_pool) Init();
  if (!m_pool->AddPoolStockKey(lpszID, nFlag)) return nullptr;
  return m_pool->GetPoolStockKey(lpszID);
}

CStockKey* CStockMgr2::GetPoolStockKey(LPCSTR lpszID) const {
  return m_pool && lpszID ? m_pool->GetPoolStockKey(lpszID) : nullptr;
}

BOOL CStockMgr2::DelPoolStockKey(LPCSTR lpszID) { return m_pool && lpszID ? m_pool->DelPoolStockKey(lpszID) : FALSE; }

void CStockMgr2::ReclaimPoolStockKey() {
  if (m_pool) m_pool->ClearPoolStockKey();
}

int CStockMgr2::GetStockKeyRefCount(LPCSTR lpszID) const {
  return m_pool && lpszID ? m_pool->GetRefCount(lpszID) : 0;
}

// The caller owns the new key and must delete it. It is not entered in the pool, so the reference
// counts there do not change.
CStockKey* CStockMgr2::GetNewStockKey(LPCSTR lpszID, int nFlag, bool bKeep) const {
  if (!lpszID || !*lpszID) return nullptr;
  auto* key = new CStockKey;
  if (!key->Setup(lpszID, nFlag, nullptr, nullptr, 1, bKeep)) {
    delete key;
    return nullptr;
  }
  return key;
}

// ---- prices

double CStockMgr2::GetPriceNow(CStockKey* pKey, CString& strText, LPCSTR) const {
  // Emptied first, so each early return pairs the price 0 with an empty text.
  strText.Empty();
  if (!pKey || !pKey->IsAttrValid()) return 0;
  pKey->UpdateQuote();
  int p = pKey->GetField(48);
  // Field 48 counts as missing when it has no value or is zero; field 6 then takes its place. A
  // zero from field 6 is accepted and formatted.
  if (p == kStockNoValue || p == 0) p = pKey->GetField(6);
  if (p == kStockNoValue) return 0;
  pKey->GetPriceString(p, strText);
  return Price(pKey, p);
}

int CStockMgr2::GetProdLotSize(const CStockKey* pKey) const { return pKey ? pKey->GetLotSize() : 0; }

int CStockMgr2::GetDecimalBase(const CStockKey* pKey, int) const { return pKey ? pKey->GetDecimalBase() : 1; }

// Moves a price to one the key allows: up for a positive nDir, down for a negative one, otherwise
// to the nearer. If base 100 turns 10.03 into 1003 and the key answers 1005 and 1000, the
// distances are 2 and 3 and the result is 10.05. A tie goes down. Without a valid key the price
// comes back unchanged.
double CStockMgr2::FindNearestPrice(const CStockKey* pKey, double dPrice, int nDir) const {
  if (!pKey || !pKey->IsAttrValid()) return dPrice;
  const int base = pKey->GetDecimalBase();
  // Rounded rather than cut off, since a product such as 10.03 * 100 can land just below the whole
  // number.
  const int p = static_cast<int>(std::llround(dPrice * base));
  const int up = pKey->CheckUpperPrice(p), down = pKey->CheckLowerPrice(p);
  if (nDir > 0) return Price(pKey, up);
  if (nDir < 0) return Price(pKey, down);
  return Price(pKey, (up - p) < (p - down) ? up : down);
}

BOOL CStockMgr2::GetProdUpDowmLimit(const CStockKey* pKey, double& dUp, double& dDown) const {
  dUp = dDown = 0;
  if (!pKey || !pKey->IsAttrValid()) return FALSE;
  const int up = pKey->GetField(10), down = pKey->GetField(11);
  // An upper limit of zero is taken as no limit at all, while a lower limit of zero is accepted.
  // On FALSE both outputs are 0.
  if (up == kStockNoValue || down == kStockNoValue || up == 0) return FALSE;
  dUp = Price(pKey, up);
  dDown = Price(pKey, down);
  return TRUE;
}

// ---- option inputs

double CStockMgr2::GetRisklessRData() const { return sim::kRisklessRate; }

// Days from the market's trading date to expiry, 0 on the expiry day: 20240115 to 20240117 gives
// 2. An unknown symbol, expiry or trading date gives -1, and a contract past its expiry gives a
// negative count too.
int CStockMgr2::RemainDay(LPCSTR lpszID) const {
  std::shared_ptr<sim::Market> m = m_market ? m_market : VeltAttachedMarket();
  const sim::Symbol* s = m && lpszID ? m->GetUniverse().FindSymbol(lpszID) : nullptr;
  if (!s || !s->expiry) return -1;
  const int today = m->TradingDate(s->exchange);
  if (!today) return -1;
  return static_cast<int>(sim::DaysFromDate(s->expiry) - sim::DaysFromDate(today));
}

// Takes the multiplier of the first option that matches product and month; the year and month
// 2024, 3 are sought as 202403. The product is compared with its case, and 0 means no match.
double CStockMgr2::GetOptionDPS(LPCSTR lpszProduct, int nYear, int nMonth) const {
  std::shared_ptr<sim::Market> m = m_market ? m_market : VeltAttachedMarket();
  if (!m || !lpszProduct) return 0;
  const int month = nYear * 100 + nMonth;
  for (const sim::Symbol& s : m->GetUniverse().Symbols())
    if (s.type == sim::SymbolType::Option && s.contractMonth == month && ProductOf(s) == lpszProduct)
      return s.multiplier;
  return 0;
}

// Drops the thousands separators, on which strtod would stop: "12,345.5" gives 12345.5, where the
// raw text would give 12. Text that does not start with a number gives 0.
double CStockMgr2::Str2Dbl(LPCSTR lpszText) {
  if (!lpszText) return 0;
  std::string t;
  for (const char* p = lpszText; *p; ++p)
    if (*p != ',') t += *p;
  return std::strtod(t.c_str(), nullptr);
}

// Reads the field's text rather than its number, so the result has the decimals the text shows. A
// field without a value gives 0, the same as a real zero.
double CStockMgr2::StkFieldDouble(CStockKey* pKey, int nField) const {
  if (!pKey || !pKey->IsAttrValid()) return 0;
  pKey->UpdateQuote();
  CString text;
  if (pKey->GetFieldString(nField, text) == kStockNoValue) return 0;
  return Str2Dbl(text);
}

int CStockMgr2::GetRelationIDs(LPCSTR lpszID, CStringArray& out) const {
  out.RemoveAll();
  std::shared_ptr<sim::Market> m = m_market ? m_market : VeltAttachedMarket();
  const sim::Symbol* s = m && lpszID ? m->GetUniverse().FindSymbol(lpszID) : nullptr;
  if (!s) return 0;
  // The underlying goes first and is skipped among the related ids, so it is listed once.
  if (!s->underlying.empty()) out.Add(s->underlying.c_str());
  for (const std::string& r : s->related)
    if (r != s->underlying) out.Add(r.c_str());
  return static_cast<int>(out.GetSize());
}

int CStockMgr2::GetRelationIDs(LPCSTR lpszID, int nRelation, CStringArray& out) const {
  out.RemoveAll();
  void* h = lpszID ? VeltGetSymbol(lpszID) : nullptr;
  if (!h) return 0;
  VeltSymbolEntry* entries = nullptr;
  int count = 0;
  // The entry array and the symbol handle are this method's to free; both are released below
  // whether or not the query succeeds.
  if (VeltGetSymbolRelation(h, nRelation, &entries, &count) && entries)
    for (int i = 0; i < count; i++) {
      // The id is a fixed-size field that may be filled without a closing zero, so its length is
      // bounded by the field's size.
      CString id(entries[i].id, static_cast<int>(strnlen(entries[i].id, sizeof entries[i].id)));
      id.Trim();
      if (!id.IsEmpty()) out.Add(id);
    }
  delete[] entries;
  VeltReleaseSymbol(h);
  return static_cast<int>(out.GetSize());
}

// Collects the contracts in local maps, then replaces both chain arrays. Without an attached
// market it returns FALSE and leaves the present chains as they are.
BOOL CStockMgr2::LoadChains() {
  std::shared_ptr<sim::Market> m = VeltAttachedMarket();
  if (!m) return FALSE;
  // Held so that RemainDay, GetOptionDPS and the first GetRelationIDs go on using the market the
  // chains came from.
  m_market = m;
  std::map<std::string, CFutOptTarget> options, futures;
  for (const sim::Symbol& s : m->GetUniverse().Symbols()) {
    const bool opt = s.type == sim::SymbolType::Option, fut = s.type == sim::SymbolType::Future;
    // A contract without a month cannot be placed in a chain; futures must also be of the one
    // subtype tested here.
    if ((!opt && !fut) || !s.contractMonth || (fut && s.subType != sim::code::kSubContract)) continue;
    // A contract that expired before the market's trading date is no month of a chain.
    if (s.expiry && s.expiry < m->TradingDate(s.exchange)) continue;
    const std::string product = ProductOf(s);
    // Options and futures are kept apart even under the same product code, and the map's order
    // becomes the order of the targets.
    CFutOptTarget& t = (opt ? options : futures)[product];
    t.m_strTargetID = product.c_str();
    t.m_strUnderlyingID = s.underlying.c_str();
    // Set again by every contract of the product, so the last one read decides. A multiplier that
    // is not positive becomes 1.
    t.m_nUnit = s.multiplier > 0 ? s.multiplier : 1;
    CSymbolInfoFutOpt i;
    i.strID = s.id.c_str();
    i.strName = zwin::ServerTextToAnsi(s.name, 950).c_str();
    i.nKind = opt ? 9 : 6;
    // The month is one number: 202403 gives year 2024 and month 3.
    i.nYear = s.contractMonth / 100;
    i.nMonth = s.contractMonth % 100;
    i.bCall = s.callPut == 'C';
    i.dStrike = double(s.strike) / sim::kUnitsPerPrice;
    // "%.10g" leaves out trailing zeros: 18000 is "18000" and 102.5 is "102.5". A future's strike
    // text stays empty.
    if (opt) i.strStrike.Format("%.10g", i.dStrike);
    auto month = std::find_if(t.m_months.begin(), t.m_months.end(),
                              [&](const CStrikeMonth& x) { return x.m_nYear == i.nYear && x.m_nMonth == i.nMonth; });
    if (month == t.m_months.end()) {
      t.m_months.emplace_back();
      // Taken again because growing the vector may move its elements and leave the old iterator
      // invalid.
      month = t.m_months.end() - 1;
      month->m_nYear = i.nYear;
      month->m_nMonth = i.nMonth;
    }
    month->m_list.m_items.push_back(i);
  }
  auto finish = [](std::map<std::string, CFutOptTarget>& from, CFutOptTargetArray& to) {
    to.m_targets.clear();
    for (auto& e : from) {
      CFutOptTarget& t = e.second;
      std::sort(t.m_months.begin(), t.m_months.end(), [](const CStrikeMonth& a, const CStrikeMonth& b) {
        return a.m_nYear * 100 + a.m_nMonth < b.m_nYear * 100 + b.m_nMonth;
      });
      for (CStrikeMonth& mo : t.m_months)
        std::stable_sort(mo.m_list.m_items.begin(), mo.m_list.m_items.end(),
                         [](const CSymbolInfoFutOpt& a, const CSymbolInfoFutOpt& b) {
                           // Strikes ascend, with the call before the put at the same strike.
                           // GetStrikesNearest needs equal strikes side by side.
                           if (a.dStrike != b.dStrike) return a.dStrike < b.dStrike;
                           return a.bCall && !b.bCall;
                         });
      to.m_targets.push_back(std::move(t));
    }
  };
  finish(options, arrOption);
  finish(futures, arrFutures);
  // Set even if no contract qualified, so OnDataNotify does not rebuild on each message.
  m_chainsLoaded = true;
  return TRUE;
}
