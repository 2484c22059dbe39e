// Quote cells painted on a memory bitmap: the ratio bar, the frame and fill
// of a changed cell, the limit backgrounds, arrows and marks in place of
// text, the bars of fields 160 and 161 and text cut to its cell.
#include <QuoteDataBuf.h>

#include <string>

#include "FontMgr2.h"
#include "QuoteCell.h"
#include "QuoteCellFixture.h"
#include "QuoteColor.h"

namespace {

using quotecelltest::kNone;
using quotecelltest::QuoteCellFixture;

constexpr COLORREF kPaper = RGB(255, 255, 255);

// One drawing-helper call, as the hooks saw it.
struct Mark {
  std::string kind;  // "up", "down", "flat", "triangle-up", "triangle-down"
  COLORREF colour;
  int x, y, w, h, band;
};

class QuoteCellPaintTest : public QuoteCellFixture {
 protected:
  void SetUp() override {
    QuoteCellFixture::SetUp();
    ASSERT_TRUE(m_dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(m_bitmap.CreateBitmap(kW, kH, 1, 32, nullptr));
    m_pOld = m_dc.SelectObject(&m_bitmap);
    m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
    m_dc.SetBkMode(TRANSPARENT);
    ASSERT_TRUE(m_fonts.Init());
    ASSERT_TRUE(m_fonts.GetFontRef(0, "", 15, &m_font));
    QuoteCellHooks& h = GetQuoteCellHooks();
    h.fnDrawArrowMark = [this](CDC*, BOOL up, COLORREF c, int x, int y, int w, int hh, int band) {
      m_marks.push_back({up ? "up" : "down", c, x, y, w, hh, band});
    };
    h.fnDrawHLineMark = [this](CDC*, COLORREF c, int x, int y, int w, int hh) {
      m_marks.push_back({"flat", c, x, y, w, hh, 0});
    };
    h.fnDrawTriangleMark = [this](CDC*, const RECT& r, COLORREF c, BOOL up) {
      m_marks.push_back({up ? "triangle-up" : "triangle-down", c, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, 0});
    };
    m_buf.SetFields({48, 49, 52, 160, 161});
    m_buf.SetRowCount(1);
  }
  void TearDown() override {
    m_dc.SelectObject(m_pOld);
    CGdiObject::DeleteTempMap();
    m_fonts.Term();
    QuoteCellFixture::TearDown();
  }
  // Paints field nField of row 0 into cell; returns the text as drawn.
  CString Paint(int nField, RECT cell, CQuoteDataBuf* pBuf = nullptr, int bFrame = 1, int* pWidth = nullptr,
                int bSign = 1, int bStatus = 1, RECT fill = {0, 0, 0, 0}) {
    CString text;
    DrawQuoteCell(nullptr, &m_dc, &m_scheme, nField, 0, m_key.get(), &m_symbols, cell, m_font, fill, 0, 0, 0, 0, 0,
                  &text, pBuf, 0, pWidth, bSign, bStatus, 0, 0, bFrame);
    return text;
  }
  // The same through the shared painter (no list: identifiers from the key).
  CString Shared(int nField, RECT cell, CQuoteDataBuf* pBuf = nullptr, BOOL bFrame = TRUE, BOOL bStatus = TRUE,
                 BOOL bStar = TRUE, int nColour = -1) {
    CString text;
    PaintQuoteCell(nullptr, &m_dc, &m_scheme, nField, 0, m_key.get(), nullptr, cell, m_font, cell, &text, pBuf, TRUE,
                   bStatus, TRUE, bFrame, nColour, bStar);
    return text;
  }
  int Count(RECT r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += m_dc.GetPixel(x, y) == c;
    return n;
  }
  int Ink(RECT r) { return (r.right - r.left) * (r.bottom - r.top) - Count(r, kPaper); }

  static constexpr int kW = 240, kH = 40;
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
  CFontMgr2 m_fonts;
  CFontRef* m_font = nullptr;
  CQuoteDataBuf m_buf;
  std::vector<CString> m_symbols = {"2330.TW"};
  std::vector<Mark> m_marks;
};

TEST_F(QuoteCellPaintTest, RatioBarSplitsAtTheShare) {
  // 45,678 is 45.68 % of a 100-pixel cell's bar: the frame runs over x 2..97,
  // the bar inside it over x 3..96, and 45.68 % of the frame's 95 inner steps
  // is 43.4, so the first colour fills 43 columns (x 3..45) and the second
  // the other 51 (x 46..96), 11 rows each (y 4..14).
  Set({{80, 45678}, {47, 1}});
  const RECT cell = {0, 0, 100, 20};
  EXPECT_EQ(Paint(80, cell), "");
  EXPECT_EQ(m_dc.GetPixel(2, 3), C(302)) << "frame";
  EXPECT_EQ(m_dc.GetPixel(97, 15), C(302));
  EXPECT_EQ(Count({3, 4, 97, 15}, C(33)), 43 * 11);
  EXPECT_EQ(Count({3, 4, 97, 15}, C(28)), 51 * 11);
  EXPECT_EQ(m_dc.GetPixel(45, 9), C(33));
  EXPECT_EQ(m_dc.GetPixel(46, 9), C(28));
  EXPECT_EQ(m_dc.GetPixel(1, 1), kPaper);

  // -1: an empty grey bar; no value: nothing.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  Set({{80, -1}});
  Paint(80, cell);
  EXPECT_EQ(Count({2, 3, 98, 16}, C(302)), 96 * 13);
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  Set({{80, kNone}});
  EXPECT_EQ(Paint(80, cell), "");
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0);
}

TEST_F(QuoteCellPaintTest, AChangedCellIsFramedOrFilled) {
  m_buf.SetCell(0, 52, "12345", 12345);
  m_buf.SetCellChangeMark(0, 52, 1);
  const RECT cell = {10, 5, 110, 30};
  Paint(52, cell, &m_buf, 1);
  const CSize digit = m_font->CalcTextSizeCached(&m_dc, "8");
  const int bottom = std::min(30, 30 - (25 - static_cast<int>(digit.cy)) / 2 - 1);
  EXPECT_EQ(m_dc.GetPixel(109, bottom - 2), C(60)) << "right edge of the frame";
  EXPECT_GT(Count({10, bottom, 110, bottom + 1}, C(60)), 5);
  EXPECT_EQ(Count({10, 5, 110, 30}, C(35)), 0);

  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  Paint(52, cell, &m_buf, 0, nullptr, 1, 1, {120, 0, 200, 40});
  EXPECT_EQ(Count({120, 0, 200, 40}, C(35)), 80 * 40) << "fill rectangle";
  EXPECT_EQ(Count({10, 5, 110, 30}, C(60)), 0);

  // Not changed, or changed without a second mark: neither.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  m_buf.SetCellChangeMark(0, 52, 0);
  Paint(52, cell, &m_buf, 0, nullptr, 1, 1, {120, 0, 200, 40});
  EXPECT_EQ(Count({120, 0, 200, 40}, C(35)), 0);
}

TEST_F(QuoteCellPaintTest, LimitPricesGetTheirBackground) {
  Set({{48, 1100}});
  Paint(48, {0, 0, 100, 20}, nullptr, 1, nullptr, 1, 0);
  EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(m_dc.GetBkColor(), C(31));
  EXPECT_GT(Count({0, 0, 100, 20}, C(31)), 20) << "behind the text";
  EXPECT_EQ(m_dc.GetTextColor(), C(347));

  m_dc.SetBkMode(TRANSPARENT);
  SetColumns({{48, kColumnColorAltSwapped}});
  Paint(48, {0, 0, 100, 20}, nullptr, 1, nullptr, 1, 0);
  EXPECT_EQ(m_dc.GetBkColor(), C(33));

  // A simulated-matching state without the simulated quote shown: no background.
  m_dc.SetBkMode(TRANSPARENT);
  Set({{5, 51}});
  Paint(48, {0, 0, 100, 20}, nullptr, 1, nullptr, 1, 0);
  EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
}

TEST_F(QuoteCellPaintTest, StatusMarksStandRightOfThePrice) {
  // "Any other" state: an up arrow as the last price is above the reference.
  Paint(48, {0, 0, 100, 20}, nullptr, 1, nullptr, 1, 1);
  ASSERT_EQ(m_marks.size(), 1u);
  const int lw = m_font->CalcTextSizeCached(&m_dc, "s").cx;
  EXPECT_EQ(m_marks[0].kind, "up");
  EXPECT_EQ(m_marks[0].colour, C(28));
  EXPECT_EQ(m_marks[0].x, 99 - lw);
  EXPECT_EQ(m_marks[0].w, lw);

  // State 50 draws "!" in colour 470 in the mark box; the text box ends before it.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  RECT left = DrawStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 100, 20}, 50, 1050, 1000, C(21), C(28), C(29), 1, 0, 1);
  const int bang = m_font->CalcTextSizeCached(&m_dc, "s").cx;
  EXPECT_EQ(left.right, 99 - bang);
  EXPECT_GT(Ink({left.right, 0, 100, 20}), 0);
  EXPECT_EQ(Ink({0, 0, left.right, 20}), 0);
  // End of day in trading time wins over the state.
  GetQuoteCellHooks().fnIsEOD = [](int, int) -> BOOL { return TRUE; };
  GetQuoteCellHooks().fnIsInTradingTime = [](int) -> BOOL { return TRUE; };
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  m_marks.clear();
  left = DrawStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 100, 20}, 48, 1050, 1000, C(21), C(28), C(29), 1, 0, 1);
  EXPECT_TRUE(m_marks.empty());
  EXPECT_GT(Ink({left.right, 0, 100, 20}), 0);
  // Too narrow: nothing drawn.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  DrawStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 2, 20}, 50, 1050, 1000, C(21), C(28), C(29), 1, 0, 1);
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0);
}

