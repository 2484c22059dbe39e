// Edits of a user list through a board's CStockList: the manager's stored
// list and the entries stay in step, a refused edit changes neither, the
// id set answers Contains, and the edited list is what gets saved.
#include <gtest/gtest.h>

#include <ListID.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "InstallImage.h"
#include "TempDir.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

namespace {

using Ids = std::vector<std::string>;

class StockListEdit : public ::testing::Test {
 protected:
  // The universe is set before the manager is initialised. The fixture starts with three entries
  // that are the same in the stored list and in the board's list.
  void SetUp() override {
    sim::LoadProblems problems;
    auto u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    ZephSymbolSetUniverse(std::move(u));
    ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
    Fill({"A.TW", "B.TW", "C.TW"});
  }
  void TearDown() override { ZephSymbolSetUniverse(nullptr); }

  // Gives both sides the same ids: the manager's list U9 and the entries of m_list. The delete
  // comes first so the id is free again, and its result is ignored because on the first call there
  // is nothing to delete.
  void Fill(const Ids& ids) {
    CStringArray a;
    for (const std::string& s : ids) a.Add(s.c_str());
    m_mgr.DeleteSymbolList("U9");
    ASSERT_TRUE(m_mgr.AddSymbolList("U9", "mine", a));
    m_list.Clear();
    for (const std::string& s : ids) m_list.Add(s.c_str());
    // Type 1 marks a user list. Both this id and the manager are needed before any edit is
    // accepted.
    m_list.SetListID(CListID(1, "U9"));
    m_list.SetSymbolListMgr(&m_mgr);
  }
  // Entries reads the board's list and Stored the manager's, both in order, so comparing them
  // shows whether the two are in step.
  Ids Entries() const {
    Ids v;
    for (int i = 0; i < m_list.GetCount(); i++) v.push_back(m_list.GetSymbolIDText(i));
    return v;
  }
  Ids Stored() const {
    CStringArray a;
    m_mgr.GetSymbolList("U9", a);
    Ids v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back((LPCSTR)a[i]);
    return v;
  }

