// The history download scheduler on a stepped clock: the schedule loaded
// from the configuration document and the registry, the window and day
// rules, the ticks queueing groups, the queue running one download at a
// time, and the worker's steps, retries, stamps and stop, on a stand-in
// service whose steps the test can hold.
#include <gtest/gtest.h>
#include <windows.h>

#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "AppRegistryManager.h"
#include "AppRegistryNames.h"
#include "HandlerWindow.h"
#include "HistFakeService.h"
#include "HistScheduler.h"
#include "TempDir.h"
#include "XmlDoc.h"
#include "zephApp.h"

namespace {

// Both arguments are packed decimals: Local(20270106, 2330) splits into year 127 (since 1900),
// month 0, day 6, 23:30. Times below ten o'clock are written without a leading zero (700, 100), as
// C++ would read one as octal.
time_t Local(int ymd, int hm, int sec = 0) {
  tm x{};
  x.tm_year = ymd / 10000 - 1900;
  x.tm_mon = ymd / 100 % 100 - 1;
  x.tm_mday = ymd % 100;
  x.tm_hour = hm / 100;
  x.tm_min = hm % 100;
  x.tm_sec = sec;
  // -1 lets mktime work out daylight saving for that date in the machine's own time zone.
  x.tm_isdst = -1;
  return mktime(&x);
}

// 2027-01-06 is a Wednesday; 2027-01-08 a Friday.
constexpr int kWed = 20270106, kThu = 20270107, kFri = 20270108, kMon = 20270111, kTue = 20270112;

// Irregular on purpose: an empty day between commas, an Exch, a Symbol and a TA lacking their key
// attribute, exchange 1 and group 3 given twice, and an unreadable holiday. The load test checks
// what becomes of each.
const char* const kSchedule = R"(<?xml version="1.0"?>
<Configuration><HistData>
  <Exch ID="1" WeekDay="1,,7" Holiday="20270111">
    <Symbol Type="2" Name="stocks" SubType="5">
      <SchGroup ID="3" Name="night" Default="1" Time="23:00-06:00">
        <TA ID="4" FreqType="5,8"/>
        <TA FreqType="8"/>
      </SchGroup>
      <SchGroup ID="6" Name="evening" Time="15:00-17:00"><TA ID="1" FreqType="8"/></SchGroup>
      <SchGroup ID="3" Name="again"><TA ID="7" FreqType=""/></SchGroup>
    </Symbol>
    <Symbol Name="no type"/>
  </Exch>
  <Exch WeekDay="1"/>
  <Exch ID="1" Holiday="20270112,2027xx01"/>
  <Exch ID="2"><Symbol Type="6" Name="futures"><SchGroup ID="1" Name="day" Time="15:00-17:00"><TA ID="2"/></SchGroup></Symbol></Exch>
</HistData></Configuration>)";

using zephtest::FakeService;

