// The connection settings dialog run modally on the headless display through
// the callers' sequence: the real-time mode and its HTTP option, the proxy
// values carried through unchanged, what reaches the profile and the registry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <ConnSettingsDlg.h>
#include <MgrKorr.h>
#include <StoredSecret.h>
#include <StringUtil.h>
#include <zwin/PaintHooks.h>

#include <string>

#include "DialogDriver.h"
#include "RegionLibrary.h"
#include "TempDir.h"

namespace {

using zephtest::RegionLibrary;

// Runs each test with the region library's resources, a registry root of its own and a visible
// owner window. The profile and the services are shared by the whole program, so TearDown puts
// them back for the tests that follow.
class ConnSettingsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    // The process id in the name keeps test programs running at the same time out of each other's
    // keys. The delete below clears what an earlier process with the same id may have left.
    root = "Software\\ZephTest\\ConnSettings" + std::to_string(getpid());
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
    MgrKorrServices s;
    // The lambda holds this fixture's pointer, so TearDown must replace the services before the
    // fixture is destroyed.
    s.registryRoot = [this] { return CString(root.c_str()); };
    CMgrKorr::SetServices(s);
    ASSERT_TRUE(owner.CreateEx(0, NULL, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
  }
  void TearDown() override {
    owner.DestroyWindow();
    CMgrKorr::SetServices(MgrKorrServices());
    RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str());
    g_UserProfile.SetProxy(CProxyInfo());
    g_UserProfile.SetHttpMode(0);
    AfxSetResourceHandle(oldRes);
  }
  static bool Checked(HWND h, int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; }
  // The dialog on top: the option dialog while it runs over the settings dialog.
  static HWND Top(HWND h) { return GetWindow(h, GW_ENABLEDPOPUP); }
  // A full set of manual proxy values with a login, none of which the dialog may alter. m_nAutoRT
  // 0 selects the HTTP choice, control 1164.
  static CProxyInfo Sample() {
    CProxyInfo p;
    p.m_nAutoProxy = 0;
    p.m_strProxyIP = "proxy.local";
    p.m_nProxyPort = 3128;
    p.m_nAuthProxy = 1;
    p.m_strAuthID = "alice";
    p.m_strAuthPwd = "s3cret";
    p.m_nAutoRT = 0;
    p.m_nNonAutoRTOption = 0;
    return p;
  }

  // Members are constructed before SetUp runs, so the display is already chosen when the owner
  // window is created. It is also declared before owner and therefore outlives it.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE oldRes = NULL;
  std::string root;
  CWnd owner;
};

TEST_F(ConnSettingsDlgTest, HttpModeOpensCheckedAndOkKeepsEverything) {
  g_UserProfile.SetProxy(Sample());
  g_UserProfile.SetHttpMode(0);  // set again by the dialog's OK
  // The starting values are the opposite of what is expected, so the checks fail if the driver's
  // step never runs.
  bool http = false, automatic = true;
  int onHttp = 0, onAuto = 0;
  // The driver has to exist before the modal call, which does not return until a step closes the
  // dialog.
  dlgtest::Driver d({[&](HWND h) {
                       http = Checked(h, 1164);
                       automatic = Checked(h, 1163);
                       // Paints the pending area at once; the pixels read below would otherwise be
                       // those from before the painting.
                       UpdateWindow(h);
                       // The check dot: more dark pixels in the checked choice's circle than in the other's.
                       auto dot = [&](int id) {
                         HWND c = GetDlgItem(h, id);
                         RECT rc;
                         GetClientRect(c, &rc);
                         HDC dc = GetDC(c);
                         int dark = 0;
                         // Only the leftmost 14 columns are scanned, to keep to the circle and
                         // away from the label.
                         for (int x = 0; x < 14 && x < rc.right; x++)
                           for (int y = 0; y < rc.bottom; y++) {
                             COLORREF p = GetPixel(dc, x, y);
                             // The three channels add up to 765 for white and 0 for black. Below
                             // 300 counts as dark, so a middle grey of 3 * 128 = 384 does not.
                             if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 300) dark++;
                           }
                         ReleaseDC(c, dc);
                         return dark;
                       };
                       onHttp = dot(1164);
                       onAuto = dot(1163);
                       const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                       mkdir(shots.c_str(), 0755);
                       EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/conn-settings.png").c_str()));
                       dlgtest::Ok(h);
                     }});
  EXPECT_EQ(RunConnSettingsDlg(&owner), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_TRUE(http);
  EXPECT_FALSE(automatic);
  EXPECT_GT(onHttp, onAuto);

  CProxyInfo got;
  g_UserProfile.GetProxy(got);
  const CProxyInfo want = Sample();
  EXPECT_EQ(got.m_nAutoProxy, want.m_nAutoProxy);
  EXPECT_STREQ(got.m_strProxyIP, want.m_strProxyIP);
  EXPECT_EQ(got.m_nProxyPort, want.m_nProxyPort);
  EXPECT_EQ(got.m_nAuthProxy, want.m_nAuthProxy);
  EXPECT_STREQ(got.m_strAuthID, want.m_strAuthID);
  EXPECT_STREQ(got.m_strAuthPwd, want.m_strAuthPwd);
  EXPECT_EQ(got.m_nAutoRT, 0);
  EXPECT_EQ(got.m_nNonAutoRTOption, 0);
  // The mode was set to 0 before the dialog ran, so the 1 found here was set while it ran.
  EXPECT_EQ(g_UserProfile.GetHttpMode(), 1);

  // Saved: the values as encoded texts, the proxy password only protected; read back by another profile.
  EXPECT_EQ(DecodeStoredString(CMgrKorr::ReadRegText("Settings", "AutoRT")), CString("0"));
  EXPECT_EQ(DecodeStoredString(CMgrKorr::ReadRegText("Settings", "ProxyPort")), CString("3128"));
  EXPECT_TRUE(IsProtectedStoredString(CMgrKorr::ReadRegText("Settings", "AuthPwd")));
  // A second profile object has none of the values set above, so what it returns after LoadProxy
  // came from storage.
  CUserProfile other;
  ASSERT_TRUE(other.LoadProxy(1));
  other.GetProxy(got);
  EXPECT_STREQ(got.m_strProxyIP, "proxy.local");
  EXPECT_STREQ(got.m_strAuthID, "alice");
  EXPECT_EQ(got.m_nAuthProxy, 1);
  EXPECT_EQ(got.m_nAutoProxy, 0);
  EXPECT_STREQ(got.m_strAuthPwd, "s3cret");
  EXPECT_EQ(other.GetHttpMode(), 1);
}

