// The chart's record blocks and the model's bar series.
#include <gtest/gtest.h>

#include <cstring>

#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "TABarSeries.h"
#include "TADataSeries.h"
#include "TAStockKeyBase.h"

namespace {

// The first position of a series is not the first of its window: base records stand before it, so
// the block holds base + window records and the used ones end at base + used. The first row gives
// 25 + 60 = 85 and 25 + 57 = 82. A block exists just when the kind has a record size and the size
// is above zero, so the last row has 16-byte records but no block.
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
    // The trace folds kind and window into one number: kind 2 with window 60 would read 2060, and
    // kind -1 with window 10 reads -990.
    SCOPED_TRACE(c.kind * 1000 + c.window);
    // The constructor accepts a kind it does not know and leaves the series without a block;
    // Create, at the end of this test, returns null for one instead.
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
      // Without a block there is no last record to read, so the byte check below must not be
      // reached.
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
  // The new range moves t's end to 2, while s still ends at base 1 + used 2 = 3, although both
  // read the same records.
  t.SetRange(2, 1, 1);
  EXPECT_EQ(s.GetEndPos(), 3) << "the counts are each copy's own";
  EXPECT_EQ(t.GetEndPos(), 2);
  CTADataSeries u(2, "", CTADataSeries::kTA1, 1, 1, 0, nullptr);
  EXPECT_EQ(u.GetBars(), nullptr) << "records of another kind are no bars";
  // Assignment replaces type, kind and block together: u was a series of another kind, and
  // afterwards it returns the very bar pointer s does.
  u = s;
  EXPECT_EQ(u.GetDataType(), 0);
  EXPECT_EQ(u.GetBars(), s.GetBars());
}

TEST(TADataSeries, InstantRecordNeedsAQuoteAndLeavesNoStaleValue) {
  // With nothing used and base 0 the end is 0, so the call succeeds even without a key. The next
  // series has two used records, and there the missing key is a failure.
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
  // This shared pointer keeps the old series alive across the reload below. It also means the new
  // series cannot be given the old one's address, so comparing the pointers afterwards is a real
  // test.
  std::shared_ptr<CTADataSeries> bars = obj.GetBarDataPtr();
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->GetDataType(), 0);
  EXPECT_EQ(bars->GetKind(), CTADataSeries::kBars);
  EXPECT_EQ(bars->GetEndPos(), obj.GetDataCount());
  EXPECT_GT(bars->GetSize(), obj.GetDataCount()) << "empty slots for the bars to come";
  EXPECT_EQ(obj.FindDataSeries(0, ""), bars);
  EXPECT_EQ(obj.FindDataSeries(0, "x"), nullptr);
  // GetBar points into the series' own block and not at a copy, so a bar pointer is tied to the
  // series it came from.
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


