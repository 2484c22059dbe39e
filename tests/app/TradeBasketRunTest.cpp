// The order basket of the program's trade tab (證券下單) over the install
// image's simulated broker: the tab's bar hands its order to the basket
// (1335 -2 through the frame), the ticked rows go to the broker in one send,
// the checks stop a send before anything leaves, and basket files come back
// as they were written (reversed, as loading puts each order on top) while a
// damaged file keeps the rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <DealMgr.h>
#include <MainFrame.h>
#include <Order.h>
#include <QuillSim.h>
#include <TradeOrderForm.h>
#include <TradeView.h>
#include <ViewBasketKinds.h>
#include <ViewHoldingSell.h>
#include <ZephtRecItemButton.h>
#include <ZephtRecItemCombo.h>
#include <ViewTradeM.h>
#include <TradeMenus.h>
#include <TradeViewMenus.h>
#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPControls.h>
#include <XTPToolBar.h>
#include <XTPPropExchange.h>
#include <sim/Broker.h>

#include "DialogDriver.h"
#include "MessagePump.h"
#include "LogCapture.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

// Expected wording is taken from the string table by id, so the log and caption checks follow the
// resources rather than a copy of the text. An id that is not in the table gives an empty string,
// as the result of LoadString is not looked at.
CString Text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

// Shared ground for the windowed tests below and for the day-trade suite derived from it. The
// helpers build on the base fixture's simulated market, login and temporary folder; the account
// they count on is 0012345.
class TradeBasketRunTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEBASKET"; }

  // Null means the tab did not open or its first view is of another class. In the first case
  // *ppFrame is left as the caller set it, in the second it is filled and a failure is recorded,
  // so callers start from null pointers and assert on the return value.
  CViewTradeM* OpenBasket(CMainFrame** ppFrame, CZephtView** ppTrade) {
    CMainFrame* f = OpenTradeTab(ppTrade);
    if (!f) return nullptr;
    *ppFrame = f;
    auto* basket = dynamic_cast<CViewTradeM*>((*ppTrade)->GetTabView(0));
    if (!basket) ADD_FAILURE() << "證券下單 is no basket";
    return basket;
  }
  // A limit order priced from the simulated book, at bid level 2; the tests that need a fill at
  // once use level 0 instead. The account is not set here: a test that cares which account an
  // order carries sets it itself.
  COrder Order(const char* symbol, char side, int vol) {
    COrder o;
    o.m_strTSID = "SIMS";
    o.m_strSymbolID = symbol;
    o.m_cBS = side;
    o.m_dPrice = Bid(symbol, 2);
    o.m_nVol = vol;
    return o;
  }
  // Filled orders stay in this list, so the number grows with each order the broker accepted. The
  // tests compare it with fixed numbers such as 0 and 1 and so count on a broker that starts
  // empty.
  size_t BrokerOrders() { return QuillSimBroker()->Orders("0012345").size(); }
  // Ticks a row of a holding-sell view and sends the ticked rows, the confirmation taken.
  static void TickAndSend(CViewBromStockHoldingSell* view, CStockTradeRec* row) {
    // Item 0 is the tick cell. SetChecked does not go through the grid's notices; SendTicked reads
    // the state when it collects the rows.
    row->GetItem(0)->SetChecked(TRUE);
    {
      // The driver has to exist before the send, since the confirmation is modal and SendTicked
      // does not return until it is answered. The inner block ends the driver before the messages
      // are pumped.
      dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
      view->SendTicked();
    }
    Pump();
  }
};

// Follows one order the whole way: request to the frame, the bar's form, a basket row, the
// confirmed send, the broker. It then checks that the bar's list mode changes with the tab shown:
// 1 while it collects for the basket, 0 while it sends by itself.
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
  // Both the request and its order are heap objects handed over by pointer in the message's
  // LPARAM. The test does not touch or free them afterwards.
  request->pOrder = new COrder(Order("2330.TW", 'B', 1000));
  f->SendMessage(WM_OPEN_TRADE_QUERY, MAKELONG(0, 0), reinterpret_cast<LPARAM>(request));
  CTradeOrderForm* form = bar->GetActiveOrderForm();
  ASSERT_TRUE(form);
  // With the bar in list mode 1 the form's send ends in the basket and not at the broker. The
  // order travels by message, so the queue is pumped before the rows are counted.
  ASSERT_TRUE(form->SendCurrentOrder());
  Pump();
  ASSERT_EQ(basket->GetRowCount(), 1);
  const COrder* row = basket->GetRowOrders()[0];
  EXPECT_EQ(row->m_strSymbolID, CString("2330.TW"));
  EXPECT_EQ(row->m_strAccount, CString("0012345")) << "the first securities account";
  EXPECT_EQ(BrokerOrders(), 0u) << "the basket holds it; nothing is sent yet";

  {
    // A second press while the library asks sends nothing of its own.
    int second = -1;
    // The handler runs inside the outer call's modal confirmation, which makes the inner
    // SendCheckedOrders a true re-entry. Starting from -1, a final 0 proves two things: the dialog
    // did come up, and the nested call returned false.
    dlgtest::Driver d({[&](HWND h) {
      second = basket->SendCheckedOrders();
      dlgtest::Ok(h);
    }});
    EXPECT_TRUE(basket->SendCheckedOrders());
    EXPECT_EQ(second, 0);
  }
  EXPECT_EQ(BrokerOrders(), 1u);
  EXPECT_EQ(basket->GetRowCount(), 0) << "a sent row leaves the basket";
  // The query page is opened by a posted message, so the current tab is still the old one until
  // the queue has been pumped.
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

// Each case puts one bad row beside a good one and expects nothing at the broker. This fixes the
// rule that the checks cover the ticked rows before the first order goes out, so a basket is not
// sent in part because of a row that fails here.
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
  // A price of -1 means "keep the bid that Order() filled in"; 0 is a real value under test. That
  // is why the override below asks for c.price >= 0 and not for a nonzero price.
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
    // Both rows get the account by hand, so that a missing account cannot be what stops the send.
    good.m_strAccount = bad.m_strAccount = "0012345";
    // The good row ends up as row 0 and the bad one as row 1. Code that checked and sent row by
    // row would already have sent the good one when it reached the bad one, and the broker count
    // below would show it.
    ASSERT_TRUE(basket->AddOrders({bad, good}));  // the second added is on top
    // The headless display logs the box it does not show.
    zephtest::LogCapture log;
    // The capture starts after the rows were added and is new in each round, so the counts below
    // belong to this send alone.
    EXPECT_FALSE(basket->SendCheckedOrders());
    EXPECT_GE(log.Count(static_cast<LPCSTR>(Text(c.text))), 1) << log.Text();
    // The check's record has to appear exactly once, while the user's text above may be logged
    // more than once.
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

