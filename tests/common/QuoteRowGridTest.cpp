// The time-and-sales grid on the headless display: a page of rows as pixels,
// the marker colours, the change triangle, the link underline and its timer,
// the clicks and menus handed to the pane, and grids sharing one index.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ColorScheme.h"
#include "DrawHelperHooks.h"
#include "FontRef.h"
#include "QuoteRowFixture.h"
#include "NumFormat.h"
#include "QuoteColor.h"
#include "QuoteRowGrid.h"
#include "TempDir.h"
#include "zwin/PaintHooks.h"

using namespace quoterowtest;
namespace qp = quotepacket;

namespace {

// Column code i has kind kKinds[i].
constexpr int kKinds[12] = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50, 150, 112};
const char* const kCaptions[12] = {"Code", "Name", "Time", "Last", "Chg", "Pct", "VolA", "VolB", "Bid", "Ask", "Price", "Exch"};
enum Col { cID, cName, cTime, cLast, cChange, cPercent, cVolA, cVolB, cBid, cAsk, cChosen, cExch };

class CTestPane : public CWnd, public IQuoteRowPane {
 public:
  CLockedStockList* stocks = nullptr;
  BOOL settings = TRUE, upDown = TRUE, paused = FALSE;
  CFontRef* fonts[2] = {nullptr, nullptr};
  int columns = 12;
  const int* kinds = kKinds;  // of column code i
  std::vector<std::string> calls;

  CLockedStockList* GetStockList() override { return stocks; }
  BOOL HasModeData() override { return settings; }
  BOOL GetShowUpDownSymbol() override { return upDown; }
  CFontRef* GetFontMetrics(int nRole) override {
    CFontRef* f = fonts[nRole == 1 ? 1 : 0];
    if (f) f->AddRef();
    return f;
  }
  int GetColumnFieldID(int nCol) override { return nCol >= 0 && nCol < columns ? nCol : kNone; }
  int GetColumnKind(int nCol) override { return nCol >= 0 && nCol < columns ? kinds[nCol] : kNone; }
  void SetTextSetting(LPCSTR s) override { calls.push_back(std::string("text ") + s); }
  BOOL IsPaused() override { return paused; }
  void ShowSymbolMenu(int x, int y, int key) override {
    calls.push_back("symbol menu " + std::to_string(x) + "," + std::to_string(y) + " key " + std::to_string(key));
  }
  void ShowPaneMenu(CWnd*, int x, int y) override {
    calls.push_back("pane menu " + std::to_string(x) + "," + std::to_string(y));
  }
  void SyncSymbol(LPCSTR s) override { calls.push_back(std::string("sync '") + s + "'"); }
  void SendSymbolLink(LPCSTR s, int click, int flag, LPCSTR text, int index) override {
    calls.push_back(std::string("link ") + s + " " + std::to_string(click) + " " + std::to_string(flag) + " '" +
                    text + "' " + std::to_string(index));
  }
};

