// The single order-cancellation rank: its ranking symbols by the market
// choice, its five columns with the cancellation's time, shares and price,
// and the price at two decimals whatever the symbol's scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SingleOrderCancelRank.h"
#include "TickPaneFixture.h"

namespace {

constexpr int kKind = 25;  // a kind without a window of its own hosts the rank

class GrantedSingleRank : public CSingleOrderCancelRank {
  DECLARE_DYNCREATE(GrantedSingleRank)

 protected:
  // Answers the grant check for exchange 8 alone, whatever the base class would say.
  BOOL IsGranted(int nExchange) override { return nExchange == 8; }
};
IMPLEMENT_DYNCREATE(GrantedSingleRank, CSingleOrderCancelRank)

class SingleOrderCancelRankTest : public ticktest::TickPaneFixture {
 protected:
  void TearDown() override {
    // The tick lists are held by zstock rather than the fixture, so rows left here could reach a
    // later test. All four ranking symbols are emptied, though only 03AB.SH is filled below.
    for (const char* id : {"03AB.SH", "03AA.SH", "03BB.SH", "03BA.SH"}) zstock::SetTickList(id, 1, {}, {});
    TickPaneFixture::TearDown();
  }
};

}  // namespace

TEST_F(SingleOrderCancelRankTest, ItsListsColumnsAndTheMarketChoice) {
  // Each row's texts follow the order of the field ids: in the first row field 48 is "160012", the
  // price drawn as 1,600.12. The list is set before the pane opens.
  ASSERT_TRUE(zstock::SetTickList("03AB.SH", 1, {1, 258, 51, 48, 47},
                                  {{"600519", "36061", "12000", "160012", "36100"},
                                   {"601318", "36062", "9000", "4850", "36100"}}));
  CTickChildClassTable::Register(kKind, RUNTIME_CLASS(GrantedSingleRank));
  Open("600519.SH", 1, kKind, 1200, 600);
  Pump();
  auto* w = ShowChild<GrantedSingleRank>(kKind);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->GetSymbolID(1), "03AB.SH");
  EXPECT_EQ(w->GetSymbolID(2), "03AA.SH");
  EXPECT_EQ(w->GetRows(1).size(), 2u);
  // Rows count from 0, so row 1 is the second one, and its bare code 601318 comes back with the
  // .SH suffix.
  EXPECT_EQ(w->GetRowSymbol(1), "601318.SH");
  EXPECT_TRUE(w->GetRowSymbol(2).IsEmpty()) << "rows past the list link nothing";
  EXPECT_EQ(w->GetTableTitle(1), LoadTickText(62608));
  for (int id : {258, 48, 257}) EXPECT_FALSE(w->GetColumnTitle(id).IsEmpty()) << id;
  w->Invalidate(FALSE);
  w->UpdateWindow();
  EXPECT_GT(w->GetColumnWidth(4), w->GetColumnWidth(0)) << "the price column fits 1,600.12";

  CButton& second = w->GetSelector().GetButton(1);
  // Sends the selector the command a click on its second button would give; the list symbols then
  // go from 03A to 03B.
  w->GetSelector().SendMessage(WM_COMMAND, MAKEWPARAM(CExchSelWnd::kSecondButtonID, BN_CLICKED),
                               reinterpret_cast<LPARAM>(second.m_hWnd));
  Pump();
  EXPECT_EQ(w->GetSymbolID(1), "03BB.SH");
  EXPECT_EQ(w->GetSymbolID(2), "03BA.SH");
}

TEST_F(SingleOrderCancelRankTest, PricesShowTwoDecimalsDroppingTheDigitsBelow) {
  // The raw price is scaled by its symbol, then cut toward zero: 380129 at three decimals is
  // 380.129 and shows 380.12, not 380.13, and -1259 shows -1.25. An unknown symbol gives an empty
  // text.
  const struct {
    const char* symbol;
    int raw;
    const char* text;
  } cases[] = {{"600519.SH", 160012, "1,600.12"}, {"0700.HK", 380129, "380.12"}, {"0700.HK", -1259, "-1.25"},
               {"000001.SH", 320000, "3,200.00"}, {"NOSUCH.XX", 100, ""}};
  for (const auto& c : cases) EXPECT_EQ(CAccOrderCancelRank::FormatRankPrice(c.symbol, c.raw), c.text) << c.symbol;
}
