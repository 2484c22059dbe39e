#pragma once
// The program's pop-up windows as a desktop test sees them on the X server.
// Last among a test's includes: X11's macros (None, Bool, Status) would clash
// with the headers before it.
#include <X11/Xlib.h>

namespace zephtest {

// The shown windows the window manager does not frame, taller than a
// tooltip: a menu or a combo's list that opens adds one.
inline int PopupsShown(Display* dpy) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n)) return 0;
  int shown = 0;
  XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  for (unsigned i = 0; i < n; i++) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
        a.height >= 60)
      shown++;
  }
  XSync(dpy, False);
  XSetErrorHandler(old);
  if (children) XFree(children);
  return shown;
}

}  // namespace zephtest
