// The board's menus and commands: which entries the pane and header menus
// enable, the column commands on a column set of the manager (saved and
// announced only when they change it), the export to a spreadsheet, and the
// symbol and list messages of the page's linking.
#include <ListID.h>
#include <StockList.h>
#include <ZephTitleMgr.h>
#include <zephExcelAp.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../app/KorrCallListener.h"
#include "../workspace/FakeStockMgr.h"
#include "DialogDriver.h"
#include "GridWndBase.h"
#include "PaneMessages.h"
#include "RegionResources.h"
#include "QuoteBoardFixture.h"
#include "StockMgr.h"
#include "TempDir.h"
#include "TitleHandle.h"

namespace {

using quotetest::BoardFixture;
using quotetest::MakeList;
using quotetest::TestBoard;

// Column sets from a manager in a test folder; lists of kind 5 from their
// text; no symbol-list manager.
class CTitlesStockMgr : public pagetest::CFakeStockMgr {
 public:
  // The base class has a member of the same name, which the one below hides, so the qualified name
  // is needed to point the base at this object's own column sets.
  CTitlesStockMgr() { CFakeStockMgr::titles = &titles; }
  CZephTitleMgr titles;
  CZephSymbolListMgr* GetSymbolListMgr() override { return nullptr; }
  // The ID's text is itself the list, whatever the kind: "A.TW,B.TW," gives two symbols, and a
  // plain name such as "U9" gives a list of one symbol called U9. A null argument or an empty text
  // returns FALSE and leaves *ppList untouched.
  BOOL CreateSymbolList(CListID* pID, CStockList** ppList, int) override {
    if (!pID || !ppList || pID->GetID().IsEmpty()) return FALSE;
    auto* l = new CStockList;
    CString text = pID->GetID();
    int start = 0;
    // Tokenize sets start to -1 only when no token is left, so the test after each call still lets
    // the last symbol in. With "A,B," start goes 2, 4, -1: the trailing comma adds no empty
    // symbol.
    for (CString id = text.Tokenize(",", start); start >= 0; id = text.Tokenize(",", start)) l->Add(id);
    l->SetListID(*pID);
    *ppList = l;
    return TRUE;
  }
  BOOL IsTitleID(LPCSTR) override { return FALSE; }
  BOOL GetDefaultTitleID(CString&) override { return FALSE; }
  // The result of SelectByID is not looked at, so the caller gets a handle and TRUE for an unknown
  // ID too. The handle is given the address of this object's titles and must not be used after it
  // is gone.
  BOOL CreateTitleByID(LPCSTR lpszID, CTitleHandle** ppHandle) override {
    auto* h = new CTitleHandle(this, &titles);
    h->SelectByID(lpszID);
    *ppHandle = h;
    return TRUE;
  }
};

// Runs each case on m_pBoard, a board that SetBoard builds from scratch, instead of the base
// fixture's m_board. Hooks take the place of the popup menu and the question box: a tracked menu
// is copied into m_menus, and a question is counted in m_nAsked and answered with m_nAnswer. A
// test therefore sends the board a message and then reads these members, the manager's stored set
// or the board's own state.
class MenusTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    ASSERT_TRUE(m_stock.titles.Init(m_dir.path().c_str()));
    // Both hook sets are copied before the lambdas below go in, so that TearDown can put them
    // back. The lambdas capture this and must not stay installed once the fixture is gone.
    m_savedSort = GetQuoteSortHooks();
    m_savedPane = GetPaneHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetPaneHooks().fnTrackMenu = [this](CWnd*, CMenu* pMenu, CPoint) { Keep(pMenu); };
    GetQuoteSortHooks().fnAsk = [this](CWnd*, LPCSTR, UINT) {
      m_nAsked++;
      return m_nAnswer;
    };
  }
  // The board goes first, while the hooks and the stock manager it may call still exist. Then the
  // hooks are restored, and the base fixture is torn down last.
  void TearDown() override {
    if (m_pBoard && m_pBoard->GetSafeHwnd()) m_pBoard->DestroyWindow();
    m_pBoard.reset();
    GetQuoteSortHooks() = m_savedSort;
    GetPaneHooks() = m_savedPane;
    BoardFixture::TearDown();
  }
  // A board over a user column set of the manager, made afresh.
  TestBoard& SetBoard(const std::vector<std::string>& ids, LPCSTR lpszValue,
                      std::vector<std::pair<int, CString>> subTitles = {}, const CListID* pList = nullptr) {
    // A test may call this many times. The old window is destroyed before its object is replaced,
    // so a reference returned by an earlier call is dead from here on.
    if (m_pBoard && m_pBoard->GetSafeHwnd()) m_pBoard->DestroyWindow();
    m_pBoard = std::make_unique<TestBoard>();
    TestBoard& b = *m_pBoard;
    m_stock.titles.AddNewTitle("U1", "mine", 5, lpszValue);
    b.data.SetRow(1);
    b.data.SetColumnCount(1);
    b.data.ResetDefaults();
    // Set after ResetDefaults, so that the defaults cannot replace the IDs chosen here.
    b.data.SetTitleListID("U1");
    if (pList) b.data.SetSymbolList(*pList);
    EXPECT_TRUE(b.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, m_size.cx, m_size.cy), &m_main, 100));
    b.CreateGrids();
    b.ReplaceList(MakeList(ids, std::move(subTitles)));
    // The set is opened through the manager under U1, so the board works on the same stored set
    // that StoredValue reads. The board's previous title object is freed before its pointer is
    // overwritten, and ApplyGridSettings comes later so that the tiles get the new one.
    auto* t = new CTitleRef;
    EXPECT_TRUE(t->Open(&m_stock, "U1"));
    delete b.m_pTitle;
    b.m_pTitle = t;
    b.ReloadFonts();
    b.RebuildRows(FALSE);
    b.ApplyGridSettings(0);
    b.SetInitialized(TRUE);
    b.RecalcLayout(m_size.cx, m_size.cy, 0);
    return b;
  }
  // Asks the manager and not the board's m_pTitle, so a test sees what a command really stored. U1
  // has to exist, which SetBoard sees to; there is no null check.
  CString StoredValue() { return m_stock.titles.GetTitle("U1")->GetValue(); }
  // What a tracked menu showed: its entries' texts, commands and states.
  struct Entry {
    // Windows gives -1 as the ID of an entry that opens a sub-menu and 0 for a separator, so such
    // entries are told apart by position or text.
    UINT id;
    UINT state;
    std::string text;
    std::vector<Entry> sub;
  };
  // Copies the menu level by level, calling itself for each sub-menu, so the result can be read
  // after the menu is destroyed. A null menu gives an empty list.
  static std::vector<Entry> Read(CMenu* pMenu) {
    std::vector<Entry> out;
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); i++) {
      Entry e;
      e.id = pMenu->GetMenuItemID(i);
      // Read by position, because separators and sub-menu entries have no command ID of their own
      // to look them up by.
      e.state = pMenu->GetMenuState(i, MF_BYPOSITION);
      CString text;
      pMenu->GetMenuString(i, text, MF_BYPOSITION);
      e.text = (LPCSTR)text;
      if (CMenu* pSub = pMenu->GetSubMenu(i)) e.sub = Read(pSub);
      out.push_back(e);
    }
    return out;
  }
  void Keep(CMenu* pMenu) {
    m_menus.push_back(Read(pMenu));
  }
  // Only the flag's bit is tested, since for a sub-menu the state also carries the number of its
  // entries in the next byte: an enabled sub-menu of five entries has 5 there and must not count
  // as grayed.
  static bool Grayed(const Entry& e) { return (e.state & MF_GRAYED) != 0; }
  // A right-click on the header of tile 0 at a column, or off the tiles.
  void RightClick(int nColumn) {
    CRect rc;
    // WM_CONTEXTMENU carries screen coordinates, which is what GetWindowRect returns. The point
    // only has to fall on tile 0; the column comes from SetClickedColumn, so no column position is
    // worked out.
    m_pBoard->m_vecGrids[0]->GetWindowRect(&rc);
    m_pBoard->m_vecGrids[0]->SetClickedColumn(nColumn);
    m_pBoard->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pBoard->GetSafeHwnd()),
                        MAKELPARAM(rc.left + 5, rc.top + 5));
  }
  void RightClickOffTiles() {
    // The negative point lies outside the tiles, which brings up the pane menu. It is not (-1,
    // -1), the value Windows sends when the menu is asked for from the keyboard.
    m_pBoard->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pBoard->GetSafeHwnd()), MAKELPARAM(-500, -500));
  }

  // Declared before m_stock, and members are destroyed in reverse order, so the folder outlasts
  // the manager that was initialised on it.
  zephtest::TempDir m_dir;
  CTitlesStockMgr m_stock;
  std::unique_ptr<TestBoard> m_pBoard;
  QuoteSortHooks m_savedSort;
  PaneHooks m_savedPane;
  // One element for each menu tracked, oldest first. Tests clear it before a click, so that a size
  // of 1 means exactly one menu came up and 0 means none did.
  std::vector<std::vector<Entry>> m_menus;
  int m_nAsked = 0;
  int m_nAnswer = IDYES;
};

