// The single-symbol pane's HTML view and its information pages: the page
// shown last holds the view and loads its server page for the pane's symbol;
// the address template, the symbol's encoding, the notice for a market the
// user may not see, the style sheet and the font commands, the page's
// TickSubMode setting and its new windows.
#include <gtest/gtest.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include <string>

#include "AppConfigMaps.h"
#include "FontMgr2.h"
#include "../support/PageDocHost.h"
#include "F10QuickWatchWnd.h"
#include "PaneHtmlCtrl.h"
#include "TickHtmlPages.h"
#include "TickPaneFixture.h"
#include "TickPaneHtmlSink.h"
#include "XmlDoc.h"
#include "sim/Symbol.h"

namespace {

using ticktest::TickPaneFixture;

constexpr const char* kTemplate = "http://html-a.sim/Info/Page.aspx?page=%d&amp;type=%d&amp;sub=%d";
constexpr const char* kProfileTemplate =
    "http-F10://html-a.sim/F10/Profile.aspx?@symbolid=%s&amp;kind=%d&amp;code=%ld&amp;@funcid=1";

// The stock manager lists the profile view's window as the program's does.
class ListingStockMgr : public ticktest::SymbolTypeStockMgr {
 public:
  std::vector<HWND> listed;
  bool refuse = false;
  int AddNotifyWnd(HWND hWnd) override {
    if (refuse) return 0;
    listed.push_back(hWnd);
    return 1;
  }
  int RemoveNotifyWnd(HWND) override { return 1; }
};

BOOL SimHostsOnly(LPCSTR lpszUrl) { return CString(lpszUrl).Left(18) == "http://html-a.sim/"; }

class TickHtmlPagesTest : public TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    zdisplay::headless::Reset();
    AppConfigServices s;
    s.loadConfigDoc = [](CXmlDoc& doc) {
      // Stocks (type 1) have the profile (tick mode 27).
      std::string text = "<Configuration><SymbolTickMode><TickMode SymbolType='1'>5,27</TickMode></SymbolTickMode>"
                         "<Urls><Item Type='7' Url='";
      text += kTemplate;
      text += "'/><Item Type='8' Url='";
      text += kProfileTemplate;
      text += "'/></Urls></Configuration>";
      return doc.LoadStringA(text.c_str());
    };
    maps.SetServices(s);
    ASSERT_TRUE(maps.Load());
    oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &maps;
    // A blocked symbol's exchange is unknown to the tables: the pane shows it, the view does not.
    stocks.authorize = [this](LPCSTR id, int& n) {
      n = 1;
      return CString(id) != blocked;
    };
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stocks; };
    CZephHtmlCtrl::SetBridgeCheck(SimHostsOnly);
  }
  void TearDown() override {
    CZephHtmlCtrl::SetBridgeCheck(nullptr);
    TickPaneFixture::TearDown();
    g_pAppConfigMaps = oldMaps;
  }
  std::string LastUri() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    for (auto it = loads.rbegin(); it != loads.rend(); ++it)
      if (!it->request.uri.empty()) return it->request.uri;
    return "";
  }
  std::string LastText() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    return loads.empty() ? "" : loads.back().html;
  }
  static std::string PageUri(int page, const char* tail = "&type=1&sub=0") {
    return "http://html-a.sim/Info/Page.aspx?page=" + std::to_string(page) + tail;
  }
  CTickHtmlSink* Sink() { return pane.GetHtmlSink(); }
  HWND View() { return Sink()->GetHtmlCtrl()->GetViewWnd(); }

  CAppConfigMaps maps;
  CAppConfigMaps* oldMaps = nullptr;
  CString blocked;
  ListingStockMgr stocks;
};

