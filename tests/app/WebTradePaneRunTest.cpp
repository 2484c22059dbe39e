// The install image's web trading channel (模擬網路下單) in the running
// program: its trade pane is the broker's site, the service's start page
// before the login, the site with the securities accounts after it (the
// page fetched from the web service as the pane asked for it), a price
// picked from the quote window the site's order page at that price, and the
// start page again at the logout; 模擬證券 keeps its order form.
#include <gtest/gtest.h>
#include <windows.h>

#include <curl/curl.h>
#include <objbase.h>

#include <cstring>
#include <set>
#include <string>

#include <AppWiring.h>
#include <DealMgr.h>
#include <EncryptEngine.h>
#include <KorrProxy.h>
#include <MainFrame.h>
#include <QuillServiceFacts.h>
#include <QuillSim.h>
#include <sim/Broker.h>
#include <sim/Universe.h>
#include <StartMessageDlg.h>
#include <XTPControlButton.h>
#include <TradeBar.h>
#include <TradeOrderForm.h>
#include <TradePane.h>
#include <TradePaneMgr.h>
#include <TradeUtility.h>
#include <UserProfile.h>
#include <WebTradeWnd.h>
#include <zdisplay/HeadlessDesktop.h>
#include <zwin/ComServers.h>
#include <zwin/Path.h>
#include <zwin/Utf8.h>

#include "TempDir.h"
#include "TradeFrameFixture.h"

namespace {

size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The page at the address over HTTPS, trusting the install's web authority:
// its status. A request with a body is posted with its header lines.
long Fetch(const zdisplay::WebRequest& request, std::string& body) {
  CURL* c = curl_easy_init();
  if (!c) return 0;
  curl_slist* lines = nullptr;
  for (const auto& [name, value] : request.headers) lines = curl_slist_append(lines, (name + ": " + value).c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, lines);
  if (!request.body.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
  }
  curl_easy_setopt(c, CURLOPT_URL, request.uri.c_str());
  curl_easy_setopt(c, CURLOPT_CAINFO, ZEPH_TEST_INSTALL_DIR "/Sim/Certs/web-ca.pem");
  curl_easy_setopt(c, CURLOPT_PROXY, "");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  long status = 0;
  if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(c);
  curl_slist_free_all(lines);
  return status;
}
long Fetch(const std::string& url, std::string& body) {
  zdisplay::WebRequest request;
  request.uri = url;
  return Fetch(request, body);
}

std::string Big5(const char8_t* text) { return std::string(zwin::FromUtf8(reinterpret_cast<const char*>(text), 950)); }

class WebTradePaneRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "WEBTRADEPANE"; }
  const char* Carrier() const override { return "tsWend"; }
  void SetUp() override {
    // The install's web settings: the salt the program signs the site's query with and the service checks.
    CEncryptEngine::SetSettingsFile(zwin::ToWinPath(ZEPH_TEST_INSTALL_DIR "/WebParam.ini").c_str());
    TradeFrameTest::SetUp();
    WireTradeServices();
    m_user = g_UserProfile.GetSetUserID();
    g_UserProfile.GetSetUserID("demo");  // the data login's user
    // The install's zeph.ini trusts the web service's host (TrustedHosts);
    // beside the test program the login's message host stands for it.
    KorrSetUserExtraValue("", "MsgWebUrl", "https://127.0.0.1/");
  }
  void TearDown() override {
    KorrSetUserExtraValue("", "MsgWebUrl", "");
    g_UserProfile.GetSetUserID(m_user);
    TradeFrameTest::TearDown();
    CEncryptEngine::SetSettingsFile(nullptr);
  }
  std::string LastLoad() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    return loads.empty() ? std::string() : loads.back().request.uri;
  }
  // The program's main frame, shown as at start-up.
  CMainFrame* ShownFrame() {
    if (!m_mgr.CreateMainWindow(1, 0)) return nullptr;
    CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
    if (f) f->ShowWindow(SW_SHOW);
    return f;
  }
  CString m_user;
};

