// The volume lines: on-balance volume and Williams A/D anchored to read 0 at
// their anchor bar, the year-anchored accumulation lines and volume
// indices, the per-bar volume measures and the volume oscillators, on small
// worked bars and their edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "BarArraySupport.h"
#include "AccumulationLines.h"
#include "CumulativeVolumeLines.h"
#include "TAIndicator.h"
#include "VolumeMeasures.h"
#include "VolumeOscillators.h"

namespace {

constexpr double S = kTANoValue;

struct B {
  int date, high, low, close;
  double volume;
  int open = 0;
};

std::vector<ZephHistData> Bars(const std::vector<B>& in) {
  std::vector<ZephHistData> out(in.size());
  for (size_t i = 0; i < in.size(); i++) {
    out[i] = ZephHistData{};
    out[i].date = in[i].date;
    out[i].high = in[i].high, out[i].low = in[i].low, out[i].close = in[i].close;
    out[i].open = in[i].open ? in[i].open : in[i].close;
    out[i].volume = in[i].volume;
  }
  return out;
}

// Bars dated from 2 January of a year, every close also the high and low.
std::vector<ZephHistData> Closes(const std::vector<int>& closes, const std::vector<double>& volumes) {
  std::vector<B> b;
  for (size_t i = 0; i < closes.size(); i++)
    b.push_back({20260102 + int(i), closes[i], closes[i], closes[i], i < volumes.size() ? volumes[i] : 0});
  return Bars(b);
}

std::vector<double> Line(int id, const std::vector<ZephHistData>& bars, std::vector<int> params = {},
                         int nStart = -1, int k = 0) {
  auto p = CreateTAIndicator(id, params);
  EXPECT_NE(p, nullptr) << id;
  if (!p) return {};
  p->Calc(indtest::Arr(bars, nStart), int(bars.size()));
  std::vector<double> v;
  for (int i = 0; i < p->GetOutputBarCount(); i++) v.push_back(p->GetValue(i, k));
  return v;
}

void ExpectLine(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); i++) {
    if (want[i] == S) EXPECT_EQ(got[i], S) << "bar " << i;
    else EXPECT_NEAR(got[i], want[i], 1e-9) << "bar " << i;
  }
}

TEST(VolumeLines, AnchoredTotals) {
  const auto bars = Closes({10, 11, 11, 9}, {5, 6, 7, 8});
  // The last shown bar 3 of 4 (a multiple of 300 only at 0): anchor 0.
  ExpectLine(Line(2002, bars, {}, 3), {0, 6, 6, -2});
  EXPECT_EQ(FindAnchorBar(4, 302, 300), 1);
  // The anchor at bar 2 (a modulus of 2 with bar 3 the last shown).
  CTAOutputSeries out(4);
  for (auto& r : out) std::fill(std::begin(r.v), std::end(r.v), S);
  ASSERT_TRUE(TAFormulaOBV(indtest::Arr(bars), 4, out, 2, 3));
  std::vector<double> got;
  for (const auto& r : out) got.push_back(r.v[0]);
  ExpectLine(got, {0, 0, 0, -8});
  EXPECT_EQ(FindAnchorBar(1000, 999, 300), 900);
  EXPECT_EQ(FindAnchorBar(1000, 999, 420), 840);
  EXPECT_EQ(FindAnchorBar(1000, 500, 300), 799);
  EXPECT_EQ(FindAnchorBar(1000, 500, 420), 919);
  EXPECT_EQ(FindAnchorBar(1000, 600, 300), 999);  // the line ends at 0
  // Williams A/D: a rise from the true low, a fall to the true high; the
  // line in prices (two decimals), the total beside it in scaled units.
  const auto wad = Bars({{20260102, 10, 9, 10, 1}, {20260105, 12, 10, 11, 1}, {20260106, 11, 8, 9, 1}});
  ExpectLine(Line(1018, wad, {}, 2), {0, 0.01, -0.01});
  ExpectLine(Line(1018, wad, {}, 2, 1), {0, 1, -1});
  EXPECT_EQ(CreateTAIndicator(1018, {2, 2, 2})->GetParam(0), 420);
  EXPECT_EQ(CreateTAIndicator(2002, {2, 2, 2})->GetParam(0), 300);
  // 2002 with one bar: 0.
  ExpectLine(Line(2002, Closes({10}, {5})), {0});
}

