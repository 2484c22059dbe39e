/*
 * Keeps one settings holder per trading service in a map that lives as long as the program. A
 * look-up by service id creates the holder and loads it from the trading library; after that, most
 * queries read the holder's own tables without asking the library again. The order fillers match
 * an order's broker state, deal kind or symbol suffix against those tables and write the result
 * into the order. The holder owns the records the library hands over, so loading begins by freeing
 * the old ones, and a failed load leaves the tables empty.
 */
#include "TradeSvcSettings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "Order.h"
#include "ZephLog.h"

namespace {

// A function-local static is built at the first call, so the order in which other globals are
// initialised does not matter.
std::map<CString, std::unique_ptr<CTradeSvcSettings>>& Holders() {
  static std::map<CString, std::unique_ptr<CTradeSvcSettings>> holders;
  return holders;
}

// RemoveAll drops only the pointers, so the objects must be deleted first.
template <class T>
void FreeArray(CTypedPtrArray<CPtrArray, T*>& arr) {
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr[i];
  arr.RemoveAll();
}

}  // namespace

BOOL CTradeSvcSettings::Load() {
  if (m_strTSID.IsEmpty()) return TRUE;
  // The library's records are added to the tables below, so the old ones have to go first or a
  // reload would mix both sets.
  Free();
  try {
    CDealMgr* deal = DealMgr();
    CTypedPtrArray<CPtrArray, CActReportInfo*> reports;
    deal->GetActReportInfoList(m_strTSID, reports);
    for (INT_PTR i = 0; i < reports.GetSize(); ++i) {
      CTypedPtrArray<CPtrArray, CActReportInfo*>* list = nullptr;
      // Reports arrive as one flat list and are split by list number; the first report of a number
      // creates its array.
      if (!m_mapReports.Lookup(reports[i]->nList, list)) {
        list = new CTypedPtrArray<CPtrArray, CActReportInfo*>;
        m_mapReports.SetAt(reports[i]->nList, list);
      }
      // From here the holder owns the record. The local array does not delete its elements when it
      // goes out of scope.
      list->Add(reports[i]);
    }
    deal->GetSupportMarket(m_strTSID, m_arrMarkets);
    deal->GetSupportCurrency(m_strTSID, m_arrCurrencies);
    deal->GetSupportExchange(m_strTSID, m_arrExchanges);
    // Free leaves the defaults alone, so they are reset here before the library fills them.
    m_defaults = TradeDefaultSetting();
    deal->GetTradeDefaultSetting(m_strTSID, m_defaults);
    CTypedPtrArray<CPtrArray, ViewSetting*> views;
    deal->GetViewSetting(m_strTSID, views);
    for (INT_PTR i = 0; i < views.GetSize(); ++i) {
      ViewSetting* old = nullptr;
      if (m_mapViews.Lookup(views[i]->nViewID, old)) delete old;  // a later one of the same view wins
      m_mapViews.SetAt(views[i]->nViewID, views[i]);
    }
    deal->GetExtraConfig(m_strTSID, m_mapExtra);
    CTypedPtrArray<CPtrArray, CSourceItem*> sources;
    deal->GetSourceList(m_strTSID, sources);
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) {
      CMapStringToPtr* kind = nullptr;
      // Sources form a two-level table, kind number first and key second; the inner map is created
      // when its kind first appears.
      if (!m_mapSources.Lookup(sources[i]->nKind, kind)) {
        kind = new CMapStringToPtr;
        m_mapSources.SetAt(sources[i]->nKind, kind);
      }
      void* old = nullptr;
      // A repeated key replaces the earlier item, which is freed here because SetAt would only
      // overwrite its pointer.
      if (kind->Lookup(sources[i]->strKey, old)) delete static_cast<CSourceItem*>(old);
      kind->SetAt(sources[i]->strKey, sources[i]);
    }
    deal->GetActionList(m_strTSID, m_mapActions);
    deal->GetPwdSetting(m_strTSID, m_nPwdMin, m_nPwdMax, m_nPwdConfirm);
  } catch (...) {
    // A throw can come after some tables are filled. Emptying them all means later look-ups get
    // their fallback answers instead of half a configuration.
    Free();
    CZephLog log;
    log(8).Write("CTradeSvcSettings::Load() %s fails.", (LPCSTR)m_strTSID);
    return FALSE;
  }
  return TRUE;
}

