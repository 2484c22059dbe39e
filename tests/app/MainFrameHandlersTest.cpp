// The main frame's handlers of the services' notifications and the frame
// manager's requests, its own commands, the deferred start of the last page,
// the page-tab operations and the dialogs it opens, on the headless display.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cairo.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>
#include <zwin/PaintHooks.h>

#include "AboutDlg.h"
#include "AppPath.h"
#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "BarHosts.h"
#include "DialogDriver.h"
#include "KorrProxy.h"
#include "LogCapture.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MessagePump.h"
#include "MgrKorr.h"
#include "ModalGuard.h"
#include "ModuleMap.h"
#include "NewsFilterDlg.h"
#include "PageDoc.h"
#include "PageFileDlgs.h"
#include "PageSet.h"
#include "RefreshDlgs.h"
#include "RegConfig.h"
#include "RegionResources.h"
#include "ReopenPagesDlg.h"
#include "SysParam.h"
#include "TempDir.h"
#include "UrlDispatch.h"
#include "WizardSheet.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "FrameMgrFakes.h"
#include "WindowShot.h"

namespace {

using zephtest::Shot;

// The user's folders under a temporary install folder, the program's paths
// while it lives.
struct TempUserPaths {
  TempUserPaths() {
    paths.SetInstallFolderPath(dir.path().c_str());
    g_pAppPath = &paths;
  }
  ~TempUserPaths() { g_pAppPath = old; }
  static void MakeDirs(const CString& folder) {
    for (int at = folder.Find('\\', 1);; at = folder.Find('\\', at + 1)) {
      CreateDirectoryA(at < 0 ? folder : folder.Left(at), nullptr);
      if (at < 0) break;
    }
  }
  zephtest::TempDir dir;
  CAppPath paths;
  CAppPath* old = g_pAppPath;
};

const char kConfig[] = R"(<?xml version='1.0'?>
<Configuration>
  <Module><Map ID='1700' Name='Start' Col='2'><Node Name='First' Url='page://first'/></Map></Module>
</Configuration>)";

void PumpFor(long ms) {
  zephtest::PumpUntil([] { return false; }, ms);
}

using framemgrtest::LoggedIn;
class FrameHandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppOwners();
    zdisplay::headless::Reset();
    AppConfigServices s;
    s.loadConfigDoc = [](CXmlDoc& doc) { return doc.LoadStringA(kConfig); };
    InstallModuleMaps(s);
    m_maps.SetServices(s);
    ASSERT_TRUE(m_maps.Load());
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
    m_oldSysParam = g_pSysParam;
    g_pSysParam = &m_sysParam;
    SetServiceManagers(&m_login, nullptr);
    // A product of this process alone: test programs run side by side share the registry.
    m_product.Format("peloWendMFH%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "MFH");
    MakeFrame();
  }
  // A frame whose pages open through the test; its creation's own posts taken.
  void MakeFrame() {
    DropFrame();
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
    ASSERT_TRUE(m_frame->SetFrameIndex(1));
    Posted();
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
    m_frame->SetActiveTabId(0);
    CMainFrame::PageServices pages;
    pages.openPageForTab = [this](int, const CString& url, int) {
      m_opened.push_back(std::string(url));
      return m_pageOpens;
    };
    m_frame->SetPageServices(pages);
  }
  void DropFrame() {
    // A window of the frame the thread took as its main window would post the
    // loop's end when it goes (the application here has no main window).
    CWinThread* thread = AfxGetThread();
    if (m_frame && thread && thread->m_pMainWnd && m_frame->GetSafeHwnd() &&
        (thread->m_pMainWnd == m_frame || ::IsChild(m_frame->m_hWnd, thread->m_pMainWnd->GetSafeHwnd())))
      thread->m_pMainWnd = nullptr;
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    m_frame = nullptr;
  }
  void TearDown() override {
    DropFrame();
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
    SetServiceManagers(nullptr, nullptr);
    g_pAppConfigMaps = m_oldMaps;
    g_pSysParam = m_oldSysParam;
    ResetAppOwners();
  }
  CString m_product;
  // The messages of a kind posted to the frame since the last call: (id, wParam).
  std::vector<std::pair<UINT, WPARAM>> Posted(UINT first = WM_COMMAND, UINT last = WM_USER + 600) {
    std::vector<std::pair<UINT, WPARAM>> out;
    MSG msg;
    while (PeekMessageA(&msg, m_frame->m_hWnd, first, last, PM_REMOVE))
      if (msg.message == WM_COMMAND || msg.message >= WM_USER) out.emplace_back(msg.message, msg.wParam);
    return out;
  }
  static bool Has(const std::vector<std::pair<UINT, WPARAM>>& v, UINT msg, WPARAM w) {
    for (const auto& p : v)
      if (p.first == msg && (msg != WM_COMMAND ? p.second == w : LOWORD(p.second) == w)) return true;
    return false;
  }
  LRESULT Notify(int code, const char* text) {
    KORR_NOTIFY rec{};
    rec.nCode = code;
    strncpy(rec.szText, text, sizeof rec.szText - 1);
    return m_frame->SendMessage(WM_USER + 110, 3, reinterpret_cast<LPARAM>(&rec));
  }

  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  LoggedIn m_login;
  CzephApp m_app;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  CSysParam m_sysParam;
  CSysParam* m_oldSysParam = nullptr;
  CMainFrame* m_frame = nullptr;
  std::vector<std::string> m_opened;
  BOOL m_pageOpens = TRUE;
};

