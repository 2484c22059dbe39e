// Writes a headless screenshot of the common controls in their main states to the build tree
// (shots/common-controls.png), the reference for how they look.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/PaintHooks.h>

#include <string>
#include <sys/stat.h>

#include "CommonControlsFixture.h"
#include "MessagePump.h"

namespace {

using zephtest::PumpMessages;

// Builds one parent window with nine child controls, puts each into a chosen state through window
// messages and saves the painted parent as a PNG. The headless backend has to be selected before
// the first window is created, and the parent must be shown, updated and its messages pumped
// before the picture is taken. The checks cover the backend, the writing and the file's existence;
// no pixel is compared, so a changed look still passes here.
TEST(LookShot, CommonControls) {
  ASSERT_TRUE(zdisplay::Select("headless"));
  cctest::Parent p;
  SetWindowPos(p.hwnd, nullptr, 40, 40, 420, 260, SWP_NOZORDER);
  HWND tab = p.Child(WC_TABCONTROL, 0, 10, 10, 240, 120, 1);
  const char* names[] = {"報價", "委託", "帳務查詢"};
  for (int i = 0; i < 3; ++i) {
    TCITEMA ti{};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<char*>(names[i]);
    SendMessageA(tab, TCM_INSERTITEM, WPARAM(i), reinterpret_cast<LPARAM>(&ti));
  }
  SendMessageA(tab, TCM_SETCURSEL, 1, 0);
  HWND bar = p.Child(PROGRESS_CLASS, 0, 10, 140, 240, 16, 2);
  SendMessageA(bar, PBM_SETPOS, 60, 0);
  HWND track = p.Child(TRACKBAR_CLASS, TBS_AUTOTICKS, 10, 165, 240, 32, 3);
  SendMessageA(track, TBM_SETTICFREQ, 10, 0);
  // The trackbar takes the position in lParam, with TRUE in wParam asking for a redraw; the
  // progress bar above takes its position in wParam.
  SendMessageA(track, TBM_SETPOS, TRUE, 30);
  p.Child(UPDOWN_CLASS, 0, 270, 10, 18, 24, 4);
  p.Child(UPDOWN_CLASS, UDS_HORZ, 300, 10, 36, 18, 5);
  HWND hdr = p.Child(WC_HEADER, HDS_BUTTONS, 10, 205, 300, 24, 6);
  const char* cols[] = {"代碼", "名稱", "成交價"};
  for (int i = 0; i < 3; ++i) {
    HDITEMA it{};
    it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    it.pszText = const_cast<char*>(cols[i]);
    it.cxy = 80;
    it.fmt = HDF_STRING | (i == 2 ? HDF_RIGHT | HDF_SORTDOWN : HDF_LEFT);
    SendMessageA(hdr, HDM_INSERTITEM, WPARAM(i), reinterpret_cast<LPARAM>(&it));
  }
  // The calendar ends at x = 350 + 260 = 610, beyond the first width of 420.
  SetWindowPos(p.hwnd, nullptr, 40, 40, 620, 260, SWP_NOZORDER);
  HWND cal = p.Child(MONTHCAL_CLASS, MCS_WEEKNUMBERS, 350, 40, 260, 200, 7);
  // The third value is the day of the week, so 19 is the day of the month.
  SYSTEMTIME day{2026, 12, 0, 19, 0, 0, 0, 0};
  SendMessageA(cal, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&day));
  day.wDay = 10;
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  HWND date = p.Child(DATETIMEPICK_CLASS, DTS_SHOWNONE, 10, 232, 150, 22, 8);
  // Both pickers get the same moment; the time picker needs the hour and minute.
  day.wHour = 9;
  day.wMinute = 30;
  SendMessageA(date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  HWND time = p.Child(DATETIMEPICK_CLASS, DTS_TIMEFORMAT | DTS_UPDOWN, 170, 232, 150, 22, 9);
  SendMessageA(time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
  ShowWindow(p.hwnd, SW_SHOWNOACTIVATE);
  SetFocus(time);
  UpdateWindow(p.hwnd);
  PumpMessages();
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  // The result is ignored because the directory may remain from an earlier run; any other failure
  // shows when the PNG is written.
  mkdir(dir.c_str(), 0755);
  std::string path = dir + "/common-controls.png";
  EXPECT_TRUE(zwin::WriteWindowPng(p.hwnd, path.c_str()));
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0);
}

}  // namespace
