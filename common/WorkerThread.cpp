#include "WorkerThread.h"

#include <system_error>

#include "ZephLog.h"

CWorkerThread::~CWorkerThread() { WaitForEnd(); }

void CWorkerThread::WaitForEnd() {
  std::lock_guard<std::mutex> join(m_joinLock);  // two stoppers may join at once
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

BOOL CWorkerThread::HasEnded() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return !m_bStarted || m_bEnded;
}

int CWorkerThread::Start(CWnd* pOwner) {
  m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_bStarted) return 0;  // a job runs once
  try {
    m_thread = std::thread([this] { ThreadMain(); });
    m_bStarted = true;
  } catch (const std::system_error&) {
    CZephLog log;
    log(16).Write("CWorkerThread - the job's thread did not start");
    return 0;
  }
  return 1;
}

void CWorkerThread::ThreadMain() {
  Run();
  std::lock_guard<std::mutex> lock(m_lock);
  m_bEnded = true;
  if (m_bLeft) PostToOwner(0, m_leftParam);
  m_endedCv.notify_all();
}

void CWorkerThread::Run() { PostToOwner(1, 0); }

void CWorkerThread::Stop() {
  m_stop.Set(1);
  const LPARAM lParam = StopParam();
  {
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_bStarted &&
        !m_endedCv.wait_for(lock, std::chrono::milliseconds(m_nStopWaitMs), [this] { return m_bEnded; })) {
      // Killing it could leave its locks held: it posts the notice when it returns.
      m_bLeft = true;
      m_leftParam = lParam;
      CZephLog log;
      log(16).Write("CWorkerThread - the job did not end within %u ms of the stop; left to return", m_nStopWaitMs);
      return;
    }
  }
  WaitForEnd();
  PostToOwner(0, lParam);
}

void CWorkerThread::PostToOwner(WPARAM wParam, LPARAM lParam) const {
  if (m_hOwner) ::PostMessageA(m_hOwner, WM_WORKER_DONE, wParam, lParam);
}