// The formulas' containers past their bounds, and copies that own their bars.
TEST(TABarSeries, BoundsGrowthAndCopies) {
  CTABar bar(20260105, 0, 10, 12, 9, 11, 300);
  EXPECT_EQ(bar.GetExtra(0), kTANoValue) << "no extra values yet";
  // Storing at index 2 grows the list to three values and fills the skipped ones with 0.0. The
  // no-value sentinel is therefore read only where nothing is held, not in a gap below the highest
  // index.
  bar.SetExtra(2.0, 2);
  ASSERT_EQ(bar.GetExtraCount(), 3);
  EXPECT_EQ(bar.GetExtra(0), 0.0);
  EXPECT_EQ(bar.GetExtra(1), 0.0);
  EXPECT_EQ(bar.GetExtra(2), 2.0);
  bar.SetExtra(1.0, -1);
  EXPECT_EQ(bar.GetExtraCount(), 3) << "a negative index stores nothing";

  CTABarArray bars;
  ASSERT_TRUE(bars.Resize(3));
  EXPECT_EQ(bars.GetAt(0), nullptr) << "empty slots";
  // The array takes ownership of the pointer, so it is given a new bar and not the address of the
  // local one.
  bars.SetAt(1, new CTABar(bar));
  bars.SetAt(3, new CTABar());  // outside: freed, not stored
  bars.SetAt(-1, new CTABar());
  bars.SetStartIndex(1);
  EXPECT_EQ(bars.GetAt(-1), nullptr);
  EXPECT_EQ(bars.GetAt(3), nullptr);
  ASSERT_NE(bars.GetAt(1), nullptr);
  EXPECT_EQ(bars.GetAt(1)->GetClose(), 11);
  {
    // The copy must own separate bars: with shared pointers, the end of this block would free the
    // bars that the original is still asked for below.
    CTABarArray copy(bars);
    EXPECT_EQ(copy.GetStartIndex(), 1);
    ASSERT_NE(copy.GetAt(1), nullptr);
    EXPECT_NE(copy.GetAt(1), bars.GetAt(1)) << "the copy holds bars of its own";
    EXPECT_EQ(copy.GetAt(1)->GetExtra(2), 2.0);
    CTABarArray assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetAt(1)->GetVolume(), 300);
  }  // the copies free theirs; the original's stay
  EXPECT_EQ(bars.GetAt(1)->GetHigh(), 12);
  bars.Clear();
  EXPECT_EQ(bars.GetCount(), 0);

  CTAOutputSeries out;
  EXPECT_EQ(out.AddBar(new CTAOutputBar(20260105, 0, {1, 2, 3})), 0);
  // A null bar is refused with -1 and uses up no index, so the next one added gets 1.
  EXPECT_EQ(out.AddBar(nullptr), -1);
  EXPECT_EQ(out.AddBar(new CTAOutputBar()), 1);
  EXPECT_EQ(out.GetAt(2), nullptr);
  EXPECT_EQ(out.GetAt(-1), nullptr);
  EXPECT_EQ(out.GetAt(0)->GetValue(2), 3);
  EXPECT_EQ(out.GetAt(0)->GetValue(CTAOutputBar::kValues), kTANoValue);
  out.SetValues3(1, 4, 5, 6);
  // Two values overwrite just the first two of bar 0; its third stays 3 from the construction.
  out.SetValues(0, {7, 8});
  out.SetDateTime(1, 20260106, 93000);
  out.SetValues3(5, 1, 1, 1);  // outside: nothing
  out.SetDateTime(-1, 1, 1);
  EXPECT_EQ(out.GetAt(0)->GetValue(0), 7);
  EXPECT_EQ(out.GetAt(0)->GetValue(2), 3);
  EXPECT_EQ(out.GetAt(1)->GetValue(2), 6);
  EXPECT_EQ(out.GetAt(1)->GetTime(), 93000);
  CTAOutputSeries copy = out;
  copy.SetValues3(0, 0, 0, 0);
  EXPECT_EQ(out.GetAt(0)->GetValue(0), 7) << "copies are whole copies";
  out.Clear();
  EXPECT_EQ(out.GetCount(), 0);
}

