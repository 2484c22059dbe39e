#include "SignalBoardData.h"

#include <algorithm>

#include "IStockMgr.h"
#include "ModeData.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

}  // namespace

// ---- the adapter

HWND CSigalUIEventAdapter::Target() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_pane.hWnd;
}

void CSigalUIEventAdapter::Detach() {
  std::lock_guard<std::mutex> g(m_lock);
  m_pane = SignalPaneQueue();
}

void CSigalUIEventAdapter::DoSunrise() {
  HWND h = Target();
  if (!h) return;
  g_ZephLog(64).Write("CSigalUIEventAdapter::DoSunrise");
  ::PostMessage(h, WM_SIGNAL_REFRESH, 0, 0);
}

void CSigalUIEventAdapter::OnSignalChanged(CString alertID) {
  // Under the adapter's lock, so a pane detaching waits for the append.
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_pane.hWnd || !m_pane.pLock || !m_pane.pQueue) return;
  {
    CSingleLock q(m_pane.pLock, TRUE);
    m_pane.pQueue->push_back(alertID);
  }
  ::PostMessage(m_pane.hWnd, WM_SIGNAL_CHANGED, 0, 0);
}

void CSigalUIEventAdapter::SubscribeMessages() {
  if (Target()) VeltAddMsgDataNotify(7, nullptr);
}

void CSigalUIEventAdapter::Refresh() {
  if (HWND h = Target()) ::PostMessage(h, WM_SIGNAL_REFRESH, 0, 0);
}

// ---- a tab's list

int CSignalTabList::Append(const CSignalItemVec& items) {
  std::lock_guard<std::mutex> g(m_lock);
  int added = 0;
  BOOL sorted = TRUE;
  for (const auto& item : items) {
    if (!item) continue;
    if (!m_seen.insert({std::string(item->m_strListID), item->m_nSerial}).second) continue;
    if (!m_items.empty()) {
      const CSignalItem& last = *m_items.back();
      // A later day empties the tab.
      if (item->m_nDate > last.m_nDate) {
        m_items.clear();
      } else if (item->m_nSeconds < last.m_nSeconds) {
        sorted = FALSE;
      }
    }
    m_items.push_back(item);
    added++;
  }
  if (!sorted)
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto& a, const auto& b) { return a->m_nSeconds < b->m_nSeconds; });
  if (!m_bFull && static_cast<int>(m_items.size()) > kCap + kCap / 100) {
    const size_t drop = m_items.size() - kCap;
    for (size_t i = 0; i < drop; i++) m_seen.erase({std::string(m_items[i]->m_strListID), m_items[i]->m_nSerial});
    m_items.erase(m_items.begin(), m_items.begin() + static_cast<long>(drop));
  }
  return added;
}

int CSignalTabList::GetCount() const {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(m_items.size());
}

std::shared_ptr<CSignalItem> CSignalTabList::GetItemAt(int nRow) const {
  std::lock_guard<std::mutex> g(m_lock);
  if (nRow < 0 || nRow >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[m_items.size() - 1 - static_cast<size_t>(nRow)];
}

void CSignalTabList::Clear() {
  std::lock_guard<std::mutex> g(m_lock);
  m_items.clear();
  m_seen.clear();
}

// ---- the data manager

CSignalBoardDataManager::~CSignalBoardDataManager() { Stop(); }

void CSignalBoardDataManager::SetEventAdapter(std::shared_ptr<CSigalUIEventAdapter> adapter) {
  std::lock_guard<std::mutex> g(m_lock);
  m_adapter = std::move(adapter);
}

std::shared_ptr<CSigalUIEventAdapter> CSignalBoardDataManager::Adapter() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_adapter;
}

