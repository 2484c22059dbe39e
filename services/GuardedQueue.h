#pragma once
// A queue of symbol-alert records handed from the quote manager's worker to
// its window: Push appends under the lock and signals the event; Pop takes
// the first record (empty when there is none).
#include <windows.h>

#include <deque>
#include <memory>
#include <mutex>

#include "LumoSymbolAlertData.h"

class CGuardedQueue {
 public:
  CGuardedQueue() : m_hEvent(::CreateEventA(NULL, FALSE, FALSE, NULL)) {}
  ~CGuardedQueue() {
    if (m_hEvent) ::CloseHandle(m_hEvent);
  }
  CGuardedQueue(const CGuardedQueue&) = delete;
  CGuardedQueue& operator=(const CGuardedQueue&) = delete;

  void Push(std::shared_ptr<StrategyStoreData> pRecord) {
    {
      std::lock_guard<std::mutex> g(m_mutex);
      m_list.push_back(std::move(pRecord));
    }
    if (m_hEvent) ::SetEvent(m_hEvent);
  }
  std::shared_ptr<StrategyStoreData> Pop() {
    std::lock_guard<std::mutex> g(m_mutex);
    if (m_list.empty()) return nullptr;
    std::shared_ptr<StrategyStoreData> p = std::move(m_list.front());
    m_list.pop_front();
    return p;
  }
  size_t GetCount() {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_list.size();
  }
  // Signalled by each Push.
  HANDLE GetEvent() const { return m_hEvent; }

 private:
  std::mutex m_mutex;
  HANDLE m_hEvent;
  std::deque<std::shared_ptr<StrategyStoreData>> m_list;
};
