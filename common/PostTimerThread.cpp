// The posting timer thread. It waits on its stop flag for the interval
// rather than sleeping, so Stop is answered at once; a paused thread waits
// for Resume. The thread keeps its own reference to the state it reads, so
// one that outlives Stop's wait touches nothing of its owner.
#include "PostTimerThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "WorkerLog.h"

struct CPostTimerThread::Shared {
  HWND hWnd = NULL;
  UINT nMessage = 0;
  int nInterval = 100;
  std::mutex mutex;
  std::condition_variable cond;
  bool bStop = false;
  DWORD nSuspended = 0;
  bool bDone = false;
};

namespace {

void PostLoop(std::shared_ptr<CPostTimerThread::Shared> s) {
  std::unique_lock<std::mutex> lock(s->mutex);
  for (;;) {
    s->cond.wait(lock, [&] { return s->bStop || s->nSuspended == 0; });
    if (s->bStop) break;
    lock.unlock();
    PostMessageA(s->hWnd, s->nMessage, 0, 0);
    lock.lock();
    if (s->cond.wait_for(lock, std::chrono::milliseconds(s->nInterval), [&] { return s->bStop; })) break;
  }
  s->bDone = true;
  s->cond.notify_all();
}

}  // namespace

CPostTimerThread::~CPostTimerThread() { Stop(); }

int CPostTimerThread::Start(CWnd* pWnd, UINT nMessage, int nInterval) {
  if (!pWnd || nMessage == 0) return 0;
  Stop();
  m_pWnd = pWnd;
  m_nMessage = nMessage;
  m_nInterval = nInterval == 0 ? 100 : nInterval;
  auto shared = std::make_shared<Shared>();
  shared->hWnd = pWnd->GetSafeHwnd();
  shared->nMessage = m_nMessage;
  shared->nInterval = m_nInterval < 0 ? 100 : m_nInterval;
  try {
    std::thread(PostLoop, shared).detach();
  } catch (const std::exception& e) {
    zcommon::LogWorkerLine("CPostTimerThread::Start() no thread: %s\n", e.what());
    return 0;
  }
  m_pShared = std::move(shared);
  m_nResumeBalance = 1;
  return 1;
}

void CPostTimerThread::Stop() {
  if (!m_pShared) return;
  while (m_nResumeBalance <= 0) Resume();
  std::unique_lock<std::mutex> lock(m_pShared->mutex);
  m_pShared->bStop = true;
  m_pShared->cond.notify_all();
  if (!m_pShared->cond.wait_for(lock, std::chrono::milliseconds(1000), [&] { return m_pShared->bDone; }))
    zcommon::LogWorkerLine("CPostTimerThread::Stop() the thread did not end within 1000 ms\n");
  lock.unlock();
  m_pShared.reset();
  m_nResumeBalance = 0;
}

DWORD CPostTimerThread::Suspend() {
  if (!m_pShared) return 0;
  --m_nResumeBalance;
  std::lock_guard<std::mutex> lock(m_pShared->mutex);
  return m_pShared->nSuspended++;
}

DWORD CPostTimerThread::Resume() {
  if (!m_pShared) return 0;
  ++m_nResumeBalance;
  std::lock_guard<std::mutex> lock(m_pShared->mutex);
  DWORD previous = m_pShared->nSuspended;
  if (previous > 0 && --m_pShared->nSuspended == 0) m_pShared->cond.notify_all();
  return previous;
}