void CSignalBoardDataManager::ApplySettings(const CSignalModeData* pData) {
  if (!pData) return;
  Unsubscribe();
  // The watch list's symbols are read here, on the main thread; the proxy's
  // thread only looks them up.
  std::set<CString> watch;
  if (pData->GetUseWatchList()) {
    IStockMgr* s = StockMgr();
    CListID id = pData->GetWatchList();
    CStockList* pList = nullptr;
    if (s && s->CreateSymbolList(&id, &pList, 0) && pList) {
      for (int i = 0; i < pList->GetCount(); i++) {
        CString sid;
        if (pList->GetSymbolID(i, sid)) watch.insert(sid.MakeUpper());
      }
      pList->Release();
    }
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_watch = std::move(watch);
    m_bUseWatch = pData->GetUseWatchList();
    m_pData = std::make_unique<CSignalModeData>(*pData);
    m_tabs.clear();
    const CStringArray& ids = m_pData->GetAlertIDs();
    if (ids.GetSize() > 1) m_tabs.push_back(std::make_unique<CSignalTabList>("ALL"));
    for (INT_PTR i = 0; i < ids.GetSize(); i++) m_tabs.push_back(std::make_unique<CSignalTabList>(ids[i]));
    if (m_tabs.empty()) m_tabs.push_back(std::make_unique<CSignalTabList>("ALL"));
    if (m_nCurTab >= static_cast<int>(m_tabs.size())) m_nCurTab = 0;
    m_tabs[static_cast<size_t>(m_nCurTab)]->SetFullHistory(TRUE);
    m_names.clear();
  }
  SetCurrentSignal(nullptr);
  if (!m_bRegistered) m_bRegistered = CSignalCallBackDataAdapter::GetInstance()->AddListener(this) != FALSE;
  if (m_bEnabled) Subscribe();
  if (auto a = Adapter()) {
    a->SubscribeMessages();
    a->Refresh();
  }
}

void CSignalBoardDataManager::Subscribe() {
  std::vector<CString> ids;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_pData || !m_subscribed.empty()) return;
    const CStringArray& a = m_pData->GetAlertIDs();
    for (INT_PTR i = 0; i < a.GetSize(); i++) ids.push_back(a[i]);
    m_subscribed = ids;
  }
  if (ids.empty()) return;
  CSignalCallBackDataAdapter::GetInstance()->SubscribeAlertIDs(ids, ids.size() == 1 ? ids[0] : CString());
}

void CSignalBoardDataManager::Unsubscribe() {
  std::vector<CString> ids;
  {
    std::lock_guard<std::mutex> g(m_lock);
    ids.swap(m_subscribed);
  }
  if (!ids.empty()) CSignalCallBackDataAdapter::GetInstance()->UnsubscribeAlertIDs(ids);
}

CString CSignalBoardDataManager::GetTabName(int nTab) const {
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_pData) return CString();
  const CStringArray& ids = m_pData->GetAlertIDs();
  const int i = ids.GetSize() > 1 ? nTab - 1 : nTab;
  if (i < 0 || i >= ids.GetSize()) return CString();
  CString name;
  if (!CStaticKey::GetFieldString(ids[i], 2, name) || name.IsEmpty()) name = ids[i];
  m_pData->FillConditionValues(i, name);
  return name;
}

int CSignalBoardDataManager::GetTabCount() const {
  std::lock_guard<std::mutex> g(m_lock);
  return static_cast<int>(m_tabs.size());
}

void CSignalBoardDataManager::SetCurrentTab(int nTab) {
  std::lock_guard<std::mutex> g(m_lock);
  if (nTab < 0 || nTab >= static_cast<int>(m_tabs.size())) nTab = 0;
  if (nTab < static_cast<int>(m_tabs.size())) {
    if (m_nCurTab < static_cast<int>(m_tabs.size())) m_tabs[static_cast<size_t>(m_nCurTab)]->SetFullHistory(FALSE);
    m_tabs[static_cast<size_t>(nTab)]->SetFullHistory(TRUE);
  }
  m_nCurTab = nTab;
}

int CSignalBoardDataManager::GetItemCount() const {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_nCurTab >= static_cast<int>(m_tabs.size())) return 0;
  return m_tabs[static_cast<size_t>(m_nCurTab)]->GetCount();
}

