// The stock manager's service slots on the scenario market: list objects for
// list ids (one rewritten and made again), the first symbol of a list and
// its fallback, keys, column-set handles, the catalogue and the accounts.
#include <gtest/gtest.h>

#include <SymbolTableMgr.h>

#include <ListID.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>
#include <ZephTitleMgr.h>
#include <zephStock.h>
#include <zephSymbolSim.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "../VeltProxy/VeltTestSupport.h"
#include "HandlerWindow.h"
#include "KorrSimLogin.h"
#include "LogCapture.h"
#include "NewsCage.h"
#include "NewsProviderSet.h"
#include "StockMgr.h"
#include "StockNewsList.h"
#include "SymbolLists.h"
#include "TempDir.h"
#include "TitleHandle.h"

namespace {

std::string Symbols(const CStockList& list) {
  std::string out;
  for (int i = 0; i < list.GetCount(); i++) {
    CString id;
    list.GetSymbolID(i, id);
    out += (i ? "," : "") + std::string(id);
  }
  return out;
}

class StockServicesTest : public velttest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    ZephSymbolSetUniverse(simtest::InstallUniverse());
    ASSERT_TRUE(stock.CreateWnd(nullptr, 1001));
    lists = new CZephSymbolListMgr;
    ASSERT_TRUE(lists->Init(dir.path().c_str()));
    stock.SetSymbolListMgr(lists);
  }
  void TearDown() override {
    zephStockFini();
    MarketFixture::TearDown();
  }
  void AddUserList(LPCSTR id, std::initializer_list<const char*> ids) {
    CStringArray a;
    for (const char* s : ids) a.Add(s);
    ASSERT_TRUE(lists->AddSymbolList(id, id, a));
  }
  std::unique_ptr<CStockList> Create(CListID& id) {
    CStockList* raw = nullptr;
    const BOOL ok = stock.CreateSymbolList(&id, &raw, 0);
    EXPECT_EQ(ok != FALSE, raw != nullptr);
    return std::unique_ptr<CStockList>(raw);
  }

  zephtest::TempDir dir;
  CStockMgr stock;
  CZephSymbolListMgr* lists = nullptr;  // owned by the stock manager
};

