// The best bid/ask's own cell rules: volumes through the quote formatter
// (fields 13 and 128; emerging stocks in units of their reference price),
// the side totals, the limit boxes, the row height and the emerging
// stocks' narrower bars.
#include <gtest/gtest.h>

#include <cstring>

#include "BestPriceGrid.h"
#include "NumFormat.h"
#include "TickBestBuySellWnd.h"
#include "TickPaneFixture.h"

namespace {

class BestBuySellCellsTest : public ticktest::TickPaneFixture {
 protected:
  // The five-level window itself (the pane makes kind 30 as its ten-level form).
  CTickBestBuySellWnd* OpenBook(const char* symbol, int cx = 400, int cy = 300) {
    CTickChildClassTable::Register(30, RUNTIME_CLASS(CTickBestBuySellWnd));
    OpenLive(symbol, 1, 30, cx, cy);
    return Child<CTickBestBuySellWnd>(30);
  }
  // Sets quote fields of the pane's symbol as the cache would.
  void SetFields(std::initializer_list<std::pair<int, int>> fields) {
    CStockKey* key = pane.GetStockKey();
    ASSERT_TRUE(key);
    std::vector<char> buf(fields.size() * 8);
    size_t i = 0;
    for (const auto& f : fields) {
      const int32_t pair[2] = {f.first, f.second};
      std::memcpy(buf.data() + 8 * i++, pair, 8);
    }
    char* copy = new char[buf.size()];  // the key owns what it is handed
    std::memcpy(copy, buf.data(), buf.size());
    ASSERT_TRUE(key->SetQuoteData(copy, nullptr, static_cast<int>(buf.size()), false));
  }
};

TEST_F(BestBuySellCellsTest, FieldTexts) {
  auto* w = OpenBook("2330.TW");
  ASSERT_TRUE(w);
  struct Case {
    std::initializer_list<std::pair<int, int>> fields;
    int field;
    const char* text;
  } cases[] = {
      {{{22, kStockNoValue}, {402, kStockNoValue}}, 22, "--"},  // the book also serves 17-36 as 397-416
      {{{22, 1234}, {128, kStockNoValue}}, 22, "--"},  // no reference price: no volume
      {{{32, 1234}, {128, 1}}, 32, "1234"},
      {{{106, 0}}, 106, "0"},
      {{{107, kStockNoValue}}, 107, "0"},
      {{{106, 87}}, 106, "87"},
      {{{17, 0}}, 17, "--"},
      {{{27, kStockNoValue}, {407, kStockNoValue}}, 27, "--"},
      {{{17, 95000}}, 17, "950.00"},
      {{{99, 5}}, 99, ""},
  };
  for (const Case& c : cases) {
    SetFields(c.fields);
    CString text;
    w->FormatField(c.field, text);
    EXPECT_EQ(text, c.text) << c.field;
  }
  // Totals and prices by the cell rules: totals in brackets in 27, limit
  // boxes before the reference colours, volumes in the plain colour.
  SetFields({{6, 95000}, {10, 95000}, {11, 90000}, {17, 95000}, {18, 90000}, {19, 94000}, {27, 96000},
             {28, 999999999}, {106, 87}, {22, 5}});
  struct Cell {
    int field, colour;
    const char* text;
  } cells[] = {{17, 347, "950.00"}, {18, 348, "900.00"}, {19, 29, "940.00"}, {27, 28, "960.00"},
               {28, 21, "市價"},     {106, 27, "(87)"},   {22, 91, "5"}};
  for (const Cell& c : cells) {
    int colour = 0;
    EXPECT_EQ(w->GetCellText(c.field, &colour), c.text) << c.field;
    EXPECT_EQ(colour, c.colour) << c.field;
  }
}

TEST_F(BestBuySellCellsTest, EmergingStocksCountVolumesInUnitsOfTheirReference) {
  auto* w = OpenBook("9101.EM");
  ASSERT_TRUE(w);
  CString text;
  SetFields({{22, 3}, {176, kStockNoValue}});
  w->FormatField(22, text);
  EXPECT_EQ(text, "--");
  SetFields({{22, 3}, {176, 1000}, {106, 5000}});
  w->FormatField(22, text);
  EXPECT_EQ(text, "3000.00");  // 3 x 1000, as the quote formatter shows an emerging volume
  w->FormatField(106, text);
  EXPECT_EQ(text, "5000");  // the total's own text
  // Its long prices leave the bars twice the price width (the quote table's three times).
  CClientDC dc(w);
  CBestPriceGridRules rules;
  rules.cellText = [w](int f, int* c) { return w->GetCellText(f, c); };
  rules.bEmergingBars = TRUE;
  const CBestPriceGridLayout l = CBestPriceGrid::FitWith(w, &dc, pane.GetStockKey(), 5, 2000, rules);
  const int price = std::max(l.anWidth[2], l.anWidth[3]);
  EXPECT_EQ(l.anWidth[1], std::max(2 * price, CBestPriceGrid::kMinBar));
  rules.bEmergingBars = FALSE;
  EXPECT_EQ(CBestPriceGrid::FitWith(w, &dc, pane.GetStockKey(), 5, 2000, rules).anWidth[1],
            std::max(3 * price, CBestPriceGrid::kMinBar));
}

TEST_F(BestBuySellCellsTest, RowsAreOneCharacterHigh) {
  auto* w = OpenBook("2330.TW");
  ASSERT_TRUE(w);
  w->Invalidate(FALSE);
  w->UpdateWindow();
  ASSERT_EQ(w->GetHitAreas().size(), 22u);
  CClientDC dc(w);
  const int rowH = std::max(w->GetCharHeight(&dc, 0, FALSE, TRUE), w->GetCharHeight(&dc, 1, FALSE, TRUE));
  for (const CQuoteHitArea& a : w->GetHitAreas()) EXPECT_EQ(a.rc.bottom - a.rc.top, rowH) << a.nField;
  EXPECT_EQ(w->GetHitAreas()[2].rc.top - w->GetHitAreas()[0].rc.top, rowH);
}

TEST_F(BestBuySellCellsTest, TableKindBySymbolType) {
  CTickBestBuySellWnd w;
  const std::pair<const char*, int> cases[] = {{"2330.TW", 1}, {"9101.EM", 1}, {"600519.SH", 2}, {"TSE.TW", 0}};
  for (const auto& [id, kind] : cases) {
    auto key = NewKey(id);
    EXPECT_EQ(w.GetTableKind(key.get()), kind) << id;
  }
  EXPECT_EQ(w.GetTableKind(nullptr), 0);
}

}  // namespace
