// The trading library's plain helpers: number texts, the tick table, the order
// fields, the simulated-service flag, the colour table and the button face.
#include <gtest/gtest.h>

#include "DealMgr.h"
#include "Order.h"
#include "OrderHelper.h"
#include "OrderUtil.h"
#include "RegionResources.h"
#include "TradeColors.h"
#include "TradeFormatUtil.h"
#include "ZephtButtonTheme.h"

namespace {

// A digit count of -1 keeps the fraction as written, while zero or more rounds and pads to that
// many places, so "5" at 2 becomes "5.00". Rounding to nothing also drops the sign: "-0.001" at 2
// gives "0.00". Text that is not one plain number comes back unchanged.
TEST(OrderUtil, ConvertNumberTexts) {
  struct Case {
    const char* text;
    int digits;
    const char* expect;
  } cases[] = {
      {"1234567", -1, "1,234,567"}, {"-1234.50", -1, "-1,234.50"}, {"1,234", -1, "1,234"},
      {"999", -1, "999"},           {"0012", -1, "12"},            {"1234.567", 2, "1,234.57"},
      {"5", 2, "5.00"},             {"-0.001", 2, "0.00"},         {".5", -1, "0.5"},
      {"市價", -1, "市價"},         {"", 2, ""},                   {"12a", -1, "12a"},
      {"1.2.3", -1, "1.2.3"},       {"-", -1, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(COrderUtil::ConvertNumber(c.text, c.digits), c.expect) << c.text;
  EXPECT_EQ(COrderUtil::ConvertNumber(1234.5, -1), "1,234.5");
  // 1234.5 lies exactly halfway, so rounding halves to even would give 1,234; the expected 1,235
  // rules that out.
  EXPECT_EQ(COrderUtil::ConvertNumber(1234.5, 0), "1,235");
  EXPECT_EQ(COrderUtil::ConvertNumber(nullptr, 0), "");
}

TEST(OrderUtil, ScaledPricesRoundHalvesAwayFromZero) {
  // Two products fall just short in binary: 0.29 * 100 is slightly under 29, so truncation would
  // give 28, and 1.005 * 100 is slightly under 100.5, so bare rounding would give 100.
  struct Case {
    double value;
    long expect;
  } cases[] = {{94.5, 95}, {-94.5, -95}, {1.005 * 100, 101}, {0.29 * 100, 29}, {57.0 * 100, 5700}, {0, 0}, {-0.4, 0}};
  for (const Case& c : cases) EXPECT_EQ(COrderUtil::Double2Long(c.value), c.expect) << c.value;
}

TEST(OrderUtil, TaiwanTicksAcrossTheBands) {
  // On a band edge the direction picks the tick: 10.0 goes up by 0.05 but down by 0.01. Each step
  // takes its own tick, so 99.9 plus two runs 100.0, then 100.5. An off-grid price lands on the
  // next grid price that way, and zero steps takes the nearest, 10.03 to 10.05. Nothing falls
  // below 0.01, and a negative start counts as zero.
  struct Case {
    double price;
    int steps;
    double expect;
  } cases[] = {
      {9.98, 1, 9.99},   {9.99, 1, 10.0},  {10.0, -1, 9.99},  {10.0, 1, 10.05},   {49.95, 1, 50.0},
      {50.0, -1, 49.95}, {50.0, 1, 50.1},  {99.9, 2, 100.5},  {500.0, -1, 499.5}, {500.0, 1, 501},
      {1000, -1, 999},   {1000, 1, 1005},  {0.01, -1, 0.01},  {10.03, 1, 10.05},  {10.03, -1, 10.0},
      {10.03, 0, 10.05}, {0, 1, 0.01},  {0, -1, 0.01}, {-3, 2, 0.02},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(COrderUtil::StepPrice(c.price, c.steps), c.expect, 1e-9) << c.price << " " << c.steps;
  EXPECT_DOUBLE_EQ(COrderUtil::GetTickSize(9.99), 0.01);
  // The lower edge of a band belongs to that band, so 10 already has the wider tick.
  EXPECT_DOUBLE_EQ(COrderUtil::GetTickSize(10), 0.05);
  EXPECT_DOUBLE_EQ(COrderUtil::GetTickSize(2000), 5);
}

TEST(Order, MaxVolumeAndFieldsById) {
  COrder o;
  EXPECT_EQ(o.GetMaxVol(), 499);  // securities
  o.m_nDealKind = 1;
  EXPECT_EQ(o.GetMaxVol(), 100);  // futures
  // A maximum set on the order itself wins over the one its deal kind implies.
  o.m_nMaxVol = 30;
  EXPECT_EQ(o.GetMaxVol(nullptr), 30);

  o.m_nTradeType = 5;
  o.m_cBS = 'S';
  o.m_nOrderType = 6;
  o.m_strSymbolID = "2330.TW";
  EXPECT_EQ(o.GetQuillInt(QUILL_TT), 5);
  EXPECT_EQ(o.GetQuillInt(QUILL_BS), 'S');
  EXPECT_EQ(o.GetQuillInt(QUILL_OT), 6);
  // An unknown field id yields 0 here and an empty text below, not a failure.
  EXPECT_EQ(o.GetQuillInt(99), 0);
  EXPECT_EQ(o.GetQuillText(QUILL_BS), "S");
  EXPECT_EQ(o.GetQuillText(QUILL_SYMBOL), "2330.TW");
  EXPECT_EQ(o.GetQuillText(99), "");
  COrder copy = o;  // still a value type
  EXPECT_EQ(copy.GetQuillText(QUILL_SYMBOL), "2330.TW");
}

TEST(DealMgr, SimulatedServiceFlag) {
  // The service and its flag are static, so each call here replaces what the call before left
  // behind.
  CDealMgr::SetActServiceTSID("SIM1", TRUE);
  EXPECT_TRUE(CDealMgr::IsTradeSimType(0));
  EXPECT_FALSE(CDealMgr::IsTradeSimType(1));
  // Leaving out the second argument clears the flag set with the previous service.
  CDealMgr::SetActServiceTSID("TS1");
  EXPECT_FALSE(CDealMgr::IsTradeSimType(0));
  CDealMgr::SetActServiceTSID(NULL, TRUE);  // no service is no simulated one
  EXPECT_FALSE(CDealMgr::IsTradeSimType(0));
  EXPECT_EQ(CDealMgr::GetActServiceTSID(), "");
}

TEST(TradeColors, TableEntriesAndBounds) {
  EXPECT_EQ(GetColor(-1), 0u);
  // Valid indexes end at the count minus one, so the count itself is the first one out of range.
  EXPECT_EQ(GetColor(ZEPHT_TRADE_COLOR_COUNT), 0u);
  EXPECT_NE(GetColor(0), GetColor(1));    // buy and sell
  EXPECT_NE(GetColor(21), GetColor(31));  // a header gradient has two ends
  EXPECT_NE(GetColor(32), GetColor(33));
  // This changes the shared table, so the reset below must follow or later tests would see the
  // altered colour.
  ASSERT_TRUE(SetTradeColor(21, RGB(1, 2, 3)));
  EXPECT_EQ(GetColor(21), RGB(1, 2, 3));
  EXPECT_FALSE(SetTradeColor(500, 0));
  ResetTradeColors();
  EXPECT_NE(GetColor(21), RGB(1, 2, 3));
}

TEST(TradeFormatUtil, OpenCloseTexts) {
  // The scope object lives to the end of the test, so every lookup below runs inside it.
  zephtest::RegionResourceScope region;
  EXPECT_EQ(CTradeFormatUtil::GetOffserString(0), "新倉");
  EXPECT_EQ(CTradeFormatUtil::GetOffserString(1), "平倉");
  EXPECT_EQ(CTradeFormatUtil::GetOffserString(3), "自動");
  EXPECT_EQ(CTradeFormatUtil::GetOffserString(9), "");
}

TEST(ButtonTheme, PressedFaceIsSunkenAndBadArgumentsFail) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
  CBitmap bmp;
  CClientDC screen(NULL);
  // The bitmap is made from the screen and not from dc, because a new memory DC holds a monochrome
  // bitmap and a compatible one would lose the colours compared below.
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 40, 20));
  CBitmap* old = dc.SelectObject(&bmp);
  const CRect rc(0, 0, 40, 20);
  for (int style : {0, 1}) {
    ASSERT_TRUE(CZephtButtonTheme::DrawZephtButton(&dc, rc, style, FALSE, TRUE, FALSE));
    // A CRect excludes its right and bottom edges, so the last pixel of the 40 by 20 face is (39,
    // 19).
    const COLORREF raisedTopLeft = dc.GetPixel(0, 0), raisedBottomRight = dc.GetPixel(39, 19);
    ASSERT_TRUE(CZephtButtonTheme::DrawZephtButton(&dc, rc, style, TRUE, TRUE, FALSE));
    // A raised face is lit at the top left; a pressed one is dark there.
    EXPECT_EQ(raisedTopLeft, GetSysColor(COLOR_BTNHIGHLIGHT)) << style;
    EXPECT_NE(dc.GetPixel(0, 0), raisedTopLeft) << style;
    EXPECT_NE(raisedBottomRight, raisedTopLeft) << style;
  }
  EXPECT_FALSE(CZephtButtonTheme::DrawZephtButton(nullptr, rc, 1, FALSE, TRUE, FALSE));
  // Equal left and right edges make a rectangle of no width, which is refused like the null DC.
  EXPECT_FALSE(CZephtButtonTheme::DrawZephtButton(&dc, CRect(5, 5, 5, 9), 1, FALSE, TRUE, FALSE));
  // The bitmap must leave the DC before the locals are destroyed, since GDI does not delete a
  // bitmap that is still selected.
  dc.SelectObject(old);
}

}  // namespace

