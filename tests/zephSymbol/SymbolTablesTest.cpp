// Symbol tables, exchanges and symbol lists over the install image's scenario.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "sim/Universe.h"
#include "zephSymbol.h"
#include "zephSymbolSim.h"
#include "InstallImage.h"
#include "zwin/Utf8.h"

namespace {

// All tests of the suite read one universe, while m_tables is new for each test, so exchange
// rights set in one test cannot leak into the next. The fixture builds m_tables before SetUp hands
// the universe over, so the manager has to find the universe when it is asked, not when it is
// constructed.
class SymbolTables : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the scenario is loaded a single time however many
  // tests use it.
  static void SetUpTestSuite() {
    sim::LoadProblems problems;
    s_universe = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(s_universe);
  }
  // The library holds the universe outside any manager object. It is therefore set before each
  // test and withdrawn in TearDown, so that later suites start without it.
  void SetUp() override { ZephSymbolSetUniverse(s_universe); }
  void TearDown() override { ZephSymbolSetUniverse(nullptr); }

  // Keeps the scenario alive between tests, while the library's own reference is dropped by
  // TearDown. Tests may also read it directly to work out an expected value.
  static std::shared_ptr<const sim::Universe> s_universe;
  CSymbolTableMgr m_tables;
};
std::shared_ptr<const sim::Universe> SymbolTables::s_universe;

// Each row gives a table number, an id and a key. The exchange may stand in the id, in the key or
// in neither, and the three spellings of 2330 must give the same name.
TEST_F(SymbolTables, StringLookUps) {
  struct Case {
    int table;
    const char* id;
    const char* key;
    const char* expect;  // null: not found
  } cases[] = {
      {2, "2330.TW", "", "台積電"},
      {2, "2330", "TW", "台積電"},      // code with the exchange as key
      {2, "2330", "", "台積電"},        // bare code: default exchange
      {2, "2330.TW  ", "", "台積電"},   // padded ids from fixed records
      {1, "2330", "TW", "2330.TW"},
      {112, "TXF202601.TF", "", "TF"},
      {110, "TSE.TW", "", "2"},          // integer tables read as text too
      {2, "2330", "TF", nullptr},        // not on that exchange
      {2, "9999.TW", "", nullptr},
      {2, "", "", nullptr},
      // Alternative names: English, full, alias, short.
      {155, "2330.TW", "", "Taiwan Semiconductor Manufacturing Co., Ltd."},
      {156, "2330", "TW", "台灣積體電路製造股份有限公司"},
      {157, "600519.SH", "", "GZMT"},
      {164, "0700.HK", "", "騰訊"},
      {164, "9101", "EM", "瑞昇"},
      {155, "TXF202601.TF", "", nullptr},  // a symbol without them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + " " + c.id + "/" + c.key);
    // The marker shows whether a failed look-up wrote to the caller's string. For 2330 with key TF
    // the call must answer FALSE and leave "unchanged" behind.
    CString out = "unchanged";
    EXPECT_EQ(m_tables.LookUpSymbolGetString(c.table, c.id, c.key, out) != FALSE, c.expect != nullptr);
    EXPECT_STREQ(out, c.expect ? c.expect : "unchanged");
  }
}

