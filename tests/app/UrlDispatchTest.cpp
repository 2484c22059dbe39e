// The main frame's URL dispatch and typed commands on the headless display:
// command addresses, separate-browser addresses with their target window and
// header lines, page paths, page numbers and the typed command codes.
#include <gtest/gtest.h>
#include <windows.h>

#include <KorrSim.h>
#include <sim/Accounts.h>
#include <sim/Universe.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <objbase.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>

#include "AppConfigMaps.h"
#include "AppHooks.h"
#include "InstallImage.h"
#include "KorrProxy.h"
#include "LogCapture.h"
#include "PageFixtures.h"
#include "LoginState.h"
#include "MgrKorr.h"
#include "MainFrame.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "RegionResources.h"
#include "StockMgr.h"
#include "SymbolTableMgr.h"
#include "SysParam.h"
#include "TempDir.h"
#include "UrlDispatch.h"
#include "XmlDoc.h"
#include "zephApp.h"
#include "zephSymbolSim.h"
#include "zwin/Path.h"
#include "FrameMgrFakes.h"

namespace {

const char kConfig[] = R"(<?xml version='1.0'?>
<Configuration>
  <Urls><Item Type='0' Url='page://quote?S=[PELO.SYMBOL]'/><Item Type='31' Url='page://search?T=[PELO.SYMBOL]'/></Urls>
  <Module><Map ID='1700' Name='Start' Col='2'><Node Name='First' Url='page://first'/><Node Name='Second' Url='page://second'/></Map></Module>
  <SalesMenu><DefaultVersion>
    <Map ID='1500' Name='Sales' Col='2'><Node Name='A' Url='page://sales1500'/><Node Name='B' Url='page://b'/></Map>
    <Map ID='1505' Name='Sales2' Col='2'><Node Name='C' Url='page://sales1505'/></Map>
  </DefaultVersion></SalesMenu>
</Configuration>)";

// A page file holds the address it opens.
const char kPageFile[] = R"(<?xml version='1.0' encoding='big5'?><Link Url='page://stored?x=1'/>)";

// A small market: one symbol on TW, one on HK.
std::shared_ptr<const sim::Universe> SmallMarket() {
  sim::LoadProblems problems;
  return sim::Universe::LoadScenarioText(
      R"(<Scenario seed="1" baseDate="20260102">
  <TickRules><TickRule id="PTS"><Band tick="1"/></TickRule></TickRules>
  <Exchanges><Exchange number="1" code="TW" name="TW" order="1"><Session kind="Regular" start="0900" end="1330"/></Exchange>
    <Exchange number="2" code="HK" name="HK" order="2"><Session kind="Regular" start="0930" end="1600"/></Exchange></Exchanges>
  <Symbols><Symbol id="2330.TW" code="2330" name="S" exch="TW" type="Stock" tick="PTS" ref="10"/>
    <Symbol id="0700.HK" code="0700" name="T" exch="HK" type="Stock" tick="PTS" ref="10"/></Symbols>
</Scenario>)",
      "small.xml", problems);
}

