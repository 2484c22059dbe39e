// The order basket of the program's trade tab (證券下單) over the install
// image's simulated broker: the tab's bar hands its order to the basket
// (1335 -2 through the frame), the ticked rows go to the broker in one send,
// the checks stop a send before anything leaves, and basket files come back
// as they were written (reversed, as loading puts each order on top) while a
// damaged file keeps the rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <DealMgr.h>
#include <MainFrame.h>
#include <Order.h>
#include <QuillSim.h>
#include <TradeOrderForm.h>
#include <TradeView.h>
#include <ViewTradeM.h>
#include <sim/Broker.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

class TradeBasketRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEBASKET"; }

  CViewTradeM* OpenBasket(CMainFrame** ppFrame, CZephtView** ppTrade) {
    CMainFrame* f = OpenTradeTab(ppTrade);
    if (!f) return nullptr;
    *ppFrame = f;
    auto* basket = dynamic_cast<CViewTradeM*>((*ppTrade)->GetTabView(0));
    if (!basket) ADD_FAILURE() << "證券下單 is no basket";
    return basket;
  }
  COrder Order(const char* symbol, char side, int vol) {
    COrder o;
    o.m_strTSID = "SIMS";
    o.m_strSymbolID = symbol;
    o.m_cBS = side;
    o.m_dPrice = Bid(symbol, 2);
    o.m_nVol = vol;
    return o;
  }
  size_t BrokerOrders() { return QuillSimBroker()->Orders("0012345").size(); }
};

TEST_F(TradeBasketRunTest, TheBarsOrderBecomesARowAndTheTickedRowsReachTheBroker) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  CViewTradeM* basket = OpenBasket(&f, &trade);
  ASSERT_TRUE(basket);
  CTradeBar* bar = trade->GetTradeBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->GetListMode(), 1) << "the tab's bar collects for the basket shown";

  // The order goes into the bar's form (1375 to a trade view), the form's send into the basket.
  auto* request = new CTradeOrderRequest;
  request->pOrder = new COrder(Order("2330.TW", 'B', 1000));
  f->SendMessage(WM_OPEN_TRADE_QUERY, MAKELONG(0, 0), reinterpret_cast<LPARAM>(request));
  CTradeOrderForm* form = bar->GetActiveOrderForm();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->SendCurrentOrder());
  Pump();
  ASSERT_EQ(basket->GetRowCount(), 1);
  const COrder* row = basket->GetRowOrders()[0];
  EXPECT_EQ(row->m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(row->m_strAccount, CString("0012345")) << "the first securities account";
  EXPECT_EQ(BrokerOrders(), 0u) << "the basket holds it; nothing is sent yet";

  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_TRUE(basket->SendCheckedOrders());
  }
  EXPECT_EQ(BrokerOrders(), 1u);
  EXPECT_EQ(basket->GetRowCount(), 0) << "a sent row leaves the basket";
  Pump();
  EXPECT_EQ(trade->GetCurSel(), 1) << "the order query follows the send";

  // Back on the basket the bar collects again; on the query view it sends.
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 0);
  Pump();
  EXPECT_EQ(bar->GetListMode(), 1);
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 1);
  Pump();
  EXPECT_EQ(bar->GetListMode(), 0);
}

TEST_F(TradeBasketRunTest, AFailedCheckSendsNothingOfTheTickedRows) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  CViewTradeM* basket = OpenBasket(&f, &trade);
  ASSERT_TRUE(basket);
  struct Case {
    const char* name;
    char side;
    int vol;
    double price;
    UINT text;
    const char* key;
  };
  const Case cases[] = {
      {"no side", 'N', 1000, -1, 37453, "CHECK_BS"},
      {"no price", 'B', 1000, 0, 37452, "CHECK_PRICE"},
      {"no volume", 'B', 0, -1, 37465, "CHECK_VOL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basket->ClearRows();
    COrder good = Order("2330.TW", 'B', 1000);
    COrder bad = Order("2317.TW", c.side, c.vol);
    if (c.price >= 0) bad.m_dPrice = c.price;
    good.m_strAccount = bad.m_strAccount = "0012345";
    ASSERT_TRUE(basket->AddOrders({bad, good}));  // the second added is on top
    // The headless display logs the box it does not show.
    zephtest::LogCapture log;
    EXPECT_FALSE(basket->SendCheckedOrders());
    EXPECT_GE(log.Count(static_cast<LPCSTR>(Text(c.text))), 1) << log.Text();
    EXPECT_EQ(log.Count(std::string("CViewTradeM - ") + c.key), 1) << "one check record: " << log.Text();
    EXPECT_EQ(BrokerOrders(), 0u);
    EXPECT_EQ(basket->GetRowCount(), 2) << "the rows stay as they were";
  }
  // Nothing ticked: the selection text.
  basket->TickAll(FALSE);
  zephtest::LogCapture log;
  EXPECT_FALSE(basket->SendCheckedOrders());
  EXPECT_GE(log.Count(static_cast<LPCSTR>(Text(37462))), 1) << log.Text();
  EXPECT_EQ(log.Count("CViewTradeM - CHECK_SEL"), 1) << log.Text();
  EXPECT_EQ(BrokerOrders(), 0u);
}

TEST_F(TradeBasketRunTest, ABasketFileComesBackReversedAndADamagedOneKeepsTheRows) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  CViewTradeM* basket = OpenBasket(&f, &trade);
  ASSERT_TRUE(basket);
  COrder a = Order("2330.TW", 'B', 1000), b = Order("2317.TW", 'S', 2000), c = Order("2454.TW", 'B', 3000);
  ASSERT_TRUE(basket->AddOrders({c, b, a}));  // rows A, B, C
  const std::string path = std::string(m_dir.path()) + "/basket.xml";
  CString error;
  ASSERT_TRUE(basket->SaveBasketFile(path.c_str(), error)) << static_cast<LPCSTR>(error);
  // A foreign account's order in the file is dropped.
  basket->ClearRows();
  ASSERT_TRUE(basket->LoadBasketFile(path.c_str(), error)) << static_cast<LPCSTR>(error);
  std::vector<COrder*> rows = basket->GetRowOrders();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->m_strSymbolID, CString("2454.TW"));
  EXPECT_EQ(rows[1]->m_strSymbolID, CString("2317.TW"));
  EXPECT_EQ(rows[2]->m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(rows[1]->m_nVol, 2000);
  EXPECT_EQ(rows[1]->m_cBS, 'S');

  const std::string damaged = std::string(m_dir.path()) + "/damaged.xml";
  std::ofstream(damaged) << "<FinloOrdersFile><Orders><Order";
  EXPECT_FALSE(basket->LoadBasketFile(damaged.c_str(), error));
  EXPECT_NE(std::string(static_cast<LPCSTR>(error)).find("damaged.xml"), std::string::npos) << static_cast<LPCSTR>(error);
  EXPECT_EQ(basket->GetRowCount(), 3) << "a file that does not parse changes nothing";

  EXPECT_FALSE(basket->SaveBasketFile((std::string(m_dir.path()) + "/no/such/folder/x.xml").c_str(), error));
  EXPECT_FALSE(error.IsEmpty()) << "a failed save is told";
}

}  // namespace
