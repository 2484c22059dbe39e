// Editing a board's user list in place: the board's operations keep the
// rows, the stored list and the selection in step (a refused edit changes
// nothing), 8008 opens the editor (and asks first while pages cycle), whose
// typed text is resolved by code, name or search, and the add-symbol
// commands hand on or insert the right symbol.
#include <ListID.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>
#include <zephSymbolSim.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "SymbolListEditDlg.h"
#include "../workspace/FakeStockMgr.h"
#include "QuoteBoardFixture.h"

namespace {

using quotetest::BoardFixture;
using quotetest::CProbeCmdUI;
using quotetest::MakeList;
using Ids = std::vector<std::string>;

// Two list managers are in play: m_mgr holds the edited list U9 and is attached to the board's
// stock list, while m_stock answers the stock manager hook. Prompts are answered by m_nAnswer and
// counted in m_nAsked.
class ListEditTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // Both hook structs are global, so they are copied here and put back in TearDown; otherwise
    // lambdas that point at this object would outlive it.
    m_savedSort = GetQuoteSortHooks();
    m_savedEdit = GetQuoteListEditHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    ZephSymbolSetUniverse(simtest::InstallUniverse());  // the editor's symbol records
    ASSERT_TRUE(m_stock.lists.Init());                    // and the default exchange
    // Stands in for the message box, which would block the test. The answer is read at the time of
    // the call, so a test can change m_nAnswer between two commands.
    GetQuoteSortHooks().fnAsk = [this](CWnd*, LPCSTR, UINT) {
      m_nAsked++;
      return m_nAnswer;
    };
  }
  void TearDown() override {
    GetQuoteSortHooks() = m_savedSort;
    GetQuoteListEditHooks() = m_savedEdit;
    ZephSymbolSetUniverse(nullptr);
    BoardFixture::TearDown();
  }
  // A board over user list U9 of the test's list manager, cursor on a row.
  void UserBoard(const Ids& ids, int nCursor, LPCSTR lpszListID = "U9", int nKind = 1) {
    // The ids always go into U9, whatever list id and kind the board is given. A different id or
    // kind therefore makes a board whose edits must be refused while U9 still holds the symbols to
    // compare with.
    CStringArray a;
    for (const std::string& s : ids) a.Add(s.c_str());
    // A test may call this several times, so the U9 of an earlier call is removed before it is
    // added again.
    m_mgr.DeleteSymbolList("U9");
    ASSERT_TRUE(m_mgr.AddSymbolList("U9", "mine", a));
    CStockList* l = MakeList(ids);
    l->SetListID(CListID(nKind, lpszListID));
    l->SetSymbolListMgr(&m_mgr);
    // The window is created once per test. Later calls swap the list, rebuild the rows from it and
    // only then apply the grid settings to them.
    if (m_board.GetSafeHwnd()) {
      m_board.ReplaceList(l);
      m_board.RebuildRows(FALSE);
      m_board.ApplyGridSettings(0);
    } else {
      Board(1, 1, l);
    }
    m_board.data.SetSymbolList(CListID(nKind, lpszListID));
    // Set last, when the rows it points into exist.
    m_board.m_nCursorRow = nCursor;
  }
  // Goes through each row's nIndex into the stock list, so the result is the order on screen and a
  // wrong index shows up as a wrong symbol.
  Ids Rows() const {
    Ids v;
    for (const CQuoteRowRec& r : m_board.m_vecRows) {
      CString id;
      m_board.m_pStockList->GetSymbolID(r.nIndex, id);
      v.push_back((LPCSTR)id);
    }
    return v;
  }
  // Reads U9 by name even when the board names another list, which lets the refusal test see that
  // U9 was left alone.
  Ids Stored() const {
    CStringArray a;
    m_mgr.GetSymbolList("U9", a);
    Ids v;
    for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back((LPCSTR)a[i]);
    return v;
  }
  std::string CursorSymbol() { return (LPCSTR)m_board.CursorRowSymbol(); }
  bool Enabled(UINT nID) {
    CProbeCmdUI ui(nID);
    // FALSE tells MFC not to disable a command merely because it has no handler.
    ui.DoUpdate(&m_board, FALSE);
    return ui.enabled;
  }

  CZephSymbolListMgr m_mgr;
  pagetest::CFakeStockMgr m_stock;
  QuoteSortHooks m_savedSort;
  QuoteListEditHooks m_savedEdit;
  int m_nAsked = 0;
  int m_nAnswer = IDYES;
};

