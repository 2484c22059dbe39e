// The record-value indicators: each family's rules on records laid onto
// bars (undated bars, zero values, first bars, window lengths), the model's
// alignment of fetched records to its bars, and every record id through the
// K-chart pane's menu on a stock, a future and an option of the scenario,
// moving with a trade.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BarArraySupport.h"
#include "CommonWiring.h"
#include "DrawHelperHooks.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "KeyedIndicators.h"
#include "OffscreenDC.h"
#include "RecordIndicator.h"
#include "RegionResources.h"
#include "TAChartWnd.h"
#include "TAObj.h"

namespace {

constexpr double S = kTANoValue;

struct Rec {
  int date;
  double v0, v1, v2, v3;
};

// The indicator over one bar per record (dates 20260101 + i; a record of
// date 0 is a bar without one), every bar carrying volume.
std::shared_ptr<CTAIndicator> RunOn(int id, const std::vector<Rec>& recs, std::vector<int> params = {0, 0, 0},
                                  int nSymbolType = 1) {
  std::vector<ZephHistData> bars(recs.size());
  std::vector<CTARecord> aligned(recs.size());
  for (size_t i = 0; i < recs.size(); i++) {
    bars[i] = ZephHistData{};
    bars[i].date = 20260105 + int(i);
    bars[i].volume = 1000;
    bars[i].open = bars[i].high = bars[i].low = bars[i].close = 100;
    aligned[i].date = recs[i].date ? bars[i].date : 0;
    aligned[i].v[0] = recs[i].v0, aligned[i].v[1] = recs[i].v1, aligned[i].v[2] = recs[i].v2, aligned[i].v[3] = recs[i].v3;
  }
  auto sp = CreateTAIndicator(id, params);
  auto* rec = dynamic_cast<CTARecordIndicator*>(sp.get());
  if (!rec) return nullptr;
  rec->SetSymbolType(nSymbolType);
  rec->SetRecords(aligned);
  // The records reach the formulas as the pass hands them: in the bars.
  CTABarArray input = indtest::Arr(bars);
  indtest::LayRecords(input, sp, aligned);
  rec->Calc(input, int(bars.size()));
  return sp;
}

std::vector<double> Out(const std::shared_ptr<CTAIndicator>& p, int k) {
  std::vector<double> v;
  for (int i = 0; p && i < p->GetOutputBarCount(); i++) v.push_back(p->GetValue(i, k));
  return v;
}

const Rec D(double a, double b = 0, double c = 0, double d = 0) { return {1, a, b, c, d}; }
const Rec kNone = {0, 0, 0, 0, 0};

struct Case {
  const char* what;
  int id;
  std::vector<Rec> recs;
  int output;
  std::vector<double> want;
  std::vector<int> params = {0, 0, 0};
};

TEST(RecordIndicators, FamilyRules) {
  const Case cases[] = {
      // order flow
      {"15: no value without either side, 100 for the bid side alone", 15, {D(0, 0), D(0, 5), D(1, 3)}, 0, {S, 100, 75}},
      {"17: the first change 0, none after an undated bar", 17, {D(5, 1), D(7, 1), kNone, D(4, 1)}, 1, {0, 2, S, S}},
      {"17 still shows its value after an undated bar", 17, {D(5, 1), kNone, D(4, 1)}, 0, {5, S, 4}},
      {"19: from bar 1, first minus second", 19, {D(5, 1), D(7, 2)}, 2, {S, 5}},
      {"14: second minus first", 14, {D(5, 1), kNone}, 2, {-4, S}},
      // derivatives
      {"31: the first change is the interest itself, 0 after a gap", 31, {D(10), D(12), kNone, D(9)}, 1, {10, 2, S, 0}},
      {"214 turns the basis", 214, {D(3), D(-2)}, 0, {-3, 2}},
      {"32: the basis", 32, {D(3), kNone}, 0, {3, S}},
      {"205: one value, 0 in the empty outputs", 205, {D(-0.5), kNone}, 1, {0, 0}},
      // single values
      {"11: no value for a zero divisor", 11, {D(3, 0), D(0, 3), D(1, 4)}, 0, {S, S, 25}},
      {"41: a gap for 0", 41, {D(1, 1, 0), D(1, 1, 7)}, 0, {S, 7}},
      {"3: 0 stays 0", 3, {D(1, 1, 0)}, 0, {0}},
      {"28: a fraction as a per cent", 28, {D(0.0125)}, 0, {1.25}},
      // keyed
      {"37: a gap for 0", 37, {D(10), D(0), D(12)}, 0, {10, S, 12}},
      // two values
      {"1 with parameter 5 blanks one change only", 1, {D(10), D(12), D(15)}, 1, {S, 2, 3}, {5, 0, 0}},
      {"1: a change after an undated bar is none", 1, {D(10), D(12), kNone, D(15), D(16)}, 1, {S, 2, S, S, 1}},
      {"9: the usage fractions as per cents (mean)", 9, {D(0.4, 0.6)}, 0, {50}},
      {"9: the first fraction", 9, {D(0.4, 0.6)}, 1, {40}},
      {"9: the second fraction", 9, {D(0.4, 0.6)}, 2, {60}},
      {"27: 0 difference at bar 0", 27, {D(5, 3), D(5, 3)}, 2, {0, 2}},
      {"45: first minus second", 45, {D(5, 8)}, 2, {-3}},
      {"101 keeps the whole difference", 101, {D(10.9, 3.2), D(3.2, 10.9), D(3e10, 0)}, 0, {7, 7, S}},
      {"2008: the running difference steps over a gap", 2008, {D(10, 4), D(3, 5), kNone, D(1, 0)}, 0, {6, 4, S, 5}},
      {"2007: 0 and none show no column", 2007, {D(5), D(0), kNone, D(-2)}, 0, {5, S, S, -2}},
      {"2007: outputs 1 and 2 hold 0", 2007, {D(5), D(0)}, 1, {0, 0}},
      // year to date
      {"23: the running net from the year start, across a gap", 23, {D(5, 2), D(1, 3), kNone, D(4, 0)}, 0, {3, 1, S, 5}},
      {"5, a stock: the carried figure", 5, {D(5, 100), D(-2, 98)}, 0, {100, 98}},
      {"5, a stock: the day's figure below", 5, {D(5, 100), D(-2, 98)}, 1, {5, -2}},
      {"48: none without the divisor", 48, {D(0, 0, 0), D(0, 0, 4000)}, 0, {S, 25}},
      // window ratios
      {"103: 1 for a zero divisor", 103, {D(2, 0, 1, 1), D(2, 1, 4, 8), kNone}, 0, {1, 4, S}},
      {"105: 50 for 0 + 0", 105, {D(0, 0), D(1, 3)}, 0, {50, 25}, {3, 0, 0}},
      {"105: its average from bar n - 1", 105, {D(4, 6), D(6, 4), D(5, 5)}, 1, {S, S, 50}, {3, 0, 0}},
      {"25: the difference of window sums", 25, {D(4, 1), D(4, 1), D(1, 1)}, 0, {S, 6, 3}, {2, 0, 0}},
      {"24: none for a zero second sum", 24, {D(4, 0), D(4, 0), D(1, 1)}, 0, {S, S, 5}, {2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = RunOn(c.id, c.recs, c.params);
    ASSERT_NE(p, nullptr);
    std::vector<double> got = Out(p, c.output);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); i++) EXPECT_DOUBLE_EQ(got[i], c.want[i]) << "bar " << i;
  }
}

TEST(RecordIndicators, WindowsCountFromTheFirstDatedBar) {
  // 24 with n = 10: none before bar 9, then the ratio of the sums.
  std::vector<Rec> recs(12, D(2, 1));
  std::vector<double> v = Out(RunOn(24, recs, {10, 0, 0}), 0);
  for (int i = 0; i < 9; i++) EXPECT_EQ(v[size_t(i)], S) << i;
  EXPECT_DOUBLE_EQ(v[9], 2);
  // Data from bar 5: bars 5 to 13 stay blank.
  std::vector<Rec> late(16, D(2, 1));
  for (int i = 0; i < 5; i++) late[size_t(i)] = kNone;
  v = Out(RunOn(24, late, {10, 0, 0}), 0);
  for (int i = 0; i < 14; i++) EXPECT_EQ(v[size_t(i)], S) << i;
  EXPECT_DOUBLE_EQ(v[14], 2);
  // A length below 1 has no window.
  for (double x : Out(RunOn(25, recs, {0, 0, 0}), 0)) EXPECT_EQ(x, S);
}

TEST(RecordIndicators, ShareAverageSeedsAtBarOne) {
  // 107 with n = 3 from bar 0: bars 0-2 blank, bar 3 continues from bar 1's share.
  const std::vector<Rec> recs = {D(1, 1), D(3, 1), D(1, 3), D(1, 1), D(1, 0)};
  std::vector<double> v = Out(RunOn(107, recs, {3, 0, 0}), 0);
  const double q1 = 75, q2 = (2 * q1 + 2 * 25) / 4, q3 = (2 * q2 + 2 * 50) / 4;
  EXPECT_EQ(v[0], S);
  EXPECT_EQ(v[2], S);
  EXPECT_DOUBLE_EQ(v[3], q3);
  EXPECT_DOUBLE_EQ(v[4], (2 * q3 + 2 * 100) / 4);
}

TEST(RecordIndicators, SumRatioOverTenBars) {
  std::vector<Rec> recs(12, D(200, 100, 3000, 3000));
  std::vector<double> v = Out(RunOn(106, recs, {3, 0, 0}), 0);  // the length stays 10
  for (int i = 0; i < 9; i++) EXPECT_EQ(v[size_t(i)], S) << i;
  for (int i = 9; i < 12; i++) EXPECT_DOUBLE_EQ(v[size_t(i)], 2.0) << i;
  // A zero sum: 0 at the first window, 1 after it.
  std::vector<Rec> zero(11, D(200, 0, 3000, 3000));
  v = Out(RunOn(106, zero), 0);
  EXPECT_DOUBLE_EQ(v[9], 0.0);
  EXPECT_DOUBLE_EQ(v[10], 1.0);
}

TEST(RecordIndicators, ConstructorsFixTheirParameters) {
  for (int id : {1, 2, 103, 201, 207, 213}) EXPECT_EQ(CreateTAIndicator(id, {5, 6, 7})->GetParam(0), 1) << id;
  EXPECT_EQ(CreateTAIndicator(22, {5, 0, 0})->GetParam(0), 420);
  EXPECT_EQ(CreateTAIndicator(22, {5, 0, 0})->GetMaxPeriod(), 420);
  EXPECT_EQ(CreateTAIndicator(2008, {})->GetMaxPeriod(), 420);
  EXPECT_EQ(CreateTAIndicator(23, {})->GetMaxPeriod(), 500);
  EXPECT_EQ(CreateTAIndicator(12, {})->GetMaxPeriod(), 365);
}

// A stock's lots read whole below 1e5 and in K and M above; its inside/outside
// and odd-lot axes take the region's unit words. Other symbols and ids keep
// the general forms.
TEST(RecordIndicators, StockLotsAndAxisLabels) {
  zephtest::RegionResourceScope region;
  const struct {
    int id, symbolType;
    double v;
    const char* text;
  } values[] = {
      {1, 1, 1234, "1234"}, {5, 1, -123456, "-123K"}, {8, 1, 2500000, "2.50M"},
      {5, 2, 123456, "123456"}, {2, 1, 123456, "123456"},
  };
  for (const auto& c : values) {
    SCOPED_TRACE(c.id);
    auto sp = RunOn(c.id, {D(1, 1, 1, 1)}, {0, 0, 0}, c.symbolType);
    ASSERT_NE(sp, nullptr);
    EXPECT_STREQ(sp->FormatValue(nullptr, c.v), c.text);
  }
  const struct {
    int id, symbolType;
    bool own;
    const char* text;
  } labels[] = {{14, 1, true, "4萬"}, {45, 1, true, "4萬"}, {14, 2, false, ""}, {15, 1, false, ""}};
  for (const auto& c : labels) {
    SCOPED_TRACE(c.id);
    auto sp = RunOn(c.id, {D(1, 1, 1, 1)}, {0, 0, 0}, c.symbolType);
    ASSERT_NE(sp, nullptr);
    CString text;
    EXPECT_EQ(sp->FormatAxisLabel(nullptr, 40000, 20000, 90000, 0, &text), c.own);
    EXPECT_STREQ(text, c.text);
  }
}

// 4 (the three investors' net buys) and 47 (lending and returns): a stock's,
// future's or option's counts read whole, other symbols' money in ten
// thousands; 47's second output is a ratio of two decimals. The title and the
// inspector take the output's form, and the axis divides as the values do.
TEST(RecordIndicators, NetBuysAndLendingForms) {
  zephtest::RegionResourceScope region;
  const struct {
    int id, symbolType, k;
    double v;
    const char* text;
  } values[] = {
      {4, 1, 0, 123456, "123456"},   {4, 6, 0, -1234, "-1234"},   {47, 9, 0, 15000, "15000"},
      {4, 2, 0, 123456789, "12345.68"}, {47, 2, 0, 15000, "1.5"}, {4, 3, 0, 2e9, "200K"},
      {47, 1, 1, 0.5, "0.50"},       {47, 2, 1, 1234.5678, "1234.57"}, {4, 2, 0, S, "--"},
  };
  for (const auto& c : values) {
    SCOPED_TRACE(testing::Message() << c.id << " type " << c.symbolType << " output " << c.k << " " << c.text);
    auto sp = RunOn(c.id, {D(1, 1, 1, 1)}, {2, 1, 0}, c.symbolType);
    ASSERT_NE(sp, nullptr);
    EXPECT_STREQ(sp->FormatOutputValue(nullptr, c.v, c.k), c.text);
  }
  // Through the inspector: 47 on an index with both outputs shown.
  auto lending = RunOn(47, {D(250000, 0.75)}, {2, 1, 0}, 2);
  const std::vector<CTAInspectLine> lines = lending->GetInspectLines(nullptr, 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].value, "25");
  EXPECT_EQ(lines[2].value, "0.75");
  const struct {
    int id, symbolType;
    double v, step, max;
    const char* text;
  } labels[] = {{4, 1, 40000, 20000, 90000, "40K"}, {47, 2, 400000000, 200000000, 900000000, "40000"},
                {4, 2, 25000, 5000, 90000, "2.5"}};
  for (const auto& c : labels) {
    SCOPED_TRACE(c.text);
    auto sp = RunOn(c.id, {D(1, 1, 1, 1)}, {2, 0, 0}, c.symbolType);
    CString text;
    EXPECT_TRUE(sp->FormatAxisLabel(nullptr, c.v, c.step, c.max, 0, &text));
    EXPECT_STREQ(text, c.text);
  }
}

