// A main frame's answers to its bars' control notifications on the headless
// display: a click on the button part of a pop-up button opens its pop-up
// (and runs no command), a plain button keeps its command, and the tips the
// frame writes itself.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>
#include <zwin/Path.h>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPToolBar.h>

#include <functional>
#include <string>

#include "AppConfigMaps.h"
#include "AppPath.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "ListID.h"
#include "XmlDoc.h"
#include "ZephToolBar.h"
#include "FrameMgrFakes.h"

namespace {

using framemgrtest::LoggedIn;
// What the menu loop shows while it runs: the first message it filters finds
// the menu window, paints it to a PNG and closes the menu with Esc.
struct OpenMenu {
  bool seen = false;
  bool visible = false;
  BOOL popupState = FALSE;
  CXTPControlPopup* control = nullptr;
  std::string png;
  HHOOK hook = nullptr;
};
OpenMenu g_open;

LRESULT CALLBACK MenuFilter(int nCode, WPARAM wParam, LPARAM lParam) {
  if (nCode == MSGF_MENU && !g_open.seen) {
    g_open.seen = true;
    g_open.popupState = g_open.control ? g_open.control->GetPopup() : FALSE;
    if (HWND menu = ::FindWindowA("#32768", nullptr)) {
      g_open.visible = ::IsWindowVisible(menu) != FALSE;
      ::UpdateWindow(menu);
      if (!g_open.png.empty()) zwin::WriteWindowPng(menu, g_open.png.c_str());
    }
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  }
  return ::CallNextHookEx(g_open.hook, nCode, wParam, lParam);
}

// What the frame asked of the bars' choosers.
std::vector<std::string> g_chooserCalls;

// A list chooser whose list box has chosen user list "L7".
class CFakeSelector : public IToolBarListSelector {
 public:
  int Attach(CXTPControlComboBox*, CXTPControlComboBox*) override { return 1; }
  int LoadTopGroups(int, BOOL) override { return 1; }
  int LoadUserLists(BOOL) override { return 1; }
  int LoadSystemLists(BOOL) override { return 1; }
  void FillCategories(int) override {}
  void OnCategoryChanged(CXTPControlComboBox*) override { g_chooserCalls.push_back("category changed"); }
  int SelectCategoryRow(int nRow) override {
    g_chooserCalls.push_back("category row " + std::to_string(nRow));
    return 1;
  }
  int SelectListRow(int nRow) override {
    g_chooserCalls.push_back("list row " + std::to_string(nRow));
    return 1;
  }
  void GetChoice(CListID* pID) override { pID->SetData(1, "L7", 1); }
  int ShowListID(int nMode, const CListID* pID) override {
    g_chooserCalls.push_back("show " + std::to_string(nMode) + " " + (pID ? pID->ToString().GetString() : "none"));
    return 0;
  }
};

// The symbol lists a window was sent (1538), read while the message is sent.
struct SentLists {
  HWND to = nullptr;
  std::vector<CString> lists;
  HHOOK hook = nullptr;
};
SentLists g_sent;

LRESULT CALLBACK WatchSends(int nCode, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (nCode == HC_ACTION && cwp->hwnd == g_sent.to && cwp->message == WM_USER + 514 && cwp->wParam)
    g_sent.lists.push_back(reinterpret_cast<const CListID*>(cwp->wParam)->ToString());
  return ::CallNextHookEx(g_sent.hook, nCode, wParam, lParam);
}

class MainFrameNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldSelector = GetZephToolBarHooks().fnCreateListSelector;
    GetZephToolBarHooks().fnCreateListSelector = []() -> IToolBarListSelector* { return new CFakeSelector; };
    AppConfigServices s;
    s.loadConfigDoc = [](CXmlDoc& doc) {
      return doc.LoadStringA("<?xml version='1.0'?><Configuration><TopMenu><Menu ID='0' name='Quote'>"
                             "<MenuItem Text='Index' Url='page://index'/></Menu></TopMenu></Configuration>");
    };
    InstallModuleMaps(s);
    m_maps.SetServices(s);
    ASSERT_TRUE(m_maps.Load());
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    SetServiceManagers(&m_login, nullptr);
    frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 600)));
    ASSERT_NE(frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->UpdateWindow();
    Drain();
  }
  void TearDown() override {
    if (g_open.hook) ::UnhookWindowsHookEx(g_open.hook);
    g_open = OpenMenu{};
    if (g_sent.hook) ::UnhookWindowsHookEx(g_sent.hook);
    g_sent = SentLists{};
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    SetServiceManagers(nullptr, nullptr);
    g_pAppPath->SetInstallFolderPath(m_oldInstall);
    g_pAppConfigMaps = m_oldMaps;
    g_PageNoMap.ClearSystemPages();
    GetZephToolBarHooks().fnCreateListSelector = m_oldSelector;
  }
  static void Drain() {
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  }
  // The commands waiting for the frame, taken off its queue.
  std::vector<UINT> PostedCommands() {
    std::vector<UINT> ids;
    MSG msg;
    while (::PeekMessageA(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
  }
  // A press on the control's button part, as the display delivers it to the bar.
  static void PressButtonPart(CXTPControl* c) {
    const CRect rc = c->GetRect();
    c->GetParent()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.CenterPoint().y));
    c->GetParent()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 3, rc.CenterPoint().y));
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  CString m_oldInstall;
  LoggedIn m_login;
  CMainFrame* frame = nullptr;
  std::function<IToolBarListSelector*()> m_oldSelector;
};

