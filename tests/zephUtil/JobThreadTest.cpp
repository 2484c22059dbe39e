#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "JobThread.h"

// AskStop lets a busy thread end on its own: it returns while a job still
// runs and keeps what was queued; Stop then joins.
TEST(JobThreadTest, AStopAskedEndsAfterTheQueuedJobsWithoutWaiting) {
  CJobThread thread;
  thread.Start();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> running;
  std::vector<int> ran;
  ASSERT_TRUE(thread.Post([&] {
    running.set_value();
    released.wait();
    ran.push_back(1);
  }));
  ASSERT_TRUE(thread.Post([&] { ran.push_back(2); }));
  running.get_future().wait();

  thread.AskStop();  // the first job still waits: a join here would never return
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_TRUE(thread.Post([&] { ran.push_back(3); })) << "a job told after the ask is kept";
  release.set_value();
  thread.Stop();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(thread.Post([&] { ran.push_back(9); })) << "a stopped thread takes nothing";

  thread.Start();  // after the join, a new start runs jobs again
  ASSERT_TRUE(thread.Post([&] { ran.push_back(4); }));
  thread.Stop();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

// A job told after the asked thread has already ended is not lost: Stop runs
// it, in order, before it returns.
TEST(JobThreadTest, AJobToldAfterTheAskedThreadEndedRunsInStop) {
  CJobThread thread;
  thread.Start();
  std::promise<void> asked;
  std::shared_future<void> askedDone = asked.get_future().share();
  std::vector<int> ran;
  ASSERT_TRUE(thread.Post([&] {
    askedDone.wait();
    ran.push_back(1);
  }));
  thread.AskStop();
  asked.set_value();
  // The thread leaves its loop under the lock it takes after the job, so once
  // idle is seen it has ended.
  ASSERT_TRUE(thread.WaitIdle(60000));
  ASSERT_TRUE(thread.Post([&] { ran.push_back(2); }));
  ASSERT_TRUE(thread.Post([&] { ran.push_back(3); }));
  thread.Stop();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}
