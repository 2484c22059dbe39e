// The indicators' input: the model's bars as bar objects, a sub chart's
// records carried in the bars' extra values, and the passes handing them on.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "BarArraySupport.h"
#include "IndicatorSeriesSupport.h"
#include "KChartModeData.h"
#include "KChartPaneFixture.h"
#include "RecordIndicator.h"
#include "TAFormula.h"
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

// A block of technical-analysis records of a kind (2-5): date, a second
// int, then kind - 1 doubles.
std::vector<unsigned char> Block(int nKind, const std::vector<std::pair<int, std::vector<double>>>& recs) {
  const size_t size = size_t(8 + 8 * (nKind - 1));
  std::vector<unsigned char> out(size * recs.size(), 0);
  for (size_t i = 0; i < recs.size(); i++) {
    std::memcpy(&out[i * size], &recs[i].first, sizeof(int));
    for (size_t k = 0; k < recs[i].second.size(); k++)
      std::memcpy(&out[i * size + 8 + 8 * k], &recs[i].second[k], sizeof(double));
  }
  return out;
}

TEST(TABarArrayFill, SeriesRecordsOfEachKindDateTheBarsAndFillTheirExtras) {
  const std::vector<ZephHistData> recs = {Rec(20260105, 0, 10, 12, 9, 11, 300), Rec(20260106, 0, 11, 15, 10, 14, 400)};
  auto sp = CreateTAIndicator(13);
  for (int kind = 2; kind <= 5; kind++) {
    const std::vector<double> values = {1.5, -2, 3, 4};
    const std::vector<double> held(values.begin(), values.begin() + (kind - 1));
    // Record 1 is a bar without a record of its own.
    const auto block = Block(kind, {{20260105, held}, {0, {7}}});
    CTABarArray a = indtest::Arr(recs);
    ASSERT_TRUE(CTAObj::FillBarArrayFromSeries(a, sp, block.data(), 2, kind)) << kind;
    EXPECT_EQ(a[0].GetDate(), 20260105) << kind;
    EXPECT_EQ(a[1].GetDate(), 0) << kind;
    ASSERT_EQ(a[0].GetExtraCount(), 4) << kind;
    for (int k = 0; k < 4; k++) EXPECT_EQ(a[0].GetExtra(k), k < kind - 1 ? values[size_t(k)] : 0.0) << kind << " " << k;
    EXPECT_EQ(a[1].GetExtra(0), 7.0) << kind;
    EXPECT_EQ(a[1].GetClose(), 14) << "the prices stay, kind " << kind;
  }
  const auto block = Block(2, {{20260105, {1}}, {20260106, {2}}, {20260107, {3}}});
  CTABarArray a = indtest::Arr(recs);
  EXPECT_FALSE(CTAObj::FillBarArrayFromSeries(a, nullptr, block.data(), 3, 2)) << "no indicator";
  EXPECT_FALSE(CTAObj::FillBarArrayFromSeries(a, sp, nullptr, 3, 2)) << "no records";
  EXPECT_FALSE(CTAObj::FillBarArrayFromSeries(a, sp, block.data(), 0, 2)) << "no records";
  // Another count: the array takes it, each slot a new bar.
  ASSERT_TRUE(CTAObj::FillBarArrayFromSeries(a, sp, block.data(), 3, 2));
  ASSERT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a[2].GetDate(), 20260107);
  EXPECT_EQ(a[2].GetExtra(0), 3.0);
  EXPECT_EQ(a[0].GetClose(), 0);
}

TEST(TABarArrayFill, RecordFieldsByKind) {
  const auto two = Block(3, {{20260105, {1, 2}}, {20260106, {3, 4}}});
  EXPECT_EQ(GetBarFieldInt(two.data(), 1, 2, 3), 20260106);
  EXPECT_EQ(GetBarFieldDouble(two.data(), 1, 2, 3, 1), 4.0);
  EXPECT_EQ(GetBarFieldDouble(two.data(), 1, 2, 3, 2), 0.0) << "a value the kind lacks";
  EXPECT_EQ(GetBarFieldInt(two.data(), 2, 2, 3), 0) << "past the count";
  EXPECT_EQ(GetBarFieldDouble(two.data(), 2, 2, 3, 0), 0.0) << "past the count";
  EXPECT_EQ(GetBarFieldDouble(two.data(), 0, 2, 6, 0), 0.0) << "another kind";
  // Any other kind steps over 48-byte bar records.
  const std::vector<ZephHistData> bars = {Rec(20260105, 0, 1, 1, 1, 1, 1), Rec(20260106, 0, 1, 1, 1, 1, 1)};
  EXPECT_EQ(GetBarFieldInt(bars.data(), 1, 2, 0), 20260106);
}

