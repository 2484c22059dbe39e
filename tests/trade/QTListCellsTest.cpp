// The side lists' cells, coloured button and row heights, drawn on the
// headless display and read back as pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <XTPReportColumn.h>
#include <XTPReportControl.h>
#include <XTPReportRecord.h>
#include <XTPReportRow.h>

#include "QTListCells4.h"
#include "TempDir.h"
#include "TradeColors.h"

namespace {

const COLORREF kGround = RGB(255, 255, 255);
// Almost black but not quite, so text drawn in plain black by mistake is not counted as ink. The
// pixel searches compare colours exactly.
const COLORREF kInk = RGB(1, 2, 3);

class QTListCellsTest : public ::testing::Test {
 protected:
  // Declared first, so the variable is set before any window object exists and restored after the
  // last one is gone.
  zephtest::ScopedEnv display{"ZEPH_DISPLAY", "headless"};
  CWnd owner;
  CXTPReportControl* report = nullptr;
  CXTPReportRecord* record = nullptr;
  HDC mem = NULL;
  HBITMAP bmp = NULL;
  HGDIOBJ oldBmp = NULL;
  CFont big;  // solid glyph pixels to find the ink by

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, 0, 0, 420, 320, NULL, NULL));
    report = new CXTPReportControl;
    ASSERT_TRUE(report->Create(WS_CHILD, CRect(0, 0, 400, 300), &owner, 77));
    report->SetPaintManager(new CQTPaintMgr4);
    for (int i = 0; i < 3; i++) report->AddColumn(new CXTPReportColumn(i, "c", 100));
    record = new CXTPReportRecord;
    for (int i = 0; i < 3; i++) record->AddItem(new CCustomRecordItem4("8888"));
    report->AddRecord(record);
    LOGFONTA lf = {};
    lf.lfHeight = -24;
    lf.lfWeight = FW_BOLD;
    lstrcpyA(lf.lfFaceName, "Arial");
    ASSERT_TRUE(big.CreateFontIndirect(&lf));
    Item(0)->SetFont(&big);
    // Populate makes the rows out of the records; Row() has nothing to return before it.
    report->Populate();
    HDC screen = ::GetDC(NULL);
    mem = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen's DC, because a fresh memory DC holds a one-colour bitmap
    // and would yield a monochrome one.
    bmp = ::CreateCompatibleBitmap(screen, 200, 100);
    ::ReleaseDC(NULL, screen);
    oldBmp = ::SelectObject(mem, bmp);
  }
  void TearDown() override {
    ::SelectObject(mem, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    // The grid is a child of the owner window, so it goes first.
    delete report;
    owner.DestroyWindow();
  }
  CCustomRecordItem4* Item(int i) { return (CCustomRecordItem4*)record->GetItem(i); }
  CXTPReportRow* Row() { return report->GetRows()->GetAt(0); }

  // Clears the bitmap to white, draws the cell at rc with the ink colour
  // selected, and answers the first and last row holding a pixel of clr.
  std::pair<int, int> Draw(CCustomRecordItem4* item, CRect rc, COLORREF clr) {
    CDC dc;
    dc.Attach(mem);
    CRect all(0, 0, 200, 100);
    dc.FillSolidRect(&all, kGround);
    dc.SetTextColor(kInk);
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pDC = &dc;
    args.pControl = report;
    // Row 0 and column 0 are passed whichever item is drawn; only the item and the rectangle vary.
    args.pRow = Row();
    args.pColumn = report->GetColumns()->GetAt(0);
    args.pItem = item;
    args.rcItem = rc;
    item->Draw(&args);
    EXPECT_EQ(dc.GetTextColor(), kInk) << "the text colour is put back";
    // Without this the CDC destructor would delete the memory DC, which the fixture uses for
    // further draws and deletes itself.
    dc.Detach();
    // Both stay -1 when no pixel matches, which callers use to show that a colour is absent. The
    // scan leaves a pixel row at its first hit, since only the vertical extent matters.
    int first = -1, last = -1;
    for (int y = 0; y < 100; y++)
      for (int x = 0; x < 200; x++)
        if (::GetPixel(mem, x, y) == clr) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }
};

