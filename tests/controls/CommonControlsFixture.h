/*
 * Ties a window to a C++ object: the window's user data holds the Parent's address, so the object
 * must not move. The window procedure appends child notifications, scrolls and commands to that
 * object's list. Tests drive a control, then read the list.
 */
#pragma once
// A parent window for common-control tests that records what its children tell it and can
// answer WM_NOTIFY codes.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <vector>

namespace cctest {

struct Heard {
  UINT message;
  WPARAM wParam;
  // For WM_NOTIFY this is a pointer valid only during the call, hence the copied fields below.
  LPARAM lParam;
  UINT code;  // WM_NOTIFY code, else 0
  int iPos = 0, iDelta = 0;  // UDN_DELTAPOS
};

class Parent {
 public:
  Parent() {
    // The static initializer registers the class once, however many parents are made.
    static ATOM atom = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.lpszClassName = "ZephCcTestParent";
      return RegisterClassA(&wc);
    }();
    (void)atom;
    hwnd = CreateWindowExA(0, "ZephCcTestParent", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // Messages sent during creation come before this, find null and go to DefWindowProcA.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Parent() { DestroyWindow(hwnd); }
  HWND Child(const char* cls, DWORD style, int x, int y, int w, int h, int id = 100) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  HWND hwnd;
  std::vector<Heard> heard;
  std::function<LRESULT(NMHDR*)> onNotify;

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<Parent*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && (m == WM_NOTIFY || m == WM_VSCROLL || m == WM_HSCROLL || m == WM_COMMAND)) {
      Heard e{m, w, l, 0};
      if (m == WM_NOTIFY) {
        auto* nm = reinterpret_cast<NMHDR*>(l);
        e.code = nm->code;
        if (nm->code == UDN_DELTAPOS) {
          e.iPos = reinterpret_cast<NMUPDOWN*>(l)->iPos;
          e.iDelta = reinterpret_cast<NMUPDOWN*>(l)->iDelta;
        }
        // Recorded first, so onNotify already finds its own notification last in heard.
        self->heard.push_back(e);
        return self->onNotify ? self->onNotify(nm) : 0;
      }
      self->heard.push_back(e);
      return 0;
    }
    return DefWindowProcA(h, m, w, l);
  }
};

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace cctest
