// The reader/writer lock with threads handed over by latches and the lock's
// own state: a waiting writer keeps new readers out, wakes once, when the
// last reader leaves, and a reader leaving with no writer waiting wakes nobody.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ReadWriteLock.h"

namespace {

// Waits (yielding) for the other thread to reach a state the lock shows.
template <class F>
void Await(F&& done) {
  while (!done()) std::this_thread::yield();
}

TEST(ReadWriteLock, AWriteWithNoReaderReturnsAtOnce) {
  CReadWriteLock lock;
  lock.LockWrite();
  EXPECT_FALSE(lock.IsWriterWaiting());
  lock.UnlockWrite();
  // Readers share it.
  lock.LockRead();
  lock.LockRead();
  EXPECT_EQ(lock.GetReaderCount(), 2);
  lock.UnlockRead();
  lock.UnlockRead();
  EXPECT_EQ(lock.GetReaderCount(), 0);
}

TEST(ReadWriteLock, AWaitingWriterKeepsNewReadersOutUntilItIsDone) {
  CReadWriteLock lock;
  std::atomic<int> step{0};
  std::vector<int> order;  // written only by the holder of the write, or after the joins
  std::atomic<bool> writerIn{false};
  std::latch release(1);
  lock.LockRead();
  lock.LockRead();
  std::thread writer([&] {
    lock.LockWrite();
    writerIn = true;
    order.push_back(1);
    release.wait();
    order.push_back(2);
    lock.UnlockWrite();
  });
  Await([&] { return lock.IsWriterWaiting(); });
  std::thread reader([&] {
    step = 1;
    lock.LockRead();
    order.push_back(3);
    lock.UnlockRead();
  });
  Await([&] { return step.load() == 1; });
  lock.UnlockRead();
  EXPECT_TRUE(lock.IsWriterWaiting()) << "one reader is still inside";
  EXPECT_FALSE(writerIn);
  lock.UnlockRead();  // the last one wakes the writer
  Await([&] { return writerIn.load(); });
  EXPECT_FALSE(lock.IsWriterWaiting()) << "the flag is cleared by the wake";
  release.count_down();
  writer.join();
  reader.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "the third reader came in after the write";
}

TEST(ReadWriteLock, AReaderLeavingWithNoWriterWaitingWakesNobody) {
  CReadWriteLock lock;
  lock.LockRead();
  lock.UnlockRead();  // no writer: the event stays unset
  lock.LockRead();
  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    lock.LockWrite();
    writerIn = true;
    lock.UnlockWrite();
  });
  Await([&] { return lock.IsWriterWaiting(); });
  EXPECT_FALSE(writerIn) << "an earlier reader's leaving let the writer in";
  lock.UnlockRead();
  writer.join();
  EXPECT_TRUE(writerIn);
}

TEST(ReadWriteLock, TheGuardReleasesWhatItTookAlsoOnAnException) {
  CReadWriteLock lock;
  try {
    CReadWriteLockGuard g(lock, CReadWriteLockGuard::kRead);
    EXPECT_EQ(lock.GetReaderCount(), 1);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(lock.GetReaderCount(), 0);
  try {
    CReadWriteLockGuard g(lock, CReadWriteLockGuard::kWrite);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {
  }
  // The write was released: another thread writes.
  std::thread other([&] {
    lock.LockWrite();
    lock.UnlockWrite();
  });
  other.join();
}

}  // namespace
