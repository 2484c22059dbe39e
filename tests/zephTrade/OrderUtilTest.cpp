// The order conversions the trading windows share: spread ids and their
// legs, symbol texts, lot sizes and volume units from the market, sides and
// trade-type texts.
#include <gtest/gtest.h>

#include <memory>

#include "../sim/SimTestSupport.h"
#include "OrderUtil.h"
#include "RegionResources.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zwin/Utf8.h"

namespace {

// Each case runs both ways: two legs give a combined id, and that id must split back into the same
// legs. The exchange suffix is written once, at the end, so the split has to put it back on the
// first leg: TXF202601/TXF202602.TF gives TXF202601.TF and TXF202602.TF.
TEST(OrderUtilSpread, CombinedIdsAndTheirLegs) {
  struct Case {
    const char *leg1, *leg2, *id;
  } cases[] = {
      {"TXF202601.TF", "TXF202602.TF", "TXF202601/TXF202602.TF"},
      {"TXF202601.TF", "TXF202601.TF", ""},  // one contract
      {"TXF202601.TF", "2330.TW", ""},       // two exchanges
      {"", "TXF202602.TF", ""},
      {"TXF202601.TF", nullptr, ""},
      {"A/B.TF", "C.TF", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(COrderUtil::MakeFutureMProdID(c.leg1, c.leg2), c.id) << c.leg1;
    // An empty id marks a pair that makes no spread, so there is nothing to split back.
    if (!*c.id) continue;
    CString l1, l2;
    ASSERT_TRUE(COrderUtil::FutureMID2TwoID(c.id, l1, l2));
    EXPECT_EQ(l1, c.leg1);
    EXPECT_EQ(l2, c.leg2);
  }
  // In order: no slash, an empty first leg, an empty second leg, two slashes, the same leg twice,
  // no text.
  for (const char* id : {"TXF202601.TF", "/TXF202602.TF", "TXF202601/.TF", "A/B/C.TF", "A/A.TF", ""}) {
    // The outputs start filled, so a refusal that leaves the caller's old legs in place fails the
    // test.
    CString l1 = "x", l2 = "y";
    EXPECT_FALSE(COrderUtil::FutureMID2TwoID(id, l1, l2)) << id;
    EXPECT_TRUE(l1.IsEmpty() && l2.IsEmpty()) << id;
  }
}

// Gives each test its own simulated market behind the quote proxy. TearDown runs before the
// members are destroyed, so the market is detached while m_market still holds it.
class OrderUtilMarket : public ::testing::Test {
 protected:
  void SetUp() override {
    m_market = std::make_shared<sim::Market>(simtest::InstallUniverse());
    VeltAttachMarket(m_market);
  }
  void TearDown() override { VeltAttachMarket(nullptr); }
  std::shared_ptr<sim::Market> m_market;
  zephtest::RegionResourceScope m_region;  // the unit words
};

TEST_F(OrderUtilMarket, SymbolsLotsAndUnitsFromTheMarket) {
  const sim::Symbol* tsmc = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  CString id, name;
  // The market's name in the edition's script.
  const struct {
    unsigned cp;
    const char8_t* name;
  } editions[] = {{950, u8"台積電"}, {936, u8"\xE5\x8F\xB0\xE7\xA7\xAF\xE7\x94\xB5" /* 台积电 */}};
  for (const auto& e : editions) {
    zwin::SetAnsiCodePage(e.cp);
    // The text has blanks around the id and no name: the id must come back trimmed and the name
    // from the market. The result is kept in a variable because an assertion here would leave the
    // test before the code page is put back.
    const bool converted = COrderUtil::ConvertSymbol(0, " 2330.TW  ", id, name);
    zwin::SetAnsiCodePage(950);
    ASSERT_TRUE(converted);
    EXPECT_EQ(id, "2330.TW");
    // The expected name is converted for e.cp explicitly, as the current code page is 950 again by
    // now.
    EXPECT_EQ(std::string(name), zwin::FromUtf8(reinterpret_cast<const char*>(e.name), e.cp)) << e.cp;
  }
  // The first blank ends the id; the rest of the text is the name.
  ASSERT_TRUE(COrderUtil::ConvertSymbol(0, "9999.XX some name", id, name));
  EXPECT_EQ(id, "9999.XX");
  EXPECT_EQ(name, "some name") << "a symbol the market lacks keeps the text's name";
  EXPECT_FALSE(COrderUtil::ConvertSymbol(0, "  ", id, name));

  // unit is how many shares or contracts one volume unit stands for, word its text. The same stock
  // counts in lots of trade type 0 but in single shares for types 1, 11 and 9, so the id alone
  // does not decide it.
  struct Case {
    int dealKind, tradeType;
    const char* id;
    int unit;
    const char* word;
  } cases[] = {
      {0, 0, "2330.TW", tsmc->lotSize > 1 ? tsmc->lotSize : 1000, "張"},
      {0, 0, "9999.XX", 1000, "張"},  // no lot from the market: the usual 1,000
      {0, 1, "2330.TW", 1, "股"},
      {0, 11, "2330.TW", 1, "股"},
      {5, 9, "2330.TW", 1, "股"},
      {1, 5, "TXF202601.TF", 1, "口"},
      {2, 6, "TXF202601.TF", 1, "口"},
      {4, 100, "0700.HK", 1, "股"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(COrderUtil::GetVolUnit(c.dealKind, c.tradeType, c.id), c.unit) << c.dealKind << " " << c.tradeType;
    EXPECT_EQ(COrderUtil::GetVolUnitTypeString(c.dealKind, c.tradeType, c.id, 0), c.word) << c.dealKind;
  }
  // A null id takes the same 1,000 as a symbol without a lot.
  EXPECT_EQ(COrderUtil::GetTradeLotSize(nullptr), 1000);
}

TEST_F(OrderUtilMarket, SymbolTextsAndWhichIdsAnOrderMayTrade) {
  const sim::Symbol* tsmc = m_market->GetUniverse().FindSymbol("2330.TW");
  ASSERT_NE(tsmc, nullptr);
  // The exchange suffix is dropped and one blank joins code and name. Without a name there must be
  // no trailing blank, and null texts give an empty string.
  EXPECT_EQ(COrderUtil::FormatSymbolString("2330.TW", tsmc->name.c_str(), 0), CString("2330 ") + tsmc->name.c_str());
  EXPECT_EQ(COrderUtil::FormatSymbolString("2330.TW", "", 0), "2330");
  EXPECT_EQ(COrderUtil::FormatSymbolString(nullptr, nullptr, 0), "");
  struct Case {
    const char* id;
    BOOL valid;
  } cases[] = {
      {"2330.TW", TRUE},  {"TXF202601.TF", TRUE}, {"TXF202601/TXF202602.TF", TRUE},
      {"TSEADV.TW", FALSE},  // a statistics index: no order takes it
      {"TXF202601/2330.TW", FALSE}, {"9999.XX", FALSE}, {"", FALSE}, {nullptr, FALSE},
  };
  // BOOL is compared by value, so a valid id must return exactly TRUE and not some other non-zero
  // number.
  for (const Case& c : cases) EXPECT_EQ(COrderUtil::IsValidSymbol(c.id), c.valid) << (c.id ? c.id : "null");
}

// Values cast from outside an enumeration must end in its NONE code and never pass through as a
// number. Two inputs are mapped on purpose: a blank condition to ROD, and the automatic offset to
// OPEN.
TEST(OrderUtil, EnumerationsAndReportCodesTransform) {
  EXPECT_EQ(COrderUtil::Transform(ORDER_BS_BUY), QUILLP_BS_BUY);
  EXPECT_EQ(COrderUtil::Transform(ORDER_BS_SELL), QUILLP_BS_SELL);
  EXPECT_EQ(COrderUtil::Transform(ORDER_BS_NONE), QUILLP_BS_NONE);
  EXPECT_EQ(COrderUtil::Transform(ORDER_PT_MARKET), QUILLP_PT_MARKET);
  EXPECT_EQ(COrderUtil::Transform(static_cast<ORDER_PT>(2)), QUILLP_PT_NONE);
  EXPECT_EQ(COrderUtil::Transform(static_cast<ORDER_COND>(' ')), QUILLP_COND_ROD) << "blank reads as R";
  EXPECT_EQ(COrderUtil::Transform(ORDER_COND_FOK), QUILLP_COND_FOK);
  EXPECT_EQ(COrderUtil::Transform(static_cast<ORDER_COND>('X')), QUILLP_COND_NONE);
  EXPECT_EQ(COrderUtil::Transform(ORDER_OFFSET_CLOSE), QUILLP_OFFSET_CLOSE);
  EXPECT_EQ(COrderUtil::Transform(ORDER_OFFSET_AUTO), QUILLP_OFFSET_OPEN);
  EXPECT_EQ(COrderUtil::Transform(static_cast<ORDER_OFFSET>(9)), QUILLP_OFFSET_NONE);
  // Order types go to the broker's kinds and its reports' digits come back.
  struct Case {
    // The way back is not an exact inverse: a short and a credit sale both go out as
    // QUILLP_OT_SHORT, so a report with that code reads as 6 for either.
    ORDER_OT ot;
    QUILLP_OT code;
    int back;
  } cases[] = {{ORDER_OT_CASH, QUILLP_OT_CASH, 0},
               {ORDER_OT_MARGIN, QUILLP_OT_MARGIN, 5},
               {ORDER_OT_SHORT, QUILLP_OT_SHORT, 6},
               {ORDER_OT_CREDIT_SALE, QUILLP_OT_SHORT, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(COrderUtil::Transform(c.ot), c.code) << c.ot;
    EXPECT_EQ(COrderUtil::ConvertQuillP_OT_ForActRep(c.code), c.back) << c.ot;
  }
  EXPECT_EQ(COrderUtil::Transform(static_cast<ORDER_OT>(3)), QUILLP_OT_NONE);
  // An unknown code reads as 0, the same value cash gives, so the result cannot tell the two
  // apart.
  EXPECT_EQ(COrderUtil::ConvertQuillP_OT_ForActRep(7), 0);
}

TEST(OrderUtil, TimesOfEveryFormatCompareAsOneNumber) {
  // 2026-01-05 01:30:05 UTC is 09:30:05 in Taipei and Hong Kong.
  const long long epoch = 1767576605;
  // Full times become YYYYMMDDhhmmss in UTC+8, and the milliseconds are cut: 20260105093005123
  // ends as 20260105093005. A time without a date stays hhmmss, so it compares only with others of
  // its kind. Impossible fields, a negative epoch and an unknown format give -1.
  struct Case {
    long long time;
    int format;
    long long expect;
  } cases[] = {
      {epoch, ORDER_TIME_EPOCH, 20260105093005},
      {20260105093005, ORDER_TIME_YMDHMS, 20260105093005},
      {20260105093005123, ORDER_TIME_YMDHMSMS, 20260105093005},
      {93005, ORDER_TIME_HMS, 93005},
      {20261305093005, ORDER_TIME_YMDHMS, -1},  // month 13
      {20260105096005, ORDER_TIME_YMDHMS, -1},  // minute 60
      {250000, ORDER_TIME_HMS, -1},
      {-1, ORDER_TIME_EPOCH, -1},
      {epoch, 9, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(COrderUtil::ConvertTime(c.time, c.format), c.expect) << c.time;
  // One second apart gives ...093005 and ...093006, so order in time is order of the numbers.
  EXPECT_LT(COrderUtil::ConvertTime(epoch, ORDER_TIME_EPOCH), COrderUtil::ConvertTime(epoch + 1, ORDER_TIME_EPOCH));
}

TEST(OrderUtil, SidesAndTradeTypeTexts) {
  // Named so that it lives to the end of the test; a temporary would be gone before the first
  // call.
  zephtest::RegionResourceScope region;
  EXPECT_EQ(COrderUtil::GetTradeSetBS(0, 'B'), 'B');
  EXPECT_EQ(COrderUtil::GetTradeSetBS(1, 'S'), 'S');
  EXPECT_EQ(COrderUtil::GetTradeSetBS(0, 'N'), 'N');
  // A side that was never set, 0, reads as 'N', like an explicit 'N'.
  EXPECT_EQ(COrderUtil::GetTradeSetBS(0, 0), 'N');
  for (int tt : {0, 1, 2, 5, 6, 8, 9, 10, 11, 100}) EXPECT_FALSE(COrderUtil::FormatTTString(tt).IsEmpty()) << tt;
  EXPECT_NE(COrderUtil::FormatTTString(1), COrderUtil::FormatTTString(11)) << "odd lots after and during the session";
  // 3 is not among the trade types listed above and must give an empty text, not a neighbour's.
  EXPECT_TRUE(COrderUtil::FormatTTString(3).IsEmpty());
}

}  // namespace