// The login state of a service reaches the status bar only for this frame's
// active trading service (or none named); the frame's own work runs anyway.
TEST_F(FrameHandlersTest, LoginStateNotifications) {
  const struct {
    const char* text;
    bool animating;  // state 4 is shown as the reconnecting animation
  } cases[] = {{"4", true}, {"4 OTHER", false}, {"1", false}};
  for (const auto& c : cases) {
    m_frame->GetStatusBar().SetConnState(0);
    EXPECT_EQ(Notify(18, c.text), 0);
    EXPECT_EQ(m_frame->GetStatusBar().IsConnAnimating() != 0, c.animating) << c.text;
  }

  // Logged in for another service: the caption, menus and start work still run,
  // and without the last-page choice the help pane is asked back (action 1).
  Posted();
  const int menus = m_frame->GetMenuRebuildCount();
  Notify(18, "2 OTHER");
  EXPECT_EQ(m_frame->GetMenuRebuildCount(), menus + 1);
  EXPECT_TRUE(Has(Posted(), WM_FRAME_ACTION, 1));
  EXPECT_FALSE(m_frame->IsLoggedOutMark());
  m_sysParam.SetLastPage(TRUE);
  Notify(18, "2");
  EXPECT_FALSE(Has(Posted(), WM_FRAME_ACTION, 1));
  Notify(18, "0");
  EXPECT_TRUE(m_frame->IsLoggedOutMark());

  // 19 rebuilds the menus only with a text; 20 asks for the deferred start again.
  const int before = m_frame->GetMenuRebuildCount();
  Notify(19, "");
  Notify(19, "menu");
  EXPECT_EQ(m_frame->GetMenuRebuildCount(), before + 1);
  Notify(20, "");
  EXPECT_TRUE(Has(Posted(), WM_COMMAND, 6013));
}

// The frame manager's requests: each reaches its target; the typed ones go
// through the typed command codes.
TEST_F(FrameHandlersTest, FrameManagerRequests) {
  std::vector<std::string> calls;
  HWND last = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  CMainFrame::FrameLinks links;
  links.showNoticeRecord = [&](LPARAM) { calls.push_back("notice"); };
  links.closeNoticeBar = [&] { calls.push_back("close"); };
  links.handleObject = [&](LPARAM) { calls.push_back("object"); };
  links.lastWindow = [&] { return last; };
  m_frame->SetFrameLinks(links);
  int record = 0;
  const LPARAM rec = reinterpret_cast<LPARAM>(&record);
  EXPECT_EQ(m_frame->SendMessage(WM_FRAMEMGR_REQUEST, 2, rec), 1);
  EXPECT_EQ(m_frame->SendMessage(WM_FRAMEMGR_REQUEST, 3, 0), 1);
  EXPECT_EQ(m_frame->SendMessage(WM_FRAMEMGR_REQUEST, 6, rec), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"notice", "close", "object"}));
  EXPECT_EQ(m_frame->SendMessage(WM_FRAMEMGR_REQUEST, 9, 0), 1);

  const struct {
    WPARAM request;
    UINT command;
  } typed[] = {{4, 6473}, {7, 6474}, {10, 6473}};
  for (const auto& t : typed) {
    Posted();
    EXPECT_EQ(m_frame->SendMessage(WM_FRAMEMGR_REQUEST, t.request, reinterpret_cast<LPARAM>("2330.TW")), 1);
    EXPECT_TRUE(Has(Posted(), WM_COMMAND, t.command)) << t.request;
    EXPECT_EQ(m_frame->GetTypedCommandText(), CString("2330.TW"));
  }
  EXPECT_TRUE(m_frame->IsOpenedByRequest());
  DestroyWindow(last);
}

