// The drawing and text helpers: pixels of the marks, fills and copies on a
// memory bitmap, the text helpers' tables, and the price colour numbers
// against a stepped market.
#include <gtest/gtest.h>

#include <KorrProxy.h>
#include <zephStock.h>

#include <string>
#include <vector>

#include "../VeltProxy/VeltTestSupport.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "FontMgr2.h"
#include "FontRef.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Puts the program-wide hooks back after a test changed them.
class HooksGuard {
 public:
  HooksGuard() : m_saved(GetDrawHelperHooks()) {}
  ~HooksGuard() { GetDrawHelperHooks() = m_saved; }

 private:
  DrawHelperHooks m_saved;
};

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    ASSERT_TRUE(bitmap.CreateBitmap(kW, kH, 1, 32, NULL));
    pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kW, kH, kWhite);
  }
  void TearDown() override {
    dc.SelectObject(pOld);
    CGdiObject::DeleteTempMap();
  }
  // Rows of the area as text: '#' for clr, '.' for white, '?' otherwise.
  std::vector<std::string> Rows(int x0, int y0, int x1, int y1, COLORREF clr) {
    std::vector<std::string> rows;
    for (int y = y0; y < y1; y++) {
      std::string s;
      for (int x = x0; x < x1; x++) {
        COLORREF c = dc.GetPixel(x, y);
        s += c == clr ? '#' : c == kWhite ? '.' : '?';
      }
      rows.push_back(s);
    }
    return rows;
  }
  int Count(int x0, int y0, int x1, int y1, COLORREF clr) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += dc.GetPixel(x, y) == clr;
    return n;
  }

  static constexpr int kW = 160, kH = 120;
  CDC dc;
  CBitmap bitmap;
  CBitmap* pOld = nullptr;
};

TEST_F(Canvas, FlatMarkIsTwoLinesAtAThirdAndTwoThirds) {
  DrawHLineMark(&dc, kRed, 10, 10, 8, 9);  // d = 3: rows 14 and 16, x 11..16
  auto rows = Rows(10, 10, 18, 19, kRed);
  for (int r = 0; r < 9; r++) EXPECT_EQ(rows[r], (r == 4 || r == 6) ? ".######." : "........") << r;
}

TEST_F(Canvas, ArrowMarkPointsTheWayAskedAndStaysInItsBox) {
  DrawArrowMark(&dc, TRUE, kRed, 10, 10, 14, 16, 0);
  DrawArrowMark(&dc, FALSE, kRed, 40, 10, 14, 16, 0);
  // The shaft is narrower than the head; the apex is one pixel (or two) wide.
  auto up = Rows(10, 10, 24, 26, kRed);
  auto down = Rows(40, 10, 54, 26, kRed);
  int firstUp = -1, lastUp = -1;
  for (int r = 0; r < 16; r++)
    if (up[r].find('#') != std::string::npos) (firstUp < 0 ? firstUp : lastUp) = r, lastUp = r;
  ASSERT_GE(firstUp, 0);
  auto width = [](const std::string& s) { return (int)(s.rfind('#') - s.find('#') + 1); };
  EXPECT_LE(width(up[firstUp]), 2);             // apex
  EXPECT_LT(width(up[lastUp]), width(up[firstUp + 5]));  // shaft below the head
  // The down arrow has its apex at the bottom and its shaft on top.
  int firstDown = -1, lastDown = -1;
  for (int r = 0; r < 16; r++)
    if (down[r].find('#') != std::string::npos) (firstDown < 0 ? firstDown : lastDown) = r, lastDown = r;
  EXPECT_EQ(firstDown, firstUp);
  EXPECT_EQ(lastDown, lastUp);
  EXPECT_LE(width(down[lastDown]), 2);
  EXPECT_EQ(width(down[firstDown]), width(up[lastUp]));
  EXPECT_EQ(Count(0, 0, 10, kH, kRed) + Count(24, 0, 40, kH, kRed), 0);
  // A taller band centres the box: the same arrow, moved down by (band - h) / 2.
  dc.FillSolidRect(0, 0, kW, kH, kWhite);
  DrawArrowMark(&dc, TRUE, kRed, 10, 10, 14, 16, 26);
  EXPECT_EQ(Rows(10, 15, 24, 31, kRed), up);
}

