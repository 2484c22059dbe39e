#pragma once
// One worker thread that runs posted function objects one after another, in
// the order they were posted. Each owner has its own queue; work items post
// their results back to windows with window messages.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// The blocking list of pending tasks.
class CTaskList {
 public:
  typedef std::function<void()> Task;

  void Push(Task task);
  // Waits until the list is closed or holds a task; an empty task once closed.
  Task Pop();
  void Clear();
  void Open();
  void Close();  // wakes every waiter
  size_t GetCount();

 private:
  std::mutex m_mutex;
  std::condition_variable m_cond;
  std::deque<Task> m_tasks;
  BOOL m_bOpen = TRUE;
};

class CTaskQueue {
 public:
  typedef CTaskList::Task Task;

  CTaskQueue() = default;
  ~CTaskQueue();  // stops a running queue (asks and joins)
  CTaskQueue(const CTaskQueue&) = delete;
  CTaskQueue& operator=(const CTaskQueue&) = delete;

  // Starts the worker; nothing while it runs, so owners call it before each Post.
  void Start();
  // Drops the pending tasks and joins the worker after its current task.
  void Stop();
  void Clear() { m_tasks.Clear(); }
  // A task posted to a stopped queue waits for the next Start (or Stop/Clear).
  void Post(Task task) { m_tasks.Push(std::move(task)); }
  BOOL IsRunning() const { return m_nRunning.load() != 0; }

 private:
  void Run();

  std::mutex m_mutex;  // Start, Stop and the thread
  CTaskList m_tasks;
  std::atomic<long> m_nRunning{0};
  std::unique_ptr<std::thread> m_pThread;
};
