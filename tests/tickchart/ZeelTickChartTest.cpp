// The compact tick charts in a compact strip's stand-in (its own settings and
// key): the ground outside any owner, the strip's boxed limit labels, and
// which notices move the chart.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "../symbolwin/TickPaneFixture.h"
#include "TickChild.h"
#include "ZeelTickChartWnd.h"

namespace {

using ticktest::StripOwner;
using ticktest::TickPaneFixture;

struct ChartProbe : CMiniLumoTickChartWnd {
  using CMiniLumoTickChartWnd::UpdateByNotify;
};

// A notice record: the symbol id in its first 20 bytes.
struct Record {
  unsigned char bytes[472] = {};
  explicit Record(const char* id) { std::strncpy(reinterpret_cast<char*>(bytes), id, 19); }
};

class ZeelTickChartTest : public TickPaneFixture {
 protected:
  void MakeOwner(const char* symbol) {
    owner.data.SetFontSize(14);
    owner.data.SetTextFontFace("Arial");
    owner.data.SetDigitFontFace("Arial");
    owner.data.SetShowMaxMinPrice(0);
    owner.data.SetShowBenchmark(0);
    if (symbol) owner.key = NewKey(symbol);
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, NULL, NULL));
  }
  void TearDown() override {
    if (chart.m_hWnd) chart.DestroyWindow();
    if (owner.m_hWnd) owner.DestroyWindow();
    TickPaneFixture::TearDown();
  }
  StripOwner owner;
  ChartProbe chart;
};

TEST_F(ZeelTickChartTest, OutsideAnyOwnerOnlyTheGroundIsPainted) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, NULL, NULL));
  CZeelTickChartWnd plain;
  ASSERT_TRUE(plain.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &host, 1));
  EXPECT_EQ(plain.GetStockKey(), nullptr);
  plain.OnSymbolChange();
  EXPECT_EQ(Pixel(&plain, 160, 120), scheme.GetColor(20));
  plain.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(ZeelTickChartTest, TheStripsLimitPriceLabelsStandOnTheirBoxes) {
  MakeOwner("2330.TW");
  ASSERT_TRUE(chart.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &owner, 1));
  chart.OnSymbolChange();
  CStockKey* key = owner.key.get();
  ASSERT_NE(key->GetField(10), key->GetField(6));
  struct Case {
    int field;
    int box;  // 0: no box
  } cases[] = {{10, 31}, {11, 33}, {6, 0}};
  CClientDC screen(&chart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    CDC mem;
    CBitmap bmp;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 200, 40));
    CBitmap* old = mem.SelectObject(&bmp);
    const COLORREF ground = RGB(1, 2, 3);
    mem.FillSolidRect(0, 0, 200, 40, ground);
    CFont font;
    font.CreatePointFont(90, "Arial");
    mem.SetBkMode(TRANSPARENT);  // as the scale step draws
    CFont* oldFont = mem.SelectObject(&font);
    const int top = 20 - mem.GetTextExtent("0").cy / 2;
    mem.SelectObject(oldFont);
    chart.DrawAxisLabel(&mem, key, &font, key->GetField(c.field), CRect(0, 0, 200, 40), 20, FALSE);
    // The box reaches the label's right edge from the text's top; a label without one leaves the ground there.
    EXPECT_EQ(mem.GetPixel(199, top), c.box ? scheme.GetColor(c.box) : ground);
    EXPECT_EQ(mem.GetPixel(199, top - 1), ground) << "no higher than the text";
    mem.SelectObject(old);
  }
}

TEST_F(ZeelTickChartTest, OnlyTheStripsOwnSymbolMovesTheChart) {
  MakeOwner("2330.TW");
  ASSERT_TRUE(chart.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), &owner, 1));
  chart.OnSymbolChange();
  CRect client;
  chart.GetClientRect(&client);
  struct Case {
    int kind;
    const char* id;
    BOOL matched;
    BOOL whole;  // the whole client is dirty, else nothing
  } cases[] = {
      {3, "2330.TW", TRUE, TRUE}, {3, "2317.TW", FALSE, FALSE}, {3, "2330.tw", FALSE, TRUE},
      {1, "", FALSE, FALSE},      {1, "", TRUE, TRUE},          {6, "1101.TW", TRUE, FALSE},
      {9, "2330.TW", TRUE, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.id);
    Record r(c.id);
    CRect dirty, aux;
    EXPECT_TRUE(chart.UpdateByNotify(c.kind, r.bytes, &dirty, &aux, c.matched));
    EXPECT_EQ(dirty, c.whole ? client : CRect());
  }
}

}  // namespace