// Deletes every owned record and returns the password rules to their initial values; the service
// id stays, so Load can run again. GetNextAssoc moves the position on before the record is
// deleted, and the maps keep the stale pointers only until their RemoveAll.
void CTradeSvcSettings::Free() {
  for (POSITION pos = m_mapReports.GetStartPosition(); pos;) {
    int n = 0;
    CTypedPtrArray<CPtrArray, CActReportInfo*>* list = nullptr;
    m_mapReports.GetNextAssoc(pos, n, list);
    FreeArray(*list);
    delete list;
  }
  m_mapReports.RemoveAll();
  FreeArray(m_arrMarkets);
  FreeArray(m_arrCurrencies);
  FreeArray(m_arrExchanges);
  for (POSITION pos = m_mapViews.GetStartPosition(); pos;) {
    int n = 0;
    ViewSetting* v = nullptr;
    m_mapViews.GetNextAssoc(pos, n, v);
    delete v;
  }
  m_mapViews.RemoveAll();
  m_mapExtra.RemoveAll();
  for (POSITION pos = m_mapSources.GetStartPosition(); pos;) {
    int n = 0;
    CMapStringToPtr* kind = nullptr;
    m_mapSources.GetNextAssoc(pos, n, kind);
    for (POSITION p2 = kind->GetStartPosition(); p2;) {
      CString key;
      void* item = nullptr;
      kind->GetNextAssoc(p2, key, item);
      // The inner map stores void pointers, so the cast is needed for the item's destructor to
      // run.
      delete static_cast<CSourceItem*>(item);
    }
    delete kind;
  }
  m_mapSources.RemoveAll();
  m_mapActions.RemoveAll();
  m_nPwdMin = m_nPwdMax = 0;
  m_nPwdConfirm = 1;
}

// The first entry with the code wins. The pointer belongs to the holder and is good only until the
// next Free or Load.
const CActReportInfo* CTradeSvcSettings::FindStatus(int nList, int nCode) const {
  CTypedPtrArray<CPtrArray, CActReportInfo*>* list = nullptr;
  if (!m_mapReports.Lookup(nList, list)) return nullptr;
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    if ((*list)[i]->nCode == nCode) return (*list)[i];
  return nullptr;
}

// Uses the broker state directly as the report code, unlike FillOrderActionInfo, which translates
// it first. An absent list leaves the order untouched, while a list without the code overwrites
// it: state 7 then gives flags 0 and the text "07".
BOOL CTradeSvcSettings::ApplyActReport(int nList, COrder* pOrder) const {
  CTypedPtrArray<CPtrArray, CActReportInfo*>* list = nullptr;
  if (!pOrder || !m_mapReports.Lookup(nList, list)) return FALSE;
  if (const CActReportInfo* info = FindStatus(nList, pOrder->m_nBrokerState)) {
    pOrder->m_nReportFlag = info->nFlags;
    pOrder->m_strStateText = info->strText;
    pOrder->m_strKeyTemplate = info->strKeyTemplate;
    return TRUE;
  }
  pOrder->m_nReportFlag = 0;
  pOrder->m_strStateText.Format("%02d", pOrder->m_nBrokerState);
  pOrder->m_strKeyTemplate.Empty();
  return FALSE;
}

