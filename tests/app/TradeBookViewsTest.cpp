// The account-book views of the trade layouts over the install image's
// carrier, tsWend: after the trade login every tab of the securities and
// the futures layouts is a real view (none says it is missing from this
// build), and the book views (bank balance, quota, equity, statement, today's
// gains, margin calls, warning stocks) show what the simulated broker's web
// pages answer.
#include <gtest/gtest.h>
#include <windows.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <DealMgr.h>
#include <MainFrame.h>
#include <OrderUtil.h>
#include <QueryBookViews.h>
#include <QueryViews.h>
#include <QuillProxy2.h>
#include <QuillQueries.h>
#include <QueryOrderText.h>
#include <QuillSim.h>
#include <sim/Broker.h>
#include <sim/Market.h>
#include <sim/Universe.h>
#include <TradePane.h>
#include <TradePaneMgr.h>
#include <TradeView.h>
#include <zwin/PaintHooks.h>

#include "LogCapture.h"
#include "MessagePump.h"
#include "TradeFrameFixture.h"

namespace {

using tradeframe::Pump;

class TradeBookViewsTest : public tradeframe::TradeFrameTest {
 protected:
  const char* Name() const override { return "TRADEBOOK"; }
  const char* Carrier() const override { return "tsWend"; }
  // The program's main log before the carrier starts, as the program sets
  // it up: tsWend's Init sets its own logs up, and the first of a round of
  // the log library is the main one, where the proxy writes.
  void SetUp() override {
    m_log = std::make_unique<zephtest::LogCapture>();
    tradeframe::TradeFrameTest::SetUp();
  }
  void TearDown() override {
    tradeframe::TradeFrameTest::TearDown();
    m_log.reset();
  }
  bool WentDirect(const char* request) const {
    return m_log->Text().find(std::string("tsWend carrier: ") + request + " goes through the direct carrier") !=
           std::string::npos;
  }

  // The group's tab shown (its view made and its query answered).
  CViewBase* ShowTab(CMainFrame* f, CZephtView* trade, int nGroup, int nTab) {
    f->SendMessage(WM_COMMAND, 500 + nGroup);
    Pump();
    if (trade->GetCurrentGroup() != 500 + nGroup) return nullptr;
    trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, nTab);
    Pump();
    return trade->GetTabView(nTab);
  }
  // The first row whose cell of the column is the text; -1 for none.
  static int RowWith(CViewTitleReport* view, int nColumn, const CString& text) {
    for (int i = 0; i < view->GetGrid()->GetRecords()->GetCount(); ++i)
      if (Cell(view, i, nColumn) == text) return i;
    return -1;
  }
  static CString Cell(CViewTitleReport* view, int nRow, int nColumn) {
    CXTPReportRecords* rows = view->GetGrid()->GetRecords();
    if (nRow >= rows->GetCount()) return "(no row)";
    auto* item = dynamic_cast<CXTPReportRecordItemText*>(rows->GetAt(nRow)->GetItem(nColumn));
    return item ? item->GetValue() : CString("(no item)");
  }
  // Every group of the active service's layout, every tab: a view of this build.
  void ExpectEveryTabIsAView(CMainFrame* f, CZephtView* trade, const char* service) {
    int groups = 0;
    for (int g = 0; g <= 12; ++g) {
      f->SendMessage(WM_COMMAND, 500 + g);
      Pump();
      // A group not in this service's layout has no tabs.
      if (trade->GetCurrentGroup() != 500 + g || trade->GetTabCount() == 0) continue;
      ++groups;
      for (int i = 0; i < trade->GetTabCount(); ++i) {
        trade->SendMessage(WM_TRADEVIEW_SHOW_TAB, 0, i);
        Pump();
        EXPECT_TRUE(trade->GetTabView(i)) << service << " group " << 500 + g << " tab " << i << " ("
                                          << trade->GetTabCaption(i).GetString() << ") is no view";
      }
    }
    EXPECT_GE(groups, 4) << service;
  }

  std::unique_ptr<zephtest::LogCapture> m_log;
};

