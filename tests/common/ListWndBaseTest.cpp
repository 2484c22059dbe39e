// The marquee base on the headless display: its geometry and hit codes, the
// content repeated across a wide window, the tick and its coalescing, the
// mouse (drag limits, hover stops the motion), tooltips and the pixels it paints.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "../support/MessagePump.h"
#include "../support/TempDir.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "ListWndBase.h"
#include "RegionLibrary.h"
#include "zwin/PaintHooks.h"
#include "RegionResources.h"

namespace {

using zephtest::PumpMessages;
using zephtest::RegionLibrary;

// An item of a fixed size, so the geometry is exact.
class SizedItem : public CMarqueeItem {
 public:
  int w = 30, h = 12;
  void Measure(CDC*, HFONT, HFONT) override { m_rect.SetRect(0, 0, w, h); }
};

class TestMarquee : public CListWndBase {
 public:
  std::vector<int> widths{30, 50, 70};  // item rect widths of the first list; each item is +10 wide
  int loads = 0, appends = 0;
  BOOL failLoad = FALSE;
  HANDLE paintEntered = NULL, paintGo = NULL;  // ordered hand-over with a feeding thread

  BOOL LoadItems(CMarqueeItemArray& list) override {
    ++loads;
    if (failLoad) return FALSE;
    Fill(list, widths);
    return TRUE;
  }
  void AppendItems(CMarqueeItemArray& list) override {
    ++appends;
    for (int w : widths) list.Add(Make(w));
  }
  void DrawBackground(CDC* pDC) override {
    if (paintEntered) {
      ::SetEvent(paintEntered);
      ::WaitForSingleObject(paintGo, 5000);
    }
    CListWndBase::DrawBackground(pDC);
  }
  static CMarqueeItem* Make(int w) {
    auto* p = new SizedItem;
    p->w = w;
    p->m_strText = "AB";
    return p;
  }
  void Fill(CMarqueeItemArray& list, const std::vector<int>& ws) {
    for (INT_PTR i = 0; i < list.GetSize(); i++) delete list[i];
    list.RemoveAll();
    for (int w : ws) list.Add(Make(w));
  }
  // Puts content in place without the first tick: lists of the given widths.
  void Load(const std::vector<std::vector<int>>& lists, int scroll) {
    m_nListCount = int(lists.size());
    for (size_t l = 0; l < lists.size(); l++) {
      Fill(m_lists[l], lists[l]);
      MeasureList(int(l));
    }
    m_bLoaded = TRUE;
    m_nScroll = scroll;
  }
  void StopTicks() { m_timer.Stop(); }
  void SetScroll(int s) { m_nScroll = s; }
  BOOL Dragging() const { return m_bDragging; }
  int Pressed() const { return m_nPressed; }
};

class ListWndBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(RegionLibrary(), nullptr);
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, RegionLibrary()));
    scheme.LoadStyle(0);
    saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &scheme; };
    ::SetCursorPos(1000, 1000);  // away from the strip, so no tick finds an item under it
    ASSERT_TRUE(parent.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 600, 40, NULL, NULL));
    ASSERT_TRUE(strip.Create(&parent, 9031));
    strip.MoveWindow(0, 0, 600, 30);
  }
  void TearDown() override {
    if (strip.GetSafeHwnd()) strip.DestroyWindow();
    parent.DestroyWindow();
    GetDrawHelperHooks() = saved;
  }
  COLORREF Pixel(int x, int y) {
    HDC dc = ::GetDC(strip.m_hWnd);
    COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(strip.m_hWnd, dc);
    return c;
  }
  void Repaint() {
    strip.Invalidate();
    strip.UpdateWindow();
  }
  void Mouse(UINT msg, int x, int y, WPARAM keys = 0) { strip.SendMessage(msg, keys, MAKELPARAM(x, y)); }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  DrawHelperHooks saved;
  CColorScheme scheme;
  CWnd parent;
  TestMarquee strip;
};