TEST_F(MenusTest, ThePaneMenuEnablesTheGroupEntriesOnlyWithCaptionsAndTheRowEntryOnlyWithRows) {
  struct Case {
    std::vector<std::string> ids;
    std::vector<std::pair<int, CString>> subTitles;
    bool groups, rows;
    const char* what;
  } cases[] = {
      {MarketIds(3), {}, false, true, "a plain list"},
      {MarketIds(3), {{0, "A"}, {2, "B"}}, true, true, "a list of groups"},
      {{}, {}, false, false, "an empty list"},
      {{}, {{0, "A"}}, true, false, "captions only"},
  };
  for (Case& c : cases) {
    SetBoard(c.ids, "1,6,48", c.subTitles);
    m_menus.clear();
    RightClickOffTiles();
    ASSERT_EQ(m_menus.size(), 1u) << c.what;
    const std::vector<Entry>& m = m_menus[0];
    ASSERT_GT(m.size(), 7u) << c.what;
    // Positions count from 0 and include separators. Entries 1 and 3 follow the captions and entry
    // 7 follows the symbol rows, independently: with captions only, 1 and 3 are enabled while 7 is
    // grayed.
    EXPECT_EQ(!Grayed(m[1]), c.groups) << c.what;
    EXPECT_EQ(!Grayed(m[3]), c.groups) << c.what;
    EXPECT_EQ(!Grayed(m[7]), c.rows) << c.what;
  }
}

