// The main frame's settings and service commands on the headless display:
// colour schemes and the sales tab's style told to every window, which
// commands are enabled by which connection, the data service's command
// numbers, Escape's order, module pages and module group items, the starting
// colours of the colour dialog and the dialog itself, and the accelerators
// by keyboard type.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPCommandBars.h>
#include <XTPShortcutManager.h>

#include <string>
#include <vector>

#include "AppConfigMaps.h"
#include "ChildView.h"
#include "ColorScheme.h"
#include "DialogDriver.h"
#include "KorrCallListener.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "RegionResources.h"
#include "ColorRowDlgs.h"
#include "SysParam.h"
#include "XmlDoc.h"
#include "FrameMgrFakes.h"

namespace {

const char kConfig[] = R"(<?xml version='1.0'?>
<Configuration><Module>
  <Map ID='1104' Name='Info' Col='2'>
    <Node Name='Area' Url='http://info.test/p?a=[PELOSTKPAGE.AREA]&amp;s=[PELOSTKPAGE.SYMBOL]'/>
    <Node Name='Plain' Url='page://plain'/>
  </Map>
</Module></Configuration>)";

using framemgrtest::LoggedIn;
// What an update handler set.
class CmdProbe : public CCmdUI {
 public:
  void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
  void SetCheck(int n) override { checked = n; }
  void SetRadio(BOOL bOn) override { checked = bOn ? 1 : 0; }
  int enabled = -1, checked = -1;
};

// A child of the frame that counts the colour messages every window hears.
class ColorListener : public CWnd {
 public:
  int schemes = 0, sales = 0;

 protected:
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_USER + 516) schemes++;
    if (m == WM_USER + 523) sales++;
    return CWnd::WindowProc(m, w, l);
  }
};

class SettingsCmdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
    m_frame->SetActiveTabId(0);
    Posted();
    CMainFrame::PageServices pages;
    pages.openPageForTab = [this](int, const CString& url, int) {
      m_opened.push_back(std::string(url));
      return TRUE;
    };
    pages.currentSymbol = [](CString& symbol, CString& list) {
      symbol = "2330.TW";
      list.Empty();
      return TRUE;
    };
    m_frame->SetPageServices(pages);
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    SetServiceManagers(nullptr, nullptr);
    g_pAppConfigMaps = m_oldMaps;
    g_pSysParam = m_oldSysParam;
  }
  BOOL Command(UINT nID) { return m_frame->RouteSettingsCommand(nID, CN_COMMAND, nullptr); }
  CmdProbe Update(UINT nID) {
    CmdProbe probe;
    probe.m_nID = nID;
    EXPECT_TRUE(m_frame->RouteSettingsCommand(nID, CN_UPDATE_COMMAND_UI, &probe)) << nID;
    return probe;
  }
  std::vector<UINT> Posted() {
    std::vector<UINT> ids;
    MSG msg;
    while (PeekMessageA(&msg, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
  }

  zephtest::RegionResourceScope m_region;
  LoggedIn m_login;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  CSysParam m_sysParam;
  CSysParam* m_oldSysParam = nullptr;
  CMainFrame* m_frame = nullptr;
  std::vector<std::string> m_opened;
};

}  // namespace

// A child's message bar text goes to the status bar's text at once.
TEST_F(SettingsCmdsTest, AChildsMessageBarTextReachesTheStatusBar) {
  ASSERT_TRUE(m_frame->GetStatusBar().m_hWnd);
  m_frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("S1 1000.TW x:1.00%"));
  CString text;
  m_frame->GetStatusBar().GetWindowText(text);
  EXPECT_EQ(text, CString("S1 1000.TW x:1.00%"));
  m_frame->SendMessage(WM_SETMESSAGESTRING, 0, 0);
  m_frame->GetStatusBar().GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
}