TEST_F(TickHtmlPagesTest, TheShownPageTakesTheViewAndLoadsItsNumberForThePanesSymbol) {
  EXPECT_EQ(CTickHtmlSink().GetPageNumber(), CTickHtmlSink::kDefaultPage);
  Open("2330.TW", 1, CTickInstWnd::kKind);
  auto* inst = Child<CTickInstWnd>(CTickInstWnd::kKind);
  ASSERT_TRUE(inst && inst->GetSafeHwnd());
  EXPECT_TRUE(inst->HoldsView());
  EXPECT_EQ(LastUri(), PageUri(3));
  // The view fills the page.
  CRect rcPage, rcView;
  inst->GetClientRect(&rcPage);
  Sink()->GetClientRect(&rcView);
  EXPECT_EQ(rcView.Size(), rcPage.Size());

  // A symbol change reloads the page shown for the new symbol.
  size_t before = zdisplay::headless::Recorded().webLoads.size();
  ASSERT_TRUE(pane.SetSymbol("2317.TW", FALSE, FALSE));
  EXPECT_EQ(Sink()->GetCurrentSymbolText(), CString("2317")) << "the symbol as the key shows it";
  EXPECT_GT(zdisplay::headless::Recorded().webLoads.size(), before);
  EXPECT_EQ(LastUri(), PageUri(3));

  // Another page chosen takes the view and loads its own number; the first keeps nothing.
  ASSERT_TRUE(pane.ReplaceChosenChild(CTickMarginWnd::kKind));
  auto* margin = Child<CTickMarginWnd>(CTickMarginWnd::kKind);
  ASSERT_TRUE(margin && margin->GetSafeHwnd());
  EXPECT_EQ(LastUri(), PageUri(4));
  EXPECT_FALSE(inst->HoldsView());
  EXPECT_TRUE(margin->HoldsView());

  // Hidden, the page gives up the view's data subscriptions; with no page
  // shown a symbol change loads nothing.
  Sink()->AddHtmlData("a", "b", "c");
  pane.data.SetSubchart(2);  // the symbol change keeps the quote table
  ASSERT_TRUE(pane.ReplaceChosenChild(2));
  EXPECT_EQ(Sink()->GetHtmlDataCount(), 0);
  before = zdisplay::headless::Recorded().webLoads.size();
  ASSERT_TRUE(pane.SetSymbol("2454.TW", FALSE, FALSE));
  EXPECT_EQ(zdisplay::headless::Recorded().webLoads.size(), before);
}

// The information pages of a listed stock share the one view: moving from one
// to the next hands it over and loads the next page's number.
TEST_F(TickHtmlPagesTest, TheInformationPagesHandTheViewOnAndLoadTheirNumbers) {
  Open("2330.TW", 1, CTickFundWnd::kKind);
  auto* fund = Child<CTickFundWnd>(CTickFundWnd::kKind);
  ASSERT_TRUE(fund && fund->HoldsView());
  EXPECT_EQ(LastUri(), PageUri(10));
  CTickHtmlSinkBaseWnd* last = fund;
  for (const auto& [kind, page] : {std::pair{CTickBasicInfoWnd::kKind, 11}, {CBenefitsWnd::kKind, 12},
                                   {CCapitalWnd::kKind, 13}, {CStockPriceWnd::kKind, 14}, {CValueAnysisWnd::kKind, 19}}) {
    ASSERT_TRUE(pane.ReplaceChosenChild(kind)) << kind;
    auto* shown = Child<CTickHtmlSinkBaseWnd>(kind);
    ASSERT_TRUE(shown && shown->HoldsView()) << kind;
    EXPECT_FALSE(last->HoldsView()) << kind;
    EXPECT_EQ(LastUri(), PageUri(page)) << kind;
    last = shown;
  }
}

// A key of a made-up type and sub-type (the model's Hong Kong shares have few).
class TypedKey : public CStockKey {
 public:
  TypedKey(int nType, int nSubType) {
    m_copy.id = "X.HK";
    m_copy.typeCode = nType;
    m_copy.subType = nSubType;
    SetSymbol(nullptr, &m_copy);
  }

 private:
  sim::Symbol m_copy;
};

class KeyedBasicInfo : public CTickBasicInfoWnd {
 public:
  CStockKey* key = nullptr;
  CStockKey* GetStockKey() override { return key; }
};

TEST(TickBasicInfoTest, TheHongKongShareClassesWithoutBasicDataAreNotOffered) {
  KeyedBasicInfo page;
  EXPECT_TRUE(page.IsAvailable()) << "no key";
  struct Case {
    int type, subType;
    BOOL offered;
  } cases[] = {{16, 102, FALSE}, {16, 201, FALSE}, {16, 203, FALSE}, {16, 204, FALSE},
               {16, 202, TRUE},  {16, 2, TRUE},    {1, 102, TRUE}};
  for (const Case& c : cases) {
    TypedKey key(c.type, c.subType);
    page.key = &key;
    EXPECT_EQ(page.IsAvailable(), c.offered) << c.type << "/" << c.subType;
  }
  page.key = nullptr;
}