using Op = std::function<void(CQuotePaneWnd&, CString*, bool*, bool*)>;

// Runs each operation on a fresh board and compares the rows, the stored list, the reported text,
// the cursor and the two flags. For "move down" the cursor starts on B at row 1; B changes places
// with C and stays selected at row 2, so neither flag is set.
TEST_F(ListEditTest, PanelOperationsKeepRowsStoredListAndSelectionInStep) {
  const Ids five{"A.TW", "B.TW", "C.TW", "D.TW", "E.TW"};
  struct Case {
    const char* what;
    Ids start;
    int cursor;
    Op op;
    Ids after;
    std::string current;  // the panel's symbol text afterwards
    // Whether the selected row is the first or the last afterwards. Both hold for a single symbol
    // and also for an emptied list.
    bool first, last;
    // Number of prompts: one when the inserted symbol is already listed, none otherwise.
    int asked;
  } cases[] = {
      {"delete the middle", five, 2, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.DeleteSelectedSymbol(s, f, l); },
       {"A.TW", "B.TW", "D.TW", "E.TW"}, "D.TW", false, false, 0},
      {"delete the only symbol", {"A.TW"}, 0,
       [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.DeleteSelectedSymbol(s, f, l); }, {}, "", true, true, 0},
      {"move up on the first row", five, 0, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.MoveSymbolUp(s, f, l); },
       five, "", true, false, 0},
      {"move down", five, 1, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.MoveSymbolDown(s, f, l); },
       {"A.TW", "C.TW", "B.TW", "D.TW", "E.TW"}, "B.TW", false, false, 0},
      {"move up to the top", five, 1, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.MoveSymbolUp(s, f, l); },
       {"B.TW", "A.TW", "C.TW", "D.TW", "E.TW"}, "B.TW", true, false, 0},
      {"insert before", five, 1,
       [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.InsertSymbolBefore(s, "N.TW", f, l); },
       {"A.TW", "N.TW", "B.TW", "C.TW", "D.TW", "E.TW"}, "N.TW", false, false, 0},
      {"insert after the last", five, 4,
       [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.InsertSymbolAfter(s, " N.TW ", f, l); },
       {"A.TW", "B.TW", "C.TW", "D.TW", "E.TW", "N.TW"}, "N.TW", false, true, 0},
      {"insert into an empty list", {}, 0,
       [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.InsertSymbolAfter(s, "N.TW", f, l); }, {"N.TW"},
       "N.TW", true, true, 0},
      {"insert a listed symbol selects it", five, 0,
       [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.InsertSymbolAfter(s, "D.TW", f, l); }, five, "D.TW",
       false, false, 1},
      {"replace", five, 0, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.ReplaceSelectedSymbol(s, "N.TW", f, l); },
       {"N.TW", "B.TW", "C.TW", "D.TW", "E.TW"}, "N.TW", true, false, 0},
      {"step down", five, 1, [](CQuotePaneWnd& b, CString* s, bool* f, bool* l) { b.SelectNextSymbol(s, f, l); }, five,
       "C.TW", false, false, 0},
  };
  for (Case& c : cases) {
    UserBoard(c.start, c.cursor);
    // The counter belongs to the fixture, which all the cases share, so it starts again for each
    // case.
    m_nAsked = 0;
    CString current;
    // Both start as false, so a true flag can only come from the operation.
    bool first = false, last = false;
    c.op(m_board, &current, &first, &last);
    EXPECT_EQ(Rows(), c.after) << c.what;
    EXPECT_EQ(Stored(), c.after) << c.what;
    EXPECT_EQ(m_board.m_pStockList->GetCount(), static_cast<int>(c.after.size())) << c.what;
    EXPECT_EQ(std::string((LPCSTR)current), c.current) << c.what;
    // An empty text is expected when the list was emptied or when a move could do nothing, and
    // then there is no symbol to compare with the cursor's.
    if (!c.current.empty()) {
      EXPECT_EQ(CursorSymbol(), c.current) << c.what;
    }
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(m_nAsked, c.asked) << c.what;
    // The rows' indexes stay a permutation of the entries.
    std::vector<int> seen(c.after.size(), 0);
    // An index out of range is skipped instead of counted. With as many rows as entries, a skipped
    // or repeated index leaves another entry at 0, which fails the check below.
    for (const CQuoteRowRec& r : m_board.m_vecRows)
      if (r.nIndex >= 0 && r.nIndex < static_cast<int>(seen.size())) seen[static_cast<size_t>(r.nIndex)]++;
    for (int n : seen) EXPECT_EQ(n, 1) << c.what;
  }
}

