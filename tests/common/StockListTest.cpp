// The symbol list against the scenario's symbol-list library and market:
// building by list id (with title rows and the fallback to a group), the
// ids it formats, notification matching, the up-to-date check, the id set
// under concurrent reads, its quote services and the locked holder.
#include <gtest/gtest.h>

#include <ListID.h>
#include <VeltProxy.h>
#include <ZephSymbolListMgr.h>
#include <zephStock.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "IStockMgr.h"
#include "InstallImage.h"
#include "LockedStockList.h"
#include "ModeData.h"
#include "StockList.h"
#include "SymbolLists.h"
#include "TempDir.h"
#include "VeltSim.h"
#include "sim/Market.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

namespace {

using Ids = std::vector<std::string>;

// The owner's services the lists call: the fallback group and the symbol
// table's exchange look-up (item 112).
class FakeOwner : public IStockMgr {
 public:
  CNewsHeadlineList* CreateHeadlineList() override { return nullptr; }
  CNewsProviderSet* CreateNewsProviderSet() override { return nullptr; }
  int GetMatchReportMode() override { return 0; }
  int AddNotifyWnd(HWND) override { return 0; }
  int RemoveNotifyWnd(HWND) override { return 0; }
  BOOL LookUpSymbolValue(int, LPCSTR, LPCSTR, long&) override { return FALSE; }
  BOOL LookUpSymbolString(int, LPCSTR, LPCSTR, CString&) override { return FALSE; }
  BOOL LookUpNameGetSymbolID(LPCSTR, CString&) override { return FALSE; }
  BOOL IsAuthorizedSymbol(LPCSTR, int&) override { return FALSE; }
  // The new key passes to the caller when Setup accepts the id. When it refuses, the unique
  // pointer frees the key and *ppKey is left unchanged.
  BOOL CreateStockKey(LPCSTR lpszID, CStockKey** ppKey, int) override {
    auto key = std::make_unique<CStockKey>();
    if (!lpszID || !*lpszID || !key->Setup(lpszID)) return FALSE;
    *ppKey = key.release();
    return TRUE;
  }
  CString HandleDefaultExchangeSymbol(LPCSTR lpszText) override { return lpszText; }
  CZephSymbolListMgr* GetSymbolListMgr() override { return nullptr; }
  CSymbolTableMgr* GetSymbolTableMgr() override { return nullptr; }
  CZephTitleMgr* GetTitleMgr() override { return nullptr; }
  BOOL ResolveSymbolList(CZephSymbolListMgr*, CListID*, int) override { return FALSE; }
  BOOL AddSymbolList(CListID*) override { return FALSE; }
  BOOL CreateSymbolList(CListID*, CStockList**, int) override { return FALSE; }
  BOOL IsTitleID(LPCSTR) override { return FALSE; }
  BOOL GetDefaultTitleID(CString&) override { return FALSE; }
  BOOL GetDefaultListID(CZephSymbolListMgr*, CListID*, int) override { return FALSE; }
  // Counts each request, refused ones too. When a group is available it rewrites the caller's id
  // to type 2 with a group and sub-group, which is how a list learns what to fall back to.
  BOOL GetFirstGroupListID(CZephSymbolListMgr*, CListID* pID, int nFlag) override {
    fallbacks++;
    if (!group) return FALSE;
    pID->SetData(2, "G03,G03240", nFlag);
    return TRUE;
  }
  // Knows a single answer: in table 112, Z1.TW belongs to exchange 1. Anything else sets the
  // result to 0 and returns FALSE.
  BOOL LookUpSymbolInt(int nTable, LPCSTR lpszID, LPCSTR, int& nOut) override {
    nOut = nTable == 112 && lpszID && std::strcmp(lpszID, "Z1.TW") == 0 ? 1 : 0;
    return nOut > 0;
  }
  BOOL CreateTitleByID(LPCSTR, CTitleHandle**) override { return FALSE; }
  BOOL CreateTitleByIndex(int, CTitleHandle**) override { return FALSE; }
  BOOL GetFirstSymbolOfList(CString&, CListID*) override { return FALSE; }
  void ClearNewsRequests() override {}
  void ClearNewsRequestsOf(LPCSTR) override {}