TEST(TAObjIndicatorData, DataTypeAndRecordKindOfAnId) {
  struct Case {
    int id, type, kind;
  } cases[] = {
      {1, 1, 5},      {106, 60, 5},  {48, 8, 5},    {5, 2, 4},     {43, 4, 4},   {14, 11, 3},  {47, 102, 3},
      {2008, 19, 3},  {13, 10, 2},   {201, 28, 2},  {213, 40, 2},  {214, 23, 2}, {2007, 59, 2}, {39, 57, 2},
      {104, 0, 0},    {2001, 0, 0},  {1005, 0, 0},  {3001, 0, 0},  {0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTAObj::GetIndicatorDataType(c.id), c.type) << c.id;
    EXPECT_EQ(CTAObj::GetIndicatorDataKind(c.id), c.kind) << c.id;
  }
}

// An indicator that notes how its steps are run: outputs bar i + 1 on every
// bar it computes.
class ProbeIndicator : public CTAIndicator {
 public:
  ProbeIndicator() : CTAIndicator(2001, {1, 0, 0}) {}
  int GetDrawStyle() const override { return kStyleLine; }
  BOOL Calculate(CStockKey*, const CTABarArray&, int nCount, int nStart, int nKind) override {
    full++;
    Note(nCount, nStart, nKind);
    for (int i = 0; i < CalcCount(nCount); i++) m_out[size_t(i)].v[0] = i + 1;
    return ok;
  }
  BOOL CalculateInstant(CStockKey*, const CTABarArray&, int nCount, int nStart, int nNew, int nKind) override {
    instant++;
    news = nNew;
    Note(nCount, nStart, nKind);
    for (int i = GetDataCount() - nNew - 1; i < CalcCount(nCount); i++) m_out[size_t(i)].v[0] = i + 1;
    return ok;
  }
  void Note(int nCount, int nStart, int nKind) {
    count = nCount;
    start = nStart;
    kind = nKind;
  }
  int full = 0, instant = 0, count = -1, start = -1, kind = -1, news = -1;
  BOOL ok = TRUE;
};

TEST(TAObjIndicatorSteps, FullAndInstantStepsOverTheRecordsAndTheEmptySlots) {
  std::vector<ZephHistData> recs;
  for (int i = 0; i < 10; i++) recs.push_back(Rec(20260105 + i, 0, 1, 1, 1, 1, 1));
  recs.resize(14);  // four empty slots for the bars to come
  const CTABarArray a = indtest::Arr(recs, 6);
  ProbeIndicator p;
  ASSERT_TRUE(CTAObj::CalcIndicatorPass(p, nullptr, a, 10, 14, 6, -1, 4));
  EXPECT_EQ(p.full, 1);
  EXPECT_EQ(p.GetDataCount(), 10);
  EXPECT_EQ(p.count, 14);
  EXPECT_EQ(p.start, 6);
  EXPECT_EQ(p.kind, 4);
  ASSERT_EQ(p.GetOutputBarCount(), 14) << "every slot prepared";
  EXPECT_EQ(p.GetValue(9, 0), 10.0);
  EXPECT_EQ(p.GetValue(10, 0), kTANoValue) << "an empty slot gets no value";

  // One new bar: only the last old record and the new one are prepared again.
  ASSERT_TRUE(CTAObj::CalcIndicatorPass(p, nullptr, a, 11, 14, 6, 1, 4));
  EXPECT_EQ(p.instant, 1);
  EXPECT_EQ(p.full, 1);
  EXPECT_EQ(p.news, 1);
  EXPECT_EQ(p.GetDataCount(), 11);
  EXPECT_EQ(p.GetValue(10, 0), 11.0);

  // Without the older records (a cleared series) the short range cannot be
  // prepared: the same call recomputes every record.
  p.ClearSeries();
  ASSERT_TRUE(CTAObj::CalcIndicatorPass(p, nullptr, a, 11, 14, 6, 1, 4));
  EXPECT_EQ(p.instant, 1);
  EXPECT_EQ(p.full, 2);
  ASSERT_EQ(p.GetOutputBarCount(), 14);
  EXPECT_EQ(p.GetValue(0, 0), 1.0);
  // More new bars than records: the same.
  ASSERT_TRUE(CTAObj::CalcIndicatorPass(p, nullptr, a, 11, 14, 6, 11, 4));
  EXPECT_EQ(p.full, 3);

  EXPECT_FALSE(CTAObj::CalcIndicatorPass(p, nullptr, a, 10, 15, 6, -1, 0)) << "more slots than bars";
  p.ok = FALSE;
  EXPECT_FALSE(CTAObj::CalcIndicatorPass(p, nullptr, a, 10, 14, 6, -1, 0)) << "the indicator's failure";
}

