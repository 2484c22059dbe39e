// Symbol passing in a page view on the headless display: the sync groups of
// a page (MultiSync frames through their hidden tabs' settings), the other
// pages with SyncSymbol on (built ones by message, the others through their
// settings, component lists on component pages), symbol pages opening the
// symbol's own page, the page address's parameters, the symbol for every
// frame, clicked symbols, sort links and the links of a page's rule with the
// note a linked frame shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <sim/Market.h>
#include <sim/Universe.h>

#include <map>
#include <string>
#include <vector>

#include "DefaultPageMap.h"
#include "InstallImage.h"
#include "ListID.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "PageDoc.h"
#include "PageFixture.h"
#include "PageSet.h"
#include "PageView.h"
#include "PaneFrame.h"
#include "RegionLibrary.h"
#include "ToolMgr.h"
#include "StockList.h"
#include "SymbolLink.h"
#include "VeltSim.h"
#include "XmlDoc.h"
#include "zephStock.h"
#include "zwin/PaintHooks.h"

namespace {

using panetest::Page;
using panetest::Tab;

const int kKind = 1;       // the recording pane and settings stand in for kind 1
const int kQuoteKind = 4;  // and for the quote board

std::vector<std::string>* g_log = nullptr;

// Settings that keep what the page view hands them.
class CRecModeData : public CModeData {
  DECLARE_DYNCREATE(CRecModeData)

 public:
  void CopyFrom(const CModeData& other) override {
    CModeData::CopyFrom(other);
    if (auto* o = dynamic_cast<const CRecModeData*>(&other)) {
      symbol = o->symbol;
      list = o->list;
      param = o->param;
    }
  }
  BOOL SetActiveSymbol(LPCSTR lpszSymbol, int, int) override {
    symbol = lpszSymbol ? lpszSymbol : "";
    return TRUE;
  }
  BOOL GetActiveSymbol(CString& strSymbol) override {
    strSymbol = symbol;
    return !symbol.IsEmpty();
  }
  BOOL UsesSymbolList() override { return TRUE; }
  void SetSymbolList(const CListID& id) override {
    list = id;
    listText = id.ToString();
  }
  const CListID* GetSymbolList(int) override { return listText.IsEmpty() ? nullptr : &list; }
  void SetParam(LPCSTR lpszParam, int) override { param = lpszParam ? lpszParam : ""; }
  int GetLockSymbol() override { return lock; }

  CString symbol, listText, param;
  CListID list;
  int lock = 0;
};
IMPLEMENT_DYNCREATE(CRecModeData, CModeData)

// A pane that logs the symbol messages it gets: "<name> <message> <text>".
class CRecPane : public CPaneWnd {
  DECLARE_DYNCREATE(CRecPane)

 public:
  void InitPane() override {
    CPaneWnd::InitPane();
    auto* data = dynamic_cast<CRecModeData*>(GetModeData());
    if (data && !data->symbol.IsEmpty()) Log("shows", data->symbol);
  }
  INT_PTR FindPaneForSymbol(LPCSTR lpszSymbol) override { return lpszSymbol && *lpszSymbol != 'X'; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 513 || message == WM_USER + 525)
      Log(message == WM_USER + 513 ? "1537" : "1549", wParam ? reinterpret_cast<LPCSTR>(wParam) : "");
    if (message == WM_USER + 514) {
      const auto* list = reinterpret_cast<const CListID*>(wParam);
      CString text = list ? list->ToString() : CString("-");
      if (lParam) text += CString(" ") + reinterpret_cast<LPCSTR>(lParam);
      Log("1538", text);
      return 7;
    }
    return CPaneWnd::WindowProc(message, wParam, lParam);
  }
  void Log(const char* what, const CString& text) {
    CPaneRecord* record = GetPaneRecord();
    if (g_log) g_log->push_back(std::string(record ? static_cast<LPCSTR>(record->GetPaneName()) : "?") + " " + what + " " +
                                static_cast<LPCSTR>(text));
  }
};
IMPLEMENT_DYNCREATE(CRecPane, CPaneWnd)

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& c : v) s += (s.empty() ? "" : "; ") + c;
  return s;
}

