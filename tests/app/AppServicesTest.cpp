// The application services: macros, user values and the installed-application record.
#include <gtest/gtest.h>

#include <KorrSim.h>
#include <sim/Accounts.h>

#include <fstream>
#include <vector>

#include "AppHooks.h"
#include "InstallImage.h"
#include "KorrProxy.h"
#include "TempDir.h"
#include "zephApp.h"

namespace {

// The paths answer for the user "u1".
struct UserFolders : NullAppFolders {
  CString UserId() override { return "u1"; }
};

// Gives the application object fixed names and folders. The owners and g_strAppId are globals, so
// TearDown puts them back before m_folders, which the owners point to, is destroyed.
class AppServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    GetAppOwners().folders = &m_folders;
    m_app.SetInstallFolder("Z:\\opt\\pelo");
    m_app.m_strCompany = "ZephTest";
    m_app.m_strProduct = "AppListTest";
    m_app.m_strAppName = "peloWend";
    m_app.m_strExecutable = "peloWend";
    m_app.m_strCfgFile = "zeph.ini";
    m_app.m_strLang = "CHT";
    g_strAppId = "PELOTEST";
  }
  void TearDown() override {
    ResetAppOwners();
    g_strAppId.Empty();
  }

  // Reads one value of the PELOTEST record, or of the subkey sub below it. A key that does not
  // open gives "(no key)" and a value that cannot be read gives "(none)", so a test can tell the
  // two apart.
  CString AppListValue(LPCSTR name, LPCSTR sub = nullptr) {
    CString path = "Software\\ZephTest\\AppListTest\\AppList\\PELOTEST";
    if (sub) path += CString("\\") + sub;
    HKEY key = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return "(no key)";
    char buf[256] = {0};
    // One byte is held back from the zeroed buffer, so the text stays terminated even when the
    // value fills the other 255.
    DWORD len = sizeof(buf) - 1, type = 0;
    LONG r = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &len);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? CString(buf) : CString("(none)");
  }

  UserFolders m_folders;
  CzephApp m_app;
};

}  // namespace

TEST_F(AppServicesTest, UserFolderMacrosExpandOnceAndStay) {
  const CString once = m_app.ExpandUrlMacros("[PELO.INSTALLFOLDER]\\User\\Page\\a.zep");
  EXPECT_EQ(once, CString("Z:\\opt\\pelo\\User\\u1\\Page\\a.zep"));
  EXPECT_EQ(m_app.ExpandUrlMacros(once), once);
  EXPECT_EQ(m_app.ExpandUrlMacros("[PELO.INSTALLFOLDER]\\[PELO.USER]\\x.tmp"),
            CString("Z:\\opt\\pelo\\[PELO.USER]\\x.tmp"));  // ".tmp" texts keep the macro
  // And back.
  EXPECT_EQ(m_app.CollapseFolderMacros(once), CString("[PELO.INSTALLFOLDER]\\[PELO.USER]\\Page\\a.zep"));
}

TEST_F(AppServicesTest, SymbolMacros) {
  // The text "2330.TW|x.y" goes in whole for SYMBOL, while SYMBOLUNEXCH takes what stands before
  // the first dot, 2330. The id comes from g_strAppId.
  EXPECT_EQ(m_app.ExpandUrlMacros("q?s=[PELO.SYMBOLUNEXCH]&f=[PELO.SYMBOL]&id=[ZEPH.PELOAPPID]", "2330.TW|x.y"),
            CString("q?s=2330&f=2330.TW|x.y&id=PELOTEST"));
  // Without a "." the unexchanged macro stays.
  EXPECT_EQ(m_app.ExpandUrlMacros("[PELO.SYMBOLUNEXCH]", "TSEA"), CString("[PELO.SYMBOLUNEXCH]"));
  EXPECT_EQ(m_app.ExpandRcFileMacro("[PELO.RCFILE]\\Page\\1.zep"), CString("Page\\1.zep"));
  // A path without the macro gives an empty text, not the path itself.
  EXPECT_EQ(m_app.ExpandRcFileMacro("C:\\Page\\1.zep"), CString());
}

