// Many scheduled history downloads set at once: the chosen window fitted
// into each group's default window, the listed groups (named exchanges
// only) and their check buttons, OK switching the checked groups on and the
// others off, and a window whose start is not before its end refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <memory>

#include "AppRegistryManager.h"
#include "DialogDriver.h"
#include "HistBatchSchDlg.h"
#include "HistDialogEnv.h"
#include "HistSchGroup.h"

namespace {

// Turns hhmm into a local time on today's date, so 2330 splits into hour 23 and minute 30. An
// offset in days may run past the end of the month, because mktime carries it into the next one.
time_t Today(int hm, int days = 0) {
  const time_t now = time(nullptr);
  tm x{};
  localtime_r(&now, &x);
  x.tm_mday += days;
  x.tm_hour = hm / 100;
  x.tm_min = hm % 100;
  x.tm_sec = 0;
  // The flag from localtime_r describes the present moment; -1 makes mktime work out daylight
  // saving for the requested time, which could otherwise come out an hour off.
  x.tm_isdst = -1;
  return mktime(&x);
}

// The fitted window runs from the later start to the earlier end. For 2200 to 2900 in 2300 to 600,
// the start becomes 23:00 and the end stays at 29:00, which is 05:00 the next day.
TEST(HistBatchFitWindow, TheChosenWindowIsFittedIntoTheDefaultOne) {
  const struct {
    int s, e;  // the chosen window, hhmm, the end past midnight plus 2400
    int dStart, dEnd;
    const char* fitted;
  } cases[] = {
      {2300, 3000, 2300, 600, "23:00-06:00"},  // the dialog's own defaults
      {2200, 2900, 2300, 600, "23:00-05:00"},
      {2200, 2900, 2100, 400, "22:00-04:00"},
      {1000, 3300, 900, 1700, "10:00-17:00"},  // 10:00 to 09:00 the next day
      {1500, 1600, 1400, 1800, "15:00-16:00"},
      {2300, 3000, 1500, 1700, "15:00-17:00"},  // no overlap: the default, not 23:00 to 17:00 the next day
  };
  for (const auto& c : cases) {
    const time_t start = Today(c.dStart);
    time_t end = Today(c.dEnd);
    // An end that is earlier on the clock belongs to the next day: 2300 to 600 gives -61200
    // seconds, and adding a day makes it the 25200 of a seven-hour window.
    if (end < start) end += 86400;
    EXPECT_STREQ(CHistBatchSchDlg::FitWindow(c.s, c.e, start, static_cast<int>(end - start)), c.fitted)
        << c.s << "-" << c.e << " in " << c.dStart << "-" << c.dEnd;
  }
}

// Builds an exchange, type and group tree owned by m_map through unique_ptrs. The raw group and
// parent pointers stay valid because moving a unique_ptr leaves its object where it is.
class HistBatchSchDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto tw = std::make_unique<CHistExch>();
    tw->m_nID = 1;
    tw->m_strName = "TW";
    auto type = std::make_unique<CHistSymType>();
    type->m_nID = 2;
    type->m_strName = "stocks";
    type->m_pParent = tw.get();
    m_night = AddGroup(*type, 3, "night", 2300, 7 * 3600, 0);
    m_evening = AddGroup(*type, 6, "evening", 2100, 7 * 3600, 1);
    // Night starts switched on without being a default group, while evening is the reverse, so the
    // initial checks and those after the default button differ.
    m_night->LoadPolicy(1);
    tw->m_types[2] = std::move(type);
    m_map.m_exchanges[1] = std::move(tw);
    // This exchange gets no m_strName, which keeps its group out of the list even though that
    // group is marked as default.
    auto unnamed = std::make_unique<CHistExch>();
    unnamed->m_nID = 2;
    unnamed->m_nOrder = 1;
    auto futures = std::make_unique<CHistSymType>();
    futures->m_nID = 6;
    futures->m_pParent = unnamed.get();
    m_hidden = AddGroup(*futures, 1, "day", 1500, 7200, 1);
    unnamed->m_types[6] = std::move(futures);
    m_map.m_exchanges[2] = std::move(unnamed);
  }
  // The returned pointer is taken before the group moves into the type's map, which owns it from
  // then on.
  static CHistSchGroup* AddGroup(CHistSymType& type, int id, const char* name, int hm, int duration, int def) {
    auto group = std::make_unique<CHistSchGroup>();
    group->m_nID = group->m_nOrder = id;
    group->m_strName = name;
    group->m_nDefault = def;
    group->m_pParent = &type;
    group->m_tDefaultStart = Today(hm);
    group->m_nDefaultDuration = duration;
    group->LoadWindow(Today(hm), duration);
    CHistSchGroup* p = group.get();
    type.m_groups[static_cast<WORD>(id)] = std::move(group);
    return p;
  }
  static void SetTime(HWND dlg, int id, int hm) {
    SYSTEMTIME st{};
    // The current date fills the remaining fields, since the control needs a complete SYSTEMTIME
    // and not just an hour and minute.
    GetLocalTime(&st);
    st.wHour = static_cast<WORD>(hm / 100);
    st.wMinute = static_cast<WORD>(hm % 100);
    SendDlgItemMessageA(dlg, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
  static std::vector<int> Checks(HWND dlg) {
    // Only a permanent CWnd can really be the dialog's CCheckListBox; a temporary wrapper would
    // make the cast invalid. If none is found, the result is an empty vector.
    auto* list = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(dlg, CHistBatchSchDlg::kIdList)));
    std::vector<int> checks;
    for (int i = 0; list && i < list->GetCount(); i++) checks.push_back(list->GetCheck(i));
    return checks;
  }

  zephtest::HistDialogEnv m_env;
  CHistExchMap m_map;
  CHistSchGroup* m_night = nullptr;
  CHistSchGroup* m_evening = nullptr;
  CHistSchGroup* m_hidden = nullptr;
};

