// The order queue window: made by its class name, its timer thread from the
// first show, suspended while hidden, the 1055 backlog drained at once, and a
// side settling a second after its rebuild; cells capped at 50 with "...";
// its placement and levels buttons, and the wait for a full quote after a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TickBAOrderQueueWnd.h"
#include "TickPaneFixture.h"

namespace {

// No members of its own: the tests work with the pane, the mode settings and the live market that
// the base fixture sets up.
class OrderQueueWndTest : public ticktest::TickPaneFixture {};

TEST_F(OrderQueueWndTest, TimerFollowsTheShowsAndSettlesDueSides) {
  Open("2330.TW", 1, 3);
  // The window is made through its run-time class name, so the class must stay registered under
  // exactly this string. CreateObject hands over ownership, which the unique_ptr takes.
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickBAOrderQueueWnd");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> object(cls->CreateObject());
  auto* wnd = dynamic_cast<CTickBAOrderQueueWnd*>(object.get());
  ASSERT_NE(wnd, nullptr);
  wnd->SetOwnerPane(&pane);
  ASSERT_TRUE(wnd->EnsureCreated(&pane, 40));
  EXPECT_FALSE(wnd->IsTimerRunning());  // not before the first show
  // A backlog of ticks is one check (no thread posts yet, so the queue is ours).
  for (int i = 0; i < 5; i++) wnd->PostMessage(CTickBAOrderQueueWnd::WM_QUEUE_TICK, 0, 0);
  // SendMessage calls the window procedure directly and takes nothing off the message queue. The
  // five posted ticks can therefore only be gone afterwards if the handler removed them itself.
  wnd->SendMessage(CTickBAOrderQueueWnd::WM_QUEUE_TICK, 0, 0);
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, wnd->m_hWnd, CTickBAOrderQueueWnd::WM_QUEUE_TICK,
                             CTickBAOrderQueueWnd::WM_QUEUE_TICK, PM_NOREMOVE));
  // The first show starts the timer thread, hiding suspends it, and a second show must bring it
  // back, so one show/hide pair would not be enough here.
  wnd->OnShowChild(TRUE);
  EXPECT_TRUE(wnd->IsTimerRunning());
  wnd->OnShowChild(FALSE);
  EXPECT_FALSE(wnd->IsTimerRunning());
  wnd->OnShowChild(TRUE);
  EXPECT_TRUE(wnd->IsTimerRunning());

  // A bid side rebuilt two seconds ago settles; the ask side, just rebuilt, waits.
  COrderQueueSide& bid = wnd->GetSide(CTickBAOrderQueueWnd::kBid);
  COrderQueueSide& ask = wnd->GetSide(CTickBAOrderQueueWnd::kAsk);
  // The bid side holds one cell that left and one that is new, so settling has to do both of its
  // jobs: drop the 5 and keep the 7 with its mark cleared.
  bid.cells = {{5, COrderQueueCell::kLeftFront, 0}, {7, COrderQueueCell::kNew, 0}};
  bid.bPending = TRUE;
  // 2000 ms is well past the one second a side waits, so a slow test run cannot change the
  // outcome. The ask side's age is about 0 ms and stays below it.
  bid.dwChangeTime = ::GetTickCount() - 2000;
  ask.cells = {{9, COrderQueueCell::kNew, 0}};
  ask.bPending = TRUE;
  ask.dwChangeTime = ::GetTickCount();
  wnd->SendMessage(CTickBAOrderQueueWnd::WM_QUEUE_TICK, 0, 0);
  // The test runs no message loop, so settle messages left in the queue are dispatched by hand
  // before the sides are looked at.
  while (::PeekMessage(&msg, wnd->m_hWnd, CTickBAOrderQueueWnd::WM_QUEUE_SETTLE,
                       CTickBAOrderQueueWnd::WM_QUEUE_SETTLE, PM_REMOVE))
    ::DispatchMessage(&msg);
  ASSERT_EQ(bid.cells.size(), 1u);
  EXPECT_EQ(bid.cells[0].m_nVolume, 7);
  EXPECT_EQ(bid.cells[0].m_nState, COrderQueueCell::kSettled);
  // The flag has to drop with the marks, or every later tick would find this side due again.
  EXPECT_FALSE(bid.bPending);
  EXPECT_TRUE(ask.bPending);
  EXPECT_EQ(ask.cells[0].m_nState, COrderQueueCell::kNew);

  wnd->DestroyWindow();  // stops and joins the thread
  EXPECT_FALSE(wnd->IsTimerRunning());
}