TEST_F(QuoteCellPaintTest, ABidWithASideCodeShowsAnArrowAndNoText) {
  Set({{49, 1040}, {12, 50}});
  Paint(49, {0, 0, 100, 20});
  ASSERT_EQ(m_marks.size(), 1u);
  const int w8 = m_font->CalcTextSizeCached(&m_dc, "8").cx;
  EXPECT_EQ(m_marks[0].kind, "up");
  EXPECT_EQ(m_marks[0].colour, C(28));
  EXPECT_EQ(m_marks[0].x, 100 - w8);
  EXPECT_EQ(m_marks[0].w, w8);
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0) << "no text";
  // The shared painter has no side arrows: the price is written.
  m_marks.clear();
  Shared(49, {0, 0, 100, 20});
  EXPECT_TRUE(m_marks.empty());
  EXPECT_GT(Ink({0, 0, 100, 20}), 0);
}

TEST_F(QuoteCellPaintTest, SignTriangleAndTextWidth) {
  Set({{78, 15}});
  int width = 0;
  const CString text = Paint(78, {0, 0, 120, 20}, nullptr, 1, &width);
  ASSERT_EQ(m_marks.size(), 1u);
  EXPECT_EQ(m_marks[0].kind, "triangle-up");
  EXPECT_EQ(m_marks[0].colour, C(28));
  const int w8 = m_font->CalcTextSizeCached(&m_dc, "8").cx;
  const int tw = m_font->CalcTextSizeCached(&m_dc, text).cx;
  EXPECT_EQ(m_marks[0].x, 120 - static_cast<int>(1.8 * w8) - tw);
  // Right-aligned sign field: the text, two digits and a pixel, and one either side.
  EXPECT_EQ(width, (120 + 1) - (120 - (tw + 2 * w8 + 1) - 1));
  // Without the option no triangle.
  m_marks.clear();
  Paint(78, {0, 0, 120, 20}, nullptr, 1, nullptr, 0);
  EXPECT_TRUE(m_marks.empty());
}

