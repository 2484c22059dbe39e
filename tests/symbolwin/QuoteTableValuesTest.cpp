// The quote table's measuring (on data changes, never while painting), the
// value rules of its cells (volumes scaled by the unit, an index's counts in
// ten-thousands and its market-mode-2 figures from lists 44 and 45) and the
// compact grid's widest volume columns; the minute bars the symbol's notices
// fold and the records that cannot be used.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "ExchangeAuth.h"
#include "NumFormat.h"
#include "sim/Symbol.h"
#include "TickPaneFixture.h"
#include "TickQuoteWnd.h"

namespace {

using ticktest::TickPaneFixture;

class QuoteTableValuesTest : public TickPaneFixture {
 protected:
  CTickQuoteWnd* Quote() { return Child<CTickQuoteWnd>(2); }
  static BOOL WholePending(CWnd* w) {
    CRect pending, client;
    w->GetClientRect(&client);
    return ::GetUpdateRect(w->m_hWnd, &pending, FALSE) && pending == client;
  }
  static BOOL Pending(CWnd* w) {
    CRect rc;
    return ::GetUpdateRect(w->m_hWnd, &rc, FALSE) && !rc.IsRectEmpty();
  }
  static void Paint(CWnd* w) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
  }
  // A kind-4 record of the symbol naming list 1.
  static std::vector<unsigned char> TradeRecord(const char* id) {
    std::vector<unsigned char> rec(472, 0);
    std::memcpy(rec.data(), id, std::strlen(id));
    const int32_t count = 1;
    const uint16_t list = 1;
    std::memcpy(rec.data() + 20, &count, 4);
    std::memcpy(rec.data() + 24, &list, 2);
    return rec;
  }
};

TEST(QuoteTableLayout, CellRectanglesByRule) {
  // 200 wide, a wide character of 10: the middle at 95, the right column from 105.
  const CRect rc(0, 0, 200, 100);
  auto labelWidth = [](int cell) { return cell * 10; };
  struct Case {
    BOOL own;
    int cell;
    CRect label, value;
  };
  const Case cases[] = {
      // Left labels as wide as the widest (30) + 5, the values 5 after, to the middle.
      {FALSE, 1, {0, 0, 35, 20}, {40, 0, 95, 20}},
      {FALSE, 10, {0, 20, 35, 40}, {40, 20, 95, 40}},
      {FALSE, 3, {0, 40, 35, 60}, {40, 40, 95, 60}},
      // Right labels as wide as their text, the values 5 after, to the right edge.
      {FALSE, 4, {105, 0, 145, 20}, {150, 0, 200, 20}},
      {FALSE, 5, {105, 20, 155, 40}, {160, 20, 200, 40}},
      // Each label its text + 5, the value straight after; a label past the middle leaves no value.
      {TRUE, 1, {0, 0, 15, 20}, {15, 0, 95, 20}},
      {TRUE, 10, {0, 20, 105, 40}, {105, 20, 105, 40}},
      {TRUE, 4, {105, 0, 150, 20}, {150, 0, 200, 20}},
  };
  for (BOOL own : {FALSE, TRUE}) {
    std::vector<CCellRect> out;
    CTickQuoteWnd::LayoutCellRects(rc, {1, 10, 3, 4, 5}, 20, 10, 30, own, labelWidth, &out);
    ASSERT_EQ(out.size(), 5u);
    for (const Case& c : cases) {
      if (c.own != own) continue;
      auto it = std::find_if(out.begin(), out.end(), [&](const CCellRect& r) { return r.nCell == c.cell; });
      ASSERT_NE(it, out.end());
      EXPECT_EQ(it->rcLabel, c.label) << own << " " << c.cell;
      EXPECT_EQ(it->rcValue, c.value) << own << " " << c.cell;
    }
  }
}

