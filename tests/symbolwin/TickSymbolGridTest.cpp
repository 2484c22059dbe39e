// The derivative and comparison lists: the rows subscribed around the page,
// the symbols of data block 35, rows following their quotes, and scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <VeltProxy.h>

#include "DrawHelperHooks.h"
#include "DrawHelpers.h"
#include "AlertMarkHost.h"
#include "QuoteDataBuf.h"
#include "SysParam.h"
#include "TickPaneFixture.h"
#include "PageView.h"
#include "TickSymbolGridWnd.h"

namespace {

TEST(TickSymbolGridRangeTest, TheSubscriptionCoversThePageAndItsNeighbours) {
  // n symbols, p rows a page, top row t -> [first, end)
  const std::tuple<int, int, int, int, int> cases[] = {
      {100, 10, 50, 40, 70},  // a page before and after
      {100, 10, 0, 0, 30},    // at the start three pages
      {100, 10, 95, 75, 100},  // near the end two pages before
      {100, 5, 0, 0, 20},     // small pages: 20 rows
      {100, 5, 50, 45, 65},
      {12, 5, 0, 0, 12},      // fewer than 20 symbols: all
      {100, 0, 0, 0, 20},
  };
  for (const auto& [n, p, t, first, end] : cases) {
    int a = -1, e = -1;
    CTickSymbolGridWnd::SubscriptionRange(n, p, t, a, e);
    EXPECT_EQ(a, first) << n << "/" << p << "/" << t;
    EXPECT_EQ(e, end) << n << "/" << p << "/" << t;
  }
}

// The order of two rows: numbers, Big5 names by their bytes, missing values
// (the lowest number), and the data order when the state is off.
TEST(SymbolListGridSortTest, RowsCompareByValueTextOrDataOrder) {
  SymbolListRow a, b;
  a.nIndex = 0, b.nIndex = 1;
  a.adValue[1] = 580.0, b.adValue[1] = -2147483648.0;  // b has no price
  a.astrText[0] = "\xA5\x78\xBF\x6E";  // Big5 台積
  b.astrText[0] = "\xC1\x70\xB5\x6F";  // Big5 聯發
  struct Case {
    int column;
    BOOL numeric;
    int state;
    bool aFirst, bFirst;
  } cases[] = {
      {1, TRUE, 1, true, false},   // descending: the missing value last
      {1, TRUE, 2, false, true},   // ascending: first
      {0, FALSE, 1, false, true},  // names: the larger lead byte first
      {0, FALSE, 2, true, false},
      {1, TRUE, 0, true, false},   // off: the data order
      {-1, TRUE, 1, false, false},  // no column: never before
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSymbolListGrid::CompareRows(a, b, c.column, c.numeric, c.state), c.aFirst) << c.column << "/" << c.state;
    EXPECT_EQ(CSymbolListGrid::CompareRows(b, a, c.column, c.numeric, c.state), c.bFirst) << c.column << "/" << c.state;
  }
  // Field 48 sorts by its text; 121 never below 0.
  double v = 58000;
  EXPECT_TRUE(CSymbolListGrid::AdjustSortValue(48, v, "580.5"));
  EXPECT_DOUBLE_EQ(v, 580.5);
  v = -3;
  CSymbolListGrid::AdjustSortValue(121, v, "");
  EXPECT_DOUBLE_EQ(v, 0.0);
  EXPECT_FALSE(CSymbolListGrid::AdjustSortValue(0, v, ""));
}

std::wstring Wide(const CString& s) {
  const CStringW w(s);
  return std::wstring(static_cast<LPCWSTR>(w));
}

// The text the grid gives the thread's tip for a tool, narrow or wide; the
// style the tip window gets in *pStyle.
std::wstring TipOf(CSymbolListGrid& g, UINT_PTR id, bool wide, BOOL* pHandled, DWORD* pStyle = nullptr) {
  CWnd tip;  // stands for the thread's tooltip
  if (!tip.CreateEx(0, "STATIC", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)) return L"no tip window";
  NMTTDISPINFOA a{};
  NMTTDISPINFOW w{};
  NMHDR& hdr = wide ? w.hdr : a.hdr;
  hdr.hwndFrom = tip.m_hWnd;
  hdr.idFrom = id;
  hdr.code = wide ? UINT(TTN_NEEDTEXTW) : UINT(TTN_NEEDTEXTA);
  g.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
  if (pStyle) *pStyle = tip.GetStyle();
  tip.DestroyWindow();
  *pHandled = wide ? w.lpszText != nullptr : a.lpszText != nullptr;  // left alone when not handled
  if (wide) return w.lpszText ? std::wstring(w.lpszText) : std::wstring();
  return a.lpszText ? Wide(a.lpszText) : std::wstring();
}

