// The trade panes over the simulated broker: the active service's pane shows
// its order bar in docking pane 6600 (the futures service its futures form),
// and the trade actions -1 and -13 send through the trading library, an
// order the service takes none of now stopping the whole array.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "TradePaneFixture.h"
#include "DialogDriver.h"
#include "LogCapture.h"
#include "RegionLibrary.h"
#include "TradeOrderForm.h"
#include "TradePaneMgr.h"
#include "TradePane.h"
#include "ReportPaneHosts.h"
#include "XTPDockingPaneManager.h"

// A bar layout of a service's own, named by its trade layout.
class TestBarLayout : public CTradeBarLayout {
  DECLARE_DYNCREATE(TestBarLayout)
};
IMPLEMENT_DYNCREATE(TestBarLayout, CTradeBarLayout)

namespace {

class TradePaneSendTest : public tradetest::TradePaneFixture {
 protected:
  std::vector<const char*> Services() const override { return {"SIMS", "SIMF"}; }
  COrder* Order(char side, double price, int vol) {
    auto* o = new COrder;
    o->m_strTSID = "SIMS";
    o->m_strAccount = "0012345";
    o->m_strSymbolID = "2330.TW";
    o->m_cBS = side;
    o->m_dPrice = price;
    o->m_nVol = vol;
    return o;
  }
  size_t BrokerOrders() { return QuillSimBroker()->Orders("0012345").size(); }

};

TEST_F(TradePaneSendTest, ThePaneShowsTheOrderFormOfItsService) {
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  ASSERT_NE(dock, nullptr);
  CTradeBar* stock = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(dock->GetChild(), stock);
  ASSERT_NE(stock->GetActiveOrderForm(), nullptr);
  EXPECT_EQ(stock->GetActiveOrderForm()->GetDealKind(), 0);
  EXPECT_GT(stock->GetActiveOrderForm()->GetAccountCount(), 0) << "the login's accounts are listed";
  EXPECT_EQ(stock->GetOwner(), &m_frame) << "its orders go to the frame";

  // The futures service's own docking pane (6601) takes the place, with its futures form.
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  CTradeBar* fut = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1)->GetTradeBar();
  ASSERT_NE(fut, nullptr);
  CXTPDockingPane* futDock = m_panes.GetActiveDockingPane();
  ASSERT_EQ(futDock, m_panes.FindPane(CTradePaneMgr::kFirstPane + 1));
  EXPECT_EQ(futDock->GetChild(), fut);
  EXPECT_TRUE(futDock->IsShown());
  EXPECT_TRUE(dock->IsClosed());
  EXPECT_EQ(dock->GetChild(), stock) << "each pane keeps its own form";
  EXPECT_FALSE(stock->IsWindowVisible());
  ASSERT_NE(fut->GetActiveOrderForm(), nullptr);
  EXPECT_EQ(fut->GetActiveOrderForm()->GetDealKind(), 1);
  EXPECT_GT(fut->GetActiveOrderForm()->GetAccountCount(), 0);
}

// A login opens the bar on its main account's form: securities for SIMS,
// futures for SIMF (a futures account cannot trade on the securities form).
TEST_F(TradePaneSendTest, ALoginOpensTheFormOfTheMainAccount) {
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  const struct {
    int pane;
    LPCSTR tsid;
    int expected;
  } cases[] = {{CTradePaneMgr::kFirstPane, "SIMS", TRADEBAR_STOCK}, {CTradePaneMgr::kFirstPane + 1, "SIMF", TRADEBAR_FUTURES}};
  for (const auto& c : cases) {
    CTradeBar* bar = m_panes.FindTradePane(c.pane)->GetTradeBar();
    ASSERT_NE(bar, nullptr) << c.tsid;
    ASSERT_TRUE(bar->ChangeTrade(TRADEBAR_OPTIONS, FALSE));
    m_panes.OnTradeConnState(c.tsid, 2, 0);
    EXPECT_EQ(bar->GetTrade(), TRADEBAR_OPTIONS) << c.tsid << ": no new login, the user's form stays";
    m_panes.OnTradeConnState(c.tsid, 0, 0);
    m_panes.OnTradeConnState(c.tsid, 2, 0);
    EXPECT_EQ(bar->GetTrade(), c.expected) << c.tsid;
  }
}

