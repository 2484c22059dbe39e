// The main frame's bookmark bar on the headless display: the groups and
// buttons built from BookMark.xml, captions cut on character boundaries, at
// most 30 buttons, items opened through the frame's dispatch with their
// escaping and symbol macro, the bar's registry values, and the reload (and
// group remap) of every main frame after the file changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>
#include <zwin/PaintHooks.h>

#include <XTPCommandBars.h>
#include <XTPControlPopup.h>
#include <XTPToolBar.h>

#include <fstream>
#include <string>
#include <vector>

#include <BookmarkMenu.h>
#include <BookmarkStore.h>
#include <FrameMgr.h>
#include <LoginState.h>
#include <MainFrame.h>
#include <MgrKorr.h>
#include <PageDoc.h>
#include <StockMgr.h>
#include <ZephToolBar.h>

#include "DialogDriver.h"
#include "LogCapture.h"
#include "RegionResources.h"
#include "TempDir.h"
#include "FrameMgrFakes.h"

namespace {

using framemgrtest::LoggedIn;
// Big5 bytes of one two-byte character.
const std::string kWide = "\xA4\xA4";

class BookmarkBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_product.Format("peloWendBM%d", static_cast<int>(getpid()));
    CRegConfigEx::SetKeyNames("Zeph", m_product, "BMBAR");
    CFrameMgr::SetAppId("BMBAR");
    std::string win = "Z:" + m_dir.path();
    for (char& c : win)
      if (c == '/') c = '\\';
    m_folder = win.c_str();
    m_saved = GetBookmarkServices();
    GetBookmarkServices().userDataFolder = [this] { return m_folder; };
    GetBookmarkServices().showMessage = [this](CWnd*, UINT nID, UINT) {
      m_messages.push_back(nID);
      return IDOK;
    };
    SetServiceManagers(&m_login, nullptr);
    FrameMgrHooks hooks;
    hooks.instanceCount = [] { return 1; };
    hooks.monitorCount = [] { return 1; };
    m_mgr.SetHooks(std::move(hooks));
    ASSERT_TRUE(m_mgr.CreateMgr());
    ASSERT_TRUE(m_stock.CreateWnd(nullptr, 1001));
    g_pStockMgr = &m_stock;
  }
  void TearDown() override {
    if (m_mgr.m_hWnd) m_mgr.DestroyWindow();
    g_pStockMgr = nullptr;
    if (m_stock.m_hWnd) m_stock.DestroyWindow();
    SetServiceManagers(nullptr, nullptr);
    GetBookmarkServices() = m_saved;
    CFrameMgr::SetAppId("");
    HKEY h = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Zeph", 0, KEY_ALL_ACCESS, &h) == ERROR_SUCCESS) {
      RegDeleteTreeA(h, m_product);
      RegCloseKey(h);
    }
  }
  void WriteFile(const std::string& xml) {
    std::ofstream(m_dir.file("BookMark.xml"), std::ios::binary) << xml;
  }
  CMainFrame* OpenFrame() {
    if (!m_mgr.CreateMainWindow(1, 0)) return nullptr;
    CMainFrame* f = m_mgr.GetMainFrameAt(m_mgr.GetMainFrameCount() - 1);
    if (!f) return nullptr;
    CMainFrame::PageServices pages;
    pages.openPageForTab = [this](int, const CString& url, int) {
      m_opened.push_back(std::string(url));
      return TRUE;
    };
    f->SetPageServices(pages);
    return f;
  }
  static std::vector<CXTPControl*> Buttons(CMainFrame* f) {
    std::vector<CXTPControl*> out;
    CZephToolBar* bar = f->GetBookmarkBar();
    const int first = IndexOfControl25311(bar);
    for (int i = first; bar && first >= 0 && i < bar->GetControls()->GetCount(); i++)
      out.push_back(bar->GetControls()->GetAt(i));
    return out;
  }
  static BOOL Command(CMainFrame* f, UINT nID) { return f->RouteBookmarkCommand(nID, CN_COMMAND, nullptr); }

  zephtest::TempDir m_dir;
  zephtest::RegionResourceScope m_region;
  zephtest::LogCapture m_log;
  CString m_product;
  CString m_folder;
  BookmarkServices m_saved;
  std::vector<UINT> m_messages;
  LoggedIn m_login;
  CFrameMgr m_mgr;
  CStockMgr m_stock;
  std::vector<std::string> m_opened;
};

