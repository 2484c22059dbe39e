// The message-service client over the broker's message servers: connections
// and their status, counted subscriptions, rows and reports as 1144, queries
// as 1164, report events on the library's thread in the servers' order.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../sim/SimBrokerServersFixture.h"
#include "../sim/SimTestSupport.h"
#include "HandlerWindow.h"
#include "Tamrow.h"
#include "TamrowSim.h"
#include "sim/BrokerServers.h"

namespace {

using simtest::Tw;
constexpr int kDay = 20260105;

// The notify window: every 1144 (kind, record, dynamic text) and 1164 as a line.
struct Window {
  std::vector<std::string> got;
  std::vector<LPARAM> answers;
  zephtest::HandlerWindow wnd{[this](UINT msg, WPARAM wp, LPARAM lp) { return Take(msg, wp, lp); }};
  HWND hwnd = wnd.hwnd();
  bool Take(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_MSG_NOTIFY) {
      MSG_NOTIFY_RECORD r{};
      int kind = -1;
      EXPECT_TRUE(VeltMGetNotify(lp, &r, &kind));
      EXPECT_EQ(kind, static_cast<int>(wp));
      std::string line = std::to_string(kind) + " " + r.MsgID + "/" + r.MsgKey + " " + std::to_string(r.nIndex) +
                         "+" + std::to_string(r.nCount) + " " + std::to_string(r.nStatus) + " " + r.text;
      if (kind == 9) {
        std::vector<char> buf(static_cast<size_t>(VeltMGetDynamicDataLength(lp)) + 1);
        EXPECT_GT(VeltMGetDynamicData(lp, buf.data(), static_cast<int>(buf.size())), 0);
        line += buf.data();
      }
      got.push_back(line);
      return true;
    }
    if (msg == WM_TRADE_MSG_NOTIFY) {
      EXPECT_EQ(wp, 0u);
      answers.push_back(lp);
      return true;
    }
    return false;
  }
  void Pump() {
    ASSERT_TRUE(TamrowSimWait(10000));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  bool Has(const std::string& prefix) const {
    for (const std::string& g : got)
      if (g.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
};

// The report events: what they were told and on which thread.
struct Events : IVeltMsgEvent {
  std::vector<std::string> texts;
  std::vector<std::thread::id> threads;
  void VeltMsgNotify(int kind, LPARAM lp) override {
    threads.push_back(std::this_thread::get_id());
    if (kind == 9) {
      char buf[2048] = {};
      VeltMGetDynamicData(lp, buf, sizeof buf);
      texts.push_back(buf);
    }
  }
};

class TamrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::BrokerSetup setup;
    sim::LoadProblems problems;
    ASSERT_TRUE(setup.LoadText(simtest::kServersBrokerXml, "broker.xml", problems));
    m_market->GetClock().SetStepped(Tw(kDay, 80000));
    m_broker = std::make_shared<sim::Broker>(*m_market, setup);
    m_servers = sim::BrokerServers::For(m_broker, &m_market->GetUniverse());
    ASSERT_TRUE(m_broker->LoadScript(simtest::kServersScript, "day.txt", kDay, problems));
    TamrowSimSetServers(m_servers);
    ASSERT_TRUE(VeltMsgInit(m_wnd.hwnd));
    ASSERT_TRUE(VeltMsgAddEvent(&m_events));
    ASSERT_TRUE(VeltMsgSetAuth("auth"));
    ASSERT_TRUE(VeltMsgAddConnectInfo("9A95_MSG", "msg.sims.sim", "msg.sims.sim", 7100, 0));
  }
  void TearDown() override {
    VeltMsgRemoveEvent(&m_events);
    VeltMsgFiniData();
    VeltMsgFini();
    TamrowSimSetServers(nullptr);
  }
  void Run(int hhmmss, bool bySeconds = false) {
    if (bySeconds)
      for (int64_t t = std::max(m_broker->Now(), Tw(kDay, 80000)) + 1000; t < Tw(kDay, hhmmss); t += 1000) m_broker->AdvanceTo(t);
    m_broker->AdvanceTo(Tw(kDay, hhmmss));
    m_wnd.Pump();
  }
  // A query run to its 1164; null on failure to start.
  IMSGData* Ask(const char* id, const char* key, LPARAM& h, int s1 = 0, int s2 = 0, int s3 = 0) {
    MSGParamQuery q{};
    std::strcpy(q.MsgID, id);
    std::strcpy(q.MsgKey, key);
    q.nStatus1 = s1;
    q.nStatus2 = s2;
    q.nStatus3 = s3;
    if (!VeltMQuery(&q, &h)) return nullptr;
    m_wnd.Pump();
    IMSGData* d = nullptr;
    EXPECT_FALSE(m_wnd.answers.empty());
    EXPECT_EQ(m_wnd.answers.back(), h);
    EXPECT_TRUE(VeltMGetInterfaceQuery(h, &d));
    return d;
  }

  std::shared_ptr<sim::Market> m_market = std::make_shared<sim::Market>(simtest::SmallUniverse());
  std::shared_ptr<sim::Broker> m_broker;
  std::shared_ptr<sim::BrokerServers> m_servers;
  Window m_wnd;
  Events m_events;
};

TEST_F(TamrowTest, ConnectionStatusSubscriptionsAndRowsAsNotices) {
  ASSERT_TRUE(VeltMsgAddConnectInfo("NOWHERE", "msg.none.sim", "", 7100, 0));
  EXPECT_FALSE(VeltMsgConnect("UNKNOWN", 3));
  ASSERT_TRUE(VeltMsgConnect("NOWHERE", 3));
  ASSERT_TRUE(VeltMsgConnect("9A95_MSG", 3));
  EXPECT_EQ(VeltMsgAddMsg("9A95", "0012345"), 1);
  EXPECT_EQ(VeltMsgAddMsg("9A95", "0012345"), 2) << "counted";
  EXPECT_EQ(VeltMsgAddMsg("ORDR", "0012345"), 1);
  m_wnd.Pump();  // subscribed before the day runs: every row comes as its own notice
  Run(93100);
  EXPECT_TRUE(m_wnd.Has("0 / 0+0 200 NOWHERE"));
  EXPECT_TRUE(m_wnd.Has("7 / 0+0 200 NOWHERE"));
  EXPECT_TRUE(m_wnd.Has("0 / 0+0 100 9A95_MSG"));

  // The rows the server holds, the notices that told them, one row each.
  const std::vector<std::string> server = m_servers->Query("MSG_SIMS", "9A95", "0012345", 0, 0, 0).rows;
  ASSERT_FALSE(server.empty());
  ASSERT_EQ(VeltMsgGetMsgCount("9A95", "0012345"), static_cast<int>(server.size()));
  std::vector<char> buf(server.size() * 128);
  ASSERT_EQ(VeltMsgGetMsgData("9A95", "0012345", 1, 99, buf.data(), 128), static_cast<int>(server.size()));
  for (size_t i = 0; i < server.size(); ++i) {
    EXPECT_EQ(std::string(&buf[i * 128]), server[i]);
    EXPECT_TRUE(m_wnd.Has("2 9A95/0012345 " + std::to_string(i + 1) + "+1 "));
  }
  // Order reports: each as fixed (5) and tagged (9) instant data, with rows.
  EXPECT_TRUE(m_wnd.Has("5 ORDR/0012345 0+0 0 03"));
  EXPECT_TRUE(m_wnd.Has("9 ORDR/0012345 0+0 0 1\x06" "2\x07" "3\x06ORDR\x07" "4\x06" "0012345\x07" "5\x06" "3\x05"));

  // A later first reference reads what is there as one notice of kind 3.
  EXPECT_EQ(VeltMsgRemoveMsg("ORDR", "0012345"), 0);
  EXPECT_EQ(VeltMsgGetMsgCount("ORDR", "0012345"), 0) << "the rows go with the last reference";
  m_wnd.got.clear();
  EXPECT_EQ(VeltMsgAddMsg("ORDR", "0012345"), 1);
  m_wnd.Pump();
  const int n = VeltMsgGetMsgCount("ORDR", "0012345");
  ASSERT_GT(n, 1);
  EXPECT_TRUE(m_wnd.Has("3 ORDR/0012345 1+" + std::to_string(n)));
  EXPECT_EQ(VeltMsgRemoveMsg("9A95", "0012345"), 1);
  EXPECT_EQ(VeltMsgAddMsg("TOOLONGMSGID", "0012345"), 0);

  // Reload on request: kind 1, then the rows again.
  m_wnd.got.clear();
  ASSERT_TRUE(VeltMsgUpdateData("ORDR", "0012345"));
  m_wnd.Pump();
  ASSERT_EQ(m_wnd.got.size(), 2u);
  EXPECT_TRUE(m_wnd.Has("1 ORDR/0012345"));
  EXPECT_TRUE(m_wnd.Has("3 ORDR/0012345 1+" + std::to_string(n)));

  ASSERT_TRUE(VeltMsgDisconnect("9A95_MSG"));
  m_wnd.Pump();
  EXPECT_TRUE(m_wnd.Has("0 / 0+0 202 9A95_MSG"));
}

TEST_F(TamrowTest, ADroppedServerTellsItsStatusAndWhatItMissedWhenBack) {
  ASSERT_TRUE(VeltMsgConnect("9A95_MSG", 0));
  VeltMsgAddMsg("9A95", "0012345");
  m_wnd.Pump();
  Run(95900);
  const int before = VeltMsgGetMsgCount("9A95", "0012345");
  Run(100030);
  EXPECT_TRUE(m_wnd.Has("0 / 0+0 201 9A95_MSG"));
  EXPECT_TRUE(m_wnd.Has("7 / 0+0 201 9A95_MSG"));
  LPARAM h = 0;
  IMSGData* down = Ask("9A95", "0012345", h);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->GetErrorCode(), sim::kStatusDown);
  EXPECT_EQ(down->GetHeader(), nullptr);
  VeltMRelease(h);
  EXPECT_EQ(VeltMsgGetMsgCount("9A95", "0012345"), before) << "the fill while down is not told";

