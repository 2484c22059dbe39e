// The order-report receiver on the broker's own report texts: each status of
// a securities and a futures order read the same from the tagged and the
// fixed form, every cut of a text read safely, malformed headers dropped,
// reports queued from another thread drained by one 1635 in order, one sound
// a second, and the notice key texts.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "../zephTrade/TradeTestSupport.h"
#include "OrderReportConvert.h"
#include "QueryDateTime.h"
#include "OrderReportReceiver.h"
#include "sim/BrokerLines.h"

namespace {

class OrderReportTest : public tradetest::TradeFixture {
 protected:
  sim::BrokerOrder MakeOrder(const char* symbol, char side, int64_t qty, double price) {
    const sim::Symbol* s = m_market->GetUniverse().FindSymbol(symbol);
    EXPECT_NE(s, nullptr) << symbol;
    sim::BrokerOrder o;
    o.number = "A0012";
    o.request.account = "0012345";
    o.request.symbol = symbol;
    o.request.side = side;
    o.request.quantity = qty;
    o.limit = static_cast<int32_t>(std::llround(price * std::pow(10.0, s ? s->decimals : 2)));
    return o;
  }
  // A fill's price is not its order's: a report that gave the order's price would show.
  static int32_t FillPrice(const sim::BrokerOrder& o) { return o.limit - 100; }
  std::string Tagged(const sim::BrokerOrder& o, int status, int64_t a, int64_t b) {
    return sim::TaggedReport(m_market->GetUniverse(), "ORDR", "0012345", o, status, a, b, FillPrice(o), Ms());
  }
  std::string Fixed(const sim::BrokerOrder& o, int status, int64_t a, int64_t b) {
    return sim::FixedReport(m_market->GetUniverse(), o, status, a, b, FillPrice(o), Ms());
  }
  int64_t Ms() { return tradetest::Tw(tradetest::kDay, 101500); }
};

TEST_F(OrderReportTest, EachStatusReadsTheSameFromBothForms) {
  const sim::BrokerOrder stock = MakeOrder("2330.TW", 'B', 2000, 943);
  const sim::BrokerOrder fut = MakeOrder("TXF202601.TF", 'S', 3, 23000);
  struct Case {
    const sim::BrokerOrder* order;
    int status;
    int64_t a, b;
    int flags;
    int vol, match, cancel, change;
  } cases[] = {
      // A whole-lot order in shares reads in lots: its order volumes come so, its fills flagged.
      {&stock, sim::report::kAccepted, 2000, 0, 0x01, 2, 0, 0, 0},
      {&stock, sim::report::kFilled, 1000, 0, 0x04, 0, 1, 0, 0},
      {&stock, sim::report::kCancelled, 1000, 0, 0x20, 0, 0, 1, 0},
      {&stock, sim::report::kChanged, 1000, 2000, 0x40, 1, 0, 0, 1},
      // A change of price: the volume stays, the service's list names it.
      {&stock, sim::report::kPriceChanged, 2000, 2000, 0x40, 2, 0, 0, 0},
      {&stock, sim::report::kRejected, 2000, 0, 0x81, 2, 0, 0, 0},
      {&fut, sim::report::kAccepted, 3, 0, 0x01, 3, 0, 0, 0},
      {&fut, sim::report::kFilled, 2, 0, 0x04, 0, 2, 0, 0},
      {&fut, sim::report::kExpired, 1, 0, 0x20, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const bool isFut = c.order == &fut;
    const std::string name = c.order->request.symbol + " status " + std::to_string(c.status);
    COrder t, f;
    const orderreport::StatusLookup lists = orderreport::ServiceStatus(isFut ? "SIMF" : "SIMS");
    ASSERT_EQ(orderreport::ConvertTagged(Tagged(*c.order, c.status, c.a, c.b).c_str(), t, lists),
              orderreport::kConverted)
        << name;
    const std::string line = Fixed(*c.order, c.status, c.a, c.b);
    ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), f, lists), orderreport::kConverted) << name;
    for (const COrder* o : {&t, &f}) {
      const char* form = o == &t ? " tagged" : " fixed";
      EXPECT_EQ(o->m_strSymbolID, c.order->request.symbol.c_str()) << name << form;
      EXPECT_EQ(o->m_strOrderNo, "A0012") << name << form;
      EXPECT_EQ(o->m_cBS, c.order->request.side) << name << form;
      EXPECT_EQ(o->m_nDealKind, isFut ? 1 : 0) << name << form;
      EXPECT_EQ(o->m_nTradeType, isFut ? 5 : 0) << name << form;
      EXPECT_EQ(o->m_nBrokerState, c.status) << name << form;
      EXPECT_EQ(o->m_nReportFlag, c.flags) << name << form;
      EXPECT_EQ(o->m_nVol, c.vol) << name << form;
      EXPECT_EQ(o->m_nMatchVol, c.match) << name << form;
      EXPECT_EQ(o->m_nCancelVol, c.cancel) << name << form;
      EXPECT_EQ(o->m_nChangeVol, c.change) << name << form;
      // A fill tells its fill price, every other report the order's.
      const double price = isFut ? 23000 : 943;
      const double fill = isFut ? 22900 : 942;
      EXPECT_DOUBLE_EQ(o->m_dPrice, c.status == sim::report::kFilled ? fill : price) << name << form;
      EXPECT_FALSE(o->m_strStateText.IsEmpty()) << name << form;
      EXPECT_EQ(o->m_strKeyTemplate.IsEmpty(), c.status != sim::report::kFilled) << name << form;
      EXPECT_GT(o->m_tUpdate, 0) << name << form;
    }
    EXPECT_EQ(t.m_tUpdate, f.m_tUpdate) << name << ": the same time in both forms";
  }
}