TEST_F(WebTradePaneRunTest, TheChannelsPaneIsTheSiteAfterItsLoginAndAPickedPriceItsOrderPage) {
  CMainFrame* f = ShownFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  CTradePane* web = panes->FindPaneByTSID("SIMW");
  ASSERT_TRUE(web);
  EXPECT_EQ(web->GetKind(), 3);
  ASSERT_TRUE(panes->FindPaneByTSID("SIMS"));
  EXPECT_EQ(panes->FindPaneByTSID("SIMS")->GetKind(), 1) << "模擬證券 keeps its order form";

  // Before the login: the service's start page on the web service's port.
  zdisplay::headless::Reset();
  ASSERT_TRUE(panes->ActivateTradePane(web->GetNumber()));
  CWebTradeWnd* wnd = web->GetWebTradeWnd();
  ASSERT_TRUE(wnd);
  const std::string start = LastLoad();
  ASSERT_EQ(start.rfind("https://127.0.0.1:", 0), 0u) << start;
  EXPECT_NE(start.find("/SIMW/Logout.aspx"), std::string::npos) << start;
  std::string body;
  EXPECT_EQ(Fetch(start, body), 200);
  EXPECT_NE(body.find(Big5(u8"您已登出交易服務")), std::string::npos);

  // The login, as the trade manager tells the frames: the site for the user.
  zdisplay::headless::Reset();
  TradeLogIn("SIMW");
  m_mgr.OnTradeConnState(2, "SIMW");
  tradeframe::Pump();
  EXPECT_TRUE(wnd->IsConnected());
  const std::string site = LastLoad();
  EXPECT_NE(site.find("/SIMW/TradeBar.aspx?a=demo&"), std::string::npos) << site;
  body.clear();
  ASSERT_EQ(Fetch(site, body), 200) << body;
  EXPECT_NE(body.find(Big5(u8"網路下單")), std::string::npos);
  EXPECT_NE(body.find("0012345"), std::string::npos) << "the securities account";
  EXPECT_EQ(body.find("7654321"), std::string::npos) << "not the futures account";

  // A bid picked in the quote window, then the page's symbol link after it.
  zdisplay::headless::Reset();
  const double bid = Bid("2330.TW", 1);
  ASSERT_TRUE(panes->SetOrderSymbol(1, 0, "2330.TW", bid));
  ASSERT_TRUE(f->SendSymbolOrder(6729, -1));
  f->PutSymbolToTradePane("2330.TW", 0);
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 1u) << "the link leaves the order page be";
  CString price;
  price.Format("&f=2330&g=B&h=0&i=%.2f", bid);
  EXPECT_NE(LastLoad().find(std::string(price)), std::string::npos) << LastLoad();
  body.clear();
  ASSERT_EQ(Fetch(LastLoad(), body), 200);
  CString field;
  field.Format("name=\"i\" value=\"%.2f\"", bid);
  EXPECT_NE(body.find(std::string(field)), std::string::npos) << "the order page at the picked price";

  // The logout: the start page again.
  m_mgr.OnTradeConnState(0, "SIMW");
  EXPECT_FALSE(wnd->IsConnected());
  EXPECT_NE(LastLoad().find("/SIMW/Logout.aspx"), std::string::npos) << LastLoad();
}

