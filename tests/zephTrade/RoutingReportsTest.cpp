// The credit and open-interest reports end to end: the broker's routing
// server writes them, the routing client carries them (OrloQueryTDF), the
// order helper reads them into its layouts and the order record imports
// them. Lots are first in, first out; the positions agree with the broker's.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../sim/SimTestSupport.h"
#include "HandlerWindow.h"
#include "OrderHelper.h"
#include "OrloProxy.h"
#include "OrloSim.h"
#include "sim/Accounts.h"
#include "sim/Broker.h"
#include "sim/BrokerServers.h"
#include "sim/Clock.h"

namespace {

using simtest::Tw;
// As YYYYMMDD. The clock, the script, the limit prices and the reports' dates all use it, so they
// move together when it changes.
constexpr int kDay = 20260105;

// A margin and a short position and a long futures position to start from.
constexpr const char* kBrokerXml = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="SIMS" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="SIMF" name="F" type="2" markets="2" brokerId="F021">
    <Branch id="F021000" code="F021000" name="F" market="F"/>
    <Window market="F" tradeType="0" open="0845" close="1345"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="SIMS" user="demo" name="A">
    <Money cash="100000000" marginLimit="100000000" shortLimit="100000000"/>
    <Holding symbol="1001.TW" kind="margin" qty="2000" cost="45"/>
    <Holding symbol="1000.TW" kind="short" qty="1000" cost="10"/>
  </Account>
  <Account kind="2" id="7654321" branch="F021000" service="SIMF" user="demo" name="F">
    <Money cash="100000000"/>
    <Holding symbol="FUT.TF" qty="2" cost="19900"/>
  </Account>
</Broker>
)";

// Orders that rest at the day's limits, filled at the prices the script
// names: a margin buy, a margin sale closing the first lot and part of the
// second, a short sale; futures: a sale closing the long position and
// opening a short one, and a second short.
constexpr const char* kScript = R"(
09:30:00 buy 0012345 1001.TW 2000 DOWN:1001.TW margin
09:30:01 fill 70001 2000 46
09:40:00 sell 0012345 1001.TW 3000 UP:1001.TW margin
09:40:01 fill 70002 3000 48
09:45:00 sell 0012345 1000.TW 2000 UP:1000.TW short
09:45:01 fill 70003 2000 10
10:00:00 sell 7654321 FUT.TF 3 UP:FUT.TF
10:00:01 fill 70004 3 20100
10:30:00 sell 7654321 FUT.TF 1 UP:FUT.TF
10:30:01 fill 70005 1 20300
)";

// Copies text into a fixed field of a query, cutting it to N - 1 characters. strncpy writes no
// terminator when the text fills its count, so the last byte zeroed by memset is what ends the
// string. N comes from the array type, which keeps a plain pointer from being passed.
template <size_t N>
void Put(char (&dst)[N], const std::string& s) {
  std::memset(dst, 0, N);
  std::strncpy(dst, s.c_str(), N - 1);
}

// Local date and hhmmss at UTC+8 (480 minutes) to Unix seconds. Epoch(20260105, 93001) is 01:30:01
// UTC, 1767576601.
long long Epoch(int date, int time) { return sim::Clock::LocalToMs(date, time, 480) / 1000; }