// 1329: every "http://" of the text becomes the separate browser's scheme
// (one inside the query too); a text without one gets it in front. 1524 opens its address as a page.
TEST_F(FrameHandlersTest, AddressMessages) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  const struct {
    const char* text;
    const char* uri;
  } cases[] = {{"http://a.test/x?u=http://b.test/", "http://a.test/x?u=ohttp://b.test/"},
               {"c.test/news", "http://c.test/news"}};
  for (const auto& c : cases) {
    zdisplay::headless::Reset();
    EXPECT_EQ(m_frame->SendMessage(WM_USER + 305, reinterpret_cast<WPARAM>(c.text), 0), 0);
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), 1u) << c.text;
    EXPECT_EQ(loads[0].request.uri, c.uri);
  }
  while (HWND h = FindWindowExA(nullptr, nullptr, "IEFrame", nullptr)) DestroyWindow(h);
  CoUninitialize();
  EXPECT_TRUE(m_opened.empty());

  const CString page = "page://opened";
  EXPECT_EQ(m_frame->SendMessage(WM_USER + 500, reinterpret_cast<WPARAM>(&page), 0), 1);
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], "page://opened");
}

// The favourites' entries open their address; the commands of bars and panes
// that always run are enabled.
TEST_F(FrameHandlersTest, FavouritesAndAlwaysEnabledCommands) {
  const UINT id = m_frame->GetFavoriteCommands().Add("page://fav", "Fav", "");
  ASSERT_GE(id, 20001u);
  m_frame->SendMessage(WM_COMMAND, id, 0);
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], "page://fav");
  for (UINT cmd : {6150u, 6257u, 6268u, 5035u, 7140u, 6455u, 5012u}) {
    struct Probe : CCmdUI {
      BOOL on = FALSE;
      void Enable(BOOL b = TRUE) override { on = b; }
    } probe;
    probe.m_nID = cmd;
    EXPECT_TRUE(m_frame->OnCmdMsg(cmd, CN_UPDATE_COMMAND_UI, &probe, nullptr)) << cmd;
    EXPECT_TRUE(probe.on) << cmd;
  }
}

