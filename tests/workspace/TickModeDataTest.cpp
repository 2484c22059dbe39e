// The tick pane's settings record: what it writes and leaves out, what a
// page without a setting reads, the older element form, the checked setters,
// the symbol rules, the page parameter, the copy and the child-kind order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FakeStockMgr.h"
#include "PageModelFixture.h"
#include "StockList.h"
#include "TickModeData.h"

namespace pagetest {
namespace {

// The required settings with the values of a new record.
const char kRequired[] =
    "LockSymbol='0' ShowTitle='1' Layout='4' Subchart='3' ShowTab='1' Chart='1' YScale='1' Percent='5' "
    "YScaleL='0' YScaleU='0' YLabel='1' LineColor='1' ShowBenchmark='1' Volume='2' VolumeScale='1' "
    "ShowInd='1' Ind='0'";

// Gives one self-closing Mode element of the required settings plus extra, so a test names just
// the optional attributes it is about. Don't pass a name that kRequired already holds: XML forbids
// the same attribute twice in one element.
CString Element(const std::string& extra) { return ("<Mode " + std::string(kRequired) + " " + extra + "/>").c_str(); }

// Fixture that points the settings' stock manager hook at a fake, so symbol types and list
// contents come from the tables in SetUp and not from a real stock service.
class TickModeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hooks are reached by reference and outlive the test, so they are saved before the first
    // change and put back in TearDown.
    saved = GetModeDataHooks();
    // The hook hands out the address of a fixture member. It must not be left in place once the
    // fixture is gone.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
    // Maps a symbol to its type number. SetActiveSymbolByType depends on these numbers; a symbol
    // absent here, such as NOSUCH, is the unknown case.
    stock.symbolTypes = {{"1101.TW", 1}, {"2330.TW", 1}, {"2303.TW", 1}, {"IDX.TW", 5},
                         {"W8.TW", 8},   {"W21.TW", 21}, {"W22.TW", 22}, {"T25.TW", 25}, {"T30.TW", 30}};
    // Ignores the identifier it is given: whatever list a test names holds the single entry
    // 2303.TW, which is why that symbol turns up wherever one is filled from a list.
    stock.makeList = [](CListID*) {
      auto* p = new CStockList;
      p->Add("2303.TW");
      return p;
    };
  }
  void TearDown() override { GetModeDataHooks() = saved; }
  // Drops GetActiveSymbol's own result and returns the text it filled in, so a record without a
  // symbol compares equal to "".
  static CString Symbol(CTickModeData& d) {
    CString s;
    d.GetActiveSymbol(s);
    return s;
  }

  CFakeStockMgr stock;
  ModeDataHooks saved;
};

TEST_F(TickModeDataTest, InitFlagDecidesTheLeadingFiveAndAttributesComeInOrder) {
  CTickModeData d;
  d.SetActiveSymbol("2330.TW", TRUE, FALSE);
  d.SetInit(0);
  CString off = SaveText(d);
  // The leading space pins the start of a name. Without it "SymbolID=" would also match the tail
  // of "ActiveSymbolID=", and "ListID=" the tail of "WatchListID=".
  for (const char* key : {" FontSize=", " TextFontFace=", " DigitFontFace=", " SymbolID=", " WatchListID="})
    EXPECT_EQ(off.Find(key), -1) << key;
  d.SetInit(1);
  CString on = SaveText(d);
  const int font = on.Find(" FontSize="), symbol = on.Find(" SymbolID="), list = on.Find(" WatchListID="),
            title = on.Find("ShowTitle=");
  // Find gives -1 for a missing name. With font at 0 or more, the rising chain below proves both
  // the order and that the symbol, list and title are present at all.
  ASSERT_GE(font, 0);
  EXPECT_LT(font, symbol);
  EXPECT_LT(symbol, list);
  EXPECT_LT(list, title);
  EXPECT_NE(on.Find("SymbolID=\"2330.TW\""), -1) << LPCSTR(on);
  // A new record's flags are written as flags, the in-memory settings not at all.
  for (const char* key : {"ShowBenchmark=\"1\"", "OddTSSimulate=\"0\"", "ShowTickChartForOdd=\"1\"",
                          "TickDerivedGridSortedCol=\"-1\"", "RankType=\"1\"", "OpenBAMarket=\"2\""})
    EXPECT_NE(on.Find(key), -1) << key;
  for (const char* key : {"HTToggle=", "BenchmarkSel=", "RotateLayout=", "ListID=\"", "ActiveSymbolID="})
    EXPECT_EQ(on.Find(CString(" ") + key), -1) << key;
}