// Builds the chain market, broker, servers, routing client, plays the script to its end, and only
// then lets a test query. The expected figures in the tests are worked out from kBrokerXml and
// kScript, so a change to either changes them.
class RoutingReports : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    ASSERT_TRUE(m_users.LoadText("<Accounts><User id=\"demo\" name=\"D\"/></Accounts>", "accounts.xml", problems));
    sim::BrokerSetup setup;
    ASSERT_TRUE(setup.LoadText(kBrokerXml, "broker.xml", problems));
    // A load that returned true may still have noted problems; each of them fails the test.
    for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
    // 08:00 lies before both trading windows and before the first script line, so the whole script
    // is still to come when it is loaded.
    m_market->GetClock().SetStepped(Tw(kDay, 80000));
    m_broker = std::make_shared<sim::Broker>(*m_market, setup);
    m_servers = sim::BrokerServers::For(m_broker, &m_market->GetUniverse(), &m_users);
    // The servers are in place before the client starts, and TearDown takes them away only after
    // the client has finished.
    OrloSimSetServers(m_servers);
    ASSERT_TRUE(OrloInit(nullptr, "/tmp", "OrloKey", "OrloApp"));
    ASSERT_TRUE(OrloInitData());
    ASSERT_TRUE(OrloProxyInit(m_wnd.hwnd(), 1, "peloWend", "OrloApp"));
    ASSERT_TRUE(m_broker->LoadScript(WithLimits(kScript), "day.txt", kDay, problems));
    for (const sim::LoadProblem& p : problems) ADD_FAILURE() << sim::FormatProblem(p);
    // Past the last script line, 10:30:01, so every order and fill has been played.
    m_broker->AdvanceTo(Tw(kDay, 110000));
    // An order left unfilled would shift the lots the tests count on, so the setup stops here and
    // names it.
    for (const sim::BrokerOrder& o : m_broker->Orders()) ASSERT_EQ(o.state, sim::OrderState::Filled) << o.number;
  }
  // Undoes SetUp from the top down: proxy, data, library, then the servers beneath them.
  void TearDown() override {
    OrloProxyFini();
    OrloFiniData();
    OrloFini();
    OrloSimSetServers(nullptr);
  }
  // The script with UP:id and DOWN:id as the day's limit prices of the symbol.
  std::string WithLimits(std::string text) {
    for (const char* tag : {"UP:", "DOWN:"}) {
      // Searches from the start again after each replacement. It ends because the price written in
      // holds no tag.
      for (size_t at; (at = text.find(tag)) != std::string::npos;) {
        // The id runs to the next blank or line end; the word after it, such as margin, stays.
        const size_t end = text.find_first_of(" \n", at);
        const std::string id = text.substr(at + std::strlen(tag), end - at - std::strlen(tag));
        const sim::Symbol* s = m_market->GetUniverse().FindSymbol(id);
        const sim::DayRecord d = m_market->GetDay(s->index, kDay);
        char buf[32];
        // Limits are whole numbers in the symbol's smallest decimal: with two decimals, 4950 is
        // written as 49.50.
        std::snprintf(buf, sizeof buf, "%.*f", s->decimals, (tag[0] == 'U' ? d.limitUp : d.limitDown) / std::pow(10.0, s->decimals));
        text.replace(at, end - at, buf);
      }
    }
    return text;
  }
  // The day's reference price of a symbol, in its currency.
  double Reference(const char* id) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(id);
    return m_market->GetDay(s->index, kDay).reference / std::pow(10.0, s->decimals);
  }
  // The answer of a TDF query through the routing client (released at the end).
  IOrloTDF* Query(const char* server, const char* account, const char* codes) {
    if (!OrloConnect(server, "TDS")) return nullptr;
    OrloParamQueryTDF q{};
    Put(q.szAccount, account);
    Put(q.szCodes, codes);
    LPARAM h = 0;
    if (!OrloQueryTDF(&q, &h)) return nullptr;
    // The query only hands back a handle; its answer arrives while this waits.
    EXPECT_TRUE(OrloSimWait(10000));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    IOrloTDF* t = nullptr;
    // The interface belongs to the handle, so the handle is kept in m_handles and released by the
    // destructor. The test can then use the pointer to its end.
    if (!OrloGetInterfaceQueryTDF(h, &t)) return nullptr;
    m_handles.push_back(h);
    return t;
  }
  // An item's records, copied as the report windows copy them.
  template <class Rec>
  std::vector<Rec> Records(IOrloTDF* t, const char* code) {
    IOrloTDFItem* item = nullptr;
    if (!t || !t->FindItem(code, &item)) return {};
    // The copy is raw bytes, so a record length other than the struct's would shift each record
    // after the first.
    EXPECT_EQ(item->GetRecordLength(), sizeof(Rec)) << code;
    std::vector<Rec> out(item->GetRecordCount());
    // An empty report is valid and gives an empty vector; data() may be null then, so no copy is
    // asked for.
    if (!out.empty()) {
      EXPECT_TRUE(item->CopyRecords(out.data(), static_cast<int>(out.size() * sizeof(Rec))));
    }
    EXPECT_EQ(item->GetReportDate(), static_cast<uint32_t>(kDay));
    return out;
  }
  // The quantity the broker itself holds, or 0 without a position. A credit short is a positive
  // number under its own kind, while a short futures position is negative under Cash, which is why
  // the futures test turns the sign.
  int64_t BrokerHolding(const std::string& account, const std::string& symbol, sim::HoldingKind kind) {
    for (const sim::Position& p : m_broker->Positions(account))
      if (p.holding.symbol == symbol && p.holding.kind == kind) return p.holding.quantity;
    return 0;
  }

  sim::Accounts m_users;
  // The broker is built on a reference to the market. Members are destroyed in reverse order, so
  // servers and broker go before the market and the users; keep this order.
  std::shared_ptr<sim::Market> m_market = std::make_shared<sim::Market>(simtest::SmallUniverse());
  std::shared_ptr<sim::Broker> m_broker;
  std::shared_ptr<sim::BrokerServers> m_servers;
  // Receives the routing client's notices, since SetUp passes its handle to OrloProxyInit.
  zephtest::HandlerWindow m_wnd{[](UINT m, WPARAM, LPARAM) { return m == WM_ORLO_NOTIFY; }};
  std::vector<LPARAM> m_handles;

 public:
  ~RoutingReports() override {
    for (LPARAM h : m_handles) OrloRelease(h);
  }
};

