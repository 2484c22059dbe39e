// The help pane's dialog and its pages of indicators, favourites and help
// topics (headless): tabs by kind, the layout, the tree's own clicks and
// keys, the state kept in the registry and the help menu of a web page.
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>

#include "HelpPaneFixture.h"
#include "IndicatorCatalog.h"
#include "RegConfig.h"
#include "TempDir.h"

namespace {

using helptest::HelpPaneFixture;

const char kMenu[] =
    "<Menu>"
    "<PopupMenu Text=\"Charts\">"
    "<PopupMenu Text=\"Deep\"><MenuItem Text=\"Candles\" Url=\"http://help.example/candles\" Code=\"120\"/></PopupMenu>"
    "<MenuItem Text=\"Lines\" Url=\"http://help.example/lines\" Code=\"121\" Desc=\"d\"/>"
    "</PopupMenu>"
    "<MenuItem Text=\"No code\" Url=\"http://help.example/none\" Code=\"\"/>"
    "<MenuItem Text=\"Bad code\" Url=\"http://help.example/bad\" Code=\"12a\"/>"
    "<MenuItem Text=\"No url\" Code=\"5\"/>"
    "<Other Text=\"skipped\"/>"
    "</Menu>";

TEST(IndicatorCatalog, GroupsNamesAndEntries) {
  zephtest::RegionResourceScope region;
  CString name;
  for (int group : {0, 100, 200, 1000, 2000}) {
    SCOPED_TRACE(group);
    const int n = GetIndicatorCatalogGroupName(name, group);
    EXPECT_GT(n, 0);
    EXPECT_FALSE(name.IsEmpty());
    IndicatorCatalogEntry e;
    EXPECT_TRUE(GetIndicatorCatalogEntry(e, group, n - 1));
    EXPECT_FALSE(e.strName.IsEmpty());
    EXPECT_NE(e.nHelpId, 0);
    EXPECT_FALSE(GetIndicatorCatalogEntry(e, group, n)) << "past the end";
    EXPECT_TRUE(e.strName.IsEmpty());
  }
  EXPECT_EQ(GetIndicatorCatalogGroupName(name, 300), 0);
  EXPECT_TRUE(name.IsEmpty());
  IndicatorCatalogEntry e;
  EXPECT_FALSE(GetIndicatorCatalogEntry(e, 300, 0));
  EXPECT_EQ(e.nHelpId, 0);
}

TEST_F(HelpPaneFixture, TabsFollowTheKindsAndTheCurrentKindFillsTheTree) {
  // No kinds given: every page is a tab, in page order.
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{
                            std::string(zephtest::LoadText(62910)), std::string(zephtest::LoadText(62911)),
                            std::string(zephtest::LoadText(62912)), std::string(zephtest::LoadText(62913)),
                            std::string(zephtest::LoadText(62914))}));
  // A web page: kinds 0 and 4, the menu tab selected.
  mgr.OpenDockingPaneUrl("http://www.example.com/a.htm;LUMOHELP");
  EXPECT_EQ(TabTexts(), (std::vector<std::string>{std::string(zephtest::LoadText(62910)),
                                                  std::string(zephtest::LoadText(62914))}));
  EXPECT_EQ(dlg->GetTabCtrl().GetCurSel(), 1);
  EXPECT_EQ(tree->m_nKind, 4);
  // Each tab has its tool tip with the string's id; the menu page's is 62908.
  CToolTipCtrl& tips = dlg->GetToolTip();
  EXPECT_EQ(tips.GetToolCount(), 2);
  CString tip;
  tips.GetText(tip, &dlg->GetTabCtrl(), 62908);
  EXPECT_EQ(tip, zephtest::LoadText(62908));

  // A page document: kinds 0 to 3; the user's tab is remembered for the mode.
  mgr.OpenDockingPaneUrl("page://Quote/Main.zel");
  ASSERT_EQ(dlg->GetTabCtrl().GetItemCount(), 4);
  EXPECT_EQ(dlg->GetTabCtrl().GetCurSel(), 0);
  ClickTab(2);
  EXPECT_EQ(dlg->GetCurrentKind(), 2);
  EXPECT_EQ(tree->m_nKind, 2);
  EXPECT_EQ(tree->GetCount(), 10u) << "five groups, each with its empty child";
  int kind = -1;
  EXPECT_TRUE(mgr.GetRememberedKind(1, &kind));
  EXPECT_EQ(kind, 2);
  // The same kinds again rebuild nothing; selecting the current kind again keeps the tree.
  HTREEITEM first = tree->GetRootItem();
  dlg->SetTabKinds({0, 1, 2, 3});
  dlg->SelectKind(2);
  EXPECT_EQ(tree->GetRootItem(), first);
  dlg->SelectKind(3);
  EXPECT_EQ(dlg->GetTabCtrl().GetCurSel(), 3);
  EXPECT_EQ(tree->m_nKind, 3);
}

