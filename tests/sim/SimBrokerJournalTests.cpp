// The broker's journal: a broker killed in the middle of its day and started
// again on its journal answers the same orders, fills and money.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "SimBrokerFixture.h"
#include "SimTestSupport.h"
#include "TempDir.h"
#include "sim/Broker.h"

namespace {

using namespace sim;
using simtest::Tw;

constexpr int kDay = 20260105;

constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A">
    <Money cash="100000000"/>
    <Holding symbol="1001.TW" qty="3000" cost="45"/>
  </Account>
</Broker>
)";

// One broker on its own market, at the clock's time.
struct DayRun {
  Market market{simtest::SmallUniverse()};
  Broker broker;
  explicit DayRun(int64_t clockMs, const char* xml = kBrokerXml) : broker(market, simtest::BrokerSetupOf(xml)) {
    market.GetClock().SetStepped(clockMs);
  }
  void At(int hhmmss, int day = kDay) {
    market.GetClock().SetStepped(Tw(day, hhmmss));
    broker.Step();
  }
  int32_t Level(const char* id, bool ask, int depth, int hhmmss, int day = kDay) {
    const Quote q = market.QuoteAt(market.GetUniverse().FindSymbol(id)->index, Tw(day, hhmmss));
    return (ask ? q.ask : q.bid)[depth].price;
  }
};

OrderRequest Buy(const char* symbol, int32_t price, int64_t qty, const char* cid = "") {
  OrderRequest r;
  r.account = "0012345";
  r.symbol = symbol;
  r.side = 'B';
  r.price = price;
  r.quantity = qty;
  r.clientId = cid;
  return r;
}

// A morning of every kind of request: fills at entry and later, a change, a
// cancel, refusals, a batch, a conditional order run now, test controls.
void Morning(DayRun& r) {
  r.At(90100);
  Broker& b = r.broker;
  b.NewOrder(Buy("1000.TW", r.Level("1000.TW", true, 0, 90100), 2000, "c1"));  // fills now
  const std::string resting = b.NewOrder(Buy("1000.TW", r.Level("1000.TW", false, 3, 90100), 1000)).order.number;
  const std::string later = b.NewOrder(Buy("1001.TW", r.Level("1001.TW", false, 1, 90100), 1000)).order.number;
  b.NewOrder(Buy("NONE.TW", 100, 1000));       // refused
  b.NewOrder(Buy("1000.TW", 100, 1000, "c1"));  // a client id used before
  b.AddMoney("0012345", 5000000);
  r.At(93000);
  b.ChangeOrder(resting, r.Level("1000.TW", false, 1, 93000), 0);
  b.CancelOrder(later);
  OrderRequest sell = Buy("1001.TW", r.Level("1001.TW", true, 2, 93000), 1000);
  sell.side = 'S';
  sell.source = "C";
  b.NewOrders({sell, Buy("1000.TW", r.Level("1000.TW", false, 2, 93000), 1000, "text with spaces%\n")});
  OrderRequest touch = Buy("1000.TW", r.Level("1000.TW", false, 1, 93000), 1000);
  touch.touchWay = '<';
  touch.touchPrice = r.Level("1000.TW", false, 9, 93000);
  const std::string waiting = b.NewOrder(touch).order.number;
  r.At(100000);
  b.ExecuteNow(waiting);
  b.RefuseNext(1099, "refused by the test");
  b.NewOrder(Buy("1000.TW", r.Level("1000.TW", false, 4, 100000), 1000));
  b.ForceFill(resting, 1000, r.Level("1000.TW", false, 1, 100000));
  b.SetHolding("0012345", "1002.TW", HoldingKind::Cash, 5000, 500);
  r.At(103000);
}