// A record indicator's series stands beside the bars with their counts,
// record i in bar i's period; one series per type and text; it follows the
// bars when older ones are read and goes when no sub chart reads it.
TEST_F(TAObjSeriesTest, RecordSeriesAreAlignedToTheBars) {
  CKChartPaneWnd* pane = OpenChart("2330.TW");
  ASSERT_NE(pane, nullptr);
  auto* chart = dynamic_cast<CTAChartWnd*>(pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CTAObj& obj = chart->GetObj();
  CStockKey* key = pane->GetStockKey();
  // The indicator command acts on the active pane; pane 2 is the second sub chart, which the model
  // counts as sub indicator 1.
  pane->GetKChartModeData()->SetActivePane(2);
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(14), 0);
  ASSERT_EQ(obj.GetSubIndicatorID(1), 14);
  const int type = zephStockTADataKindOf(14);
  // Both series are looked up afresh on each call, because loading replaces them and pointers kept
  // from an earlier check would show the old ones.
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    int index = -1;
    auto series = obj.FindDataSeries(type, "", &index);
    auto bars = obj.GetBarDataPtr();
    ASSERT_NE(series, nullptr);
    ASSERT_NE(bars, nullptr);
    EXPECT_GE(index, 0);
    EXPECT_EQ(series->GetSize(), bars->GetSize());
    EXPECT_EQ(series->GetWindowSize(), bars->GetWindowSize());
    EXPECT_EQ(series->GetUsedCount(), bars->GetUsedCount());
    EXPECT_EQ(series->GetBasePos(), bars->GetBasePos());
    // The casts to TAData_2 below rely on this kind, so a mismatch has to stop the check here.
    ASSERT_EQ(series->GetKind(), CTADataSeries::kTA2);
    for (int i = 0; i < bars->GetEndPos(); i++) {
      const int d = static_cast<const TAData_2*>(series->GetRecordAt(i))->date;
      // Date 0 marks a bar without a record. Otherwise a record may be older than its bar but not
      // newer, which would show a value before its time.
      EXPECT_TRUE(d == 0 || d <= bars->GetBars()[i].date) << i;
    }
    // Every record the cache has for the bars sits at its own bar.
    void* p = nullptr;
    int values = 0;
    const int end = bars->GetEndPos();
    // The cache is asked for records up to the last used bar's date, in an array that the caller
    // must delete.
    const int m = key->GetNewTAData(type, obj.GetFreq(), "", bars->GetBars()[end - 1].date, bars->GetSize(), &p,
                                    &values, 1);
    ASSERT_EQ(values, 2);
    const auto* recs = static_cast<const TAData_2*>(p);
    int matched = 0;
    // Both lists run upward by date, so i never moves back. With bars dated 5, 6, 7 and records 5,
    // 7, it stays at 0 for the first record and moves to 2 for the second.
    for (int j = 0, i = 0; j < m; j++) {
      while (i < end && bars->GetBars()[i].date < recs[j].date) i++;
      // A record whose date has no bar is passed over, not counted as an error; the minimum of
      // matches below keeps the loop from passing with nothing compared.
      if (i == end || bars->GetBars()[i].date != recs[j].date) continue;
      const auto* r = static_cast<const TAData_2*>(series->GetRecordAt(i));
      EXPECT_EQ(r->date, recs[j].date) << i;
      EXPECT_EQ(r->value[1], recs[j].value[1]) << i;
      matched++;
    }
    delete[] recs;
    EXPECT_GT(matched, 20);
  };
  check("loaded");
  const int n = obj.GetDataSeriesCount();
  EXPECT_TRUE(obj.AddTADataSeries(key, 14, ""));
  EXPECT_EQ(obj.GetDataSeriesCount(), n) << "replaced, not added";
  EXPECT_TRUE(obj.AddTADataSeries(key, 31, "")) << "a futures kind on a stock: no series, no failure";
  EXPECT_EQ(obj.FindDataSeries(zephStockTADataKindOf(31)), nullptr);
  EXPECT_FALSE(obj.AddTADataSeries(nullptr, 14, ""));
  if (obj.LoadMoreBars(key, 40) > 0) check("older bars read");

  EXPECT_FALSE(obj.RemoveDataSeries(key, -1));
  EXPECT_FALSE(obj.RemoveDataSeries(key, obj.GetDataSeriesCount()));
  // One more subscription is taken before counting, so the removal is seen to drop exactly one and
  // leave the others in place.
  ASSERT_TRUE(key->AddTADataType(type, obj.GetFreq(), ""));
  const int subs = key->GetTADataTypeCount(type, obj.GetFreq(), "");
  int index = -1;
  ASSERT_NE(obj.FindDataSeries(type, "", &index), nullptr);
  EXPECT_TRUE(obj.RemoveDataSeries(key, index));
  EXPECT_EQ(obj.FindDataSeries(type, ""), nullptr);
  EXPECT_EQ(key->GetTADataTypeCount(type, obj.GetFreq(), ""), subs - 1) << "its subscription dropped";

  // At a frequency the cache has no such data for, the day's series goes too.
  EXPECT_TRUE(obj.AddTADataSeries(key, 14, ""));
  ASSERT_NE(obj.FindDataSeries(type, ""), nullptr);
  ASSERT_TRUE(obj.LoadData(key, 2, 300));
  EXPECT_EQ(obj.FindDataSeries(type, ""), nullptr);
  // Indicator 14 still sits in the slot, so loading the day's bars brings its series back without
  // a call to AddTADataSeries.
  ASSERT_TRUE(obj.LoadData(key, kFreqDay, 300));
  check("back at the day");

  // Another indicator in the slot: the series it no longer needs goes.
  EXPECT_TRUE(obj.AddTADataSeries(key, 14, ""));
  // Indicator 1002 is computed from the bars alone, so the record series has no reader left, while
  // the bar series must stay.
  pane->SendMessage(WM_COMMAND, CKChartPaneWnd::CommandOfIndicatorId(1002), 0);
  ASSERT_EQ(obj.GetSubIndicatorID(1), 1002);
  EXPECT_EQ(obj.FindDataSeries(type, ""), nullptr);
  EXPECT_NE(obj.GetBarDataPtr(), nullptr);
}

}  // namespace
