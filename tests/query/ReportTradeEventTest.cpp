// The report pane's decisions: what a trade event asks of it (each event
// kind with its status and flags, for the account shown or another one, to a
// reaction, the lists it concerns and whether the other account is queued),
// and where its styles keep the orders' price zeros.
#include <gtest/gtest.h>

#include <XTResizeDialog.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "BrokerSettingsScope.h"
#include "FakeAnswers.h"
#include "QuickReportModeData.h"
#include "QuickReportRows.h"
#include "ReportLayoutStyles.h"
#include "ReportPaneImpl.h"
#include "StockTradeRec.h"
#include "TradeReportModeData.h"
#include "ZephtRecItem.h"

namespace {

QUILL_NOTIFY_RECORD Event(int nKind, int a, int b) {
  QUILL_NOTIFY_RECORD r{};
  switch (nKind) {
    case QUILL_NOTIFY_LOGIN:
      r.login.nStatus = a;
      r.login.nFlag = b;
      break;
    case QUILL_NOTIFY_LISTS:
      r.lists.nLists = a;
      r.lists.nAll = b;
      break;
    case QUILL_NOTIFY_ORDER: r.order.nWithMatches = a; break;
    default: break;
  }
  return r;
}

TEST(ReportTradeEventTest, EachKindToItsReaction) {
  const struct {
    const char* what;
    int kind, a, b;
    bool selected;
    int exchangeFlags;
    TradeEventAction want;
  } cases[] = {
      {"fresh login, shown", QUILL_NOTIFY_LOGIN, 100, 1, true, 0, {1, 7, false}},
      {"fresh login of another: queried and queued", QUILL_NOTIFY_LOGIN, 100, 1, false, 0, {1, 7, true}},
      {"login without the flag", QUILL_NOTIFY_LOGIN, 100, 0, true, 0, {0, 0, false}},
      {"logged in elsewhere, shown", QUILL_NOTIFY_LOGIN, 300, 0, true, 0, {1, 7, false}},
      {"logged in elsewhere, another", QUILL_NOTIFY_LOGIN, 300, 0, false, 0, {0, 0, true}},
      {"another status", QUILL_NOTIFY_LOGIN, 200, 1, true, 0, {0, 0, false}},
      {"exchange with flags", QUILL_NOTIFY_EXCHANGE, 0, 0, true, 3, {1, 3, false}},
      {"exchange without flags: nothing to query", QUILL_NOTIFY_EXCHANGE, 0, 0, true, 0, {1, 0, false}},
      {"exchange, another", QUILL_NOTIFY_EXCHANGE, 0, 0, false, 3, {0, 0, true}},
      {"the orders list", QUILL_NOTIFY_LISTS, QUILL_LIST_ORDERS, 0, true, 0, {1, 3, false}},
      {"the fills list", QUILL_NOTIFY_LISTS, QUILL_LIST_MATCHES | QUILL_LIST_MONEY, 0, true, 0, {1, 3, false}},
      {"money and holdings only: the orders stay", QUILL_NOTIFY_LISTS, QUILL_LIST_HOLDINGS | QUILL_LIST_MONEY, 0,
       true, 0, {1, 0, false}},
      {"every list", QUILL_NOTIFY_LISTS, 0, 1, true, 0, {1, 4, false}},
      {"lists and every list", QUILL_NOTIFY_LISTS, QUILL_LIST_ORDERS, 1, true, 0, {1, 7, false}},
      {"no list", QUILL_NOTIFY_LISTS, 0, 0, true, 0, {1, 0, false}},
      {"fills, shown: nothing", QUILL_NOTIFY_MATCHES, 0, 0, true, 0, {0, 2, false}},
      {"fills, another", QUILL_NOTIFY_MATCHES, 0, 0, false, 0, {0, 0, true}},
      {"orders by id", QUILL_NOTIFY_ORDERS, 0, 0, true, 0, {3, 7, false}},
      {"one order with fills", QUILL_NOTIFY_ORDER, 1, 0, true, 0, {2, 7, false}},
      {"one order", QUILL_NOTIFY_ORDER, 0, 0, true, 0, {2, 3, false}},
      {"one order, another", QUILL_NOTIFY_ORDER, 1, 0, false, 0, {0, 0, true}},
      {"unknown kind", 6, 0, 0, true, 0, {0, 0, false}},
  };
  for (const auto& c : cases) {
    const TradeEventAction got = ClassifyTradeEvent(c.kind, Event(c.kind, c.a, c.b), c.selected, c.exchangeFlags);
    EXPECT_EQ(got, c.want) << c.what << ": got (" << got.nReaction << ", " << got.nMask << ", " << got.bQueue << ")";
  }
}

// A queried order is completed from its service's settings: its report
// status and its currency's name.
TEST(ReportCompleteOrderTest, TheServiceGivesStatusFlagsAndCurrencyName) {
  zephtest::BrokerSettingsScope broker(
      "<Service id='SIMS' type='1' markets='1'><ReportStatus list='1' code='11' flags='1' text='in book'/>"
      "<Currency id='HKD' name='HK dollar'/></Service>");
  ASSERT_TRUE(broker.ok());
  CXTResizeDialog dlg;
  CQuickReportPaneImpl impl(&dlg);
  COrder o;
  o.m_strTSID = "SIMS";
  o.m_nBrokerState = 4;
  o.m_strCurrency = "HKD";
  impl.CompleteOrder(o);
  EXPECT_EQ(o.m_nReportFlag, 1);
  EXPECT_EQ(o.m_strStateText, "in book");
  EXPECT_EQ(o.m_strCurrencyName, "HK dollar");
  COrder other;
  other.m_strTSID = "NONE";
  other.m_strCurrency = "HKD";
  impl.CompleteOrder(other);
  EXPECT_EQ(other.m_nReportFlag, 0) << "a service without settings leaves the order";
}

// The orders' price items keep their zeros in the single trade layout and
// in each kind's quick layout of both lists, and drop them elsewhere; the
// row a sort makes anew shows them the same way.
TEST(ReportLayoutRecordsTest, PriceZerosKeptWhereTheStyleSays) {
  const struct {
    int paneFlag, layout, kind;
    bool keep;
  } cases[] = {{0, 2, 0, true},  {0, 0, 0, false}, {0, 15, 1, true}, {0, 11, 1, false}, {0, 14, 2, true},
               {0, 9, 2, false}, {0, 2, 1, false}, {1, 0, 0, true},  {1, 1, 1, false}, {1, 2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pane " << c.paneFlag << " layout " << c.layout << " kind " << c.kind);
    CXTResizeDialog dlg;
    CQuickReportModeData quickData;
    quickData.SetLayout(c.layout);
    CTradeReportModeData tradeData;
    tradeData.SetLayout(c.layout);
    std::unique_ptr<CReportPaneImpl> impl;
    if (c.paneFlag == 0) {
      auto quick = std::make_unique<CQuickReportPaneImpl>(&dlg);
      quick->m_pTestData = &quickData;
      impl = std::move(quick);
    } else {
      auto trade = std::make_unique<CTradeReportPaneImpl>(&dlg, nullptr);
      trade->m_pTestData = &tradeData;
      impl = std::move(trade);
    }
    impl->CreateLayoutStyles();
    impl->m_nRequestedKind = c.kind;
    impl->SetupLists(c.kind);
    const int* items = CReportLayoutStyle::OrderPriceItems(c.kind);
    ASSERT_TRUE(items);
    auto* style = impl->m_styles[c.layout].get();
    ASSERT_TRUE(style);
    fakeanswer::Held<fakeanswer::StockOrders> stock;
    fakeanswer::Held<fakeanswer::FutOptOrders> futopt;
    fakeanswer::Held<fakeanswer::OverseasOrders> overseas;
    ITSUnknown* answers[] = {stock.p, futopt.p, overseas.p};
    ASSERT_TRUE(impl->m_pOrdersTask->TakeAnswer(answers[c.kind]));
    style->ApplyRecords();
    CStockTradeRec* row = impl->m_pOrdersTask->GetTemplateRow();
    for (int i = 0; i < 2; ++i) {
      auto* n = dynamic_cast<CQuickRecordItemNumber*>(row->GetItem(items[i]));
      ASSERT_TRUE(n) << items[i];
      EXPECT_EQ(n->GetTrimZeros(), !c.keep) << items[i];
    }
    XTP_NM_REPORTRECORDITEM sort{};
    LRESULT result = 0;
    impl->m_pOrdersTask->Sort(&sort, &result);
    auto* again = dynamic_cast<CQuickRecordItemNumber*>(impl->m_pOrdersTask->GetTemplateRow()->GetItem(items[0]));
    EXPECT_EQ(again->GetTrimZeros(), !c.keep) << "kept by the new template row";
  }
}

TEST(ReportLayoutRecordsTest, APriceShowsItsZerosOnlyWhileNotTrimmed) {
  CQuickStockAuthQuery row(std::make_unique<COrder>(), nullptr, 0);
  COrder o;
  o.m_dPrice = 100.5;
  o.m_nPriceDecimal = 2;
  const CQuickListEntry entry{0, std::make_shared<COrder>(o)};
  auto* item = dynamic_cast<CQuickRecordItemNumber*>(row.GetItem(7));
  ASSERT_TRUE(item);
  item->SetTrimZeros(FALSE);
  EXPECT_EQ(row.ColumnText(entry, 7), "100.50");
  item->SetTrimZeros(TRUE);
  EXPECT_EQ(row.ColumnText(entry, 7), "100.5");
}

// A machine on UTC still shows an order's times on the exchange's clock.
TEST(ReportLayoutRecordsTest, TimesShowOnTheExchangesClock) {
  const char* tz = getenv("TZ");
  const std::string saved = tz ? tz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  CQuickStockAuthQuery row(std::make_unique<COrder>(), nullptr, 0);
  COrder o;
  o.m_strSymbolID = "2330.TW";
  o.m_tCreate = 1799024676;  // 2027-01-04 01:04:36 UTC
  o.m_tUpdate = o.m_tCreate + 4;
  const CQuickListEntry entry{0, std::make_shared<COrder>(o)};
  EXPECT_EQ(row.ColumnText(entry, 13), "09:04:36.000");
  EXPECT_EQ(row.ColumnText(entry, 15), "2027/01/04 09:04:40.000");
  if (tz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
