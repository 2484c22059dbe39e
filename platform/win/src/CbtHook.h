#pragma once
// The WH_CBT chain of the calling thread, for the window table, focus and
// placement: each asks before it acts and does nothing when a hook refuses.
#include "winuser.h"

namespace zwin {

bool HasCbtHooks();
// Runs the chain; true when a hook answered nonzero (the action is refused).
bool CbtRefuses(int code, WPARAM wParam, LPARAM lParam);
// HCBT_ACTIVATE for the top-level window about to become active on this
// thread; not asked when it already is.
bool CbtRefusesActivation(HWND top, bool mouse);

}  // namespace zwin
