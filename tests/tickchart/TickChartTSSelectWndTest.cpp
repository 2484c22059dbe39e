// The chart's selector panel in a single-symbol pane: the first choice of
// each group checked at creation, a click posting its group's message with
// the index, and the rows the controls need for the panel's width.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../symbolwin/TickPaneFixture.h"
#include "TickChartTSSelectWnd.h"

namespace {

using Panel = CTickChartTSSelectWnd;

class TickChartTSSelectWndTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    if (panel.m_hWnd) panel.DestroyWindow();
    if (sink.m_hWnd) sink.DestroyWindow();
    TickPaneFixture::TearDown();
  }
  void Make(int cx, int cy) {
    Open("2330.TW", 1, 1);
    ASSERT_TRUE(panel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &pane, 9001));
    ASSERT_TRUE(sink.CreateEx(0, AfxRegisterWndClass(0), "sink", WS_POPUP, 0, 0, 1, 1, NULL, NULL));
    panel.SetNotifyWnd(sink.m_hWnd);
  }
  // The group messages waiting for the sink: (message, index).
  std::vector<std::pair<UINT, int>> Posted() {
    std::vector<std::pair<UINT, int>> out;
    MSG m;
    while (::PeekMessageA(&m, sink.m_hWnd, Panel::kMsgFirstGroup, Panel::kMsgSecondGroup, PM_REMOVE))
      out.emplace_back(m.message, static_cast<int>(m.wParam));
    return out;
  }
  Panel panel;
  CWnd sink;
};

TEST_F(TickChartTSSelectWndTest, TheFirstChoicesStartCheckedAndAClickPostsItsIndex) {
  Make(600, 80);
  auto* first = static_cast<CButton*>(panel.GetDlgItem(Panel::kFirstChoice1));
  auto* second = static_cast<CButton*>(panel.GetDlgItem(Panel::kFirstChoice2));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->GetCheck(), BST_CHECKED);
  EXPECT_EQ(second->GetCheck(), BST_CHECKED);
  EXPECT_FALSE(panel.GetText(0).IsEmpty());
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(Panel::kFirstChoice1 + 2, BN_CLICKED), 0);
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(Panel::kFirstChoice2 + 1, BN_CLICKED), 0);
  EXPECT_EQ(Posted(), (std::vector<std::pair<UINT, int>>{{2048, 2}, {2049, 1}}));
  EXPECT_EQ(panel.GetChoice(0), 2);
  EXPECT_EQ(panel.GetChoice(1), 1);
  // Without a notify window the choice is only kept.
  panel.SetNotifyWnd(NULL);
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(Panel::kFirstChoice1 + 5, BN_CLICKED), 0);
  EXPECT_EQ(panel.GetChoice(0), 5);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(TickChartTSSelectWndTest, TheRowsFollowThePanelsWidth) {
  Make(2000, 60);
  EXPECT_EQ(panel.CountRows(), 1) << "all eleven in one row";
  panel.MoveWindow(0, 0, 40, 400);
  EXPECT_EQ(panel.CountRows(), Panel::kOnePerRow) << "narrower than the widest: one a row";
  // One a row: each control below the one before.
  CRect a, b;
  panel.GetDlgItem(Panel::kCaption1)->GetWindowRect(&a);
  panel.GetDlgItem(Panel::kFirstChoice1)->GetWindowRect(&b);
  EXPECT_GT(b.top, a.top);
  // A zero size moves nothing.
  panel.MoveWindow(0, 0, 0, 0);
  CRect c;
  panel.GetDlgItem(Panel::kFirstChoice1)->GetWindowRect(&c);
  EXPECT_EQ(c.Size(), b.Size());
}

}  // namespace
