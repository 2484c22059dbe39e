// The channel, band, stop-and-reverse, Alligator and CDP overlays: worked
// cases, their edge cases, properties over a long seeded walk, titles and
// pixels, and the overlays the chart settings switch on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "BarArraySupport.h"
#include "AlligatorCDPOverlays.h"
#include "ChannelOverlays.h"
#include "IndicatorSeriesSupport.h"
#include "ColorScheme.h"
#include "KChartModeData.h"
#include "OffscreenDC.h"
#include "RegionLibrary.h"
#include "RegionResources.h"
#include "StopReverseOverlay.h"
#include "TAObj.h"

namespace {

// Runs the price overlays 3007 to 3011 over short hand-made bar lists and checks the numbers each
// leaves on each bar, then their titles, pixels and settings. The worked cases go through Calced,
// which yields a calculated indicator, and ExpectBar, which compares one bar's leading values with
// a list. S marks a value the indicator doesn't have, and a bar with date 0 counts as missing.
// Walk makes a long repeatable price series for the properties that must hold for the sets in
// kDefs. The drawing test shares one surface, so it has to be cleared before each overlay.
constexpr double S = kTANoValue;
using indtest::Bar;
using indtest::Calced;
using indtest::Closes;

// Compares only as many values as want holds, so a short list leaves the later outputs of the bar
// unchecked. An expected S must match exactly whatever the tolerance, since a missing value is not
// a number close to another; a tol of 0 asks the same of the rest.
void ExpectBar(const CTAIndicator& ind, int i, const std::vector<double>& want, double tol) {
  for (size_t k = 0; k < want.size(); k++) {
    SCOPED_TRACE(testing::Message() << "id " << ind.GetID() << " bar " << i << " value " << k);
    if (want[k] == S)
      EXPECT_EQ(ind.GetValue(i, int(k)), S);
    else
      EXPECT_NEAR(ind.GetValue(i, int(k)), want[k], tol);
  }
}

TEST(PriceOverlayFormulas, ChannelAndBandWorkedCases) {
  const auto bars = Closes({10, 12, 14});
  auto ch = Calced(3008, {3, 3, 3, 1}, bars);
  // The running sum sits behind the lines and is there before they are: 10 + 12 = 22 at bar 1,
  // where three bars are not yet available.
  ExpectBar(*ch, 1, {S, S, S, 22}, 0);
  ExpectBar(*ch, 2, {12.36, 12, 11.64, 36}, 1e-9);
  // The widths are hundredths of a standard deviation: 200 means 2. The squares about 12 are 4 + 0
  // + 4, so the band is 12 ± 2 * sqrt(8 / 3), about 15.27 and 8.73.
  auto bb = Calced(3009, {3, 200, 200, 1}, bars);
  ExpectBar(*bb, 2, {15.27, 12, 8.73}, 5e-3);

  // Two lines a side: +6 %, +3 %, the average, -3 %, -6 %; colours by offset.
  auto ch2 = Calced(3008, {3, 3, 3, 2}, bars);
  ExpectBar(*ch2, 2, {12.72, 12.36, 12, 11.64, 11.28, 36}, 1e-9);
  // The sum at index 5 is stored but not shown, so the count covers the five lines alone.
  EXPECT_EQ(ch2->GetShownOutputCount(), 5);
  const int colours[] = {229, 230, 228, 230, 229};
  for (int k = 0; k < 5; k++) EXPECT_EQ(ch2->GetLineColor(k), colours[k]) << k;
  // No lines a side: the average alone, then the sum.
  auto ch0 = Calced(3008, {3, 3, 3, 0}, bars);
  EXPECT_EQ(ch0->GetShownOutputCount(), 1);
  ExpectBar(*ch0, 2, {12, 36}, 1e-9);

  // An undated bar adds nothing to the window and lowers the squares, not the divisor n.
  auto gap = Closes({10, 12, 14, 16});
  gap[1].date = 0;
  auto bg = Calced(3009, {3, 100, 100, 1}, gap);
  ExpectBar(*bg, 1, {S, S, S, S}, 0);
  // Bar 1 is left out but the divisor stays 3: (10 + 14) / 3 = 8, and the squares 4 + 36 = 40 are
  // divided by 3 as well.
  ExpectBar(*bg, 2, {8 + std::sqrt(40 / 3.0), 8, 8 - std::sqrt(40 / 3.0), 24}, 1e-9);
  ExpectBar(*bg, 3, {10 + std::sqrt(52 / 3.0), 10, 10 - std::sqrt(52 / 3.0), 30}, 1e-9);
  EXPECT_FALSE(CreateTAIndicator(3008, {0, 3, 3, 1})->Calc(indtest::Arr(bars), 3)) << "a period of 0";
  // A period longer than the data is no failure: the lines simply keep the sentinel on each bar.
  auto few = Calced(3009, {20, 200, 200, 1}, bars);
  for (int i = 0; i < 3; i++) ExpectBar(*few, i, {S, S, S}, 0);
}

TEST(PriceOverlayFormulas, StopAndReverse) {
  // Rising highs from the start: AF 20, 40 ... 200, then it stays.
  std::vector<ZephHistData> up;
  for (int i = 0; i < 14; i++) up.push_back(Bar(20260101 + i, 1000 + 10 * i, 1010 + 10 * i, 1000 + 10 * i, 1005 + 10 * i));
  // With {2, 2, 2} the factor is held in thousandths: start 20, step 20, ceiling 200. The five
  // values are the level, the base for the next level, the factor, the extreme price and the
  // direction, 1 or -1.
  auto sar = Calced(3010, {2, 2, 2}, up);
  ExpectBar(*sar, 0, {1000, 1000, 20, 1010, 1}, 0);
  for (int i = 1; i < 14; i++) EXPECT_EQ(sar->GetValue(i, 2), std::min(20 + 20 * i, 200)) << i;
  // A level is built from the bar before it: bar 0's extreme 1010, base 1000 and factor 20 give
  // 1000.2, although bar 1 already shows a factor of 40.
  EXPECT_NEAR(sar->GetValue(1, 0), (1010 - 1000) * 0.02 + 1000, 1e-9);
  // (2, 7, 2): 20, 90, 160, 230 past the ceiling for one bar, then 200.
  auto sar2 = Calced(3010, {2, 7, 2}, up);
  // The ceiling is tested before the step is added: 160 is below 200, so 70 more is taken and 230
  // stands for one bar before it is cut back.
  const double af[] = {20, 90, 160, 230, 200, 200};
  for (int i = 0; i < 6; i++) EXPECT_EQ(sar2->GetValue(i, 2), af[i]) << i;

  // A low touching the level reverses a rising trend: the level crossed,
  // the old extreme as the base the next bar starts from.
  const std::vector<ZephHistData> rise = {Bar(1, 1000, 1100, 1000, 1050), Bar(2, 1100, 1200, 1002, 1100),
                                          Bar(3, 1080, 1100, 1050, 1060)};
  auto r = Calced(3010, {2, 2, 2}, rise);
  ExpectBar(*r, 0, {1000, 1000, 20, 1100, 1}, 0);
  // The level is (1100 - 1000) * 0.02 + 1000 = 1002, exactly the bar's low. On the turn the factor
  // restarts at 20, the bar's high 1200 becomes the base and its low 1002 the new extreme.
  ExpectBar(*r, 1, {1002, 1200, 20, 1002, -1}, 1e-9);
  // The level is 1196.04. The low of 1050 makes no new extreme below 1002, so the factor stays at
  // 20.
  ExpectBar(*r, 2, {(1002 - 1200) * 0.02 + 1200, (1002 - 1200) * 0.02 + 1200, 20, 1002, -1}, 1e-9);
  // Falling: a high below the level keeps the trend, a high at it reverses.
  auto d = Calced(3010, {2, 2, 2}, {Bar(1, 200, 200, 150, 160), Bar(2, 150, 190, 100, 120)});
  ExpectBar(*d, 0, {200, 200, 20, 150, -1}, 0);
  // (150 - 200) * 0.02 + 200 = 199 is above the high of 190, so the fall goes on; the new low of
  // 100 raises the factor to 40.
  ExpectBar(*d, 1, {199, 199, 40, 100, -1}, 1e-9);
  auto e = Calced(3010, {2, 2, 2}, {Bar(1, 200, 200, 150, 160), Bar(2, 150, 199, 100, 120)});
  ExpectBar(*e, 1, {199, 100, 20, 199, 1}, 1e-9);

  // An undated bar between: the state continues from the bar before it.
  auto gap = up;
  gap[5].date = 0;
  auto g = Calced(3010, {2, 2, 2}, gap);
  ExpectBar(*g, 5, {S, S, S, S, S}, 0);
  // Bar 4 has 100 and bar 6 has 120: the missing bar neither resets the factor nor uses up a step.
  EXPECT_EQ(g->GetValue(6, 2), 20 + 20 * 5) << "AF one step on from bar 4's";
  EXPECT_EQ(Calced(3010, {2, 2, 2}, Closes({10}))->GetValue(0, 0), S) << "a single bar has no stop";
}

TEST(PriceOverlayFormulas, AlligatorAndCDP) {
  std::vector<ZephHistData> bars;
  for (int i = 0; i < 30; i++) bars.push_back(Bar(20260101 + i, 100, 110 + i, 90 + i, 100 + i));
  auto al = Calced(3007, {}, bars);
  EXPECT_EQ(al->GetParams(), (std::vector<int>{21, 13, 8})) << "the constructor names the fixed lengths";
  // Each line begins at its fixed length less one: 21, 13 and 8 give bars 20, 12 and 7.
  const int firsts[] = {20, 12, 7};
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(al->GetValue(firsts[k] - 1, k), S) << k;
    EXPECT_NE(al->GetValue(firsts[k], k), S) << k;
  }
  // Line 2 (A 5, B 3): the median of bar 0 at bar 3, then smoothed by 1/5.
  double d = 100;
  // The medians are 100 + i and arrive three bars late, so bars 4 to 7 take in 101 to 104: 100.2,
  // 100.56, 101.048, 101.6384.
  for (int i = 4; i <= 7; i++) d += (100 + (i - 3) - d) / 5;
  EXPECT_NEAR(al->GetValue(7, 2), d, 1e-9);
  auto flat = Calced(3007, {}, Closes(std::vector<int>(40, 500)));
  for (int k = 0; k < 3; k++) EXPECT_DOUBLE_EQ(flat->GetValue(39, k), 500);