// Margin: 2,000 held at 45 plus 2,000 bought at 46, less 3,000 sold, leaves 1,000 from the 46 lot.
// Short: 1,000 held plus 2,000 sold makes 3,000. The first report gives one row a position, the
// second one row an open lot.
TEST_F(RoutingReports, CreditPositionsAndTheirOpeningFills) {
  IOrloTDF* t = Query("orlo.sims.sim:7200", "0012345", "F023,F024");
  ASSERT_NE(t, nullptr);
  const std::vector<TDFRecord_F023> f023 = Records<TDFRecord_F023>(t, "F023");
  const std::vector<TDFRecord_F024> f024 = Records<TDFRecord_F024>(t, "F024");

  COrderHelper helper;
  EXPECT_EQ(helper.SetRecordCreditTDF(f023.data(), static_cast<int>(f023.size())), 2);
  const std::vector<CCredit> pos = helper.ViewLayoutCredit();
  ASSERT_EQ(pos.size(), 2u);
  // The margin sale closed the starting 2,000 and half of the 09:30 buy.
  const CCredit& margin = pos[0];
  EXPECT_EQ(margin.m_strSymbol, "1001.TW");
  EXPECT_EQ(margin.m_nType, 5);
  EXPECT_EQ(margin.m_llVolume, BrokerHolding("0012345", "1001.TW", sim::HoldingKind::Margin));
  EXPECT_EQ(margin.m_llVolume, 1000);
  // The starting lot at 45 closed first, so no average of 45 and 46 may appear.
  EXPECT_DOUBLE_EQ(margin.m_dPrice, 46);
  EXPECT_DOUBLE_EQ(margin.m_dAmount1, 46000) << "the financed half of the buy";
  EXPECT_DOUBLE_EQ(margin.m_dAmount2, 0);
  // A percentage cut, not rounded, to two decimals. Were the reference 45, 45,000 / 46,000 gives
  // 9782.6 and so 97.82. The 1e-6 keeps an exact hundredth from falling one lower through
  // floating-point error.
  const double marginRatio = std::floor(Reference("1001.TW") * 1000 / 46000 * 10000 + 1e-6) / 100;
  EXPECT_DOUBLE_EQ(margin.m_dPreRatio, marginRatio) << "the reference's value of 1,000 / 46,000, in hundredths";
  // The time of the fill, 09:30:01, not that of the order a second earlier.
  EXPECT_EQ(margin.m_tTime, Epoch(kDay, 93001));
  EXPECT_FALSE(margin.m_bDetail);
  // The short position: the starting 1,000 (no date) and the sale's 2,000,
  // whose proceeds are held less its fee (28) and tax (60).
  const CCredit& shorts = pos[1];
  EXPECT_EQ(shorts.m_strSymbol, "1000.TW");
  EXPECT_EQ(shorts.m_nType, 6);
  EXPECT_EQ(shorts.m_llVolume, BrokerHolding("0012345", "1000.TW", sim::HoldingKind::Short));
  EXPECT_EQ(shorts.m_llVolume, 3000);
  EXPECT_DOUBLE_EQ(shorts.m_dAmount1, 10000 + 20000 - 28 - 60);
  // The ratio is turned over for a short: the held amount, 29,912, over the value of the shares
  // owed.
  EXPECT_DOUBLE_EQ(shorts.m_dPreRatio, std::floor(29912 / (Reference("1000.TW") * 3000) * 10000 + 1e-6) / 100);
  EXPECT_EQ(shorts.m_tTime, 0) << "its oldest lot has no date";

  COrder row;
  // The import sets the side from the credit type: 5 becomes 'B', 6 becomes 'S'. Figure 3 takes
  // the amount and figure 10 the ratio.
  ASSERT_TRUE(row.ImportOrder(margin));
  EXPECT_EQ(row.m_nOrderType, 5);
  EXPECT_EQ(row.m_cBS, 'B');
  EXPECT_EQ(row.m_nMatchVol, 1000);
  EXPECT_DOUBLE_EQ(row.m_dFigure[3], 46000);
  EXPECT_DOUBLE_EQ(row.m_dFigure[10], marginRatio);
  // The same row is used again, so the side must be overwritten.
  ASSERT_TRUE(row.ImportOrder(shorts));
  EXPECT_EQ(row.m_cBS, 'S');
  EXPECT_FALSE(row.ImportOrder(CCredit()));

  // By opening fill: the 09:30 buy's open half, then the short's two lots.
  helper.CleanCredit();
  EXPECT_TRUE(helper.ViewLayoutCredit().empty());
  // Detail records go into the same layout as the positions, which is why it was cleaned first;
  // m_bDetail tells the two kinds of row apart.
  EXPECT_EQ(helper.SetRecordCreditTDF(f024.data(), static_cast<int>(f024.size())), 3);
  const std::vector<CCredit> lots = helper.ViewLayoutCredit();
  ASSERT_EQ(lots.size(), 3u);
  const std::vector<sim::BrokerFill> fills = m_broker->Fills("0012345");
  ASSERT_EQ(fills.size(), 3u);
  EXPECT_TRUE(lots[0].m_bDetail);
  EXPECT_EQ(lots[0].m_strOrderNo, "70001");
  EXPECT_EQ(lots[0].m_llMatchNo, fills[0].id);
  EXPECT_EQ(lots[0].m_llVolume, 1000);
  EXPECT_EQ(lots[1].m_llVolume, 1000);
  EXPECT_EQ(lots[1].m_llMatchNo, 0) << "the position the run started with";
  EXPECT_EQ(lots[2].m_strOrderNo, "70003");
  EXPECT_EQ(lots[2].m_llVolume, 2000);
  EXPECT_EQ(lots[2].m_tTime, Epoch(kDay, 94501));

  // Records without a symbol or a credit kind are not kept.
  TDFRecord_F023 bad[2] = {};
  // bad[0] stays all zero and so has no symbol. bad[1] is a good record with only its kind
  // cleared, so that field alone must cause the refusal.
  bad[1] = f023[0];
  bad[1].type = 0;
  EXPECT_EQ(helper.SetRecordCreditTDF(bad, 2), 0);
  // A null block is refused whatever count comes with it.
  EXPECT_EQ(helper.SetRecordCreditTDF(nullptr, 3), 0);
}

