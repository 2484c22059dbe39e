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

}  // namespace zdisplay
