// A tile's repaint draws its cells as each cell drawn on its own does: the
// row's key and buffer row asked once for the row, the cells of symbol rows
// laid on the repaint's background without fills of their own, the cursor
// row and the sub-title captions as ever.
#include <zwin/PaintHooks.h>

#include <cairo.h>

#include <vector>

#include "QuoteBoardFixture.h"

namespace {

using quotetest::MakeList;

class TilePaintTest : public quotetest::BoardFixture {
 protected:
  TilePaintTest() { m_size = CSize(1000, 500); }

  // The tile's client pixels as the main window's surface holds them.
  std::vector<uint32_t> Pixels(CQuoteGridWnd* t) {
    CRect rc;
    t->GetClientRect(&rc);
    t->ClientToScreen(&rc);
    m_main.ScreenToClient(&rc);
    cairo_surface_t* s = zwin::WindowSurfaceOf(m_main.m_hWnd);
    std::vector<uint32_t> out;
    if (!s) return out;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = rc.top; y < rc.bottom; y++)
      for (int x = rc.left; x < rc.right; x++) out.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    return out;
  }
};

TEST_F(TilePaintTest, ARepaintDrawsEveryCellAsTheCellDrawnAlone) {
  Board(1, 2, MakeList(MarketIds(40), {{0, "A group caption longer than its column"}, {5, "Group B"}}), "1,2,48,49,50,52,3");
  ShowRowsPerTile(12);
  m_board.SubscribeWindow(0, FALSE);
  m_board.ApplyGridSettings(0);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) {
    SCOPED_TRACE(t->GetDlgCtrlID());
    ASSERT_EQ(t->GetShownRowCount(), 12);
    int subTitles = 0;
    for (int j = 0; j < 12; j++) subTitles += t->GetRows()[static_cast<size_t>(t->GetFirstRow() + j)].IsSymbolRow() ? 0 : 1;
    if (t == m_board.m_vecGrids[0]) { EXPECT_EQ(subTitles, 2); }  // both captions lie in the first tile
    t->SetActive(TRUE);
    t->SetCursorRow(3, FALSE);
    t->Invalidate(FALSE);
    t->UpdateWindow();
    const std::vector<uint32_t> repainted = Pixels(t);
    ASSERT_FALSE(repainted.empty());

    // Every cell again, each alone, with its own look-ups and fill.
    {
      CClientDC dc(t);
      for (int j = 0; j < 12; j++)
        for (int c = 0; c < t->GetColumnCount(); c++) {
          CRect rc;
          if (t->GetCellRect(j, c, &rc) && !rc.IsRectEmpty()) t->DrawCell(j, c, &rc, &dc);
        }
    }
    const std::vector<uint32_t> alone = Pixels(t);
    ASSERT_EQ(alone.size(), repainted.size());
    size_t differ = 0;
    for (size_t i = 0; i < alone.size(); i++) differ += alone[i] != repainted[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u);

    // Not a blank picture: the cursor row has its own colour and the cells ink.
    CRect cursor;
    ASSERT_TRUE(t->GetCellRect(3, 1, &cursor));
    CClientDC dc(t);
    EXPECT_EQ(dc.GetPixel(cursor.left, cursor.top), m_scheme.GetColor(35));
    const COLORREF back = m_scheme.GetColor(20);
    const uint32_t backPixel = (GetRValue(back) << 16) | (GetGValue(back) << 8) | GetBValue(back);
    int ink = 0;
    for (uint32_t p : repainted) ink += p != backPixel ? 1 : 0;
    EXPECT_GT(ink, 1000);
  }
}

}  // namespace
