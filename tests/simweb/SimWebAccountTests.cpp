// The account pages over the broker's books: the bank account with its
// movements and the T+2 settlements, credit, unrealised gains and notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/BrokerBooks.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

// Checks what the service's account pages answer against the broker's own fills, money and
// positions. The Books fixture loads this XML, swaps in a service that knows the books, and gives
// tests one call to buy and one to reach the next day. A page is sent with Ask and read back with
// RowsOf, whose rows are compared as text. Broker money is an integer in units of 1/10000, so
// Units turns it into a page's text before comparing. Day numbers in the XML count from the trade
// date, 20260105. Two tests load books without the service, to see what the loader reports and
// fills in.
constexpr const char* kBooks = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Bank account="0012345" bank="8220" number="0011223344" balance="500000">
    <Move day="-1" time="143000" deposit="10000" note="ATM"/>
    <Move day="0" time="080000" withdraw="2500.5" note="WD"/>
  </Bank>
  <Notice symbol="2330.TW" kind="注意" text="週轉率過高" from="-1" to="0"/>
</Broker>
)";

// Writes an amount of 1/10000 units as the pages do: whole amounts without decimals, others with
// two. Units(5100000000) gives "510000" and Units(5074995000) gives "507499.50". A negative whole
// amount keeps its sign, since its remainder is zero as well.
std::string Units(int64_t u) {
  char t[40];
  if (u % 10000 == 0) snprintf(t, sizeof t, "%lld", static_cast<long long>(u / 10000));
  else snprintf(t, sizeof t, "%.2f", u / 10000.0);
  return t;
}

// A trading day whose service has the bank books. The base has already built env with a service of
// its own, so the constructor replaces that one once the books are loaded.
struct Books : TradingDay {
  Books() {
    auto books = std::make_shared<sim::BrokerBooks>();
    sim::LoadProblems problems;
    EXPECT_TRUE(books->LoadText(kBooks, "broker.xml", problems));
    EXPECT_TRUE(problems.empty());
    // The defaults come after the XML, so that account 0012345 keeps the bank read from kBooks,
    // with its balance of 500000.
    books->AddDefaults(env.setup);
    simweb::WebSettings settings;
    settings.books = books;
    env.service = std::make_unique<simweb::WebService>(*env.broker, *env.logins, env.secrets, settings);
  }
  // Enters a buy of whole lots and forces it to fill at low, so that the result doesn't depend on
  // the book. The fill returned is the newest of the account, which is this one as long as nothing
  // else fills in between.
  sim::BrokerFill Bought(int lots) {
    const std::string n = Buy(0, lots * s->lotSize);
    EXPECT_TRUE(env.broker->ForceFill(n, lots * s->lotSize, low));
    return env.broker->Fills("0012345").back();
  }
  // Moves the clock first and steps the broker after it, so that the step sees the new date; a
  // settlement that falls due shows on the pages from then on.
  void NextDay() {
    env.market.GetClock().Advance(24 * 3600 * 1000);
    env.broker->Step();
  }
};

