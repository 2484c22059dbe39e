// The check-item list: its ticks, the copy of ticks between lists, storage in
// the quote cache's per-symbol data and reload from the symbol's file, and
// the defaults from the stock manager.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <dirent.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <StockList.h>
#include <zephStock.h>

#include "../VeltProxy/VeltTestSupport.h"
#include "../support/TempDir.h"
#include "CheckItemList.h"
#include "zwin/Path.h"
#include "RegionLibrary.h"

namespace {

using zephtest::RegionLibrary;

// Fills the list through GetItems, so order, repeated texts and empty texts stay exactly as given.
CCheckItemList Make(int kind, std::vector<std::pair<const char*, bool>> entries) {
  CCheckItemList list(kind);
  for (auto& [text, checked] : entries) {
    CCheckItem item;
    item.strText = text;
    item.bChecked = checked;
    list.GetItems().push_back(item);
  }
  return list;
}

// Turns a list into plain pairs that can be compared and printed. The double negation makes a bool
// of any non-zero tick.
std::vector<std::pair<std::string, bool>> Entries(const CCheckItemList& list) {
  std::vector<std::pair<std::string, bool>> out;
  for (int i = 0; i < list.GetCount(); i++) out.push_back({std::string(list.GetItemText(i)), !!list.IsItemChecked(i)});
  return out;
}

// A folder that does not exist gives an empty result and no failure, which the tests use to show
// that nothing was saved. The order is whatever readdir returns, so tests compare a single name or
// the number of names.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Answers both questions of the interface from the same entries and notes each relation asked for.
// With answer off it returns FALSE and leaves the caller's pointer untouched.
class FakeStockMgr : public ICheckItemListStockMgr {
 public:
  std::vector<std::pair<const char*, int>> entries;
  bool answer = true;
  std::vector<int> relations;
  BOOL GetBenchmarkList(const CStockAttr*, CStockList** pp) override { return Give(pp); }
  BOOL GetRelatedSymbolList(const CStockAttr*, int relation, CStockList** pp) override {
    relations.push_back(relation);
    return Give(pp);
  }

 private:
  BOOL Give(CStockList** pp) {
    if (!answer) return FALSE;
    *pp = new CStockList;  // the list releases it (the leak check would tell)
    for (auto& [id, mark] : entries) (*pp)->Add(id, mark);
    return TRUE;
  }
};

TEST(CheckItemList, ChecksCopiesAndApplyingTicksToAnotherList) {
  CCheckItemList empty(1);
  EXPECT_EQ(empty.GetKind(), 1);
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetCheckedCount(), 0);

  CCheckItemList mine = Make(0, {{"A", true}, {"B", false}, {"C", true}});
  EXPECT_EQ(mine.GetCheckedCount(), 2);
  mine.SetItemChecked(1, 7);  // any true value is stored as one
  EXPECT_EQ(mine.GetItems()[1].bChecked, 1);
  mine.SetItemChecked(1, FALSE);

  // Copies are independent; assignment and swap exchange kind and items.
  CCheckItemList copy = mine;
  copy.SetItemChecked(0, FALSE);
  EXPECT_TRUE(mine.IsItemChecked(0));
  CCheckItemList other(1);
  other = copy;
  EXPECT_EQ(other.GetKind(), 0);
  EXPECT_EQ(Entries(other), Entries(copy));
  CCheckItemList a = Make(1, {{"X", true}});
  // After the swap a holds kind 0 with three items and other holds kind 1 with one, so the kind
  // travels with the items.
  swap(a, other);
  EXPECT_EQ(a.GetKind(), 0);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(other.GetKind(), 1);
  EXPECT_EQ(Entries(other), (std::vector<std::pair<std::string, bool>>{{"X", true}}));

  // Entries also found here take this list's tick; others keep theirs.
  CCheckItemList target = Make(0, {{"C", false}, {"D", true}, {"B", true}, {"A", false}});
  // Entries are matched by text, not by position. A and C are ticked here and B is not, so C and A
  // gain a tick, B loses its own, and D, which is not in this list, keeps what it had.
  EXPECT_TRUE(mine.CopyCheckedTo(&target));
  EXPECT_EQ(Entries(target),
            (std::vector<std::pair<std::string, bool>>{{"C", true}, {"D", true}, {"B", false}, {"A", true}}));
  // The first match decides when a text is here twice.
  CCheckItemList twice = Make(0, {{"A", false}, {"A", true}});
  EXPECT_TRUE(twice.CopyCheckedTo(&target));
  // Entry 3 is A, ticked by the copy before, so finding it cleared proves that the first A was
  // used and not the second.
  EXPECT_FALSE(target.IsItemChecked(3));

