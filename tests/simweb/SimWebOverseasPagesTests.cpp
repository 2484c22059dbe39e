// The overseas (Hong Kong) trade pages over the service: an order of the
// overseas account in board lots, charged as the exchange charges it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/Calendar.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

// The XML declaration follows the opening of the raw string at once, since XML allows nothing
// before it. The tests lean on these values: the user demo owns 0012345 and 8800123, while 8800999
// belongs to another login and serves as the account to be refused. The 800000 cash on 8800123 is
// compared with the bank balance, and the H window, which closes at 1600 and takes pre-orders from
// 1630, makes an order at 17:00 a pre-order.
constexpr const char* kOverseasBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="H" name="H" type="3" markets="16" brokerId="9A95">
    <Branch id="H9A95" code="9A95" name="HB" market="H"/>
    <Fees feeRate="0.0025" minFee="100" maxLots="1000"/>
    <Window market="H" tradeType="0" open="0930" close="1600" preFrom="1630" preTo="0900"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="100000000"/></Account>
  <Account kind="3" id="8800123" branch="H9A95" service="H" user="demo" name="HA"><Money cash="800000"/></Account>
  <Account kind="3" id="8800999" branch="H9A95" service="H" user="other" name="HO"><Money cash="800000"/></Account>
  <Login user="demo" kind="1" id="A123456789"/>
  <Login user="other" kind="1" id="B123456789"/>
</Broker>
)";

// The demo user's overseas session on 8800123 (M2 requests), the broker stepped to its time.
WebClient HkSession(WebEnv& env) {
  env.broker->Step();
  // Holds the secrets, what the login returned and the account that the requests act for. Some
  // tests build the same value with 8800999 to ask for an account this login does not own.
  WebClient c{{env.secrets, env.Login("A123456789", kDemoPw, "H"), "8800123"}};
  c.method = "M2";
  return c;
}

// Prices are integers scaled by the symbol's decimals, and the pages take them as text. With 2
// decimals, 35040 becomes "350.40"; the trailing zero stays because the precision is the symbol's
// own.
std::string PriceText(const sim::Symbol& s, int32_t p) {
  char t[32];
  snprintf(t, sizeof t, "%.*f", s.decimals, p / std::pow(10.0, s.decimals));
  return t;
}

// One order is taken and compared with what the broker stored, then three bad ones and one for a
// foreign account are refused. Each refusal differs from the good order in its code, side or
// quantity, with the price left the same.
TEST(SimWebOverseasPages, AnHkOrderIsTakenInBoardLotsAndRefusedAsTheRequestsError) {
  WebEnv env(kTen, kOverseasBroker);
  WebClient c = HkSession(env);
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("0700.HK");
  ASSERT_NE(s, nullptr);
  const std::string ask = PriceText(*s, env.market.QuoteAt(s->index, kTen).ask[2].price);
  // Fills the form of eHKOrder.aspx: p0 market, p1 code, p2 price type, p3 side, p4 price, p5
  // shares, p6 time in force and p7 the client's own id. The code goes without its market suffix,
  // "0700" for 0700.HK, as p0 names the market.
  auto order = [&](const std::string& code, const std::string& side, const std::string& qty, const std::string& cid) {
    return std::map<std::string, std::string>{{"p0", "HK"}, {"p1", code}, {"p2", "0"}, {"p3", side}, {"p4", ask},
                                              {"p5", qty},  {"p6", "R"},  {"p7", cid}};
  };

  const std::string xml = Ask(env, c, "eHKOrder.aspx", order("0700", "B", "200", "H1"));
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 1u) << xml;
  EXPECT_EQ(rows[0]["Mode"], "1");
  EXPECT_EQ(rows[0]["Type"], "0");
  EXPECT_EQ(rows[0]["TDate"], std::to_string(env.broker->TradeDate()));
  sim::BrokerOrder o;
  // The answer carries two identities, the order number and the numeric OID. The order is looked
  // up by the first and must carry the second, so both have to lead to the same broker order.
  ASSERT_TRUE(env.broker->FindOrder(rows[0]["OrderNo"], o));
  EXPECT_EQ(std::to_string(o.id), rows[0]["OID"]);
  EXPECT_EQ(o.request.account, "8800123");
  EXPECT_EQ(o.request.quantity, 200) << "shares";
  EXPECT_EQ(o.request.clientId, "H1");

  // Refusals are the request's error, with the broker's code.
  struct Case {
    const char *what, *code, *side, *qty, *error;
  } const cases[] = {
      {"an odd lot", "0700", "B", "150", "1007"},
      {"a Taiwan stock", "2330.TW", "B", "1000", "1003"},
      {"no side", "0700", "X", "100", "1015"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The client id is built from the case's name, so no case repeats the id of an earlier request
    // and a refusal cannot stem from a repeated id.
    const std::string r = Ask(env, c, "eHKOrder.aspx", order(k.code, k.side, k.qty, std::string("R") + k.what));
    EXPECT_EQ(ErrorCodeOf(r), k.error) << r;
    EXPECT_TRUE(RowsOf(r).empty());
  }
  // Another user's overseas account is not the session's.
  WebClient other{{env.secrets, env.Login("A123456789", kDemoPw, "H"), "8800999"}};
  other.method = "M2";
  // Any error will do here, as the exact code is not pinned; what matters is that the foreign
  // account has no order afterwards.
  EXPECT_NE(ErrorCodeOf(Ask(env, other, "eHKOrder.aspx", order("0700", "B", "100", "H2"))), "0");
  EXPECT_EQ(env.broker->Orders("8800999").size(), 0u);
}