class TickSymbolGridTest : public ticktest::TickPaneFixture {
 protected:
  void SetUp() override {
    TickPaneFixture::SetUp();
    frameMode = GetDrawHelperHooks().fnMainFrameMode;
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
  }
  void TearDown() override {
    GetDrawHelperHooks().fnMainFrameMode = frameMode;
    TickPaneFixture::TearDown();
  }
  template <class T>
  T* OpenList(int cx, int cy, const char* symbol = "2330.TW") {
    Open(symbol, 1, T::kKind, cx, cy);
    Run(600, 60);
    Pump();
    return ShowChild<T>(T::kKind);
  }
  std::function<int(CWnd*)> frameMode;
  // A click on a caption, as the user gives it.
  static void ClickCaption(CSymbolListGrid& g, int nCol) {
    RECT rc{};
    ASSERT_TRUE(g.GetColumnRect(nCol, &rc));
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    g.SendMessage(WM_LBUTTONUP, 0, at);
  }
  // The same on a list whose other rows the service fetches first: until its job ends.
  void ClickCaptionAndWait(CTickSymbolGridWnd* w, int nCol) {
    ClickCaption(w->GetGrid(), nCol);
    for (int i = 0; i < 100 && w->GetJob(); i++) {
      Run(1, 1);
      Pump();
    }
    ASSERT_EQ(w->GetJob(), 0);
  }
  // The prices (field 48, as numbers) of the rows in the order shown.
  static std::vector<double> Prices(CSymbolListGrid& g, CStockkeyPoolMgr& pool, const std::vector<CString>& symbols) {
    std::vector<double> out;
    for (int p = 0; p < static_cast<int>(symbols.size()); p++) {
      CStockKey* k = pool.GetPoolStockKey(symbols[static_cast<size_t>(g.GetRowDataIndex(p))]);
      CString text;
      if (k) k->GetFieldString(48, text);
      out.push_back(k && k->GetField(48) != static_cast<int>(0x80000000u) ? std::atof(text) : -2147483648.0);
    }
    return out;
  }
};

// A caption clicked four times sorts descending, ascending, back to the data
// order, then descending; another caption and back starts again descending.
// The sort is kept in the pane's settings and a new window takes it.
TEST_F(TickSymbolGridTest, CaptionClicksCycleTheSortAndThePageKeepsIt) {
  auto* w = OpenList<CTickCompareWnd>(700, 600);
  ASSERT_TRUE(w);
  const std::vector<CString>& symbols = w->GetSymbols();
  ASSERT_GT(symbols.size(), 2u);
  CSymbolListGrid& g = w->GetGrid();
  auto sorted = [&](bool descending) {
    const std::vector<double> v = Prices(g, w->GetPool(), symbols);
    return descending ? std::is_sorted(v.rbegin(), v.rend()) : std::is_sorted(v.begin(), v.end());
  };
  auto dataOrder = [&] {
    for (int p = 0; p < static_cast<int>(symbols.size()); p++)
      if (g.GetRowDataIndex(p) != p) return false;
    return true;
  };
  ClickCaption(g, 1);
  EXPECT_EQ(g.GetSortState(), 1);
  EXPECT_TRUE(sorted(true));
  int column = -1, state = -1;
  pane.data.GetGridSort(column, state, CTickCompareWnd::kKind);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(state, 1);
  ClickCaption(g, 1);
  EXPECT_TRUE(sorted(false));
  ClickCaption(g, 1);
  EXPECT_EQ(g.GetSortState(), 0);
  EXPECT_TRUE(dataOrder());
  ClickCaption(g, 1);
  EXPECT_TRUE(sorted(true));
  // The rows shown are the sorted ones, subscribed as shown.
  int colour = 0;
  CString top;
  w->GetPool().GetPoolStockKey(symbols[static_cast<size_t>(g.GetRowDataIndex(0))])->GetName(top);
  EXPECT_EQ(g.GetCellText(0, 0, &colour), top);
  ClickCaption(g, 0);
  EXPECT_EQ(g.GetSortState(), 1) << "another column starts descending";
  ClickCaption(g, 1);
  EXPECT_EQ(g.GetSortState(), 1) << "and so does the first again";
  ClickCaption(g, 1);
  EXPECT_EQ(g.GetSortState(), 2);
  pane.data.GetGridSort(column, state, CTickCompareWnd::kKind);
  EXPECT_EQ(state, 2);
  // The page's settings give a new list window the same sort.
  pane.DestroyWindow();
  Open("2330.TW", 1, CTickCompareWnd::kKind, 700, 600);
  Pump();
  auto* again = ShowChild<CTickCompareWnd>(CTickCompareWnd::kKind);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetGrid().GetSortColumn(), 1);
  EXPECT_EQ(again->GetGrid().GetSortState(), 2);
  // Sorted by the prices its quotes brought (the rows stay until the next sort).
  Run(60, 60);
  Pump();
  const auto& rows = again->GetGrid().GetRows();
  ASSERT_EQ(rows.size(), again->GetSymbols().size());
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const SymbolListRow& a, const SymbolListRow& b) {
    return a.adValue[1] < b.adValue[1];
  }));
  EXPECT_GT(rows.back().adValue[1], rows.front().adValue[1]);
}

