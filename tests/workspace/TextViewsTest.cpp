// The fixed-page and tele-page views over the scenario market: the page's
// template filled from its records, record updates that rewrite only the
// elements they name, the tele view's page-number entry and its character
// screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <VeltInfo.h>
#include <zephStock.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>
#include <zwin/Utf8.h>

#include <cstring>
#include <memory>
#include <string>

#include "../support/PageDocHost.h"
#include "ColorScheme.h"
#include "FixViewWnd.h"
#include "PageDoc.h"
#include "PageView.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "StockMgr.h"
#include "TeleViewWnd.h"
#include "UserHtml.h"
#include "VeltInfoSim.h"
#include "VeltSim.h"
#include "sim/Clock.h"
#include "sim/Info.h"
#include "sim/Market.h"

namespace {

class TextViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    m_universe = zephtest::InstallUniverse();
    ASSERT_TRUE(m_universe);
    m_market = std::make_shared<sim::Market>(m_universe);
    m_market->GetClock().SetStepped(sim::Clock::LocalToMs(20260114, 100000, 480));
    m_market->Step();
    VeltAttachMarket(m_market);
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
    ASSERT_TRUE(m_page.Create());
    m_doc = m_page.Doc();
    m_view = m_page.View();
  }
  void TearDown() override {
    m_page.Destroy();
    g_pStockMgr = nullptr;
    m_stock.DestroyWindow();
    VeltAttachMarket(nullptr);
    zephStockFini();
    AfxSetResourceHandle(m_oldRes);
  }
  // The view made as the page document makes it, on the address given.
  template <class View>
  View* Make(View* pView, LPCSTR lpszAddress) {
    EXPECT_TRUE(m_doc->SetPageUrl(lpszAddress));
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), m_view, 1)) return nullptr;
    pView->OnInitialUpdate();
    return pView;
  }
  static std::string Element(const CString& body, const char* id) {
    const std::string s(body);
    const size_t at = s.find(std::string("id=\"") + id + "\"");
    if (at == std::string::npos) return "(none)";
    const size_t start = s.rfind('<', at), end = s.find("</", at);
    return s.substr(start, end - start);
  }
  // The text of some HTML, its tags left out.
  static std::string TextOf(const std::string& html) {
    std::string out;
    bool tag = false;
    for (char c : html) {
      if (c == '<' || c == '>') tag = c == '<';
      else if (!tag) out += c;
    }
    return out;
  }
  void Advance(int seconds) {
    m_market->GetClock().Advance(seconds * 1000LL);
    m_market->Step();
  }

  HINSTANCE m_oldRes = NULL;
  std::shared_ptr<const sim::Universe> m_universe;
  std::shared_ptr<sim::Market> m_market;
  CStockMgr m_stock;
  zephtest::PageDocHost m_page;
  CzephDoc* m_doc = nullptr;
  CzephView* m_view = nullptr;
  CString m_strTitle;
};

class RefusingTeleView : public CTeleViewWnd {
 public:
  int refusals = 0;
  void ShowPageRefusal() override { ++refusals; }
};

}  // namespace

TEST(FixViewParts, DescriptorTokensAndElementIds) {
  int v[5] = {-1, -1, -1, -1, -1};
  CFixViewWnd::ParseDescriptor("Type\"1 V1\"12 V112 V2\"30 bogus V4\"2", v);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 12) << "V1 with a quote sets the page id";
  EXPECT_EQ(v[2], 30);
  EXPECT_EQ(v[3], -1) << "not given: stays";
  EXPECT_EQ(v[4], 2);
  EXPECT_EQ(CFixViewWnd::ElementID("3"), "sp003");
  EXPECT_EQ(CFixViewWnd::ElementID("12"), "sp012");
  EXPECT_EQ(CFixViewWnd::ElementID("123"), "sp123");
}