// An option's code is longer than the fixed form's field: it comes in the
// exchange's short form and reads back as the whole symbol.
TEST_F(OrderReportTest, AnOptionReportKeepsItsWholeSymbolInBothForms) {
  const sim::BrokerOrder opt = MakeOrder("TXO202601C23000.TF", 'B', 1, 120);
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMF");
  const std::string line = Fixed(opt, sim::report::kFilled, 1, 0);
  EXPECT_EQ(line.substr(28, 10), "TXO23000A6");
  COrder t, f;
  ASSERT_EQ(orderreport::ConvertTagged(Tagged(opt, sim::report::kFilled, 1, 0).c_str(), t, lists),
            orderreport::kConverted);
  ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), f, lists), orderreport::kConverted);
  for (const COrder* o : {&t, &f}) {
    EXPECT_EQ(o->m_strSymbolID, "TXO202601C23000.TF") << (o == &t ? "tagged" : "fixed");
    EXPECT_EQ(o->m_nDealKind, 2) << (o == &t ? "tagged" : "fixed");
  }
}

// A report's date and time: local seconds and the fraction's milliseconds.
TEST(OrderReportTime, ADateAndTimeWithAFractionGiveLocalSecondsAndMilliseconds) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 5;
  tm.tm_hour = 9;
  tm.tm_min = 30;
  tm.tm_sec = 15;
  tm.tm_isdst = -1;
  const long long at = static_cast<long long>(std::mktime(&tm));
  const struct {
    LPCSTR date, time;
    int ms;
  } taken[] = {{"20260105", "93015", 0},          {"20260105", "093015", 0},    {" 20260105 ", " 093015 ", 0},
               {"20260105", "093015.5", 500},     {"20260105", "093015.12", 120}, {"20260105", "093015.123", 123},
               {"20260105", "093015123", 123},    {"20260105", "0930151", 100}, {"20260105", "93015.007", 7},
               {"20260105", "09 30 15 . 250", 250}};
  for (const auto& c : taken) {
    const QueryTimeStamp t = ParseQueryDateTime(c.date, c.time);
    EXPECT_EQ(t.seconds, at) << c.date << " " << c.time;
    EXPECT_EQ(t.milliseconds, c.ms) << c.date << " " << c.time;
  }
  EXPECT_FALSE(ParseQueryDateTime("20260131", "240000").IsEmpty()) << "hour 24 is taken";
  EXPECT_FALSE(ParseQueryDateTime("19000101", "0").IsEmpty()) << "the first year taken";
  EXPECT_EQ(ParseQueryDateTime("20260105", "093015.1000").milliseconds, 1000) << "1000 is the last taken";

  // A field out of range gives the empty stamp (mktime would have rolled it into another day).
  const struct {
    LPCSTR date, time;
  } none[] = {{"", "93015"},         {"18991231", "93015"}, {"20261305", "93015"}, {"20260005", "93015"},
              {"20260100", "93015"}, {"20260132", "93015"}, {"20260105", "250000"}, {"20260105", "96100"},
              {"20260105", "93061"}, {"20260105", "-1"},    {"20260105", ""},      {"2026-01-05", "93015"},
              {"20260105", "09:30:15"}, {"20260105", "093015.1001"}, {"20260105", "1093015.5"},
              {"202601050", "93015"}};
  for (const auto& c : none)
    EXPECT_TRUE(ParseQueryDateTime(c.date, c.time).IsEmpty()) << "'" << c.date << "' '" << c.time << "'";
}

