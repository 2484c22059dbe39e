// What a tile draws around the values, as pixels: the mini K bar of field
// 253 in its centred band, the change cue's fill, the selection marker of
// column 0 (room kept on the cursor row, elsewhere only where the name leaves
// it), and the message column's text in its alert colour; and the K bar's own
// geometry.
#include <DrawFunc.h>
#include <KBar.h>

#include <algorithm>

#include "FontRef.h"
#include "QuoteCellHooks.h"
#include "QuoteBoardFixture.h"
#include "QuotePaneSignalDataMgr.h"
#include "QuotePaneWnd.h"
#include "zephStock.h"

namespace {

using quotetest::MakeList;

TEST(KBar, TheCandleLiesInTheBandBetweenTheRangePrices) {
  const RECT band{0, 0, 13, 21};
  struct Case {
    int value, y;
  } cases[] = {{200, 0}, {100, 20}, {150, 10}, {250, 0}, {50, 20}};
  for (const Case& c : cases) EXPECT_EQ(CKBar::ValueToY(c.value, 100, 200, band), c.y) << c.value;
  EXPECT_EQ(CKBar::ValueToY(150, 100, 100, band), 0) << "an empty range";
}

// A chart's frame: the outline only, as thick as asked, the inside untouched.
TEST(DrawFunc, TheChartBorderOutlinesTheRectangleInside) {
  CClientDC screen(nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 20, 20));
  CBitmap* old = dc.SelectObject(&bmp);
  const COLORREF bg = RGB(1, 2, 3), line = RGB(200, 0, 0);
  for (int width : {1, 2, 0}) {
    dc.FillSolidRect(0, 0, 20, 20, bg);
    CDrawFunc::DrawChartBorder(&dc, RECT{4, 4, 14, 12}, line, width);
    const int w = width < 1 ? 1 : width;
    for (int y = 0; y < 20; y++)
      for (int x = 0; x < 20; x++) {
        const bool inRect = x >= 4 && x < 14 && y >= 4 && y < 12;
        const bool onEdge = inRect && (x < 4 + w || x >= 14 - w || y < 4 + w || y >= 12 - w);
        ASSERT_EQ(dc.GetPixel(x, y), onEdge ? line : bg) << width << " at " << x << "," << y;
      }
  }
  dc.SelectObject(old);
}

class GridCellsTest : public quotetest::BoardFixture {
 protected:
  GridCellsTest() { m_size = CSize(900, 400); }
  void SetUp() override {
    BoardFixture::SetUp();
    Run(600);  // the day's first ten minutes: opens, highs and lows
    Board(1, 1, MakeList(MarketIds(6)), Fields());
    ShowRowsPerTile(6);
    m_board.SubscribeWindow(0, FALSE);
    m_board.ApplyGridSettings(0);
    m_tile = m_board.m_vecGrids[0];
  }
  virtual LPCSTR Fields() const { return "2,48,253"; }
  // Draws one cell on its own and counts its pixels of a colour index.
  int Count(int row, int col, int color, CRect* pRect = nullptr) {
    CRect rc;
    if (!m_tile->GetCellRect(row, col, &rc)) return -1;
    CClientDC dc(m_tile);
    m_tile->DrawCell(row, col, &rc, &dc);
    const COLORREF want = m_scheme.GetColor(color);
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) n += dc.GetPixel(x, y) == want ? 1 : 0;
    if (pRect) *pRect = rc;
    return n;
  }
  std::vector<COLORREF> Snapshot(int row, int col) {
    CRect rc;
    std::vector<COLORREF> out;
    if (!m_tile->GetCellRect(row, col, &rc)) return out;
    CClientDC dc(m_tile);
    m_tile->DrawCell(row, col, &rc, &dc);
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) out.push_back(dc.GetPixel(x, y));
    return out;
  }
  CQuoteGridWnd* m_tile = nullptr;
};

TEST_F(GridCellsTest, FieldTwoFiftyThreeDrawsTheDaysCandleInAThirteenPixelBand) {
  const CQuoteRowRec& r = m_board.m_vecRows[0];
  CStockKey* key = m_board.GetGridKey(r.strID);
  ASSERT_NE(key, nullptr);
  ASSERT_NE(key->GetField(7), static_cast<int>(0x80000000u));
  const int color = key->GetField(7) < key->GetField(48) ? 257 : 277;
  CRect rc;
  const int background = Count(0, 2, 0, &rc);
  EXPECT_GT(Count(0, 2, color), 0) << "the candle in its direction's colour";
  EXPECT_GT(background, 0) << "on the band's own background";
  // The band is 13 pixels wide around the centre: nothing of colour 0 outside it.
  CClientDC dc(m_tile);
  const int m = (rc.left + 2 + rc.right - 2) / 2;
  EXPECT_NE(dc.GetPixel(rc.left + 3, rc.top + rc.Height() / 2), m_scheme.GetColor(0));
  EXPECT_NE(dc.GetPixel(m - 8, rc.top + rc.Height() / 2), m_scheme.GetColor(0));
}