TEST(VolumeLines, YearAnchoredWalks) {
  // Bars from December 2025 into 2026: bar 0's year is 2025, so the walk starts at bar 0.
  auto bars = Bars({{20251230, 12, 8, 10, 100}, {20251231, 12, 8, 12, 100}, {0, 0, 0, 0, 0}, {20260102, 14, 10, 13, 50}});
  // 2009: close x volume first, then close changes x volume; an undated bar is stepped over.
  ExpectLine(Line(2009, bars), {1000, 1000 + 2 * 100, S, 1200 + (13 - 0) * 50});
  // 2004: the close's place in the range times the volume, summed.
  ExpectLine(Line(2004, bars), {0, 100, S, 100 + 50 * (2 * 13 - 10 - 14) / 4.0});
  // 2012 / 2013 start at 1; 2014 at 0.
  auto idx = Closes({100, 110, 121, 121}, {10, 5, 8, 8});
  ExpectLine(Line(2012, idx), {1, 1.1, 1.1, 1.1});
  ExpectLine(Line(2013, idx), {1, 1, 1.1, 1.1});
  ExpectLine(Line(2014, idx), {0, 0.5, 0.5 + 8 * 0.1, 0.5 + 0.8});
  // Look-back bars before the base bar reach into the year before: the lines
  // start at the base bar's year.
  auto span = Bars({{20191230, 12, 8, 10, 100}, {20200102, 12, 8, 12, 100}, {20200103, 14, 10, 13, 50}});
  CTABarArray based = indtest::Arr(span);
  based.SetBasePos(2);
  EXPECT_EQ(FindYearStartBar(based, 3), 1);
  auto walk = CreateTAIndicator(2009);
  ASSERT_TRUE(walk->Calc(based, 3));
  EXPECT_EQ(walk->GetValue(0, 0), S);
  EXPECT_EQ(walk->GetValue(1, 0), 1200);
  based.SetBasePos(0);
  EXPECT_EQ(FindYearStartBar(based, 3), 0);
  based.SetBasePos(3);
  EXPECT_EQ(FindYearStartBar(based, 3), 0) << "a base past the bars";
  // An undated first bar starts the walk at the first dated one.
  auto late = Bars({{0, 0, 0, 0, 0}, {20260105, 11, 9, 10, 10}, {20260106, 12, 10, 12, 10}});
  ExpectLine(Line(1028, late), {S, 0, 2});
  ExpectLine(Line(2015, Bars({{20260102, 12, 10, 11, 10, 10}, {20260105, 10, 10, 10, 10}})), {5, 5});
}

// The lines in prices read as prices: the title neither divides them again
// nor drops the symbol's decimals.
TEST(VolumeLines, PriceLinesShowTheirValueAsItStands) {
  std::vector<int> c;
  for (int i = 0; i < 10; i++) c.push_back(16500 + 50 * i);
  for (int id : {1009, 1018}) {
    SCOPED_TRACE(id);
    auto p = CreateTAIndicator(id, {5, 10, 2});
    ASSERT_TRUE(p->Calc(indtest::Arr(Closes(c, std::vector<double>(10, 1))), 10));
    const double v = p->GetValue(9, 0);
    CString want;
    want.Format("%.2f", v);
    EXPECT_EQ(p->FormatValue(nullptr, v), want);
    EXPECT_EQ(p->GetAxisUnit(v), 1.0);
  }
  // The decimals the bars carry decide the unit.
  auto bars = indtest::Arr(Closes(c, std::vector<double>(10, 1)));
  bars.SetDecimals(1);
  auto p = CreateTAIndicator(1009, {5, 10, 2});
  ASSERT_TRUE(p->Calc(bars, 10));
  EXPECT_NEAR(p->GetValue(9, 0), 125 / 10.0, 1e-9);
}