TEST_F(TickHtmlPagesTest, TheAddressTemplateTakesExactlyThreeNumbers) {
  struct Case {
    const char* tmpl;
    const char* url;
  } cases[] = {
      {"http://h/p?a=%d&b=%d&c=%d", "http://h/p?a=16&b=1&c=-1"},
      {"http://h/p?a=%d&b=%d", ""},
      {"http://h/p?a=%d&b=%d&c=%d&d=%d", ""},
      {"http://h/p?a=%d&b=%d&c=%s", ""},
      {"http://h/p?a=%d%%&b=%d&c=%d", ""},
      {"http://h/p?a=%ld&b=%d&c=%d", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickHtmlSink::FormatPageUrl(c.tmpl, 16, 1, -1), CString(c.url)) << c.tmpl;
  EXPECT_EQ(CTickHtmlSink::EncodeSymbol("A&B c.TW_x-1"), CString("A%26B%20c.TW_x-1"));
  EXPECT_EQ(CTickHtmlSink::EncodeSymbol("\xa5\x40"), CString("%A5%40"));
}

TEST_F(TickHtmlPagesTest, AMarketTheUserMayNotSeeGetsTheNoticeAndNoRequest) {
  blocked = "2330.TW";
  Open("2330.TW", 1, CTickInstWnd::kKind);
  EXPECT_EQ(LastUri(), "");
  CString notice;
  notice.LoadString(42068);
  ASSERT_FALSE(notice.IsEmpty());
  EXPECT_NE(LastText().find("<P class=\"t10\">"), std::string::npos);
  EXPECT_EQ(LastText().find("<P class=\"t10\"></P>"), std::string::npos) << "the notice's text";
}

TEST_F(TickHtmlPagesTest, TheStyleSheetFollowsTheFontSizeAndItsCommands) {
  pane.data.SetFontSize(14);
  Open("2330.TW", 1, CTickInstWnd::kKind);
  CFontMgr2* fonts = GetFontMgr2();
  ASSERT_TRUE(fonts);
  const CString sheet = Sink()->GetStyleSheet();
  EXPECT_EQ(sheet.Find("[FONTSIZE_NORMAL]"), -1);
  EXPECT_EQ(sheet.Find("[FONTSIZE_SMALL]"), -1);
  EXPECT_EQ(sheet.Find("[FONTSIZE_LARGE]"), -1);
  CString normal;
  normal.Format("font-size:%dpx", 14);
  EXPECT_NE(sheet.Find(normal), -1) << sheet;
  CString small;
  small.Format("small{font-size:%dpx}", fonts->StepFontSize(14, -1));
  EXPECT_NE(sheet.Find(small), -1) << sheet;

  // One size larger restyles the page; at the largest size nothing changes.
  const size_t scripts = zdisplay::headless::Recorded().webScripts.size();
  Sink()->SendMessage(WM_COMMAND, 6105, 0);
  CString larger;
  larger.Format("font-size:%dpx", fonts->StepFontSize(14, 1));
  EXPECT_NE(Sink()->GetStyleSheet().Find(larger), -1);
  EXPECT_GT(zdisplay::headless::Recorded().webScripts.size(), scripts);
  for (int i = 0; i < 40; i++) Sink()->SendMessage(WM_COMMAND, 6105, 0);
  const CString top = Sink()->GetStyleSheet();
  const size_t atTop = zdisplay::headless::Recorded().webScripts.size();
  Sink()->SendMessage(WM_COMMAND, 6105, 0);
  EXPECT_EQ(Sink()->GetStyleSheet(), top);
  EXPECT_EQ(zdisplay::headless::Recorded().webScripts.size(), atTop);
}

TEST_F(TickHtmlPagesTest, ThePageKeepsTickSubModeInThePaneAndReadsItsStyleSheet) {
  Open("2330.TW", 1, CTickInstWnd::kKind);
  ASSERT_TRUE(zwin::HtmlViewTellLoaded(View(), PageUri(3)));
  std::string answer;
  ASSERT_TRUE(zwin::HtmlViewPageCall(View(), "SetExternalValue", {"TickSubMode", "2"}, &answer));
  EXPECT_EQ(pane.data.GetHtmlSetting(), CString("2"));
  ASSERT_TRUE(zwin::HtmlViewPageCall(View(), "GetExternalValue", {"TickSubMode"}, &answer));
  EXPECT_EQ(answer, "2");
  ASSERT_TRUE(zwin::HtmlViewPageCall(View(), "GetExternalValue", {"CSSTYPE"}, &answer));
  EXPECT_EQ(CString(answer.c_str()), Sink()->GetStyleSheet());

  // A page that moved to another host is answered nothing.
  ASSERT_TRUE(zwin::HtmlViewTellLoaded(View(), "http://elsewhere.example/"));
  answer.clear();
  zwin::HtmlViewPageCall(View(), "SetExternalValue", {"TickSubMode", "9"}, &answer);
  EXPECT_EQ(pane.data.GetHtmlSetting(), CString("2"));
}

// A colour change restyles the page and colours its scroll bars for the
// scheme's style.
TEST_F(TickHtmlPagesTest, AColourChangeColoursTheScrollBarsForTheStyle) {
  Open("2330.TW", 1, CTickInstWnd::kKind);
  const size_t scripts = zdisplay::headless::Recorded().webScripts.size();
  for (const int style : {1, 2, 0}) {
    scheme.SetStyle(style);
    Sink()->SendMessage(WM_COLORSCHEME_CHANGED, 0, 0);
    EXPECT_EQ(Sink()->GetHtmlCtrl()->GetScrollBarColor(), style);
  }
  EXPECT_GT(zdisplay::headless::Recorded().webScripts.size(), scripts) << "OnSetCSS";
}

// The body control of an HTML window in a pane's child: the focus stays
// with the child window, a click goes on to the control's own filter.
TEST_F(TickHtmlPagesTest, APaneHtmlControlLeavesTheFocusToItsWindow) {
  Open("2330.TW", 1, CTickInstWnd::kKind);
  auto* inst = Child<CTickInstWnd>(CTickInstWnd::kKind);
  ASSERT_TRUE(inst && inst->GetSafeHwnd());
  CPaneHtmlCtrl body;
  ASSERT_TRUE(body.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 80), inst, 1));
  EXPECT_TRUE(body.GetStyle() & WS_CLIPCHILDREN);
  body.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), inst);
  MSG click{body.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)};
  EXPECT_FALSE(body.PreTranslateMessage(&click));
  EXPECT_TRUE(CPaneHtmlCtrl::HasText("x"));
  EXPECT_FALSE(CPaneHtmlCtrl::HasText(""));
  body.DestroyWindow();
}