TEST_F(SymbolTables, NumberLookUps) {
  struct Case {
    int table;
    const char* id;
    long expect;
  } cases[] = {
      // Types and sub-types in the maker's numbering.
      {110, "2330.TW", 1}, {111, "2330.TW", 0}, {110, "30000.TW", 1}, {111, "30000.TW", 2},
      {110, "TSE.TW", 2}, {110, "TXF202601.TF", 6}, {111, "TXF202601.TF", 2}, {110, "TXO202601C22000.TF", 9},
      {110, "HSI.HK", 16}, {111, "HSI.HK", 1}, {110, "0700.HK", 16}, {111, "0700.HK", 2},
      {110, "600519.SH", 16}, {111, "600519.SH", 2}, {111, "000001.SH", 1}, {111, "399001.SZ", 1},
      // Exchange numbers as the windows test them: 7 Hong Kong, 8/9 Shanghai/Shenzhen.
      {112, "2330.TW", 1}, {112, "0700.HK", 7}, {112, "600519.SH", 8}, {112, "000001.SZ", 9},
      {112, "TXF202601.TF", 2}, {176, "2330.TW", 1000}, {186, "TXF202601.TF", 200},
      // An emerging stock: type 12 on exchange 12, shares counted in lots of 1,000.
      {110, "9101.EM", 12}, {111, "9101.EM", 0}, {112, "9101.EM", 12}, {176, "9101.EM", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.table) + " " + c.id);
    // No row expects -1, so a look-up that answers TRUE without storing a value still fails the
    // comparison.
    long v = -1;
    ASSERT_TRUE(m_tables.LookUpSymbolGetValue(c.table, c.id, "", v));
    EXPECT_EQ(v, c.expect);
    int i = -1;
    // The int look-up has two forms. This one takes a pointer and the calls after the loop pass
    // the variable itself, so both are exercised.
    ASSERT_TRUE(m_tables.LookUpSymbolGetInt(c.table, c.id, "", &i));
    EXPECT_EQ(i, c.expect);
  }
  // Two ways to fail: a table holding text, and a numeric table asked for an unknown symbol. The
  // first must also leave the caller's number as it was.
  int untouched = 7;
  EXPECT_FALSE(m_tables.LookUpSymbolGetInt(2, "2330.TW", "", untouched)) << "a text table has no number";
  EXPECT_EQ(untouched, 7);
  EXPECT_FALSE(m_tables.LookUpSymbolGetInt(110, "NOPE.TW", "", untouched));
}

// Covers the conversions between bare codes, exchange ids, exchange numbers and names, including
// what each one answers for unknown input.
TEST_F(SymbolTables, ExchangesAndDefaults) {
  // The suffix depends on the code: 2330 gets TW and TXF202601 gets TF. A code that no exchange
  // knows comes back without a suffix, and GetDefaultExchange answers an empty string for it.
  EXPECT_STREQ(m_tables.HandleDefaultExchangeSymbol("2330"), "2330.TW");
  EXPECT_STREQ(m_tables.HandleDefaultExchangeSymbol("TXF202601"), "TXF202601.TF");
  EXPECT_STREQ(m_tables.HandleDefaultExchangeSymbol("2330.HK"), "2330.HK") << "an exchange given stays";
  EXPECT_STREQ(m_tables.HandleDefaultExchangeSymbol("NOSUCH"), "NOSUCH");
  EXPECT_STREQ(m_tables.GetDefaultExchange("TXF202601"), "TF");
  EXPECT_STREQ(m_tables.GetDefaultExchange("NOSUCH"), "");

  EXPECT_STREQ(m_tables.FindExchID(2), "TF");
  // The two number conversions treat an unknown number differently. FindExchID(99) answers TW,
  // while MapExchIDsToExchName leaves 99 out, so "1, 2,99" gives two names. The blank before the 2
  // is accepted.
  EXPECT_STREQ(m_tables.FindExchID(99), "TW") << "unknown numbers fall back to TW";
  // TE gives 1, the number that table 112 reports for 2330.TW, so TE and TW lead to the same
  // exchange number.
  EXPECT_EQ(m_tables.FindExchNumber("TE"), 1);
  EXPECT_STREQ(m_tables.MapExchIDsToExchName("1, 2,99"), "台灣股市,台灣期貨");

  CString exch, code;
  // The exchange is the first output and the code the second, the reverse of their order in the
  // id.
  EXPECT_TRUE(m_tables.GetSymbolAndExchID("2330.TW", exch, code));
  EXPECT_STREQ(exch, "TW");
  EXPECT_STREQ(code, "2330");
  // With nothing before the dot there is no code to split off. The call answers FALSE and puts the
  // whole text into code.
  EXPECT_FALSE(m_tables.GetSymbolAndExchID(".TW", exch, code));
  EXPECT_STREQ(code, ".TW");

  CString id;
  // The way back from a name to an id, which comes complete with its exchange.
  ASSERT_TRUE(m_tables.LookUpNameGetSymbolID("台積電", id));
  EXPECT_STREQ(id, "2330.TW");
  EXPECT_FALSE(m_tables.LookUpNameGetSymbolID("台積", id)) << "names match whole";
}