  CCheckItemList otherKind = Make(1, {{"A", false}});
  // A is in both lists and ticked in this one, so the unticked A below shows that a different kind
  // stops the copy altogether.
  EXPECT_FALSE(mine.CopyCheckedTo(&otherKind));
  EXPECT_FALSE(otherKind.IsItemChecked(0));
  EXPECT_FALSE(mine.CopyCheckedTo(nullptr));
}

class CheckItemListStoreTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    ASSERT_NE(RegionLibrary(), nullptr);
    oldRes = AfxGetResourceHandle();
    AfxSetResourceHandle(RegionLibrary());
    // The Stock folder is not made here. The first successful save creates it, so a test can also
    // check that it holds nothing.
    CStockKey::fnSetStockFileFolder(zwin::ToWinPath(dir.path() + "/Stock").c_str());
    key = NewKey("2330.TW");
  }
  void TearDown() override {
    // The key is released before zephStockFini and the base fixture take down what it was set up
    // with.
    key.reset();
    // The stock manager is held as a plain pointer to a local object of a test, which no longer
    // exists at this point.
    CCheckItemList::SetStockMgr(nullptr);
    CStockKey::fnSetStockFileFolder(nullptr);
    AfxSetResourceHandle(oldRes);
    zephStockFini();
    MarketFixture::TearDown();
  }
  static std::unique_ptr<CStockKey> NewKey(const char* id) {
    auto k = std::make_unique<CStockKey>();
    EXPECT_TRUE(k->Setup(id));
    return k;
  }
  // What the next showing of the symbol finds: memory forgotten, a new key.
  CCheckItemList Reload(int kind, const char* id = "2330.TW") {
    // Without this reset the list would come from the data held in memory, and the file would not
    // be tested.
    CStockKey::fnResetStockData();
    CCheckItemList list(kind);
    auto k = NewKey(id);
    EXPECT_TRUE(list.LoadFromStockKey(k.get()));
    return list;
  }
  zephtest::TempDir dir;
  HINSTANCE oldRes = NULL;
  std::unique_ptr<CStockKey> key;
};

TEST_F(CheckItemListStoreTest, SavedListsComeBackPerKindAndSymbolFromTheFile) {
  CCheckItemList bench = Make(0, {{"TSE.TW", true}, {"OTC.TW", false}, {"2317.TW", true}});
  CCheckItemList related = Make(1, {{"30001.TW", false}});
  ASSERT_TRUE(bench.SaveToStockKey(key.get()));
  ASSERT_TRUE(related.SaveToStockKey(key.get()));
  // Both kinds were saved but there is one file, named after the symbol, so a save of one kind
  // must carry the other along.
  EXPECT_EQ(FilesIn(dir.path() + "/Stock"), std::vector<std::string>{"2330.TW.dat"});

  EXPECT_EQ(Entries(Reload(0)), Entries(bench));
  EXPECT_EQ(Entries(Reload(1)), Entries(related));
  EXPECT_EQ(Reload(0, "2317.TW").GetCount(), 0) << "another symbol has its own data";

  // A new save replaces the old entries; an empty list stores no entries.
  ASSERT_TRUE(Make(0, {{"OTC.TW", true}}).SaveToStockKey(key.get()));
  EXPECT_EQ(Entries(Reload(0)), (std::vector<std::pair<std::string, bool>>{{"OTC.TW", true}}));
  ASSERT_TRUE(CCheckItemList(0).SaveToStockKey(key.get()));
  EXPECT_EQ(Reload(0).GetCount(), 0);
  EXPECT_EQ(Entries(Reload(1)), Entries(related)) << "the other kind is left alone";

  // Loading empties what the list held.
  CCheckItemList held = Make(1, {{"junk", true}});
  // A symbol without stored data still loads with success. That is an empty list, not an error, so
  // the old entry has to go.
  ASSERT_TRUE(held.LoadFromStockKey(NewKey("2317.TW").get()));
  EXPECT_EQ(held.GetCount(), 0);
}

TEST_F(CheckItemListStoreTest, AnotherKindOrNoKeyDoesNothing) {
  // Kinds 0 and 1 are the ones in use elsewhere here. The key is a good one, so each refusal comes
  // from the kind, and the item held must survive all three calls.
  CCheckItemList odd = Make(5, {{"TSE.TW", true}});
  EXPECT_FALSE(odd.SaveToStockKey(key.get()));
  EXPECT_FALSE(odd.LoadFromStockKey(key.get()));
  EXPECT_FALSE(odd.FillFromStockMgr(key.get()));
  EXPECT_EQ(odd.GetCount(), 1);
  CCheckItemList list = Make(0, {{"TSE.TW", true}});
  EXPECT_FALSE(list.SaveToStockKey(nullptr));
  EXPECT_FALSE(list.LoadFromStockKey(nullptr));
  EXPECT_FALSE(list.FillFromStockMgr(nullptr));
  EXPECT_EQ(list.GetCount(), 1);
  // The refused saves must stop before they write, so no file may have appeared.
  EXPECT_TRUE(FilesIn(dir.path() + "/Stock").empty());

  CStockKey unset;  // a key not set up for a symbol keeps nothing
  EXPECT_FALSE(list.SaveToStockKey(&unset));
}

