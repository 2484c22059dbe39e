// The time and sales of a Hong Kong share reads the extended list 52: the
// types that use it, the time index of every 2000th entry, the look-up of a
// list-1 trade in it over entries of one time, of no trade (874 is 0) and of
// trades the list lacks, and the list following the chart cursor.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "TickPaneFixture.h"
#include "TickTSWnd.h"

namespace {

TEST(TickTSExtendedListTest, TypeSixteenSharesAndMainlandSubTypesUseListFiftyTwo) {
  struct Case {
    int type, sub;
    BOOL extended;
  } cases[] = {{16, 2, TRUE},    {16, 201, TRUE}, {16, 205, TRUE},  {16, 301, TRUE}, {16, 304, TRUE},
               {16, 1, FALSE},   {16, 200, FALSE}, {16, 206, FALSE}, {16, 305, FALSE}, {1, 2, FALSE},
               {1, 0, FALSE},    {15, 201, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(CTickTSWnd::IsExtendedListType(c.type, c.sub), c.extended) << c.type << "/" << c.sub;
}

// A scripted list 52: entries (time, 874) and the time index RebuildTimeIndex makes of it.
struct Extended {
  std::vector<int> times, seqs, index;
  void Add(int t, int seq) {
    times.push_back(t);
    seqs.push_back(seq);
  }
  void Index() {
    index.clear();
    for (int i = 0; i < static_cast<int>(times.size()) - 1; i += CTickTSWnd::kTimeIndexStep) index.push_back(times[i]);
  }
  int Find(int t, int trade) const {
    return CTickTSWnd::FindExtendedEntry(index, t, trade + 1, static_cast<int>(times.size()),
                                         [this](int e, int f) { return f == 47 ? times[e] : seqs[e]; });
  }
};

TEST(TickTSExtendedListTest, EveryTradeOfListOneIsFoundAndMissingOnesAreNot) {
  // 9,000 trades, three to a second; every 7th is missing from list 52, and
  // every 5th second carries entries of no trade before, among and after its trades.
  Extended x;
  std::map<int, int> timeOf;  // list-1 trade -> time
  std::map<int, int> entryOf;  // list-1 trade -> entry
  for (int trade = 0; trade < 9000; trade++) {
    const int t = 34200 + trade / 3;
    timeOf[trade] = t;
    const bool noTradeHere = (t % 5 == 0);
    if (noTradeHere && trade % 3 == 0) x.Add(t, 0);
    if (trade % 7 != 3) {
      entryOf[trade] = static_cast<int>(x.times.size());
      x.Add(t, trade + 1);
    }
    if (noTradeHere && trade % 3 != 2) x.Add(t, 0);
  }
  x.Index();
  ASSERT_GT(x.index.size(), 3u);
  int found = 0, missing = 0;
  for (const auto& [trade, t] : timeOf) {
    const auto e = entryOf.find(trade);
    if (e == entryOf.end()) {
      EXPECT_EQ(x.Find(t, trade), -1) << "trade " << trade << " is not in the list";
      missing++;
    } else {
      ASSERT_EQ(x.Find(t, trade), e->second) << "trade " << trade;
      found++;
    }
  }
  EXPECT_GT(found, 7000);
  EXPECT_GT(missing, 1000);

  // A time the list does not hold, before, within and after it.
  EXPECT_EQ(x.Find(34199, 0), -1);
  EXPECT_EQ(x.Find(34200 + 9000 / 3 + 10, 9000), -1);
  Extended gap;
  for (int i = 0; i < 5000; i++) gap.Add(i < 2500 ? 1000 + i : 5000 + i, i + 1);
  gap.Index();
  EXPECT_EQ(gap.Find(4000, 2499), -1) << "between two times the list holds";
  EXPECT_EQ(gap.Find(5000 + 2500, 2500), 2500);
  EXPECT_EQ(gap.Find(5000 + 4999, 4999), 4999) << "after the last block's start";
  EXPECT_EQ(gap.Find(1000, 0), 0) << "the first entry";
}

TEST(TickTSExtendedListTest, EmptyOrNoTradeListsFindNothing) {
  Extended none;
  EXPECT_EQ(none.Find(34200, 0), -1);
  Extended zeros;  // one second of entries of no trade
  for (int i = 0; i < 10; i++) zeros.Add(34200, 0);
  zeros.Index();
  EXPECT_EQ(zeros.Find(34200, 0), -1);
  Extended one;
  one.Add(34200, 1);
  one.Index();  // a single entry makes no index: nothing is found
  EXPECT_EQ(one.Find(34200, 0), -1);
}

class TickTSExtendedPaneTest : public ticktest::TickPaneFixture {};

TEST_F(TickTSExtendedPaneTest, AHongKongShareListsItsExtendedTradesAndFollowsTheCursor) {
  Open("0700.HK", 1, 3, 600, 200);
  Run(3 * 3600);  // to 12:00: the morning's trades from 09:30
  Pump();
  auto* ts = Child<CTickTSWnd>(3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(ts && key);
  ASSERT_EQ(ts->GetListID(), CTickTSWnd::kExtendedListID);
  const int n = key->GetTickCurrentIndex(1);
  ASSERT_GT(n, 30);
  EXPECT_EQ(key->GetTickCurrentIndex(52), n);
  EXPECT_EQ(ts->GetTimeIndex().size(), static_cast<size_t>((n - 2) / CTickTSWnd::kTimeIndexStep + 1));
  for (int i : {0, n / 2, n - 1}) {
    const int e = ts->MapTickIndex(i);
    ASSERT_GE(e, 0) << i;
    EXPECT_EQ(key->GetTickField(52, e, 874), i + 1);
    EXPECT_EQ(key->GetTickField(52, e, 47), key->GetTickField(1, i, 47));
    EXPECT_EQ(key->GetTickField(52, e, 48), key->GetTickField(1, i, 48));
  }
  // The chart cursor's trade comes into view at the top; the newest pins the last page.
  CClientDC dc(ts);
  const int visible = ts->GetVisibleRows(&dc);
  ASSERT_GT(n, visible + 10);
  ts->SetCursorTickIndex(10);
  EXPECT_EQ(ts->GetFirstRow(), ts->MapTickIndex(10));
  ts->SetCursorTickIndex(n - 1);
  EXPECT_TRUE(ts->IsFollowingEnd());

  // A stock keeps list 1, and the cursor's index as it is.
  pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"), 0);
  Pump();
  ASSERT_EQ(ts->GetListID(), CTickTSWnd::kListID);
  EXPECT_TRUE(ts->GetTimeIndex().empty());
  EXPECT_EQ(ts->MapTickIndex(7), 7);
}

TEST(TickTSColumnsTest, ColumnSetsAndTitlesBySymbolType) {
  struct Case {
    int type, layout;
    std::vector<int> fields;
    UINT priceTitle;
  } cases[] = {
      {1, 0, {47, 49, 50, 48, 51, 52}, 39001}, {16, 0, {47, 49, 50, 48, 51, 52}, 39001},
      {2, 1, {47, 48, 51, 52}, 39004},         {15, 1, {47, 48, 51, 52}, 39004},
      {26, 1, {47, 48, 51, 52}, 39001},        {7, 2, {47, 48}, 39001},
      {17, 3, {47, 49, 50, 99}, 39001},        {5, 4, {47, 49, 50, 51, 52}, 39001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(CTickTSWnd::GetColumnLayout(c.type), c.layout);
    EXPECT_EQ(CTickTSWnd::GetLayoutFields(c.layout), c.fields);
    EXPECT_EQ(CTickTSWnd::FieldTitle(48, c.type), c.priceTitle);
  }
  EXPECT_TRUE(CTickTSWnd::GetLayoutFields(5).empty());
  EXPECT_TRUE(CTickTSWnd::GetLayoutFields(9).empty());
  const std::vector<std::pair<int, UINT>> titles = {{47, 39003}, {49, 39007}, {50, 39008}, {51, 39005},
                                                    {52, 39006}, {99, 39017}, {53, 0}};
  for (const auto& [field, id] : titles) EXPECT_EQ(CTickTSWnd::FieldTitle(field, 1), id) << field;
}

class TickTSColumnsWndTest : public ticktest::TickPaneFixture {};

TEST_F(TickTSColumnsWndTest, TheListTakesItsSymbolsColumns) {
  struct Case {
    const char* symbol;
    std::vector<int> fields;
  } cases[] = {{"TSE.TW", {47, 48, 51, 52}}, {"2330.TW", {47, 49, 50, 48, 51, 52}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    if (pane.m_hWnd) pane.DestroyWindow();
    OpenLive(c.symbol, 4, 3);
    auto* ts = Child<CTickTSWnd>(3);
    ASSERT_NE(ts, nullptr);
    std::vector<int> fields;
    for (int i = 0; i < ts->GetColumnCount(); i++) fields.push_back(ts->GetColumnField(i));
    EXPECT_EQ(fields, c.fields);
    // Drawn with the second volume as its last column.
    ts->Invalidate(FALSE);
    ts->UpdateWindow();
    EXPECT_EQ(ts->GetColumnTitle(static_cast<int>(fields.size()) - 1), 39006u);
  }
}

}  // namespace

namespace {

TEST(TickTSColumnsTest, ColumnsAreSpacedByTheRoomLeftAndCentred) {
  struct Case {
    std::vector<int> widths;
    int width, gap;
    std::vector<int> lefts;
  } cases[] = {
      {{50, 50, 50}, 190, 20, {0, 70, 140}},        // the room shared out as gaps
      {{50, 50, 50}, 150, 10, {0, 60, 120}},        // at least 10: the last column runs past the edge
      {{50, 50, 50}, 400, 70, {55, 175, 295}},      // at most 70, the rest split either side
      {{40}, 100, 0, {30}},                         // one column: no gap, centred
      {{30, 30}, 95, 35, {0, 65}},                  // odd pixels go to the gap's rounding
      {{}, 100, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    std::vector<int> lefts;
    EXPECT_EQ(CTickTSWnd::LayoutColumns(c.widths, 0, c.width, lefts), c.gap);
    EXPECT_EQ(lefts, c.lefts);
  }
  std::vector<int> lefts;
  CTickTSWnd::LayoutColumns({20, 20}, 7, 60, lefts);
  EXPECT_EQ(lefts, (std::vector<int>{7, 47}));  // from the list's left edge
}

TEST(TickTSColumnsTest, WidthsGrowToTheirTitlesAndCellsAndNeverShrink) {
  struct Case {
    std::vector<int> cur, head, data;
    BOOL bHead, bData;
    std::vector<int> want;
    BOOL changed;
  } cases[] = {
      {{0, 0}, {30, 20}, {10, 40}, TRUE, TRUE, {30, 40}, TRUE},
      {{50, 50}, {30, 20}, {10, 40}, TRUE, TRUE, {50, 50}, FALSE},  // a narrower page keeps the widths
      {{10, 10}, {30, 5}, {}, TRUE, FALSE, {30, 10}, TRUE},        // titles alone
      {{10, 10}, {}, {12, 8}, FALSE, TRUE, {12, 10}, TRUE},        // cells alone
      {{30, 40}, {30, 40}, {30, 40}, TRUE, TRUE, {30, 40}, FALSE},
      {{}, {5, 6, 7}, {}, TRUE, FALSE, {5, 6, 7}, TRUE},           // a new column set
  };
  for (const Case& c : cases) {
    std::vector<int> cur = c.cur;
    EXPECT_EQ(CTickTSWnd::MergeColumnWidths(cur, c.head, c.data, c.bHead, c.bData), c.changed);
    EXPECT_EQ(cur, c.want);
  }
}

TEST(TickTSColumnsTest, VolumeUnitIsTheQuotesSavePlainLotsOfMarkedTrades) {
  struct Case {
    int field, sub;
    const char* marker;
    int quoteUnit, unit;
  } cases[] = {
      {51, 0, "", 1000, 1000}, {51, 2, "", 1000, 1000},  {51, 2, "D", 1000, 1},  {51, 2, "M", 1000, 1},
      {51, 2, "P", 1000, 1},   {51, 2, "X", 1000, 1000}, {51, 1, "P", 1000, 1000}, {52, 2, "P", 1000, 1000},
      {51, 0, "", kStockNoValue, 1}, {51, 0, "", 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickTSWnd::VolumeUnit(c.field, c.sub, c.marker, c.quoteUnit), c.unit)
        << c.field << "/" << c.sub << "/" << c.marker << "/" << c.quoteUnit;
}

// Every trade of a Hong Kong share marked "P": the marker sits in its slot
// at the price column's right, in the marker colour.
class MarkedTS : public CTickTSWnd {
  DECLARE_DYNCREATE(MarkedTS)

 public:
  CString GetTickMarker(CStockKey*, int) override { return "P"; }
};
IMPLEMENT_DYNCREATE(MarkedTS, CTickTSWnd)

class TickTSLayoutTest : public ticktest::TickPaneFixture {};

TEST_F(TickTSLayoutTest, MeasuredColumnsHoldTheirTextsWithTheMarkerInItsSlot) {
  CTickChildClassTable::Register(3, RUNTIME_CLASS(MarkedTS));
  Open("0700.HK", 1, 3, 700, 300);
  Run(3600);
  Pump();
  auto* ts = Child<MarkedTS>(3);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(ts && key);
  ASSERT_TRUE(ts->UsesExtendedList());
  Pixel(ts, 0, 0);  // painted: the widths are measured
  const std::vector<int>& widths = ts->GetColumnWidths();
  const auto& spans = ts->GetColumnSpans();
  ASSERT_EQ(static_cast<int>(widths.size()), ts->GetColumnCount());
  ASSERT_EQ(spans.size(), widths.size());
  CRect client;
  ts->GetClientRect(&client);
  for (size_t c = 1; c < spans.size(); c++) {
    const int gap = spans[c].first - spans[c - 1].second;
    EXPECT_GE(gap, 10) << c;
    EXPECT_LE(gap, 70) << c;
  }
  // The price column holds the newest price with a space and a CJK character for its marker.
  int price = -1;
  for (int c = 0; c < ts->GetColumnCount(); c++)
    if (ts->GetColumnField(c) == 48) price = c;
  ASSERT_GE(price, 0);
  CClientDC dc(ts);
  CFont font;
  const int n = key->GetTickCurrentIndex(52);
  ASSERT_GT(n, 0);
  CString text;
  key->GetPriceString(key->GetTickField(52, n - 1, 48), text);
  const int slot = ts->GetMarkerSlot(&dc);
  EXPECT_GT(slot, 0);
  EXPECT_GE(widths[static_cast<size_t>(price)], dc.GetTextExtent(text).cx);
  // The slot of the newest row shows the marker colour; the price left of it does not run into it.
  const COLORREF marker = scheme.GetColor(21);
  const int right = spans[static_cast<size_t>(price)].second;
  bool markerInk = false;
  HDC hdc = ::GetDC(ts->m_hWnd);
  for (int x = right - slot; x < right; x++)
    for (int y = client.top; y < client.bottom; y++) markerInk = markerInk || ::GetPixel(hdc, x, y) == marker;
  ::ReleaseDC(ts->m_hWnd, hdc);
  EXPECT_TRUE(markerInk);

  // A symbol of list 1 has no slot; its widths start again from its own texts.
  pane.SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>("2330.TW"), 0);
  Pump();
  Pixel(ts, 0, 0);
  EXPECT_EQ(ts->GetMarkerSlot(&dc), 0);
  EXPECT_EQ(static_cast<int>(ts->GetColumnWidths().size()), ts->GetColumnCount());
}

}  // namespace