// 24's ratio sits on a log scale even about 1; ratios of 0 take no part.
TEST(RecordIndicators, RatioOnItsLogScale) {
  const struct {
    std::vector<Rec> recs;
    double max;  // 0: no range
  } cases[] = {
      {{D(400, 100), D(50, 100), D(100, 100)}, 4},     // the highest ratio rules
      {{D(20, 100), D(150, 100)}, 6},                  // 1 / 0.2 + 0.5, rounded up
      {{D(100, 100), D(100, 100)}, 2},                 // flat at 1
      {{D(0, 100), D(300, 100), D(150, 100)}, 3},      // a ratio of 0 has no point
      {{D(0, 100), D(0, 100)}, 0},
      {{D(10, 0)}, 0},                                 // no second sum: no value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    auto sp = RunOn(24, c.recs, {1, 0, 0});
    ASSERT_NE(sp, nullptr);
    EXPECT_TRUE(sp->IsLogScale());
    double max = 0, min = 0;
    const BOOL ok = sp->GetRange(0, int(c.recs.size()) - 1, &max, &min);
    EXPECT_EQ(ok, c.max > 0);
    if (ok) {
      EXPECT_EQ(max, c.max);
      EXPECT_DOUBLE_EQ(min, 1 / c.max);
    }
  }
  EXPECT_FALSE(RunOn(25, {D(1, 2)}, {1, 0, 0})->IsLogScale()) << "25's difference stays linear";
}

