// The comment tool: the dialog opens on the figure's values, live updates
// change the figure while it is open, OK keeps and saves the result and
// Cancel takes the previews back.
#include <gtest/gtest.h>

#include "../support/TempDir.h"
#include "CommentTool.h"
#include "DialogDriver.h"
#include "RegionLibrary.h"
#include "ToolPaneBase.h"

namespace {

using zephtest::RegionLibrary;

class CPane : public CToolPaneBase, public IToolDataRecord {
 public:
  IToolDataRecord* GetPaneRecord() override { return this; }
  CToolDrawAttrList* GetToolDataList() override { return &figures; }
  void SaveToolData() override { saves++; }
  CToolDrawAttrList figures;
  int saves = 0;
};

class CommentToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    ASSERT_TRUE(pane.CreateEx(0, NULL, "chart", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, NULL, NULL));
    pane.figures.resize(2);
    pane.figures[1].m_text.m_strText = "舊";
    pane.figures[1].m_text.m_nSize = 16;
    pane.figures[1].m_text.m_crText = RGB(0, 0, 255);
  }
  void TearDown() override {
    pane.DestroyWindow();
    AfxSetResourceHandle(oldRes);
  }
  HINSTANCE oldRes = NULL;
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CPane pane;
  CCommentTool tool;
};

TEST_F(CommentToolTest, LiveUpdatesThenOkKeepsOrCancelTakesBack) {
  std::string opened;
  std::string live;
  {
    dlgtest::Driver d({[&](HWND h) {
                         opened = dlgtest::Text(h, IDC_COMMENT_EDIT);
                         dlgtest::Type(h, IDC_COMMENT_EDIT, "新");
                         SendMessageA(h, WM_COMMAND, ID_COMMENT_BOLD, 0);
                         live = std::string(pane.figures[1].m_text.m_strText);
                       },
                       dlgtest::Cancel});
    EXPECT_FALSE(tool.EditComment(&pane, 1));
  }
  EXPECT_EQ(opened, "舊");
  EXPECT_EQ(live, "新") << "the figure followed while the dialog was open";
  EXPECT_EQ(pane.figures[1].m_text.m_strText, "舊") << "Cancel takes the previews back";
  EXPECT_EQ(pane.figures[1].m_text.m_nStyleFlags, -1);
  EXPECT_EQ(pane.saves, 0);

  {
    dlgtest::Driver d({[&](HWND h) {
                         dlgtest::Type(h, IDC_COMMENT_EDIT, "新");
                         SendMessageA(h, WM_COMMAND, ID_COMMENT_ALIGN_FIRST + 2, 0);
                       },
                       dlgtest::Ok});
    EXPECT_TRUE(tool.EditComment(&pane, 1));
  }
  EXPECT_EQ(pane.figures[1].m_text.m_strText, "新");
  EXPECT_EQ(pane.figures[1].m_text.m_nAlign, 2);
  EXPECT_EQ(pane.figures[1].m_text.m_nSize, 16);
  EXPECT_EQ(pane.figures[1].m_text.m_crText, RGB(0, 0, 255));
  EXPECT_EQ(pane.saves, 1);
  EXPECT_FALSE(tool.EditComment(&pane, 5)) << "no such figure";
}

// The dialog opens on the figure's own style and alignment, so OK without a
// change keeps them; a style never chosen (-1) starts plain, and bold then
// adds to that, never to the -1.
TEST_F(CommentToolTest, TheDialogStartsFromTheFiguresStyle) {
  struct Case {
    const char* name;
    int style, align;  // the stored figure's
    bool bold;         // the bold button pressed once
    int wantStyle, wantAlign;
    LONG wantWeight;  // the edit's font as the dialog opened
  } cases[] = {
      {"never styled", -1, -1, false, 0, 0, 400},
      {"never styled, bold", -1, -1, true, 1, 0, 400},
      {"bold underlined, centred", 5, 1, false, 5, 1, 700},
      {"italic, right", 2, 2, false, 2, 2, 400},
      {"unknown alignment", 0, 7, false, 0, 0, 400},
  };
  for (const Case& c : cases) {
    pane.figures[1].m_text.m_nStyleFlags = c.style;
    pane.figures[1].m_text.m_nAlign = c.align;
    LONG weight = 0;
    {
      dlgtest::Driver d({[&](HWND h) {
                           auto* dlg = static_cast<CCommentTextDlg*>(CWnd::FromHandlePermanent(h));
                           if (dlg) weight = dlg->GetEditLogFont().lfWeight;
                           if (c.bold) SendMessageA(h, WM_COMMAND, ID_COMMENT_BOLD, 0);
                         },
                         dlgtest::Ok});
      EXPECT_TRUE(tool.EditComment(&pane, 1)) << c.name;
    }
    EXPECT_EQ(weight, c.wantWeight) << c.name;
    EXPECT_EQ(pane.figures[1].m_text.m_nStyleFlags, c.wantStyle) << c.name;
    EXPECT_EQ(pane.figures[1].m_text.m_nAlign, c.wantAlign) << c.name;
    EXPECT_EQ(pane.figures[1].m_text.m_strText, "舊") << c.name;
  }
}

}  // namespace
