// The trade pages beside eOrder: several orders or cancels in one request,
// each row answered in its place, and changes of price and quantity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

// The base supplies the environment, the symbol and the price. It is built before the member here,
// so the client can log in through env in its initializer.
struct Trading : TradingDay {
  WebClient c = env.Client("M2");

  // r0..r13 of a new order of whole lots.
  std::string OrderRow(const std::string& account, const std::string& code, int lots) const {
    // A field is known by its position alone, so the empty ones must keep their bars; dropping one
    // would shift all that follow.
    return account + "||0|0|B|" + code + "|" + std::to_string(lots) + "|0|" + PriceText(low) + "||||||R";
  }
  // Places one order through the page and returns its number. The check is an EXPECT because
  // gtest's ASSERT cannot be used in a function that returns a value; on failure the caller gets
  // an empty number.
  std::string Open(int lots) {
    std::vector<XmlRow> r = RowsOf(Ask(env, c, "eMultiOrder.aspx", {{"p0", "1"}, {"p1", OrderRow("0012345", "2330", lots)}}));
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? "" : r[0]["OrderNo"];
  }
  // Reads the order from the broker at each call, so a test sees the state after its last request
  // and not what the page claimed. An unknown number fails the test and yields a default order.
  sim::BrokerOrder At(const std::string& number) const {
    sim::BrokerOrder o;
    EXPECT_TRUE(env.broker->FindOrder(number, o));
    return o;
  }
};

TEST(SimWebTradePages, MultiOrderAnswersEveryRowInItsPlace) {
  Trading t;
  t.env.Login("B123456789", kOtherPw);
  const std::string xml = Ask(t.env, t.c, "eMultiOrder.aspx",
                              {{"p0", "4"},
                               {"p1", t.OrderRow("0012345", "2330", 2)},
                               {"p2", t.OrderRow("0012345", "0000", 1)},
                               {"p3", t.OrderRow("0099999", "2330", 1)},
                               {"p4", t.OrderRow("0012345", "2330", 1)}});
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 4u) << xml;
  const std::vector<sim::BrokerOrder> orders = t.env.broker->Orders("0012345");
  // Of the four rows the first and last are taken. The unknown symbol and the other user's account
  // are refused without stopping the row behind them.
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_TRUE(t.env.broker->Orders("0099999").empty());
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[0]["Mode"], "1");
  EXPECT_EQ(rows[0]["OrderNo"], orders[0].number);
  EXPECT_EQ(rows[0]["Qoriginal"], "2");
  EXPECT_EQ(rows[1]["ErrCode"], "1003");
  EXPECT_EQ(rows[1]["Mode"], "0");
  EXPECT_EQ(rows[2]["ErrCode"], "9006");
  // The fourth row is the broker's second order: answers follow the request's places, while orders
  // count only what was entered.
  EXPECT_EQ(rows[3]["OrderNo"], orders[1].number);
  // A count that does not match the rows is not a request.
  for (const auto& bad : std::vector<std::map<std::string, std::string>>{
           {{"p0", "2"}, {"p1", t.OrderRow("0012345", "2330", 1)}},
           {{"p0", "1"}, {"p1", t.OrderRow("0012345", "2330", 1)}, {"p2", t.OrderRow("0012345", "2330", 1)}},
           {{"p0", "x"}}}) {
    // A wrong count is an error of the whole request, told in the Error element and not in a row.
    EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.c, "eMultiOrder.aspx", bad)), "9002");
  }
  // Still two: the good first row of a miscounted request was not entered either, so the count is
  // checked before any row is acted on.
  EXPECT_EQ(t.env.broker->Orders("0012345").size(), 2u);
}

