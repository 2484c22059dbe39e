// The user pane's browser view: the page bridge against the pane's settings
// and page, no bridge for a page outside the broker's hosts, right clicks
// handed to the pane, and the print scale.
#include <gtest/gtest.h>
#include <windows.h>

#include <BrokerHosts.h>
#include <FontMgr2.h>
#include <KorrProxy.h>
#include <KorrSim.h>
#include <ListID.h>
#include <StockMgr.h>
#include <ResText.h>
#include <UserHtml.h>
#include <UserHtmlEx.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/Folders.h>
#include <zwin/HtmlView.h>
#include <zwin/Path.h>
#include <VeltSim.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>
#include <sim/Market.h>
#include <sim/Universe.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "KorrSimLogin.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "TempDir.h"
#include "TrustedHostsIni.h"
#include "UserPageHost.h"

namespace {

struct ListSent {
  int type;
  CString id;
  CString text;
};

class RecordingPageView : public CPageViewWnd {
 public:
  std::vector<ListSent> lists;

 protected:
  // The test keeps it as a member: it must not delete itself with its window.
  void PostNcDestroy() override {}

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // A stand-in page without a document: the page view's own creation needs a page set.
    if (msg == WM_CREATE) return 0;
    if (msg == WM_PANE_SET_LIST) {
      const auto* id = reinterpret_cast<const CListID*>(wp);
      lists.push_back({id->GetType(), id->GetID(), reinterpret_cast<LPCSTR>(lp)});
      return 1;
    }
    return CPageViewWnd::WindowProc(msg, wp, lp);
  }
};

class RecordingPane : public CUserPaneWnd {
 public:
  std::vector<UINT> mouse;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CONTEXTMENU || msg == WM_LBUTTONDOWN || (msg >= WM_RBUTTONDOWN && msg <= WM_RBUTTONDBLCLK))
      mouse.push_back(msg);
    return CUserPaneWnd::WindowProc(msg, wp, lp);
  }
};

const char kBrokerPage[] = "http://trade.broker.test/warrant.html";

class UserHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(zephtest::WriteTrustedHostsIni(), 0);
    KorrSimSetFiles(nullptr, zephtest::ScenarioPath().c_str());
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    zdisplay::headless::Reset();
    CZephHtmlCtrl::SetBridgeCheck(IsBridgeUrl);
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_host.Open("", CRect(0, 0, 400, 300)));
    ASSERT_TRUE(m_page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                m_host.ViewWnd(), NULL));
    m_pane.GetSettings().SetLinkAddr(kBrokerPage);
    ASSERT_TRUE(m_pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_page, 100));
    ASSERT_NE(m_pane.GetSink(), nullptr);
    m_pane.InitPane();
  }
  void TearDown() override {
    m_pane.DestroyWindow();
    m_page.DestroyWindow();
    m_host.Close();
    g_pStockMgr = nullptr;
    CZephHtmlCtrl::SetBridgeCheck(nullptr);
    AfxSetResourceHandle(m_oldRes);
    KorrSimSetFiles(nullptr, nullptr);
  }
  HWND View() { return m_pane.GetSink()->GetHtmlCtrl()->GetViewWnd(); }
  // What the page's call answers; FALSE when the page has no such operation.
  BOOL Call(const std::string& name, const std::vector<std::string>& args, std::string* answer = nullptr) {
    return zwin::HtmlViewPageCall(View(), name, args, answer);
  }

  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE m_oldRes = NULL;
  CStockMgr m_stock;
  usertest::PageHost m_host;
  RecordingPageView m_page;
  RecordingPane m_pane;
};

TEST_F(UserHtmlTest, ThePageReadsAndSetsTheFilterAndAsksForItsList) {
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(zwin::HtmlViewUri(View()), kBrokerPage);
  CUserPaneModeData& data = m_pane.GetSettings();
  std::string answer;

  ASSERT_TRUE(Call("SetExternalValue", {"WarrantSearch", "type=call"}));
  EXPECT_EQ(data.GetWFilterParam(), "type=call");
  ASSERT_TRUE(Call("SetExternalValue", {"WarrantSearch", ""}));  // an empty text keeps it
  ASSERT_TRUE(Call("SetExternalValue", {"Other", "x"}));
  ASSERT_TRUE(Call("SetExternalValue", {"WarrantSearch"}));  // a missing argument: refused
  EXPECT_EQ(data.GetWFilterParam(), "type=call");
  ASSERT_TRUE(Call("GetExternalValue", {"WarrantSearch"}, &answer));
  EXPECT_EQ(answer, "type=call");
  answer.clear();
  ASSERT_TRUE(Call("GetExternalValue", {"Other"}, &answer));
  EXPECT_EQ(answer, "");
  ASSERT_TRUE(Call("GetViewSize", {}, &answer));  // the pane does not tell its size
  EXPECT_EQ(answer, "");
  EXPECT_FALSE(Call("RunAnything", {"x"}));  // not an operation the page is offered

  const CString list = LoadText(62902);
  ASSERT_FALSE(list.IsEmpty());
  ASSERT_TRUE(Call("OnExternalCommand", {"something else"}));
  EXPECT_TRUE(m_page.lists.empty());
  ASSERT_TRUE(Call("OnExternalCommand", {(LPCSTR)list}));
  ASSERT_EQ(m_page.lists.size(), 1u);
  EXPECT_EQ(m_page.lists[0].type, 5);
  EXPECT_EQ(m_page.lists[0].id, "");
  EXPECT_EQ(m_page.lists[0].text, list);
}