using framemgrtest::TableStockMgr;
using framemgrtest::LoggedIn;
class UrlDispatchTest : public ::testing::Test {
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
    m_frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(m_frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(20, 20, 820, 420)));
    Posted();  // what the frame's creation posted itself (its deferred start)
    // Page tab 0 has its document, as a shown frame's has.
    ASSERT_NE(m_frame->GetPageTemplate(), nullptr);
    ASSERT_NE(m_frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
    CMainFrame::PageServices pages;
    pages.openPageForTab = [this](int nTab, const CString& url, int nFlags) {
      m_opened.push_back(std::string(url));
      EXPECT_EQ(nTab, -1);
      m_lastFlags = nFlags;
      return m_pageOpens;
    };
    pages.currentSymbol = [this](CString& symbol, CString& list) {
      symbol = m_symbol;
      list = m_list;
      return !m_symbol.IsEmpty();
    };
    m_frame->SetPageServices(pages);
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    delete m_frame;
    SetServiceManagers(nullptr, nullptr);
    g_pAppConfigMaps = m_oldMaps;
    g_pSysParam = m_oldSysParam;
    ResetAppOwners();
  }

  // The commands posted to the frame since the last call.
  std::vector<UINT> Posted() {
    std::vector<UINT> ids;
    MSG msg;
    while (PeekMessageA(&msg, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(LOWORD(msg.wParam));
    return ids;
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
  int m_lastFlags = -1;
  BOOL m_pageOpens = TRUE;
  CString m_symbol, m_list;
};

}  // namespace

TEST_F(UrlDispatchTest, OnlyAnAddressThatBeginsWithTheSchemeIsACommand) {
  const struct {
    const char* url;
    BOOL result;
    std::vector<UINT> posted;
    bool page;  // reached the page documents
  } cases[] = {
      {"command://sz_Map_SymbolMgr", TRUE, {6410}, false},
      {"command://sz_MAP_Report_Main", TRUE, {6470}, false},
      {"command://sz_Map_NewsEmbed", TRUE, {26078}, false},
      // Names are exact: small letters are no command, so the address is a page.
      {"command://sz_map_symbolmgr", TRUE, {}, true},
      {"command://", TRUE, {}, true},
      // A page or bookmark that only mentions the scheme posts and loads nothing.
      {"page://board?next=command://sz_Map_SymbolMgr", TRUE, {}, true},
      {"http://pages.test/a?u=command://sz_MAP_Plugin?TREVAN", TRUE, {}, true},
      {" command://sz_Map_SymbolMgr", TRUE, {}, true},
      // Any query makes it a plug-in command; the strategy store's name anywhere in the name.
      {"command://sz_Map_SymbolMgr?TREVAN", TRUE, {}, false},
      {"command://open_sz_StrategyStore_now", TRUE, {}, false},
      {"command://sz_StrategyStore?x=1", TRUE, {}, false},
  };
  for (const auto& c : cases) {
    m_opened.clear();
    EXPECT_EQ(m_frame->OpenUrl(c.url, 0), c.result) << c.url;
    EXPECT_EQ(Posted(), c.posted) << c.url;
    EXPECT_EQ(!m_opened.empty(), c.page) << c.url;
    if (c.page && !m_opened.empty()) {
      EXPECT_EQ(m_opened[0], c.url);
    }
  }
}

TEST_F(UrlDispatchTest, PagePathsAreUnquotedAndOpenTheirStoredAddress) {
  zephtest::TempDir dir;
  std::ofstream(dir.file("my page.zep")) << kPageFile;
  const std::string win = zwin::ToWinPath(dir.file("my page.zep"));
  m_pageOpens = TRUE;
  EXPECT_TRUE(m_frame->OpenUrl(CString(("\"" + win + "\"").c_str()), 4));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], "page://stored?x=1");
  EXPECT_EQ(m_lastFlags, 4);

  CString path;
  EXPECT_TRUE(ResolvePagePath(path, ("\"" + win + "\" trailing").c_str()));
  EXPECT_EQ(path, CString(win.c_str()));
  EXPECT_FALSE(ResolvePagePath(path, "\"\""));

  // A missing file opens nothing; flag 2 keeps the message away (a message box would stop the test).
  m_opened.clear();
  EXPECT_FALSE(m_frame->OpenPageDocument(zwin::ToWinPath(dir.file("none.zep")).c_str(), 2));
  EXPECT_TRUE(m_opened.empty());
}

TEST_F(UrlDispatchTest, AFailedPageShowsItsAddressAndTheLastError) {
  m_pageOpens = FALSE;
  // Headless, a message box is written to the log instead.
  EXPECT_FALSE(m_frame->OpenUrl("page://missing", 0));
  EXPECT_EQ(m_log.Count("page://missing"), 1) << m_log.Text();
  EXPECT_FALSE(m_frame->OpenUrl("page://quiet", 2));
  EXPECT_EQ(m_log.Count("page://quiet"), 0) << "flag 2 shows nothing";
}

namespace {
bool g_loggedIn = false;
LRESULT CALLBACK LoginNoteProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_SERVICE_NOTIFY && w == KORR_NOTIFY_LOGIN && l == KORR_LOGIN_OK) g_loggedIn = true;
  return DefWindowProcA(h, m, w, l);
}