  std::vector<ZephHistData> cdp = {Bar(1, 100, 110, 90, 100), Bar(2, 100, 105, 95, 100), Bar(0, 1, 1, 1, 1),
                                   Bar(4, 100, 105, 95, 100)};
  auto c = Calced(3011, {0, 0, 0}, cdp);
  ExpectBar(*c, 0, {S, S, S, S, S}, 0);
  // The levels come from the bar before: (110 + 90 + 2 * 100) / 4 = 100 in the middle, the range
  // of 20 added and taken off for 120 and 80, and 2 * 100 less the low or the high for 110 and 90.
  ExpectBar(*c, 1, {120, 110, 100, 90, 80}, 0);
  // Bar 2 is undated, so bar 3 has no levels; the calculation doesn't look further back to bar 1.
  ExpectBar(*c, 3, {S, S, S, S, S}, 0);
  EXPECT_EQ(c->GetShownOutputCount(), 5);
}

// The same seed gives the same bars on each run. The order of the draws is part of that: moving
// one, or putting the index tests before rng() % 97, would change the bars that follow.
std::vector<ZephHistData> Walk(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<ZephHistData> v;
  int price = 50000;
  for (int i = 0; i < n; i++) {
    if (rng() % 10 != 0) price = std::max(100, price + int(rng() % 401) - 200);
    const int spread = int(rng() % 300);
    ZephHistData b = Bar(20000101 + i, price, price + spread, price - spread / 2, price + spread / 3);
    if (rng() % 97 == 0 || i < 2 || i >= n - 3) b.date = 0;  // gaps, an undated head and tail
    v.push_back(b);
  }
  return v;
}