TEST(SimWebAccounts, TheBankTakesItsMovementsAndTheSettlementAtTPlusTwo) {
  Books b;
  const sim::BrokerFill f = b.Bought(2);
  const int64_t paid = f.amount + f.fee;
  // A move with day -1 is dated on the trading day before the trade date, so the expected date is
  // taken from the universe's calendar rather than by subtracting one.
  const int friday = b.env.market.GetUniverse().GetCalendar().PrevTradingDay(20260105);
  WebClient c = b.env.Client("M1");

  std::vector<XmlRow> m = RowsOf(Ask(b.env, c, "eBankBalance.aspx", {}));
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0]["TDate"], std::to_string(friday));
  EXPECT_EQ(m[0]["CreateTime"], std::to_string(friday) + " 143000");
  EXPECT_EQ(m[0]["Deposit"], "10000");
  // Amount is the balance after the row's move: 500000 + 10000 = 510000, then 510000 - 2500.5 =
  // 507499.50 on the next row.
  EXPECT_EQ(m[0]["Amount"], "510000");
  EXPECT_EQ(m[1]["Withdraw"], "2500.50");
  EXPECT_EQ(m[1]["Amount"], "507499.50");
  EXPECT_EQ(m[1]["BankAccount"], "8220-0011223344");
  std::vector<XmlRow> t = RowsOf(Ask(b.env, c, "eTransMoney.aspx", {}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]["T"], "T");
  EXPECT_EQ(t[0]["TDate"], "20260105");
  EXPECT_EQ(t[0]["PayDate"], "20260107");
  EXPECT_EQ(t[0]["BAcc"], Units(f.amount));
  EXPECT_EQ(t[0]["BFee"], Units(f.fee));
  EXPECT_EQ(t[0]["BNet"], Units(paid));
  // A purchase takes money out, so Net is the amount and the fee together with a minus sign, while
  // BNet gives the same sum without one.
  EXPECT_EQ(t[0]["Net"], Units(-paid));
  EXPECT_EQ(t[0]["Paid"], "N");

  b.NextDay();
  EXPECT_EQ(RowsOf(Ask(b.env, c, "eBankBalance.aspx", {})).size(), 2u);  // not paid on T+1
  b.NextDay();
  m = RowsOf(Ask(b.env, c, "eBankBalance.aspx", {}));
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[2]["TDate"], "20260107");
  EXPECT_EQ(m[2]["Withdraw"], Units(paid));
  EXPECT_EQ(m[2]["Remark"], "成交日 20260105");
  // 5074995000 is the 507499.50 left after the two moves of the XML, in 1/10000 units; the
  // settlement takes the purchase and its fee from it.
  const std::string balance = Units(5074995000 - paid);
  EXPECT_EQ(m[2]["Amount"], balance);
  // With p0 set to 1 just the settlement's row comes back, but its Amount still counts the two
  // earlier moves: the balance is worked out before the rows are cut down.
  std::vector<XmlRow> only = RowsOf(Ask(b.env, c, "eBankBalance.aspx", {{"p0", "1"}}));
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0]["Amount"], balance);
  t = RowsOf(Ask(b.env, c, "eTransMoney.aspx", {}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]["T"], "T-2");
  EXPECT_EQ(t[0]["Paid"], "Y");
  // Each fill's part.
  t = RowsOf(Ask(b.env, c, "eTransMoney.aspx", {{"p0", "3"}}));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]["OrderNo"], f.number);
  EXPECT_EQ(t[0]["Qty"], std::to_string(2 * b.s->lotSize));
  EXPECT_EQ(t[0]["BuyAMT"], Units(f.amount));
}

TEST(SimWebAccounts, CreditGainsAndNoticesFollowTheBroker) {
  Books b;
  // Sets the holding directly, without an order or a fill, which makes the cost exact: 3000 shares
  // at 500 give a Bcost of 1500000.
  b.env.broker->SetHolding("0012345", "2330.TW", sim::HoldingKind::Cash, 3000, 500LL * 10000);  // 500 a share
  WebClient c = b.env.Client("");
  sim::AccountMoney money;
  ASSERT_TRUE(b.env.broker->Money("0012345", money));
  std::vector<XmlRow> credit = RowsOf(Ask(b.env, c, "eCredit.aspx", {}));
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0]["Info0"], Units(money.marginLimit));
  // Info3 is what is left of the short limit, not the limit itself, unlike Info0, which is the
  // whole margin limit.
  EXPECT_EQ(credit[0]["Info3"], Units(money.shortLimit - money.shortUsed));

  std::vector<sim::Position> held = b.env.broker->Positions("0012345");
  ASSERT_EQ(held.size(), 1u);
  std::vector<XmlRow> g = RowsOf(Ask(b.env, c, "eUnGains.aspx", {}));
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0]["StockID"], "2330");
  EXPECT_EQ(g[0]["Qty"], "3000");
  EXPECT_EQ(g[0]["avgCost"], "500.00");
  EXPECT_EQ(g[0]["Bcost"], "1500000");
  EXPECT_EQ(g[0]["Benefit"], Units(held[0].unrealised));

  std::vector<XmlRow> n = RowsOf(Ask(b.env, c, "eCaveator.aspx", {}));
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0]["StockID"], "2330");
  EXPECT_EQ(n[0]["Msg"], "週轉率過高");
  // The notice runs from day -1 to day 0, so its last day is the trade date, 20260105. One day
  // later the page has no row for it.
  EXPECT_EQ(n[0]["ToDate"], "20260105");
  b.NextDay();
  EXPECT_TRUE(RowsOf(Ask(b.env, c, "eCaveator.aspx", {})).empty());
}