TEST_F(UserHtmlTest, APageOutsideTheBrokersHostsGetsNoBridge) {
  // The page moved to another host by itself: its calls are refused at once,
  // and once its load finished the next documents are offered nothing.
  ASSERT_EQ(zwin::HtmlViewNavigate(View(), "http://trade.broker.test.evil.example/"), S_OK);
  ASSERT_TRUE(Call("SetExternalValue", {"WarrantSearch", "stolen"}));
  EXPECT_EQ(m_pane.GetSettings().GetWFilterParam(), "");
  ASSERT_TRUE(zwin::HtmlViewTellLoaded(View(), "http://trade.broker.test.evil.example/"));
  EXPECT_FALSE(Call("SetExternalValue", {"WarrantSearch", "stolen"}));

  // Back on the broker's host through the pane: offered again, and the
  // user's lines went to neither navigation of a foreign host.
  m_pane.GetSink()->NavigateWithUserKey(kBrokerPage);
  EXPECT_TRUE(Call("SetExternalValue", {"WarrantSearch", "ok"}));
  EXPECT_EQ(m_pane.GetSettings().GetWFilterParam(), "ok");
  m_pane.GetSink()->NavigateWithUserKey("https://elsewhere.example/");
  EXPECT_FALSE(Call("GetExternalValue", {"WarrantSearch"}));
  for (const auto& load : zdisplay::headless::Recorded().webLoads)
    if (load.request.uri == "https://elsewhere.example/") { EXPECT_TRUE(load.request.headers.empty()); }

  // Without the program's rule no control offers the bridge.
  CZephHtmlCtrl::SetBridgeCheck(nullptr);
  m_pane.GetSink()->NavigateWithUserKey(kBrokerPage);
  EXPECT_FALSE(Call("GetExternalValue", {"WarrantSearch"}));
}

TEST_F(UserHtmlTest, ScriptEventsTakeOnlyScriptNamesAndQuoteTheirTexts) {
  CZephHtmlCtrl* ctrl = m_pane.GetSink()->GetHtmlCtrl();
  CStringArray args;
  args.Add("a\"b\\c</script>");
  EXPECT_FALSE(ctrl->FireEvent("alert(1);x", &args));
  ASSERT_TRUE(ctrl->FireEvent("OnSetCSS", &args));
  const auto scripts = zdisplay::headless::Recorded().webScripts;
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_NE(scripts[0].source.find("window[\"OnSetCSS\"]"), std::string::npos);
  EXPECT_NE(scripts[0].source.find("(\"a\\\"b\\\\c\\u003c/script>\")"), std::string::npos) << scripts[0].source;
}

TEST_F(UserHtmlTest, RightClicksGoToThePaneUnlessCtrlIsHeld) {
  const HWND target = m_pane.GetSink()->GetHtmlCtrl()->GetSafeHwnd();
  const struct {
    UINT msg;
    bool ctrl;
    BOOL swallowed;
    bool toPane;
  } cases[] = {
      {WM_RBUTTONDOWN, false, TRUE, true},  {WM_RBUTTONUP, false, TRUE, true},
      {WM_CONTEXTMENU, false, TRUE, true},  {WM_RBUTTONDBLCLK, false, TRUE, true},
      {WM_RBUTTONDOWN, true, FALSE, false}, {WM_CONTEXTMENU, true, FALSE, false},
      {WM_LBUTTONDOWN, false, FALSE, true}, {WM_MOUSEMOVE, false, FALSE, false},
  };
  for (const auto& c : cases) {
    BYTE keys[256] = {0};
    if (c.ctrl) keys[VK_RCONTROL] = keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    m_pane.mouse.clear();
    MSG msg{target, c.msg, 0, MAKELPARAM(5, 6)};
    EXPECT_EQ(m_pane.GetSink()->PreTranslateMessage(&msg), c.swallowed) << c.msg << " ctrl " << c.ctrl;
    EXPECT_EQ(!m_pane.mouse.empty(), c.toPane) << c.msg << " ctrl " << c.ctrl;
  }
  BYTE none[256] = {0};
  SetKeyboardState(none);
  // A window outside the view is not the view's to filter.
  MSG other{m_page.GetSafeHwnd(), WM_RBUTTONDOWN, 0, 0};
  EXPECT_FALSE(m_pane.GetSink()->PreTranslateMessage(&other));
}

TEST(UserHtmlPrint, ScaleFollowsTheNarrowerFitWithItsMargin) {
  const struct {
    int horz, vert, w, h, scale;
  } cases[] = {
      {4800, 6800, 800, 300, 5},    // wider than high on portrait paper: by width, 300 margin
      {4800, 6800, 200, 1000, 6},   // narrow and tall: by height, 400 margin
      {4800, 6800, 6000, 8000, 1},  // larger than the paper: still 1
      {4800, 6800, 0, 100, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CUserHtmlSink::PrintScale(c.horz, c.vert, c.w, c.h), c.scale) << c.w << "x" << c.h;
}

// A browser document takes a symbol the quote data knows, nothing else.
TEST(UserHtmlSymbols, OnlyKnownSymbolsAreAccepted) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  const struct {
    const char* symbol;
    BOOL accepted;
  } cases[] = {{"2330.TW", TRUE}, {"TSE24.TW", TRUE}, {"9999X.TW", FALSE}, {"", FALSE}};
  for (const auto& c : cases) EXPECT_EQ(CHtmlViewWnd::AcceptsSymbol(c.symbol), c.accepted) << c.symbol;
  EXPECT_FALSE(CHtmlViewWnd::AcceptsSymbol(nullptr));
  VeltAttachMarket(nullptr);
}

