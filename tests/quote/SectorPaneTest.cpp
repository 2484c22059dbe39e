// The sector pane's data side: the groups of information table 26 (one row
// per member), the settings' choice of a sub-group, and the settings' keys.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../workspace/PageModelFixture.h"
#include "SectorGroups.h"
#include "SectorModeData.h"

namespace {

// Rows as the quote cache holds them, freed with the table.
struct Rows {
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
  const std::vector<CString>* keys = g.GetSubKeys("1");
  ASSERT_TRUE(keys);
  EXPECT_EQ(*keys, (std::vector<CString>{"1,1", "1,2", "1,1"}));
  EXPECT_EQ(g.GetSubName("1,2"), "食品");
  // The later run of a key replaces the earlier one's members.
  EXPECT_EQ(Members(g, "1,1"), (std::vector<CString>{"1103.TW"}));
  EXPECT_EQ(Members(g, "1,2"), (std::vector<CString>{"1216.TW"}));
  EXPECT_EQ(Members(g, "4,"), (std::vector<CString>{"X1.TW", "X2.TW"}));
  EXPECT_EQ(g.GetSubName("4,"), "");
  EXPECT_EQ(Members(g, "2,5"), (std::vector<CString>{"600000.SH"}));
  EXPECT_EQ(g.GetSymbolName("1102.TW"), "亞泥");
  EXPECT_EQ(g.GetSymbolName("2330.TW"), "") << "a short row is left out entirely";
  EXPECT_EQ(g.GetSubKeys("9"), nullptr);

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
  struct Case {
    const char* groupID;
    const char* idx;
    const char* sub;
    const char* wantIdx;
    const char* wantSub;
    bool ok;
  };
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
    EXPECT_EQ(d.GetGroupID(), "");
  }
}

TEST(SectorModeDataKeys, SlotsSortColumnAndRoundTrip) {
  CSectorModeData d;
  d.SetActiveSymbolID(2, "2330.TW");
  EXPECT_EQ(d.GetActiveSymbolID(0), "");
  EXPECT_EQ(d.GetActiveSymbolID(2), "2330.TW");
  d.SetScreenStart(5, 9);
  EXPECT_EQ(d.GetScreenStart(5), 0);
  EXPECT_EQ(d.GetScreenStart(2), 0) << "the list was sized to three slots";
  d.SetScreenStart(0, 4);
  d.SetSortColumn(4);
  EXPECT_EQ(d.GetSortColumn(), -1) << "unsorted: no column";
  d.SetSortType(1);
  d.SetSortColumn(4);
  EXPECT_EQ(d.GetSortColumn(), 4);
  EXPECT_EQ(d.GetShowField(8), 0);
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

}  // namespace
