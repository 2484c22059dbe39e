// The order helper's fills from message answers: the execution lines the
// broker's message servers write, read back field by field; rows skipped;
// the arrangements and totals of the fill reports; the message status.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "MsgRowsAnswer.h"
#include "ScopedMarket.h"
#include "OrderHelper.h"
#include "Tamrow.h"
#include "sim/BrokerLines.h"

namespace {

using simtest::Tw;

using Answer = zephtest::MsgRowsAnswer;

// Checks that lines composed by the simulated broker come back from the order helper with the same
// facts. The fixture's helper turns a few values into a broker order and a fill, lets the broker
// format them, and the tests feed those strings to SetMsgData and then read views, groups and
// totals. Taking the lines must come before asking for an arrangement. The fee and tax specs
// belong to the helper class rather than to an object, so they are shared state between tests.
// Separate tests cover the message status and the binary header and holding blocks, which take no
// text lines.
class OrderHelperFills : public ::testing::Test {
 protected:
  // The specs are static, so the rates set in ArrangementsAndTotals would otherwise carry over
  // into the tests that run after it.
  void SetUp() override { COrderHelper::ClearSpecs(); }
  void TearDown() override { COrderHelper::ClearSpecs(); }
  // An execution line as the broker writes it.
  std::string Line(const char* symbol, const char* number, char side, int32_t price, int64_t qty, int64_t id,
                   int hhmmss, sim::OrderKind kind = sim::OrderKind::Cash) {
    sim::BrokerOrder o;
    o.number = number;
    // Any kind other than cash takes the second account, so the margin and short lines built
    // further down also carry 7654321. The test that uses them compares order types and not
    // accounts.
    o.request.account = kind == sim::OrderKind::Cash ? "0012345" : "7654321";
    o.request.symbol = symbol;
    o.request.side = side;
    o.request.kind = kind;
    sim::BrokerFill f;
    f.id = id;
    f.number = number;
    f.account = o.request.account;
    f.symbol = symbol;
    f.side = side;
    f.price = price;
    f.quantity = qty;
    f.timeMs = Tw(20260105, hhmmss);
    return sim::ExecutionLine(*m_universe, o, f);
  }
  std::shared_ptr<const sim::Universe> m_universe = simtest::InstallUniverse();
};

TEST_F(OrderHelperFills, ExecutionLinesReadBackAsTheBrokerWroteThem) {
  COrderHelper h;
  // The broker's integer price has a scale that depends on the product: 58100 is 581.00 for the
  // stock, while 23050 is 23050 whole points for the future.
  const std::string stock = Line("2330.TW", "A0001", 'S', 58100, 2000, 7, 93015);
  const std::string fut = Line("TXF202601.TF", "F0002", 'B', 23050, 3, 8, 101502, sim::OrderKind::FuturesClose);
  ASSERT_EQ(stock.size(), 105u);
  ASSERT_EQ(fut.size(), 97u);
  // Seven rows go in and two count. The third repeats the first, the fourth is 106 characters
  // instead of 105, the next two are not execution lines at all, and the last is the futures line
  // again with a line end.
  Answer a({stock, fut, stock, stock + " ", "12ABCDEFGHIJKLMNOP", "", fut + "\r\n"});
  EXPECT_EQ(h.SetMsgData(&a), 2) << "each line once; longer and other rows skipped";
  EXPECT_EQ(h.SetMsgData(nullptr), 0);

  // Without the second argument the view gives the securities fills; TRUE switches to futures and
  // options. The helper keeps the two sets apart, so one call to SetMsgData can feed both.
  const std::vector<COrder> s = h.ViewLayoutMatch(0);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].m_strAccount, "0012345");
  EXPECT_EQ(s[0].m_strOrderNo, "A0001");
  // The line was built for 2330.TW, but the fill reads back without the market suffix.
  EXPECT_EQ(s[0].m_strSymbolID, "2330");
  EXPECT_EQ(s[0].m_cBS, 'S');
  EXPECT_DOUBLE_EQ(s[0].m_dMatchPrice, 581);
  EXPECT_EQ(s[0].m_nMatchVol, 2000);
  EXPECT_EQ(s[0].m_nRowDate, 20260105);
  EXPECT_EQ(s[0].m_nRowTime, 93015);
  EXPECT_EQ(s[0].m_nMatchNo, 7);
  EXPECT_EQ(s[0].m_nDealKind, 0);
  EXPECT_EQ(s[0].m_strSource, "I");

  const std::vector<COrder> f = h.ViewLayoutMatch(0, TRUE);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].m_strAccount, "7654321");
  EXPECT_EQ(f[0].m_cBS, 'B');
  // The line was built as FuturesClose, and the closing side of that kind comes back as offset 1.
  EXPECT_EQ(f[0].m_nOffset, 1);
  EXPECT_DOUBLE_EQ(f[0].m_dMatchPrice, 23050);
  EXPECT_EQ(f[0].m_nMatchVol, 3);
  EXPECT_EQ(f[0].m_nDealKind, 1);
  EXPECT_EQ(f[0].m_nTradeType, 5);
  EXPECT_TRUE(f[0].m_strSymbolID2.IsEmpty());
  EXPECT_EQ(f[0].m_nRowTime, 101502);
  EXPECT_EQ(f[0].m_strSource, "I");

  h.CleanMsgDataFutOpt();
  EXPECT_TRUE(h.ViewLayoutMatch(0, TRUE).empty());
  EXPECT_EQ(h.ViewLayoutMatch(0).size(), 1u) << "each kind cleaned on its own";
  // The helper drops a line it already holds, so cleaning must forget the remembered lines too. If
  // it cleared the fills alone, this same futures line would be taken for a repeat and the count
  // would be 0.
  Answer again({fut});
  EXPECT_EQ(h.SetMsgData(&again), 1) << "a cleaned set takes its lines again";

  // The line's order-type digit is the broker's kind; the fill holds the library's order type.
  COrderHelper credit;
  // A new helper is used because h already holds the stock line and would skip it. Here all three
  // lines are new, giving margin 5, short 6 and cash 0 in the order they were fed.
  Answer kinds({Line("2330.TW", "A0003", 'B', 58100, 1000, 9, 93020, sim::OrderKind::Margin),
                Line("2330.TW", "A0004", 'S', 58100, 1000, 10, 93021, sim::OrderKind::Short), stock});
  ASSERT_EQ(credit.SetMsgData(&kinds), 3);
  const std::vector<COrder> k = credit.ViewLayoutMatch(0);
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(k[0].m_nOrderType, 5);
  EXPECT_EQ(k[1].m_nOrderType, 6);
  EXPECT_EQ(k[2].m_nOrderType, 0);
}

