// The order-routing client over the broker's routing servers (verify,
// password, TDF reports sync and async, pages, faults as 1154 kinds), and
// the agreement of every channel after a scripted day: the trading proxy's
// 1174 records, the message client's execution lines and order reports, and
// the routing TDF holdings all tell the same orders, fills and positions.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "HandlerWindow.h"
#include "InstallImage.h"
#include "OrloProxy.h"
#include "OrloSim.h"
#include "QuillProxy2.h"
#include "QuillSim.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;
// Drives the routing client against simulated broker servers and checks that its answers arrive as
// window notices. A test makes a request, receives a handle, pumps the window until the notices
// are in, then uses the handle to find the notice kind and the answer. OrloTest builds a market, a
// broker and its servers anew for each test and takes them down again. The last test instead runs
// the trading, message and routing clients on one broker, plays a scripted day and compares what
// each of them told.
constexpr int kDay = 20260105;
constexpr const char* kPassword = "RoutDemo-1";  // the records carry at most 10 characters

// Clears the whole field first and copies at most N - 1 characters, so the text is always
// terminated; longer text is cut without notice. N is deduced from the array, so a plain pointer
// does not compile here.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::strncpy(dst, s.c_str(), N - 1);
}

// One window for every notice: 1154, 1144 (with its record), 1174.
struct Window {
  // Each pair is the notice kind and the request handle, in order of arrival.
  std::vector<std::pair<WPARAM, LPARAM>> orlo;
  std::vector<std::pair<int, MSG_NOTIFY_RECORD>> msg;
  std::vector<std::pair<int, QUILL_NOTIFY_RECORD>> trade;
  // Declared after the three vectors because the handler writes into them: they are built before
  // the window and destroyed after it. The handler holds this, so a Window must stay where it was
  // built.
  zephtest::HandlerWindow wnd{[this](UINT m, WPARAM wp, LPARAM lp) { return Take(m, wp, lp); }};
  HWND hwnd = wnd.hwnd();
  // Sorts a message into one of the three lists and returns true for those it knows, even when its
  // record could not be fetched. Any other message gives false.
  bool Take(UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_ORLO_NOTIFY) {
      orlo.emplace_back(wp, lp);
      return true;
    }
    if (m == WM_MSG_NOTIFY) {
      MSG_NOTIFY_RECORD r{};
      int kind = -1;
      if (VeltMGetNotify(lp, &r, &kind)) msg.emplace_back(kind, r);
      return true;
    }
    if (m == WM_TRADE_NOTIFY) {
      QUILL_NOTIFY_RECORD r{};
      int kind = -1;
      // The record counts only when the value returned equals the wParam of the notice; otherwise
      // it is dropped and the message still counts as handled.
      if (QuillGetNotify(lp, &r, &kind) == static_cast<int>(wp)) trade.emplace_back(kind, r);
      return true;
    }
    return false;
  }
  // Waits for both simulators before emptying the queue, so that the notices their work posted are
  // there to be dispatched. A wait that fails marks the test as failed but leaves only Pump, so
  // the caller carries on with what had arrived.
  void Pump() {
    for (int i = 0; i < 3; ++i) {  // a notice may start work that posts another
      ASSERT_TRUE(OrloSimWait(10000));
      ASSERT_TRUE(TamrowSimWait(10000));
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
  }
  // The kind of the 1154 of a handle, -1 when none came.
  int KindOf(LPARAM h) const {
    // The first notice of a handle wins, so a second one for the same handle would not show here;
    // tests that need to see extra notices compare the size of orlo.
    for (const auto& [k, l] : orlo)
      if (l == h) return static_cast<int>(k);
    return -1;
  }
};

