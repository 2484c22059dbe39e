#pragma once
// Shared by the exceptions' GetErrorMessage.
#include <windows.h>

namespace zafx {
// Copies a text into a caller's buffer of nMax bytes, never splitting a
// double-byte character; TRUE when there was a buffer to copy into.
BOOL CopyErrorText(LPCSTR text, LPSTR lpszError, UINT nMax);
}  // namespace zafx
