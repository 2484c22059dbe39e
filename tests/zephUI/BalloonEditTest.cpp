// The password boxes' balloon edit on the headless display: the balloon
// follows the focus and Caps Lock, ends with its time-out and when the owner
// hides it, and shows its title and content under the box.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "BalloonEdit.h"
#include "MessagePump.h"
#include "zwin/PaintHooks.h"

namespace {

// Drives a CBalloonEdit beside a second edit that can take the focus, and compares what the
// control says of itself with what its tip window shows. SetCapsLock only changes the keyboard
// state table and sends no message, so the control learns of the change when a test moves the
// focus or sends WM_KEYUP. Every test therefore sets the key first and acts afterwards. The
// fixture keeps the original Caps Lock byte and puts it back, so that no test leaves its state to
// the next.
void SetCapsLock(bool on) {
  BYTE keys[256];
  ASSERT_TRUE(::GetKeyboardState(keys));
  // The low bit of a key's state byte is its toggle and the high bit means held down, so 1 is Caps
  // Lock lit with the key released.
  keys[VK_CAPITAL] = on ? 1 : 0;
  ASSERT_TRUE(::SetKeyboardState(keys));
}

class BalloonEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BYTE keys[256];
    ASSERT_TRUE(::GetKeyboardState(keys));
    m_savedCaps = keys[VK_CAPITAL];
    ASSERT_TRUE(m_parent.CreateEx(0, NULL, "login", WS_POPUP | WS_VISIBLE | WS_CAPTION, 100, 100, 320, 160, NULL,
                                  NULL));
    ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL, CRect(20, 20, 220, 44),
                              &m_parent, 1123));
    ASSERT_TRUE(m_other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(20, 60, 220, 84), &m_parent, 1121));
    m_edit.SetBalloonTitle("大寫鎖定已開啟");
    m_edit.SetBalloonContent("Caps Lock is on: the password may come out wrong.");
    // Long enough that the balloon does not end by itself while the focus and drawing are checked;
    // the time-out test sets a short one.
    m_edit.SetBalloonTimeout(10000);
  }
  void TearDown() override {
    m_edit.DestroyWindow();
    m_other.DestroyWindow();
    m_parent.DestroyWindow();
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CAPITAL] = m_savedCaps;
    ::SetKeyboardState(keys);
  }
  // A tip not yet made and a tip that is hidden both count as not visible. Asking the window
  // itself catches a control whose flag says one thing while the screen shows another.
  bool TipVisible() const {
    HWND tip = m_edit.GetBalloonWindow();
    return tip && ::IsWindowVisible(tip);
  }

  BYTE m_savedCaps = 0;
  CWnd m_parent;
  CBalloonEdit m_edit;
  CEdit m_other;
};

TEST_F(BalloonEditTest, FollowsTheFocusAndCapsLock) {
  // The steps build on one another. The fourth, for example, needs the focus to have left in the
  // third, because SetFocus on a box that already has it sends no focus message.
  struct Step {
    const char* what;
    bool caps;
    int action;  // 0 focus the box, 1 focus the other box, 2 Caps Lock key released in the box, 3 the owner hides it
    bool shown;
  } steps[] = {
      {"focus with Caps Lock off", false, 0, false},
      {"Caps Lock pressed in the box", true, 2, true},
      {"the focus leaves", true, 1, false},
      {"the focus comes back with Caps Lock on", true, 0, true},
      {"the dialog moved", true, 3, false},
      {"Caps Lock pressed again", true, 2, true},
      {"Caps Lock released off", false, 2, false},
  };
  for (const Step& s : steps) {
    SetCapsLock(s.caps);
    switch (s.action) {
      case 0: m_edit.SetFocus(); break;
      case 1: m_other.SetFocus(); break;
      case 2: m_edit.SendMessage(WM_KEYUP, VK_CAPITAL, 0); break;
      case 3: m_edit.HideBalloon(); break;
    }
    // Lets posted messages run before the state is read.
    zephtest::PumpMessages();
    EXPECT_EQ(m_edit.IsBalloonShown() != FALSE, s.shown) << s.what;
    EXPECT_EQ(TipVisible(), s.shown) << s.what;
  }
  // Other keys in the box change nothing.
  SetCapsLock(true);
  // The table ends with the balloon hidden, so it is shown again first; only then could a wrong
  // reaction to the A key be seen.
  m_edit.SendMessage(WM_KEYUP, VK_CAPITAL, 0);
  ASSERT_TRUE(m_edit.IsBalloonShown());
  m_edit.SendMessage(WM_KEYUP, 'A', 0);
  EXPECT_TRUE(m_edit.IsBalloonShown());
}

