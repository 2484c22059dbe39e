// The command surface of a main frame on the headless display: the menu bar
// and the toolbars of its creation, the configured top menus, the
// favourites, the bar commands, the GroupView toolbar and its themes, the
// trade menu controls and the pop-ups shown per document, the menu rebuild
// on the data notifications, and a painted frame.
#include <gtest/gtest.h>
#include <windows.h>
#include <sys/stat.h>
#include <zwin/PaintHooks.h>
#include <zwin/Path.h>

#include <XTPCommandBars.h>
#include <XTPControlCustom.h>
#include <XTPControlPopup.h>
#include <XTPImageManager.h>
#include <XTPOffice2007Theme.h>
#include <XTPPopupBar.h>
#include <XTPPropExchange.h>
#include <XTPToolBar.h>

#include <fstream>
#include <string>

#include "AppConfigMaps.h"
#include "AlertInspectBar.h"
#include "AppPath.h"
#include "BarsManager.h"
#include "LoginState.h"
#include "MainFrame.h"
#include "MgrKorr.h"
#include "ModuleMap.h"
#include "PageDoc.h"
#include "PageNoMap.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "TradeUtilSources.h"
#include "UserHtml.h"
#include "XmlDoc.h"
#include "ZephToolBar.h"
#include "FrameMgrFakes.h"

namespace {

// Ten top menus (the bar shows nine) and entries of every rule.
std::string Config() {
  std::string xml = "<?xml version='1.0'?><Configuration><TopMenu>"
                    "<Menu ID='0' name='Quote'>"
                    "<MenuItem Text='Index' Url='page://index' Desc='The index' Code='12'/>"
                    "<MenuItem Text='A&amp;B' Url='page://ab'/>"
                    "<MenuItem Text=''/>"
                    "<MenuItem Text='Routed' Url='page://routed' Code='891'/>"
                    "<MenuItem Text='NoUrl'/>"
                    "<MenuItem Url='page://untitled'/>"
                    "<PopupMenu Text='Empty'><MenuItem Text='x'/></PopupMenu>"
                    "<PopupMenu Text='Sub'><MenuItem Text='S1' Url='page://s1' Code='7'/></PopupMenu>"
                    "<MenuItem Text='Group' Url='page://list?%s' ExtType='1' ExtParam='G1'/>"
                    "</Menu>";
  for (int i = 1; i < 10; i++)
    xml += "<Menu ID='" + std::to_string(i) + "' name='M" + std::to_string(i) + "'><MenuItem Text='E" +
           std::to_string(i) + "' Url='page://e" + std::to_string(i) + "'/></Menu>";
  return xml + "</TopMenu></Configuration>";
}

using framemgrtest::LoggedIn;
CString MenuString(CMenu& menu, int pos) {
  CString s;
  menu.GetMenuString(UINT(pos), s, MF_BYPOSITION);
  return s;
}

class MainFrameBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_config = Config();
    AppConfigServices s;
    s.loadConfigDoc = [this](CXmlDoc& doc) { return doc.LoadStringA(m_config.c_str()); };
    InstallModuleMaps(s);
    m_maps.SetServices(s);
    ASSERT_TRUE(m_maps.Load());
    m_oldMaps = g_pAppConfigMaps;
    g_pAppConfigMaps = &m_maps;
    m_oldInstall = g_pAppPath->GetInstallFolder();
    g_pAppPath->SetInstallFolderPath(zwin::ToWinPath(m_dir.path()).c_str());
    SetServiceManagers(&m_login, nullptr);
    frame = new CMainFrame(nullptr, "1.0");
    ASSERT_TRUE(frame->Create(NULL, "main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 600)));
    ASSERT_NE(frame->GetPageTemplate()->OpenInTab(nullptr, 0, 0), nullptr);
    bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    menu = bars->GetMenuBar();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    SetServiceManagers(nullptr, nullptr);
    g_pAppPath->SetInstallFolderPath(m_oldInstall);
    g_pAppConfigMaps = m_oldMaps;
    g_PageNoMap.ClearSystemPages();
    // A case may install a theme of its own (the ribbon's): later tests draw
    // under the program's default paint manager, as a fresh process does.
    CXTPPaintManager::SetCustomTheme(nullptr);
  }
  CXTPControl* MenuControl(int id) { return menu->GetControls()->FindControl(id); }
  // The user's favourites folder as a POSIX path.
  std::string FavoritesDir() { return zwin::ToPosixPath(std::string(g_pAppPath->GetUserFavoriteFolder())); }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  zephtest::RegionResourceScope m_region;
  zephtest::TempDir m_dir;
  std::string m_config;
  CAppConfigMaps m_maps;
  CAppConfigMaps* m_oldMaps = nullptr;
  CString m_oldInstall;
  LoggedIn m_login;
  CMainFrame* frame = nullptr;
  CXTPCommandBars* bars = nullptr;
  CXTPMenuBar* menu = nullptr;
};

TEST_F(MainFrameBarsTest, CreationMakesTheMenuBarAndTheToolbarsOfTheSlots) {
  EXPECT_EQ(menu->GetTitle(), CString("PELO Menu"));
  EXPECT_EQ(menu->GetFlags() & 5888, 5888u);
  EXPECT_FALSE(menu->IsCloseable());
  EXPECT_FALSE(menu->IsCustomizable());
  EXPECT_FALSE(menu->CanDock(xtpBarLeft));
  // Slot, bar id, shown at first.
  const struct {
    int slot;
    UINT id;
    BOOL shown;
  } slots[] = {{0, 6993, TRUE},  {1, 6994, TRUE},   {2, 6995, TRUE},   {6, 7000, FALSE}, {7, 6992, TRUE},
               {10, 6999, FALSE}, {11, 7009, FALSE}, {12, 7001, FALSE}, {13, 7010, FALSE}};
  for (const auto& s : slots) {
    CXTPToolBar* bar = frame->GetToolBar(s.slot);
    ASSERT_NE(bar, nullptr) << s.id;
    EXPECT_EQ(bar->GetBarID(), s.id);
    EXPECT_EQ(bars->GetToolBar(s.id), bar);
    EXPECT_EQ(bar->IsVisible(), s.shown) << s.id;
    EXPECT_FALSE(bar->IsCustomizable()) << s.id;
  }
  // The program bar ends with the quick-trade button, drawn from its picture.
  CXTPControl* quick = frame->GetToolBar(0)->GetControls()->FindControl(6265);
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->GetType(), xtpControlButton);
  EXPECT_NE(XTPImageManager()->GetImage(6265, 16), nullptr);
  // The function bar carries the drawing tools: the three group buttons, their
  // menus and the inspector, each with its tool's picture.
  CXTPControls* functions = frame->GetToolBar(2)->GetControls();
  const struct {
    int id, icon;
  } tools[] = {{6227, 6232}, {6228, 6236}, {6229, 6246}, {6244, 6244}};
  for (const auto& t : tools) {
    CXTPControl* c = functions->FindControl(t.id);
    ASSERT_NE(c, nullptr) << t.id;
    EXPECT_EQ(c->GetIconId(), t.icon) << t.id;
    EXPECT_NE(XTPImageManager()->GetImage(UINT(t.icon), 16), nullptr) << t.id;
  }
  auto* lines = dynamic_cast<CXTPControlPopup*>(functions->FindControl(6227));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->GetType(), xtpControlSplitButtonPopup);
  ASSERT_NE(lines->GetCommandBar(), nullptr);
  CXTPControls* menuItems = lines->GetCommandBar()->GetControls();
  ASSERT_GT(menuItems->GetCount(), 0);
  for (int i = 0; i < menuItems->GetCount(); i++)
    EXPECT_NE(XTPImageManager()->GetImage(UINT(menuItems->GetAt(i)->GetID()), 16), nullptr)
        << menuItems->GetAt(i)->GetID();
  // The command-entry bar docks only at the right (or floats).
  EXPECT_EQ(frame->GetToolBar(6)->GetPosition(), xtpBarRight);
  EXPECT_TRUE(frame->GetToolBar(6)->CanDock(xtpBarRight));
  EXPECT_FALSE(frame->GetToolBar(6)->CanDock(xtpBarTop));
  // The full-screen bar: the top menus and the way out.
  CXTPToolBar* full = frame->GetToolBar(10);
  for (int id : {5031, 6440, 6441, 6442}) EXPECT_NE(full->GetControls()->FindControl(id), nullptr) << id;
  auto* first = dynamic_cast<CXTPControlPopup*>(full->GetControls()->FindControl(5031));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetType(), xtpControlSplitButtonPopup);
  EXPECT_EQ(first->GetStyle(), xtpButtonCaption);
  EXPECT_EQ(first->GetCaption(), zephtest::LoadText(5031).Left(zephtest::LoadText(5031).Find('\n')));
  ASSERT_NE(first->GetCommandBar(), nullptr);
  EXPECT_GT(first->GetCommandBar()->GetControls()->GetCount(), 0) << "top menu 0 under 5031";
  // The menu-style bar holds the hidden 24 x 24 box 6300.
  auto* box = dynamic_cast<CXTPControlCustom*>(frame->GetToolBar(11)->GetControls()->FindControl(6300));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->IsVisible());
  ASSERT_NE(box->GetControl(), nullptr);
  CRect rc;
  box->GetControl()->GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(24, 24));
  // Split buttons are made by the frame; their pop-ups fill as they open.
  auto* back = dynamic_cast<CXTPControlPopup*>(frame->GetToolBar(1)->GetControls()->FindControl(6201));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetType(), xtpControlSplitButtonPopup);
  // The status bar answers to its own id.
  EXPECT_EQ(GetDlgItem(frame->m_hWnd, 59393), frame->GetStatusBar().m_hWnd);
}

