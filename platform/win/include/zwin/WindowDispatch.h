#pragma once
// The seams between the window table, the message queues and painting, so each
// can be built and tested on its own.
#include "../windef.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

namespace zwin {

// Window table: the thread that owns a window and its current window procedure.
// False for a handle that is not (or no longer) a window.
bool GetWindowDispatchInfo(HWND hwnd, DWORD* threadId, WNDPROC* proc);

// Painting: a window of this thread whose update region is not empty and that
// should get WM_PAINT now, or NULL. GetMessage/PeekMessage ask when nothing else
// is queued. Until painting exists a default answers NULL.
HWND NextWindowNeedingPaint(DWORD threadId);

}  // namespace zwin
