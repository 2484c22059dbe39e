#pragma once
// One thread that runs jobs in the order they were posted: the proxies'
// hand-over from the threads that tell them things to the thread that posts
// their notices. Stop runs what is queued, then ends the thread; nothing is
// ever killed. AskStop lets the thread end once its queue is empty, without
// waiting, so that several threads wind down side by side before each is
// joined with Stop; a job posted after the thread's last look runs in Stop.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CJobThread {
 public:
  CJobThread() = default;
  ~CJobThread() { Stop(); }
  CJobThread(const CJobThread&) = delete;
  CJobThread& operator=(const CJobThread&) = delete;

  void Start();  // no-op while running
  // false (the job dropped) when the thread was never started or is stopped.
  bool Post(std::function<void()> job);
  void Stop();
  // Lets the thread end after what is queued; returns at once. Later posts
  // still queue; Stop joins the thread and runs them (Start does nothing until
  // then). IsRunning is false from here on.
  void AskStop();
  bool IsRunning();
  // Waits until every job posted so far has run; false on time-out.
  bool WaitIdle(int timeoutMs);

 private:
  void Run();
  std::mutex m_lock;
  std::condition_variable m_wake, m_idle;
  std::deque<std::function<void()>> m_jobs;
  std::thread m_thread;
  bool m_stop = false, m_busy = false;
};
