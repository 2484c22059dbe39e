// The settings base and the index bar and breadth line settings: defaults,
// font commands, parameters, user switches, the settings element.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeStockMgr.h"
#include "MarketModeData.h"
#include "PageModelFixture.h"
#include "ScenarioUniverse.h"
#include "StockMgr.h"
#include "ZephSymbolListMgr.h"
#include "zephSymbolSim.h"

namespace pagetest {
namespace {

// The program defaults the base asks for, restored after each test.
class ModeDataTest : public ::testing::Test {
 protected:
  // Saves the whole hook struct before two of its entries are replaced, since GetModeDataHooks()
  // hands out one shared object. The size hook reads defaultSize at each call, so a test can
  // change the program's default midway by assigning the member. It captures this, so it must not
  // stay installed after the fixture ends.
  void SetUp() override {
    saved = GetModeDataHooks();
    GetModeDataHooks().fnDefaultFontSize = [this] { return defaultSize; };
    GetModeDataHooks().fnDefaultFaces = [](CString& text, CString& digit) {
      text = "TextFace";
      digit = "DigitFace";
    };
  }
  // Restoring the whole struct also removes hooks that a test installs itself, such as fnStockMgr
  // below, which refers to a local of that test.
  void TearDown() override { GetModeDataHooks() = saved; }
  ModeDataHooks saved;
  int defaultSize = 12;
};

// Records what the parameter split hands on.
class CParamModeData : public CModeData {
 public:
  // The prefix tells which setter was called, so one vector comparison checks the parts, their
  // order and that no further call was made.
  void SetListParam(const CString& part) override { calls.push_back("list:" + std::string(LPCSTR(part))); }
  void SetExtraParam(const CString& part) override { calls.push_back("extra:" + std::string(LPCSTR(part))); }
  std::vector<std::string> calls;
};

// Keeps what an update handler decides instead of changing a menu or button. touched tells a
// command that was disabled from one the handler left alone; enabled is FALSE in both cases.
class CCmdState : public CCmdUI {
 public:
  explicit CCmdState(UINT nID) { m_nID = nID; }
  void Enable(BOOL bOn) override {
    enabled = bOn;
    touched = true;
  }
  BOOL enabled = FALSE;
  bool touched = false;
};

}  // namespace

TEST_F(ModeDataTest, ResetDefaultsClampsTheSizeAndFillsTheFaces) {
  const struct {
    int size, programDefault, expected;
  } cases[] = {
      {0, 12, 12},  // not set: the program's default
      {0, 40, 15},  // a program default out of range
      {0, 0, 15},   {9, 12, 15}, {33, 12, 15},
      {17, 12, 17},  // between the ends but off the table: stays
      {10, 12, 10}, {32, 12, 32},
  };
  // Only size 0 takes the program's default, and the range check follows: 0 with a default of 40
  // ends at 15. A set size outside 10 to 32 goes straight to 15, so 9 becomes 15 although the
  // default is 12.
  for (const auto& c : cases) {
    // Must come before ResetDefaults(), which reads the default through the hook.
    defaultSize = c.programDefault;
    CModeData data;
    data.SetFontSize(c.size);
    data.ResetDefaults();
    EXPECT_EQ(data.GetFontSize(), c.expected) << c.size << " " << c.programDefault;
    EXPECT_EQ(data.GetTextFontFace(), "TextFace");
    EXPECT_EQ(data.GetDigitFontFace(), "DigitFace");
  }
  // The two faces are filled independently: setting one does not stop the other from getting its
  // default.
  CModeData own;
  own.SetTextFontFace("Mine");
  own.ResetDefaults();
  EXPECT_EQ(own.GetTextFontFace(), "Mine");  // a face that is set stays
  EXPECT_EQ(own.GetDigitFontFace(), "DigitFace");
}

// The commands step through a table of sizes, not by one point. A size missing from the table has
// no neighbours, so 17 can go neither up nor down although it lies between the ends.
TEST_F(ModeDataTest, FontSizeCommandsFollowTheTable) {
  const struct {
    int size;
    BOOL larger, smaller;
  } cases[] = {{15, TRUE, TRUE}, {32, FALSE, TRUE}, {10, TRUE, FALSE}, {17, FALSE, FALSE}};
  for (const auto& c : cases) {
    CModeData data;
    data.SetFontSize(c.size);
    // 6105 is the larger command and 6106 the smaller; the handler must leave another id, here
    // 6107, untouched.
    CCmdState up(6105), down(6106), other(6107);
    data.OnUpdateFontCmd(&up);
    data.OnUpdateFontCmd(&down);
    data.OnUpdateFontCmd(&other);
    EXPECT_EQ(up.enabled, c.larger) << c.size;
    EXPECT_EQ(down.enabled, c.smaller) << c.size;
    EXPECT_FALSE(other.touched);
    // Comes after the update calls because it changes the size. Its result must agree with the
    // state the larger command was given.
    EXPECT_EQ(data.IncreaseFontSize(), c.larger) << c.size;
  }
  CModeData data;
  data.SetFontSize(17);
  EXPECT_FALSE(data.DecreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 17);
  // The step from 16 lands on 18, skipping 17, which is not in the table.
  data.SetFontSize(16);
  EXPECT_TRUE(data.IncreaseFontSize());
  EXPECT_EQ(data.GetFontSize(), 18);
}

// The text before the first semicolon goes to SetListParam and the whole rest to SetExtraParam,
// later semicolons included: "a;b;c" gives "a" and "b;c". An empty part causes no call, so "abc;"
// reports only the list.
TEST_F(ModeDataTest, SetParamSplitsAtTheFirstSeparator) {
  const struct {
    const char* param;
    std::vector<std::string> calls;
  } cases[] = {
      {"", {}},
      {"abc", {"list:abc"}},
      {"abc;", {"list:abc"}},
      {";x", {"extra:x"}},
      {"a;b;c", {"list:a", "extra:b;c"}},
  };
  for (const auto& c : cases) {
    CParamModeData data;
    data.SetParam(c.param, FALSE);
    EXPECT_EQ(data.calls, c.calls) << c.param;
  }
}

TEST_F(ModeDataTest, ApplyUserFlagsDropsOnlyWhatThePaneDoesNotKeep) {
  CModeData data;
  data.SetFontSize(20);
  data.SetTextFontFace("A");
  data.SetDigitFontFace("B");
  data.SetActiveSymbol("2330.TW", TRUE, FALSE);
  data.SetUseUserFont(1);
  data.SetUseUserSymbol(1);
  data.SetUseUserList(1);
  // With the switches on, this call must leave the symbol and fonts as they were.
  data.ApplyUserFlags();
  CString symbol;
  EXPECT_TRUE(data.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(data.GetFontSize(), 20);
  EXPECT_EQ(data.GetTextFontFace(), "A");

  // Font and symbol are now switched off. Dropping the font writes size 0 and empty faces, the
  // same unset values that ResetDefaults() later replaces with the program's defaults.
  data.SetUseUserFont(0);
  data.SetUseUserSymbol(0);
  data.ApplyUserFlags();
  EXPECT_FALSE(data.GetActiveSymbol(symbol));
  EXPECT_EQ(data.GetFontSize(), 0);
  EXPECT_EQ(data.GetTextFontFace(), "");
  EXPECT_EQ(data.GetDigitFontFace(), "");
}

TEST_F(ModeDataTest, BaseAnswers) {
  CModeData data;
  EXPECT_FALSE(data.AcceptsListType(3));
  for (int type : {0, 1, 2, 5, 6, 103}) EXPECT_TRUE(data.AcceptsListType(type)) << type;
  EXPECT_EQ(data.GetFreq(), 8);
  EXPECT_FALSE(data.GetLockSymbol());
  EXPECT_FALSE(data.ValidateSymbol());

  // The flags dialog's order of the four switches.
  for (int i = 0; i < CModeData::kSwitches; i++) data.SetSwitch(i, i + 1);
  // Switch i was given i + 1, so each getter expects a different number and a swapped pair would
  // fail.
  EXPECT_EQ(data.GetUseUserFont(), 1);
  EXPECT_EQ(data.GetUseUserSymbol(), 2);
  EXPECT_EQ(data.GetUseUserList(), 3);
  EXPECT_EQ(data.GetSyncTradeBar(), 4);

  // The element carries no init attribute. The flag is set to 0 first, so the 1 read afterwards
  // must come from LoadInitFlag().
  ReadRoot noInit("<Mode FontSize=\"12\"/>");
  data.SetInit(0);
  EXPECT_TRUE(data.LoadInitFlag(noInit.set.get(), 109));
  EXPECT_EQ(data.IsInit(), 1);
}

TEST_F(ModeDataTest, IndexBarSettings) {
  CBarModeData data;
  EXPECT_EQ(data.GetPaneKind(), 2);
  ASSERT_EQ(data.GetBarIDArray().GetSize(), 1);
  EXPECT_EQ(data.GetBarIDArray()[0], 3u);
  ASSERT_EQ(data.GetSelectArray().GetSize(), 1);
  EXPECT_EQ(data.GetSelectArray()[0], 3u);

  // Deliberately unsorted: the ids must be saved in the order given, not in numeric order.
  CUIntArray ids;
  for (UINT id : {5u, 1u, 3u}) ids.Add(id);
  data.SetBarIDArray(ids);
  data.SetShowTitle(0);
  data.SetFontSize(18);
  data.SetTextFontFace("T");
  data.SetUseUserList(1);
  const CString text = SaveText(data);
  EXPECT_NE(text.Find("BarID=\"5,1,3\""), -1) << LPCSTR(text);

  // Comparing saved texts checks all the saved fields at once, for loading, assignment and
  // CopyFrom alike.
  CBarModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(SaveText(back), text);
  CBarModeData copy;
  copy = back;
  EXPECT_EQ(SaveText(copy), text);
  CBarModeData byCopyFrom;
  byCopyFrom.CopyFrom(back);
  EXPECT_EQ(SaveText(byCopyFrom), text);

  // Settings not marked as initialised are saved without their font attributes, even though a size
  // and a face are set.
  data.SetInit(0);
  const CString uninit = SaveText(data);
  EXPECT_EQ(uninit.Find("FontSize"), -1);
  EXPECT_EQ(uninit.Find("TextFontFace"), -1);

  // Each element lacks one of ShowTitle, BarID and Select, and loading must fail for each.
  for (const char* missing : {"<Mode ShowTitle=\"1\" Select=\"3\"/>", "<Mode ShowTitle=\"1\" BarID=\"3\"/>",
                              "<Mode BarID=\"3\" Select=\"3\"/>"}) {
    CBarModeData bad;
    EXPECT_FALSE(LoadText(bad, missing)) << missing;
  }
  CBarModeData optional;
  ASSERT_TRUE(LoadText(optional, "<Mode ShowTitle=\"1\" BarID=\"3\" Select=\"3\"/>"));
  // Loading leaves a missing size at 0, while a missing face already reads as the hook's.
  EXPECT_EQ(optional.GetFontSize(), 0);
  EXPECT_EQ(optional.GetTextFontFace(), "TextFace");  // the program's faces
  EXPECT_EQ(optional.GetUseUserFont(), 0);
}

TEST_F(ModeDataTest, BreadthLineSettings) {
  const struct {
    int advID, expected;
  } cases[] = {{0, 1}, {12, 12}, {13, 1}, {5, 5}};
  // Ids 1 to 12 are valid; 0 and 13 both fall back to 1.
  for (const auto& c : cases) {
    CAdvModeData data;
    data.SetAdvID(c.advID);
    data.ResetDefaults();
    EXPECT_EQ(data.GetAdvID(), c.expected) << c.advID;
  }

  CAdvModeData least;
  // ShowTitle alone is enough to load. A missing AdvID stays 0 until ResetDefaults() turns it into
  // 1.
  ASSERT_TRUE(LoadText(least, "<Mode ShowTitle=\"0\"/>"));
  EXPECT_EQ(least.GetShowTitle(), 0);
  EXPECT_EQ(least.GetType(), 2);
  EXPECT_EQ(least.GetLineWidth(), 2);
  EXPECT_EQ(least.GetOverlap(), 0);
  EXPECT_EQ(least.GetAdvID(), 0);
  least.ResetDefaults();
  EXPECT_EQ(least.GetAdvID(), 1);
  CAdvModeData bad;
  EXPECT_FALSE(LoadText(bad, "<Mode AdvID=\"3\"/>"));

  CAdvModeData data;
  EXPECT_EQ(data.GetPaneKind(), 3);
  // The values differ from the defaults checked above, so a field lost on the way would not pass
  // unnoticed as its default.
  data.SetAdvID(7);
  data.SetType(4);
  data.SetOverlap(1);
  data.SetLineWidth(5);
  data.SetUseUserSymbol(1);
  data.SetFontSize(20);
  const CString text = SaveText(data);
  CAdvModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(SaveText(back), text);
  CAdvModeData copy;
  copy.CopyFrom(back);
  EXPECT_EQ(SaveText(copy), text);
  // Read directly, because equal texts alone would not show a field that is never saved.
  EXPECT_EQ(copy.GetLineWidth(), 5);
}

TEST_F(ModeDataTest, BuildListIDNamesTheListsOfTheSimulatedMarket) {
  CListID none;
  // Has to run before fnStockMgr is installed below.
  BuildListID(none, 1, "U1");  // no stock manager: only the id
  EXPECT_EQ(none.ToString(), "1,U1");
  EXPECT_EQ(none.GetName(), "");

  ASSERT_TRUE(zephtest::InstallUniverse());
  ZephSymbolSetUniverse(zephtest::InstallUniverse());
  CFakeStockMgr stock;
  ASSERT_TRUE(stock.lists.Init());
  CStringArray ids;
  ids.Add("2330.TW");
  ids.Add("2317.TW");
  ASSERT_TRUE(stock.lists.AddSymbolList("U1", "Mine", ids));
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  const struct {
    int type;
    const char* id;
    const char* name;
  } cases[] = {
      {1, "U1", "Mine"},
      {2, "G03240", "半導體業"},  // category 1, the listed market's industry
      {2, "G03,G03240", "半導體業"},
      {2, "RK1", ""},  // a group of category 3 is no type-2 list
      {3, "RK,RK1", "成交量排行"},
      {3, "G03240", ""},    // no group of category 3
      {103, "G03240", ""},  // nor of category 103
      {6, "LumoSYSLIST1", "權值股"},
      {0, "", "Mine"},  // the default list
  };
  // The type is kept even when no name is found. "G03240" and "G03,G03240" give the same name, and
  // the default list takes the name of the user list added above.
  for (const auto& c : cases) {
    CListID list;
    BuildListID(list, c.type, c.id);
    EXPECT_EQ(list.GetType(), c.type) << c.type << "," << c.id;
    EXPECT_EQ(list.GetName(), c.name) << c.type << "," << c.id;
  }
  CListID user;
  BuildListID(user, 1, "U1");
  CStringArray carried;
  // A user list also carries its symbols, in the order they were added.
  user.GetCarriedList(carried);
  ASSERT_EQ(carried.GetSize(), 2);
  EXPECT_EQ(carried[1], "2317.TW");

  CModeData data;
  EXPECT_TRUE(data.CheckSymbolList(&user, TRUE));
  EXPECT_EQ(stock.resolved, 1);
  // A type-2 list is refused with 0, whereas the type-1 list is accepted.
  CListID group(2, "G03240");
  EXPECT_EQ(data.AddUserSymbolList(&group), 0);  // only user lists
  EXPECT_EQ(data.AddUserSymbolList(&user), 1);
}

// Needs no fixture, as the class table is read without any hook.
TEST(PaneKindTables, MarketPaneSettingsClasses) {
  CModeDataClassTable& table = GetModeDataClassTable();
  EXPECT_EQ(table.GetAt(PANEKIND_BAR), RUNTIME_CLASS(CBarModeData));
  EXPECT_EQ(table.GetAt(PANEKIND_ADV), RUNTIME_CLASS(CAdvModeData));
}

}  // namespace pagetest
