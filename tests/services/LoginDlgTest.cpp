// The data-service login dialog run modally on the headless display against
// the simulated service: the fallback address field, a remembered password
// that logs in at once, a pending error shown instead, the retry on a backup
// server after the user agreed, the end of a login (frame actions, the stock
// manager told) and the password that never reaches the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <windows.h>

#include <LoginDlg.h>
#include <StoredSecret.h>
#include <StringUtil.h>
#include <zwin/Folders.h>
#include <zwin/ControlLook.h>
#include <zwin/PaintHooks.h>

#include "DialogDriver.h"
#include "KorrFixture.h"
#include "TempDir.h"

namespace {

using namespace korrtest;

class LoginDlgTest : public KorrFixture {
 protected:
  void SetUp() override {
    KorrFixture::SetUp();
    MgrKorrServices s = CMgrKorr::GetServices();
    s.ask = [this](LPCSTR text, UINT style) {
      m_questions.push_back(text);
      m_styles.push_back(style);
      return m_answer;
    };
    CMgrKorr::SetServices(s);
  }
  INT_PTR Run(std::vector<dlgtest::Step> steps, LPCSTR password = kPassword) {
    CLoginDlg dlg(NULL, g_UserProfile.GetSetUserID(), password, "");
    dlgtest::Driver d(std::move(steps));
    const INT_PTR end = dlg.DoModal();
    m_lastCode = dlg.GetLastCode();
    EXPECT_FALSE(d.TimedOut());
    return end;
  }
  // Waits inside a step until the status line reads the text.
  static bool StatusBecomes(HWND h, const CString& text) {
    return PumpUntil([&] { return CString(dlgtest::Text(h, CLoginDlg::kIdStatus).c_str()) == text; });
  }
  static bool Ends(HWND h) {
    return PumpUntil([&] { return !::IsWindow(h) || !::IsWindowVisible(h); });
  }
  static DWORD RegNumber(const std::string& key, LPCSTR name) {
    DWORD v = 0xFFFFFFFF, size = sizeof(v);
    RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, NULL, &v, &size);
    return v;
  }
  std::vector<int> FrameActions() const {
    std::vector<int> r;
    for (const Recorder::Call& c : m_frame.calls)
      if (c.msg == WM_FRAME_ACTION) r.push_back(c.kind);
    return r;
  }
  std::vector<CString> m_questions;
  std::vector<UINT> m_styles;
  int m_lastCode = -1;
};

TEST_F(LoginDlgTest, TheAddressFieldTakesOnlyFourNumbers) {
  GetKorrServerList().Clear();
  CMgrKorr& mgr = Start();
  const struct {
    const char* typed;
    bool sent;
    UINT status;  // after OK: the answer's text when sent (98: nobody answers there)
  } cases[] = {{"10.0.0.1", true, 37026},        {" 10.0.0.1 ", true, 37026},
               {"quotes.example.com", false, 37078}, {"10.0.0.1.5", false, 37078},
               {"256.0.0.1", false, 37078},      {"10.0.0.1x", false, 37078},
               {"", false, 37077}};
  for (const auto& c : cases) {
    RegDeleteTreeA(HKEY_CURRENT_USER, (m_root + "\\Settings").c_str());
    bool fieldShown = false, listShown = true, focusOnField = false;
    CString status;
    EXPECT_EQ(Run({[&](HWND h) {
                     fieldShown = IsWindowVisible(GetDlgItem(h, CLoginDlg::kIdAddress));
                     listShown = IsWindowVisible(GetDlgItem(h, CLoginDlg::kIdServers));
                     dlgtest::Type(h, CLoginDlg::kIdAddress, c.typed);
                     dlgtest::Type(h, CLoginDlg::kIdPassword, kPassword);
                     dlgtest::Ok(h);
                     StatusBecomes(h, zephtest::LoadText(c.status));
                     status = dlgtest::Text(h, CLoginDlg::kIdStatus).c_str();
                     focusOnField = GetFocus() == GetDlgItem(h, CLoginDlg::kIdAddress);
                     dlgtest::Cancel(h);
                   }},
                  ""),
              IDCANCEL)
        << c.typed;
    EXPECT_TRUE(fieldShown);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(status, zephtest::LoadText(c.status)) << c.typed;
    EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "LastServer"), CString(c.sent ? "10.0.0.1" : "")) << c.typed;
    EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "LastPath"), CString(c.sent ? "korrsvr" : "")) << c.typed;
    if (c.sent) {
      EXPECT_EQ(mgr.GetActiveServerIndex(), -1);
      EXPECT_EQ(mgr.GetFallbackServer(), CString("10.0.0.1"));
    } else if (c.status == 37078) {
      EXPECT_TRUE(focusOnField) << c.typed;
    }
  }
}

