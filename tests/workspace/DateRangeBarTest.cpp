// The date-range bar: ranges of the period types, its layout, a display-only
// edit, and its picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <utility>

#include "DateRangeBar.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

// Checks the date arithmetic on an edit without a window, then the whole bar inside a host window.
// A range is set from a period type and its end date, and the start is worked back from that end.
// The bar passes its ranges on to its edit, so the second test reads the edit's text to see what
// the bar did. It also measures the child windows in the bar's own coordinates before painting the
// host to a picture.
TEST(DateRangeEditTest, RangesOfThePeriodTypes) {
  // Types 1 to 4 go back 1, 2, 3 and 6 months, 5 goes to 1 January, 6 goes back one year and 10
  // five. The day is cut to the length of the start month: 2024/03/31 less one month gives 02/29.
  const struct {
    int type, y, m, d;
    const char* text;
  } cases[] = {
      {1, 2024, 3, 31, "2024/02/29 - 2024/03/31"}, {1, 2023, 3, 31, "2023/02/28 - 2023/03/31"},
      {1, 2024, 1, 15, "2023/12/15 - 2024/01/15"}, {2, 2024, 2, 10, "2023/12/10 - 2024/02/10"},
      {3, 2024, 5, 31, "2024/02/29 - 2024/05/31"}, {4, 2024, 12, 31, "2024/06/30 - 2024/12/31"},
      {5, 2024, 7, 15, "2024/01/01 - 2024/07/15"}, {6, 2024, 2, 29, "2023/02/28 - 2024/02/29"},
      {10, 2025, 5, 31, "2020/05/31 - 2025/05/31"},
  };
  for (const auto& c : cases) {
    CDateRangeEdit edit;
    edit.SetRange(c.type, c.y, c.m, c.d);
    EXPECT_EQ(edit.GetRangeText(), c.text) << c.type << " " << c.y << "/" << c.m << "/" << c.d;
  }
  // A valid range goes in first, so that each refused call has something to leave unchanged.
  CDateRangeEdit edit;
  edit.SetRange(1, 2024, 3, 31);
  for (const auto& bad : {std::array<int, 4>{1, 2024, 13, 1}, {1, 2024, 3, 0}, {11, 2024, 3, 1}, {0, 2024, 3, 1}}) {
    edit.SetRange(bad[0], bad[1], bad[2], bad[3]);
    EXPECT_EQ(edit.GetRangeText(), "2024/02/29 - 2024/03/31") << "left as it was";
  }
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 and 3200 divide by 400.
  for (const auto& leap : {std::pair<int, BOOL>{2000, TRUE}, {1900, FALSE}, {2024, TRUE}, {2023, FALSE}, {3200, TRUE}})
    EXPECT_EQ(CDateRangeEdit::IsLeapYear(leap.first), leap.second) << leap.first;
  char text[128];
  // Years are padded to four digits but never cut, so 7 becomes 0007 and 12345 keeps all five.
  FormatDateRange(7, 1, 2, 12345, 12, 31, text);
  EXPECT_STREQ(text, "0007/01/02 - 12345/12/31");
}

TEST(DateRangeBarTest, LaysOutAButtonALabelAndADisplayOnlyEdit) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE oldRes = AfxGetResourceHandle();
  AfxSetResourceHandle(zephtest::RegionLibrary());
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, NULL, "host", WS_POPUP | WS_VISIBLE, 0, 0, 420, 24, NULL, NULL));
  CDateRangeBar bar;
  ASSERT_TRUE(bar.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 24), &host, 5));
  bar.SetRange(4, 2024, 12, 31);
  CString text;
  bar.GetEdit().GetWindowText(text);
  EXPECT_EQ(text, "2024/06/30 - 2024/12/31");
  bar.GetEdit().SendMessage(WM_CHAR, 'x', 0);
  bar.GetEdit().GetWindowText(text);
  EXPECT_EQ(text, "2024/06/30 - 2024/12/31") << "typing is swallowed";

  CRect rc;
  bar.GetEdit().GetWindowRect(&rc);
  bar.ScreenToClient(&rc);
  // The bar is 420 by 24, which leaves a margin of 4 at the right and 2 above and below.
  EXPECT_EQ(rc.right, 420 - 4);
  EXPECT_EQ(rc.top, 2);
  EXPECT_EQ(rc.bottom, 22);
  // The button ends at 20, and a gap of 4 puts the label at 24.
  EXPECT_EQ(bar.GetLabelRect().left, 24);
  CWnd* button = bar.GetDlgItem(CDateRangeBar::IDC_MENU_BUTTON);
  ASSERT_NE(button, nullptr);
  button->GetWindowRect(&rc);
  bar.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(4, 2, 20, 18));

  bar.SetRangeFromTimes(CTime(2025, 1, 2, 0, 0, 0), CTime(2025, 3, 4, 0, 0, 0));
  bar.GetEdit().GetWindowText(text);
  EXPECT_EQ(text, "2025/01/02 - 2025/03/04");
  EXPECT_EQ(bar.GetEdit().m_nStartMonth, 1);
  EXPECT_EQ(bar.GetEdit().m_nEndDay, 4);
  // Forces any pending paint now, before the picture is taken.
  host.UpdateWindow();
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the folder may already exist from an earlier run.
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(host.m_hWnd, (shots + "/date-range-bar.png").c_str()));
  bar.DestroyWindow();
  host.DestroyWindow();
  AfxSetResourceHandle(oldRes);
}