// Translates the broker state to a report code before the look-up. For state 92 and deal kind 5
// the code is 20 and the list 4; with bOverseas the list is 3 whatever the deal kind. Code 0 means
// no translation and skips the search.
BOOL CTradeSvcSettings::FillOrderActionInfo(COrder* pOrder, BOOL bOverseas) const {
  if (!pOrder) return FALSE;
  const int code = ActReportCodeOfState(pOrder->m_nBrokerState);
  const CActReportInfo* info = code ? FindStatus(bOverseas ? 3 : ActReportListOf(pOrder->m_nDealKind), code) : nullptr;
  if (!info) return FALSE;
  pOrder->m_nReportFlag = info->nFlags;
  pOrder->m_strStateText = info->strText;
  pOrder->m_strKeyTemplate = info->strKeyTemplate;
  return TRUE;
}

int CTradeSvcSettings::GetActReportFlags(int nList, int nCode) const {
  const CActReportInfo* info = FindStatus(nList, nCode);
  return info ? info->nFlags : 0;
}

int CTradeSvcSettings::GetActReportNotice(int nList, int nCode) const {
  const CActReportInfo* info = FindStatus(nList, nCode);
  return info ? info->nNotice : 1;
}

BOOL CTradeSvcSettings::FillMarketInfo(COrder* pOrder, BOOL bSetTradeType) const {
  if (!pOrder) return FALSE;
  // The point decides the search: without one the first market of the order's deal kind is taken,
  // with one the market whose id equals the exchange or suffix.
  const int dot = pOrder->m_strSymbolID.Find('.');
  const CMarketInfo* found = nullptr;
  CString id;
  if (dot < 0) {
    for (INT_PTR i = 0; i < m_arrMarkets.GetSize() && !found; ++i)
      if (m_arrMarkets[i]->nDealKind == pOrder->m_nDealKind) found = m_arrMarkets[i];
  } else {
    // The order's own exchange takes precedence over the suffix; with no exchange set, "2330.TW"
    // searches for "TW".
    id = !pOrder->m_strExchange.IsEmpty() ? pOrder->m_strExchange : pOrder->m_strSymbolID.Mid(dot + 1);
    for (INT_PTR i = 0; i < m_arrMarkets.GetSize() && !found; ++i)
      if (m_arrMarkets[i]->strMarketID == id) found = m_arrMarkets[i];
  }
  // With a suffix the unmatched id still serves as a readable name; without one the old name
  // stays. The two market values are not touched in either case.
  if (!found) {
    if (dot >= 0) pOrder->m_strMarketName = id;
    pOrder->m_nMarket = -1;
    return FALSE;
  }
  pOrder->m_strMarketName = found->strName;
  pOrder->m_nMarket = found->nMarketNo;
  pOrder->m_nMarketValue1 = found->nValue1;
  pOrder->m_nMarketValue2 = found->nValue2;
  // A match by deal kind alone never changes the trade type, even when bSetTradeType is set.
  if (dot >= 0 && bSetTradeType) pOrder->m_nTradeType = found->nTradeType;
  return TRUE;
}

BOOL CTradeSvcSettings::FillCurrencyName(COrder* pOrder) const {
  if (!pOrder) return FALSE;
  pOrder->m_strCurrencyName = GetCurrencyName(pOrder->m_strCurrency);
  return TRUE;
}

// Writes to the same name field as FillMarketInfo, so whichever runs last decides the text. An
// unknown exchange shows its id; a symbol without a point leaves the order as it was.
BOOL CTradeSvcSettings::FillExchangeName(COrder* pOrder) const {
  if (!pOrder) return FALSE;
  const int dot = pOrder->m_strSymbolID.Find('.');
  if (dot < 0) return FALSE;
  const CString id = !pOrder->m_strExchange.IsEmpty() ? pOrder->m_strExchange : pOrder->m_strSymbolID.Mid(dot + 1);
  for (INT_PTR i = 0; i < m_arrExchanges.GetSize(); ++i)
    if (m_arrExchanges[i]->strID == id) {
      pOrder->m_strMarketName = m_arrExchanges[i]->strName;
      return TRUE;
    }
  pOrder->m_strMarketName = id;
  return FALSE;
}

