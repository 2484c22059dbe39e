// The quick report pane's web page view: the signed query it appends to the
// broker's page address, and which page (or the fixed text) it shows for a
// service's settings and connection.
#include <gtest/gtest.h>

#include <KorrProxy.h>
#include <zwin/HtmlView.h>
#include <zwin/Path.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BrokerSettingsScope.h"
#include "EncryptEngine.h"
#include "QuickReportWebDlg.h"
#include "RegionLibrary.h"
#include "ReportPaneHooks.h"
#include "StrUtil.h"
#include "TempDir.h"
#include "UrlEncoder.h"

namespace {

// AppendQuery signs an address only when its host is the one in this page address, web.broker.sim;
// the path plays no part in the cases below.
const char kWebHost[] = "https://web.broker.sim/msg/index.html";

// The services' pages: SIMS names all three, BARE none; FOREIGN's pages are
// on a host that is not the broker's.
const char* const kServices = R"(
<Service id="SIMS" type="1" markets="1">
  <Config name="QueryOrder" value="https://web.broker.sim/eQueryAll.aspx"/>
  <Config name="MatchOrder" value="https://web.broker.sim/eMatch.aspx?lang=tw"/>
  <Config name="Logout" value="https://web.broker.sim/logout.html"/>
</Service>
<Service id="PLAIN" type="1" markets="1">
  <Config name="QueryOrder" value="http://web.broker.sim/eQueryAll.aspx"/>
</Service>
<Service id="BARE" type="1" markets="1"/>)";

using Params = std::vector<std::pair<std::string, std::string>>;

// The query's names and (decoded) values in order, and the text before it.
Params SplitQuery(const std::string& url, std::string* pBase) {
  Params out;
  const size_t q = url.find('?');
  // With no "?" the position is npos, so substr gives the whole address as the base and the
  // parameter list comes back empty.
  if (pBase) *pBase = url.substr(0, q);
  if (q == std::string::npos) return out;
  std::string rest = url.substr(q + 1);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string item = rest.substr(0, amp);
    const size_t eq = item.find('=');
    // The text is cut at "&" and "=" before it is decoded, so an encoded "&" inside a value cannot
    // split it. An item without "=" starts its value at item.size(), which substr allows and which
    // gives an empty string. The decoded buffer is an array owned here.
    std::unique_ptr<char[]> value(CUrlEncoder::Decode(item.substr(eq == std::string::npos ? item.size() : eq + 1).c_str()));
    out.emplace_back(item.substr(0, eq), value.get());
    // The npos test matters: npos + 1 wraps to 0, the rest would never shrink and the loop would
    // not end.
    rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
  }
  return out;
}

std::vector<std::string> Names(const Params& p) {
  std::vector<std::string> names;
  for (const auto& [n, v] : p) names.push_back(n);
  return names;
}

// The dialog reads its user, check text, broker host and engine settings from process-wide places.
// SetUp fills them all and TearDown puts them back, so a test only has to change m_user or
// m_second.
class QuickReportWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEncryptEngine::SetSettingsFile(zwin::ToWinPath(std::string(ZEPH_TEST_INSTALL_DIR) + "/WebParam.ini").c_str());
    // The login's message page makes its host the broker's.
    KorrSetUserExtraValue("", "MsgWebUrl", kWebHost);
    ReportPaneHooks& h = GetReportPaneHooks();
    // The whole hook table is copied before any entry is replaced, so hooks this fixture does not
    // touch survive the restore too.
    m_saved = h;
    // The lambdas read the members when they are called, so a test may change m_user after SetUp.
    // They hold this, so they must be out of the table before the fixture is destroyed.
    h.fnLoginUserId = [this] { return m_user; };
    // Index 1 supplies the value sent as b; other indexes except 2 give an empty text.
    h.fnWebLoginText = [this](int n) { return n == 1 ? m_second : n == 2 ? CString("tok-1") : CString(); };
    h.fnLoginConnected = [] { return TRUE; };
  }
  void TearDown() override {
    GetReportPaneHooks() = m_saved;
    KorrSetUserExtraValue("", "MsgWebUrl", "");
    CEncryptEngine::SetSettingsFile(nullptr);
  }

  CString m_user = "A123456789";
  CString m_second = "pw";
  ReportPaneHooks m_saved;
};

