// The drawing tools' framework on a pane with a linear mapping: the manager's
// tools, the pane's routing and capture, the one- and two-anchor machines,
// the erasing of figures and the reload of other panes' drawings (1543).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "../support/RegionResources.h"
#include "../support/TempDir.h"
#include "BaseTool.h"
#include "DrawingTools.h"
#include "FigureShapes.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

// Bars every 10 pixels from x = 5, value 100 - y, one area of 200 x 100.
class CLinearPane : public CToolPaneBase {
 public:
  int flags = 0x3002;
  CPaneRecord record;
  int changed = 0;

  int GetToolPaneFlags() const override { return flags; }
  IToolDataRecord* GetPaneRecord() override { return &record; }
  BOOL GetToolRect(RECT* pOut) override {
    ::SetRect(pOut, 0, 0, 200, 100);
    return TRUE;
  }
  int GetChartAreaCount() override { return 1; }
  BOOL GetAreaKeyText(int nArea, CString& s) override {
    if (nArea != 0) return FALSE;
    s = "2";
    return TRUE;
  }
  int ParseAreaKeyText(LPCSTR key, int) override { return CString(key) == "2" ? 0 : -1; }
  int HitTestArea(POINT* pt, CToolAreaInfo* pInfo, BOOL) override {
    if (!pt || pt->x < 0 || pt->x >= 200 || pt->y < 0 || pt->y >= 100) return -1;
    if (pInfo) GetAreaInfo(0, pInfo);
    return 0;
  }
  BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override {
    if (nArea != 0) return FALSE;
    if (pInfo) {
      pInfo->rcArea.SetRect(0, 0, 200, 100);
      pInfo->rcData = pInfo->rcArea;
      pInfo->nFreq = 5;
    }
    return TRUE;
  }
  BOOL ScreenToChart(int, POINT* pt, CChartPoint* pOut) override {
    if (pt->x < 0 || pt->x >= 200) return FALSE;
    *pOut = CChartPoint();
    pOut->nXIndex = pOut->nTickIndex = pt->x / 10;
    pOut->nDate = 20260101 + pt->x / 10;
    pOut->dValue = 100 - pt->y;
    return TRUE;
  }
  BOOL ChartToScreen(int, CChartPoint* pt, POINT* pOut) override {
    pOut->x = pt->nTickIndex * 10 + 5;
    pOut->y = int(100 - pt->dValue);
    return TRUE;
  }
  BOOL FillAnchor(int, const CChartPoint& cp, CToolAnchor* a) override {
    a->m_nBar = cp.nTickIndex;
    a->m_nDate = cp.nDate;
    a->m_nTime = 0;
    a->m_dValue = cp.dValue;
    return TRUE;
  }
  BOOL GetFigureScene(const CToolDrawAttr& fig, CFigureScene* pScene, POINT* pts) override {
    if (fig.m_strName != "2") return FALSE;
    for (int i = 0; i < 3; i++) pts[i] = POINT{fig.m_anchors[size_t(i)].m_nBar * 10 + 5, int(100 - fig.m_anchors[size_t(i)].m_dValue)};
    pScene->rcArea.SetRect(0, 0, 200, 100);
    pScene->rcTool = pScene->rcArea;
    pScene->nBarWidth = 10;
    pScene->fnValueToY = [](double v, int* y) {
      *y = int(100 - v);
      return TRUE;
    };
    pScene->fnSchemeColor = [](int) { return RGB(255, 0, 0); };
    return TRUE;
  }
  void InvalidateChart(int, int) override { changed++; }
};

class BaseToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mgr.Create(nullptr));
    ASSERT_TRUE(pane.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, NULL, NULL));
    pane.SetToolMgr(&mgr);
    pane.record.LoadToolData("KEY");
  }
  void TearDown() override { pane.DestroyWindow(); }
  BOOL Mouse(UINT msg, int x, int y) { return pane.RouteMouseToTool(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, x, y); }
  CToolDrawAttrList& Figures() { return *pane.record.GetToolDataList(); }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CToolMgr mgr;
  CLinearPane pane;
};