TEST_F(QuoteCellPaintTest, MarkRowAndBars) {
  const CSize s = m_font->CalcTextSizeCached(&m_dc, "s");
  EXPECT_EQ(DrawDirectionMarks(&m_dc, m_font, {0, 0, 200, 20}, "UDEX", C(21), C(28), C(29)), "");
  ASSERT_EQ(m_marks.size(), 3u);
  const int x0 = 200 - 12 * s.cx;
  EXPECT_EQ(m_marks[0].kind, "up");
  EXPECT_EQ(m_marks[0].x, x0);
  EXPECT_EQ(m_marks[0].band, 20);
  EXPECT_EQ(m_marks[1].kind, "down");
  EXPECT_EQ(m_marks[1].x, x0 + s.cx);
  EXPECT_EQ(m_marks[2].kind, "flat");
  EXPECT_EQ(m_marks[2].x, x0 + 2 * s.cx);
  EXPECT_EQ(m_marks[2].colour, C(21));

  // Range bar: half of the largest value fills half the bar; a largest value of 0 draws nothing.
  const RECT cell = {0, 0, 104, 20};  // bar 2..102 x 4..15
  DrawScaledValueBar(&m_dc, &m_buf, cell, C(28), 50);
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0);
  m_buf.SetCell(0, 160, "", 100);
  DrawScaledValueBar(&m_dc, &m_buf, cell, C(28), 50);
  EXPECT_EQ(Count({2, 4, 52, 15}, C(28)), 50 * 11);
  EXPECT_EQ(Count({52, 4, 102, 15}, C(28)), 0);

  // Signed bar: a negative value fills its share of the larger magnitude in the down colour.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  m_buf.SetCell(0, 161, "", 0);
  CQuoteDataBuf ranges;
  ranges.SetFields({79});
  ranges.SetRowCount(2);
  ranges.SetCell(0, 79, "", 100);
  ranges.SetCell(1, 79, "", -50);
  DrawSignedValueBar(&m_dc, &ranges, cell, C(28), C(29), -25, C(302));
  EXPECT_EQ(Count({2, 4, 27, 15}, C(29)), 25 * 11);
  EXPECT_EQ(Count({27, 4, 102, 15}, C(302)), 75 * 11);

  // Two rows: the lower row takes the top band.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  DrawTwoRowRatioBar(&m_dc, &m_scheme, {0, 0, 102, 30}, m_font, 1, 1, 1, 0);
  EXPECT_EQ(m_dc.GetPixel(10, 5), C(33)) << "lower row, first value";
  EXPECT_EQ(m_dc.GetPixel(10, 20), C(33)) << "upper row, first half";
  EXPECT_EQ(m_dc.GetPixel(90, 20), C(28)) << "upper row, second half";
  EXPECT_EQ(m_dc.GetPixel(90, 5), C(33)) << "lower row is all first value";
  EXPECT_EQ(m_dc.GetPixel(0, 0), C(301));
}

