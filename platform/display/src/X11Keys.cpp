#include "X11Keys.h"

#include <gdk/gdkx.h>

namespace zdisplay::detail {

bool PressedKeys(GdkDisplay* display, unsigned char keys[32]) {
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  char map[32] = {};
  XQueryKeymap(gdk_x11_display_get_xdisplay(display), map);
  for (int i = 0; i < 32; ++i) keys[i] = static_cast<unsigned char>(map[i]);
  return true;
}

}  // namespace zdisplay::detail