HWND OwnWindowCount(int& n) {
  n = 0;
  HWND last = nullptr;
  for (HWND h = FindWindowExA(nullptr, nullptr, "IEFrame", nullptr); h; h = FindWindowExA(nullptr, h, "IEFrame", nullptr))
    ++n, last = h;
  return last;
}
}  // namespace

TEST_F(UrlDispatchTest, SeparateBrowserGetsTargetAndHeaderLinesOnlyForTheBroker) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  zephtest::TempDir dir;
  const std::string accounts = dir.file("Accounts.xml");
  std::ofstream(accounts) << "<Accounts><User id=\"h1\" name=\"H\" fullId=\"h1@sim\" folder=\"h1\" rights=\"RT\" "
                             "exchanges=\"TW\" password=\""
                          << sim::Accounts::HashPassword("pw-h1", 1000) << "\"/></Accounts>";
  KorrSimSetFiles(accounts.c_str(), zephtest::ScenarioPath().c_str());
  WNDCLASSA wc{};
  wc.lpfnWndProc = LoginNoteProc;
  wc.lpszClassName = "UrlDispatchNotes";
  RegisterClassA(&wc);
  HWND wnd = CreateWindowExA(0, "UrlDispatchNotes", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(KorrInit(nullptr, "peloWend", "KorrKey"));
  g_loggedIn = false;
  ASSERT_TRUE(KorrLogin(wnd, "h1", "pw-h1", "sim", "korrsvr", "", ""));
  for (int i = 0; i < 3000 && !g_loggedIn; ++i) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(5);
  }
  ASSERT_TRUE(g_loggedIn);

  const struct {
    const char* url;
    const char* uri;
    const char* target;
    bool headers;
  } cases[] = {
      {"ohttp://HTML-A.sim/page?A=G1", "http://HTML-A.sim/page?A=G1", "", true},
      {"ohttps/news://html-a.sim/n/1", "https://html-a.sim/n/1", "news", true},
      // A foreign host, and one that only looks like the broker's, get no lines.
      {"ohttp://example.test/a?h=html-a.sim", "http://example.test/a?h=html-a.sim", "", false},
      {"ohttps/news://html-a.sim.evil.test/x", "https://html-a.sim.evil.test/x", "news", false},
      {"ohttp://html-a.sim@evil.test/x", "http://html-a.sim@evil.test/x", "", false},
  };
  for (const auto& c : cases) {
    zdisplay::headless::Reset();
    EXPECT_FALSE(m_frame->OpenUrl(c.url, 0)) << c.url;  // a separate browser is no page of the frame
    EXPECT_TRUE(m_opened.empty()) << c.url;
    const auto loads = zdisplay::headless::Recorded().webLoads;
    ASSERT_EQ(loads.size(), 1u) << c.url;
    EXPECT_EQ(loads[0].request.uri, c.uri);
    EXPECT_EQ(loads[0].viewName, c.target);
    bool cookieLine = false;
    for (const auto& h : loads[0].request.headers) cookieLine |= h.first == "VELT-COOKIE";
    EXPECT_EQ(cookieLine, c.headers) << c.url;
  }
  // Unnamed pages show the new instance's window; a named target quits the instance made for it.
  int windows = 0;
  HWND last = OwnWindowCount(windows);
  EXPECT_TRUE(last && IsWindowVisible(last));
  EXPECT_EQ(windows, 4);  // three shown own windows and one "news" window
  EXPECT_FALSE(OpenExternalUrl("http://html-a.sim/"));
  EXPECT_FALSE(OpenExternalUrl("page://x"));

  KorrLogout(nullptr);
  KorrFini();
  KorrSimSetFiles(nullptr, nullptr);
  DestroyWindow(wnd);
  while (HWND h = FindWindowExA(nullptr, nullptr, "IEFrame", nullptr)) DestroyWindow(h);
  CoUninitialize();
}

