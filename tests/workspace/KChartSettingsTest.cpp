// The K-chart settings and their sheet: the settings' frequencies and main
// chart rules, their page-document form, the sheet's forms and ShowPan
// choice with the page mnemonics, restore and save as default.
#include <gtest/gtest.h>
#include <zdisplay/Backend.h>
#include <zwin/InputHooks.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "DrawHelperHooks.h"
#include "FontMgr2.h"
#include "FrequencyUtility.h"
#include "IndicatorCatalog.h"
#include "SymbolTableMgr.h"
#include "KChartSettingSheet.h"
#include "LogCapture.h"
#include "ScenarioUniverse.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "zephSymbolSim.h"
#include "zwin/PaintHooks.h"
#include "PageModelFixture.h"
#include "PaneFrame.h"
#include "RegionResources.h"
#include "TempDir.h"

namespace {

using pagetest::CListsOnlyStockMgr;
using pagetest::LoadText;
using pagetest::ReadRoot;
using pagetest::SaveText;
using pagetest::SetPtr;

// The round trip is checked by comparing saved texts: save, load into a fresh object, save again.
// One comparison covers every key that the save writes, whatever the settings hold.
TEST(KChartModeDataTest, SavesLoadsAndCopiesEveryFrequency) {
  CKChartModeData data;
  data.SetFreq(3);
  data.SetShowPan(2, 0);
  data.SetLineWidth(4);
  data.SetSymbolRotate(1);
  data.SetSymbolCycleTime(30);
  data.GetListID().FromString("2,G01");
  data.SetActiveSymbol("2330.TW", TRUE, FALSE);
  data.SetMainChartTypeAll(3);
  data.SetOXParamAll(1, 250);
  data.SetCompareSymbolAll("TSE.TW");
  CMainChartSetting* m = data.GetMainChartSetting(9);
  m->SetMAPeriod(5, 120);
  m->SetSARShown(TRUE);
  m->SetSARParam(2, 3);
  CSubChartSetting* s = data.GetSubChartSetting(9, 4);
  s->SetID(0, 100);
  s->SetID(1, 22);
  s->SetParam(2, 7);
  s->SetParamText("A");
  s->SetShown(TRUE);
  data.SetFontSize(18);

  const CString text = SaveText(data);
  ASSERT_FALSE(text.IsEmpty());
  CKChartModeData back;
  // A fresh object must read 0 first, or the 1 after the load would prove nothing.
  EXPECT_EQ(back.GetChanged(), 0);
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(back.GetChanged(), 1) << "a load marks the settings as loaded";
  EXPECT_EQ(std::string(SaveText(back)), std::string(text)) << "the mark is not saved";
  // Equal texts alone would also result if a value were lost by the save itself, so three values
  // are read back through their getters: a main chart one, a sub chart one and the list.
  EXPECT_EQ(back.GetMainChartSetting(9)->GetMAPeriod(5), 120);
  EXPECT_EQ(back.GetSubChartSetting(9, 4)->GetParamText(), "A");
  EXPECT_EQ(back.GetListID().ToString(), "2,G01");

  // Assignment and CopyFrom are two ways to copy and both must carry the whole of the settings, so
  // each gets its own target and the same text check.
  CKChartModeData copy;
  copy = back;
  EXPECT_EQ(std::string(SaveText(copy)), std::string(text));
  CKChartModeData byCopyFrom;
  byCopyFrom.CopyFrom(back);
  EXPECT_EQ(std::string(SaveText(byCopyFrom)), std::string(text));

  // Optional keys a page lacks load as defaults.
  CKChartModeData old;
  // The element names only four attributes. Freq must come from the text, while ShowPan 3, which
  // is absent, must read 1 and not 0.
  ASSERT_TRUE(LoadText(old, "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"9\" ShowPan1=\"1\"/>"));
  EXPECT_EQ(old.GetFreq(), 9);
  EXPECT_EQ(old.GetShowPan(3), 1);
}

// The lookup has an order of sources, and the table below has rows for each of them. An unknown
// frequency or an empty option list falls through to a later source or to empty text; only a slot
// number out of range makes the call fail.
TEST(KChartModeDataTest, SubChartParamsComeFromTheSlotElseTheDefinitionTableElseTheFrequency) {
  DrawHelperHooks& hooks = GetDrawHelperHooks();
  // The hooks are global, so the whole struct is copied here and put back after the loop. The loop
  // uses only EXPECT checks, which do not leave the test, so a failing row still reaches the
  // restore.
  const DrawHelperHooks saved = hooks;
  // Stands in for the option lists: kind 11 has one entry and any other kind succeeds with an
  // empty list. Indicator 40 below gets its text OPT1 from that entry, while 38 gets an empty
  // text.
  hooks.fnInfoArray = [](int kind, std::vector<CInfoListItem>& items) {
    items.clear();
    if (kind == 11) items.push_back({"Opt", "OPT1", "", 2});
    return TRUE;
  };
  CKChartModeData data;
  // No shown flag is set for either slot, so the test relies on what new settings hold: slot 1 of
  // frequency 8 is shown and slot 4 is not.
  CSubChartSetting* s = data.GetSubChartSetting(8, 1);
  s->SetID(1, 1004);
  // Gives 5, 6, 7, which differ from the 12, 26, 9 of the frequency's defaults, so the result
  // tells which source answered.
  for (int j = 0; j < 3; j++) s->SetParam(j, 5 + j);
  s->SetParamText("X");
  s->SetLabelShowType(4);
  // A hidden slot's values are stale: the frequency's defaults speak.
  CSubChartSetting* hidden = data.GetSubChartSetting(8, 4);
  // The same indicator with 40, 41, 42. None of these may turn up in a result, since the slot is
  // hidden.
  hidden->SetID(1, 1004);
  for (int j = 0; j < 3; j++) hidden->SetParam(j, 40 + j);
  const struct {
    int freq, slot, id;
    int result;
    int p1, p2, p3;
    const char* text;
    int flag;
  } cases[] = {
      {8, 1, 1004, 1, 5, 6, 7, "X", 4},    // the slot shows it: its own values
      {8, 4, 1004, 1, 12, 26, 9, "", 0},   // hidden: the day chart's defaults
      {8, 0, 1004, 1, 12, 26, 9, "", 0},     // by frequency: the day chart
      {4, 0, 1004, 1, 8, 20, 12, "", 0},     // and another frequency
      {99, 0, 1004, 1, 12, 26, 9, "", 0},    // a code outside the table
      {8, 0, 1002, 1, 9, 2, 2, "", 0},       {2, 0, 1002, 1, 90, 2, 2, "", 0},
      {3, 0, 2001, 1, 20, 60, 2, "", 0},     {8, 0, 1030, 1, 9, 1, 2, "", 0},
      {17, 0, 2001, 1, 18, 72, 2, "", 0},    {15, 0, 2001, 1, 2, 5, 2, "", 0},
      {99, 0, 2001, 1, 5, 10, 2, "", 0},     // an unlisted frequency: the definition table's row
      {8, 0, 1001, 1, 6, 12, 0, "", 0},      // the definition table
      {8, 0, 1016, 1, 14, 28, 42, "", 0},    {8, 0, 107, 1, 10, 0, 0, "", 0},
      {8, 0, 47, 1, 2, 0, 0, "", 0},         {8, 0, 40, 1, 0, 0, 0, "OPT1", 0},  // the list's first entry
      {8, 0, 38, 1, 0, 0, 0, "", 0},         // an empty list
      {8, 0, 1017, 1, 2, 2, 2, "", 0},       // no row: a new slot's values
      {8, 7, 1004, 0, -9, -9, -9, "stale", -9},  // no slot 7: nothing written
  };
  for (const auto& c : cases) {
    // The outputs start with values that no source gives. A successful call must overwrite all
    // five, also with zeros and an empty text; the failing call for slot 7 must leave all five as
    // they are.
    int p1 = -9, p2 = -9, p3 = -9, flag = -9;
    CString text = "stale";
    EXPECT_EQ(data.GetSubChartParams(c.freq, c.slot, c.id, p1, p2, p3, text, flag), c.result) << c.id;
    EXPECT_EQ(p1, c.p1) << c.id << " at " << c.freq;
    EXPECT_EQ(p2, c.p2) << c.id << " at " << c.freq;
    EXPECT_EQ(p3, c.p3) << c.id << " at " << c.freq;
    EXPECT_EQ(text, c.text) << c.id << " at " << c.freq;
    EXPECT_EQ(flag, c.flag) << c.id << " at " << c.freq;
  }
  hooks = saved;
}

// GetUserIndicatorParams takes a map that may be null. It asks the map first, then the definition
// table, and returns FALSE without touching its outputs when neither has an answer.
// LoadSubChartParams builds on the same map but ends at the frequency's defaults.
TEST(KChartModeDataTest, UserParamsComeFromTheMapElseTheDefaults) {
  CKChartModeData data;
  CSubChartSetting* s = data.GetSubChartSetting(8, 0);
  s->SetID(1, 1004);
  // Stores 30, 31, 32, which the first row below expects back from the map.
  for (int j = 0; j < 3; j++) s->SetParam(j, 30 + j);
  s->SetParamText("K");
  data.SyncIndicatorParams(8);  // the map takes the slot's 1004
  // A reference to the map inside the settings, not a copy. The rows that pass its address read
  // what the sync has just written.
  const CIndicatorParamMap& map = data.GetIndicatorParamMap();
  const struct {
    const CIndicatorParamMap* map;
    int id;
    BOOL found;
    int p1, p2, p3;
    const char* text;
  } cases[] = {
      {&map, 1004, TRUE, 30, 31, 32, "K"},       // the user's, though the table has none for 1004
      {nullptr, 1004, FALSE, -9, -9, -9, "x"},   // no defaults here: untouched
      {&map, 3001, TRUE, 5, 0, 0, ""},           // the shown average's from the map
      {nullptr, 3006, TRUE, 240, 0, 0, ""},      // the table's
      {&map, 2001, FALSE, -9, -9, -9, "x"},      // frequency defaults are not answered here
      {&map, 1017, FALSE, -9, -9, -9, "x"},      // no row
      {&map, 37, TRUE, 0, 0, 0, "TSE.TW"},
      {nullptr, 3012, TRUE, 9, 26, 52, ""},    // the cloud's three
      {nullptr, 3015, TRUE, 0, 0, 0, ""},      // a row without parameters
      {nullptr, 47, TRUE, 2, 0, 0, ""},        // the switch starts off
  };
  for (const auto& c : cases) {
    int p1 = -9, p2 = -9, p3 = -9, flag = -9;
    // The text starts as "x" and the numbers as -9, so a row that is not found can show that
    // nothing was written.
    CString text = "x";
    EXPECT_EQ(GetUserIndicatorParams(c.map, c.id, p1, p2, p3, text, flag), c.found) << c.id;
    EXPECT_EQ(p1, c.p1) << c.id;
    EXPECT_EQ(p2, c.p2) << c.id;
    EXPECT_EQ(p3, c.p3) << c.id;
    EXPECT_EQ(text, c.text) << c.id;
  }
  // A slot switched to an indicator takes the user's values, else the frequency's.
  CSubChartSetting* t = data.GetSubChartSetting(8, 2);
  // LoadSubChartParams reads the indicator from the slot it is given, so the ID has to be set
  // before the call. Slot 2 receives what slot 0 put into the map.
  t->SetID(1, 1004);
  data.LoadSubChartParams(8, t);
  EXPECT_EQ(t->GetParam(0), 30);
  EXPECT_EQ(t->GetParamText(), "K");
  // The map has no 2001, so the values of frequency 8 apply. The text K left by the indicator
  // before must be cleared as well.
  t->SetID(1, 2001);
  data.LoadSubChartParams(8, t);
  int want[3];
  CKChartModeData::InitSubChartDefaults(8, 2001, want);
  for (int k = 0; k < 3; k++) EXPECT_EQ(t->GetParam(k), want[k]) << k;
  EXPECT_EQ(t->GetParamText(), "");
}

// A record's parameter list grows on demand, and a map entry is replaced as a whole. The length of
// the list therefore tells a new record from a merged one.
TEST(KChartModeDataTest, ParamRecordsGrowAndTheMapReplacesWholeRecords) {
  CIndicatorParam rec(1004, "T", 2, {1, 2, 3});
  // The value comes first and the index second, the reverse of a sub chart slot's SetParam.
  // Writing 7 at index 4 of a three-item list grows it to five and fills index 3 with 0.
  rec.SetParam(7, 4);
  EXPECT_EQ(rec.params, (std::vector<int>{1, 2, 3, 0, 7}));
  // Reading past the end gives 0 and does not grow the list; the size is still 5 after the
  // assignment below.
  EXPECT_EQ(rec.GetParam(9), 0) << "past the parameters";
  // Names the same object, so source and target of the assignment are one. An assignment that
  // cleared the target before copying would lose the parameters.
  const CIndicatorParam& self = rec;
  rec = self;
  EXPECT_EQ(rec.params.size(), 5u) << "assigned to itself: unchanged";
  EXPECT_EQ(rec.GetID(), 1004);
  EXPECT_EQ(rec.GetParamText(), "T");
  CIndicatorParam other;
  // The swap moves the contents both ways: the new record takes ID, text and flag, and the old one
  // is left with a new record's ID of 0.
  other.Swap(rec);
  EXPECT_EQ(other.GetFlag(), 2);
  EXPECT_EQ(rec.GetID(), 0);

  CIndicatorParamMap map;
  // Four parameters first, then three for the same key. A merge would keep the 1 as a fourth item,
  // so the expected list of exactly three shows that the record was replaced.
  map.SetParams4(3008, 10, 3, 3, 1, "", 0);
  map.SetParams(3008, 9, 8, 7, "X", 5);  // a whole new record, not a merge
  EXPECT_EQ(map.at(3008).params, (std::vector<int>{9, 8, 7}));
  EXPECT_EQ(map.at(3008).GetID(), 3008);
  CIndicatorParamMap empty;
  empty.Swap(map);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(empty.at(3008).GetFlag(), 5);
}

// The sync reads one frequency. Shown overlays each give a record, and for each indicator in the
// slots the lowest shown slot wins; a hidden slot counts only if no shown slot has that indicator.
// The whole map is compared, so a record too many fails as well.
TEST(KChartModeDataTest, SyncIndicatorParamsTakesTheShownOverlaysAndTheWinningSlots) {
  CKChartModeData data;
  CMainChartSetting* m = data.GetMainChartSetting(8);
  m->SetMAShown(1, FALSE);  // shown by default: 0, 2 and 3 stay
  m->SetMAPeriod(2, 33);
  m->SetMAChannelShown(TRUE);
  m->SetSARShown(TRUE);
  // Only the third value is changed; the record 3010 is expected as 2, 2, 7, with the first two at
  // their defaults.
  m->SetSARParam(2, 7);
  // Fills a slot with p1, p1 + 1 and p1 + 2, so that the numbers in the result name the slot they
  // came from: 12, 13, 14 can only be slot 1.
  auto slot = [&](int f, int k, BOOL shown, int id, int p1, const char* text = "", int flag = 0) {
    CSubChartSetting* s = data.GetSubChartSetting(f, k);
    s->SetShown(shown);
    s->SetID(1, id);
    s->SetParam(0, p1);
    s->SetParam(1, p1 + 1);
    s->SetParam(2, p1 + 2);
    s->SetParamText(text);
    s->SetLabelShowType(flag);
  };
  slot(8, 0, FALSE, 1004, 1);   // hidden: loses to any shown slot
  slot(8, 1, TRUE, 1004, 12);   // the lowest shown slot wins
  slot(8, 2, TRUE, 1004, 20);
  // Hidden, but the only slot with indicator 40, so its record is still taken, text and flag
  // included.
  slot(8, 3, FALSE, 40, 3, "OPT1", 6);
  // Also hidden and alone with its indicator in frequency 8. The expected 4, 5, 6 show that the
  // shown slot of frequency 4 further down, with 77, does not compete.
  slot(8, 4, FALSE, 1001, 4);
  slot(8, 5, TRUE, 2005, 50);   // not synchronised
  slot(4, 0, TRUE, 1001, 77);   // another frequency
  data.SyncIndicatorParams(8);
  const CIndicatorParamMap& map = data.GetIndicatorParamMap();
  // Each entry is the parameter list, the text and the flag. Indicator 2005 is missing on purpose,
  // although its slot is shown.
  const CIndicatorParamMap want = {
      {3001, {{5, 0, 0}, "", 0}},          {3003, {{33, 0, 0}, "", 0}},     {3004, {{60, 0, 0}, "", 0}},
      {3008, {{10, 3, 3, 1}, "", 0}},      {3010, {{2, 2, 7}, "", 0}},
      {1004, {{12, 13, 14}, "", 0}},       {40, {{3, 4, 5}, "OPT1", 6}},
      {1001, {{4, 5, 6}, "", 0}},
  };
  EXPECT_EQ(map, want);
  // A copy carries the map; a hidden pane's slot counts as hidden.
  CKChartModeData copy;
  copy = data;
  EXPECT_EQ(copy.GetIndicatorParamMap(), want);
  // Slot 1 is still marked shown, but pane state 3 takes it out of the contest. The next shown
  // slot with 1004 is slot 2, hence 20, 21, 22 after a second sync.
  data.GetSubChartSetting(8, 1)->SetPaneState(3);
  data.SyncIndicatorParams(8);
  EXPECT_EQ(data.GetIndicatorParamMap().at(1004).params, (std::vector<int>{20, 21, 22}));
}

// The stored type and the type that GetMainChartType reports can differ: the report also depends
// on which sub charts show and on the pane states. The steps build on each other, so their order
// matters.
TEST(KChartModeDataTest, MainChartRulesOverTheFrequencies) {
  CKChartModeData data;
  EXPECT_EQ(data.GetCoordType(), 1) << "every frequency of the list starts linear";
  // Both neighbours of the range 0 to 6 are refused with 0. The call is made again with 6, the
  // highest accepted type, and its effect is then checked.
  EXPECT_EQ(data.SetMainChartTypeAll(7), 0);
  EXPECT_EQ(data.SetMainChartTypeAll(-1), 0);
  ASSERT_EQ(data.SetMainChartTypeAll(6), 1);
  // Every frequency of the list before 14 (17 comes between 5 and 6), none after.
  for (int f : {1, 2, 5, 17, 6, 13}) EXPECT_EQ(data.GetMainChartSetting(f)->GetType(), 6) << f;
  for (int f : {14, 15}) EXPECT_EQ(data.GetMainChartSetting(f)->GetType(), 1) << f << " keeps the default";
  EXPECT_EQ(CKChartModeData::SettingFrequencies(), (std::vector<int>{1, 2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13}));

  // Type 5 (no main chart) reads as 1 while no sub chart 0..4 shows.
  data.SetMainChartTypeAll(5);
  // All six slots are hidden, slot 5 included, so that each slot can then be shown alone and its
  // effect seen.
  for (int i = 0; i < 6; i++) data.GetSubChartSetting(8, i)->SetShown(FALSE);
  EXPECT_EQ(data.GetMainChartType(8), 1);
  data.GetSubChartSetting(8, 5)->SetShown(TRUE);
  EXPECT_EQ(data.GetMainChartType(8), 1) << "slot 5 does not count";
  data.GetSubChartSetting(8, 2)->SetShown(TRUE);
  EXPECT_EQ(data.GetMainChartType(8), 5);
  // The slot stays marked shown; only the pane state changes. With no other slot of 0 to 4
  // showing, type 5 falls back to 1 again.
  data.GetSubChartSetting(8, 2)->SetPaneState(3);
  EXPECT_EQ(data.GetMainChartType(8), 1) << "a hidden sub chart is not shown";
  data.SetMainChartTypeAll(2);
  // Slot 2 is still hidden by its pane state, so slot 0 has to be shown here. Without it the
  // hidden main chart would have no sub chart beside it and the check for 5 would not test the
  // main chart's rule alone.
  data.GetSubChartSetting(8, 0)->SetShown(TRUE);
  data.GetMainChartSetting(8)->SetPaneState(3);
  EXPECT_EQ(data.GetMainChartType(8), 5) << "a hidden main chart is none";
  // Clears the hidden state, after which the stored type 2 shows through again. Hiding the pane
  // never changed the stored type.
  data.RestorePanes(8);
  EXPECT_EQ(data.GetMainChartType(8), 2);

  // Indices outside their ranges.
  EXPECT_EQ(data.GetShowPan(5), 0);
  // Nothing is compared after this call; it only has to return for an index below the range.
  data.SetShowPan(-1, 0);
  EXPECT_EQ(data.GetSubChartSetting(8, 6), nullptr);
  CMainChartSetting* m = data.GetMainChartSetting(8);
  EXPECT_EQ(m->GetMAPeriod(6), -1);
  m->SetMACalcType(0, 3);
  EXPECT_EQ(m->GetMACalcType(0), 0) << "types of 3 or more are ignored";
  // The valid indices are 0 to 2. The write to 3 is dropped, and reading it gives -1, as a period
  // read past the sixth line does.
  data.SetOXParamAll(3, 9);
  EXPECT_EQ(data.GetOXParam(3), -1);
}

// ---- the sheet

class KChartSheetTest : public ::testing::Test {
 protected:
  // Saves everything global that a test may change: both hook sets and the value of the default
  // settings. The display must be the headless one before any window is made, and it is selected
  // only if another or none is current.
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") zdisplay::Select("headless");
    zwin::EnsureInputSink();
    savedHooks = GetSettingsSheetHooks();
    savedModeHooks = GetModeDataHooks();
    if (auto* p = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().AddModeDataOfKind(10))) savedDefault = *p;
  }
  // Writes the saved value back into the default object, which outlives the test. Otherwise a test
  // that edits the defaults would change what later tests open with.
  void TearDown() override {
    if (auto* p = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().AddModeDataOfKind(10))) *p = savedDefault;
    GetSettingsSheetHooks() = savedHooks;
    GetModeDataHooks() = savedModeHooks;
  }
  // Gives the live default settings, not a copy: what a test writes here is what the sheet's
  // restore reads, and what its save writes can be read here.
  static CKChartModeData& Default() {
    return *dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().AddModeDataOfKind(10));
  }
  // Which template each page of the sheet has, in order.
  static std::vector<int> Templates(CPropertySheet& sheet) {
    std::vector<int> v;
    // A template given by number is carried in the pointer itself, so the pointer is cast back to
    // the number and never read as a string.
    for (int i = 0; i < sheet.GetPageCount(); i++) v.push_back(int(size_t(sheet.GetPage(i)->m_psp.pszTemplate)));
    return v;
  }
  // The page shown after each of Alt+G, Alt+M, Alt+I, Alt+B's buttons, each
  // pressed on the first page.
  static std::vector<int> Mnemonics(CKChartSettingSheet& sheet) {
    std::vector<int> v;
    for (UINT id = 1115; id <= 1118; id++) {
      // Each button starts from page 0, so a button whose page is absent leaves 0. A 0 in the
      // result therefore means either the first page or no move at all.
      sheet.SetActivePage(0);
      sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(sheet.m_hWnd, id));
      v.push_back(sheet.GetActiveIndex());
    }
    return v;
  }
  // Set when the fixture is built, before SetUp selects the display, and undone only after
  // TearDown, since members live longer than both calls.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope region;
  SettingsSheetHooks savedHooks;
  ModeDataHooks savedModeHooks;
  CKChartModeData savedDefault;
};