CFontRef* MakeFont(int nHeight) {
  auto* f = new CFontRef;
  f->SetHandle(CreateFontA(nHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
  f->MeasureWidths();
  return f;
}

class QuoteRowGridTest : public QuoteRowFixture {
 protected:
  static constexpr int kRows = 40;
  static constexpr int kColWidth = 70;

  void SetUp() override {
    QuoteRowFixture::SetUp();
    ASSERT_TRUE(CColorScheme::LoadColorSet(142, GetModuleHandleA(nullptr)));
    ASSERT_TRUE(m_scheme.LoadStyle(0));
    m_scheme.SetStyle(0);
    m_saved = GetDrawHelperHooks();
    GetDrawHelperHooks().fnMainFrameMode = [](CWnd*) { return 0; };
    GetDrawHelperHooks().fnColorScheme = [this](CWnd*) { return &m_scheme; };
    m_pane.stocks = &m_stocks;
    m_pane.fonts[0] = m_text = MakeFont(-13);
    m_pane.fonts[1] = m_digit = MakeFont(-12);
    ASSERT_TRUE(m_pane.CreateEx(0, NULL, "pane", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, NULL, NULL));
    m_ring.SetCapacity(200);
  }
  void TearDown() override {
    for (auto& g : m_grids)
      if (g->GetSafeHwnd()) g->DestroyWindow();
    m_grids.clear();
    m_pane.DestroyWindow();
    EXPECT_EQ(m_text->GetRefCount(), 0);  // the grids gave their references back
    EXPECT_EQ(m_digit->GetRefCount(), 0);
    delete m_text;
    delete m_digit;
    GetDrawHelperHooks() = m_saved;
    QuoteRowFixture::TearDown();
  }

  // A grid laid out as the owner does it, kRows high unless told.
  CQuoteRowGrid& MakeGrid(int k, int x, int nRows = kRows, int nColWidth = kColWidth) {
    m_grids.push_back(std::make_unique<CQuoteRowGrid>());
    CQuoteRowGrid& g = *m_grids.back();
    EXPECT_EQ(g.Create(&m_pane, CRect(x, 0, x + 12 * nColWidth, 100), 9032 + k), 0);
    g.MeasureFonts();
    g.ResetColumns();
    for (int i = 0; i < 12; i++) g.AddColumn(kCaptions[i], nColWidth);
    g.SetRowRing(&m_ring);
    g.SetIndexArray(&m_index);
    g.SetGridIndex(k);
    g.UpdateLayout();
    const int height = g.GetHeaderHeight() + nRows * g.GetRowHeight();
    g.MoveWindow(x, 0, 12 * nColWidth, height);
    EXPECT_EQ(g.GetCachedRowsPerPage(), nRows);
    return g;
  }
  void Add(int key, const Packet& p) {
    ASSERT_TRUE(m_queue->AddPacket(key, p.data(), 1));
    CQuoteRow* row = nullptr;
    m_queue->GetAt(0, row);
    m_queue->DetachAll();
    m_ring.Append(row);
  }
  // The page's rows: rising (+12, market-price bid, no-quote ask), falling,
  // at the upper marker, then plain rows.
  void Fill(int nCount) {
    Add(kFixed, Packet()
                    .Set(qp::kRef, 1000)
                    .Set(qp::kLast, 1012)
                    .Set(qp::kBid, kQuoteMarketPrice)
                    .Set(qp::kAsk, kQuoteNoQuote)
                    .Set(qp::kValueA, 100)
                    .Set(qp::kCompareA, 50)
                    .Set(qp::kSeconds, 90061)
                    .Set(qp::kUpper, 1100)
                    .Set(qp::kLower, 900));
    Add(kFixed, Packet().Set(qp::kRef, 1000).Set(qp::kLast, 988).Set(qp::kBid, 987).Set(qp::kAsk, 989));
    Add(kFixed, Packet().Set(qp::kRef, 1000).Set(qp::kLast, 1100).Set(qp::kUpper, 1100).Set(qp::kSeconds, 0));
    for (int i = 3; i < nCount; i++)
      Add(i % 2 ? kStock : kFixed, Packet().Set(qp::kRef, 1000).Set(qp::kLast, 1000 + i).Set(qp::kSeconds, 32400 + i));
  }
  void Index(int nSlots) {
    m_index.assign(static_cast<size_t>(nSlots), -1);
    m_ring.BuildIndex(m_index, 0);
  }

  // The grid painted on a memory bitmap.
  struct Shot {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Shot(int w, int h) {
      dc.CreateCompatibleDC(NULL);
      bmp.CreateBitmap(w, h, 1, 32, NULL);
      old = dc.SelectObject(&bmp);
    }
    ~Shot() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    int Count(const CRect& r, COLORREF c) {
      int n = 0;
      for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) n += dc.GetPixel(x, y) == c;
      return n;
    }
  };
  std::unique_ptr<Shot> Paint(CQuoteRowGrid& g) {
    CRect rc;
    g.GetClientRect(&rc);
    auto shot = std::make_unique<Shot>(rc.Width(), rc.Height());
    shot->dc.FillSolidRect(&rc, RGB(1, 2, 3));
    g.PaintAll(&shot->dc);
    return shot;
  }
  // Whether the cell shows exactly this text (drawn as the grid draws it) and nothing else.
  bool CellShows(CQuoteRowGrid& g, Shot& shot, int row, int col, const CString& text, COLORREF clr,
                 COLORREF back, bool digits = true, UINT format = DT_RIGHT | DT_VCENTER | DT_END_ELLIPSIS) {
    CRect cell;
    g.GetCellRect(row, col, &cell);
    Shot ref(cell.right + 1, cell.bottom + 1);
    ref.dc.FillSolidRect(&cell, back);
    CRect rc(cell);
    rc.DeflateRect(1, 1);
    CFont* old = ref.dc.SelectObject((digits ? m_digit : m_text)->GetFont());
    ref.dc.SetBkMode(TRANSPARENT);
    ref.dc.SetTextColor(clr);
    ref.dc.DrawText(text, &rc, format);
    ref.dc.SelectObject(old);
    for (int y = cell.top; y < cell.bottom; y++)
      for (int x = cell.left; x < cell.right; x++)
        if (ref.At(x, y) != shot.At(x, y)) return false;
    return true;
  }
  COLORREF C(int n) { return m_scheme.GetColor(n); }
  CPoint InCell(CQuoteRowGrid& g, int row, int col, int dx = 2) {
    CRect cell;
    g.GetCellRect(row, col, &cell);
    return CPoint(cell.left + dx, cell.CenterPoint().y);
  }
  void Mouse(CQuoteRowGrid& g, UINT msg, CPoint pt) { g.SendMessage(msg, 0, MAKELPARAM(pt.x, pt.y)); }

  zephtest::ScopedEnv m_display{"ZEPH_DISPLAY", "headless"};
  CColorScheme m_scheme;
  DrawHelperHooks m_saved;
  CTestPane m_pane;
  CFontRef* m_text = nullptr;
  CFontRef* m_digit = nullptr;
  CQuoteRowRing m_ring;
  std::vector<int> m_index;
  std::vector<std::unique_ptr<CQuoteRowGrid>> m_grids;
};

TEST_F(QuoteRowGridTest, PageOfFortyRowsAsPixels) {
  CQuoteRowGrid& g = MakeGrid(0, 0);
  Fill(36);
  Index(38);  // two slots blank (-1), two rows past the array
  g.MarkRow(5, FALSE);
  auto shot = Paint(g);

  // Header: colour 50 inside the 3-D frame of 52 and 53.
  CRect head;
  g.GetColumnRect(cLast, &head);
  EXPECT_EQ(shot->At(head.left + 1, head.top + 1), C(52));
  EXPECT_EQ(shot->At(head.right - 2, head.bottom - 2), C(53));
  EXPECT_EQ(shot->At(head.left + 3, head.top + 3), C(50));
  // Row backgrounds at the cells' left margin: even 58, odd 20, marked 35;
  // rows past the array 20 whatever their parity.
  for (int r = 0; r < kRows; r++) {
    CRect cell;
    ASSERT_TRUE(g.GetCellRect(r, cLast, &cell));
    const COLORREF want = r >= 38 ? C(20) : r == 5 ? C(35) : r % 2 == 0 ? C(58) : C(20);
    EXPECT_EQ(shot->At(cell.left, cell.top), want) << "row " << r;
  }
  const COLORREF even = C(58), odd = C(20);
  // Rising row: last price in the up colour, the bid's market-price text too,
  // the no-quote ask "--", the time past 24 hours.
  EXPECT_TRUE(CellShows(g, *shot, 0, cLast, "10.12", C(28), even));
  EXPECT_TRUE(CellShows(g, *shot, 0, cBid, zephtest::LoadText(64900), C(28), even));
  EXPECT_TRUE(CellShows(g, *shot, 0, cAsk, "--", C(21), even));
  EXPECT_TRUE(CellShows(g, *shot, 0, cTime, "25:01:01", C(27), even));
  EXPECT_TRUE(CellShows(g, *shot, 0, cPercent, "+1.20", C(28), even));
  // Volumes are re-formatted for the symbol type; type 2 above its comparison value is up.
  CString volume;
  FormatQuoteValue("2002.TW", 2, 0, &volume, 100, 51, 30000, 1, nullptr, FALSE);
  EXPECT_TRUE(CellShows(g, *shot, 0, cVolA, volume, C(28), even));
  EXPECT_TRUE(CellShows(g, *shot, 0, cExch, "TWSE", C(21), even, false, DT_VCENTER | DT_END_ELLIPSIS));
  // Falling row.
  EXPECT_TRUE(CellShows(g, *shot, 1, cLast, "9.88", C(29), odd));
  EXPECT_TRUE(CellShows(g, *shot, 1, cPercent, "-1.20", C(29), odd));
  // At the upper marker: opaque text colour 347 on 31.
  CRect cell;
  g.GetCellRect(2, cLast, &cell);
  EXPECT_GT(shot->Count(cell, C(31)), 0);
  EXPECT_TRUE(CellShows(g, *shot, 2, cTime, "--", C(27), even));
  // A blank slot inside the array keeps its background and draws no cell.
  g.GetCellRect(36, cLast, &cell);
  EXPECT_EQ(shot->Count(cell, C(58)), cell.Width() * cell.Height());

  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  // The shot in the program's own colours (dark style).
  ASSERT_TRUE(CColorScheme::LoadColorSet(141, m_region.Region()));
  ASSERT_TRUE(m_scheme.LoadStyle(0));
  g.Invalidate(FALSE);
  g.UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(g.GetSafeHwnd(), (dir + "/quote-row-grid.png").c_str()));
}