TEST_F(AppServicesTest, FeaturesAndHtmlKey) {
  // The two spaces after Beta are there to show that the end of the list is trimmed.
  ASSERT_TRUE(KorrSetUserExtraValue("", "Features", "Alpha;Finlo09;Beta  "));
  ASSERT_TRUE(KorrSetUserExtraValue("", "HtmlKey", "TW;CN"));
  EXPECT_EQ(m_app.GetFeatures(FALSE), CString("Alpha;Finlo09;Beta"));
  // With TRUE the semicolons become "@", with one more at both ends, and Finlo09 is reported as
  // Finlo10.
  EXPECT_EQ(m_app.GetFeatures(TRUE), CString("@Alpha@Finlo10@Beta@"));
  EXPECT_EQ(m_app.GetUserInfoValue("FEATURES"), CString("Alpha;Finlo09;Beta"));
  // GetHtmlKey replaces CN with the pair SZ;SH, while GetUserInfoValue below returns the stored
  // text as it is.
  EXPECT_EQ(m_app.GetHtmlKey(FALSE), CString("TW;SZ;SH"));
  EXPECT_EQ(m_app.GetUserInfoValue("HTMLKEY"), CString("TW;CN"));
  EXPECT_EQ(m_app.GetUserInfoValue("NOSUCHKEY"), CString());
  // TearDown does not touch these stored values, so the test blanks them itself.
  KorrSetUserExtraValue("", "Features", "");
  KorrSetUserExtraValue("", "HtmlKey", "");
}

TEST_F(AppServicesTest, UserHeadersNeedTheKeyAndTheUserName) {
  // Nobody is logged in: no quote key, no user name, nothing written.
  CString headers = "unchanged";
  struct Cookies : NullInternetLayer {
    bool set = false;
    BOOL SetCookie(LPCSTR, LPCSTR, LPCSTR) override { return set = true; }
  } cookies;
  // Declared after cookies, so the scope ends first and the owner no longer points at the fake
  // when it is destroyed.
  ScopedAppOwner<IInternetLayer> owner(GetAppOwners().internet, &cookies);
  const bool& cookieSet = cookies.set;
  EXPECT_FALSE(m_app.BuildUserHeaders("https://example.test/a/b?A=G1&x=1", headers));
  EXPECT_EQ(headers, CString("unchanged"));
  EXPECT_FALSE(cookieSet);
}

namespace {
// A window procedure has no access to the test's locals, so the login result is passed through
// this flag.
bool g_headersLogin = false;
LRESULT CALLBACK HeadersNoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN && l == KORR_LOGIN_OK) g_headersLogin = true;
  return DefWindowProcA(h, m, w, l);
}
}  // namespace