struct Def {
  int id;
  std::vector<int> params;
};
// The second and fourth sets use unequal middle parameters and more lines a side, so the
// properties also cover shapes the worked cases don't.
const Def kDefs[] = {{3008, {10, 3, 3, 1}}, {3008, {10, 3, 5, 3}}, {3009, {20, 200, 200, 1}},
                     {3009, {20, 100, 250, 2}}, {3010, {2, 2, 2}}, {3007, {}}, {3011, {}}};

TEST(PriceOverlayProperties, NoNaNConstantsAndInstantEqualsFull) {
  const auto bars = Walk(10000, 3);
  for (const Def& d : kDefs) {
    auto ind = Calced(d.id, d.params, bars);
    // Goes through all stored values, not only the shown ones, and takes the sentinel as finite
    // too.
    for (int i = 0; i < ind->GetOutputBarCount(); i++)
      for (int k = 0; k < CTAOutputBar::kValues; k++) ASSERT_TRUE(std::isfinite(ind->GetValue(i, k))) << d.id;
  }
  // Flat prices: every line of the channel and the band meets the middle
  // less its step; the band's width is 0.
  const auto flat = Closes(std::vector<int>(100, 1000));
  auto bb = Calced(3009, {20, 200, 200, 1}, flat);
  ExpectBar(*bb, 99, {1000, 1000, 1000}, 1e-9);
  auto ch = Calced(3008, {10, 3, 3, 1}, flat);
  ExpectBar(*ch, 99, {1030, 1000, 970}, 1e-9);

  // A tick on the newest bar, and one or two new bars: bitwise the full pass.
  auto dated = bars;
  // Walk leaves its last three bars undated. They are dated here so that the newest bars, where
  // the tick falls, carry values to compare; one gap in the middle is then put back.
  for (auto& b : dated) b.date = b.date ? b.date : 20000101;
  dated[5000].date = 0;
  for (const Def& d : kDefs) indtest::ExpectTickEqualsFull(d.id, d.params, dated, 5);
}