TEST_F(StockServicesTest, ListObjectsByListType) {
  AddUserList("U1", {"2330.TW", "2317.TW"});
  CListID user(1, "U1");
  auto list = Create(user);
  ASSERT_TRUE(list);
  EXPECT_EQ(Symbols(*list), "2330.TW,2317.TW");
  CListID carried(5, "2454.TW,2330.TW");
  EXPECT_EQ(Symbols(*Create(carried)), "2454.TW,2330.TW");
  // The user's default list: the list names the concrete list it read.
  CListID none(0, "");
  list = Create(none);
  ASSERT_TRUE(list);
  EXPECT_EQ(none.GetType(), 0) << "the caller's id stays";
  EXPECT_EQ(list->GetSymbolListID().GetType(), 0);
  EXPECT_EQ(list->GetListID().GetType(), 1);
  EXPECT_EQ(list->GetListID().GetID(), CString("U1"));
  EXPECT_EQ(Symbols(*list), "2330.TW,2317.TW");
  // A group id makes a group list.
  CString groupID, name;
  ASSERT_TRUE(lists->GetGroupInfo(12, "", 0, groupID, name));
  CListID group(2, groupID);
  list = Create(group);
  ASSERT_TRUE(list);
  EXPECT_NE(dynamic_cast<CGroupList*>(list.get()), nullptr);
  EXPECT_GT(list->GetCount(), 0);
  EXPECT_TRUE(list->GetTitleRows().empty()) << "a group without sub-groups has no captions";
  // 上市類股 lists its members by industry, each under a caption row.
  CListID listed(2, "G03");
  list = Create(listed);
  ASSERT_TRUE(list);
  const auto& captions = list->GetTitleRows();
  ASSERT_GT(captions.size(), 1u);
  CStringArray first;
  GroupInfo info{};
  CZephGroupHandle h;
  ASSERT_TRUE(lists->GetGroupHandle(1, "G03", h, 0));
  ASSERT_TRUE(lists->GetGroupInfo(1, h, 0, &info));
  ASSERT_TRUE(lists->GetGroupListIDs(info.code, first));
  EXPECT_EQ(captions[0], (std::pair<int, CString>(0, info.name)));
  EXPECT_EQ(captions[1].first, static_cast<int>(first.GetSize()) + 1) << "the second caption follows the first group's rows";
  CString id;
  ASSERT_TRUE(list->GetSymbolID(0, id));
  EXPECT_EQ(id, first[0]);
  EXPECT_EQ(list->GetCount(), lists->GetGroupSymbolCount("G03")) << "every listed stock once";
  // A sub-group lists its members alone.
  CListID industry(2, CString("G03,") + info.code);
  list = Create(industry);
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->GetTitleRows().empty());
  EXPECT_EQ(list->GetCount(), first.GetSize());
  // The index windows' two lists, reached by their texts though no group of the tree holds them.
  for (const auto& [text, symbols] : {std::pair<const char*, const char*>{"G03010,G13010010", "TSE.TW,TSE17.TW,TSE24.TW,TSE28.TW,TSE23.TW"},
                                      std::pair<const char*, const char*>{"G03010,G13010015", "OTC.TW,TW50.TW,TSEADV.TW,FinloEI.TE"}}) {
    CListID index(2, text);
    list = Create(index);
    ASSERT_TRUE(list) << text;
    EXPECT_EQ(Symbols(*list), symbols);
  }
  // An unknown user list falls back to the first group holding symbols.
  CListID unknown(1, "nope");
  list = Create(unknown);
  ASSERT_TRUE(list);
  EXPECT_EQ(unknown.GetType(), 2);
  EXPECT_EQ(unknown.GetID().Find(','), 3) << "top-level key, ',', sub-group key: " << unknown.GetID();
  EXPECT_GT(list->GetCount(), 0);
  // A group the library no longer holds is an empty list, still made.
  CListID gone(2, "nope");
  list = Create(gone);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(gone.GetType(), 2);
  // Types no list class builds make nothing.
  for (CListID bad : {CListID(7, "x"), CListID(-1, "x")}) EXPECT_FALSE(Create(bad)) << bad.GetType();
}

TEST_F(StockServicesTest, ListsByNumberAndRelatedIDs) {
  AddUserList("ID_5", {"2454.TW"});
  CStockList* raw = nullptr;
  ASSERT_TRUE(stock.CreateStockListByNumber(5, &raw, 0));
  EXPECT_EQ(Symbols(*std::unique_ptr<CStockList>(raw)), "2454.TW");
  EXPECT_FALSE(stock.CreateStockListByNumber(6, &raw, 0));
  CString bench;
  ASSERT_TRUE(stock.GetBenchmarkID("2330.TW", bench));
  EXPECT_EQ(bench, CString("TSE.TW"));
  EXPECT_FALSE(stock.GetBenchmarkID("TSE.TW", bench));  // an index has none
  CStringArray ids;
  ids.Add("left over");
  ASSERT_TRUE(stock.GetRelatedSymbolIDs("2330.TW", 7, ids));
  ASSERT_EQ(ids.GetSize(), 5);
  EXPECT_EQ(ids[0], CString("30000.TW"));
  for (int relation : {0, 8}) EXPECT_FALSE(stock.GetRelatedSymbolIDs("2330.TW", relation, ids)) << relation;
  // An option underlying's relation 3: its futures still trading, then its option series.
  ASSERT_TRUE(stock.GetRelatedSymbolIDs("2330.TW", 3, ids));
  ASSERT_GT(ids.GetSize(), 1);
  EXPECT_EQ(ids[0].Left(5), CString("2330F"));
  EXPECT_EQ(ids[ids.GetSize() - 1].Left(3), CString("CAO"));
  EXPECT_FALSE(stock.GetRelatedSymbolIDs("", 7, ids));
  EXPECT_FALSE(stock.GetRelatedSymbolIDs("NOSUCH.TW", 7, ids));
}