  m_wnd.got.clear();
  Run(100600);
  EXPECT_TRUE(m_wnd.Has("0 / 0+0 101 9A95_MSG"));
  EXPECT_TRUE(m_wnd.Has("2 9A95/0012345 " + std::to_string(before + 1) + "+1")) << "told when back";
  EXPECT_EQ(VeltMsgGetMsgCount("9A95", "0012345"), before + 1);

  // Queries: whole set, then what came after the status the answer gave.
  IMSGData* all = Ask("9A95", "0012345", h);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->GetErrorCode(), 0);
  EXPECT_EQ(all->GetUpdateMark(), '1');
  EXPECT_EQ(all->GetCount(), before + 1);
  EXPECT_EQ(all->GetValue(), 1) << "one restore";
  const MSG_HEADER head = *all->GetHeader();
  EXPECT_EQ(head.nCount, before + 1);
  const int restores = all->GetValue();
  VeltMRelease(h);
  IMSGData* none = Ask("9A95", "0012345", h, head.nGeneration, head.nCount, restores);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->GetUpdateMark(), '0');
  EXPECT_EQ(none->GetCount(), 0);
  VeltMRelease(h);
  IMSGData* gone = nullptr;
  EXPECT_FALSE(VeltMGetInterfaceQuery(h, &gone)) << "released";

  // A cancelled query has no answer, whether its 1164 came or not.
  MSGParamQuery q{};
  std::strcpy(q.MsgID, "9A95");
  std::strcpy(q.MsgKey, "0012345");
  ASSERT_TRUE(VeltMQuery(&q, &h));
  VeltMCancel(h);
  m_wnd.Pump();
  EXPECT_FALSE(VeltMGetInterfaceQuery(h, &gone));
  VeltMRelease(h);
}