  // Set to false to play an owner that has no group to offer.
  bool group = true;
  int fallbacks = 0;
};

// The record starts as all zeros, so a short id is terminated. An id that fills the whole field is
// copied without a terminator, which the formatting test uses. The name is not cut, so it must
// fit.
SymbolInfo Info(const char* id, int exchange = 1, const char* name = "") {
  SymbolInfo s{};
  s.exchange = static_cast<int16_t>(exchange);
  std::memcpy(s.id, id, std::min<size_t>(std::strlen(id), sizeof s.id));
  std::memcpy(s.name, name, std::strlen(name));
  return s;
}

Ids Entries(const CStockList& l) {
  Ids v;
  // A null id text becomes an empty string here, since building a std::string from null is
  // undefined.
  for (int i = 0; i < l.GetCount(); i++) v.push_back(l.GetSymbolIDText(i) ? l.GetSymbolIDText(i) : "");
  return v;
}

class StockListTest : public ::testing::Test {
 public:
  void SetUp() override {
    sim::LoadProblems problems;
    auto u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    std::shared_ptr<const sim::Universe> shared(std::move(u));
    // The hook gives code that has no owner passed to it the fake one. It captures the fixture, so
    // TearDown has to clear it.
    GetModeDataHooks().fnStockMgr = [this] { return static_cast<IStockMgr*>(&m_owner); };
    // The symbol service and the market share one universe, so ids and quotes agree.
    ZephSymbolSetUniverse(shared);
    VeltAttachMarket(std::make_shared<sim::Market>(shared));
    ASSERT_TRUE(m_mgr.Init(m_dir.path().c_str()));
  }
  void TearDown() override {
    // The hook goes first, then the stock library is shut down while the market is still attached,
    // and the market and universe follow.
    GetModeDataHooks().fnStockMgr = nullptr;
    zephStockFini();
    VeltAttachMarket(nullptr);
    ZephSymbolSetUniverse(nullptr);
  }
  // Deletes any list of that id before adding, so the same call can create a list or replace it
  // with changed titles, symbols or name.
  void AddList(const char* id, const Ids& ids, const char* name = "mine") {
    CStringArray a;
    for (const std::string& s : ids) a.Add(s.c_str());
    m_mgr.DeleteSymbolList(id);
    ASSERT_TRUE(m_mgr.AddSymbolList(id, name, a));
  }
  // Setup may rewrite the id it is pointed to, so the id is copied to a member where the test can
  // read it afterwards. The retry flag starts at -1, so a 0 or 1 seen later must have been written
  // by Setup.
  int Setup(CStockList& l, CListID id, int strict = 0) {
    m_retry = -1;
    m_id = id;
    return l.Setup(&m_owner, &m_mgr, &m_id, &m_retry, strict);
  }

