// The data refresh session: what each call reports done, one session at a
// time, and an abort from another thread stopping the call that runs.
#include <future>
#include <thread>

#include "VeltTestSupport.h"

namespace {

using VeltRefreshTest = velttest::MarketFixture;

TEST_F(VeltRefreshTest, CallsReportWhatWasDownloadedAgain) {
  int done = -1;
  EXPECT_FALSE(VeltRefreshSetting(0x10000, &done, 0)) << "no session";
  ASSERT_TRUE(VeltRefreshBegin("server", "user"));
  EXPECT_FALSE(VeltRefreshBegin("server", "user")) << "one session at a time";

  EXPECT_TRUE(VeltRefreshSetting(0xB0000, &done, 0));
  EXPECT_EQ(done, 0xB0000);
  EXPECT_FALSE(VeltRefreshSetting(0x10001, &done, 0)) << "an unknown flag is not done";
  EXPECT_EQ(done, 0x10000);
  EXPECT_TRUE(VeltRefreshGroup(0x800000, &done, 1, "5,10"));
  EXPECT_EQ(done, 0x800000);

  ExchInfo* ex = nullptr;
  int count = 0;
  ASSERT_TRUE(VeltGetExch(&ex, &count, 0));
  ASSERT_GT(count, 0);
  const int first = ex[0].number;
  VeltFreeBuffer(ex);
  EXPECT_TRUE(VeltRefreshSymbol(first, &done, 0, 0));
  EXPECT_EQ(done, first);
  EXPECT_FALSE(VeltRefreshSymbol(999, &done, 0, 0));
  EXPECT_EQ(done, 0);

  EXPECT_TRUE(VeltRefreshEnd());
  EXPECT_FALSE(VeltRefreshEnd());
  EXPECT_FALSE(VeltRefreshAbort()) << "nothing to abort";
}

TEST_F(VeltRefreshTest, AbortFromAnotherThreadStopsTheRunningCall) {
  ASSERT_TRUE(VeltRefreshBegin("server", "user"));
  // The worker is held inside its call until the abort has been made.
  std::promise<void> entered, aborted;
  std::shared_future<void> abortedF = aborted.get_future().share();
  std::atomic<bool> first{true};
  VeltSimSetRefreshGate([&] {
    if (first.exchange(false)) {
      entered.set_value();
      abortedF.wait();
    }
  });
  int done = -1;
  BOOL result = TRUE;
  std::thread worker([&] { result = VeltRefreshSetting(0xB0000, &done, 0); });
  entered.get_future().wait();
  EXPECT_TRUE(VeltRefreshAbort());
  aborted.set_value();
  worker.join();
  VeltSimSetRefreshGate(nullptr);
  EXPECT_FALSE(result);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(VeltRefreshGroup(0x800000, &done, 0, "")) << "aborted until the session ends";
  ASSERT_TRUE(VeltRefreshEnd());

  // A new session starts clean.
  ASSERT_TRUE(VeltRefreshBegin("server", "user"));
  EXPECT_TRUE(VeltRefreshGroup(0x800000, &done, 0, ""));
  EXPECT_TRUE(VeltRefreshEnd());
}

}  // namespace