// What the broker answers of its day, as text.
std::string Answers(Broker& b) {
  std::ostringstream o;
  for (const BrokerOrder& x : b.Orders())
    o << x.number << ' ' << static_cast<int>(x.state) << ' ' << x.limit << ' ' << x.filled << ' ' << x.remaining << ' '
      << x.cancelled << ' ' << x.code << ' ' << x.request.clientId << ' ' << x.updateMs << ' ' << x.request.source
      << ' ' << x.note << '\n';
  for (const BrokerFill& f : b.Fills())
    o << f.number << ' ' << f.quantity << ' ' << f.price << ' ' << f.timeMs << ' ' << f.fee << '\n';
  AccountMoney m;
  if (b.Money("0012345", m)) o << m.cash << ' ' << m.buyingPower << ' ' << m.reserved << '\n';
  for (const Position& p : b.Positions("0012345"))
    o << p.holding.symbol << ' ' << p.holding.quantity << ' ' << p.holding.cost << '\n';
  return o.str();
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A first run on a new journal: the orders given at 09:01, and what it answers.
template <class Orders>
std::string JournaledRun(const std::string& path, Orders orders) {
  DayRun first(Tw(kDay, 90000));
  EXPECT_TRUE(first.broker.OpenJournal(path));
  first.At(90100);
  orders(first);
  return Answers(first.broker);
}

}  // namespace

TEST(SimBrokerJournal, ABrokerKilledAndStartedAgainAnswersTheSameDay) {
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  // What the morning comes to without a journal or a kill.
  DayRun plain(Tw(kDay, 90000));
  Morning(plain);
  const std::string expected = Answers(plain.broker);
  ASSERT_NE(expected.find(" 1021 c1 "), std::string::npos) << "the morning refuses a used client id\n" << expected;
  ASSERT_FALSE(plain.broker.Fills().empty());
  ASSERT_NE(expected.find(" C 0\n"), std::string::npos) << "the batch's counter order\n" << expected;
  ASSERT_NE(expected.find(" I 1\n"), std::string::npos) << "the order whose price changed\n" << expected;

  // The same morning in a process killed right after its last answer.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    DayRun killed(Tw(kDay, 90000));
    if (!killed.broker.OpenJournal(path)) _exit(3);
    Morning(killed);
    raise(SIGKILL);
    _exit(4);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL) << st;

  // Started again at the same time: the same answers; the day goes on from them.
  DayRun again(Tw(kDay, 103000));
  std::string why;
  ASSERT_TRUE(again.broker.OpenJournal(path, true, &why)) << why;
  again.broker.Step();
  EXPECT_EQ(Answers(again.broker), expected) << "the journal:\n" << ReadAll(path);
  const BrokerReply next = again.broker.NewOrder(Buy("1000.TW", again.Level("1000.TW", false, 4, 103000), 1000, "c9"));
  ASSERT_TRUE(next.ok) << next.text;
  EXPECT_EQ(expected.find(next.order.number + ' '), std::string::npos) << "a new number";
  EXPECT_EQ(again.broker.NewOrder(Buy("1000.TW", 100, 1000, "c1")).code, static_cast<int>(Refusal::DuplicateOrder))
      << "the client ids used before the kill";
  EXPECT_FALSE(again.broker.JournalFailed());
}

// A journal written before orders carried their source reads as it did: its
// orders come by the electronic channel.
TEST(SimBrokerJournal, AnOlderJournalWithoutSourcesReadsOn) {
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  const std::string before = JournaledRun(path, [](DayRun& first) {
    OrderRequest counter = Buy("1000.TW", first.Level("1000.TW", false, 3, 90100), 1000);
    counter.source = "C";
    first.broker.NewOrders({counter, Buy("1000.TW", first.Level("1000.TW", false, 4, 90100), 1000)});
  });
  ASSERT_NE(before.find(" C 0\n"), std::string::npos) << before;
  std::string text = ReadAll(path);
  for (const char* added : {" ~C", " ~I"})
    for (size_t at; (at = text.find(added)) != std::string::npos;) text.erase(at, 3);
  std::ofstream(path, std::ios::trunc) << text;
  DayRun again(Tw(kDay, 90100));
  std::string why;
  ASSERT_TRUE(again.broker.OpenJournal(path, false, &why)) << why;
  again.broker.Step();
  std::string expected = before;
  expected.replace(expected.find(" C 0\n"), 5, " I 0\n");
  EXPECT_EQ(Answers(again.broker), expected);
}

