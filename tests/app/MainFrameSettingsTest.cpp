// A main frame's own registry key: the settings section per user, the bar
// state kept only from an ordinary page tab, the old version's key moved over,
// and the last place written at close. Then the page tabs and the frame's
// ticks: tab switches, the page rotation's half-second tick and the quote
// notifications handed to the bars.
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include <XTPCommandBars.h>
#include <XTPToolBar.h>

#include <AutoPlayList.h>
#include <FrameMgr.h>
#include <MainFrame.h>
#include <PageDoc.h>
#include <StockMgr.h>
#include <SysParam.h>

#include "MessagePump.h"
#include "PageFixtures.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

// A value under HKCU\<path>; the default when it is not there.
CString ReadText(const CString& path, LPCSTR name, LPCSTR def = "") {
  HKEY h = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return def;
  char buf[256] = "";
  DWORD cb = sizeof buf, type = 0;
  LSTATUS rc = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb);
  RegCloseKey(h);
  return rc == ERROR_SUCCESS ? CString(buf) : CString(def);
}
DWORD ReadNumber(const CString& path, LPCSTR name, DWORD def) {
  HKEY h = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return def;
  DWORD v = 0, cb = sizeof v, type = 0;
  LSTATUS rc = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &cb);
  RegCloseKey(h);
  return rc == ERROR_SUCCESS && type == REG_DWORD ? v : def;
}
BOOL KeyExists(const CString& path) {
  HKEY h = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &h) != ERROR_SUCCESS) return FALSE;
  RegCloseKey(h);
  return TRUE;
}
void Write(const CString& path, LPCSTR name, DWORD type, const void* data, DWORD cb) {
  HKEY h = NULL;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr), ERROR_SUCCESS);
  RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), cb);
  RegCloseKey(h);
}

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A product of this process alone: test programs share the registry.
    m_product.Format("peloWendT%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "MFSET");
    m_root = "Software\\Zeph\\" + m_product;
    CFrameMgr::SetAppId("MFSET");
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    g_pSysParam = &m_sysParam;
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    g_pSysParam = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    RegDeleteTreeA(HKEY_CURRENT_USER, m_root);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
    CFrameMgr::SetAppId("");
  }
  CMainFrame* MakeFrame() {
    if (!m_mgr.CreateMainWindow(m_mgr.GetMainFrameCount() ? 1 : 0, 0)) return nullptr;
    return m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
  }
  CString FrameKey(int n) {
    CString s;
    s.Format("%s\\MFSET\\%d", (LPCSTR)m_root, n);
    return s;
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  CString m_product, m_root;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
  CSysParam m_sysParam;
};

using MainFrameSettingsTest = FrameFixture;

TEST_F(MainFrameSettingsTest, EachUserKeepsASectionOfTheFramesKey) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetSettingSection(), CString("Setting"));
  m_stock.SetUserFolderName("A1");
  EXPECT_EQ(frame->GetSettingSection(), CString("Setting")) << "per user only when asked";
  m_sysParam.SetSaveSettingByAcc(TRUE);
  EXPECT_EQ(frame->GetSettingSection(), CString("A1-Setting"));
  m_stock.SetUserFolderName("");
  EXPECT_EQ(frame->GetSettingSection(), CString("Setting")) << "no user: the common section";

  // Two users on frame 1 keep their own colour styles.
  DWORD one = 1, two = 2;
  Write(FrameKey(1) + "\\A1-Setting", "ColorSet", REG_DWORD, &one, 4);
  Write(FrameKey(1) + "\\B2-Setting", "ColorSet", REG_DWORD, &two, 4);
  m_stock.SetUserFolderName("A1");
  frame->LoadFrameSettings();
  EXPECT_EQ(frame->GetColorSchemeMember()->GetStyle(), 1);
  m_stock.SetUserFolderName("B2");
  frame->LoadFrameSettings();
  EXPECT_EQ(frame->GetColorSchemeMember()->GetStyle(), 2);
  frame->SetShowSync(7);
  frame->SaveFrameSettings();
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\B2-Setting", "ShowSync", 0), 7u);
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\B2-Setting", "ColorSet", 0), 2u);
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\A1-Setting", "ShowSync", 99), 99u);
}

