// The single-symbol pane's child table (one object per kind, rebuilt whole)
// and the drawing tools' host among its shown charts (1539 hands them over).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "PaneWnd.h"
#include "PaneMessages.h"
#include "TickChildWnd.h"
#include "TickNoToolChildWnd.h"
#include "TickPaneFixture.h"
#include "ToolMgr.h"

// A chart-like child that says whether the mouse is over it.
class CMouseChartProbeWnd : public CTickPlaceholderWnd {
  // The pane creates its children from the runtime classes in the child table, so the probe must
  // be dynamically creatable to be registered there.
  DECLARE_DYNCREATE(CMouseChartProbeWnd)

 public:
  // The pane constructs the probes itself, so a test cannot pass them state. This one shared
  // pointer names the window under the mouse; null means none of them, because no object compares
  // equal to null.
  static CWnd*& UnderMouse() {
    static CWnd* p = nullptr;
    return p;
  }
  int GetToolPaneFlags() const override { return 0x1001; }
  BOOL IsMouseInside() override { return UnderMouse() == this; }
};
IMPLEMENT_DYNCREATE(CMouseChartProbeWnd, CTickPlaceholderWnd)

namespace {

using ticktest::TickPaneFixture;

TEST_F(TickPaneFixture, TheChildTableHoldsOneObjectPerKindAndASecondBuildReplacesThem) {
  // Kind 46 is a gap inside the range, since kinds 47 to 50 do have classes; the other three
  // values lie outside it.
  for (int k : {0, 46, 51, -1}) EXPECT_EQ(CTickPaneWnd::GetChildClass(k), nullptr) << k;
  ASSERT_NE(CTickPaneWnd::GetChildClass(45), nullptr);
  EXPECT_STREQ(CTickPaneWnd::GetChildClass(45)->m_lpszClassName, "CTickTSOddWnd");
  Open("2330.TW", 1, 3);
  std::map<int, ITickChild*> before;
  for (int k = 1; k <= CTickModeData::kChildKinds; k++) {
    if (k == CTickModeData::kNoChildKind) continue;
    ITickChild* p = pane.GetChild(k);
    ASSERT_NE(p, nullptr) << k;
    auto* w = dynamic_cast<CTickChildWnd*>(p->GetChildWnd());
    ASSERT_NE(w, nullptr) << k;
    EXPECT_EQ(w->GetOwnerPane(), &pane) << k;
    // Kept only to compare addresses after the second build; the old objects must not be used
    // through these pointers by then.
    before[k] = p;
  }
  // The handle is copied out because the object that holds it is replaced below, while IsWindow
  // can still be asked about a bare handle.
  const HWND shown = pane.GetChild(3)->GetChildWnd()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(shown));
  ASSERT_TRUE(pane.CreateChildren());
  EXPECT_FALSE(::IsWindow(shown)) << "the old child's window goes with it";
  for (int k = 1; k <= CTickModeData::kChildKinds; k++) {
    if (k == CTickModeData::kNoChildKind) continue;
    ITickChild* p = pane.GetChild(k);
    ASSERT_NE(p, nullptr) << k;
    EXPECT_NE(p, before[k]) << k;
    // CreateChildren makes objects without windows; a window appears only once a layout shows the
    // child.
    EXPECT_EQ(p->GetChildWnd()->GetSafeHwnd(), nullptr) << k;
  }
  // The layout shows the new object in the chosen place.
  pane.ShowLayout(1);
  EXPECT_TRUE(pane.GetChild(3)->GetChildWnd()->IsWindowVisible());
}

