// The trading services' settings holders, loaded from the trading library
// over a broker file of the test's (the install image's at the end).
#include <gtest/gtest.h>

#include "../zephTrade/TradeTestSupport.h"
#include "BrokerSettingsScope.h"
#include "Order.h"
#include "TradeSvcSettings.h"

namespace {

// Feeds one small broker file to the settings holders and checks what each query makes of it. The
// fixture puts the file in place before each test, the first look-up of a service id loads its
// holder, and the queries then either return a value or write into a COrder the test has filled
// beforehand. Marks such as 99, 77 and "kept" in those orders tell a field left alone from one
// overwritten. The file holds repeated ids, values that are no numbers and an index out of range,
// and the expected results depend on them. The last fixture runs on the installed services
// instead.
const char* const kServices = R"(
<Service id="SIM" type="1" markets="33">
  <ReportStatus list="1" code="10" flags="1" text="ok" key="[UID]:O"/>
  <ReportStatus list="1" code="11" flags="1" notice="0" text="at the exchange"/>
  <ReportStatus list="2" code="50" flags="4" text="fill"/>
  <Market id="TW" deal="0" number="1" name="listed" tradeType="0"/>
  <Market id="EM" deal="5" number="4" value1="7" value2="8" name="emerging" tradeType="9"/>
  <Market id="TF" deal="1" number="3" name="futures"/>
  <Currency id="TWD" name="NT dollar"/>
  <Currency id="HKD" name="HK dollar"/>
  <Currency id="TWD" name="new NT dollar"/>
  <Exchange id="HK" number="2" name="Hong Kong"><Info key="12" value="6"/><Info key="7" value="1"/><Info key="7" value="3"/></Exchange>
  <Exchange id="SH" number="5" name="Shanghai"><Info key="12" value="-4"/><Info key="x1" value="9"/></Exchange>
  <View id="7" v0="1" v1="2" t2="two" v3="3" t4="four" v5="5"/>
  <View id="8" v1="x"/>
  <Config name="QueryOrder" value="https://broker.sim/q"/>
  <Source kind="3" key="A" text="second" code="Bx" text2="beta" index="1"/>
  <Source kind="3" key="B" text="first" code="Ay" text2="alpha" index="0"/>
  <Source kind="3" key="C" text="lost" code="Cz" index="9"/>
  <Action number="4" text="match"/>
  <PwdRule min="6" max="12" confirm="0"/>
</Service>
<Service id="BARE" type="1" markets="1"/>)";

class TradeSvcSettingsTest : public testing::Test {
 protected:
  zephtest::BrokerSettingsScope m_broker{kServices};
  // EXPECT is used because a gtest ASSERT can only stand in a function returning void. A null
  // therefore comes back to the caller, which has to assert on it before use.
  CTradeSvcSettings* Sim() {
    CTradeSvcSettings* s = GetTradeSvcSettings("SIM");
    EXPECT_TRUE(s);
    return s;
  }
};

TEST_F(TradeSvcSettingsTest, OneHolderPerServiceLoadedAtItsFirstLookUp) {
  ASSERT_TRUE(m_broker.ok());
  CTradeSvcSettings* sim = Sim();
  ASSERT_TRUE(sim);
  EXPECT_EQ(sim->GetTSID(), "SIM");
  EXPECT_EQ(GetTradeSvcSettings("SIM"), sim);
  // Only the empty id gives null. A holder that is not null does not prove the service is known,
  // as the next look-up shows.
  EXPECT_EQ(GetTradeSvcSettings(""), nullptr);
  // An unknown service keeps a holder with nothing loaded: no filtering, default rules.
  CTradeSvcSettings* none = GetTradeSvcSettings("NONE");
  ASSERT_TRUE(none);
  EXPECT_EQ(GetTradeSvcSettings("NONE"), none);
  EXPECT_EQ(none->GetActReportNotice(1, 10), 1);
  int lo = -1, hi = -1, confirm = -1;
  EXPECT_TRUE(none->GetPwdSetting(&lo, &hi, &confirm));
  // The sum packs three checks into one: 0 * 100 + 0 * 10 + 1 = 1, so the default rule is no
  // minimum, no maximum and confirmation on. The service's own rule below then has to change all
  // three values.
  EXPECT_EQ(lo * 100 + hi * 10 + confirm, 1);
  EXPECT_TRUE(sim->GetPwdSetting(&lo, &hi, &confirm));
  EXPECT_EQ(lo, 6);
  EXPECT_EQ(hi, 12);
  EXPECT_EQ(confirm, 0);
  CMapStringToString info;
  EXPECT_FALSE(sim->GetBrokerInfo(nullptr));
  EXPECT_TRUE(sim->GetBrokerInfo(&info));
  CString id;
  EXPECT_TRUE(info.Lookup("TSID", id) && id == "SIM");
}

