// The frame manager's part of the data service's update notices on the
// headless display: the upgrade notice after a login refused for an upgrade
// (its text, its look and its two choices).
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include <FrameMgr.h>
#include <UpgradeNoticeDlg.h>
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

class FrameUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("UPGRADETEST");
    ASSERT_TRUE(m_mgr.CreateMgr());
  }
  void TearDown() override {
    // The popup is closed first, while the manager's window still exists.
    m_mgr.CloseMessagePopup();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  // Searches everything logged since the fixture was built, so it tells whether the line was ever
  // written, not when. The closing bracket is part of the search: option 1 does not match a logged
  // 10.
  bool Continued(int option) const {
    const std::string line = "CFrameMgr::UpgradeContinue(nOpt = " + std::to_string(option) + ")";
    return m_log.Text().find(line) != std::string::npos;
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  // Declared before the manager, so the capture is running when the manager is built and outlives
  // it.
  zephtest::LogCapture m_log;
  CFrameMgr m_mgr;
};

TEST_F(FrameUpgradeTest, TheUpgradeNoticeShowsItsTextAndOkGoesOnToTheUpgrade) {
  std::string text;
  int ink = 0, face = 0, other = 0;
  // The first step only measures and leaves the dialog open; the second presses OK. A failed
  // ASSERT in the first returns from that lambda alone, so the second can still close the dialog
  // and ShowUpgradeNotice does not hang on it.
  dlgtest::Driver d({[&](HWND h) {
                       HWND label = GetDlgItem(h, CUpgradeNoticeDlg::kIdText);
                       ASSERT_NE(label, nullptr);
                       text = dlgtest::Text(h, CUpgradeNoticeDlg::kIdText);
                       // Paints what is still waiting to be drawn, so that the picture and the
                       // pixels read below show the finished dialog.
                       RedrawWindow(h, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("upgrade-notice.png").c_str()));
                       // The label draws its text in the button-text colour and leaves the dialog's face behind it.
                       RECT rc;
                       // A client rectangle starts at 0, 0, so right and bottom are also the width
                       // and height that the loops run over.
                       GetClientRect(label, &rc);
                       HDC dc = GetDC(label);
                       const COLORREF textColour = GetSysColor(COLOR_BTNTEXT), faceColour = GetSysColor(COLOR_BTNFACE);
                       for (int y = 0; y < rc.bottom; ++y)
                         for (int x = 0; x < rc.right; ++x) {
                           // Each pixel is counted once, with ink tested first. With a black text
                           // colour, (60, 60, 60) is ink and (64, 64, 64) is not; a pixel counts
                           // as face only on an exact match.
                           const COLORREF c = GetPixel(dc, x, y);
                           // Glyph edges blend with the face: near the text colour counts as ink.
                           if (std::abs(GetRValue(c) - GetRValue(textColour)) < 64 &&
                               std::abs(GetGValue(c) - GetGValue(textColour)) < 64 &&
                               std::abs(GetBValue(c) - GetBValue(textColour)) < 64)
                             ++ink;
                           else if (c == faceColour)
                             ++face;
                           else
                             ++other;
                         }
                       ReleaseDC(label, dc);
                     },
                     [](HWND h) { dlgtest::Ok(h); }});
  EXPECT_EQ(m_mgr.ShowUpgradeNotice(), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_EQ(CString(text.c_str()), zephtest::LoadText(37068));
  EXPECT_GT(ink, 20) << "the text is drawn";
  // Text covers the smaller part of its label, so more face than ink rules out a label filled with
  // the text colour.
  EXPECT_GT(face, ink) << "over the dialog's face";
  EXPECT_TRUE(Continued(1));
}

TEST_F(FrameUpgradeTest, CancellingTheUpgradeNoticeLeavesTheUpgrade) {
  dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
  EXPECT_EQ(m_mgr.ShowUpgradeNotice(), IDCANCEL);
  EXPECT_FALSE(d.TimedOut());
  // The dialog's answer alone would not show that the upgrade was left; the missing log line does.
  EXPECT_FALSE(Continued(1));
}

}  // namespace