TEST_F(HelpPaneFixture, LayoutOfTheArrowTabsAndTree) {
  dlg->MoveWindow(0, 0, 200, 400);
  CRect arrow, tabs, treeRc;
  dlg->GetArrowButton().GetWindowRect(&arrow);
  dlg->GetTabCtrl().GetWindowRect(&tabs);
  tree->GetWindowRect(&treeRc);
  dlg->ScreenToClient(&arrow);
  dlg->ScreenToClient(&tabs);
  dlg->ScreenToClient(&treeRc);
  EXPECT_EQ(arrow, CRect(190, 180, 200, 220));
  EXPECT_EQ(tabs, CRect(2, 5, 190, 400));
  CRect firstTab;
  ASSERT_TRUE(dlg->GetTabCtrl().GetItemRect(0, &firstTab));
  EXPECT_EQ(treeRc, CRect(2, 5 + firstTab.Height() + 5, 190, 400));
  // Tabs hidden: the tree starts below the top margin; the tab control is hidden.
  dlg->ShowTabs(FALSE);
  tree->GetWindowRect(&treeRc);
  dlg->ScreenToClient(&treeRc);
  EXPECT_EQ(treeRc, CRect(2, 10, 190, 400));
  EXPECT_FALSE(dlg->GetTabCtrl().IsWindowVisible());
  // A dialog lower than the arrow: the arrow stays inside it.
  dlg->ShowTabs(TRUE);
  dlg->MoveWindow(0, 0, 200, 30);
  dlg->GetArrowButton().GetWindowRect(&arrow);
  dlg->ScreenToClient(&arrow);
  EXPECT_EQ(arrow, CRect(190, 0, 200, 30));

  // The arrow button flips its direction as the pane collapses and expands.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
  EXPECT_TRUE(dlg->IsCollapsed());
  EXPECT_EQ(dlg->GetArrowButton().m_nDirection, 3);
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(741, BN_CLICKED), 0);
  EXPECT_EQ(dlg->GetArrowButton().m_nDirection, 2);
}