// Forms 0 and 1 have all four pages, form 2 the last two and form 3 only 320.
TEST_F(KChartSheetTest, FormsChooseThePages) {
  struct Case {
    int form;
    std::vector<int> templates;
  } cases[] = {{1, {318, 319, 320, 321}}, {0, {318, 319, 320, 321}}, {2, {320, 321}}, {3, {320}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    CKChartSettingSheet sheet(nullptr, c.form);
    EXPECT_EQ(Templates(sheet), c.templates);
    // The argument is the page's fixed number, not its place in the sheet: forms 2 and 3 do have a
    // page in first place, yet page 0 is absent.
    EXPECT_EQ(sheet.IsPagePresent(0), c.form != 2 && c.form != 3);
  }
}

TEST_F(KChartSheetTest, ShowPanFlagsAndModeChooseThePagesAndTheirMnemonics) {
  struct Case {
    int mode;
    std::vector<int> flags;  // ShowPan 0..3
    std::vector<int> templates;
    std::vector<int> mnemonics;  // page shown by G, M, I, B
  } cases[] = {
      {0, {1, 1, 1, 1}, {319}, {0, 0, 0, 0}},
      {0, {1, 0, 1, 1}, {}, {}},
      {1, {1, 1, 1, 1}, {320, 321}, {0, 0, 0, 1}},
      {1, {1, 1, 0, 1}, {321}, {0, 0, 0, 0}},
      {1, {1, 1, 0, 0}, {}, {}},
      {2, {1, 0, 1, 1}, {318, 320, 321}, {0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message: mode 2 with flags 1, 0, 1, 1 reads
    // 21011.
    SCOPED_TRACE(c.mode * 10000 + c.flags[0] * 1000 + c.flags[1] * 100 + c.flags[2] * 10 + c.flags[3]);
    CKChartSettingSheet sheet(nullptr);
    CKChartModeData data;
    for (int i = 0; i < 4; i++) data.SetShowPan(i, c.flags[i]);
    // The settings have to be in the sheet before the pages are added, because AddPagesByShowPan
    // is given only the mode and takes the flags from the sheet's data.
    sheet.SetModeData(data);
    sheet.AddPagesByShowPan(c.mode);
    EXPECT_EQ(Templates(sheet), c.templates);
    // A sheet without pages is not created, as there would be no first page for the buttons to
    // start from.
    if (c.templates.empty()) continue;
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(Mnemonics(sheet), c.mnemonics);
    sheet.DestroyWindow();
  }
}

// ---- the pages, over the simulated market

class KChartPageTest : public KChartSheetTest {
 protected:
  // The base fixture goes first, since it saves the hooks that are changed here. The symbol
  // functions, the market and the stock manager all stand on the same universe.
  void SetUp() override {
    KChartSheetTest::SetUp();
    ASSERT_TRUE(zephtest::InstallUniverse());
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    VeltAttachMarket(std::make_shared<sim::Market>(zephtest::InstallUniverse()));
    ASSERT_TRUE(stock.lists.Init());
    stock.tables = &tables;
    CTradeUtil::SetStockMgr(&stock);
    // The hook holds this fixture's address. The base TearDown puts the earlier hook back before
    // the fixture is destroyed.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    ASSERT_TRUE(GetFontMgr2()->Init());
  }
  // Takes things down in the reverse order. The sheet goes first, while the fonts, the stock
  // manager and the market that its pages use are still there.
  void TearDown() override {
    TearDownSheet();
    GetFontMgr2()->Term();
    CTradeUtil::SetStockMgr(nullptr);
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
    KChartSheetTest::TearDown();
  }
  // A modeless sheet of all pages over the settings, showing page nPage.
  CKChartSettingSheet& Open(const CKChartModeData& data, int nPage = 0, int nForm = 1) {
    sheet = std::make_unique<CKChartSettingSheet>(nullptr, nForm);
    sheet->SetModeData(data);
    EXPECT_TRUE(sheet->Create());
    sheet->SetActivePage(nPage);
    return *sheet;
  }
  // A page's window is made when the page is first shown; until then this gives NULL, so a test
  // opens or activates a page before asking for its controls.
  HWND Page(int i) { return sheet->GetPage(i)->GetSafeHwnd(); }
  // The sheet's working copy, not the settings given to Open. The tests read it to see what a page
  // has stored so far.
  CKChartModeData& Copy() { return sheet->GetData(); }
  static void Click(HWND page, int id) { dlgtest::Click(page, id); }
  static bool Checked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static void Shot(HWND hwnd, const char* name) {
    ::RedrawWindow(hwnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    zwin::WriteWindowPng(hwnd, (std::string("/tmp/skchart/") + name).c_str());
  }
  // Also copes with no sheet and with a window that has already closed, so a test may call it in a
  // loop and TearDown may call it again.
  void TearDownSheet() {
    if (sheet && sheet->GetSafeHwnd()) sheet->DestroyWindow();
    sheet.reset();
  }
  CSymbolTableMgr tables;
  CListsOnlyStockMgr stock;
  std::unique_ptr<CKChartSettingSheet> sheet;
};

// The item data of each row of a combo box.
std::vector<int> ItemData(HWND page, int id) {
  std::vector<int> v;
  const int n = int(::SendDlgItemMessageA(page, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; i++) v.push_back(int(::SendDlgItemMessageA(page, id, CB_GETITEMDATA, i, 0)));
  return v;
}
int SelectedData(HWND page, int id) {
  // No selection gives -1, which the caller can tell from a frequency; reading the data of row -1
  // is avoided.
  const int n = dlgtest::Selected(page, id, true);
  return n < 0 ? -1 : int(::SendDlgItemMessageA(page, id, CB_GETITEMDATA, n, 0));
}

TEST_F(KChartPageTest, GeneralPageShowsTheSymbolTheFrequencyAndTheFaces) {
  // No symbol of its own: the first of the list, else TSE.TW.
  struct Case {
    const char* first;
    const char* shownOf;
  } symbols[] = {{"2317.TW", "2317.TW"}, {"", "TSE.TW"}};
  for (const Case& c : symbols) {
    // The first symbol is set before the sheet opens, because the page reads it while filling its
    // controls. An empty one leads to the fallback.
    stock.firstSymbol = c.first;
    Open(CKChartModeData());
    CString display;
    ASSERT_TRUE(CTradeUtil::GetSymbolDisplayText(c.shownOf, display));
    EXPECT_EQ(dlgtest::Text(Page(0), 1121), std::string(display)) << c.shownOf;
    TearDownSheet();
  }
  // The frequency list never offers its first period (the tick chart); 1 shows 2.
  struct Freq {
    // Frequency 1 is not in the list and shows as 2. Frequency 14 is not in it either, but it
    // selects nothing and leaves the text empty.
    int freq, selected;
  } freqs[] = {{1, 2}, {17, 17}, {13, 13}, {14, -1}};
  for (const Freq& f : freqs) {
    CKChartModeData data;
    data.SetFreq(f.freq);
    Open(data);
    EXPECT_EQ(ItemData(Page(0), 1242), (std::vector<int>{2, 3, 4, 5, 17, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(SelectedData(Page(0), 1242), f.selected) << f.freq;
    EXPECT_EQ(dlgtest::Text(Page(0), 1242), f.selected < 0 ? "" : std::string(CFrequencyUtility::GetDlgString(f.selected)));
    TearDownSheet();
  }
  // A face the font manager does not list shows, and then stores, the UI face.
  CKChartModeData data;
  data.GetListID().FromString("2,G03240");
  data.SetTextFontFace("NoSuchFace");
  data.SetLineWidth(4);
  data.SetLockSymbol(1);
  Open(data);
  const CString ui = GetFontMgr2()->GetSystemFontFace();
  EXPECT_EQ(dlgtest::Text(Page(0), 1245), std::string(ui));
  // The rows count from 0 and the widths from 1, so width 4 is row 3.
  EXPECT_EQ(dlgtest::Selected(Page(0), 1244, true), 3);
  EXPECT_EQ(dlgtest::Text(Page(0), 1122), "半導體業") << "the list's name";
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(Page(0), 1122)));
  EXPECT_TRUE(Checked(Page(0), 1161));
  EXPECT_FALSE(Checked(Page(0), 1162));
  // Apply stores what the control shows, so the unknown face name is replaced in the copy too.
  ASSERT_TRUE(sheet->GetPage(0)->OnApply());
  EXPECT_EQ(Copy().GetTextFontFace(), ui);
  Shot(sheet->m_hWnd, "general.png");
  TearDownSheet();
}

// No page is applied in this test; each change must already be in the copy when the control's
// notification returns.
TEST_F(KChartPageTest, GeneralPageSwitchesGoToTheCopyAtOnce) {
  Open(CKChartModeData());
  HWND page = Page(0);
  struct Case {
    int id;
    std::function<int(CKChartModeData&)> get;
  } cases[] = {
      {1181, [](CKChartModeData& d) { return d.GetShowGrid(); }},
      {1183, [](CKChartModeData& d) { return d.GetShowSymbolID(); }},
      {1184, [](CKChartModeData& d) { return d.GetShowHighLowPrice(); }},
      {1185, [](CKChartModeData& d) { return d.GetFixedShowInspectWnd(); }},
      {1195, [](CKChartModeData& d) { return d.GetShowPan(0); }},
      {1182, [](CKChartModeData& d) { return d.GetSymbolRotate(); }},
  };
  // The check state is set by hand before the click, because the page reads the new state when it
  // is notified. Going by the current value, each row turns its switch to the opposite state.
  for (const Case& c : cases) {
    const int before = c.get(Copy());
    ::CheckDlgButton(page, c.id, before ? BST_UNCHECKED : BST_CHECKED);
    Click(page, c.id);
    EXPECT_EQ(c.get(Copy()), before ? 0 : 1) << c.id;
  }
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 1123))) << "rotation on enables the cycle time";
  ::CheckDlgButton(page, 1161, BST_CHECKED);
  ::CheckDlgButton(page, 1162, BST_UNCHECKED);
  Click(page, 1161);
  EXPECT_TRUE(Copy().GetLockSymbol());
  // Row 4 is width 5. For the frequency below, row 0 is 2, the first period on offer.
  dlgtest::SelectRow(page, 1244, 4, true);
  EXPECT_EQ(Copy().GetLineWidth(), 5);
  dlgtest::SelectRow(page, 1242, 0, true);
  EXPECT_EQ(Copy().GetFreq(), 2);
  TearDownSheet();
}

TEST_F(KChartPageTest, GeneralPageCycleTimeIsCheckedOnlyWhileRotating) {
  CKChartModeData data;
  data.SetSymbolCycleTime(10);
  Open(data);
  HWND page = Page(0);
  // Rotation off: anything is accepted and the stored time stays.
  ::SetDlgItemTextA(page, 1123, "999");
  EXPECT_TRUE(sheet->GetPage(0)->OnApply());
  EXPECT_EQ(Copy().GetSymbolCycleTime(), 10);
  // Rotation on: 3 to 180.
  ::CheckDlgButton(page, 1182, BST_CHECKED);
  // The click tells the page that rotation is now on. From here on the cycle time is checked when
  // the page is applied.
  Click(page, 1182);
  ::SetDlgItemTextA(page, 1123, "60");
  EXPECT_TRUE(sheet->GetPage(0)->OnApply());
  EXPECT_EQ(Copy().GetSymbolCycleTime(), 60);
  ::SetDlgItemTextA(page, 1123, "181");
  bool prompted = false;
  // The driver must be in place before OnApply, which does not return until its message box is
  // closed. The step records that the box came up and answers OK.
  dlgtest::Driver d({[&](HWND h) {
    prompted = true;
    dlgtest::Ok(h);
  }});
  EXPECT_FALSE(sheet->GetPage(0)->OnApply());
  EXPECT_TRUE(prompted);
  // 181 is one past the limit; the refused value must not replace the 60 stored before.
  EXPECT_EQ(Copy().GetSymbolCycleTime(), 60);
  TearDownSheet();
}

// Cancels the symbol search dialog whenever it shows, counting it.
int g_searches = 0;
// Runs from the message loop of the modal dialog, which is how the search can be closed while the
// call that opened it is still waiting. The dialog is found by its title and ended only once it is
// visible.
void CALLBACK CancelSearch(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND dlg = FindWindowA(nullptr, "商品搜尋"); dlg && ::IsWindowVisible(dlg)) {
    ++g_searches;
    EndDialog(dlg, IDCANCEL);
  }
}

TEST_F(KChartPageTest, ATypedSymbolReachesTheCopyOnlyResolved) {
  stock.firstSymbol = "2317.TW";
  Open(CKChartModeData());
  HWND page = Page(0);
  ::SetDlgItemTextA(page, 1121, "2330");
  // The typed text is short of its suffix; changing the page resolves it to 2330.TW without a
  // search.
  ASSERT_TRUE(sheet->SetActivePage(1)) << "leaving the page commits the text";
  CString symbol;
  EXPECT_TRUE(Copy().GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(Copy().GetCompareSymbol(), "2317.TW") << "the list's first symbol becomes the comparison symbol";
  ASSERT_TRUE(sheet->SetActivePage(0));

  // A text that does not resolve: the search opens; cancelled, the page stays.
  g_searches = 0;
  // Belongs to no window and fires every 20 ms, so it keeps running across the steps below until
  // it is removed at the end.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CancelSearch);
  ::SetDlgItemTextA(page, 1121, "zzzz9");
  EXPECT_FALSE(sheet->SetActivePage(1));
  EXPECT_EQ(sheet->GetActiveIndex(), 0);
  EXPECT_EQ(g_searches, 1);
  // The symbol stored earlier survives the cancelled search; the unresolved text never gets into
  // the copy.
  Copy().GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  // Enter in the edit commits at once; a text that does not resolve keeps the focus there.
  const struct {
    const char* text;
    const char* stored;
    // The total so far, not the searches of one row. The count is 1 on entry, 2317 resolves
    // without adding to it, and zzzz9 adds one.
    int searches;
  } enters[] = {{"2317", "2317.TW", 1}, {"zzzz9", "2317.TW", 2}};
  for (const auto& e : enters) {
    ::SetDlgItemTextA(page, 1121, e.text);
    ::SetFocus(::GetDlgItem(page, 1101));
    // The key message is built by hand and given straight to the page, since no message loop runs
    // here. A TRUE result means that the page has used up the Enter.
    MSG msg = {::GetDlgItem(page, 1121), WM_KEYDOWN, VK_RETURN, 0};
    EXPECT_TRUE(dynamic_cast<CKChartGeneralPage*>(sheet->GetPage(0))->PreTranslateMessage(&msg)) << e.text;
    Copy().GetActiveSymbol(symbol);
    EXPECT_EQ(symbol, e.stored) << e.text;
    EXPECT_EQ(g_searches, e.searches) << e.text;
  }
  // The loop moved the focus to another control before the key, so finding it in the edit shows
  // that the page put it back.
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(page, 1121));
  // Cancel with that text closes without a search or a message.
  ::SetFocus(::GetDlgItem(page, 1121));
  dlgtest::Cancel(sheet->m_hWnd);
  EXPECT_EQ(g_searches, 2) << "no search more";
  // The sheet counts as closed either when its window is gone or when it is only hidden.
  EXPECT_FALSE(::IsWindow(sheet->m_hWnd) && ::IsWindowVisible(sheet->m_hWnd));
  ::KillTimer(nullptr, timer);
  TearDownSheet();
}

// The radio buttons of the types and the scales share one run of IDs, so type and ID do not differ
// by a fixed amount: type 1 is 1166, but type 3 is 1169. Scales 1 and 3 both show as 1165.
TEST_F(KChartPageTest, MainPageShowsTypesAndPointAndFigureRanges) {
  struct Case {
    int type;
    bool subsShown;
    int coord;
    int radio, coordRadio;
  } cases[] = {
      {5, false, 1, 1166, 1165},  // no main chart and no sub chart: reported as type 1
      {5, true, 2, 1171, 1167}, {3, true, 3, 1169, 1165}, {0, true, 1, 1164, 1165},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CKChartModeData data;
    data.SetMainChartTypeAll(c.type);
    data.SetCoordTypeAll(c.coord);
    for (int i = 0; i < 6; i++) data.GetSubChartSetting(data.GetFreq(), i)->SetShown(c.subsShown);
    Open(data, 1);
    EXPECT_TRUE(Checked(Page(1), c.radio));
    EXPECT_TRUE(Checked(Page(1), c.coordRadio));
    TearDownSheet();
  }
  // Box mode 1 is a percentage: 0.01 to 100.00 and the "%" shown; mode 0 a
  // price step up to 32767.0000.
  CKChartModeData data;
  data.SetMainChartTypeAll(3);
  data.SetOXParamAll(0, 0);
  // The price step is stored as a whole number with four implied decimals, so 10000 shows as
  // 1.0000. As a percentage it has two, and the 2.50 entered below is stored as 250.
  data.SetOXParamAll(1, 10000);
  Open(data, 1);
  HWND page = Page(1);
  // Looks only among windows that have a lasting C++ object, so the result is the page's own spin
  // box. If there is none or it is of another class, the pointer is null and the test stops at the
  // check.
  auto* box = dynamic_cast<CZephSpinBox*>(CWnd::FromHandlePermanent(::GetDlgItem(page, 1124)));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(dlgtest::Text(page, 1124), "1.0000");
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 1141)));
  EXPECT_DOUBLE_EQ(box->GetMax(), 32767.0);
  dlgtest::SelectRow(page, 1244, 1, true);
  // The mode is stored as soon as the row changes, while the step and the reversal count wait for
  // Apply.
  EXPECT_EQ(Copy().GetOXParam(0), 1);
  EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, 1141)));
  EXPECT_EQ(box->GetDecimals(), 2);
  EXPECT_DOUBLE_EQ(box->GetMin(), 0.01);
  EXPECT_DOUBLE_EQ(box->GetMax(), 100.0);
  ::SetDlgItemTextA(page, 1124, "2.50");
  ::SetDlgItemTextA(page, 1123, "4");
  ASSERT_TRUE(sheet->GetPage(1)->OnApply());
  // Three frequencies stand for the list: its first offered one, the day and its last one. Apply
  // has to reach each of them.
  for (int f : {2, 8, 13}) {
    EXPECT_EQ(Copy().GetMainChartSetting(f)->GetOX(1), 250) << f;
    EXPECT_EQ(Copy().GetMainChartSetting(f)->GetOX(2), 4) << f;
  }
  Shot(sheet->m_hWnd, "mainchart.png");
  TearDownSheet();
}

