// Printing the board over pages: the page count down and across from the
// printable rectangle, every row of the list in the snapshot with its own
// symbol's texts (a sorted board too, captions kept), and a page drawn.
#include <algorithm>

#include "ColorScheme.h"
#include "FontRef.h"
#include "QuoteBoardFixture.h"
#include "zephStock.h"

namespace {

using quotetest::MakeList;

class PrintTest : public quotetest::BoardFixture {
 protected:
  PrintTest() { m_size = CSize(900, 300); }
  void SetUp() override {
    BoardFixture::SetUp();
    Board(1, 1, MakeList(MarketIds(40), {{0, "Group A"}, {20, "Group B"}}), "1,2,48,49,50,52");
    ShowRowsPerTile(8);
  }
  int RowHeight() {
    CClientDC dc(&m_board);
    return m_board.m_pFontText->CalcTextSize(&dc, "8").cy + 20;
  }
};

TEST_F(PrintTest, PagesGoDownByRowsAndAcrossByColumns) {
  ASSERT_EQ(m_board.m_nRowCount, 42);
  const int h = RowHeight() * 3;  // a row takes three device pixels per unit
  struct Case {
    int rowsPerPage, width, pages;
  } cases[] = {{42, 100000, 1}, {10, 100000, 5}, {1, 100000, 42}, {10, 900, 0}};
  for (const Case& c : cases) {
    const int pages = m_board.GetPrintPageCount(nullptr, CRect(0, 0, c.width, c.rowsPerPage * h + 1));
    EXPECT_EQ(m_board.m_nPrintRowsPerPage, c.rowsPerPage);
    if (c.pages)
      EXPECT_EQ(pages, c.pages) << c.rowsPerPage;
    else
      EXPECT_EQ(pages, 5 * m_board.m_nPrintColPages) << "narrow pages split the columns";
    EXPECT_EQ(m_board.m_vecPrintRows.size(), 42u) << "every row, not only the shown ones";
  }
  EXPECT_GT(m_board.m_nPrintColPages, 1);
  EXPECT_EQ(m_board.m_vecPrintColIndex.back(), 6);
}

TEST_F(PrintTest, ASortedBoardPrintsEachRowWithItsOwnSymbol) {
  std::reverse(m_board.m_vecRows.begin(), m_board.m_vecRows.end());
  m_board.GetPrintPageCount(nullptr, CRect(0, 0, 100000, 100000));
  ASSERT_EQ(m_board.m_vecPrintRows.size(), m_board.m_vecRows.size());
  int captions = 0;
  for (size_t r = 0; r < m_board.m_vecRows.size(); r++) {
    const CQuoteRowRec& row = m_board.m_vecRows[r];
    const auto& [item, texts] = m_board.m_vecPrintRows[r];
    EXPECT_EQ(item, row.nIndex);
    if (!row.IsSymbolRow()) {
      captions++;
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], row.strText);
      continue;
    }
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0] + row.strID.Mid(row.strID.ReverseFind('.')), row.strID) << "field 1: the code, " << r;
    EXPECT_FALSE(texts[2].IsEmpty()) << "the price of " << static_cast<LPCSTR>(row.strID);
  }
  EXPECT_EQ(captions, 2);
}

TEST_F(PrintTest, APageDrawsItsRowsAndPagesPastTheEndNothing) {
  const int pages = m_board.GetPrintPageCount(nullptr, CRect(0, 0, 100000, RowHeight() * 3 * 10 + 1));
  ASSERT_EQ(pages, 5);
  CClientDC screen(&m_board);
  auto ink = [&](int page) {
    CDC mem;
    CBitmap bmp;
    mem.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, 800, 400);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 800, 400, RGB(255, 255, 255));
    m_board.PrintPage(&mem, page);
    int n = 0;
    for (int y = 0; y < 400; y += 2)
      for (int x = 0; x < 800; x += 2) n += mem.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    mem.SelectObject(old);
    return n;
  };
  EXPECT_GT(ink(1), 200);
  EXPECT_GT(ink(5), 0) << "the last page's two rows and header";
  EXPECT_LT(ink(5), ink(1));
  EXPECT_EQ(ink(6), 0);
  EXPECT_EQ(ink(0), 0);
}

// Printed cells as the board paints them: a rise in the scheme's rising
// colour, a fall in the falling one, nothing coloured without a change.
class PrintLooksTest : public quotetest::BoardFixture {
 protected:
  PrintLooksTest() { m_size = CSize(900, 300); }
  // The board's first printed page on white, 800 wide and nHeight high, looked at.
  template <class Look>
  void LookAtPage(int nHeight, Look look) {
    CClientDC screen(&m_board);
    CDC mem;
    CBitmap bmp;
    mem.CreateCompatibleDC(&screen);
    bmp.CreateCompatibleBitmap(&screen, 800, nHeight);
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 800, nHeight, RGB(255, 255, 255));
    m_board.PrintPage(&mem, 1);
    look(mem);
    mem.SelectObject(old);
  }
};