TEST(MarqueeDataTest, SpeedAndFontSizeAcceptOnlyTheirRangesAndScaleTheStep) {
  CMarqueeData d;
  EXPECT_EQ(d.GetSpeed(), 3);
  EXPECT_EQ(d.GetFontSize(), 12);
  EXPECT_EQ(d.SetSpeed(7), -1);
  EXPECT_EQ(d.SetSpeed(-1), -1);
  EXPECT_EQ(d.GetSpeed(), 3);
  d.SetFontSize(7);
  d.SetFontSize(29);
  EXPECT_EQ(d.GetFontSize(), 12);
  struct Case {
    int speed, font, step;
  } cases[] = {{0, 12, 4}, {1, 12, 1}, {3, 12, 2}, {6, 12, 1}, {0, 24, 8}, {3, 18, 3}, {6, 20, 1}, {0, 8, 4}};
  for (const Case& c : cases) {
    d.SetSpeed(c.speed);
    d.SetFontSize(c.font);
    EXPECT_EQ(d.GetStep(), c.step) << c.speed << " " << c.font;
    EXPECT_EQ(d.GetDivisor(), 1);
  }
  EXPECT_EQ(d.SetSpeed(2), 0);  // the old value
  int settings[][2] = {{1, 0}, {2, 3}, {3, 6}, {0, -1}, {4, -1}};
  for (auto& s : settings) EXPECT_EQ(CMarqueeData::SpeedIndexOfSetting(s[0]), s[1]);
}

TEST_F(ListWndBaseTest, HitCodesPackListItemAndPartAndTheGapAnswersNothing) {
  // Items are 40, 60, 80 wide (rect + padding 10); the second list starts 20 after the first.
  strip.Load({{30, 50, 70}, {30}}, 0);
  EXPECT_EQ(strip.GetTotalWidth(), 180 + 40);
  int top = strip.GetTopOffset();
  EXPECT_EQ(top, 10);  // (30 - 10) / 2, limited to 1 .. 10
  struct Case {
    int x, code;
  } cases[] = {{0, 1},       {29, 1},     {30, 0} /* padding */, {40, 11}, {99, 0}, {100, 21},
               {179, 0},     {185, 0} /* the gap after list 0 */,  {200, 10001}, {219, 10001},
               {220 + 5, 1} /* the period is the sum of the list widths */};
  for (const Case& c : cases) EXPECT_EQ(strip.HitTest(c.x, top + 2), c.code) << c.x;
  EXPECT_EQ(strip.HitTest(5, top - 1), 0);  // above the items
  strip.SetScroll(40);
  EXPECT_EQ(strip.HitTest(0, top + 2), 11);
}

TEST_F(ListWndBaseTest, AnEmptyStripHasWidthOneAndAnswersNoItem) {
  strip.Load({{}}, 0);
  EXPECT_EQ(strip.GetTotalWidth(), 1);
  EXPECT_EQ(strip.HitTest(10, 10), 0);
  Repaint();  // no division by zero, nothing drawn
  EXPECT_EQ(Pixel(10, 15), RGB(0, 0, 0));
}

TEST_F(ListWndBaseTest, ContentShorterThanTheWindowRepeatsAcrossIt) {
  strip.widths = {40};  // one item of 50: repeated twelve times in 600
  strip.Load({{40}}, 0);
  Repaint();
  // Each period shows the same pixels: the item text in colour 21 on black.
  int inked = 0;
  for (int x = 0; x < 50; x++)
    for (int y = 0; y < 30; y++) {
      COLORREF c = Pixel(x, y);
      if (c != RGB(0, 0, 0)) ++inked;
      for (int period : {50, 250, 550}) ASSERT_EQ(Pixel(x + period, y), c) << x << "," << y << "+" << period;
    }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(strip.HitTest(555, 15), 1);
}

