// A 2 x 3 board on the stepped scenario market: rows flow through the tiles,
// the live notifications repaint exactly the cells whose values (or the
// extras their colours compare with) changed, and
// a picture of the board for a look.
#include <zwin/PaintHooks.h>

#include <map>
#include <tuple>

#include "QuoteBoardFixture.h"
#include "QuoteDataBuf.h"

namespace {

using quotetest::MakeList;

class LiveBoardTest : public quotetest::BoardFixture {
 protected:
  LiveBoardTest() { m_size = CSize(1280, 600); }

  using Cells = std::map<std::tuple<int, int, int>, std::pair<LONG, CString>>;  // (tile, row, col)
  // The buffer's values of the cells the tiles show.
  Cells Shown() {
    Cells out;
    CQuoteDataBuf* buf = m_board.m_pQuoteBuf;
    for (size_t t = 0; t < m_board.m_vecGrids.size() && buf; t++) {
      CQuoteGridWnd* tile = m_board.m_vecGrids[t];
      for (int j = 0; j < tile->GetShownRowCount(); j++) {
        const CQuoteRowRec& r = m_board.m_vecRows[static_cast<size_t>(tile->GetFirstRow() + j)];
        const int row = buf->FindRow(r.nIndex);
        for (int c = 0; c < tile->GetColumnCount(); c++) {
          CString text;
          const LONG v = buf->GetCellText(row, tile->GetFieldOfColumn(c), text);
          // The extras the cell's colours compare with count as its content too.
          CQuoteDataCell cell;
          if (buf->GetCell(row, tile->GetFieldOfColumn(c), cell))
            for (int k : {6, 10, 11, 48, 49, 50, 51, 53, 228, 387, 391, 827, 837}) {
              CString x;
              x.Format("|%d", cell.GetExtra(k));
              text += x;
            }
          out[{static_cast<int>(t), j, c}] = {v, text};
        }
      }
    }
    return out;
  }
  int Drawn() {
    int n = 0;
    for (CQuoteGridWnd* t : m_board.m_vecGrids) n += t->GetCellsDrawn();
    return n;
  }
  void ResetDrawn() {
    for (CQuoteGridWnd* t : m_board.m_vecGrids) {
      t->UpdateWindow();
      t->ResetCellsDrawn();
    }
  }
};

TEST_F(LiveBoardTest, TheLiveMarketRepaintsOnlyTheCellsThatChanged) {
  int notices = 0, changedCells = 0, drawnCells = 0, mismatches = 0;
  velttest::NotifyWindow w([&](int kind, const unsigned char* rec) {
    if (!m_board.IsInitialized()) return;
    const Cells before = Shown();
    ResetDrawn();
    m_board.SendMessage(WM_QUOTE_DATA_NOTIFY, kind, reinterpret_cast<LPARAM>(rec));
    const Cells after = Shown();
    int changed = 0;
    for (const auto& [cell, value] : after) {
      auto it = before.find(cell);
      if (it == before.end() || it->second != value) changed++;
    }
    const int drawn = Drawn();
    if (drawn != changed) mismatches++;
    notices++;
    changedCells += changed;
    drawnCells += drawn;
  });
  ASSERT_TRUE(VeltSInit(w.hwnd(), 1, "app", "", 3));
  const std::vector<std::string> ids = MarketIds(120);
  Board(2, 3, MakeList(ids), "1,48,49,50,52");
  ShowRowsPerTile(12);
  m_board.SubscribeWindow(0, FALSE);
  m_board.ApplyGridSettings(0);
  ASSERT_EQ(m_board.GetVisibleRowCount(), 72);
  // Rows flow from tile to tile.
  for (int i = 0; i < 6; i++) EXPECT_EQ(m_board.m_vecGrids[static_cast<size_t>(i)]->GetFirstRow(), 12 * i);

  Run(300, 5);
  Pump();
  EXPECT_GT(notices, 20);
  EXPECT_GT(changedCells, 20);
  EXPECT_EQ(drawnCells, changedCells);
  EXPECT_EQ(mismatches, 0);
  // A full repaint draws every shown cell: the counted repaints were far fewer.
  for (CQuoteGridWnd* t : m_board.m_vecGrids) {
    t->ResetCellsDrawn();
    t->Invalidate(FALSE);
    t->UpdateWindow();
  }
  EXPECT_GE(Drawn(), 72 * 5);

  // The picture: every tile shows text in its rows on the background.
  m_board.UpdateWindow();
  const std::string dir = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
  ::CreateDirectoryA(dir.c_str(), nullptr);
  EXPECT_TRUE(zwin::WriteWindowPng(m_main.m_hWnd, (dir + "/quote-board-2x3.png").c_str()));
  const COLORREF back = m_scheme.GetColor(20);
  for (CQuoteGridWnd* t : m_board.m_vecGrids) {
    CClientDC dc(t);
    CRect cell;
    ASSERT_TRUE(t->GetCellRect(0, 0, &cell));
    int ink = 0;
    for (int y = cell.top; y < cell.bottom; y++)
      for (int x = cell.left; x < cell.right; x++) ink += dc.GetPixel(x, y) != back ? 1 : 0;
    EXPECT_GT(ink, 10) << "tile " << t->GetDlgCtrlID();
  }
  VeltSFini();
}

}  // namespace