  zephtest::TempDir m_dir;
  CZephSymbolListMgr m_mgr;
  CStockList m_list;
};

TEST_F(StockListEdit, EditsKeepTheStoredListAndTheEntriesInStep) {
  // The first number in an edit is the position in the stored list, the second the index of the
  // entry; a swap takes a pair of each. Deleting at 5 and 0 is refused for the stored position
  // though entry 0 exists. Position 0 in an empty list is a valid insert, position 1 is not.
  struct Case {
    const char* what;
    Ids start;
    std::function<BOOL(CStockList&)> edit;
    bool ok;
    Ids after;
  } cases[] = {
      {"remove the middle", {"A.TW", "B.TW", "C.TW"}, [](CStockList& l) { return l.DeleteSymbol("U9", 1, 1); },
       true, {"A.TW", "C.TW"}},
      {"insert before", {"A.TW", "B.TW"}, [](CStockList& l) { return l.InsertSymbol("U9", 1, 1, "N.TW", TRUE); },
       true, {"A.TW", "N.TW", "B.TW"}},
      {"insert after the last", {"A.TW", "B.TW"},
       [](CStockList& l) { return l.InsertSymbol("U9", 1, 1, "N.TW", FALSE); }, true, {"A.TW", "B.TW", "N.TW"}},
      {"insert into an empty list", {}, [](CStockList& l) { return l.InsertSymbol("U9", 0, 0, "N.TW", TRUE); },
       true, {"N.TW"}},
      {"replace", {"A.TW", "B.TW"}, [](CStockList& l) { return l.ReplaceSymbol("U9", 0, 0, "N.TW"); }, true,
       {"N.TW", "B.TW"}},
      {"swap", {"A.TW", "B.TW", "C.TW"}, [](CStockList& l) { return l.SwapSymbols("U9", 0, 2, 0, 2); }, true,
       {"C.TW", "B.TW", "A.TW"}},
      // Refused: nothing changes on either side.
      {"remove past the end", {"A.TW"}, [](CStockList& l) { return l.DeleteSymbol("U9", 1, 1); }, false,
       {"A.TW"}},
      {"stored position refused", {"A.TW", "B.TW"}, [](CStockList& l) { return l.DeleteSymbol("U9", 5, 0); },
       false, {"A.TW", "B.TW"}},
      {"swap with itself", {"A.TW", "B.TW"}, [](CStockList& l) { return l.SwapSymbols("U9", 1, 1, 1, 1); }, false,
       {"A.TW", "B.TW"}},
      {"over-long id", {"A.TW"},
       [](CStockList& l) { return l.InsertSymbol("U9", 0, 0, "ABCDEFGHIJKLMNOPQRSTU.TW", TRUE); }, false,
       {"A.TW"}},
      {"unknown list", {"A.TW"}, [](CStockList& l) { return l.ReplaceSymbol("U8", 0, 0, "N.TW"); }, false,
       {"A.TW"}},
      {"position in an empty list", {}, [](CStockList& l) { return l.InsertSymbol("U9", 1, 0, "N.TW", TRUE); },
       false, {}},
  };
  for (Case& c : cases) {
    Fill(c.start);
    // A BOOL may be any nonzero number, so it is reduced to true or false before the comparison.
    EXPECT_EQ(c.edit(m_list) != FALSE, c.ok) << c.what;
    EXPECT_EQ(Entries(), c.after) << c.what;
    // One expected result serves both sides. A refused edit therefore has to leave the stored list
    // and the entries alike.
    EXPECT_EQ(Stored(), c.after) << c.what;
  }
}

TEST_F(StockListEdit, OnlyAUserListWithAManagerIsEdited) {
  // Same id, but type 6 is not a user list, so the edit is refused even though a manager is set.
  m_list.SetListID(CListID(6, "U9"));
  EXPECT_FALSE(m_list.DeleteSymbol("U9", 0, 0));
  m_list.SetListID(CListID(1, "U9"));
  m_list.SetSymbolListMgr(nullptr);
  EXPECT_FALSE(m_list.DeleteSymbol("U9", 0, 0));
  // Without a manager there is nothing to save through, and the answer is 0.
  EXPECT_EQ(m_list.SaveSymbolLists(), 0);
  EXPECT_EQ(Entries(), (Ids{"A.TW", "B.TW", "C.TW"}));
  EXPECT_EQ(Stored(), Entries());
}

TEST_F(StockListEdit, TheSymbolMapFollowsTheEdits) {
  // The same symbol stands at 0 and 2. After the first delete the entries are B.TW and A.TW, so
  // replacing entry 1 removes the last A.TW.
  Fill({"A.TW", "B.TW", "A.TW"});
  EXPECT_TRUE(m_list.Contains("A.TW"));
  EXPECT_FALSE(m_list.Contains("a.tw")) << "case-sensitive";
  ASSERT_TRUE(m_list.DeleteSymbol("U9", 0, 0));
  EXPECT_TRUE(m_list.Contains("A.TW")) << "another entry still holds it";
  ASSERT_TRUE(m_list.ReplaceSymbol("U9", 1, 1, "N.TW"));
  EXPECT_FALSE(m_list.Contains("A.TW"));
  EXPECT_TRUE(m_list.Contains("N.TW"));
  EXPECT_FALSE(m_list.Contains(""));
  m_list.Clear();
  EXPECT_FALSE(m_list.Contains("B.TW"));
}

TEST_F(StockListEdit, ARowsRecordComesFromTheStoredList) {
  Fill({"2330.TW", "N.TW"});
  SymbolInfo info;
  // The list id is given in lower case and still finds U9, while symbol ids in Contains are
  // case-sensitive.
  ASSERT_TRUE(m_mgr.GetZephSymbolInfo("u9", 0, &info, 1));
  EXPECT_STREQ(info.id, "2330.TW");
  EXPECT_STREQ(info.code, "2330");
  EXPECT_NE(info.name[0], '\0');
  EXPECT_NE(info.exchange, 0);
  ASSERT_TRUE(m_mgr.GetZephSymbolInfo("U9", 1, &info, 1)) << "a symbol the market lacks keeps its id";
  EXPECT_STREQ(info.id, "N.TW");
  EXPECT_EQ(info.name[0], '\0');
  // Two symbols are stored, so 2 and -1 are just past either end.
  EXPECT_FALSE(m_mgr.GetZephSymbolInfo("U9", 2, &info, 1));
  EXPECT_FALSE(m_mgr.GetZephSymbolInfo("U9", -1, &info, 1));
  EXPECT_FALSE(m_mgr.GetZephSymbolInfo("U9", 0, &info, 6)) << "another kind of list";
  EXPECT_FALSE(m_mgr.GetZephSymbolInfo("U8", 0, &info, 1));
  EXPECT_FALSE(m_mgr.GetZephSymbolInfo("U9", 0, nullptr, 1));
}

TEST_F(StockListEdit, TheIdListJoinsTheEntries) {
  // A null selection joins all entries. The caller owns the returned text and frees it with
  // delete[].
  char* p = m_list.JoinSymbolIDs(nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "A.TW,B.TW,C.TW");
  delete[] p;
  CUIntArray sel;
  // The result follows the order of the selection, not of the list: 2 then 0 gives C.TW before
  // A.TW.
  sel.Add(2);
  sel.Add(0);
  p = m_list.JoinSymbolIDs(&sel);
  EXPECT_STREQ(p, "C.TW,A.TW");
  delete[] p;
  sel.Add(7);
  // One bad index makes the whole answer null, not a shorter text.
  EXPECT_EQ(m_list.JoinSymbolIDs(&sel), nullptr) << "a chosen index past the entries";
  m_list.Clear();
  // An empty list also answers null and not an empty string, so callers have to check before using
  // it.
  EXPECT_EQ(m_list.JoinSymbolIDs(nullptr), nullptr);
}

TEST_F(StockListEdit, SaveWritesTheEditedList) {
  // FALSE inserts after position 2, the last of three, so the new symbol becomes number 3 of four.
  ASSERT_TRUE(m_list.InsertSymbol("U9", 2, 2, "N.TW", FALSE));
  EXPECT_EQ(m_list.SaveSymbolLists(), 1);
  // A second manager on the same folder reads what was written to disk, not what the first one
  // holds in memory.
  CZephSymbolListMgr again;
  ASSERT_TRUE(again.Init(m_dir.path().c_str()));
  CStringArray a;
  ASSERT_TRUE(again.GetSymbolList("U9", a));
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_STREQ(a[3], "N.TW");
}

}  // namespace
