// Drawing a pane's saved tool figures: which figures each pass takes, the
// indices the active tool fills, renaming, and the closing call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ToolDrawAttr.h"
#include "ToolFigureDraw.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

namespace {

struct Drawn {
  int kind;
  std::string name;  // "-" for no figure
  int index1;
};

class CRecordingTool : public CTool {
 public:
  explicit CRecordingTool(std::vector<Drawn>* log) : m_log(log) {}
  void DrawFigure(CWnd*, CDC*, CToolDrawAttr* fig, CRgn*) override {
    m_log->push_back({fig ? fig->m_nKind : 0, fig ? std::string(fig->m_strName) : "-", fig ? fig->m_range.m_crFill : 0});
  }

 private:
  std::vector<Drawn>* m_log;
};

class CRecord : public IToolDataRecord {
 public:
  CToolDrawAttrList list;
  int saves = 0;
  CToolDrawAttrList* GetToolDataList() override { return &list; }
  void SaveToolData() override { saves++; }
};

class CPane : public CToolPaneBase {
 public:
  CRecord* record = nullptr;
  IToolDataRecord* GetPaneRecord() override { return record; }
  void TrimAreaKeyText(CString& s) override {
    int at = s.Find('|');
    if (at >= 0) s = s.Left(at);
  }
};

CToolDrawAttr Fig(int kind, const char* name, int number, BYTE shared, int index2 = -1) {
  CToolDrawAttr f;
  f.m_nKind = kind;
  f.m_strName = name;
  f.m_nNumber = number;
  f.m_bShared = shared;
  f.m_range.m_crLine = index2;
  return f;
}

class ToolFigureDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto tool = std::make_shared<CRecordingTool>(&drawn);
    for (int kind : {0, 3, 15, 17, 18}) mgr.RegisterTool(kind, tool);
    mgr.SetActiveTool(3);
    pane.SetToolMgr(&mgr);
    pane.record = &record;
    record.list = {Fig(3, "main", 1, 0),   Fig(15, "MAIN", 1, 0),  Fig(3, "main", 2, 0), Fig(17, "main", 1, 0),
                   Fig(3, "other", 1, 1),  Fig(18, "main", 1, 1),  Fig(3, "sub", 1, 0, 7)};
  }
  std::vector<Drawn> drawn;
  CToolMgr mgr;
  CRecord record;
  CPane pane;
};

TEST_F(ToolFigureDrawTest, PaneFiguresOfTheNumberAndAreaThenTheClosingCall) {
  DrawPaneToolFigures(&pane, nullptr, 1, "main|x", 0);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, 3);
  EXPECT_EQ(drawn[0].name, "main|x");  // handed over under the untrimmed key
  EXPECT_EQ(drawn[0].index1, -1);      // no colour scheme: the default colours stay
  EXPECT_EQ(drawn[1].kind, 15);        // name compared without case
  EXPECT_EQ(drawn[2].name, "-");
  EXPECT_EQ(record.list[0].m_strName, "main");      // the stored name is kept
  EXPECT_EQ(record.saves, 0);
}

TEST_F(ToolFigureDrawTest, SecondPaneFiguresAndSharedOnes) {
  DrawPaneToolFigures2(&pane, nullptr, 1, "main", 0);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].kind, 17);
  EXPECT_EQ(drawn[1].name, "-");
  drawn.clear();
  DrawSharedToolFigures(&pane, nullptr, 1, "main", 0);
  ASSERT_EQ(drawn.size(), 1u);  // no closing call
  EXPECT_EQ(drawn[0].kind, 18);
  drawn.clear();
  // Area "2": shared figures of the number are drawn whatever their name.
  DrawSharedToolFigures(&pane, nullptr, 1, "2", 0);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].name, "other");
}

TEST_F(ToolFigureDrawTest, NothingWithoutRecordOrList) {
  pane.record = nullptr;
  DrawPaneToolFigures(&pane, nullptr, 1, "main", 0);
  DrawPaneToolFigures(nullptr, nullptr, 1, "main", 0);
  EXPECT_TRUE(drawn.empty());
}

}  // namespace