// Puts probe charts in place of kinds 1 and 8 and gives the pane a tool manager owned by the test.
class TickPaneToolHostTest : public TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    savedHooks = GetPaneHooks();
    GetPaneHooks().fnMainToolMgr = [this](CWnd*) { return &tools; };
    // The registration has to come before a test calls Open, so that the pane's children are built
    // from the probe class.
    for (int k : {1, 8}) {
      savedClasses[k] = CTickChildClassTable::GetAt(k);
      CTickChildClassTable::Register(k, RUNTIME_CLASS(CMouseChartProbeWnd));
    }
    CMouseChartProbeWnd::UnderMouse() = nullptr;
  }
  void TearDown() override {
    // The pane closes first, while the hook still leads to a live tool manager. The base TearDown
    // tests the handle again, so the window is not destroyed twice.
    if (pane.m_hWnd) pane.DestroyWindow();
    // The class table is static and outlives the test, so the original classes have to go back for
    // the tests that follow.
    for (auto& [k, cls] : savedClasses) CTickChildClassTable::Register(k, cls);
    GetPaneHooks() = savedHooks;
    CMouseChartProbeWnd::UnderMouse() = nullptr;
    TickPaneFixture::TearDown();
  }
  // Kind 0 gives null, which lets the case tables write 0 for "none". Any other kind must have a
  // child, as the result of GetChild is used unchecked.
  CWnd* KindWnd(int kind) { return kind ? pane.GetChild(kind)->GetChildWnd() : nullptr; }
  // A member of the derived fixture dies before the base's pane, so the pane's window must not
  // stay open past TearDown.
  CToolMgr tools;
  PaneHooks savedHooks;
  std::map<int, CRuntimeClass*> savedClasses;
};

// Layout 1: only the chart filling the pane. Other layouts: the target,
// else the chart under the mouse, else the last chart shown.
TEST_F(TickPaneToolHostTest, TheHostIsTheTargetElseTheChartUnderTheMouseElseTheLast) {
  struct Case {
    int layout, subchart;
    int mouse, target;  // kinds (0 none)
    int host;
  } cases[] = {
      {4, 8, 0, 0, 8}, {4, 8, 1, 0, 1}, {4, 8, 8, 0, 8}, {4, 8, 0, 1, 1},
      {4, 8, 8, 1, 1},  // the target before the mouse
      {4, 3, 0, 0, 1},  // one chart
      {1, 8, 0, 0, 8}, {1, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " kind " << c.subchart << " mouse " << c.mouse
                                    << " target " << c.target);
    if (pane.m_hWnd) pane.DestroyWindow();
    Open("2330.TW", c.layout, c.subchart);
    // The chosen place can show another kind than the stored one when the tabs do not offer it, so
    // the case first makes sure its own kind is there.
    ASSERT_EQ(pane.GetSlotKind(CTickPaneWnd::GetChosenSlot(c.layout)), c.subchart);
    CMouseChartProbeWnd::UnderMouse() = KindWnd(c.mouse);
    // Null leaves the target as it is, so a case with target 0 relies on the mouse or on the last
    // chart. With layout 4, kind 8, mouse 8 and target 1, the host is chart 1.
    pane.SetActiveToolChild(KindWnd(c.target));
    EXPECT_EQ(pane.GetToolHostWnd(), KindWnd(c.host));
  }
}

TEST_F(TickPaneToolHostTest, ToolActivationGoesToTheTargetChartOrTheFirstAndLeavesIt) {
  Open("2330.TW", 4, 8);
  tools.SetActiveTool(5);
  // The last parameter 1 activates the tool and 0 leaves it. Without a target, activation picks
  // the first chart, 1, whereas GetToolHostWnd alone would answer with the last, 8.
  pane.SendMessage(WM_PANE_TOOL_SELECTED, 5, 1);
  EXPECT_EQ(tools.GetAttachedWnd(), KindWnd(1)) << "no target: the first chart becomes it";
  // The host is now 1 instead of 8, which shows that activation stored the chart as the target.
  EXPECT_EQ(pane.GetToolHostWnd(), KindWnd(1));
  pane.SetActiveToolChild(KindWnd(8));
  pane.SendMessage(WM_PANE_TOOL_SELECTED, 5, 1);
  EXPECT_EQ(tools.GetAttachedWnd(), KindWnd(8));
  pane.SendMessage(WM_PANE_TOOL_SELECTED, 5, 0);
  EXPECT_EQ(tools.GetAttachedWnd(), nullptr);
  EXPECT_EQ(pane.GetToolHostWnd(), KindWnd(8)) << "the target stays";
}

// Only one chart is the tools' target; without a tool manager nothing changes.
TEST_F(TickPaneToolHostTest, TheActiveToolChildAloneIsMarkedAsTheToolTarget) {
  Open("2330.TW", 4, 8);
  // The cast is unchecked, so only kinds holding a tool chart, here 1 and 8, may be passed.
  auto target = [&](int kind) { return static_cast<CToolPaneBase*>(KindWnd(kind))->IsToolTarget(); };
  pane.SetActiveToolChild(KindWnd(1));
  EXPECT_TRUE(target(1));
  pane.SetActiveToolChild(KindWnd(8));
  EXPECT_FALSE(target(1));
  EXPECT_TRUE(target(8));
  pane.SetActiveToolChild(nullptr);
  EXPECT_TRUE(target(8)) << "no child: the target stays";
  GetPaneHooks().fnMainToolMgr = nullptr;
  pane.SetActiveToolChild(KindWnd(1));
  EXPECT_FALSE(target(1));
  EXPECT_EQ(pane.GetToolHostWnd(), KindWnd(8));
}


