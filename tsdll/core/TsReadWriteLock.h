#pragma once
// Readers share, a writer waits (without time-out) for the readers active
// when it came, and new readers wait behind a waiting writer. The design of
// the terminal's trade/ReadWriteLock.h, tsWend's own copy (the library does
// not reach into the program's folders).
#include <condition_variable>
#include <mutex>

namespace tsw {

class CTsReadWriteLock {
 public:
  void LockRead() {
    std::lock_guard<std::mutex> w(m_writer);  // behind any writer
    std::lock_guard<std::mutex> c(m_count);
    ++m_readers;
  }
  void UnlockRead() {
    std::lock_guard<std::mutex> c(m_count);
    if (--m_readers == 0 && m_writerWaiting) {
      m_writerWaiting = false;
      m_done.notify_one();
    }
  }
  void LockWrite() {
    m_writer.lock();  // kept until UnlockWrite
    std::unique_lock<std::mutex> c(m_count);
    if (m_readers > 0) {
      m_writerWaiting = true;
      m_done.wait(c, [this] { return m_readers == 0; });
    }
  }
  void UnlockWrite() { m_writer.unlock(); }

 private:
  std::mutex m_writer, m_count;
  int m_readers = 0;
  bool m_writerWaiting = false;
  std::condition_variable m_done;
};

class CTsReadGuard {
 public:
  explicit CTsReadGuard(CTsReadWriteLock& l) : m_l(l) { m_l.LockRead(); }
  ~CTsReadGuard() { m_l.UnlockRead(); }
  CTsReadGuard(const CTsReadGuard&) = delete;
  CTsReadGuard& operator=(const CTsReadGuard&) = delete;

 private:
  CTsReadWriteLock& m_l;
};

class CTsWriteGuard {
 public:
  explicit CTsWriteGuard(CTsReadWriteLock& l) : m_l(l) { m_l.LockWrite(); }
  ~CTsWriteGuard() { m_l.UnlockWrite(); }
  CTsWriteGuard(const CTsWriteGuard&) = delete;
  CTsWriteGuard& operator=(const CTsWriteGuard&) = delete;

 private:
  CTsReadWriteLock& m_l;
};

}  // namespace tsw