// A user list is made only under an id of its own: a group's key (bare or
// "top,sub") or a system list's id is refused and nothing is written.
TEST_F(StockServicesTest, AGroupOrSystemListIsNeverMadeAUserList) {
  ZephSymbolListInfo system{};
  ASSERT_TRUE(lists->GetZephSymbolListInfo(0, &system, 6));
  for (const char* id : {"G03240", "G03,G03240", static_cast<const char*>(system.szID)}) {
    CListID list(1, id);
    EXPECT_FALSE(stock.AddSymbolList(&list)) << id;
  }
  EXPECT_EQ(lists->GetZephSymbolListCount(1), 0);
  EXPECT_NE(::access((dir.path() + "/UserList.xml").c_str(), F_OK), 0) << "nothing saved";
  CListID mine(1, "U7");
  CStringArray ids;
  ids.Add("2330.TW");
  mine.SetNameAndList("mine", ids);
  EXPECT_TRUE(stock.AddSymbolList(&mine));
  EXPECT_EQ(lists->GetZephSymbolListCount(1), 1);
}

TEST_F(StockServicesTest, ThereIsNoListWithoutTheWindowOrTheListManager) {
  AddUserList("U1", {"2330.TW"});
  CStockMgr bare;  // no window
  bare.SetSymbolListMgr(new CZephSymbolListMgr);
  CListID id(1, "U1");
  CStockList* raw = reinterpret_cast<CStockList*>(1);
  EXPECT_FALSE(bare.CreateSymbolList(&id, &raw, 0));
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(bare.GetSymbolListMgr(), nullptr);
  EXPECT_FALSE(stock.CreateSymbolList(nullptr, &raw, 0));
}

// A changed list is no longer up to date and is built again by Setup; a
// group reads its members and title rows again the same way.
TEST_F(StockServicesTest, AListKnowsWhenItMustBeBuiltAgain) {
  AddUserList("U1", {"2330.TW", "2317.TW"});
  CListID user(1, "U1");
  auto list = Create(user);
  ASSERT_TRUE(list);
  CStringArray changed;
  changed.Add("2454.TW");
  ASSERT_TRUE(lists->ReplaceSymbolList("U1", changed));
  EXPECT_EQ(Symbols(*list), "2330.TW,2317.TW") << "nothing changes until asked";
  EXPECT_FALSE(list->IsUpToDate());
  int retry = 0;
  EXPECT_TRUE(list->Setup(&stock, lists, &user, &retry, 0));
  EXPECT_EQ(retry, 0);
  EXPECT_TRUE(list->IsUpToDate());
  EXPECT_EQ(Symbols(*list), "2454.TW");
  EXPECT_EQ(list->GetListID().GetID(), CString("U1"));

  // A group re-reads its members and captions the same way.
  CListID listed(2, "G03");
  auto group = Create(listed);
  ASSERT_TRUE(group);
  const int members = group->GetCount();
  const size_t captions = group->GetTitleRows().size();
  EXPECT_TRUE(group->IsUpToDate());
  group->Clear();
  EXPECT_FALSE(group->IsUpToDate());
  retry = 0;
  EXPECT_TRUE(group->Setup(&stock, lists, &listed, &retry, 0));
  EXPECT_EQ(group->GetCount(), members);
  EXPECT_EQ(group->GetTitleRows().size(), captions);

  ASSERT_TRUE(lists->DeleteSymbolList("U1"));
  EXPECT_FALSE(list->IsUpToDate());
  EXPECT_EQ(Symbols(*list), "2454.TW") << "the entries stay";
  CStockList bare;
  bare.SetListID(user);
  EXPECT_FALSE(bare.IsUpToDate()) << "no manager";
}

TEST_F(StockServicesTest, TheFirstSymbolOfAListOrOfTheDefaultList) {
  CString symbol;
  // No user list at all: the fallback.
  EXPECT_FALSE(stock.GetFirstSymbolOfList(symbol, nullptr));
  EXPECT_EQ(symbol, CString("TSE.TW"));
  // An empty default list: still the fallback.
  AddUserList("U1", {});
  symbol.Empty();
  EXPECT_TRUE(stock.GetFirstSymbolOfList(symbol, nullptr));
  EXPECT_EQ(symbol, CString("TSE.TW"));
  // A given list with symbols: its first, and the id names it.
  CListID given(5, "2317.TW,2330.TW");
  symbol.Empty();
  EXPECT_TRUE(stock.GetFirstSymbolOfList(symbol, &given));
  EXPECT_EQ(symbol, CString("2317.TW"));
  EXPECT_EQ(given.GetType(), 5);
  // A given empty list falls to the default list's first; the id names the first list made.
  CStringArray one;
  one.Add("2454.TW");
  ASSERT_TRUE(lists->ReplaceSymbolList("U1", one));
  CListID empty(5, "");
  symbol.Empty();
  EXPECT_TRUE(stock.GetFirstSymbolOfList(symbol, &empty));
  EXPECT_EQ(symbol, CString("2454.TW"));
  EXPECT_EQ(empty.GetType(), 5);
}