TEST_F(OrderQueueWndTest, ButtonsSwitchPlacementAndLevelsAndAReloadWaitsForTheFullQuote) {
  OpenLive("2330.TW", 1, 3);
  std::unique_ptr<CObject> object(CRuntimeClass::FromName("CTickBAOrderQueueWnd")->CreateObject());
  auto* wnd = dynamic_cast<CTickBAOrderQueueWnd*>(object.get());
  ASSERT_NE(wnd, nullptr);
  wnd->SetOwnerPane(&pane);
  ASSERT_TRUE(wnd->EnsureCreated(&pane, 40));
  CTickModeData* data = wnd->GetModeData();
  ASSERT_NE(data, nullptr);
  // The settings are written before OnShowChild because the show is what loads them into the
  // window. The values are the starting state the button cases below count on.
  data->SetBAVertical(FALSE);
  data->SetBAShow(TRUE);
  EXPECT_FALSE(wnd->GetPlacementButton().IsWindowVisible()) << "hidden until sized";
  wnd->SetWindowPos(nullptr, 0, 0, 400, 600, SWP_NOZORDER | SWP_SHOWWINDOW);
  wnd->OnShowChild(TRUE);  // the stored placement and levels
  EXPECT_FALSE(wnd->IsVertical());
  EXPECT_TRUE(wnd->IsShowingLevels());
  // 16 x 16 in the top-right corner, the second two pixels below the first.
  CRect r1, r2;
  wnd->GetPlacementButton().GetWindowRect(&r1);
  wnd->GetLevelsButton().GetWindowRect(&r2);
  wnd->ScreenToClient(&r1);
  wnd->ScreenToClient(&r2);
  // In a client 400 wide the left edge is 400 - 16 = 384. The second button starts at 16 + 2 = 18
  // and ends at 34.
  EXPECT_EQ(r1, CRect(384, 0, 400, 16));
  EXPECT_EQ(r2, CRect(384, 18, 400, 34));
  struct Case {
    // The rows build on each other: each gives the state after its click, starting from side by
    // side with levels shown. 8987 flips the placement and 8988 the levels, so four clicks lead
    // back to the start. Reordering or dropping a row changes what the later ones must expect.
    UINT button;
    BOOL vertical, levels;
  } cases[] = {{8987, TRUE, TRUE}, {8988, TRUE, FALSE}, {8987, FALSE, FALSE}, {8988, FALSE, TRUE}};
  const CRect client(0, 0, 400, 600);
  for (const Case& c : cases) {
    // The trace number packs the case: 8987 with both flags set reads 89873, the last digit being
    // vertical * 2 + levels.
    SCOPED_TRACE(c.button * 10 + c.vertical * 2 + c.levels);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    EXPECT_EQ(wnd->IsVertical(), c.vertical);
    EXPECT_EQ(wnd->IsShowingLevels(), c.levels);
    EXPECT_EQ(data->GetBAVertical(), c.vertical);
    EXPECT_EQ(data->GetBAShow(), c.levels);
    EXPECT_EQ(wnd->GetPlacementButton().GetCheck(), c.vertical ? 1 : 0);
    // This button works the other way round from the placement button: it is pressed while the
    // levels are hidden.
    EXPECT_EQ(wnd->GetLevelsButton().GetCheck(), c.levels ? 0 : 1);
    CRect bid, ask;
    // The client is halved along the placement's axis with the bid first: 600 high splits at 300
    // when vertical, 400 wide splits at 200 when side by side.
    wnd->GetSideAreas(client, &bid, &ask);
    EXPECT_EQ(bid, c.vertical ? CRect(0, 0, 400, 300) : CRect(0, 0, 200, 600));
    EXPECT_EQ(ask, c.vertical ? CRect(0, 300, 400, 600) : CRect(200, 0, 400, 600));
  }
  // Levels 2-10 of each side.
  struct Level {
    // The price fields are not one run: bid levels 2 and 5 are 18 and 21, but level 6 jumps to
    // 231. Levels 1 and 11 lie outside 2-10 and give 0, meaning no field.
    int side, level, price;
  } levels[] = {{CTickBAOrderQueueWnd::kBid, 2, 18}, {CTickBAOrderQueueWnd::kBid, 5, 21},
                {CTickBAOrderQueueWnd::kBid, 6, 231}, {CTickBAOrderQueueWnd::kBid, 10, 235},
                {CTickBAOrderQueueWnd::kAsk, 2, 28}, {CTickBAOrderQueueWnd::kAsk, 10, 245},
                {CTickBAOrderQueueWnd::kAsk, 1, 0}, {CTickBAOrderQueueWnd::kAsk, 11, 0}};
  for (const Level& l : levels) {
    EXPECT_EQ(CTickBAOrderQueueWnd::LevelPriceField(l.side, l.level), l.price) << l.side << " " << l.level;
    if (l.price) {
      // A level's volume field lies five above its price field, so bid level 2 has price 18 and
      // volume 23.
      EXPECT_EQ(CTickBAOrderQueueWnd::LevelVolumeField(l.side, l.level), l.price + 5);
    }
  }
  // A reload waits until the best prices and volumes are all there; the live symbol has them.
  wnd->OnReload();
  EXPECT_TRUE(wnd->IsWaitingFullQuote());
  std::vector<unsigned char> record(64, 0);
  memcpy(record.data(), "2330.TW", 7);
  // Both notices carry the same record, which names 2330.TW. Only the last argument differs, so it
  // is this flag and not the id in the record that ends the wait.
  wnd->OnVeltDataNotify(4, record.data(), FALSE);
  EXPECT_TRUE(wnd->IsWaitingFullQuote()) << "another symbol's notice";
  wnd->OnVeltDataNotify(4, record.data(), TRUE);
  EXPECT_FALSE(wnd->IsWaitingFullQuote());
  wnd->DestroyWindow();
}