TEST_F(AppServicesTest, UserHeadersGoOnlyToTheBrokersHosts) {
  zephtest::TempDir dir;
  const std::string accounts = dir.file("Accounts.xml");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the simulator is given its path.
  std::ofstream(accounts) << "<Accounts><User id=\"h1\" name=\"H\" fullId=\"h1@sim\" folder=\"h1\" rights=\"RT\" "
                             "exchanges=\"TW\" password=\""
                          << sim::Accounts::HashPassword("pw-h1", 1000) << "\"/></Accounts>";
  KorrSimSetFiles(accounts.c_str(), zephtest::ScenarioPath().c_str());
  WNDCLASSA wc{};
  wc.lpfnWndProc = HeadersNoteProc;
  wc.lpszClassName = "HeadersNotes";
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, "HeadersNotes", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
  g_headersLogin = false;
  ASSERT_TRUE(KorrLogin(wnd, "h1", "pw-h1", "sim", "korrsvr", "", ""));
  // The notice arrives through the window procedure, so this thread has to handle messages while
  // it waits. 3000 rounds of 5 ms give up after about 15 seconds.
  for (int i = 0; i < 3000 && !g_headersLogin; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
  ASSERT_TRUE(g_headersLogin);

  struct Cookies : NullInternetLayer {
    std::vector<CString> urls;
    BOOL SetCookie(LPCSTR url, LPCSTR, LPCSTR) override {
      urls.push_back(url);
      return TRUE;
    }
  } cookies;
  ScopedAppOwner<IInternetLayer> owner(GetAppOwners().internet, &cookies);
  const std::vector<CString>& set = cookies.urls;
  CString headers = "unchanged";
  // An address that only mentions the web host gets nothing.
  EXPECT_FALSE(m_app.BuildUserHeaders("http://html-a.sim.evil.test/?h=html-a.sim", headers));
  EXPECT_EQ(headers, CString("unchanged"));
  EXPECT_TRUE(set.empty());
  // The host is matched without regard to case, and the query's A=G1 comes back as the PeloGroup
  // header.
  ASSERT_TRUE(m_app.BuildUserHeaders("http://HTML-A.sim/page?A=G1", headers));
  EXPECT_NE(headers.Find("VELT-COOKIE: "), -1);
  EXPECT_NE(headers.Find("PeloGroup: G1"), -1);
  ASSERT_FALSE(set.empty());
  // The cookie address is the scheme and host as written, without path or query.
  EXPECT_EQ(set[0], CString("http://HTML-A.sim"));

  // The window received the login notices, so it is destroyed only after the logout and the
  // library's shutdown.
  KorrLogout(nullptr);
  KorrFini();
  KorrSimSetFiles(nullptr, nullptr);
  DestroyWindow(wnd);
}

TEST_F(AppServicesTest, AppListKeepsTheInstallDateUntilTheVersionChanges) {
  // A record left by an earlier run that stopped halfway would bring its own date and history, so
  // the tree is removed first.
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZephTest");
  m_app.m_strVersion = "3.2.1";
  ASSERT_TRUE(m_app.RegisterAppList());
  const CString firstDate = AppListValue("InstallDate");
  EXPECT_EQ(firstDate.GetLength(), 8);
  EXPECT_EQ(AppListValue("Version"), CString("3.2.1"));
  EXPECT_EQ(AppListValue("CfgFile"), CString("zeph.ini"));

  // The same version again: no history.
  HKEY key = NULL;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\ZephTest\\AppListTest\\AppList\\PELOTEST", 0, KEY_ALL_ACCESS,
                          &key),
            ERROR_SUCCESS);
  // An old date is planted so that a kept date can be told from one written today. The 9 bytes are
  // its eight characters and the terminator.
  RegSetValueExA(key, "InstallDate", 0, REG_SZ, reinterpret_cast<const BYTE*>("20200102"), 9);
  RegCloseKey(key);
  ASSERT_TRUE(m_app.RegisterAppList());
  EXPECT_EQ(AppListValue("InstallDate"), CString("20200102"));
  EXPECT_EQ(AppListValue("Hist0", "History"), CString("(no key)"));

  // A new version: the old one goes to the history, the date is today's.
  m_app.m_strVersion = "3.2.2";
  ASSERT_TRUE(m_app.RegisterAppList());
  // The history line is made of the replaced record's date and version and the language: 20200102,
  // 3.2.1 and CHT from m_strLang.
  EXPECT_EQ(AppListValue("Hist0", "History"), CString("20200102,3.2.1,CHT"));
  EXPECT_EQ(AppListValue("InstallDate"), firstDate);
  EXPECT_EQ(AppListValue("Version"), CString("3.2.2"));
  // The registry key chosen for the record is dropped again.
  EXPECT_EQ(m_app.m_pszRegistryKey, nullptr);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZephTest");
}
