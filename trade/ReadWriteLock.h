#pragma once
// A reader/writer lock for what worker threads read while the main thread
// replaces it, and the scoped guard that unlocks on every way out.
#include <shared_mutex>

class CReadWriteLock {
 public:
  void LockRead() { m_lock.lock_shared(); }
  void UnlockRead() { m_lock.unlock_shared(); }
  void LockWrite() { m_lock.lock(); }
  void UnlockWrite() { m_lock.unlock(); }

 private:
  std::shared_mutex m_lock;
};

class CReadWriteLockGuard {
 public:
  enum Mode { kRead, kWrite };
  CReadWriteLockGuard(CReadWriteLock& lock, Mode mode) : m_lock(lock), m_mode(mode) {
    if (m_mode == kWrite)
      m_lock.LockWrite();
    else
      m_lock.LockRead();
  }
  ~CReadWriteLockGuard() {
    if (m_mode == kWrite)
      m_lock.UnlockWrite();
    else
      m_lock.UnlockRead();
  }
  CReadWriteLockGuard(const CReadWriteLockGuard&) = delete;
  CReadWriteLockGuard& operator=(const CReadWriteLockGuard&) = delete;

 private:
  CReadWriteLock& m_lock;
  Mode m_mode;
};