// An option's code is too long for the line: it comes in the exchange's short
// form, and the fill holds the trading code again.
TEST_F(OrderHelperFills, AnOptionFillKeepsItsWholeCode) {
  zephtest::ScopedInstallMarket market;
  ASSERT_TRUE(market);
  COrderHelper h;
  // Option prices are in tenths on the broker's side, so 1205 has to read back as 120.5.
  Answer a({Line("TXO202601C23000.TF", "F0003", 'B', 1205, 2, 11, 101503, sim::OrderKind::FuturesOpen)});
  ASSERT_EQ(h.SetMsgData(&a), 1);
  const std::vector<COrder> f = h.ViewLayoutMatch(0, TRUE);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].m_strSymbolID, "TXO202601C23000");
  // Deal kind separates the products: 0 for the stock and 1 for the future in the test above, 2
  // for an option.
  EXPECT_EQ(f[0].m_nDealKind, 2);
  EXPECT_DOUBLE_EQ(f[0].m_dMatchPrice, 120.5);
}

// A securities line carries its order after the fill; an order's group shows
// the order as its latest line tells it, a line of the fill alone leaves the
// group its fills' figures.
TEST_F(OrderHelperFills, AnOrdersGroupShowsTheOrderItsLatestLineTells) {
  sim::BrokerOrder o;
  o.number = "A0007";
  o.request.account = "0012345";
  o.request.symbol = "2317.TW";
  o.request.side = 'B';
  o.request.quantity = 4000;
  o.limit = 19650;
  o.createMs = Tw(20260105, 90002);
  o.request.source = "C";
  // The lambda captures the order by reference, so changes made to o between calls show up in the
  // next line. The note and the cancelled quantity set further down reach the third line this way.
  auto line = [&](int64_t id, int hhmmss, sim::OrderState state) {
    o.state = state;
    sim::BrokerFill f;
    f.id = id;
    f.number = o.number;
    f.account = o.request.account;
    f.symbol = o.request.symbol;
    f.side = 'B';
    f.price = 19650;
    f.quantity = 1000;
    f.timeMs = Tw(20260105, hhmmss);
    return sim::ExecutionLine(*m_universe, o, f);
  };
  const std::string first = line(1, 90004, sim::OrderState::PartlyFilled);
  const std::string second = line(2, 90006, sim::OrderState::PartlyFilled);
  // The fill takes the first 77 characters and the order the other 28: price 8, quantity 8, entry
  // time 6, state 3, source 2 and note 1. The source is padded with a blank to its width, and 77 +
  // 28 gives the 105 characters of a securities line.
  EXPECT_EQ(first.substr(77), "00019650" "00004000" "090002" "500" "C " "0");
  COrderHelper h;
  // The later fill is fed first, so the test does not depend on lines arriving in time order.
  Answer a({second, first});
  ASSERT_EQ(h.SetMsgData(&a), 2);
  const std::vector<CMatchGroup>& g = h.ViewLayoutAuthMatch(3);
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].order.m_nVol, 4000);
  // Two fills of 1000 make the matched volume, while the 4000 above comes from the order part of
  // the line and not from adding fills.
  EXPECT_EQ(g[0].order.m_nMatchVol, 2000);
  EXPECT_DOUBLE_EQ(g[0].order.m_dPrice, 196.5);
  EXPECT_EQ(g[0].order.m_nBrokerState, 500);
  EXPECT_EQ(g[0].order.m_nRowTime, 90002) << "the order's entry time";
  EXPECT_EQ(g[0].fills[0].m_nRowTime, 90006) << "each fill keeps its own time";
  EXPECT_EQ(g[0].order.m_strSource, "C");
  EXPECT_EQ(g[0].order.m_nNote, 0);
  o.note = 2;  // its volume was cut by a lot before the next fill
  // The order volume shown is what the cut left: 4000 ordered less 1000 cancelled is 3000. The
  // matched volume plays no part in that figure.
  o.cancelled = 1000;
  Answer last({line(3, 90008, sim::OrderState::Cancelled)});
  ASSERT_EQ(h.SetMsgData(&last), 1);
  EXPECT_EQ(h.ViewLayoutAuthMatch(3)[0].order.m_nBrokerState, 502) << "the latest line's state";
  EXPECT_EQ(h.ViewLayoutAuthMatch(3)[0].order.m_nNote, 2) << "the latest line's note";
  EXPECT_EQ(h.ViewLayoutAuthMatch(3)[0].order.m_nVol, 3000) << "the volume the cut left";

  COrderHelper old;
  // Cut at 77 characters the line has no order part, so the group can offer nothing but its fill:
  // volume 1000 rather than 4000, state 0 and no source.
  Answer alone({first.substr(0, 77)});
  ASSERT_EQ(old.SetMsgData(&alone), 1);
  const CMatchGroup& og = old.ViewLayoutAuthMatch(3)[0];
  EXPECT_EQ(og.order.m_nVol, 1000);
  EXPECT_EQ(og.order.m_nBrokerState, 0);
  EXPECT_TRUE(og.order.m_strSource.IsEmpty());
  // A line of the order without source and note reads as before.
  COrderHelper mid;
  // 102 characters end just after the three state digits, dropping the two of the source and the
  // one of the note. The order part must still be read, which the state 500 proves.
  Answer withOrder({first.substr(0, 102)});
  ASSERT_EQ(mid.SetMsgData(&withOrder), 1);
  EXPECT_EQ(mid.ViewLayoutAuthMatch(3)[0].order.m_nBrokerState, 500);
  EXPECT_TRUE(mid.ViewLayoutAuthMatch(3)[0].order.m_strSource.IsEmpty());
}