// The reports reach the events on the library's thread, in the order the
// server made them; the notices are the same however the broker is stepped.
TEST_F(TamrowTest, ReportEventsOffTheMainThreadInServerOrderAndDeterministic) {
  std::vector<std::string> runs[2];
  for (int bySeconds = 0; bySeconds < 2; ++bySeconds) {
    if (bySeconds) {  // a second day from the start: a new broker and the same script
      TearDown();
      m_wnd.got.clear();
      m_events.texts.clear();
      m_events.threads.clear();
      SetUp();
    }
    ASSERT_TRUE(VeltMsgConnect("9A95_MSG", 0));
    VeltMsgAddMsg("ORDR", "0012345");
    VeltMsgAddMsg("9A95", "0012345");
    m_wnd.Pump();
    Run(130000, bySeconds != 0);
    runs[bySeconds] = m_wnd.got;
    ASSERT_FALSE(m_events.threads.empty());
    for (const std::thread::id& t : m_events.threads) EXPECT_NE(t, std::this_thread::get_id());
    // The tagged reports in the order of the server's order-report rows.
    const std::vector<std::string> rows = m_servers->Query("MSG_SIMS", "ORDR", "0012345", 0, 0, 0).rows;
    std::vector<std::string> told;  // all but those made while the server was down (time at column 62)
    for (const std::string& r : rows)
      if (r.substr(62, 6) < "100000" || r.substr(62, 6) >= "100500") told.push_back(r);
    ASSERT_EQ(m_events.texts.size(), told.size());
    for (size_t i = 0; i < told.size(); ++i) {
      const std::string& t = m_events.texts[i];
      EXPECT_NE(t.find("\x07" "4\x06" + told[i].substr(15, 5)), std::string::npos) << t;  // the same order
      EXPECT_NE(t.find("\x05" "1\x06" + told[i].substr(2, 2)), std::string::npos) << t;  // the same status
    }
  }
  EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
