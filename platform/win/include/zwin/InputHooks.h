#pragma once
// Where the window table and painting tell the input layer about changes, so
// focus, activation and capture move away as on Windows.
#include <cstdint>

#include "../windef.h"

namespace zwin {

// Installs the input layer's event sink on the display back end and registers
// the back end's pump with the calling thread's queue. The back end's UI
// thread is the thread that first calls this (it must be the one that
// selected the back end); later calls, from any thread, do nothing. Windows
// of other threads still get input: their messages are posted to their
// queues from the UI thread.
void EnsureInputSink();

// The native window of top-level window `top` (0 when it has none any more).
void NoteNativeWindow(HWND top, std::uint64_t native);

// The window (or an ancestor) is now hidden or disabled, or is about to be
// destroyed: focus, activation and capture held by it or its children move away.
void WindowHidden(HWND hwnd);
void WindowDisabled(HWND hwnd);
void WindowDestroying(HWND hwnd);
// A top-level window of the calling thread was just shown without SWP_NOACTIVATE:
// it becomes the active window and takes the focus, as Windows does inside the call.
void ActivateShownWindow(HWND hwnd);

// DefWindowProc's share: WM_ACTIVATE gives the window the focus; WM_SETCURSOR
// sets the class cursor in the client area and the arrow or a sizing cursor
// elsewhere. Both return what DefWindowProc returns.
LRESULT DefActivate(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT DefSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace zwin

namespace zwin {

// The calling thread's caret, for the controls that draw it. False when it has none.
struct CaretInfo {
  HWND hwnd = nullptr;
  HBITMAP bitmap = nullptr;  // null: solid; (HBITMAP)1: grey
  int width = 0, height = 0;
  POINT pos{};
  bool visible = false;  // shown (the hide count is zero)
  UINT blinkMs = 530;
};
bool CurrentCaret(CaretInfo* out);

}  // namespace zwin
