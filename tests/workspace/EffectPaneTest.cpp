// The effect pane (kind 16) and its settings sheet: settings keys, the
// pane's symbol rules and header arithmetic as tables, the pane over the
// scenario market (seven compared lines, stepping, commands), and the
// sheet's date and period checks and its OK.
#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DialogDriver.h"
#include "EffectModeData.h"
#include "EffectPaneWnd.h"
#include "EffectSettingSheet.h"
#include "FakeStockMgr.h"
#include "FontRef.h"
#include "InspectorTool.h"
#include "MgrAlert.h"
#include "NullLumoApp.h"
#include "TickChild.h"
#include "ScenarioPageFixture.h"
#include "PageModelFixture.h"
#include "PageSet.h"
#include "PaneRecord.h"
#include "RegionResources.h"
#include "ScenarioUniverse.h"
#include "StockList.h"
#include "ToolMgr.h"
#include "TradeUtil.h"
#include "VeltSim.h"
#include "ZephAppBase.h"
#include "sim/Clock.h"
#include "sim/Market.h"
#include "zephStock.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"

namespace {

// Three separate objects are used: one loaded from an element without attributes, to read the
// defaults; a pair that goes through save and load; and one loaded with bad values. Kind 16 is
// looked up in the class table as well, because that entry ties a page's kind number to this
// settings class. The entry may be the class itself or one derived from it.
TEST(EffectModeDataTest, KeysDefaultsAndLateDates) {
  CEffectModeData fresh;
  ASSERT_TRUE(pagetest::LoadText(fresh, "<Mode/>"));
  EXPECT_EQ(fresh.m_nLineWidth, 1);
  EXPECT_EQ(fresh.m_nDrawGrid, 1);
  EXPECT_EQ(fresh.m_nShowSymbolID, 1);
  EXPECT_EQ(fresh.m_nDrawTitle, 1);
  EXPECT_EQ(fresh.m_nCycleTime, 3);
  EXPECT_EQ(fresh.m_nRangeType, 0);
  // The bar frequency is a number derived from m_nFreqType, not the stored value. Type 0 gives 8
  // here and type 4 gives 12 further down; the pane test sees 9 for type 1, so these cases all fit
  // 8 plus the type. Keep the two numberings apart: the settings hold 0 to 5, while the loaders
  // and bars use 8 to 13.
  EXPECT_EQ(fresh.GetBarFrequency(), 8);
  EXPECT_TRUE(GetModeDataClassTable().GetAt(16)->IsDerivedFrom(RUNTIME_CLASS(CEffectModeData)));

  CEffectModeData a;
  a.SetSymbolID("2330.TW");
  a.SetOther(0, "2317.TW");
  a.SetOther(3, "2454.TW");
  a.m_nFreqType = 4;
  a.m_nRangeMode = 2;
  // 29 February exists only in a leap year, so the date comes back as 20240229 only if the save
  // and load handle that day as a real one.
  a.SetStartDate(CTime(2024, 2, 29, 0, 0, 0));
  a.SetEndDate(CTime(2039, 6, 1, 0, 0, 0));  // past 32-bit seconds: kept as its text
  const CString xml = pagetest::SaveText(a);
  // OthersID is positional: six slots joined by five commas, with empty slots written as nothing
  // between them. Slots 0 and 3 are filled here, so two empty entries stand between the symbols
  // and two more follow. Dropping the empty ones would move 2454.TW to slot 1 on loading, and with
  // it the line colour, which goes by slot.
  EXPECT_NE(xml.Find("OthersID=\"2317.TW,,,2454.TW,,\""), -1) << LPCSTR(xml);
  EXPECT_NE(xml.Find("EndDate=\"20390601\""), -1) << LPCSTR(xml);
  CEffectModeData b;
  ASSERT_TRUE(pagetest::LoadText(b, xml));
  CString symbol;
  EXPECT_TRUE(b.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(b.GetOther(3), "2454.TW");
  EXPECT_EQ(b.GetOther(5), "");
  EXPECT_EQ(b.GetBarFrequency(), 12);
  EXPECT_EQ(CEffectModeData::DateText(b.GetStartDate()), "20240229");
  EXPECT_EQ(CEffectModeData::DateText(b.GetEndDate()), "20390601");

  // Values out of their ranges fall back; an unreadable date keeps the default.
  CEffectModeData c;
  // The default is read from the object itself before loading, so the check compares with whatever
  // the default is and needs no fixed date.
  const CString before = CEffectModeData::DateText(c.GetHistDate());
  // Each attribute fails in its own way: FreqType and RangeMode are above their ranges, RangeType
  // is below, and HistDate uses dashes where the saved form is eight digits. The load as a whole
  // still succeeds; only the single values fall back, the three numbers to 0.
  ASSERT_TRUE(pagetest::LoadText(c, "<Mode FreqType=\"9\" RangeMode=\"5\" RangeType=\"-1\" HistDate=\"2024-01-01\"/>"));
  EXPECT_EQ(c.m_nFreqType, 0);
  EXPECT_EQ(c.m_nRangeMode, 0);
  EXPECT_EQ(c.m_nRangeType, 0);
  EXPECT_EQ(CEffectModeData::DateText(c.GetHistDate()), before);
}

TEST(EffectModeDataTest, FontKeysTheLoadedSymbolParamsAndDefaults) {
  // Fonts go under their own names only while Init is set; old pages' names still load.
  CEffectModeData a;
  // Init decides only whether the two font keys are written. With 1 both appear as WordFont and
  // DigitalFont; after SetInit(0) the same object saves neither, although its font names are still
  // set.
  a.SetInit(1);
  a.SetTextFontFace("Text A");
  a.SetDigitFontFace("Digit A");
  CString xml = pagetest::SaveText(a);
  EXPECT_NE(xml.Find("WordFont=\"Text A\""), -1) << LPCSTR(xml);
  EXPECT_NE(xml.Find("DigitalFont=\"Digit A\""), -1);
  EXPECT_EQ(xml.Find("TextFontFace"), -1);
  a.SetInit(0);
  xml = pagetest::SaveText(a);
  EXPECT_EQ(xml.Find("WordFont"), -1);
  EXPECT_NE(xml.Find("SymbolID"), -1) << "every other key is written whatever Init says";
  struct Case {
    const char* page;
    const char *text, *digit;
  } cases[] = {{"<Mode WordFont=\"W\" DigitalFont=\"D\" TextFontFace=\"old\"/>", "W", "D"},
               {"<Mode TextFontFace=\"old\" DigitFontFace=\"oldD\"/>", "old", "oldD"}};
  // The first page carries both WordFont and TextFontFace, and the result is "W": the key that is
  // written today wins over the other name. The second page has only the other names, and those
  // are then taken.
  for (const Case& c : cases) {
    CEffectModeData b;
    ASSERT_TRUE(pagetest::LoadText(b, c.page));
    EXPECT_EQ(b.GetTextFontFace(), c.text) << c.page;
    EXPECT_EQ(b.GetDigitFontFace(), c.digit) << c.page;
  }

  // A page without a main symbol keeps none through Validate.
  CEffectModeData v;
  // Loading an empty SymbolID is remembered. The symbol set by hand afterwards is therefore
  // cleared again by Validate, and GetActiveSymbol returns FALSE. The next load, with 2317.TW,
  // ends that state, so the same object keeps its symbol through the second Validate.
  ASSERT_TRUE(pagetest::LoadText(v, "<Mode SymbolID=\"\"/>"));
  v.SetSymbolID("2330.TW");
  v.Validate();
  CString symbol;
  EXPECT_FALSE(v.GetActiveSymbol(symbol));
  ASSERT_TRUE(pagetest::LoadText(v, "<Mode SymbolID=\"2317.TW\"/>"));
  v.Validate();
  EXPECT_TRUE(v.GetActiveSymbol(symbol));
  EXPECT_TRUE(v.GetTitleListID(symbol));
  EXPECT_EQ(symbol, "2317.TW");

  // Parameters: the symbol part before ';', the lock honoured only when asked.
  struct Param {
    const char* param;
    int lock, honour;
    const char* expect;
  } params[] = {{"2454.TW", 0, 1, "2454.TW"},        {"2330.tw", 0, 1, "2330.TW"},  // the same in other letters
                {"2308.TW;extra", 0, 1, "2308.TW"}, {"", 0, 1, "2330.TW"},
                {"2454.TW", 1, 1, "2330.TW"},       {"2454.TW", 1, 0, "2454.TW"}};
  // Each row starts from a fresh object on 2330.TW, so the expected text tells whether SetParam
  // changed it. An empty parameter leaves the symbol alone. With the lock on, 2454.TW is refused
  // when the second argument is 1 and taken when it is 0, so a caller can override the user's lock
  // on purpose.
  for (const Param& p : params) {
    CEffectModeData d;
    d.SetSymbolID("2330.TW");
    d.m_nLockSymbol = p.lock;
    d.SetParam(p.param, p.honour);
    d.GetActiveSymbol(symbol);
    EXPECT_EQ(symbol, p.expect) << p.param << " lock " << p.lock;
  }

  // Defaults: an empty main symbol from the watch list (TSE.TW without the
  // stock manager), and the old TE exchange written TW.
  CEffectModeData r;
  // No stock manager has been hooked up in this test yet, so there is no watch list to take a
  // first symbol from, and the fallback TSE.TW is used.
  r.ResetDefaults();
  r.GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "TSE.TW");
  pagetest::CFakeStockMgr stock;
  stock.firstSymbol = "1101.TW";
  stock.symbolTypes["1101.TW"] = 1;
  // The hook keeps a reference to a local object and is global itself, so it must be emptied
  // before this function ends. The checks between here and the reset are EXPECTs, which do not
  // return early; an ASSERT among them could leave the hook pointing to a destroyed object.
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  CEffectModeData f;
  f.ResetDefaults();
  f.GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "1101.TW");
  EXPECT_TRUE(f.ValidateSymbol());
  // A symbol that is already set is not replaced by the list's first one, only its exchange part
  // is rewritten: 2330.TE becomes 2330.TW. ValidateSymbol then fails because the fake manager
  // knows a type for 1101.TW alone.
  f.SetSymbolID("2330.TE");
  f.ResetDefaults();
  f.GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_FALSE(f.ValidateSymbol()) << "not a symbol the stock manager knows";
  GetModeDataHooks().fnStockMgr = nullptr;
}

TEST(EffectPaneRules, NeighboursWrapAndDuplicatesGo) {
  CStringArray list;
  for (const char* s : {"A", "B", "C"}) list.Add(s);
  const struct {
    const char* from;
    BOOL next;
    const char* to;
  } steps[] = {{"C", TRUE, "A"}, {"A", FALSE, "C"}, {"A", TRUE, "B"}, {"X", TRUE, "A"}, {"X", FALSE, "A"}};
  // Stepping past either end continues at the other one. A symbol that is not in the list has no
  // position to step from, so both directions give the first entry, "A", not the last one for a
  // step back. An empty list gives an empty string.
  for (const auto& s : steps) EXPECT_EQ(CEffectPaneWnd::NeighbourOf(list, s.from, s.next), s.to) << s.from;
  EXPECT_EQ(CEffectPaneWnd::NeighbourOf(CStringArray(), "A", TRUE), "");

  // Slot 1 repeats the main symbol "B", slot 2 repeats slot 0, and slot 5 matches slot 4 because
  // letter case is ignored. The first of two equal entries stays. Repeats are emptied in place
  // without closing the gap, so the other symbols keep their slots.
  CString ids[6] = {"A", "B", "A", "", "c", "C"};
  EXPECT_TRUE(CEffectPaneWnd::RemoveDuplicates("B", ids));
  const char* const want[6] = {"A", "", "", "", "c", ""};
  for (int i = 0; i < 6; i++) EXPECT_EQ(ids[i], want[i]) << i;
  // The return value says whether anything was removed. A second pass finds nothing, and the empty
  // slots do not count as duplicates of one another.
  EXPECT_FALSE(CEffectPaneWnd::RemoveDuplicates("B", ids));
}

TEST(EffectPaneRules, HeaderFromTheNewerOfTwoBars) {
  using Bar = CEffectPaneWnd::BarRecord;
  // One price fills open, high, low and close, so a header close can only have come from the bar
  // the row names. The volume has a fraction on purpose, to show that the header cuts it: 1234.9
  // becomes 1234.
  auto bar = [](int date, int time, int close) {
    Bar b;
    b.nRequested = b.nDate = date;
    b.nTime = time;
    b.nClose = b.nOpen = b.nHigh = b.nLow = close;
    b.dVolume = 1234.9;
    return b;
  };
  // The newer bar is found by date and then by time, whichever slot it is in; the third row has
  // two bars of one day at 90000 and 133005. The ratio is the change times 10000 over the previous
  // close, in hundredths of a percent: 50 * 10000 / 1000 = 500, that is 5.00 %. For closes 3 and 2
  // it is -10000 / 3, cut to -3333.
  const struct {
    Bar a, b;
    BOOL ok;
    int close, change, ratio;
  } cases[] = {
      {bar(20260113, 0, 1000), bar(20260114, 0, 1050), TRUE, 1050, 50, 500},
      {bar(20260114, 0, 1050), bar(20260113, 0, 1000), TRUE, 1050, 50, 500},  // either order
      {bar(20260114, 90000, 1000), bar(20260114, 133005, 990), TRUE, 990, -10, -100},
      {bar(20260113, 0, 3), bar(20260114, 0, 2), TRUE, 2, -1, -3333},  // truncated
      {Bar(), bar(20260114, 0, 1050), FALSE, kStockNoValue, kStockNoValue, kStockNoValue},
      {bar(20260113, 0, 0), bar(20260114, 0, 1050), FALSE, kStockNoValue, kStockNoValue, kStockNoValue},
  };
  for (const auto& c : cases) {
    const Bar bars[2] = {c.a, c.b};
    // A default record or a previous close of 0 leaves nothing to compare with or divide by.
    // ComputeHeader then returns FALSE, and close, change and ratio hold kStockNoValue, so a
    // caller that ignores the result still has a marked value.
    CEffectPaneWnd::HeaderValues h;
    EXPECT_EQ(CEffectPaneWnd::ComputeHeader(bars, h), c.ok);
    EXPECT_EQ(h.nClose, c.close);
    EXPECT_EQ(h.nChange, c.change);
    EXPECT_EQ(h.nRatio, c.ratio);
    if (c.ok) {
      EXPECT_EQ(h.nVolume, 1234);
    }
  }
}