// The style sheet's six size tokens: the base size and its steps, each step
// from the one before (a step off the size table is 0).
TEST(UserHtmlStyle, TheSizeTokensTakeTheBaseAndItsSteps) {
  CFontMgr2* fonts = GetFontMgr2();
  ASSERT_NE(fonts, nullptr);
  const CString sheet =
      "a[FONTSIZE_XXXSMALL] b[FONTSIZE_XXSMALL] c[FONTSIZE_XSMALL] d[FONTSIZE_SMALL] e[FONTSIZE_NORMAL] "
      "f[FONTSIZE_LARGE] g[FONTSIZE_NORMAL]";
  const int s1 = fonts->StepFontSize(15, -1), s2 = fonts->StepFontSize(s1, -1), s3 = fonts->StepFontSize(s2, -1),
            s4 = fonts->StepFontSize(s3, -1), l = fonts->StepFontSize(15, 1);
  CString want;
  want.Format("a%d b%d c%d d%d e15 f%d g15", s4, s3, s2, s1, l);
  EXPECT_EQ(CHtmlViewWnd::StyleSheetText(sheet, 15), want);
  EXPECT_NE(s2, 0);
  EXPECT_EQ(CHtmlViewWnd::StyleSheetText(CString("n[FONTSIZE_NORMAL] l[FONTSIZE_LARGE]"), 7777), "n7777 l0");
  EXPECT_EQ(CHtmlViewWnd::StyleSheetText(static_cast<CColorScheme*>(nullptr), 15), "") << "no scheme, no sheet";
}

// The page gets the style sheet only after it asked for the font commands
// with "0" and "1"; before, its text stays as it passed it.
TEST(UserHtmlStyle, TheSheetGoesToThePageOnlyOnceItEnabledTheFontCommands) {
  CHtmlViewWnd view;
  CString css = "kept";
  view.GetExternalValue("CSSTYPE", css);
  EXPECT_EQ(css, "kept");
  view.EnableFontCommands("1", "1");
  EXPECT_FALSE(view.AreFontCommandsEnabled());
  view.EnableFontCommands("0", "1");
  EXPECT_TRUE(view.AreFontCommandsEnabled());
  view.GetExternalValue("CSSTYPE", css);
  EXPECT_EQ(css, view.GetCss());
}

// A browser document's address loses its marker ("|" up to "&c"), and an
// "http2" document loads over http while the view keeps its own scheme.
TEST(UserHtmlAddresses, TheMarkerGoesAndHttp2LoadsAsHttp) {
  const struct {
    const char* url;
    const char* stripped;
    const char* loaded;
  } cases[] = {
      {"http2://h.sim/a.aspx?x=1|mark&c=2", "http2://h.sim/a.aspx?x=1&c=2", "http://h.sim/a.aspx?x=1&c=2"},
      {"http://h.sim/a|b&c", "http://h.sim/a&c", "http://h.sim/a&c"},
      {"http://h.sim/a|b", "http://h.sim/a|b", "http://h.sim/a|b"},          // no "&c"
      {"http://h.sim/?&c=1|b&c", "http://h.sim/?&c=1|b&c", "http://h.sim/?&c=1|b&c"},  // "&c" first
      {"HTTP2://h.sim/", "HTTP2://h.sim/", "http://h.sim/"},
      {"https://h.sim/http2://", "https://h.sim/http2://", "https://h.sim/http2://"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    const CString stripped = CHtmlViewWnd::StripUrlMarker(c.url);
    EXPECT_EQ(stripped, c.stripped) << c.url;
    EXPECT_EQ(CHtmlViewWnd::LoadAddress(stripped), c.loaded) << c.url;
  }
}

}  // namespace

namespace {

// A page view for the creation cases: it stands alone (no document, so no
// page layout) or inside a host's document view.
class BarePageView : public CPageViewWnd {
 public:
  ~BarePageView() override {
    if (m_hWnd) DestroyWindow();  // while the override below still applies
  }

 protected:
  void PostNcDestroy() override {}
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CREATE) return 0;
    return CPageViewWnd::WindowProc(msg, wp, lp);
  }
};

TEST_F(UserHtmlTest, TheViewFollowsThePageLayoutAndThePaneFailsWithoutOne) {
  const struct {
    const char* rule;  // null: a page view without a document
    bool created;
    bool extended;
  } cases[] = {{nullptr, false, false}, {"", true, false}, {"Quote", true, false}};  // a warrant page: UserHtmlExTest
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule ? c.rule : "(no layout)");
    usertest::PageHost host;
    BarePageView page;
    if (c.rule) {
      ASSERT_TRUE(host.Open(c.rule, CRect(0, 0, 300, 200)));
      ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "p", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                host.ViewWnd(), NULL));
    } else {
      ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    }
    CUserPaneWnd pane;
    const BOOL made = pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &page, 100);
    EXPECT_EQ(made != FALSE, c.created);
    EXPECT_EQ(pane.GetSafeHwnd() != NULL, c.created);
    if (c.created) {
      ASSERT_NE(pane.GetSink(), nullptr);
      EXPECT_EQ(pane.GetSink()->GetDlgCtrlID(), IDC_USER_HTML_VIEW);
      EXPECT_EQ(pane.GetSink()->IsKindOf(RUNTIME_CLASS(CUserHtmlSinkEx)) != FALSE, c.extended);
      pane.DestroyWindow();
    }
    page.DestroyWindow();
  }
}

