// The frame manager's login flows and clocks on the headless display: the
// login command under the modal guard, the off-line logout with and without a
// login, the session's end time (strictly past it), the heartbeat's drift lines
// (gaps of 2,000 and 1,999 ms, the counts of a 300-event window), the morning
// reset of the symbol alerts once between 07:30 and 07:40, the server's tick
// setting the clock the status bar shows, and a listener that throws.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include <FrameMgr.h>
#include <LoginState.h>
#include <LumoSymbolAlertData.h>
#include <MgrKorr.h>
#include <ModalGuard.h>
#include <ServerClock.h>

#include "FrameMgrFakes.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

using zephtest::LoadText;

using framemgrtest::FakeLogin;

time_t LocalTime(int date, int hms) { return CServerClock::TimeOf(date, hms); }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FrameMgrFlowsTest : public framemgrtest::StartedFrameMgr {
 protected:
  void SetUp() override {
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 2; };
    h.sessionEndTime = [this] { return m_end; };
    Start("FLOWTEST", std::move(h));
  }
  CString m_end;
};

TEST_F(FrameMgrFlowsTest, TheLoginCommandWaitsForTheModalGuard) {
  {
    // Another modal dialog is open (its guard and the command's make two).
    CModalGuard other;
    m_mgr.SendMessage(WM_COMMAND, 1940);
    EXPECT_TRUE(m_login.calls.empty()) << "refused with 35077";
  }
  m_mgr.SendMessage(WM_COMMAND, 1940);
  m_login.state = 2;
  m_mgr.SendMessage(WM_COMMAND, 1941);
  EXPECT_EQ(m_login.calls, (std::vector<std::string>{"connect 0", "disconnect 0"}));
}

TEST_F(FrameMgrFlowsTest, AnOfflineNoticeLogsOutOnlyWhenLoggedInAndAlwaysTellsTheUser) {
  for (int state : {0, 2}) {
    SCOPED_TRACE(state);
    m_login.calls.clear();
    m_login.state = state;
    m_mgr.CloseMessagePopup();
    EXPECT_EQ(m_mgr.SendMessage(WM_KORR_OFFLINE), 1);
    EXPECT_EQ(m_login.calls, state ? std::vector<std::string>{"disconnect 1"} : std::vector<std::string>{});
    EXPECT_FALSE(m_mgr.IsMessagePopupClosed());
    EXPECT_EQ(m_mgr.GetPopupSettings(0).strMessage, LoadText(37224));
  }
}

TEST_F(FrameMgrFlowsTest, TheSessionEndsOnlyOnceTheServerTimeIsPastItsEnd) {
  const time_t end = LocalTime(20261219, 133000);
  const struct {
    const char* endText;
    int state;
    time_t server;
    bool loggedOut;
  } cases[] = {
      {"20261219-133000", 2, end, false},     // equal: not past it
      {"20261219-133000", 2, end + 1, true},  // a second later
      {"20261219-133000", 0, end + 1, false},  // nobody logged in
      {"", 2, end + 1, false},                // no end time
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    m_end = c.endText;
    m_login.state = c.state;
    m_login.calls.clear();
    m_mgr.CloseMessagePopup();
    EXPECT_EQ(m_mgr.CheckSessionEnd(c.server), c.loggedOut ? TRUE : FALSE);
    EXPECT_EQ(m_login.calls.size(), c.loggedOut ? 1u : 0u);
    if (c.loggedOut) { EXPECT_EQ(m_mgr.GetPopupSettings(0).strMessage, LoadText(37210)); }
  }
}

