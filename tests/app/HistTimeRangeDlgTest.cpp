// The time window of a scheduled history download: the allowed window's
// rule (also past midnight), a dialog without a task cancelling, and OK
// storing the window (with the registry's text) while the on/off state stays
// unless the dialog was opened to turn the schedule on.
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>

#include "AppRegistryManager.h"
#include "AppRegistryNames.h"
#include "DialogDriver.h"
#include "HistSchGroup.h"
#include "HistTimeRangeDlg.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zephApp.h"

namespace {

TEST(HistTimeRangeCheck, TheChosenWindowMustLieInsideTheAllowedOne) {
  struct Case {
    int w, e, s, t;
    BOOL ok;
    int s2, t2;
  } cases[] = {
      {830, 1345, 900, 1330, TRUE, 900, 1330},   {830, 1345, 800, 900, FALSE, 0, 0},
      {830, 1345, 1300, 1400, FALSE, 0, 0},      {830, 1345, 1000, 900, FALSE, 0, 0},
      {2200, 200, 2300, 130, TRUE, 2300, 2530},  // past midnight: 01:30 counts as 25:30
      {2200, 200, 2100, 2300, FALSE, 0, 0},      {2200, 200, 130, 2300, FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    int s = c.s, t = c.t;
    EXPECT_EQ(CHistTimeRangeDlg::CheckRange(c.w, c.e, s, t), c.ok) << c.w << "-" << c.e << " " << c.s << "-" << c.t;
    if (c.ok) {
      EXPECT_EQ(s, c.s2);
      EXPECT_EQ(t, c.t2);
    }
  }
}

time_t Today(int h, int m) {
  const time_t now = time(nullptr);
  tm x{};
  localtime_r(&now, &x);
  x.tm_hour = h;
  x.tm_min = m;
  x.tm_sec = 0;
  x.tm_isdst = -1;
  return mktime(&x);
}

class HistTimeRangeDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exch.m_nID = 1;
    type.m_nID = 2;
    type.m_pParent = &exch;
    group.m_nID = 3;
    group.m_strName = "day";
    group.m_pParent = &type;
    group.m_tDefaultStart = Today(0, 0);  // allowed all day: the chosen window stays today or later
    group.m_nDefaultDuration = 23 * 3600 + 59 * 60;
    group.SetWindow(Today(8, 30), 3600);
  }
  static void SetTime(HWND dlg, int id, int h, int m) {
    SYSTEMTIME st{};
    GetSystemTime(&st);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(m);
    SendDlgItemMessageA(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CzephApp m_app;
  zephtest::AppRegistryNames m_names{m_app};
  zephtest::TempDir dir;
  zephtest::ScopedEnv user{"ZEPH_CONFIG_DIR", dir.file("user")};
  zephtest::ScopedEnv machine{"ZEPH_MACHINE_DIR", dir.file("machine")};
  CHistExch exch;
  CHistSymType type;
  CHistSchGroup group;
};

TEST_F(HistTimeRangeDlgTest, ADialogWithoutATaskCancels) {
  CHistTimeRangeDlg dlg(nullptr, 1);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(HistTimeRangeDlgTest, OkStoresTheWindowAndTurnsTheScheduleOnOnlyWhenAsked) {
  for (int enable : {0, 1}) {
    SCOPED_TRACE(enable);
    group.SetPolicy(0);
    std::string title;
    dlgtest::Driver d({[&](HWND h) {
      title = dlgtest::Text(h, CHistTimeRangeDlg::kIdTitle);
      SetTime(h, CHistTimeRangeDlg::kIdStart, 23, 0);
      SetTime(h, CHistTimeRangeDlg::kIdEnd, 23, 30);
      dlgtest::Ok(h);
    }});
    CHistTimeRangeDlg dlg(&group, enable);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, "1 2\nday") << "names, or numbers for the empty ones";
    EXPECT_EQ(group.GetPolicy(), enable);
    time_t expected = 0;  // today's 23:00, or tomorrow's once today's window has ended
    int duration = 0;
    ASSERT_TRUE(group.ParseWindow("23:00-23:30", expected, duration));
    EXPECT_EQ(group.GetNextRun(), expected);
    EXPECT_EQ(group.GetDuration(), 1800);
    CAppRegistryManager reader(HKEY_CURRENT_USER, KEY_READ);
    EXPECT_STREQ(reader.GetProfileString("HistSchTime", "1,2,3", ""), "23:00-23:30");
    EXPECT_EQ(reader.GetProfileInt("HistPolicy", "1,2,3", 9), static_cast<UINT>(enable));
  }
  // A start after the end is refused (37121) and the dialog stays open until cancelled.
  dlgtest::Driver d({[&](HWND h) {
                       SetTime(h, CHistTimeRangeDlg::kIdStart, 23, 30);
                       SetTime(h, CHistTimeRangeDlg::kIdEnd, 23, 0);
                       dlgtest::Ok(h);
                     },
                     [&](HWND h) { dlgtest::Ok(h); },  // the message box
                     [&](HWND h) { dlgtest::Cancel(h); }});
  CHistTimeRangeDlg dlg(&group, 1);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  time_t expected = 0;
  int duration = 0;
  ASSERT_TRUE(group.ParseWindow("23:00-23:30", expected, duration));
  EXPECT_EQ(group.GetNextRun(), expected) << "nothing stored";
}

}  // namespace
