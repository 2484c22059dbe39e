// The option board's cell layout: cell lists, column layout, text shortening and
// what lands on a memory bitmap.
#include <gtest/gtest.h>

#include <string>

#include "TextColumnGrid.h"

namespace {

// Opens the grid's lists and steps to the test.
class ProbeGrid : public CTextColumnGrid {
 public:
  using CTextColumnGrid::m_arrColors;
  using CTextColumnGrid::m_arrColumnExtents;
  using CTextColumnGrid::m_arrFonts;
  using CTextColumnGrid::m_arrFormats;
  using CTextColumnGrid::m_arrTexts;
  using CTextColumnGrid::m_rcCjkChar;
  using CTextColumnGrid::m_rcDigit;
  using CTextColumnGrid::ShortenText;
};

// Appends without clearing, so the array should start empty.
void Texts(CStringArray& a, std::initializer_list<const char*> texts) {
  for (const char* t : texts) a.Add(t);
}

// Gives each test a white 200 x 80 memory bitmap to draw on and counts pixels by colour family,
// since antialiased strokes rarely hold the exact text colour.
class GridPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(bitmap.CreateBitmap(kW, kH, 1, 32, NULL));
    pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
    // Transparent mode leaves the white ground between strokes untouched, so Ink counts glyph
    // pixels only.
    dc.SetBkMode(TRANSPARENT);
  }
  void TearDown() override {
    dc.SelectObject(pOld);
    // Drops MFC's temporary GDI wrappers. It comes after the reselect because pOld may be one of
    // them.
    CGdiObject::DeleteTempMap();
  }
  // Pixels of a colour family (the text is antialiased) inside [x0, x1) x [y0, y1).
  int Ink(int x0, int y0, int x1, int y1, bool (*match)(COLORREF)) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        if (match(dc.GetPixel(x, y))) n++;
    return n;
  }
  // The limits leave out the pale edge pixels that blend into white.
  static bool Reddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 120 && GetBValue(c) < 120; }
  static bool Greenish(COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 100 && GetBValue(c) < 100; }
  static bool NotWhite(COLORREF c) { return c != RGB(255, 255, 255); }

  static constexpr int kW = 200, kH = 80;
  CDC dc;
  CBitmap bitmap;
  CBitmap* pOld = nullptr;
};

}  // namespace

// A 2 x 2 grid has four cells. Lists with fewer entries are padded: empty text, colour 0xFF0000
// (blue in COLORREF order), DT_CENTER and the grid's text font.
TEST(TextColumnGridTest, CellSettersFillEveryCellWithEntriesOrDefaults) {
  ProbeGrid g;
  g.SetSize(2, 2);
  CStringArray two;
  Texts(two, {"a", "b"});
  g.SetCellTexts(&two);
  ASSERT_EQ(g.m_arrTexts.size(), 4u);
  EXPECT_STREQ(g.m_arrTexts[1], "b");
  EXPECT_STREQ(g.m_arrTexts[2], "");
  EXPECT_STREQ(g.m_arrTexts[3], "");

  g.SetCellColors(nullptr, 0);
  EXPECT_EQ(g.m_arrColors, std::vector<COLORREF>(4, 0xFF0000));
  CArray<int, int> formats;
  formats.Add(DT_LEFT);
  formats.Add(DT_RIGHT);
  g.SetCellFormats(&formats, 1);
  EXPECT_EQ(g.m_arrFormats, (std::vector<int>{DT_LEFT, DT_RIGHT, DT_CENTER, DT_CENTER}));

  CFont own;
  own.CreatePointFont(90, "Arial");
  CPtrArray fonts;
  fonts.Add(&own);
  g.SetCellFonts(&fonts, 0);
  ASSERT_EQ(g.m_arrFonts.size(), 4u);
  EXPECT_EQ(g.m_arrFonts[0], &own);
  EXPECT_NE(g.m_arrFonts[1], nullptr);  // the grid's text font

  // An empty list clears the texts; it is not padded to four blanks.
  CStringArray none;
  g.SetCellTexts(&none);
  EXPECT_TRUE(g.m_arrTexts.empty());
  g.SetFonts(nullptr, nullptr);
  g.SetCellFonts(&fonts, 0);
  EXPECT_TRUE(g.m_arrFonts.empty());  // no text font, no cell fonts
}

TEST(TextColumnGridTest, LayoutSharesTheSpareWidthAmongColumns) {
  ProbeGrid g;
  g.SetSize(1, 2);
  g.m_arrColumnExtents = {RECT{0, 0, 30, 20}, RECT{0, 0, 50, 20}};
  EXPECT_EQ(g.GetTotalWidth(), 80);
  // The extents take 80 of 120 pixels. The spare 40 is split evenly, 20 each, giving widths of 50
  // and 70.
  ASSERT_TRUE(g.LayoutColumns(RECT{10, 5, 130, 60}));
  ASSERT_EQ(g.GetColumnRects().size(), 2u);
  const RECT& a = g.GetColumnRects()[0];
  const RECT& b = g.GetColumnRects()[1];
  EXPECT_EQ(a.left, 10);
  EXPECT_EQ(a.right - a.left, 50);
  EXPECT_EQ(b.left, a.right);
  EXPECT_EQ(b.right - b.left, 70);
  EXPECT_EQ(b.bottom - b.top, 20);

  // The columns keep 30 and 50 and run to 80, past the rectangle's edge at 60; cutting is left to
  // the drawing.
  ASSERT_TRUE(g.LayoutColumns(RECT{0, 0, 60, 20}));  // no spare: the extents as they are
  EXPECT_EQ(g.GetColumnRects()[1].right, 80);

  g.SetSize(1, 3);
  g.m_arrColumnExtents = {RECT{0, 0, 30, 20}, RECT{0, 0, 0, 0}, RECT{0, 0, 50, 20}};
  // The spare 40 is divided by the two columns that have a width, not by three: 50 + 0 + 70 = 120.
  ASSERT_TRUE(g.LayoutColumns(RECT{0, 0, 120, 20}));
  EXPECT_EQ(g.GetColumnRects()[2].right, 120);  // the empty column takes no share

  // The equal layout ignores the extents: 100 / 3 is 33 in whole pixels, so the middle column runs
  // from 33 to 66.
  ASSERT_TRUE(g.LayoutColumnsEqual(RECT{0, 0, 100, 40}));
  EXPECT_EQ(g.GetColumnRects()[1].left, 33);
  EXPECT_EQ(g.GetColumnRects()[1].right, 66);

  // Without measured extents the total is -1 and both layouts fail.
  g.m_arrColumnExtents.clear();
  EXPECT_EQ(g.GetTotalWidth(), -1);
  EXPECT_FALSE(g.LayoutColumns(RECT{0, 0, 100, 20}));
  EXPECT_FALSE(g.LayoutColumnsEqual(RECT{0, 0, 100, 20}));
}