// The clock callback reads m_now without a lock, so tests change it only while no download runs.
class HistSchedulerTest : public ::testing::Test {
 protected:
  // The clock must be in place before Load, because a group's next run is worked out from the
  // current time while loading.
  void SetUp() override {
    CHistSchGroup::SetClock([this] { return m_now; });
    m_wnd.Attach(m_handler.hwnd());
    m_sched.SetView(&m_wnd);
  }
  // The order matters: the scheduler stops first, while its window and clock still exist. The
  // clock is static and its callback holds this fixture, so it must not outlive the test.
  void TearDown() override {
    m_sched.Stop();
    m_wnd.Detach();
    CHistSchGroup::SetClock(nullptr);
  }
  // Groups take their registry values while loading, so a test that wants stored values writes
  // them before calling this.
  void Load(const char* xml = kSchedule) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA(xml));
    ASSERT_TRUE(m_sched.LoadFrom(doc));
  }
  // Null when the schedule has no such group. The same three numbers, joined by commas, name the
  // group's registry entries, such as "1,2,3".
  CHistSchGroup* Group(int exch, int type, int id) {
    return m_sched.FindGroup(CHistSchGroup::MakeKey(exch, type, id));
  }
  static void WriteInt(LPCSTR section, LPCSTR entry, int value) {
    CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
    reg.WriteProfileInt(section, entry, value);
  }
  // Handles the window's messages until a done notice was handled (the test's
  // window does what the schedule window does with it).
  void PumpUntilDone(int nDone) {
    // nDone counts notices since the test began, so PumpUntilDone(2) after PumpUntilDone(1) waits
    // for one more. GetMessage blocks, so a download must be under way or its notice already
    // posted.
    while (static_cast<int>(m_done.size()) < nDone) {
      MSG m;
      if (::GetMessageA(&m, nullptr, 0, 0) <= 0) break;
      ::DispatchMessageA(&m);
    }
  }
  // Never waits: for use after a stopping tick, when the notice is expected to be in the message
  // queue already.
  void PumpPending() {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
  }

  // Declaration order counts: the folder exists before the variables that point into it, and both
  // before the application object and its registry names.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_user{"ZEPH_CONFIG_DIR", m_dir.file("user")};
  zephtest::ScopedEnv m_machine{"ZEPH_MACHINE_DIR", m_dir.file("machine")};
  CzephApp m_app;
  zephtest::AppRegistryNames m_names{m_app};
  // An hour before the night window opens and after the evening one has closed, so one group's
  // next run falls today and the other's tomorrow.
  time_t m_now = Local(kWed, 2200);
  std::vector<std::pair<WPARAM, LPARAM>> m_done, m_progress;
  zephtest::HandlerWindow m_handler{[this](UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_WORKER_DONE) {
      m_done.emplace_back(wp, lp & 0xFFFFFFFFFFFF);  // the group's key, without the worker's serial
      // The full lp goes in, serial included: the serial ties the notice to one worker, and a bare
      // key is refused, as later tests check.
      m_handled.push_back(m_sched.OnWorkerDone(lp) != nullptr);
      return true;
    }
    if (msg == WM_HISTSCH_PROGRESS) {
      m_progress.emplace_back(wp, lp);
      return true;
    }
    return msg == WM_HISTSCH_REFRESH;
  }};
  // Runs parallel to m_done: entry i tells whether the scheduler accepted notice i.
  std::vector<BOOL> m_handled;
  CWnd m_wnd;
  CHistScheduler m_sched;
};

TEST_F(HistSchedulerTest, LoadBuildsTheTreeMergingRepeatsAndTakesTheRegistrysValues) {
  // The entry name is exchange, type, group and TA id, then the frequency types run together:
  // "5,8" becomes 58. The empty list of TA 7 leaves "1,2,3,7,".
  WriteInt("HistLastDuty", "1,2,3,4,58", static_cast<int>(Local(kTue, 100)));
  WriteInt("HistPolicy", "1,2,3", 1);
  {
    CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
    reg.WriteProfileString("HistSchTime", "1,2,6", "16:00-16:30");
  }
  Load();
  CHistExchMap& map = m_sched.GetExchMap();
  ASSERT_EQ(map.m_exchanges.size(), 2u) << "an Exch without ID is skipped";
  CHistExch& tw = *map.m_exchanges.at(1);
  // Exchange 1 keeps the position of its first element, 0. The element without ID and the repeat
  // take 1 and 2, which leaves 3 for exchange 2.
  EXPECT_EQ(tw.m_nOrder, 0);
  EXPECT_EQ(map.m_exchanges.at(2)->m_nOrder, 3) << "the position among the Exch elements";
  EXPECT_EQ(tw.m_restDays, (std::vector<int>{1, 7}));
  ASSERT_EQ(tw.m_holidays.size(), 3u) << "a repeated Exch appends";
  EXPECT_EQ(tw.m_holidays[2], -1) << "a bad date";
  ASSERT_EQ(tw.m_types.size(), 1u) << "a Symbol without Type is skipped";
  CHistSymType& type = *tw.m_types.at(2);
  EXPECT_STREQ(type.m_strName, "stocks");
  EXPECT_STREQ(type.m_strText, "5");

  CHistSchGroup* night = Group(1, 2, 3);
  ASSERT_NE(night, nullptr);
  EXPECT_STREQ(night->m_strName, "night") << "a repeated group keeps its first name";
  EXPECT_EQ(night->m_nDefault, 1);
  ASSERT_EQ(night->GetSize(), 2) << "the TA without ID skipped, the repeat's TA appended";
  EXPECT_STREQ(night->GetItem(0)->GetEntryName(), "1,2,3,4,58");
  EXPECT_EQ(night->GetItem(0)->m_lastDuty.Get(), Local(kTue, 100));
  EXPECT_EQ(night->GetItem(1)->m_lastDuty.Get(), -1);
  EXPECT_EQ(night->GetPolicy(), 1);
  EXPECT_EQ(night->GetNextRun(), Local(kWed, 2300));
  EXPECT_EQ(night->GetDuration(), 7 * 3600);
  EXPECT_EQ(night->m_tDefaultStart, Local(kWed, 2300));
  // The group reports a completion time only when all its items have one; the stamp on item 4
  // alone is not enough.
  EXPECT_EQ(night->GetLastDuty(), -1) << "one item never completed";
  // States as these tests meet them: 0 running from the queue, 1 switched on but not queued, 2
  // done today, 3 switched off, 4 queued behind another group.
  EXPECT_EQ(night->GetState(), 1);

  CHistSchGroup* evening = Group(1, 2, 6);
  ASSERT_NE(evening, nullptr);
  EXPECT_EQ(evening->GetPolicy(), 0);
  EXPECT_EQ(evening->GetState(), 3);
  // The registry's 16:00-16:30 replaces the document's 15:00-17:00 for the next run and the
  // duration (30 x 60 = 1800), while the default start stays the document's.
  EXPECT_EQ(evening->GetNextRun(), Local(kThu, 1600)) << "the user's window; today's has ended";
  EXPECT_EQ(evening->m_tDefaultStart, Local(kThu, 1500));
  EXPECT_EQ(evening->GetDuration(), 1800);
  EXPECT_EQ(Group(2, 6, 1)->GetSize(), 1);
  EXPECT_EQ(Group(2, 6, 9), nullptr);

  CPtrArray all;
  map.Collect(&all);
  EXPECT_EQ(all.GetSize(), 2);
}

