// The Hong Kong bid/ask box in a single-symbol pane over the simulated
// market: its level rows and scroll rules for the room it has, the levels'
// volumes and order counts as drawn, and the captions alone without a key.
#include <gtest/gtest.h>

#include <memory>

#include "HKBoxFixture.h"
#include "ModeData.h"
#include "TickBidAskWnd.h"
#include "zwin/PaintHooks.h"

namespace {

class TickBidAskWndTest : public hktest::HKBoxFixture {
 protected:
  // Runs the same order as for any window: destroy the handle, then free the object, then let the
  // base class finish its own teardown elsewhere.
  void DestroyBox() override {
    if (m_wnd && m_wnd->m_hWnd) m_wnd->DestroyWindow();
    m_wnd.reset();
    // The hook is global to the program. Left set, the display mode 2 of one test would hide the
    // scroll bar in the tests after it.
    GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
  }
  // The box made by its class name inside the pane, nRows level rows high.
  CTickBidAskWnd* Make(int nRows) {
    m_wnd = MakeBox<CTickBidAskWnd>("CTickBidAskWnd");
    if (!m_wnd) return nullptr;
    // The box is sized twice. The first size only makes it lay out its cells, so that the caption
    // height and row height can be measured. The second leaves half a row to spare: with cells 20
    // high starting at 60, three rows give 60 + 60 + 10 = 130, enough for three and too little for
    // a fourth.
    m_wnd->OnSymbolChange();
    m_wnd->SetWindowPos(nullptr, 0, 0, 300, 100, SWP_NOZORDER | SWP_SHOWWINDOW);
    const int top = m_wnd->GetPriceCell(0).bottom;
    const int h = m_wnd->GetLevelCell(0, 0).Height();
    m_wnd->SetWindowPos(nullptr, 0, 0, 300, top + nRows * h + h / 2, SWP_NOZORDER | SWP_SHOWWINDOW);
    return m_wnd.get();
  }
  // Goes straight to the box's handler and returns when it is done, so the position can be checked
  // on the next line.
  void Scroll(UINT code) { m_wnd->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0); }
  // Reads the bar's own style bit, which doesn't depend on whether its parents are visible. A bar
  // that was never created counts as not shown.
  BOOL BarShown() {
    return m_wnd->GetScrollBar().GetSafeHwnd() && (m_wnd->GetScrollBar().GetStyle() & WS_VISIBLE) != 0;
  }
  std::unique_ptr<CTickBidAskWnd> m_wnd;
};

TEST_F(TickBidAskWndTest, ThreeRowsScrollThroughTheFiveLevels) {
  OpenHk("0700.HK", FALSE);
  CTickBidAskWnd* w = Make(3);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetVisibleLevels(), 3);
  ASSERT_TRUE(BarShown());
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  w->GetScrollBar().GetScrollInfo(&si, SIF_ALL);
  // Positions are level indexes 0 to 4. With a page of 3 the highest first level is 4 - 3 + 1 = 2,
  // where the downward steps below stop.
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 4);
  EXPECT_EQ(si.nPage, 3u);
  // GetLevelCell takes the side first, 0 for bid and 1 for ask. Only the ask side is narrowed; the
  // bid cells keep the full width of their price cell.
  EXPECT_EQ(w->GetLevelCell(1, 0).right, w->GetPriceCell(1).right - CTickBidAskWnd::kScrollWidth)
      << "the ask cells leave the bar its room";
  EXPECT_EQ(w->GetLevelCell(0, 0).right, w->GetPriceCell(0).right);
  struct Step {
    UINT code;
    int first;
  } steps[] = {{SB_LINEDOWN, 1}, {SB_LINEDOWN, 2}, {SB_LINEDOWN, 2}, {SB_LINEUP, 1}, {SB_PAGEUP, 0},
               {SB_LINEUP, 0},   {SB_PAGEDOWN, 2}, {SB_PAGEDOWN, 2}, {SB_PAGEUP, 0}};
  // Each step starts from where the one before it ended, so the order of the table matters. The
  // bar's position must follow the first level, also when a step at either end changes nothing.
  for (const Step& s : steps) {
    Scroll(s.code);
    EXPECT_EQ(w->GetFirstLevel(), s.first) << s.code;
    EXPECT_EQ(w->GetScrollBar().GetScrollPos(), s.first) << s.code;
  }
}

TEST_F(TickBidAskWndTest, RoomForFiveOrDisplayModeTwoHasNoBar) {
  OpenHk("0700.HK", FALSE);
  CTickBidAskWnd* w = Make(3);
  ASSERT_NE(w, nullptr);
  // Moves off level 1 first; otherwise the return to 0 after the resize would prove nothing.
  Scroll(SB_LINEDOWN);
  ASSERT_EQ(w->GetFirstLevel(), 1);
  w->SetWindowPos(nullptr, 0, 0, 300, 600, SWP_NOZORDER);
  EXPECT_EQ(w->GetVisibleLevels(), 5);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(w->GetFirstLevel(), 0) << "a hidden bar shows from level 1";
  EXPECT_EQ(w->GetLevelCell(1, 0).right, w->GetPriceCell(1).right);
  // The main frame's display mode 2: the rows that fit, from level 1, no bar.
  GetModeDataHooks().fnMainFrameDisplayMode = [](CWnd*) { return 2; };
  // Two rows and two pixels of room. In the three-row test a box too low for five levels has a
  // bar, so its absence here comes from the mode. The hook is set before the resize so that the
  // new layout sees it.
  w->SetWindowPos(nullptr, 0, 0, 300, w->GetPriceCell(0).bottom + 2 * w->GetLevelCell(0, 0).Height() + 2,
                  SWP_NOZORDER);
  EXPECT_EQ(w->GetVisibleLevels(), 2);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(w->GetFirstLevel(), 0);
}

