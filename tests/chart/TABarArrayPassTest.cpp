// The indicators' input: the model's bars as bar objects, a sub chart's
// records carried in the bars' extra values, and the passes handing them on.
#include <gtest/gtest.h>

#include <vector>

#include "BarArraySupport.h"
#include "IndicatorSeriesSupport.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "RecordIndicator.h"
#include "TAObj.h"

namespace {

ZephHistData Rec(int date, int time, int open, int high, int low, int close, double volume) {
  ZephHistData b = indtest::Bar(date, open, high, low, close, volume);
  b.date2 = 20990101;  // the shown date; the formulas read the first
  b.time = time;
  return b;
}

TEST(TABarArrayFill, BarsCopyEachFieldAndAreReusedWhileTheCountStays) {
  std::vector<ZephHistData> recs = {Rec(20260105, 0, 10, 12, 9, 11, 300), Rec(20260106, 0, 11, 15, 10, 14, 400),
                                    Rec(20260107, 133000, -5, 7, -6, 2147483, 1.5e9)};
  CTABarArray a;
  ASSERT_TRUE(CTAObj::FillBarArrayFromBars(a, recs.data(), 3));
  ASSERT_EQ(a.GetCount(), 3);
  const CTABar& b = a[2];
  EXPECT_EQ(b.GetDate(), 20260107);
  EXPECT_EQ(b.GetTime(), 133000);
  EXPECT_EQ(b.GetOpen(), -5);
  EXPECT_EQ(b.GetHigh(), 7);
  EXPECT_EQ(b.GetLow(), -6);
  EXPECT_EQ(b.GetClose(), 2147483);
  EXPECT_EQ(b.GetVolume(), 1.5e9);

  // A tick: the same count overwrites the same bar objects.
  const CTABar* before = a.GetAt(2);
  recs[2].close = 99;
  ASSERT_TRUE(CTAObj::FillBarArrayFromBars(a, recs.data(), 3));
  EXPECT_EQ(a.GetAt(2), before);
  EXPECT_EQ(a[2].GetClose(), 99);
  // A new bar: the array takes the new count, every slot a bar.
  recs.push_back(Rec(20260108, 0, 1, 2, 0, 1, 5));
  ASSERT_TRUE(CTAObj::FillBarArrayFromBars(a, recs.data(), 4));
  ASSERT_EQ(a.GetCount(), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(a[i].GetDate(), recs[size_t(i)].date) << i;

  EXPECT_FALSE(CTAObj::FillBarArrayFromBars(a, nullptr, 2)) << "no records";
  ASSERT_TRUE(CTAObj::FillBarArrayFromBars(a, nullptr, 0));
  EXPECT_EQ(a.GetCount(), 0);
}

TEST(TABarArrayFill, SeriesRecordsDateTheBarsAndFillTheirExtras) {
  const std::vector<ZephHistData> recs = {Rec(20260105, 0, 10, 12, 9, 11, 300), Rec(20260106, 0, 11, 15, 10, 14, 400)};
  CTABarArray a = indtest::Arr(recs);
  std::vector<CTARecord> series(2);
  series[0].date = 20260105;
  series[0].v[0] = 1.5, series[0].v[1] = -2, series[0].v[2] = 3, series[0].v[3] = 4;
  series[1].v[0] = 7;  // a bar without a record of its own
  auto sp = CreateTAIndicator(13);
  ASSERT_TRUE(CTAObj::FillBarArrayFromSeries(a, sp, series));
  EXPECT_EQ(a[0].GetDate(), 20260105);
  EXPECT_EQ(a[1].GetDate(), 0);
  ASSERT_EQ(a[0].GetExtraCount(), 4);
  const double want[] = {1.5, -2, 3, 4};
  for (int k = 0; k < 4; k++) EXPECT_EQ(a[0].GetExtra(k), want[k]) << k;
  EXPECT_EQ(a[1].GetExtra(3), 0.0) << "a value the record lacks reads 0";
  EXPECT_EQ(a[1].GetClose(), 14) << "the prices stay";

  EXPECT_FALSE(CTAObj::FillBarArrayFromSeries(a, nullptr, series)) << "no indicator";
  EXPECT_FALSE(CTAObj::FillBarArrayFromSeries(a, sp, {})) << "no records";
}

class TABarArrayPaneTest : public kcharttest::KChartPaneFixture {};

// Through the chart: every pass hands the indicators the model's bars, a
// record indicator reads its records from the bars' extras, and one whose
// series has not come is skipped without failing the pass.
TEST_F(TABarArrayPaneTest, ThePassesHandTheModelsBarsAndRecordsToTheIndicators) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  pane->GetKChartModeData()->SetActivePane(2);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(13), 0);
  auto* rec = dynamic_cast<CTARecordIndicator*>(obj.GetSubIndicator(1));
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->GetID(), 13);

  const int n = obj.GetDataCount();
  ASSERT_GT(n, 20);
  const CTABarArray& a = obj.GetBarArray();
  ASSERT_EQ(a.GetCount(), n);
  EXPECT_EQ(a.GetStartIndex(), std::min(obj.GetLast(), n - 1)) << "the last shown bar";
  for (int i : {0, n / 2, n - 1}) {
    EXPECT_EQ(a[i].GetDate(), obj.GetBar(i)->date) << "the bars again after the record pass, bar " << i;
    EXPECT_EQ(a[i].GetClose(), obj.GetBar(i)->close) << i;
  }
  // The record's value is the output.
  const std::vector<CTARecord>& recs = rec->GetRecords();
  ASSERT_EQ(int(recs.size()), n);
  int dated = 0;
  for (int i = 0; i < n; i++) {
    if (!recs[size_t(i)].date) continue;
    dated++;
    ASSERT_EQ(rec->GetValue(i, 0), recs[size_t(i)].v[0]) << i;
  }
  EXPECT_GT(dated, 2);

  // The series not come yet: skipped, and the other sub charts still computed.
  const int last = std::min(obj.GetLast(), n - 1);
  rec->SetRecords({});
  CTAIndicator* volume = obj.GetSubIndicator(0);
  ASSERT_NE(volume, nullptr);
  volume->ClearSeries();
  EXPECT_TRUE(obj.CalcSubChartTA(pane->GetStockKey(), 0, last));
  EXPECT_EQ(rec->GetOutputBarCount(), 0);
  EXPECT_EQ(volume->GetOutputBarCount(), n);
}

}  // namespace
