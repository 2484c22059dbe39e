// The quote table's market-mode buttons (an index's three-part table only),
// and the repaint when another symbol's notice moves the limit prices the
// cells are coloured by; the best bid/ask follows the limits the same way.
// The lists the table has refreshed by symbol type and its dealer rows.
#include <ZephTwoStateBtn.h>
#include <sim/Symbol.h>

#include <map>
#include <string>
#include <vector>

#include "FontRef.h"
#include "TickBestBuySellWnd.h"
#include "TickModeData.h"
#include "TickPaneFixture.h"
#include "TickQuoteWnd.h"

namespace {

using ticktest::TickPaneFixture;

class QuoteTableInputTest : public TickPaneFixture {
 protected:
  CTickQuoteWnd* Quote() { return Child<CTickQuoteWnd>(2); }
  static void Click(CWnd* w, UINT id) { w->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static BOOL Pending(CWnd* w) {
    CRect rc;
    return ::GetUpdateRect(w->m_hWnd, &rc, FALSE) && !rc.IsRectEmpty();
  }
  static void Paint(CWnd* w) {
    w->Invalidate(FALSE);
    w->UpdateWindow();
  }
};

TEST_F(QuoteTableInputTest, AnIndexShowsTheMarketButtonsBelowItsBarAndTheyStoreTheMode) {
  OpenLive("TSE.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  ASSERT_EQ(key->GetSymbolType(), 2);
  ASSERT_TRUE(quote->HasMarketButtons(key));
  CZephTwoStateBtn* b1 = quote->GetMarketButton(0);
  CZephTwoStateBtn* b2 = quote->GetMarketButton(1);
  ASSERT_TRUE(b1 && b2 && b1->m_hWnd && b2->m_hWnd);
  EXPECT_EQ(b1->GetDlgCtrlID(), 1101);
  EXPECT_EQ(b2->GetDlgCtrlID(), 1102);
  ASSERT_TRUE(b1->IsWindowVisible() && b2->IsWindowVisible());
  // The settings' mode (2 by default) is the pressed button.
  EXPECT_EQ(quote->GetMarketMode(), 2);
  EXPECT_EQ(b1->GetCheck(), 0);
  EXPECT_EQ(b2->GetCheck(), 1);
  // The buttons sit in the row under the bar: 32 and 64 wide, 4 apart, above the lower cells.
  CRect r1, r2, client;
  b1->GetWindowRect(&r1);
  b2->GetWindowRect(&r2);
  quote->ScreenToClient(&r1);
  quote->ScreenToClient(&r2);
  quote->GetClientRect(&client);
  EXPECT_EQ(r1.Width(), 32);
  EXPECT_EQ(r2.Width(), 64);
  EXPECT_EQ(r2.left, r1.right + 4);
  EXPECT_EQ(r1.top, r2.top);
  CClientDC dc(quote);
  const CRect bar = quote->GetRatioBarRect(&dc, client);
  EXPECT_GT(r1.top, bar.top);
  Paint(quote);
  int firstLower = 0;
  for (const CQuoteHitArea& a : quote->GetHitAreas())
    if (a.nField == 56) firstLower = a.rc.top;  // the lower part's first cell
  EXPECT_GE(firstLower, r1.bottom);
  EXPECT_LE(r1.bottom, client.bottom);
  // Button 1 switches to mode 1 and stores it; pressing it again stores nothing.
  CTickModeData* data = quote->GetModeData();
  ASSERT_NE(data, nullptr);
  Click(quote, 1101);
  EXPECT_EQ(quote->GetMarketMode(), 1);
  EXPECT_EQ(data->GetTSEMarket(), 1);
  EXPECT_EQ(b1->GetCheck(), 1);
  EXPECT_EQ(b2->GetCheck(), 0);
  EXPECT_TRUE(Pending(quote));
  quote->UpdateWindow();
  data->SetTSEMarket(2);  // another window's change is not read back
  Click(quote, 1101);
  EXPECT_EQ(data->GetTSEMarket(), 2) << "the same mode is not stored again";
  EXPECT_FALSE(Pending(quote));
  Click(quote, 1102);
  EXPECT_EQ(quote->GetMarketMode(), 2);
  EXPECT_EQ(b2->GetCheck(), 1);
  EXPECT_EQ(b1->GetCheck(), 0);
  // A colour change keeps them shown for the index.
  quote->OnColorChange();
  EXPECT_TRUE(b1->IsWindowVisible());
  // The pane made again makes the table's window again: its buttons come back with it.
  pane.DestroyWindow();
  OpenLive("TSE.TW", 4, 3, 900, 800);
  quote = Quote();
  ASSERT_NE(quote, nullptr);
  for (int i = 0; i < 2; i++) {
    CZephTwoStateBtn* b = quote->GetMarketButton(i);
    ASSERT_TRUE(b && b->m_hWnd) << i;
    EXPECT_TRUE(b->IsWindowVisible()) << i;
  }
}

TEST_F(QuoteTableInputTest, AStockHidesTheMarketButtonsAlsoAfterAColourChange) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  EXPECT_FALSE(quote->HasMarketButtons(key));
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 2; i++) {
      CZephTwoStateBtn* b = quote->GetMarketButton(i);
      ASSERT_TRUE(b && b->m_hWnd) << "made once the table has a key";
      EXPECT_FALSE(b->IsWindowVisible());
    }
    quote->OnColorChange();
  }
  // Its height has no button row.
  CClientDC dc(quote);
  const int rowH = quote->GetRowHeight(&dc);
  EXPECT_EQ(quote->GetPreferredHeight(&dc), (9 + 1 + 6) * rowH + 5);
}