// The newest two bars from the history and today's quote (today is Wednesday 2026-01-14).
TEST(EffectPaneRules, BarsFromHistoryAndTodaysQuote) {
  using Bar = CEffectPaneWnd::BarRecord;
  // The other prices follow from the close, which makes the source of each expected number
  // readable: a close of 1000 gives open 995, high 1010 and low 990, and the volume is 100. The
  // quote below uses 1002, 1030, 980, 1020 and 40, so a mixed bar can be told from either source.
  auto hist = [](int date, int close) {
    ZephHistData h{};
    h.date = h.date2 = date;
    h.open = close - 5;
    h.high = close + 10;
    h.low = close - 10;
    h.close = close;
    h.volume = 100;
    return h;
  };
  CEffectPaneWnd::QuoteDay q;
  q.nToday = 20260114;
  q.nOpen = 1002;
  q.nHigh = 1030;
  q.nLow = 980;
  q.nPrice = 1020;
  q.dVolume = 40;
  CEffectPaneWnd::QuoteDay bare = q;  // a quote with only its price
  // A quote may have a last price before its open, high and low are known. The bar made from it
  // then takes the price for all of them, 1020 four times, so that no kStockNoValue reaches the
  // drawing.
  bare.nOpen = bare.nHigh = bare.nLow = kStockNoValue;
  // The pair d0/c0 is the older history bar and d1/c1 the newer one; nAck is the date handed over
  // with the history. The expected bars list requested date, date, time, volume, close, open, high
  // and low.
  const struct {
    const char* what;
    int nFreq, d0, c0, d1, c1, nAck;
    const CEffectPaneWnd::QuoteDay* pQuote;
    Bar want0, want1;
  } cases[] = {
      {"daily, today's bar in the history", 8, 20260113, 900, 20260114, 1000, 20260113, &q,
       {20260113, 20260113, 0, 100, 900, 895, 910, 890}, {20260114, 20260114, 0, 100, 1000, 995, 1010, 990}},
      {"daily, history up to yesterday", 8, 20260112, 800, 20260113, 900, 20260113, &q,
       {20260113, 20260113, 0, 100, 900, 895, 910, 890}, {20260114, 20260114, 0, 40, 1020, 1002, 1030, 980}},
      {"daily, a bare quote", 11, 20260112, 800, 20260113, 900, 20260113, &bare,
       {20260113, 20260113, 0, 100, 900, 895, 910, 890}, {20260114, 20260114, 0, 40, 1020, 1020, 1020, 1020}},
      {"weekly, this week's bar without today", 9, 20260109, 800, 20260113, 1000, 20260109, &q,
       {20260109, 20260109, 0, 100, 800, 795, 810, 790}, {20260113, 20260113, 0, 140, 1020, 995, 1030, 980}},
      {"weekly, last week's bar", 12, 20260102, 700, 20260109, 900, 20260109, &q,
       {20260109, 20260109, 0, 100, 900, 895, 910, 890}, {20260114, 20260114, 0, 40, 1020, 1002, 1030, 980}},
      {"weekly, history current", 9, 20260109, 800, 20260113, 1000, 20260114, &q,
       {20260109, 20260109, 0, 100, 800, 795, 810, 790}, {20260113, 20260113, 0, 100, 1000, 995, 1010, 990}},
      {"monthly, last month's bar", 10, 20251128, 700, 20251231, 900, 20251231, &q,
       {20251231, 20251231, 0, 100, 900, 895, 910, 890}, {20260114, 20260114, 0, 40, 1020, 1002, 1030, 980}},
      {"monthly, this month's bar", 13, 20251231, 900, 20260113, 1000, 20251231, &q,
       {20251231, 20251231, 0, 100, 900, 895, 910, 890}, {20260113, 20260113, 0, 140, 1020, 995, 1030, 980}},
  };
  // There are three outcomes. If today opens a new period, the history moves down one place and
  // the quote becomes the newest bar. If today falls in the last bar's week or month and nAck is
  // before today, the quote is merged: volume 100 + 40 = 140, close 1020, open still 995, high
  // max(1010, 1030), low min(990, 980). If the history already covers today, its bars stay as they
  // are, so today's volume is not added twice.
  for (const auto& c : cases) {
    const ZephHistData h[2] = {hist(c.d0, c.c0), hist(c.d1, c.c1)};
    Bar bars[2];
    CEffectPaneWnd::MakeBarRecords(h, 2, c.nAck, c.nFreq, *c.pQuote, bars);
    const Bar* want[2] = {&c.want0, &c.want1};
    for (int i = 0; i < 2; i++) {
      EXPECT_EQ(bars[i].nRequested, want[i]->nRequested) << c.what << " bar " << i;
      EXPECT_EQ(bars[i].nClose, want[i]->nClose) << c.what << " bar " << i;
      EXPECT_EQ(bars[i].nOpen, want[i]->nOpen) << c.what << " bar " << i;
      EXPECT_EQ(bars[i].nHigh, want[i]->nHigh) << c.what << " bar " << i;
      EXPECT_EQ(bars[i].nLow, want[i]->nLow) << c.what << " bar " << i;
      EXPECT_EQ(bars[i].dVolume, want[i]->dVolume) << c.what << " bar " << i;
    }
    // The header always has the bar before to compare with.
    CEffectPaneWnd::HeaderValues hv;
    ASSERT_TRUE(CEffectPaneWnd::ComputeHeader(bars, hv)) << c.what;
    // The previous close must be the older expected bar's close. A quote merged into the wrong
    // slot would show up here even when the newest bar is right.
    EXPECT_EQ(hv.nPrevClose, c.want0.nClose) << c.what;
  }
  // Without history today's bar stands alone: no previous close, no header.
  Bar bars[2];
  // A null history with a count of 0 is allowed. The quote still fills the newest slot, index 1,
  // while index 0 keeps the requested date 0, which marks it as unused.
  CEffectPaneWnd::MakeBarRecords(nullptr, 0, 0, 8, q, bars);
  EXPECT_EQ(bars[1].nClose, 1020);
  EXPECT_EQ(bars[0].nRequested, 0);
  CEffectPaneWnd::HeaderValues hv;
  EXPECT_FALSE(CEffectPaneWnd::ComputeHeader(bars, hv));
}

// The 51 value's colour: by the last two trades for types 2, 3, 4 and 11, else by field 53.
TEST(EffectPaneRules, VolumeColourBySymbolType) {
  // The first row has field 53 at 49, which would mean 29 for type 1, yet it expects 28: for type
  // 2 only the trades decide, and 105 is above 100. The fourth row has one trade only, so there is
  // no earlier price to compare and the colour is the neutral 21. For the other types 50 gives 28,
  // 49 gives 29 and the remaining values give 21.
  const struct {
    int nType, nLast, nPrev, nTicks, n53, want;
  } cases[] = {
      {2, 105, 100, 5, 49, 28}, {3, 95, 100, 5, 50, 29}, {11, 100, 100, 5, 50, 21}, {4, 105, 100, 1, 50, 21},
      {1, 105, 100, 5, 50, 28}, {1, 95, 100, 5, 49, 29}, {1, 95, 100, 5, 48, 21}, {6, 0, 0, 0, 0, 21},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CEffectPaneWnd::VolumeColor(c.nType, c.nLast, c.nPrev, c.nTicks, c.n53), c.want) << c.nType << " " << c.n53;
}

// Trade records concern the header when they list no series or series 1.
TEST(EffectPaneRules, TradeRecordsBySeries) {
  const struct {
    std::vector<uint16_t> lists;
    BOOL want;
  } cases[] = {{{}, TRUE}, {{50}, FALSE}, {{50, 1}, TRUE}, {{55, 30}, FALSE}};
  for (const auto& c : cases) {
    // The record is built byte by byte as the pane receives it: the symbol at the start, a 32-bit
    // count at offset 20, then the 16-bit series numbers from offset 24, two bytes each. memcpy is
    // used because a BYTE array promises no alignment for wider types. A count of 0 means no list,
    // which counts as concerning the header.
    BYTE rec[472] = {};
    std::memcpy(rec, "2330.TW", 7);
    const int32_t n = static_cast<int32_t>(c.lists.size());
    std::memcpy(rec + 20, &n, sizeof n);
    for (size_t i = 0; i < c.lists.size(); i++) std::memcpy(rec + 24 + 2 * i, &c.lists[i], 2);
    EXPECT_EQ(CEffectPaneWnd::RecordHasTrades(rec), c.want) << n;
  }
}

// The value scale: a margin for the end labels, whole-percent ends, the
// step by the change a row spans, labels at 0 and its multiples.
TEST(EffectCompareScale, TheScaleHasRoomForItsEndLabelsAndARoundStep) {
  const RECT plot{0, 0, 100, 241};  // 20 rows of 12 pixels: at most 12
  const struct {
    double max, min, spread;
    double wantMax, wantMin, step;
  } cases[] = {
      {4, -2, 1, 8, -6, 2},          // range 6 < 10: margin 3; 14 % on 12 rows: 1.16 a row
      {30, -5, 1, 34, -9, 4},        // 35: margin 3.5; the ends cut toward 0
      {300, -50, 1, 311, -61, 35},   // 350: margin 10.5; 31 a row: 3100 -> 3500
      {2000, 0, 1, 2072, -72, 180},  // margin 60 too small below 0: the label's half; 17866 -> 18000
      {0, 0, 1, 2, -2, 0.4},         // flat: the margin is the spread's; tenths
  };
  for (const auto& c : cases) {
    // The maximum and minimum go in as the data's range and come back as the scale's, so they need
    // fresh copies for each row. In the first row the range is 4 to -2. The margin of 3 gives 7
    // and -5, and the ends land one whole percent further out, at 8 and -6. The second row shows
    // the cut: 33.5 becomes 33 and then 34.
    double max = c.max, min = c.min, step = 0;
    std::vector<CEffectCompareWnd::ValueLabel> labels;
    ASSERT_TRUE(CEffectCompareWnd::CalcValueScale(c.spread, plot, 12, max, min, &labels, &step)) << c.max;
    EXPECT_DOUBLE_EQ(max, c.wantMax) << c.max;
    EXPECT_DOUBLE_EQ(min, c.wantMin) << c.max;
    EXPECT_NEAR(step, c.step, 1e-9) << c.max;
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].text, c.step < 1 ? "0.0%" : "0%") << "one decimal below a whole step";
    // The label positions are worked out on a plot one pixel shorter than the rectangle passed in,
    // 240 for 241. A rectangle's bottom is exclusive, so the scale's minimum then still falls on
    // the last row inside the plot.
    EXPECT_EQ(labels[0].y, CEffectCompareWnd::ValueToY(0, RECT{0, 0, 100, 240}, max, min));
    for (const auto& l : labels) {
      EXPECT_GE(l.y, plot.top) << l.text;
      EXPECT_LE(l.y, plot.bottom) << l.text;
    }
  }
  // Labels below 0 first, then above; tenths with one decimal.
  double max = 0, min = 0;
  std::vector<CEffectCompareWnd::ValueLabel> labels;
  // The step pointer is optional. The label at 0 comes first in the list, so index 1 is the first
  // one below it; its y is larger because y grows downwards. Code that reads the labels must not
  // expect them sorted by value.
  CEffectCompareWnd::CalcValueScale(1, plot, 12, max, min, &labels, nullptr);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[1].text, "-0.4%");
  EXPECT_GT(labels[1].y, labels[0].y);
  // No whole row: nothing changes.
  max = 4, min = -2;
  // A plot of 10 pixels cannot hold one 12-pixel row, so there is no scale. The maximum keeps the
  // 4 it came with, while the label list, still filled from the call before, is emptied so that no
  // stale labels get drawn.
  EXPECT_FALSE(CEffectCompareWnd::CalcValueScale(1, RECT{0, 0, 100, 10}, 12, max, min, &labels, nullptr));
  EXPECT_EQ(max, 4);
  EXPECT_TRUE(labels.empty());
}

// A relative range starts back from today; a missing day is the month's last.
// The layout of a 400 x 300 client at a 12-pixel font: value axis, plot and
// time axis from the widest label and the chart's top.
TEST(EffectCompareScale, TheLayoutGivesTheValueAxisItsLabelsWidthAndTheDatesAFoot) {
  const CRect client(0, 0, 400, 300);
  const struct {
    int top, widest;
    CRect value, time, plot;
  } cases[] = {
      // the foot is 12 / 2 + 12 + 2 = 20 pixels; the plot 1 inside the chart
      {0, 40, {358, 2, 398, 278}, {2, 278, 356, 298}, {3, 3, 355, 277}},
      {30, 40, {358, 30, 398, 278}, {2, 278, 356, 298}, {3, 31, 355, 277}},
      {0, 0, {398, 2, 398, 278}, {2, 278, 396, 298}, {3, 3, 395, 277}},
      // a label as wide as the client leaves the chart no width
      {0, 396, {2, 2, 398, 278}, {2, 278, 2, 298}, {3, 3, 3, 277}},
  };
  // For a widest label of 40: the axis ends 2 pixels inside the client, at 398, and starts at 398
  // - 40 = 358. The time axis stops 2 pixels before that, at 356, and the plot one further in, at
  // 355. The bottom is 300 - 2 - 20 = 278. With a label of 396 the time axis would end at 0, left
  // of its own start, so its right edge is held at 2 and the plot has no width.
  for (const auto& c : cases) {
    const auto l = CEffectCompareWnd::CalcLayout(client, c.top, c.widest, 12);
    EXPECT_EQ(l.rcValue, c.value) << c.top << " " << c.widest;
    EXPECT_EQ(l.rcTime, c.time) << c.top << " " << c.widest;
    EXPECT_EQ(l.rcPlot, c.plot) << c.top << " " << c.widest;
  }
}

