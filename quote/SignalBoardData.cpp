/*
 * Keeps the signal board's lists of alerts, one per alert id plus "ALL", and tells the pane when
 * they change. Batches come in on the adapter's thread, are queued to one worker, filtered by the
 * settings, appended to the alert's tab and from there, as far as they are new, to "ALL". Reload
 * tasks fill the same lists from the adapter's stores. m_lock guards the tab map, the tab ids and
 * the selection, while each list has a lock of its own, taken after m_lock when both are held.
 * Tasks capture the manager's pointer, so Shutdown drains and stops the worker before the object
 * goes.
 */
#include "SignalBoardData.h"

#include <algorithm>
#include <future>

#include "IStockMgr.h"
#include "ModeData.h"
#include "StockList.h"
#include "SymbolTableMgr.h"
#include "VeltProxy.h"
#include "ZephAppBase.h"
#include "zephStock.h"

namespace {

// Null while the hook is not set or has no manager to give; the lookups built on this treat null
// as "no data".
IStockMgr* StockMgr() {
  const auto& fn = GetModeDataHooks().fnStockMgr;
  return fn ? fn() : nullptr;
}

CSymbolTableMgr* SymbolTables() {
  IStockMgr* s = StockMgr();
  return s ? s->GetSymbolTableMgr() : nullptr;
}

uint32_t SeqOf(const CSignalItem& item) { return static_cast<uint32_t>(item.m_nSerial); }

// Stable, so alerts of the same second keep the order they had. The comparison dereferences both
// pointers, so the list must hold no null entry.
void SortByTime(CSignalItemVec& v) {
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->m_nSeconds < b->m_nSeconds; });
}

// "%n" replaced whole, the highest number first, so "%10" is never read as "%1".
void ReplacePlaceholders(const std::vector<int>& values, CString& text) {
  // Counts down to 1, so the unsigned index never passes below zero and an empty vector changes
  // nothing. With values {5, 20}, "%2" becomes "20" first, then "%1" becomes "5".
  for (size_t n = values.size(); n >= 1; n--) {
    CString ph, value;
    ph.Format("%%%d", static_cast<int>(n));
    value.Format("%d", values[n - 1]);
    text.Replace(ph, value);
  }
}

}  // namespace

// ---- the pane's event adapter

HWND CSigalUIEventAdapter::Target() const {
  // The handle is copied out, so callers post their message without holding the lock.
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

void CSigalUIEventAdapter::OnTabDataChanged(const CString& strTabKey) {
  // Under the adapter's lock, so a pane detaching waits for the append.
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_pane.hWnd || !m_pane.pLock || !m_pane.pQueue) return;
  {
    // Taken while m_lock is held. A pane must therefore not call Detach while it holds its queue
    // lock, or the two threads would wait for each other.
    CSingleLock q(m_pane.pLock, TRUE);
    // The key is in the queue before the message is posted, so the handler finds it there.
    m_pane.pQueue->push_back(strTabKey);
  }
  ::PostMessage(m_pane.hWnd, WM_SIGNAL_CHANGED, 0, 0);
}

void CSigalUIEventAdapter::RequestRefresh() {
  if (Target()) VeltAddMsgDataNotify(7, nullptr);
}

void CSigalUIEventAdapter::OnReset() {
  if (HWND h = Target()) ::PostMessage(h, WM_SIGNAL_REFRESH, 0, 0);
}

// ---- a tab's list

void CSignalTabList::CreateItems() {
  // Until this has run AppendItems refuses every batch, as there is no list to append to.
  std::lock_guard<std::mutex> g(m_lock);
  m_items = std::make_unique<CSignalItemVec>();
}

// Kinds 24 and 25 are numbered apart, so the same sequence number may occur once in each. An item
// of another kind gets null, and the alert tabs then leave it out.
std::set<uint32_t>* CSignalTabList::SeenOf(const CSignalItem& item) {
  if (item.m_nDataKind == 24) return &m_seen24;
  if (item.m_nDataKind == 25) return &m_seen25;
  return nullptr;
}

// The caller holds m_lock. Cuts from the front, the oldest end, down to kKeep once the size passes
// nAbove; nAbove must not be below kKeep, or the unsigned subtraction could wrap. The sequence
// numbers of dropped items leave the seen sets too, so these do not outgrow the list.
void CSignalTabList::Cap(size_t nAbove) {
  if (m_bFull || !m_items || m_items->size() <= nAbove) return;
  const size_t drop = m_items->size() - kKeep;
  for (size_t i = 0; i < drop; i++)
    if (const auto& it = (*m_items)[i])
      if (auto* seen = SeenOf(*it)) seen->erase(SeqOf(*it));
  m_items->erase(m_items->begin(), m_items->begin() + static_cast<long>(drop));
}