TEST_F(UrlDispatchTest, PageSymbolQueryAndStartPageLookUps) {
  m_symbol = "2330.TW";
  const struct {
    const char* url;
    const char* list;
    BOOL ok;
    const char* out;
  } cases[] = {
      {"page://a", "", TRUE, "page://a?;PG,2330.TW"},
      {"page://a?x=1", "", TRUE, "page://a?x=1;PG,2330.TW"},
      {"page://a", "L1", TRUE, "page://a?;PG,2330.TW|L1"},
      {"module://7", "", TRUE, "module://7?;PG,2330.TW"},
      {"module://8", "", FALSE, "module://8"},
      {"http://a/", "", FALSE, "http://a/"},
  };
  for (const auto& c : cases) {
    m_list = c.list;
    CString url = c.url;
    EXPECT_EQ(m_frame->AppendPageSymbolQuery(url), c.ok) << c.url;
    EXPECT_EQ(url, CString(c.out));
  }
  m_symbol.Empty();
  CString url = "page://a";
  EXPECT_FALSE(m_frame->AppendPageSymbolQuery(url));

  // The sales-menu start page ignores the code it is given: list 1500 for a
  // user whose information item 24 is not "0".
  for (int code : {0, 1505, 77}) {
    ASSERT_TRUE(m_frame->GetCommandCodeText(code, url));
    EXPECT_EQ(url, CString("page://sales1500"));
  }
  CString name;
  m_frame->GetStartPageChoice(1, url, name);
  EXPECT_EQ(url + "|" + name, CString("page://second|Second"));
  m_frame->GetStartPageChoice(2, url, name);
  EXPECT_EQ(url + "|" + name, CString("page://first|First")) << "past the end: the first";
  // A tab's start address falls back to its start-page choice.
  EXPECT_EQ(m_frame->GetTabStartAddress(1), CString("page://second"));
  EXPECT_EQ(m_frame->GetTabStartAddress(7), CString("page://first"));
}

TEST(TypedTextTest, ClassifyByKeyboardType) {
  CSysParam params;
  CSysParam* old = g_pSysParam;
  g_pSysParam = &params;
  const struct {
    int keyboard;
    const char* text;
    BOOL ok;
    int kind;
  } cases[] = {
      {0, "", FALSE, -1},   {0, ".ab", TRUE, 0}, {0, ".a", FALSE, -1}, {0, "*12", TRUE, 1},
      {0, "*1", TRUE, 2},   {0, "*", FALSE, -1}, {0, "/12", FALSE, -1}, {0, "2330", FALSE, -1},
      {1, "/12", TRUE, 1},  {1, "/1", TRUE, 2},  {1, "*12", FALSE, -1}, {1, ".12", TRUE, 0},
  };
  for (const auto& c : cases) {
    params.SetKeyBoardType(c.keyboard);
    int kind = 99;
    EXPECT_EQ(ClassifyTypedText(c.text, kind), c.ok) << c.keyboard << " " << c.text;
    if (c.ok || c.text[0] == '\0') {
      EXPECT_EQ(kind, c.kind) << c.text;
    }
  }
  g_pSysParam = old;
}

TEST_F(UrlDispatchTest, TypedCommandCodesPostTheirCommand) {
  const struct {
    int code;
    UINT command;  // 0: nothing posted
    const char* typed;
    const char* converted;
  } cases[] = {
      {0, 6475, "", "2330.TW"},  {6, 6475, "", "2330.TW"},   {31, 6481, "2330.TW", ""}, {32, 6482, "2330.TW", ""},
      {50, 6476, "2330.TW", ""}, {51, 6473, "2330.TW", ""}, {52, 6474, "2330.TW", ""}, {3, 0, "", ""},
      {4, 0, "", ""},            {7, 0, "", ""},             {-1, 0, "", ""},           {53, 0, "", ""},
  };
  for (const auto& c : cases) {
    m_frame->SetTypedCommandText("");
    m_frame->PostTypedCommand(1, "");  // a known code first, so "nothing stored" shows
    Posted();
    m_frame->SetTypedCommandText("");
    const int before = m_frame->GetTypedCode();
    m_frame->PostTypedCommand(c.code, "2330.TW");
    const std::vector<UINT> posted = Posted();
    if (c.command) {
      EXPECT_EQ(posted, std::vector<UINT>{c.command}) << c.code;
      EXPECT_EQ(m_frame->GetTypedCode(), c.code);
      EXPECT_EQ(m_frame->GetTypedCommandText(), CString(c.typed)) << c.code;
      if (*c.converted) { EXPECT_EQ(m_frame->GetConvertedTypedText(), CString(c.converted)) << c.code; }
    } else {
      EXPECT_TRUE(posted.empty()) << c.code;
      EXPECT_EQ(m_frame->GetTypedCode(), before) << c.code;
    }
  }
  // The posted command opens the configured address with the symbol put in.
  m_frame->PostTypedCommand(0, "2330.TW");
  Posted();
  m_frame->SendMessage(WM_COMMAND, 6475, 0);
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0], "page://quote?S=2330.TW");
  // A group id is rewritten as its list id text.
  m_frame->PostTypedCommand(12, "G01");
  Posted();
  EXPECT_NE(m_frame->GetConvertedTypedText(), CString("G01"));
}

