#include "JobThread.h"


#include "zwin/SignalStack.h"

void CJobThread::Start() {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_thread.joinable()) return;
  m_stop = false;
  m_thread = std::thread([this] { Run(); });
}

bool CJobThread::Post(std::function<void()> job) {
  std::lock_guard<std::mutex> g(m_lock);
  // After AskStop a job still queues: the thread or Stop runs it.
  if (!m_thread.joinable()) return false;
  m_jobs.push_back(std::move(job));
  m_wake.notify_one();
  return true;
}

bool CJobThread::IsRunning() {
  std::lock_guard<std::mutex> g(m_lock);
  return m_thread.joinable() && !m_stop;
}

void CJobThread::AskStop() {
  std::lock_guard<std::mutex> g(m_lock);
  m_stop = true;
  m_wake.notify_all();
}

void CJobThread::Stop() {
  std::thread t;
  {
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_thread.joinable()) return;
    m_stop = true;
    m_wake.notify_all();
    t = std::move(m_thread);
  }
  if (t.get_id() == std::this_thread::get_id()) {
    t.detach();  // from one of its own jobs: it ends after this job
    return;
  }
  t.join();
  // What came after the thread's last look at the queue runs here, in order.
  std::deque<std::function<void()>> left;
  {
    std::lock_guard<std::mutex> g(m_lock);
    left.swap(m_jobs);
  }
  for (auto& job : left) job();
  m_idle.notify_all();
}

bool CJobThread::WaitIdle(int timeoutMs) {
  std::unique_lock<std::mutex> g(m_lock);
  return m_idle.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return m_jobs.empty() && !m_busy; });
}

void CJobThread::Run() {
  zwin::ReserveSignalStack();
  std::unique_lock<std::mutex> g(m_lock);
  for (;;) {
    m_wake.wait(g, [&] { return m_stop || !m_jobs.empty(); });
    if (m_jobs.empty()) break;  // stopped with nothing left
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_busy = true;
    g.unlock();
    job();
    g.lock();
    m_busy = false;
    if (m_jobs.empty()) m_idle.notify_all();
  }
  m_idle.notify_all();
}
