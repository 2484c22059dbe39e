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
  m_cond.wait(lock, [this] { return !m_bOpen || m_bDrain || !m_tasks.empty(); });
  if (!m_bOpen || m_tasks.empty()) return Task();
  Task task = std::move(m_tasks.front());
  m_tasks.pop_front();
  return task;
}

// The dropped function objects are destroyed outside the lock.
void CTaskList::Clear() { TakeAll(); }

std::deque<CTaskList::Task> CTaskList::TakeAll() {
  std::deque<Task> all;
  std::lock_guard<std::mutex> lock(m_mutex);
  all.swap(m_tasks);
  return all;
}

void CTaskList::Open() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_bOpen = TRUE;
  m_bDrain = FALSE;
}

void CTaskList::Drain() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bDrain = TRUE;
  }
  m_cond.notify_all();
}

BOOL CTaskList::IsDraining() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bDrain;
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

void CTaskQueue::AskStop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nRunning.load() != 0) m_tasks.Drain();
}

void CTaskQueue::Stop() {
  std::deque<Task> left;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_nRunning.load() == 0) return;
    --m_nRunning;
    const bool asked = m_tasks.IsDraining() != FALSE;
    const bool own = m_pThread && m_pThread->joinable() && m_pThread->get_id() == std::this_thread::get_id();
    if (!asked || own) m_tasks.Clear();
    m_tasks.Close();
    if (!m_pThread || !m_pThread->joinable()) return;
    if (own) {
      // From a task of this queue: the worker leaves after it, nobody can join it here.
      zcommon::LogWorkerLine("CTaskQueue::Stop() called from its own worker\n");
      return;
    }
    m_pThread->join();
    if (asked) left = m_tasks.TakeAll();
  }
  for (Task& task : left) RunTask(task);
}

void CTaskQueue::RunTask(Task& task) {
  try {
    task();
  } catch (const std::exception& e) {
    zcommon::LogWorkerLine("hobb indicator %s exception\n", e.what());
  } catch (...) {
    // Logged and swallowed: one bad task must not end the owner's queue.
    zcommon::LogWorkerLine("hobb indicator unknown exception\n");
  }
}

void CTaskQueue::Run() {
  while (m_nRunning.load() != 0) {
    Task task = m_tasks.Pop();
    if (task) {
      RunTask(task);
    } else if (m_tasks.IsDraining()) {
      return;  // asked to end and nothing is left
    }
  }
}