TEST_F(BaseToolTest, TheManagerMakesOneToolPerIdWithItsFlags) {
  EXPECT_EQ(mgr.GetActiveToolID(), 0);
  EXPECT_EQ(mgr.GetAttachedWnd(), nullptr);
  for (int id = 0; id <= 20; id++) {
    std::shared_ptr<CTool> tool = mgr.GetTool(id);
    ASSERT_TRUE(tool) << id;
    EXPECT_EQ(tool->GetToolID(), id == 20 ? 0 : id) << "the second modify tool reports 0";
    EXPECT_EQ(tool->GetRequiredPaneFlags(), id == 0 || id == 20 ? 0x3417u : id == 13 ? 0x3007u : 0x3006u) << id;
    EXPECT_EQ(tool->GetToolMgr(), &mgr);
  }
  EXPECT_FALSE(mgr.GetTool(21)) << "the correlation tool is not made";
  mgr.SetActiveTool(20);
  EXPECT_EQ(mgr.GetActiveToolID(), 0);
}

// A press, a drag and a release store a trend line; the pane holds the mouse between.
TEST_F(BaseToolTest, TwoAnchorsFromPressToReleaseAndNoFigureFromAClick) {
  mgr.SetActiveTool(1);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 25, 50));
  EXPECT_TRUE(pane.IsToolTracking());
  EXPECT_EQ(::GetCapture(), pane.m_hWnd);
  EXPECT_EQ(mgr.GetAttachedWnd(), &pane) << "a press attaches the tool";
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 60, 30));
  EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 75, 20));
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 75, 20));
  EXPECT_FALSE(pane.IsToolTracking());
  EXPECT_NE(::GetCapture(), pane.m_hWnd);
  ASSERT_EQ(Figures().size(), 1u);
  const CToolDrawAttr& f = Figures()[0];
  EXPECT_EQ(f.m_nKind, 1);
  EXPECT_EQ(f.m_strName, "2");
  EXPECT_EQ(f.m_nNumber, 5) << "the area's frequency";
  EXPECT_EQ(f.m_bShared, 0);
  EXPECT_EQ(f.m_anchors[0].m_nBar, 2);
  EXPECT_DOUBLE_EQ(f.m_anchors[0].m_dValue, 50);
  EXPECT_EQ(f.m_anchors[1].m_nBar, 7);
  EXPECT_DOUBLE_EQ(f.m_anchors[1].m_dValue, 80);
  EXPECT_EQ(pane.changed, 1);

  // A click without a drag ends tracking and stores nothing.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 105, 50));
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 105, 50));
  EXPECT_FALSE(pane.IsToolTracking());
  EXPECT_EQ(Figures().size(), 1u);
  // A press outside every area converts nothing and starts nothing.
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 250, 50));
  EXPECT_FALSE(pane.IsToolTracking());
}

TEST_F(BaseToolTest, OneAnchorLinesAndTheDuplicatesTheyRefuse) {
  struct Case {
    int tool, x, y;
    size_t count;  // figures after the click
    BYTE shared;
  } cases[] = {
      {3, 45, 30, 1, 0},   // a horizontal line at 70
      {3, 95, 30, 1, 0},   // the same price elsewhere: refused
      {3, 95, 40, 2, 0},   // another price
      {2, 45, 30, 3, 1},   // a vertical line crosses every area
      {2, 48, 80, 3, 1},   // the same bar: refused
      {9, 48, 80, 4, 1},   // time zones on that bar are another kind
  };
  for (const Case& c : cases) {
    mgr.SetActiveTool(c.tool);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, c.x, c.y)) << c.tool;
    EXPECT_TRUE(Mouse(WM_LBUTTONUP, c.x, c.y));
    ASSERT_EQ(Figures().size(), c.count) << c.tool << " at " << c.x << "," << c.y;
    EXPECT_EQ(Figures().back().m_bShared, c.shared);
    EXPECT_FALSE(pane.IsToolTracking());
  }
}

// Escape (WM_CANCELMODE) ends a figure without storing it and gives the mouse back.
TEST_F(BaseToolTest, CancelModeDropsTheFigure) {
  mgr.SetActiveTool(5);
  ASSERT_TRUE(Mouse(WM_LBUTTONDOWN, 25, 50));
  Mouse(WM_MOUSEMOVE, 95, 10);
  pane.CancelToolMode();
  EXPECT_FALSE(pane.IsToolTracking());
  EXPECT_NE(::GetCapture(), pane.m_hWnd);
  EXPECT_TRUE(Figures().empty());
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, 95, 10)) << "a release after the cancel is no figure's";
  EXPECT_TRUE(Figures().empty());
}

