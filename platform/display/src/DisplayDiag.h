#pragma once
// The display layer's diagnostic channels (zdiag/Diag.h says how they print).
#include "zdiag/Diag.h"

namespace zdisplay::diag {
inline constexpr zdiag::Channel kBackend{"display.backend"};  // choosing and opening a back end
inline constexpr zdiag::Channel kDesktop{"display.desktop"};  // notifications and the session
inline constexpr zdiag::Channel kSound{"display.sound"};      // playing sounds
inline constexpr zdiag::Channel kWeb{"display.web"};          // the browser engine behind web views
}  // namespace zdisplay::diag