// The rows set each value at its limit or one past it. The value of the type not chosen is 0,
// which is out of range, to show that it is neither checked nor stored; the stored 3 is the
// default.
TEST_F(KChartPageTest, MainPageChecksOnlyTheChosenTypesValues) {
  struct Case {
    int type;
    const char* reversal;
    const char* lines;
    bool ok;
    int storedReversal, storedLines;
  } cases[] = {
      {1, "0", "0", true, 3, 3},      // neither type: nothing checked, nothing stored
      {3, "11", "0", false, 3, 3},    // the reversal count is 1 to 10
      {3, "10", "0", true, 10, 3},
      {6, "0", "1001", false, 3, 3},  // the line count is 1 to 1000
      {6, "0", "1000", true, 3, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.ok);
    CKChartModeData data;
    data.SetMainChartTypeAll(c.type);
    Open(data, 1);
    HWND page = Page(1);
    ::SetDlgItemTextA(page, 1123, c.reversal);
    ::SetDlgItemTextA(page, 1126, c.lines);
    bool prompted = false;
    dlgtest::Driver d({[&](HWND h) {
      prompted = true;
      dlgtest::Ok(h);
    }});
    EXPECT_EQ(sheet->GetPage(1)->OnApply(), c.ok);
    // The message must come up exactly when Apply refuses, so both wrong silence and a needless
    // message fail.
    EXPECT_EQ(prompted, !c.ok);
    EXPECT_EQ(Copy().GetOXParam(2), c.storedReversal);
    EXPECT_EQ(Copy().GetTLBParam(), c.storedLines);
    TearDownSheet();
  }
  // A type radio writes every frequency at once.
  Open(CKChartModeData(), 1);  // candles (1166) checked
  ::CheckDlgButton(Page(1), 1166, BST_UNCHECKED);
  ::CheckDlgButton(Page(1), 1172, BST_CHECKED);
  // There is no Apply here: the click alone writes type 6, and frequencies 2 and 13 show that it
  // goes beyond the current one.
  Click(Page(1), 1172);
  EXPECT_EQ(Copy().GetMainChartSetting(2)->GetType(), 6);
  EXPECT_EQ(Copy().GetMainChartSetting(13)->GetType(), 6);
  TearDownSheet();
}