// A click in a child without tools cancels the tool a chart of its pane holds
// and repaints that chart; the pane record's new name (1543) is ignored.
TEST_F(TickPaneToolHostTest, AClickInAChildWithoutToolsCancelsThePanesTool) {
  Open("2330.TW", 4, 8);
  CTickNoToolChildWnd box;
  // The box is not in the pane's child table; the owner pane is its link to the tools it has to
  // cancel.
  box.SetOwnerPane(&pane);
  ASSERT_TRUE(box.EnsureCreated(&pane, 40));
  box.SetWindowPos(nullptr, 0, 0, 100, 60, SWP_NOZORDER | SWP_SHOWWINDOW);
  tools.SetActiveTool(5);
  pane.SetActiveToolChild(KindWnd(8));
  pane.SendMessage(WM_PANE_TOOL_SELECTED, 5, 1);
  ASSERT_EQ(tools.GetAttachedWnd(), KindWnd(8));
  // Clears the pending update area, so that a repaint merely queued by the click would show up as
  // a new one below.
  KindWnd(8)->ValidateRect(nullptr);
  box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(tools.GetAttachedWnd(), nullptr) << "the line in progress is cancelled";
  EXPECT_FALSE(::GetUpdateRect(KindWnd(8)->m_hWnd, nullptr, FALSE)) << "and the chart repainted at once";
  box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // no tool: nothing to cancel
  EXPECT_EQ(tools.GetAttachedWnd(), nullptr);

  box.ValidateRect(nullptr);
  EXPECT_EQ(box.SendMessage(WM_PANE_TOOLS_CHANGED, reinterpret_cast<WPARAM>("name"), 0), 0);
  EXPECT_FALSE(::GetUpdateRect(box.m_hWnd, nullptr, FALSE));
  // The box lives on the stack, so its window has to go before the object leaves scope.
  box.DestroyWindow();
}

// The module frame: sides 2 pixels of colour 70, the top 1, no bottom.
TEST_F(TickPaneFixture, TheModuleFrameIsOpenAtTheBottomWithThickSides) {
  Open("2330.TW", 1, 3);
  auto* child = dynamic_cast<CTickChildWnd*>(pane.GetChild(3)->GetChildWnd());
  ASSERT_NE(child, nullptr);
  CRect rc(10, 10, 60, 40);
  EXPECT_FALSE(CTickNoToolChildWnd::DrawModuleFrame(child, nullptr, rc));
  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 80, 60));
  CBitmap* old = dc.SelectObject(&bmp);
  const COLORREF back = RGB(1, 2, 3), frame = child->SchemeColor(70);
  // Were the two colours equal, the background would be counted as frame.
  ASSERT_NE(frame, back);
  dc.FillSolidRect(0, 0, 80, 60, back);
  ASSERT_TRUE(CTickNoToolChildWnd::DrawModuleFrame(child, &dc, rc));
  // Each comparison adds 0 or 1 over five pixels, starting two before the edge under test.
  auto run = [&](int x0, int y0, int dx, int dy) {  // frame pixels across an edge
    int n = 0;
    for (int i = 0; i < 5; i++) n += dc.GetPixel(x0 + i * dx, y0 + i * dy) == frame;
    return n;
  };
  // The rectangle covers x 10 to 59. The left run reads 8 to 12 and meets the frame at 10 and 11;
  // the right run reads 58 to 62 and meets it at 58 and 59.
  EXPECT_EQ(run(8, 25, 1, 0), 2) << "left side";
  EXPECT_EQ(run(58, 25, 1, 0), 2) << "right side";
  EXPECT_EQ(run(35, 8, 0, 1), 1) << "top";
  EXPECT_EQ(run(35, 38, 0, 1), 0) << "no bottom";
  // A bitmap cannot be deleted while selected into a DC, so the old one goes back before both are
  // destroyed.
  dc.SelectObject(old);
}

}  // namespace
