// The sector pane's data side: the groups of information table 26 (one row
// per member), the settings' choice of a sub-group, and the settings' keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "../workspace/PageModelFixture.h"
#include "../workspace/ScenarioPageFixture.h"
#include "PaneFrame.h"
#include "SectorGroups.h"
#include "SectorModeData.h"
#include "SectorPaneFixture.h"
#include "SectorPaneWnd.h"
#include "StockList.h"

namespace {

// Rows as the quote cache holds them, freed with the table.
struct Rows {
  // The table stores bare pointers and frees nothing, so this vector has to live as long as the
  // table. Each row sits in its own heap block, so the addresses already handed to the table stay
  // valid when the vector grows.
  std::vector<std::unique_ptr<CStringArray>> own;
  CPtrArray table;
  Rows(std::initializer_list<std::vector<const char*>> rows) {
    for (const auto& r : rows) {
      own.push_back(std::make_unique<CStringArray>());
      for (const char* c : r) own.back()->Add(c);
      table.Add(own.back().get());
    }
  }
};

// GetMembers answers null for a key it doesn't know. That is folded into an empty list here, so a
// failed lookup shows up as a failed comparison and not as a null dereference.
std::vector<CString> Members(const CSectorGroups& g, const char* key) {
  const std::vector<CString>* m = g.GetMembers(key);
  return m ? *m : std::vector<CString>();
}

TEST(SectorGroups, RowsMakeGroupsSubGroupsAndMembers) {
  Rows rows{
      {"類股", "1", "1", "水泥", "1", "1101.TW", "台泥"},
      {"類股", "1", "1", "水泥", "1", "1102.TW", "亞泥"},
      {"short", "1", "1", "2330.TW"},  // four columns: no member, no name
      {"類股", "1", "1", "食品", "2", "1216.TW", "統一"},
      {"類股", "1", "1", "水泥", "1", "1103.TW", "嘉泥"},  // the run of "1,1" has ended: a new "1,1" run
      {"資金", "4", "0", "ignored", "9", "X1.TW", "甲"},
      {"資金", "4", "0", "other", "8", "X2.TW", "乙"},  // no sub-groups: one list whatever column 4 holds
      {"大陸", "2", "1", "銀行", "5", "extra", "600000.SH", "浦發"},  // members are the last two columns
  };
  CSectorGroups g;
  ASSERT_TRUE(g.Build(&rows.table));
  ASSERT_EQ(g.GetGroupIDs().GetSize(), 3);
  EXPECT_EQ(g.GetGroupIDs()[0], "1");
  EXPECT_EQ(g.GetGroupIDs()[1], "4");
  EXPECT_EQ(g.GetGroupIDs()[2], "2");
  EXPECT_EQ(g.GetGroupName("4"), "資金");
  // A key joins column 1 and column 4 with a comma, so the cement rows give "1,1" and the food row
  // "1,2". The food row interrupts the cement rows, and the key list records both runs: "1,1"
  // appears twice although a lookup by that key finds one member list.
  const std::vector<CString>* keys = g.GetSubKeys("1");
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (std::vector<CString>{"1,1", "1,2", "1,1"}));
  EXPECT_EQ(g.GetSubName("1,2"), "食品");
  // The later run of a key replaces the earlier one's members.
  EXPECT_EQ(Members(g, "1,1"), (std::vector<CString>{"1103.TW"}));
  EXPECT_EQ(Members(g, "1,2"), (std::vector<CString>{"1216.TW"}));
  // Column 2 is "0" for group 4, so nothing follows the comma in its key. Rows with "9" and "8" in
  // column 4 therefore land in the same list, and the text in column 3 is not kept as a sub-group
  // name.
  EXPECT_EQ(Members(g, "4,"), (std::vector<CString>{"X1.TW", "X2.TW"}));
  EXPECT_EQ(g.GetSubName("4,"), "");
  EXPECT_EQ(Members(g, "2,5"), (std::vector<CString>{"600000.SH"}));
  // 1102.TW belonged to the first "1,1" run, whose members were replaced, yet its name can still
  // be looked up: symbol names outlive the member list they came with.
  EXPECT_EQ(g.GetSymbolName("1102.TW"), "亞泥");
  EXPECT_EQ(g.GetSymbolName("2330.TW"), "") << "a short row is left out entirely";
  EXPECT_EQ(g.GetSubKeys("9"), nullptr);