TEST_F(UrlDispatchTest, PageNumbersAndSymbolTexts) {
  zephtest::TempDir dir;
  std::ofstream(dir.file("PageNo.xml")) << "<Configuration><Page ID='500' URL='page://user500'/><Page ID='999' URL=''/></Configuration>";
  ASSERT_TRUE(g_PageNoMap.LoadFromFolder(zwin::ToWinPath(dir.path()).c_str()));
  g_PageNoMap.SetSystemPage(12, "page://menu12", "");
  g_PageNoMap.SetDefaultPage(891, "module://891", "");
  // The symbol table of a small market.
  std::shared_ptr<const sim::Universe> universe = SmallMarket();
  ASSERT_TRUE(universe);
  ZephSymbolSetUniverse(universe);
  CSymbolTableMgr tables;
  TableStockMgr stockMgr(&tables);
  CStockMgr* oldStock = g_pStockMgr;
  g_pStockMgr = &stockMgr;
  std::vector<std::string> applied;
  CMainFrame::PageServices pages;
  pages.openPageForTab = [this](int, const CString& url, int) {
    m_opened.push_back(std::string(url));
    return TRUE;
  };
  pages.applySymbol = [&](const CString& symbol) {
    applied.push_back(std::string(symbol));
    return TRUE;
  };
  m_frame->SetPageServices(pages);

  EXPECT_TRUE(m_frame->RunEntryText("500", 5014));
  EXPECT_TRUE(m_frame->RunEntryText(" 12 ", 5014));
  EXPECT_EQ(m_opened, (std::vector<std::string>{"page://user500", "page://menu12"}));
  EXPECT_FALSE(m_frame->OpenPageNumber("999")) << "an empty address is no page";
  EXPECT_FALSE(m_frame->OpenPageNumber("501")) << "not in PageNo.xml";
  EXPECT_FALSE(m_frame->OpenPageNumber("891")) << "no order-routing service while logged out";
  EXPECT_FALSE(m_frame->OpenPageNumber("0050")) << "four digits are a symbol text";
  // "2330" and ".2330" are symbols for the view.
  EXPECT_TRUE(m_frame->RunEntryText("2330", 5014));
  EXPECT_TRUE(m_frame->RunEntryText("2330.TW", 5014));
  EXPECT_EQ(applied, (std::vector<std::string>{"2330.TW", "2330.TW"}));
  // "*1".."*4" are the frame's own codes (its tabs), not symbols; "*5" is none.
  EXPECT_TRUE(m_frame->RunEntryText("*1", 5014));
  EXPECT_FALSE(m_frame->RunEntryText("*5", 5014));
  EXPECT_EQ(applied.size(), 2u);

  // A code and market the table lacks: message 35073, no search dialog.
  EXPECT_FALSE(m_frame->RunEntryText("9999.TW", 5014));
  EXPECT_EQ(m_log.Count(std::string(zephtest::LoadText(35073))), 1);
  EXPECT_EQ(m_log.Count("zephShowMessageStr"), 1) << "one message";
  EXPECT_EQ(applied.size(), 2u);

  // The program tool bar's symbol box runs its text the same way; a text that
  // leads nowhere stays selected in the box.
  m_frame->ShowWindow(SW_SHOW);
  CWnd* box = m_frame->FindSymbolBox(FALSE);
  ASSERT_NE(box, nullptr);
  box->SetWindowText(" 500 ");
  m_opened.clear();
  m_frame->SendMessage(WM_COMMAND, 5013, 0);
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://user500"});
  EXPECT_EQ(m_frame->GetSymbolBoxText(), CString("500"));
  box->SetWindowText("9999.TW");
  m_frame->SendMessage(WM_COMMAND, 5013, 0);
  DWORD from = 1, to = 0;
  box->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 7u);
  EXPECT_EQ(::GetFocus(), box->m_hWnd);
  // Another start's typed command: written into the box, then run by 6479.
  m_opened.clear();
  m_frame->SetSymbolText("12", FALSE, TRUE, 0);
  EXPECT_EQ(m_frame->GetSymbolBoxText(), CString("12"));
  m_frame->SendMessage(WM_COMMAND, 6479, 0);
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://menu12"});

  g_pStockMgr = oldStock;
  ZephSymbolSetUniverse(nullptr);
  g_PageNoMap.ClearSystemPages();
  g_PageNoMap.ClearDefaultPages();
  g_PageNoMap.LoadFromFolder("");
}