TEST_F(StockServicesTest, KeysTablesAndColumnSets) {
  CStockKey* key = reinterpret_cast<CStockKey*>(1);
  EXPECT_FALSE(stock.CreateStockKey("", &key, 0));
  EXPECT_EQ(key, nullptr);
  ASSERT_TRUE(stock.CreateStockKey("2330.TW", &key, 0));
  std::unique_ptr<CStockKey> owned(key);
  EXPECT_TRUE(owned->IsAttrValid());
  // Column sets: the default set for an unknown id, none without a manager.
  CTitleHandle* handle = nullptr;
  EXPECT_FALSE(stock.CreateTitleByID("x", &handle));
  auto* titles = new CZephTitleMgr;
  ASSERT_TRUE(titles->Init(dir.path().c_str()));
  stock.SetTitleMgr(titles);
  CString def;
  ASSERT_TRUE(stock.GetDefaultTitleID(def));
  EXPECT_TRUE(stock.IsTitleID(def));
  EXPECT_FALSE(stock.IsTitleID("no such set"));
  EXPECT_FALSE(stock.IsTitleID(""));
  ASSERT_TRUE(stock.CreateTitleByID("no such set", &handle));
  std::unique_ptr<CTitleHandle> h(handle);
  ASSERT_NE(h->GetTitle(), nullptr);
  EXPECT_EQ(h->GetTitle()->GetID(), def);
  ASSERT_TRUE(stock.CreateTitleByIndex(titles->GetCount() - 1, &handle));
  h.reset(handle);
  EXPECT_EQ(h->GetTitle()->GetID(), titles->GetTitle(titles->GetCount() - 1)->GetID());
}

// The cells' and captions' look-ups: display names by kind 2, codes without the exchange.
TEST_F(StockServicesTest, DisplayNamesAndCodesOfKnownSymbolsOnly) {
  CString name;
  EXPECT_FALSE(stock.LookUpDisplayName(2, "2330.TW", "", name)) << "no symbol tables yet";
  stock.SetSymbolTableMgr(new CSymbolTableMgr);
  ASSERT_TRUE(stock.LookUpDisplayName(2, "2330.TW", "", name));
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_NE(name, CString("2330.TW"));
  EXPECT_FALSE(stock.LookUpDisplayName(1, "2330.TW", "", name));
  EXPECT_FALSE(stock.LookUpDisplayName(2, "NOSUCH.TW", "", name));
  EXPECT_FALSE(stock.LookUpDisplayName(2, "", "", name));
  EXPECT_EQ(stock.LookUpCode("2330.TW"), CString("2330"));
  EXPECT_EQ(stock.LookUpCode("NOSUCH.TW"), CString());
}

// Hidden items stay out of the item lists but are still found by name.
TEST_F(StockServicesTest, TheCatalogueKeepsTableOrderAndHidesHiddenItems) {
  ASSERT_TRUE(CStockKey::AddInfoData(17));
  CPtrArray* rows = CStockKey::GetInfoArray(17);
  ASSERT_TRUE(rows && rows->GetSize() > 0);
  const CStringArray& first = *static_cast<CStringArray*>(rows->GetAt(0));
  auto* hidden = new CStringArray;  // the cache owns its rows
  for (LPCSTR f : {(LPCSTR)first[0], (LPCSTR)first[1], (LPCSTR)first[2], "HID", "Hidden item", "1"}) hidden->Add(f);
  rows->Add(hidden);
  CStringArray ids, names;
  stock.GetCatalogItems(first[1], first[2], ids, names);
  ASSERT_GT(ids.GetSize(), 0);
  EXPECT_EQ(ids[0], first[3]);
  for (INT_PTR i = 0; i < ids.GetSize(); i++) EXPECT_NE(ids[i], CString("HID"));
  CStringArray fields;
  ASSERT_TRUE(stock.FindCatalogItem("Hidden item", fields));
  EXPECT_EQ(fields.GetSize(), 6);
  EXPECT_EQ(fields[3], CString("HID"));
  CStringArray groupIDs, groupNames, subs;
  stock.GetCatalogGroups(groupIDs, groupNames);
  ASSERT_GT(groupIDs.GetSize(), 0);
  EXPECT_EQ(groupIDs[0], first[0]);
  for (INT_PTR i = 1; i < groupIDs.GetSize(); i++) EXPECT_NE(groupIDs[i], groupIDs[0]) << "each group once";
  stock.GetCatalogSubGroups(first[1], subs);
  ASSERT_GT(subs.GetSize(), 0);
  EXPECT_EQ(subs[0], first[2]);
  CStringArray none;
  EXPECT_FALSE(stock.FindCatalogItem("no such item", none));
}