std::shared_ptr<CSignalItem> CSignalBoardDataManager::GetItemAt(int nRow) const {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_nCurTab >= static_cast<int>(m_tabs.size())) return nullptr;
  return m_tabs[static_cast<size_t>(m_nCurTab)]->GetItemAt(nRow);
}

CString CSignalBoardDataManager::GetAlertText(const CSignalItem& item) const {
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (auto it = m_names.find(item.m_strListID); it != m_names.end()) return it->second;
  }
  CString name;
  if (!CStaticKey::GetFieldString(item.m_strListID, 2, name) || name.IsEmpty()) name = item.m_strListID;
  std::lock_guard<std::mutex> g(m_lock);
  if (m_pData) {
    const CStringArray& ids = m_pData->GetAlertIDs();
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
      if (ids[i] == item.m_strListID && m_pData->FillConditionValues(static_cast<int>(i), name)) break;
  }
  m_names[item.m_strListID] = name;
  return name;
}

BOOL CSignalBoardDataManager::TakeNewSignal() {
  std::lock_guard<std::mutex> g(m_lock);
  const BOOL b = m_bNew;
  m_bNew = FALSE;
  return b;
}

void CSignalBoardDataManager::Enable() {
  m_bEnabled = TRUE;
  Subscribe();
}

void CSignalBoardDataManager::Disable() {
  m_bEnabled = FALSE;
  Unsubscribe();
}

void CSignalBoardDataManager::OnDataReset() {
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& t : m_tabs) t->Clear();
  }
  SetCurrentSignal(nullptr);
  Unsubscribe();
  if (m_bEnabled) Subscribe();
}

void CSignalBoardDataManager::Stop() {
  if (m_bRegistered) CSignalCallBackDataAdapter::GetInstance()->RemoveListener(this);
  m_bRegistered = FALSE;
  Unsubscribe();
  std::lock_guard<std::mutex> g(m_lock);
  m_adapter.reset();
}

int CSignalBoardDataManager::MarketIndexOf(const CSignalItem& item) {
  if (item.m_nMarket == 1) return 5;
  if (item.m_nMarket == 7) return 4;
  if (item.m_nMarket != 8) return -1;
  IStockMgr* s = StockMgr();
  CSymbolTableMgr* t = s ? s->GetSymbolTableMgr() : nullptr;
  int exch = 0;
  CString cls;
  if (!t || !t->LookUpSymbolGetInt(112, item.m_strSymbolID, "", exch) ||
      !t->LookUpSymbolGetString(109, item.m_strSymbolID, "", cls))
    return -1;
  const bool a = cls.CompareNoCase("A") == 0, b = cls.CompareNoCase("B") == 0;
  if (exch == 8) return a ? 0 : b ? 1 : -1;
  if (exch == 9) return a ? 2 : b ? 3 : -1;
  return -1;
}

// Under m_lock: the first chosen exchange equal to the symbol's decides.
// Taiwan's entries are told apart by the class text "T" / "O" where the
// symbol tables hold it; without it either entry lets the alert through.
BOOL CSignalBoardDataManager::PassesExchange(const CSignalItem& item) const {
  IStockMgr* s = StockMgr();
  CSymbolTableMgr* t = s ? s->GetSymbolTableMgr() : nullptr;
  int exch = 0;
  if (!t || !t->LookUpSymbolGetInt(112, item.m_strSymbolID, "", exch)) return FALSE;
  const CUIntArray& ids = m_pData->GetExchIDs();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    if (static_cast<int>(ids[i]) != exch) continue;
    int sub = 0;
    const BOOL hasSub = t->LookUpSymbolGetInt(111, item.m_strSymbolID, "", sub);
    switch (exch) {
      case 1: {
        CString cls;
        t->LookUpSymbolGetString(109, item.m_strSymbolID, "", cls);
        if (cls == "T") return m_pData->GetExchFlag(0) != 0;
        if (cls == "O") return m_pData->GetExchFlag(1) != 0;
        return m_pData->GetExchFlag(0) || m_pData->GetExchFlag(1);
      }
      case 7:
        return (hasSub && sub == 2 && m_pData->GetExchFlag(2)) || (hasSub && sub == 204 && m_pData->GetExchFlag(3));
      case 8: return hasSub && m_pData->GetExchFlag(4);
      case 9: return hasSub && m_pData->GetExchFlag(5);
      default: return TRUE;
    }
  }
  return FALSE;
}