TEST_F(GridPaintTest, TextsAreShortenedToTheirCells) {
  ProbeGrid g;
  CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
  // Fixed character sizes replace measured ones, so the widths below don't depend on the font.
  g.m_rcDigit = RECT{0, 0, 8, 16};
  g.m_rcCjkChar = RECT{0, 0, 16, 16};
  const CString wide("2330");   // wider than one digit
  const CString narrow("1");    // not wider than one digit
  // The cases hold only if the first text is wider than one digit and the second is not; these
  // checks guard that.
  ASSERT_GT(dc.GetTextExtent(wide).cx, 8);
  ASSERT_LE(dc.GetTextExtent(narrow).cx, 8);
  // The bounds are strict. The wide text is still ".." at 24, which is 16 + 8, and whole at 25; it
  // drops to "." at 16. The narrow text needs more than the 8 of one digit, and in the smallest
  // cells nothing is shown.
  const struct {
    const CString* text;
    int width;
    const char* shown;
  } cases[] = {
      {&wide, 20, ".."}, {&wide, 24, ".."}, {&wide, 25, "2330"}, {&wide, 12, "."}, {&wide, 16, "."},
      {&wide, 5, ""},    {&narrow, 10, "1"}, {&narrow, 6, "."},  {&narrow, 3, ""},  {&narrow, 8, "."},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(g.ShortenText(&dc, *c.text, c.width), c.shown) << (LPCSTR)*c.text << " in " << c.width;
  EXPECT_STREQ(g.ShortenText(&dc, CString(), 100), "");
  dc.SelectObject(pOldFont);
}

TEST_F(GridPaintTest, DrawsEachColumnInItsColourAndStopsAtTheRightEdge) {
  ProbeGrid g;
  g.SetSize(2, 2);
  CStringArray texts;
  Texts(texts, {"1234", "5678", "\xB6\x52\xC5\x76", "\xBD\xE6\xC5\x76"});  // 買權 賣權
  g.SetCellTexts(&texts);
  // Null lists fill every cell with the default font and format.
  g.SetCellFonts(nullptr, 0);
  g.SetCellFormats(nullptr, 0);
  CArray<COLORREF, COLORREF> colors;
  colors.Add(RGB(220, 0, 0));
  colors.Add(RGB(0, 160, 0));
  // Two colours serve four cells here: the checks below expect red in both rows of the first
  // column and green in both rows of the second.
  g.SetCellColors(&colors, 1);

  EXPECT_FALSE(g.Draw(nullptr, RECT{0, 0, kW, kH}));
  EXPECT_FALSE(g.Draw(&dc, RECT{0, 0, 0, kH}));
  ASSERT_TRUE(g.Draw(&dc, RECT{0, 0, kW, kH}));
  ASSERT_EQ(g.GetColumnRects().size(), 2u);
  const RECT a = g.GetColumnRects()[0];
  const RECT b = g.GetColumnRects()[1];
  // Halving an odd spare loses one pixel: a spare of 91 adds 45 to each column and the last ends
  // at 199.
  EXPECT_GT(b.right, kW - 2);  // the spare is shared in whole pixels
  EXPECT_LE(b.right, kW);
  const int rowH = a.bottom - a.top;
  EXPECT_GT(Ink(a.left, 0, a.right, rowH, Reddish), 0);
  EXPECT_GT(Ink(a.left, rowH, a.right, 2 * rowH, Reddish), 0);
  EXPECT_GT(Ink(b.left, 0, b.right, rowH, Greenish), 0);
  EXPECT_GT(Ink(b.left, rowH, b.right, 2 * rowH, Greenish), 0);
  EXPECT_EQ(Ink(a.left, 0, a.right, kH, Greenish), 0);

  // A rectangle narrower than the first column: the second starts outside it and is
  // not drawn at all, nor is anything right of the edge.
  dc.FillSolidRect(0, 0, kW, kH, RGB(255, 255, 255));
  const RECT natural = g.GetColumnExtents()[0];
  // Four pixels less than the first column's measured width leaves no spare, so the second column
  // starts at that width, beyond the edge.
  const int edge = (natural.right - natural.left) - 4;
  ASSERT_TRUE(g.Draw(&dc, RECT{0, 0, edge, kH}));
  EXPECT_EQ(Ink(edge, 0, kW, kH, NotWhite), 0);
  EXPECT_EQ(Ink(0, 0, kW, kH, Greenish), 0);
}
