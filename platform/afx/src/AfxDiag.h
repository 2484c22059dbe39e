#pragma once
// The class library's diagnostic channels (zdiag/Diag.h says how they print).
#include "zdiag/Diag.h"

namespace zafx::diag {
inline constexpr zdiag::Channel kAssert{"afx.assert"};        // failed ASSERTs (debug builds)
inline constexpr zdiag::Channel kDdx{"afx.ddx"};              // dialog data exchange
inline constexpr zdiag::Channel kDialog{"afx.dialog"};        // dialogs, property sheets, form views, message boxes
inline constexpr zdiag::Channel kDoc{"afx.doc"};              // documents, templates, views, printing
inline constexpr zdiag::Channel kException{"afx.exception"};  // error texts of reported exceptions
inline constexpr zdiag::Channel kFrame{"afx.frame"};          // frames, control bars, tool and status bars
inline constexpr zdiag::Channel kTrace{"afx.trace"};          // the program's TRACE output
inline constexpr zdiag::Channel kWnd{"afx.wnd"};              // windows, controls, menus, tooltips
}  // namespace zafx::diag