TEST(SimWebTradePages, MultiCancelCancelsItsRowsOrSaysWhy) {
  Trading t;
  // The second order appears in no row; it is there to show that cancelling touches only what was
  // named.
  const std::string a = t.Open(2), b = t.Open(1);
  auto row = [](const std::string& number) { return "0012345|20260105|0|0|1|" + number + "|2330|B|0"; };
  const std::string xml = Ask(t.env, t.c, "eMultiCancelOrder.aspx",
                              {{"p0", "3"}, {"p1", row(a)}, {"p2", row("ZZZZZ")}, {"p3", row(a)}});
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 3u) << xml;
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[0]["State"], std::to_string(static_cast<int>(sim::OrderState::Cancelled)));
  // Quantities come back in lots, so the two-lot order reports 2 cancelled.
  EXPECT_EQ(rows[0]["QCancel"], "2");
  EXPECT_EQ(rows[1]["ErrCode"], "1013");
  // Rows are carried out in order, and the third names the order that the first has just
  // cancelled. It gets 1014, for an order past changing, where an unknown number gets 1013.
  EXPECT_EQ(rows[2]["ErrCode"], "1014");  // cancelled by the first row
  EXPECT_EQ(t.At(a).state, sim::OrderState::Cancelled);
  EXPECT_FALSE(sim::IsFinal(t.At(b).state));
}

TEST(SimWebTradePages, ModifyChangesPriceOrQuantityOfTheAccountsOwnOrder) {
  Trading t;
  const std::string n = t.Open(3);
  const int32_t lower = t.env.market.QuoteAt(t.s->index, kTen).bid[3].price;  // on the grid
  // Kind "2" changes the price and "1" the quantity. A price of 0 stands for none and is sent as
  // an empty p13.
  auto modify = [&](const std::string& kind, const std::string& number, const std::string& qty, int32_t price) {
    return RowsOf(Ask(t.env, t.c, "eModifyOrder.aspx",
                      {{"p0", kind}, {"p1", "20260105"}, {"p2", "0"}, {"p3", "0"}, {"p5", number}, {"p6", "2330"},
                       {"p7", "B"}, {"p8", "3"}, {"p9", qty}, {"p10", "0"}, {"p13", price ? t.PriceText(price) : ""}}));
  };
  std::vector<XmlRow> r = modify("2", n, "3", lower);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["Mode"], "1");
  EXPECT_EQ(r[0]["Price"], t.PriceText(lower));
  EXPECT_EQ(t.At(n).limit, lower);
  r = modify("1", n, "2", 0);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["Qnext"], "2");
  // The quantity sent is what should be left, not what to take off: from three lots, "2" leaves
  // two.
  EXPECT_EQ(t.At(n).remaining, 2 * t.s->lotSize);
  struct Case {
    const char* what;
    const char* kind;
    std::string number;
    const char* qty;
    int32_t price;
    const char* code;
  };
  // Two lots remain by now, so "3" is not a reduction, and "0" would amount to a cancel; both are
  // refused with 1015.
  const Case cases[] = {
      {"not lower", "1", n, "3", 0, "1015"}, {"none left", "1", n, "0", 0, "1015"},
      {"not a number", "1", n, "x", 0, "1015"}, {"no price", "2", n, "2", 0, "1015"},
      {"unknown order", "1", "ZZZZZ", "1", 0, "1013"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r = modify(k.kind, k.number, k.qty, k.price);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["Mode"], "0");
    EXPECT_EQ(r[0]["Code"], k.code);
  }
  // None of the refused changes left a trace: the two lots from the last good change are still
  // there.
  EXPECT_EQ(t.At(n).remaining, 2 * t.s->lotSize);
  // Another user's order is not found for this account.
  WebClient other = t.env.Client("", "B123456789", kOtherPw, "0099999");
  r = RowsOf(Ask(t.env, other, "eModifyOrder.aspx", {{"p0", "1"}, {"p5", n}, {"p9", "1"}}));
  ASSERT_EQ(r.size(), 1u);
  // The same 1013 as for a number that does not exist, so the answer does not tell the other user
  // that the order is there.
  EXPECT_EQ(r[0]["Code"], "1013");
  EXPECT_EQ(t.At(n).remaining, 2 * t.s->lotSize);
}

}  // namespace

