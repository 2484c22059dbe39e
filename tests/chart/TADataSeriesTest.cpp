// The chart's record blocks and the model's bar series.
#include <gtest/gtest.h>

#include <cstring>

#include "KChartPaneFixture.h"
#include "TADataSeries.h"
#include "TAStockKeyBase.h"

namespace {

TEST(TADataSeries, CountsRecordsAndBounds) {
  struct Case {
    int kind, window, used, base;
    int size, end, recordSize;
    bool block;
  } cases[] = {
      {0, 60, 57, 25, 85, 82, 48, true}, {1, 3, 3, 0, 3, 3, 32, true},  {2, 2, 1, 0, 2, 1, 16, true},
      {5, 1, 1, 1, 2, 2, 40, true},      {6, 4, 0, 0, 4, 0, 4, true},   {7, 10, 10, 0, 10, 10, 0, false},
      {-1, 10, 10, 0, 10, 10, 0, false}, {2, 0, 0, 0, 0, 0, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.window);
    CTADataSeries s(13, "1", c.kind, c.window, c.used, c.base, nullptr);
    EXPECT_EQ(s.GetSize(), c.size);
    EXPECT_EQ(s.GetEndPos(), c.end);
    EXPECT_EQ(s.GetRecordSize(), c.recordSize);
    EXPECT_EQ(s.HasBlock(), c.block);
    EXPECT_EQ(s.GetRecordAt(-1), nullptr);
    EXPECT_EQ(s.GetRecordAt(c.size), nullptr) << "past the block";
    if (!c.block) {
      EXPECT_EQ(s.GetData(), nullptr);
      EXPECT_EQ(s.GetRecordAt(0), nullptr);
      continue;
    }
    // Without a source every record is zero.
    const auto* p = static_cast<const unsigned char*>(s.GetRecordAt(c.size - 1));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < c.recordSize; i++) EXPECT_EQ(p[i], 0);
  }
  EXPECT_EQ(CTADataSeries::Create(0, "", 9, 5, 5, 0, nullptr), nullptr) << "an unknown kind makes no series";
}

TEST(TADataSeries, ASourceIsCopiedAndCopiesShareTheBlock) {
  ZephHistData bars[3] = {};
  for (int i = 0; i < 3; i++) bars[i].close = 100 + i;
  CTADataSeries s(0, "", CTADataSeries::kBars, 2, 2, 1, bars);  // size 3: the source's three
  ASSERT_NE(s.GetBars(), nullptr);
  EXPECT_EQ(s.GetBars()[2].close, 102);
  bars[2].close = 7;
  EXPECT_EQ(s.GetBars()[2].close, 102) << "a copy, not the caller's array";
  CTADataSeries t = s;
  t.GetBars()[0].close = 55;
  EXPECT_EQ(s.GetBars()[0].close, 55) << "copies share one block";
  t.SetRange(2, 1, 1);
  EXPECT_EQ(s.GetEndPos(), 3) << "the counts are each copy's own";
  EXPECT_EQ(t.GetEndPos(), 2);
  CTADataSeries u(2, "", CTADataSeries::kTA1, 1, 1, 0, nullptr);
  EXPECT_EQ(u.GetBars(), nullptr) << "records of another kind are no bars";
  u = s;
  EXPECT_EQ(u.GetDataType(), 0);
  EXPECT_EQ(u.GetBars(), s.GetBars());
}

TEST(TADataSeries, InstantRecordNeedsAQuoteAndLeavesNoStaleValue) {
  CTADataSeries empty(14, "", CTADataSeries::kTA2, 5, 0, 0, nullptr);
  EXPECT_TRUE(empty.UpdateInstantRecord(nullptr)) << "no record with data: nothing to do";
  CTADataSeries s(14, "", CTADataSeries::kTA2, 2, 2, 0, nullptr);
  EXPECT_FALSE(s.UpdateInstantRecord(nullptr));
  TAData_2 rec{};
  EXPECT_FALSE(CTADataSeries::GetInstantValue(nullptr, 14, "", &rec, nullptr));
}

using TAObjSeriesTest = kcharttest::KChartPaneFixture;

TEST_F(TAObjSeriesTest, TheModelKeepsItsBarsInTheBarSeries) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  std::shared_ptr<CTADataSeries> bars = obj.GetBarDataPtr();
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->GetDataType(), 0);
  EXPECT_EQ(bars->GetKind(), CTADataSeries::kBars);
  EXPECT_EQ(bars->GetEndPos(), obj.GetDataCount());
  EXPECT_GT(bars->GetSize(), obj.GetDataCount()) << "empty slots for the bars to come";
  EXPECT_EQ(obj.FindDataSeries(0, ""), bars);
  EXPECT_EQ(obj.FindDataSeries(0, "x"), nullptr);
  EXPECT_EQ(obj.GetBar(obj.GetDataCount() - 1), bars->GetBars() + obj.GetDataCount() - 1);
  const ZephHistData zero{};
  EXPECT_EQ(std::memcmp(bars->GetRecordAt(obj.GetDataCount()), &zero, sizeof zero), 0);

  // A reload makes a new series; a holder of the old one keeps it.
  const int count = obj.GetDataCount();
  obj.LoadData(pane->GetStockKey(), obj.GetFreq(), count);
  EXPECT_NE(obj.GetBarDataPtr(), bars);
  EXPECT_EQ(bars->GetEndPos(), count);
  EXPECT_EQ(obj.GetDataSeriesCount(), 1) << "one bar series, replaced";
}

}  // namespace
