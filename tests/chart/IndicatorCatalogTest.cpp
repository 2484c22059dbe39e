// The indicator catalogue: its groups in order with their ids, and the
// overlay rows of the definition table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "IndicatorCatalog.h"
#include "RegionResources.h"

namespace {

TEST(IndicatorCatalogTest, GroupsHoldTheirIdsInOrderWithNames) {
  zephtest::RegionResourceScope region;
  // The rows stand in group order and are read by group index, so a new group needs a row at its
  // own position. The first number is the group id, not its first indicator's id.
  struct Case {
    int first, count;
    std::vector<int> someIds;  // at their positions: first, second, last
  } cases[] = {
      {1000, 31, {1001, 1002, 1031}}, {2000, 17, {2001, 2002, 2017}}, {0, 36, {1, 2, 48}},
      {100, 14, {10, 11, 107}},       {200, 17, {31, 32, 214}},
  };
  for (int g = 0; g < kIndicatorGroupCount; g++) {
    const Case& c = cases[g];
    SCOPED_TRACE(c.first);
    EXPECT_EQ(GetIndicatorGroupId(g), c.first);
    // A wrong count stops the test here, because the loop and the reads of ids[0] and ids[1] below
    // depend on it.
    ASSERT_EQ(GetIndicatorCatalogCount(g), c.count);
    std::vector<int> ids;
    // A set drops repeats, so two entries sharing a name would leave fewer names than entries.
    std::set<std::string> names;
    for (int i = 0; i < c.count; i++) {
      IndicatorCatalogEntry e;
      ASSERT_TRUE(GetIndicatorCatalogEntry(e, c.first, i));
      ids.push_back(e.nIndicatorId);
      EXPECT_FALSE(e.strName.IsEmpty()) << e.nIndicatorId;
      names.insert(std::string(LPCSTR(e.strName)));
    }
    EXPECT_EQ((std::vector<int>{ids[0], ids[1], ids.back()}), c.someIds);
    EXPECT_EQ(int(names.size()), c.count) << "names tell the entries apart";
    // A read one past the end must fail and leave a fresh entry's id at 0.
    IndicatorCatalogEntry past;
    EXPECT_FALSE(GetIndicatorCatalogEntry(past, c.first, c.count));
    EXPECT_EQ(past.nIndicatorId, 0);
  }
  // Group 0 leaves out 10 and 11 (oscillators) and 22..26, 31..35.
  std::vector<int> trend;
  // Ids 1..48 less the 12 left out make the 36 entries. The left-out ids are not lost: 10 and 11
  // open group 100, and 31 and 32 open group 200.
  for (int i = 0; i < 36; i++) {
    IndicatorCatalogEntry e;
    GetIndicatorCatalogEntry(e, 0, i);
    trend.push_back(e.nIndicatorId);
  }
  for (int id : {10, 11, 22, 26, 31, 35}) EXPECT_EQ(std::count(trend.begin(), trend.end(), id), 0) << id;
  EXPECT_EQ(GetIndicatorCatalogCount(5), 0);
  EXPECT_EQ(GetIndicatorGroupId(-1), -1);
}

TEST(IndicatorCatalogTest, GroupIndexesAndEntriesAsRecords) {
  zephtest::RegionResourceScope region;
  const struct {
    // An unknown group id yields index 5, one past the last group, with a count of 0 and an empty
    // name.
    int group, index, count;
  } groups[] = {{1000, 0, 31}, {2000, 1, 17}, {0, 2, 36}, {100, 3, 14}, {200, 4, 17}, {300, 5, 0}, {-1, 5, 0}};
  for (const auto& g : groups) {
    EXPECT_EQ(GetIndicatorCatalogGroupIndex(g.group), g.index) << g.group;
    const IndicatorCatalogGroup rec = GetIndicatorCatalogGroupName(g.group);
    EXPECT_EQ(rec.nCount, g.count) << g.group;
    EXPECT_EQ(rec.strName.IsEmpty(), g.count == 0) << g.group;
  }
  // Expected names are loaded from the string resources by id, so rewording a name does not break
  // the test but pointing an entry at another id does.
  auto text = [](UINT id) {
    CString s;
    s.LoadString(id);
    return s;
  };
  // Name ids skip the unused ones (44200, 44208).
  const struct {
    int group, index, id;
    UINT name;
  } entries[] = {{2000, 9, 2010, 44207}, {2000, 10, 2011, 44209}, {1000, 24, 1025, 44199},
                 {1000, 25, 1026, 44201}, {1000, -1, 0, 0},       {1000, 31, 0, 0},
                 {300, 0, 0, 0}};
  // The rows with id 0 ask for an index of -1, one past the end and an unknown group; each must
  // give an empty record, help id included.
  for (const auto& c : entries) {
    const IndicatorCatalogEntry e = GetIndicatorCatalogEntry(c.group, c.index);
    EXPECT_EQ(e.nIndicatorId, c.id) << c.group << "/" << c.index;
    EXPECT_EQ(e.strName, c.name ? text(c.name) : CString()) << c.group << "/" << c.index;
    if (!c.id) {
      EXPECT_EQ(e.nHelpId, 0);
    }
  }
}

TEST(IndicatorCatalogTest, OverlayRowsCheckValues) {
  const IndicatorParamRow& ma6 = GetOverlayParamRow(kRowMA1 + 5);
  EXPECT_EQ(ma6.nDefault, 240);
  const struct {
    int value, checked;
  } cases[] = {{0, 240}, {800, 240}, {1, 1}, {720, 720}, {721, 240}};
  for (const auto& c : cases) EXPECT_EQ(ma6.Checked(c.value), c.checked) << c.value;
  const IndicatorParamRow& band2 = GetOverlayParamRow(kRowBand1 + 1);
  // Values are whole numbers with implied decimals: 200 with two decimals reads as 2.00.
  EXPECT_EQ((std::vector<int>{band2.nDefault, band2.nMin, band2.nMax, band2.nDecimals}), (std::vector<int>{200, 1, 1000, 2}));
  EXPECT_EQ(GetOverlayParamRow(kRowSAR1 + 2).nDecimals, 1);
  EXPECT_EQ(GetOverlayParamRow(kRowSAR1).nDecimals, 2);
  // The sub-chart pages edit the sub charts' rows that have parameters only.
  for (int id : {3001, 3009, 37, 38, 1017}) EXPECT_EQ(FindSubChartParamRows(id), nullptr) << id;
  const SubChartParamRows* rows = FindSubChartParamRows(1016);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->nUsed, 3);
  EXPECT_EQ((std::vector<int>{rows->rows[2].nDefault, rows->rows[2].nMin, rows->rows[2].nMax}), (std::vector<int>{42, 2, 90}));
}

}  // namespace