TEST_F(ListEditTest, ARefusedEditLeavesEverything) {
  const Ids three{"A.TW", "B.TW", "C.TW"};
  // The board's list names a list the manager does not hold.
  UserBoard(three, 1, "U8");
  bool first, last;
  CString s;
  // U9 exists with the same three symbols, but the board names U8, so each of the four edits must
  // fail before it touches the rows.
  m_board.DeleteSelectedSymbol(&s, &first, &last);
  m_board.MoveSymbolDown(&s, &first, &last);
  m_board.InsertSymbolBefore(&s, "N.TW", &first, &last);
  m_board.ReplaceSelectedSymbol(&s, "N.TW", &first, &last);
  EXPECT_EQ(Rows(), three);
  EXPECT_EQ(Stored(), three);
  EXPECT_EQ(CursorSymbol(), "B.TW");
  // Not a user list: nothing is edited either.
  UserBoard(three, 1, "U9", 6);
  // This time the manager does hold the list. Kind 6 alone is the reason for the refusal, and the
  // edit command is greyed for the same reason.
  m_board.DeleteSelectedSymbol(&s, &first, &last);
  EXPECT_EQ(Rows(), three);
  EXPECT_EQ(Stored(), three);
  EXPECT_FALSE(Enabled(CQuotePaneWnd::kCmdEditUserList));
}

TEST_F(ListEditTest, EditListOpensTheEditorWhoseButtonsEditTheBoard) {
  UserBoard({"A.TW", "B.TW", "C.TW"}, 0);
  EXPECT_TRUE(Enabled(CQuotePaneWnd::kCmdEditUserList));
  // Only code 2330 in table 1 is known, so the text typed below is resolved without a search.
  m_stock.lookUpString = [](int nTable, LPCSTR lpszText, CString& strID) {
    if (nTable != 1 || CString(lpszText) != "2330") return FALSE;
    strID = "2330.TW";
    return TRUE;
  };
  std::string shown;
  bool deleteEnabled = false;
  auto click = [](HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  // The steps are queued before the command is sent, because the editor is modal and SendMessage
  // does not return until it closes. The first step does the editing, the second cancels the
  // dialog.
  dlgtest::Driver driver({
      [&](HWND dlg) {
        SetDlgItemTextA(dlg, CSymbolListEditDlg::IDC_INPUT, "2330");
        click(dlg, CSymbolListEditDlg::IDC_AFTER);
        // Read straight after the insert, since the moves that follow select other symbols.
        char text[64] = {};
        GetDlgItemTextA(dlg, CSymbolListEditDlg::IDC_DISPLAY, text, sizeof text);
        shown = text;
        click(dlg, CSymbolListEditDlg::IDC_DOWN);
        click(dlg, CSymbolListEditDlg::IDC_PREV);
        click(dlg, CSymbolListEditDlg::IDC_DELETE);
        // Has to be read inside the step, while the dialog still exists.
        deleteEnabled = IsWindowEnabled(GetDlgItem(dlg, CSymbolListEditDlg::IDC_DELETE)) != FALSE;
      },
      [](HWND dlg) { SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0); },
  });
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  // Shows that the editor really opened and that both steps ran.
  EXPECT_EQ(driver.Ran(), 2u);
  EXPECT_EQ(shown, "2330 台積電") << "a default exchange's symbol without its suffix";
  // After A: A 2330 B C; 2330 down: A B 2330 C; step up to B; delete B: A 2330 C.
  EXPECT_EQ(Rows(), (Ids{"A.TW", "2330.TW", "C.TW"}));
  // The stored list must match the screen even though the editor was left with Cancel: each button
  // takes effect at once.
  EXPECT_EQ(Stored(), Rows());
  EXPECT_TRUE(deleteEnabled);
}

