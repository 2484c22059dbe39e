// The rate filter pages: browser views with their own control in a module
// window of a page document. Their checks of the page's three texts, what
// they keep and whom they tell, the text restored from the page's history
// record, the start address, and the style sheet the page is told of.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../support/HandlerWindow.h"
#include "../support/PageDocHost.h"
#include "../support/TempDir.h"
#include "ChequeRateHtml.h"
#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "NavHistory.h"
#include "RegionLibrary.h"

namespace {

// A module window: what reaches it as 0x700.
class ModuleHost : public CWnd {
 public:
  std::vector<std::string> sent;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TS_SET_FILTER) {
      sent.push_back(reinterpret_cast<LPCSTR>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

template <class Base>
class Recording : public Base {
 public:
  std::vector<UINT> shown;
  CString server;  // the login's HTML host

 protected:
  void ShowRateMessage(UINT nID) override { shown.push_back(nID); }
  CString GetHtmlServer() const override { return server; }
};
using ChartPage = Recording<CTickChartChequeRateHtmlWnd>;
using DetailPage = Recording<ZEVChequeRateDetailHtmlWnd>;

class ChequeRateHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
    m_scheme.LoadStyle(0);
    m_savedDraw = GetDrawHelperHooks();
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    ASSERT_TRUE(m_page.Create());
    m_doc = m_page.Doc();
    ASSERT_TRUE(m_module.Create(NULL, "module", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), m_page.View(), 2));
  }
  void TearDown() override {
    m_module.DestroyWindow();
    m_page.Destroy();
    GetDrawHelperHooks() = m_savedDraw;
    AfxSetResourceHandle(m_oldRes);
  }
  // The page document on the address, its history record keeping extra.
  void Record(LPCSTR lpszAddress, LPCSTR lpszExtra) {
    ASSERT_TRUE(m_doc->SetPageUrl(lpszAddress));
    ASSERT_TRUE(m_doc->AddToHistory());
    CNavRecord* rec = m_doc->GetHistory()->GetCurrent();
    ASSERT_NE(rec, nullptr);
    CPageUrl url = rec->GetUrl();
    url.SetExtra(lpszExtra);
    rec->SetUrl(url);
  }
  template <class Page>
  void Open(Page& page) {
    ASSERT_TRUE(page.Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 200), &m_module, 1000));
    page.OnInitialUpdate();
  }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  HINSTANCE m_oldRes = NULL;
  CColorScheme m_scheme;
  DrawHelperHooks m_savedDraw;
  zephtest::PageDocHost m_page;
  CzephDoc* m_doc = nullptr;
  ModuleHost m_module;
};

}  // namespace

TEST(ChequeRateChecks, EachTextHasItsMessage) {
  struct Case {
    const char *a, *b, *c;
    UINT expected;
  } cases[] = {
      {"0,30,90", "1,3", "0", 0},   {"10,1,180", "1,2,3,4,5", "2,1", 0},
      {"", "1", "0", 60311},        {"0,a,90", "1", "0", 60311},
      {"0, 1,90", "1", "0", 60311}, {"0-1,90", "1", "0", 60311},
      {"0,1,90", "", "0", 60309},   {"0,1,90", "1", "", 60310},
      {"", "", "", 60311},          {nullptr, "1", "0", 60311},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickChartChequeRateHtmlWnd::CheckRateParams(c.a, c.b, c.c), c.expected)
        << (c.a ? c.a : "(null)") << " | " << c.b << " | " << c.c;
}

// The chart page keeps only what passed and sends it to its module; the Get
// form leaves the answer alone while a text is empty.
TEST_F(ChequeRateHtmlTest, TheChartPageChecksSendsToItsModuleAndThenKeeps) {
  ChartPage page;
  Open(page);
  ASSERT_NE(page.GetHtmlCtrl(), nullptr) << "a control of its own";
  EXPECT_FALSE(page.IsBorrowedCtrl());
  m_module.sent.clear();
  CString out;
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "10,1,30-1,2,3,4-1,2");
  page.SetRateParams("10,a,30", "5", "2");
  EXPECT_EQ(page.shown, (std::vector<UINT>{60311}));
  EXPECT_TRUE(m_module.sent.empty());
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "10,1,30-1,2,3,4-1,2") << "a refused text changes nothing";
  page.SetRateParams("10,1,60", "5", "2");
  EXPECT_EQ(m_module.sent, (std::vector<std::string>{"10,1,60-5-2"}));
  page.SetParams("10,1,60", "", "2");
  out = "untouched";
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "untouched");
  page.DestroyWindow();
}