class PageSymbolsTest : public panetest::PageFixture {
 protected:
  void SetUp() override {
    panetest::PageFixture::SetUp();
    if (HasFatalFailure()) return;
    m_savedSymbols = CPageViewWnd::GetSymbolHooks();
    for (int k : {kKind, kQuoteKind, 15}) GetModeDataClassTable().Register(k, RUNTIME_CLASS(CRecModeData));
    g_log = &m_log;
    CPageViewWnd::SymbolHooks& h = CPageViewWnd::GetSymbolHooks();
    h.fnDefaultPageMap = [this]() -> const CDefaultPageMap* { return &m_map; };
    h.fnDefaultPageUrl = [this](CWnd*, const CString&, CString& url) {
      url = m_defaultPage;
      return !url.IsEmpty();
    };
    h.fnSymbolTypeUrl = [this](const CString&, CString& url) {
      url = m_typePage;
      return !url.IsEmpty();
    };
    h.fnExpandUrlMacros = [](const CString& url, const CString& link) {
      CString s = url;
      s.Replace("[PELO.SYMBOL]", link);
      return s;
    };
    h.fnOpenUrl = [this](CWnd*, const CString& url) {
      m_log.push_back("open " + std::string(static_cast<LPCSTR>(url)));
      return TRUE;
    };
    h.fnOpenLinkPage = [this](CWnd*, const CString& text, int arg) {
      m_log.push_back("link " + std::string(static_cast<LPCSTR>(text)) + " " + std::to_string(arg));
    };
    h.fnOpenSymbol = [this](CWnd*, const CString& text) {
      m_log.push_back("symbol " + std::string(static_cast<LPCSTR>(text)));
      return TRUE;
    };
    // The symbol-list service of comma lists.
    h.fnCreateSymbolList = [](CListID* id) -> CStockList* {
      if (!id || id->GetType() != 5) return nullptr;
      auto* list = new CStockList;
      const CString ids = id->GetID();
      for (int start = 0; start <= ids.GetLength();) {
        int end = ids.Find(',', start);
        if (end < 0) end = ids.GetLength();
        if (end > start) list->Add(ids.Mid(start, end - start));
        start = end + 1;
      }
      return list;
    };
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadStringA("<C><DefaultPageMap><ExchID ID='TW'><Symbol ST='1' SST='0' MapPage='x'/></ExchID>"
                                "</DefaultPageMap><SpPage><Page Name='Stock.zep'/></SpPage></C>"));
    ASSERT_TRUE(m_map.Load(doc));
  }
  void TearDown() override {
    Close();
    if (m_bFonts) {
      GetFontMgr2()->Term();
      GetFontMgr2()->SetDefaultFontSizeSource(nullptr);
    }
    for (int k : {kKind, kQuoteKind, 15}) GetModeDataClassTable().Register(k, nullptr);
    CPageViewWnd::GetSymbolHooks() = m_savedSymbols;
    g_log = nullptr;
    panetest::PageFixture::TearDown();
  }
  std::map<int, CRuntimeClass*> Classes() override {
    return {{kKind, RUNTIME_CLASS(CRecPane)}, {kQuoteKind, RUNTIME_CLASS(CRecPane)}, {15, RUNTIME_CLASS(CRecPane)}};
  }
  // Opens the pages under an address (its query applies to the panes).
  bool OpenAt(LPCSTR lpszUrl, std::vector<CPageLayout*> pages, std::function<void(CPageSet&)> configure = nullptr) {
    if (!Open(std::move(pages), std::move(configure), lpszUrl)) return false;
    m_log.clear();
    return true;
  }
  CRecModeData* Data(int nPage, int nFrame, int nTab) {
    CPaneRecordArray* tabs = Set()->GetPage(nPage)->GetFrameTabs(nFrame);
    return tabs && nTab < tabs->GetSize() ? dynamic_cast<CRecModeData*>(tabs->GetAt(nTab)->GetModeData()) : nullptr;
  }
  LRESULT SetSymbol(LPCSTR lpszSymbol) {
    m_log.clear();
    return m_pPage->SendMessage(WM_USER + 513, reinterpret_cast<WPARAM>(lpszSymbol), 0);
  }
  void Activate(int nFrame) {
    m_pPage->SetActiveFrame(nFrame, TRUE);
    m_log.clear();
  }

  CPageViewWnd::SymbolHooks m_savedSymbols;
  bool m_bFonts = false;  // the font manager was started by the test
  std::vector<std::string> m_log;
  CDefaultPageMap m_map;
  CString m_defaultPage, m_typePage;
};