TEST(FrameMgrDriftTest, GapsOverTwoSecondsAndThinWindowsAreLogged) {
  zephtest::LogCapture log;
  CTimerDrift drift;
  const std::string shift = "TimerShift equal";
  drift.Heartbeat(10000);
  drift.Heartbeat(12000);  // 2,000 ms
  drift.TimerEvent();
  drift.TimerEvent();  // told once
  EXPECT_EQ(Count(log.Text(), shift + " 2000 s"), 1u) << log.Text();
  drift.Heartbeat(13999);  // 1,999 ms
  drift.TimerEvent();
  EXPECT_EQ(Count(log.Text(), shift), 1u);
  // The first 300-event window had 3 heartbeats: the counts are written.
  for (int i = 3; i < 300; ++i) drift.TimerEvent();
  EXPECT_NE(log.Text().find("TimerShift WM_TIMER count : 3 , WM_TIMER busy count : 2"), std::string::npos)
      << log.Text();
  // 100 quiet heartbeats in the next window: nothing.
  for (int i = 0; i < 100; ++i) drift.Heartbeat(14000 + 200 * i);
  for (int i = 0; i < 300; ++i) drift.TimerEvent();
  EXPECT_EQ(Count(log.Text(), "TimerShift WM_TIMER count"), 1u);
  // 99 of them: written even with none busy.
  for (int i = 0; i < 99; ++i) drift.Heartbeat(34000 + 200 * i);
  for (int i = 0; i < 300; ++i) drift.TimerEvent();
  EXPECT_NE(log.Text().find("TimerShift WM_TIMER count : 99 , WM_TIMER busy count : 0"), std::string::npos);
}

TEST_F(FrameMgrFlowsTest, TheSymbolAlertsOfTheLastDayGoOnceAfterHalfPastSeven) {
  ASSERT_TRUE(LumoSymbolAlertDataInit());
  auto add = [] { GetILumoSymbolAlertDataHandle()->AddRecord(std::make_shared<StrategyStoreData>()); };
  const struct {
    int date, hms;
    bool reset;
  } cases[] = {
      {20261219, 72959, false}, {20261219, 73000, true},  {20261219, 73300, false},
      {20261219, 74000, false}, {20261220, 73600, true},  {20261220, 75000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hms);
    add();
    m_mgr.MorningCheck(LocalTime(c.date, c.hms));
    EXPECT_EQ(LumoSymbolAlertRecords().empty(), c.reset);
  }
  m_mgr.MorningCheck(0);  // no server time: nothing
  LumoSymbolAlertDataFini();
}

TEST_F(FrameMgrFlowsTest, TheServersTickSetsTheClockStartedBeforeTheDataLogin) {
  // No market data yet: the clock starts on the local time.
  ASSERT_TRUE(m_mgr.StartServerClock());
  m_mgr.SendMessage(WM_SERVER_TICK, 20261219, 90005);
  const time_t shown = m_mgr.GetServerTime(0);
  EXPECT_GE(shown, LocalTime(20261219, 90005));
  EXPECT_LE(shown, LocalTime(20261219, 90006)) << "the timer's clock shows the tick's time, not the local clock";
}

struct Listener : IFrameListener {
  explicit Listener(std::vector<int>* calls, int id, bool throws) : m_calls(calls), m_id(id), m_throws(throws) {}
  void OnFrameTick() override {
    m_calls->push_back(m_id);
    if (m_throws) throw std::runtime_error("listener");
  }
  std::vector<int>* m_calls;
  int m_id;
  bool m_throws;
};

TEST_F(FrameMgrFlowsTest, ListenersAreCalledOnceASecondEvenAfterOneThrows) {
  std::vector<int> calls;
  Listener a(&calls, 1, true), b(&calls, 2, false);
  m_mgr.AddListener(&a);
  m_mgr.AddListener(&a);  // kept once
  m_mgr.AddListener(nullptr);
  m_mgr.AddListener(&b);
  m_mgr.Heartbeat(50000);
  m_mgr.Heartbeat(50500);  // within the second: no call
  m_mgr.Heartbeat(51000);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
  m_mgr.RemoveListener(&a);
  m_mgr.Heartbeat(52000);
  EXPECT_EQ(calls.back(), 2);
  EXPECT_EQ(calls.size(), 5u);
}

}  // namespace
