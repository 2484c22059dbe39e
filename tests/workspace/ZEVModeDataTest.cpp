// The time-and-sales settings: what a new record writes and leaves out, what
// a page without the field lists reads, the trigger sources against what the
// symbol alerts allow, the checked accessors and the copy.
#include <gtest/gtest.h>

#include <vector>

#include "FakeStockMgr.h"
#include "PageModelFixture.h"
#include "ZEVModeData.h"

namespace pagetest {
namespace {

// Saves, loads and copies ZEVModeData and checks what each way keeps. A record holds two trigger
// source lists: the stored choice, and the active list, which is the choice cut down to what
// fnTriggerSourceAllowed lets through. The hooks are global, so the fixture saves them before each
// test and restores them afterwards. The hook has to be set before a record is created or loaded,
// or the record told to rebuild its active list. The closing space of this text lets Element
// append further attributes.
const char kRequired[] = "ShowTitle='1' LockSymbol='0' Column='1' Type='1' StockList='0' TitleList='0' ";

CString Element(const char* extra) { return CString("<Mode ") + kRequired + extra + "/>"; }

class ZEVModeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GetZEVModeDataHooks();
    savedData = GetModeDataHooks();
  }
  void TearDown() override {
    GetZEVModeDataHooks() = saved;
    GetModeDataHooks() = savedData;
  }
  // The list is captured by value because the hook is called after this function has returned.
  void Allow(std::vector<int> sources) {
    GetZEVModeDataHooks().fnTriggerSourceAllowed = [sources](int n) {
      return std::find(sources.begin(), sources.end(), n) != sources.end();
    };
  }
  ZEVModeDataHooks saved;
  ModeDataHooks savedData;
};

TEST_F(ZEVModeDataTest, ANewRecordLeavesOutUITypeAndFilterProdAndReadsThemBack) {
  ZEVModeData a;
  a.SetTriggerSource({1});
  const CString xml = SaveText(a);
  // UIType and FilterProd are left out while they hold their starting values, 1 and 0, which the
  // new record b already has when it loads the text.
  EXPECT_EQ(xml.Find("UIType"), -1) << LPCSTR(xml);
  EXPECT_EQ(xml.Find("FilterProd"), -1);
  EXPECT_NE(xml.Find("TriggerSource=\"1\""), -1) << "one source, no trailing comma";
  EXPECT_NE(xml.Find("SortColumn=\"-999\""), -1);
  ZEVModeData b;
  ASSERT_TRUE(LoadText(b, xml));
  EXPECT_EQ(b.GetUIType(), 1);
  EXPECT_EQ(b.GetFilterProd(), 0);
  EXPECT_EQ(b.GetTriggerSource(), std::vector<int>{1});
  EXPECT_EQ(SaveText(b), xml);

  // An empty choice does not survive a save: it comes back as both sources, 0 and 1.
  a.SetTriggerSource({});
  EXPECT_NE(SaveText(a).Find("TriggerSource=\"\""), -1) << "an empty list, an empty text";
  a.SetSort(4, 1);
  a.SetFilterProd(2);
  ZEVModeData c;
  ASSERT_TRUE(LoadText(c, SaveText(a)));
  EXPECT_EQ(c.GetSortColumn(), 4);
  EXPECT_EQ(c.GetAscending(), 1);
  EXPECT_EQ(c.GetFilterProd(), 2);
  EXPECT_EQ(c.GetTriggerSource(), (std::vector<int>{0, 1})) << "an empty text leaves the new record's list";
}

// A page without field lists: the tick lists lose the alert grid's negative
// columns, the alert lists keep them; a SelectField list of its own likewise.
TEST_F(ZEVModeDataTest, FieldListsOfAPageWithoutThemAndNegativeColumns) {
  // A check list that is not given follows its select list, so SelectField 3,-1 yields 3 for both.
  // A CheckField that is given stays in force even when dropping negative columns empties it, as
  // with -5. Empty alert texts mark the row whose UIType is checked instead of its alert lists.
  struct Case {
    const char* attrs;
    const char *select, *check, *alertSelect, *alertCheck;
  } cases[] = {
      {"MarqueeData='2'", "2,3,4,5,6,7,8,9,11", "2,3,4,5,6,7,8,9,11",
       "2,3,4,5,6,7,8,9,11,-1,-2,-3,-4,-5,-6,-7,-8,-9", "2,3,4,5,6,7,8,9,11,-1,-2,-3,-4,-5,-6,-7,-8,-9"},
      {"MarqueeData='2' SelectField='3,-1' AlertSelectField='4,-2'", "3", "3", "4,-2", "4,-2"},
      {"MarqueeData='2' UIType='2' CheckField='-5'", "2,3,4,5,6,7,8,9,11", "", "", ""},
  };
  for (const Case& c : cases) {
    ZEVModeData d;
    ASSERT_TRUE(LoadText(d, Element(c.attrs))) << c.attrs;
    EXPECT_EQ(ZEVModeData::JoinFields(d.GetSelectField()), c.select) << c.attrs;
    EXPECT_EQ(ZEVModeData::JoinFields(d.GetCheckField()), c.check) << c.attrs;
    if (*c.alertSelect) {
      EXPECT_EQ(ZEVModeData::JoinFields(d.GetAlertSelectField()), c.alertSelect) << c.attrs;
      EXPECT_EQ(ZEVModeData::JoinFields(d.GetAlertCheckField()), c.alertCheck) << c.attrs;
    } else {
      EXPECT_EQ(d.GetUIType(), 0) << "a UIType other than 1 is 0";
    }
  }
  ZEVModeData d;
  ASSERT_TRUE(LoadText(d, Element("MarqueeData='9'")));
  EXPECT_EQ(d.GetMarqueeData().GetSpeed(), 3) << "a speed outside 0..6 keeps the new record's";
  // This element has neither TitleList nor MarqueeData, and the load reports failure.
  EXPECT_FALSE(LoadText(d, "<Mode ShowTitle='1' LockSymbol='0' Column='1' Type='1' StockList='0'/>"));
}

