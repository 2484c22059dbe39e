#pragma once
// A window looked up under the table lock, held until the end of the scope:
//   LockedWindow w(hWnd);
//   if (!w) return FALSE;  // ERROR_INVALID_WINDOW_HANDLE is set
// Never send a message while one is alive: handlers run without the lock.
#include "WindowObject.h"

namespace zwin {

class LockedWindow {
 public:
  // Predicates (IsWindowVisible, IsChild...) only answer FALSE for a bad handle.
  enum Quiet { kQuiet };

  explicit LockedWindow(HWND hwnd) : lock_(WindowLock()), w_(CheckWindow(hwnd)) {}
  LockedWindow(HWND hwnd, Quiet) : lock_(WindowLock()), w_(FindWindowObject(hwnd)) {}
  LockedWindow(const LockedWindow&) = delete;
  LockedWindow& operator=(const LockedWindow&) = delete;

  // Null for a bad handle; valid only while this object (and so the lock) lives.
  operator Window*() const { return w_; }
  Window* operator->() const { return w_; }
  Window* get() const { return w_; }

 private:
  std::lock_guard<std::recursive_mutex> lock_;
  Window* w_;
};

}  // namespace zwin