// On the log scale a ratio of 1 sits in the middle, 4 at the top and 0.3 at
// its logarithmic height below.
TEST(RecordIndicators, RatioPixelsOnTheLogScale) {
  CTAObj obj;
  COffscreenDC surface;
  CDC* pDC = surface.GetDC(60, 101, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(0, 0, 60, 101, 0);
  auto sp = RunOn(24, {D(100, 100), D(100, 100), D(100, 100), D(400, 100), D(30, 100), D(0, 100)}, {1, 0, 0});
  double max = 0, min = 0;
  ASSERT_TRUE(sp->GetRange(0, 5, &max, &min));
  ASSERT_EQ(max, 4);
  const CRect rc(0, 0, 60, 100);
  sp->Draw(pDC, &obj, rc, 0, 5, max, min, 5);
  const COLORREF line = obj.GetColor(sp->GetLineColor(0));
  const int x0 = CTAObj::MapBarToX(rc, 0, 0, 5);
  EXPECT_EQ(pDC->GetPixel(x0, 50), line) << "the 1 in the middle";
  const int yLow = int(50 - 50 * std::log(0.3) / std::log(4.0) + 0.5);
  int top = 0, low = 0, below = 0;
  for (int x = 0; x < 60; x++) {
    top += pDC->GetPixel(x, 0) == line;
    for (int y = yLow - 1; y <= yLow + 1; y++) low += pDC->GetPixel(x, y) == line;
    for (int y = yLow + 3; y <= 100; y++) below += pDC->GetPixel(x, y) == line;
  }
  EXPECT_GT(top, 0) << "4 at the top";
  EXPECT_GT(low, 0) << "0.3 at " << yLow;
  EXPECT_EQ(below, 0) << "nothing lower: the ratio of 0 has no point";
}

// Fetched records onto the bars, as the model keeps them: a period without a
// record takes the last matched date and zeros while records remain; weeks
// take a record dated up to six days after the bar (across a month end too),
// months one of the same month; an undated record is passed over.
TEST(RecordIndicators, RecordsFallOnTheirBars) {
  struct Case {
    const char* name;
    int freq;
    std::vector<int> bars;
    std::vector<std::pair<int, double>> recs;
    std::vector<int> wantDate;
    std::vector<double> wantValue;
    int wantFirst;
  };
  const Case cases[] = {
      {"days", kFreqDay, {20260102, 20260105, 20260106, 20260107, 20260108},
       {{20260105, 1}, {20260107, 3}}, {0, 20260105, 20260105, 20260107, 0}, {0, 1, 0, 3, 0}, 0},
      {"older records skipped", kFreqDay, {20260107, 20260108},
       {{20260101, 9}, {20260102, 9}, {20260105, 9}, {20260106, 9}, {20260107, 4}, {20260108, 5}},
       {20260107, 20260108}, {4, 5}, 4},
      {"many older records (halving)", kFreqDay, {20260130},
       {{20260101, 1}, {20260102, 1}, {20260105, 1}, {20260106, 1}, {20260107, 1}, {20260108, 1}, {20260109, 1},
        {20260112, 1}, {20260113, 1}, {20260114, 1}, {20260130, 7}},
       {20260130}, {7}, 10},
      {"undated record", kFreqDay, {20260105, 20260106}, {{0, 9}, {20260105, 1}, {20260106, 2}},
       {20260105, 20260106}, {1, 2}, 1},
      {"weeks", kFreqWeek, {20260105, 20260112}, {{20260108, 1}, {20260116, 2}}, {20260108, 20260116}, {1, 2}, 0},
      {"week across a month end", kFreqWeek, {20260128, 20260204}, {{20260201, 1}, {20260208, 2}},
       {20260201, 20260208}, {1, 2}, 0},
      {"months", kFreqMonth, {20260102, 20260202, 20260302}, {{20260130, 1}, {20260327, 3}},
       {20260130, 20260130, 20260327}, {1, 0, 3}, 0},
      {"empty slots after the bars", kFreqDay, {20260105, 0, 0}, {{20260105, 1}}, {20260105, 0, 0}, {1, 0, 0}, 0},
      {"no records", kFreqDay, {20260105}, {}, {0}, {0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ZephHistData> bars(c.bars.size());
    for (size_t i = 0; i < bars.size(); i++) bars[i].date = c.bars[i];
    std::vector<TAData_1> recs(c.recs.size());
    for (size_t i = 0; i < recs.size(); i++) {
      recs[i].date = c.recs[i].first;
      recs[i].value[0] = c.recs[i].second;
    }
    std::vector<TAData_1> out(bars.size());
    for (auto& r : out) r.value[0] = -1;  // must be cleared
    EXPECT_EQ(CTAObj::AlignTAData(bars.data(), int(bars.size()), recs.empty() ? nullptr : recs.data(),
                                  int(recs.size()), int(sizeof(TAData_1)), c.freq, out.data()),
              c.wantFirst);
    for (size_t i = 0; i < out.size(); i++) {
      EXPECT_EQ(out[i].date, c.wantDate[i]) << i;
      EXPECT_EQ(out[i].value[0], c.wantValue[i]) << i;
    }
  }
}

// Through the pane: each record id chosen by its menu command on a symbol
// whose kinds the market serves, its values in the shown bars, its title,
// its line's or columns' pixels; a trade moves a live record.
class RecordIndicatorsPaneTest : public kcharttest::KChartPaneFixture {
 protected:
  // The program's look-ups of the information lists (the keyed ids' defaults).
  void SetUp() override {
    KChartPaneFixture::SetUp();
    m_saved = GetDrawHelperHooks();
    WireCommonHooks();
  }
  void TearDown() override {
    GetDrawHelperHooks() = m_saved;
    KChartPaneFixture::TearDown();
  }
  DrawHelperHooks m_saved;
  static int Count(CTAChartWnd* chart, const CRect& rc, COLORREF c) { return CountPixels(chart, rc, c); }
  void Check(const char* symbol, std::initializer_list<int> ids) {
    CKChartPaneWnd* pane = OpenChart(symbol);
    ASSERT_NE(pane, nullptr);
    auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
    ASSERT_NE(chart, nullptr);
    chart->MoveWindow(0, 0, 1200, 900);
    CTAObj& obj = chart->GetObj();
    ASSERT_GT(obj.GetDataCount(), 20);
    CKChartModeData* data = pane->GetKChartModeData();
    for (int id : ids) {
      SCOPED_TRACE(id);
      data->SetActivePane(2);
      pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(id), 0);
      CTAIndicator* ind = obj.GetSubIndicator(1);
      ASSERT_NE(ind, nullptr);
      ASSERT_EQ(ind->GetID(), id);
      int shown = 0;
      for (int i = obj.GetFirst(); i < obj.GetDataCount(); i++) shown += ind->GetValue(i, 0) != kTANoValue;
      EXPECT_GT(shown, 2) << "values in the shown bars";
      EXPECT_FALSE(ind->GetTitle(&obj).IsEmpty());
      RECT rc{};
      chart->GetPaneRect(2, &rc);
      // Any shown output's line or the up/down columns: a line along the
      // pane's bottom lies under the active pane's frame.
      int drawn = 0;
      if (id == 2007) {
        drawn = Count(chart, rc, obj.GetColor(28));
      } else {
        for (int k = 0; k < std::max(1, ind->GetShownOutputCount()); k++)
          drawn += Count(chart, rc, obj.GetColor(ind->GetLineColor(k)));
        for (int c : {257, 258}) drawn += Count(chart, rc, obj.GetColor(c));
      }
      EXPECT_GT(drawn, 3) << "its lines or columns";
    }
  }
};

TEST_F(RecordIndicatorsPaneTest, StockKinds) {
  Check("2330.TW", {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 29, 30, 34, 35, 36, 37, 38, 41, 42, 43, 44, 45, 47, 48, 101, 103, 105, 106, 107, 2007, 2008});
}

// The volume lines draw through the same menu.
TEST_F(RecordIndicatorsPaneTest, VolumeLines) {
  Check("2330.TW", {2002, 1018, 2009, 1009, 2005, 2003, 2006, 1028, 2004, 2015, 2012, 2013, 2014, 2010, 2016, 2017,
                    1020, 1031});
}

// On-balance volume reads 0 at the last multiple of 300, counted from the
// oldest bar that exists, at or before the last shown bar, and follows a scroll.
TEST_F(RecordIndicatorsPaneTest, TheAnchoredLineFollowsTheWindow) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  chart->MoveWindow(0, 0, 1200, 900);
  CTAObj& obj = chart->GetObj();
  pane->GetKChartModeData()->SetActivePane(2);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(2002), 0);
  CTAIndicator* obv = obj.GetSubIndicator(1);
  ASSERT_EQ(obv->GetID(), 2002);
  ASSERT_GT(obj.GetExistingBarCount(), 620);
  // Bar number n (from the oldest bar) is held at n less the block's origin.
  auto held = [&](int n) { return n - obj.GetBarOrigin(); };
  const int last = std::min(chart->GetLastBar(), obj.GetExistingBarCount() - 1);
  const int anchor = last / 300 * 300;
  ASSERT_GT(anchor, 0);
  ASSERT_GE(held(anchor), 0);
  EXPECT_EQ(obv->GetValue(held(anchor), 0), 0);
  EXPECT_NE(obv->GetValue(held(anchor) - 1, 0), 0);
  // Scrolled back before it, the line reads 0 at the multiple before.
  chart->ScrollBars(anchor - 1 - chart->GetLastBar());
  ASSERT_EQ(chart->GetLastBar(), anchor - 1);
  ASSERT_GE(held(anchor - 300), 0);
  EXPECT_EQ(obv->GetValue(held(anchor - 300), 0), 0);
  EXPECT_NE(obv->GetValue(held(anchor - 1), 0), 0);
}

