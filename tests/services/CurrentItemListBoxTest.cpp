// The current-item list box on the headless display (no quote board builds it
// yet): the item last clicked stays painted in the highlight colours, apart
// from the selection.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <CurrentItemListBox.h>
#include <zwin/PaintHooks.h>

#include <string>

#include "MessagePump.h"

namespace {

class CurrentItemListBoxTest : public ::testing::Test {
 protected:
  CWnd parent;
  CCurrentItemListBox list;

  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, NULL, "board", WS_POPUP | WS_VISIBLE, 0, 0, 220, 160, NULL, NULL));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
                            CRect(10, 10, 210, 150), &parent, 1202));
  }
  void TearDown() override { parent.DestroyWindow(); }

  void Fill() {
    for (const char* s : {"2330 台積電", "2317 鴻海", "2454 聯發科", "2412 中華電", "1301 台塑"}) list.AddString(s);
  }
  void Click(int item, bool dbl = false) {
    CRect rc(0, 0, 0, 0);
    if (item >= 0) list.GetItemRect(item, rc);
    const LPARAM at = MAKELPARAM(rc.left + 5, rc.top + 3);
    list.SendMessage(dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
  }
  // The colour at the right end of an item (past its text), as painted now.
  COLORREF ItemColour(int item) {
    list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CRect rc;
    list.GetItemRect(item, rc);
    HDC dc = ::GetDC(list.m_hWnd);
    const COLORREF c = ::GetPixel(dc, rc.right - 3, rc.top + rc.Height() / 2);
    ::ReleaseDC(list.m_hWnd, dc);
    return c;
  }
};

TEST_F(CurrentItemListBoxTest, TheItemLastClickedStaysHighlightedApartFromTheSelection) {
  Fill();
  EXPECT_EQ(list.GetCurrentItem(), -1);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_NE(ItemColour(0), highlight);
  Click(2);
  EXPECT_EQ(list.GetCurrentItem(), 2);
  EXPECT_EQ(ItemColour(2), highlight);
  EXPECT_NE(ItemColour(1), highlight);
  // The selection goes, the current item stays and keeps its colours.
  list.SetCurSel(-1);
  EXPECT_EQ(list.GetCurrentItem(), 2);
  EXPECT_EQ(ItemColour(2), highlight);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(parent.m_hWnd, (shots + "/current-item-list.png").c_str()));
  Click(4, true);
  EXPECT_EQ(list.GetCurrentItem(), 4);
  EXPECT_EQ(ItemColour(4), highlight);
  EXPECT_NE(ItemColour(2), highlight);
  list.SetMode(3);
  EXPECT_EQ(list.GetMode(), 3);
}

TEST_F(CurrentItemListBoxTest, AClickWithNothingSelectedMakesTheFirstItemCurrentADoubleClickDoesNot) {
  Click(-1, true);  // an empty list: nothing is selected
  EXPECT_EQ(list.GetCurrentItem(), -1);
  Click(-1);
  EXPECT_EQ(list.GetCurrentItem(), 0);
  Fill();
  EXPECT_EQ(ItemColour(0), ::GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