// Records go into the shown page through the control's document: the text
// (as text, never markup) and the mark's class, only in the element of that
// id; the page in the engine gets the same change once it has loaded.
TEST_F(TextViewsTest, AnElementTakesTheTextAndTheClassOfItsMarkOnThePage) {
  auto* view = new CFixViewWnd;
  ASSERT_EQ(Make(view, "module://2?2330.TW"), view);
  ASSERT_NE(view->GetDocumentObject(), nullptr);
  SHANDLE_PTR hwnd = 0;
  ASSERT_NE(view->GetBrowser(), nullptr);
  ASSERT_EQ(view->GetBrowser()->get_HWND(&hwnd), S_OK);
  EXPECT_EQ(reinterpret_cast<HWND>(hwnd), view->GetHtmlCtrl().GetViewWnd()) << "the browser over the control's view";
  const std::string other = Element(view->GetBody(), "sp001");
  const struct {
    int mark;
    const char* expect;
  } cases[] = {{1, " class=\"tr\">9&lt;1"}, {2, " class=\"tg\">9&lt;1"}, {0, "\">9&lt;1"}, {7, "\">9&lt;1"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(view->UpdateElement("sp002", "9<1", c.mark));
    const std::string e = Element(view->GetBody(), "sp002");
    EXPECT_NE(e.find(c.expect), std::string::npos) << c.mark << ": " << e;
    if (c.mark != 1 && c.mark != 2) {
      EXPECT_EQ(e.find("class="), std::string::npos) << e;
    }
    EXPECT_EQ(Element(view->GetBody(), "sp001"), other) << "the other element stays";
  }
  EXPECT_FALSE(view->UpdateElement("sp00", "y", 0)) << "an id is matched whole";
  ASSERT_TRUE(view->UpdateElement("sp002", "", 1));
  EXPECT_NE(Element(view->GetBody(), "sp002").find("class=\"tr\">9&lt;1"), std::string::npos)
      << "an empty text keeps the content";
  // The engine's page: the change runs once the page reports its load.
  zdisplay::headless::Reset();
  ASSERT_TRUE(view->UpdateElement("sp003", "12.5", 2));
  EXPECT_TRUE(zwin::HtmlViewTellLoaded(view->GetHtmlCtrl().GetViewWnd(), "about:blank"));
  BOOL bText = FALSE, bClass = FALSE;
  for (const auto& r : zdisplay::headless::Recorded().webScripts) {
    if (r.source.find("getElementById(\"sp003\")") == std::string::npos) continue;
    bText |= r.source.find("textContent=\"12.5\"") != std::string::npos;
    bClass |= r.source.find("className=\"tg\"") != std::string::npos;
  }
  EXPECT_TRUE(bText && bClass);
  view->DestroyWindow();
}

// A record's mark shows: every style's sheet draws a rising record ("tr") in
// the scheme's rise colour and a falling one ("tg") in its fall colour.
TEST(FixViewParts, EveryStylesSheetColoursTheMarks) {
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
  for (int style = 0; style <= 2; style++) {
    CColorScheme scheme;
    scheme.LoadStyle(style);
    const std::string sheet(CHtmlViewWnd::StyleSheetText(&scheme, 12));
    for (const auto& [mark, color] : {std::pair{"tr", 372}, std::pair{"tg", 373}}) {
      const COLORREF c = scheme.GetColor(color);
      char rule[40];
      snprintf(rule, sizeof rule, ".%s{color:#%02X%02X%02X}", mark, GetRValue(c), GetGValue(c), GetBValue(c));
      EXPECT_NE(sheet.find(rule), std::string::npos) << "style " << style << " lacks " << rule << ": " << sheet;
    }
  }
}

// Module 2 of a listed stock, as the menu opens it: the first described page,
// whose four records fill the template's four elements, the price rows marked
// by the day's direction. The service's Big5 records and template read in the
// simplified edition's GBK in simplified characters.
TEST_F(TextViewsTest, AFixedPageFillsItsTemplateFromTheRecords) {
  for (const unsigned cp : {950u, 936u}) {
    SCOPED_TRACE(cp);
    zwin::SetAnsiCodePage(cp);
    auto* view = new CFixViewWnd;
    ASSERT_EQ(Make(view, "module://2?2330.TW"), view);
    EXPECT_EQ(view->GetSymbol(), "2330.TW") << "the address's query";
    ASSERT_NE(view->GetStockKey(), nullptr);
    EXPECT_EQ(view->GetPageId(), 1);
    EXPECT_EQ(view->GetInfoId(), 30);
    EXPECT_EQ(view->GetColumns(), 40);
    EXPECT_EQ(view->GetRows(), 4);
    const std::string body(view->GetBody());
    const auto inCodePage = [cp](const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), cp); };
    EXPECT_EQ(TextOf(Element(body.c_str(), "sp001")), inCodePage(cp == 936 ? u8"2330 \xE5\x8F\xB0\xE7\xA7\xAF\xE7\x94\xB5" /* 台积电 */ : u8"2330 台積電"));
    EXPECT_NE(body.find(inCodePage(cp == 936 ? u8"\xE4\xBB\xA3\xE7\xA0\x81\xE5\x90\x8D\xE7\xA7\xB0" /* 代码名称 */ : u8"代碼名稱")), std::string::npos)
        << "the template's label";
    for (const char* id : {"sp002", "sp003", "sp004"}) {
      const std::string cell = TextOf(Element(body.c_str(), id));
      EXPECT_FALSE(cell.empty()) << id << ": every cell of the template has its record";
      EXPECT_EQ(cell.find_first_not_of("0123456789.,+-"), std::string::npos) << id << ": " << cell;
    }
    view->DestroyWindow();
    zwin::SetAnsiCodePage(950);
  }
  auto* view = new CFixViewWnd;
  ASSERT_EQ(Make(view, "module://2?2330.TW"), view);
  const CString body = view->GetBody();
  auto classOf = [](const std::string& e) {
    const size_t at = e.find("class=");
    return at == std::string::npos ? std::string() : e.substr(at, 10);
  };
  EXPECT_EQ(classOf(Element(body, "sp002")), classOf(Element(body, "sp003"))) << "price and change share the mark";
  EXPECT_EQ(Element(body, "sp001").find("class="), std::string::npos) << "the name record has no mark";
  view->DestroyWindow();
}