// The service's home layout is its trade document 508, once, and the
// document the service opens on.
TEST_F(TradePaneSendTest, TheHomeLayoutIsTheServicesDocument508) {
  for (LPCSTR tsid : {"SIMS", "SIMF"}) {
    if (std::strcmp(tsid, "SIMF") == 0) {
      ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
    }
    CTradeLayout* layout = m_panes.GetTradeLayout(tsid);
    ASSERT_NE(layout, nullptr) << tsid;
    EXPECT_TRUE(m_panes.ApplyHomeLayout(tsid)) << "a second time replaces it again";
    layout->SetLoading(TRUE);
    std::unique_ptr<CXTPPropExchangeEnumerator> groups(layout->GetEnumerator("GroupDoc"));
    int homes = 0;
    CString caption, view0;
    for (POSITION pos = groups->GetPosition(); pos;) {
      std::unique_ptr<CXTPPropExchangeXMLNode> g(groups->GetNext(pos));
      g->SetCompactMode(TRUE);
      int id = 0;
      PX_Int(g.get(), "ID", id, 0);
      if (id != 508) continue;
      homes++;
      PX_String(g.get(), "Description", caption, "");
      std::unique_ptr<CXTPPropExchangeXMLNode> v(g->GetSection("View-0"));
      v->SetCompactMode(TRUE);
      PX_String(v.get(), "Class", view0, "");
    }
    EXPECT_EQ(homes, 1) << tsid << ": in place of the layout's own";
    EXPECT_EQ(caption, "首頁") << tsid;
    EXPECT_EQ(view0, std::strcmp(tsid, "SIMS") == 0 ? "CViewWendStockHolding" : "CViewWendFutOptQueryEquity") << tsid;
    EXPECT_EQ(m_panes.GetInitDoc(tsid), 508) << tsid;
  }
  EXPECT_FALSE(m_panes.ApplyHomeLayout(""));
  EXPECT_FALSE(m_panes.ApplyHomeLayout("NOSUCH"));
}

// The external trade program's notices: without a program of the service
// they go to the frame; -4 tells the form's kinds, a send the first order.
TEST_F(TradePaneSendTest, TheTradeProgramHearsOfTheFormAndOfEachSend) {
  std::vector<std::string> told;
  m_panes.onTradeExeText = [&](LPCSTR notice) { told.push_back(notice); };
  CTradeBar* bar = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(m_panes.FindPaneByTradeBar(bar), m_panes.FindTradePane(CTradePaneMgr::kFirstPane));
  EXPECT_EQ(m_panes.OnTradeAction(-4, reinterpret_cast<LPARAM>(bar)), 1);
  EXPECT_EQ(m_panes.OnTradeAction(-4, 0), 0) << "no bar, no pane";
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(m_panes.OnTradeAction(-1, reinterpret_cast<LPARAM>(Order('B', Level("2330.TW", true, 0), 1000))), 1);
  }
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "F:SIMS:0:0");
  EXPECT_EQ(told[1], "Q:SIMS:0:0:0012345:" + std::to_string(ORDER_STATE_OK));
  // A refused send tells nothing.
  m_market->GetClock().SetStepped(tradetest::Tw(tradetest::kDay, 140000));
  m_market->Step();
  {
    dlgtest::Driver d({});  // the refusal's message, if one shows, goes away
    EXPECT_EQ(m_panes.OnTradeAction(-1, reinterpret_cast<LPARAM>(Order('B', Level("2330.TW", true, 0), 1000))), 0);
  }
  EXPECT_EQ(told.size(), 2u);
  EXPECT_TRUE(m_panes.NotifyMessage(m_panes.FindTradePane(CTradePaneMgr::kFirstPane), "hello"));
  EXPECT_EQ(told.back(), "M:SIMS:hello");
  m_panes.onTradeExeText = nullptr;
  EXPECT_FALSE(m_panes.NotifyTradeExe(m_panes.FindTradePane(CTradePaneMgr::kFirstPane), "M", "x")) << "nobody to tell";
  EXPECT_FALSE(m_panes.NotifyTradeExe(nullptr, "M", "x"));
}

TEST_F(TradePaneSendTest, TradeActionsSendThroughTheLibrary) {
  const double ask = Level("2330.TW", true, 0);
  // -1: one heap order, the manager frees it.
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(m_panes.OnTradeAction(-1, reinterpret_cast<LPARAM>(Order('B', ask, 1000))), 1);
    EXPECT_FALSE(d.TimedOut());
  }
  EXPECT_EQ(BrokerOrders(), 1u);
  EXPECT_EQ(m_panes.OnTradeAction(-1, 0), 0);

  // -13: the sender's array; the answers come back into its orders.
  std::unique_ptr<COrder> a(Order('B', ask, 1000)), b(Order('B', ask, 2000));
  CPtrArray orders;
  orders.Add(a.get());
  orders.Add(b.get());
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_EQ(m_panes.OnTradeAction(-13, reinterpret_cast<LPARAM>(&orders)), 1);
  }
  EXPECT_EQ(BrokerOrders(), 3u);
  EXPECT_FALSE(a->m_strOrderNo.IsEmpty());
  EXPECT_EQ(a->m_nState, ORDER_STATE_OK);

  // After the close the service takes none: the array stops, nothing is asked or sent.
  m_market->GetClock().SetStepped(tradetest::Tw(tradetest::kDay, 140000));
  m_market->Step();
  zephtest::LogCapture log;
  std::unique_ptr<COrder> c(Order('B', ask, 1000));
  CPtrArray late;
  late.Add(c.get());
  late.Add(b.get());
  dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
  EXPECT_EQ(m_panes.OnTradeAction(-13, reinterpret_cast<LPARAM>(&late)), 0);
  EXPECT_EQ(d.Ran(), 0u);
  EXPECT_EQ(BrokerOrders(), 3u);
  CString stop;
  ASSERT_TRUE(stop.LoadString(37021));
  EXPECT_GE(log.Count((LPCSTR)stop), 1);
  EXPECT_GE(log.Count("CHECK_STOP"), 1);
}