TEST_F(KChartPageTest, TheComparisonChartNeedsItsSymbol) {
  CKChartModeData data;
  Open(data, 1);
  HWND page = Page(1);
  ::CheckDlgButton(page, 1164, BST_UNCHECKED);
  ::CheckDlgButton(page, 1170, BST_CHECKED);
  Click(page, 1170);
  ::SetDlgItemTextA(page, 1125, "");
  g_searches = 0;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, CancelSearch);
  // With an empty symbol the page may not be left: the search opens, the timer cancels it, and the
  // sheet stays on page 1.
  EXPECT_FALSE(sheet->SetActivePage(0)) << "the symbol choice opens and is cancelled";
  EXPECT_EQ(g_searches, 1);
  EXPECT_EQ(sheet->GetActiveIndex(), 1);
  ::KillTimer(nullptr, timer);
  ::SetDlgItemTextA(page, 1125, "2317");
  EXPECT_TRUE(sheet->SetActivePage(0));
  // Frequency 9 is read although it is not the one shown, as the symbol goes to the other
  // frequencies as well.
  EXPECT_EQ(Copy().GetMainChartSetting(9)->GetCompareSymbol(), "2317.TW");
  TearDownSheet();
}

// The page keeps one record for each frequency. Changing the frequency stores the controls in the
// record being left, Apply to all copies the shown record over the others, and only OnApply writes
// them to the sheet's copy.
TEST_F(KChartPageTest, OverlayPageEditsABufferPerFrequency) {
  CKChartModeData data;
  data.SetFreq(8);
  data.GetMainChartSetting(8)->SetMAPeriod(0, 0);
  data.GetMainChartSetting(8)->SetMAPeriod(1, 800);
  data.GetMainChartSetting(8)->SetMAShown(3, FALSE);
  data.GetMainChartSetting(9)->SetMAShown(3, FALSE);
  data.GetMainChartSetting(9)->SetMAPeriod(3, 33);
  Open(data, 2);
  auto* overlay = dynamic_cast<CKChartOverlayPage*>(sheet->GetPage(2));
  HWND page = Page(2);
  // Periods outside their rows load as the lines' defaults.
  EXPECT_EQ(dlgtest::Text(page, 1121), "5");
  EXPECT_EQ(dlgtest::Text(page, 1122), "10");
  EXPECT_EQ(SelectedData(page, 1242), 8);
  // Day to week and back: the day's edit is kept, nothing reaches the copy.
  ::SetDlgItemTextA(page, 1123, "25");
  dlgtest::SelectRow(page, 1242, dlgtest::Selected(page, 1242, true) + 1, true);
  EXPECT_EQ(overlay->GetShownFrequency(), 9);
  EXPECT_EQ(dlgtest::Text(page, 1123), "26") << "the week's own periods";
  dlgtest::SelectRow(page, 1242, dlgtest::Selected(page, 1242, true) - 1, true);
  EXPECT_EQ(dlgtest::Text(page, 1123), "25");
  EXPECT_EQ(Copy().GetMainChartSetting(8)->GetMAPeriod(2), 20);
  // An invalid shown value keeps the frequency.
  ::SetDlgItemTextA(page, 1121, "0");
  {
    // Moving to another frequency checks the shown values first. The 0 brings up a message, which
    // the driver answers, and the list goes back to frequency 8.
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    dlgtest::SelectRow(page, 1242, 0, true);
  }
  EXPECT_EQ(SelectedData(page, 1242), 8);
  ::SetDlgItemTextA(page, 1121, "7");
  // Apply to all copies flags, types and bases too.
  ::CheckDlgButton(page, 1187, BST_CHECKED);
  Click(page, 1187);
  dlgtest::SelectRow(page, 1243, 2, true);
  dlgtest::SelectRow(page, 1249, 5, true);
  Click(page, 1101);
  const CKChartOverlayPage::Record* week = overlay->GetRecord(9);
  ASSERT_NE(week, nullptr);
  EXPECT_EQ((*week)[0], 7);
  EXPECT_EQ((*week)[24], 1);
  EXPECT_EQ((*week)[12], 2);
  EXPECT_EQ((*week)[18], 5);
  EXPECT_EQ((*week)[9], 0) << "the edited frequency's shown flags, not the week's";
  ASSERT_TRUE(overlay->OnApply());
  for (int f : {2, 9, 13}) {
    const CMainChartSetting& m = *Copy().GetMainChartSetting(f);
    EXPECT_EQ(m.GetMAPeriod(0), 7) << f;
    EXPECT_EQ(m.GetMACalcType(0), 2) << f;
    EXPECT_TRUE(m.IsAlligatorShown()) << f;
  }
  EXPECT_EQ(Copy().GetMainChartSetting(9)->GetMAPeriod(3), 33) << "a line not shown keeps its period";
  Shot(sheet->m_hWnd, "overlay.png");
  TearDownSheet();
}