// The routing client alone, on a broker of its own.
class OrloTest : public ::testing::Test {
 protected:
  // Builds from the inside out: accounts, broker, servers, then the client that talks to them. The
  // simulators are given the servers before the client starts.
  void SetUp() override {
    sim::LoadProblems problems;
    ASSERT_TRUE(m_users.LoadText("<Accounts><User id=\"demo\" name=\"D\" password=\"" +
                                     sim::Accounts::HashPassword(kPassword, 1000) + "\"/></Accounts>",
                                 "accounts.xml", problems));
    sim::BrokerSetup setup;
    ASSERT_TRUE(setup.Load(zephtest::InstallPath("Sim/Broker.xml"), problems));
    // Times are numbers in the form hhmmss, so 80000 is 08:00:00, ahead of every scripted event.
    m_market->GetClock().SetStepped(Tw(kDay, 80000));
    m_broker = std::make_shared<sim::Broker>(*m_market, setup);
    m_servers = sim::BrokerServers::For(m_broker, &m_market->GetUniverse(), &m_users);
    OrloSimSetServers(m_servers);
    TamrowSimSetServers(m_servers);
    ASSERT_TRUE(OrloInit(nullptr, "/tmp", "OrloKey", "OrloApp"));
    ASSERT_EQ(OrloProcessCmdLine("", nullptr, 0), 1);
    ASSERT_TRUE(OrloInitData());
    ASSERT_TRUE(OrloProxyInit(m_wnd.hwnd, 1, "peloWend", "OrloApp"));
  }
  // Runs after a test that stopped early too. The message client is closed here for every test,
  // although only the asynchronous one starts it, and the routing client is closed in the reverse
  // of its start.
  void TearDown() override {
    VeltMsgFiniData();
    VeltMsgFini();
    OrloProxyFini();
    OrloFiniData();
    OrloFini();
    // Null takes this test's servers away from the simulators, so the next test does not begin
    // with them.
    OrloSimSetServers(nullptr);
    TamrowSimSetServers(nullptr);
  }
  // Sends one log-in check and pumps before returning, so the notice of the returned handle can be
  // looked up at once. A test that must act while the request is still held has to call OrloVerify
  // itself.
  LPARAM Verify(const char* broker, const char* routing, const char* account, const char* user, const char* pw) {
    OrloParamVerify v{};
    Put(v.szBrokerID, broker);
    Put(v.szRouting, routing);
    Put(v.szAccount, account);
    Put(v.szUser, user);
    Put(v.szSecond, pw);
    LPARAM h = 0;
    EXPECT_TRUE(OrloVerify(&v, &h));
    m_wnd.Pump();
    return h;
  }
  // Copies the int out with memcpy because offset 11 is not aligned for one. A handle without an
  // answer, such as a released one, gives -1. The password test reads its own handle through this
  // as well.
  int Result(LPARAM h) {
    IOrloVerify* a = nullptr;
    if (!OrloGetInterfaceVerify(h, &a)) return -1;
    int r = 0;
    std::memcpy(&r, reinterpret_cast<const char*>(a->GetAnswer()) + 11, sizeof r);  // as the callers read it
    return r;
  }
  // The codes are one comma-separated list, and each code asks for one item: "F022,Q020,Q030,F011"
  // brings four.
  OrloParamQueryTDF Query(const char* account, const char* codes) {
    OrloParamQueryTDF q{};
    Put(q.szBranch, "9A95");
    Put(q.szLoginItem, "9A95");
    Put(q.szAccount, account);
    Put(q.szCodes, codes);
    return q;
  }

  // The order of these members matters: the broker is built on the market, and the servers on the
  // broker and the address of m_users. Destruction runs backwards, so the window goes first and
  // the accounts last.
  sim::Accounts m_users;
  std::shared_ptr<sim::Market> m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
  std::shared_ptr<sim::Broker> m_broker;
  std::shared_ptr<sim::BrokerServers> m_servers;
  Window m_wnd;
};

