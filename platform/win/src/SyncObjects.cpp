// Events, mutexes and semaphores on the wait core. Named objects are found by
// name within the process; named mutexes also across the user's processes.
#include <algorithm>
#include <system_error>
#include <thread>

#include "NamedObjects.h"
#include "errhandlingapi.h"
#include "synchapi.h"
#include "winerror.h"
#include "zwin/SignalStack.h"
#include "zwin/Wait.h"

namespace zwin {
namespace {

class EventObject : public Waitable {
 public:
  EventObject(bool manual, bool state) : m_manual(manual), m_state(state) {}
  ~EventObject() override {
    if (!m_name.empty()) ForgetNamedObject(m_name);
  }
  const char* Kind() const override { return "event"; }
  bool IsSignaledFor(DWORD) override { return m_state; }
  bool Acquire(DWORD) override {
    if (!m_manual) m_state = false;
    return false;
  }
  // Under WaitLock.
  void Set(bool state) { m_state = state; }

  std::string m_name;

 private:
  bool m_manual;
  bool m_state;
};

class SemaphoreObject : public Waitable {
 public:
  SemaphoreObject(LONG count, LONG maximum) : m_count(count), m_max(maximum) {}
  ~SemaphoreObject() override {
    if (!m_name.empty()) ForgetNamedObject(m_name);
  }
  const char* Kind() const override { return "semaphore"; }
  bool IsSignaledFor(DWORD) override { return m_count > 0; }
  bool Acquire(DWORD) override {
    --m_count;
    return false;
  }
  // Under WaitLock.
  bool Release(LONG n, LONG* previous) {
    if (n > m_max - m_count) return false;
    if (previous) *previous = m_count;
    m_count += n;
    WakeWaiters();
    return true;
  }

  std::string m_name;

 private:
  LONG m_count;
  LONG m_max;
};

class MutexObject;

// The mutexes some thread owns, so a thread's end can abandon them. Under WaitLock.
std::vector<MutexObject*>& OwnedMutexes() {
  static auto* owned = new std::vector<MutexObject*>;
  return *owned;
}

void Forget(std::vector<MutexObject*>& list, MutexObject* m) { list.erase(std::remove(list.begin(), list.end(), m), list.end()); }

// A mutex owned by one thread at a time, recursively. A named mutex also holds
// the owner byte of its shared name while a thread of this process owns it.
class MutexObject : public Waitable, public std::enable_shared_from_this<MutexObject> {
 public:
  ~MutexObject() override {
    if (!m_name.empty()) ForgetNamedObject(m_name);
    std::lock_guard<std::mutex> g(WaitLock());
    Forget(OwnedMutexes(), this);
  }
  const char* Kind() const override { return "mutex"; }

  bool IsSignaledFor(DWORD tid) override {
    if (m_owner == tid) return true;
    if (m_owner != 0) return false;
    return !m_shared || ClaimProcessLock();
  }

  bool Acquire(DWORD tid) override {
    if (m_owner == tid) {
      ++m_count;
      return false;
    }
    m_owner = tid;
    m_count = 1;
    OwnedMutexes().push_back(this);
    bool abandoned = m_abandoned;
    m_abandoned = false;
    if (m_shared && !m_marked) {
      // Just taken from the other processes: the mark tells whether the last owner there ended owning it.
      abandoned = m_shared->OwnerMarkSet();
      m_shared->SetOwnerMark(true);
      m_marked = true;
    }
    return abandoned;
  }

  // Hands the owner byte back to the other processes when no thread here owns the mutex.
  void Settle() override {
    if (!m_shared || m_owner != 0 || !m_processLock) return;
    if (m_marked && !m_abandoned) m_shared->SetOwnerMark(false);  // an abandonment stays visible to the next owner
    m_marked = false;
    m_shared->UnlockOwner();
    m_processLock = false;
  }

  // Under WaitLock.
  bool Release(DWORD tid) {
    if (m_owner != tid) return false;
    if (--m_count == 0) ReleaseOwnership(false);
    return true;
  }
  void ReleaseOwnership(bool abandoned) {
    m_owner = 0;
    m_count = 0;
    m_abandoned = abandoned;
    Forget(OwnedMutexes(), this);
    WakeWaiters();
    Settle();
  }
  DWORD Owner() const { return m_owner; }

