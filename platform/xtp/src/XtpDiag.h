#pragma once
// The toolkit's diagnostic channels (zdiag/Diag.h says how they print).
#include "zdiag/Diag.h"

namespace zxtp::diag {
inline constexpr zdiag::Channel kColor{"xtp.color"};            // the toolkit's colour table
inline constexpr zdiag::Channel kCommandBar{"xtp.commandbar"};  // command bars, popups and their controls
inline constexpr zdiag::Channel kDocking{"xtp.docking"};          // docking panes and their layout
inline constexpr zdiag::Channel kDialog{"xtp.dialog"};            // resizable dialogs
inline constexpr zdiag::Channel kImage{"xtp.image"};            // the image manager
inline constexpr zdiag::Channel kReport{"xtp.report"};          // the report control
inline constexpr zdiag::Channel kStatusBar{"xtp.statusbar"};    // the status bar
inline constexpr zdiag::Channel kTab{"xtp.tab"};                // tab controls
inline constexpr zdiag::Channel kXml{"xtp.xml"};                // the XML property exchange
}  // namespace zxtp::diag
