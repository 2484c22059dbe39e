// The key state as of the message being handled: keys typed ahead of a busy thread are
// read with the modifiers they were pressed with, by GetKeyState and TranslateMessage;
// and the context-menu key asks the window for its menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace {

struct Seen {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool shift, control, alt;  // GetKeyState while handling it
};
std::vector<Seen> g_seen;

LRESULT CALLBACK KeyProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_CHAR: case WM_SYSCHAR: case WM_CONTEXTMENU:
      g_seen.push_back({m, w, l, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0});
      break;
  }
  return DefWindowProcA(h, m, w, l);
}

class QueuedKeyStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = KeyProc;
    wc.lpszClassName = "ZephQueuedKeyState";
    RegisterClassA(&wc);
    hwnd_ = CreateWindowExA(0, wc.lpszClassName, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd_, nullptr);
    SetActiveWindow(hwnd_);
    SetFocus(hwnd_);
    ASSERT_EQ(GetFocus(), hwnd_);
    Pump();
    g_seen.clear();
  }
  void TearDown() override {
    DestroyWindow(hwnd_);
    UnregisterClassA("ZephQueuedKeyState", nullptr);
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  static void Key(BYTE vk, bool down) { keybd_event(vk, 0, down ? 0 : KEYEVENTF_KEYUP, 0); }
  HWND hwnd_ = nullptr;
};

TEST_F(QueuedKeyStateTest, KeysTypedAheadKeepTheModifiersTheyWerePressedWith) {
  struct Case {
    const char* name;
    std::vector<BYTE> modifiers;
    int ch;  // the character N makes; 0: none
  } const cases[] = {
      {"N", {}, 'n'},
      {"Shift+N", {VK_SHIFT}, 'N'},
      {"Ctrl+N", {VK_CONTROL}, 0x0E},
      {"Ctrl+Alt+N", {VK_CONTROL, VK_MENU}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_seen.clear();
    // All of it queued before the thread reads any of it: the modifiers are up again by then.
    for (BYTE m : c.modifiers) Key(m, true);
    Key('N', true);
    Key('N', false);
    for (BYTE m : c.modifiers) Key(m, false);
    Pump();
    const Seen* down = nullptr;
    std::vector<WPARAM> chars;
    for (const Seen& s : g_seen) {
      if ((s.msg == WM_KEYDOWN || s.msg == WM_SYSKEYDOWN) && s.wParam == 'N') down = &s;
      if (s.msg == WM_CHAR || s.msg == WM_SYSCHAR) chars.push_back(s.wParam);
    }
    ASSERT_NE(down, nullptr);
    auto has = [&](BYTE vk) {
      for (BYTE m : c.modifiers)
        if (m == vk) return true;
      return false;
    };
    EXPECT_EQ(down->shift, has(VK_SHIFT));
    EXPECT_EQ(down->control, has(VK_CONTROL));
    EXPECT_EQ(down->alt, has(VK_MENU));
    if (c.ch)
      EXPECT_EQ(chars, std::vector<WPARAM>{WPARAM(c.ch)});
    else
      EXPECT_TRUE(chars.empty());
    // Everything read: the keys are up for the thread too.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_MENU), 0);
  }
}

TEST_F(QueuedKeyStateTest, TheContextMenuKeyAsksForTheMenuAtNoPoint) {
  Key(VK_APPS, true);
  Key(VK_APPS, false);
  Pump();
  std::vector<Seen> menus;
  for (const Seen& s : g_seen)
    if (s.msg == WM_CONTEXTMENU) menus.push_back(s);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].wParam, reinterpret_cast<WPARAM>(hwnd_));
  EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), -1);
  EXPECT_EQ(GET_Y_LPARAM(menus[0].lParam), -1);
}

}  // namespace
