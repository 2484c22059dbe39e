/*
 * Keeps the day's alert records in one process-wide store and tells registered sinks about them
 * from a single worker thread. Calls change the data on the caller's thread, then post a job; the
 * worker runs jobs in the order queued, so sinks hear of additions, clears and subscription
 * answers in that order. Three locks split the shared state: one for records, one for sinks and
 * pending subscriptions, one for the job queue. The record and queue locks are released before a
 * sink is called, so a sink may call back into the store. The store must be started before the
 * getters return anything but null.
 */
#include "LumoSymbolAlertData.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

class Store : public ILumoSymbolAlertDataHandle, public ILumoSymbolAlertData {
 public:
  Store() : m_worker([this] { Run(); }) {}
  // Jobs already queued still run before the join returns, because Run leaves only once the queue
  // is empty. Sinks that are still registered can therefore be called during destruction.
  ~Store() override {
    {
      std::lock_guard<std::mutex> g(m_queueLock);
      m_bStop = true;
    }
    m_queueWake.notify_all();
    m_worker.join();
  }

  void AddRecord(std::shared_ptr<StrategyStoreData> pRecord) override {
    if (!pRecord) return;
    {
      std::lock_guard<std::mutex> g(m_recordLock);
      pRecord->nListIndex = 0;
      pRecord->nRowIndex = static_cast<int>(m_records.size());
      // The new record is not in the list yet, so counting starts at 1: with two held records of
      // the symbol it becomes number 3. A positive nCount set by the caller is kept.
      int count = 1;
      for (const auto& r : m_records)
        if (r->strSymbol.CompareNoCase(pRecord->strSymbol) == 0) ++count;
      if (pRecord->nCount <= 0) pRecord->nCount = count;
      m_records.push_back(pRecord);
      if (m_records.size() > kLumoMaxRecords) m_records.pop_front();
    }
    // Posted after the record lock is released. The job shares ownership, so the record outlives
    // its removal from the list.
    Post([this, pRecord] { ForEachSink([&](IAlertDataSink* s) { s->OnAlertAdded(pRecord); }); });
  }
  void MakeDisplayText(StrategyStoreData& record) override {
    CString symbol = record.strSymbol;
    symbol.Trim();
    CString text = record.strMsg;
    // Pairs go first, so a CR LF becomes one space and not a CR plus a space. Symbol " AB " with
    // "up\r\nfast" gives "AB up fast".
    text.Replace("\r\n", " ");
    text.Replace('\n', ' ');
    text.Trim();
    record.strDisplay = symbol.IsEmpty() ? text : symbol + " " + text;
  }
  void OnMarketEvent() override { ++m_nMarketEvents; }
  void Reset() override { Reset(0); }
  void OnTextMessage(LPCSTR lpszText) override {
    if (!lpszText || !*lpszText) return;
    m_texts.push_back(lpszText);
    if (m_texts.size() > kLumoMaxTexts) m_texts.pop_front();
  }

  void SetLoginValues(const std::vector<CString>& texts, LPCSTR lpszExchAuth) override {
    m_loginValues = texts;
    m_strExchAuth = lpszExchAuth ? lpszExchAuth : "";
  }
  void SetActive(int nActive) override {
    m_nActive = nActive ? 1 : 0;
    MarkStrategyStore();
  }
  void SetStrategyStore(std::shared_ptr<void> pBrokerInfo, std::shared_ptr<void> pStore,
                        std::shared_ptr<ILumoStrategyStoreURL> pUrl) override {
    // The outgoing address object is marked invalid before it is let go; handing in the same
    // object again skips this.
    if (m_pStoreUrl && m_pStoreUrl != pUrl) m_pStoreUrl->SetValid(0);
    m_pStoreBroker = std::move(pBrokerInfo);
    m_pStore = std::move(pStore);
    m_pStoreUrl = std::move(pUrl);
    MarkStrategyStore();
  }
  // The store's pages are for a user the store works for, once it knows where they are.
  void MarkStrategyStore() {
    if (m_pStoreUrl) m_pStoreUrl->SetValid(m_nActive && m_pStoreUrl->IsReady() ? 1 : 0);
  }
  int GetActive() const override { return m_nActive; }