TEST_F(MainFrameNotifyTest, ButtonPartOfAPopupButtonOpensItsPopup) {
  // The functions bar: 6258-6260 are pop-up buttons, 6207 a plain one.
  CXTPToolBar* bar = frame->GetToolBar(2);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsWindowVisible());
  auto* view = dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(6259));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetType(), xtpControlSplitButtonPopup);
  ASSERT_FALSE(view->GetRect().IsRectEmpty());

  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  g_open.control = view;
  g_open.png = dir + "/main-frame-view-popup.png";
  g_open.hook = ::SetWindowsHookExA(WH_MSGFILTER, MenuFilter, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(g_open.hook, nullptr);
  // The menu loop's first message.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
  PressButtonPart(view);
  ::KillTimer(nullptr, timer);

  EXPECT_TRUE(g_open.seen) << "a menu loop ran";
  EXPECT_TRUE(g_open.visible) << "its window was shown";
  EXPECT_TRUE(g_open.popupState) << "the control was open meanwhile";
  EXPECT_FALSE(view->GetPopup()) << "and closed after";
  EXPECT_GT(view->GetCommandBar()->GetControls()->GetCount(), 0) << "filled from its menu as it opened";
  EXPECT_TRUE(PostedCommands().empty()) << "the handled notification runs no command";

  // A plain button of the same bar keeps its command.
  CXTPControl* plain = bar->GetControls()->FindControl(6207);
  ASSERT_NE(plain, nullptr);
  g_open.seen = false;
  PressButtonPart(plain);
  EXPECT_FALSE(g_open.seen);
  EXPECT_EQ(PostedCommands(), std::vector<UINT>{6207});
}

TEST_F(MainFrameNotifyTest, ListSelectorButtonSendsItsListToTheCurrentView) {
  CXTPToolBar* bar = frame->GetToolBar(0);
  ASSERT_NE(bar, nullptr);
  CXTPControl* button = bar->GetControls()->FindControl(int(kListSelectorButton));
  ASSERT_NE(button, nullptr) << "the selector group is built";
  CView* view = frame->GetCurrentView();
  ASSERT_NE(view, nullptr);
  g_sent.to = view->m_hWnd;
  g_sent.hook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchSends, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(g_sent.hook, nullptr);
  button->OnClick();
  EXPECT_EQ(g_sent.lists, std::vector<CString>{"1,L7"});
  EXPECT_TRUE(PostedCommands().empty()) << "handled: no command 5005";
}

// The sender's chooser refills from its own box; the active pane's list is
// shown in every bar's chooser.
TEST_F(MainFrameNotifyTest, ListBoxesAndTheActivePaneReachTheChoosers) {
  CXTPToolBar* bar = frame->GetToolBar(0);
  ASSERT_NE(bar, nullptr);
  g_chooserCalls.clear();
  for (UINT nID : {kListCategoryCombo, kListCombo}) {
    NMXTPCONTROL nm{};
    nm.pControl = bar->GetControls()->FindControl(int(nID));
    ASSERT_NE(nm.pControl, nullptr);
    LRESULT result = 0;
    frame->OnExecuteListSelector(nID, reinterpret_cast<NMHDR*>(&nm), &result);
    EXPECT_EQ(result, 1);
  }
  EXPECT_EQ(g_chooserCalls, std::vector<std::string>{"category changed"}) << "the sender's list box is its own";
  g_chooserCalls.clear();
  const CListID semis(2, "G03,G0324");
  frame->ShowPaneSymbolList(4, &semis);
  frame->ShowPaneSymbolList(2, nullptr);
  EXPECT_EQ(g_chooserCalls, (std::vector<std::string>{"show 4 2,G03,G0324", "show 2 none"}));
}

TEST_F(MainFrameNotifyTest, FrameWritesTheTipsOfItsOwnControls) {
  CXTPToolBar* bar = frame->GetToolBar(2);
  ASSERT_NE(bar, nullptr);
  bar->GetControls()->Add(xtpControlButton, 5061, nullptr, 0)->SetTooltip("own");
  bar->GetControls()->Add(xtpControlButton, 5066, nullptr, 1)->SetTooltip("clock");
  bar->Layout();
  // 5066 tells the server time only with a frame manager's clock; without one it keeps its tip.
  const struct {
    int id;
    CString text;
  } cases[] = {{5061, zephtest::LoadText(43770)}, {5066, "clock"}};
  ASSERT_FALSE(cases[0].text.IsEmpty());
  for (const auto& c : cases) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    CXTPControl* control = bar->GetControls()->FindControl(c.id);
    ASSERT_NE(control, nullptr) << c.id;
    ASSERT_EQ(bar->OnToolHitTest(control->GetRect().CenterPoint(), &ti), c.id);
    EXPECT_STREQ(ti.lpszText, c.text) << c.id;
    free(ti.lpszText);
  }
  // The wide form of the same question.
  NMTTDISPINFOW di{};
  di.hdr.hwndFrom = bar->m_hWnd;
  di.hdr.idFrom = 5061;
  di.hdr.code = UINT(TTN_NEEDTEXTW);
  frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&di));
  WCHAR expected[80] = {};
  ::MultiByteToWideChar(CP_ACP, 0, cases[0].text, -1, expected, 80);
  EXPECT_EQ(std::wstring(di.szText), std::wstring(expected));
  // A tool named by its window is none of the frame's.
  NMTTDISPINFOA byWindow{};
  byWindow.hdr = NMHDR{bar->m_hWnd, 5061, UINT(TTN_NEEDTEXTA)};
  byWindow.uFlags = TTF_IDISHWND;
  frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&byWindow));
  EXPECT_EQ(byWindow.szText[0], '\0');
}

}  // namespace
