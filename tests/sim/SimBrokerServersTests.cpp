// The broker's message and order-routing servers: rows, reports and TDF
// records from the one event stream, determinism, drops, restores and
// scripted failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SimBrokerServersFixture.h"
#include "SimTestSupport.h"
#include "sim/Accounts.h"
#include "sim/BrokerServers.h"

namespace {

using namespace sim;
using simtest::Tw;

// Used by the clock, the scripts and the checks of dates in rows and headers, which must all speak
// of the same day.
constexpr int kDay = 20260105;

// Everything a client heard, one line each.
struct Client : ServerClient {
  std::vector<std::string> heard;
  void OnRows(const std::string& server, const std::string& id, const std::string& key, int first,
              const std::vector<std::string>& rows) override {
    // Numbers are counted up from first, one line per row. Whether rows arrive singly or in a
    // batch, the recorded lines are the same, which the comparison of two runs' bytes relies on.
    for (const std::string& r : rows) heard.push_back("row " + server + " " + id + " " + key + " " + std::to_string(first++) + " " + r);
  }
  void OnReport(const std::string& server, const std::string& key, const std::string& fixed,
                const std::string& tagged) override {
    // Keeps the first 20 characters of the fixed form and just the length of the tagged one. The
    // full fixed text is checked through the ORDR rows instead.
    heard.push_back("report " + server + " " + key + " " + fixed.substr(0, 20) + " " +
                    std::to_string(tagged.size()));
  }
  void OnStatus(const std::string& server, int status) override {
    heard.push_back("status " + server + " " + std::to_string(status));
  }
};

constexpr const char* kPassword = "routing1";

// The owner whose password the routing passwords start from (a quick hash: tests only).
void LoadUsers(Accounts& users) {
  LoadProblems problems;
  EXPECT_TRUE(users.LoadText("<Accounts><User id=\"demo\" name=\"D\" password=\"" +
                                 Accounts::HashPassword(kPassword, 1000) + "\"/></Accounts>",
                             "accounts.xml", problems));
}

// A broker on the small universe, its servers and one connected client. The subscription captures
// this and the servers hold the address of client, so an Env must stay where it was built and not
// be copied or moved.
struct Env {
  Accounts users;
  std::shared_ptr<Market> market = std::make_shared<Market>(simtest::SmallUniverse());
  std::shared_ptr<Broker> broker;
  std::shared_ptr<BrokerServers> servers;
  std::vector<BrokerEvent> events;
  Client client;
  int conn = 0;
  Env() {
    LoadUsers(users);
    BrokerSetup setup;
    LoadProblems problems;
    EXPECT_TRUE(setup.LoadText(simtest::kServersBrokerXml, "broker.xml", problems));
    for (const LoadProblem& p : problems) ADD_FAILURE() << FormatProblem(p);
    // The stepped clock starts at 08:00, ahead of the first window (08:45) and of the first script
    // line (09:00:30), so that nothing scripted is already past when a test loads it.
    market->GetClock().SetStepped(Tw(kDay, 80000));
    broker = std::make_shared<Broker>(*market, setup);
    // Subscribed before any time passes, so events holds the broker's stream from the start and
    // can serve as the reference the servers' rows are checked against.
    broker->Subscribe([this](const BrokerEvent& e) { events.push_back(e); });
    servers = BrokerServers::For(broker, &market->GetUniverse(), &users);
    // Connected before the first step, so the client hears the whole day. conn receives the id of
    // the connection.
    EXPECT_EQ(servers->Connect(ServerKind::Message, "msg.sims.sim", 7100, &client, conn), kStatusConnected);
  }
  // Reaches the same time either in one jump or in steps of 1000 ms. The stepped form starts again
  // at 08:00 on every call, so it suits a single run over the day; tests that go on in stages use
  // the jump. The default of 14:30 lies after the last script line.
  void Run(bool bySeconds, int until = 143000) {
    if (!bySeconds) return broker->AdvanceTo(Tw(kDay, until));
    for (int64_t t = Tw(kDay, 80000); t <= Tw(kDay, until); t += 1000) broker->AdvanceTo(t);
  }
  std::vector<std::string> Rows(const std::string& id, const std::string& key, const std::string& server) {
    // With generation, rows held and restores all 0 the caller claims to hold nothing, so the
    // whole set comes back.
    return servers->Query(server, id, key, 0, 0, 0).rows;
  }
};

// Keeps the order of the events; the tests compare the n-th row with the n-th fill.
std::vector<BrokerFill> FillsOf(const std::vector<BrokerEvent>& ev, const std::string& account) {
  std::vector<BrokerFill> out;
  for (const BrokerEvent& e : ev)
    if (e.kind == BrokerEvent::Kind::Filled && e.account == account) out.push_back(e.fill);
  return out;
}

// Turns an item's bytes into its record type. The bytes are copied with memcpy because a string's
// data need not be aligned for T, so T has to be a plain, trivially copyable struct. An empty item
// skips the copy.
template <class T>
std::vector<T> Records(const TdfItem& item) {
  std::vector<T> out(item.count);
  EXPECT_EQ(item.recordLength, sizeof(T));
  EXPECT_EQ(item.records.size(), item.count * sizeof(T));
  if (!out.empty()) std::memcpy(out.data(), item.records.data(), item.records.size());
  return out;
}

// Null when the answer has no item of that code. The pointer leads into the answer, which must
// therefore outlive it; callers keep the answer in a named variable.
const TdfItem* Item(const TdfAnswer& a, const char* code) {
  for (const TdfItem& i : a.items)
    if (i.code == code) return &i;
  return nullptr;
}

// Everything the servers hold after a scripted day, as bytes.
std::string Dump(Env& e) {
  std::string out;
  for (const char* key : {"0012345", "7654321"}) {
    // The leading 0 tells the securities account 0012345 from the futures account 7654321 and so
    // picks the server, here and for the ids and routing server below.
    const std::string server = key[0] == '0' ? "MSG_SIMS" : "MSG_SIMF";
    for (const char* id : {key[0] == '0' ? "9A95" : "F021000", "ORDR", "TDFR"})
      for (const std::string& r : e.Rows(id, key, server)) out += r + "\n";
    const TdfAnswer t = e.servers->QueryTdf(key[0] == '0' ? "ORLO_SIMS" : "ORLO_SIMF", key,
                                           {"F022", "F011", "F023", "Q020", "Q030", "Q040", "Q050"});
    // Header and record bytes are added as they are, unparsed, so a difference in any field,
    // padding included, would make two dumps unequal.
    for (const TdfItem& i : t.items) out += i.code + i.header + i.records;
  }
  for (const std::string& h : e.client.heard) out += h + "\n";
  return out;
}

TEST(SimBrokerServers, RowsReportsAndTdfRecordsTellTheEventsOrdersAndFills) {
  Env e;
  LoadProblems problems;
  ASSERT_TRUE(e.broker->LoadScript(simtest::kServersScript, "day.txt", kDay, problems));
  e.Run(false, 100900);  // past the restore, before the scripted failures
  const std::vector<BrokerFill> fills = FillsOf(e.events, "0012345");
  // Guards the loops below: with no fills the row checks would pass without having looked at
  // anything.
  ASSERT_GE(fills.size(), 3u);

  // One execution line per fill, in fill order, with the fill's fields.
  const std::vector<std::string> exec = e.Rows("9A95", "0012345", "MSG_SIMS");
  ASSERT_EQ(exec.size(), fills.size());
  for (size_t i = 0; i < fills.size(); ++i) {
    const std::string& l = exec[i];
    const BrokerFill& f = fills[i];
    // The line has a fixed width and the offsets below count on it. Stopping here on a wrong
    // length also keeps the substr calls inside the text.
    ASSERT_EQ(l.size(), 105u) << l;
    EXPECT_EQ(l.substr(0, 2), "10");
    EXPECT_EQ(l.substr(4, 7), f.account);
    EXPECT_EQ(l.substr(11, 5), f.number);
    EXPECT_EQ(l[18], f.side);
    // The code fills a column of six: "1000.TW" is cut to "1000" and padded with two spaces.
    EXPECT_EQ(l.substr(19, 6), f.symbol.substr(0, 4) + "  ");
    // The eight columns hold digits without a decimal point, as the broker's price does, so a
    // price of 46 reads 4600 on both sides.
    EXPECT_EQ(std::atoll(l.substr(25, 8).c_str()), f.price);  // two decimals, as the symbol's
    EXPECT_EQ(std::atoll(l.substr(33, 8).c_str()), f.quantity);
    EXPECT_EQ(std::atoi(l.substr(55, 8).c_str()), kDay);
    EXPECT_EQ(std::atoll(l.substr(69, 8).c_str()), f.id);
  }
  // Asking by the service's id gives the same lines as asking by the branch code 9A95.
  EXPECT_EQ(e.Rows("SIMS", "0012345", "MSG_SIMS"), exec) << "the same lines under the routing code (key 0)";
  const std::vector<std::string> fut = e.Rows("F021000", "7654321", "MSG_SIMF");
  ASSERT_EQ(fut.size(), FillsOf(e.events, "7654321").size());
  ASSERT_FALSE(fut.empty());
  EXPECT_EQ(fut[0].size(), 97u);
  EXPECT_EQ(fut[0].substr(0, 3), "11F");
  // Futures lines have a layout of their own, 97 characters long, with the quantity in four
  // columns from 63.
  EXPECT_EQ(std::atoi(fut[0].substr(63, 4).c_str()), FillsOf(e.events, "7654321")[0].quantity);

  // One order report per order event; the fixed form's columns.
  size_t orderEvents = 0;
  for (const BrokerEvent& ev : e.events)
    if (ev.account == "0012345" && ev.kind != BrokerEvent::Kind::Money && ev.kind != BrokerEvent::Kind::Holding)
      ++orderEvents;
  const std::vector<std::string> ordr = e.Rows("ORDR", "0012345", "MSG_SIMS");
  ASSERT_EQ(ordr.size(), orderEvents);
  size_t filledReports = 0;
  for (const std::string& r : ordr) {
    EXPECT_EQ(r.substr(0, 2), "03");
    // Code 50 marks a fill. The n-th such report must match the n-th fill in quantity, order
    // number and price, which is why the counter goes up before it is used as index minus one.
    if (r.substr(2, 2) == "50") {
      ++filledReports;
      EXPECT_EQ(std::atoll(r.substr(38, 8).c_str()), fills[filledReports - 1].quantity);
      EXPECT_EQ(r.substr(15, 5), fills[filledReports - 1].number);
      // The fill's price, two decimals as the symbol's (a fill told price 0 before).
      EXPECT_EQ(std::atoll(r.substr(28, 8).c_str()), fills[filledReports - 1].price) << r;
      EXPECT_GT(fills[filledReports - 1].price, 0);
    }
  }
  // The loop checks the reports it meets; this catches fills that got no report.
  EXPECT_EQ(filledReports, fills.size());

  // TDF: F011 the holdings as last told; the futures account's Q050 holds
  // its open contracts by the fills that opened them.
  const TdfAnswer t = e.servers->QueryTdf("ORLO_SIMS", "0012345", {"F022", "Q020", "F011", "NONE"});
  // The run stopped at 10:09 so that this request is answered; from 10:10 the script makes two
  // requests to ORLO_SIMS fail.
  ASSERT_EQ(t.status, 0);
  // Four codes are asked for and "NONE" is dropped silently: the answer is shorter, with no error
  // status.
  ASSERT_EQ(t.items.size(), 3u) << "a code without a report has no item";
  EXPECT_EQ(Item(t, "Q020")->count, 0u) << "a securities account offsets no contracts";
  const TdfAnswer tf = e.servers->QueryTdf("ORLO_SIMF", "7654321", {"Q050"});
  int64_t open = 0;
  for (const TdfOpenInterest& r : Records<TdfOpenInterest>(*Item(tf, "Q050"))) {
    const std::vector<BrokerFill> ff = FillsOf(e.events, "7654321");
    // An open contract names the fill that opened it, and that id must be one of this account's
    // fills.
    EXPECT_TRUE(std::any_of(ff.begin(), ff.end(), [&](const BrokerFill& f) { return f.id == r.fill; })) << r.fill;
    open += r.quantity;
  }
  int64_t held = 0;
  for (const Position& p : e.broker->Positions("7654321")) held += p.holding.quantity;
  // The open contracts summed over the Q050 records must equal the broker's own positions. The
  // next check rules out that both are simply 0.
  EXPECT_EQ(open, held);
  EXPECT_GT(open, 0);
  for (const TdfHolding& h : Records<TdfHolding>(*Item(t, "F011"))) {
    for (const Position& p : e.broker->Positions("0012345"))
      if (p.holding.symbol == h.symbol && static_cast<int>(p.holding.kind) == h.kind) {
        EXPECT_EQ(p.holding.quantity, h.quantity) << h.symbol;
      }
  }
  TdfHeader head{};
  // The header comes as raw bytes too, so its size must be that of the struct before it is copied
  // over it.
  ASSERT_EQ(Item(t, "F022")->header.size(), sizeof head);
  std::memcpy(&head, Item(t, "F022")->header.data(), sizeof head);
  EXPECT_STREQ(head.account, "0012345");
  EXPECT_STREQ(head.branch, "9A95");
  EXPECT_EQ(head.date, static_cast<uint32_t>(kDay));

  // Incremental: the rows after what the caller holds, else the whole set.
  const MsgAnswer all = e.servers->Query("MSG_SIMS", "ORDR", "0012345", 0, 0, 0);
  // With N rows in all the caller says it holds N - 2. The answer then carries rows N - 1 and N
  // with first = N - 1, counted from 1, and mark '0' for an addition; mark '1' stands for a whole
  // set.
  const MsgAnswer more = e.servers->Query("MSG_SIMS", "ORDR", "0012345", all.generation, all.count - 2, all.restores);
  EXPECT_EQ(all.mark, '1');
  EXPECT_EQ(more.mark, '0');
  ASSERT_EQ(more.rows.size(), 2u);
  EXPECT_EQ(more.first, all.count - 1);
  EXPECT_EQ(more.rows.back(), all.rows.back());
  // A caller that claims five rows more than there are cannot be given an addition, so it gets the
  // whole set again.
  EXPECT_EQ(e.servers->Query("MSG_SIMS", "ORDR", "0012345", all.generation, all.count + 5, 0).mark, '1');
}

// A change of price has its own report code (its notice names the new
// price); a change of quantity keeps the change code.
TEST(SimBrokerServers, APriceChangeAndAQuantityChangeAreToldByTheirOwnCodes) {
  Env e;
  e.broker->AdvanceTo(Tw(kDay, 100000));
  const Symbol& s = *e.market->GetUniverse().FindSymbol("1001.TW");
  const Quote q = e.market->QuoteAt(s.index, Tw(kDay, 100000));
  // A buy at the day's lowest price is meant to rest in the book, so the last reports are those of
  // the changes and not of fills.
  const int32_t resting = q.limitDown;
  // One tick up by the symbol's own rule. The rule works in its own units, so the price is
  // converted to them and back.
  const int32_t higher = s.FromUnits(e.market->RuleOf(s.index).StepUp(s.ToUnits(resting)));
  OrderRequest r;
  r.account = "0012345";
  r.symbol = "1001.TW";
  r.quantity = 3000;
  r.price = resting;
  const BrokerReply placed = e.broker->NewOrder(r);
  ASSERT_TRUE(placed.ok) << placed.text;
  // A 0 leaves that value as it is: this call changes the price alone and the next one the
  // quantity alone. One call for both would not show which code belongs to which change.
  ASSERT_TRUE(e.broker->ChangeOrder(placed.order.number, higher, 0).ok);
  ASSERT_TRUE(e.broker->ChangeOrder(placed.order.number, 0, 2000).ok);
  const std::vector<std::string> ordr = e.Rows("ORDR", "0012345", "MSG_SIMS");
  ASSERT_GE(ordr.size(), 3u);
  // The price change was made first, so its report is the one before last and the quantity
  // change's is last.
  const std::string& price = ordr[ordr.size() - 2];
  const std::string& quantity = ordr.back();
  EXPECT_EQ(std::atoi(price.substr(2, 2).c_str()), report::kPriceChanged) << price;
  EXPECT_EQ(std::atoll(price.substr(28, 8).c_str()), higher) << "the new price: " << price;
  EXPECT_EQ(std::atoi(quantity.substr(2, 2).c_str()), report::kChanged) << quantity;
}

// Index 0 is the run in one jump and index 1 the run second by second, each on an Env of its own.
// Results must depend on the time of the events and not on how often the clock was moved.
TEST(SimBrokerServers, SameScriptSameBytesHoweverTheClockSteps) {
  std::string dumps[2];
  for (int bySeconds = 0; bySeconds < 2; ++bySeconds) {
    Env e;
    LoadProblems problems;
    ASSERT_TRUE(e.broker->LoadScript(simtest::kServersScript, "day.txt", kDay, problems));
    e.Run(bySeconds != 0);
    dumps[bySeconds] = Dump(e);
  }
  // Two empty dumps would also be equal; the size shows that there was a day to compare.
  EXPECT_GT(dumps[0].size(), 1000u);
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(SimBrokerServers, DroppedServersTellTheirStatusRefuseAndRestore) {
  Env e;
  LoadProblems problems;
  ASSERT_TRUE(e.broker->LoadScript(simtest::kServersScript, "day.txt", kDay, problems));
  // 10:00:30 lies after the drop at 10:00:00 and the buy at 10:00:01, and well before the restore
  // at 10:05.
  e.Run(false, 100030);
  auto heard = [&](const std::string& s) {
    for (const std::string& h : e.client.heard)
      if (h == s) return true;
    return false;
  };
  EXPECT_TRUE(heard("status MSG_SIMS 201"));
  EXPECT_EQ(e.servers->Query("MSG_SIMS", "9A95", "0012345", 0, 0, 0).code, kStatusDown);
  Client late;
  int id = 0;
  // Connecting to a server that is down answers kStatusDown but still registers the client, as the
  // id above 0 shows.
  EXPECT_EQ(e.servers->Connect(ServerKind::Message, "msg.sims.sim", 7100, &late, id), kStatusDown);
  EXPECT_GT(id, 0) << "kept, to be told when the server is back";
  // While down nothing but its status reaches the clients; the rows are kept.
  const size_t before = e.client.heard.size();
  // Still before the restore. Time passes, yet the client's lines must not grow.
  e.Run(false, 100400);
  EXPECT_EQ(e.client.heard.size(), before);
  e.Run(false, 100600);
  EXPECT_TRUE(heard("status MSG_SIMS 101"));
  ASSERT_GT(late.heard.size(), 1u);
  // The status comes first and the kept rows after it, so a client knows the server is back before
  // it is handed data.
  EXPECT_EQ(late.heard[0], "status MSG_SIMS 101");
  // Then the rows kept while it was down: the fill of 10:00:01 among them.
  const size_t execRows = FillsOf(e.events, "0012345").size();
  // Row numbers count from 1, so the last execution row carries the number of fills. The late
  // client had never heard any of these rows and gets them without asking.
  EXPECT_NE(std::find(late.heard.begin(), late.heard.end(),
                      "row MSG_SIMS 9A95 0012345 " + std::to_string(execRows) + " " +
                          e.Rows("9A95", "0012345", "MSG_SIMS").back()),
            late.heard.end());
  const MsgAnswer back = e.servers->Query("MSG_SIMS", "9A95", "0012345", 0, 0, 0);
  EXPECT_EQ(back.code, 0);
  // The restore is counted in the answer. A caller passes its count back with the next query, so
  // the server can tell who has read since.
  EXPECT_EQ(back.restores, 1);
  EXPECT_EQ(back.rows.size(), FillsOf(e.events, "0012345").size()) << "the fill while it was down is there";

  // fail orlo ORLO_SIMS 2 599: two requests fail with the code, the third goes.
  e.Run(false, 101100);
  // The failures are counted per request, whatever its kind: this query uses up the first, the
  // Verify after it the second, and the same Verify then succeeds.
  EXPECT_EQ(e.servers->QueryTdf("ORLO_SIMS", "0012345", {"Q020"}).status, 599);
  EXPECT_EQ(e.servers->Verify("ORLO_SIMS", {"9A95", "SIMS", "0012345", "demo", kPassword}), 599);
  EXPECT_EQ(e.servers->Verify("ORLO_SIMS", {"9A95", "SIMS", "0012345", "demo", kPassword}), verify::kAccepted);
  // The other routing server was not told to fail. It refuses for its own reason: 0012345 belongs
  // to SIMS.
  EXPECT_EQ(e.servers->QueryTdf("ORLO_SIMF", "0012345", {"Q020"}).status, verify::kUnknownAccount);

  // The C++ calls are the same commands, told in the stream.
  EXPECT_TRUE(e.servers->Drop(ServerKind::Routing, "ORLO_SIMS"));
  EXPECT_EQ(e.servers->Verify("ORLO_SIMS", {"9A95", "SIMS", "0012345", "demo", kPassword}), kStatusDown);
  EXPECT_TRUE(e.servers->Restore(ServerKind::Routing, "ORLO_SIMS"));
  EXPECT_FALSE(e.servers->Drop(ServerKind::Message, "ORLO_SIMS")) << "not a message server";
  ASSERT_TRUE(e.servers->FailNext(ServerKind::Message, "MSG_SIMS", 1));
  // FailNext was given a count and no code, so the failure answers with kStatusFailed.
  EXPECT_EQ(e.servers->Query("MSG_SIMS", "9A95", "0012345", 0, 0, 0).code, kStatusFailed);
  bool told = false;
  // The script of this day drops just a message server, so an event with this text can only come
  // from the Drop call above.
  for (const BrokerEvent& ev : e.events) told |= ev.kind == BrokerEvent::Kind::Script && ev.text == "drop orlo ORLO_SIMS";
  EXPECT_TRUE(told);

  int none = 0;
  // The host is right and the port is not. No connection is made, and the id stays 0.
  EXPECT_EQ(e.servers->Connect(ServerKind::Message, "msg.sims.sim", 7999, &late, none), kStatusNoServer);
  EXPECT_EQ(none, 0);
  // late is declared after e and so destroyed before it; without this the servers would be left
  // with the address of a client that is gone.
  e.servers->Disconnect(id);
}

TEST(SimBrokerServers, BadServerLinesAreReportedAndRoutingChecksEachField) {
  Env e;
  LoadProblems problems;
  EXPECT_FALSE(e.broker->LoadScript("09:00:00 drop msg NOPE\n09:00:00 drop orlo MSG_SIMS\n"
                                    "09:00:00 fail msg MSG_SIMS x\n09:00:00 restore msg\n"
                                    "09:00:00 drop msg MSG_SIMS\n",
                                    "s.txt", kDay, problems));
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[3].line, 4);
  // Fields run broker, service, account, user, password. The three rows with a wrong broker,
  // service or account have an empty password and still get the code of that field, so the
  // password is judged after them. "DEMO" is accepted: case does not matter in the user's name.
  struct Case {
    RoutingVerify v;
    int want;
  } cases[] = {
      {{"9A95", "SIMS", "0012345", "demo", kPassword}, verify::kAccepted},
      {{"9A95", "SIMS", "0012345", "DEMO", kPassword}, verify::kAccepted},
      {{"XXXX", "SIMS", "0012345", "demo", ""}, verify::kUnknownBroker},
      {{"9A95", "SIMF", "0012345", "demo", ""}, verify::kBadRouting},
      {{"9A95", "SIMS", "7654321", "demo", ""}, verify::kUnknownAccount},
      {{"9A95", "SIMS", "0012345", "eve", kPassword}, verify::kNotTheUsers},
      {{"9A95", "SIMS", "0012345", "demo", "wrong"}, verify::kWrongPassword},
      {{"9A95", "SIMS", "0012345", "demo", ""}, verify::kWrongPassword},
  };
  // Asked before the loop, so the true below is owed to the verifications made in it.
  EXPECT_FALSE(e.servers->WasVerified("0012345"));
  for (const Case& c : cases) EXPECT_EQ(e.servers->Verify("ORLO_SIMS", c.v), c.want) << c.v.brokerId << c.v.user;
  // Only an accepted verification marks its account (a match report's, read without its service's login).
  EXPECT_TRUE(e.servers->WasVerified("0012345"));
  // This account did appear in the loop, but in a refused request.
  EXPECT_FALSE(e.servers->WasVerified("7654321"));

  // The password of the account changes for the run, with the old one only.
  RoutingVerify v = cases[0].v;
  v.user.clear();  // the change record names no user
  v.second = "wrong";
  EXPECT_EQ(e.servers->ChangePassword("ORLO_SIMS", v, "routing2"), verify::kWrongPassword);
  v.second = kPassword;
  EXPECT_EQ(e.servers->ChangePassword("ORLO_SIMS", v, "routing2"), verify::kAccepted);
  // The same request that was accepted in the loop now fails, which shows that the old password is
  // replaced and not kept beside the new one.
  EXPECT_EQ(e.servers->Verify("ORLO_SIMS", cases[0].v), verify::kWrongPassword);
  RoutingVerify now = cases[0].v;
  now.second = "routing2";
  EXPECT_EQ(e.servers->Verify("ORLO_SIMS", now), verify::kAccepted);

  std::vector<std::string> accounts;
  EXPECT_EQ(e.servers->SalesAccounts("ORLO_SIMS", "9A95", "SIMS", "demo", accounts), verify::kAccepted);
  EXPECT_EQ(accounts, std::vector<std::string>{"0012345"});
  accounts.clear();
  // The list was cleared first, so its being empty afterwards shows that nothing was added for a
  // user without accounts.
  EXPECT_EQ(e.servers->SalesAccounts("ORLO_SIMS", "9A95", "SIMS", "eve", accounts), verify::kSalesNone);
  EXPECT_TRUE(accounts.empty());
  EXPECT_EQ(e.servers->Verify("MSG_SIMS", cases[0].v), kStatusNoServer) << "a message server verifies nothing";
}

}  // namespace