  BOOL RegisterSink(IAlertDataSink* pSink) override {
    if (!pSink) return FALSE;
    std::lock_guard<std::recursive_mutex> g(m_sinkLock);
    if (std::find(m_sinks.begin(), m_sinks.end(), pSink) == m_sinks.end()) m_sinks.push_back(pSink);
    return TRUE;
  }
  // Taking the sink lock is what waits for a running call. As the lock is recursive, a sink may
  // also unregister from inside its own callback. Its unanswered subscriptions go too.
  void UnregisterSink(IAlertDataSink* pSink) override {
    std::lock_guard<std::recursive_mutex> g(m_sinkLock);
    m_sinks.erase(std::remove(m_sinks.begin(), m_sinks.end(), pSink), m_sinks.end());
    for (auto it = m_pending.begin(); it != m_pending.end();)
      it = it->second == pSink ? m_pending.erase(it) : std::next(it);
  }
  int Subscribe(IAlertDataSink* pSink) override {
    if (!pSink) return 0;
    int handle;
    {
      std::lock_guard<std::recursive_mutex> g(m_sinkLock);
      // Counting up before use makes the first handle 1, which leaves 0 for a null sink.
      handle = ++m_nLastHandle;
      m_pending[handle] = pSink;
    }
    // The day's list is copied when the job runs, so it also holds records added since the call.
    // The record lock is dropped before the sink lock is taken, so the two are never nested here.
    Post([this, handle] {
      std::vector<StrategyStoreItem> day;
      {
        std::lock_guard<std::mutex> g(m_recordLock);
        day.assign(m_records.begin(), m_records.end());
      }
      std::lock_guard<std::recursive_mutex> g(m_sinkLock);
      auto it = m_pending.find(handle);
      // Release or UnregisterSink got in first, so no answer is sent.
      if (it == m_pending.end()) return;
      IAlertDataSink* sink = it->second;
      // Erased before the call, since the sink may change m_pending from inside its answer.
      m_pending.erase(it);
      sink->OnSubscribeResult(handle, &day);
    });
    return handle;
  }
  void Release(int nHandle) override {
    std::lock_guard<std::recursive_mutex> g(m_sinkLock);
    m_pending.erase(nHandle);
  }
  void ReleaseByName(LPCSTR, int nHandle) override { Release(nHandle); }
  int GetSymbolCount(LPCSTR lpszSymbol, int nTab) override {
    if (!lpszSymbol || !*lpszSymbol) return 0;
    std::lock_guard<std::mutex> g(m_recordLock);
    int n = 0;
    for (const auto& r : m_records)
      if (r->strSymbol.CompareNoCase(lpszSymbol) == 0 && (nTab == 0 || r->nKind == nTab)) ++n;
    return n;
  }
  void Reset(int nWhat) override {
    if (nWhat != 0) return;
    {
      std::lock_guard<std::mutex> g(m_recordLock);
      m_records.clear();
    }
    Post([this] { ForEachSink([](IAlertDataSink* s) { s->OnAlertsCleared(); }); });
  }
  void Notify(int nCode) override {
    if (nCode != 2) return;
    {
      std::lock_guard<std::mutex> g(m_queueLock);
      // One code 2 waiting is enough: it covers every record told before it.
      if (m_bNotifyQueued) return;
      m_bNotifyQueued = true;
    }
    // Post locks m_queueLock itself, and that mutex is not recursive, so the block above has to
    // end first.
    Post([this] {
      {
        std::lock_guard<std::mutex> g(m_queueLock);
        // Cleared before the sinks are called: a Notify that arrives during the calls queues a
        // fresh job and is not lost.
        m_bNotifyQueued = false;
      }
      ForEachSink([](IAlertDataSink* s) { s->OnDataEvent(2); });
    });
  }
  // The stock manager's window thread only.
  void OnMsgNotice(int nKind) override { ++m_msgNotices[nKind]; }
  int GetMsgNoticeCount(int nKind) const override {
    auto it = m_msgNotices.find(nKind);
    return it == m_msgNotices.end() ? 0 : it->second;
  }
  void Flush() override {
    // On the worker this would wait for a job that only the worker itself can run.
    if (std::this_thread::get_id() == m_worker.get_id()) return;
    std::mutex doneLock;
    std::condition_variable doneWake;
    bool done = false;
    Post([&] {
      std::lock_guard<std::mutex> g(doneLock);
      done = true;
      // Notifying under doneLock keeps Flush from returning, and its locals from going, while the
      // job still uses them.
      doneWake.notify_all();
    });
    std::unique_lock<std::mutex> u(doneLock);
    doneWake.wait(u, [&] { return done; });
  }