TEST_F(OrderReportTest, CutTextsAndMalformedHeadersAreReadSafely) {
  const sim::BrokerOrder stock = MakeOrder("2330.TW", 'B', 2000, 943);
  const sim::BrokerOrder fut = MakeOrder("TXF202601.TF", 'B', 1, 23000);
  // Every cut of a fixed line, 1 to 266 bytes, reads within the text.
  for (const sim::BrokerOrder* o : {&stock, &fut}) {
    const orderreport::StatusLookup lists = orderreport::ServiceStatus(o == &fut ? "SIMF" : "SIMS");
    std::string line = Fixed(*o, sim::report::kAccepted, 1, 0);
    line.resize(266, ' ');
    for (size_t n = 1; n <= line.size(); ++n) {
      const std::string cut = line.substr(0, n);  // its own buffer: a read past n is caught
      COrder order;
      EXPECT_NE(orderreport::ConvertFixed(cut.c_str(), cut.size(), order, lists), orderreport::kDropped) << n;
    }
    COrder none;
    EXPECT_EQ(orderreport::ConvertFixed(line.c_str(), 0, none, lists), orderreport::kDropped);
    const std::string longer = line + " ";
    EXPECT_EQ(orderreport::ConvertFixed(longer.c_str(), longer.size(), none, lists), orderreport::kDropped);
    const std::string tagged = Tagged(*o, sim::report::kAccepted, 1, 0);
    for (size_t n = 0; n <= tagged.size(); ++n) {
      COrder order;
      orderreport::ConvertTagged(tagged.substr(0, n).c_str(), order, lists);
    }
  }
  // A kind this program does not read is taken with nothing converted.
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMS");
  COrder o;
  EXPECT_EQ(orderreport::ConvertFixed("07", 2, o, lists), orderreport::kNotConverted);
  struct Case {
    const char* text;
    int result;
  } cases[] = {
      {"", orderreport::kDropped},
      {"1\x06" "3\x07" "5\x06" "3\x05" "1\x06" "10", orderreport::kDropped},      // class 3
      {"1\x06" "2\x05" "1\x06" "10", orderreport::kDropped},                       // no kind
      {"1\x06" "2\x07" "5\x06" "3", orderreport::kDropped},                       // no body
      {"1\x06" "2\x07" "5\x06" "9\x05" "1\x06" "10", orderreport::kDropped},        // unknown kind
      {"1\x06" "2\x07" "5\x06" "3\x05" "1\x06" "10\x05" "x", orderreport::kDropped},  // two separators
  };
  for (const Case& c : cases) {
    COrder order;
    EXPECT_EQ(orderreport::ConvertTagged(c.text, order, lists), c.result) << c.text;
  }
  // A code the service's list has not gives the report no flags, so no notice filter passes it.
  COrder unlisted;
  const std::string odd = Fixed(stock, 42, 1, 0);
  ASSERT_EQ(orderreport::ConvertFixed(odd.c_str(), odd.size(), unlisted, lists), orderreport::kConverted);
  EXPECT_EQ(unlisted.m_nReportFlag, 0);
  EXPECT_TRUE(unlisted.m_strStateText.IsEmpty());
}

