#pragma once
// The kernel object of a thread: waitable, signalled when the thread ends.
#include <condition_variable>
#include <memory>

#include "processthreadsapi.h"
#include "zwin/Wait.h"

namespace zwin {

class ThreadObject : public Waitable {
 public:
  ~ThreadObject() override;
  const char* Kind() const override { return "thread"; }
  bool IsSignaledFor(DWORD) override { return ended; }

  // All fields under WaitLock.
  DWORD tid = 0;
  bool published = false;  // the creator has recorded what it knows: the thread may go on
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD suspendCount = 0;
  std::condition_variable resumed;  // the new thread waits here for its creator and its resume
  int priority = THREAD_PRIORITY_NORMAL;
  DWORD_PTR affinity = 0;  // 0: all processors
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernelTime{};  // set when the thread ends
  FILETIME userTime{};
};

// The calling thread's object, made on first use for threads not started by CreateThread.
std::shared_ptr<ThreadObject> CurrentThreadObject();
// Under WaitLock: the object of a thread of this process that has one.
std::shared_ptr<ThreadObject> FindThreadObject(DWORD tid);

}  // namespace zwin
