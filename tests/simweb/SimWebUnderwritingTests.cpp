// Public subscriptions through the underwriting pages, day by day on the
// stepped clock: subscribing and cancelling, the deduction, the draw, the
// refund and the listing, each told in the broker's event stream.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "WebRows.h"
#include "sim/Broker.h"

namespace {

using namespace simwebtest;

// kTen, Monday, is the offer's day 0.

struct Offer {
  WebEnv env{kTen};
  WebClient demo = env.Client("M2");
  WebClient other = env.Client("", "B123456789", kOtherPw, "0099999");
  std::mutex lock;
  std::vector<std::string> told;

  Offer() {
    env.broker->Subscribe([this](const sim::BrokerEvent& e) {
      if (e.kind != sim::BrokerEvent::Kind::Script || e.text.rfind("underwriting ", 0) != 0) return;
      std::lock_guard<std::mutex> g(lock);
      told.push_back(e.text.substr(13));
    });
    env.broker->Step();
    env.broker->AddMoney("0099999", 100000LL * 10000);
  }
  void NextDay() {
    env.market.GetClock().Advance(24 * 3600 * 1000);
    env.service->Step();
  }
  int64_t Cash(const char* account) {
    sim::AccountMoney m;
    EXPECT_TRUE(env.broker->Money(account, m));
    return m.cash;
  }
  std::string Order(const WebClient& c, const char* units = "") {
    return Ask(env, c, "eOrderUnderwriting.aspx", {{"p0", "9101"}, {"p1", units}});
  }
  std::vector<XmlRow> Query(const WebClient& c) { return RowsOf(Ask(env, c, "eQueryUnderwriting.aspx", {})); }
};

TEST(SimWebUnderwriting, SubscribeCancelAndTheOffersDays) {
  Offer t;
  std::vector<XmlRow> list = RowsOf(Ask(t.env, t.demo, "eListUnderwriting.aspx", {}));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["StockID"], "9101");
  EXPECT_EQ(list[0]["Price"], "52");
  const std::vector<std::string> days = {"20260105", "20260106", "20260107", "20260108", "20260109", "20260113"};
  for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(list[0]["Date" + std::to_string(i + 1)], days[i]);

  const std::string first = t.Order(t.demo);
  EXPECT_EQ(ErrorCodeOf(first), "0") << first;
  ASSERT_EQ(RowsOf(first).size(), 1u);
  EXPECT_NE(first.find(">申購成功</Row>"), std::string::npos);
  struct Case {
    const char* what;
    std::map<std::string, std::string> row;
    const char* code;
  };
  const Case cases[] = {
      {"a second one", {{"p0", "9101"}}, "1304"},      {"more than allowed", {{"p0", "9101"}, {"p1", "2"}}, "1303"},
      {"no units", {{"p0", "9101"}, {"p1", "0"}}, "1303"}, {"no such offer", {{"p0", "2330"}}, "1301"},
      {"bad units", {{"p0", "9101"}, {"p1", "x"}}, "9002"},
  };
  for (const Case& k : cases) EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.demo, "eOrderUnderwriting.aspx", k.row)), k.code) << k.what;
  const std::string id = RowsOf(first)[0]["OID"];
  EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.other, "eCancelUnderwriting.aspx", {{"p1", id}})), "1305");  // not its own
  EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.demo, "eCancelUnderwriting.aspx", {{"p1", id}})), "0");
  std::vector<XmlRow> q = t.Query(t.demo);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0]["Status"], "1");
  EXPECT_EQ(q[0]["CanCancel"], "N");
  // Cancelled, the person may subscribe again, up to the close.
  t.NextDay();
  EXPECT_EQ(ErrorCodeOf(t.Order(t.demo)), "0");
  t.NextDay();
  EXPECT_EQ(ErrorCodeOf(t.Order(t.other)), "1302");
  const std::string again = t.Query(t.demo).back()["OID"];
  EXPECT_EQ(ErrorCodeOf(Ask(t.env, t.demo, "eCancelUnderwriting.aspx", {{"p1", again}})), "1306");
}