// Starts from the id itself, so an unknown currency is shown by its id. The loop does not stop at
// a match, so the last entry of an id wins.
CString CTradeSvcSettings::GetCurrencyName(LPCSTR lpszID) const {
  CString name = lpszID ? lpszID : "";
  for (INT_PTR i = 0; i < m_arrCurrencies.GetSize(); ++i)
    if (m_arrCurrencies[i]->strID == (lpszID ? lpszID : "")) name = m_arrCurrencies[i]->strName;
  return name;
}

// Only the first exchange with the number is searched; if it lacks the key the answer is 0, the
// same as for an unknown exchange.
int CTradeSvcSettings::GetExchangeInfo(int nExchange, int nKey) const {
  for (INT_PTR i = 0; i < m_arrExchanges.GetSize(); ++i) {
    if (m_arrExchanges[i]->nNumber != nExchange) continue;
    // A later entry of the same key wins.
    int value = 0;
    for (const auto& [key, v] : m_arrExchanges[i]->arrInfo)
      if (key == nKey) value = v;
    return value;
  }
  return 0;
}

int CTradeSvcSettings::GetExchangeNumber(LPCSTR lpszID) const {
  for (INT_PTR i = 0; i < m_arrExchanges.GetSize(); ++i)
    if (lpszID && m_arrExchanges[i]->strID == lpszID) return m_arrExchanges[i]->nNumber;
  return -1;
}

// The kind is not the value's number here: kind 2 reads value 3 and kind 3 reads value 5. In
// GetViewSettingText kind 3 reads value 3, so kinds cannot be carried from one to the other.
int CTradeSvcSettings::GetViewSettingValue(int nViewID, int nKind) const {
  ViewSetting* v = nullptr;
  if (!m_mapViews.Lookup(nViewID, v)) return -1;
  switch (nKind) {
    case 0: return v->nValue0;
    case 1: return v->nValue1;
    case 2: return v->nValue3;
    case 3: return v->nValue5;
    default: return -1;
  }
}

CString CTradeSvcSettings::GetViewSettingText(int nViewID, int nKind) const {
  ViewSetting* v = nullptr;
  if (!m_mapViews.Lookup(nViewID, v)) return CString();
  CString text;
  switch (nKind) {
    case 0: text.Format("%d", v->nValue0); break;
    case 1: text.Format("%d", v->nValue1); break;
    case 2: return v->strText2;
    case 3: text.Format("%d", v->nValue3); break;
    case 4: return v->strText4;
    case 5: text.Format("%d", v->nValue5); break;
    default: break;
  }
  return text;
}

BOOL CTradeSvcSettings::GetPwdSetting(int* pMin, int* pMax, int* pConfirm) const {
  if (pMin) *pMin = m_nPwdMin;
  if (pMax) *pMax = m_nPwdMax;
  if (pConfirm) *pConfirm = m_nPwdConfirm;
  return TRUE;
}

// The array's order is the action numbering callers use, so entries must not be moved; 3 looks up
// "QueryOrder".
BOOL CTradeSvcSettings::GetActionSetting(int nAction, CString& strOut) const {
  static const char* const kNames[] = {"LoginDB", "LoginConfirm", "TradeBar", "QueryOrder", "MatchOrder", "Logout"};
  const CString name = nAction >= 0 && nAction < 6 ? kNames[nAction] : "";
  return m_mapExtra.Lookup(name, strOut);
}

BOOL CTradeSvcSettings::HasAction(int nNumber) const {
  CString text;
  return m_mapActions.Lookup(nNumber, text);
}

// Not cached: each call asks the trading library.
BOOL CTradeSvcSettings::GetBrokerInfo(CMapStringToString* pMap) const {
  if (!pMap) return FALSE;
  return DealMgr()->GetBrokerInfo(m_strTSID, *pMap);
}

