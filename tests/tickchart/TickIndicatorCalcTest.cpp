// The intraday indicator calculator on made-up tick lists: reading only what
// is new, the kinds' formulas, the minute folding and the value range.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "TickIndicatorCalc.h"

namespace {

constexpr double kMark = CTickIndicatorCalc::kNoValue;

// Tick lists by number: entries of fields.
struct Lists {
  std::map<int, std::vector<std::map<int, int>>> lists;
  int symbolType = 1;
  std::vector<int> sessions = {9001330};
  std::map<std::tuple<int, int, int>, double> doubles;  // (list, entry, field)
  int decimals = 2;
  double fundFlow = kMark;
  std::vector<std::pair<int, int>> inner;  // inner values: (time, value)
  int innerPreClose = 0;
  int quoteTime = 0;
  void Add(int list, std::map<int, int> entry) { lists[list].push_back(std::move(entry)); }
  CTickIndicatorCalc::Reader Reader() {
    CTickIndicatorCalc::Reader r;
    r.count = [this](CStockKey*, int l) { return static_cast<int>(lists[l].size()); };
    r.field = [this](CStockKey*, int l, int i, int f) {
      const auto& e = lists[l].at(static_cast<size_t>(i));
      auto it = e.find(f);
      return it == e.end() ? static_cast<int>(0x80000000) : it->second;
    };
    r.tradeTime = [this](CStockKey*, int i) { return i < static_cast<int>(sessions.size()) ? sessions[i] : 0; };
    r.symbolType = [this](CStockKey*) { return symbolType; };
    r.doubleField = [this](CStockKey*, int l, int i, int f) {
      auto it = doubles.find({l, i, f});
      return it == doubles.end() ? kMark : it->second;
    };
    r.decimals = [this](CStockKey*) { return decimals; };
    r.fundFlow = [this](CStockKey*) { return fundFlow; };
    r.linked = [](CStockKey*) { return static_cast<CStockKey*>(nullptr); };
    r.innerCount = [this](CStockKey*) { return static_cast<int>(inner.size()); };
    r.innerField = [this](CStockKey*, int i, int f) {
      if (i < 0 || i >= static_cast<int>(inner.size())) return static_cast<int>(0x80000000);
      return f == 47 ? inner[static_cast<size_t>(i)].first : inner[static_cast<size_t>(i)].second;
    };
    r.innerPreClose = [this](CStockKey*) { return innerPreClose; };
    r.quoteField = [this](CStockKey*, int f) { return f == 47 ? quoteTime : 0; };
    return r;
  }
};

// Any non-null key: the reader answers for it.
CStockKey* Key() { return reinterpret_cast<CStockKey*>(0x1000); }

TEST(TickIndicatorCalc, KindsComputeTheirValues) {
  struct Case {
    int kind, list;
    std::map<int, int> fields;
    double v1, v2, v3;
  };
  const Case cases[] = {
      {2, 55, {{47, 32400}, {15, 300}, {14, 100}, {722, 1}, {723, 1}}, 300, 100, 75},
      {2, 55, {{47, 32400}, {15, 0}, {14, 0}, {722, 1}, {723, 1}}, 0, 0, kMark},
      {3, 55, {{47, 32400}, {15, 600}, {14, 100}, {722, 4}, {723, 0}}, 0, 25, 0},   // no count: left as it was
      {4, 55, {{47, 32400}, {15, 600}, {14, 200}, {722, 2}, {723, 2}}, 300, 100, 75},
      {6, 8, {{47, 32400}, {72, 30}, {74, 10}}, 30, 10, 75},
      {701, 8, {{47, 32400}, {72, 30}, {74, 10}}, 30, 10, 0},                     // kind 5's other number
      {6, 8, {{47, 32400}, {72, 5}, {74, -5}}, 5, -5, kMark},                     // a zero denominator
      {17, 2, {{47, 32400}, {117, 100}, {118, 200}, {119, 300}}, 1, 2, 3},
      {40, 2, {{47, 32400}, {40, 0}, {42, 5}, {97, 1}}, 0, 5, kMark},              // first not positive
      {69, 8, {{47, 32400}, {74, 10}}, kMark, 10, kMark},                          // a missing value
      {71, 20, {{47, 32400}, {72, 50}, {74, 20}}, 50, 20, 30},
      {51, 21, {{47, 32400}, {137, 42}}, 0, 0, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Lists l;
    l.Add(c.list, c.fields);
    CTickIndicatorCalc calc(c.kind, 1, 0, FALSE);
    calc.SetReader(l.Reader());
    ASSERT_TRUE(calc.Calculate(Key(), c.kind));
    ASSERT_EQ(calc.GetTickCount(), 1);
    const CTickIndRec& r = *calc.GetTickRecords(nullptr);
    EXPECT_DOUBLE_EQ(r.dValue1, c.v1);
    EXPECT_DOUBLE_EQ(r.dValue2, c.v2);
    EXPECT_DOUBLE_EQ(r.dValue3, c.v3);
  }
}

TEST(TickIndicatorCalc, ReadsWhatIsNewAndFoldsMinutes) {
  Lists l;
  for (int i = 0; i < 3; i++) l.Add(8, {{47, 32400 + 20 * i}, {72, 10 + i}, {74, 10}});
  CTickIndicatorCalc calc(6, 1, 1, FALSE);
  calc.SetReader(l.Reader());
  ASSERT_TRUE(calc.Calculate(Key(), 6));
  EXPECT_EQ(calc.m_nReadCount, 3);
  EXPECT_EQ(calc.GetMinuteCount(), 1);
  CMinuteIndRec* m = calc.GetMinuteRecords(nullptr);
  EXPECT_EQ(m[0].nTime, 32400);
  EXPECT_EQ(m[0].nFirstTick, 0);
  EXPECT_EQ(m[0].nLastTick, 2);
  EXPECT_DOUBLE_EQ(m[0].dValue1, 12);  // the minute holds its last entry
  // Nothing new: the last entry again, nothing changes.
  ASSERT_TRUE(calc.Calculate(Key(), 6));
  EXPECT_EQ(calc.GetMinuteCount(), 1);
  EXPECT_DOUBLE_EQ(m[0].dValue1, 12);
  // A new entry a minute on; the closing second and a time before the open share the last minute.
  l.Add(8, {{47, 32400 + 60}, {72, 1}, {74, 3}});
  ASSERT_TRUE(calc.Calculate(Key(), 6));
  EXPECT_EQ(calc.GetMinuteCount(), 2);
  EXPECT_DOUBLE_EQ(m[1].dValue3, 25);
  int t = 13 * 3600 + 1800, before = 8 * 3600 + 59 * 60;
  EXPECT_EQ(calc.GetMinuteIndex(Key(), &t), 270);
  EXPECT_EQ(calc.GetMinuteIndex(Key(), &before), 270);
  int bad = 0;
  EXPECT_EQ(calc.GetMinuteIndex(Key(), &bad), -1);
  EXPECT_EQ(calc.GetMinuteIndex(nullptr, &t), -1);
  calc.ResetMinutes();
  EXPECT_EQ(calc.GetMinuteCount(), 0);
  // An empty list fails and empties the records.
  Lists empty;
  CTickIndicatorCalc none(6, 1, 1, FALSE);
  none.SetReader(empty.Reader());
  EXPECT_FALSE(none.Calculate(Key(), 6));
  EXPECT_EQ(none.GetTickCount(), 0);
  EXPECT_FALSE(none.Calculate(nullptr, 6));
}

TEST(TickIndicatorCalc, TheRangeStartsEmptyAndFollowsTheRecords) {
  Lists l;
  l.Add(8, {{47, 32400}, {72, 30}, {74, 10}});
  l.Add(8, {{47, 32460}, {72, 50}, {74, 5}});
  // Two series in tick mode: the range follows the records asked for.
  CTickIndicatorCalc tick(5, 2, 0, TRUE);
  tick.SetReader(l.Reader());
  double hi = 0, lo = 0;
  tick.GetValueRange(&hi, &lo);
  EXPECT_LT(hi, lo);  // empty
  ASSERT_TRUE(tick.Calculate(Key(), 5));
  BOOL changed = FALSE;
  ASSERT_TRUE(tick.GetRange(0, 1, &changed));
  EXPECT_TRUE(changed);
  tick.GetValueRange(&hi, &lo);
  EXPECT_DOUBLE_EQ(hi, 50);
  EXPECT_DOUBLE_EQ(lo, 5);
  ASSERT_TRUE(tick.GetRange(0, 0, &changed));
  tick.GetValueRange(&hi, &lo);
  EXPECT_DOUBLE_EQ(hi, 30);
  EXPECT_DOUBLE_EQ(lo, 10);
  EXPECT_FALSE(tick.GetRange(1, 0, &changed));
  EXPECT_FALSE(tick.GetRange(0, 2, &changed));
  // Minute mode only widens; a full refresh empties it again.
  CTickIndicatorCalc minute(5, 2, 0, FALSE);
  minute.SetReader(l.Reader());
  ASSERT_TRUE(minute.Calculate(Key(), 5));
  ASSERT_TRUE(minute.GetRange(0, 1, &changed));
  ASSERT_TRUE(minute.GetRange(1, 1, &changed));
  EXPECT_FALSE(changed);
  minute.GetValueRange(&hi, &lo);
  EXPECT_DOUBLE_EQ(hi, 50);
  EXPECT_DOUBLE_EQ(lo, 5);
  minute.ResetAll();
  minute.GetValueRange(&hi, &lo);
  EXPECT_LT(hi, lo);
  // A percentage kind of one series: 0 to 100 whatever the records hold.
  CTickIndicatorCalc pct(6, 1, 1, TRUE);
  pct.SetReader(l.Reader());
  ASSERT_TRUE(pct.Calculate(Key(), 6));
  ASSERT_TRUE(pct.GetRange(0, 1, &changed));
  pct.GetValueRange(&hi, &lo);
  EXPECT_DOUBLE_EQ(hi, 100);
  EXPECT_DOUBLE_EQ(lo, 0);
  // Records without values report no change.
  Lists marks;
  marks.Add(8, {{47, 32400}});
  CTickIndicatorCalc blank(69, 1, 0, TRUE);
  blank.SetReader(marks.Reader());
  ASSERT_TRUE(blank.Calculate(Key(), 69));
  ASSERT_TRUE(blank.GetRange(0, 0, &changed));
  EXPECT_FALSE(changed);
}


// Kinds 67, 68, 72: list 55's fields less list 51's running volume of the same minute.
TEST(TickIndicatorCalc, DifferencesToListFiftyOneNeedTheSameMinutes) {
  Lists l;
  l.Add(55, {{47, 32400}, {40, 500}, {42, 700}});
  l.Add(55, {{47, 32460}, {40, 900}, {42, 800}});
  l.Add(51, {{47, 32400}, {517, 100}});
  l.Add(51, {{47, 32460}, {517, 300}});
  for (int kind : {67, 68, 72}) {
    SCOPED_TRACE(kind);
    CTickIndicatorCalc calc(kind, 2, 0, TRUE);
    calc.SetReader(l.Reader());
    ASSERT_TRUE(calc.Calculate(Key(), kind));
    ASSERT_EQ(calc.GetTickCount(), 2);
    const CTickIndRec& r = calc.GetTickArray()[1];
    EXPECT_EQ(r.nTime, 32460);
    EXPECT_EQ(r.dValue1, kind == 67 ? 500 : 600);  // 67: field 42 first
    EXPECT_EQ(r.dValue2, kind == 67 ? 600 : 500);
    EXPECT_EQ(r.dValue3, r.dValue2);
  }
  l.Add(55, {{47, 32520}, {40, 1}, {42, 1}});  // a minute list 51 lacks
  CTickIndicatorCalc calc(68, 2, 0, TRUE);
  calc.SetReader(l.Reader());
  EXPECT_FALSE(calc.Calculate(Key(), 68));
  EXPECT_EQ(calc.GetTickCount(), 0);
}

// Kinds 74-77 write the minutes straight from list 55's running totals.
TEST(TickIndicatorCalc, MinuteTotalsAndTheirIncrements) {
  Lists l;
  // Three ticks in 09:00, one in 09:01: totals a = 795 + 797, b = 794 + 796.
  l.Add(55, {{47, 32401}, {795, 10}, {797, 0}, {794, 20}, {796, 5}});
  l.Add(55, {{47, 32420}, {795, 30}, {797, 0}, {794, 40}, {796, 5}});
  l.Add(55, {{47, 32459}, {795, 50}, {797, 10}, {794, 60}, {796, 5}});
  l.Add(55, {{47, 32470}, {795, 80}, {797, 10}, {794, 90}, {796, 10}});
  {
    CTickIndicatorCalc calc(74, 18, 0, FALSE);
    calc.SetReader(l.Reader());
    ASSERT_TRUE(calc.Calculate(Key(), 74));
    ASSERT_EQ(calc.GetMinuteCount(), 2);
    const CMinuteIndRec* m = calc.GetMinuteRecords(nullptr);
    EXPECT_EQ(m[0].nTime, 32459) << "the tick's own time";
    EXPECT_EQ(m[0].dValue1, 60);
    EXPECT_EQ(m[0].dValue2, 65);
    EXPECT_EQ(m[0].dValue3, 5);
    EXPECT_EQ(m[1].dValue3, 100 - 90);
  }
  {
    CTickIndicatorCalc calc(76, 18, 0, FALSE);
    calc.SetReader(l.Reader());
    ASSERT_TRUE(calc.Calculate(Key(), 76));
    const CMinuteIndRec* m = calc.GetMinuteRecords(nullptr);
    EXPECT_EQ(m[0].nCount1, 60) << "the first minute follows its last tick";
    EXPECT_EQ(m[0].nCount2, 65);
    EXPECT_EQ(m[1].dValue1, 90 - 60) << "measured from the first minute's totals";
    EXPECT_EQ(m[1].dValue2, 100 - 65);
    EXPECT_EQ(m[1].dValue3, 5);
  }
  CTickIndicatorCalc calc(75, 18, 0, FALSE);
  calc.SetReader(l.Reader());
  EXPECT_FALSE(calc.Calculate(nullptr, 75)) << "no key";
}

// Kinds reading a second list, double fields or a key's own value: one entry each.
TEST(TickIndicatorCalc, KindsOfSharesDoublesAndFundFlow) {
  struct Case {
    const char* what;
    int kind, symbolType;
    std::map<int, std::map<int, int>> entry;  // list: fields of its entry 0
    double d644, fundFlow;
    int time;
    double v1, v2, v3;
  };
  const Case cases[] = {
      {"share of up less unchanged", 21, 2, {{8, {{47, 32400}, {72, 30}}}, {2, {{40, 80}, {97, 20}}}}, 0, 0,
       32400, 30, 60, 50},
      {"nothing left to share", 22, 2, {{8, {{47, 32400}, {74, 10}}}, {2, {{42, 20}, {97, 20}}}}, 0, 0, 32400, 10,
       0, kMark},
      {"a stock keeps zeros", 21, 1, {{8, {{47, 32400}, {72, 30}}}, {2, {{40, 80}, {97, 20}}}}, 0, 0, 0, 0, 0, 0},
      {"volume against the fund flow", 36, 1, {{51, {{47, 32400}, {517, 250}}}}, 0, 1000, 32400, 250, 1000, 25},
      {"no fund flow: the share stays", 36, 1, {{51, {{47, 32400}, {517, 250}}}}, 0, kMark, 32400, 250, kMark, 0},
      {"a bad time is skipped", 36, 1, {{51, {{47, 90000}, {517, 250}}}}, 0, 1000, 0, 0, 0, 0},
      {"644 to the decimals", 37, 1, {{55, {{47, 32400}}}}, 1.5, 0, 32400, 0, 0, 150},
      {"negated", 63, 1, {{55, {{47, 32400}}}}, 1.5, 0, 32400, 0, 0, -150},
      {"644 of 0 is left as it was", 37, 1, {{55, {{47, 32400}}}}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lists l;
    l.symbolType = c.symbolType;
    for (const auto& [list, fields] : c.entry) l.Add(list, fields);
    if (c.entry.count(55)) l.doubles[{55, 0, 644}] = c.d644;
    l.fundFlow = c.fundFlow;
    CTickIndicatorCalc calc(c.kind, 1, 0, TRUE);
    calc.SetReader(l.Reader());
    ASSERT_TRUE(calc.Calculate(Key(), c.kind));
    ASSERT_EQ(calc.GetTickCount(), 1);
    const CTickIndRec& r = calc.GetTickArray()[0];
    EXPECT_EQ(r.nTime, c.time);
    EXPECT_DOUBLE_EQ(r.dValue1, c.v1);
    EXPECT_DOUBLE_EQ(r.dValue2, c.v2);
    EXPECT_DOUBLE_EQ(r.dValue3, c.v3);
  }
  // Without entries these kinds succeed with nothing; 36 fails as its list is empty.
  for (int kind : {21, 37, 63}) {
    Lists empty;
    CTickIndicatorCalc calc(kind, 1, 0, TRUE);
    calc.SetReader(empty.Reader());
    EXPECT_TRUE(calc.Calculate(Key(), kind)) << kind;
    EXPECT_EQ(calc.GetTickCount(), 0);
  }
  Lists empty;
  CTickIndicatorCalc calc(36, 1, 1, TRUE);
  calc.SetReader(empty.Reader());
  EXPECT_FALSE(calc.Calculate(Key(), 36));
}

// Kind 44: the session's start and the reference value, then one point per inner value.
TEST(TickIndicatorCalc, InnerValuesMakeTheWholeSeries) {
  Lists l;
  l.inner = {{32460, 120}, {0, 130}, {32580, 140}};
  l.innerPreClose = 100;
  CTickIndicatorCalc calc(44, 1, 0, TRUE);
  calc.SetReader(l.Reader());
  ASSERT_TRUE(calc.Calculate(Key(), 44));
  ASSERT_EQ(calc.GetTickCount(), 5);
  const std::vector<CTickIndRec>& r = calc.GetTickArray();
  EXPECT_EQ(r[0].nTime, 9 * 3600);
  EXPECT_EQ(r[0].dValue3, 100);
  EXPECT_EQ(r[1].nTime, 32460);
  EXPECT_EQ(r[1].dValue3, 100);
  EXPECT_EQ(r[2].dValue3, 120);
  EXPECT_EQ(r[3].nTime, 0) << "an inner value without a time has none";
  EXPECT_EQ(r[3].dValue3, kMark);
  EXPECT_EQ(r[4].nTime, 32580);
  EXPECT_EQ(calc.m_nReadCount, 5);
  // A value that moves is read again: the series is built whole every time.
  l.inner[2].second = 150;
  ASSERT_TRUE(calc.Calculate(Key(), 44));
  EXPECT_EQ(calc.GetTickArray()[4].dValue3, 150);
  // None yet: two points, the second at the quote's time.
  Lists none;
  none.quoteTime = 33000;
  CTickIndicatorCalc first(44, 1, 0, TRUE);
  first.SetReader(none.Reader());
  ASSERT_TRUE(first.Calculate(Key(), 44));
  ASSERT_EQ(first.GetTickCount(), 2);
  EXPECT_EQ(first.GetTickArray()[1].nTime, 33000);
  // Without a first session it fails and keeps what it had.
  l.sessions = {0};
  EXPECT_FALSE(calc.Calculate(Key(), 44));
  EXPECT_EQ(calc.GetTickCount(), 5);
}

// Kind 64 follows the chain of linked keys to the first with list 38.
TEST(TickIndicatorCalc, TheLinkedKeysListThirtyEight) {
  CStockKey* const own = Key();
  CStockKey* const spot = reinterpret_cast<CStockKey*>(0x2000);
  CStockKey* const future = reinterpret_cast<CStockKey*>(0x3000);
  std::map<CStockKey*, CStockKey*> links = {{own, spot}, {spot, future}, {future, spot}};
  std::map<CStockKey*, int> entries = {{own, 2}, {spot, 0}, {future, 2}};
  CTickIndicatorCalc::Reader r;
  r.count = [&](CStockKey* k, int l) { return l == 38 ? entries[k] : 0; };
  r.field = [&](CStockKey* k, int, int i, int f) {
    if (f == 47) return i == 0 ? 0 : 32400 + 60 * i;  // the first entry has no time
    return k == future ? 12345 : 999;
  };
  r.tradeTime = [](CStockKey*, int i) { return i == 0 ? 9001330 : 0; };
  r.symbolType = [](CStockKey*) { return 2; };
  r.decimals = [&](CStockKey* k) { return k == future ? 2 : 4; };
  r.linked = [&](CStockKey* k) { return links[k]; };
  CTickIndicatorCalc calc(64, 0, 0, TRUE);
  calc.SetReader(r);
  ASSERT_TRUE(calc.Calculate(own, 64)) << "the linked key first, not the key's own list";
  ASSERT_EQ(calc.GetTickCount(), 2);
  EXPECT_EQ(calc.GetTickArray()[0].nTime, 0);
  EXPECT_EQ(calc.GetTickArray()[1].nTime, 32460);
  EXPECT_DOUBLE_EQ(calc.GetTickArray()[1].dValue3, 123.45) << "by the decimals of the key read";
  // Two keys linking each other, neither with entries: it fails, it does not walk for ever.
  entries[future] = 0;
  EXPECT_FALSE(calc.Calculate(own, 64));
  EXPECT_EQ(calc.GetTickCount(), 0);
  // No linked key: the key's own list.
  links.clear();
  CTickIndicatorCalc alone(64, 0, 0, TRUE);
  alone.SetReader(r);
  ASSERT_TRUE(alone.Calculate(own, 64));
  EXPECT_DOUBLE_EQ(alone.GetTickArray()[1].dValue3, 0.0999);
}

// Kind 78 writes list 55's double 976 into the minutes; the first minute keeps its value.
TEST(TickIndicatorCalc, TheMinuteDoubleGoesStraightToTheMinutes) {
  Lists l;
  l.Add(55, {{47, 32410}});
  l.Add(55, {{47, 32430}});
  l.Add(55, {{47, 32530}});
  l.Add(55, {{47, 32570}});
  l.doubles[{55, 0, 976}] = 1.25;
  l.doubles[{55, 1, 976}] = 2.5;  // in the first minute again: not taken
  l.doubles[{55, 2, 976}] = 4.0;
  l.doubles[{55, 3, 976}] = -1;  // no valid value: the minute keeps its own
  CTickIndicatorCalc calc(78, 18, 0, FALSE);
  calc.SetReader(l.Reader());
  ASSERT_TRUE(calc.Calculate(Key(), 78));
  EXPECT_EQ(calc.GetTickCount(), 0) << "no records per entry";
  ASSERT_EQ(calc.GetMinuteCount(), 3);
  const CMinuteIndRec* m = calc.GetMinuteRecords(nullptr);
  EXPECT_EQ(m[0].nTime, 32430);
  EXPECT_EQ(m[0].nLastTick, 1);
  EXPECT_DOUBLE_EQ(m[0].dValue3, 1.25);
  EXPECT_DOUBLE_EQ(m[2].dValue3, 4.0);
  EXPECT_EQ(m[2].nTime, 32570);
  EXPECT_FALSE(calc.Calculate(nullptr, 78));
  EXPECT_EQ(calc.GetMinuteCount(), 0) << "no key: the minutes go";
}

}  // namespace