// The parallels: the base line from press to release, then the spacing from
// the mouse. While the spacing is set only the base line shows, solid (not
// inverted: moves do not take it away), and the family waits for the click.
TEST_F(BaseToolTest, ParallelsShowTheirBaseLineAloneWhileTheSpacingIsSet) {
  mgr.SetActiveTool(4);
  pane.UpdateWindow();
  CClientDC dc(&pane);
  const COLORREF back = dc.GetPixel(150, 30);
  ASSERT_EQ(dc.GetPixel(150, 50), back);
  ASSERT_TRUE(Mouse(WM_LBUTTONDOWN, 25, 50));
  Mouse(WM_MOUSEMOVE, 75, 50);
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 75, 50));
  EXPECT_TRUE(Figures().empty()) << "the spacing is still to come";
  const COLORREF base = dc.GetPixel(150, 50);
  EXPECT_NE(base, back) << "the base line reaches the area's edge";
  const COLORREF want = static_cast<CBaseTool*>(mgr.GetTool(4).get())->GetSchemeColor(&pane, 264);
  if (want != COLORREF(-1)) {
    EXPECT_EQ(base, want);
  }
  for (int y : {70, 80, 70}) {
    Mouse(WM_MOUSEMOVE, 75, y);
    EXPECT_EQ(dc.GetPixel(150, 50), base) << y;
    // The copy on the other side of the base line (the cross-hair marks the mouse's own row).
    EXPECT_EQ(dc.GetPixel(150, 100 - y), back) << "no family while the spacing is set";
  }
  Mouse(WM_LBUTTONDOWN, 75, 70);
  ASSERT_EQ(Figures().size(), 1u);
  EXPECT_EQ(Figures()[0].m_nKind, 4);
  EXPECT_DOUBLE_EQ(Figures()[0].m_anchors[2].m_dValue, 30);
  EXPECT_FALSE(pane.IsToolTracking());
}

TEST_F(BaseToolTest, RoutingByThePanesFlags) {
  pane.flags = 0x1001;  // a tick chart
  mgr.SetActiveTool(1);
  EXPECT_FALSE(pane.CanUseTool(-1));
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 25, 50)) << "the trend line is refused";
  EXPECT_FALSE(pane.IsToolTracking());
  mgr.SetActiveTool(13);
  EXPECT_TRUE(pane.CanUseTool(-1)) << "the inspector is taken";

  // Keys: a drawing tool swallows space, Enter and Backspace it leaves; the modify tool does not.
  pane.flags = 0x3002;
  mgr.SetActiveTool(1);
  mgr.AttachToolToWnd(&pane, TRUE);
  EXPECT_TRUE(pane.RouteKeyToTool(WM_CHAR, VK_SPACE, 1, 0));
  EXPECT_TRUE(pane.RouteKeyToTool(WM_CHAR, VK_BACK, 1, 0));
  EXPECT_FALSE(pane.RouteKeyToTool(WM_CHAR, 'x', 1, 0));
  mgr.SetActiveTool(0);
  mgr.AttachToolToWnd(&pane, TRUE);
  EXPECT_FALSE(pane.RouteKeyToTool(WM_CHAR, VK_SPACE, 1, 0));
  CLinearPane other;
  other.SetToolMgr(&mgr);
  EXPECT_FALSE(other.RouteKeyToTool(WM_KEYDOWN, VK_SPACE, 1, 0)) << "not the tool's host";
}

TEST_F(BaseToolTest, EraserTakesTheFiguresUnderTheClickAndThoseOfNoTool) {
  mgr.SetActiveTool(1);
  Mouse(WM_LBUTTONDOWN, 25, 50);
  Mouse(WM_MOUSEMOVE, 175, 50);
  Mouse(WM_LBUTTONUP, 175, 50);  // a level line at 50
  Mouse(WM_LBUTTONDOWN, 25, 90);
  Mouse(WM_MOUSEMOVE, 175, 90);
  Mouse(WM_LBUTTONUP, 175, 90);  // another at 10
  CToolDrawAttr unknown = Figures()[0];
  unknown.m_nKind = 21;  // read from a file; no tool draws it
  pane.record.AddTool(unknown);
  ASSERT_EQ(Figures().size(), 3u);
  mgr.SetActiveTool(14);
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 100, 91));
  ASSERT_EQ(Figures().size(), 1u);
  EXPECT_DOUBLE_EQ(Figures()[0].m_anchors[0].m_dValue, 50) << "the line away from the click stays";
  const POINT far{100, 10};
  EXPECT_EQ(pane.EraseFigures(0, &far, TRUE, FALSE), 1) << "all: every figure";
  EXPECT_TRUE(Figures().empty());
}