// A sort that moves the cursor's symbol off the page scrolls the list to it
// (7580, then the thumb position).
TEST_F(TickSymbolGridTest, ASortFollowsTheCursorsSymbolOffThePage) {
  auto* w = OpenList<CTickDerivedWnd>(700, 120);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  const int n = static_cast<int>(w->GetSymbols().size()), page = g.GetRowsPerPage(0);
  ASSERT_GT(page, 0);
  ASSERT_GT(n, 2 * page) << "more warrants than two pages";
  // Descending, the cursor on the first row (the highest price); ascending
  // takes that symbol to the end, far off the page.
  ClickCaptionAndWait(w, 1);
  g.SetCursorRow(0);
  const int symbol = g.GetRowDataIndex(0);
  ClickCaptionAndWait(w, 1);
  ASSERT_EQ(g.GetSortState(), 2);
  const int pos = g.FindDataIndex(symbol);
  ASSERT_GE(pos, page) << "the highest price is off the first page";
  EXPECT_EQ(g.GetCursorRow(), pos);
  EXPECT_EQ(w->GetCurrentRow(), pos);
  EXPECT_EQ(w->GetTopRow(), std::max(0, std::min(pos - page + 1, n - page))) << "the cursor's symbol on the page's last row";
  EXPECT_EQ(g.GetTopRow(), w->GetTopRow());
}

TEST_F(TickSymbolGridTest, DerivativesListTheWarrantsWithLiveRowsAndScroll) {
  auto* w = OpenList<CTickDerivedWnd>(700, 200);
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetSymbols().size(), 5u) << "2330.TW's warrants from block 35";
  const int n = static_cast<int>(w->GetSymbols().size());
  CRect client;
  w->GetClientRect(&client);
  const int page = w->GetGrid().GetRowsPerPage(0);
  ASSERT_GT(page, 0);
  EXPECT_EQ(w->GetScrollBar().IsWindowVisible() != FALSE, page < n);
  int colour = 0;
  EXPECT_FALSE(w->GetGrid().GetCellText(0, 1, &colour).IsEmpty());
  EXPECT_EQ(w->GetGrid().GetCellText(0, 4, &colour), "--") << "field 121 has no source";
  // The subscription: the page and its neighbours, not beyond the symbols.
  CString first = w->GetSymbols()[0];
  EXPECT_EQ(w->GetQuoteList().Find(first), 0);
  if (page < n) {
    // A wheel step of less than a notch does nothing; a notch down one page.
    EXPECT_FALSE(w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0));
    EXPECT_EQ(w->GetTopRow(), 0);
    w->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(w->GetTopRow(), std::min(page, n - page));
    // Dragging the thumb moves nothing until it is let go.
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0), 0);
    EXPECT_EQ(w->GetTopRow(), std::min(page, n - page));
    w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    EXPECT_EQ(w->GetTopRow(), 0);
  }
  // A trade of a listed symbol repaints its row, from its own pool key.
  CStockKey* key = w->GetPool().GetPoolStockKey(first);
  ASSERT_TRUE(key);
  Run(600, 60);
  Pump();
  CString text;
  key->GetFieldString(47, text);
  EXPECT_FALSE(text.IsEmpty());
  Printed(w, RGB(1, 2, 3), [&](CDC& dc, const CRect& rc) {
    EXPECT_NE(dc.GetPixel(rc.left + 5, rc.top + 5), RGB(1, 2, 3)) << "the grid printed";
  });
}