TEST_F(QuickReportWebTest, TheSignedQueryComesInItsOrderAndOnlyToTheBrokersHttpsPages) {
  // The accepted cases show that the host is compared without regard to case and that a port is
  // allowed. The last refused one has the broker's name only in its query, which does not count as
  // the host.
  const struct {
    int kind;
    const char* url;
    bool signed_;
    const char* item;  // the last parameter's value, null for none
  } cases[] = {
      {3, "https://web.broker.sim/eQueryAll.aspx", true, "1"},
      {4, "https://web.broker.sim/eMatch.aspx?lang=tw", true, "2"},  // joined with "&"
      {5, "https://WEB.broker.sim:8443/x", true, nullptr},           // no item for another kind
      {3, "http://web.broker.sim/eQueryAll.aspx", false, nullptr},   // not https
      {3, "https://evil.test/eQueryAll.aspx", false, nullptr},       // not the broker's
      {3, "https://evil.test/?h=web.broker.sim", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    CQuickReportWebDlg dlg(c.kind, nullptr);
    CString url = c.url;
    // AppendQuery edits the string in place and reports whether it did.
    ASSERT_EQ(dlg.AppendQuery(url), c.signed_ ? TRUE : FALSE);
    if (!c.signed_) {
      EXPECT_STREQ(url, c.url) << "a refused address stays as it was";
      continue;
    }
    std::string base;
    const Params p = SplitQuery((LPCSTR)url, &base);
    const std::string given = c.url;
    EXPECT_EQ(base, given.substr(0, given.find('?')));
    // The five signed parameters come in this fixed order. A query already in the address stays in
    // front of them, so "?lang=tw" gives lang, a, b, c, d, e, item.
    std::vector<std::string> want = {"a", "b", "c", "d", "e"};
    if (given.find('?') != std::string::npos) want.insert(want.begin(), "lang");
    if (c.item) want.push_back("item");
    ASSERT_EQ(Names(p), want);
    if (c.item) {
      EXPECT_EQ(p.back().second, c.item);
    }
  }
}

TEST_F(QuickReportWebTest, TheQueryCarriesTheUserTheCheckAndTheStampEncoded) {
  // Left unencoded, this user id would end parameter a at "&" and add a parameter named 1.
  m_user = "u&1=2";
  m_second = "p\xA4\xA4 w&x";  // a Big5 character, a blank and "&"
  CQuickReportWebDlg dlg(3, nullptr);
  CString url = "https://web.broker.sim/q";
  ASSERT_TRUE(dlg.AppendQuery(url));
  EXPECT_EQ(url.Find("u&1"), -1) << (LPCSTR)url;
  EXPECT_EQ(url.Find('\xA4'), -1);
  EXPECT_EQ(url.Find(' '), -1);
  const Params p = SplitQuery((LPCSTR)url, nullptr);
  // These are a to e plus item, since kind 3 has one; the indexes below rely on that order.
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].second, "u&1=2");
  EXPECT_EQ(p[1].second, "p\xA4\xA4 w&x");
  // The stamp is taken from the query itself, so the hash check cannot fail because the minute
  // changed meanwhile.
  const std::string stamp = p[3].second;
  ASSERT_EQ(stamp.size(), 12u) << "year to minute, no seconds";
  CEncryptEngine eng;
  ASSERT_GE(eng.Init(), 0);
  CString hash;
  // The hash covers the plain values, not their encoded forms: salt, user, b and stamp joined by
  // commas. Hashing the encoded text would give another result.
  eng.HashMessage(CEncryptEngine::GetHashSalt() + ",u&1=2,p\xA4\xA4 w&x," + stamp.c_str(), hash);
  EXPECT_EQ(p[4].second, std::string((LPCSTR)hash)) << "e: the salted hash of the user, b and the stamp";
  EXPECT_FALSE(p[2].second.empty()) << "c: the encrypted check";
}

TEST_F(QuickReportWebTest, WithoutTheEngineNoQueryIsMade) {
  zephtest::TempDir dir;
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the engine is pointed at it. The section has no keys, which leaves the engine unable to
  // start.
  std::ofstream(dir.file("Empty.ini")) << "[WebParam]\n";
  CEncryptEngine::SetSettingsFile(zwin::ToWinPath(dir.file("Empty.ini")).c_str());
  CQuickReportWebDlg dlg(3, nullptr);
  CString url = "https://web.broker.sim/q";
  EXPECT_FALSE(dlg.AppendQuery(url));
  EXPECT_STREQ(url, "https://web.broker.sim/q") << "never a page with empty c, d and e";
}

// The view made from its template under the region library.
class QuickReportWebViewTest : public QuickReportWebTest {
 protected:
  void SetUp() override {
    // The base fixture goes first so that the hooks and the broker's host are in place before a
    // view can ask for a page.
    QuickReportWebTest::SetUp();
    ASSERT_TRUE(m_broker.ok());
    m_oldRes = AfxGetResourceHandle();
    // The dialog template is looked up through this handle, so it must be set before Make creates
    // the view.
    AfxSetResourceHandle(zephtest::RegionLibrary());
    ASSERT_TRUE(m_parent.CreateEx(0, NULL, "webParent", WS_POPUP, 0, 0, 600, 300, NULL, NULL));
  }
  void TearDown() override {
    // Teardown runs in reverse: the view's window goes before its object and its parent, then the
    // resource handle, and the hooks last.
    if (m_view && m_view->GetSafeHwnd()) m_view->DestroyWindow();
    m_view.reset();
    m_parent.DestroyWindow();
    AfxSetResourceHandle(m_oldRes);
    QuickReportWebTest::TearDown();
  }
  CQuickReportWebDlg& Make(int nKind) {
    m_view = std::make_unique<CQuickReportWebDlg>(nKind, nullptr);
    // This is EXPECT because ASSERT's bare return cannot be used in a function that returns a
    // reference. The reference lasts until the next Make or TearDown.
    EXPECT_TRUE(m_view->Create(&m_parent));
    return *m_view;
  }
  std::string Uri() { return zwin::HtmlViewUri(m_view->GetHtmlWnd().GetViewWnd()); }