TEST_F(UrlDispatchTest, ReadPackageDialogsFilterByTheirOwnExtension) {
  for (UINT command : {6016u, 6020u}) {
    zdisplay::headless::Reset();
    m_frame->SendMessage(WM_COMMAND, command, 0);  // no answer queued: the dialog is cancelled
    const auto dialogs = zdisplay::headless::Recorded().fileDialogs;
    ASSERT_EQ(dialogs.size(), 1u) << command;
    const std::string ext = command == 6016 ? "vez" : "dsl";
    ASSERT_FALSE(dialogs[0].filters.empty());
    EXPECT_EQ(dialogs[0].filters[0].patterns, std::vector<std::string>{"*." + ext}) << command;
    EXPECT_EQ(dialogs[0].defaultExt, ext);
    EXPECT_TRUE(dialogs[0].fileMustExist);
  }
}

TEST_F(UrlDispatchTest, MenuEntriesPutTheSymbolBoxSymbolIn) {
  std::shared_ptr<const sim::Universe> universe = SmallMarket();
  ASSERT_TRUE(universe);
  ZephSymbolSetUniverse(universe);
  CSymbolTableMgr tables;
  TableStockMgr stockMgr(&tables);
  CStockMgr* oldStock = g_pStockMgr;
  g_pStockMgr = &stockMgr;
  m_frame->ShowWindow(SW_SHOW);
  CWnd* box = m_frame->FindSymbolBox(FALSE);
  ASSERT_NE(box, nullptr);
  const char* web = "http://[PELO.HTMLSERVER]/TW/q?s=[PELO.MENUSYMBOL]";
  // The menu builder hands out table A's ids.
  CCommandIdPool& table = m_frame->GetConfigCommands();
  table.Clear();
  // The search starts after the first id.
  ASSERT_EQ(table.Add(web, "Web", ""), 2002u);
  ASSERT_EQ(table.Add("page://q?s=[PELO.MENUSYMBOL]", "Page", ""), 2003u);
  ASSERT_EQ(table.Add("http://[PELO.HTMLSERVER]/q?s=[PELO.MENUSYMBOL]", "Other", ""), 2004u);
  // The 個股 menu's 公司資料, as shipped.
  ASSERT_EQ(table.Add("http-F10://[PELO.HTMLSERVER]/F10/Profile.aspx?@symbolid=[PELO.MENUSYMBOL]&@funcid=1",
                      "Profile", ""),
            2005u);
  const struct {
    const char* boxText;
    const char* pageSymbol;
    const char* htmlKey;
    UINT command;
    const char* opened;
  } cases[] = {
      {"2330", "", "TW", 2002, "http://HOST/TW/q?s=2330.TW"},
      // A market the user may not see on the web host: the address without a symbol.
      {"0700", "", "TW", 2002, "http://HOST/TW/q?s="},
      {"0700", "", "TW;HK", 2002, "http://HOST/TW/q?s=0700.HK"},
      {"0700", "", "TW;HK", 2003, "page://q?s=0700.HK"},
      // Neither the market nor "TW" in a web-host address: the symbol is left out.
      {"0700", "", "TW;HK", 2004, "http://HOST/q?s="},
      // A profile checks the market itself; with an empty box the page's symbol
      // takes the macro's place (its symbol query follows as for every profile).
      {"2330", "", "TW", 2005, "http-F10://HOST/F10/Profile.aspx?@symbolid=2330.TW&@funcid=1"},
      {"", "2317.TW", "TW", 2005, "http-F10://HOST/F10/Profile.aspx?@symbolid=2317.TW&@funcid=1;PG,2317.TW"},
      {"", "2317.TW", "TW", 2003, "page://q?s=2317.TW;PG,2317.TW"},
  };
  for (const auto& c : cases) {
    KorrSetUserExtraValue("", "HtmlKey", c.htmlKey);
    box->SetWindowText(c.boxText);
    m_symbol = c.pageSymbol;
    m_opened.clear();
    m_frame->SendMessage(WM_COMMAND, c.command, 0);
    // The web host is the login's (none while logged out).
    CString expected = c.opened;
    expected.Replace("HOST", stockMgr.GetHtmlServer());
    EXPECT_EQ(m_opened, std::vector<std::string>{std::string(expected)}) << c.boxText << " " << c.command;
  }
  m_symbol.Empty();
  KorrSetUserExtraValue("", "HtmlKey", "");
  g_pStockMgr = oldStock;
  ZephSymbolSetUniverse(nullptr);
}

