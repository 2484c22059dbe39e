#pragma once
// The keyboard's keys held down now, apart from GTK (X11's own names clash
// with the back end's).
#include <gdk/gdk.h>

namespace zdisplay::detail {

// The X keymap (bit n of byte n/8 set: hardware code n down); false when the
// display is not X11's.
bool PressedKeys(GdkDisplay* display, unsigned char keys[32]);

}  // namespace zdisplay::detail
