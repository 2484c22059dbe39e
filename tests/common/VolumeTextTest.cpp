// The chart's volume texts: the number and its unit word follow the same
// largest volume (times the volume unit), so a thousands word never stands
// beside a volume written in shares.
#include "QuoteCellFixture.h"
#include "VolumeText.h"

#include <limits>

namespace {

using quotecelltest::QuoteCellFixture;
using quotecelltest::TypedAttr;

class VolumeTextTest : public QuoteCellFixture {};

CString Res(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

TEST_F(VolumeTextTest, NumberAndUnitWordAgree) {
  ASSERT_FALSE(Res(41062).IsEmpty());
  const struct {
    int type, sub;
    double volume, largest, unit;
    const char* number;
    UINT word;
  } cases[] = {
      {1, 0, 1234, 5000, 1, "1234", 41059},     // stocks: lots, plain
      {2, 0, 15000, 20000, 1, "15", 41062},     // the largest calls for thousands
      {2, 0, 5000, 9999, 1, "5000", 41167},     // below ten thousand: shares
      {2, 0, 12, 12, 1000, "12", 41062},        // the unit scales both volumes
      {2, 0, 20000, 100, 1, "20", 41062},       // a volume above the largest decides
      {15, 1, 10000, 10000, 1, "10000", 41167}, // this type needs more than ten thousand
      {15, 2, 10001, 10001, 0, "10", 41062},    // a unit of 0 counts as 1
      {6, 0, 7, 7, 1, "7", 41061},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.sub << " " << c.volume << " of " << c.largest);
    TypedAttr attr(c.type, c.sub);
    CString number = "x", text = "x";
    FormatVolumeText(&attr, c.volume, c.largest, c.unit, &number);
    EXPECT_EQ(number, c.number);
    ScalePriceRange(&attr, c.volume, c.largest, c.unit, &text);
    EXPECT_EQ(text, CString(c.number) + Res(c.word));
  }
  CString text = "x";
  ScalePriceRange(nullptr, 42, 42, 1, &text);
  EXPECT_EQ(text, "42") << "no symbol: the plain number, no word";
}

TEST_F(VolumeTextTest, FormatDoubleBySize) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1500, "1500"}, {-3, "-3"}, {0, "0"}, {12.345, "12.35"}, {-2.5, "-2.50"},
               {0.25, "0.250000"}, {std::numeric_limits<double>::infinity(), "--"}};
  for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.value), c.text) << c.value;
}

}  // namespace