TEST_F(TickHtmlPagesTest, OnlyWebAddressesOpenInTheDesktopsBrowser) {
  EXPECT_FALSE(CTickHtmlSink::OpenNewWindow("file:///etc/passwd"));
  EXPECT_FALSE(CTickHtmlSink::OpenNewWindow("javascript:alert(1)"));
  EXPECT_TRUE(zdisplay::headless::Recorded().openedUris.empty());
  EXPECT_TRUE(CTickHtmlSink::OpenNewWindow("https://www.example.com/a"));
  EXPECT_EQ(zdisplay::headless::Recorded().openedUris, std::vector<std::string>{"https://www.example.com/a"});
}

}  // namespace

namespace {

// The pane in a page document (address kind 1), its kind-27 child showing
// the company profile view embedded.
class ProfileTest : public TickHtmlPagesTest {
 protected:
  void SetUp() override {
    TickHtmlPagesTest::SetUp();
    ASSERT_TRUE(page.Create(900, 600));
    doc = page.Doc();
    ASSERT_TRUE(doc->SetPageUrl("page://Tick"));
    ASSERT_EQ(doc->GetKind(), URL_SCHEME_PAGE);
  }
  void TearDown() override {
    if (pane.m_hWnd) pane.DestroyWindow();
    page.Destroy();
    TickHtmlPagesTest::TearDown();
  }
  void OpenInPage(const char* symbol) {
    pane.data.SetActiveSymbol(symbol, 1, 0);
    pane.data.SetLayout(1);
    pane.data.SetSubchart(CF10QuickWatchWnd::kKind);
    ASSERT_TRUE(pane.Create(NULL, "tickPane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), page.View(), 10));
    pane.InitPane();
  }
  zephtest::PageDocHost page;
  CzephDoc* doc = nullptr;
};

TEST_F(ProfileTest, ThePanesProfileLoadsItem8ForItsSymbolOnceAndTakesItsFonts) {
  OpenInPage("2330.TW");
  auto* host = Child<CF10QuickWatchWnd>(CF10QuickWatchWnd::kKind);
  ASSERT_TRUE(host && host->GetSafeHwnd());
  CTickF10ProfileView& view = host->GetView();
  EXPECT_TRUE(view.IsEmbedded());
  EXPECT_EQ(view.GetSymbol(), CString("2330.TW"));
  const std::string uri = LastUri();
  EXPECT_EQ(uri.rfind("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&kind=", 0), 0u) << uri;
  EXPECT_EQ(uri.find('|'), std::string::npos) << "the list stays out of the request";
  EXPECT_EQ(view.GetFontSet().GetFontSize(), 14) << "the pane's font size";
  EXPECT_FALSE(view.GetCss().IsEmpty());
  // No strip in a pane: the page fills the view; the page's report leaves the document alone.
  CRect strip, page, client;
  view.GetHeader().GetWindowRect(&strip);
  view.GetHtmlCtrl()->GetWindowRect(&page);
  view.GetClientRect(&client);
  EXPECT_TRUE(strip.IsRectEmpty());
  EXPECT_EQ(page.Size(), client.Size());
  view.SetPageInfo("http://html-a.sim/F10/Profile.aspx?@symbolid=2330.TW&@funcid=2", "profile");
  EXPECT_EQ(doc->GetKind(), URL_SCHEME_PAGE);

  // Shown again on the same symbol: no second load; quotes never reload it.
  const size_t loads = zdisplay::headless::Recorded().webLoads.size();
  host->OnShowChild(FALSE);
  host->OnShowChild(TRUE);
  host->OnVeltDataNotify(3, nullptr, TRUE);
  EXPECT_FALSE(view.ReloadIfSymbolChanged());
  EXPECT_EQ(zdisplay::headless::Recorded().webLoads.size(), loads);
  // A new symbol loads the new profile.
  ASSERT_TRUE(pane.SetSymbol("2317.TW", FALSE, FALSE));
  EXPECT_EQ(view.GetSymbol(), CString("2317.TW"));
  EXPECT_GT(zdisplay::headless::Recorded().webLoads.size(), loads);
  EXPECT_NE(LastUri().find("@symbolid=2317.TW&"), std::string::npos);
  // The pane's fonts change: the view's follow and its style sheet with them.
  const CString css = view.GetCss();
  pane.data.SetFontSize(20);
  host->OnFontChange();
  EXPECT_EQ(view.GetFontSet().GetFontSize(), 20);
  EXPECT_NE(view.GetCss(), css);

  // Backspace, space and "&" belong to the pane; other characters to the page.
  for (UINT ch : {8u, static_cast<UINT>(' '), static_cast<UINT>('&')}) EXPECT_TRUE(view.ForwardKeyChar(ch)) << ch;
  EXPECT_FALSE(view.ForwardKeyChar('a'));
}

// The pane's profile view is on the stock manager's list from its creation;
// a window the manager refuses makes no view, and so no host.
TEST_F(ProfileTest, TheViewIsListedAtCreationAndARefusalMakesNoView) {
  OpenInPage("2330.TW");
  auto* host = Child<CF10QuickWatchWnd>(CF10QuickWatchWnd::kKind);
  ASSERT_TRUE(host && host->GetView().GetSafeHwnd());
  ASSERT_FALSE(stocks.listed.empty());
  EXPECT_EQ(stocks.listed.front(), host->GetView().GetSafeHwnd()) << "listed before its first load";
  stocks.refuse = true;
  CF10QuickWatchWnd other;
  EXPECT_FALSE(other.Create(NULL, "other", WS_CHILD, CRect(0, 0, 100, 100), &pane, 77));
  EXPECT_EQ(other.GetView().GetSafeHwnd(), (HWND)NULL);
}

// Outside a page (no document around the pane) the profile loads nothing.
TEST_F(TickHtmlPagesTest, APaneOutsideAPageLoadsNoProfile) {
  Open("2330.TW", 1, CF10QuickWatchWnd::kKind);
  auto* host = Child<CF10QuickWatchWnd>(CF10QuickWatchWnd::kKind);
  ASSERT_TRUE(host && host->GetSafeHwnd());
  EXPECT_FALSE(host->GetView().ReloadIfSymbolChanged());
  EXPECT_TRUE(host->GetView().GetSymbol().IsEmpty());
}

}  // namespace