TEST_F(HistBatchSchDlgTest, OkSwitchesTheCheckedGroupsOnInTheFittedWindowAndTheOthersOff) {
  std::vector<std::string> rows;
  std::vector<std::vector<int>> checks;
  // The steps are handed over before DoModal, which does not return until the dialog closes.
  dlgtest::Driver d({[&](HWND h) {
    for (int i = 0; i < dlgtest::Rows(h, CHistBatchSchDlg::kIdList); i++)
      rows.push_back(dlgtest::Row(h, CHistBatchSchDlg::kIdList, i));
    checks.push_back(Checks(h));
    dlgtest::Click(h, CHistBatchSchDlg::kIdDefault);
    checks.push_back(Checks(h));
    dlgtest::Click(h, CHistBatchSchDlg::kIdNone);
    checks.push_back(Checks(h));
    dlgtest::Click(h, CHistBatchSchDlg::kIdAll);
    checks.push_back(Checks(h));
    // 22:00 to 05:00 crosses midnight and is cut differently per group: night cannot start before
    // 23:00, and evening ends at 04:00, seven hours after 21:00.
    SetTime(h, CHistBatchSchDlg::kIdStart, 2200);
    SetTime(h, CHistBatchSchDlg::kIdEnd, 500);
    dlgtest::Ok(h);
  }});
  CHistBatchSchDlg dlg(&m_map);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{"TW stocks night", "TW stocks evening"}))
      << "by order; the exchange without a name is left out";
  // The snapshots are, in order, the opening state, then after the default, none and all buttons.
  EXPECT_EQ(checks, (std::vector<std::vector<int>>{{1, 0}, {0, 1}, {0, 0}, {1, 1}}));
  time_t start = 0;
  int duration = 0;
  ASSERT_TRUE(m_night->ParseWindow("23:00-05:00", start, duration));
  EXPECT_EQ(m_night->GetNextRun(), start);
  EXPECT_EQ(m_night->GetDuration(), 6 * 3600);
  ASSERT_TRUE(m_evening->ParseWindow("22:00-04:00", start, duration));
  EXPECT_EQ(m_evening->GetNextRun(), start);
  EXPECT_EQ(m_evening->GetPolicy(), 1);
  EXPECT_EQ(m_hidden->GetPolicy(), 0);
  EXPECT_EQ(m_hidden->GetNextRun(), Today(1500)) << "not listed, not changed";
  CAppRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  // The key joins the exchange, type and group ids. The fallback 9 is neither policy value, so a
  // missing entry cannot pass for a stored one.
  EXPECT_EQ(reg.GetProfileInt("HistPolicy", "1,2,6", 9), 1u) << "the choice outlives a reload";
  EXPECT_STREQ(reg.GetProfileString("HistSchTime", "1,2,3", ""), "23:00-05:00");

  // Unchecked groups are switched off.
  dlgtest::Driver off({[&](HWND h) {
    dlgtest::Click(h, CHistBatchSchDlg::kIdNone);
    dlgtest::Ok(h);
  }});
  CHistBatchSchDlg again(&m_map);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(m_night->GetPolicy(), 0);
  EXPECT_EQ(reg.GetProfileInt("HistPolicy", "1,2,3", 9), 0u);
}

TEST_F(HistBatchSchDlgTest, AWindowThatDoesNotStartBeforeItEndsIsRefused) {
  dlgtest::Driver d({[&](HWND h) {
                       // Clearing the checks first makes the refusal visible: had OK been
                       // accepted, night would have been switched off.
                       dlgtest::Click(h, CHistBatchSchDlg::kIdNone);
                       SetTime(h, CHistBatchSchDlg::kIdStart, 1000);
                       // Equal times are refused, whereas an end earlier on the clock, as in the
                       // test above, counts as the next day.
                       SetTime(h, CHistBatchSchDlg::kIdEnd, 1000);
                       dlgtest::Ok(h);
                     },
                     [&](HWND h) { dlgtest::Ok(h); },  // the message box; the dialog stays
                     [&](HWND h) { dlgtest::Cancel(h); }});
  CHistBatchSchDlg dlg(&m_map);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(m_night->GetPolicy(), 1) << "nothing changed";
  // No driver step is supplied here, so DoModal has to return on its own when the map is null.
  CHistBatchSchDlg none(nullptr);
  EXPECT_EQ(none.DoModal(), IDCANCEL) << "no schedule: nothing to show";
}

}  // namespace
