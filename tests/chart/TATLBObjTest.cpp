// The three-line-break lines: continuations, reversals past the last N
// lines, their start fields, status texts, and today's bars.
#include <gtest/gtest.h>

#include <climits>

#include "KChartModeData.h"
#include "RegionResources.h"
#include "TATLBObj.h"

namespace {

std::vector<ZephHistData> Closes(const std::vector<int>& closes, int firstDate = 20260101) {
  std::vector<ZephHistData> v;
  for (size_t i = 0; i < closes.size(); i++) {
    ZephHistData b{};
    b.date = firstDate + int(i);
    b.open = b.high = b.low = b.close = closes[i];
    b.volume = 100;
    v.push_back(b);
  }
  return v;
}

struct Box {
  double top, bottom;
  int kind;
};

std::vector<Box> Boxes(const CTATLBObj& obj) {
  std::vector<Box> v;
  for (int i = 0; i < obj.GetLineCount(); i++)
    v.push_back({obj.GetLine(i)->GetValue(0), obj.GetLine(i)->GetValue(1), int(obj.GetLine(i)->GetValue(2))});
  return v;
}

class TLBLines : public ::testing::Test {
 protected:
  void SetUp() override { obj.SetModeData(&data); }
  CKChartModeData data;
  CTATLBObj obj;
};

TEST_F(TLBLines, ContinuationsAndReversalsOfTheLastThree) {
  struct Case {
    std::vector<int> closes;
    std::vector<Box> want;
  } cases[] = {
      {{100, 110, 120, 130}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},
      {{100, 110, 120, 130, 105}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},
      {{100, 110, 120, 130, 105, 90}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}, {120, 90, 2}}},
      {{100, 110, 120, 130, 130}, {{110, 100, 1}, {120, 110, 1}, {130, 120, 1}}},  // on the top: nothing
      {{100, 100, 100}, {}},
      {{100, 90, 80, 95}, {{100, 90, 2}, {90, 80, 2}}},                // below the highest top of both
      {{100, 90, 80, 105}, {{100, 90, 2}, {90, 80, 2}, {105, 90, 1}}},
  };
  for (const Case& c : cases) {
    obj.SetHistBars(Closes(c.closes));
    EXPECT_EQ(obj.BuildLines(), int(c.want.size()));
    const auto got = Boxes(obj);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); i++) {
      EXPECT_EQ(got[i].top, c.want[i].top) << i;
      EXPECT_EQ(got[i].bottom, c.want[i].bottom) << i;
      EXPECT_EQ(got[i].kind, c.want[i].kind) << i;
    }
  }
}

TEST_F(TLBLines, StartFieldsAndMissingCloses) {
  auto bars = Closes({0, 100, 110, 120, 130, 90});
  bars[0].close = INT_MIN;  // the first line starts at the first bar with a close
  obj.SetHistBars(bars);
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(0)->nStartDate, 20260102);
  EXPECT_EQ(obj.GetLine(0)->nEndDate, 20260103);
  EXPECT_EQ(obj.GetLine(1)->nStartDate, 20260103) << "a continuation starts where the last line ended";
  EXPECT_EQ(obj.GetLine(3)->nStartDate, obj.GetLine(0)->nEndDate) << "a reversal: the line three back";
  EXPECT_EQ(obj.GetLine(3)->nEndDate, 20260106);
  EXPECT_EQ(obj.GetLine(9), nullptr);
  EXPECT_EQ(obj.GetLine(0)->GetValue(7), -2147483648.0);

  data.SetTLBParamAll(0);
  EXPECT_EQ(obj.BuildLines(), 0) << "no parameter, no lines";
  CTATLBObj none;
  none.SetHistBars(bars);
  EXPECT_EQ(none.BuildLines(), 0) << "no settings";
}

TEST_F(TLBLines, PricesBeyondTheOldTrackersStillReverse) {
  obj.SetHistBars(Closes({200000000, 210000000, 220000000, 230000000, 150000000}));
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(3)->GetValue(2), 2);
  obj.SetHistBars(Closes({-20000000, -30000000, -40000000, -50000000, -10000000}));
  ASSERT_EQ(obj.BuildLines(), 4);
  EXPECT_EQ(obj.GetLine(3)->GetValue(2), 1);
}

TEST_F(TLBLines, StatusTextsAndColours) {
  zephtest::RegionResourceScope region;
  obj.SetHistBars(Closes({100, 110, 120, 130, 90, 80, 140}));
  ASSERT_EQ(obj.BuildLines(), 6);
  EXPECT_STREQ(obj.GetLineStatusText(0), "翻紅") << "the first line by its kind";
  EXPECT_STREQ(obj.GetLineStatusText(1), "續漲");
  EXPECT_STREQ(obj.GetLineStatusText(3), "翻黑");
  EXPECT_STREQ(obj.GetLineStatusText(4), "續跌");
  EXPECT_STREQ(obj.GetLineStatusText(5), "翻紅");
  EXPECT_TRUE(obj.GetLineStatusText(6).IsEmpty());
  EXPECT_EQ(obj.GetLineColorId(0), 28);
  EXPECT_EQ(obj.GetLineColorId(3), 29);
  EXPECT_EQ(obj.GetLineColorId(-1), 21);
}

TEST_F(TLBLines, TodaysBarsRebuildTheTrailingLines) {
  obj.SetHistBars(Closes({100, 110, 120, 130}));
  ASSERT_EQ(obj.BuildLines(), 3);
  // Today's bar replaces the last day: its lines go and are built again.
  obj.SetInstantBars(Closes({90}, 20260104));
  EXPECT_EQ(obj.UpdateLinesByInstant(), 3);
  EXPECT_EQ(obj.GetLine(2)->GetValue(0), 110) << "the line of 01-04 is built again: a reversal to 90";
  EXPECT_EQ(obj.GetLine(2)->GetValue(1), 90);
  obj.SetInstantBars(Closes({140}, 20260105));
  EXPECT_EQ(obj.UpdateLinesByInstant(), 4) << "lines before today stay";
  EXPECT_EQ(obj.GetLine(3)->GetValue(0), 140);
  EXPECT_EQ(obj.GetLine(3)->GetValue(1), 110);
}

}  // namespace
