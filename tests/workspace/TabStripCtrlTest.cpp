// The text tab strip: layout with and without scrolling, choosing, hit tests,
// the arrow cursor and its picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "RegionLibrary.h"
#include "TabStripCtrl.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

// Drives a real tab strip inside a popup host window and checks where its layout puts tabs and
// buttons, as well as what it draws. The fixture swaps in the region library's resources and
// creates the host; each test then calls Make to create the strip, add tabs and lay them out.
// Expected positions are built from MeasureTab, so they don't depend on a font's exact widths.
// Selection notices reach the host as commands, which it records for the click test.
class CHost : public CWnd {
 public:
  std::vector<WPARAM> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(wParam);
    return TRUE;
  }
};

class TabStripCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 600, 20, NULL, NULL));
  }
  // The child strip goes before its host, and the resource handle is restored last. The strip has
  // no window if Make was not reached.
  void TearDown() override {
    if (strip.m_hWnd) strip.DestroyWindow();
    host.DestroyWindow();
    AfxSetResourceHandle(oldRes);
  }
  void Make(int width, const std::vector<const char*>& tabs) {
    ASSERT_TRUE(strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width, 18), &host, 9115));
    for (const char* t : tabs) strip.InsertItem(-1, t);
    strip.SetCurSel(0);
    strip.RecalcLayout();
  }
  // Maps screen coordinates to the strip's client area, so results compare directly with layout
  // numbers.
  CRect ChildRect(CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    strip.ScreenToClient(&rc);
    return rc;
  }

  // Declared ahead of the windows so that it is constructed before them and destroyed after them.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE oldRes = NULL;
  CHost host;
  CTabStripCtrl strip;
};

}  // namespace

TEST_F(TabStripCtrlTest, OneShortTabDoesNotScrollAndTheMenuButtonFollowsIt) {
  Make(600, {"K"});
  EXPECT_FALSE(strip.IsScrolling());
  EXPECT_EQ(strip.GetVisibleCount(), 1);
  const int width = strip.MeasureTab(0);
  EXPECT_GT(width, 0) << "measured with the device context's own font";
  EXPECT_TRUE(strip.GetMenuButton()->IsWindowVisible());
  // Ten pixels lie on either side of the tab: a width of 8 puts the button at x 28 to 46.
  EXPECT_EQ(ChildRect(strip.GetMenuButton()), CRect(width + 20, 0, width + 20 + 18, 18));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(strip.GetScrollButton(i)->IsWindowVisible());
  EXPECT_EQ(strip.GetToolTip().GetWindowToolText(strip.GetMenuButton()), "全部頁籤");
  // Room for four 18-pixel buttons plus one, 73 in all, even while the scroll buttons are hidden.
  EXPECT_EQ(strip.GetButtonsWidth(), 4 * 18 + 1);

  // Hits: the body, the separator's right triangle in front, nothing past the end.
  EXPECT_EQ(strip.HitTest(CPoint(10 + width / 2, 9)), 0);
  EXPECT_EQ(strip.HitTest(CPoint(9, 17)), 0);
  EXPECT_EQ(strip.HitTest(CPoint(0, 0)), -1);
  // This point falls within the menu button's span, which counts as no tab.
  EXPECT_EQ(strip.HitTest(CPoint(width + 30, 9)), -1);

  EXPECT_EQ(strip.SendMessage(WM_SETCURSOR, (WPARAM)strip.m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_ARROW));
}

TEST_F(TabStripCtrlTest, ATabBehindTheVisibleOnesBecomesTheFirstAndAClickChooses) {
  Make(200, {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"});
  ASSERT_TRUE(strip.IsScrolling());
  EXPECT_EQ(strip.GetFirstVisible(), 0);
  EXPECT_LT(strip.GetVisibleCount(), 8);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(strip.GetScrollButton(i)->IsWindowVisible());
  EXPECT_EQ(ChildRect(strip.GetMenuButton()).right, 200);
  strip.SetCurSel(7);
  EXPECT_GT(strip.GetFirstVisible(), 0);
  EXPECT_LE(strip.GetFirstVisible(), 7);
  // The last index must be in view: first 5 with 3 visible covers 5 to 7.
  EXPECT_GE(strip.GetFirstVisible() + strip.GetVisibleCount(), 8);
  strip.SetCurSel(1);
  EXPECT_EQ(strip.GetFirstVisible(), 1) << "before the first visible: it becomes the first";

  // A click on the second visible tab chooses it and tells the parent.
  const int first = strip.GetFirstVisible();
  // Skips the 10-pixel lead, the first visible tab and the 10-pixel separator, then goes 3 pixels
  // into the next tab.
  const int x = 10 + strip.MeasureTab(first) + 10 + 3;
  strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 9));
  EXPECT_EQ(strip.GetCurSel(), first + 1);
  // Exactly one command: the earlier SetCurSel calls sent none, only the click did.
  ASSERT_EQ(host.commands.size(), 1u);
  EXPECT_EQ(host.commands[0], MAKEWPARAM(9115, CZephTabCtrl::TCN_ZEPH_SELCHANGE));
}

TEST_F(TabStripCtrlTest, DrawsTheSchemeBackgroundAndATabFontOfTwelvePixels) {
  Make(600, {"One", "Two"});
  CFont font;
  LOGFONT lf = {};
  lf.lfHeight = -20;
  strcpy(lf.lfFaceName, "Arial");
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  EXPECT_FALSE(strip.SetTabFont(nullptr, FALSE));
  ASSERT_TRUE(strip.SetTabFont(&font, TRUE));
  LOGFONT got = {};
  strip.GetTabFont()->GetLogFont(&got);
  // The height of 20 passed in is replaced by 12.
  EXPECT_EQ(got.lfHeight, -12);
  strip.RecalcLayout();
  // Paints at once, so the pixels read below are current.
  strip.UpdateWindow();
  HDC dc = ::GetDC(strip.m_hWnd);
  EXPECT_EQ(::GetPixel(dc, 590, 9), ::GetSysColor(COLOR_BTNFACE)) << "past the tabs: the background";
  EXPECT_NE(::GetPixel(dc, 12, 9), ::GetSysColor(COLOR_BTNFACE)) << "the current tab's body";
  ::ReleaseDC(strip.m_hWnd, dc);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may already exist; the write below is what gets
  // checked.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(strip.m_hWnd, (shots + "/tab-strip.png").c_str()));
}