// The start must be strictly below the maximum: 0.10 against 0.1 is equal and refused, 0.09 is
// accepted.
TEST_F(KChartPageTest, OverlaySarStartsBelowItsMaximum) {
  struct Case {
    const char* start;
    const char* max;
    bool ok;
  } cases[] = {{"0.02", "0.2", true}, {"0.10", "0.1", false}, {"0.09", "0.1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CKChartModeData data;
    data.GetMainChartSetting(8)->SetSARShown(TRUE);
    Open(data, 2);
    HWND page = Page(2);
    if (c.ok) Shot(sheet->m_hWnd, "overlay-fresh.png");
    ::SetDlgItemTextA(page, 1135, c.start);
    ::SetDlgItemTextA(page, 1137, c.max);
    // Made just before Apply, so the count below covers that call alone: one line with the message
    // on a refusal, none otherwise.
    zephtest::LogCapture log;  // the message shows as the log's line on this display
    EXPECT_EQ(sheet->GetPage(2)->OnApply(), c.ok);
    EXPECT_EQ(log.Count(std::string(zephtest::LoadText(43517))), c.ok ? 0 : 1);
    if (c.ok) {
      // The value is stored in hundredths, so 0.02 becomes 2. Rounding keeps a product that falls
      // just short of a whole number from being cut to the one below.
      EXPECT_EQ(Copy().GetMainChartSetting(8)->GetSARParam(0), int(std::lround(std::atof(c.start) * 100)));
    }
    TearDownSheet();
  }
}

TEST_F(KChartPageTest, RestoreDefaultReloadsVisitedPagesAndLaterOnes) {
  // The defaults are changed before the sheet opens, and each value differs from what the page
  // shows at first, so every check after the restore sees a change.
  Default().SetLineWidth(3);
  Default().SetMainChartTypeAll(6);
  Default().SetShowGrid(0);
  CKChartModeData data;
  data.SetLineWidth(1);
  Open(data, 0);
  EXPECT_EQ(dlgtest::Selected(Page(0), 1244, true), 0);
  EXPECT_EQ(Page(1), (HWND)NULL) << "the main chart page is not made yet";
  // Sends the restore button's command. Width 3 from the defaults then shows as row 2, where width
  // 1 showed as row 0.
  sheet->SendMessage(WM_COMMAND, MAKEWPARAM(5052, BN_CLICKED), 0);
  EXPECT_EQ(dlgtest::Selected(Page(0), 1244, true), 2);
  EXPECT_FALSE(Checked(Page(0), 1181));
  sheet->SetActivePage(1);
  EXPECT_TRUE(Checked(Page(1), 1172)) << "a page first shown after the restore shows it too";
  TearDownSheet();
}

// Saving has three stages, each tested in turn: the page may refuse, the write may fail, and only
// a successful write may leave the defaults changed.
TEST_F(KChartPageTest, SaveAsDefaultWritesThePreparedCopyOrNothing) {
  int writes = 0;
  BOOL writeOk = TRUE;
  // Counts the call and returns whatever writeOk holds at that moment, so the test can make the
  // write fail and later succeed. The fixture puts the real hook back.
  GetSettingsSheetHooks().fnSaveDefaults = [&] { return ++writes, writeOk; };
  const std::string before = std::string(SaveText(Default()));
  CKChartModeData data;
  data.SetLineWidth(5);
  data.GetMainChartSetting(8)->SetY(40);
  data.GetSubChartSetting(8, 1)->SetY(20);
  // Rotation has to be on, or the cycle time of 1 entered below would be accepted unchecked and
  // the page would not refuse.
  data.SetSymbolRotate(1);
  Open(data, 0);
  // A page that refuses: nothing asked, nothing written.
  ::SetDlgItemTextA(Page(0), 1123, "1");
  {
    dlgtest::Driver d({[](HWND h) { dlgtest::Ok(h); }});
    EXPECT_FALSE(sheet->SaveAsDefault());
  }
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(std::string(SaveText(Default())), before);
  ::SetDlgItemTextA(Page(0), 1123, "30");
  // The write fails: the defaults keep their earlier value.
  writeOk = FALSE;
  EXPECT_FALSE(sheet->SaveAsDefault());  // the question is not No on this display
  EXPECT_EQ(writes, 1);
  // The saved text matches the one taken at the start, so a failed write leaves no part of the new
  // values in the defaults.
  EXPECT_EQ(std::string(SaveText(Default())), before);
  // Written: the copy without its pane heights and zoom, marked in use.
  writeOk = TRUE;
  Copy().SetActivePane(2);
  EXPECT_TRUE(sheet->SaveAsDefault());
  EXPECT_EQ(Default().GetLineWidth(), 5);
  EXPECT_EQ(Default().GetSymbolCycleTime(), 30);
  // The copy has heights 40 and 20 in these panes. The defaults get 0 for both, while the check at
  // the end shows that the copy itself was not cleared on the way.
  EXPECT_EQ(Default().GetMainChartSetting(8)->GetY(), 0);
  EXPECT_EQ(Default().GetSubChartSetting(8, 1)->GetY(), 0);
  EXPECT_EQ(Default().GetStatusIdx(), 3);
  EXPECT_EQ(Default().IsInit(), 1);
  EXPECT_EQ(Copy().GetMainChartSetting(8)->GetY(), 40) << "the pane's own copy keeps them";
  TearDownSheet();
}

}  // namespace