TEST_F(LoginDlgTest, ARememberedPasswordLogsInAtOnce) {
  CMgrKorr& mgr = Start();
  KorrAppInitState(0);
  // No step needed: it is over before the user could do anything.
  EXPECT_EQ(Run({[&](HWND h) { Ends(h); }}), IDOK);
  EXPECT_EQ(m_lastCode, 0);
  EXPECT_EQ(mgr.GetConnState(), 2);
  // With no follow-up step to wait for, the application counts as initialised
  // (the main frames' captions show the login then).
  int initState = -1;
  ASSERT_TRUE(KorrGetAppInitState(&initState));
  EXPECT_EQ(initState, 2);
  EXPECT_EQ(FrameActions(), (std::vector<int>{3, 4}));
  // The stock manager passed the dialog's result on.
  bool told = false;
  for (const Recorder::Call& c : m_watcher.calls) told = told || (c.kind == KORR_NOTIFY_LOGIN && c.code == 0);
  EXPECT_TRUE(told);
  EXPECT_EQ(RegNumber(m_root + "\\Settings", "AutoPro"), 1u) << "the box was checked";
  EXPECT_EQ(RegNumber(m_root + "\\Setting", "LastHostIdx"), 0u);
  EXPECT_EQ(m_log.Text().find(kPassword), std::string::npos);
}

TEST_F(LoginDlgTest, WithoutARememberedPasswordOrWithAPendingErrorItWaits) {
  CMgrKorr& mgr = Start();
  // A refused silent login leaves its code for the dialog to show.
  KorrSimSetNextLoginCode(5);
  ASSERT_EQ(LogIn(), 5);
  const struct {
    int remember;
    CString status;  // at opening
  } cases[] = {{1, zephtest::LoadText(37052)}, {0, ""}};
  for (const auto& c : cases) {
    g_UserProfile.SetRememberPassword(c.remember);
    CString status, okText;
    bool waited = false, focusOnPassword = false;
    EXPECT_EQ(Run({[&](HWND h) {
                     status = dlgtest::Text(h, CLoginDlg::kIdStatus).c_str();
                     okText = dlgtest::Text(h, IDOK).c_str();
                     focusOnPassword = GetFocus() == GetDlgItem(h, CLoginDlg::kIdPassword);
                     waited = mgr.GetConnState() == 0;
                     // What the user types logs in.
                     dlgtest::Type(h, CLoginDlg::kIdPassword, kPassword);
                     SendDlgItemMessageA(h, CLoginDlg::kIdRemember, BM_SETCHECK, BST_UNCHECKED, 0);
                     dlgtest::Ok(h);
                     Ends(h);
                   }},
                  c.remember ? kPassword : ""),
              IDOK);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(okText, zephtest::LoadText(37074));
    EXPECT_TRUE(focusOnPassword);
    EXPECT_TRUE(waited);
    EXPECT_EQ(mgr.GetConnState(), 2);
    EXPECT_EQ(mgr.TakePendingLoginError(), 0);
    // Unchecked at the end: not remembered, but the session's re-login has the password.
    EXPECT_EQ(RegNumber(m_root + "\\Settings", "AutoPro"), 0u);
    EXPECT_EQ(g_UserProfile.GetRememberPassword(), 0);
    EXPECT_EQ(g_UserProfile.GetSetPassword(), CString(kPassword));
    ToggleLogin(1);  // logged out for the next case
  }
}