// The dialog is the frame manager's (tested with a frame the manager made):
// a frame made without one opens nothing and keeps its settings.
TEST_F(FrameHandlersTest, NewsBarSettingsNeedTheManager) {
  int refreshed = 0, dialogs = 0;
  CMainFrame::FrameLinks links;
  links.refreshNewsBar = [&](const CNewsBarModeData&) { ++refreshed; };
  m_frame->SetFrameLinks(links);
  m_frame->GetNewsBarSettings().m_nRows = 5;
  {
    dlgtest::Driver d({[&](HWND h) {
      ++dialogs;
      dlgtest::Ok(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6254, 0);
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(refreshed, 0);
  EXPECT_EQ(m_frame->GetNewsBarSettings().m_nRows, 5);
}

// Command 6263: the bar's dialog edits a copy; Cancel keeps the frame's
// settings, OK hands them back, resizes the bar and keeps them in the registry.
TEST_F(FrameHandlersTest, MatchBarSettingsDialogAppliesAndKeepsOnlyOk) {
  CMatchReportBarData* data = m_frame->GetMatchReportBarData();
  ASSERT_NE(data, nullptr);
  CMatchReportBarHost* host = m_frame->GetMatchReportBarHost();
  ASSERT_TRUE(host && host->GetReportBar());
  data->m_nRows = 4;
  host->Init(data);
  ASSERT_TRUE(host->GetReportBar()->IsReady());
  const auto height = [&](int rows) {
    const CMatchReportBarWnd* bar = host->GetReportBar();
    return rows * bar->GetRowHeight() + bar->GetHeaderHeight() + 6;
  };
  for (const bool ok : {false, true}) {
    int shown = -1;
    dlgtest::Driver d({[&](HWND h) {
      shown = dlgtest::Selected(h, 1242, true);
      dlgtest::SelectRow(h, 1242, 4, true);
      if (ok)
        dlgtest::Ok(h);
      else
        dlgtest::Cancel(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6263, 0);
    EXPECT_FALSE(d.TimedOut());
    EXPECT_EQ(shown, 1) << "the dialog opens on the frame's four rows";
    EXPECT_EQ(data->m_nRows, ok ? 7 : 4) << ok;
    EXPECT_EQ(host->GetDockedSize().cy, height(ok ? 7 : 4)) << ok;
  }
  data->m_nRows = 3;
  m_frame->LoadFrameSettings();
  EXPECT_EQ(m_frame->GetMatchReportBarData()->m_nRows, 7) << "written at OK";
}

// Command 6430: an empty page cannot be added; a page is kept as a link
// under the chosen name in the user's Favorite folder.
TEST_F(FrameHandlersTest, AddToFavoritesKeepsALinkInTheFavoriteFolder) {
  TempUserPaths user;
  const CString folder = user.paths.GetUserFavoriteFolder();
  TempUserPaths::MakeDirs(folder);
  m_frame->SendMessage(WM_COMMAND, 6430, 0);
  EXPECT_EQ(m_log.Count("空白頁面無法另存"), 1) << m_log.Text();
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  doc->SetPageUrl("page://board");
  std::string shown;
  {
    dlgtest::Driver d({[&](HWND h) {
      shown = dlgtest::Text(h, 1121);
      dlgtest::Type(h, 1121, "Mine");
      dlgtest::Ok(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6430, 0);
  }
  EXPECT_EQ(shown, doc->GetTitle().GetString()) << "the page's title is the default name";
  EXPECT_NE(GetFileAttributesA(folder + "\\Mine.zel"), INVALID_FILE_ATTRIBUTES);
}

// Command 6000: a page added in the dialog becomes the next common page; the
// others keep theirs, and Cancel changes nothing.
TEST_F(FrameHandlersTest, CommonPagesDialogEditsTheEntries) {
  TempUserPaths user;
  const CString pages = user.paths.GetUserPageFolder();
  TempUserPaths::MakeDirs(pages);
  HANDLE f = CreateFileA(pages + "\\board.zep", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(f);
  m_frame->GetCommonPageUrls()[0] = "page://zero";
  m_frame->GetCommonPageNames()[0] = "Zero";
  auto addFirst = [](HWND h) {
    HWND tree = GetDlgItem(h, CCommonPageDlg::IDC_PAGES);
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    dlgtest::Click(h, CCommonPageDlg::IDC_ADD);
  };
  {
    dlgtest::Driver d({[&](HWND h) {
      addFirst(h);
      dlgtest::Cancel(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6000, 0);
  }
  EXPECT_TRUE(m_frame->GetCommonPageUrls()[1].IsEmpty());
  {
    dlgtest::Driver d({[&](HWND h) {
      addFirst(h);
      dlgtest::Ok(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6000, 0);
  }
  EXPECT_EQ(m_frame->GetCommonPageUrls()[0], CString("page://zero"));
  EXPECT_EQ(m_frame->GetCommonPageNames()[0], CString("Zero"));
  const CString added = m_frame->GetCommonPageUrls()[1];
  EXPECT_STREQ(added.Right(20), "\\User\\Page\\board.zep") << added.GetString();
  EXPECT_EQ(m_frame->GetCommonPageNames()[1], CString("board"));
}

// Folders among the entries become their page files (links inside the
// Favorite folder, pages elsewhere, sub-folders too); 6002 opens the chosen
// page file by the address stored in it.
TEST_F(FrameHandlersTest, PageFoldersAndTheOpenPageDialog) {
  TempUserPaths user;
  CAppPath& paths = user.paths;
  auto write = [](const CString& path, const char* text) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, text, DWORD(strlen(text)), &n, nullptr);
    CloseHandle(h);
  };
  const CString pages = paths.GetUserPageFolder(), favorite = paths.GetUserFavoriteFolder();
  TempUserPaths::MakeDirs(pages + "\\sub\\deeper");
  TempUserPaths::MakeDirs(favorite);
  const char kPage[] = "<?xml version='1.0' encoding='big5'?><Link Url='page://stored'/>";
  for (const char* f : {"\\board.zep", "\\notes.txt", "\\sub\\c.zep", "\\sub\\deeper\\d.zep"}) write(pages + f, kPage);
  write(favorite + "\\fav.zel", kPage);
  write(favorite + "\\page.zep", kPage);

  CStringArray entries;
  entries.Add("single.zep");
  entries.Add(pages);
  entries.Add(favorite);
  CMainFrame::ExpandPageFolders(entries);
  // Each path from the user folder on.
  auto fromUser = [](const CString& path) {
    const int at = path.Find("\\User\\");
    return std::string(at < 0 ? path : path.Mid(at));
  };
  std::vector<std::string> names;
  for (int i = 0; i < entries.GetSize(); i++) names.push_back(fromUser(entries[i]));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], "single.zep") << "a file entry stays first";
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"single.zep", "\\User\\Favorite\\fav.zel", "\\User\\Page\\board.zep",
                                             "\\User\\Page\\sub\\c.zep", "\\User\\Page\\sub\\deeper\\d.zep"}));
  CStringArray one, none;
  EXPECT_TRUE(CollectPageFiles(pages + "\\sub", one, 1));
  EXPECT_EQ(one.GetSize(), 1) << "flag 1 alone does not go down";
  EXPECT_FALSE(CollectPageFiles(favorite + "\\missing", none, 3));

  CPageFileDlgBase::ForgetAll();
  std::vector<std::string> listed;
  {
    dlgtest::Driver d({[&](HWND h) {
      HWND list = GetDlgItem(h, CPageFileDlgBase::IDC_LIST);
      char text[64];
      for (int i = 0; i < ListView_GetItemCount(list); i++) {
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
        listed.push_back(text);
      }
      ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      dlgtest::Ok(h);
    }});
    m_frame->SendMessage(WM_COMMAND, 6002, 0);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"sub", "board"})) << "the user's Page folder";
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], "page://stored");
}

// A new page takes the frames of a layout file of the user's Layout folder;
// a layout file anywhere else is not read.
TEST_F(FrameHandlersTest, ANewPageTakesTheFramesOfAUserLayout) {
  TempUserPaths user;
  const CString layouts = user.paths.GetUserLayoutFolder();
  TempUserPaths::MakeDirs(layouts);
  const char kTwo[] =
      "<Layout Version=\"100\"><Param Size=\"1000,1000\" PaneNo=\"2\"/><Pane Index=\"0\" Rect=\"1,1,499,999\"/>"
      "<Pane Index=\"1\" Rect=\"501,1,999,999\"/></Layout>";
  for (const CString& path : {layouts + "\\two.zly", user.paths.GetInstallFolder() + "\\two.zly"}) {
    HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, kTwo, DWORD(strlen(kTwo)), &n, nullptr);
    CloseHandle(h);
  }
  EXPECT_FALSE(m_frame->NewPageFromLayout(user.paths.GetInstallFolder() + "\\two.zly", FALSE));
  ASSERT_TRUE(m_frame->NewPageFromLayout(layouts + "\\two.zly", FALSE));
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_TRUE(doc && doc->GetPageSet() && doc->GetPageSet()->GetPage(0));
  EXPECT_EQ(doc->GetPageSet()->GetPage(0)->m_nPaneNo, 2);
}

// 1224 with a kind: the wizard for that kind (wParam is the kind itself);
// Finish makes a blank page whose active pane takes it, Cancel makes nothing.
TEST_F(FrameHandlersTest, NewWindowWizard) {
  int kind = -1;
  CMainFrame::PageServices pages;
  pages.setFirstPaneKind = [&](int k, const std::function<BOOL(CPaneWnd*)>&) { kind = k; };
  m_frame->SetPageServices(pages);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Cancel(h); }});
    EXPECT_EQ(m_frame->SendMessage(WM_USER + 200, 3, 0), 0);
  }
  EXPECT_EQ(kind, -1);
  {
    dlgtest::Driver d({[&](HWND h) {
      Shot(h, "new-window-wizard.png");
      SendMessageA(h, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    }});
    m_frame->SendMessage(WM_USER + 200, 3, 0);
  }
  EXPECT_EQ(kind, 3);
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->HasPage() && doc->IsUntitledPage());
}

// The deferred start: nothing without "UseLastPage"; with it and without
// "LastPage" the stored page opens in tab 0; with "LastPage" the check list
// asks first.
TEST_F(FrameHandlersTest, DeferredStartReopensTheLastPage) {
  auto store = [&](const char* url) {
    m_frame->GetRegConfig().SaveString(m_frame->GetSettingSection(), "LastUrl0", url);
    m_frame->GetRegConfig().SaveString(m_frame->GetSettingSection(), "LastUrlTitle0", "Quotes");
  };
  auto run = [&] {
    m_frame->PostDeferredStart();
    PumpFor(50);
  };
  store("page://last");
  m_sysParam.SetUseLastPage(FALSE);
  run();
  EXPECT_TRUE(m_opened.empty()) << "not wanted";
  m_sysParam.SetUseLastPage(TRUE);
  run();
  EXPECT_TRUE(m_opened.empty()) << "done once, even when posted again";

  m_sysParam.SetLastPage(TRUE);
  MakeFrame();
  store("");
  run();
  EXPECT_TRUE(m_opened.empty()) << "an empty stored address opens nothing";
  EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << "and asks nothing";
  EXPECT_TRUE(m_frame->IsDeferredStartDone());
  EXPECT_TRUE(m_frame->IsWindowEnabled());
}

TEST_F(FrameHandlersTest, DeferredStartOpensTheStoredPage) {
  m_sysParam.SetUseLastPage(TRUE);
  m_sysParam.SetLastPage(FALSE);
  MakeFrame();
  m_frame->GetRegConfig().SaveString(m_frame->GetSettingSection(), "LastUrl0", "page://last");
  // While a start-up window keeps the frame disabled, the timer asks again.
  m_frame->EnableWindow(FALSE);
  m_frame->PostDeferredStart();
  PumpFor(50);
  EXPECT_TRUE(m_opened.empty());
  EXPECT_FALSE(m_frame->IsDeferredStartDone());
  m_frame->EnableWindow(TRUE);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return !m_opened.empty(); }, 3000));
  EXPECT_EQ(m_opened[0], "page://last");
  EXPECT_EQ(m_frame->GetActiveTabId(), 0);
  EXPECT_TRUE(m_frame->IsWindowEnabled());
  EXPECT_EQ(CModalGuard::GetModalCount(), 0);
}