TEST_F(MenusTest, TheHeaderMenuOffersTheFieldsAndDeletesNoFrozenColumn) {
  SetBoard(MarketIds(3), "1,6,48,49");
  // Freezes column 0 alone, so column 2 may be deleted and column 0 may not.
  m_pBoard->m_vecGrids[0]->SetFixedColumns(1);
  RightClick(2);
  ASSERT_EQ(m_menus.size(), 1u);
  std::vector<Entry> m = m_menus[0];
  EXPECT_EQ(m[0].id, static_cast<UINT>(CQuotePaneWnd::kCmdDeleteColumn));
  EXPECT_FALSE(Grayed(m[0])) << "column 2 can go";
  EXPECT_FALSE(Grayed(m[1]));
  // The clicked column is remembered here because the command that follows the menu carries no
  // column; the column commands read it from this member.
  EXPECT_EQ(m_pBoard->m_nMenuColumn, 2);
  // The insert sub-menu: field 1, the name fields in their order, then the manager's groups.
  const std::vector<Entry>& insert = m[1].sub;
  ASSERT_GE(insert.size(), 3u);
  EXPECT_EQ(insert[0].id, 1u);
  std::vector<UINT> names;
  for (const Entry& e : insert[1].sub) names.push_back(e.id);
  EXPECT_EQ(names, (std::vector<UINT>{2, 164, 155, 156, 157}));
  for (size_t g = 2; g < insert.size(); g++) {
    EXPECT_FALSE(insert[g].sub.empty()) << insert[g].text;
    for (const Entry& e : insert[g].sub) EXPECT_FALSE(e.text.empty()) << "a field without a name is left out";
  }

  m_menus.clear();
  RightClick(0);
  ASSERT_EQ(m_menus.size(), 1u);
  EXPECT_TRUE(Grayed(m_menus[0][0])) << "column 0 is never deleted";

  // While a tile resizes a column no menu shows.
  m_menus.clear();
  // One tile being resized is enough to hold back both menus, the header's and the one off the
  // tiles.
  m_pBoard->m_vecGrids[0]->SetResizing(TRUE);
  RightClick(2);
  RightClickOffTiles();
  EXPECT_TRUE(m_menus.empty());
}