TEST(SimWebUnderwriting, DeductionDrawRefundAndListingOnTheirDays) {
  Offer t;
  ASSERT_EQ(ErrorCodeOf(t.Order(t.demo)), "0");
  ASSERT_EQ(ErrorCodeOf(t.Order(t.other)), "0");
  const int64_t demoCash = t.Cash("0012345"), otherCash = t.Cash("0099999");
  const int64_t price = 52LL * 1000 * 10000, fee = 20LL * 10000;
  t.NextDay();  // the close: nothing moves
  EXPECT_EQ(t.Cash("0012345"), demoCash);
  t.NextDay();  // the deduction
  EXPECT_EQ(t.Query(t.demo)[0]["Status"], "2");
  EXPECT_EQ(t.Cash("0012345"), demoCash - price - fee);
  EXPECT_EQ(t.Cash("0099999"), otherCash - price - fee);
  t.NextDay();  // the draw: one unit offered, one of the two wins
  const std::string d = t.Query(t.demo)[0]["Status"], o = t.Query(t.other)[0]["Status"];
  ASSERT_TRUE((d == "4" && o == "5") || (d == "5" && o == "4")) << d << " " << o;
  const bool demoWon = d == "4";
  const char* winner = demoWon ? "0012345" : "0099999";
  const char* loser = demoWon ? "0099999" : "0012345";
  const int64_t loserBefore = t.Cash(loser);
  t.NextDay();  // the refund of the price; the fee is kept
  EXPECT_EQ(t.Cash(loser), loserBefore + price);
  EXPECT_EQ(t.Query(demoWon ? t.other : t.demo)[0]["Status"], "6");
  for (int i = 0; i < 3; ++i) t.NextDay();  // Friday to Monday: not yet
  EXPECT_EQ(t.Query(demoWon ? t.demo : t.other)[0]["Status"], "4");
  t.NextDay();  // Tuesday: the listing
  EXPECT_EQ(t.Query(demoWon ? t.demo : t.other)[0]["Status"], "7");
  bool held = false;
  for (const sim::Position& p : t.env.broker->Positions(winner))
    if (p.holding.symbol == "9101.EM") held = p.holding.quantity == 1000;
  EXPECT_TRUE(held);
  for (const sim::Position& p : t.env.broker->Positions(loser)) EXPECT_NE(p.holding.symbol, "9101.EM");

  // Each change in the event stream, in order.
  std::vector<std::string> kinds;
  for (const std::string& line : t.told) kinds.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"subscribed", "subscribed", "deducted", "deducted", demoWon ? "won" : "lost",
                                             demoWon ? "lost" : "won", "refunded", "listed"}));
  // The same seed draws the same winner.
  Offer u;
  ASSERT_EQ(ErrorCodeOf(u.Order(u.demo)), "0");
  ASSERT_EQ(ErrorCodeOf(u.Order(u.other)), "0");
  for (int i = 0; i < 3; ++i) u.NextDay();
  EXPECT_EQ(u.Query(u.demo)[0]["Status"], d);
}

