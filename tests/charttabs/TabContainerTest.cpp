// The tab container on a single-symbol pane: children made from their
// classes on first need, one shown at a time above a 20-pixel strip, the
// strip's choice switching them, notifications only to the shown one, and
// everything dropped when the container gets too low for its strip.
#include <gtest/gtest.h>

#include "../symbolwin/TickPaneFixture.h"
#include "TabContainerWnd.h"

namespace {

// A child that counts what reaches it.
class CCountingChild : public CTickChildWnd {
  // The container is given only the CRuntimeClass of a child, so the class needs dynamic creation
  // for RUNTIME_CLASS to yield one that can make objects.
  DECLARE_DYNCREATE(CCountingChild)

 public:
  // The three overrides only count and do not call the base, so a counter moves by exactly one for
  // each call that reaches the child.
  void OnVeltDataNotify(int, const void*, BOOL) override { notifies++; }
  void OnSymbolChange() override { symbolChanges++; }
  void OnReload() override { reloads++; }
  int notifies = 0, symbolChanges = 0, reloads = 0, moduleMessages = 0;

 protected:
  // Counted apart from the virtual calls because it arrives as a window message through the
  // message map, so a child without a window cannot receive it.
  afx_msg LRESULT OnModule(WPARAM, LPARAM) {
    moduleMessages++;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CCountingChild, CTickChildWnd)
BEGIN_MESSAGE_MAP(CCountingChild, CTickChildWnd)
  ON_MESSAGE(CTabContainerWnd::kMsgModule, OnModule)
END_MESSAGE_MAP()

class TabContainerTest : public ticktest::TickPaneFixture {
 protected:
  // The base fixture comes first because the pane must be there to own the box. Classes, titles
  // and owner are all set before a test calls Make, since creating and sizing the box is what
  // builds the tabs from them.
  void SetUp() override {
    TickPaneFixture::SetUp();
    Open("2330.TW", 0, 2);
    CRuntimeClass* classes[CTabContainerWnd::kTabs] = {RUNTIME_CLASS(CCountingChild), RUNTIME_CLASS(CCountingChild),
                                                       nullptr, nullptr};
    const int titles[CTabContainerWnd::kTabs] = {39051, 39052, -1, -1};
    box.SetTabClasses(classes);
    box.SetTabTitles(titles);
    box.SetOwnerPane(&pane);
  }
  // The box is a child of the fixture's pane, so it goes first, while its parent still stands.
  void TearDown() override {
    if (box.m_hWnd) box.DestroyWindow();
    TickPaneFixture::TearDown();
  }
  // Can be called again on a box that already exists: EnsureCreated then has to succeed once more,
  // and the move gives the new size. The tests use this to shrink and regrow one container.
  void Make(int cx, int cy) {
    ASSERT_TRUE(box.EnsureCreated(&pane, 20));
    box.MoveWindow(0, 0, cx, cy);
  }
  // Null both when the slot holds no child and when the child is of another class.
  CCountingChild* Tab(int i) { return dynamic_cast<CCountingChild*>(box.GetTabChild(i)); }
  // Goes through screen coordinates, so the result is relative to the box's client area wherever
  // the pane lies.
  CRect RectIn(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    box.ScreenToClient(&rc);
    return rc;
  }
  CTabContainerWnd box;
};

TEST_F(TabContainerTest, TheFirstTabShowsAboveTheStrip) {
  Make(300, 100);
  ASSERT_TRUE(box.HasTabSpace());
  CTabStripCtrl& strip = box.GetTabStrip();
  ASSERT_NE(strip.m_hWnd, nullptr);
  EXPECT_EQ(strip.GetDlgCtrlID(), 9115);
  ASSERT_EQ(strip.GetItemCount(), 2) << "a negative caption id gives no tab";
  CString caption;
  caption.LoadString(39051);
  EXPECT_EQ(strip.GetItemText(0), caption);
  EXPECT_EQ(strip.GetCurSel(), 0) << "the strip names the shown tab";
  // In a box of 300 by 100 one pixel stays free at each edge: the strip ends at 99 and starts 20
  // higher, at 79, and the child fills 1 to 79 above it.
  EXPECT_EQ(RectIn(strip), CRect(1, 79, 299, 99));
  ASSERT_NE(Tab(0), nullptr);
  ASSERT_NE(Tab(0)->m_hWnd, nullptr);
  EXPECT_TRUE(Tab(0)->IsWindowVisible());
  EXPECT_EQ(RectIn(*Tab(0)), CRect(1, 1, 299, 79));
  ASSERT_NE(Tab(1), nullptr) << "objects are made for every class";
  EXPECT_EQ(Tab(1)->m_hWnd, nullptr) << "a hidden tab's window waits until it is chosen";
  EXPECT_EQ(box.GetTabChild(2), nullptr);
  EXPECT_EQ(Tab(0)->GetOwnerPane(), &pane);
  EXPECT_EQ(box.GetToolChild(), nullptr) << "no chart module among the tabs";
}

TEST_F(TabContainerTest, ChoosingATabSwitchesTheChildAndItsNotifications) {
  Make(300, 100);
  ASSERT_NE(Tab(0), nullptr);
  box.GetTabStrip().SetCurSel(1, TRUE);  // as a click on the second tab tells the parent
  EXPECT_EQ(box.GetCurTab(), 1);
  EXPECT_TRUE(box.IsTabHidden(0));
  ASSERT_NE(Tab(1)->m_hWnd, nullptr);
  EXPECT_TRUE(Tab(1)->IsWindowVisible());
  EXPECT_FALSE(Tab(0)->IsWindowVisible());
  EXPECT_GE(Tab(1)->symbolChanges, 1) << "the shown child reads the symbol again";

  // Taken after the switch, so the later check sees only what the notification below adds.
  const int before0 = Tab(0)->notifies;
  unsigned char rec[kVeltNotifySize] = {};
  box.OnVeltDataNotify(4, rec, TRUE);
  box.OnReload();
  EXPECT_EQ(Tab(1)->notifies, 1);
  EXPECT_EQ(Tab(1)->reloads, 1);
  EXPECT_EQ(Tab(0)->notifies, before0) << "a hidden tab hears nothing";
  EXPECT_EQ(Tab(0)->reloads, 0);

  box.BroadcastModuleMessage();
  // Tab 0 was shown first and so has a window, which stays when the tab is hidden; that is why the
  // message can still reach it.
  EXPECT_EQ(Tab(0)->moduleMessages, 1) << "every descendant, hidden ones too";
  EXPECT_EQ(Tab(1)->moduleMessages, 1);

  // An index outside the tabs returns 0 and leaves the current tab as it was.
  EXPECT_EQ(box.SelectTab(4), 0);
  EXPECT_EQ(box.SelectTab(-1), 0);
  EXPECT_EQ(box.GetCurTab(), 1);
  box.PresetTab(0);
  EXPECT_EQ(box.GetCurTab(), 1) << "a preset once the strip exists changes nothing";
}

TEST_F(TabContainerTest, TooLowForTheStripDropsTheChildrenUntilThereIsRoomAgain) {
  struct Case {
    int cy;
    bool space;
  } cases[] = {{15, false}, {20, false}, {21, true}, {100, true}};
  // One box goes through all the heights in turn. At 20 the strip would leave no row for a child,
  // so there is no space; 21 is the first height that has it.
  for (const Case& c : cases) {
    Make(300, c.cy);
    EXPECT_EQ(box.HasTabSpace() != FALSE, c.space) << c.cy;
    EXPECT_EQ(box.GetTabStrip().m_hWnd != nullptr, c.space) << c.cy;
    EXPECT_EQ(box.GetTabChild(0) != nullptr, c.space) << c.cy;
  }
  // Made again from its class, on the tab chosen before.
  box.GetTabStrip().SetCurSel(1, TRUE);
  // The low height drops strip and children while tab 1 is chosen, so the check below shows that
  // the choice outlives them.
  Make(300, 15);
  Make(300, 100);
  ASSERT_NE(Tab(1), nullptr);
  EXPECT_TRUE(Tab(1)->IsWindowVisible());
  EXPECT_EQ(box.GetTabStrip().GetCurSel(), 1);
}

TEST_F(TabContainerTest, APresetBeforeTheStripChoosesTheTab) {
  box.PresetTab(1);
  Make(300, 100);
  EXPECT_EQ(box.GetTabStrip().GetCurSel(), 1);
  ASSERT_NE(Tab(1), nullptr);
  EXPECT_TRUE(Tab(1)->IsWindowVisible());
  // The object exists but was never shown, so the preset took effect before any window was made
  // for the first tab.
  EXPECT_EQ(Tab(0)->m_hWnd, nullptr);
}

}  // namespace