  // An empty table and a null one are both refused by Build, and the object can still be asked to
  // resolve a sub-group afterwards.
  CSectorGroups none;
  CPtrArray empty;
  EXPECT_FALSE(none.Build(&empty));
  EXPECT_FALSE(none.Build(nullptr));
  CSectorModeData d;
  EXPECT_FALSE(none.ResolveSubGroup(&d)) << "no groups, no sub-group";
}

TEST(SectorGroups, SettingsChooseTheSubGroup) {
  Rows rows{{"類股", "1", "1", "水泥", "1", "1101.TW", "台泥"},
            {"類股", "1", "1", "上櫃水泥", "101", "4101.TW", "櫃泥"},
            {"資金", "4", "0", "", "", "X1.TW", "甲"}};
  CSectorGroups g;
  ASSERT_TRUE(g.Build(&rows.table));
  // The first three fields are the stored settings before the call, the want fields are what the
  // same settings object must hold after it, and ok is the returned result.
  struct Case {
    const char* groupID;
    const char* idx;
    const char* sub;
    const char* wantIdx;
    const char* wantSub;
    bool ok;
  };
  // The old id G10010030 resolves to "1,3" and succeeds although the table holds just "1,1" and
  // "1,101" for group 1, so that translation is not checked against the table. In the last case
  // the call fails but leaves the chosen group "7" in place.
  const Case cases[] = {
      {"", "", "", "1", "1,1", true},               // nothing chosen: the first group's first key
      {"", "4", "", "4", "4,", true},               // a group without sub-groups
      {"", "1", "1,101", "1", "1,101", true},       // a choice stands
      {"G10010030", "4", "4,", "1", "1,3", true},   // an old group id wins over both
      {"g10010020", "", "", "1", "1,1", true},      // compared without case
      {"G99", "4", "", "4", "4,", true},            // any other old id is only emptied
      {"", "7", "", "7", "", false},                // a group the table lacks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.groupID) + "|" + c.idx + "|" + c.sub);
    CSectorModeData d;
    d.SetGroupID(c.groupID);
    d.SetGroupIdx(c.idx);
    d.SetGroupSubIdx(c.sub);
    EXPECT_EQ(g.ResolveSubGroup(&d) != FALSE, c.ok);
    EXPECT_EQ(d.GetGroupIdx(), c.wantIdx);
    EXPECT_EQ(d.GetGroupSubIdx(), c.wantSub);
    // The old id is emptied in each case, the failing one included, so it can't override a newer
    // choice the next time the settings are resolved.
    EXPECT_EQ(d.GetGroupID(), "");
  }
}