// The levels as the book shows them: the key's volumes, formatted, and each
// level's order count; the captions and prices on their own colours.
TEST_F(TickBidAskWndTest, LevelsShowTheKeysVolumesAndTheBooksOrderCounts) {
  OpenHk("0700.HK", TRUE);
  CTickBidAskWnd* w = Make(5);
  ASSERT_NE(w, nullptr);
  CStockKey* key = m_hk.GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_GT(w->GetBook().GetLevelCount(0), 0) << "the simulated queue";
  for (int side = 0; side < 2; side++)
    for (int level = 0; level < CTickBidAskWnd::kLevels; level++) {
      // Bid volumes are fields 22 to 26 and ask volumes 32 to 36, best level first.
      const int v = key->GetField((side == 0 ? 22 : 32) + level);
      // The arguments are level, then side, the reverse of GetLevelCell.
      const CString text = w->GetVolumeText(level, side);
      if (v > 0) {
        // atoi stops at the first character that isn't a digit, so the check also requires a text
        // without grouping: "1,200" would read as 1.
        EXPECT_EQ(std::atoi(text), v) << side << "/" << level;
      } else {
        EXPECT_EQ(text, "0") << "a missing volume is 0";
      }
    }
  EXPECT_GT(w->GetOrderCount(0, 0), 0);
  // UpdateWindow paints at once, so the picture written next shows the current levels.
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(w->GetSafeHwnd(), ZEPH_TEST_BINARY_DIR "/hk-bidask.png"));
  Printed(w, RGB(1, 2, 3), [&](CDC& dc, const CRect&) {
    // One pixel in from the corner lands on the cell's fill and not on its text.
    const CPoint bidCaption = w->GetCaptionCell(0).TopLeft() + CPoint(1, 1);
    EXPECT_EQ(dc.GetPixel(bidCaption), scheme.GetColor(365));
    EXPECT_EQ(dc.GetPixel(w->GetCaptionCell(1).TopLeft() + CPoint(1, 1)), scheme.GetColor(366));
    EXPECT_EQ(dc.GetPixel(w->GetPriceCell(0).TopLeft() + CPoint(1, 1)), scheme.GetColor(367));
    EXPECT_EQ(dc.GetPixel(w->GetPriceCell(1).TopLeft() + CPoint(1, 1)), scheme.GetColor(368));
    // Some text in the first bid level's right half (the count), on the background.
    const CRect cell = w->GetLevelCell(0, 0);
    // Counts pixels that differ from the background, entry 20. The right half is used because the
    // volume could otherwise supply the ink.
    int ink = 0;
    for (int x = cell.CenterPoint().x; x < cell.right; x++)
      for (int y = cell.top; y < cell.bottom; y++) ink += dc.GetPixel(x, y) != scheme.GetColor(20);
    EXPECT_GT(ink, 0) << "the order count";
  });
}

TEST_F(TickBidAskWndTest, WithoutAKeyOnlyTheCaptionsShow) {
  OpenHk("", FALSE);
  CTickBidAskWnd* w = Make(5);
  ASSERT_NE(w, nullptr);
  // The precondition of this test: the pane has no key, so the caption keeps its colour while the
  // price cell shows the plain background of entry 20 and not its usual 367.
  ASSERT_EQ(m_hk.GetStockKey(), nullptr);
  Printed(w, RGB(1, 2, 3), [&](CDC& dc, const CRect&) {
    EXPECT_EQ(dc.GetPixel(w->GetCaptionCell(0).TopLeft() + CPoint(1, 1)), scheme.GetColor(365));
    EXPECT_EQ(dc.GetPixel(w->GetPriceCell(0).TopLeft() + CPoint(1, 1)), scheme.GetColor(20));
  });
}

// The limit is the width of the sample digit, not of the text: "1234" stays whole in a cell one
// digit wide and becomes dots one pixel below that.
TEST(TickBidAskWnd, TextsNarrowerCellsCannotHoldBecomeDots) {
  CClientDC dc(nullptr);
  // Measured on the same device context that is passed to the call, so the cases hold whatever
  // font it has selected.
  const int digit = dc.GetTextExtent("0").cx;
  struct Case {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {{"", 0, ""}, {"1234", digit, "1234"}, {"1234", digit - 1, "..."}, {"7", 0, "..."}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickBidAskWnd::FitOrEllipsis(&dc, c.text, CRect(0, 0, c.width, 10), "0"), c.shown)
        << c.text << "/" << c.width;
}

}  // namespace