// "ALL" takes the given items as they are. An alert's tab merges instead: with 5 and 6 listed, a
// reload of 4, 5, 6 adds just 4. An empty input leaves the list alone and returns FALSE, while a
// reload that brings nothing new still returns TRUE.
BOOL CSignalTabList::ReplaceItems(const CSignalItemVec& items) {
  if (items.empty()) return FALSE;
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_items) m_items = std::make_unique<CSignalItemVec>();
  if (IsAll()) {
    *m_items = items;
  } else {
    auto fresh = std::make_unique<CSignalItemVec>();
    fresh->reserve(items.size() + m_items->size());
    for (const auto& it : items) {
      auto* seen = it ? SeenOf(*it) : nullptr;
      if (seen && seen->insert(SeqOf(*it)).second) fresh->push_back(it);
    }
    fresh->insert(fresh->end(), m_items->begin(), m_items->end());
    m_items = std::move(fresh);
  }
  // Live items may have arrived before the reload ran, so the joined list is sorted again; within
  // one second the reloaded items come first.
  SortByTime(*m_items);
  Cap(kTrimAt);
  return TRUE;
}

// out receives the items not seen before, which the caller passes on to "ALL"; for the "ALL" list
// itself it stays empty. The first and last items stand for the batch in the date and time checks,
// so a null at either end refuses it, while a null in between is skipped.
BOOL CSignalTabList::AppendItems(const CSignalItemVec& batch, CSignalItemVec& out, BOOL& bInOrder) {
  bInOrder = TRUE;
  out.clear();
  std::lock_guard<std::mutex> g(m_lock);
  if (batch.empty() || !m_items || !batch.front() || !batch.back()) return FALSE;
  bool resort = false;
  if (!m_items->empty()) {
    const auto& oldest = m_items->front();
    const auto& newest = m_items->back();
    if (!oldest || !newest) return FALSE;
    if (oldest->m_nDate > batch.front()->m_nDate) return FALSE;  // a stale day
    // The seen sets go with the list, because numbers of the previous day would otherwise hide the
    // new day's items.
    if (newest->m_nDate < batch.front()->m_nDate) {             // a new day
      m_items->clear();
      m_seen24.clear();
      m_seen25.clear();
    } else {
      // In a full list without full history, a batch ending no later than the oldest kept item
      // would just be trimmed off again, so it is refused before its numbers are marked as seen.
      if (!m_bFull && m_items->size() >= kKeep && oldest->m_nSeconds >= batch.back()->m_nSeconds) return FALSE;
      // A batch starting up to 10 seconds before the newest item stays in arrival order. With the
      // newest at 36010, a start at 36000 is appended as is and one at 35999 sorts the whole list.
      resort = newest->m_nSeconds - batch.front()->m_nSeconds > 10;
    }
  }
  for (const auto& it : batch) {
    if (!it) continue;
    // "ALL" does no duplicate check of its own; it relies on DataTask handing it items that an
    // alert's tab has just accepted.
    if (!IsAll()) {
      auto* seen = SeenOf(*it);
      if (!seen || !seen->insert(SeqOf(*it)).second) continue;
      out.push_back(it);
    }
    m_items->push_back(it);
  }
  if (resort) {
    // Tells DataTask to leave the marquee where it is, since these items did not land at the
    // newest end.
    bInOrder = FALSE;
    SortByTime(*m_items);
  }
  Cap(kTrimAt);
  return TRUE;
}

BOOL CSignalTabList::GetItems(CSignalItemVec& out) const {
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_items) return FALSE;
  // Copies the pointers, so the caller can walk its copy without the lock while the items stay
  // shared.
  out = *m_items;
  return TRUE;
}

std::shared_ptr<CSignalItem> CSignalTabList::GetItemAt(int nRow) const {
  std::lock_guard<std::mutex> g(m_lock);
  if (!m_items || nRow < 0 || nRow >= static_cast<int>(m_items->size())) return nullptr;
  // Rows run from the newest down, against the list's order: with 5 items row 0 is index 4 and row
  // 4 is index 0.
  return (*m_items)[m_items->size() - 1 - static_cast<size_t>(nRow)];
}

int CSignalTabList::GetCount() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_items ? static_cast<int>(m_items->size()) : 0;
}

// The list object stays, so appending can go on at once. With the seen sets empty, the same
// records are accepted again by a later reload.
void CSignalTabList::Clear() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_items) m_items->clear();
  m_seen24.clear();
  m_seen25.clear();
}

// Sets the flag alone; switching it off does not shorten the list until Trim or the next Cap.
void CSignalTabList::SetFullHistory(BOOL bOn) {
  std::lock_guard<std::mutex> g(m_lock);
  m_bFull = bOn;
}

BOOL CSignalTabList::IsFullHistory() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_bFull;
}

void CSignalTabList::Trim() {
  std::lock_guard<std::mutex> g(m_lock);
  // Cuts to kKeep at once, without the slack up to kTrimAt that appends allow. If full history was
  // switched on again before the queued call ran, nothing is cut.
  if (!m_bFull) Cap(kKeep);
}

// ---- special alerts