TEST_F(TradeSvcSettingsTest, ReportStatusesSetTheOrdersFlagsTextAndKey) {
  CTradeSvcSettings* s = Sim();
  ASSERT_TRUE(s);
  const struct {
    int list, code;
    BOOL applied;
    int flags;
    const char *text, *key;
  } cases[] = {
      {1, 10, TRUE, 1, "ok", "[UID]:O"},
      {1, 7, FALSE, 0, "07", ""},         // a code the list lacks
      {2, 50, TRUE, 4, "fill", ""},
      {2, 10, FALSE, 0, "10", ""},        // lists are apart
      {3, 10, FALSE, 99, "kept", "kept"}, // no such list: the order stays
  };
  // The code to look up goes in through m_nBrokerState. A list that exists but lacks the code
  // still overwrites the order: code 7 gives flags 0, the text "07" padded to two digits and an
  // empty key, although the call returns FALSE. Only a missing list leaves the marks 99 and "kept"
  // in place.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.list << "/" << c.code);
    COrder o;
    o.m_nBrokerState = c.code;
    o.m_nReportFlag = 99;
    o.m_strStateText = o.m_strKeyTemplate = "kept";
    EXPECT_EQ(s->ApplyActReport(c.list, &o), c.applied);
    EXPECT_EQ(o.m_nReportFlag, c.flags);
    EXPECT_EQ(o.m_strStateText, c.text);
    EXPECT_EQ(o.m_strKeyTemplate, c.key);
  }
  EXPECT_FALSE(s->ApplyActReport(1, nullptr));
  EXPECT_EQ(s->GetActReportFlags(2, 50), 4);
  EXPECT_EQ(s->GetActReportFlags(2, 51), 0);
  EXPECT_EQ(s->GetActReportNotice(1, 11), 0);
  EXPECT_EQ(s->GetActReportNotice(1, 10), 1);
  EXPECT_EQ(s->GetActReportNotice(4, 10), 1) << "a list never loaded filters nothing";
  // The argument is an order's deal kind and the result a list number, so the two must not be
  // mixed up.
  EXPECT_EQ(ActReportListOf(0), 1);
  EXPECT_EQ(ActReportListOf(3), 2);
  EXPECT_EQ(ActReportListOf(5), 4);
}

// A queried order carries the broker's state; the report status its code
// names gives the order its flags and text, in its deal kind's list.
TEST_F(TradeSvcSettingsTest, AQueriedOrdersStateTakesItsReportStatus) {
  CTradeSvcSettings* s = Sim();
  ASSERT_TRUE(s);
  const struct {
    int state, dealKind;
    BOOL overseas, filled;
    int flags;
    const char* text;
  } cases[] = {
      {3, 0, FALSE, TRUE, 1, "ok"},                // passed the checks: code 10
      {4, 0, FALSE, TRUE, 1, "at the exchange"},   // in the book: code 11
      {3, 1, FALSE, FALSE, 99, "kept"},            // the futures list lacks code 10
      {3, 0, TRUE, FALSE, 99, "kept"},             // no overseas list
      {5, 0, FALSE, FALSE, 99, "kept"},            // partly filled: no report code
  };
  // A miss here differs from one in ApplyActReport: the order keeps 99 and "kept" and gets no
  // padded code as text. State 3 with deal kind 1 looks for code 10 in list 2, which holds only
  // code 50, so nothing is written.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.dealKind << "/" << c.overseas);
    COrder o;
    o.m_nBrokerState = c.state;
    o.m_nDealKind = c.dealKind;
    o.m_nReportFlag = 99;
    o.m_strStateText = "kept";
    EXPECT_EQ(s->FillOrderActionInfo(&o, c.overseas), c.filled);
    EXPECT_EQ(o.m_nReportFlag, c.flags);
    EXPECT_EQ(o.m_strStateText, c.text);
    EXPECT_EQ(o.m_nBrokerState, c.state) << "the order's own state stays";
  }
  EXPECT_FALSE(s->FillOrderActionInfo(nullptr, FALSE));
}