TEST_F(OrloTest, VerifyAndPasswordAnswersCarryTheResultAtByte11) {
  // Without a connection the request is still taken and given a handle; the failure is told only
  // by the notice.
  LPARAM h = Verify("9A95", "SIMS", "0012345", "demo", kPassword);
  EXPECT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_NOCONN) << "before OrloConnect";
  // Each refused call has one wrong argument: here the second one, in the next call the address.
  EXPECT_FALSE(OrloConnect("orlo.sims.sim:7200", "XYZ"));
  EXPECT_FALSE(OrloConnect("orlo.none.sim:7200", "TDS"));
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
  // Every row after the first differs from it in one field, so the result can only come from that
  // field.
  struct Case {
    const char *broker, *routing, *account, *user, *pw;
    int want;
  } cases[] = {
      {"9A95", "SIMS", "0012345", "demo", kPassword, ORLO_VERIFY_OK},
      {"9A95", "SIMS", "0012345", "demo", "wrong", ORLO_VERIFY_BADPWD},
      {"9A95", "SIMS", "7654321", "demo", kPassword, ORLO_VERIFY_OK},  // the futures service is routed here
      {"9A95", "SIMS", "8800123", "demo", kPassword, ORLO_VERIFY_NOACCOUNT},  // the overseas one is not
      {"9A95", "SIMS", "0012345", "eve", kPassword, ORLO_VERIFY_NOTUSERS},
      {"F021", "SIMS", "0012345", "demo", kPassword, ORLO_VERIFY_NOBROKER},
      {"9A95", "SIMF", "0012345", "demo", kPassword, ORLO_VERIFY_BADROUTING},
  };
  for (const Case& c : cases) {
    h = Verify(c.broker, c.routing, c.account, c.user, c.pw);
    // A refused log-in is announced as ready too. The notice says only that an answer came;
    // whether the log-in passed stands in the answer.
    EXPECT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_READY);
    EXPECT_EQ(Result(h), c.want) << c.broker << " " << c.account << " " << c.user;
    EXPECT_TRUE(OrloRelease(h));
    EXPECT_EQ(Result(h), -1) << "released";
  }

  // This comes after the table because it changes the password the rows above rely on. The change
  // holds from the next check on: the new password passes and the old one is refused.
  OrloParamChangePwd p{};
  Put(p.szBrokerID, "9A95");
  Put(p.szRouting, "SIMS");
  Put(p.szAccount, "0012345");
  Put(p.szOldPwd, kPassword);
  Put(p.szNewPwd, "NewPass-9");
  ASSERT_TRUE(OrloChangePwd(&p, &h));
  m_wnd.Pump();
  IOrloChangePasswd* a = nullptr;
  ASSERT_TRUE(OrloGetInterfaceChangePasswd(h, &a));
  // The change answer is read through the same helper as a log-in answer, so both have to keep
  // their result at the same offset.
  EXPECT_EQ(Result(h), ORLO_VERIFY_OK);
  EXPECT_STREQ(a->GetAnswer()->szAccount, "0012345");
  EXPECT_EQ(Result(Verify("9A95", "SIMS", "0012345", "demo", "NewPass-9")), ORLO_VERIFY_OK);
  EXPECT_EQ(Result(Verify("9A95", "SIMS", "0012345", "demo", kPassword)), ORLO_VERIFY_BADPWD);

  // Not logged in to the data service: no sales authorisation.
  OrloParamSalesAuth sa{};
  Put(sa.szBranch, "9A95");
  Put(sa.szRouting, "SIMS");
  IOrloSalesAuth* sales = nullptr;
  // The call succeeds even when there is nothing to tell and hands out an object with an empty
  // state. That object is let go through its own Release, not through OrloRelease.
  ASSERT_TRUE(OrloGetSalesAuth(&sa, &sales));
  EXPECT_EQ(sales->GetState(), ORLO_SALES_NONE);
  EXPECT_EQ(sales->GetCount(), 0);
  sales->Release();
}

// Asked to stop (the close asks every component before joining any), the
// request thread still answers what it was given and refuses what comes after.
TEST_F(OrloTest, AStopAskedAnswersHeldRequestsAndRefusesNewOnes) {
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
  OrloParamVerify v{};
  Put(v.szBrokerID, "9A95");
  Put(v.szRouting, "SIMS");
  Put(v.szAccount, "0012345");
  Put(v.szUser, "demo");
  Put(v.szSecond, kPassword);
  LPARAM held = 0, late = 0;
  // Calls OrloVerify directly because the Verify helper would pump and have the answer in before
  // the stop is asked.
  ASSERT_TRUE(OrloVerify(&v, &held));
  OrloProxyAskStop();
  EXPECT_FALSE(OrloVerify(&v, &late));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.KindOf(held), ORLO_NOTIFY_READY);
  EXPECT_EQ(Result(held), ORLO_VERIFY_OK);
  OrloProxyFini();  // joins the ended thread
  ASSERT_TRUE(OrloProxyInit(m_wnd.hwnd, 1, "peloWend", "OrloApp"));
  // OrloConnect is not called again after the restart, so only a handle other than 0 is asked for,
  // not a ready notice.
  EXPECT_NE(Verify("9A95", "SIMS", "0012345", "demo", kPassword), 0) << "a new start takes requests again";
}

