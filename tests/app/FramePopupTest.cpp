// The frame manager's notices for the service managers: the logout popup, an
// instant message's popup and its link, the quote warning popup, the
// off-line notice and a main frame's warning strip. Painted headless.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "FrameMgr.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "MgrKorr.h"
#include "NoticeWnd.h"
#include "NotifyPopup.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "TradeUtil.h"
#include "zwin/PaintHooks.h"
#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>

namespace {

// Pixels of the colour inside the rectangle of the window's painting.
int CountColour(CNotifyPopup& popup, const CRect& r, COLORREF colour, int tolerance = 0) {
  HDC screen = ::GetDC(NULL);
  CDC mem;
  mem.Attach(::CreateCompatibleDC(screen));
  CBitmap bmp;
  bmp.Attach(::CreateCompatibleBitmap(screen, 300, 170));
  ::ReleaseDC(NULL, screen);
  CBitmap* old = mem.SelectObject(&bmp);
  popup.Paint(mem);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = mem.GetPixel(x, y);
      if (std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
          std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
          std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance)
        ++n;
    }
  mem.SelectObject(old);
  return n;
}

std::string ShotPath(const char* name) {
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  return dir + "/" + name;
}

class FramePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_mgr.CreateMgr());
    // The message page opens in the platform's browser, which records it headless.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
    zdisplay::headless::Reset();
  }
  void TearDown() override {
    m_mgr.ClosePopup();
    while (HWND h = FindWindowA("IEFrame", nullptr)) DestroyWindow(h);
    CoUninitialize();
  }
  zephtest::TempDir m_machine;  // a classes hive of this test's own
  zephtest::ScopedEnv m_machineDir{"ZEPH_MACHINE_DIR", m_machine.path()};
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  CFrameMgr m_mgr;
};

TEST_F(FramePopupTest, TheLogoutPopupShowsItsTextAndLinkAndReplacesAnOpenOne) {
  EXPECT_EQ(m_mgr.ShowPopupLogout("此帳號已在其他電腦登入。"), 1);
  ASSERT_TRUE(m_mgr.IsPopupOpen());
  CNotifyPopup& popup = m_mgr.GetPopup();
  EXPECT_EQ(popup.GetFields().nKind, 3);
  EXPECT_EQ(popup.GetFields().nCommand, 6540u);
  EXPECT_EQ(popup.GetLinkLabel(), zephtest::LoadText(37067));
  EXPECT_EQ(popup.GetSubject(), zephtest::LoadText(37030));
  CRect client;
  popup.GetClientRect(&client);
  EXPECT_EQ(client.Width(), CNotifyPopup::kWidth - 2);
  EXPECT_EQ(client.Height(), 170 - 2);
  // The message on its pale box, the link in the title blue, left of where other kinds put it.
  const CRect text = popup.GetTextRect();
  EXPECT_GT(CountColour(popup, text, RGB(250, 250, 190)), text.Width() * text.Height() / 2);
  EXPECT_GT(CountColour(popup, CRect(text.left, text.top, text.right, text.top + 24), RGB(0, 0, 0), 60), 20)
      << "the text is drawn";
  EXPECT_EQ(popup.GetLinkRect().left, 112 - 38);
  EXPECT_GT(CountColour(popup, popup.GetLinkRect(), RGB(0, 61, 178), 40), 20);
  EXPECT_GT(CountColour(popup, popup.GetCloseRect(), RGB(96, 96, 96), 40), 8) << "the close mark";
  EXPECT_TRUE(zwin::WriteWindowPng(popup.m_hWnd, ShotPath("logout-popup.png").c_str()));

  EXPECT_EQ(m_mgr.ShowPopupLogout("second"), 1);
  EXPECT_NE(m_log.Text().find("ShowPopupLogout: Another popup is not closed"), std::string::npos);
  EXPECT_EQ(m_mgr.GetPopup().GetFields().strText, CString("second"));
  // The close mark closes it.
  const CRect close = m_mgr.GetPopup().GetCloseRect();
  m_mgr.GetPopup().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
  EXPECT_FALSE(m_mgr.IsPopupOpen());
}

