#pragma once
#include <gdk/gdk.h>

namespace zdisplay::detail {
// Stacks an override-redirect window directly under the window manager's
// frame of a managed one (the managed window itself when it has no frame).
// Does nothing off X11; a stacking the server refuses is left undone.
void X11StackUnder(GdkWindow* unmanaged, GdkWindow* managed);
}  // namespace zdisplay::detail
