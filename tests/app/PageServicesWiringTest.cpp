// The page services of a main frame the frame manager makes: the frame's
// symbol, typed-text and pane operations reach the page view of its active
// page, whose first frame holds a quote board and whose second has two tabs.
#include <gtest/gtest.h>
#include <unistd.h>
#include <windows.h>

#include <sim/Market.h>
#include <sim/Universe.h>
#include <VeltSim.h>

#include <memory>
#include <optional>
#include <string>

#include "AppHooks.h"
#include "AttrPrint.h"
#include "FrameMgr.h"
#include "ListID.h"
#include "LoginState.h"
#include "MessagePump.h"
#include "MgrKorr.h"
#include "MainFrame.h"
#include "PageDoc.h"
#include "PageLayout.h"
#include "PageSet.h"
#include "PageStore.h"
#include "PageView.h"
#include "KChartPaneWnd.h"
#include "TABaseWnd.h"
#include "ToolMgr.h"
#include "ZephSymbolListMgr.h"
#include "PaneArea.h"
#include "PaneFrame.h"
#include "PaneModeData.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "RegConfig.h"
#include "RegionResources.h"
#include "ServiceWiring.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "SysParam.h"
#include "TempDir.h"
#include "XmlAttrSet.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "zephSymbolSim.h"
#include "zwin/Messages.h"
#include "zwin/Path.h"
#include "FrameMgrFakes.h"
#include "ServiceWiringScope.h"

// The quote board of these pages: its cursor rests on one symbol. The real
// board needs the quote service for that.
class CBoardStandIn : public CPaneWnd {
  DECLARE_DYNCREATE(CBoardStandIn)