TEST_F(QTListCellsTest, CellGroundIsAVerticalGradientUnlessPlain) {
  CCustomRecordItem4* item = Item(0);
  const CRect rc(10, 10, 110, 40);
  Draw(item, rc, kInk);
  // Two points far apart on the top row share a colour, so the gradient runs only downwards. The
  // rectangle's bottom edge is exclusive: y 39 has the end colour and y 40 is still white.
  EXPECT_EQ(::GetPixel(mem, 12, 10), RGB(221, 236, 254));
  EXPECT_EQ(::GetPixel(mem, 100, 10), RGB(221, 236, 254));
  EXPECT_EQ(::GetPixel(mem, 12, 39), RGB(129, 169, 226));
  EXPECT_EQ(::GetPixel(mem, 12, 40), kGround);
  EXPECT_EQ(item->GetDrawnRect(), rc);
  EXPECT_EQ(report->GetPaintManager()->GetColumnStyle(), 3);
  item->SetPlain(TRUE);
  Draw(item, rc, kInk);
  EXPECT_EQ(::GetPixel(mem, 12, 10), kGround);
  EXPECT_EQ(::GetPixel(mem, 12, 39), kGround);
}

TEST_F(QTListCellsTest, CaptionIsCentredVerticallyOnlyInACellTallerThanItsText) {
  CCustomRecordItem4* item = Item(0);
  item->SetPlain(TRUE);
  // The 24-pixel font's text is about 28 high: a 16-pixel cell draws it from
  // its top (clipped), an 80-pixel one moves it down by half the spare height.
  auto shortCell = Draw(item, CRect(0, 20, 200, 36), kInk);
  auto tall = Draw(item, CRect(0, 20, 200, 100), kInk);
  ASSERT_GE(shortCell.first, 20);
  ASSERT_GE(tall.first, 0);
  EXPECT_LT(shortCell.first, 28);
  EXPECT_LE(shortCell.second, 35);
  // Both cells start at y 20, so the difference of the first ink rows is the shift itself: about
  // (80 - 28) / 2 = 26. The range of 20 to 32 leaves room for font metrics.
  EXPECT_GE(tall.first - shortCell.first, 20);
  EXPECT_LE(tall.first - shortCell.first, 32);
  EXPECT_LT(tall.second, 80);
}

TEST_F(QTListCellsTest, ColourChoicesPickTradingColoursAndOthersKeepTheGrids) {
  struct Case {
    int choice;
    BOOL colored;
    COLORREF ink;
  } cases[] = {{0, TRUE, GetColor(25)}, {1, TRUE, GetColor(26)}, {2, TRUE, GetColor(48)},
               {3, TRUE, kInk},         {0, FALSE, kInk}};
  CCustomRecordItem4* item = Item(0);
  item->SetPlain(TRUE);
  for (const Case& c : cases) {
    item->SetColorIndex(c.choice);
    item->SetColorText(c.colored);
    EXPECT_GE(Draw(item, CRect(0, 0, 200, 100), c.ink).first, 0) << c.choice << " " << c.colored;
    // Draw looks for one colour at a time, so a second drawing shows that nothing is left in the
    // grid's own ink.
    if (c.ink != kInk) {
      EXPECT_LT(Draw(item, CRect(0, 0, 200, 100), kInk).first, 0) << c.choice;
    }
  }
}