TEST_F(TradeBookViewsTest, EveryTabOfBothLayoutsIsAViewAndTheBooksShowTheBrokersPages) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  ExpectEveryTabIsAView(f, trade, "SIMS");

  // 銀行餘額: the bank's balance after the moves before today (Broker.xml:
  // 1,850,000 + 200,000 - 50,000 - 3,600) and the days before the run settled
  // by now: the 2330 sale of day -3 (954,000 less 1,359 fee and 2,862 tax)
  // less the 2317 buy of day -4 (185,500 and 264 fee); day -1's buy settles tomorrow.
  auto* bank = dynamic_cast<CViewWendStockBankAccount*>(ShowTab(f, trade, 3, 0));
  ASSERT_TRUE(bank);
  ASSERT_GE(bank->GetGrid()->GetRecords()->GetCount(), 1);
  EXPECT_STREQ(Cell(bank, 0, 0), "0012345");
  EXPECT_STREQ(Cell(bank, 0, 2), "2,760,415");
  EXPECT_STREQ(Cell(bank, 0, 3), "8220-0012-08-1234567");

  // 資券配額: the quotas of the held stocks, by the page's own names.
  auto* quota = dynamic_cast<CViewWendQueryQuota*>(ShowTab(f, trade, 6, 1));
  ASSERT_TRUE(quota);
  EXPECT_GE(quota->GetGrid()->GetRecords()->GetCount(), 2) << "2330 and 2317 are held";
  EXPECT_STREQ(Cell(quota, 0, 1), "2330");

  // 信用額度: the credit summary of eCredit.
  auto* credit = dynamic_cast<CViewWendStockQueryCredit*>(ShowTab(f, trade, 6, 0));
  ASSERT_TRUE(credit);
  ASSERT_EQ(credit->GetGrid()->GetRecords()->GetCount(), 1);
  EXPECT_STREQ(Cell(credit, 0, 1), "1,000,000") << "the margin limit";
  EXPECT_STREQ(Cell(credit, 0, 3), "500,000") << "the short limit";

  // 未實現損益: one row a holding (2330, 2317 in cash and on margin, 2303
  // short, 9102 of the emerging market).
  auto* ungain = dynamic_cast<CViewWendStockUnGain*>(ShowTab(f, trade, 4, 1));
  ASSERT_TRUE(ungain);
  EXPECT_EQ(ungain->GetGrid()->GetRecords()->GetCount(), 5);

  // The futures service: its layout, and the equity statement's lines.
  TradeLogIn("SIMF");
  ASSERT_TRUE(f->GetTradePaneMgr() && f->GetTradePaneMgr()->ActivateTradePane(6601));
  ASSERT_TRUE(zephtest::PumpUntil([&] { return ShowTab(f, trade, 2, 4) != nullptr; }, 10000)) << "未平倉, 權益數";
  ExpectEveryTabIsAView(f, trade, "SIMF");
  CViewBase* shown = ShowTab(f, trade, 2, 4);
  auto* equity = dynamic_cast<CViewWendFutOptQueryEquity*>(shown);
  ASSERT_TRUE(equity) << trade->GetCurrentGroup() << " " << trade->GetTabCount() << " "
                      << (shown ? shown->GetRuntimeClass()->m_lpszClassName : "none");
  sim::FuturesFigures figures;
  ASSERT_TRUE(QuillSimBroker()->Figures("7654321", figures));
  bool found = false;
  std::string lines;
  for (int i = 0; i < equity->GetGrid()->GetRecords()->GetCount(); ++i) {
    lines += std::string(Cell(equity, i, 1).GetString()) + "=" + Cell(equity, i, 2).GetString() + " ";
    if (Cell(equity, i, 1) == "權益數") found = Cell(equity, i, 2) == COrderUtil::ConvertNumber(figures.equity / 10000.0, 0);
  }
  EXPECT_TRUE(found) << "the equity line is the broker's, the cash with its positions' floating gains: " << lines;
}