TEST(VolumeLines, PerBarMeasures) {
  // 1009 (5, 10): 9 bars give nothing, the tenth the difference of the means.
  std::vector<int> c;
  for (int i = 0; i < 10; i++) c.push_back(100 + i);
  auto bars = Closes(c, std::vector<double>(10, 1));
  std::vector<double> nine = Line(1009, std::vector<ZephHistData>(bars.begin(), bars.end() - 1), {5, 10, 2});
  for (double v : nine) EXPECT_EQ(v, S);
  std::vector<double> ten = Line(1009, bars, {5, 10, 2});
  EXPECT_EQ(ten[8], S);
  EXPECT_NEAR(ten[9], (107 - 104.5) / 100, 1e-12) << "in prices of two decimals";
  for (double v : Line(1009, bars, {0, 10, 2})) EXPECT_EQ(v, S);  // without the first average
  // 2005: 1000 without falls or flat bars; 100 for equal rising and falling volume.
  ExpectLine(Line(2005, Closes({1, 2, 3}, {5, 5, 5}), {2}), {S, S, 1000});
  ExpectLine(Line(2005, Closes({1, 2, 1}, {5, 5, 5}), {2}), {S, S, 100});
  // 2003: +V at the high, -V at the low, 0 for a flat bar.
  ExpectLine(Line(2003, Bars({{20260102, 12, 10, 12, 7}, {20260105, 12, 10, 10, 7}, {20260106, 10, 10, 10, 7}})),
             {7, -7, 0});
  // 2006 from bar S - 1; a zero close keeps no value.
  ExpectLine(Line(2006, Closes({10, 20, 0}, {100, 100, 100}), {2}), {S, 5, S});
}

TEST(VolumeLines, VolumeOscillators) {
  // 2016 n = 2: nothing before bar 2, 100 for a doubled volume, 0 against a zero one.
  ExpectLine(Line(2016, Closes({1, 1, 1, 1}, {10, 0, 20, 5}), {2}), {S, S, 100, 0});
  // 2017 n = 3: the first value at bar 2, 0 for equal volumes.
  ExpectLine(Line(2017, Closes({1, 1, 1, 1}, {6, 6, 6, 12}), {3}), {S, S, 0, (12 - 8) / 8.0 * 100});
  // 2010: bar 0 has none; a still midpoint gives 0; the average from bar n.
  auto emv = Bars({{20260102, 12, 10, 11, 10}, {20260105, 12, 10, 11, 10}, {20260106, 14, 12, 13, 10}});
  ExpectLine(Line(2010, emv, {2}), {S, 0, 2 * 2 / 10.0});
  ExpectLine(Line(2010, emv, {2}, -1, 1), {S, S, 0.2});
}

TEST(VolumeLines, ATickGivesTheFullPass) {
  // Every id recomputes fully on a tick: the newest records equal a fresh pass.
  std::vector<int> c;
  std::vector<double> v;
  for (int i = 0; i < 500; i++) c.push_back(1000 + (i * 37 % 23) - 11), v.push_back(100 + i % 7);
  auto bars = Closes(c, v);
  for (int id : {2002, 1018, 2009, 1009, 2005, 2003, 2006, 1028, 2004, 2015, 2012, 2013, 2014, 2010, 2016, 2017}) {
    SCOPED_TRACE(id);
    auto tick = CreateTAIndicator(id);
    ASSERT_TRUE(tick);
    tick->Calc(indtest::Arr(bars), 499);
    tick->CalcInstant(indtest::Arr(bars), 500, 1);
    auto full = CreateTAIndicator(id);
    full->Calc(indtest::Arr(bars), 500);
    for (int i = 0; i < 500; i++) ASSERT_EQ(tick->GetValue(i, 0), full->GetValue(i, 0)) << i;
  }
}

}  // namespace
