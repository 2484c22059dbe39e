// Breakout-state bars (1020) and the three-line-break indicator (1031): the
// states and lines on worked closes, their texts, and the empty chart's
// "N/A" on a dotted zero line.
#include <gtest/gtest.h>

#include <vector>

#include "BarArraySupport.h"
#include "KChartPaneFixture.h"
#include "OffscreenDC.h"
#include "RecordIndicator.h"
#include "TAObj.h"
#include "ThreeLineBreakIndicator.h"

namespace {

std::vector<ZephHistData> Bars(const std::vector<int>& closes, const std::vector<int>& highs = {},
                               const std::vector<int>& lows = {}) {
  std::vector<ZephHistData> out(closes.size());
  for (size_t i = 0; i < closes.size(); i++) {
    out[i] = ZephHistData{};
    out[i].date = 20260105 + int(i);
    out[i].open = out[i].close = closes[i];
    out[i].high = i < highs.size() ? highs[i] : closes[i];
    out[i].low = i < lows.size() ? lows[i] : closes[i];
    out[i].volume = 1;
  }
  return out;
}

std::vector<std::vector<double>> Rows(CTAIndicator& ind) {
  std::vector<std::vector<double>> rows;
  for (int i = 0; i < ind.GetOutputBarCount(); i++) rows.push_back({ind.GetValue(i, 0), ind.GetValue(i, 1), ind.GetValue(i, 2)});
  return rows;
}

TEST(ThreeLineBreakIndicator, LinesOfTheWorkedCloses) {
  auto bars = Bars({10, 10, 12, 11, 13, 9});
  CTAIndicator1031 tlb({3, 2, 2});
  ASSERT_TRUE(tlb.Calc(indtest::Arr(bars), int(bars.size())));
  const std::vector<std::vector<double>> want = {{10, 10, 3}, {10, 10, 3}, {12, 10, 1}, {12, 12, 3}, {13, 12, 1}, {12, 9, 2}};
  EXPECT_EQ(Rows(tlb), want);
  EXPECT_TRUE(tlb.HasLineInRange(0, 5));
  EXPECT_FALSE(tlb.HasLineInRange(0, 1));
  EXPECT_EQ(tlb.GetMaxPeriod(), 420);
  // n = 1: a fall below the start of the last rising line reverses.
  auto one = Bars({10, 12, 11, 9});
  CTAIndicator1031 tlb1({1, 2, 2});
  ASSERT_TRUE(tlb1.Calc(indtest::Arr(one), 4));
  EXPECT_EQ(Rows(tlb1).back(), (std::vector<double>{10, 9, 2}));
  // No length, no price: the calculation fails.
  CTAIndicator1031 none({0, 2, 2});
  EXPECT_FALSE(none.Calc(indtest::Arr(bars), 6));
}

TEST(BreakoutIndicator, StatesOfTheChannel) {
  // n = 3: the first three bars have none; a close at the highest high turns up,
  // at the lowest low down, and between them the state stays.
  auto bars = Bars({10, 11, 12, 12, 11, 9, 10}, {10, 11, 12, 12, 12, 11, 10}, {10, 10, 11, 11, 11, 9, 10});
  CTAIndicator1020 b({3, 2, 2});
  ASSERT_TRUE(b.Calc(indtest::Arr(bars), int(bars.size())));
  const std::vector<double> states = {3, 3, 3, 1, 1, 2, 2};
  for (size_t i = 0; i < states.size(); i++) EXPECT_EQ(b.GetValue(int(i), 2), states[i]) << i;
  EXPECT_EQ(b.GetValue(3, 0), 12);  // from the close before
  EXPECT_EQ(b.GetBarColor(0), 259);
  EXPECT_EQ(b.GetBarColor(3), 28);
  EXPECT_EQ(b.GetBarColor(5), 29);
  EXPECT_EQ(b.GetBarColor(-1), 21);
  // Prices beyond the old trackers' starts (1e8) still count.
  auto big = Bars({200000000, 200000001, 200000002, 199000000}, {}, {});
  CTAIndicator1020 c({3, 2, 2});
  ASSERT_TRUE(c.Calc(indtest::Arr(big), 4));
  EXPECT_EQ(c.GetValue(3, 2), 2);
}

class BreakoutTextsTest : public kcharttest::KChartPaneFixture {};

TEST_F(BreakoutTextsTest, StateTextsAndTheEmptyChart) {
  auto T = [](int id) { return CTARecordIndicator::LoadText(id); };
  ASSERT_FALSE(T(41192).IsEmpty());
  auto bars = Bars({10, 11, 12, 12, 11, 9, 10}, {10, 11, 12, 12, 12, 11, 10}, {10, 10, 11, 11, 11, 9, 10});
  CTAIndicator1020 b({3, 2, 2});
  ASSERT_TRUE(b.Calc(indtest::Arr(bars), 7));
  EXPECT_EQ(b.GetStateText(2), T(41169));
  EXPECT_EQ(b.GetStateText(3), T(41192));  // 3 then 1
  EXPECT_EQ(b.GetStateText(4), T(41190));  // 1 then 1
  EXPECT_EQ(b.GetStateText(5), T(41193));  // 1 then 2
  EXPECT_EQ(b.GetStateText(6), T(41191));  // 2 then 2
  auto closes = Bars({10, 10, 12, 11, 13, 9});
  CTAIndicator1031 tlb({3, 2, 2});
  ASSERT_TRUE(tlb.Calc(indtest::Arr(closes), 6));
  EXPECT_EQ(tlb.GetStateText(2), T(41192));  // the first rising line
  EXPECT_EQ(tlb.GetStateText(3), T(41169));
  EXPECT_EQ(tlb.GetStateText(4), T(41190));
  EXPECT_EQ(tlb.GetStateText(5), T(41193));

  // A chart without a line shows "N/A" and a dotted zero line of colours 73 and 20.
  CTAObj obj;
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(300, 100, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(0, 0, 300, 100, RGB(1, 2, 3));
  const CRect plot(0, 0, 260, 100);
  CTAIndicator1031::DrawBaseLine(pDC, &obj, plot);
  int fore = 0, back = 0;
  for (int x = 0; x < 260; x++) {
    const COLORREF c = pDC->GetPixel(x, 50);
    fore += c == obj.GetColor(73);
    back += c == obj.GetColor(20);
  }
  EXPECT_EQ(fore, 130);
  EXPECT_EQ(back, 130);
  int text = 0;
  for (int y = 0; y < 100; y++)
    for (int x = 262; x < 300; x++) text += pDC->GetPixel(x, y) == obj.GetColor(21);
  EXPECT_GT(text, 5) << "N/A";
}

}  // namespace