// A page of sync groups: a (1), b (1), c (none), a MultiSync frame d
// [d0 (1) active, d1 (1), d2 (2)], a plain frame e [e0 (2) active, e1 (1)].
CPageLayout* SyncPage() {
  CPageLayout* page = Page({{{kKind, 1, "a"}},
                            {{kKind, 1, "b"}},
                            {{kKind, -1, "c"}},
                            {{kKind, 1, "d0"}, {kKind, 1, "d1"}, {kKind, 2, "d2"}},
                            {{kKind, 2, "e0"}, {kKind, 1, "e1"}}});
  page->SetFrameMultiSync(3, 1);
  return page;
}

TEST_F(PageSymbolsTest, SyncGroupsOfAPageFollowTheActivePane) {
  ASSERT_TRUE(OpenAt("page://sync", {SyncPage()}));
  struct Case {
    int active;
    const char* symbol;
    const char* log;  // what the panes were sent
    const char* d1;   // what the hidden MultiSync tab's settings hold
  } cases[] = {
      {0, "2330.TW", "a 1537 2330.TW; b 1537 2330.TW; d0 1537 2330.TW", "2330.TW"},
      {1, "2317.TW", "b 1537 2317.TW; a 1537 2317.TW; d0 1537 2317.TW", "2317.TW"},
      // A pane outside every group passes nothing on.
      {2, "1301.TW", "c 1537 1301.TW", "2317.TW"},
      // Group 2: the hidden tab of the MultiSync frame through its settings, e0 by message.
      {4, "2412.TW", "e0 1537 2412.TW", "2317.TW"},
  };
  for (const Case& c : cases) {
    Activate(c.active);
    EXPECT_TRUE(SetSymbol(c.symbol)) << c.symbol;
    EXPECT_EQ(Join(m_log), c.log) << c.symbol;
    ASSERT_NE(Data(0, 3, 1), nullptr);
    EXPECT_STREQ(Data(0, 3, 1)->symbol, c.d1) << c.symbol;
  }
  EXPECT_STREQ(Data(0, 3, 2)->symbol, "2412.TW");  // d2 is in group 2
  EXPECT_STREQ(Data(0, 4, 1)->symbol, "");         // e1 is hidden in a plain frame: never
}

TEST_F(PageSymbolsTest, SyncSymbolCarriesTheSymbolToTheOtherPages) {
  for (BOOL sync : {FALSE, TRUE}) {
    SCOPED_TRACE(sync);
    std::vector<CPageLayout*> pages = {Page({{{kKind, 1, "p0"}}}),
                                       Page({{{kKind, 1, "p1"}}, {{kKind, 1, "p1b"}}}),
                                       Page({{{kKind, 3, "p2"}}, {{kKind, 3, "p2b"}}, {{kKind, 4, "p2c"}}})};
    ASSERT_TRUE(OpenAt("page://pages", pages, [sync](CPageSet& set) { set.m_nSyncSymbol = sync; }));
    // Page 1 is built and back on page 0; page 2 was never shown.
    ASSERT_TRUE(m_pPage->SwitchPage(0, 1));
    ASSERT_TRUE(m_pPage->SwitchPage(1, 0));
    ASSERT_TRUE(SetSymbol("2330.TW"));
    if (!sync) {
      EXPECT_EQ(Join(m_log), "p0 1537 2330.TW");
      EXPECT_STREQ(Data(2, 0, 0)->symbol, "");
      Close();
      continue;
    }
    EXPECT_EQ(Join(m_log), "p0 1537 2330.TW; p1 1537 2330.TW; p1b 1537 2330.TW");
    // Page 2's active pane is in group 3: its group takes the symbol, group 4 does not.
    EXPECT_STREQ(Data(2, 0, 0)->symbol, "2330.TW");
    EXPECT_STREQ(Data(2, 1, 0)->symbol, "2330.TW");
    EXPECT_STREQ(Data(2, 2, 0)->symbol, "");
    m_log.clear();
    ASSERT_TRUE(m_pPage->SwitchPage(0, 2));
    EXPECT_NE(Join(m_log).find("p2 shows 2330.TW"), std::string::npos) << Join(m_log);
    Close();
  }
}