// 1543: panes showing the same drawings reload them, the sender does not.
TEST_F(BaseToolTest, OtherPanesOfTheSameDrawingsReload) {
  CLinearPane other, stranger;
  other.record.LoadToolData("key");  // the name compares without case
  stranger.record.LoadToolData("ELSE");
  mgr.SetActiveTool(1);
  Mouse(WM_LBUTTONDOWN, 25, 50);
  Mouse(WM_MOUSEMOVE, 75, 20);
  Mouse(WM_LBUTTONUP, 75, 20);
  ASSERT_EQ(Figures().size(), 1u);
  const WPARAM key = WPARAM(LPCSTR("KEY"));
  EXPECT_EQ(other.OnToolsChanged(key, LPARAM(&pane)), 0);
  EXPECT_EQ(other.record.GetToolCount(), 1);
  stranger.OnToolsChanged(key, LPARAM(&pane));
  EXPECT_EQ(stranger.record.GetToolCount(), 0);
  // The sender itself keeps its list as it is; a null sender reloads from the pane's own text.
  Figures().clear();
  pane.OnToolsChanged(key, LPARAM(&pane));
  EXPECT_TRUE(Figures().empty());
  pane.OnToolsChanged(key, 0);
  EXPECT_EQ(Figures().size(), 1u);
}

TEST(BaseToolGeometry, SnapKeysAndDefaultColours) {
  struct Case {
    UINT msg, key;
    BOOL needCtrl;
    int type;
  } cases[] = {
      {WM_KEYDOWN, 0x21, TRUE, 1}, {WM_KEYDOWN, 0x22, TRUE, 2}, {WM_KEYDOWN, 0x5B, TRUE, 3},
      {WM_KEYDOWN, 'Q', FALSE, 1}, {WM_KEYDOWN, 'A', FALSE, 2}, {WM_KEYDOWN, 'W', FALSE, 3},
      {WM_KEYDOWN, 'Q', TRUE, 0},  // a letter needs Ctrl while nothing is drawn
      {WM_KEYDOWN, VK_LEFT, FALSE, 0}, {WM_KEYDOWN, 'S', FALSE, 0},
      {WM_CHAR, 0x27, FALSE, 2},   // the quote as a character
  };
  for (const Case& c : cases) EXPECT_EQ(CBaseTool::SnapKeyType(c.msg, c.key, c.needCtrl), c.type) << c.key;
  EXPECT_EQ(CBaseTool::DefaultLineColorNumber(1), 261);
  EXPECT_EQ(CBaseTool::DefaultLineColorNumber(12), 272);
  EXPECT_EQ(CBaseTool::DefaultLineColorNumber(17), 280);
  EXPECT_EQ(CBaseTool::DefaultFillColorNumber(18), 283);
  EXPECT_EQ(CBaseTool::DefaultLineColorNumber(19), -1);
}

}  // namespace

// Every tool has a cursor of its own in each scheme style's group, in both
// regions' libraries; the selection tool the arrow.
TEST_F(BaseToolTest, EachToolHasACursorOfItsOwnInEveryStyle) {
  for (bool simplified : {false, true}) {
    SCOPED_TRACE(simplified);
    zephtest::RegionResourceScope region(simplified);
    ASSERT_NE(region.Region(), nullptr);
    std::set<HCURSOR> seen;
    for (int id = 1; id <= 20; id++) {
      for (UINT base : {101u, 12030u, 12060u})
        EXPECT_NE(::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(base + id - 1)), nullptr) << base << " " << id;
      const HCURSOR h = LoadToolCursor(nullptr, id);
      EXPECT_NE(h, ::LoadCursor(nullptr, IDC_ARROW)) << id;
      seen.insert(h);
    }
    EXPECT_EQ(seen.size(), 20u) << "one cursor per tool";
    EXPECT_EQ(LoadToolCursor(nullptr, 0), ::LoadCursor(nullptr, IDC_ARROW));
  }
}