TEST_F(MainFrameSettingsTest, TheBarStateIsSavedOnlyFromAnOrdinaryPageTab) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  const BOOL added = frame->GetStatusBar().AddSecondPageTabs();
  CMainStatusBar::SetHooks(hooks);
  ASSERT_TRUE(added);
  frame->GetStatusBar().SelectTabByKey(1);  // the sales tab (mode 2)
  frame->SaveBarState();
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\Setting", "BarSaved", 0), 0u);
  EXPECT_FALSE(frame->LoadBarState());
  frame->GetStatusBar().SelectTabByKey(0);
  frame->SaveBarState();
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\Setting", "BarSaved", 0), 1u);
  EXPECT_TRUE(frame->LoadBarState());
  EXPECT_EQ(frame->GetBarStateName(), CString("1\\BarState"));
}

// A saved state that hides the menu bar and the menu-style bar alike loads
// with the menu bar; one that keeps the menu-style bar is left as it was.
TEST_F(MainFrameSettingsTest, ASavedStateThatHidesEveryMenuLoadsWithTheMenuBar) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CXTPToolBar* menu = frame->GetCommandBars()->GetMenuBar();
  CXTPToolBar* styled = frame->GetToolBar(11);
  ASSERT_TRUE(menu && styled);
  frame->GetStatusBar().SelectTabByKey(0);
  struct Case {
    BOOL styledShown;
    BOOL menuAfter;
  } cases[] = {{FALSE, TRUE}, {TRUE, FALSE}};
  for (const Case& c : cases) {
    menu->SetVisible(FALSE);
    styled->SetVisible(c.styledShown);
    frame->SaveBarState();
    ASSERT_TRUE(frame->LoadBarState());
    EXPECT_EQ(menu->IsVisible(), c.menuAfter) << c.styledShown;
    EXPECT_EQ(styled->IsVisible(), c.styledShown) << c.styledShown;
  }
}

TEST_F(MainFrameSettingsTest, TheOldVersionsKeyIsMovedOverAndDeleted) {
  const CString old = m_root + "\\Lumo2005\\1";
  const char text[] = "7009,7010";
  DWORD number = 42;
  const BYTE blob[3] = {1, 2, 3};
  Write(old + "\\CustomBar0", "Data", REG_SZ, text, sizeof text);
  Write(old + "\\CustomBar0", "TextOpt", REG_DWORD, &number, 4);
  Write(old + "\\CustomBar0", "Blob", REG_BINARY, blob, 3);
  Write(old + "\\Deep\\Leaf", "Name", REG_SZ, "x", 2);
  Write(old + "\\Setting", "ColorSet", REG_DWORD, &number, 4);  // never entered
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  // The frame was shown: the bar state was loaded, which moved the old values.
  EXPECT_FALSE(KeyExists(m_root + "\\Lumo2005\\1"));
  EXPECT_EQ(ReadText(FrameKey(1) + "\\CustomBar0", "Data"), CString("7009,7010"));
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\CustomBar0", "TextOpt", 0), 42u);
  EXPECT_EQ(ReadText(FrameKey(1) + "\\CustomBar0", "Blob", "none"), CString("none"));
  EXPECT_EQ(ReadText(FrameKey(1) + "\\Deep\\Leaf", "Name"), CString("x"));
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\Setting", "ColorSet", 0), 0u);
  // The user toolbars read back what was moved.
  frame->LoadCustomBars();
  ASSERT_EQ(frame->GetUserBarIds(0).GetSize(), 2);
  EXPECT_EQ(frame->GetUserBarIds(0)[1], 7010u);
  EXPECT_EQ(frame->GetUserBarTextOpt(0), 42);
}