// The order of the steps matters: first no list at all, then a given list, then a failed refresh.
// Each step starts from the state the one before it left in m_tables.
TEST_F(SymbolTables, AuthorisedExchanges) {
  EXPECT_FALSE(m_tables.IsAuthorizedExch("TW")) << "nothing before the list is known";
  ASSERT_TRUE(m_tables.InitAuthorizedExch("1,7"));  // 7 = Hong Kong
  // A right is held by exchange number. The list "1,7" therefore admits the number 1, the id TE
  // that maps to 1, and HK that maps to 7. TF is number 2 and stays out, as does the unknown XX.
  EXPECT_TRUE(m_tables.IsAuthorizedExch(1));
  EXPECT_TRUE(m_tables.IsAuthorizedExch("TE"));
  EXPECT_TRUE(m_tables.IsAuthorizedExch("HK"));
  EXPECT_FALSE(m_tables.IsAuthorizedExch("TF"));
  EXPECT_FALSE(m_tables.IsAuthorizedExch("XX"));
  // Without a log-in the proxy has no exchange rights.
  EXPECT_FALSE(m_tables.InitAuthorizedExch());
  // The failed call must also drop the earlier list, because exchange 1 was allowed a moment ago
  // and is refused now.
  EXPECT_FALSE(m_tables.IsAuthorizedExch(1));
}

// Reads the lists and groups that come from the scenario. Init gets no folder here, so no user
// lists are involved.
TEST_F(SymbolTables, SystemListsAndGroups) {
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  ASSERT_EQ(lists.GetZephSymbolListCount(6), 1);
  ZephSymbolListInfo info;
  // The list type is the last argument and the index the first, whereas GetGroupInfo takes the
  // category first and the index later.
  ASSERT_TRUE(lists.GetZephSymbolListInfo(0, &info, 6));
  // The record is read as raw bytes so that the test pins the offsets themselves. Moving a member
  // of the structure fails here even if the code using its member names still compiles.
  const char* raw = reinterpret_cast<const char*>(&info);
  EXPECT_STREQ(raw, "LumoSYSLIST1");      // id @0
  EXPECT_STREQ(raw + 37, "權值股");        // name @37
  // The count is 1, so index 1 is the first one past the end.
  EXPECT_FALSE(lists.GetZephSymbolListInfo(1, &info, 6));
  // IsSystemList ignores case. GetGroupHandle does not, and refuses the same lower-case key.
  EXPECT_TRUE(lists.IsSystemList("lumosyslist1"));
  CStringArray ids;
  ASSERT_TRUE(lists.GetSymbolList("LumoSYSLIST1", ids));
  ASSERT_GT(ids.GetSize(), 0);
  EXPECT_STREQ(ids[0], "2330.TW");

  // An empty key asks for the top level of category 12. The count is used again below as the first
  // index that must be refused.
  const int industries = lists.GetGroupCount(12, "");
  EXPECT_GT(industries, 10);
  CString gid, name;
  ASSERT_TRUE(lists.GetGroupInfo(12, "", 0, gid, name));
  EXPECT_STREQ(gid, "G03010");
  EXPECT_FALSE(lists.GetGroupInfo(12, "", industries, gid, name));
  // Searches the other way, from a symbol to the group of the category that holds it.
  ASSERT_TRUE(lists.FindSymoblInGroupList(12, "2330.TW", gid));
  EXPECT_STREQ(gid, "G03240");
  ASSERT_TRUE(lists.GetGroupName("G03240", name));
  EXPECT_STREQ(name, "半導體業");
  // The expected size is taken from the universe, so adding members to the group in the scenario
  // does not break the test.
  EXPECT_EQ(lists.GetGroupSymbolCount("G03240"), static_cast<int>(s_universe->FindGroup("G03240")->members.size()));
  // An unknown group answers -1 rather than 0.
  EXPECT_EQ(lists.GetGroupSymbolCount("G99999"), -1);
}