TEST_F(MenusTest, GridNotificationsMoveTheCursorAndSizeTheColumns) {
  const std::vector<std::string> ids = MarketIds(5);
  TestBoard& b = SetBoard(ids, "1,6,48");
  b.data.ResetColumnWidths(3);
  for (int i = 0; i < 3; i++) b.data.GetColumnWidthArray()[i] = 60;  // stored widths: the layout sizes nothing
  b.data.SetFitColumnWidth(1);
  // The meaning of the two values depends on the code: a row click sends the tile's ID and the
  // row, a resized column its new width and then the column, and a resize state the tile's ID and
  // 1 or 0 for start or end.
  auto notify = [&](UINT code, int second, int third) {
    GRIDNOTIFY n{};
    // The structure holds the window handle in 32 bits. Windows handles have no more than 32
    // significant bits even in a 64-bit process, so nothing is lost.
    n.hWndGrid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(b.m_vecGrids[0]->GetSafeHwnd()));
    n.nValue2 = second;
    n.nValue3 = third;
    b.SendMessage(WM_NOTIFY, code, reinterpret_cast<LPARAM>(&n));
  };
  notify(GWN_ROWCLICK, CQuotePaneWnd::kIdFirstTile, 3);
  EXPECT_EQ(b.m_nCursorRow, 3);
  CString active;
  b.data.GetActiveSymbol(active);
  EXPECT_STREQ(active, ids[3].c_str()) << "the click is committed";

  notify(GWN_COLUMNRESIZED, 77, 1);
  GRIDCOLUMNINFO info;
  ASSERT_TRUE(b.m_vecGrids[0]->GetColumnInfo(1, &info));
  EXPECT_EQ(info.nWidth, 77);
  EXPECT_EQ(b.data.GetColumnWidthArray()[1], 77u) << "the settings keep the width";
  EXPECT_EQ(b.data.IsFitColumnWidth(), 0) << "a width set by hand ends automatic sizing";

  notify(GWN_RESIZESTATE, CQuotePaneWnd::kIdFirstTile, 1);
  EXPECT_TRUE(b.m_bGridTracking);
  EXPECT_TRUE(b.m_vecGrids[0]->IsResizing());
  notify(GWN_RESIZESTATE, CQuotePaneWnd::kIdFirstTile, 0);
  EXPECT_FALSE(b.m_vecGrids[0]->IsResizing());
}

