// A tile under the mouse, moved over by pointer input on the headless
// display: the symbol texts of the frozen columns and of the underlying's
// column are links, underlined while the pointer rests on them; a right
// click on one opens the row's symbol menu, any other right click the
// board's menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <commctrl.h>
#include <zephStock.h>

#include "../workspace/FakeStockMgr.h"
#include "FontRef.h"
#include "QuoteBoardFixture.h"
#include "QuoteCellHooks.h"
#include "TitleRef.h"
#include "ZephTitleMgr.h"
#include "QuoteColor.h"
#include "ThreadLoopPump.h"
#include "zdisplay/HeadlessBackend.h"
#include "zwin/InputHooks.h"

namespace {

using quotetest::MakeList;
using zephtest::PumpThreadLoop;

constexpr UINT kSymbolMenuEntry = 4001;
constexpr int kColumnWidth = 200;
// Code, underlying, last price, name: the first two columns are frozen.
constexpr LPCSTR kFields = "1,208,48,2";

class GridMouseTest : public quotetest::BoardFixture {
 protected:
  GridMouseTest() { m_size = CSize(900, 400); }

  void SetUp() override {
    zdisplay::Backend* be = zdisplay::Current();
    if (!be || std::string(be->Name()) != "headless") be = zdisplay::Select("headless");
    m_backend = static_cast<zdisplay::HeadlessBackend*>(be);
    ASSERT_NE(m_backend, nullptr);
    zwin::EnsureInputSink();
    BoardFixture::SetUp();
    ::SetForegroundWindow(m_main.m_hWnd);
    m_savedSort = GetQuoteSortHooks();
    m_savedPane = GetPaneHooks();
    GetModeDataHooks().fnStockMgr = [this]() -> IStockMgr* { return &m_stock; };
    GetPaneHooks().fnTrackMenu = [this](CWnd*, CMenu* pMenu, CPoint pt) {
      m_tracked.push_back({pMenu->GetMenuItemCount() > 0 ? pMenu->GetMenuItemID(0) : 0u, pt});
    };
    GetQuoteSortHooks().fnSymbolMenu = [this](CWnd*, CStockKey* pKey) -> CMenu* {
      m_asked.push_back(pKey->GetIDText());
      auto* menu = new CMenu;
      menu->CreatePopupMenu();
      menu->AppendMenu(MF_STRING, kSymbolMenuEntry, "quote");
      return menu;
    };

    for (const sim::Symbol& s : market_->GetUniverse().Symbols())
      if (s.typeCode == 1 && s.subType == 2 && !s.underlying.empty()) {
        m_warrant = s.id;
        m_underlying = s.underlying;
        break;
      }
    ASSERT_FALSE(m_warrant.empty()) << "the scenario has warrants";
    m_plain = MarketIds(1)[0];
    if (m_plain == m_underlying) m_plain = MarketIds(2)[1];

    // One tile over the rows, with room below the board for the pointer to leave it to.
    Board(1, 1, MakeList({m_warrant, m_underlying, m_plain}), kFields);
    m_board.data.ResetColumnWidths(4);
    for (int i = 0; i < 4; i++) m_board.data.GetColumnWidthArray()[i] = kColumnWidth;
    m_board.MoveWindow(0, 0, m_size.cx, m_size.cy - 60);
    m_board.SubscribeWindow(0, FALSE);
    m_board.ApplyGridSettings(0);
    m_board.RecalcLayout(m_size.cx, m_size.cy - 60, 0);
    ASSERT_FALSE(m_board.m_vecGrids.empty());
    m_tile = m_board.m_vecGrids[0];
    ASSERT_EQ(m_tile->GetFixedColumns(), 2);
    ASSERT_GE(m_tile->GetShownRowCount(), 3);
    PumpThreadLoop();
    for (zdisplay::NativeWindow n : m_backend->ZOrder()) {
      zdisplay::HeadlessBackend::WindowState st;
      if (m_backend->GetWindowState(n, &st) && st.id == reinterpret_cast<zdisplay::WindowId>(m_main.m_hWnd))
        m_native = n;
    }
    ASSERT_NE(m_native, 0u);
  }
  void TearDown() override {
    GetQuoteSortHooks() = m_savedSort;
    GetPaneHooks() = m_savedPane;
    BoardFixture::TearDown();
  }

