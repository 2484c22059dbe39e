// Waiters that poll briefly before sleeping: every completion reaches exactly
// one wait, whether the waiter is polling, asleep or timing out.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(Waits, BlockedWaitListingOneHandleTwiceWakesOnce) {
  HANDLE e = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE other = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HANDLE list[3] = {other, e, e};
  for (DWORD delay : {0u, 50u}) {  // caught while polling, and after sleeping
    DWORD got = 0;
    std::thread waiter([&] { got = WaitForMultipleObjects(3, list, FALSE, 5000); });
    Sleep(delay);
    ASSERT_TRUE(SetEvent(e));
    waiter.join();
    EXPECT_EQ(got, WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);  // auto-reset: taken once
  }
  CloseHandle(e);
  CloseHandle(other);
}

TEST(Waits, CountsAreNeverLostWhenReleasesRaceTimeouts) {
  HANDLE sem = CreateSemaphoreA(nullptr, 0, 1 << 20, nullptr);
  constexpr int kReleases = 4000;
  std::atomic<bool> stop{false};
  std::atomic<long> taken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i)
    waiters.emplace_back([&] {
      while (!stop.load())
        if (WaitForSingleObject(sem, 1) == WAIT_OBJECT_0) ++taken;
    });
  for (int i = 0; i < kReleases; ++i) {
    ASSERT_TRUE(ReleaseSemaphore(sem, 1, nullptr));
    if (i % 16 == 0) Sleep(1);  // let some waits time out or fall asleep
  }
  stop = true;
  for (auto& t : waiters) t.join();
  while (WaitForSingleObject(sem, 0) == WAIT_OBJECT_0) ++taken;
  EXPECT_EQ(taken.load(), kReleases);
  CloseHandle(sem);
}
