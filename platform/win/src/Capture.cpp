// Mouse capture: per thread, with the back end's pointer grab for the native window.
#include "InputDetail.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Wait.h"

using namespace zwin;

// Each thread's captured window sits in its own input state under InputLock, while the back end's
// grab follows only calls made on the UI thread. A change swaps the field first, then updates the
// grab and notifies the old window with the lock released, so a handler may call back in here.
HWND WINAPI SetCapture(HWND hWnd) {
  DWORD tid = CurrentThreadId();
  if (hWnd && (!IsWindow(hWnd) || GetWindowThreadProcessId(hWnd, nullptr) != tid)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HWND old;
  zdisplay::NativeWindow native = 0;
  HWND root = RootOf(hWnd);
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(tid);
    old = in.capture;
    in.capture = hWnd;
    if (root) native = NativeOf(root);
  }
  if (OnUiThread()) {
    // A window whose root has no native window leaves any existing grab in place; only a null hWnd
    // releases it.
    if (native)
      zdisplay::Current()->Capture(native);
    else if (!hWnd)
      zdisplay::Current()->ReleaseCapture();
  }
  if (old && old != hWnd && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return old;
}

BOOL WINAPI ReleaseCapture(void) {
  HWND old;
  {
    std::lock_guard<std::mutex> lock(InputLock());
    ThreadInput& in = InputOf(CurrentThreadId());
    old = in.capture;
    in.capture = nullptr;
  }
  if (old && OnUiThread()) zdisplay::Current()->ReleaseCapture();
  if (old && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND WINAPI GetCapture(void) {
  std::lock_guard<std::mutex> lock(InputLock());
  return InputOf(CurrentThreadId()).capture;
}
