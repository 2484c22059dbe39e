#pragma once
// What a priority class asks of the Linux scheduler. Raising a process above
// its peers needs a privilege a user's program does not have; the part a
// class above normal can have is latency: a shorter slice, so that a thread
// woken by another of the process (a lock handed over, a result posted) runs
// at once instead of after a busy neighbour's turn. The share of the
// processor stays the same.
#include <cstdint>

#include "windef.h"

namespace zwin {

// The slice (nanoseconds) for a priority class; 0 is the kernel's own.
uint64_t SliceForPriorityClass(DWORD priorityClass);
// Gives every thread of this process the slice; threads started later take
// their starter's. A kernel that refuses it leaves the turns as they were.
void SetProcessSlice(uint64_t ns);
// The calling thread takes the short slice a class above normal gives: for a
// thread whose locks the window thread waits for.
void TakeShortTurns();

}  // namespace zwin
