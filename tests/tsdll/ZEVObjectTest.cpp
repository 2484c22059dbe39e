// The trading-service object: configuration keys and fallbacks, the reset
// times on the library's clock, and its simple answers.
#include <gtest/gtest.h>

#include <ctime>

#include "TsFixture.h"
#include "TsModule.h"
#include "ZEVObject.h"
#include "ZEVSession.h"

namespace {

time_t g_now = 0;
time_t TestClock() { return g_now; }

// Days are counted from 14 December 2026, so LocalAt(3, 12, 0, 0) is noon on the 17th.
time_t LocalAt(int dayOffset, int h, int m, int s) { return tstest::LocalAt(2026, 12, 14 + dayOffset, h, m, s); }

class ZEVObjectTest : public ::testing::Test {
 protected:
  // obj is already built when this runs, so it is Init, called later in the tests, that first
  // meets the test clock.
  void SetUp() override {
    g_now = LocalAt(0, 12, 0, 0);
    tsw::SetClockForTest(&TestClock);
  }
  void TearDown() override { tsw::SetClockForTest(nullptr); }
  std::string Xml(const std::string& inner) { return "<TSInitData>" + inner + "</TSInitData>"; }
  tstest::ModuleFolder folder;
  tsw::ZEVObject obj;
};

TEST_F(ZEVObjectTest, IntegerKeysTakeDigitsOnlyAndFallBackOtherwise) {
  // A missing key gives 120 and an empty one 0. A sign, a unit or a leading space makes the value
  // count as missing.
  struct Case {
    const char* xml;
    int http, tradeHttp;
  } cases[] = {
      {"<HttpTimeout>45</HttpTimeout>", 45, 45},
      {"", 120, 120},
      {"<HttpTimeout></HttpTimeout>", 0, 0},
      {"<HttpTimeout>-5</HttpTimeout>", 120, 120},
      {"<HttpTimeout>30s</HttpTimeout>", 120, 120},
      {"<HttpTimeout> 30</HttpTimeout>", 120, 120},
      {"<HttpTimeout>45</HttpTimeout><TradeHttpTimeout>7</TradeHttpTimeout>", 45, 7},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps a value of the case before from passing as a fallback.
    tsw::ZEVObject o;
    ASSERT_EQ(o.Init(Xml(c.xml).c_str()), 1) << c.xml;
    EXPECT_EQ(o.GetConfigValues().httpTimeout, c.http) << c.xml;
    EXPECT_EQ(o.GetConfigValues().tradeHttpTimeout, c.tradeHttp) << c.xml;
    // The key for multiple trades is not given in any case, so it follows HttpTimeout; in the last
    // case that is 45, not the 7 of TradeHttpTimeout.
    EXPECT_EQ(o.GetConfigValues().multiTradeHttpTimeout, c.http) << c.xml;
  }
}

TEST_F(ZEVObjectTest, DefaultsAndServerFallbacks) {
  ASSERT_EQ(obj.Init(Xml("<StockServer>https://a/x/</StockServer><StockServerSim>https://s/</StockServerSim>"
                         "<LogLevel>3</LogLevel><Encrypt>0</Encrypt><SocketOrder>1</SocketOrder>"
                         "<EncryptMethod></EncryptMethod>")
                         .c_str()),
            1);
  const auto& c = obj.GetConfigValues();
  // No trade servers are given, so both take the address of the matching stock server, with its
  // closing slash.
  EXPECT_EQ(c.stockServerForTrade, "https://a/x/");
  EXPECT_EQ(c.stockServerSimForTrade, "https://s/");
  EXPECT_EQ(c.logLevel, 3);
  EXPECT_EQ(c.encrypt, 0);
  // Reset times are written as hour times 100 plus minute: 200 is 2:00 and 130 is 1:30.
  EXPECT_EQ(c.stockResetTime, 200);
  EXPECT_EQ(c.futureResetTime, 130);
  EXPECT_EQ(obj.GetSocketOrder(), 1);
  EXPECT_EQ(obj.GetStockOrderExpireTime(), 30);
  EXPECT_EQ(obj.GetKorrEncrypt(), 1);
  ASSERT_NE(obj.Session(), nullptr);
  // The empty EncryptMethod in the configuration ends up as M2.
  EXPECT_EQ(obj.Session()->Method(), "M2");
}

TEST_F(ZEVObjectTest, InitRefusesWhatItCannotUse) {
  EXPECT_EQ(obj.Init(""), 0);
  // The inner element is never closed, so the text is not well-formed XML.
  EXPECT_EQ(obj.Init("<TSInitData><a></TSInitData>"), 0);
  // No Init has succeeded at this point, so there is no session to take the seed.
  EXPECT_FALSE(obj.SetAesSeed("u", "seed"));
  EXPECT_EQ(obj.SetProxy("p", "", "", ""), 0);
  // Without the shared secrets there is no session either, and the log says why.
  tstest::ModuleFolder bare;
  // The second folder takes over from the fixture's and has its own logs. The engine stays in it
  // and just the secrets are removed, so the refusal comes from them.
  unlink(bare.dir.file(halvane::kTradeSecretsFile).c_str());
  tsw::SetModuleFolderForTest(bare.dir.path());
  EXPECT_EQ(obj.Init(Xml("").c_str()), 0);
  EXPECT_EQ(obj.Session(), nullptr);
  EXPECT_NE(bare.LogText("Zeph").find("no shared secrets"), std::string::npos);
}

TEST_F(ZEVObjectTest, ResetTimesFromTheStartAndAfterDaysAway) {
  struct Case {
    int h, m, s;
    int day;  // of the next reset
  } cases[] = {{1, 59, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 1}};
  // At 1:59 and at exactly 2:00 the next stock reset is still today's; at 2:01 it is tomorrow's.
  // The start times read 159, 200 and 201, all past 130, so the future reset is tomorrow's in each
  // case.
  for (const Case& c : cases) {
    g_now = LocalAt(0, c.h, c.m, c.s);
    tsw::ZEVObject o;
    ASSERT_EQ(o.Init(Xml("").c_str()), 1);
    EXPECT_EQ(o.NextStockReset(), LocalAt(c.day, 2, 0, 0)) << c.h << ":" << c.m;
    EXPECT_EQ(o.NextFutureReset(), LocalAt(c.h * 100 + c.m > 130 ? 1 : 0, 1, 30, 0));
  }
  // Starting at 1:00 leaves the stock reset of 2:00 the same day ahead, so the first check answers
  // 0.
  g_now = LocalAt(0, 1, 0, 0);
  ASSERT_EQ(obj.Init(Xml("").c_str()), 1);
  EXPECT_EQ(obj.CheckResetTime(2), 0);
  g_now = LocalAt(3, 12, 0, 0);  // three days away: one reset per call until the next is ahead
  int resets = 0;
  while (obj.CheckResetTime(2)) ++resets;
  // The resets at 2:00 on days 0, 1, 2 and 3 have all passed by noon of day 3, which makes four;
  // the next is on day 4.
  EXPECT_EQ(resets, 4);
  EXPECT_EQ(obj.NextStockReset(), LocalAt(4, 2, 0, 0));
  EXPECT_EQ(obj.CheckResetTime(3), 0);
}

TEST_F(ZEVObjectTest, SimpleAnswers) {
  char buf[64] = "";
  // Init is not called in this test, so these answers must not depend on the configuration. A null
  // buffer is refused with 0.
  EXPECT_EQ(obj.GetBrokerName(nullptr), 0);
  EXPECT_EQ(obj.GetBrokerName(buf), 1);
  EXPECT_STREQ(buf, "Wend");
  // The broker's ID and its name are the same text.
  EXPECT_EQ(obj.GetBrokerID(buf), 1);
  EXPECT_STREQ(buf, "Wend");
  EXPECT_STREQ(obj.GetFixedValue1(), "1");
  EXPECT_STREQ(obj.GetFixedValue2(), "200");
  EXPECT_EQ(obj.GetConfig(3), nullptr);
  EXPECT_EQ(obj.GetTradeUnit("TW", "2330"), 1000);
  DWORD mask = 0;
  obj.SetMarketMask(0x15);
  obj.GetMarketMask(&mask);
  EXPECT_EQ(mask, 0x15u);
}

}  // namespace