int CSignalSpecialAlertMap::KindOf(const CString& id) {
  // The match is exact, including case. Kind 0 is judged by value times lot and kind 1 by a ratio
  // to the reference volume; -1 marks an ordinary alert.
  static const struct {
    const char* id;
    int kind;
  } kMap[] = {{"AL000134.TW", 0}, {"AL000135.TW", 1}, {"AL000057.HK", 0},
              {"AL000058.HK", 1}, {"AL000064.SH", 0}, {"AL000065.SH", 1}};
  for (const auto& e : kMap)
    if (id == e.id) return e.kind;
  return -1;
}

// Both tests are strict. For kind 1 with a threshold of 1.5 and a reference volume of 1000, a
// value of 1500 fails and 1501 passes.
BOOL CSignalSpecialAlertMap::PassesCondition(int nKind, double dThreshold, const CSignalItem& item) {
  if (nKind == 1) return item.m_nValue > item.m_nRefVolume * dThreshold;
  long lot = 0;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_lots.find(item.m_strSymbolID);
    if (it != m_lots.end()) {
      lot = it->second;
    } else {
      CSymbolTableMgr* t = SymbolTables();
      // A failed lookup or 0x80000000 rejects the item and is not cached, so the symbol's next
      // item asks again.
      if (!t || !t->LookUpSymbolGetValue(186, item.m_strSymbolID, "", lot) || lot == static_cast<long>(0x80000000))
        return FALSE;
      m_lots[item.m_strSymbolID] = lot;
    }
  }
  // Multiplied as doubles, because value times lot could overflow a 32-bit integer.
  return static_cast<double>(item.m_nValue) * static_cast<double>(lot) > dThreshold;
}

// The first switched-on condition with this market, kind and at least one value decides. Without
// one the result is FALSE and the threshold 0.
BOOL GetSignalConditionThreshold(const std::vector<CSignalCondition>& conditions, int nMarket, int nKind,
                                 double& dThreshold) {
  dThreshold = 0;
  for (const CSignalCondition& c : conditions) {
    if (!c.IsOn() || c.GetFirst() != nMarket || c.GetSecond() != nKind || c.GetValues().empty()) continue;
    const int v = c.GetValues()[0];
    // Kind 0 in market 7 is scaled by 10000, so a setting of 50 gives 500000; elsewhere kind 0 is
    // used as entered. For kind 1 the setting is a percentage: 150 gives 1.5.
    dThreshold = nKind == 0 ? v * (nMarket == 7 ? 10000.0 : 1.0) : v * 0.01;
    return TRUE;
  }
  return FALSE;
}

// ---- the data manager

CSignalUIDataManager::CSignalUIDataManager() {
  // The three ids must stay consecutive. GetTabTitle takes index 0 for ".TW", 1 for ".HK" and 2
  // for ".SH" and ".SZ".
  for (int i = 0; i < 3; i++) m_strMarketTexts[i].LoadString(47337 + i);
}

CSignalUIDataManager::~CSignalUIDataManager() { Shutdown(); }

void CSignalUIDataManager::Init(std::shared_ptr<ISignalUIEventSink> sink) {
  {
    std::lock_guard<std::mutex> g(m_lockSink);
    m_sink = std::move(sink);
  }
  // Registered after the sink is stored, so the first call-back already finds it.
  CSignalCallBackDataAdapter::GetInstance()->AddListener(this);
}

// Returns a shared pointer, so the sink outlives a reset during a call and is called without
// m_lockSink held.
std::shared_ptr<ISignalUIEventSink> CSignalUIDataManager::Sink() const {
  std::lock_guard<std::mutex> g(m_lockSink);
  return m_sink;
}

void CSignalUIDataManager::Post(CTaskQueue::Task task) {
  // Called before every post because ClearAllLists stops the worker, and later tasks need it
  // running again.
  m_worker.Start();
  m_worker.Post(std::move(task));
}

// Queues a marker and blocks until the worker reaches it, by which time the tasks queued before
// have run. Never call it from the worker, which would wait for itself, nor with m_lock held,
// which the queued tasks need. The promise is shared so that the lambda can be copied.
void CSignalUIDataManager::WaitForWorker() {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> f = done->get_future();
  Post([done] { done->set_value(); });
  f.wait();
}

void CSignalUIDataManager::PostReloadAll() {
  Post([this] { ReloadAllTask(); });
}

void CSignalUIDataManager::PostReloadTab(const CString& strAlertID) {
  // Passing null leaves "ALL" untouched; just this alert's tab is refilled.
  Post([this, strAlertID] { ReloadOne(strAlertID, nullptr); });
}

void CSignalUIDataManager::PostSetFullHistory(const CString& strAlertID, BOOL bOn) {
  Post([strAlertID, bOn] {
    if (!strAlertID.IsEmpty()) CSignalCallBackDataAdapter::GetInstance()->SetFullHistory(strAlertID, bOn);
  });
}

std::vector<CString> CSignalUIDataManager::AlertIDsOfSettings() const {
  std::vector<CString> ids;
  CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
  if (!m_pData) return ids;
  const CStringArray& a = m_pData->GetAlertIDs();
  for (INT_PTR i = 0; i < a.GetSize(); i++) ids.push_back(a[i]);
  return ids;
}