TEST_F(MainFrameSettingsTest, TheLastPlaceOfTab0) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  auto* doc = dynamic_cast<CzephDoc*>(frame->GetPageTemplate()->FindTabFrame(0)->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  // An empty page leaves both texts empty.
  frame->SaveLastPlace();
  EXPECT_EQ(ReadText(FrameKey(1) + "\\Setting", "LastUrl0", "unset"), CString(""));
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\Setting", "LastWS", 99), 0u);
  // A page: its address and title.
  doc->SetPageUrl("page://Quote.zel");
  doc->SetTitle("報價");
  frame->SaveLastPlace();
  EXPECT_EQ(ReadText(FrameKey(1) + "\\Setting", "LastUrl0"), CString("page://Quote.zel"));
  EXPECT_EQ(ReadText(FrameKey(1) + "\\Setting", "LastUrlTitle0"), CString("報價"));
  // One monitor: the monitor is not written.
  EXPECT_EQ(ReadNumber(FrameKey(1) + "\\Setting", "LastMonitor", 99), 99u);
}

using MainFramePagesTest = FrameFixture;

TEST_F(MainFramePagesTest, SwitchingTabsActivatesTheirChildFrames) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetActiveTabId(), 0);
  EXPECT_EQ(frame->SwitchTab(0, TRUE, FALSE), 0) << "the active tab answers its id";
  EXPECT_EQ(frame->SwitchTab(4, TRUE, FALSE), 0) << "no such tab";
  auto hooks = CMainStatusBar::Hooks();
  CMainStatusBar::Hooks().hasSecondPage = [] { return TRUE; };
  frame->GetStatusBar().AddSecondPageTabs();
  CMainStatusBar::SetHooks(hooks);
  // Tab 1 without its child frame cannot be shown.
  EXPECT_EQ(frame->SwitchTab(1, TRUE, FALSE), 0);
  CChildFrame* tab0 = frame->GetPageTemplate()->FindTabFrame(0);
  ASSERT_NE(frame->GetPageTemplate()->OpenInTab("page://", 1, 0), nullptr);
  CChildFrame* tab1 = frame->GetPageTemplate()->FindTabFrame(1);
  ASSERT_NE(tab1, nullptr);
  tab0->MDIActivate();
  // The sales tab takes style 2 when "MatchColorSet" is set.
  frame->SetMatchColorSet(1);
  EXPECT_EQ(frame->SwitchTab(1, FALSE, TRUE), TRUE);
  EXPECT_EQ(frame->MDIGetActive(), tab1);
  EXPECT_EQ(frame->GetActiveTabId(), 1);
  EXPECT_EQ(frame->GetPrevTabId(), 0);
  EXPECT_EQ(frame->GetStatusBar().GetCurTabKey(), 1);
  EXPECT_EQ(frame->GetColorSchemeMember()->GetStyle(), 2);
  // Back by the tab command (it runs while logged out): the frame's own style again.
  frame->SendMessage(WM_COMMAND, 6460, 0);
  EXPECT_EQ(frame->GetActiveTabId(), 0);
  EXPECT_EQ(frame->MDIGetActive(), tab0);
  EXPECT_EQ(frame->GetColorSchemeMember()->GetStyle(), 0);
}

// The page address shown after each of n half-second ticks.
std::vector<CString> TickAndSee(CMainFrame* frame, int n) {
  std::vector<CString> seen;
  for (int i = 0; i < n; i++) {
    EXPECT_EQ(frame->SendMessage(WM_HALF_SECOND_TICK, 0, 0), 1);
    auto* doc = dynamic_cast<CzephDoc*>(frame->GetActiveChildDocument());
    seen.push_back(doc ? doc->GetPageUrl().GetUrl() : CString("?"));
  }
  return seen;
}
// A of 1 second, then B of none.
const std::vector<CString> kAThenB{"page://A.zel", "page://A.zel", "page://A.zel", "page://B.zel", "page://A.zel"};