TEST_F(TickSymbolGridTest, TheComparisonListsTheSymbolsGroup) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  ASSERT_GT(w->GetSymbols().size(), 1u) << "the group of block 35's item \"2\"";
  EXPECT_EQ(w->GetGrid().GetColumnCount(), 7);
  EXPECT_EQ(w->GetGrid().GetColumnField(6), 47);
  // A name's tip: nine lines of label and value, put down where the pointer stands.
  CSymbolListGrid& g = w->GetGrid();
  const CString tip = g.BuildSymbolTip(0);
  int lines = 0;
  for (int i = tip.Find("\r\n"); i >= 0; i = tip.Find("\r\n", i + 2)) lines++;
  EXPECT_EQ(lines, 9);
  const CString id = w->GetSymbols()[static_cast<size_t>(g.GetRowDataIndex(0))];
  EXPECT_EQ(tip.Find(LoadTickText(40102) + " ： " + id + "\r\n"), 0);
  EXPECT_NE(tip.Find(LoadTickText(40106) + " ： "), -1);
  EXPECT_TRUE(g.BuildSymbolTip(static_cast<int>(w->GetSymbols().size())).IsEmpty()) << "past the rows";
  RECT cell{};
  ASSERT_TRUE(g.GetCellRect(0, 0, &cell));
  const CPoint in((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  // The cell is the tool of its row; its text is asked for when the tip shows.
  TOOLINFOA ti{};
  ASSERT_EQ(g.OnToolHitTest(in, &ti), 100);
  EXPECT_EQ(CRect(ti.rect), CRect(cell));
  EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKA);
  BOOL handled = FALSE;
  const std::wstring wideTip = Wide(tip);
  DWORD style = 0;
  EXPECT_EQ(TipOf(g, 100, false, &handled, &style), wideTip) << "the whole nine lines, not cut";
  EXPECT_TRUE(style & TTS_NOPREFIX);
  EXPECT_EQ(TipOf(g, 100, true, &handled), wideTip);
  EXPECT_TRUE(TipOf(g, 99, false, &handled).empty());
  EXPECT_TRUE(handled) << "below 100: an empty text";
  TipOf(g, 100 + static_cast<UINT_PTR>(w->GetSymbols().size()), false, &handled);
  EXPECT_FALSE(handled) << "no symbol there";
  // The name under the pointer is a link; a click on it takes the cursor there.
  RECT second{};
  ASSERT_TRUE(g.GetCellRect(1, 0, &second));
  // On the name: past the first column's expand mark.
  const int nameX = g.GetNameTextRect(1, 0, second).left + 2;
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
  EXPECT_EQ(g.GetHoverNameRow(), 1);
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(second.right - 2, (second.top + second.bottom) / 2));
  EXPECT_EQ(g.GetHoverNameRow(), -1) << "past the name's text";
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
  g.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
  g.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
  EXPECT_EQ(w->GetCurrentRow(), 1);
  // The right button on the hovered name's cell: its symbol menu with the alert item (6120)
  // under that cell; on another cell of its row, nothing.
  {
    RECT price{};
    ASSERT_TRUE(g.GetCellRect(1, 1, &price));
    const PaneHooks saved = GetPaneHooks();
    CString menuFor;
    std::vector<UINT> items;
    CPoint at;
    GetPaneHooks().fnSymbolMenu = [&](CWnd*, CStockKey* pKey) {
      pKey->GetID(menuFor);
      auto* m = new CMenu;
      m->CreatePopupMenu();
      m->AppendMenu(MF_STRING, 6001, "x");
      return m;
    };
    GetPaneHooks().fnTrackMenu = [&](CWnd*, CMenu* pMenu, CPoint pt) {
      at = pt;
      for (int i = 0; i < pMenu->GetMenuItemCount(); i++) items.push_back(pMenu->GetMenuItemID(i));
    };
    CPoint name(second.left + 4, (second.top + second.bottom) / 2), beside(price.left + 4, name.y);
    g.ClientToScreen(&beside);
    g.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g.m_hWnd), MAKELPARAM(beside.x, beside.y));
    EXPECT_TRUE(items.empty()) << "the hovered row's price cell";
    g.ClientToScreen(&name);
    g.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g.m_hWnd), MAKELPARAM(name.x, name.y));
    GetPaneHooks() = saved;
    EXPECT_EQ(items, (std::vector<UINT>{6001, 6120}));
    EXPECT_EQ(menuFor, w->GetSymbols()[static_cast<size_t>(g.GetRowDataIndex(1))]);
    CPoint corner(second.left, second.bottom);
    g.ClientToScreen(&corner);
    EXPECT_EQ(at, corner);
  }
  // A quote cell's field goes to the trade pane: the pointer over it asks,
  // a double click hands it over; a double click on the name does not.
  {
    RECT price{};
    ASSERT_TRUE(g.GetCellRect(1, 1, &price));
    const TickChildHooks saved = GetTickChildHooks();
    std::vector<std::pair<CString, int>> asked, traded;
    GetTickChildHooks().fnCanTradeField = [&](CWnd*, CStockKey* pKey, int nField) {
      CString id;
      pKey->GetID(id);
      asked.emplace_back(id, nField);
      return TRUE;
    };
    GetTickChildHooks().fnTradeField = [&](CWnd*, CStockKey* pKey, int nField, int nValue) {
      CString id;
      pKey->GetID(id);
      traded.emplace_back(id, nField * 10 + (nValue == -1 ? 1 : 0));
      return TRUE;
    };
    CPoint over((price.left + price.right) / 2, (price.top + price.bottom) / 2);
    g.ClientToScreen(&over);
    ::SetCursorPos(over.x, over.y);
    const LRESULT consumed = g.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(g.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    g.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(price.left + 4, price.top + 4));
    g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
    g.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(nameX, (second.top + second.bottom) / 2));
    GetTickChildHooks() = saved;
    const CString id = w->GetSymbols()[static_cast<size_t>(g.GetRowDataIndex(1))];
    const int field = g.GetColumnField(1);
    EXPECT_EQ(consumed, TRUE);
    EXPECT_EQ(asked, (std::vector<std::pair<CString, int>>{{id, field}}));
    EXPECT_EQ(traded, (std::vector<std::pair<CString, int>>{{id, field * 10 + 1}})) << "once: the price cell only";
  }
  ASSERT_TRUE(g.GetCellRect(0, 1, &cell));
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
  EXPECT_EQ(g.OnToolHitTest(CPoint(cell.left + 2, cell.top + 2), nullptr), -1) << "a price cell has no tip";
  EXPECT_EQ(g.GetHoverNameRow(), -1);
  // A symbol change empties and reloads the list.
  w->OnSymbolChange();
  EXPECT_FALSE(w->GetSymbols().empty());
  // Hidden, it drops its subscription and its columns.
  w->OnShowChild(FALSE);
  EXPECT_EQ(w->GetGrid().GetColumnCount(), 0);
}