// A page notification naming one record rewrites only that record's element.
TEST_F(TextViewsTest, ARecordUpdateRewritesOnlyTheElementsItNames) {
  auto* view = new CFixViewWnd;
  ASSERT_EQ(Make(view, "module://2?2330.TW"), view);
  const CString before = view->GetBody();
  // The volume record changes as the market trades.
  for (int i = 0; i < 60 && !view->GetStockKey()->IsFixPageUpdated(1); ++i) Advance(5);
  ASSERT_TRUE(view->GetStockKey()->IsFixPageUpdated(1));
  VeltFixPageRecord rec{};
  std::strcpy(rec.id, "2330.TW");
  rec.page = 1;
  std::strcpy(rec.param, "3,1;");
  std::string note(reinterpret_cast<const char*>(&rec), sizeof rec);
  note.resize(1024, '\0');
  EXPECT_TRUE(view->OnPageData(24, note.data()));
  const CString after = view->GetBody();
  EXPECT_EQ(Element(after, "sp001"), Element(before, "sp001"));
  EXPECT_EQ(Element(after, "sp002"), Element(before, "sp002")) << "record 1 was not named";
  EXPECT_NE(Element(after, "sp004"), Element(before, "sp004")) << "record 3 is element sp004";
  view->DestroyWindow();
}

// While the template's data has not come the view waits, as a state (no
// loop of its own: the call returns at once, the loading text showing). The
// control's document report or the data's notice ends it with a second ask
// that shows the template; the timer ends it with the page as it was, and a
// later notice brings the template.
TEST_F(TextViewsTest, TheTemplateWaitIsEndedByTheDocumentTheDataOrTheTimer) {
  enum End { kDocument, kData, kTimer };
  for (End end : {kDocument, kData, kTimer}) {
    SCOPED_TRACE(end);
    auto* view = new CFixViewWnd;
      ASSERT_TRUE(m_doc->SetPageUrl("module://2?2330.TW"));
    ASSERT_TRUE(view->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), m_view, 1));
    VeltSimHoldInfoData(sim::kInfoPageTemplate, true);
    view->OnInitialUpdate();
    EXPECT_TRUE(view->IsWaiting());
    EXPECT_EQ(Element(view->GetBody(), "sp001"), "(none)") << "still the loading page";
    VeltSimHoldInfoData(sim::kInfoPageTemplate, false);
    const int16_t table = sim::kInfoPageTemplate;
    std::string note(reinterpret_cast<const char*>(&table), sizeof table);
    note.resize(64, '\0');
    if (end == kDocument) {
      ASSERT_TRUE(zwin::HtmlViewTellLoaded(view->GetHtmlCtrl().GetViewWnd(), "about:blank"));
    } else if (end == kData) {
      view->SendMessage(WM_DATA_NOTIFY, 11, reinterpret_cast<LPARAM>(note.data()));
    } else {
      view->SendMessage(WM_TIMER, CFixViewWnd::kWaitTimer);
      EXPECT_TRUE(view->IsTimedOut());
      EXPECT_EQ(Element(view->GetBody(), "sp001"), "(none)") << "a time-out leaves the page";
      view->SendMessage(WM_DATA_NOTIFY, 11, reinterpret_cast<LPARAM>(note.data()));
    }
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_EQ(view->IsTimedOut(), end == kTimer);
    EXPECT_NE(Element(view->GetBody(), "sp001").find("2330"), std::string::npos) << "the template, filled";
    view->DestroyWindow();
  }
  // A destroy during the wait ends it (the view kept past its window here).
  class KeptView : public CFixViewWnd {
    void PostNcDestroy() override {}
  } kept;
  ASSERT_TRUE(kept.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), m_view, 1));
  VeltSimHoldInfoData(sim::kInfoPageTemplate, true);
  kept.OnInitialUpdate();
  VeltSimHoldInfoData(sim::kInfoPageTemplate, false);
  ASSERT_TRUE(kept.IsWaiting());
  kept.DestroyWindow();
  EXPECT_FALSE(kept.IsWaiting());
}