  zephtest::BrokerSettingsScope m_broker{kServices};
  HINSTANCE m_oldRes = nullptr;
  CWnd m_parent;
  std::unique_ptr<CQuickReportWebDlg> m_view;
};

TEST_F(QuickReportWebViewTest, EachStateShowsItsPage) {
  CQuickReportWebDlg& view = Make(4);
  ASSERT_NE(view.GetHtmlWnd().GetViewWnd(), nullptr);
  EXPECT_EQ(view.GetHtmlWnd().GetDlgCtrlID(), IDC_QUICK_REPORT_WEB_HTML);
  view.MoveWindow(0, 0, 500, 200);
  CRect rc;
  view.GetHtmlWnd().GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(500, 200)) << "the page covers the view";

  // TRUE means connected, and kind 4 selects the MatchOrder address. Its own lang parameter moves
  // into the query, so the base ends at eMatch.aspx.
  view.ShowService("SIMS", TRUE);
  std::string base;
  const Params p = SplitQuery(Uri(), &base);
  EXPECT_EQ(base, "https://web.broker.sim/eMatch.aspx");
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.back(), std::make_pair(std::string("item"), std::string("2")));

  view.ShowService("SIMS", FALSE);
  EXPECT_EQ(Uri(), "https://web.broker.sim/logout.html") << "the log-out page without a query";

  const CString fixed = CStrUtil::LoadResourceString(IDS_QUICK_REPORT_WEB_NONE);
  ASSERT_FALSE(fixed.IsEmpty());
  view.ShowService("", TRUE);
  EXPECT_STREQ(view.GetHtmlWnd().GetHTML(), fixed) << "no service, no settings";

  // The page is blanked first, because the fixed text left by the step above would hide whether
  // BARE changed anything.
  view.GetHtmlWnd().SetHTML("");
  view.ShowService("BARE", TRUE);
  view.ShowService("BARE", FALSE);
  EXPECT_STREQ(view.GetHtmlWnd().GetHTML(), "") << "no address changes nothing";
}

TEST_F(QuickReportWebViewTest, AnHttpPageGetsTheFixedTextNotTheQuery) {
  CQuickReportWebDlg& view = Make(3);
  view.ShowService("PLAIN", TRUE);
  EXPECT_STREQ(view.GetHtmlWnd().GetHTML(), CStrUtil::LoadResourceString(IDS_QUICK_REPORT_WEB_NONE));
  // The address is not opened without its query either; AppendQuery's refusal leads straight to
  // the fixed text.
  EXPECT_EQ(Uri().find("eQueryAll"), std::string::npos);
}

TEST_F(QuickReportWebViewTest, NoticesChooseTheServiceAndAListsRequeryIsIgnored) {
  CQuickReportWebDlg& view = Make(3);
  // A trading service's record: its id, then the connected flag at byte 32.
  struct {
    // Thirty-two bytes of id put the int at offset 32 with no padding, which is where the view
    // reads the flag.
    char id[32];
    int connected;
  } rec = {"SIMS", 1};
  // SendMessage returns after the view has handled the notice, so passing a pointer to a local
  // record is enough. The result is 1 for a handled kind and 0 otherwise.
  EXPECT_EQ(view.SendMessage(0x46E, 8, reinterpret_cast<LPARAM>(&rec)), 1);
  // rfind with position 0 tests that the address starts with this text; the later parameters vary
  // with time.
  EXPECT_EQ(Uri().rfind("https://web.broker.sim/eQueryAll.aspx?a=A123456789&b=pw&", 0), 0u) << Uri();
  rec.connected = 0;
  // The record already says disconnected, so a view that ignored the kind would now show the
  // log-out page.
  EXPECT_EQ(view.SendMessage(0x46E, 3, reinterpret_cast<LPARAM>(&rec)), 0) << "only kind 8";
  EXPECT_NE(Uri(), "https://web.broker.sim/logout.html");
  EXPECT_EQ(view.SendMessage(0x46E, 8, reinterpret_cast<LPARAM>(&rec)), 1);
  EXPECT_EQ(Uri(), "https://web.broker.sim/logout.html");

  // No service is active here: a reload shows the fixed text, a list's re-query nothing.
  view.GetHtmlWnd().SetHTML("");
  // A window handle with 1 marks a list's re-query: it is answered with 1, but the blank page
  // stays. The 0, 0 form below reloads the view.
  EXPECT_EQ(view.SendMessage(WM_TRADE_REQUERY, reinterpret_cast<WPARAM>(m_parent.GetSafeHwnd()), 1), 1);
  EXPECT_STREQ(view.GetHtmlWnd().GetHTML(), "");
  view.SendMessage(WM_TRADE_REQUERY, 0, 0);
  EXPECT_STREQ(view.GetHtmlWnd().GetHTML(), CStrUtil::LoadResourceString(IDS_QUICK_REPORT_WEB_NONE));
}

}  // namespace
