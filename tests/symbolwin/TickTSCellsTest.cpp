// The time and sales' cells: the cell text rule (ellipsis, then the
// too-narrow mark), the trade price asked in the cache's format 3 for a
// sub-type-2 trade marked "P", the limit prices boxed in their own colours,
// the "no price" and market-order words, the volume colour of the index-like
// types, and the odd-lot summary trade measured with the rows.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TickPaneFixture.h"
#include "TickRecordFixture.h"
#include "TickSimulateWnd.h"
#include "TickTSOddWnd.h"
#include "TickTSWnd.h"

namespace {

// Only the first row meets all three conditions. Each of the others breaks one (marker "D" or
// empty, sub-type 1, field 49 or 51) and has to fall back to format 0.
TEST(TickTSCellRuleTest, OnlyASubTypeTwoTradeMarkedPIsAskedInFormatThree) {
  struct Case {
    int field, sub;
    const char* marker;
    int format;
  } cases[] = {{48, 2, "P", 3}, {48, 2, "D", 0}, {48, 2, "", 0}, {48, 1, "P", 0}, {49, 2, "P", 0}, {51, 2, "P", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickTSWnd::PriceFormat(c.field, c.sub, c.marker), c.format) << c.field << "/" << c.sub << "/" << c.marker;
}

// A list of scripted trades; the texts it is asked for, with their formats, are kept.
class ScriptedTS : public CTickTSWnd {
 public:
  // Each map is one trade, keyed by field number. A field left out reads as kStockNoValue, so a
  // test lists just the fields it needs.
  std::vector<std::map<int, int>> rows;
  // This may be shorter than rows; a trade past its end has an empty marker.
  std::vector<CString> markers;
  std::map<std::pair<int, int>, int> formats;  // (trade, field) -> format asked
  int GetListSize(CStockKey*) override { return static_cast<int>(rows.size()); }
  int GetListField(CStockKey*, int i, int field) override {
    // An index outside the list reads as no value, so asking for the trade before the first one
    // does not index the vector.
    if (i < 0 || i >= static_cast<int>(rows.size())) return kStockNoValue;
    auto it = rows[static_cast<size_t>(i)].find(field);
    return it == rows[static_cast<size_t>(i)].end() ? kStockNoValue : it->second;
  }
  CString GetTickMarker(CStockKey*, int i) override {
    return i >= 0 && i < static_cast<int>(markers.size()) ? markers[static_cast<size_t>(i)] : CString();
  }
  int GetTickFieldString(CStockKey* pKey, int i, int field, CString& text, int format) override {
    // The format is kept before the value is looked up, so a request for a missing field is
    // recorded too. A later request for the same trade and field overwrites it.
    formats[{i, field}] = format;
    const int v = GetListField(pKey, i, field);
    text.Empty();
    if (v != kStockNoValue) pKey->GetPriceString(v, text);
    return v;
  }
};

class TickTSCellsTest : public ticktest::TickPaneFixture {
 protected:
  // The list is created by hand inside an open pane, so it gets its owner first and is told of the
  // symbol last. The rows are still empty here; a test fills them and then paints.
  void OpenScripted(const char* symbol) {
    Open(symbol, 1, 3, 900, 600);
    w.SetOwnerPane(&pane);
    ASSERT_TRUE(w.EnsureCreated(&pane, 60));
    w.MoveWindow(0, 0, 700, 300);
    w.OnSymbolChange();
  }
  // Whether a colour shows in row r's cell of column field.
  bool CellShows(int r, int field, COLORREF colour) {
    int col = -1;
    for (int c = 0; c < w.GetColumnCount(); c++)
      if (w.GetColumnField(c) == field) col = c;
    const auto& spans = w.GetColumnSpans();
    if (col < 0 || col >= static_cast<int>(spans.size())) return false;
    CClientDC dc(&w);
    // The titles take the first line, so row 0 starts one line height down. With a height of 16,
    // row 2 covers y from 48 to 63.
    const int h = w.GetLineHeight(&dc), top = h + r * h;
    // The pixels come from the window itself, so the list must be painted first. One pixel of
    // exactly this colour is enough, which lets a test look for a box and its text separately.
    for (int x = spans[static_cast<size_t>(col)].first; x < spans[static_cast<size_t>(col)].second; x++)
      for (int y = top; y < top + h; y++)
        if (dc.GetPixel(x, y) == colour) return true;
    return false;
  }
  void SetQuote(const char* symbol, std::vector<int32_t> pairs) {
    // The pairs alternate field and value, so six numbers set three fields. The pane's key is
    // updated only after they are applied.
    zstock::ApplyFields(symbol, pairs.data(), static_cast<int>(pairs.size() / 2));
    pane.GetStockKey()->UpdateQuote();
  }
  ScriptedTS w;
};

TEST_F(TickTSCellsTest, TextsFitThenTakeAnEllipsisThenTheTooNarrowMark) {
  OpenScripted("2330.TW");
  CClientDC dc(&w);
  // The widths below are measured in the digit font, and it stays selected for FitCellText, which
  // is given the same DC.
  CFont* old = dc.SelectObject(w.GetRoleFont(1, FALSE));
  const int full = dc.GetTextExtent(CString("1234567")).cx, dots = dc.GetTextExtent(CString("9...")).cx;
  const int title = dc.GetTextExtent(CString("國...")).cx;
  // If this did not hold, the second case would fit whole and the ellipsis step would go untested.
  ASSERT_LT(dots, full);
  const CString narrow = LoadTickText(39123);
  ASSERT_FALSE(narrow.IsEmpty());
  struct Case {
    const char* text;
    int width;
    BOOL digit, kept;
  } cases[] = {
      {"1234567", full, TRUE, TRUE},       // fits as it is
      {"1234567", dots, TRUE, TRUE},       // drawn with an ellipsis
      {"1234567", dots - 1, TRUE, FALSE},  // not even "9..."
      {"時間時間", title, FALSE, TRUE},    // a title keeps while "國..." fits
      {"時間時間", title - 1, FALSE, FALSE},
      {"", 0, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    CString text(c.text);
    EXPECT_EQ(CTickTSWnd::FitCellText(&dc, text, c.width, c.digit), c.kept) << c.text << " in " << c.width;
    // A kept text comes back unchanged even when it needs an ellipsis. Only a refused one is
    // replaced: at dots - 1 the number becomes the mark 39123.
    EXPECT_EQ(text, c.kept ? CString(c.text) : narrow) << c.text << " in " << c.width;
  }
  dc.SelectObject(old);
}

TEST_F(TickTSCellsTest, LimitPricesAreBoxedInTheirColoursAndMissingPricesShowTheirWords) {
  OpenScripted("2330.TW");
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  const int ref = 100000;
  // The limits lie 10000 either side of the reference: 110000 above in field 10 and 90000 below in
  // field 11.
  SetQuote("2330.TW", {6, ref, 10, ref + 10000, 11, ref - 10000});
  auto trade = [](int t, int price, int bid, int ask) {
    return std::map<int, int>{{47, t}, {48, price}, {49, bid}, {50, ask}, {51, 5}, {52, 5}, {53, '2'}};
  };
  // In order: a trade at the upper limit with 999999999 as its ask, one at the lower limit, one
  // 500 above the reference without a bid, and one with a price of 0.
  w.rows = {trade(34200, ref + 10000, ref + 10000, 999999999), trade(34201, ref - 10000, ref - 10000, ref - 9950),
            trade(34202, ref + 500, kStockNoValue, ref + 500), trade(34203, 0, ref, ref)};
  Pixel(&w, 1, 1);
  // At the upper limit (above the reference too): text 347 on 31; at the lower 348 on 33.
  EXPECT_TRUE(CellShows(0, 48, scheme.GetColor(31)));
  EXPECT_TRUE(CellShows(0, 48, scheme.GetColor(347)));
  EXPECT_TRUE(CellShows(0, 49, scheme.GetColor(31)));
  EXPECT_TRUE(CellShows(1, 48, scheme.GetColor(33)));
  EXPECT_TRUE(CellShows(1, 48, scheme.GetColor(348)));
  EXPECT_FALSE(CellShows(1, 48, scheme.GetColor(29))) << "a limit is not the plain falling colour";
  EXPECT_TRUE(CellShows(2, 48, scheme.GetColor(28)));
  // At 100500 the price is above the reference but short of 110000, so it takes the rising colour
  // without the limit's box.
  EXPECT_FALSE(CellShows(2, 48, scheme.GetColor(31)));
  // The words of a missing price and of a market order.
  struct Word {
    int row, field;
    UINT id;
  } words[] = {{0, 50, 63594}, {2, 49, 39128}, {3, 48, 39128}};
  // The pre-market list shows any set price: a negative spread is a price there.
  CTickPMSTSWnd pms;
  // A result of 0 means that no word replaces the price.
  EXPECT_EQ(pms.PriceCellWord(key, 49, -500), 0);
  EXPECT_EQ(w.PriceCellWord(key, 49, -500), 39128);
  for (const Word& x : words) {
    int colour = 0, back = 0;
    CString text;
    w.GetPriceCellLook(key, x.row, x.field, w.rows[static_cast<size_t>(x.row)][x.field], text, colour, back);
    EXPECT_EQ(text, LoadTickText(x.id)) << x.row << "/" << x.field;
    EXPECT_EQ(colour, 27);
    EXPECT_EQ(back, 20);
  }
}

TEST_F(TickTSCellsTest, ATradeWithoutAValidTimeTakesNoRow) {
  OpenScripted("2330.TW");
  // The second and fourth times are the invalid ones: 0, and 90000, which lies past the 86400
  // seconds of a day.
  const int times[] = {34200, 0, 34202, 90000, 34204};
  for (int i = 0; i < 5; i++) w.rows.push_back({{47, times[i]}, {48, 100000 + 500 * i}, {51, 5}, {53, '2'}});
  Pixel(&w, 1, 1);
  // Three rows of times and prices, the fourth empty.
  for (int r = 0; r < 3; r++) EXPECT_TRUE(CellShows(r, 47, scheme.GetColor(27))) << r;
  EXPECT_FALSE(CellShows(3, 47, scheme.GetColor(27)));
  EXPECT_FALSE(CellShows(3, 48, scheme.GetColor(28)));
  // The third row is the fifth trade, at 102000: the valid trades close up and leave no gap.
  EXPECT_TRUE(CellShows(2, 48, scheme.GetColor(28)));
}

TEST_F(TickTSCellsTest, AMarkedTradeOfASubTypeTwoShareIsAskedInFormatThree) {
  OpenScripted("0700.HK");
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(key->GetSubType(), 2);
  const int price = 350000;
  // The three trades share one price, so the marker is all that can change the format asked.
  for (int i = 0; i < 3; i++) w.rows.push_back({{47, 34200 + i}, {48, price}, {51, 100}, {53, '2'}});
  w.markers = {"P", "D", ""};
  Pixel(&w, 1, 1);
  const std::pair<int, int> asked[] = {{0, 3}, {1, 0}, {2, 0}};
  for (const auto& [trade, format] : asked) {
    // The entry is looked up with find because operator[] would insert a 0 for a price that was
    // not asked, and trades 1 and 2 would then pass.
    auto it = w.formats.find({trade, 48});
    ASSERT_NE(it, w.formats.end()) << trade;
    EXPECT_EQ(it->second, format) << trade;
  }
  EXPECT_EQ(w.GetVolumeUnit(51, key, 0), 1) << "its volume counts single shares";
}

TEST_F(TickTSCellsTest, AnIndexsVolumesFollowThePriceAgainstTheTradeBefore) {
  OpenScripted("TSE.TW");
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  ASSERT_EQ(key->GetSymbolType(), 2);
  const int prices[] = {1000, 1000, 1010, 1005, 1005};
  for (int i = 0; i < 5; i++) w.rows.push_back({{47, 34200 + i}, {48, prices[i]}, {51, 7}, {53, '1'}});
  // Traced: 1000 against itself and 1000 after 1000 are unchanged (27), 1010 after 1000 rises
  // (28), 1005 after 1010 falls (29), and 1005 after 1005 is unchanged again. Every trade has '1'
  // in field 53, yet the colours differ.
  const int want[] = {27, 27, 28, 29, 27};  // the first against itself; the side does not count
  for (int i = 0; i < 5; i++) EXPECT_EQ(w.VolumeColorNumber(key, i), want[i]) << i;
}

TEST_F(TickTSCellsTest, NoticesRepaintTheListOnlyWhenTheyChangeIt) {
  using ticktest::ListRecord;
  using ticktest::Record;
  OpenScripted("2330.TW");
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(key);
  w.NoticeChangesList(1, nullptr);  // the prices as they stand
  // This takes up what is still new to the list before the table runs; otherwise the row with
  // lists 30 and 31 could report a change left over from the opening.
  w.NoticeChangesList(4, Record("2330.TW", {30}).data());
  struct Case {
    int kind;
    std::vector<unsigned char> record;
    bool changes;
    const char* what;
  } cases[] = {
      {1, Record("", {}), true, "a reset"},
      {3, Record("2330.TW", {}), true, "its quote"},
      {3, Record("2317.TW", {}), false, "another quote"},
      {4, Record("2330.TW", {1}), true, "its trades"},
      {4, Record("2330.tw", {52}), true, "the extended list, the id in other case"},
      {4, Record("2330.TW", {30, 31}), false, "the order queues only"},
      {4, Record("2330.TW", {}), true, "no list named"},
      {4, Record("2317.TW", {1}), false, "another symbol"},
      {5, Record("2330.TW", {1}), true, "its trades"},
      {5, Record("2330.TW", {5}), false, "another list"},
      {6, ListRecord("2330.TW", 1), true, "its list"},
      {6, ListRecord("2330.TW", 49), false, "another list"},
      {6, ListRecord("2317.TW", 1), false, "another symbol"},
      {8, Record("2330.TW", {1}), false, "other kinds"},
  };
  for (const Case& c : cases) EXPECT_EQ(w.NoticeChangesList(c.kind, c.record.data()) != FALSE, c.changes) << c.kind << ": " << c.what;
  // A new limit price recolours the rows: a notice of the order queues alone repaints once.
  SetQuote("2330.TW", {10, key->GetField(10) + 500});
  EXPECT_TRUE(w.NoticeChangesList(4, Record("2330.TW", {30}).data()));
  EXPECT_FALSE(w.NoticeChangesList(4, Record("2330.TW", {30}).data()));
  // The simulated matching hears a change of its list whatever id it names.
  CTickStockSimulate sim;
  sim.SetOwnerPane(&pane);
  ASSERT_TRUE(sim.EnsureCreated(&pane, 62));
  // The list number decides here: 49 counts even under another symbol's id, while list 1 of the
  // pane's own symbol does not.
  EXPECT_TRUE(sim.NoticeChangesList(6, ListRecord("2317.TW", 49).data()));
  EXPECT_FALSE(sim.NoticeChangesList(6, ListRecord("2330.TW", 1).data()));
  EXPECT_TRUE(sim.NoticeChangesList(4, Record("2330.TW", {49}).data()));
  sim.DestroyWindow();
}

TEST_F(TickTSCellsTest, APrintedListCarriesItsScrollBar) {
  OpenScripted("2330.TW");
  for (int i = 0; i < 80; i++) w.rows.push_back({{47, 34200 + i}, {48, 100000}, {51, 5}, {53, '2'}});
  Pixel(&w, 1, 1);
  ASSERT_TRUE(w.GetScrollBar().IsWindowVisible());
  CRect bar, client;
  w.GetScrollBar().GetWindowRect(&bar);
  // The bar is brought into client coordinates because the bitmap below has the client area's
  // origin and size.
  w.ScreenToClient(&bar);
  w.GetClientRect(&client);
  CClientDC screen(&w);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  // The bitmap is made from the screen DC; a new memory DC holds a monochrome bitmap, and one
  // compatible with it would lose the colours compared below.
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, client.Width(), client.Height()));
  CBitmap* old = mem.SelectObject(&bmp);
  w.DrawTo(&mem, 1);
  const CFlatScrollbar::Colors c = CFlatScrollbar::StyleColors(w.GetScrollBar().GetColorStyle());
  int bars = 0;
  // One column of pixels is read down the middle of the bar, each adding 1 if it has one of the
  // bar's four colours. More than half must match, so a bar 280 high needs at least 141.
  for (int y = bar.top; y < bar.bottom; y++) {
    const COLORREF p = mem.GetPixel(bar.left + bar.Width() / 2, y);
    bars += p == c.track || p == c.thumb || p == c.button || p == c.edge;
  }
  // The bitmap is selected out of the DC before either is destroyed, as GDI requires.
  mem.SelectObject(old);
  EXPECT_GT(bars, bar.Height() / 2) << "the bar's track and thumb in the print";
}

// The odd-lot list of scripted trades.
class ScriptedOdd : public CTickTSOddWnd {
 public:
  std::vector<std::map<int, int>> rows;
  int GetListSize(CStockKey*) override { return static_cast<int>(rows.size()); }
  int GetListField(CStockKey*, int i, int field) override {
    if (i < 0 || i >= static_cast<int>(rows.size())) return kStockNoValue;
    auto it = rows[static_cast<size_t>(i)].find(field);
    return it == rows[static_cast<size_t>(i)].end() ? kStockNoValue : it->second;
  }
};

TEST_F(TickTSCellsTest, TheOddLotSummaryTradeIsMeasuredWithTheRows) {
  Open("2330.TW", 1, 3, 900, 600);
  ScriptedOdd odd;
  odd.SetOwnerPane(&pane);
  ASSERT_TRUE(odd.EnsureCreated(&pane, 61));
  odd.MoveWindow(0, 0, 800, 400);
  odd.OnSymbolChange();
  for (int i = 0; i < 3; i++)
    odd.rows.push_back({{47, 49000 + i}, {48, 100000}, {51, 5}, {52, 5 * (i + 1)}, {53, '2'}, {734, 0}});
  // The summary trade is the one with 0x40 in field 734. Its total follows on from the rows: 15 +
  // 1234567 = 1234582.
  odd.rows.push_back({{47, 52200}, {48, 100000}, {51, 1234567}, {52, 1234582}, {53, '2'}, {734, 0x40}});
  Pixel(&odd, 1, 1);
  Pixel(&odd, 1, 1);  // the box is decided at the first paint, the widths at the next
  ASSERT_TRUE(odd.IsSummaryShown());
  int col = -1;
  for (int c = 0; c < odd.GetColumnCount(); c++)
    if (odd.GetColumnField(c) == 51) col = c;
  ASSERT_GE(col, 0);
  CClientDC dc(&odd);
  CFont* digits = odd.GetRoleFont(1, FALSE);
  ASSERT_TRUE(digits);
  CFont* old = dc.SelectObject(digits);
  // The width is taken with the thousands separators. The ordinary rows hold only a 5 in this
  // column, so the summary trade is what makes it this wide.
  const int need = dc.GetTextExtent(CString("1,234,567")).cx;
  dc.SelectObject(old);
  EXPECT_GE(odd.GetColumnWidths()[static_cast<size_t>(col)], need) << "the summary's shares fit their column";
  // The window is destroyed while the object is still whole; from the base destructor, the
  // overrides of ScriptedOdd would no longer be reached.
  odd.DestroyWindow();
}

}  // namespace