CCheckListBox* ReopenList(HWND dlg) {
  return dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(GetDlgItem(dlg, CReopenPagesDlg::IDC_LIST)));
}

TEST_F(FrameHandlersTest, DeferredStartCheckListKeepsTheTickedPages) {
  m_sysParam.SetUseLastPage(TRUE);
  m_sysParam.SetLastPage(TRUE);
  MakeFrame();
  m_frame->GetRegConfig().SaveString(m_frame->GetSettingSection(), "LastUrl0", "page://asked");
  m_frame->GetRegConfig().SaveString(m_frame->GetSettingSection(), "LastUrlTitle0", "Board");
  m_frame->PostDeferredStart();
  HWND dlg = NULL;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (dlg = FindWindowA("#32770", nullptr)) != NULL; }, 3000));
  EXPECT_FALSE(m_frame->IsWindowEnabled());
  EXPECT_EQ(CModalGuard::GetModalCount(), 1);
  CCheckListBox* list = ReopenList(dlg);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetCheck(0), BST_CHECKED);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  UpdateWindow(dlg);
  EXPECT_TRUE(zwin::WriteWindowPng(dlg, (shots + "/reopen-pages.png").c_str()));
  SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return !m_opened.empty(); }, 3000));
  EXPECT_EQ(m_opened[0], "page://asked");
  EXPECT_TRUE(m_frame->IsWindowEnabled());
  EXPECT_EQ(CModalGuard::GetModalCount(), 0);
}