// The account starts long 2. The sale of 3 at 20,100 closes both and opens a short of 1; the sale
// at 20,300 opens another. That leaves one contract short 2, two open lots and one offset.
TEST_F(RoutingReports, OpenInterestByContractByFillAndItsOffsets) {
  IOrloTDF* t = Query("orlo.simf.sim:7201", "7654321", "Q011,Q020,Q030,Q050");
  ASSERT_NE(t, nullptr);
  const std::vector<TDFRecord_Q020> q020 = Records<TDFRecord_Q020>(t, "Q020");
  const std::vector<TDFRecord_Q030> q030 = Records<TDFRecord_Q030>(t, "Q030");
  const std::vector<TDFRecord_Q050> q050 = Records<TDFRecord_Q050>(t, "Q050");
  const std::vector<sim::BrokerFill> fills = m_broker->Fills("7654321");
  ASSERT_EQ(fills.size(), 2u);

  COrderHelper helper;
  // Null means no report was taken; a report without records gives an empty layout instead, as the
  // end of this test checks.
  EXPECT_EQ(helper.ViewLayoutOISummary(), nullptr) << "nothing taken yet";
  EXPECT_EQ(helper.SetRecordOISummaryTDF(q030.data(), static_cast<int>(q030.size())), 1);
  EXPECT_EQ(helper.SetRecordOIDetailTDF(q050.data(), static_cast<int>(q050.size())), 2);
  EXPECT_EQ(helper.SetOffsetData(q020.data(), static_cast<int>(q020.size())), 1);

  // Short 2 at 20,100 and 20,300; 200 a point.
  const double ref = Reference("FUT.TF");
  const std::shared_ptr<CPairOrderVector> sum = helper.ViewLayoutOISummary();
  ASSERT_NE(sum, nullptr);
  ASSERT_EQ(sum->size(), 1u);
  // A layout row is a pair of orders. Summaries fill only the first; an offset uses both, the
  // opening and the closing side.
  const COrder& p = *sum->front().first;
  EXPECT_EQ(sum->front().second, nullptr);
  EXPECT_EQ(p.m_strSymbolID, "FUT.TF");
  EXPECT_EQ(p.m_cBS, 'S');
  // The broker's -2 becomes a volume of 2 with the side in m_cBS.
  EXPECT_EQ(p.m_nOIVol, -BrokerHolding("7654321", "FUT.TF", sim::HoldingKind::Cash));
  EXPECT_EQ(p.m_nOIVol, 2);
  EXPECT_DOUBLE_EQ(p.m_dMatchPrice, 20200);
  // With a reference of 20,000 this would be 200 points x 2 x 200 = 80,000.
  EXPECT_EQ(p.m_nOIPL, std::llround((20200 - ref) * 2 * 200)) << "short: gains as the reference is below the price";
  // A tenth of the contract value at the opening prices: 20,200 x 2 x 200 x 0.1. The holding
  // margin below uses the reference price instead.
  EXPECT_DOUBLE_EQ(p.m_dOrigMargin, 808000);
  EXPECT_DOUBLE_EQ(p.m_dHoldMargin, ref * 2 * 200 * 0.1);
  EXPECT_DOUBLE_EQ(p.m_dBalance, 20199.5) << "both fees of 50 over 200 a point";
  EXPECT_EQ(p.m_nDealKind, 1);

  // Q011's figures follow its header and agree with the positions.
  IOrloTDFItem* q011 = nullptr;
  ASSERT_TRUE(t->FindItem("Q011", &q011));
  std::vector<char> block(q011->GetHeaderLength());
  ASSERT_EQ(block.size(), sizeof(TDFHeader) + sizeof(sim::TdfFutFigures));
  ASSERT_TRUE(q011->CopyHeader(block.data(), static_cast<int>(block.size())));
  // Left unset on purpose: the failed call below must itself write the zero that is checked.
  double h[8];
  EXPECT_FALSE(helper.GetFutOptFigures(h));
  EXPECT_EQ(h[0], 0.0);
  // The 5 is the slot the header is stored under; GetHeaderTDF reads it back with the same number.
  ASSERT_TRUE(helper.SetHeaderTDF(block.data(), static_cast<int>(block.size()), 5));
  ASSERT_TRUE(helper.GetFutOptFigures(h));
  TDFHeader head{};
  ASSERT_TRUE(helper.GetHeaderTDF(5, head));
  // Checked before h[0], whose expected value is built from it.
  EXPECT_DOUBLE_EQ(h[7], static_cast<double>(p.m_nOIPL)) << "unrealised";
  // The header's money fields count ten-thousandths, hence the division.
  EXPECT_DOUBLE_EQ(h[0], static_cast<double>(head.cash) / 10000 + h[7]) << "equity: cash and the gains";
  EXPECT_DOUBLE_EQ(h[1], 100000000.0) << "the cash the run started from";
  EXPECT_DOUBLE_EQ(h[2], p.m_dHoldMargin);
  EXPECT_DOUBLE_EQ(h[3], p.m_dOrigMargin);
  EXPECT_DOUBLE_EQ(h[4], h[0] / h[2] * 100);
  // Equity as a percentage of the holding margin, then of the original margin.
  EXPECT_DOUBLE_EQ(h[5], h[0] / h[3] * 100);
  EXPECT_DOUBLE_EQ(h[6], static_cast<double>(head.buyingPower) / 10000);
  // Giving only the plain header's length replaces the stored block, so the earlier figures must
  // not linger.
  ASSERT_TRUE(helper.SetHeaderTDF(block.data(), static_cast<int>(sizeof(TDFHeader)), 5));
  EXPECT_FALSE(helper.GetFutOptFigures(h)) << "a plain header carries none";

  const std::shared_ptr<CPairOrderVector> det = helper.ViewLayoutOIDetail();
  ASSERT_EQ(det->size(), 2u);
  // Lots come in the order of the fills that opened them. The first fill sold 3 but opened only 1,
  // so the volume is 1 for both.
  for (size_t i = 0; i < 2; ++i) {
    const COrder& l = *(*det)[i].first;
    EXPECT_EQ(l.m_nMatchNo, fills[i].id);
    EXPECT_EQ(l.m_strOrderNo, fills[i].number.c_str());
    EXPECT_EQ(l.m_nOIVol, 1);
    EXPECT_DOUBLE_EQ(l.m_dMatchPrice, fills[i].price);
  }
  EXPECT_EQ((*det)[0].first->m_tMatch, Epoch(kDay, 100001));
  EXPECT_EQ((*det)[1].first->m_nOIPL, std::llround((20300 - ref) * 200));

  // The 10:00 sale closed the starting long 2 (bought at 19,900) first.
  const std::shared_ptr<CPairOrderVector> off = helper.ViewLayoutOffset();
  ASSERT_EQ(off->size(), 1u);
  const COrder& opened = *off->front().first;
  const COrder& closed = *off->front().second;
  EXPECT_EQ(opened.m_cBS, 'B');
  EXPECT_DOUBLE_EQ(opened.m_dMatchPrice, 19900);
  EXPECT_EQ(opened.m_nMatchNo, 0);
  EXPECT_EQ(closed.m_cBS, 'S');
  EXPECT_EQ(closed.m_strOrderNo, "70004");
  EXPECT_EQ(closed.m_nMatchNo, fills[0].id);
  // Of the 3 sold, only the 2 that closed the long count here.
  EXPECT_EQ(closed.m_nMatchVol, 2);
  // (20,100 - 19,900) x 2 x 200 = 80,000. Only the closing side carries it, so adding up both
  // sides does not count it twice.
  EXPECT_DOUBLE_EQ(closed.m_dOffsetPL, 80000);
  EXPECT_DOUBLE_EQ(opened.m_dOffsetPL, 0);
  // The broker's realised gain is the offset's less both fills' fees and taxes.
  int64_t realised = 0;
  // The account holds a single contract, so the last value assigned is its whole realised gain.
  for (const sim::Position& bp : m_broker->Positions("7654321")) realised = bp.holding.realised;
  // The broker counts ten-thousandths, fees and taxes included, so the 80,000 is scaled up before
  // they come off.
  EXPECT_EQ(realised, 80000 * 10000 - fills[0].fee - fills[0].tax - fills[1].fee - fills[1].tax);

  // A clean forgets a layout; an empty block gives an empty one.
  helper.CleanOIDetail();
  EXPECT_EQ(helper.ViewLayoutOIDetail(), nullptr);
  EXPECT_EQ(helper.SetRecordOIDetailTDF(nullptr, 0), 0);
  ASSERT_NE(helper.ViewLayoutOIDetail(), nullptr);
  EXPECT_TRUE(helper.ViewLayoutOIDetail()->empty());
  EXPECT_EQ(helper.ViewLayoutOISummary()->size(), 1u) << "each layout cleaned on its own";
}

}  // namespace