// A broker killed at any point of an offer's days and started again on its
// journal after the listing: every subscription answered is there once,
// each day's allotment done once, and what the kill left undone is done at
// the start. The journal rolls with each day, so the disk holds, at each
// instant, one day's journal cut after any of its lines (never inside what
// the roll carried: that is written whole before it takes the old one's place).
TEST(SimWebUnderwriting, ABrokerKilledAtAnyPointOfTheOfferLosesAndDoublesNothing) {
  zephtest::TempDir dir;
  constexpr int64_t kDayMs = 24 * 3600 * 1000;
  constexpr int kDays = 8;  // Monday to the listing on Tuesday week
  // The state the pages and the broker answer: statuses, cash, listed shares.
  auto state = [](WebEnv& env) {
    std::string out;
    for (auto [account, id, pw] : {std::tuple{"0012345", "A123456789", kDemoPw}, {"0099999", "B123456789", kOtherPw}}) {
      WebClient c = env.Client("", id, pw, account);
      out += account;
      for (XmlRow& r : RowsOf(Ask(env, c, "eQueryUnderwriting.aspx", {})))
        out += " [" + r["OID"] + " " + r["Status"] + "]";
      sim::AccountMoney m;
      EXPECT_TRUE(env.broker->Money(account, m));
      out += " cash=" + std::to_string(m.cash);
      for (const sim::Position& p : env.broker->Positions(account))
        if (p.holding.symbol == "9101.EM") out += " held=" + std::to_string(p.holding.quantity);
      out += "\n";
    }
    return out;
  };
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  // The offer's days with the given subscribers, journaled to path when
  // given; disk: the journal as each step left it.
  std::vector<std::string> disk;
  auto run = [&](std::vector<const char*> who, const std::string& path, bool money = true) {
    WebEnv env(kTen, kBroker, path);
    auto keep = [&] {
      if (!path.empty()) disk.push_back(read(path));
    };
    env.broker->Step();
    if (money) env.broker->AddMoney("0099999", 100000LL * 10000);
    keep();
    for (const char* account : who) {
      const bool demo = std::string(account) == "0012345";
      WebClient c = demo ? env.Client("M2") : env.Client("", "B123456789", kOtherPw, "0099999");
      EXPECT_EQ(ErrorCodeOf(Ask(env, c, "eOrderUnderwriting.aspx", {{"p0", "9101"}})), "0");
      keep();
    }
    for (int i = 0; i < kDays; ++i) {
      env.market.GetClock().Advance(kDayMs);
      env.service->Step();
      keep();
    }
    return state(env);
  };
  const std::string full = dir.file("full.journal");
  const std::string both = run({"0012345", "0099999"}, full);
  const std::string demoOnly = run({"0012345"}, ""), none = run({}, ""), nothing = run({}, "", false);
  ASSERT_NE(both.find(" 7]"), std::string::npos) << both;  // one listed
  ASSERT_NE(both.find(" 6]"), std::string::npos) << both;  // one refunded
  const std::string monday = read(full + ".20260105");
  EXPECT_EQ(monday.substr(0, monday.find('\n')).find(" begin "), 1u) << "Monday's journal kept whole under its date";
  EXPECT_NE(monday.find("underwriting subscribed 0099999"), std::string::npos) << monday;
  EXPECT_NE(read(full).find(" carried\n"), std::string::npos) << "the last journal begins with what carried";

  // Every state the disk was in: each kept journal cut after each line.
  std::set<std::string> states;
  for (const std::string& text : disk) {
    const size_t carried = text.find(" carried\n");
    size_t at = carried == std::string::npos ? 0 : text.find('\n', carried) + 1;
    for (; at != std::string::npos && at <= text.size(); at = at == text.size() ? std::string::npos : text.find('\n', at) + 1)
      states.insert(text.substr(0, at));
  }
  ASSERT_GT(states.size(), 12u);
  size_t allotted = 0;
  for (const std::string& text : states) {
    const std::string path = dir.file("state" + std::to_string(allotted++));
    std::ofstream(path, std::ios::binary) << text;
    // What was answered: the subscriptions the runs left on disk, and the test's money.
    size_t subscribed = 0;
    for (size_t at = text.find("underwriting subscribed"); at != std::string::npos;
         at = text.find("underwriting subscribed", at + 1))
      ++subscribed;
    const bool money = text.find(" money ") != std::string::npos || text.find(" carried\n") != std::string::npos;
    WebEnv again(kTen + kDays * kDayMs, kBroker, path);
    again.service->Step();
    const std::string expected = subscribed == 2 ? both : subscribed == 1 ? demoOnly : money ? none : nothing;
    EXPECT_EQ(state(again), expected) << "killed with this on disk:\n" << text;
    // Stepped once more: nothing moves again.
    again.service->Step();
    EXPECT_EQ(state(again), expected);
  }
}

}  // namespace