// The bar's order is checked before the basket takes it: a symbol that
// trades nowhere, or a bad order, is put to the user with 37464 (the headless
// display answers no box, so it is not taken).
TEST_F(TradeBasketRunTest, ABarOrderThatFailsItsCheckAsksBeforeTheBasketTakesIt) {
  // Sends the bar's message straight to the view, so the check seen here is the basket's own. Only
  // the first case gets through; in the others the unanswered question counts as a refusal and the
  // row count stays 0.
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  CViewTradeM* basket = OpenBasket(&f, &trade);
  ASSERT_TRUE(basket);
  struct Case {
    const char* name;
    const char* symbol;
    int vol;
    const char* reason;  // the check's text; null: the order passes
  };
  const Case cases[] = {
      {"known symbol", "2330.TW", 1000, nullptr},
      {"unknown symbol", "NOSUCHZZ.TW", 1000, "NOSUCHZZ.TW: 請輸入商品代碼"},
      {"an index trades nowhere", "TSE.TW", 1000, "TSE.TW: 請輸入商品代碼"},
      {"no volume", "2317.TW", 0, "2317.TW: 委託數量錯誤"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    basket->ClearRows();
    auto* order = new COrder;  // the poster's heap copy, freed by the view
    order->m_strTSID = "SIMS";
    order->m_strSymbolID = c.symbol;
    order->m_cBS = 'B';
    // A symbol outside the simulated universe has no book to read a bid from. The fixed 500 gives
    // it a valid price, so the check fails on the symbol and not on the price.
    order->m_dPrice = m_market->GetUniverse().FindSymbol(c.symbol) ? Bid(c.symbol, 2) : 500;
    order->m_nVol = c.vol;
    zephtest::LogCapture log;
    // The message is sent, not posted, so the row count and the log can be read directly after it
    // without pumping.
    basket->SendMessage(WM_TRADE_ACTION_VIEW, static_cast<WPARAM>(-2), reinterpret_cast<LPARAM>(order));
    if (!c.reason) {
      EXPECT_EQ(log.Count(static_cast<LPCSTR>(Text(37464))), 0) << log.Text();
      EXPECT_EQ(basket->GetRowCount(), 1);
      continue;
    }
    // The question is put once, and the reason, which names the symbol, must be in the log too.
    EXPECT_EQ(log.Count(static_cast<LPCSTR>(Text(37464))), 1) << log.Text();
    EXPECT_GE(log.Count(c.reason), 1) << log.Text();
    EXPECT_EQ(basket->GetRowCount(), 0) << "not answered Yes: the basket does not take it";
  }
  EXPECT_EQ(BrokerOrders(), 0u);
}

// Covers the two ways a basket is stored, the XML file and the page's property exchange, and the
// failures of the file. Both ways turn the rows round once, so after one of each the first order
// is on top again.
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
  // The rows were cleared first, so what stands here afterwards can only come from the file.
  ASSERT_TRUE(basket->LoadBasketFile(path.c_str(), error)) << static_cast<LPCSTR>(error);
  std::vector<COrder*> rows = basket->GetRowOrders();
  ASSERT_EQ(rows.size(), 3u);
  // The file holds A, B, C from top to bottom. Loading adds A, then B above it, then C above both,
  // which gives C, B, A: 2454, 2317, 2330.
  EXPECT_EQ(rows[0]->m_strSymbolID, CString("2454.TW"));
  EXPECT_EQ(rows[1]->m_strSymbolID, CString("2317.TW"));
  EXPECT_EQ(rows[2]->m_strSymbolID, CString("2330.TW"));
  // Volume and side are read from the middle row, which keeps its place when three rows are
  // reversed.
  EXPECT_EQ(rows[1]->m_nVol, 2000);
  EXPECT_EQ(rows[1]->m_cBS, 'S');

  const std::string damaged = std::string(m_dir.path()) + "/damaged.xml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the load opens it. The text breaks off inside a tag, so it cannot be parsed.
  std::ofstream(damaged) << "<FinloOrdersFile><Orders><Order";
  EXPECT_FALSE(basket->LoadBasketFile(damaged.c_str(), error));
  // The error text has to name the file, so that the user knows which one could not be read.
  EXPECT_NE(std::string(static_cast<LPCSTR>(error)).find("damaged.xml"), std::string::npos) << static_cast<LPCSTR>(error);
  EXPECT_EQ(basket->GetRowCount(), 3) << "a file that does not parse changes nothing";

  // The folder in the path does not exist, so the file cannot be created.
  EXPECT_FALSE(basket->SaveBasketFile((std::string(m_dir.path()) + "/no/such/folder/x.xml").c_str(), error));
  EXPECT_FALSE(error.IsEmpty()) << "a failed save is told";

  // The page keeps the rows and the keep-orders box.
  basket->SetKeepOrders(TRUE);
  // The first argument is the direction: FALSE writes, TRUE reads. OnBeforeExchange has to succeed
  // before the view exchanges anything, in both directions.
  CXTPPropExchangeXMLNode page(FALSE, NULL, "View-0");
  ASSERT_TRUE(page.OnBeforeExchange());
  basket->DoPropExchange(&page);
  const CString xml = page.GetXML();
  basket->ClearRows();
  // Rows and box are set back to the opposite of what was stored; without this the checks below
  // would pass even if the exchange read nothing.
  basket->SetKeepOrders(FALSE);
  CXTPPropExchangeXMLNode read(TRUE, NULL, "View-0");
  ASSERT_TRUE(read.LoadFromString(static_cast<LPCSTR>(xml))) << static_cast<LPCSTR>(xml);
  ASSERT_TRUE(read.OnBeforeExchange());
  basket->DoPropExchange(&read);
  EXPECT_TRUE(basket->IsKeepOrders());
  // Fetched again because the pointers from the earlier call belong to rows that ClearRows
  // removed. The page stored C, B, A, and reading reverses it to A, B, C.
  rows = basket->GetRowOrders();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->m_strSymbolID, CString("2330.TW")) << "reversed again";
}

