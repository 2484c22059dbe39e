// The user's figure file of a shipped page: the panes' drawings text written
// and laid back over a page read again, only onto panes where and of the
// kind they were.
#include <gtest/gtest.h>

#include "PageFigureStore.h"
#include "PageModelFixture.h"
#include "TempDir.h"

namespace pagetest {
namespace {

CPaneRecord* RecordAt(CPageSet& set, int nPage, int nFrame) {
  return set.m_pages[size_t(nPage)]->GetActiveRecordOf(nFrame);
}

TEST(PageFigureStorePath, APlainPageNameInTheFolder) {
  const struct {
    const char* page;
    const char* want;
  } cases[] = {
      {"C:\\Pelo\\System\\Page\\KLine.xml", "U\\KLine.xml.figures"},
      {"/opt/pelo/System/Page/Tick.xml", "U\\Tick.xml.figures"},
      {"KLine.xml?2330.TW", "U\\KLine.xml.figures"},
      {"C:\\Pelo\\System\\Page\\..", ""},
      {"C:\\Pelo\\System\\Page\\", ""},
      {"C:\\Pelo\\a b;rm.xml", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(PageFigureStorePath("U", c.page), c.want) << c.page;
  EXPECT_STREQ(PageFigureStorePath("", "KLine.xml"), "");
}

TEST_F(PageModelTest, FiguresComeBackOnlyOntoPanesOfTheirPlaceAndKind) {
  zephtest::TempDir dir;
  const CString file = PageFigureStorePath(dir.path().c_str(), "KLine.xml");
  CPageSet drawn;
  drawn.InsertPage(-1, Columns(2));
  drawn.InsertPage(-1, Columns(1));
  // A line break and a backslash in the text must not split or bend the file's lines.
  const CString first = "2330.TW:1|1:2\\3\n4", second = "2317.TW:5";
  RecordAt(drawn, 0, 1)->SetToolDataCommand(first);
  RecordAt(drawn, 1, 0)->SetToolDataCommand(second);
  ASSERT_TRUE(SavePageFigures(drawn, file));

  CPageSet shipped;
  shipped.InsertPage(-1, Columns(2));
  shipped.InsertPage(-1, Columns(1));
  RecordAt(shipped, 0, 0)->SetToolDataCommand("shipped");
  EXPECT_EQ(LoadPageFigures(shipped, file), 3);
  EXPECT_STREQ(RecordAt(shipped, 0, 0)->GetToolDataCommand(), "") << "removed figures stay removed";
  EXPECT_STREQ(RecordAt(shipped, 0, 1)->GetToolDataCommand(), first);
  EXPECT_STREQ(RecordAt(shipped, 1, 0)->GetToolDataCommand(), second);

  // A page whose second pane became another kind keeps that pane's own text.
  CPageSet changed;
  changed.InsertPage(-1, new CPageLayout);
  changed.m_pages[0]->m_size = CSize(1000, 600);
  changed.m_pages[0]->InsertFrame(-1, Record(0, CRect(1, 1, 499, 599)));
  changed.m_pages[0]->InsertFrame(-1, Record(4, CRect(501, 1, 999, 599)));
  RecordAt(changed, 0, 1)->SetToolDataCommand("own");
  EXPECT_EQ(LoadPageFigures(changed, file), 1);
  EXPECT_STREQ(RecordAt(changed, 0, 1)->GetToolDataCommand(), "own");
}

TEST_F(PageModelTest, NoFileUntilAFigureIsDrawnAndNoneIsNoFigures) {
  zephtest::TempDir dir;
  const CString file = PageFigureStorePath(dir.path().c_str(), "KLine.xml");
  CPageSet set;
  set.InsertPage(-1, Columns(1));
  RecordAt(set, 0, 0)->SetToolDataCommand("shipped");
  EXPECT_EQ(LoadPageFigures(set, file), 0);
  EXPECT_STREQ(RecordAt(set, 0, 0)->GetToolDataCommand(), "shipped");
  CPageSet blank;
  blank.InsertPage(-1, Columns(1));
  EXPECT_TRUE(SavePageFigures(blank, file));
  EXPECT_EQ(LoadPageFigures(set, file), 0) << "nothing drawn wrote nothing";
  EXPECT_FALSE(SavePageFigures(blank, "")) << "no file name";
}

}  // namespace
}  // namespace pagetest