TEST_F(Canvas, TriangleMarkFillsInsideTheRectangleAndNothingWhenTooSmall) {
  DrawTriangleMark(&dc, CRect(10, 10, 12, 12), kRed, TRUE);
  EXPECT_EQ(Count(0, 0, kW, kH, kRed), 0);
  DrawTriangleMark(&dc, CRect(20, 20, 31, 31), kRed, TRUE);
  EXPECT_EQ(dc.GetPixel(25, 21), kRed);   // apex at the top centre
  EXPECT_EQ(dc.GetPixel(21, 29), kRed);   // base on the bottom
  EXPECT_EQ(dc.GetPixel(21, 22), kWhite); // beside the apex
  EXPECT_EQ(Count(20, 20, 31, 21, kRed) + Count(20, 20, 21, 31, kRed), 0);  // the shrunk ring stays clear
  DrawTriangleMark(&dc, CRect(40, 20, 51, 31), kRed, FALSE);
  EXPECT_EQ(dc.GetPixel(45, 29), kRed);
  EXPECT_EQ(dc.GetPixel(41, 22), kRed);
  EXPECT_EQ(dc.GetPixel(41, 28), kWhite);
}

TEST_F(Canvas, PatternFillRepeatsTheRotatedByte) {
  dc.SetTextColor(RGB(0, 0, 0));
  DrawPatternFill(&dc, CRect(8, 8, 24, 16), 0x7F);  // row 0 = 0x80: one set bit, moving left each row
  auto rows = Rows(8, 8, 24, 16, RGB(0, 0, 0));
  // Set bits of the monochrome pattern take the memory DC's background (white).
  for (int r = 0; r < 8; r++) {
    int col = (0 - r + 8) % 8;  // 0x80 is column 0, rotated left it moves to column 7, 6, ...
    std::string expect(16, '#');
    expect[col] = expect[col + 8] = '.';
    EXPECT_EQ(rows[r], expect) << r;
  }
}

// The line form: the background under every pixel, the foreground on the
// set bits (runs of them too), the pattern walking along x + y.
TEST_F(Canvas, PatternLinesDrawTheSetBitsOnTheBackground) {
  const COLORREF fore = RGB(0, 0, 0), back = RGB(0, 0, 255);
  dc.SetBkColor(RGB(9, 9, 9));
  DrawPatternFill(&dc, 4, 2, 4, 12, 170, fore, back);  // vertical, alternate pixels
  for (int y = 2; y < 12; y++) EXPECT_EQ(dc.GetPixel(4, y), y % 2 == 0 ? fore : back) << y;
  EXPECT_EQ(dc.GetPixel(4, 12), kWhite);
  EXPECT_EQ(dc.GetPixel(5, 2), kWhite);
  DrawPatternFill(&dc, 20, 30, 4, 30, 0xF0, fore, back);  // horizontal, reversed ends: runs of four
  EXPECT_EQ(Rows(4, 30, 20, 31, fore)[0], "####????####????");
  EXPECT_EQ(dc.GetBkColor(), RGB(9, 9, 9)) << "the caller's background colour";
}

TEST_F(Canvas, TwoToneTriangleUsesBlackAndTheShadowColour) {
  SetTwoToneShadowColor(RGB(0, 0, 255));
  DrawTwoToneTriangle(&dc, 1, 10, 10, 30, 40);  // apex (20, 20)
  EXPECT_EQ(dc.GetPixel(15, 30), RGB(0, 0, 0));    // left edge black
  EXPECT_EQ(dc.GetPixel(25, 30), RGB(0, 0, 255));  // right edge shadow
  EXPECT_EQ(dc.GetPixel(20, 40), RGB(0, 0, 255));  // base shadow
  int before = Count(0, 0, kW, kH, kWhite);
  DrawTwoToneTriangle(&dc, 2, 50, 10, 70, 40);
  EXPECT_EQ(Count(0, 0, kW, kH, kWhite), before);
  SetTwoToneShadowColor(RGB(64, 64, 64));
}