// The types go back one month (0), two (1), three (2), six (3), to 1 January of the year (4), one
// year (5) and five years (9). Month ends need care: three months before 31 May 2027 is 28
// February, not a day in March, while two months before 30 April 2028 is the leap day. Types
// outside the range give -1, which is not a date and must be tested for.
TEST(EffectCompareScale, RangeStartsOfEachType) {
  const struct {
    int type, today, start;
  } cases[] = {
      {0, 20270103, 20261203}, {1, 20270103, 20261103}, {2, 20270531, 20270228}, {1, 20280430, 20280229},
      {3, 20270831, 20270228}, {4, 20270815, 20270101}, {5, 20280229, 20270228}, {9, 20270103, 20220103},
      {10, 20270103, -1},      {-1, 20270103, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(CEffectCompareWnd::CalcRangeStart(c.type, c.today), c.start) << c.type << " " << c.today;
}

// Points sit at their slot's centre; a date without a bar carries the last
// close, none before the first bar, and the curve ends at the last bar.
TEST(EffectCompareScale, SlotCentresRowsAndCarriedCloses) {
  const RECT plot{0, 10, 100, 110};
  const struct {
    int i, first, last, x;
  } slots[] = {{0, 0, 3, 12}, {3, 0, 3, 87}, {0, 0, 0, 50}, {2, 2, 3, 25}, {0, -1, 3, 0}, {0, 3, 2, 0}};
  // Four slots on 100 pixels are 25 wide, so the first centre is 12.5, cut to 12, and the last
  // 87.5, cut to 87. Positions count from the first slot shown: slot 2 of 2 to 3 is the first of
  // two and sits at 25. A negative first slot or an empty span gives 0 instead of a division by
  // zero.
  for (const auto& c : slots) EXPECT_EQ(CEffectCompareWnd::SlotCenterX(plot, c.i, c.first, c.last), c.x) << c.i;
  EXPECT_EQ(CEffectCompareWnd::ValueToY(10, plot, 10, -10), 10);
  EXPECT_EQ(CEffectCompareWnd::ValueToY(-10, plot, 10, -10), 110);
  EXPECT_EQ(CEffectCompareWnd::ValueToY(0, plot, 10, -10), 60);
  // A pixel covers 20 / 100 = 0.2 of the value range, so turning a y back into a value is exact
  // only to about half of that. The tolerance allows for this.
  EXPECT_NEAR(CEffectCompareWnd::YToValue(plot, 60, 10, -10), 0, 0.11);
  const double no = CEffectCompareWnd::kNoValue;
  const std::vector<CEffectCompareWnd::Point> points{{20250102, 0}, {20250106, 5}, {20250108, -2}};
  const std::vector<int> axis{20250101, 20250102, 20250103, 20250106, 20250107, 20250108, 20250109};
  // There are seven axis dates but six values: the list stops at the last bar, 20250108, so the
  // line is not drawn on to the 9th. The 3rd repeats the 0 of the 2nd and the 7th the 5 of the
  // 6th. The 1st is before the first bar and holds kNoValue, which the drawing must not take for a
  // change.
  EXPECT_EQ(CEffectCompareWnd::ValuesOnAxis(points, axis), (std::vector<double>{no, 0, 0, 5, 5, -2}));
  EXPECT_TRUE(CEffectCompareWnd::ValuesOnAxis({}, axis).empty());
}

// Days, weeks (Sunday to Saturday, one key per month a week touches) and
// months as axis keys; a week range widens to whole weeks.
// The bars a range spans by frequency: days, weeks Sunday to Saturday, months.
TEST(EffectCompareScale, PeriodsARangeSpans) {
  struct Case {
    int freq, start, end, want;
  } cases[] = {
      {8, 20250114, 20260114, 366},  {11, 20240228, 20240301, 3}, {8, 20260114, 20260114, 1},
      {8, 20260114, 20260113, 0},    {9, 20260103, 20260104, 2},  {12, 20260104, 20260110, 1},
      {9, 20251231, 20260114, 3},    {10, 20251130, 20260201, 4}, {13, 20260101, 20260131, 1},
      {2, 20250114, 20260114, 0},
  };
  // Both ends count, so one year from 14 January to 14 January is 366 days and a single date is 1.
  // The count is of periods touched, not of whole ones: 3 and 4 January 2026 are a Saturday and a
  // Sunday and therefore two weeks. A start after the end, or a frequency that is not one of the
  // bar frequencies, gives 0.
  for (const Case& c : cases)
    EXPECT_EQ(CEffectCompareWnd::CountPeriods(c.freq, c.start, c.end), c.want) << c.freq << " " << c.start;
}

// A load's steps: the period a date starts, the cut to the range (the bar
// before a start between bars stays as the base) and where today's bar goes.
TEST(EffectCompareScale, ALoadCutsToTheRangeAndPlacesTodaysBar) {
  const struct {
    int freq, date, start;
  } starts[] = {{9, 20240103, 20231231}, {12, 20240107, 20240107}, {9, 20240301, 20240225},
                {10, 20240229, 20240201}, {13, 20241231, 20241201}, {8, 20240103, 20240103}};
  // A week starts on its Sunday even when that lies in another month or year: Wednesday 3 January
  // 2024 belongs to 31 December 2023. A date that is itself a Sunday, 7 January, is its own start,
  // and a daily date is returned unchanged.
  for (const auto& c : starts) EXPECT_EQ(CEffectCompareWnd::GetPeriodStart(c.freq, c.date), c.start) << c.date;

  const struct {
    int freq, start, left, first;
  } cuts[] = {{8, 20240103, 3, 20240103}, {8, 20240104, 3, 20240103}, {8, 20231201, 4, 20240102},
              {8, 20240110, 0, 0},        {9, 20240107, 1, 20240108}, {9, 20231231, 4, 20240102}};
  // The bars are on 2, 3, 5 and 8 January. A start on the 3rd drops the 2nd. A start on the 4th
  // has no bar, so the 3rd is kept as the base for the changes. For weekly bars the week's Sunday
  // is what meets the start: the bar of the 8th belongs to the week of the 7th, so it is an exact
  // match and nothing before it is kept.
  for (const auto& c : cuts) {
    ZephHistData bars[4] = {};
    const int dates[] = {20240102, 20240103, 20240105, 20240108};
    for (int i = 0; i < 4; i++) bars[i].date = dates[i], bars[i].close = 100 + i;
    // The bars are moved to the front of the same array and the number left is returned. It has to
    // be an ASSERT, since the loop below uses the expected count to find where the unused tail
    // begins.
    ASSERT_EQ(CEffectCompareWnd::TrimToRange(bars, 4, c.freq, c.start), c.left) << c.start;
    if (c.left) {
      EXPECT_EQ(bars[0].date, c.first) << c.start;
    }
    for (int i = c.left; i < 4; i++) EXPECT_EQ(bars[i].date, 0) << "the tail is zeroed";
  }

  // The result is -1 when today lies past the range's end and is not to be shown. It is 1 when the
  // last bar belongs to today's period, or when the last date is 0 or 19700101. It is 0 when today
  // opens a period of its own: 1 February after a monthly bar of 31 January. Treating the 0 case
  // as 1 would lose the last finished bar.
  const struct {
    int freq, instant, last, end, want;
  } appends[] = {{8, 20240110, 20240109, 20240109, -1}, {8, 20240110, 20240110, 20240110, 1},
                 {8, 20240110, 20240109, 20240110, 0},  {9, 20240110, 20240108, 20240110, 1},
                 {10, 20240201, 20240131, 20240201, 0}, {8, 20240110, 0, 20240110, 1},
                 {8, 20240110, 19700101, 20240110, 1}};
  for (const auto& c : appends)
    EXPECT_EQ(CEffectCompareWnd::AppendInstantBar(c.freq, c.instant, c.last, c.end), c.want) << c.instant << "/" << c.last;
}

TEST(EffectCompareScale, PeriodKeysRangeKeysAndPercentLabels) {
  // A week key is year, month and week number in one integer: 31 January 2024 is 20240105 and the
  // next day, in the same week, 20240205. Week 1 is the one holding 1 January and a new number
  // starts each Sunday, so 6 January is week 1 and the 7th week 2. Keys look like dates but are
  // not; 20231253 has no such day. The frequency here is the settings' type, 0 to 5.
  const struct {
    int date, freq, key;
  } keys[] = {{20240131, 0, 20240131}, {20240131, 1, 20240105}, {20240201, 1, 20240205}, {20240203, 4, 20240205},
              {20240204, 1, 20240206}, {20240101, 1, 20240101}, {20240106, 1, 20240101}, {20240107, 1, 20240102},
              {20230101, 1, 20230101}, {20231231, 1, 20231253}, {20240215, 2, 202402},  {20240215, 5, 202402}};
  for (const auto& c : keys) EXPECT_EQ(CEffectCompareWnd::GetPeriodKey(c.date, c.freq), c.key) << c.date << "/" << c.freq;
  const struct {
    int from, to, freq;
    BOOL ok;
    int fromKey, toKey;
  } ranges[] = {{20240103, 20240229, 1, TRUE, 20231253, 20240309},  // Sunday 31 Dec to Saturday 2 Mar
                {20240304, 20240330, 1, TRUE, 20240310, 20240313},  // Sunday and Saturday in the month: the dates
                {20240103, 20240229, 0, TRUE, 20240103, 20240229},
                {20240103, 20240229, 2, TRUE, 202401, 202402},
                {20241315, 20240229, 0, FALSE, 0, 0}};
  // A weekly range is widened before its keys are taken. Wednesday 3 January goes back to Sunday
  // 31 December, key 20231253, and Thursday 29 February forward to Saturday 2 March, key 20240309.
  // Without the widening the first key would be 20240101 and the December half of that week would
  // be left off the axis. An impossible date such as month 13 fails, and the outputs are then not
  // used.
  for (const auto& c : ranges) {
    int from = 0, to = 0;
    EXPECT_EQ(CEffectCompareWnd::GetRangeKeys(c.from, c.to, c.freq, &from, &to), c.ok) << c.from;
    if (!c.ok) continue;
    EXPECT_EQ(from, c.fromKey) << c.from << "/" << c.freq;
    EXPECT_EQ(to, c.toKey) << c.to << "/" << c.freq;
  }
  // 2000 and 1900 are the two sides of the century rule: a year divisible by 100 has a leap day
  // only if it is divisible by 400. A month outside 1 to 12 gives -1.
  EXPECT_EQ(CEffectCompareWnd::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(CEffectCompareWnd::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(CEffectCompareWnd::DaysInMonth(2024, 12), 31);
  EXPECT_EQ(CEffectCompareWnd::DaysInMonth(2024, 13), -1);
  const struct {
    double v;
    BOOL one;
    const char* text;
  } labels[] = {{12.987, FALSE, "12%"}, {12.987, TRUE, "12.9%"}, {-0.5, FALSE, "-0%"}, {20, FALSE, "20%"}, {0, TRUE, "0.0%"}};
  // Labels are cut, not rounded: 12.987 becomes 12% or 12.9%. The sign survives the cut, so -0.5
  // reads -0%.
  for (const auto& c : labels) {
    CString s;
    CEffectCompareWnd::FormatPercentLabel(&s, c.v, c.one);
    EXPECT_EQ(s, c.text) << c.v;
  }
  // Daily closes on a weekly axis: each week shows its last close.
  const std::vector<CEffectCompareWnd::Point> days{{20240130, 0}, {20240131, 1}, {20240201, 2}, {20240202, 3}, {20240206, 4}};
  const std::vector<int> weeks{20240105, 20240205, 20240206};
  // The third argument turns each date into its period key before it is matched. 30 and 31 January
  // share the key 20240105 and the later value, 1, wins. 1 and 2 February are in the same calendar
  // week but have the February key, with 3 as the last value.
  EXPECT_EQ(CEffectCompareWnd::ValuesOnAxis(days, weeks, 1), (std::vector<double>{1, 3, 4}));
}

// Changes from the first bar's close; numbers cut to a width keep a prefix
// and up to three points.
TEST(EffectCompareScale, ChangeTextsAndNumbersCutToAWidth) {
  const struct {
    int price, first;
    const char* text;
  } changes[] = {{110, 100, "(+10.00%)"}, {90, 100, "(-10.00%)"}, {100, 100, "(0.00%)"}, {kStockNoValue, 100, "--"},
                 {0, 100, "--"},          {110, 0, "--"},          {110, kStockNoValue, "--"}};
  // The sign is written for gains and losses, and no change has none. A price or a base of 0
  // counts as unknown, just like kStockNoValue, and gives two dashes; with a base of 0 there would
  // be nothing to divide by.
  for (const auto& c : changes) EXPECT_EQ(CEffectCompareWnd::ChangeText(c.price, c.first), c.text) << c.price;
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  // The widths are measured in the font that is then used for cutting, so the limits are exact on
  // any machine. One pixel less than a digit leaves no text at all, exactly one digit leaves "1"
  // without points, and the points come only when there is room for them too. The last row counts
  // on the digits having one common width.
  const int w1 = dc.GetTextExtent("1").cx, dot = dc.GetTextExtent(".").cx;
  const struct {
    int width;
    const char* text;
  } cuts[] = {{1000, "1234.56"}, {w1 - 1, ""}, {w1, "1"}, {w1 + 3 * dot, "1..."}, {3 * w1 + 3 * dot, "123..."}};
  // The text is changed in place, so each width needs a new copy of the number; the rectangle's
  // width is what limits it.
  for (const auto& c : cuts) {
    CString s = "1234.56";
    CEffectCompareWnd::FitTextToWidth(&dc, CRect(0, 0, c.width, 20), &s);
    EXPECT_EQ(s, c.text) << c.width;
  }
}

TEST(EffectPaneRules, PriceColoursByLimitsAndPreviousClose) {
  auto header = [](int close, int prev, int up, int down) {
    CEffectPaneWnd::HeaderValues h;
    h.nClose = close;
    h.nPrevClose = prev;
    h.nLimitUp = up;
    h.nLimitDown = down;
    return h;
  };
  // The expected colours are colour numbers of the scheme, not RGB values. Only the daily
  // frequencies, 8 and 11, use the limit colours with a background of their own. A close of 110 at
  // the limit of 110 is 347 on 31 for daily bars, but for weekly bars simply above the previous
  // close, 28, with CLR_INVALID for no background. Without a previous close the price is neutral,
  // 21.
  const struct {
    CEffectPaneWnd::HeaderValues h;
    int freq;
    COLORREF text, back;
  } cases[] = {
      {header(110, 100, 110, 90), 8, 347, 31},   // limit up at daily bars
      {header(90, 100, 110, 90), 11, 348, 33},   // limit down, adjusted daily
      {header(110, 100, 110, 90), 9, 28, CLR_INVALID},  // weekly: by the previous close
      {header(95, 100, 110, 90), 8, 29, CLR_INVALID},
      {header(100, 100, 110, 90), 8, 21, CLR_INVALID},
      {header(100, kStockNoValue, 110, 90), 8, 21, CLR_INVALID},
  };
  for (const auto& c : cases) {
    COLORREF text = 0, back = 0;
    CEffectPaneWnd::PriceColors(c.h, c.freq, &text, &back);
    EXPECT_EQ(text, c.text) << c.h.nClose << "/" << c.freq;
    EXPECT_EQ(back, c.back) << c.h.nClose << "/" << c.freq;
  }
}

TEST(EffectSheetRules, DatesAndPeriods) {
  // Two failures are kept apart, because the sheet shows a different message for each. Text
  // without its two slashes sets the last output to FALSE, while a date with slashes but out of
  // range leaves it TRUE and only the result fails. A day past its month's end is accepted: 30
  // February 2024 is one day after the 29th and becomes 1 March.
  const struct {
    const char* text;
    BOOL ok, slashes;
    const char* date;
  } dates[] = {
      {"2024/02/30", TRUE, TRUE, "20240301"},  // rolls into March
      {" 2026/1/5 ", TRUE, TRUE, "20260105"},
      {"@2026/01/05", TRUE, TRUE, "20260105"},
      {"2026/13/01", FALSE, TRUE, nullptr},
      {"1969/12/31", FALSE, TRUE, nullptr},
      {"3001/01/01", FALSE, TRUE, nullptr},
      {"2039/06/01", TRUE, TRUE, "20390601"},
      {"20260105", FALSE, FALSE, nullptr},
      {"2026-01-05", FALSE, FALSE, nullptr},
      {"2026/0105", FALSE, FALSE, nullptr},
  };
  for (const auto& d : dates) {
    CTime t;
    // The start value is neither TRUE nor FALSE, so a call that forgets to set this output fails
    // the comparison in both kinds of row.
    BOOL slashes = -1;
    EXPECT_EQ(CEffectSettingPage::ParseDate(d.text, t, &slashes), d.ok) << d.text;
    EXPECT_EQ(slashes, d.slashes) << d.text;
    if (d.ok) {
      EXPECT_EQ(CEffectModeData::DateText(t), d.date) << d.text;
    }
  }
  // 12 January 2026 is a Monday; the 17th and the 18th are the Saturday and Sunday after it. They
  // are chosen because the week changes between those two days.
  const CTime monday(2026, 1, 12, 0, 0, 0), saturday(2026, 1, 17, 0, 0, 0), sunday(2026, 1, 18, 0, 0, 0);
  const struct {
    int freq;
    CTime start, end;
    UINT fails;
  } periods[] = {
      {0, monday, monday, 60051},   {0, monday, saturday, 0},   {3, saturday, monday, 60051},
      {1, monday, saturday, 60052}, {1, monday, sunday, 0},     {4, monday, saturday, 60052},
      {2, monday, sunday, 60053},   {5, monday, CTime(2026, 2, 1, 0, 0, 0), 0}, {7, sunday, monday, 0},
  };
  // CheckPeriod returns 0 or the number of the message to show. Daily bars need an end after the
  // start. Weekly bars need two calendar weeks: Monday to Saturday fails with 60052, and one day
  // more passes because Sunday opens the next week. Monthly bars need two calendar months. A type
  // outside 0 to 5 is not checked.
  for (const auto& p : periods)
    EXPECT_EQ(CEffectSettingPage::CheckPeriod(p.freq, p.start, p.end), p.fails) << p.freq;
}

// ---- the pane over the scenario market

class EffectPaneTest : public panetest::ScenarioPageFixture {
 protected:
  // Tells the fixture which window class to create for a pane of kind 16; OpenPane's page layout
  // uses the same number.
  std::map<int, CRuntimeClass*> Classes() override { return {{16, RUNTIME_CLASS(CEffectPaneWnd)}}; }
  // Eight symbols are required because the fullest test uses a main symbol, six comparison symbols
  // and one more that must be refused. Both sets of hooks are saved before they are changed, since
  // they are global and later tests would otherwise call into a destroyed fixture.
  void SetUp() override {
    ScenarioPageFixture::SetUp();
    ASSERT_GE(m_ids.size(), 8u);
    m_savedHooks = GetModeDataHooks();
    m_savedModelHooks = GetPageModelHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    // Messages are noted and answered with OK at once. A real message box would wait for a user
    // and stop the test.
    GetPageModelHooks().fnShowMessageId = [this](UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
    // The watch list is the first three symbols, whatever list is asked for. The stepping and
    // rotation tests rely on this length: after index 2 comes index 0 again.
    m_stock.makeList = [this](CListID*) {
      auto* p = new CStockList;
      for (int i = 0; i < 3; i++) p->Add(m_ids[static_cast<size_t>(i)].c_str());
      return p;
    };
  }
  void TearDown() override {
    // The pane is closed first, while the hooks are still in place, so that whatever it asks for
    // on its way out still reaches this fixture's stock manager. The base class comes last because
    // it owns the page.
    Close();
    GetModeDataHooks() = m_savedHooks;
    GetPageModelHooks() = m_savedModelHooks;
    ScenarioPageFixture::TearDown();
  }
  // A one-pane page comparing the first symbol with the next nOthers.
  CEffectPaneWnd* OpenPane(int nOthers, bool bSecondFrame = false) {
    // Each step can fail and then gives a null pointer, which the callers check with an ASSERT.
    // The second frame, with a pane of kind 0, is asked for only by the link-dialog test.
    if (!Open({bSecondFrame ? panetest::Page({{{16}}, {{0}}}) : panetest::Page({{{16}}})})) return nullptr;
    CPaneFrame* pFrame = FrameAt(0);
    auto* pPane = pFrame ? dynamic_cast<CEffectPaneWnd*>(pFrame->GetActivePaneWnd()) : nullptr;
    CEffectModeData* pData = pPane ? pPane->GetSettings() : nullptr;
    if (!pData) return nullptr;
    // Settings are changed on a copy and handed over through ApplyModeData, so the pane takes them
    // as it would from its sheet and loads the series itself. Slot i gets symbol i + 1: with
    // nOthers = 2, slots 0 and 1 hold symbols 1 and 2, and the remaining four are emptied.
    CEffectModeData copy;
    copy = *pData;
    copy.SetSymbolID(m_ids[0].c_str());
    for (int i = 0; i < 6; i++) copy.SetOther(i, i < nOthers ? m_ids[static_cast<size_t>(i + 1)].c_str() : "");
    // The market's year up to its date (the relative ranges end on the machine's today).
    copy.m_nRangeMode = 2;
    copy.SetStartDate(CTime(2025, 1, 14, 0, 0, 0));
    copy.SetEndDate(CTime(2026, 1, 14, 0, 0, 0));
    pPane->ApplyModeData(&copy);
    return pPane;
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedHooks;
  PageModelHooks m_savedModelHooks;
  std::vector<UINT> m_messages;
};

TEST_F(EffectPaneTest, SevenSymbolsComparedFromOneStart) {
  CEffectPaneWnd* pPane = OpenPane(6);
  ASSERT_NE(pPane, nullptr);
  const auto& series = pPane->GetCompareWnd().GetSeries();
  ASSERT_EQ(series.size(), 7u);
  EXPECT_EQ(series[0].pKey, pPane->GetMainKey());
  for (const auto& s : series) {
    // A year has far more than 100 trading days, so the bound leaves room for holidays in the
    // market. It still rules out a series that received only its latest bars.
    ASSERT_GT(s.points.size(), 100u) << "a year of daily bars";
    EXPECT_EQ(s.points.front().dChange, 0) << "every line starts at 0 %";
    EXPECT_GE(s.points.front().nDate, pPane->GetCompareWnd().GetRangeFrom());
    EXPECT_EQ(s.nFreq, 8);
  }
  // The header shows the newest bar against the one before.
  const auto& h = pPane->GetHeader();
  ASSERT_NE(h.nClose, kStockNoValue);
  EXPECT_EQ(h.nChange, h.nClose - h.nPrevClose);
  EXPECT_EQ(h.nDate, 20260114);
  // The chart sits under the header and above the range bar.
  EXPECT_GT(pPane->GetChartRect().top, pPane->GetTitleRect().bottom);
  // The command toggles the header. With it off, the chart takes the freed strip and the title
  // rectangle must be empty, so that no click is tested against a header nobody sees.
  Command(pPane, CEffectPaneWnd::ID_DRAW_TITLE);
  EXPECT_EQ(pPane->GetChartRect().top, 0) << "without a header the chart starts at the top";
  EXPECT_TRUE(pPane->GetTitleRect().IsRectEmpty());
  // The chart's lines are painted in the pane's pixels.
  CClientDC dc(&pPane->GetCompareWnd());
  // The chart is painted into a bitmap of the client's size and read back from there. Pixels of
  // the real window would depend on whether it is covered or shown.
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CRect rc;
  pPane->GetCompareWnd().GetClientRect(&rc);
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
  CBitmap* pOld = mem.SelectObject(&bmp);
  pPane->GetCompareWnd().DrawTo(&mem);
  CRect plot;
  ASSERT_TRUE(pPane->GetCompareWnd().GetToolRect(&plot));
  // The plot's background is sampled near its top edge, two pixels in. Any other colour further
  // down that column counts as a line.
  const COLORREF ground = mem.GetPixel(plot.left + 2, plot.top + 1);
  int nColoured = 0;
  for (int y = plot.top + 1; y < plot.bottom; y++)
    if (mem.GetPixel(plot.left + 2, y) != ground) nColoured++;
  EXPECT_GE(nColoured, 1) << "a line crosses the plot's left edge";
  // The value axis is the widest label's width at the right, the plot ends
  // three pixels left of it; the dates stand under the plot in the time
  // axis, each below a tick at its x.
  const CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  const CRect value = wnd.GetValueAxisRect(), time = wnd.GetTimeAxisRect();
  // The widths must be measured with the settings' font 1, which the axis labels use; the bitmap's
  // own font would give another width. The previous font is put back afterwards because a font
  // must not stay selected in the device context.
  CFont* pAxisFont = pPane->GetSettings()->GetFont(1) ? pPane->GetSettings()->GetFont(1)->GetFont() : nullptr;
  CFont* pWas = pAxisFont ? mem.SelectObject(pAxisFont) : nullptr;
  int widest = 0;
  for (const auto& l : wnd.GetValueLabels()) widest = std::max(widest, int(mem.GetTextExtent(l.text).cx));
  if (pWas) mem.SelectObject(pWas);
  // These are the distances of CalcLayout seen in a live window: 2 pixels at the right edge, 3
  // between plot and axis, 1 between the plot and the dates.
  EXPECT_EQ(value.right, rc.right - 2);
  EXPECT_EQ(value.Width(), widest) << "the widest label in the axis font";
  EXPECT_EQ(plot.right, value.left - 3);
  EXPECT_EQ(time.top, plot.bottom + 1);
  EXPECT_EQ(time.bottom, rc.bottom - 2);
  const std::vector<int>& dates = wnd.GetAxisDates();
  const auto& labels = wnd.GetTimeLabels();
  ASSERT_GE(labels.size(), 3u);
  // The pixel just right of the tick is taken as the foot's background. The tick has to differ
  // from it, and so must at least one pixel of the label's box, which shows that text was drawn
  // there.
  const COLORREF foot = mem.GetPixel(labels[0].x + 1, plot.bottom + 2);
  EXPECT_NE(mem.GetPixel(labels[0].x, plot.bottom + 2), foot) << "the label's tick";
  bool bInk = false;
  for (int y = plot.bottom + 2; y < time.bottom && !bInk; y++)
    for (int x = labels[0].x; x < labels[0].box.right && !bInk; x++) bInk = mem.GetPixel(x, y) != foot;
  EXPECT_TRUE(bInk) << "the label's text under the plot";
  // The bitmap is taken out of the memory context before both go out of scope, since GDI does not
  // delete a bitmap that is still selected.
  mem.SelectObject(pOld);
  const RECT drawn = plot;
  CString first;
  // The first label is year and month of the first date: 20250114 / 10000 is 2025, and 20250114 /
  // 100 % 100 is 1, which gives "2025/01".
  first.Format("%d/%02d", dates.front() / 10000, dates.front() / 100 % 100);
  EXPECT_EQ(labels[0].text, first);
  EXPECT_EQ(labels[0].x, CEffectCompareWnd::SlotCenterX(drawn, 0, 0, static_cast<int>(dates.size()) - 1));
  // Each pair of labels is compared once. IntersectRect returns FALSE when the two boxes share no
  // area.
  for (size_t i = 0; i < labels.size(); i++)
    for (size_t j = i + 1; j < labels.size(); j++) {
      CRect both;
      EXPECT_FALSE(both.IntersectRect(&labels[i].box, &labels[j].box)) << labels[i].text << " " << labels[j].text;
    }
}

// The main symbol draws in colour 371 and comparison entry j in 372 + j, by
// the entry whatever order the lines came in; every colour style gives the
// seven lines colours that stand out on the plot and from one another.
TEST_F(EffectPaneTest, EachSymbolsLineHasItsEntrysColourReadableInEveryStyle) {
  CEffectPaneWnd* pPane = OpenPane(6);
  ASSERT_NE(pPane, nullptr);
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  // Slots 0 and 5 are swapped compared with what OpenPane filled in. If the colour followed the
  // order in which the lines are held and not the slot, the swap would give the two symbols the
  // wrong numbers.
  copy.SetOther(0, m_ids[6].c_str());
  copy.SetOther(5, m_ids[1].c_str());
  pPane->ApplyModeData(&copy);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  const auto& series = wnd.GetSeries();
  ASSERT_EQ(series.size(), 7u);
  std::vector<int> numbers;
  for (size_t k = 0; k < series.size(); k++) {
    CString id;
    series[k].pKey->GetID(id);
    int want = 371;
    // The slot is looked up by symbol in the settings, ignoring letter case. The main series is
    // recognised by its key object and keeps 371.
    for (int j = 0; j < CEffectModeData::kOthers; j++)
      if (series[k].pKey != pPane->GetMainKey() && id.CompareNoCase(pPane->GetSettings()->GetOther(j)) == 0)
        want = 372 + j;
    EXPECT_EQ(wnd.SeriesColorNumber(k), want) << LPCSTR(id);
    numbers.push_back(wnd.SeriesColorNumber(k));
  }
  std::sort(numbers.begin(), numbers.end());
  // After sorting, the numbers must run from 371 to 377 without a gap or a repeat, so no two lines
  // share a colour.
  EXPECT_EQ(numbers, (std::vector<int>{371, 372, 373, 374, 375, 376, 377}));

  ASSERT_TRUE(CColorScheme::LoadColorSet(IDR_COLORSET, zephtest::RegionLibrary()));
  CColorScheme scheme;
  // The distance of two colours is the sum of the differences of red, green and blue, from 0 for
  // equal colours to 765 for black against white.
  auto contrast = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
  };
  for (int style = 0; style < 3; style++) {
    ASSERT_TRUE(scheme.LoadStyle(style));
    for (int n = 371; n <= 377; n++) {
      // Number 41 is the plot's background. A new colour style has to keep its seven line colours
      // at least 120 away from it and 100 from one another.
      EXPECT_GE(contrast(scheme.GetColor(n), scheme.GetColor(41)), 120) << "style " << style << ": " << n;
      for (int m = n + 1; m <= 377; m++)
        EXPECT_GE(contrast(scheme.GetColor(n), scheme.GetColor(m)), 100) << "style " << style << ": " << n << "/" << m;
    }
  }
}

// A range years before the newest bar still reads its own bars: as many as
// it spans, up to its end.
TEST_F(EffectPaneTest, ARangeLongAgoReadsTheBarsUpToItsEnd) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  copy.SetStartDate(CTime(2019, 1, 14, 0, 0, 0));
  copy.SetEndDate(CTime(2020, 1, 14, 0, 0, 0));
  pPane->ApplyModeData(&copy);
  const auto& series = pPane->GetCompareWnd().GetSeries();
  ASSERT_EQ(series.size(), 2u);
  // The loader has to ask for bars up to the range's end. Counting back from the newest bar would
  // miss a range six years earlier. The last point must lie in the first two weeks of January
  // 2020, so the series reaches its end and does not stop early.
  for (const auto& s : series) {
    ASSERT_GT(s.points.size(), 200u) << "a year of daily bars";
    EXPECT_GE(s.points.front().nDate, 20190114);
    EXPECT_LE(s.points.back().nDate, 20200114);
    EXPECT_GE(s.points.back().nDate, 20200102);
  }
}

// A range starting on a Saturday is based on the Friday's close; one
// ending on the quote's date ends on today's bar, of the quote's close.
TEST_F(EffectPaneTest, ALoadIsBasedOnTheBarBeforeAndEndsOnTodaysQuote) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CStockKey* pKey = pPane->GetCompareWnd().GetSeries()[0].pKey;
  ASSERT_NE(pKey, nullptr);
  // Field 3 is the quote's date and field 48 its price. The bar built from the quote must carry
  // exactly these, since it becomes the last point of the line.
  const int today = pKey->GetField(3);
  ZephHistData instant{};
  ASSERT_TRUE(CEffectCompareWnd::BuildInstantBar(pKey, &instant));
  EXPECT_EQ(instant.date, today);
  EXPECT_EQ(instant.close, pKey->GetField(48));
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  copy.SetStartDate(CTime(2025, 1, 11, 0, 0, 0));  // a Saturday
  // The date is taken apart by division: for 20260114, / 10000 gives 2026, / 100 % 100 gives 1 and
  // % 100 gives 14. Taking it from the quote ties the range's end to the market's day and not to
  // the machine's clock.
  copy.SetEndDate(CTime(today / 10000, today / 100 % 100, today % 100, 0, 0, 0));
  pPane->ApplyModeData(&copy);
  const auto& s = pPane->GetCompareWnd().GetSeries()[0];
  ASSERT_GT(s.points.size(), 200u);
  // The 11th is a Saturday without a bar, so the bar of Friday the 10th stays as the base, at a
  // change of 0. This is the one case where a point may lie before the range's start.
  EXPECT_EQ(s.points.front().nDate, 20250110);
  EXPECT_EQ(s.points.front().dChange, 0.0);
  EXPECT_EQ(s.points.back().nDate, today);
  EXPECT_DOUBLE_EQ(s.points.back().dChange, CEffectCompareWnd::ChangeOf(instant.close, s.nFirstClose));
  // Strictly rising dates show that today's quote replaced a history bar of the same day, if there
  // was one, and was not put after it as a second point.
  for (size_t i = 1; i < s.points.size(); i++) ASSERT_LT(s.points[i - 1].nDate, s.points[i].nDate) << "one bar a day";
}

// The inspector over the curves: a move reads the date under the pointer
// and every symbol's change on it; the cross stands on that date.
TEST_F(EffectPaneTest, TheInspectorReadsEachSymbolsChangeAtTheDateUnderThePointer) {
  CEffectPaneWnd* pPane = OpenPane(2);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  CToolMgr tools;
  ASSERT_TRUE(tools.Create(nullptr));
  // The tool manager is a local object here, so the chart must be given a null pointer again
  // before the test returns; the window lives on until TearDown. UpdateWindow makes it paint at
  // once, without waiting for the message loop.
  wnd.SetToolMgr(&tools);
  wnd.Invalidate(FALSE);
  wnd.UpdateWindow();
  const std::vector<int>& dates = wnd.GetAxisDates();
  ASSERT_GT(dates.size(), 100u);
  RECT plot{};
  ASSERT_TRUE(wnd.GetToolRect(&plot));
  // A drawing tool gets nothing here; the inspector does.
  tools.SetActiveTool(1);
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(plot.left + 20, plot.top + 20));
  EXPECT_FALSE(wnd.IsToolTracking());
  tools.SetActiveTool(CInspectorTool::kID);
  auto* pInspector = dynamic_cast<CInspectorTool*>(tools.GetTool(CInspectorTool::kID).get());
  ASSERT_NE(pInspector, nullptr);
  // Chosen for this pane (1539 with 1), the inspector starts on the last common date.
  pPane->SendMessage(WM_PANE_TOOL_SELECTED, CInspectorTool::kID, 1);
  ASSERT_EQ(pInspector->GetPane(), &wnd);
  EXPECT_EQ(pInspector->GetPoint().nDate, dates.back());
  // Three places on the plot: its left edge, its last pixel column and its middle, each with the
  // axis index expected there. The right edge is exclusive, hence the - 1. The index may be off by
  // one because a pixel near a slot's border can fall to either side.
  struct Case { int x; size_t index; } cases[] = {
      {int(plot.left), 0}, {int(plot.right) - 1, dates.size() - 1}, {int(plot.left + plot.right) / 2, (dates.size() - 1) / 2}};
  for (const Case& c : cases) {
    wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, (plot.top + plot.bottom) / 2));
    ASSERT_EQ(pInspector->GetPane(), &wnd) << c.x;
    EXPECT_NEAR(double(pInspector->GetPoint().nXIndex), double(c.index), 1.0);
    const std::vector<InspectRow>& rows = pInspector->GetRows();
    // Row 0 is the date, row 1 the main symbol and rows 2 and 3 the two compared ones. The change
    // is written with its sign and two decimals, so the expected text is built the same way.
    ASSERT_EQ(rows.size(), 4u) << "the date and three symbols";
    const int date = pInspector->GetPoint().nDate;
    CString want;
    want.Format("%04d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
    EXPECT_EQ(rows[0].strValue, want);
    const auto& main = wnd.GetSeries()[0].points;
    const auto it = std::find_if(main.begin(), main.end(), [&](const auto& p) { return p.nDate == date; });
    ASSERT_NE(it, main.end());
    CString change;
    change.Format("%+.2f%%", it->dChange);
    EXPECT_EQ(rows[1].strValue, change);
    // The cross stands on the date's x.
    CChartPoint at = pInspector->GetPoint();
    POINT sp{};
    ASSERT_TRUE(wnd.ChartToScreen(0, &at, &sp));
    // The cross stands at the centre of a slot, not at the pointer. The two may differ by up to a
    // slot's width, and one pixel is added for rounding.
    EXPECT_NEAR(double(sp.x), double(c.x), double(plot.right - plot.left) / double(dates.size()) + 1);
  }
  // Arrow keys: a date along, held at the ends, on the main symbol's change
  // there; a value step is 2 % of the scale, held inside it.
  const CChartPoint middle = pInspector->GetPoint();
  CChartPoint to;
  // The fourth argument is the step along the dates and the fifth the step in value. After a move
  // along the dates the point's value is set to the main symbol's change on the new date, so the
  // cross follows the line.
  ASSERT_TRUE(wnd.MovePoint(0, const_cast<CChartPoint*>(&middle), &to, 1, 0, nullptr, nullptr, nullptr));
  EXPECT_EQ(to.nXIndex, middle.nXIndex + 1);
  EXPECT_EQ(to.nDate, dates[static_cast<size_t>(to.nXIndex)]);
  double change = 0;
  ASSERT_TRUE(CEffectCompareWnd::ChangeOnKey(wnd.GetSeries()[0], wnd.GetAxisKeys()[static_cast<size_t>(to.nXIndex)], 0,
                                             &change));
  EXPECT_DOUBLE_EQ(to.dValue, change);
  CChartPoint from = to;
  from.nXIndex = static_cast<int>(dates.size()) - 1;
  wnd.MovePoint(0, &from, &to, 5, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(to.nXIndex, from.nXIndex) << "held at the last date";
  // A value step of +1 goes down, as the arrow key does: from 0 to -2 % of the scale's height. At
  // the top a step up is held exactly at the maximum. At the bottom the point is held 0.2 % of the
  // span above the minimum, so the two ends are not treated alike.
  const double top = wnd.GetScaleMax(), bottom = wnd.GetScaleMin(), span = top - bottom;
  from.dValue = 0;
  wnd.MovePoint(0, &from, &to, 0, 1, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(to.dValue, -0.02 * span);
  from.dValue = top;
  wnd.MovePoint(0, &from, &to, 0, -1, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(to.dValue, top);
  from.dValue = bottom;
  wnd.MovePoint(0, &from, &to, 0, 1, nullptr, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(to.dValue, bottom + 0.002 * span);
  // The point's status line: the date and the main symbol's bar there.
  CString status;
  // A copy is passed because the function takes a pointer it may write through; the value compared
  // with the end of the text is read from this copy afterwards.
  CChartPoint at = middle;
  wnd.GetStatusText(0, &at, &status);
  const auto& mainPoints = wnd.GetSeries()[0].points;
  const auto bar = std::find_if(mainPoints.begin(), mainPoints.end(), [&](const auto& p) { return p.nDate == at.nDate; });
  ASSERT_NE(bar, mainPoints.end());
  CString close, value;
  // Prices are whole numbers in hundredths, so a close is multiplied by 0.01 for display. The
  // blanks around it in the search text keep it from matching a part of a longer number.
  close.Format(" %.2f ", bar->nClose * 0.01);
  value.Format(" %.2f%%", at.dValue);
  EXPECT_NE(status.Find(CEffectCompareWnd::PointDateText(at.nDate, 0)), -1) << status;
  EXPECT_NE(status.Find(close), -1) << status;
  EXPECT_EQ(status.Right(value.GetLength()), value) << status;
  EXPECT_EQ(CEffectCompareWnd::PointDateText(20261231, 2), "2026/12");
  // The cross's labels: the value beside the value axis at its row, the date under it.
  {
    CString want;
    // The label beside the axis shows one decimal, coarser than the two in the status line. Its
    // window rectangle is in screen coordinates and has to be converted before it can be compared
    // with the plot.
    want.Format("%.1f", pInspector->GetPoint().dValue);
    ASSERT_TRUE(wnd.GetValueTag().IsWindowVisible());
    EXPECT_EQ(wnd.GetValueTag().GetLabelText(), want);
    CRect tag;
    wnd.GetValueTag().GetWindowRect(&tag);
    wnd.ScreenToClient(&tag);
    EXPECT_GT(tag.left, plot.right);
    CChartPoint cross = pInspector->GetPoint();
    POINT sp{};
    ASSERT_TRUE(wnd.ChartToScreen(0, &cross, &sp));
    EXPECT_NEAR(double(tag.CenterPoint().y), double(sp.y), 1.0);
    ASSERT_TRUE(wnd.GetDateTag().IsWindowVisible());
    wnd.GetDateTag().GetWindowRect(&tag);
    wnd.ScreenToClient(&tag);
    EXPECT_NEAR(double(tag.CenterPoint().x), double(sp.x), 1.0);
    EXPECT_EQ(tag.bottom, plot.bottom);
  }
  // A data reset puts the inspector attached here on the axis' last date.
  wnd.AttachActiveTool();
  ASSERT_TRUE(tools.IsActiveToolHost(&wnd));
  // The pointer is first moved to the left edge, and the ASSERT makes sure the inspector has left
  // the last date. Otherwise the reset could do nothing at all and the check after it would still
  // pass.
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + 1, (plot.top + plot.bottom) / 2));
  ASSERT_NE(pInspector->GetPoint().nDate, dates.back());
  pPane->SendMessage(WM_DATA_RESET);
  EXPECT_EQ(pInspector->GetPane(), &wnd);
  EXPECT_EQ(pInspector->GetPoint().nDate, wnd.GetAxisDates().back());
  // So does a reload of every series (the settings changed).
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(plot.left + 1, (plot.top + plot.bottom) / 2));
  ASSERT_NE(pInspector->GetPoint().nDate, dates.back());
  // ReloadAll replaces the series the inspector was reading. It must stay attached to this window
  // and take its new point from the axis as it is after the load.
  wnd.ReloadAll();
  EXPECT_TRUE(tools.IsActiveToolHost(&wnd));
  EXPECT_EQ(pInspector->GetPane(), &wnd);
  EXPECT_EQ(pInspector->GetPoint().nDate, wnd.GetAxisDates().back());
  tools.SetActiveTool(0);
  wnd.SetToolMgr(nullptr);
}

// Without data the plot shows its background, the range bar's years and
// months on dotted lines (only with the grid switch) and dotted levels.
TEST_F(EffectPaneTest, WithoutDataThePlotShowsTheRangesYearsAndMonths) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  // The settings, with their range, stay; only the loaded lines go. The axis then has no bars to
  // take its dates from and is built from the range itself.
  wnd.ClearSeries();
  IColorScheme* pScheme = GetColorScheme(&wnd);  // none here: the window's own defaults
  auto color = [&](int n, COLORREF fallback) { return pScheme ? pScheme->GetColor(n) : fallback; };
  const COLORREF back = color(41, RGB(0, 0, 0)), dots = color(73, RGB(64, 64, 64));
  CClientDC dc(&wnd);
  CRect rc;
  wnd.GetClientRect(&rc);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()));
  CBitmap* pOld = mem.SelectObject(&bmp);
  for (int grid : {1, 0}) {
    // The grid switch is set on the live settings, and each DrawTo after that reads it. The labels
    // are looked up again in each round because drawing makes them anew.
    pPane->GetSettings()->m_nDrawGrid = grid;
    wnd.DrawTo(&mem);
    CRect plot;
    ASSERT_TRUE(wnd.GetToolRect(&plot));
    EXPECT_FALSE(wnd.GetAreaInfo(0, nullptr)) << "no inspector without data";
    const auto& labels = wnd.GetTimeLabels();
    auto find = [&](const char* text) {
      return std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.text == text; });
    };
    // 2025/01/14 .. 2026/01/14: 365 day slots; a year label on the first day and on 1 January.
    // 2025/01/14 .. 2026/01/14: 365 day slots. The first day gets its year;
    // 1 April (day 77) its month; labels whose box would overlap one placed
    // before (1 March, the first day's month) or reach past the plot's right
    // edge (2026/01 at day 352) are left out.
    const auto first = find("2025/01"), april = find("4/01");
    ASSERT_NE(first, labels.end());
    // 14 January to 1 April 2025 is 17 + 28 + 31 + 1 = 77 days, so April stands on slot 77 of the
    // slots 0 to 364. The labels are ASSERTed first since the lines below read through the
    // iterators.
    ASSERT_NE(april, labels.end());
    EXPECT_EQ(first->x, CEffectCompareWnd::SlotCenterX(plot, 0, 0, 364));
    EXPECT_EQ(april->x, CEffectCompareWnd::SlotCenterX(plot, 77, 0, 364));
    for (const char* gone : {"1/14", "3/01", "2026/01"}) EXPECT_EQ(find(gone), labels.end()) << gone;
    for (size_t i = 0; i < labels.size(); i++)
      for (size_t j = i + 1; j < labels.size(); j++) {
        CRect both;
        EXPECT_FALSE(both.IntersectRect(&labels[i].box, &labels[j].box)) << labels[i].text << " " << labels[j].text;
      }
    EXPECT_EQ(mem.GetPixel(plot.left + 3, plot.top + 3), back);
    // A dotted line: the two colours alternate down the year's x.
    const int y = plot.top + 7;
    // Two pixels, one above the other, are read on April's line. In a dotted line exactly one of
    // such a pair has the line's colour, so they must differ. With the grid off both are
    // background, although the label itself is still there.
    const COLORREF a = mem.GetPixel(april->x, y), b = mem.GetPixel(april->x, y + 1);
    if (grid) {
      EXPECT_NE(a, b);
      EXPECT_TRUE(a == dots || b == dots);
    } else {
      EXPECT_EQ(a, back);
      EXPECT_EQ(b, back);
    }
  }
  mem.SelectObject(pOld);
}