 public:
  BOOL GetCurrentSymbol(CString* pSymbol) override {
    *pSymbol = "2330.TW";
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(CBoardStandIn, CPaneWnd)

namespace {

const int kBoard = 4;

std::shared_ptr<const sim::Universe> SmallMarket() {
  sim::LoadProblems problems;
  return sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1"><Session kind="Regular" start="0900" end="1330"/></Exchange></Exchanges>
  <Symbols><Symbol id="2330.TW" code="2330" name="S" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="2317.TW" code="2317" name="H" exch="TW" type="Stock" tick="PTS" ref="10"/></Symbols>
  <Groups><Group category="1" id="G03240" name="B" members="2330.TW,2317.TW"/></Groups>
</Scenario>)",
      "small.xml", problems);
}

using framemgrtest::TableStockMgr;
using framemgrtest::LoggedIn;
// The symbol page of kind 1 is the store's page "tick" with the symbol as its query.
struct SymbolPages : NullConfigMapsHooks {
  CString ConfiguredSymbolUrl(int nType, LPCSTR lpszSymbol) override {
    return nType == 0 ? CString("page://tick?") + lpszSymbol : CString();
  }
};

// A page of two frames side by side, the left one as wide as asked.
CPageLayout* TwoFramePage(LPCSTR lpszName, int nLeftWidth) {
  auto* page = new CPageLayout;
  CPaneArea area;
  area.SetSize(CSize(1000, 1000));
  area.SetPaneCount(2);
  area.SetPaneRect(0, CRect(1, 1, nLeftWidth - 1, 999));
  area.SetPaneRect(1, CRect(nLeftWidth + 1, 1, 999, 999));
  page->BuildFromArea(area);
  page->SetName(lpszName);
  return page;
}

// The page file's text of a page set holding the pages, turning them every
// `nRotateSeconds` when not 0.
std::string PageXml(std::initializer_list<CPageLayout*> pages, int nRotateSeconds = 0) {
  CPageSet set;
  for (CPageLayout* page : pages) set.InsertPage(-1, page);
  set.m_nRotate = nRotateSeconds ? 1 : 0;
  set.m_nRotateTimer = nRotateSeconds ? nRotateSeconds : 3;
  CXmlDoc xml;
  CXmlAttrSet* root = CXmlAttrSet::Create(xml, TRUE, "Page");
  CString text;
  EXPECT_TRUE(root && set.Save(root));
  if (root) root->GetXml(text);
  if (root) root->Release();
  return std::string(text);
}

// Two frames: a quote board (its group locked when asked), and two empty tabs.
std::string BoardPageXml(BOOL bLockGroup) {
  CPageLayout* page = TwoFramePage("board", 500);
  CPaneRecord* board = page->GetActiveRecordOf(0);
  board->SetMode(kBoard);
  auto* data = dynamic_cast<CQuoteModeData*>(board->AddModeDataOfKind(kBoard));
  EXPECT_NE(data, nullptr);
  if (data) {
    data->SetSymbolList(CListID(2, "G03240"));
    data->SetLockGroup(bLockGroup);
    data->SetInit(1);
  }
  const CRect right = page->GetActiveRecordOf(1)->GetRect();
  auto* tabs = new CPaneRecordArray;
  for (int i = 0; i < 2; i++) {
    auto* tab = new CPaneRecord;
    tab->SetRect(right);
    tabs->Add(tab);
  }
  page->SetFrameTabs(1, tabs);
  return PageXml({page});
}

// Two frames: a K chart of 2330.TW and an empty pane.
std::string KChartPageXml() {
  CPageLayout* page = TwoFramePage("kchart", 700);
  CPaneRecord* chart = page->GetActiveRecordOf(0);
  chart->SetMode(PANEKIND_KCHART);
  CModeData* data = chart->AddModeDataOfKind(PANEKIND_KCHART);
  EXPECT_NE(data, nullptr);
  if (data) data->SetActiveSymbol("2330.TW", TRUE, FALSE);
  return PageXml({page});
}

void StorePage(LPCSTR lpszName, const std::string& text) {
  CMemFile mem(1024);
  mem.Write(text.data(), static_cast<UINT>(text.size()));
  mem.SeekToBegin();
  CString error;
  EXPECT_TRUE(GetPageStore()->InsertFile(lpszName, &mem, &error)) << error;
}

class PageServicesWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    // The program's page, pane and frame hooks (they stay set, as in the program; the current trade manager does not).
    m_wiring.emplace();
    m_oldBoardClass = CPaneWndClassTable::GetAt(kBoard);
    CPaneWndClassTable::Register(kBoard, RUNTIME_CLASS(CBoardStandIn));
    m_product.Format("peloWendPSW%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "PSW");
    CFrameMgr::SetAppId("PSW");
    m_oldSysParam = g_pSysParam;
    g_pSysParam = &m_sysParam;
    SetServiceManagers(&m_login, nullptr);
    m_universe = SmallMarket();
    ASSERT_TRUE(m_universe);
    ZephSymbolSetUniverse(m_universe);
    m_oldStock = g_pStockMgr;
    g_pStockMgr = &m_stock;
    GetPageStore()->SetLocation(zwin::ToWinPath(m_store.path()).c_str(), "TW");
    StorePage("board", BoardPageXml(FALSE));
    StorePage("locked", BoardPageXml(TRUE));
    StorePage("tick", BoardPageXml(FALSE));
    StorePage("kchart", KChartPageXml());
    StorePage("rotating", PageXml({TwoFramePage("one", 500), TwoFramePage("two", 500)}, 7));
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    m_app.m_pFrameMgr = &m_mgr;
    // The manager is the main window, as in the program: else the first page's
    // child frame would be, and its end would post the thread's WM_QUIT, which
    // ends every later modal loop of this test program at once.
    m_app.m_pMainWnd = &m_mgr;
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_mgr.CreateMainWindow(0, 0));
    m_frame = m_mgr.GetMainFrameAt(0);
    ASSERT_NE(m_frame, nullptr);
  }
  void TearDown() override {
    m_app.m_pMainWnd = nullptr;
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    m_app.m_pFrameMgr = nullptr;
    GetPageStore()->SetLocation("", "");
    g_pStockMgr = m_oldStock;
    ZephSymbolSetUniverse(nullptr);
    SetServiceManagers(nullptr, nullptr);
    g_pSysParam = m_oldSysParam;
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Zeph\\" + m_product);
    CRegConfigEx::SetKeyNames(nullptr, nullptr, nullptr);
    CFrameMgr::SetAppId("");
    CPaneWndClassTable::Register(kBoard, m_oldBoardClass);
    m_wiring.reset();
  }

  // The page opened in the active tab; its page view, built.
  CPageViewWnd* Open(LPCSTR lpszUrl) {
    if (!m_frame->OpenUrl(lpszUrl, 0)) return nullptr;
    zephtest::PumpMessages();
    CPageViewWnd* view = m_frame->GetCurrentPageView();
    return view && view->GetPaneFrameCount() == 2 ? view : nullptr;
  }
  CString ActiveAddress() {
    auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
    return doc ? doc->GetPageUrl().GetUrl() : CString("(none)");
  }

  std::optional<zephtest::ServiceWiringScope> m_wiring;
  CRuntimeClass* m_oldBoardClass = nullptr;
  zephtest::RegionResourceScope m_region;
  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::TempDir m_store;
  CString m_product;
  CSysParam m_sysParam;
  CSysParam* m_oldSysParam = nullptr;
  LoggedIn m_login;
  std::shared_ptr<const sim::Universe> m_universe;
  CSymbolTableMgr m_tables;
  TableStockMgr m_stock{&m_tables};
  CStockMgr* m_oldStock = nullptr;
  SymbolPages m_symbolPages;
  ScopedAppOwner<IConfigMapsHooks> m_configMaps{GetAppOwners().configMaps, &m_symbolPages};
  CzephApp m_app;
  CFrameMgr m_mgr;
  CMainFrame* m_frame = nullptr;
};

}  // namespace

