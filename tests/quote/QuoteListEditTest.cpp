// Editing a board's user list in place: the panel's operations keep the
// rows, the stored list and the selection in step (a refused edit changes
// nothing), 8008 opens the panel (and asks first while pages cycle), and the
// add-symbol commands hand on or insert the right symbol.
#include <ListID.h>
#include <StockList.h>
#include <ZephSymbolListMgr.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "ListEditPanel.h"
#include "QuoteBoardFixture.h"

namespace {

using quotetest::BoardFixture;
using quotetest::CProbeCmdUI;
using quotetest::MakeList;
using Ids = std::vector<std::string>;

class ListEditTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    m_savedSort = GetQuoteSortHooks();
    m_savedEdit = GetQuoteListEditHooks();
    GetQuoteSortHooks().fnAsk = [this](CWnd*, LPCSTR, UINT) {
      m_nAsked++;
      return m_nAnswer;
    };
  }
  void TearDown() override {
    GetQuoteSortHooks() = m_savedSort;
    GetQuoteListEditHooks() = m_savedEdit;
    BoardFixture::TearDown();
  }
  // A board over user list U9 of the test's list manager, cursor on a row.
  void UserBoard(const Ids& ids, int nCursor, LPCSTR lpszListID = "U9", int nKind = 1) {
    CStringArray a;
    for (const std::string& s : ids) a.Add(s.c_str());
    m_mgr.DeleteSymbolList("U9");
    ASSERT_TRUE(m_mgr.AddSymbolList("U9", "mine", a));
    CStockList* l = MakeList(ids);
    l->SetListID(CListID(nKind, lpszListID));
    l->SetSymbolListMgr(&m_mgr);
    if (m_board.GetSafeHwnd()) {
      m_board.ReplaceList(l);
      m_board.RebuildRows(FALSE);
      m_board.ApplyGridSettings(0);
    } else {
      Board(1, 1, l);
    }
    m_board.data.SetSymbolList(CListID(nKind, lpszListID));
    m_board.m_nCursorRow = nCursor;
  }
  Ids Rows() const {
    Ids v;
    for (const CQuoteRowRec& r : m_board.m_vecRows) {
      CString id;
      m_board.m_pStockList->GetSymbolID(r.nIndex, id);
      v.push_back((LPCSTR)id);
    }
    return v;
  }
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
    ui.DoUpdate(&m_board, FALSE);
    return ui.enabled;
  }

  CZephSymbolListMgr m_mgr;
  QuoteSortHooks m_savedSort;
  QuoteListEditHooks m_savedEdit;
  int m_nAsked = 0;
  int m_nAnswer = IDYES;
};

using Op = std::function<void(CQuotePaneWnd&, CString*, bool*, bool*)>;

