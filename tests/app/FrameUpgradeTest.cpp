// The frame manager's part of the data service's update notices on the
// headless display: the upgrade notice after a login refused for an upgrade
// (its text, its look and its two choices), the version popup and its link,
// and a system message's popup opening its page.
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
    m_mgr.ClosePopup();
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  bool Continued(int option) const {
    const std::string line = "CFrameMgr::UpgradeContinue(nOpt = " + std::to_string(option) + ")";
    return m_log.Text().find(line) != std::string::npos;
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  CFrameMgr m_mgr;
};

TEST_F(FrameUpgradeTest, TheUpgradeNoticeShowsItsTextAndOkGoesOnToTheUpgrade) {
  std::string text;
  int ink = 0, face = 0, other = 0;
  dlgtest::Driver d({[&](HWND h) {
                       HWND label = GetDlgItem(h, CUpgradeNoticeDlg::kIdText);
                       ASSERT_NE(label, nullptr);
                       text = dlgtest::Text(h, CUpgradeNoticeDlg::kIdText);
                       RedrawWindow(h, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, ShotPath("upgrade-notice.png").c_str()));
                       // The label draws its text in the button-text colour and leaves the dialog's face behind it.
                       RECT rc;
                       GetClientRect(label, &rc);
                       HDC dc = GetDC(label);
                       const COLORREF textColour = GetSysColor(COLOR_BTNTEXT), faceColour = GetSysColor(COLOR_BTNFACE);
                       for (int y = 0; y < rc.bottom; ++y)
                         for (int x = 0; x < rc.right; ++x) {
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
  EXPECT_GT(face, ink) << "over the dialog's face";
  EXPECT_TRUE(Continued(1));
}

TEST_F(FrameUpgradeTest, CancellingTheUpgradeNoticeLeavesTheUpgrade) {
  dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
  EXPECT_EQ(m_mgr.ShowUpgradeNotice(), IDCANCEL);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_FALSE(Continued(1));
}

TEST_F(FrameUpgradeTest, TheVersionPopupOffersTheVersionAndItsLinkContinues) {
  m_mgr.ShowPopupLogout("open");
  m_mgr.ShowVersionPopup("3.2.1.110", "up/p.zip");
  EXPECT_NE(m_log.Text().find("UpgradeInfoUpdate: Another popup is not closed"), std::string::npos);
  ASSERT_TRUE(m_mgr.IsPopupOpen());
  CNotifyPopup& popup = m_mgr.GetPopup();
  EXPECT_EQ(popup.GetFields().nKind, 1);
  EXPECT_EQ(popup.GetSubject(), zephtest::LoadText(37028) + zephtest::LoadText(37032) + "3.2.1.110");
  EXPECT_EQ(popup.GetFields().strText, zephtest::LoadText(37033) + "\r\n" + zephtest::LoadText(37036));
  EXPECT_EQ(popup.GetLinkLabel(), zephtest::LoadText(37039));
  EXPECT_TRUE(zwin::WriteWindowPng(popup.m_hWnd, ShotPath("version-popup.png").c_str()));
  const CPoint at = popup.GetLinkRect().TopLeft() + CSize(4, 6);
  popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  zephtest::PumpMessages();
  EXPECT_FALSE(m_mgr.IsPopupOpen());
  EXPECT_TRUE(Continued(1));
}

TEST_F(FrameUpgradeTest, ASystemMessagesLinkOpensItsPage) {
  // The page opens in the platform's browser (a classes hive of this test's own), which records it headless.
  zephtest::TempDir machine;
  zephtest::ScopedEnv machineDir{"ZEPH_MACHINE_DIR", machine.path()};
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  zdisplay::headless::Reset();
  {
    m_mgr.ShowSysMsgPopup("20260105090000", "https://msg.example/m/1", "01/05 09:00 first\n");
    ASSERT_TRUE(m_mgr.IsPopupOpen());
    CNotifyPopup& popup = m_mgr.GetPopup();
    EXPECT_EQ(popup.GetFields().nKind, 2);
    EXPECT_EQ(popup.GetFields().strTime, CString("20260105090000"));
    EXPECT_EQ(popup.GetSubject(), zephtest::LoadText(37029));
    const CPoint at = popup.GetLinkRect().TopLeft() + CSize(4, 6);
    popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    zephtest::PumpMessages();
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].request.uri, "https://msg.example/m/1");
    while (HWND h = FindWindowA("IEFrame", nullptr)) DestroyWindow(h);
  }
  CoUninitialize();
}

}  // namespace