// Moves the clock through one script so that the same query meets a working server, a dropped one
// and a single failure. Each AdvanceTo stops between two scripted events, so a changed time in the
// script has to keep those stops in the right gaps.
TEST_F(OrloTest, TdfReportsPagesAndFaults) {
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
  sim::LoadProblems problems;
  ASSERT_TRUE(m_broker->LoadScript("09:00:30 buy 0012345 2330.TW 1000 M\n"
                                   "10:00:00 drop orlo ORLO_SIMS\n10:05:00 restore orlo ORLO_SIMS\n"
                                   "10:10:00 fail orlo ORLO_SIMS 1 599\n",
                                   "day.txt", kDay, problems));
  // By 09:30:00 only the purchase of 09:00:30 has been played; the faults start at 10:00:00.
  m_broker->AdvanceTo(Tw(kDay, 93000));

  OrloParamQueryTDF q = Query("0012345", "F022,Q020,Q030,F011");
  LPARAM h = 0;
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  m_wnd.Pump();
  ASSERT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_READY);
  IOrloTDF* t = nullptr;
  ASSERT_TRUE(OrloGetInterfaceQueryTDF(h, &t));
  IOrloTDF* wrongKind = nullptr;
  // The handle remembers how the query was made, so a synchronous one is refused by the
  // asynchronous getter.
  EXPECT_FALSE(OrloGetInterfaceAsyncQueryTDF(h, &wrongKind));
  EXPECT_EQ(t->GetStatus(), ORLO_TDF_OK);
  EXPECT_EQ(t->GetItemCount(), 4);
  IOrloTDFItem* fills = nullptr;  // the holdings the day's fill left
  ASSERT_TRUE(t->FindItem("F011", &fills));
  IOrloTDFItem* none = nullptr;
  EXPECT_FALSE(t->FindItem("Q999", &none));
  // The records are copied as raw bytes into TdfHolding below, so the length told by the item has
  // to match the struct exactly.
  ASSERT_EQ(fills->GetRecordLength(), sizeof(sim::TdfHolding));
  const std::vector<sim::Position> held = m_broker->Positions("0012345");
  ASSERT_EQ(fills->GetRecordCount(), held.size());
  std::vector<sim::TdfHolding> recs(fills->GetRecordCount());
  EXPECT_FALSE(fills->CopyRecords(recs.data(), 1)) << "a short buffer";
  // The size is given in bytes, not records: the number of records times the record size. The 1 in
  // the call before is therefore a single byte.
  ASSERT_TRUE(fills->CopyRecords(recs.data(), static_cast<int>(recs.size() * sizeof(sim::TdfHolding))));
  // Compared by position, so the server has to list the holdings in the broker's own order.
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(recs[i].quantity, held[i].holding.quantity);
  EXPECT_EQ(fills->GetReportDate(), static_cast<uint32_t>(kDay));
  sim::TdfHeader head{};
  ASSERT_EQ(fills->GetHeaderLength(), sizeof head);
  ASSERT_TRUE(fills->CopyHeader(&head, sizeof head));
  EXPECT_STREQ(head.account, "0012345");
  OrloRelease(h);

  OrloParamOpenPage pg{};
  Put(pg.szAccount, "0012345");
  pg.nPage = 893;
  ASSERT_TRUE(OrloOpenPage(&pg));
  // The page opened for the account has to carry the number of its first fill. Page 1 is then
  // refused for the same account.
  EXPECT_NE(OrloSimLastPage().find(m_broker->Fills("0012345").at(0).number), std::string::npos);
  pg.nPage = 1;
  EXPECT_FALSE(OrloOpenPage(&pg));

  // Dropped: kind 2 with the status; back, then one scripted failure: kind 9.
  m_broker->AdvanceTo(Tw(kDay, 100100));
  // At 10:01:00 the server is between its drop and its restore at 10:05:00. The query is still
  // taken, and its interface can still be had to read the status.
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_DOWN);
  ASSERT_TRUE(OrloGetInterfaceQueryTDF(h, &t));
  EXPECT_EQ(t->GetStatus(), sim::kStatusDown);
  m_broker->AdvanceTo(Tw(kDay, 101100));
  // At 10:11:00 the server is back, but the failure scripted for 10:10:00 is waiting with status
  // 599.
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_FAILED);
  ASSERT_TRUE(OrloGetInterfaceQueryTDF(h, &t));
  EXPECT_EQ(t->GetStatus(), 599);
  // The script asks for one failure and the query before used it up, so the same query now
  // succeeds.
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_READY);

  // A cancelled query has no answer, announced or not.
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  // Cancelling takes the answer away but does not give the handle back; it is still released
  // below.
  OrloCancel(h);
  m_wnd.Pump();
  EXPECT_FALSE(OrloGetInterfaceQueryTDF(h, &t));
  OrloRelease(h);
}