TEST(SectorModeDataKeys, SlotsSortColumnAndRoundTrip) {
  CSectorModeData d;
  // Writing slot 2 of a fresh object makes room for the slots before it, which read as empty.
  d.SetActiveSymbolID(2, "2330.TW");
  EXPECT_EQ(d.GetActiveSymbolID(0), "");
  EXPECT_EQ(d.GetActiveSymbolID(2), "2330.TW");
  d.SetScreenStart(5, 9);
  EXPECT_EQ(d.GetScreenStart(5), 0);
  EXPECT_EQ(d.GetScreenStart(2), 0) << "the list was sized to three slots";
  d.SetScreenStart(0, 4);
  d.SetSortColumn(4);
  EXPECT_EQ(d.GetSortColumn(), -1) << "unsorted: no column";
  // The column is set again once a sort type is in force, because the earlier call was made while
  // unsorted and this test doesn't rely on that value having been remembered.
  d.SetSortType(1);
  d.SetSortColumn(4);
  EXPECT_EQ(d.GetSortColumn(), 4);
  EXPECT_EQ(d.GetShowField(8), 0);
  // Clearing all the fields first makes field 7 the single one switched on, so the reloaded object
  // must tell it apart from field 0.
  for (int i = 0; i < CSectorModeData::kFields; i++) d.SetShowField(i, 0);
  EXPECT_FALSE(d.HasShowField());
  d.SetShowField(7, 1);
  CUIntArray rate;
  rate.Add(301);
  rate.Add(800);
  d.SetSeparateRate(rate);
  d.SetGroupIdx("1");
  d.SetGroupSubIdx("1,101");
  d.SetShowIdxInfo(1);

  const CString xml = pagetest::SaveText(d);
  // Loading goes into a fresh object, so a value that differs from its default can have come from
  // the text alone. The empty slot 1 matters too: if it were dropped on saving, the symbol in slot
  // 2 would move.
  CSectorModeData back;
  ASSERT_TRUE(pagetest::LoadText(back, xml)) << xml;
  EXPECT_EQ(back.GetActiveSymbolID(2), "2330.TW");
  EXPECT_EQ(back.GetActiveSymbolID(1), "");
  EXPECT_EQ(back.GetScreenStart(0), 4);
  EXPECT_EQ(back.GetSortColumn(), 4);
  EXPECT_EQ(back.GetShowField(7), 1);
  EXPECT_EQ(back.GetShowField(0), 0);
  ASSERT_EQ(back.GetSeparateRate().GetSize(), 2);
  EXPECT_EQ(back.GetSeparateRate()[0], 301u);
  EXPECT_EQ(back.GetGroupSubIdx(), "1,101");
  EXPECT_EQ(back.GetShowIdxInfo(), 1);

  // A stored page without the optional keys: their defaults, CycleMode 1.
  CSectorModeData old;
  ASSERT_TRUE(pagetest::LoadText(old, "<Mode ShowTitle=\"1\" GroupID=\"\" ShowTable=\"1\" ShowTab=\"1\" Layout=\"2\" "
                                      "Type=\"2\" SortType=\"0\"/>"));
  EXPECT_EQ(old.GetCycleMode(), 1);
  EXPECT_EQ(old.GetCSTabType(), 1);
  EXPECT_EQ(old.GetShowField(3), 1);
  EXPECT_EQ(old.GetType(), 2);
  EXPECT_FALSE(pagetest::LoadText(old, "<Mode ShowTitle=\"1\" GroupID=\"\" ShowTable=\"1\" ShowTab=\"1\" Layout=\"2\"/>"))
      << "Type and SortType are required";
}

using SectorPaneTest = sectortest::SectorPaneFixture;

