#include "X11Stack.h"

#include <gdk/gdkx.h>

namespace zdisplay::detail {

void X11StackUnder(GdkWindow* unmanaged, GdkWindow* managed) {
  if (!GDK_IS_X11_WINDOW(unmanaged) || !GDK_IS_X11_WINDOW(managed)) return;
  Display* dpy = GDK_WINDOW_XDISPLAY(managed);
  // The manager stacks its frame, a child of the root, not the window.
  ::Window frame = GDK_WINDOW_XID(managed), root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  while (XQueryTree(dpy, frame, &root, &parent, &children, &count)) {
    if (children) XFree(children);
    children = nullptr;
    if (!parent || parent == root) break;
    frame = parent;
  }
  XWindowChanges ch{};
  ch.sibling = frame;
  ch.stack_mode = Below;
  // The frame is the manager's: it may be gone or moved under another parent
  // by the time the server reads this, and GDK ends the program on an error it
  // was not told to expect. The order is a wish, so a refusal is dropped.
  GdkDisplay* display = gdk_window_get_display(managed);
  gdk_x11_display_error_trap_push(display);
  XConfigureWindow(dpy, GDK_WINDOW_XID(unmanaged), CWSibling | CWStackMode, &ch);
  gdk_x11_display_error_trap_pop_ignored(display);
  XFlush(dpy);
}

}  // namespace zdisplay::detail