TEST_F(ConnSettingsDlgTest, EmptyProxyRoundTripsAndChoicesSetTheMode) {
  // The dialog alone: an empty host with port 0 comes back as it went in.
  CConnSettingsDlg dlg(&owner);
  CProxyInfo empty;
  empty.m_nProxyPort = 0;
  dlg.SetSettings(empty);
  // -1 is neither of the two options, so a step that was skipped cannot pass for a real result.
  int optionAfterCancel = -1;
  bool optionShown1 = false;
  // The steps run in order and each receives the settings dialog, even while the option dialog is
  // open; Top then finds the one above it.
  dlgtest::Driver d({[&](HWND h) { dlgtest::Click(h, 1164); },
                     [&](HWND h) { dlgtest::Click(h, 740); },  // the option dialog opens over it
                     [&](HWND h) {
                       HWND opt = Top(h);
                       optionShown1 = Checked(opt, 1162);
                       // Control 1161 stands for option 0 and 1162 for option 1. Cancel must
                       // discard this click, so the next step still reads 1.
                       SendMessageA(GetDlgItem(opt, 1161), BM_CLICK, 0, 0);
                       dlgtest::Cancel(opt);  // keeps the former option
                     },
                     [&](HWND h) {
                       optionAfterCancel = dlg.m_nNonAutoRTOption;
                       dlgtest::Click(h, 740);
                     },
                     [&](HWND h) {
                       HWND opt = Top(h);
                       // The same click as before, this time confirmed with OK, which changes the
                       // option from 1 to 0.
                       SendMessageA(GetDlgItem(opt, 1161), BM_CLICK, 0, 0);
                       dlgtest::Ok(opt);
                     },
                     dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(d.TimedOut());
  EXPECT_TRUE(optionShown1);
  EXPECT_EQ(optionAfterCancel, 1);
  CProxyInfo got;
  dlg.GetSettings(got);
  EXPECT_EQ(got.m_nAutoRT, 0) << "choice 1164 is HTTP";
  EXPECT_EQ(got.m_nNonAutoRTOption, 0);
  EXPECT_EQ(got.m_nAutoProxy, 1);
  EXPECT_TRUE(got.m_strProxyIP.IsEmpty());
  EXPECT_EQ(got.m_nProxyPort, 0);
  // RunConnSettingsDlg is not involved here, so the dialog's own OK is what sets the profile's
  // mode.
  EXPECT_EQ(g_UserProfile.GetHttpMode(), 1);

  // The same object is run a second time. Picking 1163 gives the reverse of the first run:
  // m_nAutoRT 1 with mode 0, where it was 0 with mode 1.
  dlg.m_nRTMode = 1;
  dlgtest::Driver back({[&](HWND h) { dlgtest::Click(h, 1163); }, dlgtest::Ok});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  dlg.GetSettings(got);
  EXPECT_EQ(got.m_nAutoRT, 1);
  EXPECT_EQ(g_UserProfile.GetHttpMode(), 0);
}

TEST_F(ConnSettingsDlgTest, CancelLeavesTheProfileAndRegistryAlone) {
  g_UserProfile.SetProxy(Sample());
  // The choice is changed before cancelling, so there is something to discard: with OK this click
  // would have given m_nAutoRT 1 and mode 0.
  dlgtest::Driver d({[&](HWND h) { dlgtest::Click(h, 1163); }, dlgtest::Cancel});
  EXPECT_EQ(RunConnSettingsDlg(&owner), IDCANCEL);
  CProxyInfo got;
  g_UserProfile.GetProxy(got);
  EXPECT_EQ(got.m_nAutoRT, 0);
  EXPECT_EQ(g_UserProfile.GetHttpMode(), 1);
  HKEY key = NULL;
  // SetUp removed the whole tree, so a Settings key that opens would mean that Cancel had written
  // something. As the open is expected to fail, there is no handle to close.
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\Settings").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

}  // namespace