TEST_F(TradeBasketRunTest, HoldingSellListsTheHoldingsAsSellRowsAndTheEmergingBasketTakesItsBar) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 3);
  auto* sell = dynamic_cast<CViewBromStockHoldingSell*>(trade->GetTabView(3));
  ASSERT_TRUE(sell) << "持股賣出";
  // The holdings answer comes through the proxy's window: wait for the rows it makes.
  for (int i = 0; i < 5000 && sell->GetSellOrders().empty(); ++i) {
    Pump();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  const std::vector<const COrder*> rows = sell->GetSellOrders();
  ASSERT_FALSE(rows.empty()) << "the demo account holds stocks";
  // A row sells at least one share and no more than is held, whatever mix of lots and odd shares
  // the demo account has.
  for (const COrder* o : rows) {
    EXPECT_EQ(o->m_cBS, 'S');
    EXPECT_GT(o->m_nVol, 0);
    EXPECT_LE(o->m_nVol, o->m_nHoldVol);
  }
  EXPECT_EQ(trade->GetTradeBar()->GetListMode(), 0) << "the bar sends again beside a query view";

  // The command changes the trade tab to another group, so the view is fetched from tab 0 again;
  // the pointers taken from the earlier group are not used after this.
  f->SendMessage(WM_COMMAND, 511);
  Pump();
  auto* emerging = dynamic_cast<CViewTradeMEmerge*>(trade->GetTabView(0));
  ASSERT_TRUE(emerging) << "興櫃下單";
  EXPECT_EQ(trade->GetTradeBar()->GetTrade(), TRADEBAR_EMERGING);
  EXPECT_EQ(trade->GetTradeBar()->GetListMode(), 1);
}

TEST_F(TradeBasketRunTest, ABasketOutsideTheTradeTabSendsWithoutOpeningAQueryPage) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  // A basket created directly on the frame, outside the tabbed trade view. It must send like the
  // other but leave the tab alone, as there is no tab set of its own to show a query page in.
  auto* loose = new CViewTradeM;  // deletes itself with its window
  ASSERT_TRUE(loose->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), f, 0xE950, nullptr));
  // Creating the window does not send this message; normally the framework does so after building
  // the view. The test sends it by hand so that the view sets itself up, its own bar included.
  loose->SendMessage(WM_INITIALUPDATE);
  EXPECT_TRUE(loose->GetOwnBar().GetSafeHwnd()) << "no tab's bar serves it: it has its own";
  ASSERT_TRUE(loose->AddOrders({Order("2330.TW", 'B', 1000)}));
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_TRUE(loose->SendCheckedOrders());
  }
  EXPECT_EQ(BrokerOrders(), 1u);
  MSG m;
  // Looks into the queue without removing anything. There must be no pumping between the send and
  // this line: it would deliver a posted request and leave nothing to find.
  EXPECT_FALSE(PeekMessage(&m, f->m_hWnd, WM_OPEN_TRADE_QUERY, WM_OPEN_TRADE_QUERY, PM_NOREMOVE))
      << "no tabbed trade view to open a query page in";
  loose->DestroyWindow();
}

// Contrasts the broker's basket with the plain one: loading keeps the saved order instead of
// reversing it, and kept rows show what became of them. The last part loads a file from which no
// order may be taken.
TEST_F(TradeBasketRunTest, TheBrokerBasketKeepsItsRowOrderAndShowsEachResult) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  auto* brom = new CViewBromTradeM;  // deletes itself with its window
  ASSERT_TRUE(brom->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 400), f, 0xE951, nullptr));
  brom->SendMessage(WM_INITIALUPDATE);
  COrder a = Order("2330.TW", 'B', 1000), b = Order("2317.TW", 'S', 2000);
  // The second order added goes on top here too, so the two baskets differ in how they load a file
  // and not in how they add rows.
  ASSERT_TRUE(brom->AddOrders({b, a}));  // rows A, B
  EXPECT_TRUE(dynamic_cast<CBromStockTradeRec*>(brom->GetRow(0))) << "the broker's own rows";
  const std::string path = std::string(m_dir.path()) + "/broker.xml";
  CString error;
  ASSERT_TRUE(brom->SaveBasketFile(path.c_str(), error)) << static_cast<LPCSTR>(error);
  brom->ClearRows();
  ASSERT_TRUE(brom->LoadBasketFile(path.c_str(), error)) << static_cast<LPCSTR>(error);
  std::vector<COrder*> rows = brom->GetRowOrders();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->m_strSymbolID, CString("2330.TW")) << "the rows as they were saved";
  EXPECT_EQ(rows[1]->m_strSymbolID, CString("2317.TW"));

  // Keep the rows to read their results: the first is sent, the second sells what is not held.
  brom->SetKeepOrders(TRUE);
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }, [](HWND h) { dlgtest::Ok(h); }});
    brom->SendCheckedOrders();
  }
  // With keep-orders set a sent row stays, unlike in the plain basket's send above, where it left.
  // The result column could not be read otherwise.
  EXPECT_EQ(brom->GetRowCount(), 2);
  // "--" is what the cell shows while there is no result to report.
  EXPECT_NE(brom->GetResultText(0), CString("--")) << "the order number of the one taken";

  // A file of another account's orders only: nothing loads, and the user is told.
  std::ofstream(std::string(m_dir.path()) + "/foreign.xml")
      << "<?xml version=\"1.0\" encoding=\"big5\"?><FinloOrdersFile><Orders>"
         "<Order DealKind=\"0\" Symbol=\"2330.TW\" Account=\"9999999\" BS=\"B\" Vol=\"1000\" Price=\"600\"/>"
         "</Orders></FinloOrdersFile>";
  zephtest::LogCapture log;
  // Loading reports success because the file is well formed; that none of its orders fits the
  // account is told by text 63508. The two rows kept from before are gone as well, so a load
  // replaces the rows even when it brings none.
  ASSERT_TRUE(brom->LoadBasketFile((std::string(m_dir.path()) + "/foreign.xml").c_str(), error));
  EXPECT_EQ(brom->GetRowCount(), 0);
  EXPECT_GE(log.Count(static_cast<LPCSTR>(Text(63508))), 1) << log.Text();
  brom->DestroyWindow();
}