// A client's copy: a whole set read while a row was told live repeats that
// row, which is not new again; a set of other rows replaces the copy whole.
TEST(SimBrokerServers, ACopyTakesAWholeSetWithoutRepeatingRowsItHolds) {
  // An answer as a server gives it for a whole set: mark '1' and count equal to the number of
  // rows.
  auto whole = [](std::vector<std::string> rows) {
    sim::MsgAnswer a;
    a.carried = true;
    a.mark = '1';
    a.count = static_cast<int>(rows.size());
    a.rows = std::move(rows);
    return a;
  };
  // got is the number of the first new row and how many are new. Holding r1 and reading r1, r2
  // gives {2, 1}; holding both gives {3, 0}, one past the end. If the held rows are not the
  // beginning of the set, as with x1 or with three rows against one, everything counts as new from
  // 1.
  struct Case {
    std::vector<std::string> held, set;
    std::pair<int, int> got;
  } cases[] = {
      {{}, {"r1", "r2"}, {1, 2}},
      {{"r1"}, {"r1", "r2"}, {2, 1}},
      {{"r1", "r2"}, {"r1", "r2"}, {3, 0}},
      {{"x1"}, {"r1", "r2"}, {1, 2}},
      {{"r1", "r2", "r3"}, {"r1"}, {1, 1}},
  };
  for (const Case& c : cases) {
    sim::MsgCopy copy;
    std::pair<int, int> told;
    // The held rows are put in as if told live, starting at row 1. With none held this is skipped
    // and the copy stays as constructed.
    if (!c.held.empty()) { ASSERT_TRUE(copy.TakeTold(1, c.held, told)); }
    EXPECT_EQ(copy.Take(whole(c.set)), c.got) << c.held.size() << " held";
    // Whatever counted as new, the copy ends up equal to the set that was read.
    EXPECT_EQ(copy.rows, c.set);
  }
}