TEST_F(GridCellsTest, ACueFillsTheNameCellAndTheMarkerLeadsColumnZero) {
  const int item = m_board.m_vecRows[1].nIndex;
  EXPECT_EQ(Count(1, 0, 28), 0);
  m_board.m_mapBkCue[item].nValue = 28;
  EXPECT_GT(Count(1, 0, 28), 50) << "the name cell's background";
  EXPECT_EQ(Count(1, 1, 28) > 50, false) << "only field 2 takes the price cue";
  m_board.m_mapBkCue.clear();

  m_tile->SetActive(TRUE);
  m_tile->SetCursorRow(2, FALSE);
  const auto cursorMarked = Snapshot(2, 0), otherMarked = Snapshot(3, 0);
  // The marker's colour stands out from the cursor row's fill in every style.
  EXPECT_GT(Count(2, 0, 57), 0) << "the marker drawn";
  for (int style = 0; style < 3; style++) {
    CColorScheme scheme;
    ASSERT_TRUE(scheme.LoadStyle(style));
    EXPECT_NE(scheme.GetColor(57), scheme.GetColor(35)) << "style " << style;
  }
  m_board.data.m_nShowCursor = 1;  // no marker, no room for it
  EXPECT_NE(Snapshot(2, 0), cursorMarked) << "the cursor row's marker";
  EXPECT_EQ(Snapshot(3, 0), otherMarked) << "a name that fills the column gives no room to the marker off the cursor row";
}

TEST_F(GridCellsTest, TheMessageColumnDrawsTheAlertInItsColour) {
  m_board.data.SetShowMessageField(1);
  m_board.data.GetCheckedAlertIDArray().Add("AL000001.TW");
  auto mgr = std::make_shared<CQuotePaneSignalDataMgr>();
  mgr->SetClock([](int& d, int& t) {
    d = 0;
    t = 36000;
  });
  mgr->SetModeData(&m_board.data);
  auto item = std::make_shared<CSignalItem>();
  item->m_strSymbolID = m_board.m_vecRows[0].strID;
  item->m_strListID = "AL000001.TW";
  item->m_nSeconds = 36000;
  mgr->ProcessSignals("AL000001.TW", {item});
  m_board.m_spSignalData = mgr;
  m_board.m_bShowMessageField = 1;
  m_board.ApplyGridSettings(0);
  CString text;
  int color = 0;
  ASSERT_TRUE(m_board.GetGridSignal(item->m_strSymbolID, text, color));
  EXPECT_GT(Count(0, 3, color), 0) << static_cast<LPCSTR>(text);
  EXPECT_EQ(Count(1, 3, color), 0) << "a row without an alert";
  mgr->Detach();
}

// The sort column's header shows its direction in a triangle at its right
// end, the caption kept left of it; another column's header shows none.
TEST_F(GridCellsTest, TheSortColumnsHeaderShowsItsDirection) {
  ASSERT_GT(m_tile->GetHeaderHeight(), 0);
  CRect rc;
  ASSERT_TRUE(m_tile->GetColumnRect(1, &rc));
  const int digit = m_board.GetGridHeaderFont() ? m_board.GetGridHeaderFont()->GetDigitWidth() : 8;
  // The triangle's box, a digit wide left of the right margin.
  const CRect box(rc.right - 4 - digit, rc.top + 3, rc.right - 4, rc.bottom - 8);
  ASSERT_GT(box.Height(), 2);
  auto draw = [&](int field, int state) {
    m_tile->SetSortState(field, state);
    CClientDC dc(m_tile);
    CRect r(rc);
    m_tile->DrawColumnHeader(1, &r, &dc);
    std::vector<COLORREF> px;
    for (int y = box.top; y <= box.bottom; y++)
      for (int x = box.left; x <= box.right; x++) px.push_back(dc.GetPixel(x, y));
    return px;
  };
  auto count = [](const std::vector<COLORREF>& px, COLORREF c) {
    return static_cast<int>(std::count(px.begin(), px.end(), c));
  };
  const COLORREF black = RGB(0, 0, 0), caption = m_scheme.GetColor(56);
  ASSERT_NE(m_scheme.GetColor(50), black);
  const auto none = draw(48, 0), down = draw(48, 1), up = draw(48, 2), other = draw(49, 1);
  EXPECT_EQ(count(none, black), 0);
  EXPECT_EQ(other, none) << "only the sort field's column";
  EXPECT_GT(count(down, black), 2);
  EXPECT_GT(count(up, black), 2);
  EXPECT_NE(down, up);
  EXPECT_GT(count(none, caption), 0) << "the caption reaches the right end without a triangle";
  EXPECT_EQ(count(down, caption), 0) << "and keeps clear of it with one";
  m_tile->SetSortState(-1, 0);
}