// The editor made modeless over the board, so each rule can be driven by hand.
class ListEditorTest : public ListEditTest {
 protected:
  // Adds two look-ups, one by code and one by name, that know one symbol each. Text that neither
  // finds goes on to the search dialog, which the timer answers.
  void SetUp() override {
    ListEditTest::SetUp();
    m_stock.lookUpString = [](int nTable, LPCSTR lpszText, CString& strID) {
      if (nTable != 1 || CString(lpszText) != "2330") return FALSE;
      strID = "2330.TW";
      return TRUE;
    };
    m_stock.lookUpName = [](LPCSTR lpszName, CString& strID) {
      if (CString(lpszName) != "鴻海") return FALSE;
      strID = "2317.TW";
      return TRUE;
    };
    // The search dialog runs its own message loop and holds up the test. A timer with a callback
    // and no window is dispatched by that loop too, so SearchTick can answer from inside it.
    m_timer = SetTimer(nullptr, 0, 20, SearchTick);
  }
  void TearDown() override {
    // The timer stops first, so no tick can run while the rest is taken down. s_search is static
    // and would otherwise carry over into the next test, and the dialog goes before the board that
    // is its parent.
    KillTimer(nullptr, m_timer);
    s_search = nullptr;
    m_dlg.reset();
    ListEditTest::TearDown();
  }
  void Open(const Ids& ids, int nCursor) {
    UserBoard(ids, nCursor);
    CString symbol;
    // An empty list has no entry to index, so the symbol stays empty.
    if (!ids.empty()) symbol = ids[static_cast<size_t>(nCursor)].c_str();
    // With an empty list and cursor 0 both flags are true, as 0 + 1 >= 0. With three rows, cursor
    // 2 is the last because 2 + 1 >= 3.
    bool first = nCursor == 0, last = nCursor + 1 >= static_cast<int>(ids.size());
    m_dlg = std::make_unique<CSymbolListEditDlg>(symbol, first, last, &m_board);
    // Create makes the dialog modeless, so control returns at once and the test can send it
    // messages one by one.
    ASSERT_TRUE(m_dlg->Create(CSymbolListEditDlg::IDD, &m_board));
  }
  CWnd* Item(UINT nID) { return m_dlg->GetDlgItem(static_cast<int>(nID)); }
  CString Input() {
    CString t;
    Item(CSymbolListEditDlg::IDC_INPUT)->GetWindowText(t);
    return t;
  }
  // Enter in the input box, as the dialog's message loop hands it over.
  BOOL Enter(LPCSTR lpszText) {
    CWnd* input = Item(CSymbolListEditDlg::IDC_INPUT);
    input->SetWindowText(lpszText);
    input->SetFocus();
    // A message sent with SendMessage would bypass PreTranslateMessage, so the key press is built
    // by hand and passed in directly. TRUE means the dialog consumed it, and Enter does not go on
    // to press a default button.
    MSG msg{input->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    return m_dlg->PreTranslateMessage(&msg);
  }
  // The search dialog's answer: IDOK takes the first symbol its start text lists.
  static void CALLBACK SearchTick(HWND, UINT, UINT_PTR, DWORD) {
    // The dialog is found by its title. Most ticks find none and return.
    HWND dlg = FindWindowA(nullptr, "商品搜尋");
    if (!dlg) return;
    s_searches++;
    // The start text is copied before the reply closes the dialog.
    char start[64] = {};
    GetDlgItemTextA(dlg, 1001, start, sizeof start);
    s_start = start;
    // Without s_search the reply is Cancel, so a search that a test did not expect still ends
    // instead of hanging.
    SendMessageA(dlg, WM_COMMAND, s_search ? s_search() : IDCANCEL, 0);
  }
  // These are static because a timer callback gets no pointer to the test object.
  static inline std::function<int()> s_search;
  static inline int s_searches = 0;
  static inline std::string s_start;
  std::unique_ptr<CSymbolListEditDlg> m_dlg;
  // With no window, SetTimer chooses the id itself and returns it; KillTimer needs that value.
  UINT_PTR m_timer = 0;
};

TEST_F(ListEditorTest, EnterAddsWhatALookUpFindsAfterTheFocusedRow) {
  struct Case {
    const char* typed;
    const char* added;
  } cases[] = {{"2330", "2330.TW"}, {" 鴻海 ", "2317.TW"}};
  // The first text matches by code. The second is found by name, and only once the blanks around
  // it are trimmed.
  for (const Case& c : cases) {
    Open({"A.TW", "B.TW"}, 0);
    // The count is static and lasts across cases and tests, so it is cleared before each use.
    s_searches = 0;
    EXPECT_TRUE(Enter(c.typed)) << "consumed: the dialog stays open";
    EXPECT_EQ(s_searches, 0) << c.typed;
    EXPECT_EQ(Rows(), (Ids{"A.TW", c.added, "B.TW"})) << c.typed;
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(CWnd::GetFocus(), Item(CSymbolListEditDlg::IDC_INPUT));
    // Closes this case's editor before the next Open builds another over the same board.
    m_dlg->DestroyWindow();
  }
}

TEST_F(ListEditorTest, UnknownTextGoesToTheSearchAndIsOnlyShown) {
  Open({"A.TW", "B.TW"}, 0);
  // Chosen: the box shows the symbol, the resolved id is it, and Enter added nothing.
  s_search = [] { return IDOK; };
  s_searches = 0;
  // 2303 is in neither look-up, so Enter starts a search with the typed text. The choice is only
  // shown; adding it takes a further step.
  Enter("2303");
  EXPECT_EQ(s_searches, 1);
  EXPECT_EQ(s_start, "2303");
  EXPECT_EQ(m_dlg->GetResolvedID(), "2303.TW");
  EXPECT_EQ(Input(), "2303 聯電");
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW"}));
  // Leaving the box unchanged keeps the resolution; another text drops it.
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_INPUT, EN_KILLFOCUS),
                     (LPARAM)Item(CSymbolListEditDlg::IDC_INPUT)->GetSafeHwnd());
  EXPECT_EQ(m_dlg->GetResolvedID(), "2303.TW");
  // The resolved id belongs to the text it was found for. Once the box holds something else,
  // leaving it clears the id, so a button cannot insert the earlier symbol.
  Item(CSymbolListEditDlg::IDC_INPUT)->SetWindowText("zzz");
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_INPUT, EN_KILLFOCUS),
                     (LPARAM)Item(CSymbolListEditDlg::IDC_INPUT)->GetSafeHwnd());
  EXPECT_EQ(m_dlg->GetResolvedID(), "");

  // Cancelled: a button changes nothing; 1106 searches even a known code.
  s_search = [] { return IDCANCEL; };
  // The text is unknown, so the insert button has to search. After Cancel the list stays as it was
  // and the text stays in the box for correction.
  Item(CSymbolListEditDlg::IDC_INPUT)->SetWindowText("zzz");
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_BEFORE, BN_CLICKED), 0);
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW"}));
  EXPECT_EQ(Input(), "zzz");
  s_searches = 0;
  Item(CSymbolListEditDlg::IDC_INPUT)->SetWindowText("2330");
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_SEARCH, BN_CLICKED), 0);
  // 2330 would resolve by code, so a count of 1 shows that the search button skips the look-up.
  EXPECT_EQ(s_searches, 1);
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW"}));

  // 1107 puts the found symbol in place of the focused one, 1109 before it.
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_REPLACE, BN_CLICKED), 0);
  // The box still holds 2330 from the cancelled search. Now the look-up resolves it, and it takes
  // the place of A.TW in row 0.
  EXPECT_EQ(Rows(), (Ids{"2330.TW", "B.TW"}));
  Item(CSymbolListEditDlg::IDC_INPUT)->SetWindowText("鴻海");
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_BEFORE, BN_CLICKED), 0);
  // The replaced row kept the focus, so the new symbol goes in front of it at row 0 and is itself
  // the focused row for the next insert.
  EXPECT_EQ(Rows(), (Ids{"2317.TW", "2330.TW", "B.TW"}));
  EXPECT_EQ(Input(), "");

  // After a choice, 1108 resolves the shown "code name" again and inserts it.
  s_search = [] { return IDOK; };
  Enter("2454");
  EXPECT_EQ(Input(), "2454 聯發科");
  s_searches = 0;
  m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSymbolListEditDlg::IDC_AFTER, BN_CLICKED), 0);
  // The shown text has a code and a name together, which neither look-up matches, so a second
  // search runs with the whole text.
  EXPECT_EQ(s_searches, 1);
  EXPECT_EQ(s_start, "2454 聯發科");
  // 2454 lands behind 2317, the symbol inserted just before, and not at the end of the list.
  EXPECT_EQ(Rows(), (Ids{"2317.TW", "2454.TW", "2330.TW", "B.TW"}));
}

