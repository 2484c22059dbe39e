#pragma once
// The window system facade: messages, windows, rectangles, painting, input, system metrics.
#include "windef.h"
#include "winuser_msg.h"
#include "winuser_wnd.h"
#include "winuser_rect.h"
#include "winuser_paint.h"
#include "winuser_input.h"
#include "winuser_sys.h"
#include "winuser_msgbox.h"
#include "winuser_clip.h"
#include "winuser_cbt.h"
