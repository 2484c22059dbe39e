#pragma once
// Helpers shared by the control classes.
#include <string>

#include "windows.h"

namespace zwin::ctl {

// The per-control object lives in the first pointer of the window's extra bytes.
template <class T>
T* StateOf(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrA(hwnd, 0));
}

// Registers a system control class: a global class with one pointer of extra bytes for the
// control's state object.
inline void RegisterControlClass(LPCSTR name, WNDPROC proc, UINT style, LPCSTR cursor = IDC_ARROW) {
  WNDCLASSA wc{};
  wc.style = CS_GLOBALCLASS | style;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

// The state object's life: made at WM_NCCREATE, freed at WM_NCDESTROY. True when msg was one
// of them (the caller then goes on to DefWindowProc).
template <class T>
bool ControlLifetime(HWND hwnd, UINT msg) {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new T));
    return true;
  }
  if (msg == WM_NCDESTROY) {
    delete StateOf<T>(hwnd);
    SetWindowLongPtrA(hwnd, 0, 0);
    return true;
  }
  return false;
}

// Controls paint their whole client area, the same way for WM_PAINT and WM_PRINTCLIENT, and
// erase nothing. True (with *result set) when msg was one of these.
template <class Paint>
bool PaintMessages(HWND hwnd, UINT msg, WPARAM wParam, LRESULT* result, Paint&& paint) {
  switch (msg) {
    case WM_ERASEBKGND: *result = TRUE; return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(dc);
      EndPaint(hwnd, &ps);
      *result = 0;
      return true;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam)); *result = 0; return true;
  }
  return false;
}

// The font and text messages of controls that keep a font and repaint on a new text. True
// (with *result set) when msg was one of them.
inline bool FontAndTextMessages(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, HFONT* font, LRESULT* result) {
  switch (msg) {
    case WM_SETFONT:
      *font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      *result = 0;
      return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(*font); return true;
    case WM_SETTEXT:
      *result = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return true;
  }
  return false;
}

// WM_COMMAND to the parent: id in LOWORD, code in HIWORD, the control in lParam.
inline void NotifyParent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd) & 0xFFFF, code), reinterpret_cast<LPARAM>(hwnd));
}

// The window's text, whole.
inline std::string WindowText(HWND hwnd) {
  int n = GetWindowTextLengthA(hwnd);
  std::string s(size_t(n) + 1, '\0');
  n = GetWindowTextA(hwnd, s.data(), n + 1);
  s.resize(size_t(n > 0 ? n : 0));
  return s;
}

// A text into a caller's buffer of cap bytes, cut to fit and ended; nothing without a buffer.
inline void CopyText(const std::string& text, LPSTR out, size_t cap) {
  if (!out || !cap) return;
  size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
  text.copy(out, n);
  out[n] = 0;
}

// A held image for BM_GETIMAGE and STM_GETIMAGE: only when asked for its own kind.
inline LRESULT HeldImage(HANDLE image, bool isIcon, WPARAM kind) {
  if ((kind == IMAGE_ICON) != isIcon || (kind != IMAGE_BITMAP && kind != IMAGE_ICON)) return 0;
  return reinterpret_cast<LRESULT>(image);
}

inline HFONT FontOrDefault(HFONT f) { return f ? f : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

inline bool IsHollowBrush(HBRUSH b) {
  if (!b) return false;
  LOGBRUSH lb{};
  return GetObjectA(b, sizeof(lb), &lb) == sizeof(lb) && lb.lbStyle == BS_NULL;
}

// Asks the parent for the colours (WM_CTLCOLORxxx). The DC gets the defaults first, so a parent
// that only changes the text colour keeps the rest; a parent that answers nothing gets what
// DefWindowProc would give: the system colours and their brush.
inline HBRUSH AskCtlColor(HWND hwnd, HDC hdc, UINT msg, int textColor, int backColor) {
  SetTextColor(hdc, GetSysColor(textColor));
  SetBkColor(hdc, GetSysColor(backColor));
  SetBkMode(hdc, OPAQUE);
  HWND parent = GetParent(hwnd);
  HBRUSH b = nullptr;
  if (parent)
    b = reinterpret_cast<HBRUSH>(SendMessageA(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
  if (!b) {
    SetTextColor(hdc, GetSysColor(textColor));
    SetBkColor(hdc, GetSysColor(backColor));
    SetBkMode(hdc, OPAQUE);
    b = GetSysColorBrush(backColor);
  }
  return b;
}

// Size of a bitmap or icon in pixels, {0,0} when it is neither.
inline SIZE ImageSize(HANDLE image, bool icon) {
  SIZE s{0, 0};
  if (!image) return s;
  if (icon) {
    ICONINFO ii{};
    if (!GetIconInfo(static_cast<HICON>(image), &ii)) return s;
    BITMAP bm{};
    HBITMAP src = ii.hbmColor ? ii.hbmColor : ii.hbmMask;
    if (src && GetObjectA(src, sizeof(bm), &bm)) {
      s.cx = bm.bmWidth;
      s.cy = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    }
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    return s;
  }
  BITMAP bm{};
  if (GetObjectA(image, sizeof(bm), &bm)) {
    s.cx = bm.bmWidth;
    s.cy = bm.bmHeight;
  }
  return s;
}

// Draws a bitmap or icon at (x, y), embossed when disabled.
inline void DrawImage(HDC hdc, HANDLE image, bool icon, int x, int y, SIZE s, bool disabled) {
  if (!image) return;
  DrawStateA(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, x, y, s.cx, s.cy,
             (icon ? DST_ICON : DST_BITMAP) | (disabled ? DSS_DISABLED : DSS_NORMAL));
}

}  // namespace zwin::ctl