// The editing rules of the basket cells, without a window.
TEST(TradeBasketRulesTest, TradeTypeAndVolumeRules) {
  // The number in the cell stays and its unit changes. 700 odd shares become 700 lots, which is
  // cut to 499 lots, or 499000; 300 become 300 lots, 300000. Back the other way 5000 is 5 lots and
  // becomes 5 shares. Types 0 and 2 both count lots, so 2000 stays 2000.
  struct TT {
    int fromType, fromVol, toType, vol;
  } switches[] = {{1, 700, 0, 499000}, {1, 300, 2, 300000}, {0, 5000, 1, 5}, {2, 3000, 1, 3}, {0, 2000, 2, 2000}};
  for (const TT& t : switches) {
    COrder o;
    o.m_nTradeType = t.fromType;
    o.m_nVol = t.fromVol;
    o.m_nOrderType = 5;
    // 600 is the price the row takes after the change, except for type 2, where it becomes 0. The
    // order type 5 set above survives unless the row turns into odd lots, which resets it to 0.
    CViewTradeM::ApplyTradeTypeChange(o, t.toType, 600);
    EXPECT_EQ(o.m_nVol, t.vol) << t.fromType << "->" << t.toType;
    EXPECT_EQ(o.m_nOrderType, t.toType == 1 ? 0 : 5) << "odd lots trade cash only";
    EXPECT_EQ(o.m_dPrice, t.toType == 2 ? 0 : 600) << "the fixed-price session takes no price";
  }
  // A default order counts lots of 1000: 2.5 would be 2500 shares and is refused with an error
  // code, while 3 becomes 3000. For an odd-lot order the same 3 is three shares.
  COrder o;
  int error = 0;
  EXPECT_FALSE(CViewTradeM::ApplyGridVolume(o, 2.5, error));
  EXPECT_EQ(error, ORDER_CHECK_BAD_LOT);
  EXPECT_TRUE(CViewTradeM::ApplyGridVolume(o, 3, error));
  EXPECT_EQ(o.m_nVol, 3000);
  o.m_nTradeType = 1;
  EXPECT_TRUE(CViewTradeM::ApplyGridVolume(o, 3, error));
  EXPECT_EQ(o.m_nVol, 3) << "odd lots count shares";

  // The emerging market: lots (9) and shares (1).
  COrder e;
  // 500 shares turned into lots give 500000: the cut at 499 lots seen above does not apply here.
  // The way back divides, so 3000 becomes 3.
  e.m_nVol = 500;
  CViewTradeMEmerge::ApplyEmergeTradeType(e, 9);
  EXPECT_EQ(e.m_nVol, 500000);
  e.m_nVol = 3000;
  CViewTradeMEmerge::ApplyEmergeTradeType(e, 1);
  EXPECT_EQ(e.m_nVol, 3);
  // The typed 2 is counted in the unit of the trade type passed in: 2000 under 9, 2 under 1.
  EXPECT_TRUE(CViewTradeMEmerge::ApplyEmergeVolume(e, 2, 9, error));
  EXPECT_EQ(e.m_nVol, 2000);
  EXPECT_TRUE(CViewTradeMEmerge::ApplyEmergeVolume(e, 2, 1, error));
  EXPECT_EQ(e.m_nVol, 2);

  CString f;
  // For field 13 the decimals follow the value: 12.345 needs three and 12.0 none. Field 180 gives
  // 1.5 two decimals.
  GetEmgFieldFormat(f, 12, 0, 13, 12.345);
  EXPECT_EQ(f, CString("%.3f"));
  GetEmgFieldFormat(f, 12, 0, 13, 12.0);
  EXPECT_EQ(f, CString("%.0f"));
  GetEmgFieldFormat(f, 12, 0, 180, 1.5);
  EXPECT_EQ(f, CString("%.2f"));
  // The string still holds the format of the call before, so finding it empty proves that the
  // function clears it rather than leaving it alone.
  GetEmgFieldFormat(f, 1, 602, 13, 1.5);
  EXPECT_TRUE(f.IsEmpty()) << "only emerging stocks";
}

// A holding of an unknown symbol: no quote, so its rows keep a price of 0.
COrder Holding(int nHoldKind, int nDealKind, int nHeld) {
  // Fields not set here keep their defaults, so the side, trade type, order type and volume
  // checked in the rows are the work of the functions under test.
  COrder h;
  h.m_nHoldKind = nHoldKind;
  h.m_nDealKind = nDealKind;
  h.m_nHoldVol = nHeld;
  h.m_strSymbolID = "NOSUCH.TW";
  return h;
}

// A cash holding splits at the lot size: 2500 at 1000 a lot gives 2000 as trade type 0 and 500 as
// type 1, and a part that comes to zero makes no row. A margin holding drops its odd shares and
// sells with order type 5. An emerging holding splits as well, but both parts keep type 9.
TEST(TradeBasketRulesTest, AHoldingBecomesItsSellRows) {
  struct Case {
    const char* name;
    int holdKind, dealKind, held;
    std::vector<std::pair<int, int>> rows;  // (trade type, volume)
    int orderType;
  } cases[] = {
      {"lots and odd shares", 0, 0, 2500, {{0, 2000}, {1, 500}}, 0},
      {"whole lots only", 0, 0, 3000, {{0, 3000}}, 0},
      {"odd shares only", 0, 0, 200, {{1, 200}}, 0},
      {"margin lots", 1, 0, 2500, {{0, 2000}}, 5},
      {"a short position is not sold", 2, 0, 2000, {}, 0},
      {"nothing held", 0, 0, 0, {}, 0},
      {"emerging", 0, 5, 1500, {{9, 1000}, {9, 500}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<COrder> rows = CViewBromStockHoldingSell::BuildSellOrders(Holding(c.holdKind, c.dealKind, c.held), 1000);
    // Stops the test before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].m_cBS, 'S');
      EXPECT_EQ(rows[i].m_nTradeType, c.rows[i].first);
      EXPECT_EQ(rows[i].m_nVol, c.rows[i].second);
      EXPECT_EQ(rows[i].m_nOrderType, c.orderType);
    }
  }
}

// Only a short position of the listed market becomes a buy-back row, of its whole lots.
TEST(TradeBasketRulesTest, AShortPositionBecomesItsBuyBackRow) {
  // The volume is rounded down to whole lots: 2500 becomes 2000, and 500 becomes 0, which makes no
  // row at all.
  struct Case {
    const char* name;
    int holdKind, dealKind, held, vol;  // vol 0: no row
  } cases[] = {
      {"short lots", 2, 0, 3000, 3000}, {"odd shares left out", 2, 0, 2500, 2000}, {"under a lot", 2, 0, 500, 0},
      {"cash holding", 0, 0, 2000, 0},  {"margin holding", 1, 0, 2000, 0},       {"emerging", 2, 5, 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<COrder> rows = CViewWendStockHoldingBuy::BuildCoverOrders(Holding(c.holdKind, c.dealKind, c.held), 1000);
    ASSERT_EQ(rows.size(), c.vol ? 1u : 0u);
    // With no row expected there is nothing to read; rows[0] would be out of range.
    if (!c.vol) continue;
    EXPECT_EQ(rows[0].m_cBS, 'B');
    EXPECT_EQ(rows[0].m_nVol, c.vol);
    EXPECT_EQ(rows[0].m_nOrderType, 6);
    EXPECT_EQ(rows[0].m_nTradeType, 0);
  }
}

// 融券回補: a short sale becomes its buy-back row, and the row sent buys it back.
TEST_F(TradeBasketRunTest, HoldingBuyOffersTheShortPositionAndItsRowBuysItBack) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  // The last argument, 2, makes this a short sale, and pricing it at the bid lets it match at
  // once. The fill is asserted below because an order still waiting would not add to the short
  // position.
  ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'S', Bid("2303.TW", 0), 2000, 2), 0);  // a short sale
  ASSERT_EQ(QuillSimBroker()->Orders("0012345").size(), 1u);
  ASSERT_EQ(QuillSimBroker()->Orders("0012345")[0].filled, 2000) << "sold short at the bid";

  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 4);
  Pump();
  auto* cover = dynamic_cast<CViewWendStockHoldingBuy*>(trade->GetTabView(4));
  ASSERT_TRUE(cover) << "融券回補";
  EXPECT_STREQ(cover->GetTitleText(), Text(37305));
  EXPECT_STREQ(cover->GetGrid()->GetColumns()->Find(1)->GetCaption(), Text(37590)) << "the action buys";
  // The holdings arrive asynchronously, so the test waits up to ten seconds for the first row
  // instead of reading the list directly.
  ASSERT_TRUE(zephtest::PumpUntil([&] { return !cover->GetSellOrders().empty(); }, 10000));
  const std::vector<const COrder*> rows = cover->GetSellOrders();
  ASSERT_EQ(rows.size(), 1u) << "the cash and margin holdings are not bought back";
  EXPECT_EQ(rows[0]->m_strSymbolID, CString("2303.TW"));
  EXPECT_EQ(rows[0]->m_cBS, 'B');
  EXPECT_EQ(rows[0]->m_nVol, 4000) << "the 2000 held short at the start and the 2000 sold";

  // One row was asserted above, so the record at index 0 is the 2303 row.
  auto* row = dynamic_cast<CStockTradeRec*>(cover->GetGrid()->GetRecords()->GetAt(0));
  ASSERT_TRUE(row);
  TickAndSend(cover, row);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  // sent[0] is the short sale made at the start and sent[1] the buy-back. Its 4000 shares go out
  // as a single order.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].request.side, 'B');
  EXPECT_EQ(sent[1].request.kind, sim::OrderKind::Short) << "a buy-back, not a cash buy";
  EXPECT_EQ(sent[1].request.quantity, 4000);
}