TEST_F(OrderHelperFills, ArrangementsAndTotals) {
  ASSERT_TRUE(COrderHelper::SetFeeSpec("0.001425"));
  ASSERT_TRUE(COrderHelper::SetTaxSpec("0.003"));
  COrderHelper h;
  CAuthMatchSummary sum;
  EXPECT_FALSE(h.AuthMatchCalcSummary(sum)) << "nothing taken yet";
  // The four fills are chosen so that the arrangements differ: A0001 fills at two prices, A0002
  // shares one of those prices, and A0003 is another symbol on the other side.
  Answer a({Line("2330.TW", "A0001", 'B', 58000, 1000, 1, 90100), Line("2330.TW", "A0001", 'B', 58100, 1000, 2, 90200),
            Line("2330.TW", "A0002", 'B', 58000, 1000, 3, 90300), Line("2317.TW", "A0003", 'S', 10550, 2000, 4, 90400)});
  ASSERT_EQ(h.SetMsgData(&a), 4);

  // Arrangement 3 lists the newest fill first, so the match numbers run from 4 down to 1.
  const std::vector<COrder> newest = h.ViewLayoutMatch(3);
  ASSERT_EQ(newest.size(), 4u);
  EXPECT_EQ(newest[0].m_nMatchNo, 4);
  EXPECT_EQ(newest[3].m_nMatchNo, 1);

  const std::vector<CMatchGroup>& byOrder = h.ViewLayoutAuthMatch(0);
  ASSERT_EQ(byOrder.size(), 3u);
  EXPECT_EQ(byOrder[0].order.m_strOrderNo, "A0001");
  EXPECT_EQ(byOrder[0].fills.size(), 2u);
  EXPECT_EQ(byOrder[0].order.m_nMatchVol, 2000);
  // A group's price is the average of its fills: 1000 at 580 and 1000 at 581 give 580.5.
  EXPECT_DOUBLE_EQ(byOrder[0].order.m_dMatchPrice, 580.5);
  COrder imported;
  ASSERT_TRUE(imported.ImportOrder(byOrder[0]));
  EXPECT_EQ(imported.m_nMatchVol, 2000);
  // A group without fills has no order to import and is refused.
  EXPECT_FALSE(imported.ImportOrder(CMatchGroup{}));

  // The third argument merges fills across orders when symbol, side and price agree. The first
  // group therefore joins one fill of A0001 with that of A0002, 2000 shares at 580.
  const std::vector<CMatchGroup>& merged = h.ViewLayoutAuthMatch(0, FALSE, TRUE);
  ASSERT_EQ(merged.size(), 3u) << "2330 bought at 580 (two orders), at 581, and 2317 sold";
  EXPECT_EQ(merged[0].order.m_nMatchVol, 2000);
  EXPECT_EQ(merged[0].fills.size(), 2u);

  // Mode 1 joins all prices of a symbol and side into one averaged row; mode 0 keeps a row for
  // each price, hence two rows here and three below.
  const std::vector<COrder> bySide = h.ViewLayoutMatchPrice(1);
  ASSERT_EQ(bySide.size(), 2u);
  EXPECT_EQ(bySide[0].m_nMatchVol, 3000);
  EXPECT_NEAR(bySide[0].m_dMatchPrice, (580.0 + 581 + 580) / 3, 1e-9);
  EXPECT_EQ(h.ViewLayoutMatchPrice(0).size(), 3u);

  ASSERT_TRUE(h.AuthMatchCalcSummary(sum));
  const double bought = 580000 + 581000 + 580000, sold = 211000;
  // Fees drop their fraction fill by fill: 580000 × 0.001425 = 826.5 becomes 826, and 581000 gives
  // 827.925, so 827. That makes 2479, whereas a fee on the whole 1741000 would come to 2480. The
  // sale pays a fee of 300 and a tax of 211000 × 0.003 = 633.
  const double buyFees = 826 + 827 + 826, sellCosts = 300 + 633;
  // The order of the slots is part of what callers rely on. Slot 4 is the net result, 210067
  // received less 1743479 paid, or -1533412; slot 5 is the bought volume less the sold, 3000 -
  // 2000. Slots 6 and 7 match the number of buying and selling fills, not of orders.
  const double expect[12] = {3000, 2000, bought, sold, (sold - sellCosts) - (bought + buyFees), 1000,
                             3, 1, buyFees, sellCosts, bought + buyFees, sold - sellCosts};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(sum.d[i], expect[i], 1e-6) << i;

  h.CleanMsgData();
  h.CleanGroupOrderMatchData();
  // With nothing left the summary answers FALSE and also resets the caller's struct, so the totals
  // from the earlier call do not linger in sum.
  EXPECT_FALSE(h.AuthMatchCalcSummary(sum));
  EXPECT_EQ(sum.d[2], 0);
  EXPECT_TRUE(h.ViewLayoutMatch(0).empty());
}