// A symbol menu's entry opens the page with its pane's link text: the
// symbol, then the pane's list after "|".
TEST_F(TextViewsTest, ThePageOfALinkTextIsItsSymbols) {
  auto* view = new CFixViewWnd;
  ASSERT_EQ(Make(view, "module://2?2330.TW|1:TSE,2317.TW"), view);
  EXPECT_EQ(view->GetSymbol(), "2330.TW");
  ASSERT_NE(view->GetStockKey(), nullptr);
  EXPECT_NE(Element(view->GetBody(), "sp001").find("2330"), std::string::npos);
  view->DestroyWindow();
}

// A symbol without fixed pages keeps the loading page and no key.
TEST_F(TextViewsTest, WithoutAPageTheViewShowsTheLoadingText) {
  auto* view = new CFixViewWnd;
  ASSERT_EQ(Make(view, "module://2?TSE.TW"), view);
  EXPECT_EQ(view->GetStockKey(), nullptr);
  CString loading;
  loading.LoadString(CFixViewWnd::kLoadingText);
  ASSERT_FALSE(loading.IsEmpty());
  const std::string shown(view->GetHtmlCtrl().GetHTML());
  EXPECT_NE(shown.find(std::string(view->GetBody())), std::string::npos) << shown;
  EXPECT_EQ(TextOf(std::string(view->GetBody())), TextOf(std::string(loading)));
  EXPECT_NE(shown.find("class=\"t01\""), std::string::npos) << shown;
  view->DestroyWindow();
}

// Opened with an empty symbol box (the menu's address then holds no symbol,
// or its symbol macro unexpanded) nothing will load: the page asks for a
// symbol, in the region's language, rather than saying it is loading.
TEST_F(TextViewsTest, OpenedWithoutASymbolThePageAsksForOne) {
  const struct {
    bool simplified;
    const char8_t* text;
  } regions[] = {{false, u8"請先在商品欄輸入商品代碼"}, {true, u8"请先在商品栏输入商品代码"}};
  for (const auto& r : regions)
    for (const char* address : {"module://2?", "module://2?[PELO.SYMBOL]"}) {
      SCOPED_TRACE(address);
      zephtest::RegionResourceScope region(r.simplified);
      const unsigned cp = r.simplified ? 936 : 950;
      zwin::SetAnsiCodePage(cp);
      auto* view = new CFixViewWnd;
      ASSERT_EQ(Make(view, address), view);
      EXPECT_TRUE(view->GetSymbol().IsEmpty());
      EXPECT_EQ(view->GetStockKey(), nullptr);
      EXPECT_EQ(TextOf(std::string(view->GetBody())), zwin::FromUtf8(reinterpret_cast<const char*>(r.text), cp));
      view->DestroyWindow();
      zwin::SetAnsiCodePage(950);
    }
}

TEST(TelePageNumbers, TypedNumbersBecomePageSymbols) {
  const struct {
    const char* typed;
    const char* page;
  } cases[] = {{"5", "0005.HK"},    {" 0700 ", "0700.HK"}, {"0005.hk", "0005.HK"}, {"12345", ""},
               {"12a", ""},         {"0005.TW", ""},       {"", ""},               {"9999", "9999.HK"}};
  for (const auto& c : cases) EXPECT_EQ(CTeleViewWnd::NormalisePage(c.typed, "HK"), c.page) << c.typed;
}