TEST_F(QuoteTableInputTest, AnotherSymbolsNoticeRepaintsWhenTheLimitPricesMoved) {
  OpenLive("2330.TW", 4, 30, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  std::vector<unsigned char> other(64, 0);
  memcpy(other.data(), "2317.TW", 7);
  // (The best bid/ask hears its own symbol's notices only: BestBuySellNotifyTest.)
  CWnd* windows[] = {quote};
  for (CWnd* w : windows) {
    auto* child = dynamic_cast<CTickChildWnd*>(w);
    ASSERT_NE(child, nullptr);
    child->OnVeltDataNotify(4, other.data(), FALSE);  // the limits as they stand are noted
    Paint(w);
    child->OnVeltDataNotify(4, other.data(), FALSE);
    EXPECT_FALSE(Pending(w)) << "another symbol, the limits unchanged";
  }
  // The limit up moves to the last price: the last and the levels at it turn to the limit colours.
  const int last = key->GetField(48);
  ASSERT_GT(last, 0);
  const int32_t pairs[] = {10, last};
  zstock::ApplyFields("2330.TW", pairs, 1);
  key->UpdateQuote();
  for (CWnd* w : windows) {
    dynamic_cast<CTickChildWnd*>(w)->OnVeltDataNotify(4, other.data(), FALSE);
    EXPECT_TRUE(Pending(w));
    w->UpdateWindow();
  }
  // Kind 1 for another symbol never repaints.
  const int32_t back[] = {10, last + 100};
  zstock::ApplyFields("2330.TW", back, 1);
  key->UpdateQuote();
  for (CWnd* w : windows) {
    dynamic_cast<CTickChildWnd*>(w)->OnVeltDataNotify(1, other.data(), FALSE);
    EXPECT_FALSE(Pending(w));
  }
}

TEST_F(QuoteTableInputTest, TheLastPriceCarriesItsMarketStateMark) {
  OpenLive("2330.TW", 4, 3, 900, 800);
  CStockKey* key = pane.GetStockKey();
  auto* quote = Quote();
  ASSERT_TRUE(key && quote);
  const int last = key->GetField(48);
  ASSERT_GT(last, 0);
  struct Case {
    int market, ref;  // fields 5 and 82
    const char* letter;
    int colour, tick;
    BOOL mark;
  } cases[] = {
      {'1', last, "s", 27, 0, TRUE},       {'2', last, "!", 470, 0, TRUE},      {'4', last, "*", 474, 0, TRUE},
      {'5', last, "#", 474, 0, TRUE},      {'0', last - 100, "", 28, 1, TRUE},  {'0', last, "", 27, 2, TRUE},
      {'0', last + 100, "", 29, -1, TRUE}, {'0', 0, "", 27, 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(c.market) << " " << c.ref - last);
    const int32_t pairs[] = {5, c.market, 82, c.ref};
    zstock::ApplyFields("2330.TW", pairs, 2);
    key->UpdateQuote();
    CString letter;
    int colour = -1, tick = -9;
    EXPECT_EQ(CTickQuoteWnd::GetLastPriceMark(key, last, &letter, &colour, &tick), c.mark);
    EXPECT_STREQ(letter, c.letter);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(tick, c.tick);
  }
  CString letter;
  int colour = 0, tick = 0;
  EXPECT_FALSE(CTickQuoteWnd::GetLastPriceMark(key, kStockNoValue, &letter, &colour, &tick));
  // The mark takes the cell's right end: the price's value column leaves it room.
  const int32_t pairs[] = {5, '1', 82, last};
  zstock::ApplyFields("2330.TW", pairs, 2);
  key->UpdateQuote();
  quote->OnSymbolChange();  // widths measured afresh
  Paint(quote);
  CClientDC dc(quote);
  CString text;
  quote->GetValue(key, 48, &text);
  CTickModeData* data = quote->GetModeData();
  ASSERT_NE(data, nullptr);
  const int need = data->GetFont(1)->CalcTextSize(&dc, text).cx + data->GetFont(1)->CalcTextSize(&dc, "s").cx;
  int seen = 0;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) {
    if (a.nField != 48) continue;
    seen++;
    EXPECT_GE(a.rc.right - a.rc.left, need);
  }
  EXPECT_EQ(seen, 1);
}

