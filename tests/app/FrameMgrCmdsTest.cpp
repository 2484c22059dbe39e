// The frame manager's commands on the headless display: which are enabled
// logged in and out, the exit command's question, a program that cannot start
// (37171 with its name), the report options from the data service, and the
// user data set copied between the common and the user's own folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <FrameMgr.h>
#include <LoginState.h>
#include <MgrKorr.h>
#include <UserProfile.h>

#include "DialogDriver.h"
#include "FrameMgrFakes.h"
#include "LogCapture.h"
#include "MessagePump.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using zephtest::LoadText;

using framemgrtest::FakeLogin;

// Z:\ + the POSIX path, as the program names files.
CString WinPath(const std::string& posix) {
  // For example, /tmp/a becomes Z:\tmp\a.
  std::string s = "Z:" + posix;
  for (char& c : s)
    if (c == '/') c = '\\';
  return s.c_str();
}

// A started manager with one monitor, one instance and a fake login. The hooks read m_root and
// m_user when they are called, so a test may set them after SetUp.
class FrameMgrCmdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CFrameMgr::SetAppId("CMDTEST");
    FrameMgrHooks h;
    h.monitorCount = [] { return 1; };
    h.instanceCount = [] { return 1; };
    h.userRootFolder = [this] { return m_root; };
    h.userFolderName = [this] { return m_user; };
    // Settings are kept as name=value in the order written, so nothing is stored outside the test.
    h.writeSetting = [this](LPCSTR e, int v) { m_written.push_back(std::string(e) + "=" + std::to_string(v)); };
    m_mgr.SetHooks(std::move(h));
    ASSERT_TRUE(m_mgr.Init(0));
    // The program keeps the address of m_login, so TearDown takes it out before the fixture is
    // destroyed.
    SetServiceManagers(&m_login, nullptr);
  }
  void TearDown() override {
    SetServiceManagers(nullptr, nullptr);
    // The exit test has already closed the window by then, hence the check.
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    CFrameMgr::SetAppId("");
  }
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CFrameMgr m_mgr;
  FakeLogin m_login;
  CString m_root, m_user;
  std::vector<std::string> m_written;
};

TEST_F(FrameMgrCmdsTest, CommandsFollowTheLoginState) {
  // The columns out and in are the expected answers for login state 0 and state 2: 1940 works only
  // logged out, 1941 only logged in, 1942 in both.
  const struct {
    UINT id;
    bool out, in;
  } cases[] = {{1940, true, false}, {1941, false, true}, {1942, true, true},  {1920, true, true},
               {1921, false, true}, {1922, false, true}, {1923, false, true}, {1924, true, true},
               {1925, true, true},  {1927, false, true}, {1933, false, true}, {1805, true, true},
               {25178, false, true}, {1900, false, false}};  // no program 1900 in the list
  for (int state : {0, 2}) {
    m_login.state = state;
    // The comparison with FALSE turns the BOOL into a bool, so any nonzero answer counts as
    // enabled.
    for (const auto& c : cases) EXPECT_EQ(m_mgr.IsCommandEnabled(c.id) != FALSE, state ? c.in : c.out) << c.id;
  }
}

TEST_F(FrameMgrCmdsTest, ExitAsksWhetherFramesAreOpenOrNot) {
  // The headless display writes a message box to the log instead of showing it, so the capture
  // must start before the command is sent.
  zephtest::LogCapture log;
  // No frame and no other instance: the second question. The headless box answers no button.
  m_mgr.SendMessage(WM_COMMAND, 1942);
  EXPECT_NE(log.Text().find(std::string(LoadText(47721))), std::string::npos) << log.Text();
  EXPECT_FALSE(::IsWindow(m_mgr.m_hWnd)) << "closed: the manager goes with its last frame";
}

TEST_F(FrameMgrCmdsTest, ReportOptionsTakeExactlyTwoDigits) {
  // 5 is neither 0 nor 1, so a refused text that still changed an option would show.
  g_UserProfile.SetActReportAuto(5);
  g_UserProfile.SetActReportSound(5);
  // These cover empty, too short, too long, and the right length with a letter in it.
  for (const char* bad : {"", "1", "101", "a1"}) EXPECT_FALSE(m_mgr.SetActReportOptions(bad)) << bad;
  EXPECT_TRUE(m_written.empty());
  EXPECT_EQ(g_UserProfile.GetActReportAuto(), 5);
  // The first digit is the automatic report and the second its sound: 10 turns the one on and the
  // other off.
  EXPECT_TRUE(m_mgr.SetActReportOptions("10"));
  EXPECT_EQ(g_UserProfile.GetActReportAuto(), 1);
  EXPECT_EQ(g_UserProfile.GetActReportSound(), 0);
  EXPECT_EQ(m_written, (std::vector<std::string>{"ActReportAuto=1", "ActReportSound=0"}));
}