BOOL CSignalUIDataManager::SetModeData(const CSignalModeData* pData) {
  if (!pData) return FALSE;
  {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kWrite);
    // A new object replaces the old one, so code that took the pointer earlier finishes with the
    // settings it started with.
    m_pData = std::make_shared<CSignalModeData>(*pData);
  }
  // Must come before RebuildTabs, whose queued reload already filters by the new watch list.
  LoadWatchListSymbols();
  return RebuildTabs();
}

// Does nothing while a subscription stands, so each one is matched by one cancellation.
void CSignalUIDataManager::SubscribeAlertLists(const std::vector<CString>& ids) {
  CString full;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_bSubscribed || ids.empty()) return;
    m_tabIDs = ids;
    // A single alert is shown on tab 0 and gets full history. With several, the full-history id
    // survives if it still sits at the selected tab: with tab 2 chosen and B as the id, {A, B}
    // keeps it and {B, A} clears it.
    if (ids.size() == 1 && m_nCurTab == 0)
      m_strFullID = ids[0];
    else if (m_nCurTab == 0 || m_nCurTab > static_cast<int>(ids.size()) ||
             m_strFullID != ids[static_cast<size_t>(m_nCurTab - 1)])
      m_strFullID.Empty();
    full = m_strFullID;
    m_bSubscribed = TRUE;
  }
  Post([ids, full] { CSignalCallBackDataAdapter::GetInstance()->SubscribeAlertIDs(ids, full); });
}

// The cancellation is queued behind a subscription that may still wait on
// the worker, so a board never counts down an id it has not counted up yet.
void CSignalUIDataManager::UnsubscribeAlertLists(BOOL bQueued) {
  std::vector<CString> ids;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_bSubscribed || m_tabIDs.empty()) return;
    ids = m_tabIDs;
    m_bSubscribed = FALSE;
  }
  Post([ids] { CSignalCallBackDataAdapter::GetInstance()->UnsubscribeAlertIDs(ids); });
  // SetActive passes TRUE and returns without waiting; a rebuild or shutdown waits, as it clears
  // the lists next.
  if (!bQueued) WaitForWorker();
}

void CSignalUIDataManager::ClearAllLists() {
  // Stopped before m_lock is taken, because the worker's tasks need that lock to finish.
  m_worker.Stop();
  std::lock_guard<std::mutex> g(m_lock);
  for (auto& [key, tab] : m_tabs) tab->Clear();
  m_tabs.clear();
  {
    std::lock_guard<std::mutex> t(m_lockTitles);
    m_titles.clear();
  }
  m_strLongest.Empty();
}

// The order matters: full history off, subscription cancelled, worker drained, lists cleared, then
// new tabs, subscription, lists and reload. Clearing earlier would let a late task of the old
// settings reach the new tabs.
BOOL CSignalUIDataManager::RebuildTabs() {
  const CString full = GetFullHistoryAlertID();
  if (!full.IsEmpty()) PostSetFullHistory(full, FALSE);
  UnsubscribeAlertLists(FALSE);
  // UnsubscribeAlertLists returns without waiting when nothing is subscribed, so this makes sure
  // the full-history task has run before the worker is stopped.
  if (!full.IsEmpty()) WaitForWorker();
  ClearAllLists();
  const std::vector<CString> ids = AlertIDsOfSettings();
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (const CString& id : ids) m_tabs[id] = std::make_shared<CSignalTabList>(id);
    m_tabs["ALL"] = std::make_shared<CSignalTabList>("ALL");
    if (m_nCurTab > static_cast<int>(ids.size())) m_nCurTab = 0;
  }
  if (ids.size() == 1) SetTabFullHistory(ids[0], TRUE);
  SubscribeAlertLists(ids);
  {
    std::lock_guard<std::mutex> g(m_lock);
    // Batches that arrive between the subscription and this point are refused; the reload queued
    // below fetches them from the stores.
    for (auto& [key, tab] : m_tabs) tab->CreateItems();
  }
  // A tab picked before the rebuild keeps its full history.
  const CString kept = GetFullHistoryAlertID();
  if (!kept.IsEmpty()) {
    SetTabFullHistory(kept, TRUE);
    PostSetFullHistory(kept, TRUE);
  }
  PostReloadAll();
  return TRUE;
}

BOOL CSignalUIDataManager::SetTabFullHistory(const CString& strAlertID, BOOL bOn) {
  if (strAlertID.IsEmpty()) return FALSE;
  auto tab = Tab(strAlertID);
  if (!tab) return FALSE;
  tab->SetFullHistory(bOn);
  // The flag changes at once, while the cut runs on the worker. The captured pointer keeps the
  // list alive even if the tab map is cleared meanwhile.
  if (!bOn) Post([tab] { tab->Trim(); });
  return TRUE;
}