// A caption's sort mark: a digit-wide triangle at the caption's right end,
// pointing down for state 1 and up for 2, and the room the caption's text
// leaves for it; unpressed it is drawn only where it fits.
TEST_F(Canvas, CaptionSortMarkSitsAtTheRightEndAndKeepsTheTextClear) {
  const COLORREF black = RGB(0, 0, 0);
  struct Case {
    int state;
    BOOL pressed;
    int bottom;  // of the caption, top 10
    int room;
    bool drawn;
  } cases[] = {
      {1, FALSE, 40, 16, true},  {2, FALSE, 40, 16, true}, {1, TRUE, 40, 14, true},
      {2, TRUE, 40, 14, true},   {0, FALSE, 40, 0, false}, {3, TRUE, 40, 0, false},
      {1, FALSE, 18, 16, false},  // too low unpressed: room kept, no mark
      {1, TRUE, 18, 14, true},
  };
  for (const Case& c : cases) {
    dc.FillSolidRect(0, 0, kW, kH, kWhite);
    const CRect caption(10, 10, 60, c.bottom);
    EXPECT_EQ(DrawCaptionSortMark(&dc, c.state, caption, 8, c.pressed), c.room) << c.state << "/" << c.pressed;
    // Inside the box: 2 below the top, 3 from the right, 5 or 7 above the bottom, 8 wide.
    const CRect box(57 - 8 - 1, 12, 57 + 1, c.bottom - (c.pressed ? 5 : 7) + 1);
    const int all = Count(0, 0, kW, kH, black) + Count(0, 0, kW, kH, GetTwoToneShadowColor());
    EXPECT_EQ(Count(box.left, box.top, box.right, box.bottom, black) +
                  Count(box.left, box.top, box.right, box.bottom, GetTwoToneShadowColor()),
              all)
        << "nothing outside the box: " << c.state << "/" << c.pressed;
    EXPECT_EQ(all > 0, c.drawn) << c.state << "/" << c.pressed << "/" << c.bottom;
    if (c.drawn && c.bottom == 40) {
      // Down: the black base on top, a third down; up: the black left edge only.
      const int baseRow = 12 + (box.bottom - 1 - 12) / 3;
      EXPECT_EQ(Count(box.left, baseRow, box.right, baseRow + 1, black) >= 8, c.state == 1) << c.state;
    }
  }
}

TEST_F(Canvas, GradientRunsFromStartToEndColour) {
  GradientFillRect(&dc, CRect(0, 0, 101, 4), RGB(0, 0, 0), RGB(200, 100, 0), GRADIENT_FILL_RECT_H);
  COLORREF left = dc.GetPixel(0, 1), mid = dc.GetPixel(50, 1), right = dc.GetPixel(100, 1);
  EXPECT_LE(GetRValue(left), 3);
  EXPECT_NEAR(GetRValue(mid), 100, 4);
  EXPECT_NEAR(GetGValue(mid), 50, 4);
  EXPECT_GE(GetRValue(right), 196);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
}

TEST_F(Canvas, BackBufferCopiesTheSameWhetherDirectOrByTiles) {
  CDC src;
  CBitmap srcBitmap;
  ASSERT_TRUE(src.CreateCompatibleDC(NULL));
  ASSERT_TRUE(srcBitmap.CreateBitmap(kW, kH, 1, 32, NULL));
  CBitmap* pOldSrc = src.SelectObject(&srcBitmap);
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++) src.SetPixel(x, y, RGB(x, y, (x * 7 + y) & 0xFF));
  // 5..127 x 3..80: tiles of 50 and cut ones in both directions.
  BlitBackBuffer(&dc, &src, 5, 3, 127, 80, FALSE);
  int wrong = 0;
  for (int y = 0; y < kH; y++)
    for (int x = 0; x < kW; x++) {
      bool inside = x >= 5 && x < 127 && y >= 3 && y < 80;
      wrong += dc.GetPixel(x, y) != (inside ? src.GetPixel(x, y) : kWhite);
    }
  EXPECT_EQ(wrong, 0);
  dc.FillSolidRect(0, 0, kW, kH, kWhite);
  BlitBackBuffer(&dc, &src, 0, 0, 60, 60, TRUE);
  EXPECT_EQ(dc.GetPixel(59, 59), src.GetPixel(59, 59));
  EXPECT_EQ(dc.GetPixel(60, 60), kWhite);
  src.SelectObject(pOldSrc);
}

