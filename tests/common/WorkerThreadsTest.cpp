// Worker threads: the thread pool, the task queue, the posting timer and the
// folder watcher.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "FolderWatcher.h"
#include "PostTimerThread.h"
#include "TaskQueue.h"
#include "TempDir.h"
#include "ThreadPool.h"
#include "zwin/Path.h"

namespace {

// A latch the tests open by hand.
class Gate {
 public:
  void Open() {
    std::lock_guard<std::mutex> l(m_);
    open_ = true;
    c_.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> l(m_);
    c_.wait(l, [&] { return open_; });
  }

 private:
  std::mutex m_;
  std::condition_variable c_;
  bool open_ = false;
};

template <class F>
bool WaitUntil(F done, int ms = 5000) {
  for (int i = 0; i < ms / 5; ++i) {
    if (done()) return true;
    Sleep(5);
  }
  return done();
}

// ---------------------------------------------------------------------------
// CThreadPool

struct PoolRecord {
  std::mutex m;
  std::vector<std::pair<ULONG_PTR, ULONG_PTR>> started;
  Gate* hold = nullptr;  // the first task waits here
  std::atomic<int> done{0};
};

PoolRecord g_record;

void RecordTask(ULONG_PTR user, ULONG_PTR arg) {
  {
    std::lock_guard<std::mutex> l(g_record.m);
    g_record.started.emplace_back(user, arg);
  }
  if (user == 0 && g_record.hold) g_record.hold->Wait();
  ++g_record.done;
}

TEST(ThreadPoolTest, RejectsBadCountsAndEarlyTasks) {
  CThreadPool pool;
  ThreadTask t{0, RecordTask, 0, 0};
  EXPECT_FALSE(pool.QueueTask(&t));  // before SetThreadCount
  EXPECT_FALSE(pool.SetThreadCount(0, 24, 1024));
  EXPECT_FALSE(pool.SetThreadCount(5, 4, 1024));
  EXPECT_EQ(pool.GetThreadCount(), -1);
  EXPECT_EQ(pool.GetTaskSlotCount(), 0);
  ASSERT_TRUE(pool.SetThreadCount(1, 24, 1024));
  EXPECT_FALSE(pool.QueueTask(nullptr));
  EXPECT_EQ(pool.GetThreadCount(), 1);
  pool.Stop();
  EXPECT_EQ(pool.GetThreadCount(), -1);
  EXPECT_FALSE(pool.QueueTask(&t));
}

// Sizes given for later start no worker until a task comes or StartSized
// asks; either way the tasks run, and a Stop before then starts none.
TEST(ThreadPoolTest, SizesGivenForLaterStartTheWorkersAtTheFirstTaskOrWhenAsked) {
  for (const bool byTask : {true, false}) {
    SCOPED_TRACE(byTask ? "at the first task" : "when asked");
    CThreadPool pool;
    pool.SetThreadCountAtFirstTask(2, 24, 16);
    EXPECT_EQ(pool.GetThreadCount(), -1);
    if (!byTask) {
      EXPECT_TRUE(pool.StartSized());
      EXPECT_EQ(pool.GetThreadCount(), 2);
    }
    const int before = g_record.done.load();
    ThreadTask t{7, RecordTask, 8, 0};
    ASSERT_TRUE(pool.QueueTask(&t));
    EXPECT_EQ(pool.GetThreadCount(), 2);
    EXPECT_EQ(pool.GetTaskSlotCount(), 16);
    ASSERT_TRUE(WaitUntil([&] { return g_record.done.load() == before + 1; }));
    EXPECT_TRUE(pool.StartSized()) << "nothing left to start";
    EXPECT_EQ(pool.GetThreadCount(), 2);
    pool.Stop();
  }
  {
    std::lock_guard<std::mutex> l(g_record.m);
    g_record.started.clear();
  }
  g_record.done = 0;
  CThreadPool unused;
  unused.SetThreadCountAtFirstTask(1, 4, 16);
  unused.Stop();
  EXPECT_TRUE(unused.StartSized());
  EXPECT_EQ(unused.GetThreadCount(), -1);
}

TEST(ThreadPoolTest, TasksQueuedBehindABusyWorkerStartInOrder) {
  CThreadPool pool;
  ASSERT_TRUE(pool.SetThreadCount(1, 24, 1024));
  PoolRecord& rec = g_record;
  Gate hold;
  rec.hold = &hold;
  const int kTasks = 1025;
  for (int i = 0; i < kTasks; ++i) {
    ThreadTask t{ULONG_PTR(i), RecordTask, ULONG_PTR(5000 + i), 99};
    ASSERT_TRUE(pool.QueueTask(&t));
  }
  // The first task holds its slot and 1,024 wait: the table grew by 64.
  EXPECT_EQ(pool.GetTaskSlotCount(), 1088);
  hold.Open();
  ASSERT_TRUE(WaitUntil([&] { return rec.done.load() == kTasks; }));
  std::lock_guard<std::mutex> l(rec.m);
  ASSERT_EQ(rec.started.size(), size_t(kTasks));
  for (int i = 0; i < kTasks; ++i) {
    EXPECT_EQ(rec.started[i].first, ULONG_PTR(i));
    EXPECT_EQ(rec.started[i].second, ULONG_PTR(5000 + i));
  }
  rec.hold = nullptr;
}

std::atomic<int> g_slowDone{0};
void SlowTask(ULONG_PTR ms, ULONG_PTR) {
  Sleep(static_cast<DWORD>(ms));
  ++g_slowDone;
}

TEST(ThreadPoolTest, StopWaitsForBusyWorkersAndDropsTheRest) {
  CThreadPool pool;
  ASSERT_TRUE(pool.SetThreadCount(2, 4, 16));
  g_slowDone = 0;
  for (int i = 0; i < 10; ++i) {
    ThreadTask t{300, SlowTask, 0, 0};
    ASSERT_TRUE(pool.QueueTask(&t));
  }
  ASSERT_TRUE(WaitUntil([&] { return pool.GetQueuedCount() <= 8; }));
  const ULONGLONG t0 = GetTickCount64();
  pool.Stop();
  // The two running tasks finish; the pending ones never start.
  EXPECT_EQ(g_slowDone.load(), 2);
  EXPECT_LT(GetTickCount64() - t0, 5000u);
  EXPECT_EQ(pool.GetThreadCount(), -1);
  EXPECT_EQ(pool.GetTaskSlotCount(), 0);
  Sleep(400);
  EXPECT_EQ(g_slowDone.load(), 2);

  // Sized again after a stop, it runs tasks as before.
  ASSERT_TRUE(pool.SetThreadCount(1, 4, 16));
  ThreadTask t{1, SlowTask, 0, 0};
  ASSERT_TRUE(pool.QueueTask(&t));
  ASSERT_TRUE(WaitUntil([&] { return g_slowDone.load() == 3; }));
}

// Each task opens its own worker's thread and holds until both workers are in one.
struct OwnThreads {
  std::mutex m;
  std::condition_variable c;
  std::vector<HANDLE> threads;
};
OwnThreads g_own;
void OpenOwnThreadTask(ULONG_PTR, ULONG_PTR) {
  std::unique_lock<std::mutex> l(g_own.m);
  g_own.threads.push_back(OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId()));
  g_own.c.notify_all();
  g_own.c.wait(l, [] { return g_own.threads.size() == 2; });
}