TEST_F(TradeSvcSettingsTest, MarketsCurrenciesAndExchanges) {
  CTradeSvcSettings* s = Sim();
  ASSERT_TRUE(s);
  const struct {
    const char *symbol, *exchange;
    int deal;
    BOOL setType, found;
    const char* name;
    int market, tradeType;
  } cases[] = {
      {"1101.TW", "", 0, TRUE, TRUE, "listed", 1, 0},
      {"6488.TW", "EM", 0, TRUE, TRUE, "emerging", 4, 9},  // the exchange text before the suffix
      {"6488.EM", "", 0, FALSE, TRUE, "emerging", 4, 2},   // the trade type only when asked
      {"TXFA6", "", 1, TRUE, TRUE, "futures", 3, 2},       // no point: by deal kind
      {"0700.HK", "", 0, TRUE, FALSE, "HK", -1, 2},
      {"TXO", "", 4, TRUE, FALSE, "", -1, 2},
  };
  // A failed look-up still writes: 0700.HK has no Market entry, so the name becomes the suffix
  // "HK" and the market -1 in place of 77. The trade type keeps its 2 unless a market is found and
  // setType is TRUE.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    COrder o;
    o.m_strSymbolID = c.symbol;
    o.m_strExchange = c.exchange;
    o.m_nDealKind = c.deal;
    o.m_nTradeType = 2;
    o.m_nMarket = 77;
    EXPECT_EQ(s->FillMarketInfo(&o, c.setType), c.found);
    EXPECT_EQ(o.m_strMarketName, c.name);
    EXPECT_EQ(o.m_nMarket, c.market);
    EXPECT_EQ(o.m_nTradeType, c.tradeType);
  }
  COrder em;
  em.m_strSymbolID = "6488.EM";
  s->FillMarketInfo(&em, FALSE);
  // Packs value1 7 and value2 8 into one check, 7 * 10 + 8 = 78.
  EXPECT_EQ(em.m_nMarketValue1 * 10 + em.m_nMarketValue2, 78);

  EXPECT_EQ(s->GetCurrencyName("TWD"), "new NT dollar") << "the last match wins";
  EXPECT_EQ(s->GetCurrencyName("USD"), "USD");
  COrder hk;
  hk.m_strCurrency = "HKD";
  hk.m_strSymbolID = "0700.HK";
  EXPECT_TRUE(s->FillCurrencyName(&hk));
  EXPECT_EQ(hk.m_strCurrencyName, "HK dollar");
  EXPECT_TRUE(s->FillExchangeName(&hk));
  EXPECT_EQ(hk.m_strMarketName, "Hong Kong");
  hk.m_strSymbolID = "0700";
  EXPECT_FALSE(s->FillExchangeName(&hk));
  hk.m_strSymbolID = "0700.XX";
  EXPECT_FALSE(s->FillExchangeName(&hk));
  // FALSE does not mean untouched: the unknown suffix has replaced "Hong Kong".
  EXPECT_EQ(hk.m_strMarketName, "XX");

  // Each row is exchange number, key and expected value. A missing key and a missing exchange both
  // give 0, so a caller cannot tell them from a stored 0.
  const int info[][3] = {{2, 12, 6}, {2, 7, 3} /* the later entry */, {5, 12, -4}, {2, 99, 0}, {9, 12, 0}};
  for (const auto& i : info) EXPECT_EQ(s->GetExchangeInfo(i[0], i[1]), i[2]) << i[0] << "/" << i[1];
  EXPECT_EQ(s->GetExchangeNumber("SH"), 5);
  EXPECT_EQ(s->GetExchangeNumber("TW"), -1) << "a market, not an exchange";
  EXPECT_EQ(s->GetExchangeNumber(nullptr), -1);
}

TEST_F(TradeSvcSettingsTest, ViewSettingsByKind) {
  CTradeSvcSettings* s = Sim();
  ASSERT_TRUE(s);
  // The kinds count differently in the two getters. Values skip the text fields, so kind 2 is v3
  // here but t2 in the text getter below, and kind 4 is already out of range here while the text
  // getter ends at kind 6.
  const int values[] = {1, 2, 3, 5, -1};
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(s->GetViewSettingValue(7, kind), values[kind]) << kind;
  const char* texts[] = {"1", "2", "two", "3", "four", "5", ""};
  for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(s->GetViewSettingText(7, kind), texts[kind]) << kind;
  EXPECT_EQ(s->GetViewSettingValue(8, 1), -1) << "not a number: the view is not set";
  EXPECT_EQ(s->GetViewSettingValue(9, 0), -1);
  EXPECT_EQ(s->GetViewSettingText(9, 0), "");
}

