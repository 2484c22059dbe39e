// The quote board's settings: the saved element and its required keys, the
// copy, the alert conditions' text and the market-alert ids, the parameter,
// the user switches and the checked symbol.
#include <gtest/gtest.h>

#include <string>

#include "FakeStockMgr.h"
#include "PageModelFixture.h"
#include "PaneModeData.h"

namespace pagetest {
namespace {

// Runs each test against a fake stock manager: the global mode-data hooks are saved, the stock
// manager hook is pointed at the fixture's own fake, and the old hooks are put back afterwards.
// Symbol checks in the settings therefore see just what a test puts into the fake.
class QuoteModeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GetModeDataHooks();
    // The lambda captures this, so the hook is valid only while this fixture lives. TearDown has
    // to put the saved hooks back, or later tests would reach a destroyed fake.
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &stock; };
  }
  void TearDown() override { GetModeDataHooks() = saved; }
  ModeDataHooks saved;
  CFakeStockMgr stock;
};

// The constructor takes only market, kind and enabled state; the values go in through the
// reference that GetValues returns.
CSignalCondition Condition(int market, int kind, int enabled, std::vector<int> values) {
  CSignalCondition c(market, kind, enabled);
  c.GetValues() = std::move(values);
  return c;
}

// Every setting away from its default, so a key that is not saved, loaded or
// copied shows in the text.
void FillAll(CQuoteModeData& d) {
  d.SetFontSize(18);
  d.SetTextFontFace("T");
  d.SetDigitFontFace("D");
  d.SetSymbolList(CListID(6, "SYS1"));
  d.SetTitleListID("U1");
  d.SetActiveSymbol("2330.TW", TRUE, FALSE);
  d.SetShowTitle(0);
  d.SetShowSubTitle(0);
  d.SetSubTitleCnt(3);
  d.SetLockSymbol(1);
  d.SetLockGroup(TRUE);
  d.SetRow(2);
  d.SetColumnCount(3);
  d.SetCycleMode(1);
  d.SetPartialSort(FALSE);
  // Makes two columns of width 0. It has to come before SetColumnWidth, which fills in column 1 of
  // the two.
  d.ResetColumnWidths(2);
  // TRUE adds the margin to the given width: 40 becomes 46, and with column 0 untouched the saved
  // text is "0,46".
  d.SetColumnWidth(1, 40, TRUE);
  d.SetSort(4, 2);
  d.SetCycleTime(9);
  CUIntArray order;
  order.Add(2);
  order.Add(0);
  d.SetSortIdxInListArray(order);
  d.SetSortIdxArray(order);
  d.SetFirstCol(2);
  d.SetScreenStart(5);
  d.SetGridAlign(2);
  d.SetShowHeader(0);
  d.SetShowUpDownSymbol(0);
  d.SetShowSuttle(0);
  d.m_nShowCursor = 1;
  d.SetBkCue(1);
  d.SetSignalCue(1);
  CStringArray groups;
  groups.Add("G03240");
  groups.Add("U2");
  d.SetGroupIDArray(groups);
  CUIntArray types;
  types.Add(2);
  types.Add(1);
  d.SetGroupTypeArray(types);
  CUIntArray picked;
  picked.Add(1);
  d.SetSelectedGroupArray(picked);
  CStringArray alerts;
  alerts.Add("AL1");
  alerts.Add("AL2");
  d.SetSelectAlertIDArray(alerts);
  d.SetCheckedAlertIDArray(alerts);
  // Each condition is written as market, kind, enabled, then its values, with ";" between
  // conditions. These two become "1,0,1,5;7,1,0,3,4", so one item with a single value and one with
  // several are both covered.
  d.SetAlertConditions({Condition(1, 0, 1, {5}), Condition(7, 1, 0, {3, 4})});
  d.SetShowMessageField(1);
  d.SetUseUserFont(1);
  d.SetUseUserList(1);
  d.SetUseUserSymbol(1);
}

