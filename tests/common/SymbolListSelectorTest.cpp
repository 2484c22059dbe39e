// The toolbar's symbol-list selector over the scenario's lists and groups:
// binding fills nothing, mode 1 offers the user and system lists and the
// groups, a category fills the list combo, mode 0 empties both; without
// symbol lists it does not bind.
#include <gtest/gtest.h>

#include <memory>

#include "InstallImage.h"
#include "RegionResources.h"
#include "SymbolListSelector.h"
#include "ToolbarControls.h"
#include "ZephSymbolListMgr.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

namespace {

// Takes one selector through its full cycle: bind, fill the categories, pick one, read the chosen
// list, empty both combos. The manager reads the scenario through a process-wide universe, set
// before Init and cleared at the end. The inner block ends the combos and selectors before that
// universe goes.
TEST(SymbolListSelectorTest, CategoriesListsAndModes) {
  sim::LoadProblems problems;
  std::shared_ptr<const sim::Universe> universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
  ASSERT_TRUE(universe);
  ZephSymbolSetUniverse(universe);
  zephtest::RegionResourceScope region;
  CZephSymbolListMgr mgr;
  ASSERT_TRUE(mgr.Init());
  {
    CFilterComboBox category, list;
    CSymbolListSelector none;
    EXPECT_EQ(none.Bind(&category, &list), 0) << "no stock manager, no lists";

    CSymbolListSelector selector(&mgr);
    ASSERT_EQ(selector.Bind(&category, &list), 1);
    EXPECT_EQ(category.GetCount(), 0) << "binding fills nothing";
    selector.FillCategories(1);
    // Groups of kinds 1 and 3 both follow the two fixed entries, so the first group sits at index
    // 2.
    const int groups = mgr.GetGroupCount(1, NULL) + mgr.GetGroupCount(3, NULL);
    ASSERT_EQ(category.GetCount(), 2 + groups);
    EXPECT_STREQ(category.GetListText(0), zephtest::LoadText(46001));
    EXPECT_STREQ(category.GetListText(1), zephtest::LoadText(46004));
    EXPECT_EQ(list.GetCount(), 0);

    // Index 1 is the system lists entry, which the manager knows as type 6; its count and first
    // name must match the combo's.
    selector.SelectCategory(1);
    const int systemLists = mgr.GetZephSymbolListCount(6);
    ASSERT_GT(systemLists, 0);
    ASSERT_EQ(list.GetCount(), systemLists);
    ZephSymbolListInfo info{};
    ASSERT_TRUE(mgr.GetZephSymbolListInfo(0, &info, 6));
    EXPECT_STREQ(list.GetListText(0), info.szName);
    CString id;
    EXPECT_FALSE(selector.GetSelectedList(id)) << "nothing chosen yet";
    // Filling a combo selects nothing, so the ID can be read only after this explicit choice.
    list.SetCurSel(0);
    ASSERT_TRUE(selector.GetSelectedList(id));
    EXPECT_STREQ(id, info.szID);
    if (groups > 0) {
      selector.SelectCategory(2);
      EXPECT_GT(list.GetCount(), 0) << "a group lists its parts, or itself";
    }

    // Mode 0 must also clear the lists left by the last SelectCategory.
    selector.FillCategories(0);
    EXPECT_EQ(category.GetCount(), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(selector.GetMode(), 0);
  }
  ZephSymbolSetUniverse(nullptr);
}

}  // namespace
