// The order queue window: made by its class name, its timer thread from the
// first show, suspended while hidden, the 1055 backlog drained at once, and a
// side settling a second after its rebuild; cells capped at 50 with "...";
// its placement and levels buttons, and the wait for a full quote after a reload.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TickBAOrderQueueWnd.h"
#include "TickPaneFixture.h"

namespace {

class OrderQueueWndTest : public ticktest::TickPaneFixture {};

TEST_F(OrderQueueWndTest, TimerFollowsTheShowsAndSettlesDueSides) {
  Open("2330.TW", 1, 3);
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
  wnd->SendMessage(CTickBAOrderQueueWnd::WM_QUEUE_TICK, 0, 0);
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, wnd->m_hWnd, CTickBAOrderQueueWnd::WM_QUEUE_TICK,
                             CTickBAOrderQueueWnd::WM_QUEUE_TICK, PM_NOREMOVE));
  wnd->OnShowChild(TRUE);
  EXPECT_TRUE(wnd->IsTimerRunning());
  wnd->OnShowChild(FALSE);
  EXPECT_FALSE(wnd->IsTimerRunning());
  wnd->OnShowChild(TRUE);
  EXPECT_TRUE(wnd->IsTimerRunning());

  // A bid side rebuilt two seconds ago settles; the ask side, just rebuilt, waits.
  COrderQueueSide& bid = wnd->GetSide(CTickBAOrderQueueWnd::kBid);
  COrderQueueSide& ask = wnd->GetSide(CTickBAOrderQueueWnd::kAsk);
  bid.cells = {{5, COrderQueueCell::kLeftFront, 0}, {7, COrderQueueCell::kNew, 0}};
  bid.bPending = TRUE;
  bid.dwChangeTime = ::GetTickCount() - 2000;
  ask.cells = {{9, COrderQueueCell::kNew, 0}};
  ask.bPending = TRUE;
  ask.dwChangeTime = ::GetTickCount();
  wnd->SendMessage(CTickBAOrderQueueWnd::WM_QUEUE_TICK, 0, 0);
  while (::PeekMessage(&msg, wnd->m_hWnd, CTickBAOrderQueueWnd::WM_QUEUE_SETTLE,
                       CTickBAOrderQueueWnd::WM_QUEUE_SETTLE, PM_REMOVE))
    ::DispatchMessage(&msg);
  ASSERT_EQ(bid.cells.size(), 1u);
  EXPECT_EQ(bid.cells[0].m_nVolume, 7);
  EXPECT_EQ(bid.cells[0].m_nState, COrderQueueCell::kSettled);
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
  EXPECT_EQ(r1, CRect(384, 0, 400, 16));
  EXPECT_EQ(r2, CRect(384, 18, 400, 34));
  struct Case {
    UINT button;
    BOOL vertical, levels;
  } cases[] = {{8987, TRUE, TRUE}, {8988, TRUE, FALSE}, {8987, FALSE, FALSE}, {8988, FALSE, TRUE}};
  const CRect client(0, 0, 400, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button * 10 + c.vertical * 2 + c.levels);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    EXPECT_EQ(wnd->IsVertical(), c.vertical);
    EXPECT_EQ(wnd->IsShowingLevels(), c.levels);
    EXPECT_EQ(data->GetBAVertical(), c.vertical);
    EXPECT_EQ(data->GetBAShow(), c.levels);
    EXPECT_EQ(wnd->GetPlacementButton().GetCheck(), c.vertical ? 1 : 0);
    EXPECT_EQ(wnd->GetLevelsButton().GetCheck(), c.levels ? 0 : 1);
    CRect bid, ask;
    wnd->GetSideAreas(client, &bid, &ask);
    EXPECT_EQ(bid, c.vertical ? CRect(0, 0, 400, 300) : CRect(0, 0, 200, 600));
    EXPECT_EQ(ask, c.vertical ? CRect(0, 300, 400, 600) : CRect(200, 0, 400, 600));
  }
  // Levels 2-10 of each side.
  struct Level {
    int side, level, price;
  } levels[] = {{CTickBAOrderQueueWnd::kBid, 2, 18}, {CTickBAOrderQueueWnd::kBid, 5, 21},
                {CTickBAOrderQueueWnd::kBid, 6, 231}, {CTickBAOrderQueueWnd::kBid, 10, 235},
                {CTickBAOrderQueueWnd::kAsk, 2, 28}, {CTickBAOrderQueueWnd::kAsk, 10, 245},
                {CTickBAOrderQueueWnd::kAsk, 1, 0}, {CTickBAOrderQueueWnd::kAsk, 11, 0}};
  for (const Level& l : levels) {
    EXPECT_EQ(CTickBAOrderQueueWnd::LevelPriceField(l.side, l.level), l.price) << l.side << " " << l.level;
    if (l.price) {
      EXPECT_EQ(CTickBAOrderQueueWnd::LevelVolumeField(l.side, l.level), l.price + 5);
    }
  }
  // A reload waits until the best prices and volumes are all there; the live symbol has them.
  wnd->OnReload();
  EXPECT_TRUE(wnd->IsWaitingFullQuote());
  std::vector<unsigned char> record(64, 0);
  memcpy(record.data(), "2330.TW", 7);
  wnd->OnVeltDataNotify(4, record.data(), FALSE);
  EXPECT_TRUE(wnd->IsWaitingFullQuote()) << "another symbol's notice";
  wnd->OnVeltDataNotify(4, record.data(), TRUE);
  EXPECT_FALSE(wnd->IsWaitingFullQuote());
  wnd->DestroyWindow();
}

TEST(OrderQueueCapTest, FiftyCellsThenMore) {
  struct Case {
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
  EXPECT_TRUE(CTickBAOrderQueueWnd::IsBoldVolume(500));
  EXPECT_FALSE(CTickBAOrderQueueWnd::IsBoldVolume(499));
}

}  // namespace
