// The toolbar's symbol-list chooser over a small universe of groups: the
// category rows each pane kind offers, with and without system lists; the
// list box a category row fills; the choice as a list id and back; the
// refresh that keeps the choice across a reload.
#include <gtest/gtest.h>

#include <memory>

#include "InstallImage.h"
#include "ListID.h"
#include "RegionResources.h"
#include "SymbolListChooser.h"
#include "ToolbarControls.h"
#include "ZephSymbolListMgr.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

namespace {

sim::SymbolGroup Group(int nCategory, const char* id, const char* name, const char* parent) {
  sim::SymbolGroup g;
  g.category = nCategory;
  g.id = id;
  g.name = name;
  g.parent = parent;
  return g;
}

// Category 1: two group trees and a childless top group; category 3: one
// tree; with bSystem a plain category-1 group, which the library offers as a
// system list.
std::shared_ptr<const sim::Universe> MakeUniverse(bool bSystem) {
  auto u = std::make_shared<sim::Universe>();
  u->AddGroup(Group(1, "G01", "Listed", ""));
  u->AddGroup(Group(1, "G0101", "Semis", "G01"));
  u->AddGroup(Group(1, "G0102", "Cement", "G01"));
  u->AddGroup(Group(1, "G04", "OTC", ""));
  u->AddGroup(Group(1, "G0401", "Biotech", "G04"));
  u->AddGroup(Group(3, "R1", "Ranks", ""));
  u->AddGroup(Group(3, "R101", "Volume", "R1"));
  if (bSystem) u->AddGroup(Group(1, "S1", "Weights", ""));
  return u;
}

class SymbolListChooserTest : public ::testing::Test {
 protected:
  void Start(bool bSystem) {
    ZephSymbolSetUniverse(MakeUniverse(bSystem));
    mgr = std::make_unique<CZephSymbolListMgr>();
    ASSERT_TRUE(mgr->Init());
    CStringArray ids;
    ids.Add("2330.TW");
    ASSERT_TRUE(mgr->AddSymbolList("U1", "Mine", ids));
    ASSERT_TRUE(mgr->AddSymbolList("U2", "Yours", ids));
    chooser = std::make_unique<CSymbolListChooser>(mgr.get());
    ASSERT_EQ(chooser->Attach(&category, &list), 1);
  }
  void TearDown() override {
    chooser.reset();
    ZephSymbolSetUniverse(nullptr);
  }
  std::vector<CString> Rows(CXTPControlComboBox& box) {
    std::vector<CString> rows;
    for (int i = 0; i < box.GetCount(); i++) rows.push_back(box.GetListText(i));
    return rows;
  }
  CString Choice() {
    CListID id;
    chooser->GetChoice(&id);
    return id.ToString();
  }