TEST(SimWebAccounts, TheBooksReportWhatTheyCannotRead) {
  sim::BrokerBooks books;
  sim::LoadProblems problems;
  EXPECT_TRUE(books.LoadText("<Broker>\n<Bank account=\"1\"/>\n<Bank account=\"2\" number=\"9\">\n"
                             "<Move day=\"1\" deposit=\"5\"/>\n<Move day=\"-2\" deposit=\"x\"/>\n<Move day=\"-1\" deposit=\"7\"/>\n"
                             "</Bank>\n<Notice symbol=\"2330.TW\" from=\"2\" to=\"1\"/>\n</Broker>",
                             "b.xml", problems));
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[1].line, 4);
  EXPECT_EQ(problems[2].line, 5);
  EXPECT_EQ(problems[3].line, 8);
  ASSERT_EQ(books.banks.size(), 1u);
  ASSERT_EQ(books.banks[0].moves.size(), 1u);
  EXPECT_EQ(books.banks[0].moves[0].deposit, 70000);
  EXPECT_TRUE(books.notices.empty());
  // Text that isn't complete XML fails the load as a whole, unlike the bad entries above. The
  // books read before stay as they were: bank 2 is still found below.
  EXPECT_FALSE(books.LoadText("<Broker", "c.xml", problems));
  // Every securities account gets a bank holding its starting cash.
  sim::BrokerSetup setup;
  ASSERT_TRUE(setup.LoadText(kBroker, "broker.xml", problems));
  books.AddDefaults(setup);
  ASSERT_NE(books.Bank("0012345"), nullptr);
  EXPECT_EQ(books.Bank("0012345")->opening, setup.FindAccount("0012345")->money.cash);
  // A bank that is already there isn't replaced by a default one.
  EXPECT_EQ(books.Bank("2")->number, "9");
}

}  // namespace