TEST_F(ListWndBaseTest, FirstTickLoadsFromTheRightEdgeAndLaterTicksStepAndRefill) {
  strip.SetActive(1);
  strip.StopTicks();
  strip.failLoad = TRUE;
  strip.RunTick();
  EXPECT_FALSE(strip.IsLoaded());  // tried again on the next tick
  strip.failLoad = FALSE;
  strip.RunTick();
  ASSERT_TRUE(strip.IsLoaded());
  EXPECT_EQ(strip.loads, 2);
  EXPECT_EQ(strip.GetListCount(), 1);
  EXPECT_EQ(strip.GetScrollOffset(), -600);
  EXPECT_EQ(strip.GetTotalWidth(), 180);
  for (int i = 0; i < 5; i++) strip.RunTick();
  EXPECT_EQ(strip.GetScrollOffset(), -590);  // step 2 at speed 3
  // Right edge at 0 - step: the next step crosses the content's end, so it refills first.
  strip.SetScroll(-601);
  strip.RunTick();
  EXPECT_EQ(strip.appends, 0);
  strip.SetScroll(-601 + 180);
  strip.RunTick();
  EXPECT_EQ(strip.appends, 1);
  EXPECT_EQ(strip.GetTotalWidth(), 360);
  // Stopped, paused, frozen: no motion.
  int at = strip.GetScrollOffset();
  strip.SetFrozen(TRUE);
  strip.RunTick();
  strip.SetFrozen(FALSE);
  strip.Pause(TRUE);
  EXPECT_TRUE(strip.IsPaused());
  strip.RunTick();
  strip.Pause(FALSE);
  strip.SetActive(0);
  strip.RunTick();
  EXPECT_EQ(strip.GetScrollOffset(), at);
}

TEST_F(ListWndBaseTest, ScrolledItemsAreDroppedFromTheFrontOnlyFromTenItems) {
  strip.widths = {30};
  strip.Load({{30, 30, 30, 30, 30, 30, 30, 30, 30}}, 130);
  strip.DropScrolledItems(strip.GetList(0));
  EXPECT_EQ(strip.GetList(0).GetSize(), 9);  // fewer than 10: kept
  strip.Load({{30, 30, 30, 30, 30, 30, 30, 30, 30, 30}}, 130);
  strip.DropScrolledItems(strip.GetList(0));
  EXPECT_EQ(strip.GetList(0).GetSize(), 7);  // three of 40 lie wholly left of 130
  EXPECT_EQ(strip.GetScrollOffset(), 10);
}

TEST_F(ListWndBaseTest, TenQueuedTicksRunOneTick) {
  strip.StopTicks();
  strip.Load({{30, 50, 70}}, 0);
  strip.SetActive(1);
  PumpMessages();
  for (int i = 0; i < 10; i++) strip.PostMessage(WM_MARQUEE_TICK);
  PumpMessages();
  EXPECT_EQ(strip.GetScrollOffset(), 2);
}

TEST_F(ListWndBaseTest, TicksPostedFromAnotherThreadWhilePaintingRunOnceAfterThePaint) {
  strip.StopTicks();
  PumpMessages();  // a tick the timer posted before it stopped runs now, not after the load
  strip.Load({{30, 50, 70}}, 0);
  strip.SetActive(1);
  PumpMessages();
  strip.paintEntered = ::CreateEventA(NULL, TRUE, FALSE, NULL);
  strip.paintGo = ::CreateEventA(NULL, TRUE, FALSE, NULL);
  HWND h = strip.m_hWnd;
  std::atomic<int> scrollSeen{-1};
  std::thread feeder([&] {
    // Posts while the window's thread is inside its paint, then lets it go on.
    ASSERT_EQ(::WaitForSingleObject(strip.paintEntered, 5000), WAIT_OBJECT_0);
    scrollSeen = strip.GetScrollOffset();
    for (int i = 0; i < 25; i++) ::PostMessageA(h, WM_MARQUEE_TICK, 0, 0);
    ::SetEvent(strip.paintGo);
  });
  Repaint();  // blocks in DrawBackground until the feeder has posted
  feeder.join();
  EXPECT_EQ(scrollSeen.load(), 0);  // no tick ran during the paint
  ::CloseHandle(strip.paintEntered);
  ::CloseHandle(strip.paintGo);
  strip.paintEntered = strip.paintGo = NULL;
  PumpMessages();
  EXPECT_EQ(strip.GetScrollOffset(), 2);
}