// The saved text serves as the measure of equality: loading, assignment, CopyFrom and the copy
// constructor must each give an object that saves to the same text as the filled one. What the
// text leaves out, such as the tile order and the fit flag, needs checks of its own.
TEST_F(QuoteModeDataTest, SavedLoadedAndCopiedTextsAgree) {
  CQuoteModeData fresh;
  EXPECT_EQ(fresh.GetPaneKind(), 4);
  const CString defaults = SaveText(fresh);
  for (const char* kv : {"ShowTitle=\"1\"", "ShowSubTitle=\"1\"", "Row=\"1\"", "Column=\"1\"", "CycleMode=\"0\"",
                         "PartialSort=\"1\"", "SortColumn=\"-1\"", "CycleTime=\"3\"", "GridAlign=\"1\"",
                         "FirstCol=\"-1\"", "ShowHeader=\"1\"", "ShowUpDownSymbol=\"1\"", "ShowSuttle=\"1\"",
                         "ShowCursor=\"0\"", "ShowMessageField=\"0\"", "TitleListID=\"\"", "ColumnWidth=\"\""})
    EXPECT_NE(defaults.Find(kv), -1) << kv << " in " << LPCSTR(defaults);

  CQuoteModeData full;
  FillAll(full);
  const CString text = SaveText(full);
  ASSERT_FALSE(text.IsEmpty());
  EXPECT_NE(text.Find("AlertCondition=\"1,0,1,5;7,1,0,3,4\""), -1) << LPCSTR(text);
  EXPECT_NE(text.Find("ColumnWidth=\"0,46\""), -1) << "the margin of 6 is added";
  CQuoteModeData back;
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(SaveText(back), text);
  // The second load goes into an object that already holds two conditions. ParseAlertCondition
  // appends, so without clearing the list first the load would end with four.
  ASSERT_TRUE(LoadText(back, text));
  EXPECT_EQ(back.GetAlertConditions().size(), 2u) << "loaded twice: replaced, not doubled";
  EXPECT_EQ(SaveText(back), text);
  CQuoteModeData assigned;
  assigned = full;
  EXPECT_EQ(SaveText(assigned), text);
  CQuoteModeData copied;
  copied.CopyFrom(full);
  EXPECT_EQ(SaveText(copied), text);
  CQuoteModeData constructed(full);
  EXPECT_EQ(SaveText(constructed), text);
  // Set only after the text comparisons, because this value is not part of the saved text and
  // comparing texts could not show whether it was copied.
  full.SetFillByRow(1);
  assigned = full;
  EXPECT_EQ(assigned.GetFillByRow(), 1) << "the unsaved tile order is copied";

  // While widths are still to be fitted they are not saved, and the flag is not copied.
  full.SetFitColumnWidth(1);
  EXPECT_EQ(SaveText(full).Find("ColumnWidth"), -1);
  assigned = full;
  EXPECT_EQ(assigned.IsFitColumnWidth(), 0);
  // Without Init: no fonts, list, column set or symbol.
  full.SetInit(0);
  const CString uninit = SaveText(full);
  // The "=" pins the end of the key name. The search for "ListID=" would also hit "TitleListID=",
  // which does no harm here since neither may appear.
  for (const char* key : {"FontSize", "TextFontFace", "DigitFontFace", "ListID", "TitleListID", "ActiveSymbolID"})
    EXPECT_EQ(uninit.Find(CString(key) + "="), -1) << key;
}