// Name columns by the alternative-name tables: the table's text in the text
// font and the symbol's colour, left-aligned; the code where it has none.
TEST_F(QuoteRowGridTest, AlternativeNameColumnsShowTheirTableOrTheCode) {
  static constexpr int kNameKinds[12] = {1, 164, 155, 156, 157, 79, 51, 52, 49, 50, 150, 112};
  m_pane.kinds = kNameKinds;
  CQuoteRowGrid& g = MakeGrid(0, 0, 2, 90);
  Add(kStock, Packet().Set(qp::kRef, 5000).Set(qp::kLast, 5000));
  Add(kFixed, Packet().Set(qp::kRef, 1000).Set(qp::kLast, 1000));
  Index(2);
  auto shot = Paint(g);
  struct Case {
    int row, col;
    const char* text;
  } cases[] = {{0, 1, "Cem"}, {0, 2, "CementCo"}, {0, 3, "1101"}, {0, 4, "1101"},
               {1, 1, "2002"}, {1, 2, "2002"}, {1, 3, "2002"}, {1, 4, "2002"}};
  for (const Case& c : cases) {
    const char* id = c.row == 0 ? "1101.TW" : "2002.TW";
    EXPECT_TRUE(CellShows(g, *shot, c.row, c.col, c.text, GetSymbolColor(id, &m_scheme), c.row ? C(20) : C(58), false,
                          DT_VCENTER | DT_END_ELLIPSIS))
        << c.row << "/" << c.col;
  }
  std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  mkdir(dir.c_str(), 0755);
  g.Invalidate(FALSE);
  g.UpdateWindow();
  EXPECT_TRUE(zwin::WriteWindowPng(g.GetSafeHwnd(), (dir + "/quote-row-names.png").c_str()));
}