TEST(ThreadPoolTest, StopReturnsOnceEveryWorkerHasEnded) {
  CThreadPool pool;
  ASSERT_TRUE(pool.SetThreadCount(2, 4, 16));
  g_own.threads.clear();
  for (int i = 0; i < 2; ++i) {
    ThreadTask t{0, OpenOwnThreadTask, 0, 0};
    ASSERT_TRUE(pool.QueueTask(&t));
  }
  {
    std::unique_lock<std::mutex> l(g_own.m);
    ASSERT_TRUE(g_own.c.wait_for(l, std::chrono::seconds(10), [] { return g_own.threads.size() == 2; }));
  }
  pool.Stop();
  for (HANDLE h : g_own.threads) {
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0) << "a worker still runs after Stop";
    CloseHandle(h);
  }
}

TEST(ThreadPoolTest, FewerThreadsEndsExactlyTheSurplus) {
  CThreadPool pool;
  ASSERT_TRUE(pool.SetThreadCount(3, 24, 1024));
  EXPECT_EQ(pool.GetThreadCount(), 3);
  ASSERT_TRUE(pool.SetThreadCount(1, 24, 1024));
  ASSERT_TRUE(WaitUntil([&] { return pool.GetThreadCount() == 1; }));
  Sleep(100);
  EXPECT_EQ(pool.GetThreadCount(), 1);
  // The one left still runs tasks.
  g_slowDone = 0;
  ThreadTask t{1, SlowTask, 0, 0};
  ASSERT_TRUE(pool.QueueTask(&t));
  ASSERT_TRUE(WaitUntil([&] { return g_slowDone.load() == 1; }));
  ASSERT_TRUE(pool.SetThreadCount(2, 24, 1024));
  EXPECT_EQ(pool.GetThreadCount(), 2);
}