// The day's fills of an account, symbol and credit kind net into the order
// that closes what is left open.
TEST(TradeBasketRulesTest, TheDaysFillsNetIntoTheirClosingRows) {
  // Builds a fill with just the fields that netting reads, plus an order number. The number is
  // there so that the check for an empty one below means something: the closing order must not
  // carry it over.
  auto fill = [](const char* account, const char* symbol, char side, int vol, int orderType, int dealKind = 0) {
    COrder f;
    f.m_strAccount = account;
    f.m_strSymbolID = symbol;
    f.m_cBS = side;
    f.m_nVol = vol;
    f.m_nOrderType = orderType;
    f.m_nDealKind = dealKind;
    f.m_strOrderNo = "X0001";
    return f;
  };
  // Rows are compared by position, so the cases also fix their order: groups come in the order of
  // their first fill, and within a group the lots come before the odd shares.
  struct Row {
    const char* symbol;
    char side;
    int orderType, tradeType, vol;
  };
  struct Case {
    const char* name;
    std::vector<COrder> fills;
    std::vector<Row> rows;
  } cases[] = {
      {"a buy partly sold", {fill("A", "2330.TW", 'B', 3000, 0), fill("A", "2330.TW", 'S', 1000, 0)}, {{"2330.TW", 'S', 0, 0, 2000}}},
      {"even: nothing open", {fill("A", "2330.TW", 'B', 1000, 0), fill("A", "2330.TW", 'S', 1000, 0)}, {}},
      {"odd shares of cash", {fill("A", "2330.TW", 'B', 1500, 0)}, {{"2330.TW", 'S', 0, 0, 1000}, {"2330.TW", 'S', 0, 1, 500}}},
      {"a cash sale bought back", {fill("A", "2330.TW", 'S', 2000, 0)}, {{"2330.TW", 'B', 0, 0, 2000}}},
      {"each credit kind its own",
       {fill("A", "2303.TW", 'B', 2000, 5), fill("A", "2303.TW", 'S', 2000, 6), fill("A", "2303.TW", 'S', 1000, 0)},
       {{"2303.TW", 'S', 5, 0, 2000}, {"2303.TW", 'B', 6, 0, 2000}, {"2303.TW", 'B', 0, 0, 1000}}},
      {"credit in whole lots only", {fill("A", "2317.TW", 'B', 1500, 5)}, {{"2317.TW", 'S', 5, 0, 1000}}},
      {"accounts apart", {fill("A", "2330.TW", 'B', 1000, 0), fill("B", "2330.TW", 'S', 1000, 0)},
       {{"2330.TW", 'S', 0, 0, 1000}, {"2330.TW", 'B', 0, 0, 1000}}},
      {"emerging stocks are not day traded", {fill("A", "6488.TWO", 'B', 1000, 0, 5)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<COrder> rows;
    // Works in two steps. NetDayFills gives one open order per account, symbol and order type,
    // with the side that closes it; BuildOffsetOrders then splits that by lot. A cash buy of 1500
    // nets to one sale of 1500 and ends as rows of 1000 and 500. With margin, order type 5, only
    // the 1000 is left.
    for (const COrder& open : CViewWendStockHoldingEqual::NetDayFills(c.fills)) {
      EXPECT_TRUE(open.m_strOrderNo.IsEmpty()) << "a new order, not the fill";
      for (const COrder& r : CViewWendStockHoldingEqual::BuildOffsetOrders(open, 1000)) rows.push_back(r);
    }
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].m_strSymbolID, CString(c.rows[i].symbol));
      EXPECT_EQ(rows[i].m_cBS, c.rows[i].side);
      EXPECT_EQ(rows[i].m_nOrderType, c.rows[i].orderType);
      EXPECT_EQ(rows[i].m_nTradeType, c.rows[i].tradeType);
      EXPECT_EQ(rows[i].m_nVol, c.rows[i].vol);
    }
  }
}

// 當日沖銷 over each carrier: the day's cash buy and short sale become their
// closing rows (the fill records carry the credit kind), and the ticked row
// closes the buy.
class TradeDayTradeRunTest : public TradeBasketRunTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Hands the suite's parameter to the base fixture, so the same test body runs once for each
  // carrier named at the instantiation.
  const char* Carrier() const override { return GetParam(); }
};