// The alert groups (category 21): per market a group over alert groups of
// alert ids, read by handle; each market's definitions come as one array
// the caller frees, none for another kind or category.
TEST_F(SymbolTables, AlertGroupsAndDefinitions) {
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  // A handle that has been given no group stands for the top level of whichever category it is
  // passed with.
  const CZephGroupHandle top;
  ASSERT_EQ(lists.GetGroupCount(21, top), 3);
  GroupInfo market{}, group{};
  // The walk goes from the top level to a market, then to an alert group, then to its alert ids.
  // Each step uses the record or handle filled by the one before, so a failure has to stop the
  // test.
  ASSERT_TRUE(lists.GetGroupInfo(21, top, 0, &market));
  CZephGroupHandle hMarket, hGroup;
  ASSERT_TRUE(lists.GetGroupHandle(21, market.code, hMarket, 0));
  ASSERT_GT(lists.GetGroupCount(21, hMarket), 0);
  ASSERT_TRUE(lists.GetGroupInfo(21, hMarket, 0, &group));
  // The category comes from the record just read, not from a written 21, so the record's own
  // category and code must be enough to find the group again.
  ASSERT_TRUE(lists.GetGroupHandle(group.category, group.code, hGroup, 0));
  ASSERT_GT(lists.GetGroupSymbolCount(hGroup), 0);
  SymbolInfo member{};
  ASSERT_TRUE(lists.GetGroupSymbolInfo(hGroup, 0, &member));
  EXPECT_STREQ(reinterpret_cast<const char*>(&member) + 2, "AL000001.TW");  // id @2
  EXPECT_FALSE(lists.GetGroupSymbolInfo(hGroup, lists.GetGroupSymbolCount(hGroup), &member));
  // The top level is not a group with symbols, so asking for its symbol count answers -1 like an
  // unknown group.
  EXPECT_EQ(lists.GetGroupSymbolCount(top), -1);

  // The first three rows are the kinds that have definitions in category 21. The others are two
  // kinds without any, and kind 1 asked for under category 12.
  struct Case {
    int kind, category;
    int count;
    const char* first;
  } cases[] = {{1, 21, 7, "AL000001.TW"}, {7, 21, 5, "AL000051.HK"}, {8, 21, 5, "AL000061.SH"},
               {9, 21, 0, nullptr},       {-1, 21, 0, nullptr},       {1, 12, 0, nullptr}};
  for (const Case& c : cases) {
    // Both outputs start with values that a correct call never returns. A refused call must
    // therefore store the null pointer and the zero count itself.
    BaseAttr* attrs = reinterpret_cast<BaseAttr*>(1);
    int n = -1;
    EXPECT_EQ(lists.GetBaseAttrs(c.kind, c.category, attrs, n, 1) != FALSE, c.count > 0) << c.kind;
    // Has to stop the test on a mismatch, because the loop below reads n records from the array.
    ASSERT_EQ(n, c.count) << c.kind;
    if (!c.count) {
      EXPECT_EQ(attrs, nullptr);
      continue;
    }
    const char* raw = reinterpret_cast<const char*>(attrs);
    EXPECT_EQ(*reinterpret_cast<const int16_t*>(raw), c.kind);  // kind @0
    EXPECT_STREQ(raw + 2, c.first);                              // id @2
    EXPECT_GT(std::strlen(raw + 42), 0u);                         // name @42
    // Records lie 1108 bytes apart, so the colour class of record 2 is at 2216 + 94 = 2310. The
    // failure message prints that record's id, found at offset 2 of the record.
    for (int i = 0; i < n; i++) {
      const int16_t cls = *reinterpret_cast<const int16_t*>(raw + 1108 * i + 94);  // colour class @94
      EXPECT_TRUE(cls >= 0 && cls <= 2) << raw + 1108 * i + 2;
    }
    // The array belongs to the caller and was allocated as an array, hence delete[]. Rows without
    // definitions have left the loop body already with a null pointer.
    delete[] attrs;
  }
}