// A built page in the background: its frames read and write their own page's
// records (active tab, MultiSync), not those of the page shown.
TEST_F(PageSymbolsTest, FramesOfAPageInTheBackgroundAnswerByTheirOwnRecords) {
  CPageLayout* back = Page({{{kKind, 1, "q0"}, {kKind, 1, "q1"}}, {{kKind, 1, "r0"}}});
  back->GetFrameAt(0)->m_nActive = 1;
  back->SetFrameMultiSync(0, 1);
  // The shown page's first frame has another active tab and no MultiSync.
  CPageLayout* shown = Page({{{kKind, 1, "p0"}, {kKind, 1, "p1"}, {kKind, 1, "p2"}}});
  shown->GetFrameAt(0)->m_nActive = 2;
  ASSERT_TRUE(OpenAt("page://back", {shown, back}));
  ASSERT_TRUE(m_pPage->SwitchPage(0, 1));
  ASSERT_TRUE(m_pPage->SwitchPage(1, 0));
  auto* frame = dynamic_cast<CPaneFrame*>(m_pPage->GetPageSplit(1)->GetPane(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetPageLayout(), Set()->GetPage(1));
  EXPECT_EQ(frame->GetFrameRecord(), Set()->GetPage(1)->GetFrameAt(0));
  EXPECT_EQ(frame->GetActiveIndex(), 1);
  EXPECT_TRUE(frame->IsMultiSync());
  EXPECT_EQ(frame->GetActiveRecord(), Set()->GetPage(1)->GetFrameTabs(0)->GetAt(1));
  // The MultiSync refresh spreads the active tab's symbol to the hidden one.
  Data(1, 0, 1)->symbol = "2317.TW";
  frame->RefreshActiveTab();
  EXPECT_STREQ(Data(1, 0, 0)->symbol, "2317.TW");
  EXPECT_STREQ(Data(1, 0, 1)->symbol, "2317.TW");
  EXPECT_STREQ(Data(0, 0, 0)->symbol, "");
  // A tab chosen there is that page's.
  frame->SelectTab(0, FALSE);
  EXPECT_EQ(Set()->GetPage(1)->GetFrameAt(0)->m_nActive, 0);
  EXPECT_EQ(Set()->GetPage(0)->GetFrameAt(0)->m_nActive, 2);
  EXPECT_EQ(frame->GetActiveIndex(), 0);
}

TEST_F(PageSymbolsTest, AComponentPageTakesTheIndexsComponentList) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  std::vector<CPageLayout*> pages = {Page({{{kKind, 1, "p0"}}}), Page({{{kKind, 1, "p1"}}}, "SyncType:componentstocks")};
  ASSERT_TRUE(OpenAt("page://components", pages, [](CPageSet& set) { set.m_nSyncSymbol = 1; }));
  ASSERT_TRUE(SetSymbol("TSE24.TW"));
  EXPECT_STREQ(Data(1, 0, 0)->listText, "2,G03240");
  EXPECT_STREQ(Data(1, 0, 0)->symbol, "TSE24.TW");
  // A symbol without components leaves the list as it was.
  ASSERT_TRUE(SetSymbol("OTC.TW"));
  EXPECT_STREQ(Data(1, 0, 0)->listText, "2,G03240");
  EXPECT_STREQ(Data(1, 0, 0)->symbol, "OTC.TW");
  Close();
  VeltAttachMarket(nullptr);
}