void CSignalUIDataManager::SetActive(BOOL bOn) {
  m_bActive = bOn;
  if (bOn) {
    {
      std::lock_guard<std::mutex> g(m_lock);
      for (auto& [key, tab] : m_tabs) tab->Clear();
    }
    // Listening starts before subscribing, so the first batch of the new subscription has a
    // receiver.
    CSignalCallBackDataAdapter::GetInstance()->AddListener(this);
    {
      // Just tests for settings. The block releases the lock before AlertIDsOfSettings takes it
      // again.
      CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
      if (!m_pData) return;
    }
    SubscribeAlertLists(AlertIDsOfSettings());
    const CString full = GetFullHistoryAlertID();
    if (!full.IsEmpty()) PostSetFullHistory(full, TRUE);
    PostReloadAll();
    return;
  }
  UnsubscribeAlertLists(TRUE);
  CSignalCallBackDataAdapter::GetInstance()->RemoveListener(this);
  const CString full = GetFullHistoryAlertID();
  if (!full.IsEmpty()) PostSetFullHistory(full, FALSE);
}

// Index 0 is "ALL" and index n stands for m_tabIDs[n - 1]. With one alert the selection stays at
// 0, since that tab already shows the alert; an index out of range is ignored.
void CSignalUIDataManager::SetCurrentTab(int nIndex) {
  CString oldID, newID;
  {
    std::lock_guard<std::mutex> g(m_lock);
    const int n = static_cast<int>(m_tabIDs.size());
    if (n == 0) return;
    if (n == 1) {
      m_nCurTab = 0;
      return;
    }
    if (m_nCurTab > n || nIndex > n || nIndex < 0) return;
    if (nIndex > 0) newID = m_tabIDs[static_cast<size_t>(nIndex - 1)];
    if (nIndex == m_nCurTab && newID == m_strFullID) return;
    oldID = m_strFullID;
  }
  if (!oldID.IsEmpty() && oldID != newID) {
    // The tab left behind gives up full history in both places, the adapter's store and the
    // board's own list.
    PostSetFullHistory(oldID, FALSE);
    SetTabFullHistory(oldID, FALSE);
  }
  if (nIndex == 0) {
    std::lock_guard<std::mutex> g(m_lock);
    m_nCurTab = 0;
    m_strFullID.Empty();
    return;
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_strFullID = newID;
  }
  SetTabFullHistory(newID, TRUE);
  PostSetFullHistory(newID, TRUE);
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_nCurTab = nIndex;
  }
  // Queued behind the full-history task, so the reload reads the store after the switch.
  PostReloadTab(newID);
}

int CSignalUIDataManager::GetCurrentTab() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_nCurTab;
}

CString CSignalUIDataManager::GetFullHistoryAlertID() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_strFullID;
}

void CSignalUIDataManager::Restart() {
  m_worker.Clear();
  Post([] { CSignalCallBackDataAdapter::GetInstance()->Resubscribe(); });
}

// The listener goes first so that no new batches are queued, then the remaining tasks run out and
// the lists are cleared. The sink is dropped last because those tasks may still call it.
void CSignalUIDataManager::Shutdown() {
  CSignalCallBackDataAdapter::GetInstance()->RemoveListener(this);
  const CString full = GetFullHistoryAlertID();
  if (m_bActive && !full.IsEmpty()) PostSetFullHistory(full, FALSE);
  UnsubscribeAlertLists(FALSE);
  WaitForWorker();
  ClearAllLists();
  std::lock_guard<std::mutex> g(m_lockSink);
  m_sink.reset();
}

std::shared_ptr<CSignalTabList> CSignalUIDataManager::Tab(const CString& strKey) const {
  std::lock_guard<std::mutex> g(m_lock);
  auto it = m_tabs.find(strKey);
  return it == m_tabs.end() ? nullptr : it->second;
}

// The caller holds m_lock, which is not recursive. On tab 0 the map size decides: two alerts plus
// "ALL" make 3 entries and show "ALL", while one alert plus "ALL" makes 2 and shows that alert's
// own list.
std::shared_ptr<CSignalTabList> CSignalUIDataManager::ShownTab() const {
  const int n = static_cast<int>(m_tabIDs.size());
  CString key;
  if (m_nCurTab > 0) {
    if (m_nCurTab > n) return nullptr;
    key = m_tabIDs[static_cast<size_t>(m_nCurTab - 1)];
  } else if (m_tabs.size() > 2) {
    key = "ALL";
  } else if (n > 0) {
    key = m_tabIDs[0];
  } else {
    return nullptr;
  }
  auto it = m_tabs.find(key);
  return it == m_tabs.end() ? nullptr : it->second;
}

std::shared_ptr<CSignalItem> CSignalUIDataManager::GetItemAt(int nRow) const {
  std::shared_ptr<CSignalTabList> tab;
  {
    std::lock_guard<std::mutex> g(m_lock);
    tab = ShownTab();
  }
  return tab ? tab->GetItemAt(nRow) : nullptr;
}

int CSignalUIDataManager::GetItemCount() const {
  std::shared_ptr<CSignalTabList> tab;
  {
    std::lock_guard<std::mutex> g(m_lock);
    tab = ShownTab();
  }
  return tab ? tab->GetCount() : 0;
}

