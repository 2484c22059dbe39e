// The quote board's own painting on the headless display: the separators
// between the tiles, the header captions and their hover marks, which list
// kinds show which caption, and the column widths that follow the texts.
#include <set>

#include "FontRef.h"
#include "QuoteDataBuf.h"
#include "QuoteScreenFixture.h"
#include "QuoteWidthTracker.h"
#include "TitleRef.h"

namespace {

using quotetest::MakeList;

class ScreenPaintTest : public quotetest::ScreenFixture {
 protected:
  static constexpr COLORREF kGround = RGB(0, 200, 0);
  // The separators alone, drawn on a green ground of the client's size.
  struct Lines {
    std::set<int> x, y;  // columns and rows that are entirely line colour across the probe
    int drawn = 0;
    int returned = 0;
  };
  Lines Separators(COLORREF ink) {
    CClientDC screen(&m_board);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, m_size.cx, m_size.cy);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, m_size.cx, m_size.cy, kGround);
    Lines l;
    l.returned = m_board.DrawTileSeparators(&mem);
    for (int x = 0; x < m_size.cx; x++)
      if (mem.GetPixel(x, m_size.cy - 3) == ink && mem.GetPixel(x, m_board.GetHeaderBarHeight() + 2) == ink)
        l.x.insert(x);
    for (int y = 0; y < m_size.cy; y++)
      if (mem.GetPixel(2, y) == ink && mem.GetPixel(m_size.cx / 2 + 7, y) == ink) l.y.insert(y);
    for (int y = 0; y < m_size.cy; y++)
      for (int x = 0; x < m_size.cx; x++) l.drawn += mem.GetPixel(x, y) != kGround;
    mem.SelectObject(old);
    return l;
  }
  COLORREF Pixel(int x, int y) {
    CClientDC dc(&m_board);
    return dc.GetPixel(x, y);
  }
  // Pixels of the scheme's caption text colour inside a rectangle.
  int Ink(const RECT& rc, int rowsFromTop = 1000) {
    CClientDC dc(&m_board);
    int n = 0;
    for (int y = rc.top; y < rc.bottom && y < rc.top + rowsFromTop; y++)
      for (int x = rc.left; x < rc.right; x++) n += dc.GetPixel(x, y) == m_scheme.GetColor(21);
    return n;
  }
  int BottomInk(const RECT& rc) {
    CClientDC dc(&m_board);
    int n = 0;
    for (int x = rc.left; x < rc.right; x++) n += dc.GetPixel(x, rc.bottom - 1) == m_scheme.GetColor(21);
    return n;
  }
};

TEST_F(ScreenPaintTest, SeparatorsFrameTheTilesOfA2x3Board) {
  Board(2, 3, MakeList(MarketIds(200)));
  const Lines l = Separators(m_scheme.GetColor(0));
  EXPECT_EQ(l.returned, 0);
  // Around the first tile of each tile column but the last, and of the first tile row.
  const std::set<int> xs = {std::max(static_cast<int>(TileRect(0).left) - 1, 0), static_cast<int>(TileRect(0).right),
                            static_cast<int>(TileRect(2).left) - 1, static_cast<int>(TileRect(2).right)};
  EXPECT_EQ(l.x, xs);
  // Below the first tile row; the line above it would fall into the header bar.
  EXPECT_EQ(l.y, std::set<int>{static_cast<int>(TileRect(0).bottom)});
  m_board.data.SetShowTitle(0);
  Layout();
  ASSERT_EQ(TileRect(0).top, 0);
  EXPECT_EQ(Separators(m_scheme.GetColor(0)).y, (std::set<int>{0, static_cast<int>(TileRect(0).bottom)}));
  m_board.data.SetShowTitle(1);
  Layout();
  EXPECT_EQ(TileRect(0).right + 1, TileRect(2).left) << "one line between neighbours";

  // Display mode 2 draws in colour 2; a grid line type of the system parameters draws none.
  GetModeDataHooks().fnMainFrameDisplayMode = [](CWnd*) { return 2; };
  EXPECT_FALSE(Separators(m_scheme.GetColor(2)).x.empty());
  GetModeDataHooks().fnMainFrameDisplayMode = nullptr;
  GetQuoteScreenHooks().fnGridLineType = [] { return 2; };
  const Lines none = Separators(m_scheme.GetColor(0));
  EXPECT_EQ(none.returned, 2);
  EXPECT_EQ(none.drawn, 0);
}

TEST_F(ScreenPaintTest, ABoardOfOneTileDrawsNoSeparators) {
  Board(1, 1, MakeList(MarketIds(200)));
  const Lines l = Separators(m_scheme.GetColor(0));
  EXPECT_EQ(l.drawn, 0);
}

