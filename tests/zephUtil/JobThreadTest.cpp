#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "JobThread.h"

// AskStop lets a busy thread end on its own: it returns while a job still
// runs, keeps what was queued, refuses later posts, and Stop then joins.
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
  EXPECT_FALSE(thread.Post([&] { ran.push_back(3); }));
  release.set_value();
  thread.Stop();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));

  thread.Start();  // after the join, a new start runs jobs again
  ASSERT_TRUE(thread.Post([&] { ran.push_back(4); }));
  thread.Stop();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}
