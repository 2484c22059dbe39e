#pragma once
// Constructors of the concrete back ends, for Select().
#include <memory>

#include "zdisplay/Backend.h"

namespace zdisplay {

std::unique_ptr<Backend> CreateHeadlessBackend();
// nullptr when no display can be opened.
std::unique_ptr<Backend> CreateGtkBackend();

}  // namespace zdisplay