TEST_F(UserHtmlTest, InitialisingStartsTheViewsPoolsUnderThePanesNameAndTheViewGivesThemBack) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  CUserHtmlSink* pSink = m_pane.GetSink();
  CStockkeyPoolMgr* pools[2] = {pSink->GetKeyPool(0), pSink->GetKeyPool(1)};
  ASSERT_NE(pools[0], nullptr);
  ASSERT_NE(pools[1], nullptr);
  EXPECT_NE(pools[0], pools[1]);
  // A pool under the same name shares its keys with the view's pools; one
  // under another name does not.
  CStockkeyPoolMgr same(0), other(0);
  ASSERT_TRUE(same.Init(CUserPaneWnd::kPoolName));
  ASSERT_TRUE(other.Init("SomethingElse"));
  ASSERT_TRUE(same.AddPoolStockKey("2330.TW", 0, 0, 0));
  ASSERT_TRUE(other.AddPoolStockKey("2330.TW", 0, 0, 0));
  for (CStockkeyPoolMgr* p : pools) {
    ASSERT_TRUE(p->AddPoolStockKey("2330.TW", 0, 0, 0));
    EXPECT_EQ(p->GetPoolStockKey("2330.TW"), same.GetPoolStockKey("2330.TW"));
    EXPECT_NE(p->GetPoolStockKey("2330.TW"), other.GetPoolStockKey("2330.TW"));
  }
  // Given back with the view's subscriptions: the other holders keep theirs.
  pSink->ReleaseSubscriptions();
  EXPECT_EQ(pSink->GetKeyPool(0), nullptr);
  EXPECT_EQ(pSink->GetKeyPool(1), nullptr);
  EXPECT_EQ(same.GetRefCount("2330.TW"), 1);
  EXPECT_NE(same.GetPoolStockKey("2330.TW"), nullptr);
  same.ClearPoolStockKey();
  other.ClearPoolStockKey();
  VeltAttachMarket(nullptr);
}

// The login's keys go only to a page of the broker's hosts: a page of the
// install folder (offered the bridge) gets an empty text; values that are no
// secret answer any page, an unknown key empties the text.
TEST_F(UserHtmlTest, TheLoginsKeysGoOnlyToTheBrokersPages) {
  ASSERT_TRUE(KorrSetUserExtraValue("", "HtmlKey", "hk-secret"));
  std::string answer;
  ASSERT_TRUE(Call("GetUserValue", {"HTMLKEY", "", ""}, &answer));
  EXPECT_EQ(answer, "hk-secret");
  ASSERT_TRUE(Call("GetUserValue", {"DDESERVERNAME", "", ""}, &answer));
  EXPECT_EQ(CString(answer.c_str()), LoadText(47300));

  const std::string local = "file://" + zwin::ProgramDir() + "/Html/page.html";
  ASSERT_TRUE(IsBridgeUrl(local.c_str()));
  ASSERT_EQ(zwin::HtmlViewNavigate(View(), local.c_str()), S_OK);
  zephtest::LogCapture log;
  for (const char* key : {"HTMLKEY", "VELTKEY", "USERIDFULL", "NEWSAUTH", "FULLMENUKEY", "VELTINITSTRING"}) {
    answer = "x";
    ASSERT_TRUE(Call("GetUserValue", {key, "", ""}, &answer));
    EXPECT_EQ(answer, "") << key;
  }
  EXPECT_EQ(log.Count("login values refused"), 1) << "logged once";
  ASSERT_TRUE(Call("GetUserValue", {"DATASET", "", ""}, &answer));
  EXPECT_EQ(CString(answer.c_str()), LoadText(10018));
  CString out = "kept";
  m_pane.GetSink()->GetUserValue("CSSTYPE", "", "", out);
  EXPECT_EQ(out, "kept") << "no style sheet before the page enabled the font commands";
  m_pane.GetSink()->GetUserValue("NOSUCHKEY", "", "", out);
  EXPECT_EQ(out, "");
  KorrSetUserExtraValue("", "HtmlKey", "");
}