TEST_F(QuoteRowGridTest, ChangeTriangleFollowsTheSettingAndTheCellWidth) {
  CQuoteRowGrid& g = MakeGrid(0, 0, 4);
  Fill(3);
  Index(4);
  // The triangle sits left of the text, so the cell no longer shows the text alone.
  auto on = Paint(g);
  EXPECT_FALSE(CellShows(g, *on, 0, cChange, "0.12", C(28), C(58)));
  CRect cell;
  g.GetCellRect(0, cChange, &cell);
  const int with = on->Count(cell, C(28));
  m_pane.upDown = FALSE;
  auto off = Paint(g);
  EXPECT_TRUE(CellShows(g, *off, 0, cChange, "0.12", C(28), C(58)));
  EXPECT_GT(with, off->Count(cell, C(28)));
  EXPECT_TRUE(CellShows(g, *off, 1, cChange, "-0.12", C(29), C(20)));
  // A cell too narrow for the box: no triangle, and "..." in place of the text.
  m_pane.upDown = TRUE;
  g.SetColumnWidthIfPresent(cChange, 10);
  auto narrow = Paint(g);
  EXPECT_TRUE(CellShows(g, *narrow, 0, cChange, "...", C(28), C(58)));
}

TEST_F(QuoteRowGridTest, AOneCharacterChangeFitsBesideItsTriangle) {
  CQuoteRowGrid& g = MakeGrid(0, 0, 4);
  Add(kSpread, Packet().Set(qp::kRef, 100).Set(qp::kLast, 103));
  Index(4);
  CString text;
  m_ring.GetCellText(m_index[0], 78, text, 0);
  ASSERT_EQ(text.GetLength(), 1) << LPCSTR(text);
  // The triangle's room is taken either way; the text stays, not "...".
  m_pane.upDown = FALSE;
  auto shot = Paint(g);
  EXPECT_TRUE(CellShows(g, *shot, 0, cChange, text, C(28), C(58)));
}