// The title rows: one row when the items fit, further rows two pixels apart
// when they do not; the plot starts two pixels below the last.
TEST_F(EffectPaneTest, TitleItemsWrapIntoRowsAboveThePlot) {
  CEffectPaneWnd* pPane = OpenPane(6);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  CClientDC dc(&wnd);
  // With TRUE the rows are only measured and the height needed is returned. A width of 4000 fits
  // the seven items in one row, so this result is the height of a single row.
  const int wide = wnd.DrawTitleRows(&dc, CRect(0, 0, 4000, 400), TRUE);
  const int narrow = wnd.DrawTitleRows(&dc, CRect(0, 0, 200, 400), TRUE);
  ASSERT_GT(wide, 0);
  // Rows of height h with 2 pixels between them take n * h + 2 * (n - 1). Three rows are therefore
  // 3 * h + 4, and each row beyond the first adds h + 2, which is what the remainder check tests.
  EXPECT_GE(narrow, 3 * wide + 4) << "seven items, each on a row of its own or so";
  EXPECT_EQ((narrow - wide) % (wide + 2), 0) << "rows of one height, two pixels apart";
  wnd.Invalidate(FALSE);
  wnd.UpdateWindow();
  CRect rc;
  wnd.GetClientRect(&rc);
  RECT plot{};
  ASSERT_TRUE(wnd.GetToolRect(&plot));
  // The plot's top comes from the same measuring call with the real client rectangle. If the two
  // used different widths, the titles could run into the plot.
  EXPECT_EQ(plot.top, wnd.DrawTitleRows(&dc, rc, TRUE) + 2);
  // The main symbol's price and its change from the first bar in the range.
  const auto& main = wnd.GetSeries()[0];
  ASSERT_GT(main.nFirstClose, 0);
  const int price = CEffectCompareWnd::GetLastPrice(main.pKey);
  EXPECT_EQ(price, main.pKey->GetField(48));
  EXPECT_NE(CEffectCompareWnd::ChangeText(price, main.nFirstClose), "--");
}

