/*
 * Gives control tests a live parent window whose procedure logs the commands, owner-draw requests
 * and colour requests that its children send. The procedure is a static function, so it reaches
 * the running test through one shared pointer, set before the window is created and cleared after
 * it is destroyed. Tests create children in that parent, drive them with sent messages, and then
 * read the logs or the pixels of a canvas the control has printed itself into. The logs grow until
 * a test clears them, so a test that counts exact entries has to clear them first.
 */
#pragma once
// A parent window that records what the Button, Static and Edit controls tell it, with
// helpers to drive them by messages and to read what they paint.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "zwin/Messages.h"

namespace btnedit {

struct Note {
  HWND from;
  int id;
  UINT code;
};

struct DrawNote {
  UINT ctlType, ctlId, action, state;
  HWND item;
  RECT rc;
};

class BtnEditTest : public ::testing::Test {
 protected:
  // Null outside SetUp and TearDown; ParentProc then hands everything to DefWindowProc.
  static inline BtnEditTest* current_ = nullptr;

  std::vector<Note> notes_;
  std::vector<DrawNote> draws_;
  std::vector<UINT> colorAsks_;
  // Answers WM_CTLCOLORxxx when set; 0 falls back to DefWindowProc.
  std::function<HBRUSH(UINT, HDC, HWND)> ctlColor_;
  // Runs after the request has been logged, while the DRAWITEMSTRUCT and its DC are still valid.
  std::function<void(const DRAWITEMSTRUCT&)> onDraw_;
  std::function<void(HWND, UINT)> onCommand_;  // (control, notification code)
  HWND parent_ = nullptr;