// The page's quote list and single symbols through the bridge: field texts
// of the listed symbols, tick texts of a subscribed one.
TEST_F(UserHtmlTest, ThePagesQuoteListAndSymbolsAnswerTheirFields) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  auto market = std::make_shared<sim::Market>(universe);
  // Half an hour of trades, on a stepped clock: a real one would show no trade before the session opens.
  market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 93000, 480));
  market->Step();
  VeltAttachMarket(market);
  std::string answer;
  ASSERT_TRUE(Call("GetQuoteFields", {"2330.TW", "1"}, &answer));
  EXPECT_EQ(answer, "failed") << "no list yet";
  ASSERT_TRUE(Call("SetQuoteList", {"2330.TW,2317.TW"}, &answer));
  EXPECT_EQ(answer, "1");

  CStockkeyPoolMgr ref(0);
  ASSERT_TRUE(ref.Init("Reference"));
  ASSERT_TRUE(ref.AddPoolStockKey("2330.TW", 0, 0, 0));
  ASSERT_TRUE(ref.AddPoolStockKey("2317.TW", 0, 0, 0));
  auto fields = [&](const char* id) {
    CString a, b;
    ref.GetPoolStockKey(id)->GetFieldString(1, a);
    ref.GetPoolStockKey(id)->GetFieldString(6, b);
    return CString(id) + ":" + a + "," + b + ";";
  };
  ASSERT_TRUE(Call("GetQuoteFields", {"2330.TW,9999X.TW,2317.TW", "1,6"}, &answer));
  EXPECT_EQ(CString(answer.c_str()), fields("2330.TW") + fields("2317.TW")) << "an unlisted symbol is left out";
  ASSERT_TRUE(Call("GetQuoteFields", {"9999X.TW", "1"}, &answer));
  EXPECT_EQ(answer, "failed");

  // A single symbol subscribes once.
  ASSERT_TRUE(Call("AddSymbol", {"2330.TW", "1"}, &answer));
  EXPECT_EQ(answer, "1");
  ASSERT_TRUE(Call("AddSymbol", {"2330.TW", "1"}, &answer));
  EXPECT_EQ(answer, "0");
  CStockKey* key = ref.GetPoolStockKey("2330.TW");
  key->UpdateTick(1, 0, 0);
  const int current = key->GetTickCurrentIndex(1);
  ASSERT_GE(current, 2) << "the scenario's morning has ticks";
  auto tick = [&](int i) {
    CString price, line;
    if (!key->GetTickFieldString(1, i, 6, price)) price = "--";
    line.Format("%d:%s;", i, (LPCSTR)price);
    return line;
  };
  const struct {
    const char* params;
    CString want;
  } cases[] = {{"1,0,2", tick(0) + tick(1)},
               {"1,1,1", tick(1)},
               {"1,0", ""},  // a start without a count gives nothing
               {"", ""}};
  for (const auto& c : cases) {
    answer = "x";
    ASSERT_TRUE(Call("GetTickFields", {"2330.TW", "6", c.params}, &answer));
    EXPECT_EQ(CString(answer.c_str()), c.want) << c.params;
  }
  ASSERT_TRUE(Call("GetTickFields", {"2330.TW", "6", "1"}, &answer));
  EXPECT_EQ(std::count(answer.begin(), answer.end(), ';'), current) << "one kind: every tick up to the current";
  ASSERT_TRUE(Call("GetTickFields", {"2317.TW", "6", "1"}, &answer));
  EXPECT_EQ(answer, "failed") << "only a symbol the page added";
  ASSERT_TRUE(Call("RemoveSymbol", {"2330.TW"}));
  ASSERT_TRUE(Call("GetTickFields", {"2330.TW", "6", "1"}, &answer));
  EXPECT_EQ(answer, "failed");
  ASSERT_TRUE(Call("RemoveQuoteList", {}));
  ASSERT_TRUE(Call("GetQuoteFields", {"2330.TW", "1"}, &answer));
  EXPECT_EQ(answer, "failed");
  ref.ClearPoolStockKey();
  m_pane.GetSink()->ReleaseSubscriptions();
  VeltAttachMarket(nullptr);
}

// A view whose minute the test moves.
class ClockedHtmlView : public CHtmlViewWnd {
 public:
  DWORD m_now = 1000;

 protected:
  DWORD LogClock() const override { return m_now; }
};

// The page's log: a bounded number of calls a minute, the rest counted in
// one line; the text cut and without control characters.
TEST(UserHtmlLog, ThePagesLogIsBoundedAndPlain) {
  zephtest::KorrSimLogin login;
  ASSERT_NO_FATAL_FAILURE(login.Start(R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="pagelog" name="P" fullId="A123456789@sim" folder="pagelog" password="" rights="RT" exchanges="TW"/>
</Accounts>
)",
                                      {"pagelog"}, "page-log-pw"));
  ASSERT_TRUE(login.Login("pagelog"));
  zephtest::LogCapture log;
  ClockedHtmlView view;
  view.OnWriteLog("line\r\nforged 08:00 entry");
  EXPECT_EQ(log.Count("Log : line  forged 08:00 entry"), 1);
  view.OnWriteLog(std::string(2000, 'a').c_str());
  EXPECT_EQ(log.Count("Log : " + std::string(CHtmlViewWnd::kLogTextLimit, 'a') + "\n"), 1);
  for (int i = 0; i < 30; i++) view.OnWriteLog("burst");
  EXPECT_EQ(log.Count("Log : burst"), CHtmlViewWnd::kLogCallsPerMinute - 2);
  EXPECT_EQ(log.Count("left out"), 0);
  EXPECT_EQ(log.Count("OnWriteLog()"), CHtmlViewWnd::kLogCallsPerMinute) << "one line a call";
  EXPECT_EQ(log.Count("FullID=***"), CHtmlViewWnd::kLogCallsPerMinute);
  EXPECT_EQ(log.Count("A123456789"), 0) << "the id is never in the clear";
  view.m_now += 60000;
  view.OnWriteLog("next minute");
  EXPECT_EQ(log.Count("12 page log calls left out"), 1);
  EXPECT_EQ(log.Count("Log : next minute"), 1);
  login.Stop();
}