// Pane 6703 shows the current service's report dialog (template 337); a
// switch shows the next service's and hides the one before.
TEST_F(TradePaneSendTest, TheReportPaneShowsTheCurrentServicesReportDialog) {
  CXTPDockingPane* report = m_panes.GetTradeReportPane();
  ASSERT_NE(report, nullptr);
  CTradeReportPane* stock = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetReportDialog();
  CTradeReportPane* fut = m_panes.FindTradePane(CTradePaneMgr::kFirstPane + 1)->GetReportDialog();
  ASSERT_NE(stock, nullptr) << "bar type 0 comes with a report dialog";
  ASSERT_NE(fut, nullptr);
  ASSERT_TRUE(stock->GetSafeHwnd());
  EXPECT_EQ(report->GetChild(), stock);
  EXPECT_EQ(stock->GetDlgCtrlID(), IDD_TRADE_REPORT_PANE);

  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane + 1));
  ASSERT_TRUE(fut->GetSafeHwnd());
  EXPECT_EQ(report->GetChild(), fut);
  EXPECT_FALSE(stock->IsWindowVisible());
  ASSERT_TRUE(m_panes.ActivateTradePane(CTradePaneMgr::kFirstPane));
  EXPECT_EQ(report->GetChild(), stock) << "made once, shown again";
}

// The order pane cannot be sized past what the bar lays its form out in,
// and the pane made by the manager holds the bar. A report pane has no
// content to make, nor has a kind the manager never makes (the web pane's
// window is TradePaneWebTest's).
TEST_F(TradePaneSendTest, TheOrderPaneTracksWithinTheBarsSizes) {
  CXTPDockingPane* dock = m_panes.GetActiveDockingPane();
  CTradeBar* bar = m_panes.FindTradePane(CTradePaneMgr::kFirstPane)->GetTradeBar();
  ASSERT_NE(dock, nullptr);
  ASSERT_NE(bar, nullptr);
  CSize mn, mx;
  bar->GetMinMaxSize(mn, mx);
  EXPECT_EQ(dock->GetMinTrackSize(), mn);
  EXPECT_EQ(dock->GetMaxTrackSize(), mx);
  EXPECT_NE(dock->GetMinTrackSize(), CSize(0, 0));

  const struct {
    int kind;
    BOOL made;
  } kinds[] = {{2, TRUE}, {4, FALSE}};
  for (const auto& k : kinds) {
    CTradePane pane(1, k.kind, "SIMS", "x");
    EXPECT_EQ(pane.CreatePaneContent(dock, &m_frame, nullptr), k.made) << k.kind;
    EXPECT_EQ(pane.GetTradeBar(), nullptr) << k.kind;
    EXPECT_EQ(dock->GetChild(), bar) << k.kind << ": nothing attached";
  }
}