const char kTwoGroups[] =
    "<?xml version='1.0' encoding='big5'?><BOOKMARK>"
    "<CATEGORY Name='First'><ITEM Text='One' Url='page://one'/></CATEGORY>"
    "<CATEGORY Name='Second'>"
    "<ITEM Text='Quotes' Url='page://quote?a=1&amp;amp;b=&amp;quot;2&amp;quot;'/>"
    "<folder Name='Links'><ITEM Text='Inner' Url='page://inner'/></folder>"
    "<ITEM Text='Web' Url='http://pages.test/s=[PELO.MENUSYMBOL]'/>"
    "<ITEM Text='Board' Url='page://board?s=[PELO.MENUSYMBOL]'/>"
    "</CATEGORY></BOOKMARK>";

}  // namespace

TEST_F(BookmarkBarTest, BuildsTheSelectedGroupAsButtonsAndFolderMenus) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(1, TRUE));
  CZephToolBar* bar = f->GetBookmarkBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetBarID(), CMainFrame::kBookmarkBarId);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(bar->GetNamedListText(0), "First");
  EXPECT_EQ(bar->GetNamedListText(1), "Second");
  EXPECT_EQ(bar->GetNamedListSel(), 1);
  // The combo, the bookmark menu and the add button before the group's entries.
  EXPECT_NE(bar->GetNamedListCombo(), nullptr);
  EXPECT_NE(dynamic_cast<CXTPControlPopup*>(bar->GetControls()->FindControl(25342)), nullptr);
  EXPECT_NE(bar->GetControls()->FindControl(25343), nullptr);

  const std::vector<CXTPControl*> b = Buttons(f);
  ASSERT_EQ(b.size(), 4u);
  const struct {
    UINT id;
    const char* caption;
    bool folder;
  } want[] = {{25311, "Quotes", false}, {25312, "Links", true}, {25313, "Web", false}, {25314, "Board", false}};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_EQ(UINT(b[i]->GetID()), want[i].id);
    EXPECT_EQ(b[i]->GetCaption(), want[i].caption);
    EXPECT_EQ(dynamic_cast<CBMCtrlPopup*>(b[i]) != nullptr, want[i].folder) << want[i].caption;
    EXPECT_EQ(b[i]->GetIconId(), want[i].folder ? 25358 : 25357);
    EXPECT_EQ(b[i]->GetStyle(), xtpButtonIconAndCaption);
    EXPECT_EQ(f->GetBookmarkBarMap()[want[i].id].nKind, want[i].folder ? 1 : 0);
  }

  // A folder's menu is made from the file when it drops down.
  auto* folder = dynamic_cast<CBMCtrlPopup*>(b[1]);
  ASSERT_TRUE(folder->OnSetPopup(TRUE));
  ASSERT_EQ(folder->GetCommandBar()->GetControls()->GetCount(), 1);
  EXPECT_EQ(folder->GetCommandBar()->GetControls()->GetAt(0)->GetCaption(), "Inner");
  const UINT inner = UINT(folder->GetCommandBar()->GetControls()->GetAt(0)->GetID());
  EXPECT_TRUE(Command(f, inner));
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://inner"});
  folder->OnSetPopup(FALSE);

  f->RecalcLayout();
  f->UpdateWindow();
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  EXPECT_TRUE(zwin::WriteWindowPng(f->m_hWnd, (dir + "/bookmark-bar.png").c_str()));
}