// An asynchronous query: its identifier comes on the message service, the
// window hands it back, and the answer follows as 1154.
TEST_F(OrloTest, AsyncTdfAnswersAfterTheReadyTextComesBack) {
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
  ASSERT_TRUE(VeltMsgInit(m_wnd.hwnd));
  ASSERT_TRUE(VeltMsgAddConnectInfo("9A95", "msg.sims.sim", "msg.sims.sim", 7100, 0));
  ASSERT_TRUE(VeltMsgConnect("9A95", 3));
  // The identifier arrives as a TDFR row of this account, so the message service has to be
  // connected and this subscription made before the query.
  ASSERT_EQ(VeltMsgAddMsg("TDFR", "0012345"), 1);
  m_wnd.Pump();
  OrloParamQueryTDF q = Query("0012345", "Q020");
  LPARAM h = 0;
  ASSERT_TRUE(OrloAsyncQueryTDF(&q, &h));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.KindOf(h), -1) << "not before the identifier comes back";
  // The ready text: "12" and 16 characters, the last row of the identity.
  std::string ready;
  for (const auto& [kind, r] : m_wnd.msg)
    if ((kind == 2 || kind == 3) && std::strcmp(r.MsgID, "TDFR") == 0) {
      char row[64] = {};
      // A notice names a run of rows by first index and count, so index 3 with count 2 ends at row
      // 4. When several notices match, the row of the last one is kept.
      ASSERT_EQ(VeltMsgGetMsgData("TDFR", "0012345", r.nIndex + r.nCount - 1, 1, row, sizeof row), 1);
      ready = row;
    }
  ASSERT_EQ(ready.size(), 18u);
  ASSERT_EQ(ready.substr(0, 2), "12");
  OrloParamAsyncTDFReady rd{};
  // The length was checked to be 18, so the 16 characters after the "12" are all there to copy.
  std::memcpy(rd.szID, ready.c_str() + 2, 16);
  ASSERT_TRUE(OrloAsyncTDFReady(&rd));
  EXPECT_FALSE(OrloAsyncTDFReady(&rd)) << "taken once";
  m_wnd.Pump();
  ASSERT_EQ(m_wnd.KindOf(h), ORLO_NOTIFY_READY);
  IOrloTDF* t = nullptr;
  ASSERT_TRUE(OrloGetInterfaceAsyncQueryTDF(h, &t));
  EXPECT_EQ(t->GetStatus(), ORLO_ASYNC_TDF_OK);
  IOrloTDFItem* item = nullptr;
  EXPECT_TRUE(t->FindItem("Q020", &item));
  OrloRelease(h);

  // Cancelled before its identifier came back: never announced.
  const size_t notices = m_wnd.orlo.size();
  ASSERT_TRUE(OrloAsyncQueryTDF(&q, &h));
  m_wnd.Pump();
  ASSERT_TRUE(OrloCancel(h));
  // The identifier row is sent although the query was cancelled. Rows count from 1, so the number
  // of rows is also the index of the newest. The cleared buffer gives an empty string if nothing
  // is read, which the length check below catches.
  const std::string last = [&] {
    char row[64] = {};
    VeltMsgGetMsgData("TDFR", "0012345", VeltMsgGetMsgCount("TDFR", "0012345"), 1, row, sizeof row);
    return std::string(row);
  }();
  ASSERT_EQ(last.size(), 18u);
  std::memcpy(rd.szID, last.c_str() + 2, 16);
  // The identifier is a real one, but its query is gone, so handing it back is refused and starts
  // nothing.
  EXPECT_FALSE(OrloAsyncTDFReady(&rd));
  m_wnd.Pump();
  EXPECT_EQ(m_wnd.orlo.size(), notices);
  OrloRelease(h);
}

