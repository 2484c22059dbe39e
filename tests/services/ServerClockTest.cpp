// The server clock and the interval dialog: the first request synchronises,
// the offset serves for 299 seconds and the 300th re-reads, a local clock set
// back re-reads, no server time answers the local time and asks again at the
// next request, the server's tick sets the clock; the dialog keeps its
// period within 3 to 180 and hands back the mode (and looks as it should).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <ServerClock.h>
#include <zwin/PaintHooks.h>

#include <string>

#include "DialogDriver.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

struct FakeTimes {
  time_t local = 1000000;
  int date = 20261219, time = 93000;
  int reads = 0;
};

CServerClock::Sources SourcesOf(FakeTimes& f) {
  CServerClock::Sources s;
  s.localNow = [&f] { return f.local; };
  s.serverDate = [&f] {
    ++f.reads;
    return f.date;
  };
  s.serverTime = [&f] { return f.time; };
  return s;
}

time_t Local(int date, int hms) {
  tm t{};
  t.tm_year = date / 10000 - 1900;
  t.tm_mon = date / 100 % 100 - 1;
  t.tm_mday = date % 100;
  t.tm_hour = hms / 10000;
  t.tm_min = hms / 100 % 100;
  t.tm_sec = hms % 100;
  t.tm_isdst = -1;
  return mktime(&t);
}

TEST(ServerClockTest, TheOffsetServesUntilThe300thSecondOrAClockSetBack) {
  FakeTimes f;
  CServerClock clock(SourcesOf(f));
  const time_t server = Local(f.date, f.time);
  EXPECT_EQ(clock.GetServerTime(FALSE), server) << "the first request synchronises";
  EXPECT_EQ(f.reads, 1);
  const struct {
    time_t advance;  // from the last synchronisation
    int reads;       // server readings so far
  } cases[] = {{299, 1}, {300, 2}, {-1, 3}};
  for (const auto& c : cases) {
    const time_t sync = clock.GetLastSync();
    f.local = sync + c.advance;
    f.time += 1;  // the server moved on by a second meanwhile
    const time_t t = clock.GetServerTime(FALSE);
    EXPECT_EQ(f.reads, c.reads) << c.advance;
    if (c.reads == 1) EXPECT_EQ(t, f.local + (server - 1000000)) << "local time + offset";
    else EXPECT_EQ(t, Local(f.date, f.time)) << "read again";
  }
  clock.GetServerTime(TRUE);
  EXPECT_EQ(f.reads, 4) << "a forced request reads";
}

TEST(ServerClockTest, WithoutAServerTimeItAnswersTheLocalTime) {
  for (const auto& bad : {std::pair<int, int>{0, 93000}, {20261219, -1}}) {
    FakeTimes f;
    f.date = bad.first;
    f.time = bad.second;
    CServerClock clock(SourcesOf(f));
    EXPECT_EQ(clock.GetServerTime(FALSE), f.local);
    EXPECT_EQ(clock.GetServerNow(), 0) << "unknown";
    f.local += 10;
    EXPECT_EQ(clock.GetServerTime(FALSE), f.local) << "still the local time";
  }
}

TEST(ServerClockTest, UntilTheServerTimeIsKnownEveryRequestAsksAndATickSetsIt) {
  FakeTimes f;
  f.date = 0;  // no data login yet: the local time is shown meanwhile
  CServerClock clock(SourcesOf(f));
  EXPECT_EQ(clock.GetServerTime(TRUE), f.local);
  f.date = 20261219;
  f.local += 5;
  EXPECT_EQ(clock.GetServerTime(FALSE), Local(f.date, f.time)) << "read again at once, not after 300 s";
  EXPECT_EQ(f.reads, 2);

  // The server's second tick sets the clock the timer shows between ticks.
  f.local += 10;
  const time_t told = clock.Tell(20261219, 93100);
  EXPECT_EQ(told, Local(20261219, 93100));
  f.local += 1;
  EXPECT_EQ(clock.GetServerTime(FALSE), told + 1);
  EXPECT_EQ(f.reads, 2) << "the tick needs no reading";
  EXPECT_EQ(clock.Tell(0, 93200), told + 1) << "a tick without a date changes nothing";
}

class IntervalDlgTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
};

TEST_F(IntervalDlgTest, ThePeriodStaysWithin3To180) {
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"2", false}, {"181", false}, {"3", true}, {"180", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CIntervalDlg dlg(nullptr, 1, 30);
    bool boxSeen = false, stillOpen = false, mode1 = false;
    dlgtest::Driver d({[&](HWND h) {
                         mode1 = ::IsDlgButtonChecked(h, 1162) == BST_CHECKED;
                         if (c.accepted) ::CheckRadioButton(h, 1161, 1162, 1161);
                         ::SetDlgItemTextA(h, 1121, c.typed);
                         ::SendMessageA(h, WM_COMMAND, IDOK, 0);
                         stillOpen = ::IsWindow(h) && ::IsWindowVisible(h);
                         if (stillOpen) ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
                       },
                       // Runs inside the refusal's box, when there is one.
                       [&](HWND h) {
                         if (::GetDlgItem(h, 1121)) return;
                         boxSeen = true;
                         ::SendMessageA(h, WM_COMMAND, IDOK, 0);
                       }});
    const INT_PTR end = dlg.DoModal();
    EXPECT_TRUE(mode1) << "mode 1 checks its button";
    EXPECT_EQ(end, c.accepted ? IDOK : IDCANCEL);
    EXPECT_EQ(stillOpen, !c.accepted);
    EXPECT_EQ(boxSeen, !c.accepted);
    if (c.accepted) {
      EXPECT_EQ(dlg.m_nPeriod, atoi(c.typed));
      EXPECT_EQ(dlg.m_nMode, 0);
    }
  }
}

TEST_F(IntervalDlgTest, ItLooksAsItShould) {
  CIntervalDlg dlg(nullptr, 0, 45);
  std::string shot;
  dlgtest::Driver d({[&](HWND h) {
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    mkdir(shots.c_str(), 0755);
    shot = shots + "/interval-dlg.png";
    EXPECT_TRUE(zwin::WriteWindowPng(h, shot.c_str()));
    char text[16] = {0};
    ::GetDlgItemTextA(h, 1121, text, sizeof(text));
    EXPECT_STREQ(text, "45");
    EXPECT_EQ(::IsDlgButtonChecked(h, 1161), BST_CHECKED);
    RECT r;
    ::GetWindowRect(::GetDlgItem(h, 1122), &r);
    EXPECT_GT(r.right - r.left, 0) << "the spin box beside the period";
    ::SendMessageA(h, WM_COMMAND, IDCANCEL, 0);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
