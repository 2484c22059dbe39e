// The six moving-average periods a chart starts with at each frequency.
#include <gtest/gtest.h>

#include <vector>

#include "KChartModeData.h"

namespace {

std::vector<int> Periods(const CMainChartSetting& m) {
  std::vector<int> out;
  for (int i = 0; i < CMainChartSetting::kMACount; i++) out.push_back(m.GetMAPeriod(i));
  return out;
}

TEST(MAPeriodDefaults, EachFrequencyGetsItsPeriods) {
  using V = std::vector<int>;
  // Four of the lists serve more than one frequency: minute for 3 and 4, day for 8 and 11, week
  // for 9 and 12, month for 10, 13 and 16. A change to one of them moves each frequency that names
  // it.
  const V tick{8, 17, 34, 68, 135, 270}, minute{13, 27, 54, 81, 108, 135}, day{5, 10, 20, 60, 120, 240},
      week{4, 13, 26, 52, 104, 260}, month{3, 6, 12, 24, 60, 120};
  const struct {
    int freq;
    V periods;
  } cases[] = {{2, tick},  {3, minute}, {4, minute}, {5, {9, 18, 36, 54, 72, 108}}, {6, {9, 18, 27, 36, 54, 90}},
               {7, {4, 9, 13, 18, 27, 45}}, {8, day}, {11, day}, {9, week}, {12, week},
               {17, {9, 18, 32, 45, 63, 98}}, {10, month}, {13, month}, {16, month}};
  for (const auto& c : cases) {
    CMainChartSetting m;
    CKChartModeData::InitMainChartDefaults(c.freq, m);
    EXPECT_EQ(Periods(m), c.periods) << c.freq;
  }
}

TEST(MAPeriodDefaults, FrequenciesOutsideTheTableLeaveTheSettingAlone) {
  CMainChartSetting m;
  // The setting starts with 100 to 105, which as a whole equals no list of the table test, so
  // defaults written by mistake would show. One setting goes through the five calls.
  for (int i = 0; i < CMainChartSetting::kMACount; i++) m.SetMAPeriod(i, 100 + i);
  const std::vector<int> before = Periods(m);
  for (int freq : {-1, 0, 1, 18, 99}) {
    CKChartModeData::InitMainChartDefaults(freq, m);
    EXPECT_EQ(Periods(m), before) << freq;
  }
}

}  // namespace