TEST(PriceOverlayTitles, OutputNames) {
  // Stays alive until the test ends, so the names are read while the region's resources are in
  // place.
  zephtest::RegionResourceScope region;
  auto ch = CreateTAIndicator(3008);
  ASSERT_TRUE(ch);
  EXPECT_EQ(ch->GetParams(), (std::vector<int>{10, 3, 3, 1})) << "the settings' defaults";
  EXPECT_STREQ(ch->GetOutputName(0), "上_3%");
  EXPECT_STREQ(ch->GetOutputName(1), "MA10");
  EXPECT_STREQ(ch->GetOutputName(2), "下_3%");
  auto bb = CreateTAIndicator(3009);
  EXPECT_STREQ(bb->GetOutputName(0), "上2.00");
  EXPECT_STREQ(bb->GetOutputName(1), "布林MA20");
  EXPECT_STREQ(CreateTAIndicator(3010)->GetOutputName(0), "SAR(0.020, 0.020, 0.200)");
  EXPECT_STREQ(CreateTAIndicator(3011)->GetOutputName(2), "CDP");
  EXPECT_STREQ(CreateTAIndicator(3007)->GetOutputName(0), "顎線");
  for (int id = 3007; id <= 3011; id++) EXPECT_TRUE(CreateTAIndicator(id)->IsOverlay()) << id;
}

int CountColour(CDC* pDC, int w, int h, COLORREF c) {
  int n = 0;
  for (int x = 0; x < w; x++)
    for (int y = 0; y < h; y++) n += pDC->GetPixel(x, y) == c;
  return n;
}