TEST_F(ListEditorTest, ButtonsFollowTheFocusedRow) {
  struct Case {
    Ids rows;
    int cursor;
    // The first character stands for 1101, the last for 1109. With no rows only 1106 to 1108 are
    // on. On the first of three rows 1101 and 1104 are off, on the last one 1102 and 1105.
    const char* on;  // 1101..1109, '1' enabled
  } cases[] = {
      {{}, 0, "000001110"},
      {{"A.TW"}, 0, "001001111"},
      {{"A.TW", "B.TW", "C.TW"}, 0, "011011111"},
      {{"A.TW", "B.TW", "C.TW"}, 1, "111111111"},
      {{"A.TW", "B.TW", "C.TW"}, 2, "101101111"},
  };
  for (const Case& c : cases) {
    Open(c.rows, c.cursor);
    std::string on;
    // Relies on the nine ids being consecutive and in this order.
    for (UINT id = CSymbolListEditDlg::IDC_PREV; id <= CSymbolListEditDlg::IDC_BEFORE; id++)
      on += Item(id)->IsWindowEnabled() ? '1' : '0';
    EXPECT_EQ(on, c.on) << c.rows.size() << " rows, focus " << c.cursor;
    m_dlg->DestroyWindow();
  }
}

TEST(SymbolListEditText, DefaultExchangeDropsTheSuffix) {
  CZephSymbolListMgr mgr;
  CUIntArray order;
  order.Add(1);
  // Makes exchange 1 the only default exchange, so the case of exchange 2 keeps its suffix.
  mgr.LoadDefExchOrder(order);
  struct Case {
    int exchange;
    const char* id;
    // 1101.TW loses its suffix. In .TWII the dot comes first, so cutting there would leave
    // nothing, and TSE has no dot; both stay whole.
    const char* out;
  } cases[] = {{1, "1101.TW", "1101 台泥"}, {2, "6488.TWO", "6488.TWO 台泥"}, {1, ".TWII", ".TWII 台泥"},
               {1, "TSE", "TSE 台泥"}};
  for (const Case& c : cases) {
    SymbolInfo info{};
    info.exchange = static_cast<int16_t>(c.exchange);
    strcpy(info.id, c.id);
    strcpy(info.name, "台泥");
    EXPECT_EQ(CSymbolListEditDlg::FormatSymbolText(&mgr, info), c.out) << c.id;
  }
}