// A layout's bar handler is made only from a bar layout class, only for a
// bar without one, and the layout's markets go with it; the manager keeps
// the layout in place of the service's earlier one.
TEST_F(TradePaneSendTest, ABarTakesTheHandlerItsLayoutNames) {
  auto layoutOf = [](LPCSTR cls) {
    auto l = std::make_unique<CTradeLayout>(TRUE);
    const std::string xml = std::string("<GroupDocs><SupportTrade>2</SupportTrade><TradeBar ClassBarLayoutHandler=\"") +
                            cls + "\"/></GroupDocs>";
    EXPECT_TRUE(l->LoadFromString(xml.c_str()));
    return l;
  };
  const struct {
    LPCSTR cls;
    BOOL taken;
  } cases[] = {{"TestBarLayout", TRUE}, {"CTradeReportPane", FALSE}, {"NoSuchClass", FALSE}};
  for (const auto& c : cases) {
    CTradePane pane(1, 1, "SIMS", "x");
    ASSERT_TRUE(pane.CreatePaneContent(nullptr, &m_frame, layoutOf(c.cls).get())) << c.cls;
    CTradeBar* bar = pane.GetTradeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetLayoutHandler() != nullptr, c.taken) << c.cls;
    if (c.taken) {
      EXPECT_TRUE(bar->GetLayoutHandler()->IsKindOf(RUNTIME_CLASS(TestBarLayout)));
      EXPECT_EQ(bar->GetSupportTrade(), 2u);
    } else {
      EXPECT_EQ(bar->GetSupportTrade(), QuillGetTSServiceType("SIMS")) << c.cls;
    }
  }

  CTradePane* pane = m_panes.FindTradePane(CTradePaneMgr::kFirstPane);
  ASSERT_NE(m_panes.GetPaneLayout("SIMS"), nullptr) << "made when the pane was";
  auto next = layoutOf("TestBarLayout");
  CTradeLayout* kept = next.get();
  CTradeBarLayout* before = pane->GetTradeBar()->GetLayoutHandler();
  ASSERT_NE(before, nullptr) << "the service's own layout names one";
  EXPECT_FALSE(m_panes.InstallTradeBarLayout(pane, std::move(next), "SIMS")) << "the bar has its handler";
  EXPECT_EQ(m_panes.GetPaneLayout("SIMS"), kept);
  EXPECT_EQ(pane->GetTradeBar()->GetLayoutHandler(), before);
  m_panes.SetPaneLayout("SIMS", nullptr);
  EXPECT_EQ(m_panes.GetPaneLayout("SIMS"), nullptr);
}

// The pane's service name (the pane menu's caption), kind and menu records.
TEST_F(TradePaneSendTest, ThePaneNamesItsServiceAndDropsItsMenuHandlers) {
  const struct {
    LPCSTR tsid;
    bool named;
  } names[] = {{"SIMS", true}, {"", false}, {"NOSUCH", false}};
  for (const auto& n : names) {
    CTradePane pane(1, 1, n.tsid, "x");
    EXPECT_EQ(!pane.GetServiceName().IsEmpty(), n.named) << n.tsid;
  }
  CTradePane* pane = m_panes.FindTradePane(CTradePaneMgr::kFirstPane);
  EXPECT_EQ(pane->GetServiceName(), DealMgr()->GetTradeService("SIMS")->m_strName);
  CMenu menu;
  ASSERT_TRUE(m_panes.BuildTradePaneMenu(menu, "t"));
  CString item;
  menu.GetMenuString(2, item, MF_BYPOSITION);
  EXPECT_EQ(item, pane->GetServiceName()) << "the pane menu names the service";
  EXPECT_NE(item, pane->GetName());
  menu.DestroyMenu();
  pane->SetPaneKind(3);
  EXPECT_EQ(pane->GetPaneKind(), 3);
  pane->SetPaneKind(1);

  CTradeMenuState& menus = pane->GetMenuState();
  menus.handlers[6800] = CTradeMenuHandlerRec{};
  menus.params[5] = "CMD";
  menus.targets[6801] = 1;
  pane->ClearMenuHandlers();
  EXPECT_TRUE(menus.handlers.empty());
  EXPECT_TRUE(menus.params.empty());
  EXPECT_EQ(menus.targets.size(), 1u) << "the document targets stay";
  EXPECT_FALSE(pane->ResetTradeBar(0));
}

// A reset (1) makes the bar's forms anew on its trade type: what was typed
// goes, the login's connection stays.
TEST_F(TradePaneSendTest, AResetMakesTheBarsFormsAnewOnItsTradeType) {
  CTradePane* pane = m_panes.FindTradePane(CTradePaneMgr::kFirstPane);
  CTradeBar* bar = pane->GetTradeBar();
  ASSERT_NE(bar, nullptr);
  const int trade = bar->GetTrade();
  ASSERT_TRUE(bar->GetActiveOrderForm()->SetSymbol("2330"));
  ASSERT_TRUE(bar->GetActiveTradeDlgDealHelper()->IsConnected());
  EXPECT_FALSE(pane->ResetTradeBar(0));
  EXPECT_EQ(bar->GetActiveOrderForm()->GetSymbol(), "2330.TW") << "only 1 resets";
  ASSERT_TRUE(pane->ResetTradeBar(1));
  EXPECT_EQ(bar->GetTrade(), trade);
  ASSERT_NE(bar->GetActiveOrderForm(), nullptr);
  EXPECT_TRUE(bar->GetActiveOrderForm()->GetSymbol().IsEmpty());
  EXPECT_TRUE(bar->GetActiveOrderForm()->IsWindowVisible());
  EXPECT_TRUE(bar->GetActiveTradeDlgDealHelper()->IsConnected());
  EXPECT_EQ(bar->GetActiveTradeDlgDealHelper()->GetTSID(), "SIMS");
}

}  // namespace