int CSignalUIDataManager::GetAllCount() const {
  auto all = Tab("ALL");
  return all ? all->GetCount() : 0;
}

CString CSignalUIDataManager::GetTabTitle(int nIndex) const {
  CString id;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (nIndex == 0) {
      CString s;
      s.LoadString(47331);
      return s;
    }
    if (nIndex < 0 || nIndex > static_cast<int>(m_tabIDs.size())) return CString();
    id = m_tabIDs[static_cast<size_t>(nIndex - 1)];
  }
  std::lock_guard<std::mutex> t(m_lockTitles);
  if (auto it = m_titles.find(id); it != m_titles.end()) return it->second;
  CString name;
  // A name not yet known gives an empty title that is not cached.
  if (!CStaticKey::GetFieldString(id, 2, name)) return CString();  // asked again next time
  const char* market = nullptr;
  if (id.Find(".TW") >= 0)
    market = m_strMarketTexts[0];
  else if (id.Find(".HK") >= 0)
    market = m_strMarketTexts[1];
  else if (id.Find(".SH") >= 0 || id.Find(".SZ") >= 0)
    market = m_strMarketTexts[2];
  CString title;
  if (market && *market)
    title.Format("%s(%s)", static_cast<LPCSTR>(name), market);
  else
    title = name;
  // Special alerts have their condition values filled in, looked up by the alert's position in the
  // settings.
  if (CSignalSpecialAlertMap::KindOf(id) >= 0) {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
    if (m_pData) m_pData->FillConditionValues(nIndex - 1, title);
  }
  // Stays until ClearAllLists or SunriseTask empties the cache.
  m_titles[id] = title;
  return title;
}

std::shared_ptr<CSignalItem> CSignalUIDataManager::GetNextMarqueeItem() {
  std::shared_ptr<CSignalTabList> all;
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_tabs.find("ALL");
    if (it != m_tabs.end()) all = it->second;
  }
  std::lock_guard<std::mutex> m(m_lockMarquee);
  const int n = all ? all->GetCount() : 0;
  if (n == 0) {
    m_nMarquee = 0;
    return nullptr;
  }
  // Runs from the newest item through at most 50 rows and starts over: 3 items give rows 0, 1, 2,
  // 0, and 200 items give 0 to 49, then 0. If the list shrinks after the count was read, GetItemAt
  // returns null for the missing row.
  if (m_nMarquee >= n || m_nMarquee == 50) m_nMarquee = 0;
  return all->GetItemAt(m_nMarquee++);
}

CString CSignalUIDataManager::GetLongestName() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_strLongest;
}

void CSignalUIDataManager::UpdateLongestName(const CString& strText) {
  std::lock_guard<std::mutex> g(m_lock);
  if (strText.GetLength() > m_strLongest.GetLength()) m_strLongest = strText;
}

CString CSignalUIDataManager::GetMessageSample() {
  CString s;
  for (int i = 0; i < 20; i++) s += "國";
  return s;
}

BOOL CSignalUIDataManager::IsRefreshPending() const {
  std::lock_guard<std::mutex> g(m_lockRefresh);
  return m_bRefreshPending;
}

void CSignalUIDataManager::SetRefreshPending(BOOL bOn) {
  std::lock_guard<std::mutex> g(m_lockRefresh);
  m_bRefreshPending = bOn;
}

// Leaves the message as it is unless the alert is special, still in the settings and has a
// switched-on condition with values for its market and position.
void CSignalUIDataManager::FormatItemMessage(const CSignalItem& item, CString& strMessage) const {
  if (CSignalSpecialAlertMap::KindOf(item.m_strListID) < 0) return;
  CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
  if (!m_pData) return;
  const CStringArray& ids = m_pData->GetAlertIDs();
  int pos = -1;
  for (INT_PTR i = 0; i < ids.GetSize() && pos < 0; i++)
    if (ids[i] == item.m_strListID) pos = static_cast<int>(i);
  if (pos < 0) return;
  for (const CSignalCondition& c : m_pData->GetConditions())
    if (c.IsOn() && c.GetFirst() == item.m_nMarket && c.GetLast() == pos && !c.GetValues().empty()) {
      ReplacePlaceholders(c.GetValues(), strMessage);
      return;
    }
}

// ---- the adapter's thread

void CSignalUIDataManager::OnSignalData(const CString& strAlertID, std::shared_ptr<const CSignalItemVec> items) {
  if (!items) return;
  // Capturing the shared pointer keeps the batch alive until the worker gets to it; the adapter's
  // thread does no filtering.
  Post([this, strAlertID, items] { DataTask(strAlertID, items); });
}

void CSignalUIDataManager::DoSunrise(const CString& strAlertID) {
  g_ZephLog(64).Write("CSignalUIDataManager::DoSunrise");
  Post([this, strAlertID] { SunriseTask(strAlertID); });
}

void CSignalUIDataManager::OnReset() {
  {
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& [key, tab] : m_tabs) tab->Clear();
  }
  if (auto s = Sink()) s->OnReset();
}

// ---- the worker