// Places three opening trades, reads them back through the service's query interface, then lets
// the view net them. The sale of 1000 leaves 1000 of the 2000 bought open, and the short sale of
// 2000 stays open by itself.
TEST_P(TradeDayTradeRunTest, TheDaysOpenTradesBecomeTheirClosingRows) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  ASSERT_EQ(SendStockOrder("0012345", "2330.TW", 'B', Ask("2330.TW", 0), 2000), 0);
  ASSERT_EQ(SendStockOrder("0012345", "2330.TW", 'S', Bid("2330.TW", 0), 1000), 0);
  ASSERT_EQ(SendStockOrder("0012345", "2303.TW", 'S', Bid("2303.TW", 0), 2000, 2), 0);  // a short sale
  // The view nets fills, not orders. An order left waiting or partly filled would change the
  // volumes expected below, so the test stops here if one did.
  for (const sim::BrokerOrder& o : QuillSimBroker()->Orders("0012345"))
    ASSERT_EQ(o.filled, o.request.quantity) << o.request.symbol << " " << o.request.side << " filled at once";
  {
    // The order records carry the credit kind too.
    ITSObject* obj = nullptr;
    ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
    QUILLP_QUERY_INFO q{};
    std::snprintf(q.account, sizeof q.account, "0012345");
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_QueryAll(obj, &rq, &q));
    // The request has been made, so this reference can be given back now; the calls on rq below
    // work without it.
    obj->Release();
    ITSResult* r = nullptr;
    // The two calls report success differently: CallNoWait with 0, GetResult with 1.
    ASSERT_TRUE(rq->CallNoWait() == 0 && rq->GetResult(&r) == 1 && r);
    ITSResultQueryOrder* orders = nullptr;
    ASSERT_TRUE(QuillPResult_QueryAll(r, &orders));
    std::map<std::string, int> kinds;
    for (int i = 0; i < orders->GetCount(); ++i) {
      // Keyed by symbol and side, with side 1 for a buy and 2 for a sale. That keeps the two 2330
      // orders apart, and the three orders make three entries.
      QUILLP_QUERYORDER_RECORD rec{};
      if (orders->GetRecord(i, &rec) == 1) kinds[std::string(rec.symbol) + "/" + std::to_string(rec.nSide)] = rec.nOrderKind;
    }
    orders->Release();
    r->Release();
    rq->Release();
    // This has to come first: operator[] adds a missing key with the value 0, which is just what
    // two of the lines below expect, so an absent record would otherwise pass.
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(kinds["2330.TW/1"], 0);
    EXPECT_EQ(kinds["2330.TW/2"], 0);
    // The query reports the same 2 that was given to SendStockOrder, while the row's order type
    // for a short position, checked further down, is 6.
    EXPECT_EQ(kinds["2303.TW/2"], 2) << "the short sale";
  }

  trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, 5);
  Pump();
  auto* view = dynamic_cast<CViewWendStockHoldingEqual*>(trade->GetTabView(5));
  ASSERT_TRUE(view) << "當日沖銷";
  EXPECT_STREQ(view->GetTitleText(), Text(37306));
  ASSERT_TRUE(zephtest::PumpUntil([&] { return view->GetSellOrders().size() >= 2; }, 10000));
  // The rows come in the order of the answer's fills (the web service's newest first).
  CXTPReportRecords* records = view->GetGrid()->GetRecords();
  ASSERT_EQ(records->GetCount(), 2);
  // Finds a row by its symbol, as its position depends on the carrier. Null when no row has the
  // symbol.
  auto rowOf = [&](const char* symbol) -> CStockTradeRec* {
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* r = dynamic_cast<CStockTradeRec*>(records->GetAt(i)); r && r->GetOrder()->m_strSymbolID == symbol) return r;
    return nullptr;
  };
  CStockTradeRec* sell = rowOf("2330.TW");
  CStockTradeRec* cover = rowOf("2303.TW");
  ASSERT_TRUE(sell && cover);
  EXPECT_EQ(sell->GetOrder()->m_cBS, 'S');
  EXPECT_EQ(sell->GetOrder()->m_nOrderType, 0);
  // 2000 bought less 1000 sold.
  EXPECT_EQ(sell->GetOrder()->m_nVol, 1000);
  EXPECT_EQ(cover->GetOrder()->m_cBS, 'B');
  EXPECT_EQ(cover->GetOrder()->m_nOrderType, 6) << "the short sale is bought back as a short";
  EXPECT_EQ(cover->GetOrder()->m_nVol, 2000);
  auto* action = dynamic_cast<CZephtRecItemTextButtons*>(cover->GetItem(1));
  ASSERT_TRUE(action);
  EXPECT_EQ(action->GetButtons()->GetAt(0)->strText, Text(37143)) << "a buy row's action buys";
  EXPECT_EQ(CString(cover->GetItem(3)->GetCaption(nullptr)), CString("融券") + Text(37143)) << "the kind names the side";

  TickAndSend(view, sell);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  // Three opening orders and the closing one, which is the last in the list.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[3].request.symbol, "2330.TW");
  EXPECT_EQ(sent[3].request.side, 'S');
  EXPECT_EQ(sent[3].request.kind, sim::OrderKind::Cash);
  EXPECT_EQ(sent[3].request.quantity, 1000);
  // An assertion, because the wait below can only succeed once the closing sale is filled and the
  // 2330 trades cancel out.
  ASSERT_EQ(sent[3].filled, 1000);
  // Asked again, the day's 2330 trades are even: only the short sale is left open.
  EXPECT_TRUE(zephtest::PumpUntil([&] { return view->GetSellOrders().size() == 1; }, 10000));
  // Asserted once more because the wait above only records a failure and goes on, and the next
  // line indexes the list. The view is asked again instead of using the sell pointer, as that row
  // has left the list.
  ASSERT_EQ(view->GetSellOrders().size(), 1u);
  EXPECT_EQ(view->GetSellOrders()[0]->m_strSymbolID, CString("2303.TW"));
}

INSTANTIATE_TEST_SUITE_P(Carriers, TradeDayTradeRunTest, ::testing::Values("direct", "tsWend"));