TEST_F(ScreenPaintTest, CaptionsShowByListKindAndMarkTheOneUnderTheMouse) {
  m_board.data.SetSymbolList(CListID(1, "U1"));
  Board(2, 3, MakeList(MarketIds(60)));
  Paint();
  const CRect a = m_board.m_rcCaptionA, b = m_board.m_rcCaptionB;
  ASSERT_FALSE(a.IsRectEmpty());
  ASSERT_FALSE(b.IsRectEmpty());
  EXPECT_LT(a.right, b.left);
  EXPECT_EQ(b.right, m_size.cx - 6) << "right-aligned";
  EXPECT_GT(Ink(a), 20) << "caption A's text";
  EXPECT_GT(Ink(b), 20) << "caption B's text";
  EXPECT_EQ(Pixel(a.right + 2, (a.top + a.bottom) / 2), m_scheme.GetColor(21)) << "the line after caption A";
  EXPECT_EQ(BottomInk(a), 0);
  EXPECT_EQ(BottomInk(b), 0);

  // Hovering marks the caption's bottom row; moving on moves the mark; leaving clears it.
  m_board.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(a.left + 2, a.top + 2));
  Paint();
  EXPECT_TRUE(m_board.m_bCaptionAHot);
  EXPECT_EQ(BottomInk(a), a.Width());
  EXPECT_EQ(BottomInk(b), 0);
  m_board.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(b.left + 2, b.top + 2));
  Paint();
  EXPECT_FALSE(m_board.m_bCaptionAHot);
  EXPECT_TRUE(m_board.m_bCaptionBHot);
  EXPECT_EQ(BottomInk(a), 0);
  EXPECT_EQ(BottomInk(b), b.Width());
  EXPECT_EQ(m_board.SendMessage(WM_MOUSELEAVE, 0, 0), 1);
  Paint();
  EXPECT_FALSE(m_board.m_bCaptionBHot);
  EXPECT_EQ(BottomInk(b), 0);

  // A system list (6) shows caption B only; a comma list (5) neither.
  m_board.data.SetSymbolList(CListID(6, "LumoSYSLIST1"));
  Layout();
  Paint();
  EXPECT_TRUE(::IsRectEmpty(&m_board.m_rcCaptionA));
  EXPECT_GT(Ink(b), 20);
  EXPECT_EQ(Ink(a), 0);
  m_board.data.SetSymbolList(CListID(5, "2330.TW,"));
  Layout();
  Paint();
  EXPECT_TRUE(::IsRectEmpty(&m_board.m_rcCaptionB));
  EXPECT_EQ(m_board.GetHeaderBarHeight(), 0);
}

TEST_F(ScreenPaintTest, TheWidthTimerWidensColumnsOnlyForNewWidestTexts) {
  Board(1, 1, MakeList(MarketIds(20)), "1,48,49");
  Widths(3, 20);
  CQuoteWidthTracker* tracker = m_board.m_pWidthTracker;
  ASSERT_TRUE(tracker);
  tracker->Record(48, "123456.78");
  tracker->SetChanged(0);
  EXPECT_EQ(m_board.GrowColumnWidths(), 0) << "an unchanged tracker";
  EXPECT_EQ(m_board.data.GetColumnWidthArray()[1], 20u);
  tracker->SetChanged(1);
  EXPECT_EQ(m_board.GrowColumnWidths(), 1);
  EXPECT_GT(m_board.data.GetColumnWidthArray()[1], 40u) << "field 48 widened to its widest text";
  EXPECT_EQ(m_board.data.GetColumnWidthArray()[2], 20u) << "field 49 had no text";
  EXPECT_EQ(tracker->GetChanged(), 0);
}

// A new list forgets the widest texts and asks for a whole sizing, so its
// columns may narrow; without it they only grow.
TEST_F(ScreenPaintTest, ANewListSizesTheColumnsWholeAgain) {
  Board(1, 1, MakeList(MarketIds(20)), "1,48,49");
  CQuoteWidthTracker* tracker = m_board.m_pWidthTracker;
  ASSERT_TRUE(tracker);
  tracker->SetFirstRound(0);  // as after the first sizing
  tracker->Record(48, "123456.78");
  tracker->SetChanged(1);
  m_board.SubscribeWindow(0, FALSE);
  EXPECT_EQ(tracker->IsFirstRound(), 1);
  EXPECT_EQ(tracker->GetChanged(), 0);
}

