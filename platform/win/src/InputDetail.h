#pragma once
// The input layer's shared state: per-thread focus, activation and capture,
// the pointer, native windows and monitors.
#include <mutex>
#include <vector>

#include "winuser.h"
#include "zdisplay/Backend.h"

namespace zwin {

// All input state is under this lock; window procedures are never called with it held.
std::mutex& InputLock();

struct ThreadInput {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
};
// The calling (or a given) thread's input state (lock held).
ThreadInput& InputOf(DWORD tid);

// Posted to a top-level window whose hosted web view changed (zdisplay/WebView.h).
UINT ContentChangedMessage();

// The thread that pumps the back end (0 until EnsureInputSink ran).
DWORD UiThread();
bool OnUiThread();

// The native window of a top-level window, 0 when it has none (lock held).
zdisplay::NativeWindow NativeOf(HWND top);
// The top-level window the pointer was last over (lock held).
HWND& PointerTop();

// The root (top-level) of a window, or NULL.
HWND RootOf(HWND hwnd);
// hwnd is `ancestor` or one of its descendants.
bool IsSelfOrChild(HWND ancestor, HWND hwnd);

// Activation with the reason WM_ACTIVATE gives (WA_ACTIVE, WA_CLICKACTIVE).
HWND ActivateWindow(HWND top, WPARAM how, bool toNative);

// The pointer position, kept from the back end's events and SetCursorPos.
POINT CursorPosition();
void SetCursorPosition(POINT pt);
// The position with the ClipCursor rectangle applied.
POINT ClipToCursorRect(POINT pt);

// Mouse leave/hover tracking: the pointer is now over `hwnd` (NULL: left all).
void TrackPointerOver(HWND hwnd, POINT screen);

// Monitors as the back end reports them (read on first use; refreshed on change).
std::vector<zdisplay::Monitor> MonitorList();
void RefreshMonitors();
// The back end is being replaced: the next look-up reads the new one's monitors.
void ForgetMonitors();

// Posts a hardware input message to the window's thread, stamped with the
// event's time and position; a move replaces a move still queued for the
// same window, as Windows coalesces them.
bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screen, DWORD time);

// The swap-buttons setting (SM_SWAPBUTTON).
bool ButtonsSwapped();

}  // namespace zwin

namespace zwin {
// The virtual screen: the union of the monitors.
RECT VirtualScreenRect();
// The window is going: the caret it owns goes with it.
void DropCaretOf(HWND hwnd);
}  // namespace zwin
