// The user pane dialog's pages on the headless display, against the simulated
// login (u1: exchanges TW and HK) and the scenario market.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <AppInfo.h>
#include <NewsVelt.h>
#include <StringUtil.h>
#include <UserAppPages.h>
#include <UserAuthDlg.h>
#include <UserInfoDlg.h>
#include <VeltProxy.h>
#include <VeltSim.h>
#include <sim/Market.h>
#include <sim/Universe.h>
#include <zwin/PaintHooks.h>
#include <zwin/Path.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "KorrFixture.h"
#include "LocalHttpServer.h"

namespace {

using namespace korrtest;

// Gives the path of a picture file in the shots folder under the test binary folder. mkdir makes
// just the last level and its result is ignored on purpose: from the second run on it fails
// because the folder is there already, and the path is still right.
std::string ShotPath(const char* name) {
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  return shots + "/" + name;
}

// Runs the pages against a logged-in session. Each test makes its page as a local child of m_host,
// so the page is gone before TearDown destroys the host. Service and expectations draw on the same
// scenario universe, so the tests can compare rows with it instead of with a fixed list.
class UserPagesTest : public KorrFixture {
 protected:
  // The market is attached before the login, so the exchanges are there when a page first asks. A
  // failed ASSERT here ends SetUp and skips the test body, but TearDown still runs, which is why
  // it checks m_host before destroying it.
  void SetUp() override {
    KorrFixture::SetUp();
    sim::LoadProblems problems;
    m_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(m_universe);
    VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
    Start();
    ASSERT_EQ(LogIn(), 0);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, NULL, NULL));
  }
  void TearDown() override {
    if (m_host.m_hWnd) m_host.DestroyWindow();
    VeltAttachMarket(nullptr);
    KorrFixture::TearDown();
  }
  // Copies one column from top to bottom in the order now shown. The copy does not follow a later
  // sort, so it has to be taken again after each header click.
  std::vector<CString> Column(CListCtrl& list, int col) {
    std::vector<CString> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText(i, col));
    return out;
  }
  // Finds a row by the exchange name in column 1, or gives -1 when no row has it. Sorting moves
  // rows, so an index found earlier is stale after a header click.
  int RowOf(CListCtrl& list, LPCSTR name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 1) == name) return i;
    return -1;
  }

  std::shared_ptr<const sim::Universe> m_universe;
  CWnd m_host;
};