TEST_F(SectorPaneTest, StoredRatiosAndDraggingTheSplitters) {
  CSectorPaneWnd* pPane = OpenPane();
  ASSERT_TRUE(pPane);
  // These are the pane's own settings, so changes made through this pointer are what InitPane and
  // LoadSplitRatios read next.
  CSectorModeData* d = pPane->GetSectorModeData();
  d->SetShowIdxInfo(1);
  // Each pair is a numerator and a denominator, so 1 and 4 give 0.25. With the index windows shown
  // four numbers are expected; the vertical ratio is still taken from this pair, but the
  // incomplete list is then cleared.
  SetRate(d, {1, 4});
  pPane->InitPane();
  EXPECT_DOUBLE_EQ(pPane->GetRatioV(), 0.25);
  EXPECT_DOUBLE_EQ(pPane->GetRatioH1(), 0.5) << "the index windows' pair is missing: their defaults";
  EXPECT_EQ(d->GetSeparateRate().GetSize(), 0);
  d->SetShowIdxInfo(0);
  d->SetShowScatter(1);
  // The same two numbers are a complete list once the index windows are off, so this time they are
  // kept.
  SetRate(d, {1, 4});
  pPane->LoadSplitRatios();
  EXPECT_EQ(d->GetSeparateRate().GetSize(), 2);
  SetRate(d, {7});
  pPane->LoadSplitRatios();
  EXPECT_DOUBLE_EQ(pPane->GetRatioV(), 0.25) << "one number leaves the ratio";
  EXPECT_EQ(d->GetSeparateRate().GetSize(), 0) << "and clears the list";
  // A zero denominator must not be divided by; the ratio becomes 0.5, which differs from the 0.25
  // in force before.
  SetRate(d, {5, 0});
  pPane->LoadSplitRatios();
  EXPECT_DOUBLE_EQ(pPane->GetRatioV(), 0.5);
  d->SetShowIdxInfo(1);
  SetRate(d, {1, 2, 1, 2});
  pPane->LoadSplitRatios();
  // The comparison allows just a few units in the last place, so a computed 1/3 or 2/3 would fail
  // against 0.33 and 0.66.
  EXPECT_DOUBLE_EQ(pPane->GetRatioH1(), 0.33);
  EXPECT_DOUBLE_EQ(pPane->GetRatioH2(), 0.66);

  pPane->InitPane();
  CRect client;
  pPane->GetClientRect(&client);
  // The drags below use fixed pixel positions. A width above 200 keeps x = 120 more than 50 pixels
  // from both sides, while 20 pixels from an edge stays inside the forbidden margin.
  ASSERT_GT(client.Width(), 200);
  ASSERT_GT(client.Height(), 200);
  const CRect v = pPane->GetSplitV();
  ASSERT_FALSE(v.IsRectEmpty());
  auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELPARAM(x, y)); };
  // A press on the second horizontal splitter starts nothing.
  const CRect h2 = pPane->GetSplitH2();
  ASSERT_FALSE(h2.IsRectEmpty());
  pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(h2.CenterPoint().x, h2.top));
  pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(h2.CenterPoint().x, h2.top - 30));
  EXPECT_FALSE(pPane->IsSplitterDragging());
  pPane->SendMessage(WM_LBUTTONUP, 0, at(h2.CenterPoint().x, h2.top - 30));
  EXPECT_DOUBLE_EQ(pPane->GetRatioH2(), 0.66);
  // The vertical one follows only at least 50 pixels from either side.
  const int y = v.CenterPoint().y;
  pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at(v.left + 1, y));
  pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(20, y));
  // A refused position doesn't end the drag: the splitter stays put but keeps following later
  // moves.
  EXPECT_TRUE(pPane->IsSplitterDragging());
  EXPECT_EQ(pPane->GetSplitV().left, v.left) << "too close to the left side";
  pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(client.right - 20, y));
  EXPECT_EQ(pPane->GetSplitV().left, v.left) << "too close to the right side";
  pPane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, at(120, y));
  // The press was one pixel inside the splitter, and its left edge now sits one pixel left of the
  // pointer. The ratio checked after the release is taken from the pointer's 120, not from this
  // 119.
  EXPECT_EQ(pPane->GetSplitV().left, 119);
  pPane->SendMessage(WM_LBUTTONUP, 0, at(120, y));
  EXPECT_FALSE(pPane->IsSplitterDragging());
  EXPECT_DOUBLE_EQ(pPane->GetRatioV(), 120.0 / client.Width());
  const CUIntArray& saved = d->GetSeparateRate();
  ASSERT_EQ(saved.GetSize(), 4) << "the index windows' heights too";
  // The second number is the denominator of the vertical pair, here the client width, so the
  // stored pair gives back the dragged ratio when loaded.
  EXPECT_EQ(saved[1], static_cast<UINT>(client.Width()));
  EXPECT_EQ(pPane->GetGrid().IsWindowVisible(), TRUE);
}

TEST_F(SectorPaneTest, TooLittleHeightForTheChartLeavesTheGridAlone) {
  CSectorPaneWnd* pPane = OpenPane();
  ASSERT_TRUE(pPane);
  CSectorModeData* d = pPane->GetSectorModeData();
  d->SetLayout(2);
  pPane->InitPane();
  CRect client;
  pPane->GetClientRect(&client);
  // The full height comes first as a control. A window counts as visible only if its parents are
  // too, so this also shows that the later hidden results come from the layout itself.
  pPane->LayoutChildren(client.Width(), client.Height());
  EXPECT_TRUE(pPane->GetChart().IsWindowVisible());
  EXPECT_TRUE(pPane->GetTabs().IsWindowVisible());
  // Only the height passed in changes, so the width can't be the cause, and the pane window itself
  // needn't be resized.
  pPane->LayoutChildren(client.Width(), 60);
  EXPECT_FALSE(pPane->GetChart().IsWindowVisible());
  EXPECT_FALSE(pPane->GetTabs().IsWindowVisible());
  EXPECT_TRUE(pPane->GetGrid().IsWindowVisible());
  EXPECT_FALSE(pPane->GetInfo().IsWindowVisible()) << "no index windows without ShowIdxInfo";
}

}  // namespace