std::atomic<int> g_afterThrow{0};
void ThrowingTask(ULONG_PTR, ULONG_PTR) { throw std::runtime_error("abc"); }
void CountingTask(ULONG_PTR, ULONG_PTR) { ++g_afterThrow; }

TEST(ThreadPoolTest, AThrowingTaskIsLoggedAndThePoolGoesOn) {
  CThreadPool pool;
  ASSERT_TRUE(pool.SetThreadCount(1, 4, 16));
  g_afterThrow = 0;
  testing::internal::CaptureStderr();
  ThreadTask bad{0, ThrowingTask, 0, 0}, good{0, CountingTask, 0, 0};
  ASSERT_TRUE(pool.QueueTask(&bad));
  ASSERT_TRUE(pool.QueueTask(&good));
  ASSERT_TRUE(WaitUntil([&] { return g_afterThrow.load() == 1; }));
  pool.Stop();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("abc"), std::string::npos);
}

// ---------------------------------------------------------------------------
// CTaskQueue

TEST(TaskQueueTest, PostBeforeStartRunsAfterStart) {
  CTaskQueue q;
  std::atomic<int> ran{0};
  q.Post([&] { ++ran; });
  Sleep(50);
  EXPECT_EQ(ran.load(), 0);
  q.Start();
  q.Start();  // a second Start while running does nothing
  ASSERT_TRUE(WaitUntil([&] { return ran.load() == 1; }));
  std::vector<int> order;
  std::mutex m;
  for (int i = 0; i < 100; ++i)
    q.Post([&, i] {
      std::lock_guard<std::mutex> l(m);
      order.push_back(i);
    });
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> l(m);
    return order.size() == 100;
  }));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
  q.Stop();
}

TEST(TaskQueueTest, StopDropsPendingAfterTheRunningTask) {
  CTaskQueue q;
  q.Start();
  Gate inside, release;
  std::atomic<int> ran{0};
  q.Post([&] {
    inside.Open();
    release.Wait();
    ++ran;
  });
  for (int i = 0; i < 10; ++i) q.Post([&] { ++ran; });
  inside.Wait();
  std::thread stopper([&] { q.Stop(); });
  Sleep(50);
  release.Open();
  stopper.join();
  EXPECT_EQ(ran.load(), 1);
  EXPECT_FALSE(q.IsRunning());

  // Posted while stopped, run after the next Start.
  q.Post([&] { ++ran; });
  q.Start();
  ASSERT_TRUE(WaitUntil([&] { return ran.load() == 2; }));
}

// The close asks the queue first and joins it later: the ask does not wait for
// the running task, and nothing queued or posted in between is dropped, whether
// the worker or the join runs it.
TEST(TaskQueueTest, AnAskedStopRunsEveryTaskPostedBeforeTheJoin) {
  CTaskQueue q;
  q.Start();
  Gate inside, release;
  std::mutex m;
  std::vector<int> order;
  auto record = [&](int i) {
    std::lock_guard<std::mutex> l(m);
    order.push_back(i);
  };
  q.Post([&] {
    inside.Open();
    release.Wait();
    record(1);
  });
  q.Post([&] { record(2); });
  inside.Wait();
  q.AskStop();  // returns while the first task still waits
  q.Start();    // does nothing until the join
  q.Post([&] { record(3); });
  release.Open();
  q.Stop();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(q.IsRunning());

  // Asked while idle: the worker ends; a task posted after still runs at the join.
  q.Start();
  q.AskStop();
  q.Post([&] { record(4); });
  q.Stop();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

  // A plain stop after a restart drops what waits again.
  q.Start();
  q.Post([&] { record(5); });
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> l(m);
    return order.size() == 5;
  }));
  q.Stop();
}

