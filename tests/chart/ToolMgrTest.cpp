// The active drawing tool by id and the chart window it is attached to.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

class CNoTool : public CToolBase {
 public:
  int GetFirstIndex(CToolPaneBase*, int) override { return 0; }
  int GetSecondIndex(CToolPaneBase*, int) override { return 0; }
  void DrawFigure(CToolPaneBase*, CDC*, CToolDrawAttr*, int) override {}
};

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
  std::shared_ptr<CToolBase> active;
  ASSERT_TRUE(mgr.GetActiveTool(active));
  EXPECT_EQ(active, line);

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