// A page preview shrinks a chart's picture six times: the day's one-pixel
// line, stepping between rows, must still reach as far across as on screen.
TEST(BackBufferShrink, AOnePixelLineKeepsItsLengthWhenThePictureShrinks) {
  constexpr int kSrcW = 600, kSrcH = 60, kShrink = 6, kLineEnd = 400;
  constexpr COLORREF kGround = RGB(40, 40, 60);
  CDC src;
  CBitmap srcBitmap;
  ASSERT_TRUE(src.CreateCompatibleDC(NULL));
  ASSERT_TRUE(srcBitmap.CreateBitmap(kSrcW, kSrcH, 1, 32, NULL));
  CBitmap* pOldSrc = src.SelectObject(&srcBitmap);
  src.FillSolidRect(0, 0, kSrcW, kSrcH, kGround);
  // The line's flat runs sit on rows a sixfold shrink does not sample.
  src.FillSolidRect(0, 31, 200, 1, kWhite);
  src.FillSolidRect(200, 33, 100, 1, kWhite);
  src.FillSolidRect(300, 29, kLineEnd - 300, 1, kWhite);
  for (BOOL bDirect : {TRUE, FALSE}) {
    CDC page;
    CBitmap pageBitmap;
    ASSERT_TRUE(page.CreateCompatibleDC(NULL));
    ASSERT_TRUE(pageBitmap.CreateBitmap(kSrcW / kShrink, kSrcH / kShrink, 1, 32, NULL));
    CBitmap* pOldPage = page.SelectObject(&pageBitmap);
    page.FillSolidRect(0, 0, kSrcW / kShrink, kSrcH / kShrink, kRed);
    page.SetMapMode(MM_ANISOTROPIC);
    page.SetWindowExt(kSrcW, kSrcH);
    page.SetViewportExt(kSrcW / kShrink, kSrcH / kShrink);
    BlitBackBuffer(&page, &src, 0, 0, kSrcW, kSrcH, bDirect);
    page.SetMapMode(MM_TEXT);
    // The line's columns: lighter than the ground in some row.
    int first = -1, last = -1, lit = 0;
    for (int x = 0; x < kSrcW / kShrink; x++) {
      BOOL bLine = FALSE;
      for (int y = 0; y < kSrcH / kShrink; y++) bLine |= GetGValue(page.GetPixel(x, y)) > GetGValue(kGround) + 20;
      if (!bLine) continue;
      if (first < 0) first = x;
      last = x;
      lit++;
    }
    EXPECT_EQ(first, 0) << bDirect;
    EXPECT_EQ(last, (kLineEnd - 1) / kShrink) << bDirect;
    EXPECT_EQ(lit, last + 1) << bDirect;  // no gaps along the way
    EXPECT_EQ(::GetStretchBltMode(page.GetSafeHdc()), BLACKONWHITE) << bDirect;  // the page's mode is put back
    page.SelectObject(pOldPage);
  }
  src.SelectObject(pOldSrc);
}

TEST_F(Canvas, TruncatedTextKeepsTheTailBehindAnEllipsis) {
  CFontMgr2 mgr;
  CFontRef* pFont = nullptr;
  ASSERT_TRUE(mgr.GetFontRef("新細明體", 15, FALSE, &pFont));
  CRect rc(0, 0, 60, 20);
  CString text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  TruncateTextToWidth(&dc, pFont, &text, rc);
  ASSERT_EQ(text.Left(3), "...");
  EXPECT_EQ(CString("ABCDEFGHIJKLMNOPQRSTUVWXYZ").Right(text.GetLength() - 3), text.Mid(3));
  EXPECT_LE(pFont->CalcTextSize(&dc, text).cx, rc.Width() + pFont->CalcTextSize(&dc, "W").cx);
  CString fits = "AB";
  TruncateTextToWidth(&dc, pFont, &fits, rc);
  EXPECT_EQ(fits, "AB");
  // Double-byte characters are dropped whole: what is left is still valid CP950.
  CString cjk = "台積電聯發科鴻海精密工業股份有限公司";
  TruncateTextToWidth(&dc, pFont, &cjk, rc);
  ASSERT_EQ(cjk.Left(3), "...");
  EXPECT_EQ((cjk.GetLength() - 3) % 2, 0);
  CString whole = "台積電聯發科鴻海精密工業股份有限公司";
  EXPECT_STREQ(whole.Right(cjk.GetLength() - 3), cjk.Mid(3)) << cjk.GetLength();
  CString untouched = "ABCDEFGHIJKLMNOP";
  TruncateTextToWidth(&dc, pFont, &untouched, CRect(5, 0, 5, 10));
  EXPECT_EQ(untouched, "ABCDEFGHIJKLMNOP");
}

