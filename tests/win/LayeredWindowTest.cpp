// A layered window's opacity on the headless display: refused for a window
// that is not layered and for a colour key, kept by the window, and handed to
// the native window, also when that is made only later; likewise a window
// made topmost or not after its native window exists.
#include <gtest/gtest.h>
#include <windows.h>
#include <zwin/LayeredWindow.h>

#include "zdisplay/Backend.h"
#include "zdisplay/HeadlessBackend.h"

namespace {

class LayeredWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test main chose the headless back end.
    ASSERT_STREQ(zdisplay::Current()->Name(), "headless");
    backend_ = static_cast<zdisplay::HeadlessBackend*>(zdisplay::Current());
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "LayeredWindowTest";
    RegisterClassA(&wc);
  }
  void TearDown() override {
    for (HWND h : made_) DestroyWindow(h);
  }
  HWND Make(DWORD exStyle) {
    HWND h = CreateWindowExA(exStyle, "LayeredWindowTest", "", WS_POPUP, 10, 10, 100, 80, nullptr, nullptr, nullptr,
                             nullptr);
    made_.push_back(h);
    return h;
  }
  // The opacity the native window of h was given; -1 without one.
  double NativeOpacity(HWND h) {
    for (zdisplay::NativeWindow w : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(w, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(h)) return st.opacity;
    }
    return -1;
  }
  // The flags of h's native window; 0 without one.
  unsigned NativeFlags(HWND h) {
    for (zdisplay::NativeWindow w : backend_->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (backend_->GetWindowState(w, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(h)) return st.flags;
    }
    return 0;
  }
  zdisplay::HeadlessBackend* backend_ = nullptr;
  std::vector<HWND> made_;
};

TEST_F(LayeredWindowTest, OnlyALayeredWindowTakesAnAlpha) {
  HWND plain = Make(0);
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HWND layered = Make(WS_EX_LAYERED);
  EXPECT_FALSE(SetLayeredWindowAttributes(layered, RGB(1, 2, 3), 0, LWA_COLORKEY));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(layered, nullptr, &alpha, nullptr));
  EXPECT_EQ(alpha, 255) << "opaque until set";
}

TEST_F(LayeredWindowTest, TheAlphaReachesTheNativeWindowNowOrWhenItIsMade) {
  HWND h = Make(WS_EX_LAYERED);
  // Not shown yet: no native window; the alpha waits for it.
  ASSERT_TRUE(SetLayeredWindowAttributes(h, 0, 51, LWA_ALPHA));
  ShowWindow(h, SW_SHOWNOACTIVATE);
  UpdateWindow(h);
  EXPECT_DOUBLE_EQ(NativeOpacity(h), 51 / 255.0);
  ASSERT_TRUE(SetLayeredWindowAttributes(h, 0, 0, LWA_ALPHA));
  EXPECT_DOUBLE_EQ(NativeOpacity(h), 0.0);
  BYTE alpha = 255;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(h, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
}

TEST_F(LayeredWindowTest, AShownWindowMadeTopmostOrNotTellsItsNativeWindow) {
  HWND h = Make(0);
  ShowWindow(h, SW_SHOWNOACTIVATE);
  UpdateWindow(h);
  ASSERT_EQ(NativeFlags(h) & zdisplay::Flags::Topmost, 0u);
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  ASSERT_TRUE(SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, keep));
  EXPECT_NE(NativeFlags(h) & zdisplay::Flags::Topmost, 0u);
  ASSERT_TRUE(SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, keep));
  EXPECT_EQ(NativeFlags(h) & zdisplay::Flags::Topmost, 0u);
}

}  // namespace