TEST_F(PrintLooksTest, PrintedChangesTakeTheBoardsColours) {
  const std::vector<std::string> ids = MarketIds(3);
  const int32_t up[] = {78, 50}, down[] = {78, -50}, flat[] = {78, 0};
  zstock::ApplyFields(ids[0].c_str(), up, 1);
  zstock::ApplyFields(ids[1].c_str(), down, 1);
  zstock::ApplyFields(ids[2].c_str(), flat, 1);
  Board(1, 1, MakeList(ids), "1,78");
  ShowRowsPerTile(3);
  ASSERT_EQ(m_board.GetPrintPageCount(nullptr, CRect(0, 0, 100000, 100000)), 1);
  ASSERT_EQ(m_board.m_vecPrintLooks.size(), 3u);
  LookAtPage(400, [&](CDC& mem) {
    const int h = m_board.m_nPrintRowHeight;
    const int x0 = static_cast<int>(m_board.m_vecPrintWidths[0]), x1 = x0 + static_cast<int>(m_board.m_vecPrintWidths[1]);
    auto count = [&](int row, COLORREF clr) {
      int n = 0;
      for (int y = h * (row + 1) + 2; y < h * (row + 2) - 2; y++)
        for (int x = x0 + 2; x < x1 - 2; x++) n += mem.GetPixel(x, y) == clr ? 1 : 0;
      return n;
    };
    const COLORREF rise = m_scheme.GetColor(28), fall = m_scheme.GetColor(29);
    ASSERT_NE(rise, fall);
    EXPECT_GT(count(0, rise), 0) << "the rise";
    EXPECT_EQ(count(0, fall), 0);
    EXPECT_GT(count(1, fall), 0) << "the fall";
    EXPECT_EQ(count(1, rise), 0);
    EXPECT_EQ(count(2, rise) + count(2, fall), 0) << "no change";
  });
}

// The board's light texts (the dark scheme's code and names) print dark on
// white paper; they once came out white or pale grey.
TEST_F(PrintLooksTest, LightScreenTextsPrintDark) {
  Board(1, 1, MakeList(MarketIds(1)), "1,48");
  ShowRowsPerTile(1);
  ASSERT_EQ(m_board.GetPrintPageCount(nullptr, CRect(0, 0, 100000, 100000)), 1);
  ASSERT_EQ(m_board.m_vecPrintLooks.size(), 1u);
  const COLORREF screen = m_board.m_vecPrintLooks[0][0].color;
  ASSERT_GT(GetRValue(screen) + GetGValue(screen) + GetBValue(screen), 3 * 160) << "the code is light on screen";
  const int h = m_board.m_nPrintRowHeight, w = static_cast<int>(m_board.m_vecPrintWidths[0]);
  int dark = 0;
  LookAtPage(200, [&](CDC& mem) {
    for (int y = h + 3; y < 2 * h - 3; y++)
      for (int x = 3; x < w - 3; x++) {
        const COLORREF c = mem.GetPixel(x, y);
        dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100 ? 1 : 0;
      }
  });
  EXPECT_GT(dark, 10) << "the code's glyphs";
}

// The name cell prints the board's badge (field 5's "!" in colour 470 at the
// cell's right end), and field 253 prints the tile's mini bar (a rise in
// colour 257): the same painters as on screen.
class PrintPaintersTest : public PrintLooksTest {
 protected:
  // Pixels of the scheme's colour in the second printed column of one row.
  int PrintedPixels(const char* columns, const std::vector<int32_t>& fields, int colour) {
    const std::vector<std::string> ids = MarketIds(1);
    zstock::ApplyFields(ids[0].c_str(), fields.data(), static_cast<int>(fields.size() / 2));
    Board(1, 1, MakeList(ids), columns);
    ShowRowsPerTile(1);
    if (m_board.GetPrintPageCount(nullptr, CRect(0, 0, 100000, 100000)) != 1) return -1;
    const int h = m_board.m_nPrintRowHeight;
    const int x0 = static_cast<int>(m_board.m_vecPrintWidths[0]);
    const int x1 = x0 + static_cast<int>(m_board.m_vecPrintWidths[1]);
    const COLORREF want = m_scheme.GetColor(colour);
    int n = 0;
    LookAtPage(200, [&](CDC& mem) {
      for (int y = h + 2; y < 2 * h - 2; y++)
        for (int x = x0 + 2; x < x1 - 2; x++) n += Near(mem.GetPixel(x, y), want) ? 1 : 0;
    });
    return n;
  }
  // Glyphs are smoothed: a text mark's pixels only come close to its colour.
  static bool Near(COLORREF a, COLORREF b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) < 40 && d(GetGValue(a), GetGValue(b)) < 40 && d(GetBValue(a), GetBValue(b)) < 40;
  }
};

TEST_F(PrintPaintersTest, TheNameCellPrintsItsBadge) { EXPECT_GT(PrintedPixels("1,48", {5, 50}, 470), 0); }

TEST_F(PrintPaintersTest, TheMiniBarColumnPrintsTheTilesBar) {
  EXPECT_GT(PrintedPixels("1,253", {7, 1000, 8, 1200, 9, 900, 48, 1100, 10, 800, 11, 1300}, 257), 0);
}

}  // namespace