TEST_F(MenusTest, TheRowMenuIsTheSymbolMenuOfTheRowOrOfItsUnderlying) {
  std::string warrant, underlying;
  // Takes the first warrant that names an underlying, since the test needs two different symbols
  // reachable from one row.
  for (const sim::Symbol& s : market_->GetUniverse().Symbols())
    if (s.typeCode == 1 && s.subType == 2 && !s.underlying.empty()) {
      warrant = s.id;
      underlying = s.underlying;
      break;
    }
  ASSERT_FALSE(warrant.empty()) << "the scenario has warrants";
  std::vector<std::string> asked;
  GetQuoteSortHooks().fnSymbolMenu = [&](CWnd*, CStockKey* pKey) -> CMenu* {
    asked.push_back(pKey->GetIDText());
    auto* menu = new CMenu;
    menu->CreatePopupMenu();
    menu->AppendMenu(MF_STRING, 4001, "quote");
    return menu;
  };
  const CListID userList(1, "U9");
  TestBoard& b = SetBoard({warrant, underlying}, "1,208,48", {}, &userList);
  b.SubscribeWindow(0, FALSE);
  struct Case {
    int field;
    const std::string& want;
  } cases[] = {{48, warrant}, {208, underlying}};
  for (const Case& c : cases) {
    asked.clear();
    m_menus.clear();
    CQuoteRowMenuReq req;
    req.nRow = 0;
    req.nField = c.field;
    b.ShowRowMenu(&req);
    EXPECT_EQ(asked, std::vector<std::string>{c.want}) << c.field;
    ASSERT_EQ(m_menus.size(), 1u) << c.field;
    std::vector<UINT> commands;
    for (const Entry& e : m_menus[0]) commands.push_back(e.id);
    // The symbol menu's own entry comes first and the board adds its two after it. Both fields are
    // asked on row 0: field 48 gives the warrant's menu, field 208 that of its underlying, yet the
    // menu row stays 0 in both cases.
    EXPECT_EQ(commands, (std::vector<UINT>{4001, CQuotePaneWnd::kCmdRowMenuAlert, CQuotePaneWnd::kCmdEditUserList}))
        << "a user list may be edited from its rows";
    EXPECT_EQ(b.m_nMenuRow, 0);
    EXPECT_EQ(b.GetMenuSymbol(), 0);
  }
}

TEST_F(MenusTest, ColumnCommandsSaveAndAnnounceTheSetUnlessTheUserSaysNo) {
  KorrCallListener korr;
  ASSERT_TRUE(korr.Start());
  // Has to differ from 5, the code the board announces, or the marker could not be told from the
  // board's own call.
  constexpr int kMarker = 99;
  struct Case {
    UINT command;  // 8155 delete, else the field to insert
    int column;
    int answer;
    const char* want;
    bool asked, told;
  } cases[] = {
      {CQuotePaneWnd::kCmdDeleteColumn, 2, IDYES, "1,2,4", true, true},
      {CQuotePaneWnd::kCmdDeleteColumn, 2, IDNO, "1,2,3,4", true, false},
      {CQuotePaneWnd::kCmdDeleteColumn, 2, 0, "1,2,3,4", true, false},  // no box could be shown
      {CQuotePaneWnd::kCmdDeleteColumn, 0, IDYES, "1,2,3,4", true, true},  // column 0 stays, the set is saved
      {CQuotePaneWnd::kCmdDeleteColumn, 9, IDYES, "1,2,3", true, true},    // past the set: the last one goes
      {5, 1, IDYES, "1,2,5,3,4", false, true},
      {5, 3, IDYES, "1,2,3,4,5", false, true},
      {5, -1, IDYES, "1,2,3,4", false, true},  // no column clicked: unchanged, saved
  };
  // An inserted field goes behind the clicked column: 5 at column 1 turns 1,2,3,4 into 1,2,5,3,4.
  // The announcement follows the save and not a difference in the value: deleting column 0 and
  // inserting at -1 both leave the set as it was and are still told. Only deleting asks first.
  for (const Case& c : cases) {
    // Undoes what the case before did to the stored set. U1 is added by SetBoard, so the first
    // pass may find none.
    if (CZephTitle* t = m_stock.titles.GetTitle("U1")) t->ChangeTitleField("1,2,3,4");
    CZephTitleArray all;
    m_stock.titles.GetTitleList(all);
    ASSERT_TRUE(m_stock.titles.SaveTitleList(all));
    SetBoard(MarketIds(3), "1,2,3,4");
    korr.Clear();
    ASSERT_EQ(KorrCall("", -1, kMarker, ""), 1);
    // Waits until the marker comes back, which means that calls left over from the setup have
    // arrived too and the Clear below drops them. The count of 600 rounds ends the wait if the
    // marker never comes.
    for (int i = 0; i < 600 && (korr.Codes().empty() || korr.Codes().back() != kMarker); i++) korr.Pump(5);
    korr.Clear();
    m_nAsked = 0;
    m_nAnswer = c.answer;
    m_pBoard->m_nMenuColumn = c.column;
    // SendMessage returns after the command has run, question included, so the stored value can be
    // checked at once.
    m_pBoard->SendMessage(WM_COMMAND, c.command);
    EXPECT_STREQ(StoredValue(), c.want) << c.command << " at " << c.column;
    EXPECT_EQ(m_nAsked, c.asked ? 1 : 0) << c.command << " at " << c.column;
    // The proxy posts in order: once our marker is heard, the board's call would have been too.
    ASSERT_EQ(KorrCall("", -1, kMarker, ""), 1);
    for (int i = 0; i < 600 && (korr.Codes().empty() || korr.Codes().back() != kMarker); i++) korr.Pump(5);
    const std::vector<int> heard = c.told ? std::vector<int>{5, kMarker} : std::vector<int>{kMarker};
    EXPECT_EQ(korr.Codes(), heard) << c.command << " at " << c.column;
  }
  // A column keeps the fields of its other pages when another column goes.
  m_stock.titles.GetTitle("U1")->ChangeTitleField("1,48|49,50,51");
  SetBoard(MarketIds(3), "1,48|49,50,51");
  m_pBoard->m_nMenuColumn = 2;
  m_pBoard->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdDeleteColumn);
  EXPECT_STREQ(StoredValue(), "1,48|49,51");
}