TEST(OrderQueueCapTest, FiftyCellsThenMore) {
  struct Case {
    // Two things call for the "...": more cells than the cap (120 against 50), or a total beyond
    // the cells at hand (51 against 50). Exactly 50 of 50 needs none, and a total of 0 does not
    // count against 49 cells.
    int cells, total, shown;
    bool more;
  } cases[] = {{120, 0, 50, true}, {50, 51, 50, true}, {50, 50, 50, false}, {49, 0, 49, false}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    COrderQueueSide side;
    side.cells.resize(static_cast<size_t>(c.cells));
    side.nTotalCount = c.total;
    BOOL more = FALSE;
    EXPECT_EQ(CTickBAOrderQueueWnd::VisibleCells(side, &more), c.shown) << c.cells;
    EXPECT_EQ(more != FALSE, c.more) << c.cells << "/" << c.total;
  }
  // The limit is inclusive: 500 is already bold.
  EXPECT_TRUE(CTickBAOrderQueueWnd::IsBoldVolume(500));
  EXPECT_FALSE(CTickBAOrderQueueWnd::IsBoldVolume(499));
}

}  // namespace

namespace {

TEST(OrderQueueLayoutTest, RowHeightsVisibleAndNeededRows) {
  int t = 0, i = 0, r = 0;
  CTickBAOrderQueueWnd::RowHeights(10, t, i, r);
  EXPECT_EQ(std::vector<int>({t, i, r}), std::vector<int>({21, 27, 22}));
  CTickBAOrderQueueWnd::RowHeights(24, t, i, r);
  EXPECT_EQ(std::vector<int>({t, i, r}), std::vector<int>({30, 30, 30}));
  struct Visible {
    // The two heights of 21 and 27 come off first, then the rest is divided by 22. At 91 the
    // remaining 43 pixels are one short of two rows and still count as 2, while 252 pixels, 11
    // rows and 10 over, count as 11. Heights too small for a row, even negative ones, give 0.
    BOOL enable;
    int height, rows;
  } visible[] = {{TRUE, 300, 11},  // 300 - 21 - 27 = 252 px of 22-pixel rows
                 {TRUE, 92, 2},   {TRUE, 91, 2}, {TRUE, 70, 1}, {TRUE, 48, 0}, {TRUE, 10, 0},
                 {TRUE, -5, 0},   {FALSE, 300, 0}};
  for (const Visible& v : visible)
    EXPECT_EQ(CTickBAOrderQueueWnd::CalcVisibleRows(v.enable, v.height, 21, 27, 22), v.rows) << v.height;
  struct Needed {
    // With levels, 10 cells in 4 columns take 3 rows and price levels 2-10 add nine, making 12.
    // Without levels, 48 cells fill 12 rows exactly and the 49th opens a 13th. A width of 60 and
    // an empty list both need 0 rows.
    int cells, width, text;
    BOOL levels;
    int rows;
  } needed[] = {{120, 216, 40, FALSE, 13},  // 50 cells and "..." in 4 columns
                {50, 216, 40, FALSE, 13},   {49, 216, 40, FALSE, 13}, {48, 216, 40, FALSE, 12},
                {10, 216, 40, TRUE, 12},    {10, 60, 40, FALSE, 0},   {0, 216, 40, FALSE, 0}};
  for (const Needed& n : needed)
    EXPECT_EQ(CTickBAOrderQueueWnd::NeededRows(n.cells, n.width, n.text, n.levels), n.rows) << n.cells << "/" << n.width;
}

TEST(OrderQueueLayoutTest, ScrollPositionsByReasonAndScrollCodes) {
  auto info = [](int pos, int max, int page) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    si.nPos = pos;
    si.nMax = max;
    si.nPage = static_cast<UINT>(page);
    return si;
  };
  struct Case {
    // The last start position is max - page + 1: the old bar of 20 and 10 ends at 11, the new one
    // of 30 and 10 at 21. A bar standing at its end follows the new end; one in the middle keeps
    // its row.
    int reason;
    SCROLLINFO old;
    int needed, visible, pos;
  } cases[] = {
      {1, info(5, 20, 10), 30, 10, 0},  // a new symbol starts at the top
      {5, info(5, 20, 10), 30, 10, 0},
      {3, info(5, 20, 10), 30, 10, 5},  // in the middle: stays
      {3, info(11, 20, 10), 30, 10, 21},  // at the end: to the new end
      {4, info(25, 30, 10), 20, 10, 11},  // beyond the last start: pulled back
      {2, info(0, 0, 0), 30, 10, 0},   // no bar yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickBAOrderQueueWnd::RangePosition(c.reason, c.old, c.needed, c.visible), c.pos) << c.reason;
  SCROLLINFO si = info(5, 30, 10);
  si.nTrackPos = 17;
  // From 5 with a page of 10, a page step is 9, leaving one row in common: down gives 14, up gives
  // -4 and is held at 0. Tracking takes the thumb's own position, and the end of scrolling moves
  // nothing.
  const std::pair<UINT, int> codes[] = {{SB_LINEUP, 4},   {SB_LINEDOWN, 6},     {SB_PAGEUP, 0},
                                        {SB_PAGEDOWN, 14}, {SB_THUMBTRACK, 17}, {SB_ENDSCROLL, 5}};
  for (const auto& [code, pos] : codes) EXPECT_EQ(CVSContainer::NextPosition(code, si.nTrackPos, si), pos) << code;
  si.nPos = 20;
  EXPECT_EQ(CVSContainer::NextPosition(SB_PAGEDOWN, 0, si), 21) << "held at max - page + 1";
}

TEST(OrderQueueLayoutTest, TheCalloutSitsLeftOfItsCellUnlessTheAreaEdgeIsNear) {
  POINT pts[6];
  CRect body;
  CTickBAOrderQueueWnd::CalloutPoints(CPoint(100, 50), CSize(30, 12), 0, pts, body);
  EXPECT_EQ(body, CRect(65, 27, 104, 46));  // anchor - text - 5 to anchor + 4, 11 + text above to 4 above
  EXPECT_EQ(pts[3].x, 100);
  EXPECT_EQ(pts[3].y, 50);
  // To the left the body would begin at 20 - 30 - 5 = -15, before the area's edge at 0. It is
  // mirrored instead, from 20 - 4 = 16 to 20 + 30 + 5 = 55, and the tip becomes point 4 instead of
  // point 3.
  CTickBAOrderQueueWnd::CalloutPoints(CPoint(20, 50), CSize(30, 12), 0, pts, body);
  EXPECT_EQ(body, CRect(16, 27, 55, 46));  // no room on the left: to the right
  EXPECT_EQ(pts[4].x, 20);
  EXPECT_EQ(pts[4].y, 50);
}

class OrderQueueScrollTest : public ticktest::TickPaneFixture {
 protected:
  // Returns a pointer that the fixture's object keeps owning, or null when a step fails, so
  // callers assert on it first. A further call replaces the object and ends the earlier pointer's
  // life.
  CTickBAOrderQueueWnd* Make(int layout, int cx = 400, int cy = 600) {
    pane.data.SetBAVertical(TRUE);  // the cases start vertical and without the price levels
    pane.data.SetBAShow(FALSE);
    Open("2330.TW", layout, 3);
    object.reset(CRuntimeClass::FromName("CTickBAOrderQueueWnd")->CreateObject());
    auto* wnd = dynamic_cast<CTickBAOrderQueueWnd*>(object.get());
    if (!wnd) return nullptr;
    wnd->SetOwnerPane(&pane);
    if (!wnd->EnsureCreated(&pane, 40)) return nullptr;
    wnd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    wnd->OnShowChild(TRUE);
    return wnd;
  }
  // Writes the cells straight into the side, past any rebuild, so the bars know nothing of them
  // until UpdateScrollRanges is called.
  static void Fill(CTickBAOrderQueueWnd* wnd, int side, int n) {
    COrderQueueSide& s = wnd->GetSide(side);
    s.cells.assign(static_cast<size_t>(n), COrderQueueCell{});
    for (int i = 0; i < n; i++) s.cells[static_cast<size_t>(i)].m_nVolume = 100 + i;
  }
  static SCROLLINFO Info(CVSContainer& c) {
    SCROLLINFO si{};
    c.GetBarInfo(si);
    return si;
  }
  std::unique_ptr<CObject> object;
};

TEST_F(OrderQueueScrollTest, EachSideScrollsItsGridAndSideBySideOneBarServesBoth) {
  auto* wnd = Make(1, 200, 400);
  ASSERT_TRUE(wnd);
  if (!wnd->IsVertical()) wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  ASSERT_TRUE(wnd->IsVertical());
  Fill(wnd, CTickBAOrderQueueWnd::kBid, 120);
  Fill(wnd, CTickBAOrderQueueWnd::kAsk, 3);
  wnd->UpdateScrollRanges(CTickBAOrderQueueWnd::kReasonSymbol);
  CVSContainer& bid = wnd->GetScroll(CTickBAOrderQueueWnd::kBid);
  CVSContainer& ask = wnd->GetScroll(CTickBAOrderQueueWnd::kAsk);
  ASSERT_TRUE(bid.IsWindowVisible()) << "120 orders do not fit half of 400 pixels";
  EXPECT_FALSE(ask.IsWindowVisible()) << "three orders fit";
  const SCROLLINFO si = Info(bid);
  EXPECT_GT(si.nMax, static_cast<int>(si.nPage));
  EXPECT_EQ(si.nPos, 0);
  // The bar runs in the bid side's right 16 pixels, below its title row.
  CRect rc;
  bid.GetWindowRect(&rc);
  wnd->ScreenToClient(&rc);
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.Width(), 16);
  EXPECT_LE(rc.bottom, 200);
  // A change callout shows over a changed cell: its body adds fill colour (404) to the grid.
  auto fill = [&] {
    wnd->Invalidate(FALSE);
    wnd->UpdateWindow();
    CClientDC dc(wnd);
    int n = 0;
    // Counting stops at x = 184 to leave out the 16-pixel bar, and at y = 200, the end of the bid
    // half.
    for (int x = 0; x < 184; x++)
      for (int y = 0; y < 200; y++) n += dc.GetPixel(x, y) == scheme.GetColor(404);
    return n;
  };
  const int before = fill();
  wnd->GetSide(CTickBAOrderQueueWnd::kBid).cells[5] = {90, COrderQueueCell::kChanged, 10};
  EXPECT_GT(fill(), before + 100);
  // Side by side the ask bar alone scrolls both; Page Down moves it wherever the mouse is.
  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8987, BN_CLICKED), 0);
  ASSERT_FALSE(wnd->IsVertical());
  EXPECT_FALSE(bid.IsWindowVisible());
  ASSERT_TRUE(ask.IsWindowVisible()) << "the ask bar takes the bid side's rows";
  EXPECT_EQ(Info(ask).nPos, 0);
  wnd->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  const SCROLLINFO shared = Info(ask);
  // Page Down from 0 moves by page - 1 but not past the last start. With a page of 10 and a max of
  // 30 that would be min(9, 21) = 9.
  EXPECT_EQ(shared.nPos, std::min(static_cast<int>(shared.nPage) - 1, shared.nMax - static_cast<int>(shared.nPage) + 1));
  EXPECT_GT(shared.nPos, 0);
  EXPECT_EQ(wnd->GetScrollPosition(CTickBAOrderQueueWnd::kBid), Info(ask).nPos);
  // The tips follow the toggles.
  EXPECT_EQ(wnd->GetToolTip().GetWindowToolText(&wnd->GetPlacementButton()), LoadTickText(62632));
  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(8988, BN_CLICKED), 0);
  EXPECT_EQ(wnd->GetToolTip().GetWindowToolText(&wnd->GetLevelsButton()),
            LoadTickText(wnd->IsShowingLevels() ? 62633 : 62634));
  // Minimised, the bars are hidden and cleared.
  wnd->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_FALSE(ask.IsWindowVisible());
  EXPECT_EQ(Info(ask).nMax, 0);
  wnd->DestroyWindow();
}

TEST_F(OrderQueueScrollTest, LayoutsThreeAndFourLeaveTheTimeStripFree) {
  for (int layout : {1, 4}) {
    SCOPED_TRACE(layout);
    // The second round needs a fresh pane, since Make opens the symbol again in the other layout.
    if (pane.m_hWnd) pane.DestroyWindow();
    auto* wnd = Make(layout);
    ASSERT_TRUE(wnd);
    const CRect client(0, 0, 400, 600);
    CRect bid, ask;
    wnd->GetSideAreas(client, &bid, &ask);
    if (layout == 1) {
      EXPECT_EQ(ask.bottom, 600);
    } else {
      // The strip's height is only bounded, to more than 3 and less than 60 pixels, rather than
      // fixed to one number.
      EXPECT_LT(ask.bottom, 600 - 3);
      EXPECT_GT(ask.bottom, 600 - 60);
      EXPECT_EQ(bid.bottom, ask.top);
      // The halving rounds down, so an odd pixel goes to the ask side: 577 pixels split into 288
      // for the bid and 289 for the ask.
      EXPECT_EQ(bid.Height(), (ask.bottom - bid.top) / 2);
    }
    wnd->DestroyWindow();
  }
}

}  // namespace
