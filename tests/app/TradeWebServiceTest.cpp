// The install image's trade carrier end to end, as the program starts it:
// the trade manager's login hands its session to tsWend, an order sent
// through the deal manager goes to the broker's web service over HTTPS
// (eOrder), its 1174 acknowledgement reaches the sending window through the
// trading library's stock manager, the day's fills come back over eMatch,
// and tsWend's request log names both pages with their secrets masked.
#include <gtest/gtest.h>
#include <windows.h>

#include <DealMgr.h>
#include <OrderHelper.h>
#include <QuillQueries.h>
#include <QuillSim.h>
#include <StockMgr2.h>
#include <Tamrow.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "../services/QuillFixture.h"
#include "MsgRowsAnswer.h"
#include "OrderWindow.h"
#include "sim/Broker.h"
#include "sim/BrokerLogin.h"
#include "sim/BrokerModel.h"
#include "sim/BrokerServers.h"

namespace fs = std::filesystem;

namespace {

std::string InstallCarrier() {
  char buf[32] = {0};
  GetPrivateProfileStringA("Trade", "Carrier", "", buf, sizeof buf, ZEPH_TEST_INSTALL_DIR "/zeph.ini");
  return buf;
}

// The request log's files (tsWend writes them in the install image's Log
// folder) with their sizes, so a test reads only what it added.
std::map<std::string, uintmax_t> TsLogSizes() {
  std::map<std::string, uintmax_t> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(ZEPH_TEST_INSTALL_DIR "/Log", ec))
    if (e.is_regular_file() && e.path().filename().string().rfind("TS", 0) == 0) out[e.path().string()] = e.file_size();
  return out;
}
std::string TsLogSince(const std::map<std::string, uintmax_t>& before) {
  std::string text;
  for (const auto& [path, size] : TsLogSizes()) {
    auto it = before.find(path);
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(it == before.end() ? 0 : it->second));
    std::stringstream ss;
    ss << in.rdbuf();
    text += ss.str();
  }
  return text;
}

class TradeWebServiceTest : public quilltest::QuillFixture {
 protected:
  void SetUp() override {
    m_carrier = InstallCarrier();
    QuillSimSetCarrier(m_carrier.c_str());
    m_logBefore = TsLogSizes();
    QuillFixture::SetUp();
    if (HasFatalFailure()) return;
    // The trading library as the frame manager starts it: the deal manager,
    // the stock manager, and the trade manager's notices handed to the latter.
    ASSERT_TRUE(m_owner.CreateEx(0, NULL, "orders", WS_POPUP, 0, 0, 400, 300, NULL, NULL));
    ASSERT_TRUE(DealMgr()->Init(m_owner.GetSafeHwnd()));
    ASSERT_TRUE(StockMgr()->Create());
    ASSERT_TRUE(StockMgr()->Init());
    ASSERT_TRUE(StockMgr()->AddNotifyWnd(&m_owner));
    m_mgr->RegisterNotifyWnd(WM_TRADE_NOTIFY, StockMgr()->GetSafeHwnd());
  }
  void TearDown() override {
    for (INT_PTR i = 0; i < m_orders.GetSize(); ++i) delete m_orders[i];
    m_orders.RemoveAll();
    if (m_owner.m_hWnd) {
      StockMgr()->Fini();
      DealMgr()->Term();
      CDealMgr::SetActServiceTSID("");
      m_owner.DestroyWindow();
    }
    QuillFixture::TearDown();
    QuillSimSetCarrier(nullptr);
  }
  // The day's fills of the first service, over eMatch.
  void DayFills(std::vector<QUILLP_QUERYMATCH_RECORD>& out) {
    ITSObject* obj = m_mgr->GetTSObject(0);
    ASSERT_NE(obj, nullptr);
    QUILLP_QUERY_INFO q{};
    ITSRequest* rq = nullptr;
    ASSERT_TRUE(QuillPRequest_QueryMatch(obj, &rq, &q));
    ITSResult* r = nullptr;
    const BOOL handled = DealMgr()->HandleRequest(rq, &r);
    ITSResultQueryMatch* m = nullptr;
    if (handled && r && r->GetResultCode() == 0 && QuillPResult_QueryMatch(r, &m)) {
      for (int i = 0; i < m->GetCount(); ++i) {
        QUILLP_QUERYMATCH_RECORD rec{};
        if (m->GetRecord(i, &rec) == 1) out.push_back(rec);
      }
      m->Release();
    } else {
      ADD_FAILURE() << "eMatch did not answer" << (r ? std::string(": ") + r->GetMessageText() : std::string());
    }
    if (r) r->Release();
    rq->Release();
  }
  // Every record of a request's list answer, run through the deal manager; the answer must be code 0.
  template <class Rec, class List>
  static std::vector<Rec> Records(ITSRequest* rq, BOOL (*take)(ITSResult*, List**)) {
    std::vector<Rec> out;
    ITSResult* r = nullptr;
    EXPECT_TRUE(DealMgr()->HandleRequest(rq, &r));
    rq->Release();
    if (!r) return out;
    EXPECT_EQ(r->GetResultCode(), 0) << r->GetMessageText();
    List* list = nullptr;
    EXPECT_TRUE(take(r, &list));
    for (int i = 0; list && i < list->GetCount(); ++i) {
      Rec rec{};
      if (list->GetRecord(i, &rec) == 1) out.push_back(rec);
    }
    if (list) list->Release();
    r->Release();
    return out;
  }
  double Ask(const char* symbol) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    return m_market->QuoteAt(s->index, simtest::Tw(quilltest::kDay, 100000)).ask[0].price / std::pow(10.0, s->decimals);
  }

  std::string m_carrier;
  std::map<std::string, uintmax_t> m_logBefore;
  zephtest::OrderWindow m_owner;
  CTypedPtrArray<CPtrArray, COrder*> m_orders;
};

