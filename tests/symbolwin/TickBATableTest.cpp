// The bid/ask detail table (kind 7) and the match statistics (kind 37): the
// book by price of a stock, the market statistics of an index with its
// market buttons, the column rules, the notification records, and the
// statistics table by exchange.
#include <gtest/gtest.h>

#include <cstring>

#include "TickBATableWnd.h"
#include "TickMatchStatisticsWnd.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kNone = static_cast<int>(0x80000000u);

TEST(TickBATableRulesTest, StatAmountsHaveThreeRanges) {
  struct Case {
    int v;
    const char* text;
  } cases[] = {{2500000, "250"}, {100000, "10"}, {99999, "10.00"}, {56789, "5.68"}, {1000, "0.10"},
               {999, "0.0999"},  {0, "0.0000"},  {kNone, "--"}};
  for (const Case& c : cases) EXPECT_STREQ(CTickBATableWnd::FormatStatAmount(c.v), c.text) << c.v;
}

TEST(TickBATableRulesTest, ColumnsShareAWidthOrKeepTheirOwn) {
  struct Case {
    int w[5];
    int width, common, gap;
  } cases[] = {
      {{40, 30, 20, 10, 0}, 200, 40, 12},  // 4 x 40 fits: common width, gap (200-160)/3 - 0.5, truncated
      {{40, 30, 20, 10, 0}, 120, 0, 5},    // all fit at their own widths: (120-100)/3 - 0.5
      {{40, 30, 20, 10, 0}, 80, 0, 1},     // only some fit: gap 1, the rest clipped
      {{40, 30, 20, 10, 0}, 30, 0, 0},     // not even the first
      {{40, 0, 0, 0, 0}, 100, 40, 0},      // one column: no gap
  };
  for (const Case& c : cases) {
    int gap = -1;
    EXPECT_EQ(CTickBATableWnd::CalcColumnGap(c.w, c.width, gap), c.common) << c.width;
    EXPECT_EQ(gap, c.gap) << c.width;
  }
}

TEST(TickBATableRulesTest, AnIndexFallsBackToItsExchangesMarket) {
  EXPECT_EQ(CTickBATableWnd::MarketForExchange('T'), 6);
  EXPECT_EQ(CTickBATableWnd::MarketForExchange('O'), 5);
  EXPECT_EQ(CTickBATableWnd::MarketForExchange(' '), 1);
}

class TickBATableTest : public ticktest::TickPaneFixture {
 protected:
  // A record of kind 4/5 naming lists, or kind 6 one list.
  static std::vector<unsigned char> Record(const char* symbol, std::vector<int16_t> lists, int kind = 5) {
    std::vector<unsigned char> r(472, 0);
    std::strncpy(reinterpret_cast<char*>(r.data()), symbol, 19);
    if (kind == 6) {
      std::memcpy(&r[20], &lists[0], 2);
      return r;
    }
    const int32_t n = static_cast<int32_t>(lists.size());
    std::memcpy(&r[20], &n, 4);
    for (size_t i = 0; i < lists.size() && 24 + 2 * i < r.size(); i++) std::memcpy(&r[24 + 2 * i], &lists[i], 2);
    return r;
  }
  // The table on a symbol half an hour into the session, made whether or not
  // it is offered and given the symbol.
  CTickBATableWnd* OpenTable(const char* symbol, int cx, int cy) {
    Open(symbol, 1, CTickBATableWnd::kKind, 700, 600);
    Run(1800);
    Pump();
    auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
    if (!w || !pane.GetStockKey() || !w->EnsureCreated(&pane, CTickBATableWnd::kKind - 1)) return nullptr;
    w->MoveWindow(0, 0, cx, cy);
    w->OnSymbolChange();
    return w;
  }
};

