#pragma once
// The GTK 3 back end: each native window is a GtkWindow painted from the last
// presented surface. Any thread may call it: GTK itself runs under one lock.
#include "zdisplay/Backend.h"

typedef struct _GtkWidget GtkWidget;

namespace zdisplay {

// The GtkWindow behind a native window of the GTK back end, for native
// dialogs that need a parent; nullptr for other back ends or unknown ids.
GtkWidget* GtkWidgetOf(Backend* backend, NativeWindow w);

// A web view was made: from now on only the thread that made the GTK back end
// runs GLib's loop (the web engine's sources must not run on another thread);
// Pump on any other thread does nothing.
void GtkNoteWebEngine();

}  // namespace zdisplay
