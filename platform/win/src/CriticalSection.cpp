// Critical sections (a heap recursive mutex behind the Windows struct) and slim
// reader/writer locks (a futex on the struct itself, so SRWLOCK_INIT needs no set-up).
#include <climits>
#include <linux/futex.h>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

#include "synchapi.h"
#include "zwin/Wait.h"

namespace {

// DebugInfo carries the mutex pointer, so a section must have been initialised, and not yet
// deleted, before any other call uses it.
std::recursive_mutex* LockOf(LPCRITICAL_SECTION cs) { return static_cast<std::recursive_mutex*>(cs->DebugInfo); }

// Bookkeeping as on Windows, done by the owner only.
void Entered(LPCRITICAL_SECTION cs) {
  // Only the step from 0 to 1 records the owner; nested entries just raise the count. The mutex is
  // already held here, so plain fields suffice.
  if (cs->RecursionCount++ == 0) cs->OwningThread = reinterpret_cast<HANDLE>(uintptr_t(zwin::CurrentThreadId()));
}

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  InitializeCriticalSectionAndSpinCount(lpCriticalSection, 0);
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount) {
  lpCriticalSection->DebugInfo = new std::recursive_mutex;  // freed by DeleteCriticalSection
  lpCriticalSection->LockCount = -1;
  lpCriticalSection->RecursionCount = 0;
  lpCriticalSection->OwningThread = nullptr;
  lpCriticalSection->LockSemaphore = nullptr;
  lpCriticalSection->SpinCount = dwSpinCount;
  return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  LockOf(lpCriticalSection)->lock();
  Entered(lpCriticalSection);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // A recursive mutex lets its owner in again, so a nested try succeeds and is counted like a
  // nested enter.
  if (!LockOf(lpCriticalSection)->try_lock()) return FALSE;
  Entered(lpCriticalSection);
  return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  // The fields are updated before the unlock: afterwards another thread may already have stored
  // its own id, which a late reset would wipe. After two enters, the first leave goes 2 to 1 and
  // keeps the owner, the second clears it.
  if (--lpCriticalSection->RecursionCount == 0) lpCriticalSection->OwningThread = nullptr;
  LockOf(lpCriticalSection)->unlock();
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection) {
  delete LockOf(lpCriticalSection);
  lpCriticalSection->DebugInfo = nullptr;
}

// SRW lock: State holds the reader count, or kWriter while one thread holds it
// exclusively; Waiters counts the threads asleep on State.
namespace {

// Bit 31 lies above any practical reader count, so one test of this bit tells a writer from
// readers.
constexpr unsigned kWriter = 0x80000000u;

// The kernel compares the word with expected before it sleeps and returns at once if they differ,
// so a release just before the call is not missed.
void FutexWait(unsigned* word, unsigned expected) {
  syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}
void FutexWakeAll(unsigned* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0); }

// Sleeps until State differs from `seen` (or a spurious wake-up).
void WaitForChange(PSRWLOCK lock, unsigned seen) {
  // Raised before the sleep, while a releaser changes State before it reads Waiters. So either the
  // releaser sees this waiter and wakes it, or the futex sees the new State and does not sleep.
  __atomic_add_fetch(&lock->Waiters, 1, __ATOMIC_SEQ_CST);
  FutexWait(&lock->State, seen);
  __atomic_sub_fetch(&lock->Waiters, 1, __ATOMIC_SEQ_CST);
}

// Saves the system call when nobody sleeps. Call it only after State has been changed.
void WakeIfWaiting(PSRWLOCK lock) {
  if (__atomic_load_n(&lock->Waiters, __ATOMIC_SEQ_CST) != 0) FutexWakeAll(&lock->State);
}

}  // namespace

void InitializeSRWLock(PSRWLOCK SRWLock) {
  SRWLock->State = 0;
  SRWLock->Waiters = 0;
}

BOOLEAN TryAcquireSRWLockExclusive(PSRWLOCK SRWLock) {
  unsigned expected = 0;
  return __atomic_compare_exchange_n(&SRWLock->State, &expected, kWriter, false, __ATOMIC_SEQ_CST,
                                     __ATOMIC_SEQ_CST);
}

BOOLEAN TryAcquireSRWLockShared(PSRWLOCK SRWLock) {
  unsigned s = __atomic_load_n(&SRWLock->State, __ATOMIC_SEQ_CST);
  // A failed exchange reloads s, so a lost race with another reader just retries. FALSE comes back
  // only when the writer bit was seen.
  while (!(s & kWriter)) {
    if (__atomic_compare_exchange_n(&SRWLock->State, &s, s + 1, true, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
      return TRUE;
  }
  return FALSE;
}

void AcquireSRWLockExclusive(PSRWLOCK SRWLock) {
  for (;;) {
    unsigned s = 0;
    if (__atomic_compare_exchange_n(&SRWLock->State, &s, kWriter, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
      return;
    // The failed exchange left the observed State in s. With two readers s is 2; the drop to 1
    // wakes nobody, the drop to 0 does.
    WaitForChange(SRWLock, s);
  }
}

void AcquireSRWLockShared(PSRWLOCK SRWLock) {
  for (;;) {
    unsigned s = __atomic_load_n(&SRWLock->State, __ATOMIC_SEQ_CST);
    if (!(s & kWriter)) {
      if (__atomic_compare_exchange_n(&SRWLock->State, &s, s + 1, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
        return;
      // State changed between the load and the exchange, so look again instead of sleeping on an
      // old value.
      continue;
    }
    WaitForChange(SRWLock, s);
  }
}

void ReleaseSRWLockExclusive(PSRWLOCK SRWLock) {
  // A plain store is enough, as no reader can add itself while the writer bit is set.
  __atomic_store_n(&SRWLock->State, 0u, __ATOMIC_SEQ_CST);
  WakeIfWaiting(SRWLock);
}

void ReleaseSRWLockShared(PSRWLOCK SRWLock) {
  // Readers do not block each other, so only the last one out has someone to wake.
  if (__atomic_sub_fetch(&SRWLock->State, 1u, __ATOMIC_SEQ_CST) == 0) WakeIfWaiting(SRWLock);
}
