// The K-chart settings in the page document: which keys and children a save
// writes, what a load of each page version makes of them, the records' own
// rules, the page-link parameters and the zoom and pane-state rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KChartModeData.h"
#include "PageModelFixture.h"

namespace {

using pagetest::ReadRoot;
using pagetest::SaveText;
using pagetest::SetPtr;

// Checks how the K-chart settings are written to XML and read back under page versions 107, 108
// and 109, and which limits their accessors keep. A typical test changes a settings object, looks
// for exact fragments in the saved text, then loads that text or handwritten XML into a fresh
// object. Records are addressed by frequency, and the number in an element name is one lower:
// frequency 8, the day, is written as Main7 and Sub7. Other tests cover page-link strings, zoom
// and pane states, where no XML is involved.
BOOL LoadAt(CKChartModeData& data, const char* xml, int nVersion) {
  ReadRoot r(xml);
  return r.ok && data.Load(r.set.get(), nVersion);
}

std::vector<int> MAPeriods(const CMainChartSetting& m) {
  std::vector<int> v;
  for (int i = 0; i < CMainChartSetting::kMACount; i++) v.push_back(m.GetMAPeriod(i));
  return v;
}

// The search is case-sensitive and literal, so an expected fragment must match the attribute order
// and spacing of the save.
bool Contains(const CString& text, const char* part) { return std::string(text).find(part) != std::string::npos; }

// The attributes handwritten pages begin with. A page without ShowTitle or without Freq is
// refused, as two cases of the version test show.
const char* const kRequired = "ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"8\"";

TEST(KChartPersistence, ADefaultObjectWritesItsKeysInOrderAndNoRecord) {
  CKChartModeData data;
  const std::string text(SaveText(data));
  ASSERT_FALSE(text.empty());
  // Starting at 0 works for the first key too, since the element's tag comes before any attribute
  // and no key can be found at position 0.
  size_t last = 0;
  for (const char* key : {"ShowTitle=", "SymbolID=", "WatchListID=", "StatusIdx=", "LockSymbol=", "Freq=",
                          "ShowGrid=", "InspWndWidth=\"165\"", "ShowPan=\"1,1,1,1\"", "ShowDR="}) {
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    EXPECT_GT(at, last) << key << " out of order";
    last = at;
  }
  // ListID= is searched with a leading blank because WatchListID=, which must be present, ends in
  // the same letters.
  for (const char* absent : {"<Main", "<Sub", "<Chart", "NullSize", "TickNullSize", "UseUser", "UserDualSymbol",
                             "SyncTradeBar", "ListID=", "ActivePane"})
    EXPECT_EQ(text.find(std::string(absent) == "ListID=" ? " ListID=" : absent), std::string::npos) << absent;
  // Without the Init flag the symbol, list, zoom and fonts stay out.
  data.SetInit(0);
  EXPECT_FALSE(Contains(SaveText(data), " SymbolID="));
}

TEST(KChartPersistence, OnlyTheChangedRecordsAreWrittenAndReadBack) {
  CKChartModeData data;
  data.GetSubChartSetting(8, 4)->SetShown(TRUE);  // only the day's slot 4
  CString text = SaveText(data);
  EXPECT_TRUE(Contains(text, "<Sub7 Index=\"4\" SubChart=\"1\"/>")) << text;
  EXPECT_FALSE(Contains(text, "<Main7")) << text;

  data.GetMainChartSetting(9)->SetIKHShown(TRUE);
  // One changed value writes the whole triple: only the third is set to 60, yet the save holds
  // 9,26,60.
  data.GetMainChartSetting(9)->SetIKHParam(2, 60);
  data.GetMainChartSetting(2)->SetCompareSymbol("TSE.TW");  // a comparison symbol alone is kept
  // The frequency decides the key: 8 goes to NullSize and 1 to TickNullSize.
  data.SetNullSize(8, 5);
  data.SetNullSize(1, 7);
  data.SetUserDualSymbol(1);
  text = SaveText(data);
  EXPECT_TRUE(Contains(text, "<Main8 bIKH=\"1\" IKH=\"9,26,60\"/>")) << text;
  EXPECT_TRUE(Contains(text, "<Main1 CompareSymbol=\"TSE.TW\"/>")) << text;
  EXPECT_TRUE(Contains(text, "NullSize=\"5\" TickNullSize=\"7\"")) << text;
  CKChartModeData back;
  ASSERT_TRUE(pagetest::LoadText(back, text));
  EXPECT_TRUE(back.GetSubChartSetting(8, 4)->IsShown());
  EXPECT_EQ(back.GetMainChartSetting(9)->GetIKHParam(2), 60);
  EXPECT_EQ(back.GetMainChartSetting(2)->GetCompareSymbol(), "TSE.TW");
  EXPECT_EQ(back.GetNullSize(8), 5);
  EXPECT_EQ(back.GetNullSize(1), 7);
  // Saving the loaded object must give the same text again, which also covers values that the
  // lines above do not read one by one.
  EXPECT_EQ(std::string(SaveText(back)), std::string(text));
}

TEST(KChartPersistence, LoadRulesByPageVersion) {
  struct Case {
    const char* what;
    const char* xml;
    int version;
    BOOL loaded;
    // Compared only after a successful load, as is dayMA; the values in the two refused cases are
    // placeholders.
    int freq;
    std::vector<int> dayMA;
  };
  // The two sets differ at every position, so the periods found after a load tell which source
  // they came from.
  const std::vector<int> dayDefaults{5, 10, 20, 60, 120, 240}, own{3, 6, 9, 12, 15, 18};
  const Case cases[] = {
      {"frequency 1 reads as 2", "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"1\"/>", 109, TRUE, 2, dayDefaults},
      {"no ShowTitle", "<Mode LockSymbol=\"0\" Freq=\"8\"/>", 109, FALSE, 8, dayDefaults},
      {"no Freq", "<Mode ShowTitle=\"1\" LockSymbol=\"0\"/>", 109, FALSE, 8, dayDefaults},
      {"109 without the day's child: the day's defaults",
       "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"9\"><Main MA=\"3,6,9,12,15,18\"/></Mode>", 109, TRUE, 9,
       dayDefaults},
      {"108 without it: the page's Main",
       "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"9\"><Main MA=\"3,6,9,12,15,18\"/></Mode>", 108, TRUE, 9, own},
      {"the day's own child wins",
       "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"8\"><Main7 MA=\"3,6,9,12,15,18\"/></Mode>", 109, TRUE, 8, own},
      {"an earlier build's chart element",
       "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Freq=\"8\"><Chart Index=\"8\" MA=\"3,6,9,12,15,18\"/></Mode>", 109,
       TRUE, 8, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKChartModeData data;
    ReadRoot r(c.xml);
    ASSERT_TRUE(r.ok);
    // Called directly instead of through LoadAt, because the attribute set has to be inspected
    // after the load.
    EXPECT_EQ(data.Load(r.set.get(), c.version), c.loaded);
    EXPECT_FALSE(dynamic_cast<CXmlAttrSet*>(r.set.get())->GetKeepChildMode()) << "keep-child mode ends on every path";
    // A successful load leaves the object marked as changed; a refused one leaves the mark at 0.
    EXPECT_EQ(data.GetChanged(), c.loaded ? 1 : 0);
    if (!c.loaded) continue;
    EXPECT_EQ(data.GetFreq(), c.freq);
    // The day's record is read whatever the page's frequency is. With Freq 9 and a plain Main
    // element, version 108 gives the day 3, 6, 9 and so on, while 109 leaves it at 5, 10, 20.
    EXPECT_EQ(MAPeriods(*data.GetMainChartSetting(8)), c.dayMA);
  }
}

TEST(KChartPersistence, AnEarlierBuildsPageKeepsItsSlotsListAndZoom) {
  CKChartModeData data;
  ASSERT_TRUE(LoadAt(data,
                     "<Mode ShowTitle=\"0\" LockSymbol=\"1\" Freq=\"9\" ListID=\"2,G03240\" StatusIdx=\"99\">"
                     "<Chart Index=\"9\" Type=\"6\" TLB=\"4\"><Sub Index=\"2\" SubChart=\"1\" ID=\"1000,1016\" "
                     "nParam=\"7,8,9\"/></Chart></Mode>",
                     109));
  EXPECT_EQ(data.GetShowTitle(), 0);
  EXPECT_EQ(data.GetLockSymbol(), 1);
  EXPECT_EQ(data.GetListID().ToString(), "2,G03240");
  EXPECT_EQ(data.GetStatusIdx(), 20) << "a zoom index past the table is clamped";
  // The Index of the old Chart element is the frequency itself, 9, whereas the current form writes
  // the same record as Main8.
  EXPECT_EQ(data.GetMainChartSetting(9)->GetType(), 6);
  EXPECT_EQ(data.GetMainChartSetting(9)->GetTLB(), 4);
  EXPECT_EQ(data.GetSubChartSetting(9, 2)->GetParam(2), 9);
  EXPECT_TRUE(data.GetSubChartSetting(9, 2)->IsShown());
  // Written back in the current form.
  const CString text = SaveText(data);
  EXPECT_TRUE(Contains(text, "WatchListID=\"2,G03240\"")) << text;
  EXPECT_TRUE(Contains(text, "<Main8 Type=\"6\" TLB=\"4\"")) << text;
  EXPECT_TRUE(Contains(text, "<Sub8 Index=\"2\"")) << text;
  EXPECT_FALSE(Contains(text, "<Chart")) << text;
}

TEST(KChartPersistence, RecordRulesOfOldPagesAndTheCostLine) {
  struct Case {
    const char* what;
    const char* child;
    int version;
    std::vector<int> band;
    int id;
    std::vector<int> params;
  };
  const Case cases[] = {
      // Slots an old page lacks copy its legacy slot, with the record's parameters.
      {"107: the band's decimals added", "<Main7 BBand=\"20,2,2,1\"/>", 107, {20, 200, 200, 1}, 1004, {6, 12, 2}},
      {"108: the band as stored", "<Main7 BBand=\"20,2,2,1\"/>", 108, {20, 2, 2, 1}, 1004, {6, 12, 2}},
      {"107 without a band: the defaults stay", "<Main7 TLB=\"3\"/>", 107, {20, 200, 200, 1}, 1004, {6, 12, 2}},
      {"a retired indicator id", "<Sub7 Index=\"1\" ID=\"2000,2018\"/>", 109, {20, 200, 200, 1}, 2004, {12, 26, 9}},
      {"107: 1016's second and third parameters", "<Sub7 Index=\"1\" ID=\"1000,1016\" nParam=\"10,5,5\"/>", 107,
       {20, 200, 200, 1}, 1016, {10, 28, 42}},
      {"109: 1016 as stored", "<Sub7 Index=\"1\" ID=\"1000,1016\" nParam=\"10,5,5\"/>", 109, {20, 200, 200, 1}, 1016,
       {10, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string xml = std::string("<Mode ") + kRequired + ">" + c.child + "</Mode>";
    CKChartModeData data;
    ASSERT_TRUE(LoadAt(data, xml.c_str(), c.version));
    const CMainChartSetting& m = *data.GetMainChartSetting(8);
    // Before 108 the two middle values are scaled by 100: the stored 20,2,2,1 loads as 20, 200,
    // 200, 1 from a 107 page and unchanged from a 108 page.
    for (int i = 0; i < 4; i++) EXPECT_EQ(m.GetBBandParam(i), c.band[size_t(i)]) << i;
    const CSubChartSetting& s = *data.GetSubChartSetting(8, 1);
    // The retired 2018 loads as 2004, and the parameters follow the new id: 12, 26, 9. For 1016 a
    // 107 page keeps only its first value, so 10,5,5 becomes 10, 28, 42.
    EXPECT_EQ(s.GetID(1), c.id);
    for (int i = 0; i < 3; i++) EXPECT_EQ(s.GetParam(i), c.params[size_t(i)]) << i;
  }
  // The cost line is written off and never loads on.
  CKChartModeData data;
  // Switching the line on is enough to have the record written, but the value in the text is 0 all
  // the same.
  data.GetMainChartSetting(8)->SetCtrlCostShown(TRUE);
  const CString text = SaveText(data);
  EXPECT_TRUE(Contains(text, "<Main7 bCtrlCost=\"0\"/>")) << text;
  CKChartModeData back;
  // Even a page that says 1 explicitly must not bring the line back.
  ASSERT_TRUE(LoadAt(back, (std::string("<Mode ") + kRequired + "><Main7 bCtrlCost=\"1\"/></Mode>").c_str(), 109));
  EXPECT_FALSE(back.GetMainChartSetting(8)->IsCtrlCostShown());
}

TEST(KChartPersistence, RecordEqualityAndAccessorRanges) {
  CMainChartSetting a, b;
  b.SetCompareSymbol("2317.TW");
  EXPECT_TRUE(a == b) << "the comparison symbol counts only for a comparison chart";
  // Type 4 is the comparison chart. Both records get it, so the symbol is the one difference left.
  b.SetType(4);
  a.SetType(4);
  EXPECT_FALSE(a == b);
  a.SetCompareSymbol("2317.TW");
  a.SetPaneState(3);
  EXPECT_TRUE(a == b) << "the pane state is not compared";
  // The type set above is 4, but pane state 3 hides the main chart and the getter then answers 5.
  // Code that needs the stored type cannot rely on this getter for a hidden pane.
  EXPECT_EQ(a.GetType(), 5) << "a hidden main chart reads as none";
  a.SetCoord(3);
  EXPECT_EQ(a.GetCoord(), 1);
  a.SetMABasisType(0, 6);
  EXPECT_EQ(a.GetMABasisType(0), 0);
  EXPECT_EQ(a.GetPVHAccumParam(1), -1);
  CSubChartSetting s, t;
  t.SetPaneState(3);
  EXPECT_TRUE(s == t);
  t.SetShown(TRUE);
  EXPECT_FALSE(t.IsShown()) << "a hidden pane is not shown";
  // IsShown() is false for t before and after the call, yet the records now differ: equality sees
  // the stored flag, not the visible result.
  EXPECT_FALSE(s == t);
}

TEST(KChartPersistence, AChartStyleRoundTrips) {
  CKChartModeData data;
  data.SetFreq(9);
  data.GetMainChartSetting(9)->SetType(6);
  data.GetSubChartSetting(9, 3)->SetShown(TRUE);
  CXmlDoc doc;
  doc.LoadStringA("<Style/>");
  // The document is declared before the set built on it, so it is destroyed after it.
  SetPtr root(CXmlAttrSet::Create(doc, TRUE));
  ASSERT_TRUE(data.SaveStyle(root.get(), 109, "mine", 1));
  CString xml;
  root->GetXml(xml);
  EXPECT_TRUE(Contains(xml, "StrKey=\"mine\" BCheck=\"1\" Freq=\"9\"")) << xml;
  CKChartModeData back;
  ReadRoot r(xml);
  CString key;
  int check = 0;
  // The key and the check state come back through the last two arguments, not as part of the
  // settings object.
  ASSERT_TRUE(back.LoadStyle(r.set.get(), 109, key, check));
  EXPECT_EQ(key, "mine");
  EXPECT_EQ(check, 1);
  EXPECT_EQ(back.GetFreq(), 9);
  EXPECT_EQ(back.GetMainChartSetting(9)->GetType(), 6);
  EXPECT_TRUE(back.GetSubChartSetting(9, 3)->IsShown());
  ReadRoot noMain("<Style BCheck=\"0\" Freq=\"8\"/>");
  EXPECT_FALSE(back.LoadStyle(noMain.set.get(), 109, key, check)) << "the style's Main is required";
}

TEST(KChartPersistence, ExtraParametersSetTheDayChart) {
  CKChartModeData data;
  // Set apart from the day so that the tokens can be told by their target: M and S change the
  // day's record, N the current frequency's.
  data.SetFreq(4);
  // M_4_2 gives type 4 and coordinate 2. S1_1004_12_26_9_ gives slot 1, indicator 1004 and the
  // parameters 12, 26, 9; the trailing underscore adds nothing.
  data.SetExtraParam("M_4_2,S1_1004_12_26_9_,N");
  const CMainChartSetting& day = *data.GetMainChartSetting(8);
  EXPECT_EQ(day.GetType(), 4);
  EXPECT_EQ(day.GetCoord(), 2);
  for (int i = 0; i < 6; i++) EXPECT_EQ(data.GetSubChartSetting(8, i)->IsShown(), i == 1) << i;
  const CSubChartSetting& s = *data.GetSubChartSetting(8, 1);
  // The string names no group: 1000 has to be found from the indicator 1004.
  EXPECT_EQ(s.GetID(0), 1000);
  EXPECT_EQ(s.GetID(1), 1004);
  EXPECT_EQ(s.GetParam(0), 12);
  EXPECT_EQ(s.GetParam(2), 9);
  EXPECT_TRUE(data.GetSubChartSetting(4, 5)->IsShown()) << "N shows the current frequency's last slot";

  CKChartModeData other;
  // M counts only as the first token, and slot 9 lies outside the six slots, so neither token has
  // an effect.
  other.SetExtraParam("S9_1001,M_9_9");  // a slot outside and a type outside
  for (int i = 0; i < 6; i++) EXPECT_FALSE(other.GetSubChartSetting(8, i)->IsShown()) << i;
  EXPECT_EQ(other.GetMainChartSetting(8)->GetType(), 1) << "the first token is not M: type 1";
  CKChartModeData third;
  // 9 is out of range for both type and coordinate, and each falls back to 1. S2 names a slot
  // without an indicator and gets 27 in group 0.
  third.SetExtraParam("M_9_9,S2");
  EXPECT_EQ(third.GetMainChartSetting(8)->GetType(), 1);
  EXPECT_EQ(third.GetMainChartSetting(8)->GetCoord(), 1);
  EXPECT_EQ(third.GetSubChartSetting(8, 2)->GetID(1), 27) << "a missing id";
  EXPECT_EQ(third.GetSubChartSetting(8, 2)->GetID(0), 0);

  CKChartModeData none;
  none.SetParam(";M_4_1", FALSE);
  EXPECT_EQ(none.GetMainChartSetting(8)->GetType(), 1) << "no list part: nothing";
}

TEST(KChartPersistence, ZoomPanesAndFlags) {
  CKChartModeData data;
  EXPECT_EQ(data.GetBarWidth(), 7);
  // Thirty steps are more than the table holds, so the index must stop at 20; a further step
  // returns 0 to say that nothing moved.
  for (int i = 0; i < 30; i++) data.ZoomIn();
  EXPECT_EQ(data.GetStatusIdx(), 20);
  EXPECT_EQ(data.ZoomIn(), 0);
  EXPECT_EQ(data.GetBarWidth(), 41);
  for (int i = 0; i < 30; i++) data.ZoomOut();
  EXPECT_EQ(data.ZoomOut(), 0);
  EXPECT_EQ(data.GetBarWidth(), 3);
  data.SetActivePane(7);
  // There is no pane 7, so the active pane reads as 0.
  EXPECT_EQ(data.GetActivePane(), 0);
  for (int i = 0; i < CKChartModeData::kRunSwitches; i++) EXPECT_TRUE(data.GetRunSwitch(i)) << i;
  EXPECT_EQ(data.GetShowHighLowPrice(), 0);

  struct Case {
    // -1 means that this side is not asked for. Naming both a main and a sub pane, or neither, is
    // no valid request.
    int main, sub, result;
    int mainState;
    // State 1 is normal, 2 maximized and 3 hidden. Maximizing sub pane 2 gives 3, 3, 2, 3, 3, 3
    // with the main chart at 3.
    std::vector<int> subStates;
  };
  const Case cases[] = {
      {0, -1, 1, 2, {3, 3, 3, 3, 3, 3}}, {-1, 2, 1, 3, {3, 3, 2, 3, 3, 3}}, {-1, 7, 1, 3, {3, 3, 3, 3, 3, 3}},
      {-1, -1, -1, 1, {1, 1, 1, 1, 1, 1}}, {0, 2, 3, 1, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main * 10 + c.sub);
    CKChartModeData d;
    // Results 3 and -1 leave all panes normal. Sub pane 7 still returns 1 and hides everything, as
    // no slot matches it.
    EXPECT_EQ(d.MaximizePane(8, c.main, c.sub), c.result);
    EXPECT_EQ(d.GetMainChartSetting(8)->GetPaneState(), c.mainState);
    for (int i = 0; i < 6; i++) EXPECT_EQ(d.GetSubChartSetting(8, i)->GetPaneState(), c.subStates[size_t(i)]) << i;
    EXPECT_EQ(d.IsPaneMaximized(8), c.result == 1);
    d.RestorePanes(8);
    EXPECT_FALSE(d.IsPaneMaximized(8));
  }
  // ShowDR counts from the day frequency on.
  data.SetShowDR(2);
  data.SetFreq(8);
  EXPECT_EQ(data.GetEffectiveShowDR(), 2);
  // The stored 2 is not lost at frequency 5: it merely has no effect below 8.
  data.SetFreq(5);
  EXPECT_EQ(data.GetEffectiveShowDR(), 0);
}

TEST(KChartPersistence, TheCopyCarriesEverythingAndUserFlagsDropWhatIsNotKept) {
  CKChartModeData data;
  data.SetInspWndWidth(300);
  data.SetShowDR(1);
  data.SetCompareSymbolAll("TSE.TW");
  data.GetMainChartSetting(3)->SetZigZagShown(TRUE);
  data.SetRunSwitch(CKChartModeData::kValueAxis, FALSE);
  CKChartModeData copy(data);
  // Comparing the saved texts covers all written fields at once; the value axis switch is read
  // from the copy separately.
  EXPECT_EQ(std::string(SaveText(copy)), std::string(SaveText(data)));
  EXPECT_FALSE(copy.GetShowValueAxis());
  // Applied to the copy alone: the width falls from 300 to 165 there, while data keeps its symbol
  // for the second half of the test.
  copy.ApplyUserFlags();
  EXPECT_EQ(copy.GetInspWndWidth(), 165);
  EXPECT_EQ(copy.GetCompareSymbol(), "") << "without UserDualSymbol";
  data.SetUserDualSymbol(1);
  data.ApplyUserFlags();
  EXPECT_EQ(data.GetCompareSymbol(), "TSE.TW");
  // The overlays the chart reads.
  data.SyncIndicatorParams(3);
  // Frequency 3 is the one whose ZigZag was switched on above. at() throws if the entry is absent,
  // so a missing overlay fails the test, and the one period, 5, is padded with zeros to four
  // values.
  EXPECT_EQ(data.GetIndicatorParamMap().at(3014).params, (std::vector<int>{5, 0, 0, 0}));
}

}  // namespace