// 模擬證券's trade menu, as the frame runs its items: 券商網站 opens the
// service's site; 股票申購 and 客戶基本資料 post the logged-in user's
// encrypted password, which the service's pages open and check against the
// user's session. Another password, or the same request after the logout,
// is refused.
TEST_F(WebTradePaneRunTest, TheTradeMenusBrokerPagesCheckTheLoggedInUsersPassword) {
  CMainFrame* f = ShownFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  CTradePane* sims = panes->FindPaneByTSID("SIMS");
  ASSERT_TRUE(sims);
  TradeLogIn("SIMS");
  m_mgr.OnTradeConnState(2, "SIMS");
  tradeframe::Pump();
  ASSERT_TRUE(panes->ActivateTradePane(sims->GetNumber()));
  // The pages open in the platform's browser (a classes hive of this test's own), which records them headless.
  zephtest::TempDir machine;
  zephtest::ScopedEnv machineDir{"ZEPH_MACHINE_DIR", machine.path()};
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  // The login's password for the handlers, the earlier one back at the end.
  struct Restore {
    CString password = g_UserProfile.UpdateAndGetText4();
    ~Restore() {
      g_UserProfile.UpdateAndGetText4(password);
      CoUninitialize();
    }
  } restore;
  ASSERT_EQ(zwin::RegisterServer("ieframe.dll"), S_OK);
  g_UserProfile.UpdateAndGetText4("demo1234");
  CMenu menu;
  menu.CreateMenu();
  ASSERT_TRUE(panes->BuildTradeMenu(menu));
  auto itemOf = [&](const std::string& text) -> UINT {
    for (int i = 0; i < menu.GetMenuItemCount(); i++) {
      CMenu* sub = menu.GetSubMenu(i);
      for (int j = 0; sub && j < sub->GetMenuItemCount(); j++) {
        CString s;
        sub->GetMenuString(static_cast<UINT>(j), s, MF_BYPOSITION);
        if (std::string(s) == text) return sub->GetMenuItemID(j);
      }
    }
    return 0;
  };
  // What the item's run asked the browser for.
  auto run = [&](const std::string& text, zdisplay::WebRequest& request) {
    const UINT id = itemOf(text);
    if (!id) return false;
    zdisplay::headless::Reset();
    CXTPControlButton button;
    button.SetID(static_cast<int>(id));
    if (!f->OnTradeMenuControl(&button)) return false;
    tradeframe::Pump();
    const auto loads = zdisplay::headless::Recorded().webLoads;
    while (HWND h = FindWindowA("IEFrame", nullptr)) DestroyWindow(h);
    if (loads.size() != 1) return false;
    request = loads.back().request;
    return true;
  };
  const struct {
    const char8_t* item;
    const char* page;
    bool posted;
    const char8_t* answer;
  } kItems[] = {
      {u8"券商網站", "/SIMS/Home.aspx", false, u8"歡迎光臨模擬券商網站"},
      {u8"股票申購", "/SIMS/Purchase.aspx", true, u8"身分已驗證，可辦理股票申購"},
      {u8"客戶基本資料", "/SIMS/Member.aspx", true, u8"交易帳號:"},
  };
  std::vector<zdisplay::WebRequest> posted;
  for (const auto& item : kItems) {
    SCOPED_TRACE(Big5(item.item));
    zdisplay::WebRequest request;
    ASSERT_TRUE(run(Big5(item.item), request));
    ASSERT_EQ(request.uri.rfind("https://127.0.0.1:", 0), 0u) << request.uri;
    EXPECT_NE(request.uri.find(item.page), std::string::npos) << request.uri;
    EXPECT_EQ(!request.body.empty(), item.posted);
    EXPECT_EQ(request.body.find("demo1234"), std::string::npos) << "the password goes encrypted";
    std::string body;
    ASSERT_EQ(Fetch(request, body), 200) << body;
    EXPECT_NE(body.find(Big5(item.answer)), std::string::npos) << body;
    EXPECT_NE(body.find(Big5(u8"本頁資料為模擬資料")), std::string::npos);
    if (item.posted) posted.push_back(request);
  }
  // Another user's password (encrypted the same way) opens nothing.
  g_UserProfile.UpdateAndGetText4("demo5678");
  for (const char8_t* item : {u8"股票申購", u8"客戶基本資料"}) {
    zdisplay::WebRequest request;
    ASSERT_TRUE(run(Big5(item), request));
    std::string body;
    EXPECT_EQ(Fetch(request, body), 403) << Big5(item);
    EXPECT_NE(body.find(Big5(u8"連線驗證失敗")), std::string::npos);
  }
  // The user's own requests again after the logout: no session, no page.
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  ITSRequest* rq = nullptr;
  QUILLP_LOGOUT_INFO out{};
  out.nLoginKind = 9;
  std::strcpy(out.loginId, "demo");
  ASSERT_TRUE(QuillPRequest_Logout(obj, &rq, &out));
  EXPECT_EQ(CallAndRelease(rq), 0);
  obj->Release();
  for (const zdisplay::WebRequest& request : posted) {
    std::string body;
    EXPECT_EQ(Fetch(request, body), 403) << request.uri;
  }
}
}  // namespace