TEST_F(LoginDlgTest, ARetryableFailureAsksBeforeABackup) {
  GetKorrServerList().AddEntry("sim/korrbak", FALSE);
  CMgrKorr& mgr = Start();
  ASSERT_EQ(mgr.GetServerCount(), 2);
  g_UserProfile.SetRememberPassword(0);
  int rows = -1;
  CString okText;
  BOOL cancelEnabled = FALSE;
  size_t asked = 99;
  int activeAfterNo = -1;
  // One step: a step that waits lets the driver's next tick run inside it.
  EXPECT_EQ(Run({[&](HWND h) {
                   rows = dlgtest::Rows(h, CLoginDlg::kIdServers, true);
                   // A wrong password is not the server's fault: no question.
                   dlgtest::Type(h, CLoginDlg::kIdPassword, "wrong");
                   dlgtest::Ok(h);
                   StatusBecomes(h, zephtest::LoadText(37049));
                   asked = m_questions.size();
                   // The service's own trouble: asked, and No leaves the dialog idle.
                   dlgtest::Type(h, CLoginDlg::kIdPassword, kPassword);
                   KorrSimSetNextLoginCode(7);
                   m_answer = IDNO;
                   dlgtest::Ok(h);
                   StatusBecomes(h, zephtest::LoadText(37047));
                   okText = dlgtest::Text(h, IDOK).c_str();
                   cancelEnabled = IsWindowEnabled(GetDlgItem(h, IDCANCEL));
                   activeAfterNo = mgr.GetActiveServerIndex();
                   // Yes: the backup is tried at once, and it answers.
                   KorrSimSetNextLoginCode(7);
                   m_answer = IDYES;
                   dlgtest::Ok(h);
                   Ends(h);
                 }},
                ""),
            IDOK);
  EXPECT_EQ(asked, 0u);
  EXPECT_EQ(activeAfterNo, 0);
  EXPECT_EQ(rows, 1) << "only the primary is listed";
  EXPECT_EQ(okText, zephtest::LoadText(37074));
  EXPECT_TRUE(cancelEnabled);
  ASSERT_EQ(m_questions.size(), 2u);
  EXPECT_EQ(m_questions[1], zephtest::LoadText(37090));
  EXPECT_EQ(m_styles[1], UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(mgr.GetActiveServerIndex(), 1);
  EXPECT_EQ(CMgrKorr::ReadRegText("Settings", "LastPath"), CString("korrbak"));
  EXPECT_EQ(mgr.GetConnState(), 2);
}

TEST_F(LoginDlgTest, TheManagerRunsItThroughTheFrameManager) {
  CMgrKorr& mgr = Start();
  int runs = 0;
  BOOL open = FALSE;
  MgrKorrServices s = CMgrKorr::GetServices();
  s.isLoginDialogOpen = [&] { return open; };
  s.runModal = [&](CDialog* pDlg) {
    ++runs;
    EXPECT_NE(dynamic_cast<CLoginDlg*>(pDlg), nullptr);
    dlgtest::Driver d({[&](HWND h) { Ends(h); }});
    return pDlg->DoModal();
  };
  CMgrKorr::SetServices(s);
  // Another login dialog open: refused before any is made.
  open = TRUE;
  EXPECT_FALSE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(runs, 0);
  open = FALSE;
  // A forced update ends the dialog with Cancel.
  KorrSimSetNextLoginCode(17);
  EXPECT_FALSE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(runs, 1);
  EXPECT_NE(m_log.Text().find("asks for an update"), std::string::npos);
  // The remembered password logs in.
  EXPECT_TRUE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(runs, 2);
  // Connected: no second dialog.
  EXPECT_FALSE(mgr.DoConnect(TRUE, 0));
  EXPECT_EQ(runs, 2);
}

TEST_F(LoginDlgTest, ItLooksAsItShould) {
  Start();
  g_UserProfile.SetRememberPassword(0);
  COLORREF okBorder = 0, cancelBorder = 0, comboButton = 0;
  std::string server;
  EXPECT_EQ(Run({[&](HWND h) {
                   UpdateWindow(h);
                   RedrawWindow(h, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
                   auto top = [](HWND c) {
                     RECT rc;
                     GetClientRect(c, &rc);
                     HDC dc = GetDC(c);
                     const COLORREF p = GetPixel(dc, rc.right / 2, 0);
                     ReleaseDC(c, dc);
                     return p;
                   };
                   okBorder = top(GetDlgItem(h, IDOK));
                   cancelBorder = top(GetDlgItem(h, IDCANCEL));
                   HWND combo = GetDlgItem(h, CLoginDlg::kIdServers);
                   RECT rc;
                   GetClientRect(combo, &rc);
                   HDC dc = GetDC(combo);
                   comboButton = GetPixel(dc, rc.right - GetSystemMetrics(SM_CXVSCROLL) + 1, 3);
                   ReleaseDC(combo, dc);
                   char text[128] = {};
                   GetWindowTextA(combo, text, sizeof text);
                   server = text;
                   const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
                   mkdir(shots.c_str(), 0755);
                   EXPECT_TRUE(zwin::WriteWindowPng(h, (shots + "/login-dlg.png").c_str()));
                   dlgtest::Cancel(h);
                 }},
                ""),
            IDCANCEL);
  const zwin::LookColors look = zwin::CurrentLook();
  EXPECT_EQ(okBorder, look.focus) << "the default button";
  EXPECT_EQ(cancelBorder, look.border);
  // The list is not chosen from here (Korr.cfg allows no host choice): disabled, flat.
  EXPECT_EQ(comboButton, look.face);
  EXPECT_EQ(server, "sim");
}

}  // namespace

namespace {

using namespace korrtest;

class ProfileLoginTest : public KorrFixture {
 protected:
  // The per-user key: opened up to others, the protected store refuses it.
  static std::string KeyFile() { return zwin::UserConfigDir() + "/keys/stored.key"; }
  // A settings folder of its own: the key is opened up here, where no other
  // test process reads it meanwhile.
  zephtest::TempDir m_dir;
  zephtest::ScopedEnv m_config{"ZEPH_CONFIG_DIR", m_dir.file("config")};
};

TEST_F(ProfileLoginTest, APasswordIsKeptOnlyRememberedAndProtected) {
  CString probe;
  ASSERT_TRUE(ProtectStoredString("probe", probe));  // the key exists
  const struct {
    int remember;
    bool store;         // the protected store works
    bool stored;        // a Password value is there
    const char* loaded; // the password another profile reads back
  } cases[] = {{1, true, true, kPassword}, {0, true, false, ""}, {1, false, false, ""}};  // never in the clear
  for (const auto& c : cases) {
    ASSERT_EQ(chmod(KeyFile().c_str(), c.store ? 0600 : 0644), 0);
    g_UserProfile.GetSetUserID("u1");
    g_UserProfile.GetSetPassword(kPassword);
    g_UserProfile.SetRememberPassword(c.remember);
    EXPECT_EQ(g_UserProfile.SaveLogin(), c.store ? TRUE : FALSE);
    const CString stored = CMgrKorr::ReadRegText("Settings", "Password");
    EXPECT_EQ(!stored.IsEmpty(), c.stored) << c.remember << c.store;
    if (c.stored) { EXPECT_TRUE(IsProtectedStoredString(stored)); }
    EXPECT_EQ(DecodeStoredString(CMgrKorr::ReadRegText("Settings", "Name")), CString("u1"));
    DWORD autoPro = 9;
    EXPECT_TRUE(CMgrKorr::ReadRegDword("Settings", "AutoPro", autoPro));
    EXPECT_EQ(autoPro, DWORD(c.remember));
    ASSERT_EQ(chmod(KeyFile().c_str(), 0600), 0);
    CUserProfile other;
    EXPECT_TRUE(other.LoadLogin());
    EXPECT_EQ(other.GetSetUserID(), CString("u1"));
    EXPECT_EQ(other.GetRememberPassword(), c.remember);
    EXPECT_EQ(other.GetSetPassword(), CString(c.loaded)) << c.remember << c.store;
  }
  // A protected text this key cannot open is asked for again, not used.
  g_UserProfile.SetRememberPassword(1);
  ASSERT_TRUE(g_UserProfile.SaveLogin());
  CMgrKorr::WriteRegText("Settings", "Password", "~1~not-ours");
  CUserProfile other;
  other.LoadLogin();
  EXPECT_TRUE(other.GetSetPassword().IsEmpty());
  // A fixed flag is not the user's choice: its box state stays as the dialog wrote it.
  CMgrKorr::WriteRegDword("Settings", "AutoPro", 1);
  g_UserProfile.SetRememberPassword(2);
  g_UserProfile.SaveLogin();
  DWORD autoPro = 0;
  CMgrKorr::ReadRegDword("Settings", "AutoPro", autoPro);
  EXPECT_EQ(autoPro, 1u);
  EXPECT_EQ(m_log.Text().find(kPassword), std::string::npos);
}

TEST_F(ProfileLoginTest, LoggingOutByHandForgetsTheKeptPasswordToo) {
  CMgrKorr& mgr = Start();
  ASSERT_EQ(LogIn(), 0);
  ASSERT_TRUE(g_UserProfile.SaveLogin());
  ASSERT_FALSE(CMgrKorr::ReadRegText("Settings", "Password").IsEmpty());
  m_answer = IDYES;
  ToggleLogin(0);
  EXPECT_EQ(mgr.GetConnState(), 0);
  EXPECT_TRUE(CMgrKorr::ReadRegText("Settings", "Password").IsEmpty());
  DWORD autoPro = 9;
  CMgrKorr::ReadRegDword("Settings", "AutoPro", autoPro);
  EXPECT_EQ(autoPro, 0u);
}

}  // namespace