namespace {

TEST(SimWebAccounts, TheInstallImagesBooksRead) {
  sim::BrokerSetup setup;
  sim::BrokerBooks books;
  sim::LoadProblems problems;
  // Both loaders read the same file and add to one list, so a problem found by either of them
  // fails the test with its text.
  ASSERT_TRUE(setup.Load(zephtest::InstallPath("Sim/Broker.xml"), problems));
  ASSERT_TRUE(books.Load(zephtest::InstallPath("Sim/Broker.xml"), problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  for (const sim::BankBook& b : books.banks) EXPECT_NE(setup.FindAccount(b.account), nullptr) << b.account;
  // Without this the loop below would pass on an empty list and check nothing.
  ASSERT_FALSE(books.notices.empty());
  for (const sim::StockNotice& n : books.notices)
    EXPECT_NE(zephtest::InstallUniverse()->FindSymbol(n.symbol), nullptr) << n.symbol;
  const size_t own = books.banks.size();
  books.AddDefaults(setup);
  EXPECT_EQ(books.banks.size(), own);  // every securities and futures account has its own
}

}  // namespace

namespace {

TEST(SimWebAccounts, GainsStatementsQuotasAndTheAverageCost) {
  Books b;
  const sim::BrokerFill buy = b.Bought(2);
  sim::OrderRequest sell;
  sell.account = "0012345";
  sell.symbol = b.s->id;
  sell.side = 'S';
  // The fifth ask level lies above the bids, so the sell rests in the book until ForceFill fills
  // it at exactly this price.
  sell.price = b.env.market.QuoteAt(b.s->index, kTen).ask[4].price;
  sell.quantity = b.s->lotSize;
  sim::BrokerReply a = b.env.broker->NewOrder(sell);
  ASSERT_TRUE(a.ok) << a.text;
  ASSERT_TRUE(b.env.broker->ForceFill(a.order.number, b.s->lotSize, sell.price));
  const sim::BrokerFill sold = b.env.broker->Fills("0012345").back();
  WebClient c = b.env.Client("M2");

  std::vector<XmlRow> g = RowsOf(Ask(b.env, c, "eGains.aspx", {}));
  ASSERT_EQ(g.size(), 1u);
  // Two lots were bought and one is sold, so the basis is half of the purchase with its fee. The
  // proceeds are the sale less its fee and its tax.
  const int64_t basis = (buy.amount + buy.fee) / 2, proceeds = sold.amount - sold.fee - sold.tax;
  EXPECT_EQ(g[0]["OrderNo"], sold.number);
  EXPECT_EQ(g[0]["Bcost"], Units(basis));
  EXPECT_EQ(g[0]["Scost"], Units(proceeds));
  EXPECT_EQ(g[0]["Benefit"], Units(proceeds - basis));
  // The sale's day only: the basis still counts the buys of every day.
  g = RowsOf(Ask(b.env, c, "eGains.aspx", {{"p0", "20260105"}, {"p1", "20260105"}}));
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0]["Bcost"], Units(basis));
  EXPECT_TRUE(RowsOf(Ask(b.env, c, "eGains.aspx", {{"p0", "20260106"}, {"p1", "20260106"}})).empty());

  std::vector<XmlRow> t = RowsOf(Ask(b.env, c, "eTrans.aspx", {}));
  ASSERT_EQ(t.size(), 2u);
  // This list runs oldest first, so the buy is row 0 and the sale row 1; eRtTrans below has them
  // the other way round.
  EXPECT_EQ(t[0]["Net"], Units(-(buy.amount + buy.fee)));
  EXPECT_EQ(t[1]["F3"], Units(sold.tax));
  EXPECT_EQ(t[1]["PayDate"], "20260107");
  EXPECT_TRUE(RowsOf(Ask(b.env, c, "eTrans.aspx", {{"p0", "20260106"}})).empty());
  const std::string rtXml = Ask(b.env, c, "eRtTrans.aspx", {});
  std::vector<XmlRow> rt = RowsOf(rtXml);
  ASSERT_EQ(rt.size(), 2u) << rtXml;
  EXPECT_EQ(rt[0]["OrderNo"], sold.number);  // newest first
  // The net of the whole day, not of the row's own fill: what the sale brought less what the two
  // lots cost.
  EXPECT_EQ(rt[0]["DateTradeNet"], Units(proceeds - buy.amount - buy.fee));

  // Quotas are the day's, the same for the same seed and date.
  const sim::StockQuota q = sim::QuotaOf(b.env.market.GetUniverse(), "2330.TW", 20260105);
  std::vector<XmlRow> quota = RowsOf(Ask(b.env, c, "eQuota.aspx", {{"p0", "2330"}}));
  ASSERT_EQ(quota.size(), 1u);
  EXPECT_EQ(quota[0]["MarginQuota"], std::to_string(q.margin));
  EXPECT_EQ(quota[0]["ShortQuota"], std::to_string(q.shortSale));

  std::vector<XmlRow> avg = RowsOf(Ask(b.env, c, "eIavg.aspx", {{"p0", "2330"}}));
  ASSERT_EQ(avg.size(), 1u);
  EXPECT_EQ(avg[0]["ErrCode"], "");
  // One lot of the two is left after the sale.
  EXPECT_EQ(avg[0]["Qty"], std::to_string(b.s->lotSize));
  avg = RowsOf(Ask(b.env, c, "eIavg.aspx", {{"p0", "2317"}}));
  ASSERT_EQ(avg.size(), 1u);
  // A stock the account doesn't hold still gets its row, with the error code in it, so a caller
  // must read ErrCode before the figures.
  EXPECT_EQ(avg[0]["ErrCode"], "1011");

  std::vector<XmlRow> groups = RowsOf(Ask(b.env, c, "eCaveatorGroup.aspx", {}), "Group");
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]["Kind"], "注意");
}

}  // namespace