// The registry test looks only under the program's own key of the user's
// registry; any other root or key answers 0, logged once.
TEST(UserHtmlRegistry, OnlyTheProgramsOwnValuesAreLookedFor) {
  // The program's application object where there is one (its key kept aside), else one of the test's.
  std::unique_ptr<CWinApp> own;
  CWinApp* app = AfxGetApp();
  if (!app) {
    own = std::make_unique<CWinApp>("regtest");
    app = own.get();
  }
  LPCSTR oldKey = app->m_pszRegistryKey, oldProfile = app->m_pszProfileName;
  app->m_pszRegistryKey = _strdup("ZephHtmlTest");
  app->m_pszProfileName = _strdup("Pelo");
  for (const char* key : {"Software\\ZephHtmlTest\\Pelo\\Sub", "Software\\ZephHtmlTest\\Pelo", "Software\\Other\\Sub"}) {
    HKEY h = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &h, NULL), ERROR_SUCCESS);
    RegSetValueExA(h, "Present", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    RegCloseKey(h);
  }
  zephtest::LogCapture log;
  CHtmlViewWnd view;
  const struct {
    const char* path;
    int found;
  } cases[] = {{"HKEY_CURRENT_USER\\Software\\ZephHtmlTest\\Pelo\\Sub\\Present", 1},
               {"HKEY_CURRENT_USER\\Software\\ZephHtmlTest\\Pelo\\Present", 1},
               {"HKEY_CURRENT_USER\\software\\zephhtmltest\\pelo\\Sub\\Present", 1},
               {"HKEY_CURRENT_USER\\Software\\ZephHtmlTest\\Pelo\\Sub\\Missing", 0},
               {"HKEY_CURRENT_USER\\Software\\Other\\Sub\\Present", 0},
               {"HKEY_CURRENT_USER\\Software\\ZephHtmlTest\\PeloX\\Present", 0},
               {"HKEY_LOCAL_MACHINE\\Software\\ZephHtmlTest\\Pelo\\Sub\\Present", 0},
               {"HKEY_CURRENT_USER\\\\Present", 0},
               {"HKEY_CURRENT_USER\\Software\\ZephHtmlTest\\Pelo\\", 0},
               {"Present", 0}};
  for (const auto& c : cases) {
    int found = -1;
    view.HasRegistryValue(c.path, &found);
    EXPECT_EQ(found, c.found) << c.path;
  }
  EXPECT_EQ(log.Count("only the program's own values"), 1);
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ZephHtmlTest");
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Other");
  free(const_cast<char*>(app->m_pszRegistryKey));
  free(const_cast<char*>(app->m_pszProfileName));
  app->m_pszRegistryKey = oldKey;
  app->m_pszProfileName = oldProfile;
}

// A view that records the download it would run.
class DownloadingHtmlView : public CHtmlViewWnd {
 public:
  CString m_strUrl, m_strFile;
  BOOL m_bOk = TRUE;

 protected:
  BOOL RunDownloadDialog(const CString& strUrl, const CString& strFile) override {
    m_strUrl = strUrl;
    m_strFile = strFile;
    return m_bOk;
  }
};

// A page's download: http and https only, into the private runtime folder's
// download folder under a plain name taken from the address.
TEST(UserHtmlDownload, APagesDownloadTakesAPlainNameInThePrivateFolder) {
  const struct {
    const char* url;
    const char* name;  // "" refused
  } names[] = {{"http://h/a/b.zip", "b.zip"},      {"https://h/setup.exe?v=2#x", "setup.exe"},
               {"http://h/a/../b", "b"},          {"http://h/..\\x", ""},
               {"http://h/.bashrc", ""},           {"http://h/", ""},
               {"http://h/x%2F..%2Fy", ""},        {"http://h/a\tb", ""}};
  for (const auto& c : names) EXPECT_EQ(CHtmlViewWnd::DownloadFileName(c.url), CString(c.name)) << c.url;

  DownloadingHtmlView view;
  BOOL result = -1;
  view.DownloadFile("", "http://h/files/report.pdf", "", &result);
  EXPECT_TRUE(result);
  EXPECT_EQ(view.m_strUrl, "http://h/files/report.pdf");
  EXPECT_EQ(view.m_strFile, CString(zwin::ToWinPath(zwin::RuntimeDir() + "/Downloads/report.pdf").c_str()));
  for (const char* refused : {"file:///etc/passwd", "ftp://h/x.zip", "http://h/.profile", "javascript:x/a.zip"}) {
    view.m_strUrl.Empty();
    result = -1;
    view.DownloadFile("", refused, "", &result);
    EXPECT_FALSE(result) << refused;
    EXPECT_EQ(view.m_strUrl, "") << refused << ": no dialog";
  }
  view.m_bOk = FALSE;
  view.DownloadFile("", "https://h/a.zip", "", &result);
  EXPECT_FALSE(result) << "the dialog cancelled";
  result = -1;
  view.DownloadFile("", "", "", &result);
  EXPECT_EQ(result, -1) << "an empty address leaves the result";
}

