// The flat combo box and the toolkit button on the headless display, by their
// pixels: the combo's drop button is only an arrow at rest and gets its face
// and the focus-coloured border when raised; the button draws itself once it
// has a style, lights under the pointer, keeps its default border when the
// dialog manager moves the default, and gives the drawing back with style 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTButton.h>
#include <XTFlatComboBox.h>
#include <zwin/ControlLook.h>

#include "MessagePump.h"
#include "TempDir.h"

namespace {

class FlatControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_BTNFACE + 1)), "parent",
                                  WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 120, NULL, NULL));
    zephtest::PumpMessages();
  }
  void TearDown() override { m_parent.DestroyWindow(); }
  // The colour at (x, y) of the window after it painted.
  // pump false: no queued message (a pointer leaving) gets in between.
  static COLORREF At(CWnd& w, int x, int y, bool pump = true) {
    if (pump) zephtest::PumpMessages();
    w.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    if (pump) zephtest::PumpMessages();
    CClientDC dc(&w);
    return dc.GetPixel(x, y);
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  CWnd m_parent;
};

TEST_F(FlatControlsTest, TheComboLiesFlatUntilItIsRaised) {
  CXTFlatComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 210, 200), &m_parent, 100));
  combo.AddString("sim");
  combo.SetCurSel(0);
  CRect rc;
  combo.GetClientRect(&rc);
  const zwin::LookColors look = zwin::CurrentLook();
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  // A point of the drop button off its arrow, and the top border over the text.
  const int bx = rc.right - w + 1, by = rc.top + 3;
  ASSERT_FALSE(combo.IsRaised());
  EXPECT_EQ(At(combo, bx, by), look.window) << "at rest the button has no face";
  EXPECT_EQ(At(combo, rc.Width() / 2, 0), look.border);

  combo.SetFocus();
  ASSERT_TRUE(combo.IsRaised());
  EXPECT_NE(At(combo, bx, by), look.window) << "raised: the button face shows";
  EXPECT_EQ(At(combo, rc.Width() / 2, 0), look.focus);

  m_parent.SetFocus();
  combo.EnableWindow(FALSE);
  EXPECT_EQ(At(combo, bx, by), look.face) << "disabled: the field's grey";
  combo.DestroyWindow();
}

TEST_F(FlatControlsTest, TheButtonDrawsItselfInItsStyle) {
  CXTButton button;
  ASSERT_TRUE(button.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 34), &m_parent, IDOK));
  // Without a window the style cannot be taken.
  CXTButton none;
  EXPECT_FALSE(none.SetXButtonStyle(0x1010));

  ASSERT_TRUE(button.SetXButtonStyle(0x1010));
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
  const zwin::LookColors look = zwin::CurrentLook();
  EXPECT_EQ(At(button, 40, 3), look.face);
  EXPECT_EQ(At(button, 40, 0), look.border);
  // The pointer over it lights the face (the headless pointer is elsewhere: its leave is queued).
  zephtest::PumpMessages();
  button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(button.IsHot());
  EXPECT_EQ(At(button, 40, 3, false), look.hot);
  button.SendMessage(WM_MOUSELEAVE);
  EXPECT_FALSE(button.IsHot());
  // The dialog manager makes it the default by style: it stays owner-drawn and says so.
  button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
  EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(At(button, 40, 0), look.focus);
  // Style 0: the system draws it again, as the default push button it now is.
  ASSERT_TRUE(button.SetXButtonStyle(0));
  EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
  button.DestroyWindow();
}

}  // namespace