TEST_F(CheckItemListStoreTest, TextsWithSpacesAndBig5SurviveAndADamagedFileIsSetAside) {
  // Spaces, an equals sign, a percent sign, a tab, Chinese text and an empty text could all be
  // confused with the structure of a text file, so each must come back unchanged.
  CCheckItemList list = Make(0, {{"台積 電=%", true}, {"", false}, {"a\tb", true}});
  ASSERT_TRUE(list.SaveToStockKey(key.get()));
  EXPECT_EQ(Entries(Reload(0)), Entries(list));

  const std::string file = dir.path() + "/Stock/2330.TW.dat";
  std::string good = ReadAll(file);
  std::set<std::string> seen;
  // The cases are a file cut in half, one with no structure at all, and one whose entries are
  // intact but whose END line carries another number.
  for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("garbage\n"),
                                 good.substr(0, good.rfind("END")) + "END 99\n"}) {
    SCOPED_TRACE(bad);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << bad; }
    // A damaged file also counts as a load that succeeds with no items, as Reload itself expects
    // success.
    EXPECT_EQ(Reload(0).GetCount(), 0);
    // Each damaged file is kept as it was under a name of its own.
    std::string aside;
    // Names from earlier rounds are in seen, so the one left over is the file set aside in this
    // round.
    for (const std::string& name : FilesIn(dir.path() + "/Stock"))
      if (!seen.count(name)) aside = name;
    ASSERT_EQ(aside.rfind("2330.TW.dat.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(ReadAll(dir.path() + "/Stock/" + aside), bad);
    seen.insert(aside);
  }
  // Three names for three rounds means that 2330.TW.dat itself is gone: damaged files are moved
  // away, not copied.
  EXPECT_EQ(FilesIn(dir.path() + "/Stock").size(), 3u);
  // The next save writes a fresh file.
  ASSERT_TRUE(list.SaveToStockKey(key.get()));
  EXPECT_EQ(Entries(Reload(0)), Entries(list));
}

TEST_F(CheckItemListStoreTest, ASaveThatCannotBeWrittenFails) {
  const std::string blocked = dir.path() + "/blocked";
  { std::ofstream(blocked) << "a file where the folder should be"; }
  // A regular file stands where a parent folder is needed, so the Stock folder can't be created
  // whatever rights the test runs with.
  CStockKey::fnSetStockFileFolder(zwin::ToWinPath(blocked + "/Stock").c_str());
  EXPECT_FALSE(Make(0, {{"TSE.TW", true}}).SaveToStockKey(key.get()));
}

TEST_F(CheckItemListStoreTest, DefaultsComeFromTheStockManagersList) {
  CCheckItemList bench(0);
  EXPECT_FALSE(bench.FillFromStockMgr(key.get())) << "no stock manager";
  FakeStockMgr mgr;
  CCheckItemList::SetStockMgr(&mgr);
  // The marks 1, 0 and 2 differ on purpose. For kind 0 only a mark of 1 gives a tick, so 2317.TW
  // with 2 stays clear.
  mgr.entries = {{"TSE.TW", 1}, {"OTC.TW", 0}, {"2317.TW", 2}};
  ASSERT_TRUE(bench.FillFromStockMgr(key.get()));
  EXPECT_EQ(Entries(bench), (std::vector<std::pair<std::string, bool>>{
                                {"TSE.TW", true}, {"OTC.TW", false}, {"2317.TW", false}}));
  CCheckItemList related(1);
  ASSERT_TRUE(related.FillFromStockMgr(key.get()));
  // For kind 1 the marks don't count: even OTC.TW with mark 0 is ticked.
  EXPECT_EQ(related.GetCheckedCount(), 3) << "related symbols are all ticked";
  // The single 7 shows that kind 1 asks once with that relation and that filling kind 0 did not
  // ask for related symbols.
  EXPECT_EQ(mgr.relations, std::vector<int>{7});

  mgr.answer = false;
  EXPECT_FALSE(related.FillFromStockMgr(key.get()));
  EXPECT_EQ(related.GetCount(), 3) << "no list: the items stay as they were";
}

}  // namespace