TEST_F(TickBATableTest, AStocksBookByPriceHoldsEveryLevelOfBothSides) {
  Open("2330.TW", 1, CTickBATableWnd::kKind, 700, 600);
  Run(1800);
  Pump();
  auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key);
  // No simulated trading service grants a listed stock's book: the window is made here.
  ASSERT_FALSE(w->IsAvailable());
  ASSERT_TRUE(w->EnsureCreated(&pane, CTickBATableWnd::kKind - 1));
  w->MoveWindow(0, 0, 500, 900);
  w->OnSymbolChange();
  const CTickPriceLevelArray& bids = w->GetBidLevels();
  const CTickPriceLevelArray& asks = w->GetAskLevels();
  ASSERT_EQ(bids.GetLastIndex(), 9) << "ten bid levels";
  ASSERT_EQ(asks.GetLastIndex(), 9) << "ten ask levels";
  long long bidSum = 0;
  for (int i = 0; i <= bids.GetLastIndex(); i++) {
    if (i) {
      EXPECT_LT(bids[i - 1].m_nPrice, bids[i].m_nPrice) << "ascending";
    }
    bidSum += bids[i].m_nVolume;
  }
  EXPECT_EQ(w->GetBidTotal(), bidSum);
  EXPECT_EQ(bids[9].m_nPrice, key->GetField(17)) << "the best bid is the highest";
  EXPECT_EQ(asks[0].m_nPrice, key->GetField(27)) << "the best ask is the lowest";
  EXPECT_GT(key->GetField(27), key->GetField(17));
  // Short of room, the book scrolls; Page Down at the end stays on the last page.
  w->MoveWindow(0, 0, 500, 260);
  w->UpdateScrollBar(4);
  ASSERT_TRUE(w->IsScrollBarInUse());
  SCROLLINFO si{sizeof si, SIF_ALL};
  for (int i = 0; i < 5; i++) w->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  w->GetScrollBar().GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nPos, si.nMax - static_cast<int>(si.nPage) + 1);
  w->SendMessage(WM_KEYDOWN, VK_UP, 0);
  w->GetScrollBar().GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nPos, si.nMax - static_cast<int>(si.nPage));
  // Taller, the page holds every row and the bar goes.
  w->MoveWindow(0, 0, 500, 900);
  EXPECT_FALSE(w->IsScrollBarInUse());
}

// An emerging stock (type 12): each dealer's card with its name, desk, line
// and the lots it quotes (whole lots and odd shares over the lot size).
TEST_F(TickBATableTest, AnEmergingStocksDealerCardsNameTheDealersAndTheirLots) {
  auto* w = OpenTable("9101.EM", 500, 600);
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  for (int side = 0; side < 2; side++) {
    ASSERT_EQ(w->GetBrokerRowCount(side), 6) << "every dealer quotes side " << side;
    for (int i = 0; i < 6; i++) {
      const CTickBrokerRow& row = w->GetBrokerRow(side, i);
      CString texts[4];
      row.GetDisplayTexts(texts, TRUE, key);
      EXPECT_FALSE(texts[0].IsEmpty()) << row.m_strCode;
      if (row.m_strCode == "9800") {
        EXPECT_STREQ(texts[0], "元大證券");
        EXPECT_STREQ(texts[1], "興櫃自營部");
        EXPECT_STREQ(texts[2], "02-0000-9800");
      }
      CString lots;
      lots.Format("%.2f", row.GetVolume());
      EXPECT_EQ(texts[3], lots) << row.m_strCode;
      EXPECT_GT(row.GetVolume(), 0) << row.m_strCode;
    }
  }
}

// A broker-quoted Hong Kong bond (type 27): the brokers of both sides as
// cards under a summary line of each side's total, named by information table 5.
TEST_F(TickBATableTest, ABrokerQuotedBondShowsBothSidesBrokersUnderTheirTotals) {
  auto* w = OpenTable("4221.HK", 500, 600);
  ASSERT_TRUE(w);
  CStockKey* key = pane.GetStockKey();
  ASSERT_EQ(key->GetSymbolType(), 27);
  ASSERT_TRUE(w->IsAvailable());
  const int last = key->GetField(48);
  ASSERT_NE(last, kNone) << "the bond traded";
  // Broker code to the table's names: the short name keeps four double-byte characters.
  const std::pair<const char*, const char*> names[] = {{"1000", "高盛亞洲"}, {"3000", "瑞銀證券"}, {"6000", "花旗環球"}};
  for (int side = 0; side < 2; side++) {
    const int n = w->GetBrokerRowCount(side);
    ASSERT_EQ(n, 6) << "every broker quotes side " << side;
    int named = 0;
    for (int i = 0; i < n; i++) {
      const CTickBrokerRow& row = w->GetBrokerRow(side, i);
      CString texts[4];
      row.GetDisplayTexts(texts, FALSE, key);
      for (const auto& [code, name] : names)
        if (row.m_strCode == code) {
          EXPECT_STREQ(texts[0], name) << code;
          named++;
        }
      EXPECT_EQ(texts[1], CString(std::to_string(static_cast<int>(row.GetVolume())).c_str()));
      CString price;
      key->GetPriceString(row.GetPrice(), price);
      EXPECT_EQ(texts[2], price);
      if (side == 0)
        EXPECT_LE(row.GetPrice(), last) << "a bid at or under the last trade";
      else
        EXPECT_GE(row.GetPrice(), last) << "an ask at or over it";
    }
    EXPECT_EQ(named, 3) << side;
  }
  // The summary line in its colour over both halves, the cards below it; no notice.
  Printed(w, RGB(1, 2, 3), [&](CDC& mem, const CRect& rc) {
    CRect content = rc;
    content.DeflateRect(1, 1);
    auto seen = [&](int colour, const CRect& area) {
      for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
          if (mem.GetPixel(x, y) == scheme.GetColor(colour)) return y;
      return -1;
    };
    const int cards = seen(124, content);
    ASSERT_GT(cards, content.top) << "the first card under the summary line";
    const int mid = content.left + (content.Width() - 21) / 2;
    EXPECT_GE(seen(91, CRect(content.left, content.top, mid, cards)), 0) << "the bid total";
    EXPECT_GE(seen(91, CRect(mid, content.top, content.right, cards)), 0) << "the ask total";
    EXPECT_LT(seen(120, content), 0) << "the notice of other types";
  });
  // Short of room, the cards scroll.
  w->MoveWindow(0, 0, 500, 120);
  w->UpdateScrollBar(4);
  EXPECT_TRUE(w->IsScrollBarInUse());
}