TEST_F(PageSymbolsTest, OnASymbolPageTheSymbolOpensItsOwnPage) {
  struct Case {
    const char* url;
    const char* defaultPage;
    const char* typePage;
    const char* symbol;
    BOOL taken;
    const char* log;
  } cases[] = {
      {"page://[PELO.RCFILE]\\Stock.zep", "page://TW?[PELO.SYMBOL]", "", "2330.TW", FALSE, "open page://TW?2330.TW"},
      {"page://[PELO.RCFILE]\\Stock.zep\\", "", "page://type?[PELO.SYMBOL]", "2330.TW", FALSE,
       "open page://type?2330.TW"},
      // No page for the symbol: the page's panes take it.
      {"page://[PELO.RCFILE]\\Stock.zep", "", "", "2330.TW", TRUE, "s 1537 2330.TW"},
      // Texts that would change the address open nothing.
      {"page://[PELO.RCFILE]\\Stock.zep", "page://TW?[PELO.SYMBOL]", "", "2330.TW;x", TRUE, "s 1537 2330.TW;x"},
      {"page://[PELO.RCFILE]\\Stock.zep", "page://TW?[PELO.SYMBOL]", "", "a]b", TRUE, "s 1537 a]b"},
      // Not a symbol page.
      {"page://[PELO.RCFILE]\\Other.zep", "page://TW?[PELO.SYMBOL]", "", "2330.TW", TRUE, "s 1537 2330.TW"},
  };
  for (const Case& c : cases) {
    m_defaultPage = c.defaultPage;
    m_typePage = c.typePage;
    ASSERT_TRUE(OpenAt(c.url, {Page({{{kKind, -1, "s"}}})})) << c.url;
    EXPECT_EQ(SetSymbol(c.symbol), c.taken) << c.url << " " << c.symbol;
    EXPECT_EQ(Join(m_log), c.log) << c.url << " " << c.symbol;
    Close();
  }
  // A list's first symbol on a symbol page opens its page with the list's key.
  m_defaultPage = "page://TW?[PELO.SYMBOL]";
  ASSERT_TRUE(OpenAt("page://[PELO.RCFILE]\\Stock.zep", {Page({{{kKind, -1, "s"}}})}));
  CListID list(5, "2317.TW,2330.TW");
  EXPECT_EQ(m_pPage->SendMessage(WM_USER + 514, reinterpret_cast<WPARAM>(&list), 0), 0);
  EXPECT_EQ(Join(m_log), "s 1538 5,2317.TW,2330.TW; open page://TW?2317.TW|5,2317.TW,2330.TW");
}

TEST_F(PageSymbolsTest, TheAddressQueryChoosesThePageTheTabAndThePanesParameter) {
  auto pages = [] {
    CPageLayout* p1 = Page({{{kKind, -1, "f0"}}, {{kKind, -1, "g0"}, {kKind, -1, "g1"}, {kKind, -1, "g2"}}});
    p1->SetFrameAssignTab(1, 1);
    return std::vector<CPageLayout*>{Page({{{kKind, -1, "a"}}}), p1};
  };
  struct Case {
    const char* url;
    int page;       // the page shown
    int tab;        // frame 1's active tab on page 1
    const char* p;  // the parameter page 1's first pane got
  } cases[] = {
      {"page://q?2330.TW;PageTab,1;PaneTab,2", 1, 2, "2330.TW"},
      {"page://q?2330.TW;PageTab,7;PaneTab,9", 0, 0, ""},  // outside the pages and tabs: ignored
      {"page://q?PaneTab,1;PageTab,1", 1, 1, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenAt(c.url, pages())) << c.url;
    EXPECT_EQ(Set()->m_nActive, c.page) << c.url;
    EXPECT_EQ(m_pPage->GetCurrentPage(), c.page) << c.url;
    EXPECT_EQ(Set()->GetPage(1)->GetFrameActive(1), c.tab) << c.url;
    EXPECT_STREQ(Data(1, 0, 0)->param, c.p) << c.url;
    Close();
  }
  // The page parameter of an inheriting page stands for the query's symbol;
  // a long query reaches the settings cut at 1,024 bytes.
  CPageLayout* inherit = Page({{{kKind, -1, "i"}}});
  inherit->m_nInherit = 1;
  ASSERT_TRUE(OpenAt("page://q?2330.TW|5,2330.TW;PG,2317.TW|x", {inherit}));
  EXPECT_STREQ(Data(0, 0, 0)->param, "2317.TW|5,2317.TW");
  Close();
  const std::string longQuery(1500, 'A');
  ASSERT_TRUE(OpenAt(("page://q?" + longQuery).c_str(), {Page({{{kKind, -1, "l"}}})}));
  EXPECT_EQ(Data(0, 0, 0)->param.GetLength(), 1024);
  Close();
  // A page whose rule keeps its panes' parameters.
  ASSERT_TRUE(OpenAt("page://q?2330.TW", {Page({{{kKind, -1, "n"}}}, "SyncType:NoInitParam")}));
  EXPECT_STREQ(Data(0, 0, 0)->param, "");
}