  // Logs first and calls the test's hook second, so a hook that looks at the logs already finds
  // the current entry.
  static LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    BtnEditTest* t = current_;
    if (t) {
      switch (m) {
        case WM_COMMAND:
          // For a control's WM_COMMAND, lParam is the control's handle, the low word of wParam its
          // id and the high word the notification code.
          t->notes_.push_back({reinterpret_cast<HWND>(l), LOWORD(w), HIWORD(w)});
          if (t->onCommand_) t->onCommand_(reinterpret_cast<HWND>(l), HIWORD(w));
          return 0;
        case WM_DRAWITEM: {
          const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
          // The fields are copied because the structure belongs to the sender and is valid just
          // while this message is handled.
          t->draws_.push_back({dis->CtlType, dis->CtlID, dis->itemAction, dis->itemState, dis->hwndItem, dis->rcItem});
          if (t->onDraw_) t->onDraw_(*dis);
          return TRUE;
        }
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
          t->colorAsks_.push_back(m);
          if (t->ctlColor_)
            if (HBRUSH b = t->ctlColor_(m, reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)))
              return reinterpret_cast<LRESULT>(b);
          // Reached when there is no hook or the hook returned null; DefWindowProc below then
          // supplies the default brush.
          break;
      }
    }
    return DefWindowProcA(h, m, w, l);
  }

  void SetUp() override {
    // Set before CreateWindowExA, which already sends messages to ParentProc.
    current_ = this;
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "BtnEditParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    // Registering a class name that is still registered fails, so each test depends on the
    // previous TearDown having unregistered it.
    ASSERT_NE(RegisterClassA(&wc), 0);
    parent_ = CreateWindowExA(0, "BtnEditParent", "controls", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  // The order matters: a class can't be unregistered while a window of it exists, and messages
  // sent during destruction still find the fixture because the pointer is cleared last.
  void TearDown() override {
    SetKeys(false, false);
    if (IsWindow(parent_)) DestroyWindow(parent_);
    UnregisterClassA("BtnEditParent", GetModuleHandleA(nullptr));
    current_ = nullptr;
  }

  // The rectangle holds edges in the parent's client area, not a size. The default {10, 10, 110,
  // 34} makes a control 100 wide and 24 high. For a child window the menu argument carries the
  // control id.
  HWND Make(const char* cls, const char* text, DWORD style, int id = 100, RECT r = {10, 10, 110, 34}) {
    HWND h = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                             nullptr);
    EXPECT_NE(h, nullptr) << cls;
    return h;
  }

  // Returns the codes of one control in order of arrival and leaves the log untouched, so a second
  // call repeats the earlier codes.
  std::vector<UINT> Codes(HWND from) const {
    std::vector<UINT> out;
    for (const Note& n : notes_)
      if (n.from == from) out.push_back(n.code);
    return out;
  }
  int Count(HWND from, UINT code) const {
    int c = 0;
    for (const Note& n : notes_) c += n.from == from && n.code == code;
    return c;
  }

  // Modifier keys as GetKeyState reports them to the control.
  static void SetKeys(bool shift, bool ctrl) {
    // 0x80 is the high bit of a key's state byte, the one that means the key is down.
    zwin::SetKeyState(VK_SHIFT, shift ? 0x80 : 0);
    zwin::SetKeyState(VK_CONTROL, ctrl ? 0x80 : 0);
  }
  static void Key(HWND h, UINT vk, bool shift = false, bool ctrl = false) {
    SetKeys(shift, ctrl);
    SendMessageA(h, WM_KEYDOWN, vk, 1);
    // This lParam has repeat count 1 and bits 30 and 31 set: the key was down and is now being
    // released.
    SendMessageA(h, WM_KEYUP, vk, LPARAM(0xC0000001u));
    SetKeys(false, false);
  }
  // Typed text as the input layer delivers it: one WM_CHAR per CP950 byte.
  static void Type(HWND h, const std::string& bytes) {
    // The unsigned loop variable keeps bytes above 0x7F from being sign-extended when they become
    // a WPARAM.
    for (unsigned char c : bytes) SendMessageA(h, WM_CHAR, c, 1);
  }
  static std::string Text(HWND h) {
    char buf[512] = {};
    GetWindowTextA(h, buf, sizeof(buf));
    return buf;
  }
  static std::pair<DWORD, DWORD> Sel(HWND h) {
    DWORD a = 0, b = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  // Going through short and WORD keeps the 16-bit pattern of negative coordinates: -4 is packed as
  // 0xFFFC, and a control reading it as signed gets -4 back.
  static LPARAM Pt(int x, int y) { return MAKELPARAM(WORD(short(x)), WORD(short(y))); }
  static void Click(HWND h, int x, int y, WPARAM keys = 0) {
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, Pt(x, y));
    // The release leaves out MK_LBUTTON, since the button is no longer down at that moment.
    SendMessageA(h, WM_LBUTTONUP, keys, Pt(x, y));
  }


 public:
  // The control's client area as it paints it (WM_PRINTCLIENT into a memory bitmap).
  struct Canvas {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    int w = 0, h = 0;
    // Fills the bitmap with the prefill colour before asking the control to print, so pixels the
    // control leaves alone can be told from those it paints. The bitmap is made from the screen DC
    // because a fresh memory DC is monochrome.
    Canvas(HWND ctl, COLORREF prefill = RGB(1, 2, 3)) {
      RECT rc;
      GetClientRect(ctl, &rc);
      w = rc.right;
      h = rc.bottom;
      HDC screen = GetDC(nullptr);
      dc = CreateCompatibleDC(screen);
      bmp = CreateCompatibleBitmap(screen, w, h);
      ReleaseDC(nullptr, screen);
      old = SelectObject(dc, bmp);
      HBRUSH b = CreateSolidBrush(prefill);
      FillRect(dc, &rc, b);
      DeleteObject(b);
      SendMessageA(ctl, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    }
    ~Canvas() {
      // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
      SelectObject(dc, old);
      DeleteObject(bmp);
      DeleteDC(dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // The right and bottom edges are outside the count, as usual for a RECT, so {0, 0, 14, 24}
    // covers 14 * 24 = 336 pixels.
    int CountOf(COLORREF c, RECT r) const {
      int n = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += At(x, y) == c;
      return n;
    }
    int CountNot(COLORREF c, RECT r) const { return (r.right - r.left) * (r.bottom - r.top) - CountOf(c, r); }
    // The leftmost column holding a pixel other than `bg`, or -1.
    int FirstInkColumn(COLORREF bg) const {
      // Columns are the outer loop, so the first differing pixel found is also the leftmost one.
      for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
          if (At(x, y) != bg) return x;
      return -1;
    }
  };
};

}  // namespace btnedit
