// The shortcut bar and the task panel on the headless display: which items
// get rows and which boxes, the owner refusing a selection, the shown window,
// and the task panel's layout, single selection and hit tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPShortcutBar.h>
#include <XTPTaskPanel.h>

#include <utility>
#include <vector>

#include "TempDir.h"

namespace {

// Records the toolkit's notifications; answers nonzero to a selection change
// while refusing.
class Owner : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> heard;
  bool refuse = false;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == XTPWM_SHORTCUTBAR_NOTIFY || msg == XTPWM_TASKPANEL_NOTIFY) {
      heard.push_back({wp, lp});
      return refuse && wp == XTP_SBN_SELECTION_CHANGING ? 1 : 0;
    }
    return CWnd::WindowProc(msg, wp, lp);
  }
};

class ShortcutBarTaskPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, NULL, NULL));
  }
  void TearDown() override { m_owner.DestroyWindow(); }
  static void Press(CWnd& w, UINT msg, const CRect& rc) {
    w.SendMessage(msg, 0, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  Owner m_owner;
};

TEST_F(ShortcutBarTaskPanelTest, RowsBoxesAndTheSelectedItemsWindow) {
  CXTPShortcutBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &m_owner, 5));
  bar.SetTheme(xtpShortcutThemeOffice2007);
  bar.ShowExpandButton(FALSE);
  CWnd a, b;
  ASSERT_TRUE(a.Create(NULL, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &bar, 1));
  ASSERT_TRUE(b.Create(NULL, "b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), &bar, 2));
  CXTPShortcutBarItem* p1 = bar.AddItem(10, &a);
  CXTPShortcutBarItem* p2 = bar.AddItem(11, &b);
  CXTPShortcutBarItem* p3 = bar.AddItem(12);
  const int h = bar.GetPaintManager()->GetItemHeight();

  // Every item a row; then two rows and a box in the expand area.
  EXPECT_FALSE(bar.IsExpandAreaShown());
  EXPECT_EQ(p3->GetItemRect(), CRect(0, 300 - h, 200, 300));
  bar.SetExpandedLinesCount(2);
  EXPECT_TRUE(bar.IsExpandAreaShown());
  EXPECT_TRUE(p1->IsExpanded() && p2->IsExpanded());
  EXPECT_FALSE(p3->IsExpanded());
  EXPECT_EQ(p2->GetItemRect(), CRect(0, 300 - 2 * h, 200, 300 - h));
  EXPECT_EQ(p3->GetItemRect().top, 300 - h);
  EXPECT_EQ(bar.GetClientPaneRect(), CRect(0, 0, 200, 300 - 3 * h));
  p3->SetVisible(FALSE);
  EXPECT_FALSE(bar.IsExpandAreaShown());
  EXPECT_EQ(bar.HitTest(CPoint(5, 299)), p2);

  // A click selects and tells the owner before and after; a refused one keeps the selection.
  Press(bar, WM_LBUTTONDOWN, p1->GetItemRect());
  ASSERT_EQ(m_owner.heard.size(), 2u);
  EXPECT_EQ(m_owner.heard[0], std::make_pair((WPARAM)XTP_SBN_SELECTION_CHANGING, (LPARAM)p1));
  EXPECT_EQ(m_owner.heard[1], std::make_pair((WPARAM)XTP_SBN_SELECTION_CHANGED, (LPARAM)p1));
  EXPECT_TRUE(a.IsWindowVisible());
  EXPECT_FALSE(b.IsWindowVisible());
  CRect rc;
  a.GetWindowRect(&rc);
  bar.ScreenToClient(&rc);
  EXPECT_EQ(rc, bar.GetClientPaneRect());
  m_owner.refuse = true;
  Press(bar, WM_LBUTTONDOWN, p2->GetItemRect());
  EXPECT_EQ(bar.GetSelectedItem(), p1);
  EXPECT_EQ(m_owner.heard.size(), 3u);
  // A right click tells the point, signed.
  bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(-3, 40));
  EXPECT_EQ(m_owner.heard.back(), std::make_pair((WPARAM)XTP_SBN_RCLICK, (LPARAM)MAKELPARAM(-3, 40)));
  a.DestroyWindow();
  b.DestroyWindow();
}

TEST_F(ShortcutBarTaskPanelTest, TheTaskPanelSelectsOneItemPerGroupAndSkipsFoldedGroups) {
  CXTPTaskPanel panel;
  ASSERT_TRUE(panel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &m_owner, 6));
  panel.SetTheme(xtpTaskPanelThemeShortcutBarOffice2007);
  panel.SetMargins(2, 2, 2, 2, 10);
  CXTPTaskPanelGroup* g1 = panel.AddGroup(1);
  CXTPTaskPanelGroupItem* i0 = g1->AddLinkItem(0);
  CXTPTaskPanelGroupItem* i1 = g1->AddLinkItem(1);
  CXTPTaskPanelGroup* g2 = panel.AddGroup(2);
  CXTPTaskPanelGroupItem* j0 = g2->AddLinkItem(0);
  const CXTPTaskPanelPaintManager& pm = *panel.GetPaintManager();
  const int itemH = pm.m_nItemTextHeight + pm.m_rcItemInnerMargins.top + pm.m_rcItemInnerMargins.bottom;

  EXPECT_EQ(g1->GetCaptionRect(), CRect(2, 2, 198, 2 + pm.m_nCaptionHeight));
  EXPECT_EQ(i0->GetItemRect().top, 2 + pm.m_nCaptionHeight + pm.m_rcGroupInnerMargins.top + pm.m_rcItemOuterMargins.top);
  EXPECT_EQ(i0->GetItemRect().Height(), itemH);
  EXPECT_GT(g2->GetCaptionRect().top, i1->GetItemRect().bottom + 9) << "groups 10 apart";

  i0->SetItemSelected(TRUE);
  Press(panel, WM_LBUTTONUP, i1->GetItemRect());
  EXPECT_FALSE(i0->IsItemSelected());
  EXPECT_TRUE(i1->IsItemSelected());
  EXPECT_EQ(g1->GetSelectedItem(), i1);
  EXPECT_EQ(panel.GetFocusedItem(), i1);
  ASSERT_EQ(m_owner.heard.size(), 1u);
  EXPECT_EQ(m_owner.heard[0], std::make_pair((WPARAM)XTP_TPN_CLICK, (LPARAM)i1));

  // A folded group's items are not hit; a click between items is nothing.
  const CRect rcJ = j0->GetItemRect();
  g2->SetExpanded(FALSE);
  panel.Reposition();
  EXPECT_EQ(panel.HitTestItem(rcJ.CenterPoint()), nullptr);
  Press(panel, WM_LBUTTONUP, CRect(0, 299, 1, 300));
  EXPECT_EQ(m_owner.heard.size(), 1u);

  panel.RemoveAllGroups();
  EXPECT_EQ(panel.GetGroupCount(), 0);
  EXPECT_EQ(panel.GetFocusedItem(), nullptr);
}

}  // namespace
