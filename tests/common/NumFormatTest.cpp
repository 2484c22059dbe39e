// Quote value, volume and label texts of both builds.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "NumFormat.h"
#include "VeltSim.h"
#include "sim/Universe.h"
#include "zephStock.h"
#include "zwin/Path.h"
#include "InstallImage.h"
#include "RegionLibrary.h"

namespace {

// The unit words come from the region library of the install image.
class NumFormatTest : public ::testing::Test {
 protected:
  // The old handle is saved before the assertion because TearDown also runs when SetUp fails, and
  // it must then put back the handle that was really in force.
  void SetUp() override {
    m_hOld = AfxGetResourceHandle();
    m_hRegion = zephtest::RegionLibrary();
    ASSERT_NE(m_hRegion, nullptr);
    AfxSetResourceHandle(m_hRegion);
  }
  void TearDown() override {
    AfxSetResourceHandle(m_hOld);
  }
  HINSTANCE m_hOld = nullptr;
  HMODULE m_hRegion = nullptr;
};

// The install image's symbols, for the paths that look a symbol up.
bool AttachInstallMarket() {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe =
      sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  // A scenario that doesn't load leaves the market unattached, so callers wrap this in ASSERT_TRUE
  // before they look a symbol up. Both callers detach with VeltAttachMarket(nullptr) at their end.
  if (!universe) return false;
  VeltAttachMarket(std::make_shared<sim::Market>(universe));
  return true;
}

// The columns follow the argument order of FormatQuoteValue, then the expected text and read-back.
// The table for the precise formatter reuses the struct but ignores adaptive and readBack.
struct QuoteCase {
  int type, sub;
  double value;
  int field, ref, mul;
  BOOL adaptive;
  const char* text;
  double readBack;
};

// The read-back is the number the text shows, scaled back to raw units, so rounded digits are
// lost: -123456 is -12.3456, prints as "-12" with adaptive decimals and reads back as -120000. The
// ref column decides the decimals where a row sits on a limit: for type 3, 120000 still gives four
// and 120001 gives two. A product can also reach the sentinel: -1073741824 times 2 is -2147483648
// and shows "--".
TEST_F(NumFormatTest, QuoteValueBySymbolType) {
  const QuoteCase cases[] = {
      // Stocks: prices in ten-thousandths.
      {2, 0, 1234500, 6, 0, 1, FALSE, "123.45", 1234500},
      {2, 0, 500, 6, 0, 1, TRUE, "0.0500", 500},
      {2, 0, 35000, 6, 0, 1, TRUE, "3.50", 35000},
      {2, 0, -123456, 6, 0, 1, TRUE, "-12", -120000},
      {2, 0, -123456, 6, 0, 1, FALSE, "-12.35", -123500},
      {2, 0, 12345, 40, 0, 1, TRUE, "1.23", 12300},  // two-decimal field ignores adaptive decimals
      {2, 0, 12345, 6, 0, 100, FALSE, "123.45", 12345},
      {2, 0, 0, 6, 0, 1, FALSE, "0", 0},
      {3, 0, 12345, 51, 120000, 1, FALSE, "1.2345", 12345},
      {3, 0, 12345, 51, 120001, 1, FALSE, "1.23", 12300},
      {4, 0, 12345, 52, 0, 1, TRUE, "1.23", 12300},
      // Type 15 prices in hundred-millionths, volumes with units.
      {15, 1, 150000000, 6, 999999999, 1, FALSE, "1.5000", 150000000},
      {15, 201, 150000000, 6, 1000000000, 1, FALSE, "1.50", 150000000},
      {15, 2, 0, 6, 0, 1, FALSE, "0", 0},
      {15, 3, 1500000, 6, 0, 1, FALSE, "1.50M", 1500000},
      {15, 1, -1073741824, 6, 0, 2, FALSE, "--", -2147483648.0},
      // Type 16.
      {16, 2, 15500, 6, 0, 1, FALSE, "15.5K", 15500},
      {16, 1, 1234.7, 6, 0, 1, FALSE, "1234", 1234},
      {16, 5, 15500, 22, 0, 10, FALSE, "15.5K", 1550},  // unscaled: the value before the multiplier
      {16, 503, 15500, 22, 0, 0, FALSE, "--", 0},
      {16, 5, 15500, 6, 0, 10, FALSE, "155K", 15500},
      // Types 17, 31/32 and the rest.
      {17, 0, 0, 6, 0, 1, FALSE, "0", 0},
      {17, 0, -5.9, 6, 0, 1, FALSE, "-5", -5},
      {31, 0, -1, 6, 0, 1, FALSE, "--", 0},
      {32, 0, 2500000, 6, 0, 1, FALSE, "2", 2000000},  // printf rounds 2.5 to even
      {31, 0, 3500000, 6, 0, 1, FALSE, "4", 4000000},
      {12, 0, 1234.9, 6, 0, 1, FALSE, "1234", 1234},
      {99, 0, -77.5, 6, 0, 1, FALSE, "-77", -77},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " sub " << c.sub << " value " << c.value << " field "
                                    << c.field << " mul " << c.mul);
    // Both outputs start with values the table doesn't expect, so a call that writes nothing fails
    // its row.
    CString out = "prev";
    double rb = -1;
    FormatQuoteValue("X", c.type, c.sub, &out, c.value, c.field, c.ref, c.mul, &rb, c.adaptive);
    EXPECT_STREQ(out, c.text);
    EXPECT_DOUBLE_EQ(rb, c.readBack);
    if (c.type != 16) {  // the second build differs only in type 16's units
      CString out2 = "prev";
      // Passing nullptr here also shows that the read-back is optional.
      FormatQuoteValue2("X", c.type, c.sub, &out2, c.value, c.field, c.ref, c.mul, nullptr, c.adaptive);
      EXPECT_STREQ(out2, c.text);
    }
  }
}