// The top menu's single-symbol page takes the board's symbol; a symbol typed
// on the board opens its tick page, typed on another pane it goes to the page.
TEST_F(PageServicesWiringTest, TheBoardsSymbolReachesTheMenuPageAndATypedSymbolOpensItsTickPage) {
  CPageViewWnd* view = Open("page://board");
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetActivePane() ? view->GetActivePane()->GetKind() : -1, kBoard);
  CString url = "page://[PELO.SYSTEMPAGEFOLDER]\\Tick.xml";
  ASSERT_TRUE(m_frame->AppendPageSymbolQuery(url));
  // The board's list goes with it (its id's text form), for the page to step through.
  EXPECT_STREQ(url, "page://[PELO.SYSTEMPAGEFOLDER]\\Tick.xml?;PG,2330.TW|2,G03240");

  EXPECT_TRUE(m_frame->RunEntryText("2330.TW", 5014));
  EXPECT_STREQ(ActiveAddress(), "page://tick?2330.TW");

  // The tick page's second frame is active: not a board, so the symbol stays on the page.
  view = m_frame->GetCurrentPageView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetPaneFrameCount() == 2);
  view->ActivateFrame(view->GetPaneFrame(1));
  ASSERT_EQ(view->GetActiveFrame(), view->GetPaneFrame(1));
  m_frame->RunEntryText("2330.TW", 5014);
  EXPECT_STREQ(ActiveAddress(), "page://tick?2330.TW");
  // The active frame shows no symbol: the page's other pane gives it.
  url = "page://x";
  EXPECT_TRUE(m_frame->AppendPageSymbolQuery(url));
  EXPECT_STREQ(url, "page://x?;PG,2330.TW");
}

// 個股 → 基本資料 from the board steps through the board's group: the page's
// symbol query carries the list, and the stock manager makes it from the
// market's group.
TEST_F(PageServicesWiringTest, TheBasicAttributesOfTheBoardsSymbolStepThroughTheBoardsGroup) {
  ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
  auto* lists = new CZephSymbolListMgr;
  ASSERT_TRUE(lists->Init(m_store.path().c_str()));
  m_stock.SetSymbolListMgr(lists);
  ASSERT_NE(Open("page://board"), nullptr);
  CCommandIdPool& menu = m_frame->GetConfigCommands();
  menu.Clear();
  const UINT basic = menu.Add("module://7", "Basic", "");
  ASSERT_NE(basic, 0u);
  m_frame->SendMessage(WM_COMMAND, basic, 0);
  zephtest::PumpMessages();
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<CBaseAttrViewWnd*>(doc->GetChildView());
  ASSERT_NE(view, nullptr) << (LPCSTR)ActiveAddress();
  EXPECT_EQ(view->GetPageSymbol(), "2330.TW");
  EXPECT_FALSE(view->IsPrevEnabled()) << "the group's first";
  ASSERT_TRUE(view->IsNextEnabled()) << (LPCSTR)ActiveAddress();
  view->SendMessage(WM_COMMAND, 6205, 0);
  EXPECT_EQ(view->GetPageSymbol(), "2317.TW");
  EXPECT_STREQ(ActiveAddress(), "module://7?;PG,2317.TW|2,G03240") << "the list stays in the address";
  EXPECT_FALSE(view->IsNextEnabled()) << "the group's last";
  view->SendMessage(WM_COMMAND, 6204, 0);
  EXPECT_EQ(view->GetPageSymbol(), "2330.TW");
}

// 1538 tells the bar tools of the current pane's kind, unless the board keeps
// its group against the list; 6261 turns the active frame to its next tab.
TEST_F(PageServicesWiringTest, AListReachesTheBarToolsOfTheCurrentPaneAndTheActiveFrameTurnsItsTabs) {
  struct Case {
    const char* page;
    CListID list;
    int toolCode;
  } cases[] = {
      {"page://board", CListID(2, "G01000"), kBoard},
      {"page://locked", CListID(2, "G03240"), kBoard},
      {"page://locked", CListID(2, "G01000"), -1},  // another group: the bar tools stay
      {"page://locked", CListID(5, ""), kBoard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + std::string(c.list.ToString()));
    ASSERT_NE(Open(c.page), nullptr);
    m_frame->ForwardToPaneTools(-1, 0);
    // The list lives on this stack, far above the low 32 bits of an address.
    m_frame->SendMessage(WM_USER + 514, reinterpret_cast<WPARAM>(&c.list), 0);
    EXPECT_EQ(m_frame->GetPaneToolCode(), c.toolCode);
  }

  CPageViewWnd* view = m_frame->GetCurrentPageView();
  ASSERT_NE(view, nullptr);
  CPaneFrame* tabs = view->GetPaneFrame(1);
  view->ActivateFrame(tabs);
  ASSERT_EQ(tabs->GetTabCount(), 2);
  const int before = tabs->GetActiveIndex();
  m_frame->SendMessage(WM_COMMAND, 6261, 0);
  EXPECT_EQ(tabs->GetActiveIndex(), 1 - before);
}

