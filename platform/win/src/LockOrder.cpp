// The test build's check that no window-system lock is held across a call out
// to program code. glibc keeps the owning thread of a locked mutex in the
// mutex, so the check needs no bookkeeping at the lock sites.
#include "LockOrder.h"

#ifndef NDEBUG
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

#include "InputDetail.h"
#include "MenuObject.h"
#include "NamedObjects.h"
#include "PaintDetail.h"
#include "WinDiag.h"
#include "WindowObject.h"
#include "zwin/Wait.h"

namespace zwin {

namespace {

constexpr const char* kNames[] = {
    "named objects", "window tree", "paint",        "menu",          "menu bars",       "input",
    "hooks",         "wait",        "dialogs",      "non-client",    "scroll bars",     "clipboard",
    "accelerators",  "keyboard layouts", "system colours", "notify icons", "monitor list", "monitor source",
    "registered messages", "foreign check", "foreign map", "foreign server"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == size_t(LockRank::kCount), "a name for every lock");

std::array<std::atomic<pthread_mutex_t*>, size_t(LockRank::kCount)>& Listed() {
  static auto* listed = new std::array<std::atomic<pthread_mutex_t*>, size_t(LockRank::kCount)>{};
  return *listed;
}

bool List(LockRank rank, pthread_mutex_t* handle) {
  Listed()[size_t(rank)].store(handle, std::memory_order_release);
  return true;
}

// The locks behind accessor functions, listed on first use.
void ListAccessorLocks() {
  static const bool listed = [] {
    ListLock(LockRank::kNamedObjects, NamedObjectsLock());
    ListLock(LockRank::kWindowTree, WindowLock());
    ListLock(LockRank::kPaint, PaintLock());
    ListLock(LockRank::kMenu, MenuLock());
    ListLock(LockRank::kInput, InputLock());
    ListLock(LockRank::kWait, WaitLock());
    return true;
  }();
  (void)listed;
}

}  // namespace

bool ListLock(LockRank rank, std::mutex& lock) { return List(rank, lock.native_handle()); }
bool ListLock(LockRank rank, std::recursive_mutex& lock) { return List(rank, lock.native_handle()); }

void CheckNoLocksHeld(const char* what) {
  ListAccessorLocks();
  const int self = int(gettid());
  auto& listed = Listed();
  for (size_t i = 0; i < listed.size(); ++i) {
    pthread_mutex_t* m = listed[i].load(std::memory_order_acquire);
    if (m && __atomic_load_n(&m->__data.__owner, __ATOMIC_RELAXED) == self) {
      diag::kLock.Error("%s called with the %s lock held", what, kNames[i]);
      std::abort();
    }
  }
}

}  // namespace zwin
#endif