TEST_F(PageSymbolsTest, ASymbolForEveryFrame) {
  struct Case {
    LPARAM lParam;
    const char* log;
    const char* hidden;  // the MultiSync frame's hidden tab's settings
  } cases[] = {
      {0, "a 1537 2330.TW; c 1537 2330.TW; d0 1537 2330.TW; e0 1537 2330.TW", "2330.TW"},
      {1, "a 1549 2330.TW; c 1549 2330.TW; d0 1549 2330.TW; e0 1549 2330.TW", ""},
  };
  for (const Case& c : cases) {
    CPageLayout* page = Page({{{kKind, 1, "a"}}, {{kKind, 1, "c"}}, {{kKind, 1, "d0"}, {kKind, 7, "d1"}},
                              {{kKind, 2, "e0"}, {kKind, 1, "e1"}}});
    page->SetFrameMultiSync(2, 1);
    ASSERT_TRUE(OpenAt("page://all", {page}));
    EXPECT_TRUE(m_pPage->SendMessage(WM_USER + 525, reinterpret_cast<WPARAM>("2330.TW"), c.lParam));
    EXPECT_EQ(Join(m_log), c.log);
    EXPECT_STREQ(Data(0, 2, 1)->symbol, c.hidden);
    EXPECT_STREQ(Data(0, 3, 1)->symbol, "");
    Close();
  }
}

TEST_F(PageSymbolsTest, AClickedSymbolGoesToTheMainFrameOnceThenToItsGroup) {
  struct Case {
    BOOL openPage, sync;
    const char* param;
    int source;  // the frame whose pane was clicked (the active one is frame 0)
    const char* log;
  } cases[] = {
      {FALSE, TRUE, "", 0, "link 2330.TW 2; b 1537 2330.TW"},
      {FALSE, TRUE, "2330.TW|x", 1, "link 2330.TW|x 2; a 1537 2330.TW|x"},
      {FALSE, TRUE, "X1", 1, "link X1 2"},  // the active pane refuses it
      {TRUE, TRUE, "", 0, "link 2330.TW 2; symbol 2330.TW"},
      {FALSE, FALSE, "", 0, "link 2330.TW 2"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenAt("page://click", {Page({{{kKind, 1, "a"}}, {{kKind, 1, "b"}}, {{kKind, -1, "c"}}})}));
    Activate(0);
    CPaneWnd* source = FrameAt(c.source)->GetActivePane();
    EXPECT_TRUE(m_pPage->OpenSymbolLink("2330.TW", source, c.openPage, 0, c.sync, c.param, 2));
    EXPECT_EQ(Join(m_log), c.log) << c.param;
    Close();
  }
}