TEST(HelpArrow, TheTrianglePointsWhereTheDirectionSays) {
  const CRect rc(0, 0, 10, 40);  // the inner rectangle is (2, 2, 8, 38), the square's half side 10
  struct Case {
    int dir;
    POINT tip;
  } cases[] = {{0, {5, 10}}, {1, {5, 30}}, {2, {2, 20}}, {3, {8, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    POINT pts[3];
    CHelpArrowButton::ArrowPoints(rc, c.dir, pts);
    EXPECT_EQ(pts[2].x, c.tip.x);
    EXPECT_EQ(pts[2].y, c.tip.y);
  }
}

TEST_F(HelpPaneFixture, StateRoundTripsThroughTheRegistry) {
  const char kKey[] = "Software\\ZephTest\\HelpPane";
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  CRegConfig reg;
  ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey));
  mgr.OpenDockingPaneUrl("page://Quote/Main.zel");
  ClickTab(2);
  dlg->SaveState(&reg);
  EXPECT_EQ(reg.Load("Setting", "szLumoHelpState", ""), CString("1:0,1,2,3:2"));
  EXPECT_EQ(reg.Load("Setting", "szLumoHelpMode", -1), 2);
  EXPECT_EQ(reg.Load("Setting", "szLumoHelpDocType", -1), 1);

  // Tabs hidden with the menu page: what a web page's help leaves.
  reg.Save("Setting", "szLumoHelpState", "0:0,4:4");
  reg.Save("Setting", "szLumoHelpMode", 1);
  dlg->LoadState(&reg);
  EXPECT_FALSE(dlg->IsTabsShown());
  EXPECT_EQ(dlg->GetTabKinds(), (std::vector<int>{0, 4}));
  EXPECT_EQ(dlg->GetCurrentKind(), 4);
  EXPECT_EQ(dlg->GetCurrentPage(), dlg->GetPage(4));
  EXPECT_FALSE(dlg->GetTabCtrl().IsWindowVisible());
  dlg->SaveState(&reg);
  EXPECT_EQ(reg.Load("Setting", "szLumoHelpState", ""), CString("0:0,4:4"));
  EXPECT_EQ(reg.Load("Setting", "szLumoHelpMode", -1), 1) << "the menu kind's position among the kinds";
  // "1" in any case shows the tabs.
  reg.Save("Setting", "szLumoHelpState", "1:0,1,2,3:3");
  dlg->LoadState(&reg);
  EXPECT_TRUE(dlg->IsTabsShown());
  EXPECT_EQ(dlg->GetTabCtrl().GetCurSel(), 3);
  EXPECT_EQ(tree->m_nKind, 3);
  ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

TEST_F(HelpPaneFixture, HelpMenuOfAWebPageSelectsAndOpensTopics) {
  mgr.OpenDockingPaneUrl("http://www.example.com/a.htm");  // not a help page: hidden
  ASSERT_TRUE(pane->IsHidden());
  dlg->SelectKind(0);
  // The menu text: the menu tab is selected, the tree shows the topics, the pane docks.
  EXPECT_EQ(mgr.HandleHelpMenu(0, kMenu), 1);
  EXPECT_EQ(dlg->GetTabCtrl().GetCurSel(), 1);
  EXPECT_EQ(dlg->GetCurrentKind(), 4);
  EXPECT_TRUE(pane->IsShown());
  EXPECT_EQ(Children(NULL), (std::vector<std::string>{"Charts", "No code", "Bad code"}));
  HTREEITEM charts = Find(NULL, "Charts");
  EXPECT_EQ(Children(charts), (std::vector<std::string>{"Deep", "Lines"}));
  EXPECT_EQ(tree->ImageOf(charts), 1);
  HTREEITEM deep = Find(charts, "Deep");
  HTREEITEM candles = Find(deep, "Candles");
  EXPECT_EQ(tree->GetItemData(candles), 120u);
  EXPECT_EQ(int(tree->GetItemData(Find(NULL, "No code"))), -1);
  EXPECT_EQ(int(tree->GetItemData(Find(NULL, "Bad code"))), -1);

  // A topic code: selected and revealed, nothing opened.
  EXPECT_EQ(mgr.HandleHelpMenu(1, "120"), 0) << "the code command's own answer";
  EXPECT_EQ(tree->GetSelectedItem(), candles);
  EXPECT_TRUE(Expanded(charts));
  EXPECT_TRUE(Expanded(deep));
  EXPECT_EQ(tree->ImageOf(charts), 0);
  EXPECT_EQ(tree->ImageOf(deep), 0);
  EXPECT_TRUE(navigated.empty());
  EXPECT_TRUE(pane->IsHidden()) << "the manager hides the pane on a 0 answer";
  mgr.ShowPane(pane);
  SavePng("help-pane-menu.png");

  // The user picks a topic: it opens in the main view and becomes the current code.
  tree->SelectItem(Find(charts, "Lines"));
  EXPECT_EQ(navigated, (std::vector<std::string>{"http://help.example/lines"}));
  auto* menu = static_cast<CHelpMenuPage*>(dlg->GetPage(4));
  EXPECT_EQ(menu->GetCurrentCode(), CString("121"));
  // Codes that are empty or not all digits: shown, but choosing them does nothing.
  tree->SelectItem(Find(NULL, "No code"));
  tree->SelectItem(Find(NULL, "Bad code"));
  EXPECT_EQ(navigated.size(), 1u);

  // The same text again changes nothing; the other tab and back keeps the menu.
  EXPECT_EQ(dlg->HandleMenuCommand(0, kMenu), 1);
  ClickTab(0);
  EXPECT_EQ(tree->m_nKind, 0);
  ClickTab(1);
  EXPECT_EQ(Children(NULL).size(), 3u);
  // A menu that does not read: the tree is emptied and the pane hides.
  EXPECT_EQ(mgr.HandleHelpMenu(0, "<Menu><broken"), 0);
  EXPECT_EQ(tree->GetCount(), 0u);
  EXPECT_TRUE(pane->IsHidden());
  EXPECT_EQ(dlg->HandleMenuCommand(0, "<Other/>"), 0) << "no /Menu node";
  EXPECT_EQ(dlg->HandleMenuCommand(7, ""), 1) << "other commands: the menu page's answer";
}

// A web page's menu text shows the pane while the menu has entries, the
// pane taking a web page's tabs from a page of panes' without opening
// anything of the trees it leaves.
TEST_F(HelpPaneFixture, AWebPagesMenuTextShowsThePaneWhileItHasEntries) {
  mgr.OpenDockingPaneUrl("page://x");
  dlg->SelectKind(0);
  navigated.clear();
  EXPECT_TRUE(mgr.SetHelpPaneText(0, kMenu));
  EXPECT_TRUE(navigated.empty());
  EXPECT_TRUE(pane->IsShown());
  EXPECT_EQ(dlg->GetCurrentKind(), 4);
  EXPECT_EQ(mgr.GetHelpMode(), 2) << "a web page's";
  EXPECT_TRUE(mgr.SetHelpPaneText(1, "121")) << "an entry keeps the menu shown";
  EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), CString("Lines"));
  EXPECT_TRUE(pane->IsShown());
  EXPECT_FALSE(mgr.SetHelpPaneText(0, ""));
  EXPECT_TRUE(pane->IsHidden());
}

