// The day's split texts and bar, and the change and quote line colours, on
// the fixture's 2330.TW key.
#include <gtest/gtest.h>

#include "QuoteCellFixture.h"
#include "QuoteColor.h"
#include "SymbolQuoteDraw.h"

namespace quotecelltest {
namespace {

// Checks how a symbol's fields and the day's volumes turn into bid and ask percentages, a
// two-colour bar and text colours. Each test sets fields on the fixture's key, calls the drawing
// function and compares texts, pixels or returned colours with the scheme's entries. Key and
// scheme serve all cases of a test, so every case sets again the fields and column settings it
// depends on.
class SymbolQuoteDrawTest : public QuoteCellFixture {
 protected:
  // Returns one static array, refilled by each call, so a result holds only until the next call.
  static CArray<int, int>* Volumes(std::initializer_list<int> v) {
    static CArray<int, int> a;
    a.RemoveAll();
    for (int n : v) a.Add(n);
    return &a;
  }
};

TEST_F(SymbolQuoteDrawTest, PercentTextsComeFromFieldEightyElseTheVolumes) {
  struct Case {
    int field80;  // kNone: no value
    std::initializer_list<int> volumes;
    const char *left, *right;
    // Bid share in hundredths of a percent, or -1 when there is no split. The ask volume comes
    // first: {30, 10} gives 10 / 40 = 25.00% on the left and 2500 here.
    int bid;
  } cases[] = {
      {kNone, {30, 10, 0, 0}, "25.00%", "75.00%", 2500},
      {kNone, {0, 10, 0, 0}, "100.00%", "0.00%", 10000},
      {kNone, {1, 2}, "66.67%", "33.33%", 6667},
      {kNone, {0, 0, 5, 5}, "0.00%", "0.00%", -1},  // no day split: the rolling pair is not read
      {kNone, {}, "0.00%", "0.00%", -1},
      {kNone, {-5, 10}, "100.00%", "0.00%", 10000},  // a negative side counts as none
      {60, {30, 10}, "40.00%", "60.00%", 4000},       // the ask share as the cache gives it
      {60, {0, 0}, "0.00%", "0.00%", -1},
      {6050, {30, 10}, "25.00%", "75.00%", 2500},  // not a percentage: the volumes decide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field80 << " " << c.left);
    Set({{80, c.field80}});
    // Filler texts show that both strings are overwritten even when there is no split.
    CString left = "x", right = "y";
    EXPECT_EQ(FormatPercent(nullptr, &m_scheme, CRect(), m_key.get(), nullptr, &left, &right, *Volumes(c.volumes)),
              c.bid);
    EXPECT_STREQ(left, c.left);
    EXPECT_STREQ(right, c.right);
  }
}

TEST_F(SymbolQuoteDrawTest, TheSplitBarFillsItsRectangleBidShareFirst) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(120, 10, 1, 32, NULL));
  CGdiObject* old = dc.SelectObject(&bitmap);
  const COLORREF white = RGB(255, 255, 255);
  struct Case {
    std::initializer_list<int> volumes;
    // The bar is 100 pixels wide from x = 10. For {10, 30} the bid share is 75%, so colour 29
    // covers columns 10 to 84 and colour 28 starts at 85.
    int firstAsk;  // first column in colour 28; -1 none
    int clrFirst;
  } cases[] = {{{10, 30}, 85, 29}, {{30, 0}, 10, 28}, {{0, 30}, -1, 29}, {{0, 0}, -1, 302}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstAsk);
    Set({{80, kNone}});
    dc.FillSolidRect(0, 0, 120, 10, white);
    FormatPercent(&dc, &m_scheme, CRect(10, 2, 110, 8), m_key.get(), nullptr, nullptr, nullptr, *Volumes(c.volumes));
    EXPECT_EQ(dc.GetPixel(9, 5), white) << "nothing outside the rectangle";
    // The right edge is exclusive: column 109 is the last one filled and 110 stays white.
    EXPECT_EQ(dc.GetPixel(110, 5), white);
    EXPECT_EQ(dc.GetPixel(50, 1), white);
    EXPECT_EQ(dc.GetPixel(10, 5), C(c.clrFirst));
    if (c.firstAsk > 0) {
      // With no bid volume the ask part starts at the bar's own left edge, so there is no bid
      // column before it to check.
      if (c.firstAsk > 10) {
        EXPECT_EQ(dc.GetPixel(c.firstAsk - 1, 5), C(29));
      }
      EXPECT_EQ(dc.GetPixel(c.firstAsk, 5), C(28));
      EXPECT_EQ(dc.GetPixel(109, 7), C(28));
    } else {
      EXPECT_EQ(dc.GetPixel(109, 7), C(c.clrFirst));
    }
  }
  // The bitmap is destroyed before the DC, so it must be deselected first.
  dc.SelectObject(old);
}

TEST_F(SymbolQuoteDrawTest, ChangeRatioColourFollowsTheChangeAndTheSwap) {
  struct Case {
    int change;
    int swap;  // field 79's column setting; 0 none
    int colour;
  } cases[] = {{50, 0, 28}, {-50, 0, 29}, {0, 0, 21}, {kNone, 0, 21}, {50, kColumnColorAltSwapped, 29},
               {-50, kColumnColorAltSwapped, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.change << " " << c.swap);
    // The scheme keeps its column settings between cases; without the reset a case after a swapped
    // one would inherit the swap.
    if (c.swap)
      SetColumns({{79, c.swap}});
    else
      m_scheme.SetFieldColorList(CUIntArray());
    Set({{78, c.change}, {79, c.change}});
    EXPECT_EQ(DrawSymbolQuoteText(m_key.get(), &m_scheme), C(c.colour));
  }
  EXPECT_EQ(DrawSymbolQuoteText(nullptr, &m_scheme), C(21));
}

TEST_F(SymbolQuoteDrawTest, QuoteLineColourIsTheFieldRulesAndSetInTheDC) {
  CClientDC screen(nullptr);
  Set({{78, 50}});
  COLORREF out = 0;
  const COLORREF clr = DrawSymbolQuoteLine(nullptr, &screen, &m_scheme, m_key.get(), 78, 50, &out);
  // Compared with GetFieldColor rather than a fixed entry, so the line must follow the same field
  // rules whatever they yield.
  EXPECT_EQ(clr, GetFieldColor(nullptr, &m_scheme, m_key.get(), 78, 50, "50", TRUE));
  EXPECT_EQ(out, clr);
  EXPECT_EQ(screen.GetTextColor(), clr);
  // No value, no key: the plain text colour.
  EXPECT_EQ(DrawSymbolQuoteLine(nullptr, nullptr, &m_scheme, m_key.get(), 158, kNone, nullptr), C(27));
  // These calls also pass no DC and no out pointer; both are optional.
  EXPECT_EQ(DrawSymbolQuoteLine(nullptr, nullptr, &m_scheme, nullptr, 225, 5, nullptr), C(27));
}

}  // namespace
}  // namespace quotecelltest