  // Pointer input at a point of a window's client area.
  void Pointer(CWnd* pWnd, CPoint pt, zdisplay::MouseKind kind, zdisplay::MouseButton button) {
    pWnd->ClientToScreen(&pt);
    CRect rcMain;
    m_main.GetWindowRect(&rcMain);
    zdisplay::MouseEvent e;
    e.kind = kind;
    e.button = button;
    e.x = pt.x - rcMain.left;
    e.y = pt.y - rcMain.top;
    ASSERT_TRUE(m_backend->InjectMouse(m_native, e));
    PumpThreadLoop();
  }
  void MoveTo(CPoint pt, CWnd* pWnd = nullptr) {
    Pointer(pWnd ? pWnd : m_tile, pt, zdisplay::MouseKind::Move, zdisplay::MouseButton::None);
  }
  // The right button is sent to the tile as the thread loop dispatches it:
  // a board outside a pane frame has the pane base hold right clicks back.
  void RightClick(CPoint pt) {
    m_tile->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    m_tile->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    PumpThreadLoop();
  }

  CRect Cell(int row, int col) {
    CRect rc;
    EXPECT_TRUE(m_tile->GetCellRect(row, col, &rc)) << row << "," << col;
    return rc;
  }
  // On a cell's text, just past its two-pixel margin.
  CPoint OnText(int row, int col) {
    const CRect rc = Cell(row, col);
    return CPoint(rc.left + 3, rc.CenterPoint().y);
  }
  // Pixels of the colour on the cell's last pixel row, after the tile repainted.
  int LinePixels(int row, int col, COLORREF clr) {
    m_tile->UpdateWindow();
    const CRect rc = Cell(row, col);
    CClientDC dc(m_tile);
    int n = 0;
    for (int x = rc.left; x < rc.right; x++) n += dc.GetPixel(x, rc.bottom - 1) == clr ? 1 : 0;
    return n;
  }
  COLORREF LinkColor(const std::string& id) { return GetSymbolNameColor(id.c_str(), &m_scheme); }

