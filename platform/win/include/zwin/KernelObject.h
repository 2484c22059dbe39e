#pragma once
// The process-wide table of kernel handles (files, events, mutexes, threads,
// processes, find handles, ...). Each handle owns a reference to its object;
// CloseHandle drops it. Objects of one kind derive from KernelObject.
#include <memory>

#include "../windef.h"

namespace zwin {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // A short name of the kind, for diagnostics ("file", "event", ...).
  virtual const char* Kind() const = 0;
};

// Adds the object to the table and returns its new handle (never NULL nor
// INVALID_HANDLE_VALUE).
HANDLE AllocHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null for an unknown handle.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}
// Removes the handle; false when it was not in the table.
bool FreeHandle(HANDLE handle);

}  // namespace zwin