// The slot bars dock in one batch, laid out once: the browse, function and
// common bars still share the row after the program bar's, side by side.
TEST_F(MainFrameBarsTest, TheBrowseFunctionAndCommonBarsShareOneRow) {
  CXTPToolBar* program = frame->GetToolBar(0);
  CXTPToolBar* row[] = {frame->GetToolBar(1), frame->GetToolBar(2), frame->GetToolBar(7)};
  ASSERT_NE(program, nullptr);
  for (CXTPToolBar* bar : row) ASSERT_NE(bar, nullptr);
  EXPECT_NE(program->GetDockRow(), menu->GetDockRow());
  CRect rects[3];
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(row[i]->GetDockRow(), row[0]->GetDockRow()) << i;
    row[i]->GetWindowRect(&rects[i]);
    frame->ScreenToClient(&rects[i]);
    EXPECT_EQ(rects[i].top, rects[0].top) << i;
    EXPECT_GT(rects[i].Width(), 0) << i;
  }
  EXPECT_NE(program->GetDockRow(), row[0]->GetDockRow());
  CRect programRect;
  program->GetWindowRect(&programRect);
  frame->ScreenToClient(&programRect);
  EXPECT_GE(rects[0].top, programRect.bottom) << "below the program bar";
  // Side by side, none over another.
  for (int i = 0; i < 3; i++)
    for (int j = i + 1; j < 3; j++) {
      CRect both;
      EXPECT_FALSE(both.IntersectRect(&rects[i], &rects[j])) << i << " " << j;
    }
}