// Each title item's alert icon goes to the symbol-alert manager: the main
// symbol's after its name, the comparison symbols' as a list kept in step
// with the settings (a symbol taken out is withdrawn at the next drawing);
// all leave with the pane. No symbol here has a status tag to tip.
// Over the chart a drawing tool working there shows its cursor; while the
// link-panes dialog runs, the page's link cursor wins.
TEST_F(EffectPaneTest, TheToolsAndTheLinkDialogsCursorsShowOverTheChart) {
  class CCursorTool : public CTool {
   public:
    // Setting the cursor and returning TRUE tells the window that the message is dealt with, so
    // the default handling does not put the arrow back.
    BOOL OnSetCursor(CWnd*, UINT, UINT) override { return ::SetCursor(m_hCursor), TRUE; }
    HCURSOR m_hCursor = ::LoadCursor(nullptr, IDC_CROSS);
  };
  CEffectPaneWnd* pPane = OpenPane(1, true);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  CPageViewWnd* pView = pPane->GetPageView();
  ASSERT_NE(pView, nullptr);
  CToolMgr tools;
  ASSERT_TRUE(tools.Create(nullptr));
  wnd.SetToolMgr(&tools);
  auto pTool = std::make_shared<CCursorTool>();
  tools.RegisterTool(1, pTool);
  tools.SetActiveTool(1);
  tools.AttachToolToWnd(&wnd, TRUE);
  // The cursor is cleared before each question. Without that, one left from the call before would
  // look like an answer to this one.
  auto cursorOver = [&wnd] {
    ::SetCursor(nullptr);
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
  };
  const LinkCursors c = CursorsInLinkDialog(pView, cursorOver);
  ASSERT_NE(c.hLink, nullptr) << "the dialog ran in link mode";
  EXPECT_EQ(c.hSeen, c.hLink);
  EXPECT_EQ(cursorOver(), pTool->m_hCursor) << "link mode over: the tool's";
  // The tool is switched off and detached before the manager is taken from the chart, and all of
  // it happens while the local manager still exists.
  tools.SetActiveTool(0);
  tools.AttachToolToWnd(nullptr, TRUE);
  wnd.SetToolMgr(nullptr);
}