TEST_F(MainFramePagesTest, APageOfNSecondsStaysNPlusAHalf) {
  zephtest::TempDir store;
  zephtest::ScopedPageStore pagesHeld(store.path(), {"A.zel", "B.zel"});
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CArray<CMainFrame::RotationPage> pages;
  pages.Add({"page://A.zel", 1});
  pages.Add({"page://B.zel", 0});
  frame->StartPageRotation(pages);
  ASSERT_TRUE(frame->IsRotating());
  // Tick 1 opens A at once (its countdown 1 s); ticks 2 and 3 count it down;
  // tick 4 opens B; B (0 s) is left at once, so tick 5 opens A again.
  EXPECT_EQ(TickAndSee(frame, 5), kAThenB);
  // A minimised frame stops the rotation at its next tick.
  frame->ShowWindow(SW_MINIMIZE);
  EXPECT_EQ(frame->SendMessage(WM_HALF_SECOND_TICK, 0, 0), 0);
  EXPECT_FALSE(frame->IsRotating());
  frame->ShowWindow(SW_RESTORE);
  EXPECT_EQ(frame->SendMessage(WM_HALF_SECOND_TICK, 0, 0), 0);
  EXPECT_FALSE(frame->IsRotating()) << "restoring does not restart it";
  // Hiding the frames stops it too.
  frame->StartPageRotation(pages);
  EXPECT_TRUE(frame->PrepareHide());
  EXPECT_FALSE(frame->IsRotating());
}

TEST_F(MainFramePagesTest, AnAutoPlayListPlaysItsPagesForTheirSeconds) {
  zephtest::TempDir store;
  zephtest::ScopedPageStore pagesHeld(store.path(), {"A.zel", "B.zel"});
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CAutoPlayListSet set;
  set.Add(std::make_unique<CAutoPlayList>());
  auto list = std::make_unique<CAutoPlayList>();
  list->AddItem("A", "page://A.zel", 1);
  list->AddItem("B", "page://B.zel", 0);
  set.Add(std::move(list));
  EXPECT_FALSE(frame->PlayAutoPlayList(set, 0)) << "a list without pages plays nothing";
  EXPECT_FALSE(frame->PlayAutoPlayList(set, 2));
  EXPECT_FALSE(frame->IsRotating());
  ASSERT_TRUE(frame->PlayAutoPlayList(set, 1));
  EXPECT_EQ(set.GetPosition(frame->GetFrameIndex()), 1);
  EXPECT_EQ(TickAndSee(frame, 5), kAThenB);
  frame->StopPageRotation();
}

TEST_F(MainFramePagesTest, QuoteNotificationsGoOnToEveryBar) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  CXTPCommandBars* bars = frame->GetCommandBars();
  ASSERT_NE(bars, nullptr);
  ASSERT_GT(bars->GetCount(), 0);
  static std::vector<HWND> s_heard;
  s_heard.clear();
  HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM w, LPARAM l) -> LRESULT {
        const auto* msg = reinterpret_cast<const CWPSTRUCT*>(l);
        if (code >= 0 && msg->message == WM_USER + 100) s_heard.push_back(msg->hwnd);
        return CallNextHookEx(NULL, code, w, l);
      },
      nullptr, GetCurrentThreadId());
  const short record[4] = {6, 0, 0, 0};
  // Through the stock manager: the frame, then each of its bars.
  m_stock.SendMessage(WM_USER + 100, 11, reinterpret_cast<LPARAM>(record));
  UnhookWindowsHookEx(hook);
  ASSERT_GE(s_heard.size(), 2u + bars->GetCount());
  EXPECT_EQ(s_heard[0], m_stock.m_hWnd);
  EXPECT_EQ(s_heard[1], frame->m_hWnd);
  for (int i = 0; i < bars->GetCount(); i++)
    EXPECT_NE(std::find(s_heard.begin(), s_heard.end(), bars->GetAt(i)->m_hWnd), s_heard.end()) << i;
}

}  // namespace