TEST_F(MainFrameBarsTest, TopMenusFollowTheConfigurationRules) {
  // The page tab's activation showed the page document's pop-ups, before any idle time.
  EXPECT_EQ(bars->GetActiveDocTemplate(), 2u);
  // Nine top menus at most: 6450-6458 captioned, none for the tenth.
  for (int i = 0; i < 9; i++) {
    CXTPControl* c = MenuControl(6450 + i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_TRUE(c->IsVisible());
    EXPECT_EQ(c->GetCaption(), i == 0 ? CString("Quote") : CString("M") + char('0' + i));
  }
  CMenu* quote = frame->GetTopMenuPopup(0);
  ASSERT_NE(quote, nullptr);
  ASSERT_NE(quote->GetSafeHmenu(), nullptr);
  // The entries as the rules leave them: the code shown and kept as a page
  // number, "&" literal, the routing code without a routing service, no
  // entry without an address or text, no empty pop-up.
  const char* expected[] = {"Index [12]", "A&&B", "", "Routed", "Sub"};
  ASSERT_EQ(quote->GetMenuItemCount(), 5);
  for (int i = 0; i < 5; i++) EXPECT_EQ(MenuString(*quote, i), CString(expected[i])) << i;
  EXPECT_EQ(quote->GetMenuItemID(2), 0u) << "a separator";
  CString url, name;
  EXPECT_TRUE(g_PageNoMap.Lookup(12, url, name));
  EXPECT_EQ(url, CString("page://index"));
  EXPECT_FALSE(g_PageNoMap.Lookup(891, url, name));
  CMenu* sub = quote->GetSubMenu(4);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(MenuString(*sub, 0), CString("S1 [07]"));
  // Each entry's address is its command's.
  CCommandIdPool::Entry entry;
  ASSERT_TRUE(frame->GetConfigCommands().Lookup(quote->GetMenuItemID(0), entry));
  EXPECT_EQ(entry.strUrl, CString("page://index"));
  EXPECT_EQ(entry.strDesc, CString("The index"));
  // The group entry records its group even with no list manager to fill it.
  EXPECT_TRUE(frame->IsMenuSymbolGroup(1, "G1"));
  EXPECT_FALSE(frame->IsMenuSymbolGroup(1, "G2"));
  EXPECT_FALSE(frame->IsMenuSymbolGroup(2, "G1"));

  // A shorter configuration hides the captions it no longer has.
  m_config = "<Configuration><TopMenu><Menu ID='0' name='Only'><MenuItem Text='E' Url='page://e'/></Menu>"
             "</TopMenu></Configuration>";
  ASSERT_TRUE(m_maps.Load());
  frame->SendMessage(WM_USER + 100, 12, 0);
  EXPECT_EQ(MenuControl(6450)->GetCaption(), CString("Only"));
  EXPECT_FALSE(MenuControl(6451)->IsVisible());
  EXPECT_FALSE(frame->IsMenuSymbolGroup(1, "G1")) << "the group list is rebuilt";
  EXPECT_FALSE(g_PageNoMap.Lookup(12, url, name)) << "the old menu's page numbers are gone";
  auto* popup = dynamic_cast<CXTPControlPopup*>(MenuControl(6450));
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->GetCommandBar(), nullptr);
  ASSERT_EQ(popup->GetCommandBar()->GetControls()->GetCount(), 1);
  EXPECT_EQ(popup->GetCommandBar()->GetControls()->GetAt(0)->GetCaption(), CString("E"));
}

TEST_F(MainFrameBarsTest, AListChangeRebuildsTheMenusOnlyForAGroupTheyShow) {
  // Kind 14: a 16-bit list kind and the group key.
  struct Record {
    short kind;
    char key[16];
  };
  const int rebuilds = frame->GetMenuRebuildCount();
  const UINT before = frame->GetConfigCommands().Add("page://probe", "probe", "probe");
  ASSERT_NE(before, 0u);
  Record other{1, "G2"};
  frame->SendMessage(WM_USER + 100, 14, reinterpret_cast<LPARAM>(&other));
  CCommandIdPool::Entry entry;
  EXPECT_TRUE(frame->GetConfigCommands().Lookup(before, entry)) << "another group: no rebuild";
  EXPECT_EQ(frame->GetMenuRebuildCount(), rebuilds);
  Record shown{1, "G1"};
  frame->SendMessage(WM_USER + 100, 14, reinterpret_cast<LPARAM>(&shown));
  EXPECT_FALSE(frame->GetConfigCommands().Lookup(before, entry) && entry.strUrl == "page://probe")
      << "the menus' table was emptied and refilled";
  EXPECT_TRUE(frame->IsMenuSymbolGroup(1, "G1"));
  EXPECT_EQ(frame->GetMenuRebuildCount(), rebuilds + 1);
}