// A money text in units (1/10,000).
int64_t Units(const std::string& text) { return std::llround(atof(text.c_str()) * 10000); }
int64_t Units(int64_t units) { return units; }

// Rows joined by '|' as the multi pages take them.
std::map<std::string, std::string> MultiForm(const std::vector<std::vector<std::string>>& rows) {
  // p0 tells how many rows follow, so the rows themselves start at p1: three rows give p0=3 and p1
  // to p3.
  std::map<std::string, std::string> f{{"p0", std::to_string(rows.size())}};
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string joined;
    // The bar goes before every field but the first, so {"a", "", "b"} becomes "a||b" and an empty
    // field keeps its place.
    for (size_t k = 0; k < rows[i].size(); ++k) joined += (k ? "|" : "") + rows[i][k];
    f["p" + std::to_string(i + 1)] = joined;
  }
  return f;
}

// A day of the overseas pages: several orders at once (one refused in its
// place), a price change, a fill with its charges, a cancel, and the
// queries that tell them.
TEST(SimWebOverseasPages, MultiOrdersChangesCancelsAndTheQueriesTellTheDay) {
  // The blocks below build on one another: the order placed first is repriced, filled and then
  // looked for in every query, so moving or adding a step changes the row counts expected further
  // down.
  WebEnv env(kTen, kOverseasBroker);
  WebClient c = HkSession(env);
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("0700.HK");
  ASSERT_NE(s, nullptr);
  const sim::Quote q = env.market.QuoteAt(s->index, kTen);
  // The fifth bid is below the best ask, so a buy at that price rests in the book until its price
  // is changed; the best ask is the price that later lets it fill.
  const std::string low = PriceText(*s, q.bid[4].price), ask = PriceText(*s, q.ask[0].price);

  // Rows: account, market, code, price type, side, price, shares, time in force, CID.
  std::string xml = Ask(env, c, "eHKMultiOrder.aspx",
                        MultiForm({{"8800123", "HK", "0700", "0", "B", low, "200", "R", "M1"},
                                   {"8800123", "HK", "0700", "0", "B", low, "150", "R", "M2"},
                                   {"8800999", "HK", "0700", "0", "B", low, "100", "R", "M3"}}));
  std::vector<XmlRow> rows = RowsOf(xml);
  // There is an answer row for each row sent, refused or not, and in the same order. The checks
  // below therefore find an order's answer by its position.
  ASSERT_EQ(rows.size(), 3u) << xml;
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[0]["Mode"], "1");
  EXPECT_EQ(rows[1]["ErrCode"], "1007") << "the odd lot, in its own place";
  EXPECT_EQ(rows[1]["Mode"], "0");
  EXPECT_NE(rows[2]["ErrCode"], "") << "another user's account";
  EXPECT_EQ(env.broker->Orders("8800999").size(), 0u);
  // Copied out now because rows is overwritten by later answers, while the change, the cancel and
  // the queries still need this order's identity.
  const std::string number = rows[0]["OrderNo"], oid = rows[0]["OID"], date = rows[0]["TDate"];

  // The price changed to the ask: it fills; a change of its side is refused.
  auto change = [&](const std::string& side) {
    // Names the order by date, OID and number, with the new price in p4. p5 stays empty and the
    // order still fills for all its 200 shares. p6 has to repeat the order's own side, which is
    // why "S" is refused for this buy.
    return std::map<std::string, std::string>{{"p0", "2"}, {"p1", date}, {"p2", oid}, {"p3", number},
                                              {"p4", ask}, {"p5", ""},   {"p6", side}};
  };
  // The refused change comes first, so the accepted one after it also shows that the refusal left
  // the order open to change.
  EXPECT_EQ(ErrorCodeOf(Ask(env, c, "eHKModifyOrder.aspx", change("S"))), "1015");
  xml = Ask(env, c, "eHKModifyOrder.aspx", change("B"));
  rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 1u) << xml;
  // A price change keeps the order number, so the number saved above stays valid for the steps
  // that follow.
  EXPECT_EQ(rows[0]["OrderNo"], number);
  EXPECT_FALSE(rows[0]["ODID"].empty());
  // The clock is moved first and the broker then stepped to it; the fill is looked for after both.
  env.market.GetClock().SetStepped(kTen + 60 * 1000);
  env.broker->Step();
  sim::BrokerOrder o;
  ASSERT_TRUE(env.broker->FindOrder(number, o));
  ASSERT_EQ(o.filled, 200) << "at the ask";

  // A second order, then cancelled over the multi page; a cancel of the filled one is refused in its place.
  xml = Ask(env, c, "eHKOrder.aspx", {{"p0", "HK"}, {"p1", "0700"}, {"p2", "0"}, {"p3", "S"}, {"p4", PriceText(*s, q.ask[4].price)},
                                      {"p5", "100"}, {"p6", "R"}, {"p7", "S1"}});
  ASSERT_EQ(RowsOf(xml).size(), 1u) << xml;
  // A copy, since xml is reused at once. It is const, so its fields are read with at(), which
  // throws on a missing attribute where the map's brackets would need to insert one.
  const XmlRow sell = RowsOf(xml)[0];
  // A cancel row holds the account, trade date, OID, order number, code, market and side. The open
  // sale goes first and the filled buy second, so one request shows a success and a refusal side
  // by side.
  xml = Ask(env, c, "eHKMultiCancelOrder.aspx",
            MultiForm({{"8800123", sell.at("TDate"), sell.at("OID"), sell.at("OrderNo"), "0700", "HK", "S"},
                       {"8800123", date, oid, number, "0700", "HK", "B"}}));
  rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 2u) << xml;
  EXPECT_EQ(rows[0]["ErrCode"], "");
  EXPECT_EQ(rows[0]["OrderNo"], sell.at("OrderNo"));
  EXPECT_EQ(rows[1]["ErrCode"], "1014") << "already final";
  ASSERT_TRUE(env.broker->FindOrder(sell.at("OrderNo"), o));
  EXPECT_EQ(o.state, sim::OrderState::Cancelled);

  // The day's orders, newest first, in shares; the fill with its charges and T+2.
  rows = RowsOf(Ask(env, c, "eHKQueryAll.aspx", {{"p0", ""}}));
  // The sale, the odd lot and the first buy, in that order. The row for 8800999 never became an
  // order of this account, so it is not counted.
  ASSERT_EQ(rows.size(), 3u) << "the refused odd lot too";
  EXPECT_EQ(rows[0]["OrderNo"], sell.at("OrderNo"));
  EXPECT_EQ(rows[0]["CanCancel"], "N");
  EXPECT_EQ(rows[1]["Code"], "1007");
  EXPECT_EQ(rows[2]["OrderNo"], number);
  EXPECT_EQ(rows[2]["Qmatched"], "200");
  EXPECT_EQ(rows[2]["Currency"], "HKD");
  // On an order row Fee is the sum of all charges, whereas the Fee of the fill row further down is
  // the commission alone, with stamp and settlement in fields of their own.
  EXPECT_EQ(Units(rows[2]["Fee"]), Units(env.broker->Fills("8800123").at(0).charges.Total()));
  // With p0 set to 1 the page lists open orders. By now the buy is filled, the sale cancelled and
  // the odd lot refused.
  EXPECT_EQ(RowsOf(Ask(env, c, "eHKQueryAll.aspx", {{"p0", "1"}})).size(), 0u) << "nothing left open";
  rows = RowsOf(Ask(env, c, "eHKMatch.aspx", {}));
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<sim::BrokerFill> fills = env.broker->Fills("8800123");
  ASSERT_EQ(fills.size(), 1u);
  const sim::HkCharges& k = fills[0].charges;
  EXPECT_EQ(rows[0]["Qmatched"], "200");
  EXPECT_EQ(Units(rows[0]["Fee"]), Units(k.commission));
  EXPECT_EQ(Units(rows[0]["stamp_fee"]), Units(k.stamp));
  EXPECT_EQ(Units(rows[0]["ccass_fee"]), Units(k.settlement));
  EXPECT_EQ(Units(rows[0]["net_amt"]), Units(fills[0].amount + k.Total())) << "a buy pays its charges";
  const sim::Calendar& cal = env.market.GetUniverse().GetCalendar();
  // Two steps through the calendar rather than two added days, so that days without trading are
  // skipped: a Thursday trade pays on Monday if no holiday lies between.
  EXPECT_EQ(rows[0]["paydate"], std::to_string(cal.NextTradingDay(cal.NextTradingDay(fills[0].date))));
  EXPECT_EQ(rows[0]["MatchTime"].size(), 9u);

  // Holdings: none at the day's start, 200 bought.
  rows = RowsOf(Ask(env, c, "eHKRtPosition.aspx", {}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["StockID"], "0700");
  // QtyInfo1 is the day's start, QtyInfo4 what was bought and QtyInfo5 what was sold: 0 + 200 - 0
  // leaves 200. The cancelled sale does not show as sold.
  EXPECT_EQ(rows[0]["QtyInfo1"], "0");
  EXPECT_EQ(rows[0]["QtyInfo2"], "200");
  EXPECT_EQ(rows[0]["QtyInfo4"], "200");
  EXPECT_EQ(rows[0]["QtyInfo5"], "0");

  // The statements: the trade with each charge and what it paid; the holding at its cost.
  rows = RowsOf(Ask(env, c, "eHKTrans.aspx", {{"p0", "1"}, {"p1", ""}, {"p2", ""}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["StockID"], "0700");
  EXPECT_EQ(Units(rows[0]["Fee2"]), k.stamp);
  // Net is seen from the account, so a buy is negative here, while net_amt on the match page gives
  // the same sum as a positive amount.
  EXPECT_EQ(Units(rows[0]["Net"]), -(fills[0].amount + k.Total()));
  EXPECT_EQ(rows[0]["AccDate"], std::to_string(cal.NextTradingDay(cal.NextTradingDay(fills[0].date))));
  rows = RowsOf(Ask(env, c, "eHKTrans.aspx", {{"p0", "2"}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Qty"], "200");
  EXPECT_EQ(Units(rows[0]["Cost"]), fills[0].amount + k.Total()) << "the holding's cost holds its charges";
  rows = RowsOf(Ask(env, c, "eHKTrans2.aspx", {{"p0", ""}, {"p1", ""}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["paydate"], rows[0]["TDate2"]);
  EXPECT_EQ(rows[0]["orderno"], number);
}

// Only a pre-order is cancelled by the pre-order page.
TEST(SimWebOverseasPages, APreOrderIsCancelledBeforeTheOpenAndAWorkingOrderIsNot) {
  WebEnv env(kNow + 3600 * 1000, kOverseasBroker);  // 17:00, after the close
  WebClient c = HkSession(env);
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("0700.HK");
  ASSERT_NE(s, nullptr);
  // Read at kNow, which is an hour before the clock of this environment, so the price comes from
  // 16:00 and not from the evening.
  const std::string price = PriceText(*s, env.market.QuoteAt(s->index, kNow).bid[4].price);
  const XmlRow pre = RowsOf(Ask(env, c, "eHKOrder.aspx", {{"p0", "HK"}, {"p1", "0700"}, {"p2", "0"}, {"p3", "B"},
                                                          {"p4", price}, {"p5", "100"}, {"p6", "R"}, {"p7", "P1"}}))
                         .at(0);
  // Type is "1" for an order taken outside the session and "0" for one entered during it, as in
  // the first test.
  EXPECT_EQ(pre.at("Type"), "1");
  auto cancel = [&](const XmlRow& r) {
    return std::map<std::string, std::string>{{"p0", "HK"}, {"p1", r.at("TDate")}, {"p2", r.at("OID")},
                                              {"p3", r.at("OrderNo")}, {"p6", "B"}};
  };
  std::vector<XmlRow> rows = RowsOf(Ask(env, c, "eHKCancelPreDelete.aspx", cancel(pre)));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Mode"], "1");
  sim::BrokerOrder o;
  ASSERT_TRUE(env.broker->FindOrder(pre.at("OrderNo"), o));
  EXPECT_EQ(o.state, sim::OrderState::Cancelled);
  // Cancelled already: not a pre-order any more.
  EXPECT_EQ(ErrorCodeOf(Ask(env, c, "eHKCancelPreDelete.aspx", cancel(pre))), "1015");
}

// The bank balance: a row per currency with the broker's and the investor's
// banks; its second page carries only p0/p1 and is answered over the
// session's own key alone.
TEST(SimWebOverseasPages, TheBankBalanceTellsEachCurrencyAndItsSecondPageNeedsTheSessionsKey) {
  WebEnv env(kTen, kOverseasBroker);
  WebClient c = HkSession(env);
  std::string xml = Ask(env, c, "eHKBankBalance.aspx", {});
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 2u) << xml;  // the balance row (the fixture has no other currency) and the banks' row
  EXPECT_EQ(rows[0]["Currency"], "HKD");
  // 800000 dollars are 8,000,000,000 units, more than 32 bits hold, hence the LL. The figure is
  // the cash set for 8800123 in the fixture.
  EXPECT_EQ(Units(rows[0]["Balance"]), 800000LL * 10000);
  // count() is used because the brackets would create a missing attribute and so hide its absence.
  EXPECT_EQ(rows[0].count("T10"), 1u);
  EXPECT_EQ(rows[1].count("BrokerBankID"), 1u) << "the banks' row";

  // The second page: p0 and p1, no account or time check.
  auto second = [&](const WebClient& who, const std::string& account) {
    simweb::WebHeaders h;
    // Written by hand so that the form holds p0 and p1 and nothing else. The account in p0 can
    // then differ from the client's own, which is how the foreign account is asked for.
    const std::string form = "p0=" + account + "&p1=HKD";
    simweb::WebReply r = env.service->Handle("eHKBankBalance2.aspx", h, who.Seal(form, h, *env.service));
    return who.Open(r);
  };
  xml = second(c, "8800123");
  rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 2u) << xml;
  EXPECT_EQ(rows[0]["AID"], "8800123");
  EXPECT_EQ(ErrorCodeOf(second(c, "8800999")), std::to_string(static_cast<int>(simweb::WebError::AccountRefused)))
      << "another user's account";
  for (const char* method : {"M1", ""}) {
    // The copy keeps the login and the account, so the method is the one thing that differs from
    // the request answered above.
    WebClient other = c;
    other.method = method;
    EXPECT_EQ(ErrorCodeOf(second(other, "8800123")), std::to_string(static_cast<int>(simweb::WebError::NoSession)))
        << "method '" << method << "' names no session";
  }
}

// The money pages: what a buy pays at T+2, a withdrawal asked, listed and
// cancelled (its amount back), one above the settled cash refused.
TEST(SimWebOverseasPages, AWithdrawalIsAskedListedAndCancelledAndABuyPaysAtTPlusTwo) {
  WebEnv env(kTen, kOverseasBroker);
  WebClient c = HkSession(env);
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("0700.HK");
  ASSERT_NE(s, nullptr);
  const std::string ask = PriceText(*s, env.market.QuoteAt(s->index, kTen).ask[0].price);
  ASSERT_EQ(RowsOf(Ask(env, c, "eHKOrder.aspx", {{"p0", "HK"}, {"p1", "0700"}, {"p2", "0"}, {"p3", "B"}, {"p4", ask},
                                                 {"p5", "100"}, {"p6", "R"}, {"p7", "W1"}}))
                .size(),
            1u);
  env.market.GetClock().SetStepped(kTen + 60 * 1000);
  env.broker->Step();
  const std::vector<sim::BrokerFill> fills = env.broker->Fills("8800123");
  ASSERT_EQ(fills.size(), 1u);
  std::vector<XmlRow> rows = RowsOf(Ask(env, c, "eHKPayMoney.aspx", {}));
  ASSERT_EQ(rows.size(), 1u);
  const sim::Calendar& cal = env.market.GetUniverse().GetCalendar();
  EXPECT_EQ(rows[0]["TDate"], std::to_string(cal.NextTradingDay(cal.NextTradingDay(fills[0].date))));
  // Negative because the account has to pay: the price of the shares plus the charges. A NetPay
  // without the charges would fail here.
  EXPECT_EQ(Units(rows[0]["NetPay"]), -(fills[0].amount + fills[0].charges.Total()));
  EXPECT_EQ(rows[0]["Currency"], "HKD");

  sim::AccountMoney before;
  // Taken after the fill, so the purchase is already in both figures and their difference is the
  // withdrawal alone.
  ASSERT_TRUE(env.broker->Money("8800123", before));
  rows = RowsOf(Ask(env, c, "eHKWithdraw.aspx", {{"p0", "10000"}, {"p1", "HKD"}}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["Code"], "0");
  const std::string oid = rows[0]["OID"];
  sim::AccountMoney held;
  ASSERT_TRUE(env.broker->Money("8800123", held));
  // 10000 dollars are 100,000,000 units. The cash drops when the withdrawal is asked for, which is
  // why the cancel further down has to give it back.
  EXPECT_EQ(before.cash - held.cash, 10000LL * 10000) << "taken at once";
  rows = RowsOf(Ask(env, c, "eHKQueryWithdraw.aspx", {}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["OID"], oid);
  EXPECT_EQ(rows[0]["Status"], "0");
  EXPECT_EQ(rows[0]["Currency"], "HKD");
  EXPECT_EQ(RowsOf(Ask(env, c, "eHKWithdrawCancel.aspx", {{"p0", oid}}))[0]["Code"], "0");
  sim::AccountMoney after;
  ASSERT_TRUE(env.broker->Money("8800123", after));
  EXPECT_EQ(after.cash, before.cash) << "the amount back";
  rows = RowsOf(Ask(env, c, "eHKQueryHisWithdraw.aspx", {{"p0", ""}, {"p1", ""}}));
  ASSERT_EQ(rows.size(), 1u);
  // A cancelled withdrawal stays in the history, its Status gone from 0 to 2; empty dates still
  // find it.
  EXPECT_EQ(rows[0]["Status"], "2");
  // Too large an amount is told in the row's own Code, while the unknown currency below fails the
  // whole request. A caller has to look in both places.
  EXPECT_EQ(RowsOf(Ask(env, c, "eHKWithdraw.aspx", {{"p0", "99000000"}, {"p1", "HKD"}}))[0]["Code"], "1403")
      << "more than the settled cash";
  EXPECT_EQ(ErrorCodeOf(Ask(env, c, "eHKWithdraw.aspx", {{"p0", "100"}, {"p1", "USD"}})),
            std::to_string(static_cast<int>(simweb::WebError::BadRequest)))
      << "another currency";
}

}  // namespace
