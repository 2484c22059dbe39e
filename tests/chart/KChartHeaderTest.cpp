// The K chart's quote header line: its items by frequency, the colours of a
// value, and the line stopping at the first item that does not fit.
#include <gtest/gtest.h>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "QuoteColor.h"
#include "TAObj.h"

namespace {

class KChartHeaderTest : public kcharttest::KChartPaneFixture {
 protected:
  // 2330.TW's chart with at least three bars; null otherwise.
  CTAChartWnd* Chart() {
    CKChartPaneWnd* pane = OpenChart("2330.TW");
    auto* chart = pane ? dynamic_cast<CTAChartWnd*>(pane->GetChartWnd()) : nullptr;
    return chart && chart->GetObj().GetDataCount() > 2 ? chart : nullptr;
  }
};

TEST(KChartHeaderRules, ItemsByFrequency) {
  const std::vector<int> tick{2, 47, 48, 51, 78, 79}, bars{2, 47, 7, 8, 9, 48, 51, 78, 79};
  EXPECT_EQ(CTAObj::GetHeaderItems(1), tick);
  EXPECT_EQ(CTAObj::GetHeaderItems(2), bars);
  EXPECT_EQ(CTAObj::GetHeaderItems(3), bars);
  EXPECT_EQ(CTAObj::GetHeaderItems(8), bars);
}

TEST(KChartHeaderRules, AValueIsColouredAgainstTheReferenceAndTheLimits) {
  CTAObj obj;
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(200, 40, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont big;
  big.CreateFont(28, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Sans");
  pDC->SelectObject(&big);
  struct Case {
    int value, up, down, ref, freq, text, back;
  } cases[] = {
      {1050, 1100, 900, 1000, 8, 28, 20},    // above the reference
      {950, 1100, 900, 1000, 8, 29, 20},     // below
      {1000, 1100, 900, 1000, 8, 21, 20},    // equal
      {1100, 1100, 900, 1000, 8, 347, 31},   // limit up on a daily chart
      {900, 1100, 900, 1000, 3, 348, 33},    // limit down on a minute chart
      {1100, 1100, 900, 1000, 9, 28, 20},    // a weekly chart knows no limits
      {1050, 1100, 900, 0, 8, 21, 20},       // no reference
      {0, 1100, 900, 1000, 8, 21, 20},       // zero stays plain
  };
  for (const Case& c : cases) {
    pDC->FillSolidRect(0, 0, 200, 40, RGB(1, 1, 1));
    obj.DrawHeaderValue(pDC, CRect(0, 0, 120, 30), "8888", c.value, c.up, c.down, c.ref, c.freq);
    int text = 0, back = 0;
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 120; x++) {
        const COLORREF p = pDC->GetPixel(x, y);
        text += p == obj.GetColor(c.text);
        back += p == obj.GetColor(c.back);
      }
    EXPECT_GT(text, 0) << c.value << " frequency " << c.freq;
    EXPECT_GT(back, 0) << c.value << " frequency " << c.freq;
  }
}

TEST_F(KChartHeaderTest, TheLineStopsAtTheFirstItemThatDoesNotFit) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int n = obj.GetDataCount();
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(2000, 40, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  ZephHistData bars[3] = {*obj.GetBar(n - 2), *obj.GetBar(n - 2), *obj.GetBar(n - 1)};
  CStockKey* key = chart->GetStockKey();
  // The whole line, then ever narrower: the line never passes its rectangle's right edge.
  obj.DrawQuoteHeader(pDC, key, bars, CRect(0, 0, 2000, 30), FALSE, obj.GetColor(21), FALSE, TRUE, pFont, pFont);
  const int full = obj.GetHeaderRight();
  EXPECT_EQ(obj.GetHeaderSymbol(), "2330.TW");
  EXPECT_FALSE(obj.GetHeaderSymbolRect().IsRectEmpty());
  ASSERT_GT(full, 200);
  int last = full;
  for (int width = full - 1; width > 20; width -= 37) {
    obj.DrawQuoteHeader(pDC, key, bars, CRect(0, 0, width, 30), FALSE, obj.GetColor(21), FALSE, TRUE, pFont, pFont);
    EXPECT_LE(obj.GetHeaderRight(), last) << width;
    EXPECT_LT(obj.GetHeaderRight(), full) << width;
    last = obj.GetHeaderRight();
  }
  // The window's own header draws through it.
  CRect client;
  chart->GetClientRect(&client);
  CDC* pAll = surface.GetDC(client.Width(), client.Height(), TRUE);
  chart->DrawAll(pAll);
  EXPECT_EQ(obj.GetHeaderSymbol(), "2330.TW");
  EXPECT_GT(obj.GetHeaderRight(), client.left + 100);
}

// An item that does not fit stops the line: the running rectangle stays and
// no later item is tried, even one that would fit.
TEST_F(KChartHeaderTest, AnItemThatDoesNotFitStopsTheLine) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  const int n = obj.GetDataCount();
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(400, 40, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  ZephHistData bars[3] = {*obj.GetBar(n - 2), *obj.GetBar(n - 2), *obj.GetBar(n - 1)};
  CTAObj::HeaderPass pass;
  pass.pDC = pDC, pass.pKey = chart->GetStockKey(), pass.pBars = bars, pass.pShown = &bars[2];
  pass.pFont0 = pass.pFont1 = pFont, pass.W = 6, pass.H = 12, pass.crText = obj.GetColor(21);
  pass.run = CRect(100, 0, 112, 30);  // room for no volume line
  obj.DrawHeaderItem(pass, 51);
  EXPECT_FALSE(pass.bGo);
  EXPECT_EQ(pass.run.left, 100);
  pass.run = CRect(100, 0, 400, 30);
  obj.DrawHeaderLine(pass);
  EXPECT_EQ(obj.GetHeaderRight(), 100) << "a stopped line draws nothing more";
  pass.bGo = TRUE;
  obj.DrawHeaderItem(pass, 78);
  EXPECT_TRUE(pass.bGo);
  EXPECT_GT(pass.run.left, 100);
}

// The name as the name-with-symbol formatter writes it (with its code by the
// ShowID flag), in the symbol's colour of the scheme (underlined in it with
// the flag); the main frame's second full-screen mode leaves no icon square
// and a gap 16 pixels narrower.
TEST_F(KChartHeaderTest, TheSymbolTakesItsColourAndFullScreenModeTwoDropsTheIconSquare) {
  CTAChartWnd* chart = Chart();
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  DrawHelperHooks& hooks = GetDrawHelperHooks();
  const DrawHelperHooks saved = hooks;
  hooks.fnLookupName = [](int nKind, const CString& id, const CString&, CString& name) {
    if (nKind != 2 || id != "2330.TW") return FALSE;
    name = "台積電";
    return TRUE;
  };
  hooks.fnLookupCode = [](const CString&) { return CString("2330"); };
  const int n = obj.GetDataCount();
  CColorScheme scheme;
  obj.SetColorScheme(&scheme);
  const COLORREF symbol = GetSymbolColor("2330.TW", &scheme), text = RGB(1, 2, 3);
  ASSERT_NE(symbol, text);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(2000, 40, TRUE);
  ASSERT_NE(pDC, nullptr);
  CFont* pFont = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  ZephHistData bars[3] = {*obj.GetBar(n - 2), *obj.GetBar(n - 2), *obj.GetBar(n - 1)};
  const COLORREF back = RGB(250, 250, 251);
  auto draw = [&](BOOL underline) {
    pDC->FillSolidRect(0, 0, 2000, 40, back);
    obj.DrawQuoteHeader(pDC, chart->GetStockKey(), bars, CRect(0, 0, 2000, 30), underline, text, FALSE, TRUE, pFont,
                        pFont);
  };
  draw(FALSE);
  const CRect icon = obj.GetHeaderSymbolRect();
  ASSERT_FALSE(icon.IsRectEmpty());
  pDC->SelectObject(pFont);
  EXPECT_EQ(icon.left, pDC->GetTextExtent(CString("台積電(2330)")).cx + 2) << "name and code";
  obj.DrawQuoteHeader(pDC, chart->GetStockKey(), bars, CRect(0, 0, 2000, 30), FALSE, text, FALSE, FALSE, pFont, pFont);
  EXPECT_EQ(obj.GetHeaderSymbolRect().left, pDC->GetTextExtent(CString("台積電")).cx + 2) << "the name alone";
  draw(FALSE);
  const int right = obj.GetHeaderRight();
  const CRect name(0, 0, icon.left - 2, 30);
  int inSymbol = 0, inText = 0, row = 0;
  for (int y = name.top; y < name.bottom; y++)
    for (int x = name.left; x < name.right; x++) {
      const COLORREF p = pDC->GetPixel(x, y);
      inSymbol += p == symbol;
      inText += p == text;
    }
  EXPECT_GT(inSymbol, 0);
  EXPECT_EQ(inText, 0) << "the name is not in the text colour";
  draw(TRUE);
  for (int y = name.top; y < name.bottom; y++) {
    int line = 0;
    for (int x = name.left; x < name.right; x++) line += pDC->GetPixel(x, y) == symbol;
    if (line == name.Width()) row++;
  }
  EXPECT_EQ(row, 1) << "one underline row the name's width";

  obj.SetFullScreen2(true);
  draw(FALSE);
  EXPECT_TRUE(obj.GetHeaderSymbolRect().IsRectEmpty());
  EXPECT_EQ(obj.GetHeaderSymbol(), "2330.TW");
  EXPECT_EQ(obj.GetHeaderRight(), right - 16);
  obj.SetFullScreen2(false);
  obj.SetColorScheme(nullptr);
  hooks = saved;
}

}  // namespace