TEST_F(RecordIndicatorsPaneTest, FutureKinds) { Check("TXF202610.TF", {31, 32, 214}); }

TEST_F(RecordIndicatorsPaneTest, OptionKinds) {
  Check("TXO202610C22000.TF", {31, 33, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213});
}

TEST_F(RecordIndicatorsPaneTest, ATradeMovesTheLiveRecord) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  pane->GetKChartModeData()->SetActivePane(2);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(14), 0);
  ASSERT_EQ(obj.GetSubIndicator(1)->GetID(), 14);
  const int newest = obj.GetDataCount() - 1;
  const double before = obj.GetSubIndicator(1)->GetValue(newest, 0) + obj.GetSubIndicator(1)->GetValue(newest, 1);
  market_->GetClock().Advance(30 * 60 * 1000);
  market_->Step();
  SendTrade(pane, "2330.TW");
  const double after = obj.GetSubIndicator(1)->GetValue(newest, 0) + obj.GetSubIndicator(1)->GetValue(newest, 1);
  EXPECT_GT(after, before) << "the day's volumes at the ask and the bid grew";
}

// Kind 9: the data of one indicator kind changed; only the indicators of
// that kind (and key text) fetch their records again.
TEST_F(RecordIndicatorsPaneTest, ADataKindChangeFetchesThatKindsRecordsAgain) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  pane->GetKChartModeData()->SetActivePane(2);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(14), 0);
  auto* ind = dynamic_cast<CTARecordIndicator*>(obj.GetSubIndicator(1));
  ASSERT_NE(ind, nullptr);
  const size_t fetched = ind->GetRecords().size();
  ASSERT_GT(fetched, 0u);
  auto send = [&](int code) {
    unsigned char rec[kVeltNotifySize] = {};
    std::strncpy(reinterpret_cast<char*>(rec), "2330.TW", 19);
    const uint16_t c = static_cast<uint16_t>(code);
    std::memcpy(rec + 20, &c, sizeof c);
    pane->SendMessage(WM_DATA_NOTIFY, 9, reinterpret_cast<LPARAM>(rec));
  };
  ind->SetRecords({});
  send(ind->GetDataKind() + 1000);
  EXPECT_TRUE(ind->GetRecords().empty()) << "another kind";
  send(ind->GetDataKind());
  EXPECT_EQ(ind->GetRecords().size(), fetched) << "fetched again";
  EXPECT_EQ(obj.ReloadRecordsOfKind(pane->GetStockKey(), ind->GetDataKind(), "TSE.TW"), 0) << "another key text";
}