TEST_F(ListWndBaseTest, PointingAtAnItemStopsTheMotionAndLeavingResumesIt) {
  strip.StopTicks();
  strip.SetActive(1);
  strip.Load({{30, 50, 70}}, 0);
  int top = strip.GetTopOffset();
  Mouse(WM_MOUSEMOVE, 45, top + 2);
  EXPECT_EQ(strip.GetHoverCode(), 11);
  strip.RunTick();
  strip.RunTick();
  EXPECT_EQ(strip.GetScrollOffset(), 0);
  strip.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(strip.GetHoverCode(), 0);
  ::SetCursorPos(1000, 1000);  // away from the window
  strip.RunTick();
  EXPECT_EQ(strip.GetScrollOffset(), 2);
  // The cursor resting over an item (no mouse move) also stops it at the next tick.
  CPoint pt(45, top + 2);
  strip.ClientToScreen(&pt);
  ::SetCursorPos(pt.x, pt.y);
  strip.SetScroll(0);
  strip.RunTick();
  EXPECT_EQ(strip.GetHoverCode(), 11);
  EXPECT_EQ(strip.GetScrollOffset(), 0);
  ::SetCursorPos(1000, 1000);
}

TEST_F(ListWndBaseTest, DraggingKeepsEnteringContentInsideTheRightEdgeAndWrapsLoadedContent) {
  strip.StopTicks();
  strip.Load({{30, 50, 70}}, -500);
  int top = strip.GetTopOffset();
  Mouse(WM_LBUTTONDOWN, 300, top + 2, MK_LBUTTON);  // nothing under it at -500: a drag
  EXPECT_TRUE(strip.Dragging());
  Mouse(WM_MOUSEMOVE, 450, top + 2, MK_LBUTTON);
  EXPECT_EQ(strip.GetScrollOffset(), -600);  // -650 limited to -(client width)
  Mouse(WM_MOUSEMOVE, 250, top + 2, MK_LBUTTON);
  EXPECT_EQ(strip.GetScrollOffset(), -400);
  Mouse(WM_LBUTTONUP, 250, top + 2);
  EXPECT_FALSE(strip.Dragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);

  strip.SetScroll(10);
  Mouse(WM_LBUTTONDOWN, 25, top + 2, MK_LBUTTON);  // the first item's padding (content 35): background
  ASSERT_TRUE(strip.Dragging());
  Mouse(WM_MOUSEMOVE, 75, top + 2, MK_LBUTTON);
  EXPECT_EQ(strip.GetScrollOffset(), 140);  // (10 + 180 - 50) mod 180
  Mouse(WM_LBUTTONUP, 175, top + 2);        // the release moves by its own step too
  EXPECT_EQ(strip.GetScrollOffset(), 40);
  // A press on an item is no drag; moving off it clears the hover.
  Mouse(WM_LBUTTONDOWN, 5, top + 2, MK_LBUTTON);
  EXPECT_EQ(strip.Pressed(), 11);
  EXPECT_FALSE(strip.Dragging());
  Mouse(WM_MOUSEMOVE, 100, top + 2, MK_LBUTTON);  // over item 2
  EXPECT_EQ(strip.GetHoverCode(), 0);
  EXPECT_EQ(strip.GetScrollOffset(), 40);
  strip.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(strip.Pressed(), 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ListWndBaseTest, NarrowingKeepsTheEntryOffsetInsideTheNewWidthAndResetRestartsAtTheParentEdge) {
  strip.Load({{30, 50, 70}}, -550);
  strip.MoveWindow(0, 0, 300, 30);
  EXPECT_EQ(strip.GetScrollOffset(), -300);
  strip.Reset();
  EXPECT_EQ(strip.GetScrollOffset(), -600);  // the parent's client width
  EXPECT_EQ(strip.GetList(0).GetSize(), 0);
  EXPECT_EQ(strip.GetTotalWidth(), 1);
  EXPECT_TRUE(strip.IsLoaded());
}

TEST_F(ListWndBaseTest, ToolTipsDescribeTheMainPartAndAskTheItemForText) {
  zephtest::RegionResourceScope region;  // the text of a part without one is the region's
  strip.Load({{30, 50, 70}}, 20);
  int top = strip.GetTopOffset();
  TOOLINFO ti = {};
  ti.cbSize = sizeof(ti);
  EXPECT_EQ(strip.OnToolHitTest(CPoint(25, top + 2), &ti), 11);  // item 1 lies at 40 - 20
  EXPECT_EQ(ti.hwnd, strip.m_hWnd);
  EXPECT_EQ(ti.uId, 11u);
  EXPECT_EQ(CRect(ti.rect), CRect(20, top, 70, top + 12));
  EXPECT_EQ(strip.OnToolHitTest(CPoint(15, top + 2), nullptr), 0);

  CWnd tip;  // stands for the thread's tooltip control, the notification's sender
  ASSERT_TRUE(tip.CreateEx(0, NULL, "tip", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  TOOLTIPTEXTA tt = {};
  tt.hdr.hwndFrom = tip.m_hWnd;
  tt.hdr.idFrom = 11;
  tt.hdr.code = TTN_NEEDTEXTA;
  strip.SendMessage(WM_NOTIFY, 11, LPARAM(&tt));
  EXPECT_STREQ(tt.lpszText, "MarqueeItemName");
  TOOLTIPTEXTW tw = {};
  tw.hdr.hwndFrom = tip.m_hWnd;
  tw.hdr.idFrom = 12;  // another part kind
  tw.hdr.code = TTN_NEEDTEXTW;
  strip.SendMessage(WM_NOTIFY, 12, LPARAM(&tw));
  EXPECT_EQ(tw.hdr.idFrom, 2u);
  ASSERT_NE(tw.lpszText, nullptr);
  EXPECT_EQ(std::wstring(tw.lpszText), L"\u7121\u6b64 ToolTip");
  tip.DestroyWindow();
}

TEST_F(ListWndBaseTest, PixelsOfOneStripTextInColour21AndTheHoverUnderline) {
  strip.widths = {40, 40};
  strip.Load({{40, 40}}, -100);  // entering: the first item starts at x 100
  Repaint();
  int top = strip.GetTopOffset();
  COLORREF text = scheme.GetColor(21);
  EXPECT_EQ(Pixel(50, 15), RGB(0, 0, 0));  // left of the entering content
  int inked = 0;
  for (int x = 100; x < 140; x++)
    for (int y = top; y < top + 12; y++)
      if (Pixel(x, y) == text) ++inked;
  EXPECT_GT(inked, 4);
  for (int x = 100; x < 140; x++) EXPECT_EQ(Pixel(x, top + 12), RGB(0, 0, 0)) << x;
  Mouse(WM_MOUSEMOVE, 110, top + 2);
  ASSERT_EQ(strip.GetHoverCode(), 1);
  strip.UpdateWindow();
  for (int x = 100; x < 140; x++) EXPECT_EQ(Pixel(x, top + 12), text) << x;  // the underline
  EXPECT_EQ(Pixel(150, top + 12), RGB(0, 0, 0));
  zephtest::TempDir dir;
  EXPECT_TRUE(zwin::WriteWindowPng(parent.m_hWnd, dir.file("marquee.png").c_str()));

  // RenderTo paints the same picture into another context.
  CClientDC dc(&parent);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 600, 30));
  CBitmap* old = mem.SelectObject(&bmp);
  strip.RenderTo(&mem);
  int memInked = 0;
  for (int x = 90; x < 150; x++) {
    EXPECT_EQ(mem.GetPixel(x, top + 12), Pixel(x, top + 12)) << x;  // background and underline
    for (int y = 0; y < 30; y++)
      if (mem.GetPixel(x, y) == text) ++memInked;
  }
  EXPECT_GT(memInked, 4);
  EXPECT_EQ(mem.GetPixel(50, 15), RGB(0, 0, 0));
  EXPECT_FALSE(strip.IsFrozen());
  mem.SelectObject(old);
}

}  // namespace