BOOL CSignalUIDataManager::ReloadOne(const CString& strAlertID, CSignalItemVec* pAll) {
  auto tab = Tab(strAlertID);
  if (!tab) return FALSE;
  CSignalCallBackDataAdapter* a = CSignalCallBackDataAdapter::GetInstance();
  CSignalItemVec joined, part;
  for (int kind : {24, 25}) {
    part.clear();
    a->GetAlertItems(strAlertID, kind, part);
    joined.insert(joined.end(), part.begin(), part.end());
  }
  if (!joined.empty()) {
    CSignalItemVec kept;
    FilterItems(joined, kept);
    if (tab->ReplaceItems(kept))
      if (auto s = Sink()) s->OnTabDataChanged(strAlertID);
  }
  if (pAll) {
    CSignalItemVec own;
    // Takes the tab's whole list rather than the reloaded part, so live items the tab already held
    // reach "ALL" as well, even when the stores returned nothing.
    tab->GetItems(own);
    pAll->insert(pAll->end(), own.begin(), own.end());
  }
  return TRUE;
}

void CSignalUIDataManager::ReloadAllTask() {
  std::map<CString, std::shared_ptr<CSignalTabList>> tabs;
  {
    std::lock_guard<std::mutex> g(m_lock);
    // Works on a copy because ReloadOne takes m_lock through Tab, and locking it twice in one
    // thread would hang.
    tabs = m_tabs;
  }
  CSignalItemVec all;
  for (const auto& [key, tab] : tabs)
    if (key != "ALL") ReloadOne(key, &all);
  auto it = tabs.find("ALL");
  if (all.empty() || it == tabs.end()) return;
  if (it->second->ReplaceItems(all))
    if (auto s = Sink()) s->OnTabDataChanged(CString());
}

void CSignalUIDataManager::DataTask(const CString& strAlertID, std::shared_ptr<const CSignalItemVec> items) {
  // Saves filtering for a tab that is gone. The lookup is repeated below, as the tabs may change
  // while the filter runs without the lock.
  if (!Tab(strAlertID)) return;
  CSignalItemVec kept;
  FilterItems(*items, kept);
  if (kept.empty()) return;
  BOOL inOrder = TRUE;
  bool shown = false;
  {
    // Held over both appends, so clearing the tabs cannot fall between the alert's list and "ALL".
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_tabs.find(strAlertID);
    if (it == m_tabs.end()) return;
    CSignalItemVec fresh;
    it->second->AppendItems(kept, fresh, inOrder);
    if (!fresh.empty())
      if (auto all = m_tabs.find("ALL"); all != m_tabs.end()) {
        CSignalItemVec unused;
        BOOL b;
        all->second->AppendItems(fresh, unused, b);
      }
    const int n = static_cast<int>(m_tabIDs.size());
    // An alert for a tab not on screen is stored without a refresh; tab 0 counts as showing every
    // alert.
    shown = m_nCurTab == 0 || m_nCurTab > n || m_tabIDs[static_cast<size_t>(m_nCurTab - 1)] == strAlertID;
  }
  if (inOrder) {
    std::lock_guard<std::mutex> m(m_lockMarquee);
    m_nMarquee = 0;
  }
  if (!shown) return;
  // Set before the request, so the pane sees the flag when the request arrives.
  SetRefreshPending(TRUE);
  if (auto s = Sink()) s->RequestRefresh();
}

void CSignalUIDataManager::SunriseTask(const CString& strAlertID) {
  {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_tabs.find(strAlertID);
    if (it == m_tabs.end()) return;
    it->second->Clear();
    if (auto all = m_tabs.find("ALL"); all != m_tabs.end()) all->second->Clear();
  }
  {
    std::lock_guard<std::mutex> t(m_lockTitles);
    m_titles.clear();
  }
  if (auto s = Sink()) s->DoSunrise();
}

// ---- filters

void CSignalUIDataManager::LoadWatchListSymbols() {
  std::shared_ptr<const CSignalModeData> data;
  {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
    data = m_pData;
  }
  if (!data) return;
  std::set<CString> watch;
  IStockMgr* s = StockMgr();
  CListID id = data->GetWatchList();
  CStockList* pList = nullptr;
  // On failure the earlier watch list stays in force. The new set is built aside and swapped in
  // under the lock at the end.
  if (!s || !s->CreateSymbolList(&id, &pList, 0) || !pList) return;
  for (int i = 0; i < pList->GetCount(); i++) {
    CString sid;
    if (pList->GetSymbolID(i, sid)) watch.insert(sid.MakeUpper());
  }
  pList->Release();
  std::lock_guard<std::mutex> g(m_lockWatch);
  m_watch = std::move(watch);
}

