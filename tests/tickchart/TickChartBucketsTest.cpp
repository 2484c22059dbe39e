// The seconds price line's buckets: widths, the window-thread bucketing and
// the worker's job as the chart runs it (under the sanitizers).
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "../symbolwin/TickPaneFixture.h"
#include "TickChartBuckets.h"
#include "TickChartWnd.h"

using namespace tickchart;

namespace {

TEST(TickChartBucketWidth, FollowsTheSecondsPerPixel) {
  struct Case {
    int sum, maxRes, secs;
  };
  // The width is not simply the nearest one: 8 s a pixel still gives 5 and 27 gives 20, while 9
  // gives 10 and 28 gives 30. 16200 s over 1920 pixels is about 8.4, so 5; over 1366 it is about
  // 11.9, so 10. An empty day or a zero resolution gives 0, not a division by zero.
  const Case cases[] = {
      {16200, 1920, 5}, {16200, 1366, 10}, {5 * 1000, 1000, 5}, {30 * 1000, 1000, 30}, {31 * 1000, 1000, 60},
      {8 * 1000, 1000, 5}, {9 * 1000, 1000, 10}, {14 * 1000, 1000, 15}, {19 * 1000, 1000, 20}, {28 * 1000, 1000, 30},
      {27 * 1000, 1000, 20}, {0, 1000, 0}, {16200, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MergeSecsFor(c.sum, c.maxRes), c.secs) << c.sum << "/" << c.maxRes;
}

TEST(TickChartBucketWidth, ElapsedSecondsSkipTheBreak) {
  Sessions s;
  // Two sessions of 10800 s each, with 3600 s of break between them. 46805 lies 5 s into the
  // second one, so it counts 10800 + 5.
  s.start = {32400, 46800};
  s.end = {43200, 57600};
  EXPECT_EQ(ElapsedSeconds(s, 32400), 0);
  EXPECT_EQ(ElapsedSeconds(s, 43200), 10800);  // a session's end belongs to it
  EXPECT_EQ(ElapsedSeconds(s, 46805), 10805);
  EXPECT_EQ(ElapsedSeconds(s, 45000), 21600);  // in the break: the total, in no bucket
  EXPECT_EQ(ElapsedSeconds(s, 60000), 21600);
}

TEST(TickChartBucketWidth, TicksJoinTheirBucket) {
  const int vols[] = {10, 20, 30, 40};
  TickSource src;
  // Field 51 is a tick's volume. PutTick needs the source because a call may jump over ticks,
  // whose volumes it must then look up itself.
  src.field = [&](int i, int f) { return f == 51 ? vols[i] : 0; };
  CSecsBucket b;
  PutTick(src, b, 1, 100, 500, 20, 30);
  EXPECT_EQ(b, (CSecsBucket{100, 500, 500, 500, 500, 20, 30, 1, 2}));
  // Volume becomes 20 + 30 + 40 = 90, the 30 coming from the skipped tick 2. The last member is
  // one past the newest tick, so ticks 1 to 3 read as 1 and 4.
  PutTick(src, b, 3, 103, 520, 40, 100);  // appended: tick 2's volume counts as well
  EXPECT_EQ(b, (CSecsBucket{100, 500, 520, 500, 520, 90, 100, 1, 4}));
  // An older tick moves the time, open and first index back and may widen high and low. The close
  // of 520 and the running total of 100 stay, as both belong to the newest tick.
  PutTick(src, b, 0, 99, 490, 10, 10);  // prepended
  EXPECT_EQ(b, (CSecsBucket{99, 490, 520, 490, 520, 100, 100, 0, 4}));
}

// A chart whose list 1 is made up: n ticks, one a second from 09:00.
class SyntheticChart : public CTickChartWnd {
  DECLARE_DYNCREATE(SyntheticChart)

 public:
  // Static because the pane creates the chart through its runtime class, so a test has no object
  // to set the count on before the first bucketing.
  static int s_nTicks;
  int GetTickCurrentIndex(CStockKey* pKey, int nList) override {
    return nList == 1 ? s_nTicks : CTickChartWnd::GetTickCurrentIndex(pKey, nList);
  }
  int GetTickField(CStockKey* pKey, int nList, int i, int nField) override {
    if (nList != 1) return CTickChartWnd::GetTickField(pKey, nList, i, nField);
    switch (nField) {
      case 47: return 32400 + i;
      // Prices cycle through seven steps from 60000 to 60300, so the first five ticks run from
      // 60000 up to 60200.
      case 48: return 60000 + (i % 7) * 50;
      case 51: return 1;
      case 52: return i + 1;
      default: return kNoValue;
    }
  }
};
int SyntheticChart::s_nTicks = 0;
IMPLEMENT_DYNCREATE(SyntheticChart, CTickChartWnd)

class TickChartBucketTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    // Fixes the resolution, so that the bucket width does not depend on the monitors of the
    // machine running the test.
    GetTickChartHooks().fnMaxMonitorWidth = [] { return 1920; };
  }
  void TearDown() override {
    // Comes first: a worker may still be spinning in the hook, which reads this fixture's members.
    release = true;
    GetTickChartWorkerHooks() = TickChartWorkerHooks();
    TickPaneFixture::TearDown();
    GetTickChartHooks() = TickChartHooks();
    RegisterTickChildClasses();
  }
  void OpenChart(CRuntimeClass* pClass) {
    CTickChildClassTable::Register(1, pClass);
    pane.data.SetChart(5);
    Open("2330.TW", 1, 1);
  }
  CTickChartWnd* Chart() { return Child<CTickChartWnd>(1); }
  // Holds the worker before its first tick until released or stopped.
  void HoldWorker() {
    GetTickChartWorkerHooks().fnBeforeWork = [this](CBucketJob& job) {
      // Tells a test that a worker has really reached the hook. The loop below also watches the
      // job's stop flag, since a window that joins its worker would otherwise wait forever.
      entered++;
      while (!release.load() && !job.stop.load()) std::this_thread::yield();
    };
  }
  // Does not pump messages, so a finished job's message is still queued on return. The worker must
  // be free to finish, or this never ends.
  static void WaitOver(const std::shared_ptr<CBucketJob>& job) {
    while (!job->over.load()) std::this_thread::yield();
  }
  std::atomic<bool> release{false};
  std::atomic<int> entered{0};
};