TEST_F(PageSymbolsTest, ASortLinkBecomesAListForTheActivePane) {
  ASSERT_TRUE(OpenAt("page://sort", {Page({{{kKind, 1, "a"}}, {{kKind, 1, "b"}}})}));
  Activate(0);
  m_pPage->ApplySortLink("SortColumn:12--IDs:2330.TW,2317.TW");
  const std::string log = Join(m_log);
  EXPECT_EQ(log.rfind("a 1538 5,2330.TW,2317.TW 12; a 1537 2330.TW", 0), 0u) << log;
  // b shares the group: it hears a's list.
  EXPECT_NE(log.find("b 1538"), std::string::npos) << log;
  m_log.clear();
  m_pPage->ApplySortLink("IDs:2330.TW");
  EXPECT_TRUE(m_log.empty());
}

// What a pane itself starts: its symbol to its group and the other pages, its
// list to its group's panes, a clicked symbol to the main frame and its group.
TEST_F(PageSymbolsTest, APanesOwnSymbolListAndClickReachItsGroup) {
  std::vector<CPageLayout*> pages = {Page({{{kKind, 1, "a"}}, {{kKind, 1, "b"}}, {{kKind, 2, "c"}}}),
                                     Page({{{kKind, 1, "q"}}})};
  ASSERT_TRUE(OpenAt("page://own", pages, [](CPageSet& set) { set.m_nSyncSymbol = 1; }));
  Activate(0);
  CPaneWnd* a = FrameAt(0)->GetActivePane();
  ASSERT_NE(a, nullptr);
  a->SyncSymbol("2330.TW");
  EXPECT_EQ(Join(m_log), "b 1537 2330.TW");
  EXPECT_STREQ(Data(1, 0, 0)->symbol, "2330.TW");  // the page not shown, through its settings
  m_log.clear();
  Data(0, 0, 0)->SetSymbolList(CListID(5, "2330.TW,2317.TW"));
  a->SendSortToSyncPanes();
  EXPECT_EQ(Join(m_log), "b 1538 5,2330.TW,2317.TW");
  m_log.clear();
  a->SendSymbolLink("2317.TW", nullptr, "");
  EXPECT_EQ(Join(m_log), "link 2317.TW -1; b 1537 2317.TW");
}

// A symbol double-clicked in a pane: the symbol goes on as a clicked link and
// the link text becomes the main frame's typed text; the reference price
// command hands the key's price to the frame manager.
TEST_F(PageSymbolsTest, AnOpenedSymbolBecomesTypedTextAndItsPriceGoesToTheFrameManager) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  std::vector<std::string> typed;
  GetPaneHooks().fnSetTypedCommand = [&](CWnd*, const CString& text) { typed.push_back(static_cast<LPCSTR>(text)); };
  ASSERT_TRUE(OpenAt("page://open", {Page({{{kKind, 1, "a"}}, {{kKind, 1, "b"}}})}));
  Activate(0);
  CPaneWnd* a = FrameAt(0)->GetActivePane();
  ASSERT_NE(a, nullptr);
  CStockKey key;
  ASSERT_TRUE(key.Setup("2317.TW"));
  CListID user(1, "mine"), comma(5, "2330.TW,2317.TW"), special(6, "hot");
  const struct {
    CListID* list;
    const char* link;
    const char* typed;
    const char* log;
  } cases[] = {
      {nullptr, nullptr, "2317.TW", "link 2317.TW -1; b 1537 2317.TW"},
      {&user, "", "2317.TW|1,mine", "link 2317.TW -1; b 1537 2317.TW"},
      {&comma, "", "2317.TW", "link 2317.TW -1; b 1537 2317.TW"},
      {&special, "", "2317.TW", "link 2317.TW -1; b 1537 2317.TW"},
      // A link text of the pane's own goes with the symbol and before the list.
      {&user, "2317.TW|x", "2317.TW|x|1,mine", "link 2317.TW|x -1; b 1537 2317.TW|x"},
  };
  for (const auto& c : cases) {
    typed.clear();
    m_log.clear();
    a->OpenSymbol(&key, c.list, c.link);
    EXPECT_EQ(typed, std::vector<std::string>{c.typed}) << c.typed;
    EXPECT_EQ(Join(m_log), c.log) << c.typed;
  }
  // No key and no link: no text, nothing happens.
  typed.clear();
  m_log.clear();
  a->OpenSymbol(nullptr, &user, "");
  EXPECT_TRUE(typed.empty());
  EXPECT_TRUE(m_log.empty());

  // The reference price: the last price in the key's decimals, to the frame manager's window.
  struct Mgr : CWnd {
    CString symbol;
    double price = -1;
    std::vector<UINT> commands;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
      if (msg == WM_USER + 421) {
        const auto* p = reinterpret_cast<const PaneRefPrice*>(lp);
        symbol = p->strSymbolID;
        price = p->dPrice;
        return 1;
      }
      if (msg == WM_COMMAND) commands.push_back(LOWORD(wp));
      return CWnd::WindowProc(msg, wp, lp);
    }
  } mgr;
  ASSERT_TRUE(mgr.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  GetPaneHooks().fnFrameMgrWnd = [&]() -> CWnd* { return &mgr; };
  GetPaneHooks().fnMainFrame = [&](CWnd*) -> CWnd* { return &mgr; };
  const struct {
    int last, reference;
    double price;
  } prices[] = {{12345, 12000, 123.45}, {kStockNoValue, 12000, 120.0}, {kStockNoValue, kStockNoValue, 0}};
  for (const auto& c : prices) {
    const int32_t pairs[] = {48, c.last, 6, c.reference};
    zstock::ApplyFields("2317.TW", pairs, 2);
    key.UpdateQuote();
    mgr.price = -1;
    a->OnPriceCommand(6426, &key);
    EXPECT_STREQ(mgr.symbol, "2317.TW");
    EXPECT_DOUBLE_EQ(mgr.price, c.price) << c.last;
  }
  a->OnPriceCommand(6426, nullptr);
  EXPECT_STREQ(mgr.symbol, "");
  EXPECT_EQ(mgr.price, 0);
  a->OnPriceCommand(6103, &key);
  EXPECT_EQ(mgr.commands, std::vector<UINT>{6103});
  mgr.DestroyWindow();
  Close();
  VeltAttachMarket(nullptr);
}