// An order's trade type to the proxy's code and on to its deal kind, as an
// order from an alert is made.
TEST(OrderUtil, TradeTypesToProxyCodesAndDealKinds) {
  // Types 3 and -1 have no proxy code and end at deal kind 99, while both 100 and 199 map to
  // overseas.
  struct Case {
    int tradeType;
    QUILLP_TT tt;
    int dealKind;
  } cases[] = {
      {0, QUILLP_TT_STOCK, 0},        {1, QUILLP_TT_ODD, 0},           {2, QUILLP_TT_FIXED, 0},
      {11, QUILLP_TT_ODD_INTRADAY, 0}, {5, QUILLP_TT_FUTURES, 1},       {6, QUILLP_TT_OPTIONS, 2},
      {8, QUILLP_TT_COMBINATION, 3},  {9, QUILLP_TT_EMERGING, 5},      {10, QUILLP_TT_SPREAD, 6},
      {100, QUILLP_TT_OVERSEAS, 4},   {199, QUILLP_TT_OVERSEAS, 4},    {3, QUILLP_TT_NONE, 99},
      {-1, QUILLP_TT_NONE, 99},
      // The query kinds: every securities, every futures and options trade type.
      {4, QUILLP_TT_ALL_STOCK, 0},    {7, QUILLP_TT_ALL_FUTOPT, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(COrderUtil::Transform(c.tradeType), c.tt) << c.tradeType;
    // The two conversions are chained, so a wrong code from the first also shows up as a wrong
    // deal kind.
    EXPECT_EQ(COrderUtil::Convert(COrderUtil::Transform(c.tradeType)), c.dealKind) << c.tradeType;
  }
}

// The user information's fee and tax texts: plain or as one element; a text
// that holds no rate keeps the one taken before.
TEST(OrderHelper, FeeAndTaxSpecsFromTheUserInformation) {
  // The rates are static, so they are cleared first to make the "none taken yet" checks hold
  // whatever ran before.
  COrderHelper::ClearSpecs();
  double rate = -1;
  EXPECT_FALSE(COrderHelper::GetFeeRate(rate));
  // A failed read still writes its output: the -1 put in above has become 0.
  EXPECT_EQ(rate, 0);
  // The rows depend on their order, since a refused text leaves the rate of the last accepted row.
  // After 0.001 is taken, the refused rows all expect 0.001, until "0" is accepted as a real rate.
  struct Case {
    const char* spec;
    bool taken;
    double rate;  // the fee rate after it
  } cases[] = {
      {"0.001425", true, 0.001425},
      {"<FeeRate>0.0006</FeeRate>", true, 0.0006},
      {"  <FeeRate> 0.001 </FeeRate>\n", true, 0.001},
      {"<FeeRate>0.002</TaxRate>", false, 0.001},
      {"<FeeRate>0.002", false, 0.001},
      {"<>0.002</>", false, 0.001},
      {"1.5", false, 0.001},
      {"-0.1", false, 0.001},
      {"0.1%", false, 0.001},
      {"nan", false, 0.001},
      {"", false, 0.001},
      {nullptr, false, 0.001},
      {"0", true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(COrderHelper::SetFeeSpec(c.spec), c.taken ? TRUE : FALSE) << (c.spec ? c.spec : "null");
    // This holds for refused rows too, because the first row has already stored a rate.
    EXPECT_TRUE(COrderHelper::GetFeeRate(rate));
    EXPECT_DOUBLE_EQ(rate, c.rate) << (c.spec ? c.spec : "null");
  }
  EXPECT_FALSE(COrderHelper::GetTaxRate(rate)) << "the tax rate is its own";
  EXPECT_TRUE(COrderHelper::SetTaxSpec("<TaxRate>0.003</TaxRate>"));
  EXPECT_TRUE(COrderHelper::GetTaxRate(rate));
  EXPECT_DOUBLE_EQ(rate, 0.003);
  COrderHelper::ClearSpecs();
  EXPECT_FALSE(COrderHelper::GetTaxRate(rate));
}