TEST_F(TickChartBucketTest, ThreeThousandTicksStayOnTheWindowsThread) {
  HoldWorker();
  SyntheticChart::s_nTicks = 3000;
  OpenChart(RUNTIME_CLASS(SyntheticChart));
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetMergeSecs(), 5);  // 16,620 s over 1920 pixels
  EXPECT_FALSE(w->IsBucketJobRunning());
  EXPECT_EQ(w->GetBucketCount(), 600);  // 3000 s of ticks, five a bucket
  EXPECT_EQ(w->GetBuckets()[0], (CSecsBucket{32400, 60000, 60200, 60000, 60200, 5, 5, 0, 5}));

  // One tick more than the window's thread takes by itself. Tick 3000 falls in bucket 3000 / 5 =
  // 600, so 601 buckets exist while the older ones stay zeroed until the held worker's result is
  // merged.
  SyntheticChart::s_nTicks = 3001;
  w->InitChartDrawSecs();
  w->UpdateBuckets(0, 3001);
  EXPECT_TRUE(w->IsBucketJobRunning());
  EXPECT_EQ(w->GetBucketCount(), 601);  // only the newest tick here
  EXPECT_EQ(w->GetBuckets()[0].time, 0);
  EXPECT_EQ(w->GetBuckets()[600].first, 3000);
}

TEST_F(TickChartBucketTest, RequestsDuringAJobMakeOneJobMore) {
  HoldWorker();
  OpenChart(RUNTIME_CLASS(CTickChartWnd));
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->StartBucketJob();
  ASSERT_TRUE(w->IsBucketJobRunning());
  // Holding the pointer keeps the first job alive, so it can be waited for later and the second
  // job cannot reuse its address.
  const auto first = w->GetBucketJob();
  for (int i = 0; i < 3; i++) w->StartBucketJob();
  EXPECT_EQ(w->GetPendingRequests(), 3);
  release = true;
  WaitOver(first);
  // Must precede Pump, which handles the first job's message and starts the next job; unheld, that
  // one could be merged in the same Pump.
  release = false;  // holds the next job
  Pump();
  EXPECT_EQ(w->GetPendingRequests(), 0);
  const auto second = w->GetBucketJob();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  release = true;
  WaitOver(second);
  Pump();
  EXPECT_FALSE(w->IsBucketJobRunning());
  EXPECT_GT(w->GetBucketCount(), 0);
  // The merged buckets equal a rebuild on the window's thread.
  const std::vector<CSecsBucket> merged(w->GetBuckets().begin(), w->GetBuckets().end());
  w->InitChartDrawSecs();
  // The final FALSE keeps the work off the worker, which gives an independent result to compare
  // with.
  w->UpdateBuckets(0, w->GetTickCurrentIndex(w->GetStockKey(), 1), FALSE);
  EXPECT_EQ(std::vector<CSecsBucket>(w->GetBuckets().begin(), w->GetBuckets().end()), merged);
}