// Odd lots report shares, order and fill alike, and no unit flag.
TEST_F(OrderReportTest, OddLotsReadInShares) {
  sim::BrokerOrder odd = MakeOrder("2330.TW", 'S', 300, 943);
  odd.request.tradeType = 1;
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMS");
  for (int status : {sim::report::kAccepted, sim::report::kFilled}) {
    const std::string line = Fixed(odd, status, 300, 0);
    EXPECT_EQ(line[112], '0');
    COrder f, t;
    ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), f, lists), orderreport::kConverted);
    ASSERT_EQ(orderreport::ConvertTagged(Tagged(odd, status, 300, 0).c_str(), t, lists), orderreport::kConverted);
    for (const COrder* o : {&f, &t}) {
      EXPECT_EQ(o->m_nTradeType, 1);
      EXPECT_EQ(status == sim::report::kFilled ? o->m_nMatchVol : o->m_nVol, 300) << status;
    }
  }
}

TEST_F(OrderReportTest, FillsInSharesOfWholeLotsCountLotsWhenTheUnitFlagSaysSo) {
  const sim::BrokerOrder stock = MakeOrder("2330.TW", 'B', 2000, 943);
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMS");
  std::string line = Fixed(stock, sim::report::kFilled, 2000, 0);
  line[112] = '1';
  COrder o;
  ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), o, lists), orderreport::kConverted);
  EXPECT_EQ(o.m_nMatchVol, 2);
  line[93] = '1';  // a report the column filters out
  COrder skipped;
  EXPECT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), skipped, lists), orderreport::kNotConverted);
}

// A domestic fill in shares of a symbol whose unit size is not known (1 or
// less) counts lots of 1,000.
TEST_F(OrderReportTest, AFillOfAnUnknownUnitSizeCountsLotsOfAThousand) {
  const sim::BrokerOrder stock = MakeOrder("2330.TW", 'B', 3000, 943);
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMS");
  std::string line = Fixed(stock, sim::report::kFilled, 3000, 0);
  line.replace(22, 6, "0000  ");  // no symbol of the market: no unit size
  line[112] = '1';
  COrder o;
  ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), o, lists), orderreport::kConverted);
  EXPECT_EQ(o.m_nMatchVol, 3);
}

namespace {

// A tagged report of the header's kind with the body's fields.
std::string TaggedText(const char* kind, const std::vector<std::pair<int, std::string>>& body) {
  std::string t = std::string("1\x06" "2\x07" "5\x06") + kind + "\x05";
  for (size_t i = 0; i < body.size(); i++)
    t += (i ? "\x07" : "") + std::to_string(body[i].first) + "\x06" + body[i].second;
  return t;
}

std::vector<std::pair<int, std::string>> FuturesBody(const char* status, const char* time) {
  return {{1, status}, {4, "A0012"}, {7, "L"},  {8, "S"},  {10, "TXF202601"}, {12, "F"},
          {14, "0"},   {15, "S"},    {19, "22900"}, {22, "1"}, {30, "20260105"}, {31, time}};
}

}  // namespace

// A fill of a spread or a combination is told at the legs' sum when both
// are on one side, else at the second leg's price less the first's; other
// reports keep the first leg's price. Both forms.
TEST_F(OrderReportTest, TwoLegFillsTellTheCombinationsPrice) {
  const sim::BrokerOrder fut = MakeOrder("TXF202601.TF", 'S', 1, 23000);
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMF");
  struct Case {
    char kind;  // 'F' spread, 'O' combination
    int status;
    char side2;
    double price, vol, match;
  } cases[] = {
      {'F', sim::report::kFilled, 'S', 22900 + 150, 0, 1},
      {'F', sim::report::kFilled, 'B', 150 - 22900, 0, 1},
      {'O', sim::report::kFilled, 'S', 22900 + 150, 0, 1},
      {'F', sim::report::kAccepted, 'S', 22900, 1, 0},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(1, c.kind) + " " + std::to_string(c.status) + " " + c.side2;
    std::string line = Fixed(fut, c.status, 1, 0);
    line[2] = c.kind;
    line.replace(39, 10, "0022900000");
    line.replace(49, 10, "TXF202602 ");
    line[59] = c.side2;
    line.replace(60, 10, "0000150000");
    std::vector<std::pair<int, std::string>> body = FuturesBody(std::to_string(c.status).c_str(), "093001");
    body[5].second = std::string(1, c.kind);
    body.insert(body.end(), {{11, "TXF202602"}, {16, std::string(1, c.side2)}, {20, "150"}});
    COrder f, t;
    ASSERT_EQ(orderreport::ConvertFixed(line.c_str(), line.size(), f, lists), orderreport::kConverted) << name;
    ASSERT_EQ(orderreport::ConvertTagged(TaggedText("4", body).c_str(), t, lists), orderreport::kConverted) << name;
    for (const COrder* o : {&f, &t}) {
      const char* form = o == &t ? " tagged" : " fixed";
      EXPECT_EQ(o->m_nDealKind, c.kind == 'F' ? 6 : 3) << name << form;
      EXPECT_EQ(o->m_strSymbolID2, "TXF202602") << name << form;
      EXPECT_EQ(o->m_cBS1, 'S') << name << form;
      EXPECT_EQ(o->m_cBS2, c.side2) << name << form;
      EXPECT_DOUBLE_EQ(o->m_dPrice1, 22900) << name << form;
      EXPECT_DOUBLE_EQ(o->m_dPrice2, 150) << name << form;
      EXPECT_DOUBLE_EQ(o->m_dPrice, c.price) << name << form;
      EXPECT_EQ(o->m_nVol, c.vol) << name << form;
      EXPECT_EQ(o->m_nMatchVol, c.match) << name << form;
    }
  }
}