TEST_F(TickBATableTest, NotificationRecordsNameTheSymbolAndItsLists) {
  Open("2330.TW", 1, CTickBATableWnd::kKind);
  auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->IsNotifyForSymbol(5, Record("2330.tw", {1, 3}).data(), 3)) << "case does not matter";
  EXPECT_TRUE(w->IsNotifyForSymbol(5, Record("2330.TW", {}).data(), 3)) << "no list: every list";
  EXPECT_FALSE(w->IsNotifyForSymbol(5, Record("2330.TW", {1}).data(), 3));
  EXPECT_FALSE(w->IsNotifyForSymbol(5, Record("2317.TW", {3}).data(), 3));
  EXPECT_TRUE(w->IsNotifyForSymbol(6, Record("2330.TW", {3}, 6).data(), 3));
  EXPECT_FALSE(w->IsNotifyForSymbol(6, Record("2330.TW", {1}, 6).data(), 3));
  EXPECT_TRUE(w->IsNotifyForSymbol(3, Record("2330.TW", {}).data(), 3));
  EXPECT_FALSE(w->IsNotifyForSymbol(7, Record("2330.TW", {3}).data(), 3));
  // A count past what the record holds reads no further than its 472 bytes.
  std::vector<unsigned char> r = Record("2330.TW", {1});
  const int32_t huge = 100000;
  std::memcpy(&r[20], &huge, 4);
  EXPECT_FALSE(w->IsNotifyForSymbol(5, r.data(), 3));
}

TEST_F(TickBATableTest, AnIndexShowsItsMarketsStatisticsAndKeepsTheChoice) {
  Open("TSE.TW", 1, CTickBATableWnd::kKind, 700, 600);
  Run(1800);
  Pump();
  auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key);
  w->OnSymbolChange();
  EXPECT_TRUE(w->IsAvailable());
  // Four buttons and the exchange's after-hours button; both radios.
  for (int k = 0; k < 4; k++) EXPECT_TRUE(w->GetMarketButton(k).IsWindowVisible()) << k;
  EXPECT_FALSE(w->GetMarketButton(4).IsWindowVisible()) << "the OTC's button";
  EXPECT_TRUE(w->GetMarketButton(5).IsWindowVisible()) << "the listed market's button";
  EXPECT_TRUE(w->GetRadio(0).IsWindowVisible() && w->GetRadio(1).IsWindowVisible());
  // Market 1 reads list 33's newest minute; the averages and differences follow.
  CString text;
  const int n = key->GetTickCurrentIndex(33);
  ASSERT_GT(n, 0);
  const int bidOrders = key->GetTickField(33, n - 1, 40), askOrders = key->GetTickField(33, n - 1, 42);
  EXPECT_EQ(w->GetMarketStatValue(40, text, FALSE), bidOrders);
  EXPECT_EQ(w->GetMarketStatValue(115, text, FALSE), bidOrders - askOrders);
  EXPECT_EQ(w->GetMarketStatValue(40, text, TRUE), key->GetTickField(33, 0, 40)) << "the first minute";
  EXPECT_EQ(w->GetMarketStatValue(117, text, FALSE),
            CStockAttr::CalcVolumeAverage(bidOrders, key->GetTickField(33, n - 1, 41)));
  // Without the orders at the limits.
  w->GetRadio(0).SetCheck(1);
  w->GetRadio(1).SetCheck(0);
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBATableWnd::kRadioNoLimits, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->GetRadio(0).GetSafeHwnd()));
  EXPECT_TRUE(w->GetNoUpDown());
  EXPECT_EQ(pane.data.GetNoUpDown(), 1);
  EXPECT_EQ(w->GetMarketStatValue(40, text, FALSE), bidOrders - key->GetTickField(33, n - 1, 351));
  // Market 3 (OTC) reads list 34; the choice is the pane's setting.
  w->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBATableWnd::kFirstMarketButton + 2, BN_CLICKED),
                 reinterpret_cast<LPARAM>(w->GetMarketButton(2).GetSafeHwnd()));
  EXPECT_EQ(w->GetBAMarket(), 3);
  EXPECT_EQ(pane.data.GetBAMarket(), 3);
  EXPECT_EQ(w->GetMarketButton(2).GetCheck(), 1);
  EXPECT_EQ(w->GetMarketButton(0).GetCheck(), 0);
  const int m = key->GetTickCurrentIndex(34);
  ASSERT_GT(m, 0);
  EXPECT_EQ(w->GetMarketStatValue(97, text, FALSE), key->GetTickField(34, m - 1, 97));
  // The sub-markets: part 1 sums lists 36 and 37 (the market's zeros).
  EXPECT_EQ(w->GetAllMarketStatValue(40, text, 1), 0);
  // List 63 has no source: the after-hours market shows no value.
  w->ChooseMarket(6);
  EXPECT_EQ(w->GetMarketStatValue(40, text, FALSE), kNone);
  EXPECT_STREQ(text, "--");
}