// The header's column caption (string 59289) edits the board's set in the
// manager's editor; a saved change is announced (code 5), so the boards
// showing the set reload it; a cancelled or unchanged edit says nothing.
TEST_F(MenusTest, TheColumnCaptionsEditIsAnnouncedWhenItChangesTheSet) {
  KorrCallListener korr;
  ASSERT_TRUE(korr.Start());
  constexpr int kMarker = 99;
  // Returns every code heard since the last call, the marker last, and empties the listener. A
  // board that said nothing gives just {99}. It uses EXPECT_EQ because an ASSERT cannot be used in
  // a function that returns a value.
  auto heard = [&]() {
    // The proxy posts in order: once our marker is heard, the board's call would have been too.
    EXPECT_EQ(KorrCall("", -1, kMarker, ""), 1);
    for (int i = 0; i < 600 && (korr.Codes().empty() || korr.Codes().back() != kMarker); i++) korr.Pump(5);
    std::vector<int> codes = korr.Codes();
    korr.Clear();
    return codes;
  };
  // Finds the field by the number stored with the list row, so the test does not depend on the
  // field's name or place in the list. If it is not there the test fails, but the step goes on to
  // close the dialog.
  auto addField = [](HWND dlg, LRESULT field) {
    const int rows = static_cast<int>(SendDlgItemMessageA(dlg, 1003, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < rows; i++)
      if (SendDlgItemMessageA(dlg, 1003, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == field) {
        SendDlgItemMessageA(dlg, 1003, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        dlgtest::Click(dlg, 1006);
        return;
      }
    ADD_FAILURE() << "field " << field << " is not listed";
  };
  struct Case {
    const char* what;
    dlgtest::Step step;
    const char* want;
    bool told;
  } cases[] = {
      {"a field added", [&](HWND dlg) { addField(dlg, 49); dlgtest::Ok(dlg); }, "1,2,3,49", true},
      {"OK on the set as it was", [](HWND dlg) { dlgtest::Ok(dlg); }, "1,2,3", false},
      {"cancelled", [&](HWND dlg) { addField(dlg, 49); dlgtest::Click(dlg, IDCANCEL); }, "1,2,3", false},
  };
  // This U1 is the symbol list's ID. The column set has the same text as its ID but is chosen
  // separately, through SetTitleListID.
  const CListID list(1, "U1");
  for (const Case& c : cases) {
    if (CZephTitle* t = m_stock.titles.GetTitle("U1")) t->ChangeTitleField("1,2,3");
    CZephTitleArray all;
    m_stock.titles.GetTitleList(all);
    ASSERT_TRUE(m_stock.titles.SaveTitleList(all));
    SetBoard(MarketIds(3), "1,2,3", {}, &list);
    // Drops what the setup caused, so the check at the end sees only the edit's own call.
    heard();
    const CRect b = m_pBoard->m_rcCaptionB;
    ASSERT_FALSE(b.IsRectEmpty()) << c.what;
    // Must exist before the click: the editor runs inside the SendMessage below, and the step has
    // to fill it in and close it for that call to return.
    dlgtest::Driver driver({c.step});
    m_pBoard->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(b.CenterPoint().x, b.CenterPoint().y));
    EXPECT_EQ(driver.Ran(), 1u) << c.what << ": the editor was shown";
    EXPECT_STREQ(StoredValue(), c.want) << c.what;
    const std::vector<int> want = c.told ? std::vector<int>{5, kMarker} : std::vector<int>{kMarker};
    EXPECT_EQ(heard(), want) << c.what;
  }
}

TEST_F(MenusTest, ExportHandsTheRowsAndTheFieldsWithout253And126ToTheSpreadsheetServer) {
  const std::vector<std::string> ids = MarketIds(3);
  SetBoard(ids, "1,253,4,126");
  ZephExcelApCalls();
  ZephExcelApClearCalls();
  // Picks the symbol that the cursor export sends; the export of all rows does not depend on it.
  m_pBoard->m_nCursorRow = 1;
  m_pBoard->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdExportAll);
  m_pBoard->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdExportCursor);
  ASSERT_EQ(ZephExcelApCalls().size(), 2u);
  const ZephExcelApCall& all = ZephExcelApCalls()[0];
  EXPECT_EQ(all.hWnd, m_pBoard->GetSafeHwnd());
  EXPECT_EQ(all.title, std::string((LPCSTR)zephtest::LoadText(47300)));
  EXPECT_EQ(all.symbols, ids[0] + "," + ids[1] + "," + ids[2] + ",");
  // The left-out fields keep their places empty: 1, 253, 4, 126 becomes 1, nothing, 4, nothing, so
  // the last comma stands before the empty place of 126.
  EXPECT_EQ(all.fields, "1,,4,");
  EXPECT_EQ(all.flag, 1);
  EXPECT_EQ(ZephExcelApCalls()[1].symbols, ids[1]);

  SetBoard({}, "1,253,4,126");
  ZephExcelApClearCalls();
  m_pBoard->SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdExportCursor);
  ASSERT_EQ(ZephExcelApCalls().size(), 1u);
  EXPECT_EQ(ZephExcelApCalls()[0].symbols, "") << "an empty board sends an empty symbol text";
}

