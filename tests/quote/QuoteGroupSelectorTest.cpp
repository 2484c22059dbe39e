// The group selector over the scenario's lists and groups: which chosen
// groups it offers (a kind without lists and an unknown group left out),
// which entry it selects for the current list, re-pointing a list that
// matches no group, and the locks.
#include <ListID.h>
#include <ZephSymbolListMgr.h>

#include <string>
#include <vector>

#include "../workspace/FakeStockMgr.h"
#include "QuoteBoardFixture.h"
#include "ScenarioUniverse.h"
#include "zephSymbolSim.h"

namespace {

using quotetest::BoardFixture;
using quotetest::Ids;
using quotetest::MakeList;

// Points the board's stock manager hook at m_stock, so the selector reads its groups and user
// lists from the test's own manager. SetUp picks one real group of the scenario, which the tests
// use by code and by name.
class GroupSelectorTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    ZephSymbolSetUniverse(zephtest::InstallUniverse());
    ASSERT_TRUE(m_stock.lists.Init());
    // The whole hook struct is saved before one entry is replaced. The lambda captures this, so it
    // must not stay installed once the test object is gone.
    m_savedMode2 = GetModeDataHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    const CZephGroupHandle top;
    GroupInfo info{};
    // A default handle stands for the top level here. These are fatal checks because the code and
    // name of group 0 feed the tests; with no group SetUp returns before the board is made.
    ASSERT_GT(m_stock.lists.GetGroupCount(1, top), 0) << "the scenario has groups of category 1";
    ASSERT_TRUE(m_stock.lists.GetGroupInfo(1, top, 0, &info));
    m_group = info.code;
    m_groupName = info.name;
    Board(1, 1, MakeList(Ids(3)));
  }
  void TearDown() override {
    // Hooks go back first, while m_stock still exists, because the installed lambda hands out its
    // address.
    GetModeDataHooks() = m_savedMode2;
    BoardFixture::TearDown();
    ZephSymbolSetUniverse(nullptr);
  }
  // The chosen groups (kind, id) and the current list.
  void Choose(const std::vector<std::pair<int, CString>>& groups, const CListID& current) {
    // The three arrays run in parallel: entry i of kinds and ids describes one group, and selected
    // holds i, so each given group counts as chosen. {{2, g}, {1, ""}} gives kinds 2, 1, ids g, ""
    // and selected 0, 1.
    CStringArray ids;
    CUIntArray kinds, selected;
    for (size_t i = 0; i < groups.size(); i++) {
      kinds.Add(static_cast<UINT>(groups[i].first));
      ids.Add(groups[i].second);
      selected.Add(static_cast<UINT>(i));
    }
    m_board.data.SetGroupIDArray(ids);
    m_board.data.SetGroupTypeArray(kinds);
    m_board.data.SetSelectedGroupArray(selected);
    m_board.data.SetSymbolList(current);
    // The settings have to be complete before these two calls, which bring the names and the combo
    // box up to date with them.
    m_board.ReadGroupNames();
    m_board.FillSelectors();
  }
  std::vector<std::string> Entries() {
    // Entries come back in combo box order, so a comparison checks the order as well as the
    // content.
    std::vector<std::string> v;
    for (int i = 0; i < m_board.m_cboGroup.GetCount(); i++) {
      CString t;
      m_board.m_cboGroup.GetLBText(i, t);
      v.push_back((LPCSTR)t);
    }
    return v;
  }
  static std::string Text(UINT n) {
    CString t;
    t.LoadString(n);
    return (LPCSTR)t;
  }

  pagetest::CFakeStockMgr m_stock;
  ModeDataHooks m_savedMode2;
  CString m_group, m_groupName;
};

TEST_F(GroupSelectorTest, OffersTheChosenGroupsAndSelectsTheCurrentListsOne) {
  // No user lists yet: kind 1 is left out; the current list is in the group.
  Choose({{1, ""}, {2, m_group}, {2, "NOSUCH"}}, CListID(2, m_group + ",x"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{(LPCSTR)m_groupName}));
  EXPECT_EQ(m_board.m_cboGroup.GetCurSel(), 0);
  EXPECT_TRUE(m_board.m_bEmptyGroup);

  CStringArray none;
  // The new list holds no symbols, yet its existence is enough for kind 1 to be offered.
  ASSERT_TRUE(m_stock.lists.AddSymbolList("U1", "mine", none));
  Choose({{2, m_group}, {1, ""}}, CListID(1, "U1"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{(LPCSTR)m_groupName, Text(46001)}));
  // Kind 1 was chosen second, so the current list U1 selects index 1, not 0.
  EXPECT_EQ(m_board.m_cboGroup.GetCurSel(), 1);
  EXPECT_FALSE(m_board.m_bEmptyGroup);
  EXPECT_TRUE(m_board.m_cboGroup.IsWindowEnabled());
}

TEST_F(GroupSelectorTest, AListOfNoChosenGroupIsRepointedToTheFirstGroupsFirstList) {
  // U7 is of kind 1 and only a group of kind 2 is chosen, so no entry can match it.
  Choose({{2, m_group}}, CListID(1, "U7"));
  EXPECT_EQ(m_board.m_cboGroup.GetCurSel(), 0);
  const CListID* pList = m_board.GetModeDataList(&m_board.data, 0);
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetType(), 2);
  EXPECT_EQ(std::string((LPCSTR)pList->GetID()), std::string((LPCSTR)m_board.FirstListOfGroup(2, m_group)));
  // Find returns 0 only when the id starts with the group's code and a comma.
  EXPECT_EQ(pList->GetID().Find(m_group + ","), 0);
}

TEST_F(GroupSelectorTest, AListNamedByItsSubGroupAloneKeepsItsGroup) {
  CZephGroupHandle h;
  GroupInfo sub{};
  ASSERT_TRUE(m_stock.lists.GetGroupHandle(1, m_group, h, 0));
  // Index 1, the second sub-group, is used below, so there must be at least two. A re-pointed list
  // would take the first one and so show up as a different id.
  ASSERT_GT(m_stock.lists.GetGroupCount(1, h), 1);
  ASSERT_TRUE(m_stock.lists.GetGroupInfo(1, h, 1, &sub));
  Choose({{1, ""}, {2, m_group}}, CListID(2, sub.code));
  EXPECT_EQ(m_board.m_cboGroup.GetCount(), 1);
  const CListID* pList = m_board.GetModeDataList(&m_board.data, 0);
  EXPECT_EQ(std::string((LPCSTR)pList->GetID()), std::string(sub.code)) << "not re-pointed";
}

TEST_F(GroupSelectorTest, NothingChosenOffersNothingAndALockDisables) {
  Choose({}, CListID(2, m_group + ",x"));
  EXPECT_EQ(m_board.m_cboGroup.GetCount(), 0);
  // The lock is set before Choose, so that the refill inside it sees the lock.
  m_board.data.SetLockGroup(TRUE);
  Choose({{2, m_group}}, CListID(2, m_group + ",x"));
  EXPECT_FALSE(m_board.m_cboGroup.IsWindowEnabled());
}

}  // namespace
