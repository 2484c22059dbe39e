// The task queue and its blocking list.
#include "TaskQueue.h"

#include <cstdio>
#include <exception>

#include "WorkerLog.h"

void CTaskList::Push(Task task) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
  }
  m_cond.notify_one();
}

CTaskList::Task CTaskList::Pop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_cond.wait(lock, [this] { return !m_bOpen || !m_tasks.empty(); });
  if (!m_bOpen) return Task();
  Task task = std::move(m_tasks.front());
  m_tasks.pop_front();
  return task;
}

void CTaskList::Clear() {
  std::deque<Task> dropped;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_tasks);
  }
  // The dropped function objects are destroyed outside the lock.
}

void CTaskList::Open() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bOpen = TRUE;
}

void CTaskList::Close() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bOpen = FALSE;
  }
  m_cond.notify_all();
}

size_t CTaskList::GetCount() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tasks.size();
}

CTaskQueue::~CTaskQueue() {
  Stop();
  std::lock_guard<std::mutex> lock(m_mutex);
  // A queue stopped from its own worker has a thread still to join.
  if (m_pThread && m_pThread->joinable()) {
    if (m_pThread->get_id() == std::this_thread::get_id())
      m_pThread->detach();
    else
      m_pThread->join();
  }
}

void CTaskQueue::Start() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nRunning.load() != 0) return;
  if (m_pThread && m_pThread->joinable()) {
    if (m_pThread->get_id() == std::this_thread::get_id())
      m_pThread->detach();  // restarted from its own last task
    else
      m_pThread->join();  // finished: it left after the last Stop
  }
  ++m_nRunning;
  m_tasks.Open();
  m_pThread = std::make_unique<std::thread>([this] { Run(); });
}

void CTaskQueue::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nRunning.load() == 0) return;
  --m_nRunning;
  m_tasks.Clear();
  m_tasks.Close();
  if (!m_pThread || !m_pThread->joinable()) return;
  if (m_pThread->get_id() == std::this_thread::get_id()) {
    // From a task of this queue: the worker leaves after it, nobody can join it here.
    zcommon::LogWorkerLine("CTaskQueue::Stop() called from its own worker\n");
    return;
  }
  m_pThread->join();
}

void CTaskQueue::Run() {
  while (m_nRunning.load() != 0) {
    Task task = m_tasks.Pop();
    if (!task) continue;
    try {
      task();
    } catch (const std::exception& e) {
      zcommon::LogWorkerLine("hobb indicator %s exception\n", e.what());
    } catch (...) {
      // Logged and swallowed: one bad task must not end the owner's queue.
      zcommon::LogWorkerLine("hobb indicator unknown exception\n");
    }
  }
}