// The system's grid lines: rules at the columns' edges for line types 1 and 2, none for 0.
TEST_F(TickSymbolGridTest, TheGridLineTypeRulesTheColumns) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  RECT first{}, second{};
  ASSERT_TRUE(g.GetCellRect(0, 0, &first));
  ASSERT_TRUE(g.GetCellRect(0, 1, &second));
  CSysParam param;
  CSysParam* saved = g_pSysParam;
  g_pSysParam = &param;
  const COLORREF rule = RGB(119, 120, 123);
  for (const int type : {0, 1, 2}) {
    param.SetGridLineType(type);
    const int y = (first.top + first.bottom) / 2;
    EXPECT_EQ(Pixel(&g, first.left, y) == rule, type != 0) << "the first column's left edge, type " << type;
    EXPECT_EQ(Pixel(&g, second.right, y) == rule, type != 0) << "a cell's right edge, type " << type;
  }
  g_pSysParam = saved;
}

// The caption under the pointer is lit (its own fill) until the pointer
// moves to the rows.
TEST_F(TickSymbolGridTest, TheCaptionUnderThePointerIsLit) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  RECT caption{}, cell{};
  ASSERT_TRUE(g.GetColumnRect(1, &caption));
  ASSERT_TRUE(g.GetCellRect(0, 1, &cell));
  const CPoint mid((caption.left + caption.right) / 2, caption.top + 3);
  const COLORREF plain = Pixel(&g, mid.x, mid.y);
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid.x, (caption.top + caption.bottom) / 2));
  EXPECT_EQ(g.GetHoverCaption(), 1);
  EXPECT_NE(Pixel(&g, mid.x, mid.y), plain) << "colour 51, not 50";
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid.x, (cell.top + cell.bottom) / 2));
  EXPECT_EQ(g.GetHoverCaption(), -1);
  EXPECT_EQ(Pixel(&g, mid.x, mid.y), plain);
  // Leaving the window forgets it.
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(mid.x, (caption.top + caption.bottom) / 2));
  ASSERT_EQ(g.GetHoverCaption(), 1);
  g.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(g.GetHoverCaption(), -1);
}