TEST_F(QuoteCellPaintTest, TextIsCutToItsCell) {
  GetQuoteCellHooks().fnFormatNameWithSymbol = [](CString& out, const CString&, const CString&, BOOL) {
    out = "A rather long symbol name";
  };
  Paint(2, {10, 0, 60, 20});
  EXPECT_GT(Ink({10, 0, 60, 20}), 0);
  EXPECT_EQ(Ink({0, 0, 10, kH}) + Ink({60, 0, kW, kH}), 0) << "nothing outside the cell";

  // Narrower than "1": nothing; a name cell narrower than "...": nothing.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  const int one = m_font->CalcTextSizeCached(&m_dc, "1").cx;
  const int dots = m_font->CalcTextSizeCached(&m_dc, "...").cx;
  EXPECT_EQ(Paint(52, {0, 0, one - 1, 20}), "");
  EXPECT_EQ(Paint(2, {100, 0, 100 + dots - 1, 20}), "");
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0);
}

// The board's fit: a text field stays left and goes only below the width of
// "1"; a number goes right while it fits, else it is dropped whole.
TEST_F(QuoteCellPaintTest, FitTextInRectKeepsWhatFits) {
  const int one = m_font->CalcTextSizeCached(&m_dc, "1").cx;
  const int wide = m_font->CalcTextSizeCached(&m_dc, "123.45").cx;
  struct Case {
    int field, width;
    const char* text;
    int align;
    const char* out;
  } cases[] = {
      {2, one - 1, "Name", 0, ""},          {2, one, "Name", 0, "Name"},          {2, 200, "Name", 0, "Name"},
      {1, 3 * one, "A long name", 0, "A long name"},  // field 1, cut later by the ellipsis
      {48, wide, "123.45", DT_RIGHT, "123.45"}, {48, wide - 1, "123.45", 0, ""}, {48, 200, "", DT_RIGHT, ""},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    int align = -1;
    FitTextInRect(&m_dc, m_font, &text, &align, {10, 0, 10 + c.width, 20}, c.field);
    EXPECT_EQ(align, c.align) << c.field << " " << c.width;
    EXPECT_STREQ(LPCSTR(text), c.out) << c.field << " " << c.width;
  }
  // An empty rectangle changes nothing.
  CString text = "123.45";
  int align = -1;
  FitTextInRect(&m_dc, m_font, &text, &align, {10, 0, 10, 20}, 48);
  EXPECT_EQ(text, "123.45");
  EXPECT_EQ(align, -1);
}

