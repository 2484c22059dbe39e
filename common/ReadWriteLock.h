#pragma once
// The program's reader/writer lock: many readers at once, a writer alone. A
// writer that comes while readers are inside keeps new readers out at once
// and waits for the last one to leave (readers never overtake a waiting
// writer); nothing times out. Not re-entrant from a read to a write. The
// scoped guard unlocks on every way out.
#include <afxmt.h>

#include <atomic>

class CReadWriteLock {
 public:
  CReadWriteLock() = default;
  CReadWriteLock(const CReadWriteLock&) = delete;
  CReadWriteLock& operator=(const CReadWriteLock&) = delete;

  void LockRead();
  void UnlockRead();
  // Returns holding the writer section, every reader gone.
  void LockWrite();
  void UnlockWrite() { m_writer.Unlock(); }

  // What the lock is doing, for its owners' checks.
  int GetReaderCount();
  BOOL IsWriterWaiting();

 private:
  CCriticalSection m_writer;  // a writer's for the whole write; each reader's on entry
  CCriticalSection m_count;   // the count and the flag
  // Read without the count section by a writer's first look, hence atomic.
  std::atomic<int> m_nReaders{0};
  CEvent m_readersGone{FALSE, FALSE};  // auto-reset: wakes the one waiting writer
  BOOL m_bWriterWaiting = FALSE;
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