// Takes one required key at a time out of an otherwise complete text and expects the load to fail.
// The second half pins down that a failed load is not rolled back, so a caller must not assume the
// object is unchanged after FALSE.
TEST_F(QuoteModeDataTest, RequiredKeysFailTheLoadAndKeepWhatCameBefore) {
  for (const char* key : {"ShowTitle", "LockSymbol", "Column", "CycleMode", "SortColumn", "Ascending", "CycleTime"}) {
    CQuoteModeData full;
    FillAll(full);
    full.SetInit(0);
    CString text = SaveText(full);
    // The leading blank and the trailing =" make this match a whole attribute name. Without the
    // blank, "Column" would also be found at the end of "SortColumn".
    const int at = text.Find(CString(" ") + key + "=\"");
    ASSERT_NE(at, -1) << key;
    // The inner Find gives the opening quote and the outer one the closing quote. For the text [
    // Column="3"] with at = 0 they are at 8 and 10, so the Delete below removes 11 characters,
    // from the blank through the closing quote.
    const int end = text.Find('"', text.Find('"', at) + 1);
    text.Delete(at, end - at + 1);
    CQuoteModeData d;
    EXPECT_FALSE(LoadText(d, text)) << key;
  }
  // Missing Column: ShowTitle and LockSymbol (before it) are read, CycleTime (after it) keeps its value.
  CQuoteModeData d;
  // 30 differs from the 9 in the text, so the check below can tell a value that was kept from one
  // that was read.
  d.SetCycleTime(30);
  EXPECT_FALSE(LoadText(d, "<Mode ShowTitle=\"0\" LockSymbol=\"1\" CycleTime=\"9\"/>"));
  EXPECT_EQ(d.GetShowTitle(), 0);
  EXPECT_TRUE(d.GetLockSymbol());
  EXPECT_EQ(d.GetCycleTime(), 30);

  // Optional keys take their defaults; a missing ColumnWidth leaves the widths.
  CQuoteModeData least;
  // Three widths against Column="2" in the text: the number of widths and the column count are
  // separate values, and loading one does not resize the other.
  least.ResetColumnWidths(3);
  ASSERT_TRUE(LoadText(least, "<Mode ShowTitle=\"1\" LockSymbol=\"0\" Column=\"2\" CycleMode=\"0\" SortColumn=\"-1\" "
                              "Ascending=\"0\" CycleTime=\"3\"/>"));
  EXPECT_EQ(least.GetColumnWidthCount(), 3);
  EXPECT_TRUE(least.GetPartialSort());
  EXPECT_EQ(least.GetFirstCol(), -1);
  EXPECT_FALSE(least.IsLockGroup());
  EXPECT_EQ(least.GetColumnCount(), 2);
}

TEST_F(QuoteModeDataTest, AlertConditionText) {
  // Each text is parsed into an empty list and formatted back. In the second row "8" replaces only
  // the market, so kind 0, enabled 1 and value 5 carry over from the item before it and are
  // written out in full.
  const struct {
    const char* text;
    const char* written;  // formatted back
    size_t count;
  } cases[] = {
      {"1,0,1,5;7,1,0,3,4", "1,0,1,5;7,1,0,3,4", 2},
      {"1,0,1,5;8", "1,0,1,5;8,0,1,5", 2},  // the short item keeps the fields before it
      {"1,0,1", "", 1},                     // no values: kept in the list, never written
  };
  for (const auto& c : cases) {
    std::vector<CSignalCondition> list;
    EXPECT_TRUE(CQuoteModeData::ParseAlertCondition(c.text, list)) << c.text;
    ASSERT_EQ(list.size(), c.count) << c.text;
    CString out;
    // The formatter's result says whether it wrote anything, so the expected value is derived from
    // whether the written text is non-empty.
    EXPECT_EQ(CQuoteModeData::FormatAlertConditions(list, out), *c.written != 0) << c.text;
    EXPECT_EQ(std::string(out), c.written) << c.text;
  }
  // Starts with one entry to show both sides of the append rule: an empty text returns FALSE and
  // leaves the entry alone, a valid one adds a second.
  std::vector<CSignalCondition> kept{Condition(1, 0, 1, {5})};
  EXPECT_FALSE(CQuoteModeData::ParseAlertCondition("", kept));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_TRUE(CQuoteModeData::ParseAlertCondition("7,1,0,3", kept));
  EXPECT_EQ(kept.size(), 2u) << "parsing appends";
  EXPECT_EQ(kept[1].GetLast(), -1);
}

// Market-alert ids in the checked list are derived from the enabled conditions, while other ids
// such as "X" stay. The old .TW and .HK entries give way to new ones, and each condition used
// remembers the index of its entry through GetLast.
TEST_F(QuoteModeDataTest, RebuildingTheMarketAlertIDs) {
  CQuoteModeData d;
  CStringArray checked;
  checked.Add("X");
  checked.Add("AL000134.TW");
  checked.Add("AL000058.HK");
  d.SetCheckedAlertIDArray(checked);
  // The market 7 condition stands before the market 1 condition on purpose. The ids come out in
  // the other order, so the first condition must point at index 2 and the second at index 1.
  d.SetAlertConditions({Condition(7, 0, 1, {1}), Condition(1, 1, 1, {2}), Condition(8, 0, 0, {3}),
                        Condition(1, 5, 1, {4})});
  // 7 is no index in the resulting list of three, so finding it afterwards proves that the rebuild
  // did not touch the disabled condition.
  d.GetAlertConditions()[2].SetLast(7);
  d.RebuildCheckedAlertIDs();
  const CStringArray& ids = d.GetCheckedAlertIDArray();
  ASSERT_EQ(ids.GetSize(), 3);
  EXPECT_EQ(ids[0], "X");
  EXPECT_EQ(ids[1], "AL000135.TW");  // market 1 comes first
  EXPECT_EQ(ids[2], "AL000057.HK");
  const auto& c = d.GetAlertConditions();
  EXPECT_EQ(c[0].GetLast(), 2);
  EXPECT_EQ(c[1].GetLast(), 1);
  EXPECT_EQ(c[2].GetLast(), 7) << "a disabled condition keeps its index";
  EXPECT_EQ(c[3].GetLast(), -1) << "another kind points at no entry";
}

