// The order and fill queries on a scripted day: every row as the broker
// holds the order or fill, newest first, and past days by their dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

using Day = TradingDay;

// The day runs from 10:00:00: an order of three lots gets a lot at 10:01:01 and another at
// 10:01:31, and its rest is cancelled at 10:02:01. An odd-lot order of 40 shares then gets 15 five
// seconds later. Every time and quantity expected below follows from this script, so a changed
// delay changes them too.
TEST(SimWebQueries, TodaysOrdersAndFillsAsTheBrokerHoldsThem) {
  Day d;
  // The first argument chooses the kind of order, 0 for round lots and 1 for odd shares; the
  // quantity is in shares for both.
  const std::string lots = d.Buy(0, 3 * d.s->lotSize);
  d.Later(61);
  ASSERT_TRUE(d.env.broker->ForceFill(lots, d.s->lotSize, d.low));
  d.Later(30);
  ASSERT_TRUE(d.env.broker->ForceFill(lots, d.s->lotSize, d.low));
  d.Later(30);
  ASSERT_TRUE(d.env.broker->CancelOrder(lots).ok);
  const std::string odd = d.Buy(1, 40);
  d.Later(5);
  ASSERT_TRUE(d.env.broker->ForceFill(odd, 15, d.low));
  const std::vector<sim::BrokerFill> fills = d.env.broker->Fills("0012345");
  // The broker lists fills oldest first and the page newest first, so fills[0] is compared with
  // m[2] and fills[1] with m[1].
  ASSERT_EQ(fills.size(), 3u);

  // The same rows are expected under each of the three request methods.
  for (const char* method : {"", "M1", "M2"}) {
    SCOPED_TRACE(method);
    WebClient c = d.env.Client(method);
    // Fills, newest first, quantities in the order's units.
    std::vector<XmlRow> m = RowsOf(Ask(d.env, c, "eMatch.aspx", {}));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0]["OrderNo"], odd);
    // Shares for the odd-lot order, but lots for the other: the fill of one lot reads "1" below,
    // not its number of shares.
    EXPECT_EQ(m[0]["Qmatched"], "15");
    EXPECT_EQ(m[0]["TT"], "1");
    EXPECT_EQ(m[1]["OMID"], std::to_string(fills[1].id));
    EXPECT_EQ(m[1]["Qmatched"], "1");
    // 10:00:00 plus 61 seconds, written as hours, minutes, seconds and milliseconds without
    // separators.
    EXPECT_EQ(m[2]["MatchTime"], "100101000");
    for (const XmlRow& r : m) {
      EXPECT_EQ(r.at("TDate"), "20260105");
      EXPECT_EQ(r.at("AID"), "0012345");
      EXPECT_EQ(r.at("StockID"), "2330");
      EXPECT_EQ(r.at("BS"), "B");
      EXPECT_EQ(r.at("Price"), d.PriceText(d.low));
    }
    // The broker keeps fees in 1/10,000 of a dollar and the page shows whole dollars; the integer
    // division drops any fraction.
    EXPECT_EQ(m[2]["Fee"], std::to_string(fills[0].fee / 10000));

    // Orders, newest first, each with its history.
    const std::string all = Ask(d.env, c, "eQueryAll.aspx", {});
    std::vector<XmlRow> o = RowsOf(all);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]["OrderNo"], odd);
    EXPECT_EQ(o[0]["Qoriginal"], "40");
    EXPECT_EQ(o[0]["Qmatched"], "15");
    // What is still open: 40 ordered less 15 matched. As something is left, the order can be
    // cancelled.
    EXPECT_EQ(o[0]["Qnext"], "25");
    EXPECT_EQ(o[0]["CanCancel"], "Y");
    EXPECT_EQ(o[1]["OrderNo"], lots);
    EXPECT_EQ(o[1]["Qoriginal"], "3");
    EXPECT_EQ(o[1]["Qmatched"], "2");
    // The three lots are accounted for as 2 matched and 1 cancelled.
    EXPECT_EQ(o[1]["QCancel"], "1");
    EXPECT_EQ(o[1]["State"], std::to_string(static_cast<int>(sim::OrderState::Cancelled)));
    EXPECT_EQ(o[1]["CanCancel"], "N");
    EXPECT_EQ(o[1]["CreateTime"], "20260105 100000000");
    // The last change is the cancel, 61 + 30 + 30 = 121 seconds after the entry.
    EXPECT_EQ(o[1]["UpdateTime"], "20260105 100201000");
    std::vector<XmlRow> sub = RowsOf(all, "Subrow");
    // Orders come newest first, but the history within an order runs oldest first. The odd order
    // therefore takes sub[0] and sub[1], and the lots order sub[2] to sub[5], with Action 0 for
    // the entry, 9 for a fill and 1 for the cancel.
    ASSERT_EQ(sub.size(), 2u + 4u);  // entry, fill; entry, two fills, cancel
    EXPECT_EQ(sub[2]["Action"], "0");
    EXPECT_EQ(sub[3]["Action"], "9");
    EXPECT_EQ(sub[3]["MatchTime"], "100101000");
    EXPECT_EQ(sub[5]["Action"], "1");
    EXPECT_EQ(sub[5]["Qcancel"], "1");
    EXPECT_EQ(sub[5]["OrderNo"], lots);

    // Only the open ones; at most one.
    std::vector<XmlRow> open = RowsOf(Ask(d.env, c, "eQueryAll.aspx", {{"p0", "1"}}));
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]["OrderNo"], odd);
    // p4 caps the number of rows. The cap keeps the newest order, and a value that is no number is
    // refused rather than ignored.
    std::vector<XmlRow> one = RowsOf(Ask(d.env, c, "eQueryAll.aspx", {{"p4", "1"}}));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["OrderNo"], odd);
    EXPECT_EQ(ErrorCodeOf(Ask(d.env, c, "eQueryAll.aspx", {{"p4", "x"}})), "9002");
  }
}

