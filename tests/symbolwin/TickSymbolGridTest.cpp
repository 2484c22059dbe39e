// The derivative and comparison lists: the rows subscribed around the page,
// the symbols of data block 35, rows following their quotes, and scrolling.
#include <gtest/gtest.h>

#include <tuple>

#include "DrawHelperHooks.h"
#include "TickPaneFixture.h"
#include "TickSymbolGridWnd.h"

namespace {

TEST(TickSymbolGridRangeTest, TheSubscriptionCoversThePageAndItsNeighbours) {
  // n symbols, p rows a page, top row t -> [first, end)
  const std::tuple<int, int, int, int, int> cases[] = {
      {100, 10, 50, 40, 70},  // a page before and after
      {100, 10, 0, 0, 30},    // at the start three pages
      {100, 10, 95, 75, 100},  // near the end two pages before
      {100, 5, 0, 0, 20},     // small pages: 20 rows
      {100, 5, 50, 45, 65},
      {12, 5, 0, 0, 12},      // fewer than 20 symbols: all
      {100, 0, 0, 0, 20},
  };
  for (const auto& [n, p, t, first, end] : cases) {
    int a = -1, e = -1;
    CTickSymbolGridWnd::SubscriptionRange(n, p, t, a, e);
    EXPECT_EQ(a, first) << n << "/" << p << "/" << t;
    EXPECT_EQ(e, end) << n << "/" << p << "/" << t;
  }
}

class TickSymbolGridTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    frameMode = GetDrawHelperHooks().fnMainFrameMode;
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
  }
  void TearDown() override {
    GetDrawHelperHooks().fnMainFrameMode = frameMode;
    TickPaneFixture::TearDown();
  }
  template <class T>
  T* OpenList(int cx, int cy, const char* symbol = "2330.TW") {
    Open(symbol, 1, T::kKind, cx, cy);
    Run(600, 60);
    Pump();
    return ShowChild<T>(T::kKind);
  }
  std::function<int(CWnd*)> frameMode;
};

TEST_F(TickSymbolGridTest, DerivativesListTheWarrantsWithLiveRowsAndScroll) {
  auto* w = OpenList<CTickDerivedWnd>(700, 200);
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetSymbols().size(), 5u) << "2330.TW's warrants from block 35";
  const int n = static_cast<int>(w->GetSymbols().size());
  CRect client;
  w->GetClientRect(&client);
  const int page = w->GetGrid().GetRowsPerPage(0);
  ASSERT_GT(page, 0);
  EXPECT_EQ(w->GetScrollBar().IsWindowVisible() != FALSE, page < n);
  int colour = 0;
  EXPECT_FALSE(w->GetGrid().GetCellText(0, 1, &colour).IsEmpty());
  EXPECT_EQ(w->GetGrid().GetCellText(0, 4, &colour), "--") << "field 121 has no source";
  // The subscription: the page and its neighbours, not beyond the symbols.
  CString first = w->GetSymbols()[0];
  EXPECT_EQ(w->GetQuoteList().Find(first), 0);
  if (page < n) {
    // A wheel step of less than a notch does nothing; a notch down one page.
    EXPECT_FALSE(w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
    EXPECT_EQ(w->GetTopRow(), 0);
    w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(w->GetTopRow(), std::min(page, n - page));
    // Dragging the thumb moves nothing until it is let go.
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(w->GetTopRow(), std::min(page, n - page));
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(w->GetTopRow(), 0);
  }
  // A trade of a listed symbol repaints its row, from its own pool key.
  CStockKey* key = w->GetPool().GetPoolStockKey(first);
  ASSERT_TRUE(key);
  Run(600, 60);
  Pump();
  CString text;
  key->GetFieldString(47, text);
  EXPECT_FALSE(text.IsEmpty());
  Printed(w, RGB(1, 2, 3), [&](CDC& dc, const CRect& rc) {
    EXPECT_NE(dc.GetPixel(rc.left + 5, rc.top + 5), RGB(1, 2, 3)) << "the grid printed";
  });
}

TEST_F(TickSymbolGridTest, TheComparisonListsTheSymbolsGroup) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetSymbols().size(), 1u) << "the group of block 35's item \"2\"";
  EXPECT_EQ(w->GetGrid().GetColumnCount(), 7);
  EXPECT_EQ(w->GetGrid().GetColumnField(6), 47);
  // A symbol change empties and reloads the list.
  w->OnSymbolChange();
  EXPECT_FALSE(w->GetSymbols().empty());
  // Hidden, it drops its subscription and its columns.
  w->OnShowChild(FALSE);
  EXPECT_EQ(w->GetGrid().GetColumnCount(), 0);
}

}  // namespace
