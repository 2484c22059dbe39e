// The overseas (Hong Kong) trade pages over the service: an order of the
// overseas account in board lots, charged as the exchange charges it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "WebRows.h"
#include "sim/Broker.h"
#include "sim/Universe.h"

namespace {

using namespace simwebtest;

constexpr const char* kOverseasBroker = R"(<?xml version="1.0" encoding="Big5"?>
<Broker>
  <Service id="S" name="S" type="1" markets="1" brokerId="9A95">
    <Branch id="9A95" code="9A95" name="B" market="S"/>
    <Window market="S" tradeType="0" open="0900" close="1330"/>
  </Service>
  <Service id="H" name="H" type="3" markets="16" brokerId="9A95">
    <Branch id="H9A95" code="9A95" name="HB" market="H"/>
    <Fees feeRate="0.0025" minFee="100" maxLots="1000"/>
    <Window market="H" tradeType="0" open="0930" close="1600"/>
  </Service>
  <Account kind="1" id="0012345" branch="9A95" service="S" user="demo" name="A"><Money cash="100000000"/></Account>
  <Account kind="3" id="8800123" branch="H9A95" service="H" user="demo" name="HA"><Money cash="800000"/></Account>
  <Account kind="3" id="8800999" branch="H9A95" service="H" user="other" name="HO"><Money cash="800000"/></Account>
  <Login user="demo" kind="1" id="A123456789"/>
  <Login user="other" kind="1" id="B123456789"/>
</Broker>
)";

std::string PriceText(const sim::Symbol& s, int32_t p) {
  char t[32];
  snprintf(t, sizeof t, "%.*f", s.decimals, p / std::pow(10.0, s.decimals));
  return t;
}

TEST(SimWebOverseasPages, AnHkOrderIsTakenInBoardLotsAndRefusedAsTheRequestsError) {
  WebEnv env(kTen, kOverseasBroker);
  env.broker->Step();
  WebClient c{{env.secrets, env.Login("A123456789", kDemoPw, "H"), "8800123"}};
  c.method = "M2";
  const sim::Symbol* s = env.market.GetUniverse().FindSymbol("0700.HK");
  ASSERT_NE(s, nullptr);
  const std::string ask = PriceText(*s, env.market.QuoteAt(s->index, kTen).ask[2].price);
  auto order = [&](const std::string& code, const std::string& side, const std::string& qty, const std::string& cid) {
    return std::map<std::string, std::string>{{"p0", "HK"}, {"p1", code}, {"p2", "0"}, {"p3", side}, {"p4", ask},
                                              {"p5", qty},  {"p6", "R"},  {"p7", cid}};
  };

  const std::string xml = Ask(env, c, "eHKOrder.aspx", order("0700", "B", "200", "H1"));
  std::vector<XmlRow> rows = RowsOf(xml);
  ASSERT_EQ(rows.size(), 1u) << xml;
  EXPECT_EQ(rows[0]["Mode"], "1");
  EXPECT_EQ(rows[0]["Type"], "0");
  EXPECT_EQ(rows[0]["TDate"], std::to_string(env.broker->TradeDate()));
  sim::BrokerOrder o;
  ASSERT_TRUE(env.broker->FindOrder(rows[0]["OrderNo"], o));
  EXPECT_EQ(std::to_string(o.id), rows[0]["OID"]);
  EXPECT_EQ(o.request.account, "8800123");
  EXPECT_EQ(o.request.quantity, 200) << "shares";
  EXPECT_EQ(o.request.clientId, "H1");

  // Refusals are the request's error, with the broker's code.
  struct Case {
    const char *what, *code, *side, *qty, *error;
  } const cases[] = {
      {"an odd lot", "0700", "B", "150", "1007"},
      {"a Taiwan stock", "2330.TW", "B", "1000", "1003"},
      {"no side", "0700", "X", "100", "1015"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string r = Ask(env, c, "eHKOrder.aspx", order(k.code, k.side, k.qty, std::string("R") + k.what));
    EXPECT_EQ(ErrorCodeOf(r), k.error) << r;
    EXPECT_TRUE(RowsOf(r).empty());
  }
  // Another user's overseas account is not the session's.
  WebClient other{{env.secrets, env.Login("A123456789", kDemoPw, "H"), "8800999"}};
  other.method = "M2";
  EXPECT_NE(ErrorCodeOf(Ask(env, other, "eHKOrder.aspx", order("0700", "B", "100", "H2"))), "0");
  EXPECT_EQ(env.broker->Orders("8800999").size(), 0u);
}

}  // namespace