TEST_F(ListEditTest, EditListWhileCyclingAsksAndANoKeepsCycling) {
  UserBoard({"A.TW", "B.TW"}, 0);
  m_board.data.SetCycleMode(1);
  m_board.data.SetCycleTime(9);
  m_nAnswer = IDNO;
  // One step is queued for two commands. The refused first command must leave it waiting, which
  // the count of 0 shows, and the second one uses it up.
  dlgtest::Driver driver({[](HWND dlg) { SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0); }});
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  EXPECT_EQ(m_nAsked, 1);
  EXPECT_EQ(driver.Ran(), 0u) << "the panel did not open";
  EXPECT_EQ(m_board.data.GetCycleMode(), 1);

  m_nAnswer = IDYES;
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  EXPECT_EQ(driver.Ran(), 1u) << "the panel opened";
  // Agreeing to the prompt switches cycling off, so the pages stand still while the list is
  // edited.
  EXPECT_EQ(m_board.data.GetCycleMode(), 0);
}

TEST_F(ListEditTest, AddCommandsHandOnOrInsertTheRightSymbol) {
  UserBoard({"A.TW", "B.TW", "C.TW"}, 2);
  std::vector<std::string> handed;
  // The lambda refers to a local variable; TearDown restores the hook, so it is not called after
  // the test.
  GetQuoteListEditHooks().fnAddToUserList = [&](CWnd*, LPCSTR id) { handed.push_back(id); };
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRowMenuAlert, 0);
  // With no menu row the command took C.TW from cursor row 2. A menu row of 0 goes before the
  // cursor and gives A.TW.
  m_board.m_nMenuRow = 0;  // as the row menu leaves it
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRowMenuAlert, 0);
  EXPECT_EQ(handed, (std::vector<std::string>{"C.TW", "A.TW"}));
  // The menu row is used once and reset; left at 0 it would misdirect the next command.
  EXPECT_EQ(m_board.m_nMenuRow, -1);
  EXPECT_TRUE(Enabled(CQuotePaneWnd::kCmdRowMenuAlert));

  CString typed = "N.TW";
  // Captures typed by reference, so assigning to it below changes the next answer without a new
  // hook.
  GetQuoteListEditHooks().fnTypedSymbol = [&](CWnd*, CString& id) {
    id = typed;
    return TRUE;
  };
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  // The new symbol goes in before cursor row 2, so N.TW becomes row 2 and C.TW moves to row 3.
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW", "N.TW", "C.TW"}));
  EXPECT_EQ(Stored(), Rows());
  typed = "A.TW";
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  EXPECT_EQ(Rows().size(), 4u) << "a listed symbol is not added twice";
  EXPECT_EQ(CursorSymbol(), "A.TW");
  // The count covers both inserts: the new symbol went in without a prompt, and only the listed
  // one asked.
  EXPECT_EQ(m_nAsked, 1);
}

TEST_F(ListEditTest, DeleteKeyRemovesTheSelectedRowsOwnEntry) {
  // A.TW stands in rows 0 and 2. A delete that searched by symbol would hit row 0 and leave B, A;
  // the expected A, B shows that the row's own entry goes.
  UserBoard({"A.TW", "B.TW", "A.TW"}, 2);
  m_board.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW"}));
  EXPECT_EQ(Stored(), Rows());
  // The deleted row was the last one, so the cursor falls back to the row that is now last.
  EXPECT_EQ(CursorSymbol(), "B.TW");
}

}  // namespace