TEST_F(RecordIndicatorsPaneTest, NamesOfTheOutputs) {
  // 47: one output named by 64302 in boxes, a second by 64303 with the line.
  auto boxes = CreateTAIndicator(47, {2, 0, 0}), line = CreateTAIndicator(47, {2, 1, 0});
  EXPECT_EQ(boxes->GetShownOutputCount(), 1);
  EXPECT_EQ(line->GetShownOutputCount(), 2);
  EXPECT_EQ(boxes->GetOutputName(1), CTARecordIndicator::LoadText(64302));
  EXPECT_EQ(line->GetOutputName(1), CTARecordIndicator::LoadText(64303));
  EXPECT_FALSE(CTARecordIndicator::LoadText(64303).IsEmpty());
  // 105's average names its length; the list ids share one caption without their key.
  auto share = CreateTAIndicator(105, {7, 0, 0});
  EXPECT_EQ(share->GetOutputName(1), CTARecordIndicator::LoadText(44217) + "7");
  CTAIndicator37 list(39, {0, 0, 0});
  EXPECT_EQ(list.GetOutputName(0, true), CTARecordIndicator::LoadText(62901));
  EXPECT_FALSE(CTARecordIndicator::LoadText(62901).IsEmpty());
  // 37's key without a comma names the symbol whole; with one, the part before it.
  CTAIndicator37 index(37, {0, 0, 0});
  index.SetKeyText("NOSUCH.TW");
  EXPECT_EQ(index.GetOutputName(0), "NOSUCH.TW");
  index.SetKeyText("NOSUCH.TW,3");
  EXPECT_EQ(index.GetOutputName(0), "NOSUCH.TW");
  // The texts these ids name exist in the region library.
  for (int s : {37143, 37144, 39257, 39258, 40018, 40020, 41151, 41152, 41153, 41154, 41155, 44184})
    EXPECT_FALSE(CTARecordIndicator::LoadText(s).IsEmpty()) << s;
  // The inspector: the name, then each shown output with its value at the bar in its colour.
  auto flow = RunOn(14, {D(5, 1), D(7, 2)});
  const std::vector<CTAInspectLine> lines = flow->GetInspectLines(nullptr, 1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].name, flow->GetName());
  EXPECT_TRUE(lines[0].value.IsEmpty());
  EXPECT_EQ(lines[1].name, CTARecordIndicator::LoadText(40012));
  EXPECT_EQ(lines[1].value, "7");  // lots read whole
  EXPECT_EQ(lines[3].value, "-5");
  EXPECT_EQ(lines[2].color, flow->GetLineColor(1));
  // 5-8 name output 0 by the year's running total for an index.
  auto stock = RunOn(5, {D(1, 1)}, {0, 0, 0}, 1), index5 = RunOn(5, {D(1, 1)}, {0, 0, 0}, 2);
  EXPECT_NE(stock->GetOutputName(0), index5->GetOutputName(0));
}

}  // namespace