TEST_F(ZEVModeDataTest, TriggerSourcesFollowWhatTheSymbolAlertsAllow) {
  Allow({1});
  ZEVModeData a;
  EXPECT_EQ(a.GetActiveTriggerSources(), std::vector<int>{1});
  EXPECT_EQ(a.GetTriggerSource(), (std::vector<int>{0, 1})) << "the choice itself stays";
  a.SetAllowedTriggerSources({0, 1});
  EXPECT_EQ(a.GetTriggerSource(), (std::vector<int>{0, 1}));
  EXPECT_EQ(a.GetActiveTriggerSources(), (std::vector<int>{0, 1}));
  a.SetAllowedTriggerSources({0});  // 1 removed
  EXPECT_EQ(a.GetTriggerSource(), std::vector<int>{0});
  a.SetTriggerSource({1});
  Allow({0, 1});
  // Allow changes the hook alone, so the record has to be told to ask again. With both sources
  // allowed, the choice {1} gives the active list {1}, which the next call's {1} matches.
  a.RebuildActiveTriggerSources();
  a.SetAllowedTriggerSources({1});  // nothing added or removed: the choice without 0 stays
  EXPECT_EQ(a.GetTriggerSource(), std::vector<int>{1});

  Allow({0});
  ZEVModeData b;
  // The choice keeps the order of the text, 1 before 0, and keeps source 1 although the hook
  // refuses it.
  ASSERT_TRUE(LoadText(b, Element("MarqueeData='2' TriggerSource='1,0'")));
  EXPECT_EQ(b.GetTriggerSource(), (std::vector<int>{1, 0}));
  EXPECT_EQ(b.GetActiveTriggerSources(), std::vector<int>{0});
  ZEVModeData c = b;
  EXPECT_EQ(c.GetActiveTriggerSources(), std::vector<int>{0});
}

TEST_F(ZEVModeDataTest, CheckedAccessorsAndTheSymbolKeptOnlyInMemory) {
  ZEVModeData a;
  // Field 20 holds 1 in a new record; 21 is past the end and reads 0.
  EXPECT_EQ(a.GetShowField(21), 0);
  EXPECT_EQ(a.GetShowField(20), 1);
  a.SetShowField(21, 5);
  a.SetShowField(-1, 5);
  a.SetShowMsg(3, 0);
  EXPECT_EQ(a.GetShowMsg(2), 1);
  EXPECT_EQ(a.GetShowMsg(3), 0);
  a.SetShowMsg(1, 0);
  EXPECT_EQ(a.GetShowMsg(1), 0);
  EXPECT_EQ(a.GetMarqueeData().SetSpeed(7), -1);
  EXPECT_EQ(a.GetMarqueeData().GetSpeed(), 3);
  a.SetStockList(-1);
  EXPECT_EQ(a.GetStockList(), 0);

  CFakeStockMgr stock;
  // The fake knows this one symbol, which is why 9999.TW fails ValidateSymbol below.
  stock.symbolTypes = {{"2330.TW", 1}};
  // The hook refers to a local object, so it is usable only inside this body; TearDown puts the
  // old one back.
  GetModeDataHooks().fnStockMgr = [&stock]() -> IStockMgr* { return &stock; };
  a.SetAlertViewID(3);
  a.SetAlertViewName("view");
  a.SetActiveSymbol("2330.TW", TRUE, FALSE);
  EXPECT_TRUE(a.ValidateSymbol());
  ZEVModeData b;
  b.CopySettings(a);
  CString symbol;
  EXPECT_TRUE(b.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "2330.TW");
  EXPECT_EQ(b.GetAlertViewID(), 3);
  EXPECT_EQ(b.GetAlertViewName(), "view");
  EXPECT_EQ(SaveText(b).Find("2330"), -1) << "neither the symbol nor the view is saved";
  // Validate drops the symbol even though the stock manager knows it, while ValidateSymbol above
  // accepted the same symbol.
  b.Validate();
  EXPECT_FALSE(b.GetActiveSymbol(symbol)) << "a loaded page keeps no symbol";
  a.SetActiveSymbol("9999.TW", TRUE, FALSE);
  EXPECT_FALSE(a.ValidateSymbol());
}

}  // namespace
}  // namespace pagetest