TEST(PriceOverlayPixels, LinesInSharedColoursMarksAndPivots) {
  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
  // obj is given the address of scheme, so scheme is declared first and destroyed after it.
  CColorScheme scheme;
  scheme.LoadStyle(0);
  CTAObj obj;
  obj.SetColorScheme(&scheme);
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(300, 150, TRUE);
  ASSERT_NE(pDC, nullptr);
  const CRect rc(0, 0, 300, 150);
  std::vector<ZephHistData> bars;
  for (int i = 0; i < 40; i++) bars.push_back(Bar(20260101 + i, 1000, 1030 + (i % 5) * 7, 960 - (i % 3) * 5, 1000 + (i % 7) * 4));

  // Clears to black, as pixels left by an earlier overlay would be counted with the next one.
  pDC->FillSolidRect(0, 0, 300, 150, 0);
  auto ch = Calced(3008, {5, 3, 3, 2}, bars);
  ch->Draw(pDC, &obj, rc, 0, 39, 1100, 900, 5);
  EXPECT_GT(CountColour(pDC, 300, 150, obj.GetColor(228)), 100) << "the middle";
  EXPECT_GT(CountColour(pDC, 300, 150, obj.GetColor(229)), 200) << "both outer lines";
  EXPECT_GT(CountColour(pDC, 300, 150, obj.GetColor(230)), 200) << "both inner lines";
  EXPECT_EQ(CountColour(pDC, 300, 150, obj.GetColor(231)), 0) << "no third offset colour";

  pDC->FillSolidRect(0, 0, 300, 150, 0);
  auto sar = Calced(3010, {2, 2, 2}, bars);
  sar->Draw(pDC, &obj, rc, 0, 39, 1100, 900, 5);
  const int marks = CountColour(pDC, 300, 150, obj.GetColor(250));
  // The lower bound is loose, since marks may overlap or be missing on some bars; the upper one is
  // five pixels for each of the 40 bars.
  EXPECT_GT(marks, 30 * 3);
  EXPECT_LE(marks, 40 * 5) << "plus marks of width 1, five pixels each";

  pDC->FillSolidRect(0, 0, 300, 150, 0);
  auto cdp = Calced(3011, {}, bars);
  // The scale is wider than before because these levels reach past the bars: bar 14 (high 1058,
  // low 950, close 1000) gives 1002 ± 108, which is 1110 and 894.
  cdp->Draw(pDC, &obj, rc, 0, 39, 1200, 800, 5);
  for (int k = 0; k < 5; k++) EXPECT_GT(CountColour(pDC, 300, 150, obj.GetColor(251 + k)), 100) << k;
}

TEST(PriceOverlaySettings, TheSheetsSwitchesAddTheOverlays) {
  CKChartModeData data;
  const int freq = 8;
  CMainChartSetting* pMain = data.GetMainChartSetting(freq);
  ASSERT_NE(pMain, nullptr);
  pMain->SetMAChannelShown(TRUE);
  // Differs from the default of 10, so the check at the end can tell a setting that was passed on
  // from a default.
  pMain->SetMAChannelParam(0, 7);
  pMain->SetBBandShown(TRUE);
  pMain->SetSARShown(TRUE);
  pMain->SetAlligatorShown(TRUE);
  pMain->SetCDPShown(TRUE);
  CTAObj obj;
  // Reads the switches set above, so it has to follow them.
  obj.CreateIndicators(nullptr, &data, freq);
  std::vector<int> ids;
  for (int i = 0; i < obj.GetMainIndicatorCount(); i++) ids.push_back(obj.GetMainIndicator(i)->GetID());
  // Looks for each id anywhere in the list, so neither the order nor further indicators matter.
  for (int id : {3007, 3008, 3009, 3010, 3011})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  for (int i = 0; i < obj.GetMainIndicatorCount(); i++)
    if (obj.GetMainIndicator(i)->GetID() == 3008) {
      EXPECT_EQ(obj.GetMainIndicator(i)->GetParam(0), 7);
    }
}

}  // namespace