TEST_F(TickBATableTest, TheAfterHoursMarketFollowsTheIndexsExchange) {
  Open("TSE.TW", 1, CTickBATableWnd::kKind);
  auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
  ASSERT_TRUE(w);
  w->OnSymbolChange();
  w->ChooseMarket(6);
  struct Step {
    const char* symbol;
    int market;
  } steps[] = {{"OTC.TW", 5}, {"TSE.TW", 6}, {"0700.HK", 1}};
  for (const Step& s : steps) {
    pane.data.SetActiveSymbol(s.symbol, 1, 0);
    pane.InitPane();
    w->OnSymbolChange();
    EXPECT_EQ(w->GetBAMarket(), s.market) << s.symbol;
    if (s.market != 1) w->ChooseMarket(s.market);
  }
}

TEST_F(TickBATableTest, AListedStocksBookNeedsTheTradingServicesGrant) {
  Open("2330.TW", 1, CTickBATableWnd::kKind);
  auto* w = Child<CTickBATableWnd>(CTickBATableWnd::kKind);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->IsAvailable()) << "no trading service grants bit 0x10";
  pane.data.SetActiveSymbol("TSE.TW", 1, 0);
  pane.InitPane();
  EXPECT_TRUE(w->IsAvailable()) << "an index needs no grant";
}

TEST_F(TickBATableTest, TheMatchStatisticsHaveARowPerMarket) {
  Open("TSE.TW", 1, CTickMatchStatisticsWnd::kKind, 700, 400);
  Run(1800);
  Pump();
  auto* w = Child<CTickMatchStatisticsWnd>(CTickMatchStatisticsWnd::kKind);
  CStockKey* key = pane.GetStockKey();
  ASSERT_TRUE(w && key);
  w->OnSymbolChange();
  EXPECT_EQ(w->GetVariant(), 2);
  EXPECT_EQ(w->GetRowCount(), 7) << "a Taiwan index has the after-hours row";
  CString text;
  const int n = key->GetTickCurrentIndex(35);
  ASSERT_GT(n, 0);
  // Row 2 (listed) reads list 35: the amount in ten thousands, the lots as they are.
  const int amount = key->GetTickField(35, n - 1, 97);
  EXPECT_EQ(w->GetMatchStatValue(63551, 2, text), amount);
  EXPECT_STREQ(text, CTickBATableWnd::FormatStatAmount(amount));
  EXPECT_EQ(w->GetMatchStatValue(63552, 2, text), key->GetTickField(35, n - 1, 98));
  // The reading does not move the working market.
  EXPECT_EQ(w->GetBAMarket(), 1);
  EXPECT_EQ(w->GetMatchStatValue(63551, 7, text), kNone) << "list 63 has no source";
  EXPECT_STREQ(text, "--");
  // A stock: the notice on screen.
  pane.data.SetActiveSymbol("2330.TW", 1, 0);
  pane.InitPane();
  EXPECT_EQ(w->GetRowCount(), 7);
  pane.data.SetActiveSymbol("0700.HK", 1, 0);
  pane.InitPane();
  EXPECT_EQ(w->GetRowCount(), 6) << "another exchange has no after-hours row";
}

}  // namespace