// The texts and read-backs agree with printf and atof, ties and negatives included.
TEST_F(NumFormatTest, QuoteValueDigitsAreThoseOfPrintf) {
  // The fixed seed gives the same values on each run, so a failing value can be reproduced. The
  // range of the first distribution starts at -2147483647 because -2147483648 means no value.
  std::mt19937 rng(20260105);
  std::uniform_int_distribution<int> any(-2147483647, 2147483647);
  std::uniform_int_distribution<int> small(-200000, 200000);
  for (int i = 0; i < 20000; ++i) {
    const double value = (i % 2) ? any(rng) : small(rng) * 50;  // multiples of 50 hit the ties
    for (int field : {6, 40, 51}) {
      // The small offset settles the ties: it moves positive ones up and negative ones towards
      // zero. With two decimals, 150 becomes 0.01500001 and prints "0.02", while -150 becomes
      // -0.01499999 and prints "-0.01". The expected text has to include the offset, or the ties
      // would disagree.
      const double w = value * 0.0001 + 0.00000001;
      // This is the adaptive ladder of field 6: no decimals from 10 up, two from 0.1 up, four
      // below. So 25000 is 2.5 and prints "2.50", and 500 is 0.05 and prints "0.0500". Field 40
      // stays at two decimals whatever the size.
      const char* fmt = field == 40 ? "%.2f" : std::fabs(w) >= 10 ? "%.0f" : std::fabs(w) >= 0.1 ? "%.2f" : "%.4f";
      if (field == 51) fmt = "%.4f";
      char want[64];
      std::snprintf(want, sizeof want, fmt, w);
      CString out;
      double rb = 0;
      // Field 51 is tried with type 3, the other two with type 2, and only field 6 asks for
      // adaptive decimals. The ref of 0 keeps field 51 at four decimals.
      FormatQuoteValue("X", field == 51 ? 3 : 2, 0, &out, value, field, 0, 1, &rb, field == 6);
      // Zero prints as a plain "0", which none of the printf formats above would give. Only this
      // field is skipped; the type 31 check below still runs for the value.
      if (value == 0) continue;
      ASSERT_STREQ(out, want) << value;
      // The comparison is exact, not within a tolerance: the read-back must be the very double
      // that comes from parsing the printed text.
      ASSERT_EQ(rb, atof(want) * 10000) << value;
    }
    char want[64];
    std::snprintf(want, sizeof want, "%.0f", std::fabs(value) * 0.000001);
    CString out;
    double rb = 0;
    // Type 31 shows "--" for a negative value, so the magnitude is passed. There is no offset in
    // this expectation, and ties go to even as in printf.
    FormatQuoteValue("X", 31, 0, &out, std::fabs(value), 6, 0, 1, &rb, FALSE);
    ASSERT_STREQ(out, want) << value;
  }
}

