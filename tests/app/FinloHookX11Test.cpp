// The hot-key hook library on the GTK back end under the test's own X server:
// a hooked key pressed anywhere reaches the window as WM_APP + 101 with its
// virtual key; a dropped key and one after the end do not.
#include <gtest/gtest.h>
#include <windows.h>
// After GoogleTest and the platform: Xlib's macros clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef None
#undef Bool
#undef Status

#include <memory>
#include <vector>

#include <FinloHOOK.h>

#include "HandlerWindow.h"
#include "TempDir.h"
#include "XServer.h"
#include "zdisplay/Backend.h"

namespace {

class FinloHookX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("WAYLAND_DISPLAY");
    if (zephtest::EnsureDisplay().empty()) GTEST_SKIP() << "no X server and no Xvfb";
    m_display = std::make_unique<zephtest::ScopedEnv>("ZEPH_DISPLAY", "gtk");
    ASSERT_NE(zdisplay::Select("gtk"), nullptr);
    m_dpy = XOpenDisplay(nullptr);
    ASSERT_NE(m_dpy, nullptr);
  }
  void TearDown() override {
    if (m_dpy) XCloseDisplay(m_dpy);
    // The environment's choice wins: it goes first, so the GTK back end ends before the X server does.
    m_display.reset();
    zdisplay::Select("headless");
  }
  void Press(KeySym sym) {
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, code, 1, 0);
    XTestFakeKeyEvent(m_dpy, code, 0, 0);
    XSync(m_dpy, 0);
  }
  // The keys that arrived within about a second: a key that should not come
  // has had its time. One that should come is waited for longer (Expected):
  // on a loaded machine the listener's thread may take more than that.
  std::vector<int> Arrived(int tries = 100) {
    for (int i = 0; i < tries; ++i) {
      MSG msg;
      while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
      if (!m_keys.empty()) break;
      ::Sleep(10);
    }
    std::vector<int> keys;
    keys.swap(m_keys);
    return keys;
  }
  std::vector<int> Expected() { return Arrived(6000); }
  std::unique_ptr<zephtest::ScopedEnv> m_display;
  Display* m_dpy = nullptr;
  std::vector<int> m_keys;
};

TEST_F(FinloHookX11Test, AHookedKeyReachesTheWindowUntilItIsDropped) {
  zephtest::HandlerWindow target([this](UINT msg, WPARAM wp, LPARAM) {
    if (msg != WM_FINLO_HOTKEY) return false;
    m_keys.push_back(static_cast<int>(wp));
    return true;
  });
  ASSERT_TRUE(reinterpret_cast<FinloStartProc>(FinloHookGetProc(5))(target.hwnd()));
  auto key = reinterpret_cast<FinloKeyProc>(FinloHookGetProc(8));
  auto drop = reinterpret_cast<FinloKeyProc>(FinloHookGetProc(9));
  ASSERT_TRUE(key(VK_F5, 1, 0));
  EXPECT_FALSE(key(VK_SHIFT, 1, 0)) << "no hot key";
  EXPECT_TRUE(reinterpret_cast<FinloApplyProc>(FinloHookGetProc(6))());
  EXPECT_EQ(FinloHookGetProc(4), nullptr) << "no such ordinal";
  Press(XK_F5);
  EXPECT_EQ(Expected(), std::vector<int>{VK_F5});
  Press(XK_F6);  // not hooked
  EXPECT_TRUE(Arrived().empty());
  EXPECT_TRUE(drop(VK_F5, 1, 0));
  EXPECT_FALSE(drop(VK_F5, 1, 0)) << "dropped already";
  Press(XK_F5);
  EXPECT_TRUE(Arrived().empty());
  ASSERT_TRUE(key(VK_F5, 1, 0));
  reinterpret_cast<FinloEndProc>(FinloHookGetProc(7))();
  Press(XK_F5);
  EXPECT_TRUE(Arrived().empty()) << "ended";
}

// A window manager holding the key with a modifier (openbox: Super+F1) must
// not keep the bare key from being hooked.
TEST_F(FinloHookX11Test, AKeyAnotherProgramHoldsWithAModifierStillArrivesBare) {
  zephtest::HandlerWindow target([this](UINT msg, WPARAM wp, LPARAM) {
    if (msg != WM_FINLO_HOTKEY) return false;
    m_keys.push_back(static_cast<int>(wp));
    return true;
  });
  const KeyCode code = XKeysymToKeycode(m_dpy, XK_F7);
  XGrabKey(m_dpy, code, Mod4Mask, DefaultRootWindow(m_dpy), 1, GrabModeAsync, GrabModeAsync);
  XSync(m_dpy, 0);
  ASSERT_TRUE(reinterpret_cast<FinloStartProc>(FinloHookGetProc(5))(target.hwnd()));
  ASSERT_TRUE(reinterpret_cast<FinloKeyProc>(FinloHookGetProc(8))(VK_F7, 1, 0));
  Press(XK_F7);
  EXPECT_EQ(Expected(), std::vector<int>{VK_F7});
  reinterpret_cast<FinloEndProc>(FinloHookGetProc(7))();
  XUngrabKey(m_dpy, code, Mod4Mask, DefaultRootWindow(m_dpy));
  XSync(m_dpy, 0);
}

}  // namespace