TEST_F(MainFrameBarsTest, FavouritesListFoldersFirstAndShowAmpersands) {
  const std::string fav = FavoritesDir();
  ASSERT_EQ(system(("mkdir -p '" + fav + "/Sub' '" + fav + "/EmptySub'").c_str()), 0);
  std::ofstream(fav + "/A&B.zel") << "<Link/>";
  std::ofstream(fav + "/Sub/Inner.zel") << "<Link/>";
  std::ofstream(fav + "/EmptySub/not-a-link.txt") << "x";
  CMenu favorites;
  ASSERT_TRUE(favorites.CreatePopupMenu());
  ASSERT_TRUE(frame->BuildFavoritesMenu(favorites));
  ASSERT_EQ(favorites.GetMenuItemCount(), 2) << "no pop-up for a folder without links";
  EXPECT_EQ(MenuString(favorites, 0), CString("Sub"));
  ASSERT_NE(favorites.GetSubMenu(0), nullptr);
  EXPECT_EQ(MenuString(*favorites.GetSubMenu(0), 0), CString("Inner"));
  EXPECT_EQ(MenuString(favorites, 1), CString("A&&B"));
  CCommandIdPool::Entry entry;
  ASSERT_TRUE(frame->GetFavoriteCommands().Lookup(favorites.GetMenuItemID(1), entry));
  EXPECT_EQ(entry.strUrl, g_pAppPath->GetUserFavoriteFolder() + "\\A&B.zel");
  EXPECT_EQ(entry.strText, CString("A&B"));
  EXPECT_TRUE(frame->IsFavoritesBuilt());

  // The favourites split button shows menu 12, a separator, then the links.
  auto* split = dynamic_cast<CXTPControlPopup*>(frame->GetToolBar(1)->GetControls()->FindControl(6257));
  ASSERT_NE(split, nullptr);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(split->GetCommandBar()));
  CXTPControls* items = split->GetCommandBar()->GetControls();
  ASSERT_EQ(items->GetCount(), 4);
  EXPECT_EQ(items->GetAt(0)->GetID(), 25344);
  EXPECT_TRUE(items->GetAt(2)->GetBeginGroup());
  EXPECT_EQ(items->GetAt(3)->GetCaption(), CString("A&&B"));
  EXPECT_EQ(split->GetStyle(), xtpButtonIcon);
}

TEST_F(MainFrameBarsTest, BarCommandsToggleTheirSlotsAndAnswerTheirState) {
  CXTPToolBar* nav = frame->GetToolBar(1);
  auto state = [&](UINT id) {
    struct Probe : CCmdUI {
      BOOL enabled = TRUE;
      int check = -1;
      void Enable(BOOL b) override { enabled = b; }
      void SetCheck(int n) override { check = n; }
    } probe;
    probe.m_nID = id;
    EXPECT_TRUE(frame->RouteBarCommand(id, CN_UPDATE_COMMAND_UI, &probe));
    return std::make_pair(probe.enabled, probe.check);
  };
  EXPECT_EQ(state(6212), std::make_pair(TRUE, 1));
  ASSERT_TRUE(frame->RouteBarCommand(6212, CN_COMMAND, nullptr));
  EXPECT_FALSE(nav->IsVisible());
  EXPECT_EQ(state(6212), std::make_pair(TRUE, 0));
  // No user toolbar 0 without its buttons: disabled.
  EXPECT_EQ(state(6215).first, FALSE);
  // The menu bar or the menu-style bar, one at a time; neither is closed from the bars' list.
  EXPECT_FALSE(menu->IsCloseable());
  EXPECT_FALSE(frame->GetToolBar(11)->IsCloseable());
  CXTPControl* back = frame->GetToolBar(11)->GetControls()->FindControl(6225);
  ASSERT_NE(back, nullptr) << "the way back to the menu bar";
  EXPECT_FALSE(back->GetCaption().IsEmpty());
  EXPECT_EQ(state(6225), std::make_pair(TRUE, 1));
  ASSERT_TRUE(frame->RouteBarCommand(6226, CN_COMMAND, nullptr));
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_TRUE(frame->GetToolBar(11)->IsVisible());
  EXPECT_EQ(state(6226), std::make_pair(TRUE, 1));
  EXPECT_EQ(state(6225), std::make_pair(TRUE, 0));
  // 6226 again switches back: the menu bar, not a frame without menus.
  ASSERT_TRUE(frame->RouteBarCommand(6226, CN_COMMAND, nullptr));
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FALSE(frame->GetToolBar(11)->IsVisible());
  EXPECT_EQ(state(6226), std::make_pair(TRUE, 0));
  EXPECT_EQ(state(6225), std::make_pair(TRUE, 1));
  ASSERT_TRUE(frame->RouteBarCommand(6226, CN_COMMAND, nullptr));
  ASSERT_TRUE(frame->RouteBarCommand(6225, CN_COMMAND, nullptr));
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_FALSE(frame->GetToolBar(11)->IsVisible());
  // 6225 while the menu bar shows keeps it.
  ASSERT_TRUE(frame->RouteBarCommand(6225, CN_COMMAND, nullptr));
  EXPECT_TRUE(menu->IsVisible());
  // The user toolbar from its settings, with text below the icons for style 2.
  frame->GetUserBarIds(1).Add(6207);
  frame->GetUserBarIds(1).Add(6201);
  frame->SetUserBarTextOpt(1, 2);
  ASSERT_TRUE(frame->BuildUserToolBar(1));
  CXTPToolBar* user = frame->GetToolBar(5);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->GetBarID(), 6998u);
  EXPECT_TRUE(user->IsVisible());
  EXPECT_TRUE(user->IsTextBelowIcons());
  EXPECT_EQ(user->GetControls()->GetCount(), 2);
  CXTPControl* full = user->GetControls()->FindControl(6207);
  ASSERT_NE(full, nullptr);
  EXPECT_STREQ(full->GetCaption(), GetLineFeedField(zephtest::LoadText(6207), 1)) << "a plain button takes its text";
  EXPECT_STREQ(full->GetTooltip(), full->GetCaption());
  frame->GetUserBarIds(1).RemoveAll();
  ASSERT_TRUE(frame->BuildUserToolBar(1));
  EXPECT_EQ(frame->GetToolBar(5), nullptr);
  EXPECT_EQ(bars->GetToolBar(6998), nullptr);
}