// A warrant page: the rule routes a symbol and a list change to its frames,
// and the list frame shows its note while the list is empty.
TEST_F(PageSymbolsTest, AWarrantPagesRuleRoutesSymbolsAndLists) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  // The note draws its text in the program's fonts.
  GetFontMgr2()->SetDefaultFontSizeSource([] { return 12; });
  m_bFonts = true;
  ASSERT_TRUE(GetFontMgr2()->Init());
  ASSERT_TRUE(OpenAt("page://warrant", {Page({{{kQuoteKind, 1, "list"}}, {{kKind, 1, "warrant"}},
                                              {{kKind, 1, "stock"}}}, "Warrant:-0,-1,-2")}));
  Activate(0);
  // A warrant to frame 1 and its underlying to frame 2: the rule, not the group.
  ASSERT_TRUE(SetSymbol("30000.TW"));
  EXPECT_EQ(Join(m_log), "list 1537 30000.TW; warrant 1537 30000.TW; stock 1537 2330.TW");
  m_log.clear();
  CListID empty(5, "");
  m_pPage->SendMessage(WM_USER + 514, reinterpret_cast<WPARAM>(&empty), reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(Join(m_log), "list 1538 5,");
  CMsgWnd* note = FrameAt(0)->GetMsgWnd();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->IsWindowVisible());
  EXPECT_STREQ(note->GetText(), Str(IDS_LINK_NO_WARRANT));
  m_main.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_TRUE(zwin::WriteWindowPng(m_main.m_hWnd, ZEPH_TEST_BINARY_DIR "/warrant-note.png"));
  m_log.clear();
  CListID some(5, "2330.TW,2317.TW");
  m_pPage->SendMessage(WM_USER + 514, reinterpret_cast<WPARAM>(&some), reinterpret_cast<LPARAM>("2330.TW,2317.TW"));
  EXPECT_EQ(Join(m_log), "list 1538 5,2330.TW,2317.TW");
  EXPECT_FALSE(note->IsWindowVisible());
  Close();
  VeltAttachMarket(nullptr);
}

}  // namespace