TEST_F(UserPagesTest, TheAuthorisationPageListsGrantsAndRefusesChanges) {
  CUserAuthDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  page.SetWindowPos(NULL, 0, 0, 720, 420, SWP_NOZORDER | SWP_SHOWWINDOW);
  CSizedListCtrl& list = page.GetList();
  const auto& exchanges = m_universe->Exchanges();
  // One row stands for each exchange of the universe, granted or not. The loop below then tells
  // them apart: TW and HK are ticked and carry both dates, while the others are clear with empty
  // date cells.
  ASSERT_EQ(list.GetItemCount(), int(exchanges.size()));
  for (const auto& e : exchanges) {
    const int row = RowOf(list, e.name.c_str());
    ASSERT_GE(row, 0) << e.code;
    const bool granted = e.code == "TW" || e.code == "HK";
    EXPECT_EQ(list.GetCheck(row), granted ? TRUE : FALSE) << e.code;
    EXPECT_EQ(list.GetItemText(row, 2), CString(granted ? "20000101" : "")) << e.code;
    EXPECT_EQ(list.GetItemText(row, 3), CString(granted ? "20991231" : "")) << e.code;
  }
  CString caption;
  page.GetDlgItemText(CUserAuthDlg::kIdCaption, caption);
  EXPECT_NE(caption.Find(zephtest::LoadText(CUserAuthDlg::kIdsExchanges)), -1) << caption.GetString();

  // The boxes cannot be ticked or cleared, by message or by click.
  const int tw = RowOf(list, m_universe->FindExchange("TW")->name.c_str());
  // Picks a row that is not TW's: row 1 when TW is row 0, otherwise row 0. The checks below expect
  // it to be clear, so it has to be an exchange without a grant, which rules out HK too.
  const int other = tw == 0 ? 1 : 0;
  // Each call asks for the opposite of the row's present state. A refusal therefore shows in both
  // directions; setting a state the row already has would prove nothing.
  list.SetCheck(tw, FALSE);
  list.SetCheck(other, TRUE);
  EXPECT_TRUE(list.GetCheck(tw));
  EXPECT_FALSE(list.GetCheck(other));
  CRect box;
  list.GetItemRect(other, &box, LVIR_BOUNDS);
  const LPARAM at = MAKELPARAM(box.left + 8, box.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  list.SendMessage(WM_LBUTTONUP, 0, at);
  EXPECT_FALSE(list.GetCheck(other));

  // The picture: the category entries with their icons, the list's ticked rows.
  page.UpdateWindow();
  const std::string shot = ShotPath("user-auth-page.png");
  EXPECT_TRUE(zwin::WriteWindowPng(page.m_hWnd, shot.c_str()));
  CWnd* pager = page.GetDlgItem(CUserAuthDlg::kIdPager);
  ASSERT_TRUE(pager);
  CRect entries;
  // The window rectangle is in screen coordinates, while the device context below is the page's
  // own, so it is converted before its corners are used for GetPixel.
  pager->GetWindowRect(&entries);
  page.ScreenToClient(&entries);
  CClientDC dc(&page);
  int iconBlue = 0;
  for (int y = entries.top; y < entries.top + 60; ++y)
    for (int x = entries.left; x < entries.right; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      // Counts strongly blue pixels in the top 60 rows of the pager. A pixel like (40, 90, 200)
      // counts; white does not, since its red is 255. GetPixel's CLR_INVALID has red 255 as well,
      // so points outside the visible area add nothing.
      if (GetBValue(c) > 150 && GetRValue(c) < 100) ++iconBlue;
    }
  EXPECT_GT(iconBlue, 20) << "the exchanges icon is drawn in the first entry";
}

TEST_F(UserPagesTest, TheNewsCategoryRefillsAndHeaderClicksSortByText) {
  CUserAuthDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  CSizedListCtrl& list = page.GetList();
  // Another control's notice or an index out of range changes nothing.
  const int exchanges = list.GetItemCount();
  // The notice carries the control's id in wParam and the category index in lParam. This one has a
  // valid index from the wrong control; the next has the right control but index 5. The unchanged
  // row count shows that both values are checked.
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdList, CUserAuthDlg::kNews);
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, 5);
  EXPECT_EQ(list.GetItemCount(), exchanges);
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, CUserAuthDlg::kNews);
  CString caption;
  page.GetDlgItemText(CUserAuthDlg::kIdCaption, caption);
  EXPECT_NE(caption.Find(zephtest::LoadText(CUserAuthDlg::kIdsNews)), -1) << caption.GetString();
  NewsProviderRec* news = NULL;
  int count = 0;
  VeltGetNewsProviderInfos(&news, &count);
  // Just the count is needed, so the buffer goes back at once. The pointer starts as NULL and is
  // freed only if the call set it.
  if (news) VeltFreeBuffer(news);
  EXPECT_EQ(list.GetItemCount(), count);

  // Back to the exchanges; a header click sorts by that column's text, twice turns it.
  page.SendMessage(XTWM_OUTBAR_NOTIFY, CUserAuthDlg::kIdCategories, CUserAuthDlg::kExchanges);
  // With a single row both sort directions would pass the order check, so the clicks below would
  // prove nothing.
  ASSERT_GT(list.GetItemCount(), 2);
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_TRUE(header);
  // Sends the list the notice its header would send after a real click. The structure may live on
  // the stack because SendMessage returns only after the list has handled it.
  auto click = [&](int column) {
    NMHEADERA nm{};
    nm.hdr = {header->m_hWnd, 0, UINT(HDN_ITEMCLICKA)};
    nm.iItem = column;
    list.SendMessage(WM_NOTIFY, 0, LPARAM(&nm));
  };
  // Compares neighbours by bytes and accepts equal ones in either direction. That matters for
  // column 2, where the ungranted rows all hold an empty text and TW and HK share the date
  // 20000101.
  auto sorted = [](std::vector<CString> v, bool ascending) {
    for (size_t i = 1; i < v.size(); ++i)
      if (ascending ? strcmp(v[i - 1], v[i]) > 0 : strcmp(v[i - 1], v[i]) < 0) return false;
    return true;
  };
  // Gives just the arrow bits of a column's format, so alignment and other flags do not disturb
  // the comparison. A result of 0 means the column shows no arrow.
  auto arrow = [&](int column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    header->GetItem(column, &item);
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
  };
  click(1);
  EXPECT_TRUE(sorted(Column(list, 1), true));
  EXPECT_EQ(arrow(1), HDF_SORTUP);
  click(1);
  EXPECT_TRUE(sorted(Column(list, 1), false));
  EXPECT_EQ(arrow(1), HDF_SORTDOWN);
  click(2);  // another column starts ascending, and only it shows the arrow
  EXPECT_TRUE(sorted(Column(list, 2), true));
  EXPECT_EQ(arrow(2), HDF_SORTUP);
  EXPECT_EQ(arrow(1), 0);
  // The rows keep their grants when they move.
  const int tw = RowOf(list, m_universe->FindExchange("TW")->name.c_str());
  EXPECT_TRUE(list.GetCheck(tw));
  EXPECT_EQ(list.GetItemText(tw, 2), CString("20000101"));
}

}  // namespace

