#pragma once
// The alternate signal stack every thread we start runs with, so that a fatal
// signal on a thread whose own stack ran out still reaches the crash handler.
// Header-only, in the lowest layer: the display back end and the window
// system both start threads.
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>

namespace zdisplay {

inline constexpr size_t kSignalStackSize = 131072;

namespace detail {

// The area this thread put in place, and what it replaced (a sanitizer's
// smaller one, or none): put back, and ours unmapped, when the thread ends.
// A sanitizer unmaps the stack it finds after this, so it finds its own.
struct ThreadSignalStack {
  void* area = nullptr;
  size_t size = 0;
  stack_t previous{};
  ~ThreadSignalStack() {
    if (!area) return;
    stack_t now{};
    if (::sigaltstack(nullptr, &now) != 0 || now.ss_sp != static_cast<char*>(area) + Guard()) return;
    stack_t back = previous;
    if (!back.ss_sp || (back.ss_flags & SS_DISABLE)) {
      back = stack_t{};
      back.ss_flags = SS_DISABLE;
    } else {
      back.ss_flags = 0;
    }
    if (::sigaltstack(&back, nullptr) == 0) ::munmap(area, size);
  }
  static size_t Guard() { return size_t(::sysconf(_SC_PAGESIZE)); }
};

inline thread_local ThreadSignalStack t_signalStack;

}  // namespace detail

// Gives the calling thread an alternate signal stack of kSignalStackSize
// (with a guard page below it) unless it has one as large already. A thread
// other than the main one gives it back when it ends; the main thread keeps
// its own to the last static destructor. Returns false when none could be set.
inline bool ReserveSignalStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0) return false;
  if (!(current.ss_flags & SS_DISABLE) && current.ss_size >= kSignalStackSize) return true;
  const size_t guard = detail::ThreadSignalStack::Guard();
  const size_t size = kSignalStackSize + guard;
  void* area = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return false;
  ::mprotect(area, guard, PROT_NONE);  // an overflow of the handler faults, not a neighbour's memory
  stack_t ss{};
  ss.ss_sp = static_cast<char*>(area) + guard;
  ss.ss_size = kSignalStackSize;
  if (::sigaltstack(&ss, nullptr) != 0) {
    ::munmap(area, size);
    return false;
  }
  if (::syscall(SYS_gettid) != ::getpid()) {
    detail::ThreadSignalStack& kept = detail::t_signalStack;
    if (!kept.area) {
      kept.previous = current;
      kept.area = area;
      kept.size = size;
    }
  }
  return true;
}

}  // namespace zdisplay
