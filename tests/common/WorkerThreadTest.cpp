// The one-shot job thread: the notices its owner gets when the job ends by
// itself, when a stop comes before or after the end, and when the job
// outlives the stop's wait (left to return, never killed); and the stop flag
// the job polls. Each hand-over waits on the other side: nothing depends on
// which thread runs first.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "WorkerThread.h"

namespace {

std::vector<std::pair<WPARAM, LPARAM>> g_notices;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_WORKER_DONE) g_notices.emplace_back(wParam, lParam);
  return ::DefWindowProcA(hWnd, msg, wParam, lParam);
}

// A job that tells when it runs and waits for the test (or its stop flag).
class CGatedJob : public CWorkerThread {
 public:
  std::promise<void> started;
  std::promise<void> release;
  bool bPollStop = true;
  int nSawStop = -1;

 protected:
  void Run() override {
    started.set_value();
    std::future<void> go = release.get_future();
    while (go.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
      if (bPollStop && IsStopRequested()) {
        nSawStop = 1;
        return;
      }
    nSawStop = IsStopRequested();
    PostToOwner(1, 7);
  }
  LPARAM StopParam() override { return 9; }
};

class WorkerThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "WorkerOwner";
    ::RegisterClassA(&wc);
    m_hWnd = ::CreateWindowExA(0, "WorkerOwner", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    g_notices.clear();
  }
  void TearDown() override { ::DestroyWindow(m_hWnd); }
  std::vector<std::pair<WPARAM, LPARAM>> Notices() {
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    return g_notices;
  }
  CWnd* Owner() { return CWnd::FromHandle(m_hWnd); }

  HWND m_hWnd = nullptr;
};

using NoticeList = std::vector<std::pair<WPARAM, LPARAM>>;

TEST_F(WorkerThreadTest, TheBaseJobPostsItsEndOnlyWithAnOwner) {
  {
    CWorkerThread job;
    ASSERT_EQ(job.Start(Owner()), 1);
    EXPECT_EQ(job.Start(Owner()), 0) << "a job runs once";
  }  // the destructor joins
  EXPECT_EQ(Notices(), (NoticeList{{1, 0}}));
  g_notices.clear();
  {
    CWorkerThread job;
    ASSERT_EQ(job.Start(nullptr), 1);
  }
  EXPECT_TRUE(Notices().empty());
}

TEST_F(WorkerThreadTest, AStopEndsThePollingJobAndIsTold) {
  CGatedJob job;
  ASSERT_EQ(job.Start(Owner()), 1);
  job.started.get_future().wait();
  job.Stop();  // the job sees the flag and returns within the wait
  EXPECT_EQ(job.nSawStop, 1);
  EXPECT_EQ(Notices(), (NoticeList{{0, 9}}));

  // A stop after the job ended by itself (its notice came) is told too.
  g_notices.clear();
  CGatedJob done;
  ASSERT_EQ(done.Start(Owner()), 1);
  done.release.set_value();
  while (Notices().empty()) std::this_thread::yield();
  done.Stop();
  EXPECT_EQ(done.nSawStop, 0);
  EXPECT_EQ(Notices(), (NoticeList{{1, 7}, {0, 9}}));
}

TEST_F(WorkerThreadTest, AJobOutlivingTheWaitIsLeftAndToldWhenItReturns) {
  auto job = std::make_unique<CGatedJob>();
  job->bPollStop = false;  // deaf to the flag
  job->SetStopWaitMs(0);
  ASSERT_EQ(job->Start(Owner()), 1);
  job->started.get_future().wait();
  job->Stop();
  EXPECT_TRUE(Notices().empty()) << "nothing told while it still runs";
  job->release.set_value();
  // The owner deletes the job on the stop's notice, which the thread posts last.
  while (Notices().size() < 2) std::this_thread::yield();
  job.reset();
  EXPECT_EQ(Notices(), (NoticeList{{1, 7}, {0, 9}})) << "its own end, then the stop's notice";
}

}  // namespace