TEST_F(QuoteTableValuesTest, ANoticeRedrawsAChangedCellInItsLaidOutPlace) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  Paint(quote);
  const std::vector<CCellRect> laid = quote->GetUpperRects();
  ASSERT_EQ(laid.size(), quote->GetUpperCellsOf(key).size());
  CRect client;
  quote->GetClientRect(&client);
  // The stock table: left values end at the middle, right values at the right edge.
  std::map<int, CRect> drawn;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) drawn[a.nField] = a.rc;
  ASSERT_TRUE(drawn.count(8) && drawn.count(47));
  EXPECT_EQ(drawn[47].right, client.right - 1);
  EXPECT_LT(drawn[8].right, client.CenterPoint().x);
  // A far wider high: the symbol's notice moves no rectangle and draws that cell again, not the whole.
  const int32_t pairs[] = {8, 999999999};
  zstock::ApplyFields("2330.TW", pairs, 1);
  key->UpdateQuote();
  std::vector<unsigned char> rec = TradeRecord("2330.TW");
  quote->OnVeltDataNotify(4, rec.data(), TRUE);
  EXPECT_FALSE(WholePending(quote));
  CRect pending;
  ASSERT_TRUE(::GetUpdateRect(quote->m_hWnd, &pending, FALSE));
  CRect both;
  EXPECT_TRUE(both.IntersectRect(pending, drawn[8]));
  quote->UpdateWindow();
  ASSERT_EQ(quote->GetUpperRects().size(), laid.size());
  for (size_t i = 0; i < laid.size(); i++) EXPECT_EQ(quote->GetUpperRects()[i].rcValue, laid[i].rcValue) << i;
  std::map<int, CRect> again;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) again[a.nField] = a.rc;
  EXPECT_EQ(again[8], drawn[8]);
  // The same data again: nothing is drawn.
  quote->OnVeltDataNotify(4, rec.data(), TRUE);
  EXPECT_FALSE(Pending(quote));
}

TEST_F(QuoteTableValuesTest, TheGridHeadingShowsTheBooksTrendBesideItsCaptions) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  std::vector<unsigned char> rec = TradeRecord("2330.TW");
  // The heading row between the two totals: pixels of the up and down colours.
  auto coloursInHeading = [&](int trend) {
    const int32_t pairs[] = {12, trend};
    zstock::ApplyFields("2330.TW", pairs, 1);
    key->UpdateQuote();
    quote->OnVeltDataNotify(4, rec.data(), TRUE);
    Paint(quote);
    std::map<int, CRect> cells;
    for (const CQuoteHitArea& a : quote->GetHitAreas()) cells[a.nField] = a.rc;
    std::pair<int, int> seen{0, 0};
    if (!cells.count(106) || !cells.count(107)) return std::make_pair(-1, -1);
    for (int y = cells[106].top; y < cells[106].bottom; y++)
      for (int x = cells[106].right; x < cells[107].left; x++) {
        const COLORREF c = Pixel(quote, x, y);
        seen.first += c == scheme.GetColor(28);
        seen.second += c == scheme.GetColor(29);
      }
    return seen;
  };
  const auto up = coloursInHeading('2'), down = coloursInHeading('1'), none = coloursInHeading('0');
  EXPECT_GT(up.first, 0);
  EXPECT_EQ(up.second, 0);
  EXPECT_GT(down.second, 0);
  EXPECT_EQ(down.first, 0);
  EXPECT_EQ(none, std::make_pair(0, 0));
}