// A filled order of one day is looked for on the next: today's pages must no longer show it, and
// the history pages must find it by date. Both history pages run through the same table, as they
// read their dates alike.
TEST(SimWebQueries, PastDaysByTheirDates) {
  Day d;
  const std::string n = d.Buy(0, 2 * d.s->lotSize);
  d.Later(10);
  ASSERT_TRUE(d.env.broker->ForceFill(n, 2 * d.s->lotSize, d.low));
  // The next trading day (Tuesday 10:00).
  d.Later(24 * 3600);
  ASSERT_EQ(d.env.broker->TradeDate(), 20260106);
  WebClient c = d.env.Client("M2");
  // These pages go by the broker's trade date, which has moved on, so yesterday's order and fill
  // are gone from them.
  EXPECT_TRUE(RowsOf(Ask(d.env, c, "eMatch.aspx", {})).empty());
  EXPECT_TRUE(RowsOf(Ask(d.env, c, "eQueryAll.aspx", {})).empty());
  struct Case {
    const char* from;
    const char* to;
    size_t rows;
    const char* code;
  };
  // 1150105 is the same day in the Republic of China calendar, as 115 + 1911 = 2026. Empty dates
  // still reach the day before. A range without trades gives no rows yet code 0, whereas month 13
  // and dashed dates are errors.
  const Case cases[] = {
      {"20260105", "20260105", 1, "0"}, {"1150105", "1150105", 1, "0"}, {"", "", 1, "0"},
      {"20260106", "", 0, "0"},         {"20261305", "", 0, "9002"},    {"2026-01-05", "", 0, "9002"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.from) + ".." + k.to);
    const std::string fills = Ask(d.env, c, "eHisMatch.aspx", {{"p0", k.from}, {"p1", k.to}});
    const std::string orders = Ask(d.env, c, "eQueryHisOrder.aspx", {{"p0", k.from}, {"p1", k.to}});
    EXPECT_EQ(ErrorCodeOf(fills), k.code) << fills;
    EXPECT_EQ(ErrorCodeOf(orders), k.code) << orders;
    std::vector<XmlRow> f = RowsOf(fills), o = RowsOf(orders);
    ASSERT_EQ(f.size(), k.rows);
    ASSERT_EQ(o.size(), k.rows);
    // Cases without rows stop here, since the checks below read the first row.
    if (!k.rows) continue;
    EXPECT_EQ(f[0]["OrderNo"], n);
    EXPECT_EQ(f[0]["Qmatched"], "2");
    EXPECT_EQ(f[0]["TDate"], "20260105");
    EXPECT_EQ(o[0]["OrderNo"], n);
    EXPECT_EQ(o[0]["State"], std::to_string(static_cast<int>(sim::OrderState::Filled)));
    EXPECT_EQ(o[0]["MatchPrice"], d.PriceText(d.low));
  }
}

}  // namespace

