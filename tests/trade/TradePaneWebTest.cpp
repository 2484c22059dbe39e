// A service whose trade pane is a web trade window (bar type 1): its pane
// shows the broker's trading site for the logged-in user, and an order
// opens the site's order page.
#include <gtest/gtest.h>

#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../zephTrade/TradeTestSupport.h"
#include "TradePaneFixture.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "TradePane.h"
#include "TradePaneMgr.h"
#include "TradeSvcSettings.h"
#include "StrUtil.h"
#include "Order.h"
#include "OrderUtil.h"
#include "StockMgr2.h"
#include "WebTradeWnd.h"
#include "XTPDockingPaneManager.h"

namespace {

class TradePaneWebTest : public tradetest::TradePaneFixture {
 protected:
  // The futures service trades on the broker's web site of its own.
  std::string BrokerPath() override {
    std::ifstream in(zephtest::InstallPath("Sim/Broker.xml"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string svc = "<Service id=\"SIMF\" ";
    const size_t at = text.find(svc);
    if (at == std::string::npos) return std::string();
    text.insert(at + svc.size(), "tradeBar=\"1\" web=\"http://broker.sim/SIMF/\" ");
    const size_t end = text.find('>', at);
    text.insert(end + 1, "<Config name=\"TradeBar\" value=\"https://broker.sim/SIMF/Trade.aspx\"/>");
    const std::string path = m_dir.file("Broker.xml");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<const char*> Services() const override { return {"SIMF"}; }
  void SetUp() override {
    // The services' settings holders are read again from this test's broker file.
    FreeTradeSvcSettings();
    tradetest::TradePaneFixture::SetUp();
    m_saved = GetWebTradeHooks();
    // The signed query stands in for the login's (its own tests are the report pages').
    GetWebTradeHooks().fnAppendLoginQuery = [](CString& url) {
      if (url.Left(8) != "https://") return FALSE;
      url += "?a=u1&b=pw&c=C1&d=202701030900&e=E1";
      return TRUE;
    };
    GetWebTradeHooks().fnLoginConnected = [this] { return m_bLoggedIn; };
  }
  void TearDown() override {
    GetWebTradeHooks() = m_saved;
    tradetest::TradePaneFixture::TearDown();
    FreeTradeSvcSettings();
  }
  std::string LastLoad() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    return loads.empty() ? std::string() : loads.back().request.uri;
  }
  // The start page: the service's "Logout" address, else the fixed text.
  void ExpectStartPage(CWebTradeWnd* wnd) {
    CString start;
    if (GetTradeSvcSettings("SIMF")->GetActionSetting(5, start) && !start.IsEmpty())
      EXPECT_EQ(LastLoad(), std::string(start));
    else
      EXPECT_EQ(std::string(wnd->GetView().GetHTML()), std::string(CStrUtil::LoadResourceString(47431)));
  }
  WebTradeHooks m_saved;
  BOOL m_bLoggedIn = TRUE;
};

TEST_F(TradePaneWebTest, AWebServicesPaneShowsTheSiteForTheLoggedInUser) {
  EXPECT_EQ(DealMgr()->GetTradeBarType("SIMS"), 0);
  EXPECT_EQ(DealMgr()->GetTradeBarType("SIMF"), 1);
  CTradePane* stock = m_panes.FindTradePane(CTradePaneMgr::kFirstPane);
  CTradePane* web = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(stock->GetPaneKind(), 1);
  EXPECT_EQ(web->GetPaneKind(), 3);
  EXPECT_EQ(web->GetWebTradeWnd(), nullptr) << "made when first shown";

  zdisplay::headless::Reset();
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CWebTradeWnd* wnd = web->GetWebTradeWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(web->GetTradeBar(), nullptr);
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_EQ(dock, m_panes.FindPane(CTradePaneMgr::kFirstPane + 1));
  EXPECT_EQ(dock->GetChild(), wnd);
  EXPECT_EQ(wnd->GetDlgCtrlID(), IDC_WEB_TRADE_WND);
  EXPECT_EQ(wnd->GetView().GetDlgCtrlID(), CWebTradeWnd::kViewID);
  EXPECT_EQ(wnd->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN), static_cast<DWORD>(WS_CHILD | WS_CLIPCHILDREN));
  EXPECT_TRUE(wnd->IsWindowVisible());
  EXPECT_EQ(dock->GetMinTrackSize(), CSize(100, 55));
  EXPECT_TRUE(wnd->IsConnected());
  EXPECT_EQ(LastLoad(), "https://broker.sim/SIMF/Trade.aspx?a=u1&b=pw&c=C1&d=202701030900&e=E1")
      << "the trading site with the user's query";

  // The logout shows the start page, the next login the site again.
  zdisplay::headless::Reset();
  m_panes.OnTradeConnState("SIMF", 0, 1);
  EXPECT_FALSE(wnd->IsConnected());
  ExpectStartPage(wnd);
  m_panes.OnTradeConnState("SIMF", 2, 1);
  EXPECT_TRUE(wnd->IsConnected());
  EXPECT_EQ(LastLoad(), "https://broker.sim/SIMF/Trade.aspx?a=u1&b=pw&c=C1&d=202701030900&e=E1");

  // The order-form pane takes the place again; the page hides with its pane.
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane));
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(m_panes.GetActiveDockingPane()->GetChild(), stock->GetTradeBar());
}