// Quote records reach the page's change functions: a listed symbol's
// "OnSymbolQuoteChange", a single symbol's trade "OnSymbolTickChange"; a
// record once, and nothing for a symbol the page holds no key of.
TEST_F(UserHtmlTest, QuoteRecordsCallThePagesChangeFunctions) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  ASSERT_TRUE(Call("SetQuoteList", {"2330.TW"}));
  ASSERT_TRUE(Call("AddSymbol", {"2317.TW", "1"}));
  uint64_t serial = 1ull << 41;
  auto record = [&serial](const char* id) {
    std::vector<char> rec(kVeltNotifySize, 0);
    std::memcpy(rec.data(), id, std::strlen(id));
    ++serial;
    std::memcpy(rec.data() + kVeltSerialOffset, &serial, sizeof serial);
    return rec;
  };
  // The calls of a page function (with these arguments, when given).
  auto fired = [](const std::string& name, const std::string& args = "") {
    int n = 0;
    for (const auto& s : zdisplay::headless::Recorded().webScripts)
      n += s.source.find("window[\"" + name + "\"]") != std::string::npos &&
           (args.empty() || s.source.find("f(" + args + ")") != std::string::npos);
    return n;
  };
  CUserHtmlSink* sink = m_pane.GetSink();
  auto notify = [sink](const std::vector<char>& rec) {
    sink->SendMessage(WM_DATA_NOTIFY, VELTS_QUOTE, reinterpret_cast<LPARAM>(rec.data()));
  };
  notify(record("2330.TW"));
  EXPECT_EQ(fired("OnSymbolQuoteChange", "\"2330.TW\",\"3\""), 1);
  EXPECT_EQ(fired("OnSymbolTickChange"), 0) << "2330.TW is no single symbol of the page";
  notify(record("2317.TW"));
  EXPECT_EQ(fired("OnSymbolTickChange", "\"2317.TW\",\"3:\""), 1);
  EXPECT_EQ(fired("OnSymbolQuoteChange", "\"2317.TW\",\"3\""), 0) << "not in the list";
  // A symbol both listed and added: each function for one record.
  ASSERT_TRUE(Call("AddSymbol", {"2330.TW", "1"}));
  notify(record("2330.TW"));
  EXPECT_EQ(fired("OnSymbolQuoteChange", "\"2330.TW\",\"3\""), 2);
  EXPECT_EQ(fired("OnSymbolTickChange", "\"2330.TW\",\"3:\""), 1);
  const size_t before = zdisplay::headless::Recorded().webScripts.size();
  notify(record("2454.TW"));
  EXPECT_EQ(zdisplay::headless::Recorded().webScripts.size(), before) << "a symbol the page holds no key of";

  // New ticks of lists 1 and 30: each kind with its current index.
  std::vector<char> ticks = record("2317.TW");
  const int32_t two = 2;
  const uint16_t lists[2] = {1, 30};
  std::memcpy(ticks.data() + 20, &two, sizeof two);
  std::memcpy(ticks.data() + 24, lists, sizeof lists);
  sink->SendMessage(WM_DATA_NOTIFY, VELTS_TICK, reinterpret_cast<LPARAM>(ticks.data()));
  CStockKey* key = sink->GetKeyPool(0)->GetPoolStockKey("2317.TW");
  ASSERT_NE(key, nullptr);
  CString want;
  want.Format("\"2317.TW\",\"5:1,%d;30,%d;\"", key->GetTickCurrentIndex(1), key->GetTickCurrentIndex(30));
  EXPECT_EQ(fired("OnSymbolTickChange", (LPCSTR)want), 1) << (LPCSTR)want;
  // A derived list replaced: its kind, then the record's two numbers.
  std::vector<char> list = record("2317.TW");
  const int16_t kind = 32;
  const int32_t range[2] = {24, 3};
  std::memcpy(list.data() + 20, &kind, sizeof kind);
  std::memcpy(list.data() + 24, range, sizeof range);
  sink->SendMessage(WM_DATA_NOTIFY, VELTS_TICKLIST, reinterpret_cast<LPARAM>(list.data()));
  EXPECT_EQ(fired("OnSymbolTickChange", "\"2317.TW\",\"6:32,24,3;\""), 1);
  sink->ReleaseSubscriptions();
  VeltAttachMarket(nullptr);
}

// The service's HTML data: one subscription per three texts, the data
// read and kept, a change told to the page only for the texts it took.
TEST_F(UserHtmlTest, HtmlDataIsSubscribedOnceAndItsChangesReachThePage) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  auto market = std::make_shared<sim::Market>(universe);
  market->GetClock().SetStepped(sim::Clock::LocalToMs(20260105, 110000, 480));
  market->Step();
  VeltAttachMarket(market);
  CUserHtmlSink* sink = m_pane.GetSink();
  ASSERT_TRUE(Call("AddHtmlData", {"FOCUS", "NEWS", ""}));
  ASSERT_TRUE(Call("AddHtmlData", {"FOCUS", "NEWS", ""}));
  // Another first text under the same key ("[A][B][C][]") is another's subscription.
  ASSERT_TRUE(Call("AddHtmlData", {"A", "B][C", ""}));
  EXPECT_EQ(sink->GetHtmlDataCount(), 2);
  std::string answer;
  ASSERT_TRUE(Call("GetHtmlData", {"FOCUS", "NEWS", ""}, &answer));
  char* data = nullptr;
  int length = 0;
  ASSERT_TRUE(VeltGetHtmlData("FOCUS", "NEWS", "", &data, &length, "test"));
  EXPECT_EQ(answer, std::string(data, size_t(length)));
  VeltFreeBuffer(data);
  EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 10) << "the ten newest of the morning";
  EXPECT_EQ(answer.substr(2, 1), ":");

  auto notice = [sink](const char* a, const char* b, const char* c) {
    std::vector<char> rec(kVeltNotifySize, 0);
    auto* n = reinterpret_cast<HtmlDataNotice*>(rec.data());
    std::strncpy(n->text1, a, sizeof n->text1 - 1);
    std::strncpy(n->text2, b, sizeof n->text2 - 1);
    std::strncpy(n->text3, c, sizeof n->text3 - 1);
    sink->SendMessage(WM_DATA_NOTIFY, VELTS_HTMLDATA, reinterpret_cast<LPARAM>(rec.data()));
  };
  auto fired = [](const std::string& args) {
    int n = 0;
    for (const auto& s : zdisplay::headless::Recorded().webScripts)
      n += s.source.find("window[\"OnHtmlDataChange\"]") != std::string::npos &&
           s.source.find("f(" + args + ")") != std::string::npos;
    return n;
  };
  notice("FOCUS", "NEWS", "");
  EXPECT_EQ(fired("\"FOCUS\",\"NEWS\",\"\""), 1);
  notice("A][B", "C", "");
  EXPECT_EQ(fired("\"A][B\",\"C\",\"\""), 0) << "subscribed with another first text";
  sink->SendMessage(WM_DATA_NOTIFY, VELTS_HTMLDATA, 0);  // no record: nothing

  // Given up for its own first text only; the rest when the view drops them.
  ASSERT_TRUE(Call("RemoveHtmlData", {"A][B", "C", ""}));
  EXPECT_EQ(sink->GetHtmlDataCount(), 2);
  sink->DropHtmlData();
  EXPECT_EQ(sink->GetHtmlDataCount(), 0);
  EXPECT_FALSE(VeltRemoveHtmlData("FOCUS", "NEWS", "")) << "subscribed once, given up once";
  VeltAttachMarket(nullptr);
}