BOOL CTradeSvcSettings::FillSourceCombo(int nKind, CComboBox* pCombo) const {
  CMapStringToPtr* kind = nullptr;
  if (!pCombo || !m_mapSources.Lookup(nKind, kind)) return FALSE;
  const int count = static_cast<int>(kind->GetCount());
  // The map has no useful order, so items are first placed by their index. With three items
  // indexed 0, 1 and 5, the last is out of range and left out, and its empty slot is skipped
  // below.
  std::vector<const CSourceItem*> ordered(count, nullptr);
  for (POSITION pos = kind->GetStartPosition(); pos;) {
    CString key;
    void* p = nullptr;
    kind->GetNextAssoc(pos, key, p);
    const CSourceItem* item = static_cast<const CSourceItem*>(p);
    if (item->nIndex >= 0 && item->nIndex < count) ordered[item->nIndex] = item;
  }
  for (const CSourceItem* item : ordered) {
    if (!item) continue;
    const int at = pCombo->AddString(item->strText);
    // AddString returns the item's actual position, which differs from the loop's order in a
    // sorted combo, or a negative value on failure. The unsigned cast keeps codes above 127 from
    // becoming negative.
    if (at >= 0) pCombo->SetItemData(at, item->strCode.IsEmpty() ? 0 : static_cast<unsigned char>(item->strCode[0]));
  }
  return TRUE;
}

BOOL CTradeSvcSettings::LookupSourceText(int nKind, LPCSTR lpszKey, CString& strOut) const {
  CMapStringToPtr* kind = nullptr;
  void* p = nullptr;
  // The kind must be found before its map is used, so the order of these tests matters. On FALSE
  // strOut is unchanged.
  if (!lpszKey || !m_mapSources.Lookup(nKind, kind) || !kind->Lookup(lpszKey, p)) return FALSE;
  strOut = static_cast<const CSourceItem*>(p)->strText2;
  return TRUE;
}

// The doubled percent sign yields a literal one, so 2 digits give "%.2f". A negative count gives
// "%f", which prints six decimals.
CString CTradeSvcSettings::FormatPrecision(int nDigits) {
  if (nDigits < 0) return "%f";
  CString format;
  format.Format("%%.%df", nDigits);
  return format;
}

CString CTradeSvcSettings::FormatNumber(double dValue, int nDigits) {
  CString text;
  text.Format(FormatPrecision(nDigits), dValue);
  return text;
}

int ActReportCodeOfState(int nBrokerState) {
  switch (nBrokerState) {
    case 3: return 10;            // passed the checks
    case 4: return 11;            // in the exchange's book
    case 92: return 20;           // cancelled
    case 93: return 21;           // expired with its session
    case 94: case 95: return 90;  // refused by the broker or the exchange
    default: return 0;
  }
}

// List numbers do not follow deal kinds: kind 4 uses list 3 and kind 5 list 4. Unknown kinds fall
// to list 1.
int ActReportListOf(int nDealKind) {
  switch (nDealKind) {
    case 1: case 2: case 3: case 6: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return 1;
  }
}

// A failed load is not retried by later look-ups, which return the same holder. The map owns it,
// so the pointer stays valid until FreeTradeSvcSettings, even as other services are added.
CTradeSvcSettings* GetTradeSvcSettings(CString strTSID) {
  if (strTSID.IsEmpty()) return nullptr;
  auto& holders = Holders();
  auto it = holders.find(strTSID);
  if (it != holders.end()) return it->second.get();
  auto holder = std::make_unique<CTradeSvcSettings>(strTSID);
  holder->Load();  // kept even when the load failed
  return (holders[strTSID] = std::move(holder)).get();
}

// Every pointer GetTradeSvcSettings has returned is invalid after this; a later look-up creates
// and loads a new holder.
void FreeTradeSvcSettings() { Holders().clear(); }