// A sell row keeps its order; only a valid symbol's row gets the tick and the
// send action.
TEST_F(TradeBasketRunTest, AHoldingSellRowOfAnInvalidSymbolHasNoTickAndNoAction) {
  // The last case asks for a tick on an unknown symbol: the row has to ignore it and have no
  // checkbox at all.
  struct Case {
    const char* symbol;
    BOOL ticked;
    bool valid;
  } cases[] = {{"2330.TW", TRUE, true}, {"2317.TW", FALSE, true}, {"NOSUCH.TW", TRUE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto* order = new COrder;
    order->m_strSymbolID = c.symbol;
    order->m_nHoldVol = order->m_nVol = 2000;
    auto* actions = new CZephtRecButtonArray;  // the row's, or released by it
    actions->AddTextButton(ID_HOLDSELL_ROW, "S");
    std::unique_ptr<CBromStockHoldingSellRec> row(new CBromStockHoldingSellRec(c.ticked, actions, order));
    // Declared after the row, so it is destroyed before it. The row must therefore let go of the
    // order first, which the SetOrder(nullptr) at the end of the loop does.
    std::unique_ptr<COrder> owned(order);  // the grid's clearing frees it; here the test does
    EXPECT_EQ(row->GetOrder(), order);
    // The cells are addressed by position, 0 to 8, and the assertion keeps the reads below in
    // range. An invalid symbol's row has the same number of cells, just without the tick and the
    // buttons.
    ASSERT_EQ(row->GetItemCount(), 9);
    EXPECT_EQ(row->GetItem(0)->HasCheckbox() != FALSE, c.valid);
    EXPECT_EQ(row->GetItem(0)->IsChecked() != FALSE, c.valid && c.ticked);
    EXPECT_EQ(dynamic_cast<CZephtRecItemTextButtons*>(row->GetItem(1)) != nullptr, c.valid);
    EXPECT_EQ(row->GetMaxVolume(), 2000);
    row->SetOrder(nullptr);
  }
}

// A sell row's cells by its order: the trade type as a combo of 0 and 2 (a
// fixed text for odd lots), the kinds' item data, the held lots with their
// unit word, the quantity and price spins.
TEST_F(TradeBasketRunTest, AHoldingSellRowsCellsFollowItsOrder) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  CString lots;
  lots.LoadString(37274);
  EXPECT_FALSE(lots.IsEmpty()) << "the lot unit word";
  // typeData and orderData are the numbers stored behind the shown texts. Order types 0, 5 and 2
  // map to 0, 1 and 2; a type the row does not know, such as trade type 9 or order type 7, gives
  // -1.
  struct Case {
    int tradeType, orderType, priceType;
    bool combo;
    DWORD_PTR typeData, orderData;
    bool unitWord;
  } cases[] = {{0, 0, 0, true, 0, 0, true},
               {1, 5, 1, false, 1, 1, false},
               {2, 2, 0, true, 0, 2, false},
               {9, 7, 4, true, static_cast<DWORD_PTR>(-1), static_cast<DWORD_PTR>(-1), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tradeType);
    auto* order = new COrder;
    order->m_strSymbolID = "2330.TW";
    order->m_nTradeType = c.tradeType;
    order->m_nOrderType = c.orderType;
    order->m_nPriceType = c.priceType;
    order->m_dPrice = 600;
    order->m_nHoldVol = 3000;
    // Odd lots get a volume below one lot, the others two whole lots, so the quantity cell shows
    // whether it counts shares or lots.
    order->m_nVol = c.tradeType == 1 ? 500 : 2000;
    std::unique_ptr<CBromStockHoldingSellRec> row(new CBromStockHoldingSellRec(FALSE, new CZephtRecButtonArray, order));
    std::unique_ptr<COrder> owned(order);
    ASSERT_EQ(row->GetItemCount(), 9);
    auto* type = dynamic_cast<CZephtRecItemComboTT*>(row->GetItem(2));
    EXPECT_EQ(type != nullptr, c.combo);
    if (type) {
      CXTPReportRecordItemConstraints* choices = type->GetEditOptions()->GetConstraints();
      ASSERT_EQ(choices->GetCount(), 2);
      EXPECT_EQ(choices->GetAt(0)->m_dwData, 0u);
      EXPECT_EQ(choices->GetAt(1)->m_dwData, 2u);
      // The combo keeps the order's own type even when that is not among its choices: for 9 the
      // value is 9 while the list offers 0 and 2.
      EXPECT_EQ(type->GetValue(), c.tradeType);
    } else {
      EXPECT_FALSE(row->GetItem(2)->IsEditable());
    }
    EXPECT_EQ(row->GetItem(2)->GetItemData(), c.typeData);
    EXPECT_EQ(row->GetItem(3)->GetItemData(), c.orderData);
    EXPECT_TRUE(dynamic_cast<CReportRecordItemProdID*>(row->GetItem(4)));
    auto* held = dynamic_cast<CReportRecordItemNumber*>(row->GetItem(6));
    ASSERT_TRUE(held);
    // Only a whole-lot row, trade type 0, ends its held amount with the unit word, so the
    // caption's tail is compared with the loaded text.
    const CString caption = held->GetCaption(nullptr);
    EXPECT_EQ(caption.Right(lots.GetLength()) == lots, c.unitWord) << (LPCSTR)caption;
    auto* qty = dynamic_cast<CZephtRecItemComboSpinQty*>(row->GetItem(7));
    ASSERT_TRUE(qty);
    EXPECT_EQ(qty->GetKind(), 2);
    // Types 1 and 9 show the volume as it is, 500 and 2000. Types 0 and 2 show lots, so 2000
    // appears as 2.
    EXPECT_DOUBLE_EQ(qty->GetDoubleValue(), c.tradeType == 1 || c.tradeType == 9 ? order->m_nVol : 2);
    auto* price = dynamic_cast<CZephtRecItemComboSpinButton2*>(row->GetItem(8));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->GetSelKind(), c.priceType);
    EXPECT_DOUBLE_EQ(price->GetDoubleValue(), 600);
    // Trade type 2 locks the price cell, though the 600 is still shown in it.
    EXPECT_EQ(price->IsEditable() != FALSE, c.tradeType != 2);
    // Detaches the order before the two owners go out of scope, as the order is destroyed first.
    row->SetOrder(nullptr);
  }
}

// Encodes a group and tab as a command id and decodes it again, expecting the same pair back. The
// ids must also stay out of the range 6725 to 6730 and below 6799, or a menu click would reach
// another handler.
TEST(TradeBasketRulesTest, AMenuCommandNamesItsGroupAndTab) {
  for (int group : {500, 504, 512})
    for (int tab = 0; tab < kTradeViewMenuTabs; ++tab) {
      const UINT id = TradeViewMenuCommand(group, tab);
      int g = 0, t = 0;
      ASSERT_TRUE(DecodeTradeViewMenuCommand(id, g, t));
      EXPECT_EQ(g, group);
      EXPECT_EQ(t, tab);
      EXPECT_TRUE(id < 6725 || id > 6730) << "clear of the order commands";
      EXPECT_LT(id, 6799u) << "inside the trade view menu range";
    }
  // A group or tab outside the table gives 0, which stands for no command.
  EXPECT_EQ(TradeViewMenuCommand(513, 0), 0u);
  EXPECT_EQ(TradeViewMenuCommand(500, kTradeViewMenuTabs), 0u);
}