// ---- agreement of the channels after a scripted day ---------------------------

constexpr const char* kAccountsXml = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="demo" name="D" fullId="demo@sim" folder="demo" password="" exchanges="TW,TF"/>
</Accounts>
)";

// Five orders in three symbols. The last one sells 3000 of 2317.TW although the script bought only
// 2000.
constexpr const char* kDayScript = R"(
09:00:30 buy 0012345 2330.TW 1000 M
09:05:00 buy 0012345 2317.TW 2000 M
09:30:00 sell 0012345 2330.TW 1000 M
09:40:00 buy 0012345 2303.TW 1000 M
10:00:00 sell 0012345 2317.TW 3000 M
)";

// Reduces each channel to a map keyed by order number: the last state from the trade notices, the
// last status from the order reports and the summed quantity from the execution lines. The trade
// map leads the comparison, and the broker's own orders, fills and positions are the reference.
TEST(ChannelAgreement, TradeNoticesMessageRowsAndTdfRecordsTellTheSameOrdersAndFills) {
  zephtest::TempDir dir;
  const std::string accounts = dir.file("Accounts.xml");
  std::ofstream(accounts) << kAccountsXml;
  std::string error;
  // The account text above has an empty password, so it is written into the file before the path
  // goes to the trading simulator.
  ASSERT_TRUE(sim::Accounts::SetPassword(accounts, "demo", kPassword, error)) << error;
  auto market = std::make_shared<sim::Market>(simtest::InstallUniverse());
  market->GetClock().SetStepped(Tw(kDay, 80000));
  VeltAttachMarket(market);
  QuillSimSetFiles(accounts.c_str(), zephtest::InstallPath("Sim/Broker.xml").c_str());
  Window w;
  ASSERT_TRUE(QuillInit(nullptr, "peloWend", "QuillKey"));
  ASSERT_TRUE(QuillPInit(w.hwnd, "QuillKey", 1));
  // The broker comes from the trading side here, so it can be fetched only once that proxy has
  // started.
  std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);

  // The message client and the routing client find the trading proxy's broker.
  ASSERT_TRUE(VeltMsgInit(w.hwnd));
  ASSERT_TRUE(VeltMsgAddConnectInfo("9A95", "msg.sims.sim", "msg.sims.sim", 7100, 0));
  ASSERT_TRUE(VeltMsgConnect("9A95", 3));
  // The broker code as message name brings the execution lines, and ORDR brings the order reports;
  // both are read back as rows below.
  VeltMsgAddMsg("9A95", "0012345");
  VeltMsgAddMsg("ORDR", "0012345");
  ASSERT_TRUE(OrloInit(nullptr, "/tmp", "OrloKey", "OrloApp"));
  ASSERT_TRUE(OrloProxyInit(w.hwnd, 1, "peloWend", "OrloApp"));
  ASSERT_TRUE(OrloConnect("orlo.sims.sim:7200", "TDS"));
  // Lets the connections and subscriptions settle before the first scripted order is played.
  w.Pump();

  sim::LoadProblems problems;
  ASSERT_TRUE(broker->LoadScript(kDayScript, "day.txt", kDay, problems));
  broker->AdvanceTo(Tw(kDay, 133000));  // past the close: the rest expires
  w.Pump();

  // 1174: the last state of each order by number, the fills they told.
  std::map<std::string, int> trade;
  // The notices are kept in order of arrival, so each assignment replaces an earlier state and the
  // last one stays.
  for (const auto& [kind, r] : w.trade)
    if (kind == QUILL_NOTIFY_ORDER && std::strcmp(r.account, "0012345") == 0) trade[r.order.number] = r.order.nState;
  // One order for each line of the script is the least that must have been told.
  ASSERT_GE(trade.size(), 5u);

  // Order reports: the last status of each order; execution lines: the fills.
  const int rows = VeltMsgGetMsgCount("ORDR", "0012345");
  // Every row takes a fixed 200 bytes, so row i, counted from 0 here, starts at i * 200, while the
  // call itself counts rows from 1.
  std::vector<char> buf(static_cast<size_t>(rows) * 200);
  ASSERT_EQ(VeltMsgGetMsgData("ORDR", "0012345", 1, rows, buf.data(), 200), rows);
  std::map<std::string, std::string> reports;
  for (int i = 0; i < rows; ++i) {
    const std::string r(&buf[static_cast<size_t>(i) * 200]);
    // The status is the two characters at offset 2 and the order number the five at offset 15.
    // Later rows overwrite earlier ones, which leaves the final status.
    reports[r.substr(15, 5)] = r.substr(2, 2);
  }
  const int lines = VeltMsgGetMsgCount("9A95", "0012345");
  std::vector<char> lb(static_cast<size_t>(lines) * 100);
  ASSERT_EQ(VeltMsgGetMsgData("9A95", "0012345", 1, lines, lb.data(), 100), lines);
  std::map<std::string, long long> executed;
  for (int i = 0; i < lines; ++i) {
    const std::string l(&lb[static_cast<size_t>(i) * 100]);
    // The order number is at offset 11 and the quantity in the eight characters at offset 33.
    // Quantities are added up because an order may be filled in pieces: lines of 1000 and 1000
    // count as 2000.
    executed[l.substr(11, 5)] += std::atoll(l.substr(33, 8).c_str());
  }

  // TDF: the holdings the fills left, as the routing server tells them.
  OrloParamQueryTDF q{};
  Put(q.szBranch, "9A95");
  Put(q.szAccount, "0012345");
  Put(q.szCodes, "F011");
  LPARAM h = 0;
  ASSERT_TRUE(OrloQueryTDF(&q, &h));
  w.Pump();
  IOrloTDF* t = nullptr;
  ASSERT_TRUE(OrloGetInterfaceQueryTDF(h, &t));
  IOrloTDFItem* qh = nullptr;
  ASSERT_TRUE(t->FindItem("F011", &qh));
  std::vector<sim::TdfHolding> tdfHeld(qh->GetRecordCount());
  ASSERT_TRUE(qh->CopyRecords(tdfHeld.data(), static_cast<int>(tdfHeld.size() * sizeof(sim::TdfHolding))));

  // Every channel names the same orders; states, statuses and fills agree.
  const std::map<int, std::string> statusOf = {{91, "50"}, {92, "20"}, {93, "21"}, {94, "90"}, {95, "90"}};
  for (const auto& [n, state] : trade) {
    ASSERT_TRUE(reports.count(n)) << n;
    if (statusOf.count(state)) { EXPECT_EQ(reports[n], statusOf.at(state)) << n; }
    sim::BrokerOrder o;
    ASSERT_TRUE(broker->FindOrder(n, o)) << n;
    EXPECT_EQ(static_cast<int>(o.state), state) << n;
    // Asks count first because an order without a fill has no execution line, and indexing the map
    // directly would add an entry for it.
    EXPECT_EQ(executed.count(n) ? executed[n] : 0, o.filled) << n;
  }
  // The holdings the routing server tells are the broker's after those fills.
  const std::vector<sim::Position> held = broker->Positions("0012345");
  ASSERT_EQ(tdfHeld.size(), held.size());
  for (size_t i = 0; i < held.size(); ++i) {
    EXPECT_EQ(tdfHeld[i].symbol, held[i].holding.symbol);
    EXPECT_EQ(tdfHeld[i].quantity, held[i].holding.quantity) << tdfHeld[i].symbol;
  }
  // The loop over the trade map would miss an execution line whose order number no trade notice
  // told; the two totals catch that. The check above zero keeps a day without fills from passing.
  long long total = 0;
  for (const sim::BrokerFill& f : broker->Fills("0012345")) total += f.quantity;
  long long told = 0;
  for (const auto& [n, q2] : executed) told += q2;
  EXPECT_EQ(told, total);
  EXPECT_GT(total, 0);

  // Closes the clients in the reverse of their start: routing, message, then trading. The account
  // files and the market are taken away only when no client runs any more.
  OrloRelease(h);
  OrloProxyFini();
  OrloFiniData();
  OrloFini();
  VeltMsgFiniData();
  VeltMsgFini();
  QuillFini();
  QuillSimSetFiles(nullptr, nullptr);
  VeltAttachMarket(nullptr);
}

}  // namespace
