// Window texts: the calls go through WM_GETTEXT/WM_SETTEXT so that controls
// and subclasses can answer; DefWindowProc keeps the CP950 bytes.
#include <cstring>

#include "WindowObject.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "zwin/Dbcs.h"

namespace zwin {

// Reads and sets window texts by message after checking the handle, so the window procedure's
// answer becomes the result. CopyText cuts a stored text to a buffer and ends it with a zero,
// keeping two-byte CP950 characters whole.
int CopyText(const std::string& text, char* buf, size_t cap) {
  if (!buf || cap == 0) return 0;
  size_t limit = std::min(text.size(), cap - 1);
  size_t i = 0;
  while (i < limit) {
    size_t len = (IsLeadByte(static_cast<unsigned char>(text[i]), 950) && i + 1 < text.size()) ? 2 : 1;
    // With 'A' plus a two-byte character and cap 3, limit is 2; the pair would end at 3, so only
    // 'A' is copied.
    if (i + len > limit) break;
    i += len;
  }
  std::memcpy(buf, text.data(), i);
  buf[i] = 0;
  return static_cast<int>(i);
}

}  // namespace zwin

using namespace zwin;

int WINAPI GetWindowTextA(HWND hWnd, LPSTR buf, int max) {
  // Emptied before the handle check, so a failed call leaves an empty string.
  if (buf && max > 0) buf[0] = 0;
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (!buf || max <= 0) return 0;
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return static_cast<int>(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR text) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}
