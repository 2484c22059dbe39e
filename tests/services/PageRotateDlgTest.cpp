// The rotation dialog on the headless display: the period shown, OK turning
// rotation on with the typed period or off with the box cleared, a period out
// of range refused in place, Cancel leaving both values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include "DialogDriver.h"
#include "PageRotateDlg.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

namespace {

// These tests run the page rotation dialog modally on the headless display and compare its two
// public values with what was typed or clicked. The constructor takes the rotate flag and the
// period, a Driver queues steps that act on the open window, and DoModal returns once a step has
// closed it. The Driver is therefore built before DoModal is called, and the steps write to locals
// that are checked afterwards.
class PageRotateDlgTest : public ::testing::Test {
 protected:
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope res;
};

TEST_F(PageRotateDlgTest, OkTurnsRotationOnWithTheTypedPeriod) {
  CPageRotateDlg dlg(NULL, FALSE, 5);
  std::string shown;
  dlgtest::Driver d({[&](HWND h) {
                       shown = dlgtest::Text(h, CPageRotateDlg::kIdPeriod);
                       const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       // The result is ignored because the folder may be left from an earlier run;
                       // a real failure shows up in the write below.
                       mkdir(shots.c_str(), 0755);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/page-rotate.png").c_str()));
                     },
                     [&](HWND h) { dlgtest::Type(h, CPageRotateDlg::kIdPeriod, "12"); },
                     [&](HWND h) { dlgtest::Ok(h); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "5");
  EXPECT_TRUE(dlg.m_bRotate);
  EXPECT_EQ(dlg.m_nPeriod, 12);
}

TEST_F(PageRotateDlgTest, ClearingTheBoxStopsTheRotationWithThePeriodKept) {
  CPageRotateDlg dlg(NULL, TRUE, 9);
  bool checked = false;
  dlgtest::Driver d({[&](HWND h) {
                       checked = IsDlgButtonChecked(h, CPageRotateDlg::kIdRotate) == BST_CHECKED;
                       CheckDlgButton(h, CPageRotateDlg::kIdRotate, BST_UNCHECKED);
                     },
                     [&](HWND h) { dlgtest::Ok(h); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(dlg.m_bRotate);
  EXPECT_EQ(dlg.m_nPeriod, 9);
}

TEST_F(PageRotateDlgTest, APeriodOutOfRangeIsRefusedAndCancelKeepsTheValues) {
  // A refused OK also corrects the edit: 0 becomes 1, 5000 becomes 3600, and an empty box gets
  // back the 7 the dialog was made with.
  struct Case {
    const char* typed;
    const char* after;  // the edit after OK refused it
  } cases[] = {{"0", "1"}, {"5000", "3600"}, {"", "7"}};
  for (const Case& c : cases) {
    CPageRotateDlg dlg(NULL, FALSE, 7);
    std::string after;
    bool open = false;
    dlgtest::Driver d({[&](HWND h) { dlgtest::Type(h, CPageRotateDlg::kIdPeriod, c.typed); },
                       [&](HWND h) { dlgtest::Ok(h); },
                       [&](HWND h) {
                         // The window still exists after OK, so the refusal did not end the
                         // dialog. The Cancel below is what lets DoModal return.
                         open = IsWindow(h);
                         after = dlgtest::Text(h, CPageRotateDlg::kIdPeriod);
                         dlgtest::Cancel(h);
                       }});
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << c.typed;
    EXPECT_TRUE(open) << c.typed;
    EXPECT_EQ(after, c.after) << c.typed;
    EXPECT_FALSE(dlg.m_bRotate) << c.typed;
    EXPECT_EQ(dlg.m_nPeriod, 7) << c.typed;
  }
}

}  // namespace