// On the order forms of 模擬證券 and 模擬期貨 the frame's symbol hand-off
// after a picked price keeps that price and side; the futures form takes
// the hand-off of another futures symbol.
TEST_F(WebTradePaneRunTest, TheOrderFormsKeepAPickedPriceThroughTheSymbolHandOff) {
  CMainFrame* f = ShownFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  const struct {
    const char* service;
    const char* symbol;
    int symbolType;
    UINT command;
    char side;
    bool ask;
  } picks[] = {{"SIMS", "2330.TW", 1, 6729, 'B', false}, {"SIMS", "2330.TW", 1, 6730, 'S', true},
               {"SIMF", "TXF202601.TF", 6, 6729, 'B', false}, {"SIMF", "TXF202601.TF", 6, 6730, 'S', true}};
  for (const auto& c : picks) {
    CTradePane* pane = panes->FindPaneByTSID(c.service);
    ASSERT_TRUE(pane && pane->GetKind() == 1) << c.service;
    ASSERT_TRUE(panes->ActivateTradePane(pane->GetNumber()));
    CTradeOrderForm* form = pane->GetTradeBar() ? pane->GetTradeBar()->GetActiveOrderForm() : nullptr;
    ASSERT_TRUE(form) << c.service;
    const double price = c.ask ? Ask(c.symbol, 2) : Bid(c.symbol, 2);
    ASSERT_TRUE(panes->SetOrderSymbol(c.symbolType, 0, c.symbol, price));
    ASSERT_TRUE(f->SendSymbolOrder(c.command, -1)) << c.service << " " << c.command;
    f->PutSymbolToTradePane(c.symbol, 0);
    COrder shown;
    form->BuildOrder(shown);
    EXPECT_EQ(shown.m_strSymbolID, CString(c.symbol)) << c.service;
    EXPECT_EQ(shown.m_cBS, c.side) << c.service << " " << c.command;
    EXPECT_DOUBLE_EQ(shown.m_dPrice, price) << c.service << " " << c.command;
  }
  f->PutSymbolToTradePane("MXF202601.TF", 0);
  COrder shown;
  panes->FindPaneByTSID("SIMF")->GetTradeBar()->GetActiveOrderForm()->BuildOrder(shown);
  EXPECT_EQ(shown.m_strSymbolID, CString("MXF202601.TF")) << "the futures form takes a futures symbol";
}

// The trade login dialog's logo (the proxy's picture of the service) is
// there for every service the image ships, and each is its own.
TEST_F(WebTradePaneRunTest, EveryServicesTradeLoginHasALogoOfItsOwn) {
  std::set<std::string> pictures;
  for (const sim::BrokerService& s : QuillSimBroker()->Setup().services) {
    HBITMAP logo = QuillLoadBitmap(s.id.c_str());
    ASSERT_NE(logo, nullptr) << s.id;
    BITMAP bm{};
    ASSERT_TRUE(::GetObjectA(logo, sizeof bm, &bm)) << s.id;
    std::string bits(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight, '\0');
    EXPECT_GT(::GetBitmapBits(logo, static_cast<LONG>(bits.size()), bits.data()), 0) << s.id;
    EXPECT_TRUE(pictures.insert(bits).second) << s.id << " shows another service's logo";
    ::DeleteObject(logo);
  }
}

