#pragma once
// The window system's threads take the display layer's alternate signal stack.
#include "zdisplay/SignalStack.h"

namespace zwin {
using zdisplay::kSignalStackSize;
using zdisplay::ReserveSignalStack;
}  // namespace zwin
