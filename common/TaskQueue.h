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
  // Waits until the list is closed or holds a task; an empty task once closed,
  // or once drained and empty.
  Task Pop();
  void Clear();
  std::deque<Task> TakeAll();
  void Open();
  void Close();  // wakes every waiter
  void Drain();  // Pop gives an empty task when the list is empty, not waiting
  BOOL IsDraining();
  size_t GetCount();

 private:
  std::mutex m_mutex;
  std::condition_variable m_cond;
  std::deque<Task> m_tasks;
  BOOL m_bOpen = TRUE;
  BOOL m_bDrain = FALSE;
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
  // Drops the pending tasks and joins the worker after its current task; after
  // AskStop it drops nothing: what the worker left runs here, in order.
  void Stop();
  // Lets the worker end once the list is empty, without waiting for it (the
  // close asks every component first); Start does nothing until Stop.
  void AskStop();
  void Clear() { m_tasks.Clear(); }
  // A task posted to a stopped queue waits for the next Start (or Stop/Clear).
  void Post(Task task) { m_tasks.Push(std::move(task)); }
  BOOL IsRunning() const { return m_nRunning.load() != 0; }

 private:
  void Run();
  static void RunTask(Task& task);

  std::mutex m_mutex;  // Start, Stop and the thread
  CTaskList m_tasks;
  std::atomic<long> m_nRunning{0};
  std::unique_ptr<std::thread> m_pThread;
};
