#pragma once
// The kernel object of a process: waitable, signalled when the process ends.
#include <memory>

#include "processthreadsapi.h"
#include "zwin/Wait.h"

namespace zwin {

class ProcessObject : public Waitable {
 public:
  ~ProcessObject() override;
  const char* Kind() const override { return "process"; }
  bool IsSignaledFor(DWORD) override { return ended; }

  // Set once before the object is shared.
  int pid = 0;
  int pidfd = -1;
  // Under WaitLock.
  bool ended = false;
  bool exitCodeKnown = false;
  DWORD exitCode = STILL_ACTIVE;
  bool terminated = false;  // TerminateProcess sent the kill with this code
  DWORD terminateCode = 0;
  DWORD priorityClass = NORMAL_PRIORITY_CLASS;
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernelTime{};
  FILETIME userTime{};
};

// This process; never signalled.
std::shared_ptr<ProcessObject> CurrentProcessObject();

}  // namespace zwin