TEST_F(StockServicesTest, TheMatchReportModeAndAnEmptyAccountSet) {
  EXPECT_EQ(stock.GetMatchReportMode(), 1);
  EXPECT_TRUE(stock.IsMatchReportAccount("0001234"));  // no accounts: every one
  CString text;
  stock.GetMatchReportAccountsText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(stock.RefreshMatchReportAccounts(TRUE));  // not logged in
}

// The store hears kinds 12, 16-19 and 23 first; the windows hear what it answers non-zero.
TEST_F(StockServicesTest, NewsKindsGoThroughTheStoreToTheWindows) {
  stock.SetNewsCage(new CNewsCage);
  CNewsCage& cage = *stock.GetNewsCage();
  ASSERT_TRUE(cage.LoadProviders(nullptr));
  std::unique_ptr<CNewsProviderSet> set(stock.CreateNewsProviderSet());
  ASSERT_TRUE(set && set->GetProviderCount() >= 2);
  NewsProviderRec first{};
  set->GetProvider(0, first);
  std::vector<int> heard;
  zephtest::HandlerWindow w([&](UINT m, WPARAM k, LPARAM) {
    if (m != WM_USER + 100) return false;
    heard.push_back(int(k));
    return true;
  });
  stock.AddNotifyWnd(w.hwnd());
  auto send = [&](int kind, const void* rec) {
    return ::SendMessageA(stock.GetSafeHwnd(), WM_USER + 100, WPARAM(kind), reinterpret_cast<LPARAM>(rec));
  };
  // A headline the day has not reached: kind 18 loads nothing, the windows still hear it.
  CString latest;
  ASSERT_TRUE(stock.GetLatestNewsStamp(latest));
  NewsNotifyRec rec{};
  std::memcpy(rec.code, first.code, sizeof rec.code);
  std::memcpy(rec.date, LPCSTR(latest), 8);
  rec.first = 30000;
  rec.count = 1;
  const int before = cage.GetHeadlineCount();
  EXPECT_EQ(send(18, &rec), 1);
  EXPECT_EQ(send(19, &rec), 1);
  EXPECT_EQ(cage.GetHeadlineCount(), before);
  EXPECT_EQ(send(17, nullptr), 0) << "a reset without a record goes nowhere";
  EXPECT_EQ(send(17, &rec), 1);
  EXPECT_EQ(cage.GetHeadlineCount(), before) << "the provider set up again holds the same headlines";
  EXPECT_EQ(send(23, &rec), 1);
  EXPECT_GT(cage.GetCategoryCount(), 0);
  EXPECT_EQ(heard, (std::vector<int>{18, 19, 17, 23}));
  CString earliest;
  ASSERT_TRUE(stock.GetEarliestNewsStamp(earliest));
  EXPECT_EQ(latest.GetLength(), 8);
  EXPECT_LE(earliest, latest);
  // The same answers through the windows' interface; the providers read again are the same.
  IStockMgr& services = stock;
  CString start, newest;
  ASSERT_TRUE(services.GetNewsStartStamp(start));
  ASSERT_TRUE(services.GetLatestNewsStamp(newest));
  EXPECT_EQ(start, earliest);
  EXPECT_EQ(newest, latest);
  const int providers = cage.GetProviderCount();
  services.RefreshNewsProviders();
  EXPECT_EQ(cage.GetProviderCount(), providers);
  ASSERT_TRUE(services.GetNewsStartStamp(start));
  EXPECT_EQ(start, earliest);
  stock.ClearHeadlines();
  EXPECT_EQ(cage.GetHeadlineCount(), 0);
}