// Under m_lock: the settings copy exists.
BOOL CSignalBoardDataManager::Passes(const CSignalItem& item) const {
  if (!m_pData) return FALSE;
  if (m_pData->GetFilterByExch() && !PassesExchange(item)) return FALSE;
  if (m_bUseWatch) {
    CString id = item.m_strSymbolID;
    if (!m_watch.count(id.MakeUpper())) return FALSE;
  }
  const int market = MarketIndexOf(item);
  if (market >= 0 && m_pData->IsPriceFilterOn(market) == 1) {
    const int threshold = m_pData->GetPriceThreshold(market);
    if (item.m_nPrice < (item.m_nMarket == 1 ? threshold : threshold * 10)) return FALSE;
  }
  if (market >= 0 && m_pData->IsAvgVolFilterOn(market) == 1) {
    IStockMgr* s = StockMgr();
    CSymbolTableMgr* t = s ? s->GetSymbolTableMgr() : nullptr;
    long avg = 0;
    if (!t || !t->LookUpSymbolGetExAttr(178, item.m_strSymbolID, "", avg) || avg <= 0 ||
        avg < m_pData->GetAvgVolThreshold(market))
      return FALSE;
  }
  if (!CSignalModeData::IsSpecialAlertID(item.m_strListID)) return TRUE;
  const int kind = item.m_strListID == CSignalModeData::SpecialAlertID(item.m_nMarket, 1) ? 1 : 0;
  double threshold = 0;
  for (const CSignalCondition& c : m_pData->GetConditions())
    if (c.IsOn() && c.GetFirst() == item.m_nMarket && c.GetSecond() == kind && !c.GetValues().empty()) {
      const int v = c.GetValues()[0];
      threshold = kind == 0 ? v * (item.m_nMarket == 7 ? 10000.0 : 1.0) : v * 0.01;
      break;
    }
  if (kind == 1) return item.m_nValue > item.m_nRefVolume * threshold;
  IStockMgr* s = StockMgr();
  CSymbolTableMgr* t = s ? s->GetSymbolTableMgr() : nullptr;
  long lot = 0;
  if (!t || !t->LookUpSymbolGetValue(186, item.m_strSymbolID, "", lot) || lot == static_cast<long>(0x80000000))
    return FALSE;
  return static_cast<double>(item.m_nValue) * static_cast<double>(lot) > threshold;
}

void CSignalBoardDataManager::OnSignalData(const CString& strListID, std::shared_ptr<const CSignalItemVec> items) {
  if (!items) return;
  BOOL any = FALSE;
  std::shared_ptr<CSignalItem> newest;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_pData || m_subscribed.empty()) return;
    CSignalItemVec kept;
    for (const auto& item : *items)
      if (item && Passes(*item)) kept.push_back(item);
    if (kept.empty()) return;
    for (size_t i = 0; i < m_tabs.size(); i++) {
      CSignalTabList& tab = *m_tabs[i];
      if (tab.GetKey() != strListID) continue;
      if (tab.Append(kept) > 0) any = TRUE;
    }
    if (any && m_tabs[0]->GetKey() == "ALL") m_tabs[0]->Append(kept);
    if (any) {
      m_bNew = TRUE;
      newest = kept.back();
    }
  }
  if (!any) return;
  SetCurrentSignal(newest);
  if (auto a = Adapter()) {
    a->OnSignalChanged(strListID);
    // The overview and the grid's scroll position learn of it through the
    // service's signal message on the pane's thread.
    a->SubscribeMessages();
  }
}

void CSignalBoardDataManager::OnReset() {
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& t : m_tabs) t->Clear();
  }
  SetCurrentSignal(nullptr);
  if (auto a = Adapter()) a->DoSunrise();
}
