// The embedded browser control on the headless display: which navigations
// carry its extra-header text, the document queries over a text page, the
// switches' style sheet, the host's content notice and what it asks of the
// engine for copy, wheel and scrolling.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include "TempDir.h"
#include "ZephHtmlCtrl.h"
#include "zdisplay/HeadlessDesktop.h"

namespace {

BOOL BrokerOnly(LPCSTR lpszUrl) { return strncmp(lpszUrl, "https://broker.example/", 23) == 0; }

class ZephHtmlCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zdisplay::headless::Reset();
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 6933));
    CZephHtmlCtrl::SetHeaderCheck(BrokerOnly);
  }
  void TearDown() override {
    CZephHtmlCtrl::SetHeaderCheck(nullptr);
    m_ctrl.DestroyWindow();
    m_parent.DestroyWindow();
  }
  // The header lines of the last recorded request, "Name: value" each.
  static std::string LastHeaders() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    if (loads.empty()) return "<none>";
    std::string out;
    for (const auto& [name, value] : loads.back().request.headers) out += name + ": " + value + ";";
    return out;
  }
  static std::string Scripts() {
    std::string out;
    for (const auto& s : zdisplay::headless::Recorded().webScripts) out += s.source + "\n";
    return out;
  }
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd m_parent;
  CZephHtmlCtrl m_ctrl;
};

// The control's own header text goes only to addresses the check accepts, at
// every navigation it starts itself; a caller's own header text goes as given.
TEST_F(ZephHtmlCtrlTest, TheExtraHeaderTextGoesOnlyToAddressesTheCheckAccepts) {
  m_ctrl.m_strExtraHeaders = "X-Pelo-User: demo";
  struct Case {
    const char* what;
    std::function<BOOL()> go;
    const char* headers;
  };
  const Case cases[] = {
      {"a broker page", [&] { return m_ctrl.Navigate("https://broker.example/focus"); }, "X-Pelo-User: demo;"},
      {"a foreign page", [&] { return m_ctrl.Navigate("https://elsewhere.example/"); }, ""},
      {"a look-alike host", [&] { return m_ctrl.Navigate("https://broker.example.evil/"); }, ""},
      {"Navigate2 to the broker", [&] { return m_ctrl.Navigate2("https://broker.example/a", 2); },
       "X-Pelo-User: demo;"},
      {"Navigate2 abroad", [&] { return m_ctrl.Navigate2("http://elsewhere.example/a"); }, ""},
      {"the caller's own text", [&] {
         return m_ctrl.Navigate("https://elsewhere.example/", 0, nullptr, "X-Own: 1", nullptr, 0);
       }, "X-Own: 1;"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.go()) << c.what;
    EXPECT_EQ(LastHeaders(), c.headers) << c.what;
  }
  // Refresh of a foreign page reloads it bare; of a broker page, with the text.
  ASSERT_TRUE(m_ctrl.Navigate("http://elsewhere.example/x"));
  ASSERT_TRUE(m_ctrl.Refresh());
  EXPECT_EQ(zdisplay::headless::Recorded().webLoads.back().request.uri, "http://elsewhere.example/x");
  EXPECT_EQ(LastHeaders(), "");
  ASSERT_TRUE(m_ctrl.Navigate("https://broker.example/y"));
  ASSERT_TRUE(m_ctrl.Refresh());
  EXPECT_EQ(LastHeaders(), "X-Pelo-User: demo;");
  // Without a check no navigation carries the text.
  CZephHtmlCtrl::SetHeaderCheck(nullptr);
  ASSERT_TRUE(m_ctrl.Navigate("https://broker.example/z"));
  EXPECT_EQ(LastHeaders(), "");
}