// The trade side's layout for GroupView.
class GroupViewTest : public MainFrameBarsTest {
 protected:
  void UseLayout(const char* xml) {
    m_layout = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, "TradeLayout");
    ASSERT_TRUE(m_layout->LoadFromString(xml));
    CMainFrame::TradeMenuHooks hooks;
    hooks.tradeLayout = [this] { return m_layout.get(); };
    hooks.updateGroupViewButtons = [this] { m_updates++; };
    frame->SetTradeMenuHooks(std::move(hooks));
  }
  std::unique_ptr<CXTPPropExchangeXMLNode> m_layout;
  int m_updates = 0;
};

TEST_F(GroupViewTest, FirstBuildFloatsHiddenAndARebuildKeepsTheShownBarOnTop) {
  UseLayout("<TradeLayout><BmpBar>0</BmpBar><ColorBase>6</ColorBase><ButtonSize>60,22</ButtonSize>"
            "<GroupDoc><ID>500</ID><Description>Stock</Description><Tips>Stock orders</Tips></GroupDoc>"
            "<GroupDoc><ID>508</ID><Description>All</Description><Tips>Every group</Tips></GroupDoc>"
            "</TradeLayout>");
  ASSERT_EQ(frame->RebuildGroupViewBar(), 1);
  CXTPToolBar* bar = frame->GetGroupViewBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPosition(), xtpBarFloating);
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(m_updates, 1);
  // BmpBar 0: caption buttons and the gradient theme; 508 on the right with its icon.
  ASSERT_EQ(bar->GetControls()->GetCount(), 2);
  CXTPControl* stock = bar->GetControls()->GetAt(0);
  EXPECT_EQ(stock->GetID(), 500);
  EXPECT_EQ(stock->GetStyle(), xtpButtonCaption);
  EXPECT_EQ(stock->GetCaption(), CString("Stock"));
  EXPECT_EQ(stock->GetTooltip(), CString("Stock orders"));
  EXPECT_EQ(stock->GetDescription(), CString("Stock"));
  CXTPControl* all = bar->GetControls()->GetAt(1);
  EXPECT_TRUE(all->GetFlags() & xtpFlagRightAlign);
  EXPECT_EQ(all->GetStyle(), xtpButtonIconAndCaption);
  EXPECT_EQ(all->GetDescription(), CString("Every group"));
  EXPECT_NE(dynamic_cast<CZephGradientTheme*>(bar->GetPaintManager()), nullptr);
  EXPECT_EQ(bar->GetButtonSize(), CSize(60, 22));
  EXPECT_TRUE(bar->IsStretched());
  EXPECT_FALSE(bar->CanDock(xtpBarLeft) && (bar->GetFlags() & xtpFlagAlignAny));

  // Shown, then rebuilt with images: still shown, now at the top.
  bar->SetVisible(TRUE);
  UseLayout("<TradeLayout><BmpBar>1</BmpBar><GroupDoc><ID>501</ID><Description>Fut</Description></GroupDoc>"
            "</TradeLayout>");
  ASSERT_EQ(frame->RebuildGroupViewBar(), 1);
  bar = frame->GetGroupViewBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetPosition(), xtpBarTop);
  ASSERT_EQ(bar->GetControls()->GetCount(), 1);
  EXPECT_EQ(bar->GetControls()->GetAt(0)->GetStyle(), xtpButtonAutomatic);
  EXPECT_TRUE(bar->GetControls()->GetAt(0)->GetCaption().IsEmpty());
  EXPECT_NE(XTPImageManager()->GetImage(501, 16, xtpImageHot), XTPImageManager()->GetImage(501, 16))
      << "hot and normal pictures of the group buttons";
  EXPECT_EQ(bars->GetToolBar(1013), bar) << "one GroupView bar";
  // The checked group shows its checked picture, the others their normal one.
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  auto count = [bar](COLORREF colour) {
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CRect rc;
    bar->GetClientRect(&rc);
    HDC dc = ::GetDC(bar->m_hWnd);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += ::GetPixel(dc, x, y) == colour;
    ::ReleaseDC(bar->m_hWnd, dc);
    return n;
  };
  const COLORREF normal = RGB(214, 226, 242), checked = RGB(251, 180, 100);
  EXPECT_GT(count(normal), 50);
  EXPECT_EQ(count(checked), 0);
  bar->GetControls()->GetAt(0)->SetChecked(TRUE);
  EXPECT_GT(count(checked), 50);
  EXPECT_EQ(count(normal), 0);

  // BmpBar 2: the context-tab theme.
  UseLayout("<TradeLayout><BmpBar>2</BmpBar></TradeLayout>");
  ASSERT_EQ(frame->RebuildGroupViewBar(), 1);
  EXPECT_NE(dynamic_cast<CZephContextTabTheme*>(frame->GetGroupViewBar()->GetPaintManager()), nullptr);
}

TEST_F(GroupViewTest, NoLayoutLeavesTheBarEmptyButAdded) {
  ASSERT_EQ(frame->RebuildGroupViewBar(), 1);
  ASSERT_NE(frame->GetGroupViewBar(), nullptr);
  EXPECT_EQ(frame->GetGroupViewBar()->GetControls()->GetCount(), 0);
}