// A model of 30 bars in a block of 40 slots, without a quote key.
class TAObjPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 30; i++) bars_.push_back(Rec(20260105 + i, 0, 100 + i, 110 + i, 90 + i, 100 + 2 * i, 1000));
    bars_.resize(40);
    ASSERT_TRUE(obj_.AddDataSeries(nullptr, 0, "", bars_.data(), 40, CTADataSeries::kBars, 40, 30, 0));
    ASSERT_EQ(obj_.GetDataCount(), 30);
  }
  // The series of id 13 (one value a record, record i of bar i): value i * 10
  // for the first nUsed bars.
  void AddSeries13(int nUsed) {
    std::vector<std::pair<int, std::vector<double>>> recs;
    for (int i = 0; i < 40; i++) recs.push_back({i < nUsed ? bars_[size_t(i)].date : 0, {i < nUsed ? i * 10.0 : 0}});
    const auto block = Block(2, recs);
    ASSERT_TRUE(obj_.AddDataSeries(nullptr, 13, "", block.data(), 40, CTADataSeries::kTA1, 40, nUsed, 0));
  }
  std::vector<ZephHistData> bars_;
  CTAObj obj_;
};

TEST_F(TAObjPassTest, ASubChartWithoutItsSeriesIsSkippedAndTheOthersComputed) {
  obj_.SetSubIndicators({13, 2001});
  CTAIndicator* rec = obj_.GetSubIndicator(0);
  CTAIndicator* volume = obj_.GetSubIndicator(1);
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(obj_.CalcSubChartTA(nullptr, 0, 29)) << "no series yet is no failure";
  EXPECT_EQ(rec->GetOutputBarCount(), 0);
  EXPECT_EQ(volume->GetOutputBarCount(), 40);
  EXPECT_NE(volume->GetValue(29, 0), kTANoValue);

  AddSeries13(0);
  EXPECT_TRUE(obj_.CalcSubChartTA(nullptr, 0, 29));
  EXPECT_EQ(rec->GetOutputBarCount(), 0) << "a series without used records is skipped too";

  // Its records arrived: the record's value on each bar, read as the id's
  // one-value records; the bars are back in the array for later readers.
  AddSeries13(30);
  EXPECT_TRUE(obj_.CalcSubChartTA(nullptr, 0, 29));
  ASSERT_EQ(rec->GetOutputBarCount(), 40);
  for (int i : {1, 15, 29}) EXPECT_EQ(rec->GetValue(i, 0), i * 10.0) << i;
  EXPECT_EQ(rec->GetValue(30, 0), kTANoValue) << "a slot after the records";
  EXPECT_EQ(obj_.GetBarArray()[5].GetDate(), bars_[5].date);
  EXPECT_EQ(obj_.GetBarArray().GetStartIndex(), 29);

  // A series of the same type under another key text is not this one's.
  rec->ClearSeries();
  int at = -1;
  ASSERT_NE(obj_.FindDataSeries(CTAObj::GetIndicatorDataType(13), "", &at), nullptr);
  ASSERT_TRUE(obj_.RemoveDataSeries(nullptr, at));
  std::vector<std::pair<int, std::vector<double>>> other(40, {20260105, {5}});
  const auto block = Block(2, other);
  ASSERT_TRUE(obj_.AddDataSeries(nullptr, 13, "TSE.TW", block.data(), 40, CTADataSeries::kTA1, 40, 30, 0));
  EXPECT_TRUE(obj_.CalcSubChartTA(nullptr, 0, 29));
  EXPECT_EQ(rec->GetOutputBarCount(), 0);
}