// The overseas service's layout: every tab a view; 海外庫存 lists demo's
// Hong Kong holding and 海外委託 an order sent, in shares and HKD, each
// answered over the overseas pages.
TEST_F(TradeBookViewsTest, TheOverseasLayoutShowsTheHongKongOrdersAndHolding) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  TradeLogIn("SIMH");
  CTradePane* pane = f->GetTradePaneMgr() ? f->GetTradePaneMgr()->FindPaneByTSID("SIMH") : nullptr;
  ASSERT_TRUE(pane);
  ASSERT_TRUE(f->GetTradePaneMgr()->ActivateTradePane(pane->GetNumber()));
  ASSERT_TRUE(zephtest::PumpUntil([&] { return ShowTab(f, trade, 10, 0) != nullptr; }, 10000)) << "海外庫存";
  ExpectEveryTabIsAView(f, trade, "SIMH");

  auto* holding = dynamic_cast<CViewWendHKHolding*>(ShowTab(f, trade, 10, 0));
  ASSERT_TRUE(holding);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return holding->GetRowOrders().size() == 2; }, 10000)) << "0700.HK and 0005.HK";
  EXPECT_STREQ(holding->GetRowOrders()[0]->m_strSymbolID, "0700.HK");
  EXPECT_EQ(holding->GetRowOrders()[0]->m_nHoldVol, 200);
  EXPECT_STREQ(holding->GetRowOrders()[0]->m_strCurrency, "HKD");

  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMH", &obj, nullptr));
  QUILLP_ORDER_INFO oi{};
  std::strcpy(oi.account, "8800123");
  std::strcpy(oi.symbol, "0700.HK");
  oi.cSide = 'B';
  const sim::Symbol* s = QuillSimBroker()->GetMarket().GetUniverse().FindSymbol("0700.HK");
  ASSERT_TRUE(s);
  const sim::Quote q = QuillSimBroker()->GetMarket().QuoteAt(s->index, QuillSimBroker()->Now());
  oi.dPrice = q.bid[4].price / std::pow(10.0, s->decimals);
  oi.nQuantity = 300;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
  ASSERT_EQ(rq->CallNoWait(), 0);
  ITSResult* r = nullptr;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return rq->GetResult(&r) == 1; }, 10000));
  EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
  r->Release();
  rq->Release();
  obj->Release();

  auto* orders = dynamic_cast<CViewWendHKQueryOrder*>(ShowTab(f, trade, 9, 1));
  ASSERT_TRUE(orders);
  orders->QueryNow();
  ASSERT_TRUE(zephtest::PumpUntil([&] { return orders->GetRowOrders().size() == 1; }, 10000));
  EXPECT_STREQ(orders->GetRowOrders()[0]->m_strSymbolID, "0700.HK");
  EXPECT_EQ(orders->GetRowOrders()[0]->m_nVol, 300) << "shares";
  for (const char* req : {"QueryHKOrders", "QueryHKHoldings", "QueryBook"}) EXPECT_FALSE(WentDirect(req)) << req;
}

