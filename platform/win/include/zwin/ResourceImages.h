#pragma once
// Icons and cursors of modules, for LoadIcon and LoadCursor (the stock ones
// stay with Icon.cpp and Cursor.cpp): LoadImage with LR_DEFAULTSIZE | LR_SHARED.
#include "../windows.h"

namespace zwin {

HICON LoadIconResource(HINSTANCE module, LPCSTR name);
HCURSOR LoadCursorResource(HINSTANCE module, LPCSTR name);

}  // namespace zwin