TEST_F(FramePopupTest, AnInstantMessagesLinkOpensTheAddressAfterItsSourceAndDate) {
  CPopupFields& f = m_mgr.GetPopupFields();
  f = CPopupFields();
  f.strText = "系統將於今晚 22:00 維護，\r\n請提前登出。";
  f.strTitle = "系統公告";
  f.strLinkText = "NEWS,20261219-110000,https://elsewhere.example/a,b";
  f.nStyle = 2;
  f.nCommand = 6541;
  ASSERT_TRUE(m_mgr.ShowMessagePopup());
  CNotifyPopup& popup = m_mgr.GetPopup();
  EXPECT_EQ(popup.GetSubject(), CString("系統公告"));
  EXPECT_EQ(popup.GetLinkLabel(), zephtest::LoadText(37065)) << "the link text is data, not a label";
  EXPECT_TRUE(zwin::WriteWindowPng(popup.m_hWnd, ShotPath("message-popup.png").c_str()));

  const CPoint at = popup.GetLinkRect().TopLeft() + CSize(4, 6);
  popup.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_FALSE(m_mgr.IsPopupOpen());
  zephtest::PumpMessages();
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].request.uri, "https://elsewhere.example/a,b");
  // No data manager here: no header lines; an address of another host never gets them anyway.
  EXPECT_TRUE(loads[0].request.headers.empty());
  EXPECT_NE(FindWindowA("IEFrame", zephtest::LoadText(37093)), nullptr) << "the browser window has the message title";
}

TEST_F(FramePopupTest, TheWarningPopupReadsTheThreeFields) {
  m_mgr.SetWarningFields("2", "0", "1");
  m_mgr.ShowWarningPopup();
  ASSERT_TRUE(m_mgr.IsPopupOpen());
  EXPECT_EQ(m_mgr.GetPopup().GetFields().strText, zephtest::LoadText(64967) + zephtest::LoadText(64990));
  EXPECT_FALSE(m_mgr.GetPopup().HasLink());
  CRect client;
  m_mgr.GetPopup().GetClientRect(&client);
  EXPECT_EQ(client.Height(), 130 - 2);
  EXPECT_TRUE(zwin::WriteWindowPng(m_mgr.GetPopup().m_hWnd, ShotPath("warning-popup.png").c_str()));
  m_mgr.SetWarningFields("4", "3", "0");
  m_mgr.ShowWarningPopupEx();
  EXPECT_EQ(m_mgr.GetPopup().GetFields().strText, zephtest::LoadText(64969) + zephtest::LoadText(64991));
  m_mgr.SetWarningFields("9", "0", "1");
  m_mgr.ShowWarningPopup();
  EXPECT_EQ(m_mgr.GetPopup().GetFields().strText, zephtest::LoadText(64960));
}

TEST_F(FramePopupTest, TheOfflineNoticeShowsTheLogoutPopup) {
  m_mgr.SendMessage(WM_KORR_OFFLINE, 0, 0);
  ASSERT_TRUE(m_mgr.IsPopupOpen());
  EXPECT_EQ(m_mgr.GetPopup().GetFields().nKind, 3);
  EXPECT_EQ(m_mgr.GetPopup().GetFields().strText, zephtest::LoadText(37224));
  EXPECT_NE(m_log.Text().find("Do Offline logout"), std::string::npos);
}

TEST_F(FramePopupTest, TheNoticeStripShowsAWarningInForceUntilItIsLifted) {
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), NULL, 0));
  CNoticeWnd notice;
  ASSERT_TRUE(notice.Create(&frame));
  EXPECT_FALSE(notice.IsWindowVisible());
  notice.SetWarning(3, 1);
  frame.ShowWindow(SW_SHOWNA);
  EXPECT_TRUE(notice.IsWindowVisible());
  EXPECT_EQ(notice.GetText(), zephtest::LoadText(64968));
  CRect r, client;
  notice.GetWindowRect(&r);
  frame.ScreenToClient(&r);
  frame.GetClientRect(&client);
  EXPECT_EQ(r.right, client.right - 4) << "in the top-right corner";
  EXPECT_EQ(r.top, 4);
  notice.SetWarning(2, 0);
  EXPECT_TRUE(notice.IsWindowVisible()) << "lifting another type leaves it";
  notice.SetWarning(3, 0);
  EXPECT_FALSE(notice.IsWindowVisible());
  frame.DestroyWindow();
}

}  // namespace
