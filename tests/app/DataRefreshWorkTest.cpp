// The re-download worker: each page's work and its result posted as 1447,
// and an abort that stops a running worker, or reports one that goes on
// running as failed without its late end touching anything freed.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <future>
#include <memory>

#include <DataRefreshWork.h>
#include <VeltProxy.h>
#include <VeltSim.h>

#include "../sim/SimTestSupport.h"

namespace {

class DataRefreshWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    market_ = std::make_shared<sim::Market>(simtest::InstallUniverse());
    VeltAttachMarket(market_);
    ExchInfo* ex = nullptr;
    int count = 0;
    ASSERT_TRUE(VeltGetExch(&ex, &count, 0));
    for (int i = 0; i < count; ++i) exchanges_.push_back(ex[i].number);
    VeltFreeBuffer(ex);
    hwnd_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_NE(hwnd_, (HWND)NULL);
  }
  void TearDown() override {
    VeltSimSetRefreshGate(nullptr);
    DestroyWindow(hwnd_);
    VeltAttachMarket(nullptr);
  }
  // The 1447 the worker posted: its wParam, or -1 when none came.
  int WaitResult() {
    MSG msg;
    for (int i = 0; i < 5000; ++i) {
      if (PeekMessageA(&msg, hwnd_, WM_DATA_REFRESH_RESULT, WM_DATA_REFRESH_RESULT, PM_REMOVE))
        return static_cast<int>(msg.wParam);
      Sleep(1);
    }
    return -1;
  }
  std::shared_ptr<DataRefreshJob> Job(int kind, int flags, std::vector<int> ex = {}) {
    auto job = std::make_shared<DataRefreshJob>();
    job->nKind = kind;
    job->nFlags = flags;
    job->exchanges = std::move(ex);
    job->hNotify = hwnd_;
    return job;
  }
  std::shared_ptr<sim::Market> market_;
  std::vector<int> exchanges_;
  HWND hwnd_ = NULL;
};

TEST_F(DataRefreshWorkTest, EachPagesWorkPostsItsResult) {
  struct Case {
    int kind, flags;
    bool allExchanges;
    std::vector<int> extra;
    int expect;
  } cases[] = {
      {DataRefreshJob::kSettings, 0xB0000, false, {}, 1},
      {DataRefreshJob::kSettings, 0x10000 | 0x800000, false, {}, 0},  // not a settings flag: not all done
      {DataRefreshJob::kGroups, 0x800000, false, {}, 1},
      {DataRefreshJob::kExchanges, 0, true, {}, 1},
      {DataRefreshJob::kExchanges, 0, true, {999}, 0},  // one unknown exchange fails the run
  };
  for (const Case& c : cases) {
    std::vector<int> ex = c.allExchanges ? exchanges_ : std::vector<int>{};
    ex.insert(ex.end(), c.extra.begin(), c.extra.end());
    CDataRefreshWorker worker;
    ASSERT_TRUE(worker.Start(Job(c.kind, c.flags, ex)));
    EXPECT_EQ(WaitResult(), c.expect) << c.kind << " " << c.flags;
    worker.Join();
  }
}

TEST_F(DataRefreshWorkTest, AbortStopsTheRunningWorker) {
  std::promise<void> entered;
  std::atomic<bool> first{true};
  std::promise<void> aborting;
  std::shared_future<void> aborted = aborting.get_future().share();
  VeltSimSetRefreshGate([&] {
    if (first.exchange(false)) {
      entered.set_value();
      aborted.wait();
    }
  });
  ASSERT_GT(exchanges_.size(), 1u) << "the abort must come before the last exchange";
  auto job = Job(DataRefreshJob::kExchanges, 0, exchanges_);
  CDataRefreshWorker worker;
  ASSERT_TRUE(worker.Start(job));
  entered.get_future().wait();
  // The service hears the abort while the worker is held in its call; the
  // gate then lets it see it.
  std::thread release([&] {
    while (!job->IsAborted()) Sleep(1);
    aborting.set_value();
  });
  EXPECT_TRUE(worker.Abort(30000));
  release.join();
  EXPECT_FALSE(worker.IsRunning());
  EXPECT_FALSE(job->result);
  EXPECT_EQ(WaitResult(), -1) << "an aborted run posts nothing";
}

TEST_F(DataRefreshWorkTest, AWorkerThatOutlivesTheAbortIsFailedAndItsLateEndIsHarmless) {
  std::promise<void> entered, letGo;
  std::shared_future<void> go = letGo.get_future().share();
  std::atomic<bool> first{true};
  VeltSimSetRefreshGate([&] {
    if (first.exchange(false)) {
      entered.set_value();
      go.wait();  // deaf to the abort
    }
  });
  std::weak_ptr<DataRefreshJob> weak;
  {
    auto job = Job(DataRefreshJob::kSettings, 0xB0000);
    weak = job;
    auto worker = std::make_unique<CDataRefreshWorker>();
    ASSERT_TRUE(worker->Start(job));
    entered.get_future().wait();
    EXPECT_FALSE(worker->Abort(50));
    EXPECT_FALSE(worker->IsRunning());
    worker.reset();  // the dialog goes away while the worker still runs
  }
  EXPECT_FALSE(weak.expired()) << "the worker still holds the shared state";
  letGo.set_value();
  for (int i = 0; i < 5000 && !weak.expired(); ++i) Sleep(1);
  EXPECT_TRUE(weak.expired()) << "the late end was joined and let go of its state";
  EXPECT_EQ(WaitResult(), -1);
  // The session was ended: the next one begins.
  VeltSimSetRefreshGate(nullptr);
  ASSERT_TRUE(VeltRefreshBegin("", ""));
  EXPECT_TRUE(VeltRefreshEnd());
}

}  // namespace