// A login raises its own service's start message only: 模擬網路下單 has
// none, though it trades 模擬證券's accounts and 模擬證券 is the active service.
TEST_F(WebTradePaneRunTest, ALoginShowsItsOwnServicesStartMessageOnly) {
  ASSERT_TRUE(ShownFrame());
  TradeLogIn("SIMS");
  TradeLogIn("SIMW");
  ASSERT_TRUE(DealMgr()->SetActService("SIMS"));
  EXPECT_EQ(m_mgr.ShowStartMessage("SIMW"), 0);
  EXPECT_EQ(m_mgr.GetStartMessageDlg(), nullptr);
  EXPECT_EQ(m_mgr.ShowStartMessage("SIMS"), 1);
  ASSERT_NE(m_mgr.GetStartMessageDlg(), nullptr);
  EXPECT_TRUE(m_mgr.GetStartMessageDlg()->IsWindowVisible());
}

namespace {

// A market that lists two spreads of the index futures: one of two listed
// months, and one whose far leg is no contract of the market.
class SpreadHandOffRunTest : public WebTradePaneRunTest {
 protected:
  std::shared_ptr<const sim::Universe> Symbols() const override {
    auto u = std::make_shared<sim::Universe>(*zephtest::InstallUniverse());
    for (const char* far : {"TXF202602", "TXF209912"}) {
      sim::Symbol s = *u->FindSymbol("TXF202601.TF");
      s.code = std::string("TXF202601/") + far;
      s.id = s.code + ".TF";
      s.subType = sim::code::kSubSpread;
      EXPECT_TRUE(u->AddSymbol(s)) << s.id;
    }
    return u;
  }
};

}  // namespace

// The frame's symbol link of a spread hands the futures pane the spread's
// two legs: its form turns to the spread form and shows both. A spread
// with a leg that does not trade hands nothing.
TEST_F(SpreadHandOffRunTest, TheSymbolLinkOfASpreadGivesTheFuturesFormItsTwoLegs) {
  CMainFrame* f = ShownFrame();
  ASSERT_TRUE(f);
  CTradePaneMgr* panes = f->GetTradePaneMgr();
  CTradePane* pane = panes->FindPaneByTSID("SIMF");
  ASSERT_TRUE(pane && pane->GetKind() == 1);
  ASSERT_TRUE(panes->ActivateTradePane(pane->GetNumber()));
  CTradeBar* bar = pane->GetTradeBar();
  ASSERT_TRUE(bar);
  ASSERT_NE(bar->GetTrade(), TRADE_TYPE_SPREAD);

  f->OpenLinkPage("TXF202601/TXF209912.TF", FALSE, 0, 1, 0);
  EXPECT_NE(bar->GetTrade(), TRADE_TYPE_SPREAD) << "a leg without a trading id: nothing handed";

  f->OpenLinkPage("TXF202601/TXF202602.TF", FALSE, 0, 1, 0);
  EXPECT_EQ(bar->GetTrade(), TRADE_TYPE_SPREAD);
  CTradeOrderForm* form = bar->GetActiveOrderForm();
  ASSERT_TRUE(form);
  COrder shown;
  form->BuildOrder(shown);
  EXPECT_EQ(shown.m_strSymbolID, CString("TXF202601.TF"));
  EXPECT_EQ(shown.m_strSymbolID2, CString("TXF202602.TF"));

  // A futures contract after it turns the form back.
  f->OpenLinkPage("MXF202601.TF", FALSE, 0, 1, 0);
  EXPECT_EQ(bar->GetTrade(), TRADE_TYPE_FUTURES);
  bar->GetActiveOrderForm()->BuildOrder(shown);
  EXPECT_EQ(shown.m_strSymbolID, CString("MXF202601.TF"));
}
