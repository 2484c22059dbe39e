// Accelerator tables from the test program's resources (fixture/Window.rc,
// IDR_KEYS) and made by hand, and TranslateAccelerator's matching.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "fixture/WindowIds.h"
#include "zwin/Messages.h"

namespace {

// One command that reached the test window. The message is kept beside wParam because a match can
// arrive as WM_COMMAND or as WM_SYSCOMMAND.
struct Sent {
  UINT message;
  WPARAM wParam;
};
std::vector<Sent> g_sent;

// Records the two messages an accelerator can produce and answers them itself. Were the system
// command of Alt+F4 passed on to DefWindowProcA, it could close the window that the later cases
// still use.
LRESULT CALLBACK RecordProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_COMMAND || m == WM_SYSCOMMAND) {
    g_sent.push_back({m, w});
    return 0;
  }
  return DefWindowProcA(h, m, w, l);
}

// Gives each test a new window to receive the commands and an empty g_sent. The list is global
// because a window procedure has no access to the fixture.
class AcceleratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordProc;
    wc.lpszClassName = "ZephAccelTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    hwnd_ = CreateWindowExA(0, "ZephAccelTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_NE(hwnd_, nullptr);
    g_sent.clear();
  }
  void TearDown() override {
    // The simulated modifiers outlast a test body, which may end with Ctrl still down, so they are
    // released here for the next test.
    for (int vk : {VK_SHIFT, VK_CONTROL, VK_MENU}) zwin::SetKeyState(vk, 0);
    DestroyWindow(hwnd_);
    // The class can go only after its last window, and it must go, since the next SetUp registers
    // the same name and asserts success.
    UnregisterClassA("ZephAccelTest", GetModuleHandleA(nullptr));
  }
  HWND hwnd_ = nullptr;
};

TEST_F(AcceleratorTest, ResourceTableMatchesKeysWithExactModifiers) {
  HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_KEYS));
  ASSERT_NE(keys, nullptr);
  // Bit 29 of lParam, the context code of a key message, set when Alt is held.
  constexpr LPARAM kAltContext = 0x20000000;
  struct Case {
    UINT message;
    WPARAM key;
    bool shift, control, alt;
    LPARAM lParam;
    UINT sent;  // 0: not translated
    // For WM_COMMAND the high word is 1, the mark of an accelerator, above the command id in the
    // low word.
    WPARAM wParam;
  } cases[] = {
      {WM_KEYDOWN, 'O', false, true, false, 1, WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 1)},
      {WM_KEYDOWN, 'O', false, false, false, 1, 0, 0},  // Ctrl missing
      {WM_KEYDOWN, 'O', true, true, false, 1, 0, 0},    // Shift too many
      {WM_KEYUP, 'O', false, true, false, 1, 0, 0},     // only key-down
      {WM_CHAR, 'O', false, true, false, 1, 0, 0},      // a virtual-key entry is no character
      {WM_SYSKEYDOWN, VK_F4, false, false, true, kAltContext, WM_SYSCOMMAND, 0xF060},
      {WM_SYSKEYDOWN, VK_F4, false, false, false, 0, 0, 0},  // F10-like: no Alt in the context bit
      {WM_KEYDOWN, VK_F4, false, false, false, 1, 0, 0},
      {WM_CHAR, 17, false, true, false, 1, WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 1)},  // "^Q"
      {WM_KEYDOWN, 17, false, true, false, 1, 0, 0},
      {WM_KEYDOWN, 'A', true, false, false, 1, WM_COMMAND, MAKEWPARAM(40, 1)},
      {WM_KEYDOWN, VK_DELETE, true, true, false, 1, WM_COMMAND, MAKEWPARAM(41, 1)},
      {WM_KEYDOWN, VK_DELETE, false, true, false, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "message " << c.message << " key " << c.key);
    // 0x80 is the bit for a key held down. All three modifiers are set in each case, so none
    // carries over from the case before.
    zwin::SetKeyState(VK_SHIFT, c.shift ? 0x80 : 0);
    zwin::SetKeyState(VK_CONTROL, c.control ? 0x80 : 0);
    zwin::SetKeyState(VK_MENU, c.alt ? 0x80 : 0);
    g_sent.clear();
    MSG msg{hwnd_, c.message, c.key, c.lParam, 0, {0, 0}};
    int translated = TranslateAcceleratorA(hwnd_, keys, &msg);
    EXPECT_EQ(translated != 0, c.sent != 0);
    if (c.sent) {
      // The command is sent, not posted, so it is already recorded when the call returns and no
      // message loop is needed. The size is asserted before the first element is read.
      ASSERT_EQ(g_sent.size(), 1u);
      EXPECT_EQ(g_sent[0].message, c.sent);
      EXPECT_EQ(g_sent[0].wParam, c.wParam);
    } else {
      EXPECT_TRUE(g_sent.empty());
    }
  }
}