TEST_F(BookmarkBarTest, CaptionsAreCutOnCharacterBoundariesAndTextsAt60Bytes) {
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  const std::string endsInside = "ABCDEFGHIJKLMNO" + kWide;  // 17 bytes, the last character over byte 16
  const std::string wide = kWide + kWide + kWide + kWide + kWide + kWide + kWide + kWide + kWide;  // 18 bytes
  const std::string longText(70, 'x');
  WriteFile("<?xml version='1.0' encoding='big5'?><BOOKMARK><CATEGORY Name='G'>"
            "<ITEM Text='" + sixteen + "' Url='page://a'/><ITEM Text='" + endsInside + "' Url='page://b'/>"
            "<ITEM Text='" + wide + "' Url='page://c'/><ITEM Text='" + longText + "' Url='page://d'/>"
            "<ITEM Url='page://e'/></CATEGORY></BOOKMARK>");
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(0, TRUE));
  const std::vector<CXTPControl*> b = Buttons(f);
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(std::string(b[0]->GetCaption()), sixteen) << "16 bytes are shown whole";
  EXPECT_EQ(std::string(b[1]->GetCaption()), endsInside + "...") << "cut after the character holding byte 16";
  EXPECT_EQ(std::string(b[2]->GetCaption()), wide.substr(0, 16) + "...");
  EXPECT_EQ(std::string(b[3]->GetCaption()), std::string(16, 'x') + "...");
  EXPECT_EQ(std::string(b[3]->GetTooltip()), std::string(60, 'x')) << "tooltips keep the first 60 bytes";
  EXPECT_EQ(std::string(b[3]->GetDescription()), std::string(60, 'x'));
  EXPECT_EQ(std::string(b[1]->GetTooltip()), endsInside);
  EXPECT_EQ(b[4]->GetCaption(), "") << "an item without a text";
}

TEST_F(BookmarkBarTest, AtMostThirtyButtonsAndGroupsOutOfRangeFallBackToTheFirst) {
  std::string xml = "<?xml version='1.0'?><BOOKMARK><CATEGORY Name='Many'>";
  for (int i = 0; i < 33; i++) xml += "<ITEM Text='I" + std::to_string(i) + "' Url='page://p" + std::to_string(i) + "'/>";
  xml += "</CATEGORY><CATEGORY Name='Other'/></BOOKMARK>";
  WriteFile(xml);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  for (int group : {5, -1}) {
    ASSERT_TRUE(f->BuildBookmarkBar(group, TRUE)) << group;
    EXPECT_EQ(f->GetBookmarkBar()->GetNamedListSel(), 0) << group;
    const std::vector<CXTPControl*> b = Buttons(f);
    // Ids beyond 25340 are the bar's own controls: the rest of the group is not shown.
    ASSERT_EQ(b.size(), 30u) << group;
    EXPECT_EQ(UINT(b.back()->GetID()), 25340u);
    EXPECT_EQ(f->GetBookmarkBarMap().size(), 30u);
  }
  // "LastGroup" -1 (left by a frame without a bar) is read as the first group.
  f->GetRegConfig().SaveInt("BMBar", "LastGroup", -1);
  ASSERT_TRUE(f->LoadBookmarkBar());
  EXPECT_EQ(f->GetBookmarkBar()->GetNamedListSel(), 0);
}

// The login builds the bar again: without a stored choice it stays as it was
// shown before; a stored choice wins.
TEST_F(BookmarkBarTest, TheLoginKeepsTheBarShownUnlessTheUserHidIt) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->GetBookmarkBar(), nullptr);
  f->GetBookmarkBar()->SetVisible(TRUE);
  ASSERT_TRUE(f->LoadBookmarkBar());
  EXPECT_TRUE(f->GetBookmarkBar()->IsVisible());
  // The trade tab hides the bar; leaving it brings the bar back.
  EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "Visible", -5), 1);
  for (int stored : {0, 1}) {
    f->GetRegConfig().SaveInt("BMBar", "Visible", stored);
    f->GetBookmarkBar()->SetVisible(!stored);
    ASSERT_TRUE(f->LoadBookmarkBar());
    EXPECT_EQ(f->GetBookmarkBar()->IsVisible(), stored) << stored;
  }
}