TEST_F(BalloonEditTest, EndsWithItsTimeOutAndNeedsAContent) {
  SetCapsLock(true);
  // Set before SetFocus, which is what shows the balloon, so that this showing already uses the
  // short time.
  m_edit.SetBalloonTimeout(30);
  m_edit.SetFocus();
  ASSERT_TRUE(m_edit.IsBalloonShown());
  // The one-shot timer ends it; nothing else does meanwhile.
  for (int i = 0; i < 300 && m_edit.IsBalloonShown(); ++i) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    // WM_TIMER arrives only while messages are pumped. The loop gives up after 300 waits of at
    // most 10 ms, about 3 seconds, so a timer that never fires fails the test instead of hanging
    // it.
    zephtest::PumpMessages();
  }
  EXPECT_FALSE(m_edit.IsBalloonShown());
  EXPECT_FALSE(TipVisible());

  m_edit.SetBalloonContent("");
  EXPECT_FALSE(m_edit.ShowBalloon()) << "nothing to show";
  // This one has a content but was never created, so each of the two refusals lacks just one
  // thing.
  CBalloonEdit none;
  none.SetBalloonContent("x");
  EXPECT_FALSE(none.ShowBalloon()) << "no window";
}

TEST_F(BalloonEditTest, ShowsTitleAndContentUnderTheBox) {
  SetCapsLock(true);
  m_edit.SetWindowText("secret");
  m_edit.SetFocus();
  ASSERT_TRUE(m_edit.IsBalloonShown());
  HWND tip = m_edit.GetBalloonWindow();
  ASSERT_NE(tip, nullptr);
  CRect box, balloon;
  m_edit.GetWindowRect(&box);
  ::GetWindowRect(tip, &balloon);
  // One pixel of overlap up to a gap of 12 is accepted: with the box's bottom at 150, a top from
  // 149 to 162 passes.
  EXPECT_GE(balloon.top, box.bottom - 1) << "under the box";
  EXPECT_LE(balloon.top, box.bottom + 12);
  EXPECT_GT(balloon.Width(), 100);
  char text[128] = {};
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = m_edit.GetSafeHwnd();
  // The tooltip finds a tool by hwnd and uId together, and here both are the edit's own handle.
  // With another id the text would stay empty.
  ti.uId = reinterpret_cast<UINT_PTR>(m_edit.GetSafeHwnd());
  ti.lpszText = text;
  ::SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(text, "Caps Lock is on: the password may come out wrong.");

  ::RedrawWindow(tip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ::RedrawWindow(m_parent.GetSafeHwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  zephtest::PumpMessages();
  // The balloon is painted: its surface holds more than its background.
  cairo_surface_t* s = zwin::WindowSurfaceOf(tip);
  ASSERT_NE(s, nullptr);
  // Drawing still pending in cairo has to be finished before the pixel memory is read directly.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
            h = cairo_image_surface_get_height(s);
  ASSERT_NE(data, nullptr);
  // The pixel compared with is the one in the middle, at row h / 2 and column w / 2. Rows are
  // stepped by the stride in bytes, which may be more than 4 * w.
  const uint32_t corner = *reinterpret_cast<const uint32_t*>(data + (h / 2) * stride + 4 * (w / 2));
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) != corner) ++differing;
  EXPECT_GT(differing, 50) << "text and frame drawn";
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/../../shots";
  // The result is not checked, because a folder that already exists also gives FALSE; a folder
  // that could not be made shows in the two writes below.
  CreateDirectoryA(dir.c_str(), nullptr);
  EXPECT_TRUE(zwin::WriteWindowPng(tip, (dir + "/balloon-edit-tip.png").c_str()));
  EXPECT_TRUE(zwin::WriteWindowPng(m_parent.GetSafeHwnd(), (dir + "/balloon-edit-box.png").c_str()));
}

}  // namespace