TEST_F(NumFormatTest, QuoteValueBuildsDifferInTypeSixteenUnits) {
  CString a, b;
  double ra = 0, rb = 0;
  // The multiplier applies before the unit is chosen: 250000000 times 10 is 2.5e9, which is
  // "2.50B" with a billion unit and "2500M" where M is the largest. The read-back is divided by
  // the multiplier again, so both give 250000000.
  FormatQuoteValue("X", 16, 2, &a, 250000000, 6, 0, 10, &ra, FALSE);
  FormatQuoteValue2("X", 16, 2, &b, 250000000, 6, 0, 10, &rb, FALSE);
  EXPECT_STREQ(a, "2.50B");
  EXPECT_STREQ(b, "2500M");
  EXPECT_DOUBLE_EQ(ra, 250000000);
  EXPECT_DOUBLE_EQ(rb, 250000000);
  // Type 15 keeps the four units in both builds.
  FormatQuoteValue2("X", 15, 3, &b, 250000000, 6, 0, 10, nullptr, FALSE);
  EXPECT_STREQ(b, "2.50B");
}

TEST_F(NumFormatTest, QuoteValueSentinelLeavesTextAndReadBack) {
  // These are the lower end of the 32-bit range itself and values outside it on either side;
  // -2147483647 further down is the first that prints.
  for (double none : {-2147483648.0, 3e9, -1e12, 2147483648.0}) {
    CString out = "612.00";
    double rb = 42;
    // Both calls share the same text and read-back, so a write by either one shows up in the
    // checks below.
    FormatQuoteValue("X", 2, 0, &out, none, 6, 0, 1, &rb, FALSE);
    FormatQuoteValue2("X", 16, 2, &out, none, 6, 0, 1, &rb, FALSE);
    EXPECT_STREQ(out, "612.00");
    EXPECT_EQ(rb, 42);
  }
  // Just inside the range is a number.
  CString out;
  FormatQuoteValue("X", 99, 0, &out, -2147483647.0, 6, 0, 1, nullptr, FALSE);
  EXPECT_STREQ(out, "-2147483647");
}

TEST_F(NumFormatTest, EmergingStockPrices) {
  // The skip set leaves the text but writes a read-back of 0.
  CString out = "prev";
  double rb = 5;
  // Field 51 is in the skip set for this type, field 22 used below is not.
  FormatQuoteValue("2330.TW", 12, 0, &out, 100, 51, 0, 1, &rb, FALSE);
  EXPECT_STREQ(out, "prev");
  EXPECT_EQ(rb, 0);
  // No market is attached yet, so this "--" for multiplier 0 comes without the symbol. With
  // multiplier 1 the same call needs the symbol and writes nothing.
  FormatQuoteValue("2330.TW", 12, 0, &out, 100, 22, 0, 0, &rb, FALSE);
  EXPECT_STREQ(out, "--");

  // Without the symbol in the cache the text and the read-back stay.
  out = "prev";
  rb = 5;
  FormatQuoteValue("2330.TW", 12, 0, &out, 100, 22, 0, 1, &rb, FALSE);
  EXPECT_STREQ(out, "prev");
  EXPECT_EQ(rb, 5);

  ASSERT_TRUE(AttachInstallMarket());
  // 61250 / 100 is 612.5, printed with the symbol's two decimals. The read-back is 0 even though a
  // text is written, so it can't be used as the price here.
  FormatQuoteValue("2330.TW", 12, 0, &out, 61250, 22, 0, 100, &rb, FALSE);
  EXPECT_STREQ(out, "612.50");  // value / multiplier in the symbol's format
  EXPECT_EQ(rb, 0);
  // Zero skips the symbol's decimals: "0", not "0.00".
  FormatQuoteValue("2330.TW", 12, 0, &out, 0, 22, 0, 100, &rb, FALSE);
  EXPECT_STREQ(out, "0");
  VeltAttachMarket(nullptr);

  // A null key is allowed and gives the no-value sentinel or an empty text.
  EXPECT_EQ(GetRefPrice(nullptr), kNoValue);
  EXPECT_EQ(FormatEmergingPrice(nullptr, 51, 1.0), "");
}