TEST_F(BookmarkBarTest, AMissingFileIsMadeWithTheFiveDefaultGroups) {
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(0, FALSE));
  EXPECT_FALSE(f->GetBookmarkBar()->IsVisible());
  for (int i = 0; i < 5; i++) EXPECT_EQ(f->GetBookmarkBar()->GetNamedListText(i), zephtest::LoadText(62990 + i)) << i;
  EXPECT_TRUE(Buttons(f).empty());
  struct stat st {};
  EXPECT_EQ(stat(m_dir.file("BookMark.xml").c_str(), &st), 0);
}

TEST_F(BookmarkBarTest, ItemsOpenUnescapedWithTheSymbolMacroByScheme) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(1, TRUE));
  // Without a known symbol in the box: a web page takes the default symbol's
  // macro, any other address the current symbol's.
  const struct {
    UINT id;
    const char* opened;
  } cases[] = {{25311, "page://quote?a=1&b=\"2\""},
               {25313, "http://pages.test/s=[PELO.DEFSYMBOL0]"},
               {25314, "page://board?s=[PELO.SYMBOL]"}};
  for (const auto& c : cases) {
    m_opened.clear();
    EXPECT_TRUE(Command(f, c.id));
    ASSERT_EQ(m_opened.size(), 1u) << c.id;
    EXPECT_EQ(m_opened[0], c.opened);
  }
  // A folder button opens nothing; a folder element is never opened as an item.
  m_opened.clear();
  EXPECT_TRUE(Command(f, 25312));
  EXPECT_FALSE(f->OpenBookmarkItem(f->GetBookmarkBarMap()[25312].element));
  // An id of the range that holds no entry does nothing.
  EXPECT_TRUE(Command(f, 25330));
  EXPECT_TRUE(m_opened.empty());
}

TEST_F(BookmarkBarTest, GroupChangesAndEditsReloadEveryFrame) {
  WriteFile(kTwoGroups);
  CMainFrame* a = OpenFrame();
  CMainFrame* b = OpenFrame();
  ASSERT_TRUE(a && b && a != b);
  // Both frames were built at creation from the saved group (none yet: the first).
  EXPECT_EQ(a->GetBookmarkBar()->GetNamedListSel(), 0);
  EXPECT_EQ(b->GetBookmarkBar()->GetNamedListSel(), 0);

  // The combo's choice rebuilds the bar and is saved.
  a->GetBookmarkBar()->SetNamedListSel(1);
  EXPECT_TRUE(Command(a, 25348));
  EXPECT_EQ(Buttons(a).size(), 4u);
  EXPECT_EQ(a->GetRegConfig().LoadInt("BMBar", "LastGroup", -5), 1);

  // A new group (its name asked through the services) becomes the group shown.
  GetBookmarkServices().askName = [](CWnd*, CString& name, int) {
    name = "Third";
    return TRUE;
  };
  EXPECT_TRUE(Command(a, 25352));
  EXPECT_EQ(a->GetBookmarkBar()->GetNamedListText(2), "Third");
  EXPECT_EQ(b->GetBookmarkBar()->GetNamedListText(2), "Third") << "the other frame reloaded too";
  EXPECT_EQ(a->GetBookmarkBar()->GetNamedListSel(), 2);

  // Frame b shows "Second"; deleting "First" moves it to index 0 in both frames.
  b->GetBookmarkBar()->SetNamedListSel(1);
  ASSERT_TRUE(Command(b, 25348));
  a->GetBookmarkBar()->SetNamedListSel(1);
  ASSERT_TRUE(Command(a, 25348));
  ASSERT_TRUE(DeleteBookmarkCategory(0));
  a->ReloadAllBookmarkBars(TRUE);
  for (CMainFrame* f : {a, b}) {
    EXPECT_EQ(f->GetBookmarkBar()->GetNamedListSel(), 0);
    EXPECT_EQ(f->GetBookmarkBar()->GetNamedListText(0), "Second");
    EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "LastGroup", -5), 0);
    EXPECT_EQ(Buttons(f).size(), 4u);
  }
}