// Every command of the frame's own menu bar.
void CollectMenuCommands(HMENU menu, std::vector<UINT>& ids) {
  for (int i = 0, n = ::GetMenuItemCount(menu); i < n; i++) {
    if (HMENU sub = ::GetSubMenu(menu, i)) {
      CollectMenuCommands(sub, ids);
      continue;
    }
    const UINT id = ::GetMenuItemID(menu, i);
    if (id != 0 && id != UINT(-1)) ids.push_back(id);
  }
}

// The configured menus' entries take ids from 2001 on, the first one 2002
// (報價 → 大盤): no command of the menu bar may be one of them, or 工具's
// entries would open a configured page.
TEST_F(UrlDispatchTest, TheMenuBarsCommandsLieOutsideTheConfiguredEntries) {
  HMENU bar = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(2));
  ASSERT_NE(bar, nullptr);
  std::vector<UINT> fixed;
  CollectMenuCommands(bar, fixed);
  ::DestroyMenu(bar);
  // 工具 reaches the system parameters and the controls dialog.
  for (UINT id : {6418u, 2000u, 1933u})
    EXPECT_NE(std::find(fixed.begin(), fixed.end(), id), fixed.end()) << id;
  CCommandIdPool& table = m_frame->GetConfigCommands();
  table.Clear();
  const UINT board = table.Add("page://board.zep", "大盤", "");
  ASSERT_EQ(board, 2002u);
  for (UINT id : fixed) EXPECT_FALSE(id >= table.GetFirst() && id < table.GetEnd()) << id;
  m_opened.clear();
  m_frame->SendMessage(WM_COMMAND, board, 0);
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://board.zep"});
}