TEST_F(ZephHtmlCtrlTest, TheDocumentQueriesReadTheShownText) {
  CString out;
  EXPECT_FALSE(m_ctrl.GetHtmlDocContent(out)) << "no page yet";
  ASSERT_TRUE(m_ctrl.SetHTML("<HTML><HEAD><TITLEX>no</TITLEX><Title>焦點 新聞</Title></HEAD>"
                             "<BODY class=a><P>一</P></BODY></HTML>"));
  EXPECT_TRUE(m_ctrl.GetHtmltagContent("title", out));
  EXPECT_STREQ(out, "焦點 新聞") << "a tag whose name only begins alike is not the one asked for";
  EXPECT_STREQ(m_ctrl.GetLocationName(), "焦點 新聞");
  EXPECT_TRUE(m_ctrl.GetHtmlBody(out));
  EXPECT_STREQ(out, "<P>一</P>");
  EXPECT_FALSE(m_ctrl.GetHtmltagContent("table", out));
  EXPECT_TRUE(out.IsEmpty());
  // A text with no body element is its own body; an unclosed tag has no content.
  ASSERT_TRUE(m_ctrl.SetHTML("<p>bare</p><div>open"));
  EXPECT_TRUE(m_ctrl.GetHtmlBody(out));
  EXPECT_STREQ(out, "<p>bare</p><div>open");
  EXPECT_FALSE(m_ctrl.GetHtmltagContent("div", out));
  // Sizes and selection need the engine: the headless one answers none.
  long h = -1;
  EXPECT_FALSE(m_ctrl.GetHtmlDocHeight(&h));
  EXPECT_EQ(h, -1);
  EXPECT_FALSE(m_ctrl.IsSelectedNow());
}

// The view goes with the control's window: made again, the control makes a
// new view for its next page, with no address or text of the old one's.
TEST_F(ZephHtmlCtrlTest, MadeAgainItShowsItsPagesInANewView) {
  ASSERT_TRUE(m_ctrl.SetHTML("<p>old</p>"));
  const HWND old = m_ctrl.GetViewWnd();
  ASSERT_TRUE(old && ::IsWindow(old));
  m_ctrl.DestroyWindow();
  EXPECT_FALSE(::IsWindow(old));
  EXPECT_EQ(m_ctrl.GetViewWnd(), HWND(NULL));
  ASSERT_TRUE(m_ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 6933));
  ASSERT_TRUE(m_ctrl.SetHTML("<p>new</p>"));
  const HWND view = m_ctrl.GetViewWnd();
  EXPECT_TRUE(view && ::IsWindow(view) && ::IsChild(m_ctrl.GetSafeHwnd(), view));
  CString out;
  EXPECT_TRUE(m_ctrl.GetHtmlDocContent(out));
  EXPECT_EQ(out, "<p>new</p>");
}

TEST_F(ZephHtmlCtrlTest, SwitchesStyleThePageAndTheHostsNoticeAsksForARecalculation) {
  ASSERT_TRUE(m_ctrl.SetHTML("<p>x</p>"));
  zdisplay::headless::Reset();
  m_ctrl.SetSelection(FALSE);
  m_ctrl.SetMustHaveScroll(TRUE, FALSE);
  std::string scripts = Scripts();
  const size_t last = scripts.rfind("style:");
  ASSERT_NE(last, std::string::npos);
  const std::string sheet = scripts.substr(last);
  EXPECT_NE(sheet.find("user-select:none"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("overflow-y:scroll"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("overflow-x"), std::string::npos) << sheet;

  m_ctrl.ClearScrollInfo();
  EXPECT_FALSE(m_ctrl.IsNeedRecalcScroll());
  m_ctrl.SendMessage(CZephHtmlCtrl::kMsgContentChanged, 0, 0);
  EXPECT_TRUE(m_ctrl.IsNeedRecalcScroll());
  m_ctrl.ClearScrollInfo();
  EXPECT_FALSE(m_ctrl.IsNeedRecalcScroll());

  zdisplay::headless::Reset();
  EXPECT_TRUE(m_ctrl.Copy());
  EXPECT_TRUE(m_ctrl.DoMouseWheel(-240));
  m_ctrl.MoveScrollBar(0, TRUE);
  EXPECT_EQ(Scripts(), "editing:Copy\nwindow.scrollBy(0,96);\nwindow.scrollTo(window.scrollX,0);\n");
  // No picture of the page from this engine: no empty success.
  int w = 5, hgt = 5;
  EXPECT_FALSE(m_ctrl.SaveViewToImage(w, hgt));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(hgt, 0);
}

}  // namespace