// A tagged futures report's time keeps its milliseconds, on the report's
// time and the order's two further times.
TEST_F(OrderReportTest, ATaggedFuturesTimeKeepsItsMilliseconds) {
  const orderreport::StatusLookup lists = orderreport::ServiceStatus("SIMF");
  COrder o;
  ASSERT_EQ(orderreport::ConvertTagged(TaggedText("4", FuturesBody("10", "093001.250")).c_str(), o, lists),
            orderreport::kConverted);
  const long long at = ParseQueryDateTime("20260105", "093001").seconds;
  ASSERT_GT(at, 0);
  EXPECT_EQ(o.m_tUpdate, at);
  EXPECT_EQ(o.m_tCreate, at);
  EXPECT_EQ(o.m_tConfirm, at);
  EXPECT_EQ(o.m_nUpdateMs, 250);
}

// Told at once: a class-3 text is not the receiver's (no sound); a fixed
// kind it does not read is taken and sounds.
TEST_F(OrderReportTest, OnlyTakenReportsSound) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "mgr", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  COrderReportReceiver rx;
  ASSERT_TRUE(rx.Create(&parent));
  int sounds = 0, told = 0;
  OrderReportHooks hooks;
  hooks.notice = [&](const COrder&) { ++told; };
  hooks.wantSound = [] { return true; };
  hooks.playSound = [&] { ++sounds; };
  rx.SetHooks(hooks);
  EXPECT_FALSE(rx.NotifyReport(9, 0, "demo", "0012345", "1\x06" "3\x07" "5\x06" "3\x05" "1\x06" "10"));
  EXPECT_EQ(sounds, 0) << "class 3";
  EXPECT_TRUE(rx.NotifyReport(5, 0, "demo", "0012345", "07"));
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(told, 0);
  rx.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(OrderReportTest, ReportsFromTheWorkerAreDrainedInOrderByOne1635) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "mgr", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  COrderReportReceiver rx;
  ASSERT_TRUE(rx.Create(&parent));
  std::vector<CString> told;
  std::vector<std::pair<int, int>> dirty;
  int sounds = 0, lights = 0;
  OrderReportHooks hooks;
  hooks.notice = [&](const COrder& o) { told.push_back(o.m_strOrderNo + ":" + o.m_strUserID); };
  hooks.tray = [&](const COrder&) { ++lights; };
  hooks.wantLight = [] { return true; };
  hooks.wantSound = [] { return true; };
  hooks.playSound = [&] { ++sounds; };
  hooks.markDirty = [&](int index, int kind) { dirty.emplace_back(index, kind); };
  hooks.serviceName = [](int index) { return CString(index == 1 ? "模擬期貨" : "模擬證券"); };
  rx.SetHooks(hooks);

  sim::BrokerOrder a = MakeOrder("2330.TW", 'B', 1000, 943), b = a;
  b.number = "A0013";
  const std::string ta = Tagged(a, sim::report::kAccepted, 1000, 0), tb = Tagged(b, sim::report::kFilled, 1000, 0);
  std::thread worker([&] {
    EXPECT_TRUE(rx.QueueReport(0, "demo", "0012345", ta.c_str()));
    EXPECT_TRUE(rx.QueueReport(0, "demo", "0012345", tb.c_str()));
    EXPECT_FALSE(rx.QueueReport(0, "demo", "0012345", "1\x06" "3\x05"));
  });
  worker.join();
  EXPECT_EQ(rx.GetQueuedCount(), 2);
  EXPECT_TRUE(told.empty()) << "nothing is told on the worker";
  // One 1635 drains both; the second finds nothing.
  rx.SendMessage(WM_DRAIN_ORDER_REPORTS);
  EXPECT_EQ(rx.GetQueuedCount(), 0);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "A0012:demo");
  EXPECT_EQ(told[1], "A0013:demo");
  EXPECT_EQ(lights, 2);
  EXPECT_EQ(sounds, 1) << "one sound a second";
  EXPECT_EQ(dirty, (std::vector<std::pair<int, int>>{{0, 1}})) << "the order report, not the fill, refreshes";
  tradetest::Pump();
  EXPECT_EQ(told.size(), 2u);

  // Told at once (1144): a fixed futures fill marks the futures accounts.
  const sim::BrokerOrder f = MakeOrder("TXF202601.TF", 'S', 1, 23000);
  const std::string line = Fixed(f, sim::report::kFilled, 1, 0);
  EXPECT_TRUE(rx.NotifyReport(5, 1, "demo", "0098765", line.c_str()));
  EXPECT_EQ(dirty.back(), std::make_pair(1, 2));
  EXPECT_EQ(sounds, 1) << "still within the second";
  EXPECT_FALSE(rx.NotifyReport(7, 1, "demo", "0098765", line.c_str()));

  // The notice keys.
  COrder o;
  o.m_nTSIndex = 1;
  o.m_nDealKind = 1;
  o.m_nTradeType = 2;
  o.m_strUserID = "A1";
  o.m_nReportFlag = 4;
  o.m_strKeyTemplate = "[UID]-[TT]";
  EXPECT_EQ(rx.FormatActReportText(&o), "A1-2");
  o.m_strKeyTemplate.Empty();
  EXPECT_EQ(rx.FormatActReportText(&o), "Q:模擬期貨:1:2:A1:4");
  EXPECT_EQ(rx.FormatActReportText(nullptr), "Q:模擬證券:0:0::1");
  rx.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace

// The stock manager's 1144 notices: a fixed report (5) of the message is told
// at once with the message's service, user and account; other kinds and a
// notice without a message are not the receiver's.
TEST_F(OrderReportTest, FixedReportsOf1144NoticesAreToldAtOnce) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, NULL, "mgr", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  COrderReportReceiver rx;
  ASSERT_TRUE(rx.Create(&parent));
  std::vector<COrder> told;
  OrderReportHooks hooks;
  hooks.notice = [&](const COrder& o) { told.push_back(o); };
  const sim::BrokerOrder a = MakeOrder("2330.TW", 'B', 1000, 943);
  const std::string line = Fixed(a, sim::report::kAccepted, 1000, 0);
  hooks.readMessage = [&](LPARAM lParam, OrderReportMessage& m) {
    m.nTSIndex = static_cast<int>(lParam) - 1;
    m.strUserID = "A123456789";
    m.strAccount = "0012345";
    m.strText = line.c_str();
    return true;
  };
  rx.SetHooks(hooks);
  EXPECT_EQ(rx.SendMessage(WM_MSG_NOTIFY, 5, 1), 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].m_strOrderNo, "A0012");
  EXPECT_EQ(told[0].m_nTSIndex, 0);
  EXPECT_EQ(told[0].m_strAccount, "0012345");
  EXPECT_EQ(told[0].m_strUserID, "A123456789");
  EXPECT_TRUE(told[0].m_nReportFlag & 0x01);
  EXPECT_EQ(rx.SendMessage(WM_MSG_NOTIFY, 3, 1), 0) << "a row notice";
  EXPECT_EQ(rx.SendMessage(WM_MSG_NOTIFY, 5, 0), 0) << "no message";
  EXPECT_EQ(told.size(), 1u);
}