TEST(DrawTextHelpers, TextTables) {
  EXPECT_EQ(EscapeAmpersands("A&B&&C"), "A&&B&&&&C");
  CString html;
  BuildHtmlPage("<t>", "<body/>", &html);
  EXPECT_EQ(html, "<html><head><t></head><body/></html>");
  CString s = "a-b-a";
  EXPECT_EQ(ReplaceText(&s, "a", "xy"), 2);
  EXPECT_EQ(s, "xy-b-xy");

  struct {
    const char* text;
    const char* sep;
    std::vector<UINT> want;
  } splits[] = {
      {"1,,3,", ",", {1, 0, 3}}, {"7", ",", {7}}, {"", ",", {}}, {"10;;20", ";;", {10, 20}}, {",5", ",", {0, 5}},
  };
  for (const auto& c : splits) {
    CUIntArray a;
    a.Add(99);  // emptied first
    SplitToUIntArray(c.text, &a, c.sep);
    std::vector<UINT> got(a.GetData(), a.GetData() + a.GetSize());
    EXPECT_EQ(got, c.want) << c.text;
  }

  // d + 1 + (e - d - 2) * (v - b) / (c - b + 5), within [d, e - 1].
  EXPECT_EQ(ScaleToRange(0, 0, 95, 10, 110), 11);
  EXPECT_EQ(ScaleToRange(50, 0, 95, 10, 110), 11 + 98 * 50 / 100);
  EXPECT_EQ(ScaleToRange(95, 0, 95, 10, 110), 11 + 98 * 95 / 100);
  EXPECT_LE(ScaleToRange(100, 0, 100, 0, 10), 9);
  EXPECT_EQ(ScaleToRange(5000, 0, 10, 0, 50), 49);
  EXPECT_EQ(ScaleToRange(-5000, 0, 10, 0, 50), 0);
  EXPECT_EQ(ScaleToRange(3, 0, -5, 0, 50), 1);  // no division by zero

  EXPECT_TRUE(IsSymbolTextField(155));
  EXPECT_FALSE(IsSymbolTextField(3));
}

TEST(DrawTextHelpers, NamesThroughTheHooks) {
  HooksGuard guard;
  DrawHelperHooks& hooks = GetDrawHelperHooks();
  CString out;
  FormatNameWithSymbol(out, "2330.TW", "", TRUE);
  EXPECT_EQ(out, "2330.TW");  // no stock manager: the identifier
  EXPECT_EQ(GetExpandMark(nullptr), "");

  hooks.fnLookupName = [](int kind, const CString& id, const CString&, CString& name) {
    if (kind != 2 || id == "X") return FALSE;
    name = id == "NONAME" || id == "NONE" ? "" : "台積電";
    return TRUE;
  };
  hooks.fnLookupCode = [](const CString& id) { return id == "NONE" ? CString() : CString("2330"); };
  struct {
    const char* id;
    BOOL withCode;
    const char* want;
  } names[] = {{"2330.TW", FALSE, "台積電"}, {"2330.TW", TRUE, "台積電(2330)"}, {"NONAME", TRUE, "2330(2330)"},
               {"NONE", TRUE, ""},           {"X", TRUE, "X"}};
  for (const auto& c : names) {
    FormatNameWithSymbol(out, c.id, "", c.withCode);
    EXPECT_EQ(out, c.want) << c.id;
  }

  hooks.fnInfoArray = [](int kind, std::vector<CInfoListItem>& items) {
    items.clear();
    if (kind != 8 && kind != 10) return FALSE;
    items.push_back({"均線", "MA", "移動平均", 2});
    items.push_back({"量", "VOL", "成交量", 4});
    return TRUE;
  };
  struct {
    const char* name;
    int kind;
    const char* want;
    const char* wantShort;
  } infos[] = {{"MA", 8, "均線Undefined", "均線Undefined"},
               {"VOL", 8, "量成交量", "量成交量"},
               {"VOL", 10, "成交量", "VOL"},
               {"MA", 10, "Undefined", "MA"},
               {"KD", 8, "KD", "KD"},
               {"VOL", 9, "VOL", "VOL"}};
  for (const auto& c : infos) {
    FormatIndicatorName(out, c.name, c.kind);
    EXPECT_EQ(out, c.want) << c.name << c.kind;
    FormatIndicatorNameShort(out, c.name, c.kind);
    EXPECT_EQ(out, c.wantShort) << c.name << c.kind;
  }
  // The dialogs' forms: an entry the list lacks shows nothing, a kind
  // without a list the text itself.
  struct {
    const char* name;
    int kind;
    const char* want;
  } dialog[] = {{"VOL", 10, "成交量"}, {"KD", 8, ""}, {"KD", 11, ""}, {"VOL", 9, "VOL"}};
  for (const auto& c : dialog) EXPECT_EQ(FormatInfoSymbolText(c.name, c.kind), c.want) << c.name << c.kind;
  EXPECT_EQ(FormatInfoSymbolTextShort("VOL"), "量成交量");
  EXPECT_EQ(FormatInfoSymbolTextShort("KD"), "");
  const auto lists = hooks.fnInfoArray;
  hooks.fnInfoArray = [](int, std::vector<CInfoListItem>&) { return FALSE; };
  EXPECT_EQ(FormatInfoSymbolTextShort("KD"), "KD") << "without list 8";
  hooks.fnInfoArray = lists;
  GetDefaultIndexSymbol(out);
  EXPECT_EQ(out, "MA");
  GetDefaultInfoSymbol(out, 11);
  EXPECT_EQ(out, "");

  hooks.fnMainFrameMode = [](CWnd* p) { return p ? 1 : 0; };
  CWnd wnd;
  EXPECT_EQ(GetExpandMark(nullptr), ">>");
  EXPECT_EQ(GetExpandMark(&wnd), "");  // full-screen mode 2
}

class PriceColorIndexTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    market_->GetClock().SetTime(velttest::Tw(20260302, 110000));
    market_->Step();
  }
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
};

TEST_F(PriceColorIndexTest, RisingFallingFlatAndLimitsByReferencePrice) {
  HooksGuard guard;
  DrawHelperHooks& hooks = GetDrawHelperHooks();
  int frameMode = 0, columnSetting = -1;
  hooks.fnMainFrameMode = [&](CWnd*) { return frameMode; };
  hooks.fnTitleColumnColor = [&](int, CColorScheme*) { return columnSetting; };
  CStockKey key;
  ASSERT_TRUE(key.Setup("2330.TW"));
  int ref = key.GetField(6), up = key.GetField(10), down = key.GetField(11), last = key.GetField(48);
  ASSERT_GT(ref, 0);
  ASSERT_GT(up, ref);
  ASSERT_LT(down, ref);
  CColorScheme scheme;
  CWnd wnd;
  int alt = 0;
  struct {
    int price, mode, setting;
    BOOL limit;
    int same;
    const void* alternative;
    int want;
  } cases[] = {
      {up, 0, -1, FALSE, 0, nullptr, 347},      {down, 0, -1, FALSE, 0, nullptr, 348},
      {up, 0, -3, FALSE, 0, nullptr, 348},      {down, 0, -3, FALSE, 0, nullptr, 347},
      {ref, 0, -1, FALSE, 0, nullptr, 21},      {ref + 1, 0, -1, FALSE, 0, nullptr, 28},
      {ref - 1, 0, -1, FALSE, 0, nullptr, 29},  {ref + 1, 0, -3, FALSE, 0, nullptr, 29},
      {0, 0, -1, FALSE, 0, nullptr, 21},        {ref + 1, -1, -1, FALSE, 0, nullptr, 21},
      {up, 0, -1, FALSE, 0, &alt, 28},          {up, 0, -1, FALSE, 1, &alt, 347},
      {down, 0, -1, FALSE, 1, nullptr, 29},     {up, 1, -1, TRUE, 0, nullptr, 347},
  };
  for (const auto& c : cases) {
    frameMode = c.mode;
    columnSetting = c.setting;
    EXPECT_EQ(GetPriceColorIndex(&wnd, &scheme, &key, c.price, 48, c.limit, c.same, c.alternative), c.want)
        << c.price - ref << " mode " << c.mode << " setting " << c.setting;
  }
  // Full-screen mode 2 with the limit option colours the last price instead.
  frameMode = 1;
  columnSetting = -1;
  int want = last > ref ? 28 : last < ref ? 29 : 21;
  if (last == up) want = 28;
  if (last == down) want = 29;
  EXPECT_EQ(GetPriceColorIndex(&wnd, &scheme, &key, ref + 1, 48, TRUE, 0, nullptr), want);
  EXPECT_EQ(GetPriceColorIndex(nullptr, &scheme, &key, up, 48, FALSE, 0, nullptr), 21);
}

}  // namespace