  zephtest::RegionResourceScope region;
  std::unique_ptr<CZephSymbolListMgr> mgr;
  CFilterComboBox category, list;
  std::unique_ptr<CSymbolListChooser> chooser;
};

TEST_F(SymbolListChooserTest, EachPaneKindOffersItsCategoryRows) {
  Start(true);
  const CString user = zephtest::LoadText(46001), system = zephtest::LoadText(46004);
  EXPECT_EQ(category.GetCount(), 0) << "attached with mode 0";
  const std::vector<CString> lists{user, system, "Listed", "OTC"};
  std::vector<CString> board = lists;
  board.push_back("Ranks");
  struct Case {
    int mode;
    std::vector<CString> rows;
  } cases[] = {{1, lists}, {5, lists}, {16, lists}, {4, board}, {2, {}}, {0, {}}, {99, {}}};
  for (const Case& c : cases) {
    chooser->FillCategories(c.mode);
    EXPECT_EQ(Rows(category), c.rows) << "mode " << c.mode;
    EXPECT_EQ(chooser->GetMode(), c.mode);
  }
  // Outside the table nothing is chosen: a user list with no id.
  EXPECT_EQ(chooser->ShowListID(2, nullptr), 0);
  EXPECT_STREQ(Choice(), "1,");
}

TEST_F(SymbolListChooserTest, CategoryRowsFillTheListBoxOnce) {
  Start(true);
  chooser->FillCategories(4);
  ASSERT_EQ(chooser->SelectCategoryRow(0), 1);
  EXPECT_EQ(Rows(list), (std::vector<CString>{"Mine", "Yours"}));
  EXPECT_EQ(list.GetCurSel(), 0) << "the first row chosen";
  EXPECT_STREQ(Choice(), "1,U1");
  ASSERT_EQ(chooser->SelectListRow(1), 1);
  EXPECT_EQ(chooser->SelectListRow(2), 0) << "no such row";
  // The same row again keeps the list box and its choice.
  category.SetCurSel(0);
  chooser->OnCategoryChanged(&category);
  EXPECT_EQ(list.GetCurSel(), 1);
  CFilterComboBox other;
  chooser->SelectCategoryRow(1);
  EXPECT_EQ(Rows(list), std::vector<CString>{"Weights"});
  EXPECT_STREQ(Choice(), "6,S1");
  category.SetCurSel(2);
  chooser->OnCategoryChanged(&other);
  EXPECT_STREQ(Choice(), "6,S1") << "another bar's box changes nothing here";
  chooser->OnCategoryChanged(&category);
  EXPECT_EQ(Rows(list), (std::vector<CString>{"Semis", "Cement"}));
  EXPECT_STREQ(Choice(), "2,G01,G0101");
  chooser->SelectCategoryRow(4);
  EXPECT_STREQ(Choice(), "3,R1,R101");
  EXPECT_EQ(chooser->SelectCategoryRow(5), 0);
}

TEST_F(SymbolListChooserTest, ShownIdsComeBackAsTheChoice) {
  for (bool bSystem : {true, false}) {
    SCOPED_TRACE(bSystem ? "with system lists" : "without system lists");
    Start(bSystem);
    const int firstGroup = bSystem ? 2 : 1;
    struct Case {
      CListID id;
      int categoryRow, listRow;
      const char* choice;
    } cases[] = {
        {CListID(1, "u2"), 0, 1, "1,U2"},  // ids match ignoring case
        {CListID(4, "U1"), 0, 0, "1,U1"},
        {CListID(0, ""), 0, 0, "1,U1"},  // the default list, the first user list
        {CListID(2, "g01,g0102"), firstGroup, 1, "2,G01,G0102"},
        {CListID(2, "G04,G0401"), firstGroup + 1, 0, "2,G04,G0401"},
        {CListID(3, "R1,R101"), firstGroup + 2, 0, "3,R1,R101"},
        {CListID(2, "G0401"), firstGroup + 1, 0, "2,G04,G0401"},  // a saved page's bare key
        {CListID(2, "G01,G0199"), firstGroup, -1, "1,"},  // no such sub-group
        {CListID(2, "G0199"), -1, -1, "1,"},
        {CListID(2, "G09,G0901"), -1, -1, "1,"},          // the top group is gone
        {CListID(3, "G01,G0101"), -1, -1, "1,"},          // not a category-3 group
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id.ToString().GetString());
      EXPECT_EQ(chooser->ShowListID(4, &c.id), 0);
      EXPECT_EQ(category.GetCurSel(), c.categoryRow);
      EXPECT_EQ(list.GetCurSel(), c.listRow);
      EXPECT_STREQ(Choice(), c.choice);
    }
    if (bSystem) {
      const CListID system(6, "S1");
      chooser->ShowListID(1, &system);
      EXPECT_STREQ(Choice(), "6,S1");
    }
    const CListID comma(5, "2330.TW,2317.TW");
    EXPECT_NE(chooser->ShowListID(4, &comma), 0) << "a comma list is not shown";
    TearDown();
  }
}

// A list no row holds (a ranking shown on a chart, where special groups are
// not offered) leaves both boxes empty: no other list's name stays shown.
TEST_F(SymbolListChooserTest, AListNoRowHoldsEmptiesBothBoxes) {
  Start(true);
  const CListID cement(2, "G01,G0102"), ranks(3, "R1,R101");
  chooser->ShowListID(4, &cement);
  EXPECT_STREQ(category.GetEditText(), "Listed");
  EXPECT_STREQ(list.GetEditText(), "Cement");
  chooser->ShowListID(1, &ranks);
  EXPECT_STREQ(category.GetEditText(), "");
  EXPECT_STREQ(list.GetEditText(), "");
  chooser->ShowListID(4, &ranks);
  EXPECT_STREQ(category.GetEditText(), "Ranks");
  EXPECT_STREQ(list.GetEditText(), "Volume");
}

TEST_F(SymbolListChooserTest, AReloadKeepsTheChoice) {
  Start(true);
  const CListID semis(2, "G01,G0102");
  chooser->ShowListID(4, &semis);
  ASSERT_EQ(chooser->LoadTopGroups(1, TRUE), 1);
  EXPECT_EQ(chooser->GetMode(), 4);
  EXPECT_EQ(Rows(category).size(), 5u);
  EXPECT_STREQ(Choice(), "2,G01,G0102");
  EXPECT_EQ(chooser->LoadTopGroups(2, TRUE), 0) << "only categories 1 and 3";

  // A new user list shows at once where the user lists are shown.
  const CListID yours(1, "U2");
  chooser->ShowListID(4, &yours);
  CStringArray ids;
  ids.Add("2317.TW");
  ASSERT_TRUE(mgr->AddSymbolList("A0", "Added", ids));
  ASSERT_EQ(chooser->LoadUserLists(TRUE), 1);
  EXPECT_EQ(Rows(list).size(), 3u);
  EXPECT_STREQ(Choice(), "1,U2");
}

}  // namespace