// The shared painter's fit: text fields by IsTextQuoteField go left and
// only below "..."; numbers go right when wider than "1...", else right
// when they fit and left when not, and go below "1".
TEST_F(QuoteCellPaintTest, ChooseCellTextAlignmentByFieldKind) {
  const int one = m_font->CalcTextSizeCached(&m_dc, "1").cx;
  const int dots = m_font->CalcTextSizeCached(&m_dc, "...").cx;
  const int oneDots = m_font->CalcTextSizeCached(&m_dc, "1...").cx;
  const int wide = m_font->CalcTextSizeCached(&m_dc, "123456.78").cx;
  struct Case {
    int field, width;
    const char* text;
    int align;
    const char* out;
  } cases[] = {
      {155, dots - 1, "Name", 0, ""},         {155, dots, "Name", 0, "Name"},
      {393, 200, "Name", 0, "Name"},          {48, oneDots + 1, "123456.78", DT_RIGHT, "123456.78"},
      {48, oneDots, "1", DT_RIGHT, "1"},      {48, oneDots, "123456.78", 0, "123456.78"},
      {48, one - 1, "1", 0, ""},              {81, one - 1, "x", 0, ""},
  };
  for (const Case& c : cases) {
    CString text = c.text;
    int align = -1;
    ChooseCellTextAlignment(&m_dc, m_font, &text, &align, {10, 0, 10 + c.width, 20}, c.field);
    EXPECT_EQ(align, c.align) << c.field << " " << c.width;
    EXPECT_STREQ(LPCSTR(text), c.out) << c.field << " " << c.width;
  }
  EXPECT_LT(oneDots, wide);
  for (int f : {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164, 207, 208, 380, 382, 385, 386, 393})
    EXPECT_TRUE(IsTextQuoteField(f)) << f;
  for (int f : {0, 3, 48, 154, 158, 163, 381, 394}) EXPECT_FALSE(IsTextQuoteField(f)) << f;
  CString text = "123";
  ChooseCellTextAlignment(&m_dc, nullptr, &text, nullptr, {0, 0, 100, 20}, 48);
  EXPECT_EQ(text, "") << "no font: emptied";
}

TEST_F(QuoteCellPaintTest, TwoCharacterNamesGetAGap) {
  CString name = "台積";
  DrawPaddedName(&m_dc, m_key.get(), 2, {0, 0, 100, 20}, &name, 0, 1);
  EXPECT_EQ(name, "台　積");
  CString plain = "台積電";
  DrawPaddedName(&m_dc, m_key.get(), 2, {0, 0, 100, 20}, &plain, 0, 1);
  EXPECT_EQ(plain, "台積電");
  CString off = "台積";
  DrawPaddedName(&m_dc, m_key.get(), 2, {0, 0, 100, 20}, &off, 0, 0);
  EXPECT_EQ(off, "台積");
}