// A reading of the set is asked outside the client's lock; rows told before
// its answer is taken are newer than the answer, which must not replace them.
TEST(SimMsgCopy, AnAnswerReadBeforeToldRowsIsNotTaken) {
  sim::MsgCopy copy;
  sim::MsgAnswer empty;
  empty.carried = true;
  // changes serves as a stamp of the copy's state: taken when the reading starts and compared when
  // its answer arrives.
  const int seen = copy.changes;  // the reading starts with nothing held
  std::pair<int, int> got;
  ASSERT_TRUE(copy.TakeTold(1, {"r1"}, got));  // a fill told meanwhile
  EXPECT_EQ(got, std::make_pair(1, 1));
  // The told row has moved changes on since seen, so the answer is turned down. Taking it would
  // have emptied the copy and lost r1.
  EXPECT_FALSE(copy.TakeIfCurrent(empty, seen, got));
  EXPECT_EQ(copy.rows, std::vector<std::string>{"r1"});
  // Read again against what is held now, the answer is taken.
  empty.rows = {"r1"};
  EXPECT_TRUE(copy.TakeIfCurrent(empty, copy.changes, got));
  // The answer is taken, but r1 was held already: no new rows, and the next new one would be
  // number 2.
  EXPECT_EQ(got, std::make_pair(2, 0));
  EXPECT_EQ(copy.rows, std::vector<std::string>{"r1"});
}