// The market data gives a symbol's items of every provider: a login whose
// news rights leave one out lists none of its items (the chart's and the
// tick pane's stored news read this list); rights naming none list all.
TEST_F(StockServicesTest, ASymbolsNewsListsOnlyTheProvidersTheLoginMayRead) {
  Run(9 * 3600, 900);
  // A symbol with items of two providers or more.
  std::map<std::string, std::set<std::string>> providersOf;
  for (const sim::NewsItem* n : market_->NewsSoFar())
    for (const std::string& id : n->symbols) providersOf[id].insert(n->provider);
  std::string id, left;
  for (const auto& [sym, providers] : providersOf)
    if (providers.size() >= 2) id = sym, left = *providers.begin();
  ASSERT_FALSE(id.empty());
  auto sources = [&] {
    std::multiset<std::string> out;
    CStockNewsList list;
    if (!list.Open(id.c_str(), "20260105", 1)) return out;
    for (int i = 0; i < list.GetCount(); i++) out.insert(list.GetAt(i)->source);
    return out;
  };
  const std::multiset<std::string> all = sources();
  ASSERT_GT(all.count(left), 0u);

  std::string rights;
  for (const char* code : {"HXN", "JTW", "YFD", "LDK", "QMA"})
    if (left != code) rights += (rights.empty() ? "" : ",") + std::string(code);
  const std::string accounts = R"(<?xml version="1.0" encoding="Big5"?>
<Accounts>
  <User id="partial" name="P" fullId="partial@sim" folder="partial" password="" rights="RT,NEWS" exchanges="TW">
    <Extra key="NewsAuth" value=")" + rights + R"("/>
  </User>
</Accounts>
)";
  zephtest::KorrSimLogin login;
  ASSERT_NO_FATAL_FAILURE(login.Start(accounts.c_str(), {"partial"}, "stocknews-rights-pw"));
  ASSERT_TRUE(login.Login("partial"));
  const std::multiset<std::string> offered = sources();
  login.Stop();
  EXPECT_EQ(offered.count(left), 0u) << left << " is not among the rights";
  EXPECT_EQ(offered.size(), all.size() - all.count(left)) << "every other provider's items stay";
}

// The providers' headlines are the slowest step of the stock manager's start:
// the start leaves them to the first reader of the news, to a reload notice or
// to its own call after the first paint, whichever comes first, and they load once.
TEST_F(StockServicesTest, TheStartLeavesTheNewsProvidersToWhatFirstNeedsThem) {
  stock.SetNewsCage(new CNewsCage);
  auto send = [&](int kind) { return ::SendMessageA(stock.GetSafeHwnd(), WM_USER + 100, WPARAM(kind), 0); };
  const struct {
    const char* first;
    std::function<void()> run;
  } cases[] = {
      {"a reader", [&] {
         std::unique_ptr<CNewsProviderSet> set(stock.CreateNewsProviderSet());
         ASSERT_TRUE(set);
         EXPECT_GT(set->GetProviderCount(), 0) << "the reader finds them loaded";
       }},
      {"the start's call", [&] { EXPECT_TRUE(stock.StartNewsProviders()); }},
      {"a reload notice", [&] { EXPECT_EQ(send(12), 1) << "the windows still hear it"; }},
  };
  for (const auto& c : cases) {
    zephtest::LogCapture log;
    const std::string setup = "CzephNewsProviderInfo::Setup call VeltAddNews";
    stock.StartNewsCage();
    EXPECT_EQ(log.Count(setup), 0) << c.first;
    c.run();
    const int loaded = log.Count(setup);
    EXPECT_GT(loaded, 0) << c.first;
    EXPECT_FALSE(stock.StartNewsProviders()) << c.first;
    std::unique_ptr<CNewsProviderSet> set(stock.CreateNewsProviderSet());
    ASSERT_TRUE(set) << c.first;
    EXPECT_EQ(set->GetProviderCount(), loaded) << c.first;
    EXPECT_GT(stock.GetNewsCage()->GetHeadlineCount(), 0) << c.first;
    EXPECT_EQ(log.Count(setup), loaded) << c.first << ": once";
  }
}