namespace {

// The fixed records of a routing answer's item.
template <class T>
std::vector<T> RecordsOf(const sim::TdfItem& item) {
  // Value-initialized, so if the sizes disagree the caller gets zeroed records and a failed check
  // instead of a copy past either buffer. The check is an EXPECT because the fatal kind cannot be
  // used in a function that returns a value.
  std::vector<T> out(item.count);
  EXPECT_EQ(item.records.size(), out.size() * sizeof(T));
  // Skips the copy for an empty item, where data() may be null. A plain byte copy needs T to be a
  // trivially copyable record laid out as the server writes it.
  if (!out.empty() && item.records.size() == out.size() * sizeof(T))
    std::memcpy(out.data(), item.records.data(), item.records.size());
  return out;
}

// 2330 held in cash and 2317 on margin, then a round lot and 15 odd shares bought and filled.
void HoldAndTrade(Day& d) {
  // A fatal check in here leaves this helper only and not the test, so callers ask
  // HasFatalFailure() right after the call.
  sim::Broker& b = *d.env.broker;
  // The cost is per share in 1/10,000 of a dollar. For the margin holding, 1000 shares at 100 give
  // the Cost of 100000 that the positions test expects.
  b.SetHolding("0012345", "2330.TW", sim::HoldingKind::Cash, 2000, 500LL * 10000);
  b.SetHolding("0012345", "2317.TW", sim::HoldingKind::Margin, 1000, 100LL * 10000);
  const std::string lot = d.Buy(0, d.s->lotSize), odd = d.Buy(1, 15);
  ASSERT_TRUE(b.ForceFill(lot, d.s->lotSize, d.low));
  ASSERT_TRUE(b.ForceFill(odd, 15, d.low));
}

// Three things must stay apart in a position: what was held at the start, what an open sale ties
// up and what was traded today. The sale is added here and not in HoldAndTrade, whose other caller
// compares holdings without it.
TEST(SimWebQueries, PositionsTellTheDaysStartOpenOrdersAndTodaysTrades) {
  Day d;
  sim::Broker& b = *d.env.broker;
  HoldAndTrade(d);
  if (HasFatalFailure()) return;
  sim::OrderRequest sell;
  sell.account = "0012345";
  sell.symbol = "2330.TW";
  sell.side = 'S';
  // The fifth ask is above the best one, so the sale stays open and holds its shares instead of
  // filling.
  sell.price = d.env.market.QuoteAt(d.s->index, kTen).ask[4].price;
  sell.quantity = d.s->lotSize;
  ASSERT_TRUE(b.NewOrder(sell).ok);
  WebClient c = d.env.Client("M2");
  std::vector<XmlRow> rows = RowsOf(Ask(d.env, c, "eRtPosition.aspx", {}));
  ASSERT_EQ(rows.size(), 2u);
  XmlRow& cash = rows[0];
  EXPECT_EQ(cash["Type"], "0");
  EXPECT_EQ(cash["StockID"], "2330");
  // The digit after Qty names a set of figures: 0 for round lots and 3 for odd shares, both in the
  // cash row, and 1 for margin. The 15 odd shares bought therefore appear under Qty3 and do not
  // add to Qty0.
  EXPECT_EQ(cash["Qty0Info1"], "2000");
  EXPECT_EQ(cash["Qty0Info3"], "1000");  // held by the open sale
  EXPECT_EQ(cash["Qty0Info4"], "1000");
  EXPECT_EQ(cash["Qty3Info1"], "0");
  EXPECT_EQ(cash["Qty3Info4"], "15");
  EXPECT_EQ(rows[1]["Type"], "1");
  EXPECT_EQ(rows[1]["StockID"], "2317");
  EXPECT_EQ(rows[1]["Qty1Info1"], "1000");
  EXPECT_EQ(rows[1]["Cost"], "100000");

  // The trade query: orders, fills and positions, each in its Data.
  const std::string all = Ask(d.env, c, "eQueryTrade.aspx", {});
  std::vector<XmlRow> data = RowsOf(all, "Data");
  ASSERT_EQ(data.size(), 3u) << all;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(data[i]["Type"], std::to_string(i));
    EXPECT_EQ(data[i]["ResetTime"], "020000-013000");
  }
  // Cuts the answer at the opening tags of its second and third Data, so the rows of each part can
  // be counted alone. The searches rely on ResetTime standing before Type in the tag.
  const size_t fillsAt = all.find("<Data ResetTime=\"020000-013000\" Type=\"1\""),
               positionsAt = all.find("Type=\"2\">");
  ASSERT_NE(fillsAt, std::string::npos);
  // Three orders: the round lot, the odd lot and the open sale. The sale has no fill, so the next
  // part holds two rows.
  EXPECT_EQ(RowsOf(all.substr(0, fillsAt)).size(), 3u);
  EXPECT_EQ(RowsOf(all.substr(fillsAt, positionsAt - fillsAt)).size(), 2u);
  EXPECT_EQ(RowsOf(all.substr(positionsAt)).size(), 2u);
  EXPECT_EQ(RowsOf(Ask(d.env, c, "eQueryTrade2.aspx", {}), "Data").size(), 3u);
}