// The page-help menu: asked of the page once per menu and page, "-1" only
// forgets the page, the parameters fill the menu's addresses.
TEST_F(UserHtmlTest, TheHelpMenuIsAskedOfThePageOncePerMenuAndPage) {
  CUserHtmlSink* sink = m_pane.GetSink();
  auto asked = [] {
    int n = 0;
    for (const auto& s : zdisplay::headless::Recorded().webScripts)
      n += s.source.find("window[\"OnGetHtmlMenuData\"]") != std::string::npos &&
           s.source.find("f(\"P1\",\"") != std::string::npos;
    return n;
  };
  ASSERT_TRUE(Call("RequestHtmlMenu", {"M1", "P1"}));
  ASSERT_TRUE(Call("RequestHtmlMenu", {"M1", "P1"}));
  EXPECT_EQ(asked(), 1);
  CHtmlHelpMenuInfo* menu = sink->GetHelpMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Call("SetHtmlMenuData", {"<Menu/>"}));
  ASSERT_TRUE(Call("SetHtmlMenuTitle", {"T"}));
  ASSERT_TRUE(Call("RequestHtmlMenu", {"-1", "P2"}));
  EXPECT_EQ(menu->m_strPageId, CString("-1"));
  EXPECT_EQ(menu->m_strMenuId, CString("M1"));
  EXPECT_EQ(menu->m_strMenuData, CString("<Menu/>"));
  ASSERT_TRUE(Call("SetHtmlMenuParams", {"SYM$2330.TW,GONE"}));
  EXPECT_EQ(menu->Substitute("/a.aspx?id=SYM&GONE=1"), CString("/a.aspx?id=2330.TW&=1"));
  menu->Reset();
  EXPECT_EQ(menu->m_strMenuId + menu->m_strPageId + menu->m_strParams, CString("-1-1"));

  // "ExecK" without a symbol, and an entry that is no path of the server, open nothing.
  const size_t loads = zdisplay::headless::Recorded().webLoads.size();
  zephtest::LogCapture log;
  sink->ExecHelpMenuItem("ExecK");
  sink->ExecHelpMenuItem("@other.example/x");
  EXPECT_EQ(zdisplay::headless::Recorded().webLoads.size(), loads);
  EXPECT_EQ(log.Count("not a page of the HTML server"), 1);
}

// The page reads the user's symbol lists: "name:ids" each, ";" between.
TEST_F(UserHtmlTest, ThePageReadsTheUsersSymbolLists) {
  auto* lists = new CZephSymbolListMgr;
  m_stock.SetSymbolListMgr(lists);  // owned by the manager
  std::string before;
  ASSERT_TRUE(Call("GetSymbolLists", {""}, &before));
  CStringArray a, b;
  a.Add("2330.TW");
  a.Add("2317.TW");
  b.Add("2454.TW");
  ASSERT_TRUE(lists->AddSymbolList("HV1", "甲", a));
  ASSERT_TRUE(lists->AddSymbolList("HV2", "乙", b));
  std::string answer;
  ASSERT_TRUE(Call("GetSymbolLists", {""}, &answer));
  const std::string want = (before.empty() ? "" : before + ";") + "甲:2330.TW,2317.TW;乙:2454.TW";
  EXPECT_EQ(answer, want);
  lists->DeleteSymbolList("HV1");
  lists->DeleteSymbolList("HV2");
}

TEST_F(UserHtmlTest, AHiddenPaneHidesThePageAndShowsItAgain) {
  CZephHtmlCtrl* ctrl = m_pane.GetSink()->GetHtmlCtrl();
  ASSERT_TRUE(ctrl->IsWindowVisible());
  for (BOOL shown : {FALSE, TRUE, FALSE, TRUE}) {
    m_pane.ShowPane(shown);
    EXPECT_EQ(ctrl->IsWindowVisible() != FALSE, shown != FALSE) << shown;
  }
}

}  // namespace