TEST_F(ListEditTest, PanelOperationsKeepRowsStoredListAndSelectionInStep) {
  const Ids five{"A.TW", "B.TW", "C.TW", "D.TW", "E.TW"};
  struct Case {
    const char* what;
    Ids start;
    int cursor;
    Op op;
    Ids after;
    std::string current;  // the panel's symbol text afterwards
    bool first, last;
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
    m_nAsked = 0;
    CString current;
    bool first = false, last = false;
    c.op(m_board, &current, &first, &last);
    EXPECT_EQ(Rows(), c.after) << c.what;
    EXPECT_EQ(Stored(), c.after) << c.what;
    EXPECT_EQ(m_board.m_pStockList->GetCount(), static_cast<int>(c.after.size())) << c.what;
    EXPECT_EQ(std::string((LPCSTR)current), c.current) << c.what;
    if (!c.current.empty()) {
      EXPECT_EQ(CursorSymbol(), c.current) << c.what;
    }
    EXPECT_EQ(first, c.first) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
    EXPECT_EQ(m_nAsked, c.asked) << c.what;
    // The rows' indexes stay a permutation of the entries.
    std::vector<int> seen(c.after.size(), 0);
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
  m_board.DeleteSelectedSymbol(&s, &first, &last);
  m_board.MoveSymbolDown(&s, &first, &last);
  m_board.InsertSymbolBefore(&s, "N.TW", &first, &last);
  m_board.ReplaceSelectedSymbol(&s, "N.TW", &first, &last);
  EXPECT_EQ(Rows(), three);
  EXPECT_EQ(Stored(), three);
  EXPECT_EQ(CursorSymbol(), "B.TW");
  // Not a user list: nothing is edited either.
  UserBoard(three, 1, "U9", 6);
  m_board.DeleteSelectedSymbol(&s, &first, &last);
  EXPECT_EQ(Rows(), three);
  EXPECT_EQ(Stored(), three);
  EXPECT_FALSE(Enabled(CQuotePaneWnd::kCmdEditUserList));
}

TEST_F(ListEditTest, EditListOpensThePanelWhoseButtonsEditTheBoard) {
  UserBoard({"A.TW", "B.TW", "C.TW"}, 0);
  EXPECT_TRUE(Enabled(CQuotePaneWnd::kCmdEditUserList));
  std::string shown;
  bool deleteEnabled = false;
  auto click = [](HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
  dlgtest::Driver driver({
      [&](HWND dlg) {
        SetDlgItemTextA(dlg, CListEditPanel::IDC_INPUT, "N.TW");
        click(dlg, CListEditPanel::IDC_AFTER);
        char text[64] = {};
        GetDlgItemTextA(dlg, CListEditPanel::IDC_NAME, text, sizeof text);
        shown = text;
        click(dlg, CListEditPanel::IDC_DOWN);
        click(dlg, CListEditPanel::IDC_PREV);
        click(dlg, CListEditPanel::IDC_DELETE);
        deleteEnabled = IsWindowEnabled(GetDlgItem(dlg, CListEditPanel::IDC_DELETE)) != FALSE;
      },
      [](HWND dlg) { SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0); },
  });
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  EXPECT_EQ(driver.Ran(), 2u);
  EXPECT_EQ(shown.rfind("N.TW", 0), 0u) << shown;
  // After A: A N B C; N down: A B N C; step up to B; delete B: A N C.
  EXPECT_EQ(Rows(), (Ids{"A.TW", "N.TW", "C.TW"}));
  EXPECT_EQ(Stored(), Rows());
  EXPECT_TRUE(deleteEnabled);
}

TEST_F(ListEditTest, EditListWhileCyclingAsksAndANoKeepsCycling) {
  UserBoard({"A.TW", "B.TW"}, 0);
  m_board.data.SetCycleMode(1);
  m_board.data.SetCycleTime(9);
  m_nAnswer = IDNO;
  dlgtest::Driver driver({[](HWND dlg) { SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0); }});
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  EXPECT_EQ(m_nAsked, 1);
  EXPECT_EQ(driver.Ran(), 0u) << "the panel did not open";
  EXPECT_EQ(m_board.data.GetCycleMode(), 1);

  m_nAnswer = IDYES;
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdEditUserList, 0);
  EXPECT_EQ(driver.Ran(), 1u) << "the panel opened";
  EXPECT_EQ(m_board.data.GetCycleMode(), 0);
}

TEST_F(ListEditTest, AddCommandsHandOnOrInsertTheRightSymbol) {
  UserBoard({"A.TW", "B.TW", "C.TW"}, 2);
  std::vector<std::string> handed;
  GetQuoteListEditHooks().fnAddToUserList = [&](CWnd*, LPCSTR id) { handed.push_back(id); };
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRowMenuAlert, 0);
  m_board.m_nMenuRow = 0;  // as the row menu leaves it
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdRowMenuAlert, 0);
  EXPECT_EQ(handed, (std::vector<std::string>{"C.TW", "A.TW"}));
  EXPECT_EQ(m_board.m_nMenuRow, -1);
  EXPECT_TRUE(Enabled(CQuotePaneWnd::kCmdRowMenuAlert));

  CString typed = "N.TW";
  GetQuoteListEditHooks().fnTypedSymbol = [&](CWnd*, CString& id) {
    id = typed;
    return TRUE;
  };
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW", "N.TW", "C.TW"}));
  EXPECT_EQ(Stored(), Rows());
  typed = "A.TW";
  m_board.SendMessage(WM_COMMAND, CQuotePaneWnd::kCmdAddTypedSymbol, 0);
  EXPECT_EQ(Rows().size(), 4u) << "a listed symbol is not added twice";
  EXPECT_EQ(CursorSymbol(), "A.TW");
  EXPECT_EQ(m_nAsked, 1);
}

TEST_F(ListEditTest, DeleteKeyRemovesTheSelectedRowsOwnEntry) {
  UserBoard({"A.TW", "B.TW", "A.TW"}, 2);
  m_board.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Rows(), (Ids{"A.TW", "B.TW"}));
  EXPECT_EQ(Stored(), Rows());
  EXPECT_EQ(CursorSymbol(), "B.TW");
}

}  // namespace