// A remembered page without its title is not offered; closing the window
// reopens nothing and still gives the frame back.
TEST_F(FrameHandlersTest, DeferredStartCheckListClosedOrIncomplete) {
  CStringArray pages, chosen;
  for (const char* t : {"", "page://untitled", "Board", "page://asked", "Empty", ""}) pages.Add(t);
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 200, 100, NULL, NULL));
  auto* pDlg = new CReopenPagesDlg(&owner, pages, chosen);
  ASSERT_TRUE(pDlg->Create(&owner));
  HWND dlg = pDlg->m_hWnd;
  EXPECT_TRUE(IsWindowVisible(dlg));
  CCheckListBox* list = ReopenList(dlg);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->GetCount(), 1) << "only the pair with both parts";
  chosen.Add("stale");
  SendMessageA(dlg, WM_CLOSE, 0, 0);
  EXPECT_TRUE(chosen.IsEmpty()) << "closing is Cancel";
  EXPECT_FALSE(IsWindow(dlg));
  MSG msg;
  EXPECT_TRUE(PeekMessageA(&msg, owner.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(msg.wParam), 6014);

  // The untitled pair's neighbour ticked gives its title and address; untick
  // the only entry and OK gives nothing.
  for (bool tick : {true, false}) {
    pDlg = new CReopenPagesDlg(&owner, pages, chosen);
    ASSERT_TRUE(pDlg->Create(&owner));
    list = ReopenList(pDlg->m_hWnd);
    ASSERT_TRUE(list);
    list->SetCheck(0, tick ? BST_CHECKED : BST_UNCHECKED);
    SendMessageA(pDlg->m_hWnd, WM_COMMAND, IDOK, 0);
    if (tick) {
      ASSERT_EQ(chosen.GetSize(), 1);
      EXPECT_EQ(chosen[0], "Board;page://asked");
    } else {
      EXPECT_TRUE(chosen.IsEmpty());
    }
  }
  owner.DestroyWindow();
}