TEST_F(MenusTest, SymbolAndListMessagesOfTheLinkedPanes) {
  const std::vector<std::string> ids = MarketIds(4);
  std::string text;
  for (const std::string& id : ids) text += id + ",";
  const CListID userList(1, "U9");
  SetBoard(ids, "1,6,48", {}, &userList);

  // 1537: a symbol of the list takes the cursor; others, or a locked board, do nothing.
  struct Case {
    const char* symbol;
    int lock;
    int cursor;
  } picks[] = {{ids[2].c_str(), 0, 2}, {"NOSUCH.TW", 0, 2}, {ids[1].c_str(), 1, 2}, {ids[3].c_str(), 0, 3}};
  // The cases build on each other, as the cursor carries over: it goes to 2, stays there for the
  // unknown symbol and for the locked board, and moves to 3 once unlocked. The answer is 0 every
  // time, so only the cursor shows whether the symbol was taken.
  for (const Case& c : picks) {
    m_pBoard->data.SetLockSymbol(c.lock);
    EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_SYMBOL, reinterpret_cast<WPARAM>(c.symbol), 0), 0);
    EXPECT_EQ(m_pBoard->m_nCursorRow, c.cursor) << c.symbol << " lock " << c.lock;
  }
  m_pBoard->data.SetLockSymbol(0);
  CString active;
  m_pBoard->data.GetActiveSymbol(active);
  EXPECT_STREQ(active, ids[3].c_str()) << "the cursor's symbol is the active symbol";

  // 1538: the same list changes nothing; another list is taken and reloaded.
  CListID same(1, "U9");
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&same), 0), 1);
  // Four rows prove there was no reload: this stock manager would have turned the text "U9" into a
  // list of one row.
  EXPECT_EQ(m_pBoard->m_nRowCount, 4);
  // The two symbols are given in reverse order, so the first row shows that the new list's own
  // order is kept. The cursor stood on row 3, which a list of two rows does not have.
  CListID two(5, (ids[1] + "," + ids[0] + ",").c_str());
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&two), 0), 1);
  EXPECT_EQ(m_pBoard->m_nRowCount, 2);
  EXPECT_EQ(m_pBoard->m_vecRows[0].strID, ids[1].c_str());
  EXPECT_EQ(m_pBoard->m_nCursorRow, 0) << "a new list starts at its first row";
  EXPECT_EQ(m_pBoard->data.GetSortColumn(), -1);
  // With the group locked only a list of kind 5 comes in.
  m_pBoard->data.SetLockGroup(TRUE);
  // Changes only the setting and loads nothing; it gives the locked board a group list to hold on
  // to.
  m_pBoard->data.SetSymbolList(CListID(2, "G1,a"));
  CListID other(2, "G2,b");
  // The answer is 1 although the list is refused, so the check that counts is the list ID on the
  // next line.
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&other), 0), 1);
  EXPECT_STREQ(m_pBoard->data.GetListID().GetID(), "G1,a");
  CListID computed(5, text.c_str());
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&computed), 0), 1);
  EXPECT_EQ(m_pBoard->m_nRowCount, 4);
  m_pBoard->data.SetLockGroup(FALSE);

  // With selected groups and a group selector that offers them, a list of
  // another group is refused.
  CStringArray groups;
  groups.Add("G1");
  CUIntArray kinds, picked;
  kinds.Add(2);
  // Holds positions in the two group arrays, which run in parallel, and not group IDs: 0 means G1
  // of kind 2.
  picked.Add(0);
  m_pBoard->data.SetGroupIDArray(groups);
  m_pBoard->data.SetGroupTypeArray(kinds);
  m_pBoard->data.SetSelectedGroupArray(picked);
  ASSERT_TRUE(m_pBoard->m_cboGroup.GetSafeHwnd());
  // The refusal needs a selector that offers groups, so an empty one is given an entry.
  if (m_pBoard->m_cboGroup.GetCount() == 0) m_pBoard->m_cboGroup.AddString("G1");
  CListID outside(2, "G2,x");
  // Here a refused list answers 0, unlike under the group lock. The group is the text before the
  // comma: "G2,x" belongs to G2, which is not selected, while "G1,y" below is let in.
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&outside), 0), 0);
  EXPECT_EQ(m_pBoard->m_nRowCount, 4);
  CListID member(2, "G1,y");
  EXPECT_EQ(m_pBoard->SendMessage(WM_PANE_SET_LIST, reinterpret_cast<WPARAM>(&member), 0), 1);
  // Empties the selection so that it cannot refuse the lists that follow, then brings the four
  // symbols back as a known start for the next check.
  m_pBoard->data.SetSelectedGroupArray(CUIntArray());
  m_pBoard->data.SetSymbolList(computed);
  m_pBoard->ReloadList(FALSE, FALSE, TRUE);
  ASSERT_EQ(m_pBoard->m_nRowCount, 4);

  // 1544: a list's text form; one that does not read is ignored.
  m_pBoard->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>("garbage"), 0);
  EXPECT_EQ(m_pBoard->m_nRowCount, 4);
  // Kept in a variable because the message passes only a pointer to the text, which must stay
  // valid until SendMessage returns.
  const CString form = CListID(5, ids[0].c_str()).ToString();
  m_pBoard->SendMessage(WM_PANE_FORCE_SYMBOL, reinterpret_cast<WPARAM>((LPCSTR)form), 0);
  EXPECT_EQ(m_pBoard->m_nRowCount, 1);

  // The board's current symbol and its answer for the page's symbol links.
  CString current = "unchanged";
  EXPECT_TRUE(m_pBoard->GetCurrentSymbol(&current));
  EXPECT_STREQ(current, ids[0].c_str());
  // The board now has the single row ids[0], so it answers 1 for that symbol and 0 for ids[1],
  // which it showed before the last list came in.
  EXPECT_EQ(m_pBoard->FindPaneForSymbol(ids[0].c_str()), 1);
  EXPECT_EQ(m_pBoard->FindPaneForSymbol(ids[1].c_str()), 0);
}

}  // namespace
