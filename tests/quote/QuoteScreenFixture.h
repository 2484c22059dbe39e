#pragma once
// A quote board laid out on the headless display for the screen's tests:
// child rectangles, stored widths, paints and pictures.
#include <zwin/PaintHooks.h>

#include <sys/stat.h>

#include <string>

#include "QuoteBoardFixture.h"

namespace quotetest {

class ScreenFixture : public BoardFixture {
 protected:
  ScreenFixture() { m_size = CSize(900, 420); }
  void SetUp() override {
    BoardFixture::SetUp();
    m_savedScreen = GetQuoteScreenHooks();
  }
  void TearDown() override {
    GetQuoteScreenHooks() = m_savedScreen;
    BoardFixture::TearDown();
  }
  CRect ChildRect(CWnd& w) {
    CRect rc;
    w.GetWindowRect(&rc);
    m_board.ScreenToClient(&rc);
    return rc;
  }
  CRect TileRect(int i) { return ChildRect(*m_board.m_vecGrids[static_cast<size_t>(i)]); }
  BOOL Visible(CWnd& w) { return w.GetSafeHwnd() && (w.GetStyle() & WS_VISIBLE); }
  // Stored widths for every column of the set.
  void Widths(int n, int width) {
    m_board.data.ResetColumnWidths(n);
    for (int i = 0; i < n; i++) m_board.data.GetColumnWidthArray()[i] = static_cast<UINT>(width);
  }
  void Layout() { m_board.RecalcLayout(m_size.cx, m_size.cy, 0); }
  void Paint() { m_board.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }
  void Shot(const char* name) {
    Paint();
    const std::string shots = std::string(ZEPH_TEST_BINARY_DIR) + "/shots";
    mkdir(shots.c_str(), 0755);
    EXPECT_TRUE(zwin::WriteWindowPng(m_board.m_hWnd, (shots + "/" + name).c_str()));
  }
  QuoteScreenHooks m_savedScreen;
};

}  // namespace quotetest