  zephtest::TempDir m_dir;
  CZephSymbolListMgr m_mgr;
  FakeOwner m_owner;
  CListID m_id;
  int m_retry = -1;
};

TEST_F(StockListTest, IdsAreFormattedFromTheStoredRecord) {
  // Stripping cuts the id at its point: 1101.TW gives 1101 with length 4, and .TW gives an empty
  // text. An id without a point stays whole.
  struct Case {
    const char* stored;
    int strip;
    int length;
    const char* text;
  } cases[] = {
      {"1101.TW", 0, 7, "1101.TW"},
      {"1101.TW", 1, 4, "1101"},
      {".TW", 1, 0, ""},
      {"NOPOINT", 1, 7, "NOPOINT"},
      {"ABCDEFGHIJKLMNOP.TW", 0, 19, "ABCDEFGHIJKLMNOP.TW"},  // 19 characters: whole
      {"ABCDEFGHIJKLMNOPQ.TW", 0, 0, ""},                     // 20: refused
      {"", 0, 0, ""},
  };
  for (const Case& c : cases) {
    CStockList l;
    const SymbolInfo rec = Info(c.stored);
    ASSERT_TRUE(l.LoadFromRecords(&rec, 1));
    char buf[32];
    // Junk in the buffer shows that a refused or empty id still writes an empty text and doesn't
    // leave old characters behind.
    std::strcpy(buf, "junk");
    EXPECT_EQ(l.GetSymbolIDBuf(0, buf, c.strip), c.length) << c.stored;
    EXPECT_STREQ(buf, c.text) << c.stored;
  }
  CStockList l;
  char buf[32] = "junk";
  EXPECT_EQ(l.GetSymbolIDBuf(0, buf, 0), 0) << "an empty list";
  EXPECT_STREQ(buf, "");
}

TEST_F(StockListTest, SetupBuildsEachKindOfListOrFallsBackToAGroup) {
  // The name that ends in a colon is a title and not a symbol. It gets no entry but a title row,
  // made of the index of the entry below it and the text without the colon, here 0.
  AddList("U1", {"上市:", "2330.TW", "2317.TW"});
  CStockList user;
  ASSERT_EQ(Setup(user, CListID(1, "U1")), 1);
  // 0 means that the list was built from the requested id. 1 means that the id was rewritten and
  // the caller has to set up a new list with it.
  EXPECT_EQ(m_retry, 0);
  EXPECT_EQ(Entries(user), (Ids{"2330.TW", "2317.TW"}));
  ASSERT_EQ(user.GetTitleRows().size(), 1u);
  EXPECT_EQ(user.GetTitleRows()[0], (std::pair<int, CString>(0, "上市")));
  EXPECT_EQ(user.GetName(), CString("mine"));
  EXPECT_TRUE(user.Contains("2330.TW"));
  EXPECT_FALSE(user.Contains("上市:")) << "a title row is never an entry";

  CStockList def;
  // Type 0 asks for the default list. It resolves to the user list U1, while GetSymbolListID still
  // gives the type that was asked for.
  ASSERT_EQ(Setup(def, CListID(0, "")), 1);
  EXPECT_EQ(def.GetListID().GetType(), 1);
  EXPECT_EQ(def.GetListID().GetID(), CString("U1"));
  EXPECT_EQ(def.GetSymbolListID().GetType(), 0);

  CStockList text;
  // Type 5 carries the symbols themselves, joined by commas, and keeps their order.
  ASSERT_EQ(Setup(text, CListID(5, "2454.TW,2330.TW")), 1);
  EXPECT_EQ(Entries(text), (Ids{"2454.TW", "2330.TW"}));
  EXPECT_EQ(text.GetStockKey(0), nullptr) << "no keys until quotes are asked for";

  CStockList all;
  ASSERT_EQ(Setup(all, CListID(4, "")), 1);
  EXPECT_GT(all.GetCount(), 100);
  EXPECT_EQ(all.IsUpToDate(), 1);

  // A system list that is not there: empty and set up, or with the strict flag the fallback.
  CStockList sys;
  EXPECT_EQ(Setup(sys, CListID(6, "NOSUCH")), 1);
  EXPECT_EQ(m_retry, 0);
  EXPECT_EQ(sys.GetCount(), 0);
  // The same missing list with the strict flag: it no longer counts as an empty list but goes to
  // the fallback.
  EXPECT_EQ(Setup(sys, CListID(6, "NOSUCH"), 1), 1);
  EXPECT_EQ(m_retry, 1);
  EXPECT_EQ(m_id.GetType(), 2) << "the caller makes a group list of the rewritten id";

  // Unknown lists and types, with and without a group to fall back to.
  for (CListID bad : {CListID(1, "U9"), CListID(2, "G03"), CListID(7, "x"), CListID(-1, "")}) {
    CStockList l;
    // Also covers a group id given to a plain CStockList. It can't build one, so it asks for a
    // retry, and the caller then uses CGroupList.
    EXPECT_EQ(Setup(l, bad), 1) << bad.GetType();
    EXPECT_EQ(m_retry, 1) << bad.GetType();
    EXPECT_EQ(l.GetCount(), 0);
  }
  m_owner.group = false;
  CStockList l;
  // With no group to offer, Setup fails outright and the retry flag is 0, so a caller doesn't try
  // again.
  EXPECT_EQ(Setup(l, CListID(1, "U9")), 0);
  EXPECT_EQ(m_retry, 0);
}

TEST_F(StockListTest, NoDefaultListFallsBackToAGroupList) {
  CStockList l;
  // No user list has been added in this test, so there is no default to resolve.
  EXPECT_EQ(Setup(l, CListID(0, "")), 1);
  EXPECT_EQ(m_retry, 1);
  CGroupList group;
  // m_id now holds the group id written by the fallback, and a group list set up with it succeeds
  // without another retry.
  ASSERT_EQ(Setup(group, m_id), 1);
  EXPECT_EQ(m_retry, 0);
  EXPECT_GT(group.GetCount(), 0);
  EXPECT_FALSE(group.GetName().IsEmpty());
  EXPECT_EQ(group.IsUpToDate(), 1);
  // A group the library no longer holds: an empty list, still set up.
  CGroupList gone;
  EXPECT_EQ(Setup(gone, CListID(2, "G03,NOSUCH")), 1);
  EXPECT_EQ(m_retry, 0);
  EXPECT_EQ(gone.GetCount(), 0);
  // A top-level group as boards saved it: its sub-groups under title rows.
  CGroupList top;
  ASSERT_EQ(Setup(top, CListID(2, "G03")), 1);
  // Only the top group is named, so its sub-groups are gathered, each under a title. That gives
  // more entries than the one sub-group above.
  EXPECT_GT(top.GetTitleRows().size(), 1u);
  EXPECT_GT(top.GetCount(), group.GetCount());
  EXPECT_EQ(top.IsUpToDate(), 1);
}

TEST_F(StockListTest, UpToDateFollowsEachKindOfChange) {
  struct Case {
    const char* what;
    // The change gets the fixture as an argument, which works because the fixture's members are
    // public. Position 1 in the stored list is 2330.TW, as the title holds position 0.
    std::function<void(StockListTest&)> change;
    int answer;
  } cases[] = {
      {"unchanged", [](StockListTest&) {}, 1},
      {"a symbol replaced", [](StockListTest& t) { t.m_mgr.ReplaceSymbolList("U1", 1, "2454.TW"); }, 0},
      {"a symbol added", [](StockListTest& t) { t.m_mgr.InsertSymbolList("U1", 1, "2454.TW", TRUE); }, 0},
      {"renamed", [](StockListTest& t) { t.AddList("U1", {"頭:", "2330.TW", "2317.TW"}, "other"); }, 0},
      {"a title changed", [](StockListTest& t) { t.AddList("U1", {"尾:", "2330.TW", "2317.TW"}); }, 0},
      {"gone", [](StockListTest& t) { t.m_mgr.DeleteSymbolList("U1"); }, 0},
  };
  for (Case& c : cases) {
    // Each case starts from the same stored list, so a change from the case before can't decide
    // the answer.
    AddList("U1", {"頭:", "2330.TW", "2317.TW"});
    CStockList l;
    ASSERT_EQ(Setup(l, CListID(1, "U1")), 1);
    c.change(*this);
    EXPECT_EQ(l.IsUpToDate(), c.answer) << c.what;
  }
  CStockList text;
  ASSERT_EQ(Setup(text, CListID(5, "2454.TW,2330.TW")), 1);
  EXPECT_EQ(text.IsUpToDate(), 1);
  // Added to the list alone. The id text still names two symbols, so a third entry makes the list
  // out of date.
  text.Add("2317.TW");
  EXPECT_EQ(text.IsUpToDate(), 0) << "more entries than the text names";
  CStockList all;
  ASSERT_EQ(Setup(all, CListID(4, "")), 1);
  // A repeated symbol is enough: the check compares with the library, and the list now has one
  // entry more.
  all.Add("2330.TW");
  EXPECT_EQ(all.IsUpToDate(), 0) << "the library holds fewer symbols than the list";
}

TEST_F(StockListTest, NoticesAreMatchedThroughTheTable) {
  // Z1.TW has exchange 0, so its real exchange must be looked up. 6488.TWO is on exchange 2 and
  // must stay out of a reset of exchange 1.
  const SymbolInfo recs[] = {Info("2330.TW"), Info("2317.TW"), Info("Z1.TW", 0), Info("6488.TWO", 2)};
  CStockList l;
  ASSERT_TRUE(l.LoadFromRecords(recs, 4));
  // The table maps a symbol to the rows that show it, and hits collects those rows. 2317.TW is
  // left out on purpose, so it is an entry without a row.
  CStockTable table;
  table.Add("2330.TW", 0);
  table.Add("2330.TW", 5);  // a second row of the same symbol
  table.Add("Z1.TW", 2);
  table.Add("6488.TWO", 3);
  unsigned char rec[kVeltNotifySize];
  // All calls share one buffer, and each call wipes it first, so a record is valid only until the
  // next one is made.
  auto Record = [&](const char* id) {
    std::memset(rec, 0, sizeof rec);
    std::strcpy(reinterpret_cast<char*>(rec), id);
    return rec;
  };
  std::vector<int> hits;
  // The result packs the entry's index above the low 16 bits and adds 1 for a match. Entry 0 gives
  // 1 and entry 3 gives 3 * 65536 + 1 = 196609, so 0 is left to mean no match.
  EXPECT_EQ(l.MatchNotify(3, Record("2330.TW"), &hits, &table), 0 * 65536 + 1);
  EXPECT_EQ(hits, (std::vector<int>{0, 5}));
  hits.clear();
  EXPECT_EQ(l.MatchNotify(6, Record("6488.TWO"), &hits, &table), 3 * 65536 + 1);
  EXPECT_EQ(l.MatchNotify(4, Record("2317.TW"), &hits, &table), 0) << "not in the table";
  EXPECT_EQ(l.MatchNotify(3, Record("2317.TW"), nullptr, nullptr), 0) << "the list's own table is empty";
  // Without a table passed in, the list uses its own, which stays empty until it is built here.
  l.BuildTable();
  EXPECT_EQ(l.MatchNotify(3, Record("2317.TW"), nullptr, nullptr), 1 * 65536 + 1);

  // A reset of exchange 1 resets its entries and the exchange-0 entry the symbol table puts there.
  hits.clear();
  Record("");
  const int16_t exch = 1;
  // In an exchange reset the record starts with the exchange number in 2 bytes.
  std::memcpy(rec, &exch, 2);
  EXPECT_EQ(l.MatchNotify(1, rec, &hits, &table), 1);
  // Rows 0 and 5 belong to 2330.TW. Row 2 is Z1.TW, whose exchange 0 the owner resolves to 1.
  EXPECT_EQ(hits, (std::vector<int>{0, 5, 2}));
  // A symbol reset: 1 to 10 ids, else nothing.
  for (int n : {0, 11}) {
    Record("");
    // In a symbol reset the count comes first in 4 bytes, the ids start at offset 4, and the
    // exchange is at offset 196. Counts of 0 and 11 lie just outside the accepted range.
    std::memcpy(rec, &n, 4);
    std::memcpy(rec + 4, "2330.TW", 7);
    std::memcpy(rec + 196, &exch, 2);
    EXPECT_EQ(l.MatchNotify(2, rec, &hits, &table), 0) << n;
  }
  const int one = 1;
  // Only the count is changed. The id and the exchange are still in the buffer from the last pass
  // of the loop.
  std::memcpy(rec, &one, 4);
  hits.clear();
  EXPECT_EQ(l.MatchNotify(2, rec, &hits, &table), 1);
  EXPECT_EQ(hits, (std::vector<int>{0, 5}));
  // The symbol is in the table, so the 0 is due to the notice type and not to the id.
  EXPECT_EQ(l.MatchNotify(7, Record("2330.TW"), &hits, &table), 0);
}

TEST_F(StockListTest, ListChangeNoticesNameTheirCategoryAndGroup) {
  CGroupList group;
  ASSERT_EQ(Setup(group, CListID(2, "G03,G03240")), 1);
  CStockList plain;
  unsigned char rec[kVeltNotifySize] = {};
  // Builds a list-change record: the category in the first 2 bytes and the group name from offset
  // 2.
  auto Kind = [&](int cat, const char* name) {
    std::memset(rec, 0, sizeof rec);
    const int16_t c = static_cast<int16_t>(cat);
    std::memcpy(rec, &c, 2);
    std::strcpy(reinterpret_cast<char*>(rec + 2), name);
    return rec;
  };
  EXPECT_EQ(group.MatchNotify(13, Kind(1, ""), nullptr, nullptr), 1);
  EXPECT_EQ(group.MatchNotify(13, Kind(3, ""), nullptr, nullptr), 0);
  // This list was never set up, and it answers to category 0, while the group list answers to
  // category 1.
  EXPECT_EQ(plain.MatchNotify(13, Kind(0, ""), nullptr, nullptr), 1);
  // A group-change notice is compared with the first part of the list's id, so G03 matches
  // G03,G03240 and G04 does not.
  EXPECT_EQ(group.MatchNotify(14, Kind(1, "G03"), nullptr, nullptr), 1);
  EXPECT_EQ(group.MatchNotify(14, Kind(1, "G04"), nullptr, nullptr), 0);
  EXPECT_EQ(group.MatchNotify(14, Kind(1, "g03"), nullptr, nullptr), 0) << "case-sensitive";
}

TEST_F(StockListTest, TheLastReleaseDeletesTheList) {
  // Static, because a member function of a local struct can't use the test's automatic variables.
  static int deleted = 0;
  struct Counted : CStockList {
    ~Counted() override { deleted++; }
  };
  // A new list already holds one reference. AddRef makes it 2, so the first Release leaves 1 and
  // the second deletes the object. It must come from new, and the pointer is dead afterwards.
  auto* l = new Counted;
  l->AddRef();
  EXPECT_EQ(l->Release(), 1);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(l->Release(), 0);
  EXPECT_EQ(deleted, 1);
}

TEST_F(StockListTest, ContainsIsSafeWhileTheListChanges) {
  CStockList l;
  std::atomic<bool> stop{false};
  // Counts the hits so that the reads have a use. Its value isn't checked, since it depends on
  // timing.
  std::atomic<int> seen{0};
  std::thread reader([&] {
    while (!stop.load()) seen += l.Contains("2330.TW") ? 1 : 0;
  });
  const SymbolInfo recs[] = {Info("2330.TW"), Info("2317.TW")};
  // Each round fills, extends and empties the list while the other thread looks up a symbol in it,
  // so a lookup can meet any stage of a change.
  for (int i = 0; i < 2000; i++) {
    l.LoadFromRecords(recs, 2);
    l.Add("2454.TW");
    l.Clear();
  }
  // Must be set before join, or the reader would loop forever and join would not return.
  stop = true;
  reader.join();
  l.LoadFromRecords(recs, 2);
  EXPECT_TRUE(l.Contains("2330.TW"));
  EXPECT_FALSE(l.Contains("2330.tw"));
}

TEST_F(StockListTest, OneSubscriptionHandlePerList) {
  CStockList l;
  // An empty id text means remove. With nothing subscribed that still counts as success, and the
  // handle stays 0, which stands for no subscription.
  EXPECT_EQ(l.SubscribeQuotes("", 1), 1) << "nothing to remove";
  EXPECT_EQ(l.GetQuoteHandle(), 0);
  ASSERT_EQ(l.SubscribeQuotes("2330.TW", 1), 1);
  const int h = l.GetQuoteHandle();
  EXPECT_NE(h, 0);
  // A changed set of symbols goes to the subscription already held, so the list doesn't collect
  // several handles.
  EXPECT_EQ(l.SubscribeQuotes("2330.TW,2317.TW", 1), 1);
  EXPECT_EQ(l.GetQuoteHandle(), h) << "updated in place";
  EXPECT_EQ(l.SubscribeQuotes(nullptr, 1), 1);
  EXPECT_EQ(l.GetQuoteHandle(), 0);
  // Entries without ids subscribe nothing and keep the subscription.
  ASSERT_EQ(l.SubscribeQuotes("2330.TW", 1), 1);
  const SymbolInfo blank = Info("");
  ASSERT_TRUE(l.LoadFromRecords(&blank, 1));
  // An entry with a blank id leaves nothing to subscribe. The call answers 0 and keeps the old
  // subscription, unlike an empty text, which removes it.
  EXPECT_EQ(l.AddSymbolsFromList(nullptr, 1), 0);
  EXPECT_NE(l.GetQuoteHandle(), 0);
}

TEST_F(StockListTest, QuotesAreRequestedForKeysWithoutAValidQuote) {
  CStockList l;
  ASSERT_EQ(Setup(l, CListID(5, "2330.TW,2317.TW")), 1);
  // Has no point in its id, so no key can be made for it. The request for the other two must still
  // succeed.
  l.Add("NOPOINT");
  ASSERT_EQ(l.RequestQuotes(nullptr, 0), 1);
  ASSERT_NE(l.GetStockKey(0), nullptr);
  ASSERT_NE(l.GetStockKey(1), nullptr);
  EXPECT_EQ(l.GetStockKey(2), nullptr) << "an id without a point gets no key";
  EXPECT_TRUE(l.GetStockKey(0)->IsQuoteValid());
  // Kept to show that a forced request refreshes the key in place. Code that holds the pointer
  // would otherwise be left with a deleted key.
  CStockKey* before = l.GetStockKey(0);
  EXPECT_EQ(l.RequestQuotes(nullptr, 0), 1) << "nothing needed";
  EXPECT_EQ(l.RequestQuotes(nullptr, 1), 1) << "forced: every keyed entry again";
  EXPECT_EQ(l.GetStockKey(0), before) << "the entry keeps its key";
  CUIntArray sel;
  // Limits the request to entry 1.
  sel.Add(1);
  EXPECT_EQ(l.RequestQuotes(&sel, 1), 1);
  // A reset drops the keys of its exchange.
  unsigned char rec[kVeltNotifySize] = {};
  // The exchange number is read from the entry itself, so the test doesn't depend on how the
  // scenario numbers its exchanges.
  const int16_t exch = l.GetSymbolInfo(0)->exchange;
  std::memcpy(rec, &exch, 2);
  l.MatchNotify(1, rec, nullptr, nullptr);
  EXPECT_EQ(l.GetStockKey(0), nullptr);
}

TEST_F(StockListTest, ExtendedAttributesByColumnCode) {
  CStockList l;
  ASSERT_EQ(Setup(l, CListID(5, "2330.TW,2317.TW")), 1);
  // Ties a column code to the attribute record and the field inside it. Columns 153, 154 and 162
  // all read record 9, from its fields V1, V2 and V3.
  struct Case {
    int column, record;
    const char* field;
  } cases[] = {{152, 11, "V1"}, {153, 9, "V1"}, {154, 9, "V2"}, {159, 12, "V1"}, {160, 12, "V1"}, {162, 9, "V3"}};
  for (const Case& c : cases) {
    CStringArray out;
    ASSERT_EQ(l.GetExtAttrs(c.column, &out), 1) << c.column;
    ASSERT_EQ(out.GetSize(), 2);
    ExtAttr* recs = nullptr;
    int count = 0;
    // Fetches the same record straight from the service, so the expected text follows the market's
    // data and isn't fixed in the test.
    ASSERT_TRUE(VeltGetExtendAttr(c.record, "2330.TW,2317.TW", &recs, &count));
    // An empty answer reads as "--".
    CString want;
    CStockKey::ParseExtAttr(recs[1].text, c.field, want);
    if (!recs[1].text[0]) want = "--";
    // The records are the caller's to free, and only after the text of entry 1 has been read.
    delete[] recs;
    EXPECT_EQ(out[1], want) << c.column;
  }
}

TEST_F(StockListTest, TheLockedHolderForwardsOrAnswersEmpty) {
  // Holds no list, so each call has to give an empty answer and not use a null pointer.
  CLockedStockList none;
  char buf[32] = "junk";
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(none.GetSymbolID(0, buf), 0);
  EXPECT_EQ(none.JoinIDs(nullptr), CString());
  EXPECT_EQ(none.GetRequestedListID().GetType(), 0);
  int idx = 7;
  EXPECT_FALSE(none.LookupSymbol("2330.TW", idx));
  // The index is set to -1 on a miss, so an old value such as 7 can't be taken for a match.
  EXPECT_EQ(idx, -1);

  // Made with new because the list deletes itself at its last release, which an automatic object
  // could not survive.
  auto* l = new CStockList;
  CLockedStockList held(l);
  int retry = 0;
  CListID id(5, "2330.TW,2317.TW");
  ASSERT_EQ(held.Setup(&m_owner, &m_mgr, &id, &retry, 0), 1);
  EXPECT_EQ(held.GetCount(), 2);
  CStringArray ids;
  // One call gives both forms: the joined text as its result and the single ids in the array.
  EXPECT_EQ(held.JoinIDs(&ids), CString("2330.TW,2317.TW"));
  EXPECT_EQ(ids.GetSize(), 2);
  // Needed before the lookup: the short code 2317 is found only through this second table, while
  // entries are stored under 2317.TW.
  held.BuildSecondCodeTable();
  EXPECT_TRUE(held.LookupSymbol("2317", idx)) << "the second code maps to its entry";
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(held.GetRequestedListID().GetType(), 5);
}

}  // namespace
