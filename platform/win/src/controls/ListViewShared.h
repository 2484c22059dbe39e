#pragma once
// What the list view and the tree view share: sending notifications and the in-place label
// editor (an "Edit" child that ends on Enter, Escape or losing the focus).
#include <functional>
#include <string>

#include "commctrl.h"

namespace zwin::treelist {

inline LRESULT SendNotify(HWND hwnd, NMHDR* nm, UINT code) {
  nm->hwndFrom = hwnd;
  nm->idFrom = UINT_PTR(GetDlgCtrlID(hwnd));
  nm->code = code;
  HWND parent = GetParent(hwnd);
  if (!parent) return 0;
  return SendMessageA(parent, WM_NOTIFY, nm->idFrom, reinterpret_cast<LPARAM>(nm));
}

inline UINT KeyFlagsNow() {
  UINT f = 0;
  if (GetKeyState(VK_MENU) < 0) f |= 0x0001;
  if (GetKeyState(VK_CONTROL) < 0) f |= 0x0002;
  if (GetKeyState(VK_SHIFT) < 0) f |= 0x0004;
  return f;
}

// The editor calls `end(accept)` once, before it is destroyed by its owner.
struct LabelEditor {
  HWND edit = nullptr;
  WNDPROC old = nullptr;
  bool ending = false;
  std::function<void(bool)> end;

  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<LabelEditor*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    WNDPROC old = self->old;
    switch (m) {
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | CallWindowProcA(old, h, m, w, l);
      case WM_KEYDOWN:
        if (w == VK_RETURN || w == VK_ESCAPE) {
          self->Finish(w == VK_RETURN);
          return 0;
        }
        break;
      case WM_CHAR:
        if (w == VK_RETURN || w == VK_ESCAPE) return 0;
        break;
      case WM_KILLFOCUS: {
        LRESULT r = CallWindowProcA(old, h, m, w, l);
        self->Finish(true);
        return r;
      }
    }
    return CallWindowProcA(old, h, m, w, l);
  }

  bool Open(HWND owner, const RECT& rc, const std::string& text, HFONT font) {
    edit = CreateWindowExA(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, rc.left, rc.top,
                           rc.right - rc.left, rc.bottom - rc.top, owner, nullptr, nullptr, nullptr);
    if (!edit) return false;
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowLongPtrA(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    return true;
  }

  std::string Text() const {
    int n = GetWindowTextLengthA(edit);
    std::string s(size_t(n) + 1, '\0');
    GetWindowTextA(edit, &s[0], n + 1);
    s.resize(size_t(n));
    return s;
  }

  void Finish(bool accept) {
    if (ending || !edit) return;
    ending = true;
    if (end) end(accept);
  }

  void Close() {
    if (!edit) return;
    HWND e = edit;
    ending = true;
    SetWindowLongPtrA(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    edit = nullptr;
    DestroyWindow(e);
    ending = false;
  }
};

// The info tip: one tooltip window per control with a callback tool covering the whole
// control; it pops whenever the mouse moves to another item so the next show asks again.
struct InfoTip {
  HWND tip = nullptr;
  LONG_PTR shown = -1;  // the item the tip text was last asked for
  POINT at{0, 0};       // where the mouse last moved, in client pixels
  bool own = true;      // made here (a tip handed in by the caller is not ours to destroy)
  bool hasTool = false;
  std::string text;

  void Ensure(HWND owner) {
    if (tip && hasTool) return;
    if (!tip) {
      tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                            owner, nullptr, nullptr, nullptr);
      own = true;
    }
    if (!tip) return;
    hasTool = true;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(owner);
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  void Moved(LONG_PTR item) {
    if (item == shown || !tip) return;
    shown = item;
    SendMessageA(tip, TTM_POP, 0, 0);
  }
  HWND Replace(HWND other) {
    HWND old = tip;
    tip = other;
    own = false;
    hasTool = false;
    return old;
  }
  void Destroy() {
    if (tip && own && IsWindow(tip)) DestroyWindow(tip);
    tip = nullptr;
  }
};

}  // namespace zwin::treelist