// A chart's cursor line leaves the status bar, at the frame's next idle,
// once the pointer that brought it left the chart, or the chart is hidden
// (another page) or gone; one the keys brought stays while the chart shows,
// and a text another window put there since is left alone.
TEST_F(SettingsCmdsTest, AChartsCursorLineGoesWithThePointerOrTheChart) {
  m_frame->ShowWindow(SW_SHOW);
  CRect client;
  m_frame->GetClientRect(&client);
  const CRect place(client.left + 10, client.top + 60, client.left + 210, client.top + 160);
  auto text = [this] {
    CString t;
    m_frame->GetStatusBar().GetWindowText(t);
    return t;
  };
  auto makeChart = [&](CWnd& chart) {
    ASSERT_TRUE(chart.CreateEx(0, AfxRegisterWndClass(0), "chart", WS_CHILD | WS_VISIBLE, place, m_frame, 4711));
    chart.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  };
  auto pointAt = [&](CWnd& chart, bool inside) {
    CRect r;
    chart.GetWindowRect(&r);
    ::SetCursorPos(inside ? r.CenterPoint().x : r.right + 40, inside ? r.CenterPoint().y : r.bottom + 40);
  };
  enum Undo { kPointerLeaves, kHidden, kDestroyed, kOtherText, kKeysOnly };
  for (Undo undo : {kPointerLeaves, kHidden, kDestroyed, kOtherText, kKeysOnly}) {
    SCOPED_TRACE(int(undo));
    CWnd chart;
    makeChart(chart);
    pointAt(chart, undo != kKeysOnly);
    m_frame->ShowCursorLine(&chart, "S1 2330.TW 1000.00");
    m_frame->OnIdleUpdate(0);
    EXPECT_EQ(text(), CString("S1 2330.TW 1000.00")) << "stays while the pointer is on the chart";
    switch (undo) {
      case kPointerLeaves: pointAt(chart, false); break;
      case kHidden: chart.ShowWindow(SW_HIDE); break;
      case kDestroyed: chart.DestroyWindow(); break;
      case kOtherText: pointAt(chart, false), m_frame->SendMessage(WM_SETMESSAGESTRING, 0, LPARAM("menu help")); break;
      case kKeysOnly: break;
    }
    m_frame->OnIdleUpdate(0);
    const CString want = undo == kOtherText ? "menu help" : undo == kKeysOnly ? "S1 2330.TW 1000.00" : "";
    EXPECT_EQ(text(), want);
    if (undo == kKeysOnly) {
      chart.ShowWindow(SW_HIDE);
      m_frame->OnIdleUpdate(0);
      EXPECT_TRUE(text().IsEmpty()) << "a hidden chart's line goes too";
    }
    if (chart.GetSafeHwnd()) chart.DestroyWindow();
    m_frame->SendMessage(WM_SETMESSAGESTRING, 0, 0);
  }
}

TEST_F(SettingsCmdsTest, ColourSchemesAndTheSalesStyleAreToldToEveryWindow) {
  ColorListener child;
  ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "c", WS_CHILD, CRect(0, 0, 10, 10), m_frame, 4711));
  ASSERT_TRUE(Command(6403));
  EXPECT_EQ(m_frame->GetColorSchemeIndex(), 2);
  EXPECT_EQ(m_frame->GetColorSchemeMember()->GetStyle(), 2);
  EXPECT_EQ(child.schemes, 1);
  EXPECT_EQ(Update(6403).checked, 1);
  EXPECT_EQ(Update(6401).checked, 0);

  // Page tab 0 is no sales tab: the style switch is kept, the frame's scheme stays.
  ASSERT_TRUE(Command(6288));
  EXPECT_EQ(m_frame->GetSalesColorSwitch(), 1);
  EXPECT_EQ(m_frame->GetColorSchemeMember()->GetStyle(), 2);
  EXPECT_FALSE(m_frame->GetColorSchemeMember()->IsSpecialMode());
  EXPECT_EQ(child.sales, 1);
  EXPECT_EQ(Update(6288).checked, 1);
  EXPECT_EQ(Update(6287).checked, 0);
  child.DestroyWindow();
}

TEST_F(SettingsCmdsTest, EachCommandIsEnabledByItsOwnConnection) {
  // The login is up; no trading service is connected, no data-service login, no routing service.
  const struct {
    UINT id;
    int loggedIn, loggedOut;
  } cases[] = {
      {6422, 1, 0},   // the other account through the login connection
      {11069, 0, 0},  // its second entry through the trade connection
      {6414, 1, 0}, {6416, 1, 0}, {6415, 1, 1}, {6412, 1, 1}, {6418, 1, 1},
      {6438, 0, 0},   // the data service's own login
      {6281, 0, 0},   // only with an order-routing service
      {6278, 1, 1},
      {11071, -1, -1},  // nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Update(c.id).enabled, c.loggedIn) << c.id;
  SetServiceManagers(nullptr, nullptr);
  for (const auto& c : cases) EXPECT_EQ(Update(c.id).enabled, c.loggedOut) << c.id;
}

TEST_F(SettingsCmdsTest, DataServiceCommandsCarryTheirNumbers) {
  KorrCallListener korr;
  ASSERT_TRUE(korr.Start());
  for (UINT id : {6412u, 6414u, 6417u, 6438u}) ASSERT_TRUE(Command(id));
  for (int i = 0; i < 250 && korr.Codes().size() < 4; i++) korr.Pump(20);
  EXPECT_EQ(korr.Codes(), (std::vector<int>{6, 8, 11, 21}));
}

TEST_F(SettingsCmdsTest, EscapeStopsTheRotationBeforeAnythingElse) {
  CArray<CMainFrame::RotationPage> pages;
  CMainFrame::RotationPage p;
  p.strUrl = "page://a";
  p.nSeconds = 5;
  pages.Add(p);
  pages.Add(p);
  m_frame->StartPageRotation(pages);
  ASSERT_TRUE(m_frame->IsRotating());
  Posted();
  ASSERT_TRUE(Command(6490));
  EXPECT_FALSE(m_frame->IsRotating());
  EXPECT_TRUE(Posted().empty()) << "the rotation's stop is all Escape does";
  // Nothing left to close: the frame gets the back command.
  ASSERT_TRUE(Command(6490));
  EXPECT_EQ(Posted(), std::vector<UINT>{6201});
}

// Before going back a page, Escape offers the key to the view (its active
// pane leaves a chosen drawing tool): taken, the frame goes nowhere.
TEST_F(SettingsCmdsTest, EscapeLetsTheViewLeaveItsDrawingToolBeforeGoingBack) {
  class CToolView : public CChildViewWnd {
   public:
    BOOL CancelToolMode() override {
      offers++;
      return takes;
    }
    int offers = 0;
    BOOL takes = TRUE;
  };
  CView* view = m_frame->GetCurrentView();
  ASSERT_NE(view, nullptr);
  // Ours stands in for the tab's own child view (id 1) for the test; a child
  // view deletes itself with its window.
  CWnd* own = view->GetDlgItem(1);
  if (own) own->SetDlgCtrlID(99);
  auto* child = new CToolView;
  ASSERT_TRUE(child->Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), view, 1));
  Posted();
  ASSERT_TRUE(Command(6490));
  EXPECT_EQ(child->offers, 1);
  EXPECT_TRUE(Posted().empty()) << "the tool was left: no page back";
  child->takes = FALSE;
  ASSERT_TRUE(Command(6490));
  EXPECT_EQ(child->offers, 2);
  EXPECT_EQ(Posted(), std::vector<UINT>{6201}) << "nothing to leave: back a page";
  child->DestroyWindow();
  if (own) own->SetDlgCtrlID(1);
}