// Covers three things: how the parameter text splits, what the user switches reset when off, and
// which symbols are accepted. In the parameter the list follows "|" and the column set follows
// ";".
TEST_F(QuoteModeDataTest, ParameterSwitchesAndSymbols) {
  const struct {
    const char* param;
    const char* list;
    const char* title;
  } cases[] = {
      {"2330.TW|1,U7;T9", "1,U7", "T9"},
      {"2330.TW|6,SYS1", "6,SYS1", "U1"},
      {"1,U7", "0,", "U1"},       // no "|": no list
      {"x|bad;", "0,", "U1"},     // a list that does not parse; an empty title part
  };
  for (const auto& c : cases) {
    CQuoteModeData d;
    // Preset so that a missing or empty column set part shows as "U1" being kept.
    d.SetTitleListID("U1");
    d.SetParam(c.param, 0);
    EXPECT_EQ(std::string(d.GetListID().ToString()), c.list) << c.param;
    EXPECT_EQ(std::string(d.GetTitleListID()), c.title) << c.param;
    CString symbol;
    EXPECT_FALSE(d.GetActiveSymbol(symbol)) << "the symbol part is never stored";
  }

  // With all three user switches off, font size, list, symbol and widths are reset in both rounds.
  // The column set id is cleared too unless it begins with "_", as "_Shared" does.
  for (const char* title : {"_Shared", "U1"}) {
    CQuoteModeData d;
    FillAll(d);
    d.SetUseUserFont(0);
    d.SetUseUserList(0);
    d.SetUseUserSymbol(0);
    d.SetTitleListID(title);
    d.ApplyUserFlags();
    EXPECT_EQ(d.GetTitleListID(), *title == '_' ? title : "");
    EXPECT_EQ(d.GetFontSize(), 0);
    EXPECT_EQ(std::string(d.GetListID().ToString()), "1,");
    CString symbol;
    EXPECT_FALSE(d.GetActiveSymbol(symbol));
    EXPECT_EQ(d.GetColumnWidthCount(), 0);
    EXPECT_EQ(d.GetFirstCol(), 1);
  }

  // The second argument of SetActiveSymbol decides whether an accepted symbol is stored, the third
  // whether one the stock manager does not know is accepted. The first call below thus returns
  // TRUE without storing anything.
  stock.symbolTypes = {{"2330.TW", 1}, {"SPREAD.TW", 5}};
  CQuoteModeData d;
  EXPECT_TRUE(d.SetActiveSymbol("2330.TW", FALSE, FALSE));
  EXPECT_FALSE(d.SetActiveSymbol("NONE.TW", FALSE, FALSE));
  EXPECT_FALSE(d.SetActiveSymbol("SPREAD.TW", TRUE, FALSE)) << "a known type-5 symbol is refused";
  EXPECT_TRUE(d.SetActiveSymbol("1101.TW", TRUE, TRUE)) << "unknown, accepted";
  CString symbol;
  ASSERT_TRUE(d.GetActiveSymbol(symbol));
  EXPECT_EQ(symbol, "1101.TW");
  // The stored symbol got in only because unknown ones were allowed; ValidateSymbol makes no such
  // allowance and reports FALSE.
  EXPECT_FALSE(d.ValidateSymbol());
  EXPECT_TRUE(d.SetActiveSymbol("2330.TW", FALSE, TRUE));
  d.GetActiveSymbol(symbol);
  EXPECT_EQ(symbol, "1101.TW") << "check only";
}

}  // namespace
}  // namespace pagetest