// The pointer on a title's alert icon: the manager tells that symbol's
// alerts in the chart's tip; beside the icon the tip has nothing to add.
TEST_F(EffectPaneTest, ThePointerOnATitlesAlertIconTellsItsAlerts) {
  class AlertHost final : public zephtest::NullLumoApp {
   public:
    explicit AlertHost(CZephAlertMgr* p) : engine(p) {}
    // The alert code asks its host for interfaces by number. This host answers only the one for
    // the alert manager and returns null for the others.
    void* GetInterface(int nID) override { return nID == LUMO_IF_ALERTMGR ? engine : nullptr; }
    CZephAlertMgr* engine;
  };
  CMgrAlert alerts;
  AlertHost host(&alerts);
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const auto savedBar = GetTickChildHooks().fnAlertIconBar;
  CZephAlertMgr::SetChangeNotifier([] {});
  // This is a clean-up at scope end, so that it also runs when an ASSERT leaves the test early. A
  // shared_ptr calls its deleter even for a null pointer, which a unique_ptr would not do. It is
  // declared after the bar and the host, so it runs before they are destroyed.
  const std::shared_ptr<void> restore(nullptr, [&](void*) {
    FiniLumoSymbolAlertMgr();
    GetTickChildHooks().fnAlertIconBar = savedBar;
    CZephAlertMgr::SetChangeNotifier(nullptr);
    bar.DestroyWindow();
  });
  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  CEffectPaneWnd* pPane = OpenPane(2);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  ASSERT_TRUE(alerts.AddPriceAlert(m_ids[0].c_str(), "100"));
  CClientDC dc(&wnd);
  CRect rc;
  wnd.GetClientRect(&rc);
  // The icon has no place until the titles are really drawn, hence FALSE for the last argument.
  // The rectangle read next is what the pointer is aimed at.
  wnd.DrawTitleRows(&dc, rc, FALSE);
  const CRect icon = wnd.GetMainAlertItem().rcIcon;
  ASSERT_FALSE(icon.IsRectEmpty());
  const int before = wnd.GetToolTip().GetToolCount();
  // First a point 40 pixels right of the icon, at the same height: the number of tip entries must
  // not change. Only then the icon itself, which adds one entry for the symbol's alerts.
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(icon.right + 40, icon.CenterPoint().y));
  EXPECT_EQ(wnd.GetToolTip().GetToolCount(), before) << "beside the icon";
  wnd.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(icon.CenterPoint().x, icon.CenterPoint().y));
  EXPECT_EQ(wnd.GetToolTip().GetToolCount(), before + 1) << "the icon's alerts in the tip";
  // A click on the icon followed by the pointer leaving; the messages are sent directly, so each
  // has been handled before the next line runs.
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(icon.CenterPoint().x, icon.CenterPoint().y));
  wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(icon.CenterPoint().x, icon.CenterPoint().y));
  wnd.SendMessage(WM_MOUSELEAVE, 0, 0);
}

TEST_F(EffectPaneTest, TitleAlertIconsFollowTheComparedSymbols) {
  zephtest::NullLumoApp host;
  CWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  const auto savedBar = GetTickChildHooks().fnAlertIconBar;
  const std::shared_ptr<void> restore(nullptr, [&](void*) {
    FiniLumoSymbolAlertMgr();
    GetTickChildHooks().fnAlertIconBar = savedBar;
    bar.DestroyWindow();
  });
  GetTickChildHooks().fnAlertIconBar = [&bar](CWnd*) -> CWnd* { return &bar; };
  ASSERT_TRUE(InitLumoSymbolAlertMgr(&host));
  ILumoSymbolAlertMgr* mgr = GetILumoSymbolAlertMgr();
  CEffectPaneWnd* pPane = OpenPane(3);
  ASSERT_NE(pPane, nullptr);
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  // The handle is copied because the last checks ask the manager about this window after it has
  // been closed, when the window object must no longer be used.
  const HWND hWnd = wnd.m_hWnd;
  // The manager is asked indirectly: it is told to move one icon of this window, and the number it
  // moved is 1 if the symbol is registered there and 0 if not. The icon's position in the manager
  // is changed by this, which does not matter to the checks.
  auto held = [&](const std::string& id) {
    SymbolAlertIconItems items(1);
    items[0].strSymbolID = id.c_str();
    items[0].rcIcon = CRect(1, 1, 2, 2);
    return mgr->MoveAlertIcons(hWnd, items, 1, 0);
  };
  CClientDC dc(&wnd);
  const CRect rc(0, 0, 4000, 400);
  wnd.DrawTitleRows(&dc, rc, TRUE);
  EXPECT_TRUE(wnd.GetAlertItems().empty()) << "measuring registers nothing";
  // Only a drawing pass fills the items; the measuring pass before it must not, as it runs with
  // rectangles that are never shown.
  wnd.DrawTitleRows(&dc, rc, FALSE);
  EXPECT_EQ(std::string(wnd.GetMainAlertItem().strSymbolID), m_ids[0]);
  ASSERT_EQ(wnd.GetAlertItems().size(), 3u);
  int prevRight = CRect(wnd.GetMainAlertItem().rcIcon).right;
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    const SymbolAlertIconItem& it = wnd.GetAlertItems()[size_t(i)];
    EXPECT_EQ(std::string(it.strSymbolID), m_ids[size_t(i + 1)]);
    EXPECT_GT(CRect(it.rcIcon).left, prevRight) << "each after the one before";
    prevRight = CRect(it.rcIcon).right;
    EXPECT_EQ(held(m_ids[size_t(i + 1)]), 1);
  }
  EXPECT_EQ(held(m_ids[0]), 1);
  CRect tag;
  EXPECT_FALSE(wnd.HitTestMainTag(2, 2, &tag));
  EXPECT_EQ(wnd.HitTestCompareTag(2, 2, &tag), -1);
  TOOLINFO ti{};
  EXPECT_EQ(wnd.OnToolHitTest(CPoint(2, 2), &ti), -1);

  // The third comparison symbol out: its icon is withdrawn, the others stay.
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  // Slot 2 held symbol 3, so that is the icon to disappear. It is the next drawing that compares
  // the items with the settings and withdraws it, not ApplyModeData alone.
  copy.SetOther(2, "");
  pPane->ApplyModeData(&copy);
  wnd.DrawTitleRows(&dc, rc, FALSE);
  ASSERT_EQ(wnd.GetAlertItems().size(), 2u);
  EXPECT_EQ(held(m_ids[3]), 0);
  EXPECT_EQ(held(m_ids[2]), 1);
  // Closing the pane must withdraw what is left, the main symbol's icon included. An icon left
  // behind would refer to a window that no longer exists.
  Close();
  for (int i = 0; i < 3; i++) EXPECT_EQ(held(m_ids[size_t(i)]), 0) << "left with the pane";
}

