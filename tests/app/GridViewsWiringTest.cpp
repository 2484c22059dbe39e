// A navigation module opened in a main frame's page tab shows the
// configuration's module map, and a pick reaches the frame's typed commands.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <string>

#include <zdisplay/HeadlessDesktop.h>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "FrameMgrFakes.h"
#include "MainFrame.h"
#include "MainStatusBar.h"
#include "ModuleMap.h"
#include "NavViews.h"
#include "PageDoc.h"
#include "RegionResources.h"
#include "ServiceWiring.h"
#include "SysParam.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "zwin/PaintHooks.h"

namespace {

// Map 1600 has three items, of which Orders carries AccFlag 4. When that one is hidden, the items
// shown are Quotes at index 0 and News at index 1, which the pick below relies on.
const char kConfig[] = R"(<?xml version='1.0'?>
<Configuration>
  <Module><Map ID='1700' Name='Start' Col='2'><Node Name='First' Url='page://first'/><Node Name='Second' Url='page://second'/></Map>
    <Map ID='1600' Name='Functions' Col='3'><Node Name='Quotes' Url='page://q'/><Node Name='Orders' Url='module://8' AccFlag='4'/><Node Name='News' Url='page://news'/></Map></Module>
</Configuration>)";

class GridViewsWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Owners are reset both before and after each test, so nothing is carried over from or to
    // other tests in the same program.
    ResetAppOwners();
    zdisplay::headless::Reset();
    AppConfigServices s;
    // The configuration comes from the string above instead of a file. The services must be handed
    // to m_maps before Load, which needs this loader.
    s.loadConfigDoc = [](CXmlDoc& doc) { return doc.LoadStringA(kConfig); };
    InstallModuleMaps(s);
    m_maps.SetServices(s);
    ASSERT_TRUE(m_maps.Load());
    // The globals point at members of this fixture for the length of a test. The old pointers are
    // kept so that TearDown can put them back before those members are destroyed.
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
    m_oldSysParam = g_pSysParam;
    g_pSysParam = &m_sysParam;
    WireGridViews();
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
    // This first page is tab 0, the one the Escape test expects to come back to.
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    // Restored only after the frame is gone, so the frame finds the test's maps for as long as it
    // lives.
    g_pAppConfigMaps = m_oldMaps;
    g_pSysParam = m_oldSysParam;
    ResetAppOwners();
  }
  zephtest::RegionResourceScope m_region;
  CzephApp m_app;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  CSysParam m_sysParam;
  CSysParam* m_oldSysParam = nullptr;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

TEST_F(GridViewsWiringTest, TheNavigationModuleShowsItsMapAndPostsThePick) {
  // The number after the scheme picks the view and the one after the question mark picks the map:
  // view 5 with map 1600, whose title and three columns are checked below.
  ASSERT_TRUE(m_frame->OpenUrl("module://5?1600", 0));
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<CNavigationViewWnd*>(doc->GetChildView());
  ASSERT_NE(view, nullptr) << "module 5 is the navigation view";
  EXPECT_EQ(view->Board().GetTitle(), "Functions");
  EXPECT_EQ(view->Board().GetCount(), 2) << "the item for order routing kind 4 is hidden without a login";
  EXPECT_EQ(view->Board().Grid().GetWantedColumns(), 3);
  m_frame->ShowWindow(SW_SHOW);
  m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(shots.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(m_frame->m_hWnd, (shots + "/navigation-module.png").c_str()));
  MSG msg;
  // Empties the queue of commands posted while the module opened and was drawn, so the one found
  // later can only come from the pick.
  while (PeekMessageA(&msg, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  NMLINKGRID nm{};
  nm.hdr.hwndFrom = view->Board().m_hWnd;
  nm.hdr.idFrom = CGridViewWnd::kPanelId;
  // The index counts the items shown, not the nodes in the configuration: 1 is News because Orders
  // is hidden.
  nm.nIndex = 1;
  // The notification is sent, so the typed text is set on return, while the command it posts waits
  // in the queue for the loop below.
  view->SendMessage(WM_NOTIFY, CGridViewWnd::kPanelId, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(m_frame->GetTypedCommandText(), "page://news");
  bool opened = false;
  // Takes out all waiting commands and keeps the flag once set, so another command after 6476 does
  // not clear it.
  while (PeekMessageA(&msg, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    opened |= LOWORD(msg.wParam) == 6476;
  EXPECT_TRUE(opened) << "code 50 posts the open-address command";
}

TEST_F(GridViewsWiringTest, EscapeInTheNavigationModuleGoesBackToTheTabItCameFrom) {
  // This is a copy of the hooks. The changed hook is needed only while the second page's tabs are
  // added, and the copy is put back at once.
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  m_frame->GetStatusBar().AddSecondPageTabs();
  CMainStatusBar::SetHooks(hooks);
  ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab("module://15?1700", 1, 0), nullptr);
  // Visiting 0 and then 1 fixes the previous tab as 0, whatever opening the tab did to the
  // selection.
  m_frame->SwitchTab(0, FALSE, TRUE);
  m_frame->SwitchTab(1, FALSE, TRUE);
  ASSERT_EQ(m_frame->GetActiveTabId(), 1);
  ASSERT_EQ(m_frame->GetPrevTabId(), 0);
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(dynamic_cast<CNavigationWnd*>(doc->GetChildView()), nullptr) << "module 15 is the centred navigation view";
  framemgrtest::FakeLogin login;
  login.state = 1;  // commands other than the tab ones need a login
  SetServiceManagers(&login, nullptr);
  m_frame->SendMessage(WM_COMMAND, 6490, 0);
  // The login object lives on this function's stack, so the managers are cleared before it goes
  // out of scope, and before the check.
  SetServiceManagers(nullptr, nullptr);
  EXPECT_EQ(m_frame->GetActiveTabId(), 0) << "the view took Escape before the frame";
}