TEST_F(HistSchedulerTest, WindowsAndWorkingDays) {
  Load();
  CHistSchGroup* night = Group(1, 2, 3);
  struct Case {
    time_t now;
    const char* text;
    int ok;
    time_t start;
    int duration;
  } cases[] = {
      {Local(kWed, 2200), "23:00-06:00", 1, Local(kWed, 2300), 7 * 3600},
      {Local(kWed, 700), "23:00-06:00", 1, Local(kWed, 2300), 7 * 3600},
      {Local(kWed, 2330), "23:00-06:00", 1, Local(kWed, 2300), 7 * 3600},  // open now
      {Local(kThu, 300), "23:00-06:00", 1, Local(kThu, 2300), 7 * 3600},   // last evening's is not found
      {Local(kWed, 1000), "12:00-12:00", 1, Local(kWed, 1200), 0},
      {Local(kFri, 1800), "15:00-17:00", 1, Local(20270113, 1500), 7200},  // the weekend, two holidays
      {Local(kWed, 1000), "12:00", 0, 0, 0},
  };
  // The clock is set before each parse because it decides the day. On Friday 18:00 the 15:00
  // window is over; Saturday (7) and Sunday (1) are rest days, the 11th and 12th holidays, so the
  // start is Wednesday the 13th.
  for (const Case& c : cases) {
    m_now = c.now;
    time_t start = 0;
    int duration = 0;
    ASSERT_EQ(night->ParseWindow(c.text, start, duration), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(start, c.start) << c.text << " at " << c.now;
    EXPECT_EQ(duration, c.duration) << c.text;
  }

  CHistExch& tw = *m_sched.GetExchMap().m_exchanges.at(1);
  // Without this the two loaded holidays would carry the run past Monday and hide the effect of
  // the rest days.
  tw.m_holidays.clear();
  night->LoadWindow(Local(kFri, 2300), 3600);
  night->AdvanceNextRun();
  EXPECT_EQ(night->GetNextRun(), Local(kMon, 2300)) << "past the rest days";
  // A holiday is kept as that day's local midnight.
  tw.m_holidays.push_back(Local(kMon, 0));
  night->LoadWindow(Local(kFri, 2300), 3600);
  night->AdvanceNextRun();
  EXPECT_EQ(night->GetNextRun(), Local(kTue, 2300)) << "and past the holiday";
  // With every weekday a rest day no working day can be found, so the search has to give up at a
  // bound; the test asks only that it went more than 300 days ahead.
  tw.m_restDays = {1, 2, 3, 4, 5, 6, 7};
  night->AdvanceNextRun();  // must end
  EXPECT_GT(night->GetNextRun(), Local(kTue, 2300) + 300 * 86400);
}

TEST_F(HistSchedulerTest, TwoOpenGroupsRunOneAfterTheOtherAndAreStampedOncePerDay) {
  FakeService service;
  Load();
  CHistSchGroup* night = Group(1, 2, 3);
  CHistSchGroup* futures = Group(2, 6, 1);
  night->LoadPolicy(1);
  futures->LoadPolicy(1);
  // The futures window is really 15:00-17:00; it is moved so that both groups are open at 23:10
  // and compete in one tick.
  futures->LoadWindow(Local(kWed, 2300), 3600);
  m_now = Local(kWed, 2310);
  m_sched.Tick(1);
  // Exchange 1 ticks first: its group is queued first and runs; the other waits.
  EXPECT_EQ(night->GetState(), 0);
  EXPECT_EQ(futures->GetState(), 4);
  // The running group stays in the queue until its notice is handled, so it counts along with the
  // waiting one.
  EXPECT_EQ(m_sched.GetQueue().GetCount(), 2);
  PumpUntilDone(1);
  EXPECT_EQ(m_done[0], std::make_pair(WPARAM(1), night->GetKey()));
  EXPECT_TRUE(m_handled[0]);
  EXPECT_EQ(night->GetDownload(), nullptr) << "the worker is gone once its notice was handled";
  EXPECT_EQ(night->GetLastDuty(), m_now);
  EXPECT_EQ(night->GetNextRun(), Local(kThu, 2300)) << "a scheduled run moves the next run on";
  {
    CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
    EXPECT_EQ(reg.GetProfileInt("HistLastDuty", "1,2,3,4,58", 0), static_cast<UINT>(m_now));
    EXPECT_EQ(reg.GetProfileInt("HistLastDuty", "1,2,3,7,", 0), static_cast<UINT>(m_now))
        << "an item without frequency types is stamped without a call";
  }
  // The second started when the first's notice was handled.
  EXPECT_EQ(futures->GetState(), 0);
  PumpUntilDone(2);
  EXPECT_EQ(m_done[1].second, futures->GetKey());
  EXPECT_EQ(m_sched.GetQueue().GetCount(), 0);
  // Each entry is TA id x 100 + frequency type: 4 x 100 + 5 and 4 x 100 + 8.
  EXPECT_EQ(service.m_created, (std::vector<int>{405, 408})) << "night's item 4; futures' item has no frequency types";
  // Night's progress: the total from the first object (2 types x 2 steps x 2 items), then a step each.
  ASSERT_EQ(m_progress.size(), 5u);
  // The five notices are one for the total and four for the steps run (2 objects x 2 steps). The
  // estimate of 8 is higher because it counts item 7, which makes no calls.
  EXPECT_EQ(m_progress[0].second, 1);

  // Done today: the window opening again today queues nothing.
  night->LoadWindow(Local(kWed, 2300), 7 * 3600);
  m_sched.Tick(1);
  EXPECT_EQ(night->GetState(), 2);
  EXPECT_EQ(m_sched.GetQueue().GetCount(), 0);
}

TEST_F(HistSchedulerTest, RetriesAndTheEstimateFromTheFirstObjectWithSteps) {
  FakeService service;
  service.m_steps = {{4, 0}, {7, 3}};
  service.m_failOnce = {1};
  Load(R"(<Configuration><HistData><Exch ID="1"><Symbol Type="2"><SchGroup ID="3" Time="23:00-06:00">
      <TA ID="4" FreqType="8"/><TA ID="7" FreqType="8,9"/></SchGroup></Symbol></Exch></HistData></Configuration>)");
  CHistSchGroup* group = Group(1, 2, 3);
  // Started directly, not by a tick, so it runs at 22:00 although the window opens at 23:00.
  ASSERT_TRUE(group->StartDownload(&m_wnd, 1));
  EXPECT_TRUE(group->IsManualRunning());
  EXPECT_NE(group->GetState(), 0) << "a user's download is not the queue's";
  PumpUntilDone(1);
  EXPECT_EQ(m_done[0].first, 1u);
  // Item 4 gave no steps: the estimate is item 7's, 2 types x 3 steps x 2 items.
  ASSERT_FALSE(m_progress.empty());
  EXPECT_EQ(m_progress[0].second, 1);
  EXPECT_EQ(group->m_nProgressTotal.load(), 0) << "cleared when the notice was handled";
  // Step 1 of the first object fails once and is retried after step 2.
  EXPECT_EQ(service.m_calls, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
  // One notice for the total and one per successful step, 3 + 3; the failed call reports none.
  EXPECT_EQ(m_progress.size(), 1u + 6u);
  // One object for item 4 and two for item 7: an object without steps is released too.
  EXPECT_EQ(service.m_releases, 3);
  EXPECT_EQ(group->GetItem(0)->m_lastDuty.Get(), m_now) << "an item without steps is stamped";
  EXPECT_EQ(group->GetItem(1)->m_lastDuty.Get(), m_now);
  EXPECT_EQ(group->GetNextRun(), Local(kWed, 2300)) << "a user's download keeps the next run";
}

TEST_F(HistSchedulerTest, AStopMidStepStampsNothingAndPostsOnlyTheStopNotice) {
  FakeService service;
  service.m_steps = {{4, 3}};
  service.m_holdStep = 1;
  Load();
  CHistSchGroup* night = Group(1, 2, 3);
  night->LoadPolicy(1);
  m_now = Local(kWed, 2310);
  m_sched.Tick(1);
  // Waits until the worker sits inside step 1, so that the stop surely lands in the middle of a
  // step.
  service.WaitHeld();
  ASSERT_EQ(night->GetState(), 0);
  // The policy turned off while the scheduled download runs: the next tick stops it.
  night->LoadPolicy(0);
  m_sched.Tick(1);
  PumpPending();
  ASSERT_EQ(m_done.size(), 1u);
  EXPECT_EQ(m_done[0], std::make_pair(WPARAM(0), night->GetKey()));
  EXPECT_TRUE(m_handled[0]);
  EXPECT_EQ(service.m_releases, 1);
  // Step 0 had succeeded, but a partly fetched item counts as not done.
  EXPECT_EQ(night->GetItem(0)->m_lastDuty.Get(), -1);
  EXPECT_EQ(night->GetItem(1)->m_lastDuty.Get(), -1) << "no further item";
  EXPECT_EQ(m_sched.GetQueue().GetCount(), 0) << "a stopped scheduled download leaves the queue";
  EXPECT_EQ(night->GetState(), 3);
  // A second stop of the same (gone) worker, or a notice of a group not in the schedule, is dropped.
  EXPECT_EQ(nullptr, m_sched.OnWorkerDone(night->GetKey()));
  EXPECT_EQ(nullptr, m_sched.OnWorkerDone(CHistSchGroup::MakeKey(9, 9, 9)));
}

TEST_F(HistSchedulerTest, AUsersDownloadOutlivesItsWindowAndRestDaysGetNoTicks) {
  FakeService service;
  service.m_holdStep = 0;
  Load();
  CHistSchGroup* night = Group(1, 2, 3);
  night->LoadPolicy(1);
  // At noon the night window is closed, so a tick would stop a queued download here; this one was
  // started by hand.
  m_now = Local(kWed, 1200);  // window closed
  ASSERT_TRUE(night->StartDownload(&m_wnd, 1));
  service.WaitHeld();
  m_sched.Tick(1);
  EXPECT_TRUE(night->IsManualRunning()) << "the window's closing stops only the queue's downloads";
  EXPECT_EQ(nullptr, m_sched.OnWorkerDone(night->GetKey())) << "a notice of another worker takes nothing";
  EXPECT_TRUE(night->IsManualRunning());
  EXPECT_EQ(m_sched.GetQueue().GetCount(), 0);
  // The stopping tick cancels it.
  m_sched.Tick(0);
  PumpPending();
  ASSERT_EQ(m_done.size(), 1u);
  EXPECT_EQ(m_done[0].first, 0u);
  EXPECT_EQ(night->GetDownload(), nullptr);

  // Saturday: no periodic ticks, so an open window queues nothing.
  night->LoadWindow(Local(20270109, 2300), 7 * 3600);
  m_now = Local(20270109, 2330);
  m_sched.Tick(1);
  EXPECT_EQ(night->GetState(), 1);
}

TEST_F(HistSchedulerTest, TheThreadTicksUntilStopped) {
  FakeService service;
  Load();
  CHistSchGroup* night = Group(1, 2, 3);
  night->LoadPolicy(1);
  m_now = Local(kWed, 2310);
  // Clock, policy and interval are all set before Start, since from then on the scheduler's thread
  // reads them.
  m_sched.SetTickMs(1);
  ASSERT_TRUE(m_sched.Start());
  EXPECT_TRUE(m_sched.Start()) << "already running";
  // The thread only ticks; the done notice is handled here, on the test's thread, so the messages
  // must be pumped for the download to finish.
  PumpUntilDone(1);
  m_sched.Stop();
  EXPECT_FALSE(m_sched.IsRunning());
  EXPECT_EQ(night->GetLastDuty(), m_now);
}

}  // namespace