// The seven that are left out where a missing one reads the same.
TEST_F(TickModeDataTest, OmittedAttributesReadBackTheSame) {
  // Each of the seven is set to the value a load assumes when the attribute is missing. The
  // setters are needed because a new record differs in places: it holds TSEMarket 2 and
  // ShowMaxMinPrice 1, while a missing one reads 1 and 0.
  CTickModeData d;
  d.SetTSEMarket(1);
  d.SetSubMarket(2);
  d.SetPreMarketSim(1);
  d.SetHTType(0);
  d.SetShowMaxMinPrice(0);
  d.SetShowCDP(0);
  d.SetShowAvgLine(1);
  const CString text = SaveText(d);
  for (const char* key : {"TSEMarket=", "SubMarket=", "PreMarketSim=", "HTType=", "ShowMaxMinPrice=", "ShowCDP=",
                          "ShowAvgLine="})
    EXPECT_EQ(text.Find(key), -1) << key;
  CTickModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(std::vector<int>({back.GetTSEMarket(), back.GetSubMarket(), back.GetPreMarketSim(), back.GetHTType(),
                              back.GetShowMaxMinPrice(), back.GetShowCDP(), back.GetShowAvgLine()}),
            std::vector<int>({1, 2, 1, 0, 0, 0, 1}));
  // Saving the reloaded record must give the same text, so load and save agree on which values may
  // be left out.
  EXPECT_EQ(SaveText(back), text);
  // A missing ShowAvgLine reads 1, so here it is the 0 that has to be written. A rule that skipped
  // zeros would turn the line back on at the next load.
  d.SetShowAvgLine(0);
  d.SetHTType(3);
  const CString other = SaveText(d);
  EXPECT_NE(other.Find("ShowAvgLine=\"0\""), -1);
  EXPECT_NE(other.Find("HTType=\"3\""), -1);
}

// A page without a setting reads the load's default, not always the new record's.
TEST_F(TickModeDataTest, MissingSettingsAndRequiredOnes) {
  // fresh is never loaded and shows the constructor's values; d is loaded from an element without
  // optional attributes and shows the load's defaults.
  CTickModeData fresh;
  CTickModeData d;
  ASSERT_TRUE(LoadText(d, Element("")));
  const struct {
    const char* name;
    int fresh, loaded;
  } cases[] = {
      {"TSEMarket", fresh.GetTSEMarket(), d.GetTSEMarket()},
      {"ShowMaxMinPrice", fresh.GetShowMaxMinPrice(), d.GetShowMaxMinPrice()},
      {"RankType", fresh.GetRankType(), d.GetRankType()},
      {"PVHFreq", fresh.GetPVHFreq(), d.GetPVHFreq()},
      {"BestBuySellQdtType", fresh.GetBestBuySellQdtType(), d.GetBestBuySellQdtType()},
  };
  // Pairs of {new record, loaded}, row for row with cases above. The last says BestBuySellQdtType
  // starts as 3 but loads as 0 when missing. The loop runs to the size of cases, so a row added
  // there needs one here.
  const int expected[][2] = {{2, 1}, {1, 0}, {1, 0}, {1, 0}, {3, 0}};
  for (size_t i = 0; i < std::size(cases); i++) {
    EXPECT_EQ(cases[i].fresh, expected[i][0]) << cases[i].name;
    EXPECT_EQ(cases[i].loaded, expected[i][1]) << cases[i].name;
  }
  EXPECT_EQ(d.GetFreqType(), 8);
  EXPECT_EQ(d.GetShowAvgLine(), 1);
  EXPECT_EQ(d.GetShowTickChartForOdd(), 1);
  EXPECT_EQ(d.GetTabAlignType(), 2);
  // Started at values other than the expected -1 and 0, so the checks show that GetGridSort wrote
  // both of them for kind 19.
  int col = 0, state = 9;
  d.GetGridSort(col, state, 19);
  EXPECT_EQ(col, -1);
  EXPECT_EQ(state, 0);
  // Each required one, left out, fails the load.
  for (const char* name : {"LockSymbol", "ShowTitle", "Layout", "Subchart", "ShowTab", "Chart", "YScale", "Percent",
                           "YScaleL", "YScaleU", "YLabel", "LineColor", "ShowBenchmark", "Volume", "VolumeScale",
                           "ShowInd", "Ind"}) {
    std::string attrs = kRequired;
    // The search wants a space before the name because "Ind='" also occurs inside "ShowInd='".
    // LockSymbol stands first with no space before it, so it takes the second branch; the +1 steps
    // over the space otherwise.
    const size_t at = attrs.find(std::string(" ") + name + "='") != std::string::npos
                          ? attrs.find(std::string(" ") + name + "='") + 1
                          : attrs.find(std::string(name) + "='");
    ASSERT_NE(at, std::string::npos) << name;
    // Cuts from the name through its closing quote: the inner find gets the opening quote, the
    // outer one the next. For LockSymbol='0' these are at 11 and 13, so 13 + 1 - 0 = 14 characters
    // go.
    attrs.erase(at, attrs.find('\'', attrs.find('\'', at) + 1) + 1 - at);
    // A new record for each name, so nothing from an earlier failed load can hide a missing
    // setting.
    CTickModeData bad;
    EXPECT_FALSE(LoadText(bad, ("<Mode " + attrs + "/>").c_str())) << name;
  }
}