TEST(SimBrokerJournal, ALineCutShortIsDroppedAndAJournalAheadOfTheClockRefused) {
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  const std::string before = JournaledRun(path, [](DayRun& first) {
    ASSERT_TRUE(first.broker.NewOrder(Buy("1000.TW", first.Level("1000.TW", false, 3, 90100), 1000)).ok);
  });
  // A kill in the middle of a write leaves half a line: that request was never answered.
  std::ofstream(path, std::ios::app) << std::to_string(Tw(kDay, 90200)) + " order 0012345 1000.TW B";
  {
    DayRun second(Tw(kDay, 90100));
    std::string why;
    ASSERT_TRUE(second.broker.OpenJournal(path, false, &why)) << why;
    second.broker.Step();
    EXPECT_EQ(Answers(second.broker), before);
    ASSERT_TRUE(second.broker.NewOrder(Buy("1000.TW", second.Level("1000.TW", false, 4, 90100), 1000)).ok);
  }
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.find(" B\n"), std::string::npos) << "the cut line is gone:\n" << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);  // the run's beginning and two orders
  // A journal of a later time than the market's is not this day's.
  DayRun early(Tw(kDay, 85900));
  std::string why;
  EXPECT_FALSE(early.broker.OpenJournal(path, true, &why));
  EXPECT_NE(why.find("later than the market's clock"), std::string::npos) << why;
}

// The daily roll: Tuesday's journal begins with what carried from Monday
// (money, holdings, the day's orders and fills for the history, Tuesday's
// pre-orders, client ids) and Monday's is kept under its date; a broker
// killed on Tuesday before the open and started on the new journal answers
// as one that ran on: the same history, the pre-orders entering and filling
// at the open, the shares they hold for sale still held.
TEST(SimBrokerJournal, TheDaysRollStartsANewJournalWithWhatCarries) {
  constexpr int kTuesday = 20260106;
  const std::string xml = std::string(kBrokerXml).replace(std::string(kBrokerXml).find("close=\"1330\"/>"), 14,
                                                           "close=\"1330\" preFrom=\"1400\" preTo=\"0830\"/>");
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  auto monday = [](DayRun& r) {
    Morning(r);
    r.At(143000);
    Broker& b = r.broker;
    OrderRequest buy = Buy("1000.TW", r.Level("1000.TW", true, 4, 90100, kTuesday), 1000, "p1");
    EXPECT_EQ(b.NewOrder(buy).order.state, OrderState::PreOrder);
    OrderRequest sell = Buy("1001.TW", r.Level("1001.TW", false, 4, 90100, kTuesday), 2000, "p2");
    sell.side = 'S';
    EXPECT_EQ(b.NewOrder(sell).order.state, OrderState::PreOrder);
    OrderRequest touch = Buy("1000.TW", buy.price, 1000, "p5");  // waits for Tuesday's first trade at or above
    touch.touchWay = '>';
    touch.touchPrice = r.Level("1000.TW", false, 4, 90100, kTuesday);
    EXPECT_EQ(b.NewOrder(touch).order.state, OrderState::Waiting);
    r.At(235800);
    {
      // A request answered just before midnight is still known as answered after it.
      Broker::RequestKey key("k1", Tw(kTuesday, 300));
      EXPECT_EQ(b.NewOrder(Buy("1000.TW", buy.price, 1000, "p4")).order.state, OrderState::PreOrder);
    }
    r.At(80000, kTuesday);
  };
  // What the broker answers of Tuesday and the days before.
  auto tuesday = [&](DayRun& r) {
    Broker& b = r.broker;
    std::string out = Answers(b);
    for (const BrokerOrder& o : b.HistoryOrders("", 0, 0)) out += "past " + o.number + ' ' + std::to_string(o.filled) + '\n';
    for (const BrokerFill& f : b.HistoryFills("", 0, 0)) out += "past fill " + f.number + ' ' + std::to_string(f.quantity) + '\n';
    OrderRequest more = Buy("1001.TW", r.Level("1001.TW", false, 4, 80000, kTuesday), 2000, "p3");
    more.side = 'S';
    out += "more " + std::to_string(b.NewOrder(more).code) + '\n';  // 1,000 shares left unheld
    out += "again " + std::to_string(b.NewOrder(Buy("1000.TW", 100, 1000, "p1")).code) + '\n';
    r.At(100000, kTuesday);
    return out + Answers(b);
  };
  DayRun plain(Tw(kDay, 90000), xml.c_str());
  monday(plain);
  const std::string expected = tuesday(plain);
  ASSERT_NE(expected.find("past fill"), std::string::npos) << expected;
  ASSERT_NE(expected.find("more 1"), std::string::npos) << expected;
  ASSERT_NE(expected.find(" 91 " + std::to_string(plain.Level("1000.TW", true, 4, 90100, kTuesday)) + " 1000 0 0 0 p5 "),
            std::string::npos)
      << "the conditional order touched and filled on Tuesday\n" << expected;
  {
    DayRun killed(Tw(kDay, 90000), xml.c_str());
    ASSERT_TRUE(killed.broker.OpenJournal(path));
    monday(killed);
    EXPECT_FALSE(killed.broker.JournalFailed());
  }  // gone before the open, nothing saved on the way
  const std::string kept = ReadAll(path + ".20260105"), rolled = ReadAll(path);
  EXPECT_NE(kept.find(" order 0012345 1000.TW "), std::string::npos) << "Monday's requests kept:\n" << kept;
  EXPECT_EQ(rolled.find(" order "), std::string::npos) << "Tuesday's journal holds no Monday request:\n" << rolled;
  EXPECT_NE(rolled.find(" carried\n"), std::string::npos) << rolled;
  EXPECT_NE(rolled.find(" answered k1 "), std::string::npos) << rolled;

  DayRun again(Tw(kTuesday, 80000), xml.c_str());
  std::string why;
  ASSERT_TRUE(again.broker.OpenJournal(path, true, &why)) << why;
  again.broker.Step();
  EXPECT_TRUE(again.broker.Answered("k1", Tw(kTuesday, 200)));
  EXPECT_FALSE(again.broker.Answered("k1", Tw(kTuesday, 400)));
  EXPECT_EQ(tuesday(again), expected) << "the journal:\n" << rolled;
  // Started once more on the day's journal: the same again.
  DayRun third(Tw(kTuesday, 100000), xml.c_str());
  ASSERT_TRUE(third.broker.OpenJournal(path, true, &why)) << why;
  third.broker.Step();
  EXPECT_EQ(Answers(third.broker), Answers(again.broker));

  // Killed in the roll, before the new journal took the old one's place: the
  // old one is read whole, and the roll done again once it is.
  const std::string aside = dir.file("aside");
  std::ofstream(aside) << kept;
  std::ofstream(aside + ".new") << rolled.substr(0, rolled.size() / 2);
  DayRun mid(Tw(kTuesday, 80000), xml.c_str());
  ASSERT_TRUE(mid.broker.OpenJournal(aside, true, &why)) << why;
  mid.broker.Step();
  EXPECT_EQ(tuesday(mid), expected);
  EXPECT_EQ(ReadAll(aside + ".20260105"), kept);
  EXPECT_NE(ReadAll(aside).find(" carried\n"), std::string::npos);
  EXPECT_FALSE(mid.broker.JournalFailed());
}