TEST_F(UrlDispatchTest, ACustomSymbolPageThatFailsIsClearedAndTheDefaultOpens) {
  zephtest::TempDir dir;
  m_sysParam.LoadFromFolder(zwin::ToWinPath(dir.path()).c_str());
  struct Defaults : NullConfigMapsHooks {
    // As configured: the symbol is one of the address's macros.
    CString ConfiguredSymbolUrl(int nType, LPCSTR) override {
      CString url;
      url.Format("page://default%d?s=[PELO.SYMBOL]", nType);
      return url;
    }
  } defaults;
  ScopedAppOwner<IConfigMapsHooks> owner(GetAppOwners().configMaps, &defaults);
  CMainFrame::PageServices pages;
  pages.openPageForTab = [this](int, const CString& url, int) {
    m_opened.push_back(std::string(url));
    return url.Find("custom") < 0;  // the custom page is gone
  };
  m_frame->SetPageServices(pages);
  // Kind 1 is the first custom page (menu command 6471), kind 0 the second;
  // kind 1's default is the configured address of type 0 (the tick page's).
  m_sysParam.SetCustomPage0("page://custom1?s=[PELO.SYMBOL]");
  m_sysParam.SetCustomPage1("page://custom0?s=[PELO.SYMBOL]");
  // Headless, the question is answered by no one (not "No"): the custom page goes.
  EXPECT_TRUE(m_frame->OpenSymbolPage("2330.TW", 1, 0));
  EXPECT_EQ(m_opened, (std::vector<std::string>{"page://custom1?s=2330.TW", "page://default0?s=2330.TW"}));
  EXPECT_EQ(m_sysParam.GetCustomPage0(), CString());
  EXPECT_EQ(m_sysParam.GetCustomPage1(), CString("page://custom0?s=[PELO.SYMBOL]"));
  // The default itself failing is an error, not a question.
  m_opened.clear();
  pages.openPageForTab = [this](int, const CString& url, int) {
    m_opened.push_back(std::string(url));
    return FALSE;
  };
  m_frame->SetPageServices(pages);
  EXPECT_FALSE(m_frame->OpenSymbolPage("2330.TW", 1, 0));
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://default0?s=2330.TW"});
  EXPECT_EQ(m_log.Count(std::string(zephtest::LoadText(47094))), 1);
  EXPECT_FALSE(m_frame->OpenSymbolPage("", 1, 0));
}

TEST_F(UrlDispatchTest, PagesOpenInTheActiveTabAndPageSchemeAloneEmptiesIt) {
  zephtest::TempDir store;
  zephtest::ScopedPageStore pagesHeld(store.path(), {"board", "next"});
  m_frame->SetPageServices({});  // the frame's own page template
  auto* doc = dynamic_cast<CzephDoc*>(m_frame->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(m_frame->OpenUrl("page://board?x=1", 0));
  EXPECT_EQ(m_frame->GetActiveChildDocument(), doc) << "the tab's document is reused";
  EXPECT_EQ(doc->GetPageUrl().GetUrl(), CString("page://board?x=1"));
  EXPECT_TRUE(m_frame->OpenUrl("page://", 0));
  EXPECT_EQ(m_frame->GetActiveChildDocument(), doc);
  EXPECT_TRUE(doc->IsUntitledPage());
  // A command address is no page: the document keeps what it shows.
  EXPECT_TRUE(m_frame->OpenUrl("page://next", 0));
  EXPECT_TRUE(m_frame->OpenUrl("command://sz_Map_SymbolMgr", 0));
  EXPECT_EQ(doc->GetPageUrl().GetUrl(), CString("page://next"));
  EXPECT_EQ(Posted(), std::vector<UINT>{6410});
}

namespace {

// A symbol to open goes to the current view when it takes symbols; one no
// view takes is left to the system parameters.
TEST_F(UrlDispatchTest, OpenSymbolLeavesASymbolNoViewTakesToTheSystemParameters) {
  EXPECT_FALSE(m_frame->OpenSymbol("", TRUE));
  auto* view = dynamic_cast<CzephView*>(m_frame->GetCurrentView());
  ASSERT_NE(view, nullptr);
  BOOL takes = TRUE;
  // The page shows no pane here, so its view takes nothing.
  view->AcceptsSymbol("2330.TW", takes);
  ASSERT_FALSE(takes);
  Posted();
  const struct {
    int type;
    BOOL taken;
    std::vector<UINT> posted;
  } cases[] = {{1, TRUE, {6471}}, {2, TRUE, {6472}}, {0, FALSE, {}}};
  for (const auto& c : cases) {
    m_sysParam.SetInvalidIDType(c.type);
    EXPECT_EQ(m_frame->OpenSymbol("2330.TW", TRUE), c.taken) << c.type;
    EXPECT_EQ(Posted(), c.posted) << c.type;
  }
  EXPECT_EQ(m_frame->GetTypedCommandText(), CString("2330.TW"));
}

}  // namespace