TEST_F(TAObjPassTest, StartBelowTheLowerBoundComputesNothing) {
  obj_.SetMainIndicators({3001}, {{5, 0, 0}});
  obj_.SetSubIndicators({2001});
  CTAIndicator* ma = obj_.GetMainIndicator(0);
  CTAIndicator* volume = obj_.GetSubIndicator(0);
  ASSERT_NE(ma, nullptr);
  ma->ClearSeries();
  volume->ClearSeries();
  EXPECT_FALSE(obj_.CalcMainChartTA(nullptr, 5, 4));
  EXPECT_FALSE(obj_.CalcMainChartTAInstant(nullptr, 5, 4, 0));
  EXPECT_FALSE(obj_.CalcSubChartTA(nullptr, 5, 4));
  EXPECT_FALSE(obj_.CalcSubChartTAInstant(nullptr, 5, 4, 0));
  EXPECT_EQ(ma->GetOutputBarCount(), 0);
  EXPECT_EQ(volume->GetOutputBarCount(), 0);
  EXPECT_TRUE(obj_.CalcMainChartTA(nullptr, 5, 5));
  EXPECT_EQ(ma->GetOutputBarCount(), 40);
}

TEST_F(TAObjPassTest, AnInstantPassWithoutTheOlderRecordsRecomputesInFull) {
  obj_.SetMainIndicators({3001}, {{5, 0, 0}});
  CTAIndicator* ma = obj_.GetMainIndicator(0);
  ASSERT_NE(ma, nullptr);
  ASSERT_TRUE(obj_.CalcMainChartTA(nullptr, 0, 29));
  std::vector<double> full;
  for (int i = 0; i < 30; i++) full.push_back(ma->GetValue(i, 0));
  ASSERT_NE(full[29], kTANoValue);
  EXPECT_EQ(ma->GetValue(30, 0), kTANoValue) << "no value in an empty slot";

  ma->ClearSeries();
  EXPECT_TRUE(obj_.CalcMainChartTAInstant(nullptr, 0, 29, 1));
  ASSERT_EQ(ma->GetOutputBarCount(), 40);
  for (int i = 0; i < 30; i++) EXPECT_EQ(ma->GetValue(i, 0), full[size_t(i)]) << i;
  // With its records the instant pass gives the full pass's values too.
  EXPECT_TRUE(obj_.CalcMainChartTAInstant(nullptr, 0, 29, 0));
  for (int i : {0, 4, 28, 29}) EXPECT_EQ(ma->GetValue(i, 0), full[size_t(i)]) << i;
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
  ASSERT_EQ(a.GetCount(), obj.GetBarDataPtr()->GetSize()) << "every slot of the bar series";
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
  int at = -1;
  ASSERT_NE(obj.FindDataSeries(CTAObj::GetIndicatorDataType(13), "", &at), nullptr);
  ASSERT_TRUE(obj.RemoveDataSeries(nullptr, at));
  CTAIndicator* volume = obj.GetSubIndicator(0);
  ASSERT_NE(volume, nullptr);
  volume->ClearSeries();
  EXPECT_TRUE(obj.CalcSubChartTA(pane->GetStockKey(), 0, last));
  EXPECT_EQ(rec->GetOutputBarCount(), 0);
  EXPECT_EQ(volume->GetOutputBarCount(), obj.GetBarDataPtr()->GetSize());
  EXPECT_NE(volume->GetValue(n - 1, 0), kTANoValue);
}

}  // namespace