// These formatters round to more decimals than the plain ones: 12345 in field 163 is 1.2345 and
// prints "1.235", and 149999999 of type 15 is 1.49999999 and prints "1.5000". For type 3 the limit
// lies at a ref of 30000, with five decimals up to it and three above. The sentinel is caught even
// with a multiplier of 100, where the product is far outside the int range.
TEST_F(NumFormatTest, QuoteValuePrecise) {
  const QuoteCase cases[] = {
      {2, 0, 0, 6, 0, 1, FALSE, "0", 0},
      {2, 0, 12345, 40, 0, 1, FALSE, "1.23", 0},
      {2, 0, 12345, 163, 0, 1, FALSE, "1.235", 0},  // 163 is not cut to two decimals here
      {3, 0, 12345, 51, 30000, 1, FALSE, "1.23450", 0},
      {3, 0, 12345, 51, 30001, 1, FALSE, "1.235", 0},
      {15, 1, 149999999, 6, 0, 1, FALSE, "1.5000", 0},
      {15, 1, 149999999, 6, 1000000000, 1, FALSE, "1.500", 0},
      {15, 1, -1, 6, 0, 1, FALSE, "0.0", 0},
      {16, 1, 12.34, 6, 0, 1, FALSE, "12.3", 0},
      {17, 0, 0, 6, 0, 1, FALSE, "0", 0},
      {17, 0, 7, 6, 0, 1, FALSE, "7.0", 0},
      {31, 0, -3, 6, 0, 1, FALSE, "--", 0},
      {12, 0, 5, 6, 0, 1, FALSE, "5.0", 0},
      // A sentinel shows "--" where the type has the rule, also after the multiplier.
      {15, 1, -2147483648.0, 6, 0, 1, FALSE, "--", 0},
      {16, 2, -2147483648.0, 6, 0, 100, FALSE, "--", 0},
      {17, 0, -2147483648.0, 6, 0, 1, FALSE, "--", 0},
      {32, 0, -2147483648.0, 6, 0, 1, FALSE, "--", 0},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " sub " << c.sub << " value " << c.value);
    CString out, out2;
    FormatQuoteValuePrecise("X", c.type, c.sub, &out, c.value, c.field, c.ref, c.mul);
    FormatQuoteValuePrecise2("X", c.type, c.sub, &out2, c.value, c.field, c.ref, c.mul);
    EXPECT_STREQ(out, c.text);
    EXPECT_STREQ(out2, c.text);
  }
  // The second build has K and M only, for type 15 too.
  for (int type : {15, 16}) {
    CString a, b;
    FormatQuoteValuePrecise("X", type, 3, &a, 250000000, 6, 0, 10);
    // This differs from FormatQuoteValue2, which still prints "2.50B" for the same type 15 value.
    FormatQuoteValuePrecise2("X", type, 3, &b, 250000000, 6, 0, 10);
    EXPECT_STREQ(a, "2.50B");
    EXPECT_STREQ(b, "2500M");
  }
}

