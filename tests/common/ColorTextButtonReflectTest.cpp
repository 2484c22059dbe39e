// The colour button answers its parent's WM_CTLCOLORxxx through the class library's reflection.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "ColorTextButton.h"

namespace {

TEST(ColorTextButtonReflectTest, ParentsControlColourMessageGetsTheButtonsColours) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "parent", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  CColorTextButton button;
  ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &parent, 9));
  // The order is text and face while enabled, then text and face while disabled, as the checks
  // below show.
  button.SetColors(RGB(255, 0, 0), RGB(0, 0, 80), RGB(100, 100, 100), RGB(10, 10, 10));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  // Sends the parent what the system would send when the control is about to paint: the DC in
  // wParam and the control in lParam. The answer is the background brush; text colour and mode are
  // set in the DC itself.
  auto ask = [&](UINT msg) {
    return reinterpret_cast<HBRUSH>(parent.SendMessage(msg, (WPARAM)dc.GetSafeHdc(), (LPARAM)button.GetSafeHwnd()));
  };
  // Reads a brush's colour back. A handle that is no brush gives CLR_INVALID, which equals no RGB
  // value.
  auto colourOf = [](HBRUSH h) {
    LOGBRUSH lb{};
    return ::GetObjectA(h, sizeof(lb), &lb) == sizeof(lb) ? lb.lbColor : CLR_INVALID;
  };
  HBRUSH hFace = ask(WM_CTLCOLORBTN);
  ASSERT_NE(hFace, nullptr);
  EXPECT_EQ(colourOf(hFace), RGB(0, 0, 80));
  EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  button.EnableWindow(FALSE);
  // Once disabled, the button answers with the second pair of colours.
  EXPECT_EQ(colourOf(ask(WM_CTLCOLORSTATIC)), RGB(10, 10, 10));
  EXPECT_EQ(dc.GetTextColor(), RGB(100, 100, 100));
  // Messages the button leaves alone stay the parent's.
  EXPECT_EQ(ask(WM_CTLCOLOREDIT),
            reinterpret_cast<HBRUSH>(::DefWindowProcA(parent.m_hWnd, WM_CTLCOLOREDIT, (WPARAM)dc.GetSafeHdc(),
                                                      (LPARAM)button.GetSafeHwnd())));
  button.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