TEST_F(QuoteTableInputTest, TheTradeCursorShowsOverValuesTheTradePaneTakes) {
  std::vector<int> asked;
  GetTickChildHooks().fnCanTradeField = [&](CWnd*, CStockKey*, int field) {
    asked.push_back(field);
    return field != 47;  // the time is not a trade field here
  };
  OpenLive("2330.TW", 4, 3, 900, 800);
  auto* quote = Quote();
  ASSERT_NE(quote, nullptr);
  Paint(quote);
  std::map<int, CRect> cells;
  for (const CQuoteHitArea& a : quote->GetHitAreas()) cells[a.nField] = a.rc;
  ASSERT_TRUE(cells.count(48) && cells.count(47));
  EXPECT_TRUE(quote->IsTradeCursorAt(cells[48].CenterPoint()));
  EXPECT_FALSE(quote->IsTradeCursorAt(cells[47].CenterPoint()));
  asked.clear();
  // A label (left of the first value) is no value cell: the trade pane is not asked.
  EXPECT_FALSE(quote->IsTradeCursorAt(CPoint(cells[48].left - 3, cells[48].CenterPoint().y)));
  EXPECT_TRUE(asked.empty());
}

// Attributes of any symbol type and exchange number (no quote).
class TypedAttrKey : public CStockKey {
 public:
  TypedAttrKey(int nType, int nExch) {
    m_copy.id = "X.TW";
    m_copy.typeCode = nType;
    SetSymbol(nullptr, &m_copy);
    m_exchNumber = nExch;
  }

 private:
  sim::Symbol m_copy;
};

TEST(QuoteTableModelTest, TickListsAndTextPricesBySymbolType) {
  struct Case {
    int type, exch, list;
    BOOL textPrices;
  } cases[] = {{2, 1, 5, FALSE},  {3, 1, 5, FALSE}, {4, 1, 5, FALSE}, {11, 1, 5, FALSE},  {15, 1, 5, FALSE},
               {12, 1, 9, FALSE}, {27, 1, 9, FALSE}, {1, 1, -1, FALSE}, {16, 12, -1, TRUE}, {16, 7, -1, FALSE},
               {6, 12, -1, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.exch);
    TypedAttrKey key(c.type, c.exch);
    ASSERT_EQ(key.GetSymbolType(), c.type);
    EXPECT_EQ(CTickQuoteWnd::GetTickListId(&key), c.list);
    EXPECT_EQ(CTickQuoteWnd::UsesTextPrices(&key), c.textPrices);
  }
  EXPECT_EQ(CTickQuoteWnd::GetTickListId(nullptr), -1);
  EXPECT_FALSE(CTickQuoteWnd::UsesTextPrices(nullptr));
}

TEST(QuoteTableModelTest, DealerEntriesSplitByTheirSideTwentyEach) {
  struct Case {
    std::string sides;  // one character an entry: '0' a bid, others asks
    int bids, asks;
  } cases[] = {{"", 0, 0}, {"0101", 2, 2}, {"1111", 0, 4}, {std::string(25, '0') + "1", 20, 1},
               {std::string(30, '1') + "0", 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sides);
    std::vector<CDealerQuoteEntry> entries;
    for (size_t i = 0; i < c.sides.size(); i++) {
      CDealerQuoteEntry e;
      e.strCode.Format("D%d", static_cast<int>(i));
      e.dQuantity = static_cast<double>(i + 1);
      e.nPrice = 1000 + static_cast<int>(i);
      e.nSide = c.sides[i];
      entries.push_back(e);
    }
    DealerQuoteRow bids[CTickQuoteWnd::kDealerRows], asks[CTickQuoteWnd::kDealerRows];
    bids[0].Set("stale", 9, 9);
    int nb = -1, na = -1;
    CTickQuoteWnd::FillDealerRows(entries, 5, bids, &nb, asks, &na);
    EXPECT_EQ(nb, c.bids);
    EXPECT_EQ(na, c.asks);
    // In their order: the first bid is the first '0' entry, the first ask the first other one.
    const size_t firstBid = c.sides.find('0'), firstAsk = c.sides.find_first_not_of('0');
    if (nb) {
      EXPECT_EQ(bids[0].GetCode(), entries[firstBid].strCode);
      EXPECT_EQ(bids[0].GetPrice(), entries[firstBid].nPrice);
      EXPECT_EQ(bids[0].GetQuantity(), entries[firstBid].dQuantity);
    }
    if (na) {
      EXPECT_EQ(asks[0].GetCode(), entries[firstAsk].strCode);
    }
    if (!nb && !c.sides.empty()) {
      EXPECT_TRUE(bids[0].GetCode().IsEmpty()) << "rows in use are reset";
    }
  }
}

}  // namespace