// ---- the application and version pages, and the dialog that holds the pages

namespace {

// Tests the pages without a login: their services are replaced by lambdas that record calls in the
// members below and return answers the test can change. The lambdas hold this, so TearDown has to
// take them out again before the fixture goes.
class UserAppPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldApps = GetAppListServices();
    // Starts from the present services and replaces just the program folder, so the other entries
    // go on working. Setup files then land in this test's temporary folder.
    AppListServices apps = m_oldApps;
    apps.programFolder = [this] { return CString(zwin::ToWinPath(m_dir.path()).c_str()); };
    SetAppListServices(apps);
    UserPageServices s;
    s.appList = [this] { return &m_apps; };
    // Stands in for the message box. The hook runs after the text is recorded but before the
    // answer is returned, so to the page the message is still open while the hook acts.
    s.showAppMessage = [this](LPCSTR text, UINT) {
      m_messages.push_back(text);
      if (m_onMessage) m_onMessage();
      return m_answer;
    };
    s.upgradeInstall = [this](LPCSTR file, BOOL ask, CWnd*) {
      m_installs.push_back({file, ask});
      return m_installOk;
    };
    s.versionCheck = [this] {
      ++m_checks;
      return TRUE;
    };
    SetUserPageServices(s);
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, NULL, NULL));
    // The first program has no offer and the second offers 1.1 over its installed 1.0. The
    // applications page therefore lists two entries and the version page one.
    Add(1900, "peloWend", "3.2.1", "", "");
    Add(1901, "zephTools", "1.0", m_server.Url("/setup/tools.bin").c_str(), "1.1");
    // The size is what the download test expects to see: 5000 as total, 5000 as received and
    // 100.00%.
    m_server.Put("/setup/tools.bin", std::string(5000, 'z'));
  }
  // The host window goes first, while the services it may still call are in place. Only then are
  // the records dropped and the services replaced, since the lambdas point into this fixture.
  void TearDown() override {
    if (m_host.m_hWnd) m_host.DestroyWindow();
    m_apps.RemoveAllApps();
    SetUserPageServices(UserPageServices());
    SetAppListServices(m_oldApps);
  }
  // Builds a record with one older version in its history and hands it to m_apps; the fixture does
  // not delete it itself. Texts for the header are cut to the field size less one. The returned
  // pointer lets a test change the record in place.
  CAppInfo* Add(int id, LPCSTR name, LPCSTR version, LPCSTR offerUrl, LPCSTR offerVersion) {
    auto* app = new CAppInfo;
    app->m_strName = name;
    app->m_strVersion = version;
    app->m_strInstallDate = "2026/01/02";
    app->m_nAvailable = 1;
    app->m_strKeyName = CString(name).MakeUpper();
    app->m_history.push_back({"2025/06/01", "0.9"});
    strncpy(app->m_header.szPath, offerUrl, sizeof(app->m_header.szPath) - 1);
    strncpy(app->m_header.szVersion, offerVersion, sizeof(app->m_header.szVersion) - 1);
    strncpy(app->m_header.szLang, "CHT", sizeof(app->m_header.szLang) - 1);
    strncpy(app->m_header.szKey, app->m_strKeyName, sizeof(app->m_header.szKey) - 1);
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // record.
    EXPECT_TRUE(m_apps.AddApp(id, app));
    return app;
  }
  static CString Text(CWnd& page, int id) {
    CString s;
    page.GetDlgItemText(id, s);
    return s;
  }
  static bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
  // Sends the button's command straight to the page. This goes past the button's enabled state, so
  // the tests check that separately with Enabled. The page's handler has finished when Click
  // returns.
  void Click(CWnd& page, int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  zephtest::LocalHttpServer m_server;
  AppListServices m_oldApps;
  CAppInfoMap m_apps;
  CWnd m_host;
  std::vector<CString> m_messages;
  std::function<void()> m_onMessage;
  // With No as the default, a finished download is not followed by an install, and the test can
  // look at the file first.
  int m_answer = IDNO;
  struct Install {
    CString file;
    BOOL ask;
  };
  std::vector<Install> m_installs;
  BOOL m_installOk = TRUE;
  int m_checks = 0;
};