// The handle forms walk a category's tree: top level, a group's sub-groups,
// 72-byte records; a key of another category or case is no group.
TEST_F(SymbolTables, GroupHandlesWalkACategorysTree) {
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  const CZephGroupHandle top;
  // The handle form and the text form of the top level must count the same groups.
  EXPECT_EQ(lists.GetGroupCount(12, top), lists.GetGroupCount(12, ""));
  CZephGroupHandle otc;
  EXPECT_TRUE(lists.GetGroupHandle(1, "G04", otc, 0)) << "the OTC stocks' group is an ordinary group";
  EXPECT_FALSE(lists.GetGroupHandle(3, "G04", otc, 0));
  GroupInfo info;
  ASSERT_TRUE(lists.GetGroupInfo(12, top, 0, &info));
  // Pins the byte offsets of key and name, as for the list record. The name is compared with what
  // GetGroupName answers, so the two sources cannot drift apart.
  const char* raw = reinterpret_cast<const char*>(&info);
  EXPECT_EQ(info.category, 12);
  EXPECT_STREQ(raw + 2, "G03010");  // key @2
  CString name;
  ASSERT_TRUE(lists.GetGroupName("G03010", name));
  EXPECT_STREQ(raw + 19, name);  // name @19
  EXPECT_EQ(info.flag, 0) << "an industry has no sub-groups";
  // The index just past the end, a negative index and a null record are each refused.
  EXPECT_FALSE(lists.GetGroupInfo(12, top, lists.GetGroupCount(12, top), &info));
  EXPECT_FALSE(lists.GetGroupInfo(12, top, -1, &info));
  EXPECT_FALSE(lists.GetGroupInfo(12, top, 0, nullptr));

  CZephGroupHandle h;
  // subGroups is only compared for rows that are found. Together the rows show that category and
  // key must both match: G03240 is found under 12 but not under 3.
  struct Case {
    int category;
    const char* key;
    bool found;
    int subGroups;
  } cases[] = {
      {1, "LumoSYSLIST1", true, 0},
      {12, "G03240", true, 0},
      {30, "HKTELE", true, 2},
      {12, "LumoSYSLIST1", false, 0},  // a key of another category
      {1, "lumosyslist1", false, 0},   // keys are exact
      {3, "G03240", false, 0},
      {1, "", false, 0},
  };
  for (const Case& c : cases) {
    // A new handle for each row, so that a handle filled by an earlier row cannot hide a failure.
    // After a refused call it must still read as the top level.
    CZephGroupHandle found;
    EXPECT_EQ(lists.GetGroupHandle(c.category, c.key, found, 0) != FALSE, c.found) << c.key;
    EXPECT_EQ(found.IsTop(), !c.found) << c.key;
    if (c.found) { EXPECT_EQ(lists.GetGroupCount(c.category, found), c.subGroups) << c.key; }
  }
  ASSERT_TRUE(lists.GetGroupHandle(30, "HKTELE", h, 0));
  // The found handle is used as the parent, so index 1 is the second of HKTELE's two sub-groups.
  ASSERT_TRUE(lists.GetGroupInfo(30, h, 1, &info));
  EXPECT_STREQ(info.code, "HKTELE2");
  GroupInfo parent;
  int index = -1;
  for (int i = 0; i < lists.GetGroupCount(30, top); ++i)
    if (lists.GetGroupInfo(30, top, i, &parent) && strcmp(parent.code, "HKTELE") == 0) index = i;
  ASSERT_GE(index, 0);
  EXPECT_EQ(parent.flag, 1) << "a group with sub-groups is flagged";
}