TEST_F(HelpPaneFixture, HelpMenuWithTheTabsHidden) {
  mgr.OpenDockingPaneUrl("http://www.example.com/a.htm;LUMOHELP");
  dlg->ShowTabs(FALSE);
  // A code before any menu is forgotten; one after the text waits for the tree.
  EXPECT_EQ(dlg->HandleMenuCommand(1, "121"), 0);
  EXPECT_EQ(static_cast<CHelpMenuPage*>(dlg->GetPage(4))->GetCurrentCode(), CString());
  EXPECT_EQ(dlg->HandleMenuCommand(0, kMenu), 1);
  EXPECT_EQ(dlg->HandleMenuCommand(1, "121"), 0);
  EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), CString("Lines"));
  // Leaving the menu: the tree is emptied and takes the last tab's kind.
  EXPECT_EQ(dlg->HandleMenuCommand(2, ""), 0);
  EXPECT_EQ(tree->GetCount(), 0u);
  EXPECT_EQ(tree->m_nKind, 4);
  // With the tabs shown, leaving it refills the tab's page unless it is the menu or the indicators.
  dlg->ShowTabs(TRUE);
  ClickTab(0);
  EXPECT_EQ(dlg->HandleMenuCommand(1, "121"), 1) << "a code only while the menu is current";
  EXPECT_EQ(dlg->HandleMenuCommand(2, ""), 1);
  EXPECT_EQ(tree->m_nKind, 0);
}

TEST_F(HelpPaneFixture, IndicatorGroupsOpenOneAtATimeAndTopicsPostTheirCommand) {
  dlg->SetTabKinds({0, 1, 2, 3});
  ClickTab(2);
  std::vector<std::string> names;
  for (int group : {1000, 2000, 0, 100, 200}) {
    CString name;
    GetIndicatorCatalogGroupName(name, group);
    names.push_back(std::string(LPCSTR(name)));
  }
  ASSERT_EQ(Children(NULL), names);
  HTREEITEM common = tree->GetRootItem(), price = tree->GetNextSiblingItem(common);
  EXPECT_EQ(tree->GetItemData(common), 1000u);
  // A click on a closed group opens it with its entries.
  ClickItem(common);
  EXPECT_TRUE(Expanded(common));
  EXPECT_EQ(tree->ImageOf(common), 0);
  CString dummy;
  ASSERT_EQ(int(Children(common).size()), GetIndicatorCatalogGroupName(dummy, 1000));
  // Opening another closes the first and drops its entries.
  ClickItem(price);
  EXPECT_TRUE(Expanded(price));
  EXPECT_FALSE(Expanded(common));
  EXPECT_EQ(tree->ImageOf(common), 1);
  EXPECT_EQ(Children(common), (std::vector<std::string>{""}));
  // Choosing an entry posts its help command to the main frame.
  IndicatorCatalogEntry e;
  ASSERT_TRUE(GetIndicatorCatalogEntry(e, 2000, 1));
  tree->SelectItem(Find(price, std::string(LPCSTR(e.strName))));
  zephtest::PumpMessages();
  EXPECT_EQ(frame->commands, (std::vector<UINT>{UINT(e.nHelpId)}));
  SavePng("help-pane-indicators.png");
}