// The statement, today's gains, the margin calls and the warning stocks,
// each over its page, after a sale of today.
TEST_F(TradeBookViewsTest, TheStatementTodaysGainsMarginCallsAndWarningStocksShowTheirPages) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  ASSERT_EQ(SendStockOrder("0012345", "2330.TW", 'S', Bid("2330.TW", 0), 1000), 0);  // at the bid: it fills
  ASSERT_EQ(QuillSimBroker()->Fills("0012345").size(), 1u) << "the sale filled";

  auto rowWith = [](CViewWendBookBase* v, int nColumn, const char* text) {
    for (int i = 0; i < v->GetGrid()->GetRecords()->GetCount(); ++i)
      if (Cell(v, i, nColumn) == text) return i;
    return -1;
  };
  // 當日已實現損益: the sale of today, and only today's.
  auto* today = dynamic_cast<CViewWendRealizedGainLossTDate*>(ShowTab(f, trade, 4, 3));
  ASSERT_TRUE(today);
  ASSERT_EQ(today->GetGrid()->GetRecords()->GetCount(), 1);
  EXPECT_STREQ(Cell(today, 0, 0), "2026/01/05");
  EXPECT_STREQ(Cell(today, 0, 2), "2330");
  QUILLP_BOOK_INFO asked{};
  today->BuildInfo(asked, "0012345");
  EXPECT_EQ(asked.nParams, 2);
  EXPECT_STREQ(asked.params[0], "20260105") << "the market's date";
  EXPECT_STREQ(asked.params[1], "20260105");

  // 庫存損益試算: one row a holding, as the unrealised gains.
  auto* trial = dynamic_cast<CViewWendStockUnGainsOld*>(ShowTab(f, trade, 4, 4));
  ASSERT_TRUE(trial);
  EXPECT_EQ(trial->GetGrid()->GetRecords()->GetCount(), 5);

  // 對帳單查詢: the sale in the statement, amounts the broker's.
  auto* statement = dynamic_cast<CViewWendStockQueryTrans*>(ShowTab(f, trade, 8, 3));
  ASSERT_TRUE(statement);
  // Today's, not the 2330 sale of a day before the run.
  int sale = -1;
  for (int i = 0; i < statement->GetGrid()->GetRecords()->GetCount() && sale < 0; ++i)
    if (Cell(statement, i, 2) == "2330" && Cell(statement, i, 11) == "2026/01/07") sale = i;
  ASSERT_GE(sale, 0);
  const sim::BrokerFill fill = QuillSimBroker()->Fills("0012345")[0];
  EXPECT_STREQ(Cell(statement, sale, 4), "賣");
  EXPECT_STREQ(Cell(statement, sale, 5), "1,000");
  EXPECT_EQ(Cell(statement, sale, 9), COrderUtil::ConvertNumber(fill.tax / 10000.0, 0)) << "the tax";
  EXPECT_STREQ(Cell(statement, sale, 11), "2026/01/07") << "paid two trading days later";

  // 信用交易追繳試算: the margin purchase of 2317 and what secures it.
  auto* calls = dynamic_cast<CViewWendStockTransPress*>(ShowTab(f, trade, 6, 2));
  ASSERT_TRUE(calls);
  // And the short sale of 2303 the account started with.
  ASSERT_EQ(calls->GetGrid()->GetRecords()->GetCount(), 2);
  EXPECT_STREQ(Cell(calls, 0, 1), "融資");
  EXPECT_STREQ(Cell(calls, 0, 2), "2317");
  EXPECT_FALSE(Cell(calls, 0, 7).IsEmpty()) << "the maintenance ratio";

  // 警示股查詢: the broker's notices of the day, by their own names.
  auto* warn = dynamic_cast<CViewWendWarnStock*>(ShowTab(f, trade, 6, 3));
  ASSERT_TRUE(warn);
  const int notice = rowWith(warn, 0, "2303");
  ASSERT_GE(notice, 0);
  EXPECT_STREQ(Cell(warn, notice, 2), "處置股票");
}

// A page the carrier's table does not name is refused before anything is posted.
TEST_F(TradeBookViewsTest, APageOutsideTheBookTableIsRefused) {
  CZephtView* trade = nullptr;
  ASSERT_TRUE(OpenTradeTab(&trade));
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMS", &obj, nullptr));
  QUILLP_BOOK_INFO q{};
  q.nClass = 2;
  q.nCommand = 1;  // the order page
  std::strcpy(q.account, "0012345");
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_QueryBook(obj, &rq, &q));
  ASSERT_EQ(rq->CallNoWait(), 0);
  ITSResult* r = nullptr;
  ASSERT_EQ(rq->GetResult(&r), 1);
  EXPECT_EQ(r->GetResultCode(), -3);
  r->Release();
  rq->Release();
  obj->Release();
  EXPECT_TRUE(QuillSimBroker()->Orders("0012345").empty());
}

}  // namespace