TEST_F(EffectPaneTest, CompareSymbolsAddAndRemoveWithTheirMessages) {
  CEffectPaneWnd* pPane = OpenPane(5);
  ASSERT_NE(pPane, nullptr);
  // The rows build on one another and cannot be reordered. The pane starts with the main symbol
  // and five others, so symbol 6 takes the last free slot and symbol 7 finds none, 60061. Removing
  // symbol 7, which was never added, gives 60063. The refused steps leave the number of series
  // unchanged.
  const struct {
    bool add;
    std::string id;
    UINT message;
    size_t series;
  } steps[] = {
      {true, m_ids[0], 60064, 6},  // the main symbol
      {true, m_ids[1], 60060, 6},  // already compared
      {true, m_ids[6], 0, 7},
      {true, m_ids[7], 60061, 7},  // a seventh
      {false, m_ids[7], 60063, 7},
      {false, m_ids[2], 0, 6},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.id);
    m_messages.clear();
    if (s.add)
      pPane->AddCompareSymbol(s.id.c_str());
    else
      pPane->RemoveCompareSymbol(s.id.c_str());
    EXPECT_EQ(m_messages, s.message ? std::vector<UINT>{s.message} : std::vector<UINT>{});
    EXPECT_EQ(pPane->GetCompareWnd().GetSeries().size(), s.series);
  }
  EXPECT_EQ(pPane->GetSettings()->GetOther(1), "") << "the removed slot is empty in the settings";
  // Duplicates saved in the settings go when the symbols load.
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  // The main symbol is put into slot 0 as a saved page might have it. Loading removes it and
  // reports 60071 once, and the change is written back to the settings, so that the next save no
  // longer holds the repeat.
  copy.SetOther(0, m_ids[0].c_str());
  copy.SetOther(2, m_ids[3].c_str());
  m_messages.clear();
  pPane->ApplyModeData(&copy);
  EXPECT_EQ(m_messages, std::vector<UINT>{60071});
  EXPECT_EQ(pPane->GetSettings()->GetOther(0), "");
}

TEST_F(EffectPaneTest, SteppingWrapsAndALockStopsIt) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CString symbol;
  // From symbol 0 the steps go to 1, 2 and back to 0 in the fixture's list of three. One step back
  // from there wraps the other way, to 2.
  for (size_t want : {1u, 2u, 0u}) {
    Command(pPane, CEffectPaneWnd::ID_NEXT_SYMBOL);
    ASSERT_TRUE(pPane->GetCurrentSymbol(&symbol));
    EXPECT_EQ(std::string(symbol), m_ids[want]);
  }
  Command(pPane, CEffectPaneWnd::ID_PREV_SYMBOL);
  ASSERT_TRUE(pPane->GetCurrentSymbol(&symbol));
  EXPECT_EQ(std::string(symbol), m_ids[2]);
  // The lock stops the step command and also a symbol set with FALSE as its second argument. With
  // TRUE the symbol is set in spite of the lock, so the caller decides whether the lock counts.
  pPane->GetSettings()->m_nLockSymbol = 1;
  Command(pPane, CEffectPaneWnd::ID_NEXT_SYMBOL);
  EXPECT_FALSE(pPane->SetActiveSymbol(m_ids[0].c_str(), FALSE)) << "a locked pane keeps its symbol";
  ASSERT_TRUE(pPane->GetCurrentSymbol(&symbol));
  EXPECT_EQ(std::string(symbol), m_ids[2]);
  EXPECT_TRUE(pPane->SetActiveSymbol(m_ids[0].c_str(), TRUE));
}

TEST_F(EffectPaneTest, RotationStepsOnlyInTheActivePage) {
  CEffectPaneWnd* pPane = OpenPane(0);
  ASSERT_NE(pPane, nullptr);
  EXPECT_FALSE(pPane->IsRotating());
  CEffectModeData copy;
  copy = *pPane->GetSettings();
  copy.m_nRotate = 1;
  copy.m_nCycleTime = 3;
  pPane->ApplyModeData(&copy);
  EXPECT_TRUE(pPane->IsRotating());
  bool bActive = false;
  const EffectPaneHooks saved = GetEffectPaneHooks();
  // The pane asks this hook whether its page is the visible one. The answer is taken from a local
  // variable, so each tick can be given its own state.
  GetEffectPaneHooks().fnIsInActivePage = [&](CWnd*) { return bActive ? TRUE : FALSE; };
  CString symbol;
  const struct {
    bool active;
    size_t want;
  } ticks[] = {{false, 0}, {true, 1}, {true, 2}, {false, 2}, {true, 0}};
  // The timer message is sent by hand, so there is no wait for the three seconds. A tick on an
  // inactive page does not move the symbol and is not made up for later: after the fourth row,
  // still at 2, the next active tick goes one step on, to 0.
  for (const auto& t : ticks) {
    bActive = t.active;
    pPane->SendMessage(WM_TIMER, CEffectPaneWnd::kRotateTimer, 0);
    ASSERT_TRUE(pPane->GetCurrentSymbol(&symbol));
    EXPECT_EQ(std::string(symbol), m_ids[t.want]) << t.active;
  }
  GetEffectPaneHooks() = saved;
  copy = *pPane->GetSettings();
  copy.m_nRotate = 0;
  pPane->ApplyModeData(&copy);
  EXPECT_FALSE(pPane->IsRotating());
}

TEST_F(EffectPaneTest, TheSymbolsNameOpensItsMenuElsewhereThePanes) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CClientDC dc(pPane);
  pPane->DrawPane(&dc);
  const CRect link = pPane->GetLinkRect();
  ASSERT_FALSE(link.IsRectEmpty());
  const PaneHooks saved = GetPaneHooks();
  CStockKey* pAsked = nullptr;
  std::vector<UINT> shown;
  // The hook hands over a menu with the single item 6230 and notes for which key it was asked, so
  // the item's number later shows that this menu was used.
  GetPaneHooks().fnSymbolMenu = [&](CWnd*, CStockKey* pKey) {
    pAsked = pKey;
    auto* p = new CMenu;
    p->CreatePopupMenu();
    p->AppendMenu(MF_STRING, 6230, "symbol");
    return p;
  };
  // The menu's item numbers are recorded in place of showing it. A real popup menu would run its
  // own loop until someone chose an entry.
  GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint) {
    shown.clear();
    for (int i = 0; i < pMenu->GetMenuItemCount(); i++) shown.push_back(pMenu->GetMenuItemID(i));
  };
  // WM_CONTEXTMENU carries screen coordinates, so the point inside the name has to be converted
  // first. The menu shown is the symbol's with the pane's item 6120 added after it.
  CPoint pt = link.CenterPoint();
  pPane->ClientToScreen(&pt);
  pPane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pPane->m_hWnd), MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(pAsked, pPane->GetMainKey());
  EXPECT_EQ(shown, (std::vector<UINT>{6230, 6120}));
  // Over the chart area the pane's own menu (9653) with its settings item.
  pt = CPoint(pPane->GetTitleRect().left + 2, pPane->GetTitleRect().bottom + 40);
  pPane->ClientToScreen(&pt);
  pPane->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pPane->m_hWnd), MAKELPARAM(pt.x, pt.y));
  EXPECT_NE(std::find(shown.begin(), shown.end(), 6115u), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), 6230u), shown.end());
  GetPaneHooks() = saved;
}

// The header's items in order, each whole or not at all, and none after the first that does not fit.
TEST_F(EffectPaneTest, HeaderItemsStopAtTheFirstThatDoesNotFit) {
  CEffectPaneWnd* pPane = OpenPane(2);
  ASSERT_NE(pPane, nullptr);
  CClientDC dc(pPane);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 2000, 300));
  CBitmap* pOld = mem.SelectObject(&bmp);
  const std::vector<int> all = {2, 47, 48, 78, 79, 51, 52};
  // Layout is given a rectangle directly, so the header can be tried at widths the real window
  // does not have; the bitmap is 2000 wide to hold the largest of them.
  pPane->Layout(CRect(0, 0, 2000, 300));
  pPane->DrawPane(&mem);
  ASSERT_EQ(pPane->GetDrawnItems(), all) << "a wide pane shows every item";
  EXPECT_FALSE(pPane->GetLinkRect().IsRectEmpty());
  // The range bar sits at the strip's right end, strip high.
  CRect bar;
  pPane->GetRangeBar().GetWindowRect(&bar);
  pPane->ScreenToClient(&bar);
  EXPECT_EQ(bar.right, 2000);
  EXPECT_GT(bar.left, 0);
  EXPECT_EQ(bar.Height(), 20);
  // Narrower and narrower: always a prefix of the items, shrinking.
  size_t nLast = all.size();
  for (int cx : {1200, 700, 450, 300, 160, 40}) {
    pPane->Layout(CRect(0, 0, cx, 300));
    pPane->DrawPane(&mem);
    const std::vector<int>& drawn = pPane->GetDrawnItems();
    ASSERT_LE(drawn.size(), nLast) << cx;
    // What is drawn must be a prefix of the full list. A later, shorter item may not fill the room
    // left by a longer one, which would leave a gap in the order the reader expects. The widths
    // only shrink, so the count may not grow from one round to the next.
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), all.begin())) << cx;
    nLast = drawn.size();
  }
  EXPECT_LT(nLast, 3u) << "a very narrow pane shows at most the name";
  mem.SelectObject(pOld);
}

TEST_F(EffectPaneTest, FrequencyAndRangeCommands) {
  CEffectPaneWnd* pPane = OpenPane(2);
  ASSERT_NE(pPane, nullptr);
  CEffectModeData* pData = pPane->GetSettings();
  // The number of daily bars is read before the command, because the reload replaces the points it
  // is taken from.
  const size_t nDaily = pPane->GetCompareWnd().GetSeries()[0].points.size();
  Command(pPane, CEffectPaneWnd::ID_FREQ_FIRST + 1);
  EXPECT_EQ(pData->m_nFreqType, 1);
  const auto& series = pPane->GetCompareWnd().GetSeries();
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0].nFreq, 9);
  // A week has about five trading days, so weekly bars are about a fifth of the daily ones. A
  // third leaves room for short weeks.
  EXPECT_LT(series[0].points.size(), nDaily / 3) << "weekly bars";
  // The axis holds week keys, each slot's date in its week.
  CEffectCompareWnd& wnd = pPane->GetCompareWnd();
  wnd.Invalidate(FALSE);
  wnd.UpdateWindow();
  const std::vector<int>& keys = wnd.GetAxisKeys();
  ASSERT_GT(keys.size(), 40u);
  ASSERT_EQ(wnd.GetAxisDates().size(), keys.size());
  // The weekly axis keeps two lists side by side, keys and dates, with one entry per slot in each.
  // A year can touch up to 54 calendar weeks, hence the limit on a key's last two digits. The keys
  // must rise, since the series are matched to them in order.
  for (size_t i = 0; i < keys.size(); i++) {
    EXPECT_EQ(CEffectCompareWnd::GetPeriodKey(wnd.GetAxisDates()[i], 1), keys[i]);
    EXPECT_LE(keys[i] % 100, 54);
    if (i) {
      EXPECT_LT(keys[i - 1], keys[i]);
    }
  }
  Command(pPane, CEffectPaneWnd::ID_RANGE_FIRST);  // a month back
  EXPECT_EQ(pData->m_nRangeMode, 0);
  EXPECT_EQ(pData->m_nRangeType, 0);
  // Only an upper limit is checked: a month touches at most six calendar weeks, and the relative
  // range ends on the machine's today, so how many bars fall in it depends on the day of the run.
  EXPECT_LE(pPane->GetCompareWnd().GetSeries()[0].points.size(), 6u);
  EXPECT_NE(pPane->GetRangeBar().GetEdit().GetRangeText().Find(" - "), -1);
}

// ---- the sheet

class EffectSheetTest : public EffectPaneTest {
 protected:
  void SetUp() override {
    EffectPaneTest::SetUp();
    // The sheet looks symbols up through CTradeUtil, which keeps a stock manager of its own
    // besides the hook, so the same fake is set in both places.
    CTradeUtil::SetStockMgr(&m_stock);
    m_savedSheetHooks = GetSettingsSheetHooks();
    GetSettingsSheetHooks().fnShowMessageId = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
    // The sheet's checks report in two ways, by message number and by finished text. Both are
    // recorded, in separate lists, so a test can tell which way was taken.
    GetPageModelHooks().fnShowMessageStr = [this](LPCSTR lpszText, UINT) {
      m_texts.push_back(lpszText);
      return IDOK;
    };
  }
  void TearDown() override {
    // The undoing runs in the opposite order to SetUp, and the base class, which closes the pane,
    // comes last.
    GetSettingsSheetHooks() = m_savedSheetHooks;
    CTradeUtil::SetStockMgr(nullptr);
    EffectPaneTest::TearDown();
  }
  static HWND PageOf(HWND dlg) {
    // The page is a child dialog of the sheet's window. It is recognised as the child that has the
    // main symbol's edit, so the search does not depend on the order of the children.
    for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      if (::GetDlgItem(c, CEffectSettingPage::kMain)) return c;
    return NULL;
  }
  zephtest::RegionResourceScope m_region;
  SettingsSheetHooks m_savedSheetHooks;
  std::vector<std::string> m_texts;
};

