#pragma once
// Constructors of the concrete back ends, for Select().
#include <memory>
#include <mutex>

#include "zdisplay/Backend.h"

namespace zdisplay {

std::unique_ptr<Backend> CreateHeadlessBackend();
// nullptr when no display can be opened.
std::unique_ptr<Backend> CreateGtkBackend();
// GTK is not thread-safe: every call into it, from any thread, holds this lock.
std::recursive_mutex& GtkLock();
// Whether a session bus runs: without one GIO and the accessibility bridge
// would start dbus-launch, a fork of the whole program that the caller waits for.
bool HaveSessionBus();

}  // namespace zdisplay

typedef struct _GtkWidget GtkWidget;

namespace zdisplay {

// Puts (or moves) a widget the caller keeps a reference to over this surface
// rectangle of a GTK native window; false for other back ends or unknown ids.
bool GtkHostChild(Backend* backend, NativeWindow w, GtkWidget* child, const RECT& area);
// Tells the sink that the window's hosted content changed.
void GtkNotifyContent(Backend* backend, WindowId id);

}  // namespace zdisplay