namespace {

TEST(SimWebTradePages, ConditionalOrdersWaitRunNowOrCancel) {
  Trading t;
  const std::string touch = t.PriceText(t.env.market.QuoteAt(t.s->index, kTen).bid[6].price);
  // The arguments are the reach type and the date in p0, which may be empty. The rest stays the
  // same, so the answers differ only by these two.
  auto set = [&](const char* reach, const char* from) {
    return RowsOf(Ask(t.env, t.c, "eIOrderSet.aspx",
                      {{"p0", from}, {"p1", "20260105"}, {"p2", "0"}, {"p3", "0"}, {"p4", "B"}, {"p5", "2330"},
                       {"p6", "1"}, {"p7", "0"}, {"p8", t.PriceText(t.low)}, {"p13", reach}, {"p14", touch}}));
  };
  std::vector<XmlRow> r = set("2", "20260105");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0]["Mode"], "1") << r[0]["CodeMsg"];
  const std::string first = r[0]["IOID"];
  EXPECT_EQ(r[0]["Date"], "20260105");
  EXPECT_EQ(set("3", "")[0]["Code"], "1019");
  EXPECT_EQ(set("2", "20260106")[0]["Code"], "1019");  // not yet valid
  // These two and the first are the three orders accepted; the sets answered with 1019 above leave
  // nothing behind, as the count in the query shows.
  const std::string second = set("2", "")[0]["IOID"], third = set("1", "")[0]["IOID"];

  std::vector<XmlRow> q = RowsOf(Ask(t.env, t.c, "eIQuery.aspx", {}));
  ASSERT_EQ(q.size(), 3u);
  // The query lists the newest first: the first order set is at index 2, and the last, the only
  // one with reach type 1, at index 0.
  EXPECT_EQ(q[2]["IOID"], first);
  EXPECT_EQ(q[2]["State"], "0");
  EXPECT_EQ(q[2]["CanExecute"], "Y");
  EXPECT_EQ(q[2]["ComparePrice"], touch);
  EXPECT_EQ(q[0]["ReachType"], "1");

  // Run now: the waiting order itself works from now, its touch no longer awaited.
  r = RowsOf(Ask(t.env, t.c, "eIExecute.aspx", {{"p1", "20260105"}, {"p2", "S"}, {"p3", first}}));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["Mode"], "1");
  EXPECT_EQ(r[0]["IOID"], first);
  // Running the order makes no second one: the number it waited under is the number it works
  // under.
  EXPECT_EQ(r[0]["OrderNo"], first);
  EXPECT_EQ(t.At(first).state, sim::OrderState::Working);
  // It can be run once only; it no longer waits, so a second try gets 1014, while an unknown
  // number gets 1013.
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "eIExecute.aspx", {{"p2", "S"}, {"p3", first}}))[0]["Code"], "1014");
  EXPECT_EQ(RowsOf(Ask(t.env, t.c, "eIExecute.aspx", {{"p2", "S"}, {"p3", "ZZZZZ"}}))[0]["Code"], "1013");

  r = RowsOf(Ask(t.env, t.c, "eIOrderCancel.aspx", {{"p1", "S"}, {"p2", second}}));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["State"], "92");
  r = RowsOf(Ask(t.env, t.c, "eIOrderMultiCancel.aspx",
                 {{"p0", "2"}, {"p1", "20260105|S|" + third}, {"p2", "20260105|S|ZZZZZ"}}));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["ErrCode"], "");
  // The unknown number fails in its own row, and the cancel beside it still goes through.
  EXPECT_EQ(r[1]["ErrCode"], "1013");
  EXPECT_EQ(t.At(third).state, sim::OrderState::Cancelled);
  // The futures market's letter names no securities order; an unknown letter is a bad request.
  r = RowsOf(Ask(t.env, t.c, "eIOrderCancel.aspx", {{"p1", "F"}, {"p2", second}}));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["Code"], "1013");
  // A letter the page does not know is refused as a request, with 9002 in the Error element, where
  // "F" is understood and answered in a row.
  EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.c, "eIOrderCancel.aspx", {{"p1", "X"}, {"p2", third}})), "9002");
}

}  // namespace
