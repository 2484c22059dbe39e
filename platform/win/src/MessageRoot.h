#pragma once
// The root of message-only windows (the parent HWND_MESSAGE names): a window
// that is never visible, so nothing under it is shown, painted or hit, and
// that the top-level lists (EnumWindows, FindWindow) never walk.
#include "WindowObject.h"

namespace zwin {

// Lock held. Created on first use; lives as long as the process.
Window* MessageRootObject();
// The desktop or the message-only root.
bool IsRootWindow(const Window* w);
// A window right under the desktop or the message-only root (lock held).
bool IsUnderRoot(const Window* w);

// Destroys what windows the calling thread still has, as DestroyWindow does
// but without asking the WH_CBT hooks: the thread is ending.
void DestroyThreadWindows();

}  // namespace zwin
