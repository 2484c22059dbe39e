#pragma once
// The Windows stand-in's diagnostic channels (zdiag/Diag.h says how they print).
#include "zdiag/Diag.h"

namespace zwin::diag {
inline constexpr zdiag::Channel kDialog{"win.dialog"};      // dialog templates, common dialogs, message boxes
inline constexpr zdiag::Channel kControl{"win.control"};    // the system's control classes
inline constexpr zdiag::Channel kCursor{"win.cursor"};      // cursor shapes
inline constexpr zdiag::Channel kModule{"win.module"};      // loading libraries and their entry points
inline constexpr zdiag::Channel kRegistry{"win.registry"};  // the registry's hive files
inline constexpr zdiag::Channel kResource{"win.resource"};  // bitmaps, icons, accelerators from resources
inline constexpr zdiag::Channel kShell{"win.shell"};        // file operations, folders, tray icons, ShellExecute
inline constexpr zdiag::Channel kLock{"win.lock"};          // a window-system lock held where none may be
inline constexpr zdiag::Channel kGdi{"win.gdi"};            // device contexts that cannot draw
inline constexpr zdiag::Channel kRuntime{"win.runtime"};    // the per-user runtime folder (locks, sockets)
inline constexpr zdiag::Channel kCom{"win.com"};            // class activation and the servers behind it
inline constexpr zdiag::Channel kBrowser{"win.browser"};    // the web browser windows
}  // namespace zwin::diag
