// A web page in a main frame's tab with the program's wiring: what the page
// reports of itself and the loads it starts move the tab's title, address
// and history, and going back opens the page before.
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include "KorrSimLogin.h"
#include "MainFrameTabFixture.h"
#include "NavHistory.h"
#include "PageDoc.h"
#include "StockMgr.h"
#include "UserHtml.h"

namespace {

constexpr const char* kFocus = "http://html-a.sim/News/MarketFocus.aspx";
constexpr const char* kProfile = "http://html-a.sim/SIMS/BaseInfo.aspx?id=2330.TW";

class HtmlViewHistoryTest : public zephtest::MainFrameTabFixture {
 protected:
  // A web page opens only after the data login.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(m_login.Start("<Accounts><User id=\"h1\" name=\"H\" fullId=\"h1@sim\" folder=\"h1\" "
                                          "rights=\"RT\" exchanges=\"TW\"/></Accounts>",
                                          {"h1"}, "pw-h1"));
    ASSERT_TRUE(m_login.Login("h1"));
    MainFrameTabFixture::SetUp();
  }
  void TearDown() override {
    MainFrameTabFixture::TearDown();
    m_login.Stop();
  }
  CHtmlViewWnd* View() {
    CzephDoc* doc = Doc();
    return doc ? dynamic_cast<CHtmlViewWnd*>(doc->GetChildView()) : nullptr;
  }
  static CString Shown(CzephDoc* doc) { return doc->GetPageUrl().GetUrl(); }

  zephtest::KorrSimLogin m_login;
};

}  // namespace

TEST_F(HtmlViewHistoryTest, WhatThePageReportsAndTheLinksItFollowsMakeTheHistory) {
  ASSERT_TRUE(m_frame->OpenUrl(kFocus, 0));
  CHtmlViewWnd* v = View();
  ASSERT_NE(v, nullptr) << "an http document shows in the browser view";
  CzephDoc* doc = Doc();
  CNavHistory* history = doc->GetHistory();
  ASSERT_NE(history, nullptr);
  const int start = history->GetCurrentIndex();

  // A load before the page told its address records nothing.
  v->OnBeforeNavigate(kFocus, "");
  EXPECT_EQ(history->GetCurrentIndex(), start);
  // The page's report: its title, the current entry kept.
  v->SetPageInfo(kFocus, "Focus");
  EXPECT_EQ(doc->GetTitle(), CString("Focus"));
  EXPECT_EQ(history->GetCurrentIndex(), start);

  // A link followed in the page (through the control): a new entry.
  CZephHtmlCtrl* ctrl = v->GetHtmlCtrl();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(ctrl->GetViewWnd(), (HWND)NULL);
  EXPECT_TRUE(zwin::HtmlViewTellNavigating(ctrl->GetViewWnd(), kProfile));
  EXPECT_EQ(history->GetCurrentIndex(), start + 1);
  EXPECT_EQ(Shown(doc), CString(kProfile));
  // The new page reports itself: the same entry, its title.
  v->SetPageInfo(kProfile, "Profile");
  EXPECT_EQ(history->GetCurrentIndex(), start + 1);
  EXPECT_EQ(doc->GetTitle(), CString("Profile"));
  // A frame of the page loading is not the page's.
  v->OnBeforeNavigate("http://html-a.sim/ad.htm", "banner");
  EXPECT_EQ(history->GetCurrentIndex(), start + 1);
  // A report of another address than the one recorded is a new page.
  v->SetPageInfo("http://html-a.sim/SIMS/Industry.aspx?id=2330.TW", "Industry");
  EXPECT_EQ(history->GetCurrentIndex(), start + 2);

  // The toolbar's back button in an ordinary page tab: its command steps back.
  ASSERT_EQ(m_frame->GetPageTabMode(m_frame->GetActiveTabId()), 1);
  m_frame->SendMessage(WM_COMMAND, ID_NAV_BACK, 0);
  EXPECT_EQ(history->GetCurrentIndex(), start + 1);
  EXPECT_EQ(Shown(Doc()), CString(kProfile));
  ASSERT_TRUE(history->GoBack());
  EXPECT_EQ(Shown(Doc()), CString(kFocus));
  EXPECT_TRUE(history->CanGoForward());

  // The restored page loads and reports itself after the step: the entry it
  // stands on is updated and the pages ahead stay.
  v = View();
  ASSERT_NE(v, nullptr);
  ctrl = v->GetHtmlCtrl();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(zwin::HtmlViewTellNavigating(ctrl->GetViewWnd(), kFocus));
  v->SetPageInfo(kFocus, "Focus");
  EXPECT_EQ(history->GetCurrentIndex(), start);
  ASSERT_TRUE(history->CanGoForward());
  ASSERT_TRUE(history->GoForward());
  EXPECT_EQ(Shown(Doc()), CString(kProfile));
  v->SetPageInfo(kProfile, "Profile");
  EXPECT_EQ(history->GetCurrentIndex(), start + 1);
  EXPECT_TRUE(history->CanGoForward()) << "the page after it is still ahead";
}