TEST_F(HelpPaneFixture, TheTreesKeysWalkAndFoldTheFolders) {
  dlg->SetTabKinds({0, 1, 2, 3});
  ClickTab(2);
  HTREEITEM first = tree->GetRootItem(), second = tree->GetNextSiblingItem(first);
  tree->SelectItem(first);
  tree->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(Expanded(first));
  HTREEITEM child = tree->GetChildItem(first), last = child;
  for (HTREEITEM h = child; h; h = tree->GetNextSiblingItem(h)) last = h;
  tree->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(tree->GetSelectedItem(), child) << "into the open folder";
  tree->SelectItem(last);
  tree->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(tree->GetSelectedItem(), second) << "out to the parent's next sibling";
  tree->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(tree->GetSelectedItem(), last) << "up into the open folder's last item";
  tree->SelectItem(child);
  tree->SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(tree->GetSelectedItem(), first) << "the parent";
  tree->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_FALSE(Expanded(first));
  EXPECT_EQ(tree->ImageOf(first), 1);
  // A second click on an open folder closes it; double clicks do nothing.
  ClickItem(second);
  ASSERT_TRUE(Expanded(second));
  tree->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  EXPECT_TRUE(Expanded(second));
  ClickItem(second);
  EXPECT_FALSE(Expanded(second));
}

TEST_F(HelpPaneFixture, FavouritesListFoldersThenPagesAndOpenTheChosenPage) {
  zephtest::TempDir dir;
  const std::string root = dir.file("Favorite");
  ASSERT_EQ(::mkdir(root.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((root + "/x").c_str(), 0700), 0);
  std::ofstream(root + "/top.zel") << "p";
  std::ofstream(root + "/skip.zep") << "p";
  std::ofstream(root + "/x/a.zel") << "p";
  GetHelpPageHooks().favoriteFolder = [&] { return CString(root.c_str()); };
  dlg->SetTabKinds({0, 1, 2, 3});
  ClickTab(3);
  EXPECT_EQ(Children(NULL), (std::vector<std::string>{"x", "top"}));
  HTREEITEM x = Find(NULL, "x");
  ClickItem(x);
  EXPECT_EQ(Children(x), (std::vector<std::string>{"a"}));
  SavePng("help-pane-favourites.png");
  tree->SelectItem(Find(x, "a"));
  EXPECT_EQ(frame->opened, (std::vector<std::string>{root + "\\x\\a.zel"}));
  tree->SelectItem(x);
  EXPECT_EQ(frame->opened.size(), 1u) << "a folder opens nothing";
  // Without a favourite folder nothing is listed and nothing opens.
  GetHelpPageHooks().favoriteFolder = [] { return CString(); };
  ClickTab(0);
  ClickTab(3);
  EXPECT_EQ(tree->GetCount(), 0u);
}


// The dialog is made when the pane first needs it. The calls it gets before
// its window leave it as they leave a dialog made first: same tabs, selected
// tab, tree and saved state, for each sequence of the start's calls.
class HelpPaneMadeLaterTest : public ::testing::Test {
 protected:
  struct Side {
    helptest::CRecordingFrame* frame = nullptr;
    CWnd view;
    CLumoPaneMgr mgr;
    CHelpPaneDlg* dlg = nullptr;
    ~Side() {
      if (frame && frame->m_hWnd) frame->DestroyWindow();
      delete frame;
    }
  };
  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    ASSERT_NE(be, nullptr);
    zwin::EnsureInputSink();
  }
  void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }
  // Two frames with the pane: one whose dialog is made at once, one whose dialog waits.
  void MakeSides() {
    first = std::make_unique<Side>();
    later = std::make_unique<Side>();
    for (Side* s : {first.get(), later.get()}) {
      s->frame = new helptest::CRecordingFrame;
      ASSERT_TRUE(s->frame->Create(NULL, "help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
      ASSERT_TRUE(s->view.Create(AfxRegisterWndClass(0), NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), s->frame,
                                 AFX_IDW_PANE_FIRST));
      ASSERT_EQ(s->mgr.InstallPanes(s->frame, 62917), 1);
      ASSERT_NE(s->mgr.GetHelpPane(), nullptr);
      s->dlg = &s->mgr.GetHelpPane()->m_dlg;
    }
    ASSERT_TRUE(first->mgr.MakeHelpDialog());
  }
  std::pair<CString, int> Saved(CHelpPaneDlg* dlg) {
    dlg->SaveState(&reg, "Out");
    return {reg.Load("Out", "szLumoHelpState", ""), reg.Load("Out", "szLumoHelpMode", -9)};
  }

  static constexpr char kKey[] = "Software\\ZephTest\\HelpPaneLater";
  zephtest::RegionResourceScope region;
  std::unique_ptr<Side> first, later;
  CRegConfig reg;
};

