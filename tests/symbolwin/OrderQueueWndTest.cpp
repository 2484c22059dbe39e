// The order queue window: made by its class name, its timer thread from the
// first show, suspended while hidden, the 1055 backlog drained at once, and a
// side settling a second after its rebuild; cells capped at 50 with "...".
#include <gtest/gtest.h>

#include <memory>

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