// Units start at 10000, and the number keeps about three digits: 15500 is "15.5K", 150000 is
// "150K", 1500000 is "1.50M". A sign doesn't change the choice of unit.
TEST_F(NumFormatTest, VolumeUnits) {
  const struct {
    double value;
    // Asks for two decimals on a number too small for a unit: 9999 becomes "9999.00".
    BOOL two;
    const char* ex;
    // This variant stops at M, so large values grow in digits instead: 1234567890 is rounded to
    // "1235M" where the other prints "1.23B".
    const char* km;
  } cases[] = {
      {15000, FALSE, "15K", "15K"},
      {15500, FALSE, "15.5K", "15.5K"},
      {-15500, FALSE, "-15.5K", "-15.5K"},
      {150000, FALSE, "150K", "150K"},
      {1500000, FALSE, "1.50M", "1.50M"},
      {-1000000, FALSE, "-1.00M", "-1.00M"},
      {150000000, FALSE, "150M", "150M"},
      {1234567890, FALSE, "1.23B", "1235M"},
      {2500000000, FALSE, "2.50B", "2500M"},
      {150000000000, FALSE, "150B", "150000M"},
      {1.5e12, FALSE, "1.50T", "1500000M"},
      {2e14, FALSE, "200T", "200000000M"},
      {9999, FALSE, "9999", "9999"},
      {9999, TRUE, "9999.00", "9999.00"},
      {0, FALSE, "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CString a, b;
    FormatVolumeUnitsEx(c.value, &a, c.two);
    FormatVolumeUnits(c.value, &b, c.two);
    EXPECT_STREQ(a, c.ex);
    EXPECT_STREQ(b, c.km);
  }
}

// The steps are 萬 at 10000 and 億 at 100000000, again with about three digits: 2.5e9 / 1e8 gives
// "25.0億" and 12345 / 1e4 gives "1.23萬". The trim flag matters for numbers without a unit: with it
// 1200.5 keeps its fraction, without it 1234.6 is rounded to "1235".
TEST_F(NumFormatTest, NumberWithRegionUnits) {
  const struct {
    double value;
    BOOL trim;
    const char* text;
  } cases[] = {
      {123456789, FALSE, "1.23億"}, {2.5e9, FALSE, "25.0億"}, {1.5e10, FALSE, "150億"},
      {5e6, FALSE, "500萬"},        {123456, FALSE, "12.3萬"}, {12345, FALSE, "1.23萬"},
      {-12345, TRUE, "-1.23萬"},    {1234, TRUE, "1234"},      {0.5, TRUE, "0.5"},
      {1200.5, TRUE, "1200.5"},     {3, TRUE, "3"},            {0, TRUE, "0"},
      {1234.6, FALSE, "1235"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CString out;
    FormatNumberEx(c.value, &out, c.trim);
    EXPECT_STREQ(out, c.text);
  }
}

// In the first table the divisor applies before the unit is chosen: 2e9 / 10000 is 200000, hence
// "200K". Numbers stay whole up to 99999, later than in the volume units above, and a zero or
// negative divisor leaves the value unscaled.
TEST_F(NumFormatTest, StockVolumeAndAxisNumbers) {
  const struct {
    double value, divisor;
    BOOL two;
    const char* text;
  } volumes[] = {
      {12345, 1, FALSE, "12345"},    {-99999, 1, FALSE, "-99999"}, {123456, 1, FALSE, "123K"},
      {-2500000, 1, FALSE, "-2.50M"}, {15000, 10000, TRUE, "1.5"},   {15000, 10000, FALSE, "2"},
      {2e9, 10000, FALSE, "200K"},   {7, 0, FALSE, "7"},             {7, -3, FALSE, "7"},
      {0, 1, TRUE, "0"},
  };
  for (const auto& c : volumes) {
    SCOPED_TRACE(c.value);
    CString out;
    FormatStockVolume(c.value, c.divisor, &out, c.two);
    EXPECT_STREQ(out, c.text);
  }
  CString kept = "kept";
  FormatStockVolume(-2147483648.0, 1, &kept, FALSE);
  EXPECT_STREQ(kept, "kept") << "the sentinel writes nothing";
  // NaN is treated like the sentinel: no text is written.
  FormatStockVolume(std::nan(""), 1, &kept, FALSE);
  EXPECT_STREQ(kept, "kept");

  // The axis unit depends on both the range and the step: 40000 with step 20000 is "4萬", but 25000
  // with step 5000 stays "25000" because the step is smaller than one 萬. Likewise 3e8 is "3億" with
  // step 1e8 and "30000萬" with step 5e7. The row from -90000 to 0 shows that the larger magnitude
  // may be the minimum.
  const struct {
    double value, step, max, min;
    int decimals;
    BOOL extra, noUnits;
    const char* text;
    int decimalsOut;
  } axis[] = {
      {40000, 20000, 90000, 0, 0, FALSE, FALSE, "4萬", 0},
      {25000, 5000, 90000, 0, 0, FALSE, FALSE, "25000", 0},
      {-40000, 20000, 0, -90000, 0, TRUE, FALSE, "-4.0萬", 1},
      {35000, 25000, 90000, 0, 2, FALSE, FALSE, "3.5萬", 1},
      {3e8, 1e8, 5e8, 0, 0, FALSE, FALSE, "3億", 0},
      {3e8, 5e7, 5e8, 0, 0, FALSE, FALSE, "30000萬", 0},
      {4000, 2000, 9000, 0, 0, FALSE, FALSE, "4000", 0},
      {40000, 20000, 90000, 0, 0, FALSE, TRUE, "40000", 0},
      {0.5, 0.5, 2, 0, 1, FALSE, FALSE, "0.5", 1},
      {0, 20000, 90000, 0, 3, FALSE, FALSE, "0", 3},
  };
  for (const auto& c : axis) {
    SCOPED_TRACE(c.text);
    CString out;
    double max = c.max, min = c.min;
    // The decimals go in and come back changed when a unit is used: 35000 enters with 2 and leaves
    // with 1 as "3.5萬". Zero leaves them as they were.
    int d = c.decimals;
    FormatStockAxisNumber(c.value, c.step, &out, &d, &max, &min, c.extra, c.noUnits);
    EXPECT_STREQ(out, c.text);
    EXPECT_EQ(d, c.decimalsOut);
  }
  // Without the range the value stays in its own units.
  CString out;
  FormatStockAxisNumber(40000, 20000, &out, nullptr, nullptr, nullptr, FALSE, FALSE);
  EXPECT_STREQ(out, "40000");
}

// From 1e10 up the mode picks the unit word: 3e10 is "3HM" in mode 2 and a bare "3" in mode 0, so
// without the word the text no longer tells the size. The builds differ only in the 5e9 row, where
// the second has no B.
TEST_F(NumFormatTest, AmountUnits) {
  const struct {
    double value;
    int mode;
    bool two;
    const char* text;
    const char* text2;
  } cases[] = {
      {5e9, 1, true, "5.00B", "5000M"},
      {5e10, 1, true, "5.00張", "5.00張"},
      {2e12, 1, false, "2兆", "2兆"},
      {3e10, 2, false, "3HM", "3HM"},
      {-4e12, 2, false, "-4MM", "-4MM"},
      {3e10, 0, false, "3", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    double v = c.value;
    CString a, b;
    FormatAmountUnits(&v, &a, c.mode, c.two);
    FormatAmountUnits2(&v, &b, c.mode, c.two);
    EXPECT_STREQ(a, c.text);
    EXPECT_STREQ(b, c.text2);
  }
}

TEST_F(NumFormatTest, ParseUnitTextReadsBack) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1.50M", 1.5e6}, {"2.50B", 2.5e9}, {"--", 0},       {"15.5K", 15500},
               {"-15.5K", -15500}, {"3T", 3e12},   {"123.45", 123.45}, {"", 0}};
  for (const auto& c : cases) {
    // Starting at -1 proves that "--" and the empty text really write a 0.
    double r = -1;
    ParseUnitText(c.text, &r);
    EXPECT_DOUBLE_EQ(r, c.value) << c.text;
  }
}

// Trimming doesn't look for a decimal point: "1200" becomes "12" and "100" becomes "1". It may
// therefore only be used on texts that have decimals, or the number changes. CountDecimals gives
// the digits left after trimming, so "12.500" counts 1.
TEST_F(NumFormatTest, TextHelpers) {
  const struct {
    const char* in;
    const char* trimmed;
    int decimals;
  } trims[] = {{"12.500", "12.5", 1}, {"0.0", "0", 0}, {"1200", "12", 0}, {"1.2500", "1.25", 2},
               {"100", "1", 0},       {"", "", 0},     {".50", ".5", 0}};
  for (const auto& t : trims) {
    CString s = t.in;
    TrimTrailingZeros(&s);
    EXPECT_STREQ(s, t.trimmed) << t.in;
    EXPECT_EQ(CountDecimals(t.in), t.decimals) << t.in;
  }
  const struct {
    const char* in;
    int d;
    const char* out;
  } cuts[] = {{"3.14159", 2, "3.14"}, {"3.1", 3, "3.100"}, {"12K", 1, "12K"}, {"1.5M", 0, "1.5M"},
              {"3.99", 0, "3"},       {"42", 2, "42"},     {".5", 2, ".5"},   {"-2.5", -1, "-2"}};
  for (const auto& c : cuts) {
    CString s = c.in;
    // Cuts without rounding, so "3.99" to 0 decimals is "3", and pads a short fraction: "3.1" to 3
    // is "3.100". Texts ending in a unit letter and whole numbers stay as they are, and a negative
    // count acts like 0.
    TruncateDecimals(&s, c.d);
    EXPECT_STREQ(s, c.out) << c.in;
  }
}

TEST_F(NumFormatTest, StepAndUnitLabels) {
  CString out;
  // Without a step: trimmed, or two decimals when any remain.
  FormatStepValue(1230000, 10000, nullptr, nullptr, &out, FALSE, FALSE);
  EXPECT_STREQ(out, "123");
  FormatStepValue(1234500, 10000, nullptr, nullptr, &out, FALSE, FALSE);
  EXPECT_STREQ(out, "123.45");
  // With a step the step's decimals decide, cut rather than rounded.
  double step = 500;
  // The step 500 / 10000 is 0.05, which needs two decimals. 123.4567 is cut to "123.45"; rounding
  // would give "123.46".
  FormatStepValue(1234567, 10000, &step, nullptr, &out, FALSE, FALSE);
  EXPECT_STREQ(out, "123.45");
  // The first flag adds one decimal to those of the step.
  FormatStepValue(1234567, 10000, &step, nullptr, &out, TRUE, FALSE);
  EXPECT_STREQ(out, "123.456");
  step = 10000;
  // A step of 10000 is one whole unit, so no decimals remain.
  FormatStepValue(1234567, 10000, &step, nullptr, &out, FALSE, FALSE);
  EXPECT_STREQ(out, "123");

  // Units follow the digits of the larger magnitude and the step.
  double a = 5000000, b = 0;
  // The larger magnitude, 5000000, and the step of a million allow M. The step is 1M and has no
  // fraction, so 3.4M is shown as "3M".
  FormatValueWithUnit(3400000, 1000000, &out, nullptr, &a, &b, FALSE, FALSE);
  EXPECT_STREQ(out, "3M");
  // The last flag turns the units off.
  FormatValueWithUnit(3400000, 1000000, &out, nullptr, &a, &b, FALSE, TRUE);
  EXPECT_STREQ(out, "3400000");
  a = 50000;
  int decimals = 1;
  // One decimal is passed in and the extra flag is set, which here gives two: 12.345 becomes
  // "12.35K".
  FormatValueWithUnit(12345, 1000, &out, &decimals, &a, &b, TRUE, FALSE);
  EXPECT_STREQ(out, "12.35K");
  FormatValueWithUnit(12345, 999, &out, nullptr, &a, &b, FALSE, FALSE);  // step below a thousand: no K
  EXPECT_STREQ(out, "12345");
  // Zero needs neither range nor decimals, so the pointers may be null.
  EXPECT_EQ(FormatValueWithUnit(0, 1000, &out, nullptr, nullptr, nullptr, TRUE, FALSE), 0);
  EXPECT_STREQ(out, "0");
}

TEST_F(NumFormatTest, ScaleValueOfAStock) {
  CString out = "prev";
  FormatScaleValue(nullptr, 1, 1, 1, &out);
  FormatRangeValue(nullptr, 1, nullptr, nullptr, nullptr, &out, FALSE, FALSE);
  EXPECT_STREQ(out, "prev");

  ASSERT_TRUE(AttachInstallMarket());
  {
    // The key lives in its own block so that it is destroyed before zephStockFini and before the
    // market is detached.
    CStockKey key;
    ASSERT_TRUE(key.Setup("TSE.TW"));  // type 2: the index scale
    ASSERT_EQ(key.GetSymbolType(), 2);
    FormatScaleValue(&key, 6125000, 10000, 1, &out);  // a step of one price unit
    EXPECT_STREQ(out, "612.50");
    // 612500 times 10 and 1000 times 10 give the value and step of the call above, hence the same
    // text.
    FormatScaleValue2(&key, 612500, 1000, 10, &out);  // the multiplier scales value and step
    EXPECT_STREQ(out, "612.50");
    double mag = 20000, step = 5000;
    // The step 5000 / 10000 is 0.5 and gives one decimal; the flag in the next call adds a second.
    // Only one end of the range is passed, the other may be null.
    FormatRangeValue(&key, 6125000, &mag, nullptr, &step, &out, FALSE, FALSE);
    EXPECT_STREQ(out, "612.5");
    FormatRangeValue(&key, 6125000, &mag, nullptr, &step, &out, TRUE, FALSE);
    EXPECT_STREQ(out, "612.50");
    EXPECT_EQ(FormatEmergingPrice(&key, 51, 1.0), "");  // not an emerging-market stock
  }
  zephStockFini();
  VeltAttachMarket(nullptr);
}

}  // namespace