// An element the older record saved keeps its symbol, list and settings;
// the next save writes the present names.
TEST_F(TickModeDataTest, OlderElementIsReadByItsNames) {
  // This form says ListID and ActiveSymbolID, has no YScaleL or YScaleU, and carries an HTToggle
  // of 1.
  const CString older =
      "<Mode FontSize='15' ListID='2,G03240' ActiveSymbolID='2317.TW' Layout='2' Subchart='7' ShowTitle='0' "
      "LockSymbol='1' ShowTab='1' Chart='2' YScale='3' Percent='7' YLabel='1' LineColor='2' ShowBenchmark='0' "
      "Volume='3' VolumeScale='1' ShowInd='0' Ind='4' HTToggle='1'/>";
  CTickModeData d;
  ASSERT_TRUE(LoadText(d, older));
  EXPECT_EQ(Symbol(d), "2317.TW");
  EXPECT_EQ(d.GetStoredSymbolID(), "2317.TW");
  EXPECT_STREQ(d.GetListID().ToString(), "2,G03240");
  // The two missing scale bounds read 0, and HTToggle stays 0 although the element says 1, since
  // that setting is not taken from a page.
  EXPECT_EQ(std::vector<int>({d.GetLayout(), d.GetSubchart(), d.GetPercent(), d.GetYScaleL(), d.GetYScaleU(),
                              d.GetInd(), d.GetHTToggle()}),
            std::vector<int>({2, 7, 7, 0, 0, 4, 0}));
  const CString text = SaveText(d);
  EXPECT_NE(text.Find("SymbolID=\"2317.TW\""), -1) << LPCSTR(text);
  EXPECT_NE(text.Find("WatchListID=\"2,G03240\""), -1) << LPCSTR(text);
  EXPECT_EQ(text.Find(" ListID="), -1);
  // The present form needs its Y scale bounds.
  CTickModeData present;
  // With SymbolID in place of the older names, the same missing bounds are an error and no longer
  // read as 0. Leniency goes with the older names, not with the missing attributes.
  EXPECT_FALSE(LoadText(present, "<Mode SymbolID='2317.TW' Layout='2' Subchart='7' ShowTitle='0' LockSymbol='1' "
                                 "ShowTab='1' Chart='2' YScale='3' Percent='7' YLabel='1' LineColor='2' "
                                 "ShowBenchmark='0' Volume='3' VolumeScale='1' ShowInd='0' Ind='4'/>"));
}