TEST_F(MainFrameBarsTest, ColourVariantsSelectTheirIniOnlyUnderTheOffice2007Themes) {
  // The frame's bars under the ribbon theme, as the program sets it.
  CXTPPaintManager::SetCustomTheme(new CXTPRibbonTheme);
  const struct {
    int variant;
    int applied;
    const char* prefix;
  } cases[] = {{2, 1, "OFFICE2007AQUA"}, {5, 1, "OFFICE2007AQUA"}, {6, 0, "OFFICE2007AQUA"},
               {0, 0, "OFFICE2007AQUA"},  // the black variant's images are not carried
               {-1, 0, "OFFICE2007AQUA"}};
  for (const auto& c : cases) {
    EXPECT_EQ(frame->ApplyColorBase(c.variant), c.applied) << c.variant;
    EXPECT_EQ(CXTPOffice2007Theme::GetImages()->GetPrefix(), CString(c.prefix)) << c.variant;
  }
  // The aqua images: context tabs of five parts in every colour.
  for (int colour = 1; colour <= 7; colour++) {
    CXTPOffice2007Image* tab = CXTPOffice2007Theme::GetImages()->LoadImage("CONTEXTTAB" + ContextTabColorName(colour));
    ASSERT_NE(tab, nullptr) << colour;
    EXPECT_EQ(tab->GetSource(4, 5).Height(), 22);
  }
  EXPECT_NE(CXTPOffice2007Theme::GetImages()->LoadImage("CONTEXTTABSEPARATOR"), nullptr);
  EXPECT_EQ(CXTPOffice2007Theme::GetImages()->GetIniValue("ContextTabParts"), CString("5"));
  // Another theme: nothing changes.
  CXTPPaintManager::SetTheme(xtpThemeOfficeXP);
  EXPECT_EQ(frame->ApplyColorBase(2), 0);
}

TEST_F(MainFrameBarsTest, TradeMenuControlsAndThePopupsOfEachDocument) {
  // The region library has no trade menu text: 6799 is a right-aligned pop-up
  // that the trade side fills as it opens.
  auto* trade = dynamic_cast<CXTPControlPopup*>(MenuControl(6799));
  ASSERT_NE(trade, nullptr);
  EXPECT_TRUE(trade->GetFlags() & xtpFlagRightAlign);
  ASSERT_NE(trade->GetCommandBar(), nullptr);
  int inserted = 0;
  CMainFrame::TradeMenuHooks hooks;
  hooks.fillTradeMenu = [](CMenu& m) { return m.AppendMenu(MF_STRING, 6705, "Order"); };
  hooks.fillTradeSubMenus = [](CMenu& m) {
    for (int i = 0; i < 3; i++) {
      CMenu sub;
      sub.CreatePopupMenu();
      sub.AppendMenu(MF_STRING, 6720 + i, "item");
      m.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub.Detach()), (CString("Sub") + char('A' + i)));
    }
    return TRUE;
  };
  hooks.insertPaneMenus = [&](CXTPControls* controls, int before) {
    CXTPControl* c = controls->Add(xtpControlPopup, 6730, nullptr, before);
    c->SetCaption("Pane");
    return ++inserted;
  };
  CXTPControl* executed = nullptr;
  hooks.menuControlExecuted = [&](CXTPControl* c) { executed = c; };
  frame->SetTradeMenuHooks(hooks);
  // The executed control itself reaches the trade side.
  EXPECT_TRUE(frame->RouteBarCommand(6799, CN_COMMAND, nullptr));
  EXPECT_EQ(executed, trade);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(trade->GetCommandBar()));
  ASSERT_EQ(trade->GetCommandBar()->GetControls()->GetCount(), 1);
  EXPECT_EQ(trade->GetCommandBar()->GetControls()->GetAt(0)->GetID(), 6705);

  // The three trade sub-menus are made from the trade side's menu.
  XTP_COMMANDBARS_CREATECONTROL cs;
  cs.nID = 6912;
  cs.lpszCaption = "placeholder";
  ASSERT_TRUE(frame->CreateTradeSubMenuControl(cs));
  std::unique_ptr<CXTPControl> sub(cs.pControl);
  EXPECT_EQ(sub->GetID(), 6912);
  EXPECT_EQ(sub->GetCaption(), CString("SubB"));
  auto* subPopup = dynamic_cast<CXTPControlPopup*>(sub.get());
  ASSERT_NE(subPopup, nullptr);
  EXPECT_NE(subPopup->GetCommandBar()->GetControls()->FindControl(6721), nullptr);

  // The pane's own pop-ups go in front of 6911 and hide the three; a second
  // adjustment replaces them rather than adding more.
  frame->AdjustMenuBar();
  frame->AdjustMenuBar();
  CXTPControls* controls = menu->GetControls();
  EXPECT_EQ(controls->IndexOf(MenuControl(6730)) + 1, controls->IndexOf(MenuControl(6911)));
  EXPECT_EQ(controls->IndexOf(MenuControl(6910)) + 1, controls->IndexOf(MenuControl(6730))) << "one pane pop-up";
  EXPECT_FALSE(MenuControl(6910)->IsVisible());
  for (int id : {6911, 6912, 6913}) EXPECT_FALSE(MenuControl(id)->IsVisible()) << id;

  // Shown per document: 7007 and the trade pop-ups with the trade document,
  // 7008 and the File menu with the page document, Help always.
  bars->SetActiveDocTemplate(2);
  CXTPControl* file = controls->GetAt(0);
  CXTPControl* help = nullptr;
  for (int i = 0; i < controls->GetCount(); i++)
    if (auto* p = dynamic_cast<CXTPControlPopup*>(controls->GetAt(i)))
      if (p->GetCommandBar() && p->GetCommandBar()->GetControls()->FindControl(57664)) help = p;
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(file->IsVisible());
  EXPECT_TRUE(MenuControl(7008)->IsVisible());
  EXPECT_FALSE(MenuControl(7007)->IsVisible());
  EXPECT_TRUE(help->IsVisible());
  EXPECT_TRUE(MenuControl(6450)->IsVisible());
  bars->SetActiveDocTemplate(1014);
  EXPECT_FALSE(MenuControl(6450)->IsVisible()) << "the trade view has menus of its own";
  EXPECT_FALSE(file->IsVisible());
  EXPECT_FALSE(MenuControl(7008)->IsVisible());
  EXPECT_TRUE(MenuControl(7007)->IsVisible());
  EXPECT_TRUE(help->IsVisible());
  EXPECT_TRUE(MenuControl(6799)->IsVisible());
  // The frame's idle update follows its active document: the page tab's.
  frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_EQ(bars->GetActiveDocTemplate(), 2u);
  EXPECT_TRUE(MenuControl(7008)->IsVisible());
}