TEST_F(UserAppPagesTest, TheApplicationsPageShowsTheProgramsAndTheirHistory) {
  CUserUpDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  CAppMenuListBox& apps = page.GetApps();
  ASSERT_EQ(apps.GetCount(), 2);
  CString entry;
  apps.GetText(0, entry);
  // An entry is one text of three lines joined by a line feed: the name, the labelled version and
  // the labelled install date.
  EXPECT_EQ(entry, CString("peloWend\n") + zephtest::LoadText(47500) + ": 3.2.1\n" + zephtest::LoadText(47501) +
                       ": 2026/01/02");
  const CString history = Text(page, CUserUpDlg::kIdHistory);
  EXPECT_NE(history.Find("peloWend: \r\n"), -1);
  EXPECT_NE(history.Find(zephtest::LoadText(47500) + ": 0.9 ( 2025/06/01 )\r\n"), -1);
  // The installed version closes a program's history after its older ones, and an empty line ends
  // the block. For zephTools that is 0.9 from the record's history, then 1.0 with its install
  // date.
  EXPECT_NE(history.Find(zephtest::LoadText(47500) + ": 1.0 ( 2026/01/02 )\r\n\r\n"), -1);
  // The entries neither light up nor react.
  CRect first;
  apps.GetItemRect(0, &first);
  apps.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
  apps.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
  apps.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
  EXPECT_EQ(apps.GetHotItem(), -1);
  EXPECT_EQ(apps.GetCurSel(), -1);
}

TEST_F(UserAppPagesTest, AVersionDownloadsReportsAndInstalls) {
  CUserVerDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  page.ShowWindow(SW_SHOW);
  CSizedListCtrl& list = page.GetList();
  ASSERT_EQ(list.GetItemCount(), 1) << "only the program with an offer";
  EXPECT_EQ(list.GetItemText(0, 1), CString("1.1 ( CHT )"));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(Text(page, CUserVerDlg::kIdApp), CString("zephTools 1.1 CHT"));
  EXPECT_EQ(Text(page, CUserVerDlg::kIdPercent), CString("0.00%")) << "a total of 0 divides by nothing";
  // The reports one by one: the start time, a total of 0, bytes against it.
  page.SendMessage(WM_DOWNLOAD_PROGRESS, 1, LPARAM(CTime(2026, 1, 2, 3, 4, 5).GetTime()));
  // The time was built from calendar fields and is shown as the same fields, so the expected text
  // does not depend on the machine's time zone.
  EXPECT_EQ(Text(page, CUserVerDlg::kIdTime), CString("2026/01/02 03:04:05"));
  page.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_TOTAL, 0);
  page.SendMessage(WM_DOWNLOAD_PROGRESS, DOWNLOAD_PROGRESS, 3);
  EXPECT_EQ(Text(page, CUserVerDlg::kIdReceived), CString("3"));
  // With a total of 0 the percentage comes out as if the total were 1: 3 bytes give 3 / 1 * 100 =
  // 300.00%, and no bytes give the 0.00% seen above.
  EXPECT_EQ(Text(page, CUserVerDlg::kIdPercent), CString("300.00%"));
  // Progress reports alone do not put the page into its downloading state; that takes the button.
  EXPECT_FALSE(Enabled(page, CUserVerDlg::kIdStop));

  Click(page, CUserVerDlg::kIdDownload);
  // These states are read before messages are pumped again, so they show what the click itself
  // did: Stop is open, while Check and Download are closed against a second start.
  EXPECT_TRUE(page.IsDownloading());
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdStop));
  EXPECT_FALSE(Enabled(page, CUserVerDlg::kIdCheck));
  EXPECT_FALSE(Enabled(page, CUserVerDlg::kIdDownload));
  ASSERT_TRUE(PumpUntil([&] { return !m_messages.empty(); }));
  EXPECT_EQ(m_messages.back(), zephtest::LoadText(47508));  // done: install now? (No)
  EXPECT_EQ(Text(page, CUserVerDlg::kIdTotal), CString("5000"));
  EXPECT_EQ(Text(page, CUserVerDlg::kIdReceived), CString("5000"));
  EXPECT_EQ(Text(page, CUserVerDlg::kIdPercent), CString("100.00%"));
  EXPECT_EQ(Text(page, CUserVerDlg::kIdDownload), zephtest::LoadText(47504));
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdCheck));
  EXPECT_FALSE(Enabled(page, CUserVerDlg::kIdStop));
  CAppInfo* app = nullptr;
  ASSERT_TRUE(m_apps.Lookup(1901, app));
  EXPECT_EQ(app->m_header.dwState, DWORD(DOWNLOAD_STATE_COMPLETE));
  // Copied now because the header's path changes its meaning. It held the address before the
  // download, holds the local file after it, and goes back to the address once an install fails.
  const CString file = app->m_header.szPath;
  EXPECT_TRUE(IsFile(file)) << file.GetString();
  EXPECT_TRUE(m_installs.empty());

  // The complete setup installs at once, after asking.
  Click(page, CUserVerDlg::kIdDownload);
  // The same button now acts on the complete state: it passes the file to the installer instead of
  // fetching it again.
  ASSERT_EQ(m_installs.size(), 1u);
  EXPECT_EQ(m_installs[0].file, file);
  EXPECT_TRUE(m_installs[0].ask);
  // A setup that cannot be installed is dropped and offered again.
  m_installOk = FALSE;
  Click(page, CUserVerDlg::kIdDownload);
  // A failed install undoes the download: the state is cleared, the file is deleted, the row shows
  // the address again and the button gets its download text back.
  EXPECT_EQ(app->m_header.dwState, DWORD(DOWNLOAD_STATE_NONE));
  EXPECT_FALSE(IsFile(file));
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 2), CString(m_server.Url("/setup/tools.bin").c_str()));
  EXPECT_EQ(Text(page, CUserVerDlg::kIdDownload), zephtest::LoadText(37039));
}