TEST_F(SettingsCmdsTest, ModulePagesAndModuleGroupItems) {
  ASSERT_TRUE(Command(6278));
  ASSERT_TRUE(Command(6275));
  // The web item takes the symbol's area from the quote cache and the symbol.
  ASSERT_TRUE(Command(7051));
  // An address without the area macro is only given the page's symbol query;
  // an item beyond the list opens nothing.
  ASSERT_TRUE(Command(7052));
  ASSERT_TRUE(Command(7060));
  ASSERT_EQ(m_opened.size(), 4u);
  EXPECT_EQ(m_opened[0], "module://11");
  EXPECT_EQ(m_opened[1], "module://8");
  const CString web = m_opened[2].c_str();
  EXPECT_EQ(web.Find("http://info.test/p?a="), 0) << m_opened[2];
  EXPECT_EQ(web.Find("[PELOSTKPAGE"), -1) << m_opened[2];
  EXPECT_EQ(web.Right(10), "&s=2330.TW") << m_opened[2];
  EXPECT_EQ(m_opened[3], "page://plain?;PG,2330.TW");
}

TEST_F(SettingsCmdsTest, AcceleratorsFollowTheKeyboardType) {
  CXTPShortcutManager* keys = m_frame->GetCommandBars()->GetShortcutManager();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(m_frame->GetAcceleratorTableId(), 15u);
  ASSERT_NE(keys->GetDefaultAccelerator(), nullptr);
  // The frame manager's reload, sent to every frame after the system parameters changed.
  m_sysParam.SetKeyBoardType(1);
  ASSERT_TRUE(Command(9253));
  EXPECT_EQ(m_frame->GetAcceleratorTableId(), 16u);
  bool escape = false;
  for (int i = 0; i < keys->GetCount(); i++) escape |= keys->GetAt(i)->key == VK_ESCAPE && keys->GetAt(i)->cmd == 6490;
  EXPECT_TRUE(escape);
}

TEST(SettingsColors, StartingColoursOfTheEntries) {
  CColorScheme scheme;
  zephtest::RegionResourceScope region;
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET));
  scheme.LoadStyle(0);
  CUIntArray colors;
  // A saved text of exactly three colours per entry is taken.
  BuildEntryColors("6,1,2,3,4,5,6", 2, &scheme, colors);
  ASSERT_EQ(colors.GetSize(), 6);
  EXPECT_EQ(colors[0], 1u);
  EXPECT_EQ(colors[5], 6u);
  // A saved text of the wrong length starts from the scheme (the first six) and fixed colours.
  BuildEntryColors("3,1,2,3", 7, &scheme, colors);
  ASSERT_EQ(colors.GetSize(), 21);
  EXPECT_EQ(colors[0], UINT(scheme.GetColor(389)));
  EXPECT_EQ(colors[3 * 2 + 1], UINT(scheme.GetColor(411)));
  EXPECT_EQ(colors[3 * 5 + 2], UINT(scheme.GetColor(421)));
  EXPECT_EQ(colors[3 * 6], UINT(RGB(255, 255, 255)));
}
