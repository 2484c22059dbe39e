#include "Scheduling.h"

#include <dirent.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "processthreadsapi.h"

namespace zwin {
namespace {

// The kernel's sched_attr; sched_runtime is a fair thread's slice on kernels
// that honour it, and ignored on older ones.
struct SchedAttr {
  uint32_t size;
  uint32_t policy;
  uint64_t flags;
  int32_t nice;
  uint32_t priority;
  uint64_t runtime;
  uint64_t deadline;
  uint64_t period;
  uint32_t utilMin;
  uint32_t utilMax;
};

// A fifth of the kernel's usual turn: a woken thread of the process goes
// ahead of a busy neighbour, and one that works for a while is not switched
// out every tenth of a millisecond.
constexpr uint64_t kShortSlice = 500'000;

bool SetSlice(long tid, uint64_t ns) {
  SchedAttr a;
  std::memset(&a, 0, sizeof a);
  a.size = sizeof a;
  if (syscall(SYS_sched_getattr, tid, &a, sizeof a, 0) != 0) return false;
  // Only a normal thread: a real-time or idle one keeps what it was given.
  if (a.policy != SCHED_OTHER && a.policy != SCHED_BATCH) return true;
  a.size = sizeof a;
  a.flags = 0;
  a.runtime = ns;
  a.deadline = a.period = 0;
  return syscall(SYS_sched_setattr, tid, &a, 0) == 0;
}

}  // namespace

uint64_t SliceForPriorityClass(DWORD priorityClass) {
  return priorityClass == HIGH_PRIORITY_CLASS || priorityClass == REALTIME_PRIORITY_CLASS ? kShortSlice : 0;
}

void SetProcessSlice(uint64_t ns) {
  SetSlice(0, ns);
  // A thread started while the list is read may take the old slice from its
  // starter: read again until no new thread turns up.
  std::set<long> done;
  for (int pass = 0; pass < 3; ++pass) {
    DIR* d = opendir("/proc/self/task");
    if (!d) break;
    bool fresh = false;
    while (dirent* e = readdir(d)) {
      long tid = std::strtol(e->d_name, nullptr, 10);
      if (tid <= 0 || !done.insert(tid).second) continue;
      fresh = true;
      SetSlice(tid, ns);  // a thread that ended meanwhile needs nothing
    }
    closedir(d);
    if (!fresh) break;
  }
}

void TakeShortTurns() { SetSlice(0, SliceForPriorityClass(HIGH_PRIORITY_CLASS)); }

}  // namespace zwin
