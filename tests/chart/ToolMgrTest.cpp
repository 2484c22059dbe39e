// The active drawing tool by id and the chart window it is attached to.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FontSet.h"
#include "InspectorTool.h"
#include "TempDir.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

class CNoTool : public CTool {};

class CLinePane : public CToolPaneBase {
 public:
  BOOL AcceptsTool(int nID) override { return nID == 1; }
};

}  // namespace

TEST(ToolMgr, ActiveToolByIdAttachesOnlyWhereTaken) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CToolMgr mgr;
  auto line = std::make_shared<CNoTool>();
  mgr.RegisterTool(1, line);
  mgr.SetActiveTool(1);
  EXPECT_EQ(mgr.GetActiveToolID(), 1);
  std::shared_ptr<CTool> active;
  ASSERT_TRUE(mgr.GetActiveTool(active));
  EXPECT_EQ(active, std::shared_ptr<CTool>(line));

  CLinePane pane;
  ASSERT_TRUE(pane.CreateEx(0, NULL, "pane", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  pane.SetToolMgr(&mgr);
  pane.ActivateTools(TRUE);
  EXPECT_EQ(mgr.GetAttachedWnd(), &pane);
  pane.SetCapture();
  pane.CancelTool();
  EXPECT_EQ(mgr.GetAttachedWnd(), nullptr);
  EXPECT_NE(::GetCapture(), pane.m_hWnd);

  mgr.SetActiveTool(2);  // a tool the pane does not take, and none registered
  EXPECT_FALSE(mgr.GetActiveTool(active));
  pane.ActivateTools(TRUE);
  EXPECT_EQ(mgr.GetAttachedWnd(), nullptr);
  mgr.SetActiveTool(0);
  EXPECT_EQ(mgr.GetActiveToolID(), 0);
  pane.DestroyWindow();
}

// The toolbars' group buttons: each maps to its group's tool made active last.
TEST(ToolMgr, GroupButtonsMapToTheirGroupsLastTool) {
  CToolMgr mgr;
  struct Step {
    int tool;              // made active
    int map[3];            // 6227, 6228, 6229 map to
    bool active[3];        // ticked
  } steps[] = {
      {0, {6232, 6236, 6246}, {false, false, false}},
      {3, {6234, 6236, 6246}, {true, false, false}},
      {12, {6234, 6243, 6246}, {false, true, false}},
      {13, {6234, 6243, 6246}, {false, false, false}},  // the data inspector is in no group
      {19, {6234, 6243, 6250}, {false, false, true}},
      {0, {6234, 6243, 6250}, {false, false, false}},
  };
  for (const Step& s : steps) {
    mgr.SetActiveTool(s.tool);
    for (int g = 0; g < 3; g++) {
      EXPECT_EQ(mgr.MapToolCommand(6227 + g), s.map[g]) << s.tool << " " << g;
      EXPECT_EQ(mgr.IsToolGroupActive(6227 + g) != FALSE, s.active[g]) << s.tool << " " << g;
    }
  }
  EXPECT_EQ(mgr.MapToolCommand(6226), -1);
  EXPECT_EQ(mgr.MapToolCommand(6230), -1);
}

// Keys reach the active tool only for the window it is attached to.
TEST(ToolMgr, KeysGoToTheActiveToolOfTheAttachedWindowOnly) {
  struct CKeys : CNoTool {
    int n = 0;
    int OnKeyMsg(CWnd*, UINT, UINT nKey, UINT, UINT) override {
      ++n;
      return nKey == VK_ESCAPE;
    }
  };
  CToolMgr mgr;
  auto tool = std::make_shared<CKeys>();
  mgr.RegisterTool(2, tool);
  CWnd host, other;
  EXPECT_FALSE(mgr.OnHostKeyMsg(&host, WM_KEYDOWN, VK_ESCAPE, 1, 0)) << "no active tool";
  mgr.SetActiveTool(2);
  mgr.AttachToolToWnd(&host, TRUE);
  EXPECT_TRUE(mgr.OnHostKeyMsg(&host, WM_KEYDOWN, VK_ESCAPE, 1, 0));
  EXPECT_FALSE(mgr.OnHostKeyMsg(&host, WM_KEYDOWN, 'A', 1, 0)) << "a key the tool leaves";
  EXPECT_FALSE(mgr.OnHostKeyMsg(&other, WM_KEYDOWN, VK_ESCAPE, 1, 0));
  EXPECT_EQ(tool->n, 2);
  mgr.SetToolWnd(nullptr);
  EXPECT_EQ(mgr.GetAttachedWnd(), nullptr);
  EXPECT_FALSE(mgr.OnHostKeyMsg(&host, WM_KEYDOWN, VK_ESCAPE, 1, 0));
}

// The area a pane hands a tool: the active tool's own on this pane, else the
// first area the pane gives a record of (filled only), -1 without a manager.
TEST(ToolMgr, TheToolAreaIsTheActiveToolsElseThePanesFirstArea) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  struct CAreas : CToolPaneBase {
    std::vector<int> shown;  // the areas with a record
    int GetChartAreaCount() override { return 4; }
    BOOL GetAreaInfo(int nArea, CToolAreaInfo* pInfo) override {
      return pInfo && std::find(shown.begin(), shown.end(), nArea) != shown.end();
    }
  };
  CAreas pane, other;
  ASSERT_TRUE(pane.CreateEx(0, NULL, "pane", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  ASSERT_TRUE(other.CreateEx(0, NULL, "other", WS_POPUP, 0, 0, 100, 100, NULL, NULL));
  EXPECT_EQ(pane.GetToolAreaIndex(), -1) << "no tool manager";

  CToolMgr mgr;
  auto inspector = std::make_shared<CInspectorTool>();
  mgr.RegisterTool(CInspectorTool::kID, inspector);
  pane.SetToolMgr(&mgr);
  other.SetToolMgr(&mgr);
  struct Case {
    const char* name;
    int active;            // the active tool's id
    int inspected;         // the area the inspector works in on the pane (-1 none)
    std::vector<int> shown;
    int want;
  } cases[] = {
      {"no active tool", 0, -1, {2, 3}, 2},
      {"no area with a record", 0, -1, {}, -1},
      {"the inspector's area", CInspectorTool::kID, 3, {1, 2}, 3},
      {"the inspector on no area", CInspectorTool::kID, -1, {1}, 1},
  };
  for (const Case& c : cases) {
    inspector->Clear();
    mgr.SetActiveTool(c.active);
    pane.shown = c.shown;
    if (c.inspected >= 0) {
      CChartPoint pt;
      pt.nDate = 20251231;
      inspector->Inspect(&pane, c.inspected, pt);
    }
    EXPECT_EQ(pane.GetToolAreaIndex(), c.want) << c.name;
  }
  other.shown = {0};
  EXPECT_EQ(other.GetToolAreaIndex(), 0) << "the inspector's area belongs to the pane it inspects";
  inspector->Clear();
  pane.DestroyWindow();
  other.DestroyWindow();
}

// What the base answers where a pane has no chart: a key only for the tool
// attached to it, tool fonts at 10 points, the pinned inspector let go.
TEST(ToolMgr, ThePaneBaseAnswers) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  struct CKeys : CNoTool {
    int OnKeyMsg(CWnd*, UINT, UINT nKey, UINT, UINT) override { return nKey == VK_ESCAPE; }
  };
  CToolMgr mgr;
  mgr.RegisterTool(2, std::make_shared<CKeys>());
  mgr.SetActiveTool(2);
  CLinePane pane, other;
  pane.SetToolMgr(&mgr);
  other.SetToolMgr(&mgr);
  mgr.AttachToolToWnd(&pane, TRUE);
  EXPECT_TRUE(pane.HandleToolKey(WM_KEYDOWN, VK_ESCAPE, 1, 0));
  EXPECT_FALSE(other.HandleToolKey(WM_KEYDOWN, VK_ESCAPE, 1, 0));

  CFontSet fonts;
  fonts.SetFontSize(16);
  pane.FitToolFont(&fonts);
  EXPECT_EQ(fonts.GetFontSize(), 10);

  pane.SetHasInspectValue(TRUE);
  pane.UpdateHasInspectValue(0, 20251231, 5, 1.0);
  EXPECT_FALSE(pane.HasInspectValue());
}
