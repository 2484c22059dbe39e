// The help pane's pages of symbol lists and groups (headless) over the
// scenario's symbols with a few groups of the two categories added: what the
// tree shows, what choosing an item sends the frame, the notifications that
// renew lists and groups, and the list ids' page with its symbol menu.
#include "HelpPaneFixture.h"
#include "InstallImage.h"
#include "KorrProxy.h"
#include "SymbolTableMgr.h"
#include "ZephSymbolListMgr.h"
#include "sim/Universe.h"
#include "zephSymbolSim.h"

namespace {

class HelpSymbolPagesTest : public helptest::HelpPaneFixture {
 protected:
  void SetUp() override {
    sim::LoadProblems problems;
    std::unique_ptr<sim::Universe> u = sim::Universe::LoadScenario(zephtest::ScenarioPath(), problems);
    ASSERT_TRUE(u);
    ASSERT_GE(u->Symbols().size(), 6u);
    for (int i = 0; i < 6; i++) ids.push_back(u->Symbols()[i].id);
    // Category 1: G1 with two subgroups, G2 without any (not shown); category 3: G3 with one, after
    // the scenario's own live rankings.
    u->AddGroup({1, "G1", "Group one", "", {}});
    u->AddGroup({1, "G1a", "Sub a", "G1", {ids[0], ids[1]}});
    u->AddGroup({1, "G1b", "Sub b", "G1", {ids[2]}});
    u->AddGroup({1, "G2", "Lonely", "", {ids[3]}});
    u->AddGroup({3, "G3", "Group three", "", {}});
    u->AddGroup({3, "G3a", "Sub three", "G3", {ids[4]}});
    universe = u.get();
    shared = std::move(u);
    ZephSymbolSetUniverse(shared);
    AddUserLists(plain);
    ASSERT_TRUE(withSystem.Init());
    AddUserLists(withSystem);
    lists = &plain;
    HelpPaneFixture::SetUp();
    GetHelpPageHooksLater();
    dlg->SetTabKinds({0, 1, 2, 3});
  }
  void TearDown() override {
    HelpPaneFixture::TearDown();
    ZephSymbolSetUniverse(nullptr);
  }
  void GetHelpPageHooksLater() {
    GetHelpPageHooks().listMgr = [this] { return lists; };
    GetHelpPageHooks().tableMgr = [this] { return &tables; };
  }
  void AddUserLists(CZephSymbolListMgr& mgr) {
    CStringArray l1, l2;
    l1.Add(ids[0].c_str());
    l1.Add("ZZZZ.TW");  // no name in the tables
    l2.Add(ids[5].c_str());
    ASSERT_TRUE(mgr.AddSymbolList("U1", "L1", l1));
    ASSERT_TRUE(mgr.AddSymbolList("U2", "L2", l2));
  }
  std::string Caption(const std::string& id) {
    CString name;
    tables.LookUpSymbolGetString(2, id.c_str(), nullptr, name);
    return std::string(LPCSTR(name)) + "(" + id + ")";
  }
  void ServiceNotify(WPARAM w, int code, const char* text = "") {
    KORR_NOTIFY rec{};
    rec.nCode = code;
    strncpy(rec.szText, text, sizeof rec.szText - 1);
    dlg->SendMessage(WM_USER + 110, w, LPARAM(&rec));
  }
  void Open(HTREEITEM h) { ClickItem(h); }