// Shown before the service's first login the pane is the start page, and
// the login opens the site (the proxy's object tells "connected" before it).
class TradePaneWebBeforeLoginTest : public TradePaneWebTest {
 protected:
  std::vector<const char*> Services() const override { return {}; }
};

TEST_F(TradePaneWebBeforeLoginTest, TheFirstLoginOpensTheSite) {
  EXPECT_FALSE(DealMgr()->IsTradeLogin("SIMF"));
  zdisplay::headless::Reset();
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CWebTradeWnd* wnd = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1)->GetWebTradeWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->IsConnected());
  ExpectStartPage(wnd);
  EXPECT_EQ(LastLoad().find("Trade.aspx"), std::string::npos) << "no site before the login";
  LogIn("SIMF");
  m_panes.OnTradeConnState("SIMF", 2, 1);
  EXPECT_TRUE(wnd->IsConnected());
  EXPECT_EQ(LastLoad(), "https://broker.sim/SIMF/Trade.aspx?a=u1&b=pw&c=C1&d=202701030900&e=E1");
}

// An order opens the site's order page filled from it, logged with the
// secrets masked; nothing opens while the login is not connected.
TEST_F(TradePaneWebTest, AnOrderOpensTheSitesOrderPage) {
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CTradePane* web = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1);
  COrder order;
  order.m_strTSID = "SIMF";
  order.m_nDealKind = 1;
  const struct {
    const char* symbol;
    char side;
    double price;
    const char* query;
  } cases[] = {{"TXFA7.TF", 'B', 18000, "&f=TXFA7&g=B&h=0&i=18000.00"},
               {"MXF", 'S', 17999.456, "&f=MXF&g=S&h=0&i=17999.46"},
               {"2330.TW", 'N', 0.5, "&f=2330&g=S&h=0&i=0.50"}};
  const std::string base = "https://broker.sim/SIMF/Trade.aspx?a=u1&b=pw&c=C1&d=202701030900&e=E1";
  for (const auto& c : cases) {
    order.m_strSymbolID = c.symbol;
    order.m_cBS = c.side;
    order.m_dPrice = c.price;
    zdisplay::headless::Reset();
    zephtest::LogCapture log;
    EXPECT_TRUE(m_panes.SendOrderToTradePane(7126, &order, 0)) << c.symbol;
    EXPECT_EQ(LastLoad(), base + c.query);
    EXPECT_EQ(log.Count("WebTrade: https://broker.sim/SIMF/Trade.aspx?a=u1&b=***&c=***&d=202701030900&e=***&f="), 1)
        << log.Text();
    EXPECT_EQ(log.Text().find("pw"), std::string::npos) << "no secret in the log";
  }
  EXPECT_FALSE(web->PutWebOrder(nullptr));
  m_bLoggedIn = FALSE;
  zdisplay::headless::Reset();
  EXPECT_FALSE(m_panes.SendOrderToTradePane(7126, &order, 0));
  EXPECT_TRUE(zdisplay::headless::Recorded().webLoads.empty());
}