TEST_F(EffectSheetTest, ApplyRefusesBadDatesShortPeriodsAndDuplicates) {
  CEffectPaneWnd* pPane = OpenPane(2);
  ASSERT_NE(pPane, nullptr);
  CEffectSettingSheet sheet(pPane);
  sheet.SetModeData(*pPane->GetSettings());
  CEffectSettingPage& page = sheet.GetPage();
  std::vector<BOOL> applied;
  // OnApply is called directly, and the results are collected and compared after the dialog has
  // closed. The refusals leave the sheet open, so the same page can be corrected and tried again,
  // as a user would do.
  auto apply = [&] { applied.push_back(page.OnApply()); };
  dlgtest::Driver d({[&](HWND dlg) {
    HWND h = PageOf(dlg);
    ASSERT_NE(h, (HWND)NULL);
    ::SendDlgItemMessageA(h, CEffectSettingPage::kModeFirst + 2, BM_CLICK, 0, 0);
    ::SetDlgItemTextA(h, CEffectSettingPage::kStartDate, "2026-01-05");
    apply();  // no slashes: 60072
    ::SetDlgItemTextA(h, CEffectSettingPage::kStartDate, "2026/13/05");
    apply();  // out of range: 60073
    ::SetDlgItemTextA(h, CEffectSettingPage::kStartDate, "2026/01/12");
    ::SetDlgItemTextA(h, CEffectSettingPage::kEndDate, "2026/01/17");
    ::SendDlgItemMessageA(h, CEffectSettingPage::kFreq, CB_SETCURSEL, 1, 0);
    // 12 to 17 January 2026 lies within one calendar week, too short for weekly bars. This message
    // is a text and not a number, so it ends up in m_texts and is absent from the list of ids.
    apply();  // one week: the period text
    ::SetDlgItemTextA(h, CEffectSettingPage::kEndDate, "2026/03/02");
    ::SetDlgItemTextA(h, CEffectSettingPage::kOtherFirst + 3, m_ids[1].c_str());
    // Symbol 1 already stands in slot 0. The repeat in slot 3 is reported and emptied on the page,
    // and the apply still returns FALSE so the user sees what was changed. The same call made
    // again then passes.
    apply();  // a duplicate compare symbol: 60071, emptied
    char text[64] = {};
    ::GetDlgItemTextA(h, CEffectSettingPage::kOtherFirst + 3, text, sizeof text);
    EXPECT_STREQ(text, "");
    apply();  // passes
    dlgtest::Ok(dlg);
  }});
  // DoModal does not return until the dialog is closed. The driver's steps run inside it, so the
  // checks on the collected results have to come after this line.
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(applied, (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE, TRUE}));
  EXPECT_EQ(m_messages, (std::vector<UINT>{60072, 60073, 60071}));
  ASSERT_EQ(m_texts.size(), 1u);
  EXPECT_NE(m_texts[0].find("週"), std::string::npos) << m_texts[0];
  const CEffectModeData& data = sheet.GetData();
  EXPECT_EQ(data.m_nRangeMode, 2);
  EXPECT_EQ(data.m_nFreqType, 1);
  EXPECT_EQ(CEffectModeData::DateText(data.GetEndDate()), "20260302");
  EXPECT_EQ(data.GetOther(1), m_ids[2].c_str());
  EXPECT_EQ(data.GetOther(3), "");
}

// A new pane's sheet starts on its list's first symbol; Enter shows what an
// edit names; the font controls and the look-up buttons are on the page.
TEST_F(EffectSheetTest, FirstSymbolEnterAndFontControls) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CEffectModeData start;
  start = *pPane->GetSettings();
  // The main symbol is emptied to imitate a new pane. The sheet has to fill it from the list's
  // first symbol, which is set to symbol 3 so that it differs from the pane's own.
  start.SetSymbolID("");
  m_stock.firstSymbol = m_ids[3].c_str();
  CEffectSettingSheet sheet(pPane);
  sheet.SetModeData(start);
  CEffectSettingPage& page = sheet.GetPage();
  CString mainShown, otherShown, expectMain, expectOther;
  CTradeUtil::GetSymbolDisplayText(m_ids[3].c_str(), expectMain);
  CTradeUtil::GetSymbolDisplayText(m_ids[5].c_str(), expectOther);
  int nSizes = 0;
  dlgtest::Driver d({[&](HWND dlg) {
    HWND h = PageOf(dlg);
    ASSERT_NE(h, (HWND)NULL);
    char text[128] = {};
    ::GetDlgItemTextA(h, CEffectSettingPage::kMain, text, sizeof text);
    mainShown = text;
    for (int nID : {1101, 1102, 1103, 1108, 1109, 1111, 1245, 1246}) EXPECT_NE(::GetDlgItem(h, nID), (HWND)NULL) << nID;
    for (int nID = 1141; nID <= 1144; nID++) EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(h, nID))) << nID;
    HWND hEdit = ::GetDlgItem(h, CEffectSettingPage::kOtherFirst + 2);
    ::SetWindowTextA(hEdit, m_ids[5].c_str());
    // The key message is built by hand and given to the page's PreTranslateMessage, where Enter is
    // caught. Passed on, Enter would press the dialog's default button and close the sheet.
    MSG msg{hEdit, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(page.PreTranslateMessage(&msg)) << "Enter is taken";
    ::GetWindowTextA(hEdit, text, sizeof text);
    otherShown = text;
    HWND hSize = ::GetDlgItem(h, CEffectSettingPage::kFontSize);
    // Setting a selection by message does not make a combo box notify its parent. The
    // CBN_SELCHANGE command is therefore sent as well; without it the page would not learn of the
    // new font size.
    nSizes = static_cast<int>(::SendMessageA(hSize, CB_GETCOUNT, 0, 0));
    ::SendMessageA(hSize, CB_SETCURSEL, static_cast<WPARAM>(nSizes - 1), 0);
    ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(CEffectSettingPage::kFontSize, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hSize));
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(mainShown, expectMain);
  EXPECT_EQ(otherShown, expectOther);
  CEffectModeData& data = sheet.GetData();
  CString main;
  data.GetActiveSymbol(main);
  EXPECT_EQ(main, m_ids[3].c_str());
  EXPECT_EQ(data.GetOther(2), m_ids[5].c_str()) << "the symbol Enter showed";
  ASSERT_GT(nSizes, 1);
  EXPECT_NE(data.GetFontSize(), start.GetFontSize()) << "the largest size was chosen";
}

// The cycle time is checked (3..180) only while the rotation is on.
TEST_F(EffectSheetTest, CycleTimeCountsOnlyWhileRotating) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CEffectSettingSheet sheet(pPane);
  sheet.SetModeData(*pPane->GetSettings());
  CEffectSettingPage& page = sheet.GetPage();
  std::vector<BOOL> applied;
  dlgtest::Driver d({[&](HWND dlg) {
    HWND h = PageOf(dlg);
    ASSERT_NE(h, (HWND)NULL);
    const struct {
      bool rotate;
      const char* cycle;
    } steps[] = {{false, "2"}, {true, "2"}, {true, "181"}, {true, "30"}};
    // The checks go in order on one page: 2 passes while the rotation is off, fails once it is on,
    // 181 fails as too long, and 30 passes. The page ends in the last state, so OK stores rotation
    // on and 30.
    for (const auto& c : steps) {
      ::CheckDlgButton(h, CEffectSettingPage::kRotate, c.rotate ? BST_CHECKED : BST_UNCHECKED);
      ::SetDlgItemTextA(h, CEffectSettingPage::kCycle, c.cycle);
      applied.push_back(page.OnApply());
    }
    dlgtest::Ok(dlg);
  }});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(applied, (std::vector<BOOL>{TRUE, FALSE, FALSE, TRUE}));
  EXPECT_EQ(sheet.GetData().m_nRotate, 1);
  EXPECT_EQ(sheet.GetData().m_nCycleTime, 30);
}

// The date buttons take a day from the calendar, unless it makes the period too short.
TEST_F(EffectSheetTest, DateButtonsPickFromTheCalendar) {
  CEffectPaneWnd* pPane = OpenPane(1);  // 2025/01/14 to 2026/01/14, daily
  ASSERT_NE(pPane, nullptr);
  CEffectSettingSheet sheet(pPane);
  sheet.SetModeData(*pPane->GetSettings());
  HWND hPage = NULL;
  // Makes a step that picks one day. It captures the three numbers by value, because the step runs
  // long after this call has returned. It gives way while the calendar control is not there yet.
  auto pick = [](int y, int m, int d) {
    return [=](HWND cal) {
      HWND hCal = ::GetDlgItem(cal, 1001);
      if (dlgtest::Driver::Waiting(hCal != NULL)) return;
      ASSERT_NE(hCal, (HWND)NULL) << "the calendar";
      SYSTEMTIME st{};
      st.wYear = static_cast<WORD>(y);
      st.wMonth = static_cast<WORD>(m);
      st.wDay = static_cast<WORD>(d);
      ::SendMessageA(hCal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
      dlgtest::Ok(cal);
    };
  };
  // The page's handle is set by the first step, so this helper may only be used in the steps after
  // it.
  auto text = [&](int nID) {
    char buf[32] = {};
    ::GetDlgItemTextA(hPage, nID, buf, sizeof buf);
    return std::string(buf);
  };
  std::string start, end;
  // The steps alternate between the sheet and the calendar it opens. The date buttons are pressed
  // with a posted message: a sent one would not return until the modal calendar had closed, and
  // the step that closes it could not begin.
  dlgtest::Driver d({[&](HWND dlg) {
                       hPage = PageOf(dlg);
                       ASSERT_NE(hPage, (HWND)NULL);
                       ::SendDlgItemMessageA(hPage, CEffectSettingPage::kModeFirst, BM_CLICK, 0, 0);
                       ::PostMessageA(::GetDlgItem(hPage, 1110), BM_CLICK, 0, 0);
                     },
                     pick(2025, 3, 3),
                     [&](HWND dlg) {
                       // The driver may reach this step while the calendar is still closing. It
                       // waits until the window in front is the sheet with the same page again.
                       if (dlgtest::Driver::Waiting(PageOf(dlg) == hPage)) return;
                       start = text(CEffectSettingPage::kStartDate);
                       // The sheet was put into its first mode before the pick. Choosing a date
                       // must switch it to the mode with fixed dates by itself, otherwise the date
                       // taken would have no effect.
                       EXPECT_EQ(::IsDlgButtonChecked(hPage, 1165), static_cast<UINT>(BST_CHECKED));
                       ::PostMessageA(::GetDlgItem(hPage, 1111), BM_CLICK, 0, 0);
                     },
                     pick(2025, 2, 1),  // before the start: refused
                     [&](HWND dlg) {
                       if (dlgtest::Driver::Waiting(PageOf(dlg) == hPage)) return;
                       end = text(CEffectSettingPage::kEndDate);
                       dlgtest::Ok(dlg);
                     }});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(start, "2025/03/03");
  // 1 February 2025 is before the new start of 3 March, so the pick is refused with one message
  // and the edit keeps its former date.
  EXPECT_EQ(end, "2026/01/14");
  EXPECT_EQ(m_texts.size(), 1u) << "the period message";
  EXPECT_EQ(CEffectModeData::DateText(sheet.GetData().GetStartDate()), "20250303");
  EXPECT_EQ(sheet.GetData().m_nRangeMode, 2);
}

// Restore default shows the defaults on the page, and OK keeps what it shows.
TEST_F(EffectSheetTest, RestoreDefaultShowsTheDefaults) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  // The default record is shared by the whole program and outlives this test. Its contents are
  // copied first so they can be put back.
  auto* pDefault = dynamic_cast<CEffectModeData*>(GetDefaultPaneRecord().AddModeDataOfKind(16));
  ASSERT_NE(pDefault, nullptr);
  CEffectModeData saved;
  saved = *pDefault;
  // The defaults are made to differ from the settings the sheet starts with in both values, so the
  // page can only show them if the restore button really filled it.
  pDefault->m_nHidePrice = 1;
  pDefault->m_nLineWidth = 4;
  CEffectModeData start;
  start = *pPane->GetSettings();
  start.m_nHidePrice = 0;
  start.m_nLineWidth = 1;
  CEffectSettingSheet sheet(pPane);
  sheet.SetModeData(start);
  UINT nChecked = 0;
  LRESULT nWidth = -1;
  dlgtest::Driver d({[&](HWND dlg) {
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(5052, BN_CLICKED), 0);
    HWND h = PageOf(dlg);
    nChecked = ::IsDlgButtonChecked(h, CEffectSettingPage::kHidePrice);
    nWidth = ::SendDlgItemMessageA(h, CEffectSettingPage::kLineWidth, CB_GETCURSEL, 0, 0);
    dlgtest::Ok(dlg);
  }});
  // The result is held in a variable so that the shared defaults can be put back before the first
  // ASSERT, which might leave the function.
  const INT_PTR nResult = sheet.DoModal();
  *pDefault = saved;
  ASSERT_EQ(nResult, IDOK);
  EXPECT_EQ(nChecked, static_cast<UINT>(BST_CHECKED));
  // The combo box counts from 0 and widths from 1, so width 4 is entry 3.
  EXPECT_EQ(nWidth, 3);
  EXPECT_EQ(sheet.GetData().m_nHidePrice, 1);
  EXPECT_EQ(sheet.GetData().m_nLineWidth, 4);
}

TEST_F(EffectSheetTest, SettingsCommandOkAppliesCancelKeeps) {
  CEffectPaneWnd* pPane = OpenPane(1);
  ASSERT_NE(pPane, nullptr);
  CPaneFrame* pFrame = FrameAt(0);
  // Cancel is tried first. The settings must then be as before, which also gives the OK round the
  // same start: two series, and a third when slot 1 is filled.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    dlgtest::Driver d({[&](HWND dlg) {
      HWND h = PageOf(dlg);
      ASSERT_NE(h, (HWND)NULL);
      ::SetDlgItemTextA(h, CEffectSettingPage::kOtherFirst + 1, m_ids[4].c_str());
      ::SendDlgItemMessageA(h, CEffectSettingPage::kHidePrice, BM_CLICK, 0, 0);
      if (ok)
        dlgtest::Ok(dlg);
      else
        dlgtest::Cancel(dlg);
    }});
    Command(pFrame, 6115);
    EXPECT_EQ(d.Ran(), 1u);
    EXPECT_EQ(pPane->GetSettings()->m_nHidePrice, ok ? 1 : 0);
    EXPECT_EQ(pPane->GetCompareWnd().GetSeries().size(), ok ? 3u : 2u);
  }
  // The saved page keeps the change.
  const CString xml = pagetest::Save(*m_pDoc->GetPageSet());
  CPageSet loaded;
  ASSERT_TRUE(pagetest::Load(loaded, xml));
  CPaneRecord* pRecord = loaded.GetPage(0)->GetFrameAt(0)->GetTab(0);
  auto* pData = pRecord ? dynamic_cast<CEffectModeData*>(pRecord->GetModeDataOfKind(16)) : nullptr;
  ASSERT_NE(pData, nullptr) << LPCSTR(xml);
  EXPECT_EQ(pData->m_nHidePrice, 1);
  EXPECT_EQ(pData->GetOther(1), m_ids[4].c_str());
}

}  // namespace