// Looks at three places that lead to the same views: the group bar, the trade menu and the pane's
// own pop-ups in the menu bar. Items are found by caption and then run by the id they carry, so
// the test does not depend on how ids are numbered.
TEST_F(TradeBasketRunTest, TheTradeTabsGroupBarAndMenusOfferTheServicesViews) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenBasket(&f, &trade));
  CXTPCommandBars* bars = f->GetCommandBars();
  ASSERT_TRUE(bars);
  CXTPToolBar* group = bars->GetToolBar(1013);
  ASSERT_TRUE(group);
  CXTPControl* orders = group->GetControls()->FindControl(500);
  ASSERT_TRUE(orders) << "the group bar has the service's groups";
  EXPECT_EQ(orders->GetCaption(), CString("證券下單"));
  EXPECT_TRUE(group->IsVisible());

  auto* menu = dynamic_cast<CXTPControlPopup*>(bars->GetMenuBar()->GetControls()->FindControl(6911));
  ASSERT_TRUE(menu && menu->GetCommandBar());
  CXTPControls* items = menu->GetCommandBar()->GetControls();
  CString texts;
  // The separator keeps neighbouring captions apart, so that a search cannot match across two of
  // them.
  for (int i = 0; i < items->GetCount(); ++i) texts += items->GetAt(i)->GetCaption() + "|";
  EXPECT_NE(texts.Find("證券下單"), -1) << static_cast<LPCSTR>(texts);
  EXPECT_NE(texts.Find("持股賣出"), -1) << static_cast<LPCSTR>(texts);
  // An item opens its group and tab.
  CXTPControl* query = nullptr;
  for (int i = 0; i < items->GetCount(); ++i)
    if (items->GetAt(i)->GetCaption() == "委託查詢") query = items->GetAt(i);
  ASSERT_TRUE(query);
  f->SendMessage(WM_COMMAND, query->GetID());
  Pump();
  EXPECT_EQ(trade->GetCurSel(), 1);

  // The pane's own menu bar pop-ups stand in front of the three, numbered
  // apart from them; their 委託查詢 opens the same tab.
  EXPECT_FALSE(menu->IsVisible());
  CXTPControls* top = bars->GetMenuBar()->GetControls();
  CXTPControl* barQuery = nullptr;
  // A std::function, because the search has to call itself for nested pop-ups. It stops at the
  // first match, since both loops and the outer one test barQuery.
  std::function<void(CXTPControls*)> find = [&](CXTPControls* controls) {
    for (int j = 0; j < controls->GetCount() && !barQuery; ++j) {
      CXTPControl* c = controls->GetAt(j);
      if (auto* sub = dynamic_cast<CXTPControlPopup*>(c); sub && sub->GetCommandBar()) find(sub->GetCommandBar()->GetControls());
      else if (c->GetCaption() == "委託查詢") barQuery = c;
    }
  };
  for (int i = 0; i < top->GetCount() && !barQuery; ++i) {
    auto* popup = dynamic_cast<CXTPControlPopup*>(top->GetAt(i));
    // Passes over entries that are not the pane's pop-ups, and pop-ups without a command bar,
    // which have nothing to search.
    if (!popup || !IsTradeBarMenuID(static_cast<UINT>(popup->GetID())) || !popup->GetCommandBar()) continue;
    // The pane's pop-ups must come before the trade menu in the bar.
    EXPECT_LT(i, top->IndexOf(menu));
    find(popup->GetCommandBar()->GetControls());
  }
  ASSERT_TRUE(barQuery) << "the pane's menus are in the menu bar";
  EXPECT_TRUE(IsTradeBarMenuID(static_cast<UINT>(barQuery->GetID())));
  // Leaves the query tab first. The earlier command already opened tab 1, so without this step the
  // last check would pass even if the menu item did nothing.
  f->SendMessage(WM_COMMAND, 500);
  Pump();
  ASSERT_NE(trade->GetCurSel(), 1);
  f->SendMessage(WM_COMMAND, barQuery->GetID());
  Pump();
  EXPECT_EQ(trade->GetCurSel(), 1);
}

}  // namespace

// A quote on a symbol makes only the price cells of its rows on screen
// invalid, with the new price in them: the rest of a long basket is not
// painted again.
TEST_F(TradeBasketRunTest, AQuoteRepaintsThePriceCellsOfItsSymbolsRowsOnly) {
  CMainFrame* f = nullptr;
  CZephtView* trade = nullptr;
  CViewTradeM* basket = OpenBasket(&f, &trade);
  ASSERT_TRUE(basket);
  std::vector<COrder> orders;
  // Every third row is 2330, which makes 100 of 300. Mixing the symbols puts quoted and unquoted
  // rows next to each other on the screen.
  for (int i = 0; i < 300; ++i) orders.push_back(Order(i % 3 ? "2317.TW" : "2330.TW", 'B', 1000));
  ASSERT_TRUE(basket->AddOrders(orders));
  CZephtReportCtrl* grid = basket->GetGrid();
  ASSERT_TRUE(grid && grid->IsWindowVisible());
  // Paints whatever is still pending, so that the update region is empty. Anything invalid after
  // the refresh is then due to the refresh.
  grid->UpdateWindow();
  ASSERT_FALSE(::GetUpdateRect(grid->GetSafeHwnd(), nullptr, FALSE));

  // Every row's price as the quote has it now stands in its cell.
  for (int i = 0; i < basket->GetRowCount(); ++i) basket->GetRow(i)->GetItem(basket->GetPriceColumn())->SetCaption("x");
  // No messages are pumped from here until the region has been copied: a paint in between would
  // validate the grid and empty it.
  basket->RefreshPrices("2330.TW");
  // GetUpdateRgn copies into a region that must already exist, so an empty one is made first; it
  // is deleted after the loop.
  HRGN invalid = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetUpdateRgn(grid->GetSafeHwnd(), invalid, FALSE), ERROR);
  int shown = 0;
  CRect client;
  grid->GetClientRect(&client);
  for (int i = 0; i < basket->GetRowCount(); ++i) {
    CStockTradeRec* rec = basket->GetRow(i);
    CXTPReportRow* row = grid->GetRows()->Find(rec);
    ASSERT_TRUE(row);
    const bool quoted = rec->GetOrder()->m_strSymbolID == "2330.TW";
    EXPECT_EQ(rec->GetItem(basket->GetPriceColumn())->GetCaption(nullptr) == "x", !quoted) << i;
    // Item 0 stands for the rest of the row: it must stay valid even in a row whose price is
    // repainted. Both rectangles are cut to the client area, so the centre points tested below lie
    // in the visible part.
    CRect price = row->GetItemRect(rec->GetItem(basket->GetPriceColumn())), symbol = row->GetItemRect(rec->GetItem(0));
    price &= client;
    symbol &= client;
    if (price.IsRectEmpty()) continue;  // below the grid's foot
    ++shown;
    EXPECT_EQ(bool(PtInRegion(invalid, price.CenterPoint().x, price.CenterPoint().y)), quoted) << i;
    EXPECT_FALSE(PtInRegion(invalid, symbol.CenterPoint().x, symbol.CenterPoint().y)) << i;
  }
  DeleteObject(invalid);
  EXPECT_GT(shown, 3);
  // Proves that some rows were off the screen, so the loop did meet the case it skips; the lower
  // bound above makes sure that several visible rows were checked.
  EXPECT_LT(shown, basket->GetRowCount()) << "a basket longer than the grid";
}