// The routing server and the web service tell the same day: the holdings
// (F011) are the positions page's day start and trades for each held kind,
// the credit lots (F023) hold the margin shares and are the position list's
// rows, and the credit figures
// (F031) are the credit page's lines.
TEST(SimWebQueries, RoutingHoldingsAgreeWithThePositionsPage) {
  Day d;
  sim::Broker& b = *d.env.broker;
  HoldAndTrade(d);
  if (HasFatalFailure()) return;
  WebClient c = d.env.Client("M2");
  const std::vector<XmlRow> rows = RowsOf(Ask(d.env, c, "eRtPosition.aspx", {}));
  // The servers over the same broker (not owned).
  const auto servers = sim::BrokerServers::For(std::shared_ptr<sim::Broker>(&b, [](sim::Broker*) {}),
                                               &d.env.market.GetUniverse(), &d.env.users);
  // The routing server of the account's service.
  std::string routing;
  // The condition on routing keeps the first routing server found and passes over later ones.
  for (const sim::ServerDesc& desc : servers->Servers())
    if (desc.kind == sim::ServerKind::Routing && routing.empty()) routing = desc.name;
  ASSERT_FALSE(routing.empty());
  // The items are read below in the order asked for: holdings first, then credit lots, then credit
  // figures.
  const sim::TdfAnswer t = servers->QueryTdf(routing, "0012345", {"F011", "F023", "F031"});
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(t.items.size(), 3u);
  const std::vector<sim::TdfHolding> held = RecordsOf<sim::TdfHolding>(t.items[0]);
  ASSERT_EQ(held.size(), 2u);
  // The credit lots (F023) hold the margin shares the holdings tell.
  long long credited = 0;
  for (const sim::TdfCredit& r : RecordsOf<sim::TdfCredit>(t.items[1]))
    if (r.type == sim::kTdfMarginPurchase && std::string(r.symbol) == "2317.TW") credited += r.quantity;
  EXPECT_EQ(credited, 1000);
  // ... and the position list tells the same credit lots, kind by kind.
  const std::vector<XmlRow> listed = RowsOf(Ask(d.env, c, "ePositionList.aspx", {}));
  const std::vector<sim::TdfCredit> lots = RecordsOf<sim::TdfCredit>(t.items[1]);
  // The loop below walks the server's lots and would not notice a surplus row on the page, so the
  // counts are compared first.
  ASSERT_EQ(listed.size(), lots.size());
  for (const sim::TdfCredit& r : lots) {
    // The server names a symbol with its market and the page without it, so "2317.TW" is cut at
    // the dot to "2317".
    const std::string code = std::string(r.symbol).substr(0, std::string(r.symbol).find('.'));
    const std::string type = r.type == sim::kTdfMarginPurchase ? "1" : "2";
    auto row = std::find_if(listed.begin(), listed.end(),
                            [&](const XmlRow& x) { return x.at("StockID") == code && x.at("Type") == type; });
    ASSERT_NE(row, listed.end()) << r.symbol;
    EXPECT_EQ(std::atoll(row->at("Qty").c_str()), r.quantity) << r.symbol;
  }
  // The credit figures (F031) are the credit page's lines and what is left of them.
  sim::TdfCreditFigures figures{};
  const std::string& header = t.items[2].header;
  // The figures sit in the item's header, right behind the common TdfHeader, and not in its
  // records. The exact size is required before the copy, which would otherwise read past a shorter
  // header.
  ASSERT_EQ(header.size(), sizeof(sim::TdfHeader) + sizeof figures);
  std::memcpy(&figures, header.data() + sizeof(sim::TdfHeader), sizeof figures);
  const std::vector<XmlRow> credit = RowsOf(Ask(d.env, c, "eCredit.aspx", {}));
  ASSERT_EQ(credit.size(), 1u);
  XmlRow line = credit[0];
  EXPECT_DOUBLE_EQ(std::atof(line["Info0"].c_str()), figures.marginLimit);
  EXPECT_DOUBLE_EQ(std::atof(line["Info1"].c_str()), figures.marginLeft);
  EXPECT_DOUBLE_EQ(std::atof(line["Info2"].c_str()), figures.shortLimit);
  EXPECT_DOUBLE_EQ(std::atof(line["Info3"].c_str()), figures.shortLeft);
  for (const sim::TdfHolding& h : held) {
    const std::string code = std::string(h.symbol).substr(0, std::string(h.symbol).find('.'));
    auto row = std::find_if(rows.begin(), rows.end(), [&](const XmlRow& r) {
      return r.at("StockID") == code && r.at("Type") == std::to_string(h.kind);
    });
    ASSERT_NE(row, rows.end()) << h.symbol;
    XmlRow r = *row;
    // A row need not carry every set, so a missing attribute counts as 0.
    auto n = [&](const std::string& k) { return r.count(k) ? std::atoll(r[k].c_str()) : 0LL; };
    // Round lots and odd shares (cash) or the kind's one set; a short grows with sales.
    const std::vector<int> sets = h.kind == 0 ? std::vector<int>{0, 3} : std::vector<int>{h.kind};
    long long now = 0;
    for (int set : sets) {
      const std::string q = "Qty" + std::to_string(set) + "Info";
      const long long traded = n(q + "4") - n(q + "5");
      // Start plus bought less sold, over the kind's sets. For 2330 that is 2000 + 1000 in round
      // lots and 0 + 15 in odd shares, 3015 in all. A short position has the sign turned round:
      // selling 1000 more makes it 1000 larger.
      now += n(q + "1") + (h.kind == 2 ? -traded : traded);
    }
    EXPECT_EQ(now, h.quantity) << h.symbol;
  }
}

}  // namespace

