// The time-and-sales module's filter page: the native side's checks, the
// filter text it hands on, what the page may ask through the bridge, and a
// truthful failure where there is no browser engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/HandlerWindow.h"
#include "../support/TempDir.h"
#include "ChequeRateDetailHtml.h"
#include "ChequeRateFilterHtml.h"

namespace {

class RecordingPage : public ZEVChequeRateDetailHtmlWnd {
 public:
  std::vector<UINT> shown;

 protected:
  void ShowFilterMessage(UINT nID) override { shown.push_back(nID); }
};

struct FilterPageTest : ::testing::Test {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  std::vector<std::string> received;
  zephtest::HandlerWindow target{[this](UINT msg, WPARAM, LPARAM lp) {
    if (msg != WM_TS_SET_FILTER) return false;
    received.push_back(reinterpret_cast<LPCSTR>(lp));
    return true;
  }};
  CWnd parent;
  RecordingPage page;
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 600, 200, NULL, NULL));
    ASSERT_TRUE(page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &parent, 1000));
    page.SetTargetWnd(target.hwnd());
  }
  void TearDown() override {
    if (page.m_hWnd) page.DestroyWindow();
    if (parent.m_hWnd) parent.DestroyWindow();
  }
};

TEST(FilterPageChecks, EachInputHasItsMessage) {
  struct Case {
    const char *range, *kinds, *selection;
    UINT expected;
  } cases[] = {
      {"0,30,90", "1,3", "0", 0},     {"0,1,180", "1,2,3,4,5", "2,1", 0},
      {"", "1", "0", 60311},          {"0,a,90", "1", "0", 60311},
      {"0, 1,90", "1", "0", 60311},   {"0-1,90", "1", "0", 60311},
      {"0,1,90", "", "0", 60309},     {"0,1,90", "1", "", 60310},
      {"", "", "", 60311},            {nullptr, "1", "0", 60311},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ZEVChequeRateDetailHtmlWnd::CheckFilterInputs(c.range, c.kinds, c.selection), c.expected)
        << (c.range ? c.range : "(null)") << " | " << c.kinds << " | " << c.selection;
}

TEST_F(FilterPageTest, AnAcceptedFilterReachesTheListJoinedByDashes) {
  EXPECT_EQ(page.ApplyFilter("0,30,90", "1,3", "0"), 0u);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], "0,30,90-1,3-0");
  EXPECT_TRUE(page.shown.empty());
}

TEST_F(FilterPageTest, ARefusedFilterShowsItsMessageAndSendsNothing) {
  EXPECT_EQ(page.ApplyFilter("0,x,90", "1", "0"), 60311u);
  EXPECT_EQ(page.ApplyFilter("0,1,90", "", "0"), 60309u);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(page.shown, (std::vector<UINT>{60311, 60309}));
}

TEST_F(FilterPageTest, ThePageAppliesThroughTheBridgeWithFourLinesOnly) {
  page.OnExternalCommand("Apply\n0,1,180\n1,2,3,4,5\n2,1");
  page.OnExternalCommand("Apply\r\n0,5,9\r\n2\r\n1");
  page.OnExternalCommand("Apply\n0,1,180\n1");       // too few lines
  page.OnExternalCommand("Other\n0,1,180\n1\n0");    // no such command
  page.OnExternalCommand("Apply\n0,1,2\n1\n0\nextra");
  EXPECT_EQ(received, (std::vector<std::string>{"0,1,180-1,2,3,4,5-2,1", "0,5,9-2-1"}));
}

TEST_F(FilterPageTest, TheTradeDateIsKeptForThePageAndTheRowCountIsEight) {
  page.SetTradeDate("2026/12/30");
  CString value;
  page.GetExternalValue("TradeDate", value);
  EXPECT_EQ(value, "2026/12/30");
  CString other = "kept";
  page.GetExternalValue("Password", other);
  EXPECT_EQ(other, "kept");
  EXPECT_EQ(page.GetLayoutFactor(), 8);
}

TEST_F(FilterPageTest, WithoutItsPageFileThePageFailsTruthfully) {
  EXPECT_FALSE(page.Init());
  EXPECT_FALSE(page.Printing(nullptr, 1));
  // The native apply still serves the list.
  EXPECT_EQ(page.ApplyFilter("0,1,180", "1", "0"), 0u);
  EXPECT_EQ(received.size(), 1u);
}

TEST(FilterPageWithoutTarget, ApplyingWithNoListIsHarmless) {
  RecordingPage page;
  EXPECT_EQ(page.ApplyFilter("0,1,180", "1", "0"), 0u);
  EXPECT_TRUE(page.shown.empty());
}

}  // namespace