// The sorted column's caption carries its direction in a triangle at the
// right end (its shadow edge in a colour of its own here): none unsorted,
// another shape each way.
TEST_F(TickSymbolGridTest, TheSortedCaptionShowsItsDirectionAtTheRightEnd) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  const COLORREF shadow = RGB(1, 2, 3);
  struct ShadowGuard {
    COLORREF saved = GetTwoToneShadowColor();
    ~ShadowGuard() { SetTwoToneShadowColor(saved); }
  } guard;
  SetTwoToneShadowColor(shadow);
  RECT rc{};
  ASSERT_TRUE(g.GetColumnRect(1, &rc));
  g.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 1, 300));  // off the captions
  auto marks = [&] {
    g.Invalidate();
    Pump();
    std::vector<std::pair<int, int>> out;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++)
        if (Pixel(&g, x, y) == shadow) out.emplace_back(x, y);
    return out;
  };
  EXPECT_TRUE(marks().empty());
  ClickCaption(g, 1);
  ASSERT_EQ(g.GetSortState(), 1);
  const auto down = marks();
  ClickCaption(g, 1);
  ASSERT_EQ(g.GetSortState(), 2);
  const auto up = marks();
  ASSERT_FALSE(down.empty());
  ASSERT_FALSE(up.empty());
  EXPECT_NE(down, up);
  // In the cell less 2 at the top, 3 at the right and 5 at the foot (the
  // clicked caption stays the base's pressed one), a digit wide: the up
  // mark's base lies on that foot and reaches that right edge.
  int upRight = INT_MIN, upFoot = INT_MIN;
  for (const auto* v : {&down, &up})
    for (const auto& [x, y] : *v) {
      EXPECT_LE(x, rc.right - 3);
      EXPECT_GE(x, rc.right - 3 - 17);
      EXPECT_GE(y, rc.top + 2);
      EXPECT_LE(y, rc.bottom - 5);
      if (v == &up) upRight = std::max(upRight, x), upFoot = std::max(upFoot, y);
    }
  EXPECT_EQ(upRight, rc.right - 3);
  EXPECT_EQ(upFoot, rc.bottom - 5);
  ClickCaption(g, 1);
  EXPECT_TRUE(marks().empty()) << "back to the data order";
}