TEST_F(QuoteTableValuesTest, AnIndexsCellsByMarketMode) {
  OpenLive("TSE.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(key->GetSymbolType(), 2);
  const int32_t pairs[] = {40, 123456789, 41, 1000, 42, 2000000, 43, 500, 96, 1234567, 97, 987654321, 115, 1,
                           56, 300, 59, 12, 5, '0'};
  zstock::ApplyFields("TSE.TW", pairs, 10);
  key->UpdateQuote();
  key->UpdateTick(44);
  key->UpdateTick(45);
  ASSERT_EQ(key->GetTickCurrentIndex(44), 1);
  ASSERT_EQ(key->GetTickCurrentIndex(45), 1);
  auto listText = [&](int list, int field) {
    CString t;
    key->GetTickFieldString(list, 0, field, t);
    return t;
  };
  CString volume14;
  CString id;
  key->GetID(id);
  FormatQuoteValue(id, 2, key->GetSubType(), &volume14, key->GetTickField(44, 0, 14), 14, key->GetField(13),
                   key->GetField(128), nullptr, FALSE);
  struct Case {
    int cell, mode;
    CString text;
  } cases[] = {
      // Counts in ten-thousands; mode 2 takes off lists 36 and 37 (the index
      // serves them, zeros in this market).
      {40, 1, "12345.68"},
      {40, 2, "12345.68"},
      {97, 1, "98765.43"},
      {96, 1, "123.4567"},
      // The day's up/limit-up in mode 1, the listed stocks' (list 45) in mode 2.
      {56, 1, "300/12"},
      {56, 2, listText(45, 56) + "/" + listText(45, 59)},
      {58, 2, listText(45, 58)},
      {14, 2, volume14},
      // Mode 2 has no own figure for the counts of orders.
      {41, 1, "1000"},
      {41, 2, "--"},
      // The average bid (40 over 41, hundredths), unreduced without lists 36 and 37.
      {117, 2, "123456.79"},
      // The order difference of whole ten-thousands.
      {115, 1, "12145"},
      {1000, 1, "61.73"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << " mode " << c.mode);
    CString text;
    CTickQuoteWnd::GetCellValue(key, c.cell, &text, c.mode);
    EXPECT_STREQ(text, c.text);
  }
  // A closed trade count reads "--".
  const int32_t closed[] = {5, '1'};
  zstock::ApplyFields("TSE.TW", closed, 1);
  key->UpdateQuote();
  CString text;
  CTickQuoteWnd::GetCellValue(key, 96, &text, 1);
  EXPECT_STREQ(text, "--");
}

TEST_F(QuoteTableValuesTest, AStocksVolumesTakeTheVolumeUnit) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  struct Case {
    int unit, cell, value;
    const char* text;
  } cases[] = {{1, 52, 12345, "12345"}, {1000, 52, 12345, "12345000"}, {1000, 51, 5, "5000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << " " << c.cell);
    const int32_t pairs[] = {128, c.unit, c.cell, c.value};
    zstock::ApplyFields("2330.TW", pairs, 2);
    key->UpdateQuote();
    CString text;
    EXPECT_EQ(CTickQuoteWnd::GetCellValue(key, c.cell, &text), c.value);
    EXPECT_STREQ(text, c.text);
  }
}

// A stock in the session: the reference is written as a price, as the
// previous close beside it is, and the day's figures have values.
TEST_F(QuoteTableValuesTest, ALiveStocksReferenceIsAPriceAndItsDayFiguresHaveValues) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  CString ref, close;
  CTickQuoteWnd::GetCellValue(key, 13, &ref);
  CTickQuoteWnd::GetCellValue(key, 6, &close);
  EXPECT_STREQ(ref, close);
  // 振幅, 均價, 市值 (past the 32-bit range) and 成交筆數.
  for (int cell : {77, 225, 158, 96}) {
    CString text;
    CTickQuoteWnd::GetCellValue(key, cell, &text);
    EXPECT_FALSE(text.IsEmpty() || text == "--") << cell;
  }
  // 零股: the odd-lot shares of the day, once there are any.
  CString odd, shares;
  CTickQuoteWnd::GetCellValue(key, 206, &odd);
  key->GetFieldString(229, shares);
  EXPECT_STREQ(odd, shares.IsEmpty() ? "--" : (LPCSTR)shares);
  // The average price lies within the day's range; the range is in percent of the reference.
  CString avg, high, low, range;
  CTickQuoteWnd::GetCellValue(key, 225, &avg);
  CTickQuoteWnd::GetCellValue(key, 8, &high);
  CTickQuoteWnd::GetCellValue(key, 9, &low);
  CTickQuoteWnd::GetCellValue(key, 77, &range);
  EXPECT_LE(std::atof(low), std::atof(avg));
  EXPECT_GE(std::atof(high), std::atof(avg));
  EXPECT_NEAR(std::atof(range), (std::atof(high) - std::atof(low)) * 100 / std::atof(close), 0.01);
  // The pre-open's trial figures (the alternate period's) leave the reference a price: it has no alternate.
  const int32_t trial[] = {5, '4', 467, 85130};
  zstock::ApplyFields("2330.TW", trial, 2);
  key->UpdateQuote();
  ASSERT_TRUE(IsSimQuoteState(key));
  CTickQuoteWnd::GetCellValue(key, 13, &ref);
  EXPECT_STREQ(ref, close);
}

TEST_F(QuoteTableValuesTest, TheLastVolumeTakesTheColourOfItsTradesSide) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  struct Case {
    int side, colour;
  } cases[] = {{'1', 29}, {'2', 28}, {' ', 27}};
  for (const Case& c : cases) {
    const int32_t pairs[] = {53, c.side, 5, '0'};
    zstock::ApplyFields("2330.TW", pairs, 2);
    key->UpdateQuote();
    EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, 51, 5), c.colour) << static_cast<char>(c.side);
  }
  EXPECT_EQ(CTickQuoteWnd::GetCellColor(key, 51, kStockNoValue), 27);
}