TEST_F(TradeSvcSettingsTest, ActionsSourcesAndNumberFormats) {
  CTradeSvcSettings* s = Sim();
  ASSERT_TRUE(s);
  CString text;
  EXPECT_TRUE(s->GetActionSetting(3, text));
  EXPECT_EQ(text, "https://broker.sim/q");
  EXPECT_FALSE(s->GetActionSetting(4, text));
  EXPECT_FALSE(s->GetActionSetting(6, text));
  // HasAction goes by the Action elements and GetActionSetting by the Config ones, so 4 has an
  // action without a setting and 3 a setting without an action.
  EXPECT_TRUE(s->HasAction(4));
  EXPECT_FALSE(s->HasAction(3));

  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 200, 200, NULL, NULL));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 1));
  EXPECT_TRUE(s->FillSourceCombo(3, &combo));
  ASSERT_EQ(combo.GetCount(), 2) << "an index past the count is skipped";
  CString item;
  combo.GetLBText(0, item);
  EXPECT_EQ(item, "first");
  // The item data is the first letter of the code, not the key: "first" has key B but code "Ay",
  // hence 'A'. Its index 0 puts it ahead of "second", which comes earlier in the file.
  EXPECT_EQ(combo.GetItemData(0), static_cast<DWORD_PTR>('A'));
  EXPECT_EQ(combo.GetItemData(1), static_cast<DWORD_PTR>('B'));
  EXPECT_FALSE(s->FillSourceCombo(4, &combo));
  EXPECT_FALSE(s->FillSourceCombo(3, nullptr));
  // The look-up goes by key. Key A belongs to the entry with code "Bx", so the answer is "beta";
  // matching on the code's letter would give "alpha".
  EXPECT_TRUE(s->LookupSourceText(3, "A", text));
  EXPECT_EQ(text, "beta");
  EXPECT_FALSE(s->LookupSourceText(3, "Z", text));
  parent.DestroyWindow();

  EXPECT_EQ(CTradeSvcSettings::FormatPrecision(-1), "%f");
  EXPECT_EQ(CTradeSvcSettings::FormatPrecision(3), "%.3f");
  EXPECT_EQ(CTradeSvcSettings::FormatNumber(2.5, 2), "2.50");
}

// The install image's services: what the program's holders load.
class InstallSettingsTest : public tradetest::TradeFixture {
 protected:
  // The holders outlive a test, so they are freed here lest a later test get settings loaded from
  // this fixture's files.
  void TearDown() override {
    FreeTradeSvcSettings();
    TradeFixture::TearDown();
  }
};

TEST_F(InstallSettingsTest, TheSimulatedServicesGiveTheirMarketsAndPasswordRules) {
  // Drops any holder loaded earlier, since a look-up would return it without reading the installed
  // file.
  FreeTradeSvcSettings();
  for (const char* id : {"SIMS", "SIMF"}) {
    SCOPED_TRACE(id);
    CTradeSvcSettings* s = GetTradeSvcSettings(id);
    ASSERT_TRUE(s);
    int lo = 0, hi = 0, confirm = 0;
    s->GetPwdSetting(&lo, &hi, &confirm);
    // 6 * 100 + 16 = 616, a minimum of 6 and a maximum of 16.
    EXPECT_EQ(lo * 100 + hi, 616);
    EXPECT_EQ(s->GetCurrencyName("TWD"), "新台幣");
    COrder fill;
    fill.m_nBrokerState = 50;
    // The same fill code 50 is looked up in list 1 for SIMS and in list 2 for SIMF.
    EXPECT_TRUE(s->ApplyActReport(std::string(id) == "SIMS" ? 1 : 2, &fill));
    EXPECT_EQ(fill.m_nReportFlag, 4);
  }
  COrder o;
  o.m_strSymbolID = "2330.TW";
  EXPECT_TRUE(GetTradeSvcSettings("SIMS")->FillMarketInfo(&o, TRUE));
  EXPECT_EQ(o.m_nMarket, 1);
}

}  // namespace