// The requests a reset's cancelled job gathered go with it: the next job's
// end starts no further one.
TEST_F(TickChartBucketTest, AResetForgetsTheRequestsOfTheJobItCancels) {
  HoldWorker();
  OpenChart(RUNTIME_CLASS(CTickChartWnd));
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->StartBucketJob();
  ASSERT_TRUE(w->IsBucketJobRunning());
  w->StartBucketJob();
  w->StartBucketJob();
  EXPECT_EQ(w->GetPendingRequests(), 2);
  // Two requests are pending here. If the count outlived the reset, the end of the next job would
  // start another one for ticks it has already covered.
  w->InitChartDrawSecs();
  EXPECT_EQ(w->GetPendingRequests(), 0);
  EXPECT_FALSE(w->IsBucketJobRunning());
  w->StartBucketJob();
  const auto current = w->GetBucketJob();
  ASSERT_TRUE(current);
  release = true;
  WaitOver(current);
  Pump();
  EXPECT_FALSE(w->IsBucketJobRunning()) << "no job for the requests of the cancelled one";
  EXPECT_GT(w->GetBucketCount(), 0);
}

TEST_F(TickChartBucketTest, ACancelledJobsLateMessageMergesNothing) {
  HoldWorker();
  OpenChart(RUNTIME_CLASS(CTickChartWnd));
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->StartBucketJob();
  const auto old = w->GetBucketJob();
  release = true;
  WaitOver(old);  // its message waits in the queue
  release = false;
  w->InitChartDrawSecs();  // lets the finished job go
  w->StartBucketJob();     // and holds a new one
  const auto current = w->GetBucketJob();
  ASSERT_NE(current, old);
  // Delivers the old job's message while another job is current. The chart has to tell the two
  // apart, or it would drop the running job or merge buckets from before the reset.
  Pump();
  EXPECT_EQ(w->GetBucketJob(), current);  // the late message took nothing
  EXPECT_EQ(w->GetBucketCount(), 0);
  release = true;
  WaitOver(current);
  Pump();
  EXPECT_FALSE(w->IsBucketJobRunning());
  EXPECT_GT(w->GetBucketCount(), 0);
}

TEST_F(TickChartBucketTest, AFailingWorkerLeavesTheHistoryToTheWindow) {
  GetTickChartWorkerHooks().fnBeforeWork = [](CBucketJob&) { throw std::runtime_error("no"); };
  OpenChart(RUNTIME_CLASS(CTickChartWnd));
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->InitChartDrawSecs();
  w->StartBucketJob();
  const auto job = w->GetBucketJob();
  WaitOver(job);
  // An exception leaving a thread's function would end the program, so the job records it as state
  // 2. The window learns of it in Pump and builds the buckets itself.
  EXPECT_EQ(job->state.load(), 2);
  Pump();
  EXPECT_FALSE(w->IsBucketJobRunning());
  EXPECT_GT(w->GetBucketCount(), 0);
}

TEST_F(TickChartBucketTest, DestroyingTheWindowStopsAHeldWorker) {
  HoldWorker();
  OpenChart(RUNTIME_CLASS(CTickChartWnd));
  Run(600);
  Pump();
  CTickChartWnd* w = Chart();
  ASSERT_TRUE(w);
  w->StartBucketJob();
  // Keeps the job readable after the window is gone. The wait below ensures the worker is inside
  // the hook, so the stop flag is what gets it out.
  const auto job = w->GetBucketJob();
  while (entered.load() == 0) std::this_thread::yield();
  pane.DestroyWindow();  // sets the stop flag and joins
  EXPECT_TRUE(job->stop.load());
  EXPECT_EQ(job->state.load(), 0);  // stopped, never posted
  Pump();
}

}  // namespace