TEST_F(TradeWebServiceTest, AnOrderAndTheFillQueryGoOverTheWebServiceAndTheAcknowledgementReachesTheWindow) {
  ASSERT_EQ(m_carrier, "tsWend") << "the install image's carrier";
  ASSERT_TRUE(SilentLogin()) << "the trade manager's login";
  m_owner.notices.clear();

  auto* o = new COrder;
  o->m_strTSID = "SIMS";
  o->m_strAccount = "0012345";
  o->m_strSymbolID = "2330.TW";
  o->m_cBS = 'B';
  o->m_dPrice = Ask("2330.TW");
  o->m_nVol = 1000;
  m_orders.Add(o);
  int sent = -1;
  ASSERT_EQ(DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner), 1);
  EXPECT_EQ(sent, 1);
  ASSERT_EQ(m_owner.answers.size(), 1u);
  const CString number = o->m_strOrderNo;
  ASSERT_FALSE(number.IsEmpty());
  EXPECT_EQ(o->m_nMatchVol, 1000);

  // The acknowledgement (kind 5, with its fill) through the trading library's stock manager.
  bool told = false;
  for (int i = 0; i < 200 && !told; ++i) {
    zephtest::PumpMessages();
    for (const auto& [kind, rec] : m_owner.notices)
      told = told || (kind == QUILL_NOTIFY_ORDER && number == rec.order.number && rec.order.nWithMatches == 1);
    if (!told) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  EXPECT_TRUE(told);

  // The day's fills, over eMatch.
  std::vector<QUILLP_QUERYMATCH_RECORD> fills;
  ASSERT_NO_FATAL_FAILURE(DayFills(fills));
  int filled = 0;
  for (const QUILLP_QUERYMATCH_RECORD& rec : fills) {
    if (number == rec.number) filled += rec.nQuantity;
    EXPECT_STREQ(rec.symbol, "2330.TW");
  }
  EXPECT_EQ(filled, 1000);

  // tsWend's request log: both pages on the loopback HTTPS service, the time check masked.
  const std::string log = TsLogSince(m_logBefore);
  EXPECT_NE(log.find("Url=[https://127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("/eOrder.aspx?"), std::string::npos) << log;
  EXPECT_NE(log.find("/eMatch.aspx?"), std::string::npos) << log;
  EXPECT_NE(log.find("t1=*"), std::string::npos) << log;
  EXPECT_EQ(log.find("u4="), std::string::npos) << "the carrier keeps no trade password: no u4 goes out";
  EXPECT_EQ(log.find(m_password), std::string::npos);
  for (const sim::BrokerSession& s : QuillSimLogins()->Sessions()) {
    for (const std::string& secret : {s.seed, s.checkKey, s.loginText}) {
      if (!secret.empty()) {
        EXPECT_EQ(log.find(secret), std::string::npos);
      }
    }
  }
}

}  // namespace

namespace {

// Beside the securities login, the futures login's futures and option
// orders go over the futures pages (efOrder) under its own session, their
// acknowledgements reach the window, and the day's orders come back over
// efQueryAll.
TEST_F(TradeWebServiceTest, AFuturesOrderAndItsQueryGoOverTheFuturesPages) {
  ASSERT_EQ(m_carrier, "tsWend") << "the install image's carrier";
  ASSERT_TRUE(SilentLogin(0)) << "the securities login";
  const int futures = m_mgr->FindTradeService("SIMF");
  ASSERT_GE(futures, 0);
  ASSERT_TRUE(SilentLogin(futures)) << "the futures login: " << (LPCSTR)m_mgr->GetLastErrorMsg();
  m_owner.notices.clear();

  // A futures and an option order, each acknowledged to the window.
  std::vector<CString> numbers;
  for (const char* symbol : {"TXF202601.TF", "TXO202601C23000.TF"}) {
    auto* o = new COrder;
    o->m_strTSID = "SIMF";
    o->m_strAccount = "7654321";
    o->m_strSymbolID = symbol;
    o->m_nDealKind = 1;
    o->m_cBS = 'B';
    o->m_dPrice = Ask(symbol);
    o->m_nVol = 1;
    m_orders.RemoveAll();
    m_orders.Add(o);
    int sent = -1;
    const int rc = DealMgr()->SendOrder(m_orders, AUTH_OPTION(AUTH_OPTION::DEAL_ACT_NEW, TRUE), &sent, &m_owner);
    const CString number = o->m_strOrderNo;
    delete o;
    m_orders.RemoveAll();
    ASSERT_EQ(rc, 1) << symbol;
    EXPECT_EQ(sent, 1) << symbol;
    ASSERT_FALSE(number.IsEmpty()) << symbol;
    numbers.push_back(number);
    bool told = false;
    for (int i = 0; i < 200 && !told; ++i) {
      zephtest::PumpMessages();
      for (const auto& [kind, rec] : m_owner.notices)
        told = told || ((kind == QUILL_NOTIFY_ORDER || kind == QUILL_NOTIFY_ORDERS) && number == rec.order.number);
      if (!told) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    EXPECT_TRUE(told) << symbol;
  }
  ASSERT_EQ(QuillSimBroker()->Orders("7654321").size(), 2u);

  ITSObject* obj = m_mgr->GetTSObject(futures);
  ASSERT_NE(obj, nullptr);
  QUILLP_TFX_QUERY_INFO q{};
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_TFXQueryAll(obj, &rq, &q));
  std::vector<CString> listed;
  for (const QUILLP_TFX_QUERYORDER_RECORD& rec : Records<QUILLP_TFX_QUERYORDER_RECORD>(rq, QuillPResult_TFXQueryAll))
    listed.push_back(rec.order.number);
  std::sort(listed.begin(), listed.end());
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(listed, numbers) << "both orders listed";

  const std::string log = TsLogSince(m_logBefore);
  EXPECT_NE(log.find("/efOrder.aspx?u0=7654321"), std::string::npos) << log;
  EXPECT_NE(log.find("/efQueryAll.aspx?u0=7654321"), std::string::npos) << log;
  EXPECT_NE(log.find("t1=*"), std::string::npos);
  EXPECT_EQ(log.find("u4="), std::string::npos);
  // The program's log, set up before the carrier: no request of either login took the direct carrier.
  const std::string main = m_log.Text();
  EXPECT_EQ(main.find("goes through the direct carrier"), std::string::npos) << main;
}

// The overseas login beside the securities one, as the program starts it:
// a Hong Kong buy at the ask (no order form takes a Hong Kong symbol, so the
// test sends it as its own window would) goes over eHKOrder and fills, and
// the day's orders, fills and holdings come back in HKD over eHKQueryAll,
// eHKMatch and eHKRtPosition, none of them through the direct carrier.
// demo may trade Hong Kong, as in the install image's accounts.
class TradeWebServiceOverseasTest : public TradeWebServiceTest {
 protected:
  std::string DemoExchanges() const override { return "TW,TF,HK"; }
};

TEST_F(TradeWebServiceOverseasTest, TheOverseasLoginsOrderAndQueriesGoOverTheHongKongPages) {
  ASSERT_EQ(m_carrier, "tsWend") << "the install image's carrier";
  ASSERT_TRUE(SilentLogin(0)) << "the securities login";
  const int overseas = m_mgr->FindTradeService("SIMH");
  ASSERT_GE(overseas, 0);
  ASSERT_TRUE(SilentLogin(overseas)) << "the overseas login: " << (LPCSTR)m_mgr->GetLastErrorMsg();
  ITSObject* obj = m_mgr->GetTSObject(overseas);
  ASSERT_NE(obj, nullptr);

  QUILLP_ORDER_INFO oi{};
  snprintf(oi.account, sizeof oi.account, "%s", "8800123");
  snprintf(oi.symbol, sizeof oi.symbol, "%s", "0700.HK");
  oi.cSide = 'B';
  oi.dPrice = Ask("0700.HK");
  oi.nQuantity = 200;
  ITSRequest* rq = nullptr;
  ASSERT_TRUE(QuillPRequest_NewOrder(obj, &rq, &oi));
  const auto placed = Records<QUILLP_QUERYORDER_RECORD>(rq, QuillPResult_Order);
  ASSERT_EQ(placed.size(), 1u);
  const QUILLP_QUERYORDER_RECORD& order = placed[0];
  ASSERT_STRNE(order.number, "");
  auto brokers = QuillSimBroker()->Orders("8800123");
  ASSERT_EQ(brokers.size(), 1u);
  EXPECT_EQ(brokers[0].number, order.number);
  EXPECT_EQ(brokers[0].request.quantity, 200) << "shares";

  QUILLP_QUERY_INFO q{};
  ASSERT_TRUE(QuillPRequest_HKQueryMergeOrder(obj, &rq, &q));
  const auto orders = Records<QUILLP_QUERYORDER_RECORD_HK>(rq, QuillPResult_HKQueryMergeOrder);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_STREQ(orders[0].order.number, order.number);
  EXPECT_EQ(orders[0].order.nMatched, 200) << "bought at the ask";
  EXPECT_STREQ(orders[0].currency, "HKD");

  ASSERT_TRUE(QuillPRequest_HKQueryMatch(obj, &rq, &q));
  const auto fills = Records<QUILLP_QUERYMATCH_RECORD_HK>(rq, QuillPResult_HKQueryMatch);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_STREQ(fills[0].match.number, order.number);
  EXPECT_EQ(fills[0].match.nQuantity, 200);
  EXPECT_GT(fills[0].match.dFee, 0) << "the Hong Kong charges";
  EXPECT_STREQ(fills[0].currency, "HKD");

  // The holdings of 0700.HK, shares and currency: over the full form, then
  // the worker's of every overseas account over the page's short form.
  auto held = [](const std::vector<QUILLP_HOLDING_RECORD_HK>& rows) {
    std::pair<int, std::string> out{-1, ""};
    for (const QUILLP_HOLDING_RECORD_HK& h : rows)
      if (std::string(h.holding.symbol) == "0700.HK") out = {h.holding.nQuantity, h.currency};
    return out;
  };
  ASSERT_TRUE(QuillPRequest_HKQueryHolding(obj, &rq, &q));
  EXPECT_EQ(held(Records<QUILLP_HOLDING_RECORD_HK>(rq, QuillPResult_HKQueryHolding)),
            std::make_pair(400, std::string("HKD")))
      << "demo's 200 and the 200 bought";
  ASSERT_TRUE(QuillPRequest_QueryHKMyHolding(obj, &rq, &q));
  EXPECT_EQ(held(Records<QUILLP_HOLDING_RECORD_HK>(rq, QuillPResult_QueryHKMyHolding)),
            std::make_pair(400, std::string("HKD")));

  const std::string log = TsLogSince(m_logBefore);
  for (const char* page : {"/eHKOrder.aspx?u0=8800123", "/eHKQueryAll.aspx?u0=8800123", "/eHKMatch.aspx?u0=8800123",
                           "/eHKRtPosition.aspx?u0=8800123"})
    EXPECT_NE(log.find(page), std::string::npos) << page << "\n" << log;
  EXPECT_NE(log.find("t1=*"), std::string::npos);
  const std::string main = m_log.Text();
  EXPECT_EQ(main.find("goes through the direct carrier"), std::string::npos) << main;
}

// The broker's two ends agree: for the install image's scripted morning the
// stock match report's fills (the message server's execution lines, read by
// the order helper as the report window reads them) are the fills eMatch
// answers over tsWend: order, symbol, side, price, quantity and time.
TEST_F(TradeWebServiceTest, TheMatchReportsFillsOfTheScriptedMorningAreEMatchsAnswer) {
  ASSERT_EQ(m_carrier, "tsWend") << "the install image's carrier";
  ASSERT_TRUE(SilentLogin()) << "the trade manager's login";
  sim::BrokerSetup setup;
  sim::LoadProblems problems;
  ASSERT_TRUE(setup.LoadText(quilltest::ReadAll(m_broker), "Broker.xml", problems));
  ASSERT_FALSE(setup.script.empty()) << "the image's broker has its morning";
  const std::shared_ptr<sim::Broker> broker = QuillSimBroker();
  ASSERT_TRUE(broker);
  ASSERT_TRUE(broker->LoadScript(setup.script, "Broker.xml <Script>", quilltest::kDay, problems));
  for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
  broker->AdvanceTo(broker->Now() + 1000);

  using Fill = std::tuple<std::string, std::string, char, long long, int, int>;
  std::multiset<Fill> web, report;
  std::vector<QUILLP_QUERYMATCH_RECORD> fills;
  ASSERT_NO_FATAL_FAILURE(DayFills(fills));
  for (const QUILLP_QUERYMATCH_RECORD& rec : fills) {
    if (std::string(rec.account) != "0012345") continue;
    const std::string symbol = rec.symbol;
    const long long local = (rec.llTime + 8 * 3600) % 86400;  // the exchange's clock
    web.emplace(rec.number, symbol.substr(0, symbol.find('.')), rec.nSide == 2 ? 'S' : 'B',
                std::llround(rec.dPrice * 100), rec.nQuantity,
                static_cast<int>(local / 3600 * 10000 + local / 60 % 60 * 100 + local % 60));
  }

  const sim::MsgAnswer answer =
      sim::BrokerServers::For(broker)->Query("MSG_SIMS", "9A95", "0012345", 0, 0, 0);
  ASSERT_EQ(answer.code, 0);
  COrderHelper helper;
  zephtest::MsgRowsAnswer rows(answer.rows, '1');
  helper.SetMsgData(&rows);
  std::set<std::string> sources;
  for (const COrder& f : helper.ViewLayoutMatch(0)) {
    report.emplace(std::string(f.m_strOrderNo), std::string(f.m_strSymbolID), f.m_cBS,
                   std::llround(f.m_dMatchPrice * 100), f.m_nMatchVol, f.m_nRowTime);
    sources.insert(std::string(f.m_strSource));
  }
  EXPECT_EQ(sources, (std::set<std::string>{"C", "I"})) << "the morning's two channels, as the lines carry them";

  EXPECT_GE(report.size(), 5u) << "every order of the morning filled";
  std::set<std::string> symbols;
  for (const Fill& f : report) symbols.insert(std::get<1>(f));
  EXPECT_EQ(symbols, (std::set<std::string>{"2303", "2317", "2330", "2454"}));
  EXPECT_EQ(report, web);
}

}  // namespace
