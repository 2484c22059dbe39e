#pragma once
// The wait core behind WaitForSingleObject/WaitForMultipleObjects. Every
// waitable object (event, mutex, semaphore, thread, process, and a thread's
// message queue for MsgWaitForMultipleObjects) derives from Waitable. All their
// states change under one lock, WaitLock(), so a wait on several objects sees
// them at one instant and a wait for all takes them all at once.
//
// A thread that has to wait registers with its objects, polls for a few
// microseconds (an answer from another thread often comes that fast), then
// sleeps on its own futex word. Whoever changes an object's state (SetEvent, a thread
// ending, a back end queueing input) does so under WaitLock() and then calls
// WakeWaiters(), which completes the waits that are now satisfied, in the order
// they began, and wakes those threads.
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "KernelObject.h"

namespace zwin {

std::mutex& WaitLock();

struct WaitBlock;

class Waitable : public KernelObject {
 public:
  ~Waitable() override;

  // Under WaitLock: whether a wait by thread `tid` would be satisfied now.
  virtual bool IsSignaledFor(DWORD tid) = 0;
  // Under WaitLock: a wait by `tid` is satisfied by this object; take what a
  // satisfied wait takes (an auto-reset event resets, a semaphore counts down,
  // a mutex becomes owned). Returns true when the object was an abandoned mutex.
  virtual bool Acquire(DWORD tid) { return false; }
  // Under WaitLock: an evaluation of a wait on this object is over; give back
  // anything IsSignaledFor reserved that Acquire did not take.
  virtual void Settle() {}

  // Under WaitLock, after a state change that may satisfy waiters.
  void WakeWaiters();
  // Under WaitLock: whether some thread is blocked waiting on this object.
  bool HasWaiters() const { return !m_waiters.empty(); }

 private:
  friend struct WaitBlock;
  std::vector<WaitBlock*> m_waiters;  // in the order the waits began
};

// Waits until one (waitAll false) or all objects are signalled for the calling
// thread, or `milliseconds` pass (INFINITE: no limit). Returns WAIT_OBJECT_0+i,
// WAIT_ABANDONED_0+i or WAIT_TIMEOUT. No object may appear twice when waitAll
// is set (the caller checks). An empty list just sleeps for the time.
DWORD WaitForObjects(const std::vector<std::shared_ptr<Waitable>>& objects, bool waitAll, DWORD milliseconds);
DWORD WaitForObjects(const std::shared_ptr<Waitable>* objects, size_t count, bool waitAll, DWORD milliseconds);

// The waitable object behind a handle, pseudo handles included; null when the
// handle is unknown or cannot be waited on.
std::shared_ptr<Waitable> LookupWaitable(HANDLE handle);
// The object behind a handle with the pseudo handles of GetCurrentThread and
// GetCurrentProcess resolved.
std::shared_ptr<KernelObject> LookupObject(HANDLE handle);

// The calling thread's kernel thread id (what GetCurrentThreadId returns).
DWORD CurrentThreadId();

// Mutexes that thread `tid` still owns become abandoned. Runs when a thread
// ends; WatchThreadExit arranges it for the calling thread (waits do it).
void AbandonMutexesOf(DWORD tid);
void WatchThreadExit();

}  // namespace zwin