TEST_F(QuoteRowGridTest, HoverUnderlineAndItsTimer) {
  CQuoteRowGrid& g = MakeGrid(0, 0, 6);
  Fill(6);
  Index(6);
  // Over the link text: the pane hears the symbol and the cell is underlined.
  Mouse(g, WM_MOUSEMOVE, InCell(g, 1, cID));
  EXPECT_EQ(g.GetHoverRow(), 1);
  EXPECT_EQ(g.GetHoverCol(), cID);
  EXPECT_EQ(m_pane.calls, (std::vector<std::string>{"text 2002.TW"}));
  auto under = Paint(g);
  EXPECT_FALSE(CellShows(g, *under, 1, cID, "2002", GetSymbolColor("2002.TW", &m_scheme), C(20), true,
                         DT_VCENTER | DT_END_ELLIPSIS));
  // Past the end of the text, or over a cell that is no link: no hover.
  Mouse(g, WM_MOUSEMOVE, InCell(g, 1, cID, kColWidth - 3));
  EXPECT_EQ(g.GetHoverRow(), -1);
  Mouse(g, WM_MOUSEMOVE, InCell(g, 1, cName));
  EXPECT_EQ(g.GetHoverCol(), cName);
  Mouse(g, WM_MOUSEMOVE, InCell(g, 1, cLast));
  EXPECT_EQ(g.GetHoverRow(), -1);
  auto plain = Paint(g);
  EXPECT_TRUE(CellShows(g, *plain, 1, cID, "2002", GetSymbolColor("2002.TW", &m_scheme), C(20), true,
                        DT_VCENTER | DT_END_ELLIPSIS));

  // The pointer left without crossing another cell: the next tick clears it,
  // unless the pointer is still over the grid or the pane is paused.
  Mouse(g, WM_MOUSEMOVE, InCell(g, 2, cID));
  ASSERT_EQ(g.GetHoverRow(), 2);
  CPoint inside = InCell(g, 2, cID);
  g.ClientToScreen(&inside);
  SetCursorPos(inside.x, inside.y);
  g.SendMessage(WM_TIMER, CQuoteRowGrid::kHoverTimer, 0);
  EXPECT_EQ(g.GetHoverRow(), 2);
  SetCursorPos(5000, 5000);
  m_pane.paused = TRUE;
  g.SendMessage(WM_TIMER, CQuoteRowGrid::kHoverTimer, 0);
  EXPECT_EQ(g.GetHoverRow(), 2);
  m_pane.paused = FALSE;
  g.SendMessage(WM_TIMER, CQuoteRowGrid::kHoverTimer + 1, 0);  // not the hover timer
  EXPECT_EQ(g.GetHoverRow(), 2);
  g.SendMessage(WM_TIMER, CQuoteRowGrid::kHoverTimer, 0);
  EXPECT_EQ(g.GetHoverRow(), -1);
  EXPECT_EQ(g.GetHoverCol(), -1);
  // The window system runs that tick: Create started the timer.
  EXPECT_TRUE(g.KillTimer(CQuoteRowGrid::kHoverTimer));
  EXPECT_FALSE(g.KillTimer(CQuoteRowGrid::kHoverTimer));
}

