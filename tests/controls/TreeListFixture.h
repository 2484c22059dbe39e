/*
 * Gives a test a real parent window, so that a control's notifications and owner-draw requests
 * pass through code the test can steer. The fixture stores its own address in the window's user
 * data, and the window procedure uses it to find the running test. A test makes a control, drives
 * it with the key and click helpers, then compares what was heard. Every notification is recorded
 * before onNotify runs, and the handler's result goes back to the control. The shift and control
 * states are shared beyond one window, so the helpers release them after use and the teardown
 * clears them again.
 */
#pragma once
// A parent for the list view and tree view tests: records every WM_NOTIFY (code and a copy
// of the fields the tests read), lets a test answer them, answers WM_MEASUREITEM and counts
// WM_DRAWITEM; plus key, click and paint helpers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <windows.h>
#include <commctrl.h>
#include <zwin/Messages.h>

namespace treelisttest {

// Values are copied because the notification structure is valid only while the message is handled.
// Fields that do not apply to a code keep their defaults, such as item -1.
struct Notice {
  UINT code;
  int item = -1, subItem = 0;      // list view
  UINT newState = 0, oldState = 0;  // list view
  HTREEITEM hItem = nullptr;        // tree view: itemNew (or itemOld for deletions)
  UINT action = 0;                  // tree view
  std::string text;                 // label edit texts; "(null)" for a cancel
};

class TreeListParent : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "ZephTreeListParent";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, "ZephTreeListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_TRUE(parent);
    SetWindowLongPtrA(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  void TearDown() override {
    // The controls are children and go with the parent. The fixture is still alive at this point,
    // so notifications sent during destruction can be recorded.
    DestroyWindow(parent);
    for (int vk : {VK_SHIFT, VK_CONTROL}) zwin::SetKeyState(vk, 0);
  }

  // Every control gets the id 100 and the parent's top left corner. The check is an EXPECT because
  // a fatal assertion cannot be used in a function that returns a value.
  HWND Make(const char* cls, DWORD style, int w = 300, int h = 200) {
    HWND c = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(100)), nullptr, nullptr);
    EXPECT_TRUE(c);
    return c;
  }

  // An empty filter lets every code through; order and repeats are kept.
  std::vector<UINT> Codes(std::initializer_list<UINT> only = {}) const {
    std::vector<UINT> out;
    for (const auto& n : heard)
      if (only.size() == 0 || std::find(only.begin(), only.end(), n.code) != only.end()) out.push_back(n.code);
    return out;
  }
  // Searches from the newest back and gives null for a code not heard. The pointer goes into
  // heard, so the next notification or a clear() can invalidate it.
  const Notice* Last(UINT code) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }

  // 0x80 is the bit that marks a key as down. Only WM_KEYDOWN is sent: no key-up and no WM_CHAR
  // follow, so tests of typing send the character themselves.
  static void Key(HWND h, UINT vk, bool shift = false, bool ctrl = false) {
    zwin::SetKeyState(VK_SHIFT, shift ? 0x80 : 0);
    zwin::SetKeyState(VK_CONTROL, ctrl ? 0x80 : 0);
    SendMessageA(h, WM_KEYDOWN, vk, 0);
    zwin::SetKeyState(VK_SHIFT, 0);
    zwin::SetKeyState(VK_CONTROL, 0);
  }
  static void Click(HWND h, POINT pt, bool shift = false, bool ctrl = false) {
    zwin::SetKeyState(VK_SHIFT, shift ? 0x80 : 0);
    zwin::SetKeyState(VK_CONTROL, ctrl ? 0x80 : 0);
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    zwin::SetKeyState(VK_SHIFT, 0);
    zwin::SetKeyState(VK_CONTROL, 0);
  }

  // The control's client area as it paints it, read back pixel by pixel.
  struct Shot {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    // Right and bottom are exclusive. Outside the bitmap GetPixel gives CLR_INVALID, which equals
    // no RGB colour.
    bool Has(const RECT& r, COLORREF c) const {
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
          if (GetPixel(dc, x, y) == c) return true;
      return false;
    }
    // Compares each channel within tol, for text whose smoothed edges may never reach the exact
    // colour.
    bool HasNear(const RECT& r, COLORREF c, int tol) const {
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          COLORREF p = GetPixel(dc, x, y);
          if (std::abs(GetRValue(p) - GetRValue(c)) <= tol && std::abs(GetGValue(p) - GetGValue(c)) <= tol &&
              std::abs(GetBValue(p) - GetBValue(c)) <= tol)
            return true;
        }
      return false;
    }
    ~Shot() {
      // The bitmap has to leave the device context before it can be deleted, so the earlier object
      // is selected back first.
      SelectObject(dc, old);
      DeleteObject(bmp);
      DeleteDC(dc);
    }
  };
  // Returned by pointer because the destructor frees the handles, and a copied Shot would free
  // them twice.
  static std::unique_ptr<Shot> Paint(HWND h) {
    RECT rc;
    GetClientRect(h, &rc);
    auto s = std::make_unique<Shot>();
    HDC screen = GetDC(nullptr);
    s->dc = CreateCompatibleDC(screen);
    // Made to match the screen: a bitmap compatible with the fresh memory context would be
    // monochrome.
    s->bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    ReleaseDC(nullptr, screen);
    s->old = SelectObject(s->dc, s->bmp);
    SendMessageA(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(s->dc), PRF_CLIENT);
    return s;
  }

  HWND parent = nullptr;
  // Grows until a test clears it, so tests call clear() before the step they want to examine.
  std::vector<Notice> heard;
  std::function<LRESULT(NMHDR*)> onNotify;
  int measureHeight = 0;  // answer to WM_MEASUREITEM when not 0
  // Plain copies: the device context named in them is meant for use during WM_DRAWITEM only.
  std::vector<DRAWITEMSTRUCT> drawn;

 private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    auto* self = reinterpret_cast<TreeListParent*>(GetWindowLongPtrA(h, GWLP_USERDATA));
    if (self && m == WM_NOTIFY) {
      auto* nm = reinterpret_cast<NMHDR*>(l);
      Notice n{nm->code};
      char cls[32] = {};
      GetClassNameA(nm->hwndFrom, cls, sizeof cls);
      // The sender's class decides which structure lies behind the header. A code such as NM_CLICK
      // is shared by both controls but carries item fields only from the list view.
      if (std::string(cls) == WC_LISTVIEWA) {
        UINT c = nm->code;
        if (c == UINT(LVN_ITEMCHANGING) || c == UINT(LVN_ITEMCHANGED) || c == UINT(LVN_COLUMNCLICK) ||
            c == UINT(LVN_DELETEITEM) || c == UINT(LVN_INSERTITEM) || c == UINT(LVN_BEGINDRAG)) {
          auto* lv = reinterpret_cast<NMLISTVIEW*>(l);
          n.item = lv->iItem;
          n.subItem = lv->iSubItem;
          n.newState = lv->uNewState;
          n.oldState = lv->uOldState;
        } else if (c == UINT(NM_CLICK) || c == UINT(NM_DBLCLK) || c == UINT(NM_RCLICK)) {
          auto* ia = reinterpret_cast<NMITEMACTIVATE*>(l);
          n.item = ia->iItem;
          n.subItem = ia->iSubItem;
        } else if (c == UINT(LVN_GETDISPINFOA) || c == UINT(LVN_ENDLABELEDITA) || c == UINT(LVN_BEGINLABELEDITA)) {
          auto* di = reinterpret_cast<NMLVDISPINFOA*>(l);
          n.item = di->item.iItem;
          n.subItem = di->item.iSubItem;
          // In LVN_GETDISPINFO the text pointer is a buffer to fill, so it is not read.
          if (c != UINT(LVN_GETDISPINFOA)) n.text = di->item.pszText ? di->item.pszText : "(null)";
        } else if (c == UINT(LVN_ODCACHEHINT)) {
          auto* ch = reinterpret_cast<NMLVCACHEHINT*>(l);
          // A cache hint has no item of its own; item and subItem hold the first and last row of
          // the range.
          n.item = ch->iFrom;
          n.subItem = ch->iTo;
        }
      } else if (std::string(cls) == WC_TREEVIEWA) {
        UINT c = nm->code;
        if (c == UINT(TVN_SELCHANGINGA) || c == UINT(TVN_SELCHANGEDA) || c == UINT(TVN_ITEMEXPANDINGA) ||
            c == UINT(TVN_ITEMEXPANDEDA) || c == UINT(TVN_BEGINDRAGA) || c == UINT(TVN_DELETEITEMA)) {
          auto* tv = reinterpret_cast<NMTREEVIEWA*>(l);
          // A deletion describes its item in itemOld, the other codes here in itemNew.
          n.hItem = c == UINT(TVN_DELETEITEMA) ? tv->itemOld.hItem : tv->itemNew.hItem;
          n.action = tv->action;
        } else if (c == UINT(TVN_BEGINLABELEDITA) || c == UINT(TVN_ENDLABELEDITA)) {
          auto* di = reinterpret_cast<NMTVDISPINFOA*>(l);
          n.hItem = di->item.hItem;
          n.text = di->item.pszText ? di->item.pszText : "(null)";
        }
      }
      // Recorded before the handler runs, so notifications caused inside the handler come later in
      // the list.
      self->heard.push_back(n);
      return self->onNotify ? self->onNotify(nm) : 0;
    }
    // With measureHeight 0 the message falls through to DefWindowProcA.
    if (self && m == WM_MEASUREITEM && self->measureHeight) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = UINT(self->measureHeight);
      return TRUE;
    }
    if (self && m == WM_DRAWITEM) {
      self->drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
      return TRUE;
    }
    return DefWindowProcA(h, m, w, l);
  }
};

}  // namespace treelisttest