// Takes one user list through adding, changing and deleting, then checks how the user's exchange
// order is merged with the scenario's.
TEST_F(SymbolTables, UserListsAndExchangeOrder) {
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  CStringArray ids;
  ids.Add("2330.TE");
  ids.Add("2317.TE");
  ids.Add("0050.HK");
  ASSERT_TRUE(lists.AddSymbolList("U1", "我的清單", ids));
  // Three refusals: an id differing only in case, a name already in use, and the id of a system
  // list. The count of 1 below shows that none of them left a list behind.
  EXPECT_FALSE(lists.AddSymbolList("u1", "other", ids)) << "ids are unique regardless of case";
  EXPECT_FALSE(lists.AddSymbolList("U2", "我的清單", ids)) << "names are unique";
  EXPECT_FALSE(lists.AddSymbolList("LumoSYSLIST1", "x", ids));
  EXPECT_EQ(lists.GetZephSymbolListCount(1), 1);
  // Only ids on the named exchange change: 2330.TE becomes 2330.TW, while 0050.HK stays.
  ASSERT_TRUE(lists.ReplaceSymbolListExchID("U1", "TE", "TW"));
  CStringArray out;
  ASSERT_TRUE(lists.GetSymbolList("U1", out));
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_STREQ(out[0], "2330.TW");
  EXPECT_STREQ(out[2], "0050.HK");
  EXPECT_FALSE(lists.DeleteSymbolList("LumoSYSLIST1")) << "system lists are read-only";
  EXPECT_TRUE(lists.DeleteSymbolList("U1"));
  EXPECT_EQ(lists.GetZephSymbolListCount(1), 0);

  // The user's order first, then the scenario's; repeats dropped.
  CUIntArray order;
  order.Add(7);
  order.Add(2);
  order.Add(7);
  lists.LoadDefExchOrder(order);
  // The array still holds the three numbers put in above. A size of 6 shows that the call replaces
  // the content instead of appending to it.
  lists.GetDefExchOrder(order);
  ASSERT_EQ(order.GetSize(), 6);  // TW, TF, HK, SH, SZ, EM
  EXPECT_EQ(order[0], 7u);
  EXPECT_EQ(order[1], 2u);
  EXPECT_EQ(order[2], 1u);
  // Exchange 7 heads the user's order and so is a default. With the user's order switched off,
  // exchange 1 is one again.
  EXPECT_TRUE(lists.IsDefaultExchange(7));
  lists.SetUseUserDefExch(FALSE);
  EXPECT_TRUE(lists.IsDefaultExchange(1));
}

// Covers the text form of a list id first, then how each type of id is turned into symbols.
TEST_F(SymbolTables, ListIdsTextAndSymbols) {
  struct Case {
    const char* text;
    bool ok;
    int type;
    const char* id;
  } cases[] = {
      {"6,LumoSYSLIST1", true, 6, "LumoSYSLIST1"},
      {"5,2330.TW,2317.TW", true, 5, "2330.TW,2317.TW"},  // the text keeps its commas
      {"2,", true, 2, ""},
      {"x,1", false, 0, ""},
      {",1", false, 0, ""},
      {"12", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new object for each row, so a refused text must leave type 0 and an empty id. The text is
    // split at its first comma: "2," is accepted with an empty id, but "12" has no comma and is
    // refused.
    CListID id;
    EXPECT_EQ(id.FromString(c.text) != FALSE, c.ok);
    EXPECT_EQ(id.GetType(), c.type);
    EXPECT_STREQ(id.GetID(), c.id);
    // Only accepted texts can make the round trip back to the same characters.
    if (c.ok) {
      EXPECT_STREQ(id.ToString(), c.text);
    }
  }

  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  CStringArray ids;
  // A type 5 id carries its symbols in its own text. The empty piece between the two commas is
  // dropped, which leaves two.
  EXPECT_TRUE(CListID(5, "2330.TW,,2317.TW").GetSymbolList(lists, ids));
  ASSERT_EQ(ids.GetSize(), 2);
  EXPECT_STREQ(ids[1], "2317.TW");
  CListID group;
  group.ConvertFromGroupID("G03240");
  ASSERT_TRUE(group.GetSymbolList(lists, ids));
  EXPECT_STREQ(ids[0], "2330.TW");
  // The comparison ignores the case of the id but not the type: type 2 with g03240 is equal, while
  // type 3 with G03240 is not.
  EXPECT_TRUE(group.IsEqualGroup(CListID(2, "g03240")));
  // A group and its subgroup name the subgroup; an empty subgroup the group.
  CStringArray sub;
  ASSERT_TRUE(CListID(3, "PARENT,G03240").GetSymbolList(lists, sub));
  EXPECT_EQ(sub.GetSize(), ids.GetSize());
  EXPECT_TRUE(CListID(2, "G03240,").GetSymbolList(lists, sub));
  // An unknown subgroup is an error and does not fall back to the group before the comma.
  EXPECT_FALSE(CListID(2, "G03240,NOSUCH").GetSymbolList(lists, sub));
  EXPECT_FALSE(group.IsEqualGroup(CListID(3, "G03240")));
  EXPECT_FALSE(CListID(1, "NOSUCH").GetSymbolList(lists, ids));
}

// A page carries a user list whole: its name and symbols from the manager,
// read back as a user list; no other kind of list is carried.
TEST_F(SymbolTables, UserListsCarriedByTheirText) {
  CZephSymbolListMgr lists;
  ASSERT_TRUE(lists.Init());
  CStringArray ids;
  ids.Add("2330.TW");
  ids.Add("2317.TW");
  ASSERT_TRUE(lists.AddSymbolList("U7", "My list", ids));
  // The id alone knows only type and key. SetNameAndList fetches the name and the symbols from the
  // manager, and has to run before ToStringForList for these to be carried.
  CListID id(1, "U7");
  ASSERT_TRUE(id.SetNameAndList(lists));
  CListID back;
  ASSERT_TRUE(back.FromStringForList(id.ToStringForList()));
  EXPECT_EQ(back.GetType(), 1);
  EXPECT_STREQ(back.GetID(), "U7");
  EXPECT_STREQ(back.GetName(), "My list");
  CStringArray carried;
  back.GetCarriedList(carried);
  ASSERT_EQ(carried.GetSize(), 2);
  EXPECT_STREQ(carried[1], "2317.TW");

  // The loop variable is a copy, so it may be changed freely. The rows are an unknown user list, a
  // system list and a group.
  for (CListID other : {CListID(1, "NOSUCH"), CListID(6, "LumoSYSLIST1"), CListID(2, "G03240")}) {
    // Stale content is put in first, so that the refused call can be seen to clear both the name
    // and the symbols.
    other.SetNameAndList("stale", ids);
    EXPECT_FALSE(other.SetNameAndList(lists)) << other.ToString();
    EXPECT_STREQ(other.GetName(), "");
    other.GetCarriedList(carried);
    EXPECT_EQ(carried.GetSize(), 0);
  }
  EXPECT_FALSE(back.FromStringForList("\tname\t1,2"));  // no id
}

}  // namespace