// The shared painter's status letters, first rule that matches: the
// exchange-hours letters, then "*" for the starred codes (228: its second
// code), "s", "!", "#", else the arrow of the price against its reference.
TEST_F(QuoteCellPaintTest, SharedStatusMarkByCodes) {
  struct Case {
    int status, second, field;
    BOOL star;
    const char* hours;  // "e", "d", "c" or ""
    BOOL showSim;
    int price, ref;
    int colour;        // scheme colour of the letter; 0 for none
    const char* mark;  // the helper's mark, or "" for none
  } cases[] = {
      {'4', 0, 0, TRUE, "", FALSE, 1050, 1000, 474, ""},   {'4', 0, 0, FALSE, "", FALSE, 1050, 1000, 0, "up"},
      {'7', 0, 0, TRUE, "", FALSE, 1050, 1000, 474, ""},   {'6', 0, 0, TRUE, "", FALSE, 1050, 1000, 0, "up"},
      {'6', 0, 0, TRUE, "", TRUE, 1050, 1000, 474, ""},    {'5', 0, 0, TRUE, "", FALSE, 1050, 1000, 474, ""},
      {'5', 0, 0, FALSE, "", FALSE, 1050, 1000, 0, ""},    {'1', 0, 0, TRUE, "", FALSE, 1050, 1000, 21, ""},
      {'2', 0, 0, TRUE, "", FALSE, 1050, 1000, 470, ""},   {'4', 0, 0, TRUE, "e", FALSE, 1050, 1000, 546, ""},
      {'0', 0, 0, TRUE, "d", FALSE, 1050, 1000, 545, ""},  {'0', 0, 0, TRUE, "c", FALSE, 1050, 1000, 547, ""},
      {'4', '1', 228, TRUE, "", FALSE, 1050, 1000, 474, ""}, {'4', '0', 228, TRUE, "", FALSE, 1050, 1000, 0, "up"},
      {'0', 0, 0, TRUE, "", FALSE, 1000, 1000, 0, "flat"}, {'0', 0, 0, TRUE, "", FALSE, 950, 1000, 0, "down"},
      {'0', 0, 0, TRUE, "", FALSE, 950, 0, 0, ""},
  };
  QuoteCellHooks& h = GetQuoteCellHooks();
  for (const Case& c : cases) {
    const std::string hours = c.hours;
    h.fnIsEOD = [hours](int, int) -> BOOL { return hours == "e"; };
    h.fnIsDelay = [hours](int, int) -> BOOL { return hours == "d"; };
    h.fnIsTWClose = [hours](int, int) -> BOOL { return hours == "c"; };
    h.fnShowSimQuote = [&c]() -> BOOL { return c.showSim; };
    m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
    m_marks.clear();
    const RECT left = DrawQuoteStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 100, 20}, c.status, c.second, c.price,
                                          c.ref, C(21), C(28), C(29), 1, 0, TRUE, c.star, c.field);
    const std::string what = std::string(1, char(c.status)) + " field " + std::to_string(c.field) + " " + hours;
    EXPECT_LT(left.right, 99) << what;
    EXPECT_EQ(Ink({0, 0, left.right, 20}), 0) << what << ": nothing left of the mark";
    if (c.colour)
      EXPECT_GT(Count({left.right, 0, 99, 20}, C(c.colour)), 0) << what;
    else
      EXPECT_EQ(Ink({0, 0, kW, kH}), 0) << what;
    EXPECT_EQ(m_marks.empty() ? "" : m_marks[0].kind, c.mark) << what;
  }
  // Not valid: the rectangle comes back whole and nothing is drawn; too narrow: an empty rectangle.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  RECT r = DrawQuoteStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 100, 20}, '2', 0, 1, 1, C(21), C(28), C(29), 1, 0,
                               FALSE, TRUE, 0);
  EXPECT_EQ(r.right, 100);
  r = DrawQuoteStatusMark(&m_dc, m_font, &m_scheme, {0, 0, 2, 20}, '2', 0, 1, 1, C(21), C(28), C(29), 1, 0, TRUE,
                          TRUE, 0);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(Ink({0, 0, kW, kH}), 0);
}