// A caption click on a list not all subscribed fetches every symbol first:
// the job's records move the progress dialog, another job's are ignored, the
// end subscribes all rows and sorts.
TEST_F(TickSymbolGridTest, ACaptionClickWaitsForTheJobThenSortsAll) {
  auto* w = OpenList<CTickDerivedWnd>(700, 120);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  const int n = static_cast<int>(w->GetSymbols().size());
  ASSERT_GT(n, 20) << "more warrants than the subscription window";
  ASSERT_NE(w->GetQuoteList().CompareNoCase(w->GetSymbols()[0] + ","), 0);
  ClickCaption(g, 1);
  const int job = w->GetJob();
  ASSERT_NE(job, 0) << "the service fetches the rows not subscribed";
  EXPECT_EQ(g.GetSortState(), 0) << "nothing sorted before the data";
  auto record = [&](int total, int done, int id, int finished) {
    VeltBackProcRecord r{total, done, id, finished};
    std::vector<unsigned char> rec(472, 0);
    std::memcpy(rec.data(), &r, sizeof r);
    w->OnVeltDataNotify(VELTS_BACKPROC, rec.data(), FALSE);
  };
  record(200, 50, job + 1, 0);
  EXPECT_FALSE(w->GetProgressDlg() && w->GetProgressDlg()->IsShown()) << "another job's record";
  record(200, 50, job, 0);
  ASSERT_TRUE(w->GetProgressDlg());
  EXPECT_TRUE(w->GetProgressDlg()->IsShown());
  // The service's own records end the job.
  for (int i = 0; i < 100 && w->GetJob(); i++) {
    Run(1, 1);
    Pump();
  }
  EXPECT_EQ(w->GetJob(), 0);
  EXPECT_FALSE(w->GetProgressDlg()->IsShown());
  EXPECT_EQ(g.GetSortState(), 1);
  EXPECT_EQ(w->GetQuoteList().GetLength() + 1, [&] {
    int len = 0;
    for (const CString& s : w->GetSymbols()) len += s.GetLength() + 1;
    return len;
  }()) << "every row subscribed";
  const std::vector<double> v = Prices(g, w->GetPool(), w->GetSymbols());
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

// Closing the list while its job runs gives the job up.
TEST_F(TickSymbolGridTest, ClosingTheListAbortsItsJob) {
  auto* w = OpenList<CTickDerivedWnd>(700, 120);
  ASSERT_TRUE(w);
  ClickCaption(w->GetGrid(), 1);
  const int job = w->GetJob();
  ASSERT_NE(job, 0);
  pane.DestroyWindow();
  Run(5, 1);
  Pump();
  EXPECT_FALSE(VeltBackProcAbort(job)) << "no longer running";
}

// Down walks the cursor through the page and scrolls one line past its end;
// Up comes back; Page Down jumps a page; the wheel over the grid pages.
TEST_F(TickSymbolGridTest, KeysMoveTheCursorAndScrollThePage) {
  auto* w = OpenList<CTickDerivedWnd>(700, 120);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  const int n = static_cast<int>(w->GetSymbols().size()), page = g.GetRowsPerPage(0);
  ASSERT_GT(n, 2 * page);
  for (int i = 1; i < page; i++) g.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(w->GetCurrentRow(), page - 1);
  EXPECT_EQ(w->GetTopRow(), 0);
  g.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(w->GetCurrentRow(), page);
  EXPECT_EQ(w->GetTopRow(), 1) << "one line down";
  EXPECT_EQ(g.GetCursorRow(), page);
  g.SendMessage(WM_KEYDOWN, VK_UP, 0);
  g.SendMessage(WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(w->GetCurrentRow(), page - 2);
  EXPECT_EQ(w->GetTopRow(), 1);
  g.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(w->GetCurrentRow(), 2 * page - 2);
  EXPECT_EQ(w->GetTopRow(), 2 * page - 2);
  g.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
  EXPECT_EQ(w->GetTopRow(), page - 2) << "the wheel up one page";
}

}  // namespace

// A hovered name's click and double click in the module layout (6) open the
// symbol as a module window does (the main frame's link page; the double
// click also the symbol itself); in display mode 2 a click opens only there
// and a double click nothing.
TEST_F(TickSymbolGridTest, NameClicksInTheModuleLayoutAndDisplayModeTwo) {
  CWinApp app("SymbolGridModuleClicks");
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
  app.m_pMainWnd = &main;
  auto& hooks = CPageViewWnd::GetSymbolHooks();
  const auto savedHooks = hooks;
  const ModeDataHooks savedMode = GetModeDataHooks();
  std::vector<CString> linked, opened;
  hooks.fnOpenLinkPage = [&](CWnd*, const CString& s, int) { linked.push_back(s); };
  hooks.fnOpenSymbol = [&](CWnd*, const CString& s) { return opened.push_back(s), TRUE; };
  int mode = 0;
  GetModeDataHooks().fnMainFrameDisplayMode = [&mode](CWnd*) { return mode; };
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  RECT second{};
  ASSERT_TRUE(g.GetCellRect(1, 0, &second));
  const LPARAM at = MAKELPARAM(g.GetNameTextRect(1, 0, second).left + 2, (second.top + second.bottom) / 2);
  const CString id = w->GetSymbols()[static_cast<size_t>(g.GetRowDataIndex(1))];
  const struct {
    int layout, mode;
    BOOL dbl;
    size_t linked, opened;
  } cases[] = {{6, 0, FALSE, 1, 0}, {6, 0, TRUE, 1, 1}, {6, 2, FALSE, 1, 0},
               {6, 2, TRUE, 0, 0},  {1, 2, FALSE, 0, 0}, {1, 0, TRUE, 0, 0}};
  for (const auto& c : cases) {
    linked.clear();
    opened.clear();
    pane.data.SetLayout(c.layout);
    mode = c.mode;
    g.SendMessage(WM_MOUSEMOVE, 0, at);
    ASSERT_EQ(g.GetHoverNameRow(), 1);
    g.SendMessage(c.dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
    if (!c.dbl) g.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(linked.size(), c.linked) << c.layout << "/" << c.mode << "/" << c.dbl;
    EXPECT_EQ(opened.size(), c.opened) << c.layout << "/" << c.mode << "/" << c.dbl;
    if (!linked.empty()) {
      EXPECT_EQ(linked[0], id);
    }
  }
  CSymbolListGrid::OpenModuleSymbol(nullptr, "", TRUE);
  EXPECT_TRUE(opened.empty()) << "an empty symbol opens nothing";
  hooks = savedHooks;
  GetModeDataHooks() = savedMode;
  pane.DestroyWindow();
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// The cells read the list's own quote data buffer (one row per symbol, kept
// up by the quotes); a cell's update mark stays until its end and the
// once-a-second pass clears it then, on the page's rows only.
TEST_F(TickSymbolGridTest, TheCellsReadTheBufferAndTheirMarksEndOnTime) {
  auto* w = OpenList<CTickCompareWnd>(700, 120);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  CQuoteDataBuf* buf = w->GetDataBuffer();
  ASSERT_TRUE(buf);
  ASSERT_EQ(g.GetDataBuffer(), buf);
  const int n = static_cast<int>(w->GetSymbols().size()), page = g.GetRowsPerPage(0);
  ASSERT_EQ(buf->GetRowCount(), n);
  ASSERT_GT(n, page) << "rows below the page";
  // The quotes that came in are in the buffer: a shown row's price is its key's.
  const int shown = g.GetRowDataIndex(0);
  CStockKey* key = w->GetPool().GetPoolStockKey(w->GetSymbols()[static_cast<size_t>(shown)]);
  ASSERT_TRUE(key);
  CString fromKey, fromBuf;
  CQuoteDataBuf::ReadCell(key, 48, fromKey);
  buf->GetCellText(buf->FindRow(shown), 48, fromBuf);
  EXPECT_EQ(fromBuf, fromKey);
  // What the cell shows is the buffer's, not the key's.
  buf->SetCell(buf->FindRow(shown), 48, "12345.6", 123456);
  int colour = 0;
  EXPECT_EQ(g.GetCellText(0, 1, &colour), "12345.6");
  // Marks ending at t on the first row and on a row below the page.
  const CTime t = CTime::GetCurrentTime() + CTimeSpan(0, 0, 1, 0);
  auto mark = [&](int nPos) {
    CQuoteDataCell* c = buf->GetRow(buf->FindRow(g.GetRowDataIndex(nPos)))->GetCell(buf->GetFieldIndex(48));
    c->m_nMark = 1;
    c->m_timeMarkEnd = t;
    return c;
  };
  CQuoteDataCell* onPage = mark(0);
  CQuoteDataCell* below = mark(n - 1);
  EXPECT_TRUE(g.RepaintSymbolRow(shown));
  EXPECT_FALSE(g.RepaintSymbolRow(n)) << "no such symbol";
  EXPECT_FALSE(g.ExpireMarks(t - CTimeSpan(0, 0, 0, 1)));
  EXPECT_EQ(onPage->GetMark(), 1) << "before its end";
  EXPECT_TRUE(g.ExpireMarks(t));
  EXPECT_EQ(onPage->GetMark(), 0);
  EXPECT_EQ(below->GetMark(), 1) << "off the page: left for when it shows";
  // Scrolling to it clears the marks of the rows now shown.
  w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, n - page), 0);
  EXPECT_EQ(below->GetMark(), 0);
}

// The symbol-alert marks of the name cells: registered when first painted,
// at the cell's right end, emptied on scrolling, forgotten with the window.
TEST_F(TickSymbolGridTest, NameCellsCarryTheSymbolsAlertMarks) {
  zephtest::AlertMarkHost alerts;
  ASSERT_TRUE(alerts.IsReady());
  auto* w = OpenList<CTickCompareWnd>(700, 120);
  ASSERT_TRUE(w);
  CSymbolListGrid& g = w->GetGrid();
  g.Invalidate(FALSE);
  g.UpdateWindow();
  const CString first = w->GetSymbols()[static_cast<size_t>(g.GetRowDataIndex(0))];
  ASSERT_TRUE(g.IsAlertMarkShown(first));
  const CRect mark = g.GetAlertMarkRect(first);
  RECT cell{};
  ASSERT_TRUE(g.GetCellRect(0, 0, &cell));
  EXPECT_EQ(mark.Width(), mark.Height());
  EXPECT_EQ(mark.right, cell.right - 1);
  EXPECT_GE(mark.left, cell.left);
  const HWND grid = g.m_hWnd;
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(grid, first, mark), 1);
  // A scroll empties the marks until the rows paint again.
  w->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_TRUE(g.GetAlertMarkRect(first).IsRectEmpty());
  pane.DestroyWindow();
  EXPECT_EQ(zephtest::AlertMarkHost::Registered(grid, first, mark), 0) << "the window's marks are gone";
}