TEST_F(UserAppPagesTest, FailedAndStoppedDownloadsGiveTheControlsBack) {
  CUserVerDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  CAppInfo* app = nullptr;
  ASSERT_TRUE(m_apps.Lookup(1901, app));
  strncpy(app->m_header.szPath, m_server.Url("/setup/missing.bin").c_str(), sizeof(app->m_header.szPath) - 1);
  // The record was changed behind the page's back, so the list is refreshed before the click. The
  // server was given nothing under this name, which makes the download fail.
  page.RefreshList();
  Click(page, CUserVerDlg::kIdDownload);
  ASSERT_TRUE(PumpUntil([&] { return !m_messages.empty(); }));
  EXPECT_EQ(m_messages.back(), zephtest::LoadText(47507));
  EXPECT_FALSE(page.IsDownloading());
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdDownload));
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdCheck));

  strncpy(app->m_header.szPath, m_server.Url("/slow").c_str(), sizeof(app->m_header.szPath) - 1);
  page.RefreshList();
  // The failure's message from the first half must go, or the empty check at the end would fail
  // because of it.
  m_messages.clear();
  Click(page, CUserVerDlg::kIdDownload);
  // Waits until the total has arrived, so Stop meets a transfer that is really under way and not
  // one still connecting.
  ASSERT_TRUE(PumpUntil([&] { return Text(page, CUserVerDlg::kIdTotal) == "10000000"; }));
  Click(page, CUserVerDlg::kIdStop);
  EXPECT_FALSE(page.IsDownloading());
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdCheck));
  EXPECT_TRUE(Enabled(page, CUserVerDlg::kIdDownload));
  EXPECT_FALSE(Enabled(page, CUserVerDlg::kIdStop));
  // Lets any report still queued by the stopped download arrive before the messages are checked.
  zephtest::PumpMessages();
  EXPECT_TRUE(m_messages.empty()) << "a stopped download reports nothing";
}