TEST_F(MainFrameBarsTest, SplitButtonPromptsAndIcons) {
  EXPECT_EQ(frame->GetCommandIconId(6201), 6201);
  EXPECT_EQ(frame->GetCommandIconId(6440), 6440) << "on the full-screen bar";
  EXPECT_EQ(frame->GetCommandIconId(4242), -1);
  auto* fav = dynamic_cast<CXTPControlPopup*>(frame->GetToolBar(1)->GetControls()->FindControl(6257));
  ASSERT_NE(fav, nullptr);
  // Empty: the prompt of the icon.
  EXPECT_EQ(frame->UpdateSplitButtonPrompt(25344, 6257), 0);
  EXPECT_EQ(fav->GetDescription(), zephtest::LoadText(6257));
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(fav->GetCommandBar()));
  EXPECT_EQ(frame->UpdateSplitButtonPrompt(25344, 6257), 1);
  EXPECT_EQ(fav->GetIconId(), 25344);
  EXPECT_EQ(frame->UpdateSplitButtonPrompt(4242, 6257), 0);
  EXPECT_EQ(fav->GetDescription(), zephtest::LoadText(25344)) << "the icon's prompt";
}

TEST_F(MainFrameBarsTest, TabValuesAndTheHtmlControl) {
  frame->SetActiveTabId(0);
  frame->SetTabValue(3, "first");
  frame->SetActiveTabId(5);
  CString value = "stale";
  frame->GetTabValue(3, value);
  EXPECT_TRUE(value.IsEmpty());
  frame->SetTabValue(3, "fifth");
  frame->SetActiveTabId(0);
  frame->GetTabValue(3, value);
  EXPECT_EQ(value, CString("first"));
  // One HTML control of mode 3, id 1, for the active tab index.
  CZephHtmlCtrl* html = frame->GetActiveHtmlControl();
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->GetDlgCtrlID(), 1);
  EXPECT_EQ(html->GetMode(), 3);
  EXPECT_EQ(frame->CreateHtmlControls(), 1);
  ASSERT_NE(frame->GetActiveHtmlControl(), nullptr) << "made again";
  EXPECT_EQ(frame->GetActiveHtmlControl()->GetDlgCtrlID(), 1);
  EXPECT_EQ(frame->NavigateCurrentHtmlView(0, "http://x"), 0);
  EXPECT_EQ(frame->NavigateCurrentHtmlView(2, "http://x"), 1);
  EXPECT_EQ(frame->NavigateCurrentHtmlView(1, ""), 0);
  frame->DestroyHtmlControls();
  EXPECT_EQ(frame->GetActiveHtmlControl(), nullptr);
  EXPECT_EQ(frame->SendMessage(WM_XTP_CONTROLSELECTED, TRUE, 0), 0);
}

// A browser view borrows the active tab's control while it lives and gives
// it back bare (no script interface, hidden, blank, the frame its parent); a
// second view while it is lent makes its own; the frame's controls going
// take it back from a view still holding it.
TEST_F(MainFrameBarsTest, ABrowserViewBorrowsTheTabsControlAndGivesItBack) {
  CZephHtmlCtrl* html = frame->GetTabHtmlCtrl();
  ASSERT_NE(html, nullptr);
  auto make = [&](UINT id) {
    auto* view = new CHtmlViewWnd;
    EXPECT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, id));
    return view;
  };
  CHtmlViewWnd* view = make(4711);
  EXPECT_TRUE(view->IsBorrowedCtrl());
  EXPECT_EQ(view->GetHtmlCtrl(), html);
  EXPECT_EQ(html->GetParent(), view);
  EXPECT_EQ(html->GetHtmlExternal(), static_cast<CHtmlExternal*>(view));
  EXPECT_EQ(frame->GetTabHtmlCtrl(), nullptr) << "lent";
  CHtmlViewWnd* second = make(4712);
  EXPECT_FALSE(second->IsBorrowedCtrl());
  ASSERT_NE(second->GetHtmlCtrl(), nullptr);
  EXPECT_NE(second->GetHtmlCtrl(), html);
  second->DestroyWindow();

  // Previous and next: off while the page named no symbol.
  struct Probe : CCmdUI {
    BOOL on = -1;
    void Enable(BOOL b = TRUE) override { on = b; }
  };
  view->SetNeighbourSymbols("", "2330.TW");
  for (UINT id : {6204u, 6205u}) {
    Probe probe;
    probe.m_nID = id;
    EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    EXPECT_EQ(probe.on, id == 6205u) << id;
  }

  auto nextOn = [&] {
    Probe probe;
    probe.m_nID = 6205;
    view->OnCmdMsg(6205, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.on;
  };
  // Recording an address: nothing before the page told one, and a ".PDF"
  // document empties the page's values without being recorded.
  EXPECT_FALSE(view->OpenUrl("http://broker.example/a.htm", FALSE, TRUE));
  EXPECT_TRUE(nextOn()) << "nothing changed";
  view->SetPageAddress("http://broker.example/focus", "focus");
  EXPECT_FALSE(view->OpenUrl("http://broker.example/REPORT.PDF", FALSE, TRUE));
  EXPECT_FALSE(nextOn()) << "the page's values emptied";

  ASSERT_TRUE(html->Navigate("https://broker.example/focus"));
  view->DestroyWindow();
  EXPECT_EQ(html->GetParent(), frame);
  EXPECT_FALSE(html->IsWindowVisible());
  EXPECT_EQ(html->GetHtmlExternal(), nullptr);
  EXPECT_EQ(html->GetLocationURL(), CString("about:blank"));
  EXPECT_EQ(frame->GetTabHtmlCtrl(), html) << "free again";

  CHtmlViewWnd* third = make(4713);
  ASSERT_TRUE(third->IsBorrowedCtrl());
  frame->DestroyHtmlControls();
  EXPECT_EQ(third->GetHtmlCtrl(), nullptr);
  third->DestroyWindow();
}