  std::string m_name;
  std::shared_ptr<SharedName> m_shared;  // named mutexes only

 private:
  bool ClaimProcessLock() {
    if (m_processLock) return true;
    if (m_shared->TryLockOwner()) {
      m_processLock = true;
      return true;
    }
    StartAcquirer();
    return false;
  }

  // Another process owns the mutex: one thread waits for the owner byte in the
  // kernel and hands it to the waiters here when it comes free.
  void StartAcquirer() {
    if (m_acquirerRunning) return;
    m_acquirerRunning = true;
    try {
      std::thread([self = shared_from_this()] {
        ReserveSignalStack();
        AcquirerLoop(self);
      }).detach();
    } catch (const std::system_error&) {
      m_acquirerRunning = false;  // the waiters time out as they would anyway
    }
  }

  static void AcquirerLoop(std::shared_ptr<MutexObject> self) {
    for (;;) {
      bool ok = self->m_shared->WaitLockOwner();
      std::lock_guard<std::mutex> g(WaitLock());
      if (ok && !self->m_processLock) {
        // The lock may have been let go by an owner here meanwhile: take it again for sure.
        if (!self->m_shared->TryLockOwner()) continue;
        self->m_processLock = true;
      }
      if (ok) {
        self->WakeWaiters();
        self->Settle();
      }
      self->m_acquirerRunning = false;
      return;
    }
  }