TEST_F(AcceleratorTest, TablesAreMadeCopiedAndDestroyed) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  HACCEL loaded = LoadAcceleratorsA(self, MAKEINTRESOURCEA(IDR_KEYS));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(LoadAcceleratorsA(self, MAKEINTRESOURCEA(IDR_KEYS)), loaded);  // one table per resource
  // A null buffer asks only for the number of entries; the next copy then fills an array of that
  // size.
  ASSERT_EQ(CopyAcceleratorTableA(loaded, nullptr, 0), 5);
  ACCEL entries[5] = {};
  ASSERT_EQ(CopyAcceleratorTableA(loaded, entries, 5), 5);
  EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL | FNOINVERT);
  EXPECT_EQ(entries[0].key, 'O');
  EXPECT_EQ(entries[0].cmd, ID_FILE_OPEN);
  EXPECT_EQ(entries[4].fVirt, FVIRTKEY | FCONTROL | FSHIFT);  // the resource's end mark is not a flag
  // A buffer smaller than the table gets as many entries as fit, and the result is the number
  // copied: 2 of 5.
  EXPECT_EQ(CopyAcceleratorTableA(loaded, entries, 2), 2);

  ACCEL mine[] = {{FVIRTKEY | FCONTROL, 'S', 700}};
  HACCEL made = CreateAcceleratorTableA(mine, 1);
  ASSERT_NE(made, nullptr);
  zwin::SetKeyState(VK_CONTROL, 0x80);
  MSG msg{hwnd_, WM_KEYDOWN, 'S', 1, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(hwnd_, made, &msg), 1);
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].wParam, MAKEWPARAM(700, 1));
  // The same Ctrl+S message matches nothing in the resource table, so the match above came from
  // the table passed in.
  EXPECT_EQ(TranslateAcceleratorA(hwnd_, loaded, &msg), 0);

  EXPECT_TRUE(DestroyAcceleratorTable(made));
  EXPECT_FALSE(DestroyAcceleratorTable(made));
  // Zero also means no match, so only the last error tells a dead handle from an unmatched key.
  // The message is the one that matched before the table was destroyed.
  EXPECT_EQ(TranslateAcceleratorA(hwnd_, made, &msg), 0);
  EXPECT_EQ(GetLastError(), 1403u);  // ERROR_INVALID_ACCEL_HANDLE
  EXPECT_EQ(CopyAcceleratorTableA(made, nullptr, 0), 0);
  EXPECT_EQ(CreateAcceleratorTableA(mine, 0), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(self, MAKEINTRESOURCEA(9999)), nullptr);
  // A destroyed resource table is loaded afresh.
  EXPECT_TRUE(DestroyAcceleratorTable(loaded));
  HACCEL again = LoadAcceleratorsA(self, MAKEINTRESOURCEA(IDR_KEYS));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CopyAcceleratorTableA(again, nullptr, 0), 5);
}

}  // namespace