// A price picked in a quote window reaches the site's order page (the web
// pane has no form of its own to build the order from); the page's symbol
// link that follows hands the same symbol on without a price and leaves the
// page be, while another symbol's takes the market price for its side.
TEST_F(TradePaneWebTest, APickedPriceOpensTheOrderPageAtItAndTheSymbolLinkKeepsIt) {
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  const std::string base = "https://broker.sim/SIMF/Trade.aspx?a=u1&b=pw&c=C1&d=202701030900&e=E1";
  const struct {
    UINT command;
    double price;
    const char* query;
  } picks[] = {{6729, 20000, "&f=TXF202601&g=B&h=0&i=20000.00"}, {6730, 20001.5, "&f=TXF202601&g=S&h=0&i=20001.50"}};
  for (const auto& c : picks) {
    zdisplay::headless::Reset();
    ASSERT_TRUE(m_panes.SetOrderSymbol(6, 0, "TXF202601.TF", c.price));
    EXPECT_TRUE(m_panes.SendOrderToTradePane(c.command, nullptr, -1)) << c.command;
    EXPECT_EQ(LastLoad(), base + c.query) << c.command;
  }
  // The symbol hand-off (as the frame's PutSymbolToTradePane builds it).
  auto handOff = [&](const char* symbol) {
    COrder order;
    order.m_strSymbolID = symbol;
    order.m_nFlag = 1;
    zdisplay::headless::Reset();
    return m_panes.SendOrderToTradePane(7126, &order, 0);
  };
  EXPECT_TRUE(handOff("TXF202601.TF"));
  EXPECT_TRUE(zdisplay::headless::Recorded().webLoads.empty()) << LastLoad();
  std::unique_ptr<CStockKey> key(StockMgr()->GetNewStockKey("MXF202601.TF"));
  ASSERT_NE(key, nullptr);
  const double fit = COrderUtil::GetFitPrice(key.get(), 'B');
  ASSERT_GT(fit, 0) << "the market quotes it";
  CString price;
  price.Format("%.2f", fit);
  EXPECT_TRUE(handOff("MXF202601.TF"));
  EXPECT_EQ(LastLoad(), base + "&f=MXF202601&g=B&h=0&i=" + std::string(price));
  // After the site itself the same symbol opens its order page again.
  m_panes.OnTradeConnState("SIMF", 0, 1);
  m_panes.OnTradeConnState("SIMF", 2, 1);
  EXPECT_TRUE(handOff("MXF202601.TF"));
  EXPECT_NE(LastLoad().find("&f=MXF202601&g=B"), std::string::npos) << LastLoad();
}

// Header lines given once go with later navigations, never to a host that
// may not carry them.
TEST_F(TradePaneWebTest, TheViewsHeaderLinesGoOnlyToTheBrokersAddresses) {
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CHtmlMessageWnd& view = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1)->GetWebTradeWnd()->GetView();
  zephtest::LogCapture log;
  zdisplay::headless::Reset();
  EXPECT_TRUE(view.Navigate("https://evil.test/a", "Cookie: s=1"));
  EXPECT_TRUE(view.Navigate("https://evil.test/b"));
  EXPECT_EQ(view.GetHeaders(), "Cookie: s=1");
  const auto loads = zdisplay::headless::Recorded().webLoads;
  ASSERT_EQ(loads.size(), 2u);
  for (const auto& l : loads) EXPECT_TRUE(l.request.headers.empty()) << l.request.uri;
  EXPECT_EQ(log.Count("opened without the header lines"), 2);
  EXPECT_EQ(log.Text().find("s=1"), std::string::npos) << "no header value in the log";
  EXPECT_FALSE(view.Navigate("ftp://broker.sim/"));
}

}  // namespace