  std::vector<std::string> ids;
  sim::Universe* universe = nullptr;
  std::shared_ptr<const sim::Universe> shared;
  CZephSymbolListMgr plain, withSystem;
  CZephSymbolListMgr* lists = nullptr;
  CSymbolTableMgr tables;
  const std::string userLists = std::string(zephtest::LoadText(46001));
  const std::string secondSet = std::string(zephtest::LoadText(46004));
};

TEST_F(HelpSymbolPagesTest, ListsGroupsAndSymbolsAreSentToTheFrame) {
  ClickTab(1);
  ASSERT_EQ(Children(NULL),
            (std::vector<std::string>{userLists, "上市類股", "上櫃類股", "Group one", "即時排行", "Group three"}))
      << "no second list set without its lists; a group without subgroups is left out";
  HTREEITEM user = Find(NULL, userLists);
  Open(user);
  EXPECT_EQ(Children(user), (std::vector<std::string>{"L1", "L2"}));
  HTREEITEM l1 = Find(user, "L1"), l2 = Find(user, "L2");
  Open(l1);
  EXPECT_EQ(Children(l1), (std::vector<std::string>{Caption(ids[0]), "(ZZZZ.TW)"}));
  // Opening another list closes the first.
  Open(l2);
  EXPECT_TRUE(Expanded(l2));
  EXPECT_FALSE(Expanded(l1));
  EXPECT_EQ(Children(l1), (std::vector<std::string>{""}));
  // Clicking a list chose it as well.
  EXPECT_EQ(frame->lists, (std::vector<std::pair<int, std::string>>{{1, "U1"}, {1, "U2"}}));
  frame->lists.clear();
  tree->SelectItem(tree->GetChildItem(l2));
  tree->SelectItem(l1);
  EXPECT_EQ(frame->symbols, (std::vector<std::string>{ids[5]}));
  EXPECT_EQ(frame->lists, (std::vector<std::pair<int, std::string>>{{1, "U1"}}));

  // A top-level group sends its first subgroup; a subgroup itself; category 3 is type 3.
  frame->lists.clear();
  HTREEITEM g1 = Find(NULL, "Group one");
  tree->SelectItem(g1);
  Open(g1);
  EXPECT_EQ(Children(g1), (std::vector<std::string>{"Sub a", "Sub b"}));
  tree->SelectItem(Find(g1, "Sub b"));
  tree->SelectItem(Find(NULL, "Group three"));
  EXPECT_EQ(frame->lists,
            (std::vector<std::pair<int, std::string>>{{2, "G1,G1a"}, {2, "G1,G1b"}, {3, "G3,G3a"}}));
  // A subgroup opens to its symbols; choosing one sends it.
  HTREEITEM a = Find(g1, "Sub a");
  Open(a);
  EXPECT_EQ(Children(a), (std::vector<std::string>{Caption(ids[0]), Caption(ids[1])}));
  frame->symbols.clear();
  tree->SelectItem(Find(a, Caption(ids[1])));
  EXPECT_EQ(frame->symbols, (std::vector<std::string>{ids[1]}));
  SavePng("help-pane-symbol-lists.png");
}

TEST_F(HelpSymbolPagesTest, NotificationsRenewListsAndGroups) {
  ClickTab(1);
  // Lists of the second set arrive: notice 8 adds the item after the user lists.
  lists = &withSystem;
  dlg->SendMessage(WM_USER + 110, 8, 0);
  ASSERT_EQ(Children(NULL).size(), 7u);
  EXPECT_EQ(Children(NULL)[1], secondSet);

  // The user's lists change in number: the item comes back at the top and the open lists open again.
  HTREEITEM user = Find(NULL, userLists);
  Open(user);
  Open(Find(user, "L1"));
  CStringArray l3;
  l3.Add(ids[2].c_str());
  ASSERT_TRUE(withSystem.AddSymbolList("U3", "L3", l3));
  ServiceNotify(3, 4);
  user = Find(NULL, userLists);
  ASSERT_EQ(tree->GetRootItem(), user);
  EXPECT_EQ(Children(user), (std::vector<std::string>{"L1", "L2", "L3"}));
  HTREEITEM l1 = Find(user, "L1");
  EXPECT_TRUE(Expanded(user));
  EXPECT_TRUE(Expanded(l1));
  EXPECT_EQ(Children(l1).size(), 2u);

  // The first category's groups are renewed: a new one shows, still before the second category.
  universe->AddGroup({1, "G4", "Group four", "", {}});
  universe->AddGroup({1, "G4a", "Sub four", "G4", {ids[3]}});
  struct {
    short cat;
    char key[70];
  } rec{1, ""};
  dlg->SendMessage(WM_USER + 100, 13, LPARAM(&rec));
  EXPECT_EQ(Children(NULL),
            (std::vector<std::string>{userLists, secondSet, "上市類股", "上櫃類股", "Group one", "Group four", "即時排行",
                                      "Group three"}));
  // A connection-state notice with state 2 fills the tree again.
  Open(Find(NULL, "Group one"));
  ServiceNotify(3, 18, "2 TS1");
  EXPECT_FALSE(Expanded(Find(NULL, "Group one")));
}

TEST_F(HelpSymbolPagesTest, TheListIdsPageSendsOnlySymbolsAndOffersTheSymbolMenu) {
  std::vector<std::string> typed;
  std::vector<int> menuTypes;
  GetHelpPageHooks().setTypedCommandText = [&](CWnd*, LPCSTR text) { typed.push_back(text); };
  GetHelpPageHooks().buildSymbolMenu = [&](CWnd*, int type, int sub, LPCSTR) -> CMenu* {
    menuTypes = {type, sub};
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    return menu;
  };
  int tracked = 0;
  GetHelpPageHooks().trackMenu = [&](CMenu*, CWnd*) { return ++tracked, TRUE; };
  ClickTab(0);
  EXPECT_EQ(Children(NULL), (std::vector<std::string>{userLists, "上市類股", "上櫃類股", "Group one"})) << "only the first category";
  HTREEITEM user = Find(NULL, userLists), g1 = Find(NULL, "Group one");
  Open(user);
  HTREEITEM l1 = Find(user, "L1");
  EXPECT_EQ(tree->ImageOf(l1), 8) << "lists are folders here";
  tree->SelectItem(l1);
  tree->SelectItem(g1);
  EXPECT_TRUE(frame->lists.empty());
  Open(g1);
  HTREEITEM a = Find(g1, "Sub a");
  Open(a);
  HTREEITEM sym = Find(a, Caption(ids[1]));
  ASSERT_NE(sym, nullptr);
  SavePng("help-pane-list-ids.png");
  // A right click on the symbol: the typed text names the symbol and its list; the menu follows its type.
  ClickItem(sym, WM_RBUTTONDOWN);
  EXPECT_EQ(frame->symbols, (std::vector<std::string>{ids[1]}));
  EXPECT_EQ(typed, (std::vector<std::string>{ids[1] + "|2,G1,G1a"}));
  int type = 0, sub = 0;
  ASSERT_TRUE(tables.LookUpSymbolGetInt(110, ids[1].c_str(), nullptr, type));
  ASSERT_TRUE(tables.LookUpSymbolGetInt(111, ids[1].c_str(), nullptr, sub));
  EXPECT_EQ(menuTypes, (std::vector<int>{type, sub}));
  EXPECT_EQ(tracked, 1);
  // A folder has no menu.
  ClickItem(a, WM_RBUTTONDOWN);
  EXPECT_EQ(tracked, 1);
}

}  // namespace