// A header cell is framed raised; under the mouse it lights up in its own
// fill and frame.
TEST_F(GridCellsTest, TheHeaderCellIsRaisedAndLightsUpUnderTheMouse) {
  CRect rc;
  ASSERT_TRUE(m_tile->GetColumnRect(1, &rc));
  auto draw = [&]() {
    CClientDC dc(m_tile);
    CRect r(rc);
    m_tile->DrawColumnHeader(1, &r, &dc);
    return std::vector<COLORREF>{dc.GetPixel(rc.left, rc.top), dc.GetPixel(rc.right - 1, rc.bottom - 1),
                                 dc.GetPixel(rc.left + 2, rc.top + 2)};
  };
  EXPECT_EQ(draw(), (std::vector<COLORREF>{m_scheme.GetColor(52), m_scheme.GetColor(53), m_scheme.GetColor(50)}));
  const CPoint p = rc.CenterPoint();
  m_tile->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  EXPECT_EQ(draw(), (std::vector<COLORREF>{m_scheme.GetColor(54), m_scheme.GetColor(55), m_scheme.GetColor(51)}));
  m_tile->SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(draw()[2], m_scheme.GetColor(50));
}

// A header column's repaint takes its band from the top down to the first
// row's bottom, and nothing of the other columns.
TEST_F(GridCellsTest, AHeaderColumnsInvalidationReachesTheFirstRow) {
  CRect col, row;
  ASSERT_TRUE(m_tile->GetColumnRect(1, &col));
  ASSERT_TRUE(m_tile->GetRowRect(0, &row));
  m_tile->UpdateWindow();
  m_tile->ValidateRect(nullptr);
  m_tile->InvalidateColumnHeader(1);
  CRect got;
  ASSERT_TRUE(::GetUpdateRect(m_tile->m_hWnd, &got, FALSE));
  EXPECT_EQ(got, CRect(col.left, 0, col.right, row.bottom));
  m_tile->ValidateRect(nullptr);
  m_tile->InvalidateColumnHeader(99);
  EXPECT_FALSE(::GetUpdateRect(m_tile->m_hWnd, &got, FALSE)) << "no such column";
}

// Grid line types 1 and 2 draw the vertical lines in the fixed colour: on
// column 0's left edge, on each cell's right neighbour's first pixel and
// inside the last column's right edge; type 0 draws none.
TEST_F(GridCellsTest, GridLineTypesDrawTheLinesBetweenTheCells) {
  const QuoteScreenHooks saved = GetQuoteScreenHooks();
  const COLORREF line = RGB(119, 120, 123);
  CRect row, c0, c2;
  ASSERT_TRUE(m_tile->GetRowRect(1, &row));
  ASSERT_TRUE(m_tile->GetCellRect(1, 0, &c0));
  ASSERT_TRUE(m_tile->GetCellRect(1, 2, &c2));
  ASSERT_EQ(m_tile->GetColumnCount(), 3);
  for (int type : {0, 1, 2}) {
    GetQuoteScreenHooks().fnGridLineType = [type] { return type; };
    CClientDC dc(m_tile);
    m_tile->DrawRow(1, &row, &dc);
    const int y = row.top + row.Height() / 2;
    const std::vector<bool> got{dc.GetPixel(c0.left, y) == line, dc.GetPixel(c0.right, y) == line,
                                dc.GetPixel(c2.right - 1, y) == line, dc.GetPixel(c0.left + 1, y) == line};
    const bool on = type != 0;
    EXPECT_EQ(got, (std::vector<bool>{on, on, on, false})) << "type " << type;
  }
  GetQuoteScreenHooks() = saved;
}

// A caption row paints its band in colour 66 from column 0 across the whole
// grid, its caption in colour 62; its other cells paint nothing of their own.
TEST_F(GridCellsTest, ACaptionRowPaintsItsBandAcrossTheGrid) {
  ASSERT_NE(m_scheme.GetColor(66), m_scheme.GetColor(20));
  std::vector<CQuoteRowRec> rows = m_board.m_vecRows;
  CQuoteRowRec caption;
  caption.nIndex = CQuoteRowRec::kSubTitleBase;
  caption.strText = "Caption";
  rows.insert(rows.begin() + 1, caption);
  m_tile->SetRows(rows, static_cast<int>(rows.size()));
  CRect row, c2;
  ASSERT_TRUE(m_tile->GetRowRect(1, &row));
  ASSERT_TRUE(m_tile->GetCellRect(1, 2, &c2));
  CClientDC dc(m_tile);
  dc.FillSolidRect(&row, RGB(1, 2, 3));
  m_tile->DrawCell(1, 2, &c2, &dc);
  EXPECT_EQ(dc.GetPixel(c2.CenterPoint().x, c2.CenterPoint().y), RGB(1, 2, 3)) << "a later column draws nothing";
  m_tile->DrawRow(1, &row, &dc);
  int band = 0, text = 0;
  for (int y = row.top; y < row.bottom; y++)
    for (int x = row.left; x < row.right; x++) {
      band += dc.GetPixel(x, y) == m_scheme.GetColor(66) && x >= c2.left ? 1 : 0;
      text += dc.GetPixel(x, y) == m_scheme.GetColor(62) ? 1 : 0;
    }
  EXPECT_GT(band, c2.Width()) << "the band reaches the last column";
  EXPECT_GT(text, 0) << "the caption";
}