// A character typed on the K chart starts an entry in the symbol box, which
// takes the keys; entered there, a chart code runs on the chart and a code
// alone switches the chart's symbol.
TEST_F(PageServicesWiringTest, TypedOnTheKChartACodeRunsOnTheChartAndASymbolSwitchesIt) {
  // The chart checks a symbol against the market's symbols before it takes it.
  ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
  m_stock.SetSymbolListMgr(new CZephSymbolListMgr);
  VeltAttachMarket(std::make_shared<sim::Market>(m_universe));
  struct Detach {
    ~Detach() { VeltAttachMarket(nullptr); }
  } detach;
  m_frame->ShowWindow(SW_SHOW);
  CPageViewWnd* view = Open("page://kchart");
  ASSERT_NE(view, nullptr);
  view->ActivateFrame(view->GetPaneFrame(0));
  auto* pane = dynamic_cast<CKChartPaneWnd*>(view->GetActivePane());
  ASSERT_TRUE(pane && pane->GetChartWnd() && pane->GetChartWnd()->m_hWnd);
  CWnd* box = m_frame->FindSymbolBox(FALSE);
  ASSERT_TRUE(box && box->m_hWnd);
  box->SetWindowText("old");
  pane->GetChartWnd()->SetFocus();

  for (const char ch : {'*', ' '}) {
    MSG msg{};
    msg.hwnd = pane->GetChartWnd()->m_hWnd;
    msg.message = WM_CHAR;
    msg.wParam = static_cast<WPARAM>(ch);
    const BOOL taken = CWnd::WalkPreTranslateTree(m_frame->m_hWnd, &msg);
    CString text;
    box->GetWindowText(text);
    if (ch == ' ') {
      // A space stays with the chart.
      EXPECT_FALSE(taken);
      EXPECT_STREQ(text, "*");
      continue;
    }
    EXPECT_TRUE(taken);
    EXPECT_STREQ(text, "*") << "a new entry";
    EXPECT_EQ(CWnd::GetFocus(), box) << "the box has the keys";
  }

  CToolMgr* tools = view->GetToolMgr();
  ASSERT_NE(tools, nullptr);
  ASSERT_EQ(tools->GetActiveToolID(), 0);
  EXPECT_TRUE(m_frame->RunEntryText("*83", 5014));
  zephtest::PumpMessages();
  EXPECT_EQ(tools->GetActiveToolID(), 1) << "*83 picks the chart's first line tool";

  CString symbol;
  EXPECT_TRUE(m_frame->RunEntryText("2317", 5014));
  zephtest::PumpMessages();
  ASSERT_TRUE(pane->GetCurrentSymbol(&symbol));
  EXPECT_STREQ(symbol, "2317.TW");
  EXPECT_STREQ(ActiveAddress(), "page://kchart") << "the page stays";
}

// Leaving the main windows stops a rotating page's timer; coming back arms it
// with the page set's period again. A page that does not rotate gets none.
TEST_F(PageServicesWiringTest, ARotatingPageTurnsNoPagesWhileTheMainWindowsAreHidden) {
  FrameMgrHooks hooks;
  hooks.instanceCount = [] { return 1; };
  hooks.monitorCount = [] { return 1; };
  hooks.quoteConnState = [] { return 2; };
  WireFrameModes(hooks, &m_mgr);  // as the program's start-up does
  m_mgr.SetHooks(std::move(hooks));
  const struct {
    const char* page;
    UINT shown;  // the timer's period while the frames show
  } cases[] = {{"page://rotating", 7000}, {"page://board", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    CPageViewWnd* view = Open(c.page);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(zwin::TimerElapse(view->m_hWnd, ID_TIMER_PAGE_ROTATE), c.shown);
    for (const int mode : {1, 0, 2, 0}) {  // F1, F1, F2, F2
      SCOPED_TRACE(mode);
      m_mgr.SetWindowMode(mode);
      ASSERT_EQ(m_mgr.GetWindowMode(), mode);
      EXPECT_EQ(zwin::TimerElapse(view->m_hWnd, ID_TIMER_PAGE_ROTATE), mode == 0 ? c.shown : 0u);
    }
  }
}