TEST(OrderHelper, MessageStatusPerMode) {
  COrderHelper h;
  h.SetMsgStatus(CMsgStatus(3, 40, 1), 0);
  h.SetMsgStatus(CMsgStatus(5, 2, 0), 1);
  CMsgStatus s;
  h.GetMsgStatus(s, 0);
  EXPECT_EQ(s.m_nStatus1, 3);
  EXPECT_EQ(s.m_nStatus2, 40);
  EXPECT_EQ(s.m_nStatus3, 1);
  // Cleaning takes a mode as well, so mode 0 goes back to zero while mode 1 keeps what was set.
  h.CleanMsgStatus(0);
  h.GetMsgStatus(s, 0);
  EXPECT_EQ(s.m_nStatus2, 0);
  h.GetMsgStatus(s, 1);
  EXPECT_EQ(s.m_nStatus1, 5) << "the other mode keeps its own";
}

}  // namespace

namespace {

// Routing reports: the account headers by type, the holdings of F011 blocks
// (money from 1/10,000), their views, and the orders that sell them.
TEST(OrderHelperRouting, HeadersAndHoldingsOfTheReports) {
  COrderHelper h;
  TDFHeader head{};
  std::memcpy(head.code, "F031", 4);
  head.cash = 1234560000;
  // Types 1 to 5 bound the accepted range, with 0 and 6 refused just outside it. The size must
  // cover the whole struct, so even one byte less is rejected.
  EXPECT_TRUE(h.SetHeaderTDF(&head, sizeof head, 3));
  EXPECT_FALSE(h.SetHeaderTDF(&head, sizeof head - 1, 4)) << "a short block";
  EXPECT_FALSE(h.SetHeaderTDF(&head, sizeof head, 0));
  EXPECT_FALSE(h.SetHeaderTDF(&head, sizeof head, 6));
  EXPECT_FALSE(h.SetHeaderTDF(nullptr, sizeof head, 3));
  TDFHeader got{};
  ASSERT_TRUE(h.GetHeaderTDF(3, got));
  EXPECT_EQ(got.cash, head.cash);
  // The short block offered for type 4 must not have been stored in part, so there is nothing to
  // get.
  EXPECT_FALSE(h.GetHeaderTDF(4, got));
  EXPECT_TRUE(h.SetHeaderTDF(&head, sizeof head, 5));
  h.CleanHeader();
  EXPECT_FALSE(h.GetHeaderTDF(3, got));
  EXPECT_TRUE(h.GetHeaderTDF(5, got)) << "the futures header is cleaned on its own";
  h.CleanHeaderFutOpt();
  EXPECT_FALSE(h.GetHeaderTDF(5, got));

  // Zeroing the array leaves the third record's symbol empty, and a record without a symbol is
  // skipped: three go in, two are counted.
  TDFRecord_F011 recs[3] = {};
  std::memcpy(recs[0].symbol, "2330.TW", 7);
  recs[0].quantity = 2000;
  recs[0].cost = 11600000000;  // 1,160,000.0000
  std::memcpy(recs[1].symbol, "2317.TW", 7);
  recs[1].kind = 1;
  recs[1].quantity = 1000;
  recs[1].cost = 1100000000;
  // recs[2] has no symbol
  h.SetReportDate(20260105);
  EXPECT_EQ(h.SetRecordHoldingTDF(recs, 3), 2);
  EXPECT_EQ(h.SetRecordHoldingTDF(nullptr, 3), 0);
  EXPECT_EQ(h.GetReportDate(), 20260105u);
  const std::vector<CHolding> all = h.ViewLayoutHolding(0);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].m_strSymbol, "2330.TW");
  EXPECT_DOUBLE_EQ(all[0].m_dCost, 1160000);
  EXPECT_EQ(h.ViewLayoutHolding(1).size(), 1u);
  ASSERT_EQ(h.ViewLayoutHolding(2).size(), 1u);
  EXPECT_EQ(h.ViewLayoutHolding(2)[0].m_nKind, 1);

  COrder sell;
  // The kind of the holding decides the order type, so kind 1 becomes 5, the same value a margin
  // fill has. The whole quantity of 1000 is offered for sale, and an empty holding is refused.
  ASSERT_TRUE(sell.ImportOrder(all[1]));
  EXPECT_EQ(sell.m_cBS, 'S');
  EXPECT_EQ(sell.m_nOrderType, 5) << "a margin holding sells as margin";
  EXPECT_EQ(sell.m_nVol, 1000);
  EXPECT_FALSE(sell.ImportOrder(CHolding{}));
  h.CleanHolding();
  EXPECT_TRUE(h.ViewLayoutHolding(0).empty());
}

}  // namespace