TEST_F(BookmarkBarTest, TheToggleKeepsOneBarAndTheStateIsSaved) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(1, FALSE));
  ASSERT_NE(f->GetToolBar(0), nullptr);
  EXPECT_TRUE(Command(f, 6217));
  EXPECT_TRUE(f->GetBookmarkBar()->IsVisible());
  EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "Visible", -5), 1);
  // The program bar hidden: the bookmark bar stays, with a message.
  f->GetToolBar(0)->SetVisible(FALSE);
  EXPECT_TRUE(Command(f, 6217));
  EXPECT_TRUE(f->GetBookmarkBar()->IsVisible());
  EXPECT_EQ(m_log.Count(std::string(zephtest::LoadText(62962))), 1) << m_log.Text();
  f->GetToolBar(0)->SetVisible(TRUE);
  EXPECT_TRUE(Command(f, 6217));
  EXPECT_FALSE(f->GetBookmarkBar()->IsVisible());
  EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "Visible", -5), 0);

  // The close saves the bar's visibility and group.
  f->GetBookmarkBar()->SetVisible(TRUE);
  f->SaveBookmarkState();
  EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "Visible", -5), 1);
  EXPECT_EQ(f->GetRegConfig().LoadInt("BMBar", "LastGroup", -5), 1);
}

TEST_F(BookmarkBarTest, TheCurrentPageIsAddedToTheSelectedGroup) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(0, TRUE));
  auto* doc = dynamic_cast<CzephDoc*>(f->GetActiveChildDocument());
  ASSERT_NE(doc, nullptr);
  doc->SetPageUrl("page://mine?x=<1>");
  doc->SetTitle("Mine");
  // A changed page must be saved first: the question is not answered yes headless, so nothing is added.
  doc->SetModifiedLevel(2);
  EXPECT_TRUE(Command(f, 25343));
  EXPECT_EQ(m_log.Count(std::string(zephtest::LoadText(62929))), 1) << m_log.Text();
  EXPECT_EQ(Buttons(f).size(), 1u);

  doc->SetModifiedLevel(0);
  dlgtest::Driver driver({[](HWND h) { SendMessageA(h, WM_COMMAND, IDOK, 0); }});
  EXPECT_TRUE(Command(f, 25343));
  EXPECT_FALSE(driver.TimedOut());
  const std::vector<CXTPControl*> b = Buttons(f);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1]->GetCaption(), "Mine");
  m_opened.clear();
  EXPECT_TRUE(Command(f, UINT(b[1]->GetID())));
  EXPECT_EQ(m_opened, std::vector<std::string>{"page://mine?x=<1>"});
}

TEST_F(BookmarkBarTest, TheTradeViewTabHidesTheBar) {
  WriteFile(kTwoGroups);
  CMainFrame* f = OpenFrame();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->BuildBookmarkBar(0, TRUE));
  int tradeTab = -1;
  for (int id = 0; id < 16 && tradeTab < 0; id++)
    if (f->GetStatusBar().GetTabMode(id) == 3) tradeTab = id;
  ASSERT_GE(tradeTab, 0) << "the frame has a trade-view tab";
  const int before = f->GetActiveTabId();
  f->SetActiveTabId(tradeTab);
  EXPECT_FALSE(f->BuildBookmarkBar(0, TRUE));
  EXPECT_FALSE(f->GetBookmarkBar()->IsVisible());
  f->SetActiveTabId(before);
  EXPECT_TRUE(f->BuildBookmarkBar(0, TRUE));
  EXPECT_TRUE(f->GetBookmarkBar()->IsVisible());
}
