/*
 * ParentProc copies what the controls send into the one ParentLog returned by Log(), and takes its
 * answers to their questions from the same object. SetUp empties that log before it creates the
 * parent, so a test sets its answers after SetUp, and before Make where the control asks while it
 * is being created. Tests then drive the control with Key, Click or plain messages and read the
 * log afterwards. TearDown destroys the parent and its children first, then clears the modifier
 * keys and deletes the brush left in the log.
 */
#pragma once
// A shown parent window that records what list boxes and combo boxes tell it, answers the
// owner-draw questions, and drives its controls by messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "zwin/Messages.h"

namespace listcombo {

struct Sent {
  UINT msg;
  int code;  // WM_COMMAND: the notification code
  HWND from;
};

struct ParentLog {
  std::vector<Sent> commands;
  std::vector<MEASUREITEMSTRUCT> measures;
  // Structures are copied while the message is handled. Plain values such as itemID and rcItem
  // stay readable later, but the hDC inside belongs to the paint that has already ended.
  std::vector<DRAWITEMSTRUCT> draws;
  std::vector<DELETEITEMSTRUCT> deletes;
  int compares = 0;
  std::map<ULONG_PTR, UINT> heightByData;  // WM_MEASUREITEM answers by item data
  UINT fixedHeight = 0;                    // ... or this for every item
  HBRUSH listBrush = nullptr;              // WM_CTLCOLORLISTBOX answer
  // -1 asks the list box for its default key action, -2 says the parent handled the key, and zero
  // or more names the item to select.
  LRESULT vkeyAnswer = -1;                 // WM_VKEYTOITEM answer
  std::vector<UINT> vkeys;
};

inline ParentLog& Log() {
  static ParentLog log;
  return log;
}

inline LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ParentLog& log = Log();
  switch (m) {
    case WM_COMMAND:
      log.commands.push_back({m, HIWORD(w), reinterpret_cast<HWND>(l)});
      return 0;
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
      // A height listed for the item's data wins over fixedHeight; with neither, the height the
      // control passed in stands. With heightByData {7: 30} and fixedHeight 20, data 7 gets 30 and
      // data 8 gets 20. The structure is logged after this, so measures shows the answered height.
      auto it = log.heightByData.find(mis->itemData);
      if (it != log.heightByData.end()) mis->itemHeight = it->second;
      else if (log.fixedHeight) mis->itemHeight = log.fixedHeight;
      log.measures.push_back(*mis);
      return TRUE;
    }
    case WM_DRAWITEM:
      log.draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
      return TRUE;
    case WM_DELETEITEM:
      log.deletes.push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(l));
      return TRUE;
    case WM_COMPAREITEM: {
      auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(l);
      ++log.compares;
      return cis->itemData1 < cis->itemData2 ? -1 : (cis->itemData1 > cis->itemData2 ? 1 : 0);
    }
    case WM_CTLCOLORLISTBOX:
      // Without a brush the message falls through to DefWindowProcA, which supplies the default
      // colours.
      if (log.listBrush) return reinterpret_cast<LRESULT>(log.listBrush);
      break;
    case WM_VKEYTOITEM:
      log.vkeys.push_back(LOWORD(w));
      return log.vkeyAnswer;
  }
  return DefWindowProcA(h, m, w, l);
}

class ListComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log() = ParentLog{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ZephListComboParent";
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "ZephListComboParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, ParentX(),
                              ParentY(), 420, 320, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    UnregisterClassA("ZephListComboParent", GetModuleHandleA(nullptr));
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU}) zwin::SetKeyState(vk, 0);
    if (Log().listBrush) DeleteObject(Log().listBrush);
  }
  virtual int ParentX() const { return 100; }
  virtual int ParentY() const { return 100; }

  HWND Make(const char* cls, DWORD style, int x, int y, int w, int h, int id = 100) {
    HWND c = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(c, nullptr) << cls;
    return c;
  }
  static void Add(HWND h, std::initializer_list<const char*> texts, UINT msg = LB_ADDSTRING) {
    for (const char* t : texts) SendMessageA(h, msg, 0, reinterpret_cast<LPARAM>(t));
  }
  static std::string Text(HWND lb, int i, UINT msg = LB_GETTEXT) {
    // LB_GETTEXT takes no buffer size, so item texts must stay under 256 bytes. The zeroed buffer
    // yields an empty string when nothing is written.
    char buf[256] = {};
    SendMessageA(lb, msg, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  // A key pressed with the modifiers held, as the key-state table would show them.
  static void Key(HWND h, UINT vk, bool shift = false, bool ctrl = false, UINT msg = WM_KEYDOWN) {
    zwin::SetKeyState(VK_SHIFT, shift ? 0x80 : 0);
    zwin::SetKeyState(VK_CONTROL, ctrl ? 0x80 : 0);
    SendMessageA(h, msg, vk, 0);
    zwin::SetKeyState(VK_SHIFT, 0);
    zwin::SetKeyState(VK_CONTROL, 0);
  }
  static void Click(HWND h, int x, int y, WPARAM keys = 0) {
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(x, y));
    SendMessageA(h, WM_LBUTTONUP, keys, MAKELPARAM(x, y));
  }
  static void Pump() {
    MSG m;
    // Stops only after two empty peeks in a row; a message found in between sets the count back to
    // 0.
    for (int idle = 0; idle < 2;) {
      if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ++idle;
        continue;
      }
      idle = 0;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // The notification codes `from` sent, in order; clears the log.
  static std::vector<int> Codes(HWND from) {
    std::vector<int> out;
    for (const Sent& s : Log().commands)
      if (s.from == from) out.push_back(s.code);
    // Drops the commands of every window, not just those of `from`, so read a second control's
    // codes from the log before calling this.
    Log().commands.clear();
    return out;
  }
  // The control drawn by WM_PRINTCLIENT into a white memory bitmap; the caller deletes the DC's bitmap.
  struct Printed {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    ~Printed() {
      if (dc) {
        // The bitmap must be selected out first, because GDI does not delete a bitmap that is
        // still selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
      }
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  };
  static void Print(HWND h, Printed* p) {
    RECT rc;
    GetClientRect(h, &rc);
    HDC screen = GetDC(nullptr);
    p->dc = CreateCompatibleDC(screen);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours At() reads.
    p->bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    ReleaseDC(nullptr, screen);
    p->old = SelectObject(p->dc, p->bmp);
    SendMessageA(h, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(p->dc), PRF_CLIENT);
  }
  static std::string ShotPath(const char* name) {
    const char* dir = std::getenv("ZEPH_SHOTS_DIR");
    std::string d = dir ? dir : "../../shots";
    mkdir(d.c_str(), 0755);
    return d + "/" + name;
  }

  HWND parent_ = nullptr;
};

}  // namespace listcombo