TEST_F(ScreenPaintTest, TheSortColumnMeasuresOneWideCharacterWider) {
  Board(1, 1, MakeList(MarketIds(20)), "1,48,49");
  const int plain = m_board.MeasureHeaderColumn(0, 1), other = m_board.MeasureHeaderColumn(0, 2);
  m_board.m_nSortField = 48;
  EXPECT_GT(m_board.MeasureHeaderColumn(0, 1), plain);
  EXPECT_EQ(m_board.MeasureHeaderColumn(0, 2), other) << "another column unchanged";
  const int message = m_board.MeasureHeaderColumn(0, 3);  // the column after the set
  m_board.m_nSortField = 1000;
  EXPECT_GT(m_board.MeasureHeaderColumn(0, 3), message);
}

// A column of codes that pages to names ("1|2") is sized for both pages;
// codes and names take at most six wide characters.
TEST_F(ScreenPaintTest, SizingFitsEveryColumnPageAndCapsCodesAndNames) {
  GetDrawHelperHooks().fnLookupName = [](int, const CString&, const CString&, CString& name) {
    name = "名稱很長的一家公司名稱";
    return TRUE;
  };
  Board(1, 1, MakeList(MarketIds(20)), "1|2,48");
  m_board.SubscribeWindow(0, FALSE);
  ASSERT_TRUE(m_board.m_pQuoteBuf);
  ASSERT_GT(m_board.m_pQuoteBuf->GetRowCount(), 0);
  m_board.SizeAllColumns(1);
  CClientDC dc(&m_board);
  const int wide = static_cast<int>(m_board.m_pFontText->CalcTextSizeCached(&dc, "國").cx);
  EXPECT_EQ(m_board.data.GetColumnWidthArray()[0], static_cast<UINT>(6 * wide + 8)) << "the names of page 2, capped";
  GetDrawHelperHooks().fnLookupName = [](int, const CString&, const CString&, CString&) { return FALSE; };
  // Unknown names fall back to the codes.
  m_board.SizeAllColumns(1);
  int widestCode = 0;
  for (int r = 0; r < m_board.m_pQuoteBuf->GetRowCount(); r++)
    widestCode = std::max(widestCode, static_cast<int>(m_board.m_pFontText->CalcTextSizeCached(
                                          &dc, m_board.m_pQuoteBuf->GetRowSymbolID(r)).cx));
  EXPECT_GE(m_board.data.GetColumnWidthArray()[0], static_cast<UINT>(widestCode + 8)) << "no code is cut";
  CUIntArray tileWidths;
  m_board.m_vecGrids[0]->GetColumnWidths(&tileWidths);
  ASSERT_GT(tileWidths.GetSize(), 0);
  EXPECT_EQ(tileWidths[0], m_board.data.GetColumnWidthArray()[0]) << "the tiles take the widths";
}

// A fit only grows the widths, a forced one sets them; the message column
// measures a digit's room and its text in the text font.
TEST_F(ScreenPaintTest, FitsGrowWidthsUnlessForced) {
  Board(1, 1, MakeList(MarketIds(10)), "1,48");
  m_board.SubscribeWindow(0, FALSE);
  ASSERT_TRUE(m_board.FitColumnWidths(nullptr, 0, FALSE, TRUE));
  CUIntArray& widths = m_board.data.GetColumnWidthArray();
  ASSERT_EQ(widths.GetSize(), 2);
  const UINT fitted = widths[1];
  widths[1] = fitted + 50;
  ASSERT_TRUE(m_board.FitColumnWidths(nullptr, 0, FALSE, FALSE));
  EXPECT_EQ(widths[1], fitted + 50) << "a wider column stays";
  widths[1] = 1;
  ASSERT_TRUE(m_board.FitColumnWidths(nullptr, 0, FALSE, FALSE));
  EXPECT_EQ(widths[1], fitted) << "a narrower one grows";
  widths[1] = fitted + 50;
  ASSERT_TRUE(m_board.FitColumnWidths(nullptr, 0, FALSE, TRUE));
  EXPECT_EQ(widths[1], fitted) << "forced";
  CUIntArray tileWidths;
  m_board.m_vecGrids[0]->GetColumnWidths(&tileWidths);
  EXPECT_EQ(tileWidths[1], fitted) << "the tiles take the widths";

  CClientDC dc(&m_board);
  const int D = static_cast<int>(m_board.m_pFontDigit->CalcTextSizeCached(&dc, "8").cx);
  const int text = static_cast<int>(m_board.m_pFontText->CalcTextSizeCached(&dc, "價格突破").cx);
  EXPECT_EQ(m_board.MeasureSignalText(CQuoteGridWnd::kMessageField, "價格突破", FALSE), D + text + 4);
  EXPECT_EQ(m_board.MeasureSignalText(48, "價格突破", FALSE), 4);
}

}  // namespace