// The tele view starts on page 9999, the index, in its character screen; a
// typed page of the exchange's groups is loaded into the screen, another is
// refused; typing 9999 brings the index back.
TEST_F(TextViewsTest, TheTeleViewGoesToATypedPageOfTheExchangesGroups) {
  auto* view = new RefusingTeleView;
  m_doc->SetTitle("港股");
  m_strTitle = "港股";
  ASSERT_EQ(Make(view, "module://3"), view);
  EXPECT_EQ(view->GetSymbol(), "9999");
  EXPECT_TRUE(view->IsTeleMode());
  ASSERT_NE(view->GetScreen(), nullptr);
  EXPECT_EQ(view->GetScreen()->GetRows(), CTeleViewWnd::kRows);
  EXPECT_EQ(view->GetScreen()->GetCols(), CTeleViewWnd::kCols);
  const auto screenText = [view] {
    std::string text;
    for (int r = 0; r < CTeleViewWnd::kRows; ++r) text += std::string(view->GetScreen()->GetLine(r)->text) + "\n";
    return text;
  };
  const auto isIndex = [&] {
    const std::string text = screenText();
    return text.find(" 9999 ") == 0 && text.find(" 0005 ") != std::string::npos &&
           text.find(" 0700 ") != std::string::npos;
  };
  EXPECT_NE(view->GetStockKey(), nullptr) << "the index comes through a stock key";
  EXPECT_TRUE(isIndex()) << screenText();
  EXPECT_TRUE(view->FindPage("0005.HK"));
  EXPECT_FALSE(view->FindPage("0006.HK"));

  EXPECT_FALSE(view->GoToPage("6"));
  EXPECT_FALSE(view->GoToPage("0005.TW"));
  EXPECT_EQ(view->refusals, 2);
  EXPECT_EQ(view->GetSymbol(), "9999") << "a refused page changes nothing";

  EXPECT_TRUE(view->GoToPage("5"));
  EXPECT_EQ(view->GetSymbol(), "0005.HK");
  ASSERT_NE(view->GetStockKey(), nullptr);
  EXPECT_TRUE(view->IsTeleMode()) << "the page's attributes ask for the screen";
  const CTeleScreenWnd::Line* first = view->GetScreen()->GetLine(0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(std::string(first->text).find("0005"), std::string::npos) << (LPCSTR)first->text;

  EXPECT_FALSE(isIndex()) << screenText();

  EXPECT_TRUE(view->GoToPage("9999"));
  EXPECT_EQ(view->GetSymbol(), "9999.HK");
  EXPECT_TRUE(isIndex()) << screenText();
  EXPECT_TRUE(view->GoToPage("0005"));
  EXPECT_TRUE(view->GoToPage("9999"));
  EXPECT_EQ(m_doc->GetTitle(), m_strTitle + "-9999.HK") << "a page without a name: the document's own title and the page";
  EXPECT_TRUE(view->IsTeleMode());
  EXPECT_EQ(view->refusals, 2);
  view->DestroyWindow();
}

// A write from a character offset wraps at the page's columns.
TEST_F(TextViewsTest, AScreenWriteStartsAtItsOffsetAndWraps) {
  auto* view = new RefusingTeleView;
  ASSERT_EQ(Make(view, "module://3"), view);
  ASSERT_TRUE(view->GoToPage("0005"));
  ASSERT_EQ(view->GetColumns(), 80);
  const std::string data = std::string(75, 'x') + "ABCDEFGHIJ";
  view->WriteScreen(85, data.data(), static_cast<int>(data.size()));
  const std::string row1(view->GetScreen()->GetLine(1)->text), row2(view->GetScreen()->GetLine(2)->text);
  EXPECT_EQ(row1.substr(5), std::string(75, 'x')) << "row 1 from column 5 to the last column";
  EXPECT_EQ(row2.substr(0, 10), "ABCDEFGHIJ") << "the rest at column 0 of the next row";
  view->WriteScreen(80 * 23 - 2, "12345", 5);
  EXPECT_EQ(std::string(view->GetScreen()->GetLine(22)->text).substr(78), "12") << "nothing past the last row";
  view->DestroyWindow();
}

// The character screen counts columns in bytes: in the simplified edition the
// service's Big5 screen reads in GBK, simplified, with every word at its column.
TEST_F(TextViewsTest, TheTeleScreensWordsKeepTheirColumnsInEitherEdition) {
  for (const unsigned cp : {950u, 936u}) {
    SCOPED_TRACE(cp);
    zwin::SetAnsiCodePage(cp);
    auto* view = new RefusingTeleView;
    ASSERT_EQ(Make(view, "module://3"), view);
    ASSERT_TRUE(view->GoToPage("5"));
    const CTeleScreenWnd::Line* line = view->GetScreen()->GetLine(2);
    ASSERT_NE(line, nullptr);
    const std::string text(line->text, line->text.GetLength());
    const auto inCodePage = [cp](const char8_t* s) { return zwin::FromUtf8(reinterpret_cast<const char*>(s), cp); };
    EXPECT_EQ(text.find(inCodePage(u8"成交")), 2u) << zwin::ToUtf8(text, cp);
    EXPECT_EQ(text.find(inCodePage(cp == 936 ? u8"\xE6\xB6\xA8\xE8\xB7\x8C" /* 涨跌 */ : u8"漲跌")), 22u);
    EXPECT_EQ(text.find(inCodePage(u8"幅度")), 42u);
    view->DestroyWindow();
    zwin::SetAnsiCodePage(950);
  }
}