TEST_F(HelpPaneMadeLaterTest, CallsBeforeTheWindowLeaveWhatTheyLeaveOnADialogMadeFirst) {
  using Step = std::function<void(CLumoPaneMgr&, CHelpPaneDlg&, CRegConfig&)>;
  const Step load = [](CLumoPaneMgr&, CHelpPaneDlg& d, CRegConfig& r) { d.LoadState(&r); };
  const auto url = [](const char* u) {
    return Step([u](CLumoPaneMgr& m, CHelpPaneDlg&, CRegConfig&) { m.OpenDockingPaneUrl(u); });
  };
  const auto select = [](int k) { return Step([k](CLumoPaneMgr&, CHelpPaneDlg& d, CRegConfig&) { d.SelectKind(k); }); };
  struct Case {
    const char* name;
    const char* state;  // szLumoHelpState, null: none saved
    int tab;            // szLumoHelpMode
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"fresh settings, a page document", nullptr, 2, {load, url("page://Quote/Main.zel")}},
      {"saved tab without a state", nullptr, 3, {load}},
      {"saved state, a web page", "0:0,4:4", 1, {load, url("http://www.example.com/a.htm")}},
      {"saved state of four kinds", "1:0,1,2,3:2", 0, {load, url("page://Quote/Main.zel")}},
      {"a kind without a tab keeps the tab", "1:0,1,2,3:1", 0, {load, select(4)}},
      {"a web page then a page document", nullptr, 0,
       {load, select(3), url("http://www.example.com/a.htm"), url("page://Quote/Main.zel")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    ASSERT_TRUE(reg.Open(HKEY_CURRENT_USER, kKey));
    if (c.state) reg.Save("Setting", "szLumoHelpState", c.state);
    reg.Save("Setting", "szLumoHelpMode", c.tab);
    MakeSides();
    for (const Step& step : c.steps) {
      step(first->mgr, *first->dlg, reg);
      step(later->mgr, *later->dlg, reg);
    }
    ASSERT_EQ(later->dlg->GetSafeHwnd(), nullptr);
    const auto savedFirst = Saved(first->dlg);
    EXPECT_EQ(Saved(later->dlg), savedFirst) << "saved before the window";
    ASSERT_TRUE(later->mgr.MakeHelpDialog());
    CHelpPaneDlg *a = first->dlg, *b = later->dlg;
    EXPECT_EQ(b->GetTabCtrl().GetItemCount(), a->GetTabCtrl().GetItemCount());
    EXPECT_EQ(b->GetTabCtrl().GetCurSel(), a->GetTabCtrl().GetCurSel());
    EXPECT_EQ(b->GetTree().m_nKind, a->GetTree().m_nKind);
    EXPECT_EQ(b->GetTree().GetCount(), a->GetTree().GetCount());
    EXPECT_EQ(b->GetCurrentKind(), a->GetCurrentKind());
    EXPECT_EQ(b->GetTabKinds(), a->GetTabKinds());
    EXPECT_EQ(b->IsTabsShown(), a->IsTabsShown());
    EXPECT_EQ(b->GetTabCtrl().GetStyle() & WS_VISIBLE, a->GetTabCtrl().GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Saved(b), savedFirst);
    first.reset();
    later.reset();
  }
}

}  // namespace