namespace {

// A roll keeps the newest ten day journals beside the current one and
// touches no other file of the folder.
TEST(SimBrokerJournal, ARollKeepsTheNewestTenDayJournals) {
  constexpr int kTuesday = 20260106;
  zephtest::TempDir dir;
  const std::string path = dir.file("broker.journal");
  for (int d = 20251201; d <= 20251215; ++d) std::ofstream(path + '.' + std::to_string(d)) << "old\n";
  for (const char* other : {"broker.journal.2025120", "broker.journal.notadate", "other.20251201"})
    std::ofstream(dir.file(other)) << "keep\n";
  DayRun r(Tw(kDay, 90000));
  ASSERT_TRUE(r.broker.OpenJournal(path));
  r.At(100000);
  r.At(80000, kTuesday);
  ASSERT_FALSE(r.broker.JournalFailed());
  std::vector<std::string> days;
  for (int d = 20251201; d <= 20251215; ++d)
    if (access((path + '.' + std::to_string(d)).c_str(), F_OK) == 0) days.push_back(std::to_string(d));
  EXPECT_EQ(days, (std::vector<std::string>{"20251207", "20251208", "20251209", "20251210", "20251211", "20251212",
                                            "20251213", "20251214", "20251215"}))
      << "with Monday's, ten";
  EXPECT_EQ(access((path + ".20260105").c_str(), F_OK), 0) << "the day just rolled";
  for (const char* other : {"broker.journal.2025120", "broker.journal.notadate", "other.20251201"})
    EXPECT_EQ(access(dir.file(other).c_str(), F_OK), 0) << other;
}

}  // namespace