namespace {

// The server's Big5 names as the program reads them in either edition: in
// its code page, in simplified characters in the simplified edition; a name
// the program hands back is looked up in that form.
TEST_F(SymbolTables, NamesComeInTheEditionsScript) {
  // A u8 literal has the type char8_t in C++20, so its bytes are reinterpreted to get an ordinary
  // UTF-8 string.
  const auto u8 = [](const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); };
  const struct {
    unsigned cp;
    std::string name, fullName, exchanges;
  } cases[] = {
      {950, u8(u8"台積電"), u8(u8"台灣積體電路製造股份有限公司"), u8(u8"台灣股市,台灣期貨")},
      {936, u8(u8"台积电"), u8(u8"台湾积体电路制造股份有限公司"), u8(u8"台湾股市,台湾期货")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cp);
    // The code page must be set before the look-ups, because the names come back as bytes in it.
    // They are turned into UTF-8 with the same page before they are compared.
    zwin::SetAnsiCodePage(c.cp);
    CString out;
    ASSERT_TRUE(m_tables.LookUpSymbolGetString(2, "2330.TW", "", out));
    EXPECT_EQ(zwin::ToUtf8(static_cast<LPCSTR>(out), c.cp), c.name);
    ASSERT_TRUE(m_tables.LookUpSymbolGetString(156, "2330.TW", "", out));
    EXPECT_EQ(zwin::ToUtf8(static_cast<LPCSTR>(out), c.cp), c.fullName);
    EXPECT_EQ(zwin::ToUtf8(static_cast<LPCSTR>(m_tables.MapExchIDsToExchName("1,2")), c.cp), c.exchanges);
    CString id;
    // The name is passed in the code page now in force, so on 936 the simplified spelling must
    // find the symbol.
    EXPECT_TRUE(m_tables.LookUpNameGetSymbolID(zwin::FromUtf8(c.name, c.cp).c_str(), id));
    EXPECT_STREQ(id, "2330.TW");
    // The setting outlasts the test, and the other tests expect names in 950.
    zwin::SetAnsiCodePage(950);
  }
}

}  // namespace