namespace {

// A scripted day: every fill and order row says what the broker holds.
TEST(SimWebQueries, AScriptedDaysRowsAgreeWithTheBroker) {
  // Starts before the first scripted time, 09:05, so that all four orders still lie ahead when the
  // script is loaded.
  WebEnv env(kNow - 8 * 3600 * 1000);  // 08:00
  sim::LoadProblems problems;
  ASSERT_TRUE(env.broker->LoadScript("09:05:00 buy 0012345 2330.TW 3000 M\n"
                                     "09:30:00 sell 0012345 2330.TW 1000 M\n"
                                     "10:00:00 buy 0012345 2317.TW 2000 M I\n"
                                     "11:00:00 buy 0012345 2454.TW 1000 M\n",
                                     "day.txt", 20260105, problems));
  ASSERT_TRUE(problems.empty());
  env.market.GetClock().Advance((5 * 60 + 40) * 60 * 1000);  // 13:40, after the close
  // The clock has jumped from 08:00 to 13:40 at once, so this single step has to carry the whole
  // scripted day.
  env.broker->Step();
  const std::vector<sim::BrokerFill> fills = env.broker->Fills("0012345");
  const std::vector<sim::BrokerOrder> orders = env.broker->Orders("0012345");
  ASSERT_EQ(orders.size(), 4u);
  // A lower bound, because one order may fill in several parts.
  ASSERT_GE(fills.size(), 4u);
  const sim::Universe& u = env.market.GetUniverse();
  auto price = [&](const std::string& id, int32_t scaled) {
    const sim::Symbol* s = u.FindSymbol(id);
    char t[32];
    snprintf(t, sizeof t, "%.*f", s->decimals, scaled / std::pow(10.0, s->decimals));
    return std::string(t);
  };
  WebClient c = env.Client("M1");
  // Asks for compressed answers; the rows read from them must be the same.
  c.gzip = true;
  std::vector<XmlRow> m = RowsOf(Ask(env, c, "eMatch.aspx", {}));
  ASSERT_EQ(m.size(), fills.size());
  for (const sim::BrokerFill& f : fills) {
    SCOPED_TRACE(f.id);
    // Paired by the fill's id and not by position, since fills with equal times have no order to
    // rely on. The sizes were compared before, so the page cannot hold extra rows.
    auto row = std::find_if(m.begin(), m.end(), [&](const XmlRow& r) { return r.at("OMID") == std::to_string(f.id); });
    ASSERT_NE(row, m.end());
    const sim::Symbol* s = u.FindSymbol(f.symbol);
    EXPECT_EQ(row->at("OrderNo"), f.number);
    EXPECT_EQ(row->at("Price"), price(f.symbol, f.price));
    // The script orders whole lots, so shares divided by the lot size give the page's number.
    EXPECT_EQ(row->at("Qmatched"), std::to_string(f.quantity / s->lotSize));
    EXPECT_EQ(row->at("BS"), std::string(1, f.side));
    EXPECT_EQ(row->at("Fee"), std::to_string(f.fee / 10000));
    EXPECT_EQ(row->at("Tax"), std::to_string(f.tax / 10000));
  }
  // Times of a fixed width compare as text just as they would as numbers. Equal neighbours are
  // allowed.
  for (size_t i = 1; i < m.size(); ++i) EXPECT_GE(m[i - 1]["MatchTime"], m[i]["MatchTime"]);
  std::vector<XmlRow> o = RowsOf(Ask(env, c, "eQueryAll.aspx", {}));
  ASSERT_EQ(o.size(), orders.size());
  for (const sim::BrokerOrder& x : orders) {
    SCOPED_TRACE(x.number);
    auto row = std::find_if(o.begin(), o.end(), [&](const XmlRow& r) { return r.at("OrderNo") == x.number; });
    ASSERT_NE(row, o.end());
    const sim::Symbol* s = u.FindSymbol(x.request.symbol);
    EXPECT_EQ(row->at("State"), std::to_string(static_cast<int>(x.state)));
    EXPECT_EQ(row->at("Qmatched"), std::to_string(x.filled / s->lotSize));
    EXPECT_EQ(row->at("QCancel"), std::to_string(x.cancelled / s->lotSize));
    // Value over shares is the average price, and Scale() brings it to the scaled integer that
    // price() prints. An order without fills shows an empty text, which also keeps the division
    // away from zero.
    EXPECT_EQ(row->at("AvgPrice"), x.filled ? price(x.request.symbol, x.filledValue / x.filled / s->Scale()) : "");
    EXPECT_EQ(row->at("CanCancel"), sim::IsFinal(x.state) ? "N" : "Y");
  }
}

}  // namespace