  // Sinks stay registered and the worker keeps running, so the same store serves the next login.
  void Logout() {
    {
      std::lock_guard<std::mutex> g(m_recordLock);
      m_records.clear();
    }
    Post([this] { ForEachSink([](IAlertDataSink* s) { s->OnAlertsCleared(); }); });
    m_texts.clear();
    m_loginValues.clear();
    m_strExchAuth.Empty();
    m_nActive = 0;
    // Passing null marks the old address object invalid before it is released.
    SetStrategyStore(nullptr, nullptr, nullptr);
  }

  void Post(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> g(m_queueLock);
      if (m_bStop) return;
      m_jobs.push_back(std::move(job));
    }
    m_queueWake.notify_one();
  }
  void Run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> u(m_queueLock);
        m_queueWake.wait(u, [this] { return m_bStop || !m_jobs.empty(); });
        // Tests the queue, not m_bStop, so a stop drains what is left first.
        if (m_jobs.empty()) return;
        job = std::move(m_jobs.front());
        m_jobs.pop_front();
      }
      // Runs without the queue lock, so a job may post further jobs.
      job();
    }
  }
  // The sink lock is held through the calls, so an unregistered sink is never called again.
  template <class F>
  void ForEachSink(F f) {
    std::lock_guard<std::recursive_mutex> g(m_sinkLock);
    // Loops over a copy because a callback may register or unregister sinks; the find skips one
    // removed by an earlier callback in the same round.
    const std::vector<IAlertDataSink*> sinks = m_sinks;
    for (IAlertDataSink* s : sinks)
      if (std::find(m_sinks.begin(), m_sinks.end(), s) != m_sinks.end()) f(s);
  }

  mutable std::mutex m_recordLock;
  std::deque<std::shared_ptr<StrategyStoreData>> m_records;
  std::deque<CString> m_texts;
  std::recursive_mutex m_sinkLock;
  std::vector<IAlertDataSink*> m_sinks;
  std::map<int, IAlertDataSink*> m_pending;
  int m_nLastHandle = 0;
  // Guards m_jobs, m_bStop and m_bNotifyQueued.
  std::mutex m_queueLock;
  std::condition_variable m_queueWake;
  std::deque<std::function<void()>> m_jobs;
  bool m_bStop = false;
  bool m_bNotifyQueued = false;
  int m_nMarketEvents = 0;
  std::map<int, int> m_msgNotices;
  std::vector<CString> m_loginValues;
  CString m_strExchAuth;
  int m_nActive = 0;
  std::shared_ptr<void> m_pStoreBroker;
  std::shared_ptr<void> m_pStore;
  std::shared_ptr<ILumoStrategyStoreURL> m_pStoreUrl;
  std::thread m_worker;  // last: it starts once every other member is made
};

std::unique_ptr<Store>& TheStore() {
  static std::unique_ptr<Store> store;
  return store;
}

}  // namespace

// The pointer is borrowed: it is null before the start and dangles after LumoSymbolAlertDataFini.
ILumoSymbolAlertDataHandle* GetILumoSymbolAlertDataHandle() { return TheStore().get(); }
ILumoSymbolAlertData* GetILumoSymbolAlertData() { return TheStore().get(); }

BOOL LumoSymbolAlertDataInit() {
  // A repeated start keeps the running store with its records and sinks.
  if (!TheStore()) TheStore() = std::make_unique<Store>();
  return TRUE;
}

void LumoSymbolAlertDataFini() { TheStore().reset(); }

BOOL InitLumoSymbolAlertData(void* pAlertMgr) { return pAlertMgr && LumoSymbolAlertDataInit(); }

void FinitLumoSymbolAlertData() { LumoSymbolAlertDataFini(); }

void LogoutLumoSymbolAlertData() {
  if (TheStore()) TheStore()->Logout();
}

std::vector<CString> LumoSymbolAlertLoginValues() { return TheStore() ? TheStore()->m_loginValues : std::vector<CString>(); }

CString LumoSymbolAlertExchAuth() { return TheStore() ? TheStore()->m_strExchAuth : CString(); }

std::vector<std::shared_ptr<StrategyStoreData>> LumoSymbolAlertRecords() {
  if (!TheStore()) return {};
  std::lock_guard<std::mutex> g(TheStore()->m_recordLock);
  // Copies the list but shares the records themselves with the store.
  return {TheStore()->m_records.begin(), TheStore()->m_records.end()};
}

std::vector<CString> LumoSymbolAlertTexts() {
  if (!TheStore()) return {};
  return {TheStore()->m_texts.begin(), TheStore()->m_texts.end()};
}

int LumoSymbolAlertMarketEvents() { return TheStore() ? TheStore()->m_nMarketEvents : 0; }