TEST_F(TickModeDataTest, CheckedSettersValidatorsAndUpdates) {
  CTickModeData d;
  // A setter given a value out of range leaves the stored one alone: 7 is ignored and 0 stays,
  // while 6 is taken.
  d.SetPVHZoom(7);
  EXPECT_EQ(d.GetPVHZoom(), 0);
  d.SetPVHZoom(6);
  EXPECT_EQ(d.GetPVHZoom(), 6);
  for (int bad : {-1, 9}) {
    CTickModeData z;
    // The load itself succeeds with such values. It is the Validate call that returns the value
    // put in their place, 0 for the zoom and 1 for the frequency.
    ASSERT_TRUE(LoadText(z, Element("PVHZoom='" + std::to_string(bad) + "' PVHFreq='5'")));
    EXPECT_EQ(z.ValidatePVHZoom(), 0) << bad;
    EXPECT_EQ(z.ValidatePVHFreq(), 1) << bad;
  }
  // 0 and 3 lie just outside the accepted 1 and 2, and both leave the new record's values
  // standing.
  for (int n : {0, 3}) {
    d.SetTabAlignType(n);
    EXPECT_EQ(d.GetTabAlignType(), 2) << n;
    d.SetRankType(n);
    EXPECT_EQ(d.GetRankType(), 1) << n;
  }
  d.SetPVHFreq(3);
  EXPECT_EQ(d.GetPVHFreq(), 1);
  // The result says whether the stored flag changed: 0 and then 1 are changes, a second 1 is not.
  // GetShowInd answers false even with 1 stored, so it can't be used to tell what was set.
  EXPECT_TRUE(d.UpdateShowInd(0));
  EXPECT_TRUE(d.UpdateShowInd(1));
  EXPECT_FALSE(d.GetShowInd()) << "the indicator window is never offered";
  EXPECT_FALSE(d.UpdateShowInd(1));
  EXPECT_EQ(d.GetCurrentLayout(), 4);
  // A rotate layout, once set, takes the place of the plain layout in GetCurrentLayout: 4 before,
  // 2 after.
  d.SetRotateLayout(2);
  EXPECT_EQ(d.GetCurrentLayout(), 2);
  CUIntArray ids;
  ids.Add(5);
  d.SetRotatePaneIDs(ids);
  // Compares addresses, not contents: the active rotation list has to be the very same array, not
  // an equal copy.
  EXPECT_EQ(&d.GetActiveRotatePaneIDs(), &d.GetRotatePaneIDs());
  d.SetOddPrice(7);
  EXPECT_EQ(d.GetOddPrice(), 1);
  // Grid sorts only for kinds 18 and 19.
  d.SetGridSort(3, 1, 18);
  d.SetGridSort(4, 2, 20);
  // Marker values. For kind 20 GetGridSort must leave both arguments untouched, so a caller has to
  // set them beforehand. Kind 18 then gives 3 and 1, which shows that the call with kind 20 stored
  // nothing over them.
  int col = 77, state = 88;
  d.GetGridSort(col, state, 20);
  EXPECT_EQ(col, 77);
  EXPECT_EQ(state, 88);
  d.GetGridSort(col, state, 18);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(state, 1);
}