TEST_F(FrameMgrCmdsTest, AHandedBackPasswordIsKeptByBothLogins) {
  // With an argument these two set the password, without one they read it.
  g_UserProfile.GetSetPassword("old1");
  g_UserProfile.TradePassword("old1");
  // An empty password is refused and the old one stays.
  EXPECT_FALSE(m_mgr.SetLoginPassword(""));
  EXPECT_EQ(g_UserProfile.GetSetPassword(), "old1");
  EXPECT_TRUE(m_mgr.SetLoginPassword("new2"));
  EXPECT_EQ(g_UserProfile.GetSetPassword(), "new2");
  EXPECT_EQ(g_UserProfile.TradePassword(), "new2");
  // The profile is global, so the passwords are dropped here to keep them out of later tests.
  g_UserProfile.ForgetPassword();
  g_UserProfile.ForgetTradeSecrets();
}

TEST_F(FrameMgrCmdsTest, TheProxyDialogSavesOnlyOnOk) {
  zephtest::LogCapture log;
  const std::string saved(LoadText(47430));
  // RunProxyDialog returns only when its dialog has ended, so the driver that presses the button
  // has to be set up first.
  dlgtest::Driver cancel({[](HWND h) { dlgtest::Cancel(h); }});
  EXPECT_EQ(m_mgr.RunProxyDialog(), IDCANCEL);
  EXPECT_EQ(log.Text().find(saved), std::string::npos);
  // OK stores the dialog's settings into the profile (its registry in the test's folder).
  zephtest::ScopedEnv registry("ZEPH_CONFIG_DIR", m_dir.file("config"));
  CProxyInfo before;
  // Read after the registry was moved to the test's folder, so that before and after come from the
  // same place.
  g_UserProfile.GetProxy(before);
  dlgtest::Driver ok({[](HWND h) { dlgtest::Ok(h); }});
  EXPECT_EQ(m_mgr.RunProxyDialog(), IDOK);
  EXPECT_NE(log.Text().find(saved), std::string::npos) << log.Text();
  CProxyInfo after;
  g_UserProfile.GetProxy(after);
  // OK was pressed without changing a field, so saving must give back the same proxy mode.
  EXPECT_EQ(after.m_nAutoProxy, before.m_nAutoProxy);
}

TEST_F(FrameMgrCmdsTest, TheUserDataSetIsCopiedBetweenTheFolders) {
  const std::string root = m_dir.file("User");
  fs::create_directories(root + "/Data");
  fs::create_directories(root + "/Page/Sub");
  // The unnamed stream closes at the end of its statement, so the text is on disk before the copy
  // starts.
  std::ofstream(root + "/Data/SysParam.xml") << "<SysParam/>";
  std::ofstream(root + "/Data/Other.xml") << "not in the set";
  std::ofstream(root + "/Page/Sub/p.xml") << "page";
  m_root = WinPath(root);
  m_user = "";
  // Without a user name there is no folder of the user's own to copy to, so the copy is refused.
  EXPECT_FALSE(m_mgr.CopyUserDataSet(TRUE)) << "no user";
  m_user = "u1";
  // TRUE copies from the common folder to the user's, FALSE the other way. Other.xml lies in the
  // same folder as SysParam.xml but is left out: files in Data are picked by name, while Page goes
  // with its subfolders.
  ASSERT_TRUE(m_mgr.CopyUserDataSet(TRUE));
  EXPECT_TRUE(fs::exists(root + "/u1/Data/SysParam.xml"));
  EXPECT_FALSE(fs::exists(root + "/u1/Data/Other.xml"));
  EXPECT_TRUE(fs::exists(root + "/u1/Page/Sub/p.xml")) << "folders as a whole";
  // Back from the user's folder, overwriting.
  std::ofstream(root + "/u1/Data/SysParam.xml") << "<SysParam changed='1'/>";
  ASSERT_TRUE(m_mgr.CopyUserDataSet(FALSE));
  std::ifstream in(root + "/Data/SysParam.xml");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The common file held other text before, so this shows that an existing file is replaced and
  // not skipped.
  EXPECT_EQ(text, "<SysParam changed='1'/>");
}

}  // namespace