  DWORD m_owner = 0;
  DWORD m_count = 0;
  bool m_abandoned = false;
  bool m_processLock = false;  // this process holds the owner byte
  bool m_marked = false;       // the owner mark in the file is ours
  bool m_acquirerRunning = false;
};

// Looks up a name for Create*/Open*: the error is set when it fails.
bool ParseName(LPCSTR lpName, std::string* name) {
  DWORD error = 0;
  if (NormaliseObjectName(lpName, name, &error)) return true;
  SetLastError(error);
  return false;
}

// The existing object of that name, as the kind asked for; sets the error for Create*.
template <class T>
HANDLE OpenExisting(const std::shared_ptr<Waitable>& existing, DWORD errorWhenFound) {
  auto typed = std::dynamic_pointer_cast<T>(existing);
  if (!typed) {
    SetLastError(ERROR_INVALID_HANDLE);  // the name belongs to an object of another kind
    return nullptr;
  }
  HANDLE h = AllocHandle(typed);
  SetLastError(errorWhenFound);
  return h;
}

template <class T>
HANDLE OpenByName(LPCSTR lpName) {
  std::string name;
  if (!lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!ParseName(lpName, &name)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(NamedObjectsLock());
  auto existing = name.empty() ? nullptr : FindNamedObject(name);
  if (!existing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return OpenExisting<T>(existing, ERROR_SUCCESS);
}

// A new object of this process, named or not; for a name that is taken, the
// existing object (ERROR_ALREADY_EXISTS).
template <class T, class Make>
HANDLE CreateLocal(LPCSTR lpName, Make make) {
  std::string name;
  if (!ParseName(lpName, &name)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(NamedObjectsLock());
  if (!name.empty()) {
    if (auto existing = FindNamedObject(name)) return OpenExisting<T>(existing, ERROR_ALREADY_EXISTS);
  }
  std::shared_ptr<T> object = make();
  if (!name.empty()) {
    object->m_name = name;
    AddNamedObject(name, object);
  }
  HANDLE h = AllocHandle(object);
  SetLastError(ERROR_SUCCESS);
  return h;
}

template <class T>
std::shared_ptr<T> Lookup(HANDLE h) {
  auto object = std::dynamic_pointer_cast<T>(LookupObject(h));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace

void AbandonMutexesOf(DWORD tid) {
  std::lock_guard<std::mutex> g(WaitLock());
  std::vector<MutexObject*> mine;
  for (MutexObject* m : OwnedMutexes())
    if (m->Owner() == tid) mine.push_back(m);
  for (MutexObject* m : mine) m->ReleaseOwnership(true);
}

}  // namespace zwin

using zwin::EventObject;
using zwin::MutexObject;
using zwin::SemaphoreObject;

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName) {
  return zwin::CreateLocal<EventObject>(
      lpName, [&] { return std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE); });
}

HANDLE OpenEventA(DWORD, BOOL, LPCSTR lpName) { return zwin::OpenByName<EventObject>(lpName); }

BOOL SetEvent(HANDLE hEvent) {
  auto event = zwin::Lookup<EventObject>(hEvent);
  if (!event) return FALSE;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  event->Set(true);
  event->WakeWaiters();
  return TRUE;
}

BOOL ResetEvent(HANDLE hEvent) {
  auto event = zwin::Lookup<EventObject>(hEvent);
  if (!event) return FALSE;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  event->Set(false);
  return TRUE;
}

// Releases the threads waiting at this moment (one for an auto-reset event)
// and leaves the event reset.
BOOL PulseEvent(HANDLE hEvent) {
  auto event = zwin::Lookup<EventObject>(hEvent);
  if (!event) return FALSE;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  event->Set(true);
  event->WakeWaiters();
  event->Set(false);
  return TRUE;
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
  std::string name;
  if (!zwin::ParseName(lpName, &name)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(zwin::NamedObjectsLock());
  bool existed = false;
  std::shared_ptr<zwin::SharedName> shared;
  if (!name.empty()) {
    // Ownership is only given to the creator of a new mutex, as on Windows.
    if (auto existing = zwin::FindNamedObject(name))
      return zwin::OpenExisting<MutexObject>(existing, ERROR_ALREADY_EXISTS);
    DWORD error = 0;
    shared = zwin::SharedName::Join(name, true, &existed, &error);
    if (!shared) {
      SetLastError(error);
      return nullptr;
    }
  }
  auto mutex = std::make_shared<MutexObject>();
  mutex->m_name = name;
  mutex->m_shared = shared;
  if (!name.empty()) zwin::AddNamedObject(name, mutex);
  HANDLE h = zwin::AllocHandle(mutex);
  if (bInitialOwner && !existed) {
    zwin::WatchThreadExit();
    zwin::WaitForObjects({mutex}, false, INFINITE);  // new: free here, and no other process owns it
  }
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenMutexA(DWORD, BOOL, LPCSTR lpName) {
  std::string name;
  if (!lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!zwin::ParseName(lpName, &name)) return nullptr;
  std::lock_guard<std::recursive_mutex> g(zwin::NamedObjectsLock());
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (auto existing = zwin::FindNamedObject(name)) return zwin::OpenExisting<MutexObject>(existing, ERROR_SUCCESS);
  bool existed = false;
  DWORD error = 0;
  auto shared = zwin::SharedName::Join(name, false, &existed, &error);
  if (!shared) {
    SetLastError(error);
    return nullptr;
  }
  auto mutex = std::make_shared<MutexObject>();
  mutex->m_name = name;
  mutex->m_shared = shared;
  zwin::AddNamedObject(name, mutex);
  HANDLE h = zwin::AllocHandle(mutex);
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL ReleaseMutex(HANDLE hMutex) {
  auto mutex = zwin::Lookup<MutexObject>(hMutex);
  if (!mutex) return FALSE;
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  if (!mutex->Release(zwin::CurrentThreadId())) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName) {
  if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return zwin::CreateLocal<SemaphoreObject>(
      lpName, [&] { return std::make_shared<SemaphoreObject>(lInitialCount, lMaximumCount); });
}

HANDLE OpenSemaphoreA(DWORD, BOOL, LPCSTR lpName) { return zwin::OpenByName<SemaphoreObject>(lpName); }

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount) {
  auto semaphore = zwin::Lookup<SemaphoreObject>(hSemaphore);
  if (!semaphore) return FALSE;
  if (lReleaseCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> g(zwin::WaitLock());
  if (!semaphore->Release(lReleaseCount, lpPreviousCount)) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  return TRUE;
}
