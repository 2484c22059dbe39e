// The table drawer: columns as wide as their widest text plus one "國",
// rows one text height plus 4, the spare width spread over the measured
// columns, texts cut at the table's edges; and the two text helpers beside it.
#include <gtest/gtest.h>

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "TextTable.h"

namespace {

// Tests table layout and two text helpers against widths measured on a memory DC. The fixture
// keeps one font selected in that DC, and the tests hand the same font to the code under test, so
// Width gives the figures expected of it.
class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(bitmap.CreateBitmap(400, 200, 1, 32, NULL));
    pOld = dc.SelectObject(&bitmap);
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    dc.SelectObject(&font);
  }
  void TearDown() override { dc.SelectObject(pOld); }
  int Width(const char* text) { return dc.GetTextExtent(text).cx; }
  CDC dc;
  CBitmap bitmap;
  CFont font;
  CBitmap* pOld = nullptr;
};

TEST_F(TextTableTest, ColumnsTakeTheirWidestTextAndShareTheSpareWidth) {
  CTextTable t;
  t.SetSize(2, 3);
  t.SetMeasureFonts(&font, &font);
  for (int c = 0; c < 3; c++) t.SetColumnFont(c, &font);
  CStringArray texts;
  // Texts go in column by column, two rows each: "a" and "wide text" form column 0, column 1 is
  // blank, "12" and "1234" form column 2.
  for (const char* s : {"a", "wide text", "", "", "12", "1234"}) texts.Add(s);
  t.SetTexts(texts);
  t.Draw(&dc, CRect(0, 0, 300, 100));
  const int gap = Width("國");
  ASSERT_EQ(t.GetMeasured().size(), 3u);
  EXPECT_EQ(t.GetMeasured()[0], Width("wide text") + gap);
  EXPECT_EQ(t.GetMeasured()[1], 0) << "an empty column measures nothing";
  EXPECT_EQ(t.GetMeasured()[2], Width("1234") + gap);
  // Divided by two because only two columns measured a width. Measured widths of 100 and 60 would
  // leave 140, or 70 more for each.
  const int spare = (300 - t.GetMeasured()[0] - t.GetMeasured()[2]) / 2;
  EXPECT_EQ(t.GetColumnRects()[0].Width(), t.GetMeasured()[0] + spare);
  EXPECT_EQ(t.GetColumnRects()[1].Width(), 0) << "nothing spread on an empty column";
  EXPECT_EQ(t.GetColumnRects()[2].left, t.GetColumnRects()[0].right);
  EXPECT_EQ(t.GetRowHeight(), dc.GetTextExtent("1234").cy + 4);
  EXPECT_EQ(t.GetColumnRects()[0].Height(), 2 * t.GetRowHeight());
}

TEST_F(TextTableTest, TextHelpers) {
  const CString text = "a rather long caption";
  const UINT fmt = DT_RIGHT | DT_SINGLELINE;
  // The return value is the format actually used: one pixel to spare leaves it unchanged, one
  // pixel short adds the ellipsis flag.
  EXPECT_EQ(DrawTextInRect(&dc, text, CRect(0, 0, Width(text) + 1, 10), &font, fmt), fmt);
  EXPECT_EQ(DrawTextInRect(&dc, text, CRect(0, 0, Width(text) - 1, 10), &font, fmt), fmt | DT_END_ELLIPSIS);
  // The hooks are shared by the whole process, so they are saved here and put back at the end.
  const DrawHelperHooks saved = GetDrawHelperHooks();
  GetDrawHelperHooks().fnTitleColumnColor = [](int nField, CColorScheme*) { return nField == 49 ? -3 : 0; };
  CColorScheme* scheme = reinterpret_cast<CColorScheme*>(&dc);  // only passed through
  EXPECT_EQ(GetFieldColorRule(49, scheme), -3);
  EXPECT_EQ(GetFieldColorRule(50, scheme), 0);
  EXPECT_EQ(GetFieldColorRule(49, nullptr), -1) << "no scheme, no rule";
  // Field 0 gets -1 without a rule being looked up, while the hook's own 0 for field 50 is passed
  // on as it is.
  EXPECT_EQ(GetFieldColorRule(0, scheme), -1);
  GetDrawHelperHooks() = saved;
}

}  // namespace