TEST_F(TickModeDataTest, SetActiveSymbolByType) {
  const struct {
    const char* symbol;
    // Force stores the text unchecked, even an empty or unknown one. Without it both are refused.
    int force;
    // Keep asks for the check alone: 2330.TW passes and gives TRUE, but 1101.TW stays.
    int keep;
    // TRUE does not mean that the symbol changed. Types 25 and 30 give TRUE and leave 1101.TW in
    // place, whereas types 5, 8, 21 and 22 give FALSE.
    BOOL result;
    const char* after;
  } cases[] = {
      {"", TRUE, FALSE, TRUE, ""},          {"", FALSE, FALSE, FALSE, "1101.TW"},
      {"NOSUCH", FALSE, FALSE, FALSE, "1101.TW"}, {"NOSUCH", TRUE, FALSE, TRUE, "NOSUCH"},
      {"IDX.TW", FALSE, FALSE, FALSE, "1101.TW"}, {"W8.TW", FALSE, FALSE, FALSE, "1101.TW"},
      {"W21.TW", FALSE, FALSE, FALSE, "1101.TW"}, {"W22.TW", FALSE, FALSE, FALSE, "1101.TW"},
      {"T25.TW", FALSE, FALSE, TRUE, "1101.TW"},  {"T30.TW", FALSE, FALSE, TRUE, "1101.TW"},
      {"2330.TW", FALSE, TRUE, TRUE, "1101.TW"},  {"2330.TW", FALSE, FALSE, TRUE, "2330.TW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.symbol << " force " << c.force << " keep " << c.keep);
    CTickModeData d;
    d.SetActiveSymbol("1101.TW", TRUE, FALSE);
    EXPECT_EQ(d.SetActiveSymbol(c.symbol, c.force, c.keep), c.result);
    EXPECT_EQ(Symbol(d), c.after);
  }
}

TEST_F(TickModeDataTest, PageParameterAndTheLock) {
  const struct {
    const char* param;
    // With honour 1 a locked record refuses the symbol part but takes the list; with honour 0 the
    // symbol is set in spite of the lock.
    int lock, honour;
    const char* symbol;
    const char* list;
  } cases[] = {
      {"1101.TW", 0, 1, "1101.TW", "0,"},
      {"2,G03240", 0, 1, "2303.TW", "2,G03240"},         // the list and its first symbol
      {"|2,G03240", 0, 1, "", "0,"},  // "|" at position 0: all of it is the list part, which is no list
      {"2330.TW|2,G03240", 1, 1, "", "2,G03240"},        // locked: the list changes, the symbol not
      {"2330.TW|2,G03240", 1, 0, "2330.TW", "2,G03240"},
      {"2330.TW;ignored", 0, 1, "2330.TW", "0,"},
      {"", 0, 1, "", "0,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    CTickModeData d;
    // The lock has to be set before SetParam, which consults it while it takes the parameter
    // apart.
    d.UpdateLockSymbol(c.lock);
    d.SetParam(c.param, c.honour);
    EXPECT_EQ(Symbol(d), c.symbol);
    // "0," is the text of a record that was given no list, so it also marks the cases where the
    // parameter's list part was not taken.
    EXPECT_STREQ(d.GetListID().ToString(), c.list);
  }
}

TEST_F(TickModeDataTest, CopySharesBenchmarksAndKeepsTheTargetsOwn) {
  CTickModeData src;
  src.SetUserSubMode(1);
  src.SetHTToggle(1);
  src.SetYScaleU(90);
  src.SetHtmlSetting("2");
  // The item goes in through the source before the copy. Seeing a count of 1 through the copy
  // later shows that they share the object.
  src.GetBenchmark(0)->GetItems().push_back(CCheckItem());
  CTickModeData dst;
  dst.MoveChildKindAfter(1, CTickModeData::kChildKinds);
  dst.CopySettings(src);
  // src has 1 for both of these, yet dst keeps its own 0, while YScaleU and the HTML setting do
  // travel.
  EXPECT_EQ(dst.GetUserSubMode(), 0);
  EXPECT_EQ(dst.GetHTToggle(), 0);
  EXPECT_EQ(dst.GetYScaleU(), 90);
  EXPECT_EQ(dst.GetHtmlSetting(), "2");
  // Pointer equality: after a copy both records hold the same benchmark object, so a change made
  // through one is seen through the other.
  EXPECT_EQ(dst.GetBenchmark(0), src.GetBenchmark(0));
  EXPECT_EQ(dst.GetBenchmark(1), src.GetBenchmark(1));
  EXPECT_EQ(dst.GetChildKindOrder().back(), 1) << "the kind order is not copied";
  CTickModeData copy(src);
  EXPECT_EQ(copy.GetBenchmark(0), src.GetBenchmark(0));
  EXPECT_EQ(copy.GetBenchmark(0)->GetCount(), 1);
  EXPECT_EQ(copy.GetYScaleU(), 90);
  EXPECT_EQ(copy.GetUserSubMode(), 0);
  // Copying a record onto itself must not clear anything; the 90 has to survive.
  dst.CopySettings(dst);
  EXPECT_EQ(dst.GetYScaleU(), 90);
}

TEST_F(TickModeDataTest, ChildKindOrder) {
  CTickModeData d;
  // 49 kinds, 1 to 50 without 46. Twelve stand ahead of their numeric place: 21, 30, 31, 22, 20,
  // 25, 24, 23, 32, 33, 34 and 35, which agrees with the twelve default moves checked below.
  std::vector<int> expected = {1,  2,  3,  4,  5,  21, 6,  30, 7,  31, 8,  22, 9,  10, 11,
                               12, 13, 14, 20, 15, 16, 17, 25, 24, 23, 32, 33, 34, 35, 18,
                               19, 26, 27, 28, 29, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                               47, 48, 49, 50};  // 46 is no kind
  EXPECT_EQ(d.GetChildKindOrder(), expected);
  EXPECT_EQ(CTickModeData::GetDefaultChildKindMoves().size(), 12u);
  d.MoveChildKindAfter(2, 99);  // an anchor not in the list: at the end, never lost
  EXPECT_EQ(d.GetChildKindOrder().back(), 2);
  EXPECT_EQ(d.GetChildKindOrder().size(), 49u);
  // 2 stood directly behind 1 at the start, so this one move restores the whole order.
  d.MoveChildKindAfter(2, 1);
  EXPECT_EQ(d.GetChildKindOrder(), expected);
}

TEST_F(TickModeDataTest, ResetDefaultsAndUserFlags) {
  CTickModeData d;
  // The load accepts FreqType 99 as it stands; ResetDefaults turns it into 8. It also changes the
  // symbol's ending from .TE to .TW.
  ASSERT_TRUE(LoadText(d, Element("FreqType='99' SymbolID='2330.TE' WatchListID='2,G03240'")));
  // The fake's first symbol differs from 2330.TW, so a record that wrongly refilled an existing
  // symbol from its list would show.
  stock.firstSymbol = "2303.TW";
  d.ResetDefaults();
  EXPECT_EQ(d.GetFreqType(), 8);
  EXPECT_EQ(Symbol(d), "2330.TW") << "the old exchange id";
  CTickModeData empty;
  ASSERT_TRUE(LoadText(empty, Element("WatchListID='2,G03240'")));
  empty.ResetDefaults();
  EXPECT_EQ(Symbol(empty), "2303.TW") << "filled from the list";
  CTickModeData portfolio;
  ASSERT_TRUE(LoadText(portfolio, Element("WatchListID='5,P1'")));
  portfolio.ResetDefaults();
  EXPECT_EQ(Symbol(portfolio), "") << "a type-5 list stops before the symbol";
  // Without the user's own switches the symbol, list and rotation go.
  CUIntArray ids;
  ids.Add(3);
  // Both rotation settings get the same single kind, so that the checks below can tell which one
  // ApplyUserFlags empties: the panes go, the selected ones stay.
  d.SetRotatePaneIDs(ids);
  d.SetSelectRotatePaneIDs(ids);
  d.ApplyUserFlags();
  EXPECT_EQ(Symbol(d), "");
  EXPECT_STREQ(d.GetListID().ToString(), "1,");
  EXPECT_EQ(d.GetRotatePaneIDs().GetSize(), 0);
  EXPECT_EQ(d.GetSelectRotatePaneIDs().GetSize(), 1);
  // A symbol the page did not hold is not kept by Validate.
  empty.Validate();
  EXPECT_EQ(Symbol(empty), "");
}

// The shipped 走勢圖 page: its sum is right and its element loads as it stands.
TEST_F(TickModeDataTest, ShippedTickPageLoadsWithoutRepair) {
  // Opened as binary so that line ends reach the check sum unchanged.
  std::ifstream in(std::string(ZEPH_TEST_INSTALL_DIR) + "/System/Page/Tick.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ReadRoot root(text.str().c_str());
  ASSERT_TRUE(root.ok);
  CString xml, sum;
  ASSERT_TRUE(root.set->GetXml(xml));
  ASSERT_TRUE(root.set->GetText("CheckSum", sum));
  // The sum stored in the page must match one computed from its content, so whoever edits the
  // shipped page has to renew CheckSum as well.
  EXPECT_EQ(sum, ComputeCheckSum(xml)) << "the sum renewed";
  const std::string all = text.str();
  const size_t at = all.find("<Mode Index=\"1\"");
  ASSERT_NE(at, std::string::npos);
  // Cuts the element out up to the first "/>", with + 2 to take in those two characters. This
  // relies on the Mode element closing itself and having no children.
  const std::string element = all.substr(at, all.find("/>", at) + 2 - at);
  CTickModeData d;
  ASSERT_TRUE(LoadText(d, element.c_str())) << element;
  EXPECT_EQ(d.GetLayout(), 4);
  EXPECT_EQ(d.GetSubchart(), 3);
  EXPECT_EQ(d.GetPercent(), 5);
  EXPECT_TRUE(d.GetShowBenchmark());
}

}  // namespace
}  // namespace pagetest