// A symbol's news list and a headline's article come from the market data's news of the day.
TEST_F(StockServicesTest, ASymbolsNewsListAndAHeadlinesArticle) {
  Run(9 * 3600, 900);  // the whole day's news
  const std::vector<const sim::NewsItem*> day = market_->NewsSoFar();
  ASSERT_FALSE(day.empty());
  const sim::NewsItem& last = *day.back();
  const std::string id = last.symbols[0];

  CStockNewsList* raw = nullptr;
  ASSERT_TRUE(stock.CreateStockNewsList(id.c_str(), "20260105", 1, &raw));
  std::unique_ptr<CStockNewsList> list(raw);
  ASSERT_GT(list->GetCount(), 0);
  EXPECT_EQ(std::string(list->GetAt(0)->id, strnlen(list->GetAt(0)->id, 20)), id);
  EXPECT_EQ(list->GetAt(list->GetCount()), nullptr);
  CString article;
  ASSERT_TRUE(list->GetDetail(0, article, ""));
  EXPECT_FALSE(article.IsEmpty());
  EXPECT_FALSE(list->GetDetail(-1, article, ""));
  // Finding and comparing headlines: every text and the sequence number count.
  StockNewsRec rec = *list->GetAt(0);
  EXPECT_EQ(list->FindHeadline(&rec), 0);
  rec.serial = static_cast<int16_t>(rec.serial + 1000);
  EXPECT_EQ(list->FindHeadline(&rec), -1) << "only the sequence number differs";
  EXPECT_EQ(list->FindHeadline(nullptr), -1);
  CStockNewsList again;
  ASSERT_EQ(again.Open(id.c_str(), "20260105", 1), 1);
  EXPECT_EQ(list->IsEqual(again), 1);
  EXPECT_EQ(list->GetNumber(), 1);
  // A notice of the same symbol, key and number reloads; another does not.
  StockNewsNotice notice{};
  std::memcpy(notice.id, id.c_str(), std::min(id.size(), sizeof notice.id));
  std::strncpy(notice.key, "20260105", sizeof notice.key);
  notice.number = 1;
  notice.serial = list->GetAt(0)->serial;
  EXPECT_EQ(list->IsSameHeadline(0, &notice), 1);
  EXPECT_EQ(list->ReloadIfSame(&notice), 1);
  notice.number = 2;
  EXPECT_EQ(list->IsSameHeadline(0, &notice), 0);
  EXPECT_EQ(list->ReloadIfSame(&notice), 0);
  // Opening with an empty key or no days leaves no handle.
  for (auto [key, days] : {std::pair<const char*, int>{"", 1}, {"20260105", 0}}) {
    CStockNewsList bad;
    EXPECT_EQ(bad.Open(id.c_str(), key, days), 0);
    EXPECT_FALSE(bad.IsOpen());
  }
  again.ReleaseSymbol();
  EXPECT_EQ(again.GetCount(), 0);
  EXPECT_EQ(again.GetNumber(), 0);
  EXPECT_FALSE(again.IsOpen());
  EXPECT_FALSE(stock.CreateStockNewsList(id.c_str(), "20260105", 0, &raw)) << "no days";
  EXPECT_EQ(raw, nullptr);
  EXPECT_FALSE(stock.CreateStockNewsList("", "20260105", 1, &raw));

  CString text;
  EXPECT_FALSE(stock.GetNewsDetail(last.provider.c_str(), "20260105", last.providerSerial, text)) << "no store";
  stock.SetNewsCage(new CNewsCage);
  ASSERT_TRUE(stock.GetNewsCage()->LoadProviders(nullptr));
  ASSERT_TRUE(stock.GetNewsDetail(last.provider.c_str(), "20260105", last.providerSerial, text));
  EXPECT_EQ(std::string(text), last.Article());
  EXPECT_FALSE(stock.GetNewsDetail("ZZZ", "20260105", 1, text)) << "a provider the store does not list";
  EXPECT_TRUE(text.IsEmpty());
}

}  // namespace