// The change cue's fill keeps one pixel free at the left and the bottom, and
// at the top unless grid line type 1 closes the row above (not on row 0).
TEST_F(GridCellsTest, TheCueFillMeetsTheRowAboveOnlyUnderLineTypeOne) {
  const QuoteScreenHooks saved = GetQuoteScreenHooks();
  struct Case {
    int type, row;
    bool top;
  } cases[] = {{0, 1, false}, {1, 1, true}, {1, 0, false}, {2, 1, false}};
  const COLORREF cue = m_scheme.GetColor(28);
  for (const Case& c : cases) {
    GetQuoteScreenHooks().fnGridLineType = [t = c.type] { return t; };
    m_board.m_mapBkCue.clear();
    m_board.m_mapBkCue[m_board.m_vecRows[static_cast<size_t>(c.row)].nIndex].nValue = 28;
    CRect rc;
    ASSERT_TRUE(m_tile->GetCellRect(c.row, 0, &rc));
    CClientDC dc(m_tile);
    m_tile->DrawCell(c.row, 0, &rc, &dc);
    const int x = rc.right - 3;
    EXPECT_EQ(dc.GetPixel(x, rc.top) == cue, c.top) << "type " << c.type << " row " << c.row;
    EXPECT_NE(dc.GetPixel(x, rc.bottom - 1), cue);
    EXPECT_EQ(dc.GetPixel(x, rc.top + 2), cue);
  }
  m_board.m_mapBkCue.clear();
  GetQuoteScreenHooks() = saved;
}

// The board's 顯示漲跌符號 reaches the cells: the change column draws its
// sign triangle only while it is on.
class SignCellsTest : public GridCellsTest {
 protected:
  LPCSTR Fields() const override { return "2,78"; }
};

TEST_F(SignCellsTest, TheUpDownSymbolSwitchReachesTheCells) {
  ASSERT_EQ(m_tile->GetFieldOfColumn(1), 78);
  int row = -1;
  for (int r = 0; r < 6 && row < 0; r++) {
    CStockKey* key = m_board.GetGridKey(m_board.m_vecRows[static_cast<size_t>(r)].strID);
    if (key && key->GetField(78) != 0 && key->GetField(78) != static_cast<int>(0x80000000u)) row = r;
  }
  ASSERT_GE(row, 0) << "a row that moved";
  const QuoteCellHooks saved = GetQuoteCellHooks();
  int triangles = 0;
  GetQuoteCellHooks().fnDrawTriangleMark = [&](CDC*, const RECT&, COLORREF, BOOL) { triangles++; };
  Snapshot(row, 1);
  EXPECT_EQ(triangles, 1) << "drawn while the switch is on";
  m_board.data.SetShowUpDownSymbol(0);
  Snapshot(row, 1);
  EXPECT_EQ(triangles, 1) << "none while it is off";
  m_board.data.SetShowUpDownSymbol(1);
  GetQuoteCellHooks() = saved;
}

}  // namespace

namespace {

// One scrolled column (the change column after the fixed name) shows in the
// ordinary scroll mode whatever first scrolled column was stored; in mode 3
// the stored one holds.
TEST_F(SignCellsTest, ASingleScrolledColumnAlwaysShowsInTheOrdinaryMode) {
  m_tile->SetFrozenColumns(1);
  ASSERT_EQ(m_tile->GetColumnCount() - m_tile->GetFixedColumns(), 1);
  struct Case {
    int mode;
    bool shown;
  } cases[] = {{1, true}, {3, false}};
  for (const Case& c : cases) {
    m_tile->SetScrollMode(c.mode);
    m_tile->SetFirstColumn(m_tile->GetColumnCount() + 1);
    GRIDCOLUMNINFO info;
    ASSERT_TRUE(m_tile->GetColumnInfo(1, &info));
    EXPECT_EQ(info.bVisible != FALSE, c.shown) << "mode " << c.mode;
  }
  m_tile->SetScrollMode(1);
  m_tile->SetFirstColumn(m_tile->GetFixedColumns());
}

}  // namespace