TEST_F(QuoteRowGridTest, ClicksAndMenusGoToThePane) {
  CQuoteRowGrid& g = MakeGrid(0, 0, 6);
  Fill(6);
  Index(6);
  Mouse(g, WM_LBUTTONDOWN, InCell(g, 3, cID));
  Mouse(g, WM_LBUTTONUP, InCell(g, 3, cID));
  EXPECT_EQ(m_pane.calls, (std::vector<std::string>{"text 1101.TW", "sync ''", "link 1101.TW 0 1 '' -1"}));
  EXPECT_EQ(g.GetHoverRow(), 3);
  m_pane.calls.clear();
  Mouse(g, WM_LBUTTONDBLCLK, InCell(g, 2, cName));
  EXPECT_EQ(m_pane.calls, (std::vector<std::string>{"text 2002.TW", "link 2002.TW 1 1 '' -1"}));
  m_pane.calls.clear();
  Mouse(g, WM_LBUTTONDOWN, InCell(g, 2, cLast));
  Mouse(g, WM_LBUTTONUP, InCell(g, 2, cLast));
  EXPECT_TRUE(m_pane.calls.empty());
  EXPECT_EQ(g.GetHoverRow(), -1);

  // Context menus: the symbol menu at the cell's bottom-left corner, else the pane's.
  CPoint pt = InCell(g, 3, cID);
  g.ClientToScreen(&pt);
  g.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
  CRect cell;
  g.GetCellRect(3, cID, &cell);
  CPoint corner(cell.left, cell.bottom);
  g.ClientToScreen(&corner);
  EXPECT_EQ(m_pane.calls, (std::vector<std::string>{"text 1101.TW", "symbol menu " + std::to_string(corner.x) + "," +
                                                                         std::to_string(corner.y) + " key 0"}));
  m_pane.calls.clear();
  pt = InCell(g, 3, cLast);
  g.ClientToScreen(&pt);
  g.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(g.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
  EXPECT_EQ(m_pane.calls, (std::vector<std::string>{"pane menu " + std::to_string(pt.x) + "," + std::to_string(pt.y)}));
  EXPECT_EQ(g.GetHoverRow(), -1);
}

TEST_F(QuoteRowGridTest, GridsShareTheIndexLikeNewspaperColumns) {
  CQuoteRowGrid& first = MakeGrid(0, 0, 4);
  CQuoteRowGrid& second = MakeGrid(1, 12 * kColWidth, 4);
  Fill(7);
  Index(8);
  // Second grid, row 0 shows slot 4; row 3 lies past the rows (blank slot).
  int row = -1, col = -1;
  CString symbol;
  EXPECT_TRUE(second.HitTestLink(InCell(second, 0, cID), &row, &col, nullptr, symbol));
  EXPECT_STREQ(symbol, m_ring.GetRow(m_index[4])->strID);
  EXPECT_TRUE(first.HitTestLink(InCell(first, 3, cID), &row, &col, nullptr, symbol));
  EXPECT_STREQ(symbol, m_ring.GetRow(m_index[3])->strID);
  EXPECT_FALSE(second.HitTestLink(InCell(second, 3, cID), &row, &col, nullptr, symbol));
  auto shot = Paint(second);
  CRect cell;
  second.GetCellRect(3, cLast, &cell);
  EXPECT_EQ(shot->Count(cell, C(20)), cell.Width() * cell.Height());  // odd row, blank slot
}

TEST_F(QuoteRowGridTest, MissingPartsDrawOnlyTheBackground) {
  CQuoteRowGrid& g = MakeGrid(0, 0, 4);
  Fill(4);
  // No index slots: not even the row backgrounds.
  auto empty = Paint(g);
  CRect cell;
  g.GetCellRect(0, cLast, &cell);
  EXPECT_EQ(empty->Count(cell, C(20)), cell.Width() * cell.Height());
  Index(4);
  m_pane.settings = FALSE;
  auto noSettings = Paint(g);
  EXPECT_EQ(noSettings->Count(cell, C(58)), cell.Width() * cell.Height());
  m_pane.settings = TRUE;
  m_pane.stocks = nullptr;
  auto noList = Paint(g);
  EXPECT_EQ(noList->Count(cell, C(58)), cell.Width() * cell.Height());
  // A column the pane gives no kind or field: no cell text and no header box.
  m_pane.stocks = &m_stocks;
  m_pane.columns = 3;
  auto narrow = Paint(g);
  EXPECT_EQ(narrow->Count(cell, C(58)), cell.Width() * cell.Height());
  CRect head;
  g.GetColumnRect(cLast, &head);
  EXPECT_EQ(narrow->At(head.left + 1, head.top + 1), C(50));

  // Column widths: as many as both the array and the columns have.
  CUIntArray widths;
  widths.Add(40);
  widths.Add(50);
  g.ApplyColumnWidths(widths);
  GRIDCOLUMNINFO info;
  g.GetColumnInfo(1, &info);
  EXPECT_EQ(info.nWidth, 50);
  g.GetColumnInfo(2, &info);
  EXPECT_EQ(info.nWidth, kColWidth);
  g.SetColumnWidthIfPresent(12, 99);  // no such column
  EXPECT_EQ(g.GetColumnCount(), 12);
  g.ResetColumns();
  EXPECT_EQ(g.GetColumnCount(), 0);
}

}  // namespace