// The browser's title follows the page into the tab; an empty one keeps it.
// The link under the pointer shows in the frame's message bar.
TEST_F(HtmlViewHistoryTest, ThePagesTitleAndStatusTextReachTheTabAndTheMessageBar) {
  ASSERT_TRUE(m_frame->OpenUrl(kFocus, 0));
  CHtmlViewWnd* v = View();
  ASSERT_NE(v, nullptr);
  HWND page = v->GetHtmlCtrl()->GetViewWnd();
  ASSERT_TRUE(zwin::HtmlViewTellTitle(page, "Focus 2"));
  EXPECT_EQ(Doc()->GetTitle(), CString("Focus 2"));
  ASSERT_TRUE(zwin::HtmlViewTellTitle(page, ""));
  EXPECT_EQ(Doc()->GetTitle(), CString("Focus 2"));
  ASSERT_TRUE(zwin::HtmlViewTellStatusText(page, kProfile));
  CString text;
  m_frame->GetStatusBar().GetWindowText(text);
  EXPECT_EQ(text, CString(kProfile));
  // The page's size, only while it is the active page.
  CString size;
  v->GetViewSize(size);
  RECT rc{};
  ::GetClientRect(page, &rc);
  CString want;
  want.Format("%dX%d", int(rc.right), int(rc.bottom));
  EXPECT_EQ(size, want);
}

// A help-menu entry the main frame gets goes to the active page's view: a
// path opens on the HTML server with the menu's parameters in it.
TEST_F(HtmlViewHistoryTest, AHelpMenuEntryOpensAPageOfTheHtmlServer) {
  ASSERT_TRUE(m_frame->OpenUrl(kFocus, 0));
  CHtmlViewWnd* v = View();
  ASSERT_NE(v, nullptr);
  v->SetPageInfo(kFocus, "Focus");
  v->SetHtmlMenuParams("SYMBOL$2330.TW");
  CStockMgr stock;  // the login's HTML server
  ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
  stock.SetHtmlServer("html-a.sim");
  g_pStockMgr = &stock;
  EXPECT_EQ(m_frame->NavigateCurrentHtmlView(1, "/SIMS/BaseInfo.aspx?id=SYMBOL"), 1);
  EXPECT_EQ(Shown(Doc()), CString(kProfile));
  EXPECT_EQ(zdisplay::headless::Recorded().webLoads.back().request.uri, std::string(kProfile));
  g_pStockMgr = nullptr;
}

// What the page keeps with its tab and the commands it runs go through the
// view's main frame.
TEST_F(HtmlViewHistoryTest, ThePagesTabValuesAndCommandsGoToItsMainFrame) {
  ASSERT_TRUE(m_frame->OpenUrl(kFocus, 0));
  CHtmlViewWnd* v = View();
  ASSERT_NE(v, nullptr);
  v->SetTabValues("a", "b", "c");
  CString value;
  v->GetTabValue(1, value);
  EXPECT_EQ(value, "b");
  v->GetTabValue(3, value);
  EXPECT_EQ(value, "");
  v->SetNamedValue("1", "named");
  v->GetNamedValue("1", value);
  EXPECT_EQ(value, "named");
  v->GetTabValue(1, value);
  EXPECT_EQ(value, "b") << "named and numbered values apart";

  const struct {
    const char* op;
    const char* flag;
    int code;
  } cases[] = {{"RunTypedText", "1", 0}, {"RunTypedText", "0", 51}, {"RunTypedCommand", "", 52}, {"RunCommandText", "", 0}};
  for (const auto& c : cases) {
    const CString text = CString(c.op) + c.flag;
    if (CString(c.op) == "RunTypedText")
      v->RunTypedText(text, c.flag);
    else if (CString(c.op) == "RunTypedCommand")
      v->RunTypedCommand(text);
    else
      v->RunCommandText(text);
    EXPECT_EQ(m_frame->GetTypedCode(), c.code) << text;
    EXPECT_EQ(c.code == 0 ? m_frame->GetConvertedTypedText() : m_frame->GetTypedCommandText(), text);
  }
  MSG msg;
  while (::PeekMessage(&msg, m_frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }

  // The page's text into the symbol box, the caret at its end.
  v->SetCommandText("2330");
  CWnd* box = m_frame->FindSymbolBox(FALSE);
  ASSERT_NE(box, nullptr);
  CString shown;
  box->GetWindowText(shown);
  EXPECT_EQ(shown, "2330");
  DWORD from = 0, to = 0;
  box->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 4u);
  EXPECT_EQ(to, 4u);
}