TEST_F(UserAppPagesTest, AVersionAnswerIsShownOnceAtATime) {
  CUserVerDlg page;
  ASSERT_TRUE(page.CreatePage(&m_host));
  page.ShowWindow(SW_SHOW);
  // A second answer while the first message is open shows nothing more.
  m_onMessage = [&] {
    m_onMessage = nullptr;
    page.OnVersionCheckResult(FALSE);
  };
  page.OnVersionCheckResult(TRUE);
  // One message, though two answers came: the one that arrived while the message was open is
  // dropped, not kept for later. The next call shows its message again, so the block ends when the
  // message closes.
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], zephtest::LoadText(37033));
  page.OnVersionCheckResult(FALSE);
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[1], zephtest::LoadText(47509));
  // A hidden page only refreshes its list.
  page.ShowWindow(SW_HIDE);
  // Whether a message appears depends on the page being visible, so the count stays at 2 here.
  page.OnVersionCheckResult(TRUE);
  EXPECT_EQ(m_messages.size(), 2u);
  Click(page, CUserVerDlg::kIdCheck);
  EXPECT_EQ(m_checks, 1);
}

TEST_F(UserAppPagesTest, TheDialogShowsItsPagesAsTabs) {
  g_UserProfile.GetSetUserID("u1");
  CUserInfoDlg dlg(&m_host);
  ASSERT_TRUE(dlg.ShowModeless(CUserInfoDlg::kPageVersions, 0));
  CString name;
  dlg.GetDlgItemText(CUserInfoDlg::kIdUserName, name);
  EXPECT_STREQ(name, "u1");
  EXPECT_EQ(dlg.GetTabs().GetItemCount(), 3);
  EXPECT_EQ(dlg.GetTabs().GetCurSel(), 2);
  // Exactly the selected page is visible; the other two exist but stay hidden.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dlg.GetPage(i)->IsWindowVisible(), i == 2) << i;
  // A tab click shows its page.
  dlg.GetTabs().SetCurSel(0);
  // SetCurSel changes the tab without sending a notice, so the test sends the one a user's click
  // would cause.
  NMHDR nm{dlg.GetTabs().m_hWnd, UINT_PTR(CUserInfoDlg::kIdTabs), UINT(TCN_SELCHANGE)};
  dlg.GetTabs().SendMessage(WM_NOTIFY, 0, LPARAM(&nm));  // reflected to the tab, then the dialog
  dlg.SendMessage(WM_NOTIFY, CUserInfoDlg::kIdTabs, LPARAM(&nm));
  EXPECT_TRUE(dlg.GetPage(0)->IsWindowVisible());
  EXPECT_FALSE(dlg.GetPage(2)->IsWindowVisible());
  // The version action: 2 asks for a check on the version page.
  dlg.RunVersionAction(2);
  EXPECT_EQ(dlg.GetTabs().GetCurSel(), 2);
  // The check need not run inside the call, so messages are pumped before it is counted.
  zephtest::PumpMessages();
  EXPECT_EQ(m_checks, 1);
  // The version answer reaches the version page (shown: its message).
  dlg.SendMessage(WM_SERVICE_NOTIFY, KORR_NOTIFY_VERSION, 1);
  // The message appears because the version page is the visible one after the action above; its
  // lParam of 1 gives the same text as an answer of TRUE.
  ASSERT_FALSE(m_messages.empty());
  EXPECT_EQ(m_messages.back(), zephtest::LoadText(37033));

  // Paints the dialog and its children at once, so the picture and the pixels read below show the
  // finished state.
  dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  zephtest::PumpMessages();
  EXPECT_TRUE(zwin::WriteWindowPng(dlg.m_hWnd, ShotPath("user-info-dialog.png").c_str()));
  // The version page lies over the tab's display area: its list's header is there.
  CRect header;
  static_cast<CUserVerDlg*>(dlg.GetPage(2))->GetList().GetHeaderCtrl()->GetWindowRect(&header);
  CRect display;
  dlg.GetTabs().GetWindowRect(&display);
  // Both rectangles are in screen coordinates, so they can be compared directly.
  EXPECT_TRUE(display.PtInRect(header.CenterPoint()));
  // The tab strip shows the page images: the key of the first tab is drawn in amber.
  CRect tab;
  dlg.GetTabs().GetItemRect(0, &tab);
  CClientDC dc(&dlg.GetTabs());
  int amber = 0;
  for (int y = tab.top; y < tab.bottom; ++y)
    for (int x = tab.left; x < tab.right; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      // Amber means high red, middle green and little blue: (230, 150, 20) counts, while a yellow
      // of (255, 220, 0) has too much green. White and CLR_INVALID fail on green and blue.
      if (GetRValue(c) > 170 && GetGValue(c) > 120 && GetGValue(c) < 180 && GetBValue(c) < 60) ++amber;
    }
  EXPECT_GT(amber, 5);
  dlg.DestroyWindow();
}

}  // namespace
