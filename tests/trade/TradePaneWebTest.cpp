// A service whose trade pane is a web trade window (bar type 1): its pane
// shows the service's page while it is logged in, and the terminal's orders
// reach no page.
#include <gtest/gtest.h>

#include <zdisplay/HeadlessDesktop.h>
#include <zwin/HtmlView.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../zephTrade/TradeTestSupport.h"
#include "TradePaneFixture.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "TradePane.h"
#include "TradePaneMgr.h"
#include "WebTradeWnd.h"
#include "XTPDockingPaneManager.h"

namespace {

class TradePaneWebTest : public tradetest::TradePaneFixture {
 protected:
  // The futures service trades on a web page of its own.
  std::string BrokerPath() override {
    std::ifstream in(zephtest::InstallPath("Sim/Broker.xml"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string svc = "<Service id=\"SIMF\" ";
    const size_t at = text.find(svc);
    if (at == std::string::npos) return std::string();
    text.insert(at + svc.size(), "tradeBar=\"1\" web=\"http://broker.sim/SIMF/\" ");
    const std::string path = m_dir.file("Broker.xml");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::vector<const char*> Services() const override { return {"SIMF"}; }
  std::string LastLoad() {
    const auto loads = zdisplay::headless::Recorded().webLoads;
    return loads.empty() ? std::string() : loads.back().request.uri;
  }

};

TEST_F(TradePaneWebTest, AWebServicesPaneShowsItsPageWhileLoggedIn) {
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
  EXPECT_EQ(wnd->GetStyle() & (WS_CHILD | WS_CLIPCHILDREN), static_cast<DWORD>(WS_CHILD | WS_CLIPCHILDREN));
  EXPECT_TRUE(wnd->IsWindowVisible());
  EXPECT_EQ(dock->GetMinTrackSize(), CSize(100, 55));
  EXPECT_TRUE(wnd->IsConnected());
  EXPECT_EQ(LastLoad(), "http://broker.sim/SIMF/") << "the service's page, logged in";

  // The logout takes the page, the next login brings it back.
  m_panes.OnTradeConnState("SIMF", 0, 1);
  EXPECT_FALSE(wnd->IsConnected());
  EXPECT_EQ(zwin::HtmlViewText(wnd->GetView().GetViewWnd()), "<html><body></body></html>");
  zdisplay::headless::Reset();
  m_panes.OnTradeConnState("SIMF", 2, 1);
  EXPECT_TRUE(wnd->IsConnected());
  EXPECT_EQ(LastLoad(), "http://broker.sim/SIMF/");

  // The order-form pane takes the place again; the page hides with its pane.
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane));
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(m_panes.GetActiveDockingPane()->GetChild(), stock->GetTradeBar());
}

TEST_F(TradePaneWebTest, AnOrderForTheWebPaneReachesNoPageAndSaysSoOnce) {
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CTradePane* web = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1);
  COrder order;
  order.m_strTSID = "SIMF";
  order.m_strSymbolID = "TXFA7.TF";
  order.m_nDealKind = 1;
  zephtest::LogCapture log;
  EXPECT_FALSE(web->PutWebOrder(nullptr));
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(m_panes.SendOrderToTradePane(7126, &order, 0)) << "not taken is no success";
  EXPECT_EQ(log.Count("takes no order from the terminal"), 1);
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