// Gives the slot of the price and volume settings: market 8 with exchange 9 and class "B" is 3.
// With -1 FilterItems skips both of those filters.
int CSignalUIDataManager::MarketIndexOf(const CSignalItem& item) {
  if (item.m_nMarket == 1) return 5;
  if (item.m_nMarket == 7) return 4;
  if (item.m_nMarket != 8) return -1;
  CSymbolTableMgr* t = SymbolTables();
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

// The first chosen exchange equal to the symbol's decides. Taiwan's entries
// are told apart by the class text "T" / "O" where the symbol tables hold
// it; without it either entry lets the alert through.
BOOL CSignalUIDataManager::PassesExchangeFilter(const CSignalItem& item) const {
  std::shared_ptr<const CSignalModeData> d;
  {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
    d = m_pData;
  }
  CSymbolTableMgr* t = SymbolTables();
  int exch = 0;
  // A symbol whose exchange cannot be looked up does not pass.
  if (!d || !t || !t->LookUpSymbolGetInt(112, item.m_strSymbolID, "", exch)) return FALSE;
  const CUIntArray& ids = d->GetExchIDs();
  for (INT_PTR i = 0; i < ids.GetSize(); i++) {
    if (static_cast<int>(ids[i]) != exch) continue;
    int sub = 0;
    const BOOL hasSub = t->LookUpSymbolGetInt(111, item.m_strSymbolID, "", sub);
    switch (exch) {
      case 1: {
        CString cls;
        t->LookUpSymbolGetString(109, item.m_strSymbolID, "", cls);
        if (cls == "T") return d->GetExchFlag(0) != 0;
        if (cls == "O") return d->GetExchFlag(1) != 0;
        return d->GetExchFlag(0) || d->GetExchFlag(1);
      }
      case 7:
        // Sub-exchange 2 needs flag 2 and 204 needs flag 3; any other value is rejected even
        // though the exchange itself was chosen.
        return (hasSub && sub == 2 && d->GetExchFlag(2)) || (hasSub && sub == 204 && d->GetExchFlag(3));
      case 8: return hasSub && d->GetExchFlag(4);
      case 9: return hasSub && d->GetExchFlag(5);
      default: return TRUE;
    }
  }
  return FALSE;
}

BOOL CSignalUIDataManager::PassesWatchListFilter(const CSignalItem& item) const {
  CString id = item.m_strSymbolID;
  std::lock_guard<std::mutex> g(m_lockWatch);
  // MakeUpper changes the string in place, hence the copy. The set holds upper-case ids, so the
  // case of the item's id does not matter.
  return m_watch.count(id.MakeUpper()) != 0;
}

BOOL CSignalUIDataManager::PassesPriceFilter(const CSignalItem& item, int nMarketIndex) const {
  CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
  if (!m_pData) return FALSE;
  const int threshold = m_pData->GetPriceThreshold(nMarketIndex);
  // Outside market 1 the threshold is multiplied by 10 to match the item's price: a setting of 50
  // needs a price of at least 500 there.
  return item.m_nPrice >= (item.m_nMarket == 1 ? threshold : threshold * 10);
}

BOOL CSignalUIDataManager::PassesAvgVolFilter(const CSignalItem& item, int nMarketIndex) const {
  long threshold = 0;
  {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
    if (!m_pData) return FALSE;
    threshold = m_pData->GetAvgVolThreshold(nMarketIndex);
  }
  CSymbolTableMgr* t = SymbolTables();
  long avg = 0;
  // Without a usable positive average the item fails, even at a threshold of 0.
  return t && t->LookUpSymbolGetExAttr(178, item.m_strSymbolID, "", avg) && avg > 0 &&
         avg != static_cast<long>(0x80000000) && avg >= threshold;
}

// Keeps the input order, which the callers' date and time checks rely on. kept must not be the
// same vector as items, as it is emptied first. Without settings nothing passes.
void CSignalUIDataManager::FilterItems(const CSignalItemVec& items, CSignalItemVec& kept) {
  kept.clear();
  kept.reserve(items.size());
  std::shared_ptr<const CSignalModeData> d;
  {
    CReadWriteLockGuard g(m_lockSettings, CReadWriteLockGuard::kRead);
    d = m_pData;
  }
  if (!d) return;
  const BOOL byExch = d->GetFilterByExch(), byWatch = d->GetUseWatchList();
  const std::vector<CSignalCondition> conditions = d->GetConditions();
  for (const auto& it : items) {
    if (!it) continue;
    const CSignalItem& item = *it;
    if (byExch && !PassesExchangeFilter(item)) continue;
    if (byWatch && !PassesWatchListFilter(item)) continue;
    const int market = MarketIndexOf(item);
    if (market >= 0) {
      if (d->IsPriceFilterOn(market) == 1 && !PassesPriceFilter(item, market)) continue;
      if (d->IsAvgVolFilterOn(market) == 1 && !PassesAvgVolFilter(item, market)) continue;
    }
    const int kind = CSignalSpecialAlertMap::KindOf(item.m_strListID);
    if (kind >= 0) {
      double threshold = 0;
      // The result is not checked: without a matching condition the threshold is 0, and a value
      // above zero is enough.
      GetSignalConditionThreshold(conditions, item.m_nMarket, kind, threshold);
      if (!m_special.PassesCondition(kind, threshold, item)) continue;
    }
    kept.push_back(it);
  }
}
