#pragma once
// The window system facade: messages, windows, painting, input, system metrics.
#include "windef.h"
#include "winuser_msg.h"
#include "winuser_wnd.h"
#if __has_include("winuser_rect.h")
#include "winuser_rect.h"
#endif
#if __has_include("winuser_paint.h")
#include "winuser_paint.h"
#endif
#if __has_include("winuser_input.h")
#include "winuser_input.h"
#endif
#if __has_include("winuser_sys.h")
#include "winuser_sys.h"
#endif