  struct Tracked {
    UINT firstEntry;
    CPoint pt;
  };
  zdisplay::HeadlessBackend* m_backend = nullptr;
  zdisplay::NativeWindow m_native = 0;
  pagetest::CFakeStockMgr m_stock;
  QuoteSortHooks m_savedSort;
  PaneHooks m_savedPane;
  CQuoteGridWnd* m_tile = nullptr;
  std::string m_warrant, m_underlying, m_plain;
  std::vector<std::string> m_asked;
  std::vector<Tracked> m_tracked;
};

TEST_F(GridMouseTest, ARightClickOnTheHoveredLinkOpensTheRowsSymbolMenuAndAnyOtherTheBoardsMenus) {
  enum Menu { kRow, kPane, kHeader };
  struct Case {
    const char* what;
    int row, col;
    int dx;  // from the text's start; kEnd: the cell's right end, kMargin: the cell's margin before it
    Menu menu;
    std::string symbol;
    int menuColumn;
  };
  constexpr int kEnd = 10000, kMargin = -10000;
  const Case cases[] = {
      {"the code", 0, 0, 0, kRow, m_warrant, -1},
      {"the underlying's text opens the underlying's menu", 0, 1, 0, kRow, m_underlying, -1},
      {"the code of another row", 2, 0, 0, kRow, m_plain, -1},
      {"the cell's margin before the code", 0, 0, kMargin, kPane, "", -1},
      {"past the end of the code", 0, 0, kEnd, kPane, "", -1},
      {"a price", 0, 2, 0, kPane, "", -1},
      {"a name outside the frozen columns", 0, 3, 0, kPane, "", -1},
      {"the underlying's column of a symbol without one", 1, 1, 0, kPane, "", -1},
      {"a header column", -1, 2, 0, kHeader, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_asked.clear();
    m_tracked.clear();
    m_board.m_nMenuColumn = -1;
    CPoint pt;
    CRect cell;
    if (c.row < 0) {
      RECT rc;
      ASSERT_TRUE(m_tile->GetColumnRect(c.col, &rc));
      pt = CRect(rc).CenterPoint();
    } else {
      cell = Cell(c.row, c.col);
      pt = OnText(c.row, c.col);
      if (c.dx == kEnd) pt.x = cell.right - 3;
      if (c.dx == kMargin) pt.x = cell.left + 1;
    }
    MoveTo(pt);
    RightClick(pt);
    ASSERT_EQ(m_tracked.size(), 1u) << "one menu; asked " << m_asked.size() << " hover " << m_tile->GetHoverRow() << "," << m_tile->GetHoverColumn();
    switch (c.menu) {
      case kRow: {
        EXPECT_EQ(m_asked, std::vector<std::string>{c.symbol});
        EXPECT_EQ(m_tracked[0].firstEntry, kSymbolMenuEntry);
        CPoint corner(cell.left, cell.bottom);
        m_tile->ClientToScreen(&corner);
        EXPECT_EQ(m_tracked[0].pt, corner) << "the menu drops from the cell's bottom left";
        EXPECT_EQ(m_board.m_nMenuRow, c.row);
        break;
      }
      case kPane:
      case kHeader:
        EXPECT_TRUE(m_asked.empty());
        EXPECT_NE(m_tracked[0].firstEntry, kSymbolMenuEntry);
        EXPECT_EQ(m_tracked[0].firstEntry == static_cast<UINT>(CQuotePaneWnd::kCmdDeleteColumn), c.menu == kHeader);
        EXPECT_EQ(m_board.m_nMenuColumn, c.menuColumn);
        break;
    }
  }
}

TEST_F(GridMouseTest, TheHoveredLinkIsUnderlinedOnlyForKnownSymbolsAndNoLongerOnceThePointerLeaves) {
  m_stock.symbolTypes = {{m_warrant, 1}, {m_plain, 1}};
  const COLORREF warrant = LinkColor(m_warrant), underlying = LinkColor(m_underlying);
  ASSERT_NE(warrant, m_scheme.GetColor(20));
  ASSERT_NE(underlying, m_scheme.GetColor(20));
  ASSERT_EQ(LinePixels(0, 0, warrant), 0) << "nothing hovered yet";

  MoveTo(OnText(0, 0));
  EXPECT_EQ(m_tile->GetHoverRow(), 0);
  EXPECT_EQ(m_tile->GetHoverColumn(), 0);
  EXPECT_GT(LinePixels(0, 0, warrant), 10);

  // A symbol the stock manager does not know is hovered but not underlined; the old line goes.
  MoveTo(OnText(1, 0));
  EXPECT_EQ(m_tile->GetHoverRow(), 1);
  EXPECT_EQ(LinePixels(1, 0, underlying), 0);
  EXPECT_EQ(LinePixels(0, 0, warrant), 0);

  // Off the text the link goes.
  MoveTo(OnText(0, 0));
  EXPECT_GT(LinePixels(0, 0, warrant), 10);
  MoveTo(CPoint(Cell(0, 0).right - 3, OnText(0, 0).y));
  EXPECT_EQ(m_tile->GetHoverRow(), -1);
  EXPECT_EQ(LinePixels(0, 0, warrant), 0);

  // Out of the tile, onto the window below the board.
  MoveTo(OnText(2, 0));
  EXPECT_GT(LinePixels(2, 0, LinkColor(m_plain)), 10);
  MoveTo(CPoint(10, m_size.cy - 20), &m_main);
  EXPECT_EQ(m_tile->GetHoverRow(), -1);
  EXPECT_EQ(LinePixels(2, 0, LinkColor(m_plain)), 0);
}

// Tips: a header column, the hovered symbol link (the underlying's for its
// column), nothing for a plain price cell; the symbol tip's state line.
TEST_F(GridMouseTest, TipsOfHeadersAndHoveredSymbols) {
  m_stock.symbolTypes = {{m_warrant, 1}, {m_plain, 1}};
  auto hit = [&](CPoint pt) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    const INT_PTR id = m_tile->OnToolHitTest(pt, &ti);
    if (id >= 0) {
      EXPECT_EQ(ti.hwnd, m_tile->m_hWnd);
      EXPECT_EQ(ti.uId, static_cast<UINT_PTR>(id));
      EXPECT_TRUE(CRect(ti.rect).PtInRect(pt));
      EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    }
    return id;
  };
  CString tip, line;
  CString code;
  code.LoadString(40102);
  // The header of the price column.
  const CPoint header(Cell(0, 2).CenterPoint().x, 2);
  ASSERT_TRUE(m_tile->IsPointInHeader(header.x, header.y));
  ASSERT_EQ(hit(header), 2);
  ASSERT_TRUE(m_tile->GetToolTipText(2, header, tip));
  CZephTitleMgr* names = m_board.m_pTitle ? m_board.m_pTitle->GetTitleMgr() : nullptr;
  EXPECT_EQ(tip, names ? names->GetFieldName(48) : CString()) << "the column set's name of the field";
  EXPECT_FALSE(m_tile->GetToolTipText(99, header, tip)) << "past the column set";

  // A symbol row while its link is hovered; without the hover no tip.
  EXPECT_EQ(hit(OnText(0, 0)), 100);
  EXPECT_EQ(hit(OnText(2, 0)), 102);
  EXPECT_FALSE(m_tile->GetToolTipText(100, OnText(0, 0), tip));
  struct Case {
    int row, col;
    std::string symbol;
  } cases[] = {{0, 0, m_warrant}, {0, 1, m_underlying}, {2, 0, m_plain}};
  for (const Case& c : cases) {
    MoveTo(OnText(c.row, c.col));
    ASSERT_EQ(m_tile->GetHoverColumn(), c.col) << c.symbol;
    ASSERT_TRUE(m_tile->GetToolTipText(static_cast<UINT_PTR>(100 + c.row), OnText(c.row, c.col), tip)) << c.symbol;
    line.Format("%s ： %s\r\n", (LPCSTR)code, c.symbol.c_str());
    EXPECT_EQ(tip.Left(line.GetLength()), line) << c.symbol;
  }
  // A price cell has no tip.
  EXPECT_EQ(hit(Cell(0, 2).CenterPoint()), -1);

  // The state line: a told state ends the tip, others leave it out (54 only
  // with trial quotes shown).
  CStockKey* key = m_board.m_poolMain.GetPoolStockKey(m_plain.c_str());
  ASSERT_NE(key, nullptr);
  const auto saved = GetQuoteCellHooks().fnShowSimQuote;
  bool sim = false;
  GetQuoteCellHooks().fnShowSimQuote = [&sim] { return sim ? TRUE : FALSE; };
  struct State {
    int field5;
    bool sim;
    UINT text;  // 0: no state line
  } states[] = {{50, false, 40114}, {52, false, 40116}, {54, false, 0}, {54, true, 40117}, {48, false, 0}};
  for (const State& st : states) {
    const int32_t pairs[] = {5, st.field5};
    zstock::ApplyFields(m_plain.c_str(), pairs, 1);
    key->UpdateQuote();
    sim = st.sim;
    tip = CQuoteGridWnd::BuildSymbolTip(key, m_plain.c_str(), TRUE);
    int lines = 0;
    for (int i = tip.Find("\r\n"); i >= 0; i = tip.Find("\r\n", i + 2)) lines++;
    EXPECT_EQ(lines, st.text ? 10 : 9) << st.field5;
    if (st.text) {
      CString label, word;
      label.LoadString(40111);
      word.LoadString(st.text);
      line.Format("%s ： %s\r\n", (LPCSTR)label, (LPCSTR)word);
      EXPECT_EQ(tip.Right(line.GetLength()), line) << st.field5;
    }
  }
  GetQuoteCellHooks().fnShowSimQuote = saved;
}

}  // namespace