// The width timer acts on every third tick, and only when longer texts
// were seen; the first time it lays the list out whole.
TEST_F(TickSymbolGridTest, TheWidthTimerLaysOutOnEveryThirdTick) {
  auto* w = OpenList<CTickCompareWnd>(700, 400);
  ASSERT_TRUE(w);
  w->GetWidthTracker().SetFirstRound(1);
  // Opened with the count at 2: the next tick is the third.
  w->OnSymbolChange();
  ASSERT_TRUE(w->GetRefreshWidths());
  w->OnWidthTick();
  EXPECT_FALSE(w->GetRefreshWidths());
  EXPECT_EQ(w->GetWidthTracker().IsFirstRound(), 0);
  // Nothing seen since: the next ticks leave it so.
  for (int i = 0; i < 3; i++) w->OnWidthTick();
  EXPECT_FALSE(w->GetRefreshWidths());
  // The data service's event 18 has the next check lay out whole again.
  char record[80] = {};
  const int32_t code = 18;
  std::memcpy(record + 72, &code, sizeof code);
  w->SendMessage(WM_USER + 110, 3, reinterpret_cast<LPARAM>(record));
  EXPECT_TRUE(w->GetRefreshWidths());
  EXPECT_EQ(w->GetWidthTracker().IsFirstRound(), 1);
}