// The pages' rate operations: the time-and-sales page keeps what it applies
// even when the checks refuse it; the cheque-rate page keeps only what passed
// and hands it to its module; the Get forms leave the answer alone while a
// text is empty.
namespace {

class RecordingChequePage : public CTickChartChequeRateHtmlWnd {
 public:
  std::vector<UINT> shown;

 protected:
  void ShowFilterMessage(UINT nID) override { shown.push_back(nID); }
};

// The module window the cheque-rate page sits in: what reaches it as 0x700.
class ModuleHost : public CWnd {
 public:
  std::vector<std::string> sent;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TS_SET_FILTER) {
      sent.push_back(static_cast<LPCSTR>(*reinterpret_cast<const CString*>(lParam)));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

}  // namespace

TEST_F(FilterPageTest, TheTimeAndSalesPageKeepsWhatItAppliesThroughTheRateOperations) {
  CString out = "untouched";
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "10,1,180-1,2,3,4,5-1,2,1") << "the page's defaults";
  page.ApplyRateParams("0,x,9", "1", "0");
  EXPECT_EQ(page.shown, (std::vector<UINT>{60311}));
  EXPECT_TRUE(received.empty());
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "0,x,9-1-0") << "kept though refused";
  page.ApplyRateParams("0,5,9", "2", "1");
  EXPECT_EQ(received, (std::vector<std::string>{"0,5,9-2-1"}));
  page.ApplyRateParams("0,5,9", "", "1");
  out = "untouched";
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "untouched") << "an empty text: no answer";
}

TEST(ChequeRatePage, TheRateOperationsCheckKeepAndSendToTheModule) {
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  ModuleHost module;
  ASSERT_TRUE(module.CreateEx(0, AfxRegisterWndClass(0), "module", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
  std::vector<std::string>& sent = module.sent;
  RecordingChequePage page;
  ASSERT_TRUE(page.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &module, 1000));
  CString out;
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "10,1,30-1,2,3,4-1,2");
  page.SetRateParams("10,a,30", "5", "2");
  EXPECT_EQ(page.shown, (std::vector<UINT>{60311}));
  EXPECT_TRUE(sent.empty());
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "10,1,30-1,2,3,4-1,2") << "a refused filter changes nothing";
  page.SetRateParams("10,1,60", "5", "2");
  EXPECT_EQ(sent, (std::vector<std::string>{"10,1,60-5-2"}));
  page.GetRateParams("", "", "", out);
  EXPECT_EQ(out, "10,1,60-5-2");
  page.ApplyRateParams("1", "2", "3");
  page.GetRateParams2("", "", "", out);
  EXPECT_EQ(out, "10,1,60-5-2") << "the time-and-sales page's operations are not this page's";
  page.DestroyWindow();
  module.DestroyWindow();
}

// A saved filter is restored only as exactly three non-empty parts; empty
// parts between dashes do not count, a fourth or a missing part keeps the
// page's own texts.
TEST(ChequeRatePage, ASavedFilterRestoresOnlyAsThreeParts) {
  struct Case {
    const char* saved;
    bool restored;
    const char* text;
  } cases[] = {
      {"10,2,60-1,3-1", true, "10,2,60-1,3-1"},
      {"10,2,60--1,3-1-", true, "10,2,60-1,3-1"},
      {"10,2,60-1,3-1-2", false, "10,1,30-1,2,3,4-1,2"},
      {"10,2,60-1,3", false, "10,1,30-1,2,3,4-1,2"},
      {"", false, "10,1,30-1,2,3,4-1,2"},
  };
  for (const Case& c : cases) {
    CTickChartChequeRateHtmlWnd page;
    EXPECT_EQ(page.SetStoredFilter(c.saved), c.restored) << c.saved;
    EXPECT_EQ(page.GetFilterText(), c.text) << c.saved;
  }
}

TEST(ChequeRatePage, EachRatePageStartsOnItsCodeOfTheLoginsHtmlHost) {
  ZEVChequeRateDetailHtmlWnd detail;
  CTickChartChequeRateHtmlWnd chart;
  detail.BuildStartUrl("html-a.sim");
  chart.BuildStartUrl("html-a.sim");
  EXPECT_EQ(detail.GetStartUrl(), "http://html-a.sim/peloweb/zephv1.aspx?a=S&c=12");
  EXPECT_EQ(chart.GetStartUrl(), "http://html-a.sim/peloweb/zephv1.aspx?a=S&c=10");
  // Logged out (no host): the address is dropped and the install folder's page shows.
  chart.BuildStartUrl("");
  EXPECT_TRUE(chart.GetStartUrl().IsEmpty());
  chart.BuildStartUrl(nullptr);
  EXPECT_TRUE(chart.GetStartUrl().IsEmpty());
}