// A tab's address opens there and the frame goes back to the ordinary tab; a
// failed address falls back to the empty page.
TEST_F(FrameHandlersTest, PageTabOperations) {
  EXPECT_TRUE(m_frame->IsPageTabAvailable(0));
  EXPECT_TRUE(m_frame->IsPageTabAvailable(2));
  EXPECT_FALSE(m_frame->IsPageTabAvailable(3));
  EXPECT_EQ(m_frame->FindChildFrameByTab(0), m_frame->GetChildFrameAt(0));
  EXPECT_EQ(m_frame->GetChildFrameCount(), 1);
  EXPECT_EQ(m_frame->GetChildFrameAt(1), nullptr);

  EXPECT_TRUE(m_frame->OpenUrlInTab(0, "page://tab", 0));
  m_pageOpens = FALSE;
  m_opened.clear();
  EXPECT_FALSE(m_frame->OpenUrlInTab(0, "page://gone", 2));
  EXPECT_EQ(m_opened, (std::vector<std::string>{"page://gone", "page://"}));
  EXPECT_FALSE(m_frame->OpenUrlInTab(7, "page://x", 0)) << "no such tab";

  // The empty page has no page information; a page has its address.
  m_frame->SetPageServices({});
  CString url, title, message;
  EXPECT_FALSE(m_frame->GetActivePageInfo(url, title, message));
  CString empty;
  empty.LoadString(47446);
  EXPECT_EQ(message, empty);
  dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument())->SetPageUrl("page://board");
  EXPECT_TRUE(m_frame->GetActivePageInfo(url, title, message));
  EXPECT_EQ(url, CString("page://board"));
  EXPECT_TRUE(message.IsEmpty());
}

// The embedded news service's address: the token's request address and the
// transfer address both take the service's name in place of the macro.
TEST(NewsEmbedTest, AddressFromTheServiceDescription) {
  std::vector<std::string> asked;
  auto reply = [&](const CString& url) {
    asked.push_back(std::string(url));
    return CString("{\"data\":\"TOK\"}");
  };
  const struct {
    const char* api;
    const char* url;
    size_t requests;
  } cases[] = {
      {R"({"NewsEmbed":"svc","TokenAPI":"https://T/[Pelo.NewsEmbed]/tok?app=%s","TranferWeb":"https://w/[PELO.NEWSEMBED]?t=%s"})",
       "https://w/svc?t=TOK", 1},
      {R"({"NewsEmbed":"svc","TokenAPI":"https://t/[pelo.newsembed]?app=%s"})", "https://t/svc?app=APP", 1},
      {R"({"NewsEmbed":"svc"})", "", 0},
      {"not json", "", 0},
  };
  for (const auto& c : cases) {
    asked.clear();
    EXPECT_EQ(CMainFrame::BuildNewsEmbedUrl(c.api, "APP", reply), CString(c.url)) << c.api;
    EXPECT_EQ(asked.size(), c.requests) << c.api;
  }
  EXPECT_EQ(asked.size(), 0u);
  // A reply that does not parse ends the command.
  EXPECT_EQ(CMainFrame::BuildNewsEmbedUrl(R"({"TokenAPI":"https://t/?%s"})", "A", [](const CString&) {
              return CString("<html>");
            }),
            CString());
}

}  // namespace