namespace {

// A futures order of one day is the next day's past order, with its fill.
TEST_F(TradeBookViewsTest, TheFuturesHistoryViewsShowTheOrdersAndFillsOfPastDays) {
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  TradeLogIn("SIMF");
  const sim::Symbol* s = m_market->GetUniverse().FindSymbol("TXF202602.TF");
  ASSERT_TRUE(s);
  const sim::Quote quote = m_market->QuoteAt(s->index, simtest::Tw(20260105, 100000));
  ITSObject* obj = nullptr;
  ASSERT_TRUE(QuillPGetTSObject("SIMF", &obj, nullptr));
  QUILLP_ORDER_INFO o{};
  std::strcpy(o.account, "7654321");
  std::strcpy(o.symbol, "TXF202602.TF");
  o.cSide = 'B';
  o.cTif = 'R';
  o.nOrderKind = 10;
  o.dPrice = quote.ask[0].price / std::pow(10.0, s->decimals);  // at the ask: it fills
  o.nQuantity = 1;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &o));
  EXPECT_EQ(CallAndRelease(rq), 0);
  obj->Release();
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("7654321");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].filled, 1) << "a buy at the ask fills";

  const int day2 = ToNextTradingDay();
  ASSERT_TRUE(f->GetTradePaneMgr() && f->GetTradePaneMgr()->ActivateTradePane(6601));
  CViewWendQueryBase* orders = nullptr;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (orders = dynamic_cast<CViewWendFutOptHisOrder*>(ShowTab(f, trade, 7, 0))); }, 10000));
  // Day 1's order among those of the days before the run (Broker.xml's: a
  // contract bought and sold on day -2, an order of day -1 not filled).
  const CString number(sent[0].number.c_str());
  int r = -1;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (r = RowWith(orders, 1, number)) >= 0; }, 10000));
  EXPECT_EQ(orders->GetRowOrders().size(), 4u) << "day 1's and the three before the run";
  EXPECT_STREQ(Cell(orders, r, 2), "7654321");
  EXPECT_STREQ(Cell(orders, r, 3), "2026/01/05") << "the order's own day";
  EXPECT_NE(Cell(orders, r, 6).Find("買"), -1);
  EXPECT_STREQ(Cell(orders, r, 9), "1") << "filled";
  auto* fills = dynamic_cast<CViewWendFutOptHisMatch*>(ShowTab(f, trade, 7, 1));
  ASSERT_TRUE(fills);
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (r = RowWith(fills, 0, number)) >= 0; }, 10000));
  EXPECT_EQ(fills->GetRowOrders().size(), 3u) << "day 1's fill and the day trade before the run";
  EXPECT_STREQ(Cell(fills, r, 2), "2026/01/05");
  EXPECT_STREQ(Cell(fills, r, 7), "1");

  // The picked range goes to the broker: the new day alone has no past fill.
  fills->SetPickerDate(TRUE, day2);
  fills->SetPickerDate(FALSE, day2);
  fills->QueryNow();
  EXPECT_TRUE(zephtest::PumpUntil([&] { return fills->GetRowOrders().empty(); }, 10000));
}

// A securities order of one day is the next day's past order; its detail
// button opens the past-day detail (mode 2) on the order's own day.
TEST_F(TradeBookViewsTest, TheSecuritiesPastOrdersListTheDaysOrdersAndOpenTheirPastDayDetail) {
  static int s_mode = -1;
  static COrder s_order;
  SetOrderDetailOpeners([](int nMode, const COrder& o, CWnd*) { s_mode = nMode, s_order = o; }, nullptr);
  CZephtView* trade = nullptr;
  CMainFrame* f = OpenTradeTab(&trade);
  ASSERT_TRUE(f);
  SendFromPane(f);
  const std::vector<sim::BrokerOrder> sent = QuillSimBroker()->Orders("0012345");
  ASSERT_EQ(sent.size(), 1u);
  ToNextTradingDay();
  CViewWendQueryBase* orders = nullptr;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (orders = dynamic_cast<CViewWendStockHisOrder*>(ShowTab(f, trade, 8, 0))); }, 10000));
  // Day 1's order among those of the days before the run that Broker.xml gives.
  int r = -1;
  ASSERT_TRUE(zephtest::PumpUntil([&] { return (r = RowWith(orders, 1, CString(sent[0].number.c_str()))) >= 0; }, 10000));
  EXPECT_GT(orders->GetRowOrders().size(), 1u) << "with the days before the run";
  EXPECT_STREQ(Cell(orders, r, 2), "0012345");
  EXPECT_STREQ(Cell(orders, r, 3), "2026/01/05");
  EXPECT_STREQ(Cell(orders, r, 8), "1") << "one lot";
  EXPECT_STREQ(Cell(orders, r, 11), "全部成交") << "in the system's words, not the broker's text";
  f->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  Pump();
  mkdir((std::string(ZEPH_TEST_BINARY_DIR) + "/shots").c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(f->m_hWnd, (std::string(ZEPH_TEST_BINARY_DIR) + "/shots/history-orders.png").c_str()));
  ClickRowButton(orders, r, 6914);
  SetOrderDetailOpeners(nullptr, nullptr);
  EXPECT_EQ(s_mode, 2) << "a past day's securities order";
  EXPECT_EQ(s_order.m_strOrderNo, CString(sent[0].number.c_str()));
  EXPECT_EQ(ExchangeDate(s_order.m_tCreate, ExchangeUtcOffsetMinutes(s_order.m_strSymbolID)), 20260105)
      << "the detail asks the order's own day";
}

}  // namespace