// The detail page keeps the page's texts even when refused, and sends what
// passed to the window it was given (the module's list), not its parent.
TEST_F(ChequeRateHtmlTest, TheDetailPageKeepsWhatItIsGivenAndTellsItsList) {
  std::vector<std::string> list;
  zephtest::HandlerWindow target{[&](UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_TS_SET_FILTER) return false;
    list.push_back(reinterpret_cast<LPCSTR>(lp));
    return true;
  }};
  DetailPage page;
  page.SetNotifyWnd(target.hwnd());
  Open(page);
  EXPECT_EQ(m_module.sent, (std::vector<std::string>{}))
      << "without a history record nothing is restored or sent";
  CString out;
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "10,1,180-1,2,3,4,5-1,2,1") << "the page's defaults";
  page.ApplyRateParams("0,x,9", "1", "0");
  EXPECT_EQ(page.shown, (std::vector<UINT>{60311}));
  EXPECT_TRUE(list.empty());
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "0,x,9-1-0") << "kept though refused";
  page.ApplyRateParams("0,5,9", "2", "1");
  EXPECT_EQ(list, (std::vector<std::string>{"0,5,9-2-1"}));
  EXPECT_TRUE(m_module.sent.empty());
  page.OnTradeDateChange("2026/12/30");
  CString date;
  page.GetExternalValue("TradeDate", date);
  EXPECT_EQ(date, "2026/12/30");
  EXPECT_EQ(page.GetLayoutFactor(), 8);
  page.DestroyWindow();
}

// The history record's text: exactly three non-empty pieces become the
// parameters; any other count leaves the page's own. The parent hears them
// either way; another page's record is no parameter text.
TEST_F(ChequeRateHtmlTest, TheRecordsTextIsRestoredOnlyAsThreePieces) {
  struct Case {
    const char* saved;
    const char* sent;
  } cases[] = {
      {"10,2,60-1,3-1", "10,2,60-1,3-1"},
      {"10,2,60--1,3-1-", "10,2,60-1,3-1"},
      {"10,2,60-1,3-1-2", "10,1,30-1,2,3,4-1,2"},
      {"10,2,60-1,3", "10,1,30-1,2,3,4-1,2"},
      {"", "10,1,30-1,2,3,4-1,2"},
  };
  for (const Case& c : cases) {
    Record("module://18", c.saved);
    m_module.sent.clear();
    ChartPage page;
    Open(page);
    EXPECT_EQ(m_module.sent, (std::vector<std::string>{c.sent})) << c.saved;
    EXPECT_EQ(page.GetParamText(), c.sent) << c.saved;
    page.DestroyWindow();
  }
  // The record is another page's: its text stays out.
  Record("module://18", "10,2,60-1,3-1");
  ASSERT_TRUE(m_doc->SetPageUrl("module://21"));
  m_module.sent.clear();
  ChartPage page;
  Open(page);
  EXPECT_EQ(page.GetParamText(), "10,1,30-1,2,3,4-1,2");
  page.DestroyWindow();
}

// Logged in, each page opens its code of the login's HTML host; logged out,
// the install folder's copy.
TEST_F(ChequeRateHtmlTest, EachPageStartsOnItsCodeOfTheLoginsHtmlHost) {
  ChartPage chart;
  DetailPage detail;
  chart.BuildStartUrl();
  EXPECT_EQ(chart.GetStartUrl().Left(7), "file://");
  EXPECT_EQ(chart.GetStartUrl().Right(26), "Html/ChequeRateFilter.html");
  detail.BuildStartUrl();
  EXPECT_EQ(detail.GetStartUrl().Right(24), "Html/TSModuleFilter.html");
  chart.server = detail.server = "html-a.sim";
  chart.BuildStartUrl();
  detail.BuildStartUrl();
  EXPECT_EQ(chart.GetStartUrl(), "http://html-a.sim/peloweb/zephv1.aspx?a=S&c=10");
  EXPECT_EQ(detail.GetStartUrl(), "http://html-a.sim/peloweb/zephv1.aspx?a=S&c=12");
}

// The page's style sheet is the colour scheme's at the view's font size:
// the font commands change it without the page asking for them first.
TEST_F(ChequeRateHtmlTest, TheFontCommandsRebuildTheStyleSheet) {
  ChartPage page;
  Open(page);
  const CString before = page.GetCss();
  ASSERT_FALSE(before.IsEmpty());
  page.SendMessage(WM_COMMAND, 6105, 0);
  EXPECT_NE(page.GetCss(), before);
  page.SendMessage(WM_COMMAND, 6107, 0);
  EXPECT_EQ(page.GetCss(), before);
  page.DestroyWindow();
}
