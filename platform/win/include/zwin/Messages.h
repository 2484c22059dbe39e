#pragma once
// Seams of the message queues for the window table, the input layer and the
// display back end.
#include <functional>

#include "../winuser_msg.h"

namespace zwin {

// Makes the calling thread's queue now (windows and message calls do it on
// first use; a thread that will receive PostThreadMessage can call this).
void EnsureThreadQueue();

// Wakes thread `tid` if it waits in GetMessage/WaitMessage/MsgWait*, so it
// looks again (for WM_PAINT after another thread invalidated its window, or
// for work of the back end). MsgWaitForMultipleObjects returns
// WAIT_OBJECT_0 + nCount for such a wake even with nothing queued. False when
// the thread has no queue.
bool WakeThreadQueue(DWORD tid);

// The display back end's own work for the calling thread. While the thread
// waits for messages, `pump` runs before each wait, after a PeekMessage that
// found nothing, and whenever `fd` (when not -1) becomes readable; pump must
// drain what made fd readable. While a top-level window waits for its next
// draw on the display (WhenNextDrawn), pump also runs before each GetMessage
// takes a message, so the start's queued work does not hold back the first
// picture. The back end may also wake the thread with
// WakeThreadQueue. An empty pump removes it. `ended` (optional) runs on the
// thread when its queue ends, before a wait for the thread can return. A
// removal, or the queue's end, does not wait for the thread that watches fd:
// told through a pipe of its own, it ends by itself, and fd may be closed.
void SetQueueIdleSource(std::function<void()> pump, int fd, std::function<void()> ended = nullptr);

// The window is being destroyed: its timers and the messages posted to it go,
// as DestroyWindow does on Windows. Called by DestroyWindow.
void KillWindowTimers(HWND hwnd);

// The period in ms of the calling thread's timer `id` of `hwnd`; 0 when it
// has none (for checks of who armed what).
UINT TimerElapse(HWND hwnd, UINT_PTR id);

// The key state TranslateMessage reads (0x80: down, 0x01: toggled), kept by
// the input layer per virtual key.
void SetKeyState(int vk, BYTE state);
BYTE KeyState(int vk);

// Runs the calling thread's WH_KEYBOARD or WH_MOUSE chain. Nonzero: a hook
// asks to discard the input.
LRESULT CallInputHook(int idHook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace zwin