TEST(QuoteTableModelTest, ScaledValuesAndWidestColumns) {
  struct Scaled {
    double value;
    const char* text;
  } scaled[] = {{5000, "0.5000"}, {9999999, "999.9999"}, {10000000, "1000.00"},
                {999999000, "99999.90"}, {1000000000, "100000"}};
  for (const Scaled& c : scaled) EXPECT_STREQ(CTickQuoteWnd::FormatScaledValue(c.value), c.text) << c.value;
  EXPECT_STREQ(CTickQuoteWnd::FormatScaledValue(kNoValue), zephtest::LoadText(39128));
  struct Widest {
    int first, last, widest, expected;
  } widest[] = {{30, 40, 0, 40}, {50, 20, 45, 50}, {10, 20, 60, 60}};
  for (const Widest& c : widest) {
    int a = c.first, b = c.last, w = c.widest;
    CTickQuoteWnd::KeepWidestColumns(&a, &b, &w);
    EXPECT_EQ(a, c.expected);
    EXPECT_EQ(b, c.expected);
    EXPECT_EQ(w, c.expected);
  }
}

TEST_F(QuoteTableValuesTest, TheSymbolsNoticesFoldTheMinuteBarsAndUnusableRecordsAreLogged) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  // The symbol change folded the day so far.
  auto folded = [&]() {
    const auto& bars = quote->GetMinuteBars();
    return bars.IsEmpty() ? 0 : bars[bars.GetSize() - 1].m_nEndTick;
  };
  const int n = key->GetTickCurrentIndex(1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(folded(), n);
  // The market moves on: its kind-4 notices fold the new trades.
  Run(120);
  Pump();
  const int later = key->GetTickCurrentIndex(1);
  ASSERT_GT(later, n);
  EXPECT_EQ(folded(), later);
  const INT_PTR bars = quote->GetMinuteBars().GetSize();
  // A list-1 change rebuilds them from the day's trades: the same bars.
  std::vector<unsigned char> rec(472, 0);
  std::memcpy(rec.data(), "2330.tw", 7);  // the id in any case
  const uint16_t list1 = 1;
  std::memcpy(rec.data() + 20, &list1, 2);
  Paint(quote);
  quote->OnVeltDataNotify(6, rec.data(), TRUE);
  EXPECT_EQ(quote->GetMinuteBars().GetSize(), bars);
  EXPECT_EQ(folded(), later);
  quote->UpdateWindow();
  // Records that cannot be used are logged with the symbol and change nothing.
  zephtest::LogCapture log;
  struct Case {
    int kind;
    bool empty;  // a record of list 0 and value 0, else none
    const char* text;
  } cases[] = {{3, false, "null SunriseParam"},          {4, false, "null SymbolChangeParam"},
               {5, false, "null SymbolTickParam"},       {6, false, "null SymbolListChangeParam"},
               {6, true, "empty SymbolListChangeParam and break"}};
  std::vector<unsigned char> empty(472, 0);
  std::memcpy(empty.data(), "2330.TW", 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    quote->OnVeltDataNotify(c.kind, c.empty ? empty.data() : nullptr, TRUE);
    EXPECT_EQ(log.Count(std::string("[2330.TW]CTickQuoteWnd::OnActiveSymbolVeltDataNotify ") + c.text + "!"), 1);
    EXPECT_FALSE(Pending(quote));
    EXPECT_EQ(quote->GetMinuteBars().GetSize(), bars);
  }
}

TEST_F(QuoteTableValuesTest, ADepthSymbolsCellsFollowItsRecordEight) {
  OpenLive("0700.HK", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  ASSERT_EQ(quote->GetDrawKind(key), 6);
  ASSERT_EQ(key->GetSubType(), 2);
  // The scenario's record 8, set for the case and put back after.
  auto* sym = const_cast<sim::Symbol*>(market_->GetUniverse().FindSymbol("0700.HK"));
  ASSERT_NE(sym, nullptr);
  const std::map<std::string, std::string> saved = sym->extra;
  struct Case {
    const char* record;
    std::vector<int> cells;
    int lowerRows;
  } cases[] = {
      // Levels shown: the stock's row with the shares' 130 and 186 closing each column, the grid of 5 levels.
      {"V1=5", {48, 78, 79, 8, 9, 77, 225, 14, 96, 130, 47, 51, 52, 13, 6, 7, 158, 15, 206, 186}, 6},
      // None: the symbol's row without its quotes, no grid.
      {"V1=0", {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, 0},
      // One: the same with the book's first level as two more rows.
      {"V1=1", {48, 78, 79, 8, 9, 77, 17, 22, 47, 51, 52, 13, 6, 7, 27, 32}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    sym->extra["ext8"] = c.record;
    quote->OnSymbolChange();
    EXPECT_EQ(quote->GetUpperCellsOf(key), c.cells);
    EXPECT_EQ(quote->GetLowerRowCount(key), c.lowerRows);
  }
  sym->extra = saved;
}

}  // namespace