TEST_F(QTListCellsTest, FontStepGrowsACharacterHeightAndShrinksACellHeight) {
  CCustomRecordItem4* item = Item(0);
  item->SetPlain(TRUE);
  // A negative lfHeight asks for a character height and a positive one for a cell height. The step
  // lowers the number in both cases, so -20 becomes a larger font and 20 a smaller one.
  for (LONG height : {-20L, 20L}) {
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lstrcpyA(lf.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    item->SetFont(&font);
    item->SetFontStep(FALSE);
    auto plain = Draw(item, CRect(0, 0, 200, 100), kInk);
    item->SetFontStep(TRUE);
    auto stepped = Draw(item, CRect(0, 0, 200, 100), kInk);
    // Puts the fixture's font back while the loop's font still exists, so the item is not left set
    // to a destroyed one.
    item->SetFont(&big);
    ASSERT_GE(plain.first, 0);
    ASSERT_GE(stepped.first, 0);
    if (height < 0) {
      EXPECT_GT(stepped.second - stepped.first, plain.second - plain.first);
    } else {
      EXPECT_LT(stepped.second - stepped.first, plain.second - plain.first);
    }
  }
}

TEST_F(QTListCellsTest, RowHeightFollowsTheLargestCellFontAndTheGridLines) {
  LOGFONTA lf = {};
  lstrcpyA(lf.lfFaceName, "Arial");
  CFont small, large;
  lf.lfHeight = 14;
  small.CreateFontIndirect(&lf);
  lf.lfHeight = -18;
  large.CreateFontIndirect(&lf);
  CXTPReportPaintManager* paint = report->GetPaintManager();
  // The height is the largest visible font height plus 5, and 1 more with grid lines: 18 + 5 = 23,
  // and with the third column hidden 14 + 5 + 1 = 20. A stepped -18 font counts as 23, which gives
  // 28.
  struct Case {
    CFont* fonts[3];
    BOOL hidden2;
    XTPReportGridStyle lines;
    BOOL step0;
    int height;
  } cases[] = {
      {{nullptr, nullptr, nullptr}, FALSE, xtpReportGridNoLines, FALSE, 5},
      {{nullptr, nullptr, nullptr}, FALSE, xtpReportGridSolid, FALSE, 6},
      {{&small, nullptr, &large}, FALSE, xtpReportGridNoLines, FALSE, 23},
      {{&small, nullptr, &large}, TRUE, xtpReportGridSolid, FALSE, 20},  // a hidden column's font does not count
      {{&large, nullptr, nullptr}, FALSE, xtpReportGridNoLines, TRUE, 28},  // the stepped font is drawn 5 taller
      {{&small, nullptr, &large}, FALSE, xtpReportGridNoLines, TRUE, 23},   // a stepped cell height is smaller
  };
  for (const Case& c : cases) {
    // Fonts, step, visibility and line style all carry over from one case to the next, so each
    // case sets every one of them.
    for (int i = 0; i < 3; i++) Item(i)->SetFont(c.fonts[i]);
    Item(0)->SetFontStep(c.step0);
    report->GetColumns()->GetAt(2)->SetVisible(!c.hidden2);
    paint->SetGridStyle(FALSE, c.lines);
    EXPECT_EQ(paint->GetRowHeight(nullptr, Row()), c.height) << c.height;
  }
  // The two fonts end with this function, before TearDown deletes the grid, so the items must let
  // go of them here.
  for (int i = 0; i < 3; i++) Item(i)->SetFont(nullptr);
  Item(0)->SetFontStep(FALSE);
}

TEST_F(QTListCellsTest, ButtonCaptionTakesItsOwnColourAndLeavesASharedThemeAsItWas) {
  CCustomButton4 button;
  ASSERT_TRUE(button.Create("WARN", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 120, 30), &owner, 88));
  CXTButtonTheme shared;
  shared.SetTextColor(RGB(0, 0, 255));
  button.SetTheme(&shared);
  button.SetColorText(RGB(255, 0, 0));
  // Only the DC and the rectangle are filled in; the zeroed state means a button that is neither
  // pressed nor disabled.
  DRAWITEMSTRUCT dis = {};
  dis.hDC = mem;
  dis.rcItem = CRect(0, 0, 120, 30);
  button.DrawItem(&dis);
  int red = 0;
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 120; x++) red += ::GetPixel(mem, x, y) == RGB(255, 0, 0);
  EXPECT_GT(red, 0);
  // The theme may serve other buttons, so drawing in this button's red must leave its blue in
  // place.
  EXPECT_EQ(shared.GetTextColor(), RGB(0, 0, 255));
  button.DestroyWindow();
}

}  // namespace
