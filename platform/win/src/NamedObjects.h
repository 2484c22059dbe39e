#pragma once
// Named events, mutexes and semaphores: the names this process knows, and the
// lock files that make a named mutex visible to the user's other processes.
#include <memory>
#include <mutex>
#include <string>

#include "zwin/Wait.h"

namespace zwin {

// The name without a "Global\" or "Local\" prefix (one namespace here). Fails
// with the Windows error for a name that holds a further backslash or is too
// long. An empty result means an unnamed object.
bool NormaliseObjectName(const char* name, std::string* out, DWORD* error);

// Guards find-or-create of named objects; taken before WaitLock, never after.
std::recursive_mutex& NamedObjectsLock();
// Under NamedObjectsLock: the live object of that name, or null.
std::shared_ptr<Waitable> FindNamedObject(const std::string& name);
void AddNamedObject(const std::string& name, const std::shared_ptr<Waitable>& object);
// Drops the entry when it no longer points at a live object (called by the
// object's destructor).
void ForgetNamedObject(const std::string& name);

// A name held with the user's other processes: a lock file in RuntimeDir().
// Byte 0 carries a shared lock by every process that has the name open; byte 1
// is locked exclusively by the process that owns the mutex. Open file
// description locks belong to this open file, so closing it (or the process
// ending) lets go of both.
class SharedName {
 public:
  // Opens the name. With `create`, a name nobody holds is made new (*existed
  // false); without it, such a name fails with ERROR_FILE_NOT_FOUND.
  static std::shared_ptr<SharedName> Join(const std::string& name, bool create, bool* existed, DWORD* error);
  ~SharedName();
  SharedName(const SharedName&) = delete;
  SharedName& operator=(const SharedName&) = delete;

  // Ownership across processes: try without waiting; wait until it is free
  // (false on an unexpected error); let go.
  bool TryLockOwner();
  bool WaitLockOwner();
  void UnlockOwner();
  // The mark of an owner inside the file: still set when the next owner comes,
  // the previous owner ended without releasing.
  bool OwnerMarkSet();
  void SetOwnerMark(bool set);

 private:
  explicit SharedName(int fd) : m_fd(fd) {}
  int m_fd;
};

}  // namespace zwin