TEST(TaskQueueTest, ThrowingTasksAreLoggedAndTheNextRuns) {
  CTaskQueue q;
  std::atomic<int> ran{0};
  testing::internal::CaptureStderr();
  q.Start();
  q.Post([] { throw std::runtime_error("abc"); });
  q.Post([] { throw 42; });
  q.Post([&] { ++ran; });
  ASSERT_TRUE(WaitUntil([&] { return ran.load() == 1; }));
  q.Stop();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("hobb indicator abc exception\n"), std::string::npos) << err;
  EXPECT_NE(err.find("hobb indicator unknown exception\n"), std::string::npos) << err;
}

// ---------------------------------------------------------------------------
// CPostTimerThread

class TickWindow : public CWnd {
 public:
  std::atomic<int> ticks{0};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 20) {
      ++ticks;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void PumpFor(int ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
}

TEST(PostTimerThreadTest, PostsAtTheIntervalAndStopsWhenSuspended) {
  CPostTimerThread timer;
  EXPECT_EQ(timer.Start(nullptr, WM_USER + 20, 10), 0);
  TickWindow wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(timer.Start(&wnd, 0, 10), 0);
  EXPECT_EQ(timer.Suspend(), 0u);  // no thread

  ASSERT_EQ(timer.Start(&wnd, WM_USER + 20, 0), 1);  // 0 ms means 100 ms
  PumpFor(1050);
  EXPECT_GE(wnd.ticks.load(), 8);
  EXPECT_LE(wnd.ticks.load(), 12);

  EXPECT_EQ(timer.Suspend(), 0u);
  EXPECT_EQ(timer.Suspend(), 1u);
  PumpFor(150);  // what was posted before the pause
  const int paused = wnd.ticks.load();
  PumpFor(400);
  EXPECT_EQ(wnd.ticks.load(), paused);

  const ULONGLONG t0 = GetTickCount64();
  timer.Stop();  // resumes twice, then ends the thread
  EXPECT_LT(GetTickCount64() - t0, 1000u);
  EXPECT_FALSE(timer.IsRunning());
  PumpFor(300);
  const int stopped = wnd.ticks.load();
  PumpFor(300);
  EXPECT_EQ(wnd.ticks.load(), stopped);
  wnd.DestroyWindow();
}

// ---------------------------------------------------------------------------
// CFolderWatcher

class CountingCallback : public IFolderChangeCallback {
 public:
  std::atomic<int> calls{0};
  void OnFolderChanged() override { ++calls; }
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(FolderWatcherTest, WatchesTheWholeTree) {
  CFolderWatcher watcher;
  EXPECT_FALSE(watcher.Start());  // no path

  zephtest::TempDir dir;
  const std::string root = dir.file("Favorite"), other = dir.file("Other");
  ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(other.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/a").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((root + "/a/b").c_str(), 0700), 0);
  Touch(root + "/a/b/list.xml");

  CountingCallback cb;
  watcher.SetPath(zwin::ToWinPath(root).c_str());
  watcher.SetCallback(&cb);
  ASSERT_TRUE(watcher.Start());
  Sleep(200);  // the watches are in place

  // A rename two folders below.
  ASSERT_EQ(rename((root + "/a/b/list.xml").c_str(), (root + "/a/b/renamed.xml").c_str()), 0);
  ASSERT_TRUE(WaitUntil([&] { return cb.calls.load() >= 1; }));
  Sleep(200);
  const int afterRename = cb.calls.load();
  EXPECT_LE(afterRename, 2);  // from and to: one notification, or two

  // Another folder is not watched; writing a file's contents is no name change.
  Touch(other + "/x.xml");
  std::ofstream(root + "/a/b/renamed.xml", std::ios::app) << "more";
  Sleep(300);
  EXPECT_EQ(cb.calls.load(), afterRename);

  // A folder made after the start is watched too.
  ASSERT_EQ(mkdir((root + "/new").c_str(), 0700), 0);
  ASSERT_TRUE(WaitUntil([&] { return cb.calls.load() == afterRename + 1; }));
  Touch(root + "/new/page.xml");
  ASSERT_TRUE(WaitUntil([&] { return cb.calls.load() == afterRename + 2; }));

  watcher.Stop();
  EXPECT_FALSE(watcher.IsRunning());
  Touch(root + "/after.xml");
  Sleep(200);
  EXPECT_EQ(cb.calls.load(), afterRename + 2);
}

}  // namespace