TEST_F(MainFrameBarsTest, TheMatchReportPopupOfTheViewMenuFollowsThePaneKindOfTheMode) {
  auto* view = dynamic_cast<CXTPControlPopup*>(MenuControl(7008));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCaption(), CString("檢視(&V)"));
  CXTPControls* items = view->GetCommandBar()->GetControls();
  EXPECT_EQ(items->FindControl(6262), nullptr) << "not a direct item of the view menu";
  CXTPControlPopup* sub = nullptr;
  for (int i = 0; i < items->GetCount(); i++)
    if (auto* p = dynamic_cast<CXTPControlPopup*>(items->GetAt(i)))
      if (p->GetCaption() == CString("成交回報(&M)")) sub = p;
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->GetCommandBar(), nullptr);
  CXTPControls* subItems = sub->GetCommandBar()->GetControls();
  ASSERT_NE(subItems->FindControl(6262), nullptr);
  ASSERT_NE(subItems->FindControl(6263), nullptr);
  // Service type 1 allows pane kind 14, type 0 does not; each opening reads it again.
  for (int type : {1, 0, 1}) {
    tradeutil::TheSources().orloServiceType = [type] { return type; };
    frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(view->GetCommandBar()));
    EXPECT_EQ(bool(sub->IsVisible()), type == 1) << type;
    frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(sub->GetCommandBar()));
    for (int id : {6262, 6263}) EXPECT_EQ(bool(subItems->FindControl(id)->IsVisible()), type == 1) << id;
  }
  tradeutil::TheSources().orloServiceType = nullptr;
}

TEST_F(MainFrameBarsTest, CommonPagesPopupListsThePagesThatStillExist) {
  const std::string pages = zwin::ToPosixPath(std::string(g_pAppPath->GetUserPageFolder()));
  const std::string data = zwin::ToPosixPath(std::string(g_pAppPath->GetUserDataFolder()));
  ASSERT_EQ(system(("mkdir -p '" + pages + "/Deep' '" + data + "'").c_str()), 0);
  std::ofstream(pages + "/Deep/Kept.xml") << "<Page/>";
  const CString folder = g_pAppPath->GetUserPageFolder();
  frame->GetCommonPageUrls()[0] = "page://" + folder + "\\Gone.xml";
  frame->GetCommonPageNames()[0] = "Gone";
  frame->GetCommonPageUrls()[3] = "page://" + folder + "\\deep\\KEPT.xml";  // case does not matter
  frame->GetCommonPageNames()[3] = "Kept";
  ASSERT_TRUE(frame->SaveCommonPages());
  auto* split = dynamic_cast<CXTPControlPopup*>(frame->GetToolBar(1)->GetControls()->FindControl(6268));
  ASSERT_NE(split, nullptr);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(split->GetCommandBar()));
  CXTPControls* items = split->GetCommandBar()->GetControls();
  ASSERT_EQ(items->GetCount(), 1);
  EXPECT_EQ(items->GetAt(0)->GetID(), 5958);
  EXPECT_EQ(items->GetAt(0)->GetCaption(), CString("(&1)Kept"));
  EXPECT_TRUE(frame->GetCommonPageUrls()[0].IsEmpty()) << "a page that is gone is cleared";
}

TEST_F(MainFrameBarsTest, TheFullScreenBarIsTheWayOut) {
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  frame->SetFullScreenMode(1);
  CXTPToolBar* full = frame->GetToolBar(10);
  EXPECT_TRUE(full->IsVisible());
  EXPECT_FALSE(menu->IsVisible());
  frame->UpdateWindow();
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/full-screen-bar.png").c_str()));
  // Its "leave" button brings the frame back.
  full->GetControls()->FindControl(6441)->OnExecute();
  MSG msg;
  while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
  EXPECT_EQ(frame->GetFullScreenMode(), 0);
  EXPECT_FALSE(full->IsVisible());
  EXPECT_TRUE(menu->IsVisible());
}

TEST_F(MainFrameBarsTest, PaintedFrameShowsItsBars) {
  frame->ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
  frame->UpdateWindow();
  // The browse bar's back arrow, in its own colour.
  CXTPToolBar* nav = frame->GetToolBar(1);
  ASSERT_TRUE(nav->IsWindowVisible());
  CRect rc;
  nav->GetClientRect(&rc);
  HDC dc = ::GetDC(nav->m_hWnd);
  int arrow = 0;
  for (int y = rc.top; y < rc.bottom; y++)
    for (int x = rc.left; x < rc.right; x++)
      if (::GetPixel(dc, x, y) == RGB(30, 80, 160)) arrow++;
  ::ReleaseDC(nav->m_hWnd, dc);
  EXPECT_GT(arrow, 20) << "the back and forward arrows are drawn";
  // The menu is the menu bar's: the window shows none of its own, though the
  // page tab's activation gave it the template's.
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
  // The menu bar lies above the toolbars.
  CRect rcMenu, rcNav;
  menu->GetWindowRect(&rcMenu);
  nav->GetWindowRect(&rcNav);
  EXPECT_LE(rcMenu.bottom, rcNav.top);
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(frame->m_hWnd, (dir + "/main-frame-bars.png").c_str()));
}

}  // namespace