TEST_F(QuoteCellPaintTest, SharedPainterLimitsTrialQuotesAndFont) {
  CFont* before = m_dc.GetCurrentFont();
  // A price at both limits takes the upper limit's colour; rule -3 swaps them.
  Set({{10, 1100}, {11, 1100}, {48, 1100}});
  Shared(48, {0, 0, 100, 20});
  EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(m_dc.GetBkColor(), C(31));
  m_dc.SetBkMode(TRANSPARENT);
  SetColumns({{48, kColumnColorAltSwapped}});
  Shared(48, {0, 0, 100, 20});
  EXPECT_EQ(m_dc.GetBkColor(), C(33));
  EXPECT_EQ(m_dc.GetCurrentFont()->GetSafeHandle(), before->GetSafeHandle());

  // A trial quote ('6') on the last price of a symbol that is not a listed stock: no mark, no background.
  m_dc.SetBkMode(TRANSPARENT);
  m_marks.clear();
  Set({{5, '6'}});
  Shared(48, {0, 0, 100, 20});
  EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
  EXPECT_TRUE(m_marks.empty());
  GetQuoteCellHooks().fnIsListedStock = [](CStockKey*) -> BOOL { return TRUE; };
  Shared(48, {0, 0, 100, 20});
  EXPECT_EQ(m_dc.GetBkMode(), OPAQUE) << "a listed stock keeps both";

  // The colour override; the font is back also when the bar leaves no text.
  Set({{5, '0'}, {10, 1200}, {11, 800}, {48, 1050}});
  EXPECT_NE(Shared(48, {0, 0, 100, 20}, nullptr, TRUE, TRUE, TRUE, 46), "");
  EXPECT_EQ(m_dc.GetTextColor(), C(46));
  Set({{80, 45678}});
  EXPECT_EQ(Shared(80, {0, 0, 100, 20}), "");
  EXPECT_EQ(m_dc.GetCurrentFont()->GetSafeHandle(), before->GetSafeHandle());
}

TEST_F(QuoteCellPaintTest, SharedPainterChangeHighlightAndTriangle) {
  // A changed cell is framed, unless its text carries the region's "unlit" text.
  CString unlit;
  ASSERT_TRUE(unlit.LoadString(40700));
  m_buf.SetCell(0, 52, "12345", 12345);
  m_buf.SetCellChangeMark(0, 52, 1);
  Shared(52, {10, 5, 110, 30}, &m_buf);
  EXPECT_GT(Count({0, 0, kW, kH}, C(60)), 10);
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  m_buf.SetCell(0, 52, unlit, 12345);
  m_buf.SetCellChangeMark(0, 52, 1);
  Shared(52, {10, 5, 110, 30}, &m_buf);
  EXPECT_EQ(Count({0, 0, kW, kH}, C(60)), 0);
  Shared(52, {10, 5, 110, 30}, &m_buf, FALSE);
  EXPECT_EQ(Count({0, 0, kW, kH}, C(35)), 0) << "nor filled";

  // A change of 0 draws no triangle; a rise draws one before the text.
  m_dc.FillSolidRect(0, 0, kW, kH, kPaper);
  Set({{78, 0}});
  Shared(78, {0, 0, 120, 20});
  EXPECT_TRUE(m_marks.empty());
  Set({{78, 15}});
  Shared(78, {0, 0, 120, 20});
  ASSERT_EQ(m_marks.size(), 1u);
  EXPECT_EQ(m_marks[0].kind, "triangle-up");
}

}  // namespace
